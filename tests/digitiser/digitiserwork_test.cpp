// The digitiser's window-free work: pitch kinds and the size check, the
// placement of a photo and of its check view, the eight-click
// correspondence with its prompts and the solve, and the position read-out.
#include "board/BoardState.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "render/PhotoState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kv;

namespace {

bool Same(const PointXY& a, const PointXY& b) { return a.x == b.x && a.y == b.y; }

class DigitiserWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gPicCalibPoints = {};
        gPitchCalibPoints = {};
        gPicToPitchCoef = {};
        gPitchToPicCoef = {};
        gPicToPitchSolved = gPitchToPicSolved = 0;
    }
    void TearDown() override { SetUp(); }

    // Clicks the four pairs in the order the correspondence takes them.
    std::vector<DigitiserClick> ClickPairs(const PointXY (&photo)[4], const PointXY (&pitch)[4])
    {
        std::vector<DigitiserClick> clicks;
        for (int k = 0; k < 4; ++k) {
            clicks.push_back(DigitiserCalibClick(photo[k].x, photo[k].y));
            clicks.push_back(DigitiserCalibClick(pitch[k].x, pitch[k].y));
        }
        return clicks;
    }
};

}  // namespace

TEST_F(DigitiserWork, PitchKindsWithTheirStandardSizes)
{
    struct Case {
        short kind;
        const char* caption;
        const char* name;
        const char* length;
        const char* width;
    };
    const Case cases[4] = {
        {11, "１１人制サッカー", "標準ピッチ", "105", "68"},
        {8, "８人制サッカー", "８人制ピッチ", "68", "50"},
        {5, "フットサル", "フットサル", "40", "20"},
        {2, "桝目", "田", "60", "40"},
    };
    for (int i = 0; i < 4; ++i) {
        const DigitiserPitchKind& k = DigitiserPitchKindAt(i);
        EXPECT_EQ(k.kind, cases[i].kind);
        EXPECT_EQ(k.caption, QString::fromUtf8(cases[i].caption));
        EXPECT_EQ(k.name, QString::fromUtf8(cases[i].name));
        EXPECT_EQ(k.length, QString::fromUtf8(cases[i].length));
        EXPECT_EQ(k.width, QString::fromUtf8(cases[i].width));
        EXPECT_EQ(DigitiserPitchKindIndex(cases[i].kind), i);
    }
    EXPECT_EQ(DigitiserPitchKindIndex(3), -1);
}

