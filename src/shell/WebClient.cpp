#include "shell/WebClient.h"

#include "platform/AppError.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/ThreadRoom.h"
#include "platform/WebTransport.h"
#include "app/ErrorReport.h"
#include "shell/WebService.h"
#include "shell/WebState.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace kv {

namespace {

constexpr qint64 kMaxTextBytes = 8 * 1024 * 1024;
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
// What a file download may hold in memory before the bytes go to the file.
constexpr qint64 kFileReadBuffer = 256 * 1024;

// The transport module's table; throws as a request without a connection
// fails when the module is missing.
const WebTransportApi& Transport()
{
    const WebTransportApi* api = WebTransport();
    if (!api)
        throw AppError(inet::RequestFailed, QStringLiteral("Web transport not available"));
    return *api;
}

// The threads a request runs on besides the program's own: the transfer's,
// the name lookup's and the desktop's proxy lookup's (the last starts at the
// first request and stays). Where they cannot start (a limit of processes
// reached), the request never ends or the transport fails in the middle of
// it, and a proxy lookup without its thread crashes inside the network
// library; the request is not made then, and fails as one without a
// connection does.
constexpr int kRequestThreads = 3;
const QString kNoRequestThreads = QStringLiteral("No thread could be started for the request");

// Holds the transport's manager and the request in flight; owned by the
// application object, so it goes away with it. Made at the first request,
// which is when the transport module is loaded.
class Inet : public QObject {
public:
    explicit Inet(QObject* parent) : QObject(parent), manager(Transport().makeManager(this)) {}
    QObject* manager;
    QPointer<QIODevice> current;
};

QPointer<Inet>& inetPointer()
{
    static QPointer<Inet> p;
    return p;
}

Inet& TheInet()
{
    QPointer<Inet>& p = inetPointer();
    if (!p)
        p = new Inet(QCoreApplication::instance());
    return *p;
}

WebTimeouts& timeouts()
{
    static WebTimeouts t;
    return t;
}

// The end of the innermost WebDeadline scope (forever without one).
QDeadlineTimer& scopeDeadline()
{
    static QDeadlineTimer d(QDeadlineTimer::Forever);
    return d;
}

// ms, shortened to what is left of the deadline scope; throws when nothing is left.
int BoundedMs(int ms)
{
    const QDeadlineTimer& scope = scopeDeadline();
    if (scope.isForever())
        return ms;
    const qint64 left = scope.remainingTime();
    if (left <= 0)
        throw AppError(inet::TimedOut, QStringLiteral("Request timed out"));
    return static_cast<int>(qMin<qint64>(ms, left));
}

// Why a reply was ended by us.
const char* const kEndReason = "kvEndReason";

// Puts a deadline and a size limit on a reply; either ends it.
void Watch(QIODevice* reply, int deadlineMs, qint64 maxBytes)
{
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kEndReason, inet::TimedOut);
        Transport().abort(reply);
    });
    timer->start(deadlineMs);
    Transport().onProgress(reply, reply, [reply, maxBytes](qint64 received) {
        if (received > maxBytes && Transport().isRunning(reply)) {
            reply->setProperty(kEndReason, inet::TooLarge);
            Transport().abort(reply);
        }
    });
}

int HttpStatus(QIODevice* reply) { return Transport().httpStatus(reply); }

// The error number and text of a failed reply (0 when it succeeded).
std::pair<int, QString> Failure(QIODevice* reply)
{
    const int reason = reply->property(kEndReason).toInt();
    if (reason == inet::TimedOut)
        return {inet::TimedOut, QStringLiteral("Request timed out")};
    if (reason == inet::TooLarge)
        return {inet::TooLarge, QStringLiteral("Answer too large")};
    QString why;
    if (!Transport().failed(reply, &why))
        return {0, {}};
    return {inet::RequestFailed, why};
}

QList<QPair<QByteArray, QByteArray>> HeaderLines(const QString& headerText)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const QString& line : headerText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        headers.append({line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8()});
    }
    return headers;
}

// Runs the event loop until reply has finished (its deadline bounds the
// wait) or, with a limit, until limitMs have passed.
void WaitFor(QIODevice* reply, int limitMs = -1)
{
    if (!reply || Transport().isFinished(reply))
        return;
    QEventLoop loop;
    Transport().onFinished(reply, &loop, [&loop] { loop.quit(); });
    QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer limit;
    if (limitMs >= 0) {
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(limitMs);
    }
    loop.exec();
}

// Starts a GET of url once a running request has ended (within the deadline
// scope), with the deadlines and the size limit of its kind.
QIODevice* StartFetch(const QString& url, bool file)
{
    Inet& net = TheInet();
    WaitFor(net.current, scopeDeadline().isForever() ? -1 : BoundedMs(std::numeric_limits<int>::max()));
    // A wait cut short by the deadline scope ends here with TimedOut.
    const int deadline = BoundedMs(file ? timeouts().fileMs : timeouts().textMs);
    if (WebBusy())
        throw AppError(inet::StillExecuting, QStringLiteral("Still executing last request"));
    if (!ThreadsCanStart(kRequestThreads))
        throw AppError(inet::RequestFailed, kNoRequestThreads);
    QIODevice* reply = Transport().get(net.manager, url, file ? timeouts().idleMs : 0);
    net.current = reply;
    Watch(reply, deadline, file ? kMaxFileBytes : kMaxTextBytes);
    return reply;
}

