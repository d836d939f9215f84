#include "support/HttpTestServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace kv::test {

namespace {
QByteArray ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

HttpTestServer::HttpTestServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { onReadyRead(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HttpTestServer::~HttpTestServer() { m_server.close(); }

QString HttpTestServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port()) + path;
}

QStringList HttpTestServer::requestedPaths() const
{
    QStringList out;
    for (const Request& r : m_requests)
        out << r.path;
    return out;
}

quint16 HttpTestServer::ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpTestServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("kvBuffer").toByteArray() + socket->readAll();
    socket->setProperty("kvBuffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request req;
    const QList<QByteArray> headLines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = headLines.value(0).trimmed().split(' ');
    req.method = start.value(0);
    req.path = QString::fromLatin1(start.value(1));
    for (qsizetype i = 1; i < headLines.size(); ++i) {
        const QByteArray line = headLines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    const qsizetype length = req.headers.value("content-length", "0").toLongLong();
    if (buffer.size() - headEnd - 4 < length)
        return;  // the body is still coming
    req.body = buffer.mid(headEnd + 4, length);
    socket->setProperty("kvBuffer", QByteArray());
    m_requests << req;

    const Route r = m_routes.value(req.path, Route{404, "<html><body>Not Found</body></html>"});
    switch (r.mode) {
    case Mode::Silent:
        return;
    case Mode::CloseEarly:
        socket->abort();
        return;
    case Mode::Garbage:
        socket->write(QByteArray("\x01\xfe garbage \x7f\r\n\r\n<<<>>>", 22));
        socket->disconnectFromHost();
        return;
    case Mode::Answer:
        break;
    }
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, r] {
        if (!guard)
            return;
        guard->write("HTTP/1.1 " + QByteArray::number(r.status) + ' ' + ReasonOf(r.status) + "\r\n"
                     "Content-Type: text/html; charset=utf-8\r\n"
                     "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n"
                     "Connection: close\r\n\r\n" + r.body);
        guard->disconnectFromHost();
    };
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, socket, send);
    else
        send();
}

bool PumpUntil(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pred();
}

void Pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kv::test
