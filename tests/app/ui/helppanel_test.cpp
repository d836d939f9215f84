/*
 * Checks how the help panel's widgets are filled from a help file written for the test, and how
 * the panel is shown and hidden. The fill tests create temporary roots first, then widgets with
 * stale content, and run once without a file and again after writing one. Toggling needs no file
 * and works on bare widgets.
 */
#include "app/AppState.h"
#include "app/HelpText.h"
#include "app/ui/HelpPanel.h"
#include "support/TempRoots.h"

#include <QComboBox>
#include <QFile>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kv;

TEST(HelpPanel, ComboListsTheItemsOfTheWindow)
{
    test::TempRoots roots;
    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    EXPECT_FALSE(HelpItemListSet(&combo, QStringLiteral("frmMainMenu")));
    EXPECT_EQ(combo.count(), 0);

    QFile f(HelpFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("コルヴァンタヘルプ\r\nVersion\r\n4.00\r\n%%%%%%%%%%%%%%<frmMainMenu>\r\n"
            "%%%%%%%A\r\n-\r\na\r\n%END%\r\n%%%%%%%B\r\n-\r\nb\r\n%END%\r\n%%%%%%%%%%%%%%<end>\r\n");
    // Closing flushes the buffered bytes, so that the next call finds the complete text in the
    // file.
    f.close();
    EXPECT_TRUE(HelpItemListSet(&combo, QStringLiteral("frmMainMenu")));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("A"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("B"));
}

TEST(HelpPanel, FillPutsTheWindowsItemsAndTheChosenStartText)
{
    test::TempRoots roots;
    QComboBox combo;
    QTextEdit text;
    combo.addItem(QStringLiteral("stale"));
    text.setPlainText(QStringLiteral("stale"));

    // No help file: an empty list and an empty text, quietly.
    HelpPanelFill(&combo, &text, QStringLiteral("frmDigitizer"));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(text.toPlainText(), QString());

    QFile f(HelpFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("コルヴァンタヘルプ\r\nVersion\r\n4.00\r\n"
            "%%%%%%%%%%%%%%<HelpStart>\r\n%%%%%%%StartMessage1\r\n-\r\nmenus\r\n%END%\r\n"
            "%%%%%%%StartMessage2\r\n-\r\nboards\r\n%END%\r\n%%%%%%%%%%%%%%<end>\r\n"
            "%%%%%%%%%%%%%%<frmDigitizer>\r\n%%%%%%%A\r\n-\r\na\r\n%END%\r\n%%%%%%%B\r\n-\r\nb\r\n%END%\r\n"
            "%%%%%%%%%%%%%%<end>\r\n");
    f.close();
    const struct {
        HelpStartText start;
        const char* text;
    } cases[] = {{HelpStartText::First, "menus\n"}, {HelpStartText::Second, "boards\n"}};
    // Both passes use the same widgets, so the count of 2 also shows that the second fill replaces
    // the items and does not add to them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HelpPanelFill(&combo, &text, QStringLiteral("frmDigitizer"), c.start);
        ASSERT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.itemText(0), QStringLiteral("A"));
        EXPECT_EQ(combo.itemText(1), QStringLiteral("B"));
        // A combo box selects its first item when filled from empty, so -1 shows that no choice is
        // left standing after the fill.
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_EQ(text.toPlainText(), QString::fromUtf8(c.text));
    }
}

TEST(HelpPanel, ToggleShowsAndHides)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    auto* other = new QWidget(&window);
    panel->hide();
    window.show();

    // With 1 the panel ends hidden whatever its state; with 0 it changes to the opposite state.
    HelpFrameToggle(panel, 1);  // "消す" on a hidden panel
    EXPECT_TRUE(panel->isHidden());
    HelpFrameToggle(panel, 0);
    EXPECT_FALSE(panel->isHidden());
    // Qt moves a raised widget to the end of its parent's child list. The sibling was created
    // later and would otherwise be last.
    EXPECT_EQ(window.children().last(), panel);  // brought to the front
    HelpFrameToggle(panel, 0);
    EXPECT_TRUE(panel->isHidden());
    HelpFrameToggle(panel, 0);
    HelpFrameToggle(panel, 1);
    EXPECT_TRUE(panel->isHidden());
    (void)other;
}
