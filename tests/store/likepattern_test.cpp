/*
 * Checks the LIKE pattern builders twice over: first the exact text they return, then whether an
 * in-memory SQLite database matches those patterns as plain text, with only `*` as a wildcard.
 */
#include "store/LikePattern.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

using namespace kv;

TEST(LikePattern, EscapesTheSpecialCharacters)
{
    // C++ doubles each backslash, so the input holds one and the result two; the quote passes
    // through unchanged.
    EXPECT_EQ(LikeEscaped(QStringLiteral("50%_O'Neil\\x")), QStringLiteral("50\\%\\_O'Neil\\\\x"));
    EXPECT_EQ(LikeContaining(QStringLiteral("a_b")), QStringLiteral("%a\\_b%"));
    EXPECT_EQ(LikeContaining(QString()), QStringLiteral("%%"));
    EXPECT_EQ(LikeFromWildcard(QStringLiteral("Game*Tactics*")), QStringLiteral("Game%Tactics%"));
    EXPECT_EQ(LikeFromWildcard(QStringLiteral("Futsal_Tactics*")), QStringLiteral("Futsal\\_Tactics%"));
    // With no `*` no `%` is added, so the pattern matches only the whole text.
    EXPECT_EQ(LikeFromWildcard(QStringLiteral("plain")), QStringLiteral("plain"));
}

// The patterns behave as intended in the database engine itself.
TEST(LikePattern, MatchesInTheEngineAsWritten)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        struct Case { const char* text; const char* pattern; bool match; };
        // Unescaped, `50%_O Neil` would also match `50xxO Neil`, with `%` and `_` taking one x
        // each.
        const Case cases[] = {
            {"50%_O Neil", "50%_O Neil", true},
            {"50xxO Neil", "50%_O Neil", false},
            {"500_O Neil", "50%_O Neil", false},
            {"a 50%_O Neil b", "50%_O Neil", true},
            {"back\\slash", "\\", true},
            {"noslash", "\\", false},
            {"WallPass, Basic", "WallPass", true},
            {"System,Basic1", "Basic2", false},
        };
        for (const Case& c : cases) {
            QSqlQuery q(db);
            // SQLite's LIKE has no escape character unless ESCAPE names one.
            ASSERT_TRUE(q.prepare(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'")));
            q.addBindValue(QString::fromUtf8(c.text));
            q.addBindValue(LikeContaining(QString::fromUtf8(c.pattern)));
            ASSERT_TRUE(q.exec() && q.next());
            EXPECT_EQ(q.value(0).toInt() == 1, c.match) << c.text << " / " << c.pattern;
        }
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'")));
        // The final `%` takes in the two trailing spaces.
        q.addBindValue(QStringLiteral("GameT01Tactics  "));
        q.addBindValue(LikeFromWildcard(QStringLiteral("Game*Tactics*")));
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    // The block has ended, so no QSqlDatabase or QSqlQuery still uses the connection, as
    // removeDatabase requires.
    QSqlDatabase::removeDatabase(name);
}
