/*
 * Strokes the paths of the ball and of both teams into a picture. DrawTrails picks which trails
 * are wanted for the working range, and each trail function hands DrawTrail its colour and a
 * lambda that reads its own records. DrawTrail turns those positions from metres to pixels and
 * joins them with lines. Later trails lie over earlier ones, so the ball's is the undermost.
 */
#include "board/Trails.h"

#include "board/PieceWork.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <functional>

namespace kv {

namespace {

// Draws the polyline of one piece; metres(i, x, y) gives its record at point i.
void DrawTrail(PictureCanvas& picture, short first, short last, const QColor& colour,
               const std::function<void(int, float&, float&)>& metres)
{
    const int a = ClampPoint(first);
    const int b = ClampPoint(last);
    // The pen settings belong to the canvas, so they are kept here and put back at the end for
    // whatever is drawn next.
    const short oldWidth = picture.DrawWidth;
    const short oldStyle = picture.DrawStyle;
    const QColor oldFore = picture.ForeColor;
    picture.DrawWidth = gLineWidths.gThinLineWidth;
    picture.DrawStyle = PictureCanvas::Solid;
    picture.ForeColor = colour;
    const bool everyStep = gMenuArea == QLatin1String("Senjutu");
    float X = 0, Y = 0, px = 0, py = 0;
    // The first point only sets the starting position. When both ends clamp to the same point the
    // loop does not run and nothing is drawn.
    metres(a, X, Y);
    PitchToPixelPlain(X, Y, px, py);
    for (int i = a + 1; i <= b; ++i) {
        float qx = 0, qy = 0;
        metres(i, X, Y);
        PitchToPixelPlain(X, Y, qx, qy);
        // With dt002 above 0 at points 4, 5 and 7 only, the step 4-5 is drawn, while 5-6 and 6-7
        // are left out.
        if (everyStep || (gTimePoints[i - 1].dt002 > 0 && gTimePoints[i].dt002 > 0))
            picture.Line(px, py, qx, qy);
        // Moves on even after a skipped step, so the next line starts at point i and does not
        // bridge the gap.
        px = qx;
        py = qy;
    }
    picture.DrawWidth = oldWidth;
    picture.DrawStyle = oldStyle;
    picture.ForeColor = oldFore;
}

}  // namespace

void DrawBallTrail(PictureCanvas& picture, short first, short last)
{
    DrawTrail(picture, first, last, QColor(0, 0, 0), [](int i, float& x, float& y) {
        x = gBallFrames[i].dt003;
        y = gBallFrames[i].dt004;
    });
}

void DrawTeam1Trails(PictureCanvas& picture, short player, short first, short last)
{
    if (player < 0 || player > kPlayerBound)
        return;
    DrawTrail(picture, first, last, QColor(0, 0, 255), [player](int i, float& x, float& y) {
        x = gTeam1Motion(player, i).dt007;
        y = gTeam1Motion(player, i).dt008;
    });
}

void DrawTeam2Trails(PictureCanvas& picture, short player, short first, short last)
{
    if (player < 0 || player > kPlayerBound)
        return;
    DrawTrail(picture, first, last, QColor(255, 0, 0), [player](int i, float& x, float& y) {
        x = gTeam2Motion(player, i).dt007;
        y = gTeam2Motion(player, i).dt008;
    });
}

void DrawTrails(PictureCanvas& picture, short first, short last, short team1Switch, short team2Switch)
{
    (void)first;
    (void)last;
    // Both flags are cleared before the redraw, so that it leaves the mesh out, and the redraw
    // comes before the first trail, which it would otherwise paint over.
    if (gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1) {
        gOverlayFlags.gTriangleOn1 = 0;
        gOverlayFlags.gTriangleOn2 = 0;
        RedrawPitch(picture);
    }
    DrawBallTrail(picture, gStartPoint, gEndPoint);
    if (gTeam1Size > 0 && team1Switch == 1) {
        // Player records count from 1, so the team size itself is the last index.
        for (short i = 1; i <= gTeam1Size; ++i) {
            if (gTeam1Header[i].dt018 > 0)
                DrawTeam1Trails(picture, i, gStartPoint, gEndPoint);
        }
    }
    if (gTeam2Size > 0 && team2Switch == 1) {
        for (short i = 1; i <= gTeam2Size; ++i) {
            if (gTeam2Header[i].dt018 > 0)
                DrawTeam2Trails(picture, i, gStartPoint, gEndPoint);
        }
    }
}

}  // namespace kv
