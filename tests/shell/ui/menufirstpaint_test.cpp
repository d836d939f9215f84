// What the start-up leaves for later: when the main menu paints for the first
// time, the players' motion grids (about a megabyte) hold no memory yet; they
// are made when a scene first writes into them. The server steps begin a
// fixed time after that first paint, however late it comes.
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmMainMenu.h"
#include "support/OnlineEnv.h"
#include "support/ProgramState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <iostream>
#include <utility>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Notes what was made when the watched window first paints.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool team1Made = true;
    bool team2Made = true;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            team1Made = gTeam1Motion.Made();
            team2Made = gTeam2Motion.Made();
        }
        return QObject::eventFilter(watched, e);
    }
};

// Holds back the menu's paints until `holdMs` after the load has ended, then
// lets the next one through (asking for it) and notes when it came and
// whether the server steps had begun before it.
class PaintHold : public QObject {
public:
    PaintHold(frmMainMenu* menu, int holdMs) : menu_(menu), holdMs_(holdMs) { menu->installEventFilter(this); }
    ~PaintHold() override { menu_->removeEventFilter(this); }

    void loaded()
    {
        sinceLoad.start();
        QTimer::singleShot(holdMs_, menu_, [m = menu_] { m->update(); });
    }

    QElapsedTimer sinceLoad;
    qint64 paintedAt = -1;
    bool startedBeforePaint = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == menu_ && e->type() == QEvent::Paint && paintedAt < 0) {
            if (!sinceLoad.isValid() || sinceLoad.elapsed() < holdMs_)
                return true;
            paintedAt = sinceLoad.elapsed();
            startedBeforePaint = menu_->ServerStepsStarted();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    frmMainMenu* menu_;
    int holdMs_;
};

class MenuFirstPaint : public ::testing::Test {
protected:
    MenuFirstPaint()
    {
        forms::ResetForTest();
        RegisterForms();
    }
    ~MenuFirstPaint() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }
    test::OnlineEnv env;
};

}  // namespace

TEST_F(MenuFirstPaint, MotionGridsAreMadeOnlyWhenWritten)
{
    env.UseDeadServer();
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_NE(menu, nullptr);
    FirstPaint watch;
    menu->installEventFilter(&watch);
    ASSERT_TRUE(Main());
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(watch.painted);
    EXPECT_FALSE(watch.team1Made);
    EXPECT_FALSE(watch.team2Made);
    // The grids have the bounds of a scene all the same, and a write makes them.
    EXPECT_EQ(gTeam1Motion.UpperBound1(), kPlayerBound);
    EXPECT_EQ(gTeam1Motion.UpperBound2(), kLastPointBound);
    gTeam1Motion(3, 50).dt007 = 12.5f;
    EXPECT_TRUE(gTeam1Motion.Made());
    EXPECT_EQ(std::as_const(gTeam1Motion)(3, 50).dt007, 12.5f);
    EXPECT_TRUE(test::PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 15000));
    menu->removeEventFilter(&watch);
}

class MenuLatePaint : public MenuFirstPaint, public ::testing::WithParamInterface<int> {};

TEST_P(MenuLatePaint, ServerStepsBeginAFixedTimeAfterTheFirstPaint)
{
    const int holdMs = GetParam();
    env.UseDeadServer();
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_NE(menu, nullptr);
    PaintHold hold(menu, holdMs);
    menu->Form_Load();
    hold.loaded();
    qint64 startedAt = -1;
    while (hold.sinceLoad.elapsed() < 60000) {  // a guard against a hang
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (menu->ServerStepsStarted()) {
            startedAt = hold.sinceLoad.elapsed();
            break;
        }
    }
    ASSERT_GE(hold.paintedAt, holdMs);
    EXPECT_FALSE(hold.startedBeforePaint);
    ASSERT_GE(startedAt, 0);
    const qint64 afterPaint = startedAt - hold.paintedAt;
    // A fixed delay after the paint: never sooner; no later than a busy
    // machine's timers make it (the bound only tells a delay from no start).
    EXPECT_GE(afterPaint, 250);
    EXPECT_LT(afterPaint, 30000);
    std::cout << "paint held back " << holdMs << " ms: painted at +" << hold.paintedAt
              << " ms after the load, server steps " << afterPaint << " ms after the paint\n";
    EXPECT_TRUE(test::PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 15000));
}

INSTANTIATE_TEST_SUITE_P(HeldBack, MenuLatePaint, ::testing::Values(100, 200, 400));

TEST_F(MenuFirstPaint, ServerStepsBeginWithoutAPaintWhenTheMenuIsHiddenFirst)
{
    env.UseDeadServer();
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_NE(menu, nullptr);
    PaintHold hold(menu, 60 * 1000);
    menu->Form_Load();
    hold.loaded();
    // Hidden (an area opened) and shown again before it painted: the steps
    // still wait for its paint.
    menu->hide();
    QCoreApplication::processEvents();
    menu->show();
    test::Pump(400);
    EXPECT_FALSE(menu->ServerStepsStarted());
    // Hidden for good: they begin without it.
    menu->hide();
    EXPECT_TRUE(test::PumpUntil([menu] { return menu->ServerStepsStarted(); }, 60000));
    EXPECT_LT(hold.paintedAt, 0);
    EXPECT_TRUE(test::PumpUntil([menu] { return !menu->ServerStepsRunning(); }, 15000));
}
