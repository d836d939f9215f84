// Prepared statements keep the UTF-8 bytes of their bound texts and are
// found again by their text. Whatever is reused, every run must store
// exactly the bytes QString::toUtf8() gives for the text bound last, and
// every text must reach its own statement.
#include "store/SceneDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The stored bytes of column v of every row of a table, in insert order.
QList<QByteArray> storedBytes(SceneDatabase& db, const QString& table)
{
    QList<QByteArray> bytes;
    SceneCursor c = db.Select(QStringLiteral("SELECT CAST(v AS BLOB) AS b, typeof(v) AS t FROM ") + table
                              + QStringLiteral(" ORDER BY rowid"));
    while (c.Next()) {
        EXPECT_EQ(c.Value(QStringLiteral("t")).toString(), QStringLiteral("text"));
        bytes << c.Value(QStringLiteral("b")).toByteArray();
    }
    return bytes;
}

}  // namespace

TEST(SceneStatement, StoresTheUtf8OfTheTextBoundLast)
{
    QTemporaryDir roots;
    SceneDatabase db;
    db.Create(roots.filePath(QStringLiteral("texts.db")));
    db.Exec(QStringLiteral("CREATE TABLE t (k INTEGER, v TEXT)"));
    const QString sql = QStringLiteral("INSERT INTO t VALUES (?, ?)");

    QString shared = QStringLiteral("GmSc0001") + QString(27, u' ');
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xD800));  // a lone surrogate: converted as toUtf8() does
    const QString texts[] = {
        shared,
        shared,  // the same shared string again
        QStringLiteral("パス") + QString(38, u' '),
        QStringLiteral("ascii after japanese"),
        QString(),
        QStringLiteral(""),
        lone,
        QStringLiteral("é"),  // Latin-1 but not ASCII
        QString(300, u'z'),
        QStringLiteral("short"),
    };
    QList<QByteArray> expected;
    int k = 0;
    auto insert = [&](const QString& text) {
        SceneStatement st = db.Prepare(sql);
        st.BindInt(0, k++);
        st.BindText(1, text);
        st.Run();
        expected << text.toUtf8();
    };
    for (const QString& text : texts)
        insert(text);
    // The string bound last is changed in place: it must not be taken for
    // the text already converted.
    insert(shared);
    shared[0] = u'X';
    insert(shared);
    shared.resize(10);
    insert(shared);

    EXPECT_EQ(storedBytes(db, QStringLiteral("t")), expected);

    // A position out of range is refused with the engine's error.
    SceneStatement st = db.Prepare(sql);
    EXPECT_ANY_THROW(st.BindText(2, QStringLiteral("x")));
    EXPECT_ANY_THROW(st.BindText(-1, QStringLiteral("x")));
    db.Close();
}

TEST(SceneStatement, EachTextFindsItsOwnStatement)
{
    QTemporaryDir roots;
    SceneDatabase db;
    db.Create(roots.filePath(QStringLiteral("statements.db")));
    db.Exec(QStringLiteral("CREATE TABLE a (v TEXT)"));
    db.Exec(QStringLiteral("CREATE TABLE b (v TEXT)"));

    // One string variable holding one statement text after another, as the
    // row writers use it; changed in place as well as assigned.
    QString sql = QStringLiteral("INSERT INTO a VALUES (?)");
    sql.detach();
    auto run = [&](const QString& value) {
        SceneStatement st = db.Prepare(sql);
        st.BindText(0, value);
        st.Run();
    };
    run(QStringLiteral("a1"));
    run(QStringLiteral("a2"));
    sql.replace(QStringLiteral("INTO a"), QStringLiteral("INTO b"));
    run(QStringLiteral("b1"));
    sql = QStringLiteral("INSERT INTO a VALUES (?)");
    run(QStringLiteral("a3"));
    sql = QString::fromLatin1("INSERT INTO b VALUES (?)");
    run(QStringLiteral("b2"));

    EXPECT_EQ(storedBytes(db, QStringLiteral("a")), (QList<QByteArray>{"a1", "a2", "a3"}));
    EXPECT_EQ(storedBytes(db, QStringLiteral("b")), (QList<QByteArray>{"b1", "b2"}));

    // Statements and their texts start afresh after the database is opened again.
    const QString path = db.Path();
    db.Close();
    db.Open(path);
    sql = QStringLiteral("INSERT INTO a VALUES (?)");
    run(QStringLiteral("a4"));
    EXPECT_EQ(storedBytes(db, QStringLiteral("a")), (QList<QByteArray>{"a1", "a2", "a3", "a4"}));
    db.Close();
}
