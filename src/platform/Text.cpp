/*
 * Turns numbers into text and back, rounds them, and cuts, searches and pads strings, in free
 * functions that keep no state between calls. Reading rests on scanNumber, which finds how far a
 * number reaches: Val converts that stretch, while IsNumeric wants it to cover the whole trimmed
 * text. Rounding to integers rests on RoundInRange, which IntDiv and ModOf also reach through
 * RoundHalfEven before they divide. Trimming takes off U+0020 only, so tabs and line ends stay.
 */
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace kv {

namespace {
constexpr QChar kBlank(u' ');

QString numberText(double value, int digits)
{
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    QString t = QString::fromLatin1(buf);
    QString mantissa = t;
    QString exponent;
    const int e = t.indexOf(u'E');
    if (e >= 0) {
        mantissa = t.left(e);
        exponent = t.mid(e + 1);
    }
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
    }
    if (exponent.isEmpty())
        return mantissa;
    const QChar sign = exponent.at(0) == u'-' ? u'-' : u'+';
    int expValue = std::abs(exponent.toInt());
    // The exponent gets a sign and at least two digits: 0.00001234 at 7 digits gives "1.234E-05".
    return mantissa + u'E' + sign + QStringLiteral("%1").arg(expValue, 2, 10, QChar(u'0'));
}

// Length of the number at the start of s (after position pos); 0 when none.
int scanNumber(const QString& s, int pos, bool allowExponent = true)
{
    const int start = pos;
    const int n = s.size();
    if (pos < n && (s[pos] == u'+' || s[pos] == u'-'))
        ++pos;
    int digits = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the scan to ASCII.
    while (pos < n && s[pos].isDigit() && s[pos].unicode() < 128) {
        ++pos;
        ++digits;
    }
    if (pos < n && s[pos] == u'.') {
        int p = pos + 1;
        int frac = 0;
        while (p < n && s[p].isDigit() && s[p].unicode() < 128) {
            ++p;
            ++frac;
        }
        // One digit on either side of the point is enough: "5." and ".5" both count 2 characters,
        // a lone "." none.
        if (digits + frac > 0) {
            pos = p;
            digits += frac;
        }
    }
    if (digits == 0)
        return 0;
    if (allowExponent && pos < n && (s[pos] == u'E' || s[pos] == u'e')) {
        int p = pos + 1;
        if (p < n && (s[p] == u'+' || s[p] == u'-'))
            ++p;
        int expDigits = 0;
        while (p < n && s[p].isDigit() && s[p].unicode() < 128) {
            ++p;
            ++expDigits;
        }
        // An "E" without digits after it is left out of the number: "1.5E+" counts 3 characters.
        if (expDigits > 0)
            pos = p;
    }
    return pos - start;
}
}  // namespace

QString LTrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == kBlank)
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == kBlank)
        --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

// The result points into the caller's text, which must outlive it.
QStringView TrimView(QStringView s)
{
    while (!s.isEmpty() && s.front() == kBlank)
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == kBlank)
        s.chop(1);
    return s;
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4); NaN counts as 0, and results outside
// lo..hi become the nearer end. lo must not exceed hi.
long long RoundInRange(double x, long long lo, long long hi)
{
    if (std::isnan(x))
        return std::clamp(0LL, lo, hi);
    // nearbyint follows the default rounding mode, which is to-nearest-even.
    // Doubles at or beyond 2^63 cannot be converted, so the range is checked
    // on the double first; the ends themselves convert exactly or saturate.
    const double r = std::nearbyint(x);
    constexpr double kTop = 9223372036854775808.0;  // 2^63
    if (r >= kTop)
        return hi;
    // Strictly below, since -2^63 itself fits a long long.
    if (r < -kTop)
        return lo;
    return std::clamp(static_cast<long long>(r), lo, hi);
}

