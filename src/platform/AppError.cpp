/*
 * Narrows a wide value to the 16-bit range and throws err::Overflow outside it.
 */
#include "platform/AppError.h"

namespace kv {

int CheckInt16(long long value)
{
    if (value < -32768 || value > 32767)
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int>(value);
}

}  // namespace kv
