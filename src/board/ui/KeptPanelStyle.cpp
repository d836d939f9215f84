/*
 * Draws the panel of a line edit once into a kept image and copies it on later paints, while other
 * primitives go to the application's style. A single image and the look it was made for are held,
 * so a paint with another look replaces both.
 */
#include "board/ui/KeptPanelStyle.h"

#include "render/PatternFill.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>


namespace kv::controls {

// Asked afresh on each call, so a newly set application style counts at once. This style must not
// be that one, or the calls would recurse without end.
QStyle* KeptPanelStyle::base() { return QApplication::style(); }

void KeptPanelStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
    const PaintedImage painted = p ? PaintedImageOf(*p) : PaintedImage{};
    // Kept only for a box filling its own solid back, drawn on an image
    // pixel for pixel at whole-pixel places.
    if (pe != PE_PanelLineEdit || !frame || !w || !w->autoFillBackground() || !painted.image || opt->rect.isEmpty()
        || opt->rect.width() > 512 || opt->rect.height() > 512) {
        base()->drawPrimitive(pe, opt, p, w);
        return;
    }
    const QBrush back = w->palette().brush(w->backgroundRole());
    if (back.style() != Qt::SolidPattern) {
        base()->drawPrimitive(pe, opt, p, w);
        return;
    }
    const QImage::Format format = painted.image->format();
    const Look look{base(), opt->rect.size(), int(opt->state), opt->palette.cacheKey(), frame->lineWidth,
                    frame->midLineWidth, int(frame->features), int(frame->frameShape), opt->direction,
                    back.color().rgba(), int(format)};
    if (!(look == m_look) || m_panel.isNull()) {
        QImage panel(opt->rect.size(), format);
        {
            QPainter ip(&panel);
            ip.fillRect(panel.rect(), back);
            // The kept image begins at 0,0: for a box at 30,10 the panel is drawn at the origin
            // here and put at 30,10 by the copy below.
            QStyleOptionFrame at = *frame;
            at.rect = panel.rect();
            base()->drawPrimitive(pe, &at, &ip, w);
        }
        m_panel = panel;
        m_look = look;
    }
    p->drawImage(opt->rect.topLeft(), m_panel);
}

}  // namespace kv::controls
