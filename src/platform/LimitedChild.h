#pragma once
// Running a helper program as a child process under hard limits, for work
// whose cost its input decides (decoding a file the user chose): the child
// gets at most so many seconds of CPU time and so much address space, set
// before it starts; it is killed when it stops using the processor (its CPU
// time does not grow for a while: asleep or blocked, not waiting for the
// processor on a busy machine), when it runs longer than a hard wall-clock
// limit, or when it writes more than it may; whatever it writes to its
// standard output comes back, into memory the caller may provide. Its
// standard input and error are the null device, and it inherits no other
// descriptor of the program.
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
// single click, even where one made during it was dropped. The release of a
// mouse button or key pressed before the wait (the press that started it)
// is delivered once after it, so that the button pressed is not left down. A
// window's close asked meanwhile is held and asked again once the wait is
// over. A child started while another one is awaited is awaited without
// that.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace kv {

struct ChildLimits {
    int cpuSeconds = 1;                 // CPU time of the child, all its threads
    qint64 addressSpaceBytes = 1 << 30;  // its whole address space
    int wallMs = 10000;                 // from the start to its end, however it works
    // Its CPU time grows by nothing for this long: it is asleep or blocked,
    // and is ended then (0: only the wall-clock limit ends it). A child that
    // waits for the processor on a busy machine still gets some of it, so
    // its time grows and it goes on, up to wallMs.
    int idleMs = 0;
    qint64 outputBytes = 1 << 20;       // its standard output
};

enum class ChildEnd {
    Exited,      // ended by itself; see exitCode
    Signalled,   // ended by a signal (a crash, or the CPU limit)
    Killed,      // killed here: see ChildKill
    NotStarted,  // the program could not be started; see startErrno
};

// Why a child was killed here.
enum class ChildKill {
    None,
    WallClock,  // over the wall-clock limit
    Idle,       // its CPU time stood still for idleMs
    Output,     // it wrote more than the output limit or the caller's room (so
                // told also when it had ended by itself by the time that was read)
};

struct ChildRun {
    ChildEnd end = ChildEnd::NotStarted;
    int exitCode = -1;  // with Exited
    int signal = 0;     // with Signalled
    ChildKill killed = ChildKill::None;  // with Killed
    QByteArray output;  // its standard output, up to the limit (without an output target)
    qint64 outputSize = 0;  // the bytes of its standard output read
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

// Where a child's standard output is read to, in place of ChildRun::output:
// each read goes straight into the room the target gives for the bytes that
// come next (`received` bytes into the output), so that a large answer lands
// where it is kept, without a copy. No room means that nothing more may
// come: more output is over the limit, and the child is killed.
class ChildOutputTarget {
public:
    virtual ~ChildOutputTarget() = default;
    virtual std::span<char> Room(qint64 received) = 0;
};

// Memory a child may write a large answer into, which the program then maps
// without a copy (a pipe copies every byte once more and the program's side
// is page after page of fresh memory). The child gets it as its descriptor 4
// (kChildSharedFd), a file in memory it writes like any file; a child may
// make it no larger than its output limit. After the child's end the size is
// sealed, so that nothing that may still hold it can cut it short under the
// program's mapping.
inline constexpr int kChildSharedFd = 4;
class ChildSharedMemory {
public:
    ChildSharedMemory();
    ~ChildSharedMemory();
    ChildSharedMemory(const ChildSharedMemory&) = delete;
    ChildSharedMemory& operator=(const ChildSharedMemory&) = delete;
    // False when the system gives no such memory: the child then has no
    // descriptor 4.
    bool Valid() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // After the child's end: its bytes, mapped privately (a write copies the
    // page it writes), when it wrote exactly `size` bytes; null otherwise.
    // Give the mapping back with UnmapChildMemory(data, size).
    uchar* MapExactly(qint64 size);

private:
    int m_fd = -1;
};
void UnmapChildMemory(uchar* data, qint64 size);

// Runs `program` with `arguments` under `limits` and waits for its end; its
// output goes to `target` when one is given, and `shared`, when given and
// valid, is the child's descriptor 4.
ChildRun RunLimitedChild(const QString& program, const QStringList& arguments, const ChildLimits& limits,
                         ChildOutputTarget* target = nullptr, ChildSharedMemory* shared = nullptr);

// The CPU time a child process has used so far, in nanoseconds (negative
// when it cannot be read), as the idle rule reads it: the system's CPU clock
// of the process. Tests may put a clock of their own in its place.
using ChildCpuClock = std::function<qint64(qint64 pid)>;
ChildCpuClock& ChildCpuClockInUse();

}  // namespace kv
