// The easy kanji training offscreen: the four displays started by their
// buttons, the typed interval and its up-down, the end of a table, stopping,
// and that the window writes no file.
#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/frmVisionKanji.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString kName = QStringLiteral("frmVisionKanji");

// Opens the kanji window with no menu in front and drives its displays by hand: a test presses a
// start button, then calls Timer1_Timer itself for each step, so no test waits for real time. What
// a step did is read back from the labels, the two counters, IntervalMs and Running. The tests
// share the global gExerciseType and the registered forms, so the road is reset before each window
// is opened and again in TearDown.
class VisionKanji : public ::testing::Test {
protected:
    // The window as the sports-vision menu opens it.
    frmVisionKanji* Open()
    {
        road.Reset();
        // Starts at 3 so that a test can see a start button change it: the first button is
        // expected to leave 0 here.
        gExerciseType = 3;
        auto* w = qobject_cast<frmVisionKanji*>(forms::Show(kName));
        test::WindowRoad::Settle();
        return w;
    }

    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand after the index has changed.
    static void Pick(QComboBox* list, int entry)
    {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    // A text typed into the interval box and finished with the Enter key.
    static void Enter(frmVisionKanji* w, const QString& text)
    {
        // setText alone does not finish the entry; the Return key does. The key events are sent
        // straight to the box, so it needs no keyboard focus, and they have been handled when
        // Enter returns.
        w->txtTm1Interval->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->txtTm1Interval, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->txtTm1Interval, &release);
    }

    // Ticks until the display ends; the number of steps.
    static int RunToEnd(frmVisionKanji* w)
    {
        // The limit of 1000 keeps a display that never stops its timer from hanging the test. A
        // display that is not running gives 0 steps. Ticks made before the call are not counted,
        // so a caller adds its own.
        int steps = 0;
        while (w->Timer1->isActive() && steps < 1000) {
            w->Timer1_Timer();
            ++steps;
        }
        return steps;
    }

    // Runs before the members are destroyed, so the windows are reset while the scripted dialogs
    // and the temporary roots still exist.
    void TearDown() override { road.Reset(); }

    // Members are destroyed in reverse order, so the road, declared last, goes first and the roots
    // go last.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(VisionKanji, OpensWithTheFirstTableAndTheDesignerInterval)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("スポーツビジョン　簡単トレーニング"));
    EXPECT_EQ(gActiveFormName, kName);
    EXPECT_EQ(w->cmbTraining->currentText(), QStringLiteral("小学１年"));
    EXPECT_EQ(w->cmbTraining->count(), 13);
    EXPECT_EQ(w->lblCnt[1]->text(), QStringLiteral("80"));
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    EXPECT_EQ(w->lblMoji[0]->geometry(), QRect(464, 172, 109, 109));
    EXPECT_EQ(w->txtTm1Interval->text(), QStringLiteral("500"));
    EXPECT_FALSE(w->Timer1->isActive());
    // All labels must exist from the opening on, though a display may use only one or two of them.
    // Label 0 was already read above.
    for (int i = 1; i < vision::kMojiLabels; ++i)
        ASSERT_TRUE(w->lblMoji[i]);

    w->btnStart[0]->click();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    EXPECT_EQ(gExerciseType, 0);
}

