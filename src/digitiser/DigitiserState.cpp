#include "digitiser/DigitiserState.h"

namespace kv {

void ResetDigitiserState()
{
    gPitchKind = 11;
    gPrevPitchKind = 0;
    gMarkEditOn = 0;
    gCheckRedrawOff = 0;
}

}  // namespace kv
