// The pass-analysis window offscreen: opened from the main menu, the input
// checks and their messages, the arrow controls, the case colours, the slider
// frame, the overlays on both pitches, the automatic animation on a clock the
// test moves, dragging the pieces, and every control whole and reachable on
// the window.
#include "analysis/ui/frmPassAnalysis.h"
#include "board/PieceWork.h"
#include "board/ui/BoardControls.h"
#include "platform/Clock.h"
#include "render/ui/PictureBox.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kv;

namespace {

void Press(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

void Type(QLineEdit* box, const QString& text, int key = Qt::Key_Return)
{
    box->setText(text);
    Press(box, key);
}

void ClickLabel(QLabel* l)
{
    const QPointF at(2, 2);
    QMouseEvent down(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(l, &down);
    QCoreApplication::sendEvent(l, &up);
}

// A click on the upper (or lower) half of an arrow pair.
void ClickArrow(QWidget* upDown, bool up)
{
    const QPointF at(upDown->width() / 2.0, up ? upDown->height() / 4.0 : upDown->height() * 3.0 / 4.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, upDown->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, upDown->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(upDown, &down);
    QCoreApplication::sendEvent(upDown, &release);
}

// The animation's clock, moved by the tests.
qint64 gFakeMs = 0;

QPoint Centre(const QWidget* w) { return w->geometry().center(); }

// A press, a move and a release on a piece image, positions in the image's
// pixels; the release comes where the grabbed point then lies.
void Drag(QWidget* img, QPointF grab, QPointF to)
{
    auto send = [img](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, img->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(img, &e);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
}

class PassAnalysisWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFakeMs = 100000;
        SetMonotonicClockForTest([] { return gFakeMs; });
    }
    void TearDown() override { SetMonotonicClockForTest({}); }

    // Moves the clock by ms in steps of 10 ms, a timer event after each,
    // until the animation ends; returns the steps taken.
    static int Run(frmPassAnalysis* w, int ms)
    {
        int steps = 0;
        for (int t = 0; t < ms && w->AnimRunning != 0; t += 10, ++steps) {
            gFakeMs += 10;
            w->Timer1_Timer();
        }
        return steps;
    }

    frmPassAnalysis* Open()
    {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(8);
        auto* entry = menu->findChild<QPushButton*>(QStringLiteral("Command3"));
        EXPECT_TRUE(entry && entry->isEnabled());
        if (!entry)
            return nullptr;
        entry->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmPassAnalysis>(QStringLiteral("frmPassAnalysis"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(PassAnalysisWindow, OpensFromTheMenuInItsStartStateAndGoesBack)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("パス危険度分析（失球危険範囲の分析）"));
    EXPECT_EQ(gMenuArea, QStringLiteral("kenkyu"));
    EXPECT_EQ(gPitchLength, 105.0f);  // whatever the menu's category
    EXPECT_EQ(gPitchWidth, 68.0f);
    EXPECT_FALSE(w->chkAite[0]->isChecked());
    EXPECT_TRUE(w->chkAite[1]->isChecked());
    EXPECT_FALSE(w->chkAite[2]->isChecked());
    EXPECT_TRUE(w->chkAite[3]->isChecked());
    EXPECT_TRUE(w->optBrDisp[0]->isChecked());
    EXPECT_TRUE(w->chkRange[1]->isChecked());
    EXPECT_FALSE(w->chkRange[0]->isChecked());
    EXPECT_FALSE(w->fraHelp->isVisible());
    EXPECT_EQ(w->Slider1->value(), 0);
    EXPECT_EQ(w->Slider1->maximum(), w->Model().SliderMax);
    EXPECT_EQ(w->lblBallSpeed->text(), "60");
    EXPECT_EQ(w->lblPlayerSpeed->text(), "12");
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(0, 0));

    w->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmPassAnalysis")));
    EXPECT_TRUE(forms::Find(QStringLiteral("frmMainMenu"))->isVisible());
}

TEST_F(PassAnalysisWindow, TwentyMetrePassShowsTheDefaultTable)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    const float s = w->Model().Scale;
    w->Model().PiecePos[kPassBall] = {250.0f, 400.0f};
    w->Model().PiecePos[kPassReceiver] = {250.0f, 400.0f - 20.0f * s};
    w->RecomputePassAnalysis(0);
    EXPECT_EQ(w->lblLen->text(), "20.0");
    EXPECT_EQ(w->lblPassTime[0]->text(), "1.44");
    EXPECT_EQ(w->lblPassTime[1]->text(), "1.20");
    EXPECT_EQ(w->lblPassTime[2]->text(), "1.30");
    const char* radius[5] = {"8.1", "6.4", "9.5", "7.1", "9.6"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(w->lblBrLen[c]->text(), radius[c]) << c;
}

TEST_F(PassAnalysisWindow, InputChecksGiveTheirMessagesAndCorrections)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    struct Case {
        const char* what;
        QLineEdit* box;
        const char* typed;
        int key;
        const char* message;  // nullptr: none
        const char* shown;
    };
    const Case cases[] = {
        {"ball speed below 20", w->txtData[0], "15", Qt::Key_Return, "ボールスピードは２０KM/H以上にしてください。", "20"},
        {"100 m time below 9", w->txtData[3], "8.5", Qt::Key_Return, "選手のスピードは９秒以上にしてください。", "9"},
        {"approach not a number", w->txtData[1], "x", Qt::Key_Return, nullptr, "0"},
        {"ball speed above the arrows' range", w->txtData[0], "150", Qt::Key_Return, nullptr, "120"},
        {"delay beyond the arrows' range", w->txtData[2], "3", Qt::Key_Return, nullptr, "2"},
        {"delay change out of range", w->txtActionDelay, "2.5", Qt::Key_Return,
         "-２～+２の範囲で、半角数字で入力してください。", "-0.2"},
        {"delay change not a number", w->txtActionDelay, "a", Qt::Key_Tab, "動作遅延は半角の数字で入力してください。", "-0.2"},
        {"ball-speed change not a number", w->txtBallSpeed, "b", Qt::Key_Tab, "球速は半角の数字で入力してください。", "10"},
        {"approach change not a number", w->txtCome, "c", Qt::Key_Return, "接近は半角の数字で入力してください。", "2"},
        {"speed change not a number", w->txtPlayerSpeed, "d", Qt::Key_Return, "速さは半角の数字で入力してください。", "-2"},
        {"speed change with Tab is left alone", w->txtPlayerSpeed, "e", Qt::Key_Tab, nullptr, "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        Type(c.box, QString::fromUtf8(c.typed), c.key);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages.front(), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));
    }
    // The corrected ball speed is what the arrows and the analysis use.
    Type(w->txtData[0], "15");
    EXPECT_EQ(w->updData[0]->value(), 20);
    EXPECT_FLOAT_EQ(w->Model().BallSpeed, float(20.0 / 3.6));
    // -2 and 2 are accepted as delay changes.
    dialogs.messages.clear();
    Type(w->txtActionDelay, "2");
    Type(w->txtActionDelay, "-2");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w->updActionDelay->value(), -20);
    EXPECT_EQ(w->lblActionDelay->text(), "0.0");  // the clamped base delay 2 plus -2
}

TEST_F(PassAnalysisWindow, DelayArrowsCountTenths)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    ClickArrow(w->updData[2], true);  // the upper arrow counts up
    EXPECT_EQ(w->txtData[2]->text(), "0.4");
    ClickArrow(w->updData[2], false);
    ClickArrow(w->updData[2], false);
    EXPECT_EQ(w->txtData[2]->text(), "0.2");
    Type(w->txtData[2], "0.5");
    EXPECT_EQ(w->updData[2]->value(), 5);
    EXPECT_EQ(w->txtData[2]->text(), "0.5");
    w->updData[2]->stepBy(1);
    EXPECT_EQ(w->txtData[2]->text(), "0.6");
    w->updActionDelay->stepBy(-1);
    EXPECT_EQ(w->txtActionDelay->text(), "-0.3");
    EXPECT_EQ(w->lblActionDelay->text(), "0.3");
}

TEST_F(PassAnalysisWindow, CaseColoursAndTheSliderFrame)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    w->optBrDisp[2]->click();
    EXPECT_EQ(w->CaseLineColor, QColor(255, 255, 192));
    EXPECT_EQ(w->Model().CaseNo, 2);
    w->optBrDisp[3]->click();
    EXPECT_EQ(w->Slider1->maximum(), w->Model().SliderMax);
    EXPECT_EQ(w->Model().SliderMax, RoundToInt(w->Model().PassTime[3] * 100.0));

    // "終": the last frame, the ball at the end of its travel.
    ClickLabel(w->lblTimeEnd);
    const PassModel& m = w->Model();
    EXPECT_EQ(w->Slider1->value(), m.SliderMax);
    EXPECT_NEAR(m.FrameBallX, m.PiecePos[kPassBall].x + m.BallVec3X, 0.01f);
    EXPECT_NEAR(m.FrameBallY, m.PiecePos[kPassBall].y + m.BallVec3Y, 0.01f);
    // A release on the slider's margins gives its ends; in between the
    // position across the track.
    w->Slider1_MouseUp(5.0f);  // 75 twips, inside the left margin
    EXPECT_EQ(w->Slider1->value(), 0);
    w->Slider1_MouseUp(float(w->Slider1->width()) - 2.0f);
    EXPECT_EQ(w->Slider1->value(), m.SliderMax);
    const float middle = (170.0f + (w->Slider1->width() * 15 - 340) / 2.0f) / 15.0f;
    w->Slider1_MouseUp(middle);
    EXPECT_NEAR(w->Slider1->value(), m.SliderMax / 2, 1);
    EXPECT_TRUE(m.gAnimRunTime > 0.0);
    // "始": back to the start.
    ClickLabel(w->lblTimeStart);
    EXPECT_EQ(w->Slider1->value(), 0);
    // At 0 with a delay of 0.3 s nothing has been run yet.
    w->ShowManualFrame();
    EXPECT_EQ(m.gAnimRunTime, 0.0);
    EXPECT_FLOAT_EQ(m.ReachRadiusPx[3], 0.1f);
}

TEST_F(PassAnalysisWindow, EveryControlIsWholeAndReachable)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(test::LayoutProblems(w).isEmpty()) << test::LayoutProblems(w).join(u'\n').toStdString();
    w->btnHelp[0]->click();
    ASSERT_TRUE(w->fraHelp->isVisible());
    ASSERT_EQ(w->cmbHelp->count(), 9);
    EXPECT_EQ(w->cmbHelp->itemText(0), QStringLiteral("この画面について"));
    EXPECT_EQ(w->cmbHelp->itemText(5), QStringLiteral("自動アニメ"));
    EXPECT_EQ(w->cmbHelp->itemText(6), QStringLiteral("ボールと選手を動かす"));
    w->cmbHelp->setCurrentIndex(4);
    w->cmbHelp_Click();
    EXPECT_TRUE(w->rtfSetumei->toPlainText().contains(QStringLiteral("「終」でパスの終了時間")));
    EXPECT_TRUE(test::PanelLayoutProblems(w->fraHelp).isEmpty())
        << test::PanelLayoutProblems(w->fraHelp).join(u'\n').toStdString();
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
}

