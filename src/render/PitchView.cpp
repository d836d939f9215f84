/*
 * Restores the shared pitch view to its defaults and wraps angles into one turn.
 */
#include "render/PitchView.h"

namespace kv {

void ResetPitchView()
{
    gPitchView = PitchView{};
}

// Changes the caller's variable as well as returning it: -90 becomes 270, and 360 becomes 0.
float NormalizeAngle(float& angle)
{
    while (angle >= 360.0f)
        angle -= 360.0f;
    while (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

}  // namespace kv
