// A child run under limits ends within them however it behaves, ends with
// the program, takes nothing of the program's with it, and the program's
// windows keep answering while it runs.
#include "platform/LimitedChild.h"
#include "support/ChildProbes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

using namespace kv;

namespace {

// This test program started again as the holder of a child (see
// ChildEndsWithTheProgram): it runs the script named here and is killed
// while it waits.
constexpr char kHoldEnv[] = "KORVANTA_TEST_HOLD_CHILD";
[[maybe_unused]] const bool gHolder = [] {
    const QByteArray script = qgetenv(kHoldEnv);
    if (script.isEmpty())
        return false;
    ChildLimits limits;
    limits.cpuSeconds = 600;
    limits.wallMs = 600000;
    RunLimitedChild(QFile::decodeName(script), {}, limits);
    _exit(0);
}();

// A shell script in `dir`, made executable.
QString Script(const QTemporaryDir& dir, const char* name, const QByteArray& body)
{
    return kv::test::ExecutableScript(dir.filePath(QString::fromLatin1(name)), body);
}

// Waits for a file a child writes and returns its first line as a number
// (0 when it did not come; the wait is only a guard against a hang).
qint64 WaitForNumber(const QString& path)
{
    for (int i = 0; i < 12000 && !QFile::exists(path); ++i)
        QThread::msleep(10);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().trimmed().toLongLong();
}

// Whether the process is gone (a zombie no one reaps counts as gone).
bool Gone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

// Polls until the process is gone; the time is only a guard against a hang,
// far below the minutes the process would otherwise live. Kills a sleeper
// left over so that a failing test leaves nothing behind.
bool EndsSoon(pid_t pid)
{
    for (int i = 0; i < 6000 && !Gone(pid); ++i)
        QThread::msleep(10);
    if (Gone(pid))
        return true;
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains("sleep"))
        kill(pid, SIGKILL);
    return false;
}

TEST(LimitedChild, EndsWithinItsLimitsHoweverItBehaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each limit is reached by the case that tests it; the others are far,
    // so that a busy machine reaches no other one first.
    ChildLimits roomy;
    roomy.cpuSeconds = 60;
    roomy.addressSpaceBytes = qint64(256) << 20;
    roomy.wallMs = 120000;
    roomy.outputBytes = 1 << 20;
    ChildLimits cpu = roomy;
    cpu.cpuSeconds = 1;
    ChildLimits wall = roomy;
    wall.wallMs = 1000;
    struct Case {
        const char* name;
        QString program;
        ChildLimits limits;
        ChildEnd end;
        int signal;  // with Signalled: the signal, or 0 for the CPU limit's
        int exitCode;
        QByteArray output;
    };
    const Case cases[] = {
        {"answers", Script(dir, "echo.sh", "echo hello"), roomy, ChildEnd::Exited, 0, 0, "hello\n"},
        {"fails", Script(dir, "fail.sh", "echo no; exit 3"), roomy, ChildEnd::Exited, 0, 3, "no\n"},
        // A program of its own that ends with 127 and says nothing has
        // started: its end is told as it is.
        {"ends with 127", Script(dir, "127.sh", "exit 127"), roomy, ChildEnd::Exited, 0, 127, {}},
        {"busy without end: the CPU limit", Script(dir, "busy.sh", "while :; do :; done"), cpu, ChildEnd::Signalled, 0,
         -1, {}},
        {"crashes", Script(dir, "crash.sh", "kill -SEGV $$"), roomy, ChildEnd::Signalled, SIGSEGV, -1, {}},
        {"sleeps: the wall-clock limit", Script(dir, "sleep.sh", "exec sleep 600"), wall, ChildEnd::Killed, 0, -1, {}},
        {"writes without end: the output limit", Script(dir, "flood.sh", "exec yes"), roomy, ChildEnd::Killed, 0, -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = RunLimitedChild(c.program, {}, c.limits);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.startErrno, 0);
        if (c.end == ChildEnd::Signalled && c.signal != 0) {
            EXPECT_EQ(run.signal, c.signal);
        } else if (c.end == ChildEnd::Signalled) {
            EXPECT_TRUE(run.signal == SIGXCPU || run.signal == SIGKILL) << run.signal;
            // The CPU time counts, not the wall clock's. The time the
            // system reports the child used falls short of the limit it
            // enforced by a tick or more on a busy machine (0.897 s for a
            // limit of one second, every core busy): about the limit is
            // enough to show the time was the child's.
            EXPECT_GE(run.cpuSeconds, 0.5);
        }
        if (c.end == ChildEnd::Exited) {
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(run.output, c.output);
        }
        if (c.end == ChildEnd::Killed && c.limits.wallMs < roomy.wallMs) {
            EXPECT_GE(run.wallMs, c.limits.wallMs);
            EXPECT_EQ(run.killed, ChildKill::WallClock);
        } else if (c.end == ChildEnd::Killed) {
            EXPECT_EQ(run.killed, ChildKill::Output);
        }
        EXPECT_LE(run.output.size(), c.limits.outputBytes);
        EXPECT_EQ(run.Succeeded(), c.end == ChildEnd::Exited && c.exitCode == 0);
    }
}

