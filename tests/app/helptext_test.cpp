/*
 * Checks how the help file is read: a three-line header, then sections opened by a line of 14
 * percent signs with a key in angle brackets, holding items opened by 7 percent signs and a title.
 * Each test writes a file into temporary folders and runs the lookups on it, which give item
 * titles, item texts or start messages. Damaged files show where a lookup stops when an end mark
 * is absent. Failures are judged by the return value and by the recorded dialogs, and
 * HelpFileReadOnce lets several lookups share one read.
 */
#include "app/AppState.h"
#include "app/HelpText.h"
#include "platform/RegularFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Must stay above kHelp, which is built from it: globals of one file are initialised in the order
// they are written.
const QByteArray kHeader = "コルヴァンタヘルプファイル\r\nVersion\r\n4.10\r\n";

// Sections, items, a look-alike key, a repeated section and a repeated item.
const QByteArray kHelp = kHeader +
    "%%%%%%%%%%%%%%<HelpStart>\r\n"
    "%%%%%%%StartMessage1%%%%%%%\r\n"
    "-----\r\n"
    "Welcome line 1\r\n"
    "Welcome line 2\r\n"
    "%END%\r\n"
    "%%%%%%%StartMessage2%%%%%%%\r\n"
    "-----\r\n"
    "Board start\r\n"
    "%END%\r\n"
    "%%%%%%%%%%%%%%<end>\r\n"
    "text outside sections\r\n"
    "%%%%%%%%%%%%%%<frmMainMenu>\r\n"
    "%%%%%%%Item 1%%%\r\n"
    "%%%% separator line %%%%\r\n"
    "menu text 1\r\n"
    "\r\n"
    "%END%\r\n"
    "between items\r\n"
    "%%%%%%%It%em 2\r\n"
    "-----\r\n"
    "menu 2 メニュー\r\n"
    "%END% and the rest of the line\r\n"
    "%%%%%%%%%%%%%%<end>\r\n"
    "%%%%%%%%%%%%%%<frmMainMenuX>\r\n"
    "%%%%%%%Other\r\n"
    "-----\r\n"
    "x\r\n"
    "%END%\r\n"
    "%%%%%%%%%%%%%%<end>\r\n"
    "%%%%%%%%%%%%%%<frmMainMenu>\r\n"
    "%%%%%%%Item 1\r\n"
    "-----\r\n"
    "second part\r\n"
    "%END%\r\n"
    "%%%%%%%%%%%%%%<end>\r\n";