TEST_F(VisionKanji, TypedIntervalIsRoundedHalfToEvenAndFollowedAtOnce)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    // Ties go to the even neighbour: 250.5 gives 250, but 251.5 gives 252. A number that is too
    // large is cut to 32767 and not refused. From the second case on, the button is pressed while
    // the display before it is still running, so a restart must take the new interval too.
    const struct { const char* text; int ms; } cases[] = {{"250.5", 250}, {"251.5", 252}, {"700", 700}, {"99999", 32767}};
    for (const auto& c : cases) {
        w->txtTm1Interval->setText(QString::fromUtf8(c.text));
        w->btnStart[1]->click();
        EXPECT_EQ(w->IntervalMs, c.ms) << c.text;
        EXPECT_EQ(w->Timer1->interval(), c.ms) << c.text;
        EXPECT_TRUE(w->Timer1->isActive()) << c.text;
    }
    // Entered during a display, the new interval holds at once.
    Enter(w, QStringLiteral("1000.5"));
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(VisionKanji, UpDownStepsTheBoxInFiftiesWithinItsRange)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    w->updTm1Interval->stepUp();
    EXPECT_EQ(w->txtTm1Interval->text(), QStringLiteral("550"));
    EXPECT_EQ(w->IntervalMs, 550);
    // The range of 50 to 3000 binds the up-down: a step at either end changes nothing. A typed
    // number may go beyond it, as the cut at 32767 in the test above shows.
    w->updTm1Interval->setValue(3000);
    w->updTm1Interval->stepUp();
    EXPECT_EQ(w->txtTm1Interval->text(), QStringLiteral("3000"));
    w->updTm1Interval->setValue(50);
    w->updTm1Interval->stepDown();
    EXPECT_EQ(w->txtTm1Interval->text(), QStringLiteral("50"));
    // The link works both ways: a text put into the box moves the up-down, so the next step would
    // start from the typed number.
    w->txtTm1Interval->setText(QStringLiteral("1200"));
    EXPECT_EQ(w->updTm1Interval->value(), 1200);
}

TEST_F(VisionKanji, NoIntervalStopsTheDisplay)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    // Empty text and letters give no number, 0 and -20 are not positive, and 0.4 rounds to 0. Each
    // must leave the timer off, as must any interval below one millisecond.
    for (const char* text : {"", "abc", "0", "-20", "0.4"}) {
        w->txtTm1Interval->setText(QString::fromUtf8(text));
        w->btnStart[1]->click();
        EXPECT_FALSE(w->Timer1->isActive()) << text;
        EXPECT_EQ(w->Running, 0) << text;
        // The mode is laid out all the same.
        EXPECT_TRUE(w->lblMoji[1]->isVisible()) << text;
    }
    // A running display stops when an empty box is entered.
    w->txtTm1Interval->setText(QStringLiteral("300"));
    w->btnStart[1]->click();
    w->Timer1_Timer();
    EXPECT_TRUE(w->Timer1->isActive());
    Enter(w, QString());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Running, 0);
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("一"));  // what was shown stays
    // A new interval alone does not start it again.
    Enter(w, QStringLiteral("300"));
    // Only a start button sets a display going; entering an interval changes the speed of one that
    // is already running.
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(VisionKanji, InstantVisionOfGradeOneEndsAfterFortySteps)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    w->btnStart[1]->click();
    EXPECT_EQ(w->lblMoji[0]->pos(), QPoint(390, 250));
    EXPECT_EQ(w->lblMoji[1]->pos(), QPoint(510, 250));
    EXPECT_TRUE(w->lblMoji[1]->isVisible());
    EXPECT_FALSE(w->lblMoji[2]->isVisible());
    w->Timer1_Timer();
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("一"));
    EXPECT_EQ(w->lblMoji[1]->text(), QStringLiteral("右"));
    // The first counter counts characters, not steps: one step of this display shows two.
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("2"));
    // The 1 is the tick made by hand above. Grade one has 80 characters, two a step, so 40 steps.
    // The tick that shows the last pair also stops the timer; no extra empty step follows.
    EXPECT_EQ(1 + RunToEnd(w), 40);
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("林"));
    EXPECT_EQ(w->lblMoji[1]->text(), QStringLiteral("六"));
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("80"));
}

