#include "LoopbackServer.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

namespace updater::test {

namespace {
// A self-signed certificate for 127.0.0.1, valid 2000-2199, with its key;
// made for these tests only.
const char kTestCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABELUf/tnnzcJsX/V
CElMPlC68zQuOYj2kOEkT0VvvOb1JxhsnGRxsQxADNGdDsYwBzh9biTHn6vpkaPP
m2HnayajQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAdBgNV
HQ4EFgQUWFuKjlsWplJTLL6fyZ/+jNErP8swCgYIKoZIzj0EAwIDSAAwRQIhAI/t
vcHYdhsio6HxWJ8GOH0D4D97YVOkELFZCJu2VibqAiAmHGMXzC5aYM84cYcQsVHe
2xQGBw8GkXFE5GVNytrRDQ==
-----END CERTIFICATE-----
)";
const char kTestKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgstquEdoEztjzgV1u
qFVBj7nyirIHYBQHaleK67JzjQihRANCAARC1H/7Z583CbF/1QhJTD5QuvM0LjmI
9pDhJE9Fb7zm9ScYbJxkcbEMQAzRnQ7GMAc4fW4kx5+r6ZGjz5th52sm
-----END PRIVATE KEY-----
)";

QSslCertificate testCertificate() { return QSslCertificate(QByteArray(kTestCertificate), QSsl::Pem); }
}  // namespace

QSslConfiguration TrustTestCertificate()
{
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(testCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    return before;
}

LoopbackServer::LoopbackServer(int maxRequests, int lifetimeMs, Scheme scheme) : scheme_(scheme), left_(maxRequests)
{
    if (scheme == Scheme::Https) {
        auto tls = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(testCertificate());
        config.setPrivateKey(QSslKey(QByteArray(kTestKey), QSsl::Ec, QSsl::Pem));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(config);
        server_ = std::move(tls);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    lifetime_.setSingleShot(true);
    connect(&lifetime_, &QTimer::timeout, this, [this] { server_->close(); });
    lifetime_.start(lifetimeMs);
}

QString LoopbackServer::root() const
{
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(scheme_ == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(server_->serverPort());
}

void LoopbackServer::serve(QTcpSocket* socket)
{
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    if (--left_ < 0) {
        server_->close();
        socket->abort();
        return;
    }
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromUtf8(first.at(1)).mid(1) : QString();
    requested << path;
    const Answer a = answers_.value(path, Answer{QByteArrayLiteral("not found"), 404});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error")
                      + "\r\nContent-Type: application/octet-stream\r\n";
    if (!a.location.isEmpty())
        head += "Location: " + a.location + "\r\n";
    if (a.generated < 0 || a.announce)
        head += "Content-Length: " + QByteArray::number(a.generated < 0 ? a.body.size() : a.generated) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (a.generated >= 0) {
        socket->write(head);
        stream(socket, a.generated);
        return;
    }
    if (a.trickleMs > 0) {
        socket->write(head);
        trickle(socket, a.body, a.trickleMs);
        return;
    }
    if (a.cutAfter >= 0) {
        socket->write(head + a.body.left(a.cutAfter));
        socket->flush();
        socket->waitForBytesWritten(30000);  // returns once written; bounded against a hang
        socket->abort();
        return;
    }
    socket->write(head + a.body);
    socket->disconnectFromHost();
}

void LoopbackServer::trickle(QTcpSocket* socket, QByteArray body, int intervalMs)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent >= body.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}

void LoopbackServer::stream(QTcpSocket* socket, qint64 left)
{
    // Pieces of a fixed pattern, written only while little waits unsent, so
    // the server itself holds next to nothing.
    static const QByteArray piece(64 * 1024, 'k');
    auto remaining = std::make_shared<qint64>(left);
    auto feed = [this, socket, remaining] {
        while (*remaining > 0 && socket->bytesToWrite() < 256 * 1024
               && socket->state() == QAbstractSocket::ConnectedState) {
            const qint64 n = std::min<qint64>(*remaining, piece.size());
            socket->write(piece.constData(), n);
            *remaining -= n;
            generatedSent += n;
        }
        if (*remaining == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    feed();
}

}  // namespace updater::test
