#pragma once
// The file work of the download and the install, done with the system's own
// calls so that a failure keeps the system's reason. Each step returns an
// empty text on success and the reason of its failure otherwise.
//
// The staging folder is a folder other programs can write to: what stands at
// a name there may be a symbolic link, a named pipe or a device put there by
// someone else. No step follows a link at the last part of a path it writes
// or reads, none writes into anything but a regular file it created itself
// (or, for the log, a regular file of its own), and none waits on a pipe.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace updater {

// The system's words for an error number ("No space left on device", ...).
// Every failed file step of the updater names its reason through this.
QString SystemReason(int error);

// The call every file write of the updater goes through: ::write unless a
// test has put another in its place (one that fails as a full disk does).
// Returns the call it replaces; nullptr puts ::write back.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
WriteCall SetWriteCall(WriteCall call);

// A file written piece by piece, flushed to the disk when finished. After a
// failure, `Reason()` says why.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Makes the file anew: whatever stood at the name (a file, a link, a
    // pipe) is removed first and a new regular file is created in its place,
    // never opened through a link; a folder at the name is a failure.
    bool Open(const QString& path, mode_t mode = 0666);
    // Opens a regular file of one name (not a link, not linked elsewhere too)
    // to write after what it holds; anything else at the name is replaced by
    // a new file as Open does.
    bool OpenToAppend(const QString& path);
    // Sets the permission bits of the open file.
    bool SetMode(mode_t mode);
    // The size of the open file, -1 when it cannot be told.
    qint64 Size() const;
    // Whether `path` names the open file itself.
    bool IsAt(const QString& path) const;
    // Takes room on the disk for `bytes` more after the end of the file
    // without making it longer, so that writes into that room succeed when
    // the disk has filled meanwhile. On a file system that cannot do this,
    // nothing is taken and true is returned. `Close` gives back what was
    // not used.
    bool Reserve(qint64 bytes);
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& piece) { return Write(piece.constData(), piece.size()); }
    // Puts what was written on the disk; the file stays open.
    bool Flush();
    // Flushes the file to the disk and closes it.
    bool Finish();
    // Closes the file without flushing it.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const QString& Reason() const { return reason_; }

private:
    bool create(const QString& path, mode_t mode);
    bool fail();
    int fd_ = -1;
    bool reserved_ = false;
    QString reason_;
};

// Deletes a file, also a read-only one, and a link itself, never what it
// points to; a missing file is no failure.
QString RemoveFile(const QString& path);

// What stands at a name, the name's last part not followed.
enum class PathKind { Missing, Regular, Other };
PathKind KindOf(const QString& path);

// Why a file was not read.
enum class ReadFailure {
    None,
    Missing,     // nothing at the name
    NotRegular,  // a link (where not followed), a pipe, a device, a folder, a socket
    TooLarge,    // longer than the most it is read to
    Other,       // no right to read it, or an error of the system
};

// Opens a regular file to read it, without waiting on a pipe: a link at the
// name's last part (unless `followLink`), a pipe, a device or a folder is
// refused with its reason, a device without being opened. What is read is
// the file that was opened, whatever is put at its name afterwards. Returns
// the descriptor, or -1 with `reason` (and `failure`) set.
int OpenToRead(const QString& path, QString* reason, bool followLink = false, ReadFailure* failure = nullptr);

// The whole of a regular file (opened as OpenToRead does) of at most
// `maxBytes`; a longer file is refused, and no more than `maxBytes` + 1 of
// its bytes are read, whatever size it says it has.
QString ReadFile(const QString& path, qint64 maxBytes, QByteArray* bytes, ReadFailure* failure = nullptr);

// Tests: called each time OpenToRead has opened a regular file, before a
// byte of it is read (where a test puts something else at the name).
// Returns the call it replaces; nullptr takes it away.
using OpenedToRead = void (*)(const QString& path);
OpenedToRead SetOpenedToRead(OpenedToRead call);

// The byte size and SHA-256 digest of a regular file, from one opening of it
// (as OpenToRead does).
QString DigestFile(const QString& path, qint64* size, QByteArray* sha256);

// Writes bytes to a file (created or emptied) and flushes them to the disk.
// A file that could not be written whole is removed.
QString WriteFile(const QString& path, const QByteArray& bytes);

// Copies a regular file, a piece at a time, into a file made anew (as
// OutputFile::Open does) with the permission bits `mode`, and flushes the
// copy to the disk. A copy that could not be made whole is removed. A link
// at `from` is followed only with `followLink`.
QString CopyFile(const QString& from, const QString& to, mode_t mode = 0644, bool followLink = false);

// The permission bits of a file, or `fallback` when it cannot be read.
mode_t PermissionsOf(const QString& path, mode_t fallback);

// Sets the permission bits of a file; a link is not followed.
QString SetPermissions(const QString& path, mode_t mode);

}  // namespace updater
