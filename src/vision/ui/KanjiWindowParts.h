#pragma once
// Pieces the two kanji training windows build alike: colours, the captions
// of the tool strip and the character labels.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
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

}  // namespace kv::vision
