#pragma once
// Pieces the two kanji training windows build alike: colours, the captions
// of the tool strip and the character labels.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "vision/KanjiTraining.h"

#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace kv::vision {

inline const QColor kKanjiWindowBack(192, 192, 192);
inline const QColor kKanjiStripBack(0, 64, 64);
inline const QColor kKanjiLabelBack(128, 128, 128);

void KanjiSetBack(QWidget* w, const QColor& c);

// A caption on the dark tool strip.
QLabel* KanjiStripCaption(QWidget* strip, const QString& name, const QString& text, const QRect& place);

// The label font at a point size for a label of that side. The installed
// Japanese faces draw a line much taller than their characters; where that
// line would not fit the label, the font is made smaller until it does, so
// the character is never cut.
QFont KanjiFittedFont(int points, int side);

// Element index of the character-label array: grey, centred, the label font
// at 72 points; hidden. With a model, it takes the model's place and font.
QLabel* KanjiMojiLabel(QWidget* picture, int index, const QLabel* model = nullptr);

// The character labels of a window; an element not made yet is null.
using KanjiLabels = std::array<QLabel*, kMojiLabels>;

// The counters at left on the strip: captions "表示中" and "文字数" and the
// two white count boxes (lblCnt_0 the character shown, lblCnt_1 the total).
std::array<QLabel*, 2> KanjiCounters(QWidget* strip, int left);
// The tiny box in the strip's corner (Text1) that takes the focus while
// characters are shown, so no button keeps it.
QLineEdit* KanjiFocusBox(QWidget* strip);

// Empties the text of labels 0..last.
void KanjiEmptyLabels(const KanjiLabels& labels, int last);
// Labels 0..cols-1 in their row places, shown; the others hidden.
void KanjiLayRow(const KanjiLabels& labels, int cols);
// Labels 0..rows*cols-1 in their grid places row by row, shown; the others
// hidden.
void KanjiLayGrid(const KanjiLabels& labels, int cols, int rows);
// Shows the next count characters of the material on labels 0..count-1,
// moving gMaterialPos by step before each.
void KanjiShowNext(const KanjiLabels& labels, int count, short step);
// One step of the gaze shift of a single label across a picture of that
// width: centre, left edge, centre, right edge, and again; count is the
// step counter of the window (1..4, back to 0 at the right edge).
void KanjiSideShift(QLabel* label, int width, short& count);

}  // namespace kv::vision
