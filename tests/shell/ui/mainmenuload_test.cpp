// The main menu's load sequence against a local server: the start-up answer,
// the log upload, the silent sample download, the help text and the update
// panel, and the time to a usable menu when no server listens.
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/LineFile.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "shell/MenuNavigation.h"
#include "shell/StartupWait.h"
#include "shell/WebClient.h"
#include "shell/WebState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/OnlineEnv.h"
#include "support/ProgramState.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QThreadPool>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

using namespace kv;
using test::HttpTestServer;

namespace {

const QString kStartupPage = QStringLiteral("/sys/KorvantaDateVersion.php");
const QString kVersionPage = QStringLiteral("/sys/KorvantaVersion.php");
const QString kLogPage = QStringLiteral("/sys/KorvantaErrorWrite.php");
const QString kStartCheck = QStringLiteral("/dl/DbDownLoadStartCheck.txt");
const QString kSampleFile = QStringLiteral("/dl/PwData06.mdb");
const QString kEndCheck = QStringLiteral("/dl/DbDownLoadEndCheck.txt");
const QByteArray kStartupAnswer =
    "<html><body>\r\nKV%a%b%4.10%c%3.10%d%4.20%e%Hello<br>World\r\n</body></html>";
const QString kNoticeFailure =
    QStringLiteral("　インターネットに接続できないので、プログラム更新の情報など連絡メッセージを受信できません。");

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString logText() { return QString::fromUtf8(readFile(ErrorLogPath())); }

// The bytes of a valid, empty scene database.
QByteArray sampleDatabaseBytes(const QString& folder)
{
    const QString path = folder + QStringLiteral("/made.mdb");
    {
        SceneDatabase db;
        CreateMotionDatabase(db, path);
    }
    const QByteArray bytes = readFile(path);
    QFile::remove(path);
    return bytes;
}

class MenuLoad : public ::testing::Test {
protected:
    MenuLoad()
    {
        forms::ResetForTest();
        RegisterForms();
    }
    ~MenuLoad() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }

    frmMainMenu* loadMenu()
    {
        auto* m = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
        m->Form_Load();
        waitForServerSteps(m);
        return m;
    }

    // The server steps run after the menu is shown: waits until they have
    // ended.
    static void waitForServerSteps(frmMainMenu* m)
    {
        EXPECT_TRUE(test::PumpUntil([m] { return !m->ServerStepsRunning(); }, 15000));
    }

    void serveSample(const QByteArray& bytes, const char* version)
    {
        const QByteArray size = QByteArray::number(bytes.size());
        env.server.answer(kStartCheck, "KV\r\n" + size + "\r\n" + version + "\r\n");
        env.server.answer(kSampleFile, bytes);
        env.server.answer(kEndCheck, "KV\r\n" + size + "\r\nend\r\n");
    }

    void expectUsableElevenASide(frmMainMenu* m)
    {
        EXPECT_TRUE(m->isVisible());
        EXPECT_TRUE(m->isEnabled());
        EXPECT_TRUE(m->optCateg[2]->isChecked());
        EXPECT_EQ(gGameCategory, 11);
        for (QGroupBox* f : {m->Frame1, m->Frame5, m->Frame2, m->Frame3})
            EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
    }

    test::OnlineEnv env;
};

}  // namespace

