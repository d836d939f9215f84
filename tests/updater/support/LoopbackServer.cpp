#include "LoopbackServer.h"

#include <QTcpSocket>

namespace updater::test {

LoopbackServer::LoopbackServer(int maxRequests, int lifetimeMs) : left_(maxRequests)
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    lifetime_.setSingleShot(true);
    connect(&lifetime_, &QTimer::timeout, this, [this] { server_.close(); });
    lifetime_.start(lifetimeMs);
}

QString LoopbackServer::root() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

void LoopbackServer::serve(QTcpSocket* socket)
{
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    if (--left_ < 0) {
        server_.close();
        socket->abort();
        return;
    }
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromUtf8(first.at(1)).mid(1) : QString();
    requested << path;
    const Answer a = answers_.value(path, Answer{QByteArrayLiteral("not found"), 404});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error")
                      + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (a.cutAfter >= 0) {
        socket->write(head + a.body.left(a.cutAfter));
        socket->flush();
        socket->waitForBytesWritten(1000);
        socket->abort();
        return;
    }
    socket->write(head + a.body);
    socket->disconnectFromHost();
}

}  // namespace updater::test
