/*
 * Checks the theme catalogue that TermDataMake builds in two global tables. gTermTable holds the
 * records by slot, with order, offer flags, key, names and titles; gTermOrderMap leads from an
 * order number to a slot, or to -1. TermFlagFor, TermNameFor and TermTitleFor pick the value for a
 * category from a record. The fixture rebuilds the catalogue before each test, because some tests
 * overwrite entries through TermDataSet.
 */
#include "scene/ThemeCatalogue.h"
#include "platform/AppError.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <set>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ThemeCatalogue : public ::testing::Test {
protected:
    void SetUp() override { TermDataMake(); }
};

// Counts the themes offered to a category. Blank slots have order 0 but flags that are mostly 1,
// so without the test on TermOrder they would be counted too.
int OfferedCount(short category)
{
    int n = 0;
    for (const TermRec& t : gTermTable)
        if (t.TermOrder > 0 && TermFlagFor(t, category) == 1)
            ++n;
    return n;
}

}  // namespace

TEST_F(ThemeCatalogue, OrderMapHoldsTheThemeNumbersAndMinusOneElsewhere)
{
    const std::set<int> numbers(ThemeNumbers().begin(), ThemeNumbers().end());
    ASSERT_EQ(numbers.size(), 57u);
    for (int groupFirst : {1, 16, 31, 46, 61, 71, 81})
        EXPECT_TRUE(numbers.count(groupFirst)) << groupFirst;
    for (int i = 0; i <= 100; ++i) {
        const int expected = numbers.count(i) ? i : -1;
        EXPECT_EQ(gTermOrderMap[i], expected) << i;
    }
    // Blank slots carry order 0, so an entry made for one of them would show up here.
    EXPECT_EQ(gTermOrderMap[0], -1);
    for (int i = 12; i <= 15; ++i)
        EXPECT_EQ(gTermOrderMap[i], -1);
    EXPECT_EQ(gTermOrderMap[85], 85);
    EXPECT_EQ(gTermOrderMap[100], -1);
}

TEST_F(ThemeCatalogue, BlankSlotsHoldTheirDefaults)
{
    for (int slot : {0, 12, 15, 26, 54, 86, 100}) {
        const TermRec& t = gTermTable[slot];
        EXPECT_EQ(t.TermId, slot);
        EXPECT_EQ(t.TermOrder, 0.0f);
        EXPECT_EQ(t.Flag11, 1);
        EXPECT_EQ(t.FlagFutsal, 1);
        EXPECT_EQ(t.Flag8, 1);
        EXPECT_EQ(t.FlagBeach, 0);
        EXPECT_EQ(Trim(t.TermKey), QString());
        // Texts are held at a fixed width of 40, so an empty name is 40 blanks and not an empty
        // string.
        EXPECT_EQ(t.TermName, PadTo(QStringLiteral(" "), 40));
        EXPECT_EQ(t.FutsalTitle, PadTo(QStringLiteral(" "), 40));
    }
}

TEST_F(ThemeCatalogue, OfferCountsPerCategory)
{
    // Category 11 is offered all 57 themes. Category 5 lacks the seven listed below with
    // FlagFutsal 0, which leaves 50; category 8 lacks the three with Flag8 0, which leaves 54.
    // Category 3 gets theme 1 alone.
    EXPECT_EQ(OfferedCount(11), 57);
    EXPECT_EQ(OfferedCount(5), 50);
    EXPECT_EQ(OfferedCount(8), 54);
    EXPECT_EQ(OfferedCount(3), 1);
    EXPECT_EQ(TermFlagFor(gTermTable[1], 3), 1);
    for (int n : {3, 4, 5, 6, 7, 10, 64})
        EXPECT_EQ(gTermTable[n].FlagFutsal, 0) << n;
    for (int n : {2, 4, 5})
        EXPECT_EQ(gTermTable[n].Flag8, 0) << n;
    EXPECT_EQ(TermFlagFor(gTermTable[1], 2), 0);
}

TEST_F(ThemeCatalogue, KeysAndNamesAsTabled)
{
    struct Case { int n; const char* key; const char* name; const char* title; };
    // Name and title can differ: theme 10 carries its level in the name only, and 41 and 77 have a
    // group tactic as name but a team tactic as title. Keys are compared letter by letter, so
    // their spelling here must match the catalogue exactly.
    const Case cases[] = {
        {1, "System", "システム", "システム"},
        {10, "Coaching", "コーチング　(上級）", "コーチング"},
        {24, "Centerring", "センタリング", "センタリング"},
        {25, "TeamAttackOther", "その他チーム攻撃戦術", "その他チーム攻撃戦術"},
        {41, "TeamAttackOther", "その他グループ攻撃戦術", "その他チーム攻撃戦術"},
        {47, "LongShoot", "ロングシュート", "ロングシュート"},
        {62, "ZoneDeffense", "ゾーンディフェンス", "ゾーンディフェンス"},
        {63, "3LineDeffense", "３ライン守備", "３ライン守備"},
        {74, "Coverring", "カバーリング", "カバーリング"},
        {77, "TeamDefenseOther", "その他グループ守備戦術", "その他チーム守備戦術"},
        {85, "PersonalDefenseOther", "その他個人守備戦術", "その他個人守備戦術"},
    };
    for (const Case& c : cases) {
        const TermRec& t = gTermTable[c.n];
        EXPECT_EQ(t.TermId, c.n);
        EXPECT_EQ(t.TermOrder, static_cast<float>(c.n));
        EXPECT_EQ(Trim(t.TermKey), U(c.key)) << c.n;
        EXPECT_EQ(Trim(t.TermName), U(c.name)) << c.n;
        EXPECT_EQ(Trim(t.TermTitle), U(c.title)) << c.n;
        EXPECT_EQ(t.TermKey.size(), 40) << c.n;
    }
}