TEST_F(MenuLoad, PositiveAnswerUploadsTheLogThenFetchesTheMissingSampleDatabaseSilently)
{
    env.server.answer(kStartupPage, kStartupAnswer);
    env.server.answer(kLogPage, "<html><body>KV</body></html>");
    serveSample(sampleDatabaseBytes(gDataSysTmpFolder), "3.20");
    writeFile(ErrorLogPath(), "line one\r\nline two\r\n");

    frmMainMenu* m = loadMenu();

    expectUsableElevenASide(m);
    EXPECT_EQ(gAccessState, QStringLiteral("Access OK"));
    EXPECT_EQ(env.server.requestedPaths(), (QStringList{kStartupPage, kLogPage, kStartCheck, kSampleFile, kEndCheck}));
    ASSERT_GE(env.server.requests().size(), 2);
    const QByteArray upload = env.server.requests().at(1).body;
    EXPECT_TRUE(upload.startsWith("logdata=")) << upload.constData();
    EXPECT_TRUE(upload.contains("line%20one")) << upload.constData();
    EXPECT_EQ(gRequestPending, 0);
    // Installed and opened, with its version shown; no message for a silent download.
    EXPECT_TRUE(QFileInfo(gSampleDbPath).isFile());
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_EQ(gDataVersion, QStringLiteral("3.20"));
    EXPECT_EQ(m->lblDataUse->text(), QStringLiteral("3.20"));
    EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.messages.join(u'|').toStdString();
    // The server's notice as plain text, the server versions in the update panel.
    EXPECT_EQ(m->lblSvMessage->text(), QStringLiteral("Hello<br>World"));
    EXPECT_EQ(m->lblSvMessage->textFormat(), Qt::PlainText);
    EXPECT_EQ(m->lblPgmSvr->text(), QStringLiteral("4.10"));
    EXPECT_EQ(m->lblDataSvr->text(), QStringLiteral("3.10"));
    EXPECT_EQ(m->lblHelpSvr->text(), QStringLiteral("4.20"));
    EXPECT_TRUE(m->btnUpdate->isEnabled());
}

TEST_F(MenuLoad, NegativeAnswerSkipsUploadAndDownloadButOpensAPresentSampleDatabase)
{
    env.server.answer(kStartupPage, "<html><body>garbage</body></html>");
    writeFile(gSampleDbPath, sampleDatabaseBytes(gDataSysTmpFolder));
    writeFile(ErrorLogPath(), "kept line\r\n");

    frmMainMenu* m = loadMenu();

    expectUsableElevenASide(m);
    EXPECT_EQ(gAccessState, QStringLiteral("Access NG"));
    EXPECT_EQ(env.server.requestedPaths(), QStringList{kStartupPage});
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_TRUE(logText().startsWith(QStringLiteral("kept line")));
    EXPECT_EQ(m->lblSvMessage->text(), kNoticeFailure);
    EXPECT_EQ(m->lblSvMessage->palette().color(QPalette::Window), QColor(255, 128, 128));
    EXPECT_FALSE(m->btnUpdate->isEnabled());
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
}

TEST_F(MenuLoad, NoServerListeningGivesAUsableMenuAtOnce)
{
    env.UseDeadServer();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(Main());
    const qint64 ms = t.elapsed();
    auto* m = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_NE(m, nullptr);
    expectUsableElevenASide(m);
    // Usable before the server steps have ended: they never hold the start-up.
    EXPECT_TRUE(m->ServerStepsRunning());
    // The painter's worker pool holds one thread, before the menu has painted
    // and after it.
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);
    ASSERT_TRUE(test::PumpUntil([m] { return m->ServerStepsStarted(); }, 60000));
    QElapsedTimer steps;
    steps.start();
    waitForServerSteps(m);
    const qint64 stepsMs = steps.elapsed();
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);
    EXPECT_FALSE(forms::Find(QStringLiteral("frmWait"))->isVisible());
    // The refused connection ends the wait at once (a loopback refusal takes
    // milliseconds); a wait left to its 51 rounds of 100 ms would last 5.1 s.
    EXPECT_EQ(gAccessState, QStringLiteral("Access NG"));
    EXPECT_LT(stepsMs, kStartupWaitRounds * kStartupWaitRoundMs);
    // The start-up's speed is the start-up benchmark's to measure.
    std::cout << "[ time ] start-up to a usable menu, no server listening: " << ms << " ms; server steps "
              << stepsMs << " ms\n";
    RecordProperty("startup_ms_no_server", int(ms));
    EXPECT_FALSE(gSampleDb.IsOpen());
    EXPECT_TRUE(gUserDb.IsOpen());
}

