#pragma once
// The file work of the download and the install, done with the system's own
// calls so that a failure keeps the system's reason. Each step returns an
// empty text on success and the reason of its failure otherwise.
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

// A file written piece by piece: created or emptied when opened (or, opened
// to append, written after what it holds), flushed to the disk when
// finished. After a failure, `Reason()` says why.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool Open(const QString& path);
    bool OpenToAppend(const QString& path);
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
    bool open(const QString& path, int flags);
    bool fail();
    int fd_ = -1;
    bool reserved_ = false;
    QString reason_;
};

// Deletes a file, also a read-only one; a missing file is no failure.
QString RemoveFile(const QString& path);

// Writes bytes to a file (created or emptied) and flushes them to the disk.
// A file that could not be written whole is removed.
QString WriteFile(const QString& path, const QByteArray& bytes);

// Copies a file, a piece at a time, and flushes the copy to the disk. A copy
// that could not be made whole is removed.
QString CopyFile(const QString& from, const QString& to);

// The permission bits of a file, or `fallback` when it cannot be read.
mode_t PermissionsOf(const QString& path, mode_t fallback);

// Sets the permission bits of a file.
QString SetPermissions(const QString& path, mode_t mode);

}  // namespace updater
