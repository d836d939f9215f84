#include "store/SceneRowsRewrite.h"

#include "platform/Text.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace kv {

namespace {

SceneRowsRewrite* gActive = nullptr;
const SceneDatabase* gActiveDb = nullptr;

// UPDATE of one row by its place, with the values at the positions of the
// table's INSERT (?1 is Scene_ID, ?2.. the other columns in order) and the
// place after them. Without Scene_ID the scene-id index is left alone; that
// UPDATE takes only a row that holds Scene_ID exactly as ?1, so it changes
// no row when the stored one holds the key in another form.
QString updateSql(const TableDef& t, bool withSceneId)
{
    QStringList sets;
    for (int i = withSceneId ? 0 : 1; i < t.columns.size(); ++i)
        sets << QStringLiteral("%1=?%2").arg(t.columns[i].name).arg(i + 1);
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
                      .arg(t.name, sets.join(u','))
                      .arg(t.columns.size() + 1);
    if (!withSceneId)
        sql += QStringLiteral(" AND Scene_ID = ?1 COLLATE BINARY");
    return sql;
}

// The tables of db.
QSet<QString> tablesOf(SceneDatabase& db)
{
    QSet<QString> names;
    SceneCursor c = db.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (c.Next())
        names.insert(c.ValueAt(0).toString());
    return names;
}

// Whether the table in the file has exactly the columns the program writes:
// an UPDATE then leaves nothing of the old row behind. (The columns are
// those of an empty SELECT of the table, a statement kept prepared.)
bool sameColumns(SceneDatabase& db, const TableDef& t)
{
    SceneCursor c = db.Select(QStringLiteral("SELECT * FROM ") + t.name + QStringLiteral(" LIMIT 0"));
    if (c.ColumnCount() != t.columns.size())
        return false;
    for (const ColumnDef& col : t.columns)
        if (!c.HasColumn(col.name))
            return false;
    return true;
}

}  // namespace

struct SceneRowsRewrite::Impl {
    struct Table {
        std::vector<long long> places;  // rowids of the scene's stored rows, ascending
        size_t next = 0;                // the first place no row has taken yet
        QString update;                 // UPDATE keeping the stored Scene_ID
        QString updateWithId;           // UPDATE writing Scene_ID too
    };
    SceneDatabase* db = nullptr;
    QString sceneId;  // trimmed
    QString storedId;  // as every stored row of the scene holds it after the start
    QHash<QString, Table> tables;
    bool active = false;
    // The last UPDATE handed out when it keeps the stored Scene_ID: its
    // table and place, for writing the row again with Scene_ID.
    Table* keptIdTable = nullptr;
    const TableDef* keptIdDef = nullptr;
    long long keptIdPlace = 0;

    // The table's rows, or null when it is written by inserting. The rows
    // of one table are written one after another: the last table found is
    // kept at hand. (The tables are all made at the start, so no entry moves.)
    const TableDef* lastDef = nullptr;
    Table* last = nullptr;
    Table* find(const TableDef& def)
    {
        if (&def != lastDef) {
            const auto it = tables.find(def.name);
            last = it == tables.end() ? nullptr : &*it;
            lastDef = &def;
        }
        return last;
    }

    void deactivate()
    {
        if (active && gActive) {
            gActive = nullptr;
            gActiveDb = nullptr;
        }
        active = false;
    }
};

SceneRowsRewrite::SceneRowsRewrite(SceneDatabase& db, const QString& sceneId) : d(std::make_unique<Impl>())
{
    if (gActive)
        throw AppError(err::DatabaseError, QStringLiteral("A scene rewrite is already running"));
    d->db = &db;
    d->sceneId = Trim(sceneId);
    d->storedId = PadTo(d->sceneId, 35);
    // Noted first: a save that fails after this leaves the rows unchanged,
    // and drawing them again costs only time.
    NoteSceneRowsChanged(d->sceneId);
    const QString where = QStringLiteral(" WHERE ") + SceneIdCondition();
    const QSet<QString> tables = tablesOf(db);
    for (const QString& name : SceneDetailTables()) {
        const TableDef& t = SceneTable(name);
        const bool present = tables.contains(name);
        if (!present || !sameColumns(db, t)) {
            // Written by inserting alone, as the old rows cannot be reused
            // value for value.
            if (present)
                db.Exec(QStringLiteral("DELETE FROM ") + name + where, {d->sceneId});
            continue;
        }
        // The stored rows in order (read from the scene-id index alone).
        Impl::Table& table = d->tables[name];
        SceneCursor c = db.Select(QStringLiteral("SELECT rowid FROM ") + name + where + QStringLiteral(" ORDER BY rowid"),
                                  {d->sceneId});
        while (c.Next())
            table.places.push_back(c.ValueAt(0).toLongLong());
        table.update = updateSql(t, false);
        table.updateWithId = updateSql(t, true);
    }
    gActive = this;
    gActiveDb = &db;
    d->active = true;
}

SceneRowsRewrite::~SceneRowsRewrite() { d->deactivate(); }

SceneRowsRewrite* SceneRowsRewrite::ActiveFor(const SceneDatabase& db) { return gActiveDb == &db ? gActive : nullptr; }

bool SceneRowsRewrite::hasStoredRowLeft(const TableDef& table) const
{
    const Impl::Table* t = d->find(table);
    return t && t->next < t->places.size();
}

SceneStatement SceneRowsRewrite::insertStatement(const QString& sql)
{
    gSqlText = sql;
    return d->db->Prepare(gSqlText);
}

SceneStatement SceneRowsRewrite::updateStatement(const TableDef& table, const QString& sceneIdValue)
{
    Impl::Table& t = *d->find(table);
    const bool keepId = sceneIdValue == d->storedId;
    gSqlText = keepId ? t.update : t.updateWithId;
    SceneStatement st = d->db->Prepare(gSqlText);
    st.BindInt(static_cast<int>(table.columns.size()), t.places[t.next]);
    d->keptIdTable = keepId ? &t : nullptr;
    d->keptIdDef = &table;
    d->keptIdPlace = t.places[t.next];
    ++t.next;
    return st;
}

std::optional<SceneStatement> SceneRowsRewrite::AgainWithSceneId(int changed)
{
    Impl::Table* t = d->keptIdTable;
    d->keptIdTable = nullptr;
    if (!t || changed != 0)
        return std::nullopt;
    gSqlText = t->updateWithId;
    SceneStatement st = d->db->Prepare(gSqlText);
    st.BindInt(static_cast<int>(d->keptIdDef->columns.size()), d->keptIdPlace);
    return st;
}

void SceneRowsRewrite::Finish()
{
    if (!d->active)
        return;
    const QString where = QStringLiteral(" WHERE ") + SceneIdCondition() + QStringLiteral(" AND rowid >= ?");
    for (auto it = d->tables.cbegin(); it != d->tables.cend(); ++it) {
        if (it->next < it->places.size())
            d->db->Exec(QStringLiteral("DELETE FROM ") + it.key() + where, {d->sceneId, it->places[it->next]});
    }
    d->deactivate();
}

}  // namespace kv
