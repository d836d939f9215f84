/*
 * Redraws whole pitches from the program's global settings and probes the picture for the colours
 * of lines, zones and marks. Redraw stores the name and colour scheme in globals and calls
 * RedrawPitch, which also depends on others such as gPitchView and gStripeWidth, so those must be
 * set beforehand. The fit leaves the scale and the pitch edges in gPitchView; code that converts
 * metres to pixels or adds marks builds on them and needs a fit or redraw first. The fixture
 * resets the globals around each test, since they outlive it.
 */
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/PitchMarks.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "platform/Text.h"
#include "app/NavState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

const QColor kGreen(0, 176, 0);
const QColor kStripe(0, 192, 0);
const QColor kWhite(255, 255, 255);
const QColor kDark(50, 50, 50);
const QColor kRed(255, 0, 0);
const QColor kBlue(64, 128, 255);
const QColor kYellow(255, 255, 0);
const QColor kLightYellow(255, 255, 128);
const QColor kOrange(255, 128, 0);

// The board picture at size step 2: 1010 x 560 pixels, eleven-a-side,
// drawn without smoothing so that colours can be probed.
class PitchDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        picture.Resize(1010, 560);
        picture.Antialias = false;
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    void Redraw(const QString& name, short scheme = 2)
    {
        gPitchName = name;
        gPitchColorScheme = scheme;
        RedrawPitch(picture);
    }
    void SetCategory(float length, float width)
    {
        gPitchLength = length;
        gPitchWidth = width;
        gPitchRatio = length / width;
    }
    // Some pixel of the run from (x1, y) to (x2, y) has the colour.
    bool RowHas(int x1, int x2, int y, const QColor& c) const
    {
        for (int x = x1; x <= x2; ++x) {
            if (picture.Point(x, y) == c)
                return true;
        }
        return false;
    }
    // Both ends count. Dotted lines are probed over a run because a single pixel may fall into a
    // gap.
    bool ColumnHas(int x, int y1, int y2, const QColor& c) const
    {
        for (int y = y1; y <= y2; ++y) {
            if (picture.Point(x, y) == c)
                return true;
        }
        return false;
    }

    PictureCanvas picture;
};

}  // namespace

// The standard pitch is drawn at 7.5 pixels per metre around the centre (505, 280): 105 m give
// 787.5 pixels, so the goal lines are at x 111.25 and 898.75, and 68 m give 510 pixels, so the
// touchlines are at y 25 and 535. Many fixed probe positions in the tests below come from these
// numbers; (5, 5) lies outside the pitch.
TEST_F(PitchDrawTest, SchemeBackgroundsAndLineColours)
{
    struct Case { short scheme; QColor back; QColor line; };
    const Case cases[] = {
        {0, QColor(250, 250, 250), kDark},
        {1, QColor(200, 200, 0), kDark},
        {2, kGreen, kWhite},
        {3, kGreen, kWhite},
    };
    for (const Case& c : cases) {
        Redraw(QStringLiteral("標準ピッチ"), c.scheme);
        EXPECT_EQ(picture.Point(5, 5), c.back) << c.scheme;
        EXPECT_EQ(picture.Point(300, 400), c.back) << c.scheme;  // a plain band
        EXPECT_EQ(picture.Point(505, 100), c.line) << c.scheme;  // halfway line
        EXPECT_EQ(picture.Point(111, 450), c.line) << c.scheme;  // left goal line
        EXPECT_EQ(gPitchColors.gPitchLineColor, c.line) << c.scheme;
    }
    // Another scheme: green background, colours otherwise unchanged.
    gPitchColors.gPitchLineColor = kRed;
    gPitchColorScheme = 7;
    SetPitchColors(picture);
    EXPECT_EQ(picture.BackColor(), kGreen);
    EXPECT_EQ(gPitchColors.gPitchLineColor, kRed);
}

