#include "board/OverlayState.h"

namespace kv {

void ResetOverlayState()
{
    gDefenseLineTeam = 0;
    gDefenseLinePlayer = 0;
    gViewLineTeam = 0;
    gViewLinePlayer = 0;
    gDefenseLineX = gDefenseLineY = 0.0f;
    gViewLineX = gViewLineY = 0.0f;
    gFixedAreaLength = 0.0f;
    gFixedAreaWidth = 0.0f;
    gDraggedSpaceMark = 0;
    gTriangleDisabledNotify = nullptr;
}

}  // namespace kv
