// Honest timings of the vision tests and kanji trainings, each beside a plain
// Qt baseline measured the same way in the same run.
//
// Start mark: how far the start mark of a reaction trial lies from the paint
// of its stimulus (mark - paint, in microseconds; negative would mean the
// mark came first and the paint's delay is charged to the user). The window
// (the reaction test's square turning blue) against a plain QLabel painted
// and marked the same way, and against the plain QLabel changed with
// update() and marked at once (the paint then waits for the event loop: its
// delay is what a user's time would be overstated by). Arg 1: a loaded event
// loop (posted work of 2 ms ahead of the paint, 8 times).
//
// The moving-ball test's start mark against the paint of the first frame of
// its ball, the first trial of a run apart (it once was marked a frame early).
//
// Step drift: 20 steps at 300 ms; how far the 20th step lies behind 6000 ms,
// in per cent. The speed-reading and easy trainings against a plain periodic
// QTimer and a plain single-shot timer restarted after each step. Arg 1: a
// loaded event loop (a spinner that holds the loop 3 ms at a time).
#include "BenchRun.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "render/ui/PictureBox.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionKanji.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>


using namespace kv;

namespace {

void Spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
    }
}

// Notes the counter at the first paint after Arm().
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* w) { w->installEventFilter(this); }
    void Arm() { at = 0; }
    qint64 at = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && at == 0)
            at = ReadPerfCounter();
        return false;
    }
};

// Work waiting in the event loop when the stimulus changes.
void PostLoad(QObject* receiver, bool loaded)
{
    if (!loaded)
        return;
    for (int i = 0; i < 8; ++i)
        QMetaObject::invokeMethod(receiver, [] { Spin(2); }, Qt::QueuedConnection);
}

double MicrosBetween(qint64 from, qint64 to) { return double(to - from) * 1e6 / double(gPerfFreq); }

void ReportMark(benchmark::State& state, double sumMarkMinusPaint, double worst, int n)
{
    state.counters["mark_minus_paint_us"] = sumMarkMinusPaint / n;
    state.counters["worst_abs_us"] = worst;
}

void BM_StartMark_ReactionWindow(benchmark::State& state)
{
    CalibratePerfCounter();
    auto* w = new frmReflexesTest1;
    w->show();
    QCoreApplication::processEvents();
    w->optTest[0]->click();
    PaintProbe probe(w->lblTest1[0]);
    double sum = 0, worst = 0;
    int n = 0;
    for (auto _ : state) {
        w->btnStart->click();
        QCoreApplication::processEvents();
        PostLoad(w, state.range(0) != 0);
        probe.Arm();
        w->Timer1_Timer();
        const qint64 mark = gPerfCountStart;
        while (probe.at == 0)
            QCoreApplication::processEvents();
        const double d = MicrosBetween(probe.at, mark);
        sum += d;
        worst = std::max(worst, std::abs(d));
        ++n;
        QCoreApplication::processEvents();
    }
    ReportMark(state, sum, worst, n);
    delete w;
}
BENCHMARK(BM_StartMark_ReactionWindow)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMicrosecond);

// The plain widget: background turned blue, repainted at once, then marked.
void PlainMark(benchmark::State& state, bool paintFirst)
{
    CalibratePerfCounter();
    QWidget top;
    top.resize(1016, 700);
    auto* square = new QLabel(&top);
    square->setGeometry(300, 200, 225, 105);
    square->setAutoFillBackground(true);
    top.show();
    QCoreApplication::processEvents();
    PaintProbe probe(square);
    double sum = 0, worst = 0;
    int n = 0;
    bool blue = false;
    for (auto _ : state) {
        PostLoad(&top, state.range(0) != 0);
        probe.Arm();
        blue = !blue;
        QPalette p = square->palette();
        p.setColor(QPalette::Window, blue ? Qt::blue : Qt::white);
        square->setPalette(p);
        if (paintFirst)
            square->repaint();
        const qint64 mark = ReadPerfCounter();
        while (probe.at == 0)
            QCoreApplication::processEvents();
        const double d = MicrosBetween(probe.at, mark);
        sum += d;
        worst = std::max(worst, std::abs(d));
        ++n;
        QCoreApplication::processEvents();
    }
    ReportMark(state, sum, worst, n);
}
void BM_StartMark_PlainWidgetPaintedThenMarked(benchmark::State& state) { PlainMark(state, true); }
void BM_StartMark_PlainWidgetMarkedBeforePaint(benchmark::State& state) { PlainMark(state, false); }
BENCHMARK(BM_StartMark_PlainWidgetPaintedThenMarked)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartMark_PlainWidgetMarkedBeforePaint)->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMicrosecond);

