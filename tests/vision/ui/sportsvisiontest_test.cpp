// The vision tests opened from the sports-vision menu, on an injected
// counter (one tick a microsecond) and a held random seed: each test's
// set-up, the first stimulus 1500 ms after the start, presses during waits,
// the changed player, the two player groups, the moving ball with its
// speeds and time-out, marks, times and the average, the end of a run, a
// start or a close during a trial, the focus sink, and every control whole.
#include "vision/ui/frmSportsVisionTest.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/VisionInput.h"
#include "vision/ui/frmVisionMenu.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::vision;

namespace {

class SportsVisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return now; }, 1'000'000);
        HoldRandomSeedForTest(5u);
    }
    void TearDown() override
    {
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    // The window of the menu's button for a test (0, 2 or 3).
    frmSportsVisionTest* Open(int test)
    {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        EXPECT_TRUE(menu->btnTest[test]->isEnabled());
        menu->btnTest[test]->click();
        EXPECT_EQ(gActiveFormName, QStringLiteral("frmSportsVisionTest"));
        EXPECT_EQ(gMenuArea, QStringLiteral("SportsVision"));
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmSportsVisionTest>(QStringLiteral("frmSportsVisionTest"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    // The wait ends: the stimulus shows.
    void Stimulus(frmSportsVisionTest* w)
    {
        ASSERT_TRUE(w->Timer1->isActive());
        now += qint64(w->Timer1->interval()) * 1000;
        w->Timer1_Timer();
        ASSERT_EQ(w->StimulusFlag(), 1);
    }

    // A press and release on a free corner of the picture.
    static void Answer(frmSportsVisionTest* w, Qt::MouseButton button)
    {
        test::MouseClick(w->Picture1, button, QPoint(3, w->Picture1->height() - 3));
    }
    static Qt::MouseButton ButtonOf(short side) { return side == 0 ? Qt::LeftButton : Qt::RightButton; }
    static Qt::MouseButton OtherButton(short side) { return side == 0 ? Qt::RightButton : Qt::LeftButton; }

    qint64 now = 3'000'000;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(SportsVisionTest, EachTestSetsItselfUp)
{
    struct Case {
        int test;
        const char* prompt;
        bool sizeList, speedList, strip;
    };
    const Case cases[] = {
        {0, "真中の選手と同じ選手が右または左に現れたら、右ボタン又は左ボタンをクリックしてください。", true, false, false},
        {2, "短時間に画面を見て、選手の数の多い側のボタン（右ボタン又は左ボタン）をクリックしてください。", true, false, false},
        {3, "中央に右のボールか左のボールが表示されます。表示されたボールに従って、右ボタン又は左ボタンをクリックしてください。",
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        frmSportsVisionTest* w = Open(c.test);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Test(), c.test);
        EXPECT_EQ(w->lblPrompt->text(), QString::fromUtf8(c.prompt));
        EXPECT_EQ(w->cmbSize->isVisible(), c.sizeList);
        EXPECT_EQ(w->cmbSpeed->isVisible(), c.speedList);
        EXPECT_EQ(w->picTest->isVisible(), c.strip);
        EXPECT_EQ(w->picBallL->isVisible(), c.strip);
        EXPECT_EQ(w->lblClickRB->isVisible(), c.strip);
        EXPECT_EQ(w->cmbSpeed->currentText(), QStringLiteral(" 普通 "));
        EXPECT_DOUBLE_EQ(w->Speed(), 3);
        if (c.sizeList) {
            EXPECT_EQ(w->cmbSize->currentText(), QStringLiteral(" 中 "));
        }
        int players = 0;
        for (QLabel* p : w->imgPlayer1)
            players += p->isVisible();
        EXPECT_EQ(players, c.test == 0 ? 6 : 0);
        EXPECT_EQ(w->imgBrown[0]->isVisible(), c.test == 0);
        EXPECT_EQ(test::LayoutProblems(w).join(u'\n').toStdString(), "");
        // The field's fill shows inside, the background outside.
        if (c.sizeList) {
            const QImage& img = w->Picture1->Canvas().Image();
            EXPECT_EQ(img.pixelColor(int(w->Field().cx) + 30, int(w->Field().cy) + 60), QColor(0, 192, 0));
            EXPECT_EQ(img.pixelColor(3, 3), QColor(0, 128, 0));
        }
    }
}

TEST_F(SportsVisionTest, PlayerChangeRunMarksTimesAndAverage)
{
    frmSportsVisionTest* w = Open(0);
    ASSERT_TRUE(w);
    // Before a start a press does nothing but take the focus away.
    Answer(w, Qt::LeftButton);
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("click01.wav")), 0);
    EXPECT_EQ(w->lblAns[0]->text(), QString());

    w->btnStart->click();
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("start04.wav")), 1);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1500);
    // A press during the wait does nothing.
    Answer(w, Qt::LeftButton);
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("click01.wav")), 0);
    EXPECT_TRUE(w->Timer1->isActive());

    short previous = 0;
    int rights = 0;
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        Stimulus(w);
        const short a = w->ChangedPlayer();
        EXPECT_NE(a, previous);
        previous = a;
        EXPECT_EQ(w->RightSide(), a % 2);
        EXPECT_TRUE(w->imgBrown[1]->isVisible());
        EXPECT_FALSE(w->imgPlayer1[a]->isVisible());
        EXPECT_EQ(w->imgBrown[1]->pos(), w->imgPlayer1[a]->pos());
        now += 450'000;
        if (trial % 3 == 2) {
            Answer(w, trial == 5 ? Qt::MiddleButton : OtherButton(w->RightSide()));
            EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("誤り"));
            EXPECT_EQ(w->lblTime[trial]->text(), QString());
        } else {
            // A press on a player is a press on the picture.
            test::MouseClick(w->imgPlayer1[(a + 1) % 6], ButtonOf(w->RightSide()));
            ++rights;
            EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("正解"));
            EXPECT_EQ(w->lblTime[trial]->text(), QStringLiteral("0.45"));
        }
        // The changed player is back; the next wait is 500..1500 ms.
        EXPECT_FALSE(w->imgBrown[1]->isVisible());
        EXPECT_TRUE(w->imgPlayer1[a]->isVisible());
        if (trial < 9) {
            EXPECT_TRUE(w->Timer1->isActive());
            EXPECT_GE(w->WaitMs(), 500);
            EXPECT_LE(w->WaitMs(), 1500);
            EXPECT_EQ(w->Timer1->interval(), w->WaitMs());
        }
    }
    EXPECT_EQ(w->lblAns[10]->text(), QString::number(rights));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.45"));
    EXPECT_FALSE(w->Timer1->isActive());
    // The end message opens once the last press is released.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しました。")});
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("end01.wav")), 1);
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("click01.wav")), 10);
    // After the run a press does nothing.
    Answer(w, Qt::LeftButton);
    EXPECT_EQ(w->SoundsPlayed(QStringLiteral("click01.wav")), 10);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // A new start empties all 22 cells.
    w->btnStart->click();
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(w->lblTime[i]->text(), QString());
        EXPECT_EQ(w->lblAns[i]->text(), QString());
    }
}