TEST_F(MenuLoad, CorruptSampleDatabaseAndOneLineHelpFileStillEndUsable)
{
    env.UseDeadServer();
    writeFile(gSampleDbPath, QByteArray(4096, 'x'));
    writeFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt"), "コルヴァンタヘルプ\r\n");

    frmMainMenu* m = loadMenu();

    expectUsableElevenASide(m);
    EXPECT_FALSE(gSampleDb.IsOpen());
    EXPECT_TRUE(gUserDb.IsOpen());
    EXPECT_EQ(m->cmbHelp->count(), 0);
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    EXPECT_TRUE(logText().contains(QStringLiteral("f0100-0010-027"))) << logText().toStdString();
    EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.messages.join(u'|').toStdString();
}

TEST_F(MenuLoad, HelpListAndStartTextComeFromTheHelpFile)
{
    env.UseDeadServer();
    writeFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt"),
              QStringLiteral("コルヴァンタヘルプ\r\nVersion\r\n4.05\r\n"
                             "%%%%%%%%%%%%%%<HelpStart>\r\n%%%%%%%StartMessage1\r\n----\r\nようこそ\r\n%END%\r\n"
                             "%%%%%%%%%%%%%%<end>\r\n"
                             "%%%%%%%%%%%%%%<frmMainMenu>\r\n%%%%%%%カテゴリー\r\n----\r\n試合の種類を選びます。\r\n%END%\r\n"
                             "%%%%%%%終了\r\n----\r\n<b>終わります</b>\r\n%END%\r\n%%%%%%%%%%%%%%<end>\r\n")
                  .toUtf8());

    frmMainMenu* m = loadMenu();

    EXPECT_EQ(gHelpVersion, QStringLiteral("4.05"));
    ASSERT_EQ(m->cmbHelp->count(), 2);
    EXPECT_EQ(m->cmbHelp->itemText(0), QStringLiteral("カテゴリー"));
    EXPECT_EQ(m->rtfSetumei->toPlainText(), QStringLiteral("ようこそ\n"));
    m->cmbHelp->setCurrentIndex(1);
    m->cmbHelp_Click();
    // Help texts are shown as written, never as markup.
    EXPECT_EQ(m->rtfSetumei->toPlainText(), QStringLiteral("<b>終わります</b>\n"));
    EXPECT_TRUE(m->rtfSetumei->isReadOnly());
}

TEST_F(MenuLoad, UpdatePanelShowsTheVersionsAndCloses)
{
    env.UseDeadServer();
    frmMainMenu* m = loadMenu();
    // The server comes up after the start.
    settings::OverrideService(env.server.url(QStringLiteral("sys/")), env.server.url(QStringLiteral("dl/")),
                              QStringLiteral("KV"));
    gBaseUrl = settings::BaseUrl();
    env.server.answer(kVersionPage, "<html><body>KV%a%4.10%b%3.10%c%4.20</body></html>");
    gDataVersion = QStringLiteral("3.00");

    m->btnUpdate_Click();
    EXPECT_TRUE(m->fraDownLoad->isVisible());
    EXPECT_EQ(m->fraDownLoad->pos(), QPoint(m->Frame2->x(), m->Frame5->y()));
    EXPECT_EQ(m->lblPgmSvr->text(), QStringLiteral("確認中"));
    EXPECT_EQ(m->lblPgmUse->text(), QStringLiteral("4.00"));
    EXPECT_EQ(m->lblDataUse->text(), QStringLiteral("3.00"));
    ASSERT_TRUE(test::PumpUntil([&] { return m->lblPgmSvr->text() == u"4.10"; }, 3000));
    EXPECT_EQ(m->lblDataSvr->text(), QStringLiteral("3.10"));
    EXPECT_EQ(m->lblHelpSvr->text(), QStringLiteral("4.20"));
    EXPECT_TRUE(m->btnDataGet->isEnabled());

    m->btnDownClear->click();
    EXPECT_FALSE(m->fraDownLoad->isVisible());
}

