// The file at the database's name is the one the store reads and changes,
// and a journal is rolled only into the file it was written for. A change
// whose database writes failed leaves its journal beside the name; another
// file put there meanwhile (an older copy, another user's database, a copy
// of the same database) is neither read nor written while that journal
// lies beside it: every road says so, naming the journal, and goes through
// once the journal is with its own file again or gone. A file written over
// in place (a copy of a backup) is taken up again once it is whole, and a
// change whose file was replaced at the name while it was stored is told
// as not done.
#include "app/AppState.h"
#include "platform/AppError.h"
#include "platform/FileFailure.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/Compaction.h"
#include "store/DatabaseFiles.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/StoppedChange.h"
#include "support/StoreIntegrity.h"
#include "support/TempRoots.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace kv;

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Another user's database: the program's tables, `scenes` header rows of
// its own.
void makeOtherUsersDatabase(SceneDatabase& db, const QString& path, int scenes)
{
    CreateMotionDatabase(db, path);
    for (int i = 0; i < scenes; ++i)
        db.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)"),
                {QStringLiteral("OTHER%1").arg(i), QString(50, QChar(u'a' + i % 26))});
}

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Writes bytes over the file at path in place: the same file, emptied and
// written again (as a plain copy onto it does).
bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    const ino_t before = inodeOf(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return inodeOf(path) == before;
}

// The engine's check of a database file, made on a copy of it elsewhere (at
// its own name a journal beside it would be looked at).
QString integrityOfCopy(const QString& path, const QString& folder)
{
    const QString copy = folder + QStringLiteral("/checked.mdb");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return QStringLiteral("not copied");
    SceneDatabase db;
    db.Open(copy, SceneDatabase::Mode::ReadOnly);
    const QString result = test::IntegrityCheck(db);
    db.Close();
    QFile::remove(copy);
    return result;
}

class FileAtTheName : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    QString sceneId;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(outside()));
        freshStore();
    }
    void TearDown() override
    {
        SetDatabaseStepHookForTest({});
        test::ResetProgramState();
    }

    QString outside() const { return roots.base() + QStringLiteral("/outside"); }
    QString journal() const { return gUserDbPath + QStringLiteral("-journal"); }

    // A new user database holding one scene of the user's, named `name`.
    void freshStore(const QString& name = QStringLiteral("最初の名前"))
    {
        test::ResetProgramState();
        test::OpenOwnSceneStore();
        for (const QString& f : {gUserDbPath, journal()})
            QFile::remove(f);
        CloseDatabases();
        OpenDatabases();
        test::MakeSmallOwnScene(QStringLiteral("AtTheName"), name);
        ASSERT_TRUE(SaveSceneAs(name));
        sceneId = Trim(gSceneHeader.Scene_ID);
        dialogs.messages.clear();
    }

    // The store opened anew, as at the program's start, then the scene's
    // list read; a start refused is told as the program tells it.
    bool takeAtTheStart();

    // The stored name of the scene, read through the store.
    QString storedName() const
    {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {sceneId});
        return c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
    }

    // The stored name of the scene in the file at path, read apart.
    QString nameInFile(const QString& path) const
    {
        SceneDatabase db;
        db.Open(path, SceneDatabase::Mode::ReadOnly);
        SceneCursor c = db.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {sceneId});
        const QString name = c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
        db.Close();
        return name;
    }

    QString told() const { return dialogs.messages.join(u'|'); }

    // A save of the scene whose every write to the database fails: its
    // journal stays beside the name, page 1 not written.
    void saveWithItsDatabaseWritesFailing()
    {
        const QString db = gUserDbPath;
        SetDatabaseStepHookForTest([db](const QString& file, DatabaseStep step) {
            return file == db && step == DatabaseStep::Write ? EIO : 0;
        });
        gSceneHeader.Scene_ID = PadTo(sceneId, 35);
        gSceneHeader.dt023 = PadTo(QStringLiteral("失敗した保存"), 60);
        EXPECT_FALSE(OverwriteScene());
        SetDatabaseStepHookForTest({});
    }

    // Every road of the user goes through without a word (the scene read
    // whole first: a refused read left it read in part).
    void everyRoadGoesThrough();
};

// What a road of the user does on the store; true when it went through.
// Each tells what stood in its way itself (through the dialogs).
struct Road {
    const char* name;
    std::function<bool(const QString& sceneId)> take;
};

const std::vector<Road>& storeRoads()
{
    static const std::vector<Road> roads{
        {"a list read",
         [](const QString& id) {
             ForgetOwnScenesNotListedTold();
             LoadSceneList();
             TellOwnScenesNotListed();
             for (int n = 1; n <= gSceneCount; ++n)
                 if (Trim(gSceneList[n].Scene_ID) == id)
                     return true;
             return false;
         }},
        {"a copy (複製)", [](const QString&) { return AddSceneCopy(QStringLiteral("複製した場面")); }},
        {"a save (保存)",
         [](const QString& id) {
             gSceneHeader.Scene_ID = PadTo(id, 35);
             gSceneHeader.dt023 = PadTo(QStringLiteral("保存した名前"), 60);
             return OverwriteScene();
         }},
        // Last: a scene read in part is not saved over until it is read
        // whole again.
        {"a row read",
         [](const QString& id) {
             ForgetRefusedDatabaseFile();
             ClearSceneData();
             gSceneHeader.Scene_ID = PadTo(id, 35);
             LoadScene(gUserDb, id, 17);
             return SceneReadWhole(id);
         }},
    };
    return roads;
}

bool FileAtTheName::takeAtTheStart()
{
    CloseDatabases();
    try {
        OpenDatabases();
    } catch (const AppError&) {
        dialogs.messages << UserDatabaseNotOpenedMessage();
        return false;
    }
    return storeRoads().front().take(sceneId);
}

void FileAtTheName::everyRoadGoesThrough()
{
    std::vector<Road> again = storeRoads();
    std::rotate(again.rbegin(), again.rbegin() + 1, again.rend());
    for (const Road& road : again) {
        SCOPED_TRACE(road.name);
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        EXPECT_TRUE(road.take(sceneId)) << told().toStdString();
        EXPECT_EQ(told(), QString());
    }
}

}  // namespace

