// Benchmarks that fail, run by CTest through the benchmarks' shared main:
// each row chosen must end the program with a non-zero exit status.
#include "../BenchRun.h"

namespace {

// Fails in its second repetition only: the library shows no row of that
// error among the aggregates it reports.
void BM_FailsInOneRepetition(benchmark::State& state)
{
    static int repetition = 0;
    const bool fail = repetition++ == 1;
    for (auto _ : state)
        if (fail)
            kv::bench::Fail(state, "failed in one repetition");
}
BENCHMARK(BM_FailsInOneRepetition)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Fails through the library's own call, which reports its row's error.
void BM_SkipsWithError(benchmark::State& state)
{
    for (auto _ : state)
        state.SkipWithError("skipped with an error");
}
BENCHMARK(BM_SkipsWithError)->Iterations(1);

}  // namespace
