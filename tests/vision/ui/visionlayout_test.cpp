// The sports-vision and kanji windows as a user sees them in every state a
// user can bring them to: each test and variant, each view-field size and
// speed, a stimulus on screen, result cells filled (times, marks,
// "フライング"), each eye check with its controls, the viewing distance
// entered, every mode of the kanji trainings at the end of a table, and the
// sports-vision menu with its help panel open. Nothing is cut off (captions
// and instructions included), and an open panel lies over no enabled control.
#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/PerfClock.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/VisionInput.h"
#include "vision/ui/frmOpticalVisionTest.h"
#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionKanji.h"
#include "vision/ui/frmVisionMenu.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Joins a problem list into one text, so that a pass compares equal to "" and a failure prints
// each problem on its own line.
std::string Lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

// The walk starts at the parent and stops before the window, so a picture box does not count as
// lying on itself.
bool OnPicture(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const PictureBox*>(p))
            return true;
    return false;
}

// Decides by class which widgets take input from the user. Plain labels, frames and group boxes do
// not count, so a panel may cover them.
bool Clickable(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The enabled controls of the window, outside the panel and outside the
// stimulus pictures, whose centre the open panel lies over.
QStringList CoveredByPanel(QWidget* window, QWidget* panel)
{
    QStringList out;
    // Panel and controls can have different parents, so their places are compared in window
    // coordinates. mapTo needs the window to be an ancestor of the panel.
    const QRect area(panel->mapTo(window, QPoint(0, 0)), panel->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !Clickable(w) || w == panel || panel->isAncestorOf(w))
            continue;
        // A line edit that takes no focus only displays a value, so covering it blocks no input.
        if (OnPicture(w, window) || (w->focusPolicy() == Qt::NoFocus && qobject_cast<QLineEdit*>(w)))
            continue;
        // Compound controls hold clickable parts, such as the line edit in a spin box or the
        // scroll bars of a text edit. All ancestors are walked because a scroll bar sits in a
        // container inside the text edit. Without this, one covered control could be reported
        // several times.
        bool insideControl = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            insideControl |= Clickable(p);
        if (insideControl)
            continue;
        // Only the centre counts, so a panel may overlap an edge. With a panel at (100, 50) of 200
        // by 100, a 60 by 20 button at (280, 60) has its centre at (309, 69), right of the panel's
        // last column 299, and is not listed.
        const QPoint centre = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).center();
        if (area.contains(centre))
            out << QStringLiteral("%1 lies under the open panel %2").arg(w->objectName(), panel->objectName());
    }
    return out;
}

class VisionLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each reading moves the fake counter on by 350,000, so no two readings are equal and
        // measured times do not depend on the machine. The seed held next makes the random stimuli
        // repeatable.
        SetPerfCounterForTest([this] { return now += 350'000; }, 1'000'000);
        HoldRandomSeedForTest(3u);
    }
    void TearDown() override
    {
        // The windows go first, while the fake counter is still installed. The counter must then
        // be removed, because its lambda captures this fixture and would dangle after the test.
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    // Loads a window afresh: the unload drops one left from an earlier round, and gExerciseType is
    // set before the show so that the window finds it while loading. Returns null if the window is
    // not a Form, so callers assert the result.
    template <typename Form>
    Form* Show(const char* name, short exerciseType)
    {
        forms::Unload(QString::fromLatin1(name));
        gExerciseType = exerciseType;
        auto* w = qobject_cast<Form*>(forms::Show(QString::fromLatin1(name)));
        test::WindowRoad::Settle();
        return w;
    }
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the signal is emitted by hand. It also fires when the entry was already current.
    static void Pick(QComboBox* list, int entry)
    {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    qint64 now = 0;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(VisionLayout, MenuWithItsHelpPanelOpen)
{
    road.Reset();
    // The help file is put in place before the menu is shown, so its texts are there whenever the
    // window reads them.
    ASSERT_TRUE(InstallShippedHelpFile());
    auto* menu = Show<frmVisionMenu>("frmVisionMenu", 0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Lines(test::LayoutProblems(menu)), "");
    menu->btnHelp[0]->click();
    ASSERT_TRUE(menu->fraHelp->isVisible());
    EXPECT_EQ(Lines(test::PanelLayoutProblems(menu->fraHelp)), "");
    EXPECT_EQ(Lines(CoveredByPanel(menu, menu->fraHelp)), "");
    // A picture of the open panel for a look by eye, when a folder is given.
    if (const QString dir = qEnvironmentVariable("KV_SHOT_DIR"); !dir.isEmpty())
        menu->grab().save(dir + QStringLiteral("/visionmenu_help.png"));
    // Every help item shown in the panel.
    ASSERT_GT(menu->cmbHelp->count(), 0);
    // The text changes with each item, so the panel is checked again after every pick. The count
    // assert above keeps an empty list from passing unchecked.
    for (int i = 0; i < menu->cmbHelp->count(); ++i) {
        Pick(menu->cmbHelp, i);
        EXPECT_FALSE(menu->rtfSetumei->toPlainText().trimmed().isEmpty()) << menu->cmbHelp->itemText(i).toStdString();
        EXPECT_EQ(Lines(test::PanelLayoutProblems(menu->fraHelp)), "") << i;
    }
    menu->btnHelp[1]->click();
    EXPECT_FALSE(menu->fraHelp->isVisible());
}

TEST_F(VisionLayout, ReactionTestsWithStimuliAndFilledCells)
{
    road.Reset();
    auto* w = Show<frmReflexesTest1>("frmReflexesTest1", 0);
    ASSERT_TRUE(w);
    // The loop variable shares its name with the test namespace. Before "::" C++ looks up only
    // namespaces, types and templates, so test::LayoutProblems still resolves.
    for (int test = 1; test <= 6; ++test) {
        SCOPED_TRACE(test);
        w->optTest[test - 1]->click();
        // No timer call comes between the start and the first press, so that press arrives before
        // any stimulus.
        w->btnStart->click();
        // An early answer first ("フライング"), then stimuli and answers.
        if (test <= 4)
            test::MousePress(w->lblTest1[test == 3 ? 1 : test == 4 ? 3 : 0], Qt::LeftButton);
        else
            test::MouseClick(w->lblNumber[1]);
        // Calling the timer handler directly brings each stimulus without waiting. For tests 5 and
        // 6 the clicked label is 1 + trial % 8: trial 1 clicks label 2, trial 7 label 8 and trial
        // 8 label 1.
        for (int trial = 1; trial < 10; ++trial) {
            w->Timer1_Timer();
            if (trial == 1) {
                EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "stimulus";
            }
            if (test <= 4)
                test::MousePress(w->lblTest1[test == 3 ? 2 : test == 4 ? 4 : 0], Qt::RightButton);
            else
                test::MouseClick(w->lblNumber[1 + trial % 8]);
        }
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "after a run";
    }
}

TEST_F(VisionLayout, GazeTestInBothVariantsAndEveryStep)
{
    road.Reset();
    auto* w = Show<frmPlayViewGame1>("frmPlayViewGame1", 4);
    ASSERT_TRUE(w);
    for (int variant : {0, 1}) {
        Pick(w->cmbTest, variant);
        w->btnStart->click();
        // Variant 0 is moved on by hand after each check, so it is seen after zero, one and two
        // advances.
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "variant " << variant << ", step " << step;
            if (variant == 0)
                w->AdvanceGazeStep();
        }
    }
}

TEST_F(VisionLayout, VisionTestsAtEverySizeSpeedAndWithResults)
{
    road.Reset();
    for (short test : {0, 2, 3}) {
        SCOPED_TRACE(test);
        auto* w = Show<frmSportsVisionTest>("frmSportsVisionTest", test);
        ASSERT_TRUE(w);
        // Test 3 is varied by speed, the other two by field size.
        QComboBox* list = test == 3 ? w->cmbSpeed : w->cmbSize;
        for (int entry = 0; entry < list->count(); ++entry) {
            Pick(list, entry);
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "entry " << entry;
        }
        w->btnStart->click();
        for (int trial = 0; trial < 10; ++trial) {
            w->Timer1_Timer();
            if (trial == 0) {
                EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "stimulus";
            }
            if (test == 3 && trial == 2) {
                // The ball's clock times out on its 94th tick, so this trial ends without an
                // answer and its cell shows the time-out mark.
                for (int k = 0; k < 94; ++k)
                    w->Timer2_Timer();  // "時間"
            } else {
                // The answers vary so that the cells get different results: trials 0, 3, 6 and 9
                // send 4, trial 1 sends 2 and trial 4 sends 1.
                w->TakeMouseAnswer(trial % 3 == 0 ? 4 : 1 + trial % 2);
            }
        }
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "after a run";
    }
}

TEST_F(VisionLayout, EyeChecksWithTheirControls)
{
    road.Reset();
    for (short check : {0, 1, 2, 3}) {
        SCOPED_TRACE(check);
        auto* w = Show<frmOpticalVisionTest>("frmOpticalVisionTest", check);
        ASSERT_TRUE(w);
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "");
        // Visibility decides which controls belong to a check, so the same body serves all four
        // and skips what a check does not show.
        if (w->Text1->isVisible()) {
            // The viewing distance entered: the prompt grows.
            w->Text1->setText(QStringLiteral("123"));
            // sendEvent delivers the key before it returns, so the event may live on the stack and
            // the next layout check already sees the result.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(w->Text1, &enter);
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "distance entered";
        }
        if (w->Frame1->isVisible()) {
            for (int speed = 0; speed < w->cmbSpeed->count(); ++speed) {
                Pick(w->cmbSpeed, speed);
                EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "speed " << speed;
            }
        }
        if (w->Frame2->isVisible()) {
            for (int colour = 0; colour < 4; ++colour) {
                w->optColor[colour]->click();
                // The step is set outright from 0 to 4 for each of the four colours, giving 20
                // checked combinations.
                for (int step = 0; step <= 4; ++step) {
                    w->UpDown1->setValue(step);
                    EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "colour " << colour << ", step " << step;
                }
            }
        }
    }
}

TEST_F(VisionLayout, KanjiTrainingsInEveryModeToTheEndOfATable)
{
    road.Reset();
    for (short mode : {0, 1, 2, 10}) {
        SCOPED_TRACE(mode);
        auto* w = Show<frmSokudokuKanji>("frmSokudokuKanji", mode);
        ASSERT_TRUE(w);
        Pick(w->cmbTraining, 12);
        w->btnStart->click();
        // Runs the table without real waiting until the window stops its own timer. The limit of
        // 500 keeps the test from hanging if the timer stays active.
        for (int step = 0; step < 500 && w->Timer1->isActive(); ++step)
            w->Timer1_Timer();
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "end of the table";
        w->btnStop->click();
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "stopped: " << w->btnStop->text().toStdString();
    }
    // Here one window serves all four modes, each with its own start button, whereas the loop
    // above loads a new window per mode.
    auto* w = Show<frmVisionKanji>("frmVisionKanji", 3);
    ASSERT_TRUE(w);
    for (int mode = 0; mode < 4; ++mode) {
        // Training and interval are entered again before each start, so no mode depends on what
        // the run before left in the controls.
        Pick(w->cmbTraining, 12);
        w->txtTm1Interval->setText(QStringLiteral("3000"));
        w->btnStart[mode]->click();
        for (int step = 0; step < 500 && w->Timer1->isActive(); ++step)
            w->Timer1_Timer();
        EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << "easy training, mode " << mode;
    }
}