TEST_F(SportsVisionTest, PlayerCountHalvesDifferByOneAndTheMarkCellIsLit)
{
    frmSportsVisionTest* w = Open(2);
    ASSERT_TRUE(w);
    w->btnStart->click();
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        Stimulus(w);
        int left = 0, right = 0;
        for (QLabel* p : w->imgPlayer1) {
            if (!p->isVisible())
                continue;
            (p->x() + p->width() / 2.0 < w->Field().cx ? left : right)++;
        }
        EXPECT_EQ(std::abs(left - right), 1);
        EXPECT_GE(std::min(left, right), 2);
        EXPECT_LE(std::min(left, right), 5);
        EXPECT_EQ(w->RightSide(), right > left ? 1 : 0);
        EXPECT_EQ(w->lblAns[trial]->palette().color(QPalette::Window), QColor(255, 192, 192));
        now += 700'000;
        Answer(w, trial % 2 ? OtherButton(w->RightSide()) : ButtonOf(w->RightSide()));
        EXPECT_EQ(w->lblAns[trial]->text(), trial % 2 ? QStringLiteral("誤り") : QStringLiteral("正解"));
        EXPECT_EQ(w->lblAns[trial]->palette().color(QPalette::Window), QColor(255, 255, 255));
        if (trial < 9) {
            EXPECT_GE(w->WaitMs(), 700);
            EXPECT_LE(w->WaitMs(), 1200);
        }
    }
    EXPECT_EQ(w->lblAns[10]->text(), QStringLiteral("5"));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.70"));
}

