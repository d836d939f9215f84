#pragma once
// A tiny HTTP server on 127.0.0.1 for the updater's tests: answers GET
// requests from a table of documents, can break an answer off halfway, and
// stops by itself after a bounded number of requests or a time limit.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

namespace updater::test {

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        QByteArray body;
        int status = 200;
        qsizetype cutAfter = -1;  // >= 0: send only this many body bytes, then drop the connection
    };

    explicit LoopbackServer(int maxRequests = 50, int lifetimeMs = 60000);

    // Base address, ending with "/".
    QString root() const;
    void answer(const QString& path, const Answer& a) { answers_[path] = a; }
    void answer(const QString& path, const QByteArray& body) { answers_[path] = Answer{body}; }
    // Paths requested so far, in order.
    QStringList requested;

private:
    void serve(QTcpSocket* socket);
    QTcpServer server_;
    QTimer lifetime_;
    QHash<QString, Answer> answers_;
    int left_;
};

}  // namespace updater::test
