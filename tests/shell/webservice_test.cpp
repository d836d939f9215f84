/*
 * Drives the start-up request, the version query and the error-log upload against a test server
 * held by the fixture. A test sets the server's answer, starts the request, pumps the event loop
 * until shared state shows the end, then compares the update panel, the notice, the dialogs or the
 * log file with what is expected. The requests report through globals such as gAccessState and
 * gRequestPending, so a route has to be set before the request goes out. One request can run at a
 * time, which is why tests wait for WebBusy() to clear before they send the next one.
 */
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/LineFile.h"
#include "app/NavState.h"
#include "shell/StartupWait.h"
#include "shell/WebClient.h"
#include "shell/WebService.h"
#include "shell/WebState.h"
#include "support/OnlineEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kv;
using test::HttpTestServer;
using test::PumpUntil;

namespace {

// Cleaned and split at "%", this gives field 0 "KV", 1 "a", 2 "b", 3 "4.10", 4 "c", 5 "3.10", 6
// "d", 7 "4.20", 8 "e" and 9 the notice. The start-up request shows fields 3, 5, 7 and 9, the
// version query fields 2, 4 and 6, so one answer tells the two readers apart.
const QByteArray kDoneAnswer =
    "<html><body>\r\nKV%a%b%4.10%c%3.10%d%4.20%e%Hello<br>World\r\n</body></html>";
const QString kStartupPage = QStringLiteral("/sys/KorvantaDateVersion.php");
const QString kVersionPage = QStringLiteral("/sys/KorvantaVersion.php");
const QString kLogPage = QStringLiteral("/sys/KorvantaErrorWrite.php");
// The version query shows this in a dialog, while a failed start-up request puts kNoticeFailure
// into the notice and opens no dialog. The line breaks are compared exactly.
const QString kNetFailure =
    QStringLiteral("インターネットとの通信が成功しませんでした。\r\n\nインターネットとの接続を確認してください。");
const QString kNoticeFailure =
    QStringLiteral("　インターネットに接続できないので、プログラム更新の情報など連絡メッセージを受信できません。");

// Googletest builds a new fixture for each test, so server, dialogs and program state come from a
// new env each time.
class Online : public ::testing::Test {
protected:
    Online()
    {
        // The fixed time makes the posted "checkdt" field predictable. The clock function outlives
        // the fixture, so the destructor replaces it.
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    }
    ~Online() override { SetClockForTest({}); }

    // Guards against a hang; every wait below ends on an event long before.
    bool WaitAccess() { return PumpUntil([] { return gAccessState != u"Access Start"; }, 30000); }
    // WaitAccess() ends when the access state leaves "Access Start", WaitIdle() when the transport
    // is free again. A test that posts again needs the second, and so does one whose answer is
    // dropped, because the access state then never changes.
    bool WaitIdle() { return PumpUntil([] { return !WebBusy(); }, 30000); }

    // Built before the constructor body and destroyed after the destructor body, so the clock is
    // set and reset while it exists.
    test::OnlineEnv env;
};

// Replaces the whole log, since WriteOnly truncates. The file is closed on return, so the upload
// that follows reads complete text. A failed ASSERT leaves this helper but not the calling test.
void WriteLog(const QStringList& lines)
{
    QFile f(ErrorLogPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(JoinCrLf(lines));
}

// A missing log yields one marker line, which keeps it distinct from an empty log and readable in
// a failure message.
QStringList LogLines() { return ReadLineFile(ErrorLogPath()).value_or(QStringList{QStringLiteral("<no log>")}); }

QStringList NumberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:f0100-0010-027 ErrNo:%1  Description:line %1").arg(i);
    return lines;
}

// The uploaded text of a "logdata=" body.
QString UploadedText(const QByteArray& body)
{
    EXPECT_TRUE(body.startsWith("logdata="));
    // Skips the 8 characters of "logdata=". The decoding reads UTF-8 and leaves a plus sign as it
    // is.
    return QUrl::fromPercentEncoding(body.mid(8));
}

}  // namespace