// A journal beside the name is rolled only into the database content it
// was written for, judged by what the two files hold, whoever made them
// and whenever: a database and its own journal (left where they were, or
// copied aside and back, or a folder's backup restored in either order)
// are rolled in, in a run and at the start; a backup copied over the
// database in place (by a plain copy, one keeping its time, or a shell's
// redirection), another user's database, another program's file or a copy
// moved in keeps its bytes, the journal keeps its bytes and is named,
// without advice to delete it. A journal the engine would not roll in
// (empty, or its header not finished) lets every road through without a
// word.
TEST_F(FileAtTheName, AJournalIsRolledOnlyIntoTheContentItWasWrittenFor)
{
    enum class Left { WritesFailed, KilledRun, KilledInCommit, Empty, Unfinished };
    enum class Done {
        Nothing,
        DatabaseAsideAndBack,
        JournalAsideAndBack,
        OlderCopiedInPlace,
        OlderCopiedKeepingItsTime,
        OlderByRedirection,
        OtherUsersCopiedInPlace,
        OtherProgramsCopiedInPlace,
        OlderMovedIn,
        FolderRestoredJournalFirst,
        FolderRestoredDatabaseFirst,
        DatabaseCutShort,
        JournalCutShort,
    };
    const struct {
        Left left;
        const char* name;
    } lefts[] = {
        {Left::WritesFailed, "hot, from a change whose database writes failed"},
        {Left::KilledRun, "hot, from a run killed in its commit before it wrote the database"},
        {Left::KilledInCommit, "hot, from a run killed in its commit once page 1 was written"},
        {Left::Empty, "not hot: empty"},
        {Left::Unfinished, "not hot: its header unfinished"},
    };
    const struct {
        Done done;
        const char* name;
        bool rolledIn;  // for a hot journal: the pair belongs together
    } dones[] = {
        {Done::Nothing, "nothing", true},
        {Done::DatabaseAsideAndBack, "the database copied aside and back", true},
        {Done::JournalAsideAndBack, "the journal copied aside and back", true},
        {Done::OlderCopiedInPlace, "an older copy written over it (cp)", false},
        {Done::OlderCopiedKeepingItsTime, "an older copy written over it, its time kept (cp -p)", false},
        {Done::OlderByRedirection, "an older copy written over it (cat >)", false},
        {Done::OtherUsersCopiedInPlace, "another user's database written over it", false},
        {Done::OtherProgramsCopiedInPlace, "another program's file written over it", false},
        {Done::OlderMovedIn, "an older copy moved in", false},
        {Done::FolderRestoredJournalFirst, "the folder's backup restored, the journal first", true},
        {Done::FolderRestoredDatabaseFirst, "the folder's backup restored, the database first", true},
        {Done::DatabaseCutShort, "the database's copy stopped halfway (its last pages missing)", false},
        {Done::JournalCutShort, "the journal's copy stopped halfway (its last records missing)", false},
    };
    const QString pairFolder = outside() + QStringLiteral("/folder backup");
    ASSERT_TRUE(QDir().mkpath(pairFolder));
    const QString older = outside() + QStringLiteral("/older.mdb");
    const QString otherUsers = outside() + QStringLiteral("/other user.mdb");
    const QString otherPrograms = outside() + QStringLiteral("/other program.sqlite");
    for (const QString& f : {otherUsers, otherPrograms})
        QFile::remove(f);
    {
        SceneDatabase db;
        makeOtherUsersDatabase(db, otherUsers, 40);
        db.Close();
        db.Create(otherPrograms);
        db.Exec(QStringLiteral("CREATE TABLE notes (a INTEGER, b TEXT)"));
        for (int i = 0; i < 50; ++i)
            db.Exec(QStringLiteral("INSERT INTO notes VALUES (?, ?)"), {i, QString(300, QChar(u'n'))});
        db.Close();
    }

    // The journal a change leaves beside the name, the scene's name stored
    // before the change being "保存した名前".
    const auto leaveJournal = [&](Left left) {
        const QString db = gUserDbPath;
        switch (left) {
        case Left::WritesFailed:
            saveWithItsDatabaseWritesFailing();
            break;
        case Left::KilledRun:
        case Left::KilledInCommit: {
            // Another run changes every scene's name in one transaction and
            // is killed in its commit: its journal written and synced,
            // before its first write to the database, or once page 1 (the
            // first it writes) is written.
            ASSERT_TRUE(test::KillInChange(
                db,
                [](SceneDatabase& other) {
                    other.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = '殺された変更'"));
                    other.Exec(
                        QStringLiteral("UPDATE PwData05Tbl03 SET PwData05Tbl03_dt002 = PwData05Tbl03_dt002"));
                },
                left == Left::KilledRun ? 1 : 2));
            break;
        }
        case Left::Empty: {
            QFile j(journal());
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            break;
        }
        case Left::Unfinished: {
            // As the engine leaves it killed before its first sync: twelve
            // zero bytes, a nonce, then zeros.
            QByteArray bytes(512, '\0');
            bytes[12] = '\x5a';
            bytes[13] = '\x17';
            QFile j(journal());
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            ASSERT_EQ(j.write(bytes), bytes.size());
            break;
        }
        }
        ASSERT_TRUE(QFileInfo::exists(journal()));
    };
    const auto copyInPlace = [](const QString& from, const QString& to, bool keepTime) {
        ASSERT_TRUE(writeInPlace(to, bytesOf(from)));
        if (keepTime) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(from).constData(), &st), 0);
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0), 0);
        }
    };
    const auto copyAsNewFile = [](const QString& from, const QString& to) {
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to));
    };
    const auto doAtTheName = [&](Done done) {
        const QString db = gUserDbPath;
        const QString aside = outside() + QStringLiteral("/aside");
        switch (done) {
        case Done::Nothing:
            break;
        case Done::DatabaseAsideAndBack:
            copyAsNewFile(db, aside);
            ASSERT_TRUE(QFile::remove(db));
            copyAsNewFile(aside, db);
            break;
        case Done::JournalAsideAndBack:
            copyAsNewFile(journal(), aside);
            ASSERT_TRUE(QFile::remove(journal()));
            copyAsNewFile(aside, journal());
            break;
        case Done::OlderCopiedInPlace:
        case Done::OlderByRedirection:
            copyInPlace(older, db, false);
            break;
        case Done::OlderCopiedKeepingItsTime:
            copyInPlace(older, db, true);
            break;
        case Done::OtherUsersCopiedInPlace:
            copyInPlace(otherUsers, db, false);
            break;
        case Done::OtherProgramsCopiedInPlace:
            copyInPlace(otherPrograms, db, false);
            break;
        case Done::OlderMovedIn: {
            copyAsNewFile(older, aside);
            ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(db).constData()), 0);
            break;
        }
        case Done::DatabaseCutShort:
        case Done::JournalCutShort: {
            const QString cut = done == Done::DatabaseCutShort ? db : journal();
            const QByteArray bytes = bytesOf(cut);
            ASSERT_TRUE(writeInPlace(cut, bytes.left(bytes.size() / 2)));
            break;
        }
        case Done::FolderRestoredJournalFirst:
        case Done::FolderRestoredDatabaseFirst: {
            // The pair copied aside as the change left it; the store then
            // goes on (the journal rolled in, the scene saved again), and
            // the folder's backup is put back over what is there.
            const QString pairDb = pairFolder + QStringLiteral("/PwData05.mdb");
            copyAsNewFile(db, pairDb);
            copyAsNewFile(journal(), pairDb + QStringLiteral("-journal"));
            ASSERT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
            ASSERT_FALSE(QFileInfo::exists(journal()));
            gSceneHeader.Scene_ID = PadTo(sceneId, 35);
            gSceneHeader.dt023 = PadTo(QStringLiteral("後の保存"), 60);
            ASSERT_TRUE(OverwriteScene());
            dialogs.messages.clear();
            if (done == Done::FolderRestoredJournalFirst) {
                copyAsNewFile(pairDb + QStringLiteral("-journal"), journal());
                copyInPlace(pairDb, db, true);
            } else {
                copyInPlace(pairDb, db, true);
                copyAsNewFile(pairDb + QStringLiteral("-journal"), journal());
            }
            break;
        }
        }
    };

    std::vector<Road> whens = storeRoads();
    whens.push_back({"at the start", [this](const QString&) { return takeAtTheStart(); }});

    for (const auto& left : lefts) {
        const bool hot = left.left != Left::Empty && left.left != Left::Unfinished;
        for (const auto& done : dones) {
            // A harmless journal is looked at beside the database as it is.
            if (!hot && done.done != Done::Nothing && done.done != Done::OlderCopiedInPlace)
                continue;
            for (const Road& when : whens) {
                SCOPED_TRACE(testing::Message() << left.name << "; " << done.name << "; " << when.name);
                freshStore();
                for (int i = 0; i < 4; ++i)
                    ASSERT_TRUE(AddSceneCopy(QStringLiteral("増やした場面 %1").arg(i))) << told().toStdString();
                QFile::remove(older);
                ASSERT_TRUE(QFile::copy(gUserDbPath, older));
                gSceneHeader.Scene_ID = PadTo(sceneId, 35);
                gSceneHeader.dt023 = PadTo(QStringLiteral("保存した名前"), 60);
                ASSERT_TRUE(OverwriteScene());
                ASSERT_NO_FATAL_FAILURE(leaveJournal(left.left));
                ASSERT_NO_FATAL_FAILURE(doAtTheName(done.done));
                const QString db = gUserDbPath;
                const QByteArray dbBytes = digestOf(db);
                const QByteArray journalBytes = digestOf(journal());

                dialogs.messages.clear();
                dialogs.messageAnswers = {MsgResult::Yes};
                bool went = false;
                try {
                    went = when.take(sceneId);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the road let an error through: " << e.what();
                }
                if (!hot || done.rolledIn) {
                    EXPECT_TRUE(went) << told().toStdString();
                    if (!hot && done.done == Done::OlderCopiedInPlace)
                        continue;
                    EXPECT_EQ(told(), QString());
                    EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
                    if (hot) {
                        EXPECT_FALSE(QFileInfo::exists(journal()));
                    }
                    // A save road stores its own name over the pair's.
                    if (std::string_view(when.name) != "a save (保存)") {
                        EXPECT_EQ(storedName(), QStringLiteral("保存した名前"));
                    }
                    continue;
                }
                EXPECT_FALSE(went);
                // A pair copied in part is told as such; any other journal as
                // written for another content.
                const bool inPart = done.done == Done::DatabaseCutShort || done.done == Done::JournalCutShort;
                EXPECT_TRUE(told().contains(QStringLiteral("「") + native(journal())
                                            + QStringLiteral("」は、データベースの途中で止まった変更を元に戻すための"
                                                             "ファイル（ジャーナル）ですが、")
                                            + (inPart ? QStringLiteral("このジャーナルか、今") : QStringLiteral("今"))))
                    << told().toStdString();
                EXPECT_EQ(told().contains(QStringLiteral("途中までしか書き写されていません")), inPart)
                    << told().toStdString();
                EXPECT_FALSE(told().contains(QStringLiteral("削除してから"))) << told().toStdString();
                EXPECT_EQ(digestOf(db), dbBytes);
                EXPECT_EQ(digestOf(journal()), journalBytes);
                // Moved aside as the words say, the file at the name is
                // taken up as it is.
                const QString kept = outside() + QStringLiteral("/kept journal");
                QFile::remove(kept);
                ASSERT_TRUE(QFile::rename(journal(), kept));
                dialogs.messages.clear();
                EXPECT_TRUE(storeRoads().front().take(sceneId) || done.done == Done::OtherProgramsCopiedInPlace
                            || done.done == Done::OtherUsersCopiedInPlace || done.done == Done::DatabaseCutShort)
                    << told().toStdString();
                // The scene read whole again, from a file that holds it.
                ASSERT_TRUE(writeInPlace(db, bytesOf(older)));
                EXPECT_TRUE(storeRoads().back().take(sceneId)) << told().toStdString();
            }
        }
    }
    CloseDatabases();
}

