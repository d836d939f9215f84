/*
 * Checks how the pitch is fitted into a drawing area and how metres, pixels and directions are
 * converted on it. A fit reads the area, the pitch size and the orientation from globals and
 * writes scale, corners, centre and marking distances into gPitchView; the mappings then read that
 * view. So the order in each test is area and pitch first, then the fit, then the conversion. The
 * mirror factors are read at conversion time and can change without a new fit, whereas a change of
 * area, pitch size or orientation needs one.
 */
#include "render/PictureCanvas.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/MotionState.h"
#include "app/NavState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

TEST(NormalizeAngle, BringsIntoRangeInPlace)
{
    struct Case { float in; float out; };
    // Whole turns are added or removed until the angle lies from 0 up to but not including 360:
    // 725 - 720 = 5, and 360 itself becomes 0.
    const Case cases[] = {
        {0.0f, 0.0f}, {359.5f, 359.5f}, {360.0f, 0.0f}, {725.0f, 5.0f},
        {-90.0f, 270.0f}, {-720.0f, 0.0f}, {-0.5f, 359.5f},
    };
    for (const auto& c : cases) {
        float a = c.in;
        EXPECT_FLOAT_EQ(NormalizeAngle(a), c.out) << c.in;
        // The argument is a reference, so the caller's variable is changed as well as the result
        // returned.
        EXPECT_FLOAT_EQ(a, c.out) << c.in;
    }
}

TEST(ResetPitchView, BoardStartState)
{
    // The values set here differ from the start state, so a field that the reset forgets is
    // noticed.
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    gPitchView.gMirrorUD = -1;
    gPitchView.gFacingSign = -1;
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxWidth = 300.0f;
    gPitchView.gPitchScale = 3.0f;
    ResetPitchView();
    EXPECT_EQ(gPitchView.gMirrorLR, 1);
    EXPECT_EQ(gPitchView.gHalfTurn, 0);
    EXPECT_EQ(gPitchView.gMirrorUD, 1);
    EXPECT_EQ(gPitchView.gFacingSign, 1);
    EXPECT_EQ(gPitchView.gPitchOrientation, 0);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 2);
    EXPECT_FLOAT_EQ(gPitchView.gBoxWidth, 1010.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxHeight, 560.0f);
    // The scale stays 0 until a fit has run, so the reset alone does not prepare the view for a
    // mapping.
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 0.0f);
}

// ---------------------------------------------------------------------------
// Fits and the mapping between metres and pixels.

namespace {

class PitchFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests that never call SetPitch depend on this reset for the 105 by 68 pitch.
        kv::test::ResetProgramState();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // The first pair is the drawing area in pixels that the fits work with; the second pair is the
    // outer size of the box.
    static void SetArea(float sw, float sh, float bw, float bh)
    {
        gPitchView.gBoxScaleWidth = sw;
        gPitchView.gBoxScaleHeight = sh;
        gPitchView.gBoxWidth = bw;
        gPitchView.gBoxHeight = bh;
    }
    static void SetPitch(float length, float width)
    {
        gPitchLength = length;
        gPitchWidth = width;
        // The fits compare the area with gPitchRatio and do not derive it from length and width,
        // so the three globals have to be set together.
        gPitchRatio = length / width;
    }
};

}  // namespace

