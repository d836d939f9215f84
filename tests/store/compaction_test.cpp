#include "platform/AppError.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/Compaction.h"
#include "store/DatabaseFiles.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/OpenFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WriteFailures.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

class StoreCompaction : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        OpenDatabases();
        for (int i = 0; i < 50; ++i) {
            gUserDb.Exec("INSERT INTO PwData05Tbl08 (Scene_ID, PwData05Tbl08_dt001) VALUES (?, ?)", {"GmScA", i});
            gUserDb.Exec("INSERT INTO Space (Scene_ID, Space_No, Space_X1) VALUES (?, ?, ?)", {"GmScA", i, 1.5});
        }
        gUserDb.Exec("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)",
                     {"GmScA", QString::fromUtf8("名前")});
    }
    void TearDown() override
    {
        SetCompactionLockWaitForTest(-1);
        SetCompactionReplacedHookForTest({});
        SetCompactionMadeHookForTest({});
        SetCompactionExchangedHookForTest({});
        SetDatabaseStepHookForTest({});
        kv::test::ResetProgramState();
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A new scene saved through the ordinary save.
    static bool saveAScene()
    {
        ResetSceneState();
        gInstallationId = QStringLiteral("Compaction");
        gIdSettingsLoaded = true;
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        ClearSceneData();
        NewSceneHeader();
        return SaveSceneAs(QStringLiteral("最適化の後"));
    }

    QString workPath() const { return gDatabaseFolder + "/Work.MDB"; }

    static ino_t inodeAt(const QString& path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // Runs act once, at the engine's first write of the compacted copy.
    static void atTheCopysFirstWrite(std::function<void()> act)
    {
        SetDatabaseStepHookForTest([act = std::move(act), done = false](const QString& file, DatabaseStep step) mutable {
            if (!done && step == DatabaseStep::Write && file.endsWith(QStringLiteral("/Work.MDB"))) {
                done = true;
                act();
            }
            return 0;
        });
    }

    // The compaction asked for and answered はい, as the menu's guard runs
    // it: an error it throws is reported there, what the user saw stays in
    // the dialogs.
    void compactAnsweringYes()
    {
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        try {
            CompressUserDatabase();
        } catch (const AppError&) {
        }
        dialogs.messageAnswers.clear();
    }

    qint64 count(const QString& table)
    {
        SceneCursor c = gUserDb.Select("SELECT count(*) AS n FROM " + table);
        c.Next();
        return c.Value("n").toLongLong();
    }
    void expectRowsKept()
    {
        ASSERT_TRUE(gUserDb.IsOpen());
        EXPECT_EQ(count("PwData05Tbl08"), 50);
        EXPECT_EQ(count("Space"), 50);
        EXPECT_EQ(count("PwData05Tbl01"), 1);
    }
    // Pads the closed user database file with trailing bytes to `bytes`.
    void growUserFileTo(qint64 bytes)
    {
        gUserDb.Close();
        QFile f(gUserDbPath);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(bytes - f.size(), '\0'));
        f.close();
        gUserDb.Open(gUserDbPath);
    }
};

}  // namespace

TEST(DatabaseSize, MegabytesRoundHalfToEven)
{
    struct Case { qint64 bytes; long long mb; };
    const Case cases[] = {{1'499'999, 1}, {2'500'000, 2}, {3'500'000, 4}, {0, 0}, {1'500'000, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseSizeMegabytes(c.bytes), c.mb) << c.bytes;
}

TEST_F(StoreCompaction, AsksWithTheSizeAndKeepsEveryRow)
{
    growUserFileTo(2'500'000);
    ASSERT_EQ(QFileInfo(gUserDbPath).size(), 2'500'000);
    QFile stale(workPath());  // left over from an interrupted run
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("junk");
    stale.close();

    dialogs.messageAnswers.push_back(MsgResult::Yes);
    CompressUserDatabase();

    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], QString::fromUtf8("データベースの大きさは 2 メガバイトです。\r\n"
                                                     "サイズを小さくするために最適化をしますか？"));
    EXPECT_EQ(dialogs.messages[1], QString::fromUtf8("データベースの最適化が終わりました。\r\n"
                                                     "データベースの大きさは 0 メガバイトです。"));
    EXPECT_LT(QFileInfo(gUserDbPath).size(), 2'500'000);
    EXPECT_FALSE(QFileInfo::exists(workPath()));
    expectRowsKept();
    // The reopened database takes writes.
    gUserDb.Exec("DELETE FROM Space WHERE Space_No = ?", {0});
    EXPECT_EQ(count("Space"), 49);
}

