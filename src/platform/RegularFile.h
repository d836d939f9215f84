#pragma once
// Opening a file that another program, an archive or the user may have put
// in place: only a regular file is read (a symbolic link that leads to one
// counts as one), and the opening never waits. A named pipe without a
// writer, a folder, a device or a socket in the file's place is refused at
// once, before a byte is read. A symbolic link to such a thing is refused
// the same way.
//
// The file is opened without waiting (a pipe would otherwise hold the open
// until some program writes into it), and its kind is taken from the opened
// descriptor itself, so a file swapped for a pipe between a look at the
// name and the opening is refused too.
//
// Depends on Qt Core only: the photo helper program builds it too.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFile;

namespace kv {

// What lies at a path, following symbolic links.
enum class PathKind {
    Absent,    // nothing (a link that leads nowhere included)
    Regular,   // a regular file
    Other,     // a folder, named pipe, device or socket
};
PathKind PathKindOf(const QString& path);

// How an opening went.
enum class RegularOpen {
    Opened,
    Missing,      // nothing there
    NotRegular,   // a folder, named pipe, device or socket
    Failed,       // there, but not readable (no right to read it, an error)
};

// Opens `file` for reading when path is a regular file; otherwise `file`
// stays closed, named path. Reads and waits that follow are the ones of any
// regular file. (An opened file is opened by its descriptor and tells no
// name.)
// *error, when given, is the system's error where the opening failed (0
// when something that is no file lies there).
RegularOpen OpenRegularFile(QFile& file, const QString& path, int* error = nullptr);

// Opens `file` for writing, appending to the file
// (append) or emptying it first, when path is a regular file or nothing (it
// is then made, as any opening for writing makes it). A folder, named pipe
// or device there is refused at once (NotRegular); a pipe without a reader
// would otherwise hold the opening for good, and a device is never emptied.
RegularOpen OpenRegularFileForWriting(QFile& file, const QString& path, bool append);

// The whole of a regular file, at most maxBytes of it: nullopt when it is
// not one, cannot be read or is larger than maxBytes (then *outcome is
// Opened and *tooLarge true). The size the system gives is not trusted: no
// more than maxBytes + 1 bytes are ever held.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, RegularOpen* outcome = nullptr,
                                          bool* tooLarge = nullptr, int* error = nullptr);

// Reads an opened file from where it stands to its end, at most maxBytes:
// a read that gives fewer bytes than asked is followed by the next (only a
// read that gives none is the end of the file). nullopt when a read failed,
// with *error the system's error: the bytes read before it are no file's
// content and are never handed on. path names the file for the test fault
// below.
std::optional<QByteArray> ReadOpenedFile(QFile& file, const QString& path, qint64 maxBytes, int* error = nullptr);

// Tests: every read of ReadOpenedFile (and so of ReadRegularFile and
// ReadOwnFile) asks fault first, with the file's path and the bytes it is
// about to ask for: a result above 0 is the system's error the read fails
// with; 0 lets it read, no more than *want bytes (the fault may lower it:
// a short read). An empty function ends the fault.
void SetFileReadFaultForTest(std::function<int(const QString& path, qint64* want)> fault);

// Why an opening failed, in words for a log.
QString RegularOpenWords(RegularOpen outcome);

// ---- The program's own files ----------------------------------------------------------
// The files the program names and makes itself in its folders (databases and
// what the engine makes beside them, the stage of a digitise file, its note,
// the help file, the settings file, the log): a symbolic link at such a name
// is never followed, whatever it leads to (nowhere included), but counts as
// something that is no file of the program's.

// What lies at the name itself: Absent only when nothing is there at all; a
// symbolic link is Other.
PathKind OwnPathKindOf(const QString& path);
// True when something lies at a folder's name that is no folder: a file, a
// pipe, a device, or a link that leads to no folder. Nothing there at all,
// a folder or a link to one is false.
bool FolderNameTaken(const QString& path);
// OpenRegularFile, OpenRegularFileForWriting and ReadRegularFile for such a
// name: a symbolic link there is refused (NotRegular) as a folder is, and a
// file made by the opening is made at the name itself. A file opened for
// writing that has another name too (a hard link) is refused the same way.
RegularOpen OpenOwnFile(QFile& file, const QString& path);
RegularOpen OpenOwnFileForWriting(QFile& file, const QString& path, bool append);
std::optional<QByteArray> ReadOwnFile(const QString& path, qint64 maxBytes, RegularOpen* outcome = nullptr,
                                      bool* tooLarge = nullptr, int* error = nullptr);

// Moves what lies at from (a link itself, never what it leads to) to the
// name to, only where nothing lies at to: nothing is ever replaced there.
// False when it was not moved; *taken then says whether something lay at
// to (another name may then be tried).
bool MoveToFreeName(const QString& from, const QString& to, bool* taken = nullptr);

// Told when something that is no file lies at the name of one of the
// program's own files: names it and says what to do.
QString NotAFileMessage(const QString& path);
// Told when something that is no folder lies at the name of one of the
// program's own folders.
QString NotAFolderMessage(const QString& path);
// Told when such a file is larger than the program ever makes it (maxBytes).
QString TooLargeFileMessage(const QString& path, qint64 maxBytes);

}  // namespace kv