TEST_F(PitchFitTest, ElevenOnTheBoardPicture)
{
    SetArea(1010, 560, 1010, 560);
    FitElevenPitch();
    const PitchView& v = gPitchView;
    EXPECT_FLOAT_EQ(v.gPitchScale, 7.5f);
    EXPECT_FLOAT_EQ(v.gPitchCentreX, 505.0f);
    EXPECT_FLOAT_EQ(v.gPitchCentreY, 280.0f);
    // The pitch is 105 * 7.5 = 787.5 pixels long, which leaves (1010 - 787.5) / 2 = 111.25 on each
    // side. Its width of 68 * 7.5 = 510 leaves 25 above and below.
    EXPECT_FLOAT_EQ(v.gPitchLeft, 111.25f);
    EXPECT_FLOAT_EQ(v.gPitchTop, 25.0f);
    EXPECT_FLOAT_EQ(v.gPitchRight, 898.75f);
    EXPECT_FLOAT_EQ(v.gPitchBottom, 535.0f);
    EXPECT_FLOAT_EQ(v.gOriginY, 280.0f);
    EXPECT_FLOAT_EQ(v.gMarkPenaltyX, 16.5f * 7.5f);
    EXPECT_FLOAT_EQ(v.gScaleMultiples[1], 7.5f);
    EXPECT_FLOAT_EQ(v.gScaleMultiples[10], 75.0f);

    float px, py;
    PitchToPixel(10, 5, px, py);
    // 505 + 10 * 7.5 = 580 and 280 - 5 * 7.5 = 242.5, because +Y points up on the screen while
    // pixel rows count downwards.
    EXPECT_FLOAT_EQ(px, 580.0f);
    EXPECT_FLOAT_EQ(py, 242.5f);
    // Despite its name this factor acts on both coordinates: 505 - 75 = 430 and 280 + 37.5 =
    // 317.5.
    gPitchView.gMirrorLR = -1;
    PitchToPixel(10, 5, px, py);
    EXPECT_FLOAT_EQ(px, 430.0f);
    EXPECT_FLOAT_EQ(py, 317.5f);
    // Turned by half a turn: (X, Y) lies where (-X, -Y) lies unturned.
    float qx, qy;
    gPitchView.gMirrorLR = 1;
    PitchToPixel(-10, -5, qx, qy);
    EXPECT_FLOAT_EQ(px, qx);
    EXPECT_FLOAT_EQ(py, qy);
}

TEST_F(PitchFitTest, SmallBoardStepUsesFixedCornersExceptOnTheDataSelection)
{
    SetArea(505, 504, 1010, 560);
    gPitchView.gPitchSizeStep = 1;
    FitElevenPitch();
    // 505 / 504 is about 1.0 and below 105 / 68, so the width limits the scale.
    const float s = 505.0f / (105.0f * 1.1f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, 25.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchTop, 100.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchCentreX, 25.0f + 105.0f * s / 2.0f);

    // The active form takes part in the fit: on this form the pitch is centred even on step 1.
    gActiveFormName = QStringLiteral("frmTacticsSubMenu");
    FitElevenPitch();
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, (505.0f - 105.0f * s) / 2.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchTop, (504.0f - 68.0f * s) / 2.0f);

    // Any other step centres.
    gActiveFormName.clear();
    gPitchView.gPitchSizeStep = 3;
    FitElevenPitch();
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, (505.0f - 105.0f * s) / 2.0f);
}

TEST_F(PitchFitTest, VerticalElevenComparesPicturePixelsNotBoxSizes)
{
    // Pixel area 600 x 1200 is tall enough for the width to limit; the box's
    // own 1010 x 1200 would let the height limit.
    SetArea(600, 1200, 1010, 1200);
    gPitchView.gPitchOrientation = 1;
    FitElevenPitch();
    const PitchView& v = gPitchView;
    const float s = 600.0f / (68.0f * 1.15f);
    EXPECT_FLOAT_EQ(v.gPitchScale, s);
    EXPECT_FLOAT_EQ(v.gPitchSpanX, 68.0f * s);
    EXPECT_FLOAT_EQ(v.gPitchSpanY, 105.0f * s);
    // In the vertical form gOriginY carries a negative sign, unlike the +280 of the horizontal
    // fit, so code that reads it has to respect the orientation.
    EXPECT_LT(v.gOriginY, 0.0f);
    EXPECT_FLOAT_EQ(v.gOriginY, -v.gPitchCentreY);
    // The divisions in the vertical form give the same metres.
    EXPECT_NEAR(v.gMarkLaneX / s, 6.92f, 1e-3);
    EXPECT_NEAR(v.gMarkMiddleY / s, 22.575f, 1e-3);
    EXPECT_NEAR(v.gMarkCircleDistY / s, 9.15f, 1e-4);

    float px, py;
    PitchToPixel(0, 0, px, py);
    EXPECT_FLOAT_EQ(py, v.gPitchCentreY);
    EXPECT_FLOAT_EQ(px, v.gPitchCentreX);
    // +X runs downwards and +Y to the right.
    PitchToPixel(10, 5, px, py);
    EXPECT_FLOAT_EQ(py, v.gPitchCentreY + 10.0f * s);
    EXPECT_FLOAT_EQ(px, v.gPitchCentreX + 5.0f * s);
}

