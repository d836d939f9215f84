// The moving-ball test and the reaction tests time an answer from the moment the window system
// took the press in, not from the moment the program got round to it: a
// press that waits while the program is busy (or not given the processor)
// is not charged to the user. The window runs on the real counter; the
// presses carry the time stamp the X server would give them (its monotonic
// clock in milliseconds) and reach the window as the window system hands
// them over, a set delay after they were made.
#include "app/AppState.h"
#include "app/NavState.h"
#include "platform/PerfClock.h"
#include "platform/ui/DisplayTime.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSportsVisionTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <time.h>

using namespace kv;

namespace {

quint64 MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1'000'000;
}

void Busy(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
    }
}

class AnswerTime : public ::testing::Test {
protected:
    void SetUp() override { SetInputStampsForTest(true); }
    void TearDown() override
    {
        SetInputStampsForTest(std::nullopt);
        road.Reset();
    }

    frmSportsVisionTest* Open()
    {
        road.Reset();
        return road.VisionTest(3);
    }

    // A press and release at `at`, stamped `stamp`, handed to the window.
    static void Click(QWidget* window, QPoint at, Qt::MouseButton button, quint64 stamp)
    {
        const QPointF local(at);
        const QPointF global(window->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, local, global, button, button, Qt::NoModifier);
        press.setTimestamp(stamp);
        QApplication::sendEvent(window->windowHandle(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(stamp + 60);
        QApplication::sendEvent(window->windowHandle(), &release);
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(AnswerTime, APressIsTimedFromWhenItWasMadeNotFromWhenItArrived)
{
    frmSportsVisionTest* w = Open();
    ASSERT_TRUE(w && w->windowHandle());
    const QPoint strip = w->picTest->mapTo(w, w->picTest->rect().center());
    w->btnStart->click();
    struct Case {
        const char* what;
        int arrivesAfterMs;  // the press waits this long before the window gets it
        bool stamped;        // the press carries the window system's time stamp
    };
    const Case cases[] = {
        {"a press that arrives at once", 0, true},
        {"a press that waits 40 ms", 40, true},
        {"a press that waits 15 ms", 15, true},
        {"a press without a usable stamp is timed on arrival", 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(w->Timer1->isActive());
        w->Timer1_Timer();
        w->Timer2_Timer();  // the first frame: the start mark
        ASSERT_EQ(w->StimulusFlag(), 1);
        Busy(30);  // the user sees the ball and reacts
        // The press is made between these two counter readings, however long
        // a busy machine keeps this thread from running between them.
        const qint64 before = PerfCounterRead();
        const quint64 stamp = MonotonicMs();
        const qint64 made = PerfCounterRead();
        Busy(c.arrivesAfterMs);
        const qint64 arrived = PerfCounterRead();
        Click(w, strip, w->BallSide() == 0 ? Qt::LeftButton : Qt::RightButton, c.stamped ? stamp : 7);
        ASSERT_EQ(w->StimulusFlag(), 0);
        if (c.stamped) {
            // Within the stamp's millisecond and the one after it.
            EXPECT_GE(double(gPerfCountEnd - before) / 1e6, -1.0);
            EXPECT_LE(double(gPerfCountEnd - made) / 1e6, 2.0);
        } else {
            EXPECT_GE(gPerfCountEnd, arrived);
        }
    }
}

TEST_F(AnswerTime, AReactionTestPressIsTimedFromWhenItWasMade)
{
    road.Reset();
    road.MainMenu(11)->Command4->click();
    test::WindowRoad::Settle();
    auto* w = forms::FindAs<frmReflexesTest1>(QStringLiteral("frmReflexesTest1"));
    ASSERT_TRUE(w && w->windowHandle());
    w->optTest[0]->click();
    w->btnStart->click();
    const QPoint square = w->lblTest1[0]->mapTo(w, w->lblTest1[0]->rect().center());
    for (const int arrivesAfterMs : {0, 40, 15}) {
        SCOPED_TRACE(arrivesAfterMs);
        ASSERT_TRUE(w->Timer1->isActive());
        w->Timer1_Timer();  // the square turns blue: the start mark
        ASSERT_EQ(w->Run().stimulusFlag, 1);
        Busy(30);
        const qint64 before = PerfCounterRead();
        const quint64 stamp = MonotonicMs();
        const qint64 made = PerfCounterRead();
        Busy(arrivesAfterMs);
        Click(w, square, Qt::LeftButton, stamp);
        ASSERT_EQ(w->Run().stimulusFlag, 0);
        EXPECT_GE(double(gPerfCountEnd - before) / 1e6, -1.0);
        EXPECT_LE(double(gPerfCountEnd - made) / 1e6, 2.0);
    }
}