// The first start made the database and was killed before its first
// commit ended: an empty file at the name, alone or with the journal the
// crash left (empty, its header unfinished, or one of the empty database
// written once page 1 was). The next start makes the database in it
// without a word, and scenes are stored.
TEST_F(FileAtTheName, AStartAfterTheFirstStartWasKilledMakesTheDatabase)
{
    enum class Beside { Nothing, EmptyJournal, Unfinished, KilledInCommit };
    const struct {
        const char* name;
        Beside beside;
    } cases[] = {
        {"the empty file alone", Beside::Nothing},
        {"an empty journal beside it", Beside::EmptyJournal},
        {"a journal whose header was not finished", Beside::Unfinished},
        {"the journal of the making, killed once page 1 was written", Beside::KilledInCommit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        CloseDatabases();
        for (const QString& f : {gUserDbPath, journal()})
            QFile::remove(f);
        {
            QFile empty(gUserDbPath);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        if (c.beside == Beside::KilledInCommit) {
            ASSERT_TRUE(test::KillInChange(
                gUserDbPath,
                [](SceneDatabase& db) {
                    SceneDatabase::Transaction tx(db);
                    db.Exec(QStringLiteral("CREATE TABLE PwData05Tbl01 (Scene_ID TEXT)"));
                    db.Exec(QStringLiteral("CREATE TABLE made (a INTEGER)"));
                    tx.Commit();
                },
                2));
        } else if (c.beside != Beside::Nothing) {
            QByteArray bytes;
            if (c.beside == Beside::Unfinished) {
                bytes = QByteArray(512, '\0');
                bytes[12] = '\x5a';
            }
            QFile j(journal());
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            ASSERT_EQ(j.write(bytes), bytes.size());
        }
        dialogs.messages.clear();
        try {
            OpenDatabases();
        } catch (const AppError& e) {
            ADD_FAILURE() << "the start was refused: " << e.description().toStdString() << " "
                          << UserDatabaseNotOpenedMessage().toStdString();
            continue;
        }
        EXPECT_EQ(told(), QString());
        test::MakeSmallOwnScene(QStringLiteral("AfterTheCrash"), QStringLiteral("最初の保存"));
        EXPECT_TRUE(SaveSceneAs(QStringLiteral("最初の保存"))) << told().toStdString();
        EXPECT_EQ(SceneStoredNow(Trim(gSceneHeader.Scene_ID)), StoredNow::Yes);
        EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
        EXPECT_FALSE(QFileInfo::exists(journal()));
    }
    CloseDatabases();
}

// Someone's file at the journal's name (a note, bytes that are no
// journal's; one whose first byte is zero, which the engine takes for a
// journal whose header it never finished, and writes over at the next
// change): the engine would take it for a journal, find nothing to roll
// in and delete it. Every road and the start refuse it, naming it, and keep
// its bytes; moved aside, the roads go through.
TEST_F(FileAtTheName, SomeonesFileAtTheJournalsNameIsKept)
{
    const QByteArray text = QByteArray("メモ: 次の練習の予定\n") + QByteArray(3000, 'z');
    std::vector<Road> roads = storeRoads();
    roads.push_back({"at the start", [this](const QString&) { return takeAtTheStart(); }});
    std::vector<std::pair<QByteArray, Road>> cases;
    for (const QByteArray& note : {text, QByteArray(1, '\0') + text})
        for (const Road& road : roads)
            cases.emplace_back(note, road);
    for (const auto& [note, road] : cases) {
        SCOPED_TRACE(testing::Message() << road.name << (note.startsWith('\0') ? "; its first byte zero" : ""));
        freshStore();
        const QByteArray database = digestOf(gUserDbPath);
        {
            QFile f(journal());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(note), note.size());
        }
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        bool went = true;
        try {
            went = road.take(sceneId);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the road let an error through: " << e.what();
        }
        EXPECT_FALSE(went);
        EXPECT_TRUE(told().contains(u'「' + native(journal()) + QStringLiteral("」は、このプログラムが作らないファイルです")))
            << told().toStdString();
        EXPECT_EQ(bytesOf(journal()), note);
        EXPECT_EQ(digestOf(gUserDbPath), database);

        const QString kept = outside() + QStringLiteral("/note");
        QFile::remove(kept);
        ASSERT_TRUE(QFile::rename(journal(), kept));
        dialogs.messages.clear();
        EXPECT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
        EXPECT_TRUE(storeRoads().back().take(sceneId)) << told().toStdString();
        EXPECT_EQ(bytesOf(kept), note);
    }
    CloseDatabases();
}

// A journal the program did not make (a change of another database file
// by another program, left when it stopped; or a copy of one) copied
// beside the database the store has in use is no journal of that file:
// every road says so, naming the journal, and writes nothing into the
// database or the journal; once the journal is gone, every road goes
// through.
TEST_F(FileAtTheName, AJournalTheProgramDidNotMakeIsNeverRolledIntoTheDatabaseInUse)
{
    for (const bool copyPutAtTheName : {false, true}) {
        SCOPED_TRACE(copyPutAtTheName ? "a copy of the database put at the name too" : "beside the database in use");
        freshStore();
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(AddSceneCopy(QStringLiteral("増やした場面 %1").arg(i))) << told().toStdString();
        ASSERT_TRUE(storeRoads().front().take(sceneId));
        const QString db = gUserDbPath;
        if (copyPutAtTheName) {
            const QString copy = outside() + QStringLiteral("/copy.mdb");
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(db, copy));
            ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(db).constData()), 0);
        }

        // Another database whose change stopped with its journal written:
        // its writes fail once the journal is.
        const QString other = outside() + QStringLiteral("/other.mdb");
        for (const QString& f : {other, other + QStringLiteral("-journal")})
            QFile::remove(f);
        {
            SceneDatabase otherDb;
            makeOtherUsersDatabase(otherDb, other, 60);
            ASSERT_TRUE(test::CopyJournalOfAStoppedChange(
                otherDb, QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = 'changed'"), journal()));
        }
        const QByteArray dbBytes = digestOf(db);
        const QByteArray journalBytes = digestOf(journal());
        const QString named = QStringLiteral("「") + native(journal())
                              + QStringLiteral("」は、データベースの途中で止まった変更を元に戻すためのファイル");

        for (const Road& road : storeRoads()) {
            SCOPED_TRACE(road.name);
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            EXPECT_FALSE(road.take(sceneId));
            EXPECT_TRUE(told().contains(named)) << told().toStdString();
            EXPECT_EQ(digestOf(db), dbBytes);
            EXPECT_EQ(digestOf(journal()), journalBytes);
        }
        EXPECT_EQ(integrityOfCopy(db, outside()), QStringLiteral("ok"));

        ASSERT_TRUE(QFile::remove(journal()));
        // The refused read left the scene read in part: a copy of it (複製)
        // would lack the rows not read, and is not made.
        ASSERT_FALSE(SceneReadWhole(sceneId));
        const auto scenes = [] {
            SceneCursor c = gUserDb.Select(QStringLiteral("SELECT count(*) FROM PwData05Tbl01"));
            return c.Next() ? c.ValueAt(0).toInt() : -1;
        };
        const int before = scenes();
        dialogs.messages.clear();
        EXPECT_FALSE(AddSceneCopy(QStringLiteral("一部だけの複製")));
        EXPECT_EQ(told(), kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotCopied + kPartlyReadCheckAndReopen);
        EXPECT_EQ(scenes(), before);
        everyRoadGoesThrough();
        EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
        EXPECT_EQ(storedName(), QStringLiteral("保存した名前"));
    }
}