TEST_F(PitchFitTest, PixelToPitchInvertsEveryMapping)
{
    struct Fit { short orientation; float sw, sh; };
    const Fit fits[] = {{0, 1010, 560}, {1, 725.33f, 1120}, {0, 3030, 1680}, {1, 362.67f, 560}};
    const float points[][2] = {{0, 0}, {10, 5}, {-52.5f, 34}, {33.3f, -12.7f}, {-0.25f, -30}};
    // The outer box never goes below 1010 by 560, while the drawing area may be smaller, so the
    // two sizes differ in some of the fits.
    for (const Fit& f : fits) {
        SetArea(f.sw, f.sh, qMax(f.sw, 1010.0f), qMax(f.sh, 560.0f));
        gPitchView.gPitchOrientation = f.orientation;
        FitElevenPitch();
        // The factors change after the fit, so the round trip must hold for all four combinations
        // on the same scale and centre.
        for (short lr : {1, -1}) {
            for (short ud : {1, -1}) {
                gPitchView.gMirrorLR = lr;
                gPitchView.gMirrorUD = ud;
                for (const auto& p : points) {
                    float px, py, x, y;
                    PitchToPixel(p[0], p[1], px, py);
                    PixelToPitch(px, py, x, y);
                    EXPECT_NEAR(x, p[0], 1e-4) << f.orientation << " " << lr << " " << ud;
                    EXPECT_NEAR(y, p[1], 1e-4) << f.orientation << " " << lr << " " << ud;
                }
            }
        }
    }
}

TEST_F(PitchFitTest, UpDownFactorMirrorsTheAcrossCoordinateOnly)
{
    SetArea(1010, 560, 1010, 560);
    FitElevenPitch();
    float ax, ay, bx, by;
    PitchToPixel(10, 5, ax, ay);
    gPitchView.gMirrorUD = -1;
    PitchToPixel(10, 5, bx, by);
    EXPECT_FLOAT_EQ(ax, bx);
    // Unmirrored this is 280 - 37.5; the factor changes the sign of the across part and leaves the
    // along part alone.
    EXPECT_FLOAT_EQ(by, 280.0f + 37.5f);
}

TEST_F(PitchFitTest, FacingToScreen)
{
    struct Case { short orientation, halfTurn, sign; float facing, screen; };
    // The sign is applied to the facing first, then the half turn adds 180 and the vertical pitch
    // subtracts 90, and the result is normalized. For example 45 with sign -1 and a half turn
    // gives -45 + 180 = 135, and 30 with sign -1 on a vertical pitch gives -30 - 90 = -120, so
    // 240.
    const Case cases[] = {
        {0, 0, 1, 0, 0},     {0, 0, 1, 90, 90},    {0, 1, 1, 90, 270},  {0, 0, -1, 90, 270},
        {0, 1, -1, 45, 135}, {1, 0, 1, 0, 270},    {1, 0, 1, 90, 0},    {1, 1, 1, 0, 90},
        {1, 0, -1, 30, 240}, {0, 0, 1, 360, 0},    {0, 0, 1, -10, 350},
    };
    for (const Case& c : cases) {
        gPitchView.gPitchOrientation = c.orientation;
        gPitchView.gHalfTurn = c.halfTurn;
        gPitchView.gFacingSign = c.sign;
        EXPECT_FLOAT_EQ(FacingToScreen(c.facing), c.screen)
            << c.orientation << " " << c.halfTurn << " " << c.sign << " " << c.facing;
    }
}