TEST_F(PitchDrawTest, GrassStripesOnlyWithSchemeThree)
{
    // Bands of 5.5 m from the left goal line (x 111.25): plain, filled, plain.
    Redraw(QStringLiteral("標準ピッチ"), 3);
    // 5.5 m are 41.25 pixels, so the bands up to the penalty area end at x 152.5, 193.75 and 235,
    // with one probe in each.
    EXPECT_EQ(picture.Point(130, 50), kGreen);
    EXPECT_EQ(picture.Point(170, 50), kStripe);
    EXPECT_EQ(picture.Point(210, 50), kGreen);
    // First middle band after the penalty area (x 235 .. 235 + 540 / 13).
    EXPECT_EQ(picture.Point(250, 50), kStripe);
    Redraw(QStringLiteral("標準ピッチ"), 2);
    EXPECT_EQ(picture.Point(170, 50), kGreen);
    EXPECT_EQ(picture.Point(250, 50), kGreen);
}

// Settings 0, 1 and 2 give 14, 13 and 12 middle bands, with three more at each end. Plain and
// filled alternate, starting plain at the near goal line, so 20 or 18 bands end filled and 19 end
// plain. Column 880 lies in the last band, which starts at x 857.5.
TEST_F(PitchDrawTest, BandAtTheFarGoalLineFollowsTheStripeWidth)
{
    struct Case { short stripe; QColor farBand; };
    const Case cases[] = {{0, kStripe}, {1, kGreen}, {2, kStripe}};
    for (const Case& c : cases) {
        gStripeWidth = c.stripe;
        Redraw(QStringLiteral("標準ピッチ"), 3);
        EXPECT_EQ(picture.Point(880, 50), c.farBand) << c.stripe;
    }
}

