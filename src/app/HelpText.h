#pragma once
// The help text file "KorvantaHelpFile.txt" in gHelpFolder: a three-line
// header (title with "コルヴァンタヘルプ", a "Version" line, the version
// number), then sections "%%%%%%%%%%%%%%<key>" .. "%%%%%%%%%%%%%%<end>" holding
// items: a title line starting "%%%%%%%", one separator line, the text lines,
// and a line starting "%END%".
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

QString HelpFilePath();

// The help file that ships with the program (UTF-8, CR LF), built into it.
QByteArray ShippedHelpFile();

// Writes the shipped help file into gHelpFolder when no help file is there;
// a help file already installed (a downloaded one) is left as it is. False
// when none was there and it could not be written.
bool InstallShippedHelpFile();

// The version of a help file whose header passes the check; nullopt for a
// missing or unreadable file, one shorter than three lines, or a bad header.
std::optional<QString> HelpHeaderVersion(const QString& path);

// True when the installed help file passes the header check; gHelpVersion
// then holds its version (else it is left as it was).
bool HelpFileCheck();

// The item titles of the sections of windowKey, in file order, into items
// (cleared first). False when the file is missing; an unreadable file also
// shows "オペレーション・ファイルの読み込みに失敗しました。".
bool HelpItemListSet(QStringList& items, const QString& windowKey);

// The text of every item titled title in the sections of windowKey, each line
// followed by CR LF; empty when nothing matches or the file is missing. An
// unreadable file shows "ヘルプデータの読み込みに失敗しました。".
QString HelpTextGet(const QString& title, const QString& windowKey);

// While one lives, the help file is read once: the lookups made meanwhile
// (HelpItemListSet, HelpTextGet and the start texts) share the lines read by
// the first of them. A window's load makes several lookups in a row; outside
// such a scope every lookup reads the file again, so a newly installed help
// file is seen at once. An inner scope shares the outer one's read.
class HelpFileReadOnce {
public:
    HelpFileReadOnce();
    ~HelpFileReadOnce();
    HelpFileReadOnce(const HelpFileReadOnce&) = delete;
    HelpFileReadOnce& operator=(const HelpFileReadOnce&) = delete;

private:
    bool m_outermost;
};

// Start texts of the menus and tool windows, and of the three scene boards.
QString StartMessage1Get();
QString StartMessage2Get();

}  // namespace kv
