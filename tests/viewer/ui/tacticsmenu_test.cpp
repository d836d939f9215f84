/*
 * Opens the theme menu window through the form registry and checks what it shows and what its
 * buttons do. The fixture clears the shared forms and program globals around each test, and a
 * helper sets the game category and operation level before showing the menu. The tests then click
 * real buttons and read the outcome from the globals, such as gThemeNo and the search words, and
 * from which forms are loaded or visible.
 */
#include "viewer/ui/frmTacticsMenu.h"

#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/ProgramState.h"
#include "scene/ThemeCatalogue.h"
#include "viewer/ThemeMenu.h"
#include "store/ThemeState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The theme menu with stand-ins for the main menu and the data selection window.
class TacticsMenuWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
        TermDataMake();
        // The two neighbouring windows are bare widgets, so tests can check only that they were
        // loaded and shown; the menu alone is the real class.
        forms::Register(QStringLiteral("frmMainMenu"), [] { return new QWidget; });
        forms::Register(QStringLiteral("frmTacticsSubMenu"), [] { return new QWidget; });
        forms::Register(QStringLiteral("frmTacticsMenu"), [] { return new frmTacticsMenu; });
    }
    void TearDown() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }
    // Both globals are set before the show, so a menu built by it finds them in place. The cast
    // gives null if the form is not a frmTacticsMenu, hence the ASSERT_TRUE after each call.
    frmTacticsMenu* open(short category, short level)
    {
        gGameCategory = category;
        gOperationLevel = level;
        return qobject_cast<frmTacticsMenu*>(forms::Show(QStringLiteral("frmTacticsMenu")));
    }
    // The index is the number in the object name, not the theme number in the Tag: with category
    // 8, button 7 carries Tag 10.
    static QPushButton* button(frmTacticsMenu* m, int index)
    {
        return m->findChild<QPushButton*>(QStringLiteral("btnScene_") + QString::number(index));
    }
};

}  // namespace

TEST_F(TacticsMenuWindow, FutsalMenuShowsItsThemeButtonsWithTags)
{
    frmTacticsMenu* m = open(5, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), U("フットサル　戦術分析テーマ選択"));
    EXPECT_EQ(gPitchName, U("フットサル"));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmTacticsMenu"));
    EXPECT_EQ(gMenuArea, QStringLiteral("Senjutu"));
    auto* panel0 = m->findChild<QGroupBox*>(QStringLiteral("fraCategory_0"));
    ASSERT_TRUE(panel0);
    // Button i is checked against tags[i - 1], so button 3 must carry "8": tags do not simply
    // follow button numbers.
    const char* tags[] = {"1", "2", "8", "9", "11"};
    for (int i = 1; i <= 5; ++i) {
        QPushButton* b = button(m, i);
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->parentWidget(), panel0);
        EXPECT_FALSE(b->isHidden()) << i;
        EXPECT_EQ(b->property("Tag").toString(), QString::fromLatin1(tags[i - 1]));
        EXPECT_TRUE(panel0->rect().contains(b->geometry())) << i;
    }
    EXPECT_EQ(button(m, 1)->text(), U("フォーメーション (※)"));
    EXPECT_TRUE(button(m, 6)->isHidden());

    int shown = 0;
    // The search covers the buttons of every panel. isHidden reports only a button's own flag, so
    // buttons inside a panel that is itself hidden still count towards the total.
    for (QPushButton* b : m->findChildren<QPushButton*>()) {
        if (!b->objectName().startsWith(u"btnScene_") || b->isHidden())
            continue;
        ++shown;
        EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry())) << b->objectName().toStdString();
    }
    EXPECT_EQ(shown, 50);
}

TEST_F(TacticsMenuWindow, ElevenASideCoachingButtonAndBuilderReset)
{
    // Non-zero values first, so the zeros checked below can only come from opening the menu.
    gBuildMode = 1;
    gBuildStepBase = 40;
    gBuildStepCount = 3;
    frmTacticsMenu* m = open(11, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(button(m, 10)->text(), U("コーチング　(上級） (※)"));
    EXPECT_EQ(button(m, 10)->property("Tag").toString(), QStringLiteral("10"));
    EXPECT_EQ(gBuildMode, 0);
    EXPECT_EQ(gBuildStepBase, 0);
    EXPECT_EQ(gBuildStepCount, 0);
}

TEST_F(TacticsMenuWindow, CoachingBelowAdvancedIsRefusedAndTheMenuStays)
{
    test::ScriptedDialogs dialogs;
    frmTacticsMenu* m = open(8, 2);
    ASSERT_TRUE(m);
    QPushButton* coaching = button(m, 7);
    ASSERT_EQ(coaching->property("Tag").toString(), QStringLiteral("10"));
    // Zero marks "nothing chosen": an accepted click on this button would store 10, as the next
    // test does at level 3.
    gThemeNo = 0;
    coaching->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], U("コーチングは上級複数アニメ専用です。"));
    EXPECT_EQ(gThemeNo, 0);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsSubMenu")));
}

TEST_F(TacticsMenuWindow, ChoicesOpenTheDataSelectionAndHideTheMenu)
{
    const struct {
        const char* control;
        short themeNo;
    } cases[] = {{"btnScene_7", 10}, {"Command1", -1}, {"Command2", -2}, {"Command3", -3}};
    for (const auto& c : cases) {
        frmTacticsMenu* m = open(8, 3);
        ASSERT_TRUE(m);
        m->findChild<QPushButton*>(QString::fromLatin1(c.control))->click();
        EXPECT_EQ(gThemeNo, c.themeNo) << c.control;
        EXPECT_FALSE(m->isVisible()) << c.control;
        QWidget* sub = forms::Find(QStringLiteral("frmTacticsSubMenu"));
        ASSERT_TRUE(sub) << c.control;
        EXPECT_TRUE(sub->isVisible()) << c.control;
        // Both forms are unloaded so the next case cannot pass on a selection window left visible
        // by this one.
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        forms::Unload(QStringLiteral("frmTacticsMenu"));
    }
}

TEST_F(TacticsMenuWindow, WordSearchWithEmptyBoxesStoresOneBlank)
{
    frmTacticsMenu* m = open(11, 2);
    ASSERT_TRUE(m);
    m->Text1->setText(QString());
    // Each quote becomes a blank, so the seven characters of 'Press' stay seven, while the empty
    // first box is stored as a single blank.
    m->Text2->setText(QStringLiteral("'Press'"));
    m->Command1->click();
    EXPECT_EQ(gThemeNo, -1);
    EXPECT_EQ(gSearchName, QStringLiteral(" "));
    EXPECT_EQ(gSearchSubject, QStringLiteral(" Press "));
}

TEST_F(TacticsMenuWindow, EndReturnsToTheMainMenu)
{
    frmTacticsMenu* m = open(11, 2);
    ASSERT_TRUE(m);
    m->Command4->click();
    // No event loop runs here, so pending deleteLater requests are delivered by hand before the
    // registry is asked. The pointer m must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsMenu")));
    QWidget* menu = forms::Find(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(TacticsMenuWindow, HelpPanelOpensAndCloses)
{
    frmTacticsMenu* m = open(11, 2);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->fraHelp->isHidden());
    m->btnHelp[0]->click();
    EXPECT_FALSE(m->fraHelp->isHidden());
    m->btnHelp[0]->click();
    EXPECT_TRUE(m->fraHelp->isHidden());
    // Opened once more so that the second button has an open panel to close; the first button
    // alone toggles it.
    m->btnHelp[0]->click();
    m->btnHelp[1]->click();
    EXPECT_TRUE(m->fraHelp->isHidden());
}
