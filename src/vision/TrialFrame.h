#pragma once
// The timed trial frame that every timed vision test follows: a run of ten
// trials, each a random foreperiod, a stimulus with its start mark and an
// answer with its end mark; right, wrong and early answers; the running
// total and the average. The result row (eleven time cells and eleven mark
// cells) is the only store of a run. The counter values are the shared
// gPerf* globals; a window keeps one TrialRun and shows its cells.
#include <QString>

#include <array>

namespace kv::vision {

inline constexpr short kTrialsPerRun = 10;
// Cells 0..9 are the trials, cell 10 the average (times) or the right count (marks).
inline constexpr int kResultCells = 11;
inline constexpr int kSummaryCell = 10;

// A trial time as it is shown: "##0.00" (0.352 -> "0.35", 12 -> "12.00").
QString FormatTrialTime(double seconds);
// A foreperiod of floor(R * spanMs) + baseMs milliseconds.
int DrawForeperiod(int baseMs, int spanMs);

// The text of an early answer's time cell.
QString EarlyAnswerText();

class TrialRun {
public:
    // Start of a run: every cell empty, trial index and right count 0,
    // gPerfTotal 0, stimulus flag 0.
    void Start();

    // Stimulus on screen: reads the counter into gPerfCountStart and sets the
    // stimulus flag.
    void TakeStartMark();
    // The same with the counter value of the moment the stimulus was shown.
    void TakeStartMarkAt(qint64 counter);
    // Answer: reads the counter into gPerfCountEnd; returns the trial time in
    // seconds (the one-read cost taken off).
    double TakeEndMark();
    // The same with the counter value of the answer given (the moment the
    // window system took the press in).
    double TakeEndMarkAt(qint64 counter);

    // A right answer of the current trial taking t seconds: its time cell,
    // the total (the raw mark difference), the average, the right count and
    // the mark.
    void JudgeRight(double t, const QString& mark);
    // A wrong answer: only its mark cell.
    void JudgeWrong(const QString& mark);
    // An early answer: its time cell shows "フライング"; nothing is totalled.
    void CountEarly();
    // The trial is done: the index grows; true while trials remain. After the
    // tenth trial the stimulus flag is cleared and false comes back.
    bool Next();

    // Clears the time column only (cells 0..10).
    void ClearTimes();

    const std::array<QString, kResultCells>& Times() const { return m_time; }
    const std::array<QString, kResultCells>& Marks() const { return m_ans; }
    void SetTime(int cell, const QString& text) { m_time[cell] = text; }

    short trialIndex = 0;
    short rightCount = 0;
    short stimulusFlag = 0;
    short foreperiod = 0;

private:
    std::array<QString, kResultCells> m_time;
    std::array<QString, kResultCells> m_ans;
};

}  // namespace kv::vision
