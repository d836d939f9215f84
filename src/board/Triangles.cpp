#include "board/Triangles.h"

#include "board/OverlayLook.h"
#include "board/OverlayState.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv {

namespace {

void SiftDown(double* keys, double* values, int root, int n)
{
    for (;;) {
        int child = 2 * root + 1;
        if (child >= n)
            return;
        if (child + 1 < n && keys[child + 1] > keys[child])
            ++child;
        if (keys[root] >= keys[child])
            return;
        std::swap(keys[root], keys[child]);
        std::swap(values[root], values[child]);
        root = child;
    }
}

void AppendTeamPoints(std::vector<QPointF>& points, short size, const SceneArray<PlayerHeaderRec>& header,
                      const SceneArray<PlayerMotionRec>& screen)
{
    for (int i = 1; i <= size; ++i) {
        if (header[i].dt018 > 0)
            points.emplace_back(screen[i].dt007, screen[i].dt008);
    }
}

}  // namespace

void HeapSortPair(int n, double* keys, double* values)
{
    if (n < 2)
        return;
    for (int a = n - 1; a >= 0; --a)
        SiftDown(keys, values, a, n);
    for (int last = n - 1; last > 0; --last) {
        std::swap(keys[0], keys[last]);
        std::swap(values[0], values[last]);
        SiftDown(keys, values, 0, last);
    }
}

namespace {

// The perpendicular bisector of the points i and k: {p : p . (ux, uy) = r},
// (ux, uy) the unit direction from k to i. Not valid when they coincide.
struct Bisector {
    double ux = 0.0, uy = 0.0, r = 0.0;
    bool valid = false;
};

Bisector BisectorOf(const std::vector<double>& xs, const std::vector<double>& ys, int i, int k)
{
    Bisector b;
    const double dx = xs[i] - xs[k];
    const double dy = ys[i] - ys[k];
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 0.0))
        return b;
    b.ux = dx / d;
    b.uy = dy / d;
    b.r = (xs[i] + xs[k]) / 2.0 * b.ux + (ys[i] + ys[k]) / 2.0 * b.uy;
    b.valid = true;
    return b;
}

// Sorts the cuts of a bisector as HeapSortPair does, by insertion, which is
// quicker for the dozen cuts of a team. Keys all different (and numbers)
// have one ascending order, whichever sort finds it; with a tie or a key
// that is not a number the order of the values may depend on the sort, so
// those cuts are sorted again from their first order by HeapSortPair.
void SortCuts(int n, double* keys, double* values)
{
    constexpr int kMax = 32;
    if (n > kMax) {
        HeapSortPair(n, keys, values);
        return;
    }
    double firstKeys[kMax];
    double firstValues[kMax];
    std::copy(keys, keys + n, firstKeys);
    std::copy(values, values + n, firstValues);
    bool strict = true;
    for (int a = 1; a < n; ++a) {
        const double key = keys[a];
        const double value = values[a];
        int b = a;
        for (; b > 0 && keys[b - 1] > key; --b) {
            keys[b] = keys[b - 1];
            values[b] = values[b - 1];
        }
        keys[b] = key;
        values[b] = value;
    }
    for (int a = 1; a < n && strict; ++a)
        strict = keys[a - 1] < keys[a];
    if (strict)
        return;
    std::copy(firstKeys, firstKeys + n, keys);
    std::copy(firstValues, firstValues + n, values);
    HeapSortPair(n, keys, values);
}

// Cuts the bisector u into pieces by the bisectors of i and every other
// point; bisectorOf(k) gives the bisector of i and k.
template <typename BisectorOfFn>
bool CutBisector(const Bisector& u, std::vector<double>& cutX, std::vector<double>& cutY, int i, int j, int n,
                 int& m, BisectorOfFn&& bisectorOf)
{
    if (!u.valid)
        return false;
    const double ux = u.ux, uy = u.uy, r = u.r;
    if (r * r >= kTriangleRadiusSquared)
        return false;  // the bisector misses the circle: no pieces to judge
    const double fx = r * ux;
    const double fy = r * uy;
    const double h = std::sqrt(kTriangleRadiusSquared - r * r);
    const double wx = -uy;
    const double wy = ux;

    cutX.clear();
    cutY.clear();
    cutX.push_back(fx - h * wx);
    cutY.push_back(fy - h * wy);
    for (int k = 0; k < n; ++k) {
        if (k == i || k == j)
            continue;
        const Bisector& v = bisectorOf(k);
        if (!v.valid)
            continue;
        const double vx = v.ux;
        const double vy = v.uy;
        const double c = vx * uy - vy * ux;
        if (c == 0.0)
            continue;  // parallel bisectors never cross
        const double rk = v.r;
        // Solve p . u = r, p . v = rk.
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
    m = static_cast<int>(cutX.size());
    if (std::fabs(ux) >= std::fabs(uy))
        SortCuts(m, cutY.data(), cutX.data());
    else
        SortCuts(m, cutX.data(), cutY.data());
    return true;
}

}  // namespace

bool BisectorSegments(const std::vector<double>& xs, const std::vector<double>& ys,
                      std::vector<double>& cutX, std::vector<double>& cutY,
                      int i, int j, int n, int& m)
{
    Bisector other;
    return CutBisector(BisectorOf(xs, ys, i, j), cutX, cutY, i, j, n, m, [&](int k) -> const Bisector& {
        other = BisectorOf(xs, ys, i, k);
        return other;
    });
}