// Gives each test its own folders, so the help file is missing until Write is called.
class Help : public ::testing::Test {
protected:
    // Replaces the whole file, as WriteOnly truncates it. A failed ASSERT leaves this function but
    // not the calling test.
    void Write(const QByteArray& data)
    {
        QFile f(HelpFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The list starts with a stale entry, so each comparison also proves that HelpItemListSet
    // empties it first, even when the read fails.
    QStringList Items(const QString& key, bool expectedOk = true)
    {
        QStringList items{QStringLiteral("stale entry")};
        EXPECT_EQ(HelpItemListSet(items, key), expectedOk);
        return items;
    }
    // The version is a global that HelpFileCheck overwrites; it is put back for the tests that
    // follow.
    ~Help() override { gHelpVersion = QStringLiteral("4.00"); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(Help, ItemsAndTextsOfASection)
{
    Write(kHelp);
    // Both frmMainMenu sections count, and the repeated title stays in the list twice. Percent
    // signs inside a title are dropped: "It%em 2" becomes "Item 2".
    EXPECT_EQ(Items(QStringLiteral("frmMainMenu")), (QStringList{"Item 1", "Item 2", "Item 1"}));
    EXPECT_EQ(Items(QStringLiteral("frmMainMenuX")), QStringList{"Other"});
    // Keys are compared with case. An unknown section is no error: the call succeeds with an empty
    // list.
    EXPECT_EQ(Items(QStringLiteral("frmmainmenu")), QStringList{});
    EXPECT_EQ(Items(QStringLiteral("frmNothing")), QStringList{});

    // The texts of both items with this title are joined in file order. The line after a title is
    // skipped whatever it holds, here the separator with percent signs.
    EXPECT_EQ(HelpTextGet(QStringLiteral("Item 1"), QStringLiteral("frmMainMenu")),
              QStringLiteral("menu text 1\r\n\r\nsecond part\r\n"));
    EXPECT_EQ(HelpTextGet(QStringLiteral("Item 2"), QStringLiteral("frmMainMenu")),
              QStringLiteral("menu 2 メニュー\r\n"));
    EXPECT_EQ(HelpTextGet(QStringLiteral("Other"), QStringLiteral("frmMainMenu")), QString());
    EXPECT_EQ(HelpTextGet(QStringLiteral("Item 1"), QStringLiteral("HelpStart")), QString());
    EXPECT_EQ(StartMessage1Get(), QStringLiteral("Welcome line 1\r\nWelcome line 2\r\n"));
    EXPECT_EQ(StartMessage2Get(), QStringLiteral("Board start\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Help, ItemWithoutEndRunsToTheEndOfTheFile)
{
    Write(kHeader +
          "%%%%%%%%%%%%%%<frmA>\n"
          "%%%%%%%T1\n"
          "--\n"
          "a\n"
          "%%%%%%%%%%%%%%<end>\n"
          "%%%%%%%%%%%%%%<frmB>\n"
          "%%%%%%%T2\n"
          "--\n"
          "b\n");
    // Without %END% even section marks become text. The lines end in \n in the file but come back
    // with \r\n.
    EXPECT_EQ(HelpTextGet(QStringLiteral("T1"), QStringLiteral("frmA")),
              QStringLiteral("a\r\n%%%%%%%%%%%%%%<end>\r\n%%%%%%%%%%%%%%<frmB>\r\n%%%%%%%T2\r\n--\r\nb\r\n"));
    EXPECT_EQ(HelpTextGet(QStringLiteral("T2"), QStringLiteral("frmB")), QStringLiteral("b\r\n"));
}

TEST_F(Help, SectionWithoutEndRunsIntoTheNextSections)
{
    Write(kHeader +
          "%%%%%%%%%%%%%%<frmA>\r\n"
          "%%%%%%%T1\r\n"
          "--\r\n"
          "a\r\n"
          "%END%\r\n"
          "%%%%%%%%%%%%%%<frmB>\r\n"
          "%%%%%%%T2\r\n"
          "--\r\n"
          "b\r\n"
          "%END%\r\n"
          "%%%%%%%%%%%%%%<end>\r\n"
          "%%%%%%%%%%%%%%<frmC>\r\n"
          "%%%%%%%T3\r\n"
          "--\r\n"
          "c\r\n"
          "%END%\r\n");
    // The section runs on to the first end line. The mark of frmB also starts with 7 percent
    // signs, so within frmA it passes for an item titled "<frmB>".
    EXPECT_EQ(Items(QStringLiteral("frmA")), (QStringList{"T1", "<frmB>", "T2"}));
    EXPECT_EQ(Items(QStringLiteral("frmB")), QStringList{"T2"});
    EXPECT_EQ(Items(QStringLiteral("frmC")), QStringList{"T3"});  // no end line: to the end of the file
    EXPECT_EQ(HelpTextGet(QStringLiteral("T2"), QStringLiteral("frmA")), QStringLiteral("b\r\n"));
}

TEST_F(Help, HeaderCheck)
{
    struct Case { const char* name; QByteArray data; bool ok; };
    const Case cases[] = {
        {"good", kHeader, true},
        {"LF line ends and a byte-order mark", "\xEF\xBB\xBFコルヴァンタヘルプ\nVer. Version 2\n4.5\n", true},
        {"no title", "Help\r\nVersion\r\n4.10\r\n", false},
        {"no Version line", "コルヴァンタヘルプ\r\nversion\r\n4.10\r\n", false},
        {"version not a number", "コルヴァンタヘルプ\r\nVersion\r\n4.10a\r\n", false},
        {"two lines", "コルヴァンタヘルプ\r\nVersion\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back each round, or the version accepted in an earlier case would hide a failed
        // check that wrongly changed it.
        gHelpVersion = QStringLiteral("4.00");
        Write(c.data);
        EXPECT_EQ(HelpFileCheck(), c.ok);
        // On success the version is the third line as text, so 4.10 keeps its zero; on failure it
        // stays untouched. Element 2 is read for good cases only, since the empty file splits into
        // a single element.
        EXPECT_EQ(gHelpVersion, c.ok ? QString::fromUtf8(c.data).split(u'\n')[2].remove(u'\r')
                                     : QStringLiteral("4.00"));
    }
}

TEST_F(Help, MissingOrUnreadableFile)
{
    // Missing: nothing, quietly.
    EXPECT_FALSE(HelpFileCheck());
    EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    EXPECT_EQ(Items(QStringLiteral("frmMainMenu"), false), QStringList{});
    EXPECT_EQ(StartMessage1Get(), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Unreadable (a folder in its place): the check fails quietly, the
    // readers say so, and name what lies there.
    ASSERT_TRUE(QDir().mkpath(HelpFilePath()));
    EXPECT_FALSE(HelpFileCheck());
    EXPECT_EQ(Items(QStringLiteral("frmMainMenu"), false), QStringList{});
    EXPECT_EQ(HelpTextGet(QStringLiteral("Item 1"), QStringLiteral("frmMainMenu")), QString());
    const QString named = QStringLiteral("\r\n\r\n") + NotAFileMessage(HelpFilePath());
    // Two messages, from the list and then the text lookup; HelpFileCheck before them adds none.
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("オペレーション・ファイルの読み込みに失敗しました。") + named,
                                             QStringLiteral("ヘルプデータの読み込みに失敗しました。") + named}));
}

TEST_F(Help, OneReadServesTheLookupsOfAScope)
{
    Write(kHelp);
    {
        const HelpFileReadOnce readOnce;
        EXPECT_EQ(Items(QStringLiteral("frmMainMenu")), (QStringList{"Item 1", "Item 2", "Item 1"}));
        // Replaced meanwhile: the scope keeps the lines of its first read.
        Write(kHeader + "%%%%%%%%%%%%%%<frmMainMenu>\r\n%%%%%%%New\r\n-----\r\nnew\r\n%END%\r\n%%%%%%%%%%%%%%<end>\r\n");
        {
            // An inner scope shares the lines of the outer one: the start message exists in the
            // first file but not in its replacement. Its end must not drop them either, as the
            // next lookup shows.
            const HelpFileReadOnce inner;
            EXPECT_EQ(StartMessage1Get(), QStringLiteral("Welcome line 1\r\nWelcome line 2\r\n"));
        }
        EXPECT_EQ(HelpTextGet(QStringLiteral("Item 2"), QStringLiteral("frmMainMenu")),
                  QStringLiteral("menu 2 メニュー\r\n"));
    }
    // Outside a scope every lookup reads the file.
    EXPECT_EQ(Items(QStringLiteral("frmMainMenu")), QStringList{"New"});
    EXPECT_EQ(StartMessage1Get(), QString());

    // A missing file inside a scope: nothing, as without one.
    QFile::remove(HelpFilePath());
    // This scope lasts to the end of the test, so the second lookup also runs after a read that
    // found no file.
    const HelpFileReadOnce readOnce;
    EXPECT_EQ(Items(QStringLiteral("frmMainMenu"), false), QStringList{});
    EXPECT_EQ(StartMessage1Get(), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
