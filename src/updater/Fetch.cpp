/*
 * Runs one download as a blocking call: a local event loop waits while the reply's signals, two
 * timeouts and a cancel poll act on shared local state. Each received piece is counted against the
 * size limit before the sink gets it. Whatever ends the transfer early is recorded once, and the
 * reply is then aborted, which ends the loop. After the loop the recorded cause is looked at
 * first, then the reply's own error, and last the data still buffered.
 */
#include "Fetch.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace updater {

namespace {
bool loopbackHost(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Transport failures, as opposed to an answer of the server with an error status.
bool transportFailure(QNetworkReply::NetworkError e)
{
    // Qt numbers network errors from 1, proxy errors from 101, content errors from 201, protocol
    // errors from 301 and server errors from 401. The content and server groups are left out, so a
    // 404 (203) still passes as an answer with a body.
    const int code = static_cast<int>(e);
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}

// How much of the answer the network layer may hold before it waits for us.
constexpr qint64 kReadBuffer = 1 << 20;
// How often a waiting fetch asks whether the user left.
constexpr int kCancelPollMs = 50;
}  // namespace

bool AllowedAddress(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    return scheme == QStringLiteral("http") && loopbackHost(url.host());
}

FetchResult FetchStreamed(const QUrl& url, const FetchLimits& limits, const FetchRequest& request)
{
    // A predicate given by the caller replaces AllowedAddress entirely; it is not an additional
    // test.
    const auto allowed = [&](const QUrl& u) { return request.allowed ? request.allowed(u) : AllowedAddress(u); };
    FetchResult result;
    auto end = [&](FetchStatus status, const QString& why) {
        result.status = status;
        result.error = why;
        return result;
    };
    // Asked before anything is sent, so a fetch begun after the user left makes no request.
    if (request.cancelled && request.cancelled())
        return end(FetchStatus::Cancelled, QStringLiteral("cancelled: %1").arg(url.toString()));
    if (!allowed(url))
        return end(FetchStatus::Failed, QStringLiteral("refused address: %1").arg(url.toString()));

    // Declared before the reply, so that it is destroyed after it: the manager is the reply's
    // parent and would otherwise delete it first.
    QNetworkAccessManager manager;
    QNetworkRequest netRequest(url);
    // Every redirect is looked at before it is followed.
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    netRequest.setMaximumRedirectsAllowed(5);
    std::unique_ptr<QNetworkReply> reply(manager.get(netRequest));
    // Once this much is unread, the network layer stops taking more, so a slow sink does not make
    // the answer pile up in memory.
    reply->setReadBufferSize(kReadBuffer);

    QEventLoop loop;
    QTimer idle, total, cancelPoll;
    idle.setSingleShot(true);
    total.setSingleShot(true);
    std::optional<FetchStatus> stopped;
    QString why;
    qint64 received = 0;
    // Only the first cause counts. The abort makes the reply finish with an error of its own,
    // which must not replace the cause recorded here.
    auto stop = [&](FetchStatus status, const QString& cause) {
        if (stopped)
            return;
        stopped = status;
        why = cause;
        reply->abort();
    };
    auto timeout = [&] { stop(FetchStatus::Failed, QStringLiteral("timed out: %1").arg(url.toString())); };
    QObject::connect(&idle, &QTimer::timeout, &loop, timeout);
    QObject::connect(&total, &QTimer::timeout, &loop, timeout);
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (request.cancelled && request.cancelled())
            stop(FetchStatus::Cancelled, QStringLiteral("cancelled: %1").arg(url.toString()));
    });
    // The address the current request went to: the redirect's target is
    // judged against this hop, as the reply already carries the target when
    // the redirect is announced.
    QUrl hop = url;
    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        const bool downgrade = hop.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0
                               && target.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0;
        if (downgrade || !allowed(target)) {
            stop(FetchStatus::Failed, QStringLiteral("refused redirect from %1 to %2").arg(hop.toString(), target.toString()));
            return;
        }
        hop = target;
        emit reply->redirectAllowed();
    });
    // An announced length over the limit ends the fetch before the body is read; a length equal to
    // the limit passes. Without an announced length, the count of received bytes decides.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (request.maxBytes >= 0 && length.isValid() && length.toLongLong() > request.maxBytes)
            stop(FetchStatus::TooLarge, QStringLiteral("answer of %1 bytes, more than %2: %3")
                                            .arg(length.toLongLong()).arg(request.maxBytes).arg(url.toString()));
    });
    // The piece that crosses the limit is counted but not handed on. Earlier pieces have already
    // reached the sink, so the receiver must discard them when the fetch does not end as Received.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        idle.start(limits.idleMs);
        while (!stopped && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(64 * 1024);
            if (piece.isEmpty())
                break;
            received += piece.size();
            if (request.maxBytes >= 0 && received > request.maxBytes) {
                stop(FetchStatus::TooLarge, QStringLiteral("answer longer than %1 bytes: %2")
                                                .arg(request.maxBytes).arg(url.toString()));
                return;
            }
            if (request.sink && !request.sink(piece)) {
                stop(FetchStatus::Stopped, QStringLiteral("received data could not be stored: %1").arg(url.toString()));
                return;
            }
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&] { idle.start(limits.idleMs); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Started before any data comes, as a silent server would otherwise never set off the idle
    // timeout. The total timer is never restarted, so it also ends a transfer that trickles just
    // fast enough to keep the idle one from firing.
    idle.start(limits.idleMs);
    total.start(limits.totalMs);
    cancelPoll.start(kCancelPollMs);
    // All events run while the fetch waits, so that the window can be closed.
    if (!reply->isFinished())
        loop.exec(QEventLoop::AllEvents);

    // Must come before the error check: after an abort the reply reports a cancelled operation,
    // which would be told as a failed transfer.
    if (stopped)
        return end(*stopped, why);
    if (transportFailure(reply->error()))
        return end(FetchStatus::Failed, QStringLiteral("transfer failed (%1, %2): %3")
                                            .arg(reply->errorString())
                                            .arg(static_cast<int>(reply->error()))
                                            .arg(url.toString()));
    // The reply's address is the last one reached after redirects, so the final source is tested
    // too.
    if (!allowed(reply->url()))
        return end(FetchStatus::Failed, QStringLiteral("refused address: %1").arg(reply->url().toString()));
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return end(FetchStatus::Failed, QStringLiteral("no answer: %1").arg(url.toString()));
    // What is left after the last readyRead.
    const QByteArray rest = reply->readAll();
    // The rest passes the same count and the same sink as the other pieces. If the reply had
    // finished before the loop started, this could be the whole body.
    if (!rest.isEmpty()) {
        received += rest.size();
        if (request.maxBytes >= 0 && received > request.maxBytes)
            return end(FetchStatus::TooLarge,
                       QStringLiteral("answer longer than %1 bytes: %2").arg(request.maxBytes).arg(url.toString()));
        if (request.sink && !request.sink(rest))
            return end(FetchStatus::Stopped, QStringLiteral("received data could not be stored: %1").arg(url.toString()));
    }
    return end(FetchStatus::Received, QString());
}

// The request is taken by value, so setting the sink here leaves the caller's copy unchanged.
std::optional<QByteArray> Fetch(const QUrl& url, const FetchLimits& limits, FetchRequest request,
                                FetchResult* result)
{
    QByteArray body;
    request.sink = [&](const QByteArray& piece) {
        body += piece;
        return true;
    };
    const FetchResult r = FetchStreamed(url, limits, request);
    if (result)
        *result = r;
    // A body received only in part is dropped; an empty answer still returns an empty array, not
    // nullopt.
    if (r.status != FetchStatus::Received)
        return std::nullopt;
    return body;
}

}  // namespace updater
