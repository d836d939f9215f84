// The reaction and coordination tests opened from the main menu, on an
// injected counter (one tick a microsecond) and a held random seed: the
// stimulus and the right answer of each of the six tests, right, wrong and
// early answers in the result columns, the summary cell of each test, the
// foreperiod's range, a test choice during a foreperiod, closing, and every
// control whole on screen.
#include "vision/ui/frmReflexesTest1.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/PerfClock.h"
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "support/WindowSystemInput.h"
#include "vision/ui/VisionInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace kv;
using namespace kv::vision;

namespace {

const QColor kBlue(0, 0, 255);

class ReflexesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPerfCounterForTest([this] { return now; }, 1'000'000);
        HoldRandomSeedForTest(2024u);
    }
    void TearDown() override
    {
        road.Reset();
        SetPerfCounterForTest({});
        HoldRandomSeedForTest(std::nullopt);
    }

    frmReflexesTest1* Open()
    {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        EXPECT_TRUE(menu->Command4->isEnabled());
        menu->Command4->click();
        // Set by the window's load (the menu's own activation may follow).
        EXPECT_EQ(gActiveFormName, QStringLiteral("frmReflexesTest1"));
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmReflexesTest1>(QStringLiteral("frmReflexesTest1"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    void Choose(frmReflexesTest1* w, int test)
    {
        w->optTest[test - 1]->click();
        ASSERT_EQ(w->TestNumber(), test);
    }

    // The foreperiod ends: the stimulus shows.
    void Stimulus(frmReflexesTest1* w)
    {
        ASSERT_TRUE(w->Timer1->isActive());
        const int f = w->Timer1->interval();
        EXPECT_GE(f, 1000);
        EXPECT_LE(f, 1499);
        now += qint64(f) * 1000;
        w->Timer1_Timer();
        EXPECT_FALSE(w->Timer1->isActive());
    }

    static void Press(QLabel* label, Qt::MouseButton button) { test::MousePress(label, button); }
    static void Click(QLabel* label) { test::MouseClick(label); }

    static QStringList Cells(const std::array<QLabel*, kResultCells>& cells)
    {
        QStringList t;
        for (QLabel* c : cells)
            t << c->text();
        return t;
    }

    static bool Blue(QLabel* square) { return square->palette().color(QPalette::Window) == kBlue; }

    qint64 now = 1'000'000;
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(ReflexesTest, OpensOnTestOneAndClosesToTheMainMenu)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(gMenuArea, QStringLiteral("Test"));
    EXPECT_EQ(w->TestNumber(), 1);
    EXPECT_TRUE(w->optTest[0]->isChecked());
    EXPECT_TRUE(w->fraTestPlace[0]->isVisible());
    EXPECT_EQ(w->fraTestPlace[0]->title(), QStringLiteral("テスト１"));
    EXPECT_EQ(w->Label2[0]->text(), QStringLiteral("下の四角が青になったら"));
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(w->fraTestPlace[k]->isVisible()) << k;
    // The four frames share one place.
    for (QGroupBox* f : w->fraTestPlace)
        EXPECT_EQ(f->pos(), w->fraTestPlace[0]->pos());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_GT(gPerfFreq, 0);

    w->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmReflexesTest1")));
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(ReflexesTest, ARightAnswerShowsItsTimeAndAWrongOneOnlyItsMark)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    Choose(w, 3);
    w->btnStart->click();
    EXPECT_EQ(w->Run().stimulusFlag, 0);
    Stimulus(w);
    const int blue = w->DrawnA() == 1 ? 2 : 1;
    EXPECT_TRUE(Blue(w->lblTest1[blue]));
    EXPECT_FALSE(Blue(w->lblTest1[3 - blue]));
    now += 352'000;
    Press(w->lblTest1[blue], Qt::MiddleButton);
    EXPECT_EQ(w->lblTime[0]->text(), QStringLiteral("0.35"));
    EXPECT_EQ(w->lblAns[0]->text(), QStringLiteral("正"));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.35"));
    EXPECT_EQ(w->lblAns[10]->text(), QStringLiteral("1"));
    // The next trial waits for its foreperiod with both squares white.
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_FALSE(Blue(w->lblTest1[1]) || Blue(w->lblTest1[2]));

    Stimulus(w);
    const int blue2 = w->DrawnA() == 1 ? 2 : 1;
    now += 200'000;
    Press(w->lblTest1[3 - blue2], Qt::LeftButton);
    EXPECT_EQ(w->lblTime[1]->text(), QString());
    EXPECT_EQ(w->lblAns[1]->text(), QStringLiteral("誤"));
    EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.35"));
    EXPECT_EQ(w->lblAns[10]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ClickSoundsPlayed(), 2);
}

TEST_F(ReflexesTest, EachSquareTestJudgesTheSquareAndTheButton)
{
    struct Case {
        int test;
        // The right square and button code (0: any) for the drawn a and b.
        std::function<std::pair<int, int>(short a, short b)> right;
        // What the stimulus shows on the right square.
        std::function<QString(short a, short b)> caption;
    };
    const QString r = QStringLiteral("右"), l = QStringLiteral("左");
    const std::vector<Case> cases = {
        {1, [](short, short) { return std::pair{0, 0}; }, [](short, short) { return QString(); }},
        {2, [](short a, short) { return std::pair{0, a == 1 ? 2 : 1}; }, [r, l](short a, short) { return a == 1 ? r : l; }},
        {3, [](short a, short) { return std::pair{a == 1 ? 2 : 1, 0}; }, [](short, short) { return QString(); }},
        {4, [](short a, short b) { return std::pair{a == 1 ? 4 : 3, b == 2 ? 2 : 1}; },
         [r, l](short, short b) { return b == 2 ? r : l; }},
    };
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        Choose(w, c.test);
        w->btnStart->click();
        int rights = 0;
        for (int trial = 0; trial < 10; ++trial) {
            Stimulus(w);
            const auto [square, button] = c.right(w->DrawnA(), w->DrawnB());
            EXPECT_TRUE(Blue(w->lblTest1[square]));
            EXPECT_EQ(w->lblTest1[square]->text(), c.caption(w->DrawnA(), w->DrawnB()));
            now += 400'000;
            if (trial % 2 == 0) {
                // Right: the named button, or the middle one where any will do.
                w->lblTest1_MouseDown(square, button == 0 ? 4 : button);
                ++rights;
                EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("正"));
            } else {
                // Wrong: the middle button where one is named, else another square.
                if (button != 0)
                    w->lblTest1_MouseDown(square, 4);
                else
                    w->lblTest1_MouseDown(c.test == 3 ? 3 - square : 1, 1);
                EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("誤"));
            }
        }
        EXPECT_FALSE(w->RunInProgress());
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(w->lblAns[10]->text(), QString::number(rights));
        EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.40"));
        EXPECT_EQ(w->lblTestTime[c.test - 1]->text(), QStringLiteral("0.40"));
    }
    // The summary cells keep each test's last average.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w->lblTestTime[k]->text(), QStringLiteral("0.40")) << k;
}

