/*
 * Exercises the step that fills the points between key points: ball and player positions, notes,
 * free spaces, photo settings and the bookkeeping in the time points. Each test marks key points,
 * writes data at them, runs the interpolation over a range and reads the points in between.
 * RecalcMotion is then tested as the entry that runs the recomputation for the whole scene and
 * refreshes the current board. All data lives in global tables, so the fixture resets them before
 * and after each test, and key flags have to be in place before the interpolation is called.
 */
#include "scene/Motion.h"

#include "scene/Builder.h"
#include "scene/SceneModel.h"

#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "support/FakeMotionBoard.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class MotionTest : public testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        DigitizeTableClear();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // A section start is a key point with dt006 set as well; the segment leading into it is held
    // instead of interpolated.
    static void Key(int p, short sectionStart = 0)
    {
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt006 = sectionStart;
    }
    static void Ball(int p, float x, float y)
    {
        gBallFrames[p].dt003 = x;
        gBallFrames[p].dt004 = y;
    }
    // The curve belongs to the key point where the segment begins: dt006 switches it on, and dt007
    // and dt008 hold the control point.
    static void BallCurve(int p, float cx, float cy)
    {
        gBallFrames[p].dt006 = 1;
        gBallFrames[p].dt007 = cx;
        gBallFrames[p].dt008 = cy;
    }
    static void ExpectBall(int p, float x, float y)
    {
        EXPECT_NEAR(gBallFrames[p].dt003, x, 1e-5) << "point " << p;
        EXPECT_NEAR(gBallFrames[p].dt004, y, 1e-5) << "point " << p;
    }
};

}  // namespace