void TriangleEdges(const std::vector<QPointF>& points, std::vector<std::pair<int, int>>& edges)
{
    edges.clear();
    // The working lists are kept from call to call: a play asks for the
    // edges of both teams at every frame.
    thread_local std::vector<int> original;
    thread_local std::vector<double> xs;
    thread_local std::vector<double> ys;
    thread_local std::vector<Bisector> bisectors;
    thread_local std::vector<double> cutX;
    thread_local std::vector<double> cutY;
    original.clear();
    xs.clear();
    ys.clear();
    // Points at one position count once, as the first of them.
    for (int p = 0; p < static_cast<int>(points.size()); ++p) {
        bool seen = false;
        for (size_t q = 0; q < xs.size() && !seen; ++q)
            seen = xs[q] == points[p].x() && ys[q] == points[p].y();
        if (seen)
            continue;
        original.push_back(p);
        xs.push_back(points[p].x());
        ys.push_back(points[p].y());
    }
    const int n = static_cast<int>(xs.size());
    // Every pair's bisector is computed once (the cuts of each pair use the
    // bisectors of its first point with all the others), with the same
    // arithmetic as a pair's own.
    bisectors.assign(size_t(n) * size_t(n), Bisector{});
    for (int i = 0; i < n - 1; ++i) {
        for (int k = 0; k < n; ++k) {
            if (k != i)
                bisectors[size_t(i) * size_t(n) + size_t(k)] = BisectorOf(xs, ys, i, k);
        }
    }
    cutX.reserve(size_t(n) + 2);
    cutY.reserve(size_t(n) + 2);
    for (int i = 0; i < n - 1; ++i) {
        const Bisector* row = &bisectors[size_t(i) * size_t(n)];
        int lastNearer = -1;  // never i
        for (int j = i + 1; j < n; ++j) {
            int m = 0;
            if (!CutBisector(row[j], cutX, cutY, i, j, n, m, [row](int k) -> const Bisector& { return row[k]; }))
                continue;
            for (int k = 0; k + 1 < m; ++k) {
                const double mx = (cutX[k] + cutX[k + 1]) / 2.0;
                const double my = (cutY[k] + cutY[k + 1]) / 2.0;
                const double r2 = (mx - xs[i]) * (mx - xs[i]) + (my - ys[i]) * (my - ys[i]);
                auto isNearer = [&](int q) {
                    return (mx - xs[q]) * (mx - xs[q]) + (my - ys[q]) * (my - ys[q]) < r2;
                };
                // The point that was nearer at the last piece is asked first:
                // it is most often nearer at the next piece too. The answer
                // is the same in any order.
                bool nearer = lastNearer >= 0 && lastNearer != j && isNearer(lastNearer);
                for (int q = 0; q < n && !nearer; ++q) {
                    if (q == i || q == j)
                        continue;
                    if (isNearer(q)) {
                        nearer = true;
                        lastNearer = q;
                    }
                }
                if (!nearer) {
                    edges.emplace_back(original[i], original[j]);
                    break;
                }
            }
        }
    }
}

void GetTeam1Points(std::vector<QPointF>& points)
{
    AppendTeamPoints(points, gTeam1Size, gTeam1Header, gTeam1ScreenPos);
}

void GetTeam2Points(std::vector<QPointF>& points)
{
    AppendTeamPoints(points, gTeam2Size, gTeam2Header, gTeam2ScreenPos);
}

void DrawTriangleTeam(PictureCanvas& picture, int team)
{
    if (gTriangleDisabled == 1)
        return;
    try {
        picture.DrawWidth = gLineWidths.gOverlayLineWidth;
        picture.ForeColor = team == 0 ? kTriangleLine1AtRest : kTriangleLine2AtRest;
        std::vector<QPointF> points;
        if (team == 0)
            GetTeam1Points(points);
        else
            GetTeam2Points(points);
        if (points.size() < 2)
            return;
        std::vector<std::pair<int, int>> edges;
        TriangleEdges(points, edges);
        for (const auto& [a, b] : edges) {
            picture.Line(static_cast<float>(RoundHalfEven(points[a].x())), static_cast<float>(RoundHalfEven(points[a].y())),
                         static_cast<float>(RoundHalfEven(points[b].x())), static_cast<float>(RoundHalfEven(points[b].y())));
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("トライアングルでエラーが発生しました。\r\n無効化します。"));
        gTriangleDisabled = 1;
        if (gTriangleDisabledNotify)
            gTriangleDisabledNotify();
        ReportError(QStringLiteral("m0540-"), e);
    }
}

void DrawTriangleAll(PictureCanvas& picture)
{
    RedrawPitchPlain(picture);
    if (gOverlayFlags.gTriangleOn1 == 1 && gShowTeam1 == 1)
        DrawTriangleTeam(picture, 0);
    ErrStep(QStringLiteral("080"));
    if (gOverlayFlags.gTriangleOn2 == 1 && gShowTeam2 == 1)
        DrawTriangleTeam(picture, 1);
}

void InstallTriangleOverlay()
{
    gTriangleOverlay = &DrawTriangleTeam;
    gFrameTriangleEdges = &TriangleEdges;
}

}  // namespace kv
