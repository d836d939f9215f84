#include "store/SceneSchema.h"

#include "platform/AppError.h"
#include "platform/FileFailure.h"
#include "app/ErrorReport.h"
#include "app/AppState.h"
#include "platform/RegularFile.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "store/SceneList.h"
#include "store/StoreState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace kv {

namespace {

// The user database's former index of the headers' display order alone.
const QString kOrderOnlyIndex = QStringLiteral("ix_PwData05Tbl01_Order");

constexpr ColumnType I16 = ColumnType::Int16;
constexpr ColumnType I32 = ColumnType::Int32;
constexpr ColumnType SGL = ColumnType::Single;
constexpr ColumnType DBL = ColumnType::Double;
constexpr ColumnType TXT = ColumnType::Text;
constexpr ColumnType MEM = ColumnType::Memo;

// A run of `count` numbered columns of one type.
struct Run {
    ColumnType type;
    int count;
    int size = 0;
};

// Scene_ID (and for the header table Game_ID), then the numbered columns
// "<table>_dt001" onwards made from the runs.
TableDef numbered(const QString& table, std::initializer_list<Run> runs, bool withGameId = false)
{
    TableDef t{table, {}};
    t.columns.append({QStringLiteral("Scene_ID"), TXT, 35});
    if (withGameId)
        t.columns.append({QStringLiteral("Game_ID"), TXT, 35});
    int n = 0;
    for (const Run& r : runs)
        for (int i = 0; i < r.count; ++i)
            t.columns.append({QStringLiteral("%1_dt%2").arg(table).arg(++n, 3, 10, QLatin1Char('0')), r.type, r.size});
    return t;
}

QList<TableDef> makeMotionTables()
{
    const QString t01 = QStringLiteral("PwData05Tbl01");
    const QString t02 = QStringLiteral("PwData05Tbl02");
    const QString t03 = QStringLiteral("PwData05Tbl03");
    const QString t04 = QStringLiteral("PwData05Tbl04");
    const QString t05 = QStringLiteral("PwData05Tbl05");
    const QString t06 = QStringLiteral("PwData05Tbl06");
    const QString t07 = QStringLiteral("PwData05Tbl07");
    const QString t08 = QStringLiteral("PwData05Tbl08");
    return {
        numbered(t01,
                 {{I16, 1}, {SGL, 1}, {I16, 1}, {DBL, 1}, {I16, 1}, {DBL, 2}, {I16, 3}, {I32, 2},
                  {DBL, 2}, {SGL, 6}, {I16, 2}, {TXT, 2, 60}, {MEM, 5}, {I16, 2}, {TXT, 1, 40},
                  {TXT, 1, 250}, {TXT, 3, 40}, {MEM, 5}, {I16, 1}, {MEM, 4}, {SGL, 1}, {I16, 2},
                  {TXT, 1, 40}, {I32, 2}, {SGL, 2}, {TXT, 1, 250}},
                 true),
        numbered(t03, {{TXT, 1, 35}, {I16, 2}, {SGL, 1}, {I16, 1}, {TXT, 1, 40}, {TXT, 3, 20}, {I16, 2},
                       {TXT, 1, 20}, {TXT, 2, 40}, {I16, 4}}),
        numbered(t02, {{I32, 1}, {TXT, 9, 40}, {I16, 2}, {TXT, 1, 60}}),
        numbered(t04, {{I32, 1}, {I16, 1}, {TXT, 1, 10}, {I32, 1}, {SGL, 1}, {I16, 1}, {TXT, 2, 40},
                       {I16, 1}, {SGL, 1}, {I16, 4}, {TXT, 2, 60}, {I16, 2}}),
        numbered(t05, {{I32, 1}, {I16, 1}, {SGL, 3}, {I16, 1}, {SGL, 3}, {I32, 1}, {I16, 1}, {SGL, 2},
                       {I16, 3}, {TXT, 1, 35}, {TXT, 2, 40}, {I16, 2}, {TXT, 1, 20}}),
        numbered(t07, {{I16, 2}, {SGL, 6}}),
        numbered(t08, {{I16, 6}}),
        numbered(t06, {{I16, 2}, {SGL, 1}, {TXT, 1, 35}, {I32, 1}, {I16, 1}, {SGL, 3}, {I16, 1}, {SGL, 2},
                       {I32, 1}, {I16, 2}, {SGL, 3}, {TXT, 2, 40}, {TXT, 1, 60}, {TXT, 1, 20}, {I16, 1}}),
    };
}

TableDef makeSpaceTable()
{
    TableDef t{QStringLiteral("Space"), {}};
    t.columns = {
        {QStringLiteral("Scene_ID"), TXT, 35},   {QStringLiteral("Space_No"), I16},
        {QStringLiteral("Time_No"), I32},        {QStringLiteral("Space_KeyFr"), I16},
        {QStringLiteral("Space_Type1"), I16},    {QStringLiteral("Space_Type2"), I16},
        {QStringLiteral("Space_Disp"), I16},     {QStringLiteral("Space_X1"), SGL},
        {QStringLiteral("Space_Y1"), SGL},       {QStringLiteral("Space_Z1"), SGL},
        {QStringLiteral("Space_X2"), SGL},       {QStringLiteral("Space_Y2"), SGL},
        {QStringLiteral("Space_Z2"), SGL},
    };
    return t;
}

// Column definition inside CREATE TABLE / ADD COLUMN. Fixed-width texts
// compare without trailing blanks, as a padded and a trimmed key are the
// same key.
QString columnSql(const ColumnDef& c)
{
    QString s = c.name + u' ' + SqlTypeName(c);
    if (c.type == ColumnType::Text)
        s += QStringLiteral(" COLLATE RTRIM");
    return s;
}

void createTable(SceneDatabase& db, const TableDef& t)
{
    QStringList cols;
    for (const ColumnDef& c : t.columns)
        cols << columnSql(c);
    gSqlText = QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(QStringLiteral(", ")));
    db.Exec(gSqlText);
}

