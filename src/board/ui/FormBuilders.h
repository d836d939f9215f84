#pragma once
// Small builders of the controls of the board windows (viewer and scene
// editor), the flow of a row of controls, and the way a window changes a
// control from code without running the control's handler.
#include "board/BoardState.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace kv::controls {

inline QFrame* Panel(QWidget* parent, const QString& name, const QRect& r, bool visible = false)
{
    auto* f = Named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setAutoFillBackground(true);
    f->setGeometry(r);
    f->setVisible(visible);
    return f;
}

inline QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

inline QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

inline QCheckBox* Check(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QCheckBox(text, parent), name, r);
}

inline QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QRadioButton(text, parent), name, r);
}

// A file path on one line: shortened in its middle when it is longer than
// the label, the whole path as the tip.
class PathLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {width(), QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (toolTip() != text())
            setToolTip(text());
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(2, 0, -2, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

inline QComboBox* Combo(QWidget* parent, const QString& name, const QRect& r)
{
    return Placed(new QComboBox(parent), name, r);
}

inline QLineEdit* Text(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLineEdit(text, parent), name, r);
}

// Readies a control that a play changes at every tick (the point box, the
// point and time labels) for a cheap change. Their texts are plain numbers,
// which need no text shaping: without it the glyphs and their places are the
// same, and a new text costs a fraction of the work. A label also keeps its
// size, so a new caption asks its panel for no new layout, and fills its own
// back with the panel's colour, so the panel is not painted under it.
inline void PlayReadout(QWidget* w)
{
    QFont f = w->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    w->setFont(f);
    if (qobject_cast<QLabel*>(w)) {
        w->setFixedSize(w->size());
        w->setAutoFillBackground(true);
    }
}

// Places the shown widgets of a row one after the other from x, each as wide
// as its caption needs (at least minWidth), all top y and height h; returns
// the right edge of the last one.
inline int FlowRow(std::initializer_list<QWidget*> row, int x, int y, int h, int gap = 4, int minWidth = 0)
{
    int right = x;
    for (QWidget* w : row) {
        if (!w || w->isHidden())
            continue;
        // A push button's own size hint has a wide minimum; its caption decides here.
        const auto* button = qobject_cast<const QPushButton*>(w);
        const int needs = button ? button->fontMetrics().horizontalAdvance(button->text()) + 16 : w->sizeHint().width();
        const int width = std::max(minWidth, needs);
        w->setGeometry(x, y, width, h);
        right = x + width;
        x = right + gap;
    }
    return right;
}

// Runs a control change from code without its handler.
template <class F>
void ByCode(F&& f)
{
    const short old = gControlSetByCode;
    gControlSetByCode = 1;
    f();
    gControlSetByCode = old;
}

}  // namespace kv::controls
