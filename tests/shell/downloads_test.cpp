/*
 * Checks the downloads of the sample database and the help file, and the start of the program
 * updater, against a test HTTP server. A sample download fetches a start check file, the database
 * and an end check file, in that order. The database waits in a staging folder and replaces the
 * installed one only if the sizes agree and it proves to be a scene database. The tests read the
 * outcome from the return value, the dialog messages, the last line of the error log, the
 * installed files and globals such as gDataVersion.
 */
#include "platform/Settings.h"
#include "app/AppState.h"
#include "shell/Downloads.h"
#include "app/ErrorReport.h"
#include "app/LineFile.h"
#include "app/ShellHooks.h"
#include "scene/SceneRecords.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "shell/WebClient.h"
#include "store/RowLayout.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "shell/WebService.h"
#include "shell/WebState.h"
#include "support/OnlineEnv.h"
#include "support/SpecialFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

using namespace kv;
using test::HttpTestServer;

namespace {

const QString kStartPath = QStringLiteral("/dl/DbDownLoadStartCheck.txt");
const QString kDbPath = QStringLiteral("/dl/PwData06.mdb");
const QString kEndPath = QStringLiteral("/dl/DbDownLoadEndCheck.txt");
const QString kHelpPath = QStringLiteral("/dl/Korvanta/help/KorvantaHelpFile.txt");

const QString kSampleFailed = QStringLiteral("サンプルデータのダウンロードに失敗しました。");
const QString kCheckWrong = QStringLiteral("ダウンロードに間違いが発生しました。");
const QString kSampleMissing = QStringLiteral("サンプルデータの受信ができませんでした。");
const QString kSampleWrong = QStringLiteral("サンプルデータに間違いが発生しました。");
const QString kSampleDone = QStringLiteral("サンプルデータの受信が終了しました。");
const QString kHelpFailed = QStringLiteral("ヘルプファイルの受信に失敗しました。");
const QString kHelpMissing = QStringLiteral("ヘルプファイルを受信できませんでした。");
const QString kHelpDone = QStringLiteral("ヘルプファイルを受信しました。");

// The length matters: the check files in the tables below state 11 for it, or 12 where the sizes
// are meant to disagree.
const QByteArray kNewDb = "NEWDATABASE";  // 11 bytes
// The first line is the title that is checked, and the third is the version that ends up in
// gHelpVersion.
const QByteArray kGoodHelp = "コルヴァンタヘルプ\r\nVersion\r\n4.10\r\n%%%%%%%%%%%%%%<HelpStart>\r\n";

// A file that cannot be opened gives the text <missing>, so that it is not mistaken for an empty
// one in a comparison.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this function: after a failed
// open the calling test runs on.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QString LastLogLine()
{
    const QStringList lines = ReadLineFile(ErrorLogPath()).value_or(QStringList{});
    return lines.isEmpty() ? QString() : lines.last();
}

// Nothing of a staged sample database is left in the staging folder.
bool StagingFolderClean()
{
    // QDir leaves hidden files out unless asked for them, and one left behind counts as well.
    return QDir(gDataSysTmpFolder).entryList(QDir::Files | QDir::Hidden).isEmpty();
}

// The bytes of a scene database made at path, changed by alter (run on the
// open database) when given.
QByteArray MakeSceneDatabase(const QString& path, const std::function<void(SceneDatabase&)>& alter = {})
{
    {
        // The inner block ends the life of db before its file is read and removed.
        SceneDatabase db;
        CreateMotionDatabase(db, path);
        if (alter)
            alter(db);
    }
    const QByteArray bytes = ReadFile(path);
    QFile::remove(path);
    return bytes;
}

// Resident memory of this process in kilobytes.
long ResidentKb()
{
    // This file exists on Linux; where it cannot be opened the result is -1, which the caller has
    // to check.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   51200 kB" loses its first 6 characters and the blanks around the
    // rest, and the first word left is 51200.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Gives each test an installed database with the content "OLD" and a help file with "installed
// help". Those bytes show afterwards whether a refused download has touched them.
class Downloads : public ::testing::Test {
protected:
    Downloads()
    {
        WriteFile(gSampleDbPath, "OLD");
        WriteFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt"), "installed help");
        // The hooks write into this fixture object: waitShown counts how often the wait window
        // appears, and waitVisible tells whether it was left open after a download.
        SetWaitWindow([this] { ++waitShown; waitVisible = true; }, [this] { waitVisible = false; });
    }
    // A valid, empty scene database, as the server would send it.
    QByteArray sceneDatabase(const std::function<void(SceneDatabase&)>& alter = {})
    {
        return MakeSceneDatabase(env.roots->base() + QStringLiteral("/made.mdb"), alter);
    }
    // The download area offers bytes with check files that match them.
    void serveSample(const QByteArray& bytes, const QByteArray& version = "3.10")
    {
        const QByteArray size = QByteArray::number(bytes.size());
        // A check file has three lines: the marker KV, the size of the database in bytes, and a
        // last line that carries the version in the start check.
        env.server.answer(kStartPath, "KV\r\n" + size + "\r\n" + version);
        env.server.answer(kDbPath, bytes);
        env.server.answer(kEndPath, "KV\r\n" + size + "\r\nend\r\n");
    }

    test::OnlineEnv env;
    int waitShown = 0;
    bool waitVisible = false;
};

// One way the download area can be set up, and what the download must give.
struct SampleCase {
    const char* name;
    std::optional<QByteArray> start, db, end;  // nullopt: the server has no such file
    QString message;                           // expected in interactive mode
    QStringList fetched;                       // paths asked for, in order
};

}  // namespace

TEST_F(Downloads, EachCheckFileFaultGivesItsMessageAndLeavesTheInstalledDatabase)
{
    const QStringList all{kStartPath, kDbPath, kEndPath};
    // A bad start check ends the download after one request. In the other cases all three files
    // are fetched before the verdict, even when the database is missing. In the last case both
    // check files state 12 bytes, so they agree with each other but not with the 11 bytes
    // received.
    const SampleCase cases[] = {
        {"no start check", std::nullopt, kNewDb, "KV\r\n11\r\nx", kSampleFailed, {kStartPath}},
        {"start check of another marker", "XX\r\n11\r\n3.10", kNewDb, "KV\r\n11\r\nx", kSampleFailed, {kStartPath}},
        {"no end check", "KV\r\n11\r\n3.10", kNewDb, std::nullopt, kCheckWrong, all},
        {"end check of another marker", "KV\r\n11\r\n3.10", kNewDb, "KX\r\n11\r\nx", kCheckWrong, all},
        {"check files disagree on the size", "KV\r\n11\r\n3.10", kNewDb, "KV\r\n12\r\nx", kSampleWrong, all},
        {"no database", "KV\r\n11\r\n3.10", std::nullopt, "KV\r\n11\r\nx", kSampleMissing, all},
        {"database of another size", "KV\r\n12\r\n3.10", kNewDb, "KV\r\n12\r\nx", kSampleWrong, all},
    };
    for (const short interactive : {1, 0}) {
        for (const SampleCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (interactive ? " (interactive)" : " (silent)"));
            // The server keeps its answers between cases, so a file that is nullopt here has to be
            // taken away first.
            env.server.remove(kStartPath);
            env.server.remove(kDbPath);
            env.server.remove(kEndPath);
            if (c.start)
                env.server.answer(kStartPath, *c.start);
            if (c.db)
                env.server.answer(kDbPath, *c.db);
            if (c.end)
                env.server.answer(kEndPath, *c.end);
            // Stands for the remains of an earlier download. It must not be installed when the
            // server has no database, and it must be gone even when the download ends at the start
            // check.
            WriteFile(gSampleDbTmpPath, "stale download");
            // The server's request list grows over all cases; this offset cuts off what earlier
            // ones asked for.
            const qsizetype before = env.server.requests().size();
            env.dialogs.messages.clear();

            // The result is 0 when nothing was installed and -1 when the database was replaced.
            EXPECT_EQ(DownloadSampleData(interactive), 0);
            EXPECT_EQ(env.dialogs.messages, interactive ? QStringList{c.message} : QStringList{});
            EXPECT_EQ(env.server.requestedPaths().mid(before), c.fetched);
            EXPECT_EQ(ReadFile(gSampleDbPath), QByteArray("OLD"));
            EXPECT_EQ(gDataVersion, QStringLiteral("3.00"));
            // Wrong or missing content gives a message and no log entry; a failed transfer does
            // the reverse, as TransferFailuresAreLoggedWithoutAMessage shows.
            EXPECT_FALSE(QFileInfo::exists(ErrorLogPath()));
            EXPECT_TRUE(StagingFolderClean());
        }
    }
    EXPECT_FALSE(waitVisible);
}

