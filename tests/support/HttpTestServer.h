#pragma once
// A small HTTP server on 127.0.0.1 for the online-service tests. It runs on
// the test's own thread, so it answers while the code under test waits in an
// event loop. Each path can answer normally (after an optional delay), answer
// garbage, close the connection early or never answer.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace kv::test {

class HttpTestServer {
public:
    enum class Mode { Answer, Garbage, CloseEarly, Silent };
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        Mode mode = Mode::Answer;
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
    QTcpServer m_server;
    QMap<QString, Route> m_routes;
    QList<Request> m_requests;
};

// Runs the event loop until pred holds or ms have passed; returns pred().
bool PumpUntil(const std::function<bool()>& pred, int ms);
// Runs the event loop for ms.
void Pump(int ms);

}  // namespace kv::test
