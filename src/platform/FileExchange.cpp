/*
 * Swaps two directory entries with one renameat2 call using RENAME_EXCHANGE, repeated while a
 * signal interrupts it; any other error returns false.
 */
#include "platform/FileExchange.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>

namespace kv {

bool ExchangeFiles(const QString& a, const QString& b)
{
    const QByteArray from = QFile::encodeName(a);
    const QByteArray to = QFile::encodeName(b);
    int rc = -1;
    do {
        rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace kv
