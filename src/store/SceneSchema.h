#pragma once
// Layout of the scene databases: nine tables with their columns in order,
// the creation of a new user database, the upgrades of older files and the
// opening and closing of both databases.
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

class SceneDatabase;

enum class ColumnType { Int16, Int32, Single, Double, Text, Memo };

struct ColumnDef {
    QString name;
    ColumnType type;
    int size = 0;  // characters, text columns only
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList columnNames() const;
    const ColumnDef& column(const QString& name) const;
};

// The eight numbered tables in the order a new database receives them.
const QList<TableDef>& MotionTables();
// Table "Space".
const TableDef& SpaceTable();
// Any of the nine tables by name; throws when unknown.
const TableDef& SceneTable(const QString& name);
// The columns the upgrade adds to PwData05Tbl04 (with their upgraded types).
const QList<ColumnDef>& UpgradeColumnsTbl04();

// The declared type of a column in the database file.
QString SqlTypeName(const ColumnDef& column);

// The condition that selects the rows of one scene: the trimmed Scene_ID
// against the trimmed bound value. Every query by scene id uses it, as it is
// the form the scene-id index of each table serves.
QString SceneIdCondition();
// Adds the scene-id index to every table of db that has a Scene_ID column
// and lacks it; one statement per table.
void AddSceneIdIndexes(SceneDatabase& db);
// Whether every table of db with a Scene_ID column has its scene-id index.
bool HasSceneIdIndexes(SceneDatabase& db);

// Creates a new database file with the eight numbered tables (one
// transaction) and leaves it open in db. A failure removes the half-made
// file and throws.
void CreateMotionDatabase(SceneDatabase& db, const QString& path);
// Creates the eight numbered tables in db and reopens it from path.
void CreateMotionTables(SceneDatabase& db, const QString& path);
// The index of the user database's scene headers in list order (by the
// display order PwData05Tbl01_dt002): the lists read their rows in its order,
// and the read of the keys alone is answered from the index.
QString SceneOrderIndexName();
const QStringList& SceneOrderIndexColumns();
// The index of the user database's player rows at point 0 (a scene's
// thumbnail): by trimmed scene id, holding the columns it is made of, so
// that the thumbnail's read of them is answered from the index alone.
QString PointZeroIndexName();
const QStringList& PointZeroIndexColumns();
// gUserDb: adds table Space when missing, then each missing upgrade column
// of PwData05Tbl04 on its own, then each missing index (scene ids, list
// order, point 0).
void UpgradeMotionSchema();
// gSampleDb: adds each missing upgrade column of PwData05Tbl04 (never Space).
// A database opened read only is reopened for writing only when a column is
// missing, and read only again afterwards.
void UpgradeContentSchema();
// Whether the file at path can serve as the sample database: it opens as a
// database, read only, and holds the eight numbered tables with every one of
// their columns (PwData05Tbl04 may lack the upgrade columns, which opening it
// adds). The file is not changed. Throws AppError saying what is wrong.
void CheckContentDatabase(const QString& path);
// Adds table Space to gUserDb.
void CreateSpaceTable();

// Refuses (noted for the user, thrown) a database opened as the user
// database that is none of the program's: one that holds none of its
// tables (another program's; an older database of the program's holds
// them). One that holds some of them but lacks a table every version made
// is refused as damaged. whole: the engine first checks every page, and a
// damaged file is refused too. Reads only.
void RefuseWhatIsNotAUserDatabase(SceneDatabase& db, bool whole);
// Sets gUserDbPath and gSampleDbPath; opens gUserDb or creates it, then
// upgrades it. A file at the name that is none of the program's databases
// is refused, with nothing written to it. Until CloseDatabases, the store
// takes up the file at the name where it next meets gUserDb closed (as
// after a start that could not open it), with the same checks, the file
// checked whole too, and a file put in the place of the one in use only
// when it passes them.
void OpenDatabases();
// Told when the user database cannot be opened or read: names it, and the
// file that is no file of the database (RefusedDatabaseFileWords) when that
// was why.
QString UserDatabaseNotOpenedMessage();
// Opens gSampleDb (read only) from gSampleDbPath when the file exists and
// brings its layout up to date, the scene-id indexes included. Returns
// whether it is open. Indexes that cannot be added (a file or folder that
// cannot be written, a locked file) are reported and the database is opened
// without them.
bool OpenSampleDatabase();
// Closes gSampleDb (before its file is replaced by a download).
void CloseSampleDatabase();
// A number that changes each time gSampleDb is opened or closed: what was
// drawn from its rows under another number may come from another file.
quint64 SampleDatabaseGeneration();
// A number that changes each time gUserDb takes up a file (its opening, and
// every other file it opens at its name later) or closes: rows read from it
// under another number may come from another file, and are read again
// before anything acts on them.
quint64 UserDatabaseGeneration();
// Shutdown: closes gUserDb, then gSampleDb.
void CloseDatabases();

}  // namespace kv
