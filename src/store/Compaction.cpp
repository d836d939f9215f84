#include "store/Compaction.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/FileExchange.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"
#include "app/AppState.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <utility>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

QString workPath() { return gDatabaseFolder + QStringLiteral("/Work.MDB"); }

constexpr int kDefaultLockWaitMs = 5000;
constexpr int kReopenAttempts = 3;
int gLockWaitMs = kDefaultLockWaitMs;
std::function<void()> gReplacedHook;
std::function<void()> gMadeHook;

// Shown when the compaction did not run; the file is then as it was.
const QString kNotCompacted = QStringLiteral("データベースの最適化ができませんでした。");
const QString kInUse = QStringLiteral("ほかのプログラムがデータベースを使っているため、最適化できませんでした。");
const QString kNotReopened = QStringLiteral("データベースを開けませんでした。");
const QString kNotWritten = QStringLiteral("「%1」を最適化したファイルを作れませんでした。");

// A name the compaction would work on that it cannot work with: something
// that is no file of the database's (at the database, a file the engine
// keeps beside it, the scratch copy), or a database file that may not be
// written (its rights, or a flag that keeps even the administrator out: it
// could not be replaced, and a database opened again over it would take no
// save for the rest of the run). The compaction did not start and gUserDb
// is as it was.
class NameRefused : public AppError {
public:
    explicit NameRefused(const FileFailure& failure)
        : AppError(err::PathFileAccess, QStringLiteral("Not compacted: %1").arg(failure.path)), m_failure(failure)
    {
        NoteFileFailure(failure);
    }
    const FileFailure& failure() const { return m_failure; }

private:
    FileFailure m_failure;
};

FileFailure refusedAs(const QString& path, FileFailure::Kind kind)
{
    FileFailure f;
    f.kind = kind;
    f.path = path;
    return f;
}

// Whether the system lets this program write the database file now: asked
// by opening it for writing (never a link followed, nothing changed).
// The system's error when it may not (EACCES, EPERM, EROFS), else 0.
int databaseFileNotWritable()
{
    const int fd = ::open(QFile::encodeName(gUserDbPath).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
    ::close(fd);
    return 0;
}

// Another connection holds the user database: the compaction did not start.
class DatabaseInUse : public AppError {
public:
    explicit DatabaseInUse(const QString& detail)
        : AppError(err::DatabaseError, QStringLiteral("User database in use: ") + detail) {}
};

// Keeps every other writer out of the user database while it is compacted
// and replaced. Refuses (DatabaseInUse) when another connection holds the
// file: one that is reading or writing keeps the exclusive lock from being
// granted within the lock wait.
class WriterLock {
public:
    explicit WriterLock(const QString& path)
    {
        m_db.SetBusyTimeout(gLockWaitMs);
        try {
            m_db.Open(path, SceneDatabase::Mode::ReadWrite);
            m_db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            m_db.Exec(QStringLiteral("ROLLBACK"));
            // Readers may come back for the copy; writers stay out until the
            // compacted file is in place.
            m_db.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        } catch (const std::exception& e) {
            release();
            // The engine says "database is locked" when the lock wait ran
            // out; any other failure is no sign of another connection.
            const QString what = QString::fromUtf8(e.what());
            if (what.contains(QStringLiteral("locked")))
                throw DatabaseInUse(what);
            throw;
        }
    }
    ~WriterLock() { release(); }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    void release() noexcept
    {
        try {
            if (m_db.IsOpen())
                m_db.Exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        try {
            m_db.Close();
        } catch (...) {
        }
    }
    SceneDatabase m_db;
};

// Opens the database at its name into db; another program's lock may still
// be held for a while, so a failed opening is tried again. False when it
// stays closed.
bool openUserDbInto(SceneDatabase& db) noexcept
{
    for (int attempt = 0; attempt < kReopenAttempts; ++attempt) {
        try {
            db.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
            return true;
        } catch (...) {
        }
    }
    return false;
}

bool reopenUserDb() noexcept { return openUserDbInto(gUserDb); }

QString sizeText(const QString& path)
{
    return QString::number(DatabaseSizeMegabytes(QFileInfo(path).size()));
}

// Row count of every table of an open database, by table name.
QList<QPair<QString, qint64>> tableRowCounts(SceneDatabase& db)
{
    QList<QPair<QString, qint64>> counts;
    for (const QString& table : db.TableNames()) {
        // The name comes from the file's own catalogue; quoted as an identifier.
        QString quoted = table;
        quoted.replace(u'"', QStringLiteral("\"\""));
        SceneCursor c = db.Select(QStringLiteral("SELECT count(*) AS n FROM \"%1\"").arg(quoted));
        c.Next();
        counts.append({table, c.Value(QStringLiteral("n")).toLongLong()});
    }
    return counts;
}

// Which file lies at a name (its device and number).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// Puts the copy just made on disk; which file it is (what later takes the
// database's name must be this file).
FileIdentity syncFile(const QString& path)
{
    // The copy just made: never a link followed or a pipe waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        NoteSystemFailure(path, errno);
        throw AppError(err::PathFileAccess, QStringLiteral("Cannot open %1").arg(path));
    }
    struct stat st {};
    const int rc = ::fstat(fd, &st) == 0 ? ::fsync(fd) : -1;
    const int code = errno;
    ::close(fd);
    if (rc != 0) {
        NoteSystemFailure(path, code);
        throw AppError(err::PathFileAccess, QStringLiteral("Cannot write %1").arg(path));
    }
    return {st.st_dev, st.st_ino};
}

// Makes the rename durable; a failure here loses nothing that is not
// already in place, so it is not an error.
void syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

FileIdentity compactInto(const QString& source, const QString& target)
{
    QList<QPair<QString, qint64>> before;
    {
        SceneDatabase src;
        // A connection left open keeps its file open: each compaction would
        // keep the previous database's disk space after it is deleted.
        const auto closing = qScopeGuard([&src] { src.Close(); });
        src.Open(source, SceneDatabase::Mode::ReadOnly);
        // Another program's database at the name is none of the user's.
        RefuseWhatIsNotAUserDatabase(src, false);
        before = tableRowCounts(src);
        src.Exec(QStringLiteral("VACUUM INTO ?"), {target});
    }
    {
        SceneDatabase check;
        const auto closing = qScopeGuard([&check] { check.Close(); });
        check.Open(target, SceneDatabase::Mode::ReadOnly);
        SceneCursor ok = check.Select(QStringLiteral("PRAGMA quick_check"));
        if (!ok.Next() || ok.Value(QStringLiteral("quick_check")).toString() != u"ok")
            throw AppError(err::DatabaseError, QStringLiteral("Compacted database is damaged"));
        const auto after = tableRowCounts(check);
        for (const auto& t : before)
            if (!after.contains(t))
                throw AppError(err::DatabaseError,
                               QStringLiteral("Compacted database lacks rows of table %1").arg(t.first));
    }
    return syncFile(target);
}

}  // namespace