// Adds each upgrade column that PwData05Tbl04 of db lacks (have: the
// columns it has), one statement each.
void addMissingTbl04Columns(SceneDatabase& db, const QStringList& have)
{
    for (const ColumnDef& c : UpgradeColumnsTbl04()) {
        if (have.contains(c.name))
            continue;
        gSqlText = QStringLiteral("ALTER TABLE PwData05Tbl04 ADD COLUMN ") + columnSql(c);
        db.Exec(gSqlText);
    }
}

bool tbl04NeedsUpgrade(const SceneDatabase& db)
{
    const QStringList have = db.ColumnNames(QStringLiteral("PwData05Tbl04"));
    for (const ColumnDef& c : UpgradeColumnsTbl04())
        if (!have.contains(c.name))
            return true;
    return false;
}

}  // namespace

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

const ColumnDef& TableDef::column(const QString& colName) const
{
    for (const ColumnDef& c : columns)
        if (c.name == colName)
            return c;
    throw AppError(err::DatabaseError, QStringLiteral("Unknown column %1.%2").arg(name, colName));
}

const QList<TableDef>& MotionTables()
{
    static const QList<TableDef> tables = makeMotionTables();
    return tables;
}

const TableDef& SpaceTable()
{
    static const TableDef t = makeSpaceTable();
    return t;
}

const TableDef& SceneTable(const QString& name)
{
    for (const TableDef& t : MotionTables())
        if (t.name == name)
            return t;
    if (name == SpaceTable().name)
        return SpaceTable();
    throw AppError(err::DatabaseError, QStringLiteral("Unknown table %1").arg(name));
}

const QList<ColumnDef>& UpgradeColumnsTbl04()
{
    static const QList<ColumnDef> cols = [] {
        const ColumnType types[] = {I32, SGL, I32, I32, I32, I32, TXT, TXT, I32, I32};
        QList<ColumnDef> list;
        for (int i = 0; i < 10; ++i) {
            const ColumnType t = types[i];
            list.append({QStringLiteral("PwData05Tbl04_dt%1").arg(9 + i, 3, 10, QLatin1Char('0')), t,
                         t == TXT ? 60 : 0});
        }
        return list;
    }();
    return cols;
}

QString SqlTypeName(const ColumnDef& column)
{
    switch (column.type) {
    case ColumnType::Int16: return QStringLiteral("SMALLINT");
    case ColumnType::Int32: return QStringLiteral("INTEGER");
    case ColumnType::Single: return QStringLiteral("FLOAT");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::Text: return QStringLiteral("TEXT(%1)").arg(column.size);
    case ColumnType::Memo: return QStringLiteral("LONGTEXT");
    }
    return {};
}

