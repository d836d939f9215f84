// A SELECT is kept prepared and run again by its text. After the columns of
// its table change, it must give the columns the table has now.
#include "store/SceneDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

TEST(CursorColumns, AKeptSelectGivesTheColumnsOfTheTableNow)
{
    QTemporaryDir dir;
    SceneDatabase db;
    db.Create(dir.filePath(QStringLiteral("columns.db")));
    db.Exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    db.Exec(QStringLiteral("INSERT INTO t VALUES (1, 'x')"));
    const QString sql = QStringLiteral("SELECT * FROM t");
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows);
        if (!rows)
            db.Exec(QStringLiteral("DELETE FROM t"));
        {
            SceneCursor c = db.Select(sql);
            EXPECT_EQ(c.ColumnCount(), 2);
            EXPECT_FALSE(c.HasColumn(QStringLiteral("c")));
        }
        db.Exec(QStringLiteral("ALTER TABLE t ADD COLUMN c INTEGER DEFAULT 7"));
        {
            SceneCursor c = db.Select(sql);
            EXPECT_EQ(c.ColumnCount(), 3);
            ASSERT_TRUE(c.HasColumn(QStringLiteral("c")));
            if (rows) {
                ASSERT_TRUE(c.Next());
                EXPECT_EQ(c.Value(QStringLiteral("c")).toInt(), 7);
            }
        }
        db.Exec(QStringLiteral("ALTER TABLE t DROP COLUMN c"));
        {
            SceneCursor c = db.Select(sql);
            EXPECT_EQ(c.ColumnCount(), 2);
            EXPECT_FALSE(c.HasColumn(QStringLiteral("c")));
        }
    }
}

}  // namespace
