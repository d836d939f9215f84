#pragma once
// What the user sends to the program's windows while the program is busy
// with work it does not hand back to the user until it is done (a child
// awaited, the wait window's work): dropped, not kept for afterwards. Such
// work keeps the windows answering by handling the window system's events
// now and then; between its Begin and End the clicks, keys, wheel turns,
// touches and drops among them are dropped at the window, before any widget
// or shortcut sees them, and so is what the window system still holds when
// the caller handles it once more before the End. A click right after the
// wait is a single click, even where one made during it was dropped. The
// release of a mouse button or key pressed before the wait (the press that
// started it) is delivered once after it, so that the button pressed is not
// left down. A window's close asked meanwhile is held and asked again once
// the wait is over. A box opened during the wait in an event loop of its
// own (a message) takes the user's input.
//
// On the application's thread only; nothing without an application. A wait
// begun within another is part of it.
namespace kv {

void BeginInputWait();
// Ends the wait begun last. Whatever input the window system holds should
// have been handled first (and so dropped).
void EndInputWait();

}  // namespace kv
