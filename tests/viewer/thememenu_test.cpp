/*
 * Checks the logic behind the theme menu: which buttons a game category gets, where they lie on
 * their panels, which captions carry the sample mark and what a choice leaves in the global
 * selection state. The layout comes back as a flat list of button places, which the tests filter
 * by panel or search by theme number. Captions and search titles rest on the term table, so the
 * fixture resets the program state first and then fills that table. Positions are checked as plain
 * numbers, without opening a window.
 */
#include "viewer/ThemeMenu.h"

#include "scene/SceneState.h"
#include "app/NavState.h"
#include "scene/ThemeCatalogue.h"
#include "store/ThemeState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ThemeMenuLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        TermDataMake();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
};

// Keeps the order of the layout, so the tests can address a panel's buttons by position, from top
// to bottom.
QList<ThemeButtonPlace> PanelButtons(short category, short panel)
{
    QList<ThemeButtonPlace> out;
    for (const ThemeButtonPlace& b : ThemeButtonLayout(category))
        if (b.panel == panel)
            out.append(b);
    return out;
}

}  // namespace

TEST_F(ThemeMenuLogic, ButtonCountsPerCategory)
{
    // Categories 2 and 7 must give an empty list; they don't fall back to the buttons of another
    // category.
    const struct {
        short category;
        int count;
    } cases[] = {{11, 57}, {8, 54}, {5, 50}, {3, 1}, {2, 0}, {7, 0}};
    for (const auto& c : cases) {
        // The global is kept in step with the argument, so that both name the same category while
        // the layout is made.
        gGameCategory = c.category;
        EXPECT_EQ(ThemeButtonLayout(c.category).size(), c.count) << c.category;
    }
}

TEST_F(ThemeMenuLogic, FutsalFirstPanelHoldsItsFiveThemesOnIndexesOneToFive)
{
    gGameCategory = 5;
    const QList<ThemeButtonPlace> panel0 = PanelButtons(5, 0);
    ASSERT_EQ(panel0.size(), 5);
    // The index counts on without gaps while the theme numbers jump: the third button has index 3
    // but theme 8. Its top is 360 + 525 * 2 = 1410.
    const short themes[] = {1, 2, 8, 9, 11};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel0[i].index, i + 1);
        EXPECT_EQ(panel0[i].themeNo, themes[i]);
        EXPECT_EQ(panel0[i].top, 360 + 525 * i);
        EXPECT_EQ(panel0[i].height, 450);
    }
    EXPECT_EQ(panel0[0].caption, U("フォーメーション (※)"));
}

TEST_F(ThemeMenuLogic, CaptionsAndSampleMarks)
{
    gGameCategory = 11;
    // Stays empty if no button has theme 10, and then the comparison below fails.
    QString coaching;
    for (const ThemeButtonPlace& b : ThemeButtonLayout(11)) {
        if (b.themeNo == 10)
            coaching = b.caption;
    }
    EXPECT_EQ(coaching, U("コーチング　(上級） (※)"));
    int marked = 0;
    for (const ThemeButtonPlace& b : ThemeButtonLayout(11))
        marked += b.caption.endsWith(U(" (※)")) ? 1 : 0;
    EXPECT_EQ(marked, 13);

    gGameCategory = 5;
    int futsalMarked = 0;
    for (const ThemeButtonPlace& b : ThemeButtonLayout(5)) {
        futsalMarked += b.caption.endsWith(U(" (※)")) ? 1 : 0;
        // The full comparison rules out a mark after the kick-in caption, which the prefix alone
        // would let through.
        if (b.caption.startsWith(U("キックイン"))) {
            EXPECT_EQ(b.caption, U("キックイン"));
        }
    }
    // The one marked button is the formation button, whose caption the first-panel test spells
    // out.
    EXPECT_EQ(futsalMarked, 1);

    gGameCategory = 3;
    const QList<ThemeButtonPlace> beach = ThemeButtonLayout(3);
    ASSERT_EQ(beach.size(), 1);
    EXPECT_EQ(beach[0].themeNo, 1);
    EXPECT_EQ(beach[0].caption, U("フォーメーション"));
}

TEST_F(ThemeMenuLogic, SampleMarkTable)
{
    // The mark depends on the category and on the whole key: "OffsideTrap" has it and "Offside"
    // does not. Without a mark the result is an empty string, which changes nothing when added to
    // a caption.
    EXPECT_EQ(SampleMark(11, QStringLiteral("OffsideTrap")), U(" (※)"));
    EXPECT_EQ(SampleMark(11, QStringLiteral("Offside")), QString());
    EXPECT_EQ(SampleMark(8, QStringLiteral("System")), U(" (※)"));
    EXPECT_EQ(SampleMark(5, QStringLiteral("WallPass")), QString());
    EXPECT_EQ(SampleMark(3, QStringLiteral("System")), QString());
    EXPECT_EQ(SampleMark(2, QStringLiteral("System")), QString());
}

TEST_F(ThemeMenuLogic, EightASideCoachingSitsOnTheSeventhButton)
{
    gGameCategory = 8;
    // No button can match -1, so a missing coaching button fails the check too.
    int index = -1;
    for (const ThemeButtonPlace& b : ThemeButtonLayout(8)) {
        if (b.themeNo == 10)
            index = b.index;
    }
    EXPECT_EQ(index, 7);
}

