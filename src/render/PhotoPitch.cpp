/*
 * Draws pitch markings and grid lines over a photo by sending straight lines through a projective
 * mapping. Both drawing functions work out points in pitch coordinates and pass them to
 * PhotoPitchLine, directly or through PhotoPitchArc; it maps the two ends with MapToPhoto and
 * draws with the picture's current colour, width and style. A line with an end that cannot be
 * mapped is left out and the rest are still drawn. DrawPhotoPitch relies on sizes already held in
 * gPitchView, while DrawPhotoGridPitch works out its own fit and stores the scale there.
 */
#include "render/PhotoPitch.h"

#include "platform/Text.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/MotionState.h"
#include "app/NavState.h"

#include <cmath>

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;
// Mapped points beyond this many pixels are taken as a failed calculation:
// no picture coordinate can hold them.
constexpr double kMaxMappedPixel = 1.0e7;

const QColor kPhotoPitchColor(0, 255, 255);

bool MapToPhoto(float x, float y, double& mx, double& my)
{
    // Eight coefficients, with the ninth fixed at 1 in the divisor. With c[0] and c[4] at 1 and
    // the others 0, d is 1 and a point maps to itself. Non-zero c[6] or c[7] makes d vary over the
    // pitch, which gives the perspective.
    const auto& c = gPitchToPicCoef;
    const double d = c[6] * x + c[7] * y + 1.0;
    if (d == 0.0 || !std::isfinite(d))
        return false;
    mx = (c[0] * x + c[1] * y + c[2]) / d;
    my = (c[3] * x + c[4] * y + c[5]) / d;
    return std::isfinite(mx) && std::isfinite(my) && std::fabs(mx) < kMaxMappedPixel
           && std::fabs(my) < kMaxMappedPixel;
}

}  // namespace

bool PhotoPitchLine(PictureCanvas& picture, float x1, float y1, float x2, float y2)
{
    double ax, ay, bx, by;
    // Two ends are enough: a projective mapping keeps straight lines straight while d keeps one
    // sign between them.
    if (!MapToPhoto(x1, y1, ax, ay) || !MapToPhoto(x2, y2, bx, by))
        return false;
    picture.Line(float(ax), float(ay), float(bx), float(by));
    return true;
}

