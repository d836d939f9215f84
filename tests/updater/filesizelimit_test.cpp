// The updater program itself under a limit of the size of the files it
// writes (`ulimit -f`) smaller than the program it downloads: the write past
// the limit fails as a write, the step says why in the log and the old
// program stays, never the updater ended by the system's signal in the
// middle of the step.
#include "DownloadFiles.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace updater::test;

namespace {

// A guard against a hang only: the step fails within a second of the start.
constexpr int kGuardMs = 60000;

}  // namespace

TEST(UpdaterFileSizeLimit, AProgramLargerThanTheLimitFailsItsStepAndTheUpdaterGoesOn)
{
    QTemporaryDir root;
    const QString programRoot = root.filePath(QStringLiteral("Korvanta"));
    updater::UpdaterConfig config;
    LoopbackServer server;
    ASSERT_TRUE(LayOutProgramRoot(config, programRoot, server.root()));
    // The updater lives beside the main program, whose file it replaces.
    const QString updaterCopy = config.programFolder + QStringLiteral("/DownLoadKorvanta");
    ASSERT_TRUE(QFile::copy(QStringLiteral(UPDATER_PROGRAM), updaterCopy));
    {
        QFile old(config.programFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(kOldProgram);
    }
    QFile ini(programRoot + QStringLiteral("/Korvanta.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Service]\nDownloadRoot=" + server.root().toUtf8() + "\nMarker=PLENWOOD\n");
    ini.close();
    // A program of 64 KB; the check files and the log stay under the limit.
    const QByteArray program = kNewProgram + '#' + QByteArray(64 * 1024, 'x') + '\n';
    const QByteArray size = QByteArray::number(program.size());
    server.answer(kStartPath, "PLENWOOD\r\n" + size + "\r\n");
    server.answer(kProgramPath, program);
    server.answer(kEndPath, "PLENWOOD\r\n" + size + "\r\n"
                                + QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() + "\r\n");

    std::vector<std::string> texts{"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8",
                                   "HOME=" + QFile::encodeName(root.path()).toStdString(),
                                   "KORVANTA_ROOT=" + QFile::encodeName(programRoot).toStdString()};
    std::vector<char*> env;
    for (std::string& t : texts)
        env.push_back(t.data());
    env.push_back(nullptr);
    const std::string path = QFile::encodeName(updaterCopy).toStdString();
    std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
            ::_exit(124);
        // The system's standard: what the updater does about it is tried.
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{8 * 1024, 8 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(123);
        ::execve(path.c_str(), argv.data(), env.data());
        ::_exit(127);
    }

    // Until the updater ends or the log names the failed step (it then
    // waits for the user at its box).
    const QString told = QStringLiteral("step 2: received data could not be stored: %1: %2")
                             .arg(server.root() + kProgramPath, QString::fromLocal8Bit(std::strerror(EFBIG)));
    int status = 0;
    bool ended = false;
    QString log;
    QElapsedTimer guard;
    guard.start();
    while (!ended && !log.contains(told) && guard.elapsed() < kGuardMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ended = ::waitpid(child, &status, WNOHANG) == child;
        log = QString::fromUtf8(readFile(config.logFile()));
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_FALSE(ended && WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(log.contains(told)) << log.toStdString();
    EXPECT_EQ(readFile(config.programFile()), kOldProgram);
}
