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
