// The stimuli of the vision tests without the window, on a held random
// seed: the view field of each size, the places of the players, the changed
// player that never repeats, the two player groups that differ by one, the
// waits, and the moving ball's frame clock with its time-out.
#include "vision/VisionStimuli.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <set>

using namespace kv;
using namespace kv::vision;

namespace {

// The held seed makes the thousands of draws below the same on every run, so the frequency and
// range checks cannot fail by chance. Teardown releases it for the tests that follow.
class VisionStimuli : public ::testing::Test {
protected:
    void SetUp() override { HoldRandomSeedForTest(99u); }
    void TearDown() override { HoldRandomSeedForTest(std::nullopt); }
};

}  // namespace

TEST_F(VisionStimuli, ViewFieldGrowsBySizeStep)
{
    const double cx = 500, cy = 300, w9 = 900, h9 = 540;
    struct Case {
        int k;
        double fifteenths;
    };
    // The half sizes are 3 + k fifteenths of the full field. For 900 by 540 one fifteenth is 60 by
    // 36, so k = 0 gives 180 by 108, k = 2 gives 300 by 180 and k = 4 gives 420 by 252.
    for (const Case c : {Case{0, 3}, Case{2, 5}, Case{4, 7}}) {
        const ViewField f = MakeViewField(cx, cy, w9, h9, c.k);
        EXPECT_DOUBLE_EQ(f.hw, w9 / 15 * c.fifteenths) << c.k;
        EXPECT_DOUBLE_EQ(f.hh, h9 / 15 * c.fifteenths) << c.k;
        EXPECT_DOUBLE_EQ(f.x1, cx - f.hw);
        EXPECT_DOUBLE_EQ(f.x2, cx + f.hw);
        EXPECT_DOUBLE_EQ(f.y1, cy - f.hh);
        EXPECT_DOUBLE_EQ(f.y2, cy + f.hh);
        EXPECT_DOUBLE_EQ(f.gw, w9 / 68 * 7.32);
        EXPECT_DOUBLE_EQ(f.gd, f.gw / 3);
    }
}

TEST_F(VisionStimuli, PlayersStandOnTheEdgesInThreeRows)
{
    const ViewField f = MakeViewField(500, 300, 900, 540, 2);
    // Even indices stand on the left and odd ones on the right, in the order middle, top, bottom.
    // This field spans 200 to 800 by 120 to 480, so player 0 is at (205, 280) and player 5 at
    // (775, 440).
    const QPointF expected[6] = {{f.x1 + 5, f.cy - 20}, {f.x2 - 25, f.cy - 20}, {f.x1 + 5, f.y1},
                                 {f.x2 - 25, f.y1},     {f.x1 + 5, f.y2 - 40},  {f.x2 - 25, f.y2 - 40}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ChangePlayerPlace(f, i), expected[i]) << i;
    EXPECT_EQ(BlackPlayerPlace(f), QPointF(f.cx - 10, f.y1 - 20));
    EXPECT_EQ(BrownPlayerPlace(f), QPointF(f.cx - 10, f.cy - 20));
    EXPECT_EQ(BallPlace(f), QPointF(f.cx - 10, f.y2 - 20));
}

TEST_F(VisionStimuli, TheChangedPlayerNeverRepeats)
{
    // The first draw is also compared with a previous player, so 0 cannot come first.
    short previous = 0;
    std::set<short> seen;
    for (int i = 0; i < 3000; ++i) {
        const short a = DrawChangedPlayer(previous);
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 5);
        ASSERT_NE(a, previous);
        seen.insert(a);
        previous = a;
    }
    // Two players taking turns would also never repeat, so all six must have come up.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(VisionStimuli, PlayerGroupsDifferByExactlyOne)
{
    int draws[3] = {0, 0, 0};
    std::set<int> sizes;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const PlayerGroups g = DrawPlayerGroups();
        ASSERT_GE(g.groupSize, 2);
        ASSERT_LE(g.groupSize, 5);
        sizes.insert(g.groupSize);
        ASSERT_GE(g.sideDraw, 0);
        ASSERT_LE(g.sideDraw, 2);
        ++draws[g.sideDraw];
        // A set drops duplicates, so its size equals groupSize only if the group's cells are all
        // different.
        std::set<short> left, right;
        for (int k = 0; k < g.groupSize; ++k) {
            ASSERT_GE(g.leftCells[k], 1);
            ASSERT_LE(g.leftCells[k], 25);
            ASSERT_GE(g.rightCells[k], 1);
            ASSERT_LE(g.rightCells[k], 25);
            left.insert(g.leftCells[k]);
            right.insert(g.rightCells[k]);
        }
        ASSERT_EQ(int(left.size()), g.groupSize);
        ASSERT_EQ(int(right.size()), g.groupSize);
        // A reference, so the insert below adds the extra player to the real set and the
        // difference counts it. With groups of 3 and the extra on the right, 4 - 3 gives 1.
        std::set<short>& extraSide = g.extraRight() ? right : left;
        ASSERT_TRUE(extraSide.insert(g.extraCell).second) << "the extra player stands on a free cell";
        const int more = g.extraRight() ? int(right.size()) - int(left.size()) : int(left.size()) - int(right.size());
        ASSERT_EQ(more, 1);
        // Draws 1 and 2 both give 1, so rightSide() is 1 about three times in four.
        ASSERT_EQ(g.rightSide(), g.sideDraw == 0 ? 0 : 1);
    }
    EXPECT_EQ(sizes.size(), 4u);
    // A quarter, a half, a quarter.
    EXPECT_NEAR(draws[0] / double(n), 0.25, 0.03);
    // The tolerance of 0.03 is 120 of the 4000 draws, so 1880 to 2120 pass here.
    EXPECT_NEAR(draws[1] / double(n), 0.50, 0.03);
    EXPECT_NEAR(draws[2] / double(n), 0.25, 0.03);
}

