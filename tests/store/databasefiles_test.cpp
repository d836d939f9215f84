// The databases' file layer passes every write, sync and truncation on in
// the engine's own call, so that the engine learns of a failure where it
// happened. A transaction killed or rolled back after pages were written
// early (a small page cache) leaves the database as it was; one whose
// write, sync or truncation fails (a full disk, an input/output error) is
// told, leaves the database whole and as it was, and the next one, once the
// cause is gone, stores its change.
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "platform/FileFailure.h"
#include "support/StoppedChange.h"
#include "support/StoreIntegrity.h"

#include <cerrno>
#include <optional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

namespace {

constexpr int kRows = 400;

QByteArray fileDigest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Every row of t in order, as one text.
QString contents(SceneDatabase& db)
{
    SceneCursor c = db.Select(QStringLiteral("SELECT a, b FROM t ORDER BY a"));
    QString all;
    while (c.Next())
        all += c.ValueAt(0).toString() + u':' + c.ValueAt(1).toString() + u'|';
    return all;
}

class DatabaseFileLayer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/layer.mdb");
        SceneDatabase db;
        db.Create(path);
        db.Exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        SceneDatabase::Transaction tx(db);
        for (int i = 0; i < kRows; ++i)
            db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"),
                    {i, QString(1000, QChar(u'a' + i % 26))});
        tx.Commit();
        db.Close();
    }

    // A page cache of a few pages that spills into the file (as another
    // program's may): the pages a transaction changes are written to the
    // file before it ends.
    static void smallCache(SceneDatabase& db, const char* synchronous)
    {
        db.Exec(QStringLiteral("PRAGMA synchronous = ") + QString::fromLatin1(synchronous));
        db.Exec(QStringLiteral("PRAGMA cache_spill = ON"));
        db.Exec(QStringLiteral("PRAGMA cache_size = 4"));
    }

    static void changeEveryRow(SceneDatabase& db, int every = 1)
    {
        for (int i = 0; i < kRows; i += every)
            db.Exec(QStringLiteral("UPDATE t SET b = ? WHERE a = ?"), {QString(1000, QChar(u'Z' - i % 26)), i});
    }

    // A process that changes every row in one transaction with a small
    // cache and is ended in its middle (its pages written, its journal left).
    void killMidTransaction(const char* synchronous) const
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SceneDatabase db;
            db.Open(path);
            smallCache(db, synchronous);
            SceneDatabase::Transaction tx(db);
            changeEveryRow(db);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    }

    // The change committed in one transaction differs from what was before,
    // and is what the file holds when opened again.
    static void commitChangeAndReopen(SceneDatabase& db, const QString& file, const QString& before, int every = 1)
    {
        {
            SceneDatabase::Transaction tx(db);
            changeEveryRow(db, every);
            tx.Commit();
        }
        const QString after = contents(db);
        EXPECT_NE(after, before);
        db.Close();
        db.Open(file);
        EXPECT_EQ(contents(db), after);
    }
};

// A process killed in the middle of a transaction: the next open finds the
// journal and puts every page back, whatever the sync setting.
TEST_F(DatabaseFileLayer, ATransactionKilledMidwayLeavesTheDatabaseAsItWas)
{
    for (const char* synchronous : {"OFF", "FULL"}) {
        SCOPED_TRACE(synchronous);
        QString before;
        {
            SceneDatabase db;
            db.Open(path);
            before = contents(db);
            db.Close();
        }
        const QByteArray fileBefore = fileDigest(path);
        ASSERT_NO_FATAL_FAILURE(killMidTransaction(synchronous));
        // Pages were overwritten, and the journal was left behind.
        ASSERT_NE(fileDigest(path), fileBefore);
        ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

        // The next opening: the journal the killed run left is rolled in.
        SceneDatabase db;
        db.Open(path);
        EXPECT_EQ(contents(db), before);
        SceneCursor check = db.Select(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check.Next());
        EXPECT_EQ(check.ValueAt(0).toString(), QStringLiteral("ok"));
        db.Close();
    }
}

