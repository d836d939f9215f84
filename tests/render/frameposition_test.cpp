/*
 * Checks how board positions become screen pixels, how each team's extent tracker follows them,
 * and how one picture is copied into another at a zoom. The position tests write the global scene
 * state directly, call one function, then read gTeam1ScreenPos, gTeam2ScreenPos, gTeamExtents or
 * the line ends back. Expected pixels use 7.5 pixels per board unit around the centre (505, 280),
 * with board y pointing up. Steps inside a test share these globals, so their order matters.
 */
#include "FrameFixture.h"

#include "render/FramePositions.h"
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::FrameFixture;

namespace {

class FramePositionTest : public FrameFixture {};

// One run of adds after a reset, and the tracker it must leave. A new extreme pushes the old one
// into second place: one player at x 300 turns the reset minimum pair 2100, 2000 into 300, 2100
// and the maximum pair 1, 0 into 300, 1.
struct ExtentCase {
    const char* name;
    std::vector<std::pair<float, float>> adds;
    float minX, secondMinX, maxX, secondMaxX;
    float minY, secondMinY, maxY, secondMaxY;
};

}  // namespace

TEST_F(FramePositionTest, ExtentTrackerFoldsTwoSmallestAndTwoLargest)
{
    // Pitch 111.25..898.75 by 25..535.
    const ExtentCase cases[] = {
        {"empty keeps reset values", {}, 2100, 2000, 1, 0, 2100, 2000, 1, 0},
        {"one player", {{300, 100}}, 300, 2100, 300, 1, 100, 2100, 100, 1},
        {"three players", {{200, 100}, {150, 50}, {175, 75}}, 150, 175, 200, 175, 50, 75, 100, 75},
        {"equal values fill both places", {{400, 300}, {400, 300}}, 400, 400, 400, 400, 300, 300, 300, 300},
        {"left edge counts, a pixel left of it only on y", {{111.25f, 60}, {110.25f, 70}, {500, 1000}},
         111.25f, 500, 500, 111.25f, 60, 70, 70, 60},
    };
    // In the last case each axis filters by itself: (110.25, 70) is left out of x but counts in y,
    // while (500, 1000) counts in x though it lies below the pitch.
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tracker is global, so without this the players of the case before would still be in
        // it.
        CompactExtentReset(1);
        for (const auto& [x, y] : c.adds)
            CompactExtentAdd(1, x, y);
        const TeamExtent& e = gTeamExtents[1];
        EXPECT_FLOAT_EQ(e.minX, c.minX);
        EXPECT_FLOAT_EQ(e.secondMinX, c.secondMinX);
        EXPECT_FLOAT_EQ(e.maxX, c.maxX);
        EXPECT_FLOAT_EQ(e.secondMaxX, c.secondMaxX);
        EXPECT_FLOAT_EQ(e.minY, c.minY);
        EXPECT_FLOAT_EQ(e.secondMinY, c.secondMinY);
        EXPECT_FLOAT_EQ(e.maxY, c.maxY);
        EXPECT_FLOAT_EQ(e.secondMaxY, c.secondMaxY);
    }
    // Team 2's tracker is apart from team 1's.
    EXPECT_EQ(gTeamExtents[2], TeamExtent{});
}

TEST_F(FramePositionTest, ExtentTrackerKeepsPlayersBeyondTwoThousandPixels)
{
    // The widest board picture: 3030 x 1680.
    gPitchView.gPitchLeft = 100;
    // The limits must be widened before the adds, because a coordinate outside the pitch is not
    // counted.
    gPitchView.gPitchRight = 2900;
    gPitchView.gPitchTop = 50;
    gPitchView.gPitchBottom = 1600;
    CompactExtentReset(2);
    // All three x values exceed the reset minimum 2100, so merely keeping the smaller value would
    // leave minX at 2100 instead of 2500.
    for (float x : {2500.0f, 2700.0f, 2600.0f})
        CompactExtentAdd(2, x, 1500);
    const TeamExtent& e = gTeamExtents[2];
    EXPECT_FLOAT_EQ(e.minX, 2500);
    EXPECT_FLOAT_EQ(e.secondMinX, 2600);
    EXPECT_FLOAT_EQ(e.maxX, 2700);
    EXPECT_FLOAT_EQ(e.secondMaxX, 2600);
    EXPECT_EQ(e.countX, 3);
    EXPECT_EQ(e.countY, 3);
}

