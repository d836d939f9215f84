#include "store/SceneDatabase.h"

#include "app/ShellHooks.h"
#include "platform/AppError.h"
#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/WaitCursor.h"
#include "store/DatabaseFiles.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>

#include <sqlite3.h>

#include <bit>
#include <optional>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kv-scene-db-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Binds one value at a 1-based position: numbers as numbers (singles widen
// to doubles, short integers to integers), byte arrays as blobs, a null value
// as NULL and anything else as its text.
int bindValue(sqlite3_stmt* st, int position, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(st, position);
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
        return sqlite3_bind_int64(st, position, v.toLongLong());
    case QMetaType::Float:
        return sqlite3_bind_double(st, position, static_cast<double>(v.toFloat()));
    case QMetaType::Double:
        return sqlite3_bind_double(st, position, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text(st, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

bool isAscii(const char* bytes, int size)
{
    for (int k = 0; k < size; ++k)
        if (static_cast<unsigned char>(bytes[k]) >= 0x80)
            return false;
    return true;
}

// The value of a result column as the Qt SQLite driver gives it: integers
// as 64-bit integers, reals as doubles, texts as strings, blobs as byte
// arrays and NULL as a null string. Row digests depend on these types.
QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default: {
        // Plain ASCII, the usual case, is taken as it is stored; any other
        // text goes through the engine's own conversion.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int size = sqlite3_column_bytes(st, i);
        if (bytes && isAscii(bytes, size))
            return QString::fromLatin1(bytes, size);
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(st, i));
        return QString(text, sqlite3_column_bytes16(st, i) / static_cast<int>(sizeof(QChar)));
    }
    }
}

// The SELECT statements of one open database: each text prepared once and
// kept while the database is open. A statement a live cursor is reading is
// not handed to a second cursor; that one gets a statement of its own.
struct CursorHost {
    sqlite3* handle = nullptr;
    QString path;
    QHash<QString, sqlite3_stmt*> selects;
    QSet<sqlite3_stmt*> busy;
    QSet<SceneCursor::Impl*> live;
    // The engine found the file damaged or no database: it may have met the
    // file while another program wrote it again in place, and keeps what it
    // read then; the next step opens the file at the name afresh.
    bool metDamage = false;
};

// Notes what the engine met where the file layer did not note it itself: a
// database the platform opened for reading only, or damaged contents.
void noteWhatTheEngineMet(CursorHost& host)
{
    if (!host.handle || host.path.isEmpty())
        return;
    switch (sqlite3_extended_errcode(host.handle) & 0xff) {
    case SQLITE_READONLY:
        if (const int why = DatabaseOpenedReadOnlyBecause(host.handle); why != 0)
            NoteSystemFailure(host.path, why);
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        host.metDamage = true;
        NoteFileRefused(host.path, FileFailure::Kind::Damaged);
        break;
    default: break;
    }
}

// What a failed step is logged as: the step, the engine's words and, where
// the engine met the file (it says no more than "disk I/O error"), what the
// file layer noted there, as the user is told it.
QString failureText(const QString& what, const QString& engineText, sqlite3* handle)
{
    QString text = what;
    if (!engineText.trimmed().isEmpty())
        text += QStringLiteral(": ") + engineText.trimmed();
    switch (handle ? sqlite3_extended_errcode(handle) & 0xff : SQLITE_OK) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        if (const std::optional<FileFailure> f = FirstFileFailure())
            text += QStringLiteral(" (") + FileFailureWords(*f, QStringLiteral("操作")) + u')';
        break;
    default: break;
    }
    return text;
}


}  // namespace

// ---------------------------------------------------------------- cursor

// The rows of a statement read straight from the engine. The first step is
// taken when the cursor is made, so that a statement that cannot run fails
// there; the row it found is handed out by the first Next.
struct SceneCursor::Impl {
    CursorHost* host = nullptr;  // null once the database is closed
    sqlite3_stmt* st = nullptr;
    bool owned = false;  // finalized at the end instead of kept for the next Select
    int pending = SQLITE_DONE;
    bool started = false;
    bool onRow = false;
    QHash<QString, int> index;
    int columns = 0;

