/*
 * Checks how the play time of a scene is divided among its points. The tests write key flags,
 * section starts and times into gTimePoints, let InterpolateFrames recompute the rest, and set
 * gCurrentPoint; CalcSceneTiming then fills the section bounds, the seconds and the seconds per
 * point. The active form decides what is timed: one section in the viewer, the whole scene in the
 * editor. All of this passes through globals, which the fixture resets before and after each test.
 */
#include "scene/SectionTiming.h"

#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/FakeMotionBoard.h"
#include "support/ScriptedDialogs.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace kv;

namespace {

// Starts each test in the viewer form with a header time of 5 s, which is what a section without a
// time of its own falls back on.
class SectionTimingTest : public testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gActiveFormName = QString::fromUtf16(kViewerFormName);
        gSceneHeader.dt007 = 5.0;
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
    // Key points with their section-start flags and times; bookkeeping recomputed.
    static void Keys(std::initializer_list<std::tuple<int, short, float>> keys)
    {
        for (auto [p, start, seconds] : keys) {
            // dt002 marks a key point, dt006 the start of a section, and dt010 holds the seconds
            // of the section that starts there.
            gTimePoints[p].dt002 = 1;
            gTimePoints[p].dt006 = start;
            gTimePoints[p].dt010 = seconds;
        }
        InterpolateFrames(0, 100);
    }
};

}  // namespace

