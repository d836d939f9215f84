/*
 * Drives the program's windows by clicking their own controls and calling their handlers, then
 * hands back the window that came up. Each road starts at MainMenu, and the longer ones build on
 * one another: ThemeMenu leads to DataSelection, which OpenFromList uses for both the viewer and
 * the editor. Windows are looked up by name in the forms registry after Settle has run, so a step
 * that opened nothing shows as nullptr. Loaded windows and the global program state are shared
 * between calls until Reset or the destructor clears them.
 */
#include "support/WindowRoad.h"
#include "support/ProgramState.h"

#include "board/BoardState.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/Pump.h"
#include "support/ScriptedDialogs.h"
#include "support/TestBoard.h"
#include "viewer/DataSelect.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "editor/ui/frmAnimationMake.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "digitiser/ui/frmDigitizer.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kv::test {

namespace {

// Index into the main menu's optCateg for a category, so 8 gives button 1. Category 11 has no case
// of its own and takes the default, 2, as does an unknown number.
int optionOf(short category)
{
    switch (category) {
    case 3: return 3;
    case 5: return 0;
    case 8: return 1;
    default: return 2;
    }
}

}  // namespace

// Category 11 and unknown numbers give a null QString, which compares equal to "".
QString CategorySuffix(short category)
{
    switch (category) {
    case 3: return QStringLiteral("BS");
    case 5: return QStringLiteral("FS");
    case 8: return QStringLiteral("M8");
    default: return {};
    }
}

WindowRoad::WindowRoad() { Reset(); }

WindowRoad::~WindowRoad()
{
    // As at shutdown: no window asks as it closes.
    gProgramEnding = 1;
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    forms::ResetForTest();
    // The windows are unloaded first, so the overrides and the program state still stand while
    // their unload code runs.
    settings::ClearOverrides();
    ResetProgramState();
}

// Pointers to windows obtained before this call must not be used after it.
void WindowRoad::Reset()
{
    // As at shutdown: no window asks as it closes and the player setup
    // window unloads without routing. The road after it is no shutdown.
    gProgramEnding = 1;
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    forms::ResetForTest();
    // Deferred deletions run while gProgramEnding is still 1, so windows destroyed here also count
    // as closing at shutdown; the flag is cleared only afterwards.
    Settle();
    gProgramEnding = 0;
    ResetBoardTestState();
    ClearBuiltinRegistry();
    RegisterForms();
    // Nothing listens on port 9 of this machine: the start-up request is refused at once.
    settings::OverrideService(QStringLiteral("http://127.0.0.1:9/korvanta/jpn/sysctrl/"),
                              QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("KV"));
}

void WindowRoad::Settle()
{
    // Sent explicitly because processEvents does not by itself deliver deferred deletions when no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A menu already loaded is reused: Form_Load and the wait of up to 15 seconds happen only on the
// first call after a Reset, while the category is clicked every time.
frmMainMenu* WindowRoad::MainMenu(short category)
{
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    if (!menu) {
        menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
        menu->Form_Load();
        // The start-up's server steps run after the menu is shown; the
        // road goes on once they have ended, as a user would see them.
        PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 15000);
    }
    // Needed for a reused menu too, since ThemeMenu may have hidden it.
    menu->show();
    menu->optCateg[optionOf(category)]->click();
    return menu;
}

frmAnimationPitch* WindowRoad::DirectViewer(short category)
{
    frmMainMenu* menu = MainMenu(category);
    menu->btnTactics[0]->click();
    Settle();
    return forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
}

frmTacticsMenu* WindowRoad::ThemeMenu(short level, short category)
{
    frmMainMenu* menu = MainMenu(category);
    // Level 1 gives btnTmake_1, level 2 btnTactics_1 and level 3 btnTactics_2.
    const QString control = level == 1 ? QStringLiteral("btnTmake_1") : QStringLiteral("btnTactics_%1").arg(level - 1);
    if (category == 11) {
        menu->findChild<QPushButton*>(control)->click();
    } else {
        // Stands in for the click: the entry is set under the same control name, then the menu is
        // swapped for the theme menu by hand.
        MenuEntrySet(control);
        menu->hide();
        forms::Show(QStringLiteral("frmTacticsMenu"));
    }
    Settle();
    return forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
}

frmTacticsSubMenu* WindowRoad::DataSelection(short level, short category)
{
    frmTacticsMenu* themes = ThemeMenu(level, category);
    if (!themes)
        return nullptr;
    // Set before the theme button is clicked, so that the window already finds list view chosen
    // when it opens.
    SetDataSelectView(0);
    for (QPushButton* b : themes->btnScene) {
        // isVisibleTo asks whether the button would show if the theme menu did, so the choice does
        // not depend on the menu being on screen.
        if (b && b->isVisibleTo(themes) && b->isEnabled()) {
            b->click();
            break;
        }
    }
    Settle();
    auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    if (!list)
        return nullptr;
    // r counts from 1 and the table's rows from 0, hence r - 1. The click handler is called
    // directly, and a visible fraPitch marks a row that can be opened. If no row shows it, the
    // frame stays hidden and OpenFromList returns false.
    for (int r = 1; r <= list->grdScene->rowCount(); ++r) {
        list->grdScene->setCurrentCell(r - 1, 0);
        list->grdScene_Click();
        if (!list->fraPitch->isHidden())
            break;
    }
    return list;
}

