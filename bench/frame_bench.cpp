// One play frame of the reference scene (22 players, ball, every overlay on)
// on the board's pitch picture: at the default pitch-size step 2 (1010 x 560)
// and at the largest step 6 (3030 x 1680 horizontal, 2176 x 3360 vertical).
// Each iteration draws the next frame of the play: the point advances every
// iteration with a fraction between points.
#include "frame_scene.h"

#include "render/SceneFrame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char arg0[] = "frame_bench";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_DrawSceneFrame(benchmark::State& state)
{
    App();
    frameref::BuildScene();
    PictureCanvas pitch;
    frameref::SizeBoard(pitch, short(state.range(0)), state.range(1) != 0);
    QImage target;
    int point = 0;
    int failed = 0;
    for (auto _ : state) {
        gCurrentPoint = short(point);
        frameref::BoardOverlays();
        double f = (point % 7) / 7.0;
        if (!DrawSceneFrame(target, pitch.Image(), f))
            ++failed;
        benchmark::DoNotOptimize(target.constBits());
        point = (point + 1) % 100;
    }
    state.counters["failed"] = failed;
    state.SetLabel(QStringLiteral("%1x%2").arg(target.width()).arg(target.height()).toStdString());
}
BENCHMARK(BM_DrawSceneFrame)
    ->ArgNames({"step", "vertical"})
    ->Args({2, 0})
    ->Args({6, 0})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
