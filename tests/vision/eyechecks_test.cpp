// The figures of the eye checks: the ring pictures, the acuity chart's
// labels and ring places, the viewing-distance prompt, the distortion chart
// and the contrast grid's shades. Expected places are worked out by hand
// from the chart's rule (rounding half to even).
#include "render/PictureCanvas.h"
#include "vision/EyeChecks.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

using namespace kv;

namespace {

bool Black(const PictureCanvas& c, int x, int y) { return c.Point(x, y) == QColor(Qt::black); }
bool White(const PictureCanvas& c, int x, int y) { return c.Point(x, y) == QColor(Qt::white); }

}  // namespace

TEST(EyeRings, EachPictureIsARingOpenOnItsOwnSide)
{
    // Points in the middle of the stroke on the right, left, bottom and top.
    struct Side {
        int x, y;
    };
    const Side sides[4] = {{135, 75}, {15, 75}, {75, 135}, {75, 15}};
    for (int k = 0; k < kEyeRingPictures; ++k) {
        SCOPED_TRACE(k);
        PictureCanvas c;
        DrawEyeRing(c, k);
        ASSERT_EQ(c.ScaleWidth(), 151);
        ASSERT_EQ(c.ScaleHeight(), 151);
        EXPECT_TRUE(White(c, 75, 75)) << "the hole";
        EXPECT_TRUE(White(c, 2, 2)) << "outside the ring";
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(White(c, sides[s].x, sides[s].y), s == k) << "side " << s;
        // The stroke runs from radius 45 to 75.
        const int closed = k == 0 ? 1 : 0;  // a side that is closed
        EXPECT_TRUE(White(c, 75 + 43 - 2 * 43 * closed, 75)) << "inside the stroke";
        EXPECT_TRUE(Black(c, 75 + 47 - 2 * 47 * closed, 75)) << "stroke begins";
        EXPECT_TRUE(Black(c, 75 + 73 - 2 * 73 * closed, 75)) << "stroke ends";
        // The opening is a fifth of the ring wide: 30 pixels, from 60 to 90.
        const bool across = k < 2;
        const int edge = k == 0 ? 140 : k == 1 ? 10 : k == 2 ? 140 : 10;
        for (int off : {58, 62, 88, 92}) {
            const int x = across ? edge : off;
            const int y = across ? off : edge;
            EXPECT_EQ(White(c, x, y), off > 60 && off < 90) << "opening edge at " << off;
        }
    }
}

TEST(EyeAcuityChart, ListsAndDivisors)
{
    const QStringList acuities = EyeAcuityTexts();
    ASSERT_EQ(acuities.size(), 13);
    EXPECT_EQ(acuities.first(), QStringLiteral(" 0.1 "));
    EXPECT_EQ(acuities[kEyeAcuityDefault], QStringLiteral(" 0.6 "));
    EXPECT_EQ(acuities.last(), QStringLiteral(" 2.0 "));
    const int divisors[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(EyeAcuityDivisor(i), divisors[i]) << acuities[i].toStdString();
    EXPECT_EQ(EyeSpeedTexts(), QStringList({" 遅い ", " 普通 ", " 速い ", " 最速 "}));
    EXPECT_FLOAT_EQ(EyeSpeedFactor(kEyeSpeedDefault), 0.5f);
    EXPECT_FLOAT_EQ(EyeSpeedFactor(3), 0.25f);
}

TEST(EyeAcuityChart, LabelsStandOverTheirColumns)
{
    const std::vector<EyeChartLabel> labels = EyeChartLabels();
    ASSERT_EQ(labels.size(), 13u);
    const char* texts[13] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.2", "1.5", "2.0"};
    // r = 7.5 / acuity rounded (0.2 gives 38, 0.6 gives 12, 1.0 gives 8).
    const int xs[13] = {140, 311, 419, 502, 571, 630, 684, 733, 778, 822, 862, 898, 931};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(labels[size_t(i)].text, QString::fromLatin1(texts[i])) << i;
        EXPECT_EQ(labels[size_t(i)].x, xs[i]) << texts[i];
        EXPECT_EQ(labels[size_t(i)].y, 20) << texts[i];
    }
}

