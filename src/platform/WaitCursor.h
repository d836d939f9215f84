#pragma once
// The wait cursor over the program's windows for as long as a long piece of
// work runs on the application's thread (a photo's load, a child process
// awaited): shown as the object is made, the cursor before it back as it
// goes, however the work ends (done, refused, or left by an error thrown).
// Nested ones show the one wait cursor until the outermost goes. Nothing is
// shown without a window system or off the application's thread.
namespace kv {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown = false;
};

}  // namespace kv