// The output goes straight into the room the caller gives for it, piece by
// piece at the offsets it comes at, and nowhere else; output past the room,
// or past the limit, ends the child as over its output.
TEST(LimitedChild, OutputGoesIntoTheRoomTheCallerGives)
{
    // A room of `size` bytes, given `piece` bytes at a time.
    class FixedRoom : public ChildOutputTarget {
    public:
        FixedRoom(qsizetype size, qsizetype piece) : bytes(size, '.'), m_piece(piece) {}
        std::span<char> Room(qint64 received) override
        {
            if (received >= bytes.size())
                return {};
            return {bytes.data() + received, size_t(qMin<qint64>(m_piece, bytes.size() - received))};
        }
        QByteArray bytes;

    private:
        qsizetype m_piece;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray body;
        qsizetype room;
        qsizetype piece;
        qint64 limit;
        ChildEnd end;
        QByteArray bytes;  // the room afterwards (a prefix of it for a large one)
        qint64 size;
    };
    const Case cases[] = {
        {"fills it in small pieces", "printf abcdefgh", 8, 3, 1 << 20, ChildEnd::Exited, "abcdefgh", 8},
        {"writes less than the room", "printf abc", 8, 8, 1 << 20, ChildEnd::Exited, "abc.....", 3},
        {"writes one byte more than the room", "printf abcdefghi", 8, 8, 1 << 20, ChildEnd::Killed, "abcdefgh", 8},
        {"writes past the limit within the room", "printf abcdefgh", 8, 8, 4, ChildEnd::Killed, "abcd....", 4},
        {"writes megabytes past a large room", "head -c 3000000 /dev/zero", 2000000, 2000000, 1 << 30,
         ChildEnd::Killed, QByteArray(1000, '\0'), 2000000},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildLimits limits;
        limits.cpuSeconds = 60;
        limits.wallMs = 120000;
        limits.outputBytes = c.limit;
        FixedRoom room(c.room, c.piece);
        const ChildRun run =
            RunLimitedChild(Script(dir, QByteArray("out" + QByteArray::number(index++) + ".sh").constData(), c.body),
                            {}, limits, &room);
        EXPECT_EQ(run.end, c.end);
        if (c.end == ChildEnd::Exited)
            EXPECT_EQ(run.exitCode, 0);
        else
            EXPECT_EQ(run.killed, ChildKill::Output);
        EXPECT_EQ(room.bytes.left(c.bytes.size()), c.bytes);
        EXPECT_EQ(run.outputSize, c.size);
        EXPECT_TRUE(run.output.isEmpty());
    }
}

// The child's CPU clock, replaced for a test and put back after it.
class CpuClockFor {
public:
    explicit CpuClockFor(ChildCpuClock clock) : m_before(ChildCpuClockInUse())
    {
        ChildCpuClockInUse() = std::move(clock);
    }
    ~CpuClockFor() { ChildCpuClockInUse() = m_before; }
    CpuClockFor(const CpuClockFor&) = delete;
    CpuClockFor& operator=(const CpuClockFor&) = delete;

private:
    ChildCpuClock m_before;
};

