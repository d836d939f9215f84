// The updater against answers that would hold it: an answer far longer than
// announced, a check file without end, a server that trickles, a redirect to
// an address it may not fetch from, and no server at all. Every run ends
// soon, with its memory bounded and the old program in place.
#include "DownloadFiles.h"
#include "LoopbackServer.h"
#include "PeakMemory.h"
#include "ScriptedUpdaterDialogs.h"
#include "frmDownLoad.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

using updater::DownloadOutcome;
using namespace updater::test;

namespace {

// Follows the step's message in the box of an aborted run. A refused program ends with kFailureBox
// and a cancelled run with kLeftBox. The tests compare whole texts, so every character counts, the
// doubled full stop in kFailureBox included.
const QString kEnding = QStringLiteral("\r\n終了します。");
const QString kStep0 = QStringLiteral("一時ファイルの削除でエラーが発生しました。");
const QString kFailureBox = QStringLiteral(
    "コルヴァンタプログラムの\r\nダウンロードが失敗しました。\r\nもう一度、ダウンロードしてください。。");
const QString kLeftBox = QStringLiteral(
    "コルヴァンタプログラムの\r\nダウンロードを中止しました。\r\nプログラムは更新していません。");

constexpr qint64 kMiB = 1024 * 1024;

// Marker line, then the program's size in decimal: a size of 1000 gives "PLENWOOD\r\n1000\r\n". A
// test can announce a size the program does not have.
QByteArray startCheck(qsizetype size) { return "PLENWOOD\r\n" + QByteArray::number(size) + "\r\n"; }
// The same two lines and a third with the SHA-256 of the program as 64 hex digits, so this
// document always agrees with the bytes it is given.
QByteArray endCheck(const QByteArray& program)
{
    return "PLENWOOD\r\n" + QByteArray::number(program.size()) + "\r\n"
           + QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "\r\n";
}

using kvtest::PeakGrowth;

// Lays out a program root with an old program in it and a local server to update from. Tests
// script the answers with serve(), go through the updater with run() and then look at the boxes,
// the requests, the log and the files left behind.
class BoundedDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(LayOutProgramRoot(config, root.path(), server.root()));
        // Short enough for a test, yet far enough apart to tell the limits from each other: 3 s
        // without data, 20 s for the whole fetch.
        config.limits.idleMs = 3000;
        config.limits.totalMs = 20000;
        config.mainExitTimeoutMs = 300;
        config.programRunning = [](const QString&) { return false; };
        QFile f(config.programFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed as SetUp returns, so the old bytes are on disk before a test starts a
        // run.
        f.write(kOldProgram);
    }

    // Also clears what the last run recorded, so that a test with several cases judges each by its
    // own requests, bytes and boxes. The log is not cleared here; a case that needs a fresh one
    // removes it.
    void serve(const LoopbackServer::Answer& start, const LoopbackServer::Answer& program,
               const LoopbackServer::Answer& end)
    {
        server.answer(kStartPath, start);
        server.answer(kProgramPath, program);
        server.answer(kEndPath, end);
        server.requested.clear();
        server.generatedSent = 0;
        dialogs.messages.clear();
    }

    // Gives every run a window of its own and reads its labels before the window goes out of
    // scope.
    DownloadOutcome run()
    {
        updater::frmDownLoad window;
        const DownloadOutcome outcome = updater::RunUpdater(config, dialogs, window);
        labels = {window.lblKorvanta->text(), window.lblDownLoad->text(), window.lblWait->text()};
        return outcome;
    }

    void expectOldProgramAndNothingStaged()
    {
        EXPECT_EQ(readFile(config.programFile()), kOldProgram);
        EXPECT_FALSE(QFileInfo::exists(config.stagingFile()));
        EXPECT_FALSE(QFileInfo::exists(config.installFile()));
        EXPECT_FALSE(QFileInfo::exists(config.backupFile()));
    }

    QString log() const { return QString::fromUtf8(readFile(config.logFile())); }

    QTemporaryDir root;
    LoopbackServer server;
    updater::UpdaterConfig config;
    updater::test::ScriptedUpdaterDialogs dialogs;
    QStringList labels;
};

// Describes the answer by its size alone, so that a test can ask for 300 MiB without building a
// body of that length.
LoopbackServer::Answer generated(qint64 size, bool announce = false)
{
    LoopbackServer::Answer a;
    a.generated = size;
    a.announce = announce;
    return a;
}

