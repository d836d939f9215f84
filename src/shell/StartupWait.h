#pragma once
// The start-up wait of the main menu's load: the program waits for the
// server's start-up answer while window events (among them the answer itself)
// are processed.
#include <functional>

namespace kv {

inline constexpr int kStartupWaitRounds = 51;      // the counter runs 0..50
inline constexpr int kStartupWaitRoundMs = 100;

// Runs rounds of roundMs milliseconds, processing events, while answered()
// is false and fewer than maxRounds rounds have run. Within a round answered()
// is looked at every few milliseconds, so the wait ends soon after the answer
// (or a refused connection) arrives. Returns the number of rounds begun.
int WaitForStartupAnswer(const std::function<bool()>& answered, int maxRounds = kStartupWaitRounds,
                         int roundMs = kStartupWaitRoundMs);

}  // namespace kv
