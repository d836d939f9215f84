// A line marks, row of tiles by row of tiles, every tile that the square of
// its margin reaches around any of its pixels, and hardly more: the tiles a
// later frame copies back from the pitch and repaints. Compared with a dense
// walk along the line that marks the square around each pixel it passes.
#include "render/FrameDirty.h"

#include <QPointF>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace kv;

namespace {

constexpr int kW = 1010;
constexpr int kH = 560;

// Tiles under the squares x - lo .. x + hi (and the same down) around the
// whole pixel of every point a quarter pixel apart along a-b.
std::vector<bool> WalkedTiles(QPointF a, QPointF b, int lo, int hi)
{
    const int t = FrameDirty::kTile;
    const int cols = (kW + t - 1) / t, rows = (kH + t - 1) / t;
    std::vector<bool> tiles(size_t(cols * rows), false);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int steps = std::max(1, int(std::ceil(len * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double s = double(i) / steps;
        const int x = int(std::floor(a.x() + (b.x() - a.x()) * s));
        const int y = int(std::floor(a.y() + (b.y() - a.y()) * s));
        const int x0 = std::max(0, x - lo), x1 = std::min(kW - 1, x + hi);
        const int y0 = std::max(0, y - lo), y1 = std::min(kH - 1, y + hi);
        if (x0 > x1 || y0 > y1)
            continue;
        for (int r = y0 / t; r <= y1 / t; ++r)
            for (int c = x0 / t; c <= x1 / t; ++c)
                tiles[size_t(r * cols + c)] = true;
    }
    return tiles;
}

struct LineCase {
    const char* name;
    QPointF a, b;
    int margin;
};

// Each marked tile is walked with a pixel of slack, and each tile walked
// exactly is marked.
void ExpectMarksOf(const LineCase& c)
{
    FrameDirty dirty;
    dirty.Reset(kW, kH);
    dirty.MarkLine(c.a, c.b, c.margin);
    const QRegion marked = dirty.Marked();
    const int t = FrameDirty::kTile;
    const int cols = (kW + t - 1) / t, rows = (kH + t - 1) / t;
    const std::vector<bool> must = WalkedTiles(c.a, c.b, c.margin, c.margin + 1);
    const std::vector<bool> may = WalkedTiles(c.a, c.b, c.margin + 1, c.margin + 2);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < cols; ++col) {
            const bool isMarked = marked.contains(QPoint(col * t, r * t));
            if (must[size_t(r * cols + col)]) {
                EXPECT_TRUE(isMarked) << c.name << ": tile " << col << "," << r << " not marked";
            }
            if (isMarked) {
                EXPECT_TRUE(may[size_t(r * cols + col)]) << c.name << ": tile " << col << "," << r << " marked";
            }
        }
    }
}

TEST(FrameDirtyLine, MarksTheTilesAroundEveryPixelOfTheLine)
{
    const LineCase cases[] = {
        {"level", QPointF(100, 100), QPointF(900, 100), 3},
        {"level on a tile edge", QPointF(10, 95), QPointF(700, 95), 3},
        {"upright", QPointF(200, 20), QPointF(200, 540), 3},
        {"upright on a tile edge", QPointF(63, 20), QPointF(63, 540), 1},
        {"diagonal down", QPointF(5, 5), QPointF(555, 555), 3},
        {"diagonal up, drawn backwards", QPointF(800, 10), QPointF(300, 500), 3},
        {"steep", QPointF(400, 0), QPointF(430, 559), 4},
        {"shallow", QPointF(0, 300), QPointF(1009, 340), 4},
        {"one pixel", QPointF(64, 64), QPointF(64, 64), 3},
        {"no margin", QPointF(31, 31), QPointF(97, 160), 0},
        {"wide margin", QPointF(120, 200), QPointF(610, 260), 12},
        {"half pixels", QPointF(31.5, 95.5), QPointF(640.5, 415.5), 3},
        {"ends off the picture", QPointF(-400, -300), QPointF(1500, 900), 3},
        {"along the edge beyond", QPointF(-50, -3), QPointF(1200, -3), 3},
        {"wholly beside", QPointF(-50, -30), QPointF(1200, -40), 3},
        {"corner to corner", QPointF(0, 559), QPointF(1009, 0), 1},
    };
    for (const LineCase& c : cases)
        ExpectMarksOf(c);

    // Lines anywhere on and around the picture.
    std::mt19937 rng(54);
    std::uniform_real_distribution<double> x(-100.0, kW + 100.0), y(-100.0, kH + 100.0);
    std::uniform_int_distribution<int> margin(0, 6);
    for (int i = 0; i < 300; ++i) {
        const LineCase c{"random", QPointF(std::round(x(rng)), std::round(y(rng))),
                         QPointF(std::round(x(rng)), std::round(y(rng))), margin(rng)};
        ExpectMarksOf(c);
        if (HasFailure())
            return;
    }
}

}  // namespace
