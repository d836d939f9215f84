#pragma once

namespace kv {

// The program's start: start date, wait window, folders, versions, the main
// menu (whose load brings the program to its first usable state), wait window
// hidden. Returns false when start-up failed (the user has been told why).
bool Main();

// Qt's raster painter hands every fill of more than about a hundred rows to
// the worker threads of the global thread pool and waits for them. For the
// first paint of the wait window and the main menu that means starting a
// thread per core and a few hundred hand-overs, which costs more than the
// fills themselves, the more so on a busy machine. Main holds the pool to
// one worker until the menu has painted; the menu then ends the hold and
// later paints use the pool as before. Ending it twice, or without a hold,
// does nothing.
void HoldPaintThreadsForStartup();
void EndStartupPaintThreadHold();

}  // namespace kv
