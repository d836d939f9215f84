// Qt Network and the libraries under it are loaded only when the program
// makes its first request: until then the process holds none of them; the
// first request loads the web transport module, and requests work through
// it. The server here is a plain socket on a thread of its own, so that the
// test itself brings no network library into the process.
#include "shell/WebClient.h"
#include "platform/WebTransport.h"
#include "shell/WebState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include "support/MappedLibraries.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kv;

namespace {

using kv::test::Mapped;

// Serves `answers` connections in turn on a local port, each with the next
// answer, and keeps each request as it came.
class SocketServer {
public:
    explicit SocketServer(std::vector<std::string> answers) : m_answers(std::move(answers))
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~SocketServer()
    {
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)); }
    std::vector<std::string> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void serve()
    {
        for (const std::string& answer : m_answers) {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            // The head, then as many body bytes as it announces.
            for (;;) {
                const size_t headEnd = request.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    size_t length = 0;
                    const size_t field = request.find("Content-Length: ");
                    if (field != std::string::npos && field < headEnd)
                        length = std::stoul(request.substr(field + 16));
                    if (request.size() >= headEnd + 4 + length)
                        break;
                }
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, size_t(n));
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
            }
            (void)!write(client, answer.data(), answer.size());
            close(client);
        }
    }

    std::vector<std::string> m_answers;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

std::string HttpAnswer(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TEST(WebTransport, LoadedByTheFirstRequestOnly)
{
    // The program starts without the network libraries.
    for (const char* lib : {"libQt6Network", "korvanta_web", "libgssapi_krb5"}) {
        SCOPED_TRACE(lib);
        EXPECT_FALSE(Mapped(lib));
    }

    SocketServer server({HttpAnswer("first document"), HttpAnswer("<html><body>KV%answer</body></html>")});

    // A document fetch loads the module and gets its answer through it.
    const std::optional<QByteArray> doc = FetchDocument(server.url("/dl/check.txt"));
    ASSERT_NE(WebTransport(), nullptr);
    EXPECT_EQ(WebTransport()->version, kWebTransportVersion);
    EXPECT_TRUE(Mapped("korvanta_web"));
    EXPECT_TRUE(Mapped("libQt6Network"));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(*doc, QByteArray("first document"));

    // A form post goes through the same module, with its header lines and
    // body, and its answer arrives through the event loop.
    gRequestPending = 0;
    bool ended = false;
    WebResult result;
    PostRequest(server.url("/sys/page.php"), "checkdt=2026", QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"),
                [&](const WebResult& r) {
                    ended = true;
                    result = r;
                });
    EXPECT_TRUE(WebBusy());
    QElapsedTimer t;
    t.start();
    while (!ended && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(result.answered) << result.error.toStdString();
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.body, QByteArray("<html><body>KV%answer</body></html>"));
    EXPECT_FALSE(WebBusy());

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("GET /dl/check.txt HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("POST /sys/page.php HTTP/1.1\r\n", 0), 0u) << requests[1];
    EXPECT_NE(requests[1].find("Content-Type: application/x-www-form-urlencoded"), std::string::npos) << requests[1];
    EXPECT_EQ(requests[1].substr(requests[1].size() - 12), "checkdt=2026");
}