// Needs no server, as the cleaning works on text alone. In the second case the text between the
// tags is " K\r\nV%1\n%2\r "; dropping CR and LF and trimming the ends leaves "KV%1%2".
TEST(WebAnswer, PayloadIsTheTextBetweenTheBodyTags)
{
    struct Case { const char* answer; const char* payload; };
    const Case cases[] = {
        {"<html><body>\r\nKV%a\r\n</body></html>", "KV%a"},
        {"<html><body> K\r\nV%1\n%2\r </body></html>", "KV%1%2"},
        {"KV%x</body>tail", "KV%x"},                 // no "<body>": up to "</body>"
        {"<body>KV%y\r\n", "<body>KV%y"},            // no "</body>": taken whole
        {"<body></body>", "<body>"},                 // nothing between the tags
        {"<BODY>KV</BODY>", "<BODY>KV</BODY>"},      // tags match as written only
        {"<body>a</body><body>b</body>", "a"},
        {"  \r\nKV%\r\n  ", "KV%"},
        {"Inet Error", "Inet Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanWebAnswer(QString::fromUtf8(c.answer)), QString::fromUtf8(c.payload)) << c.answer;
    // Only ASCII blanks are trimmed.
    EXPECT_EQ(CleanWebAnswer(QStringLiteral("<body> \u3000KV </body>")), QStringLiteral("\u3000KV"));
}

// The success path from post to panel. The checks before the wait hold because the request sets
// its state before it returns, and no answer is handled until the event loop runs.
TEST_F(Online, StartupAnswerFillsServerLabelsAndNoticeAsText)
{
    env.server.answer(kStartupPage, kDoneAnswer);
    int notified = 0;
    SetWebStateListener([&] { ++notified; });
    SendStartupRequest();
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));
    EXPECT_EQ(gRequestMode, kModeStartup);
    EXPECT_EQ(gRequestPending, 1);
    ASSERT_TRUE(WaitAccess());

    EXPECT_EQ(gAccessState, QStringLiteral("Access OK"));
    EXPECT_EQ(gUpdatePanel.lblPgmSvr, QStringLiteral("4.10"));
    EXPECT_EQ(gUpdatePanel.lblDataSvr, QStringLiteral("3.10"));
    EXPECT_EQ(gUpdatePanel.lblHelpSvr, QStringLiteral("4.20"));
    // The tag stays in the notice as plain characters; it is not turned into a line break.
    EXPECT_EQ(gSvMessage.text, QStringLiteral("Hello<br>World"));
    EXPECT_FALSE(gSvMessage.failureColour);
    EXPECT_TRUE(gUpdatePanel.getButtonsEnabled);
    EXPECT_TRUE(gUpdateButtonEnabled);
    // A lower bound, because the listener may be told about more than one change during a request.
    EXPECT_GE(notified, 1);
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(Online, VersionQueryReadsItsOwnFields)
{
    // The answer is held back for 200 ms.
    env.server.route(kVersionPage, {200, kDoneAnswer, 200});
    // A data version of "0.00" is expected on the panel as "3.00", while the help version "4.05"
    // appears as set.
    gDataVersion = QStringLiteral("0.00");
    gHelpVersion = QStringLiteral("4.05");
    ShowUpdatePanel();
    EXPECT_EQ(gUpdatePanel.lblPgmSvr, QStringLiteral("確認中"));
    EXPECT_EQ(gUpdatePanel.lblDataSvr, QStringLiteral("確認中"));
    EXPECT_EQ(gUpdatePanel.lblHelpSvr, QStringLiteral("確認中"));
    EXPECT_EQ(gUpdatePanel.lblPgmUse, QStringLiteral("4.00"));
    EXPECT_EQ(gUpdatePanel.lblDataUse, QStringLiteral("3.00"));
    EXPECT_EQ(gUpdatePanel.lblHelpUse, QStringLiteral("4.05"));
    EXPECT_TRUE(gUpdatePanel.shown);
    EXPECT_EQ(gRequestMode, kModeVersionQuery);
    // WaitAccess() would return at once here, since the access state is empty and not "Access
    // Start". The placeholder leaving the label is the sign that the query ended.
    ASSERT_TRUE(PumpUntil([] { return gUpdatePanel.lblPgmSvr != u"確認中"; }, 30000));

    EXPECT_EQ(gUpdatePanel.lblPgmSvr, QStringLiteral("b"));
    EXPECT_EQ(gUpdatePanel.lblDataSvr, QStringLiteral("c"));
    EXPECT_EQ(gUpdatePanel.lblHelpSvr, QStringLiteral("d"));
    EXPECT_TRUE(gSvMessage.text.isEmpty());
    EXPECT_TRUE(gAccessState.isEmpty());  // the version query leaves the access state alone
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(Online, RequestsArePostedAsPercentEncodedFormFields)
{
    env.server.answer(kStartupPage, kDoneAnswer);
    env.server.answer(kVersionPage, kDoneAnswer);
    SendStartupRequest();
    ASSERT_TRUE(WaitAccess());
    // Without this the version query could meet a transport that is still busy and fail at once,
    // leaving one recorded request instead of two.
    ASSERT_TRUE(WaitIdle());
    ShowUpdatePanel();
    ASSERT_TRUE(PumpUntil([] { return gUpdatePanel.lblPgmSvr != u"確認中"; }, 30000));

    ASSERT_EQ(env.server.requestedPaths(), (QStringList{kStartupPage, kVersionPage}));
    for (const auto& r : env.server.requests()) {
        EXPECT_EQ(r.method, QByteArray("POST"));
        EXPECT_EQ(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // The blank becomes %20 and the colons %3A, while the hyphens stay. Both pages get the
        // same single field.
        EXPECT_EQ(r.body, QByteArray("checkdt=2024-03-05%2007%3A08%3A09"));
    }
}

TEST_F(Online, StartupAnswerVariants)
{
    struct Case {
        const char* name;
        QByteArray answer;
        bool ok;
        QString pgm, notice;
    };
    // Put into the label and the notice before each round, so finding it afterwards proves that
    // the answer wrote nothing there.
    const QString kept = QStringLiteral("old");
    const QString longNotice(kNoticeMaxLength + 50, u'あ');
    // An answer counts when its first field is exactly "KV" and a "%" follows; "KV " with a blank
    // is refused. Missing fields are no failure: "KV%1%2%4.50" has a field 3 for the program label
    // but no field 9, so the old notice stays. A notice over kNoticeMaxLength is cut to that
    // length.
    const Case cases[] = {
        {"marker alone", "<body>KV</body>", false, QStringLiteral("確認できません"), kNoticeFailure},
        {"marker and one %", "<body>KV%</body>", true, kept, kept},
        {"other marker", "<body>XX%1%2%3%4%5%6%7%8%9</body>", false, QStringLiteral("確認できません"), kNoticeFailure},
        {"marker with a blank", "<body>KV %1%2%3</body>", false, QStringLiteral("確認できません"), kNoticeFailure},
        {"few fields", "<body>KV%1%2%4.50</body>", true, QStringLiteral("4.50"), kept},
        {"long notice", "<body>KV%1%2%3%4%5%6%7%8%" + longNotice.toUtf8() + "</body>", true,
         QStringLiteral("3"), longNotice.left(kNoticeMaxLength)},
        {"not an answer page", "garbage without tags", false, QStringLiteral("確認できません"), kNoticeFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gUpdatePanel.lblPgmSvr = gSvMessage.text = kept;
        env.server.answer(kStartupPage, c.answer);
        SendStartupRequest();
        ASSERT_TRUE(WaitAccess());
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(gAccessState, c.ok ? QStringLiteral("Access OK") : QStringLiteral("Access NG"));
        EXPECT_EQ(gUpdatePanel.lblPgmSvr, c.pgm);
        EXPECT_EQ(gSvMessage.text, c.notice);
        EXPECT_EQ(gSvMessage.failureColour, !c.ok);
        EXPECT_EQ(gUpdateButtonEnabled, c.ok);
        EXPECT_EQ(gUpdatePanel.getButtonsEnabled, c.ok);
        // A failed round leaves the colour set, and the next good answer is checked for an unset
        // one, so each round starts from false.
        gSvMessage.failureColour = false;
    }
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

// Both request kinds run against each kind of bad server. Start-up has to end as "Access NG"
// without a dialog, the version query with exactly one dialog.
TEST_F(Online, DeadSlowOrGarbageServerEndsEveryRequestWithinItsDeadline)
{
    struct Case { const char* name; HttpTestServer::Route route; bool slow; bool dead; };
    // The 500 case carries a well-formed payload, so it shows that the HTTP status counts as well
    // as the body. The slow flag marks the two servers where the deadline ends the request.
    const Case cases[] = {
        {"slow (120 s)", {200, kDoneAnswer, 120000}, true, false},
        {"never answers", {200, {}, 0, HttpTestServer::Mode::Silent}, true, false},
        {"garbage", {200, {}, 0, HttpTestServer::Mode::Garbage}, false, false},
        {"closes early", {200, {}, 0, HttpTestServer::Mode::CloseEarly}, false, false},
        {"server error", {500, "<body>KV%1%2%3%4%5%6%7%8%9</body>"}, false, false},
        {"not listening", {}, false, true},  // last: the service stays dead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dead)
            env.UseDeadServer();
        env.server.route(kStartupPage, c.route);
        env.server.route(kVersionPage, c.route);

        // The event loop keeps running while the requests are out.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);

        QElapsedTimer clock;
        clock.start();
        SendStartupRequest();
        ASSERT_TRUE(WaitAccess());
        EXPECT_LT(clock.elapsed(), 30000);  // a guard: the deadline (400 ms) ends it, never the server
        EXPECT_EQ(gAccessState, QStringLiteral("Access NG"));
        EXPECT_EQ(gSvMessage.text, kNoticeFailure);
        EXPECT_FALSE(gUpdateButtonEnabled);
        ASSERT_TRUE(WaitIdle());

        // Emptied so that the list below holds just what the version query reports.
        env.dialogs.messages.clear();
        clock.restart();
        ShowUpdatePanel();
        ASSERT_TRUE(PumpUntil([] { return gUpdatePanel.lblPgmSvr != u"確認中"; }, 60000));
        EXPECT_LT(clock.elapsed(), 30000);  // a guard: the deadline (400 ms) ends it, never the server
        EXPECT_EQ(gUpdatePanel.lblDataSvr, QStringLiteral("確認できません"));
        EXPECT_FALSE(gUpdatePanel.getButtonsEnabled);
        EXPECT_EQ(env.dialogs.messages, QStringList{kNetFailure});
        ASSERT_TRUE(WaitIdle());
        if (c.slow) {
            // Two deadlines of 400 ms give room for about 80 ticks of 10 ms. Asking for more than
            // 20 proves the loop was not blocked and still passes on a loaded machine.
            EXPECT_GT(ticks, 20);  // the event loop ran through both deadlines
        }
        env.dialogs.messages.clear();
    }
}

TEST_F(Online, AnswersAreIgnoredUnlessPendingAndOwned)
{
    env.server.route(kStartupPage, {200, kDoneAnswer, 100});
    SendStartupRequest();
    // Clearing the flag after the post disowns the request: its answer still arrives and frees the
    // transport, but nothing is applied.
    gRequestPending = 0;
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));
    EXPECT_TRUE(gUpdatePanel.lblPgmSvr.isEmpty());

    SendStartupRequest();
    gWebOwner = 0;  // another window is active
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));

    gWebOwner = 1;
    gRequestMode = kModeLogUpload;  // only modes 1 and 2 are dispatched
    gRequestPending = 1;
    // Called directly with owner and pending flag both right, so the mode alone is what keeps the
    // labels empty.
    HandleWebResponse(QString::fromUtf8(kDoneAnswer));
    EXPECT_TRUE(gUpdatePanel.lblPgmSvr.isEmpty());
}

TEST_F(Online, StartupWaitEndsOnTheAnswerOrAfter51Rounds)
{
    env.server.route(kStartupPage, {200, kDoneAnswer, 30});
    SendStartupRequest();
    QElapsedTimer clock;
    clock.start();
    // The wait could last 51 rounds of 100 ms, about 5.1 s. The answer is due after 30 ms, so
    // ending below that limit shows the wait stops early.
    WaitForStartupAnswer(StartupAnswerArrived, kStartupWaitRounds, 100);
    EXPECT_EQ(gAccessState, QStringLiteral("Access OK"));
    EXPECT_LT(clock.elapsed(), 51 * 100);

    // An answer later than the wait still applies: the request stays pending.
    ASSERT_TRUE(WaitIdle());
    // Lets the request outlive the 10 s for which the server holds its answer. Under the fixture's
    // 400 ms deadline it would end as "Access NG" instead.
    SetWebTimeouts({20000, 400, 1500, 400});
    env.server.route(kStartupPage, {200, kDoneAnswer, 10000});
    SendStartupRequest();
    clock.restart();
    // 51 rounds of 2 ms end after about 102 ms, long before the answer, so the state is still
    // "Access Start" afterwards.
    WaitForStartupAnswer(StartupAnswerArrived, kStartupWaitRounds, 2);
    EXPECT_GE(clock.elapsed(), 51 * 2);
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));
    ASSERT_TRUE(WaitAccess());
    EXPECT_EQ(gAccessState, QStringLiteral("Access OK"));
}