TEST_F(BoundedDownload, ProgramLongerThanAnnouncedIsRefusedWhileItArrives)
{
    const struct {
        const char* what;
        bool announce;
    } cases[] = {{"length not announced", false}, {"length announced", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start check promises 1000 bytes and 300 MiB follow. With no length announced, the
        // excess can only show as the bytes are counted; with one, the header already gives it
        // away.
        serve({startCheck(1000)}, generated(300 * kMiB, c.announce), {endCheck(kNewProgram)});
        const PeakGrowth peak;
        EXPECT_EQ(run(), DownloadOutcome::Refused);
        EXPECT_LT(peak.Bytes(), 64 * kMiB);
        // Far less than 300 MiB may leave the server, which shows that the transfer was cut off
        // and not read to its end and then rejected. The end check is not asked for either, as the
        // requests below show.
        EXPECT_LT(server.generatedSent, 64 * kMiB);
        EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("正しくダウンロードできませんでした。"), kFailureBox}));
        EXPECT_EQ(server.requested, (QStringList{kStartPath, kProgramPath}));
        EXPECT_TRUE(log().contains(QStringLiteral("longer than 1000 bytes"))
                    || log().contains(QStringLiteral("more than 1000"))) << log().toStdString();
        expectOldProgramAndNothingStaged();
    }
}

TEST_F(BoundedDownload, CheckFileWithoutEndIsRefusedWhileItArrives)
{
    const struct {
        const char* what;
        bool endless_start;
        QString message;
        QStringList requested;
    } cases[] = {
        {"start check", true, kStep0, {kStartPath}},
        {"end check", false, QStringLiteral("プログラムのコピーでエラーが発生しました。"),
         {kStartPath, kProgramPath, kEndPath}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases look for the same words in the log, so the first case's entry must not be
        // there to satisfy the second.
        QFile::remove(config.logFile());
        // The other documents are correct in both cases. For the end check this matters: the run
        // has to get through the start check and the program before it meets the endless answer.
        if (c.endless_start)
            serve(generated(300 * kMiB), {kNewProgram}, {endCheck(kNewProgram)});
        else
            serve({startCheck(kNewProgram.size())}, {kNewProgram}, generated(300 * kMiB));
        const PeakGrowth peak;
        EXPECT_EQ(run(), DownloadOutcome::Aborted);
        EXPECT_LT(peak.Bytes(), 64 * kMiB);
        EXPECT_LT(server.generatedSent, 64 * kMiB);
        EXPECT_EQ(dialogs.messages, QStringList{c.message + kEnding});
        EXPECT_EQ(server.requested, c.requested);
        EXPECT_TRUE(log().contains(QStringLiteral("longer than 4096 bytes"))) << log().toStdString();
        EXPECT_EQ(readFile(config.programFile()), kOldProgram);
    }
}

TEST_F(BoundedDownload, ClosingTheWindowLeavesATrickle)
{
    // One byte every 1.5 s: the idle limit (3 s) never ends it, and either
    // answer, left to run, would outlast the whole fetch's limit (20 s), so
    // only the close ends the run as cancelled.
    LoopbackServer::Answer slow{kNewProgram};
    slow.trickleMs = 1500;
    LoopbackServer::Answer slowStart{startCheck(kNewProgram.size())};
    slowStart.trickleMs = 1500;
    // Keeps the premise true if kNewProgram changes. The marker line has 10 bytes and the last
    // line break 2, so a one-digit size makes 13 bytes and 19500 ms, under the limit; two digits
    // make 14 bytes and 21000 ms, over it.
    ASSERT_GT(slowStart.body.size() * slowStart.trickleMs, config.limits.totalMs);
    const struct {
        const char* what;
        LoopbackServer::Answer start, program;
    } cases[] = {
        {"while the program arrives", {startCheck(kNewProgram.size())}, slow},
        {"while the start check arrives", slowStart, {kNewProgram}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.start, c.program, {endCheck(kNewProgram)});
        updater::frmDownLoad window;
        // Set before RunUpdater, which returns only when the run is over; the timer fires from the
        // events handled during the run. The test makes its own window, as run() would give it
        // nothing to close.
        QTimer::singleShot(400, &window, [&window] { window.close(); });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(updater::RunUpdater(config, dialogs, window), DownloadOutcome::Cancelled);
        EXPECT_LT(clock.elapsed(), config.limits.totalMs / 2);  // a guard: the close ends it, not a limit
        EXPECT_EQ(dialogs.messages, QStringList{kLeftBox});
        EXPECT_EQ(window.lblDownLoad->text(), QStringLiteral("ダウンロードを中止しました。"));
        EXPECT_FALSE(server.requested.contains(kEndPath));
        expectOldProgramAndNothingStaged();
    }
    // Once the run is over the window closes as any window does.
    updater::frmDownLoad window;
    window.show();
    EXPECT_TRUE(window.close());
}

TEST_F(BoundedDownload, RefusedRedirectIsNeverRequested)
{
    LoopbackServer elsewhere;
    // A valid start check waits here, so a redirect wrongly followed would be recorded in
    // elsewhere.requested and not hidden by a failed answer.
    elsewhere.answer(kStartPath, startCheck(kNewProgram.size()));
    // The second server stands for an address the updater may not fetch from.
    const quint16 refusedPort = quint16(QUrl(elsewhere.root()).port());
    // Both servers are on the loopback address, so the port tells them apart. The updater's own
    // rule still applies; this adds one refusal to it.
    config.allowedAddress = [refusedPort](const QUrl& url) {
        return updater::AllowedAddress(url) && url.port() != refusedPort;
    };
    LoopbackServer::Answer away{"moved\r\n", 302};
    away.location = (elsewhere.root() + kStartPath).toUtf8();
    serve(away, {kNewProgram}, {endCheck(kNewProgram)});
    EXPECT_EQ(run(), DownloadOutcome::Aborted);
    EXPECT_EQ(dialogs.messages, QStringList{kStep0 + kEnding});
    EXPECT_TRUE(elsewhere.requested.isEmpty()) << elsewhere.requested.join(u' ').toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("refused redirect"))) << log().toStdString();
    expectOldProgramAndNothingStaged();

    // A redirect to an allowed address is followed.
    LoopbackServer::Answer moved{"moved\r\n", 302};
    moved.location = (server.root() + QStringLiteral("Korvanta/Moved.txt")).toUtf8();
    serve(moved, {kNewProgram}, {endCheck(kNewProgram)});
    // Comes after serve(), which sets the three usual documents only. The run that installs shows
    // that the refusal above was due to the address and not to the redirect as such.
    server.answer(QStringLiteral("Korvanta/Moved.txt"), startCheck(kNewProgram.size()));
    EXPECT_EQ(run(), DownloadOutcome::Installed);
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
}