    void release()
    {
        if (st && host) {
            if (owned) {
                sqlite3_finalize(st);
            } else {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
                host->busy.remove(st);
            }
        }
        st = nullptr;
        onRow = false;
        if (host)
            host->live.remove(this);
        host = nullptr;
    }
    // The database closes: its statements are finalized by it.
    void detach()
    {
        if (st && owned)
            sqlite3_finalize(st);
        st = nullptr;
        onRow = false;
        host = nullptr;
    }
    ~Impl() { release(); }
};

SceneCursor::SceneCursor(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
SceneCursor::SceneCursor(SceneCursor&&) noexcept = default;
SceneCursor& SceneCursor::operator=(SceneCursor&&) noexcept = default;
SceneCursor::~SceneCursor() = default;

bool SceneCursor::Next()
{
    if (!d->st)
        return false;
    int rc = d->pending;
    if (d->started)
        rc = sqlite3_step(d->st);
    d->started = true;
    if (rc == SQLITE_ROW) {
        d->onRow = true;
        return true;
    }
    if (rc == SQLITE_DONE) {
        d->release();
        return false;
    }
    noteWhatTheEngineMet(*d->host);
    const QString text = failureText(QStringLiteral("Statement failed"),
                                     QString::fromUtf8(sqlite3_errmsg(d->host->handle)), d->host->handle);
    d->release();
    throw AppError(err::DatabaseError, text);
}

bool SceneCursor::HasColumn(const QString& column) const { return d->index.contains(column); }

int SceneCursor::ColumnCount() const { return d->columns; }

int SceneCursor::ColumnIndex(const QString& column) const
{
    const auto it = d->index.constFind(column);
    if (it == d->index.constEnd())
        throw AppError(err::DatabaseError, QStringLiteral("Item not found in this collection: %1").arg(column));
    return *it;
}

QVariant SceneCursor::ValueAt(int index) const
{
    if (!d->onRow || index < 0 || index >= sqlite3_column_count(d->st))
        return QVariant();
    return columnValue(d->st, index);
}

QVariant SceneCursor::Value(const QString& column) const { return ValueAt(ColumnIndex(column)); }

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

// A prepared statement kept by the database, with the UTF-8 form of each
// text bound to it. The engine reads a bound text in place (no copy of its
// own); each buffer lives until its position is bound again or the
// statement is finalized. The engine keeps bound values from one run to the
// next, so a value equal to the one still bound at its position (the same
// kind and bits, or the same shared text) is not bound again.
struct SceneStatement::Cached {
    struct Text {
        QString source;  // the string last bound here (held, so it cannot change unseen)
        QByteArray utf8;
    };
    enum class Kind : char { Unknown, Null, Int, Real, Text };
    struct Bound {
        Kind kind = Kind::Unknown;
        long long bits = 0;
    };
    sqlite3_stmt* st = nullptr;
    std::vector<Text> texts;
    std::vector<Bound> bound;  // by position, as far as known

    Bound* boundAt(int index)
    {
        if (index < 0)
            return nullptr;
        if (bound.empty())
            bound.resize(static_cast<size_t>(sqlite3_bind_parameter_count(st)));
        return static_cast<size_t>(index) < bound.size() ? &bound[static_cast<size_t>(index)] : nullptr;
    }

    // Runs bind unless the value of kind and bits is still bound at index.
    // What is kept there is forgotten while bind runs, so a bind that fails
    // leaves nothing kept; an index out of range is bound all the same, for
    // the engine's range error.
    template <class Bind>
    void bindUnlessKept(int index, Kind kind, long long bits, Bind&& bind)
    {
        Bound* b = boundAt(index);
        if (b && b->kind == kind && b->bits == bits)
            return;
        if (b)
            b->kind = Kind::Unknown;
        bind();
        if (b)
            *b = {kind, bits};
    }
};

// Statements with values run straight on the connection's SQLite handle:
// prepared once per statement text, values bound natively.
struct SceneDatabase::Impl {
    QString connection;
    QSqlDatabase db;
    sqlite3* handle = nullptr;
    QString path;
    bool open = false;
    bool readOnly = false;
    // Why the platform opened for reading only a database asked for
    // writing (the system's error), or 0.
    int readOnlyBecause = 0;
    bool inTransaction = false;
    int busyTimeout = -1;
    std::function<void()> reopened;
    // Set while the database is opened again at its name: the opening's own
    // statements are made on the file it opens.
    bool reopening = false;
    QHash<QString, SceneStatement::Cached*> cache;
    // The text of the last statement looked up, and its entry: the row
    // writers ask for the same text row after row.
    QString lastSql;
    SceneStatement::Cached* last = nullptr;
    CursorHost cursors;

    void clearCache()
    {
        last = nullptr;
        lastSql.clear();
        for (SceneStatement::Cached* c : std::as_const(cache)) {
            sqlite3_finalize(c->st);
            delete c;
        }
        cache.clear();
        for (SceneCursor::Impl* c : std::as_const(cursors.live))
            c->detach();
        cursors.live.clear();
        cursors.busy.clear();
        for (sqlite3_stmt* st : std::as_const(cursors.selects))
            sqlite3_finalize(st);
        cursors.selects.clear();
        cursors.handle = nullptr;
        cursors.path.clear();
        cursors.metDamage = false;
    }
    QString engineMessage() const
    {
        return handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
    }
};

// ---------------------------------------------------------------- statement

SceneStatement::SceneStatement(const SceneDatabase* db, Cached* entry) : m_db(db), m_entry(entry), m_st(entry->st) {}

void SceneStatement::check(int rc)
{
    if (rc == SQLITE_OK)
        return;
    const QString msg = m_db->d->engineMessage();
    sqlite3_reset(m_st);
    m_db->fail(QStringLiteral("Statement failed"), msg);
}

void SceneStatement::BindNull(int index)
{
    m_entry->bindUnlessKept(index, Cached::Kind::Null, 0, [&] { check(sqlite3_bind_null(m_st, index + 1)); });
}

void SceneStatement::BindInt(int index, long long value)
{
    m_entry->bindUnlessKept(index, Cached::Kind::Int, value, [&] { check(sqlite3_bind_int64(m_st, index + 1, value)); });
}

void SceneStatement::BindReal(int index, double value)
{
    // Compared by bits: 0.0 and -0.0 are stored apart.
    m_entry->bindUnlessKept(index, Cached::Kind::Real, std::bit_cast<long long>(value),
                            [&] { check(sqlite3_bind_double(m_st, index + 1, value)); });
}

void SceneStatement::BindText(int index, const QString& value)
{
    Cached::Bound* b = m_entry->boundAt(index);
    if (!b)
        check(sqlite3_bind_null(m_st, index + 1));  // fails with the engine's range error
    std::vector<Cached::Text>& texts = m_entry->texts;
    if (texts.size() <= static_cast<size_t>(index))
        texts.resize(static_cast<size_t>(index) + 1);
    Cached::Text& slot = texts[static_cast<size_t>(index)];
    QByteArray& utf8 = slot.utf8;
    // The same shared string as last time at this position: its bytes are
    // already in the buffer (and still bound when nothing else was bound
    // there since). Otherwise the buffer is written again in place; plain
    // ASCII, the usual case, is copied as it is, any other text goes
    // through the ordinary UTF-8 conversion. Either way the bytes are those
    // of toUtf8().
    const bool same = slot.source.data_ptr().d_ptr() && value.constData() == slot.source.constData()
                      && value.size() == slot.source.size();
    if (same && b->kind == Cached::Kind::Text)
        return;
    b->kind = Cached::Kind::Unknown;
    if (!same) {
        const qsizetype n = value.size();
        const auto* from = reinterpret_cast<const char16_t*>(value.constData());
        utf8.resize(n);
        char* to = utf8.data();
        qsizetype k = 0;
        while (k < n && from[k] < 0x80) {
            to[k] = static_cast<char>(from[k]);
            ++k;
        }
        if (k < n)
            utf8 = value.toUtf8();
        slot.source = value;
    }
    check(sqlite3_bind_text(m_st, index + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC));
    b->kind = Cached::Kind::Text;
}

void SceneStatement::Bind(int index, const QVariant& v)
{
    if (Cached::Bound* b = m_entry->boundAt(index))
        b->kind = Cached::Kind::Unknown;
    check(bindValue(m_st, index + 1, v));
}

int SceneStatement::Run()
{
    const std::uint64_t writes = DatabaseFileWrites(m_db->d->handle);
    int rc = sqlite3_step(m_st);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(m_st);
    if (rc != SQLITE_DONE) {
        const QString msg = m_db->d->engineMessage();
        sqlite3_reset(m_st);
        m_db->fail(QStringLiteral("Statement failed"), msg);
    }
    const int n = sqlite3_changes(m_db->d->handle);
    const bool ownChange =
        sqlite3_get_autocommit(m_db->d->handle) && DatabaseFileWrites(m_db->d->handle) != writes;
    sqlite3_reset(m_st);
    if (ownChange)
        m_db->requireChangeAtItsName();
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
    noteWhatTheEngineMet(d->cursors);
    if (TakeChangeStoredNotLasting(d->handle))
        throw ChangeStoredNotLasting(err::DatabaseError, failureText(what, engineText, d->handle));
    throw AppError(err::DatabaseError, failureText(what, engineText, d->handle));
}

void SceneDatabase::requireOpen() const
{
    if (!d->open && m_takeUp && !m_takingUp) {
        m_takingUp = true;
        const auto done = qScopeGuard([this] { m_takingUp = false; });
        m_takeUp();
    }
    if (!d->open)
        throw AppError(err::DatabaseError, QStringLiteral("Database is not open"));
}

std::optional<FileFailure> DatabaseNameRefusal(const QString& path)
{
    auto refused = [](const QString& name, FileFailure::Kind kind) {
        FileFailure f;
        f.kind = kind;
        f.path = name;
        return f;
    };
    const QString journal = path + QStringLiteral("-journal");
    const QString names[] = {path, journal, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    // Something that is no file at any of the names is named first.
    for (const QString& name : names)
        if (OwnPathKindOf(name) == PathKind::Other)
            return refused(name, FileFailure::Kind::NotAFile);
    struct stat st {};
    if (::lstat(QFile::encodeName(journal).constData(), &st) == 0 && st.st_nlink > 1)
        return refused(journal, FileFailure::Kind::SecondName);
    for (const QString& name : {names[2], names[3]})
        if (OwnPathKindOf(name) == PathKind::Regular)
            return refused(name, FileFailure::Kind::NotOurs);
    return std::nullopt;
}

namespace {

// Whether the file in use, still at the name, was written again by another
// program since the connection's last step (a copy written over it in
// place: emptied, then filled again), or the last step met it damaged: the
// engine keeps what it read of the file before (its layout, pages read
// while the file was being rewritten), so the file is opened afresh.
bool writtenAgainInPlace(sqlite3* handle, bool metDamage)
{
    return metDamage || DatabaseFileChangedSinceLastStep(handle);
}

// A database file with another name too is made a file of its own before
// anything is written to it: a copy put in place by a rename, so that the
// other name keeps its bytes. A large database takes seconds to copy: the
// wait cursor shows and the wait window stays painted meanwhile.
void makeOwnFile(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink <= 1)
        return;
    const WaitCursor waiting;
    QString error;
    if (!SafeCopyOwnFile(path, path, &error, KeepWaitWindowShown))
        throw AppError(err::PathFileAccess, QStringLiteral("Cannot make a file of its own of %1: %2").arg(path, error));
}

}  // namespace

void RefuseWhatIsNoFile(const QString& path)
{
    const std::optional<FileFailure> f = DatabaseNameRefusal(path);
    if (!f)
        return;
    NoteFileFailure(*f);
    throw AppError(err::DatabaseError, QStringLiteral("Refused at %1: %2").arg(f->path, FileFailureWords(*f, QStringLiteral("操作"))));
}

void SceneDatabase::SetReopenedHook(std::function<void()> hook) { d->reopened = std::move(hook); }

void SceneDatabase::SetAdmitHook(std::function<void(SceneDatabase&)> hook) { m_admit = std::move(hook); }

void SceneDatabase::SetTakeUpHook(std::function<void()> hook) { m_takeUp = std::move(hook); }

void SceneDatabase::MeetFileAtName()
{
    if (!d->open && !m_takeUp)
        return;
    requireOpen();
    keepToItsName();
}

void SceneDatabase::admit(SceneDatabase& fresh)
{
    if (!m_admit)
        return;
    // The check of a file another program wrote reads every page: on a
    // large database it takes seconds, with the wait cursor up and the wait
    // window painted meanwhile.
    const WaitCursor waiting;
    const WaitWindowScope wait;
    sqlite3_progress_handler(
        fresh.d->handle, 20000,
        [](void*) {
            KeepWaitWindowShown();
            return 0;
        },
        nullptr);
    const auto quiet = qScopeGuard([&fresh] {
        if (fresh.d && fresh.d->handle)
            sqlite3_progress_handler(fresh.d->handle, 0, nullptr, nullptr);
    });
    try {
        m_admit(fresh);
    } catch (...) {
        fresh.Close();
        throw;
    }
}

void SceneDatabase::SwapConnection(SceneDatabase& other)
{
    std::swap(d, other.d);
    std::swap(d->reopened, other.d->reopened);
}

void SceneDatabase::keepToItsName()
{
    // Only between reads and changes: a statement still reading, or a
    // transaction, stays with the file it began on.
    if (!d->open || d->reopening || d->path.isEmpty() || !d->handle || d->inTransaction
        || !sqlite3_get_autocommit(d->handle) || !d->cursors.live.isEmpty())
        return;
    const QString path = d->path;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        const int code = errno;
        NoteSystemFailure(path, code);
        throw AppError(code == ENOENT ? err::FileNotFound : err::PathFileAccess,
                       QStringLiteral("Database file not found: %1").arg(path));
    }
    if (!S_ISREG(st.st_mode)) {
        NoteFileRefused(path, FileFailure::Kind::NotAFile);
        throw AppError(err::DatabaseError, QStringLiteral("Not a regular file: %1").arg(path));
    }
    std::uint64_t device = 0, inode = 0;
    if (!OpenedDatabaseFile(d->handle, &device, &inode))
        return;
    const bool same = static_cast<std::uint64_t>(st.st_dev) == device && static_cast<std::uint64_t>(st.st_ino) == inode;
    const bool rewritten = same && writtenAgainInPlace(d->handle, d->cursors.metDamage);
    // A database asked for writing that the platform opened for reading
    // only, because the file could not be written then, is opened again
    // once it may be: the user was told to make it writable and try again.
    const bool writableNow =
        d->readOnlyBecause != 0 && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
    if (same && !rewritten && !writableNow && (st.st_nlink == 1 || d->readOnly))
        return;
    // The file at the name is opened beside the one in use, which stays
    // open until the new one has passed the checks of an opening: a file
    // that is no database (an empty one, one of zeros) is refused with
    // nothing written to it, and the store goes on with the file it had.
    // A journal a change of the file in use left beside the name is
    // refused by the opening (store/DatabaseFiles.h): it is rolled only
    // into its own file.
    // A file written over in place is opened afresh at every step until
    // one finds it whole.
    if (rewritten)
        d->cursors.metDamage = true;
    if (!same || rewritten)
        refuseWhatIsNoDatabase(path);
    SceneDatabase fresh;
    fresh.d->busyTimeout = d->busyTimeout;
    fresh.d->reopening = true;
    fresh.Open(path, d->readOnly ? Mode::ReadOnly : Mode::ReadWrite);
    // Another file, or the file in use written again by another program,
    // is checked as a file taken up is: it may now be anything.
    if (!same || rewritten)
        admit(fresh);
    std::swap(d, fresh.d);
    std::swap(d->reopened, fresh.d->reopened);
    fresh.Close();
    const auto done = qScopeGuard([this] { d->reopening = false; });
    if (d->reopened)
        d->reopened();
}

