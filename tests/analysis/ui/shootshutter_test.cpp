// The shot-analysis window opened from the main menu: its state after
// opening, the proposals that the ball distance and the target write, a shot
// with its results and traces, Clear (also during a shot), the keeper-speed
// check, closing during a shot, and every control whole on screen.
#include "analysis/ui/frmShootShutter.h"

#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/Pump.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTextEdit>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Each test opens the window afresh through Open() and reads it through the static helpers, which
// turn boxes and labels into string lists, so one comparison covers a whole group.
class ShootShutter : public ::testing::Test {
protected:
    // Goes the user's way, through the menu's button, then looks the window up by name. The result
    // can be null: ASSERT macros need a void function, so this one merely records the failure, and
    // each test asserts the pointer before using it.
    frmShootShutter* Open()
    {
        road.Reset();
        InstallShippedHelpFile();
        frmMainMenu* menu = road.MainMenu(11);
        EXPECT_TRUE(menu->Command2->isEnabled());
        menu->Command2->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmShootShutter>(QStringLiteral("frmShootShutter"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    // Lets a running shot fly to its end (bounded).
    static void WaitForShot(frmShootShutter* w)
    {
        // The shot advances as events are handled, so the loop pumps them instead of sleeping.
        // After 20 seconds it gives up and the check below fails, where a stuck shot would
        // otherwise hang the run.
        QElapsedTimer t;
        t.start();
        while (w->ShotRunning() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(w->ShotRunning());
    }

    static void WaitFor(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    static QStringList Texts(const std::array<QLineEdit*, 5>& boxes)
    {
        QStringList t;
        for (QLineEdit* b : boxes)
            t << b->text();
        return t;
    }

    static QStringList Results(frmShootShutter* w, int row)
    {
        return {w->lblTime[row]->text(), w->lblGkTime[row]->text(), w->lblShut[row]->text(), w->lblDefTime[row]->text()};
    }

    // Twenty strings, row by row. The tests join them with nothing between, so the result is empty
    // exactly when each label is.
    static QStringList AllResults(frmShootShutter* w)
    {
        QStringList all;
        for (int k = 0; k < 5; ++k)
            all << Results(w, k);
        return all;
    }

    // Eight single boxes, then the five ball speeds, then the five angles, row 0 first: 18
    // entries. The expected list in the first test relies on this order, with speed 60 as its
    // ninth entry and angle 31 as its fourteenth.
    static QStringList Inputs(frmShootShutter* w)
    {
        QStringList all = {w->txtScreen->text(),   w->txtGkKyori->text(),   w->txtBallDistance->text(),
                           w->txtGkDelay->text(),  w->txtGkSpeed->text(),   w->txtSpeedDown->text(),
                           w->txtHeight->text(),   w->txtBndSpeed->text()};
        return all + Texts(w->txtBallSpeed) + Texts(w->txtBallAngle);
    }

    // Declared first, so the temporary folders exist before the other two members and outlive
    // them: members are destroyed in reverse order.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};



TEST_F(ShootShutter, OpensWithTheDefaultsAndTheUpperProposals)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(gMenuArea, QStringLiteral("Kenkyu"));
    EXPECT_EQ(Inputs(w), QStringList({"12", "3", "20", "0.3", "14", "5", "80", "90", "60", "70", "80", "90", "100", "31",
                                      "22", "18", "15", "13"}));
    EXPECT_TRUE(w->optGoal[0]->isChecked());
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(w->btnCalc[k]->isVisible()) << k;
        EXPECT_TRUE(w->txtBallAngle[k]->isVisible()) << k;
    }
    EXPECT_TRUE(w->imgGK[0]->isVisible());
    EXPECT_TRUE(w->imgGK[1]->isVisible());
    EXPECT_FALSE(w->shpGK[0]->isVisible());
    EXPECT_FALSE(w->fraHelp->isVisible());
    EXPECT_EQ(AllResults(w).join(QString()), QString());
    // The side-view mapping: ball at 20 m, screen at 12 m, keeper at 3 m.
    EXPECT_EQ(w->shpBall[0]->x(), 497);
    EXPECT_EQ(w->shpBall[0]->y(), 193 - 6);
    // Screen and keeper fit x = 100 + 20 per metre: 12 m gives 340 and 3 m gives 160. The ball at
    // 20 m lies 3 to the left of the 500 this gives.
    EXPECT_EQ(w->shpShutter->x(), 340);
    EXPECT_EQ(w->shpShutter->height(), 34);
    EXPECT_EQ(w->imgGK[0]->x(), 160);
    EXPECT_EQ(w->imgGK[1]->y(), 193 - 37);
    // The window frame lies on the screen.
    EXPECT_GE(w->frameGeometry().left(), 0);
    EXPECT_GE(w->frameGeometry().top(), 0);
}

TEST_F(ShootShutter, TargetAndDistanceRewriteTheProposals)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    // Values that differ from the proposals, so their disappearance below shows that choosing a
    // target rewrites whole columns, edited rows included.
    w->txtBallSpeed[2]->setText(QStringLiteral("111"));
    w->txtBallAngle[2]->setText(QStringLiteral("7"));
    w->optGoal[1]->click();
    EXPECT_EQ(Texts(w->txtBallSpeed), QStringList({"60", "70", "80", "90", "100"}));
    EXPECT_EQ(Texts(w->txtBallAngle), QStringList({"27", "19", "14", "12", "10"}));
    w->optGoal[0]->click();
    w->txtBallDistance->setText(QStringLiteral("9"));
    // At 9 m instead of 20 m each speed is 11 lower, 60 becoming 49, and the angles are proposed
    // anew as well.
    EXPECT_EQ(Texts(w->txtBallSpeed), QStringList({"49", "59", "69", "79", "89"}));
    EXPECT_EQ(Texts(w->txtBallAngle), QStringList({"28", "22", "18", "17", "16"}));
    // The row up-downs follow their boxes and write whole numbers back.
    EXPECT_EQ(w->updBallSpeed[0]->value(), 49);
    // The box holds 16 from the proposal, so one step up must give 17; an up-down that had not
    // followed its box would write another number.
    w->updBallAngle[4]->stepBy(1);
    EXPECT_EQ(w->txtBallAngle[4]->text(), QStringLiteral("17"));
    // The delay up-down writes tenths of a second.
    w->updDelay->setValue(1);
    EXPECT_EQ(w->txtGkDelay->text(), QStringLiteral("0.1"));
    w->updDelay->setValue(30);
    EXPECT_EQ(w->txtGkDelay->text(), QStringLiteral("3.0"));
    // A keeper distance typed moves both keepers at once.
    w->txtGkKyori->setText(QStringLiteral("5"));
    EXPECT_EQ(w->imgGK[0]->x(), 200);
    EXPECT_EQ(w->imgGK[1]->x(), 200);
}

TEST_F(ShootShutter, ShotShowsItsResultsAndClearEmptiesResultsAndTraces)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    // A deep copy, so later drawing on the canvas cannot change it. It serves both pictures, which
    // are alike while empty, as the checks after Clear confirm.
    const QImage clean = w->Picture1[0]->Canvas().Image().copy();
    const QStringList inputs = Inputs(w);
    w->chkGkDisp->click();
    w->btnCalc[0]->click();
    EXPECT_TRUE(w->ShotRunning());
    EXPECT_EQ(w->KickSoundsPlayed(), 1);
    WaitForShot(w);
    // The four values hang together: with the default delay of 0.3, 1.46 - 0.30 = 1.16, and 1.16 -
    // 0.23 = 0.93. Row 4 below fits too: 0.76 - 0.30 = 0.46, and 0.46 - 0.30 = 0.16.
    EXPECT_EQ(Results(w, 0), QStringList({"1.46", "1.16", "0.23", "0.93"}));
    EXPECT_NE(w->Picture1[0]->Canvas().Image(), clean);
    EXPECT_NE(w->Picture1[1]->Canvas().Image(), clean);
    // The screened keeper's range is shorter than the free keeper's.
    EXPECT_LT(w->shpGK[0]->width(), w->shpGK[1]->width());
    // Left of 100, the x of 0 m, so the ball has flown the whole distance.
    EXPECT_LT(w->shpBall[0]->x(), 100);

    w->btnCalc[4]->click();
    WaitForShot(w);
    EXPECT_EQ(Results(w, 4), QStringList({"0.76", "0.46", "0.30", "0.16"}));
    EXPECT_EQ(Results(w, 0), QStringList({"1.46", "1.16", "0.23", "0.93"}));

    w->btnClear->click();
    EXPECT_EQ(AllResults(w).join(QString()), QString());
    EXPECT_EQ(w->Picture1[0]->Canvas().Image(), clean);
    EXPECT_EQ(w->Picture1[1]->Canvas().Image(), clean);
    EXPECT_EQ(Inputs(w), inputs);
    EXPECT_EQ(w->shpBall[0]->x(), 497);
}

TEST_F(ShootShutter, ClearDuringAShotEndsItWithoutResults)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    w->btnCalc[1]->click();
    WaitFor(200);
    ASSERT_TRUE(w->ShotRunning());
    // Another row's button is ignored while the shot runs.
    w->btnCalc[2]->click();
    EXPECT_EQ(w->ShotRow(), 1);
    w->btnClear->click();
    EXPECT_FALSE(w->ShotRunning());
    // Events are pumped a little longer, so that a step still pending after Clear would have the
    // chance to write results.
    WaitFor(100);
    EXPECT_EQ(AllResults(w).join(QString()), QString());

    // The running row's button stops the shot with the time reached.
    w->btnCalc[3]->click();
    WaitFor(150);
    w->btnCalc[3]->click();
    EXPECT_FALSE(w->ShotRunning());
    EXPECT_FALSE(w->lblTime[3]->text().isEmpty());
    EXPECT_LT(w->lblTime[3]->text().toDouble(), 0.85);
}

// The limit is inclusive: 4.9 is refused, 5 accepted. The refusal comes before the kick, so no
// sound is counted.
TEST_F(ShootShutter, KeeperSpeedBelowFiveSecondsRefusesTheShot)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    w->txtGkSpeed->setText(QStringLiteral("4.9"));
    w->btnCalc[0]->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("ゴールキーパーの速度を正しく入力してください。"));
    EXPECT_FALSE(w->ShotRunning());
    EXPECT_EQ(w->KickSoundsPlayed(), 0);
    w->txtGkSpeed->setText(QStringLiteral("5"));
    w->btnCalc[0]->click();
    EXPECT_TRUE(w->ShotRunning());
    w->btnClear->click();
}