TEST_F(StoreCompaction, NoLeavesTheFileAlone)
{
    const qint64 size = QFileInfo(gUserDbPath).size();
    dialogs.messageAnswers.push_back(MsgResult::No);
    CompressUserDatabase();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(QFileInfo(gUserDbPath).size(), size);
    expectRowsKept();
}

TEST_F(StoreCompaction, MissingFileDoesNothing)
{
    CloseDatabases();
    QFile::remove(gUserDbPath);
    CompressUserDatabase();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_NO_THROW(CompactSceneDatabase());
}

TEST_F(StoreCompaction, FailureKeepsTheDatabaseAndReopensIt)
{
    // The temporary file cannot be made: its folder is gone.
    const QString folder = gDatabaseFolder;
    gDatabaseFolder = folder + "/gone";
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_THROW(CompressUserDatabase(), AppError);
    gDatabaseFolder = folder;
    // No completion message: the user is told the compaction did not run,
    // and of which file.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QString::fromUtf8("データベースの最適化ができませんでした。\r\n")));
    // The step that failed is named: the scratch copy's folder is missing.
    EXPECT_TRUE(dialogs.messages[1].contains(QString::fromUtf8("「") + QDir::toNativeSeparators(folder + "/gone")
                                             + QString::fromUtf8("」")))
        << dialogs.messages[1].toStdString();
    expectRowsKept();
}

// A compaction, done or failed, closes every file it opened: the previous
// database, deleted once the compacted one is in place, keeps neither a
// descriptor nor its disk space, however often the user compacts.
TEST_F(StoreCompaction, EveryFileItOpenedIsClosedAfterwards)
{
    const auto openFiles = [] { return test::OpenFilesUnder(gDatabaseFolder).join(u'\n').toStdString(); };
    const std::string before = openFiles();
    ASSERT_FALSE(before.empty());  // the open user database
    for (const bool fails : {false, true}) {
        for (int round = 1; round <= 3; ++round) {
            dialogs.messageAnswers.push_back(MsgResult::Yes);
            const QString folder = gDatabaseFolder;
            if (fails)
                gDatabaseFolder = folder + "/gone";  // the compacted copy cannot be made
            try {
                CompressUserDatabase();
            } catch (const AppError&) {
            }
            gDatabaseFolder = folder;
            EXPECT_EQ(openFiles(), before) << (fails ? "failed" : "done") << " round " << round;
        }
    }
    expectRowsKept();
}

// The compacted file cannot be opened in the database's place (here a
// folder lies at its journal's name right after it took the name; a file
// written into by another program stays, as below): the previous file goes
// back, is open again and takes a save, and the user is told.
TEST_F(StoreCompaction, ACompactedFileThatCannotBeOpenedGivesWayToThePreviousOne)
{
    const QByteArray before = fileBytes(gUserDbPath);
    const QString journal = gUserDbPath + "-journal";
    SetCompactionReplacedHookForTest([&] { ASSERT_TRUE(QDir().mkdir(journal)); });
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_THROW(CompressUserDatabase(), AppError);
    ASSERT_TRUE(QDir().rmdir(journal));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QString::fromUtf8("データベースの最適化ができませんでした。\r\n")));
    EXPECT_TRUE(dialogs.messages[1].contains(QDir::toNativeSeparators(gUserDbPath)));
    EXPECT_EQ(fileBytes(gUserDbPath), before);
    EXPECT_FALSE(QFileInfo::exists(workPath()));
    expectRowsKept();
    EXPECT_TRUE(saveAScene());
}

// A database file that may not be written, even by the administrator: the
// compaction does not start and says why, and once the file may be written
// again a save works (the database was opened again read-only over it, and
// every save of the run failed).
TEST_F(StoreCompaction, ADatabaseFileThatMayNotBeWrittenIsNamedAndKeepsTakingSaves)
{
    const QByteArray before = fileBytes(gUserDbPath);
    {
        test::WritesForbidden forbidden(gUserDbPath);
        if (!forbidden.On())
            GTEST_SKIP() << "this file system cannot keep the administrator from writing a file";
        // Refused before the size is asked about.
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        EXPECT_THROW(CompressUserDatabase(), AppError);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8("データベースの最適化ができませんでした。\r\n")));
        EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(gUserDbPath)));
        EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8("書き込み禁止")));
    }
    EXPECT_EQ(fileBytes(gUserDbPath), before);
    expectRowsKept();
    EXPECT_TRUE(saveAScene());
}

TEST_F(StoreCompaction, UndeletableWorkFileStopsBeforeClosing)
{
    QDir().mkpath(workPath() + "/inside");
    EXPECT_THROW(CompactSceneDatabase(), AppError);
    expectRowsKept();
}

