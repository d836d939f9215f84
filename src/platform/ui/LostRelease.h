#pragma once
// A mouse release that never reaches the program (the window system handed
// it elsewhere or dropped it) leaves the button held as far as the program
// knows: every later press then claims that button as well, is taken for a
// second button of a press still going on, and goes to the control that
// took the first press instead of the one under the pointer. Installed on a
// window, this mend asks the X server which buttons are really held when a
// press or release claims more than its own button, and hands the window the
// event without the buttons that are up.
class QWidget;

namespace kv {

// Mends the mouse events of `window` (a top-level widget) from now on, for
// as long as it lives. Nothing is mended where the server cannot be asked
// (PointerButtonsHeld, platform/ui/DisplayTime.h).
void MendLostButtonReleases(QWidget* window);

}  // namespace kv
