#include "store/SceneDatabase.h"

#include "platform/AppError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <sqlite3.h>

namespace kv {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kv-scene-db-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Numbers go to the engine as numbers: singles widen to doubles, short
// integers to ints (the driver would otherwise bind them as text).
QVariant bindable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Float:
        return QVariant(static_cast<double>(v.toFloat()));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(v.toInt());
    default:
        return v;
    }
}

void bindAll(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values[i]));
}

}  // namespace

// ---------------------------------------------------------------- cursor

struct SceneCursor::Impl {
    QSqlQuery query;
    QHash<QString, int> index;
    explicit Impl(QSqlQuery&& q) : query(std::move(q))
    {
        const QSqlRecord rec = query.record();
        for (int i = 0; i < rec.count(); ++i)
            index.insert(rec.fieldName(i), i);
    }
};

SceneCursor::SceneCursor(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
SceneCursor::SceneCursor(SceneCursor&&) noexcept = default;
SceneCursor& SceneCursor::operator=(SceneCursor&&) noexcept = default;
SceneCursor::~SceneCursor()
{
    if (d)
        d->query.finish();
}

bool SceneCursor::Next() { return d->query.next(); }

bool SceneCursor::HasColumn(const QString& column) const { return d->index.contains(column); }

int SceneCursor::ColumnIndex(const QString& column) const
{
    const auto it = d->index.constFind(column);
    if (it == d->index.constEnd())
        throw AppError(err::DatabaseError, QStringLiteral("Item not found in this collection: %1").arg(column));
    return *it;
}

QVariant SceneCursor::ValueAt(int index) const { return d->query.value(index); }

QVariant SceneCursor::Value(const QString& column) const
{
    const auto it = d->index.constFind(column);
    if (it == d->index.constEnd())
        throw AppError(err::DatabaseError, QStringLiteral("Item not found in this collection: %1").arg(column));
    return d->query.value(*it);
}

// ---------------------------------------------------------------- database

namespace {

sqlite3* nativeHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

}  // namespace

// Statements with values run straight on the connection's SQLite handle:
// prepared once per statement text, values bound natively.
struct SceneDatabase::Impl {
    QString connection;
    QSqlDatabase db;
    sqlite3* handle = nullptr;
    QString path;
    bool open = false;
    bool readOnly = false;
    bool inTransaction = false;
    int busyTimeout = -1;
    QHash<QString, sqlite3_stmt*> cache;

    void clearCache()
    {
        for (sqlite3_stmt* st : std::as_const(cache))
            sqlite3_finalize(st);
        cache.clear();
    }
    QString engineMessage() const
    {
        return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
    }
};

// ---------------------------------------------------------------- statement

void SceneStatement::check(int rc)
{
    if (rc == SQLITE_OK)
        return;
    const QString msg = m_db->d->engineMessage();
    sqlite3_reset(m_st);
    m_db->fail(QStringLiteral("Statement failed"), msg);
}

void SceneStatement::BindNull(int index) { check(sqlite3_bind_null(m_st, index + 1)); }
void SceneStatement::BindInt(int index, long long value) { check(sqlite3_bind_int64(m_st, index + 1, value)); }
void SceneStatement::BindReal(int index, double value) { check(sqlite3_bind_double(m_st, index + 1, value)); }

void SceneStatement::BindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text(m_st, index + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void SceneStatement::Bind(int index, const QVariant& v)
{
    if (v.isNull())
        return BindNull(index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
        return BindInt(index, v.toLongLong());
    case QMetaType::Float:
        return BindReal(index, static_cast<double>(v.toFloat()));
    case QMetaType::Double:
        return BindReal(index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return check(sqlite3_bind_blob(m_st, index + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT));
    }
    default:
        return BindText(index, v.toString());
    }
}

int SceneStatement::Run()
{
    int rc = sqlite3_step(m_st);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_st);
    if (rc != SQLITE_DONE) {
        const QString msg = m_db->d->engineMessage();
        sqlite3_reset(m_st);
        m_db->fail(QStringLiteral("Statement failed"), msg);
    }
    const int n = sqlite3_changes(m_db->d->handle);
    sqlite3_reset(m_st);
    return n;
}

SceneDatabase::SceneDatabase() : d(std::make_unique<Impl>()) {}

SceneDatabase::~SceneDatabase()
{
    if (d->open) {
        // Closing belongs to the shutdown; at program exit the engine's
        // registry may already be gone, so an open connection is left as is.
        (void)d.release();
    }
}

bool SceneDatabase::IsOpen() const { return d->open; }
bool SceneDatabase::IsReadOnly() const { return d->readOnly; }
QString SceneDatabase::Path() const { return d->path; }
bool SceneDatabase::InTransaction() const { return d->inTransaction; }

void SceneDatabase::fail(const QString& what, const QString& engineText) const
{
    QString text = what;
    if (!engineText.trimmed().isEmpty())
        text += QStringLiteral(": ") + engineText.trimmed();
    throw AppError(err::DatabaseError, text);
}

void SceneDatabase::requireOpen() const
{
    if (!d->open)
        throw AppError(err::DatabaseError, QStringLiteral("Database is not open"));
}

void SceneDatabase::Open(const QString& path, Mode mode)
{
    Close();
    if (!QFileInfo(path).isFile())
        throw AppError(err::FileNotFound, QStringLiteral("Database file not found: %1").arg(path));
    d->connection = nextConnectionName();
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    d->db.setDatabaseName(path);
    if (mode == Mode::ReadOnly)
        d->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!d->db.open()) {
        const QString msg = d->db.lastError().text();
        d->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->connection);
        fail(QStringLiteral("Cannot open database %1").arg(path), msg);
    }
    d->path = path;
    d->open = true;
    d->readOnly = mode == Mode::ReadOnly;
    d->handle = nativeHandle(d->db);
    if (d->busyTimeout >= 0 && d->handle)
        sqlite3_busy_timeout(d->handle, d->busyTimeout);
    try {
        // A file that is no database fails here rather than at the first use.
        SceneCursor probe = Select(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.Next();
        if (!d->readOnly)
            Exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (...) {
        Close();
        throw;
    }
}

void SceneDatabase::Create(const QString& path)
{
    Close();
    if (QFileInfo::exists(path))
        throw AppError(err::DatabaseError, QStringLiteral("Database already exists: %1").arg(path));
    d->connection = nextConnectionName();
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    d->db.setDatabaseName(path);
    if (!d->db.open()) {
        const QString msg = d->db.lastError().text();
        d->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(d->connection);
        fail(QStringLiteral("Cannot create database %1").arg(path), msg);
    }
    d->path = path;
    d->open = true;
    d->readOnly = false;
    d->handle = nativeHandle(d->db);
    try {
        Exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (...) {
        Close();
        throw;
    }
}

void SceneDatabase::SetBusyTimeout(int milliseconds) { d->busyTimeout = milliseconds; }

void SceneDatabase::Close()
{
    if (!d->open)
        return;
    d->clearCache();
    if (d->inTransaction)
        d->db.rollback();
    d->inTransaction = false;
    d->db.close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connection);
    d->open = false;
    d->readOnly = false;
    d->handle = nullptr;
    d->path.clear();
}

sqlite3_stmt* SceneDatabase::cachedStatement(const QString& sql)
{
    auto it = d->cache.find(sql);
    if (it != d->cache.end())
        return *it;
    if (!d->handle)
        fail(QStringLiteral("Statement refused"), QStringLiteral("no engine handle"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare16_v2(d->handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), &st,
                             nullptr) != SQLITE_OK || !st) {
        const QString msg = d->engineMessage();
        sqlite3_finalize(st);
        fail(QStringLiteral("Statement refused"), msg);
    }
    d->cache.insert(sql, st);
    return st;
}

int SceneDatabase::Exec(const QString& sql, const QVariantList& values)
{
    requireOpen();
    if (values.isEmpty()) {
        QSqlQuery q(d->db);
        if (!q.exec(sql))
            fail(QStringLiteral("Statement failed"), q.lastError().text());
        return q.numRowsAffected();
    }
    SceneStatement st = Prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.Bind(i, values[i]);
    return st.Run();
}

SceneStatement SceneDatabase::Prepare(const QString& sql)
{
    requireOpen();
    return SceneStatement(this, cachedStatement(sql));
}

SceneCursor SceneDatabase::Select(const QString& sql, const QVariantList& values)
{
    requireOpen();
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(QStringLiteral("Statement refused"), q.lastError().text());
    bindAll(q, values);
    if (!q.exec())
        fail(QStringLiteral("Statement failed"), q.lastError().text());
    return SceneCursor(std::make_unique<SceneCursor::Impl>(std::move(q)));
}

QStringList SceneDatabase::TableNames() const
{
    requireOpen();
    QStringList names;
    QSqlQuery q(d->db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        fail(QStringLiteral("Cannot list tables"), q.lastError().text());
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.startsWith(QStringLiteral("sqlite_")))
            names << name;
    }
    return names;
}

