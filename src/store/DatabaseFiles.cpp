#include "store/DatabaseFiles.h"

#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "store/JournalContent.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kv {

namespace {

// One open file: the platform's file object lies right behind it.
struct LayerFile {
    sqlite3_file base;  // first: the engine sees this
    sqlite3_file* real;
    // The name the engine opened the file by (the engine keeps it valid
    // until the close); null for a file without a name.
    const char* name;
    bool mainDb;
    // The file a database's name led to when it was opened: a change is
    // begun only while the name still leads to it. For a main journal, the
    // file the opening made or found at its name.
    dev_t device;
    ino_t inode;
    // Why the platform opened a database asked for writing for reading
    // only (the system's error), or 0.
    int readOnlyBecause;
    // The database file's content as the connection's own steps left it:
    // its size and its header (page 1's first bytes, with the change
    // counter every change raises and the note of the change that wrote
    // it). Another program's write since shows in them. Kept from what the
    // connection's own writes and truncations gave the file, not read
    // again after each of them.
    bool ownKnown;
    off_t ownSize;
    unsigned char ownHeader[100];
    // The times its data and its status last changed (mtime, ctime) as
    // last seen; unknown once the connection wrote the file itself. A
    // change of them alone (a touch; its rights, owner, links, attributes)
    // is no other content: the engine reads the file's pages again, nothing
    // more (a copy with the same header and size written over it with its
    // time set back shows only there).
    bool ownTimesKnown;
    struct timespec ownModified;
    struct timespec ownStatusChange;
    // The file at the name is looked at before the change's next write to
    // it: the first since the change began, or since its journal was
    // synced (the steps of a commit), not each page.
    bool lookDue;
    // The file holds page 1 as the connection's change wrote it (with its
    // journal's note), written back by no rollback since: a change whose
    // writes went through is stored once its journal is removed.
    bool changeInPageOne;
    // Another program wrote the file since the connection's own last step
    // (seen where a read or change began): kept until the store opens the
    // file afresh.
    bool changedByOther;
    // The connection holds the lock of a change of its own (a rollback of
    // a journal found beside the file takes the exclusive lock at once).
    bool ownChange;
    // The writes and truncations passed on to the file; those passed on
    // before the change under way began.
    std::uint64_t writes;
    std::uint64_t writesBeforeChange;
    // A main journal: the first header it was written with carries the
    // nonce of its change. The page number of the record written last (the
    // engine writes a record's number, then its page, then its checksum).
    bool mainJournal;
    std::uint32_t recordPage;
    sqlite3_int64 recordAt;
    // The nonce of the journal of the connection's change (its journal's
    // first header written on this thread): a change's page 1 carries it
    // (JournalContent.h), so that the journal is known for this file's.
    bool nonceKnown;
    std::uint32_t journalNonce;
    // A journal made by this opening: its name is made lasting by the sync
    // of its folder at its first sync (before any page of the database is
    // written).
    bool folderSyncDue;
    // The connection's last change is stored, but the sync of its folder
    // after its journal's removal failed (the commit was told as failed):
    // taken by the store as it tells the commit.
    bool storedNotLasting;
};

constexpr std::size_t kRealOffset = (sizeof(LayerFile) + 15) / 16 * 16;

sqlite3_vfs* gPlatform = nullptr;
sqlite3_vfs gLayerVfs;
sqlite3_io_methods gMethods;
std::atomic<std::uint64_t> gSteps{0};

// The test fault: the step whose count reaches gFaultAt fails (and every
// later one while gFaultPersists).
std::atomic<std::uint64_t> gFaultAt{0};
std::atomic<int> gFaultError{0};
std::atomic<bool> gFaultPersists{false};
std::function<int(const QString&, DatabaseStep)> gStepHook;

// The nonces of the changes this run undid (their journals rolled back,
// whether left by a crash or by a change that failed): a database file
// whose page 1 carries one holds part of a change that never was (a copy
// taken while the change was written).
std::mutex gUndoneMutex;
std::set<std::uint32_t> gUndoneChanges;
std::atomic<bool> gAnyUndone{false};

// Only a marked journal's change notes its nonce in page 1.
void noteUndone(std::uint32_t nonce)
{
    const std::lock_guard<std::mutex> lock(gUndoneMutex);
    gUndoneChanges.insert(nonce);
    gAnyUndone.store(true, std::memory_order_relaxed);
}

bool undone(std::uint32_t nonce)
{
    const std::lock_guard<std::mutex> lock(gUndoneMutex);
    return gUndoneChanges.contains(nonce);
}

// The database file the engine locked last on this thread under each
// database name: a journal it opens or deletes next beside that name is
// looked at against that file (the engine takes a database's lock before it
// looks at its journal).
//
// The journals this thread's connections wrote and closed, with the file
// each was (device and inode): the engine closes its journal before it
// deletes it at the end of its change.
//
// Both are the thread's own; a connection closed after they are gone (at
// the program's end, by a static object's destruction) finds none.
struct WrittenJournal {
    dev_t device = 0;
    ino_t inode = 0;
};
struct ThreadFiles {
    std::map<std::string, LayerFile*> lockedByName;
    std::map<std::string, WrittenJournal> journalsWritten;
    ~ThreadFiles();
};
thread_local bool gThreadFilesGone = false;
// The main database files open now: a file locked on one thread and closed
// on another is looked up only while it is open.
std::mutex gOpenMainFilesMutex;
std::set<const LayerFile*> gOpenMainFiles;
ThreadFiles::~ThreadFiles() { gThreadFilesGone = true; }
ThreadFiles* threadFiles()
{
    if (gThreadFilesGone)
        return nullptr;
    thread_local ThreadFiles files;
    return &files;
}

// The database name a journal's name is beside, or empty.
std::string_view databaseOfJournal(std::string_view journal)
{
    static constexpr std::string_view kJournal = "-journal";
    if (journal.size() <= kJournal.size() || journal.substr(journal.size() - kJournal.size()) != kJournal)
        return {};
    return journal.substr(0, journal.size() - kJournal.size());
}

// The database file locked last on this thread under the name the journal
// at name belongs to, if any.
LayerFile* lockedFileOfJournal(const char* name)
{
    if (!name)
        return nullptr;
    const std::string_view database = databaseOfJournal(name);
    if (database.empty())
        return nullptr;
    ThreadFiles* t = threadFiles();
    if (!t)
        return nullptr;
    const auto it = t->lockedByName.find(std::string(database));
    if (it == t->lockedByName.end())
        return nullptr;
    const std::lock_guard<std::mutex> lock(gOpenMainFilesMutex);
    return gOpenMainFiles.contains(it->second) ? it->second : nullptr;
}

// Whether the platform's openings on this thread are the ones of a file
// the engine opens by name (inside xOpen below), with the engine's flags
// for it; the first error of such an opening, and whether the file was
// to be made by it.
thread_local int gGuarding = 0;
thread_local int gOpeningFlags = 0;
thread_local int gOpenErrno = 0;
thread_local bool gOpenMaking = false;
thread_local bool gOpenRefused = false;
// The system's refusal of the right to open the file for reading (the
// engine's second try after one for reading and writing), else 0.
thread_local int gOpenReadRefused = 0;
using OpenCall = int (*)(const char*, int, int);
OpenCall gPlatformOpen = nullptr;

void noteRefused(const char* name, FileFailure::Kind kind = FileFailure::Kind::NotAFile)
{
    NoteFileRefused(QFile::decodeName(name), kind);
}

// Whether something other than a regular file lies at the name itself.
bool notAFileAt(const char* name)
{
    struct stat st {};
    return name && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

// A database asked for reading only may be a file with other names too:
// nothing is written to it.
bool mayHaveOtherNames()
{
    return (gOpeningFlags & SQLITE_OPEN_MAIN_DB) && (gOpeningFlags & SQLITE_OPEN_READONLY);
}

// Whether the opened file lies at the name and, unless other names are
// allowed, has that name alone: looked at on both sides of the look at the
// name, so that a link taken away from the name meanwhile (the file the
// descriptor holds then having only its name outside) is seen.
bool onlyAtItsName(int fd, const char* name, bool otherNamesAllowed)
{
    struct stat held {};
    struct stat atName {};
    if (::fstat(fd, &held) != 0 || (!otherNamesAllowed && held.st_nlink != 1))
        return false;
    if (::lstat(name, &atName) != 0 || atName.st_dev != held.st_dev || atName.st_ino != held.st_ino)
        return false;
    return otherNamesAllowed || (::fstat(fd, &held) == 0 && held.st_nlink == 1);
}

void keepBlocking(int fd, int flags)
{
    const int now = ::fcntl(fd, F_GETFL);
    if (!(flags & O_NONBLOCK) && now >= 0)
        ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
}

// The platform's opening of a file the engine names: never through a link,
// never waiting on a pipe, only what is a regular file once opened is kept
// (a pipe put at the name after the look in xOpen is refused too), and
// only a file with that one name when it is to be written. A file to be
// made is made by the opening itself where nothing lies at the name, so
// that it is the program's own; one found there is opened as it is and
// checked. Every other opening (the folder synced after a commit, the
// system's source of randomness) passes unchanged.
int guardedOpen(const char* name, int flags, int mode)
{
    if (gGuarding == 0)
        return gPlatformOpen(name, flags, mode);
    const bool otherNamesAllowed = mayHaveOtherNames();
    for (int attempt = 0; attempt < 3; ++attempt) {
        int opening = flags | O_NOFOLLOW | O_NONBLOCK;
        bool making = false;
        int fd = -1;
        if (flags & O_CREAT) {
            fd = gPlatformOpen(name, opening | O_EXCL, mode);
            if (fd >= 0) {
                keepBlocking(fd, flags);
                return fd;
            }
            if (errno != EEXIST) {
                making = true;
            } else {
                opening &= ~O_CREAT;
                fd = gPlatformOpen(name, opening, mode);
                // Gone again before it could be opened: made anew.
                if (fd < 0 && errno == ENOENT)
                    continue;
            }
        } else {
            fd = gPlatformOpen(name, opening, mode);
        }
        if (fd < 0) {
            const int code = errno;
            if (code == ELOOP || code == ENXIO || code == EISDIR) {
                noteRefused(name);
                gOpenRefused = true;
            } else if (gOpenErrno == 0) {
                gOpenErrno = code;
                gOpenMaking = making;
            }
            if ((code == EACCES || code == EPERM) && (flags & O_ACCMODE) == O_RDONLY)
                gOpenReadRefused = code;
            errno = code;
            return fd;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            noteRefused(name);
            gOpenRefused = true;
            errno = ENXIO;
            return -1;
        }
        if (!onlyAtItsName(fd, name, otherNamesAllowed)) {
            ::close(fd);
            noteRefused(name, FileFailure::Kind::SecondName);
            gOpenRefused = true;
            errno = ENXIO;
            return -1;
        }
        keepBlocking(fd, flags);
        return fd;
    }
    errno = ENOENT;
    return -1;
}

struct Guarding {
    explicit Guarding(int flags)
    {
        ++gGuarding;
        gOpeningFlags = flags;
        gOpenErrno = 0;
        gOpenMaking = false;
        gOpenRefused = false;
        gOpenReadRefused = 0;
    }
    ~Guarding() { --gGuarding; }
    Guarding(const Guarding&) = delete;
    Guarding& operator=(const Guarding&) = delete;
};

LayerFile* layerFile(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f); }
const sqlite3_io_methods* realMethods(LayerFile* f) { return f->real->pMethods; }

// Notes where a call of the platform failed and with which of the system's
// errors (a full disk when the platform says so). A read past the end and a
// lock held by another connection are no failures of the file.
int noted(LayerFile* f, int rc, int code)
{
    if (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ || (rc & 0xff) == SQLITE_BUSY
        || (rc & 0xff) == SQLITE_LOCKED || !f->name)
        return rc;
    if ((rc & 0xff) == SQLITE_FULL)
        code = ENOSPC;
    NoteSystemFailure(QFile::decodeName(f->name), code != 0 ? code : EIO);
    return rc;
}

template <auto Method, class... Args>
int passedOn(LayerFile* f, Args... args)
{
    errno = 0;
    const int rc = (realMethods(f)->*Method)(f->real, args...);
    return noted(f, rc, errno);
}

// The test fault, counted over the writes, syncs and truncations of files
// with a name: the error the step gives instead, or SQLITE_OK to go on.
int faultOf(LayerFile* f, int ioerr)
{
    if (!f->name)
        return SQLITE_OK;
    const std::uint64_t step = gSteps.fetch_add(1, std::memory_order_relaxed) + 1;
    const std::uint64_t at = gFaultAt.load(std::memory_order_relaxed);
    if (at == 0 || step < at || (step > at && !gFaultPersists.load(std::memory_order_relaxed)))
        return SQLITE_OK;
    const int code = gFaultError.load(std::memory_order_relaxed);
    return noted(f, code == ENOSPC && ioerr == SQLITE_IOERR_WRITE ? SQLITE_FULL : ioerr, code);
}

// The test hook of each step, after the test fault: the error the step
// gives instead, or SQLITE_OK to go on.
int hookedStepOf(LayerFile* f, int ioerr, DatabaseStep step)
{
    if (!f->name || !gStepHook)
        return SQLITE_OK;
    const int code = gStepHook(QFile::decodeName(f->name), step);
    if (code == 0)
        return SQLITE_OK;
    return noted(f, code == ENOSPC && ioerr == SQLITE_IOERR_WRITE ? SQLITE_FULL : ioerr, code);
}

// A test's fault of a read of a file with a name (the engine's read, or
// the layer's own of a database's header): the system's error the read
// fails with, or 0 to go on.
int hookedReadOf(LayerFile* f)
{
    if (!f->name || !gStepHook)
        return 0;
    return gStepHook(QFile::decodeName(f->name), DatabaseStep::Read);
}

// Reads n bytes of the file from offset through the platform's file: the
// platform's answer (a read past the file's end gives zeros
// and SQLITE_IOERR_SHORT_READ), with the system's error in *error where the
// read failed.
int readThrough(LayerFile* f, unsigned char* to, int n, sqlite3_int64 offset, int* error)
{
    if (const int code = hookedReadOf(f); code != 0) {
        *error = code;
        return SQLITE_IOERR_READ;
    }
    errno = 0;
    const int rc = realMethods(f)->xRead(f->real, to, n, offset);
    *error = rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? 0 : (errno != 0 ? errno : EIO);
    return rc;
}

// The database file at the connection's name: its size, times and header,
// read through the connection's own file.
struct FileState {
    off_t size = 0;
    struct timespec modified {};
    struct timespec statusChange {};
    unsigned char header[100] {};
    // The system's error of a look that could not be made.
    int error = 0;
};

// What a look at the database's name found.
enum class Look {
    Read,       // the file the connection opened, its header read
    Elsewhere,  // nothing, or another file, lies at the name
    Unread,     // the name or the file could not be read (the error noted in the state)
};

Look stateNow(LayerFile* f, FileState* state)
{
    struct stat st {};
    if (!f->name)
        return Look::Elsewhere;
    if (::lstat(f->name, &st) != 0) {
        state->error = errno != 0 ? errno : EIO;
        return state->error == ENOENT || state->error == ENOTDIR ? Look::Elsewhere : Look::Unread;
    }
    if (st.st_dev != f->device || st.st_ino != f->inode)
        return Look::Elsewhere;
    state->size = st.st_size;
    state->modified = st.st_mtim;
    state->statusChange = st.st_ctim;
    std::memset(state->header, 0, sizeof state->header);
    readThrough(f, state->header, sizeof state->header, 0, &state->error);
    return state->error == 0 ? Look::Read : Look::Unread;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Takes the file as it is now for the connection's own: where the
// connection opened it, and where a write of its own failed (what it left
// in the file is not known otherwise). Nothing is taken where it cannot be
// read.
void keepOwnState(LayerFile* f)
{
    FileState now;
    if (!f->mainDb || stateNow(f, &now) != Look::Read)
        return;
    f->ownKnown = true;
    f->ownSize = now.size;
    std::memcpy(f->ownHeader, now.header, sizeof f->ownHeader);
    f->ownTimesKnown = true;
    f->ownModified = now.modified;
    f->ownStatusChange = now.statusChange;
}

// The file as the connection's own write (bytes at offset, or a truncation
// to offset when bytes is null) left it, that passed with rc: its size and
// header follow from what was written; its times are the system's.
void keepOwnWrite(LayerFile* f, const void* bytes, int amount, sqlite3_int64 offset, int rc)
{
    if (!f->mainDb)
        return;
    f->ownTimesKnown = false;
    if (rc != SQLITE_OK || !f->ownKnown) {
        keepOwnState(f);
        return;
    }
    constexpr sqlite3_int64 kHeader = sizeof f->ownHeader;
    if (!bytes) {
        f->ownSize = static_cast<off_t>(offset);
        if (offset < kHeader)
            std::memset(f->ownHeader + offset, 0, static_cast<std::size_t>(kHeader - offset));
        return;
    }
    f->ownSize = std::max(f->ownSize, static_cast<off_t>(offset + amount));
    if (offset < kHeader) {
        const sqlite3_int64 end = std::min(kHeader, offset + amount);
        std::memcpy(f->ownHeader + offset, bytes, static_cast<std::size_t>(end - offset));
    }
}

// What the file at the database's name holds beside what the connection's
// own steps left in it: the content they left (a change of the file's times
// or status alone included), another (another program wrote into it, or
// put another file at its name), or not known (it could not be read: that
// is no write of another program's).
enum class Content { Own, Another, Unread };

Content contentAtName(LayerFile* f, FileState* now)
{
    if (!f->mainDb || !f->ownKnown)
        return Content::Own;
    switch (stateNow(f, now)) {
    case Look::Elsewhere:
        return Content::Another;
    case Look::Unread:
        return Content::Unread;
    case Look::Read:
        break;
    }
    return now->size != f->ownSize || std::memcmp(now->header, f->ownHeader, sizeof now->header) != 0
               ? Content::Another
               : Content::Own;
}

// Whether another program wrote the database file since the connection's
// own last step (its content may have changed), or put another file at
// its name. A file that cannot be read is not taken for one: the engine's
// own reads meet the cause and tell it.
bool writtenByAnother(LayerFile* f)
{
    FileState now;
    return contentAtName(f, &now) == Content::Another;
}

// Before a write of the connection's own change, at the first write since
// the change began and since its journal was last synced: a file another
// program wrote meanwhile (a backup copied over it in place) gets none of
// the change's pages; the change fails, naming the database, and so do its
// later writes (a rollback too: the file is not the one its journal was
// written for). A file that cannot be read gets none either (whose it is
// cannot be told): the change fails, told as a read of the database that
// failed, with its cause.
int refusedAsWrittenByAnother(LayerFile* f, int ioerr)
{
    if (!f->mainDb || !f->ownChange)
        return SQLITE_OK;
    if (f->changedByOther) {
        NoteFileRefused(QFile::decodeName(f->name), FileFailure::Kind::ReplacedDuringChange);
        return ioerr;
    }
    FileState now;
    if (!f->lookDue) {
        // Between the step's looks, the file's header is read again through
        // the connection's own file before each write: a copy written over
        // the file in place writes its header first, and a page of the
        // change written into it would leave the copy neither the one put
        // there nor the database (a file put at the name meanwhile takes
        // none of the writes, and is seen at the step's next look).
        if (!f->ownKnown)
            return SQLITE_OK;
        readThrough(f, now.header, sizeof now.header, 0, &now.error);
        if (now.error != 0) {
            NoteReadFailure(QFile::decodeName(f->name), now.error);
            return ioerr;
        }
        if (std::memcmp(now.header, f->ownHeader, sizeof now.header) == 0)
            return SQLITE_OK;
        f->changedByOther = true;
        NoteFileRefused(QFile::decodeName(f->name), FileFailure::Kind::ReplacedDuringChange);
        return ioerr;
    }
    f->lookDue = false;
    switch (contentAtName(f, &now)) {
    case Content::Own:
        return SQLITE_OK;
    case Content::Unread:
        NoteReadFailure(QFile::decodeName(f->name), now.error);
        return ioerr;
    case Content::Another:
        break;
    }
    f->changedByOther = true;
    NoteFileRefused(QFile::decodeName(f->name), FileFailure::Kind::ReplacedDuringChange);
    return ioerr;
}

// How the journal at name stands to the database file at the name beside
// it, by what the two hold.
JournalJudgement judged(const char* name)
{
    const std::string_view database = databaseOfJournal(name ? name : "");
    if (database.empty())
        return {};
    return JudgeJournal(QFile::decodeName(name), QFile::decodeName(QByteArray(database.data(), static_cast<qsizetype>(database.size()))));
}

// A journal whose judgement could not be made, one of the two files not
// read: the step stops there, told as a read of that file that failed with
// its cause, and both files are kept (a journal is neither rolled in nor
// deleted, nor written over, unjudged). False for a journal the judgement
// could be made of.
bool refusedUnjudged(const char* name, const JournalJudgement& jj)
{
    const std::string_view database = databaseOfJournal(name ? name : "");
    if (jj.fit != JournalFit::Unknown || database.empty())
        return false;
    const QString journalFile = QFile::decodeName(name);
    const QString databaseFile = QFile::decodeName(QByteArray(database.data(), static_cast<qsizetype>(database.size())));
    if (jj.readError != 0) {
        NoteReadFailure(jj.databaseUnread ? databaseFile : journalFile, jj.readError);
        return true;
    }
    // The file that could not be opened, with the system's cause.
    for (const QString& file : {journalFile, databaseFile}) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            NoteReadFailure(file, errno);
            return true;
        }
        ::close(fd);
    }
    NoteReadFailure(journalFile, EIO);
    return true;
}

