// The updater's run against a loopback download server: what it fetches, the
// boxes it shows and what becomes of the main program file.
#include "DownloadFiles.h"
#include "LoopbackServer.h"
#include "ScriptedUpdaterDialogs.h"
#include "frmDownLoad.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>

using updater::DownloadOutcome;
using namespace updater::test;

namespace {


const QString kSuccessBox = QStringLiteral(
    "コルヴァンタプログラムの\r\nダウンロードが終了しました。\r\n新しいコルヴァンタをご利用ください。");
const QString kFailureBox = QStringLiteral(
    "コルヴァンタプログラムの\r\nダウンロードが失敗しました。\r\nもう一度、ダウンロードしてください。。");

QByteArray hexDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray startCheck(qsizetype size) { return "PLENWOOD\r\n" + QByteArray::number(size) + "\r\n"; }
QByteArray endCheck(const QByteArray& program)
{
    return "PLENWOOD\r\n" + QByteArray::number(program.size()) + "\r\n" + hexDigest(program) + "\r\n";
}

class ProgramDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(LayOutProgramRoot(config, root.path(), server.root()));
        config.limits = {3000, 10000};
        config.mainExitTimeoutMs = 300;
        config.programRunning = [](const QString&) { return false; };
        writeFile(config.programFile(), kOldProgram);
        QFile::setPermissions(config.programFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void serve(const QByteArray& start, const QByteArray& program, const QByteArray& end)
    {
        server.answer(kStartPath, start);
        server.answer(kProgramPath, program);
        server.answer(kEndPath, end);
    }

    DownloadOutcome run()
    {
        updater::frmDownLoad window;
        const DownloadOutcome outcome = updater::RunUpdater(config, dialogs, window);
        labels = {window.lblKorvanta->text(), window.lblDownLoad->text(), window.lblWait->text()};
        return outcome;
    }

    // The old program is still in place, whole and runnable.
    void expectOldProgramRuns()
    {
        EXPECT_EQ(readFile(config.programFile()), kOldProgram);
        EXPECT_FALSE(QFileInfo::exists(config.installFile()));
        QProcess p;
        p.start(config.programFile(), {});
        ASSERT_TRUE(p.waitForFinished(60000));  // a guard against a hang
        EXPECT_EQ(p.readAllStandardOutput(), "old\n");
    }

    QTemporaryDir root;
    LoopbackServer server;
    updater::UpdaterConfig config;
    updater::test::ScriptedUpdaterDialogs dialogs;
    QStringList labels;
};

TEST_F(ProgramDownload, ReplacesTheProgramAndSaysSo)
{
    // Size lines that differ only by leading blanks match.
    serve(startCheck(kNewProgram.size()), kNewProgram, "PLENWOOD\r\n   " + endCheck(kNewProgram).mid(10));
    EXPECT_EQ(run(), DownloadOutcome::Installed);

    EXPECT_EQ(dialogs.messages, QStringList{kSuccessBox});
    EXPECT_EQ(labels, (QStringList{QStringLiteral("コルヴァンタプログラムの"), QStringLiteral("ダウンロードが終了しました。"),
                                   QStringLiteral("新しいコルヴァンタをご利用ください。")}));
    EXPECT_EQ(server.requested, (QStringList{kStartPath, kProgramPath, kEndPath}));
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
    EXPECT_EQ(readFile(config.backupFile()), kOldProgram);
    EXPECT_FALSE(QFileInfo::exists(config.installFile()));
    EXPECT_EQ(readFile(config.stagingFile()), kNewProgram);
    EXPECT_EQ(readFile(config.stagingFolder + QStringLiteral("/PgmDownLoadStartCheck.txt")),
              startCheck(kNewProgram.size()) + "\r\n");

    QProcess p;
    p.start(config.programFile(), {});
    ASSERT_TRUE(p.waitForFinished(60000));  // a guard against a hang
    EXPECT_EQ(p.readAllStandardOutput(), "new version\n");
}

TEST_F(ProgramDownload, StartCheckWithoutTheMarkerFetchesNothingElse)
{
    // A page of the server, the marker in another case, the server's error page.
    const LoopbackServer::Answer starts[] = {
        {"<html>Not here</html>\r\n"},
        {"plenwood\r\n" + QByteArray::number(kNewProgram.size()) + "\r\n"},
        {"Not Found\r\n", 404},
    };
    for (const LoopbackServer::Answer& start : starts) {
        SCOPED_TRACE(start.body.constData());
        serve({}, kNewProgram, endCheck(kNewProgram));
        server.answer(kStartPath, start);
        server.requested.clear();
        dialogs.messages.clear();
        EXPECT_EQ(run(), DownloadOutcome::Refused);
        EXPECT_EQ(dialogs.messages,
                  (QStringList{QStringLiteral("ダウンロードを正しく開始できませんでした。"), kFailureBox}));
        EXPECT_EQ(labels.value(2), QStringLiteral("もう一度、ダウンロードしてください。"));
        EXPECT_EQ(server.requested, QStringList{kStartPath});
        EXPECT_FALSE(QFileInfo::exists(config.stagingFile()));
        expectOldProgramRuns();
    }
}

TEST_F(ProgramDownload, FailedChecksLeaveTheProgramAsItWas)
{
    const QByteArray other = kNewProgram + "extra";
    const QByteArray n = QByteArray::number(kNewProgram.size());
    struct Case {
        const char* what;
        QByteArray start, program, end;
        QString message;
        bool staged = true;  // the received program stays staged until the next run
    } cases[] = {
        {"end marker", startCheck(kNewProgram.size()), kNewProgram, "PLENWOOX\r\n" + n + "\r\n" + hexDigest(kNewProgram),
         QStringLiteral("ダウンロードでデータエラーが発生しました。")},
        {"sizes differ", startCheck(kNewProgram.size()), kNewProgram, endCheck(other),
         QStringLiteral("ダウンロードで不一致問題が発生しました。")},
        // Longer than the start check says: refused while it arrives, not kept.
        {"program longer than announced", startCheck(kNewProgram.size()), other,
         "PLENWOOD\r\n" + n + "\r\n" + hexDigest(other), QStringLiteral("正しくダウンロードできませんでした。"), false},
        {"program shorter than announced", startCheck(other.size()), kNewProgram,
         "PLENWOOD\r\n" + QByteArray::number(other.size()) + "\r\n" + hexDigest(other),
         QStringLiteral("正しくダウンロードできませんでした。")},
        {"digest differs", startCheck(kNewProgram.size()), kNewProgram,
         "PLENWOOD\r\n" + n + "\r\n" + hexDigest("something else"), QStringLiteral("正しくダウンロードできませんでした。")},
        {"digest missing", startCheck(kNewProgram.size()), kNewProgram, "PLENWOOD\r\n" + n + "\r\n",
         QStringLiteral("正しくダウンロードできませんでした。")},
        {"digest not hex", startCheck(kNewProgram.size()), kNewProgram, "PLENWOOD\r\n" + n + "\r\nnone\r\n",
         QStringLiteral("正しくダウンロードできませんでした。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.start, c.program, c.end);
        dialogs.messages.clear();
        EXPECT_EQ(run(), DownloadOutcome::Refused);
        EXPECT_EQ(dialogs.messages, (QStringList{c.message, kFailureBox}));
        expectOldProgramRuns();
        EXPECT_FALSE(QFileInfo::exists(config.backupFile()));
        if (c.staged)
            EXPECT_EQ(readFile(config.stagingFile()), c.program);
        else
            EXPECT_FALSE(QFileInfo::exists(config.stagingFile()));
    }
}

TEST_F(ProgramDownload, ErrorsEndTheRunWithTheMessageOfTheirStep)
{
    const QString ending = QStringLiteral("\r\n終了します。");
    struct Case {
        const char* what;
        QByteArray start;
        LoopbackServer::Answer program;
        QByteArray end;
        QString message;
        QStringList requested;
    } cases[] = {
        // The marker alone without a line end: a one-line copy, line 2 cannot be read.
        {"start check of one line", "PLENWOOD", {kNewProgram}, endCheck(kNewProgram),
         QStringLiteral("一時ファイルの削除でエラーが発生しました。"), {kStartPath}},
        // The connection drops halfway through the program.
        {"interrupted program", startCheck(kNewProgram.size()), {kNewProgram, 200, 8}, endCheck(kNewProgram),
         QStringLiteral("プログラムの受信エラーが発生しました。"), {kStartPath, kProgramPath}},
        // An empty end-check document gives a copy of one empty line.
        {"end check of one line", startCheck(kNewProgram.size()), {kNewProgram}, "",
         QStringLiteral("受信データのサイズエラーが発生しました。"), {kStartPath, kProgramPath, kEndPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(kStartPath, c.start);
        server.answer(kProgramPath, c.program);
        server.answer(kEndPath, c.end);
        server.requested.clear();
        dialogs.messages.clear();
        EXPECT_EQ(run(), DownloadOutcome::Aborted);
        EXPECT_EQ(dialogs.messages, QStringList{c.message + ending});
        EXPECT_EQ(server.requested, c.requested);
        // No part of a program that did not arrive whole is left staged.
        if (QFileInfo::exists(config.stagingFile())) {
            EXPECT_TRUE(readFile(config.stagingFile()) == kNewProgram) << "a part of the program stays staged";
        }
        expectOldProgramRuns();
    }
}

TEST_F(ProgramDownload, LeftoversOfAnEarlierRunAreRemovedFirst)
{
    writeFile(config.stagingFile(), "old staging");
    writeFile(config.installFile(), "half an install");
    QFile::setPermissions(config.stagingFile(), QFile::ReadOwner);
    serve("NONE\r\n0\r\n", kNewProgram, endCheck(kNewProgram));
    EXPECT_EQ(run(), DownloadOutcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(config.stagingFile()));
    EXPECT_FALSE(QFileInfo::exists(config.installFile()));
    expectOldProgramRuns();

    // A later good run goes through.
    serve(startCheck(kNewProgram.size()), kNewProgram, endCheck(kNewProgram));
    EXPECT_EQ(run(), DownloadOutcome::Installed);
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
}

TEST_F(ProgramDownload, InstallWaitsForTheMainProgramToEnd)
{
    serve(startCheck(kNewProgram.size()), kNewProgram, endCheck(kNewProgram));
    QString asked;
    config.programRunning = [&](const QString& path) {
        asked = path;
        return true;
    };
    EXPECT_EQ(run(), DownloadOutcome::Aborted);
    EXPECT_EQ(asked, config.programFile());
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("受信データのサイズエラーが発生しました。\r\n終了します。")});
    expectOldProgramRuns();

    int polls = 0;
    config.mainExitTimeoutMs = 5000;
    config.programRunning = [&](const QString&) { return ++polls < 3; };
    dialogs.messages.clear();
    EXPECT_EQ(run(), DownloadOutcome::Installed);
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
}

TEST_F(ProgramDownload, TheLogGivesTheRealCauseOfEachFailure)
{
    const QByteArray n = QByteArray::number(kNewProgram.size());
    struct Case {
        const char* what;
        QByteArray end;
        bool mainRunning;
        QString cause;
    } cases[] = {
        {"digest line missing", "PLENWOOD\r\n" + n + "\r\n", false,
         QStringLiteral("the end-check file has no digest line")},
        {"digest line empty", "PLENWOOD\r\n" + n + "\r\n  \r\n", false,
         QStringLiteral("the end-check file has no digest line")},
        {"digest line not hex", "PLENWOOD\r\n" + n + "\r\nnone\r\n", false,
         QStringLiteral("the end-check file's digest line is no SHA-256 digest")},
        {"digest differs", "PLENWOOD\r\n" + n + "\r\n" + hexDigest("other") + "\r\n", false,
         QStringLiteral("the staged program's digest differs from the end-check file")},
        {"main program running", endCheck(kNewProgram), true,
         QStringLiteral("the main program %1 is still running after 300 ms")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(startCheck(kNewProgram.size()), kNewProgram, c.end);
        config.programRunning = [&](const QString&) { return c.mainRunning; };
        QFile::remove(config.logFile());
        run();
        const QString log = QString::fromUtf8(readFile(config.logFile()));
        const QString cause = c.cause.contains(u'%') ? c.cause.arg(config.programFile()) : c.cause;
        EXPECT_EQ(log.count(u'\n'), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("step 4: ") + cause)) << log.toStdString();
        expectOldProgramRuns();
    }
}

// Holds the size a file of this process may grow to (writes past it fail
// with "File too large") until the end of the scope.
class FileSizeLimit {
public:
    FileSizeLimit() { ::getrlimit(RLIMIT_FSIZE, &saved_); }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    void set(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &r), 0);
    }

private:
    rlimit saved_{};
};

TEST_F(ProgramDownload, TheLogNamesTheSystemsReasonOfAFailedFileStep)
{
    // A program larger than the file size allowed below; the check files
    // and the log stay under it.
    const QByteArray program = kNewProgram + '#' + QByteArray(64 * 1024, 'x') + '\n';
    const QString reasonTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString reasonFolder = QString::fromLocal8Bit(std::strerror(EISDIR));
    struct Case {
        const char* what;
        int step;
        // Done before the run, or right before the install starts.
        std::function<void(FileSizeLimit&)> before, beforeInstall;
        QString cause;
    } cases[] = {
        {"the staging file cannot grow", 2, [](FileSizeLimit& l) { l.set(8 * 1024); }, nullptr,
         QStringLiteral("received data could not be stored: %1: ").arg(server.root() + kProgramPath) + reasonTooLarge},
        {"the copy cannot grow", 4, nullptr, [](FileSizeLimit& l) { l.set(8 * 1024); },
         QStringLiteral("cannot copy %1 to %2: %3").arg(config.stagingFile(), config.installFile(), reasonTooLarge)},
        {"a folder where the copy goes", 4, nullptr,
         [&](FileSizeLimit&) { QDir().mkpath(config.installFile() + QStringLiteral("/x")); },
         QStringLiteral("cannot remove %1: %2").arg(config.installFile(), reasonFolder)},
        {"a folder where the backup goes", 4, nullptr,
         [&](FileSizeLimit&) { QDir().mkpath(config.backupFile() + QStringLiteral("/x")); },
         QStringLiteral("cannot keep %1 as %2: %3").arg(config.programFile(), config.backupFile(), reasonFolder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(startCheck(program.size()), program, endCheck(program));
        QFile::remove(config.logFile());
        {
            FileSizeLimit limit;
            if (c.before)
                c.before(limit);
            config.programRunning = [&](const QString&) {
                if (c.beforeInstall)
                    c.beforeInstall(limit);
                return false;
            };
            EXPECT_EQ(run(), DownloadOutcome::Aborted);
        }
        const QString log = QString::fromUtf8(readFile(config.logFile()));
        EXPECT_TRUE(log.contains(QStringLiteral("step %1: ").arg(c.step) + c.cause)) << log.toStdString();
        QDir(config.installFile()).removeRecursively();
        QDir(config.backupFile()).removeRecursively();
        expectOldProgramRuns();
    }
}

TEST_F(ProgramDownload, TheLogStaysUnderItsBoundWithLongLines)
{
    // A closed port under a root with a very long path: each failure's line
    // names that address.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    config.downloadRoot = QStringLiteral("http://127.0.0.1:%1/%2/").arg(port).arg(QString(100 * 1024, u'a'));
    // A log already near its bound.
    writeFile(config.logFile(), QByteArray(63 * 1024, 'x') + "\n");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run(), DownloadOutcome::Aborted);
        const QByteArray log = readFile(config.logFile());
        EXPECT_LE(log.size(), updater::kLogLimitBytes);
        EXPECT_TRUE(log.endsWith(" ...\n"));
        const QByteArray last = log.mid(log.lastIndexOf('\n', -2) + 1);
        EXPECT_LE(last.size(), updater::kLogLineLimitBytes);
        EXPECT_TRUE(last.contains("step 0: transfer failed")) << last.left(200).constData();
    }
    // Started again at the first line that would not fit, then appended to.
    EXPECT_EQ(readFile(config.logFile()).count('\n'), 3);
    EXPECT_FALSE(readFile(config.logFile()).contains("xxxx"));
}

TEST_F(ProgramDownload, WithoutTheStagingFolderNoServerIsAskedAndTheLogSaysWhy)
{
    serve(startCheck(kNewProgram.size()), kNewProgram, endCheck(kNewProgram));
    ASSERT_TRUE(QDir(config.stagingFolder).removeRecursively());
    EXPECT_EQ(run(), DownloadOutcome::Aborted);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("一時ファイルの削除でエラーが発生しました。\r\n終了します。")});
    EXPECT_TRUE(server.requested.isEmpty()) << server.requested.join(u' ').toStdString();
    // The updater makes no folder: the cause is written beside the missing one.
    EXPECT_FALSE(QFileInfo::exists(config.stagingFolder));
    EXPECT_EQ(config.rootLogFile(), root.path() + QStringLiteral("/DownLoadKorvanta.log"));
    const QString log = QString::fromUtf8(readFile(config.rootLogFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("step 0: the staging folder %1 is missing").arg(config.stagingFolder)))
        << log.toStdString();
    expectOldProgramRuns();
}