frmTacticsSubMenu* WindowRoad::ThemeList(short level, short theme)
{
    Reset();
    frmTacticsMenu* menu = ThemeMenu(level);
    if (!menu)
        return nullptr;
    SetDataSelectView(0);
    for (QPushButton* b : menu->btnScene) {
        // The theme number is matched as text against the button's Tag, so theme 12 needs the Tag
        // "12". Without a match nothing is clicked.
        if (b && b->isVisibleTo(menu) && b->property("Tag").toString() == QString::number(theme)) {
            b->click();
            break;
        }
    }
    Settle();
    return forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
}

// Compares column 17 from row 1 on and returns the first match. Only the cell is trimmed, so an id
// with surrounding spaces never matches.
int ListRowOf(frmTacticsSubMenu* list, const QString& id)
{
    for (int r = 1; r < list->Grid().Rows(); ++r)
        if (Trim(list->Grid().TextMatrix(r, 17)) == id)
            return r;
    return -1;
}

bool WindowRoad::OpenFromList(short level, short category, short layout)
{
    frmTacticsSubMenu* list = DataSelection(level, category);
    if (!list || list->fraPitch->isHidden())
        return false;
    // Any layout other than 0 takes the second preview.
    if (layout == 0)
        list->Picture1_Click();
    else
        list->Picture2_Click();
    Settle();
    return true;
}

frmAnimationPitch* WindowRoad::ListViewer(short level, short category, short layout)
{
    if (!OpenFromList(level, category, layout))
        return nullptr;
    // ListEditor takes the same path at level 1 and looks for the editor instead.
    return forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
}

frmAnimationMake* WindowRoad::DirectEditor(short category)
{
    frmMainMenu* menu = MainMenu(category);
    menu->btnTmake[0]->click();
    Settle();
    return forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
}

frmAnimationMake* WindowRoad::ListEditor(short category, short layout)
{
    if (!OpenFromList(1, category, layout))
        return nullptr;
    return forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
}

frmSimpleTboard* WindowRoad::StrategyBoard(short entry, short category)
{
    MainMenu(category)->btnTboard[size_t(entry)]->click();
    Settle();
    // Entry 2 needs two more steps: row 1 of the diagram list is clicked, then its first preview,
    // which opens the board.
    if (entry == 2) {
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        if (!list)
            return nullptr;
        list->ClickRow(1);
        list->Picture1_Click();
        Settle();
    }
    return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
}

frmTboardCtrl* WindowRoad::StrategyList(short category)
{
    MainMenu(category)->btnTboard[1]->click();
    Settle();
    auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    if (!list)
        return nullptr;
    // The loop does not stop at a match, so the last matching row stays selected; without one, the
    // list is returned with no row clicked.
    for (int r = 1; r < list->Grid().Rows(); ++r)
        if (Trim(list->Grid().TextMatrix(r, 17)) == QStringLiteral("Sakusen01"))
            list->ClickRow(short(r));
    return list;
}

// Unlike Reset, this unloads the list alone, so the rest of the program state carries over. An
// earlier pointer to the list is stale afterwards.
frmTboardCtrl* WindowRoad::StrategyListAgain(short category)
{
    forms::Unload(QStringLiteral("frmTboardCtrl"));
    Settle();
    MainMenu(category)->btnTboard[1]->click();
    Settle();
    return forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
}

bool CopyDiagram(frmTboardCtrl* list, ScriptedDialogs& dialogs, const QString& name)
{
    // The answer must be in place before the click, which asks for the name; it replaces any
    // answers still waiting.
    dialogs.inputAnswers = {name};
    list->btnCopy->click();
    WindowRoad::Settle();
    // The scene header is trimmed before comparing, so a name with outer spaces gives false.
    return Trim(gSceneHeader.dt023) == name;
}

// Goes through the vision menu, always from category 11; nullptr if either window fails to appear.
frmSportsVisionTest* WindowRoad::VisionTest(short button)
{
    MainMenu(11)->Command6->click();
    Settle();
    auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
    if (!menu)
        return nullptr;
    menu->btnTest[button]->click();
    Settle();
    return forms::FindAs<frmSportsVisionTest>(QStringLiteral("frmSportsVisionTest"));
}

frmDigitizer* WindowRoad::Digitiser(short category)
{
    MainMenu(category)->Command5->click();
    Settle();
    return forms::FindAs<frmDigitizer>(QStringLiteral("frmDigitizer"));
}

}  // namespace kv::test
