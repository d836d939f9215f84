/*
 * Converts between pitch metres and picture pixels, and turns facings into screen angles, all from
 * the one gPitchView. Going out, the view mapping comes first and the photo mapping last;
 * PixelToPitch undoes them in reverse order. A fit must have set gPitchScale before PixelToPitch
 * is used, because it divides by it.
 */
#include "scene/PitchView.h"

#include "scene/MotionState.h"

#include <cmath>

namespace kv {

void ResetPitchView()
{
    gPitchView = PitchView{};
}

float NormalizeAngle(float& angle)
{
    // A value that is not a number gives 0; a value of many turns is brought
    // near the range at once (stepping by 360 would never get there where a
    // step is below the value's precision).
    if (!std::isfinite(angle))
        angle = 0.0f;
    else if (std::abs(angle) >= 36000.0f)
        angle = std::fmod(angle, 360.0f);
    // At most 100 steps remain here, as larger values were reduced above; -90 becomes 270.
    while (angle >= 360.0f)
        angle -= 360.0f;
    while (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

void PitchToPixelPlain(float X, float Y, float& px, float& py)
{
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    const float lr = float(v.gMirrorLR);
    const float ud = float(v.gMirrorUD);
    if (v.gPitchOrientation == 0) {
        // Pixel y grows downwards, hence the minus for Y: with scale 10, origin (505, 280) and
        // both factors 1, the point (10, 5) lands on (605, 230).
        px = v.gOriginX + lr * s * X;
        py = v.gOriginY - lr * ud * s * Y;
    } else {
        px = v.gOriginX + lr * ud * s * Y;
        // gOriginY holds the negated centre here, so subtracting it adds the centre.
        py = lr * s * X - v.gOriginY;
    }
}

void ProjectPoint(const double* c, float& x, float& y)
{
    // Both results are computed before x and y are overwritten, since each needs the two original
    // values.
    const double d = c[6] * x + c[7] * y + 1.0;
    const double nx = (c[0] * x + c[1] * y + c[2]) / d;
    const double ny = (c[3] * x + c[4] * y + c[5]) / d;
    x = float(nx);
    y = float(ny);
}

void PitchPixelToPhoto(float& px, float& py)
{
    if (gPhotoMode == 1)
        ProjectPoint(gPitchToPicCoef.data(), px, py);
}

void PitchToPixel(float X, float Y, float& px, float& py)
{
    PitchToPixelPlain(X, Y, px, py);
    PitchPixelToPhoto(px, py);
}

void PixelToPitch(float px, float py, float& X, float& Y, bool followPhoto)
{
    if (followPhoto && gPhotoPanelOpen == 1 && gPhotoMode == 1)
        ProjectPoint(gPicToPitchCoef.data(), px, py);
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    const float lr = float(v.gMirrorLR);
    const float ud = float(v.gMirrorUD);
    if (v.gPitchOrientation == 0) {
        // The factors are 1 or -1 and so their own inverse, which is why they multiply here as
        // well.
        X = lr * (px - v.gOriginX) / s;
        Y = lr * ud * (v.gOriginY - py) / s;
    } else {
        X = lr * (py + v.gOriginY) / s;
        Y = lr * ud * (px - v.gOriginX) / s;
    }
}

float FacingToScreen(float facing)
{
    const PitchView& v = gPitchView;
    // Reverses VectorAngle while gFacingSign equals gMirrorUD: on a vertical pitch with a half
    // turn and factor -1, screen angle 30 is stored as 60, and 60 gives -240, then -330, then 30.
    float a = (facing + 180.0f * float(v.gHalfTurn)) * float(v.gFacingSign);
    if (v.gPitchOrientation != 0)
        a -= 90.0f;
    return NormalizeAngle(a);
}

}  // namespace kv