void CreateMotionTables(SceneDatabase& db, const QString& path)
{
    {
        SceneDatabase::Transaction tx(db);
        for (const TableDef& t : MotionTables())
            createTable(db, t);
        tx.Commit();
    }
    db.Close();
    db.Open(path, SceneDatabase::Mode::ReadWrite);
}

void CreateMotionDatabase(SceneDatabase& db, const QString& path)
{
    db.Create(path);
    try {
        CreateMotionTables(db, path);
    } catch (...) {
        db.Close();
        // Only what this creation made goes: whatever else lies beside it
        // stays as it was.
        for (const QString& made : {path, path + QStringLiteral("-journal")})
            if (OwnPathKindOf(made) == PathKind::Regular)
                QFile::remove(made);
        throw;
    }
}

void CreateSpaceTable() { createTable(gUserDb, SpaceTable()); }

QString SceneIdCondition() { return QStringLiteral("RTRIM(Scene_ID) = RTRIM(?)"); }

namespace {

QString sceneIdIndexName(const QString& table) { return QStringLiteral("ix_%1_SceneId").arg(table); }

// The tables of the layout that db holds with a Scene_ID column (only names
// of the layout go into statements, never names read from a file).
QStringList sceneTablesOf(const SceneDatabase& db)
{
    QList<TableDef> known = MotionTables();
    known.append(SpaceTable());
    const QStringList present = db.TableNames();
    QStringList tables;
    for (const TableDef& t : known)
        if (present.contains(t.name) && db.ColumnNames(t.name).contains(QStringLiteral("Scene_ID")))
            tables << t.name;
    return tables;
}

QStringList indexNamesOf(SceneDatabase& db)
{
    QStringList names;
    SceneCursor c = db.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    while (c.Next())
        names << c.Value(QStringLiteral("name")).toString();
    return names;
}

}  // namespace

// Every table is read and written by scene: an index on the trimmed
// Scene_ID (the form every query compares) keeps loads fast as the
// database grows.
void AddSceneIdIndexes(SceneDatabase& db)
{
    for (const QString& t : sceneTablesOf(db)) {
        gSqlText = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (RTRIM(Scene_ID))").arg(sceneIdIndexName(t), t);
        db.Exec(gSqlText);
    }
}

bool HasSceneIdIndexes(SceneDatabase& db)
{
    const QStringList have = indexNamesOf(db);
    for (const QString& t : sceneTablesOf(db))
        if (!have.contains(sceneIdIndexName(t)))
            return false;
    return true;
}

namespace {

// gSampleDb, open read only: when an index is missing, the file is opened for
// writing, the indexes are added in one transaction and it is opened read
// only again. A failure leaves the file as it was; it is reported, and the
// database opens without the indexes (only slower).
void addSampleSceneIdIndexes()
{
    try {
        if (HasSceneIdIndexes(gSampleDb))
            return;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("b0230-"), e);
        return;
    }
    const QString path = gSampleDb.Path();
    gSampleDb.Close();
    try {
        gSampleDb.Open(path, SceneDatabase::Mode::ReadWrite);
        SceneDatabase::Transaction tx(gSampleDb);
        AddSceneIdIndexes(gSampleDb);
        tx.Commit();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("b0230-"), e);
    }
    gSampleDb.Close();
    gSampleDb.Open(path, SceneDatabase::Mode::ReadOnly);
}

}  // namespace

namespace {

// What a database holds, read by one statement: the column names of each
// table and the names of the indexes.
struct StoredLayout {
    QHash<QString, QStringList> columns;
    QSet<QString> indexes;
};

StoredLayout storedLayoutOf(SceneDatabase& db)
{
    StoredLayout layout;
    SceneCursor c = db.Select(QStringLiteral(
        "SELECT 'index' AS kind, name, NULL AS col FROM sqlite_master WHERE type = 'index' "
        "UNION ALL SELECT 'table', m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table'"));
    while (c.Next()) {
        const QString name = c.ValueAt(1).toString();
        if (c.ValueAt(0).toString() == u"index")
            layout.indexes.insert(name);
        else
            layout.columns[name] << c.ValueAt(2).toString();
    }
    return layout;
}

}  // namespace

