#pragma once
// Working state of the tactics viewer: the working point and its key
// marker, the slider drag, the play clock of the section being played, the
// picked facing and the hooks through which the viewer reaches services of
// other areas that are wired at start-up.
#include "board/ScenePlay.h"
#include "store/ThemeState.h"

#include <QString>

#include <functional>

namespace kv {

class SceneCombo;

// The working point (the point box and its key mark) is the board's
// gKeyPosition and the mark drawn last gMarkedPoint (board/PieceWork.h).

// The play state (gPlayStartPoint, gSliderDrag, gMsPerPoint, gPlayOrigin)
// is the boards' shared one (board/ScenePlay.h).
// The default scene of the direct entry, gDefaultSceneId, is in store/ThemeState.h.

// ---- Services wired at start-up ------------------------------------------------------
// Each does the least its service stands for while it is unset (noted at
// each hook). Tests call ResetViewerState, which also clears them.
struct ViewerHooks {
    // Rebuilds the scene list, fills the combo with the entries of the
    // current selection and selects the scene of the id. Unset: the scene
    // store's fill.
    std::function<void(SceneCombo& combo, const QString& sceneId)> fillSceneCombo;
    // Makes scene-list entry n the current scene. Unset: ThemeDataLoad.
    std::function<void(short n)> themeDataLoad;
    // Builds the default scene of the area. The scene store's combo fill
    // builds it through its own hook; kept for the dispatch that sets it.
    std::function<void()> gameDefaultDataMake;
    // The photo mapping of a point stored and cleared. Unset: nothing.
    std::function<void(short point)> digitizeRowSave;
    std::function<void(short point)> digitizeRowClear;
};
inline ViewerHooks gViewerHooks;

// Every value above back to its program-start value, hooks cleared.
void ResetViewerState();

}  // namespace kv
