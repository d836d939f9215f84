/*
 * Checks how the current positions become a key frame, and how key frames are then searched,
 * followed and drawn as trails. The code under test works on program globals: gTimePoints is
 * indexed by point, 0 to 100 here, with dt002 equal to 1 at a key point, and the team and space
 * tables by slot and point. The fixture resets this state around each test, and TrailsTest adds a
 * small view, straight paths and a canvas whose pixels are read back.
 */
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "render/FramePositions.h"
#include "board/KeyFrames.h"
#include "render/PictureCanvas.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "scene/MotionState.h"
#include "render/RenderState.h"
#include "board/Trails.h"
#include "board/ui/ShowFrame.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class KeyFramesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        kv::test::ResetProgramState();
    }
};

TEST_F(KeyFramesTest, StoreKeyFrameWritesPositionsAndKeepsTheRest)
{
    gTimePoints[20].dt002 = 1;  // already a key point: overwritten
    gBallFrames[20].dt006 = 1;  // curve flag and control point stay
    gBallFrames[20].dt007 = 4.5f;
    gBallFrames[20].dt022 = QStringLiteral("Red");
    gTimePoints[20].dt007 = QStringLiteral("title");
    gBallCurrent.dt003 = 12.5f;
    gBallCurrent.dt004 = -3.25f;
    gBallCurrent.dt022 = QStringLiteral("Blue");
    gTeam1Current[3].dt007 = -20.0f;
    gTeam1Current[3].dt008 = 7.0f;
    gTeam1Current[3].dt011 = 270;
    gTeam1Current[3].dt010 = 1;  // a curve flag of the record is not stored
    gTeam2Current[17].dt007 = 30.0f;
    gCurSpaces[4].Space_Disp = 1;
    gCurSpaces[4].Space_X1 = 11.0f;
    gCurSpaces[5].Space_Disp = 1;  // slot 5 is not stored
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    gKeyPosition = 20;

    // Takes the point from gKeyPosition and copies chosen fields, not whole records: a full copy
    // would turn Red into Blue and carry over the player's curve flag. The view's mirror and half
    // turn go to dt017 and dt018.
    StoreKeyFrame();

    EXPECT_EQ(gTimePoints[20].dt002, 1);
    EXPECT_EQ(gTimePoints[20].dt017, -1);
    EXPECT_EQ(gTimePoints[20].dt018, 1);
    EXPECT_EQ(gTimePoints[20].dt007, QStringLiteral("title"));
    EXPECT_EQ(gBallFrames[20].dt003, 12.5f);
    EXPECT_EQ(gBallFrames[20].dt004, -3.25f);
    EXPECT_EQ(gBallFrames[20].dt006, 1);
    EXPECT_EQ(gBallFrames[20].dt007, 4.5f);
    EXPECT_EQ(gBallFrames[20].dt022, QStringLiteral("Red"));
    EXPECT_EQ(gTeam1Motion(3, 20).dt007, -20.0f);
    EXPECT_EQ(gTeam1Motion(3, 20).dt008, 7.0f);
    EXPECT_EQ(gTeam1Motion(3, 20).dt011, 270);
    EXPECT_EQ(gTeam1Motion(3, 20).dt010, 0);
    EXPECT_EQ(gTeam2Motion(17, 20).dt007, 30.0f);
    EXPECT_EQ(gSpaces(4, 20), gCurSpaces[4]);
    EXPECT_EQ(gSpaces(5, 20).Space_Disp, 0);
    EXPECT_EQ(gTimePoints[19].dt002, 0);  // no other point touched
}

TEST_F(KeyFramesTest, PhotoPlacingKeepsTheStoredMirrorState)
{
    gTimePoints[5].dt017 = 1;
    gTimePoints[5].dt018 = 0;
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    // This holds back only the mirror and half turn; the point still becomes a key point.
    gPhotoPlacing = 1;
    gKeyPosition = 5;
    StoreKeyFrame();
    EXPECT_EQ(gTimePoints[5].dt002, 1);
    EXPECT_EQ(gTimePoints[5].dt017, 1);
    EXPECT_EQ(gTimePoints[5].dt018, 0);
}

