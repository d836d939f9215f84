#include "platform/SafeSave.h"

#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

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

}  // namespace

SaveStage::SaveStage(const QString& path, Name name) : m_path(path), m_own(name == Name::Own) {}

SaveStage::~SaveStage() { Cancel(); }

bool SaveStage::Open(QString* error)
{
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
    // The stage is made under a name of its own beside the target, only
    // where nothing lies yet, never through a link: what another program
    // puts at such a name is never opened. Until it holds the target's mode
    // it stays the owner's alone.
    const QByteArray base = QFile::encodeName(m_target) + '.';
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray stage = base;
        for (int i = 0; i < 6; ++i)
            stage += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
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
    if (::rename(m_stage.constData(), target.constData()) != 0) {
        const int code = errno;
        Cancel();
        return SystemFailed(error, m_target, code, true);
    }
    m_stage.clear();
    ::close(m_fd);
    m_fd = -1;
    // What lies at the name now is what this save wrote, or what another
    // program put at the stage's name or at the name itself at the same
    // moment: that is taken away again (the name itself, never what a link
    // leads to), so that no later save of the name follows it.
    if (isMine(target))
        return true;
    ::unlink(target.constData());
    return NotAFile(error, m_target);
}

void SaveStage::Cancel()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_stage.isEmpty())
        ::unlink(m_stage.constData());
    m_stage.clear();
}

namespace {

bool WriteThroughStage(const QString& path, const QByteArray& data, QString* error, SaveStage::Name name)
{
    SaveStage stage(path, name);
    return stage.Open(error) && stage.Write(data.constData(), data.size(), error) && stage.Commit(error);
}

// Copies in pieces: memory stays flat whatever the size.
bool CopyInPieces(const QString& from, const QString& path, QString* error, SaveStage::Name name)
{
    constexpr qint64 kPiece = 1024 * 1024;
    QFile in;
    switch (OpenRegularFile(in, from)) {
    case RegularOpen::Opened: break;
    case RegularOpen::NotRegular:
        return Failed(error, QStringLiteral("コピー元がファイルではありません（フォルダー、パイプ、デバイス）。"));
    default:
        return Failed(error, QStringLiteral("コピー元を開けません。"));
    }
    SaveStage stage(path, name);
    if (!stage.Open(error))
        return false;
    for (;;) {
        const QByteArray piece = in.read(kPiece);
        if (piece.isEmpty()) {
            if (!in.atEnd())
                return Failed(error, QStringLiteral("コピー元「%1」を読み込めませんでした。").arg(QDir::toNativeSeparators(from)));
            break;
        }
        if (!stage.Write(piece.constData(), piece.size(), error))
            return false;
    }
    return stage.Commit(error);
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

bool SafeCopyOwnFile(const QString& from, const QString& path, QString* error)
{
    return CopyInPieces(from, path, error, SaveStage::Name::Own);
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
