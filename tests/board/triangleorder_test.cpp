// The mesh and the cuts of each bisector are exactly those of the plain
// computation (every pair's cuts sorted by heap sort, every piece asked of
// every other point in order): the same pairs in the same order and the same
// cut values bit for bit, also where cuts tie (points on a lattice, several
// bisectors through one point) and where positions are infinite or not a
// number.
#include "board/Triangles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace kv;

namespace {

// The plain computation, written out in full.
bool PlainSegments(const std::vector<double>& xs, const std::vector<double>& ys, std::vector<double>& cutX,
                   std::vector<double>& cutY, int i, int j, int n, int& m)
{
    auto bisector = [&](int k, double& ux, double& uy, double& r) {
        const double dx = xs[i] - xs[k], dy = ys[i] - ys[k];
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d > 0.0))
            return false;
        ux = dx / d;
        uy = dy / d;
        r = (xs[i] + xs[k]) / 2.0 * ux + (ys[i] + ys[k]) / 2.0 * uy;
        return true;
    };
    double ux, uy, r;
    if (!bisector(j, ux, uy, r) || r * r >= kTriangleRadiusSquared)
        return false;
    const double fx = r * ux, fy = r * uy, h = std::sqrt(kTriangleRadiusSquared - r * r);
    const double wx = -uy, wy = ux;
    cutX.assign(1, fx - h * wx);
    cutY.assign(1, fy - h * wy);
    for (int k = 0; k < n; ++k) {
        double vx, vy, rk;
        if (k == i || k == j || !bisector(k, vx, vy, rk))
            continue;
        if (vx * uy - vy * ux == 0.0)
            continue;
        const double det = ux * vy - uy * vx;
        const double px = (r * vy - uy * rk) / det;
        const double py = (ux * rk - vx * r) / det;
        if (px * px + py * py < kTriangleRadiusSquared) {
            cutX.push_back(px);
            cutY.push_back(py);
        }
    }
    cutX.push_back(fx + h * wx);
    cutY.push_back(fy + h * wy);
    m = int(cutX.size());
    if (std::fabs(ux) >= std::fabs(uy))
        HeapSortPair(m, cutY.data(), cutX.data());
    else
        HeapSortPair(m, cutX.data(), cutY.data());
    return true;
}

std::vector<std::pair<int, int>> PlainEdges(const std::vector<QPointF>& points)
{
    std::vector<std::pair<int, int>> edges;
    std::vector<int> original;
    std::vector<double> xs, ys;
    for (int p = 0; p < int(points.size()); ++p) {
        bool seen = false;
        for (size_t q = 0; q < xs.size() && !seen; ++q)
            seen = xs[q] == points[p].x() && ys[q] == points[p].y();
        if (seen)
            continue;
        original.push_back(p);
        xs.push_back(points[p].x());
        ys.push_back(points[p].y());
    }
    const int n = int(xs.size());
    std::vector<double> cutX, cutY;
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            int m = 0;
            if (!PlainSegments(xs, ys, cutX, cutY, i, j, n, m))
                continue;
            for (int k = 0; k + 1 < m; ++k) {
                const double mx = (cutX[k] + cutX[k + 1]) / 2.0, my = (cutY[k] + cutY[k + 1]) / 2.0;
                const double r2 = (mx - xs[i]) * (mx - xs[i]) + (my - ys[i]) * (my - ys[i]);
                bool nearer = false;
                for (int q = 0; q < n && !nearer; ++q)
                    nearer = q != i && q != j && (mx - xs[q]) * (mx - xs[q]) + (my - ys[q]) * (my - ys[q]) < r2;
                if (!nearer) {
                    edges.emplace_back(original[i], original[j]);
                    break;
                }
            }
        }
    }
    return edges;
}

// Equal bit for bit; any value that is not a number equals any other (which
// of two such values an operation passes on is the compiler's choice).
bool SameBits(const std::vector<double>& a, const std::vector<double>& b, int m)
{
    if (int(a.size()) < m || int(b.size()) < m)
        return false;
    for (int k = 0; k < m; ++k) {
        if (std::isnan(a[size_t(k)]) && std::isnan(b[size_t(k)]))
            continue;
        if (std::memcmp(&a[size_t(k)], &b[size_t(k)], sizeof(double)) != 0)
            return false;
    }
    return true;
}

// Sets of points: at random, on lattices (many equal distances, bisectors
// meeting in one point), in rows, with repeats and with absurd positions.
std::vector<std::vector<QPointF>> PointSets()
{
    std::vector<std::vector<QPointF>> sets;
    std::mt19937 rng(48);
    std::uniform_real_distribution<double> x(0.0, 1010.0), y(0.0, 1120.0);
    for (int s = 0; s < 60; ++s) {
        std::vector<QPointF> pts;
        for (int k = 0; k < 11; ++k)
            pts.emplace_back(std::round(x(rng) * 4) / 4, std::round(y(rng) * 4) / 4);
        sets.push_back(pts);
    }
    for (int step : {10, 37, 100}) {
        std::vector<QPointF> lattice;
        for (int k = 0; k < 12; ++k)
            lattice.emplace_back(100 + step * (k % 4), 200 + step * (k / 4));
        sets.push_back(lattice);
        std::vector<QPointF> diamond;
        for (int k = 0; k < 11; ++k)
            diamond.emplace_back(300 + step * ((k % 3) + (k / 3) % 2 * 0.5), 100 + step * (k / 3));
        sets.push_back(diamond);
    }
    sets.push_back({{0, 0}, {50, 50}, {100, 100}, {150, 150}, {200, 200}});
    sets.push_back({{100, 100}, {300, 120}, {100, 100}, {200, 300}, {300, 120}, {50, 400}});
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double far : {inf, -inf, nan, 1e38, 2.4e10, 15000.0}) {
        std::vector<QPointF> pts = sets[0];
        pts[3] = QPointF(far, pts[3].y());
        pts[7] = QPointF(pts[7].x(), far);
        sets.push_back(pts);
    }
    return sets;
}

}  // namespace

TEST(TriangleOrder, CutsAndEdgesEqualThePlainComputation)
{
    int ties = 0;
    for (const std::vector<QPointF>& pts : PointSets()) {
        std::vector<std::pair<int, int>> edges;
        TriangleEdges(pts, edges);
        EXPECT_EQ(edges, PlainEdges(pts));

        std::vector<double> xs, ys;
        for (const QPointF& p : pts) {
            xs.push_back(p.x());
            ys.push_back(p.y());
        }
        const int n = int(pts.size());
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i == j)
                    continue;
                std::vector<double> cx, cy, px, py;
                int m = -1, pm = -1;
                const bool cut = BisectorSegments(xs, ys, cx, cy, i, j, n, m);
                ASSERT_EQ(cut, PlainSegments(xs, ys, px, py, i, j, n, pm));
                if (!cut)
                    continue;
                ASSERT_EQ(m, pm);
                EXPECT_TRUE(SameBits(cx, px, m) && SameBits(cy, py, m)) << "pair " << i << "," << j;
                for (int k = 0; k + 1 < m; ++k)
                    ties += (cx[k] == cx[k + 1]) || (cy[k] == cy[k + 1]);
            }
        }
    }
    // The sets do hold cuts that tie, where the order of a sort may differ.
    EXPECT_GT(ties, 0);
}
