#pragma once

#include <QFile>

namespace kv::test {

// True when a library whose file name contains `name` is mapped into this
// process.
inline bool Mapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

}  // namespace kv::test
