#include "platform/Settings.h"

#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <optional>
#include <utility>

namespace kv::settings {

namespace {
struct Overrides {
    QString programRoot, dataRoot, baseUrl, downloadRoot, marker;
};
Overrides& overrides()
{
    static Overrides o;
    return o;
}

QString rootFrom(const char* envName, const QString& override, const QString& fallbackName)
{
    if (!override.isEmpty())
        return QDir::cleanPath(override);
    const QString env = qEnvironmentVariable(envName);
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallbackName);
}

QString withSlash(QString s)
{
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}

QString stored(const QString& key, const QString& fallback)
{
    return Value(key, fallback).toString();
}
}  // namespace

QString ProgramRoot() { return rootFrom("KORVANTA_ROOT", overrides().programRoot, QStringLiteral("Korvanta")); }
QString DataRoot() { return rootFrom("PLENWOOD_ROOT", overrides().dataRoot, QStringLiteral("Plenwood")); }

QString SettingsFilePath() { return ProgramRoot() + QStringLiteral("/Korvanta.ini"); }

QString BaseUrl()
{
    if (!overrides().baseUrl.isEmpty())
        return withSlash(overrides().baseUrl);
    return withSlash(stored(QStringLiteral("Service/BaseUrl"),
                            QStringLiteral("https://www.plenwood.example/korvanta/jpn/sysctrl/")));
}

QString DownloadRoot()
{
    if (!overrides().downloadRoot.isEmpty())
        return withSlash(overrides().downloadRoot);
    return withSlash(stored(QStringLiteral("Service/DownloadRoot"),
                            QStringLiteral("https://www.plenwood.example/download/")));
}

QString ServerMarker()
{
    if (!overrides().marker.isEmpty())
        return overrides().marker;
    return stored(QStringLiteral("Service/Marker"), QStringLiteral("PLENWOOD"));
}

namespace {

// ---- The settings file -----------------------------------------------------------------
// An INI file as Qt's settings class reads and writes it ("[Section]" lines,
// "key=value" lines, values escaped and quoted its way), read and written
// here through the program's own-file functions only: nothing else ever
// opens it, and no lock file is made beside it.
//
// A folder, named pipe, device or link in its place is no settings file: it
// is neither read (a pipe would hold the program for good) nor replaced,
// nor followed. Nor is a file larger than any settings file (a few short
// lines). The program runs on its defaults then, as without a settings
// file.

// The file's bytes (empty when there is none); nullopt when it is not used,
// with *why the words for the user when it is not used for what lies in its
// place or its size, and when it could not be read (*notRead then holds the
// system's error).
std::optional<QByteArray> readFile(QString* why, int* notRead = nullptr)
{
    if (notRead)
        *notRead = 0;
    const QString path = SettingsFilePath();
    RegularOpen outcome = RegularOpen::Missing;
    bool tooLarge = false;
    int error = 0;
    std::optional<QByteArray> bytes = ReadOwnFile(path, kSettingsFileMaxBytes, &outcome, &tooLarge, &error);
    if (bytes)
        return bytes;
    if (outcome == RegularOpen::Failed) {
        // Only a file that is there fails to open or read: it holds what it
        // holds, unknown for now.
        if (error == 0)
            error = EIO;
        if (notRead)
            *notRead = error;
        if (why)
            *why = FileNotReadWords(path, error);
        return std::nullopt;
    }
    switch (outcome) {
    case RegularOpen::Missing: return QByteArray();
    case RegularOpen::NotRegular:
        if (why)
            *why = NotAFileMessage(path);
        break;
    case RegularOpen::Opened:
        if (tooLarge && why)
            *why = TooLargeFileMessage(path, kSettingsFileMaxBytes);
        break;
    case RegularOpen::Failed: break;
    }
    return std::nullopt;
}

// "Section/key" split as the file keeps it; a key without a section is in
// "General".
struct KeyPlace {
    QString section;
    QString key;
};
KeyPlace placeOf(const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    if (slash < 0)
        return {QStringLiteral("General"), key};
    return {key.left(slash), key.mid(slash + 1)};
}

// A section or key name as written: letters, digits and "_-. " as they
// are, "/" as "\", any other character percent-encoded.
QByteArray escapedKey(const QString& name)
{
    QByteArray out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-'
            || u == '.' || u == ' ')
            out += char(u);
        else if (u == '/')
            out += '\\';
        else if (u < 0x100)
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += "%U" + QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    }
    return out;
}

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

// A value as written: a text with a leading "@" gets another, and the text
// is escaped and, when it holds ";", "," or "=" or begins or ends with a
// blank, quoted.
QByteArray escapedValue(const QVariant& value)
{
    QString text = value.typeId() == QMetaType::QString && value.toString().startsWith(u'@')
                       ? QStringLiteral("@") + value.toString()
                       : value.toString();
    QString out;
    bool quote = false;
    bool hexBefore = false;  // a hex digit right after a \x escape is escaped too
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            quote = true;
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (hexBefore && hexDigit) {
            out += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        hexBefore = false;
        switch (u) {
        case '\0': out += QStringLiteral("\\0"); hexBefore = true; break;
        case '\a': out += QStringLiteral("\\a"); break;
        case '\b': out += QStringLiteral("\\b"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\v': out += QStringLiteral("\\v"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        default:
            if (u <= 0x1F) {
                out += QStringLiteral("\\x") + QString::number(u, 16);
                hexBefore = true;
            } else {
                out += c;
            }
        }
    }
    if (quote || out.startsWith(u' ') || out.endsWith(u' '))
        out = u'"' + out + u'"';
    return out.toUtf8();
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

// The file's lines, each without its line end.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// The section a "[...]" line opens; nullopt for any other line.
std::optional<QString> sectionOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[') || !t.contains(']'))
        return std::nullopt;
    return unescapedKey(t.mid(1, t.indexOf(']') - 1));
}

// The key of a "key=value" line and where its value begins; nullopt for a
// remark, a blank line or a section line.
std::optional<std::pair<QString, qsizetype>> keyOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || t.startsWith('['))
        return std::nullopt;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return std::make_pair(unescapedKey(line.left(eq)), eq + 1);
}