TEST_F(PassAnalysisWindow, OverlaysStandOnTheModelWithTheirVisibilityAndStacking)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    const PassModel& m = w->Model();
    // Each piece on both pictures at the same place, centred on its centre.
    for (int code = 0; code < kPassPieceCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(w->imgPiece[code][0]->geometry(), w->imgPiece[code][1]->geometry());
        EXPECT_EQ(w->imgPiece[code][0]->parentWidget(), w->picPitch);
        EXPECT_EQ(w->imgPiece[code][1]->parentWidget(), w->picPitch2);
        const int half = code == kPassBall ? 4 : 6;
        EXPECT_EQ(w->imgPiece[code][0]->pos(), QPoint(int(m.PiecePos[code].x) - half, int(m.PiecePos[code].y) - half));
    }
    EXPECT_EQ(w->imgPiece[kPassBall][0]->size(), QSize(7, 7));
    EXPECT_EQ(w->imgPiece[kPassKeeper][1]->size(), QSize(11, 11));
    EXPECT_FALSE(w->imgPiece[kPassBall][0]->Picture().isNull());
    // The base danger circle and its cone on the left picture.
    const QRect c0 = w->shpBR[0]->geometry();
    EXPECT_NEAR(c0.width() / 2.0, m.DangerRadiusPx[0], 1.0);
    EXPECT_NEAR(c0.center().x() + 0.5, m.DangerCentre[0].x, 1.0);
    EXPECT_NEAR(c0.center().y() + 0.5, m.DangerCentre[0].y, 1.0);
    EXPECT_EQ(w->shpBR[0]->parentWidget(), w->picPitch2);
    EXPECT_FLOAT_EQ(w->linBR1[0]->X1(), m.DangerApex[0].x);
    const double r = std::hypot(w->linBR1[0]->X2() - m.DangerCentre[0].x, w->linBR1[0]->Y2() - m.DangerCentre[0].y);
    EXPECT_NEAR(r, m.DangerRadiusPx[0], 0.01);
    EXPECT_TRUE(w->shpBR[0]->isVisible());
    EXPECT_TRUE(w->linBR1[1]->isVisible());
    EXPECT_TRUE(w->shpBR[5]->isVisible());

    // Opponents 2 and 4 shown; the right display is off, so no circles there.
    struct Row { int k; bool shown; };
    for (const Row& row : {Row{1, false}, Row{2, true}, Row{3, false}, Row{4, true}}) {
        SCOPED_TRACE(row.k);
        EXPECT_EQ(w->imgPiece[row.k + 2][0]->isVisible(), row.shown);
        EXPECT_EQ(w->shpPly[row.k - 1][1]->isVisible(), row.shown);
        EXPECT_FALSE(w->shpBR[row.k]->isVisible());
        EXPECT_FALSE(w->shpBR[row.k + 5]->isVisible());
    }
    w->chkRange[0]->click();  // right display on
    w->chkRange[1]->click();  // left display off
    for (const Row& row : {Row{1, false}, Row{2, true}, Row{3, false}, Row{4, true}}) {
        SCOPED_TRACE(row.k);
        EXPECT_EQ(w->shpBR[row.k]->isVisible(), row.shown);
        EXPECT_EQ(w->shpBR[row.k + 5]->isVisible(), row.shown);
        // Placed on the opponent whether shown or not.
        EXPECT_NEAR(w->shpBR[row.k]->geometry().center().x() + 0.5, m.PiecePos[row.k + 2].x, 1.0);
    }
    EXPECT_FALSE(w->shpBR[0]->isVisible());
    EXPECT_FALSE(w->linBR2[0]->isVisible());
    w->chkAite[0]->click();
    EXPECT_TRUE(w->imgPiece[3][1]->isVisible());
    EXPECT_TRUE(w->shpBR[1]->isVisible());
    EXPECT_EQ(m.Opp[1].Active, -1);

    // Stacking: the ball over the players, the players over the markers, the
    // markers over the circles.
    const QObjectList order = w->picPitch->children();
    const int ball = int(order.indexOf(w->imgPiece[kPassBall][0]));
    for (int code = 1; code < kPassPieceCount; ++code)
        EXPECT_LT(order.indexOf(w->imgPiece[code][0]), ball) << code;
    EXPECT_LT(order.indexOf(w->shpPlayer[0]), order.indexOf(w->imgPiece[kPassKeeper][0]));
    EXPECT_LT(order.indexOf(w->shpBR[9]), order.indexOf(w->shpPly[0][0]));
    EXPECT_LT(order.indexOf(w->shpBR[1]), order.indexOf(w->shpPlayer[0]));
}

