/*
 * Runs one straight sequence of area resets, from the vision, digitiser and viewer state through
 * board, render, store and scene down to the navigation and app state. A few globals are assigned
 * directly in between, beside the area they go with. The order matters, because a reset may read
 * state that a later one clears, so a new area's reset belongs above those it reads from. The
 * folder paths come last, and only while temporary roots are live.
 */
#include "support/ProgramState.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "board/PitchToolState.h"
#include "board/ScenePlay.h"
#include "digitiser/DigitiserState.h"
#include "render/FrameState.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "scene/ThemeCatalogue.h"
#include "shell/Startup.h"
#include "shell/WebState.h"
#include "store/SceneSave.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "strategy/TacticBoard.h"
#include "strategy/TboardList.h"
#include "support/TempRoots.h"
#include "viewer/DataSelect.h"
#include "viewer/ViewerState.h"
#include "vision/KanjiMaterial.h"

namespace kv::test {

void ResetProgramState()
{
    // Upper areas first: their resets may still read the lower state.
    ResetKanjiMaterial();
    ResetDigitiserState();
    ResetViewerState();
    ResetDataSelectState();
    gTacticNo = 0;
    gTacticLastPoint = 0;
    gSceneGridRow = 0;
    ResetWebState();

    ResetBoardState();  // with the play state (ScenePlay.h)
    ResetOverlayState();
    ResetPitchToolState();
    ResetPieceWork();

    ResetRenderState();
    ResetFrameState();
    ResetPhotoState();
    ResetMarkerState();
    ResetIconStore();

    ResetStoreState();  // closes the databases
    ResetThemeState();
    ResetStoreHooks();
    // A hook left set by one test would otherwise still be in place for the next.
    gSaveCommittedHook = nullptr;

    ResetSceneState();  // with the builder state
    ResetMotionState();
    ResetPitchView();
    ResetDigitizeState();
    // Assigned from {}, so both go back to their default value as a whole, not entry by entry.
    gTermTable = {};
    gTermOrderMap = {};

    ResetNavState();
    ResetAppState();
    gErrScreenCode.clear();
    gErrStepCode.clear();
    // A test's temporary roots outlive the reset: their folder paths again.
    if (TempRoots::Live())
        MakeFolderPaths();
}

}  // namespace kv::test
