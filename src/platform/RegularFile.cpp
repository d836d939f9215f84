#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

RegularOpen FromErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularOpen::Missing : RegularOpen::Failed;
}

}  // namespace

PathKind PathKindOf(const QString& path)
{
    if (path.isEmpty())
        return PathKind::Absent;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return PathKind::Absent;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

RegularOpen OpenRegularFile(QFile& file, const QString& path)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return RegularOpen::Missing;
    const QByteArray name = QFile::encodeName(path);
    // A look at the name first: a device is never opened at all (opening
    // some has effects of its own).
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return FromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return RegularOpen::NotRegular;
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FromErrno(errno);
    // What was opened decides: the name may lead elsewhere by now.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return RegularOpen::NotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    return RegularOpen::Opened;
}

RegularOpen OpenRegularFileForWriting(QFile& file, const QString& path, bool append)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return RegularOpen::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return RegularOpen::NotRegular;
    // Emptied only once it is known to be a regular file.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0),
                    0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENXIO || errno == EISDIR ? RegularOpen::NotRegular : FromErrno(errno);
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return RegularOpen::NotRegular;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || (!append && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    return RegularOpen::Opened;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, RegularOpen* outcome, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QFile file;
    const RegularOpen opened = OpenRegularFile(file, path);
    if (outcome)
        *outcome = opened;
    if (opened != RegularOpen::Opened)
        return std::nullopt;
    const qint64 cap = qMax<qint64>(0, maxBytes);
    if (file.size() > cap) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    // Read in pieces up to one byte past the cap: the memory follows what
    // the file holds (a file that grows meanwhile is caught too).
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(qMin(file.size(), cap) + 1));
    for (;;) {
        const qint64 room = cap + 1 - bytes.size();
        if (room <= 0)
            break;
        const qsizetype at = bytes.size();
        bytes.resize(at + static_cast<qsizetype>(qMin(kPiece, room)));
        const qint64 got = file.read(bytes.data() + at, bytes.size() - at);
        if (got < 0) {
            if (outcome)
                *outcome = RegularOpen::Failed;
            return std::nullopt;
        }
        bytes.resize(at + static_cast<qsizetype>(got));
        if (got == 0)
            break;
    }
    if (bytes.size() > cap) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    return bytes;
}

QString RegularOpenWords(RegularOpen outcome)
{
    switch (outcome) {
    case RegularOpen::Opened: return QStringLiteral("opened");
    case RegularOpen::Missing: return QStringLiteral("not found");
    case RegularOpen::NotRegular: return QStringLiteral("not a regular file (a folder, pipe or device)");
    case RegularOpen::Failed: return QStringLiteral("not readable");
    }
    return QString();
}

}  // namespace kv
