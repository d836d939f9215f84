#pragma once
// Rules the two kanji training windows share: how many characters a table
// shows per row and how many rows, where the labels of a row or grid lie,
// the random places of the eye-movement display, the label of the kanji
// learning sizes and the intervals of both windows.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kv::vision {

// Labels of the character-label array: element 0 and the 40 created ones.
inline constexpr int kMojiLabels = 41;

// Characters per row (instant and peripheral vision) for a table number
// 1..13 (list entry + 1): floor(n / 2) + 2.
short KanjiColsFor(short trainingNo);
// Rows of the peripheral-vision grid: floor(n / 4) + 2.
short KanjiRowsFor(short trainingNo);

// Left and top of label i of an instant-vision row of cols characters.
QPoint KanjiRowPlace(int i, int cols);
// Column and row spacing of a peripheral-vision grid (cols and rows at least 2).
QPoint KanjiGridSpacing(int cols, int rows);
// Left and top of the label at row r and column c of that grid.
QPoint KanjiGridPlace(int r, int c, int cols, int rows);

// The next random place of the eye-movement display: one of the 9 x 5 places
// (left 60..860, top 30..430), drawn again until it lies more than 200
// pixels from (lastX, lastY); lastX and lastY become the new place.
QPoint KanjiEyePlaceNext(short& lastX, short& lastY);

// Kanji learning: the label of size entry k (0..3) for the base side
// mojiSize; its centre stays where that of size 0 is.
QRect KanjiSizeRect(int k, int mojiSize);
inline int KanjiSizePoints(int k) { return 72 * (k + 1); }

// The font of the character labels: "ＭＳ 明朝" bold at a point size, with a
// Japanese serif face standing in where that font is not installed.
QFont KanjiLabelFont(int points);

// Speed reading: the timer interval of interval entry k, (k + 3) x 100 ms.
int KanjiSokudokuIntervalMs(int entry);

// Easy training: the interval typed in the box, its leading number rounded
// half to even and held to 0..kKanjiEasyIntervalMax milliseconds. 0 (also
// for a text without a number, or a value of 0 or less) means no display runs.
inline constexpr int kKanjiEasyIntervalMax = 32767;
int KanjiEasyIntervalMs(const QString& text);

}  // namespace kv::vision