TEST_F(BoundedDownload, HttpsRootIsNeverRedirectedToPlainHttp)
{
    // The test certificate is trusted by this test only.
    struct TrustScope {
        // The default TLS configuration belongs to the whole process, so it is put back when the
        // test ends, also when an ASSERT leaves early. Declared first, it is destroyed after both
        // servers.
        QSslConfiguration before = updater::test::TrustTestCertificate();
        ~TrustScope() { QSslConfiguration::setDefaultConfiguration(before); }
    } trust;
    LoopbackServer secure(50, 60000, LoopbackServer::Scheme::Https);
    LoopbackServer plain;
    ASSERT_TRUE(secure.root().startsWith(QStringLiteral("https://127.0.0.1:")));
    config.downloadRoot = secure.root();
    const QByteArray start = startCheck(kNewProgram.size());
    const QByteArray end = endCheck(kNewProgram);
    // The plain server offers a complete, valid update. A downgrade that was followed would
    // therefore reach it and show in plain.requested.
    plain.answer(kStartPath, start);
    plain.answer(kProgramPath, kNewProgram);
    plain.answer(kEndPath, end);

    const struct {
        const char* what;
        QString document;
        QString message;
    } cases[] = {
        {"start check", kStartPath, kStep0},
        {"program", kProgramPath, QStringLiteral("プログラムの受信エラーが発生しました。")},
        {"end check", kEndPath, QStringLiteral("プログラムのコピーでエラーが発生しました。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        secure.answer(kStartPath, start);
        secure.answer(kProgramPath, kNewProgram);
        secure.answer(kEndPath, end);
        LoopbackServer::Answer down{"moved\r\n", 302};
        down.location = (plain.root() + c.document).toUtf8();
        // Replaces one of the three good answers just set, so it must come after them. The steps
        // before the redirected document succeed, and the box shown is that of the step that met
        // the redirect.
        secure.answer(c.document, down);
        secure.requested.clear();
        dialogs.messages.clear();
        QFile::remove(config.logFile());

        EXPECT_EQ(run(), DownloadOutcome::Aborted);
        EXPECT_EQ(dialogs.messages, QStringList{c.message + kEnding});
        EXPECT_TRUE(secure.requested.contains(c.document));
        EXPECT_TRUE(plain.requested.isEmpty()) << plain.requested.join(u' ').toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("refused redirect from https://127.0.0.1"))) << log().toStdString();
        EXPECT_EQ(readFile(config.programFile()), kOldProgram);
        EXPECT_FALSE(QFileInfo::exists(config.installFile()));
        EXPECT_FALSE(QFileInfo::exists(config.backupFile()));
    }

    // The same server without the redirect: the certificate is taken and the
    // program installed.
    secure.answer(kStartPath, start);
    // The last case left the end check redirecting, so the good answers are set again.
    secure.answer(kProgramPath, kNewProgram);
    secure.answer(kEndPath, end);
    dialogs.messages.clear();
    EXPECT_EQ(run(), DownloadOutcome::Installed) << log().toStdString();
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
    // This list was not cleared between the cases, so it speaks for the whole test.
    EXPECT_TRUE(plain.requested.isEmpty());
}

TEST_F(BoundedDownload, NoServerKeepsTheStepMessageAndLogsTheCause)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    // The system picked a free port and the listener is gone again, so a connection to it is
    // refused at once and no time limit has to run out.
    closed.close();
    config.downloadRoot = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    dialogs.messages.clear();
    EXPECT_EQ(run(), DownloadOutcome::Aborted);
    // The box is the same as for an endless start check or a refused redirect; what went wrong can
    // be told from the log alone.
    EXPECT_EQ(dialogs.messages, QStringList{kStep0 + kEnding});
    const QString written = log();
    EXPECT_TRUE(written.contains(QStringLiteral("step 0"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("PgmDownLoadStartCheck.txt"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("transfer failed"))) << written.toStdString();
    expectOldProgramAndNothingStaged();
}

}  // namespace
