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
#include <cstdint>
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
std::function<void()> gExchangedHook;

// Shown when the compaction did not run; the file is then as it was.
const QString kNotCompacted = QStringLiteral("データベースの最適化ができませんでした。");
const QString kInUse = QStringLiteral("ほかのプログラムがデータベースを使っているため、最適化できませんでした。");
const QString kNotReopened = QStringLiteral("データベースを開けませんでした。");
const QString kNotWritten = QStringLiteral("「%1」を最適化したファイルを作れませんでした。");
const QString kReplacedMeanwhile =
    QStringLiteral("「%1」が、最適化の途中でほかのファイルに置き換えられた（またはほかのプログラムに書き換えられた）ため、"
                   "最適化したデータベースはこの名前にありません。今この名前にあるファイルは、そのまま残してあります。"
                   "ほかのプログラムがこのファイルを変え終わってから、もう一度最適化してください。");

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

// A file the compaction works on, held by a descriptor of its own: which
// file it is stays known whatever is put at its name later, and what it
// holds now can be compared with what it held.
class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Holds the regular file at path now (never a link followed, never a
    // pipe waited on); throws, noted, when there is none.
    void Take(const QString& path)
    {
        hold(path, ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), false);
    }
    // Makes an empty file at path, where nothing may lie, and holds it.
    void Make(const QString& path)
    {
        hold(path,
             ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644),
             true);
    }
    bool Held() const { return m_fd >= 0; }
    // Whether path leads to this very file now.
    bool AtName(const QString& path) const { return Held() && identityAt(path) == m_identity; }
    // Whether path leads to this very file now, holding what it held when
    // Remember was last called: its size, the time its data last changed
    // and its header (with the change counter every change raises and the
    // note of the change that wrote it) as they were. Another program's
    // write into it shows there without the whole file being read again.
    bool AtNameAsRemembered(const QString& path) const { return AtName(path) && fingerprint() == m_fingerprint; }
    // Whether this very file is the one known as identity, holding what it
    // held when Remember was last called, wherever its name is now.
    bool IsAsRemembered(const std::optional<FileIdentity>& identity) const
    {
        return Held() && identity == m_identity && fingerprint() == m_fingerprint;
    }
    // Notes what the file holds now.
    void Remember() { m_fingerprint = fingerprint(); }
    // Puts what was written into the file on disk.
    void Sync() const
    {
        if (::fsync(m_fd) != 0) {
            NoteSystemFailure(m_path, errno);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot write %1").arg(m_path));
        }
    }

private:
    void hold(const QString& path, int fd, bool making)
    {
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const int code = fd < 0 ? errno : ENXIO;
            if (fd >= 0)
                ::close(fd);
            if (code == ELOOP || code == ENXIO || code == EISDIR)
                NoteFileRefused(path, FileFailure::Kind::NotAFile);
            else
                NoteSystemFailure(path, code, making);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot open %1").arg(path));
        }
        m_fd = fd;
        m_path = path;
        m_identity = {st.st_dev, st.st_ino};
    }
    // What shows what the file holds, read through the descriptor; a read
    // that fails is told as the file's.
    QByteArray fingerprint() const
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            NoteReadFailure(m_path, errno);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot read %1").arg(m_path));
        }
        QByteArray print(kHeaderBytes, '\0');
        ssize_t got = 0;
        do {
            got = ::pread(m_fd, print.data(), kHeaderBytes, 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            NoteReadFailure(m_path, errno);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot read %1").arg(m_path));
        }
        const std::int64_t times[] = {static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                                      static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
        print.append(reinterpret_cast<const char*>(times), sizeof times);
        return print;
    }

    static constexpr std::size_t kHeaderBytes = 100;
    int m_fd = -1;
    QString m_path;
    FileIdentity m_identity;
    QByteArray m_fingerprint;
};

