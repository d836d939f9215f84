/*
 * Drives the board's shared work state through plain globals: the tests set some of them, call
 * board functions and read the globals back. The fixture calls ResetProgramState first, so its
 * tests do not depend on what ran before them. Covered are the defaults of the work state, the
 * scene length, line widths, scroll positions, the refusal while an angle is being edited and the
 * team icons. Only the last test, on angles, does without the fixture, as it works on local
 * values.
 */
#include "board/BoardState.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class BoardStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
    }
};

}  // namespace

TEST_F(BoardStateTest, WorkStateDefaults)
{
    // Values away from the defaults are set first, so that a default found in them afterwards was
    // written by the call and not left over.
    gGameCategory = 8;
    gPhotoMode = 1;
    gPhotoPanelOpen = 1;
    gPicPath = QStringLiteral("x.jpg");
    gScrollAlong = 0.2f;
    gPitchView.gBoxWidth = 3000.0f;
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    gPitchView.gMirrorUD = -1;
    gPitchView.gFacingSign = -1;
    gLineWidths = LineWidths{5, 4, 3};
    gShowTeam1 = 0;
    gMarkerStyle = 6;
    gMarkerSizeClass = 3;
    gAppliedSizeClass = 2;
    gAppliedMarkerStyle = 4;
    gDisplayThreshold2 = 2;
    gOverlayFlags.gTriangleOn2 = 1;
    gOverlayFlags.gLinkLinesOn = 1;
    gOverlayFlags.gAreaTeam = 2;
    gFigureTool = 3;
    gStartPoint = 20;
    gEndPoint = 29;
    gCurrentPoint = 25;
    gSelectedSpace = 2;
    gSelectedPiece.kind = 2;
    gAngleEditPlayer1 = 4;
    gDisplayFlags = QString(40, u'1');
    gSceneSeconds = 0;
    ResetSceneWorkState();
    // The photo pitch kind is not a fixed default but takes over the game category, 8 here.
    EXPECT_EQ(gPhotoPitchKind, 8);
    EXPECT_EQ(gBoardReady, 0);
    EXPECT_EQ(gPhotoMode, 0);
    EXPECT_EQ(gPhotoPanelOpen, 0);
    EXPECT_TRUE(gPicPath.isEmpty());
    EXPECT_EQ(gPictureTop, 148);
    EXPECT_FLOAT_EQ(gPitchView.gBoxWidth, 1010.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxHeight, 560.0f);
    EXPECT_FLOAT_EQ(gScrollAlong, 0.5f);
    EXPECT_EQ(gPitchView.gMirrorLR, 1);
    EXPECT_EQ(gPitchView.gHalfTurn, 0);
    EXPECT_EQ(gPitchView.gMirrorUD, 1);
    EXPECT_EQ(gPitchView.gFacingSign, 1);
    EXPECT_EQ(gLineWidths.gPitchLineWidth, 2);
    EXPECT_EQ(gLineWidths.gOverlayLineWidth, 1);
    EXPECT_EQ(gLineWidths.gThinLineWidth, 1);
    EXPECT_EQ(gShowTeam1, 1);
    EXPECT_EQ(gMarkerStyle, 0);
    EXPECT_EQ(gMarkerSizeClass, 1);
    // -1 differs from the class 1 and style 0 just set, so the applied pair does not pass for the
    // current one.
    EXPECT_EQ(gAppliedSizeClass, -1);
    EXPECT_EQ(gAppliedMarkerStyle, -1);
    EXPECT_EQ(gDisplayThreshold2, 0);
    EXPECT_EQ(gOverlayFlags.gTriangleOn2, 0);
    EXPECT_EQ(gOverlayFlags.gLinkLinesOn, 0);
    EXPECT_EQ(gOverlayFlags.gAreaTeam, 0);
    EXPECT_EQ(gFigureTool, -1);
    EXPECT_EQ(gStartPoint, 0);
    EXPECT_EQ(gEndPoint, 100);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_EQ(gSelectedPiece.kind, 0);
    EXPECT_EQ(gAngleEditPlayer1, 0);
    EXPECT_EQ(gDisplayFlags, QString(40, u'0'));
    // A length of 0 counts as unset and becomes 5 seconds.
    EXPECT_DOUBLE_EQ(gSceneSeconds, 5.0);
    gSceneSeconds = 12.5;
    ResetSceneWorkState();
    EXPECT_DOUBLE_EQ(gSceneSeconds, 12.5);  // a set length is kept
}