// A process killed in the commit of a transaction, then an older copy of
// the database (a backup) put at its name before the next opening: the
// journal was written for the content the killed process changed, not for
// the backup's, so the opening does not roll it in; once it is moved
// aside the backup opens as it was.
TEST_F(DatabaseFileLayer, AJournalIsNotRolledIntoABackupPutAtTheName)
{
    const QString backup = path + QStringLiteral(".backup");
    QFile::remove(backup);
    ASSERT_TRUE(QFile::copy(path, backup));
    QString before;
    {
        SceneDatabase db;
        db.Open(path);
        db.Exec(QStringLiteral("UPDATE t SET b = 'stored after the backup'"));
        before = contents(db);
        db.Close();
    }
    // Killed in its commit, as the program changes (its pages kept until
    // the commit), once it has written a few pages (page 1 first).
    ASSERT_TRUE(test::KillInChange(path, [](SceneDatabase& db) { changeEveryRow(db); }, 3));
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    // The backup copied to the name.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(backup, path));
    const QByteArray backupBytes = fileDigest(path);

    ForgetRefusedDatabaseFile();
    {
        SceneDatabase db;
        EXPECT_ANY_THROW({
            db.Open(path);
            (void)contents(db);
        });
        db.Close();
    }
    EXPECT_EQ(RefusedDatabaseFile(), path + QStringLiteral("-journal"));
    EXPECT_EQ(fileDigest(path), backupBytes);

    ASSERT_TRUE(QFile::remove(path + QStringLiteral("-journal")));
    SceneDatabase db;
    db.Open(path);
    EXPECT_NE(contents(db), before);
    SceneCursor check = db.Select(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.ValueAt(0).toString(), QStringLiteral("ok"));
    db.Close();
    EXPECT_EQ(fileDigest(path), backupBytes);
}

