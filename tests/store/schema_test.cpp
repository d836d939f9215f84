/*
 * Checks how the store creates, upgrades, opens and closes its SQLite databases, and which
 * openings it refuses. The layout tests turn short type codes into expected columns and compare
 * them by position with what the open database reports. The upgrade tests first write an older
 * file to the path the store will use, then call OpenDatabases or OpenSampleDatabase and look at
 * the global handles gUserDb and gSampleDb. Those handles and the folder globals are shared by the
 * whole process, so the store is reset after each test. The sample tests call OpenDatabases before
 * OpenSampleDatabase.
 */
#include "platform/AppError.h"
#include "platform/FileFailure.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The declared type the file shows for a column type of the layout:
// "16" 16-bit, "32" 32-bit, "S" single, "D" double, "Tn" text(n), "M" memo.
QString typeOf(const QString& code)
{
    if (code == u"16")
        return QStringLiteral("SMALLINT");
    if (code == u"32")
        return QStringLiteral("INTEGER");
    if (code == u"S")
        return QStringLiteral("FLOAT");
    if (code == u"D")
        return QStringLiteral("DOUBLE");
    if (code == u"M")
        return QStringLiteral("LONGTEXT");
    // Whatever matched none of the codes above is taken as text, with the digits after its first
    // letter as the length: "T60" gives "TEXT(60)".
    return QStringLiteral("TEXT(%1)").arg(code.mid(1));
}

// Expected columns of a numbered table: Scene_ID (text 35), Game_ID for the
// header table, then <table>_dt001... with the given types in order.
QList<ColumnInfo> numberedColumns(const QString& table, const char* types, bool gameId = false)
{
    QList<ColumnInfo> cols{{QStringLiteral("Scene_ID"), QStringLiteral("TEXT(35)")}};
    if (gameId)
        cols.append({QStringLiteral("Game_ID"), QStringLiteral("TEXT(35)")});
    const QStringList codes = QString::fromLatin1(types).split(u' ', Qt::SkipEmptyParts);
    // The numbers start at 001 with the first code, whether or not Game_ID stands before it, and
    // are padded to three digits: the tenth code of PwData05Tbl04 is named PwData05Tbl04_dt010.
    for (int i = 0; i < codes.size(); ++i)
        cols.append({QStringLiteral("%1_dt%2").arg(table).arg(i + 1, 3, 10, QLatin1Char('0')), typeOf(codes[i])});
    return cols;
}

// One row of the expected layout, in the form numberedColumns() takes it.
struct ExpectedTable {
    const char* name;
    // One code per _dt column, parted by spaces; Scene_ID and Game_ID are not among them, as
    // numberedColumns() puts them in front.
    const char* types;
    bool gameId;
};

// The layout of the nine tables, column by column.
const ExpectedTable kTables[] = {
    {"PwData05Tbl01",
     "16 S 16 D 16 D D 16 16 16 32 32 D D S S S S S S 16 16 T60 T60 M M M M M 16 16 T40 T250 T40 T40 T40 "
     "M M M M M 16 M M M M S 16 16 T40 32 32 S S T250",
     true},
    {"PwData05Tbl03", "T35 16 16 S 16 T40 T20 T20 T20 16 16 T20 T40 T40 16 16 16 16", false},
    {"PwData05Tbl02", "32 T40 T40 T40 T40 T40 T40 T40 T40 T40 16 16 T60", false},
    {"PwData05Tbl04", "32 16 T10 32 S 16 T40 T40 16 S 16 16 16 16 T60 T60 16 16", false},
    {"PwData05Tbl05", "32 16 S S S 16 S S S 32 16 S S 16 16 16 T35 T40 T40 16 16 T20", false},
    {"PwData05Tbl07", "16 16 S S S S S S", false},
    {"PwData05Tbl08", "16 16 16 16 16 16", false},
    {"PwData05Tbl06", "16 16 S T35 32 16 S S S 16 S S 32 16 16 S S S T40 T40 T60 T20 16", false},
};

