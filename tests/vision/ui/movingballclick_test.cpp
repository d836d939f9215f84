// The moving-ball vision test answered the way a user answers it: mouse
// presses handed to the window itself, which finds the control under the
// pointer. The start puts the pointer into the strip where the ball runs; a
// press there, on the ball, on a ball picture or on the free field is an
// answer by its button, and the help of the sports-vision menu says so.
#include "app/AppState.h"
#include "app/HelpText.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class MovingBallClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return now; }, 1'000'000);
        HoldRandomSeedForTest(17u);
    }
    void TearDown() override
    {
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    frmSportsVisionTest* Open()
    {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        if (!menu)
            return nullptr;
        menu->btnTest[3]->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmSportsVisionTest>(QStringLiteral("frmSportsVisionTest"));
        if (w && w->windowHandle())
            w->windowHandle()->requestActivate();
        return w;
    }

    // A press and release at a point of the window, handed to the window as
    // the window system hands it: the window picks the control under it.
    static void ClickWindowAt(QWidget* window, QPoint at, Qt::MouseButton button)
    {
        QWindow* handle = window->windowHandle();
        ASSERT_TRUE(handle);
        const QPointF local(at);
        const QPointF global(window->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, button, button, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
    }

    // The ball's first frames in the strip.
    void RunBall(frmSportsVisionTest* w)
    {
        ASSERT_TRUE(w->Timer1->isActive());
        now += qint64(w->Timer1->interval()) * 1000;
        w->Timer1_Timer();
        ASSERT_EQ(w->StimulusFlag(), 1);
        for (int k = 0; k < 20; ++k)
            w->Timer2_Timer();
        now += 400'000;
    }

    // The centre of the ball in the strip, in the window's coordinates.
    static QPoint BallCentre(frmSportsVisionTest* w)
    {
        const int half = RoundToInt(w->picBallL->width() * w->Ball().Scale() / 2);
        return w->picTest->mapTo(w, QPoint(w->Ball().X() + half, w->Ball().Y() + half));
    }

    static Qt::MouseButton ButtonOf(short side) { return side == 0 ? Qt::LeftButton : Qt::RightButton; }
    static Qt::MouseButton OtherButton(short side) { return side == 0 ? Qt::RightButton : Qt::LeftButton; }

    qint64 now = 5'000'000;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(MovingBallClick, APressWhereverTheUserLooksAnswersByItsButton)
{
    frmSportsVisionTest* w = Open();
    ASSERT_TRUE(w);
    // The start button pressed with the mouse.
    ClickWindowAt(w, w->btnStart->mapTo(w, w->btnStart->rect().center()), Qt::LeftButton);
    ASSERT_TRUE(w->Timer1->isActive());
    // The start put the pointer on the strip where the ball will run.
    const QPoint pointer = w->mapFromGlobal(QCursor::pos());
    ASSERT_TRUE(w->picTest->geometry().contains(w->Picture1->mapFrom(w, pointer)))
        << pointer.x() << "," << pointer.y();

    enum Where { AtPointer, OnBall, OnLeftPicture, OnRightLabel, OnField };
    struct Case {
        const char* what;
        Where where;
        bool rightButton;
    };
    const Case cases[] = {
        {"where the start put the pointer, right button", AtPointer, true},
        {"on the ball, right button", OnBall, true},
        {"on the ball, wrong button", OnBall, false},
        {"on the left ball picture, right button", OnLeftPicture, true},
        {"on the right button's label, right button", OnRightLabel, true},
        {"on the free field, right button", OnField, true},
        {"where the start put the pointer, wrong button", AtPointer, false},
        {"on the ball, right button", OnBall, true},
        {"on the ball, right button", OnBall, true},
        {"where the start put the pointer, right button", AtPointer, true},
    };
    int rights = 0;
    for (int trial = 0; trial < 10; ++trial) {
        const Case& c = cases[trial];
        SCOPED_TRACE(c.what);
        RunBall(w);
        QPoint at;
        switch (c.where) {
        case AtPointer: at = pointer; break;
        case OnBall: at = BallCentre(w); break;
        case OnLeftPicture: at = w->picBallL->mapTo(w, w->picBallL->rect().center()); break;
        case OnRightLabel: at = w->lblClickRB->mapTo(w, w->lblClickRB->rect().center()); break;
        case OnField: at = w->Picture1->mapTo(w, QPoint(40, w->Picture1->height() - 40)); break;
        }
        ASSERT_TRUE(w->Picture1->geometry().contains(at));
        ClickWindowAt(w, at, c.rightButton ? ButtonOf(w->BallSide()) : OtherButton(w->BallSide()));
        EXPECT_FALSE(w->BallRunning());
        EXPECT_EQ(w->lblAns[trial]->text(), c.rightButton ? QStringLiteral("正解") : QStringLiteral("誤り"));
        EXPECT_EQ(w->lblTime[trial]->text(), c.rightButton ? QStringLiteral("0.40") : QString());
        rights += c.rightButton;
    }
    EXPECT_EQ(w->lblAns[10]->text(), QString::number(rights));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.40"));
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Outside a trial a press on the strip writes nothing.
    ClickWindowAt(w, pointer, Qt::LeftButton);
    EXPECT_EQ(w->lblAns[0]->text(), QStringLiteral("正解"));
    EXPECT_EQ(w->StimulusFlag(), 0);
}

TEST_F(MovingBallClick, TheMenuHelpSaysHowTheBallIsAnswered)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QString text = HelpTextGet(QStringLiteral("ボールを使った動体視力"), QStringLiteral("frmVisionMenu"));
    EXPECT_TRUE(text.contains(QStringLiteral("左のボールなら左ボタン、右のボールなら右ボタン"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("動くボールの上でもかまいません"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("「時間」"))) << text.toStdString();
}
