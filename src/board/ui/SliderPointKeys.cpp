/*
 * Turns mouse and key input on a position slider and its point box into calls of the board's
 * handlers. A mouse release is mapped to a point by asking the style where it would draw the
 * handle, while a key or wheel step takes the position the handle already has. Both ways end in
 * sliderDown followed by sliderUp with a point, so a board needs one path for them. The connection
 * made by FollowSliderSteps handles steps, and the board's event filter passes the other events to
 * SliderPointEvent.
 */
#include "board/ui/SliderPointKeys.h"

#include "app/ErrorReport.h"
#include "board/ScenePlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace kv {

namespace {

// The style's option of the slider at a position, as the slider draws itself.
QStyleOptionSlider SliderOption(const QSlider& slider, int position)
{
    // Filled by hand because QSlider's own initStyleOption is protected. The position is a
    // parameter, so the handle can be measured at any point without moving the slider.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // A horizontal slider is reversed when exactly one of inverted appearance and right-to-left
    // layout holds; a vertical one has its minimum at the bottom unless inverted. This must be
    // read before direction is overwritten below.
    option.upsideDown = slider.orientation() == Qt::Horizontal
                            ? slider.invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider.invertedAppearance();
    option.direction = Qt::LeftToRight;  // the option's upsideDown carries it
    option.sliderPosition = position;
    option.sliderValue = position;
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    if (slider.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

QRect HandleAt(const QSlider& slider, int position)
{
    const QStyleOptionSlider option = SliderOption(slider, position);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

}  // namespace

short SliderPointAt(const QSlider& slider, QPointF at)
{
    const bool horizontal = slider.orientation() == Qt::Horizontal;
    auto along = [horizontal](QPointF p) { return horizontal ? p.x() : p.y(); };
    auto from = [horizontal](const QRect& r) { return horizontal ? double(r.left()) : double(r.top()); };
    auto length = [horizontal](const QRect& r) { return horizontal ? double(r.width()) : double(r.height()); };
    const double x = along(at);
    const int shown = slider.sliderPosition();
    const QRect handle = HandleAt(slider, shown);
    // A handle gripped off its centre and released without moving keeps its point; the rounding
    // below could pick a neighbour.
    if (x >= from(handle) && x < from(handle) + length(handle))
        return static_cast<short>(shown);
    const int low = slider.minimum();
    const int high = slider.maximum();
    if (high <= low)
        return static_cast<short>(low);
    const QRect first = HandleAt(slider, low);
    const QRect last = HandleAt(slider, high);
    // Handle centres at both ends of the range give the scale. With range 0 to 50 and centres at 5
    // and 205, a release at 66 gives 15.25 and so point 15. On a reversed slider c1 is below c0,
    // both differences change sign and the result still holds.
    const double c0 = from(first) + length(first) / 2.0;
    const double c1 = from(last) + length(last) / 2.0;
    if (c1 == c0 || !std::isfinite(x))
        return static_cast<short>(shown);
    const double p = std::floor((x - c0) / (c1 - c0) * (high - low) + 0.5) + low;
    // The limits are applied while p is still a double, since casting a value outside the range of
    // short is undefined.
    if (p <= low)
        return static_cast<short>(low);
    if (p >= high)
        return static_cast<short>(high);
    return static_cast<short>(p);
}

void FollowSliderSteps(QSlider* slider, const QString& unit, const SliderPointHandlers& handlers)
{
    // A step is an action of the slider's own: a value set by the program
    // takes none. The handle already stands on the step's place; the value
    // follows when the step is over.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [slider, unit, handlers](int action) {
        // gSliderDrag or a held button means a drag is under way, and its release will report the
        // point.
        if (action == QAbstractSlider::SliderNoAction || gSliderDrag != 0 || slider->isSliderDown())
            return;
        // sliderPosition is read and not value, which still holds the point before the step.
        const short point = static_cast<short>(slider->sliderPosition());
        Guarded(unit, [&] {
            // Both calls share one guard, so if sliderDown throws, sliderUp is not run.
            handlers.sliderDown();
            handlers.sliderUp(point);
        });
    });
}

std::optional<bool> SliderPointEvent(QObject* watched, QEvent* event, const QSlider* slider, const QObject* pointBox,
                                     const QString& unit, const SliderPointHandlers& handlers)
{
    const QEvent::Type type = event->type();
    if (watched == slider) {
        if (type == QEvent::MouseButtonPress) {
            Guarded(unit, handlers.sliderDown);
        } else if (type == QEvent::MouseButtonRelease) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            // Taken before the slider gets the release itself.
            const short point = SliderPointAt(*slider, at);
            Guarded(unit, [&] { handlers.sliderUp(point); });
        }
        // The slider still has to handle its own press and release, or the handle would not move.
        return false;
    }
    if (watched == pointBox) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                // Return and the keypad's Enter both arrive as 13. Returning true afterwards keeps
                // Tab from moving the focus on.
                Guarded(unit, [&] { handlers.pointKey(key == Qt::Key_Tab ? 9 : 13); });
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            handlers.pointLeft();
        }
        // The box needs its other keys for typing and the focus event for its own state, so these
        // pass through.
        return false;
    }
    // An empty result, unlike false, tells the caller that the event belongs to neither control.
    return std::nullopt;
}

}  // namespace kv
