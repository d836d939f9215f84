// The boards' time axis without a window: section play by the clock, the
// searches and the typed working point.
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "board/ScenePlay.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Each test works on global scene state, so SetUp rebuilds the same time axis of 100 points for
// it, and tests may change the globals freely.
class ScenePlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        ClearTimePoints(100);
        // Key points 0, 20 (section start), 40, 60 (section start), 90.
        for (int p : {20, 40, 60, 90})
            gTimePoints[p].dt002 = 1;
        // A section start carries two flags: dt002 as a key point, set in the loop above, and
        // dt006 as the start of a section.
        gTimePoints[20].dt006 = 1;
        gTimePoints[60].dt006 = 1;
    }
};

TEST_F(ScenePlayTest, TypedPoints)
{
    // Message and reset are compared just for refused texts. Text that is no number and a number
    // that is too large share one message but differ in the reset: "0" for the first, "100" for
    // the second. The value is rounded before the range is checked, so 100.6 becomes 101 and is
    // refused, while -0.4 becomes 0 and passes.
    struct Case {
        const char* text;
        bool ok;
        short point;
        const char* message;
        const char* reset;
    };
    const Case cases[] = {
        {"abc", false, 0, "100以下の数字を入力してください。", "0"},
        {"", false, 0, "100以下の数字を入力してください。", "0"},
        {"-3", false, 0, "0以上の数字を入力してください。", "0"},
        {"150", false, 0, "100以下の数字を入力してください。", "100"},
        {"100.6", false, 0, "100以下の数字を入力してください。", "100"},
        {"100.5", true, 100, "", ""},  // half to even
        {"100.4", true, 100, "", ""},
        {"12.5", true, 12, "", ""},  // half to even
        {" 7 ", true, 7, "", ""},
        {"-0.4", true, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedPoint t = CheckTypedPoint(QString::fromUtf8(c.text));
        EXPECT_EQ(t.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(t.point, c.point);
        } else {
            EXPECT_EQ(t.message, QString::fromUtf8(c.message));
            EXPECT_EQ(t.resetText, QString::fromUtf8(c.reset));
        }
    }
}

TEST_F(ScenePlayTest, Searches)
{
    // The searches are strict: the point they start from is never the answer, and -1 means there
    // is none. Going back, point 0 counts as a section start and as a key point.
    EXPECT_EQ(NextSectionStart(0), 20);
    EXPECT_EQ(NextSectionStart(20), 60);
    EXPECT_EQ(NextSectionStart(60), -1);
    EXPECT_EQ(PrevSectionStart(60), 20);
    EXPECT_EQ(PrevSectionStart(20), 0);
    EXPECT_EQ(PrevSectionStart(0), -1);
    EXPECT_EQ(NextKeyPoint(20), 40);
    EXPECT_EQ(NextKeyPoint(90), -1);
    EXPECT_EQ(PrevKeyPoint(40), 20);
    EXPECT_EQ(PrevKeyPoint(15), 0);
}

TEST_F(ScenePlayTest, PlayStartChoice)
{
    // At or past the section's end, play jumps to the next section start: 40 with end 40 gives 60.
    // The point is compared for jumps alone.
    struct Case {
        short current, sectionEnd;
        PlayStartChoice::Kind kind;
        short point;
    };
    const Case cases[] = {
        {25, 40, PlayStartChoice::Play, 0},
        {40, 40, PlayStartChoice::Jump, 60},
        {0, 0, PlayStartChoice::Jump, 20},
        {95, 90, PlayStartChoice::Play, 0},  // no later section: plays and ends at once
        {100, 90, PlayStartChoice::Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        gCurrentPoint = c.current;
        gSectionEnd = c.sectionEnd;
        const PlayStartChoice choice = ChoosePlayStart();
        EXPECT_EQ(choice.kind, c.kind);
        if (c.kind == PlayStartChoice::Jump) {
            EXPECT_EQ(choice.point, c.point);
        }
    }
}

TEST_F(ScenePlayTest, SectionPlayByElapsedTime)
{
    // Section 20..40 of 2 s: 100 ms a point, play begun at point 25.
    gSectionStart = 20;
    gSectionEnd = 40;
    gSceneSeconds = 2.0;
    gCurrentPoint = 25;
    SectionPlay play;
    play.Begin(10000);
    EXPECT_FLOAT_EQ(gMsPerPoint, 100.0f);
    // The origin is the clock time at which the section's start would have played: 10000 - (25 -
    // 20) * 100 = 9500.
    EXPECT_EQ(gPlayOrigin, 9500);

    PlayStep s = play.Advance(10000);
    EXPECT_FALSE(s.ended);
    EXPECT_TRUE(s.pointChanged);
    EXPECT_EQ(s.point, 25);
    EXPECT_DOUBLE_EQ(s.fraction, 0.0);
    EXPECT_EQ(s.timeText, QStringLiteral("0.50"));
    s = play.Advance(10050);
    EXPECT_FALSE(s.pointChanged);
    EXPECT_DOUBLE_EQ(s.fraction, 0.5);
    // 11234 - 9500 = 1734 ms, or 17.34 points past 20: point 37 and fraction 0.34.
    s = play.Advance(11234);  // a late tick skips points
    EXPECT_EQ(s.point, 37);
    EXPECT_NEAR(s.fraction, 0.34, 1e-9);
    EXPECT_FALSE(play.AtLaterSectionStart(25));
    s = play.Advance(11500);
    EXPECT_TRUE(s.ended);
    EXPECT_EQ(gCurrentPoint, 40);

    // A section whose start is its last key point plays over the whole scene's
    // point count and ends at once.
    gSectionStart = gSectionEnd = gCurrentPoint = 60;
    // 5000 ms over 100 points gives 50 ms a point; the empty section's own 0 points could not
    // serve as the divisor.
    gSceneSeconds = 5.0;
    play.Begin(0);
    EXPECT_FLOAT_EQ(gMsPerPoint, 50.0f);
    EXPECT_TRUE(play.Advance(0).ended);
}

TEST_F(ScenePlayTest, PlayClockCanBeInjected)
{
    SetPlayClockForTest([] { return 1234LL; });
    EXPECT_EQ(PlayClockMs(), 1234);
    // The clock is set for the whole process, so the empty function takes the fixed one out again.
    SetPlayClockForTest({});
    const long long a = PlayClockMs();
    EXPECT_GE(PlayClockMs(), a);
}

}  // namespace
