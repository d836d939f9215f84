/*
 * Checks how the curve box and its two buttons change the selected ball or player. SetCurveMode
 * reads the box into gCurveEditMode, and SetCurvePoint then acts on the selection: action 0 stores
 * that mode in the key point and the current record, and action 1 collects the ends of the leg in
 * pixels and waits for a click. A fake board supplies the selection, so each test selects before
 * it acts.
 */
#include "scene/CurveEdit.h"

#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "support/FakeMotionBoard.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The board is created after the program state is reset and released before the next reset.
class CurveEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        board = std::make_unique<test::FakeMotionBoard>();
    }
    void TearDown() override
    {
        board.reset();
        kv::test::ResetProgramState();
    }
    // Kind 0 is the ball, 1 and 2 are the teams, and the tests use 9 for no selection. The player
    // number goes to the matching team alone, the other getting 0.
    void Select(short kind, short keyPoint, short player = 0)
    {
        board->selection.kind = kind;
        board->selection.keyPoint = keyPoint;
        board->selection.team1Player = kind == 1 ? player : 0;
        board->selection.team2Player = kind == 2 ? player : 0;
    }
    std::unique_ptr<test::FakeMotionBoard> board;
};

}  // namespace

TEST_F(CurveEditTest, CurveModeFollowsTheBoxAndTheEditFlag)
{
    struct Case { bool ticked; short kind; short editFlag; int finish; int trajectory; short mode; };
    // For the buttons, 1 means enabled, -1 disabled and 0 not touched. While the box is ticked,
    // the finish button follows the edit flag of the selected piece.
    const Case cases[] = {
        {true, 0, 1, 1, 1, 1},
        {true, 0, 0, -1, 1, 1},
        {true, 1, 1, 1, 1, 1},
        {true, 2, 0, -1, 1, 1},
        {true, 9, 1, 0, 1, 1},   // nothing selected: the finish button is left alone
        {false, 0, 1, 1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << " kind " << c.kind << " flag " << c.editFlag);
        // Cleared on each pass so that a button left alone can be told from one that was set.
        board->curveButtonEnabled = {0, 0};
        board->curveChecked = c.ticked;
        Select(c.kind, 0, 5);
        // Only the selected kind carries the flag; reading it from another kind would turn an
        // expected 1 into -1.
        gBallCurrent.dt014 = c.kind == 0 ? c.editFlag : 0;
        gTeam1Current[5].dt014 = c.kind == 1 ? c.editFlag : 0;
        gTeam2Current[5].dt014 = c.kind == 2 ? c.editFlag : 0;
        SetCurveMode();
        EXPECT_EQ(board->curveButtonEnabled[0], c.finish);
        EXPECT_EQ(board->curveButtonEnabled[1], c.trajectory);
        EXPECT_EQ(gCurveEditMode, c.mode);
    }
}

TEST_F(CurveEditTest, FinishStoresTheChoiceAtTheGoverningKeyPoint)
{
    Select(1, 10, 4);
    // A reference, so the checks below see what SetCurvePoint writes into the array.
    auto& key = gTeam1Motion(4, 10);
    key.dt010 = 1;
    key.dt014 = 1;
    key.dt016 = 12.5f;
    key.dt017 = -3.0f;
    gTeam1Current[4] = key;

    gCurveEditMode = 0;  // box not ticked
    SetCurvePoint(0);
    EXPECT_EQ(key.dt010, 0);
    EXPECT_EQ(key.dt014, 0);
    EXPECT_EQ(gTeam1Current[4].dt010, 0);
    EXPECT_EQ(gTeam1Current[4].dt014, 0);
    // Clearing a curve switches its flags off but keeps the control point, which is what lets the
    // curve return later.
    EXPECT_EQ(key.dt016, 12.5f);
    EXPECT_EQ(key.dt017, -3.0f);

    // Ticked again and finished: the same curve comes back.
    board->curveChecked = true;
    SetCurveMode();
    SetCurvePoint(0);
    EXPECT_EQ(key.dt010, 1);
    EXPECT_EQ(key.dt014, 1);
    EXPECT_EQ(key.dt016, 12.5f);
    EXPECT_EQ(key.dt017, -3.0f);
    EXPECT_EQ(gTeam1Current[4].dt010, 1);
}

