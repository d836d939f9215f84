/*
 * Puts the navigation globals back to the values their definitions in the header start with, so a
 * changed default has to be changed in both places.
 */
#include "app/NavState.h"

namespace kv {

void ResetNavState()
{
    gGameCategory = 11;
    gPitchLength = 105.0f;
    gPitchWidth = 68.0f;
    gPitchRatio = 105.0f / 68.0f;
    gPitchName = QStringLiteral("標準ピッチ");
    gOperationLevel = 0;
    gMarkerSizeClass = 0;
    gExerciseType = 0;
    gMenuArea.clear();
    gPitchViewerCaller.clear();
    gEditorCaller.clear();
    gBoardCaller.clear();
    gGamePlayerCaller.clear();
    gGamePlayerExit.clear();
    gActiveFormName.clear();
    gWebOwner = 0;
    gTriangleDisabled = 0;
    gProgramEnding = 0;
}

}  // namespace kv
