#pragma once
// Every user file is written through here: the data goes to a temporary file
// beside the target, which replaces the target only when it is complete.
#include <QByteArray>
#include <QString>

namespace kv {

// Returns true when the whole file was written. On failure the old file (if
// any) is left as it was, no partial file remains, and *error says why.
// A path holding a control character is refused before anything is written,
// and so is a path where a folder, named pipe or device lies (also at the
// end of a symbolic link): it is never replaced.
bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same for a file the program names and makes itself (RegularFile.h):
// a symbolic link at path is refused as a folder is, whatever it leads to,
// and never followed; *error is then NotAFileMessage(path).
bool SafeWriteOwnFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Copies the file at from to path in pieces (memory stays flat whatever the
// size), with the same guarantee as SafeWriteFile. Only a regular file is
// copied from (a named pipe is refused at once, never waited on).
bool SafeCopyFile(const QString& from, const QString& path, QString* error = nullptr);

// The same to a file the program names and makes itself: a link at path is
// refused as a folder is, never followed (SafeWriteOwnFile).
bool SafeCopyOwnFile(const QString& from, const QString& path, QString* error = nullptr);

// A typed or proposed name reduced to a plain file name that stays inside the
// folder it is put in: path separators, characters no file name may hold
// (: * ? " < > | and control characters) are removed, then outer blanks and
// leading and trailing dots. "../x" gives "x", "a/b" gives "ab"; a name of
// nothing but such characters gives an empty text.
QString PlainFileName(const QString& name);

}  // namespace kv
