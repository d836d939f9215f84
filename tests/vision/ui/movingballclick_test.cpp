// The moving-ball vision test answered the way a user answers it: mouse
// presses handed to the window itself, which finds the control under the
// pointer. The start puts the pointer into the strip where the ball runs; a
// press there, on the ball, on a ball picture or on the free field is an
// answer by its button, and the help of the sports-vision menu says so.
#include "app/AppState.h"
#include "app/HelpText.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/ui/DisplayTime.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/Pump.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QThread>
#include <QPointer>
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
        auto* w = road.VisionTest(3);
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

    // A run started by a click on "開始" and its first nine balls answered by
    // a click on the strip with the ball's button; the last ball runs.
    template <class AnyMouse>
    void StartAndAnswerNine(frmSportsVisionTest* w, AnyMouse& mouse)
    {
        mouse.window = w;
        dialogs.messages.clear();
        mouse.Click(w->btnStart);
        ASSERT_TRUE(w->Timer1->isActive());
        for (int trial = 0; trial < 9; ++trial) {
            RunBall(w);
            mouse.Click(w->picTest, ButtonOf(w->BallSide()));
            ASSERT_FALSE(w->lblAns[trial]->text().isEmpty());
        }
        RunBall(w);
    }

    // After the run the next click on "開始" starts a run, and the next on
    // "終了" closes the window.
    template <class AnyMouse>
    static void ExpectTheNextClicksAct(const QPointer<frmSportsVisionTest>& w, AnyMouse& mouse)
    {
        mouse.Click(w->btnStart);
        EXPECT_TRUE(w->Timer1->isActive()) << "the click on 開始 after the run did nothing";
        EXPECT_TRUE(w->lblAns[0]->text().isEmpty());
        mouse.Click(w->btnEnd);
        test::WindowRoad::Settle();
        EXPECT_TRUE(!w || !w->isVisible()) << "the click on 終了 after the run did nothing";
    }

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
    // The end message opens once the last press is released.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Outside a trial a press on the strip writes nothing.
    ClickWindowAt(w, pointer, Qt::LeftButton);
    EXPECT_EQ(w->lblAns[0]->text(), QStringLiteral("正解"));
    EXPECT_EQ(w->StimulusFlag(), 0);
}

namespace {

// The mouse as the window system hands it to the window: every event carries
// the buttons the window knows to be down. A release that comes while a
// message box is open is the box's: the window never hears of it and still
// counts the button as held (so it was seen on the desktop, where later
// clicks on the buttons went to the picture until it was right-clicked).
struct Mouse {
    QWidget* window = nullptr;
    Qt::MouseButtons down;       // held by the user's hand
    Qt::MouseButtons knownDown;  // held as far as the window knows

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        const QPointF local(at);
        const QPointF global(window->mapToGlobal(at));
        QMouseEvent e(type, local, local, global, button, knownDown, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &e);
    }
    void Press(QPoint at, Qt::MouseButton button)
    {
        down |= button;
        knownDown |= button;
        Send(QEvent::MouseButtonPress, at, button);
    }
    void Release(QPoint at, Qt::MouseButton button, bool boxOpen)
    {
        down &= ~Qt::MouseButtons(button);
        if (boxOpen)
            return;
        knownDown &= ~Qt::MouseButtons(button);
        Send(QEvent::MouseButtonRelease, at, button);
    }
    void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = control->mapTo(window, control->rect().center());
        Press(at, button);
        Release(at, button, false);
    }
};

}  // namespace

// The run's last answer is pressed and released with a real button; the end
// message opens, and the release comes while it would be open if it opened
// on the press. Afterwards the next click on "開始" starts a run and the next
// click on "終了" closes the window, whichever button gave the last answer.
TEST_F(MovingBallClick, AfterTheEndMessageTheNextClickOnAButtonActs)
{
    for (const Qt::MouseButton last : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(last == Qt::LeftButton ? "last answer with the left button" : "last answer with the right button");
        QPointer<frmSportsVisionTest> w = Open();
        ASSERT_TRUE(w);
        Mouse mouse;
        ASSERT_NO_FATAL_FAILURE(StartAndAnswerNine(w.data(), mouse));
        const QPoint strip = w->picTest->mapTo(w, w->picTest->rect().center());
        int releasedWhileOpen = 0;
        dialogs.whileMessageOpen = [&](const QString&) {
            if (mouse.down & last) {
                mouse.Release(strip, last, true);
                ++releasedWhileOpen;
            }
        };
        mouse.Press(strip, last);
        if (mouse.down & last)
            mouse.Release(strip, last, false);
        QCoreApplication::processEvents();
        dialogs.whileMessageOpen = nullptr;
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しました。")});
        EXPECT_EQ(releasedWhileOpen, 0) << "the end message opened while the button was still down";
        EXPECT_FALSE(w->lblAns[9]->text().isEmpty());

        ExpectTheNextClicksAct(w, mouse);
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
    }
}

