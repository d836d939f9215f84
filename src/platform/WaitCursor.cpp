#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace kv {

WaitCursor::WaitCursor()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<const QGuiApplication*>(app) || QThread::currentThread() != app->thread())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_shown = true;
}

WaitCursor::~WaitCursor()
{
    // One kept past the application's end has nothing to give back.
    if (m_shown && QCoreApplication::instance())
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace kv
