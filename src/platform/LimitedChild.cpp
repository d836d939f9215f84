#include "platform/LimitedChild.h"

#include "platform/InputGate.h"
#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

namespace {

// How long one wait for the child's output lasts before the windows are
// served again.
constexpr int kStepMs = 10;

// True while a child is awaited with the windows answering.
bool gAnswering = false;

// The windows kept answering while a child runs (see the header).
class KeepAnswering {
public:
    KeepAnswering()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (gAnswering || !app || QThread::currentThread() != app->thread())
            return;
        m_on = true;
        gAnswering = true;
        m_windows = qobject_cast<QGuiApplication*>(app) != nullptr;
        if (m_windows) {
            m_waitCursor.emplace();
            BeginInputWait();
        }
    }
    ~KeepAnswering()
    {
        if (!m_on)
            return;
        if (m_windows) {
            // What the window system still holds from the wait is dropped
            // now, not delivered after it.
            Serve();
            EndInputWait();
            m_waitCursor.reset();
        }
        gAnswering = false;
    }
    KeepAnswering(const KeepAnswering&) = delete;
    KeepAnswering& operator=(const KeepAnswering&) = delete;

    void Serve()
    {
        if (m_on)
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    }

private:
    bool m_on = false;
    bool m_windows = false;
    std::optional<WaitCursor> m_waitCursor;
};

// A program started with SIGCHLD ignored (or with SA_NOCLDWAIT) has its
// children reaped by the system as they end, and a child's end and figures
// could never be read: the default is set for the program.
void KeepChildrenAwaitable()
{
    struct sigaction now {};
    if (sigaction(SIGCHLD, nullptr, &now) != 0)
        return;
    const bool ignored = !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
    if (!ignored && !(now.sa_flags & SA_NOCLDWAIT))
        return;
    if (ignored)
        now.sa_handler = SIG_DFL;
    now.sa_flags &= ~SA_NOCLDWAIT;
    sigaction(SIGCHLD, &now, nullptr);
}

void SetLimit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

// The descriptor a child that cannot start writes its errno to.
constexpr int kReportFd = 3;

[[noreturn]] void ChildFails(int report)
{
    const int e = errno;
    (void)!write(report, &e, sizeof e);
    _exit(127);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const char* program, char* const* argv, int output, int null, int report, int shared,
                             pid_t parent, const ChildLimits& limits)
{
    // Its own process group, killed as one; and killed when the program's
    // thread that waits for it ends, whatever ends it. Should the program
    // have ended before that was asked, the child ends now.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGXCPU, &standard, nullptr);
    // The limit of its output ends the child as the system ends any process
    // past it (the program itself ignores that signal: FileSizeLimit.h).
    sigaction(SIGXFSZ, &standard, nullptr);
    sigaction(SIGPIPE, &standard, nullptr);
    sigaction(SIGCHLD, &standard, nullptr);
    // Above the descriptors handed over first, so that no dup2 below
    // overwrites one still needed; the report descriptor at 3, closed by
    // the exec; the shared memory, when there is one, at 4; every other
    // descriptor the program had is closed.
    output = fcntl(output, F_DUPFD, kChildSharedFd + 1);
    null = fcntl(null, F_DUPFD, kChildSharedFd + 1);
    if (shared >= 0 && (shared = fcntl(shared, F_DUPFD, kChildSharedFd + 1)) < 0)
        ChildFails(report);
    const int lifted = fcntl(report, F_DUPFD_CLOEXEC, kChildSharedFd + 1);
    if (lifted < 0 || dup2(lifted, kReportFd) < 0 || fcntl(kReportFd, F_SETFD, FD_CLOEXEC) < 0)
        ChildFails(report);
    report = kReportFd;
    if (output < 0 || null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(null, STDERR_FILENO) < 0)
        ChildFails(report);
    if (shared >= 0 && dup2(shared, kChildSharedFd) < 0)
        ChildFails(report);
    const int firstClosed = shared >= 0 ? kChildSharedFd + 1 : kReportFd + 1;
    if (close_range(unsigned(firstClosed), ~0U, 0) != 0) {
        // A kernel without close_range: one by one.
        rlimit files{};
        const rlim_t top = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? files.rlim_cur : 65536;
        for (rlim_t fd = rlim_t(firstClosed); fd < top; ++fd)
            close(int(fd));
    }
    // The shared memory grows no larger than the output may be.
    if (shared >= 0)
        SetLimit(RLIMIT_FSIZE, rlim_t(limits.outputBytes), rlim_t(limits.outputBytes));
    // The CPU limit ends the child by SIGXCPU, and a second later by SIGKILL
    // should it catch that; no core file is written.
    SetLimit(RLIMIT_CPU, rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1);
    SetLimit(RLIMIT_AS, rlim_t(limits.addressSpaceBytes), rlim_t(limits.addressSpaceBytes));
    SetLimit(RLIMIT_CORE, 0, 0);
    execv(program, argv);
    ChildFails(report);
}

