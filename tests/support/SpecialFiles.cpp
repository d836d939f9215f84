/*
 * Plants pipes, folders, links and sparse files where a regular file is expected, makes paths
 * unwritable, and ends a test program that hangs, using POSIX and Linux calls. MakeSpecial,
 * MakeDanglingLink and MakeSparseFile first clear the path and its ".target" neighbour, so they
 * can be repeated on one path. Plantings wraps them as table rows for a test to loop over. Write
 * bans last until lifted, which the guard classes do in their destructors. The alarm and its text
 * belong to the whole process, so only one HangGuard should live at a time.
 */
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

namespace {

// A fixed buffer, because the signal handler reads it and must not allocate or touch a QString.
char gDoing[512] = "";

void OnAlarm(int)
{
    // Only write, strlen and _exit are used, as a signal handler may interrupt anything, even an
    // allocation. _exit runs no destructors and ends the program with status 86.
    static const char kSaid[] = "\nHANG: the test waited for good while: ";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
    n = ::write(STDERR_FILENO, gDoing, std::strlen(gDoing));
    n = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(86);
}

bool MakePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool MakeLink(const QString& to, const QString& path) { return QFile::link(to, path); }

}  // namespace

const std::vector<SpecialKind>& SpecialKinds()
{
    static const std::vector<SpecialKind> kinds = {
        {Special::Pipe, "named pipe"},
        {Special::Folder, "folder"},
        {Special::Device, "device (link to /dev/zero)"},
        {Special::LinkToPipe, "link to a named pipe"},
        {Special::LinkToFolder, "link to a folder"},
        {Special::LinkToDevice, "link to a link to /dev/null"},
    };
    return kinds;
}

const std::vector<SpecialKind>& SpecialKindsWithoutDevices()
{
    static const std::vector<SpecialKind> kinds = {
        {Special::Pipe, "named pipe"},
        {Special::Folder, "folder"},
        {Special::LinkToPipe, "link to a named pipe"},
        {Special::LinkToFolder, "link to a folder"},
    };
    return kinds;
}

bool MakeSpecial(Special kind, const QString& path)
{
    // Cleared first, since mkfifo and link creation fail on a name that is taken.
    RemoveSpecial(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString target = path + QStringLiteral(".target");
    switch (kind) {
    case Special::Pipe: return MakePipe(path);
    case Special::Folder: return QDir().mkpath(path);
    case Special::Device: return MakeLink(QStringLiteral("/dev/zero"), path);
    case Special::LinkToPipe: return MakePipe(target) && MakeLink(target, path);
    case Special::LinkToFolder: return QDir().mkpath(target) && MakeLink(target, path);
    // Two links in a row: path leads to path.target, which leads to /dev/null. Code that resolves
    // a single step meets another link, not the device.
    case Special::LinkToDevice: return MakeLink(QStringLiteral("/dev/null"), target) && MakeLink(target, path);
    }
    return false;
}

bool MakeDanglingLink(const QString& path)
{
    RemoveSpecial(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return MakeLink(path + QStringLiteral(".target"), path);
}

bool DanglingTargetMade(const QString& path)
{
    const QFileInfo target(path + QStringLiteral(".target"));
    // exists() follows links and is false for a link that itself leads nowhere; isSymLink catches
    // that case.
    return target.exists() || target.isSymLink();
}

bool MakeSparseFile(const QString& path, qint64 size)
{
    RemoveSpecial(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(size);
}

namespace {

bool setImmutable(const QString& path, bool on)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, so the flag cannot land on what it leads
    // to. O_NONBLOCK keeps the open from waiting on a pipe that has no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The present flags are read first and one bit is changed, so the file's other flags survive.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

}  // namespace

bool ForbidWrites(const QString& path)
{
    if (!setImmutable(path, true))
        return false;
    // Only a flag that the system holds to counts.
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0) {
        // Taken off again, so that a false result leaves no flag behind.
        setImmutable(path, false);
        return false;
    }
    return true;
}

void AllowWrites(const QString& path) { setImmutable(path, false); }

bool NoOneMayWrite::Put(const QString& path)
{
    // An earlier path is restored before m_path is overwritten; afterwards its name would be lost.
    Lift();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0) {
        m_flag = ForbidWrites(path);
        return m_flag;
    }
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || ::chmod(name.constData(), S_ISDIR(st.st_mode) ? 0555 : 0444) != 0)
        return false;
    // Keeps the permission bits without the file type: 0100644 is stored as 0644. From here Lift
    // has a mode to put back, even if the check below returns false.
    m_mode = int(st.st_mode & 07777);
    return ::access(name.constData(), W_OK) != 0;
}

void NoOneMayWrite::Lift()
{
    if (m_flag)
        AllowWrites(m_path);
    if (m_mode >= 0)
        ::chmod(QFile::encodeName(m_path).constData(), mode_t(m_mode));
    // Back to "nothing held", so a second Lift, such as the destructor's, changes nothing.
    m_flag = false;
    m_mode = -1;
}

std::vector<Planting> Plantings(bool oversized)
{
    std::vector<Planting> rows;
    for (const SpecialKind& k : SpecialKinds())
        rows.push_back({k.name, [kind = k.kind](const QString& p) { return MakeSpecial(kind, p); }, Planting::Special});
    rows.push_back({"link that leads nowhere", MakeDanglingLink, Planting::Dangling});
    if (oversized)
        rows.push_back({"sparse file of 512 MiB", [](const QString& p) { return MakeSparseFile(p, kOversizedBytes); },
                        Planting::Oversized});
    return rows;
}

void RemoveSpecial(const QString& path)
{
    for (const QString& p : {path, path + QStringLiteral(".target")}) {
        const QFileInfo info(p);
        // isDir follows links, so the link test comes first: only a real folder is emptied, while
        // a link is unlinked itself. When nothing is there, unlink fails and that is ignored.
        if (!info.isSymLink() && info.isDir())
            QDir(p).removeRecursively();
        else
            ::unlink(QFile::encodeName(p).constData());
    }
}

HangGuard::HangGuard(const QString& what, unsigned seconds)
{
    // The text is set before the alarm is armed, so the handler has something to print from the
    // start.
    Doing(what);
    struct sigaction sa {};
    sa.sa_handler = OnAlarm;
    ::sigaction(SIGALRM, &sa, nullptr);
    ::alarm(seconds);
}

HangGuard::~HangGuard()
{
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
}

void HangGuard::Doing(const QString& what)
{
    // Cut to 511 bytes to leave room for the closing zero. The cut counts bytes, so it may split a
    // multi-byte character.
    const QByteArray text = what.toUtf8().left(int(sizeof gDoing) - 1);
    std::memcpy(gDoing, text.constData(), size_t(text.size()));
    gDoing[text.size()] = '\0';
}

}  // namespace kv::test
