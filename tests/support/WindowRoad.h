#pragma once
// The program's built windows, opened the way a user reaches them: the main
// menu, the theme menu, the data selection window, and the viewer by the
// direct entry and from the data selection. Every window is loaded afresh on
// the real window catalogue, with the service pointed at a port where nothing
// listens. Needs a TempRoots and a ScriptedDialogs for the test's lifetime.
#include <QString>
#include <gtest/gtest.h>

namespace kv {
class frmAnimationMake;
class frmAnimationPitch;
class frmDigitizer;
class frmMainMenu;
class frmSimpleTboard;
class frmSportsVisionTest;
class frmTacticsMenu;
class frmTacticsSubMenu;
class frmTboardCtrl;
}  // namespace kv

namespace kv::test {

class ScriptedDialogs;

class WindowRoad {
public:
    WindowRoad();
    ~WindowRoad();
    WindowRoad(const WindowRoad&) = delete;
    WindowRoad& operator=(const WindowRoad&) = delete;

    // Unloads every window and forgets the state the windows left behind.
    void Reset();

    // The main menu after its load sequence, with the category chosen
    // (3, 5, 8 or 11).
    frmMainMenu* MainMenu(short category = 11);
    // The viewer of the menu's direct entry "入門　２".
    frmAnimationPitch* DirectViewer(short category);
    // The theme menu at an operation level (1 "簡単操作", 2, 3). Category 11
    // takes the menu's own button; the level entries are offered for
    // eleven-a-side only, so another category enters with the same settings.
    frmTacticsMenu* ThemeMenu(short level, short category = 11);
    // The data selection window of the theme menu's first theme button, in
    // list view, with the first row whose scene can be opened selected (none
    // selected when no row can).
    frmTacticsSubMenu* DataSelection(short level, short category = 11);
    // The data selection of a theme (by its number) at an operation level,
    // in list view, as the theme menu's button of that theme opens it, with
    // every window loaded afresh (eleven-a-side).
    frmTacticsSubMenu* ThemeList(short level, short theme);
    // The viewer opened from the data selection on the selected row
    // (layout 0 landscape, 1 portrait); nullptr when no row can be opened.
    frmAnimationPitch* ListViewer(short level, short category, short layout = 0);
    // The scene editor of the menu's direct entry "入門　１".
    frmAnimationMake* DirectEditor(short category);
    // The scene editor opened from the data selection at level 1 on the
    // selected row; nullptr when no row can be opened.
    frmAnimationMake* ListEditor(short category, short layout = 0);
    // The strategy board of the menu's "作戦図" entry (0, 1 the lessons; 2-4
    // the levels, where 2 goes through the diagram list's first diagram).
    frmSimpleTboard* StrategyBoard(short entry, short category = 11);
    // The diagram list of the menu's "作戦図 普通操作" entry with the sample
    // diagram "Sakusen01" selected.
    frmTboardCtrl* StrategyList(short category = 11);
    // That list opened again from the menu as it stands (the list unloaded
    // first), as it comes up: no row chosen.
    frmTboardCtrl* StrategyListAgain(short category = 11);
    // The test window of the vision menu's test button n (3: the moving
    // ball), reached from the menu's "スポーツビジョン".
    frmSportsVisionTest* VisionTest(short button);
    // The digitiser of the menu's "簡易デジタイザー", from the menu of the
    // category.
    frmDigitizer* Digitiser(short category = 11);

    // Processes the window events and deletes the closed windows.
    static void Settle();

private:
    // Clicks the data selection's preview of layout on its selected row;
    // false when no row can be opened.
    bool OpenFromList(short level, short category, short layout);
};

// The diagram selected in the list copied with its 複製 under the name (the
// name box answered with it); whether the copy is the diagram now selected.
bool CopyDiagram(frmTboardCtrl* list, ScriptedDialogs& dialogs, const QString& name);

// The data selection's grid row (from 1) of the scene with the id, -1 when
// the list does not show it.
int ListRowOf(frmTacticsSubMenu* list, const QString& id);

// "BS", "FS", "M8" or "" for a game category.
QString CategorySuffix(short category);

// Plays a board from point 0 with "再" against a test clock and returns the
// clock time at which the play ended, ticking the clock 10 ms at a time (at
// most 20 s). The board's play clock must read now.
template <class Board>
long long PlayFromStart(Board* b, long long& now)
{
    now = 0;
    b->btnPlay[1]->click();
    if (!b->IsPlaying())
        ADD_FAILURE() << "the play did not start";
    while (b->IsPlaying() && now < 20000) {
        now += 10;
        b->PlayTick();
    }
    return now;
}

}  // namespace kv::test
