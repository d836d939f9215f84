#pragma once
#include "shell/ShellHooks.h"  // SetDatabaseCloser: the store registers how the databases close

namespace kv {

// The shutdown steps run when the main menu unloads: the player-setup caller
// marked "FormUnloadProc", every other loaded window unloaded in load order,
// then the scene databases closed.
void EndProc();

}  // namespace kv