// A journal a run before left beside the database (the program stopped
// during a change) is rolled in at the start, and when the store takes up a
// database the start could not open.
TEST_F(FileAtTheName, AJournalARunBeforeLeftIsRolledInWhereTheStoreBeginsToUseTheName)
{
    for (const bool atTheStart : {true, false}) {
        SCOPED_TRACE(atTheStart ? "at the start" : "taken up after a start that could not open it");
        freshStore();
        const QString db = gUserDbPath;
        // The change stopped with its journal written: a copy of the
        // journal and of the database as the stop left them stand for what a
        // run before left.
        const QString left = outside() + QStringLiteral("/left.mdb");
        SetDatabaseStepHookForTest([db](const QString& file, DatabaseStep step) {
            return file == db && step == DatabaseStep::Write ? EIO : 0;
        });
        gSceneHeader.Scene_ID = PadTo(sceneId, 35);
        gSceneHeader.dt023 = PadTo(QStringLiteral("止まった保存"), 60);
        EXPECT_FALSE(OverwriteScene());
        SetDatabaseStepHookForTest({});
        ASSERT_GT(QFileInfo(journal()).size(), 0);
        for (const QString& f : {left, left + QStringLiteral("-journal")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(db, left));
        ASSERT_TRUE(QFile::copy(journal(), left + QStringLiteral("-journal")));
        CloseDatabases();
        for (const QString& f : {db, journal()})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(left, db));
        ASSERT_TRUE(QFile::copy(left + QStringLiteral("-journal"), journal()));

        dialogs.messages.clear();
        if (atTheStart) {
            OpenDatabases();
        } else {
            // The start refuses the journal while it has a second name; the
            // second name removed, the list takes the database up.
            const QString link = outside() + QStringLiteral("/journal link");
            QFile::remove(link);
            ASSERT_EQ(::link(QFile::encodeName(journal()).constData(), QFile::encodeName(link).constData()), 0);
            try {
                OpenDatabases();
            } catch (const std::exception&) {
            }
            EXPECT_FALSE(gUserDb.IsOpen());
            ASSERT_TRUE(QFile::remove(link));
        }
        ASSERT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_EQ(storedName(), QStringLiteral("最初の名前"));
        EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
    }
}

// The database written over in place by a copy of a backup (the same file,
// emptied and written again) while the store has it open, between two
// steps or while a read is under way: the step that meets it empty, half
// written or zeroed fails once and says it is damaged; once the backup's
// bytes are whole in it again, a row read, a save and a list read go
// through on the file at the name, without a restart. The backup is the
// database as it was: the engine cannot tell it from the file it read
// before by its change counter, and would keep what it read meanwhile.
TEST_F(FileAtTheName, ADatabaseWrittenOverInPlaceIsTakenUpOnceWhole)
{
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray& backup)> meanwhile;
        bool duringARead = false;
    } states[] = {
        {"emptied", [](const QByteArray&) { return QByteArray(); }},
        {"half written", [](const QByteArray& backup) { return backup.left(backup.size() / 2); }},
        {"zeros", [](const QByteArray& backup) { return QByteArray(backup.size(), '\0'); }},
        {"emptied during a read", [](const QByteArray&) { return QByteArray(); }, true},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        freshStore(QStringLiteral("控えの名前"));
        // Rows on many pages.
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(AddSceneCopy(QStringLiteral("増やした場面 %1").arg(i)));
        const QString db = gUserDbPath;
        const QByteArray backup = bytesOf(db);
        const QString damaged = QStringLiteral("「%1」のデータが壊れています").arg(native(db));

        if (state.duringARead) {
            // Nothing of the file read yet; the rewrite begins after the
            // read's first row and ends before the read does (a list read
            // still holds the file), as a fast copy does.
            CloseDatabases();
            OpenDatabases();
            ForgetFileFailure();
            SceneCursor list = gUserDb.Select(QStringLiteral("SELECT Scene_ID FROM PwData05Tbl01"));
            ASSERT_TRUE(list.Next());
            SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM PwData05Tbl06"));
            ASSERT_TRUE(c.Next());
            ASSERT_TRUE(writeInPlace(db, state.meanwhile(backup)));
            bool failed = false;
            try {
                while (c.Next()) {
                }
            } catch (const std::exception&) {
                failed = true;
            }
            ASSERT_TRUE(failed);
            ASSERT_TRUE(FirstFileFailure().has_value());
            EXPECT_TRUE(FileFailureWords(*FirstFileFailure(), QStringLiteral("操作")).startsWith(damaged));
            ASSERT_TRUE(writeInPlace(db, backup));
        } else {
            ASSERT_TRUE(writeInPlace(db, state.meanwhile(backup)));
            dialogs.messages.clear();
            ForgetOwnScenesNotListedTold();
            LoadSceneList();
            TellOwnScenesNotListed();
            EXPECT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(told().contains(damaged)) << told().toStdString();
            ASSERT_TRUE(writeInPlace(db, backup));
        }

        dialogs.messages.clear();
        ForgetRefusedDatabaseFile();
        LoadScene(gUserDb, sceneId, 17);
        EXPECT_TRUE(SceneReadWhole(sceneId));
        EXPECT_EQ(storedName(), QStringLiteral("控えの名前"));
        gSceneHeader.Scene_ID = PadTo(sceneId, 35);
        gSceneHeader.dt023 = PadTo(QStringLiteral("戻した後の保存"), 60);
        EXPECT_TRUE(OverwriteScene()) << told().toStdString();
        ForgetOwnScenesNotListedTold();
        LoadSceneList();
        TellOwnScenesNotListed();
        EXPECT_EQ(told(), QString());
        int listed = 0;
        for (int n = 1; n <= gSceneCount; ++n)
            listed += Trim(gSceneList[n].dt023) == QStringLiteral("戻した後の保存") ? 1 : 0;
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
        CloseDatabases();
        EXPECT_EQ(nameInFile(db), QStringLiteral("戻した後の保存"));
    }
}