// The scratch copy left in a database folder no one may write: the folder
// is named as what stops the compaction, not the scratch copy.
TEST_F(StoreCompaction, AWorkFileLeftInAFolderNoOneMayWriteNamesTheFolder)
{
    {
        QFile work(workPath());
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
        work.write("left by an earlier compaction");
    }
    test::WriteBlocked blocked(test::WriteCause::FolderNotWritable, workPath());
    if (!blocked.Problem().isEmpty())
        GTEST_SKIP() << blocked.Problem().toStdString();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_THROW(CompressUserDatabase(), AppError);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[1], QString::fromUtf8("データベースの最適化ができませんでした。"),
                                     blocked.Named(), QString::fromUtf8("書き込む権限がありません")));
    EXPECT_FALSE(dialogs.messages[1].contains(QString::fromUtf8("Work.MDB」が書き込み禁止")));
    expectRowsKept();
}

// The previous database, kept at the scratch name until the compacted one
// is open, cannot be removed afterwards (its folder closed to writes
// meanwhile): the compaction is done and says so, and says where the full
// copy stays and why.
TEST_F(StoreCompaction, APreviousDatabaseThatCannotBeRemovedIsNamed)
{
    std::optional<test::WriteBlocked> blocked;
    SetCompactionReplacedHookForTest([&] { blocked.emplace(test::WriteCause::FolderNotWritable, workPath()); });
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_NO_THROW(CompressUserDatabase());
    ASSERT_TRUE(blocked);
    if (!blocked->Problem().isEmpty())
        GTEST_SKIP() << blocked->Problem().toStdString();
    if (!QFileInfo::exists(workPath()))
        GTEST_SKIP() << "this file system cannot swap two names: no previous database is kept";
    ASSERT_EQ(dialogs.messages.size(), 2);
    const QString told = dialogs.messages[1];
    EXPECT_TRUE(told.startsWith(QString::fromUtf8("データベースの最適化が終わりました。"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8("「%1」から削除できませんでした").arg(QDir::toNativeSeparators(workPath()))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8("フォルダー「%1」に書き込む権限がありません")
                                  .arg(QDir::toNativeSeparators(gDatabaseFolder))))
        << told.toStdString();
    blocked.reset();
    expectRowsKept();
}

// Another program puts another database at the scratch name after the
// compacted file was made there (a second name of it, swapped in): that
// file never takes the user database's name. The user's database stays at
// its name with its bytes, the other database keeps its bytes, and the
// compaction says what lies at the scratch name.
TEST_F(StoreCompaction, AnotherFilePutAtTheWorkNameNeverTakesTheDatabasesName)
{
    const QString other = roots.base() + "/other.mdb";
    {
        SceneDatabase db;
        CreateMotionDatabase(db, other);
        db.Close();
    }
    const QByteArray otherBytes = fileBytes(other);
    const QByteArray before = fileBytes(gUserDbPath);
    SetCompactionMadeHookForTest([&] {
        const QString swapped = gDatabaseFolder + "/swapped.tmp";
        ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(swapped).constData()), 0);
        ASSERT_EQ(::rename(QFile::encodeName(swapped).constData(), QFile::encodeName(workPath()).constData()), 0);
    });
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_THROW(CompressUserDatabase(), AppError);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QString::fromUtf8("データベースの最適化ができませんでした。")))
        << dialogs.messages[1].toStdString();
    struct stat atName {}, otherFile {};
    ASSERT_EQ(::lstat(QFile::encodeName(gUserDbPath).constData(), &atName), 0);
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &otherFile), 0);
    EXPECT_NE(atName.st_ino, otherFile.st_ino) << "the other database took the user's database's name";
    EXPECT_EQ(fileBytes(other), otherBytes);
    if (QFileInfo::exists(workPath())) {
        // Put back where the names could change places: named as what lies there.
        EXPECT_EQ(fileBytes(gUserDbPath), before);
        EXPECT_TRUE(dialogs.messages[1].contains(QDir::toNativeSeparators(workPath()))) << dialogs.messages[1].toStdString();
    }
    expectRowsKept();
    EXPECT_TRUE(saveAScene());
    EXPECT_EQ(fileBytes(other), otherBytes);
}