void PhotoPitchArc(PictureCanvas& picture, float cx, float cy, float radius, float startDeg, float endDeg)
{
    // The first point uses the unrounded start angle, the later ones whole degrees: a start of 0.4
    // gives a first chord from 0.4 to 1. An end that rounds to no more than the start draws
    // nothing.
    const long long first = RoundHalfEven(startDeg);
    const long long last = RoundHalfEven(endDeg);
    double t = double(startDeg) * kPi / 180.0;
    float px = cx + radius * float(std::cos(t));
    float py = cy + radius * float(std::sin(t));
    for (long long deg = first + 1; deg <= last; ++deg) {
        t = double(deg) * kPi / 180.0;
        const float nx = cx + radius * float(std::cos(t));
        const float ny = cy + radius * float(std::sin(t));
        // The result is ignored on purpose of continuity: px and py move on regardless, so a
        // failed chord leaves a gap and the next one still starts in the right place.
        PhotoPitchLine(picture, px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

void DrawPhotoPitch(PictureCanvas& p)
{
    const PitchView& v = gPitchView;
    const float L = v.gPitchLeft, T = v.gPitchTop, R = v.gPitchRight, B = v.gPitchBottom;
    const float W = v.gPitchSpanX;
    const float cx = v.gPitchCentreX, cy = v.gPitchCentreY;
    p.ForeColor = kPhotoPitchColor;

    // Outline and halfway line.
    PhotoPitchLine(p, L, T, R, T);
    PhotoPitchLine(p, L, T, L, B);
    PhotoPitchLine(p, L, B, R, B);
    PhotoPitchLine(p, R, T, R, B);
    PhotoPitchLine(p, cx, T, cx, B);

    // Centre circle.
    PhotoPitchArc(p, cx, cy, v.gMarkCircle, 0.0f, 360.0f);

    // Goals outside both goal lines.
    const float gTop = cy - v.gMarkGoalY / 2.0f, gBottom = cy + v.gMarkGoalY / 2.0f;
    // The sign points away from the pitch: the back of the goal lies at L - gMarkGoalX on the left
    // and R + gMarkGoalX on the right.
    for (const float side : {-1.0f, 1.0f}) {
        const float line = side < 0 ? L : R;
        const float back = line + side * v.gMarkGoalX;
        PhotoPitchLine(p, line, gTop, back, gTop);
        PhotoPitchLine(p, line, gBottom, back, gBottom);
        PhotoPitchLine(p, back, gTop, back, gBottom);
    }

    if (gGameCategory == 5) {
        // Futsal penalty areas: a straight piece between the posts' quarter arcs.
        PhotoPitchLine(p, L + v.gMarkSpot, gTop, L + v.gMarkSpot, gTop + v.gMarkCircle);
        PhotoPitchLine(p, R - v.gMarkSpot, gTop, R - v.gMarkSpot, gTop + v.gMarkCircle);
        // Each quarter circle is centred on a post. This one runs from (L + gMarkSpot, gBottom),
        // where the straight piece ends if gMarkCircle equals gMarkGoalY, round to the goal line.
        PhotoPitchArc(p, L, gBottom, v.gMarkSpot, 0.0f, 90.0f);
        PhotoPitchArc(p, R, gBottom, v.gMarkSpot, 90.0f, 180.0f);
        PhotoPitchArc(p, L, gTop, v.gMarkSpot, 270.0f, 360.0f);
        PhotoPitchArc(p, R, gTop, v.gMarkSpot, 180.0f, 270.0f);
        return;
    }

    // Goal areas and penalty areas at both ends.
    auto endBox = [&](float depth, float width) {
        const float top = cy - width / 2.0f, bottom = cy + width / 2.0f;
        PhotoPitchLine(p, L, top, L + depth, top);
        PhotoPitchLine(p, L + depth, top, L + depth, bottom);
        PhotoPitchLine(p, L, bottom, L + depth, bottom);
        PhotoPitchLine(p, R, top, R - depth, top);
        PhotoPitchLine(p, R - depth, top, R - depth, bottom);
        PhotoPitchLine(p, R, bottom, R - depth, bottom);
    };
    endBox(v.gMarkGoalAreaX, v.gMarkGoalAreaY);
    endBox(v.gMarkPenaltyX, v.gMarkPenaltyY);
    // Only the part outside the penalty area is drawn. At full size the area's edge is 16.5 - 11 =
    // 5.5 m from the spot, and 9.15 x cos 53° is about 5.5 m. The right arc is the mirror image,
    // 180 ± 53.
    PhotoPitchArc(p, L + v.gMarkSpot, cy, v.gMarkCircle, -53.0f, 53.0f);
    PhotoPitchArc(p, R - v.gMarkSpot, cy, v.gMarkCircle, 127.0f, 233.0f);

    if (gGameCategory == 11 && gTurfLines[0] == 1) {
        p.DrawStyle = PictureCanvas::Dot;
        for (int i = 1; i <= 3; ++i) {
            const float a = float(i) * v.gMarkGoalAreaX;
            PhotoPitchLine(p, L + a, T, L + a, B);
            PhotoPitchLine(p, R - a, T, R - a, B);
        }
        const int n = StripeBandCount();
        if (n > 0) {
            // Splits the stretch between the penalty areas into n equal bands, whose n - 1 inner
            // borders are drawn: 4 bands give 3 lines.
            const float d = (W - 2.0f * v.gMarkPenaltyX) / float(n);
            for (int i = 1; i <= n - 1; ++i) {
                const float x = L + v.gMarkPenaltyX + float(i) * d;
                PhotoPitchLine(p, x, T, x, B);
            }
        }
        p.DrawStyle = PictureCanvas::Solid;
    }
}

void DrawPhotoGridPitch(PictureCanvas& p)
{
    PitchView& v = gPitchView;
    const bool vertical = v.gPitchOrientation != 0;
    float s;
    if (!vertical) {
        // A box at least as wide in proportion as gPitchRatio is limited by its height, any other
        // by its width. The factor 1.15 leaves a margin: the pitch takes 1 / 1.15, about 87%, of
        // the limiting side.
        if (v.gBoxWidth / v.gBoxHeight >= gPitchRatio)
            s = v.gBoxScaleHeight / (gPitchWidth * 1.15f);
        else
            s = v.gBoxScaleWidth / (gPitchLength * 1.15f);
    } else {
        if (v.gBoxHeight / v.gBoxWidth >= gPitchRatio)
            s = v.gBoxScaleWidth / (gPitchWidth * 1.15f);
        else
            s = v.gBoxScaleHeight / (gPitchLength * 1.15f);
    }
    v.gPitchScale = s;

    const float w = vertical ? gPitchWidth * s : gPitchLength * s;
    const float h = vertical ? gPitchLength * s : gPitchWidth * s;
    const float cx = v.gBoxScaleWidth / 2.0f;
    const float cy = v.gBoxScaleHeight / 2.0f;
    const float left = cx - w / 2.0f, top = cy - h / 2.0f;
    const float right = left + w, bottom = top + h;

    p.ForeColor = kPhotoPitchColor;
    p.DrawWidth = 3;
    PhotoPitchLine(p, cx, top, cx, bottom);
    PhotoPitchLine(p, left, cy, right, cy);
    p.DrawWidth = 1;
    PhotoPitchLine(p, left, top, right, top);
    PhotoPitchLine(p, left, top, left, bottom);
    PhotoPitchLine(p, left, bottom, right, bottom);
    PhotoPitchLine(p, right, top, right, bottom);

    auto across = [&](float dx) {
        PhotoPitchLine(p, cx - dx, top, cx - dx, bottom);
        PhotoPitchLine(p, cx + dx, top, cx + dx, bottom);
    };
    auto along = [&](float dy) {
        PhotoPitchLine(p, left, cy - dy, right, cy - dy);
        PhotoPitchLine(p, left, cy + dy, right, cy + dy);
    };
    const short count = gGridSquareCount;
    // The centre lines already halve both sides, so quarter lines make 4 x 4 squares. For 64 the
    // eighth lines below are added to these, giving 8 x 8; 36 uses sixths instead.
    if (count == 16 || count == 64) {
        across(w / 4.0f);
        along(h / 4.0f);
    }
    if (count == 36) {
        across(w / 6.0f);
        across(2.0f * w / 6.0f);
        along(h / 6.0f);
        along(2.0f * h / 6.0f);
    }
    if (count == 64) {
        across(w / 8.0f);
        across(3.0f * w / 8.0f);
        along(h / 8.0f);
        along(3.0f * h / 8.0f);
    }
}

}  // namespace kv
