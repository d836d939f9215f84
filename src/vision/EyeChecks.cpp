/*
 * Draws the ring pictures and the distortion chart, and works out the places, sizes, colours and
 * prompt text of the eye checks. Nothing is kept between calls: the functions work from their
 * arguments and, for acuity, from one constant table that drives the labels, the rings and the
 * lookup by list index alike. Labels and rings are laid out separately but start from the same x
 * and step by nearly the same amounts, so each label stays in line with its column. The drawing
 * functions change canvas settings as they go, so the order of their strokes matters.
 */
#include "vision/EyeChecks.h"

#include "platform/Text.h"
#include "render/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// The order must match EyeAcuityTexts, since a list index is used here directly. A larger count
// without new entries would leave zeros, and the chart functions divide by these values.
constexpr int kDivisors[kEyeAcuityCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20};
constexpr double kPi = 3.14159265358979;

}  // namespace

void DrawEyeRing(PictureCanvas& canvas, int k)
{
    canvas.SetBackColor(Qt::white);
    canvas.Resize(kEyeRingSize, kEyeRingSize);
    canvas.Cls();
    canvas.Antialias = false;
    canvas.DrawWidth = 1;
    canvas.FillStyle = PictureCanvas::FillSolid;
    canvas.ForeColor = Qt::black;
    canvas.FillColor = Qt::black;
    // Radius 75 round pixel 75 spans 0 to 150, the whole picture. The white disc of radius 45
    // drawn after it leaves a stroke 30 wide, the same as the gap.
    canvas.Circle(75, 75, 75);
    canvas.ForeColor = Qt::white;
    canvas.FillColor = Qt::white;
    canvas.Circle(75, 75, 45);
    // The opening: a stroke-wide gap on one side.
    struct Gap {
        int x1, y1, x2, y2;
    };
    static constexpr Gap gaps[kEyeRingPictures] = {
        {75, 60, 151, 90},  // right
        {0, 60, 75, 90},    // left
        {60, 75, 90, 151},  // bottom
        {60, 0, 90, 75},    // top
    };
    // The mask keeps k inside the table: 4 gives picture 0 again.
    const Gap& g = gaps[k & 3];
    canvas.Box(float(g.x1), float(g.y1), float(g.x2), float(g.y2));
}

QStringList EyeAcuityTexts()
{
    return {QStringLiteral(" 0.1 "), QStringLiteral(" 0.2 "), QStringLiteral(" 0.3 "), QStringLiteral(" 0.4 "),
            QStringLiteral(" 0.5 "), QStringLiteral(" 0.6 "), QStringLiteral(" 0.7 "), QStringLiteral(" 0.8 "),
            QStringLiteral(" 0.9 "), QStringLiteral(" 1.0 "), QStringLiteral(" 1.2 "), QStringLiteral(" 1.5 "),
            QStringLiteral(" 2.0 ")};
}

// An index outside the list, such as -1, falls back to the default entry, whose divisor is 6.
int EyeAcuityDivisor(int index)
{
    if (index < 0 || index >= kEyeAcuityCount)
        index = kEyeAcuityDefault;
    return kDivisors[index];
}

QStringList EyeSpeedTexts()
{
    return {QStringLiteral(" 遅い "), QStringLiteral(" 普通 "), QStringLiteral(" 速い "), QStringLiteral(" 最速 ")};
}

// The slowest entry gives 1.0 and the fastest 0.25, so a smaller factor means a quicker pace.
float EyeSpeedFactor(int index) { return 1.0f / float(index + 1); }

std::vector<EyeChartLabel> EyeChartLabels()
{
    std::vector<EyeChartLabel> labels;
    int x = -10;
    const int y = 20;
    for (int d : kDivisors) {
        const double acuity = d / 10.0;
        const int r = RoundToInt(7.5 / acuity);
        // The label starts near the middle of its ring: for 0.1, r is 75 and x is 140, while the
        // ring spans from 66 for 151 pixels.
        x += 2 * r;
        labels.push_back({FormatFixed(acuity, QStringLiteral("#0.0")), x, y});
        x += r + 20;
    }
    return labels;
}

// Calls pickRing once per ring, row by row from the left, 39 times in all. For divisor 1, half is
// 76 and size 151, so left is 66 and the next column counts on from 237.
std::vector<EyeChartRing> EyeChartRings(int scaleHeight, const std::function<int()>& pickRing)
{
    std::vector<EyeChartRing> rings;
    for (int row = 1; row <= 3; ++row) {
        const int y = RoundToInt(scaleHeight / 3.4 * row - 40);
        int x = -10;
        for (int j = 1; j <= kEyeAcuityCount; ++j) {
            const int d = kDivisors[j - 1];
            const int size = RoundToInt(double(kEyeRingSize) / d);
            const int half = RoundToInt(double(kEyeRingSize) / d / 2 + 0.999);
            x += half;
            EyeChartRing ring;
            ring.element = (row - 1) * kEyeAcuityCount + j;
            ring.picture = pickRing() & 3;
            ring.left = x;
            ring.top = y - half;
            ring.size = size;
            rings.push_back(ring);
            x += size + 20;
        }
    }
    return rings;
}

