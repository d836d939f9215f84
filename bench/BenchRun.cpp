/*
 * Runs the chosen benchmarks behind a reporter that forwards to the one shown; direct failures and
 * error rows meet in one flag, which decides the result.
 */
#include "BenchRun.h"

#include <atomic>

namespace kv::bench {

namespace {

// Atomic because a multithreaded benchmark can call Fail from several threads at once.
std::atomic<bool> gFailed{false};

// Passes every report on to the reporter shown and notes the rows that
// report an error.
class ErrorWatch final : public benchmark::BenchmarkReporter {
public:
    explicit ErrorWatch(benchmark::BenchmarkReporter& shown) : m_shown(shown) {}
    bool ReportContext(const Context& context) override { return m_shown.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                gFailed = true;
        m_shown.ReportRuns(runs);
    }
    void Finalize() override { m_shown.Finalize(); }

private:
    // Not owned: the reporter must outlive this watch.
    benchmark::BenchmarkReporter& m_shown;
};

}  // namespace

void Fail(benchmark::State& state, const char* why)
{
    gFailed = true;
    state.SkipWithError(why);
}

bool RunChosenBenchmarks(benchmark::BenchmarkReporter* reporter)
{
    // Cleared so that an earlier call's failure does not fail this run.
    gFailed = false;
    ErrorWatch watch(reporter ? *reporter : *benchmark::CreateDefaultDisplayReporter());
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&watch);
    return ran > 0 && !gFailed;
}

}  // namespace kv::bench
