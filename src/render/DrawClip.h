#pragma once
// Scene values reach the drawing as they are stored, and a stored position
// may lie anywhere (a ball a hundred thousand kilometres away, a player at
// 1e38 m, not a number at all). Every line and shape drawn from them is
// clipped to the picture in real numbers first; only what remains becomes
// whole pixels, through the one checked conversion of the text helpers.
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace kv {

// The farthest pixel coordinate handed to a drawing call: far beyond any
// picture, and far inside what the painter's own integer arithmetic holds.
inline constexpr int kFarPixel = 1 << 22;

// A pixel coordinate: rounded half to even, clamped into -kFarPixel ..
// kFarPixel; NaN gives 0.
int PixelOf(double v);

// The picture of w x h pixels grown by margin pixels on every side.
QRectF PictureArea(int w, int h, double margin);

// Cuts the segment a-b down to its part inside area. False when no part of
// it lies there or an end is not a number; a and b are then unchanged.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& area);

// Whether the box with the corners (x1, y1) and (x2, y2) reaches into area;
// false when a corner is not a number.
bool BoxTouches(double x1, double y1, double x2, double y2, const QRectF& area);

// Corners of a box in whole pixels.
struct PixelBox {
    int x1, y1, x2, y2;
};

// The box with the corners (x1, y1) and (x2, y2), each side moved in to the
// edge of area where it lies beyond it, in whole pixels; the corners keep
// their order. The part of the box inside area is unchanged.
PixelBox BoxWithin(double x1, double y1, double x2, double y2, const QRectF& area);

}  // namespace kv
