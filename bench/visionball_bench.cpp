// One frame of the moving-ball vision test: the frame clock's step and the
// ball picture zoomed into the strip off-screen and copied in one step. The
// fastest speed draws a frame every 12 ms; target: well under 1 ms a frame.
#include "render/FramePositions.h"
#include "render/PictureCanvas.h"
#include "vision/VisionStimuli.h"

#include <QPainter>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

void BM_MovingBallFrame(benchmark::State& state)
{
    PictureCanvas strip(169, 553);
    strip.SetBackColor(QColor(0, 128, 0));
    PictureCanvas ballPicture(61, 61);
    {
        QPainter p(&ballPicture.Image());
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.drawEllipse(1, 1, 59, 59);
    }
    vision::MovingBall ball;
    ball.Start(5, strip.ScaleWidth(), strip.ScaleHeight(), ballPicture.ScaleWidth());
    for (auto _ : state) {
        if (ball.Tick())
            ball.Start(5, strip.ScaleWidth(), strip.ScaleHeight(), ballPicture.ScaleWidth());
        PictureZoomCopy(strip, ballPicture, ball.X(), ball.Y(), ball.Scale(), QColor(0, 128, 0));
        benchmark::DoNotOptimize(strip.Image().constBits());
    }
}
BENCHMARK(BM_MovingBallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
