/*
 * Turns the board's pitch-size step into a size class, and the class and marker style into the
 * pixel sizes in gMarkerSizes. SetMarkerSizeClass has to run before CalcMarkerSizes, which reads
 * the class it stores. PlayerShown separately tests a player's record against the show switches
 * and thresholds.
 */
#include "render/MarkerState.h"

#include "platform/Text.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <cmath>

namespace kv {

// Leaves gMarkerSizeClass alone, so the default sizes set here match class 0 only.
void ResetMarkerState()
{
    gMarkerStyle = 0;
    gMarkerSizeChoice = 0;
    gAppliedSizeClass = -1;
    gAppliedMarkerStyle = -1;
    gDisplayThreshold1 = 0;
    gDisplayThreshold2 = 0;
    gBallColorShown.clear();
    gBallScreenPos = BallFrameRec{};
    gMarkerSizes = MarkerSizes{};
}

short LabelHalfWidthFor(short labelWidth, short style)
{
    const double f = style == kStyleLabelName ? 1.5 : 0.5;
    return RoundToShort(labelWidth * f);
}

MarkerSizes MarkerSizesFor(short k, short style)
{
    MarkerSizes s;
    // Class 0 or below keeps the struct's defaults; class 1 gives a player side of 17 x 1.4 =
    // 23.8, so 24.
    if (k > 0) {
        const double p13 = std::pow(1.3, k);
        const double p14 = std::pow(1.4, k);
        const double p135 = std::pow(1.35, k);
        auto r = [](double v) { return RoundToShort(v); };
        s.ballHeight = s.ballWidth = r(12 * p13);
        s.playerHeight = s.playerWidth = r(17 * p14);
        s.labelHeight = r(12 * p135);
        s.labelWidth = r(17 * p135);
        s.fontSize = r(8 * p13);
    }
    auto half = [](short v) { return RoundToShort(v / 2.0); };
    s.halfBallWidth = half(s.ballWidth);
    s.halfBallHeight = half(s.ballHeight);
    s.halfPlayerWidth = half(s.playerWidth);
    s.halfPlayerHeight = half(s.playerHeight);
    s.halfLabelHeight = half(s.labelHeight);
    // In class 1 the label width is 23: style 7 gives 34.5, so 34, other styles 11.5, so 12.
    s.labelHalfWidth = LabelHalfWidthFor(s.labelWidth, style);
    return s;
}

void CalcMarkerSizes()
{
    Guarded(QStringLiteral("basMotionMain"), [] {
        gMarkerSizes = MarkerSizesFor(gMarkerSizeClass, gMarkerStyle);
    });
}

short SizeClassForStep(short step)
{
    switch (step) {
    case 2:
    case 3:
        return 1;
    case 4:
    case 5:
        return 2;
    case 6:
        return 3;
    default:
        return 0;
    }
}

void SetMarkerSizeClass()
{
    gMarkerSizeClass = SizeClassForStep(gPitchView.gPitchSizeStep);
}

// Any team but 1 counts as team 2, and i is not range-checked. The comparison is strict, so
// threshold 0 still hides a dt018 of 0.
bool PlayerShown(int team, int i)
{
    if (team == 1)
        return gShowTeam1 == 1 && gTeam1Header[i].dt018 > gDisplayThreshold1;
    return gShowTeam2 == 1 && gTeam2Header[i].dt018 > gDisplayThreshold2;
}

}  // namespace kv