TEST_F(KeyFramesTest, KeyPointSearches)
{
    gTimePoints[0].dt002 = 1;
    gTimePoints[30].dt002 = 1;
    gTimePoints[50].dt002 = 2;  // not a registered key point
    gTimePoints[100].dt002 = 1;
    struct Case { short start; short prev; short next; };
    // Both searches include the start itself, as 30 gives 30 each way, and return -1 when nothing
    // is found. Point 50 carries 2, so from there they go on to 30 and 100.
    const Case cases[] = {
        {-1, -1, 0},     // prev: nothing below 0; next: start clamped to 0
        {-300, -1, 0},
        {0, 0, 0},
        {1, 0, 30},
        {30, 30, 30},
        {50, 30, 100},
        {99, 30, 100},
        {100, 100, 100},
        {101, 100, -1},  // prev: start clamped to 100; next: nothing above 100
        {1000, 100, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindPrevKeyFrame(c.start), c.prev) << c.start;
        EXPECT_EQ(FindNextKeyFrame(c.start), c.next) << c.start;
    }
    gTimePoints[0].dt002 = 0;
    gTimePoints[100].dt002 = 0;
    EXPECT_EQ(FindPrevKeyFrame(20), -1);
    EXPECT_EQ(FindNextKeyFrame(31), -1);
}

TEST_F(KeyFramesTest, KeyPositionChangedTellsWhatChanged)
{
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    gSceneHeader.dt007 = 5.0;
    for (int p : {0, 10, 20}) {
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt011 = static_cast<short>(p / 10);  // key ordinal
    }
    gTimePoints[20].dt006 = 1;  // second section starts at 20
    for (int p = 0; p <= 100; ++p) {
        gTimePoints[p].dt009 = p >= 20 ? 20 : 0;
        // dt011 differs by kind of point: a key point holds its ordinal, 1 at point 10, while a
        // plain point holds the position of the key point before it, 10 at points 11 to 19.
        if (gTimePoints[p].dt002 == 0)
            gTimePoints[p].dt011 = static_cast<short>(p >= 20 ? 20 : (p >= 10 ? 10 : 0));
    }
    struct Step { short point; short result; short editFrame; short sectionStart; };
    // The order of the steps matters, as each result depends on the edit frame and section start
    // left by the step before. Result 1 is a new key segment within the section and 2 a new
    // section or point 0. Going from 12 back to 10 gives 0, because both belong to key point 10.
    const Step steps[] = {
        {0, 2, 0, 0},    // point 0 always recomputes the timing
        {3, 0, 0, 0},    // plain point under the same key point
        {7, 0, 0, 0},
        {12, 1, 10, 0},  // next key segment
        {10, 0, 10, 0},
        {25, 2, 20, 20},  // a new section
        {26, 0, 20, 20},
    };
    for (const Step& s : steps) {
        gCurrentPoint = s.point;
        EXPECT_EQ(KeyPositionChanged(), s.result) << s.point;
        EXPECT_EQ(gEditFrame, s.editFrame) << s.point;
        EXPECT_EQ(gSectionStart, s.sectionStart) << s.point;
    }
}

TEST_F(KeyFramesTest, ExtentTrackerKeepsTwoSmallestAndTwoLargest)
{
    gPitchView.gPitchLeft = 10;
    gPitchView.gPitchRight = 1000;
    gPitchView.gPitchTop = 10;
    gPitchView.gPitchBottom = 500;
    CompactExtentReset(1);
    // 75 comes last and is neither the smallest nor the largest, yet it has to end up as both
    // second values.
    for (float x : {100.0f, 50.0f, 75.0f})
        CompactExtentAdd(1, x, 200.0f);
    const TeamExtent& e = gTeamExtents[1];
    EXPECT_EQ(e.minX, 50.0f);
    EXPECT_EQ(e.secondMinX, 75.0f);
    EXPECT_EQ(e.maxX, 100.0f);
    EXPECT_EQ(e.secondMaxX, 75.0f);
    EXPECT_EQ(gTeamExtents[2], TeamExtent{});  // the other team untouched
}

