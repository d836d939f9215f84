/*
 * Turns a choice in the main menu into the shared navigation and display state that the target
 * window reads. A category option becomes a category number, which SetGameCategory stores along
 * with its pitch. MenuEntries is the table of buttons and their windows; MenuEntrySet looks a
 * control up there and then sets the globals for it, using DirectEntryReset for boards opened
 * without a menu in between. No window is opened here.
 */
#include "shell/MenuNavigation.h"

#include "board/DisplayFlags.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/ThemeState.h"

namespace kv {

namespace {
const QString kMenu = QStringLiteral("frmMainMenu");
// A single blank, written over a caller name that an earlier direct entry may have left behind.
const QString kBlank = QStringLiteral(" ");
const QString kTipOneAnimation = QStringLiteral("１つのデータで１つのアニメーションを扱います。");
const QString kTipManyAnimations = QStringLiteral("１つのデータで複数のアニメーションが可能です。");
}  // namespace

short CategoryOfOption(int optionIndex)
{
    // Index 0 gives 0 * 3 + 5 = 5, 1 gives 8, 2 gives 11. Index 3 would give 14, so beach soccer
    // is handled apart.
    return optionIndex == 3 ? short(3) : short(optionIndex * 3 + 5);
}

void SetGameCategory(short category)
{
    // Stored before the switch, so an unlisted category is kept too, while pitch size and name
    // stay those of the previous one.
    gGameCategory = category;
    switch (category) {
    case 3:
        gPitchLength = 37.0f;
        gPitchWidth = 28.0f;
        gPitchName = QStringLiteral("ビーチサッカー");
        break;
    case 5:
        gPitchLength = 40.0f;
        gPitchWidth = 20.0f;
        gPitchName = QStringLiteral("フットサル");
        break;
    case 8:
        gPitchLength = 68.0f;
        gPitchWidth = 50.0f;
        gPitchName = QStringLiteral("８人制ピッチ");
        break;
    case 11:
        gPitchLength = 105.0f;
        gPitchWidth = 68.0f;
        gPitchName = QStringLiteral("標準ピッチ");
        break;
    default:
        // Only the four option categories come here; any other keeps the pitch.
        break;
    }
    // Derived here for all cases, so it cannot drift from length and width: futsal gives 40 / 20 =
    // 2.0, beach soccer 37 / 28, about 1.32.
    gPitchRatio = gPitchLength / gPitchWidth;
}

bool LevelEntriesOffered(short category) { return category == 11; }

void DirectEntryReset(bool withBuilderReset)
{
    // Caller names, marker size class, game category and pitch size are not touched; an entry that
    // needs them sets them itself.
    gPitchView.gPitchOrientation = 1;
    gPitchColorScheme = 2;
    gPitchColors.gPitchLineColor = QColor(255, 255, 255);
    ResetOverlayFlags();
    gThemeNo = 0;
    gOverlayKind = 0;
    gSceneOpenMode = 2;
    gOperationLevel = 0;
    if (withBuilderReset) {
        gBuildMode = 0;
        gSceneHeader.dt023.clear();
    }
}

const QList<MenuEntry>& MenuEntries()
{
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. It copies the tip constants above, so the first call must not come from another
    // file's static initialisation. The control names are also compared literally in MenuEntrySet;
    // rename them in both places.
    static const QList<MenuEntry> entries = {
        // Support group.
        {QStringLiteral("Command2"), QStringLiteral("シュート分析"), QStringLiteral("frmShootShutter"), MenuHide::AfterTarget, {}},
        {QStringLiteral("Command3"), QStringLiteral("パス危険度分析"), QStringLiteral("frmPassAnalysis"), MenuHide::AfterTarget, {}},
        {QStringLiteral("Command4"), QStringLiteral("反射神経"), QStringLiteral("frmReflexesTest1"), MenuHide::AfterTarget, {}},
        {QStringLiteral("Command6"), QStringLiteral("スポーツビジョン"), QStringLiteral("frmVisionMenu"), MenuHide::AfterTarget, {}},
        {QStringLiteral("Command5"), QStringLiteral("簡易デジタイザー"), QStringLiteral("frmDigitizer"), MenuHide::AfterTarget, {}},
        // Strategy-board group.
        {QStringLiteral("btnTboard_3"), QStringLiteral("入門　１"), QStringLiteral("frmSimpleTboard"), MenuHide::BeforeTarget, {}},
        {QStringLiteral("btnTboard_4"), QStringLiteral("入門　２"), QStringLiteral("frmSimpleTboard"), MenuHide::BeforeTarget, {}},
        {QStringLiteral("btnTboard_0"), QStringLiteral("簡単操作"), QStringLiteral("frmTboardCtrl"), MenuHide::BeforeTarget, {}},
        {QStringLiteral("btnTboard_1"), QStringLiteral("普通操作"), QStringLiteral("frmTboardCtrl"), MenuHide::BeforeTarget, {}},
        {QStringLiteral("btnTboard_2"), QStringLiteral("上級操作"), QStringLiteral("frmTboardCtrl"), MenuHide::BeforeTarget, {}},
        // Tactics-analysis group.
        {QStringLiteral("btnTmake_0"), QStringLiteral("入門　１"), QStringLiteral("frmAnimationMake"), MenuHide::BeforeTarget, kTipOneAnimation},
        {QStringLiteral("btnTactics_0"), QStringLiteral("入門　２"), QStringLiteral("frmAnimationPitch"), MenuHide::BeforeTarget, kTipManyAnimations},
        {QStringLiteral("btnTmake_1"), QStringLiteral("簡単操作"), QStringLiteral("frmTacticsMenu"), MenuHide::BeforeTarget, kTipOneAnimation},
        {QStringLiteral("btnTactics_1"), QStringLiteral("普通操作"), QStringLiteral("frmTacticsMenu"), MenuHide::BeforeTarget, kTipManyAnimations},
        {QStringLiteral("btnTactics_2"), QStringLiteral("上級操作"), QStringLiteral("frmTacticsMenu"), MenuHide::BeforeTarget, kTipManyAnimations},
        // Management group.
        {QStringLiteral("Command7"), QStringLiteral("漢字学習（おまけ）"), QStringLiteral("frmSokudokuKanji"), MenuHide::AfterTarget, {}},
        {QStringLiteral("Command8"), QStringLiteral("ＤＢチェック"), QStringLiteral("frmDbCheck"), MenuHide::Never, {}},
    };
    return entries;
}

const MenuEntry* FindMenuEntry(const QString& control)
{
    // Exact, case-sensitive match; the first hit wins. The pointer belongs to the static list and
    // must not be deleted.
    for (const MenuEntry& e : MenuEntries())
        if (e.control == control)
            return &e;
    return nullptr;
}

bool MenuEntrySet(const QString& control)
{
    // Rejecting unknown names before the first assignment keeps the state unchanged on failure. It
    // also limits the number parsed further down to the listed buttons 0 to 4.
    if (!FindMenuEntry(control))
        return false;
    if (control == u"btnTmake_0") {
        gEditorCaller = kMenu;
        DirectEntryReset(true);
    } else if (control == u"btnTmake_1") {
        gEditorCaller = kBlank;
        gMarkerSizeClass = 2;
        gOperationLevel = 1;
    } else if (control == u"btnTactics_0") {
        gPitchViewerCaller = kMenu;
        DirectEntryReset(true);
    } else if (control == u"btnTactics_1" || control == u"btnTactics_2") {
        const short index = control == u"btnTactics_1" ? 1 : 2;
        gPitchViewerCaller = kBlank;
        // A higher level goes with a smaller marker class: btnTactics_1 gives level 2 and class 1,
        // btnTactics_2 gives level 3 and class 0. btnTmake_1 above completes the row with level 1
        // and class 2.
        gOperationLevel = short(index + 1);
        gMarkerSizeClass = short(2 - index);
    } else if (control.startsWith(u"btnTboard_")) {
        // "btnTboard_" has 10 characters, so the rest is the index: "btnTboard_4" gives 4. Indexes
        // 0 to 2 are the level entries, 3 and 4 open the simple board directly.
        const short index = control.mid(10).toShort();
        gExerciseType = index;
        if (index <= 2) {
            gOperationLevel = short(index + 1);
            gMarkerSizeClass = short(2 - index);
        } else {
            gOperationLevel = 0;
            gBoardCaller = kMenu;
            gGamePlayerCaller = QStringLiteral("frmSimpleTboard");
            // False keeps gBuildMode and the current scene's name as they are.
            DirectEntryReset(false);
        }
    } else if (control == u"Command2") {
        gSceneOpenMode = 2;
    } else if (control == u"Command3") {
        gSceneOpenMode = 6;
    } else if (control == u"Command7") {
        gExerciseType = 10;
    }
    // Listed controls without a branch, such as Command4 or Command8, also end here: they succeed
    // with no state to set.
    return true;
}

}  // namespace kv