TEST_F(CurveEditTest, ClearedBallCurveReTickedGivesTheSamePath)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;
    gTimePoints[10].dt002 = 1;
    gBallFrames[10].dt003 = 10;
    gBallFrames[10].dt004 = 5;
    gBallFrames[0].dt006 = 1;
    gBallFrames[0].dt007 = 0;
    gBallFrames[0].dt008 = 10;
    // Frames between key points are computed, so this has to run again after every change of the
    // curve flags.
    InterpolateFrames(0, 100);
    // A copy, because the next interpolation overwrites the frame.
    const auto curved = gBallFrames[5];
    Select(0, 0);

    gCurveEditMode = 0;
    SetCurvePoint(0);
    InterpolateFrames(0, 100);
    // Halfway between 0 and 5 on the straight leg.
    EXPECT_FLOAT_EQ(gBallFrames[5].dt004, 2.5f);  // straight now

    gCurveEditMode = 1;
    SetCurvePoint(0);
    InterpolateFrames(0, 100);
    EXPECT_EQ(gBallFrames[5].dt003, curved.dt003);
    EXPECT_EQ(gBallFrames[5].dt004, curved.dt004);
}

TEST_F(CurveEditTest, FinishWithNothingSelectedChangesNothing)
{
    Select(9, 0);
    gCurveEditMode = 1;
    SetCurvePoint(0);
    EXPECT_EQ(gBallFrames[0].dt006, 0);
    EXPECT_EQ(gBallCurrent.dt006, 0);
}

TEST_F(CurveEditTest, TrajectoryRequestTakesBothEndsInPixels)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[20].dt002 = 1;
    // The end of the leg is the next key point after the selected 20, so this one must be marked.
    gTimePoints[35].dt002 = 1;
    gTeam2Motion(7, 20).dt007 = 3;
    gTeam2Motion(7, 20).dt008 = 4;
    gTeam2Motion(7, 35).dt007 = -10;
    gTeam2Motion(7, 35).dt008 = 2;
    Select(2, 20, 7);
    SetCurvePoint(1);
    EXPECT_EQ(gCurvePickPending, 1);
    // The fake board places (0, 0) at (500, 300) with ten pixels a unit and y upwards: (3, 4)
    // gives 530 and 260.
    EXPECT_EQ(gCurveStartPx, (PointXY{530, 260}));
    EXPECT_EQ(gCurveEndPx, (PointXY{400, 280}));
}

TEST_F(CurveEditTest, TrajectoryRequestAtTheLastKeyPointRefreshesOnlyTheStart)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[20].dt002 = 1;
    gBallFrames[20].dt003 = 1;
    // A recognisable value: with no key point after 20 there is no new end, and the old one must
    // remain.
    gCurveEndPx = {11, 22};
    Select(0, 20);
    SetCurvePoint(1);
    EXPECT_EQ(gCurveStartPx, (PointXY{510, 300}));
    EXPECT_EQ(gCurveEndPx, (PointXY{11, 22}));
    EXPECT_EQ(gCurvePickPending, 1);
}

TEST_F(CurveEditTest, TrajectoryRequestWithNothingSelectedStillArmsThePick)
{
    // The pick is armed even though neither end can be refreshed.
    Select(9, 0);
    gCurveStartPx = {1, 2};
    SetCurvePoint(1);
    EXPECT_EQ(gCurvePickPending, 1);
    EXPECT_EQ(gCurveStartPx, (PointXY{1, 2}));
    gCurvePickPending = 0;
    SetCurvePoint(2);  // other actions do nothing
    EXPECT_EQ(gCurvePickPending, 0);
}

// Both actions must reject a bad index instead of writing past the arrays: player 31 on finish and
// key point 101 on a trajectory request.
TEST_F(CurveEditTest, SelectionOutsideTheArraysRaisesAnError)
{
    Select(1, 0, 31);
    gCurveEditMode = 1;
    EXPECT_THROW(SetCurvePoint(0), AppError);
    Select(0, 101);
    EXPECT_THROW(SetCurvePoint(1), AppError);
}
