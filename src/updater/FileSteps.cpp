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

}  // namespace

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

bool OutputFile::Open(const QString& path)
{
    Close();
    reason_.clear();
    fd_ = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0 || fail();
}

bool OutputFile::Write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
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
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || fail();
}

void OutputFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    OutputFile file;
    file.Open(path) && file.Write(bytes) && file.Finish();
    return file.Reason();
}

QString CopyFile(const QString& from, const QString& to)
{
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return lastReason();
    OutputFile out;
    if (out.Open(to)) {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const QString reason = lastReason();
                ::close(in);
                return reason;
            }
            if (n == 0) {
                out.Finish();
                break;
            }
            if (!out.Write(buffer.constData(), n))
                break;
        }
    }
    ::close(in);
    return out.Reason();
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
