#pragma once
// Line-by-line reading of the program's small text files (error log, check
// files, help file), which are UTF-8 with CR LF or LF line ends.
//
// These are the program's own files, read whole: a symbolic link at the name
// is not followed but refused as a folder is (RegularFile.h, own files), and
// a file over kSmallTextFileMaxBytes is refused unread.
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

// The largest such file read: 4 MiB. The largest honest one is the help
// file, 136 KiB as shipped (a downloaded one of the same kind is no larger
// by much): the cap leaves it thirty times that. The error log never grows
// past it (ReportError drops a line that would take it over), and the
// check files are a few short lines.
inline constexpr qint64 kSmallTextFileMaxBytes = 4 * 1024 * 1024;

// The lines of a file without their line ends (a final line end adds no
// empty line; a leading byte-order mark is dropped); nullopt when the file
// cannot be opened, is not a regular file (a folder, a named pipe, a device
// or a link in its place is refused at once, never waited on or followed) or
// is larger than maxBytes. *outcome says how the opening went, *tooLarge
// whether the size refused it.
std::optional<QStringList> ReadLineFile(const QString& path, qint64 maxBytes = kSmallTextFileMaxBytes,
                                        RegularOpen* outcome = nullptr, bool* tooLarge = nullptr);
// The first count lines of a file, the same as the start of ReadLineFile's
// list, reading no further than they reach (fewer when the file has fewer);
// refused as ReadLineFile refuses it, a file over maxBytes included.
std::optional<QStringList> ReadFirstLines(const QString& path, int count, qint64 maxBytes = kSmallTextFileMaxBytes);
// The same for bytes already in memory.
QStringList SplitLines(const QByteArray& data);
// The lines joined, each followed by CR LF, as UTF-8.
QByteArray JoinCrLf(const QStringList& lines);

}  // namespace kv
