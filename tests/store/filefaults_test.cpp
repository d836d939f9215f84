// The databases' file layer under faults of the file system. A file layer
// below it fails one write, sync, truncation or lock at a time, in turn,
// during a scene save and a compaction of the user database; and, for the
// save, the power is cut at each of them and right after the save: every
// file then holds only what was synced (the worst a cut can leave). After each, the database is whole
// (integrity check), the message told the truth, and everything reported
// saved is there when the database is opened again.
#include "platform/Clock.h"
#include "scene/Builder.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/Compaction.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <string>

using namespace kv;

namespace {

// ---- The fault-injecting file layer ------------------------------------------------------

enum class Op { Write, Sync, Truncate, Lock };
constexpr std::array<Op, 4> kOps{Op::Write, Op::Sync, Op::Truncate, Op::Lock};
const char* opName(Op op)
{
    switch (op) {
    case Op::Write: return "write";
    case Op::Sync: return "sync";
    case Op::Truncate: return "truncate";
    case Op::Lock: return "lock";
    }
    return "?";
}

enum class Fault {
    Error,     // the one call fails; everything else goes on
    PowerCut,  // the call and every call after it fail; the files keep what was synced
};

struct FaultPlan {
    bool armed = false;
    Op op = Op::Write;
    int nth = 0;  // 1-based, among the calls of that kind since arming
    Fault fault = Fault::Error;
    // Also every truncation fails (the one a rollback makes to cut the file
    // back to its old size among them).
    bool truncationsFail = false;
};

struct FaultState {
    FaultPlan plan;
    std::array<int, 4> counts{};  // calls since arming, by kind
    bool cut = false;             // the power is off
    // What each named file holds on the disk: what was synced (none for a
    // file that was never synced since it was made, or was deleted).
    std::map<std::string, std::optional<std::string>> durable;
};

FaultState gFaults;
sqlite3_vfs* gBelow = nullptr;
sqlite3_vfs gFaultVfs;
sqlite3_io_methods gFaultMethods;

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string name;  // empty for a file without a name
};
constexpr std::size_t kFaultRealOffset = (sizeof(FaultFile) + 15) / 16 * 16;

