// The databases' file layer gathers back-to-back writes into one. Gathered
// writes must reach the files in the order the engine made them: a journal
// is whole on disk before any page it protects is overwritten, and it reads
// back whole. A transaction killed or rolled back after pages were written
// early (a small page cache) leaves the database as it was.
#include "store/GatheredWrites.h"
#include "store/SceneDatabase.h"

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

class GatheredWrites : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/gather.mdb");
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

    // A page cache of a few pages: the pages a transaction changes are
    // written to the file before it ends.
    static void smallCache(SceneDatabase& db, const char* synchronous)
    {
        db.Exec(QStringLiteral("PRAGMA synchronous = ") + QString::fromLatin1(synchronous));
        db.Exec(QStringLiteral("PRAGMA cache_size = 4"));
    }

    static void changeEveryRow(SceneDatabase& db)
    {
        for (int i = 0; i < kRows; ++i)
            db.Exec(QStringLiteral("UPDATE t SET b = ? WHERE a = ?"), {QString(1000, QChar(u'Z' - i % 26)), i});
    }
};

// A process killed in the middle of a transaction: the next open finds the
// journal and puts every page back, whatever the sync setting.
TEST_F(GatheredWrites, ATransactionKilledMidwayLeavesTheDatabaseAsItWas)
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
        // Pages were overwritten, and the journal was left behind.
        ASSERT_NE(fileDigest(path), fileBefore);
        ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));

        SceneDatabase db;
        db.Open(path);
        EXPECT_EQ(contents(db), before);
        SceneCursor check = db.Select(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(check.Next());
        EXPECT_EQ(check.ValueAt(0).toString(), QStringLiteral("ok"));
        db.Close();
    }
}

// A transaction rolled back after pages were written early reads its
// journal back whole; a committed one stores every change, in far fewer
// write calls than the engine made.
TEST_F(GatheredWrites, RollbackAndCommitAfterEarlyWrites)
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

    // Committed with the usual cache: the journal and the pages go out in
    // runs.
    db.Close();
    db.Open(path);
    const GatheredWriteCounts start = GatheredWriteCountsNow();
    {
        SceneDatabase::Transaction tx(db);
        changeEveryRow(db);
        tx.Commit();
    }
    const GatheredWriteCounts end = GatheredWriteCountsNow();
    const QString after = contents(db);
    EXPECT_NE(after, before);
    db.Close();
    db.Open(path);
    EXPECT_EQ(contents(db), after);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    const auto handed = end.handed - start.handed;
    const auto issued = end.issued - start.issued;
    EXPECT_GT(handed, 300u);
    EXPECT_LT(issued * 4, handed) << "handed " << handed << ", issued " << issued;
}

}  // namespace
