// What the start-up leaves for later: when the main menu paints for the first
// time, the players' motion grids (about a megabyte) hold no memory yet; they
// are made when a scene first writes into them.
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmMainMenu.h"
#include "support/OnlineEnv.h"
#include "support/ProgramState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    while (!watch.painted && t.elapsed() < 10000)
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
