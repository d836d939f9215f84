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
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

std::optional<QStringList> ReadLineFile(const QString& path)
{
    QFile file;
    if (OpenRegularFile(file, path) != RegularOpen::Opened)
        return std::nullopt;
    return SplitLines(file.readAll());
}

std::optional<QStringList> ReadFirstLines(const QString& path, int count)
{
    QFile file;
    if (OpenRegularFile(file, path) != RegularOpen::Opened)
        return std::nullopt;
    QStringList lines;
    while (lines.size() < count && !file.atEnd()) {
        QByteArray line = file.readLine();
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
