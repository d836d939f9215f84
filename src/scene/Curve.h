#pragma once
// Plane geometry behind the curved paths of ball and players: weighted
// division of a segment, the quadratic curve through a control point, the
// foot of a perpendicular, the control point that bends a path through a
// clicked point, and the tangents from a point to a circle.
//
// Every operation works on single-precision points in the caller's unit.
#include "scene/Geometry.h"

#include <vector>

class QPainter;

namespace kv {

// The point a + (b - a) * wa / (wa + wb). Weights that add up to 0 raise a
// division-by-zero error.
PointXY WeightedPoint(PointXY a, PointXY b, float wa, float wb);

// The quadratic curve p0 -> c -> p2 at t = w1 / (w1 + w2), evaluated by
// repeated weighted division.
PointXY BezierPoint(PointXY p0, PointXY p2, PointXY c, float w1, float w2);

// Foot of the perpendicular from p on the segment a..b, clamped to the
// segment. A segment of zero length raises a division-by-zero error.
PointXY SegmentFootPoint(PointXY a, PointXY b, PointXY p);

// The control point 2r - f, with f the foot of r on p0..p2: the curve
// p0 -> result -> p2 bends towards r (and passes it at t = 0.5 when f is the
// middle of the segment). The two names are the same operation.
PointXY CurveControlPoint(PointXY p0, PointXY p2, PointXY r);
PointXY CurveControlPoint2(PointXY p0, PointXY p2, PointXY r);

// The 99 points of the curve from p0 to p2 bent through r at t = 0.01 .. 0.99
// (the end points themselves excluded).
std::vector<PointXY> CurvePlotPoints(PointXY p0, PointXY p2, PointXY r);

// Sets those 99 single pixels in the painter's pen colour.
void DrawCurve(QPainter& picture, PointXY p0, PointXY p2, PointXY r);

// The two points where the lines from p touch the circle of the given radius
// and centre. A point inside or on the circle, or on its centre, gives p twice.
PointPair CircleTangentPoints(float radius, PointXY centre, PointXY p);

}  // namespace kv