TEST_F(ReflexesTest, NumberTestsShowTheNumberOrASumInTwoToNine)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    for (int test : {5, 6}) {
        SCOPED_TRACE(test);
        Choose(w, test);
        EXPECT_TRUE(w->fraTestPlace[3]->isVisible());
        EXPECT_EQ(w->fraTestPlace[3]->title(), test == 5 ? QStringLiteral("テスト５") : QStringLiteral("テスト６"));
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(w->lblNumber[k]->text(), QString::number(k + 1));
        w->btnStart->click();
        for (int trial = 0; trial < 10; ++trial) {
            Stimulus(w);
            const short a = w->DrawnA(), b = w->DrawnB(), c = w->DrawnC();
            EXPECT_GE(a, 2);
            EXPECT_LE(a, 9);
            if (test == 5) {
                EXPECT_EQ(w->lblNumber[0]->text(), QString::number(a));
            } else {
                EXPECT_GE(b, 1);
                EXPECT_GE(c, 1);
                EXPECT_EQ(b + c, a);
                EXPECT_EQ(w->lblNumber[0]->text(), QStringLiteral("%1 + %2").arg(b).arg(c));
            }
            now += 600'000;
            Click(w->lblNumber[a - 1]);
            EXPECT_EQ(w->lblAns[trial]->text(), QStringLiteral("正"));
        }
        EXPECT_EQ(w->lblAns[10]->text(), QStringLiteral("10"));
        EXPECT_EQ(w->lblTime[10]->text(), QStringLiteral("0.60"));
    }
    // Many draws of the sum test: addends at least 1, sums 2..9, every sum met.
    Choose(w, 6);
    std::set<int> sums;
    for (int i = 0; i < 2000; ++i) {
        w->SetUpNumberTest();
        ASSERT_GE(w->DrawnB(), 1);
        ASSERT_GE(w->DrawnC(), 1);
        ASSERT_EQ(w->DrawnB() + w->DrawnC(), w->DrawnA());
        ASSERT_GE(w->DrawnA(), 2);
        ASSERT_LE(w->DrawnA(), 9);
        ASSERT_GE(w->Timer1->interval(), 1000);
        ASSERT_LE(w->Timer1->interval(), 1499);
        sums.insert(w->DrawnA());
    }
    EXPECT_EQ(sums.size(), 8u);
}

