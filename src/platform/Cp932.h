#pragma once
// Code page 932 (Shift_JIS with the Windows extensions), used by the scene
// data file and the digitise files.
#include <QByteArray>
#include <QString>

namespace kv {

// Characters that code page 932 cannot hold become "?".
QByteArray ToCp932(const QString& text);
// Bytes that are not valid code page 932 become U+FFFD.
QString FromCp932(const QByteArray& bytes);

}  // namespace kv
