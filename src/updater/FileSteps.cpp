#include "FileSteps.h"

#include <QCryptographicHash>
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
OpenedToRead openedToRead = nullptr;

// Why something that is not a regular file is not used as one.
QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return SystemReason(EISDIR);
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link stands at its name");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe stands at its name");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device stands at its name");
    return QStringLiteral("not a regular file");
}

// The reason of a failed open with O_NOFOLLOW: ELOOP means a link.
QString openReason(int error)
{
    return error == ELOOP ? notRegularReason(S_IFLNK) : SystemReason(error);
}

// Puts a descriptor opened with O_NONBLOCK back to waiting reads and writes.
void blockAgain(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace

WriteCall SetWriteCall(WriteCall call)
{
    const WriteCall replaced = writeCall;
    writeCall = call;
    return replaced;
}

OpenedToRead SetOpenedToRead(OpenedToRead call)
{
    const OpenedToRead replaced = openedToRead;
    openedToRead = call;
    return replaced;
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString RemoveFile(const QString& path)
{
    const QByteArray name = native(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? QString() : lastReason();
    // Removing a name needs no right on the file itself: a read-only file
    // goes as any other, and nothing is changed through a link.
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

PathKind KindOf(const QString& path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return PathKind::Missing;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

bool OutputFile::create(const QString& path, mode_t mode)
{
    // Only a file made here and now is written: O_EXCL fails on anything at
    // the name (a link too, even one that points nowhere), so a name planted
    // again between the removal and the creation is a failure, never a
    // write into something else.
    if (const QString reason = RemoveFile(path); !reason.isEmpty()) {
        reason_ = reason;
        return false;
    }
    fd_ = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd_ < 0)
        return fail();
    return true;
}

bool OutputFile::Open(const QString& path, mode_t mode)
{
    Close();
    reason_.clear();
    return create(path, mode);
}

bool OutputFile::OpenToAppend(const QString& path)
{
    Close();
    reason_.clear();
    // Without O_NONBLOCK a pipe would hold the open until a reader comes.
    const int fd = ::open(native(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
            blockAgain(fd);
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    // A link, a pipe, a device, a file that is also elsewhere: a new file
    // takes the name (a folder stays and is the failure).
    return create(path, 0666);
}

bool OutputFile::SetMode(mode_t mode) { return ::fchmod(fd_, mode) == 0 || fail(); }

qint64 OutputFile::Size() const
{
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : -1;
}

bool OutputFile::IsAt(const QString& path) const
{
    struct stat mine, named;
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::lstat(native(path).constData(), &named) == 0
        && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

int OpenToRead(const QString& path, QString* reason, bool followLink, ReadFailure* failure)
{
    ReadFailure unused = ReadFailure::None;
    ReadFailure& why = failure ? *failure : unused;
    why = ReadFailure::None;
    const QByteArray name = native(path);
    // A look at the name first: a device is never opened (opening some has
    // effects of its own). What was opened is looked at again below: the
    // name may lead elsewhere by then.
    struct stat st;
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) {
        why = errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Other;
        *reason = lastReason();
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = ReadFailure::NotRegular;
        *reason = notRegularReason(st.st_mode);
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int error = errno;
        why = error == ELOOP || error == ENXIO ? ReadFailure::NotRegular
              : error == ENOENT || error == ENOTDIR ? ReadFailure::Missing
                                                    : ReadFailure::Other;
        *reason = openReason(error);
        return -1;
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        why = known ? ReadFailure::NotRegular : ReadFailure::Other;
        *reason = known ? notRegularReason(st.st_mode) : lastReason();
        ::close(fd);
        return -1;
    }
    blockAgain(fd);
    if (openedToRead)
        openedToRead(path);
    return fd;
}

namespace {
// Reads an open file to its end, handing each piece to `take`; the reason of
// a failed read, or an empty text.
template <class Take>
QString readAll(int fd, Take take)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastReason();
        if (n == 0)
            return QString();
        if (const QString reason = take(buffer.constData(), qint64(n)); !reason.isEmpty())
            return reason;
    }
}
}  // namespace

QString ReadFile(const QString& path, qint64 maxBytes, QByteArray* bytes, ReadFailure* failure)
{
    ReadFailure unused = ReadFailure::None;
    ReadFailure& why = failure ? *failure : unused;
    bytes->clear();
    QString reason;
    const int fd = OpenToRead(path, &reason, false, &why);
    if (fd < 0)
        return reason;
    // The size the system tells is not trusted (a sparse file, a file still
    // growing): one byte past the most tells a longer file, and no byte
    // after it is read.
    const qint64 most = qMax<qint64>(0, maxBytes) + 1;
    qint64 got = 0;
    while (got < most) {
        bytes->resize(qsizetype(got + qMin<qint64>(most - got, 64 * 1024)));
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = ReadFailure::Other;
            reason = lastReason();
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes->resize(qsizetype(got));
    if (reason.isEmpty() && got > maxBytes) {
        why = ReadFailure::TooLarge;
        reason = QStringLiteral("longer than %1 bytes").arg(maxBytes);
    }
    if (!reason.isEmpty())
        bytes->clear();
    return reason;
}

QString DigestFile(const QString& path, qint64* size, QByteArray* sha256)
{
    QString reason;
    const int fd = OpenToRead(path, &reason);
    if (fd < 0)
        return reason;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 total = 0;
    reason = readAll(fd, [&](const char* data, qint64 n) {
        hash.addData(QByteArrayView(data, n));
        total += n;
        return QString();
    });
    ::close(fd);
    *size = total;
    *sha256 = hash.result();
    return reason;
}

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

QString CopyFile(const QString& from, const QString& to, mode_t mode, bool followLink)
{
    QString reason;
    const int in = OpenToRead(from, &reason, followLink);
    if (in < 0)
        return reason;
    OutputFile out;
    if (out.Open(to, mode)) {
        if (!out.SetMode(mode))
            reason = out.Reason();
        if (reason.isEmpty())
            reason = readAll(in, [&](const char* data, qint64 n) {
                return out.Write(data, n) ? QString() : out.Reason();
            });
        if (reason.isEmpty() && !out.Finish())
            reason = out.Reason();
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
    return ::fchmodat(AT_FDCWD, native(path).constData(), mode, AT_SYMLINK_NOFOLLOW) == 0 ? QString()
                                                                                          : lastReason();
}

}  // namespace updater
