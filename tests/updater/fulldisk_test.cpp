// The updater on a disk that fills up: the staging folder or the program
// folder lies on a small file system of its own (a tmpfs mounted in this test
// program's own mount namespace, so nothing outside it sees the mounts).
// Where the namespace or the mount cannot be had, the tests are skipped.
#include "LoopbackServer.h"
#include "ScriptedUpdaterDialogs.h"
#include "frmDownLoad.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using updater::DownloadOutcome;
using updater::test::LoopbackServer;

namespace {

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool writeProc(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// A mount namespace of this program's own, entered before any thread starts
// (a process with threads cannot enter a user namespace). Without root, a
// user namespace in which this program is root comes with it. Empty when it
// worked, else why not.
QString enterOwnMountNamespace()
{
    if (::geteuid() != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no user and mount namespace: ") + systemText(errno);
        if (!writeProc("/proc/self/setgroups", "deny")
            || !writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("no identity in the user namespace: ") + systemText(errno);
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return QStringLiteral("no mount namespace: ") + systemText(errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mounts cannot be made private: ") + systemText(errno);
    return QString();
}

const QString kNoNamespace = enterOwnMountNamespace();

const QString kStartPath = QStringLiteral("Korvanta/PgmDownLoadStartCheck.txt");
const QString kProgramPath = QStringLiteral("Korvanta/KorvantaUpdated.dat");
const QString kEndPath = QStringLiteral("Korvanta/PgmDownLoadEndCheck.txt");
const QString kEnding = QStringLiteral("\r\n終了します。");

// A shell script that prints `word`, padded to `size` bytes by a comment.
QByteArray script(const QByteArray& word, qsizetype size)
{
    QByteArray text = "#!/bin/sh\necho " + word + "\n#";
    return text + QByteArray(size - text.size() - 1, 'x') + '\n';
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The world of one run: a program root whose staging folder and program
// folder may each be a small file system, the main program `old` in place
// and the server offering `fresh`.
class Root {
public:
    // Sizes in kB; 0 keeps the folder on the disk of the temporary folder.
    Root(int stagingKb, int programKb, const QByteArray& old, const QByteArray& fresh, LoopbackServer& server)
    {
        config.stagingFolder = dir.path() + QStringLiteral("/SysTmp");
        config.programFolder = dir.path() + QStringLiteral("/System/VB6");
        QDir().mkpath(config.stagingFolder);
        QDir().mkpath(config.programFolder);
        mountSmall(config.stagingFolder, stagingKb);
        mountSmall(config.programFolder, programKb);
        config.marker = QStringLiteral("PLENWOOD");
        config.limits = {3000, 10000};
        config.mainExitTimeoutMs = 300;
        config.programRunning = [](const QString&) { return false; };
        if (problem.isEmpty()) {
            install(old);
            serve(server, fresh);
        }
    }
    ~Root()
    {
        for (const QByteArray& folder : mounted_)
            ::umount2(folder.constData(), MNT_DETACH);
    }

    // Empty when every mount asked for is there.
    QString problem;
    QTemporaryDir dir;
    updater::UpdaterConfig config;

    // Fills the file system of `folder` to the last byte.
    void fill(const QString& folder)
    {
        QFile f(folder + QStringLiteral("/filler"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (f.write(block) > 0) {
        }
        while (f.write("f", 1) > 0) {
        }
    }

    DownloadOutcome run(updater::test::ScriptedUpdaterDialogs& dialogs)
    {
        updater::frmDownLoad window;
        return updater::RunUpdater(config, dialogs, window);
    }

private:
    void serve(LoopbackServer& server, const QByteArray& program)
    {
        const QByteArray size = QByteArray::number(program.size());
        const QByteArray digest = QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex();
        server.answer(kStartPath, "PLENWOOD\r\n" + size + "\r\n");
        server.answer(kProgramPath, program);
        server.answer(kEndPath, "PLENWOOD\r\n" + size + "\r\n" + digest + "\r\n");
        config.downloadRoot = server.root();
    }

    void install(const QByteArray& program)
    {
        QFile f(config.programFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(program) == program.size() && f.flush())
            << f.errorString().toStdString();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void mountSmall(const QString& folder, int kb)
    {
        if (kb == 0 || !problem.isEmpty())
            return;
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(kb) + "k,mode=0755";
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
            problem = QStringLiteral("no tmpfs at %1: %2").arg(folder, systemText(errno));
        else
            mounted_.push_back(path);
    }
    std::vector<QByteArray> mounted_;
};

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kNoNamespace.isEmpty())
            GTEST_SKIP() << kNoNamespace.toStdString();
    }

    // The old program is in place, whole and runnable; nothing else is left
    // in the program folder.
    static void expectOldProgramRuns(const updater::UpdaterConfig& config, const QByteArray& old)
    {
        EXPECT_EQ(readFile(config.programFile()), old);
        const QStringList left = QDir(config.programFolder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, QStringList{config.programName});
        QProcess p;
        p.start(config.programFile(), {});
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.readAllStandardOutput(), "old\n");
    }

    LoopbackServer server;
    updater::test::ScriptedUpdaterDialogs dialogs;
    const QByteArray old = script("old", 100);
};

TEST_F(FullDisk, AFailedStepLeavesNoPartOfItsFileAndTheLogNamesTheReason)
{
    const QString stepTwo = QStringLiteral("プログラムのファイル出力でエラーが発生しました。");
    const QString stepFour = QStringLiteral("受信データのサイズエラーが発生しました。");
    struct Case {
        const char* what;
        int stagingKb, programKb;
        qsizetype oldSize, newSize;
        int step;
        QString message;
        QString cause;  // the start of the logged cause, before the system's reason
    } cases[] = {
        {"staging folder full while the program arrives", 64, 0, 100, 256 * 1024, 2, stepTwo,
         QStringLiteral("received data could not be stored: ")},
        {"program folder full at the copy of the new program", 0, 128, 100, 256 * 1024, 4, stepFour,
         QStringLiteral("cannot copy ")},
        // The new program fits beside the old one, the backup of the old one does not.
        {"program folder full at the backup", 0, 256, 100 * 1024, 100 * 1024, 4, stepFour,
         QStringLiteral("cannot keep ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = script("old", c.oldSize);
        const QByteArray fresh = script("new", c.newSize);
        Root root(c.stagingKb, c.programKb, before, fresh, server);
        if (!root.problem.isEmpty())
            GTEST_SKIP() << root.problem.toStdString();
        dialogs.messages.clear();

        EXPECT_EQ(root.run(dialogs), DownloadOutcome::Aborted);
        EXPECT_EQ(dialogs.messages, QStringList{c.message + kEnding});
        const QString log = QString::fromUtf8(readFile(root.config.logFile()));
        const QString line = log.section(QStringLiteral("step %1: ").arg(c.step), 1, 1);
        EXPECT_TRUE(line.startsWith(c.cause) && line.contains(systemText(ENOSPC))) << log.toStdString();
        // The staging file is gone or whole.
        if (QFileInfo::exists(root.config.stagingFile())) {
            EXPECT_TRUE(readFile(root.config.stagingFile()) == fresh) << "a part of the program stays staged";
        }
        EXPECT_FALSE(QFileInfo::exists(root.config.stagingFile()) && c.stagingKb != 0);
        expectOldProgramRuns(root.config, before);
    }
}

TEST_F(FullDisk, TheLogTakesTheCauseWhenTheDiskFilledDuringTheRun)
{
    // Another program fills the staging folder's disk while the updater
    // waits for the main program to end, which it never does.
    Root root(64, 0, old, script("new", 1024), server);
    if (!root.problem.isEmpty())
        GTEST_SKIP() << root.problem.toStdString();
    root.config.programRunning = [&](const QString&) {
        if (!QFileInfo::exists(root.config.stagingFolder + QStringLiteral("/filler")))
            root.fill(root.config.stagingFolder);
        return true;
    };
    EXPECT_EQ(root.run(dialogs), DownloadOutcome::Aborted);
    const QString log = QString::fromUtf8(readFile(root.config.logFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("step 4: the main program %1 is still running after 300 ms")
                                 .arg(root.config.programFile())))
        << log.toStdString();
    expectOldProgramRuns(root.config, old);
}

TEST_F(FullDisk, ALogThatCannotBeWrittenSaysSoOnTheErrorOutput)
{
    // The staging folder's disk is full before the run starts: not even the
    // start-check copy can be written, nor the log.
    Root root(64, 0, old, script("new", 1024), server);
    if (!root.problem.isEmpty())
        GTEST_SKIP() << root.problem.toStdString();
    root.fill(root.config.stagingFolder);

    ::testing::internal::CaptureStderr();
    const DownloadOutcome outcome = root.run(dialogs);
    const QString errors = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(outcome, DownloadOutcome::Aborted);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("一時ファイルの削除でエラーが発生しました。") + kEnding});
    const QString startCopy = root.config.stagingFolder + QStringLiteral("/PgmDownLoadStartCheck.txt");
    EXPECT_TRUE(errors.contains(
        QStringLiteral("cannot write the log %1: %2").arg(root.config.logFile(), systemText(ENOSPC))))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("step 0: cannot write %1: %2").arg(startCopy, systemText(ENOSPC))))
        << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(startCopy));
    expectOldProgramRuns(root.config, old);
}

}  // namespace
