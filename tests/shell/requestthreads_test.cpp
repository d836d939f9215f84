// A request where no thread can start any more (a limit of processes
// reached) fails as one without a connection does: at once, never a wait
// for ever and never a crash (the request is not made: the transport's
// proxy lookup crashes where its thread cannot start). Each road runs in a
// process of its own, as threads cannot start there any more.
#include "platform/WebTransport.h"
#include "shell/WebClient.h"
#include "support/NoNewThreads.h"
#include "support/OnlineEnv.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace kv;

namespace {

// Far longer than the guard around each process: a request that waits for
// its deadline is one that did not fail at once.
constexpr int kLongMs = 3600000;
constexpr int kGuardMs = 60000;

// The service's own address, not a local one: the transport then asks for
// a proxy (it asks none for a local address). No connection is made: no
// thread can start for it.
const QString kServiceUrl = QStringLiteral("http://www.plenwood.example/korvanta/jpn/sysctrl/KorvantaVersion.php");

// The online roots with deadlines that never end a request here, and from
// then on no thread that starts.
struct OnlineWithoutThreads {
    OnlineWithoutThreads()
    {
        SetWebTimeouts({kLongMs, kLongMs, kLongMs, kLongMs});
        test::RefuseNewThreads();
    }
    test::OnlineEnv env;
};

}  // namespace

TEST(RequestThreads, OwnProcessPostWithoutThreads)
{
    if (!test::InOwnProcess())
        GTEST_SKIP() << "runs in a process of its own";
    OnlineWithoutThreads online;
    bool done = false;
    WebResult result;
    PostRequest(kServiceUrl, "a=1", QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n"),
                [&](const WebResult& r) {
                    done = true;
                    result = r;
                });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(result.answered);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(WebBusy());
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

TEST(RequestThreads, OwnProcessFetchWithoutThreads)
{
    if (!test::InOwnProcess())
        GTEST_SKIP() << "runs in a process of its own";
    OnlineWithoutThreads online;
    EXPECT_THROW(FetchDocument(kServiceUrl), std::exception);
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

TEST(RequestThreads, RequestsWithoutThreadsFailAtOnce)
{
    if (test::InOwnProcess())
        GTEST_SKIP();
    for (const char* road : {"RequestThreads.OwnProcessPostWithoutThreads",
                             "RequestThreads.OwnProcessFetchWithoutThreads"}) {
        SCOPED_TRACE(road);
        EXPECT_EQ(test::RunInOwnProcess(road, kGuardMs), 0);
    }
}