TEST_F(Downloads, SuccessfulDownloadInstallsTheDatabaseAndStoresItsVersion)
{
    const QByteArray newDb = sceneDatabase();
    const QByteArray size = QByteArray::number(newDb.size());
    env.server.answer(kStartPath, "KV\r\n" + size + "\r\n3.10");
    env.server.answer(kDbPath, newDb);
    env.server.answer(kEndPath, "KV\r\n" + size + "\r\nend\r\n");

    EXPECT_EQ(DownloadSampleData(1), -1);
    EXPECT_EQ(env.dialogs.messages, QStringList{kSampleDone});
    EXPECT_TRUE(ReadFile(gSampleDbPath) == newDb);
    EXPECT_EQ(gDataVersion, QStringLiteral("3.10"));
    EXPECT_EQ(settings::Value(QStringLiteral("Versions/DataVersion")).toString(), QStringLiteral("3.10"));
    // The local copies hold the received text and CR LF.
    EXPECT_EQ(ReadFile(gSysTmpFolder + QStringLiteral("/DbDownLoadStartCheck.txt")), "KV\r\n" + size + "\r\n3.10\r\n");
    // This file was sent with a CR LF at its end, unlike the start check, so its copy ends in two.
    EXPECT_EQ(ReadFile(gSysTmpFolder + QStringLiteral("/DbDownLoadEndCheck.txt")), "KV\r\n" + size + "\r\nend\r\n\r\n");
    EXPECT_EQ(waitShown, 1);
    EXPECT_FALSE(waitVisible);
    EXPECT_TRUE(StagingFolderClean());

    // Silent: the same without a message.
    gDataVersion = QStringLiteral("3.00");
    env.dialogs.messages.clear();
    EXPECT_EQ(DownloadSampleData(0), -1);
    EXPECT_TRUE(env.dialogs.messages.isEmpty());
    // The version was set back to 3.00 above, so 3.10 shows that the silent run stored it too.
    EXPECT_EQ(gDataVersion, QStringLiteral("3.10"));
}

