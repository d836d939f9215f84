/*
 * Puts the motion engine's shared state back to its starting values; the photo calibration can
 * also be cleared alone, and the board pointer is dropped without deleting the board.
 */
#include "scene/MotionState.h"

namespace kv {

void ClearPhotoCalibration()
{
    gPicCalibPoints.fill(PointXY{});
    gPitchCalibPoints.fill(PointXY{});
    gPicToPitchCoef.fill(0.0);
    gPitchToPicCoef.fill(0.0);
    gPicToPitchSolved = 0;
    gPitchToPicSolved = 0;
}

void ResetMotionState()
{
    gSectionNextStart = 0;
    gCurveEditMode = 0;
    gCurvePickPending = 0;
    gCurveStartPx = PointXY{};
    gCurveEndPx = PointXY{};
    ClearPhotoCalibration();
    gMotionBoard = nullptr;
}

}  // namespace kv