QString EyeDistancePrompt(const QString& widthText)
{
    const double entered = Val(widthText);
    // Tested before the conversion, because a double beyond the float range cannot be narrowed to
    // a meaningful value. A width of 150 gives 10.0 metres.
    if (!std::isfinite(entered) || std::abs(entered) > double(std::numeric_limits<float>::max()))
        return {};
    const float w = float(entered);
    const float distance = w / 75.0f * 5.0f;
    return QStringLiteral("画面と目の距離は ") + FormatFixed(double(distance), QStringLiteral("##0.0")) +
           QStringLiteral(" メートルにしてください。");
}

void DrawEyeDistortionChart(PictureCanvas& canvas)
{
    const double W = canvas.ScaleWidth();
    const double H = canvas.ScaleHeight();
    const double R = 0.3 * H;
    const double cx = W / 4;
    const double cy = H / 2;
    const double r = double(RoundHalfEven(R));

    canvas.DrawWidth = 5;
    struct Segment {
        double x1, y1, x2, y2;
    };
    // Each bundle: side segment one, axis segment, side segment two.
    const Segment bundles[4][3] = {
        {{0, -10, r, -10}, {0, 0, r, 0}, {0, 10, r, 10}},       // right
        {{-10, 0, -10, r}, {0, 0, 0, r}, {10, 0, 10, r}},       // down
        {{0, -10, -r, -10}, {0, 0, -r, 0}, {0, 10, -r, 10}},    // left
        {{-10, 0, -10, -r}, {0, 0, 0, -r}, {10, 0, 10, -r}},    // up
    };
    for (const auto& bundle : bundles) {
        for (int degrees : {0, 30, 60}) {
            const double a = degrees / 180.0 * kPi;
            const double c = std::cos(a);
            const double s = std::sin(a);
            const auto turnX = [&](double px, double py) { return float(RoundHalfEven(px * c - py * s + cx)); };
            const auto turnY = [&](double px, double py) { return float(RoundHalfEven(px * s + py * c + cy)); };
            for (const Segment& g : bundle)
                canvas.Line(turnX(g.x1, g.y1), turnY(g.x1, g.y1), turnX(g.x2, g.y2), turnY(g.x2, g.y2));
        }
    }

    // The white disc over the inner ends of the spokes.
    const QColor fore = canvas.ForeColor;
    const QColor fill = canvas.FillColor;
    const short fillStyle = canvas.FillStyle;
    canvas.FillStyle = PictureCanvas::FillSolid;
    canvas.ForeColor = Qt::white;
    canvas.FillColor = Qt::white;
    canvas.Circle(float(cx), float(cy), float(R / 4));
    // The caller's colours come back before the grid, which is drawn in the fore colour; the fill
    // style waits until the end, as the grid's outline needs a transparent one.
    canvas.ForeColor = fore;
    canvas.FillColor = fill;

    // The square grid of 20 x 20 cells.
    canvas.DrawWidth = 1;
    canvas.FillStyle = PictureCanvas::FillTransparent;
    const double left = W / 2 + R / 3;
    const double top = R / 1.5;
    canvas.Box(float(left), float(top), float(left + 2 * R), float(top + 2 * R));
    // Nineteen inner lines R / 10 apart split the side of 2 * R into twenty cells; 6.66 stands for
    // the top edge, R / 1.5, in tenths of R.
    for (int i = 1; i <= 19; ++i) {
        const double y = R * (i + 6.66) / 10;
        canvas.Line(float(left), float(y), float(left + 2 * R), float(y));
    }
    for (int i = 1; i <= 19; ++i) {
        const double x = W / 2 + R * (i / 10.0 + 1.0 / 3.0);
        canvas.Line(float(x), float(top), float(x), float(top + 2 * R));
    }
    canvas.FillStyle = fillStyle;
}

int EyeGridSquareLeft(int square) { return 25 + kEyeGridSquareWidth * (square % kEyeGridColumns); }

int EyeGridSquareTop(int square) { return 20 + 77 * (square / kEyeGridColumns); }

std::array<QColor, kEyeGridSquares> EyeContrastShades(int step, int colour)
{
    std::array<QColor, kEyeGridSquares> shades{};
    // The clamp keeps g between 1 and 16, so it always divides the 32 columns and no square is
    // left without a colour.
    const int g = 1 << std::clamp(step, 0, 4);
    int s = 255;
    for (int r = 0; r < kEyeGridRows; ++r) {
        for (int j = 0; j < kEyeGridColumns / g; ++j) {
            QColor c;
            switch (colour) {
            case 1:
                c = QColor(s, 0, 0);
                break;
            case 2:
                c = QColor(0, 0, s);
                break;
            case 3:
                c = QColor(0, s, 0);
                break;
            default:
                c = QColor(s, s, s);
                break;
            }
            for (int k = 0; k < g; ++k)
                shades[size_t(r * kEyeGridColumns + j * g + k)] = c;
            // s runs on across the rows. The last group gets g - 1, so no shade goes below zero:
            // step 4 has 16 groups, from 255 down to 15.
            s -= g;
        }
    }
    return shades;
}

}  // namespace kv