// A child whose CPU time stands still (asleep, blocked) is ended once it
// has for the idle time, long before its wall-clock limit; a child whose
// CPU time grows goes on past the idle time, as one does that gets only a
// small share of a busy machine's processors, up to the wall-clock limit.
// Where the clock is the test's, it stands for the share the child gets.
TEST(LimitedChild, AChildThatStopsWorkingIsEndedAndOneThatWorksGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sleeper = Script(dir, "sleep.sh", "exec sleep 600");
    const QString slow = Script(dir, "slow.sh", "sleep 1; echo done");
    const QString busy = Script(dir, "busy.sh", "while :; do :; done");
    qint64 ticks = 0;
    const ChildCpuClock growing = [&ticks](qint64) { return ++ticks; };
    const ChildCpuClock still = [](qint64) { return qint64(7); };
    const ChildCpuClock real = ChildCpuClockInUse();
    struct Case {
        const char* name;
        QString program;
        ChildCpuClock clock;
        int idleMs;
        int wallMs;
        ChildEnd end;
        ChildKill killed;
    };
    const Case cases[] = {
        {"asleep", sleeper, real, 300, 120000, ChildEnd::Killed, ChildKill::Idle},
        {"working slowly for longer than the idle time", slow, growing, 200, 120000, ChildEnd::Exited,
         ChildKill::None},
        {"its CPU time standing still", slow, still, 200, 120000, ChildEnd::Killed, ChildKill::Idle},
        {"working past the wall-clock limit", sleeper, growing, 200, 1000, ChildEnd::Killed, ChildKill::WallClock},
        // A runnable process gets the processor within seconds on any load.
        {"busy until its CPU limit", busy, real, 5000, 120000, ChildEnd::Signalled, ChildKill::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CpuClockFor clock(c.clock);
        ChildLimits limits;
        limits.cpuSeconds = 1;
        limits.idleMs = c.idleMs;
        limits.wallMs = c.wallMs;
        const ChildRun run = RunLimitedChild(c.program, {}, limits);
        EXPECT_EQ(run.end, c.end);
        EXPECT_EQ(run.killed, c.killed);
        if (c.end == ChildEnd::Exited) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.output, "done\n");
        }
        if (c.killed == ChildKill::Idle) {
            EXPECT_GE(run.wallMs, c.idleMs);
            EXPECT_LT(run.wallMs, c.wallMs);
        }
    }
    EXPECT_GT(ticks, 0);
}

// A program that cannot be started is told apart from one that ran and
// failed, with the system's reason.
TEST(LimitedChild, AStartFailureIsToldWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.sh"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho hello\n");
    }
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString badInterpreter = Script(dir, "bad.sh", "");
    {
        QFile f(badInterpreter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/no/such/shell\n");
    }
    const struct {
        const char* name;
        QString program;
        int startErrno;
    } cases[] = {
        {"no such program", dir.filePath(QStringLiteral("missing")), ENOENT},
        {"no program named", QString(), ENOENT},
        {"not executable", plain, EACCES},
        {"a folder", folder, EACCES},
        {"its interpreter missing", badInterpreter, ENOENT},
    };
    ChildLimits limits;
    limits.wallMs = 120000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = RunLimitedChild(c.program, {}, limits);
        EXPECT_EQ(run.end, ChildEnd::NotStarted);
        EXPECT_EQ(run.startErrno, c.startErrno);
        EXPECT_FALSE(run.Succeeded());
    }
}