// The file at the database's name is not the one the compaction read, as it
// read it: another program put another file there or wrote into it
// meanwhile. That file stays at the name as it is; the compacted copy
// never takes its place.
class ReplacedMeanwhile : public AppError {
public:
    ReplacedMeanwhile()
        : AppError(err::DatabaseError, QStringLiteral("User database replaced during the compaction: ") + gUserDbPath) {}
};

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

// Compacts source into a file made at target and held in made. The engine
// fills an empty file it is given; the file it wrote is the one made here
// only while target leads to it, which is checked after the engine wrote
// it and after the copy was checked: another file put at target meanwhile
// is refused as a file the program never makes, and stays.
void compactInto(const QString& source, const QString& target, HeldFile& made)
{
    const auto refuseWhatLiesAtTarget = [&] {
        if (!made.AtName(target))
            throw NameRefused(refusedAs(target, FileFailure::Kind::NotOurs));
    };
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
        made.Make(target);
        try {
            src.Exec(QStringLiteral("VACUUM INTO ?"), {target});
        } catch (...) {
            // The engine opens the copy for reading only where the system
            // refused to open it for writing; its first write then fails as
            // one into a read-only database. The refusal is the cause, and
            // the copy the file.
            if (const int why = LastOpenedReadOnlyBecause(target); why != 0)
                NoteSystemFailure(target, why);
            throw;
        }
    }
    refuseWhatLiesAtTarget();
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
    // What was checked is the file made here.
    refuseWhatLiesAtTarget();
    made.Sync();
    made.Remember();
}

// What stops the compaction before anything is done, the database staying
// open: the file at the name is met as any road meets it (a database the
// start could not open, or another file put there, is taken up first, with
// the checks and the upgrade of an opening, or refused: an empty file,
// another program's database), then every name the compaction works on.
void refuseWhatStopsTheCompaction()
{
    gUserDb.MeetFileAtName();
    if (const std::optional<FileFailure> refused = DatabaseNameRefusal(gUserDbPath))
        throw NameRefused(*refused);
    if (const int why = databaseFileNotWritable(); why != 0) {
        FileFailure f;
        f.path = gUserDbPath;
        f.error = why;
        throw NameRefused(f);
    }
}

}  // namespace

long long DatabaseSizeMegabytes(qint64 bytes) { return RoundHalfEven(static_cast<double>(bytes) / 1000000.0); }

