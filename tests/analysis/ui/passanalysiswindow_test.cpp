// The pass-analysis window offscreen: opened from the main menu, the input
// checks and their messages, the arrow controls, the case colours, the slider
// frame, and every control whole and reachable on the window.
#include "analysis/ui/frmPassAnalysis.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSlider>
#include <QTextEdit>
#include <gtest/gtest.h>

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

class PassAnalysisWindow : public ::testing::Test {
protected:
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
    ASSERT_EQ(w->cmbHelp->count(), 6);
    EXPECT_EQ(w->cmbHelp->itemText(0), QStringLiteral("この画面について"));
    w->cmbHelp->setCurrentIndex(4);
    w->cmbHelp_Click();
    EXPECT_TRUE(w->rtfSetumei->toPlainText().contains(QStringLiteral("「終」でパスの終了時間")));
    EXPECT_TRUE(test::PanelLayoutProblems(w->fraHelp).isEmpty())
        << test::PanelLayoutProblems(w->fraHelp).join(u'\n').toStdString();
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
}
