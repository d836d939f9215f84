#pragma once
// Looks shared by the windows that the style does not give by itself.
class QAbstractButton;
class QColor;
class QWidget;

namespace kv {

// Fills a control with a back colour: its window, its entry field and its
// button face.
void SetBack(QWidget* w, const QColor& c);
// Gives a control a text colour: its caption, its button text and its entry
// text.
void SetFore(QWidget* w, const QColor& c);

// An option button or check box on a dark window background: its indicator
// is drawn dark with a light rim and a light mark, so the chosen option shows
// the filled mark and the others an empty ring (a light indicator on a dark
// window reads the other way round).
void DarkBackIndicator(QAbstractButton* button);

}  // namespace kv
