// The shot model: proposals of the five rows, the results of the default
// rows and of the edge shots, worked out by hand from the flight rules
// (0.01 s steps, 0.05 % speed loss per step, gravity 9.797, bounces).
#include "analysis/ShotModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace analysis;

namespace {

// The inputs as the window stands after opening, for one row.
ShotInputs Defaults(double kmh, double deg)
{
    ShotInputs in;
    in.ballSpeedKmh = kmh;
    in.ballAngleDeg = deg;
    in.speedDown = 5;
    in.bndSpeed = 90;
    in.bndHeight = 80;
    in.gkDelay = 0.3;
    in.gkHundred = 14;
    in.gkDistance = 3;
    in.ballDistance = 20;
    in.screenDistance = 12;
    return in;
}

// Runs a shot as the window does: the first pass before any tick, then one
// step per tick until the end test holds (bounded).
ShotResults Fly(ShotModel& m, const ShotInputs& in)
{
    m.SetUp(in);
    bool done = m.Begin();
    for (int i = 0; !done && i < 100000; ++i) done = m.Advance();
    EXPECT_TRUE(done);
    return m.Results();
}

void ExpectResults(const ShotResults& r, const char* time, const char* gk, const char* shut, const char* def)
{
    EXPECT_EQ(r.time, QString::fromLatin1(time));
    EXPECT_EQ(r.gkTime, QString::fromLatin1(gk));
    EXPECT_EQ(r.shut, QString::fromLatin1(shut));
    EXPECT_EQ(r.defTime, QString::fromLatin1(def));
}

TEST(ShotProposals, SpeedsFollowDistanceAndAnglesFollowBandAndTarget)
{
    struct Case { int d; GoalTarget t; std::array<int, 5> speeds; std::array<int, 5> angles; };
    const Case cases[] = {
        {20, GoalTarget::Upper, {60, 70, 80, 90, 100}, {31, 22, 18, 15, 13}},
        {20, GoalTarget::Middle, {60, 70, 80, 90, 100}, {27, 19, 14, 12, 10}},
        {9, GoalTarget::Upper, {49, 59, 69, 79, 89}, {28, 22, 18, 17, 16}},
        {14, GoalTarget::Lower, {54, 64, 74, 84, 94}, {16, 11, 8, 6, 5}},
        {15, GoalTarget::Lower, {55, 65, 75, 85, 95}, {24, 17, 13, 10, 8}},
        {24, GoalTarget::Middle, {64, 74, 84, 94, 104}, {27, 19, 14, 12, 10}},
        {25, GoalTarget::Upper, {65, 75, 85, 95, 105}, {33, 24, 19, 16, 14}},
        {34, GoalTarget::Lower, {74, 84, 94, 104, 114}, {28, 19, 15, 12, 10}},
        {35, GoalTarget::Middle, {75, 85, 95, 105, 115}, {30, 22, 17, 14, 12}},
        {40, GoalTarget::Lower, {80, 90, 100, 110, 120}, {29, 21, 16, 13, 11}},
    };
    for (const Case& c : cases) {
        const Proposals p = ProposeSpeedsAngles(c.d, c.t);
        EXPECT_EQ(p.speeds, c.speeds) << c.d;
        EXPECT_EQ(p.angles, c.angles) << c.d << " target " << int(c.t);
    }
}

// Default rows (20 m, screen 12 m, keeper 3 m, delay 0.3 s, 100 m in 14 s).
// Row 0 by hand: 60 km/h at 31 degrees gives 14.29 m/s forward and 8.58 m/s
// up; with 0.05 % lost per step the ball covers 20 m after 146 steps (1.46 s)
// at about 2.4 m height, no bounce. It rises above the 1.7 m screen at
// 0.23 s (8.58 t - 4.8985 t^2 > 1.7), so the keeper time 1.46 - 0.3 = 1.16
// less 0.23 leaves 0.93.
TEST(ShotModel, DefaultRowsEndAtTheGoalLineWithFourResults)
{
    struct Case { double kmh, deg; const char *time, *gk, *shut, *def; };
    const Case cases[] = {
        {60, 31, "1.46", "1.16", "0.23", "0.93"},
        {70, 22, "1.15", "0.85", "0.29", "0.56"},
        {80, 18, "0.97", "0.67", "0.33", "0.34"},
        {90, 15, "0.85", "0.55", "0.34", "0.21"},
        {100, 13, "0.76", "0.46", "0.30", "0.16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmh);
        ShotModel m;
        const ShotResults r = Fly(m, Defaults(c.kmh, c.deg));
        ExpectResults(r, c.time, c.gk, c.shut, c.def);
        EXPECT_LT(m.BallX(), kGoalX);
        EXPECT_EQ(m.Bounces(), 0);
        // The screened keeper starts later: his range is shorter than the free keeper's.
        EXPECT_LT(m.Keeper(0).barWidth, m.Keeper(1).barWidth);
    }
}

TEST(ShotModel, EdgeShots)
{
    {
        SCOPED_TRACE("ball on the goal line: one step");
        ShotInputs in = Defaults(60, 31);
        in.ballDistance = 0;
        ShotModel m;
        ExpectResults(Fly(m, in), "0.01", "0.00", "0.00", "0.00");
    }
    {
        SCOPED_TRACE("angle 90: no forward speed, the first pass ends it");
        ShotModel m;
        ExpectResults(Fly(m, Defaults(60, 90)), "0.00", "0.00", "0.00", "0.00");
        EXPECT_DOUBLE_EQ(m.StepTime(), 0.0);
    }
    {
        // 36 km/h at 30 degrees from 40 m: 5 m/s up, the ball is back at
        // 0.11 m between 0.99 s (0.149 m) and 1.00 s (0.1015 m); bounce speed
        // 0 % stops it there, 8.4 m out, never above 1.7 m nor past the
        // screen, so the screen delay is capped at the keeper time 0.70.
        SCOPED_TRACE("bounce speed 0 %");
        ShotInputs in = Defaults(36, 30);
        in.ballDistance = 40;
        in.bndSpeed = 0;
        ShotModel m;
        ExpectResults(Fly(m, in), "1.00", "0.70", "0.70", "0.00");
        EXPECT_EQ(m.Bounces(), 1);
        EXPECT_NEAR((m.BallStartX() - m.BallX()) / kPixPerMetre, 8.445, 0.01);
        EXPECT_TRUE(m.BallHidden());
    }
    {
        SCOPED_TRACE("screen behind the ball: visible from the first step");
        ShotInputs in = Defaults(60, 31);
        in.screenDistance = 25;
        ShotModel m;
        const ShotResults r = Fly(m, in);
        EXPECT_EQ(r.shut, QStringLiteral("0.01"));
        EXPECT_EQ(r.defTime, QStringLiteral("1.15"));
    }
    {
        SCOPED_TRACE("angle 0 never bounces and falls below the ground");
        ShotModel m;
        Fly(m, Defaults(60, 0));
        EXPECT_EQ(m.Bounces(), 0);
        EXPECT_LT(m.BallZ(), 0.0);
        EXPECT_GT(m.BallY(), m.ViewHeight());
    }
}

TEST(ShotModel, KeeperSpeedLimitAndStepPerTick)
{
    EXPECT_FALSE(GkSpeedAccepted(4.9));
    EXPECT_TRUE(GkSpeedAccepted(5));
    EXPECT_FALSE(GkSpeedAccepted(0));
    struct Case { double hundred, speed, pixels; };
    const Case cases[] = {{5, 20, 4}, {14, 100.0 / 14, 100.0 / 14 / 5}, {10, 10, 2}};
    for (const Case& c : cases) {
        ShotModel m;
        ShotInputs in = Defaults(60, 31);
        in.gkHundred = c.hundred;
        m.SetUp(in);
        EXPECT_DOUBLE_EQ(m.GkSpeed(), c.speed);
        EXPECT_DOUBLE_EQ(m.GkStep(), c.pixels);
    }
    EXPECT_NEAR(100.0 / 14 / 5, 1.43, 0.005);
    // A time of 0 leaves the keeper without speed instead of failing.
    ShotModel m;
    ShotInputs in = Defaults(60, 31);
    in.gkHundred = 0;
    m.SetUp(in);
    EXPECT_EQ(m.GkStep(), 0.0);
}

TEST(ShotModel, KeepersGrowOneStepPerComputedStepFromTheirReaction)
{
    ShotModel m;
    ShotInputs in = Defaults(60, 31);
    in.gkHundred = 5;  // 4 pixels per step
    m.SetUp(in);
    EXPECT_DOUBLE_EQ(m.Keeper(0).barLeft, 160);
    EXPECT_DOUBLE_EQ(m.Keeper(1).barWidth, 3);
    m.Begin();
    // The free keeper reacts once the clock passes 0.3 s; thirty additions
    // of 0.01 already lie a hair above 0.3, so ticks 30 .. 40 move him 11 times.
    for (int i = 0; i < 40; ++i) m.Advance();
    EXPECT_NEAR(m.Keeper(1).barWidth, 3 + 11 * 4, 1e-9);
    EXPECT_NEAR(m.Keeper(1).barLeft, 160 - 44, 1e-9);
    EXPECT_NEAR(m.Keeper(1).pictureLeft, 116, 1e-9);
    // The screened keeper sees the ball at 0.23 s and reacts after 0.53 s.
    EXPECT_DOUBLE_EQ(m.Keeper(0).barWidth, 3);
    EXPECT_EQ(m.PlotPen(0), TracePen::RowThin);
    EXPECT_EQ(m.PlotPen(1), TracePen::RowThick);
    // A step without a tick computes nothing.
    const double x = m.BallX();
    EXPECT_FALSE(m.Step());
    EXPECT_EQ(m.BallX(), x);
    // The picture stops at the goal line while the bar runs on.
    for (int i = 0; i < 40; ++i) m.Advance();
    EXPECT_LT(m.Keeper(1).barLeft, kGoalX);
    EXPECT_GT(m.Keeper(1).pictureLeft, kGoalX);
}

TEST(ShotModel, StopEndsTheRunWithTheTimeReached)
{
    ShotModel m;
    m.SetUp(Defaults(60, 31));
    m.Begin();
    for (int i = 0; i < 50; ++i) m.Advance();
    m.Stop();
    EXPECT_TRUE(m.Finished());
    EXPECT_EQ(m.Results().time, QStringLiteral("0.50"));
}

}  // namespace

TEST(ShotWedgePass, TravelsToTheScreenPlayerAndBackInThreePixelSteps)
{
    // Ball at 20 m (x 500), screen player at 12 m (x 340): 54 steps out to
    // x 338 (341 is still 1 pixel short), 54 back to 500, then the spot.
    const std::vector<double> path = KusabiPath(500, 340.0f);
    ASSERT_EQ(path.size(), 109u);
    EXPECT_EQ(path.front(), 497);
    EXPECT_EQ(path[53], 338);
    EXPECT_EQ(path[107], 500);
    EXPECT_EQ(path.back(), 500);
    // Screen player at or in front of the ball: no wedge pass.
    EXPECT_TRUE(KusabiPath(500, 500.0f).empty());
    EXPECT_TRUE(KusabiPath(500, 600.0f).empty());
}
