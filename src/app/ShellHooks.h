#pragma once
// Links from window-free code to the window side, registered by the shell at
// start-up: the wait window, and the way the program ends at once. Each link
// does nothing until it is registered (the program end defaults to leaving
// the event loop).
#include <functional>

namespace kv {

// The window side registers how the wait window is shown and hidden.
void SetWaitWindow(std::function<void()> show, std::function<void()> hide);
void ShowWaitWindow();
void HideWaitWindow();

// The wait window for the time of one piece of work, shown unless it is up
// already (then left up when the piece ends).
class WaitWindowScope {
public:
    WaitWindowScope();
    ~WaitWindowScope();
    WaitWindowScope(const WaitWindowScope&) = delete;
    WaitWindowScope& operator=(const WaitWindowScope&) = delete;

private:
    bool m_shown;
};

// Long work on the application's thread (a large file copied) calls this
// between its pieces: the window side keeps the wait window, when shown,
// painted (it handles the window system's events, the user's input
// dropped). Nothing until it is registered.
void SetWaitWindowKeeper(std::function<void()> keep);
void KeepWaitWindowShown();

// Ends the program at once, without the shutdown steps. Default: leave the
// event loop with exit code 0. Tests install their own.
void SetProgramEnd(std::function<void()> end);
void EndProgramNow();

}  // namespace kv