// Another copy of the database, changed as often as the one in use since
// they parted (the same size and the same change count), written over it in
// place with the modification time set back to what it was (a copy that
// keeps times): the store reads the copy's rows, and a save goes into it
// whole.
TEST_F(FileAtTheName, ACopyWrittenOverInPlaceWithItsTimeSetBackIsTakenUp)
{
    freshStore(QStringLiteral("分かれる前の名前"));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddSceneCopy(QStringLiteral("増やした場面 %1").arg(i)));
    const QString db = gUserDbPath;
    const QString copy = outside() + QStringLiteral("/copy.mdb");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(db, copy));
    {
        SceneDatabase other;
        other.Open(copy, SceneDatabase::Mode::ReadWrite);
        other.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = ? WHERE RTRIM(Scene_ID) = ?"),
                   {QStringLiteral("写しの名前"), sceneId});
        other.Close();
    }
    gSceneHeader.Scene_ID = PadTo(sceneId, 35);
    gSceneHeader.dt023 = PadTo(QStringLiteral("使用中の名前"), 60);
    ASSERT_TRUE(OverwriteScene());
    EXPECT_EQ(storedName(), QStringLiteral("使用中の名前"));
    const QByteArray copyBytes = bytesOf(copy);
    const QByteArray inUse = bytesOf(db);
    ASSERT_EQ(copyBytes.size(), inUse.size());
    ASSERT_EQ(copyBytes.mid(24, 4), inUse.mid(24, 4)) << "the change counts differ";

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(db).constData(), &st), 0);
    ASSERT_TRUE(writeInPlace(db, copyBytes));
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(db).constData(), times, 0), 0);

    dialogs.messages.clear();
    EXPECT_EQ(storedName(), QStringLiteral("写しの名前"));
    gSceneHeader.dt023 = PadTo(QStringLiteral("後の保存"), 60);
    EXPECT_TRUE(OverwriteScene()) << told().toStdString();
    EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
    CloseDatabases();
    EXPECT_EQ(nameInFile(db), QStringLiteral("後の保存"));
    EXPECT_EQ(integrityOfCopy(db, outside()), QStringLiteral("ok"));
}

// An older copy put at the database's name while a change is being stored,
// by a rename (as a sync tool does) or written over the file in place (a
// plain copy), at each step of the change's commit: the change is told as
// not done, naming the database, and the file put there keeps its bytes;
// the same road then stores the change into the file at the name (once a
// journal the change left, of the content replaced, is moved aside).
TEST_F(FileAtTheName, AChangeWhoseFileWasReplacedWhileItWasStoredIsToldNotDone)
{
    const struct {
        const char* name;
        const QString& failed;
        std::function<bool(const QString& sceneId)> take;
        std::function<bool(const QString& sceneId)> stored;
    } roads[] = {
        {"a save (保存)", kSaveFailedMessage,
         [](const QString& id) {
             gSceneHeader.Scene_ID = PadTo(id, 35);
             gSceneHeader.dt023 = PadTo(QStringLiteral("置き換えの間の保存"), 60);
             return OverwriteScene();
         },
         [this](const QString&) { return storedName() == QStringLiteral("置き換えの間の保存"); }},
        {"a save as new", kSaveFailedMessage,
         [](const QString&) { return SaveSceneAs(QStringLiteral("置き換えの間の新しい場面")); },
         [](const QString&) { return SceneHeaderStored(gSceneHeader.Scene_ID); }},
        {"a deletion (削除)", kDeleteFailedMessage, [](const QString& id) { return DeleteSceneTold(id); },
         [](const QString& id) { return !SceneHeaderStored(id); }},
    };
    enum class Put { RenamedIn, WrittenInPlace };
    const struct {
        Put put;
        const char* name;
    } puts[] = {{Put::RenamedIn, "an older copy renamed in"}, {Put::WrittenInPlace, "an older copy written over it"}};
    const struct {
        const char* name;
        bool journal;
        DatabaseStep step;
    } steps[] = {
        {"at the journal's sync", true, DatabaseStep::Sync},
        {"at the database's first write", false, DatabaseStep::Write},
        {"at the database's sync", false, DatabaseStep::Sync},
    };
    for (const auto& road : roads) {
        for (const auto& put : puts) {
            for (const auto& step : steps) {
                SCOPED_TRACE(testing::Message() << road.name << "; " << put.name << "; " << step.name);
                freshStore();
                const QString db = gUserDbPath;
                const QString copy = outside() + QStringLiteral("/put back.mdb");
                QFile::remove(copy);
                ASSERT_TRUE(QFile::copy(db, copy));
                // The database goes on after the copy was taken.
                ASSERT_TRUE(AddSceneCopy(QStringLiteral("コピーの後の場面")));
                const QByteArray copyBytes = digestOf(copy);
                const QString journalName = journal();
                const QString stepFile = step.journal ? journalName : db;
                bool putBack = false;
                SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep at) {
                    if (putBack || file != stepFile || at != step.step)
                        return 0;
                    if (put.put == Put::RenamedIn)
                        putBack = ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(db).constData()) == 0;
                    else
                        putBack = writeInPlace(db, bytesOf(copy));
                    return 0;
                });
                dialogs.messages.clear();
                EXPECT_FALSE(road.take(sceneId));
                SetDatabaseStepHookForTest({});
                ASSERT_TRUE(putBack);
                EXPECT_TRUE(test::ToldFailedNaming(dialogs.messages, db, road.failed)) << told().toStdString();
                EXPECT_TRUE(told().contains(ReplacedDuringChangeMessage(db, road.failed == kSaveFailedMessage
                                                                                    ? QStringLiteral("保存")
                                                                                    : QStringLiteral("削除"))))
                    << told().toStdString();
                EXPECT_EQ(digestOf(db), copyBytes);

                // A journal the change left is of the content replaced: it
                // is moved aside, then the road stores its change.
                if (QFileInfo::exists(journalName)) {
                    dialogs.messages.clear();
                    EXPECT_FALSE(road.take(sceneId));
                    EXPECT_TRUE(told().contains(QStringLiteral("「") + native(journalName) + QStringLiteral("」は、")))
                        << told().toStdString();
                    EXPECT_EQ(digestOf(db), copyBytes);
                    const QString kept = outside() + QStringLiteral("/kept journal");
                    QFile::remove(kept);
                    ASSERT_TRUE(QFile::rename(journalName, kept));
                }
                dialogs.messages.clear();
                EXPECT_TRUE(road.take(sceneId)) << told().toStdString();
                EXPECT_TRUE(road.stored(sceneId));
                EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
                EXPECT_NE(digestOf(db), copyBytes);
            }
        }
    }
}