// The started child until it is reaped: whatever way the wait is left, the
// child and its process group are killed and the child reaped.
class StartedChild {
public:
    explicit StartedChild(pid_t pid) : m_pid(pid) {}
    ~StartedChild()
    {
        if (m_pid <= 0)
            return;
        KillGroup();
        int status = 0;
        rusage usage{};
        Reap(&status, &usage);
    }
    StartedChild(const StartedChild&) = delete;
    StartedChild& operator=(const StartedChild&) = delete;

    pid_t Pid() const { return m_pid; }

    // Whether the child has ended; it stays unreaped (its process group
    // cannot be taken by another meanwhile).
    bool Ended() const
    {
        siginfo_t info{};
        return waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == m_pid;
    }

    void KillGroup() const
    {
        kill(-m_pid, SIGKILL);
        kill(m_pid, SIGKILL);
    }

    // Waits for the child's end and takes its status and figures.
    void Reap(int* status, rusage* usage)
    {
        while (wait4(m_pid, status, 0, usage) < 0 && errno == EINTR) {
        }
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

// The output kept in a byte array, up to the limit.
class ByteArrayTarget : public ChildOutputTarget {
public:
    ByteArrayTarget(QByteArray* into, qint64 limit) : m_into(into), m_limit(limit) {}
    std::span<char> Room(qint64 received) override
    {
        if (received >= m_limit)
            return {};
        if (m_into->size() <= received)
            m_into->resize(qsizetype(qMin(m_limit, received + kPiece)));
        return {m_into->data() + received, size_t(m_into->size() - received)};
    }
    // Cut to what was read.
    void End(qint64 received) { m_into->truncate(qsizetype(received)); }

private:
    static constexpr qint64 kPiece = 65536;
    QByteArray* m_into;
    qint64 m_limit;
};

// Reads what is in `fd` now (it does not block) into the target's room, up
// to `limit` bytes in all; false when more was there than the limit or the
// room allows. Sets `open` false at the end of the file.
bool ReadAvailable(int fd, ChildOutputTarget& target, qint64* received, qint64 limit, bool* open)
{
    for (;;) {
        std::span<char> room;
        if (*received < limit) {
            room = target.Room(*received);
            room = room.first(size_t(qMin(qint64(room.size()), limit - *received)));
        }
        char spare;
        const ssize_t n = room.empty() ? read(fd, &spare, 1) : read(fd, room.data(), room.size());
        if (n > 0) {
            if (room.empty())
                return false;
            *received += n;
            continue;
        }
        if (n == 0)
            *open = false;
        else if (errno == EINTR)
            continue;
        return true;
    }
}

// The report of a start failure: an errno, read into a buffer of its size.
class ReportTarget : public ChildOutputTarget {
public:
    std::span<char> Room(qint64 received) override
    {
        if (received >= qint64(sizeof m_errno))
            return {};
        return {reinterpret_cast<char*>(&m_errno) + received, size_t(sizeof m_errno - size_t(received))};
    }
    int Errno() const { return m_errno; }

private:
    int m_errno = 0;
};

qint64 ProcessCpuNanoseconds(qint64 pid)
{
    clockid_t id;
    timespec t{};
    if (clock_getcpuclockid(pid_t(pid), &id) != 0 || clock_gettime(id, &t) != 0)
        return -1;
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

ChildCpuClock& ChildCpuClockInUse()
{
    static ChildCpuClock clock = ProcessCpuNanoseconds;
    return clock;
}

ChildSharedMemory::ChildSharedMemory()
    : m_fd(memfd_create("korvanta-child-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING))
{
}

ChildSharedMemory::~ChildSharedMemory()
{
    if (m_fd >= 0)
        close(m_fd);
}

uchar* ChildSharedMemory::MapExactly(qint64 size)
{
    if (m_fd < 0 || size <= 0)
        return nullptr;
    // Sealed first: whatever else may still hold it (a process the child
    // left, which is killed with its group) can no longer cut it short
    // under the mapping, where a read would end the program.
    if (fcntl(m_fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        return nullptr;
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || qint64(st.st_size) != size)
        return nullptr;
    void* mapped = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE, m_fd, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<uchar*>(mapped);
}

void UnmapChildMemory(uchar* data, qint64 size)
{
    if (data && size > 0)
        munmap(data, size_t(size));
}

ChildRun RunLimitedChild(const QString& program, const QStringList& arguments, const ChildLimits& limits,
                         ChildOutputTarget* target, ChildSharedMemory* shared)
{
    ChildRun run;
    if (program.isEmpty()) {
        run.startErrno = ENOENT;
        return run;
    }
    std::vector<std::string> texts;
    texts.push_back(QFile::encodeName(program).toStdString());
    for (const QString& a : arguments)
        texts.push_back(QFile::encodeName(a).toStdString());
    std::vector<char*> argv;
    for (std::string& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    KeepChildrenAwaitable();
    int outputEnds[2];
    int reportEnds[2];
    if (pipe2(outputEnds, O_CLOEXEC) != 0) {
        run.startErrno = errno;
        return run;
    }
    if (pipe2(reportEnds, O_CLOEXEC) != 0) {
        run.startErrno = errno;
        close(outputEnds[0]);
        close(outputEnds[1]);
        return run;
    }
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) {
        run.startErrno = errno;
        for (int fd : {outputEnds[0], outputEnds[1], reportEnds[0], reportEnds[1]})
            close(fd);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        StartChild(argv[0], argv.data(), outputEnds[1], null, reportEnds[1],
                   shared && shared->Valid() ? shared->Descriptor() : -1, parent, limits);
    const int forkErrno = errno;
    close(outputEnds[1]);
    close(reportEnds[1]);
    close(null);
    const int output = outputEnds[0];
    const int report = reportEnds[0];
    if (pid < 0) {
        run.startErrno = forkErrno;
        close(output);
        close(report);
        return run;
    }
    // The child makes its group too; whichever comes first.
    setpgid(pid, pid);
    StartedChild child(pid);
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
    fcntl(report, F_SETFL, fcntl(report, F_GETFL) | O_NONBLOCK);
    // A larger pipe: a large answer comes in fewer reads (the system keeps
    // its own size where it allows no larger one).
    fcntl(output, F_SETPIPE_SZ, 1 << 20);

    ByteArrayTarget kept(&run.output, limits.outputBytes);
    ChildOutputTarget& into = target ? *target : kept;
    ReportTarget reported;
    qint64 reportedSize = 0;
    const ChildCpuClock cpuClock = ChildCpuClockInUse();
    qint64 lastCpu = -1;
    qint64 lastProgressMs = 0;

    KeepAnswering answering;
    qint64 served = 0;
    bool outputOpen = true;
    bool reportOpen = true;
    bool over = false;
    int status = 0;
    rusage usage{};
    auto killed = [&](ChildKill why) {
        child.KillGroup();
        child.Reap(&status, &usage);
        run.end = ChildEnd::Killed;
        run.killed = why;
    };
    for (;;) {
        pollfd p[2];
        nfds_t n = 0;
        if (outputOpen)
            p[n++] = pollfd{output, POLLIN, 0};
        if (reportOpen)
            p[n++] = pollfd{report, POLLIN, 0};
        poll(n ? p : nullptr, n, n ? kStepMs : kStepMs / 5);
        if (reportOpen)
            ReadAvailable(report, reported, &reportedSize, qint64(sizeof(int)), &reportOpen);
        if (outputOpen && !ReadAvailable(output, into, &run.outputSize, limits.outputBytes, &outputOpen))
            over = true;
        const bool ended = child.Ended();
        if (ended && reportOpen)
            ReadAvailable(report, reported, &reportedSize, qint64(sizeof(int)), &reportOpen);
        if (reportedSize == qint64(sizeof(int))) {
            // The exec failed: the child wrote why before its end.
            run.startErrno = reported.Errno();
            child.KillGroup();
            child.Reap(&status, &usage);
            run.end = ChildEnd::NotStarted;
            break;
        }
        if (over) {
            killed(ChildKill::Output);
            break;
        }
        const qint64 now = clock.elapsed();
        if (!ended && now > limits.wallMs) {
            killed(ChildKill::WallClock);
            break;
        }
        if (!ended && limits.idleMs > 0) {
            // Any growth of its CPU time is progress; a clock that cannot
            // be read leaves the wall-clock limit alone to end it.
            const qint64 cpu = cpuClock ? cpuClock(pid) : -1;
            if (cpu < 0 || cpu != lastCpu) {
                lastCpu = cpu;
                lastProgressMs = now;
            } else if (now - lastProgressMs > limits.idleMs) {
                killed(ChildKill::Idle);
                break;
            }
        }
        if (ended) {
            // What it started ends with it; what it wrote before its end is
            // still in the pipe.
            child.KillGroup();
            child.Reap(&status, &usage);
            if (outputOpen && !ReadAvailable(output, into, &run.outputSize, limits.outputBytes, &outputOpen)) {
                // More than it may write, all written before its end.
                run.end = ChildEnd::Killed;
                run.killed = ChildKill::Output;
                break;
            }
            if (WIFEXITED(status)) {
                run.end = ChildEnd::Exited;
                run.exitCode = WEXITSTATUS(status);
            } else {
                run.end = ChildEnd::Signalled;
                run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            }
            break;
        }
        if (clock.elapsed() - served >= kStepMs) {
            answering.Serve();
            served = clock.elapsed();
        }
    }
    close(output);
    close(report);
    if (!target)
        kept.End(run.outputSize);
    run.wallMs = clock.elapsed();
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKb = usage.ru_maxrss;
    return run;
}

}  // namespace kv