void SceneDatabase::requireChangeAtItsName() const
{
    std::uint64_t device = 0, inode = 0;
    if (!d->open || d->path.isEmpty() || !OpenedDatabaseFile(d->handle, &device, &inode))
        return;
    struct stat st {};
    if (::lstat(QFile::encodeName(d->path).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<std::uint64_t>(st.st_dev) == device && static_cast<std::uint64_t>(st.st_ino) == inode)
        return;
    NoteFileRefused(d->path, FileFailure::Kind::ReplacedDuringChange);
    throw AppError(err::DatabaseError, QStringLiteral("Database replaced at its name during a change: %1").arg(d->path));
}

void SceneDatabase::refuseWhatIsNoDatabase(const QString& path)
{
    static constexpr char kHeader[] = "SQLite format 3";  // with its zero: 16 bytes
    char head[sizeof kHeader] = {};
    ssize_t got = -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        do {
            got = ::read(fd, head, sizeof head);
        } while (got < 0 && errno == EINTR);
        ::close(fd);
    }
    if (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0)
        return;
    if (fd < 0 || got < 0) {
        const int code = errno;
        NoteReadFailure(path, code);
        throw AppError(err::PathFileAccess, QStringLiteral("Database file not read: %1").arg(path));
    }
    NoteFileRefused(path, FileFailure::Kind::Damaged);
    throw AppError(err::DatabaseError, QStringLiteral("Not a database: %1").arg(path));
}

