#include "store/GatheredWrites.h"

#include "platform/RegularFile.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// The longest run kept back: sixteen pages. (The platform's write may take
// no more than 128 KiB at once.)
constexpr int kMaxRun = 64 * 1024;

// One open file: the platform's file object lies right behind it.
struct GatherFile {
    sqlite3_file base;  // first: the engine sees this
    sqlite3_file* real;
    // The database for its rollback journal and the other way round, while
    // both are open; null otherwise.
    GatherFile* partner;
    // The name the engine opened a database by (valid until the close);
    // null for every other file.
    const char* name;
    // The file a database's name led to when it was opened: a change is
    // begun only while the name still leads to it.
    dev_t device;
    ino_t inode;
    bool gathers;  // a database or its rollback journal; other files are passed through
    char* run;     // bytes written but not yet passed on
    int runSize;
    sqlite3_int64 runStart;
};

constexpr std::size_t kRealOffset = (sizeof(GatherFile) + 15) / 16 * 16;

sqlite3_vfs* gPlatform = nullptr;
sqlite3_vfs gGatherVfs;
sqlite3_io_methods gMethods;
std::atomic<std::uint64_t> gHanded{0};
std::atomic<std::uint64_t> gIssued{0};

// The last name refused on this thread, and whether the platform's openings
// on this thread are the ones of a file the engine opens by name (inside
// xOpen and xShmMap below).
thread_local QString gRefused;
thread_local int gGuarding = 0;
using OpenCall = int (*)(const char*, int, int);
OpenCall gPlatformOpen = nullptr;

void noteRefused(const char* name) { gRefused = QFile::decodeName(name); }

// Whether something other than a regular file lies at the name itself.
bool notAFileAt(const char* name)
{
    struct stat st {};
    return name && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

// The platform's opening of a file the engine names: never through a link,
// never waiting on a pipe, and only what is a regular file once opened is
// kept (a pipe put at the name after the look in xOpen is refused too).
// Every other opening (the folder synced after a commit, the system's
// source of randomness) passes unchanged.
int guardedOpen(const char* name, int flags, int mode)
{
    if (gGuarding == 0)
        return gPlatformOpen(name, flags, mode);
    const int fd = gPlatformOpen(name, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR)
            noteRefused(name);
        return fd;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        noteRefused(name);
        errno = ENXIO;
        return -1;
    }
    const int now = ::fcntl(fd, F_GETFL);
    if (!(flags & O_NONBLOCK) && now >= 0)
        ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    return fd;
}

struct Guarding {
    Guarding() { ++gGuarding; }
    ~Guarding() { --gGuarding; }
    Guarding(const Guarding&) = delete;
    Guarding& operator=(const Guarding&) = delete;
};

GatherFile* gatherFile(sqlite3_file* f) { return reinterpret_cast<GatherFile*>(f); }
const sqlite3_io_methods* realMethods(GatherFile* f) { return f->real->pMethods; }

// Passes the kept-back run of f on to its file.
int passOn(GatherFile* f)
{
    if (!f || f->runSize == 0)
        return SQLITE_OK;
    const int size = f->runSize;
    f->runSize = 0;
    gIssued.fetch_add(1, std::memory_order_relaxed);
    return realMethods(f)->xWrite(f->real, f->run, size, f->runStart);
}

// Before any operation on f other than a write that continues its run: what
// was written to the pair so far reaches the files. (At most one of the
// pair holds a run: writing to one passes the other's on first.)
int settle(GatherFile* f)
{
    const int rc = passOn(f->partner);
    const int own = passOn(f);
    return rc != SQLITE_OK ? rc : own;
}

int xClose(sqlite3_file* pf)
{
    GatherFile* f = gatherFile(pf);
    int rc = settle(f);
    if (f->partner)
        f->partner->partner = nullptr;
    f->partner = nullptr;
    const int closed = realMethods(f)->xClose(f->real);
    sqlite3_free(f->run);
    f->run = nullptr;
    return rc != SQLITE_OK ? rc : closed;
}

int xRead(sqlite3_file* pf, void* buf, int amount, sqlite3_int64 offset)
{
    GatherFile* f = gatherFile(pf);
    const int rc = settle(f);
    return rc != SQLITE_OK ? rc : realMethods(f)->xRead(f->real, buf, amount, offset);
}

