// The web transport module (korvanta_web): the only code of the program that
// links Qt Network. The program loads it the first time it makes a request.
#include "platform/WebTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// The result is used unchecked by the functions below, so they accept only devices that Get or
// Post returned.
QNetworkReply* Reply(QIODevice* device) { return qobject_cast<QNetworkReply*>(device); }

QObject* MakeManager(QObject* parent) { return new QNetworkAccessManager(parent); }

QIODevice* Get(QObject* manager, const QString& url, int idleMs)
{
    QNetworkRequest request{QUrl(url)};
    // The timeout runs while no bytes move, so a slow but steady transfer is not cut; with zero or
    // less none is set.
    if (idleMs > 0)
        request.setTransferTimeout(idleMs);
    return static_cast<QNetworkAccessManager*>(manager)->get(request);
}

QIODevice* Post(QObject* manager, const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                const QByteArray& body)
{
    QNetworkRequest request{QUrl(url)};
    // A later pair with the same name replaces the earlier one.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return static_cast<QNetworkAccessManager*>(manager)->post(request, body);
}

void OnFinished(QIODevice* reply, QObject* context, std::function<void()> call)
{
    // Destroying context drops the connection, so call cannot run after its owner has gone. A
    // finish signalled before this connection is not reported.
    QObject::connect(Reply(reply), &QNetworkReply::finished, context, std::move(call));
}

void OnProgress(QIODevice* reply, QObject* context, std::function<void(qint64)> call)
{
    // The second argument, the expected total, is dropped; it is -1 when the size is unknown.
    QObject::connect(Reply(reply), &QNetworkReply::downloadProgress, context,
                     [call = std::move(call)](qint64 received, qint64) { call(received); });
}

bool IsRunning(QIODevice* reply) { return Reply(reply)->isRunning(); }
bool IsFinished(QIODevice* reply) { return Reply(reply)->isFinished(); }
void Abort(QIODevice* reply) { Reply(reply)->abort(); }
void SetReadBufferSize(QIODevice* reply, qint64 size) { Reply(reply)->setReadBufferSize(size); }

int HttpStatus(QIODevice* reply)
{
    // Without an HTTP response the attribute is an invalid variant, which toInt turns into 0.
    return Reply(reply)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// HTTP error statuses such as 404 count as failures too. While the reply is running, false only
// means no error so far; why is written only on failure and may be null.
bool Failed(QIODevice* reply, QString* why)
{
    QNetworkReply* r = Reply(reply);
    if (r->error() == QNetworkReply::NoError)
        return false;
    if (why)
        *why = r->errorString();
    return true;
}

// The entries are positional: their order must match the fields of the table type.
const kv::WebTransportApi kApi{kv::kWebTransportVersion, &MakeManager, &Get, &Post, &OnFinished, &OnProgress,
                               &IsRunning, &IsFinished, &Abort, &SetReadBufferSize, &HttpStatus, &Failed};

}  // namespace

extern "C" Q_DECL_EXPORT const kv::WebTransportApi* kvWebTransportApi() { return &kApi; }