TEST_F(Online, OneRequestAtATime)
{
    // A silent server keeps the first request running while the others are tried.
    env.server.route(kStartupPage, {200, {}, 0, HttpTestServer::Mode::Silent});
    SendStartupRequest();
    EXPECT_TRUE(WebBusy());
    try {
        PostRequest(gBaseUrl + QStringLiteral("KorvantaVersion.php"), "x", {});
        ADD_FAILURE() << "a second request was accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), inet::StillExecuting);
    }
    // The version query meanwhile fails at once and disowns the running request.
    ShowUpdatePanel();
    EXPECT_EQ(gUpdatePanel.lblPgmSvr, QStringLiteral("確認できません"));
    EXPECT_EQ(env.dialogs.messages, QStringList{kNetFailure});
    EXPECT_EQ(gRequestPending, 0);
    ASSERT_TRUE(WaitIdle());
    // The first request has now ended by its deadline, but it was disowned, so it changes neither
    // the access state nor the dialogs.
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));
    EXPECT_EQ(env.dialogs.messages.size(), 1);
    // A start-up request that cannot be posted is logged under its position.
    SendStartupRequest();
    // Refused because the request just above is still out; this refusal is the last log line.
    SendStartupRequest();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(LogLines().last().contains(QStringLiteral("POS:f0100-010-000 ErrNo:35764")));
}

