/*
 * Builds its pictures from plain shapes at the size the caller asks for, and keeps no state
 * between calls. The player and the small ball come back on a transparent ground, so they can lie
 * over a pitch. The panel ball fills its corners with the given back colour instead.
 */
#include "vision/ui/VisionPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::vision {

QPixmap PlayerPicture(int w, int h, const QColor& shirt, bool raised)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = w / 2.0;
    // The raised arm needs room above the head.
    const double top = raised ? h - 37 : h - 37 * (h / 37.0);
    // A standing figure is stretched from a height of 37 to the full h, so its top is 0. A raised
    // one keeps scale 1 and stands at the bottom: h = 41 leaves 4 pixels above the head for the
    // arm.
    const double k = raised ? 1.0 : h / 37.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(QRectF(cx - 4, top + 1 * k, 8, 8 * k));
    p.setBrush(shirt);
    p.drawRect(QRectF(cx - 5, top + 10 * k, 10, 12 * k));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(cx - 5, top + 22 * k, 10, 4 * k));
    p.setPen(QPen(QColor(30, 30, 30), 2.5));
    p.drawLine(QPointF(cx - 2.5, top + 26 * k), QPointF(cx - 3, h - 1));
    p.drawLine(QPointF(cx + 2.5, top + 26 * k), QPointF(cx + 3, h - 1));
    p.setPen(QPen(shirt, 2.5));
    p.drawLine(QPointF(cx - 5, top + 11 * k), QPointF(1.5, top + 21 * k));
    if (raised)
        p.drawLine(QPointF(cx + 5, top + 11), QPointF(w - 2, 1));
    else
        p.drawLine(QPointF(cx + 5, top + 11 * k), QPointF(w - 1.5, top + 21 * k));
    return pm;
}

QPixmap BallPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The half-pixel inset keeps the one-pixel outline whole: for size 20 it covers 0 to 20.
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setBrush(Qt::black);
    const double c = size / 2.0;
    const double r = size / 6.0;
    p.drawEllipse(QRectF(c - r, c - r, 2 * r, 2 * r));
    return pm;
}

QImage PanelBallImage(int size, const QColor& back, const QColor& panels, const QColor& base)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(back);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double c = size / 2.0;
    const double r = size / 2.0 - 1;
    p.setPen(QPen(Qt::black, std::max(1.0, size / 40.0)));
    p.setBrush(base);
    p.drawEllipse(QPointF(c, c), r, r);
    // A centre patch and five around it.
    const auto patch = [&](double x, double y, double pr) {
        QPainterPath path;
        for (int k = 0; k < 5; ++k) {
            // The first corner is at -90 degrees, which points up because y grows downwards.
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            const QPointF pt(x + pr * std::cos(a), y + pr * std::sin(a));
            if (k == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.closeSubpath();
        p.fillPath(path, panels);
    };
    patch(c, c, r * 0.3);
    for (int k = 0; k < 5; ++k) {
        // The half step puts the outer patches opposite the flat sides of the centre one. Their
        // reach, 0.78 + 0.22, ends on the ball's radius.
        const double a = -M_PI / 2 + (k + 0.5) * 2 * M_PI / 5;
        patch(c + r * 0.78 * std::cos(a), c + r * 0.78 * std::sin(a), r * 0.22);
    }
    return img;
}

}  // namespace kv::vision