// The scratch copy's name holds a pipe or a link that leads nowhere: it
// goes (a link never followed, nothing made at its target) and the
// compaction runs as over a stale copy.
TEST_F(StoreCompaction, APipeOrALinkAtTheWorkFilesNameGoes)
{
    test::HangGuard guard(QStringLiteral("start"));
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "named pipe" : "link that leads nowhere");
        guard.Doing(QStringLiteral("compaction over a ") + (pipe ? "pipe" : "dangling link"));
        ASSERT_TRUE(pipe ? test::MakeSpecial(test::Special::Pipe, workPath()) : test::MakeDanglingLink(workPath()));
        EXPECT_NO_THROW(CompactSceneDatabase());
        EXPECT_FALSE(test::DanglingTargetMade(workPath()));
        EXPECT_FALSE(QFileInfo::exists(workPath()) || QFileInfo(workPath()).isSymLink());
        expectRowsKept();
    }
}

namespace {
const QString kInUseMessage = QString::fromUtf8("ほかのプログラムがデータベースを使っているため、最適化できませんでした。");
}  // namespace

TEST_F(StoreCompaction, AnotherConnectionHoldingTheFileStopsTheCompaction)
{
    // A writer's lock and a reader inside its transaction: either keeps the
    // compaction from starting. The file stays byte for byte, the user is
    // told, and the database takes a save once the other connection is done.
    const char* const holds[][2] = {{"BEGIN IMMEDIATE", nullptr},
                                    {"BEGIN", "SELECT count(*) FROM PwData05Tbl08"}};
    SetCompactionLockWaitForTest(100);
    for (const auto& hold : holds) {
        dialogs.messages.clear();
        const QByteArray before = fileBytes(gUserDbPath);
        {
            SceneDatabase other;
            other.Open(gUserDbPath);
            other.Exec(QString::fromLatin1(hold[0]));
            std::optional<SceneCursor> reading;
            if (hold[1]) {
                reading.emplace(other.Select(QString::fromLatin1(hold[1])));
                ASSERT_TRUE(reading->Next());
            }

            dialogs.messageAnswers.push_back(MsgResult::Yes);
            EXPECT_NO_THROW(CompressUserDatabase()) << hold[0];
            ASSERT_EQ(dialogs.messages.size(), 2) << hold[0];
            EXPECT_EQ(dialogs.messages[1], kInUseMessage) << hold[0];
            EXPECT_EQ(fileBytes(gUserDbPath), before) << hold[0];
            EXPECT_FALSE(QFileInfo::exists(workPath())) << hold[0];
            expectRowsKept();

            reading.reset();
            other.Exec(QStringLiteral("ROLLBACK"));
            other.Close();
        }
        EXPECT_TRUE(saveAScene()) << hold[0];
        EXPECT_EQ(count("PwData05Tbl01"), 2) << hold[0];
        DeleteScene(gSceneHeader.Scene_ID);
    }
}

TEST_F(StoreCompaction, DatabaseLockedForAWhileIsOpenedAgainWhenTheLockGoes)
{
    // Another program holds the file exclusively (no one may even read it)
    // for two seconds: the compaction (50 ms of waiting for the lock) does
    // not start and gUserDb, whose opening waits for the lock (5 s at each
    // of its tries), is open again afterwards. Both margins are wide, so a
    // busy machine's pauses change nothing.
    SetCompactionLockWaitForTest(50);
    const QByteArray before = fileBytes(gUserDbPath);
    std::promise<void> locked;
    std::thread holder([path = gUserDbPath, &locked] {
        SceneDatabase other;
        other.Open(path);
        other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        other.Exec(QStringLiteral("ROLLBACK"));
        other.Close();
    });
    locked.get_future().wait();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_NO_THROW(CompressUserDatabase());
    holder.join();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], kInUseMessage);
    EXPECT_EQ(fileBytes(gUserDbPath), before);
    expectRowsKept();
    EXPECT_TRUE(saveAScene());
}

