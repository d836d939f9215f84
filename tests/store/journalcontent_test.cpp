// A journal is judged by what it and the database file hold: one the engine
// left (killed in a change, or in its commit once page 1 was written)
// belongs to the file it was written for and to a byte-for-byte copy of
// it, not to an older copy of the same database, one of another page size,
// or an empty file; a journal of a database that was empty belongs only to
// an empty file or the file its first change wrote; an empty journal or one
// whose header was never finished is none the engine rolls in.
#include "store/JournalContent.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "support/StoppedChange.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>


using namespace kv;

namespace {

class JournalContent : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/a.mdb"); }
    QString journal() const { return path() + QStringLiteral("-journal"); }
    QString older() const { return dir.path() + QStringLiteral("/older.mdb"); }

    void SetUp() override
    {
        SceneDatabase db;
        db.Create(path());
        db.Exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        SceneDatabase::Transaction tx(db);
        for (int i = 0; i < 300; ++i)
            db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, QString(900, QChar(u'a' + i % 26))});
        tx.Commit();
        db.Close();
        ASSERT_TRUE(QFile::copy(path(), older()));
        // The database goes on after the older copy was taken (and grows).
        db.Open(path());
        db.Exec(QStringLiteral("UPDATE t SET b = 'later' WHERE a < 10"));
        for (int i = 300; i < 330; ++i)
            db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, QString(900, QChar(u'q'))});
        db.Close();
    }

    static void changeRows(SceneDatabase& db)
    {
        // Every row of the same length again: page 1 changes only in the
        // commit.
        db.Exec(QStringLiteral("UPDATE t SET b = upper(b) WHERE a >= 10"));
    }

    bool replaceWith(const QString& from) const
    {
        QFile::remove(path());
        return QFile::copy(from, path());
    }
};

}  // namespace

TEST_F(JournalContent, AJournalTheEngineLeftBelongsToTheContentItWasWrittenFor)
{
    const struct {
        const char* name;
        int stopAtWrite;  // 0: killed in the change, pages written early
        bool pageOneImage;
    } lefts[] = {{"killed in the change, its cache spilled", 0, false}, {"killed in the commit, page 1 written", 2, true}};
    for (const auto& left : lefts) {
        SCOPED_TRACE(left.name);
        QFile::remove(journal());
        ASSERT_TRUE(test::KillInChange(path(), changeRows, left.stopAtWrite));
        const JournalJudgement own = JudgeJournal(journal(), path());
        EXPECT_EQ(own.fit, JournalFit::Fits);
        EXPECT_EQ(own.hasPageOneImage, left.pageOneImage);

        const QString same = dir.path() + QStringLiteral("/same.mdb");
        QFile::remove(same);
        ASSERT_TRUE(QFile::copy(path(), same));
        EXPECT_EQ(JudgeJournal(journal(), same).fit, JournalFit::Fits) << "a byte-for-byte copy";
        EXPECT_EQ(JudgeJournal(journal(), older()).fit, JournalFit::Other) << "an older copy";

        const QString otherPageSize = dir.path() + QStringLiteral("/pages.mdb");
        QFile::remove(otherPageSize);
        {
            SceneDatabase db;
            db.Create(otherPageSize);
            db.Exec(QStringLiteral("PRAGMA page_size = 1024"));
            db.Exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
            db.Close();
        }
        EXPECT_EQ(JudgeJournal(journal(), otherPageSize).fit, JournalFit::Other) << "another page size";

        const QString empty = dir.path() + QStringLiteral("/empty.mdb");
        QFile(empty).open(QIODevice::WriteOnly);
        EXPECT_EQ(JudgeJournal(journal(), empty).fit, JournalFit::Other) << "an empty file";

        // The engine rolls it into its file: the file as it was before.
        {
            SceneDatabase db;
            db.Open(path());
            SceneCursor c = db.Select(QStringLiteral("SELECT count(*) FROM t WHERE b = 'later'"));
            ASSERT_TRUE(c.Next());
            EXPECT_EQ(c.ValueAt(0).toInt(), 10);
            db.Close();
        }
        EXPECT_FALSE(QFile::exists(journal()));
    }
}

