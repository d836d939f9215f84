// Linked into every benchmark program: both roots point into a temporary
// folder of the run before any benchmark starts, so whatever a benchmark
// touches through the roots (settings, identifiers, the error log) stays in
// that folder and never reaches the user's real folders.
#include <QTemporaryDir>

namespace {

struct BenchRoots {
    QTemporaryDir dir;
    BenchRoots()
    {
        qputenv("KORVANTA_ROOT", (dir.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
        qputenv("PLENWOOD_ROOT", (dir.path() + QStringLiteral("/Plenwood")).toLocal8Bit());
    }
};

const BenchRoots roots;

}  // namespace
