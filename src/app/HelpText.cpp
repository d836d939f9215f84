/*
 * Turns the installed help file into item lists, item texts and a version number by scanning its
 * lines for runs of percent signs. The lookups get their lines through ReadHelpLines, which goes
 * to the disk unless a HelpFileReadOnce scope has put a shared read in gSharedRead; the header
 * check reads the file by itself. A missing file makes a lookup fail quietly, while one that is
 * there but cannot be read also brings up a message.
 */
#include "app/HelpText.h"

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "app/AppState.h"
#include "app/LineFile.h"

#include <QFile>

namespace kv {

namespace {

const QString kSectionMark = QStringLiteral("%%%%%%%%%%%%%%<");
const QString kSectionEnd = QStringLiteral("%%%%%%%%%%%%%%<end>");
// Seven percent signs also begin the fourteen of a section line, so a scan must test for the
// section end before it tests for an item.
const QString kItemMark = QStringLiteral("%%%%%%%");
const QString kItemEnd = QStringLiteral("%END%");

// The closing ">" makes the key match whole: a search for "Shot" does not stop at a section
// "ShotData".
QString SectionHeader(const QString& key) { return kSectionMark + key + u'>'; }

// Drops every percent sign, not just the leading ones, so "%%%%%%%Speed%%" gives "Speed". A title
// passed to HelpTextGet must be in this stripped form.
QString ItemTitle(QString line) { return line.remove(u'%'); }

enum class Read { Missing, Unreadable, NotAFile, TooLarge, Ok };

// The outcome of the first read inside a HelpFileReadOnce scope.
struct SharedRead {
    // Kept apart from result because Missing is both the starting value and a real outcome; a
    // failed read is remembered too and not tried again within the scope.
    bool done = false;
    Read result = Read::Missing;
    QStringList lines;
};
// Null outside any scope. The outermost HelpFileReadOnce owns the object.
SharedRead* gSharedRead = nullptr;

// The words for a help file that could not be read: the road's own, and
// for what is no file or too large, what lies there and what to do.
QString UnreadWords(const QString& said, Read why)
{
    const QString path = HelpFilePath();
    switch (why) {
    case Read::NotAFile: return said + QStringLiteral("\r\n\r\n") + NotAFileMessage(path);
    case Read::TooLarge: return said + QStringLiteral("\r\n\r\n") + TooLargeFileMessage(path, kSmallTextFileMaxBytes);
    default: return said;
    }
}

Read ReadHelpLinesFromFile(QStringList& lines)
{
    const QString path = HelpFilePath();
    // Absence is settled before the read so that it stays distinct from a failed opening, which
    // the user is told about.
    if (OwnPathKindOf(path) == PathKind::Absent)
        return Read::Missing;
    RegularOpen opened = RegularOpen::Failed;
    bool tooLarge = false;
    const std::optional<QStringList> read = ReadLineFile(path, kSmallTextFileMaxBytes, &opened, &tooLarge);
    // The size refusal is asked first, since the opening outcome alone does not tell it from
    // another failure.
    if (!read)
        return tooLarge ? Read::TooLarge : opened == RegularOpen::NotRegular ? Read::NotAFile : Read::Unreadable;
    lines = *read;
    return Read::Ok;
}

Read ReadHelpLines(QStringList& lines)
{
    if (!gSharedRead)
        return ReadHelpLinesFromFile(lines);
    if (!gSharedRead->done) {
        gSharedRead->result = ReadHelpLinesFromFile(gSharedRead->lines);
        gSharedRead->done = true;
    }
    lines = gSharedRead->lines;
    return gSharedRead->result;
}

}  // namespace

QString HelpFilePath() { return gHelpFolder + QStringLiteral("/KorvantaHelpFile.txt"); }

QByteArray ShippedHelpFile()
{
    QFile file(QStringLiteral(":/help/KorvantaHelpFile.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool InstallShippedHelpFile()
{
    // Whatever lies at the name (a link too) is left alone: the reads say
    // what it is.
    if (OwnPathKindOf(HelpFilePath()) != PathKind::Absent)
        return true;
    const QByteArray shipped = ShippedHelpFile();
    // An empty resource counts as a failure and writes nothing, so no empty help file is left to
    // block a later install.
    return !shipped.isEmpty() && SafeWriteOwnFile(HelpFilePath(), shipped);
}

std::optional<QString> HelpHeaderVersion(const QString& path)
{
    if (OwnPathKindOf(path) == PathKind::Absent)
        return std::nullopt;
    // The header is the first three lines; the rest of the file is not read.
    const std::optional<QStringList> lines = ReadFirstLines(path, 3);
    if (!lines || lines->size() < 3)
        return std::nullopt;
    const QStringList& l = *lines;
    // IsNumeric is tested last, on the third line, which is handed back as text just as it stands
    // in the file.
    if (!l[1].contains(QStringLiteral("Version")) || !l[0].contains(QStringLiteral("コルヴァンタヘルプ"))
        || !IsNumeric(l[2]))
        return std::nullopt;
    return l[2];
}

bool HelpFileCheck()
{
    const std::optional<QString> version = HelpHeaderVersion(HelpFilePath());
    if (!version)
        return false;
    gHelpVersion = *version;
    return true;
}

bool HelpItemListSet(QStringList& items, const QString& windowKey)
{
    items.clear();
    QStringList lines;
    switch (const Read read = ReadHelpLines(lines)) {
    case Read::Missing:
        return false;
    case Read::Unreadable:
    case Read::NotAFile:
    case Read::TooLarge:
        MsgBox(UnreadWords(QStringLiteral("オペレーション・ファイルの読み込みに失敗しました。"), read));
        return false;
    case Read::Ok:
        break;
    }
    const QString header = SectionHeader(windowKey);
    // Both loops move the same i: the inner one stops on the end line and the outer one steps past
    // it, so further sections with the same key add to the list. No matching section still returns
    // true, with an empty list.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(header))
            continue;
        // The section runs to its end line, or to the end of the file.
        for (++i; i < lines.size() && !lines[i].startsWith(kSectionEnd); ++i)
            if (lines[i].startsWith(kItemMark))
                items << ItemTitle(lines[i]);
    }
    return true;
}

QString HelpTextGet(const QString& title, const QString& windowKey)
{
    QStringList lines;
    switch (const Read read = ReadHelpLines(lines)) {
    case Read::Missing:
        return {};
    case Read::Unreadable:
    case Read::NotAFile:
    case Read::TooLarge:
        MsgBox(UnreadWords(QStringLiteral("ヘルプデータの読み込みに失敗しました。"), read));
        return {};
    case Read::Ok:
        break;
    }
    const QString header = SectionHeader(windowKey);
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(header))
            continue;
        for (++i; i < lines.size() && !lines[i].startsWith(kSectionEnd); ++i) {
            if (!lines[i].startsWith(kItemMark) || ItemTitle(lines[i]) != title)
                continue;
            // Skip the separator line; the text runs to "%END%" or the end of the file.
            for (i += 2; i < lines.size() && !lines[i].startsWith(kItemEnd); ++i)
                text += lines[i] + QStringLiteral("\r\n");
            if (i >= lines.size())
                break;
        }
    }
    return text;
}

// m_outermost is fixed before the allocation; an inner scope finds the pointer set, gets false and
// so leaves the shared read to the outer one.
HelpFileReadOnce::HelpFileReadOnce() : m_outermost(gSharedRead == nullptr)
{
    if (m_outermost)
        gSharedRead = new SharedRead;
}

HelpFileReadOnce::~HelpFileReadOnce()
{
    if (!m_outermost)
        return;
    delete gSharedRead;
    gSharedRead = nullptr;
}

QString StartMessage1Get() { return HelpTextGet(QStringLiteral("StartMessage1"), QStringLiteral("HelpStart")); }
QString StartMessage2Get() { return HelpTextGet(QStringLiteral("StartMessage2"), QStringLiteral("HelpStart")); }

}  // namespace kv
