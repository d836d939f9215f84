#pragma once
// Where the system limits the size of the files a process writes (a limit
// the user or the session set, `ulimit -f`), a write past it would end the
// program at once by the signal the system sends then: a file half made, a
// change lost. With that signal ignored, such a write fails as a write
// ("file too large", EFBIG), and what made it says so as for any failed
// write. Child processes the program limits itself take the system's
// standard back (LimitedChild.h).

namespace kv {

// Called first thing in main: writes past the file-size limit fail as
// writes from then on.
void WritesPastTheSizeLimitFail();

}  // namespace kv
