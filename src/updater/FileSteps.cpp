#include "FileSteps.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace updater {

namespace {
QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The reason of the call that just failed: its errno, taken before anything
// else can change it.
QString lastReason() { return SystemReason(errno); }

WriteCall writeCall = nullptr;

}  // namespace

WriteCall SetWriteCall(WriteCall call)
{
    const WriteCall replaced = writeCall;
    writeCall = call;
    return replaced;
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString RemoveFile(const QString& path)
{
    const QByteArray name = native(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? QString() : lastReason();
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        ::chmod(name.constData(), (st.st_mode & 07777) | S_IWUSR);
    if (::unlink(name.constData()) != 0)
        return errno == ENOENT ? QString() : lastReason();
    return QString();
}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::fail()
{
    reason_ = lastReason();
    return false;
}

bool OutputFile::open(const QString& path, int flags)
{
    Close();
    reason_.clear();
    fd_ = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    return fd_ >= 0 || fail();
}

bool OutputFile::Open(const QString& path) { return open(path, O_TRUNC); }

bool OutputFile::OpenToAppend(const QString& path) { return open(path, O_APPEND); }

bool OutputFile::Reserve(qint64 bytes)
{
    struct stat st;
    if (::fstat(fd_, &st) != 0)
        return fail();
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, st.st_size, off_t(bytes)) == 0) {
        reserved_ = true;
        return true;
    }
    return errno == EOPNOTSUPP || errno == ENOSYS || fail();
}

bool OutputFile::Flush() { return ::fdatasync(fd_) == 0 || fail(); }

bool OutputFile::Write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = writeCall ? writeCall(fd_, data, size_t(size)) : ::write(fd_, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail();
        data += n;
        size -= n;
    }
    return true;
}

bool OutputFile::Finish()
{
    if (::fsync(fd_) != 0)
        return fail();
    Close();
    return reason_.isEmpty();
}

void OutputFile::Close()
{
    if (fd_ < 0)
        return;
    // The room taken after the end and not written goes back to the disk.
    struct stat st;
    if (reserved_ && ::fstat(fd_, &st) == 0)
        (void)!::ftruncate(fd_, st.st_size);
    reserved_ = false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && reason_.isEmpty())
        fail();
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    OutputFile file;
    if (file.Open(path) && !(file.Write(bytes) && file.Finish())) {
        file.Close();
        RemoveFile(path);
    }
    return file.Reason();
}

QString CopyFile(const QString& from, const QString& to)
{
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return lastReason();
    OutputFile out;
    QString reason;
    if (out.Open(to)) {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reason = lastReason();
                break;
            }
            if (n == 0 ? !out.Finish() : !out.Write(buffer.constData(), n)) {
                reason = out.Reason();
                break;
            }
            if (n == 0)
                break;
        }
        if (!reason.isEmpty()) {
            out.Close();
            RemoveFile(to);
        }
    } else {
        reason = out.Reason();
    }
    ::close(in);
    return reason;
}

mode_t PermissionsOf(const QString& path, mode_t fallback)
{
    struct stat st;
    return ::stat(native(path).constData(), &st) == 0 ? (st.st_mode & 07777) : fallback;
}

QString SetPermissions(const QString& path, mode_t mode)
{
    return ::chmod(native(path).constData(), mode) == 0 ? QString() : lastReason();
}

}  // namespace updater
