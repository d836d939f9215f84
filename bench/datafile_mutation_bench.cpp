// The play frames of the data-file mutation test, timed: the same 100,000
// mutated scene data files, the same accepted files opened as the viewer
// opens a scene and drawn on the board's picture at the largest pitch-size
// step (every overlay on), half horizontal and half vertical. No frame may
// take more than 50 ms (a frame slow only because the machine was busy is
// drawn again a few times; one slow for its data stays slow). One run of the
// whole set; the rows report the frames drawn ("frames"), the frames above
// the limit ("slow", to be 0), the slowest ("slowest_ms"), the 99th
// percentile ("p99_ms") and the median ("median_ms"), and the frames that
// failed to draw ("failed", to be 0).
#include "datafile_mutation.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kv;
using namespace kv::mutation;

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char arg0[] = "datafile_mutation_bench";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_MutatedFileFrames(benchmark::State& state)
{
    App();
    constexpr int kInputs = 100000;
    for (auto _ : state) {
        const QList<QByteArray> seed = SeedLines();
        Mutator mutator(seed);
        FrameProbe probe;
        std::vector<double> times;
        int accepted = 0;
        int failed = 0;
        for (int i = 0; i < kInputs; ++i) {
            if (i == kInputs / 2)
                probe.Size(true);
            const QByteArray input = mutator.Next();
            DataFileImage image;
            DataFileFault fault;
            if (!ReadDataFileBytes(input, &image, &fault))
                continue;
            ++accepted;
            try {
                ImportDataFile(image);
            } catch (const std::exception&) {
                continue;  // the test's to report
            }
            if (accepted % kDrawEvery != 0 && !HoldsLargeNumber(image))
                continue;
            NewSceneHeader();
            ResetAllSceneTables();
            ImportDataFile(image);
            const double ms = probe.OpenAndDraw(static_cast<short>(i % 101), (i % 7) / 7.0);
            if (ms < 0) {
                ++failed;
                continue;
            }
            if (ms > FrameProbe::kFrameLimitMs)
                std::fprintf(stderr, "input %d: %.1f ms\n", i, ms);
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        const auto at = [&times](double q) {
            return times.empty() ? 0.0 : times[std::min(times.size() - 1, size_t(q * double(times.size())))];
        };
        state.counters["frames"] = double(times.size());
        state.counters["slow"] = double(std::count_if(times.begin(), times.end(),
                                                      [](double t) { return t > FrameProbe::kFrameLimitMs; }));
        state.counters["slowest_ms"] = times.empty() ? 0.0 : times.back();
        state.counters["p99_ms"] = at(0.99);
        state.counters["median_ms"] = at(0.5);
        state.counters["failed"] = double(failed);
    }
}
BENCHMARK(BM_MutatedFileFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
