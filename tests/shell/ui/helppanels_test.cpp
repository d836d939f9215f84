// The help panel of every window that has one, opened with the window's
// "ヘルプ" button the way a user opens it: what it shows agrees with the item
// list (no item chosen and the start text, or the chosen item's own text),
// and it leaves the main menu's buttons and its server notice free.
#include "app/HelpText.h"
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class HelpPanels : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InstallShippedHelpFile()); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

QWidget* HelpPanelOf(QWidget* window) { return window->findChild<QWidget*>(QStringLiteral("fraHelp")); }

// The window that a main-menu entry opened: the shown window other than the
// menu that has a help panel.
QWidget* OpenedWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() != QStringLiteral("frmMainMenu") && HelpPanelOf(w))
            return w;
    }
    return nullptr;
}

// Texts alike but for their line ends (the text box keeps no CR).
bool SameText(QString a, QString b)
{
    a.remove(u'\r');
    b.remove(u'\r');
    return a.trimmed() == b.trimmed();
}

// The geometry a widget has when it is shown.
class GeometryWhenShown : public QObject {
public:
    QRect shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            shownAt = static_cast<QWidget*>(watched)->geometry();
        return QObject::eventFilter(watched, e);
    }
};

void Click(QAbstractButton* b)
{
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    test::WindowRoad::Settle();
}

// Opens the window's help panel with its "ヘルプ" button and checks that
// the text on show is the one the item list stands for; then an item chosen
// by the user is what the panel shows when opened again.
void ExpectHelpOpensOnItsItem(QWidget* window, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(window);
    QWidget* panel = HelpPanelOf(window);
    auto* open = window->findChild<QAbstractButton*>(QStringLiteral("btnHelp_0"));
    auto* hide = window->findChild<QAbstractButton*>(QStringLiteral("btnHelp_1"));
    auto* items = window->findChild<QComboBox*>(QStringLiteral("cmbHelp"));
    auto* text = window->findChild<QTextEdit*>(QStringLiteral("rtfSetumei"));
    ASSERT_TRUE(panel && open && hide && items && text);
    // The boards with an upright pitch open with their help on show.
    if (!panel->isVisible())
        Click(open);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_GT(items->count(), 1);
    const QString shown = text->toPlainText();
    if (items->currentIndex() < 0) {
        EXPECT_TRUE(SameText(shown, StartMessage1Get()) || SameText(shown, StartMessage2Get()))
            << "no item chosen, yet not the start text: " << shown.toStdString();
    } else {
        // Choosing the item on show again changes nothing.
        emit items->activated(items->currentIndex());
        EXPECT_EQ(text->toPlainText(), shown) << "the list names " << items->currentText().toStdString();
    }
    const int chosen = items->count() - 1;
    items->setCurrentIndex(chosen);
    emit items->activated(chosen);
    const QString chosenText = text->toPlainText();
    EXPECT_FALSE(chosenText.trimmed().isEmpty());
    Click(hide);
    EXPECT_FALSE(panel->isVisible());
    Click(open);
    EXPECT_EQ(items->currentIndex(), chosen);
    EXPECT_EQ(text->toPlainText(), chosenText);
    Click(hide);
}

}  // namespace

TEST_F(HelpPanels, EveryWindowOpensItsHelpOnWhatTheItemListShows)
{
    ExpectHelpOpensOnItsItem(road.MainMenu(11), "main menu");
    // The windows of the menu's entries.
    const char* entries[] = {"Command2",    "Command3",    "Command4",   "Command5",    "Command6",
                             "btnTboard_0", "btnTboard_3", "btnTmake_0", "btnTactics_0", "btnTactics_1"};
    for (const char* entry : entries) {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        Click(menu->findChild<QAbstractButton*>(QString::fromLatin1(entry)));
        QWidget* window = OpenedWindow();
        if (!window)
            continue;  // an entry whose window has no help panel
        ExpectHelpOpensOnItsItem(window, entry + (" " + window->objectName().toStdString()));
    }
    road.Reset();
    ExpectHelpOpensOnItsItem(road.DataSelection(2), "data selection");
}

TEST_F(HelpPanels, TheMainMenuHelpLeavesItsButtonsAndItsNoticeFree)
{
    frmMainMenu* menu = road.MainMenu(11);
    QWidget* panel = HelpPanelOf(menu);
    GeometryWhenShown watch;
    panel->installEventFilter(&watch);
    for (int round = 0; round < 2; ++round) {
        Click(menu->btnHelp[0]);
        ASSERT_TRUE(panel->isVisible());
        const QRect help = panel->geometry();
        // Placed before it shows: it is laid out and painted once, where it opens.
        EXPECT_EQ(watch.shownAt, help);
        EXPECT_TRUE(menu->rect().contains(help));
        int controls = 0;
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || panel->isAncestorOf(b))
                continue;
            ++controls;
            const QRect r(b->mapTo(menu, QPoint(0, 0)), b->size());
            EXPECT_FALSE(r.intersects(help)) << b->objectName().toStdString() << " under the help panel";
        }
        EXPECT_GT(controls, 20);
        // The server's notice, which its help item points to, stays in sight.
        for (const char* name : {"lblMessageHead", "lblSvMessage"}) {
            const auto* message = menu->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(message && message->isVisible()) << name;
            EXPECT_FALSE(message->geometry().intersects(help)) << name << " under the help panel";
        }
        // The text box still shows several lines.
        auto* text = menu->findChild<QTextEdit*>(QStringLiteral("rtfSetumei"));
        EXPECT_GE(text->height(), 4 * text->fontMetrics().height());
        EXPECT_TRUE(panel->rect().contains(text->geometry()));
        // Dragged over the buttons and closed, it opens clear of them again.
        Click(menu->btnHelp[1]);
        panel->move(200, 200);
    }
    panel->removeEventFilter(&watch);
}