TEST_F(ProgramDownload, PlainHttpOnlyOnLoopback)
{
    EXPECT_TRUE(updater::AllowedAddress(QUrl(QStringLiteral("https://www.plenwood.example/download/x"))));
    EXPECT_TRUE(updater::AllowedAddress(QUrl(QStringLiteral("http://127.0.0.1:8080/x"))));
    EXPECT_TRUE(updater::AllowedAddress(QUrl(QStringLiteral("http://localhost/x"))));
    EXPECT_FALSE(updater::AllowedAddress(QUrl(QStringLiteral("http://www.plenwood.example/download/x"))));
    EXPECT_FALSE(updater::AllowedAddress(QUrl(QStringLiteral("http://10.0.0.1/x"))));
    EXPECT_FALSE(updater::AllowedAddress(QUrl(QStringLiteral("ftp://127.0.0.1/x"))));
    EXPECT_FALSE(updater::AllowedAddress(QUrl(QStringLiteral("file:///tmp/x"))));

    // A plain-HTTP download root elsewhere: nothing is fetched, the run ends.
    config.downloadRoot = QStringLiteral("http://www.plenwood.example/download/");
    EXPECT_EQ(run(), DownloadOutcome::Aborted);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("一時ファイルの削除でエラーが発生しました。\r\n終了します。")});
    expectOldProgramRuns();
}

TEST_F(ProgramDownload, TheWindowWhileItRuns)
{
    updater::frmDownLoad window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("コルヴァンタの更新プログラム　ダウンロード"));
    EXPECT_EQ(window.size(), QSize(445, 133));
    QStringList seen;
    config.programRunning = [&](const QString&) {
        seen = {window.lblKorvanta->text(), window.lblDownLoad->text(), window.lblWait->text()};
        return false;
    };
    serve(startCheck(kNewProgram.size()), kNewProgram, endCheck(kNewProgram));
    EXPECT_EQ(updater::RunUpdater(config, dialogs, window), DownloadOutcome::Installed);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("コルヴァンタのプログラムを"), QStringLiteral("ダウンロード中です。"),
                                 QStringLiteral("しばらく お待ちください。")}));
}

}  // namespace