// Something that is no file of the database's appears at one of the names
// the compaction works on while the program runs (the store open). The
// compaction either runs or says which file stopped it, gUserDb stays open
// and a save afterwards is made or names the file; a link is never followed
// (a database outside the roots it leads to stays byte for byte, with its
// mode, and nothing is made where a link leads nowhere).
TEST_F(StoreCompaction, SomethingNoFileAtADatabaseNameLeavesTheStoreOpenAndIsNamed)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString elsewhere = outside.path() + "/elsewhere.mdb";
    ASSERT_TRUE(QFile::copy(gUserDbPath, elsewhere));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QByteArray elsewhereBytes = fileBytes(elsewhere);
    const QFileDevice::Permissions elsewhereMode = QFileInfo(elsewhere).permissions();

    struct Planting {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const Planting plantings[] = {
        {"named pipe", [](const QString& p) { return test::MakeSpecial(test::Special::Pipe, p); }},
        {"folder", [](const QString& p) { return test::MakeSpecial(test::Special::Folder, p); }},
        {"link that leads nowhere", [](const QString& p) { return test::MakeDanglingLink(p); }},
        {"link to a database outside the roots", [&](const QString& p) { return QFile::link(elsewhere, p); }},
    };
    const QString names[] = {gUserDbPath, gUserDbPath + "-journal", gUserDbPath + "-wal", gUserDbPath + "-shm",
                             workPath()};
    const QString kDone = QString::fromUtf8("データベースの最適化が終わりました。");
    const QString kNotDone = QString::fromUtf8("データベースの最適化ができませんでした。");
    const QString aside = gUserDbPath + ".aside";
    test::HangGuard guard(QStringLiteral("start"));
    for (const QString& name : names) {
        for (const Planting& planting : plantings) {
            const std::string trace = planting.name + std::string(" at ") + QFileInfo(name).fileName().toStdString();
            SCOPED_TRACE(trace);
            guard.Doing(QString::fromStdString(trace));
            ASSERT_TRUE(gUserDb.IsOpen());
            // The database itself is moved away first (its open connection
            // keeps it) and comes back after the case.
            const bool atTheDatabase = name == gUserDbPath;
            if (atTheDatabase) {
                ASSERT_TRUE(QFile::rename(gUserDbPath, aside));
            }
            ASSERT_TRUE(planting.make(name));
            const QString named = QString::fromUtf8("「") + QDir::toNativeSeparators(name) + QString::fromUtf8("」");

            compactAnsweringYes();
            const QString said = dialogs.messages.isEmpty() ? QString() : dialogs.messages.last();
            EXPECT_TRUE(said.startsWith(kDone) || (said.startsWith(kNotDone) && said.contains(named)))
                << said.toStdString();
            EXPECT_TRUE(gUserDb.IsOpen());

            dialogs.messages.clear();
            const bool saved = saveAScene();
            EXPECT_TRUE(saved || (!dialogs.messages.isEmpty() && dialogs.messages.last().contains(named)))
                << (dialogs.messages.isEmpty() ? std::string() : dialogs.messages.last().toStdString());

            EXPECT_FALSE(test::DanglingTargetMade(name));
            EXPECT_EQ(fileBytes(elsewhere), elsewhereBytes);
            EXPECT_EQ(QFileInfo(elsewhere).permissions(), elsewhereMode);

            test::RemoveSpecial(name);
            QFile::remove(name);
            if (atTheDatabase) {
                ASSERT_TRUE(QFile::rename(aside, gUserDbPath));
            }
            if (!gUserDb.IsOpen())
                gUserDb.Open(gUserDbPath);
            if (saved)
                DeleteScene(gSceneHeader.Scene_ID);
            expectRowsKept();
        }
    }
}

// Something put at the journal's name while the database is compacted (a
// folder, a link), before or after the compacted file takes the name: the
// compaction says so, and the store stays open on the database as it was
// and takes a save once the thing is gone.
TEST_F(StoreCompaction, SomethingPutAtTheJournalMeanwhileLeavesTheStoreOpen)
{
    const QString journal = gUserDbPath + "-journal";
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } plantings[] = {
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"link that leads nowhere", [](const QString& p) { return test::MakeDanglingLink(p); }},
    };
    for (const auto& planting : plantings) {
        SCOPED_TRACE(planting.name);
        SetCompactionReplacedHookForTest([&] { ASSERT_TRUE(planting.make(journal)); });
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        EXPECT_THROW(CompressUserDatabase(), AppError);
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_TRUE(dialogs.messages[1].contains(QString::fromUtf8("「") + QDir::toNativeSeparators(journal)
                                                 + QString::fromUtf8("」")))
            << dialogs.messages[1].toStdString();
        EXPECT_TRUE(gUserDb.IsOpen());
        SetCompactionReplacedHookForTest({});
        test::RemoveSpecial(journal);
        QDir().rmdir(journal);
        expectRowsKept();
        dialogs.messages.clear();
        EXPECT_TRUE(saveAScene()) << dialogs.messages.join('|').toStdString();
        DeleteScene(gSceneHeader.Scene_ID);
    }

    // Raced: another program puts a folder at the journal's name and takes
    // it away again while the user compacts.
    std::atomic<bool> stop{false};
    std::thread racer([&] {
        const QByteArray name = QFile::encodeName(journal);
        for (long round = 0; !stop.load() && round < 5000000; ++round) {
            if (::mkdir(name.constData(), 0700) == 0) {
                std::this_thread::yield();
                ::rmdir(name.constData());
            }
        }
    });
    for (int i = 0; i < 40; ++i) {
        compactAnsweringYes();
        EXPECT_TRUE(gUserDb.IsOpen()) << "compaction " << i;
    }
    stop = true;
    racer.join();
    QDir().rmdir(journal);
    expectRowsKept();
    dialogs.messages.clear();
    EXPECT_TRUE(saveAScene()) << dialogs.messages.join('|').toStdString();
}