TEST_F(PitchDrawTest, TrainingAreaBox)
{
    Redraw(QStringLiteral("20mx40m"));
    // The first number of the name runs across the pitch, the second along it: 40 m are 300 pixels
    // and 20 m are 150, centred on (505, 280), hence x 355 to 655 and y 205 to 355.
    for (const auto& p : std::vector<QPoint>{{355, 205}, {655, 205}, {355, 355}, {655, 355}, {505, 205}, {355, 280}})
        EXPECT_EQ(picture.Point(p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    EXPECT_EQ(picture.Point(111, 280), kWhite);   // pitch outline
    EXPECT_EQ(picture.Point(505, 280), kGreen);   // no halfway line, no centre spot
    EXPECT_EQ(picture.Point(505, 100), kGreen);
    EXPECT_EQ(picture.Point(360, 280), kGreen);
    EXPECT_EQ(picture.Point(650, 350), kGreen);
    EXPECT_EQ(picture.DrawWidth, 1);
}

TEST_F(PitchDrawTest, HalvesAndWholePitchAreas)
{
    Redraw(QStringLiteral("68mx52.5m"));
    EXPECT_EQ(picture.Point(505, 100), kWhite);   // one line across through the centre
    EXPECT_EQ(picture.Point(505, 500), kWhite);
    EXPECT_EQ(picture.Point(300, 280), kGreen);
    Redraw(QStringLiteral("68mx105m"));
    EXPECT_EQ(picture.Point(111, 280), kWhite);
    EXPECT_EQ(picture.Point(505, 100), kGreen);
}

TEST_F(PitchDrawTest, UnknownNamesNeverFail)
{
    // With "x": background only.
    Redraw(QStringLiteral("25mx25m"));
    for (const auto& p : std::vector<QPoint>{{111, 280}, {505, 100}, {505, 280}, {898, 280}})
        EXPECT_EQ(picture.Point(p.x(), p.y()), kGreen) << p.x() << "," << p.y();
    // Without "x", empty, or a variant name with a trailing blank: the plain pitch.
    for (const QString& name : {QStringLiteral("何か"), QString(), QStringLiteral("色分 ")}) {
        Redraw(name);
        EXPECT_EQ(picture.Point(505, 100), kWhite) << name.toStdString();
        EXPECT_EQ(picture.Point(130, 280), kGreen) << name.toStdString();
        // The trailing blank keeps that name from matching the zone variant, hence kind 0 and not
        // 11.
        EXPECT_EQ(gOverlayKind, 0) << name.toStdString();
        EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 7.5f);
    }
}

TEST_F(PitchDrawTest, ZoneOverlayColours)
{
    Redraw(QStringLiteral("色分"));
    EXPECT_EQ(gOverlayKind, 11);
    // In metres, x 130 is 2.5 inside the goal line and x 480 is 3.3 from the halfway line. Row 150
    // is 16.7 from the upper touchline, between the edges of the penalty area at 13.84 and the
    // goal area at 24.84.
    EXPECT_EQ(picture.Point(130, 280), kRed);      // goal area
    EXPECT_EQ(picture.Point(480, 100), kBlue);     // within 9.15 m of the halfway line
    EXPECT_EQ(picture.Point(130, 150), kOrange);   // penalty area beside the goal area
    EXPECT_EQ(picture.Point(300, 100), kYellow);   // before the penalty area, inside the lanes
    EXPECT_EQ(picture.Point(400, 50), kLightYellow);
    EXPECT_EQ(picture.Point(105, 280), kRed);      // goal outside the goal line
    // The pitch lines lie on top, in the division-line colour.
    EXPECT_EQ(picture.Point(505, 100), kDark);

    for (const char* name : {"色分文字", "色分距離"}) {
        Redraw(QString::fromUtf8(name));
        EXPECT_EQ(picture.Point(130, 280), kRed) << name;
        EXPECT_EQ(picture.Point(480, 100), kBlue) << name;
    }
    EXPECT_EQ(gOverlayKind, 13);
}

TEST_F(PitchDrawTest, VerticalZoneOverlayColours)
{
    // On a vertical pitch the long side runs down the screen, so the width is the height divided
    // by the length-to-width ratio, about 725.33 for 105 x 68 m. The view must be complete before
    // Redraw, which fits the pitch into it.
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxScaleWidth = 1120.0f / gPitchRatio;
    gPitchView.gBoxScaleHeight = 1120.0f;
    gPitchView.gBoxWidth = 1010.0f;
    gPitchView.gBoxHeight = 1120.0f;
    picture.Resize(1010, 1120);
    Redraw(QStringLiteral("色分"));
    float x, y;
    // PitchToPixel takes metres from the pitch centre, first along, then across. It relies on the
    // fit made by Redraw, so it cannot be called earlier.
    PitchToPixel(-50, 0, x, y);   // top goal area
    EXPECT_EQ(picture.Point(int(x), int(y)), kRed);
    PitchToPixel(-5, 20, x, y);   // near the halfway line
    EXPECT_EQ(picture.Point(int(x), int(y)), kBlue);
    PitchToPixel(40, -30, x, y);  // outer lane before the bottom penalty area
    EXPECT_EQ(picture.Point(int(x), int(y)), kLightYellow);
}

TEST_F(PitchDrawTest, VitalAreasPaintOnlyTheirZones)
{
    Redraw(QStringLiteral("バイタル１"));
    EXPECT_EQ(gOverlayKind, 21);
    EXPECT_EQ(picture.Point(300, 280), kYellow);
    EXPECT_EQ(picture.Point(710, 280), kYellow);
    // This point, 13.3 m from the long axis, belongs to the second variant only, as the checks
    // further down show.
    EXPECT_EQ(picture.Point(300, 180), kGreen);
    EXPECT_EQ(picture.Point(130, 280), kGreen);
    EXPECT_EQ(picture.Point(480, 100), kGreen);
    // The vital area leaves the scheme's line colour; the division lines drawn
    // after it leave theirs.
    DrawVitalArea1(picture);
    EXPECT_EQ(picture.ForeColor, kWhite);

    Redraw(QStringLiteral("バイタル２"));
    EXPECT_EQ(gOverlayKind, 22);
    EXPECT_EQ(picture.Point(300, 180), kYellow);
    EXPECT_EQ(picture.Point(300, 100), kGreen);
}

TEST_F(PitchDrawTest, CornerKickZonesLieUnderThePitchLines)
{
    Redraw(QStringLiteral("コーナーキック"));
    const QColor zone(200, 200, 100);
    float x, y;
    PitchToPixel(-52.5f + 8.784f, 34 - 8.784f, x, y);   // corner circle centre
    EXPECT_EQ(picture.Point(int(x), int(y)), zone);
    PitchToPixel(-52.5f + 6.875f, 0, x, y);             // box in front of the goal
    EXPECT_EQ(picture.Point(int(x), int(y)), zone);
    PitchToPixel(52.5f - 3.5f, 6, x, y);                // square beside the far goal
    EXPECT_EQ(picture.Point(int(x), int(y)), zone);
    // Zones painted after the lines would leave the zone colour here.
    EXPECT_EQ(picture.Point(111, 100), kWhite);         // goal line over the circle
    EXPECT_EQ(picture.ForeColor, kWhite);
}

TEST_F(PitchDrawTest, FigureCurveToolKeepsTheDrawingAndTheZonesUnpainted)
{
    Redraw(QStringLiteral("標準ピッチ"));
    // A normal redraw would erase this magenta pixel and paint it blue as part of the halfway
    // zone. Its survival shows that both steps were skipped, while the overlay kind is still
    // recorded.
    picture.PSet(480, 100, QColor(255, 0, 255));
    gFigureTool = 6;
    Redraw(QStringLiteral("色分"));
    EXPECT_EQ(picture.Point(480, 100), QColor(255, 0, 255));
    EXPECT_EQ(picture.Point(130, 280), kGreen);
    EXPECT_EQ(gOverlayKind, 11);
}

namespace {
// A free function has no state of its own, so the calls are noted here in order; the test clears
// the list before each redraw.
std::vector<int> gTrianglesDrawn;
void RecordTriangles(PictureCanvas&, int team)
{
    gTrianglesDrawn.push_back(team);
}
}  // namespace

TEST_F(PitchDrawTest, TriangleOverlaysNeedSwitchAndShownTeam)
{
    gTriangleOverlay = &RecordTriangles;
    struct Case { short on1, show1, on2, show2; std::vector<int> drawn; };
    // The fields are switch and visibility of team 1, then of team 2. A team needs both at 1, so
    // {0, 1, 1, 0} draws nothing. The overlay receives the teams as 0 and 1.
    const Case cases[] = {
        {1, 1, 1, 1, {0, 1}}, {1, 0, 1, 1, {1}}, {0, 1, 1, 0, {}}, {1, 1, 0, 1, {0}},
    };
    for (const Case& c : cases) {
        gOverlayFlags.gTriangleOn1 = c.on1;
        gOverlayFlags.gTriangleOn2 = c.on2;
        gShowTeam1 = c.show1;
        gShowTeam2 = c.show2;
        gTrianglesDrawn.clear();
        RedrawPitch(picture);
        EXPECT_EQ(gTrianglesDrawn, c.drawn);
        gTrianglesDrawn.clear();
        RedrawPitchPlain(picture);
        EXPECT_TRUE(gTrianglesDrawn.empty());
    }
}

TEST_F(PitchDrawTest, CategoryNamesByContainmentAndOrientation)
{
    SetCategory(37, 28);
    Redraw(QStringLiteral("ビーチサッカー（練習）"));
    EXPECT_FLOAT_EQ(gPitchView.gPitchScale, 560.0f / (28.0f * 1.2f));
    EXPECT_EQ(picture.Point(505, 100), kGreen);  // dotted halfway line: probe a run instead
    EXPECT_TRUE(ColumnHas(505, 60, 120, kWhite));

    // A name holding both words: horizontal tests beach first, vertical eight first.
    SetCategory(68, 50);
    Redraw(QStringLiteral("ビーチサッカー８人制ピッチ"));
    // The spot distance tells which branch ran: 9 m for beach, 8 m for eight-a-side.
    EXPECT_FLOAT_EQ(gPitchView.gMarkSpot, 9.0f * gPitchView.gPitchScale);
    gPitchView.gPitchOrientation = 1;
    Redraw(QStringLiteral("ビーチサッカー８人制ピッチ"));
    EXPECT_FLOAT_EQ(gPitchView.gMarkSpot, 8.0f * gPitchView.gPitchScale);
}

TEST_F(PitchDrawTest, FutsalVerticalPenaltyLinesJoinTheQuarterCircles)
{
    SetCategory(40, 20);
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxScaleWidth = 560.0f;
    gPitchView.gBoxScaleHeight = 1120.0f;
    gPitchView.gBoxWidth = 1010.0f;
    gPitchView.gBoxHeight = 1120.0f;
    picture.Resize(1010, 1120);
    Redraw(QStringLiteral("フットサル"));
    const PitchView& v = gPitchView;
    const float s = v.gPitchScale;
    // The row 6 m below the top goal line. Across the pitch the middle is at 10 m: 9 and 11 lie on
    // the straight piece, while at 6.5 and 13.5 the curves have already left this row.
    const int y = int(RoundHalfEven(v.gPitchTop + 6.0f * s));
    EXPECT_EQ(picture.Point(int(v.gPitchLeft + 9.0f * s), y), kWhite);
    EXPECT_EQ(picture.Point(int(v.gPitchLeft + 11.0f * s), y), kWhite);
    EXPECT_EQ(picture.Point(int(v.gPitchLeft + 6.5f * s), y), kGreen);
    EXPECT_EQ(picture.Point(int(v.gPitchLeft + 13.5f * s), y), kGreen);
}

TEST_F(PitchDrawTest, ZoneGridInMetresIsTheSameInBothOrientations)
{
    // Boundaries along the pitch from the first goal line and across from the
    // first touchline, in metres on a 105 x 68 m pitch.
    const float along[10] = {0, 5.5f, 16.5f, 29.925f, 43.35f, 61.65f, 75.075f, 88.5f, 99.5f, 105};
    // Along, 43.35 is 52.5 - 9.15 and 29.925 is midway between it and 16.5. Across, 13.84 is 34 -
    // 20.16, 24.84 is 34 - 9.16, 30.34 is 34 - 3.66, and 6.92 is half of 13.84. The other values
    // mirror these about the middle.
    const float across[10] = {0, 6.92f, 13.84f, 24.84f, 30.34f, 37.66f, 43.16f, 54.16f, 61.08f, 68};
    FitElevenPitch();
    // The bounds come from the fitted edges and scale, so they have to be set again after each new
    // fit.
    SetZoneBounds();
    const PitchView& v = gPitchView;
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR((gZoneBoundX[k] - v.gPitchLeft) / v.gPitchScale, along[k], 1e-3) << k;
        EXPECT_NEAR((gZoneBoundY[k] - v.gPitchTop) / v.gPitchScale, across[k], 1e-3) << k;
    }
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxScaleWidth = 725.33f;
    gPitchView.gBoxScaleHeight = 1120.0f;
    FitElevenPitch();
    SetZoneBounds();
    for (int k = 0; k < 10; ++k) {
        // Upright, the first goal line is at the bottom, so y falls as k grows, and the X array
        // holds the across boundaries.
        EXPECT_NEAR((v.gPitchBottom - gZoneBoundY[k]) / v.gPitchScale, along[k], 1e-3) << k;
        EXPECT_NEAR((gZoneBoundX[k] - v.gPitchLeft) / v.gPitchScale, across[k], 1e-3) << k;
    }
}

