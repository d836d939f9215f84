/*
 * Puts the digitiser's own globals back to their declared defaults, leaving the photo switches
 * shared with the boards alone.
 */
#include "digitiser/DigitiserState.h"

namespace kv {

void ResetDigitiserState()
{
    gPitchKind = 11;
    gMarkEditOn = 0;
    gCheckRedrawOff = 0;
    gDigitizeRow = 0;
    gPoint1DragIndex = 0;
    gPoint2DragIndex = 0;
    gCompareShowsPhoto = 0;
    for (int i = 0; i < 9; ++i)
        gLeftPitchToPicCoef[i] = gRightPitchToPicCoef[i] = 0.0;
}

}  // namespace kv
