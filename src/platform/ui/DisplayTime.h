#pragma once
// When the user sees a stimulus and when the answer came, for the reaction
// tests. A picture handed to the window system is drawn on the screen when
// the display server gets to it; a mouse press is time-stamped by the window
// system when it takes it in, and the program may see it later, when it was
// busy drawing or not given the processor.
#include <QtGlobal>
#include <QtCore/qnamespace.h>
#include <functional>
#include <optional>

namespace kv {

// Returns once the display server has drawn everything the program has
// handed to it so far (a round trip to the X server), with the performance
// counter at the moment it had drawn (the server's clock tells it, should
// the program get the answer late). At once, with the counter now, where
// there is no X server (other platforms, tests).
qint64 WaitUntilDrawn();

// Makes the one-time look-ups of WaitUntilDrawn and InputEventCounter (the
// X calls, the server's clock among the server's counters) now, so that the
// first stimulus of a process is timed as every later one: made during its
// wait, they would put round trips to the server between the drawing and
// the start mark. A timed window calls it when it loads.
void PrepareDisplayTime();

// The performance counter at the moment the window system took in an input
// event with the given time stamp (QInputEvent::timestamp()): the counter
// now when the event is on time, the stamped moment when it came later than
// the stamp's own uncertainty. Where the stamps are not those of the X
// server's monotonic clock (other platforms, tests) the counter now.
qint64 InputEventCounter(quint64 timestampMs);

// The mouse buttons the user holds down at this moment, as the X server
// knows them (a query of the pointer). The program's own idea of the held
// buttons comes from the press and release events it was handed, and a
// release it was not handed (one the window system delivered elsewhere or
// not at all) leaves a button held there for good; the server's answer
// does not depend on that. Nothing where there is no X server.
std::optional<Qt::MouseButtons> PointerButtonsHeld();

// Tests: PointerButtonsHeld answers what `held` returns on any platform; an
// empty function restores the platform's own answer.
void SetPointerButtonsForTest(std::function<std::optional<Qt::MouseButtons>()> held);

// Tests: input time stamps taken as the monotonic clock's (true) or never
// (false) on any platform; nothing restores the platform's own answer.
void SetInputStampsForTest(std::optional<bool> monotonicStamps);

}  // namespace kv
