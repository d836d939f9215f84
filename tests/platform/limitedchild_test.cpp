// A child run under limits ends within them however it behaves, and the
// program's windows keep answering while it runs.
#include "platform/LimitedChild.h"
#include "support/ChildProbes.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace kv;

namespace {

// A shell script in `dir`, made executable.
QString Script(const QTemporaryDir& dir, const char* name, const QByteArray& body)
{
    return kv::test::ExecutableScript(dir.filePath(QString::fromLatin1(name)), body);
}

TEST(LimitedChild, EndsWithinItsLimitsHoweverItBehaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ChildLimits limits;
    limits.cpuSeconds = 1;
    limits.addressSpaceBytes = qint64(256) << 20;
    limits.wallMs = 3000;
    limits.outputBytes = 1 << 20;
    struct Case {
        const char* name;
        QString program;
        ChildEnd end;
        int signal;  // with Signalled: the signal, or 0 for the CPU limit's
        QByteArray output;
    };
    const Case cases[] = {
        {"answers", Script(dir, "echo.sh", "echo hello"), ChildEnd::Exited, 0, "hello\n"},
        {"busy without end: the CPU limit", Script(dir, "busy.sh", "while :; do :; done"), ChildEnd::Signalled, 0, {}},
        {"crashes", Script(dir, "crash.sh", "kill -SEGV $$"), ChildEnd::Signalled, SIGSEGV, {}},
        {"sleeps: the wall-clock limit", Script(dir, "sleep.sh", "exec sleep 60"), ChildEnd::Killed, 0, {}},
        {"writes without end: the output limit", Script(dir, "flood.sh", "exec yes"), ChildEnd::Killed, 0, {}},
        {"no such program", dir.filePath(QStringLiteral("missing")), ChildEnd::NotStarted, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildRun run = RunLimitedChild(c.program, {}, limits);
        EXPECT_EQ(run.end, c.end);
        if (c.end == ChildEnd::Signalled && c.signal != 0) {
            EXPECT_EQ(run.signal, c.signal);
        } else if (c.end == ChildEnd::Signalled) {
            EXPECT_TRUE(run.signal == SIGXCPU || run.signal == SIGKILL) << run.signal;
            EXPECT_GE(run.cpuSeconds, 0.9);
        }
        if (c.end == ChildEnd::Exited) {
            EXPECT_EQ(run.output, c.output);
        }
        EXPECT_LE(run.output.size(), limits.outputBytes);
        EXPECT_LE(run.wallMs, limits.wallMs + 2000);
        EXPECT_EQ(run.Succeeded(), c.end == ChildEnd::Exited);
    }
}

TEST(LimitedChild, AddressSpaceLimitHoldsFromTheStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The shell builds a string of 64 MB, which a limit of 32 MB refuses.
    const QString program = Script(dir, "grow.sh", "x=$(head -c 67108864 /dev/zero | tr '\\0' a); echo ${#x}");
    ChildLimits limits;
    limits.cpuSeconds = 10;
    limits.wallMs = 20000;
    limits.addressSpaceBytes = qint64(512) << 20;
    const ChildRun roomy = RunLimitedChild(program, {}, limits);
    EXPECT_TRUE(roomy.Succeeded());
    EXPECT_EQ(roomy.output, "67108864\n");
    limits.addressSpaceBytes = qint64(32) << 20;
    const ChildRun tight = RunLimitedChild(program, {}, limits);
    EXPECT_NE(tight.output, "67108864\n");
    EXPECT_LT(tight.peakKb, 40 * 1024);
}

// While the child runs, what comes without the user is served (here a
// queued call, as a paint is), under the wait cursor; timers wait, so no
// play step or other timed work runs inside the caller.
TEST(LimitedChild, WindowsKeepAnsweringWhileTheChildRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = Script(dir, "slow.sh", "exec sleep 0.3");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    kv::test::ServedWhileWaiting probe;
    ChildLimits limits;
    const ChildRun run = RunLimitedChild(program, {}, limits);
    const int ticksDuring = ticks;
    timer.stop();
    probe.Done();
    EXPECT_TRUE(run.Succeeded());
    EXPECT_GE(run.wallMs, 300);
    EXPECT_TRUE(probe.Served());
    EXPECT_TRUE(probe.WaitCursor());
    EXPECT_EQ(ticksDuring, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
