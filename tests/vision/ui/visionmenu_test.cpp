// The sports-vision menu opened from the main menu: each entry sets
// gExerciseType to its index and opens its window by name, hiding the menu
// for the tests and eye checks and staying shown for the trainings; entries
// whose window is not part of the program are offered disabled; the help
// panel; closing; and every control whole on screen.
#include "vision/ui/frmVisionMenu.h"

#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmSportsVisionTest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// A window of another area, standing in for it: it notes the exercise type
// it was loaded with (tests register it in place of the real window).
class StandIn : public QWidget {
public:
    explicit StandIn(const QString& name) : loadedWith(gExerciseType)
    {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose, true);
    }
    short loadedWith;
};

// The windows of the other areas that the menu opens.
const QStringList kOthers = {QStringLiteral("frmOpticalVisionTest"), QStringLiteral("frmSokudokuKanji"),
                             QStringLiteral("frmVisionKanji")};

class VisionMenu : public ::testing::Test {
protected:
    frmVisionMenu* Open(bool withOthers)
    {
        road.Reset();
        InstallShippedHelpFile();
        for (const QString& name : kOthers) {
            if (withOthers)
                forms::Register(name, [name] { return new StandIn(name); });
            else
                forms::Unregister(name);
        }
        frmMainMenu* menu = road.MainMenu(11);
        EXPECT_TRUE(menu->Command6->isEnabled());
        menu->Command6->click();
        // Set by the window's load (the menu's own activation may follow).
        EXPECT_EQ(gActiveFormName, QStringLiteral("frmVisionMenu"));
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    void TearDown() override { road.Reset(); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(VisionMenu, EntriesSetTheExerciseTypeAndOpenTheirWindows)
{
    struct Entry {
        const char* button;
        int index;
        const char* form;
        bool menuStays;
    };
    const Entry entries[] = {
        {"btnTest", 3, "frmSportsVisionTest", false},   {"btnTest", 2, "frmSportsVisionTest", false},
        {"btnTest", 0, "frmSportsVisionTest", false},   {"btnOptical", 0, "frmOpticalVisionTest", false},
        {"btnOptical", 1, "frmOpticalVisionTest", false}, {"btnOptical", 2, "frmOpticalVisionTest", false},
        {"btnOptical", 3, "frmOpticalVisionTest", false}, {"btnTraining", 0, "frmSokudokuKanji", true},
        {"btnTraining", 1, "frmSokudokuKanji", true},   {"btnTraining", 2, "frmSokudokuKanji", true},
        {"btnTraining", 3, "frmVisionKanji", true},
    };
    for (const Entry& e : entries) {
        const QString button = QStringLiteral("%1_%2").arg(QString::fromLatin1(e.button)).arg(e.index);
        SCOPED_TRACE(button.toStdString());
        frmVisionMenu* w = Open(true);
        ASSERT_TRUE(w);
        auto* b = w->findChild<QPushButton*>(button);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled());
        gExerciseType = 99;
        b->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(gExerciseType, e.index);
        QWidget* target = forms::Find(QString::fromLatin1(e.form));
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->isVisible());
        if (auto* standIn = dynamic_cast<StandIn*>(target))
            EXPECT_EQ(standIn->loadedWith, e.index);
        else if (auto* vision = qobject_cast<frmSportsVisionTest*>(target))
            EXPECT_EQ(vision->Test(), e.index);
        else
            ADD_FAILURE() << "an unexpected window";
        EXPECT_EQ(w->isVisible(), e.menuStays);
    }
}

TEST_F(VisionMenu, EntriesOfWindowsNotInTheProgramAreDisabled)
{
    frmVisionMenu* w = Open(false);
    ASSERT_TRUE(w);
    for (int i : {0, 2, 3, 4})
        EXPECT_TRUE(w->btnTest[i]->isEnabled()) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w->btnOptical[i]->isEnabled()) << i;
        EXPECT_FALSE(w->btnTraining[i]->isEnabled()) << i;
    }
}

TEST_F(VisionMenu, TheGazeTestHidesTheMenuAndShowsItAgainWhenItCloses)
{
    frmVisionMenu* w = Open(false);
    ASSERT_TRUE(w);
    gExerciseType = 0;
    w->btnTest[4]->click();
    test::WindowRoad::Settle();
    EXPECT_EQ(gExerciseType, 4);
    auto* gaze = forms::FindAs<frmPlayViewGame1>(QStringLiteral("frmPlayViewGame1"));
    ASSERT_TRUE(gaze);
    EXPECT_TRUE(gaze->isVisible());
    EXPECT_FALSE(w->isVisible());
    gaze->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmPlayViewGame1")));
    EXPECT_TRUE(w->isVisible());

    // The menu's end button shows the main menu again.
    w->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmVisionMenu")));
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(VisionMenu, HelpPanelShowsItsItemsAndEveryControlIsWhole)
{
    frmVisionMenu* w = Open(true);
    ASSERT_TRUE(w);
    test::WindowRoad::Settle();
    EXPECT_EQ(test::LayoutProblems(w).join(u'\n').toStdString(), "");
    EXPECT_FALSE(w->fraHelp->isVisible());
    w->btnHelp[0]->click();
    EXPECT_TRUE(w->fraHelp->isVisible());
    EXPECT_EQ(test::PanelLayoutProblems(w->fraHelp).join(u'\n').toStdString(), "");
    ASSERT_GE(w->cmbHelp->count(), 4);
    EXPECT_EQ(w->cmbHelp->itemText(0), QStringLiteral("この画面について"));
    w->cmbHelp->setCurrentIndex(1);
    w->cmbHelp_Click();
    EXPECT_TRUE(w->rtfSetumei->toPlainText().contains(QStringLiteral("視線移動テスト")));
    // "ヘルプ" again hides the panel, "消す" always hides it.
    w->btnHelp[0]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
    w->btnHelp[0]->click();
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
}
