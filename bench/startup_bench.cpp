// Start-up to a usable main menu, measured from outside: each iteration
// launches the program's start-up probe (the program's own main() that ends
// once the menu has painted) and, right beside it, a plain Qt window of 20
// buttons started the same way. Both run with the same platform plugin and
// environment; the service server is dead (a closed local port), as on a
// machine without a network. The rows report both wall times and their
// ratio. The program's roots are a temporary folder of the run: "again" is
// the usual start over existing folders and databases, "first" a start on
// empty roots (folders and the user database created).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

extern char** environ;

namespace {

// Wall time in milliseconds from the launch of the program to its end; -1
// when it failed.
double LaunchMs(const char* path)
{
    char* argv[] = {const_cast<char*>(path), nullptr};
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return double(t.nsecsElapsed()) / 1e6;
}

// Roots of a launch, with a settings file naming a dead service server.
void UseRoots(const QString& dir)
{
    const QString program = dir + QStringLiteral("/Korvanta");
    QDir().mkpath(program);
    QFile ini(program + QStringLiteral("/Korvanta.ini"));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Service]\nBaseUrl=http://127.0.0.1:9/\nDownloadRoot=http://127.0.0.1:9/\n");
    ini.close();
    qputenv("KORVANTA_ROOT", program.toLocal8Bit());
    qputenv("PLENWOOD_ROOT", (dir + QStringLiteral("/Plenwood")).toLocal8Bit());
}

void Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void Report(benchmark::State& state, double program, double minimal, int failed)
{
    const double n = double(state.iterations());
    state.counters["program_ms"] = program / n;
    state.counters["minimal_ms"] = minimal / n;
    state.counters["ratio"] = minimal > 0 ? program / minimal : 0.0;
    state.counters["failed"] = failed;
}

// Each iteration launches the minimal window, then the program, right after
// each other; prepare runs untimed before each pair. The program's time is
// the iteration's time.
template <typename Prepare>
void LaunchPairs(benchmark::State& state, Prepare prepare)
{
    double program = 0, minimal = 0;
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const double m = LaunchMs(KV_MINIMAL_PROBE);
        const double p = LaunchMs(KV_STARTUP_PROBE);
        if (m < 0 || p < 0)
            ++failed;
        minimal += m;
        program += p;
        state.SetIterationTime(p / 1000.0);
    }
    Report(state, program, minimal, failed);
}

// Start over existing roots: one launch before the timing creates them.
void BM_StartupAgain(benchmark::State& state)
{
    Platform();
    QTemporaryDir dir;
    UseRoots(dir.path());
    LaunchMs(KV_STARTUP_PROBE);
    LaunchPairs(state, [] {});
}
BENCHMARK(BM_StartupAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

// Start on empty roots each time.
void BM_StartupFirst(benchmark::State& state)
{
    Platform();
    std::unique_ptr<QTemporaryDir> dir;
    LaunchPairs(state, [&] {
        dir = std::make_unique<QTemporaryDir>();
        UseRoots(dir->path());
    });
}
BENCHMARK(BM_StartupFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
