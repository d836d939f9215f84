/*
 * Covers matching a photo to the pitch and what is built on it. Four pairs of clicks, photo place
 * then pitch place, fill the calibration points; CalibSolve turns them into mapping coefficients,
 * AdoptSolvedMapping ties the result to a key point, and CursorReadout uses the mapping to show
 * metres from the centre. The last two tests bend a selected piece's path with one click. The
 * steps share globals, which the fixture resets before and after each test.
 */
#include "board/PhotoMatch.h"

#include "board/BoardState.h"
#include "board/PitchToolState.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoState.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/FakeMotionBoard.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class PhotoMatchTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll()
    {
        kv::test::ResetProgramState();
    }
};

// Photo place k and pitch place k of a trapezoid seen in perspective and the
// rectangle it shows.
const PointXY kPhoto[4] = {{200, 100}, {800, 100}, {950, 500}, {50, 500}};
// Both lists go clockwise from the upper left corner, because click k on the photo is paired with
// click k on the pitch.
const PointXY kPitch[4] = {{130, 60}, {880, 60}, {880, 500}, {130, 500}};

}  // namespace

TEST_F(PhotoMatchTest, EightClicksAlternateAndSolveTheMapping)
{
    CalibStart();
    EXPECT_TRUE(CalibRunning());
    // Pairs are numbered from 0 in the result but from 1 in the prompts: after the pitch click of
    // pair 0 the prompt asks for photo place 2.
    for (int k = 0; k < 4; ++k) {
        const CalibClickResult photo = CalibClick(kPhoto[k].x, kPhoto[k].y);
        EXPECT_EQ(photo.side, 1);
        EXPECT_EQ(photo.pair, k);
        EXPECT_EQ(photo.nextSide, 2);
        EXPECT_FALSE(photo.sequenceDone);
        EXPECT_EQ(photo.prompt, CalibPromptPitch(k + 1));

        const CalibClickResult pitch = CalibClick(kPitch[k].x, kPitch[k].y);
        EXPECT_EQ(pitch.side, 2);
        EXPECT_EQ(pitch.pair, k);
        EXPECT_EQ(pitch.sequenceDone, k == 3);
        if (k < 3) {
            EXPECT_EQ(pitch.nextSide, 1);
            EXPECT_EQ(pitch.prompt, CalibPromptPhoto(k + 2));
        } else {
            // The eighth click opens the confirmation at once: no prompt for a fifth pair.
            EXPECT_EQ(pitch.nextSide, 0);
            EXPECT_TRUE(pitch.prompt.isEmpty());
        }
    }
    EXPECT_FALSE(CalibRunning());
    // The stored points use indices 1 to 4, so slot 3 holds kPhoto[2].
    EXPECT_EQ(gPicCalibPoints[3], kPhoto[2]);
    EXPECT_EQ(gPitchCalibPoints[4], kPitch[3]);

    ASSERT_TRUE(CalibSolve());
    EXPECT_EQ(gCalibClickSide, 0);
    EXPECT_EQ(gCalibPairIndex, 0);
    for (int k = 0; k < 4; ++k) {
        // ProjectPoint overwrites its arguments, so it works on copies of the constants.
        float x = kPhoto[k].x, y = kPhoto[k].y;
        ProjectPoint(gPicToPitchCoef.data(), x, y);
        EXPECT_NEAR(x, kPitch[k].x, 1e-2);
        EXPECT_NEAR(y, kPitch[k].y, 1e-2);
    }
}

TEST_F(PhotoMatchTest, DegenerateQuadrilateralFailsTheSolve)
{
    // Three photo places on one line: no mapping exists.
    const PointXY photo[4] = {{100, 100}, {300, 100}, {500, 100}, {100, 400}};
    CalibStart();
    for (int k = 0; k < 4; ++k) {
        CalibClick(photo[k].x, photo[k].y);
        CalibClick(kPitch[k].x, kPitch[k].y);
    }
    // CalibSolve reports this through its return value, so callers must test it before using the
    // coefficients.
    EXPECT_FALSE(CalibSolve());
    // The sequence can start again from the first photo place.
    CalibStart();
    // The counter starts at 9, one more than the eight clicks.
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(gCalibClickSide, 1);
    EXPECT_EQ(gCalibPairIndex, 0);
}

TEST_F(PhotoMatchTest, PromptsAndMessagesReadAsTheBoardShowsThem)
{
    // Whole strings are compared here, so the full-width colon and space are part of the expected
    // text.
    EXPECT_EQ(CalibPromptPhoto(1), QStringLiteral("やるべき作業：　画像の1番目の場所をクリックしてください。"));
    EXPECT_EQ(CalibPromptPitch(3), QStringLiteral("やるべき作業：　ピッチ図の3番目の場所をクリックしてください。"));
    EXPECT_TRUE(CalibConfirmText().startsWith(QStringLiteral("画像とピッチ図の対応ができました。\r\n\n対応計算を開始してよろしいですか")));
    EXPECT_EQ(CalibFailedText(),
              QStringLiteral("画像とピッチ図の対応計算が失敗しました。\r\nもう一度対応作業からやり直してください。"));
    EXPECT_EQ(CalibInstructions().count(QStringLiteral("\r\n")), 5);
    EXPECT_TRUE(CalibInstructions().endsWith(QStringLiteral("四角形にしてください。 \r\n")));
}

