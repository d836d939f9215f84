/*
 * Checks the pixel geometry of the board's overlays and the records of the link chain. The shape
 * tests feed a hand-made view and bounds to the functions, so the expected pixels can be worked
 * out on paper. The size and chain tests go through global state, which they reset first because
 * it outlives a single test.
 */
#include "board/LinkChain.h"
#include "board/OverlayGeometry.h"
#include "board/OverlayState.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The centre is the exact middle of the pitch edges. Length and height differ, as do the two goal
// sizes, so swapped axes give a different number.
PitchView View(short orientation, short lr)
{
    PitchView v;
    v.gPitchOrientation = orientation;
    v.gMirrorLR = lr;
    v.gPitchLeft = 25;
    v.gPitchTop = 100;
    v.gPitchRight = 985;
    v.gPitchBottom = 460;
    v.gPitchCentreX = 505;
    v.gPitchCentreY = 280;
    v.gMarkGoalX = 20;
    v.gMarkGoalY = 12;
    return v;
}

// The gap between outer and second bound differs on each side (50, 100, 30, 20), so picking the
// wrong bound of a pair shows.
TeamBounds Bounds()
{
    TeamBounds b;
    b.xmin = 100;
    b.x2min = 150;
    b.x2max = 700;
    b.xmax = 800;
    b.ymin = 120;
    b.y2min = 150;
    b.y2max = 400;
    b.ymax = 420;
    return b;
}

}  // namespace

TEST(ShotLines, EndAtThePostsOfTheGoalUnderAttack)
{
    struct Case { short orientation; short lr; float bx, by; QLineF l0, l1; };
    // The posts lie half a goal size from the centre: 280 - 6 = 274 and 286 for orientation 0, 505
    // - 10 = 495 and 515 for orientation 1.
    const Case cases[] = {
        {0, 1, 300, 200, {300, 200, 25, 274}, {300, 200, 25, 286}},
        {0, -1, 300, 200, {300, 200, 985, 274}, {300, 200, 985, 286}},
        {1, 1, 300, 200, {300, 200, 495, 100}, {300, 200, 515, 100}},
        {1, -1, 300, 200, {300, 200, 495, 460}, {300, 200, 515, 460}},
        // A ball at pixel 0 on the deciding axis aims at the larger end whatever the factor.
        {0, 1, 0, 200, {0, 200, 985, 274}, {0, 200, 985, 286}},
        {0, -1, 0, 200, {0, 200, 985, 274}, {0, 200, 985, 286}},
        {1, 1, 300, 0, {300, 0, 495, 460}, {300, 0, 515, 460}},
    };
    for (const auto& c : cases) {
        QLineF l0, l1;
        ShotLineEnds(View(c.orientation, c.lr), c.bx, c.by, l0, l1);
        EXPECT_EQ(l0, c.l0) << c.orientation << " " << c.lr << " " << c.bx;
        EXPECT_EQ(l1, c.l1) << c.orientation << " " << c.lr << " " << c.bx;
    }
}

// For team 1, factor 1 and orientation 0 the offside line stands at x2max = 700 and closes the
// block, which starts at xmin. The fixed area ends on that line, centred between ymin and ymax:
// 700 - 60 = 640, 270 - 40 = 230. Switching team or factor alone takes the opposite end; switching
// both cancels out.
TEST(TeamShapes, OffsideBlockAndFixedAreaPerTeamFactorAndOrientation)
{
    struct Case { short orientation; short lr; int team; QLineF offside; QRectF block; QRectF fixed; };
    // Fixed area 60 px along, 80 px across.
    const Case cases[] = {
        {0, 1, 1, {700, 100, 700, 460}, {100, 120, 600, 300}, {640, 230, 60, 80}},
        {0, -1, 1, {150, 100, 150, 460}, {150, 120, 650, 300}, {150, 230, 60, 80}},
        {0, 1, 2, {150, 100, 150, 460}, {150, 120, 650, 300}, {150, 230, 60, 80}},
        {0, -1, 2, {700, 100, 700, 460}, {100, 120, 600, 300}, {640, 230, 60, 80}},
        {1, 1, 1, {25, 400, 985, 400}, {100, 120, 700, 280}, {410, 340, 80, 60}},
        {1, -1, 1, {25, 150, 985, 150}, {100, 150, 700, 270}, {410, 150, 80, 60}},
        {1, 1, 2, {25, 150, 985, 150}, {100, 150, 700, 270}, {410, 150, 80, 60}},
        {1, -1, 2, {25, 400, 985, 400}, {100, 120, 700, 280}, {410, 340, 80, 60}},
    };
    for (const auto& c : cases) {
        const PitchView v = View(c.orientation, c.lr);
        EXPECT_EQ(OffsideLineOf(v, c.team, Bounds()), c.offside) << c.orientation << c.lr << c.team;
        EXPECT_EQ(TeamBlockRect(v, c.team, Bounds()), c.block) << c.orientation << c.lr << c.team;
        EXPECT_EQ(FixedAreaRect(v, c.team, Bounds(), 60, 80), c.fixed) << c.orientation << c.lr << c.team;
    }
}

