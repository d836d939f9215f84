#include "platform/SafeSave.h"

#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

std::function<void(const QString&)> gStageNamedHook;
std::function<int(StageStep, const QString&)> gStageFault;

// The error a test makes the step on stage fail with, else 0.
int FaultFor(StageStep step, const QByteArray& stage)
{
    return gStageFault ? gStageFault(step, QFile::decodeName(stage)) : 0;
}

// Removes the name of a stage of the save's own; false with errno set when
// the system refused.
bool RemoveStageName(const QByteArray& stage)
{
    if (const int fault = FaultFor(StageStep::Remove, stage)) {
        errno = fault;
        return false;
    }
    return ::unlink(stage.constData()) == 0;
}

// Stages of this run the system would not remove, each with the file it
// made kept open: while it is open no other file takes its device and
// inode, so a name that holds them holds that very file.
struct LeftStage {
    QByteArray name;
    int fd;
};
std::mutex gLeftLock;
std::vector<LeftStage> gLeftStages;
// More are let go (closed, left in the folder) rather than hold open files.
constexpr size_t kMostLeftStages = 64;

void RememberLeftStage(const QByteArray& stage, int fd)
{
    const std::lock_guard<std::mutex> lock(gLeftLock);
    if (gLeftStages.size() >= kMostLeftStages) {
        ::close(fd);
        return;
    }
    gLeftStages.push_back({stage, fd});
}

// Removes the stages left that are still the very file made, a regular
// file with no other name; a name that holds anything else now is
// forgotten, never removed.
void RemoveLeftStages()
{
    const std::lock_guard<std::mutex> lock(gLeftLock);
    for (auto left = gLeftStages.begin(); left != gLeftStages.end();) {
        struct stat made {}, now {};
        const bool ours = ::fstat(left->fd, &made) == 0 && ::lstat(left->name.constData(), &now) == 0
                          && S_ISREG(now.st_mode) && now.st_dev == made.st_dev && now.st_ino == made.st_ino
                          && made.st_nlink == 1;
        if (ours && !RemoveStageName(left->name) && errno != ENOENT) {
            ++left;
            continue;
        }
        ::close(left->fd);
        left = gLeftStages.erase(left);
    }
}

bool Failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The step on path failed with the system's error code: noted where it
// happened (FileFailure.h) and told in the user's words.
bool SystemFailed(QString* error, const QString& path, int code, bool making = false)
{
    FileFailure f;
    f.path = path;
    f.error = code;
    f.making = making;
    NoteFileFailure(f);
    return Failed(error, FileFailureWords(f, QStringLiteral("操作")));
}

// Something that is no file of the program's lies at path.
bool NotAFile(QString* error, const QString& path)
{
    NoteFileRefused(path, FileFailure::Kind::NotAFile);
    return Failed(error, NotAFileMessage(path));
}

const QString kControlCharacterMessage = QStringLiteral("ファイル名に使えない文字が含まれています。");

// A folder, named pipe or device in the target's place (or at the end of a
// link there) is not replaced: it is not the user's file, and the save
// would put a file where the system keeps a device.
bool TargetIsFileOrNothing(const QString& path, QString* error)
{
    if (PathKindOf(path) != PathKind::Other)
        return true;
    NoteFileRefused(path, FileFailure::Kind::NotAFile);
    return Failed(error, QStringLiteral("保存先にファイルではないもの（フォルダー、パイプ、デバイス）があります。"));
}

// Where a link at a user's target leads, as far as links go: the file that
// link stands for is the one replaced, and the link stays.
QString LinkEnd(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// The start of a stage's name beside the target: the target's path and a
// dot, its file name cut (at the start of a character) where the dot and
// six letters would pass the longest name a folder may hold, so that a file
// with a name that long is saved too.
QByteArray StageBase(const QString& target)
{
    QByteArray path = QFile::encodeName(target);
    const qsizetype longest = path.lastIndexOf('/') + 1 + (NAME_MAX - 7);
    if (path.size() > longest) {
        qsizetype cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80)
            --cut;
        path.truncate(cut);
    }
    return path + '.';
}

// A name for a stage beside the target: base and six letters or digits.
QByteArray StageName(const QByteArray& base)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray stage = base;
    for (int i = 0; i < 6; ++i)
        stage += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return stage;
}

