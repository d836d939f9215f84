// CPU used while a lesson plays in the tactics viewer, beside a plain Qt
// animation of the same picture size and frame rate in the same run: a
// widget of the viewer's play-picture size whose picture changes and is
// repainted every 30 ms. Each iteration plays the built-in lesson
// "System35201" on the horizontal pitch at pitch-size step 2 for three
// seconds of wall time (the section again and again, with the real clock),
// then runs the plain animation for three seconds. The rows report the share
// of one core each used and their ratio: first for the viewer's first play,
// then for later plays.
#include "BenchRun.h"
#include "ViewerSetup.h"
#include "platform/Heap.h"
#include "platform/Settings.h"
#include "render/IconStore.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneSchema.h"
#include "app/NavState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

using namespace kv;

namespace {

constexpr int kRunMs = 3000;
constexpr int kFrameMs = 30;

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The plain animation: a picture with a disc that moves each frame,
// repainted whole as the play picture is.
class Animation : public QWidget {
public:
    explicit Animation(QSize size) : m_image(size, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
        m_timer.setInterval(kFrameMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_frame;
            m_image.fill(QColor(0, 176, 0));
            QPainter p(&m_image);
            p.setBrush(Qt::white);
            p.drawEllipse(QPoint(20 + (m_frame * 7) % (m_image.width() - 40), m_image.height() / 2), 12, 12);
            update();
        });
    }
    void Start() { m_timer.start(); }
    void Stop() { m_timer.stop(); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.drawImage(e->rect().topLeft(), m_image, e->rect());
    }

private:
    QImage m_image;
    QTimer m_timer;
    int m_frame = 0;
};

// The viewer with the lesson open, made at the first use and ended by main()
// while the application still runs.
struct Fixture {
    QTemporaryDir roots;
    std::unique_ptr<frmAnimationPitch> viewer;

    Fixture()
    {
        bench::PrepareViewerRun(roots.path(), QStringLiteral("PlayBench"));
        viewer = std::make_unique<frmAnimationPitch>();
        frmAnimationPitch& v = *viewer;
        bench::ShowLesson(v, u"System35201");
    }
    ~Fixture()
    {
        viewer.reset();
        CloseDatabases();
    }
};

std::unique_ptr<Fixture> gFixture;

Fixture& fixture()
{
    if (!gFixture)
        gFixture = std::make_unique<Fixture>();
    return *gFixture;
}

// CPU share of one core while body runs the event loop for kRunMs.
template <class Body>
double CpuShare(Body&& body)
{
    const double cpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    body(wall);
    return (CpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9) * 100.0;
}

// Plays for kRunMs, then runs the plain animation for as long, once per
// iteration, and reports both shares and their ratio.
void PlayThenAnimation(benchmark::State& state)
{
    Fixture& fx = fixture();
    frmAnimationPitch& v = *fx.viewer;
    Animation anim(v.Picture1->size());
    double play = 0, minimal = 0;
    for (auto _ : state) {
        play += CpuShare([&](QElapsedTimer& wall) {
            while (wall.elapsed() < kRunMs) {
                v.btnPlay[1]->click();
                while (v.IsPlaying() && wall.elapsed() < kRunMs)
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            v.StopPlay();
        });
        // The animation's window is shown and painted once before its
        // measure starts, as the viewer is before play: neither side pays
        // for setting up its window.
        anim.show();
        QApplication::processEvents();
        minimal += CpuShare([&](QElapsedTimer& wall) {
            anim.Start();
            while (wall.elapsed() < kRunMs)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            anim.Stop();
        });
        anim.hide();
        QApplication::processEvents();
    }
    const double n = double(state.iterations());
    state.counters["play_cpu_pct"] = play / n;
    state.counters["minimal_cpu_pct"] = minimal / n;
    state.counters["ratio"] = minimal > 0 ? play / minimal : 0.0;
    state.SetLabel(QStringLiteral("%1x%2").arg(v.Picture1->width()).arg(v.Picture1->height()).toStdString());
}

// The first three seconds of the viewer's first play: each new point and
// time shown is drawn for the first time.
void BM_FirstPlayCpuVsMinimalAnimation(benchmark::State& state) { PlayThenAnimation(state); }
BENCHMARK(BM_FirstPlayCpuVsMinimalAnimation)->Unit(benchmark::kSecond)->Iterations(1);

// Later plays, once the first ones have shown the section's points and
// times (the first two repetitions still meet new times of the real clock).
void BM_PlayCpuVsMinimalAnimation(benchmark::State& state) { PlayThenAnimation(state); }
BENCHMARK(BM_PlayCpuVsMinimalAnimation)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    // The heap laid out as the program lays out its own.
    kv::PrepareHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool ok = bench::RunChosenBenchmarks();
    benchmark::Shutdown();
    gFixture.reset();
    return ok ? 0 : 1;
}