TEST_F(Online, LogUploadSendsTenLinesAndKeepsTheRestUntilTheServerTookThem)
{
    env.server.answer(kLogPage, "<body>ok</body>");
    WriteLog(NumberedLines(15));
    UploadErrorLog();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(env.server.requestedPaths(), QStringList{kLogPage});
    EXPECT_EQ(UploadedText(env.server.requests()[0].body), JoinCrLf(NumberedLines(10)));
    EXPECT_EQ(LogLines(), NumberedLines(15).mid(10));

    // The rest goes on the next start.
    UploadErrorLog();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(UploadedText(env.server.requests()[1].body), JoinCrLf(NumberedLines(15).mid(10)));
    EXPECT_FALSE(QFileInfo::exists(ErrorLogPath()));
    EXPECT_FALSE(QFileInfo::exists(gProgramRoot + QStringLiteral("/logwork.txt")));
}

// A line may leave the log only after a good answer. The log is rewritten in each round, so a loss
// in one case can't hide in the next.
TEST_F(Online, FailedLogUploadKeepsEveryLine)
{
    struct Case { const char* name; HttpTestServer::Route route; bool dead; };
    const Case cases[] = {
        {"server error", {500, "no"}, false},
        {"garbage", {200, {}, 0, HttpTestServer::Mode::Garbage}, false},
        {"slow", {200, "<body>ok</body>", 10000}, false},
        {"not listening", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dead)
            env.UseDeadServer();
        env.server.route(kLogPage, c.route);
        WriteLog(NumberedLines(15));
        UploadErrorLog();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(LogLines(), NumberedLines(15));
    }
}