QList<ColumnInfo> SceneDatabase::Columns(const QString& table) const
{
    requireOpen();
    QList<ColumnInfo> cols;
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    q.bindValue(0, table);
    if (!q.exec())
        fail(QStringLiteral("Cannot list columns"), q.lastError().text());
    while (q.next())
        cols.append({q.value(0).toString(), q.value(1).toString()});
    return cols;
}

QStringList SceneDatabase::ColumnNames(const QString& table) const
{
    QStringList names;
    for (const ColumnInfo& c : Columns(table))
        names << c.name;
    return names;
}

bool SceneDatabase::HasTable(const QString& table) const { return TableNames().contains(table); }

// ---------------------------------------------------------------- transaction

SceneDatabase::Transaction::Transaction(SceneDatabase& db) : m_db(db)
{
    m_db.requireOpen();
    if (m_db.d->inTransaction)
        return;
    if (!m_db.d->db.transaction())
        m_db.fail(QStringLiteral("Cannot begin a transaction"), m_db.d->db.lastError().text());
    m_db.d->inTransaction = true;
    m_owner = true;
}

void SceneDatabase::Transaction::Commit()
{
    if (!m_owner || m_done)
        return;
    m_done = true;
    m_db.d->inTransaction = false;
    if (!m_db.d->db.commit()) {
        const QString msg = m_db.d->db.lastError().text();
        m_db.d->db.rollback();
        m_db.fail(QStringLiteral("Cannot commit"), msg);
    }
}

SceneDatabase::Transaction::~Transaction()
{
    if (!m_owner || m_done)
        return;
    m_db.d->inTransaction = false;
    if (m_db.d->open)
        m_db.d->db.rollback();
}

}  // namespace kv
