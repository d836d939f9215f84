/*
 * Puts the overlay working values back to their initialisers, which also removes the triangle
 * hook, so it must be installed again afterwards.
 */
#include "board/OverlayState.h"

namespace kv {

void ResetOverlayState()
{
    gDefenseLineTeam = 0;
    gDefenseLinePlayer = 0;
    gViewLineTeam = 0;
    gViewLinePlayer = 0;
    gFixedAreaLength = 0.0f;
    gFixedAreaWidth = 0.0f;
    gFixedAreaYokoMetres = 30.0f;
    gFixedAreaTateMetres = 40.0f;
    gDraggedSpaceMark = 0;
    gSpaceMarkDragArmed = 0;
    gSpaceMarkGripX = gSpaceMarkGripY = 0.0f;
    gTriangleDisabledNotify = nullptr;
}

}  // namespace kv
