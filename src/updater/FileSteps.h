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

// A file written piece by piece: created or emptied when opened, flushed to
// the disk when finished. After a failure, `Reason()` says why.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool Open(const QString& path);
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& piece) { return Write(piece.constData(), piece.size()); }
    // Flushes the file to the disk and closes it.
    bool Finish();
    // Closes the file without flushing it.
    void Close();
    const QString& Reason() const { return reason_; }

private:
    bool fail();
    int fd_ = -1;
    QString reason_;
};

// Deletes a file, also a read-only one; a missing file is no failure.
QString RemoveFile(const QString& path);

// Writes bytes to a file (created or emptied) and flushes them to the disk.
QString WriteFile(const QString& path, const QByteArray& bytes);

// Copies a file, a piece at a time, and flushes the copy to the disk.
QString CopyFile(const QString& from, const QString& to);

// The permission bits of a file, or `fallback` when it cannot be read.
mode_t PermissionsOf(const QString& path, mode_t fallback);

// Sets the permission bits of a file.
QString SetPermissions(const QString& path, mode_t mode);

}  // namespace updater