namespace {

// An index only makes reads faster: one that cannot be made or dropped (a
// file that cannot be written, a name taken by another object) is reported,
// and the database opens as it is.
bool runIndexStatement(const QString& sql)
{
    gSqlText = sql;
    try {
        gUserDb.Exec(gSqlText);
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("b0230-"), e);
        return false;
    }
}

}  // namespace

// The user database is checked at every start: one statement reads its
// layout, and only what is missing is added.
void UpgradeMotionSchema()
{
    StoredLayout layout = storedLayoutOf(gUserDb);
    const TableDef& space = SpaceTable();
    if (!layout.columns.contains(space.name)) {
        CreateSpaceTable();
        layout.columns.insert(space.name, space.columnNames());
    }
    addMissingTbl04Columns(gUserDb, layout.columns.value(QStringLiteral("PwData05Tbl04")));
    QList<TableDef> known = MotionTables();
    known.append(space);
    for (const TableDef& t : known) {
        const auto it = layout.columns.constFind(t.name);
        if (it == layout.columns.cend() || !it->contains(QStringLiteral("Scene_ID")) ||
            layout.indexes.contains(sceneIdIndexName(t.name)))
            continue;
        runIndexStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (RTRIM(Scene_ID))")
                         .arg(sceneIdIndexName(t.name), t.name));
    }
    // The headers in list order, each with the columns a list reads of every
    // scene (its keys, and its kind, themes and level, which the lists filter
    // by): a list reads the small index alone, not a page of the header table
    // for every scene. It replaces the earlier index of the order alone.
    const QString headers = QStringLiteral("PwData05Tbl01");
    const QStringList& listColumns = SceneOrderIndexColumns();
    const QStringList headerColumns = layout.columns.value(headers);
    const bool canOrder = std::all_of(listColumns.cbegin(), listColumns.cend(),
                                      [&](const QString& c) { return headerColumns.contains(c); });
    // The earlier index goes only once the new one is there.
    const bool ordered = canOrder
                         && (layout.indexes.contains(SceneOrderIndexName())
                             || runIndexStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                                 .arg(SceneOrderIndexName(), headers,
                                                      listColumns.join(QStringLiteral(", ")))));
    if (ordered && layout.indexes.contains(kOrderOnlyIndex))
        runIndexStatement(QStringLiteral("DROP INDEX IF EXISTS ") + kOrderOnlyIndex);
    // The players' rows at point 0 (what a scene's thumbnail shows), each
    // scene's side by side in an index that holds every column the thumbnail
    // reads: a thumbnail reads a page or two of it, not a page of the
    // motion table for every player.
    const QString motion = QStringLiteral("PwData05Tbl06");
    const QStringList pointZeroColumns = PointZeroIndexColumns();
    const QStringList motionColumns = layout.columns.value(motion);
    const bool canIndex = std::all_of(pointZeroColumns.cbegin(), pointZeroColumns.cend(),
                                      [&](const QString& c) { return motionColumns.contains(c); });
    if (canIndex && !layout.indexes.contains(PointZeroIndexName())) {
        runIndexStatement(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (RTRIM(Scene_ID), %3) WHERE %4 = 0")
                         .arg(PointZeroIndexName(), motion, pointZeroColumns.join(QStringLiteral(", ")),
                              QStringLiteral("PwData05Tbl06_dt005")));
    }
}

QString SceneOrderIndexName() { return QStringLiteral("ix_PwData05Tbl01_List"); }

const QStringList& SceneOrderIndexColumns()
{
    // The order first; then the scene's keys the list keeps and the columns
    // of its kind, theme and level filters. Not the theme flag, which its
    // list rewrites in every row each time it opens.
    static const QStringList columns{
        QStringLiteral("PwData05Tbl01_dt002"), QStringLiteral("Game_ID"),
        QStringLiteral("Scene_ID"),            QStringLiteral("PwData05Tbl01_dt001"),
        QStringLiteral("PwData05Tbl01_dt033"), QStringLiteral("PwData05Tbl01_dt042"),
    };
    return columns;
}

QString PointZeroIndexName() { return QStringLiteral("ix_PwData05Tbl06_PointZero"); }

