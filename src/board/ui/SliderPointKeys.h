#pragma once
// The mouse on a board's position slider (Slider1) and the keys of its point
// box (txtPoint), as the viewer and the scene editor both take them in their
// event filters.
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QObject;
class QSlider;

namespace kv {

// The point a release at `at` (the slider's pixels) on a position slider goes
// to, by the handle as the slider draws it: on the handle, the point the
// handle shows; elsewhere the point whose handle would stand nearest to the
// release along the groove, within the slider's range. Every board takes
// its slider's point by this rule, whatever the slider's width.
short SliderPointAt(const QSlider& slider, QPointF at);

struct SliderPointHandlers {
    std::function<void()> sliderDown;          // a button pressed on the slider
    std::function<void(short point)> sliderUp; // released, over this point (SliderPointAt)
    std::function<void(int keyCode)> pointKey; // Enter (13) or Tab (9) in the point box
    std::function<void()> pointLeft;           // the point box lost the focus
};

// Keys on the slider (arrows, PageUp / PageDown, Home / End, pressed once or
// held and repeated) and its wheel move the handle by steps of the slider's
// own: after each step the board goes to the point the handle then shows, as
// after a press and release on the handle there (sliderDown, then sliderUp
// with that point), so the shown point and the pitch follow the handle. A
// step made while a mouse button holds the slider is left to the release.
// Failures are reported under unit.
void FollowSliderSteps(QSlider* slider, const QString& unit, const SliderPointHandlers& handlers);

// Runs the handler an event on slider or pointBox calls for; failures of the
// slider handlers and of pointKey are reported under unit. Returns whether
// the event is used up (Enter and Tab in the point box), or nothing when
// watched is neither control.
std::optional<bool> SliderPointEvent(QObject* watched, QEvent* event, const QSlider* slider, const QObject* pointBox,
                                     const QString& unit, const SliderPointHandlers& handlers);

}  // namespace kv
