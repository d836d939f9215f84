/*
 * Converts motion values to and from their stored scale, raising an AppError when the divisor is
 * zero or a result leaves its range.
 */
#include "store/MotionScaling.h"

#include "platform/AppError.h"
#include "platform/Text.h"
#include "store/DbValues.h"

#include <QString>
#include <cmath>
#include <limits>

namespace kv {

double ScaleMotionValue(float factor, double value, double multiplier)
{
    const double product = (static_cast<double>(factor) * value) * multiplier;
    // The product stays a double, yet must fit a single; isfinite also catches NaN, which the
    // comparison would let through.
    if (!std::isfinite(product) || std::fabs(product) > static_cast<double>(std::numeric_limits<float>::max()))
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return product;
}

double UnscaleMotionValue(double stored, float factor, double multiplier)
{
    const double divisor = static_cast<double>(factor) * multiplier;
    if (divisor == 0.0)
        throw AppError(kDivisionByZero, QStringLiteral("Division by zero"));
    return stored / divisor;
}

short UnscaleMotionFacing(double stored, float factor)
{
    const double degrees = UnscaleMotionValue(stored, factor, kMotionFacingMultiplier);
    // Negated so that NaN fails too; 32767.5 would round to 32768, one past 16 bits.
    if (!(degrees > -32768.5 && degrees < 32767.5))
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<short>(CheckInt16(RoundHalfEven(degrees)));
}

}  // namespace kv