const QStringList& PointZeroIndexColumns()
{
    // The scene id and the point as well: only an index with every column a
    // query names answers it alone.
    static const QStringList columns{
        QStringLiteral("Scene_ID"),            QStringLiteral("PwData05Tbl06_dt005"),
        QStringLiteral("PwData05Tbl06_dt001"), QStringLiteral("PwData05Tbl06_dt002"),
        QStringLiteral("PwData05Tbl06_dt006"), QStringLiteral("PwData05Tbl06_dt007"),
        QStringLiteral("PwData05Tbl06_dt008"), QStringLiteral("PwData05Tbl06_dt009"),
        QStringLiteral("PwData05Tbl06_dt011")};
    return columns;
}

void UpgradeContentSchema()
{
    if (!gSampleDb.IsOpen())
        throw AppError(err::DatabaseError, QStringLiteral("Database is not open"));
    if (!tbl04NeedsUpgrade(gSampleDb))
        return;
    if (!gSampleDb.IsReadOnly()) {
        addMissingTbl04Columns(gSampleDb, gSampleDb.ColumnNames(QStringLiteral("PwData05Tbl04")));
        return;
    }
    const QString path = gSampleDb.Path();
    gSampleDb.Close();
    try {
        gSampleDb.Open(path, SceneDatabase::Mode::ReadWrite);
        addMissingTbl04Columns(gSampleDb, gSampleDb.ColumnNames(QStringLiteral("PwData05Tbl04")));
    } catch (...) {
        gSampleDb.Close();
        if (QFileInfo::exists(path))
            gSampleDb.Open(path, SceneDatabase::Mode::ReadOnly);
        throw;
    }
    gSampleDb.Close();
    gSampleDb.Open(path, SceneDatabase::Mode::ReadOnly);
}

void CheckContentDatabase(const QString& path)
{
    SceneDatabase db;
    // Closed on every way out, a refused file too: a connection left open
    // keeps the file open.
    const auto closing = qScopeGuard([&db] { db.Close(); });
    db.Open(path, SceneDatabase::Mode::ReadOnly);
    QStringList optional;
    for (const ColumnDef& c : UpgradeColumnsTbl04())
        optional << c.name;
    for (const TableDef& t : MotionTables()) {
        const QStringList have = db.ColumnNames(t.name);
        if (have.isEmpty())
            throw AppError(err::DatabaseError, QStringLiteral("Table %1 is missing").arg(t.name));
        for (const QString& name : t.columnNames())
            if (!have.contains(name) && !optional.contains(name))
                throw AppError(err::DatabaseError, QStringLiteral("Column %1.%2 is missing").arg(t.name, name));
    }
}

namespace {
quint64 sampleGeneration = 0;
quint64 userGeneration = 0;
}  // namespace

void RefuseWhatIsNotAUserDatabase(SceneDatabase& db, bool whole)
{
    const QString path = db.Path();
    QStringList ours{SpaceTable().name};
    for (const TableDef& t : MotionTables())
        ours << t.name;
    const QStringList held = db.TableNames();
    const bool anyOurs = std::any_of(ours.cbegin(), ours.cend(), [&](const QString& t) { return held.contains(t); });
    if (!anyOurs) {
        NoteFileRefused(path, FileFailure::Kind::OtherProgram);
        throw AppError(err::DatabaseError, QStringLiteral("Not a database of the program's: %1").arg(path));
    }
    // The program's database without one of the tables every version made
    // (the free spaces' alone an upgrade adds) is not whole.
    for (const TableDef& t : MotionTables()) {
        if (held.contains(t.name))
            continue;
        NoteFileRefused(path, FileFailure::Kind::Damaged);
        throw AppError(err::DatabaseError, QStringLiteral("Table %1 is missing: %2").arg(t.name, path));
    }
    if (!whole)
        return;
    // The engine's check of every page (without the slower comparison of
    // each index with its table).
    SceneCursor check = db.Select(QStringLiteral("PRAGMA quick_check(1)"));
    if (check.Next() && check.ValueAt(0).toString() == u"ok")
        return;
    NoteFileRefused(path, FileFailure::Kind::Damaged);
    throw AppError(err::DatabaseError, QStringLiteral("Damaged database: %1").arg(path));
}

