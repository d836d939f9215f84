#pragma once
// Things that are not regular files, put where the program expects one of
// its files: a named pipe (no program writes into it), a folder, a device
// (a symbolic link to /dev/zero) and a symbolic link to each of a pipe, a
// folder and a device (/dev/null). A road that opens such a thing as a file
// waits for good on the pipe; the guard turns that into a failed test.
#include <QString>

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
// Takes away what MakeSpecial put at path and beside it; a link goes, never
// what it leads to.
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