// Links that lead nowhere at the names the sample download makes (the
// staged database, the local copies of the check files, the installed
// database): none is ever followed, nothing is made at a target. Where the
// download only stages, a link goes as a stale file goes and the database is
// installed; a link in the installed database's place is not replaced, and
// the download installs nothing.
TEST_F(Downloads, LinksThatLeadNowhereAtTheDownloadsNamesAreNeverFollowed)
{
    serveSample(sceneDatabase());
    const struct {
        const char* name;
        QString place;
        bool installs;
    } rows[] = {
        {"staged database", gSampleDbTmpPath, true},
        {"start check copy", gSysTmpFolder + QStringLiteral("/DbDownLoadStartCheck.txt"), true},
        {"end check copy", gSysTmpFolder + QStringLiteral("/DbDownLoadEndCheck.txt"), true},
        {"installed database", gSampleDbPath, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Written again for each row, because a row that installs leaves the served database here.
        WriteFile(gSampleDbPath, "OLD");
        ASSERT_TRUE(test::MakeDanglingLink(r.place));
        EXPECT_EQ(DownloadSampleData(0), r.installs ? -1 : 0);
        EXPECT_FALSE(test::DanglingTargetMade(r.place));
        // QFileInfo follows links, so isFile is false for a link to nowhere. In the last row that
        // makes the left side false; in the others the file must exist and no longer hold "OLD".
        EXPECT_EQ(QFileInfo(gSampleDbPath).isFile() && ReadFile(gSampleDbPath) != "OLD", r.installs);
        test::RemoveSpecial(r.place);
    }
}

TEST_F(Downloads, DownloadWaitsForARunningPost)
{
    // The server never answers this post, so it ends only at its own deadline, and the download
    // has to wait that long.
    env.server.route(QStringLiteral("/sys/KorvantaDateVersion.php"), {200, {}, 0, HttpTestServer::Mode::Silent});
    serveSample(sceneDatabase());
    SendStartupRequest();
    EXPECT_EQ(DownloadSampleData(0), -1);
    // The post ran into its deadline before the first fetch was made.
    EXPECT_EQ(gAccessState, QStringLiteral("Access NG"));
    EXPECT_EQ(env.server.requestedPaths().first(), QStringLiteral("/sys/KorvantaDateVersion.php"));
}

TEST_F(Downloads, TransferFailuresAreLoggedWithoutAMessage)
{
    // step is the number that the log line carries after "POS:f0100-0110-". It tells the stage:
    // 020 for fetching the start check, 030 for reading it, 050 for the database, 060 for the end
    // check.
    struct Case { const char* name; const char* step; std::function<void()> setup; };
    // A check file of two lines lacks the third, which counts as a failed transfer and not as
    // wrong content. The answers are not removed between cases, so each setup replaces just the
    // ones that matter to it.
    const Case cases[] = {
        {"start check with two lines", "030", [&] { env.server.answer(kStartPath, "KV\r\n11"); }},
        {"end check with two lines", "060", [&] {
             env.server.answer(kStartPath, "KV\r\n11\r\n3.10");
             env.server.answer(kDbPath, kNewDb);
             env.server.answer(kEndPath, "KV\r\n11");
         }},
        {"database never arrives", "050", [&] {
             env.server.answer(kStartPath, "KV\r\n11\r\n3.10");
             env.server.route(kDbPath, {200, {}, 0, HttpTestServer::Mode::Silent});
         }},
        {"garbage for the start check", "020", [&] {
             env.server.route(kStartPath, {200, {}, 0, HttpTestServer::Mode::Garbage});
         }},
        {"slow start check (120 s)", "020", [&] { env.server.route(kStartPath, {200, "KV\r\n11\r\n3.10", 120000}); }},
        {"no network", "020", [&] { env.UseDeadServer(); }},  // last: the area stays dead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        // Without this, LastLogLine could still return the entry of the case before.
        QFile::remove(ErrorLogPath());
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(DownloadSampleData(1), 0);
        EXPECT_LT(clock.elapsed(), 30000);  // a guard: the deadlines end it, never the server
        EXPECT_TRUE(env.dialogs.messages.isEmpty());
        EXPECT_EQ(ReadFile(gSampleDbPath), QByteArray("OLD"));
        EXPECT_TRUE(LastLogLine().contains(QStringLiteral("POS:f0100-0110-") + QString::fromLatin1(c.step)))
            << LastLogLine().toStdString();
        EXPECT_FALSE(waitVisible);
    }
}

TEST_F(Downloads, SampleDataButtonClosesAndReopensTheSampleDatabase)
{
    // A real database file to serve; the installed one starts as a real one too.
    const QString made = gDataSysTmpFolder + QStringLiteral("/made.mdb");
    SceneDatabase db;
    CreateMotionDatabase(db, made);
    QFile::remove(gSampleDbPath);
    ASSERT_TRUE(QFile::copy(made, gSampleDbPath));
    // The database is open when the button is used, so SampleDataUpdate has to close it for the
    // replacement and open a database again afterwards.
    ASSERT_TRUE(OpenSampleDatabase());
    // The served one holds a scene the installed one lacks.
    db.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 (Scene_ID) VALUES (?)"), {QStringLiteral("GmScServed")});
    // Closed before the file is read, so that the added scene is among the bytes to serve.
    db.Close();
    const QByteArray newDb = ReadFile(made);
    // Tells the two databases apart by the scene that only the served one holds. It asks through
    // the open gSampleDb, so it also shows which file was opened again.
    const auto servedSceneInstalled = [] {
        SceneCursor c = gSampleDb.Select(QStringLiteral("SELECT count(*) AS n FROM PwData05Tbl01 WHERE ")
                                             + SceneIdCondition(),
                                         {QStringLiteral("GmScServed")});
        return c.Next() && c.Value(QStringLiteral("n")).toInt() == 1;
    };
    const QByteArray size = QByteArray::number(newDb.size());

    env.server.answer(kStartPath, "KV\r\n" + size + "\r\n3.20");
    env.server.answer(kDbPath, newDb + "X");  // one byte too many at first
    env.server.answer(kEndPath, "KV\r\n" + size + "\r\nx");
    EXPECT_EQ(SampleDataUpdate(), 0);
    EXPECT_EQ(env.dialogs.messages, QStringList{kSampleWrong});
    EXPECT_TRUE(gSampleDb.IsOpen());  // the old one, opened again
    EXPECT_FALSE(servedSceneInstalled());
    // The panel gets its version only from an update that succeeded; after the refused one it is
    // still empty.
    EXPECT_EQ(gUpdatePanel.lblDataUse, QString());

    env.server.answer(kDbPath, newDb);
    EXPECT_EQ(SampleDataUpdate(), -1);
    EXPECT_TRUE(gSampleDb.IsOpen());
    // The served database, which opening gave the scene-id indexes.
    EXPECT_TRUE(servedSceneInstalled());
    EXPECT_TRUE(HasSceneIdIndexes(gSampleDb));
    EXPECT_EQ(gUpdatePanel.lblDataUse, QStringLiteral("3.20"));

    // Without a database file nothing is opened.
    env.server.remove(kEndPath);
    // With the end check gone as well, the download cannot put a new file in place of the deleted
    // one.
    QFile::remove(gSampleDbPath);
    EXPECT_EQ(SampleDataUpdate(), 0);
    EXPECT_FALSE(gSampleDb.IsOpen());

    // A downloaded file that is no database, with check files that match
    // it, is not installed: the installed database is opened again.
    ASSERT_TRUE(QFile::copy(made, gSampleDbPath));
    env.dialogs.messages.clear();
    // Exactly as long as the real database, so the size check passes and only the content can be
    // the reason for the refusal.
    env.server.answer(kDbPath, QByteArray(newDb.size(), 'x'));
    env.server.answer(kEndPath, "KV\r\n" + size + "\r\nx");
    EXPECT_EQ(SampleDataUpdate(), 0);
    EXPECT_EQ(env.dialogs.messages, QStringList{kSampleWrong});
    EXPECT_TRUE(gSampleDb.IsOpen());
    EXPECT_TRUE(servedSceneInstalled());  // still the installed one
    EXPECT_EQ(gDataVersion, QStringLiteral("3.20"));
    EXPECT_FALSE(QFileInfo::exists(gSampleDbTmpPath));
}

TEST_F(Downloads, ReceivedFileThatIsNoSampleDatabaseNeverReplacesTheInstalledOne)
{
    // The installed database: a real one, with its version.
    const QByteArray installed = sceneDatabase([](SceneDatabase& db) {
        // The extra row sets the installed file apart from a freshly made, empty database.
        db.Exec(QStringLiteral("INSERT INTO PwData05Tbl08(PwData05Tbl08_dt001) VALUES(7)"));
    });
    WriteFile(gSampleDbPath, installed);
    gDataVersion = QStringLiteral("3.05");

    // The length is given because the header's last byte is zero. Taken as a plain C string it
    // would end after 15 bytes.
    const QByteArray sqliteHead("SQLite format 3\0", 16);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cases come closer and closer to a real sample database, so each needs a deeper look: no
    // database at all, a right header with garbage after it, a readable database with foreign
    // tables, one scene table missing, and one table with too few columns.
    const Case cases[] = {
        {"garbage", QByteArray(64 * 1024, '\xa5')},
        {"a database head, then garbage", sqliteHead + QByteArray(4080, 'g')},
        {"a database without the scene tables", MakeSceneDatabase(env.roots->base() + QStringLiteral("/o.mdb"),
                                                                  [](SceneDatabase& db) {
             for (const TableDef& t : MotionTables())
                 db.Exec(QStringLiteral("DROP TABLE ") + t.name);
             db.Exec(QStringLiteral("CREATE TABLE Other (x INTEGER)"));
         })},
        {"a scene table missing", sceneDatabase([](SceneDatabase& db) {
             db.Exec(QStringLiteral("DROP TABLE PwData05Tbl06"));
         })},
        {"a header column missing", sceneDatabase([](SceneDatabase& db) {
             db.Exec(QStringLiteral("DROP TABLE PwData05Tbl01"));
             db.Exec(QStringLiteral("CREATE TABLE PwData05Tbl01 (Scene_ID TEXT(35), Game_ID TEXT(35))"));
         })},
    };
    for (const short interactive : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (interactive ? " (interactive)" : " (silent)"));
            // The check files state the true size and a new version. The size check therefore
            // passes, and a version taken over too early would show up as 3.90.
            serveSample(c.bytes, "3.90");
            env.dialogs.messages.clear();
            EXPECT_EQ(DownloadSampleData(interactive), 0);
            EXPECT_EQ(env.dialogs.messages, interactive ? QStringList{kSampleWrong} : QStringList{});
            EXPECT_TRUE(ReadFile(gSampleDbPath) == installed);
            EXPECT_EQ(gDataVersion, QStringLiteral("3.05"));
            // 3.05 was set in memory only, so the stored setting must still be empty after a
            // refused download.
            EXPECT_EQ(settings::Value(QStringLiteral("Versions/DataVersion")).toString(), QString());
            EXPECT_TRUE(StagingFolderClean()) << QDir(gDataSysTmpFolder).entryList(QDir::Files).join(u' ').toStdString();
        }
    }
    // The installed one still opens.
    EXPECT_TRUE(OpenSampleDatabase());

    // A database of the older layout (time points without the columns that
    // opening adds) is a sample database: installed, and it opens.
    CloseSampleDatabase();
    // Rebuilds one table without the columns that opening adds: their names go into added, and the
    // remaining columns are joined again with their types.
    const QByteArray older = sceneDatabase([](SceneDatabase& db) {
        QStringList added;
        for (const ColumnDef& c : UpgradeColumnsTbl04())
            added << c.name;
        QStringList columns;
        for (const ColumnDef& c : SceneTable(QStringLiteral("PwData05Tbl04")).columns)
            if (!added.contains(c.name))
                columns << c.name + u' ' + SqlTypeName(c);
        db.Exec(QStringLiteral("DROP TABLE PwData05Tbl04"));
        db.Exec(QStringLiteral("CREATE TABLE PwData05Tbl04 (%1)").arg(columns.join(QStringLiteral(", "))));
    });
    serveSample(older, "3.91");
    EXPECT_EQ(DownloadSampleData(0), -1);
    // Has to be compared before OpenSampleDatabase runs, because opening adds columns to this very
    // file.
    EXPECT_TRUE(ReadFile(gSampleDbPath) == older);
    EXPECT_EQ(gDataVersion, QStringLiteral("3.91"));
    EXPECT_TRUE(StagingFolderClean());
    EXPECT_TRUE(OpenSampleDatabase());
    EXPECT_TRUE(gSampleDb.ColumnNames(QStringLiteral("PwData05Tbl04")).contains(QStringLiteral("PwData05Tbl04_dt018")));
}