TEST_F(Online, LogUploadEdgeCases)
{
    // The 100 ms delay keeps the last upload open while another error is logged.
    env.server.route(kLogPage, {200, "<body>ok</body>", 100});

    // No log: nothing posted.
    UploadErrorLog();
    // An empty log: nothing posted, both files gone.
    WriteLog({});
    // Creates an empty work file, as if left over from before. The temporary QFile closes it at
    // the end of the statement.
    QFile(gProgramRoot + QStringLiteral("/logwork.txt")).open(QIODevice::WriteOnly);
    UploadErrorLog();
    EXPECT_FALSE(QFileInfo::exists(ErrorLogPath()));
    EXPECT_FALSE(QFileInfo::exists(gProgramRoot + QStringLiteral("/logwork.txt")));
    EXPECT_TRUE(env.server.requests().isEmpty());

    // Exactly ten lines, one holding characters a form body must encode; a
    // line logged while the upload runs stays in the log.
    QStringList lines = NumberedLines(10);
    // An unencoded "&" would split the form field in two, and the Japanese text checks that UTF-8
    // survives the round trip.
    lines[3] = QStringLiteral("Description:a&b=c%d+e 日本語");
    WriteLog(lines);
    UploadErrorLog();
    ReportError(QStringLiteral("f0100-"), 5, QStringLiteral("meanwhile"));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(env.server.requests().size(), 1);
    EXPECT_EQ(UploadedText(env.server.requests()[0].body), JoinCrLf(lines));
    EXPECT_FALSE(env.server.requests()[0].body.contains('&'));
    // The ten sent lines are gone and the new one stays, so the upload removes what it sent, not
    // whatever the log holds when the answer comes.
    const QStringList left = LogLines();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].endsWith(QStringLiteral("Description:meanwhile")));
}