TEST_F(SectionTimingTest, SectionOfTheCurrentPoint)
{
    struct Case { short current; short start; short end; short next; double seconds; double perPoint; };
    // A section ends at its last key point, not at the next start: point 10 lies in 0 to 30,
    // although the next section starts at 60. Point 70 lies in 60 to 90, so 6 s over 30 points
    // give 0.2 s each. Point 100 is past the last key point and still counts to the section from
    // 60. A next start of 0 means that no section follows.
    const Case cases[] = {
        {70, 60, 90, 0, 6.0, 0.2},
        {60, 60, 90, 0, 6.0, 0.2},
        {10, 0, 30, 60, 5.0, 5.0 / 30},
        {100, 60, 90, 0, 6.0, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        ResetSceneState();
        gSceneHeader.dt007 = 5.0;
        Keys({{0, 1, 0.0f}, {30, 0, 0.0f}, {60, 1, 6.0f}, {90, 0, 0.0f}});
        gCurrentPoint = c.current;
        CalcSceneTiming();
        EXPECT_EQ(gSectionStart, c.start);
        EXPECT_EQ(gSectionEnd, c.end);
        EXPECT_EQ(gSectionNextStart, c.next);
        EXPECT_DOUBLE_EQ(gSceneSeconds, c.seconds);
        EXPECT_NEAR(gPointSeconds, c.perPoint, 1e-12);
    }
}

TEST_F(SectionTimingTest, ViewerSectionWithItsOwnTime)
{
    Keys({{0, 1, 0.0f}, {20, 1, 4.0f}, {50, 0, 0.0f}});
    // Point 30 lies in the section from 20 to 50, so its 4 s are divided by 30 points and the
    // header's 5 s play no part.
    gCurrentPoint = 30;
    CalcSceneTiming();
    EXPECT_EQ(gSectionStart, 20);
    EXPECT_EQ(gSectionEnd, 50);
    EXPECT_EQ(gSectionNextStart, 0);
    EXPECT_DOUBLE_EQ(gSceneSeconds, 4.0);
    EXPECT_DOUBLE_EQ(gPointSeconds, 4.0 / 30);
}

TEST_F(SectionTimingTest, SectionWithoutTimeTakesAndKeepsTheHeaderTime)
{
    Keys({{0, 1, 0.0f}, {40, 0, 0.0f}});
    gSceneHeader.dt007 = 3.5;
    gCurrentPoint = 12;
    CalcSceneTiming();
    EXPECT_DOUBLE_EQ(gSceneSeconds, 3.5);
    // The first calculation wrote the header time into the section's start point. From then on the
    // section has a time of its own, and the header's 9 s no longer reach it.
    EXPECT_EQ(gTimePoints[0].dt010, 3.5f);
    gSceneHeader.dt007 = 9.0;
    CalcSceneTiming();
    EXPECT_DOUBLE_EQ(gSceneSeconds, 3.5);
}

TEST_F(SectionTimingTest, SectionWithoutLaterKeyPointDividesByTheLastPoint)
{
    Keys({{0, 1, 0.0f}, {50, 1, 8.0f}});
    gCurrentPoint = 70;
    CalcSceneTiming();
    EXPECT_EQ(gSectionStart, 50);
    EXPECT_EQ(gSectionEnd, 50);
    // Start and end are both 50, a span of 0 points that cannot be a divisor, so 100 is used: 8 s
    // give 0.08 s a point.
    EXPECT_DOUBLE_EQ(gPointSeconds, 8.0 / 100);
}

TEST_F(SectionTimingTest, EditorSpreadsTheWholeScenesPlayTimeOverTheWholeScene)
{
    // The editor plays the scene as one span from point 0, in the time the
    // viewer takes to play its sections one after the other (a section
    // without a time of its own plays the header's 10 s), spread over 100
    // points; it writes no section time.
    struct Case {
        const char* what;
        std::vector<std::tuple<int, short, float>> keys;
        double seconds;
        short next;
    };
    // In the third case the section at 0 has no further key point before 20 and adds nothing,
    // which leaves 4 s. In the fourth, 2 s, 1 s and the header's 10 s make 13 s. With point 0 as
    // the only key point, its 3 s count although nothing follows it.
    const Case cases[] = {
        {"one section on the header's time", {{0, 1, 0.0f}, {50, 0, 0.0f}}, 10.0, 0},
        {"one section of its own time", {{0, 1, 6.0f}, {50, 0, 0.0f}}, 6.0, 0},
        {"a section that does not play, one of 4 s", {{0, 1, 0.0f}, {20, 1, 4.0f}, {50, 0, 0.0f}}, 4.0, 20},
        {"sections of 2 s, 1 s and the header's",
         {{0, 1, 2.0f}, {10, 0, 0.0f}, {20, 1, 1.0f}, {30, 0, 0.0f}, {40, 1, 0.0f}, {60, 0, 0.0f}}, 13.0, 20},
        {"only point 0: its section's time", {{0, 1, 3.0f}}, 3.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSceneState();
        gActiveFormName = QString::fromUtf16(kEditorFormName);
        for (auto [p, start, seconds] : c.keys) {
            gTimePoints[p].dt002 = 1;
            gTimePoints[p].dt006 = start;
            gTimePoints[p].dt010 = seconds;
        }
        InterpolateFrames(0, 100);
        gSceneHeader.dt007 = 10.0;
        // In the cases with a section start at 20, point 30 belongs to a later section; the editor
        // must report start 0 all the same.
        gCurrentPoint = 30;
        // Read before the calculation, so that the comparison below notices a header time written
        // into point 0, as happens in the viewer.
        const float pointZero = gTimePoints[0].dt010;
        CalcSceneTiming();
        EXPECT_EQ(gSectionStart, 0);
        EXPECT_EQ(gSectionNextStart, c.next);
        EXPECT_DOUBLE_EQ(gSceneSeconds, c.seconds);
        EXPECT_DOUBLE_EQ(ScenePlaySeconds(), c.seconds);
        EXPECT_DOUBLE_EQ(gPointSeconds, c.seconds / 100);
        EXPECT_EQ(gTimePoints[0].dt010, pointZero);
    }
}

TEST_F(SectionTimingTest, TypedSceneTime)
{
    struct Case { const char* text; double seconds; const char* message; };
    // Zero is told apart from other values below 1: "0" gives 5 s, while "0.5" and "-3" give 1 s.
    // The limits themselves, 1 and 9999, are accepted without a message, and blanks around a
    // number do not matter.
    const Case cases[] = {
        {"abc", 5, "数字でないので、５秒に設定します。"},
        {"", 5, "数字でないので、５秒に設定します。"},
        {"0", 5, "時間が０なので、５秒に設定します。"},
        {"0.5", 1, "１秒未満なので、１秒に設定します。"},
        {"-3", 1, "１秒未満なので、１秒に設定します。"},
        {"2.5", 2.5, nullptr},
        {" 12 ", 12, nullptr},
        {"1", 1, nullptr},
        {"9999", 9999, nullptr},
        // Never a length of dozens of digits.
        {"9999.01", 9999, "９９９９秒を超えるので、９９９９秒に設定します。"},
        {"1E+30", 9999, "９９９９秒を超えるので、９９９９秒に設定します。"},
        {"NaN", 5, "数字でないので、５秒に設定します。"},
        {"-1E+30", 1, "１秒未満なので、１秒に設定します。"},
    };
    Keys({{0, 1, 0.0f}, {20, 1, 4.0f}, {50, 0, 0.0f}});
    gCurrentPoint = 30;
    // Fixes the section 20 to 50 for the whole table, hence the divisor 30 below: a typed 2.5
    // gives 2.5 / 30 s a point.
    CalcSceneTiming();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScriptedDialogs dialogs;
        SetSceneTime(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(gSceneSeconds, c.seconds);
        EXPECT_DOUBLE_EQ(gPointSeconds, c.seconds / 30);
        if (c.message) {
            // Has to be an ASSERT, because the next lines index the first message and title.
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
            EXPECT_TRUE(dialogs.titles[0].isEmpty());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
    }
}

TEST_F(SectionTimingTest, TypedTimeOfASectionWithoutLaterKeyPoint)
{
    Keys({{0, 1, 0.0f}});
    gCurrentPoint = 30;
    CalcSceneTiming();
    SetSceneTime(QStringLiteral("20"));
    // No key point follows point 0, so the typed 20 s are divided by 100 points.
    EXPECT_DOUBLE_EQ(gPointSeconds, 0.2);
}

TEST_F(SectionTimingTest, KeyFrameMarksByState)
{
    struct Case { const char16_t* form; bool buttons; };
    for (const auto& c : {Case{kViewerFormName, false}, Case{kEditorFormName, true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.form).toStdString());
        ResetSceneState();
        gActiveFormName = QString::fromUtf16(c.form);
        test::FakeMotionBoard board;
        gTimePoints[0].dt002 = 1;
        gTimePoints[0].dt006 = 1;
        gTimePoints[10].dt002 = 1;
        // A key flag of 3 counts as a key point just as 1 does.
        gTimePoints[40].dt002 = 3;
        gTimePoints[40].dt006 = 1;
        gTimePoints[55].dt006 = 1;  // a section flag without key flag is a plain point
        ShowKeyFrameMarks();
        // Magenta marks a section start, yellow another key point and cyan a plain point; both
        // forms colour alike.
        EXPECT_EQ(board.markColors[0], QColor(255, 0, 255));
        EXPECT_EQ(board.markColors[10], QColor(255, 255, 0));
        EXPECT_EQ(board.markColors[40], QColor(255, 0, 255));
        EXPECT_EQ(board.markColors[55], QColor(0, 255, 255));
        EXPECT_EQ(board.markColors[100], QColor(0, 255, 255));
        EXPECT_EQ(board.keyButtonVisible[0], 0);  // point 0's button is left alone
        // A button left alone reads 0. The editor sets 1 at key points and -1 at plain ones, while
        // the viewer touches none of the buttons checked here.
        EXPECT_EQ(board.keyButtonVisible[10], c.buttons ? 1 : 0);
        EXPECT_EQ(board.keyButtonVisible[40], c.buttons ? 1 : 0);
        EXPECT_EQ(board.keyButtonVisible[55], c.buttons ? -1 : 0);
    }
}

TEST_F(SectionTimingTest, ANewSceneLengthKeepsEverySectionsShare)
{
    // Key points (point, section-start flag, time) and a new length of the
    // scene; the times of the section starts afterwards, and the whole play.
    struct Case {
        const char* what;
        std::vector<std::tuple<int, short, float>> keys;
        double length;
        std::vector<std::pair<int, float>> times;
        bool changed;
    };
    // Each time is multiplied by the new length over the length played so far. Four sections of 2
    // s play 8 s, so a length of 12 s makes each 3 s. Where the section at 60 does not play, only
    // the 2 s at point 0 count: the factor is 4 / 2, and the idle 4 s become 8 s.
    const Case cases[] = {
        {"four sections of 2 s", {{0, 1, 2.0f}, {20, 0, 0.0f}, {25, 1, 2.0f}, {45, 0, 0.0f}, {50, 1, 2.0f},
                                  {70, 0, 0.0f}, {75, 1, 2.0f}, {95, 0, 0.0f}},
         12.0, {{0, 3.0f}, {25, 3.0f}, {50, 3.0f}, {75, 3.0f}}, true},
        {"the same length again", {{0, 1, 2.0f}, {20, 0, 0.0f}, {25, 1, 6.0f}, {45, 0, 0.0f}},
         8.0, {{0, 2.0f}, {25, 6.0f}}, false},
        {"shares of a quarter and three quarters", {{0, 1, 1.0f}, {30, 0, 0.0f}, {60, 1, 3.0f}, {90, 0, 0.0f}},
         8.0, {{0, 2.0f}, {60, 6.0f}}, true},
        // A section without a time plays the header's 5 s.
        {"a section on the header's time", {{0, 1, 0.0f}, {30, 0, 0.0f}, {60, 1, 5.0f}, {90, 0, 0.0f}},
         5.0, {{0, 2.5f}, {60, 2.5f}}, true},
        // A section without a key point after its start plays nothing and
        // takes no share, but keeps its proportion.
        {"a section that does not play", {{0, 1, 2.0f}, {30, 0, 0.0f}, {60, 1, 4.0f}}, 4.0,
         {{0, 4.0f}, {60, 8.0f}}, true},
        {"a single section", {{0, 1, 0.0f}, {50, 0, 0.0f}}, 8.0, {{0, 8.0f}}, true},
        {"only point 0", {{0, 1, 0.0f}}, 8.0, {{0, 8.0f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSceneState();
        gSceneHeader.dt007 = 5.0;
        for (auto [p, start, seconds] : c.keys) {
            gTimePoints[p].dt002 = 1;
            gTimePoints[p].dt006 = start;
            gTimePoints[p].dt010 = seconds;
        }
        InterpolateFrames(0, 100);
        // 5.0 is the header time before the change, which sections without a time still play; the
        // header itself gets the new length only afterwards.
        EXPECT_EQ(ShareSceneTime(5.0, c.length), c.changed);
        for (auto [p, seconds] : c.times)
            EXPECT_FLOAT_EQ(gTimePoints[p].dt010, seconds) << "section at " << p;
        gSceneHeader.dt007 = c.length;
        // A lone point 0 has no later key point to play to, so that case is left out.
        if (c.keys.size() > 1) {
            EXPECT_NEAR(WholePlaySeconds(c.length), c.length, 1e-5);
        }
    }
}