TEST_F(ThemeMenuLogic, EveryButtonLiesInsideItsPanel)
{
    for (short category : {3, 5, 8, 11}) {
        gGameCategory = category;
        for (const ThemeButtonPlace& b : ThemeButtonLayout(category)) {
            EXPECT_GE(b.top, 360);
            // The bottom edge counts, not just the top. In panel 3 of category 11 the last of
            // eleven buttons starts at 4860 and is 375 high, so that panel must be at least 5235
            // high.
            EXPECT_LE(b.top + b.height, ThemePanelRect(b.panel).height) << category << " theme " << b.themeNo;
        }
    }
}

TEST_F(ThemeMenuLogic, ButtonRhythmsEleventAndSmallSided)
{
    // Eleven-a-side: 375 high, every 450.
    const QList<ThemeButtonPlace> eleven = PanelButtons(11, 3);
    ASSERT_EQ(eleven.size(), 11);
    for (int i = 0; i < eleven.size(); ++i) {
        EXPECT_EQ(eleven[i].top, 360 + 450 * i);
        EXPECT_EQ(eleven[i].height, 375);
        // Indexes don't start again at 1 on this panel: its eleven buttons have 31 to 41.
        EXPECT_EQ(eleven[i].index, 31 + i);
    }
    // Futsal's group attack: eleven buttons at the 525 step would end below
    // the panel, so the panel keeps the eleven-a-side rhythm.
    const QList<ThemeButtonPlace> futsal = PanelButtons(5, 3);
    ASSERT_EQ(futsal.size(), 11);
    // The last button starts at 4860 and ends at 5235; with the wider step and a height of 450 it
    // would end at 360 + 5250 + 450 = 6060.
    EXPECT_EQ(futsal.last().top, 360 + 450 * 10);
    EXPECT_EQ(futsal.last().height, 375);
    // A small panel that fits keeps 450 high every 525.
    const QList<ThemeButtonPlace> futsal2 = PanelButtons(5, 2);
    ASSERT_FALSE(futsal2.isEmpty());
    EXPECT_EQ(futsal2.first().height, 450);
}

TEST_F(ThemeMenuLogic, SelectionStateOfEachChoice)
{
    gGameCategory = 8;
    gMenuArea = QStringLiteral("Senjutu");
    // Theme 1 is also row 1 of the term table, and the name and title are those for category 8.
    // The ID pattern follows the category, not the theme.
    SelectTheme(1);
    EXPECT_EQ(gThemeNo, 1);
    EXPECT_EQ(gSelCategoryKey, QStringLiteral("System"));
    EXPECT_EQ(gSelThemeList, QStringLiteral("System"));
    EXPECT_EQ(gSearchName, TermNameFor(gTermTable[1], 8));
    EXPECT_EQ(gSearchSubject, TermTitleFor(gTermTable[1], 8));
    EXPECT_EQ(gSelThemeTitle, gSearchSubject);
    EXPECT_EQ(gSelGameIdPattern, QStringLiteral("M8miniTactics*"));

    // The name is trimmed and its quote becomes a space, giving "it s". An empty subject is stored
    // as a single space, and the key, list and title of the theme chosen before must be gone.
    SelectWordSearch(QStringLiteral(" it's "), QString());
    EXPECT_EQ(gThemeNo, -1);
    EXPECT_EQ(gSearchName, QStringLiteral("it s"));
    EXPECT_EQ(gSearchSubject, QStringLiteral(" "));
    EXPECT_TRUE(gSelThemeTitle.isEmpty());
    EXPECT_TRUE(gSelCategoryKey.isEmpty());
    EXPECT_TRUE(gSelThemeList.isEmpty());

    SelectAllOwnData();
    // The choices without a theme have negative numbers of their own: -1 for a word search, -2 for
    // all own data and -3 for data without a theme.
    EXPECT_EQ(gThemeNo, -2);
    EXPECT_TRUE(gSearchName.isEmpty());
    SelectUnthemedData();
    EXPECT_EQ(gThemeNo, -3);
    EXPECT_EQ(gSelGameIdPattern, QStringLiteral("M8miniTactics*"));
}

TEST_F(ThemeMenuLogic, CoachingOnlyAtAdvancedLevel)
{
    for (short level : {1, 2, 3}) {
        gOperationLevel = level;
        // Theme 10 is coaching, allowed at level 3 alone; theme 1 is the control that must stay
        // open at all three levels.
        EXPECT_EQ(ThemeChoiceAllowed(10), level == 3) << level;
        EXPECT_TRUE(ThemeChoiceAllowed(1)) << level;
    }
}

TEST_F(ThemeMenuLogic, CaptionsAndPitchNamesByCategory)
{
    // The category is passed in and the global is left alone here, so the differing names can only
    // follow from the argument. Category 11 is the plain case, with no kind of game before its
    // caption.
    EXPECT_EQ(ThemeMenuCaption(3), U("ビーチサッカー　戦術分析テーマ選択"));
    EXPECT_EQ(ThemeMenuCaption(5), U("フットサル　戦術分析テーマ選択"));
    EXPECT_EQ(ThemeMenuCaption(8), U("８人制サッカー　戦術分析テーマ選択"));
    EXPECT_EQ(ThemeMenuCaption(11), U("戦術分析テーマ選択"));
    EXPECT_EQ(ThemeMenuPitchName(8), U("８人制ピッチ"));
    EXPECT_EQ(ThemeMenuPitchName(11), U("標準ピッチ"));
}
