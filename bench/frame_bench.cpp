// One play frame of the reference scene (22 players, ball, every overlay on)
// on the board's pitch picture at every pitch-size step 1 to 6, horizontal
// and vertical (step 2 horizontal is the default 1010 x 560; step 6 is
// 3030 x 1680 horizontal, 2176 x 3360 vertical). Each iteration draws the
// next frame of the play: the point advances every iteration with a fraction
// between points. Besides the time, each row reports the picture's pixels in
// millions ("Mpx") and the time per million pixels ("per_Mpx"), so that
// the steps can be compared with the picture size. The first frames of a
// play (pitch conversion, frame images allocated) are drawn before the
// timing starts, so the rows time the frames of a running play.
#include "frame_scene.h"

#include "board/SceneFrame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <limits>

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

// The timed loop: one frame a run, walking points 0..99 with the board
// overlays of the point and a step fraction in sevenths. Returns the frames
// that failed to draw.
int DrawFrames(benchmark::State& state, PictureCanvas& pitch, QImage& target)
{
    int point = 0;
    int failed = 0;
    // Set-up of a play, not timed: the first frames of a play convert the
    // pitch picture and allocate and fill the two frame images, which later
    // frames reuse.
    for (int i = 0; i < 3; ++i) {
        gCurrentPoint = 0;
        frameref::BoardOverlays();
        double f = 0.0;
        DrawSceneFrame(target, pitch.Image(), f);
    }
    for (auto _ : state) {
        gCurrentPoint = short(point);
        frameref::BoardOverlays();
        double f = (point % 7) / 7.0;
        if (!DrawSceneFrame(target, pitch.Image(), f))
            ++failed;
        benchmark::DoNotOptimize(target.constBits());
        point = (point + 1) % 100;
    }
    return failed;
}

void BM_DrawSceneFrame(benchmark::State& state)
{
    App();
    frameref::BuildScene();
    PictureCanvas pitch;
    frameref::SizeBoard(pitch, short(state.range(0)), state.range(1) != 0);
    QImage target;
    state.counters["failed"] = DrawFrames(state, pitch, target);
    const double mpx = double(target.width()) * double(target.height()) / 1e6;
    state.counters["Mpx"] = mpx;
    // Time per frame and million pixels (shown in seconds with a unit
    // prefix): the counter's value is multiplied by the iterations and
    // divided by the time, then inverted.
    state.counters["per_Mpx"] =
        benchmark::Counter(mpx, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(QStringLiteral("%1x%2").arg(target.width()).arg(target.height()).toStdString());
}
BENCHMARK(BM_DrawSceneFrame)
    ->ArgNames({"step", "vertical"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame at the largest step with one piece somewhere absurd at
// every point: the ball 1e8 m and 2.4e10 m away along the pitch, a team-1
// player at 1e38 m and at -1e38 m across it, a team-2 player at infinity and
// at a position that is not a number, a free space of 1e8 m. Each must draw
// far within one 30 ms frame interval.
struct AbsurdCase {
    const char* name;
    void (*put)(int point);
};
const AbsurdCase kAbsurd[] = {
    {"ball 1e8 m", [](int p) { gBallFrames[p].dt003 = 1e8f; }},
    {"ball 2.4e10 m", [](int p) { gBallFrames[p].dt003 = 2.4e10f; }},
    {"player at 1e38 m", [](int p) { gTeam1Motion(10, p).dt008 = 1e38f; }},
    {"player at -1e38 m", [](int p) { gTeam1Motion(10, p).dt008 = -1e38f; }},
    {"player at infinity", [](int p) { gTeam2Motion(4, p).dt007 = std::numeric_limits<float>::infinity(); }},
    {"player not a number", [](int p) { gTeam2Motion(4, p).dt007 = std::numeric_limits<float>::quiet_NaN(); }},
    {"free space 1e8 m", [](int p) { gSpaces(2, p).Space_X2 = gSpaces(2, p).Space_Y2 = 1e8f; }},
};

void BM_DrawAbsurdFrame(benchmark::State& state)
{
    App();
    frameref::BuildScene();
    const AbsurdCase& c = kAbsurd[state.range(0)];
    for (int p = 0; p <= 100; ++p)
        c.put(p);
    PictureCanvas pitch;
    frameref::SizeBoard(pitch, 6, state.range(1) != 0);
    QImage target;
    state.counters["failed"] = DrawFrames(state, pitch, target);
    state.SetLabel(c.name);
}
BENCHMARK(BM_DrawAbsurdFrame)
    ->ArgNames({"case", "vertical"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