// The message of a solved mapping asks for the placement buttons the board
// shows, and for none when it shows neither.
TEST_F(PhotoMatchTest, TheSolvedMessageNamesOnlyTheButtonsShown)
{
    const QString head = QStringLiteral("画像とピッチ図の対応計算が終わりました。\r\n\n画像を使ってボールと選手を配置してください。\r\n\n"
                                        "画像とピッチ図は切り替えて表示できます。");
    struct Case {
        bool start, set;
        const char* ending;
    };
    // Each ending carries its own line breaks, so with neither button the message stops at the
    // head with no blank lines after it.
    const Case cases[] = {{true, true, "\r\n\n配置が終わったら、始点又は設定ボタンをクリックしてください。"},
                          {false, true, "\r\n\n配置が終わったら、設定ボタンをクリックしてください。"},
                          {true, false, "\r\n\n配置が終わったら、始点ボタンをクリックしてください。"},
                          {false, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CalibSolvedText(c.start, c.set), head + QString::fromUtf8(c.ending)) << c.start << c.set;
}

TEST_F(PhotoMatchTest, CursorReadoutInMetresFromTheCentre)
{
    FitElevenPitch();   // default view: horizontal, 7.5 pixels a metre, centre (505, 280)
    struct Case { float x, y; const char* yoko; const char* tate; };
    // 445 is 60 pixels left of 505, and 60 / 7.5 = 8.0; 317.5 is 37.5 below 280, which gives 5.0.
    // Values are padded to two digits before the point, and a height of exactly zero reads as
    // down.
    const Case cases[] = {
        {445.0f, 317.5f, "左：08.0", "下：05.0"},
        {595.0f, 190.0f, "右：12.0", "上：12.0"},
        {448.75f, 280.0f, "左：07.5", "下：00.0"},
    };
    for (const Case& c : cases) {
        const CursorTexts t = CursorReadout(c.x, c.y);
        EXPECT_EQ(t.yoko, QString::fromUtf8(c.yoko)) << c.x << "," << c.y;
        EXPECT_EQ(t.tate, QString::fromUtf8(c.tate)) << c.x << "," << c.y;
    }
    // The mirror factors take no part: left of the centre still reads "左".
    gPitchView.gMirrorLR = -1;
    gPitchView.gMirrorUD = -1;
    EXPECT_EQ(CursorReadout(445.0f, 317.5f).yoko, QStringLiteral("左：08.0"));
    EXPECT_EQ(CursorReadout(445.0f, 242.5f).tate, QStringLiteral("上：05.0"));
}

TEST_F(PhotoMatchTest, VerticalPitchReadsDownFromTheOrigin)
{
    gPitchView.gPitchOrientation = 1;
    gPitchView.gPitchScale = 10.0f;
    gPitchView.gOriginX = 300.0f;
    // On a vertical pitch the origin's y is held negated, so the centre is at pixel 500 and 580
    // lies 80 / 10 = 8.0 below it.
    gPitchView.gOriginY = -500.0f;
    const CursorTexts t = CursorReadout(250.0f, 580.0f);
    EXPECT_EQ(t.yoko, QStringLiteral("左：05.0"));
    EXPECT_EQ(t.tate, QStringLiteral("下：08.0"));
    EXPECT_EQ(CursorReadout(250.0f, 420.0f).tate, QStringLiteral("上：08.0"));
}

TEST_F(PhotoMatchTest, ReadoutUsesThePhotoMappingOnlyWhenASolvedOneIsInUse)
{
    FitElevenPitch();
    // Photo to pitch: a shift of 60 pixels to the right.
    gPicToPitchCoef = {1, 0, 60, 0, 1, 0, 0, 0, 0};
    gPitchToPicCoef = {1, 0, -60, 0, 1, 0, 0, 0, 0};
    struct Case { short placing, mode, solved; const char* yoko; };
    // Each row after the first changes one condition, showing that placing, mode 1 and a solved
    // flag of -1 are all required. Without the mapping, 445 reads as 8.0 to the left.
    const Case cases[] = {
        {1, 1, -1, "右：00.0"},   // photo shown with its mapping: (445 + 60) is the centre
        {1, 1, 0, "左：08.0"},    // a failed solve is no mapping
        {1, 0, -1, "左：08.0"},   // the plain pitch is shown
        {1, 3, -1, "左：08.0"},   // the point has no photo
        {0, 1, -1, "左：08.0"},   // not in a photo placement mode
    };
    for (const Case& c : cases) {
        gPhotoPlacing = c.placing;
        gPhotoMode = c.mode;
        gPicToPitchSolved = gPitchToPicSolved = c.solved;
        EXPECT_EQ(CursorReadout(445.0f, 317.5f).yoko, QString::fromUtf8(c.yoko))
            << c.placing << " " << c.mode << " " << c.solved;
    }
}

TEST_F(PhotoMatchTest, SolvedMappingIsStoredUnderTheGoverningKeyPoint)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[40].dt002 = 1;
    gTimePoints[70].dt002 = 1;
    DigitizeTableClear();
    struct Case { short current; short row; };
    // The row is the last key point at or before the current point: 69 belongs to 40 although 70
    // is one step away.
    const Case cases[] = {{40, 40}, {55, 40}, {69, 40}, {10, 0}, {90, 70}};
    for (const Case& c : cases) {
        gCurrentPoint = c.current;
        const short row = PhotoRowForCurrentPoint();
        EXPECT_EQ(row, c.row) << c.current;
        EXPECT_TRUE(IsKeyPoint(row));
        AdoptSolvedMapping(row);
        EXPECT_EQ(gPhotoMode, 1);
        EXPECT_EQ(gPhotoPoint, c.row);
        // Column 0 holds the number of the governing key point, both in the current point's row
        // and in the key point's own.
        EXPECT_EQ(gDigitizeTbl[c.current][0], c.row);
        EXPECT_EQ(gDigitizeTbl[c.row][0], c.row);
    }
}