std::optional<FileFailure> CompactSceneDatabase()
{
    if (gUserDbPath.isEmpty() || OwnPathKindOf(gUserDbPath) == PathKind::Absent)
        return std::nullopt;
    refuseWhatStopsTheCompaction();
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
    //
    // The file read and the file made are held from the start: the
    // compacted copy takes the database's name only from the file read,
    // holding what it held when it was read, and only the file read and the
    // file made are ever removed. Another program may put a file at the
    // name meanwhile (a backup moved in) or write one into it: that file
    // stays there, as it is.
    HeldFile read;
    HeldFile made;
    // Whether the previous database waits at the scratch name, to go back
    // in place when the compacted one cannot be opened; the file the
    // exchange moved there. Only that file is ever exchanged back: another
    // program may put another file (a link) at the scratch name meanwhile.
    bool previousKept = false;
    std::optional<FileIdentity> movedAside;
    const auto movedAsideAtWork = [&] { return previousKept && movedAside && identityAt(work) == movedAside; };
    const auto readAtTheName = [&] { return read.AtNameAsRemembered(gUserDbPath); };
    // The names change places again (previous and compacted back where
    // they were) where each holds what the compaction left there.
    const auto putBack = [&] {
        return movedAsideAtWork() && made.AtName(gUserDbPath) && read.AtName(work) && ExchangeFiles(work, gUserDbPath);
    };
    const auto removeMade = [&] {
        if (made.AtName(work))
            QFile::remove(work);
    };
    try {
        WriterLock lock(gUserDbPath);
        read.Take(gUserDbPath);
        read.Remember();
        compactInto(gUserDbPath, work, made);
        if (gMadeHook)
            gMadeHook();
        if (!readAtTheName())
            throw ReplacedMeanwhile();
        // One step puts the compacted file in place; a failure before
        // leaves the database untouched. Where the file system can, the
        // names change places, keeping the previous file until the
        // compacted one is open. Where it cannot, a file put at the name
        // between the look just above and the rename is lost to it.
        previousKept = ExchangeFiles(work, gUserDbPath);
        if (previousKept)
            movedAside = identityAt(work);
        if (!previousKept
            && std::rename(QFile::encodeName(work).constData(), QFile::encodeName(gUserDbPath).constData()) != 0) {
            NoteSystemFailure(gUserDbPath, errno, true);
            throw AppError(err::PathFileAccess, QStringLiteral("Cannot replace %1").arg(gUserDbPath));
        }
        if (gExchangedHook)
            gExchangedHook();
    } catch (const NameRefused&) {
        removeMade();
        throw;
    } catch (...) {
        removeMade();
        if (!gUserDb.IsOpen())
            reopenUserDb();
        // A step that failed on a file another program put at the name or
        // wrote into meanwhile failed for that reason.
        if (read.Held() && !readAtTheName())
            throw ReplacedMeanwhile();
        throw;
    }
    // Only the file made here takes the database's name: another program
    // may have put another file at the scratch name after it was made (a
    // second name of another database, say). That one goes back where it
    // was and the user's database back to its name, where the names can
    // change places; gUserDb still has the user's database open.
    if (!made.AtName(gUserDbPath)) {
        const bool back = movedAsideAtWork() && ExchangeFiles(work, gUserDbPath);
        syncFolder(gDatabaseFolder);
        throw NameRefused(refusedAs(back ? work : gUserDbPath, FileFailure::Kind::NotOurs));
    }
    // Only the file read, as it was read, gives way to it: a file put at
    // the name (or written into) between the look and the exchange goes
    // back there, and the compacted copy goes. (Where another program took
    // the file moved aside away from the scratch name, what it put there
    // stays, and nothing is exchanged.)
    if (previousKept && !read.IsAsRemembered(movedAside)) {
        if (movedAsideAtWork() && ExchangeFiles(work, gUserDbPath))
            removeMade();
        syncFolder(gDatabaseFolder);
        throw ReplacedMeanwhile();
    }
    syncFolder(gDatabaseFolder);
    if (gReplacedHook)
        gReplacedHook();
    SceneDatabase compacted;
    const bool opened = openUserDbInto(compacted);
    // What was opened is the compacted file, as it was made, only while
    // the name still leads to it after the opening: a file put there or
    // written into it meanwhile stays as it is, gUserDb goes on with the
    // previous database until it meets that file, and the previous
    // database, which the file put there was to replace, goes.
    if (!made.AtNameAsRemembered(gUserDbPath)) {
        compacted.Close();
        if (previousKept && read.AtName(work))
            QFile::remove(work);
        syncFolder(gDatabaseFolder);
        throw ReplacedMeanwhile();
    }
    if (!opened) {
        // The previous database goes back to its name; gUserDb still has
        // it open.
        if (putBack()) {
            syncFolder(gDatabaseFolder);
            removeMade();
        } else {
            gUserDb.Close();
            reopenUserDb();
        }
        throw AppError(err::DatabaseError, QStringLiteral("Cannot open the compacted database %1").arg(gUserDbPath));
    }
    gUserDb.SwapConnection(compacted);
    compacted.Close();
    // The previous database, a full copy, goes; where it cannot, the user
    // is told where it stays. Something else found at the scratch name is
    // none of the compaction's and stays.
    if (previousKept && read.AtName(work) && !RemoveNoted(work))
        return FirstFileFailure();
    return std::nullopt;
}

void SetCompactionLockWaitForTest(int milliseconds)
{
    gLockWaitMs = milliseconds >= 0 ? milliseconds : kDefaultLockWaitMs;
}