TEST_F(FramePositionTest, TeamRebuildsCountDifferentPlayers)
{
    // Team 1: shown players above the threshold; team 2: every player of class above 0.
    for (int team : {1, 2}) {
        auto& head = team == 1 ? gTeam1Header : gTeam2Header;
        auto& screen = team == 1 ? gTeam1ScreenPos : gTeam2ScreenPos;
        head[1].dt018 = 1;
        head[2].dt018 = 2;
        head[3].dt018 = 0;
        screen[1].dt007 = 200;
        screen[2].dt007 = 300;
        screen[3].dt007 = 400;
        for (int i = 1; i <= 3; ++i)
            screen[i].dt008 = 100;
    }
    // With dt018 at 1, 2 and 0, threshold 1 leaves only the player at x 300. Team 2 below counts
    // two players even while hidden.
    CompactExtentTeam1(1);
    EXPECT_EQ(gTeamExtents[1].countX, 1);
    EXPECT_FLOAT_EQ(gTeamExtents[1].minX, 300);
    gShowTeam2 = 0;
    CompactExtentTeam2();
    EXPECT_EQ(gTeamExtents[2].countX, 2);
    EXPECT_FLOAT_EQ(gTeamExtents[2].minX, 200);
    EXPECT_FLOAT_EQ(gTeamExtents[2].maxX, 300);
    gShowTeam1 = 0;
    // Threshold 0 would let two players in, so the empty tracker comes from hiding the team alone.
    CompactExtentTeam1(0);
    EXPECT_EQ(gTeamExtents[1], TeamExtent{});
}

TEST_F(FramePositionTest, PlayersAtAFractionBetweenTwoPoints)
{
    gCurrentPoint = 10;
    Place(1, 1, 10, 0, 0, 90);
    Place(1, 1, 11, 8, -4, 180);
    Place(1, 2, 10, 10, 5, 7);
    Place(1, 2, 11, 10, 5, 7);
    Place(1, 3, 10, 20, 20, 0, 0);  // display class 0: not placed

    // Fraction 0 gives point 10 itself: board (10, 5) becomes 505 + 75 = 580 and 280 - 37.5 =
    // 242.5.
    FramePlayer1Pos(0.0);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt007, 505);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt008, 280);
    EXPECT_EQ(gTeam1ScreenPos[1].dt011, 90);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[2].dt007, 580);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[2].dt008, 242.5f);
    EXPECT_EQ(gTeam1ScreenPos[2].dt011, 7);  // the still board's screen angle
    EXPECT_EQ(gTeam1ScreenPos[3], PlayerMotionRec{});

    // A quarter of the way: positions move, facings stay those of point 10.
    CompactExtentResetBoth();
    FramePlayer1Pos(0.25);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt007, 505 + 2 * 7.5f);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt008, 280 + 1 * 7.5f);
    EXPECT_EQ(gTeam1ScreenPos[1].dt011, 90);
    EXPECT_EQ(gTeamExtents[1].countX, 2);

    // At the end of the working range the fraction is ignored.
    gEndPoint = 10;
    // Halfway would be board x 4, pixel 535; with the end point equal to the current point the
    // player stays at 505.
    FramePlayer1Pos(0.5);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt007, 505);
}

TEST_F(FramePositionTest, HeldHiddenMirroredAndPhotoPlayers)
{
    gCurrentPoint = 0;
    Place(2, 1, 0, 10, 5, 30);
    Place(2, 1, 1, 20, 5, 30);

    // Held: the held position and facing for every fraction.
    gTeam2PieceState[1] = PieceStateRec{3, -10, 0, 45.4f};
    // The hold wins over the halfway position: board x -10 gives 505 - 75 = 430, not the 617.5 of
    // x 15, and the facing 45.4 is stored as 45.
    FramePlayer2Pos(0.5);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt007, 430);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt008, 280);
    EXPECT_EQ(gTeam2ScreenPos[1].dt011, 45);
    gTeam2PieceState[1].holdPoint = -1;

    // Half-turned: screen position mirrored, facing turned by 180 degrees.
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    // Both axes turn about the centre: board (10, 5) lands at 505 - 75 = 430 and 280 + 37.5 =
    // 317.5, and the facing 30 becomes 210.
    FramePlayer2Pos(0.0);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt007, 430);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt008, 317.5f);
    EXPECT_EQ(gTeam2ScreenPos[1].dt011, 210);
    gPitchView.gMirrorLR = 1;
    gPitchView.gHalfTurn = 0;

    // Photo under the pitch: the moved pixel goes into record and tracker.
    gPhotoMode = 1;
    gPitchToPicCoef = {1, 0, 7, 0, 1, -3, 0, 0, 0};
    CompactExtentResetBoth();
    // The coefficients only shift, by 7 and -3, so the plain pixel (580, 242.5) becomes (587,
    // 239.5).
    FramePlayer2Pos(0.0);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt007, 587);
    EXPECT_FLOAT_EQ(gTeam2ScreenPos[1].dt008, 239.5f);
    EXPECT_FLOAT_EQ(gTeamExtents[2].minX, 587);
    gPhotoMode = 0;

    // Team hidden: nothing written, tracker untouched.
    gShowTeam2 = 0;
    // Tracker and record are both emptied first, so that anything written for the hidden team
    // would show.
    CompactExtentReset(2);
    gTeam2ScreenPos[1] = PlayerMotionRec{};
    FramePlayer2Pos(0.0);
    EXPECT_EQ(gTeam2ScreenPos[1], PlayerMotionRec{});
    EXPECT_EQ(gTeamExtents[2], TeamExtent{});
}

