#pragma once

namespace kv {

// Before anything starts a thread: whether the threads the program needs can
// run. When they cannot, the user is told (on the standard error and in the
// error log, as no window can be shown) and the program must end.
bool RoomForThreads();

// The program's start: start date, wait window, folders, versions, the main
// menu (whose load brings the program to its first usable state), wait window
// hidden. Returns false when start-up failed (the user has been told why).
bool Main();

}  // namespace kv
