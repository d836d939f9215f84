/*
 * Splits the text of a check file into lines and reads a number or a digest from a single line.
 * Both line readers share one splitter, which takes in at most kLocalCopyMaxBytes. Nothing is kept
 * between calls, so a caller may use the functions in any order.
 */
#include "CheckFile.h"

#include "FileSteps.h"

namespace updater {

// A document that already ends its last line gains an empty one; an empty document reads back as
// one empty line.
QByteArray LocalCopyOf(const QByteArray& document) { return document + QByteArrayLiteral("\r\n"); }

std::optional<QStringList> ReadAllLines(const QString& path, QString* reason)
{
    QByteArray bytes;
    if (const QString why = ReadFile(path, kLocalCopyMaxBytes, &bytes); !why.isEmpty()) {
        if (reason)
            *reason = why;
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    QString current;
    bool open = false;  // a line has begun that has no end yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            open = false;
            // CR LF is one line end: counted as two, it would put an empty line after each line
            // and shift the later ones.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines << current;
    return lines;
}

std::optional<QStringList> ReadLines(const QString& path, int count, QString* reason)
{
    std::optional<QStringList> all = ReadAllLines(path, reason);
    // With too few lines, `reason` stays as it was; it is set only when the read fails.
    if (!all || all->size() < count)
        return std::nullopt;
    return all->mid(0, count);
}

// Example: " 1 2.5x" gives 1, then 12, then 12 + 5 * 0.1 = 12.5, and stops at the x. A second
// point also stops it.
double NumericValue(const QString& line)
{
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
            ++i;
    };
    skipBlanks();
    double sign = 1.0;
    if (i < line.size() && (line.at(i) == u'+' || line.at(i) == u'-')) {
        sign = line.at(i) == u'-' ? -1.0 : 1.0;
        ++i;
    }
    double value = 0.0;
    double scale = 0.0;  // 0 before the decimal point, then 0.1, 0.01, ...
    for (; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u' ' || c == u'\t')
            continue;
        if (c == u'.' && scale == 0.0) {
            scale = 0.1;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        const int digit = c.unicode() - u'0';
        if (scale == 0.0) {
            value = value * 10.0 + digit;
        } else {
            value += digit * scale;
            scale /= 10.0;
        }
    }
    return sign * value;
}

std::optional<QByteArray> DigestOf(const QString& line)
{
    const QString hex = line.trimmed();
    if (hex.size() != 64)
        return std::nullopt;
    // fromHex skips characters that are not hex digits, so without this check the result could be
    // shorter than 32 bytes.
    for (const QChar c : hex) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !letter)
            return std::nullopt;
    }
    return QByteArray::fromHex(hex.toLatin1());
}

}  // namespace updater
