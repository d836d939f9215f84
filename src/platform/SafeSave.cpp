#include "platform/SafeSave.h"

#include "platform/Text.h"

#include <QFile>
#include <QSaveFile>

namespace kv {

bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error)
{
    // The system would cut such a name at the first NUL or write a name with
    // a line break in it; neither is the file that was asked for.
    if (HasControlCharacter(path)) {
        if (error)
            *error = QStringLiteral("ファイル名に使えない文字が含まれています。");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SafeCopyFile(const QString& from, const QString& path, QString* error)
{
    constexpr qint64 kPiece = 1024 * 1024;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (;;) {
        const QByteArray piece = in.read(kPiece);
        if (piece.isEmpty()) {
            if (!in.atEnd()) {
                if (error)
                    *error = in.errorString();
                file.cancelWriting();
                return false;
            }
            break;
        }
        if (file.write(piece) != piece.size()) {
            if (error)
                *error = file.errorString();
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace kv