TEST_F(MotionTest, BallMovesOnLinesAndCurves)
{
    struct Case { const char* what; bool curve; int point; float x; float y; };
    // The curve is a quadratic Bezier from (0, 0) over the control point (0, 10) to (10, 5). At t
    // = 0.2, x = 0.04 * 10 = 0.4 and y = 0.32 * 10 + 0.04 * 5 = 3.4. At t = 0.5, x = 0.25 * 10 =
    // 2.5 and y = 0.5 * 10 + 0.25 * 5 = 6.25.
    const Case cases[] = {
        {"line", false, 3, 3.0f, 1.5f},
        {"line", false, 9, 9.0f, 4.5f},
        {"curve t=0.2", true, 2, 0.4f, 3.4f},
        {"curve t=0.5", true, 5, 2.5f, 6.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset the points filled by the previous case would carry over into the next
        // one.
        ResetSceneState();
        Key(0, 1);
        Key(10);
        Ball(0, 0, 0);
        Ball(10, 10, 5);
        if (c.curve)
            BallCurve(0, 0, 10);
        InterpolateFrames(0, 100);
        ExpectBall(c.point, c.x, c.y);
        // The key points are input and must come out unchanged.
        ExpectBall(0, 0, 0);
        ExpectBall(10, 10, 5);
    }
}

TEST_F(MotionTest, SegmentIntoASectionStartHoldsThePieces)
{
    Key(0, 1);
    Key(10, 1);
    Key(20);
    Ball(0, 1, 2);
    Ball(10, 11, 12);
    Ball(20, 21, 22);
    // A curve is set on purpose: the hold has to win over it, so the ball stays at (1, 2) and the
    // control point has no effect.
    BallCurve(0, 50, 50);
    auto& p0 = gTeam1Motion(3, 0);
    p0.dt007 = -4;
    p0.dt008 = 6;
    p0.dt010 = 1;
    p0.dt016 = 30;
    gTeam1Motion(3, 10).dt007 = 40;

    InterpolateFrames(0, 100);

    for (int p = 1; p <= 9; ++p) {
        ExpectBall(p, 1, 2);
        EXPECT_EQ(gTeam1Motion(3, p).dt007, -4.0f);
        EXPECT_EQ(gTeam1Motion(3, p).dt008, 6.0f);
    }
    // Halfway from (11, 12) to (21, 22) is (16, 17).
    ExpectBall(15, 16, 17);  // the next segment is a line again
}

TEST_F(MotionTest, PlayersMoveAndCarryTheirFieldsFromTheEarlierKeyPoint)
{
    Key(0, 1);
    Key(4);
    Key(5);
    auto& a = gTeam2Motion(17, 0);
    a.dt007 = 0;
    a.dt008 = 0;
    a.dt011 = 90;
    a.dt019 = QStringLiteral("走る");
    a.dt020 = QStringLiteral("b");
    a.dt021 = QStringLiteral("c");
    a.dt022 = QStringLiteral("Cyan");
    a.dt023 = 1;
    auto& b = gTeam2Motion(17, 4);
    b.dt007 = 8;
    b.dt008 = -4;
    b.dt011 = 180;
    b.dt022 = QStringLiteral("Team2");
    b.dt023 = 0;
    gTeam2Motion(17, 2).dt009 = 7.5f;  // a field the step leaves alone
    gTeam2Motion(17, 2).dt010 = 1;

    InterpolateFrames(0, 100);

    const auto& m = gTeam2Motion(17, 2);
    // Point 2 is halfway between key points 0 and 4, so x = 8 / 2 = 4 and y = -4 / 2 = -2. The
    // angle dt011 is copied from the earlier key point, giving 90 and not the midpoint 135.
    EXPECT_EQ(m.dt007, 4.0f);
    EXPECT_EQ(m.dt008, -2.0f);
    EXPECT_EQ(m.dt011, 90);
    EXPECT_EQ(m.dt019, QStringLiteral("走る"));
    EXPECT_EQ(m.dt020, QStringLiteral("b"));
    EXPECT_EQ(m.dt021, QStringLiteral("c"));
    EXPECT_EQ(m.dt022, QStringLiteral("Cyan"));
    EXPECT_EQ(m.dt023, 1);
    // These two fields were set at a plain point before the call; the interpolation must not
    // overwrite them with those of the key point.
    EXPECT_EQ(m.dt009, 7.5f);
    EXPECT_EQ(m.dt010, 1);
    // Adjacent key points 4 and 5 leave nothing to fill; 5 keeps its own record.
    EXPECT_EQ(gTeam2Motion(17, 5).dt007, 0.0f);
}

TEST_F(MotionTest, BookkeepingOfSectionsAndKeyOrdinals)
{
    Key(0, 1);
    Key(20, 1);
    Key(30);
    Key(50);
    gTimePoints[0].dt017 = 1;
    gTimePoints[20].dt017 = -1;
    gTimePoints[20].dt018 = 1;
    gTimePoints[30].dt017 = 1;
    InterpolateFrames(0, 100);

    EXPECT_EQ(gLastKeyPoint, 50);
    // dt009 is the latest section start at or before the point, and dt012 is the next key point,
    // or the end of the range after the last one. dt011 has two meanings: on a key point it is the
    // ordinal counted from 0, on a plain point the number of the key point before it, and 0 after
    // the last key point. So point 25 has 20 and key point 30 has 2.
    struct Row { int p; short dt009; short dt011; short dt012; short dt017; short dt018; };
    const Row rows[] = {
        {0, 0, 0, 20, 1, 0},  {10, 0, 0, 20, 1, 0},   {20, 20, 1, 30, -1, 1},
        {25, 20, 20, 30, -1, 1}, {30, 20, 2, 50, 1, 0}, {49, 20, 30, 50, 1, 0},
        {50, 20, 3, 100, 0, 0}, {80, 20, 0, 100, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.p);
        const auto& tp = gTimePoints[r.p];
        EXPECT_EQ(tp.dt009, r.dt009);
        EXPECT_EQ(tp.dt011, r.dt011);
        EXPECT_EQ(tp.dt012, r.dt012);
        EXPECT_EQ(tp.dt017, r.dt017);
        EXPECT_EQ(tp.dt018, r.dt018);
    }
}

TEST_F(MotionTest, EverythingIsHeldAfterTheLastKeyPoint)
{
    Key(0, 1);
    Key(40, 1);
    Key(70);
    Ball(70, 3, 4);
    BallCurve(70, 9, 9);
    gBallFrames[70].dt018 = QStringLiteral("パス");
    gTeam1Motion(1, 70).dt007 = 12;
    gTeam1Motion(1, 70).dt010 = 1;
    gTeam2Motion(17, 70).dt022 = QStringLiteral("Red");
    gFrameNotes[70].Line(1) = QStringLiteral("ここで");
    gFrameNotes[70].dt013 = QStringLiteral("comment");
    gFrameNotes[85].dt001 = 85;

    InterpolateFrames(0, 100);

    for (int p : {71, 85, 100}) {
        SCOPED_TRACE(p);
        // Whole records are compared, so the curve fields and the text are held along with the
        // position.
        EXPECT_EQ(gBallFrames[p], gBallFrames[70]);
        EXPECT_EQ(gTeam1Motion(1, p), gTeam1Motion(1, 70));
        EXPECT_EQ(gTeam2Motion(17, p), gTeam2Motion(17, 70));
        // Notes are compared field by field, because dt001 differs from point to point.
        EXPECT_EQ(gFrameNotes[p].Line(1), QStringLiteral("ここで"));
        EXPECT_EQ(gFrameNotes[p].dt013, QStringLiteral("comment"));
        // The latest section start is 40; key point 70 does not begin a section.
        EXPECT_EQ(gTimePoints[p].dt009, 40);
    }
    EXPECT_EQ(gFrameNotes[85].dt001, 85);  // the note keeps its own point number
}

TEST_F(MotionTest, PlainPointsTakeTheNoteOfTheKeyPointBefore)
{
    Key(0, 1);
    Key(10);
    gTimePoints[20].dt002 = 2;  // stored flag above 1 counts as a key point everywhere
    Key(30);
    gFrameNotes[0].Line(1) = QStringLiteral("zero");
    gFrameNotes[10].Line(1) = QStringLiteral("ten");
    gFrameNotes[10].dt011 = 1;
    gFrameNotes[10].dt012 = 4;
    gFrameNotes[20].Line(1) = QStringLiteral("twenty");
    // The ball at key point 10 stays at 0. If point 20 were not an anchor, point 25 would lie
    // three quarters of the way from 10 to 30, at 22.5 instead of 25.
    Ball(20, 20, 0);
    Ball(30, 30, 0);

    InterpolateFrames(0, 100);

    EXPECT_EQ(gFrameNotes[5].Line(1), QStringLiteral("zero"));
    EXPECT_EQ(gFrameNotes[15].Line(1), QStringLiteral("ten"));
    EXPECT_EQ(gFrameNotes[15].dt011, 1);
    EXPECT_EQ(gFrameNotes[15].dt012, 4);
    EXPECT_EQ(gFrameNotes[25].Line(1), QStringLiteral("twenty"));
    ExpectBall(25, 25, 0);  // and it anchors the positions
    EXPECT_EQ(gTimePoints[25].dt011, 20);
}

TEST_F(MotionTest, EmptyOrReversedRangeChangesNothing)
{
    Key(0, 1);
    Key(10);
    Ball(10, 10, 5);
    const auto before = gBallFrames[5];
    // A range of one point and a range that runs backwards both return without touching even the
    // bookkeeping, so dt012 stays 0.
    InterpolateFrames(10, 10);
    InterpolateFrames(10, 0);
    EXPECT_EQ(gBallFrames[5], before);
    EXPECT_EQ(gTimePoints[5].dt012, 0);
}

TEST_F(MotionTest, RangeWithoutKeyPointChangesNothingOutsideIt)
{
    Key(0, 1);
    Ball(0, 7, 7);
    gFrameNotes[0].Line(1) = QStringLiteral("zero");
    // Clears the flags explicitly, because the test depends on this range holding no key point.
    for (int p = 20; p <= 29; ++p)
        gTimePoints[p].dt002 = 0;
    InterpolateFrames(20, 29);

    // Key point 0 lies outside the range, so it is not taken as the anchor, and neither its ball
    // position nor its note flows into the range.
    EXPECT_EQ(gLastKeyPoint, 0);
    for (int p = 1; p <= 100; ++p) {
        EXPECT_EQ(gBallFrames[p].dt003, 0.0f) << p;
        EXPECT_TRUE(gFrameNotes[p].Line(1).isEmpty()) << p;
    }
    // The bookkeeping is still written: with no next key point, dt012 takes the end of the range.
    EXPECT_EQ(gTimePoints[25].dt012, 29);
}

TEST_F(MotionTest, StrategyTacticRangeStaysInsideItsPoints)
{
    for (int p = 10; p <= 19; p += 3)
        Key(p);  // 10, 13, 16, 19
    Ball(10, 0, 0);
    Ball(13, 3, 0);
    Ball(16, 6, 0);
    Ball(19, 9, 0);
    // Marker positions just outside both ends show whether the call writes past its range.
    Ball(9, 99, 99);
    Ball(20, 55, 55);
    InterpolateFrames(10, 19);
    ExpectBall(11, 1, 0);
    ExpectBall(17, 7, 0);
    ExpectBall(9, 99, 99);
    ExpectBall(20, 55, 55);
    EXPECT_EQ(gLastKeyPoint, 19);
    // Ordinals count from the first key point of the range, so 10 has 0 and 13 has 1.
    EXPECT_EQ(gTimePoints[13].dt011, 1);
}

TEST_F(MotionTest, AnErrorIsReportedAndStopsTheRecomputation)
{
    // The temporary roots are set up before the call, so that the error log is written beneath
    // them.
    test::TempRoots roots;
    Key(0, 1);
    Key(10);
    gTeam1Size = 31;  // past the roster array
    // The index error is caught inside InterpolateFrames and written to the log, so the caller
    // sees no exception and has to look there for the failure.
    EXPECT_NO_THROW(InterpolateFrames(0, 100));
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("basMotionMain")));
}