// After a fetch has ended: false when the server answered that it has no
// such document; throws when there is no usable answer.
bool FetchSucceeded(QIODevice* reply)
{
    if (reply->property("kvDropped").toBool())
        throw AppError(inet::RequestFailed, QStringLiteral("Request cancelled"));
    const auto [number, text] = Failure(reply);
    const int status = HttpStatus(reply);
    if (status >= 400 && reply->property(kEndReason).isNull())
        return false;  // the server has no such document
    if (number != 0)
        throw AppError(number, text);
    if (status < 200 || status >= 300)
        throw AppError(inet::RequestFailed, QStringLiteral("HTTP status %1").arg(status));
    return true;
}

}  // namespace

void SetWebTimeouts(const WebTimeouts& t) { timeouts() = t; }
WebTimeouts CurrentWebTimeouts() { return timeouts(); }

bool WebBusy()
{
    const QPointer<Inet>& p = inetPointer();
    return p && p->current && WebTransport() && WebTransport()->isRunning(p->current);
}

void PostRequest(const QString& url, const QByteArray& body, const QString& headerText,
                 std::function<void(const WebResult&)> done)
{
    if (WebBusy())
        throw AppError(inet::StillExecuting, QStringLiteral("Still executing last request"));
    const bool transport = WebTransport() != nullptr;
    if (!transport || !ThreadsCanStart(kRequestThreads)) {
        // Without the transport module, or without the threads it needs, the
        // post ends as one without a connection does: through the event
        // loop, with "Inet Error".
        QTimer::singleShot(0, QCoreApplication::instance(), [transport, done = std::move(done)] {
            WebResult result;
            result.error = transport ? kNoRequestThreads : QStringLiteral("Web transport not available");
            Guarded(QStringLiteral("f0100-"), [&] {
                if (gRequestPending == 1)
                    HandleWebResponse(QStringLiteral("Inet Error"));
                if (done)
                    done(result);
            });
        });
        return;
    }
    Inet& net = TheInet();
    const int deadline = BoundedMs(timeouts().postMs);
    QIODevice* reply = Transport().post(net.manager, url, HeaderLines(headerText), body);
    net.current = reply;
    Watch(reply, deadline, kMaxTextBytes);
    Transport().onFinished(reply, reply, [reply, done = std::move(done)] {
        reply->deleteLater();
        if (reply->property("kvDropped").toBool())
            return;
        WebResult result;
        result.httpStatus = HttpStatus(reply);
        const auto [number, text] = Failure(reply);
        result.error = text;
        if (number == 0 && result.httpStatus >= 200 && result.httpStatus < 300) {
            result.answered = true;
            result.body = reply->readAll();
        } else if (result.error.isEmpty()) {
            result.error = QStringLiteral("HTTP status %1").arg(result.httpStatus);
        }
        // Nothing may escape into the event loop: a failure here is logged.
        Guarded(QStringLiteral("f0100-"), [&] {
            if (gRequestPending == 1)
                HandleWebResponse(result.answered ? QString::fromUtf8(result.body) : QStringLiteral("Inet Error"));
            if (done)
                done(result);
        });
    });
}

std::optional<QByteArray> FetchDocument(const QString& url)
{
    QIODevice* reply = StartFetch(url, false);
    WaitFor(reply);
    reply->deleteLater();
    if (!FetchSucceeded(reply))
        return std::nullopt;
    return reply->readAll();
}

bool FetchToFile(const QString& url, const QString& path)
{
    // Never a wait on a named pipe, never a device emptied, never a link
    // followed (the file is one of the program's own): the body goes to a
    // stage made for it beside the name, which replaces the name once the
    // whole body is there.
    SaveStage out(path, SaveStage::Name::Own);
    QString openError;
    if (!out.Open(&openError))
        throw AppError(err::PathFileAccess,
                       QStringLiteral("Path/File access error: %1 %2").arg(QFileInfo(path).fileName(), openError));
    QIODevice* reply = nullptr;
    bool written = false;
    QString writeError;
    try {
        reply = StartFetch(url, true);
        Transport().setReadBufferSize(reply, kFileReadBuffer);
        // Only the body of a success goes to the file; whatever comes is
        // taken off the reply at once.
        auto drain = [&] {
            if (!reply->isOpen())
                return;  // ended before anything came
            const QByteArray chunk = reply->readAll();
            const int status = HttpStatus(reply);
            if (chunk.isEmpty() || status < 200 || status >= 300 || !writeError.isEmpty())
                return;
            if (!out.Write(chunk.constData(), chunk.size(), &writeError))
                Transport().abort(reply);
        };
        const QMetaObject::Connection arriving = QObject::connect(reply, &QIODevice::readyRead, reply, drain);
        WaitFor(reply);
        QObject::disconnect(arriving);
        drain();
        reply->deleteLater();
        written = writeError.isEmpty() && FetchSucceeded(reply);
        if (written && !out.Commit(&writeError))
            written = false;
        if (!writeError.isEmpty())
            throw AppError(err::PathFileAccess,
                           QStringLiteral("Path/File access error: %1 %2").arg(QFileInfo(path).fileName(), writeError));
    } catch (...) {
        out.Cancel();
        QFile::remove(path);
        throw;
    }
    out.Cancel();
    if (!written)
        QFile::remove(path);
    return written;
}

WebDeadline::WebDeadline(int ms) : m_previous(scopeDeadline())
{
    const QDeadlineTimer mine(qMax(ms, 0));
    if (m_previous.isForever() || mine < m_previous)
        scopeDeadline() = mine;
}

WebDeadline::~WebDeadline() { scopeDeadline() = m_previous; }

void AbortWebRequests()
{
    QPointer<Inet>& p = inetPointer();
    if (p && p->current) {
        p->current->setProperty("kvDropped", true);
        Transport().abort(p->current);
    }
}

}  // namespace kv