namespace {
const QString kDoneMessage = QString::fromUtf8("データベースの最適化が終わりました。");
const QString kNotDoneMessage = QString::fromUtf8("データベースの最適化ができませんでした。");
}  // namespace

// Another program puts a file at the database's name while the database is
// compacted (a backup moved in, as a sync tool does; or copied into the
// file itself), at each step: while the compacted copy is written, once it
// is made, once it took the name. The file put there keeps its bytes and
// its name, the compaction is never told done, and it leaves nothing of its
// own behind.
TEST_F(StoreCompaction, AFilePutAtTheDatabasesNameMeanwhileStaysThere)
{
    const QString backup = gDatabaseFolder + "/backup.mdb";
    enum class Moment { CopyWritten, CopyMade, CopyInPlace };
    const struct {
        const char* name;
        Moment moment;
    } moments[] = {{"while the copy is written", Moment::CopyWritten},
                   {"once the copy is made", Moment::CopyMade},
                   {"once the copy took the name", Moment::CopyInPlace}};
    for (const auto& moment : moments) {
        for (const bool renamed : {true, false}) {
            SCOPED_TRACE(std::string(renamed ? "moved in " : "written in place ") + moment.name);
            // The backup: the database as it is now; the database then takes a change.
            const QByteArray backupBytes = fileBytes(gUserDbPath);
            gUserDb.Exec("INSERT INTO PwData05Tbl08 (Scene_ID, PwData05Tbl08_dt001) VALUES (?, ?)", {"GmScB", 1});
            ASSERT_NE(fileBytes(gUserDbPath), backupBytes);
            ino_t putThere = 0;
            const auto putTheBackupThere = [&] {
                if (renamed) {
                    QFile copy(backup);
                    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
                    ASSERT_EQ(copy.write(backupBytes), backupBytes.size());
                    copy.close();
                    putThere = inodeAt(backup);
                    ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(gUserDbPath).constData()), 0);
                } else {
                    QFile file(gUserDbPath);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(file.write(backupBytes), backupBytes.size());
                    putThere = inodeAt(gUserDbPath);
                }
            };
            switch (moment.moment) {
            case Moment::CopyWritten: atTheCopysFirstWrite(putTheBackupThere); break;
            case Moment::CopyMade: SetCompactionMadeHookForTest(putTheBackupThere); break;
            case Moment::CopyInPlace: SetCompactionReplacedHookForTest(putTheBackupThere); break;
            }
            compactAnsweringYes();
            SetDatabaseStepHookForTest({});
            SetCompactionMadeHookForTest({});
            SetCompactionReplacedHookForTest({});
            ASSERT_NE(putThere, ino_t{0});
            EXPECT_EQ(inodeAt(gUserDbPath), putThere);
            EXPECT_TRUE(fileBytes(gUserDbPath) == backupBytes);
            EXPECT_FALSE(QFileInfo::exists(workPath()));
            EXPECT_FALSE(QFileInfo::exists(backup));
            ASSERT_FALSE(dialogs.messages.isEmpty());
            for (const QString& said : dialogs.messages)
                EXPECT_FALSE(said.startsWith(kDoneMessage)) << said.toStdString();
            EXPECT_TRUE(test::ToldInJapanese(dialogs.messages.last(), kNotDoneMessage,
                                             gUserDbPath,
                                             QString::fromUtf8("ほかのファイルに置き換えられた")));
            EXPECT_TRUE(gUserDb.IsOpen());
        }
    }
}

// Another file put at the scratch name while the engine writes the
// compacted copy there (a copy of the database itself, which passes every
// check of a copy): the copy the engine wrote is the one made, so that
// file is never taken for it. It stays at the scratch name with its bytes,
// and the database stays at its name with its bytes.
TEST_F(StoreCompaction, AFileSwappedInAtTheWorkNameWhileTheCopyIsWrittenIsNotTakenForIt)
{
    const QByteArray before = fileBytes(gUserDbPath);
    const ino_t database = inodeAt(gUserDbPath);
    const QString intruder = gDatabaseFolder + "/intruder.tmp";
    ASSERT_TRUE(QFile::copy(gUserDbPath, intruder));
    const QByteArray intruderBytes = fileBytes(intruder);
    const ino_t intruderFile = inodeAt(intruder);
    atTheCopysFirstWrite([&] {
        ASSERT_EQ(::rename(QFile::encodeName(intruder).constData(), QFile::encodeName(workPath()).constData()), 0);
    });
    dialogs.messageAnswers = {MsgResult::Yes};
    EXPECT_THROW(CompressUserDatabase(), AppError);
    SetDatabaseStepHookForTest({});
    EXPECT_EQ(inodeAt(gUserDbPath), database);
    EXPECT_EQ(fileBytes(gUserDbPath), before);
    EXPECT_EQ(inodeAt(workPath()), intruderFile);
    EXPECT_EQ(fileBytes(workPath()), intruderBytes);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(kNotDoneMessage)) << dialogs.messages[1].toStdString();
    EXPECT_TRUE(dialogs.messages[1].contains(QDir::toNativeSeparators(workPath()))) << dialogs.messages[1].toStdString();
    expectRowsKept();
}