// A copy cut short (a copy stopped on the way, a full disk): the database
// without its last pages, or the journal without its last records. Neither
// is the file the journal was written for; rolled in, the journal would
// leave pages of the change in the file, or pages missing from it.
TEST_F(JournalContent, AJournalDoesNotBelongToACopyCutShortNorDoesACutJournal)
{
    const struct {
        const char* name;
        int stopAtWrite;
    } lefts[] = {{"killed in the change, its cache spilled", 0}, {"killed in the commit, page 1 written", 2}};
    const auto cutCopy = [](const QString& from, const QString& to, qint64 bytes) {
        QFile in(from);
        QFile out(to);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(in.read(bytes)), bytes);
    };
    for (const auto& left : lefts) {
        SCOPED_TRACE(left.name);
        QFile::remove(journal());
        ASSERT_TRUE(test::KillInChange(path(), changeRows, left.stopAtWrite));
        ASSERT_EQ(JudgeJournal(journal(), path()).fit, JournalFit::Fits);
        const qint64 databaseBytes = QFileInfo(path()).size();
        const qint64 journalBytes = QFileInfo(journal()).size();

        const QString cutDatabase = dir.path() + QStringLiteral("/cut.mdb");
        ASSERT_NO_FATAL_FAILURE(cutCopy(path(), cutDatabase, databaseBytes / 2));
        EXPECT_EQ(JudgeJournal(journal(), cutDatabase).fit, JournalFit::Other) << "the database cut short";
        EXPECT_TRUE(JudgeJournal(journal(), cutDatabase).copiedInPart);
        ASSERT_NO_FATAL_FAILURE(cutCopy(path(), cutDatabase, databaseBytes - 4096));
        EXPECT_EQ(JudgeJournal(journal(), cutDatabase).fit, JournalFit::Other) << "its last page missing";

        const QString cutJournal = dir.path() + QStringLiteral("/cut.mdb-journal");
        ASSERT_NO_FATAL_FAILURE(cutCopy(journal(), cutJournal, journalBytes / 2));
        EXPECT_EQ(JudgeJournal(cutJournal, path()).fit, JournalFit::Other) << "the journal cut short";
        EXPECT_TRUE(JudgeJournal(cutJournal, path()).copiedInPart);
        // In the commit every record is counted (synced before the database
        // is written); in the change, records written after the last count
        // are none the engine would roll in.
        if (left.stopAtWrite != 0) {
            ASSERT_NO_FATAL_FAILURE(cutCopy(journal(), cutJournal, journalBytes - 1));
            EXPECT_EQ(JudgeJournal(cutJournal, path()).fit, JournalFit::Other) << "its last byte missing";
        }

        // The whole pair still belongs together.
        ASSERT_NO_FATAL_FAILURE(cutCopy(journal(), cutJournal, journalBytes));
        ASSERT_NO_FATAL_FAILURE(cutCopy(path(), cutDatabase, databaseBytes));
        EXPECT_EQ(JudgeJournal(cutJournal, cutDatabase).fit, JournalFit::Fits);
    }
}

