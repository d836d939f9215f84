// The copy-back of a play frame: each mark copies back from the pitch every
// pixel its drawing may have touched, in cells of a few pixels rather than
// whole tiles, and a hatch's lines pixel by pixel; the region reported as
// changed still comes in whole tiles.
#include "render/FrameDirty.h"

#include <QImage>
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
const QRgb kPitch = qRgb(255, 255, 255);
const QRgb kDrawn = qRgb(0, 0, 0);

struct Copied {
    QImage image;
    QRegion marked;
};

// Marks with mark(), then copies back onto an image that is all "drawn".
template <typename Mark>
Copied CopyBack(Mark&& mark)
{
    FrameDirty dirty;
    dirty.Reset(kW, kH);
    mark(dirty);
    QImage pitch(kW, kH, QImage::Format_RGB32);
    pitch.fill(kPitch);
    Copied c;
    c.image = QImage(kW, kH, QImage::Format_RGB32);
    c.image.fill(kDrawn);
    c.marked = dirty.Marked();
    dirty.Restore(c.image, pitch);
    return c;
}

// Pixels of the squares x - lo .. x + hi (and the same down) around the whole
// pixel of every point a quarter pixel apart along a-b, or with cell > 1 the
// cells of such pixels.
std::vector<bool> Walked(QPointF a, QPointF b, int lo, int hi, int cell)
{
    std::vector<bool> px(size_t(kW) * kH, false);
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int steps = std::max(1, int(std::ceil(len * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double s = double(i) / steps;
        const int x = int(std::floor(a.x() + (b.x() - a.x()) * s));
        const int y = int(std::floor(a.y() + (b.y() - a.y()) * s));
        int x0 = std::max(0, x - lo), x1 = std::min(kW - 1, x + hi);
        int y0 = std::max(0, y - lo), y1 = std::min(kH - 1, y + hi);
        if (x0 > x1 || y0 > y1)
            continue;
        x0 = x0 / cell * cell, y0 = y0 / cell * cell;
        x1 = std::min(kW - 1, x1 / cell * cell + cell - 1), y1 = std::min(kH - 1, y1 / cell * cell + cell - 1);
        for (int yy = y0; yy <= y1; ++yy)
            std::fill(px.begin() + yy * kW + x0, px.begin() + yy * kW + x1 + 1, true);
    }
    return px;
}

struct LineCase {
    const char* name;
    QPointF a, b;
    int margin;
};

// Every pixel of the squares is copied back; nothing is copied back outside
// the cells of the squares grown by a pixel of slack.
void ExpectCopiedAround(const LineCase& c)
{
    const Copied copied = CopyBack([&](FrameDirty& d) { d.MarkLine(c.a, c.b, c.margin); });
    const std::vector<bool> must = Walked(c.a, c.b, c.margin, c.margin + 1, 1);
    const std::vector<bool> may = Walked(c.a, c.b, c.margin + 1, c.margin + 2, FrameDirty::kCell);
    int missing = 0, extra = 0;
    for (int y = 0; y < kH; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(copied.image.constScanLine(y));
        for (int x = 0; x < kW; ++x) {
            const bool back = line[x] == kPitch;
            if (must[size_t(y) * kW + x] && !back && missing++ == 0)
                ADD_FAILURE() << c.name << ": " << x << "," << y << " not copied back";
            if (back && !may[size_t(y) * kW + x] && extra++ == 0)
                ADD_FAILURE() << c.name << ": " << x << "," << y << " copied back";
            // The region of change holds every pixel copied back.
            if (back && !copied.marked.contains(QPoint(x, y)) && extra++ == 0)
                ADD_FAILURE() << c.name << ": " << x << "," << y << " not in the region";
        }
    }
}

}  // namespace

TEST(FrameDirtyCells, LinesCopyBackTheCellsAroundTheirPixels)
{
    const LineCase cases[] = {
        {"level", QPointF(100, 100), QPointF(900, 100), 3},
        {"upright on a cell edge", QPointF(63, 20), QPointF(63, 540), 1},
        {"diagonal down", QPointF(5, 5), QPointF(555, 555), 3},
        {"diagonal up, drawn backwards", QPointF(800, 10), QPointF(300, 500), 3},
        {"steep", QPointF(400, 0), QPointF(430, 559), 4},
        {"shallow", QPointF(0, 300), QPointF(1009, 340), 4},
        {"one pixel", QPointF(64, 64), QPointF(64, 64), 3},
        {"no margin", QPointF(31, 31), QPointF(97, 160), 0},
        {"wide margin", QPointF(120, 200), QPointF(610, 260), 12},
        {"half pixels", QPointF(31.5, 95.5), QPointF(640.5, 415.5), 3},
        {"ends off the picture", QPointF(-400, -300), QPointF(1500, 900), 3},
        {"corner to corner", QPointF(0, 559), QPointF(1009, 0), 1},
    };
    for (const LineCase& c : cases)
        ExpectCopiedAround(c);
    std::mt19937 rng(48);
    std::uniform_real_distribution<double> x(-100.0, kW + 100.0), y(-100.0, kH + 100.0);
    std::uniform_int_distribution<int> margin(0, 6);
    for (int i = 0; i < 40 && !HasFailure(); ++i)
        ExpectCopiedAround(LineCase{"random", QPointF(std::round(x(rng)), std::round(y(rng))),
                                    QPointF(std::round(x(rng)), std::round(y(rng))), margin(rng)});
}

TEST(FrameDirtyCells, RectanglesCopyBackTheirCellsNotWholeTiles)
{
    // A 3 x 3 rectangle in the first cell, one over a cell edge.
    const Copied small = CopyBack([](FrameDirty& d) {
        d.MarkRect(QRect(2, 3, 3, 3));
        d.MarkRect(QRect(70, 45, 4, 2));
    });
    static_assert(FrameDirty::kCell == 8 && FrameDirty::kTile == 32);
    EXPECT_EQ(small.image.pixel(0, 0), kPitch);
    EXPECT_EQ(small.image.pixel(7, 7), kPitch);
    EXPECT_EQ(small.image.pixel(8, 0), kDrawn);
    EXPECT_EQ(small.image.pixel(0, 8), kDrawn);
    EXPECT_EQ(small.image.pixel(64, 40), kPitch);
    EXPECT_EQ(small.image.pixel(79, 47), kPitch);
    EXPECT_EQ(small.image.pixel(80, 45), kDrawn);
    EXPECT_EQ(small.image.pixel(70, 48), kDrawn);
    EXPECT_EQ(small.marked, QRegion(0, 0, 32, 32).united(QRegion(64, 32, 32, 32)));
}

TEST(FrameDirtyCells, HatchLinesCopyBackTheirPixelsOnly)
{
    struct Case {
        const char* name;
        QRect r;
        bool columns;
    };
    const Case cases[] = {
        {"rows", QRect(13, 21, 300, 100), false},
        {"columns", QRect(13, 21, 300, 100), true},
        {"rows over the picture's edge", QRect(-50, -30, 400, 90), false},
        {"columns over the picture's edge", QRect(900, 500, 300, 300), true},
        {"beside the picture", QRect(1100, 10, 40, 40), true},
    };
    for (const Case& c : cases) {
        const Copied copied = CopyBack([&](FrameDirty& d) {
            if (c.columns)
                d.MarkColumns(c.r, 8);
            else
                d.MarkRows(c.r, 8);
        });
        const QRect in = c.r & QRect(0, 0, kW, kH);
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const bool line = in.contains(x, y) && (c.columns ? x : y) % 8 == 0;
                if ((copied.image.pixel(x, y) == kPitch) != line && wrong++ == 0)
                    ADD_FAILURE() << c.name << ": " << x << "," << y << (line ? " not copied back" : " copied back");
            }
        }
        // The region of change covers the rectangle's tiles.
        for (const QPoint corner : {in.topLeft(), in.bottomRight()}) {
            if (!in.isEmpty()) {
                EXPECT_TRUE(copied.marked.contains(corner)) << c.name;
            }
        }
        if (in.isEmpty()) {
            EXPECT_TRUE(copied.marked.isEmpty()) << c.name;
        }
    }

    // A copy-back clears the marks: the next copies back nothing.
    FrameDirty dirty;
    dirty.Reset(kW, kH);
    dirty.MarkRows(QRect(0, 0, 100, 100), 8);
    dirty.MarkLine(QPointF(0, 0), QPointF(500, 500), 3);
    QImage pitch(kW, kH, QImage::Format_RGB32);
    pitch.fill(kPitch);
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(kDrawn);
    dirty.Restore(image, pitch);
    image.fill(kDrawn);
    dirty.Restore(image, pitch);
    QImage drawn(kW, kH, QImage::Format_RGB32);
    drawn.fill(kDrawn);
    EXPECT_EQ(image, drawn);
    EXPECT_TRUE(dirty.Marked().isEmpty());
}