TEST_F(VisionKanji, PeripheralVisionOfTheLastPartFillsTwentySixLabelsAtTheEnd)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    // Entry 12 is the last of the 13 tables.
    Pick(w->cmbTraining, 12);
    w->btnStart[2]->click();
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(w->lblMoji[i]->isVisible()) << i;
        // Eight columns 126 apart and five rows 120 apart, each from 10. Label 39, for example, is
        // in column 7 and row 4, at (892, 490).
        EXPECT_EQ(w->lblMoji[i]->pos(), QPoint(126 * (i % 8) + 10, 120 * (i / 8) + 10)) << i;
    }
    EXPECT_FALSE(w->lblMoji[40]->isVisible());
    // 426 characters at 40 a step make ten full steps and an eleventh with 26. That last step
    // fills labels 0 to 25 and must empty 26 to 39, or characters of the tenth step would remain.
    EXPECT_EQ(RunToEnd(w), 11);
    EXPECT_EQ(w->lblMoji[25]->text(), QStringLiteral("腕"));
    for (int i = 26; i < 40; ++i)
        EXPECT_EQ(w->lblMoji[i]->text(), QString()) << i;
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("426"));

    // The next table choice empties the labels of the mode that ran.
    Pick(w->cmbTraining, 0);
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    EXPECT_EQ(w->lblMoji[25]->text(), QString());
}

TEST_F(VisionKanji, EyeMovementAndGazeShiftPlaces)
{
    // The places in this display are random; a fixed seed, set before the window opens, makes each
    // run of the test the same.
    SeedRandom(3);
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    w->btnStart[0]->click();
    EXPECT_FALSE(w->lblMoji[1]->isVisible());
    QPoint last(0, 0);
    for (int step = 1; step <= 80; ++step) {
        w->Timer1_Timer();
        const QPoint p = w->lblMoji[0]->pos();
        // Compares squares to avoid a root: 40000 is 200 squared, so each place must be more than
        // 200 pixels from the one before. The first is measured from the corner (0, 0).
        EXPECT_GT(QPoint::dotProduct(p - last, p - last), 40000) << step;
        EXPECT_EQ(w->lblMoji[0]->text(), QString(gKanjiGrade1[step - 1]));
        last = p;
    }
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("六"));

    w->btnStart[3]->click();
    // Read after the start, since the button lays out the label. The height must then stay the
    // same through the steps.
    const int top = w->lblMoji[0]->y();
    const int right = w->picVision->width() - w->lblMoji[0]->width();
    // The character goes middle, left, middle, right, and the fifth step is at the middle again,
    // so the cycle is four steps long. The right end is where the label still fits wholly in the
    // display area.
    const int lefts[] = {right / 2, 0, right / 2, right, right / 2};
    for (int left : lefts) {
        w->Timer1_Timer();
        EXPECT_EQ(w->lblMoji[0]->x(), left);
        EXPECT_EQ(w->lblMoji[0]->y(), top);
    }
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("王"));
}

TEST_F(VisionKanji, StopAndAnotherTableEndTheDisplay)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    w->btnStart[3]->click();
    w->Timer1_Timer();
    w->Timer1_Timer();
    w->btnStop->click();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("右"));
    // A tick that was already due shows nothing more.
    w->Timer1_Timer();
    // Stopping leaves the second character in place, and the late tick must neither replace it
    // with the third nor clear it.
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("右"));
    w->btnStart[3]->click();
    w->Timer1_Timer();
    // A start after a stop begins the table again and does not go on from the third character.
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("一"));

    Pick(w->cmbTraining, 1);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Running, 0);
    EXPECT_EQ(w->lblCnt[1]->text(), QStringLiteral("160"));
}

