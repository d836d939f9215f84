// Where the user may run only a few processes (every thread counts), the
// program ends at its start with its message, never with a crash or a hang.
// The program itself is started as an ordinary user under such a limit (the
// system lets root start threads past it).
#include "platform/ThreadRoom.h"
#include "support/HttpTestServer.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

constexpr uid_t kNobody = 65534;
// The child had no right to reach the program or its roots as that user.
constexpr int kUnreachable = 126;
// A guard against a hang only: the program ends in well under a second.
constexpr int kGuardMs = 60000;

struct ProgramRun {
    bool hung = false;
    int status = 0;
    QString errors;  // what it wrote to its standard error
};

// Starts the program as the ordinary user (when run as root) with at most
// `processes` processes and threads of that user, and waits for its end.
ProgramRun RunProgramLimited(const test::TempRoots& roots, int processes)
{
    const std::string program = KORVANTA_PROGRAM;
    const std::string errorsPath = QFile::encodeName(roots.base() + QStringLiteral("/stderr.txt")).toStdString();
    test::ProgramEnvironment env(roots);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    const std::string programRoot = QFile::encodeName(roots.programRoot()).toStdString();

    const pid_t child = fork();
    if (child == 0) {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(125);
        if (::access(program.c_str(), X_OK) != 0 || ::access(programRoot.c_str(), W_OK | X_OK) != 0)
            ::_exit(kUnreachable);
        const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int null = ::open("/dev/null", O_RDWR);
        if (errors < 0 || null < 0 || ::dup2(errors, 2) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 0) < 0)
            ::_exit(124);
        const rlimit limit{static_cast<rlim_t>(processes), static_cast<rlim_t>(processes)};
        if (::setrlimit(RLIMIT_NPROC, &limit) != 0)
            ::_exit(123);
        ::execve(program.c_str(), argv.data(), env.data());
        ::_exit(127);
    }
    ProgramRun run;
    if (child < 0) {
        run.hung = true;
        return run;
    }
    int waited = 0;
    while (::waitpid(child, &run.status, WNOHANG) != child) {
        if (waited >= kGuardMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &run.status, 0);
            run.hung = true;
            break;
        }
        QThread::msleep(20);
        waited += 20;
    }
    QFile errors(QString::fromStdString(errorsPath));
    if (errors.open(QIODevice::ReadOnly))
        run.errors = QString::fromUtf8(errors.readAll());
    return run;
}

QString ErrorLog(const test::TempRoots& roots)
{
    QFile log(roots.programRoot() + QStringLiteral("/logfile.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

}  // namespace

TEST(ThreadLimit, StartWithTooFewProcessesEndsWithTheMessage)
{
    for (const int processes : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "at most " << processes << " processes");
        test::TempRoots roots(false);
        ASSERT_TRUE(QDir().mkpath(roots.programRoot()) && QDir().mkpath(roots.dataRoot()));
        // The service at a local port nothing listens on: a request the
        // program made would go nowhere else.
        QFile ini(roots.programRoot() + QStringLiteral("/Korvanta.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Service]\nBaseUrl=http://127.0.0.1:%1/sys/\nDownloadRoot=http://127.0.0.1:%1/dl/\n")
                      .arg(test::HttpTestServer::ClosedPort())
                      .toUtf8());
        ini.close();
        // The roots are the ordinary user's to use.
        for (const QString& dir : {roots.base(), roots.programRoot(), roots.dataRoot()})
            ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::Permissions(0x7777)));
        ASSERT_TRUE(QFile::setPermissions(ini.fileName(), QFileDevice::Permissions(0x6666)));

        const ProgramRun run = RunProgramLimited(roots, processes);
        if (run.hung) {
            ADD_FAILURE() << "the program did not end (killed after " << kGuardMs / 1000 << " s)";
            continue;
        }
        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kUnreachable)
            GTEST_SKIP() << "the program (" << KORVANTA_PROGRAM << ") or the temporary folder "
                         << roots.base().toStdString() << " cannot be reached by user " << kNobody
                         << ": a folder on the way is closed to other users";
        if (!WIFEXITED(run.status)) {
            ADD_FAILURE() << "ended by signal " << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0)
                          << "; standard error: " << run.errors.toStdString();
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(kNoThreadsMessage)) << run.errors.toStdString();
        EXPECT_TRUE(ErrorLog(roots).contains(kNoThreadsMessage)) << ErrorLog(roots).toStdString();
    }
}
