// The timed trial frame on an injected counter (one tick a microsecond) and a
// held random seed: the calibration, the shown trial time, right, wrong and
// early answers, the total and the average, exactly ten trials a run, and
// the foreperiod's range.
#include "vision/TrialFrame.h"

#include "app/AppState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::vision;

namespace {

// Drives a TrialRun through its cycle of Start, start mark, end mark, judgement and Next, on a
// counter that stands still unless a test moves it. The counter, its calibration, gPerfTotal and
// the random seed are global, so the fixture sets them up before each test and releases the
// counter and the seed after it. Judging fills the current trial's cells, and a right answer also
// updates the summary cell and the total.
class TrialFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return now; }, 1'000'000);
        HoldRandomSeedForTest(7u);
        // Must follow the injection, so that the read cost is measured on the counter the test
        // will use.
        CalibratePerfCounter();
    }
    void TearDown() override
    {
        // The injected function captures this fixture, so it must be gone before the fixture is
        // destroyed.
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    // The stimulus at the current time, the answer ms later.
    double Answer(qint64 microseconds)
    {
        // The step is in ticks of one microsecond and the result in seconds: 352'000 comes back as
        // 0.352.
        run.TakeStartMark();
        now += microseconds;
        return run.TakeEndMark();
    }

    qint64 now = 5'000'000;
    TrialRun run;
};

}  // namespace

TEST_F(TrialFrame, CalibrationTakesTheCostOfOneReadOffEveryTime)
{
    // Every read costs 3 ticks.
    SetPerfCounterForTest([this] { return now += 3; }, 1'000'000);
    // Calibrated again because SetUp measured a counter whose reads cost nothing.
    CalibratePerfCounter();
    EXPECT_EQ(gPerfFreq, 1'000'000);
    EXPECT_EQ(gPerfOverhead, 3);
    EXPECT_EQ(gPerfCountEnd - gPerfCountStart, 3);
    run.Start();
    run.TakeStartMark();
    // The end read adds its own 3 ticks, making the raw difference 352,003; taking off the
    // overhead leaves 352,000.
    now += 352'000;
    const double t = run.TakeEndMark();
    EXPECT_DOUBLE_EQ(t, 0.352);
}

TEST_F(TrialFrame, RightWrongAndTheAverage)
{
    run.Start();
    const double t = Answer(352'000);
    EXPECT_DOUBLE_EQ(t, 0.352);
    run.JudgeRight(float(t), QStringLiteral("正"));
    EXPECT_EQ(run.Times()[0], QStringLiteral("0.35"));
    EXPECT_EQ(run.Times()[kSummaryCell], QStringLiteral("0.35"));
    EXPECT_EQ(run.Marks()[0], QStringLiteral("正"));
    EXPECT_EQ(run.Marks()[kSummaryCell], QStringLiteral("1"));
    EXPECT_EQ(gPerfTotal, 352'000);
    ASSERT_TRUE(run.Next());

    // A wrong answer: its mark only.
    Answer(100'000);
    run.JudgeWrong(QStringLiteral("誤"));
    EXPECT_EQ(run.Times()[1], QString());
    EXPECT_EQ(run.Marks()[1], QStringLiteral("誤"));
    // A wrong answer leaves the average, the count of right answers and the total as they were.
    EXPECT_EQ(run.Times()[kSummaryCell], QStringLiteral("0.35"));
    EXPECT_EQ(run.Marks()[kSummaryCell], QStringLiteral("1"));
    EXPECT_EQ(gPerfTotal, 352'000);
    ASSERT_TRUE(run.Next());

    // 0.352 and 0.5 give 0.426 on average; a time of 12 s shows "12.00".
    run.JudgeRight(float(Answer(500'000)), QStringLiteral("正"));
    EXPECT_EQ(run.Times()[2], QStringLiteral("0.50"));
    // The average divides by the two right answers, not by the three trials: 852,000 / 2 = 426,000
    // ticks, shown as 0.43.
    EXPECT_EQ(run.Times()[kSummaryCell], QStringLiteral("0.43"));
    EXPECT_EQ(run.Marks()[kSummaryCell], QStringLiteral("2"));
    ASSERT_TRUE(run.Next());
    run.JudgeRight(float(Answer(12'000'000)), QStringLiteral("正"));
    EXPECT_EQ(run.Times()[3], QStringLiteral("12.00"));
}

TEST_F(TrialFrame, ARunHasExactlyTenTrialsAndEarlyAnswersTotalNothing)
{
    run.Start();
    // Starts at 1 because Start already opens the first trial; each successful Next opens one
    // more.
    int trials = 1;
    for (;;) {
        run.CountEarly();
        if (!run.Next())
            break;
        ++trials;
        // Ends the loop if Next never returns false.
        ASSERT_LE(trials, 10);
    }
    EXPECT_EQ(trials, 10);
    // The trials have the indexes 0 to 9, so 10 is one past the last.
    EXPECT_EQ(run.trialIndex, 10);
    EXPECT_EQ(run.stimulusFlag, 0);
    for (int i = 0; i < kTrialsPerRun; ++i)
        EXPECT_EQ(run.Times()[i], QStringLiteral("フライング")) << i;
    EXPECT_EQ(run.Times()[kSummaryCell], QString());
    EXPECT_EQ(run.Marks()[kSummaryCell], QString());
    EXPECT_EQ(gPerfTotal, 0);
    // Past the run nothing more is written.
    run.JudgeRight(0.5, QStringLiteral("正"));
    run.CountEarly();
    // A right answer within a run would have filled this cell.
    EXPECT_EQ(run.Times()[kSummaryCell], QString());
}

TEST_F(TrialFrame, StartEmptiesEveryCellAndTheTotal)
{
    run.Start();
    run.JudgeRight(float(Answer(250'000)), QStringLiteral("正"));
    run.Next();
    run.JudgeWrong(QStringLiteral("誤"));
    // Started again in the middle of a run that has a right answer, a wrong one and a total of
    // 250,000 ticks, so there is something to clear.
    run.Start();
    for (int i = 0; i < kResultCells; ++i) {
        EXPECT_EQ(run.Times()[i], QString()) << i;
        EXPECT_EQ(run.Marks()[i], QString()) << i;
    }
    EXPECT_EQ(run.trialIndex, 0);
    EXPECT_EQ(run.rightCount, 0);
    EXPECT_EQ(gPerfTotal, 0);
}

TEST_F(TrialFrame, ForeperiodsCoverTheirRangeOnly)
{
    struct Case {
        int base, span;
    };
    for (const Case c : {Case{1000, 500}, Case{1000, 1000}}) {
        // Both begin at values that the first draw within the range replaces.
        int lo = c.base + c.span, hi = 0;
        for (int i = 0; i < 4000; ++i) {
            const int f = DrawForeperiod(c.base, c.span);
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
        EXPECT_GE(lo, c.base);
        // The lowest draw must be among the bottom five values and the highest among the top five,
        // 1495 to 1499 for the first case; with 4000 draws a correct range practically cannot miss
        // them.
        EXPECT_LT(lo, c.base + 5);
        EXPECT_LE(hi, c.base + c.span - 1);
        EXPECT_GT(hi, c.base + c.span - 6);
    }
}

TEST_F(TrialFrame, AHeldSeedIsNotReseededFromTheClock)
{
    HoldRandomSeedForTest(11u);
    const double first = Rnd();
    // Holding the seed again restarts the sequence, so the next number equals first unless
    // Randomize disturbs it.
    HoldRandomSeedForTest(11u);
    Randomize();
    EXPECT_EQ(Rnd(), first);
}