// A journal left in the commit once page 1 was written shows the header as
// it was before the change, one below the counter the file at the name
// holds. Another database one change ahead of that header is not the file
// the journal was written for: the same database taken on by another change
// from the same state (a backup made after the next save), or another
// user's database that happens to have made as many changes. Rolled into
// either, the journal would put the pages of one content into another.
TEST_F(JournalContent, AJournalDoesNotBelongToAnotherDatabaseOneChangeAheadOfItsImage)
{
    const QString before = dir.path() + QStringLiteral("/before.mdb");
    ASSERT_TRUE(QFile::copy(path(), before));
    ASSERT_TRUE(test::KillInChange(path(), changeRows, 2));
    const JournalJudgement own = JudgeJournal(journal(), path());
    ASSERT_EQ(own.fit, JournalFit::Fits);
    ASSERT_TRUE(own.hasPageOneImage);

    const auto counterOf = [](const QString& file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return 0u;
        const QByteArray h = f.read(100);
        return h.size() < 28 ? 0u
                             : (std::uint32_t(std::uint8_t(h[24])) << 24) | (std::uint32_t(std::uint8_t(h[25])) << 16)
                                   | (std::uint32_t(std::uint8_t(h[26])) << 8) | std::uint32_t(std::uint8_t(h[27]));
    };

    // The same database, taken on from the journal's state by another
    // change that was committed.
    const QString otherChange = dir.path() + QStringLiteral("/other change.mdb");
    ASSERT_TRUE(QFile::copy(before, otherChange));
    {
        SceneDatabase db;
        db.Open(otherChange);
        db.Exec(QStringLiteral("UPDATE t SET b = 'another change' WHERE a >= 10"));
        db.Close();
    }
    // Another user's database of the same tables, changed as often.
    const QString otherUsers = dir.path() + QStringLiteral("/other user.mdb");
    {
        SceneDatabase db;
        db.Create(otherUsers);
        db.Exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        for (int i = 0; counterOf(otherUsers) < own.counterBefore + 1 && i < 1000; ++i)
            db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, QString(700, QChar(u'z'))});
        db.Close();
    }
    for (const QString& other : {otherChange, otherUsers}) {
        SCOPED_TRACE(other.toStdString());
        ASSERT_EQ(counterOf(other), own.counterBefore + 1);
        EXPECT_EQ(JudgeJournal(journal(), other).fit, JournalFit::Other);
    }

    // The journal's change began on a file with no note yet (one an earlier
    // version of the program wrote): another file one change past it that
    // holds no note either (changed by another program) is still not the
    // journal's. A pair left by an earlier version, whose journal carries no
    // mark of its own, has only the counter to go by: the crash's journal is
    // rolled in as before.
    const auto zeroAt = [](const QString& file, qint64 at, int n) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(QByteArray(n, '\0')) == n;
    };
    QFile j(journal());
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    const QByteArray journalBytes = j.readAll();
    j.close();
    const QByteArray recordOfPageOne = QByteArray::fromHex("00000001") + QByteArray("SQLite format 3", 16);
    const qsizetype image = journalBytes.indexOf(recordOfPageOne);
    ASSERT_GT(image, 0);
    ASSERT_TRUE(zeroAt(journal(), image + 4 + 60, 4));
    ASSERT_TRUE(zeroAt(otherChange, 60, 4));
    EXPECT_EQ(JudgeJournal(journal(), otherChange).fit, JournalFit::Other);
    ASSERT_TRUE(zeroAt(journal(), qint64(JournalMarkOffset()), int(JournalMark().size())));
    ASSERT_TRUE(zeroAt(path(), 60, 4));
    EXPECT_EQ(JudgeJournal(journal(), path()).fit, JournalFit::Fits);
}

namespace {

// The read of the 4 bytes at offset 60 of a file fails (EIO), as a failing
// disk may answer one read and not the next: the engine itself never reads
// there, the file layer reads the note page 1 holds.
using PreadCall = ssize_t (*)(int, void*, size_t, off_t);
PreadCall gRealPread = nullptr;
PreadCall gRealPread64 = nullptr;
ssize_t readFailingAtTheNote(PreadCall real, int fd, void* buf, size_t amount, off_t at)
{
    if (amount == 4 && at == 60) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, amount, at);
}
ssize_t preadFailingAtTheNote(int fd, void* buf, size_t amount, off_t at)
{
    return readFailingAtTheNote(gRealPread, fd, buf, amount, at);
}
ssize_t pread64FailingAtTheNote(int fd, void* buf, size_t amount, off_t at)
{
    return readFailingAtTheNote(gRealPread64, fd, buf, amount, at);
}

}  // namespace

// A change whose journal was written while page 1's note could not be read
// from the file: the journal it leaves (page 1 not yet written) is still the
// file's, or none is left at all; the journal's image never holds a note
// the file does not hold (the engine's own copy of page 1 keeps the note
// from before the connection's last change).
TEST_F(JournalContent, AJournalWrittenWhileTheFilesNoteCouldNotBeReadStillBelongsToTheFile)
{
    SceneDatabase db;
    db.Open(path());
    // A change of this connection puts its note into the file's page 1.
    changeRows(db);
    sqlite3_vfs* platform = sqlite3_vfs_find("unix");
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->xSetSystemCall, nullptr);
    gRealPread = reinterpret_cast<PreadCall>(platform->xGetSystemCall(platform, "pread"));
    gRealPread64 = reinterpret_cast<PreadCall>(platform->xGetSystemCall(platform, "pread64"));
    ASSERT_TRUE(gRealPread || gRealPread64);
    const auto put = [platform](const char* name, PreadCall call) {
        if (platform->xGetSystemCall(platform, name))
            platform->xSetSystemCall(platform, name, reinterpret_cast<sqlite3_syscall_ptr>(call));
    };
    const auto undo = [&] {
        put("pread", gRealPread);
        put("pread64", gRealPread64);
    };
    auto restore = qScopeGuard(undo);
    put("pread", preadFailingAtTheNote);
    put("pread64", pread64FailingAtTheNote);
    const QString left = dir.path() + QStringLiteral("/left.mdb-journal");
    const ::testing::AssertionResult stopped =
        test::CopyJournalOfAStoppedChange(db, QStringLiteral("UPDATE t SET b = lower(b) WHERE a >= 10"), left);
    undo();
    restore.dismiss();
    if (stopped) {
        EXPECT_NE(JudgeJournal(left, path()).fit, JournalFit::Other);
    }
    EXPECT_NE(JudgeJournal(journal(), path()).fit, JournalFit::Other);
}

