// The scene cursor reads rows straight from the engine. It must give every
// value with the type and contents the Qt SQLite driver gives (row digests
// and the field conversions depend on them), and its statements must stay
// sound when cursors overlap or outlive their database.
#include "platform/AppError.h"
#include "scene/SceneState.h"
#include "store/RowBuffers.h"
#include "store/SceneDatabase.h"
#include "store/StoreState.h"
#include "platform/Text.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <cstring>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QString dbPath(const QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)); }

// A table with every kind of stored value, written by plain SQL so that the
// values are what older files may hold: integers, reals (negative zero, a
// denormal, single values widened), ASCII, Japanese and broken UTF-8 texts,
// blobs and NULLs.
void fillMixedTable(SceneDatabase& db)
{
    db.Exec(QStringLiteral("CREATE TABLE mixed (Scene_ID TEXT(35), a SMALLINT, b FLOAT, c TEXT(40), d LONGTEXT, e BLOB)"));
    const char* rows[] = {
        "INSERT INTO mixed VALUES ('GmSc1   ', 1, 1.25, 'plain ascii     ', 'x', X'00FF10')",
        "INSERT INTO mixed VALUES ('GmSc1', -32768, -0.0, 'パス　区間', '', X'')",
        "INSERT INTO mixed VALUES (NULL, NULL, NULL, NULL, NULL, NULL)",
        "INSERT INTO mixed VALUES ('GmSc2', 2147483648, 4.9e-324, CAST(X'41C3FF80E3' AS TEXT), 'tab\there', 7)",
        "INSERT INTO mixed VALUES ('GmSc3', '12', '3.5', 0.1, 5, 'text in blob column')",
    };
    for (const char* sql : rows)
        db.Exec(QString::fromLatin1(sql));
    // A single widened to double, as the row writers store it.
    db.Exec(QStringLiteral("INSERT INTO mixed (Scene_ID, b) VALUES ('GmSc4', ?)"), {QVariant(0.1f)});
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

}  // namespace

TEST(SceneCursor, GivesEveryValueAsTheQtDriverDoes)
{
    QTemporaryDir roots;
    const QString path = dbPath(roots, "mixed.db");
    {
        SceneDatabase db;
        db.Create(path);
        fillMixedTable(db);
        db.Close();
    }
    const char* queries[] = {
        "SELECT * FROM mixed ORDER BY rowid",
        "SELECT a AS \"quoted\", b + 0 AS sum, RTRIM(Scene_ID), c, c FROM mixed ORDER BY rowid",
        "SELECT count(*) AS n FROM mixed",
    };
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        qt.setDatabaseName(path);
        ASSERT_TRUE(qt.open());
        SceneDatabase db;
        db.Open(path, SceneDatabase::Mode::ReadOnly);
        for (const char* sqlText : queries) {
            const QString sql = QString::fromLatin1(sqlText);
            QSqlQuery q(qt);
            q.setForwardOnly(true);
            ASSERT_TRUE(q.exec(sql)) << sqlText;
            SceneCursor c = db.Select(sql);
            int row = 0;
            while (q.next()) {
                ASSERT_TRUE(c.Next()) << sqlText << " row " << row;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i) {
                    const QVariant want = q.value(i);
                    EXPECT_TRUE(sameValue(c.ValueAt(i), want))
                        << sqlText << " row " << row << " column " << i << ": " << c.ValueAt(i).typeName() << " "
                        << c.ValueAt(i).toString().toStdString() << " against " << want.typeName() << " "
                        << want.toString().toStdString();
                    // By name, the later of two equal names, without quotes.
                    EXPECT_TRUE(c.HasColumn(rec.fieldName(i)));
                    EXPECT_TRUE(sameValue(c.Value(rec.fieldName(i)), q.value(rec.indexOf(rec.fieldName(i)))))
                        << sqlText << " column " << rec.fieldName(i).toStdString();
                }
                ++row;
            }
            EXPECT_FALSE(c.Next()) << sqlText;
            EXPECT_FALSE(c.Next()) << sqlText;
            EXPECT_FALSE(c.ValueAt(0).isValid());
        }
        db.Close();
        qt.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The same statement read by two cursors at once, again with other values,