// Whether what lies at a journal's name that the engine would not roll in
// (JournalFit::NotHot) is nothing, an empty file or the engine's own
// journal whose header was never finished: its magic and record count
// still zero, and behind them a nonce and what a header gives (sizes the
// engine writes, or zeros a crash left), so that the engine may write over
// it. Any other file whose first byte is zero is someone's: the engine
// would write its next change's journal over it and delete it.
bool unfinishedJournalOrNothing(const char* name)
{
    const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    unsigned char header[28] {};
    ssize_t got = -1;
    do {
        got = ::pread(fd, header, sizeof header, 0);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    // A file that cannot be read is met by the engine's own opening.
    if (got <= 0)
        return true;
    const auto size = [&](std::size_t at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16)
               | (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    const auto aSize = [](std::uint32_t n) { return n == 0 || (n >= 512 && n <= 65536 && (n & (n - 1)) == 0); };
    for (ssize_t i = 0; i < std::min<ssize_t>(got, 12); ++i)
        if (header[i] != 0)
            return false;
    if (got < static_cast<ssize_t>(sizeof header))
        return std::all_of(header, header + got, [](unsigned char b) { return b == 0; });
    return aSize(size(20)) && aSize(size(24));
}

int xClose(sqlite3_file* pf)
{
    LayerFile* f = layerFile(pf);
    if (f->mainDb) {
        const std::lock_guard<std::mutex> lock(gOpenMainFilesMutex);
        gOpenMainFiles.erase(f);
    }
    if (ThreadFiles* t = threadFiles()) {
        if (f->name && !f->mainDb && f->writes > 0 && !databaseOfJournal(f->name).empty())
            t->journalsWritten[f->name] = {f->device, f->inode};
        for (auto it = t->lockedByName.begin(); it != t->lockedByName.end();)
            it = it->second == f ? t->lockedByName.erase(it) : std::next(it);
    }
    return passedOn<&sqlite3_io_methods::xClose>(f);
}

int xRead(sqlite3_file* pf, void* buf, int amount, sqlite3_int64 offset)
{
    LayerFile* f = layerFile(pf);
    int code = 0;
    const int rc = readThrough(f, static_cast<unsigned char*>(buf), amount, offset, &code);
    // A read that failed is told as one, with its cause.
    if (code != 0 && f->name)
        NoteReadFailure(QFile::decodeName(f->name), code);
    return rc;
}

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// A journal's first header: its nonce is noted for the database file its
// change is of (locked on this thread).
void noteJournalNonce(const LayerFile* journal, const void* buf, int amount, sqlite3_int64 offset)
{
    if (!journal->mainJournal || offset != 0 || amount < 16)
        return;
    if (LayerFile* database = lockedFileOfJournal(journal->name)) {
        database->journalNonce = bigEndian32(static_cast<const unsigned char*>(buf) + 12);
        database->nonceKnown = true;
    }
}

// What a write passes on to the file: its bytes as given, or page 1 with
// the note changed; or the error that stops it (the file's header could not
// be read, named with its cause).
struct PassedWrite {
    std::optional<std::string> bytes;
    int error = SQLITE_OK;
};

// Reads the database file's header as it is now (n bytes from offset 0, or
// the note alone at offset 60); the error noted for the database, else
// SQLITE_OK.
int readOwnHeader(LayerFile* database, unsigned char* to, int n, sqlite3_int64 offset)
{
    int code = 0;
    const int rc = readThrough(database, to, n, offset, &code);
    if (rc == SQLITE_OK || (rc == SQLITE_IOERR_SHORT_READ && offset == 0))
        return SQLITE_OK;
    if (database->name)
        NoteReadFailure(QFile::decodeName(database->name), code != 0 ? code : EIO);
    return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : rc;
}

// A journal's image of page 1 carries the note the database file holds
// there, not the one the engine kept in memory (it does not read page 1
// again after a change the note was put in by): so a rollback puts page 1
// back byte for byte, and the image shows the file's header as it was. A
// note that cannot be read stops the change.
PassedWrite imageOfPageOne(LayerFile* journal, const void* buf, int amount, sqlite3_int64 offset)
{
    if (!journal->mainJournal)
        return {};
    // The journal's first header, in full: the mark of a journal whose
    // change notes its nonce in page 1 goes into the header's unused bytes.
    if (offset == 0 && amount >= static_cast<int>(JournalMarkOffset() + JournalMark().size())) {
        std::string header(static_cast<const char*>(buf), static_cast<std::size_t>(amount));
        std::memcpy(header.data() + JournalMarkOffset(), JournalMark().data(), JournalMark().size());
        return {std::move(header)};
    }
    if (amount == 4) {
        journal->recordPage = bigEndian32(static_cast<const unsigned char*>(buf));
        journal->recordAt = offset;
        return {};
    }
    if (journal->recordPage != 1 || offset != journal->recordAt + 4 || amount < 100)
        return {};
    journal->recordPage = 0;
    LayerFile* database = lockedFileOfJournal(journal->name);
    if (!database)
        return {};
    unsigned char note[4];
    if (const int rc = readOwnHeader(database, note, sizeof note, 60); rc != SQLITE_OK)
        return {std::nullopt, rc};
    std::string image(static_cast<const char*>(buf), static_cast<std::size_t>(amount));
    std::memcpy(image.data() + 60, note, sizeof note);
    return {std::move(image)};
}

// Page 1 as a change writes it (its change counter one above the file's):
// the nonce of the change's journal goes into the header's field the
// program owns (offset 60), so that a journal left in the commit is known
// for this file's by what the two hold (JournalContent.h). A rollback
// writes page 1 as the journal kept it, unchanged. A header that cannot be
// read stops the write.
PassedWrite pageOneOfChange(LayerFile* f, const void* buf, int amount, sqlite3_int64 offset)
{
    if (!f->mainDb || !f->nonceKnown || offset != 0 || amount < 100)
        return {};
    unsigned char header[100] {};
    if (const int rc = readOwnHeader(f, header, sizeof header, 0); rc != SQLITE_OK)
        return {std::nullopt, rc};
    const auto* page = static_cast<const unsigned char*>(buf);
    if (bigEndian32(page + 24) != bigEndian32(header + 24) + 1)
        return {};
    std::string written(reinterpret_cast<const char*>(page), static_cast<std::size_t>(amount));
    for (int i = 0; i < 4; ++i)
        written[static_cast<std::size_t>(60 + i)] = static_cast<char>((f->journalNonce >> (24 - 8 * i)) & 0xff);
    return {std::move(written)};
}

int xWrite(sqlite3_file* pf, const void* buf, int amount, sqlite3_int64 offset)
{
    LayerFile* f = layerFile(pf);
    if (const int rc = faultOf(f, SQLITE_IOERR_WRITE); rc != SQLITE_OK)
        return rc;
    if (const int rc = hookedStepOf(f, SQLITE_IOERR_WRITE, DatabaseStep::Write); rc != SQLITE_OK)
        return rc;
    if (const int rc = refusedAsWrittenByAnother(f, SQLITE_IOERR_WRITE); rc != SQLITE_OK)
        return rc;
    ++f->writes;
    noteJournalNonce(f, buf, amount, offset);
    PassedWrite changed = pageOneOfChange(f, buf, amount, offset);
    if (!changed.bytes && changed.error == SQLITE_OK)
        changed = imageOfPageOne(f, buf, amount, offset);
    if (changed.error != SQLITE_OK)
        return changed.error;
    const void* bytes = changed.bytes ? static_cast<const void*>(changed.bytes->data()) : buf;
    const int rc = passedOn<&sqlite3_io_methods::xWrite>(f, bytes, amount, offset);
    keepOwnWrite(f, bytes, amount, offset, rc);
    if (f->mainDb && offset == 0)
        f->changeInPageOne = rc == SQLITE_OK && f->ownChange && changed.bytes.has_value();
    return rc;
}

int xTruncate(sqlite3_file* pf, sqlite3_int64 size)
{
    LayerFile* f = layerFile(pf);
    if (const int rc = faultOf(f, SQLITE_IOERR_TRUNCATE); rc != SQLITE_OK)
        return rc;
    if (const int rc = hookedStepOf(f, SQLITE_IOERR_TRUNCATE, DatabaseStep::Truncate); rc != SQLITE_OK)
        return rc;
    if (const int rc = refusedAsWrittenByAnother(f, SQLITE_IOERR_TRUNCATE); rc != SQLITE_OK)
        return rc;
    ++f->writes;
    const int rc = passedOn<&sqlite3_io_methods::xTruncate>(f, size);
    keepOwnWrite(f, nullptr, 0, size, rc);
    return rc;
}

// Syncs the folder a file's name is in: 0, or the error of the sync. As the
// engine's own layer does, a folder that cannot be opened is not synced.
int syncFolder(const QString& folder)
{
    if (gStepHook)
        if (const int code = gStepHook(folder, DatabaseStep::FolderSync); code != 0)
            return code;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int failed = ::fsync(fd) != 0 ? (errno != 0 ? errno : EIO) : 0;
    ::close(fd);
    return failed;
}

QString folderOf(const char* name) { return QFileInfo(QFile::decodeName(name)).path(); }

int xSync(sqlite3_file* pf, int flags)
{
    LayerFile* f = layerFile(pf);
    if (const int rc = faultOf(f, SQLITE_IOERR_FSYNC); rc != SQLITE_OK)
        return rc;
    if (const int rc = hookedStepOf(f, SQLITE_IOERR_FSYNC, DatabaseStep::Sync); rc != SQLITE_OK)
        return rc;
    const int rc = passedOn<&sqlite3_io_methods::xSync>(f, flags);
    // The change's next write of its database begins a step of its commit.
    if (rc == SQLITE_OK && f->mainJournal)
        if (LayerFile* database = lockedFileOfJournal(f->name))
            database->lookDue = true;
    if (rc != SQLITE_OK || !f->folderSyncDue)
        return rc;
    // A new journal's name is lasting only once its folder is synced. The
    // engine's layer syncs it too but passes over its failure, and would go
    // on to write the database with a journal a crash could take away: the
    // change stops here, the folder named with the cause.
    f->folderSyncDue = false;
    const QString folder = folderOf(f->name);
    if (const int failed = syncFolder(folder); failed != 0) {
        NoteSystemFailure(folder, failed, true);
        return SQLITE_IOERR_DIR_FSYNC;
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* pf, sqlite3_int64* size)
{
    return passedOn<&sqlite3_io_methods::xFileSize>(layerFile(pf), size);
}

// Whether what lies beside a database is the program's own before a change
// begins: a journal only as a regular file with one name (a stale one the
// engine may take up), no write-ahead log or its memory file at all (the
// engine would pass a link that leads nowhere by, and turn to a log it
// finds).
bool besideIsOwn(const char* database)
{
    const QByteArray base(database);
    const QByteArray names[] = {base + "-journal", base + "-wal", base + "-shm"};
    struct stat st[3] {};
    bool there[3] {};
    // Something that is no file is named first, as at the opening.
    for (int i = 0; i < 3; ++i) {
        there[i] = ::lstat(names[i].constData(), &st[i]) == 0;
        if (there[i] && !S_ISREG(st[i].st_mode)) {
            noteRefused(names[i].constData());
            return false;
        }
    }
    if (there[0] && st[0].st_nlink > 1) {
        noteRefused(names[0].constData(), FileFailure::Kind::SecondName);
        return false;
    }
    for (int i = 1; i < 3; ++i) {
        if (there[i]) {
            noteRefused(names[i].constData(), FileFailure::Kind::NotOurs);
            return false;
        }
    }
    return true;
}

// Whether the database's name still leads to the file opened by it, a
// regular file with that name alone: not when another program moved the
// file away and put something (a link to it, a copy) at its name, so that a
// change would be written outside the folder or into another file; and
// only while what lies beside it is its own (besideIsOwn).
bool stillAtItsName(const LayerFile* f)
{
    struct stat st {};
    if (::lstat(f->name, &st) != 0) {
        NoteSystemFailure(QFile::decodeName(f->name), errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        noteRefused(f->name);
        return false;
    }
    if (st.st_dev != f->device || st.st_ino != f->inode) {
        NoteSystemFailure(QFile::decodeName(f->name), ENOENT);
        return false;
    }
    if (st.st_nlink > 1) {
        noteRefused(f->name, FileFailure::Kind::SecondName);
        return false;
    }
    return besideIsOwn(f->name);
}

// Whether the database file holds part of a change this run undid: its
// page 1 carries that change's nonce, and no journal lies beside it that
// the engine would roll in (a journal put back with its file is judged
// when the engine opens it).
bool holdsPartOfAnUndoneChange(LayerFile* f)
{
    if (!gAnyUndone.load(std::memory_order_relaxed))
        return false;
    unsigned char note[4];
    if (realMethods(f)->xRead(f->real, note, sizeof note, 60) != SQLITE_OK || !undone(bigEndian32(note)))
        return false;
    struct stat st {};
    const QByteArray journal = QByteArray(f->name) + "-journal";
    return ::lstat(journal.constData(), &st) != 0 || st.st_size == 0;
}

int xLock(sqlite3_file* pf, int level)
{
    LayerFile* f = layerFile(pf);
    if (ThreadFiles* t = threadFiles(); t && f->mainDb && f->name)
        t->lockedByName[f->name] = f;
    // A read or change begins: another program's write since the
    // connection's own last step is seen before the engine reads anything
    // (it may roll a journal in first).
    if (level == SQLITE_LOCK_SHARED && f->mainDb && writtenByAnother(f))
        f->changedByOther = true;
    if (level == SQLITE_LOCK_SHARED && f->mainDb && f->name && holdsPartOfAnUndoneChange(f)) {
        NoteFileRefused(QFile::decodeName(f->name), FileFailure::Kind::PartOfUndoneChange);
        return SQLITE_IOERR_LOCK;
    }
    if (level >= SQLITE_LOCK_RESERVED && f->mainDb && f->name && !stillAtItsName(f))
        return SQLITE_IOERR_LOCK;
    const int rc = passedOn<&sqlite3_io_methods::xLock>(f, level);
    if (rc == SQLITE_OK && level == SQLITE_LOCK_RESERVED) {
        f->ownChange = true;
        f->lookDue = true;
        f->changeInPageOne = false;
        // What an earlier change's end left to tell is no longer this one's.
        f->storedNotLasting = false;
    }
    return rc;
}

// The journal this thread wrote for the change of the database file f that
// ends now, left at its name because the change was not rolled back: the
// file at the name was replaced, or written by another program, during the
// change, and the rollback was refused as every write into it is. The
// journal is of the content replaced, which the file at the name does not
// hold: left there, it would stop every later step on the name. Where none
// of the change's pages reached the file f, no file needs it: it is
// removed. Otherwise the file that was at the name (moved away) may hold
// them: the journal is moved to a free name of its own beside the
// database, named with the change's failure. A journal someone put at the
// name since the change wrote its own is left as it is.
void clearOwnJournalOfReplacedFile(LayerFile* f)
{
    ThreadFiles* t = threadFiles();
    if (!t || !f->name || (!f->changedByOther && !writtenByAnother(f)))
        return;
    const std::string journal = std::string(f->name) + "-journal";
    const auto it = t->journalsWritten.find(journal);
    if (it == t->journalsWritten.end())
        return;
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
        || st.st_dev != it->second.device || st.st_ino != it->second.inode
        || judged(journal.c_str()).fit != JournalFit::Other)
        return;
    t->journalsWritten.erase(it);
    const QString name = QFile::decodeName(journal.c_str());
    if (f->writes == f->writesBeforeChange) {
        RemoveNoted(name);
        return;
    }
    constexpr int kKeptNames = 100;
    for (int n = 1; n <= kKeptNames; ++n) {
        const QString keptAs =
            name + (n == 1 ? QStringLiteral(".replaced") : QStringLiteral(".replaced-%1").arg(n));
        bool taken = false;
        if (MoveToFreeName(name, keptAs, &taken)) {
            NoteJournalKeptAside(QFile::decodeName(f->name), keptAs);
            return;
        }
        if (!taken) {
            NoteSystemFailure(keptAs, errno != 0 ? errno : EIO, true);
            return;
        }
    }
}

int xUnlock(sqlite3_file* pf, int level)
{
    LayerFile* f = layerFile(pf);
    if (level <= SQLITE_LOCK_SHARED && f->mainDb && f->ownChange)
        clearOwnJournalOfReplacedFile(f);
    const int rc = passedOn<&sqlite3_io_methods::xUnlock>(f, level);
    if (level <= SQLITE_LOCK_SHARED) {
        f->writesBeforeChange = f->writes;
        f->ownChange = false;
        // The change is over: its journal's nonce is no later change's.
        f->nonceKnown = false;
    }
    return rc;
}

int xCheckReservedLock(sqlite3_file* pf, int* out)
{
    return passedOn<&sqlite3_io_methods::xCheckReservedLock>(layerFile(pf), out);
}

int xFileControl(sqlite3_file* pf, int op, void* arg)
{
    LayerFile* f = layerFile(pf);
    const int rc = realMethods(f)->xFileControl(f->real, op, arg);
    // The engine asks before it writes whether the database still lies at
    // its name; when something that is no file took its place, that is the
    // name to tell.
    if (op == SQLITE_FCNTL_HAS_MOVED && rc == SQLITE_OK && arg && *static_cast<int*>(arg) != 0
        && notAFileAt(f->name))
        noteRefused(f->name);
    return rc;
}

int xSectorSize(sqlite3_file* pf) { return realMethods(layerFile(pf))->xSectorSize(layerFile(pf)->real); }

int xDeviceCharacteristics(sqlite3_file* pf)
{
    return realMethods(layerFile(pf))->xDeviceCharacteristics(layerFile(pf)->real);
}

// The program keeps no write-ahead log, so the engine never needs the
// shared memory beside one: a log found beside a database is refused at its
// opening, and so is a map of its memory file.
int xShmMap(sqlite3_file* pf, int, int, int, void volatile**)
{
    LayerFile* f = layerFile(pf);
    if (f->name)
        NoteFileRefused(QFile::decodeName(f->name) + QStringLiteral("-shm"), FileFailure::Kind::NotOurs);
    return SQLITE_IOERR_SHMMAP;
}

int xShmLock(sqlite3_file*, int, int, int) { return SQLITE_IOERR_SHMLOCK; }

void xShmBarrier(sqlite3_file*) {}

int xShmUnmap(sqlite3_file*, int) { return SQLITE_OK; }

int xFetch(sqlite3_file* pf, sqlite3_int64 offset, int amount, void** out)
{
    LayerFile* f = layerFile(pf);
    *out = nullptr;
    if (realMethods(f)->iVersion < 3 || !realMethods(f)->xFetch)
        return SQLITE_OK;
    return passedOn<&sqlite3_io_methods::xFetch>(f, offset, amount, out);
}

int xUnfetch(sqlite3_file* pf, sqlite3_int64 offset, void* p)
{
    LayerFile* f = layerFile(pf);
    if (realMethods(f)->iVersion < 3 || !realMethods(f)->xUnfetch)
        return SQLITE_OK;
    return realMethods(f)->xUnfetch(f->real, offset, p);
}

// The database file last opened on this thread (a connection's own, or one
// attached to it: the copy a VACUUM INTO writes) and the system's error that
// made the platform open it for reading only when it was asked to open it
// for writing too, else 0.
thread_local QByteArray gLastOpenedName;
thread_local int gLastOpenedReadOnlyBecause = 0;

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* pf, int flags, int* outFlags)
{
    LayerFile* f = layerFile(pf);
    std::memset(static_cast<void*>(f), 0, sizeof(LayerFile));
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
    // A pipe, folder, device or link at the name is refused before the
    // platform looks at it (a pipe opened for reading would wait for good).
    if (notAFileAt(name)) {
        noteRefused(name);
        return SQLITE_CANTOPEN;
    }
    // A write-ahead log is none of the program's: the engine would take its
    // pages for the database's, and write the database's into it.
    if (flags & SQLITE_OPEN_WAL) {
        // Named as a look before a change names it: something that is no
        // file beside the database first.
        const QByteArray log(name ? name : "");
        if (!log.endsWith("-wal") || besideIsOwn(log.chopped(4).constData()))
            noteRefused(name, FileFailure::Kind::NotOurs);
        return SQLITE_CANTOPEN;
    }
    // A journal is rolled only into the database file whose content it was
    // written for (whoever made either file, and whenever); one written for
    // another content is neither rolled in nor written over. One the engine
    // would not roll in (empty, its header unfinished) is harmless.
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && name) {
        const JournalJudgement jj = judged(name);
        const JournalFit fit = jj.fit;
        if (refusedUnjudged(name, jj))
            return SQLITE_CANTOPEN;
        if (fit == JournalFit::Other) {
            noteRefused(name, jj.copiedInPart ? FileFailure::Kind::CopiedInPart : FileFailure::Kind::JournalOfAnotherFile);
            return SQLITE_CANTOPEN;
        }
        // Someone's file at the journal's name is neither deleted nor
        // written over.
        if (fit == JournalFit::NotAJournal || (fit == JournalFit::NotHot && !unfinishedJournalOrNothing(name))) {
            struct stat st {};
            const bool secondName = ::lstat(name, &st) == 0 && st.st_nlink > 1;
            noteRefused(name, secondName ? FileFailure::Kind::SecondName : FileFailure::Kind::NotOurs);
            return SQLITE_CANTOPEN;
        }
        // A journal to roll in that came beside the database after the
        // engine looked for one is rolled in at the next read, not written
        // over by a new change.
        if (fit == JournalFit::Fits && (flags & SQLITE_OPEN_CREATE)) {
            NoteSystemFailure(QFile::decodeName(name), EBUSY);
            return SQLITE_CANTOPEN;
        }
    }
    int rc = SQLITE_OK;
    int openErrno = 0;
    bool making = false;
    bool refused = false;
    int readRefused = 0;
    {
        const Guarding guarding(flags);
        rc = gPlatform->xOpen(gPlatform, name, f->real, flags, outFlags);
        openErrno = gOpenErrno;
        making = gOpenMaking;
        refused = gOpenRefused;
        readRefused = gOpenReadRefused;
    }
    // The engine closes a file whose object has methods even when the open
    // failed; the platform's close then runs through ours.
    if (f->real->pMethods)
        f->base.pMethods = &gMethods;
    if (rc != SQLITE_OK || !f->real->pMethods) {
        // A file that may not even be read is told so, not as one that may
        // not be written.
        if (name && !refused && readRefused != 0 && !making)
            NoteReadFailure(QFile::decodeName(name), readRefused);
        else if (name && !refused)
            NoteSystemFailure(QFile::decodeName(name), openErrno != 0 ? openErrno : EIO, making);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    f->name = name;
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && !(flags & SQLITE_OPEN_CREATE))
        if (ThreadFiles* t = threadFiles())
            t->journalsWritten.erase(name);
    f->mainJournal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    if (struct stat st {}; f->mainJournal && ::lstat(name, &st) == 0) {
        f->device = st.st_dev;
        f->inode = st.st_ino;
    }
    f->folderSyncDue = f->mainJournal && (flags & SQLITE_OPEN_CREATE) && name;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        f->mainDb = true;
        {
            const std::lock_guard<std::mutex> lock(gOpenMainFilesMutex);
            gOpenMainFiles.insert(f);
        }
        struct stat st {};
        // Opened without following a link, so the name leads to a file now.
        if (name && ::lstat(name, &st) == 0) {
            f->device = st.st_dev;
            f->inode = st.st_ino;
        }
        if ((flags & SQLITE_OPEN_READWRITE) && outFlags && (*outFlags & SQLITE_OPEN_READONLY))
            f->readOnlyBecause = openErrno != 0 ? openErrno : EACCES;
        gLastOpenedName = name ? QByteArray(name) : QByteArray();
        gLastOpenedReadOnlyBecause = f->readOnlyBecause;
        keepOwnState(f);
    }
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    // The engine removes a journal it takes for stale: only ever its own
    // file, never a pipe, folder, device or link someone put in its place.
    if (notAFileAt(name)) {
        noteRefused(name);
        return SQLITE_IOERR_DELETE;
    }
    // The journal a connection of this thread wrote for its own change is
    // deleted at the change's end (the change is then done): the database
    // file is looked at as the change's writes left it. Another program's
    // write into it meanwhile (a backup copied over it in place), or
    // another file put at its name, means the change is not what the file
    // at the name holds: told as such, and the journal, of no use to that
    // file, is removed still.
    ThreadFiles* t = threadFiles();
    const bool ownChangeEnds = name && t && t->journalsWritten.erase(name) > 0;
    LayerFile* changed = ownChangeEnds ? lockedFileOfJournal(name) : nullptr;
    if (changed && !changed->changedByOther && !writtenByAnother(changed))
        changed = nullptr;
    // Any other journal is deleted only where it belongs to the file at the
    // name (the engine deletes one it takes for stale beside an empty
    // database, and the one it rolled in).
    std::optional<std::uint32_t> undoneNonce;
    if (!ownChangeEnds && name) {
        const JournalJudgement jj = judged(name);
        if (refusedUnjudged(name, jj))
            return SQLITE_IOERR_DELETE;
        if (jj.fit == JournalFit::Fits && !jj.changeWritten && jj.marked)
            undoneNonce = jj.nonce;
        const bool someones =
            jj.fit == JournalFit::NotAJournal || (jj.fit == JournalFit::NotHot && !unfinishedJournalOrNothing(name));
        if (jj.fit == JournalFit::Other || someones) {
            noteRefused(name, someones ? FileFailure::Kind::NotOurs
                              : jj.copiedInPart                  ? FileFailure::Kind::CopiedInPart
                                                                 : FileFailure::Kind::JournalOfAnotherFile);
            return SQLITE_IOERR_DELETE;
        }
    }
    // Whether the change reached the file, as at its commit (not at its
    // rollback, which deletes the journal too): its page 1 is in the file as
    // the change wrote it, and the file is still the one it wrote (looked
    // at above). Asked only where the folder's sync follows, whose failure
    // then tells a stored change.
    LayerFile* database = ownChangeEnds ? lockedFileOfJournal(name) : nullptr;
    const bool changeStored = syncDir && database && !changed && database->changeInPageOne;
    // An own change whose page 1 the file does not hold as the change wrote
    // it is undone (rolled back, or page 1 never written).
    if (database && database->nonceKnown && !changed && !database->changeInPageOne)
        undoneNonce = database->journalNonce;
    errno = 0;
    int rc = gPlatform->xDelete(gPlatform, name, 0);
    // A journal removed that its file does not hold the change of: the
    // change is undone (rolled back, or never written).
    if (rc == SQLITE_OK && undoneNonce)
        noteUndone(*undoneNonce);
    // A file that is not there any more is no failure of the deletion.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_DELETE_NOENT && name)
        NoteSystemFailure(QFile::decodeName(name), errno != 0 ? errno : EIO, true);
    if (changed && (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT)) {
        changed->changedByOther = true;
        NoteFileRefused(QFile::decodeName(changed->name), FileFailure::Kind::ReplacedDuringChange);
        rc = SQLITE_IOERR_DELETE;
    }
    if (rc != SQLITE_OK || !syncDir || !name)
        return rc;
    // The removal is made lasting by the sync of its folder, done here so
    // that its failure names the folder (the file is gone by then).
    const QString folder = folderOf(name);
    const int failed = syncFolder(folder);
    if (failed == 0)
        return SQLITE_OK;
    FileFailure f;
    f.path = folder;
    f.error = failed;
    f.making = true;
    f.stored = changeStored;
    NoteFileFailure(f);
    if (changeStored)
        database->storedNotLasting = true;
    return SQLITE_IOERR_DIR_FSYNC;
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gPlatform->xAccess(gPlatform, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    // The platform follows a link at the database's name to its target (and
    // would make a new database there); the folders above it are followed.
    struct stat st {};
    if (name && ::lstat(name, &st) == 0 && S_ISLNK(st.st_mode)) {
        noteRefused(name);
        return SQLITE_CANTOPEN_SYMLINK;
    }
    return gPlatform->xFullPathname(gPlatform, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return gPlatform->xDlOpen(gPlatform, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gPlatform->xDlError(gPlatform, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return gPlatform->xDlSym(gPlatform, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { gPlatform->xDlClose(gPlatform, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gPlatform->xRandomness(gPlatform, n, out); }
int xSleep(sqlite3_vfs*, int us) { return gPlatform->xSleep(gPlatform, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return gPlatform->xCurrentTime(gPlatform, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out)
{
    return gPlatform->xGetLastError ? gPlatform->xGetLastError(gPlatform, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gPlatform->xCurrentTimeInt64(gPlatform, out); }
int xSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr p)
{
    return gPlatform->xSetSystemCall(gPlatform, name, p);
}
sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs*, const char* name) { return gPlatform->xGetSystemCall(gPlatform, name); }
const char* xNextSystemCall(sqlite3_vfs*, const char* name) { return gPlatform->xNextSystemCall(gPlatform, name); }

bool registerLayerVfs()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    gPlatform = sqlite3_vfs_find(nullptr);
    if (!gPlatform)
        return false;
    // The platform's openings of named files go through guardedOpen.
    if (gPlatform->iVersion >= 3 && gPlatform->xGetSystemCall && gPlatform->xSetSystemCall) {
        gPlatformOpen = reinterpret_cast<OpenCall>(gPlatform->xGetSystemCall(gPlatform, "open"));
        if (gPlatformOpen)
            gPlatform->xSetSystemCall(gPlatform, "open", reinterpret_cast<sqlite3_syscall_ptr>(guardedOpen));
    }

    gMethods = sqlite3_io_methods{};
    gMethods.iVersion = 3;
    gMethods.xClose = xClose;
    gMethods.xRead = xRead;
    gMethods.xWrite = xWrite;
    gMethods.xTruncate = xTruncate;
    gMethods.xSync = xSync;
    gMethods.xFileSize = xFileSize;
    gMethods.xLock = xLock;
    gMethods.xUnlock = xUnlock;
    gMethods.xCheckReservedLock = xCheckReservedLock;
    gMethods.xFileControl = xFileControl;
    gMethods.xSectorSize = xSectorSize;
    gMethods.xDeviceCharacteristics = xDeviceCharacteristics;
    gMethods.xShmMap = xShmMap;
    gMethods.xShmLock = xShmLock;
    gMethods.xShmBarrier = xShmBarrier;
    gMethods.xShmUnmap = xShmUnmap;
    gMethods.xFetch = xFetch;
    gMethods.xUnfetch = xUnfetch;

    sqlite3_vfs& v = gLayerVfs;
    v = sqlite3_vfs{};
    v.iVersion = gPlatform->iVersion < 3 ? gPlatform->iVersion : 3;
    v.szOsFile = static_cast<int>(kRealOffset) + gPlatform->szOsFile;
    v.mxPathname = gPlatform->mxPathname;
    v.zName = "kv-database-files";
    v.xOpen = xOpen;
    v.xDelete = xDelete;
    v.xAccess = xAccess;
    v.xFullPathname = xFullPathname;
    v.xDlOpen = gPlatform->xDlOpen ? xDlOpen : nullptr;
    v.xDlError = gPlatform->xDlError ? xDlError : nullptr;
    v.xDlSym = gPlatform->xDlSym ? xDlSym : nullptr;
    v.xDlClose = gPlatform->xDlClose ? xDlClose : nullptr;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    if (v.iVersion >= 2)
        v.xCurrentTimeInt64 = gPlatform->xCurrentTimeInt64 ? xCurrentTimeInt64 : nullptr;
    if (v.iVersion >= 3) {
        v.xSetSystemCall = gPlatform->xSetSystemCall ? xSetSystemCall : nullptr;
        v.xGetSystemCall = gPlatform->xGetSystemCall ? xGetSystemCall : nullptr;
        v.xNextSystemCall = gPlatform->xNextSystemCall ? xNextSystemCall : nullptr;
    }
    return sqlite3_vfs_register(&v, 1) == SQLITE_OK;
}

}  // namespace

void UseDatabaseFileLayer()
{
    static const bool registered = registerLayerVfs();
    (void)registered;
}

namespace {

LayerFile* mainFileOf(sqlite3* handle)
{
    sqlite3_file* file = nullptr;
    if (!handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || file->pMethods != &gMethods)
        return nullptr;
    return layerFile(file);
}

}  // namespace

bool OpenedDatabaseFile(sqlite3* handle, std::uint64_t* device, std::uint64_t* inode)
{
    const LayerFile* f = mainFileOf(handle);
    if (!f)
        return false;
    *device = static_cast<std::uint64_t>(f->device);
    *inode = static_cast<std::uint64_t>(f->inode);
    return true;
}

int DatabaseOpenedReadOnlyBecause(sqlite3* handle)
{
    const LayerFile* f = mainFileOf(handle);
    return f ? f->readOnlyBecause : 0;
}

int LastOpenedReadOnlyBecause(const QString& path)
{
    return !gLastOpenedName.isEmpty() && gLastOpenedName == QFile::encodeName(path) ? gLastOpenedReadOnlyBecause : 0;
}

QString RefusedDatabaseFile()
{
    const std::optional<FileFailure> f = FirstFileFailure();
    const bool refused = f
                         && (f->kind == FileFailure::Kind::NotAFile || f->kind == FileFailure::Kind::SecondName
                             || f->kind == FileFailure::Kind::NotOurs
                             || f->kind == FileFailure::Kind::JournalOfAnotherFile
                             || f->kind == FileFailure::Kind::CopiedInPart
                             || f->kind == FileFailure::Kind::PartOfUndoneChange
                             || f->kind == FileFailure::Kind::OtherProgram);
    return refused ? f->path : QString();
}
void ForgetRefusedDatabaseFile() { ForgetFileFailure(); }
void NoteRefusedDatabaseFile(const QString& path) { NoteFileRefused(path, FileFailure::Kind::NotAFile); }
QString RefusedDatabaseFileWords()
{
    const std::optional<FileFailure> f = FirstFileFailure();
    return f ? QStringLiteral("\r\n\r\n") + FileFailureWords(*f, QStringLiteral("操作")) : QString();
}

void SetDatabaseFaultForTest(const DatabaseFault& fault)
{
    gFaultAt.store(0, std::memory_order_relaxed);
    gFaultError.store(fault.error, std::memory_order_relaxed);
    gFaultPersists.store(fault.persist, std::memory_order_relaxed);
    if (fault.n > 0)
        gFaultAt.store(gSteps.load(std::memory_order_relaxed) + static_cast<std::uint64_t>(fault.n),
                       std::memory_order_relaxed);
}

std::uint64_t DatabaseFileStepsForTest() { return gSteps.load(std::memory_order_relaxed); }

void SetDatabaseStepHookForTest(std::function<int(const QString& file, DatabaseStep step)> hook)
{
    gStepHook = std::move(hook);
}

std::uint64_t DatabaseFileWrites(sqlite3* handle)
{
    const LayerFile* f = mainFileOf(handle);
    return f ? f->writes : 0;
}

bool TakeChangeStoredNotLasting(sqlite3* handle)
{
    LayerFile* f = mainFileOf(handle);
    if (!f || !f->storedNotLasting)
        return false;
    f->storedNotLasting = false;
    return true;
}

bool DatabaseFileChangedSinceLastStep(sqlite3* handle)
{
    LayerFile* f = mainFileOf(handle);
    if (!f)
        return false;
    if (f->changedByOther)
        return true;
    FileState now;
    switch (contentAtName(f, &now)) {
    case Content::Another:
        return true;
    case Content::Unread:
        // What the file holds is not known: the engine reads its pages
        // again, and meets the cause itself where it lasts.
        sqlite3_db_release_memory(handle);
        return false;
    case Content::Own:
        break;
    }
    // Nothing was known of the file when the connection opened it: it is
    // taken as it is now.
    if (!f->ownKnown) {
        keepOwnState(f);
        return false;
    }
    // The content the connection's own steps left, its times or status
    // changed alone (a touch; its rights, owner, links or attributes; a
    // copy with the same header and size written over it, its time set
    // back): the file is not taken up again, the engine reads its pages
    // again. Times the connection's own writes moved are the file's own.
    if (f->ownTimesKnown
        && (!sameTime(now.modified, f->ownModified) || !sameTime(now.statusChange, f->ownStatusChange)))
        sqlite3_db_release_memory(handle);
    f->ownTimesKnown = true;
    f->ownModified = now.modified;
    f->ownStatusChange = now.statusChange;
    return false;
}

}  // namespace kv
