#include "platform/LimitedChild.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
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
        m_cursor = qobject_cast<QGuiApplication*>(app) != nullptr;
        if (m_cursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~KeepAnswering()
    {
        if (!m_on)
            return;
        if (m_cursor)
            QGuiApplication::restoreOverrideCursor();
        gAnswering = false;
    }
    KeepAnswering(const KeepAnswering&) = delete;
    KeepAnswering& operator=(const KeepAnswering&) = delete;

    void Serve()
    {
        if (m_on)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
    }

private:
    bool m_on = false;
    bool m_cursor = false;
};

void SetLimit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    setrlimit(resource, &limit);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const char* program, char* const* argv, int output, int null, const ChildLimits& limits)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGXCPU, &standard, nullptr);
    sigaction(SIGPIPE, &standard, nullptr);
    dup2(null, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // The CPU limit ends the child by SIGXCPU, and a second later by SIGKILL
    // should it catch that; no core file is written.
    SetLimit(RLIMIT_CPU, rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds) + 1);
    SetLimit(RLIMIT_AS, rlim_t(limits.addressSpaceBytes), rlim_t(limits.addressSpaceBytes));
    SetLimit(RLIMIT_CORE, 0, 0);
    execv(program, argv);
    _exit(127);
}

}  // namespace

ChildRun RunLimitedChild(const QString& program, const QStringList& arguments, const ChildLimits& limits)
{
    ChildRun run;
    if (program.isEmpty())
        return run;
    std::vector<std::string> texts;
    texts.push_back(QFile::encodeName(program).toStdString());
    for (const QString& a : arguments)
        texts.push_back(QFile::encodeName(a).toStdString());
    std::vector<char*> argv;
    for (std::string& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0)
        StartChild(argv[0], argv.data(), pipeEnds[1], null, limits);
    close(pipeEnds[1]);
    close(null);
    const int output = pipeEnds[0];
    if (pid < 0) {
        close(output);
        return run;
    }
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);

    KeepAnswering answering;
    qint64 served = 0;
    bool open = true;
    bool over = false;
    int status = 0;
    rusage usage{};
    bool ended = false;
    char chunk[65536];
    while (!ended) {
        if (open) {
            pollfd p{output, POLLIN, 0};
            poll(&p, 1, kStepMs);
            for (;;) {
                const ssize_t n = read(output, chunk, sizeof chunk);
                if (n > 0) {
                    if (run.output.size() + n > limits.outputBytes) {
                        over = true;
                        break;
                    }
                    run.output.append(chunk, qsizetype(n));
                    continue;
                }
                if (n == 0)
                    open = false;
                else if (errno == EINTR)
                    continue;
                break;
            }
        } else {
            poll(nullptr, 0, kStepMs / 5);
        }
        if (over || clock.elapsed() > limits.wallMs) {
            kill(pid, SIGKILL);
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            run.end = ChildEnd::Killed;
            break;
        }
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            // Whatever it wrote before its end is still in the pipe.
            for (;;) {
                const ssize_t n = read(output, chunk, sizeof chunk);
                if (n <= 0 || run.output.size() + n > limits.outputBytes)
                    break;
                run.output.append(chunk, qsizetype(n));
            }
            ended = true;
            if (WIFEXITED(status)) {
                run.end = ChildEnd::Exited;
                run.exitCode = WEXITSTATUS(status);
            } else {
                run.end = ChildEnd::Signalled;
                run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            }
        }
        if (!ended && clock.elapsed() - served >= kStepMs) {
            answering.Serve();
            served = clock.elapsed();
        }
    }
    close(output);
    run.wallMs = clock.elapsed();
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKb = usage.ru_maxrss;
    if (run.end == ChildEnd::Exited && run.exitCode == 127 && run.output.isEmpty())
        run.end = ChildEnd::NotStarted;
    return run;
}

}  // namespace kv
