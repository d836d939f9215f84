// The start mark of a timed trial is taken once the stimulus is on the
// screen: the widget that shows the stimulus has been painted before the
// counter is read for the mark. Each read of the injected counter gives the
// next whole number, so the order of the paint and the mark is exact.
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/ui/frmPlayViewGame1.h"
#include "vision/ui/frmReflexesTest1.h"
#include "vision/ui/frmSportsVisionTest.h"
#include "vision/ui/frmVisionMenu.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Notes the counter at the first paint of a widget after it is armed.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* w) : m_w(w) { w->installEventFilter(this); }
    ~PaintProbe() override
    {
        if (m_w)
            m_w->removeEventFilter(this);
    }
    void Arm() { paintedAt = 0; }
    qint64 paintedAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_w && e->type() == QEvent::Paint && paintedAt == 0)
            paintedAt = ReadPerfCounter();
        return false;
    }

private:
    QWidget* m_w;
};

class StimulusMark : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return ++reads; }, 1'000'000);
        HoldRandomSeedForTest(31u);
    }
    void TearDown() override
    {
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    frmVisionMenu* VisionMenu()
    {
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        return forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
    }

    frmSportsVisionTest* VisionTest(int test)
    {
        frmVisionMenu* menu = VisionMenu();
        if (!menu)
            return nullptr;
        menu->btnTest[test]->click();
        test::WindowRoad::Settle();
        return forms::FindAs<frmSportsVisionTest>(QStringLiteral("frmSportsVisionTest"));
    }

    // Shows a stimulus and expects `stimulus` painted before the start mark.
    void ExpectPaintedBeforeMark(QWidget* stimulus, const std::function<void()>& show)
    {
        ASSERT_TRUE(stimulus);
        test::WindowRoad::Settle();  // nothing left over from before
        PaintProbe probe(stimulus);
        probe.Arm();
        const qint64 before = reads;
        show();
        ASSERT_TRUE(stimulus->isVisible());
        EXPECT_GT(gPerfCountStart, before) << "no start mark taken";
        EXPECT_NE(probe.paintedAt, 0) << "the stimulus was not painted before the handler returned";
        EXPECT_LT(probe.paintedAt, gPerfCountStart) << "the start mark was taken before the stimulus was painted";
    }

    qint64 reads = 1000;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(StimulusMark, ReactionTestsMarkAfterTheStimulusIsPainted)
{
    struct Case {
        int test;
        // The widget that shows the stimulus of the test (per window, once drawn).
        std::function<QWidget*(frmReflexesTest1*)> stimulus;
    };
    const Case cases[] = {
        {1, [](frmReflexesTest1* w) { return w->lblTest1[0]; }},
        {3, [](frmReflexesTest1* w) { return w->fraTestPlace[1]; }},
        {5, [](frmReflexesTest1* w) { return w->lblNumber[0]; }},
        {6, [](frmReflexesTest1* w) { return w->lblNumber[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        road.Reset();
        road.MainMenu(11)->Command4->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmReflexesTest1>(QStringLiteral("frmReflexesTest1"));
        ASSERT_TRUE(w && w->isVisible());
        w->optTest[c.test - 1]->click();
        w->btnStart->click();
        ASSERT_TRUE(w->Timer1->isActive());
        ExpectPaintedBeforeMark(c.stimulus(w), [w] { w->Timer1_Timer(); });
        EXPECT_EQ(w->Run().stimulusFlag, 1);
    }
}

TEST_F(StimulusMark, VisionTestsMarkAfterTheStimulusIsPainted)
{
    // The player-change test: the brown copy that replaces a player.
    frmSportsVisionTest* w = VisionTest(0);
    ASSERT_TRUE(w);
    w->btnStart->click();
    ExpectPaintedBeforeMark(w->imgBrown[1], [w] { w->Timer1_Timer(); });

    // The player-count test: the extra player is one of the stimulus.
    w = VisionTest(2);
    ASSERT_TRUE(w);
    w->btnStart->click();
    ExpectPaintedBeforeMark(w->imgPlayer1[0], [w] { w->Timer1_Timer(); });

    // The moving ball: the trial is timed from its first frame on the strip.
    w = VisionTest(3);
    ASSERT_TRUE(w);
    w->btnStart->click();
    w->Timer1_Timer();
    ASSERT_TRUE(w->BallRunning());
    ExpectPaintedBeforeMark(w->picTest, [w] { w->Timer2_Timer(); });
    // Later frames leave the mark alone.
    const qint64 mark = gPerfCountStart;
    w->Timer2_Timer();
    EXPECT_EQ(gPerfCountStart, mark);
}

TEST_F(StimulusMark, GazeTestMarksAfterTheTargetIsPainted)
{
    frmVisionMenu* menu = VisionMenu();
    ASSERT_TRUE(menu);
    menu->btnTest[4]->click();
    test::WindowRoad::Settle();
    auto* w = forms::FindAs<frmPlayViewGame1>(QStringLiteral("frmPlayViewGame1"));
    ASSERT_TRUE(w && w->isVisible());
    // The first variant: the start sets up the first trial at once, and every
    // answer of the ball sets up the next.
    ExpectPaintedBeforeMark(w->lblGoalPos, [w] { w->btnStart->click(); });
    w->lblGoalPos->setVisible(false);
    ExpectPaintedBeforeMark(w->lblGoalPos, [w] { w->SetUpGoalTarget(); });
}
