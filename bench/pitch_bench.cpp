// Pitch redraw timings: a full redraw of the board picture at the largest
// size step (and at the usual one), and the per-frame copy of the cached
// pitch that the play loop uses instead of redrawing.
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "app/NavState.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

void EnsureApp()
{
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "pitch_bench";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// The board picture at a size step, as the board sizes it.
void SizeBoard(PictureCanvas& picture, short step, bool vertical)
{
    const float w = 1010.0f, h = 560.0f;
    PitchView& v = gPitchView;
    v.gPitchSizeStep = step;
    v.gPitchOrientation = vertical ? 1 : 0;
    if (!vertical) {
        v.gBoxScaleWidth = step == 1 ? 0.5f * w : float(step) / 2.0f * w;
        v.gBoxScaleHeight = step == 1 ? 0.9f * h : float(step) / 2.0f * h;
    } else {
        v.gBoxScaleHeight = float(step) * h;
        v.gBoxScaleWidth = v.gBoxScaleHeight / gPitchRatio;
    }
    v.gBoxWidth = qMax(v.gBoxScaleWidth, w);
    v.gBoxHeight = qMax(v.gBoxScaleHeight, h);
    picture.Resize(int(v.gBoxWidth), int(v.gBoxHeight));
}

void Redraw(benchmark::State& state, short step, bool vertical, const char* pitchName, short scheme)
{
    EnsureApp();
    ResetPitchView();
    ResetNavState();
    ResetRenderState();
    gPitchName = QString::fromUtf8(pitchName);
    gPitchColorScheme = scheme;
    PictureCanvas picture;
    SizeBoard(picture, step, vertical);
    for (auto _ : state) {
        RedrawPitch(picture);
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
    state.counters["pixels"] = double(picture.ScaleWidth()) * picture.ScaleHeight();
}

void BM_RedrawStep6Horizontal(benchmark::State& s) { Redraw(s, 6, false, "標準ピッチ", 3); }
void BM_RedrawStep6Vertical(benchmark::State& s) { Redraw(s, 6, true, "標準ピッチ", 3); }
void BM_RedrawStep6VerticalZones(benchmark::State& s) { Redraw(s, 6, true, "色分", 2); }
void BM_RedrawStep2Horizontal(benchmark::State& s) { Redraw(s, 2, false, "標準ピッチ", 3); }

// A play frame starts from the cached pitch: one block copy per frame.
void BM_CopyCachedPitchStep6Vertical(benchmark::State& state)
{
    EnsureApp();
    ResetPitchView();
    ResetNavState();
    ResetRenderState();
    gPitchColorScheme = 3;
    PictureCanvas picture;
    SizeBoard(picture, 6, true);
    RedrawPitch(picture);
    QImage frame(picture.Image().size(), picture.Image().format());
    for (auto _ : state) {
        QPainter p(&frame);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, picture.Image());
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

}  // namespace

BENCHMARK(BM_RedrawStep6Horizontal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStep6Vertical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStep6VerticalZones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawStep2Horizontal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCachedPitchStep6Vertical)->Unit(benchmark::kMillisecond);