void SceneDatabase::Open(const QString& path, Mode mode)
{
    Close();
    RefuseWhatIsNoFile(path);
    if (!QFileInfo(path).isFile()) {
        NoteSystemFailure(path, ENOENT);
        throw AppError(err::FileNotFound, QStringLiteral("Database file not found: %1").arg(path));
    }
    if (mode == Mode::ReadWrite)
        makeOwnFile(path);
    UseDatabaseFileLayer();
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
    d->cursors.handle = d->handle;
    d->cursors.path = path;
    d->readOnlyBecause = d->readOnly ? 0 : DatabaseOpenedReadOnlyBecause(d->handle);
    if (d->busyTimeout >= 0 && d->handle)
        sqlite3_busy_timeout(d->handle, d->busyTimeout);
    try {
        // A file that is no database fails here rather than at the first use.
        SceneCursor probe = Select(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.Next();
        if (!d->readOnly)
            setWriteSafety();
    } catch (...) {
        Close();
        throw;
    }
}

void SceneDatabase::Create(const QString& path)
{
    Close();
    RefuseWhatIsNoFile(path);
    if (QFileInfo::exists(path))
        throw AppError(err::DatabaseError, QStringLiteral("Database already exists: %1").arg(path));
    UseDatabaseFileLayer();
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
    d->cursors.handle = d->handle;
    d->cursors.path = path;
    try {
        setWriteSafety();
    } catch (...) {
        Close();
        throw;
    }
}

// Every commit is synced to the disk before it counts as done (FULL), and
// the folder is synced after the journal is deleted (EXTRA): otherwise a
// power cut right after a commit can bring the deleted journal back, and
// the next open rolls the committed changes back.
// The pages a change made stay in memory until its commit (no spill of the
// page cache into the file before it): every journal a change leaves with
// its header written then holds the image of page 1, by which it is known
// for the database content it was written for (store/JournalContent.h).
void SceneDatabase::setWriteSafety()
{
    Exec(QStringLiteral("PRAGMA synchronous = EXTRA"));
    Exec(QStringLiteral("PRAGMA cache_spill = OFF"));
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
    d->readOnlyBecause = 0;
    d->handle = nullptr;
    d->path.clear();
}

SceneStatement::Cached* SceneDatabase::cachedStatement(const QString& sql)
{
    // The same shared text as the last lookup cannot have changed since
    // (it would have been copied first), so its statement is that one.
    QString& lastSql = d->lastSql;
    if (d->last && lastSql.data_ptr().d_ptr() && sql.constData() == lastSql.constData()
        && sql.size() == lastSql.size())
        return d->last;
    auto it = d->cache.find(sql);
    if (it != d->cache.end()) {
        lastSql = sql;
        d->last = *it;
        return *it;
    }
    if (!d->handle)
        fail(QStringLiteral("Statement refused"), QStringLiteral("no engine handle"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare16_v2(d->handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), &st,
                             nullptr) != SQLITE_OK || !st) {
        const QString msg = d->engineMessage();
        sqlite3_finalize(st);
        fail(QStringLiteral("Statement refused"), msg);
    }
    auto* entry = new SceneStatement::Cached{st, {}, {}};
    d->cache.insert(sql, entry);
    lastSql = sql;
    d->last = entry;
    return entry;
}

int SceneDatabase::Exec(const QString& sql, const QVariantList& values)
{
    requireOpen();
    keepToItsName();
    if (values.isEmpty()) {
        const std::uint64_t writes = DatabaseFileWrites(d->handle);
        QSqlQuery q(d->db);
        if (!q.exec(sql))
            fail(QStringLiteral("Statement failed"), q.lastError().text());
        const int changed = q.numRowsAffected();
        if (!d->inTransaction && sqlite3_get_autocommit(d->handle) && DatabaseFileWrites(d->handle) != writes)
            requireChangeAtItsName();
        return changed;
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
    keepToItsName();
    if (!d->handle)
        fail(QStringLiteral("Statement refused"), QStringLiteral("no engine handle"));
    CursorHost& host = d->cursors;
    auto c = std::make_unique<SceneCursor::Impl>();
    sqlite3_stmt* st = host.selects.value(sql, nullptr);
    if (!st || host.busy.contains(st)) {
        sqlite3_stmt* fresh = nullptr;
        if (sqlite3_prepare16_v2(d->handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(char16_t)), &fresh,
                                 nullptr) != SQLITE_OK) {
            const QString msg = d->engineMessage();
            sqlite3_finalize(fresh);
            fail(QStringLiteral("Statement refused"), msg);
        }
        if (!fresh)
            fail(QStringLiteral("Statement refused"), QStringLiteral("no statement in the text"));
        if (st) {
            c->owned = true;
        } else {
            host.selects.insert(sql, fresh);
        }
        st = fresh;
    }
    c->host = &host;
    c->st = st;
    if (!c->owned)
        host.busy.insert(st);
    host.live.insert(c.get());
    for (int i = 0; i < values.size(); ++i) {
        if (bindValue(st, i + 1, values[i]) != SQLITE_OK) {
            const QString msg = d->engineMessage();
            c->release();
            fail(QStringLiteral("Statement failed"), msg);
        }
    }
    c->pending = sqlite3_step(st);
    if (c->pending != SQLITE_ROW && c->pending != SQLITE_DONE) {
        const QString msg = d->engineMessage();
        c->release();
        fail(QStringLiteral("Statement failed"), msg);
    }
    // Names as the result gives them, without quotes; of two equal names
    // the later column is found. Read after the first step: a statement
    // kept from before a change of the table's columns is prepared again
    // there, and only then gives the columns the table has now.
    const int columns = sqlite3_column_count(st);
    c->columns = columns;
    c->index.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const auto* name = static_cast<const QChar*>(sqlite3_column_name16(st, i));
        c->index.insert(name ? QString(name).remove(u'"') : QString(), i);
    }
    return SceneCursor(std::move(c));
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
    m_db.keepToItsName();
    if (!m_db.d->readOnly)
        RefuseWhatIsNoFile(m_db.d->path);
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
    const std::uint64_t writes = DatabaseFileWrites(m_db.d->handle);
    if (!m_db.d->db.commit()) {
        const QString msg = m_db.d->db.lastError().text();
        m_db.d->db.rollback();
        m_db.fail(QStringLiteral("Cannot commit"), msg);
    }
    if (DatabaseFileWrites(m_db.d->handle) != writes)
        m_db.requireChangeAtItsName();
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
