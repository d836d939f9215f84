// RecalcMotion of a full scene: 34 players and the ball over 101 points with
// 10 key points, every piece leaving each key point on a curve, free spaces
// shown and photos at the key points.
#include "scene/DigitizeTable.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// Resets the shared scene globals first, so nothing left from earlier use mixes in, then writes
// records at the ten key points only; the points between them get no values here.
void BuildScene()
{
    ResetSceneState();
    ResetMotionState();
    ResetDigitizeState();
    ResetNavState();
    DigitizeTableClear();
    const int keys[] = {0, 11, 22, 33, 44, 55, 66, 77, 88, 99};
    for (int i = 0; i < 10; ++i) {
        const int p = keys[i];
        auto& tp = gTimePoints[p];
        tp.dt002 = 1;
        // Set at the first and sixth key points, that is points 0 and 55.
        tp.dt006 = (i == 0 || i == 5) ? 1 : 0;
        tp.dt017 = 1;
        gFrameNotes[p].Line(1) = QStringLiteral("キー%1").arg(i);
        gDigitizePicPath[p] = QStringLiteral("photo%1.jpg").arg(p);
        auto& ball = gBallFrames[p];
        // For i = 3 (point 33) the ball gets -6 and -5, and the second pair, offset from the
        // first, becomes -2 and 1.
        ball.dt003 = float(i * 3 - 15);
        ball.dt004 = float((i % 3) * 5 - 5);
        ball.dt006 = 1;
        ball.dt007 = ball.dt003 + 4;
        ball.dt008 = ball.dt004 + 6;
        ball.dt018 = QStringLiteral("パス");
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                auto& m = (*team)(n, p);
                m.dt007 = float(n * 3 - 27 + i);
                // The remainder is taken first: n = 7, i = 2 gives 2 * 6 - 12 - 2 = -2.
                m.dt008 = float(n % 5 * 6 - 12 - i);
                m.dt010 = 1;
                m.dt016 = m.dt007 + 2;
                m.dt017 = m.dt008 - 2;
                m.dt011 = short(i * 15);
                m.dt022 = QStringLiteral("Team1");
                m.dt023 = 1;
            }
        }
        for (int s = 0; s <= 4; ++s) {
            auto& sp = gSpaces(s, p);
            sp.Space_Disp = 1;
            sp.Space_X1 = float(s * 5 + i);
            sp.Space_X2 = 6;
            sp.Space_Y2 = 4;
        }
    }
}

void BM_RecalcMotionFullScene(benchmark::State& state)
{
    // Built once outside the loop, so its cost is not timed; later iterations recalculate over the
    // previous one's results.
    BuildScene();
    for (auto _ : state) {
        RecalcMotion();
        // Point 50 lies between key points 44 and 55.
        benchmark::DoNotOptimize(gBallFrames[50].dt003);
    }
}
BENCHMARK(BM_RecalcMotionFullScene)->Unit(benchmark::kMicrosecond);

}  // namespace
