#pragma once
// The check files that guard a download: line 1 the marker word, line 2 the
// byte size of the guarded file, and in the program's end-check file a
// further line with the SHA-256 digest of the program file in hex.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace updater {

// The local copy of a fetched check file: the received text unchanged,
// followed by one CR LF.
QByteArray LocalCopyOf(const QByteArray& document);

// A local copy longer than this is not read.
inline constexpr qint64 kLocalCopyMaxBytes = 1024 * 1024;

// The first `count` lines of a local copy (lines end with CR LF, CR or LF).
// nullopt when the file cannot be read (then `reason`, if given, says why:
// a copy is read only as the regular file the updater wrote, never through
// a link) or holds fewer lines.
std::optional<QStringList> ReadLines(const QString& path, int count, QString* reason = nullptr);

// All lines of a local copy, as ReadLines splits them; nullopt when the file
// cannot be read.
std::optional<QStringList> ReadAllLines(const QString& path, QString* reason = nullptr);

// The number written at the start of a line: leading blanks skipped, blanks
// inside the number ignored, reading stops at the first character that cannot
// continue it; a line without a number reads as 0.
double NumericValue(const QString& line);

// The digest written on a line: 64 hex digits, blanks around them allowed.
// nullopt for anything else.
std::optional<QByteArray> DigestOf(const QString& line);

}  // namespace updater
