// The gaze-movement test opened from the sports-vision menu, on an injected
// counter (one tick a microsecond) and a held random seed: the goal layout,
// the variants, the three steps of a trial paced by keys and pitch presses
// or by clicks on the target, the player and the ball, the ten times and
// their average, the side of the target and of the raised hand, the start
// mark that the second variant's foreperiod leaves alone, and every control
// whole on screen.
#include "vision/ui/frmPlayViewGame1.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/VisionInput.h"
#include "vision/ui/frmVisionMenu.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::vision;

namespace {

class PlayViewGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return now; }, 1'000'000);
        HoldRandomSeedForTest(77u);
    }
    void TearDown() override
    {
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    frmPlayViewGame1* Open()
    {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        menu->btnTest[4]->click();
        EXPECT_EQ(gActiveFormName, QStringLiteral("frmPlayViewGame1"));
        EXPECT_EQ(gMenuArea, QStringLiteral("Test"));
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmPlayViewGame1>(QStringLiteral("frmPlayViewGame1"));
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    static void Variant(frmPlayViewGame1* w, int variant)
    {
        w->cmbTest->setCurrentIndex(variant - 1);
        w->cmbTest_Click();
    }

    static void Key(frmPlayViewGame1* w) { test::KeyPress(w->Picture1, Qt::Key_Space); }
    static void Click(QWidget* picture) { test::MouseClick(picture); }

    // The raised-hand picture and the side's standing players.
    static QLabel* Raised(frmPlayViewGame1* w) { return w->Side() >= 1 ? w->ImgPlyR[3] : w->ImgPlyL[3]; }
    static int RaisedIndex(frmPlayViewGame1* w) { return w->PlayerDraw() == 0 ? 0 : w->PlayerDraw() == 1 ? 1 : 2; }
    static QLabel* Standing(frmPlayViewGame1* w, int k) { return w->Side() >= 1 ? w->ImgPlyR[k] : w->ImgPlyL[k]; }

    static int StandingPlayers(frmPlayViewGame1* w)
    {
        int n = 0;
        for (int k = 0; k < 3; ++k)
            n += int(w->ImgPlyL[k]->isVisible()) + int(w->ImgPlyR[k]->isVisible());
        return n;
    }

    qint64 now = 10'000'000;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(PlayViewGame, OpensWithTheGoalTheKeeperAndTheFirstVariant)
{
    frmPlayViewGame1* w = Open();
    ASSERT_TRUE(w);
    const double sw = w->Picture1->Canvas().ScaleWidth();
    EXPECT_DOUBLE_EQ(w->Unit(), sw / 50);
    EXPECT_DOUBLE_EQ(w->GoalWidth(), 7.32 * sw / 50);
    EXPECT_DOUBLE_EQ(w->GoalLineY(), 5 * sw / 50);
    // The keeper stands centred on the goal line; the target's top is his.
    EXPECT_NEAR(w->imgGK->x() + w->imgGK->width() / 2.0, w->GoalCentreX(), 1.0);
    EXPECT_NEAR(w->imgGK->y() + w->imgGK->height(), w->GoalLineY(), 1.0);
    EXPECT_EQ(w->lblGoalPos->y(), w->imgGK->y());
    // The goal line is drawn white across the picture, the goal area below it.
    const QImage& img = w->Picture1->Canvas().Image();
    const int line = int(w->GoalLineY());
    EXPECT_EQ(img.pixelColor(5, line), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(int(sw) - 5, line), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(5, line + 30), QColor(0, 128, 0));

    EXPECT_EQ(w->Variant(), 1);
    EXPECT_EQ(w->cmbTest->count(), 2);
    EXPECT_TRUE(w->lblTest01->isVisible());
    EXPECT_FALSE(w->lblStep1[0]->isVisible());
    Variant(w, 2);
    EXPECT_FALSE(w->lblTest01->isVisible());
    for (QLabel* l : {w->lblStep1[0], w->lblStep1[1], w->lblStep2[0], w->lblStep2[1], w->lblStep3[0], w->lblStep3[1]})
        EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_FALSE(w->lblGoalPos->isVisible());
    EXPECT_FALSE(w->imgBall->isVisible());
    EXPECT_FALSE(w->ImgPlyL[3]->isVisible() || w->ImgPlyR[3]->isVisible());
}

TEST_F(PlayViewGame, KeysAndPitchPressesPaceTenTimedTrials)
{
    frmPlayViewGame1* w = Open();
    ASSERT_TRUE(w);
    // Keys before the start do nothing.
    Key(w);
    EXPECT_EQ(w->StepState(), 0);
    w->btnStart->click();
    EXPECT_EQ(w->StepState(), 1);
    EXPECT_TRUE(w->lblGoalPos->isVisible());
    const qint64 times[10] = {1'234'000, 987'650, 1'500'049, 2'000'000, 812'345, 1'111'150, 999'999, 1'300'000, 1'050'000, 1'700'000};
    double sum = 0;
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        ASSERT_EQ(w->StepState(), 1);
        ASSERT_TRUE(w->lblGoalPos->isVisible());
        EXPECT_EQ(StandingPlayers(w), 6);
        now += times[trial] / 2;
        // Alternate keys and presses on the pitch itself.
        if (trial % 2)
            test::MousePress(w->Picture1, Qt::LeftButton, QPoint(5, w->Picture1->height() - 5));
        else
            Key(w);
        ASSERT_EQ(w->StepState(), 2);
        EXPECT_FALSE(w->lblGoalPos->isVisible());
        QLabel* raised = Raised(w);
        EXPECT_TRUE(raised->isVisible());
        const int k = RaisedIndex(w);
        EXPECT_FALSE(Standing(w, k)->isVisible());
        EXPECT_EQ(raised->pos(), Standing(w, k)->pos());
        // A press on a player picture is not a press on the pitch.
        test::MousePress(w->ImgPlyL[0], Qt::LeftButton);
        EXPECT_EQ(w->StepState(), 2);
        Key(w);
        ASSERT_EQ(w->StepState(), 3);
        EXPECT_TRUE(w->imgBall->isVisible());
        // After a key the player whose hand went up stands again.
        EXPECT_FALSE(raised->isVisible());
        EXPECT_TRUE(Standing(w, k)->isVisible());
        now += times[trial] - times[trial] / 2;
        Key(w);
        sum += std::round(times[trial] / 100.0) / 10000.0;
        EXPECT_EQ(w->lblTime[trial]->text(), FormatTrialTime(times[trial] / 1e6));
        if (trial < 9) {
            EXPECT_EQ(w->lblTime[10]->text(), QString());
        }
    }
    EXPECT_EQ(w->lblTime[0]->text(), QStringLiteral("1.23"));
    EXPECT_EQ(w->lblTime[10]->text(), FormatTrialTime(sum / 10));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("1.27"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("終了しました。")));
    // After the run: ball hidden, six players standing, keys and presses do nothing.
    EXPECT_FALSE(w->imgBall->isVisible());
    EXPECT_EQ(StandingPlayers(w), 6);
    EXPECT_EQ(w->ReadyFlag(), 0);
    const int sounds = w->ClickSoundsPlayed();
    Key(w);
    test::MousePress(w->Picture1, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(w->ClickSoundsPlayed(), sounds);
    EXPECT_EQ(w->lblTime[0]->text(), QStringLiteral("1.23"));
    // A new start empties the row.
    w->btnStart->click();
    EXPECT_EQ(w->lblTime[0]->text(), QString());
    EXPECT_EQ(w->lblTime[10]->text(), QString());
}

TEST_F(PlayViewGame, TheTargetGoesRightThreeTimesInFourAndTheHandIsOnItsSide)
{
    frmPlayViewGame1* w = Open();
    ASSERT_TRUE(w);
    HoldRandomSeedForTest(std::nullopt);  // each set-up seeds from the clock
    int right = 0;
    const int n = 800;
    for (int i = 0; i < n; ++i) {
        SetClockForTest([i] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addMSecs(i * 37); });
        w->SetUpGoalTarget();
        const bool toRight = w->Side() >= 1;
        right += toRight;
        // The target in the goal on its side, the keeper on the other.
        if (toRight) {
            EXPECT_NEAR(w->lblGoalPos->x(), w->GoalCentreX(), 0.5);
            EXPECT_LT(w->imgGK->x(), w->GoalCentreX());
        } else {
            EXPECT_LT(w->lblGoalPos->x(), w->GoalCentreX());
            EXPECT_GT(w->imgGK->x(), w->GoalCentreX());
        }
        EXPECT_GE(w->Foreperiod(), 1000);
        EXPECT_LE(w->Foreperiod(), 1999);
        w->ShowRaisedHand();
        EXPECT_TRUE(Raised(w)->isVisible());
        EXPECT_FALSE((toRight ? w->ImgPlyL[3] : w->ImgPlyR[3])->isVisible());
    }
    SetClockForTest({});
    EXPECT_GT(right, n * 0.68);
    EXPECT_LT(right, n * 0.82);
}

TEST_F(PlayViewGame, ClickVariantKeepsTheStartMarkWhereTheTargetAppeared)
{
    frmPlayViewGame1* w = Open();
    ASSERT_TRUE(w);
    Variant(w, 2);
    w->btnStart->click();
    ASSERT_EQ(w->StepState(), 1);
    EXPECT_TRUE(w->lblGoalPos->isVisible());
    ASSERT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), w->Foreperiod());
    EXPECT_GE(w->Foreperiod(), 1000);
    EXPECT_LE(w->Foreperiod(), 1999);
    EXPECT_EQ(w->lblStep1[0]->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Keys and pitch presses do not step this variant.
    Key(w);
    test::MousePress(w->Picture1, Qt::LeftButton, QPoint(5, w->Picture1->height() - 5));
    EXPECT_EQ(w->StepState(), 1);
    // Clicks out of their step do nothing.
    Click(w->imgBall);
    EXPECT_EQ(w->StepState(), 1);

    now += 400'000;
    Click(w->lblGoalPos);
    ASSERT_EQ(w->StepState(), 2);
    EXPECT_EQ(w->lblStep1[0]->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(w->lblStep2[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Another player's picture does nothing.
    Click(Standing(w, (RaisedIndex(w) + 1) % 3));
    EXPECT_EQ(w->StepState(), 2);
    // The foreperiod ends during the trial: the start mark stays.
    const qint64 start = gPerfCountStart;
    now += 300'000;
    w->Timer1_Timer();
    EXPECT_EQ(gPerfCountStart, start);
    EXPECT_FALSE(w->Timer1->isActive());
    // Keys still do not step this variant.
    Key(w);
    EXPECT_EQ(w->StepState(), 2);

    QLabel* raised = Raised(w);
    Click(raised);
    ASSERT_EQ(w->StepState(), 3);
    EXPECT_TRUE(w->imgBall->isVisible());
    EXPECT_TRUE(raised->isVisible());  // the hand stays up while the ball shows
    now += 512'000;
    Click(w->imgBall);
    EXPECT_EQ(w->lblTime[0]->text(), QStringLiteral("1.21"));
    EXPECT_EQ(w->StepState(), 1);
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(PlayViewGame, EveryControlIsWholeInBothVariants)
{
    frmPlayViewGame1* w = Open();
    ASSERT_TRUE(w);
    for (int variant : {1, 2}) {
        Variant(w, variant);
        w->btnStart->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(test::LayoutProblems(w).join(u'\n').toStdString(), "") << "variant " << variant;
    }
    w->btnEnd->click();
    test::WindowRoad::Settle();
    auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}