// The moving-ball test: the start mark of each trial against the paint of
// its ball's first frame in the strip (mark - paint, microseconds), the first
// trial of a run apart from the others. Arg 1: a loaded event loop.
void BM_StartMark_MovingBall(benchmark::State& state)
{
    CalibratePerfCounter();
    gExerciseType = 3;
    auto* w = new frmSportsVisionTest;
    w->show();
    QCoreApplication::processEvents();
    PaintProbe probe(w->picTest);
    double sumFirst = 0, worstFirst = 0, sumLater = 0, worstLater = 0;
    int nFirst = 0, nLater = 0;
    for (auto _ : state) {
        w->btnStart->click();
        QCoreApplication::processEvents();
        for (int trial = 0; trial < 10; ++trial) {
            PostLoad(w, state.range(0) != 0);
            w->Timer1_Timer();
            const qint64 early = gPerfCountStart;
            probe.Arm();
            QElapsedTimer limit;
            limit.start();
            // The frame clock paints the first frame; its mark follows.
            while ((probe.at == 0 || gPerfCountStart == early) && limit.elapsed() < 300)
                QCoreApplication::processEvents();
            const double d = MicrosBetween(probe.at ? probe.at : ReadPerfCounter(), gPerfCountStart);
            if (trial == 0) {
                sumFirst += d;
                worstFirst = std::max(worstFirst, std::abs(d));
                ++nFirst;
            } else {
                sumLater += d;
                worstLater = std::max(worstLater, std::abs(d));
                ++nLater;
            }
            w->TakeMouseAnswer(w->BallSide() + 1);
            QCoreApplication::processEvents();
        }
    }
    state.counters["first_mark_minus_paint_us"] = nFirst ? sumFirst / nFirst : 0;
    state.counters["first_worst_abs_us"] = worstFirst;
    state.counters["later_mark_minus_paint_us"] = nLater ? sumLater / nLater : 0;
    state.counters["later_worst_abs_us"] = worstLater;
    delete w;
}
BENCHMARK(BM_StartMark_MovingBall)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

constexpr int kSteps = 20;
constexpr int kStepMs = 300;

// A spinner that holds the event loop 3 ms at a time while it runs.
struct Load {
    QTimer timer;
    explicit Load(bool on)
    {
        if (!on)
            return;
        QObject::connect(&timer, &QTimer::timeout, [] { Spin(3); });
        timer.start(0);
    }
};

void ReportDrift(benchmark::State& state, qint64 elapsedMs)
{
    const double ideal = kSteps * kStepMs;
    state.counters["elapsed_ms"] = double(elapsedMs);
    state.counters["drift_pct"] = (double(elapsedMs) - ideal) / ideal * 100.0;
}

// Runs the event loop until done() or 20 s.
template <typename Done>
qint64 RunUntil(const QElapsedTimer& clock, Done done)
{
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return clock.elapsed();
}

void BM_StepDrift_SpeedReading(benchmark::State& state)
{
    for (auto _ : state) {
        gExerciseType = 0;
        auto* w = new frmSokudokuKanji;
        w->show();
        w->cmbInterval->setCurrentIndex(0);  // "0.1秒": 300 ms
        w->cmbInterval_Click();
        Load load(state.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        w->btnStart->click();
        const qint64 ms = RunUntil(clock, [] { return gMaterialPos >= kSteps; });
        ReportDrift(state, ms);
        delete w;
    }
}
BENCHMARK(BM_StepDrift_SpeedReading)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepDrift_EasyTraining(benchmark::State& state)
{
    for (auto _ : state) {
        gExerciseType = 3;
        auto* w = new frmVisionKanji;
        w->show();
        w->txtTm1Interval->setText(QString::number(kStepMs));
        Load load(state.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        w->btnStart[3]->click();
        const qint64 ms = RunUntil(clock, [] { return gMaterialPos >= kSteps; });
        ReportDrift(state, ms);
        delete w;
    }
}
BENCHMARK(BM_StepDrift_EasyTraining)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepDrift_PlainPeriodicTimer(benchmark::State& state)
{
    for (auto _ : state) {
        int steps = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] { ++steps; });
        Load load(state.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        timer.start(kStepMs);
        ReportDrift(state, RunUntil(clock, [&] { return steps >= kSteps; }));
    }
}
BENCHMARK(BM_StepDrift_PlainPeriodicTimer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepDrift_PlainTimerRestartedEachStep(benchmark::State& state)
{
    for (auto _ : state) {
        int steps = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(kStepMs);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            timer.stop();
            ++steps;
            timer.start();
        });
        Load load(state.range(0) != 0);
        QElapsedTimer clock;
        clock.start();
        timer.start();
        ReportDrift(state, RunUntil(clock, [&] { return steps >= kSteps; }));
    }
}
BENCHMARK(BM_StepDrift_PlainTimerRestartedEachStep)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The application lives in main and ends before the program's static objects
// do: ended among them, after Qt's own, it would crash on its way out (and
// the temporary folder of the roots would stay behind).
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool ok = bench::RunChosenBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