TEST_F(Downloads, HugeDownloadGoesToTheStagingFileAsItArrives)
{
    // Far above what any test here holds in memory, below the size cap.
    constexpr qint64 kSize = 320LL * 1024 * 1024;
    SetWebTimeouts({400, 400, 120000, 5000});
    const QByteArray size = QByteArray::number(kSize);
    env.server.answer(kStartPath, "KV\r\n" + size + "\r\n3.90");
    env.server.route(kDbPath, {200, "not a database ", 0, HttpTestServer::Mode::Stream, kSize});
    env.server.answer(kEndPath, "KV\r\n" + size + "\r\nend\r\n");

    // The resident size, looked at while the download runs.
    const long before = ResidentKb();
    // ResidentKb gives -1 where the size cannot be read, and the test stops here instead of
    // comparing meaningless numbers.
    ASSERT_GT(before, 0);
    long peak = before;
    qint64 stagedSeen = 0;
    // A QTimer fires only while this thread runs an event loop, so the samples depend on
    // DownloadSampleData running one while it waits. If it did not, stagedSeen would stay 0 and
    // the check on it below would fail.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        peak = qMax(peak, ResidentKb());
        stagedSeen = qMax(stagedSeen, QFileInfo(gSampleDbTmpPath).size());
    });
    sampler.start(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(DownloadSampleData(1), 0);
    const qint64 ms = clock.elapsed();
    sampler.stop();
    // One more look after the end, for growth that came after the last tick.
    peak = qMax(peak, ResidentKb());

    const long growthKb = peak - before;
    std::cout << "[ memory ] " << kSize / (1024 * 1024) << " MB download: resident size grew by " << growthKb / 1024
              << " MB (" << growthKb << " kB), " << ms << " ms\n";
    RecordProperty("download_mb", int(kSize / (1024 * 1024)));
    RecordProperty("rss_growth_kb", int(growthKb));
#ifndef KORVANTA_SANITIZE  // the address sanitizer holds freed buffers back in its quarantine
    // 48 * 1024 kB are 48 MB, well below the 320 MB received. Holding the whole body in memory
    // would go far past this limit.
    EXPECT_LT(growthKb, 48 * 1024);
#endif
    // It was received whole, on disk, then refused as no database.
    EXPECT_GT(stagedSeen, kSize / 2);
    EXPECT_EQ(env.dialogs.messages, QStringList{kSampleWrong});
    EXPECT_EQ(ReadFile(gSampleDbPath), QByteArray("OLD"));
    EXPECT_TRUE(StagingFolderClean());
    EXPECT_TRUE(env.server.requestedPaths().contains(kEndPath));
}

