/*
 * Turns database variants into numbers and texts, raising an AppError where a value does not fit.
 * Reals come straight from number(), integers pass through rounded() for rounding and limits, and
 * the two text conversions share one null check.
 */
#include "store/DbValues.h"

#include "platform/AppError.h"
#include "platform/Text.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

[[noreturn]] void nullError() { throw AppError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null")); }
[[noreturn]] void overflow() { throw AppError(err::Overflow, QStringLiteral("Overflow")); }

double number(const QVariant& v)
{
    if (v.isNull())
        nullError();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return static_cast<double>(v.toLongLong());
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::Double:
        return v.toDouble();
    default:
        break;
    }
    const QString text = v.toString();
    if (!IsNumeric(text))
        throw AppError(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return Val(text);
}

long long rounded(const QVariant& v, long long lo, long long hi)
{
    // 64-bit integers are compared as they are, since a double cannot hold every value beyond
    // 2^53.
    if (v.typeId() == QMetaType::LongLong) {
        const long long n = v.toLongLong();
        if (n < lo || n > hi)
            overflow();
        return n;
    }
    const double d = number(v);
    // The half-unit margin only bounds the input of the rounding; the test after it settles ties.
    // For a short, 32767.5 rounds to 32768 and overflows, while -32768.5 rounds to -32768 and
    // passes.
    if (!std::isfinite(d) || d < static_cast<double>(lo) - 0.5 || d > static_cast<double>(hi) + 0.5)
        overflow();
    const long long n = RoundHalfEven(d);
    if (n < lo || n > hi)
        overflow();
    return n;
}

}  // namespace

short DbToInt16(const QVariant& v) { return static_cast<short>(rounded(v, -32768, 32767)); }

int DbToInt32(const QVariant& v)
{
    return static_cast<int>(rounded(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float DbToSingle(const QVariant& v)
{
    const double d = number(v);
    // Only finite values can overflow here; an infinity or NaN passes into the float unchanged.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        overflow();
    return static_cast<float>(d);
}

double DbToDouble(const QVariant& v) { return number(v); }

QString DbToText(const QVariant& v)
{
    if (v.isNull())
        nullError();
    return v.toString();
}

QString DbToFixedText(const QVariant& v, int width) { return PadTo(DbToText(v), width); }

}  // namespace kv
