#pragma once

namespace kv {

// Opens the named module of the program: first next to the program's
// executable, then by its name through the executable's library search path
// (the build tree's test, tool and benchmark programs find it there).
// nullptr when it cannot be opened. The module stays loaded for the run.
void* OpenProgramModule(const char* file);

}  // namespace kv
