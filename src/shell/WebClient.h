#pragma once
// The program's one HTTP client. It serves one request at a time: a form post
// whose answer arrives later through the event loop, or a document fetch that
// waits for its answer while the event loop keeps running. Every request has
// a deadline, so a dead, slow or garbage-answering server never holds the
// program.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <optional>

namespace kv {

// Error numbers of the transfer.
namespace inet {
constexpr int RequestFailed = 35750;   // no connection, broken or garbled answer
constexpr int TooLarge = 35753;        // answer larger than its kind allows
constexpr int TimedOut = 35761;
constexpr int StillExecuting = 35764;  // another request is running
}  // namespace inet

// Deadlines in milliseconds. Posts and text documents have one overall
// deadline; a file download has a longer overall one and also ends when no
// data arrives for idleMs. startupDownloadMs bounds the whole silent sample
// download of the start-up, which the menu waits for.
struct WebTimeouts {
    int postMs = 15000;
    int textMs = 20000;
    int fileMs = 600000;
    int idleMs = 30000;
    int startupDownloadMs = 5000;
};
void SetWebTimeouts(const WebTimeouts& timeouts);
WebTimeouts CurrentWebTimeouts();

// The end of a post.
struct WebResult {
    bool answered = false;  // a complete answer with a success status
    int httpStatus = 0;     // 0 when the server gave none
    QByteArray body;
    QString error;          // why it failed
};

// True while a request runs.
bool WebBusy();

// Posts body to url with the header lines of headerText ("Name: value" + CR LF
// each) and returns at once. When the request ends: while gRequestPending is
// 1 the answer text, or "Inet Error" after a failure, goes to
// HandleWebResponse; then done (if given) receives the outcome. Throws
// AppError(StillExecuting) while another request runs.
void PostRequest(const QString& url, const QByteArray& body, const QString& headerText,
                 std::function<void(const WebResult&)> done = {});

// Fetches the text document at url and waits for it (the event loop keeps
// running). Waits first for a running post to end. Returns the bytes of a
// successful answer, nullopt when the server answered that it has no such
// document (an error status); throws AppError when there is no usable answer
// (no connection, deadline, garbled answer, answer too large).
std::optional<QByteArray> FetchDocument(const QString& url);

// Fetches the file at url into the file at path, writing the bytes as they
// arrive, so memory stays flat whatever the size; waits as FetchDocument
// does, under the file deadlines. Returns true when the whole answer was
// written, false when the server has no such document. Throws AppError when
// there is no usable answer or the file cannot be written. Unless it returns
// true, no file is left at path. path is a name of the program's own: a
// link there is refused, never followed (RegularFile.h).
bool FetchToFile(const QString& url, const QString& path);

// While it lives, every request that starts, and every wait for a running
// request, ends within ms of its making at the latest (each request's own
// deadline still holds). A request that would start after that time fails
// at once with inet::TimedOut. Scopes nest; the inner one cannot extend the
// outer one.
class WebDeadline {
public:
    explicit WebDeadline(int ms);
    ~WebDeadline();
    WebDeadline(const WebDeadline&) = delete;
    WebDeadline& operator=(const WebDeadline&) = delete;

private:
    QDeadlineTimer m_previous;
};

// Ends any running request without its completion (tests, reset).
void AbortWebRequests();

}  // namespace kv