long long DatabaseSizeMegabytes(qint64 bytes) { return RoundHalfEven(static_cast<double>(bytes) / 1000000.0); }

std::optional<FileFailure> CompactSceneDatabase()
{
    if (gUserDbPath.isEmpty() || OwnPathKindOf(gUserDbPath) == PathKind::Absent)
        return std::nullopt;
    // The file at the name is met as any road meets it: a database the
    // start could not open, or another file put there, is taken up first
    // (with the checks and the upgrade of an opening) or refused.
    gUserDb.MeetFileAtName();
    // Everything the compaction touches is looked at first: what it cannot
    // work with stops it while the database stays open.
    if (const std::optional<FileFailure> refused = DatabaseNameRefusal(gUserDbPath))
        throw NameRefused(*refused);
    if (const int why = databaseFileNotWritable(); why != 0) {
        FileFailure f;
        f.path = gUserDbPath;
        f.error = why;
        throw NameRefused(f);
    }
    const QString work = workPath();
    // A scratch name of the program's own: what lies there goes (a link
    // too, never what it leads to), or the compaction stops. So does a
    // journal an earlier compaction's failed change left beside it: it
    // belongs to the scratch copy that goes, and the file layer rolls it
    // into no other. A name that stays is named with what the system said
    // there: a folder no one may write is the folder's.
    for (const QString& scratch : {work, work + QStringLiteral("-journal")}) {
        if (OwnPathKindOf(scratch) != PathKind::Absent && !RemoveNoted(scratch)) {
            if (OwnPathKindOf(scratch) == PathKind::Other)
                throw NameRefused(refusedAs(scratch, FileFailure::Kind::NotAFile));
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot delete %1").arg(scratch));
        }
    }
    // gUserDb stays open, idle (it holds no lock between its statements),
    // until the compacted file is open in its place: whatever stops the
    // compaction on the way (something put at a name meanwhile, say), the
    // store goes on with the database as it was.
    // Whether the previous database waits at the scratch name, to go back
    // in place when the compacted one cannot be opened.
    bool previousKept = false;
    FileIdentity made;
    try {
        WriterLock lock(gUserDbPath);
        made = compactInto(gUserDbPath, work);
        if (gMadeHook)
            gMadeHook();
        // One step puts the compacted file in place; a failure before
        // leaves the database untouched. Where the file system can, the
        // names change places, keeping the previous file until the
        // compacted one is open.
        previousKept = ExchangeFiles(work, gUserDbPath);
        if (!previousKept
            && std::rename(QFile::encodeName(work).constData(), QFile::encodeName(gUserDbPath).constData()) != 0) {
            NoteSystemFailure(gUserDbPath, errno, true);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot replace %1").arg(gUserDbPath));
        }
    } catch (...) {
        if (OwnPathKindOf(work) == PathKind::Regular)
            QFile::remove(work);
        if (!gUserDb.IsOpen())
            reopenUserDb();
        throw;
    }
    // Only the file made here takes the database's name: another program
    // may have put another file at the scratch name after it was made (a
    // second name of another database, say). That one goes back where it
    // was and the user's database back to its name, where the names can
    // change places; gUserDb still has the user's database open.
    if (identityAt(gUserDbPath) != made) {
        const bool putBack = previousKept && ExchangeFiles(work, gUserDbPath);
        syncFolder(gDatabaseFolder);
        throw NameRefused(refusedAs(putBack ? work : gUserDbPath, FileFailure::Kind::NotOurs));
    }
    syncFolder(gDatabaseFolder);
    if (gReplacedHook)
        gReplacedHook();
    SceneDatabase compacted;
    if (!openUserDbInto(compacted)) {
        // The previous database goes back to its name; gUserDb still has
        // it open.
        if (previousKept && ExchangeFiles(work, gUserDbPath)) {
            syncFolder(gDatabaseFolder);
            QFile::remove(work);
        } else {
            gUserDb.Close();
            reopenUserDb();
        }
        throw AppError(err::DatabaseError, QStringLiteral("Cannot open the compacted database %1").arg(gUserDbPath));
    }
    gUserDb.SwapConnection(compacted);
    compacted.Close();
    // The previous database, a full copy, goes; where it cannot, the user
    // is told where it stays.
    if (previousKept && !RemoveNoted(work))
        return FirstFileFailure();
    return std::nullopt;
}