TEST_F(Downloads, SampleDatabaseWithBadHeaderRowsIsInstalledAndListsItsGoodRows)
{
    // Three good header rows and three that no reader accepts as they are.
    const QByteArray served = sceneDatabase([](SceneDatabase& db) {
        // Takes the column order and the insert statement from the same layout, so that the values
        // of RowValues match the placeholders.
        const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
        for (int n = 1; n <= 6; ++n) {
            SceneHeader h;
            h.Scene_ID = QStringLiteral("SAMPLE%1").arg(n);
            h.Game_ID = QStringLiteral("G");
            h.dt001 = static_cast<short>(n);
            h.dt002 = static_cast<float>(n);
            h.dt018 = 11;
            h.dt023 = QStringLiteral("見本%1").arg(n);
            db.Exec(layout.insertSql, RowValues(layout, h));
        }
        // The rows go in complete and are spoiled by SQL afterwards, because the fields of a
        // SceneHeader cannot hold such values. RTRIM lets the plain id match one stored with
        // trailing blanks.
        const QString set = QStringLiteral("UPDATE PwData05Tbl01 SET %1 WHERE RTRIM(Scene_ID) = '%2'");
        db.Exec(set.arg(QStringLiteral("PwData05Tbl01_dt001 = NULL"), QStringLiteral("SAMPLE2")));
        // dt001 is read into a short, whose largest value is 32767, so 99999 does not fit.
        db.Exec(set.arg(QStringLiteral("PwData05Tbl01_dt001 = 99999"), QStringLiteral("SAMPLE4")));
        db.Exec(set.arg(QStringLiteral("PwData05Tbl01_dt009 = 'abc'"), QStringLiteral("SAMPLE6")));
    });
    serveSample(served, "3.40");
    EXPECT_EQ(DownloadSampleData(0), -1);
    // Bad rows are no reason to refuse a download: its checks look at tables and columns, and the
    // file is installed unchanged.
    EXPECT_TRUE(ReadFile(gSampleDbPath) == served);
    EXPECT_TRUE(StagingFolderClean());
    ASSERT_TRUE(OpenSampleDatabase());

    OpenDatabases();
    gMenuArea = QStringLiteral("Tboard");  // an area whose list takes every header
    // A bad header row is skipped, not the whole list.
    EXPECT_NO_THROW(LoadSceneList());
    // The list counts from 1 and can hold scenes from elsewhere, so dt034 picks the ones wanted
    // here. The ids are trimmed before they are compared. Of the six rows 2, 4 and 6 were spoiled,
    // which leaves 1, 3 and 5 in their order.
    QStringList listed;
    for (short i = 1; i <= gSceneCount; ++i)
        if (gSceneList[i].dt034.startsWith(QStringLiteral("PwData")))
            listed << gSceneList[i].Scene_ID.trimmed();
    EXPECT_EQ(listed.join(u' ').toStdString(), "SAMPLE1 SAMPLE3 SAMPLE5");
}

