#pragma once
// Running a helper program as a child process under hard limits, for work
// whose cost its input decides (decoding a file the user chose): the child
// gets at most so many seconds of CPU time and so much address space, set
// before it starts; it is killed when it runs longer than a wall-clock limit
// or writes more than it may; whatever it writes to its standard output comes
// back. Its standard input and error are the null device, and it inherits no
// other descriptor of the program.
//
// The child ends with the program: it leads a process group of its own, and
// whatever it started is killed with it when the wait ends, however it ends;
// when the program dies (killed, crashed) the child is killed by the system.
// A program started with SIGCHLD ignored gets the default back at the first
// child, so that the child's end can be awaited.
//
// While the child runs, the caller's thread keeps the program's windows
// answering: when it is the application's thread and a window system runs,
// the wait cursor is shown and the events that come without the user (paints,
// exposures, the window system's questions) are processed, but no timer or
// socket notice, so the caller's state changes under it no more than a
// window's paint changes it. What the user sends meanwhile (clicks, keys,
// wheel, touch, drops) is dropped, not kept for afterwards, including what
// is still queued when the child ends; a click right after the wait is a
// single click, even where one made during it was dropped. A window's close
// asked meanwhile is held and asked again once the wait is over. A child
// started while another one is awaited is awaited without that.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

struct ChildLimits {
    int cpuSeconds = 1;                 // CPU time of the child, all its threads
    qint64 addressSpaceBytes = 1 << 30;  // its whole address space
    int wallMs = 10000;                 // from the start to its end
    qint64 outputBytes = 1 << 20;       // its standard output
};

enum class ChildEnd {
    Exited,      // ended by itself; see exitCode
    Signalled,   // ended by a signal (a crash, or the CPU limit)
    Killed,      // killed here: over the wall-clock or output limit
    NotStarted,  // the program could not be started; see startErrno
};

struct ChildRun {
    ChildEnd end = ChildEnd::NotStarted;
    int exitCode = -1;  // with Exited
    int signal = 0;     // with Signalled
    QByteArray output;  // its standard output, up to the limit
    double cpuSeconds = 0;  // the child's CPU time, user and system
    qint64 peakKb = 0;      // the child's highest resident memory
    qint64 wallMs = 0;
    // With NotStarted: why (errno) — ENOENT for a program that is not there,
    // EACCES for one that may not be run, EAGAIN or ENOMEM when the system
    // could not make the process.
    int startErrno = 0;
    // Ended by itself with exit code 0.
    bool Succeeded() const { return end == ChildEnd::Exited && exitCode == 0; }
};

// Runs `program` with `arguments` under `limits` and waits for its end.
ChildRun RunLimitedChild(const QString& program, const QStringList& arguments, const ChildLimits& limits);

}  // namespace kv
