/*
 * Checks the text helpers with small sets of inputs: cleaning for SQL text, one blank for empty
 * values, and the warning for input that is no number.
 */
#include "app/TextHelpers.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(SqlSafeText, TrimsThenBlanksQuotes)
{
    struct Case { const char* in; const char* out; };
    // Quotes turn into blanks after the trim, so "'abc" keeps its leading blank. The full-width
    // space U+3000 is not trimmed.
    const Case cases[] = {
        {"  O'Neil \"x\" ", "O Neil  x "},
        {"", " "},
        {"    ", " "},
        {"'", " "},
        {"'abc", " abc"},
        {"abc\"", "abc "},
        {"  D'Arcy  ", "D Arcy"},
        {"\u3000全角\u3000", "\u3000全角\u3000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlSafeText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TrimOrBlank, EmptyOrMissingIsOneBlank)
{
    EXPECT_EQ(TrimOrBlank(QStringLiteral("  inner text  ")), QStringLiteral("inner text"));
    EXPECT_EQ(TrimOrBlank(QString()), QStringLiteral(" "));
    EXPECT_EQ(TrimOrBlank(QStringLiteral("   ")), QStringLiteral(" "));
    EXPECT_EQ(TrimOrBlank(std::optional<QString>()), QStringLiteral(" "));
    EXPECT_EQ(TrimOrBlank(QStringLiteral("it's")), QStringLiteral("it's"));
}

TEST(NotNumericWarn, WarnsOnlyForNonNumbers)
{
    test::ScriptedDialogs dialogs;
    for (const char* ok : {" -12 ", "3.5", "+0.25", "  7"})
        EXPECT_FALSE(NotNumericWarn(QString::fromLatin1(ok))) << ok;
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (const char* bad : {"", "abc", "1.2.3", "12x"})
        EXPECT_TRUE(NotNumericWarn(QString::fromLatin1(bad))) << bad;
    // One message for each of the four bad inputs, the empty text among them; the good ones gave
    // none.
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages.front(), QStringLiteral("データを数値で入力してください。"));
}