// A file the compaction refuses at the database's name (an empty one,
// another program's database; put there while the program runs, or there
// at the start, so that the store was never opened): it is refused before
// the size is asked about, with its own cause, and keeps its bytes.
TEST_F(StoreCompaction, AFileItRefusesIsToldBeforeTheQuestion)
{
    const QString other = roots.base() + "/other.sqlite";
    {
        SceneDatabase db;
        db.Create(other);
        db.Exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
        db.Exec("INSERT INTO notes (body) VALUES (?)", {"x"});
        db.Close();
    }
    const QString kDamaged = QString::fromUtf8("のデータが壊れています");
    const QString kOtherProgram = QString::fromUtf8("は、このプログラムのデータベースではありません");
    const struct {
        const char* name;
        QByteArray bytes;
        bool atTheStart;
        QString cause;
    } cases[] = {{"empty file put there", QByteArray(), false, kDamaged},
                 {"another program's database put there", fileBytes(other), false, kOtherProgram},
                 {"another program's database there at the start", fileBytes(other), true, kOtherProgram}};
    const QString aside = gUserDbPath + ".aside";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.atTheStart)
            CloseDatabases();
        ASSERT_TRUE(QFile::rename(gUserDbPath, aside));
        {
            QFile file(gUserDbPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        if (c.atTheStart) {
            EXPECT_THROW(OpenDatabases(), AppError);
        }
        compactAnsweringYes();
        // No question: the refusal alone.
        EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.messages.last().startsWith(kNotDoneMessage)) << dialogs.messages.last().toStdString();
        EXPECT_TRUE(dialogs.messages.last().contains(QString::fromUtf8("「") + QDir::toNativeSeparators(gUserDbPath)
                                                 + QString::fromUtf8("」") + c.cause))
            << dialogs.messages.last().toStdString();
        EXPECT_EQ(fileBytes(gUserDbPath), c.bytes);
        CloseDatabases();
        ASSERT_TRUE(QFile::remove(gUserDbPath));
        ASSERT_TRUE(QFile::rename(aside, gUserDbPath));
        OpenDatabases();
        expectRowsKept();
    }
}

// Another program takes the previous database away from the scratch name
// once the compacted copy took the database's name, and puts a link there
// (to the previous database, or leading nowhere): only the file the
// compaction moved aside is ever exchanged back, so the link never takes
// the database's name and the compacted copy stays there; the compaction is
// done, never told as the database replaced by another file.
TEST_F(StoreCompaction, OnlyTheFileItMovedAsideIsExchangedBack)
{
    const QString movedAway = roots.base() + "/moved away.mdb";
    for (const bool leadsNowhere : {false, true}) {
        SCOPED_TRACE(leadsNowhere ? "a link that leads nowhere" : "a link to the previous database");
        QFile::remove(movedAway);
        SetCompactionExchangedHookForTest([&] {
            ASSERT_EQ(::rename(QFile::encodeName(workPath()).constData(), QFile::encodeName(movedAway).constData()), 0);
            const QString target = leadsNowhere ? roots.base() + "/nowhere" : movedAway;
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(workPath()).constData()), 0);
        });
        const qint64 rows[] = {count("PwData05Tbl08"), count("Space"), count("PwData05Tbl01")};
        compactAnsweringYes();
        SetCompactionExchangedHookForTest({});
        const QString told = dialogs.messages.join('|');
        struct stat atName {};
        ASSERT_EQ(::lstat(QFile::encodeName(gUserDbPath).constData(), &atName), 0);
        EXPECT_TRUE(S_ISREG(atName.st_mode)) << "a link took the database's name";
        EXPECT_TRUE(QFileInfo(workPath()).isSymLink());
        EXPECT_FALSE(told.contains(QString::fromUtf8("ほかのファイルに置き換えられた"))) << told.toStdString();
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.messages.last().startsWith(kDoneMessage)) << told.toStdString();
        ASSERT_TRUE(gUserDb.IsOpen());
        EXPECT_EQ(count("PwData05Tbl08"), rows[0]);
        EXPECT_EQ(count("Space"), rows[1]);
        EXPECT_EQ(count("PwData05Tbl01"), rows[2]);
        ASSERT_TRUE(QFile::remove(workPath()));
    }
    EXPECT_TRUE(saveAScene()) << dialogs.messages.join('|').toStdString();
}

