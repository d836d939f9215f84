// The store writes only files of its own: a database, its journal and the
// compaction's scratch copy are written only as regular files with their
// one name. A hard link another program puts at such a name is refused and
// named, and never written through (a file outside keeps its bytes and its
// mode); a write-ahead log beside a database is none of the program's. A
// database that has a second name is first made a file of its own, so the
// other name keeps its bytes. A database put back by copying is the one the
// store then saves to and lists. Every failure names its own cause: the
// file or folder of the step that failed, and what the system said there.
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "store/Compaction.h"
#include "store/DatabaseFiles.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/SpecialFiles.h"
#include "support/StoreIntegrity.h"
#include "support/TempRoots.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FileState {
    QByteArray digest;
    unsigned mode = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {QCryptographicHash::hash(bytesOf(path), QCryptographicHash::Sha256), unsigned(st.st_mode & 07777)};
}

nlink_t linksOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_nlink : 0;
}

// A file outside the roots, as another program leaves it.
bool makeOutside(const QString& path, const QByteArray& bytes, unsigned mode)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    f.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool hardLink(const QString& from, const QString& to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

class OwnFiles : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        test::ResetProgramState();
        test::OpenOwnSceneStore();
        test::MakeSmallOwnScene(QStringLiteral("OwnFiles"), QStringLiteral("自分のファイル"));
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("自分のファイル")));
        ASSERT_TRUE(QDir().mkpath(outside()));
        dialogs.messages.clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    QString outside() const { return roots.base() + QStringLiteral("/outside"); }
    static QString storedName()
    {
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"),
                                       {Trim(gSceneHeader.Scene_ID)});
        return c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
    }
    static QString integrity() { return test::IntegrityCheck(gUserDb); }
};

// What a road does; true when it went through. The roads tell what stood in
// their way themselves (through the dialogs).
struct Road {
    const char* name;
    std::function<bool()> take;
};

std::vector<Road> roads()
{
    return {
        {"start-up",
         [] {
             CloseDatabases();
             ForgetRefusedDatabaseFile();
             try {
                 OpenDatabases();
                 return true;
             } catch (const std::exception&) {
                 MsgBox(UserDatabaseNotOpenedMessage());
                 return false;
             }
         }},
        {"a list's opening",
         [] {
             ForgetOwnScenesNotListedTold();
             LoadSceneList();
             TellOwnScenesNotListed();
             return true;
         }},
        {"save",
         [] {
             gSceneHeader.dt024 = PadTo(QStringLiteral("上書き"), 60);
             return OverwriteScene();
         }},
        {"save as new", [] { return SaveSceneAs(QStringLiteral("新しい名前")); }},
        {"削除",
         [] {
             const QString kept = Trim(gSceneHeader.Scene_ID);
             // A copy to delete, so that the scene itself stays.
             const bool made = SaveSceneAs(QStringLiteral("消す複製"));
             const QString copy = Trim(gSceneHeader.Scene_ID);
             const bool deleted = made && DeleteSceneTold(copy);
             gSceneHeader.Scene_ID = PadTo(kept, 35);
             return deleted;
         }},
        {"compaction",
         [] {
             try {
                 CompressUserDatabase();
                 return true;
             } catch (const std::exception&) {
                 return false;
             }
         }},
    };
}

}  // namespace

