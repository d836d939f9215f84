#pragma once
// One blocking fetch of a document from the download server. The server is
// reached over HTTPS with the usual certificate checks; plain HTTP is taken
// only for a server on this machine's loopback address.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace updater {

struct FetchLimits {
    int idleMs = 30000;             // no data for this long ends the fetch
    int totalMs = 30 * 60 * 1000;   // the whole fetch
};

// True for an address the updater may fetch from.
bool AllowedAddress(const QUrl& url);

// The body of the answer. A server answer with an error status still gives
// its body (the check of the body then fails); a refused address, a broken
// connection, a certificate failure or a timeout gives nullopt and `error`.
std::optional<QByteArray> Fetch(const QUrl& url, const FetchLimits& limits, QString* error = nullptr);

}  // namespace updater