TEST_F(PassAnalysisWindow, AnOpponentOnThePathInterceptsAfterTheDelay)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    PassModel& m = w->Model();
    ASSERT_EQ(w->txtData[2]->text(), "0.3");
    ASSERT_TRUE(w->btnPlay->isEnabled());
    // Opponent 2 (ticked) stands where the ball is 0.31 s into the pass.
    const double share = 0.31 / m.CaseTime;
    m.PiecePos[4] = {float(m.PiecePos[kPassBall].x + m.CaseBallVecX * share),
                     float(m.PiecePos[kPassBall].y + m.CaseBallVecY * share)};
    w->RecomputePassAnalysis(0);
    w->chkRange[0]->click();
    const QImage leftBefore = w->picPitch2->Canvas().Image().copy();
    const QImage rightBefore = w->picPitch->Canvas().Image().copy();

    w->btnPlay->click();
    EXPECT_EQ(w->btnPlay->text(), QStringLiteral("停止"));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 10);
    EXPECT_FALSE(w->shpBR[5]->isVisible());  // the case's overlays hide while it runs
    EXPECT_FALSE(w->shpBR[7]->isVisible());
    const int steps = Run(w, 5000);
    EXPECT_EQ(steps, 31);
    EXPECT_EQ(w->lblIntercept[0]->text(), "0.31");
    EXPECT_EQ(w->lblIntercept[0]->palette().color(QPalette::Window), QColor(255, 128, 128));
    EXPECT_EQ(w->linPass[0]->BorderColor, QColor(255, 0, 0));
    EXPECT_EQ(w->linPass[1]->BorderColor, QColor(255, 0, 0));
    EXPECT_EQ(w->btnPlay->text(), QStringLiteral("自動アニメ"));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->AnimRunning, 0);
    EXPECT_TRUE(w->shpBR[5]->isVisible());  // shown again by the rules
    EXPECT_TRUE(w->shpBR[7]->isVisible());
    EXPECT_EQ(w->Slider1->value(), 31);
    // The reach circles stay in the pictures' drawings.
    EXPECT_NE(w->picPitch2->Canvas().Image(), leftBefore);
    EXPECT_NE(w->picPitch->Canvas().Image(), rightBefore);

    // The next press starts again with black lines and a blank time.
    w->btnPlay->click();
    EXPECT_EQ(w->linPass[0]->BorderColor, QColor(0, 0, 0));
    EXPECT_EQ(w->lblIntercept[0]->text(), " ");
    w->btnClear->click();
}