// a cursor left at its end early, a statement that cannot run, and a cursor
// that outlives the closing of its database.
TEST(SceneCursor, StatementsStaySoundAcrossCursors)
{
    QTemporaryDir roots;
    SceneDatabase db;
    db.Create(dbPath(roots, "cursors.db"));
    db.Exec(QStringLiteral("CREATE TABLE t (k INTEGER, v TEXT)"));
    for (int k = 1; k <= 6; ++k)
        db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {k % 2, QStringLiteral("v%1").arg(k)});
    const QString sql = QStringLiteral("SELECT v FROM t WHERE k = ? ORDER BY v");
    auto all = [](SceneCursor& c) {
        QStringList got;
        while (c.Next())
            got << c.Value(QStringLiteral("v")).toString();
        return got;
    };

    {
        SceneCursor outer = db.Select(sql, {1});
        ASSERT_TRUE(outer.Next());
        EXPECT_EQ(outer.ValueAt(0).toString(), QStringLiteral("v1"));
        SceneCursor inner = db.Select(sql, {0});
        EXPECT_EQ(all(inner), (QStringList{"v2", "v4", "v6"}));
        QStringList rest;
        while (outer.Next())
            rest << outer.ValueAt(0).toString();
        EXPECT_EQ(rest, (QStringList{"v3", "v5"}));
    }
    {
        SceneCursor early = db.Select(sql, {1});
        ASSERT_TRUE(early.Next());
    }  // left before its end: the statement is free again, with fresh values
    SceneCursor again = db.Select(sql, {0});
    EXPECT_EQ(all(again), (QStringList{"v2", "v4", "v6"}));

    // Written while a cursor of the table is open (inside one transaction).
    {
        SceneDatabase::Transaction tx(db);
        SceneCursor reading = db.Select(sql, {1});
        ASSERT_TRUE(reading.Next());
        db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {2, QStringLiteral("w")});
        tx.Commit();
    }
    SceneCursor written = db.Select(sql, {2});
    EXPECT_EQ(all(written), QStringList{"w"});

    EXPECT_THROW(db.Select(QStringLiteral("SELECT * FROM missing")), AppError);
    EXPECT_THROW(db.Select(QStringLiteral("SELECT v FROM t WHERE k = ?"), {QVariant(), 1}), AppError);

    SceneCursor open = db.Select(sql, {0});
    SceneCursor second = db.Select(sql, {0});
    ASSERT_TRUE(open.Next());
    db.Close();
    EXPECT_FALSE(open.Next());
    EXPECT_FALSE(second.Next());
    EXPECT_FALSE(open.ValueAt(0).isValid());
}

namespace {

// The stored form of a motion text as the row filler has always made it.
QString composed(const QString& text, int width, bool trimOrBlank)
{
    QString t = Trim(text);
    t.replace(u'\'', u' ');
    t.replace(u'"', u' ');
    if (t.isEmpty())
        t = QStringLiteral(" ");
    if (trimOrBlank) {
        t = Trim(t);
        if (t.isEmpty())
            t = QStringLiteral(" ");
    }
    return PadTo(t, width);
}

}  // namespace

// Texts already in their stored form are kept as they are; every other text
// is trimmed, cleaned of quotes and padded as before.
TEST(MotionRowTexts, KeepTheStoredFormOfEveryText)
{
    const QString cases[] = {
        QString(),
        QStringLiteral(" "),
        QString(40, u' '),
        QString(60, u' '),
        QString(20, u' '),
        PadTo(QStringLiteral("パス"), 40),
        PadTo(QStringLiteral(" lead"), 40),
        PadTo(QStringLiteral("a'b\"c"), 40),
        PadTo(QStringLiteral("'"), 40),
        PadTo(QStringLiteral("' x '"), 60),
        PadTo(QStringLiteral("\"\""), 20),
        QStringLiteral("exactly forty characters long, no blank"),
        QString(40, u'x'),
        QString(61, u'y'),
        QStringLiteral("red") + QString(17, u' '),
        QStringLiteral("red  ") + QString(35, u' '),
        QStringLiteral("  "),
        QStringLiteral("\tTab") + QString(36, u' '),
    };
    ResetSceneState();
    gSceneHeader.Scene_ID = PadTo(QStringLiteral("GmScText"), 35);
    for (const QString& text : cases) {
        PlayerMotionRec& m = gTeam1Motion(3, 7);
        m.dt019 = text;
        m.dt020 = text;
        m.dt021 = text;
        m.dt022 = text;
        Team1MotionToRow(3, 7);
        const PlayerMotionRow& row = gPlayerMotionRow;
        EXPECT_EQ(row.dt019, composed(text, 40, true)) << text.toStdString();
        EXPECT_EQ(row.dt020, composed(text, 40, true)) << text.toStdString();
        EXPECT_EQ(row.dt021, composed(text, 60, true)) << text.toStdString();
        EXPECT_EQ(row.dt022, composed(text, 20, false)) << text.toStdString();
    }
    ResetSceneState();
}
