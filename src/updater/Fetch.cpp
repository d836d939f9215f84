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
    const int code = static_cast<int>(e);
    return (code >= 1 && code <= 199) || (code >= 301 && code <= 399);
}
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

std::optional<QByteArray> Fetch(const QUrl& url, const FetchLimits& limits, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!AllowedAddress(url))
        return fail(QStringLiteral("refused address: %1").arg(url.toString()));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QTimer idle, total;
    idle.setSingleShot(true);
    total.setSingleShot(true);
    bool timedOut = false;
    auto timeout = [&] {
        timedOut = true;
        reply->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, &loop, timeout);
    QObject::connect(&total, &QTimer::timeout, &loop, timeout);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&] { idle.start(limits.idleMs); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(limits.idleMs);
    total.start(limits.totalMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (timedOut)
        return fail(QStringLiteral("timed out: %1").arg(url.toString()));
    if (transportFailure(reply->error()))
        return fail(reply->errorString());
    if (!AllowedAddress(reply->url()))
        return fail(QStringLiteral("refused address: %1").arg(reply->url().toString()));
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return fail(QStringLiteral("no answer: %1").arg(url.toString()));
    return reply->readAll();
}

}  // namespace updater