TEST_F(PassAnalysisWindow, WithNoTickedOpponentThePassRunsToTheEnd)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    PassModel& m = w->Model();
    // Opponent 2 on the path as before, but no opponent is ticked.
    const double share = 0.31 / m.CaseTime;
    m.PiecePos[4] = {float(m.PiecePos[kPassBall].x + m.CaseBallVecX * share),
                     float(m.PiecePos[kPassBall].y + m.CaseBallVecY * share)};
    w->RecomputePassAnalysis(0);
    w->chkAite[1]->click();
    w->chkAite[3]->click();
    w->chkRange[1]->click();  // left display off: no reach circles there
    const QImage leftBefore = w->picPitch2->Canvas().Image().copy();
    const QImage rightBefore = w->picPitch->Canvas().Image().copy();
    w->btnPlay->click();
    const int steps = Run(w, 20000);
    EXPECT_EQ(w->picPitch2->Canvas().Image(), leftBefore);
    EXPECT_EQ(w->picPitch->Canvas().Image(), rightBefore);  // nobody ticked, so no circles
    EXPECT_EQ(steps, int(std::ceil(m.CaseTime * 100.0f - 1e-3f)));
    EXPECT_GE(float(m.gAnimElapsed), m.CaseTime);
    EXPECT_EQ(w->linPass[0]->BorderColor, QColor(0, 0, 0));
    EXPECT_EQ(w->lblIntercept[0]->text(), " ");
    EXPECT_EQ(w->AnimRunning, 0);
    // The ball reached the end of its travel, the hidden opponent still ran.
    EXPECT_NEAR(w->imgPiece[kPassBall][0]->x() + 4, m.PiecePos[kPassBall].x + m.CaseBallVecX, 1.0);
    EXPECT_NE(w->linPly[1][0]->X2(), w->linPly[1][0]->X1());
}

