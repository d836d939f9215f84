#include "platform/ui/GuardedApplication.h"

#include "platform/Dialogs.h"

#include <QEvent>
#include <QMetaObject>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace kv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::SetUnexpectedErrorHandler(ErrorHandler handler) { m_handler = std::move(handler); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // Windows live on the program's thread: only there are closes followed.
    QSet<const QObject*>* closing = nullptr;
    const QObject* window = nullptr;
    if (event->type() == QEvent::Close && QThread::currentThread() == thread()) {
        if (receiver->isWidgetType()) {
            window = receiver;
            closing = &m_widgetsClosing;
            // The window's own close, asked again (by code) while it is handled.
            if (m_widgetsClosing.contains(window)) {
                event->ignore();
                return true;
            }
        } else if (receiver->isWindowType()) {
            // The window system's close of a window: the widget it shows
            // stands for it. Any close of it already under way decides.
            for (const QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == receiver)
                    window = top;
            closing = &m_systemClosing;
            if (window && (m_widgetsClosing.contains(window) || m_systemClosing.contains(window))) {
                event->ignore();
                return true;
            }
        }
    }
    if (window)
        closing->insert(window);
    const auto closed = qScopeGuard([closing, window] {
        if (window)
            closing->remove(window);
    });
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A window whose close failed half-way keeps what it holds.
        if (event->type() == QEvent::Close)
            event->ignore();
        std::exception_ptr error = std::current_exception();
        if (QThread::currentThread() == thread())
            unexpectedError(error);
        else
            QMetaObject::invokeMethod(this, [this, error] { unexpectedError(error); }, Qt::QueuedConnection);
    }
    return false;
}

void GuardedApplication::unexpectedError(std::exception_ptr error)
{
    try {
        if (m_handler)
            m_handler(error);
    } catch (...) {
        // The handler's own failure is dropped.
    }
    if (m_boxPendingOrOpen)
        return;
    m_boxPendingOrOpen = true;
    QMetaObject::invokeMethod(this, [this] { tell(); }, Qt::QueuedConnection);
}

void GuardedApplication::tell()
{
    try {
        MsgBox(kUnexpectedErrorMessage);
    } catch (...) {
        // A box that cannot be shown is left at that.
    }
    m_boxPendingOrOpen = false;
}

}  // namespace kv