TEST_F(PitchFitTest, KindFitsMarkingsAndPlacement)
{
    // Futsal horizontal on the board picture: 1010 / 560 >= 2 is false, so
    // the width limits.
    SetPitch(40, 20);
    SetArea(1010, 560, 1010, 560);
    FitFutsalPitchH();
    float s = 1010.0f / (40.0f * 1.15f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkSpot, 6.0f * s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkSpot2, 10.0f * s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkCircle, 3.0f * s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkGoalY, 3.0f * s);

    // Futsal vertical in a picture taller than wide always uses the height.
    SetArea(200, 1000, 200, 1000);
    FitFutsalPitchV();
    s = 1000.0f / (40.0f * 1.15f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkGoalX, 3.0f * s);

    // Eight-a-side vertical uses margin 1.15 and, on step 1, the corner (60, 40).
    SetPitch(68, 50);
    SetArea(400, 1000, 400, 1000);
    gPitchView.gPitchSizeStep = 1;
    FitEightPitchV();
    // 400 / 1000 = 0.4 is below 50 / 68, so the width limits the scale.
    s = 400.0f / (50.0f * 1.15f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, 60.0f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchTop, 40.0f);
    EXPECT_FLOAT_EQ(gPitchView.gMarkPenaltyX, 29.0f * s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkPenaltyY, 12.0f * s);

    // Eight-a-side horizontal: margin 1.2.
    gPitchView.gPitchSizeStep = 2;
    // 1010 / 560 is about 1.8 and above 68 / 50 = 1.36, so the height limits. Step 2 is set first,
    // because step 1 would use a fixed corner.
    SetArea(1010, 560, 1010, 560);
    FitEightPitchH();
    s = 560.0f / (50.0f * 1.2f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, (1010.0f - 68.0f * s) / 2.0f);

    // Beach soccer, both forms: margin 1.2, never fixed corners.
    SetPitch(37, 28);
    // Step 1 is set on purpose, to show that this fit centres the pitch all the same.
    gPitchView.gPitchSizeStep = 1;
    SetArea(505, 504, 1010, 560);
    gPitchView.gPitchOrientation = 0;
    FitBeachPitch();
    s = 505.0f / (37.0f * 1.2f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, (505.0f - 37.0f * s) / 2.0f);
    EXPECT_FLOAT_EQ(gPitchView.gMarkGoalY, 5.5f * s);
    gPitchView.gPitchOrientation = 1;
    SetArea(500, 600, 500, 600);
    FitBeachPitch();
    // 500 / 600 is about 0.83 and above 28 / 37, so the height limits and has to hold the 37
    // metres of length.
    s = 600.0f / (37.0f * 1.2f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkGoalX, 5.5f * s);
    EXPECT_FLOAT_EQ(gPitchView.gMarkPenaltyY, 9.0f * s);
}

TEST_F(PitchFitTest, FitPitchToBoxStoresSizesAndComparesTheCurrentRatio)
{
    PictureCanvas box(500, 300);
    // The outer size differs from the drawing size, so the test can tell which pair ends up in
    // which fields.
    box.SetOuterSize(504, 304);
    // The ratio of 40 x 20 is 2, but the comparison uses gPitchRatio (105 / 68):
    // 500 / 300 >= 1.544, so the height limits.
    FitPitchToBox(box, 40, 20);
    EXPECT_FLOAT_EQ(gPitchLength, 40.0f);
    EXPECT_FLOAT_EQ(gPitchWidth, 20.0f);
    // The fit stores the new length and width but leaves the ratio alone, so later fits go on
    // comparing with 105 / 68 until someone sets it.
    EXPECT_FLOAT_EQ(gPitchRatio, 105.0f / 68.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxWidth, 504.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxHeight, 304.0f);
    EXPECT_FLOAT_EQ(gPitchView.gBoxScaleWidth, 500.0f);
    const float s = 300.0f / (20.0f * 1.15f);
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
    EXPECT_FLOAT_EQ(gPitchView.gPitchLeft, (500.0f - 40.0f * s) / 2.0f);
    EXPECT_FLOAT_EQ(gPitchView.gScaleMultiples[3], 3.0f * s);
}

TEST_F(PitchFitTest, FitPitchToViewPlacesAVerticalPreview)
{
    SetArea(300, 400, 300, 400);
    PictureCanvas other(200, 500);
    // The scale comes from the current area of 300 by 400: 0.75 is above 68 / 105, so the height
    // limits. The canvas passed in supplies the height of 500 in which the top is centred, and 7
    // is the left edge.
    FitPitchToView(other, 7);
    const PitchView& v = gPitchView;
    const float s = 400.0f / (105.0f * 1.15f);
    EXPECT_FLOAT_EQ(v.gPitchScale, s);
    EXPECT_FLOAT_EQ(v.gPitchLeft, 7.0f);
    EXPECT_FLOAT_EQ(v.gPitchTop, (500.0f - 105.0f * s) / 2.0f);
    EXPECT_FLOAT_EQ(v.gPitchCentreX, 7.0f + 68.0f * s / 2.0f);
    EXPECT_FLOAT_EQ(v.gPitchCentreY, 200.0f);
    EXPECT_FLOAT_EQ(v.gOriginY, -200.0f);
}

