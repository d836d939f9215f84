#pragma once
// Conversion of stored column values into record fields, with the errors the
// error log names for each fault: a null value is "Invalid use of Null", a text that
// is no number a type mismatch, a number outside the field's range an
// overflow.
#include <QString>
#include <QVariant>

namespace kv {

inline constexpr int kInvalidUseOfNull = 94;
inline constexpr int kDivisionByZero = 11;

short DbToInt16(const QVariant& v);   // reals rounded half to even
int DbToInt32(const QVariant& v);
float DbToSingle(const QVariant& v);
double DbToDouble(const QVariant& v);
QString DbToText(const QVariant& v);
// A text set left-aligned into its width (cut, or filled with blanks).
QString DbToFixedText(const QVariant& v, int width);

}  // namespace kv
