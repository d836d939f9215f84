#pragma once
// Navigation state: which game category, operation level and entry an area
// window was opened with, and where it returns to. Set by the main menu, read
// by the area windows.
#include <QString>

namespace kv {

inline short gGameCategory = 11;      // 3 beach, 5 futsal, 8 eight-a-side, 11 eleven-a-side, 2 grid
inline float gPitchLength = 105.0f;   // metres
inline float gPitchWidth = 68.0f;     // metres
inline float gPitchRatio = 105.0f / 68.0f;
inline QString gPitchName = QStringLiteral("標準ピッチ");
inline short gOperationLevel = 0;     // 0 direct entry, 1 simple, 2 normal, 3 advanced
inline short gMarkerSizeClass = 0;    // 0..3
inline short gExerciseType = 0;
inline QString gMenuArea;             // "Senjutu" tactics analysis, "Sakusen" strategy board, ...
inline QString gPitchViewerCaller;
inline QString gEditorCaller;
inline QString gBoardCaller;
inline QString gGamePlayerCaller;
inline QString gActiveFormName;
inline short gWebOwner = 0;
inline short gTriangleDisabled = 0;

// Back to the values at program start.
void ResetNavState();

}  // namespace kv