// A change of the database file's status alone (its rights set again, its
// owner set again, its access time, an attribute, a second name made and
// taken away again, as backup tools do), or of the time its data last
// changed alone (a touch), is no change of its content: its size and
// header are as the store's last step left them. The store's next steps
// take nothing up again (no check of the whole file), and they read and
// store as before.
TEST_F(FileAtTheName, AChangeOfTheFileStatusAloneTakesNothingUpAgain)
{
    const struct {
        const char* name;
        std::function<bool(const QByteArray& path)> change;
    } changes[] = {
        {"chmod to the same mode", [](const QByteArray& p) { return ::chmod(p.constData(), 0644) == 0; }},
        {"chown to the same owner",
         [](const QByteArray& p) {
             struct stat st {};
             return ::stat(p.constData(), &st) == 0 && ::chown(p.constData(), st.st_uid, st.st_gid) == 0;
         }},
        {"its access time set",
         [](const QByteArray& p) {
             const struct timespec times[2] = {{1000, 0}, {0, UTIME_OMIT}};
             return ::utimensat(AT_FDCWD, p.constData(), times, 0) == 0;
         }},
        {"an attribute set",
         [](const QByteArray& p) {
             // Where the file system keeps no attributes, the rights set
             // again stand for it.
             return ::setxattr(p.constData(), "user.backup", "1", 1, 0) == 0 || ::chmod(p.constData(), 0600) == 0;
         }},
        {"touched (the time its data last changed set)",
         [](const QByteArray& p) {
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
             return ::utimensat(AT_FDCWD, p.constData(), times, 0) == 0;
         }},
        {"touched (both times set to now)",
         [](const QByteArray& p) { return ::utimensat(AT_FDCWD, p.constData(), nullptr, 0) == 0; }},
        {"a second name made and taken away",
         [](const QByteArray& p) {
             const QByteArray other = p + ".snapshot";
             return ::link(p.constData(), other.constData()) == 0 && ::unlink(other.constData()) == 0;
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        freshStore();
        ASSERT_TRUE(storeRoads().front().take(sceneId));
        const quint64 generation = UserDatabaseGeneration();
        ASSERT_TRUE(change.change(QFile::encodeName(gUserDbPath)));
        dialogs.messages.clear();
        everyRoadGoesThrough();
        EXPECT_EQ(UserDatabaseGeneration(), generation) << "the file was taken up again";
        EXPECT_EQ(storedName(), QStringLiteral("保存した名前"));
    }
}

// A journal is rolled in only where every byte it writes back is the file's
// own, judged by content: the journal of a first start killed while it
// made the database beside a compacted database (the program's compaction
// or another tool's backup, their counters at 1 as the first change's
// file's), a journal of a change that had not written page 1 beside
// another copy with the same header, another program's spilled journal
// copied only up to a segment's end, are refused on every road and at the
// start, both files named and kept as they are; the advice followed (the
// journal moved aside), the file is used as it is. A copy of the database
// taken while a change was written, put at the name after that change's
// journal was rolled in (a folder's backup restored journal first, with a
// read between), holds half a change: refused, named and kept; a whole
// backup put at the name is used.
TEST_F(FileAtTheName, AJournalNeverWritesBackAByteItsChangeDidNotWrite)
{
    enum class Pair { FirstStartBesideCompacted, FirstStartBesideBackup, SameHeaderOtherCopy, SpillCutAtSegment,
                      HalfAChange };
    const struct {
        Pair pair;
        const char* name;
    } pairs[] = {
        {Pair::FirstStartBesideCompacted, "the first start's journal beside the program's compacted database"},
        {Pair::FirstStartBesideBackup, "the first start's journal beside another tool's backup moved in"},
        {Pair::SameHeaderOtherCopy, "a journal before page 1 was written beside another copy with the same header"},
        {Pair::SpillCutAtSegment, "another program's spilled journal cut at a segment's end"},
        {Pair::HalfAChange, "a copy taken mid-change put back after its journal was rolled in"},
    };
    const QString aside = outside() + QStringLiteral("/aside");
    ASSERT_TRUE(QDir().mkpath(aside));
    // The journal of a first start killed once page 1 of the new database
    // was written.
    const auto firstStartsJournal = [&]() {
        const QString made = aside + QStringLiteral("/first.mdb");
        QFile::remove(made);
        QFile::remove(made + QStringLiteral("-journal"));
        QFile(made).open(QIODevice::WriteOnly);
        EXPECT_TRUE(test::KillInChange(
            made,
            [](SceneDatabase& db) {
                db.Exec(QStringLiteral("CREATE TABLE PwData05Tbl01 (Scene_ID TEXT)"));
                db.Exec(QStringLiteral("CREATE TABLE made (a INTEGER)"));
            },
            2));
        return made + QStringLiteral("-journal");
    };
    const auto copyOver = [](const QString& from, const QString& to) {
        QFile::remove(to);
        return QFile::copy(from, to);
    };
    std::vector<Road> roads = storeRoads();
    roads.push_back({"at the start", [this](const QString&) { return takeAtTheStart(); }});
    for (const auto& pair : pairs) {
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << pair.name << "; " << road.name);
            freshStore();
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(AddSceneCopy(QStringLiteral("増やした場面 %1").arg(i))) << told().toStdString();
            const QString db = gUserDbPath;
            const QString whole = aside + QStringLiteral("/whole.mdb");
            ASSERT_TRUE(copyOver(db, whole));
            switch (pair.pair) {
            case Pair::FirstStartBesideCompacted: {
                ASSERT_FALSE(CompactSceneDatabase().has_value());
                ASSERT_EQ(test::BigEndian32At(bytesOf(db), 24), 1u);
                ASSERT_TRUE(copyOver(db, whole));
                ASSERT_TRUE(copyOver(firstStartsJournal(), journal()));
                break;
            }
            case Pair::FirstStartBesideBackup: {
                const QString backup = aside + QStringLiteral("/backup.mdb");
                QFile::remove(backup);
                {
                    test::OtherProgram from(db);
                    test::OtherProgram to(backup);
                    sqlite3_backup* b = sqlite3_backup_init(to.handle, "main", from.handle, "main");
                    ASSERT_NE(b, nullptr);
                    ASSERT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
                    sqlite3_backup_finish(b);
                }
                ASSERT_EQ(test::BigEndian32At(bytesOf(backup), 24), 1u);
                ASSERT_TRUE(copyOver(backup, whole));
                ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(db).constData()), 0);
                ASSERT_TRUE(copyOver(firstStartsJournal(), journal()));
                break;
            }
            case Pair::SameHeaderOtherCopy: {
                // Two copies each changed once by a program that notes
                // nothing: the same header, other names.
                const QString other = aside + QStringLiteral("/other copy.mdb");
                ASSERT_TRUE(copyOver(db, other));
                for (const auto& [file, name] : {std::pair{db, "一つ目の写し"}, std::pair{other, "二つ目の写し"}}) {
                    test::OtherProgram p(file);
                    ASSERT_TRUE(p.exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = '%1' "
                                                      "WHERE RTRIM(Scene_ID) = '%2'")
                                           .arg(QString::fromUtf8(name), sceneId)));
                }
                ASSERT_EQ(bytesOf(db).left(100), bytesOf(other).left(100));
                ASSERT_TRUE(copyOver(other, whole));
                // The program's change on the first stops before page 1 is
                // written (every write of the database fails).
                saveWithItsDatabaseWritesFailing();
                ASSERT_TRUE(QFileInfo::exists(journal()));
                ASSERT_TRUE(writeInPlace(db, bytesOf(other)));
                break;
            }
            case Pair::SpillCutAtSegment: {
                const QString spilled = aside + QStringLiteral("/spilled.mdb");
                {
                    test::OtherProgram p(db);
                    ASSERT_TRUE(p.exec(QStringLiteral("PRAGMA cache_size = 2")));
                    ASSERT_TRUE(p.exec(QStringLiteral("BEGIN")));
                    ASSERT_TRUE(p.exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = '途中の変更'")));
                    ASSERT_TRUE(p.exec(QStringLiteral("UPDATE PwData05Tbl03 SET PwData05Tbl03_dt002 = "
                                                      "PwData05Tbl03_dt002 || ''")));
                    ASSERT_TRUE(copyOver(db, spilled));
                    ASSERT_TRUE(copyOver(journal(), spilled + QStringLiteral("-journal")));
                    ASSERT_TRUE(p.exec(QStringLiteral("ROLLBACK")));
                }
                const QByteArray j = bytesOf(spilled + QStringLiteral("-journal"));
                ASSERT_GE(j.size(), 28);
                const std::uint32_t sector = test::BigEndian32At(j, 20);
                const qsizetype recordsEnd = qsizetype(sector) + qsizetype(test::BigEndian32At(j, 8)) * (test::BigEndian32At(j, 24) + 8);
                const qsizetype next = (recordsEnd + sector - 1) / sector * sector;
                ASSERT_GT(j.size(), next + qsizetype(sector)) << "a second segment";
                ASSERT_TRUE(writeInPlace(db, bytesOf(spilled)));
                {
                    QFile cut(journal());
                    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(cut.write(j.left(next)), next);
                }
                break;
            }
            case Pair::HalfAChange: {
                // Another run renames every scene and is killed after two of
                // its database writes; the folder is backed up then.
                ASSERT_TRUE(test::KillInChange(
                    db,
                    [](SceneDatabase& other) {
                        other.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = '半分の変更'"));
                    },
                    3));
                const QString half = aside + QStringLiteral("/half.mdb");
                ASSERT_TRUE(copyOver(db, half));
                ASSERT_TRUE(copyOver(journal(), half + QStringLiteral("-journal")));
                // The crash's journal rolled in; later the backup is put
                // back, the journal first, with a read between.
                ASSERT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
                ASSERT_FALSE(QFileInfo::exists(journal()));
                ASSERT_TRUE(copyOver(half + QStringLiteral("-journal"), journal()));
                ASSERT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
                ASSERT_TRUE(writeInPlace(db, bytesOf(half)));
                break;
            }
            }
            const bool journalThere = QFileInfo::exists(journal());
            const QByteArray dbBytes = bytesOf(db);
            const QByteArray journalBytes = bytesOf(journal());
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            bool went = true;
            try {
                went = road.take(sceneId);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the road let an error through: " << e.what();
            }
            EXPECT_FALSE(went);
            EXPECT_EQ(bytesOf(db), dbBytes);
            EXPECT_EQ(QFileInfo::exists(journal()), journalThere);
            EXPECT_EQ(bytesOf(journal()), journalBytes);
            if (journalThere) {
                EXPECT_TRUE(told().contains(QStringLiteral("「") + native(journal())
                                            + QStringLiteral("」は、データベースの途中で止まった変更を元に戻すための")))
                    << told().toStdString();
                EXPECT_TRUE(told().contains(QStringLiteral("「") + native(db) + QStringLiteral("」")))
                    << told().toStdString();
                EXPECT_EQ(told().contains(QStringLiteral("途中までしか書き写されていません")),
                          pair.pair == Pair::SpillCutAtSegment)
                    << told().toStdString();
            } else {
                EXPECT_TRUE(told().contains(QStringLiteral("「") + native(db)
                                            + QStringLiteral("」には、途中で取り消された変更の一部だけが書き込まれています")))
                    << told().toStdString();
            }
            EXPECT_FALSE(told().contains(QStringLiteral("削除してから"))) << told().toStdString();
            // The advice followed: the journal moved aside (the copy cut short
            // copied again whole, and rolled in), or a whole backup put at
            // the name; the file is used as it is.
            if (pair.pair == Pair::SpillCutAtSegment) {
                ASSERT_TRUE(writeInPlace(journal(), bytesOf(aside + QStringLiteral("/spilled.mdb-journal"))));
            } else if (journalThere) {
                const QString kept = aside + QStringLiteral("/kept journal");
                QFile::remove(kept);
                ASSERT_TRUE(QFile::rename(journal(), kept));
            } else {
                ASSERT_TRUE(writeInPlace(db, bytesOf(whole)));
            }
            dialogs.messages.clear();
            EXPECT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
            EXPECT_TRUE(storeRoads().back().take(sceneId)) << told().toStdString();
            EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
            CloseDatabases();
            EXPECT_EQ(bytesOf(db), bytesOf(whole)) << "the file as it was put at the name";
        }
    }
}