TEST_F(MenuLoad, SampleDataButtonRestoresTheMenuAfterTheDownload)
{
    env.UseDeadServer();
    frmMainMenu* m = loadMenu();
    bool disabledDuring = false;
    QString captionDuring;
    // The download shows the wait window: look at the menu then.
    SetWaitWindow([&] { disabledDuring = !m->isEnabled(); captionDuring = m->btnDataGet->text(); }, [] {});
    settings::OverrideService(env.server.url(QStringLiteral("sys/")), env.server.url(QStringLiteral("dl/")),
                              QStringLiteral("KV"));
    serveSample(sampleDatabaseBytes(gDataSysTmpFolder), "3.30");

    m->btnDataGet_Click();  // (the dead server at start disabled the button)

    EXPECT_TRUE(disabledDuring);
    EXPECT_EQ(captionDuring, QStringLiteral("受信中"));
    EXPECT_TRUE(m->isEnabled());
    EXPECT_EQ(m->btnDataGet->text(), QStringLiteral("更新"));
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_EQ(m->lblDataUse->text(), QStringLiteral("3.30"));
    EXPECT_EQ(env.dialogs.messages, QStringList{QStringLiteral("サンプルデータの受信が終了しました。")});
}

TEST_F(MenuLoad, SilentSampleDownloadNeverHoldsTheMenuAndIsTriedAgainAtTheNextStart)
{
    // Deadlines of their real proportions would let each server below hold
    // the start-up for a minute; the start-up bound is one second.
    constexpr int kBoundMs = 1000;
    SetWebTimeouts({60000, 60000, 60000, 400, kBoundMs});
    const QByteArray good = sampleDatabaseBytes(gDataSysTmpFolder);
    const QByteArray size = QByteArray::number(good.size());
    const QByteArray startCheck = "KV\r\n" + size + "\r\n3.20\r\n";
    const QByteArray endCheck = "KV\r\n" + size + "\r\nend\r\n";
    // One byte every 150 ms: never idle long enough for the idle deadline.
    auto trickling = [](const QByteArray& body) {
        return HttpTestServer::Route{200, body, 150, HttpTestServer::Mode::Trickle};
    };
    const HttpTestServer::Route silent{200, {}, 0, HttpTestServer::Mode::Silent};
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"the database trickles", [&] { env.server.route(kSampleFile, trickling(good)); }},
        {"the start check trickles", [&] { env.server.route(kStartCheck, trickling(startCheck + QByteArray(500, ' '))); }},
        {"the end check trickles", [&] { env.server.route(kEndCheck, trickling(endCheck + QByteArray(500, ' '))); }},
        {"the database never comes", [&] { env.server.route(kSampleFile, silent); }},
        {"the log upload is never answered", [&] {
             env.server.route(kLogPage, silent);
             writeFile(ErrorLogPath(), "line one\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::ResetForTest();
        RegisterForms();
        CloseDatabases();
        QFile::remove(ErrorLogPath());
        env.server.answer(kStartupPage, kStartupAnswer);
        env.server.answer(kLogPage, "<html><body>KV</body></html>");
        serveSample(good, "3.20");
        c.setup();

        QElapsedTimer t;
        t.start();
        frmMainMenu* m = loadMenu();
        const qint64 ms = t.elapsed();

        std::cout << "[ time ] start-up with " << c.name << ": " << ms << " ms\n";
        // A guard: the server's own deadlines would hold the start-up a minute.
        EXPECT_LT(ms, 30000);
        expectUsableElevenASide(m);
        EXPECT_EQ(gAccessState, QStringLiteral("Access OK"));
        // Cut short: nothing installed, nothing staged, the cause logged.
        EXPECT_FALSE(QFileInfo::exists(gSampleDbPath));
        EXPECT_FALSE(gSampleDb.IsOpen());
        EXPECT_FALSE(QFileInfo::exists(gSampleDbTmpPath));
        EXPECT_EQ(gDataVersion, QStringLiteral("3.00"));
        EXPECT_TRUE(logText().contains(QStringLiteral("f0100-0110-0"))) << logText().toStdString();
        EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.messages.join(u'|').toStdString();
        AbortWebRequests();
    }

    // The next start, with a server that answers: the download is made again.
    forms::ResetForTest();
    RegisterForms();
    CloseDatabases();
    env.server.answer(kLogPage, "<html><body>KV</body></html>");
    serveSample(good, "3.20");
    frmMainMenu* m = loadMenu();
    expectUsableElevenASide(m);
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_TRUE(HasSceneIdIndexes(gSampleDb));  // the received database, opened
    EXPECT_EQ(m->lblDataUse->text(), QStringLiteral("3.20"));
    EXPECT_FALSE(QFileInfo::exists(gSampleDbTmpPath));
}

TEST_F(MenuLoad, MenuIsUsableWhileTheServerStepsRunAndTheDownloadWaitsForItsReturn)
{
    // A slow start-up answer: the menu is shown and usable before it comes.
    env.server.route(kStartupPage, {200, kStartupAnswer, 400});
    env.server.answer(kLogPage, "<html><body>KV</body></html>");
    serveSample(sampleDatabaseBytes(gDataSysTmpFolder), "3.20");
    // One area stands in as a plain window.
    const MenuEntry* entry = FindMenuEntry(QStringLiteral("Command2"));
    ASSERT_NE(entry, nullptr);
    forms::Register(entry->form, [] { return new QWidget; });

    writeFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt"),
              QStringLiteral("コルヴァンタヘルプ\r\nVersion\r\n4.05\r\n"
                             "%%%%%%%%%%%%%%<HelpStart>\r\n%%%%%%%StartMessage1\r\n----\r\nようこそ\r\n%END%\r\n"
                             "%%%%%%%%%%%%%%<end>\r\n"
                             "%%%%%%%%%%%%%%<frmMainMenu>\r\n%%%%%%%カテゴリー\r\n----\r\n試合の種類\r\n%END%\r\n"
                             "%%%%%%%%%%%%%%<end>\r\n")
                  .toUtf8());

    auto* m = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    m->Form_Load();
    expectUsableElevenASide(m);
    EXPECT_TRUE(m->ServerStepsRunning());
    // The help panel opened before anything else has run shows its items and
    // start text.
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.05"));
    m->btnHelp[0]->click();
    EXPECT_TRUE(m->fraHelp->isVisible());
    EXPECT_EQ(m->cmbHelp->count(), 1);
    EXPECT_EQ(m->rtfSetumei->toPlainText(), QStringLiteral("ようこそ\n"));
    m->btnHelp[1]->click();
    EXPECT_FALSE(m->fraHelp->isVisible());
    EXPECT_EQ(gAccessState, QStringLiteral("Access Start"));
    // The system-update button waits for the answer, which decides its state.
    EXPECT_FALSE(m->btnUpdate->isEnabled());
    m->btnUpdate->click();
    EXPECT_FALSE(m->fraDownLoad->isVisible());

    // The user opens an area before the answer: it opens, the menu hides.
    m->Command2->click();
    QWidget* area = forms::Find(entry->form);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    EXPECT_FALSE(m->isVisible());

    // The answer comes; the missing sample database is not fetched behind
    // the open area.
    ASSERT_TRUE(test::PumpUntil([] { return gAccessState == u"Access OK"; }, 5000));
    test::Pump(300);
    EXPECT_EQ(env.server.requestedPaths(), (QStringList{kStartupPage}));
    EXPECT_TRUE(m->ServerStepsRunning());
    EXPECT_FALSE(gSampleDb.IsOpen());

    // Back on the menu, the download runs, with the menu disabled meanwhile.
    area->hide();
    m->show();
    waitForServerSteps(m);
    EXPECT_EQ(env.server.requestedPaths(), (QStringList{kStartupPage, kStartCheck, kSampleFile, kEndCheck}));
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_EQ(gDataVersion, QStringLiteral("3.20"));
    EXPECT_EQ(m->lblDataUse->text(), QStringLiteral("3.20"));
    expectUsableElevenASide(m);
    EXPECT_TRUE(m->btnUpdate->isEnabled());
    EXPECT_TRUE(env.dialogs.messages.isEmpty()) << env.dialogs.messages.join(u'|').toStdString();
}