TEST_F(PitchDrawTest, ZoneColoursByAlongAndAcrossIndex)
{
    struct Case { int along, across; QColor color; };
    const Case cases[] = {
        {1, 1, kLightYellow}, {1, 2, kYellow}, {1, 3, kOrange}, {1, 5, kRed},   {2, 5, kOrange},
        {3, 5, kYellow},      {3, 1, kLightYellow}, {4, 5, kLightYellow}, {5, 5, kBlue}, {5, 1, kBlue},
        {9, 6, kRed},         {8, 7, kOrange}, {7, 8, kYellow}, {9, 9, kLightYellow},
    };
    for (short orientation : {0, 1}) {
        gPitchView.gPitchOrientation = orientation;
        SetZoneColors();
        for (const Case& c : cases) {
            // Zones count from 1, zone k lying between boundaries k - 1 and k: across zone 5 runs
            // from 30.34 to 37.66 m. The first array index follows screen x, so an upright pitch
            // swaps the two.
            const QColor got = orientation == 0 ? gZoneColor[c.along][c.across] : gZoneColor[c.across][c.along];
            EXPECT_EQ(got, c.color) << orientation << " " << c.along << c.across;
        }
    }
}

TEST_F(PitchDrawTest, ZoneNumberAnchorsFollowTheLeftRightFactor)
{
    // A positive dy is below the centre. Reversing the factor moves zone 1, 1 to the opposite
    // corner, but on a horizontal pitch dx goes from -50.5 to 48.5 and not 50.5, so a plain sign
    // flip would not give the expected values.
    struct Case { short orientation, lr; int along, across; float dx, dy; };
    // Offsets in metres from the pitch centre (screen x, screen y).
    const Case cases[] = {
        {0, 1, 1, 1, -50.5f, 29.867f},  {0, -1, 1, 1, 48.5f, -29.867f}, {0, 1, 5, 5, 2, 0},
        {0, 1, 9, 9, 48.5f, -31.015f},  {0, 1, 3, 4, -27.575f, 6.16f},  {0, 1, 6, 7, 14.15f, -15.16f},
        {1, 1, 1, 1, -32, -50.5f},      {1, -1, 1, 1, 32, 50.5f},       {1, 1, 4, 2, -25.16f, -14.4f},
        {1, 1, 9, 8, 24, 49.5f},        {1, 1, 3, 6, 6.16f, -28},       {1, 1, 5, 4, -8.16f, 3},
    };
    for (const Case& c : cases) {
        // The previous case may have left the view upright or mirrored, so each one starts from
        // the defaults.
        ResetPitchView();
        if (c.orientation == 1) {
            gPitchView.gPitchOrientation = 1;
            gPitchView.gBoxScaleWidth = 725.33f;
            gPitchView.gBoxScaleHeight = 1120.0f;
        }
        FitElevenPitch();
        gPitchView.gMirrorLR = c.lr;
        const PitchView& v = gPitchView;
        float x, y;
        ZoneNumberAnchor(c.along, c.across, x, y);
        EXPECT_NEAR((x - v.gPitchCentreX) / v.gPitchScale, c.dx, 2e-3) << c.orientation << c.lr << c.along << c.across;
        EXPECT_NEAR((y - v.gPitchCentreY) / v.gPitchScale, c.dy, 2e-3) << c.orientation << c.lr << c.along << c.across;
    }
}

