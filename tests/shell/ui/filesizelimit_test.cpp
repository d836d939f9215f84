// Under a limit of the size of the files it writes (`ulimit -f`), the
// program starts and goes on: a write past the limit fails as a write (the
// help file it installs, a database it makes), never ending the program by
// the system's signal, and no stage of a save is left behind. The program
// itself is started under such a limit, until it has shown its main menu and
// asked the online service (a server of the test) its first question.
#include "app/HelpText.h"
#include "support/HttpTestServer.h"
#include "support/Pump.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

// A guard against a hang only: the program asks the service within a few
// seconds of its start.
constexpr int kGuardMs = 60000;

// Starts the program with at most `limit` bytes to a file it writes and the
// system's standard for a write past that (the program's own choice is
// what is tried), in the roots given.
pid_t StartLimited(const test::TempRoots& roots, rlim_t limit)
{
    const std::string program = KORVANTA_PROGRAM;
    test::ProgramEnvironment env(roots);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
            ::_exit(124);
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limits{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &limits) != 0)
            ::_exit(123);
        ::execve(program.c_str(), argv.data(), env.data());
        ::_exit(127);
    }
    return child;
}

// Files under the roots named as a save's stage: a file's name, a dot and
// six letters or digits.
QStringList StagesUnder(const QString& folder)
{
    static const QRegularExpression stage(QStringLiteral("^.+\\.[^.]+\\.[A-Za-z0-9]{6}$"));
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (stage.match(it.fileName()).hasMatch())
            found << path;
    }
    return found;
}

}  // namespace

TEST(FileSizeLimit, TheProgramStartsAndGoesOnWithWritesPastTheLimitFailing)
{
    test::HttpTestServer server;
    test::TempRoots roots(false);
    ASSERT_TRUE(QDir().mkpath(roots.programRoot()) && QDir().mkpath(roots.dataRoot()));
    QFile ini(roots.programRoot() + QStringLiteral("/Korvanta.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Service]\nBaseUrl=%1\nDownloadRoot=%2\n")
                  .arg(server.url(QStringLiteral("/sys/")), server.url(QStringLiteral("/dl/")))
                  .toUtf8());
    ini.close();
    const QString help = HelpFilePath();
    const rlim_t helpSize = rlim_t(ShippedHelpFile().size());
    ASSERT_GT(helpSize, 4096u);
    // In turn in the same roots: the first start makes the user database
    // and cannot install the help file; the second finds the database.
    const struct {
        const char* name;
        rlim_t limit;
    } rows[] = {
        {"fresh roots, a limit just under the help file", helpSize - 1},
        {"the database there, a limit of 4 KB", 4096},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype asked = server.requests().size();
        const pid_t child = StartLimited(roots, row.limit);
        ASSERT_GT(child, 0);
        int status = 0;
        bool ended = false;
        const bool reached = test::PumpUntil(
            [&] {
                ended = ended || ::waitpid(child, &status, WNOHANG) == child;
                return ended || server.requests().size() > asked;
            },
            kGuardMs);
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        ASSERT_TRUE(reached) << "the program neither ended nor asked the service within " << kGuardMs / 1000 << " s";
        if (ended) {
            // It may end by itself, with its own message: never by a signal.
            EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_NE(WEXITSTATUS(status), 123) << "no limit could be set";
        }
        EXPECT_EQ(StagesUnder(roots.base()), QStringList());
        // The help file is not there rather than in part.
        EXPECT_FALSE(QFile::exists(help));
    }
}
