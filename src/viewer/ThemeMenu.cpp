/*
 * Works out the theme menu's buttons from gTermTable and turns a choice into the shared search and
 * selection globals. ThemeButtonLayout filters each group's range by the category's term flag,
 * picks a rhythm that fits the panel and stacks the buttons downwards. SelectTheme fills the
 * selection from a table entry, while the own-data choices go through SelectOwn with a negative
 * theme number. SelectTheme indexes the table without a range check, so ThemeChoiceAllowed has to
 * be asked first.
 */
#include "viewer/ThemeMenu.h"

#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "scene/ThemeCatalogue.h"
#include "store/ThemeState.h"

#include <QStringList>

namespace kv {

namespace {
constexpr int kFirstTop = 360;
constexpr int kButtonHeight = 375;
// Room left between the last button and the bottom edge of its panel.
constexpr int kPanelBottomMargin = 60;

const PanelRect kPanels[8] = {
    {540, 840, 3315, 5535},   {4140, 840, 3315, 5535}, {4140, 6540, 3315, 3795}, {7800, 840, 3315, 5535},
    {7800, 6540, 3315, 3795}, {11460, 840, 3315, 5475}, {11460, 6540, 3315, 3795}, {540, 6540, 3315, 3795},
};

// step multiplies kButtonHeight, not height: 1.2 puts the tops 450 twips apart and 1.4 puts them
// 525 apart.
struct Rhythm {
    int height;
    double step;
};

// The themes of a group that the category offers, in ascending order.
QList<short> OfferedThemes(const ThemeGroup& g, short category)
{
    QList<short> themes;
    for (short n = g.first; n <= g.last; ++n)
        if (TermFlagFor(gTermTable[n], category) == 1)
            themes.append(n);
    return themes;
}

// Takes the same rounded steps as ThemeButtonLayout, so the fit test agrees with the tops placed
// later. Eleven buttons of 375 at step 1.2 end at 360 + 10 * 450 + 375 = 5235. A count of 0 gives
// the same result as 1.
int LastBottom(int count, const Rhythm& r)
{
    int top = kFirstTop;
    for (int i = 1; i < count; ++i)
        top = int(RoundHalfEven(kButtonHeight * r.step + top));
    return top + r.height;
}
}  // namespace

const QList<ThemeGroup>& ThemeGroups()
{
    // Ordered by first theme number, not by panel; ThemeButtonLayout returns its buttons in this
    // order.
    static const QList<ThemeGroup> groups = {{0, 1, 11},  {1, 16, 25}, {3, 31, 41}, {5, 46, 53},
                                             {2, 61, 65}, {4, 71, 77}, {6, 81, 85}};
    return groups;
}

// An index outside 0..7 falls back to panel 0, so the reference is valid for any argument.
const PanelRect& ThemePanelRect(int panel) { return kPanels[panel < 0 || panel > 7 ? 0 : panel]; }

QString SampleMark(short category, const QString& key)
{
    static const QStringList eleven = {
        QStringLiteral("System"),     QStringLiteral("Speed"),      QStringLiteral("Coaching"),
        QStringLiteral("BreakDefense"), QStringLiteral("Space"),    QStringLiteral("CenterAttack"),
        QStringLiteral("SideAttack"), QStringLiteral("SideChange"), QStringLiteral("CornerKick"),
        QStringLiteral("ThrowIn"),    QStringLiteral("ForwardPass"), QStringLiteral("WallPass"),
        QStringLiteral("OffsideTrap")};
    bool marked = false;
    if (category == 11)
        marked = eleven.contains(key);
    else if (category == 5 || category == 8)
        marked = key == u"System";
    return marked ? QStringLiteral(" (※)") : QString();
}

QList<ThemeButtonPlace> ThemeButtonLayout(short category)
{
    QList<ThemeButtonPlace> buttons;
    if (category != 3 && category != 5 && category != 8 && category != 11)
        return buttons;
    const Rhythm eleven{kButtonHeight, 1.2};
    const Rhythm small{int(RoundHalfEven(kButtonHeight * 1.2)), 1.4};
    for (const ThemeGroup& g : ThemeGroups()) {
        const QList<short> themes = OfferedThemes(g, category);
        // Eleven themes in panel 0 at the wide rhythm would end at 360 + 10 * 525 + 450 = 6060,
        // past 5535 - 60 = 5475, so the tight rhythm takes over and ends at 5235.
        Rhythm r = category == 11 ? eleven : small;
        // A panel never shows a button outside its edge.
        if (LastBottom(int(themes.size()), r) > ThemePanelRect(g.panel).height - kPanelBottomMargin)
            r = eleven;
        int top = kFirstTop;
        // Counts the offered themes, so it can fall behind the theme number: if theme 2 is not
        // offered, theme 3 gets index 2.
        short index = g.first;
        for (short n : themes) {
            const TermRec& term = gTermTable[n];
            ThemeButtonPlace b;
            b.index = index++;
            b.panel = g.panel;
            b.themeNo = n;
            b.top = top;
            b.height = r.height;
            b.caption = TermNameFor(term, category) + SampleMark(gGameCategory, Trim(term.TermKey));
            buttons.append(b);
            top = int(RoundHalfEven(kButtonHeight * r.step + top));
        }
    }
    return buttons;
}

bool ThemeChoiceAllowed(short themeNo)
{
    // The own-data choices use -1 to -3 as theme numbers, which are no table indexes.
    if (themeNo < 0 || themeNo >= kTermSlots)
        return false;
    return !(Trim(gTermTable[themeNo].TermKey) == u"Coaching" && gOperationLevel < 3);
}

void SelectTheme(short themeNo)
{
    const TermRec& term = gTermTable[themeNo];
    gThemeNo = themeNo;
    gSelGameIdPattern = SceneKindSuffix();
    // In another category the search name, subject and title keep their previous values.
    if (gGameCategory == 3 || gGameCategory == 5 || gGameCategory == 8 || gGameCategory == 11) {
        gSearchName = TermNameFor(term, gGameCategory);
        gSearchSubject = TermTitleFor(term, gGameCategory);
        gSelThemeTitle = gSearchSubject;
    }
    gSelCategoryKey = Trim(term.TermKey);
    gSelThemeList = gSelCategoryKey;
}

namespace {
// Clears the title, category key and theme list, so nothing of an earlier SelectTheme stays in the
// selection.
void SelectOwn(short themeNo, const QString& name, const QString& subject)
{
    gThemeNo = themeNo;
    gSelGameIdPattern = SceneKindSuffix();
    gSearchName = name;
    gSearchSubject = subject;
    gSelThemeTitle.clear();
    gSelCategoryKey.clear();
    gSelThemeList.clear();
}
}  // namespace

void SelectWordSearch(const QString& name, const QString& subject)
{
    SelectOwn(-1, SqlSafeText(name), SqlSafeText(subject));
}

void SelectAllOwnData() { SelectOwn(-2, QString(), QString()); }
void SelectUnthemedData() { SelectOwn(-3, QString(), QString()); }

QString ThemeMenuCaption(short category)
{
    switch (category) {
    case 3: return QStringLiteral("ビーチサッカー　戦術分析テーマ選択");
    case 5: return QStringLiteral("フットサル　戦術分析テーマ選択");
    case 8: return QStringLiteral("８人制サッカー　戦術分析テーマ選択");
    default: return QStringLiteral("戦術分析テーマ選択");
    }
}

QString ThemeMenuPitchName(short category)
{
    switch (category) {
    case 3: return QStringLiteral("ビーチサッカー");
    case 5: return QStringLiteral("フットサル");
    case 8: return QStringLiteral("８人制ピッチ");
    default: return QStringLiteral("標準ピッチ");
    }
}

}  // namespace kv