TEST(LimitedChild, AddressSpaceLimitHoldsFromTheStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The shell builds a string of 64 MB, which a limit of 32 MB refuses.
    const QString program = Script(dir, "grow.sh", "x=$(head -c 67108864 /dev/zero | tr '\\0' a); echo ${#x}");
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 120000;
    limits.addressSpaceBytes = qint64(512) << 20;
    const ChildRun roomy = RunLimitedChild(program, {}, limits);
    EXPECT_TRUE(roomy.Succeeded());
    EXPECT_EQ(roomy.output, "67108864\n");
    limits.addressSpaceBytes = qint64(32) << 20;
    const ChildRun tight = RunLimitedChild(program, {}, limits);
    EXPECT_NE(tight.output, "67108864\n");
    // A child's peak counts the pages it shared with this process between
    // the fork and the start of the program (more in a sanitized build):
    // measured against a child that builds nothing.
    const ChildRun idle = RunLimitedChild(Script(dir, "idle.sh", "echo idle"), {}, limits);
    ASSERT_TRUE(idle.Succeeded());
    EXPECT_LT(tight.peakKb, idle.peakKb + 40 * 1024);
}

// While the child runs, what comes without the user is served (here a
// queued call, as a paint is; the child ends only once it was served),
// under the wait cursor; timers wait, so no play step or other timed work
// runs inside the caller.
TEST(LimitedChild, WindowsKeepAnsweringWhileTheChildRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString program =
        Script(dir, "wait.sh", "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    bool served = false;
    bool waitCursor = false;
    bool returned = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            served = !returned;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            QFile f(go);
            (void)f.open(QIODevice::WriteOnly);
        },
        Qt::QueuedConnection);
    const ChildLimits limits = test::HangGuardLimits();
    const ChildRun run = RunLimitedChild(program, {}, limits);
    returned = true;
    const int ticksDuring = ticks;
    timer.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.Succeeded());
    EXPECT_TRUE(served);
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(ticksDuring, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// What the child started is killed with it when the wait ends: when it is
// killed over a limit, and when it ends by itself.
TEST(LimitedChild, WhatTheChildStartedEndsWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        const char* then;
        ChildEnd end;
    } cases[] = {
        {"killed over the output limit", "exec yes", ChildEnd::Killed},
        {"ended by itself", "exit 0", ChildEnd::Exited},
    };
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 120000;
    limits.outputBytes = 4096;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString noted = dir.filePath(QStringLiteral("%1.pid").arg(c.name));
        const QString program = Script(dir, "starter.sh",
                                       "sleep 600 &\necho $! > '" + QFile::encodeName(noted) + ".new'\nmv '" +
                                           QFile::encodeName(noted) + ".new' '" + QFile::encodeName(noted) + "'\n" +
                                           c.then);
        const ChildRun run = RunLimitedChild(program, {}, limits);
        EXPECT_EQ(run.end, c.end);
        const qint64 started = WaitForNumber(noted);
        ASSERT_GT(started, 0);
        EXPECT_TRUE(EndsSoon(pid_t(started)));
    }
}

// The program killed while it waits: its child does not live on.
TEST(LimitedChild, ChildEndsWithTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString noted = dir.filePath(QStringLiteral("child.pid"));
    const QString sleeper = Script(dir, "sleeper.sh",
                                   "echo $$ > '" + QFile::encodeName(noted) + ".new'\nmv '" + QFile::encodeName(noted) +
                                       ".new' '" + QFile::encodeName(noted) + "'\nexec sleep 600");
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(QByteArray(kHoldEnv) + '=' + QFile::encodeName(sleeper));
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    char* argv[] = {self.data(), nullptr};
    pid_t holder = 0;
    ASSERT_EQ(posix_spawn(&holder, self.constData(), nullptr, nullptr, argv, envp.data()), 0);
    const qint64 child = WaitForNumber(noted);
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(EndsSoon(pid_t(child)));
}