// A copy made over the database in place is still under way when the
// compaction meets the file (begun while the question was open): the file
// at the name changes during the step, and is told as such, not as
// damaged data. Once the copy is whole, the compaction runs on it.
TEST_F(StoreCompaction, AFileBeingCopiedInPlaceIsToldAsChangingNotDamaged)
{
    const QByteArray backupBytes = fileBytes(gUserDbPath);
    gUserDb.Exec("INSERT INTO PwData05Tbl08 (Scene_ID, PwData05Tbl08_dt001) VALUES (?, ?)", {"GmScB", 1});
    ASSERT_GT(backupBytes.size(), 4096);
    const auto writeInPlace = [&](qsizetype bytes) {
        QFile file(gUserDbPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(backupBytes.left(bytes)), bytes);
    };
    dialogs.whileMessageOpen = [&](const QString& text) {
        if (text.contains(QString::fromUtf8("最適化をしますか")))
            writeInPlace(backupBytes.size() / 2);
    };
    compactAnsweringYes();
    dialogs.whileMessageOpen = nullptr;
    const QString told = dialogs.messages.join('|');
    ASSERT_EQ(dialogs.messages.size(), 2) << told.toStdString();
    EXPECT_TRUE(dialogs.messages[1].startsWith(kNotDoneMessage)) << told.toStdString();
    EXPECT_FALSE(told.contains(QString::fromUtf8("壊れ"))) << told.toStdString();
    EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[1], kNotDoneMessage, gUserDbPath,
                                     QString::fromUtf8("ほかのファイルに置き換えられた")));
    EXPECT_EQ(fileBytes(gUserDbPath), backupBytes.left(backupBytes.size() / 2));

    // The copy ends.
    writeInPlace(backupBytes.size());
    compactAnsweringYes();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().startsWith(kDoneMessage)) << dialogs.messages.join('|').toStdString();
    expectRowsKept();
}

namespace {
// The engine's opening of a file through the system (the platform's "open"
// call, below the file layer) refused for writing once, at the compaction's
// copy, as the system refuses a file that may not be written: the engine
// then opens it for reading only.
using EngineOpen = int (*)(const char*, int, int);
EngineOpen gEngineOpen = nullptr;
int gCopyOpenings = 0;
int openRefusingTheCopyForWriting(const char* name, int flags, int mode)
{
    const QByteArray file(name ? name : "");
    if (file.endsWith("/Work.MDB") && (flags & O_ACCMODE) != O_RDONLY && ++gCopyOpenings == 1) {
        errno = EACCES;
        return -1;
    }
    return gEngineOpen(name, flags, mode);
}
}  // namespace

// The engine cannot open the copy it is to write (Work.MDB) for writing:
// the user is told of that file and the system's refusal, not of the
// database, which stays as it was.
TEST_F(StoreCompaction, ACopyTheEngineCannotOpenForWritingIsNamedWithTheCause)
{
    const QByteArray before = fileBytes(gUserDbPath);
    sqlite3_vfs* engine = sqlite3_vfs_find("unix");
    ASSERT_TRUE(engine && engine->xGetSystemCall && engine->xSetSystemCall);
    gEngineOpen = reinterpret_cast<EngineOpen>(engine->xGetSystemCall(engine, "open"));
    ASSERT_NE(gEngineOpen, nullptr);
    gCopyOpenings = 0;
    engine->xSetSystemCall(engine, "open", reinterpret_cast<sqlite3_syscall_ptr>(openRefusingTheCopyForWriting));
    compactAnsweringYes();
    engine->xSetSystemCall(engine, "open", reinterpret_cast<sqlite3_syscall_ptr>(gEngineOpen));
    ASSERT_GE(gCopyOpenings, 1);
    FileFailure refused;
    refused.path = workPath();
    refused.error = EACCES;
    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(dialogs.messages[1],
              kNotDoneMessage + QStringLiteral("\r\n\r\n") + FileFailureWords(refused, QString::fromUtf8("操作")));
    EXPECT_FALSE(dialogs.messages[1].contains(QDir::toNativeSeparators(gUserDbPath)));
    EXPECT_EQ(fileBytes(gUserDbPath), before);
    EXPECT_FALSE(QFileInfo::exists(workPath()));
    expectRowsKept();
}