int xWrite(sqlite3_file* pf, const void* buf, int amount, sqlite3_int64 offset)
{
    GatherFile* f = gatherFile(pf);
    gHanded.fetch_add(1, std::memory_order_relaxed);
    if (!f->gathers) {
        gIssued.fetch_add(1, std::memory_order_relaxed);
        return realMethods(f)->xWrite(f->real, buf, amount, offset);
    }
    int rc = passOn(f->partner);
    if (rc != SQLITE_OK)
        return rc;
    if (f->runSize > 0 && offset == f->runStart + f->runSize && amount <= kMaxRun - f->runSize) {
        std::memcpy(f->run + f->runSize, buf, static_cast<std::size_t>(amount));
        f->runSize += amount;
        return SQLITE_OK;
    }
    rc = passOn(f);
    if (rc != SQLITE_OK)
        return rc;
    if (!f->run && amount < kMaxRun)
        f->run = static_cast<char*>(sqlite3_malloc(kMaxRun));
    if (!f->run || amount >= kMaxRun) {
        gIssued.fetch_add(1, std::memory_order_relaxed);
        return realMethods(f)->xWrite(f->real, buf, amount, offset);
    }
    std::memcpy(f->run, buf, static_cast<std::size_t>(amount));
    f->runSize = amount;
    f->runStart = offset;
    return SQLITE_OK;
}

// Brings the file's gathered writes to the file, then passes the call on to
// the real file; an error of the writing is the call's.
template <auto Method, class... Args>
int settledThen(GatherFile* f, Args... args)
{
    const int rc = settle(f);
    return rc != SQLITE_OK ? rc : (realMethods(f)->*Method)(f->real, args...);
}

int xTruncate(sqlite3_file* pf, sqlite3_int64 size) { return settledThen<&sqlite3_io_methods::xTruncate>(gatherFile(pf), size); }

int xSync(sqlite3_file* pf, int flags) { return settledThen<&sqlite3_io_methods::xSync>(gatherFile(pf), flags); }

int xFileSize(sqlite3_file* pf, sqlite3_int64* size) { return settledThen<&sqlite3_io_methods::xFileSize>(gatherFile(pf), size); }

