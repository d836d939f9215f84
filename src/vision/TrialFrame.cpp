/*
 * Records a run of timed trials as text cells and a running total. For a right answer both marks
 * come first, then JudgeRight, then Next, since JudgeRight reads the marks left in the gPerf
 * globals. Those globals are shared, so two runs timed at once would overwrite each other's marks.
 */
#include "vision/TrialFrame.h"

#include "app/AppState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace kv::vision {

QString FormatTrialTime(double seconds) { return FormatFixed(seconds, QStringLiteral("##0.00")); }

int DrawForeperiod(int baseMs, int spanMs) { return RandomBelow(spanMs) + baseMs; }

QString EarlyAnswerText() { return QStringLiteral("フライング"); }

void TrialRun::Start()
{
    for (int i = 0; i < kResultCells; ++i) {
        m_time[i].clear();
        m_ans[i].clear();
    }
    trialIndex = 0;
    rightCount = 0;
    stimulusFlag = 0;
    gPerfTotal = 0;
}

void TrialRun::TakeStartMark() { TakeStartMarkAt(ReadPerfCounter()); }

void TrialRun::TakeStartMarkAt(qint64 counter)
{
    gPerfCountStart = counter;
    stimulusFlag = 1;
}

double TrialRun::TakeEndMark() { return TakeEndMarkAt(ReadPerfCounter()); }

double TrialRun::TakeEndMarkAt(qint64 counter)
{
    gPerfCountEnd = counter;
    return MarkedSeconds();
}

void TrialRun::JudgeRight(double t, const QString& mark)
{
    if (trialIndex < 0 || trialIndex >= kTrialsPerRun)
        return;
    // Counted before the average is taken, so the first right answer divides by 1, not 0.
    ++rightCount;
    m_time[trialIndex] = FormatTrialTime(t);
    gPerfTotal += gPerfCountEnd - gPerfCountStart;
    // Averages raw counts, not the rounded cells: 3000000 and 5000000 counts at a frequency of
    // 10000000 give 0.40. With no frequency the average cell stays as it was.
    if (gPerfFreq > 0)
        m_time[kSummaryCell] = FormatTrialTime(double(gPerfTotal) / rightCount / double(gPerfFreq));
    m_ans[kSummaryCell] = QString::number(rightCount);
    m_ans[trialIndex] = mark;
}

void TrialRun::JudgeWrong(const QString& mark)
{
    if (trialIndex < 0 || trialIndex >= kTrialsPerRun)
        return;
    m_ans[trialIndex] = mark;
}

void TrialRun::CountEarly()
{
    if (trialIndex < 0 || trialIndex >= kTrialsPerRun)
        return;
    m_time[trialIndex] = EarlyAnswerText();
}

bool TrialRun::Next()
{
    ++trialIndex;
    if (trialIndex < kTrialsPerRun)
        return true;
    // The index now stands at 10, so the judging calls ignore further answers until Start sets it
    // back.
    stimulusFlag = 0;
    return false;
}

void TrialRun::ClearTimes()
{
    for (QString& t : m_time)
        t.clear();
}

}  // namespace kv::vision
