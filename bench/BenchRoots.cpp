// Linked into every benchmark program: both roots point into a temporary
// folder of the run before any benchmark starts, so whatever a benchmark
// touches through the roots (settings, identifiers, the error log, the
// databases) stays in that folder and never reaches the user's real folders.
// In the programs of Korvanta's own benchmarks the folder paths are then
// made from these roots and the folders created, as the program does at its
// start (and the tests' temporary roots do): the store opens its databases
// only below a data root.
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#ifdef KV_BENCH_PROGRAM_FOLDERS
#include "app/AppState.h"
#include "shell/Startup.h"
#endif

namespace {

struct BenchRoots {
    QTemporaryDir dir;
    BenchRoots()
    {
        // Without it the roots would be folders at the filesystem's root.
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder for the roots: %s\n", qPrintable(dir.errorString()));
            std::exit(1);
        }
        qputenv("KORVANTA_ROOT", (dir.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
        qputenv("PLENWOOD_ROOT", (dir.path() + QStringLiteral("/Plenwood")).toLocal8Bit());
#ifdef KV_BENCH_PROGRAM_FOLDERS
        kv::MakeFolderPaths();
        kv::CreateFolders();
#endif
    }
};

const BenchRoots roots;

}  // namespace