// A transaction rolled back after pages were written early reads its
// journal back whole; a committed one stores every change.
TEST_F(DatabaseFileLayer, RollbackAndCommitAfterEarlyWrites)
{
    SceneDatabase db;
    db.Open(path);
    const QString before = contents(db);
    const QByteArray fileBefore = fileDigest(path);
    smallCache(db, "FULL");
    {
        SceneDatabase::Transaction tx(db);
        changeEveryRow(db);
        ASSERT_NE(fileDigest(path), fileBefore);
    }
    EXPECT_EQ(contents(db), before);

    db.Close();
    db.Open(path);
    commitChangeAndReopen(db, path, before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// Where the many short-lived copies of the fault test go: memory where the
// system offers a folder of it (the syncs then cost nothing), else the
// temporary folder.
QString scratchTemplate()
{
    const QString memory = QStringLiteral("/dev/shm");
    return (QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath())
           + QStringLiteral("/kv-layer-XXXXXX");
}


// In the manner of the engine's own input/output error tests: for each n
// over a transaction's writes, syncs and truncations, the nth fails (and,
// as a full disk does, every later one until room is made, or that one
// alone). The transaction is told as failed with the file the step was on
// and the system's error, or it stores its change whole; either way the
// database is whole, and once the cause is gone the same change is stored.
// With a small page cache pages reach the database before the commit.
TEST_F(DatabaseFileLayer, EveryFailedWriteSyncOrTruncationIsToldAndNothingIsLost)
{
    struct Fault {
        int error;
        bool persist;
    };
    for (const Fault fault : {Fault{ENOSPC, true}, Fault{EIO, true}, Fault{ENOSPC, false}, Fault{EIO, false}}) {
        for (const char* cache : {"2000", "4"}) {
            SCOPED_TRACE(testing::Message() << "error " << fault.error << (fault.persist ? " for good" : " once")
                                            << ", cache " << cache);
            // The database copied into a scratch folder and opened there
            // with the page cache of the row; the copy's path, empty when
            // it could not be made.
            const auto openCopy = [&](const QTemporaryDir& scratch, SceneDatabase& db) {
                const QString copy = scratch.path() + QStringLiteral("/copy.mdb");
                if (!QFile::copy(path, copy))
                    return QString();
                db.Open(copy);
                db.Exec(QStringLiteral("PRAGMA cache_size = ") + QString::fromLatin1(cache));
                return copy;
            };
            // How many steps the change takes without a fault.
            std::uint64_t steps = 0;
            {
                QTemporaryDir probeDir(scratchTemplate());
                SceneDatabase db;
                ASSERT_FALSE(openCopy(probeDir, db).isEmpty());
                const std::uint64_t start = DatabaseFileStepsForTest();
                SceneDatabase::Transaction tx(db);
                changeEveryRow(db, 16);
                tx.Commit();
                steps = DatabaseFileStepsForTest() - start;
                db.Close();
            }
            ASSERT_GT(steps, 3u);
            int failed = 0;
            for (std::uint64_t n = 1; n <= steps + 1; ++n) {
                SCOPED_TRACE(testing::Message() << "step " << n << " of " << steps);
                QTemporaryDir runDir(scratchTemplate());
                SceneDatabase db;
                const QString run = openCopy(runDir, db);
                ASSERT_FALSE(run.isEmpty());
                const QString before = contents(db);
                ForgetRefusedDatabaseFile();
                SetDatabaseFaultForTest({static_cast<int>(n), fault.error, fault.persist});
                bool told = false;
                try {
                    SceneDatabase::Transaction tx(db);
                    changeEveryRow(db, 16);
                    tx.Commit();
                } catch (const std::exception&) {
                    told = true;
                }
                SetDatabaseFaultForTest({});
                QString now;
                try {
                    now = contents(db);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "read after the fault: " << e.what();
                }
                if (told) {
                    ++failed;
                    const std::optional<FileFailure> f = FirstFileFailure();
                    ASSERT_TRUE(f.has_value());
                    EXPECT_TRUE(f->path == run || f->path == run + QStringLiteral("-journal")) << f->path.toStdString();
                    EXPECT_EQ(f->error, fault.error);
                    EXPECT_EQ(now, before);
                } else {
                    EXPECT_NE(now, before);
                }
                EXPECT_EQ(test::IntegrityCheck(db), QStringLiteral("ok"));
                // The cause gone: the same change is stored, and stays so
                // after the file is opened again.
                commitChangeAndReopen(db, run, before, 16);
                EXPECT_EQ(test::IntegrityCheck(db), QStringLiteral("ok"));
                db.Close();
            }
            // Every step but the one past the end fails the change.
            EXPECT_GE(failed, 1);
        }
    }
}

// For each n over the reads a transaction makes of the database file (the
// engine's, and the file layer's own looks at its header), the nth fails
// with an input/output error, that one alone or every later one too: the
// transaction is told as failed, as a read of the database that failed with
// the system's error (never as a file another program wrote or put at the
// name), and nothing of it is stored; or it is not told, and its change is
// stored whole. Once the reads work again the file holds exactly what was
// told, and the same change is stored.
TEST_F(DatabaseFileLayer, EveryFailedReadIsToldAsOneAndAChangeIsStoredExactlyWhenToldSo)
{
    for (const bool persist : {false, true}) {
        for (const char* cache : {"2000"}) {
            SCOPED_TRACE(testing::Message() << "EIO " << (persist ? "for good" : "once") << ", cache " << cache);
            const auto openCopy = [&](const QTemporaryDir& scratch, SceneDatabase& db) {
                const QString copy = scratch.path() + QStringLiteral("/copy.mdb");
                if (!QFile::copy(path, copy))
                    return QString();
                db.Open(copy);
                db.Exec(QStringLiteral("PRAGMA cache_size = ") + QString::fromLatin1(cache));
                return copy;
            };
            const auto change = [](SceneDatabase& db) {
                SceneDatabase::Transaction tx(db);
                changeEveryRow(db, 16);
                tx.Commit();
            };
            // How many reads of the database the change makes.
            int reads = 0;
            {
                QTemporaryDir probeDir(scratchTemplate());
                SceneDatabase db;
                const QString probe = openCopy(probeDir, db);
                ASSERT_FALSE(probe.isEmpty());
                SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                    reads += file == probe && step == DatabaseStep::Read ? 1 : 0;
                    return 0;
                });
                change(db);
                SetDatabaseStepHookForTest({});
                db.Close();
            }
            ASSERT_GT(reads, 1);
            int failed = 0;
            for (int n = 1; n <= reads + 1; ++n) {
                SCOPED_TRACE(testing::Message() << "read " << n << " of " << reads);
                QTemporaryDir runDir(scratchTemplate());
                SceneDatabase db;
                const QString run = openCopy(runDir, db);
                ASSERT_FALSE(run.isEmpty());
                const QString before = contents(db);
                int read = 0;
                SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                    if (file != run || step != DatabaseStep::Read)
                        return 0;
                    ++read;
                    return read == n || (persist && read > n) ? EIO : 0;
                });
                bool told = false;
                std::optional<FileFailure> cause;
                {
                    const FileFailureRoad road;
                    try {
                        change(db);
                    } catch (const std::exception&) {
                        told = true;
                    }
                    cause = FirstFileFailure();
                }
                SetDatabaseStepHookForTest({});
                QString now;
                try {
                    now = contents(db);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "read once the reads work: " << e.what();
                }
                if (told) {
                    ++failed;
                    ASSERT_TRUE(cause.has_value());
                    EXPECT_EQ(cause->kind, FileFailure::Kind::System);
                    EXPECT_TRUE(cause->reading);
                    EXPECT_EQ(cause->path, run);
                    EXPECT_EQ(cause->error, EIO);
                    EXPECT_EQ(now, before);
                } else {
                    EXPECT_NE(now, before);
                }
                EXPECT_FALSE(QFileInfo::exists(run + QStringLiteral("-journal")));
                EXPECT_EQ(test::IntegrityCheck(db), QStringLiteral("ok"));
                commitChangeAndReopen(db, run, before, 16);
                db.Close();
            }
            EXPECT_GE(failed, 1);
        }
    }
}

