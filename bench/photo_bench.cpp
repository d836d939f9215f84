// A camera photo of 6000 x 4000 pixels (JPEG) opened into a board's photo
// holder, as the editor, the strategy board and the digitiser open it, beside
// a whole decode of the same file in the same run. Each row reports the
// megabytes the opened picture holds.
//
// Repaints of the opened photo on the pitch: shown larger than it is held
// (3000 x 2000 pixels, as a large placement, a high zoom preview or the
// digitiser's check view show it), beside the same repaint at the fitted
// size; each row reports the photo decodes a repaint cost.
#include "board/Photo.h"
#include "render/PhotoFile.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace kv;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture()
    {
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter p(&image);
        // A photo-like picture: gradients and shapes, so that the JPEG is of
        // a camera photo's size rather than a flat colour's.
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor(20, 120, 30));
        g.setColorAt(1, QColor(200, 220, 90));
        p.fillRect(image.rect(), g);
        for (int i = 0; i < 400; ++i) {
            p.setBrush(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
            p.drawEllipse((i * 613) % 6000, (i * 317) % 4000, 40 + i % 200, 30 + i % 150);
        }
        p.end();
        path = dir.filePath(QStringLiteral("camera.jpg"));
        image.save(path, "JPG", 90);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenPhotoIntoHolder(benchmark::State& state)
{
    Fixture& fx = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        PictureCanvas holder(1, 1);
        if (!LoadPhotoIntoHolder(holder, fx.path))
            state.SkipWithError("photo not opened");
        bytes = holder.Image().sizeInBytes();
        benchmark::DoNotOptimize(holder.Image().constBits());
    }
    state.counters["held_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenPhotoIntoHolder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: the whole photo decoded and held at its own size.
void BM_WholeDecode(benchmark::State& state)
{
    Fixture& fx = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage whole = LoadPhotoImage(fx.path).convertToFormat(QImage::Format_RGB32);
        bytes = whole.sizeInBytes();
        benchmark::DoNotOptimize(whole.constBits());
    }
    state.counters["held_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WholeDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Repaints of the photo at w x h pixels on a pitch picture of that size.
void RepaintPhoto(benchmark::State& state, int w, int h)
{
    Fixture& fx = fixture();
    PictureCanvas holder(1, 1);
    if (!LoadPhotoIntoHolder(holder, fx.path)) {
        state.SkipWithError("photo not opened");
        return;
    }
    PictureCanvas pitch(w, h);
    gPicPlacement.destX = 0;
    gPicPlacement.destY = 0;
    gPicPlacement.destWidth = short(w);
    gPicPlacement.destHeight = short(h);
    PaintPhotoAtPlacement(pitch, holder);  // the first paint, as the board shows it
    const quint64 before = PhotoDecodeCount();
    for (auto _ : state) {
        PaintPhotoAtPlacement(pitch, holder);
        benchmark::DoNotOptimize(pitch.Image().constBits());
    }
    state.counters["decodes_per_repaint"] =
        double(PhotoDecodeCount() - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_RepaintLargePhoto(benchmark::State& state) { RepaintPhoto(state, 3000, 2000); }
BENCHMARK(BM_RepaintLargePhoto)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

// Baseline: the held photo repainted at the fitted size.
void BM_RepaintFittedPhoto(benchmark::State& state) { RepaintPhoto(state, 1010, 673); }
BENCHMARK(BM_RepaintFittedPhoto)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