// Space has named columns instead of numbered ones, so its list is written out here. Time_No is
// its only 32-bit column.
QList<ColumnInfo> spaceColumns()
{
    return {{"Scene_ID", "TEXT(35)"}, {"Space_No", "SMALLINT"}, {"Time_No", "INTEGER"},
            {"Space_KeyFr", "SMALLINT"}, {"Space_Type1", "SMALLINT"}, {"Space_Type2", "SMALLINT"},
            {"Space_Disp", "SMALLINT"}, {"Space_X1", "FLOAT"}, {"Space_Y1", "FLOAT"},
            {"Space_Z1", "FLOAT"}, {"Space_X2", "FLOAT"}, {"Space_Y2", "FLOAT"},
            {"Space_Z2", "FLOAT"}};
}

// PwData05Tbl04 after the upgrade statements: the added columns are 32-bit.
QList<ColumnInfo> upgradedTbl04()
{
    // Against the row in kTables, dt009, dt011 to dt014, dt017 and dt018 are 32-bit instead of
    // 16-bit. A freshly created file and an upgraded one therefore differ in declared types, and
    // each needs its own expectation.
    return numberedColumns("PwData05Tbl04", "32 16 T10 32 S 16 T40 T40 32 S 32 32 32 32 T60 T60 32 32");
}

void expectColumns(const SceneDatabase& db, const QString& table, const QList<ColumnInfo>& expected)
{
    const QList<ColumnInfo> got = db.Columns(table);
    // The loop below indexes both lists by the same position, so a different count must end the
    // helper here. The assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << table.toStdString();
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, expected[i].name) << table.toStdString() << " position " << i + 1;
        EXPECT_EQ(got[i].type, expected[i].type) << got[i].name.toStdString();
    }
}

// An older user database: the eight numbered tables, PwData05Tbl04 with its
// first nine columns only (plus `extra` of the later ones), no Space table.
void makeOlderDatabase(const QString& path, const QStringList& extra = {})
{
    SceneDatabase db;
    CreateMotionDatabase(db, path);
    // SQLite drops a table's indexes along with it, so the table made anew below has none until
    // the store adds them.
    db.Exec("DROP TABLE PwData05Tbl04");
    QString sql =
        "CREATE TABLE PwData05Tbl04 (Scene_ID TEXT(35), PwData05Tbl04_dt001 INTEGER, PwData05Tbl04_dt002 "
        "SMALLINT, PwData05Tbl04_dt003 TEXT(10), PwData05Tbl04_dt004 INTEGER, PwData05Tbl04_dt005 FLOAT, "
        "PwData05Tbl04_dt006 SMALLINT, PwData05Tbl04_dt007 TEXT(40), PwData05Tbl04_dt008 TEXT(40)";
    // Each extra is a whole column definition, such as "PwData05Tbl04_dt009 INTEGER". They land
    // behind dt008 in the order given, and expectColumns() compares by position, so they must be
    // passed in ascending order.
    for (const QString& e : extra)
        sql += ", " + e;
    db.Exec(sql + ")");
    // The 7 in dt001 is what later tests look for to see that the row outlived the upgrade.
    db.Exec("INSERT INTO PwData05Tbl04 (Scene_ID, PwData05Tbl04_dt001, PwData05Tbl04_dt002) VALUES (?, ?, ?)",
            {"GmScOld", 7, 1});
    db.Close();
}

// Fixture for the tests that need folders of their own. TearDown runs before roots is destroyed,
// so the store is reset while the temporary folders still exist. The paths are put together from
// gDatabaseFolder at each call.
class StoreSchema : public ::testing::Test {
protected:
    test::TempRoots roots;
    void TearDown() override { ResetStoreState(); }
    QString userPath() const { return gDatabaseFolder + "/PwData05.mdb"; }
    QString samplePath() const { return gDatabaseFolder + "/PwData06.mdb"; }
};

}  // namespace