TEST_F(BoardStateTest, SceneLengthFromTheHeader)
{
    gSceneHeader.dt007 = 8.5;
    gSceneHeader.dt009 = 3;
    gSceneHeader.dt050 = QStringLiteral("1010") + QString(36, u'0');
    // The count in the header has no influence: 100, 50, 0 and the over-long 101 all end at last
    // point 100. The 7 shows that it is written each time.
    for (short count : {100, 50, 0, 101}) {
        gSceneHeader.dt010 = count;
        gLastPoint = 7;
        LoadSceneLength();
        EXPECT_EQ(gLastPoint, 100) << count;
    }
    EXPECT_DOUBLE_EQ(gSceneSeconds, 8.5);
    EXPECT_EQ(gMarkerSizeClass, 3);
    EXPECT_EQ(gDisplayFlags, gSceneHeader.dt050);
}

TEST_F(BoardStateTest, LineWidthTable)
{
    struct Row { short step; short thin[3]; short normal[3]; short thick[3]; };
    const Row rows[] = {
        {1, {1, 1, 1}, {1, 1, 1}, {2, 1, 1}}, {2, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}},
        {3, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}}, {4, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}},
        {5, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}}, {6, {3, 2, 1}, {4, 3, 2}, {5, 4, 3}},
        {0, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}}, {7, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}},
    };
    // The three numbers stand for pitch, overlay and thin line, in this order.
    auto check = [](const short* w, const char* what, short step) {
        EXPECT_EQ(gLineWidths.gPitchLineWidth, w[0]) << what << step;
        EXPECT_EQ(gLineWidths.gOverlayLineWidth, w[1]) << what << step;
        EXPECT_EQ(gLineWidths.gThinLineWidth, w[2]) << what << step;
    };
    // The setting 0, 1 or 2 picks the column and the step the row: step 4 with setting 1 gives 3,
    // 2, 1. Steps 0 and 7 lie outside 1 to 6 and get the widths of step 2.
    for (const auto& row : rows) {
        gLineWidthSetting = 0;
        SetLineWidths(row.step);
        check(row.thin, "thin", row.step);
        gLineWidthSetting = 1;
        SetLineWidths(row.step);
        check(row.normal, "normal", row.step);
        gLineWidthSetting = 2;
        SetLineWidths(row.step);
        check(row.thick, "thick", row.step);
    }
    gLineWidths = LineWidths{9, 8, 7};
    gLineWidthSetting = 3;
    SetLineWidths(2);
    EXPECT_EQ(gLineWidths.gPitchLineWidth, 9);  // unknown setting: unchanged
}

TEST_F(BoardStateTest, ScrollPositionSurvivesAnOrientationChange)
{
    // Horizontal: 30 along the length, 80 across.
    KeepScrollPosition(0, 30, 80);
    EXPECT_FLOAT_EQ(gScrollAlong, 0.3f);
    EXPECT_FLOAT_EQ(gScrollAcross, 0.8f);
    int h = 0, v = 0;
    // Across runs the other way on a vertical pitch: 0.8 becomes (1 - 0.8) * 100 = 20, and reading
    // that bar back gives 1 - 0.20 = 0.8.
    ScrollBarValues(1, h, v);  // now vertical: along moves to the vertical bar
    EXPECT_EQ(v, 30);
    EXPECT_EQ(h, 20);
    KeepScrollPosition(1, h, v);
    EXPECT_FLOAT_EQ(gScrollAlong, 0.3f);
    EXPECT_NEAR(gScrollAcross, 0.8f, 1e-6f);
    ScrollBarValues(0, h, v);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(v, 80);
    // Across is at least 0.01 on a vertical pitch; bars stay within 1..100.
    KeepScrollPosition(1, 100, 1);
    // 1 - 100 / 100 would be 0, so the lower limit applies.
    EXPECT_FLOAT_EQ(gScrollAcross, 0.01f);
    ScrollBarValues(0, h, v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);
    gScrollAlong = 0.125f;  // 12.5 rounds half to even
    gScrollAcross = 1.5f;
    ScrollBarValues(0, h, v);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(v, 100);
}