// Hard links to files outside at each of the store's own names, before each
// road: nothing outside changes (bytes and mode), a road that meets the link
// says so and names it, and with the link gone the store works as before.
TEST_F(OwnFiles, HardLinksAtTheStoresNamesAreNeverWrittenThrough)
{
    const QString db = gUserDbPath;
    const QString work = gDatabaseFolder + QStringLiteral("/Work.MDB");
    const QString names[] = {db + QStringLiteral("-journal"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
                             work, work + QStringLiteral("-journal")};
    const struct {
        const char* name;
        QByteArray bytes;
    } contents[] = {{"empty", QByteArray()},
                    {"zero-filled", QByteArray(8192, '\0')},
                    {"with content", bytesOf(db)}};
    const std::vector<Road> all = roads();
    for (const QString& name : names) {
        for (const auto& content : contents) {
            for (const unsigned mode : {0444u, 0644u}) {
                for (const Road& road : all) {
                    SCOPED_TRACE(testing::Message() << QFileInfo(name).fileName().toStdString() << ", "
                                                    << content.name << ", mode " << std::oct << mode << std::dec
                                                    << ", " << road.name);
                    const QString file = outside() + QStringLiteral("/file");
                    QFile::remove(file);
                    ASSERT_TRUE(makeOutside(file, content.bytes, mode));
                    const FileState before = stateOf(file);
                    ASSERT_TRUE(hardLink(file, name));
                    dialogs.messages.clear();
                    dialogs.messageAnswers = {MsgResult::Yes};
                    const bool went = road.take();
                    EXPECT_EQ(stateOf(file), before);
                    // What lies beside the database is refused and named by
                    // every road; the scratch copy's names are the
                    // compaction's own, and it takes a link there away
                    // (never what it leads to).
                    if (name.startsWith(db)) {
                        EXPECT_FALSE(went && dialogs.messages.isEmpty()) << "nothing told";
                        bool named = false;
                        for (const QString& m : std::as_const(dialogs.messages))
                            named = named || m.contains(QStringLiteral("「") + QDir::toNativeSeparators(name) + u'」');
                        EXPECT_TRUE(named) << dialogs.messages.join(u'|').toStdString();
                    }
                    // The link gone (where the road did not take it away
                    // itself), the store works: a save goes through.
                    ::unlink(QFile::encodeName(name).constData());
                    if (!gUserDb.IsOpen())
                        OpenDatabases();
                    dialogs.messages.clear();
                    gSceneHeader.dt024 = PadTo(QStringLiteral("その後"), 60);
                    EXPECT_TRUE(OverwriteScene()) << dialogs.messages.join(u'|').toStdString();
                    EXPECT_EQ(integrity(), QStringLiteral("ok"));
                    EXPECT_EQ(stateOf(file), before);
                }
            }
        }
    }
}

// The databases themselves with a second name (a backup made with links):
// every road works on the database under its own name, which becomes a file
// of its own before anything is written to it, and the other name keeps
// its bytes.
// A change refused for a second name at one of the store's names is logged
// with the cause the box gives, not as the engine's "disk I/O error" nor as
// something that is no file: a second name at the journal before a save,
// and one made at the database in the middle of a change.
TEST_F(OwnFiles, AChangeRefusedForASecondNameIsLoggedWithItsCause)
{
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    const QString file = outside() + QStringLiteral("/kept.bin");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    const auto link = [](const QString& from, const QString& to) {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    const auto logged = [] {
        QFile log(ErrorLogPath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };

    // The journal, before a save.
    ASSERT_TRUE(link(file, journal));
    QFile::remove(ErrorLogPath());
    gSceneHeader.dt024 = PadTo(QStringLiteral("上書き"), 60);
    EXPECT_FALSE(OverwriteScene());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(SecondNameMessage(journal))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(logged().contains(SecondNameMessage(journal))) << logged().toStdString();
    ASSERT_TRUE(QFile::remove(journal));

    // The database, in the middle of a change.
    const QString second = outside() + QStringLiteral("/second.mdb");
    QString described;
    {
        const FileFailureRoad road;
        SceneDatabase::Transaction tx(gUserDb);
        ASSERT_TRUE(link(gUserDbPath, second));
        try {
            gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt024 = 'x'"));
        } catch (const AppError& e) {
            described = e.description();
        }
    }
    EXPECT_TRUE(described.contains(SecondNameMessage(gUserDbPath))) << described.toStdString();
    ASSERT_TRUE(QFile::remove(second));
}

TEST_F(OwnFiles, ADatabaseWithASecondNameIsMadeAFileOfItsOwnFirst)
{
    for (const bool sample : {false, true}) {
        for (const Road& road : roads()) {
            SCOPED_TRACE(testing::Message() << (sample ? "sample database, " : "user database, ") << road.name);
            const QString db = sample ? gSampleDbPath : gUserDbPath;
            if (!QFileInfo::exists(db)) {
                // No sample database in this store: one is made for the row.
                ASSERT_TRUE(QFile::copy(gUserDbPath, db));
                ASSERT_TRUE(OpenSampleDatabase());
            }
            const QString other = outside() + QStringLiteral("/backup.mdb");
            QFile::remove(other);
            ASSERT_TRUE(hardLink(db, other));
            const FileState before = stateOf(other);
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            EXPECT_TRUE(road.take()) << dialogs.messages.join(u'|').toStdString();
            gSceneHeader.dt024 = PadTo(QStringLiteral("自分の名前で"), 60);
            ASSERT_TRUE(OverwriteScene()) << dialogs.messages.join(u'|').toStdString();
            EXPECT_EQ(stateOf(other), before);
            if (!sample) {
                EXPECT_EQ(linksOf(db), nlink_t(1));
            }
            EXPECT_EQ(integrity(), QStringLiteral("ok"));
            EXPECT_EQ(storedName(), Trim(gSceneHeader.dt023));
        }
    }
}

// Another program puts hard links to files outside at the journal, log and
// memory names again and again while the user saves: no save writes
// through one, each save goes through or names what stood in its way, and
// the store stays whole.
TEST_F(OwnFiles, HardLinksRacedInDuringSavesAreNeverWrittenThrough)
{
    const QString db = gUserDbPath;
    const QStringList names{db + QStringLiteral("-journal"), db + QStringLiteral("-wal"), db + QStringLiteral("-shm")};
    QStringList files;
    QList<FileState> before;
    for (const auto& [bytes, mode] : {std::pair{QByteArray(), 0444u}, std::pair{QByteArray(4096, '\0'), 0644u},
                                      std::pair{bytesOf(db), 0444u}}) {
        files << outside() + QStringLiteral("/race%1").arg(files.size());
        ASSERT_TRUE(makeOutside(files.last(), bytes, mode));
        before << stateOf(files.last());
    }
    std::atomic<bool> stop{false};
    std::atomic<long> links{0};
    std::thread racer([&] {
        struct stat outsideSt[3] {};
        for (int i = 0; i < 3; ++i)
            ::lstat(QFile::encodeName(files[i]).constData(), &outsideSt[i]);
        for (long round = 0; !stop.load() && round < 2000000; ++round) {
            const int i = int(round % 3);
            const QByteArray name = QFile::encodeName(names[int(round / 3 % 3)]);
            if (::link(QFile::encodeName(files[i]).constData(), name.constData()) == 0) {
                links.fetch_add(1);
                std::this_thread::yield();
                // Only the racer's own link is taken away again.
                struct stat st {};
                if (::lstat(name.constData(), &st) == 0 && st.st_ino == outsideSt[i].st_ino)
                    ::unlink(name.constData());
            }
            // Links come and go at any moment of a save: most saves meet
            // none at their start.
            std::this_thread::sleep_for(std::chrono::microseconds(200 + round % 7 * 50));
        }
    });
    int saved = 0;
    for (int i = 0; i < 300; ++i) {
        dialogs.messages.clear();
        gSceneHeader.dt024 = PadTo(QStringLiteral("競争 %1").arg(i), 60);
        const bool went = i % 2 == 0 ? OverwriteScene() : SaveSceneAs(QStringLiteral("競争 %1").arg(i));
        if (went) {
            ++saved;
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        bool named = false;
        for (const QString& n : names)
            named = named || dialogs.messages[0].contains(QStringLiteral("「") + QDir::toNativeSeparators(n) + u'」');
        EXPECT_TRUE(named) << dialogs.messages[0].toStdString();
        if (!gUserDb.IsOpen())
            OpenDatabases();
    }
    stop = true;
    racer.join();
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(stateOf(files[i]), before[i]) << files[i].toStdString();
    for (const QString& n : names)
        ::unlink(QFile::encodeName(n).constData());
    EXPECT_EQ(integrity(), QStringLiteral("ok"));
    std::printf("[          ] %d of 300 saves went through, %ld links put\n", saved, links.load());
}

// The database moved away and a copy of it put back: the next save stores
// what is shown into the file now at the name, and the list shows that
// file; the file moved away keeps its bytes.
TEST_F(OwnFiles, ADatabasePutBackByCopyingIsSavedToAndListed)
{
    const QString db = gUserDbPath;
    const QString moved = outside() + QStringLiteral("/moved.mdb");
    ASSERT_TRUE(QFile::rename(db, moved));
    gSceneHeader.dt023 = PadTo(QStringLiteral("戻した後の名前"), 60);
    EXPECT_FALSE(OverwriteScene());
    EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, db));
    EXPECT_TRUE(dialogs.messages.join(u'|').contains(QStringLiteral("見つかりません")));
    // While nothing lies at the name, the list does not read the file moved
    // away: it says it could not read the own scenes.
    dialogs.messages.clear();
    ForgetOwnScenesNotListedTold();
    LoadSceneList();
    TellOwnScenesNotListed();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.join(u'|').startsWith(QStringLiteral("保存されているデータを読み込めなかった")));

    // A file at the name that is no database (empty, zeros, text) is
    // refused as damaged, with nothing written to it; the store stays open
    // on the file it had, so the database moved back is saved to.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(8192, '\0'), QByteArray("not a database\n")}) {
        SCOPED_TRACE(bytes.size());
        {
            QFile at(db);
            ASSERT_TRUE(at.open(QIODevice::WriteOnly));
            ASSERT_EQ(at.write(bytes), bytes.size());
        }
        const FileState atBefore = stateOf(db);
        dialogs.messages.clear();
        EXPECT_FALSE(OverwriteScene());
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, db));
        EXPECT_TRUE(dialogs.messages.join(u'|').contains(QStringLiteral("壊れています"))) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(stateOf(db), atBefore);
        EXPECT_TRUE(gUserDb.IsOpen());
        ASSERT_TRUE(QFile::remove(db));
    }
    ASSERT_TRUE(QFile::rename(moved, db));
    dialogs.messages.clear();
    EXPECT_TRUE(OverwriteScene()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("戻した後の名前"));
    ASSERT_TRUE(QFile::rename(db, moved));

    ASSERT_TRUE(QFile::copy(moved, db));
    const FileState movedBefore = stateOf(moved);
    dialogs.messages.clear();
    EXPECT_TRUE(OverwriteScene()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(storedName(), QStringLiteral("戻した後の名前"));
    EXPECT_EQ(stateOf(moved), movedBefore);
    // The list reads the file at the name.
    ForgetOwnScenesNotListedTold();
    LoadSceneList();
    bool listed = false;
    for (int n = 1; n <= gSceneCount; ++n)
        listed = listed || Trim(gSceneList[n].dt023) == QStringLiteral("戻した後の名前");
    EXPECT_TRUE(listed);
    // And the program opens it at its next start.
    CloseDatabases();
    OpenDatabases();
    EXPECT_EQ(storedName(), QStringLiteral("戻した後の名前"));
}