TEST_F(PitchDrawTest, GridPitchLinesBySquareCount)
{
    gGameCategory = 2;
    // The count covers the whole grid: 16 squares make 4 columns with lines every w / 4, 36 make 6
    // and 64 make 8. Eight columns also have a line at w / 4, two steps from the centre, but none
    // at w / 6.
    struct Case { short count; bool quarter, sixth, eighth; };
    const Case cases[] = {{4, false, false, false}, {16, true, false, false},
                          {36, false, true, false}, {64, true, false, true}};
    for (const Case& c : cases) {
        gGridSquareCount = c.count;
        // Setting an unchanged background does not erase, so without this the lines of the
        // previous count would remain and be probed again.
        picture.Cls();
        gPitchColorScheme = 2;
        SetPitchColors(picture);
        DrawCategoryPitch(picture, 2);
        const float s = 560.0f / (68.0f * 1.15f);
        EXPECT_FLOAT_EQ(gPitchView.gPitchScale, s);
        const float w = 105.0f * s;
        // Off the middle row, where a line running along the pitch would make all probes white.
        const int y = 280 + 20;
        auto inked = [&](float dx) { return picture.Point(int(RoundHalfEven(505.0f + dx)), y) == kWhite; };
        EXPECT_TRUE(inked(0)) << c.count;
        EXPECT_TRUE(inked(-w / 2.0f)) << c.count;  // outline
        EXPECT_EQ(inked(w / 4.0f), c.quarter) << c.count;
        EXPECT_EQ(inked(w / 6.0f), c.sixth) << c.count;
        EXPECT_EQ(inked(-3.0f * w / 8.0f), c.eighth) << c.count;
    }
}

