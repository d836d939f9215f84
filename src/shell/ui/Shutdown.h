#pragma once
#include <functional>

namespace kv {

// The shutdown steps run when the main menu unloads: the program marked as
// ending (gProgramEnding: no window asks as it closes), the player-setup
// caller marked "FormUnloadProc", every other loaded window unloaded in load
// order, then the scene databases closed.
void EndProc();

// The store registers how the scene databases are closed at shutdown.
void SetDatabaseCloser(std::function<void()> closer);

}  // namespace kv
