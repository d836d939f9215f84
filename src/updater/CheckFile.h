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

// The first `count` lines of a local copy (lines end with CR LF, CR or LF).
// nullopt when the file cannot be read or holds fewer lines.
std::optional<QStringList> ReadLines(const QString& path, int count);

// All lines of a local copy, as ReadLines splits them; nullopt when the file
// cannot be read.
std::optional<QStringList> ReadAllLines(const QString& path);

// The number written at the start of a line: leading blanks skipped, blanks
// inside the number ignored, reading stops at the first character that cannot
// continue it; a line without a number reads as 0.
double NumericValue(const QString& line);

// The digest written on a line: 64 hex digits, blanks around them allowed.
// nullopt for anything else.
std::optional<QByteArray> DigestOf(const QString& line);

}  // namespace updater
