/*
 * Gives the board its markers, labels, lines and shapes as Qt widgets. PieceImage and PieceLabel
 * turn Qt mouse events into signals with positions in their own pixels, and can clone themselves
 * as hidden siblings. LineControl works out its own geometry from two ends in the parent's pixels,
 * while ShapeControl fills whatever rectangle it is given. The look fields of these two are plain
 * members, so a change to them shows for certain only after Refresh.
 */
#include "board/ui/BoardControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A template because each control class declares its own MouseDown signal. The base handler is not
// called, so the event stays accepted and the press does not go on to the parent widget.
template <class W>
void EmitDown(W* w, QMouseEvent* e)
{
    const QPointF p = e->position();
    emit w->MouseDown(e->button(), e->modifiers(), float(p.x()), float(p.y()));
}

}  // namespace

// Style 1 and every number without a case of its own give a solid line; 0 gives no line at all.
Qt::PenStyle PenStyleOf(short style)
{
    switch (style) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// ---- PieceImage --------------------------------------------------------------

PieceImage::PieceImage(QWidget* parent)
    : QLabel(parent)
{
    setScaledContents(true);
    // With tracking on, moves are reported even while no button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PieceImage::SetPicture(const QImage* image)
{
    // Keeps its own QImage, which Picture and CloneHidden read later. A null pointer and a null
    // image both end up clearing the label.
    m_picture = image ? *image : QImage();
    if (m_picture.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(m_picture));
}

void PieceImage::SetBorderStyle(short style)
{
    m_borderStyle = style;
    // Only 1 draws a frame, but the number given is kept as it is, so BorderStyle returns it
    // unchanged.
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

// Position and signal connections are not carried over: the caller has to move, connect and show
// the clone. The shared parent, if there is one, deletes it.
PieceImage* PieceImage::CloneHidden() const
{
    auto* c = new PieceImage(parentWidget());
    c->hide();
    c->resize(size());
    c->SetBorderStyle(m_borderStyle);
    c->Appearance = Appearance;
    c->SetPicture(m_picture.isNull() ? nullptr : &m_picture);
    return c;
}

void PieceImage::mousePressEvent(QMouseEvent* e) { EmitDown(this, e); }
void PieceImage::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // A move passes the set of buttons held down, since Qt names no single button for it; press
    // and release pass the one that changed.
    emit MouseMove(e->buttons(), e->modifiers(), float(p.x()), float(p.y()));
}
void PieceImage::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit MouseUp(e->button(), e->modifiers(), float(p.x()), float(p.y()));
}

// ---- PieceLabel --------------------------------------------------------------

PieceLabel::PieceLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAutoFillBackground(true);
    setMouseTracking(true);
    applyColours();
}

// The palette carries the caption colour in both painting modes, and the back colour only matters
// there while Qt fills the background.
void PieceLabel::applyColours()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_back);
    pal.setColor(QPalette::WindowText, m_fore);
    setPalette(pal);
}

void PieceLabel::SetBackColor(const QColor& c)
{
    // Here the palette keeps its old back colour; SetPaintsBack brings it up to date when the mode
    // changes.
    if (m_paintsBack) {
        if (c != m_back) {
            m_back = c;
            update();
        }
        return;
    }
    m_back = c;
    applyColours();
}

void PieceLabel::SetPaintsBack(bool on)
{
    if (on == m_paintsBack)
        return;
    m_paintsBack = on;
    // Still opaque to Qt: the whole rectangle is painted either way.
    setAttribute(Qt::WA_OpaquePaintEvent, on);
    setAutoFillBackground(!on);
    // Writes the current back colour into the palette, which SetBackColor may have left behind
    // while the label painted itself.
    applyColours();
    update();
}

void PieceLabel::paintEvent(QPaintEvent* e)
{
    if (!m_paintsBack) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    // Qt no longer clears the background in this mode, so the fill has to cover the whole
    // rectangle on every paint.
    p.fillRect(rect(), m_back);
    // A mark with nothing to show draws only its frame, here with the same
    // painter, rather than through the label with a painter of its own.
    if (text().isEmpty() && pixmap().isNull() && picture().isNull() && !movie()
        && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))) {
        drawFrame(&p);
        return;
    }
    // The label opens its own painter on this widget, and Qt allows only one at a time, so this
    // one must end first. The caption then goes over the fill.
    p.end();
    QLabel::paintEvent(e);
}

