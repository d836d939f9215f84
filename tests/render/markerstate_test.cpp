/*
 * Checks how markers are sized and when a player is shown. The pitch size step picks a size class,
 * and class and style together pick the sizes. The inputs are program-wide globals, so tests that
 * set them reset the program state at their end.
 */
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(MarkerSizes, TableOfTheFourClasses)
{
    // Halves are listed because odd sizes go to the even neighbour: 33 gives 16, but 47 gives 24.
    struct Row { short k, ball, player, labelH, labelW, font, halfBall, halfPlayer, halfLabelH, halfLabel7, halfLabel; };
    const Row rows[] = {
        {0, 12, 17, 12, 17, 8, 6, 8, 6, 26, 8},
        {1, 16, 24, 16, 23, 10, 8, 12, 8, 34, 12},
        {2, 20, 33, 22, 31, 14, 10, 16, 11, 46, 16},
        {3, 26, 47, 30, 42, 18, 13, 24, 15, 63, 21},
    };
    for (const auto& r : rows) {
        const MarkerSizes s = MarkerSizesFor(r.k, 0);
        EXPECT_EQ(s.ballHeight, r.ball) << r.k;
        EXPECT_EQ(s.ballWidth, r.ball) << r.k;
        EXPECT_EQ(s.playerHeight, r.player) << r.k;
        EXPECT_EQ(s.playerWidth, r.player) << r.k;
        EXPECT_EQ(s.labelHeight, r.labelH) << r.k;
        EXPECT_EQ(s.labelWidth, r.labelW) << r.k;
        EXPECT_EQ(s.fontSize, r.font) << r.k;
        EXPECT_EQ(s.halfBallWidth, r.halfBall) << r.k;
        EXPECT_EQ(s.halfBallHeight, r.halfBall) << r.k;
        EXPECT_EQ(s.halfPlayerWidth, r.halfPlayer) << r.k;
        EXPECT_EQ(s.halfPlayerHeight, r.halfPlayer) << r.k;
        EXPECT_EQ(s.halfLabelHeight, r.halfLabelH) << r.k;
        EXPECT_EQ(s.labelHalfWidth, r.halfLabel) << r.k;
        // Only style 7 takes the wider half label: 26 instead of 8 in class 0.
        for (short style = 0; style <= 7; ++style)
            EXPECT_EQ(MarkerSizesFor(r.k, style).labelHalfWidth, style == 7 ? r.halfLabel7 : r.halfLabel) << r.k << style;
    }
}

TEST(MarkerSizes, CalcUsesTheCurrentClassAndStyle)
{
    ResetMarkerState();
    // Class 3 with style 7 expects 63, where another style would give 21, so ignoring either
    // global fails.
    gMarkerSizeClass = 3;
    gMarkerStyle = 7;
    CalcMarkerSizes();
    EXPECT_EQ(gMarkerSizes.playerWidth, 47);
    EXPECT_EQ(gMarkerSizes.labelHalfWidth, 63);
    kv::test::ResetProgramState();
}

TEST(MarkerSizes, SizeClassFollowsThePitchSizeStep)
{
    // Steps outside 1 to 6 fall back to class 0.
    const std::pair<short, short> cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 0}, {0, 0}, {-1, 0}};
    for (auto [step, k] : cases) {
        gPitchView.gPitchSizeStep = step;
        // No case expects 9, so a call that leaves the class untouched fails, even where 0 is due.
        gMarkerSizeClass = 9;
        SetMarkerSizeClass();
        EXPECT_EQ(gMarkerSizeClass, k) << step;
    }
    kv::test::ResetProgramState();
}

TEST(MarkerVisibility, ClassAboveThresholdAndSwitchOn)
{
    kv::test::ResetProgramState();
    struct Case { short cls; short threshold; short sw; bool shown; };
    // The class must be strictly above the threshold: 1 at threshold 1 is hidden, 2 is shown.
    const Case cases[] = {
        {0, 0, 1, false}, {1, 0, 1, true}, {3, 0, 1, true}, {1, 1, 1, false}, {2, 1, 1, true},
        {2, 2, 1, false}, {3, 2, 1, true}, {3, 0, 0, false}, {0, -1, 1, true},
    };
    for (const auto& c : cases) {
        gTeam1Header[4].dt018 = c.cls;
        gTeam2Header[4].dt018 = c.cls;
        gDisplayThreshold1 = gDisplayThreshold2 = c.threshold;
        gShowTeam1 = gShowTeam2 = c.sw;
        EXPECT_EQ(PlayerShown(1, 4), c.shown) << c.cls << " " << c.threshold << " " << c.sw;
        EXPECT_EQ(PlayerShown(2, 4), c.shown) << c.cls << " " << c.threshold << " " << c.sw;
    }
    // The loop gives both teams equal values; differing switches reveal a mix-up between teams.
    gShowTeam1 = 1;
    gShowTeam2 = 0;
    gDisplayThreshold1 = gDisplayThreshold2 = 0;
    gTeam1Header[4].dt018 = gTeam2Header[4].dt018 = 3;
    EXPECT_TRUE(PlayerShown(1, 4));
    EXPECT_FALSE(PlayerShown(2, 4));
    kv::test::ResetProgramState();
}