TEST_F(PitchFitTest, PassPitchPutsThePenaltyMarkElevenMetresBelowTheTop)
{
    // Whatever the view held before.
    SetArea(1010, 560, 1010, 560);
    FitElevenPitch();
    // Remembered because this fit does not write gOriginX; the value of the earlier fit has to
    // remain.
    const float originX = gPitchView.gOriginX;
    PictureCanvas box(360, 400);
    FitPassPitch(box);
    const PitchView& v = gPitchView;
    // The scale is 360 / 72 = 5, so the top lies at 17.5 and the centre at 17.5 + 262.5 = 280.
    const float s = 360.0f / 72.0f;
    EXPECT_FLOAT_EQ(v.gPitchScale, s);
    EXPECT_FLOAT_EQ(v.gPitchTop, 3.5f * s);
    EXPECT_FLOAT_EQ(v.gPitchBottom, 400.0f);
    EXPECT_FLOAT_EQ(v.gPitchCentreY, 3.5f * s + 52.5f * s);
    EXPECT_FLOAT_EQ(v.gMarkSpot, 11.0f * s);
    EXPECT_FLOAT_EQ(v.gMarkCircle, 9.15f * s);
    EXPECT_FLOAT_EQ(v.gOriginX, originX);
    // The multiples still belong to the earlier fit with scale 7.5, although the scale is now 5,
    // so they cannot be combined with the view of this fit.
    EXPECT_FLOAT_EQ(v.gScaleMultiples[1], 7.5f);
}

TEST_F(PitchFitTest, ElevenFitReportsAnArithmeticFailure)
{
    test::TempRoots roots;
    SetArea(0, 0, 0, 0);
    // With an area of zero the fit fails in its arithmetic. The failure is caught and logged under
    // the identifier checked below, and the caller gets no exception.
    FitElevenPitch();
    QFile log(roots.programRoot() + QStringLiteral("/logfile.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("m0440-0010-000"))) << text.toStdString();
}

TEST_F(PitchFitTest, PhotoMappingWhileAPhotoLiesUnderThePitch)
{
    SetArea(1010, 560, 1010, 560);
    FitElevenPitch();
    // Pitch-to-photo: x' = 2x + 10, y' = y - 5; the inverse for photo-to-pitch.
    gPitchToPicCoef = {2, 0, 10, 0, 1, -5, 0, 0, 0};
    // The two coefficient sets are independent globals. Both must be set and be inverse to each
    // other, or the way back does not return to the start.
    gPicToPitchCoef = {0.5, 0, -5, 0, 1, 5, 0, 0, 0};
    float px, py, x, y;
    PitchToPixel(10, 5, px, py);
    EXPECT_FLOAT_EQ(px, 580.0f);  // no photo: plain mapping
    gPhotoMode = 1;
    PitchToPixel(10, 5, px, py);
    // The photo mapping is applied to the pixels of the plain mapping: 2 * 580 + 10 = 1170 and
    // 242.5 - 5 = 237.5.
    EXPECT_FLOAT_EQ(px, 1170.0f);
    EXPECT_FLOAT_EQ(py, 237.5f);
    // Back to metres follows the photo only while the photo panel is open.
    PixelToPitch(px, py, x, y);
    // With the panel closed the plain inverse is used, which gives (1170 - 505) / 7.5, about 88.7,
    // instead of 10.
    EXPECT_NE(x, 10.0f);
    gPhotoPanelOpen = 1;
    PixelToPitch(px, py, x, y);
    EXPECT_NEAR(x, 10.0f, 1e-4);
    EXPECT_NEAR(y, 5.0f, 1e-4);
    // The last argument false skips the photo even while the panel is open: (580 - 505) / 7.5 =
    // 10.
    PixelToPitch(580, 242.5f, x, y, false);
    EXPECT_NEAR(x, 10.0f, 1e-4);
    // A projective denominator.
    gPitchToPicCoef = {1, 0, 0, 0, 1, 0, 0.001, 0, 0};
    PitchToPixel(10, 5, px, py);
    EXPECT_FLOAT_EQ(px, 580.0f / 1.58f);
    EXPECT_FLOAT_EQ(py, 242.5f / 1.58f);
}
