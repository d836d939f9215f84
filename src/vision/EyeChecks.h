#pragma once
// The figures of the eye checks, without a window: the four ring pictures,
// the acuity chart's labels and ring places, the viewing distance, the
// distortion chart and the shades of the contrast grid.
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace kv {

class PictureCanvas;

// The checks, by gExerciseType + 1.
enum class EyeCheck : short { Acuity = 1, MovingRing = 2, Distortion = 3, Contrast = 4 };

// A ring picture: 151 x 151 pixels.
inline constexpr int kEyeRingSize = 151;
// Ring pictures 0 to 3 open to the right, left, bottom and top.
inline constexpr int kEyeRingPictures = 4;
// Draws ring picture k (0..3) into the canvas, which it sizes to 151 x 151.
void DrawEyeRing(PictureCanvas& canvas, int k);

// The acuity list: " 0.1 " ... " 2.0 " (one blank either side) and the
// divisor of an entry, ten times its acuity (1..10, 12, 15, 20).
inline constexpr int kEyeAcuityCount = 13;
inline constexpr int kEyeAcuityDefault = 5;  // " 0.6 "
QStringList EyeAcuityTexts();
int EyeAcuityDivisor(int index);

// The speed list " 遅い " ... " 最速 " and the speed factor of an entry,
// 1 / (index + 1).
inline constexpr int kEyeSpeedDefault = 1;  // " 普通 "
QStringList EyeSpeedTexts();
float EyeSpeedFactor(int index);

// One acuity label of the chart: its text and where its top left lies.
struct EyeChartLabel {
    QString text;
    int x = 0;
    int y = 0;
};
// The 13 labels, 0.1 to 2.0, left to right.
std::vector<EyeChartLabel> EyeChartLabels();

// One ring image of the chart: image element (1..39), place, size and the
// ring picture it shows.
struct EyeChartRing {
    int element = 0;
    int left = 0;
    int top = 0;
    int size = 0;
    int picture = 0;
};
// The 39 rings of the three rows of a picture scaleHeight pixels high;
// pickRing gives the picture of each ring (0..3) in chart order.
std::vector<EyeChartRing> EyeChartRings(int scaleHeight, const std::function<int()>& pickRing);

// The last prompt line after the width of the reference bar was entered:
// "画面と目の距離は " with the distance (width / 75 x 5 metres) and
// " メートルにしてください。". An entry too large for a single-precision
// number gives no prompt (empty).
QString EyeDistancePrompt(const QString& widthText);

// The distortion chart into a picture of its scale size (the canvas's fore
// colour draws it; line width is left at 1).
void DrawEyeDistortionChart(PictureCanvas& canvas);

// The contrast grid: 8 rows of 32 squares.
inline constexpr int kEyeGridRows = 8;
inline constexpr int kEyeGridColumns = 32;
inline constexpr int kEyeGridSquares = kEyeGridRows * kEyeGridColumns;
inline constexpr int kEyeGridSquareWidth = 30;
// Top left of square r x 32 + c in the picture.
int EyeGridSquareLeft(int square);
int EyeGridSquareTop(int square);
// Colour of every square for the step v (0..4) and the colour choice
// (0 grey, 1 red, 2 blue, 3 green): groups of 2^v squares share a shade;
// the shades fall from 255 by 2^v a group, row after row.
std::array<QColor, kEyeGridSquares> EyeContrastShades(int step, int colour);

}  // namespace kv