namespace {

// The upgrade of a file a database takes up where a read or change meets
// it: the statement text that road passed on (gSqlText, often) is given
// back once the upgrade is done; a failed one leaves its own, to be
// reported.
template <class F>
void upgradeTakenUp(F&& upgrade)
{
    const QString text = gSqlText;
    upgrade();
    gSqlText = text;
}

// Opens gUserDb at its name with the checks and the upgrade of an opening,
// or makes it when nothing lies there; whole: the file is first checked
// whole. A file refused is left closed.
void takeUpUserDatabase(bool whole)
{
    if (QFileInfo::exists(gUserDbPath)) {
        gUserDb.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
        try {
            // An empty file is the program's making of the database stopped
            // before its first commit (a crash at the first start; the
            // opening rolled in its journal): it holds nothing, and the
            // tables are made in it.
            if (QFileInfo(gUserDbPath).size() == 0 && gUserDb.TableNames().isEmpty())
                CreateMotionTables(gUserDb, gUserDbPath);
            RefuseWhatIsNotAUserDatabase(gUserDb, whole);
        } catch (...) {
            gUserDb.Close();
            throw;
        }
    } else {
        CreateMotionDatabase(gUserDb, gUserDbPath);
    }
    ++userGeneration;
    upgradeTakenUp(UpgradeMotionSchema);
}

}  // namespace

void OpenDatabases()
{
    // Without a data root the databases would be made at the filesystem's
    // root: refused.
    if (gDataRoot.isEmpty() || gDatabaseFolder.isEmpty())
        throw AppError(err::PathNotFound, QStringLiteral("データの保存先が設定されていないため、データベースを開けません。"));
    // What stood in the way of an earlier step is not this opening's.
    const FileFailureRoad road;
    gUserDbPath = gDatabaseFolder + QStringLiteral("/PwData05.mdb");
    gSampleDbPath = gDatabaseFolder + QStringLiteral("/PwData06.mdb");
    ForgetOwnScenesNotListedTold();
    // A database put in the place of the one opened (a copy put back, say)
    // is opened where the store meets it, and gets what an opening gives it.
    gUserDb.SetReopenedHook([] {
        ++userGeneration;
        upgradeTakenUp(UpgradeMotionSchema);
    });
    gSampleDb.SetReopenedHook([] {
        ++sampleGeneration;
        upgradeTakenUp([] {
            UpgradeContentSchema();
            addSampleSceneIdIndexes();
        });
    });
    // A file put at the name mid-run is taken up only when it is the
    // program's database and whole; a database the start could not open
    // is taken up where the store next meets it.
    gUserDb.SetAdmitHook([](SceneDatabase& db) { RefuseWhatIsNotAUserDatabase(db, true); });
    gUserDb.SetTakeUpHook([] { takeUpUserDatabase(true); });
    ++userGeneration;
    takeUpUserDatabase(false);
}

QString UserDatabaseNotOpenedMessage()
{
    const QString refused = RefusedDatabaseFileWords();
    // A database file that may not be written cannot even be read while a
    // change that failed left its journal beside it.
    const bool notWritable = refused.isEmpty() && QFileInfo(gUserDbPath).isFile() && !QFileInfo(gUserDbPath).isWritable();
    return QStringLiteral("データベースを開くことができませんでした。") + QStringLiteral("\r\n\r\n")
           + QDir::toNativeSeparators(gUserDbPath) + refused
           + (notWritable ? QStringLiteral("\r\n\r\nこのファイルが書き込み禁止になっています。"
                                           "書き込めるようにしてから、もう一度操作してください。")
                          : QString());
}

quint64 SampleDatabaseGeneration() { return sampleGeneration; }

quint64 UserDatabaseGeneration() { return userGeneration; }

bool OpenSampleDatabase()
{
    ++sampleGeneration;
    gSampleDb.Close();
    if (OwnPathKindOf(gSampleDbPath) == PathKind::Other) {
        NoteRefusedDatabaseFile(gSampleDbPath);
        return false;
    }
    if (gSampleDbPath.isEmpty() || !QFileInfo(gSampleDbPath).isFile())
        return false;
    gSampleDb.Open(gSampleDbPath, SceneDatabase::Mode::ReadOnly);
    UpgradeContentSchema();
    addSampleSceneIdIndexes();
    return gSampleDb.IsOpen();
}

void CloseSampleDatabase()
{
    ++sampleGeneration;
    gSampleDb.Close();
}

void CloseDatabases()
{
    ++userGeneration;
    gUserDb.SetTakeUpHook(nullptr);
    gUserDb.Close();
    gSampleDb.Close();
}

}  // namespace kv
