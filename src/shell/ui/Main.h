#pragma once

namespace kv {

// The program's start: start date, wait window, folders, versions, the main
// menu (whose load brings the program to its first usable state), wait window
// hidden. Returns false when start-up failed (the user has been told why).
bool Main();

}  // namespace kv