TEST(EyeAcuityChart, ThirtyNineRingsInThreeRowsOfShrinkingSizes)
{
    int picks = 0;
    const std::vector<EyeChartRing> rings = EyeChartRings(617, [&picks] { return picks++ % 4; });
    ASSERT_EQ(rings.size(), 39u);
    EXPECT_EQ(picks, 39);
    // Columns of every row: size = 151 / d and half = 151 / d / 2 + 0.999,
    // both rounded; the ring's left is x after half is added.
    const int sizes[13] = {151, 76, 50, 38, 30, 25, 22, 19, 17, 15, 13, 10, 8};
    const int halves[13] = {76, 39, 26, 20, 16, 14, 12, 10, 9, 9, 7, 6, 5};
    const int lefts[13] = {66, 276, 398, 488, 562, 626, 683, 735, 783, 829, 871, 910, 945};
    const int rows[3] = {141, 323, 504};
    for (int i = 0; i < 39; ++i) {
        const EyeChartRing& r = rings[size_t(i)];
        const int row = i / 13;
        const int col = i % 13;
        SCOPED_TRACE(testing::Message() << "row " << row + 1 << " column " << col + 1);
        EXPECT_EQ(r.element, i + 1);
        EXPECT_EQ(r.size, sizes[col]);
        EXPECT_EQ(r.left, lefts[col]);
        EXPECT_EQ(r.top, rows[row] - halves[col]);
        EXPECT_EQ(r.picture, i % 4);
    }
    // The designed figures: the first ring 151 at (66, 65), the last of a
    // row 8 pixels at left 945.
    EXPECT_EQ(rings[0].top, 65);
    EXPECT_EQ(rings[12].size, 8);
    EXPECT_EQ(rings[12].left, 945);
}

TEST(EyeViewingDistance, PromptFromTheMeasuredWidth)
{
    struct Case {
        const char* entry;
        const char* distance;
    };
    const Case cases[] = {
        {"45", "3.0"}, {"60", "4.0"}, {"7.5", "0.5"}, {"abc", "0.0"}, {"", "0.0"}, {" 12.5mm", "0.8"}, {"150", "10.0"},
        {"-30", "-2.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EyeDistancePrompt(QString::fromLatin1(c.entry)),
                  QStringLiteral("画面と目の距離は ") + QString::fromLatin1(c.distance) +
                      QStringLiteral(" メートルにしてください。"))
            << c.entry;
    }
    // Beyond single precision: no prompt (the last one stays).
    EXPECT_TRUE(EyeDistancePrompt(QStringLiteral("1e39")).isEmpty());
}