long long RoundHalfEven(double x)
{
    return RoundInRange(x, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
}

int RoundToInt(double x)
{
    return static_cast<int>(RoundInRange(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

short RoundToShort(double x)
{
    return static_cast<short>(
        RoundInRange(x, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

// These differ below zero: for -1.5, IntPart gives -2 and FixPart -1.
double IntPart(double x) { return std::floor(x); }
double FixPart(double x) { return std::trunc(x); }

// Both operands are rounded before the division, which drops the fraction: 7.5 by 2 is 8 / 2 = 4.
// A divisor such as 0.5 rounds to 0 and gives 0.
long long IntDiv(double a, double b)
{
    const long long ia = RoundHalfEven(a);
    const long long ib = RoundHalfEven(b);
    if (ib == 0)
        return 0;
    return ia / ib;
}

long long ModOf(double a, double b)
{
    const long long ia = RoundHalfEven(a);
    const long long ib = RoundHalfEven(b);
    if (ib == 0)
        return 0;
    // The remainder takes the dividend's sign: -7 and 3 give -1.
    return ia % ib;
}

// Text after the number is ignored: "12abc" gives 12.
double Val(const QString& s)
{
    int pos = 0;
    while (pos < s.size() && (s[pos] == kBlank || s[pos] == u'\t'))
        ++pos;
    const int len = scanNumber(s, pos);
    if (len == 0)
        return 0.0;
    return s.mid(pos, len).toDouble();
}

bool IsNumeric(const QString& s)
{
    const QString t = Trim(s);
    // Without this check an empty text would pass, as the scanned length 0 equals its size.
    if (t.isEmpty())
        return false;
    return scanNumber(t, 0) == t.size();
}

QString FormatFixed(double value, const QString& pattern)
{
    const int point = pattern.indexOf(u'.');
    // Every character after the point asks for a decimal, whatever it is.
    const int decimals = point < 0 ? 0 : pattern.size() - point - 1;
    // Every digit of the whole part of the largest double fits, with the
    // decimals a pattern asks for; to_chars rounds as printf does.
    char buf[400];
    const auto done = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    QString t;
    if (done.ec == std::errc()) {
        // to_chars writes no terminating zero, so the length comes from its end pointer.
        t = QString::fromLatin1(buf, done.ptr - buf);
    } else {
        std::vector<char> longer(size_t(std::snprintf(nullptr, 0, "%.*f", decimals, value)) + 1);
        std::snprintf(longer.data(), longer.size(), "%.*f", decimals, value);
        t = QString::fromLatin1(longer.data());
    }
    // "-0.00" reads as "0.00".
    bool allZero = true;
    for (QChar c : t)
        if (c.isDigit() && c != u'0')
            allZero = false;
    if (allZero && t.startsWith(u'-'))
        t.remove(0, 1);
    // Each "0" before the point asks for one digit there ("00.0" gives "05.0").
    const QStringView whole = point < 0 ? QStringView(pattern) : QStringView(pattern).left(point);
    const int minDigits = int(whole.count(u'0'));
    const int sign = t.startsWith(u'-') ? 1 : 0;
    int digits = t.indexOf(u'.');
    if (digits < 0)
        digits = int(t.size());
    // The sign is no digit: -5 with "00.0" counts one digit and becomes "-05.0".
    digits -= sign;
    while (digits < minDigits) {
        t.insert(sign, u'0');
        ++digits;
    }
    return t;
}

QString SingleToText(float value) { return numberText(static_cast<double>(value), 7); }
QString DoubleToText(double value) { return numberText(value, 15); }

// Gives the value a float has after being written and read back: 16777216 becomes "1.677722E+07",
// so 16777220.
float SingleAsRead(float value) { return static_cast<float>(Val(SingleToText(value))); }

QString Mid(const QString& s, int start1, int length)
{
    if (start1 < 1)
        start1 = 1;
    return s.mid(start1 - 1, length);
}

// Positions count from 1 as in Mid, and 0 means not found: "a" in "abcabc" from 2 gives 4.
int InStr(const QString& s, const QString& needle, int start1)
{
    if (start1 < 1)
        start1 = 1;
    const int i = s.indexOf(needle, start1 - 1);
    return i < 0 ? 0 : i + 1;
}

// Longer text is cut, so the result has exactly width UTF-16 units for a width of 0 or more.
QString PadTo(const QString& s, int width)
{
    if (s.size() >= width)
        return s.left(width);
    return s + QString(width - s.size(), kBlank);
}

bool HasControlCharacter(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

}  // namespace kv
