// The updater's whole run on a 100 MB program served by a loopback server:
// start check, program, end check with its digest, install. Reports the
// highest rise of the process's resident memory during the run
// (peak_growth_MiB) beside the time: the program goes to its staging file
// as it arrives and is copied in pieces, so the rise stays far below the
// program's size.
#include "BenchRun.h"
#include "LoopbackServer.h"
#include "PeakMemory.h"
#include "ProgramDownload.h"
#include "UpdaterDialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kProgramBytes = 100 * 1024 * 1024;

class SilentDialogs : public updater::UpdaterDialogs {
public:
    void Message(const QString& text) override { messages << text; }
    QStringList messages;
};

// The digest of the generated body: the server's fixed pattern, repeated.
QByteArray generatedDigest(qint64 size)
{
    const QByteArray piece(64 * 1024, 'k');
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 left = size; left > 0; left -= piece.size())
        hash.addData(QByteArrayView(piece.constData(), std::min<qint64>(left, piece.size())));
    return hash.result().toHex();
}

void BM_UpdaterDownload100MB(benchmark::State& state)
{
    const QByteArray digest = generatedDigest(kProgramBytes);
    const QByteArray check = "PLENWOOD\r\n" + QByteArray::number(kProgramBytes) + "\r\n";
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        QDir().mkpath(root.path() + QStringLiteral("/SysTmp"));
        QDir().mkpath(root.path() + QStringLiteral("/System/VB6"));
        updater::test::LoopbackServer server(10, 120000);
        updater::test::LoopbackServer::Answer program;
        program.generated = kProgramBytes;
        program.announce = true;
        server.answer(QStringLiteral("Korvanta/PgmDownLoadStartCheck.txt"), check);
        server.answer(QStringLiteral("Korvanta/KorvantaUpdated.dat"), program);
        server.answer(QStringLiteral("Korvanta/PgmDownLoadEndCheck.txt"), check + digest + "\r\n");
        updater::UpdaterConfig config;
        config.stagingFolder = root.path() + QStringLiteral("/SysTmp");
        config.programFolder = root.path() + QStringLiteral("/System/VB6");
        config.downloadRoot = server.root();
        config.marker = QStringLiteral("PLENWOOD");
        config.limits.idleMs = 10000;
        config.limits.totalMs = 120000;
        config.programRunning = [](const QString&) { return false; };
        SilentDialogs dialogs;
        const kvtest::PeakGrowth peak;
        state.ResumeTiming();

        const updater::DownloadOutcome outcome = updater::PgmDownLoad(config, dialogs);

        state.PauseTiming();
        worst = std::max(worst, peak.Bytes() / 1024.0 / 1024.0);
        if (outcome != updater::DownloadOutcome::Installed
            || QFile(config.programFile()).size() != kProgramBytes) {
            kv::bench::Fail(state, "the download did not install the program");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["peak_growth_MiB"] = worst;
    state.SetBytesProcessed(state.iterations() * kProgramBytes);
}
BENCHMARK(BM_UpdaterDownload100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool ok = kv::bench::RunChosenBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
