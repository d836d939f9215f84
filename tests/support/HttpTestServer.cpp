/*
 * Listens on a local port and answers each HTTP request by the route set for its path. The
 * constructor wires every accepted socket to onReadyRead, which collects bytes until a whole
 * request is there, records it, and hands the answer to trickle, stream or a plain send. All of it
 * runs on callbacks, so the thread that owns the server must run an event loop. Timers and
 * callbacks hang on the socket and end with it.
 */
#include "support/HttpTestServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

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
// A streamed body goes out in pieces; the server holds at most kHeld bytes.
constexpr qint64 kPiece = 64 * 1024;
// The queue is measured before each write, so one just under this mark (256 KiB) still takes
// another piece.
constexpr qint64 kHeld = 4 * kPiece;

QByteArray Head(int status, qint64 length)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n"
           "Content-Type: text/html; charset=utf-8\r\n"
           "Content-Length: " + QByteArray::number(length) + "\r\n"
           "Connection: close\r\n\r\n";
}

}  // namespace

void HttpTestServer::trickle(QTcpSocket* socket, const Route& r)
{
    socket->write(Head(r.status, r.body.size()));
    auto* timer = new QTimer(socket);  // goes with the socket
    auto sent = std::make_shared<qsizetype>(0);
    // The body is copied, so a later route() cannot change an answer under way. The close takes a
    // tick of its own: 3 bytes at 20 ms go out at 20, 40 and 60, and the socket closes at 80.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = r.body] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(*sent, 1));
        ++*sent;
    });
    timer->start(qMax(r.delayMs, 1));
}

void HttpTestServer::stream(QTcpSocket* socket, const Route& r)
{
    QByteArray piece;
    const QByteArray pattern = r.body.isEmpty() ? QByteArray("x") : r.body;
    while (piece.size() < kPiece)
        piece += pattern;
    // Each piece starts the pattern afresh: "abc" does not divide 65536, so a piece ends in "a"
    // and the next begins with "abc".
    piece.truncate(kPiece);
    socket->write(Head(r.status, r.size));
    // Shared, because the connection keeps its own copy of feed and both copies must count on
    // together.
    auto sent = std::make_shared<qint64>(0);
    auto feed = [socket, sent, piece, size = r.size] {
        while (*sent < size && socket->bytesToWrite() < kHeld) {
            const qint64 n = qMin(kPiece, size - *sent);
            socket->write(piece.constData(), n);
            *sent += n;
        }
        // bytesWritten still arrives while the socket is closing; the state test keeps the close
        // from being asked for twice.
        if (*sent >= size && socket->state() == QAbstractSocket::ConnectedState)
            socket->disconnectFromHost();  // after what is still queued
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    feed();
}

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
    // Read before close(), after which serverPort() gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpTestServer::onReadyRead(QTcpSocket* socket)
{
    // A request may arrive in several reads, so what came so far is kept on the socket and parsed
    // again from its start.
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
    // A missing or unreadable length counts as 0. With the head ending at 50 and a length of 10,
    // the request is whole at 64 bytes.
    const qsizetype length = req.headers.value("content-length", "0").toLongLong();
    if (buffer.size() - headEnd - 4 < length)
        return;  // the body is still coming
    req.body = buffer.mid(headEnd + 4, length);
    // Emptied so that further bytes do not bring the same request up again.
    socket->setProperty("kvBuffer", QByteArray());
    m_requests << req;

    // The path is matched as sent, query included: "/a?x=1" does not find the route "/a".
    const Route r = m_routes.value(req.path, Route{404, "<html><body>Not Found</body></html>"});
    switch (r.mode) {
    case Mode::Silent:
        return;
    case Mode::CloseEarly:
        socket->abort();
        return;
    case Mode::Garbage:
        // 22 is the exact byte count of the literal and must change with it.
        socket->write(QByteArray("\x01\xfe garbage \x7f\r\n\r\n<<<>>>", 22));
        socket->disconnectFromHost();
        return;
    case Mode::Trickle:
        trickle(socket, r);
        return;
    case Mode::Stream:
        stream(socket, r);
        return;
    case Mode::Answer:
        break;
    }
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, r] {
        if (!guard)
            return;
        guard->write(Head(r.status, r.body.size()) + r.body);
        guard->disconnectFromHost();
    };
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, socket, send);
    else
        send();
}

}  // namespace kv::test
