/*
 * Builds and solves the linear system behind each mapping. CalcProjectiveCoef runs SolveDirection
 * twice with the point sets swapped; each run screens the points, writes the equations, reduces
 * them and copies the result out. The work matrix is local to a run, so the caller's coefficients
 * change only after a successful solve.
 */
#include "scene/Projective.h"

#include "scene/MotionState.h"
#include "scene/SceneArrays.h"

#include <cmath>
#include <utility>

namespace kv {

namespace {

constexpr double kMinPivot = 0.0001;

// True when some three of the four points 1..4 lie on one line (two
// coincident points included).
bool HasThreeCollinear(const std::array<PointXY, 5>& pts)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 4; ++j)
            for (int k = j + 1; k <= 4; ++k) {
                const double ux = double(pts[j].x) - pts[i].x, uy = double(pts[j].y) - pts[i].y;
                const double vx = double(pts[k].x) - pts[i].x, vy = double(pts[k].y) - pts[i].y;
                const double cross = ux * vy - uy * vx;
                const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
                // The cross product is both lengths times the sine of the angle, so this bounds
                // the sine at 1e-6 whatever the size of the picture. Coincident points give 0 on
                // both sides, which is why the test needs <= and not <.
                if (std::fabs(cross) <= 1e-6 * scale)
                    return true;
            }
    return false;
}

// The eight equations of the mapping from the src points onto the dst points.
void WriteSystem(SolveMatrix& m, const std::array<PointXY, 5>& src, const std::array<PointXY, 5>& dst)
{
    for (auto& row : m)
        row.fill(0.0);
    // Rows of the X equations and of the Y equations for points 1..4.
    static constexpr int kRowX[5] = {0, 0, 1, 2, 6};
    static constexpr int kRowY[5] = {0, 3, 4, 5, 7};
    for (int k = 1; k <= 4; ++k) {
        const double x = src[k].x, y = src[k].y;
        const double X = dst[k].x, Y = dst[k].y;
        auto& rx = m[kRowX[k]];
        rx[0] = x; rx[1] = y; rx[2] = 1.0;
        // Multiplying the mapping by its denominator and moving the c6 and c7 terms to the left
        // gives these products. With x = 2 and X = 3, column 6 holds -6.
        rx[6] = -x * X; rx[7] = -y * X; rx[8] = X;
        auto& ry = m[kRowY[k]];
        ry[3] = x; ry[4] = y; ry[5] = 1.0;
        ry[6] = -x * Y; ry[7] = -y * Y; ry[8] = Y;
    }
}

short SolveDirection(const std::array<PointXY, 5>& src, const std::array<PointXY, 5>& dst,
                     std::array<double, 9>& coef)
{
    if (HasThreeCollinear(src) || HasThreeCollinear(dst))
        return 0;
    SolveMatrix m;
    WriteSystem(m, src, dst);
    const short solved = GaussJordanSolve(m, 8);
    if (solved)
        for (int i = 0; i < 8; ++i)
            coef[i] = m[i][8];
    return solved;
}

}  // namespace

short GaussJordanSolve(SolveMatrix& a, int n)
{
    if (n > 8)
        ThrowSubscriptOutOfRange();
    for (int i = 0; i < n; ++i) {
        int best = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(a[r][i]) > std::fabs(a[best][i]))
                best = r;
        if (std::fabs(a[best][i]) < kMinPivot)
            return 0;
        if (best != i)
            std::swap(a[best], a[i]);
        // Copied first, because the loop's first step turns the pivot itself into 1.
        const double p = a[i][i];
        for (int j = i; j <= n; ++j)
            a[i][j] /= p;
        // Rows above the pivot are cleared too, so no back substitution is needed and column n
        // ends as the solution.
        for (int r = 0; r < n; ++r) {
            if (r == i)
                continue;
            const double f = a[r][i];
            if (f == 0.0)
                continue;
            for (int k = i; k <= n; ++k)
                a[r][k] -= a[i][k] * f;
        }
    }
    return -1;
}

void CalcProjectiveCoef()
{
    gPicToPitchSolved = SolveDirection(gPicCalibPoints, gPitchCalibPoints, gPicToPitchCoef);
    gPitchToPicSolved = SolveDirection(gPitchCalibPoints, gPicCalibPoints, gPitchToPicCoef);
}

}  // namespace kv
