#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

std::function<int(const QString&, qint64*)> gReadFault;

RegularOpen FromErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularOpen::Missing : RegularOpen::Failed;
}

// Opens name with flags without waiting, keeps the descriptor only when
// what was opened is a regular file (the name may lead elsewhere by now),
// lets later reads and writes wait as usual, empties the file when asked and
// hands the descriptor to file.
// onlyName: the file must have no other name (no hard link elsewhere), as a
// file the program writes under its own name is the program's alone.
RegularOpen OpenWithoutWaiting(QFile& file, const QByteArray& name, int flags, QIODevice::OpenMode mode, bool empty,
                               bool onlyName = false, int* error = nullptr)
{
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = errno;
        return errno == ENXIO || errno == EISDIR || errno == ELOOP ? RegularOpen::NotRegular : FromErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (error)
            *error = errno;
        ::close(fd);
        return RegularOpen::Failed;
    }
    if (!S_ISREG(st.st_mode) || (onlyName && st.st_nlink > 1)) {
        ::close(fd);
        return RegularOpen::NotRegular;
    }
    const int now = ::fcntl(fd, F_GETFL);
    if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0 || (empty && ::ftruncate(fd, 0) != 0)
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return RegularOpen::Failed;
    }
    return RegularOpen::Opened;
}

RegularOpen OpenReading(QFile& file, const QString& path, bool followLinks, int* error = nullptr)
{
    if (error)
        *error = 0;
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return RegularOpen::Missing;
    const QByteArray name = QFile::encodeName(path);
    // A look at the name first: a device is never opened at all (opening
    // some has effects of its own).
    struct stat st {};
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) {
        if (error)
            *error = errno;
        return FromErrno(errno);
    }
    if (!S_ISREG(st.st_mode))
        return RegularOpen::NotRegular;
    return OpenWithoutWaiting(file, name, O_RDONLY | (followLinks ? 0 : O_NOFOLLOW), QIODevice::ReadOnly, false,
                              false, error);
}

RegularOpen OpenWriting(QFile& file, const QString& path, bool append, bool followLinks)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return RegularOpen::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) == 0 && !S_ISREG(st.st_mode))
        return RegularOpen::NotRegular;
    // Emptied only once it is known to be a regular file.
    // The program's own file is written neither through a symbolic link nor
    // through a hard link that another name shares.
    const int links = followLinks ? 0 : O_NOFOLLOW;
    const bool own = !followLinks;
    return append ? OpenWithoutWaiting(file, name, O_WRONLY | O_CREAT | O_APPEND | links,
                                       QIODevice::WriteOnly | QIODevice::Append, false, own)
                  : OpenWithoutWaiting(file, name, O_WRONLY | O_CREAT | links, QIODevice::WriteOnly, true, own);
}

