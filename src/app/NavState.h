#pragma once
// Navigation state: which game category, operation level and entry an area
// window was opened with, and where it returns to. Set by the main menu, read
// by the area windows. (The opening mode gSceneOpenMode is kept with the
// current scene, scene/SceneState.h.)
#include <QString>

namespace kv {

inline short gGameCategory = 11;      // 3 beach, 5 futsal, 8 eight-a-side, 11 eleven-a-side, 2 grid
inline float gPitchLength = 105.0f;   // metres
inline float gPitchWidth = 68.0f;     // metres
inline float gPitchRatio = 105.0f / 68.0f;
inline QString gPitchName = QStringLiteral("標準ピッチ");
inline short gOperationLevel = 0;     // 0 direct entry, 1 simple, 2 normal, 3 advanced
inline short gMarkerSizeClass = 0;    // 0..3
inline short gExerciseType = 0;       // strategy-board entry 0..4, or 10 for the kanji entry
inline QString gMenuArea;             // "Senjutu" tactics analysis, "Sakusen" strategy board, ...
// Return-to names: "frmMainMenu" sends the area straight back to the menu,
// " " (one blank) means the area was opened through the theme menu.
inline QString gPitchViewerCaller;    // of the tactics viewer
inline QString gEditorCaller;         // of the scene editor
inline QString gBoardCaller;          // of the strategy board
// Of the player setup window. "FormUnloadProc" is set right before the
// window is unloaded (by the shutdown and by every window that unloads it):
// it then closes without going anywhere. Only the setup window reads it.
inline QString gGamePlayerCaller;
inline QString gGamePlayerExit;       // the button that closed the player setup window
inline QString gActiveFormName;
inline short gWebOwner = 0;           // 1 while the main menu receives web answers
inline short gTriangleDisabled = 0;   // 1 switches the triangle overlay off
// 1 once the program's shutdown has begun, set by it alone: every window it
// unloads closes without asking.
inline short gProgramEnding = 0;

// Back to the values at program start.
void ResetNavState();

}  // namespace kv