TEST_F(ThemeCatalogue, NamesPerCategory)
{
    struct Case { int n; short category; const char* name; const char* title; };
    // The category picks the text: theme 22 is one restart for category 5 and another for 8 and
    // 11, and theme 1 has one name for 3 and 5 and another for 8 and 11.
    const Case cases[] = {
        {1, 11, "システム", "システム"},
        {1, 8, "システム", "システム"},
        {1, 5, "フォーメーション", "フォーメーション"},
        {1, 3, "フォーメーション", "フォーメーション"},
        {22, 5, "キックイン", "キックイン"},
        {22, 11, "スローイン", "スローイン"},
        {22, 8, "スローイン", "スローイン"},
        {6, 5, "攻撃戦術", "攻撃戦術"},
        {7, 3, "守備戦術", "守備戦術"},
        {10, 8, "コーチング　(上級）", "コーチング"},
        {9, 5, "スペース", "スペース"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TermNameFor(gTermTable[c.n], c.category), U(c.name)) << c.n << "/" << c.category;
        EXPECT_EQ(TermTitleFor(gTermTable[c.n], c.category), U(c.title)) << c.n << "/" << c.category;
    }
    // No theme gives eight-a-side or spare names of its own.
    for (short n : ThemeNumbers()) {
        const TermRec& t = gTermTable[n];
        EXPECT_EQ(t.EightName, t.TermName);
        EXPECT_EQ(t.SpareName, t.TermName);
        EXPECT_EQ(t.EightTitle, t.TermTitle);
        EXPECT_EQ(t.SpareTitle, t.TermTitle);
    }
}

TEST_F(ThemeCatalogue, NoKeyIsPartOfAnotherExceptTheSharedOnes)
{
    for (short a : ThemeNumbers())
        for (short b : ThemeNumbers()) {
            // The loops visit a pair in both orders, which is needed because contains looks in one
            // direction only.
            if (a == b)
                continue;
            const QString ka = Trim(gTermTable[a].TermKey);
            const QString kb = Trim(gTermTable[b].TermKey);
            const bool shared = (ka == kb);
            if (shared) {
                // As a set, the pair compares the same whichever of the two numbers comes first.
                const std::set<int> pair{a, b};
                EXPECT_TRUE((pair == std::set<int>{25, 41}) || (pair == std::set<int>{65, 77})) << a << "," << b;
            } else {
                // A key "Shoot" beside "LongShoot", for example, would fail here.
                EXPECT_FALSE(kb.contains(ka)) << a << " in " << b;
            }
        }
}

TEST_F(ThemeCatalogue, TermDataSetFallsBackOnEmptyTextsOnly)
{
    // The first number is the slot, the second the order, so entry 98 of the map becomes 99. The
    // last six texts are name and title for futsal, eight and spare; an empty one takes the common
    // name or title, as FutsalName does with 名.
    TermDataSet(99, 98, U("名"), U("題"), QStringLiteral("K"), 1, 0, 1, 0,
                QString(), QStringLiteral(" "), U("八"), QString(), QString(), U("予"));
    const TermRec& t = gTermTable[99];
    EXPECT_EQ(Trim(t.FutsalName), U("名"));
    EXPECT_EQ(t.FutsalTitle, PadTo(QStringLiteral(" "), 40));  // a blank is a value
    EXPECT_EQ(Trim(t.EightName), U("八"));
    EXPECT_EQ(Trim(t.EightTitle), U("題"));
    EXPECT_EQ(Trim(t.SpareName), U("名"));
    EXPECT_EQ(Trim(t.SpareTitle), U("予"));
    EXPECT_EQ(gTermOrderMap[98], 99);

    const QString longText(50, QChar(u'x'));
    TermDataSet(98, 0, longText, longText, longText, 0, 0, 0, 0, {}, {}, {}, {}, {}, {});
    // 50 characters are cut to the field width of 40.
    EXPECT_EQ(gTermTable[98].TermName, QString(40, QChar(u'x')));

    // Slot 101 is one past the last slot, and order -1 lies below the map's first index.
    EXPECT_THROW(TermDataSet(101, 1, U("a"), U("a"), U("a"), 1, 1, 1, 1, {}, {}, {}, {}, {}, {}), AppError);
    EXPECT_THROW(TermDataSet(1, -1, U("a"), U("a"), U("a"), 1, 1, 1, 1, {}, {}, {}, {}, {}, {}), AppError);
}

TEST_F(ThemeCatalogue, RebuildingGivesTheSameCatalogue)
{
    // Slot 1 is filled with other values first, so the checks fail if TermDataMake fills only what
    // is still blank.
    TermDataSet(1, 1, U("x"), U("x"), U("x"), 0, 0, 0, 0, {}, {}, {}, {}, {}, {});
    TermDataMake();
    EXPECT_EQ(Trim(gTermTable[1].TermKey), QStringLiteral("System"));
    EXPECT_EQ(gTermTable[1].FlagBeach, 1);
    EXPECT_EQ(gTermOrderMap[0], -1);
}
