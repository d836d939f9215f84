#pragma once
// Things that are not regular files, put where the program expects one of
// its files: a named pipe (no program writes into it), a folder, a device
// (a symbolic link to /dev/zero) and a symbolic link to each of a pipe, a
// folder and a device (/dev/null). A road that opens such a thing as a file
// waits for good on the pipe; the guard turns that into a failed test.
#include <QString>

#include <functional>
#include <vector>

namespace kv::test {

enum class Special { Pipe, Folder, Device, LinkToPipe, LinkToFolder, LinkToDevice };

struct SpecialKind {
    Special kind;
    const char* name;
};
// Every kind, in the order above.
const std::vector<SpecialKind>& SpecialKinds();
// The kinds a writer may meet without a device behind them (a test run as
// root with the fault put back would replace a device of the system).
const std::vector<SpecialKind>& SpecialKindsWithoutDevices();

// Puts the thing at path (its folder made first); what a link leads to lies
// beside it, named path + ".target". False when it could not be made.
bool MakeSpecial(Special kind, const QString& path);
// Puts a symbolic link at path that leads nowhere (to path + ".target",
// which is not there). A program that follows it makes a file at the target.
bool MakeDanglingLink(const QString& path);
// Whether anything (a file, a folder, a link) lies at the dangling link's
// target: a sign that something followed the link.
bool DanglingTargetMade(const QString& path);
// Puts a sparse file of size bytes at path (no disk used): the size the
// system gives, but nothing but zeros to read.
bool MakeSparseFile(const QString& path, qint64 size);
// What a table row puts in a file's place: a special kind, a link that
// leads nowhere, or (for files read whole) a sparse file of kOversizedBytes.
struct Planting {
    const char* name;
    std::function<bool(const QString&)> make;
    enum Kind { Special, Dangling, Oversized } kind;
};
inline constexpr qint64 kOversizedBytes = qint64(512) * 1024 * 1024;
// Every special kind, then a link that leads nowhere, then with oversized
// the sparse file.
std::vector<Planting> Plantings(bool oversized = false);

// A file that may not be written, by anyone: not even an administrator,
// whom the file's mode does not stop (the file system's immutable flag).
// Writes through a handle opened before fail too. False when the file
// system or the test's rights do not allow it. Lifted again by
// AllowWrites, and by the guard's end.
bool ForbidWrites(const QString& path);
void AllowWrites(const QString& path);
class WritesForbidden {
public:
    explicit WritesForbidden(const QString& path) : m_path(path), m_on(ForbidWrites(path)) {}
    ~WritesForbidden() { Lift(); }
    WritesForbidden(const WritesForbidden&) = delete;
    WritesForbidden& operator=(const WritesForbidden&) = delete;
    bool On() const { return m_on; }
    void Lift()
    {
        if (m_on)
            AllowWrites(m_path);
        m_on = false;
    }

private:
    QString m_path;
    bool m_on;
};

// A file or folder that no one may write, by what holds for the test's
// user: the immutable flag for the administrator (whom a mode does not
// stop), else the mode (0444 a file, 0555 a folder). A mode stops only the
// openings after it: a file opened for writing before is still written.
// Lifted (the flag taken off, the mode put back) by Lift and the guard's end.
class NoOneMayWrite {
public:
    NoOneMayWrite() = default;
    ~NoOneMayWrite() { Lift(); }
    NoOneMayWrite(const NoOneMayWrite&) = delete;
    NoOneMayWrite& operator=(const NoOneMayWrite&) = delete;
    // False when nothing here keeps writers out of path.
    bool Put(const QString& path);
    // Whether the mode keeps writers out (rather than the flag).
    bool ByMode() const { return m_mode >= 0; }
    void Lift();

private:
    QString m_path;
    bool m_flag = false;
    int m_mode = -1;
};

// Takes away what MakeSpecial, MakeDanglingLink or MakeSparseFile put at
// path and beside it; a link goes, never what it leads to (except the
// target a dangling link was followed to).
void RemoveSpecial(const QString& path);

// While one lives, a test that hangs longer than the given seconds ends the
// test program with a message naming what it was doing. Generous: only a
// hang trips it, never a slow machine.
class HangGuard {
public:
    explicit HangGuard(const QString& what, unsigned seconds = 240);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    // Names what the test is doing now.
    void Doing(const QString& what);
};

}  // namespace kv::test