TEST_F(MotionTest, FreeSpacesMoveWhileShownAndHoldOtherwise)
{
    Key(0, 1);
    Key(10);
    Key(20);
    Key(21);
    Key(25);
    // The last two arguments go into Space_X2 and Space_Y2, which are interpolated in the same way
    // as the corner.
    auto set = [](int slot, int p, short shown, float x, float y, float w, float h) {
        auto& s = gSpaces(slot, p);
        s.Space_Disp = shown;
        s.Space_X1 = x;
        s.Space_Y1 = y;
        s.Space_X2 = w;
        s.Space_Y2 = h;
    };
    set(0, 0, 1, 0, 0, 4, 4);
    set(0, 10, 1, 10, -5, 14, 4);
    set(1, 0, 1, 2, 2, 6, 6);
    set(1, 10, 0, 20, 20, 1, 1);  // hidden at the later key point
    set(0, 20, 1, 0, 0, 2, 2);
    set(0, 21, 1, 50, 50, 8, 8);  // adjacent key point keeps its own rectangle
    set(0, 25, 1, 54, 50, 8, 12);
    gSpaces(0, 4).Space_Z1 = 3.5f;
    gSpaces(0, 4).Space_KeyFr = 1;
    gSpaces(5, 4).Space_X1 = 77;  // slots above 4 are not touched

    InterpolateSpaces(0, 100);

    const auto& s = gSpaces(0, 4);
    // Point 4 is at t = 0.4 between 0 and 10: x = 4, y = -2, Space_X2 = 4 + 0.4 * 10 = 8, and
    // Space_Y2 stays 4.
    EXPECT_FLOAT_EQ(s.Space_X1, 4);
    EXPECT_FLOAT_EQ(s.Space_Y1, -2);
    EXPECT_FLOAT_EQ(s.Space_X2, 8);
    EXPECT_FLOAT_EQ(s.Space_Y2, 4);
    EXPECT_EQ(s.Space_Disp, 1);
    EXPECT_FLOAT_EQ(s.Space_Z1, 3.5f);
    EXPECT_EQ(s.Space_KeyFr, 1);
    const auto& h = gSpaces(1, 6);
    // Slot 1 is shown at the earlier key point but hidden at the later one, so it keeps the
    // earlier rectangle and stays shown until that point.
    EXPECT_FLOAT_EQ(h.Space_X1, 2);
    EXPECT_FLOAT_EQ(h.Space_X2, 6);
    EXPECT_EQ(h.Space_Disp, 1);
    EXPECT_FLOAT_EQ(gSpaces(0, 21).Space_X1, 50);
    // Halfway from key point 21 to 25: x goes from 50 to 54 and gives 52, Space_Y2 from 8 to 12
    // and gives 10.
    EXPECT_FLOAT_EQ(gSpaces(0, 23).Space_X1, 52);
    EXPECT_FLOAT_EQ(gSpaces(0, 23).Space_Y2, 10);
    EXPECT_FLOAT_EQ(gSpaces(5, 4).Space_X1, 77);
    // This differs from the ball, the players and the notes, which are held up to the end of the
    // range.
    EXPECT_FLOAT_EQ(gSpaces(0, 30).Space_X1, 0);  // after the last key point nothing changes
}

