#include "UpdaterSettings.h"

#include "FileSteps.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace updater {

namespace {

// ---- Korvanta.ini as the main program reads it -------------------------------------------
// "[Section]" lines, "key=value" lines, keys and values escaped and quoted
// as Qt's settings class writes them; a key written more than once is read
// from its last line.

// A section or key name as read: "%XX" and "%UXXXX" decoded, "\" is "/".
QString unescapedKey(const QByteArray& raw)
{
    QString out;
    const QString text = QString::fromUtf8(raw.trimmed());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        bool ok = false;
        if (c == u'%' && i + 5 < text.size() && text[i + 1] == u'U') {
            const char16_t u = char16_t(text.mid(i + 2, 4).toUShort(&ok, 16));
            if (ok) {
                out += QChar(u);
                i += 5;
                continue;
            }
        }
        if (c == u'%' && i + 2 < text.size()) {
            const char16_t u = char16_t(text.mid(i + 1, 2).toUShort(&ok, 16));
            if (ok) {
                out += QChar(u);
                i += 2;
                continue;
            }
        }
        out += c == u'\\' ? QChar(u'/') : c;
    }
    return out;
}

// A value as read: quotes and escapes undone; commas outside quotes make a
// list of texts, a ";" outside quotes begins a remark.
QVariant unescapedValue(const QByteArray& raw)
{
    const QString text = QString::fromUtf8(raw.trimmed());
    QStringList items;
    QString item;
    bool quoted = false;
    bool list = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            switch (n.unicode()) {
            case 'a': item += u'\a'; break;
            case 'b': item += u'\b'; break;
            case 'f': item += u'\f'; break;
            case 'n': item += u'\n'; break;
            case 'r': item += u'\r'; break;
            case 't': item += u'\t'; break;
            case 'v': item += u'\v'; break;
            case 'x': {
                qsizetype end = i + 1;
                while (end < text.size() && end < i + 5 && QStringLiteral("0123456789abcdefABCDEF").contains(text[end]))
                    ++end;
                item += QChar(char16_t(text.mid(i + 1, end - i - 1).toUShort(nullptr, 16)));
                i = end - 1;
                break;
            }
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
                qsizetype end = i;
                while (end < text.size() && end < i + 3 && text[end] >= u'0' && text[end] <= u'7')
                    ++end;
                item += QChar(char16_t(text.mid(i, end - i).toUShort(nullptr, 8)));
                i = end - 1;
                break;
            }
            default: item += n;
            }
        } else if (!quoted && c == u',') {
            list = true;
            items << item.trimmed();
            item.clear();
        } else if (!quoted && c == u';') {
            break;
        } else {
            item += c;
        }
    }
    if (list) {
        items << item.trimmed();
        return items;
    }
    if (item == QStringLiteral("@Invalid()"))
        return QVariant();
    if (item.startsWith(QStringLiteral("@@")))
        item.remove(0, 1);
    return item;
}

// The value of `key` in `section`, or `fallback` when the file has none.
QString valueIn(const QByteArray& bytes, const QString& section, const QString& key, const QString& fallback)
{
    QString at;
    QVariant found = fallback;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) {
            if (t.contains(']'))
                at = unescapedKey(t.mid(1, t.indexOf(']') - 1));
            continue;
        }
        if (at != section || t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0 && unescapedKey(line.left(eq)) == key)
            found = unescapedValue(line.mid(eq + 1));
    }
    return found.toString();
}

// The main program's words for a settings file not used for what lies in
// its place, and for one larger than it ever makes it.
QString notAFileMessage(const QString& path)
{
    return QStringLiteral("「%1」に、ファイルではないもの（フォルダー、パイプ、デバイス、リンク）があります。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(QDir::toNativeSeparators(path));
}

QString tooLargeFileMessage(const QString& path, qint64 maxBytes)
{
    return QStringLiteral("「%1」は大きすぎるため（%2 KB を超えています）、読み込みませんでした。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(QDir::toNativeSeparators(path), QString::number(qMax<qint64>(1, maxBytes / 1024)));
}

}  // namespace

UpdaterSettings ReadUpdaterSettings()
{
    UpdaterSettings s;
    const QString env = qEnvironmentVariable("KORVANTA_ROOT");
    s.programRoot = QDir::cleanPath(env.isEmpty() ? QDir::homePath() + QStringLiteral("/Korvanta") : env);
    s.downloadRoot = QStringLiteral("https://www.plenwood.example/download/");
    s.marker = QStringLiteral("PLENWOOD");

    // Read once, from what was opened: a pipe put at the name after the
    // opening is never read, nor waited on.
    const QString path = s.programRoot + QStringLiteral("/Korvanta.ini");
    QByteArray bytes;
    ReadFailure failure = ReadFailure::None;
    ReadFile(path, kSettingsFileMaxBytes, &bytes, &failure);
    switch (failure) {
    case ReadFailure::None: break;
    case ReadFailure::NotRegular: s.refused = notAFileMessage(path); return s;
    case ReadFailure::TooLarge: s.refused = tooLargeFileMessage(path, kSettingsFileMaxBytes); return s;
    case ReadFailure::Missing:
    case ReadFailure::Other: return s;
    }
    const QString service = QStringLiteral("Service");
    s.downloadRoot = valueIn(bytes, service, QStringLiteral("DownloadRoot"), s.downloadRoot);
    if (!s.downloadRoot.endsWith(u'/'))
        s.downloadRoot += u'/';
    s.marker = valueIn(bytes, service, QStringLiteral("Marker"), s.marker);
    return s;
}

}  // namespace updater