// The nth read of the database during a save (保存) fails with an
// input/output error (a flaky disk): that read alone, or every later one
// too. The save is told as done and the file holds its change, or it is
// told as not saved, as a read of the database that failed with its cause,
// and the file holds the scene as it was: never as a file another program
// wrote or put at the name. Once the reads work again, the next save goes
// through.
TEST_F(FileAtTheName, AReadFailingDuringASaveIsToldAsOneAndTheSaveIsDoneExactlyWhenStored)
{
    const QString db = gUserDbPath;
    const auto save = [this](const QString& name) {
        gSceneHeader.Scene_ID = PadTo(sceneId, 35);
        gSceneHeader.dt023 = PadTo(name, 60);
        return OverwriteScene();
    };
    int reads = 0;
    SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
        reads += file == db && step == DatabaseStep::Read ? 1 : 0;
        return 0;
    });
    ASSERT_TRUE(save(QStringLiteral("数える保存")));
    SetDatabaseStepHookForTest({});
    ASSERT_GT(reads, 1);
    FileFailure readFailed;
    readFailed.path = db;
    readFailed.error = EIO;
    readFailed.reading = true;
    const QString readFailedWords = FileFailureWords(readFailed, QStringLiteral("保存"));
    int failed = 0;
    for (const bool persist : {false, true}) {
        for (int n = 1; n <= reads + 1; ++n) {
            SCOPED_TRACE(testing::Message() << "read " << n << " of " << reads << (persist ? ", for good" : ", once"));
            const QString before = storedName();
            const QString name = QStringLiteral("読めない間の保存 %1 %2").arg(n).arg(persist ? 1 : 0);
            int read = 0;
            SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                if (file != db || step != DatabaseStep::Read)
                    return 0;
                ++read;
                return read == n || (persist && read > n) ? EIO : 0;
            });
            dialogs.messages.clear();
            const bool done = save(name);
            SetDatabaseStepHookForTest({});
            const QString now = storedName();
            if (done) {
                EXPECT_EQ(told(), QString());
                EXPECT_EQ(now, name);
            } else {
                ++failed;
                EXPECT_TRUE(test::ToldFailedNaming(dialogs.messages, db, kSaveFailedMessage)) << told().toStdString();
                EXPECT_TRUE(told().contains(readFailedWords)) << told().toStdString();
                EXPECT_FALSE(told().contains(ReplacedDuringChangeMessage(db, QStringLiteral("保存"))))
                    << told().toStdString();
                EXPECT_EQ(now, before);
            }
            EXPECT_FALSE(QFileInfo::exists(journal()));
        }
    }
    EXPECT_GE(failed, 1);
    dialogs.messages.clear();
    EXPECT_TRUE(save(QStringLiteral("読めるようになった後の保存"))) << told().toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("読めるようになった後の保存"));
    EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
}