TEST_F(VisionKanji, ClickingACharacterWritesNoFile)
{
    frmVisionKanji* w = Open();
    ASSERT_TRUE(w);
    const QString before = QDir::currentPath();
    // A file written under a relative name would now land in the folder that is searched. If the
    // change fails, the test ends here with the old folder still current.
    ASSERT_TRUE(QDir::setCurrent(roots.base()));
    QStringList filesBefore;
    for (QDirIterator it(roots.base(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        filesBefore << it.next();
    w->btnStart[1]->click();
    w->Timer1_Timer();
    for (QLabel* l : {w->lblMoji[0], w->lblMoji[1]}) {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(l, &press);
        QCoreApplication::sendEvent(l, &release);
    }
    QStringList filesAfter;
    for (QDirIterator it(roots.base(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        filesAfter << it.next();
    // Put back before the checks, because the current folder belongs to the whole process and
    // later tests would inherit it.
    QDir::setCurrent(before);
    EXPECT_EQ(filesAfter, filesBefore);
    // An absolute path lies outside the searched folder, so it needs a check of its own.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/fontname.txt")));
}

TEST_F(VisionKanji, ClosingShowsAMenu)
{
    road.Reset();
    // The main menu is loaded but hidden, so a menu seen at the end was shown by the closing. The
    // display is left running to cover a close in the middle of it.
    road.MainMenu(11)->hide();
    gExerciseType = 3;
    auto* w = qobject_cast<frmVisionKanji*>(forms::Show(kName));
    ASSERT_TRUE(w);
    w->btnStart[1]->click();
    w->Command1->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(kName));
    // The sports-vision menu is expected where it is registered, otherwise the main menu.
    const QString back = forms::IsRegistered(QStringLiteral("frmVisionMenu")) ? QStringLiteral("frmVisionMenu")
                                                                             : QStringLiteral("frmMainMenu");
    ASSERT_TRUE(forms::Find(back));
    EXPECT_TRUE(forms::Find(back)->isVisible());
}

namespace {

// A press and release handed to the window as the window system hands it
// (the window finds the control under the point and moves the focus).
void ClickWindowAt(QWidget* window, QPoint at)
{
    // The event goes to the native window, so its local point is in window coordinates. The window
    // must already have a handle; the caller asserts this.
    const QPointF local(at);
    const QPointF global(window->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &release);
}

}  // namespace

// A number typed into the interval box during a display is taken when the
// user clicks somewhere else, as the help says: on the display area, on a
// character, on the strip's free space.
TEST_F(VisionKanji, ATypedIntervalIsTakenByAClickElsewhere)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QString help = HelpTextGet(QStringLiteral("簡単トレーニング"), QStringLiteral("frmVisionMenu"));
    EXPECT_TRUE(help.contains(QStringLiteral("文字の表示の所や上の帯など別の所をクリック"))) << help.toStdString();

    enum Where { DisplayArea, Character, StripSpace };
    for (const Where where : {DisplayArea, Character, StripSpace}) {
        SCOPED_TRACE(int(where));
        frmVisionKanji* w = Open();
        ASSERT_TRUE(w && w->windowHandle());
        // Qt reports a focus widget only in the active window, so the focus checks below depend on
        // this.
        w->windowHandle()->requestActivate();
        test::WindowRoad::Settle();
        ClickWindowAt(w, w->btnStart[0]->mapTo(w, w->btnStart[0]->rect().center()));
        ASSERT_TRUE(w->Timer1->isActive());
        ASSERT_EQ(w->Timer1->interval(), 500);

        ClickWindowAt(w, w->txtTm1Interval->mapTo(w, w->txtTm1Interval->rect().center()));
        // Without the focus in the box at this point, its loss after the click would prove
        // nothing.
        ASSERT_EQ(QApplication::focusWidget(), w->txtTm1Interval);
        w->txtTm1Interval->setText(QStringLiteral("250"));
        EXPECT_EQ(w->Timer1->interval(), 500) << "half a number is not taken while it is typed";

        QPoint at;
        switch (where) {
        case DisplayArea: at = w->picVision->mapTo(w, QPoint(20, w->picVision->height() - 20)); break;
        case Character: at = w->lblMoji[0]->mapTo(w, w->lblMoji[0]->rect().center()); break;
        case StripSpace: at = QPoint(w->Command1->geometry().left() - 30, 6); break;
        }
        // Guards the chosen point: a click inside the box would keep the focus there. geometry()
        // is in the parent's coordinates, so the point is mapped to the parent first.
        ASSERT_FALSE(w->txtTm1Interval->geometry().contains(w->txtTm1Interval->parentWidget()->mapFrom(w, at)));
        ClickWindowAt(w, at);
        EXPECT_NE(QApplication::focusWidget(), w->txtTm1Interval);
        EXPECT_EQ(w->IntervalMs, 250);
        // The running timer goes from 500 to 250 with no new start.
        EXPECT_EQ(w->Timer1->interval(), 250);
        EXPECT_TRUE(w->Timer1->isActive());
    }
}