// A database file that may not be written when the store opens it (at the
// start, or a copy of it put back at its name) is opened for reading: a
// save says the file may not be written and asks for it to be made
// writable. Once it is, the next save stores the scene without a restart,
// and so does a deletion.
TEST_F(OwnFiles, ADatabaseMadeWritableAgainIsSavedToWithoutARestart)
{
    const QString db = gUserDbPath;
    test::NoOneMayWrite forbidden;
    const struct {
        const char* name;
        std::function<bool()> meet;  // the store meets the file that may not be written
    } openings[] = {
        {"opened at the start",
         [&] {
             CloseDatabases();
             const bool put = forbidden.Put(db);
             OpenDatabases();
             return put;
         }},
        {"a copy put back at its name",
         [&] {
             const QString moved = outside() + QStringLiteral("/moved.mdb");
             QFile::remove(moved);
             return QFile::rename(db, moved) && QFile::copy(moved, db) && forbidden.Put(db);
         }},
    };
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.name);
        if (!opening.meet())
            GTEST_SKIP() << "nothing here keeps writers out of a file";
        dialogs.messages.clear();
        gSceneHeader.dt023 = PadTo(QStringLiteral("書けない間の名前"), 60);
        EXPECT_FALSE(OverwriteScene());
        EXPECT_EQ(dialogs.messages,
                  QStringList{kSaveFailedMessage
                              + QStringLiteral("\r\n\r\n「%1」が書き込み禁止になっています。書き込めるようにしてから、"
                                               "もう一度保存してください。")
                                    .arg(QDir::toNativeSeparators(db))});

        forbidden.Lift();
        dialogs.messages.clear();
        gSceneHeader.dt023 = PadTo(QStringLiteral("書けるようにした後の名前"), 60);
        EXPECT_TRUE(OverwriteScene()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(storedName(), QStringLiteral("書けるようにした後の名前"));
        const QString kept = Trim(gSceneHeader.Scene_ID);
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("消す場面")));
        EXPECT_TRUE(DeleteSceneTold(gSceneHeader.Scene_ID)) << dialogs.messages.join(u'|').toStdString();
        gSceneHeader.Scene_ID = PadTo(kept, 35);
        EXPECT_EQ(integrity(), QStringLiteral("ok"));
    }
}