TEST_F(VisionStimuli, CellsFillSixColumnsOfFiveRowsMirroredOnTheRight)
{
    const ViewField f = MakeViewField(500, 300, 900, 540, 2);
    struct Case {
        int cell, col, row;
    };
    // The column is cell / 5 rounded to the nearest whole number and the row is cell % 5. Cell 12
    // (2.4) falls in column 2, row 2, and cell 13 (2.6) in column 3, row 3. The end columns are
    // partly filled: column 0 begins at cell 1 in row 1.
    for (const Case c : {Case{1, 0, 1}, Case{2, 0, 2}, Case{3, 1, 3}, Case{5, 1, 0}, Case{12, 2, 2}, Case{13, 3, 3},
                         Case{23, 5, 3}, Case{25, 5, 0}}) {
        EXPECT_EQ(LeftCellPlace(f, c.cell), QPointF(f.x1 + 5 + f.hw / 7 * c.col, f.y1 + f.hh / 3 * c.row)) << c.cell;
        EXPECT_EQ(RightCellPlace(f, c.cell), QPointF(f.x2 - f.hw / 7 * c.col - 25, f.y1 + f.hh / 3 * c.row)) << c.cell;
    }
}

TEST_F(VisionStimuli, WaitsLieInTheirRanges)
{
    struct Case {
        short test;
        int lo, hi;
    };
    for (const Case c : {Case{kPlayerChange, 500, 1500}, Case{kPlayerCount, 700, 1200}, Case{kMovingBall, 300, 600}}) {
        // The extremes start at the opposite ends, so any draw in range can replace them.
        int lo = c.hi, hi = c.lo;
        for (int i = 0; i < 3000; ++i) {
            const int w = DrawWaitMs(c.test);
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
        EXPECT_GE(lo, c.lo) << c.test;
        EXPECT_LE(hi, c.hi) << c.test;
        // Staying in range is not enough; the draws must also come close to both ends. For 500 to
        // 1500 the smallest must be at most 504 and the largest at least 1496.
        EXPECT_LT(lo, c.lo + 5) << c.test;
        EXPECT_GT(hi, c.hi - 5) << c.test;
    }
}

TEST_F(VisionStimuli, MovingBallFramesAndTimeOut)
{
    // The interval is 60 / speed, so speed 4 gives 15 ms.
    const int intervals[5] = {60, 30, 20, 15, 12};
    for (int speed = 1; speed <= 5; ++speed)
        EXPECT_EQ(MovingBall::FrameIntervalMs(speed), intervals[speed - 1]) << speed;

    MovingBall ball;
    ball.Start(3, 169, 553, 61);
    EXPECT_EQ(ball.IntervalMs(), 20);
    // The bounds are a quarter and three quarters of the height 553, 138.25 and 414.75, to the
    // nearest whole number.
    EXPECT_EQ(ball.LowerBound(), 138);
    EXPECT_EQ(ball.UpperBound(), 415);
    int frames = 0;
    int minY = 10000, maxY = 0;
    for (;;) {
        // Tick returns true on the time-out, and that tick is not counted as a frame: 94 ticks
        // give 93 frames.
        if (ball.Tick())
            break;
        ++frames;
        if (frames == 1) {
            EXPECT_NEAR(ball.Scale(), 0.06, 1e-9);
            EXPECT_EQ(ball.Y(), 276 + 5);
        }
        // Centred in the strip.
        const double w = 61 * ball.Scale();
        // At scale 0.06 the ball is 3.66 wide and its left edge belongs at 82.67; the tolerance of
        // 1 leaves room for whole pixels.
        EXPECT_NEAR(ball.X(), (169 - w) / 2, 1.0);
        minY = std::min(minY, ball.Y());
        maxY = std::max(maxY, ball.Y());
        ASSERT_LT(frames, 200);
    }
    EXPECT_EQ(frames, 93);
    EXPECT_EQ(ball.Ticks(), MovingBall::kTimeOutTicks);
    EXPECT_EQ(ball.ElapsedMs(), 94 * 20);
    // The scale grows from 0.06 on frame 1 to 0.98 on frame 93, which is 0.01 a frame.
    EXPECT_NEAR(ball.Scale(), 0.98, 1e-9);
    // It turns between its bounds.
    EXPECT_LE(maxY, 415 + 5);
    // The ball may pass a bound by one step of 5 before it turns. The two checks after this make
    // sure that it really travels close to both bounds.
    EXPECT_GE(minY, 138 - 5);
    EXPECT_GT(maxY, 400);
    EXPECT_LT(minY, 150);
}