TEST_F(PitchDrawTest, TurfLinesOnAVerticalPitch)
{
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxScaleWidth = 725.33f;
    gPitchView.gBoxScaleHeight = 1120.0f;
    picture.Resize(1010, 1120);
    for (short stripe : {0, 1, 2}) {
        gStripeWidth = stripe;
        Redraw(QStringLiteral("色分"));  // zones keep the background of the turf lines light
        const PitchView& v = gPitchView;
        const int n = 14 - stripe;
        // With stripe 1, 13 bands share 105 - 33 = 72 m, 5.54 m each, so the probed line lies
        // 22.04 m below the top goal line.
        const float firstMiddle = v.gPitchTop + v.gMarkPenaltyY + (v.gPitchSpanY - 2.0f * v.gMarkPenaltyY) / float(n);
        DrawPitchMarks(picture, QStringLiteral("芝目線"));
        picture.ForeColor = kDark;
        const int y = int(RoundHalfEven(firstMiddle));
        // A dotted line across the whole width, in the current foreground.
        int dots = 0;
        for (int x = int(v.gPitchLeft) + 5; x < int(v.gPitchRight) - 5; ++x)
            dots += picture.Point(x, y) == kDark;
        EXPECT_GT(dots, 50) << stripe;
        EXPECT_EQ(picture.DrawStyle, PictureCanvas::Solid);
    }
}