TEST_F(JournalContent, AJournalOfAnEmptyDatabaseBelongsOnlyToAnEmptyFileOrItsFirstChange)
{
    const QString fresh = dir.path() + QStringLiteral("/fresh.mdb");
    QFile(fresh).open(QIODevice::WriteOnly);
    ASSERT_TRUE(test::KillInChange(
        fresh, [](SceneDatabase& db) { db.Exec(QStringLiteral("CREATE TABLE n (a INTEGER)")); }, 2));
    const QString j = fresh + QStringLiteral("-journal");
    EXPECT_EQ(JudgeJournal(j, fresh).fit, JournalFit::Fits);
    const QString empty = dir.path() + QStringLiteral("/empty.mdb");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(JudgeJournal(j, empty).fit, JournalFit::Fits);
    EXPECT_EQ(JudgeJournal(j, older()).fit, JournalFit::Other);
}

TEST_F(JournalContent, AJournalTheEngineWouldNotRollInIsHarmless)
{
    const struct {
        const char* name;
        QByteArray bytes;
        JournalFit fit;
    } journals[] = {
        {"empty", QByteArray(), JournalFit::NotHot},
        {"its header unfinished", QByteArray(12, '\0') + QByteArray("\x5a\x17\x00\x01", 4) + QByteArray(496, '\0'),
         JournalFit::NotHot},
        // The engine would take it for a journal (its first byte is not
        // zero), find nothing to roll in and delete it: someone's file.
        {"no journal's header", QByteArray("not a journal at all") + QByteArray(500, 'x'), JournalFit::NotAJournal},
    };
    for (const auto& j : journals) {
        SCOPED_TRACE(j.name);
        QFile f(journal());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(j.bytes), j.bytes.size());
        f.close();
        EXPECT_EQ(JudgeJournal(journal(), path()).fit, j.fit);
        EXPECT_EQ(JudgeJournal(journal(), older()).fit, j.fit);
    }
    EXPECT_EQ(JudgeJournal(dir.path() + QStringLiteral("/none-journal"), path()).fit, JournalFit::NotHot);
}

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

// Files the engine writes in one go (a compaction's copy, another tool's
// backup) have their change counter at 1, as the file the first change of
// an empty database wrote has. A journal of that first change is known by
// its nonce in page 1: rolled into such a copy it would empty it.
TEST_F(JournalContent, AJournalOfAnEmptyDatabaseDoesNotBelongToACopyWrittenInOneGo)
{
    const QString fresh = dir.path() + QStringLiteral("/fresh.mdb");
    QFile(fresh).open(QIODevice::WriteOnly);
    ASSERT_TRUE(test::KillInChange(
        fresh, [](SceneDatabase& db) { db.Exec(QStringLiteral("CREATE TABLE n (a INTEGER)")); }, 2));
    const QString j = fresh + QStringLiteral("-journal");
    ASSERT_EQ(JudgeJournal(j, fresh).fit, JournalFit::Fits);
    ASSERT_TRUE(JudgeJournal(j, fresh).changeWritten);

    const QString vacuumed = dir.path() + QStringLiteral("/vacuumed.mdb");
    const QString backedUp = dir.path() + QStringLiteral("/backed up.mdb");
    {
        SceneDatabase db;
        db.Open(path());
        db.Exec(QStringLiteral("VACUUM INTO ?"), {vacuumed});
        db.Close();
        test::OtherProgram from(path());
        test::OtherProgram to(backedUp);
        sqlite3_backup* backup = sqlite3_backup_init(to.handle, "main", from.handle, "main");
        ASSERT_NE(backup, nullptr);
        ASSERT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
        sqlite3_backup_finish(backup);
    }
    for (const QString& copy : {vacuumed, backedUp}) {
        SCOPED_TRACE(copy.toStdString());
        const QByteArray bytes = bytesOf(copy);
        ASSERT_GE(bytes.size(), 100);
        ASSERT_EQ(test::BigEndian32At(bytes, 24), 1u) << "a copy written in one go";
        EXPECT_EQ(JudgeJournal(j, copy).fit, JournalFit::Other);
        EXPECT_FALSE(JudgeJournal(j, copy).changeWritten);
    }

    // Without the mark (a journal an earlier version left) nothing tells
    // its first change's file from such a copy: it goes only with an empty
    // file.
    QByteArray unmarked = bytesOf(j);
    unmarked.replace(qsizetype(JournalMarkOffset()), qsizetype(JournalMark().size()),
                     QByteArray(qsizetype(JournalMark().size()), '\0'));
    const QString earlier = dir.path() + QStringLiteral("/earlier.mdb-journal");
    ASSERT_TRUE(writeFile(earlier, unmarked));
    const QString empty = dir.path() + QStringLiteral("/empty.mdb");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(JudgeJournal(earlier, empty).fit, JournalFit::Fits);
    for (const QString& copy : {vacuumed, backedUp, fresh})
        EXPECT_EQ(JudgeJournal(earlier, copy).fit, JournalFit::Other) << copy.toStdString();
}