TEST(EyeDistortionChart, SpokesAroundAWhiteDiscBesideASquareGrid)
{
    PictureCanvas c(1012, 617);
    c.SetBackColor(Qt::white);
    c.Cls();
    c.ForeColor = Qt::black;
    c.FillStyle = PictureCanvas::FillSolid;
    c.FillColor = Qt::white;
    DrawEyeDistortionChart(c);

    // R = 185.1, spoke centre (253, 308.5), disc radius 46.3.
    const double cx = 253, cy = 308.5;
    EXPECT_TRUE(White(c, 253, 308)) << "the disc covers the centre";
    EXPECT_TRUE(White(c, 253 + 40, 308)) << "the disc hides the inner ends";
    // Twelve spokes every 30 degrees, each three lines 10 pixels apart.
    for (int deg = 0; deg < 360; deg += 30) {
        const double a = deg * 3.14159265358979 / 180;
        const auto at = [&](double along, double across) {
            return QPoint(int(std::lround(cx + along * std::cos(a) - across * std::sin(a))),
                          int(std::lround(cy + along * std::sin(a) + across * std::cos(a))));
        };
        for (double across : {-10.0, 0.0, 10.0}) {
            const QPoint p = at(120, across);
            EXPECT_TRUE(Black(c, p.x(), p.y())) << deg << " degrees, line " << across;
        }
        const QPoint gap = at(120, 5);
        EXPECT_TRUE(White(c, gap.x(), gap.y())) << deg << " degrees, between the lines";
        const QPoint beyond = at(195, 0);
        EXPECT_TRUE(White(c, beyond.x(), beyond.y())) << deg << " degrees, past the end";
        // Half-way to the next spoke there is nothing.
        const double b = (deg + 15) * 3.14159265358979 / 180;
        EXPECT_TRUE(White(c, int(std::lround(cx + 150 * std::cos(b))), int(std::lround(cy + 150 * std::sin(b)))));
    }
    // The grid: a square from (567.7, 123.4) with sides 370.2 in 20 x 20 cells.
    EXPECT_TRUE(Black(c, 700, 123)) << "top side";
    EXPECT_TRUE(Black(c, 568, 300)) << "left side";
    EXPECT_TRUE(Black(c, 938, 300)) << "right side";
    EXPECT_TRUE(Black(c, 700, 494)) << "bottom side";
    EXPECT_TRUE(Black(c, 753, 300)) << "vertical line 10 at 752.8";
    EXPECT_TRUE(White(c, 744, 300)) << "inside a cell";
    // Horizontal line i at R x (i + 6.66) / 10: line 10 at 308.3.
    EXPECT_TRUE(Black(c, 700, 308));
    EXPECT_TRUE(White(c, 700, 317));
    EXPECT_TRUE(White(c, 960, 300)) << "right of the grid";
}

TEST(EyeContrastGrid, SquaresInRowsWithThePictureBetween)
{
    EXPECT_EQ(EyeGridSquareLeft(0), 25);
    EXPECT_EQ(EyeGridSquareTop(0), 20);
    EXPECT_EQ(EyeGridSquareLeft(31), 955);
    EXPECT_EQ(EyeGridSquareTop(31), 20);
    EXPECT_EQ(EyeGridSquareLeft(32), 25);
    EXPECT_EQ(EyeGridSquareTop(32), 97);
    EXPECT_EQ(EyeGridSquareLeft(255), 955);
    EXPECT_EQ(EyeGridSquareTop(255), 559);
}

TEST(EyeContrastGrid, OneRampOfShadesAcrossAllRows)
{
    // Step 3 (display 4): 32 groups of 8, 255, 247, ..., 7, in grey.
    auto shades = EyeContrastShades(3, 0);
    for (int i = 0; i < kEyeGridSquares; ++i) {
        const int s = 255 - 8 * (i / 8);
        ASSERT_EQ(shades[size_t(i)], QColor(s, s, s)) << i;
    }
    EXPECT_EQ(shades[255], QColor(7, 7, 7));
    // The shade goes on from row to row: the second row starts at 223.
    EXPECT_EQ(shades[32], QColor(223, 223, 223));

    // Step 0: every square its own shade, 255 down to 0.
    shades = EyeContrastShades(0, 0);
    for (int i = 0; i < kEyeGridSquares; ++i)
        ASSERT_EQ(shades[size_t(i)], QColor(255 - i, 255 - i, 255 - i)) << i;

    // Step 4: two groups of 16 a row, 255, 239, ..., 15.
    shades = EyeContrastShades(4, 0);
    EXPECT_EQ(shades[15], QColor(255, 255, 255));
    EXPECT_EQ(shades[16], QColor(239, 239, 239));
    EXPECT_EQ(shades[32], QColor(223, 223, 223));
    EXPECT_EQ(shades[255], QColor(15, 15, 15));

    // The colours keep the ramp.
    struct Tint {
        int colour;
        QColor at40;  // square 40 at step 3: 255 - 5 x 8 = 215
    };
    const Tint tints[] = {{0, QColor(215, 215, 215)}, {1, QColor(215, 0, 0)}, {2, QColor(0, 0, 215)}, {3, QColor(0, 215, 0)}};
    for (const Tint& t : tints)
        EXPECT_EQ(EyeContrastShades(3, t.colour)[40], t.at40) << t.colour;
}
