#include "platform/ui/GuardedApplication.h"

#include "platform/Dialogs.h"

#include <QEvent>
#include <QMetaObject>
#include <QThread>

namespace kv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::SetUnexpectedErrorHandler(ErrorHandler handler) { m_handler = std::move(handler); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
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
