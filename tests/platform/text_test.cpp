/*
 * Pins the text and number helpers to exact results, mostly through tables whose rows run through
 * a loop that prints the failing input. Trimming, rounding, number reading, number writing and
 * one-based text positions are each tested on their own. The helpers also check one another:
 * TrimView against Trim, and SingleAsRead against Val applied to SingleToText. Two loops draw
 * random values from fixed seeds, so a failure comes back on the next run, and they stop at the
 * first mismatch instead of reporting thousands.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <limits>

using namespace kv;

TEST(Trim, RemovesAsciiBlanksOnlyAndKeepsIdeographicSpace)
{
    EXPECT_EQ(Trim(QStringLiteral("  abc  ")), QStringLiteral("abc"));
    EXPECT_EQ(Trim(QStringLiteral("\u3000abc\u3000")), QStringLiteral("\u3000abc\u3000"));
    // A tab counts as content here; only the plain space is stripped.
    EXPECT_EQ(Trim(QStringLiteral("\tabc")), QStringLiteral("\tabc"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // Trim serves as the reference, its own results being fixed above. In the mixed row only the
    // outer plain spaces go, and the ideographic ones stay next to the letter.
    for (const char16_t* s : {u"  abc  ", u"abc", u"a b ", u" \u3000a\u3000 ", u"\tabc ", u"   ", u""}) {
        const QString text = QString::fromUtf16(s);
        EXPECT_EQ(TrimView(text), Trim(text)) << text.toStdString();
    }
}

TEST(Rounding, HalfToEvenFloorAndTruncation)
{
    // The columns differ on negatives and ties: -2.5 gives -2 to the even neighbour, -3 downwards
    // and -2 towards zero, while -3.5 gives -4, -4 and -3.
    struct Case { double x; long long even; double floor; double fix; };
    const Case cases[] = {
        {2.5, 2, 2, 2}, {3.5, 4, 3, 3}, {-2.5, -2, -3, -2}, {-3.5, -4, -4, -3},
        {22.5, 22, 22, 22}, {23.5, 24, 23, 23}, {0.49, 0, 0, 0}, {-0.5, 0, -1, 0}, {7.0, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.even) << c.x;
        EXPECT_EQ(IntPart(c.x), c.floor) << c.x;
        EXPECT_EQ(FixPart(c.x), c.fix) << c.x;
    }
    EXPECT_EQ(IntDiv(7, 2), 3);
    // The quotient is cut towards zero: -3.5 becomes -3, not -4.
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntDiv(7.5, 2), 4);  // 7.5 rounds to 8 first
    // The remainder takes the sign of the dividend, which fits the cut quotient: -7 = -2 * 3 - 1.
    EXPECT_EQ(ModOf(-7, 3), -1);
    EXPECT_EQ(ModOf(7, -3), 1);
}

TEST(Rounding, EveryRealHasAnIntegerEvenBeyondTheRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr long long kMaxLL = std::numeric_limits<long long>::max();
    constexpr long long kMinLL = std::numeric_limits<long long>::min();
    // One input, three widths: rounding comes first, then the clamp to the result's range. 32767.5
    // ties to 32768, which an int holds but a short clamps to 32767; -32768.5 ties to -32768 and
    // needs no clamp. Infinities take the ends, NaN takes 0.
    struct Case { double x; long long wide; int whole; short small; };
    const Case cases[] = {
        {2.5, 2, 2, 2},
        {-2.5, -2, -2, -2},
        {32767.5, 32768, 32768, 32767},
        {-32768.5, -32768, -32768, -32768},
        {-32769.0, -32769, -32769, -32768},
        {2147483647.5, 2147483648LL, 2147483647, 32767},
        {-2147483648.5, -2147483648LL, -2147483647 - 1, -32768},
        {1e8, 100000000, 100000000, 32767},
        {9.3e18, kMaxLL, 2147483647, 32767},
        {-9.3e18, kMinLL, -2147483647 - 1, -32768},
        {1e38, kMaxLL, 2147483647, 32767},
        {-1e38, kMinLL, -2147483647 - 1, -32768},
        {inf, kMaxLL, 2147483647, 32767},
        {-inf, kMinLL, -2147483647 - 1, -32768},
        {nan, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.wide) << c.x;
        EXPECT_EQ(RoundToInt(c.x), c.whole) << c.x;
        EXPECT_EQ(RoundToShort(c.x), c.small) << c.x;
    }
    // A range that leaves 0 out: NaN takes the end nearer to 0.
    EXPECT_EQ(RoundInRange(nan, 5, 9), 5);
    EXPECT_EQ(RoundInRange(nan, -9, -5), -5);
    EXPECT_EQ(RoundInRange(6.5, 5, 9), 6);
    EXPECT_EQ(RoundInRange(1e300, 5, 9), 9);
}

TEST(NumericText, ValReadsLeadingNumberAndIsNumericIsStrict)
{
    // Val takes the longest number at the start after blanks and gives 0 when there is none;
    // IsNumeric wants the whole text to be a number, blanks around it allowed. So "1e" reads as 1,
    // its exponent lacking digits, but is not numeric. Full-width digits count as no digits.
    struct Case { const char* text; double val; bool numeric; };
    const Case cases[] = {
        {" 12.5abc", 12.5, false}, {"abc", 0, false}, {"", 0, false}, {"  -3 ", -3, true},
        {"+4.25", 4.25, true}, {".5", 0.5, true}, {"5.", 5, true}, {"1e3", 1000, true},
        {"1e", 1, false}, {"-", 0, false}, {"12 34", 12, false}, {"１２", 0, false},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(Val(t), c.val) << c.text;
        EXPECT_EQ(IsNumeric(t), c.numeric) << c.text;
    }
}

TEST(NumberFormats, FixedPatternsAndShortestTexts)
{
    EXPECT_EQ(FormatFixed(3.14159, QStringLiteral("##0.00")), QStringLiteral("3.14"));
    EXPECT_EQ(FormatFixed(0.5, QStringLiteral("##0.00")), QStringLiteral("0.50"));
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed(-0.0001, QStringLiteral("##0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(FormatFixed(-12.3456, QStringLiteral("###0.000")), QStringLiteral("-12.346"));
    EXPECT_EQ(FormatFixed(7.25, QStringLiteral("0.0")), QStringLiteral("7.2"));  // binary 7.25 ties to even
    // Leading zeros of the pattern: at least that many digits before the point.
    EXPECT_EQ(FormatFixed(5.0, QStringLiteral("00.0")), QStringLiteral("05.0"));
    EXPECT_EQ(FormatFixed(0.0, QStringLiteral("00.0")), QStringLiteral("00.0"));
    EXPECT_EQ(FormatFixed(-0.04, QStringLiteral("00.0")), QStringLiteral("00.0"));
    EXPECT_EQ(FormatFixed(-3.0, QStringLiteral("00.0")), QStringLiteral("-03.0"));
    // The double nearest 123.45 lies slightly above it, so this is no tie and rounds up.
    EXPECT_EQ(FormatFixed(123.45, QStringLiteral("00.0")), QStringLiteral("123.5"));
    EXPECT_EQ(FormatFixed(9.96, QStringLiteral("00.0")), QStringLiteral("10.0"));
    EXPECT_EQ(FormatFixed(1234.6, QStringLiteral("0")), QStringLiteral("1235"));
    // A number of many whole digits is written whole, not cut off.
    EXPECT_EQ(FormatFixed(1e70, QStringLiteral("0.00")),
              QStringLiteral("10000000000000000725314363815292351261583744096465219555182101554790400.00"));
    // A minus sign and 301 digits.
    EXPECT_EQ(FormatFixed(-1.5e300, QStringLiteral("0")).size(), 302);
    EXPECT_EQ(FormatFixed(1e300, QStringLiteral("0.") + QString(500, u'0')).size(), 301 + 1 + 500);
    // The digits are printf's for every value, ties included.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-5000.0, 5000.0);
    for (int i = 0; i < 2000; ++i) {
        // The first 200 values are the eighths from -12.5 to 12.375, exact in binary, so those
        // ending in .125 or .375 are true ties at two decimals; random values would hardly ever
        // hit one.
        const double v = i < 200 ? (i - 100) / 8.0 : any(rng);
        const QString got = FormatFixed(v, QStringLiteral("###0.00"));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        QString want = QString::fromLatin1(buf);
        // printf keeps the sign of a negative value rounded to zero and FormatFixed does not, the
        // one difference allowed for.
        if (want == QStringLiteral("-0.00"))
            want = QStringLiteral("0.00");
        ASSERT_EQ(got, want) << v;
    }

    EXPECT_EQ(SingleToText(12.5f), QStringLiteral("12.5"));
    EXPECT_EQ(SingleToText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(SingleToText(-3.0f), QStringLiteral("-3"));
    // Singles are written with up to seven significant digits, doubles with up to fifteen;
    // trailing zeros are dropped and an exponent has at least two digits.
    EXPECT_EQ(SingleToText(1.0f / 3.0f), QStringLiteral("0.3333333"));
    EXPECT_EQ(SingleToText(0.0f), QStringLiteral("0"));
    EXPECT_EQ(SingleToText(1.5e-7f), QStringLiteral("1.5E-07"));
    EXPECT_EQ(DoubleToText(1.0 / 3.0), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(DoubleToText(2.5e20), QStringLiteral("2.5E+20"));
}

// A single written with seven digits reads back as SingleAsRead says: itself
// where seven digits tell it apart, its neighbour's text's single otherwise;
// and that single writes the same text again.
TEST(NumberFormats, WrittenSinglesReadBackAsSingleAsReadSays)
{
    EXPECT_EQ(SingleAsRead(1.5f), 1.5f);
    EXPECT_EQ(SingleAsRead(0.1f), 0.1f);
    EXPECT_EQ(SingleAsRead(-3.0f), -3.0f);
    EXPECT_EQ(SingleAsRead(0x1.184978p+1f), 0x1.184978p+1f);  // 2.189742
    EXPECT_EQ(SingleAsRead(3.9999998f), 4.0f);                // written "4"
    EXPECT_NE(SingleAsRead(0x1.e8a004p+1f), 0x1.e8a004p+1f);  // 3.817383 reads as another single
    std::mt19937 random(20261215);
    // From 2 to 4 singles lie about 2.4e-7 apart while seven-digit texts step by 1e-6, so about
    // four singles share one text and only one of them can read back as itself.
    std::uniform_real_distribution<float> factor(1.0f, 4.0f);
    int others = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = factor(random);
        const float read = SingleAsRead(v);
        ASSERT_EQ(read, static_cast<float>(Val(SingleToText(v)))) << v;
        ASSERT_EQ(SingleToText(read), SingleToText(v)) << v;
        // Reading back settles after one round: a value already read back no longer changes.
        ASSERT_EQ(SingleAsRead(read), read) << v;
        others += read != v;
    }
    // Without a value that changed, the loop would also pass for a SingleAsRead that returns its
    // argument.
    EXPECT_GT(others, 0);
}

TEST(OneBasedText, MidInStrAndPadding)
{
    // Each digit equals its zero-based index, so one-based position 3 holds "2".
    const QString flags = QStringLiteral("0123456789");
    EXPECT_EQ(Mid(flags, 3, 1), QStringLiteral("2"));
    EXPECT_EQ(Mid(flags, 9), QStringLiteral("89"));
    EXPECT_EQ(InStr(flags, QStringLiteral("5")), 6);
    // 0 can mean "not found" because positions start at 1.
    EXPECT_EQ(InStr(flags, QStringLiteral("x")), 0);
    // The search starts at position 2 and so misses the match at 1, but the result still counts
    // from the start of the text.
    EXPECT_EQ(InStr(QStringLiteral("abab"), QStringLiteral("ab"), 2), 3);
    EXPECT_EQ(PadTo(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    // PadTo sets an exact width: longer text is cut at the right.
    EXPECT_EQ(PadTo(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}
