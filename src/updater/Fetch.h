#pragma once
// One blocking fetch of a document from the download server. The server is
// reached over HTTPS with the usual certificate checks; plain HTTP is taken
// only for a server on this machine's loopback address. The answer is handed
// on piece by piece as it arrives and never held whole; an answer that grows
// past its limit is refused while it arrives.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace updater {

// True for an address the updater may fetch from.
bool AllowedAddress(const QUrl& url);

struct FetchLimits {
    int idleMs = 30000;             // no data for this long ends the fetch
    int totalMs = 30 * 60 * 1000;   // the whole fetch
};

enum class FetchStatus {
    Received,   // the whole answer arrived (an error status of the server included)
    Failed,     // refused address, broken connection, certificate failure, timeout
    TooLarge,   // the answer grew past its limit
    Stopped,    // the receiver could not take a piece (for example a full disk)
    Cancelled,  // the user left
};

struct FetchResult {
    FetchStatus status = FetchStatus::Failed;
    QString error;  // the cause, for the log
};

// What a fetch needs besides the address.
struct FetchRequest {
    qint64 maxBytes = -1;                                // < 0: no limit
    std::function<bool(const QByteArray& piece)> sink;   // takes each piece; false stops the fetch
    std::function<bool()> cancelled;                     // asked while the fetch waits
    // Which addresses may be fetched, also as the target of a redirect.
    // Unset: AllowedAddress.
    std::function<bool(const QUrl&)> allowed;
};

// Fetches `url` and hands its body to `request.sink` as it arrives. A server
// answer with an error status still gives its body (the check of the body
// then fails). A redirect is followed only to an allowed address and never
// from HTTPS to plain HTTP; a refused one is not requested at all.
FetchResult FetchStreamed(const QUrl& url, const FetchLimits& limits, const FetchRequest& request);

// The whole body of a small document, at most `request.maxBytes` long (its
// sink is not used); nullopt and the cause in `result` otherwise.
std::optional<QByteArray> Fetch(const QUrl& url, const FetchLimits& limits, FetchRequest request,
                                FetchResult* result = nullptr);

}  // namespace updater