FaultFile* faultFile(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
const sqlite3_io_methods* below(FaultFile* f) { return f->real->pMethods; }

std::optional<std::string> fileBytes(const std::string& name)
{
    QFile f(QFile::decodeName(name.c_str()));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Whether this call fails: counts it and applies the plan.
bool fails(Op op)
{
    if (gFaults.cut)
        return true;
    if (!gFaults.plan.armed)
        return false;
    const int n = ++gFaults.counts[static_cast<std::size_t>(op)];
    if (op == Op::Truncate && gFaults.plan.truncationsFail)
        return true;
    if (op != gFaults.plan.op || n != gFaults.plan.nth)
        return false;
    if (gFaults.plan.fault == Fault::PowerCut)
        gFaults.cut = true;
    return true;
}

int fClose(sqlite3_file* pf)
{
    FaultFile* f = faultFile(pf);
    const int rc = below(f)->xClose(f->real);
    f->name.~basic_string();
    return rc;
}
int fRead(sqlite3_file* pf, void* buf, int n, sqlite3_int64 off)
{
    FaultFile* f = faultFile(pf);
    if (gFaults.cut)
        return SQLITE_IOERR_READ;
    return below(f)->xRead(f->real, buf, n, off);
}
int fWrite(sqlite3_file* pf, const void* buf, int n, sqlite3_int64 off)
{
    FaultFile* f = faultFile(pf);
    if (fails(Op::Write))
        return SQLITE_IOERR_WRITE;
    return below(f)->xWrite(f->real, buf, n, off);
}
int fTruncate(sqlite3_file* pf, sqlite3_int64 size)
{
    FaultFile* f = faultFile(pf);
    if (fails(Op::Truncate))
        return SQLITE_IOERR_TRUNCATE;
    return below(f)->xTruncate(f->real, size);
}
int fSync(sqlite3_file* pf, int flags)
{
    FaultFile* f = faultFile(pf);
    if (fails(Op::Sync))
        return SQLITE_IOERR_FSYNC;
    const int rc = below(f)->xSync(f->real, flags);
    if (rc == SQLITE_OK && !f->name.empty())
        gFaults.durable[f->name] = fileBytes(f->name);
    return rc;
}
int fFileSize(sqlite3_file* pf, sqlite3_int64* size)
{
    FaultFile* f = faultFile(pf);
    if (gFaults.cut)
        return SQLITE_IOERR_FSTAT;
    return below(f)->xFileSize(f->real, size);
}
int fLock(sqlite3_file* pf, int level)
{
    FaultFile* f = faultFile(pf);
    if (fails(Op::Lock))
        return SQLITE_IOERR_LOCK;
    return below(f)->xLock(f->real, level);
}
int fUnlock(sqlite3_file* pf, int level)
{
    FaultFile* f = faultFile(pf);
    return below(f)->xUnlock(f->real, level);
}
int fCheckReservedLock(sqlite3_file* pf, int* out)
{
    FaultFile* f = faultFile(pf);
    if (gFaults.cut)
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    return below(f)->xCheckReservedLock(f->real, out);
}
int fFileControl(sqlite3_file* pf, int op, void* arg)
{
    FaultFile* f = faultFile(pf);
    return below(f)->xFileControl(f->real, op, arg);
}
int fSectorSize(sqlite3_file* pf) { return below(faultFile(pf))->xSectorSize(faultFile(pf)->real); }
int fDeviceCharacteristics(sqlite3_file* pf)
{
    return below(faultFile(pf))->xDeviceCharacteristics(faultFile(pf)->real);
}

int fOpen(sqlite3_vfs*, const char* name, sqlite3_file* pf, int flags, int* outFlags)
{
    FaultFile* f = faultFile(pf);
    std::memset(static_cast<void*>(f), 0, sizeof(FaultFile));
    new (&f->name) std::string(name ? name : "");
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kFaultRealOffset);
    if (gFaults.cut) {
        f->name.~basic_string();
        return SQLITE_CANTOPEN;
    }
    const int rc = gBelow->xOpen(gBelow, name, f->real, flags, outFlags);
    if (f->real->pMethods) {
        f->base.pMethods = &gFaultMethods;
    } else {
        f->name.~basic_string();
        return rc;
    }
    // A file first seen holds what it held before (made by earlier, synced
    // work); one made just now holds nothing until it is synced.
    if (rc == SQLITE_OK && !f->name.empty() && !gFaults.durable.count(f->name))
        gFaults.durable[f->name] = (flags & SQLITE_OPEN_CREATE) && fileBytes(f->name) == std::string()
                                       ? std::nullopt
                                       : fileBytes(f->name);
    return rc;
}
int fDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (gFaults.cut)
        return SQLITE_IOERR_DELETE;
    const int rc = gBelow->xDelete(gBelow, name, syncDir);
    if (rc == SQLITE_OK && name)
        gFaults.durable[name] = std::nullopt;
    return rc;
}
int fAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    if (gFaults.cut)
        return SQLITE_IOERR_ACCESS;
    return gBelow->xAccess(gBelow, name, flags, out);
}
int fFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return gBelow->xFullPathname(gBelow, name, n, out); }
int fRandomness(sqlite3_vfs*, int n, char* out) { return gBelow->xRandomness(gBelow, n, out); }
int fSleep(sqlite3_vfs*, int us) { return gBelow->xSleep(gBelow, us); }
int fCurrentTime(sqlite3_vfs*, double* out) { return gBelow->xCurrentTime(gBelow, out); }
int fCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gBelow->xCurrentTimeInt64(gBelow, out); }
int fGetLastError(sqlite3_vfs*, int n, char* out) { return gBelow->xGetLastError ? gBelow->xGetLastError(gBelow, n, out) : 0; }

// Installed before anything opens a database, so that the gathering layer
// takes it as the platform's file layer and sits right above it.
bool installFaultLayer()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    gBelow = sqlite3_vfs_find(nullptr);
    if (!gBelow)
        return false;
    gFaultMethods = sqlite3_io_methods{};
    gFaultMethods.iVersion = 1;
    gFaultMethods.xClose = fClose;
    gFaultMethods.xRead = fRead;
    gFaultMethods.xWrite = fWrite;
    gFaultMethods.xTruncate = fTruncate;
    gFaultMethods.xSync = fSync;
    gFaultMethods.xFileSize = fFileSize;
    gFaultMethods.xLock = fLock;
    gFaultMethods.xUnlock = fUnlock;
    gFaultMethods.xCheckReservedLock = fCheckReservedLock;
    gFaultMethods.xFileControl = fFileControl;
    gFaultMethods.xSectorSize = fSectorSize;
    gFaultMethods.xDeviceCharacteristics = fDeviceCharacteristics;
    sqlite3_vfs& v = gFaultVfs;
    v = sqlite3_vfs{};
    v.iVersion = 2;
    v.szOsFile = static_cast<int>(kFaultRealOffset) + gBelow->szOsFile;
    v.mxPathname = gBelow->mxPathname;
    v.zName = "kv-test-faults";
    v.xOpen = fOpen;
    v.xDelete = fDelete;
    v.xAccess = fAccess;
    v.xFullPathname = fFullPathname;
    v.xRandomness = fRandomness;
    v.xSleep = fSleep;
    v.xCurrentTime = fCurrentTime;
    v.xCurrentTimeInt64 = fCurrentTimeInt64;
    v.xGetLastError = fGetLastError;
    return sqlite3_vfs_register(&v, 1) == SQLITE_OK;
}
const bool kFaultLayerInstalled = installFaultLayer();

