#pragma once
// Line-by-line reading of the program's small text files (error log, check
// files, help file), which are UTF-8 with CR LF or LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

// The lines of a file without their line ends (a final line end adds no
// empty line; a leading byte-order mark is dropped); nullopt when the file
// cannot be opened or is not a regular file (a folder, a named pipe or a
// device in its place is refused at once, never waited on).
std::optional<QStringList> ReadLineFile(const QString& path);
// The first count lines of a file, the same as the start of ReadLineFile's
// list, reading no further than they reach (fewer when the file has fewer).
std::optional<QStringList> ReadFirstLines(const QString& path, int count);
// The same for bytes already in memory.
QStringList SplitLines(const QByteArray& data);
// The lines joined, each followed by CR LF, as UTF-8.
QByteArray JoinCrLf(const QStringList& lines);

}  // namespace kv