// Two copies of one database, each changed as often by a program that
// notes nothing, have the same 100-byte header and other content. A
// journal of a change on one that had not yet written page 1 holds the
// pages of that one: the program's changes write no page before page 1,
// so every page it would write back must be the file's own.
TEST_F(JournalContent, AJournalWhoseChangeHadNotWrittenPageOneGoesOnlyWhereEveryPageIsTheFiles)
{
    const QString first = dir.path() + QStringLiteral("/first.mdb");
    const QString second = dir.path() + QStringLiteral("/second.mdb");
    for (const auto& [copy, sql] : {std::pair{first, "UPDATE t SET b = 'first' WHERE a = 5"},
                                    std::pair{second, "UPDATE t SET b = 'other' WHERE a = 5"}}) {
        ASSERT_TRUE(QFile::copy(path(), copy));
        test::OtherProgram other(copy);
        ASSERT_TRUE(other.exec(QString::fromUtf8(sql)));
    }
    ASSERT_EQ(bytesOf(first).left(100), bytesOf(second).left(100));
    ASSERT_NE(bytesOf(first), bytesOf(second));

    const struct {
        const char* name;
        int killAtWrite;  // 0: the change's database writes failed
    } lefts[] = {{"its database writes failed", 0}, {"killed in the commit before its first write", 1}};
    for (const auto& left : lefts) {
        SCOPED_TRACE(left.name);
        const QString changed = dir.path() + QStringLiteral("/changed.mdb");
        const QString j = changed + QStringLiteral("-journal");
        QFile::remove(changed);
        QFile::remove(j);
        ASSERT_TRUE(QFile::copy(first, changed));
        if (left.killAtWrite == 0) {
            SceneDatabase db;
            db.Open(changed);
            ASSERT_TRUE(test::CopyJournalOfAStoppedChange(db, QStringLiteral("UPDATE t SET b = upper(b) WHERE a < 40"),
                                                          j + QStringLiteral(".left")));
            QFile::remove(j);
            ASSERT_TRUE(QFile::rename(j + QStringLiteral(".left"), j));
        } else {
            ASSERT_TRUE(test::KillInChange(
                changed, [](SceneDatabase& db) { db.Exec(QStringLiteral("UPDATE t SET b = upper(b) WHERE a < 40")); },
                left.killAtWrite));
        }
        const JournalJudgement own = JudgeJournal(j, changed);
        ASSERT_TRUE(own.hasPageOneImage);
        EXPECT_EQ(own.fit, JournalFit::Fits);
        EXPECT_EQ(JudgeJournal(j, first).fit, JournalFit::Fits) << "a byte-for-byte copy";
        EXPECT_EQ(JudgeJournal(j, second).fit, JournalFit::Other) << "the other copy with the same header";
    }
}

