/*
 * Resets the shared state of piece editing and turns typed text into values. The two parsers work
 * alike: they reject text that isn't numeric, then values that don't fit, and write the output
 * argument just before returning true, so the caller's old value survives a refusal.
 */
#include "board/PieceWork.h"

#include "platform/Text.h"
#include "scene/SceneState.h"

#include <cfloat>
#include <cmath>

namespace kv {

void ResetPieceWork()
{
    gKeyPosition = 0;
    gPieceDragArmed = 0;
    gSliderPoint = 0;
    gMarkedPoint = 0;
    gLastPressedTeam = 1;
    gPickerAngle = 0.0f;
    gPanelPiece = PanelPiece{};
    gPositionPanelShown = PositionPanelShown{};
    gManualFlagHook = nullptr;
}

short ClampPoint(long long point)
{
    // Compared in the wide type first, so a large value can't wrap when narrowed to short.
    if (point < 0)
        return 0;
    if (point > kLastPointBound)
        return kLastPointBound;
    return static_cast<short>(point);
}

QString PanelDistanceText(float metres, bool& negativeSide)
{
    negativeSide = metres < 0.0f;
    return FormatFixed(std::fabs(static_cast<double>(metres)), QStringLiteral("##0.00"));
}

bool ParseTypedFacing(const QString& text, short& facing)
{
    if (!IsNumeric(text))
        return false;
    const double v = Val(text);
    if (!std::isfinite(v) || v != std::floor(v))
        return false;
    // fmod keeps the sign of its first operand, hence the shift after it: 450 gives 90, while -90
    // stays -90 and becomes 270.
    double a = std::fmod(v, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (a >= 360.0)
        a = 0.0;
    facing = static_cast<short>(a);
    return true;
}

bool ParseTypedDistance(const QString& text, float& metres)
{
    if (!IsNumeric(text))
        return false;
    const double v = Val(text);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return false;
    metres = static_cast<float>(v);
    return true;
}

}  // namespace kv