TEST_F(MotionTest, FreeSpaceIntoASectionStartHolds)
{
    Key(0, 1);
    Key(10, 1);
    gSpaces(2, 0).Space_Disp = 1;
    gSpaces(2, 0).Space_X1 = 1;
    gSpaces(2, 10).Space_Disp = 1;
    gSpaces(2, 10).Space_X1 = 11;
    InterpolateSpaces(0, 100);
    // Interpolated, the value would be 6; the section start at point 10 makes it hold at 1.
    EXPECT_FLOAT_EQ(gSpaces(2, 5).Space_X1, 1);
}

TEST_F(MotionTest, EachPointShowsThePhotoOfTheNearerKeyPoint)
{
    struct Case { std::vector<int> keys; std::vector<int> photoOf; };  // photoOf[p] for p = 0..last key
    // The later key point gets half of the plain points, with halves rounded to the even number.
    // Keys 0 and 8 have 7 plain points, 3.5 becomes 4, so points 4 to 7 show photo 8. Keys 0 and 6
    // have 5, 2.5 becomes 2, so points 4 and 5 show photo 6. With one plain point 0.5 becomes 0
    // and it keeps the earlier photo.
    const Case cases[] = {
        {{0, 8}, {0, 0, 0, 0, 8, 8, 8, 8, 8}},
        {{0, 4}, {0, 0, 4, 4, 4}},
        {{0, 2}, {0, 0, 2}},
        {{0, 6}, {0, 0, 0, 0, 6, 6, 6}},   // 5 plain points: 2 to the later key point
        {{0, 1}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.back());
        ResetSceneState();
        DigitizeTableClear();
        for (int k : c.keys) {
            Key(k);
            gDigitizePicPath[k] = QStringLiteral("photo%1.jpg").arg(k);
        }
        SetFramePictureData(0, 100);
        for (size_t p = 0; p < c.photoOf.size(); ++p)
            EXPECT_EQ(gDigitizeTbl[p][0], c.photoOf[p]) << "point " << p;
        EXPECT_EQ(gDigitizeTbl[100][0], c.keys.back());  // after the last key point
    }
}