TEST_F(KeyFramesTest, TypedFacingAndDistance)
{
    struct Case { const char* text; bool ok; short facing; };
    // Whole turns are taken off and the rest is brought into 0 to 359: 725 - 720 = 5, -90 + 360 =
    // 270, and 1e3 is 1000, which leaves 280. The last number does not fit 32 bits but still
    // reduces correctly, as 277777777 * 360 + 279.
    const Case cases[] = {{"90", true, 90},   {" 45 ", true, 45},  {"360", true, 0},   {"725", true, 5},
                          {"-90", true, 270}, {"-720", true, 0},   {"12.5", false, 0}, {"abc", false, 0},
                          {"", false, 0},     {"1e3", true, 280},  {"99999999999", true, 279}};
    for (const Case& c : cases) {
        // No valid facing is -1, so it shows that refused text leaves the output as it was.
        short f = -1;
        EXPECT_EQ(ParseTypedFacing(QString::fromUtf8(c.text), f), c.ok) << c.text;
        EXPECT_EQ(f, c.ok ? c.facing : -1) << c.text;
    }
    float m = -1;
    EXPECT_TRUE(ParseTypedDistance(QStringLiteral("12.60"), m));
    EXPECT_FLOAT_EQ(m, 12.6f);
    m = -1;
    EXPECT_FALSE(ParseTypedDistance(QStringLiteral("1e300"), m));
    EXPECT_FALSE(ParseTypedDistance(QStringLiteral("x1"), m));
    EXPECT_EQ(m, -1);

    bool negative = false;
    EXPECT_EQ(PanelDistanceText(-12.6f, negative), QStringLiteral("12.60"));
    EXPECT_TRUE(negative);
    // The text drops the sign and the flag carries it. The flag is written both ways, so the last
    // call turns it back to false.
    EXPECT_EQ(PanelDistanceText(-0.4f, negative), QStringLiteral("0.40"));
    EXPECT_TRUE(negative);
    EXPECT_EQ(PanelDistanceText(3.4f, negative), QStringLiteral("3.40"));
    EXPECT_FALSE(negative);
}

TEST_F(KeyFramesTest, ScreenPositionsUnderAPhotoKeepTheExtentsOnThePitch)
{
    gPitchView.gPitchScale = 5.0f;
    gPitchView.gOriginX = 500.0f;
    gPitchView.gOriginY = 280.0f;
    gPitchView.gPitchLeft = 0.0f;
    gPitchView.gPitchRight = 1000.0f;
    gPitchView.gPitchTop = 0.0f;
    gPitchView.gPitchBottom = 560.0f;
    gTeam1Size = 3;
    gTeam2Size = 0;
    const float xs[4] = {0, -10, 20, 30};
    for (int i = 1; i <= 3; ++i) {
        gTeam1Current[i].dt007 = xs[i];
        gTeam1Current[i].dt011 = 45;
        gTeam1Header[i].dt018 = i == 3 ? 0 : 1;  // player 3 not in use
    }
    // The photo mapping moves every pixel 40 to the right.
    gPitchToPicCoef = {1, 0, 40, 0, 1, 0, 0, 0, 1};
    gPhotoMode = 1;
    gPitchView.gHalfTurn = 1;
    CalcScreenPositions();
    // Before the photo shift player 1 is at 500 - 10 * 5 = 450 and player 2 at 500 + 20 * 5 = 600.
    // The half turn makes the facing 45 + 180 = 225. Player 3, at 650, stays out of the extents
    // but still gets a screen position.
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[1].dt007, 450.0f + 40.0f);
    EXPECT_FLOAT_EQ(gTeam1ScreenPos[2].dt007, 600.0f + 40.0f);
    EXPECT_EQ(gTeam1ScreenPos[1].dt011, 225);
    EXPECT_EQ(gTeamExtents[1].minX, 450.0f);  // unmapped, and only players in use
    EXPECT_EQ(gTeamExtents[1].maxX, 600.0f);
    EXPECT_EQ(gTeamExtents[1].countX, 2);
    // The working centre and facing are the last player's.
    EXPECT_FLOAT_EQ(gSelectedPiece.team1Centre.x, gTeam1ScreenPos[3].dt007);
    EXPECT_EQ(gSelectedPiece.team1Facing, 225);
}