// The words last told about the settings file not being used; empty while
// it is used.
QString gTold;

void tellOnce(const QString& why)
{
    if (why == gTold)
        return;
    gTold = why;
    MsgBox(kSettingsNotSavedMessage + QStringLiteral("\r\n\r\n") + why);
}

}  // namespace

QString SettingsFileRefusedWords()
{
    // A file that cannot be read is told where a value is needed from it.
    QString why;
    int notRead = 0;
    readFile(&why, &notRead);
    return notRead != 0 ? QString() : why;
}

void TellSettingsFileRefused()
{
    gTold = SettingsFileRefusedWords();
    if (!gTold.isEmpty())
        MsgBox(gTold);
}

namespace {

// The words last told about the settings file not being read; empty since
// it was read.
QString gToldNotRead;

QVariant valueIn(const QByteArray& bytes, const QString& key, const QVariant& defaultValue)
{
    const KeyPlace place = placeOf(key);
    QString section;
    QVariant found = defaultValue;
    for (const QByteArray& line : linesOf(bytes)) {
        if (const std::optional<QString> s = sectionOf(line)) {
            section = *s;
            continue;
        }
        if (section != place.section)
            continue;
        if (const auto k = keyOf(line); k && k->first == place.key)
            found = unescapedValue(line.mid(k->second));
    }
    return found;
}

}  // namespace

QVariant Value(const QString& key, const QVariant& defaultValue)
{
    const std::optional<QByteArray> bytes = readFile(nullptr);
    return bytes ? valueIn(*bytes, key, defaultValue) : defaultValue;
}

std::optional<QVariant> KnownValue(const QString& key, const QVariant& defaultValue)
{
    QString why;
    int notRead = 0;
    const std::optional<QByteArray> bytes = readFile(&why, &notRead);
    if (notRead != 0) {
        const QString told = kSettingsNotReadMessage + QStringLiteral("\r\n\r\n") + why;
        if (told != gToldNotRead) {
            gToldNotRead = told;
            MsgBox(told);
        }
        return std::nullopt;
    }
    gToldNotRead.clear();
    return bytes ? valueIn(*bytes, key, defaultValue) : defaultValue;
}

void SetValue(const QString& key, const QVariant& value)
{
    // A value not kept is told here, once: it is no cause of whatever the
    // road that keeps it goes on to do, and that road goes on.
    const FileFailureRoad road(FileFailureRoad::Tells::Itself);
    const QString path = SettingsFilePath();
    QString why;
    const std::optional<QByteArray> bytes = readFile(&why);
    if (!bytes) {
        // Not replaced: a file that cannot be read keeps the values it holds.
        tellOnce(why.isEmpty() ? QStringLiteral("「%1」").arg(QDir::toNativeSeparators(path)) : why);
        return;
    }
    const KeyPlace place = placeOf(key);
    const QByteArray eol = bytes->contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray line = escapedKey(place.key) + '=' + escapedValue(value);
    QList<QByteArray> lines = linesOf(*bytes);
    // The key's line in the section is replaced; a new key goes after the
    // section's last line, a new section at the end. A key written more
    // than once (by hand) is read from its last line: its other lines go,
    // so that the value written is the one read.
    QString section;
    qsizetype lastInSection = -1;
    QList<qsizetype> keyLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> s = sectionOf(lines[i])) {
            section = *s;
            if (section == place.section && keyLines.isEmpty())
                lastInSection = i;
            continue;
        }
        if (section != place.section)
            continue;
        if (!lines[i].trimmed().isEmpty() && keyLines.isEmpty())
            lastInSection = i;
        if (const auto k = keyOf(lines[i]); k && k->first == place.key)
            keyLines << i;
    }
    const bool done = !keyLines.isEmpty();
    if (done) {
        lines[keyLines.first()] = line;
        for (qsizetype k = keyLines.size() - 1; k >= 1; --k)
            lines.removeAt(keyLines[k]);
    }
    if (!done && lastInSection >= 0) {
        lines.insert(lastInSection + 1, line);
    } else if (!done) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << '[' + escapedKey(place.section) + ']' << line;
    }
    // The program root is made when it is not there yet.
    QDir().mkpath(ProgramRoot());
    QString error;
    if (!SafeWriteOwnFile(path, lines.join(eol) + eol, &error)) {
        // What stood in the way, where it stood (the file or its folder).
        // A save refused before any step on a file (a name the system
        // cannot take) says why in error.
        const std::optional<FileFailure> noted = FirstFileFailure();
        const QString named = QStringLiteral("「%1」").arg(QDir::toNativeSeparators(path));
        tellOnce(noted              ? FileFailureWords(*noted, QStringLiteral("操作"))
                 : error.isEmpty() ? named
                                   : named + QStringLiteral("：") + error);
        return;
    }
    gTold.clear();
}

void OverrideRoots(const QString& programRoot, const QString& dataRoot)
{
    overrides().programRoot = programRoot;
    overrides().dataRoot = dataRoot;
}

void OverrideService(const QString& baseUrl, const QString& downloadRoot, const QString& marker)
{
    overrides().baseUrl = baseUrl;
    overrides().downloadRoot = downloadRoot;
    overrides().marker = marker;
}

void ClearOverrides() { overrides() = Overrides{}; }

}  // namespace kv::settings
