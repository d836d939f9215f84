#include "platform/LimitedChild.h"

#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWindow>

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

// Whether a modal window other than `window` keeps the user from it, as the
// window system's close of it would be refused then.
bool BlockedByModal(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == window)
        return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow* p = modal->transientParent(); p; p = p->transientParent()) {
        if (p == window)
            return true;
    }
    return false;
}

// Drops what the user sends to the program's windows while a child is
// awaited. The window system's events are let through the wait (held back,
// they would all be delivered after it, on whatever is then under the
// pointer or has the focus) and dropped here, at the window, before any
// widget or shortcut sees them. A button or key pressed during the wait has
// its release (and a key its repeats) dropped after it too, and a press
// after the wait does not make a double click with one dropped. The release
// of a button or key held down as the wait began (its press started it) ends
// the user's own press: it is held and delivered once after the wait, the
// key's to the widget its press went to, so that the button it pressed does
// not stay down (and step on by itself); the key's repeats meanwhile are
// dropped. A close of a window is held and asked again after the wait.
//
// Events delivered inside an event loop that a call served during the wait
// runs (a message box) are not the wait's: they pass.
class InputGate : public QObject {
public:
    static InputGate& Get()
    {
        static QPointer<InputGate> gate;
        if (!gate) {
            gate = new InputGate(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(gate);
        }
        return *gate;
    }

    void Begin()
    {
        m_waiting = true;
        m_loopLevel = QThread::currentThread()->loopLevel();
        // The buttons and keys the user holds down as the wait starts (a
        // press of one started it), as the window system last told them.
        m_downAtStart = QGuiApplication::mouseButtons();
        m_keysDownAtStart = m_keysDown;
    }

    void End()
    {
        m_waiting = false;
        m_downAtStart = Qt::NoButton;
        m_keysDownAtStart.clear();
        for (const auto& held : std::exchange(m_releases, {})) {
            const QPointer<QObject> receiver = held.first;
            const std::shared_ptr<QEvent> release = held.second;
            if (!receiver)
                continue;
            QMetaObject::invokeMethod(
                receiver.data(),
                [receiver, release] {
                    if (receiver)
                        QCoreApplication::sendEvent(receiver.data(), release.get());
                },
                Qt::QueuedConnection);
        }
        const QList<QPointer<QWindow>> closes = std::exchange(m_closes, {});
        for (const QPointer<QWindow>& window : closes) {
            if (!window)
                continue;
            // Asked again as the window system asks, when the caller is
            // back in the event loop.
            QMetaObject::invokeMethod(
                window.data(),
                [window] {
                    if (window && !BlockedByModal(window))
                        window->close();
                },
                Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool waiting = m_waiting && QThread::currentThread()->loopLevel() == m_loopLevel;
        const QEvent::Type type = event->type();
        if (!receiver->isWindowType()) {
            // Input methods and tablets reach their objects without a window.
            const bool input = type == QEvent::InputMethod || type == QEvent::TabletEnterProximity ||
                               type == QEvent::TabletLeaveProximity;
            return waiting && input && Drop(event);
        }
        switch (type) {
        case QEvent::Close:
            if (!waiting)
                return false;
            if (!m_closes.contains(static_cast<QWindow*>(receiver)))
                m_closes.append(static_cast<QWindow*>(receiver));
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            m_previousPressDropped = m_lastPressDropped;
            m_lastPressDropped = waiting;
            return waiting && Drop(event);
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease: {
            // A button held as the wait started is released once: here, or
            // in a box a call served during the wait opened (then it passes).
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            const bool heldAtStart = m_downAtStart.testFlag(button);
            m_downAtStart &= ~Qt::MouseButtons(button);
            if (!waiting)
                return false;
            if (heldAtStart)
                m_releases.emplace_back(receiver, std::shared_ptr<QEvent>(event->clone()));
            return Drop(event);
        }
        case QEvent::KeyPress:
            NoteKeyPress(static_cast<QWindow*>(receiver), static_cast<QKeyEvent*>(event));
            return waiting && Drop(event);
        case QEvent::KeyRelease: {
            // As a button's: a key held as the wait started is released
            // once, here or in a box opened meanwhile; its repeats are not
            // its release.
            QPointer<QObject> pressedTo;
            const bool heldAtStart = NoteKeyRelease(static_cast<QKeyEvent*>(event), &pressedTo);
            if (!waiting)
                return false;
            if (heldAtStart)
                m_releases.emplace_back(pressedTo ? pressedTo : QPointer<QObject>(receiver),
                                        std::shared_ptr<QEvent>(event->clone()));
            return Drop(event);
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonDblClick: {
            if (waiting)
                return Drop(event);
            if (!m_previousPressDropped)
                return false;
            // The press before it made a pair with a dropped one, so the
            // window held it back for this double click: it comes as the
            // plain press it is.
            auto* e = static_cast<QMouseEvent*>(event);
            QMouseEvent press(type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress
                                                                  : QEvent::NonClientAreaMouseButtonPress,
                              e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                              e->modifiers(), e->pointingDevice());
            press.setTimestamp(e->timestamp());
            m_previousPressDropped = false;
            QCoreApplication::sendEvent(receiver, &press);
            event->setAccepted(press.isAccepted());
            return true;
        }
        case QEvent::ShortcutOverride:
            // Taken, so that no shortcut is looked for; the key press
            // that follows is dropped below.
            if (!waiting)
                return false;
            event->accept();
            return true;
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::NativeGesture:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::EnterWhatsThisMode:
            return waiting && Drop(event);
        default:
            return false;
        }
    }

private:
    explicit InputGate(QObject* parent) : QObject(parent) {}

    // Taken, so that nothing else acts on it (a touch not taken would come
    // back as a mouse event); a drop is refused.
    static bool Drop(QEvent* event)
    {
        const QEvent::Type type = event->type();
        event->setAccepted(type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop);
        return true;
    }

    // A key the window system reported down and not yet up, with what its
    // press went to (the focus of the window it came to).
    struct HeldKey {
        quint32 scanCode = 0;
        int key = 0;
        QPointer<QObject> pressedTo;
        bool Is(const QKeyEvent* e) const
        {
            return scanCode && e->nativeScanCode() ? scanCode == e->nativeScanCode() : key == e->key();
        }
    };

    void NoteKeyPress(QWindow* window, const QKeyEvent* e)
    {
        if (e->isAutoRepeat())
            return;
        for (const HeldKey& held : m_keysDown)
            if (held.Is(e))
                return;
        m_keysDown.push_back(HeldKey{e->nativeScanCode(), e->key(), window->focusObject()});
    }

    // Forgets the key released; whether it was held as the wait started
    // (then `pressedTo` is what its press went to).
    bool NoteKeyRelease(const QKeyEvent* e, QPointer<QObject>* pressedTo)
    {
        if (e->isAutoRepeat())
            return false;
        std::erase_if(m_keysDown, [e](const HeldKey& held) { return held.Is(e); });
        for (auto it = m_keysDownAtStart.begin(); it != m_keysDownAtStart.end(); ++it) {
            if (it->Is(e)) {
                *pressedTo = it->pressedTo;
                m_keysDownAtStart.erase(it);
                return true;
            }
        }
        return false;
    }

    bool m_waiting = false;
    int m_loopLevel = 0;
    bool m_lastPressDropped = false;
    bool m_previousPressDropped = false;
    // Held down as the wait started, not yet released during it.
    Qt::MouseButtons m_downAtStart;
    std::vector<HeldKey> m_keysDownAtStart;
    // The keys down now, as the window system last reported them (the mouse
    // buttons are Qt's own QGuiApplication::mouseButtons()).
    std::vector<HeldKey> m_keysDown;
    // Releases delivered after the wait, and what to.
    std::vector<std::pair<QPointer<QObject>, std::shared_ptr<QEvent>>> m_releases;
    QList<QPointer<QWindow>> m_closes;
};

// The gate watches from the application's start, so that it knows the keys
// held down as even the first wait of a run begins.
void WatchInputFromTheStart()
{
    InputGate::Get();
}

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
            InputGate::Get().Begin();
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
            InputGate::Get().End();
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

Q_COREAPP_STARTUP_FUNCTION(WatchInputFromTheStart)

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