// Trails on a small horizontal pitch: pixel colours on the path.
class TrailsTest : public KeyFramesTest {
protected:
    void SetUp() override
    {
        // The base reset comes first so that it cannot undo the view and paths set below.
        KeyFramesTest::SetUp();
        canvas.SetBackColor(QColor(255, 255, 255));
        canvas.Cls();
        gPitchView.gPitchScale = 2.0f;
        gPitchView.gOriginX = 200.0f;
        gPitchView.gOriginY = 150.0f;
        gLineWidths.gThinLineWidth = 1;
        // Ball from (-50, 0) at point 0 to (50, 0) at point 100 along the centre line.
        for (int p = 0; p <= 100; ++p) {
            // One point is one metre, or 2 pixels. The ball runs from pixel x 100 to 300 and the
            // teams 80 pixels to either side of it, well inside the 400 x 300 canvas.
            gBallFrames[p].dt003 = -50.0f + p;
            gTeam1Motion(1, p).dt007 = -50.0f + p;
            gTeam1Motion(1, p).dt008 = 40.0f;
            gTeam2Motion(1, p).dt007 = -50.0f + p;
            gTeam2Motion(1, p).dt008 = -40.0f;
        }
        gTeam1Size = 1;
        gTeam2Size = 1;
        gTeam1Header[1].dt018 = 1;
        gTeam2Header[1].dt018 = 0;  // not in use: no trail
    }
    // Fractions of a pixel are cut off, so the tests ask for positions that fall on whole pixels.
    QColor At(float X, float Y) const
    {
        float px = 0, py = 0;
        PitchToPixelPlain(X, Y, px, py);
        return canvas.Point(static_cast<int>(px), static_cast<int>(py));
    }
    PictureCanvas canvas{400, 300};
};

TEST_F(TrailsTest, TacticsAreaDrawsEveryStep)
{
    gMenuArea = QStringLiteral("Senjutu");
    gStartPoint = 0;
    gEndPoint = 100;
    // No key point is set here, yet the path is drawn: this menu area does not ask for them.
    DrawTrails(canvas, gStartPoint, gEndPoint, 1, 1);
    EXPECT_EQ(At(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(At(0, 40), QColor(0, 0, 255));
    EXPECT_EQ(At(0, -40), QColor(255, 255, 255));  // display class 0
    canvas.Cls();
    DrawTrails(canvas, gStartPoint, gEndPoint, 2, 1);  // a greyed switch counts as off
    EXPECT_EQ(At(0, 40), QColor(255, 255, 255));
    canvas.Cls();
    DrawBallTrail(canvas, 40, 40);  // first equal to last: nothing
    EXPECT_EQ(At(-10, 0), QColor(255, 255, 255));
}

TEST_F(TrailsTest, ElsewhereOnlyStepsBetweenKeyPoints)
{
    gMenuArea = QStringLiteral("Sakusen");
    gTimePoints[10].dt002 = 1;
    gTimePoints[11].dt002 = 1;
    gTimePoints[13].dt002 = 1;  // 12 is a plain placement
    // Points 10 to 13 put the ball at pixels 120, 122, 124 and 126. The checks read 121 and 125,
    // the middles of the first and last step, so that the end of a neighbouring step cannot colour
    // them.
    DrawBallTrail(canvas, 10, 13);
    EXPECT_EQ(At(-39.5f, 0), QColor(0, 0, 0));        // 10 -> 11 drawn
    EXPECT_EQ(At(-37.5f, 0), QColor(255, 255, 255));  // 11 -> 12 -> 13 not drawn
}

TEST_F(TrailsTest, TrianglesAreSwitchedOffFirst)
{
    gMenuArea = QStringLiteral("Senjutu");
    gOverlayFlags.gTriangleOn2 = 1;
    // Both trail switches are 0, so the flags are cleared even when no team trail is asked for.
    DrawTrails(canvas, 0, 100, 0, 0);
    EXPECT_EQ(gOverlayFlags.gTriangleOn1, 0);
    EXPECT_EQ(gOverlayFlags.gTriangleOn2, 0);
}

}  // namespace