void PieceLabel::SetForeColor(const QColor& c)
{
    m_fore = c;
    applyColours();
}

void PieceLabel::SetBorderStyle(short style)
{
    m_borderStyle = style;
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

PieceLabel* PieceLabel::CloneHidden() const
{
    auto* c = new PieceLabel(parentWidget());
    c->hide();
    c->resize(size());
    c->setFont(font());
    c->setAlignment(alignment());
    c->SetBackColor(m_back);
    c->SetForeColor(m_fore);
    c->SetBorderStyle(m_borderStyle);
    c->Appearance = Appearance;
    c->setText(text());
    c->SetPaintsBack(m_paintsBack);
    return c;
}

void PieceLabel::mousePressEvent(QMouseEvent* e) { EmitDown(this, e); }
void PieceLabel::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit MouseMove(e->buttons(), e->modifiers(), float(p.x()), float(p.y()));
}
void PieceLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    emit MouseUp(e->button(), e->modifiers(), float(p.x()), float(p.y()));
}

// ---- LineControl ---------------------------------------------------------------

LineControl::LineControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Goes beneath the siblings that exist at this moment, which keeps the markers above it.
    lower();
    place();
}

void LineControl::SetEnds(float x1, float y1, float x2, float y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::Refresh()
{
    // The width takes part in the geometry, so a repaint alone would clip a line that has grown
    // thicker.
    place();
}

// Fits the widget around the line with room for the pen, as it cannot paint outside itself. Ends
// (10.5, 20) and (30, 20) at width 1 give a pad of 2, so the widget sits at (8, 18) and measures
// 25 by 5.
void LineControl::place()
{
    const int pad = BorderWidth + 1;
    const int left = static_cast<int>(std::floor(std::min(m_x1, m_x2))) - pad;
    const int top = static_cast<int>(std::floor(std::min(m_y1, m_y2))) - pad;
    const int right = static_cast<int>(std::ceil(std::max(m_x1, m_x2))) + pad;
    const int bottom = static_cast<int>(std::ceil(std::max(m_y1, m_y2))) + pad;
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    // A new colour or style can leave the geometry as it was, and then setGeometry would cause no
    // repaint.
    update();
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen pen(BorderColor, BorderWidth, PenStyleOf(BorderStyle));
    p.setPen(pen);
    // The ends are in the parent's pixels and the painter works in the widget's: with the widget
    // at (8, 18), the end (10.5, 20) is drawn at (2.5, 2).
    const QPointF off(x(), y());
    p.drawLine(QPointF(m_x1, m_y1) - off, QPointF(m_x2, m_y2) - off);
}

// ---- ShapeControl ----------------------------------------------------------------

ShapeControl::ShapeControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    lower();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRectF r = rect();
    // The odd shapes take the largest centred square: in a 40 by 20 widget it is 20 wide and
    // starts at x = 10.
    if (Shape == 1 || Shape == 3 || Shape == 5) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // A pen straddles its outline, so half its width is taken off each side to keep the whole
    // border inside the widget.
    const qreal inset = BorderWidth / 2.0;
    const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
    auto draw = [&](const QBrush& brush, const QPen& pen) {
        p.setBrush(brush);
        p.setPen(pen);
        if (Shape == 2 || Shape == 3)
            p.drawEllipse(inner);
        else if (Shape == 4 || Shape == 5)
            p.drawRoundedRect(inner, inner.width() / 8, inner.height() / 8);
        else
            p.drawRect(inner);
    };
    // The back goes first and without a border, so that BackColor shows through the gaps of a
    // hatched or transparent fill.
    if (BackStyle == 1)
        draw(BackColor, Qt::NoPen);
    static const Qt::BrushStyle hatches[8] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                              Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern,
                                              Qt::DiagCrossPattern};
    // FillStyle is the index into the table; a number outside 0..7 leaves the shape unfilled.
    const Qt::BrushStyle bs = (FillStyle >= 0 && FillStyle < 8) ? hatches[FillStyle] : Qt::NoBrush;
    const QPen pen = BorderStyle == 0 ? QPen(Qt::NoPen) : QPen(BorderColor, BorderWidth, PenStyleOf(BorderStyle));
    draw(QBrush(FillColor, bs), pen);
}

}  // namespace kv
