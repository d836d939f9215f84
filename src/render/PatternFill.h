#pragma once
// Crisp ellipses filled with a pattern brush, written straight into the image
// a painter draws on. The painter fills such an ellipse through its textured
// span filling, which at a frame's hatched areas costs more than all else of
// the area. Here the ellipse's rows are taken from the painter's own solid
// fill of an ellipse of the same size (kept for the sizes last used) and the
// brush's pixels from the painter's own fill of a small tile, so the pixels
// are those the painter would write.
#include <QBrush>
#include <QPoint>
#include <QRect>

class QImage;
class QPainter;

namespace kv {

// Fills the ellipse in r (a positive width and height) with the brush, as
// p.drawEllipse(r) does with no pen and no smoothing. Done only where the
// painter would lay the brush's colour over the image unchanged: an opaque
// pattern brush of eight-pixel tiles at the device's origin, on a 32-bit
// (RGB32 or premultiplied ARGB32) image of its own, no transform, clip,
// opacity or smoothing, laid over. Otherwise returns false and draws nothing.
bool WritePatternEllipse(QPainter& p, const QRect& r, const QBrush& brush);

// The pixels the painter's crisp fill of the ellipse in r can touch, as a
// rectangle. A flat ellipse of odd height is filled well past its
// rectangle's left and right sides (by up to a fifth of its width). Exact
// for the sizes kept as rows, a generous bound for others; empty for an
// empty r.
QRect CrispEllipseReach(const QRect& r);

// The image a painter draws on pixel for pixel, and where the painter's
// origin lies on it: a raster painter on an image (in a widget's paint, the
// window's surface) moved by whole pixels at most. Otherwise no image.
struct PaintedImage {
    QImage* image = nullptr;
    QPoint offset;
};
PaintedImage PaintedImageOf(const QPainter& p);

// The image the painter draws on, when it would lay an opaque colour's
// pixels on it unchanged: a 32-bit image (RGB32, ARGB32 or premultiplied
// ARGB32) of its own, no transform, clip or opacity, laid over or copied.
// Otherwise null.
QImage* PlainImageTarget(QPainter& p);

// Draws the outline of r (a positive width and height) with the painter's
// pen, as p.drawRect(r) does with no brush: one-pixel columns at r's left and
// at its right plus one, rows at its top and at its bottom plus one. A crisp
// upright line through the painter costs a fill call per pixel of its
// height. Done only for an outline wholly on the image, with a solid, opaque
// pen one pixel wide and no smoothing, laid over a 32-bit image of its own
// with no transform, clip or opacity; otherwise returns false and draws
// nothing.
bool WriteRectOutline(QPainter& p, const QRect& r);

// Lays a premultiplied ARGB32 image over the painter's image with its top
// left at (x, y), as p.drawImage(x, y, image) does: each pixel's colour plus
// the pixel beneath scaled by the rest of its alpha, with the painter's own
// rounding. A marker's opaque pixels are copied row run by row run and its
// clear ones skipped, where the painter blends every pixel. Done only laid
// over an RGB32 or premultiplied ARGB32 image of its own, with no
// transform, clip or opacity; otherwise returns false and draws nothing.
// The parts of the image beyond the target's edges are left out.
bool WriteImageOver(QPainter& p, int x, int y, const QImage& image);

}  // namespace kv