TEST_F(PhotoMatchTest, CurveClickStoresTheControlPointAndRecomputes)
{
    FitElevenPitch();
    test::FakeMotionBoard board;
    gTimePoints[0].dt002 = 1;
    gTimePoints[20].dt002 = 1;
    gBallFrames[0].dt003 = -10.0f;
    gBallFrames[20].dt003 = 10.0f;
    gTeam1Motion(3, 0).dt007 = -20.0f;
    gTeam1Motion(3, 20).dt007 = 0.0f;
    InterpolateFrames(0, 100);

    struct Case { short kind; };
    for (const Case c : {Case{0}, Case{1}}) {
        board.selection = PieceSelection{c.kind, 3, 0, 0};
        // Path from -10 m to +10 m on the centre line, bent towards a point 8 m above it.
        float x1, y1, x2, y2;
        PitchToPixelPlain(-10.0f, 0.0f, x1, y1);
        PitchToPixelPlain(10.0f, 0.0f, x2, y2);
        // The click is measured against these pixel ends, not against the frames: the player's
        // keys hold -20 and 0, yet the control point is expected at 0, midway between -10 and 10.
        gCurveStartPx = PointXY{x1, y1};
        gCurveEndPx = PointXY{x2, y2};
        gCurvePickPending = 1;
        gSceneDirty = 0;
        float bx, by;
        PitchToPixelPlain(0.0f, 8.0f, bx, by);
        ASSERT_TRUE(CurvePickClick(bx, by));
        EXPECT_EQ(gCurvePickPending, 0);
        EXPECT_EQ(gSceneDirty, 1);
        if (c.kind == 0) {
            const BallFrameRec& key = gBallFrames[0];
            EXPECT_EQ(key.dt006, 1);
            EXPECT_EQ(key.dt014, 1);
            EXPECT_EQ(key.dt022, QStringLiteral("Blue"));
            EXPECT_NEAR(key.dt007, 0.0f, 1e-3);
            // The numbers fit a quadratic curve: with both ends at height 0 its middle reaches
            // half the control height, 0.5 * 16 = 8, which is what frame 10 of 20 shows below.
            EXPECT_NEAR(key.dt008, 16.0f, 1e-3);   // control point twice as far as the bend point
            EXPECT_EQ(gBallCurrent.dt014, 1);
            EXPECT_NEAR(gBallFrames[10].dt004, 8.0f, 1e-3);   // the recomputed path passes the bend point
        } else {
            const PlayerMotionRec& key = gTeam1Motion(3, 0);
            EXPECT_EQ(key.dt010, 1);
            EXPECT_EQ(key.dt014, 1);
            EXPECT_NEAR(key.dt016, 0.0f, 1e-3);
            EXPECT_NEAR(key.dt017, 16.0f, 1e-3);
            EXPECT_EQ(gTeam1Current[3].dt014, 1);
        }
    }
}

TEST_F(PhotoMatchTest, PathWithCoincidentEndsCannotBeBent)
{
    test::FakeMotionBoard board;
    gCurveStartPx = gCurveEndPx = PointXY{100, 100};
    gCurvePickPending = 1;
    // With no distance between the ends there is no path to bend. The pick is still ended, so the
    // next click is not taken for it, and the ball's flag stays 0.
    EXPECT_FALSE(CurvePickClick(150, 50));
    EXPECT_EQ(gCurvePickPending, 0);
    EXPECT_EQ(gBallFrames[0].dt006, 0);
}
