#include "board/ui/KeptPanelStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>

#include <cmath>

namespace kv::controls {

QStyle* KeptPanelStyle::base() { return QApplication::style(); }

void KeptPanelStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
    QPaintEngine* engine = p ? p->paintEngine() : nullptr;
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform& t = p ? p->deviceTransform() : QTransform();
    // Kept only for a box filling its own solid back, drawn on an image
    // pixel for pixel at whole-pixel places.
    if (pe != PE_PanelLineEdit || !frame || !w || !w->autoFillBackground() || !device
        || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || opt->rect.isEmpty()
        || opt->rect.width() > 512 || opt->rect.height() > 512) {
        base()->drawPrimitive(pe, opt, p, w);
        return;
    }
    const QBrush back = w->palette().brush(w->backgroundRole());
    if (back.style() != Qt::SolidPattern) {
        base()->drawPrimitive(pe, opt, p, w);
        return;
    }
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    const Look look{base(), opt->rect.size(), int(opt->state), opt->palette.cacheKey(), frame->lineWidth,
                    frame->midLineWidth, int(frame->features), int(frame->frameShape), opt->direction,
                    back.color().rgba(), int(format)};
    if (!(look == m_look) || m_panel.isNull()) {
        QImage panel(opt->rect.size(), format);
        {
            QPainter ip(&panel);
            ip.fillRect(panel.rect(), back);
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