TEST_F(StoreSchema, FirstStartCreatesTheNineTables)
{
    // The test is about creation, so it is worthless if a file is already there.
    ASSERT_FALSE(QFileInfo::exists(userPath()));
    OpenDatabases();
    EXPECT_EQ(gUserDbPath, userPath());
    EXPECT_EQ(gSampleDbPath, samplePath());
    ASSERT_TRUE(gUserDb.IsOpen());
    EXPECT_FALSE(gUserDb.IsReadOnly());

    QStringList order;
    for (const ExpectedTable& t : kTables)
        order << t.name;
    order << "Space";
    // The lists are compared in order, so kTables must keep the file's order, in which Tbl03 comes
    // before Tbl02 and Tbl06 after Tbl08, with Space last.
    EXPECT_EQ(gUserDb.TableNames(), order);
    for (const ExpectedTable& t : kTables)
        expectColumns(gUserDb, t.name, numberedColumns(t.name, t.types, t.gameId));
    expectColumns(gUserDb, "Space", spaceColumns());
}

TEST_F(StoreSchema, SynchronousIsNeverOff)
{
    OpenDatabases();
    SceneCursor c = gUserDb.Select("PRAGMA synchronous");
    ASSERT_TRUE(c.Next());
    // SQLite reports OFF as 0; the stricter settings are the numbers above it.
    EXPECT_GT(c.Value("synchronous").toInt(), 0);
}

TEST_F(StoreSchema, SceneQueriesOfEveryTableUseAnIndex)
{
    // Starting from the older file covers the two harder tables as well: PwData05Tbl04, which lost
    // its indexes when it was made anew, and Space, which the opening adds.
    makeOlderDatabase(userPath());
    OpenDatabases();
    for (const QString& table : gUserDb.TableNames()) {
        // SQLite uses an index on an expression only when the query has the same expression, so
        // the RTRIM is spelled out here rather than taken from SceneIdCondition().
        SceneCursor c = gUserDb.Select(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE RTRIM(Scene_ID) = RTRIM('x')").arg(table));
        QString plan;
        while (c.Next())
            plan += c.Value("detail").toString();
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))) << table.toStdString() << ": " << plan.toStdString();
    }
}

TEST_F(StoreSchema, OlderDatabaseIsUpgradedOnceAndRowsKept)
{
    makeOlderDatabase(userPath());
    OpenDatabases();
    expectColumns(gUserDb, "PwData05Tbl04", upgradedTbl04());
    expectColumns(gUserDb, "Space", spaceColumns());
    {
        // The cursor sits in a block of its own so that it is gone before CloseDatabases() below.
        SceneCursor c = gUserDb.Select("SELECT * FROM PwData05Tbl04");
        ASSERT_TRUE(c.Next());
        EXPECT_EQ(c.Value("PwData05Tbl04_dt001").toInt(), 7);
        // Columns added without a default read as NULL in rows that were there before; dt009 and
        // dt018 are the first and last of those added.
        EXPECT_TRUE(c.Value("PwData05Tbl04_dt009").isNull());
        EXPECT_TRUE(c.Value("PwData05Tbl04_dt018").isNull());
    }

    // A second start changes nothing.
    const QStringList tables = gUserDb.TableNames();
    CloseDatabases();
    OpenDatabases();
    EXPECT_EQ(gUserDb.TableNames(), tables);
    expectColumns(gUserDb, "PwData05Tbl04", upgradedTbl04());
}

TEST_F(StoreSchema, PartlyUpgradedDatabaseGetsTheRest)
{
    // dt009 present (the old rule would stop there), and dt011 too.
    makeOlderDatabase(userPath(), {"PwData05Tbl04_dt009 INTEGER", "PwData05Tbl04_dt010 FLOAT",
                                   "PwData05Tbl04_dt011 INTEGER"});
    // Only dt012 to dt018 are left to add. Adding one of the three present again would fail in
    // SQLite as a duplicate column, so the upgrade has to decide column by column.
    OpenDatabases();
    expectColumns(gUserDb, "PwData05Tbl04", upgradedTbl04());
}

