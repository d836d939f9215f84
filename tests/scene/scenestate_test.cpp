/*
 * Checks the global scene arrays: their bounds and default values after ResetSceneState, the error
 * for an index out of range, and growth that keeps the entries. The arrays outlive a test, so each
 * test resets them first and does not see what an earlier one wrote.
 */
#include "scene/SceneState.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(SceneState, ArraysHaveTheirBoundsAfterReset)
{
    ResetSceneState();
    EXPECT_EQ(gTimePoints.UpperBound(), 100);
    EXPECT_EQ(gFrameNotes.UpperBound(), 100);
    EXPECT_EQ(gBallFrames.UpperBound(), 100);
    EXPECT_EQ(gTeam1Motion.UpperBound1(), 30);
    EXPECT_EQ(gTeam1Motion.UpperBound2(), 100);
    EXPECT_EQ(gTeam2Header.UpperBound(), 30);
    EXPECT_EQ(gSpaces.UpperBound1(), 10);
    EXPECT_EQ(gSpaces.UpperBound2(), 100);
    EXPECT_EQ(gAreaSettings.UpperBound(), 10);
    EXPECT_EQ(gLinkLines.UpperBound(), 20);
    EXPECT_EQ(gBuildStepMap.UpperBound(), 100);
    EXPECT_EQ(gBuildTeam1List.UpperBound(), 17);
    EXPECT_EQ(gSceneList.UpperBound(), 0);
    EXPECT_EQ(gSceneCount, 0);
    EXPECT_EQ(gTeamColor1, 0xFF8080);
    EXPECT_EQ(gTeamColor2, 0x8080FF);
    EXPECT_EQ(gTeam1Size, 17);
    EXPECT_EQ(gLastPoint, 100);
    EXPECT_EQ(gEndPoint, 100);
}

TEST(SceneState, IndexOutsideTheBoundsIsAnError)
{
    ResetSceneState();
    EXPECT_THROW(gTimePoints[101], AppError);
    EXPECT_THROW(gTimePoints[-1], AppError);
    // Bounds are inclusive: 30 and 100 are still valid, so 31 and 101 are the first indexes to
    // throw.
    EXPECT_THROW(gTeam1Motion(31, 0), AppError);
    EXPECT_THROW(gTeam1Motion(0, 101), AppError);
    EXPECT_THROW(gFrameNotes[0].Line(10), AppError);
    try {
        gSpaces(11, 0);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST(SceneState, GridKeepsPlayersAndPointsApart)
{
    ResetSceneState();
    gTeam1Motion(3, 7).dt007 = 12.5f;
    EXPECT_EQ(gTeam1Motion(3, 7).dt007, 12.5f);
    // The swapped indexes must reach another element, or the two dimensions would share storage.
    EXPECT_EQ(gTeam1Motion(7, 3).dt007, 0.0f);
    // Line counts from 0, one behind the field numbers: Line(9) is dt010, and Line(10) throws.
    gFrameNotes[4].Line(9) = QStringLiteral("x");
    EXPECT_EQ(gFrameNotes[4].dt010, QStringLiteral("x"));
    ResetSceneState();
    EXPECT_EQ(gTeam1Motion(3, 7).dt007, 0.0f);
}

TEST(SceneState, RosterCanGrowKeepingItsEntries)
{
    ResetSceneState();
    gTeam1Header[5].dt006 = QStringLiteral("five");
    gTeam1Header.RedimPreserve(35);
    EXPECT_EQ(gTeam1Header.UpperBound(), 35);
    EXPECT_EQ(gTeam1Header[5].dt006, QStringLiteral("five"));
}
