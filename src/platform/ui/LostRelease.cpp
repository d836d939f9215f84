/*
 * An event filter sits on a widget and on its QWindow. The widget's events only tell it when to
 * look for a new QWindow; mouse presses and releases are checked at the QWindow, before widgets
 * see them. An event claiming buttons that are up is replaced by a corrected copy, and other
 * events pass untouched.
 */
#include "platform/ui/LostRelease.h"

#include "platform/ui/DisplayTime.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kv {

namespace {

class ReleaseMend : public QObject {
public:
    explicit ReleaseMend(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        watchHandle();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window) {
            // The window system's window comes with the first show.
            if (e->type() == QEvent::Show || e->type() == QEvent::WinIdChange)
                watchHandle();
            return false;
        }
        if (watched != m_handle)
            return false;
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        // The buttons the event says are held besides its own.
        const Qt::MouseButtons others = me->buttons() & ~Qt::MouseButtons(me->button());
        // The usual event names no other button and passes without a query.
        if (!others)
            return false;
        const std::optional<Qt::MouseButtons> held = PointerButtonsHeld();
        if (!held)
            return false;
        // A left press claiming left and right while only left is held gives right here, and the
        // copy carries left alone.
        const Qt::MouseButtons up = others & ~*held;
        if (!up)
            return false;
        QMouseEvent mended(type, me->position(), me->scenePosition(), me->globalPosition(), me->button(),
                           me->buttons() & ~up, me->modifiers(), me->pointingDevice());
        mended.setTimestamp(me->timestamp());
        // The copy comes through this filter too, and passes once its other buttons are all held.
        QCoreApplication::sendEvent(watched, &mended);
        e->setAccepted(mended.isAccepted());
        return true;
    }

private:
    void watchHandle()
    {
        QWindow* handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        m_handle = handle;
        handle->installEventFilter(this);
    }

    QWidget* m_window;
    // Turns null when the QWindow is destroyed, so a later one is watched afresh.
    QPointer<QWindow> m_handle;
};

}  // namespace

void MendLostButtonReleases(QWidget* window)
{
    if (window)
        new ReleaseMend(window);
}

}  // namespace kv
