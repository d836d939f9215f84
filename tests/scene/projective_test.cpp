/*
 * Checks the solver that fits a projective mapping to four photo points and their four pitch
 * points, in both directions. Data goes through globals: SetPairs fills the point arrays,
 * CalcProjectiveCoef reads them and leaves coefficients and a status for each direction, and Apply
 * runs points through a set. The status has to be looked at first, since a refused solve leaves
 * the former coefficients in place. The last test hands small systems straight to
 * GaussJordanSolve.
 */
#include "scene/Projective.h"

#include "scene/MotionState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv;

namespace {

// Only the first eight values count; the ninth coefficient is taken as 1, the 1.0 in the
// denominator. The result is narrowed to float, which limits how tight the tolerances can be.
PointXY Apply(const std::array<double, 9>& c, PointXY p)
{
    const double w = c[6] * p.x + c[7] * p.y + 1.0;
    return {static_cast<float>((c[0] * p.x + c[1] * p.y + c[2]) / w),
            static_cast<float>((c[3] * p.x + c[4] * p.y + c[5]) / w)};
}

// The globals number the points from 1, so pic[0] lands in slot 1 and slot 0 stays as it was.
void SetPairs(std::array<PointXY, 4> pic, std::array<PointXY, 4> pitch)
{
    for (int k = 0; k < 4; ++k) {
        gPicCalibPoints[k + 1] = pic[k];
        gPitchCalibPoints[k + 1] = pitch[k];
    }
}

void ExpectMapsOnto(const std::array<double, 9>& c, const std::array<PointXY, 5>& from,
                    const std::array<PointXY, 5>& to, double tol)
{
    for (int k = 1; k <= 4; ++k) {
        const PointXY m = Apply(c, from[k]);
        EXPECT_NEAR(m.x, to[k].x, tol) << "point " << k;
        EXPECT_NEAR(m.y, to[k].y, tol) << "point " << k;
    }
}

class ProjectiveTest : public testing::Test {
protected:
    void SetUp() override { ResetMotionState(); }
    void TearDown() override { ResetMotionState(); }
};

}  // namespace