TEST_F(BoardStateTest, AngleEditingRefusesWithAMessage)
{
    test::ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckAngleEditing());
    // A negative player number counts as no edit, just as 0 does; a positive one for either team
    // refuses.
    gAngleEditPlayer1 = -1;
    EXPECT_TRUE(CheckAngleEditing());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (auto [p1, p2] : {std::pair{3, 0}, std::pair{0, 5}}) {
        gAngleEditPlayer1 = static_cast<short>(p1);
        gAngleEditPlayer2 = static_cast<short>(p2);
        EXPECT_FALSE(CheckAngleEditing());
    }
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("選手の角度を変更中です。　角度を設定するか\r\n\r\nEscキーを押して、変更を中止してください。"));
    EXPECT_EQ(dialogs.titles[0], QStringLiteral("コルヴァンタ"));
}

TEST_F(BoardStateTest, PlayerImagesInTheSceneOrDefaultColours)
{
    ResetIconStore();
    IconStoreMake();
    const int c = PlayerIconGeometryOf(1).centre;
    // Samples seven pixels below the centre, where the icon shows the team colour; the centre
    // itself is black on team 2's icon.
    auto backColour = [&](const SizedImageLists& lists) {
        return QColor::fromRgba(lists[1].Image(7)->pixel(c, c + 7));
    };
    // A new scene: light blue and light red, whatever the header says.
    gSceneOpenMode = 1;
    gSceneHeader.dt011 = 0x00C800;
    gSceneHeader.dt012 = 0x0000FF;
    PreparePlayerImages();
    // Colours are held as 0xBBGGRR: 0xFF8080 has blue 255, green 128 and red 128, which is
    // QColor(128, 128, 255).
    EXPECT_EQ(gTeamColor1, 0xFF8080);
    EXPECT_EQ(gTeamColor2, 0x8080FF);
    EXPECT_EQ(backColour(gIconStore.ImageTeam1), QColor(128, 128, 255));
    EXPECT_EQ(backColour(gIconStore.ImageTeam2), QColor(255, 128, 128));
    EXPECT_EQ(QColor::fromRgba(gIconStore.ImageTeam2[1].Image(7)->pixel(c, c)), QColor(0, 0, 0));
    // An opened scene: the header's colours, 0 replaced by the default.
    gSceneOpenMode = 2;
    // Only the second colour is emptied; the first keeps 0x00C800 from above and is now taken
    // over.
    gSceneHeader.dt012 = 0;
    PreparePlayerImages();
    EXPECT_EQ(gTeamColor1, 0x00C800);
    EXPECT_EQ(gTeamColor2, 0x8080FF);
    EXPECT_EQ(backColour(gIconStore.ImageTeam1), QColor(0, 200, 0));
    EXPECT_EQ(QColor::fromRgba(gIconStore.imgPlayer1.Image(2)->pixel(9, 15)), QColor(0, 200, 0));
    ResetIconStore();
}

TEST(NormalizeAngleOnBoards, EdgeCases)
{
    float a = -30.0f;
    EXPECT_FLOAT_EQ(NormalizeAngle(a), 330.0f);
    // More than one full turn is taken off: 725 - 2 * 360 = 5.
    float b = 725.0f;
    EXPECT_FLOAT_EQ(NormalizeAngle(b), 5.0f);
}
