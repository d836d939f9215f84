/*
 * Tests that NormalizeAngle folds degrees into the range from 0 up to but not including 360, and
 * that ResetPitchView restores the start values in the shared gPitchView.
 */
#include "render/PitchView.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(NormalizeAngle, BringsIntoRangeInPlace)
{
    struct Case { float in; float out; };
    const Case cases[] = {
        {0.0f, 0.0f}, {359.5f, 359.5f}, {360.0f, 0.0f}, {725.0f, 5.0f},
        {-90.0f, 270.0f}, {-720.0f, 0.0f}, {-0.5f, 359.5f},
    };
    for (const auto& c : cases) {
        // The function writes through its argument, so each case works on a copy; the return value
        // and the copy must agree, as with -90 + 360 = 270.
        float a = c.in;
        EXPECT_FLOAT_EQ(NormalizeAngle(a), c.out) << c.in;
        EXPECT_FLOAT_EQ(a, c.out) << c.in;
    }
}

TEST(ResetPitchView, BoardStartState)
{
    // These values all differ from the start state, so a field the reset skipped would show.
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    gPitchView.gMirrorUD = -1;
    gPitchView.gFacingSign = -1;
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxWidth = 300.0f;
    gPitchView.gPitchScale = 3.0f;
    ResetPitchView();
    EXPECT_EQ(gPitchView.gMirrorLR, 1);
    EXPECT_EQ(gPitchView.gHalfTurn, 0);
    EXPECT_EQ(gPitchView.gMirrorUD, 1);
    EXPECT_EQ(gPitchView.gFacingSign, 1);
    EXPECT_EQ(gPitchView.gPitchOrientation, 0);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 2);
    EXPECT_FLOAT_EQ(gPitchView.gBoxWidth, 1010.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxHeight, 560.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 0.0f);
}