TEST(TeamShapes, FixedAreaSizeFromItsTexts)
{
    ResetOverlayState();
    // The size is kept unscaled and the factor is applied on each call, so refused texts at factor
    // 4 still change the result: 30 * 4 = 120.
    SetFixedAreaSize(QStringLiteral("30"), QStringLiteral("40"), 5.0f);
    EXPECT_FLOAT_EQ(gFixedAreaLength, 150.0f);  // "横" runs along the pitch
    EXPECT_FLOAT_EQ(gFixedAreaWidth, 200.0f);
    // Texts that are no size above 0 leave the last usable one in force.
    SetFixedAreaSize(QStringLiteral(" 12.5m"), QStringLiteral("abc"), 4.0f);
    EXPECT_FLOAT_EQ(gFixedAreaLength, 120.0f);
    EXPECT_FLOAT_EQ(gFixedAreaWidth, 160.0f);
    SetFixedAreaSize(QStringLiteral("0"), QStringLiteral("-2"), 1.0f);
    EXPECT_FLOAT_EQ(gFixedAreaLength, 30.0f);
    EXPECT_FLOAT_EQ(gFixedAreaWidth, 40.0f);
    SetFixedAreaSize(QStringLiteral(" 7.5 "), QStringLiteral("10"), 2.0f);
    EXPECT_FLOAT_EQ(gFixedAreaLength, 15.0f);
    EXPECT_FLOAT_EQ(gFixedAreaWidth, 20.0f);

    struct Case { const char* text; bool valid; };
    // Outer blanks are accepted, a trailing unit is not, and the limit of 0 is exclusive.
    const Case cases[] = {{"30", true}, {" 7.5 ", true}, {"0", false}, {"-5", false}, {"", false},
                          {"abc", false}, {"12m", false}, {"0.01", true}};
    for (const auto& c : cases)
        EXPECT_EQ(FixedAreaSizeValid(QString::fromLatin1(c.text)), c.valid) << c.text;
}

TEST(PlayerLines, DefenceAndViewLinesAroundTheFacing)
{
    // The offset is added to the facing, anticlockwise from the right, with y growing downwards.
    // Facing 90 plus 60 is 150 degrees: x = 100 + 50 cos 150 = 56.6987, y = 100 - 50 sin 150 = 75.
    struct Case { float facing; float offset; float ex, ey; };
    const Case cases[] = {
        {0, kDefenseLineAngle, 64.6447f, 64.6447f},   // up-left
        {0, -kDefenseLineAngle, 64.6447f, 135.3553f}, // down-left
        {0, kViewLineAngle, 125.0f, 56.6987f},
        {0, -kViewLineAngle, 125.0f, 143.3013f},
        {90, kViewLineAngle, 56.6987f, 75.0f},
    };
    for (const auto& c : cases) {
        const QLineF l = AngledLine(100, 100, c.facing, c.offset, 50);
        EXPECT_EQ(l.p1(), QPointF(100, 100));
        EXPECT_NEAR(l.x2(), c.ex, 1e-3) << c.facing << " " << c.offset;
        EXPECT_NEAR(l.y2(), c.ey, 1e-3) << c.facing << " " << c.offset;
    }
}

// Point p ends line p - 1 and starts line p. Nine points make eight lines, so points 0 and 8 have
// one line each.
TEST(LinkChain, PointsBelongToTheirLines)
{
    EXPECT_EQ(LinkLinesOfPoint(0), QList<int>{0});
    EXPECT_EQ(LinkLinesOfPoint(1), (QList<int>{0, 1}));
    EXPECT_EQ(LinkLinesOfPoint(7), (QList<int>{6, 7}));
    EXPECT_EQ(LinkLinesOfPoint(8), QList<int>{7});
    EXPECT_TRUE(LinkLinesOfPoint(9).isEmpty());
    EXPECT_TRUE(LinkLinesOfPoint(-1).isEmpty());
}

TEST(LinkChain, SettingAndRemovingPointsWritesTheEntries)
{
    ResetSceneState();
    // An end is a kind and a number. Kind -1 means empty, since 0 is already the ball.
    for (int i = 0; i <= 20; ++i)
        gLinkLines[i] = LinkLineRec{0, -1, 0, -1, 0};
    SetLinkChainPoint(0, 0, 0);   // the ball
    SetLinkChainPoint(1, 1, 4);
    SetLinkChainPoint(8, 2, 9);
    EXPECT_EQ(gLinkLines[0], (LinkLineRec{0, 0, 0, 1, 4}));
    EXPECT_EQ(gLinkLines[1], (LinkLineRec{0, 1, 4, -1, 0}));
    EXPECT_EQ(gLinkLines[7], (LinkLineRec{0, -1, 0, 2, 9}));
    EXPECT_TRUE(LinkEntryComplete(0));
    EXPECT_FALSE(LinkEntryComplete(1));
    EXPECT_FALSE(AnyLinkEntryOn());
    gLinkLines[0].dt002 = 1;
    EXPECT_TRUE(AnyLinkEntryOn());

    const LinkLineRec line0 = gLinkLines[0];
    ClearLinkChainPoint(8);
    EXPECT_EQ(gLinkLines[7], (LinkLineRec{0, -1, 0, -1, 0}));
    EXPECT_EQ(gLinkLines[0], line0);
    ClearLinkChainPoint(1);
    EXPECT_EQ(gLinkLines[0], (LinkLineRec{1, 0, 0, -1, 0}));
    EXPECT_EQ(gLinkLines[1], (LinkLineRec{0, -1, 0, -1, 0}));

    SetLinkPlayer(10, 2, 5);
    EXPECT_EQ(gLinkLines[10], (LinkLineRec{1, 2, 5, -1, 0}));
    ClearLinkPlayer(10);
    EXPECT_EQ(gLinkLines[10], (LinkLineRec{0, -1, 0, -1, 0}));
    ResetSceneState();
}
