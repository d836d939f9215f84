#include "platform/ui/SessionBusStart.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace kv {

SessionBusStart::SessionBusStart()
{
    // The desktop platforms' accessibility support is the one that connects;
    // a platform that shows nothing never does.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb" || platform == u"wayland")
        m_thread = std::thread([] { QDBusConnection::sessionBus(); });
}

SessionBusStart::~SessionBusStart()
{
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace kv