TEST_F(PitchDrawTest, MarkOptionsFromTheFigureName)
{
    struct Case { const char* name; short labels, lines; };
    const Case cases[] = {
        {"GP", 0, 0}, {"GPM", 1, 0}, {"GPL", 0, 1}, {"GPML", 1, 1}, {"\u3000", 0, 0}, {"区分線", 0, 0},
    };
    Redraw(QStringLiteral("標準ピッチ"));
    for (const Case& c : cases) {
        // No case expects 7, so a 0 shows that the option was written: names without M or L, even
        // the blank one, have to clear both.
        gPointMarkLabels = 7;
        gPointMarkLines = 7;
        DrawPitchMarks(picture, QString::fromUtf8(c.name));
        EXPECT_EQ(gPointMarkLabels, c.labels) << c.name;
        EXPECT_EQ(gPointMarkLines, c.lines) << c.name;
    }
}

TEST_F(PitchDrawTest, DivisionLinesAndNumbersFromOneFigureName)
{
    Redraw(QStringLiteral("標準ピッチ"));
    const QImage before = picture.Image().copy();
    DrawPitchMarks(picture, QStringLiteral("区分線番号"));
    // The division line 5.5 m inside the left goal line is dotted.
    int dots = 0;
    // 111.25 + 41.25 is 152.5, so rounding may put the line in column 152 or 153, and either
    // counts.
    for (int y = 30; y < 120; ++y)
        dots += picture.Point(153, y) == kDark || picture.Point(152, y) == kDark;
    EXPECT_GT(dots, 10);
    // Zone 11 printed at its anchor.
    float x, y;
    ZoneNumberAnchor(1, 1, x, y);
    bool changed = false;
    // Comparing with the earlier copy finds the digits whatever their colour. The searched area is
    // as large as the text, with the anchor as its top left corner.
    for (int yy = int(y); yy < int(y) + picture.TextHeight() && !changed; ++yy) {
        for (int xx = int(x); xx < int(x) + picture.TextWidth(QStringLiteral("11")); ++xx)
            changed = changed || picture.Image().pixel(xx, yy) != before.pixel(xx, yy);
    }
    EXPECT_TRUE(changed);
    // The blank first item draws nothing.
    const QImage after = picture.Image().copy();
    DrawPitchMarks(picture, QStringLiteral("\u3000"));
    EXPECT_EQ(picture.Image(), after);
}

