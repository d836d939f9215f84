// A prepared statement keeps its bound values from one run to the next, and
// a value equal to the one still bound is not bound again. Every run must
// store exactly the values bound for it, whatever was bound before at the
// same place and by which call.
#include "store/SceneDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <functional>

using namespace kv;

namespace {

// The stored value of v of every row, as its type and SQL literal (reals by
// their exact bits).
QStringList storedValues(SceneDatabase& db)
{
    QStringList values;
    SceneCursor c = db.Select(QStringLiteral("SELECT typeof(v), quote(v), v FROM t ORDER BY rowid"));
    while (c.Next()) {
        const QString type = c.ValueAt(0).toString();
        const QString text = type == QStringLiteral("real")
                                 ? QString::number(std::bit_cast<quint64>(c.ValueAt(2).toDouble()), 16)
                                 : c.ValueAt(1).toString();
        values << type + u':' + text;
    }
    return values;
}

TEST(StatementBinds, EachRunStoresTheValuesBoundForIt)
{
    using Bind = std::function<void(SceneStatement&)>;
    const QString shared = QStringLiteral("Scene") + QString(4, u' ');  // shared data, not a literal
    struct Step {
        Bind bind;
        const char* stored;
    };
    const Step steps[] = {
        {[](SceneStatement& s) { s.BindInt(0, 5); }, "integer:5"},
        {[](SceneStatement& s) { s.BindInt(0, 5); }, "integer:5"},
        {[](SceneStatement& s) { s.Bind(0, QVariant(QStringLiteral("x"))); }, "text:'x'"},
        {[](SceneStatement& s) { s.BindInt(0, 5); }, "integer:5"},  // bound over the value bound by Bind
        {[](SceneStatement& s) { s.BindReal(0, 5.0); }, nullptr},  // a real now, not the integer 5
        {[](SceneStatement& s) { s.BindReal(0, 0.0); }, nullptr},
        {[](SceneStatement& s) { s.BindReal(0, -0.0); }, nullptr},  // equal to 0.0, other bits
        {[&](SceneStatement& s) { s.BindText(0, shared); }, "text:'Scene    '"},
        {[](SceneStatement& s) { s.BindNull(0); }, "null:NULL"},
        {[&](SceneStatement& s) { s.BindText(0, shared); }, "text:'Scene    '"},
        {[](SceneStatement& s) { s.Bind(0, QVariant(7)); }, "integer:7"},
        {[&](SceneStatement& s) { s.BindText(0, shared); }, "text:'Scene    '"},
        {[](SceneStatement& s) { s.BindNull(0); }, "null:NULL"},
        {[](SceneStatement& s) { s.BindNull(0); }, "null:NULL"},
        {[](SceneStatement& s) { s.BindInt(0, 0); }, "integer:0"},
    };

    QTemporaryDir dir;
    SceneDatabase db;
    db.Create(dir.filePath(QStringLiteral("binds.db")));
    db.Exec(QStringLiteral("CREATE TABLE t (v)"));
    // The same values inserted through a statement of their own each time.
    QStringList expected;
    {
        SceneDatabase fresh;
        fresh.Create(dir.filePath(QStringLiteral("fresh.db")));
        fresh.Exec(QStringLiteral("CREATE TABLE t (v)"));
        for (size_t i = 0; i < std::size(steps); ++i) {
            SceneStatement st = fresh.Prepare(QStringLiteral("INSERT INTO t VALUES (?) -- %1").arg(i));
            steps[i].bind(st);
            st.Run();
        }
        expected = storedValues(fresh);
    }
    for (const Step& step : steps) {
        SceneStatement st = db.Prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
        step.bind(st);
        st.Run();
    }
    const QStringList got = storedValues(db);
    ASSERT_EQ(got.size(), static_cast<qsizetype>(std::size(steps)));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i], expected[i]);
        if (steps[i].stored) {
            EXPECT_EQ(got[i], QString::fromLatin1(steps[i].stored));
        }
    }
    EXPECT_TRUE(got[4].startsWith(QStringLiteral("real:")));
    EXPECT_NE(got[5], got[6]);  // 0.0 and -0.0 stored as bound
}

// A position out of range still fails, also after values were bound.
TEST(StatementBinds, APositionOutOfRangeFails)
{
    QTemporaryDir dir;
    SceneDatabase db;
    db.Create(dir.filePath(QStringLiteral("range.db")));
    db.Exec(QStringLiteral("CREATE TABLE t (v)"));
    SceneStatement st = db.Prepare(QStringLiteral("INSERT INTO t VALUES (?)"));
    st.BindInt(0, 1);
    for (const int at : {-1, 1, 5}) {
        SCOPED_TRACE(at);
        EXPECT_THROW(st.BindInt(at, 1), std::exception);
        EXPECT_THROW(st.BindReal(at, 1.0), std::exception);
        EXPECT_THROW(st.BindNull(at), std::exception);
        EXPECT_THROW(st.BindText(at, QStringLiteral("a")), std::exception);
    }
}

}  // namespace
