/*
 * Cuts UTF-8 bytes into lines and joins them again, accepting LF and CR LF on the way in and
 * writing CR LF on the way out. ReadLineFile splits a whole file at once, while ReadFirstLines
 * repeats the same trimming line by line, so the two must be changed together.
 */
#include "app/LineFile.h"

#include "platform/RegularFile.h"

#include <QFile>

namespace kv {

QStringList SplitLines(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    // split gives at least one element, so last() is valid even for empty data. "a\n\n" gives "a"
    // and one empty line: only the final piece goes.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

std::optional<QStringList> ReadLineFile(const QString& path, qint64 maxBytes, RegularOpen* outcome, bool* tooLarge)
{
    const std::optional<QByteArray> bytes = ReadOwnFile(path, maxBytes, outcome, tooLarge);
    if (!bytes)
        return std::nullopt;
    return SplitLines(*bytes);
}

std::optional<QStringList> ReadFirstLines(const QString& path, int count, qint64 maxBytes)
{
    QFile file;
    if (OpenOwnFile(file, path) != RegularOpen::Opened || file.size() > maxBytes)
        return std::nullopt;
    QStringList lines;
    qint64 left = maxBytes;
    while (lines.size() < count && !file.atEnd() && left > 0) {
        // No line is read past the cap, whatever the file has become.
        QByteArray line = file.readLine(left + 1);
        left -= line.size();
        // With 10 bytes left, up to 11 are asked for; getting 11 makes left -1 and shows the cap
        // was passed.
        if (left < 0)
            return std::nullopt;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        QString text = QString::fromUtf8(line);
        if (lines.isEmpty() && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        lines << text;
    }
    return lines;
}

QByteArray JoinCrLf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

}  // namespace kv