// The region a frame changed on the screen is the tiles either of two frames
// marked: the same as uniting the two grids' regions, also where one grid is
// empty or the tiles meet at the picture's edges.
TEST(FrameDirtyCells, TilesMarkedInEitherGridFormOneRegion)
{
    std::mt19937 rng(61);
    std::uniform_int_distribution<int> x(-40, kW + 10), y(-40, kH + 10), side(1, 90);
    for (int round = 0; round < 30; ++round) {
        FrameDirty a, b;
        a.Reset(kW, kH);
        b.Reset(kW, kH);
        const int marksA = round % 5 == 0 ? 0 : 12, marksB = round % 7 == 0 ? 0 : 12;
        for (int i = 0; i < marksA; ++i)
            a.MarkRect(QRect(x(rng), y(rng), side(rng), side(rng)));
        for (int i = 0; i < marksB; ++i)
            b.MarkRect(QRect(x(rng), y(rng), side(rng), side(rng)));
        if (round % 3 == 0)
            a.MarkRows(QRect(kW - 50, kH - 40, 80, 80), 4);
        SCOPED_TRACE(round);
        EXPECT_EQ(a.MarkedWith(b), a.Marked().united(b.Marked()));
        EXPECT_EQ(b.MarkedWith(a), a.MarkedWith(b));
        EXPECT_EQ(a.MarkedWith(a), a.Marked());
    }
}
