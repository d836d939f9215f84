#include "platform/SafeSave.h"

#include "platform/RegularFile.h"
#include "platform/Text.h"

#include <QFile>
#include <QSaveFile>

namespace kv {

namespace {

bool Failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Writes data into the file being saved; a short write drops the whole save.
bool WritePiece(QSaveFile& file, const QByteArray& data, QString* error)
{
    if (file.write(data) == data.size())
        return true;
    Failed(error, file.errorString());
    file.cancelWriting();
    return false;
}

bool Commit(QSaveFile& file, QString* error)
{
    return file.commit() || Failed(error, file.errorString());
}

bool CopyInPieces(const QString& from, const QString& path, QString* error, bool ownName);

// A folder, named pipe or device in the target's place (or at the end of a
// link there) is not replaced: it is not the user's file, and the save
// would put a file where the system keeps a device.
bool TargetIsFileOrNothing(const QString& path, QString* error)
{
    if (PathKindOf(path) != PathKind::Other)
        return true;
    return Failed(error, QStringLiteral("保存先にファイルではないもの（フォルダー、パイプ、デバイス）があります。"));
}

}  // namespace

bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error)
{
    // The system would cut such a name at the first NUL or write a name with
    // a line break in it; neither is the file that was asked for.
    if (HasControlCharacter(path))
        return Failed(error, QStringLiteral("ファイル名に使えない文字が含まれています。"));
    if (!TargetIsFileOrNothing(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(error, file.errorString());
    return WritePiece(file, data, error) && Commit(file, error);
}

bool SafeWriteOwnFile(const QString& path, const QByteArray& data, QString* error)
{
    if (HasControlCharacter(path))
        return Failed(error, QStringLiteral("ファイル名に使えない文字が含まれています。"));
    // Looked at without following: the save below replaces the name itself
    // once nothing but a regular file (or nothing) is there.
    if (OwnPathKindOf(path) == PathKind::Other)
        return Failed(error, NotAFileMessage(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(error, file.errorString());
    // Put in place by a rename over the name: a link put there meanwhile is
    // replaced, never written through.
    return WritePiece(file, data, error) && Commit(file, error);
}

bool SafeCopyFile(const QString& from, const QString& path, QString* error)
{
    return CopyInPieces(from, path, error, false);
}

bool SafeCopyOwnFile(const QString& from, const QString& path, QString* error)
{
    return CopyInPieces(from, path, error, true);
}

namespace {

bool CopyInPieces(const QString& from, const QString& path, QString* error, bool ownName)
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
    if (ownName && OwnPathKindOf(path) == PathKind::Other)
        return Failed(error, NotAFileMessage(path));
    if (!TargetIsFileOrNothing(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(error, file.errorString());
    for (;;) {
        const QByteArray piece = in.read(kPiece);
        if (piece.isEmpty()) {
            if (!in.atEnd()) {
                Failed(error, in.errorString());
                file.cancelWriting();
                return false;
            }
            break;
        }
        if (!WritePiece(file, piece, error))
            return false;
    }
    return Commit(file, error);
}

}  // namespace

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
