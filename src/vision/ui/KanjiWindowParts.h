#pragma once
// Pieces the two kanji training windows build alike: colours, the captions
// of the tool strip and the character labels.
#include <QColor>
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

// Element index of the character-label array: grey, centred, the label font
// at 72 points; hidden. With a model, it takes the model's place and font.
QLabel* KanjiMojiLabel(QWidget* picture, int index, const QLabel* model = nullptr);

}  // namespace kv::vision