void SetCompactionReplacedHookForTest(std::function<void()> hook) { gReplacedHook = std::move(hook); }

void SetCompactionMadeHookForTest(std::function<void()> hook) { gMadeHook = std::move(hook); }

void SetCompactionExchangedHookForTest(std::function<void()> hook) { gExchangedHook = std::move(hook); }

namespace {

// What lies at a name as a step begins (which file, its size and the time
// its data last changed): another program writing the file meanwhile (a
// copy made over it in place, still under way) shows in it.
struct NameState {
    bool there = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    bool operator==(const NameState& o) const
    {
        return there == o.there && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

NameState stateAt(const QString& path)
{
    NameState state;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return state;
    state = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return state;
}

// Tells the user, inside a handler of what stopped the compaction, that it
// did not run, and why. False when that was no fault of the program (it
// needs no log). A database found damaged while another program changed
// the file at its name since the step began (a copy still being made over
// it) is told as that change: the file was not whole while it was written.
bool tellWhyNotCompacted(const NameState& atStart)
{
    const QString notReopened = gUserDb.IsOpen() ? QString() : QStringLiteral("\r\n") + kNotReopened;
    try {
        throw;
    } catch (const DatabaseInUse&) {
        MsgBox(kInUse + notReopened);
        return false;
    } catch (const ReplacedMeanwhile&) {
        MsgBox(kNotCompacted + notReopened + QStringLiteral("\r\n\r\n")
               + kReplacedMeanwhile.arg(QDir::toNativeSeparators(gUserDbPath)));
        return false;
    } catch (const NameRefused& e) {
        MsgBox(kNotCompacted + QStringLiteral("\r\n\r\n") + FileFailureWords(e.failure(), QStringLiteral("操作")));
        return true;
    } catch (...) {
        const std::optional<FileFailure> noted = FirstFileFailure();
        if (noted && noted->kind == FileFailure::Kind::Damaged && noted->path == gUserDbPath
            && !(stateAt(gUserDbPath) == atStart)) {
            MsgBox(kNotCompacted + notReopened + QStringLiteral("\r\n\r\n")
                   + kReplacedMeanwhile.arg(QDir::toNativeSeparators(gUserDbPath)));
            return false;
        }
        // The file the engine refused, when it did, is named; else the
        // database with what usually stops a compaction.
        QString said = kNotCompacted + notReopened;
        said += RefusedDatabaseFileWords().isEmpty()
                    ? QStringLiteral("\r\n\r\n") + kNotWritten.arg(QDir::toNativeSeparators(gUserDbPath))
                    : RefusedDatabaseFileWords();
        MsgBox(said);
        return true;
    }
}

}  // namespace

void CompressUserDatabase()
{
    if (gUserDbPath.isEmpty() || OwnPathKindOf(gUserDbPath) == PathKind::Absent)
        return;
    // Something that is no file at the database's name has no size to ask about.
    if (OwnPathKindOf(gUserDbPath) != PathKind::Regular) {
        MsgBox(kNotCompacted + QStringLiteral("\r\n\r\n") + NotAFileMessage(gUserDbPath));
        return;
    }
    const FileFailureRoad road;
    const NameState atStart = stateAt(gUserDbPath);
    // Nor has a file the compaction would refuse (an empty one, another
    // program's database): it is refused before the question.
    try {
        refuseWhatStopsTheCompaction();
    } catch (...) {
        if (tellWhyNotCompacted(atStart))
            throw;
        return;
    }
    const QString question = QStringLiteral("データベースの大きさは ") + sizeText(gUserDbPath) +
                             QStringLiteral(" メガバイトです。") + QStringLiteral("\r\n") +
                             QStringLiteral("サイズを小さくするために最適化をしますか？");
    if (MsgBox(question, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    std::optional<FileFailure> previousStays;
    try {
        previousStays = CompactSceneDatabase();
    } catch (...) {
        if (tellWhyNotCompacted(atStart))
            throw;
        return;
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
