#pragma once
// The seam between the program's web client and its transport module. HTTP
// needs Qt Network, and with it the Kerberos, proxy and resolver libraries:
// a dozen libraries that would otherwise be loaded at every start, before
// the main menu could be shown. They sit in a small module of their own
// (korvanta_web), loaded the first time the program makes a request. The
// module hands out one table of plain functions; a reply is the QIODevice
// its body is read from.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

namespace kv {

struct WebTransportApi {
    int version;
    // Makes the object every request of the run goes through, a child of parent.
    QObject* (*makeManager)(QObject* parent);
    // Starts a GET; with idleMs > 0 the transfer ends when no data arrives for
    // that long. The reply is a child of the manager.
    QIODevice* (*get)(QObject* manager, const QString& url, int idleMs);
    // Starts a POST of body with the given raw header lines.
    QIODevice* (*post)(QObject* manager, const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                       const QByteArray& body);
    // Calls call (in context's thread, while context lives) when the reply ends.
    void (*onFinished)(QIODevice* reply, QObject* context, std::function<void()> call);
    // Calls call with the number of body bytes received so far as they come.
    void (*onProgress)(QIODevice* reply, QObject* context, std::function<void(qint64)> call);
    bool (*isRunning)(QIODevice* reply);
    bool (*isFinished)(QIODevice* reply);
    void (*abort)(QIODevice* reply);
    void (*setReadBufferSize)(QIODevice* reply, qint64 size);
    // The answer's HTTP status; 0 when the server gave none.
    int (*httpStatus)(QIODevice* reply);
    // True when the transfer failed (no connection, broken answer, error
    // status, aborted); why receives the reason.
    bool (*failed)(QIODevice* reply, QString* why);
};

inline constexpr int kWebTransportVersion = 1;

// The module's file name and the name of its one exported function, which
// returns the table: extern "C" const WebTransportApi* kvWebTransportApi().
inline constexpr char kWebTransportFile[] = "libkorvanta_web.so";
inline constexpr char kWebTransportEntry[] = "kvWebTransportApi";

// The table of the loaded module, loading it on the first call; nullptr when
// the module cannot be found or does not fit (then every request fails as
// one without a connection does).
const WebTransportApi* WebTransport();

}  // namespace kv