TEST_F(ProjectiveTest, SolvableMappingsMapBothWays)
{
    struct Case { const char* what; std::array<PointXY, 4> pic; std::array<PointXY, 4> pitch; };
    const Case cases[] = {
        {"perspective photo", {{{100, 200}, {500, 210}, {600, 400}, {50, 390}}},
         {{{10, 10}, {410, 10}, {410, 310}, {10, 310}}}},
        // a pitch corner at the origin: needs a row exchange
        {"pitch corner at origin", {{{100, 200}, {500, 210}, {600, 400}, {50, 390}}},
         {{{0, 0}, {400, 0}, {400, 300}, {0, 300}}}},
        // a first photo point at x = 0
        {"photo point at x = 0", {{{0, 120}, {480, 100}, {520, 380}, {30, 400}}},
         {{{10, 10}, {410, 10}, {410, 310}, {10, 310}}}},
        // a square onto itself: the identity
        {"square onto itself", {{{10, 10}, {110, 10}, {110, 110}, {10, 110}}},
         {{{10, 10}, {110, 10}, {110, 110}, {10, 110}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetPairs(c.pic, c.pitch);
        CalcProjectiveCoef();
        EXPECT_EQ(gPicToPitchSolved, -1);
        EXPECT_EQ(gPitchToPicSolved, -1);
        // Between 512 and 1024 neighbouring floats lie about 0.00006 apart, so 1e-4 leaves room
        // for one rounding step at x = 600, not for two.
        ExpectMapsOnto(gPicToPitchCoef, gPicCalibPoints, gPitchCalibPoints, 1e-4);
        ExpectMapsOnto(gPitchToPicCoef, gPitchCalibPoints, gPicCalibPoints, 1e-4);
    }
    // the last case is the identity
    const double identity[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    // The globals still hold the result of the last case, so a new case has to go before the
    // square. Values run row by row: three for x, three for y, two for the denominator.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(gPicToPitchCoef[i], identity[i], 1e-9) << i;
        EXPECT_NEAR(gPitchToPicCoef[i], identity[i], 1e-9) << i;
    }
}

TEST_F(ProjectiveTest, AffineMappingGivesItsCoefficients)
{
    const std::array<PointXY, 4> pic{{{10, 20}, {200, 40}, {180, 150}, {30, 120}}};
    std::array<PointXY, 4> pitch;
    for (int k = 0; k < 4; ++k)
        pitch[k] = {2 * pic[k].x + 5, 2 * pic[k].y + 7};
    // The first pair is (10, 20) and (25, 47). Float holds these small whole numbers exactly, so
    // the coefficients can be compared to 1e-9.
    SetPairs(pic, pitch);
    CalcProjectiveCoef();
    ASSERT_EQ(gPicToPitchSolved, -1);
    const double want[8] = {2, 0, 5, 0, 2, 7, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(gPicToPitchCoef[i], want[i], 1e-9) << i;
}

TEST_F(ProjectiveTest, KnownHomographyMapsBackWithinOneMillionth)
{
    const std::array<double, 9> h{0.9, 0.12, 15, -0.05, 1.1, 8, 0.0004, -0.0002, 0};
    const std::array<PointXY, 4> pic{{{40, 60}, {620, 50}, {700, 430}, {20, 400}}};
    std::array<PointXY, 4> pitch;
    // For (40, 60) the denominator is 0.016 - 0.012 + 1 = 1.004, giving about (57.97, 71.71).
    // Rounding to float makes the solved set only close to h, so mapped points are compared, not
    // coefficients.
    for (int k = 0; k < 4; ++k)
        pitch[k] = Apply(h, pic[k]);
    SetPairs(pic, pitch);
    CalcProjectiveCoef();
    ASSERT_EQ(gPicToPitchSolved, -1);
    ASSERT_EQ(gPitchToPicSolved, -1);
    // The solved forward set maps the photo onto the pitch points; the
    // backward set maps them back onto the photo.
    ExpectMapsOnto(gPicToPitchCoef, gPicCalibPoints, gPitchCalibPoints, 1e-4);
    for (int k = 1; k <= 4; ++k) {
        const PointXY round = Apply(gPitchToPicCoef, Apply(gPicToPitchCoef, gPicCalibPoints[k]));
        EXPECT_NEAR(round.x, gPicCalibPoints[k].x, 1e-3);
        EXPECT_NEAR(round.y, gPicCalibPoints[k].y, 1e-3);
    }
    // An inner point, through both sets in double precision.
    auto apply = [](const std::array<double, 9>& c, double x, double y, double& X, double& Y) {
        // Same formula as Apply without the narrowing: near 333 floats are about 0.00003 apart,
        // too coarse for the 1e-6 asked below.
        const double w = c[6] * x + c[7] * y + 1.0;
        X = (c[0] * x + c[1] * y + c[2]) / w;
        Y = (c[3] * x + c[4] * y + c[5]) / w;
    };
    double X, Y, bx, by;
    apply(gPicToPitchCoef, 333.0, 222.0, X, Y);
    apply(gPitchToPicCoef, X, Y, bx, by);
    EXPECT_NEAR(bx, 333.0, 1e-6);
    EXPECT_NEAR(by, 222.0, 1e-6);
}

TEST_F(ProjectiveTest, DegenerateInputIsRefusedAndKeepsTheFormerCoefficients)
{
    // A good solve first.
    SetPairs({{{100, 200}, {500, 210}, {600, 400}, {50, 390}}}, {{{10, 10}, {410, 10}, {410, 310}, {10, 310}}});
    CalcProjectiveCoef();
    ASSERT_EQ(gPicToPitchSolved, -1);
    const auto forward = gPicToPitchCoef;
    const auto backward = gPitchToPicCoef;

    struct Case { const char* what; std::array<PointXY, 4> pic; std::array<PointXY, 4> pitch; };
    // One bad side is enough to refuse both directions. The pitch points (10, 10), (210, 110) and
    // (410, 210) lie on one line, each step being 200 in x and 100 in y.
    const Case cases[] = {
        {"three collinear photo points", {{{0, 0}, {100, 0}, {200, 0}, {50, 300}}},
         {{{10, 10}, {410, 10}, {410, 310}, {10, 310}}}},
        {"three collinear pitch points", {{{100, 200}, {500, 210}, {600, 400}, {50, 390}}},
         {{{10, 10}, {210, 110}, {410, 210}, {10, 310}}}},
        {"coincident photo points", {{{100, 200}, {100, 200}, {600, 400}, {50, 390}}},
         {{{10, 10}, {410, 10}, {410, 310}, {10, 310}}}},
        {"all points equal", {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetPairs(c.pic, c.pitch);
        CalcProjectiveCoef();
        EXPECT_EQ(gPicToPitchSolved, 0);
        EXPECT_EQ(gPitchToPicSolved, 0);
        EXPECT_EQ(gPicToPitchCoef, forward);
        EXPECT_EQ(gPitchToPicCoef, backward);
    }
}

TEST(GaussJordan, SolvesWithRowExchangeAndRefusesSingularSystems)
{
    // Each row holds the coefficients, then the right side in column n. The solution replaces that
    // column in the order of the unknowns, even after a row exchange: x in m[0][2], y in m[1][2].
    SolveMatrix m{};
    // 0x + 2y = 4 ; 3x + y = 5  ->  x = 1, y = 2 (needs a row exchange)
    m[0] = {0, 2, 4};
    m[1] = {3, 1, 5};
    EXPECT_EQ(GaussJordanSolve(m, 2), -1);
    EXPECT_NEAR(m[0][2], 1.0, 1e-12);
    EXPECT_NEAR(m[1][2], 2.0, 1e-12);

    SolveMatrix s{};
    s[0] = {1, 2, 3};
    s[1] = {2, 4, 6};
    EXPECT_EQ(GaussJordanSolve(s, 2), 0);

    SolveMatrix e{};
    // With no unknowns there is no pivot to fail, so the empty system counts as solved.
    EXPECT_EQ(GaussJordanSolve(e, 0), -1);

    // A pivot of exactly 0.0001 is accepted.
    SolveMatrix p{};
    p[0] = {0.0001, 0.0002};
    EXPECT_EQ(GaussJordanSolve(p, 1), -1);
    EXPECT_NEAR(p[0][1], 2.0, 1e-12);
}
