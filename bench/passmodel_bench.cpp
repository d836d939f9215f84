// One full recompute of the pass-danger model after a piece was dragged:
// the five cases, the four target scans and both interception scans, with
// the default inputs on the window's half pitch. Target: under 2 ms.
// Also one frame of the automatic animation, which must fit well inside its
// 10 ms tick.
#include "analysis/PassModel.h"

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

void BM_PassRecomputeAfterDrag(benchmark::State& state)
{
    PassModel m;
    m.Scale = 505.0f / 72.0f;
    m.PiecePos[kPassBall] = {250.0f, 420.0f};
    m.PiecePos[kPassPasser] = {240.0f, 430.0f};
    m.PiecePos[kPassReceiver] = {300.0f, 120.0f};
    m.PiecePos[3] = {200.0f, 250.0f};
    m.PiecePos[4] = {330.0f, 300.0f};
    m.PiecePos[5] = {150.0f, 150.0f};
    m.PiecePos[6] = {380.0f, 180.0f};
    m.Opp[2].Active = -1;
    m.Opp[4].Active = -1;
    const PassInputTexts in;
    m.RecomputePassAnalysis(0, in);
    float x = 250.0f;
    for (auto _ : state) {
        // A drag step moves the ball, then computes the cases, the targets
        // and the interception circles.
        x = x > 300.0f ? 200.0f : x + 1.0f;
        m.PiecePos[kPassBall].x = x;
        m.ComputeCasesAndTargets();
        m.RunReachScans();
        benchmark::DoNotOptimize(m.OppTargetX[1]);
    }
}
BENCHMARK(BM_PassRecomputeAfterDrag)->Unit(benchmark::kMicrosecond);

// The slowest pass the inputs allow: the capped case time in 0.01 s steps.
void BM_PassRecomputeLongestPass(benchmark::State& state)
{
    PassModel m;
    m.Scale = 505.0f / 72.0f;
    m.PiecePos[kPassBall] = {250.0f, 420.0f};
    m.PiecePos[kPassReceiver] = {300.0f, 120.0f};
    PassInputTexts in;
    in.data[0] = "20";
    in.ballSpeed = "-19.999";
    m.CaseNo = 1;
    for (auto _ : state) {
        m.RecomputePassAnalysis(0, in);
        benchmark::DoNotOptimize(m.OppTargetX[1]);
    }
}
BENCHMARK(BM_PassRecomputeLongestPass)->Unit(benchmark::kMicrosecond);

// One frame of the automatic animation in the middle of a pass.
void BM_PassAutoFrame(benchmark::State& state)
{
    PassModel m;
    m.Scale = 505.0f / 72.0f;
    m.PiecePos[kPassBall] = {250.0f, 420.0f};
    m.PiecePos[kPassReceiver] = {300.0f, 120.0f};
    for (int code = 3; code <= 6; ++code)
        m.PiecePos[code] = {float(60 * code), 250.0f};
    m.RecomputePassAnalysis(0, PassInputTexts{});
    int tick = 40;
    for (auto _ : state) {
        m.StartAutoFrames();
        benchmark::DoNotOptimize(m.AutoAnimationFrame(tick, 0.01));
        tick = tick > 100 ? 40 : tick + 1;
    }
}
BENCHMARK(BM_PassAutoFrame)->Unit(benchmark::kNanosecond);

}  // namespace