// The sync of the database's folder after the change's journal was removed
// fails: a change stored (its commit) is told as one, with the folder and
// the cause, and holds after a reopen; a change rolled back (a write of its
// commit failed first) is told as failed, nothing stored, its own cause
// first; and a stored change's note is not met by the next change.
TEST_F(DatabaseFileLayer, AFolderSyncFailingAfterTheJournalsRemovalTellsAStoredChangeOnlyWhenItWasStored)
{
    const QString journal = path + QStringLiteral("-journal");
    const QString folder = QFileInfo(path).absolutePath();
    enum class Fails { FolderSyncAlone, DatabaseWriteFirst };
    const struct {
        const char* name;
        Fails fails;
    } rows[] = {{"the folder's sync alone", Fails::FolderSyncAlone},
                {"a write of the commit first, then the folder's sync", Fails::DatabaseWriteFirst}};
    int run = 0;
    for (const auto& row : rows) {
        for (const char* cache : {"2000", "4"}) {
            SCOPED_TRACE(testing::Message() << row.name << ", cache " << cache);
            ++run;
            SceneDatabase db;
            db.Open(path);
            db.Exec(QStringLiteral("PRAGMA cache_size = ") + QString::fromLatin1(cache));
            const QString before = contents(db);
            bool writeFailed = false;
            SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                if (row.fails == Fails::DatabaseWriteFirst && !writeFailed && file == path
                    && step == DatabaseStep::Write) {
                    writeFailed = true;
                    return EIO;
                }
                return step == DatabaseStep::FolderSync && file == folder && !QFile::exists(journal) ? EIO : 0;
            });
            bool storedNotLasting = false;
            bool failed = false;
            {
                const FileFailureRoad road;
                try {
                    SceneDatabase::Transaction tx(db);
                    db.Exec(QStringLiteral("UPDATE t SET b = ? WHERE a % 16 = 0"), {QStringLiteral("run %1").arg(run)});
                    tx.Commit();
                } catch (const ChangeStoredNotLasting&) {
                    storedNotLasting = true;
                } catch (const std::exception&) {
                    failed = true;
                }
                SetDatabaseStepHookForTest({});
                const std::optional<FileFailure> f = FirstFileFailure();
                ASSERT_TRUE(f.has_value());
                EXPECT_EQ(f->error, EIO);
                if (row.fails == Fails::FolderSyncAlone) {
                    EXPECT_TRUE(storedNotLasting);
                    EXPECT_TRUE(f->stored);
                    EXPECT_EQ(f->path, folder);
                    EXPECT_NE(contents(db), before);
                } else {
                    EXPECT_TRUE(failed);
                    EXPECT_FALSE(f->stored);
                    EXPECT_EQ(f->path, path);
                    EXPECT_EQ(contents(db), before);
                }
            }
            EXPECT_FALSE(QFile::exists(journal));
            const QString now = contents(db);
            db.Close();
            db.Open(path);
            EXPECT_EQ(contents(db), now);
            EXPECT_EQ(test::IntegrityCheck(db), QStringLiteral("ok"));
            // The next change failing at a write is told as failed.
            SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                return file == path && step == DatabaseStep::Write ? EIO : 0;
            });
            bool nextStored = false;
            try {
                SceneDatabase::Transaction tx(db);
                db.Exec(QStringLiteral("UPDATE t SET b = ? WHERE a = 1"), {QStringLiteral("next")});
                tx.Commit();
            } catch (const ChangeStoredNotLasting&) {
                nextStored = true;
            } catch (const std::exception&) {
            }
            SetDatabaseStepHookForTest({});
            EXPECT_FALSE(nextStored);
            EXPECT_EQ(contents(db), now);
            db.Close();
        }
    }
}

}  // namespace