// The child inherits no descriptor of the program's but its standard ones,
// even one the program opened without close-on-exec.
TEST(LimitedChild, InheritsNoDescriptorOfTheProgram)
{
    const int opened = open("/dev/null", O_RDONLY);
    ASSERT_GE(opened, 0);
    const int low = fcntl(opened, F_DUPFD, 40);
    const int high = fcntl(opened, F_DUPFD, 400);
    close(opened);
    ASSERT_GE(low, 40);
    ASSERT_GE(high, 400);
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 120000;
    // ls shows its own descriptors: the standard ones and the folder it reads.
    const QStringList listing = {QStringLiteral("-c"), QStringLiteral("exec ls /proc/self/fd")};
    const ChildRun run = RunLimitedChild(QStringLiteral("/bin/sh"), listing, limits);
    close(low);
    close(high);
    ASSERT_TRUE(run.Succeeded());
    QSet<int> shown;
    for (const QByteArray& line : run.output.split('\n')) {
        if (!line.isEmpty())
            shown.insert(line.toInt());
    }
    EXPECT_TRUE(shown.contains(0) && shown.contains(1) && shown.contains(2)) << run.output.constData();
    for (int fd : shown)
        EXPECT_LE(fd, 3) << run.output.constData();
}

// A program started with SIGCHLD ignored still learns how its child ended,
// when it ended (the wall-clock limit is far).
TEST(LimitedChild, WorksWhenTheProgramIgnoresChildSignals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = Script(dir, "seven.sh", "echo seven; exit 7");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &before), 0);
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 60000;
    const ChildRun run = RunLimitedChild(program, {}, limits);
    sigaction(SIGCHLD, &before, nullptr);
    EXPECT_EQ(run.end, ChildEnd::Exited);
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(run.output, "seven\n");
}

}  // namespace

// Memory shared with the child: what the child writes at its descriptor 4 is
// mapped only when it is exactly the size asked for; once mapped, its size is
// sealed (nothing can cut it short under the mapping); the child may make it
// no larger than its output limit; without it the child has no descriptor 4.
TEST(LimitedChild, SharedMemoryIsMappedOnlyWhenItHoldsExactlyWhatWasAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 60000;
    limits.outputBytes = 1 << 20;
    const struct {
        const char* name;
        QByteArray body;
        qint64 asked;
        QByteArray mapped;  // empty: none
    } cases[] = {
        {"exactly the bytes asked", "printf abcdef >&4", 6, "abcdef"},
        {"fewer", "printf abcde >&4", 6, ""},
        {"more", "printf abcdefg >&4", 6, ""},
        {"nothing", "exit 0", 6, ""},
        {"the bytes, then cut short", "printf abcdef >&4; : >/proc/self/fd/4", 6, ""},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildSharedMemory shared;
        ASSERT_TRUE(shared.Valid());
        const QString program = Script(dir, QByteArray("shared" + QByteArray::number(index++) + ".sh").constData(),
                                       c.body);
        const ChildRun run = RunLimitedChild(program, {}, limits, nullptr, &shared);
        ASSERT_TRUE(run.Succeeded());
        uchar* data = shared.MapExactly(c.asked);
        EXPECT_EQ(data != nullptr, !c.mapped.isEmpty());
        if (!data)
            continue;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(c.asked)), c.mapped);
        // Sealed: neither cut short nor grown by anyone who still holds it.
        EXPECT_NE(ftruncate(shared.Descriptor(), 0), 0);
        EXPECT_NE(ftruncate(shared.Descriptor(), 1 << 20), 0);
        EXPECT_EQ(data[5], 'f');
        UnmapChildMemory(data, c.asked);
    }

    // Larger than the output limit: the child is stopped by the system.
    ChildSharedMemory shared;
    const QString flood = Script(dir, "flood.sh", "exec head -c 2000000 /dev/zero >&4");
    const ChildRun flooded = RunLimitedChild(flood, {}, limits, nullptr, &shared);
    EXPECT_FALSE(flooded.Succeeded());
    EXPECT_EQ(shared.MapExactly(2000000), nullptr);

    // Without shared memory there is no descriptor 4.
    const QString look = Script(dir, "look.sh", "[ -e /proc/self/fd/4 ] && echo four || echo none");
    const ChildRun without = RunLimitedChild(look, {}, limits);
    EXPECT_EQ(without.output.trimmed(), QByteArray("none"));
    ChildSharedMemory given;
    const ChildRun with = RunLimitedChild(look, {}, limits, nullptr, &given);
    EXPECT_EQ(with.output.trimmed(), QByteArray("four"));
}