TEST_F(SportsVisionTest, MovingBallAnswersAndTimesOut)
{
    frmSportsVisionTest* w = Open(3);
    ASSERT_TRUE(w);
    const int intervals[5] = {60, 30, 20, 15, 12};
    w->btnStart->click();
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        // A speed chosen between trials applies from the next trial.
        w->cmbSpeed->setCurrentIndex(trial % 5);
        w->cmbSpeed_Click();
        Stimulus(w);
        EXPECT_TRUE(w->BallRunning());
        EXPECT_EQ(w->Timer2->interval(), intervals[trial % 5]);
        EXPECT_EQ(w->RightSide(), w->BallSide());
        // Frames: the strip shows the chosen ball.
        for (int k = 0; k < 10; ++k)
            w->Timer2_Timer();
        const QImage& strip = w->picTest->Canvas().Image();
        const QColor centre = strip.pixelColor(w->Ball().X() + RoundToInt(61 * w->Ball().Scale() / 2),
                                               w->Ball().Y() + RoundToInt(61 * w->Ball().Scale() / 2));
        EXPECT_NE(centre, QColor(0, 128, 0));
        // No answer yet: the ball goes on.
        EXPECT_EQ(w->StimulusFlag(), 1);
        if (trial == 3) {
            // No press: the 94th tick ends the trial with "時間".
            for (int k = 10; k < 93; ++k)
                w->Timer2_Timer();
            EXPECT_EQ(w->StimulusFlag(), 1);
            w->Timer2_Timer();
            EXPECT_EQ(w->StimulusFlag(), 0);
            EXPECT_FALSE(w->BallRunning());
            EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("時間"));
            EXPECT_EQ(w->lblTime[trial]->text(), QString());
        } else if (trial == 4) {
            now += 300'000;
            Answer(w, Qt::MiddleButton);
            EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("時間"));
        } else {
            now += 500'000;
            const bool right = trial % 2 == 0;
            Answer(w, right ? ButtonOf(w->BallSide()) : OtherButton(w->BallSide()));
            EXPECT_FALSE(w->BallRunning());
            EXPECT_EQ(w->lblAns[trial]->text(), right ? QStringLiteral("正解") : QStringLiteral("誤り"));
        }
        if (trial < 9) {
            EXPECT_GE(w->WaitMs(), 300);
            EXPECT_LE(w->WaitMs(), 600);
        }
    }
    EXPECT_EQ(w->lblAns[10]->text(), QStringLiteral("4"));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.50"));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(SportsVisionTest, AStartOrACloseDuringATrialLeavesOneCleanRun)
{
    frmSportsVisionTest* w = Open(0);
    ASSERT_TRUE(w);
    w->btnStart->click();
    Stimulus(w);
    const short a = w->ChangedPlayer();
    w->btnStart->click();
    EXPECT_EQ(w->StimulusFlag(), 0);
    EXPECT_FALSE(w->imgBrown[1]->isVisible());
    EXPECT_TRUE(w->imgPlayer1[a]->isVisible());
    EXPECT_EQ(w->Timer1->interval(), 1500);
    Answer(w, Qt::LeftButton);
    EXPECT_EQ(w->lblAns[0]->text(), QString());

    // Keys typed into the focus sink never pile up.
    w->txtDummy->setText(QString());
    test::KeyPress(w->txtDummy, Qt::Key_A);
    test::KeyPress(w->txtDummy, Qt::Key_B);
    EXPECT_EQ(w->txtDummy->text(), QString());

    // A close while the ball runs ends it and shows the menu.
    frmSportsVisionTest* ball = Open(3);
    ASSERT_TRUE(ball);
    ball->btnStart->click();
    Stimulus(ball);
    ASSERT_TRUE(ball->BallRunning());
    ball->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmSportsVisionTest")));
    auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}