TEST_F(DigitiserWork, TypedPitchSizesAreCheckedAsWholeNumbersOfAtLeastOne)
{
    struct Case {
        const char* length;
        const char* width;
        bool valid;
    };
    const Case cases[] = {
        {"105", "68", true},   {"105m", "68", false}, {"0.5", "68", false}, {"1", "1", true},
        {"105", "", false},    {"", "68", false},     {"abc", "68", false}, {" 90 ", "45.5", true},
        {"-5", "68", false},   {"105", "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PitchSizeTextsValid(QString::fromUtf8(c.length), QString::fromUtf8(c.width)), c.valid)
            << c.length << " x " << c.width;
    EXPECT_EQ(PitchSizeErrorText(), QStringLiteral("ピッチの横と縦の長さが誤りです。標準の長さにします。"));
}

TEST_F(DigitiserWork, PhotoIsFittedAndCentredInThePicture)
{
    struct Case {
        short w, h;
        short destW, destH, left, top;
    };
    const Case cases[] = {
        {640, 480, 747, 560, 132, 0},
        {2000, 1000, 1010, 505, 0, 28},
        {1800, 1000, 1008, 560, 1, 0},  // aspect exactly 1.8 fits by the height
        {1010, 560, 1010, 560, 0, 0},
    };
    for (const Case& c : cases) {
        PlaceDigitiserPhoto(c.w, c.h);
        const PicPlacement& p = gPicPlacement;
        EXPECT_EQ(p.srcWidth, c.w);
        EXPECT_EQ(p.srcHeight, c.h);
        EXPECT_EQ(p.destWidth, c.destW) << c.w << "x" << c.h;
        EXPECT_EQ(p.destHeight, c.destH) << c.w << "x" << c.h;
        EXPECT_EQ(p.destX, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(p.destY, c.top) << c.w << "x" << c.h;
    }
}

TEST_F(DigitiserWork, CheckViewScrollsOnlyAlongAnAxisThePhotoOverfills)
{
    PlaceDigitiserPhoto(640, 480);
    // Zoom 1.0 in a 1021 x 560 frame: centred both ways.
    CheckViewGeometry g = GazoCheckGeometry(10, 1021, 560);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    EXPECT_FALSE(g.hScroll);
    EXPECT_FALSE(g.vScroll);
    EXPECT_EQ(g.left, 190);  // (1021 - 640) / 2 = 190.5, half to even
    EXPECT_EQ(g.top, 40);
    EXPECT_FLOAT_EQ(gPicPlacement.zoom, 1.0f);
    // Zoom 2.0: too high for the frame, and too wide.
    g = GazoCheckGeometry(20, 1021, 560);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 960);
    EXPECT_TRUE(g.hScroll);
    EXPECT_TRUE(g.vScroll);
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 0);
    // Zoom 0.2, the smallest.
    g = GazoCheckGeometry(2, 1021, 560);
    EXPECT_EQ(g.width, 128);
    EXPECT_EQ(g.height, 96);
    // The scroll bar at its middle shows the middle of the larger picture.
    EXPECT_EQ(CheckViewScrollPosition(0, 960, 544, 50), -208);
    EXPECT_EQ(CheckViewScrollPosition(0, 960, 544, 0), 0);
    EXPECT_EQ(CheckViewScrollPosition(0, 960, 544, 100), -416);
}

TEST_F(DigitiserWork, EightClicksAlternateWithTheirPromptsAndEndForGood)
{
    DigitiserModeValues(2);
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(gCalibClickSide, 1);
    EXPECT_EQ(gPhotoPlacing, 1);
    const PointXY photo[4] = {{100, 200}, {500, 210}, {600, 400}, {50, 390}};
    const PointXY pitch[4] = {{10, 10}, {410, 10}, {410, 310}, {10, 310}};
    const std::vector<DigitiserClick> clicks = ClickPairs(photo, pitch);
    ASSERT_EQ(clicks.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        const DigitiserClick& a = clicks[size_t(2 * k)];
        const DigitiserClick& b = clicks[size_t(2 * k + 1)];
        EXPECT_TRUE(a.taken && b.taken);
        EXPECT_EQ(a.side, 1);
        EXPECT_EQ(a.pair, k);
        EXPECT_EQ(a.prompt, QStringLiteral("ピッチ図の中で") + QString::number(k + 1)
                                + QStringLiteral("番目の場所をクリックしてください。"));
        EXPECT_EQ(b.side, 2);
        EXPECT_EQ(b.pair, k);
        // After the fourth pitch click no further place is asked for: the
        // question follows.
        EXPECT_EQ(b.prompt, k < 3 ? QStringLiteral("画像の中で") + QString::number(k + 2)
                                        + QStringLiteral("番目の場所をクリックしてください。")
                                  : DigitiserQuestionTask());
        EXPECT_EQ(b.nextPhotoCell, k < 3 ? k + 2 : 0);
        EXPECT_TRUE(Same(gPicCalibPoints[size_t(k + 1)], photo[k]));
        EXPECT_TRUE(Same(gPitchCalibPoints[size_t(k + 1)], pitch[k]));
        EXPECT_FALSE(a.ended);
        EXPECT_EQ(b.ended, k == 3);
    }
    // The eighth click ended the clicks: a later click is no photo point,
    // whatever the answer to the question.
    EXPECT_EQ(gCalibClicksLeft, 0);
    const DigitiserClick late = DigitiserCalibClick(1, 1);
    EXPECT_FALSE(late.taken);
    EXPECT_TRUE(Same(gPicCalibPoints[4], photo[3]));

    // No correspondence runs outside mode 2, and a mode change ends one.
    DigitiserModeValues(2);
    DigitiserCalibClick(5, 5);
    DigitiserModeValues(1);
    EXPECT_EQ(gCalibClicksLeft, 0);
    EXPECT_EQ(gCalibClickSide, 0);
    EXPECT_FALSE(DigitiserCalibClick(7, 7).taken);
    EXPECT_TRUE(Same(gPicCalibPoints[1], PointXY{5, 5}));
}

TEST_F(DigitiserWork, KnownQuadrilateralPairSolvesAndCoincidentPointsFail)
{
    DigitiserModeValues(2);
    const PointXY photo[4] = {{100, 200}, {500, 210}, {600, 400}, {50, 390}};
    const PointXY pitch[4] = {{10, 10}, {410, 10}, {410, 310}, {10, 310}};
    ClickPairs(photo, pitch);
    ASSERT_TRUE(DigitiserCalibSolve());
    for (int k = 0; k < 4; ++k) {
        float x = photo[k].x, y = photo[k].y;
        ProjectPoint(gPicToPitchCoef.data(), x, y);
        EXPECT_NEAR(x, pitch[k].x, 1e-3);
        EXPECT_NEAR(y, pitch[k].y, 1e-3);
    }
    const auto solved = gPicToPitchCoef;

    // Two photo points at the same place: the solve fails and the mapping of
    // the failed direction keeps its former coefficients.
    DigitiserModeValues(2);
    const PointXY same[4] = {{100, 200}, {100, 200}, {600, 400}, {50, 390}};
    ClickPairs(same, pitch);
    EXPECT_FALSE(DigitiserCalibSolve());
    EXPECT_TRUE(gPicToPitchSolved == 0 || gPitchToPicSolved == 0);
    if (gPicToPitchSolved == 0) {
        EXPECT_EQ(gPicToPitchCoef, solved);
    }
}

TEST_F(DigitiserWork, PositionTextsInPitchAndPhotoViews)
{
    PitchView& v = gPitchView;
    v.gPitchScale = 8.0f;
    v.gOriginX = 505.0f;
    v.gOriginY = 280.0f;
    struct Case {
        float x, y;
        const char* yoko;
        const char* tate;
    };
    const Case pitchView[] = {
        {505.0f, 280.0f, "左：00.0", "下：00.0"},
        {505.0f + 80.0f, 280.0f - 40.0f, "右：10.0", "上：05.0"},
        {505.0f - 420.0f, 280.0f + 272.0f, "左：52.5", "下：34.0"},
        {505.0f + 4.0f, 280.0f - 0.8f, "右：00.5", "上：00.1"},
    };
    for (const Case& c : pitchView) {
        const DigitiserPosition p = DigitiserPositionAt(1, c.x, c.y);
        EXPECT_TRUE(p.shown);
        EXPECT_EQ(p.yoko, QString::fromUtf8(c.yoko)) << c.x << "," << c.y;
        EXPECT_EQ(p.tate, QString::fromUtf8(c.tate)) << c.x << "," << c.y;
    }
    // The correspondence modes leave the labels as they are.
    EXPECT_FALSE(DigitiserPositionAt(2, 505.0f, 280.0f).shown);
    EXPECT_FALSE(DigitiserPositionAt(3, 505.0f, 280.0f).shown);

    // The photo view passes the pointer through the photo-to-pitch mapping:
    // a photo point of a pair shows the metres of its pitch point.
    DigitiserModeValues(2);
    const PointXY photo[4] = {{100, 200}, {500, 210}, {600, 400}, {50, 390}};
    const PointXY pitch[4] = {{505 - 400, 280 - 200}, {505 + 400, 280 - 200}, {505 + 400, 280 + 200}, {505 - 400, 280 + 200}};
    ClickPairs(photo, pitch);
    ASSERT_TRUE(DigitiserCalibSolve());
    DigitiserModeValues(0);
    EXPECT_EQ(gPhotoMode, 1);
    DigitiserPosition p = DigitiserPositionAt(0, 100, 200);
    ASSERT_TRUE(p.shown);
    EXPECT_EQ(p.yoko, QStringLiteral("左：50.0"));
    EXPECT_EQ(p.tate, QStringLiteral("上：25.0"));
    p = DigitiserPositionAt(0, 600, 400);
    EXPECT_EQ(p.yoko, QStringLiteral("右：50.0"));
    EXPECT_EQ(p.tate, QStringLiteral("下：25.0"));
    // With the plain pitch drawn over the photo (gPhotoMode 0) the pointer
    // lies on the pitch itself.
    gPhotoMode = 0;
    p = DigitiserPositionAt(0, 505.0f + 80.0f, 280.0f);
    EXPECT_EQ(p.yoko, QStringLiteral("右：10.0"));

    // A pointer on the horizon of the mapping shows nothing and ends nothing.
    gPhotoMode = 1;
    gPicToPitchCoef = {1, 0, 0, 0, 1, 0, 0.01, 0, 0};
    EXPECT_FALSE(DigitiserPositionAt(0, -100.0f, 50.0f).shown);
    gPicToPitchCoef = {1, 0, 0, 0, 1, 0, 1e-9, 0, 0};
    EXPECT_FALSE(DigitiserPositionAt(0, -1e9f + 1.0f, 50.0f).shown);
    gPicToPitchCoef = {std::numeric_limits<double>::infinity(), 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_FALSE(DigitiserPositionAt(0, 10.0f, 50.0f).shown);
}

TEST_F(DigitiserWork, MarkModeSolvesOnHandleMovesOnlyWhileTheProjectedPitchIsActive)
{
    DigitiserModeValues(3);
    EXPECT_EQ(gMarkEditOn, 1);
    EXPECT_EQ(gPhotoPitchActive, 1);
    EXPECT_EQ(gMarkMatching, 1);
    gPhotoPitchActive = 0;  // chkPitchDisp(0) unticked
    SyncMarkMatching();
    EXPECT_EQ(gMarkMatching, 0);
    gPhotoPitchActive = 1;
    SyncMarkMatching();
    EXPECT_EQ(gMarkMatching, 1);
    // The photo view keeps the mark switch as it was but no handles are shown there.
    DigitiserModeValues(0);
    EXPECT_EQ(gPhotoPlacing, 1);
    EXPECT_EQ(gPhotoMode, 1);
    DigitiserModeValues(1);
    EXPECT_EQ(gPhotoPlacing, 0);
    EXPECT_EQ(gPhotoMode, 0);
}

TEST_F(DigitiserWork, ClearingTheMeasuredPoints)
{
    gTeam1Motion(3, 40).dt007 = 12.5f;
    gTeam2Motion(17, 100).dt023 = 1;
    gTeam1Motion(18, 5).dt008 = 4.0f;  // beyond the measured slots
    gTeam1Motion(3, 40).dt011 = 90;    // not a measured field
    gDigitizeTbl[7][3] = 2.5;
    gDigitizePicPath[7] = QStringLiteral("a.jpg");
    ClearAllDigitizeDataTbl();
    EXPECT_EQ(gTeam1Motion(3, 40).dt007, 0.0f);
    EXPECT_EQ(gTeam2Motion(17, 100).dt023, 0);
    EXPECT_EQ(gTeam1Motion(18, 5).dt008, 4.0f);
    EXPECT_EQ(gTeam1Motion(3, 40).dt011, 90);
    EXPECT_EQ(gDigitizeTbl[7][0], -1.0);
    EXPECT_EQ(gDigitizeTbl[7][3], 0.0);
    EXPECT_TRUE(gDigitizePicPath[7].isEmpty());

    gTeam1Current[16].dt008 = 3.0f;
    gTeam2Current[0].dt023 = 1;
    gTeam1Current[17].dt007 = 2.0f;
    ClearWorkPointData();
    EXPECT_EQ(gTeam1Current[16].dt008, 0.0f);
    EXPECT_EQ(gTeam2Current[0].dt023, 0);
    EXPECT_EQ(gTeam1Current[17].dt007, 2.0f);
    gTeam1Motion(18, 5).dt008 = 0.0f;
    gTeam1Motion(3, 40).dt011 = 0;
    gTeam1Current[17].dt007 = 0.0f;
}