TEST_F(ShootShutter, ClosingDuringAShotEndsItAndShowsTheMenu)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    // Becomes null when the window is destroyed, which the wait below looks for. The raw pointer
    // must not be used after the close.
    QPointer<frmShootShutter> alive(w);
    w->btnCalc[0]->click();
    WaitFor(100);
    w->Command1->click();
    test::WindowRoad::Settle();
    EXPECT_TRUE(test::PumpUntil([&alive] { return !alive; }, 30000));
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ShootShutter, WedgePassPrecedesTheShot)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    w->chkKusabi->click();
    EXPECT_FALSE(w->imgPly2[0]->isVisible());
    EXPECT_TRUE(w->imgPly2[1]->isVisible());
    w->btnCalc[0]->click();
    // The upper ball is on its way to the screen player (its first step is
    // awaited, bounded only against a hang); the lower one waits.
    EXPECT_TRUE(test::PumpUntil([w] { return w->shpBall[0]->x() < 497; }, 30000));
    EXPECT_EQ(w->shpBall[1]->x(), 497);
    // The pass takes no shot time: the clock still stands at 0 while the upper ball moves, and the
    // results below equal those of a shot without a pass.
    EXPECT_DOUBLE_EQ(w->Model().Clock(), 0.0);
    WaitForShot(w);
    EXPECT_EQ(Results(w, 0), QStringList({"1.46", "1.16", "0.23", "0.93"}));
}

TEST_F(ShootShutter, EveryControlIsWholeAndTheHelpPanelOpens)
{
    frmShootShutter* w = Open();
    ASSERT_TRUE(w);
    test::WindowRoad::Settle();
    // The problems are joined into one string, so a failure prints the whole list.
    EXPECT_EQ(test::LayoutProblems(w).join(u'\n').toStdString(), "");
    w->btnHelp[0]->click();
    EXPECT_TRUE(w->fraHelp->isVisible());
    EXPECT_EQ(test::PanelLayoutProblems(w->fraHelp).join(u'\n').toStdString(), "");
    EXPECT_GE(w->cmbHelp->count(), 3);
    w->cmbHelp->setCurrentIndex(0);
    // Called directly, because setting the index to 0 emits no change signal when it is 0 already.
    w->cmbHelp_Click();
    EXPECT_FALSE(w->rtfSetumei->toPlainText().isEmpty());
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
}

}  // namespace