void SetCompactionLockWaitForTest(int milliseconds)
{
    gLockWaitMs = milliseconds >= 0 ? milliseconds : kDefaultLockWaitMs;
}

void SetCompactionReplacedHookForTest(std::function<void()> hook) { gReplacedHook = std::move(hook); }

void SetCompactionMadeHookForTest(std::function<void()> hook) { gMadeHook = std::move(hook); }

void CompressUserDatabase()
{
    if (gUserDbPath.isEmpty() || OwnPathKindOf(gUserDbPath) == PathKind::Absent)
        return;
    // Something that is no file at the database's name has no size to ask about.
    if (OwnPathKindOf(gUserDbPath) != PathKind::Regular) {
        MsgBox(kNotCompacted + QStringLiteral("\r\n\r\n") + NotAFileMessage(gUserDbPath));
        return;
    }
    const QString question = QStringLiteral("データベースの大きさは ") + sizeText(gUserDbPath) +
                             QStringLiteral(" メガバイトです。") + QStringLiteral("\r\n") +
                             QStringLiteral("サイズを小さくするために最適化をしますか？");
    if (MsgBox(question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const FileFailureRoad road;
    std::optional<FileFailure> previousStays;
    try {
        previousStays = CompactSceneDatabase();
    } catch (const DatabaseInUse&) {
        // Not a fault of the program: the user is told and nothing is logged.
        MsgBox(kInUse + (gUserDb.IsOpen() ? QString() : QStringLiteral("\r\n") + kNotReopened));
        return;
    } catch (const NameRefused& e) {
        MsgBox(kNotCompacted + QStringLiteral("\r\n\r\n") + FileFailureWords(e.failure(), QStringLiteral("操作")));
        throw;
    } catch (...) {
        // The file the engine refused, when it did, is named; else the
        // database with what usually stops a compaction.
        QString said = kNotCompacted;
        if (!gUserDb.IsOpen())
            said += QStringLiteral("\r\n") + kNotReopened;
        said += RefusedDatabaseFileWords().isEmpty()
                    ? QStringLiteral("\r\n\r\n") + kNotWritten.arg(QDir::toNativeSeparators(gUserDbPath))
                    : RefusedDatabaseFileWords();
        MsgBox(said);
        throw;
    }
    if (!QFileInfo::exists(gUserDbPath))
        return;
    QString said = QStringLiteral("データベースの最適化が終わりました。") + QStringLiteral("\r\n")
                   + QStringLiteral("データベースの大きさは ") + sizeText(gUserDbPath) + QStringLiteral(" メガバイトです。");
    // The database as it was before, a full copy, stays beside it.
    if (previousStays)
        said += QStringLiteral("\r\n\r\n最適化する前のデータベースを「%1」から削除できませんでした。")
                    .arg(QDir::toNativeSeparators(workPath()))
                + QStringLiteral("\r\n\r\n") + FileFailureWords(*previousStays, QStringLiteral("削除"));
    MsgBox(said);
}

}  // namespace kv
