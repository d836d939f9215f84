#include "board/ui/SliderPointKeys.h"

#include "app/ErrorReport.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kv {

std::optional<bool> SliderPointEvent(QObject* watched, QEvent* event, const QObject* slider, const QObject* pointBox,
                                     const QString& unit, const SliderPointHandlers& handlers)
{
    const QEvent::Type type = event->type();
    if (watched == slider) {
        if (type == QEvent::MouseButtonPress) {
            Guarded(unit, handlers.sliderDown);
        } else if (type == QEvent::MouseButtonRelease) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            // The slider still gets the release itself.
            Guarded(unit, [&] { handlers.sliderUp(at); });
        }
        return false;
    }
    if (watched == pointBox) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                Guarded(unit, [&] { handlers.pointKey(key == Qt::Key_Tab ? 9 : 13); });
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            handlers.pointLeft();
        }
        return false;
    }
    return std::nullopt;
}

}  // namespace kv
