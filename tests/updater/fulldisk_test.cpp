// The updater on a disk that fills up: the staging folder or the program
// folder lies on a small file system of its own (a tmpfs mounted in this test
// program's own mount namespace, so nothing outside it sees the mounts).
// Where the namespace or the mount cannot be had, those tests are skipped;
// the same runs are also made with the file layer's write call replaced by
// one that fails as a full disk does, which needs no mount.
#include "DownloadFiles.h"
#include "FileSteps.h"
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

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using updater::DownloadOutcome;
using namespace updater::test;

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
// (a process with threads cannot enter a user namespace). Empty when it
// worked, else why not.
QString enterOwnMountNamespace()
{
    // Root with the right to mount needs a mount namespace only; anyone
    // else, a user namespace in which this program is root.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no user and mount namespace: ") + systemText(errno);
        if (!writeProc("/proc/self/setgroups", "deny")
            || !writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("no identity in the user namespace: ") + systemText(errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mounts cannot be made private: ") + systemText(errno);
    return QString();
}

const QString kNoNamespace = enterOwnMountNamespace();

const QString kEnding = QStringLiteral("\r\n終了します。");

// A shell script that prints `word`, padded to `size` bytes by a comment.
QByteArray script(const QByteArray& word, qsizetype size)
{
    QByteArray text = "#!/bin/sh\necho " + word + "\n#";
    return text + QByteArray(size - text.size() - 1, 'x') + '\n';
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

// A disk with `room` bytes left for the files below `folder`, put in the
// place of the file layer's write call: writes to those files take from the
// room and fail with ENOSPC once it is used up. The log may be spared, as on
// a real disk the room it took when the run started spares it.
struct FilledFolder {
    QByteArray folder;
    qint64 room = 0;
    bool spareTheLog = true;
};
FilledFolder filled;

ssize_t writeToFilledFolder(int fd, const void* data, size_t size)
{
    char path[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), path, sizeof path - 1);
    const QByteArray file(path, length > 0 ? length : 0);
    const bool log = file.endsWith("/DownLoadKorvanta.log");
    if (!file.startsWith(filled.folder + '/') || (log && filled.spareTheLog))
        return ::write(fd, data, size);
    if (filled.room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = ::write(fd, data, std::min(size, size_t(filled.room)));
    if (n > 0)
        filled.room -= n;
    return n;
}

class UpdaterRun : public ::testing::Test {
protected:
    // The run ended at `step` with that step's message; the log names the
    // cause and the system's reason; no part of the new program is left
    // (the staging file is gone or whole); the old program is in place.
    void expectFailedStep(Root& root, const QByteArray& before, const QByteArray& fresh, int step,
                          const QString& cause)
    {
        EXPECT_EQ(root.run(dialogs), DownloadOutcome::Aborted);
        const QString message = step == 2 ? QStringLiteral("プログラムのファイル出力でエラーが発生しました。")
                                          : QStringLiteral("受信データのサイズエラーが発生しました。");
        EXPECT_EQ(dialogs.messages, QStringList{message + kEnding});
        const QString log = QString::fromUtf8(readFile(root.config.logFile()));
        const QString line = log.section(QStringLiteral("step %1: ").arg(step), 1, 1);
        EXPECT_TRUE(line.startsWith(cause) && line.contains(systemText(ENOSPC))) << log.toStdString();
        if (step == 2) {
            EXPECT_FALSE(QFileInfo::exists(root.config.stagingFile()));
        } else {
            EXPECT_TRUE(readFile(root.config.stagingFile()) == fresh) << "the staged program is not whole";
        }
        expectOldProgramRuns(root.config, before);
    }

    // Neither the start-check copy nor the log could be written: the error
    // output says so, and no part of the copy is left.
    void expectLogFailureOnTheErrorOutput(Root& root)
    {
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

    // The old program is in place, whole and runnable; nothing else is left
    // in the program folder.
    static void expectOldProgramRuns(const updater::UpdaterConfig& config, const QByteArray& before)
    {
        EXPECT_EQ(readFile(config.programFile()), before);
        const QStringList left = QDir(config.programFolder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, QStringList{config.programName});
        QProcess p;
        p.start(config.programFile(), {});
        ASSERT_TRUE(p.waitForFinished(60000));  // a guard against a hang
        EXPECT_EQ(p.readAllStandardOutput(), "old\n");
    }

    LoopbackServer server;
    updater::test::ScriptedUpdaterDialogs dialogs;
    const QByteArray old = script("old", 100);
};

// On small file systems of their own.
class FullDisk : public UpdaterRun {
protected:
    void SetUp() override
    {
        if (!kNoNamespace.isEmpty())
            GTEST_SKIP() << kNoNamespace.toStdString();
    }
};

// Through the write call of a filled folder.
class FilledFolderRun : public UpdaterRun {
protected:
    void SetUp() override { updater::SetWriteCall(writeToFilledFolder); }
    void TearDown() override { updater::SetWriteCall(nullptr); }
};

TEST_F(FullDisk, AFailedStepLeavesNoPartOfItsFileAndTheLogNamesTheReason)
{
    struct Case {
        const char* what;
        int stagingKb, programKb;
        qsizetype oldSize, newSize;
        int step;
        QString cause;  // the start of the logged cause, before the system's reason
    } cases[] = {
        {"staging folder full while the program arrives", 64, 0, 100, 256 * 1024, 2,
         QStringLiteral("received data could not be stored: ")},
        {"program folder full at the copy of the new program", 0, 128, 100, 256 * 1024, 4,
         QStringLiteral("cannot copy ")},
        // The new program fits beside the old one, the backup of the old one does not.
        {"program folder full at the backup", 0, 256, 100 * 1024, 100 * 1024, 4, QStringLiteral("cannot keep ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = script("old", c.oldSize);
        const QByteArray fresh = script("new", c.newSize);
        Root root(c.stagingKb, c.programKb, before, fresh, server);
        if (!root.problem.isEmpty())
            GTEST_SKIP() << root.problem.toStdString();
        dialogs.messages.clear();
        expectFailedStep(root, before, fresh, c.step, c.cause);
    }
}

TEST_F(FilledFolderRun, AFailedStepLeavesNoPartOfItsFileAndTheLogNamesTheReason)
{
    const qsizetype size = 64 * 1024;
    struct Case {
        const char* what;
        bool staging;  // the staging folder is the filled one, else the program folder
        qint64 room;
        int step;
        QString cause;
    } cases[] = {
        {"staging folder full while the program arrives", true, 8 * 1024, 2,
         QStringLiteral("received data could not be stored: ")},
        {"program folder full at the copy of the new program", false, 1024, 4, QStringLiteral("cannot copy ")},
        {"program folder full at the backup", false, size + 4096, 4, QStringLiteral("cannot keep ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = script("old", size);
        const QByteArray fresh = script("new", size);
        Root root(0, 0, before, fresh, server);
        filled = {QFile::encodeName(c.staging ? root.config.stagingFolder : root.config.programFolder), c.room};
        dialogs.messages.clear();
        expectFailedStep(root, before, fresh, c.step, c.cause);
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
    // The staging folder's disk is full before the run starts.
    Root root(64, 0, old, script("new", 1024), server);
    if (!root.problem.isEmpty())
        GTEST_SKIP() << root.problem.toStdString();
    root.fill(root.config.stagingFolder);
    expectLogFailureOnTheErrorOutput(root);
}

TEST_F(FilledFolderRun, ALogThatCannotBeWrittenSaysSoOnTheErrorOutput)
{
    Root root(0, 0, old, script("new", 1024), server);
    filled = {QFile::encodeName(root.config.stagingFolder), 0, false};
    expectLogFailureOnTheErrorOutput(root);
}

}  // namespace