TEST_F(PassAnalysisWindow, PauseKeepsTheTimeAndEveryWayOutEndsTheRun)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    const PassModel& m = w->Model();
    w->chkAite[1]->click();  // nobody intercepts
    w->chkAite[3]->click();
    w->btnPlay->click();
    Run(w, 50);
    EXPECT_DOUBLE_EQ(m.gAnimElapsed, 0.05);
    w->btnPlay->click();
    EXPECT_EQ(w->btnPlay->text(), QStringLiteral("再開"));
    EXPECT_FALSE(w->Timer1->isActive());  // no timer events while paused
    EXPECT_EQ(w->AnimRunning, 1);
    gFakeMs += 5000;
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(m.gAnimElapsed, 0.05);
    w->btnPlay->click();
    EXPECT_EQ(w->btnPlay->text(), QStringLiteral("停止"));
    EXPECT_TRUE(w->Timer1->isActive());
    Run(w, 10);
    EXPECT_DOUBLE_EQ(m.gAnimElapsed, 0.06);

    // "クリア", "始" and a case change each end the run; a new one starts
    // afresh from 0.
    struct Way { const char* what; std::function<void()> act; };
    const Way ways[] = {
        {"clear", [w] { w->btnClear->click(); }},
        {"start label", [w] { ClickLabel(w->lblTimeStart); }},
        {"case change", [w] { w->optBrDisp[1]->click(); }},
        {"input change", [w] { w->updData[0]->stepBy(1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        if (w->AnimRunning == 0)
            w->btnPlay->click();
        Run(w, 30);
        ASSERT_EQ(w->AnimRunning, 1);
        way.act();
        EXPECT_EQ(w->AnimRunning, 0);
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(w->btnPlay->text(), QStringLiteral("自動アニメ"));
        EXPECT_EQ(w->Slider1->value(), 0);
        EXPECT_EQ(w->imgPiece[kPassBall][1]->x() + 4, int(m.PiecePos[kPassBall].x));
        w->btnPlay->click();
        Run(w, 10);
        EXPECT_DOUBLE_EQ(m.gAnimElapsed, 0.01);
    }

    // Closing in the middle of a run ends it: nothing keeps ticking.
    QPointer<QTimer> timer = w->Timer1;
    ASSERT_TRUE(timer->isActive());
    w->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_TRUE(!timer || !timer->isActive());
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmPassAnalysis")));
    EXPECT_TRUE(forms::Find(QStringLiteral("frmMainMenu"))->isVisible());
}

TEST_F(PassAnalysisWindow, DraggingTheBallCarriesThePasserBehindIt)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    const PassModel& m = w->Model();
    const PointXY ball0 = m.PiecePos[kPassBall];
    const QString lenBefore = w->lblLen->text();
    Drag(w->imgPiece[kPassBall][0], {3, 3}, {13, -17});
    const PointXY ball = m.PiecePos[kPassBall], passer = m.PiecePos[kPassPasser], recv = m.PiecePos[kPassReceiver];
    EXPECT_FLOAT_EQ(ball.x, ball0.x + 10);
    EXPECT_FLOAT_EQ(ball.y, ball0.y - 20);
    // 0.707 of the 11-pixel image behind the ball, on the receiver's line.
    EXPECT_NEAR(std::hypot(passer.x - ball.x, passer.y - ball.y), 11 * 0.707, 1e-3);
    const double cross = double(recv.x - ball.x) * (passer.y - ball.y) - double(recv.y - ball.y) * (passer.x - ball.x);
    EXPECT_NEAR(cross, 0.0, 1e-2);
    const double dot = double(recv.x - ball.x) * (passer.x - ball.x) + double(recv.y - ball.y) * (passer.y - ball.y);
    EXPECT_LT(dot, 0.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w->imgPiece[kPassPasser][i]->pos(),
                  QPoint(int(std::lround(passer.x - 6)), int(std::lround(passer.y - 6))));
        EXPECT_EQ(w->imgPiece[kPassBall][i]->pos(), QPoint(int(ball.x) - 4, int(ball.y) - 4));
        EXPECT_FLOAT_EQ(w->linPass[i]->X1(), ball.x);
    }
    EXPECT_NE(w->lblLen->text(), lenBefore);  // the cases follow the drag
    EXPECT_EQ(gPieceDragArmed, 0);

    // The passer dragged carries the ball in front of him toward the receiver.
    Drag(w->imgPiece[kPassPasser][1], {5, 5}, {5, 35});
    const PointXY p2 = m.PiecePos[kPassPasser], b2 = m.PiecePos[kPassBall];
    EXPECT_NEAR(std::hypot(b2.x - p2.x, b2.y - p2.y), 11 * 0.707, 1e-3);
    const double toward = double(recv.x - p2.x) * (b2.x - p2.x) + double(recv.y - p2.y) * (b2.y - p2.y);
    EXPECT_GT(toward, 0.0);
}

