#pragma once
// A small HTTP server on 127.0.0.1 for the online-service tests. It runs on
// the test's own thread, so it answers while the code under test waits in an
// event loop. Each path can answer normally (after an optional delay), answer
// garbage, close the connection early, never answer, trickle its body or
// stream a body of any size. Every answer ends by itself: after its last
// byte, or when the client goes away.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

#include "support/Pump.h"

namespace kv::test {

class HttpTestServer {
public:
    // Trickle: the head at once, then one byte of body every delayMs.
    // Stream: size bytes made of body repeated, sent as fast as the client
    // takes them, never more than a little of it held by the server.
    enum class Mode { Answer, Garbage, CloseEarly, Silent, Trickle, Stream };
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        Mode mode = Mode::Answer;
        qint64 size = 0;  // Stream only
    };
    struct Request {
        QByteArray method;
        QString path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/" and the path.
    QString url(const QString& path = {}) const;

    // Paths start with "/". Paths without a route answer 404.
    void route(const QString& path, const Route& r) { m_routes[path] = r; }
    void answer(const QString& path, const QByteArray& body, int status = 200) { route(path, {status, body}); }
    void remove(const QString& path) { m_routes.remove(path); }

    const QList<Request>& requests() const { return m_requests; }
    QStringList requestedPaths() const;

    // A local port on which nothing listens.
    static quint16 ClosedPort();

private:
    void onReadyRead(class QTcpSocket* socket);
    static void trickle(QTcpSocket* socket, const Route& r);
    static void stream(QTcpSocket* socket, const Route& r);
    QTcpServer m_server;
    QMap<QString, Route> m_routes;
    QList<Request> m_requests;
};

}  // namespace kv::test