TEST_F(MotionTest, PhotoSettingsAreCarriedAndRunsCounted)
{
    Key(0);
    Key(10);
    gDigitizePicPath[0] = QStringLiteral("a.jpg");
    gDigitizePicPath[10] = QStringLiteral("  ");  // blank: no photo
    // Columns 28 and 29 are rounded to whole numbers with halves going to the even one: 2.5
    // becomes 2, 3.5 becomes 4 and -1.5 becomes -2. The key points' own rows are rounded as well.
    gDigitizeTbl[0][28] = 2.5;
    gDigitizeTbl[0][29] = 3.5;
    gDigitizeTbl[10][28] = 7;
    gDigitizeTbl[10][29] = -1.5;
    gDigitizeTbl[4][17] = 42;  // the digitiser's own columns stay
    SetFramePictureData(0, 100);

    // Nine plain points give 4.5, rounded to 4, so points 6 to 9 belong to key point 10. Column 0
    // is -1 where that key point has no photo, yet its settings in columns 28 and 29 are still
    // carried. Column 50 counts from the key point before, not from the change of photo: point 6
    // has 6, and it restarts at 0 on point 10.
    const struct { int p; double col0, col28, col29, col50; } rows[] = {
        {0, 0, 2, 4, 0}, {3, 0, 2, 4, 3}, {5, 0, 2, 4, 5}, {6, -1, 7, -2, 6},
        {9, -1, 7, -2, 9}, {10, -1, 7, -2, 0}, {14, -1, 7, -2, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.p);
        EXPECT_EQ(gDigitizeTbl[r.p][0], r.col0);
        EXPECT_EQ(gDigitizeTbl[r.p][28], r.col28);
        EXPECT_EQ(gDigitizeTbl[r.p][29], r.col29);
        EXPECT_EQ(gDigitizeTbl[r.p][50], r.col50);
    }
    EXPECT_EQ(gDigitizeTbl[4][17], 42);
}