// A database of the program's without the time points' table is not whole:
// it is refused as damaged before the upgrade writes anything into it.
TEST_F(StoreSchema, MissingTimePointTableIsRefusedBeforeTheUpgrade)
{
    {
        SceneDatabase db;
        CreateMotionDatabase(db, userPath());
        db.Exec("DROP TABLE PwData05Tbl04");
    }
    // Emptied so that the text checked below cannot be left from the statements that built the
    // file.
    gSqlText.clear();
    EXPECT_THROW(OpenDatabases(), AppError);
    EXPECT_FALSE(gSqlText.startsWith("ALTER TABLE")) << gSqlText.toStdString();
    const std::optional<FileFailure> noted = FirstFileFailure();
    ASSERT_TRUE(noted);
    EXPECT_EQ(noted->kind, FileFailure::Kind::Damaged);
    EXPECT_EQ(noted->path, userPath());
    EXPECT_FALSE(gUserDb.IsOpen());
}

TEST_F(StoreSchema, FailedCreationLeavesNoFile)
{
    // SQLite creates a missing file but not a missing folder, so this path makes the creation
    // fail.
    const QString path = gDatabaseFolder + "/missing-folder/PwData05.mdb";
    SceneDatabase db;
    EXPECT_THROW(CreateMotionDatabase(db, path), AppError);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(StoreSchema, SampleDatabaseIsReadOnlyAndGetsColumnsButNoSpace)
{
    OpenDatabases();
    // A missing sample file is an ordinary answer, false, and not an exception.
    EXPECT_FALSE(OpenSampleDatabase());  // no file yet
    EXPECT_FALSE(gSampleDb.IsOpen());

    makeOlderDatabase(samplePath());
    ASSERT_TRUE(OpenSampleDatabase());
    EXPECT_TRUE(gSampleDb.IsReadOnly());
    expectColumns(gSampleDb, "PwData05Tbl04", upgradedTbl04());
    EXPECT_FALSE(gSampleDb.TableNames().contains("Space"));
    EXPECT_THROW(gSampleDb.Exec("DELETE FROM PwData05Tbl04 WHERE Scene_ID = ?", {"GmScOld"}), AppError);

    CloseSampleDatabase();
    EXPECT_FALSE(gSampleDb.IsOpen());
    EXPECT_TRUE(gUserDb.IsOpen());
    CloseDatabases();
    EXPECT_FALSE(gUserDb.IsOpen());
}

TEST_F(StoreSchema, TransactionRollsBackUnlessCommitted)
{
    OpenDatabases();
    const QString insert = "INSERT INTO PwData05Tbl08 (Scene_ID, PwData05Tbl08_dt001) VALUES (?, ?)";
    {
        // This block ends without Commit(), so the end of tx must undo row A; the next block
        // commits, and only B may be found.
        SceneDatabase::Transaction tx(gUserDb);
        gUserDb.Exec(insert, {"A", 1});
    }
    {
        SceneDatabase::Transaction tx(gUserDb);
        gUserDb.Exec(insert, {"B", 2});
        tx.Commit();
    }
    SceneCursor c = gUserDb.Select("SELECT Scene_ID FROM PwData05Tbl08");
    QStringList ids;
    while (c.Next())
        ids << c.Value("Scene_ID").toString();
    EXPECT_EQ(ids, QStringList{"B"});
}

TEST_F(StoreSchema, BoundTextIsStoredAsGiven)
{
    OpenDatabases();
    // Pasted into the statement, the quote would end the literal and the DROP would run as SQL.
    // Bound to a placeholder, it is only a value.
    const QString evil = "x'); DROP TABLE PwData05Tbl08; --";
    gUserDb.Exec("INSERT INTO PwData05Tbl08 (Scene_ID) VALUES (?)", {evil});
    EXPECT_TRUE(gUserDb.HasTable("PwData05Tbl08"));
    SceneCursor c = gUserDb.Select("SELECT Scene_ID FROM PwData05Tbl08 WHERE Scene_ID = ?", {evil});
    ASSERT_TRUE(c.Next());
    EXPECT_EQ(c.Value("Scene_ID").toString(), evil);
}

namespace {

// Whether the scene query of every table of db is served by an index.
void expectSceneQueriesIndexed(SceneDatabase& db)
{
    for (const QString& table : db.TableNames()) {
        // Unlike the test above, this takes the condition from SceneIdCondition() and binds its
        // one parameter, so the indexes are checked against the condition the store itself
        // supplies.
        SceneCursor c = db.Select(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2").arg(table, SceneIdCondition()), {"x"});
        QString plan;
        while (c.Next())
            plan += c.Value("detail").toString();
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))) << table.toStdString() << ": " << plan.toStdString();
    }
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(StoreSchema, SampleDatabaseGetsTheSceneIdIndexesOnce)
{
    OpenDatabases();
    expectSceneQueriesIndexed(gUserDb);
    // A sample database as made elsewhere: the tables without any index.
    makeOlderDatabase(samplePath());
    {
        SceneDatabase db;
        db.Open(samplePath());
        EXPECT_FALSE(HasSceneIdIndexes(db));
    }
    ASSERT_TRUE(OpenSampleDatabase());
    EXPECT_TRUE(gSampleDb.IsReadOnly());
    EXPECT_TRUE(HasSceneIdIndexes(gSampleDb));
    expectSceneQueriesIndexed(gSampleDb);
    // The id is bound with three trailing spaces and still has to find the row stored as
    // "GmScOld", since the condition disregards trailing spaces.
    SceneCursor c = gSampleDb.Select("SELECT PwData05Tbl04_dt001 FROM PwData05Tbl04 WHERE " + SceneIdCondition(),
                                     {"GmScOld   "});
    ASSERT_TRUE(c.Next());
    EXPECT_EQ(c.Value("PwData05Tbl04_dt001").toInt(), 7);

    // The next opening finds them and leaves the file alone.
    CloseSampleDatabase();
    // Read only after closing, and compared after a second opening and closing: adding the indexes
    // again, or any other write, would change the bytes.
    const QByteArray indexed = fileBytes(samplePath());
    ASSERT_TRUE(OpenSampleDatabase());
    CloseSampleDatabase();
    EXPECT_EQ(fileBytes(samplePath()), indexed);
}

TEST_F(StoreSchema, SampleDatabaseOpensWhenItsIndexesCannotBeAdded)
{
    OpenDatabases();
    const struct {
        const char* what;
        bool holdWriteLock;
    } cases[] = {{"a table in the way of an index", false}, {"another program writing", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseSampleDatabase();
        QFile::remove(samplePath());
        // The log is removed for each case, so that the count at the end is of this case's lines
        // alone.
        QFile::remove(ErrorLogPath());
        makeOlderDatabase(samplePath());
        {
            SceneDatabase db;
            db.Open(samplePath());
            // Upgraded already, so that only the indexes are left to add.
            for (const ColumnDef& col : UpgradeColumnsTbl04())
                db.Exec("ALTER TABLE PwData05Tbl04 ADD COLUMN " + col.name + " " + SqlTypeName(col));
            // Tables and indexes share one set of names in SQLite, so a table of this name makes
            // the creation of the index fail.
            if (!c.holdWriteLock)
                db.Exec("CREATE TABLE ix_PwData05Tbl06_SceneId (x INTEGER)");
        }
        const QByteArray before = fileBytes(samplePath());
        SceneDatabase writer;
        // Optional, so that the transaction exists only in the second case and can be ended at a
        // chosen point by reset().
        std::optional<SceneDatabase::Transaction> lock;
        if (c.holdWriteLock) {
            writer.Open(samplePath());
            lock.emplace(writer);
            // The uncommitted insert makes this connection hold SQLite's write lock while the
            // sample database is opened through another one.
            writer.Exec("INSERT INTO PwData05Tbl08 (Scene_ID) VALUES (?)", {"GmScWriter"});
        }

        ASSERT_TRUE(OpenSampleDatabase());
        EXPECT_TRUE(gSampleDb.IsReadOnly());
        // One index that fails must not keep the file from opening, and the rows must still be
        // readable without it.
        EXPECT_FALSE(HasSceneIdIndexes(gSampleDb));
        SceneCursor rows = gSampleDb.Select("SELECT PwData05Tbl04_dt001 FROM PwData05Tbl04 WHERE " + SceneIdCondition(),
                                            {"GmScOld"});
        ASSERT_TRUE(rows.Next());
        EXPECT_EQ(rows.Value("PwData05Tbl04_dt001").toInt(), 7);
        // Ending the transaction uncommitted rolls the insert back. It has to come before writer
        // is closed and before the bytes are compared, as GmScWriter must not be in the file.
        lock.reset();
        writer.Close();
        // Equal bytes also show that no part of the set of indexes stayed behind after the
        // failure.
        EXPECT_EQ(fileBytes(samplePath()), before);
        // The failure is in the error log.
        QFile log(ErrorLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Each entry ends in CR LF, so one pair means the failure was logged exactly once.
        EXPECT_EQ(QString::fromUtf8(log.readAll()).count("\r\n"), 1);
    }
}

// With no data root set the store is not opened: no database is made at the
// filesystem's root (nor under a data folder hung from it).
// A database file that may not be written, with the journal of a change that
// failed beside it, cannot be opened: the message says why.
TEST_F(StoreSchema, ADatabaseThatMayNotBeWrittenIsNamedWhenItCannotBeOpened)
{
    OpenDatabases();
    // Gives the DELETE below a row to remove.
    gUserDb.Exec("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)", {"GmScA", "one"});
    // Writing is forbidden while gUserDb is still open, so the next change fails midway instead of
    // the opening.
    test::WritesForbidden forbidden(gUserDbPath);
    if (!forbidden.On())
        GTEST_SKIP() << "no file system here lets a file be closed to every writer";
    EXPECT_ANY_THROW({
        SceneDatabase::Transaction tx(gUserDb);
        gUserDb.Exec("DELETE FROM PwData05Tbl01");
        tx.Commit();
    });
    CloseDatabases();
    // SQLite must play a leftover journal back into the file before reading it, and that needs
    // writing. Without the journal the opening below would have no such reason to fail, so the
    // test is skipped.
    if (!QFileInfo::exists(gUserDbPath + "-journal"))
        GTEST_SKIP() << "the engine left no journal here";
    EXPECT_ANY_THROW(OpenDatabases());
    EXPECT_TRUE(UserDatabaseNotOpenedMessage().contains(QStringLiteral("書き込み禁止"))) << UserDatabaseNotOpenedMessage().toStdString();
    forbidden.Lift();
    // With writing allowed again the journal can be played back, and the message must stop naming
    // write protection.
    EXPECT_NO_THROW(OpenDatabases());
    EXPECT_FALSE(UserDatabaseNotOpenedMessage().contains(QStringLiteral("書き込み禁止")));
}

// A plain test without the fixture, as temporary roots would defeat its purpose. It sets the two
// folder globals itself and puts the former values back at the end for the tests that follow.
TEST(StoreWithoutRoots, OpeningTheDatabasesWithoutADataRootIsRefused)
{
    const QString rootBefore = gDataRoot;
    const QString folderBefore = gDatabaseFolder;
    const struct {
        const char* root;
        const char* folder;
    } cases[] = {
        {"", ""},
        {"", "/PlenwoodSJIS/DataBase"},  // the folders made from an empty root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString user = QString::fromLatin1(c.folder) + "/PwData05.mdb";
        // The path lies outside any temporary folder, so a file may already be there; its absence
        // is checked only if it was absent before. exists() follows links and is false for a
        // dangling one, hence the separate isSymLink().
        const bool there = QFileInfo::exists(user) || QFileInfo(user).isSymLink();
        gDataRoot = QString::fromLatin1(c.root);
        gDatabaseFolder = QString::fromLatin1(c.folder);
        EXPECT_THROW(OpenDatabases(), AppError);
        EXPECT_FALSE(gUserDb.IsOpen());
        if (!there) {
            EXPECT_FALSE(QFileInfo::exists(user) || QFileInfo(user).isSymLink()) << user.toStdString();
        }
        ResetStoreState();
    }
    gDataRoot = rootBefore;
    gDatabaseFolder = folderBefore;
}