TEST_F(Downloads, HelpDownloadChecksBeforeInstalling)
{
    struct Case {
        const char* name;
        std::optional<HttpTestServer::Route> route;  // nullopt: no such file on the server
        QString message;
    };
    // The message tells two kinds of failure apart. A missing file, or one whose title, line count
    // or version is wrong, gives kHelpMissing; a transfer that breaks or takes too long gives
    // kHelpFailed.
    const Case cases[] = {
        {"no help file", std::nullopt, kHelpMissing},
        {"another title", HttpTestServer::Route{200, "Other help\r\nVersion\r\n4.10\r\n"}, kHelpMissing},
        {"two lines", HttpTestServer::Route{200, "コルヴァンタヘルプ\r\nVersion"}, kHelpMissing},
        {"version not a number", HttpTestServer::Route{200, "コルヴァンタヘルプ\r\nVersion\r\nnew\r\n"}, kHelpMissing},
        {"garbage", HttpTestServer::Route{200, {}, 0, HttpTestServer::Mode::Garbage}, kHelpFailed},
        {"slow (10 s)", HttpTestServer::Route{200, kGoodHelp, 10000}, kHelpFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.server.remove(kHelpPath);
        if (c.route)
            env.server.route(kHelpPath, *c.route);
        env.dialogs.messages.clear();
        EXPECT_FALSE(DownloadHelpFiles());
        EXPECT_EQ(env.dialogs.messages, QStringList{c.message});
        EXPECT_EQ(ReadFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt")), QByteArray("installed help"));
        EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    }
    // Comes after the table, because the server can no longer be reached from here on.
    env.UseDeadServer();
    env.dialogs.messages.clear();
    EXPECT_FALSE(DownloadHelpFiles());
    EXPECT_EQ(env.dialogs.messages, QStringList{kHelpFailed});
    EXPECT_FALSE(waitVisible);
}

TEST_F(Downloads, HelpDownloadInstallsTheReceivedFile)
{
    env.server.answer(kHelpPath, kGoodHelp);
    // A first download finds the staging folder empty; a later one replaces what is there.
    ASSERT_TRUE(QDir(gHelpTmpFolder).isEmpty());
    HelpDataUpdate();
    EXPECT_EQ(env.dialogs.messages, QStringList{kHelpDone});
    // As with the check files, the saved text is what was received plus one CR LF.
    EXPECT_EQ(ReadFile(gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt")), kGoodHelp + "\r\n");
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.10"));
    EXPECT_EQ(gUpdatePanel.lblHelpUse, QStringLiteral("4.10"));

    // This file must neither be carried into the help folder nor remain in staging, so the folder
    // has to be emptied before the new help file is written.
    WriteFile(gHelpTmpFolder + QStringLiteral("/leftover.txt"), "old staging");
    // Lines that end in LF alone are split as well: 4.20 is still found as the third line.
    env.server.answer(kHelpPath, "コルヴァンタヘルプ\nVersion\n4.20\n");
    EXPECT_TRUE(DownloadHelpFiles());
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.20"));
    EXPECT_FALSE(QFileInfo::exists(gHelpFolder + QStringLiteral("/leftover.txt")));
    EXPECT_EQ(QDir(gHelpTmpFolder).entryList(QDir::Files), QStringList{QStringLiteral("KorvantaHelpFile.txt")});
}

TEST_F(Downloads, ProgramUpdateStartsTheUpdaterAndEnds)
{
    const QString ask = QStringLiteral(
        "コルヴァンタの更新プログラムをダウンロードします。\r\n\n"
        "ダウンロード時間を短縮するために、ブロードバンドの使用をお勧めします。\r\n\n"
        "プログラムを更新するため、ダウンロードを開始してよろしいですか？");
    const QString tell = QStringLiteral(
        "更新プログラムは次回の起動から利用できます。\r\n\n"
        "サーバーからプログラムをダウンロードします。\r\n\n"
        "プログラムの更新が終了するまで、インターネットを切断しないでください。");
    QStringList calls;
    // Replaces the real end of the program, so the test goes on after it. The recorded text tells
    // whether the user database was still open at that moment, which makes the order of closing
    // and ending visible.
    SetProgramEnd([&] { calls << (gUserDb.IsOpen() ? QStringLiteral("end, database open")
                                                   : QStringLiteral("end")); });
    OpenDatabases();
    ASSERT_TRUE(gUserDb.IsOpen());

    // No: nothing happens.
    env.dialogs.messageAnswers = {MsgResult::No};
    EXPECT_FALSE(ProgramUpdateStart());
    EXPECT_EQ(env.dialogs.messages, QStringList{ask});
    EXPECT_TRUE(calls.isEmpty());

    // By default the updater is the one beside the running program.
    EXPECT_EQ(UpdaterPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/DownLoadKorvanta"));
    const QString folder = gSystemFolder + QStringLiteral("/VB6");
    // The folder is made only further down, so the first Yes finds no updater in it.
    OverrideUpdaterFolder(folder);

    // Yes but no updater in its folder: logged, the program goes on.
    env.dialogs.messages.clear();
    env.dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_FALSE(ProgramUpdateStart());
    EXPECT_EQ(env.dialogs.messages, (QStringList{ask, tell}));
    // A missing updater must be noticed before anything is shut down: the end hook is not called
    // and the user database stays open.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(gUserDb.IsOpen());
    EXPECT_TRUE(LastLogLine().contains(QStringLiteral("POS:f0100-0110-030 ErrNo:53")));

    // Yes: the updater runs by its absolute path, without arguments.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(UpdaterPath(), folder + QStringLiteral("/DownLoadKorvanta"));
    // The script writes its argument count and working directory beside itself, so a start without
    // arguments gives "0:" and the folder.
    WriteFile(UpdaterPath(), "#!/bin/sh\necho \"$#:$(pwd)\" > \"$(dirname \"$0\")/started.txt\"\n");
    // A file made by WriteFile is not executable by itself, and the script could not be started
    // without this right.
    QFile::setPermissions(UpdaterPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(ProgramUpdateStart());
    EXPECT_EQ(calls, QStringList{"end"});
    EXPECT_FALSE(gUserDb.IsOpen());
    const QString marker = folder + QStringLiteral("/started.txt");
    // The updater runs as a process of its own and may still be starting. The size is tested
    // rather than the existence, because the shell creates the file before echo has written to it.
    ASSERT_TRUE(test::PumpUntil([&] { return QFileInfo(marker).size() > 0; }, 5000));
    // The canonical path is used because pwd may print the folder with links resolved. The match
    // also shows that the updater starts in its own folder.
    EXPECT_EQ(ReadFile(marker), "0:" + QDir(folder).canonicalPath().toUtf8() + "\n");
    // The override is global and would otherwise still hold for later tests.
    OverrideUpdaterFolder(QString());
}
