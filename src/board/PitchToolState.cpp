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
}

}  // namespace kv
