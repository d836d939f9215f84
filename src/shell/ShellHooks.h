#pragma once
// Links from the shell's window-free code to parts that register themselves
// at start-up: the scene store (closing and opening the databases), the wait
// window, and the way the program ends at once. Each link does nothing until
// it is registered.
#include <functional>

namespace kv {

// The store registers how both scene databases are closed (shutdown, program update).
void SetDatabaseCloser(std::function<void()> closer);
void CloseDatabases();

// The store registers how the sample database is closed and opened again
// around a sample-data update (opening reads the installed file).
void SetSampleDbLink(std::function<void()> close, std::function<void()> open);
void CloseSampleDb();
void OpenSampleDb();

// The window side registers how the wait window is shown and hidden.
void SetWaitWindow(std::function<void()> show, std::function<void()> hide);
void ShowWaitWindow();
void HideWaitWindow();

// Ends the program at once, without the shutdown steps. Default: leave the
// event loop with exit code 0. Tests install their own.
void SetProgramEnd(std::function<void()> end);
void EndProgramNow();

}  // namespace kv
