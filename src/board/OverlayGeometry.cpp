/*
 * Computes overlay lines and rectangles from the pitch view, a ball or player position, or a
 * team's extents. The offside line, team block and fixed area share DefendsLargerEnd, so they
 * agree on which second-outermost player marks the last line. SetFixedAreaSize is the one function
 * here that changes shared state.
 */
#include "board/OverlayGeometry.h"

#include "board/OverlayState.h"
#include "platform/Text.h"

#include <cmath>

namespace kv {

namespace {

// True when the team's last outfield line is its second-largest coordinate
// (it defends the larger end).
bool DefendsLargerEnd(const PitchView& view, int team)
{
    // Comparing the two tests covers both teams: team 1 with mirror 1 and team 2 with mirror -1
    // give true, the other pairings false.
    return (team == 1) == (view.gMirrorLR == 1);
}

}  // namespace

void ShotLineEnds(const PitchView& view, float bx, float by, QLineF& line0, QLineF& line1)
{
    if (view.gPitchOrientation == 0) {
        // At bx 300, mirror 1 picks the left goal and mirror -1 the right; a product of exactly 0
        // goes right.
        const float gx = static_cast<float>(view.gMirrorLR) * bx > 0.0f ? view.gPitchLeft : view.gPitchRight;
        line0 = QLineF(bx, by, gx, view.gPitchCentreY - view.gMarkGoalY / 2.0f);
        line1 = QLineF(bx, by, gx, view.gPitchCentreY + view.gMarkGoalY / 2.0f);
    } else {
        const float gy = static_cast<float>(view.gMirrorLR) * by > 0.0f ? view.gPitchTop : view.gPitchBottom;
        line0 = QLineF(bx, by, view.gPitchCentreX - view.gMarkGoalX / 2.0f, gy);
        line1 = QLineF(bx, by, view.gPitchCentreX + view.gMarkGoalX / 2.0f, gy);
    }
}

QLineF OffsideLineOf(const PitchView& view, int team, const TeamBounds& b)
{
    const bool larger = DefendsLargerEnd(view, team);
    if (view.gPitchOrientation == 0) {
        const float x = larger ? b.x2max : b.x2min;
        return QLineF(x, view.gPitchTop, x, view.gPitchBottom);
    }
    const float y = larger ? b.y2max : b.y2min;
    return QLineF(view.gPitchLeft, y, view.gPitchRight, y);
}

QRectF TeamBlockRect(const PitchView& view, int team, const TeamBounds& b)
{
    const bool larger = DefendsLargerEnd(view, team);
    if (view.gPitchOrientation == 0) {
        const float left = larger ? b.xmin : b.x2min;
        // For players at x 100, 250, 620 and 700, the larger end gives 100 to 620, the smaller end
        // 250 to 700.
        const float width = larger ? b.x2max - b.xmin : b.xmax - b.x2min;
        return QRectF(left, b.ymin, width, b.ymax - b.ymin);
    }
    const float top = larger ? b.ymin : b.y2min;
    const float height = larger ? b.y2max - b.ymin : b.ymax - b.y2min;
    return QRectF(b.xmin, top, b.xmax - b.xmin, height);
}

QRectF FixedAreaRect(const PitchView& view, int team, const TeamBounds& b, float length, float width)
{
    const bool larger = DefendsLargerEnd(view, team);
    if (view.gPitchOrientation == 0) {
        const float top = (b.ymin + b.ymax - width) / 2.0f;
        // One side stays on the last line whatever the length: x2max 620 and length 200 give left
        // 420.
        const float left = larger ? b.x2max - length : b.x2min;
        return QRectF(left, top, length, width);
    }
    const float left = (b.xmin + b.xmax - width) / 2.0f;
    const float top = larger ? b.y2max - length : b.y2min;
    return QRectF(left, top, width, length);
}

bool FixedAreaSizeValid(const QString& text)
{
    return IsNumeric(text) && Val(text) > 0.0;
}

void SetFixedAreaSize(const QString& yoko, const QString& tate, float scale)
{
    if (FixedAreaSizeValid(yoko))
        gFixedAreaYokoMetres = static_cast<float>(Val(yoko));
    if (FixedAreaSizeValid(tate))
        gFixedAreaTateMetres = static_cast<float>(Val(tate));
    // Recomputed even when both texts were refused, so a new scale still applies to the metres
    // kept.
    gFixedAreaWidth = gFixedAreaTateMetres * scale;
    gFixedAreaLength = gFixedAreaYokoMetres * scale;
}

QLineF AngledLine(float x, float y, float facing, float offset, float length)
{
    constexpr double kPi = 3.14159265358979;
    const double a = (static_cast<double>(facing) + offset) * kPi / 180.0;
    // Subtracting the sine turns positive angles upwards on screen: facing 0, offset 60 and length
    // 100 end 50 right and about 86.6 up. Sums beyond 360 need no wrapping.
    return QLineF(x, y, x + length * std::cos(a), y - length * std::sin(a));
}

}  // namespace kv
