#pragma once

#include <QString>

namespace kv {

// The full path of the named file of the program (a module or a helper
// program built beside it): first next to the program's executable, then in
// the folders of the executable's library search path, where the build
// tree's test, tool and benchmark programs find it. Empty when it is in
// neither.
QString ProgramFilePath(const char* file);

// Opens the named module of the program: first next to the program's
// executable, then in the folders of the executable's library search path
// (the build tree's test, tool and benchmark programs find it there), each
// tried by its full path, so that the search is the executable's even where
// a sanitizer runtime wraps dlopen.
// nullptr when it cannot be opened. The module stays loaded for the run.
void* OpenProgramModule(const char* file);

}  // namespace kv
