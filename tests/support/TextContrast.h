#pragma once
// How readable a window's texts are, measured on the window's own picture:
// for each caption a user reads (labels, check boxes, option buttons, push
// buttons, group titles), the colour of its letters and the colour behind
// them are taken from the rendered pixels where the text lies, and their
// contrast is the relative-luminance contrast ratio (1 .. 21) of the WCAG.
#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace kv::test {

// The contrast ratio of two colours: (L1 + 0.05) / (L2 + 0.05), L1 the
// lighter relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// One caption as measured.
struct MeasuredText {
    QWidget* widget = nullptr;
    QString text;
    QColor back;   // the colour most of the text's area shows
    QColor fore;   // the pixel of the text's area farthest from it in contrast
    double ratio = 0.0;
};

// Every shown, enabled caption inside root (root included), measured on the
// picture of root's window. A caption that another widget lies over, or that
// shows no pixel but its background, is left out.
QList<MeasuredText> MeasureTexts(QWidget* root);

// The captions inside root below the ratio, one line each naming the widget,
// its text, both colours and the ratio; empty when every text reads.
QStringList LowContrastTexts(QWidget* root, double minimum = 4.5);

// The parts a control draws to be read besides its caption, measured the
// same way on the window's picture: the arrows of a spin box (each while it
// can step), of a combo box and of a scroll bar, the mark of a ticked check
// box and of a chosen option button, the box of an unticked check box and
// the ring of an option button not chosen.
// Each mark is measured inside its own rectangle, a couple of pixels in from
// its edges, so that a frame around it does not stand for the mark: back is
// the colour most of the part shows, fore the pixel farthest from it. An
// empty box is measured against what lies around it: back is the colour
// most of a ring two pixels wide around the box shows, fore the pixel of the
// box (its rim or its fill) farthest from it, and so is an empty ring.
// Shown, enabled controls only, as for the captions; text holds the part's
// name.
QList<MeasuredText> MeasureDrawnParts(QWidget* root);

// The drawn parts inside root below the ratio (3 : 1, the measure for the
// marks of controls), one line each as LowContrastTexts gives them.
QStringList LowContrastParts(QWidget* root, double minimum = 3.0);

}  // namespace kv::test