TEST_F(ReflexesTest, TenEarlyAnswersEndTheRunWithNoAverage)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    w->btnStart->click();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(w->RunInProgress());
        EXPECT_TRUE(w->Timer1->isActive());
        Press(w->lblTest1[0], Qt::LeftButton);
    }
    EXPECT_FALSE(w->RunInProgress());
    // The foreperiod of the tenth early answer is stopped: no stimulus follows.
    EXPECT_FALSE(w->Timer1->isActive());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w->lblTime[i]->text(), QStringLiteral("フライング")) << i;
    EXPECT_EQ(w->lblTime[10]->text(), QString());
    EXPECT_EQ(w->lblAns[10]->text(), QString());
    EXPECT_EQ(w->lblTestTime[0]->text(), QString());
    EXPECT_EQ(gPerfTotal, 0);
    EXPECT_EQ(w->ClickSoundsPlayed(), 10);
    // After the run clicks sound but write nothing.
    Press(w->lblTest1[0], Qt::LeftButton);
    EXPECT_EQ(w->ClickSoundsPlayed(), 11);
    EXPECT_EQ(w->lblAns[0]->text(), QString());
    EXPECT_EQ(w->lblTime[0]->text(), QStringLiteral("フライング"));
}

TEST_F(ReflexesTest, ChoosingATestDuringAForeperiodCancelsTheRun)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    w->btnStart->click();
    Stimulus(w);
    now += 300'000;
    Press(w->lblTest1[0], Qt::LeftButton);
    ASSERT_TRUE(w->Timer1->isActive());
    Choose(w, 2);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(w->RunInProgress());
    // The time column is emptied, the marks stay.
    EXPECT_EQ(Cells(w->lblTime), QStringList(11, QString()));
    EXPECT_EQ(w->lblAns[0]->text(), QStringLiteral("正"));
    EXPECT_EQ(w->fraTestPlace[0]->title(), QStringLiteral("テスト２"));
    // Pressing start during a foreperiod begins a new run with empty cells.
    w->btnStart->click();
    EXPECT_EQ(Cells(w->lblAns), QStringList(11, QString()));
    EXPECT_TRUE(w->Timer1->isActive());
}

// A test is chosen by a click anywhere on its option's band, as the user
// sees it, right after a run ends: on the round mark, on the text and on the
// band beyond the text. The clicks come the window system's way, to the
// window, which finds the control under the pointer.
TEST_F(ReflexesTest, AClickAnywhereOnATestsBandChoosesItAfterARun)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    QWindow* window = w->windowHandle();
    ASSERT_TRUE(window);
    // A trial's stimulus comes a second or more after the answer before:
    // the clicks are stamped that far apart (never a double click).
    unsigned long stamp = 1'000'000;
    auto click = [&](QWidget* target, QPoint at) {
        const QPoint pos = target->mapTo(w, at);
        test::WindowSystemInput::Move(window, pos);
        test::WindowSystemInput::Click(window, pos, stamp += 1000);
        test::WindowRoad::Settle();
    };
    for (int ran : {1, 2}) {
        for (int chosen = 1; chosen <= 6; ++chosen) {
            if (chosen == ran)
                continue;
            QRadioButton* band = w->optTest[chosen - 1];
            const int middle = band->height() / 2;
            const int textEnd = band->fontMetrics().horizontalAdvance(band->text()) + 2 * middle;
            ASSERT_LT(textEnd, band->width() - 4) << "the band has no room beyond its text";
            for (int x : {6, textEnd / 2, (textEnd + band->width()) / 2, band->width() - 4}) {
                SCOPED_TRACE(testing::Message() << "test " << chosen << " after a run of test " << ran << ", x " << x);
                click(w->optTest[ran - 1], {6, middle});
                ASSERT_EQ(w->TestNumber(), ran);
                click(w->btnStart, w->btnStart->rect().center());
                ASSERT_TRUE(w->RunInProgress());
                for (int trial = 0; trial < 10; ++trial) {
                    Stimulus(w);
                    now += 300'000;
                    click(w->lblTest1[0], w->lblTest1[0]->rect().center());
                }
                ASSERT_FALSE(w->RunInProgress());
                click(band, {x, middle});
                EXPECT_EQ(w->TestNumber(), chosen);
                EXPECT_TRUE(band->isChecked());
            }
        }
    }
}

TEST_F(ReflexesTest, EveryControlIsWholeOnEveryTest)
{
    frmReflexesTest1* w = Open();
    ASSERT_TRUE(w);
    for (int test = 1; test <= 6; ++test) {
        Choose(w, test);
        test::WindowRoad::Settle();
        EXPECT_EQ(test::LayoutProblems(w).join(u'\n').toStdString(), "") << "test " << test;
    }
}
