/*
 * Cuts segments and boxes to a picture area in doubles and turns box corners into bounded whole
 * pixels. PictureArea supplies the area, grown by a margin. ClipSegment leaves its result in real
 * numbers, while BoxWithin clamps corners and passes them through PixelOf. BoxWithin flattens a
 * box lying wholly outside onto an edge, so BoxTouches has to be asked first.
 */
#include "render/DrawClip.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace kv {

int PixelOf(double v) { return int(RoundInRange(v, -kFarPixel, kFarPixel)); }

QRectF PictureArea(int w, int h, double margin)
{
    return QRectF(-margin, -margin, double(w) + 2.0 * margin, double(h) + 2.0 * margin);
}

bool ClipSegment(QPointF& a, QPointF& b, const QRectF& area)
{
    const double x0 = a.x(), y0 = a.y();
    const double dx = b.x() - x0, dy = b.y() - y0;
    // The differences are tested as well, since finite ends such as -1e308 and 1e308 overflow to
    // infinity when subtracted.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(b.x()) || !std::isfinite(b.y())
        || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, on the inner side
    // of all four edges.
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - area.left(), area.right() - x0, y0 - area.top(), area.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: no t can bring the line inside, and dividing by zero is avoided.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        // With x from -10 to 30 and an area from 0 to 20, t0 becomes 10/40 = 0.25 and t1 30/40 =
        // 0.75.
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // An end inside the area stays exactly as it was.
    const QPointF from = t0 > 0.0 ? QPointF(x0 + t0 * dx, y0 + t0 * dy) : a;
    const QPointF to = t1 < 1.0 ? QPointF(x0 + t1 * dx, y0 + t1 * dy) : b;
    a = from;
    b = to;
    return true;
}

bool BoxTouches(double x1, double y1, double x2, double y2, const QRectF& area)
{
    // Infinite corners pass, so a box reaching endlessly across the area still counts.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return false;
    return std::max(x1, x2) >= area.left() && std::min(x1, x2) <= area.right() && std::max(y1, y2) >= area.top()
        && std::min(y1, y2) <= area.bottom();
}

PixelBox BoxWithin(double x1, double y1, double x2, double y2, const QRectF& area)
{
    auto inX = [&](double v) { return PixelOf(std::clamp(v, area.left(), area.right())); };
    auto inY = [&](double v) { return PixelOf(std::clamp(v, area.top(), area.bottom())); };
    return PixelBox{inX(x1), inY(y1), inX(x2), inY(y2)};
}

}  // namespace kv
