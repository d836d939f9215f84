#pragma once
// The theme menu without its window: which theme buttons a game category
// gets, in which panel, where and with which caption; the sample mark; and
// the selection state each choice of the menu sets.
#include <QList>
#include <QString>

namespace kv {

// Theme groups of the menu, one per panel 0..6: first and last theme number.
struct ThemeGroup {
    short panel;
    short first;
    short last;
};
const QList<ThemeGroup>& ThemeGroups();

// One theme button as the menu's load places it (positions in twips, inside
// its panel).
struct ThemeButtonPlace {
    short index = 0;    // control index of the button (btnScene)
    short panel = 0;    // fraCategory index
    short themeNo = 0;  // kept in the button's Tag
    int top = 0;
    int height = 0;
    QString caption;
};

// Design sizes of the panels 0..7 (twips): left, top, width, height.
struct PanelRect {
    int left, top, width, height;
};
const PanelRect& ThemePanelRect(int panel);

// " (※)" when the game category has sample scenes of the theme key, else "".
QString SampleMark(short category, const QString& key);

// Every theme button the category gets, group by group. Each group fills its
// panel from the top (360) with consecutive indexes from the group's first
// theme number: eleven-a-side buttons 375 high every 450, the other
// categories 450 high every 525 - unless that would run a button past the
// bottom of its panel, in which case the panel keeps the 375/450 rhythm.
QList<ThemeButtonPlace> ThemeButtonLayout(short category);

// ---- Choices of the menu ----------------------------------------------------------
// A theme button: false (and nothing changed) when the theme is "Coaching"
// and the operation level is below 3.
bool ThemeChoiceAllowed(short themeNo);
// Sets the selection state of theme t.
void SelectTheme(short themeNo);
// Word search: both words through SqlSafeText.
void SelectWordSearch(const QString& name, const QString& subject);
// All own data (-2) and own data that no theme reaches (-3).
void SelectAllOwnData();
void SelectUnthemedData();

// The menu's caption and the pitch name of a category.
QString ThemeMenuCaption(short category);
QString ThemeMenuPitchName(short category);

}  // namespace kv