// The mask the system takes from the mode of a new file, read without
// changing it (a change, even for a moment, would hold for every thread);
// nullopt where the system does not tell it.
std::optional<mode_t> CreationMask()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[2048];
    size_t size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, text + size, sizeof text - 1 - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += size_t(n);
        if (size == sizeof text - 1)
            break;
    }
    ::close(fd);
    text[size] = '\0';
    const char* line = std::strstr(text, "\nUmask:");
    if (!line)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(line + 8, &end, 8);
    if (end == line + 8 || mask > 0777)
        return std::nullopt;
    return mode_t(mask);
}

// Opens a stage without a name in folder, made the owner's alone and given
// mode before a byte is written: nothing is left of it when the program is
// cut short. -1 with errno on failure; kNoUnnamedStage where the system
// makes no such file there or has no way to name it at the end: a named
// stage is made instead.
constexpr int kNoUnnamedStage = -2;
int OpenUnnamedStage(const QByteArray& folder, mode_t mode)
{
    // The stage is named at the end through the system's folder of this
    // process's open files.
    if (::access("/proc/self/fd", X_OK) != 0)
        return kNoUnnamedStage;
    int fd = -1;
    do {
        fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? kNoUnnamedStage : -1;
    if (::fchmod(fd, mode) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

}  // namespace

SaveStage::SaveStage(const QString& path, Name name) : m_path(path), m_own(name == Name::Own) {}

SaveStage::~SaveStage() { Cancel(); }

bool SaveStage::Open(QString* error)
{
    RemoveLeftStages();
    if (HasControlCharacter(m_path))
        return Failed(error, kControlCharacterMessage);
    const QByteArray name = QFile::encodeName(m_path);
    struct stat st {};
    bool exists = false;
    if (m_own) {
        // Looked at without following: only a regular file or nothing at
        // the name is replaced.
        if (::lstat(name.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                return NotAFile(error, m_path);
            exists = true;
        }
        m_target = m_path;
    } else {
        if (!TargetIsFileOrNothing(m_path, error))
            return false;
        m_target = LinkEnd(m_path);
        exists = ::stat(QFile::encodeName(m_target).constData(), &st) == 0 && S_ISREG(st.st_mode);
    }
    // The stage is made without a name in the target's folder where the
    // file system allows: a save cut short at any moment before its end
    // leaves nothing behind. It is named beside the target only as the
    // save ends (Commit), in the instant before the rename.
    std::optional<mode_t> mode;
    if (exists)
        mode = st.st_mode & 07777;
    else if (const std::optional<mode_t> mask = CreationMask())
        mode = 0666 & ~*mask;
    const QByteArray base = StageBase(m_target);
    if (mode) {
        const int fd = OpenUnnamedStage(QFile::encodeName(QFileInfo(m_target).absolutePath()), *mode);
        if (fd >= 0) {
            m_fd = fd;
            return true;
        }
        if (fd != kNoUnnamedStage)
            return SystemFailed(error, m_target, errno, true);
    }
    // Elsewhere the stage is made under a name of its own beside the
    // target, only where nothing lies yet, never through a link: what
    // another program puts at such a name is never opened. Until it holds
    // the target's mode it stays the owner's alone.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray stage = StageName(base);
        int fd = -1;
        do {
            fd = ::open(stage.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                        exists ? 0600 : 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return SystemFailed(error, m_target, errno, true);
        }
        m_fd = fd;
        m_stage = stage;
        if (exists && ::fchmod(m_fd, st.st_mode & 07777) != 0) {
            const int code = errno;
            Cancel();
            return SystemFailed(error, m_target, code);
        }
        return true;
    }
    return NotAFile(error, m_target);
}

bool SaveStage::Write(const char* data, qint64 size, QString* error)
{
    while (size > 0 && m_fd >= 0) {
        const ssize_t done = ::write(m_fd, data, static_cast<size_t>(qMin<qint64>(size, 1 << 30)));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            const int code = done < 0 ? errno : ENOSPC;
            Cancel();
            return SystemFailed(error, m_target, code);
        }
        data += done;
        size -= done;
    }
    return m_fd >= 0 || NotAFile(error, m_target);
}

bool SaveStage::Commit(QString* error)
{
    if (m_fd < 0)
        return NotAFile(error, m_target);
    struct stat made {};
    if (::fsync(m_fd) != 0 || ::fstat(m_fd, &made) != 0) {
        const int code = errno;
        Cancel();
        return SystemFailed(error, m_target, code);
    }
    // A stage without a name gets one now, where nothing lies (a link there
    // is never followed): only a save cut short between this and the rename
    // leaves it behind.
    if (m_stage.isEmpty()) {
        const QByteArray open = "/proc/self/fd/" + QByteArray::number(m_fd);
        const QByteArray base = StageBase(m_target);
        for (int attempt = 0; attempt < 100 && m_stage.isEmpty(); ++attempt) {
            const QByteArray stage = StageName(base);
            if (::linkat(AT_FDCWD, open.constData(), AT_FDCWD, stage.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_stage = stage;
            else if (errno != EEXIST) {
                const int code = errno;
                Cancel();
                return SystemFailed(error, m_target, code, true);
            }
        }
        if (m_stage.isEmpty()) {
            Cancel();
            return NotAFile(error, m_target);
        }
    }
    // Only the stage this save made is put in place: something else moved
    // to its name meanwhile stays where it is. The rename replaces the name
    // itself (a link put there is replaced, never written through).
    const QByteArray target = QFile::encodeName(m_target);
    auto isMine = [&](const QByteArray& name) {
        struct stat st {};
        return ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == made.st_dev
               && st.st_ino == made.st_ino;
    };
    if (!isMine(m_stage)) {
        Cancel();
        return NotAFile(error, m_target);
    }
    if (gStageNamedHook)
        gStageNamedHook(QFile::decodeName(m_stage));
    // The file the name holds now, if any: a file that has another name
    // too (a database with a second name, say) can be given its name back
    // when what takes it is not this save's file.
    int held = -1;
    do {
        held = ::open(target.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    } while (held < 0 && errno == EINTR);
    const auto closeHeld = [&held] {
        if (held >= 0)
            ::close(held);
        held = -1;
    };
    const int fault = FaultFor(StageStep::Rename, m_stage);
    if (fault || ::rename(m_stage.constData(), target.constData()) != 0) {
        const int code = fault ? fault : errno;
        closeHeld();
        Cancel();
        return SystemFailed(error, m_target, code, true);
    }
    const QByteArray stage = m_stage;
    m_stage.clear();
    ::close(m_fd);
    m_fd = -1;
    if (isMine(target)) {
        closeHeld();
        return true;
    }
    // What took the name is not what this save wrote: another program put
    // it at the stage's name (or at the name itself) at the same moment. It
    // goes back to the stage's name where that is still free, else the name
    // itself is taken away (never what a link leads to), so that no later
    // save follows it; and the file the name held goes back to it where it
    // still has another name.
    struct stat put {};
    const bool aFile = ::lstat(target.constData(), &put) == 0 && S_ISREG(put.st_mode);
    const bool movedBack =
        ::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, stage.constData(), RENAME_NOREPLACE) == 0;
    if (!movedBack)
        ::unlink(target.constData());
    struct stat before {};
    if (held >= 0 && ::fstat(held, &before) == 0 && S_ISREG(before.st_mode) && before.st_nlink > 0) {
        const QByteArray open = "/proc/self/fd/" + QByteArray::number(held);
        (void)::linkat(AT_FDCWD, open.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW);
    }
    closeHeld();
    if (movedBack && aFile) {
        const QString where = QFile::decodeName(stage);
        NoteFileRefused(where, FileFailure::Kind::NotOurs);
        return Failed(error, NotOursMessage(where));
    }
    return NotAFile(error, m_target);
}

void SetSaveStageNamedHookForTest(std::function<void(const QString& stage)> hook) { gStageNamedHook = std::move(hook); }

void SetSaveStageFaultForTest(std::function<int(StageStep, const QString&)> fault) { gStageFault = std::move(fault); }
namespace {

constexpr qint64 kCopyPiece = 1024 * 1024;

CopyWay gBestCopyWay = CopyWay::Clone;
CopyWay gLastCopyWay = CopyWay::ReadWrite;

// The system's answers of a copy way the file systems do not offer here
// (the next way is taken), as against a failure of the copy itself.
bool WayNotOffered(int code)
{
    return code == EOPNOTSUPP || code == ENOTSUP || code == EXDEV || code == EINVAL || code == ENOSYS ||
           code == ENOTTY || code == EBADF || code == ETXTBSY || code == EPERM;
}

}  // namespace

void LimitCopyWaysForTest(CopyWay best) { gBestCopyWay = best; }

CopyWay LastCopyWay() { return gLastCopyWay; }

bool SaveStage::CopyFrom(int fd, const QString& from, const std::function<void()>& progress, QString* error)
{
    if (m_fd < 0)
        return NotAFile(error, m_target);
    const auto advanced = [&] {
        if (progress)
            progress();
    };
    // A clone: the stage shares the file's blocks, nothing is copied.
    if (gBestCopyWay <= CopyWay::Clone && ::ioctl(m_fd, FICLONE, fd) == 0) {
        gLastCopyWay = CopyWay::Clone;
        advanced();
        return true;
    }
    // The system copies within the file system (sharing blocks where it
    // can), a piece at a time. A way it does not offer is known at the first
    // piece; the next way then goes on from where it stopped.
    if (gBestCopyWay <= CopyWay::SystemCopy) {
        for (bool first = true;; first = false) {
            const ssize_t done = ::copy_file_range(fd, nullptr, m_fd, nullptr, size_t(kCopyPiece), 0);
            if (done < 0 && errno == EINTR)
                continue;
            if (done == 0) {
                gLastCopyWay = CopyWay::SystemCopy;
                return true;
            }
            if (done < 0) {
                const int code = errno;
                if (first && WayNotOffered(code))
                    break;
                Cancel();
                return SystemFailed(error, m_target, code);
            }
            advanced();
        }
    }
    gLastCopyWay = CopyWay::ReadWrite;
    QByteArray piece(int(kCopyPiece), Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(fd, piece.data(), size_t(piece.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return true;
        if (got < 0) {
            Cancel();
            return Failed(error, QStringLiteral("コピー元「%1」を読み込めませんでした。").arg(QDir::toNativeSeparators(from)));
        }
        if (!Write(piece.constData(), got, error))
            return false;
        advanced();
    }
}

void SaveStage::Cancel()
{
    // A stage the system would not remove is this run's to remove later
    // (its file kept open until then); one gone already is not.
    if (!m_stage.isEmpty() && !RemoveStageName(m_stage) && errno != ENOENT && m_fd >= 0) {
        RememberLeftStage(m_stage, m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_stage.clear();
    RemoveLeftStages();
}

namespace {

bool WriteThroughStage(const QString& path, const QByteArray& data, QString* error, SaveStage::Name name)
{
    SaveStage stage(path, name);
    return stage.Open(error) && stage.Write(data.constData(), data.size(), error) && stage.Commit(error);
}

// Copies by the best way the file system offers (SaveStage::CopyFrom):
// memory stays flat whatever the size.
bool CopyInPieces(const QString& from, const QString& path, QString* error, SaveStage::Name name,
                  const std::function<void()>& progress = {})
{
    QFile in;
    switch (OpenRegularFile(in, from)) {
    case RegularOpen::Opened: break;
    case RegularOpen::NotRegular:
        return Failed(error, QStringLiteral("コピー元がファイルではありません（フォルダー、パイプ、デバイス）。"));
    default:
        return Failed(error, QStringLiteral("コピー元を開けません。"));
    }
    SaveStage stage(path, name);
    return stage.Open(error) && stage.CopyFrom(in.handle(), from, progress, error) && stage.Commit(error);
}

}  // namespace

bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error)
{
    return WriteThroughStage(path, data, error, SaveStage::Name::Users);
}

bool SafeWriteOwnFile(const QString& path, const QByteArray& data, QString* error)
{
    return WriteThroughStage(path, data, error, SaveStage::Name::Own);
}

bool SafeCopyFile(const QString& from, const QString& path, QString* error)
{
    return CopyInPieces(from, path, error, SaveStage::Name::Users);
}

bool SafeCopyOwnFile(const QString& from, const QString& path, QString* error, const std::function<void()>& progress)
{
    return CopyInPieces(from, path, error, SaveStage::Name::Own, progress);
}

QString PlainFileName(const QString& name)
{
    static const QString kIllegal = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || kIllegal.contains(c))
            continue;
        out += c;
    }
    // Outer blanks and dots: no "." or ".." and no hidden or relative name is left.
    qsizetype first = 0, last = out.size();
    while (first < last && (out[first] == u'.' || out[first].isSpace()))
        ++first;
    while (last > first && (out[last - 1] == u'.' || out[last - 1].isSpace()))
        --last;
    return out.mid(first, last - first);
}

}  // namespace kv