TEST_F(MotionTest, RecalcMotionRefreshesTheCurrentBoard)
{
    struct Case { const char* form; bool marks; short combo; };
    // The active form decides the refresh: the two animation forms redraw the marks and select
    // gCurrentPoint, the simple board selects gBoardPoint, and other forms get neither. The
    // interpolation runs in every case.
    const Case cases[] = {
        {"frmAnimationPitch", true, 37},
        {"frmAnimationMake", true, 37},
        {"frmSimpleTboard", false, 4},
        {"frmMainMenu", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ResetSceneState();
        Key(0, 1);
        Key(10);
        Ball(10, 10, 5);
        gCurrentPoint = 37;
        gBoardPoint = 4;
        gActiveFormName = QString::fromUtf8(c.form);
        // The fake board must exist before RecalcMotion runs, since it records the calls made
        // during it.
        test::FakeMotionBoard board;
        RecalcMotion();
        ExpectBall(3, 3, 1.5f);
        // One call for each point from 0 to 100 makes 101.
        EXPECT_EQ(board.markCalls, c.marks ? 101 : 0);
        if (c.combo < 0)
            EXPECT_TRUE(board.comboFills.empty());
        else
            EXPECT_EQ(board.comboFills, std::vector<short>{c.combo});
    }
}

TEST_F(MotionTest, RecalcMotionIsIdempotent)
{
    Key(0, 1);
    Key(10);
    Key(30);
    Ball(10, 10, 5);
    BallCurve(10, 20, -10);
    Ball(30, 0, 0);
    gSpaces(0, 10).Space_Disp = 1;
    gDigitizePicPath[10] = QStringLiteral("x.jpg");
    RecalcMotion();
    // Copies are taken after the first run, when the plain points are already filled. The second
    // run must not mistake those filled points for input.
    const auto timePoints = gTimePoints;
    const auto balls = gBallFrames;
    const auto table = gDigitizeTbl;
    RecalcMotion();
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(gTimePoints[p], timePoints[p]) << p;
        EXPECT_EQ(gBallFrames[p], balls[p]) << p;
    }
    EXPECT_EQ(gDigitizeTbl, table);
}

TEST_F(MotionTest, SceneWrittenThroughTheBuilderIsInterpolated)
{
    ClearTimePoints(100);
    ClearFrameNotes(100);
    ClearBallFrames(100);
    // The second argument marks a section start, so point 0 begins the section and point 10 is an
    // ordinary key point.
    TimeKeyData(0, 1, 5.0f, QStringLiteral("a"), QStringLiteral("b"));
    TimeKeyData(10, 0, 0.0f, QStringLiteral("c"), QStringLiteral("d"));
    BallPosData(0, 0, 0, QStringLiteral("White"), QStringLiteral(" "), QStringLiteral(" "));
    BallPosData(10, 10, 5, QStringLiteral("White"), QStringLiteral(" "), QStringLiteral(" "));
    BallCurvePos(0, 0, 10, QString(), QString(), QString());
    Team1PlayerPos(2, 0, -10, 0, 0);
    Team1PlayerPos(2, 10, 0, 20, 90);
    SceneDataToTable(0, QStringLiteral("始まり"), QString(), QString(), QString(), QString());
    RecalcMotion();

    // The numbers match the curve cases in BallMovesOnLinesAndCurves, so the builder must store
    // the points and the control point in the same fields that test writes directly.
    ExpectBall(2, 0.4f, 3.4f);
    ExpectBall(5, 2.5f, 6.25f);
    // No call above passes this colour, so it is filled in along the way and not taken from an
    // argument.
    EXPECT_EQ(gBallFrames[5].dt022, QStringLiteral("Blue"));
    // Halfway from (-10, 0) to (0, 20) is (-5, 10), while the direction stays at the 0 of the
    // earlier key point.
    EXPECT_FLOAT_EQ(gTeam1Motion(2, 5).dt007, -5);
    EXPECT_FLOAT_EQ(gTeam1Motion(2, 5).dt008, 10);
    EXPECT_EQ(gTeam1Motion(2, 5).dt011, 0);
    EXPECT_EQ(gTeam1Motion(2, 50), gTeam1Motion(2, 10));
    EXPECT_EQ(Trim(gFrameNotes[7].Line(1)), QStringLiteral("始まり"));
}