TEST_F(MovingBallClick, TheMenuHelpSaysHowTheBallIsAnswered)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QString text = HelpTextGet(QStringLiteral("ボールを使った動体視力"), QStringLiteral("frmVisionMenu"));
    EXPECT_TRUE(text.contains(QStringLiteral("左のボールなら左ボタン、右のボールなら右ボタン"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("動くボールの上でもかまいません"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("「時間」"))) << text.toStdString();
}

// The window system's own entry for a mouse event (the one QTest uses): the
// event goes through the application, which keeps the held buttons, makes
// double clicks and keeps events from a window behind an open message box.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// The mouse as the X server hands it: every event carries the server's time
// in milliseconds and the buttons held after it. The server's pointer (what
// a query of it answers) follows the user's hand even when an event never
// reaches the program.
struct ServerMouse {
    QWidget* window = nullptr;
    Qt::MouseButtons held;    // the user's hand, as the server's pointer tells it
    Qt::MouseButtons handed;  // as the events handed to the program tell it
    int ms = 1'000'000;

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        qt_handleMouseEvent(window->windowHandle(), QPointF(at), QPointF(window->mapToGlobal(at)), handed, button,
                            type, Qt::NoModifier, ms);
    }
    void Press(QPoint at, Qt::MouseButton button)
    {
        held |= button;
        handed |= button;
        Send(QEvent::MouseButtonPress, at, button);
    }
    // The button goes up; `handedOn` false: the program never gets the release.
    void Release(QPoint at, Qt::MouseButton button, bool handedOn = true)
    {
        held &= ~Qt::MouseButtons(button);
        if (!handedOn)
            return;
        handed &= ~Qt::MouseButtons(button);
        Send(QEvent::MouseButtonRelease, at, button);
    }
    // A click of 30 ms, a second after the last event.
    void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = control->mapTo(window, control->rect().center());
        ms += 1000;
        Press(at, button);
        ms += 30;
        Release(at, button);
    }
};

// Runs the event loop for a while of real time (the window's own timers).
void RunFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

}  // namespace

// The run's last answer is a press of 30 ms on the strip, with either button,
// and its release reaches the window, reaches it late, or never does. The
// end message opens once, only when the server's pointer has every button
// up, and the next clicks on "開始" and on "終了" act.
TEST_F(MovingBallClick, TheEndMessageOpensHoweverTheLastReleaseArrives)
{
    enum Release { Handed, HandedLate, Lost, LostWhileHeld };
    struct Case {
        const char* what;
        Qt::MouseButton last;
        Release release;
    };
    const Case cases[] = {
        {"left button, release handed on", Qt::LeftButton, Handed},
        {"right button, release handed on", Qt::RightButton, Handed},
        {"left button, release handed on after the pointer is up", Qt::LeftButton, HandedLate},
        {"left button, release never handed on", Qt::LeftButton, Lost},
        {"right button, release never handed on", Qt::RightButton, Lost},
        {"right button held 150 ms, release never handed on", Qt::RightButton, LostWhileHeld},
    };
    ServerMouse mouse;
    SetPointerButtonsForTest([&]() -> std::optional<Qt::MouseButtons> { return mouse.held; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmSportsVisionTest> w = Open();
        ASSERT_TRUE(w);
        ASSERT_NO_FATAL_FAILURE(StartAndAnswerNine(w.data(), mouse));
        const QPoint strip = w->picTest->mapTo(w, w->picTest->rect().center());
        mouse.ms += 1000;
        mouse.Press(strip, c.last);
        ASSERT_FALSE(w->lblAns[9]->text().isEmpty());
        mouse.ms += 30;
        switch (c.release) {
        case Handed:
            mouse.Release(strip, c.last);
            break;
        case HandedLate:
            mouse.Release(strip, c.last, false);
            RunFor(15);
            EXPECT_TRUE(dialogs.messages.isEmpty()) << "the message opened before the release was handed on";
            mouse.handed &= ~Qt::MouseButtons(c.last);
            mouse.Send(QEvent::MouseButtonRelease, strip, c.last);
            break;
        case Lost:
            mouse.Release(strip, c.last, false);
            break;
        case LostWhileHeld:
            RunFor(150);
            EXPECT_TRUE(dialogs.messages.isEmpty()) << "the message opened while the button was held";
            mouse.Release(strip, c.last, false);
            break;
        }
        // The window's own release watch brings the message (bounded only
        // against a hang); a while more shows it opens once.
        EXPECT_TRUE(test::PumpUntil([&] { return !dialogs.messages.isEmpty(); }, 30000));
        RunFor(100);
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しました。")});

        // The program's window system may still count the lost button as
        // held; the user's next clicks act all the same.
        ExpectTheNextClicksAct(w, mouse);
        mouse.handed = {};
    }
    SetPointerButtonsForTest({});
}