// After a cut: every file as the disk keeps it.
void restoreDurableFiles()
{
    for (const auto& [name, bytes] : gFaults.durable) {
        const QString path = QFile::decodeName(name.c_str());
        if (!bytes) {
            QFile::remove(path);
            continue;
        }
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes->data(), static_cast<qint64>(bytes->size()));
    }
}

void arm(Op op, int nth, Fault fault, bool truncationsFail = false)
{
    gFaults.plan = {true, op, nth, fault, truncationsFail};
    gFaults.counts = {};
    gFaults.cut = false;
}
// Calls of each kind made while armed without a fault to make.
void armForCounting()
{
    gFaults.plan = {true, Op::Write, 0, Fault::Error, false};
    gFaults.counts = {};
    gFaults.cut = false;
}
void disarm() { gFaults.plan.armed = false; }

// ---- The program under the faults ------------------------------------------------------

QString integrity(SceneDatabase& db)
{
    SceneCursor c = db.Select(QStringLiteral("PRAGMA integrity_check"));
    return c.Next() ? c.ValueAt(0).toString() : QStringLiteral("(no answer)");
}

class FileFaults : public ::testing::Test {
protected:
    std::optional<test::TempRoots> roots;
    std::optional<test::ScriptedDialogs> dialogs;
    QString sceneId;

    void SetUp() override { ASSERT_TRUE(kFaultLayerInstalled); }
    void TearDown() override
    {
        disarm();
        gFaults.cut = false;
        test::ResetProgramState();
        SetClockForTest({});
    }

    // A fresh program with one saved scene (the user was told it was saved).
    void startWithSavedScene()
    {
        test::ResetProgramState();
        dialogs.reset();
        roots.reset();
        gFaults.durable.clear();
        roots.emplace();
        dialogs.emplace();
        test::OpenOwnSceneStore();
        test::MakeSmallOwnScene(QStringLiteral("Fault"), QStringLiteral("障害"));
        ASSERT_TRUE(SaveSceneAs(QStringLiteral("障害")));
        ASSERT_TRUE(dialogs->messages.isEmpty());
        sceneId = Trim(gSceneHeader.Scene_ID);
    }

    // The change the faulted save stores: many more key points (the file
    // grows by more than the gathering layer keeps back at once), players
    // moved, a longer scene.
    static void changeScene()
    {
        for (short p = 4; p <= 96; p += 4)
            TimeKeyData(p, 0, 3.0f, QString(), QString());
        for (short n = 1; n <= 17; ++n)
            Team1PlayerPos(n, 60, 1.5f * n, -2, 45);
        gSceneHeader.dt007 = 12.5f;
        RecalcMotion();
    }

    // The stored scene after the program is started again.
    QString storedMark(QString* check)
    {
        test::ResetProgramState();
        try {
            OpenDatabases();
            *check = integrity(gUserDb);
            return SceneSaveMark(gUserDb, sceneId);
        } catch (const std::exception& e) {
            *check = QStringLiteral("unreadable: ") + QString::fromUtf8(e.what());
            return QString();
        }
    }
    // Ends the program: what was synced is what the disk keeps.
    void cutPower()
    {
        gUserDb.Close();
        gSampleDb.Close();
        restoreDurableFiles();
        gFaults.cut = false;
    }
};

// The marks of the scene before and after the save, and the calls of each
// kind the save makes.
struct SaveRun {
    QString before, after;
    std::array<int, 4> counts{};
};