TEST_F(PassAnalysisWindow, ADragOnTheLeftPictureMovesTheRightCopyIdentically)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    w->chkRange[0]->click();
    const PassModel& m = w->Model();
    struct Piece { int code; const char* what; };
    for (const Piece& piece : {Piece{4, "opponent 2"}, Piece{kPassReceiver, "receiver"}, Piece{kPassMate1, "team-mate"},
                               Piece{kPassKeeper, "keeper"}}) {
        SCOPED_TRACE(piece.what);
        const QPoint right0 = w->imgPiece[piece.code][0]->pos();
        ASSERT_EQ(right0, w->imgPiece[piece.code][1]->pos());
        Drag(w->imgPiece[piece.code][1], {6, 6}, {-9, 18});
        EXPECT_EQ(w->imgPiece[piece.code][0]->pos(), right0 + QPoint(-15, 12));
        EXPECT_EQ(w->imgPiece[piece.code][1]->pos(), right0 + QPoint(-15, 12));
        EXPECT_EQ(m.PiecePos[piece.code].x, float(right0.x() - 15 + 6));
        EXPECT_EQ(m.PiecePos[piece.code].y, float(right0.y() + 12 + 6));
    }
    // The opponent's markers and circles went along with him.
    const PointXY o = m.PiecePos[4];
    EXPECT_EQ(w->shpPly[1][0]->pos(), w->shpPly[1][1]->pos());
    EXPECT_NEAR(Centre(w->shpPly[1][0]).x(), o.x, 2.0);
    EXPECT_NEAR(w->shpBR[2]->geometry().center().x() + 0.5, o.x, 1.0);
    EXPECT_NEAR(w->shpBR[7]->geometry().center().y() + 0.5, o.y, 1.0);
    // The receiver's marker and the pass line followed the receiver.
    const PointXY r = m.PiecePos[kPassReceiver];
    EXPECT_FLOAT_EQ(w->linPass[0]->X2(), r.x);
    EXPECT_FLOAT_EQ(w->linPass[1]->Y2(), r.y);
    EXPECT_NEAR(Centre(w->shpPlayer[0]).x(), r.x, 2.0);
}

