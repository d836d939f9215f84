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

namespace kv {

struct SliderPointHandlers {
    std::function<void()> sliderDown;          // a button pressed on the slider
    std::function<void(QPointF)> sliderUp;     // released, at this point in the slider's pixels
    std::function<void(int keyCode)> pointKey; // Enter (13) or Tab (9) in the point box
    std::function<void()> pointLeft;           // the point box lost the focus
};

// Runs the handler an event on slider or pointBox calls for; failures of the
// slider handlers and of pointKey are reported under unit. Returns whether
// the event is used up (Enter and Tab in the point box), or nothing when
// watched is neither control.
std::optional<bool> SliderPointEvent(QObject* watched, QEvent* event, const QObject* slider, const QObject* pointBox,
                                     const QString& unit, const SliderPointHandlers& handlers);

}  // namespace kv