TEST_F(FileFaults, ASaveUnderEveryFaultKeepsTheDatabaseWholeAndTellsTheTruth)
{
    SaveRun ref;
    startWithSavedScene();
    ref.before = SceneSaveMark(gUserDb, sceneId);
    changeScene();
    armForCounting();
    ASSERT_TRUE(OverwriteScene());
    disarm();
    ref.counts = gFaults.counts;
    ref.after = SceneSaveMark(gUserDb, sceneId);
    ASSERT_NE(ref.before, ref.after);
    for (Op op : kOps)
        std::printf("a save makes %d %s calls\n", ref.counts[static_cast<std::size_t>(op)], opName(op));
    ASSERT_GT(ref.counts[static_cast<std::size_t>(Op::Write)], 0);
    ASSERT_GT(ref.counts[static_cast<std::size_t>(Op::Sync)], 0);
    ASSERT_GT(ref.counts[static_cast<std::size_t>(Op::Lock)], 0);

    auto faultedSave = [&](Op op, int nth, Fault fault, bool truncationsFail) -> int {
        SCOPED_TRACE(std::string(fault == Fault::Error ? "error" : "power cut") + " at " + opName(op) + " "
                     + std::to_string(nth) + (truncationsFail ? ", every truncation failing" : ""));
        startWithSavedScene();
        EXPECT_EQ(SceneSaveMark(gUserDb, sceneId), ref.before);
        changeScene();
        arm(op, nth, fault, truncationsFail);
        const bool saved = OverwriteScene();
        const int truncations = gFaults.counts[static_cast<std::size_t>(Op::Truncate)];
        disarm();
        // The power goes at the fault or, when the save got past it, right
        // after the save: what it reported saved must be on the disk.
        if (fault == Fault::PowerCut)
            cutPower();
        // The user is told of a failure exactly when the save returns false.
        EXPECT_EQ(std::any_of(dialogs->messages.cbegin(), dialogs->messages.cend(),
                              [](const QString& m) { return m.startsWith(kSaveFailedMessage); }),
                  !saved);
        QString check;
        const QString stored = storedMark(&check);
        EXPECT_EQ(check.toStdString(), "ok");
        if (saved) {
            EXPECT_EQ(stored.toStdString(), ref.after.toStdString()) << "a save reported made is not stored";
        } else if (fault == Fault::Error) {
            EXPECT_EQ(stored.toStdString(), ref.before.toStdString()) << "a save reported failed changed the scene";
        } else {
            EXPECT_TRUE(stored == ref.before || stored == ref.after) << "the scene is neither save";
        }
        return truncations;
    };
    for (Fault fault : {Fault::Error, Fault::PowerCut})
        for (Op op : kOps)
            // One more than the calls counted: a fault that never comes
            // leaves a save that is simply made.
            for (int nth = 1; nth <= ref.counts[static_cast<std::size_t>(op)] + 1; ++nth)
                faultedSave(op, nth, fault, false);
    // A save makes no truncation of its own; the rollback after a failed
    // write does, to cut the grown file back. It fails too.
    int truncationsFailed = 0;
    for (int nth = 1; nth <= ref.counts[static_cast<std::size_t>(Op::Write)]; ++nth)
        truncationsFailed += faultedSave(Op::Write, nth, Fault::Error, true);
    std::printf("%d truncations failed after failed writes\n", truncationsFailed);
    EXPECT_GT(truncationsFailed, 0);
}

TEST_F(FileFaults, ACompactionUnderEveryFaultKeepsTheDatabaseWholeAndTellsTheTruth)
{
    const QString kDone = QStringLiteral("データベースの最適化が終わりました。");
    const QString kNotDone = QStringLiteral("データベースの最適化ができませんでした。");
    startWithSavedScene();
    const QString mark = SceneSaveMark(gUserDb, sceneId);
    dialogs->messageAnswers = {MsgResult::Yes};
    armForCounting();
    ASSERT_NO_THROW(CompressUserDatabase());
    disarm();
    const std::array<int, 4> counts = gFaults.counts;
    ASSERT_TRUE(dialogs->messages.last().startsWith(kDone));
    for (Op op : kOps)
        std::printf("a compaction makes %d %s calls\n", counts[static_cast<std::size_t>(op)], opName(op));

    for (Op op : kOps) {
        for (int nth = 1; nth <= counts[static_cast<std::size_t>(op)] + 1; ++nth) {
            SCOPED_TRACE(std::string("error at ") + opName(op) + " " + std::to_string(nth));
            startWithSavedScene();
            const qint64 sizeBefore = QFileInfo(gUserDbPath).size();
            dialogs->messageAnswers = {MsgResult::Yes};
            arm(op, nth, Fault::Error);
            bool threw = false;
            try {
                CompressUserDatabase();
            } catch (const std::exception&) {
                threw = true;
            }
            disarm();
            const QString said = dialogs->messages.isEmpty() ? QString() : dialogs->messages.last();
            // Success or failure, said once and matching what happened.
            const bool done = said.startsWith(kDone);
            EXPECT_EQ(done, !threw) << said.toStdString();
            if (!done) {
                EXPECT_TRUE(said.startsWith(kNotDone) || said.contains(QStringLiteral("ほかのプログラム")))
                    << said.toStdString();
                EXPECT_EQ(QFileInfo(gUserDbPath).size(), sizeBefore) << "a failed compaction changed the file";
            }
            EXPECT_TRUE(gUserDb.IsOpen() || said.contains(QStringLiteral("データベースを開けませんでした。")));
            EXPECT_FALSE(QFileInfo::exists(gDatabaseFolder + QStringLiteral("/Work.MDB")));
            QString check;
            EXPECT_EQ(storedMark(&check).toStdString(), mark.toStdString()) << "the scene saved before is not whole";
            EXPECT_EQ(check.toStdString(), "ok");
        }
    }
}

}  // namespace