// An older copy put at the database's name while a save is committed, at
// each sync and each database write of the commit (renamed in, or written
// over the file in place): the save is told as not done and the copy keeps
// its bytes. The journal the save wrote is of the content replaced, which
// no file at the name needs: it never stops the steps that follow. Where
// none of the change's pages reached a file, it is removed; where some
// did (the file moved away may hold them), it is set aside under a name of
// its own beside the database, named once in the save's words. Then a save
// (保存), a save as new (追加), a list read and the start go through on the
// file at the name without a word.
TEST_F(FileAtTheName, TheJournalOfASaveWhoseFileWasReplacedNeverStopsLaterSteps)
{
    struct Event {
        bool journal;
        DatabaseStep step;
        int nth;  // among the commit's steps of that kind on that file
    };
    const auto eventsOfASave = [&] {
        std::vector<Event> events;
        const QString db = gUserDbPath;
        const QString journalName = journal();
        int counts[2][4] = {};
        SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep at) {
            if ((file != db && file != journalName) || at == DatabaseStep::Read)
                return 0;
            const bool ofJournal = file == journalName;
            const int nth = ++counts[ofJournal][static_cast<int>(at)];
            if (at == DatabaseStep::Sync || (at == DatabaseStep::Write && !ofJournal))
                events.push_back({ofJournal, at, nth});
            return 0;
        });
        gSceneHeader.Scene_ID = PadTo(sceneId, 35);
        gSceneHeader.dt023 = PadTo(QStringLiteral("置き換えの間の保存"), 60);
        EXPECT_TRUE(OverwriteScene());
        SetDatabaseStepHookForTest({});
        return events;
    };
    const std::vector<Event> events = eventsOfASave();
    ASSERT_GE(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.journal; }), 1);
    ASSERT_GE(std::count_if(events.begin(), events.end(), [](const Event& e) { return !e.journal; }), 2);

    enum class Put { RenamedIn, WrittenInPlace };
    const struct {
        Put put;
        const char* name;
    } puts[] = {{Put::RenamedIn, "an older copy renamed in"}, {Put::WrittenInPlace, "an older copy written over it"}};
    const QDir folder = QFileInfo(gUserDbPath).dir();
    const QString setAsidePattern = QFileInfo(gUserDbPath).fileName() + QStringLiteral("-journal.*");
    for (const auto& put : puts) {
        for (const Event& event : events) {
            SCOPED_TRACE(testing::Message() << put.name << "; at the " << event.nth << ". "
                                            << (event.step == DatabaseStep::Sync ? "sync" : "write") << " of the "
                                            << (event.journal ? "journal" : "database"));
            freshStore();
            for (const QString& f : folder.entryList({setAsidePattern}, QDir::Files | QDir::Hidden))
                QFile::remove(folder.filePath(f));
            const QString db = gUserDbPath;
            const QString journalName = journal();
            const QString copy = outside() + QStringLiteral("/put back.mdb");
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(db, copy));
            ASSERT_TRUE(AddSceneCopy(QStringLiteral("コピーの後の場面")));
            const QByteArray copyBytes = digestOf(copy);
            const QString stepFile = event.journal ? journalName : db;
            int seen = 0;
            bool putBack = false;
            SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep at) {
                if (putBack || file != stepFile || at != event.step || ++seen != event.nth)
                    return 0;
                if (put.put == Put::RenamedIn)
                    putBack = ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(db).constData()) == 0;
                else
                    putBack = writeInPlace(db, bytesOf(copy));
                return 0;
            });
            dialogs.messages.clear();
            gSceneHeader.Scene_ID = PadTo(sceneId, 35);
            gSceneHeader.dt023 = PadTo(QStringLiteral("置き換えの間の保存"), 60);
            const bool saved = OverwriteScene();
            SetDatabaseStepHookForTest({});
            ASSERT_TRUE(putBack);
            const QString failedWords = told();
            // The put-back at the database's last sync comes after every page
            // was written: the change is in the file moved away, not in the
            // one at the name.
            EXPECT_FALSE(saved);
            EXPECT_TRUE(test::ToldFailedNaming(dialogs.messages, db, kSaveFailedMessage)) << failedWords.toStdString();
            EXPECT_EQ(digestOf(db), copyBytes);

            // No journal at the journal's name; one set aside is named once.
            EXPECT_FALSE(QFileInfo::exists(journalName));
            const QStringList setAside = folder.entryList({setAsidePattern}, QDir::Files | QDir::Hidden);
            EXPECT_LE(setAside.size(), 1);
            for (const QString& f : setAside) {
                EXPECT_EQ(failedWords.count(native(folder.filePath(f))), 1) << failedWords.toStdString();
            }
            if (setAside.isEmpty()) {
                EXPECT_FALSE(failedWords.contains(native(journalName))) << failedWords.toStdString();
            }

            // The steps that follow go through on the file at the name.
            dialogs.messages.clear();
            gSceneHeader.Scene_ID = PadTo(sceneId, 35);
            gSceneHeader.dt023 = PadTo(QStringLiteral("後の保存"), 60);
            EXPECT_TRUE(OverwriteScene()) << told().toStdString();
            EXPECT_EQ(storedName(), QStringLiteral("後の保存"));
            EXPECT_TRUE(SaveSceneAs(QStringLiteral("後の追加"))) << told().toStdString();
            EXPECT_TRUE(SceneHeaderStored(gSceneHeader.Scene_ID));
            EXPECT_TRUE(storeRoads().front().take(sceneId)) << told().toStdString();
            EXPECT_TRUE(takeAtTheStart()) << told().toStdString();
            EXPECT_EQ(told(), QString());
            EXPECT_EQ(test::IntegrityCheck(gUserDb), QStringLiteral("ok"));
            EXPECT_EQ(nameInFile(db), QStringLiteral("後の保存"));
        }
    }
}

// The database kept elsewhere, a symbolic link at its name: the start is
// refused, and its words say to put the database file itself (or a copy of
// it) at the name, never only to move the link away (the next start would
// then begin an empty database, the user's scenes out of reach). The
// advice followed, the start reads the user's scenes.
TEST_F(FileAtTheName, ALinkAtTheDatabasesNameIsAdvisedToBeTheDatabaseItself)
{
    const QString db = gUserDbPath;
    const QString kept = outside() + QStringLiteral("/kept elsewhere.mdb");
    QFile::remove(kept);
    CloseDatabases();
    ASSERT_TRUE(QFile::rename(db, kept));
    ASSERT_EQ(::symlink(QFile::encodeName(kept).constData(), QFile::encodeName(db).constData()), 0);
    const QByteArray keptBytes = digestOf(kept);

    dialogs.messages.clear();
    EXPECT_FALSE(takeAtTheStart());
    const QString advice = QStringLiteral("「") + native(db) + QStringLiteral("」に、")
                           + QStringLiteral("ファイルではないもの（フォルダー、パイプ、デバイス、リンク）があります。リンクのときは、"
                                            "リンクの代わりに、リンクの先にあるファイルそのもの（またはそのコピー）をこの名前で置いて");
    EXPECT_EQ(told().count(advice), 1) << told().toStdString();
    EXPECT_EQ(digestOf(kept), keptBytes);

    // The advice followed: a copy of the file the link leads to in its place.
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(kept, db));
    dialogs.messages.clear();
    EXPECT_TRUE(takeAtTheStart()) << told().toStdString();
    EXPECT_EQ(told(), QString());
    EXPECT_EQ(storedName(), QStringLiteral("最初の名前"));
}
