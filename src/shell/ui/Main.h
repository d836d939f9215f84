#pragma once

namespace kv {

// The program's start: start date, wait window, folders, versions, the main
// menu (whose load brings the program to its first usable state), wait window
// hidden. Returns false when start-up failed (the user has been told why).
bool Main();

// Qt's raster painter hands every fill of more than about a hundred rows to
// the worker threads of the global thread pool and waits for them. The
// program's fills are of window size: for them a thread per core means
// starting those threads on the first large paint of a window (the first
// opening of a window paid for them) and a few hundred hand-overs a paint,
// which cost more than the fills themselves, the more so on a busy machine.
// Main limits the pool to one worker for the program's whole run; the
// board's frames, pitch pictures and photos draw as fast with it.
void LimitPaintThreads();

}  // namespace kv