// Another program's change whose page cache spilled into the file leaves a
// journal of several segments: the engine syncs the journal, writes the
// next segment's header at once, then writes pages into the database. A
// copy of such a journal cut at a segment's end would be rolled in only in
// part (the rest taken for the journal's end), leaving pages of the change
// in the file.
TEST_F(JournalContent, AJournalCutAtASegmentsEndBelongsToNoFile)
{
    const QString db = dir.path() + QStringLiteral("/spilled.mdb");
    const QString j = db + QStringLiteral("-journal");
    {
        test::OtherProgram other(path());
        ASSERT_TRUE(other.exec(QStringLiteral("PRAGMA cache_size = 2")));
        ASSERT_TRUE(other.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(other.exec(QStringLiteral("UPDATE t SET b = upper(b)")));
        // The pair as a crash in the change leaves it.
        ASSERT_TRUE(QFile::copy(path(), db));
        ASSERT_TRUE(QFile::copy(path() + QStringLiteral("-journal"), j));
        ASSERT_TRUE(other.exec(QStringLiteral("ROLLBACK")));
    }
    const QByteArray whole = bytesOf(j);
    ASSERT_GE(whole.size(), 28);
    const std::uint32_t sector = test::BigEndian32At(whole, 20);
    const std::uint32_t page = test::BigEndian32At(whole, 24);
    const std::uint32_t records = test::BigEndian32At(whole, 8);
    const qsizetype recordsEnd = qsizetype(sector) + qsizetype(records) * (qsizetype(page) + 8);
    const qsizetype nextSegment = (recordsEnd + sector - 1) / sector * sector;
    ASSERT_GT(whole.size(), nextSegment + qsizetype(sector)) << "the journal has a second segment";
    ASSERT_EQ(whole.mid(nextSegment, 8), whole.left(8)) << "the second segment's header is written";
    const JournalJudgement own = JudgeJournal(j, db);
    ASSERT_EQ(own.fit, JournalFit::Fits);
    ASSERT_FALSE(own.hasPageOneImage);

    const QString cut = dir.path() + QStringLiteral("/cut.mdb-journal");
    const struct {
        const char* name;
        qsizetype bytes;
    } cuts[] = {
        {"at the next segment's start", nextSegment},
        {"right after the first segment's records", recordsEnd},
        {"inside the next segment's header", nextSegment + 100},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(cut, whole.left(c.bytes)));
        const JournalJudgement judged = JudgeJournal(cut, db);
        EXPECT_EQ(judged.fit, JournalFit::Other);
        EXPECT_TRUE(judged.copiedInPart);
    }

    // The whole pair rolled in: the file as before the change.
    {
        SceneDatabase opened;
        opened.Open(db);
        SceneCursor c = opened.Select(QStringLiteral("SELECT count(*) FROM t WHERE b = 'later'"));
        ASSERT_TRUE(c.Next());
        EXPECT_EQ(c.ValueAt(0).toInt(), 10);
        SceneCursor check = opened.Select(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check.Next());
        EXPECT_EQ(check.ValueAt(0).toString(), QStringLiteral("ok"));
        opened.Close();
    }
    EXPECT_FALSE(QFileInfo::exists(j));
}

// A read of either file that fails (a failing disk) leaves the two
// unjudged, with the system's cause and the file it came from: never taken
// for another content's journal, nor for the end of one.
TEST_F(JournalContent, AReadThatFailsLeavesTheJournalUnjudgedWithItsCause)
{
    ASSERT_TRUE(test::KillInChange(path(), changeRows, 2));
    ASSERT_EQ(JudgeJournal(journal(), path()).fit, JournalFit::Fits);
    const auto opened = [](const QString& file, int flags) { return ::open(QFile::encodeName(file).constData(), flags); };
    const struct {
        const char* name;
        int journalFlags;
        int databaseFlags;
        bool databaseUnread;
    } cases[] = {
        {"the journal's reads fail", O_WRONLY, O_RDONLY, false},
        {"the database's reads fail", O_RDONLY, O_WRONLY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int jfd = opened(journal(), c.journalFlags);
        const int dfd = opened(path(), c.databaseFlags);
        ASSERT_GE(jfd, 0);
        ASSERT_GE(dfd, 0);
        const JournalJudgement j = JudgeJournalFds(jfd, dfd);
        ::close(jfd);
        ::close(dfd);
        EXPECT_EQ(j.fit, JournalFit::Unknown);
        EXPECT_EQ(j.readError, EBADF);
        EXPECT_EQ(j.databaseUnread, c.databaseUnread);
    }
    // Read again once the reads work: the journal is the file's.
    EXPECT_EQ(JudgeJournal(journal(), path()).fit, JournalFit::Fits);
}
