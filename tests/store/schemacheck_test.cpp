// The start-up check of the user database: a database that is up to date is
// checked by one statement; one that lacks parts gets them all.
#include "app/AppState.h"
#include "platform/AppError.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/OpenFiles.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kv;

namespace {

// Counts the statements a database connection runs while it is watched. The
// engine's own statements behind a table-valued pragma (one "PRAGMA
// table_info" per table read) are part of the statement that reads it and
// are not counted.
class StatementCount {
public:
    explicit StatementCount(const QString& path)
    {
        for (const QString& name : QSqlDatabase::connectionNames()) {
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.databaseName() != path || !db.driver())
                continue;
            const QVariant v = db.driver()->handle();
            if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
                m_handle = *static_cast<sqlite3* const*>(v.constData());
        }
        if (m_handle)
            sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCount::onStatement, this);
    }
    ~StatementCount()
    {
        if (m_handle)
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
    }
    bool Watching() const { return m_handle != nullptr; }
    const QStringList& Texts() const { return m_texts; }

private:
    static int onStatement(unsigned, void* self, void* statement, void*)
    {
        auto* me = static_cast<StatementCount*>(self);
        const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        if (!text.startsWith(QStringLiteral("PRAGMA table_info=")))
            me->m_texts << text;
        return 0;
    }
    sqlite3* m_handle = nullptr;
    QStringList m_texts;
};

class SchemaCheck : public ::testing::Test {
protected:
    test::TempRoots roots;
    void TearDown() override { ResetStoreState(); }
};

}  // namespace

TEST_F(SchemaCheck, UpToDateDatabaseIsCheckedByOneStatement)
{
    // The first start makes the database and everything the check adds.
    OpenDatabases();
    CloseDatabases();

    gUserDb.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
    StatementCount count(gUserDbPath);
    ASSERT_TRUE(count.Watching());
    UpgradeMotionSchema();
    EXPECT_EQ(count.Texts().size(), 1) << count.Texts().join(QStringLiteral("\n")).toStdString();
}

TEST_F(SchemaCheck, CheckAddsEachMissingPart)
{
    OpenDatabases();
    CloseDatabases();
    {
        SceneDatabase db;
        db.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
        db.Exec(QStringLiteral("DROP TABLE Space"));
        db.Exec(QStringLiteral("DROP INDEX ix_PwData05Tbl02_SceneId"));
        db.Exec(QStringLiteral("ALTER TABLE PwData05Tbl04 DROP COLUMN PwData05Tbl04_dt018"));
        db.Close();
    }
    gUserDb.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
    UpgradeMotionSchema();
    EXPECT_TRUE(gUserDb.HasTable(QStringLiteral("Space")));
    EXPECT_TRUE(gUserDb.ColumnNames(QStringLiteral("PwData05Tbl04")).contains(QStringLiteral("PwData05Tbl04_dt018")));
    EXPECT_TRUE(HasSceneIdIndexes(gUserDb));
    QStringList indexes;
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    while (c.Next())
        indexes << c.ValueAt(0).toString();
    for (const char* name : {"ix_PwData05Tbl02_SceneId", "ix_Space_SceneId"})
        EXPECT_TRUE(indexes.contains(QString::fromLatin1(name))) << name;
}

// The check of a received sample database closes it on every answer: a file
// refused keeps no descriptor (and its disk space) until the program ends.
TEST_F(SchemaCheck, AContentDatabaseCheckedClosesItsFile)
{
    const QString folder = QDir(roots.programRoot()).filePath(QStringLiteral("checked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString good = folder + QStringLiteral("/good.mdb");
    const QString bare = folder + QStringLiteral("/bare.mdb");
    {
        SceneDatabase db;
        CreateMotionDatabase(db, good);
        db.Close();
        CreateMotionDatabase(db, bare);
        db.Exec(QStringLiteral("DROP TABLE PwData05Tbl08"));
        db.Close();
    }
    EXPECT_NO_THROW(CheckContentDatabase(good));
    EXPECT_THROW(CheckContentDatabase(bare), AppError);
    EXPECT_TRUE(test::OpenFilesUnder(folder).isEmpty()) << test::OpenFilesUnder(folder).join(u' ').toStdString();
}
