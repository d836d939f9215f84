/*
 * Gives the window registry a name and a creating function for each window, and sets the hooks for
 * closing the databases and for the wait window. The rest of the program reaches these windows by
 * name: Main loads frmMainMenu that way, and a menu entry passes its form name to forms::Show.
 * ProgramStart calls this at the end of its constructor, once the application object exists. It
 * has to come before the menu is made, because the menu's constructor already asks the registry
 * which of its entries to enable.
 */
#include "shell/ui/FormCatalog.h"

#include "analysis/ui/frmShootShutter.h"
#include "platform/ui/Forms.h"
#include "analysis/ui/frmPassAnalysis.h"
#include "render/ui/frmGraphic.h"
#include "app/ShellHooks.h"
#include "shell/ui/frmMainMenu.h"
#include "shell/ui/frmWait.h"
#include "shell/ui/Shutdown.h"
#include "content/BuiltinContent.h"
#include "editor/ui/frmAnimationMake.h"
#include "digitiser/ui/frmDigitizer.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/frmGamePlayer.h"
#include "store/DigitizeFile.h"
#include "store/SceneSchema.h"
#include "store/ui/frmDbCheck.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "vision/ui/frmOpticalVisionTest.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmVisionKanji.h"
#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

namespace kv {

void RegisterForms()
{
    // EndProc runs this closer last, after unloading the windows other than the menu. With no
    // closer set, it skips that step.
    SetDatabaseCloser([] { CloseDatabases(); });
    // The built-in lessons are known before any window lists scenes.
    RegisterBuiltinContent();
    // Scenes load and save their photo mappings.
    InstallDigitizeFileHooks();
    // Another scene made current takes none of the boards' photo work along.
    InstallScenePhotoWorkReset();
    forms::Register(QStringLiteral("frmWait"), [] { return new frmWait; });
    // The name must match the form name in the menu entries and load calls exactly. For a name not
    // registered here, RefreshEntries disables the menu button and openEntry returns without a
    // message, so a misspelling shows only as a greyed entry.
    forms::Register(QStringLiteral("frmMainMenu"), [] { return new frmMainMenu; });
    forms::Register(QStringLiteral("frmDbCheck"), [] { return new frmDbCheck; });
    // The menu's Form_Load loads this window by name without showing it, since the boards take
    // their images from it.
    forms::Register(QStringLiteral("frmGraphic"), [] { return new frmGraphic; });
    forms::Register(QStringLiteral("frmAnimationPitch"), [] { return new frmAnimationPitch; });
    forms::Register(QStringLiteral("frmTacticsMenu"), [] { return new frmTacticsMenu; });
    forms::Register(QStringLiteral("frmTacticsSubMenu"), [] { return new frmTacticsSubMenu; });
    forms::Register(QStringLiteral("frmShootShutter"), [] { return new frmShootShutter; });
    forms::Register(QStringLiteral("frmPassAnalysis"), [] { return new frmPassAnalysis; });
    forms::Register(QStringLiteral("frmOpticalVisionTest"), [] { return new frmOpticalVisionTest; });
    forms::Register(QStringLiteral("frmSokudokuKanji"), [] { return new frmSokudokuKanji; });
    forms::Register(QStringLiteral("frmVisionKanji"), [] { return new frmVisionKanji; });
    // Sports vision.
    forms::Register(QStringLiteral("frmVisionMenu"), [] { return new frmVisionMenu; });
    forms::Register(QStringLiteral("frmReflexesTest1"), [] { return new frmReflexesTest1; });
    forms::Register(QStringLiteral("frmPlayViewGame1"), [] { return new frmPlayViewGame1; });
    forms::Register(QStringLiteral("frmSportsVisionTest"), [] { return new frmSportsVisionTest; });
    forms::Register(QStringLiteral("frmTboardCtrl"), [] { return new frmTboardCtrl; });
    forms::Register(QStringLiteral("frmSimpleTboard"), [] { return new frmSimpleTboard; });
    forms::Register(QStringLiteral("frmAnimationMake"), [] { return new frmAnimationMake; });
    forms::Register(QStringLiteral("frmDigitizer"), [] { return new frmDigitizer; });
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new frmGamePlayer; });
    SetWaitWindow(ShowWait, HideWait);
    SetWaitWindowKeeper(KeepWaitPainted);
}

}  // namespace kv
