// The moving ring's run on a clock the test sets: the ring's place follows
// the elapsed time at the chosen speed, five passes with a half-second wait
// after each, a press that stops the pass and ends the run, a press during a
// wait that is taken at the next pass's first frame, and a fresh start.
#include "platform/Clock.h"
#include "vision/EyeMovingRing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace kv;

namespace {

// Drives a run in steps of dt seconds from now until it ends (bounded);
// returns the time it ended.
double RunToEnd(EyeMovingRing& ring, double now, double dt = 0.005)
{
    for (int i = 0; i < 100000 && ring.Running(); ++i) {
        now += dt;
        ring.Tick(now);
    }
    return now;
}

// Ticks until the current pass is in its wait; returns the time.
double TickToWait(EyeMovingRing& ring, double now, double dt = 0.005)
{
    for (int i = 0; i < 100000 && ring.Running() && !ring.Waiting(); ++i) {
        now += dt;
        ring.Tick(now);
    }
    return now;
}

}  // namespace

TEST(EyeMovingRing, SizeAndHeightFollowTheAcuity)
{
    struct Case {
        int divisor;
        int half;
        int top;
    };
    // c = 150 / d; half = c / 2 + 0.999 rounded; the ring's top is 150 - half.
    const Case cases[] = {{1, 76, 74}, {6, 13, 137}, {20, 5, 145}};
    for (const Case& c : cases) {
        EyeMovingRing ring;
        const EyeRingStep first = ring.Start(c.divisor, 0.0);
        EXPECT_EQ(ring.Half(), c.half) << c.divisor;
        EXPECT_EQ(first.y, c.top) << c.divisor;
        EXPECT_DOUBLE_EQ(first.scale, 1.0 / c.divisor) << c.divisor;
        // The drawn ring: 151 pixels at 0.1, 8 pixels at 2.0.
        EXPECT_EQ(int(std::lround(151 * first.scale)), c.divisor == 1 ? 151 : c.divisor == 20 ? 8 : 25);
    }
}

TEST(EyeMovingRing, PlaceFollowsTheElapsedTimeAtEverySpeed)
{
    // 1000, 2000, 3000, 4000 pixels a second for the four speeds.
    for (int speed = 0; speed < 4; ++speed) {
        EyeMovingRing ring;
        ring.SetSpeedFactor(1.0f / float(speed + 1));
        const EyeRingStep first = ring.Start(1, 10.0);
        EXPECT_EQ(first.kind, EyeRingStep::Frame);
        EXPECT_TRUE(first.passStarted);
        EXPECT_EQ(first.pass, 1);
        EXPECT_EQ(first.x, 0);
        // Frames as rare or as frequent as they come: the place is the same.
        EXPECT_EQ(ring.Tick(10.1).x, 100 * (speed + 1)) << speed;
        EXPECT_EQ(ring.Tick(10.25).x, 250 * (speed + 1)) << speed;
        EXPECT_FALSE(ring.Tick(10.25).passStarted);
    }
}

TEST(EyeMovingRing, APassEndsPastTheRightEdgeAndWaitsHalfASecond)
{
    struct Case {
        int speed;
        double passSeconds;  // about 1050 pixels at the speed
    };
    const Case cases[] = {{0, 1.05}, {3, 0.2625}};
    for (const Case& c : cases) {
        EyeMovingRing ring;
        ring.SetSpeedFactor(1.0f / float(c.speed + 1));
        ring.Start(1, 0.0);
        const double waitFrom = TickToWait(ring, 0.0, 0.001);
        EXPECT_NEAR(waitFrom, c.passSeconds, 0.002) << c.speed;
        EXPECT_EQ(ring.Pass(), 1);
        // The wait: no frame for half a second, then the next pass.
        EXPECT_EQ(ring.Tick(waitFrom + 0.499).kind, EyeRingStep::None);
        const EyeRingStep next = ring.Tick(waitFrom + 0.501);
        EXPECT_EQ(next.kind, EyeRingStep::Frame);
        EXPECT_TRUE(next.passStarted);
        EXPECT_EQ(next.pass, 2);
        EXPECT_EQ(next.x, 0);
    }
}

