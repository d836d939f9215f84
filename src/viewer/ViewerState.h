#pragma once
// Working state of the tactics viewer: the working point and its key
// marker, the slider drag, the play clock of the section being played and the
// picked facing.
#include "board/ScenePlay.h"
#include "store/ThemeState.h"

namespace kv {

// The working point (the point box and its key mark) is the board's
// gKeyPosition and the mark drawn last gMarkedPoint (board/PieceWork.h).

// The play state (gPlayStartPoint, gSliderDrag, gMsPerPoint, gPlayOrigin)
// is the boards' shared one (board/ScenePlay.h).
// The default scene of the direct entry, gDefaultSceneId, is in store/ThemeState.h.

// Every value above back to its program-start value.
void ResetViewerState();

}  // namespace kv