std::optional<QByteArray> ReadWhole(const QString& path, qint64 maxBytes, RegularOpen* outcome, bool* tooLarge,
                                    bool followLinks, int* error = nullptr)
{
    if (tooLarge)
        *tooLarge = false;
    QFile file;
    const RegularOpen opened = OpenReading(file, path, followLinks, error);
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
    // Up to one byte past the cap: a file that grows meanwhile is caught too.
    int failed = 0;
    std::optional<QByteArray> bytes = ReadOpenedFile(file, path, cap + 1, &failed);
    if (!bytes) {
        if (outcome)
            *outcome = RegularOpen::Failed;
        if (error)
            *error = failed;
        return std::nullopt;
    }
    if (bytes->size() > cap) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    return bytes;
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

RegularOpen OpenRegularFile(QFile& file, const QString& path, int* error)
{
    return OpenReading(file, path, true, error);
}

RegularOpen OpenRegularFileForWriting(QFile& file, const QString& path, bool append)
{
    return OpenWriting(file, path, append, true);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, RegularOpen* outcome, bool* tooLarge,
                                          int* error)
{
    return ReadWhole(path, maxBytes, outcome, tooLarge, true, error);
}

PathKind OwnPathKindOf(const QString& path)
{
    if (path.isEmpty())
        return PathKind::Absent;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return PathKind::Absent;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

bool FolderNameTaken(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return false;
    struct stat target {};
    return ::stat(name.constData(), &target) != 0 || !S_ISDIR(target.st_mode);
}

RegularOpen OpenOwnFile(QFile& file, const QString& path) { return OpenReading(file, path, false); }

RegularOpen OpenOwnFileForWriting(QFile& file, const QString& path, bool append)
{
    return OpenWriting(file, path, append, false);
}

std::optional<QByteArray> ReadOwnFile(const QString& path, qint64 maxBytes, RegularOpen* outcome, bool* tooLarge,
                                      int* error)
{
    return ReadWhole(path, maxBytes, outcome, tooLarge, false, error);
}

std::optional<QByteArray> ReadOpenedFile(QFile& file, const QString& path, qint64 maxBytes, int* error)
{
    if (error)
        *error = 0;
    const qint64 cap = qMax<qint64>(0, maxBytes);
    // Read in pieces: the memory follows what the file holds, not the cap.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(qMin(qMax<qint64>(0, file.size()), cap) + 1));
    for (;;) {
        const qint64 room = cap - bytes.size();
        if (room <= 0)
            break;
        const qsizetype at = bytes.size();
        // Within the room reserved while the file is as large as it was:
        // the last read, which finds the end, must not move the bytes to a
        // larger block (for a moment both would be held).
        const qint64 reserved = bytes.capacity() - at;
        qint64 want = qMin(reserved > 0 ? qMin(kPiece, reserved) : kPiece, room);
        int failed = gReadFault ? gReadFault(path, &want) : 0;
        want = qBound<qint64>(1, want, room);
        ssize_t got = -1;
        if (failed == 0) {
            bytes.resize(at + static_cast<qsizetype>(want));
            do {
                got = ::read(file.handle(), bytes.data() + at, static_cast<size_t>(want));
            } while (got < 0 && errno == EINTR);
            if (got < 0)
                failed = errno != 0 ? errno : EIO;
        }
        if (failed != 0) {
            // What was read before is a part of the file, not its content.
            if (error)
                *error = failed;
            return std::nullopt;
        }
        bytes.resize(at + static_cast<qsizetype>(got));
        if (got == 0)
            break;
    }
    return bytes;
}

void SetFileReadFaultForTest(std::function<int(const QString& path, qint64* want)> fault)
{
    gReadFault = std::move(fault);
}

bool MoveToFreeName(const QString& from, const QString& to, bool* taken)
{
    if (taken)
        *taken = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        if (taken)
            *taken = errno == EEXIST;
        return false;
    }
    // A file system without such a rename: a second name made where none
    // lies (a link is linked itself, not what it leads to), then the first
    // one taken away.
    if (::link(source.constData(), target.constData()) != 0) {
        if (taken)
            *taken = errno == EEXIST;
        return false;
    }
    if (::unlink(source.constData()) != 0) {
        ::unlink(target.constData());
        return false;
    }
    return true;
}

QString NotAFileMessage(const QString& path)
{
    // A link may be the user's own, to a file kept elsewhere (a database on
    // another drive): moved away alone, the program would begin anew
    // without that file. The file itself, or a copy of it, goes at the name.
    return QStringLiteral("「%1」に、ファイルではないもの（フォルダー、パイプ、デバイス、リンク）があります。"
                          "リンクのときは、リンクの代わりに、リンクの先にあるファイルそのもの（またはそのコピー）をこの名前で"
                          "置いてください。ほかのものは別の場所へ移してください。それから、もう一度操作してください。")
        .arg(QDir::toNativeSeparators(path));
}

QString NotAFolderMessage(const QString& path)
{
    return QStringLiteral("「%1」に、フォルダーではないもの（ファイル、パイプ、デバイス、行き先のないリンク）があります。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(QDir::toNativeSeparators(path));
}

QString TooLargeFileMessage(const QString& path, qint64 maxBytes)
{
    // Small limits are told in KB: a limit under a megabyte is no "0 MB".
    constexpr qint64 kMb = 1024 * 1024;
    const QString limit = maxBytes >= kMb ? QString::number(maxBytes / kMb) + QStringLiteral(" MB")
                                          : QString::number(qMax<qint64>(1, maxBytes / 1024)) + QStringLiteral(" KB");
    return QStringLiteral("「%1」は大きすぎるため（%2 を超えています）、読み込みませんでした。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(QDir::toNativeSeparators(path), limit);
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