TEST(EyeMovingRing, FivePassesWithoutAPressThenTheRunEnds)
{
    SeedRandom(7);
    EyeMovingRing ring;
    ring.SetSpeedFactor(0.25f);
    ring.Start(6, 0.0);
    int passesSeen = 1;
    int lastPass = 1;
    bool ended = false;
    std::array<int, 4> rings{};
    double now = 0.0;
    for (int i = 0; i < 10000 && !ended; ++i) {
        now += 0.005;
        const EyeRingStep s = ring.Tick(now);
        if (s.kind == EyeRingStep::Frame && s.passStarted) {
            ++passesSeen;
            EXPECT_EQ(s.pass, lastPass + 1);
            lastPass = s.pass;
            ++rings[size_t(s.ring)];
        }
        ended = s.kind == EyeRingStep::Ended;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(passesSeen, 5);
    EXPECT_FALSE(ring.Running());
    EXPECT_EQ(ring.AnswerFlag(), 0);
    // Five passes of about 0.26 s and five waits of 0.5 s.
    EXPECT_NEAR(now, 5 * (0.2625 + 0.5), 0.05);
    EXPECT_EQ(ring.Tick(now + 1).kind, EyeRingStep::None);
}

TEST(EyeMovingRing, AChosenRingOpensEveryWay)
{
    SeedRandom(3);
    std::array<int, 4> seen{};
    for (int run = 0; run < 60; ++run) {
        EyeMovingRing ring;
        const EyeRingStep s = ring.Start(1, 0.0);
        ASSERT_GE(s.ring, 0);
        ASSERT_LT(s.ring, 4);
        ++seen[size_t(s.ring)];
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(seen[size_t(k)], 0) << k;
}

TEST(EyeMovingRing, APressStopsThePassAndEndsTheRunAfterItsWait)
{
    EyeMovingRing ring;
    ring.Start(1, 0.0);
    ring.Tick(0.1);
    EXPECT_EQ(ring.AnswerFlag(), 1);
    EXPECT_TRUE(ring.Press());
    EXPECT_EQ(ring.AnswerFlag(), 0);
    EXPECT_FALSE(ring.Press()) << "a second press does nothing";
    // The next frame shows the ring where the clock puts it, then the wait.
    const EyeRingStep last = ring.Tick(0.12);
    EXPECT_EQ(last.kind, EyeRingStep::Frame);
    EXPECT_TRUE(ring.Waiting());
    EXPECT_EQ(ring.Tick(0.6).kind, EyeRingStep::None);
    const EyeRingStep end = ring.Tick(0.62);
    EXPECT_EQ(end.kind, EyeRingStep::Ended);
    EXPECT_EQ(end.pass, 1);
    EXPECT_FALSE(ring.Running());
}

TEST(EyeMovingRing, APressDuringAWaitIsTakenAtTheNextPassesFirstFrame)
{
    EyeMovingRing ring;
    ring.SetSpeedFactor(0.25f);
    ring.Start(1, 0.0);
    double now = TickToWait(ring, 0.0);
    ASSERT_EQ(ring.Pass(), 1);
    EXPECT_FALSE(ring.Press()) << "held, not yet taken";
    EXPECT_EQ(ring.AnswerFlag(), 1);
    now += 0.501;
    const EyeRingStep next = ring.Tick(now);
    EXPECT_TRUE(next.passStarted);
    EXPECT_EQ(next.pass, 2);
    EXPECT_TRUE(next.answered) << "the click comes with the first frame";
    EXPECT_EQ(ring.AnswerFlag(), 0);
    EXPECT_TRUE(ring.Waiting());
    const double ended = RunToEnd(ring, now);
    EXPECT_NEAR(ended, now + 0.5, 0.01);
    EXPECT_EQ(ring.Pass(), 2);
}

TEST(EyeMovingRing, APressDuringTheLastWaitDoesNothing)
{
    EyeMovingRing ring;
    ring.SetSpeedFactor(0.25f);
    ring.Start(1, 0.0);
    double now = 0.0;
    for (int pass = 1; pass <= 5; ++pass) {
        now = TickToWait(ring, now);
        ASSERT_EQ(ring.Pass(), pass);
        if (pass < 5) {
            now += 0.501;
            ring.Tick(now);  // the next pass begins
        }
    }
    ASSERT_EQ(ring.Pass(), 5);
    ASSERT_TRUE(ring.Waiting());
    EXPECT_FALSE(ring.Press());
    bool answered = false;
    for (int i = 0; i < 200 && ring.Running(); ++i) {
        now += 0.005;
        answered = answered || ring.Tick(now).answered;
    }
    EXPECT_FALSE(ring.Running());
    EXPECT_FALSE(answered);
    EXPECT_FALSE(ring.Press()) << "no run, no click";
}

TEST(EyeMovingRing, AStartDuringARunBeginsItAfresh)
{
    EyeMovingRing ring;
    ring.SetSpeedFactor(0.25f);
    ring.Start(1, 0.0);
    double now = TickToWait(ring, 0.0) + 0.501;
    ASSERT_TRUE(ring.Tick(now).passStarted);
    ASSERT_EQ(ring.Pass(), 2);
    const EyeRingStep again = ring.Start(20, now);
    EXPECT_EQ(again.pass, 1);
    EXPECT_EQ(again.x, 0);
    EXPECT_EQ(again.y, 145);
    EXPECT_EQ(ring.AnswerFlag(), 1);
    EXPECT_FALSE(ring.Waiting());
}
