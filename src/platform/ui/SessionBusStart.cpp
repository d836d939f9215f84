#include "platform/ui/SessionBusStart.h"

#include <QDBusConnection>

namespace kv {

SessionBusStart::SessionBusStart()
    : m_thread([] { QDBusConnection::sessionBus(); })
{
}

SessionBusStart::~SessionBusStart()
{
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace kv