namespace {

// A database of another program: one table of its own, none of the store's.
QByteArray otherProgramsDatabase(const QString& scratch)
{
    QFile::remove(scratch);
    {
        SceneDatabase other;
        other.Create(scratch);
        other.Exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
        other.Exec(QStringLiteral("INSERT INTO notes (body) VALUES (?)"), {QStringLiteral("a note")});
        other.Close();
    }
    return bytesOf(scratch);
}

// The database's bytes with one page zeroed: the first page of the area
// table, which neither a list nor a save of a scene without areas reads.
QByteArray withOnePageZeroed(const QString& scratch, const QByteArray& database)
{
    QFile::remove(scratch);
    {
        QFile f(scratch);
        f.open(QIODevice::WriteOnly);
        f.write(database);
    }
    qint64 page = 0, size = 0;
    {
        SceneDatabase db;
        db.Open(scratch, SceneDatabase::Mode::ReadOnly);
        SceneCursor root = db.Select(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PwData05Tbl07'"));
        page = root.Next() ? root.ValueAt(0).toLongLong() : 0;
        SceneCursor pageSize = db.Select(QStringLiteral("PRAGMA page_size"));
        size = pageSize.Next() ? pageSize.ValueAt(0).toLongLong() : 0;
        db.Close();
    }
    QByteArray bytes = database;
    if (page > 1 && size > 0 && page * size <= bytes.size())
        bytes.replace((page - 1) * size, size, QByteArray(size, '\0'));
    return bytes;
}

// The database as an older version of the program leaves it: no table
// Space, and PwData05Tbl04 without the columns added later.
QByteArray olderVersionOf(const QString& scratch, const QByteArray& database)
{
    QFile::remove(scratch);
    {
        QFile f(scratch);
        f.open(QIODevice::WriteOnly);
        f.write(database);
    }
    {
        SceneDatabase db;
        db.Open(scratch);
        db.Exec(QStringLiteral("DROP TABLE Space"));
        for (const ColumnDef& c : UpgradeColumnsTbl04())
            db.Exec(QStringLiteral("ALTER TABLE PwData05Tbl04 DROP COLUMN ") + c.name);
        db.Close();
    }
    return bytesOf(scratch);
}

void putAt(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

// What lies at the database's name, met on every road of the store: the
// store takes up the file there only when it is the program's database
// (an older one too, which it upgrades) and, put there while the program
// runs, whole; another program's database and a damaged copy are refused,
// named, with nothing written into them. A database the start could not
// open is taken up where the store next meets it once the cause is gone;
// until then every road names the cause.
TEST_F(OwnFiles, TheFileAtTheNameIsTakenUpOnlyWhenItIsTheProgramsDatabase)
{
    const QString db = gUserDbPath;
    const QString journal = db + QStringLiteral("-journal");
    const QString id = Trim(gSceneHeader.Scene_ID);
    const SceneHeader header = gSceneHeader;
    const QByteArray own = bytesOf(db);
    const QByteArray other = otherProgramsDatabase(outside() + QStringLiteral("/notes.db"));
    const QByteArray damaged = withOnePageZeroed(outside() + QStringLiteral("/damaged.mdb"), own);
    ASSERT_NE(damaged, own);
    const QByteArray older = olderVersionOf(outside() + QStringLiteral("/older.mdb"), own);
    const QString linked = outside() + QStringLiteral("/linked");
    ASSERT_TRUE(makeOutside(linked, QByteArray(), 0644));
    const FileState linkedBefore = stateOf(linked);

    // A start that cannot open the database (a second name at its journal).
    auto startFails = [&] {
        CloseDatabases();
        if (!hardLink(linked, journal))
            return false;
        try {
            OpenDatabases();
            return false;
        } catch (const std::exception&) {
            return !gUserDb.IsOpen();
        }
    };
    enum class Then { Refused, TakenUp, NotFound };
    const struct {
        const char* name;
        std::function<bool()> put;
        Then then;
        QString cause;  // words the refusal holds, with the file it names
        QString named;
    } atTheName[] = {
        {"another program's database", [&] { putAt(db, other); return true; }, Then::Refused,
         QStringLiteral("このプログラムのデータベースではありません"), db},
        {"a damaged copy", [&] { putAt(db, damaged); return true; }, Then::Refused,
         QStringLiteral("壊れています"), db},
        {"nothing", [&] { return QFile::remove(db); }, Then::NotFound, QStringLiteral("見つかりません"), db},
        {"a store not opened at the start, the cause still there", startFails, Then::Refused,
         QStringLiteral("ほかの名前"), journal},
        {"a store not opened at the start, then the cause gone",
         [&] { return startFails() && ::unlink(QFile::encodeName(journal).constData()) == 0; }, Then::TakenUp,
         QString(), QString()},
        {"no database made at the start (a full disk), then room",
         [&] {
             CloseDatabases();
             QFile::remove(db);
             SetDatabaseFaultForTest({1, ENOSPC, true});
             bool failed = false;
             try {
                 OpenDatabases();
             } catch (const std::exception&) {
                 failed = !gUserDb.IsOpen();
             }
             SetDatabaseFaultForTest({});
             // The start asks to try again once there is room: the store
             // makes the database where it next meets it.
             EXPECT_TRUE(UserDatabaseNotOpenedMessage().contains(QStringLiteral("ディスクに空きがありません")))
                 << UserDatabaseNotOpenedMessage().toStdString();
             return failed && !QFileInfo::exists(db);
         },
         Then::TakenUp, QString(), QString()},
        {"an older database of the program's", [&] { putAt(db, older); return true; }, Then::TakenUp, QString(),
         QString()},
    };
    std::vector<Road> all = roads();
    all.push_back({"a row read", [&] {
                       ForgetRefusedDatabaseFile();
                       gSceneHeader = header;
                       LoadScene(gUserDb, id, 17);
                       return SceneReadWhole(id);
                   }});
    for (const auto& what : atTheName) {
        for (const Road& road : all) {
            SCOPED_TRACE(testing::Message() << what.name << ", " << road.name);
            // The store as it was, open on the user's database.
            CloseDatabases();
            ::unlink(QFile::encodeName(journal).constData());
            putAt(db, own);
            OpenDatabases();
            gSceneHeader = header;
            // Read whole again, after a road that read it in part.
            LoadScene(gUserDb, id, 17);
            ASSERT_TRUE(SceneReadWhole(id));
            const bool madeLater = QString::fromLatin1(what.name).startsWith(u"no database");
            ASSERT_TRUE(what.put());
            const FileState before = stateOf(db);
            const quint64 generation = UserDatabaseGeneration();
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            const bool went = road.take();
            const QString told = dialogs.messages.join(u'|');
            EXPECT_FALSE(told.contains(QStringLiteral("起動"))) << told.toStdString();
            EXPECT_EQ(stateOf(linked), linkedBefore);
            const bool start = QString::fromLatin1(road.name) == u"start-up";
            switch (what.then) {
            case Then::Refused:
                // The start opens a damaged file as it is (it is not read
                // whole at every start) and reads it no further.
                if (start && what.cause == u"壊れています") {
                    EXPECT_EQ(stateOf(db), before);
                    break;
                }
                EXPECT_FALSE(went && dialogs.messages.isEmpty()) << "nothing told";
                EXPECT_TRUE(told.contains(what.cause)) << told.toStdString();
                EXPECT_TRUE(told.contains(QStringLiteral("「") + QDir::toNativeSeparators(what.named) + u'」'))
                    << told.toStdString();
                // The cause met is told, not guessed before it.
                EXPECT_FALSE(told.contains(QStringLiteral("書き込み禁止になっていないか"))) << told.toStdString();
                EXPECT_EQ(stateOf(db), before);
                break;
            case Then::NotFound:
                // While the store is open, nothing at the name is told (the
                // start makes a new database; the compaction has nothing
                // to do).
                if (start || QString::fromLatin1(road.name) == u"compaction")
                    break;
                EXPECT_FALSE(went && dialogs.messages.isEmpty()) << "nothing told";
                EXPECT_TRUE(told.contains(what.cause)) << told.toStdString();
                EXPECT_FALSE(QFileInfo::exists(db));
                break;
            case Then::TakenUp:
                // With no file at the name the compaction has nothing to do.
                if (madeLater && QString::fromLatin1(road.name) == u"compaction")
                    break;
                // A database made anew holds none of the user's scenes.
                if (!madeLater) {
                    EXPECT_TRUE(went) << told.toStdString();
                }
                ASSERT_TRUE(gUserDb.IsOpen()) << told.toStdString();
                EXPECT_TRUE(gUserDb.HasTable(QStringLiteral("Space")));
                EXPECT_NE(UserDatabaseGeneration(), generation);
                if (!madeLater && QString::fromLatin1(road.name) == u"a list's opening") {
                    bool listed = false;
                    for (int n = 1; n <= gSceneCount; ++n)
                        listed = listed || Trim(gSceneList[n].Scene_ID) == id;
                    EXPECT_TRUE(listed);
                }
                if (!madeLater) {
                    EXPECT_FALSE(told.contains(QStringLiteral("できませんでした")) || told.contains(QStringLiteral("読み込めな")))
                        << told.toStdString();
                }
                EXPECT_EQ(integrity(), QStringLiteral("ok"));
                break;
            }
        }
    }
    CloseDatabases();
    ::unlink(QFile::encodeName(journal).constData());
    putAt(db, own);
    OpenDatabases();
}