// Whether the database's name still leads to the file opened by it: not when
// another program moved the file away and put something (a link to it, say)
// at its name, so that a change would be written outside the folder.
bool stillAtItsName(const GatherFile* f)
{
    struct stat st {};
    if (::lstat(f->name, &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        noteRefused(f->name);
        return false;
    }
    return st.st_dev == f->device && st.st_ino == f->inode;
}

int xLock(sqlite3_file* pf, int level)
{
    GatherFile* f = gatherFile(pf);
    if (level >= SQLITE_LOCK_RESERVED && f->name && !stillAtItsName(f))
        return SQLITE_IOERR_LOCK;
    return settledThen<&sqlite3_io_methods::xLock>(f, level);
}

int xUnlock(sqlite3_file* pf, int level) { return settledThen<&sqlite3_io_methods::xUnlock>(gatherFile(pf), level); }

int xCheckReservedLock(sqlite3_file* pf, int* out) { return settledThen<&sqlite3_io_methods::xCheckReservedLock>(gatherFile(pf), out); }

int xFileControl(sqlite3_file* pf, int op, void* arg)
{
    GatherFile* f = gatherFile(pf);
    const int rc = settledThen<&sqlite3_io_methods::xFileControl>(f, op, arg);
    // The engine asks before it writes whether the database still lies at
    // its name; when something that is no file took its place, that is the
    // name to tell.
    if (op == SQLITE_FCNTL_HAS_MOVED && rc == SQLITE_OK && arg && *static_cast<int*>(arg) != 0
        && notAFileAt(f->name))
        noteRefused(f->name);
    return rc;
}

int xSectorSize(sqlite3_file* pf) { return realMethods(gatherFile(pf))->xSectorSize(gatherFile(pf)->real); }

int xDeviceCharacteristics(sqlite3_file* pf)
{
    return realMethods(gatherFile(pf))->xDeviceCharacteristics(gatherFile(pf)->real);
}

int xShmMap(sqlite3_file* pf, int region, int size, int extend, void volatile** out)
{
    GatherFile* f = gatherFile(pf);
    if (realMethods(f)->iVersion < 2 || !realMethods(f)->xShmMap)
        return SQLITE_IOERR_SHMMAP;
    // The first map opens the shared-memory file beside the database.
    const Guarding guarding;
    return settledThen<&sqlite3_io_methods::xShmMap>(f, region, size, extend, out);
}

int xShmLock(sqlite3_file* pf, int offset, int n, int flags)
{
    GatherFile* f = gatherFile(pf);
    if (realMethods(f)->iVersion < 2 || !realMethods(f)->xShmLock)
        return SQLITE_IOERR_SHMLOCK;
    return settledThen<&sqlite3_io_methods::xShmLock>(f, offset, n, flags);
}

void xShmBarrier(sqlite3_file* pf)
{
    GatherFile* f = gatherFile(pf);
    if (realMethods(f)->iVersion >= 2 && realMethods(f)->xShmBarrier) {
        settle(f);
        realMethods(f)->xShmBarrier(f->real);
    }
}

int xShmUnmap(sqlite3_file* pf, int deleteFlag)
{
    GatherFile* f = gatherFile(pf);
    if (realMethods(f)->iVersion < 2 || !realMethods(f)->xShmUnmap)
        return SQLITE_OK;
    return settledThen<&sqlite3_io_methods::xShmUnmap>(f, deleteFlag);
}

int xFetch(sqlite3_file* pf, sqlite3_int64 offset, int amount, void** out)
{
    GatherFile* f = gatherFile(pf);
    *out = nullptr;
    if (realMethods(f)->iVersion < 3 || !realMethods(f)->xFetch)
        return SQLITE_OK;
    return settledThen<&sqlite3_io_methods::xFetch>(f, offset, amount, out);
}

int xUnfetch(sqlite3_file* pf, sqlite3_int64 offset, void* p)
{
    GatherFile* f = gatherFile(pf);
    if (realMethods(f)->iVersion < 3 || !realMethods(f)->xUnfetch)
        return SQLITE_OK;
    return realMethods(f)->xUnfetch(f->real, offset, p);
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* pf, int flags, int* outFlags)
{
    GatherFile* f = gatherFile(pf);
    std::memset(static_cast<void*>(f), 0, sizeof(GatherFile));
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
    // A pipe, folder, device or link at the name is refused before the
    // platform looks at it (a pipe opened for reading would wait for good).
    if (notAFileAt(name)) {
        noteRefused(name);
        return SQLITE_CANTOPEN;
    }
    int rc = SQLITE_OK;
    {
        const Guarding guarding;
        rc = gPlatform->xOpen(gPlatform, name, f->real, flags, outFlags);
    }
    // The engine closes a file whose object has methods even when the open
    // failed; the platform's close then runs through ours.
    if (f->real->pMethods)
        f->base.pMethods = &gMethods;
    if (rc != SQLITE_OK || !f->real->pMethods)
        return rc;
    f->gathers = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        struct stat st {};
        // Opened without following a link, so the name leads to a file now.
        if (name && ::lstat(name, &st) == 0) {
            f->name = name;
            f->device = st.st_dev;
            f->inode = st.st_ino;
        }
    }
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && name) {
        sqlite3_file* db = sqlite3_database_file_object(name);
        if (db && db->pMethods == &gMethods) {
            GatherFile* owner = gatherFile(db);
            passOn(owner);
            if (owner->partner)
                owner->partner->partner = nullptr;
            owner->partner = f;
            f->partner = owner;
        }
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
    return gPlatform->xDelete(gPlatform, name, syncDir);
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

bool registerGatherVfs()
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

    sqlite3_vfs& v = gGatherVfs;
    v = sqlite3_vfs{};
    v.iVersion = gPlatform->iVersion < 3 ? gPlatform->iVersion : 3;
    v.szOsFile = static_cast<int>(kRealOffset) + gPlatform->szOsFile;
    v.mxPathname = gPlatform->mxPathname;
    v.zName = "kv-gathered-writes";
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

void UseGatheredWrites()
{
    static const bool registered = registerGatherVfs();
    (void)registered;
}

QString RefusedDatabaseFile() { return gRefused; }
void ForgetRefusedDatabaseFile() { gRefused.clear(); }
void NoteRefusedDatabaseFile(const QString& path) { gRefused = path; }
QString RefusedDatabaseFileWords()
{
    return gRefused.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + NotAFileMessage(gRefused);
}

GatheredWriteCounts GatheredWriteCountsNow()
{
    return {gHanded.load(std::memory_order_relaxed), gIssued.load(std::memory_order_relaxed)};
}

}  // namespace kv