TEST_F(PassAnalysisWindow, PausedAnimationKeepsEveryControlWhole)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    w->btnPlay->click();
    Run(w, 40);
    w->btnPlay->click();
    ASSERT_EQ(w->btnPlay->text(), QStringLiteral("再開"));
    EXPECT_TRUE(test::LayoutProblems(w).isEmpty()) << test::LayoutProblems(w).join(u'\n').toStdString();
}

TEST_F(PassAnalysisWindow, ConesShrinkToTheirApexWhereThereIsNoConeToDraw)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    const PassModel& m = w->Model();
    // A delay change to 2 s: the delay case's opponents never run before
    // the ball arrives, so its circle has size 0 and its lines end at the apex.
    Type(w->txtActionDelay, "2");
    w->optBrDisp[4]->click();
    ASSERT_EQ(m.DangerRadius[4], 0.0f);
    EXPECT_EQ(w->shpBR[5]->width(), 0);
    for (LineControl* l : w->linBR2) {
        EXPECT_FLOAT_EQ(l->X1(), m.DangerApex[4].x);
        EXPECT_FLOAT_EQ(l->X2(), l->X1());
        EXPECT_FLOAT_EQ(l->Y2(), l->Y1());
    }
    // A slow ball and fast opponents put the base apex inside its circle.
    Type(w->txtData[0], "20");
    Type(w->txtData[3], "9");
    w->optBrDisp[0]->click();
    ASSERT_LE(std::hypot(m.DangerApex[0].x - m.DangerCentre[0].x, m.DangerApex[0].y - m.DangerCentre[0].y),
              m.DangerRadiusPx[0]);
    for (LineControl* l : w->linBR1) {
        EXPECT_FLOAT_EQ(l->X2(), m.DangerApex[0].x);
        EXPECT_FLOAT_EQ(l->Y2(), m.DangerApex[0].y);
    }
}

TEST_F(PassAnalysisWindow, AClickOnThePasserPutsTheBallInFrontOfHim)
{
    frmPassAnalysis* w = Open();
    ASSERT_TRUE(w);
    PassModel& m = w->Model();
    // The ball stands off the passer's line; a click without a move still
    // runs one step.
    m.PiecePos[kPassBall] = {270.0f, 360.0f};
    w->RecomputePassAnalysis(0);
    const PointXY passer = m.PiecePos[kPassPasser];
    Drag(w->imgPiece[kPassPasser][0], {5, 5}, {5, 5});
    EXPECT_EQ(m.PiecePos[kPassPasser].x, passer.x);
    EXPECT_EQ(m.PiecePos[kPassPasser].y, passer.y);
    const PointXY b = m.PiecePos[kPassBall], r = m.PiecePos[kPassReceiver];
    EXPECT_NEAR(std::hypot(b.x - passer.x, b.y - passer.y), 11 * 0.707, 1e-3);
    const double cross = double(r.x - passer.x) * (b.y - passer.y) - double(r.y - passer.y) * (b.x - passer.x);
    EXPECT_NEAR(cross / std::hypot(r.x - passer.x, r.y - passer.y), 0.0, 0.2);  // on his line to the receiver
    EXPECT_EQ(w->imgPiece[kPassBall][1]->pos(), w->imgPiece[kPassBall][0]->pos());
}
