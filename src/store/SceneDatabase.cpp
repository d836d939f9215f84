#include "store/SceneDatabase.h"

#include "platform/AppError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

QVariant SceneCursor::Value(const QString& column) const
{
    const auto it = d->index.constFind(column);
    if (it == d->index.constEnd())
        throw AppError(err::DatabaseError, QStringLiteral("Item not found in this collection: %1").arg(column));
    return d->query.value(*it);
}

// ---------------------------------------------------------------- database

struct SceneDatabase::Impl {
    QString connection;
    QSqlDatabase db;
    QString path;
    bool open = false;
    bool readOnly = false;
    bool inTransaction = false;
    QHash<QString, QSqlQuery*> cache;

    void clearCache()
    {
        for (QSqlQuery* q : std::as_const(cache))
            delete q;
        cache.clear();
    }
};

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
    try {
        Exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (...) {
        Close();
        throw;
    }
}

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
    d->path.clear();
}

QSqlQuery& SceneDatabase::cachedQuery(const QString& sql)
{
    auto it = d->cache.find(sql);
    if (it != d->cache.end())
        return **it;
    auto* q = new QSqlQuery(d->db);
    if (!q->prepare(sql)) {
        const QString msg = q->lastError().text();
        delete q;
        fail(QStringLiteral("Statement refused"), msg);
    }
    d->cache.insert(sql, q);
    return *q;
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
    QSqlQuery& q = cachedQuery(sql);
    bindAll(q, values);
    if (!q.exec())
        fail(QStringLiteral("Statement failed"), q.lastError().text());
    const int n = q.numRowsAffected();
    q.finish();
    return n;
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
