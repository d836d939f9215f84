/*
 * Puts the shared figure, curve and handle-drag globals back to their start values, ending a
 * figure or drag in progress.
 */
#include "board/PitchToolState.h"

namespace kv {

void ResetPitchToolState()
{
    gFigurePointsNeeded = 0;
    gFigurePointCount = 0;
    for (PointXY& p : gFigurePoints)
        p = PointXY{};
    gFigureFill = 0;
    gCurveBendPx = PointXY{};
    gCurveControlPx = PointXY{};
    gHandleDrag = 0;
    gHandleIndex = 0;
    gHandleSide = 0;
    gHandleGrip = PointXY{};
}

}  // namespace kv
