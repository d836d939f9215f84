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
#include <QTemporaryDir>

#include <gtest/gtest.h>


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
    } journals[] = {
        {"empty", QByteArray()},
        {"its header unfinished", QByteArray(12, '\0') + QByteArray("\x5a\x17\x00\x01", 4) + QByteArray(496, '\0')},
        {"no journal's header", QByteArray("not a journal at all") + QByteArray(500, 'x')},
    };
    for (const auto& j : journals) {
        SCOPED_TRACE(j.name);
        QFile f(journal());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(j.bytes), j.bytes.size());
        f.close();
        EXPECT_EQ(JudgeJournal(journal(), path()).fit, JournalFit::NotHot);
        EXPECT_EQ(JudgeJournal(journal(), older()).fit, JournalFit::NotHot);
    }
    EXPECT_EQ(JudgeJournal(dir.path() + QStringLiteral("/none-journal"), path()).fit, JournalFit::NotHot);
}
