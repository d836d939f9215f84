#pragma once
// Text and number rules the whole program shares. Every place that trims,
// rounds, reads a number from a text or writes a number as text goes through
// these helpers, so the rules are kept in one spot.
#include <QString>

namespace kv {

// Trimming removes ASCII blanks (U+0020) only; the ideographic space is content.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// The part of s that Trim keeps, without a copy of the text.
QStringView TrimView(QStringView s);

// Round half to even, as integer conversions do (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// This is the one conversion of a real to an integer: it is defined for every
// value. A value beyond [lo, hi] (infinities included) gives the nearer end;
// NaN gives 0, or the end nearer to 0 when 0 lies outside the range.
long long RoundInRange(double x, long long lo, long long hi);
// The same into the range of the result type.
long long RoundHalfEven(double x);
int RoundToInt(double x);
short RoundToShort(double x);
// Integer part: floor (-2.5 -> -3).
double IntPart(double x);
// Truncation toward zero (-2.5 -> -2).
double FixPart(double x);
// Integer division: both operands rounded half to even, then truncated toward zero.
long long IntDiv(double a, double b);
// Remainder with the sign of the dividend, operands rounded half to even.
long long ModOf(double a, double b);

// The numeric value of a text: the longest leading number after blanks, 0 when none.
double Val(const QString& s);
// Strict test: the whole text, without surrounding blanks, is a number.
bool IsNumeric(const QString& s);

// Fixed-decimal formatting for patterns such as "##0.00", "###0.000", "0.0", "0":
// the count of digits after the point comes from the pattern, at least one
// digit stands before the point, and as many as the pattern has "0" there
// ("00.0": 5 gives "05.0").
QString FormatFixed(double value, const QString& pattern);
// A single as text: at most 7 significant digits, no trailing zeros, exponent E+NN.
QString SingleToText(float value);
// A double as text: at most 15 significant digits, the same style.
QString DoubleToText(double value);
// The single a reader gets back from SingleToText(value) (its Val, rounded
// to single). Seven digits do not tell every single apart, so this is not
// always `value` itself: a value computed from a written single must be
// computed from this one to be the same for the writer and the reader.
float SingleAsRead(float value);

// 1-based text access.
QString Mid(const QString& s, int start1, int length = -1);
// Position (1-based) of needle in s from start1, 0 when absent.
int InStr(const QString& s, const QString& needle, int start1 = 1);
// s padded with blanks (or cut) to exactly width characters.
QString PadTo(const QString& s, int width);
// Whether s holds a control character (U+0000..U+001F or U+007F): such a
// text is never used as a file name or path.
bool HasControlCharacter(const QString& s);

}  // namespace kv
