#pragma once
// How every benchmark program runs its benchmarks and ends: a benchmark that
// cannot run (its set-up failed, or what it measures did not happen) makes
// the program end with exit status 1, so that a run that measured nothing
// never passes for one that did.
#include <benchmark/benchmark.h>

namespace kv::bench {

// Ends the benchmark as failed: its row reports `why` as its error and the
// program's exit status is 1. The library's SkipWithError alone leaves the
// exit status at 0, and shows the error of one repetition of a benchmark
// that reports only its aggregates nowhere.
void Fail(benchmark::State& state, const char* why);

// Runs the benchmarks the command line chose, with the given reporter (else
// the one --benchmark_format names). False when none was chosen or one
// failed (through Fail, or an error its row reports).
bool RunChosenBenchmarks(benchmark::BenchmarkReporter* reporter = nullptr);

}  // namespace kv::bench