TEST_F(PitchDrawTest, GoalPenaltyPointsStartAtTheFirstEndByTheFactor)
{
    // A large picture so that the quarter-metre points have a red centre.
    gPitchView.gBoxScaleWidth = 3030.0f;
    gPitchView.gBoxScaleHeight = 1680.0f;
    picture.Resize(3030, 1680);
    for (short lr : {1, -1}) {
        gPitchView.gMirrorLR = lr;
        Redraw(QStringLiteral("標準ピッチ"));
        DrawPitchMarks(picture, QStringLiteral("GP"));
        float x, y;
        // G1 of the first end: 2.75 m inside the goal line on the goal-area
        // side line; with factor +1 the left end, bottom side.
        PitchToPixel(-52.5f + 2.75f, -9.16f, x, y);
        // 2.75 m is half the 5.5 m depth of the goal area, and 9.16 m is half its width, 3.66 +
        // 5.5.
        EXPECT_EQ(picture.Point(int(RoundHalfEven(x)), int(RoundHalfEven(y))), kRed) << lr;
        // P5 on the penalty-area front line at the middle.
        PitchToPixel(-52.5f + 16.5f, 0, x, y);
        EXPECT_EQ(picture.Point(int(RoundHalfEven(x)), int(RoundHalfEven(y))), kRed) << lr;
        // The points are filled, so the style has to be put back, or later boxes and circles would
        // be filled too.
        EXPECT_EQ(picture.FillStyle, PictureCanvas::FillTransparent);
    }
}

TEST_F(PitchDrawTest, DistanceCirclesAroundBothGoals)
{
    Redraw(QStringLiteral("色分距離"));
    const QColor black(0, 0, 0);
    // Half circles of 10 m opening into the pitch: dotted, so probe a short
    // stretch where each crosses the long axis; none on the goal side.
    auto near = [&](int x) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (ColumnHas(x + dx, 268, 292, black))
                return true;
        }
        return false;
    };
    // 10 m are 75 pixels, counted from the goal lines near 111 and 899. Black differs from the
    // (50, 50, 50) of the pitch lines, so those cannot satisfy the probe.
    EXPECT_TRUE(near(111 + 75));
    EXPECT_TRUE(near(899 - 75));
    EXPECT_FALSE(near(111 - 75));
    EXPECT_FALSE(near(899 + 75));
}

TEST_F(PitchDrawTest, ErrorsInsideTheVariantAreReported)
{
    // Has to exist before the drawing call, so that the log is written under its program root,
    // where the test reads it.
    test::TempRoots roots;
    gPitchView.gBoxScaleWidth = 0;
    gPitchView.gBoxScaleHeight = 0;
    gPitchView.gBoxWidth = 0;
    gPitchView.gBoxHeight = 0;
    gPitchLength = 40;  // a futsal fit divides by the box sizes
    gPitchWidth = 20;
    gPitchName = QStringLiteral("フットサル");
    // A width other than 1 shows that the variant puts it back even when an error cuts the drawing
    // short.
    picture.DrawWidth = 3;
    DrawPitchVariant(picture);
    EXPECT_EQ(picture.DrawWidth, 1);
    QFile log(roots.programRoot() + QStringLiteral("/logfile.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("basMotionMain0010-000")));
}
