// The main() of the benchmark programs that need no set-up of their own:
// exit status 1 when an argument is not understood or a benchmark failed.
#include "BenchRun.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool ok = kv::bench::RunChosenBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