TEST_F(FramePositionTest, LinkLineEnds)
{
    gCurrentPoint = 99;
    gBallFrames[99].dt003 = 0;
    gBallFrames[100].dt003 = 10;
    gTeam1ScreenPos[4].dt007 = 321;
    gTeam1ScreenPos[4].dt008 = 123;
    gTeam2ScreenPos[5].dt007 = 11;
    gTeam2ScreenPos[5].dt008 = 22;
    // An end of kind 0 follows the ball, kinds 1 and 2 take the screen position of that team's
    // player with the number given next.
    gLinkLines[0] = LinkLineRec{1, 0, 0, 1, 4};
    gLinkLines[1] = LinkLineRec{1, 2, 5, -1, 0};

    // These four values are shared by the calls below: the second call must leave x2 and y2 as the
    // first one set them.
    float x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    FrameLinkLinePos(0, 0.5, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, 505 + 5 * 7.5f);
    EXPECT_FLOAT_EQ(y1, 280);
    EXPECT_FLOAT_EQ(x2, 321);
    EXPECT_FLOAT_EQ(y2, 123);
    // An end of kind -1 keeps what it had.
    FrameLinkLinePos(1, 0.5, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, 11);
    EXPECT_FLOAT_EQ(y1, 22);
    EXPECT_FLOAT_EQ(x2, 321);
    EXPECT_FLOAT_EQ(y2, 123);

    // At the last point the ball stays for every fraction.
    gCurrentPoint = 100;
    FrameLinkLinePos(0, 0.7, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, 505 + 10 * 7.5f);
    // A held ball stays where it is held.
    gBallPieceState = PieceStateRec{40, -2, 2, 0};
    // The hold at board (-2, 2) replaces the ball's x of 10 at point 100, giving 505 - 15 and 280
    // - 15.
    FrameLinkLinePos(0, 0.7, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, 490);
    EXPECT_FLOAT_EQ(y1, 265);
}

TEST_F(FramePositionTest, PictureZoomCopyFillsAroundTheScaledSource)
{
    PictureCanvas source(20, 10);
    source.Image().fill(QColor(255, 0, 0));
    PictureCanvas target(100, 60);
    target.Image().fill(QColor(0, 0, 0));
    int changes = 0;
    target.Changed = [&] { ++changes; };
    gPitchColors.gPitchOliveColor = QColor(0, 128, 0);

    PictureZoomCopy(target, source, 0, 0, 1.0);
    EXPECT_EQ(target.Point(19, 9), QColor(255, 0, 0));
    EXPECT_EQ(target.Point(20, 9), QColor(0, 128, 0));
    EXPECT_EQ(target.Point(19, 10), QColor(0, 128, 0));
    // Filling the surroundings and drawing the source are reported together as one change.
    EXPECT_EQ(changes, 1);

    // The 20 x 10 source grows to 50 x 25, so it covers x 10..59 and y 5..29.
    PictureZoomCopy(target, source, 10, 5, 2.5);
    EXPECT_EQ(target.Point(9, 5), QColor(0, 128, 0));
    EXPECT_EQ(target.Point(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(target.Point(59, 29), QColor(255, 0, 0));
    EXPECT_EQ(target.Point(60, 30), QColor(0, 128, 0));

    // Beyond the target only the fill colour shows.
    PictureZoomCopy(target, source, 200, 200, 1.0);
    for (int x : {0, 50, 99})
        EXPECT_EQ(target.Point(x, 30), QColor(0, 128, 0));
}

TEST_F(FramePositionTest, PictureZoomCopyOverAGivenFillLeavesThePitchColoursAlone)
{
    PictureCanvas source(20, 10);
    source.Image().fill(QColor(255, 0, 0));
    PictureCanvas target(100, 60);
    gPitchColors.gPitchOliveColor = QColor(200, 200, 0);

    // Half size makes the source 10 x 5, covering x 10..19 and y 5..9.
    PictureZoomCopy(target, source, 10, 5, 0.5, Qt::white);
    EXPECT_EQ(target.Point(9, 5), QColor(Qt::white));
    EXPECT_EQ(target.Point(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(target.Point(19, 9), QColor(255, 0, 0));
    EXPECT_EQ(target.Point(20, 10), QColor(Qt::white));
    EXPECT_EQ(gPitchColors.gPitchOliveColor, QColor(200, 200, 0));
}
