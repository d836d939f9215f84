/*
 * Computes points on quadratic curves and the tangents from a point to a circle. A path is given
 * by its ends and a point to bend towards; CurveControlPoint turns that point into a control
 * point, BezierPoint evaluates the curve and DrawCurve plots it. Arithmetic runs mostly in double
 * with results stored as float, and both variants of BezierPoint have to round at the same places.
 */
#include "scene/Curve.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/AppError.h"

#include <QPainter>
#include <QPointF>
#include <cmath>

namespace kv {

namespace {

constexpr int kDivisionByZero = 11;

[[noreturn]] void DivisionByZero()
{
    throw AppError(kDivisionByZero, QStringLiteral("Division by zero"));
}

}  // namespace

PointXY WeightedPoint(PointXY a, PointXY b, float wa, float wb)
{
    const float sum = wa + wb;
    if (sum == 0.0f)
        DivisionByZero();
    PointXY r;
    // The weights apply crosswise: a = 0, b = 10, wa = 1 and wb = 3 give (10 * 1 + 0 * 3) / 4 =
    // 2.5.
    r.x = static_cast<float>((double(b.x) * wa + double(a.x) * wb) / sum);
    r.y = static_cast<float>((double(b.y) * wa + double(a.y) * wb) / sum);
    return r;
}

#if defined(__SSE2__)
namespace {

// WeightedPoint for x and y in the two lanes of one register: the same
// double products, sum and division, rounded the same way, but both
// coordinates divided by one instruction.
inline __m128d WeightedLanes(__m128d a, __m128d b, __m128d wa, __m128d wb, __m128d sum)
{
    return _mm_div_pd(_mm_add_pd(_mm_mul_pd(b, wa), _mm_mul_pd(a, wb)), sum);
}

// The lanes back to single reals, as WeightedPoint stores them.
inline __m128d SingleLanes(__m128d v)
{
    return _mm_cvtps_pd(_mm_cvtpd_ps(v));
}

}  // namespace
#endif

PointXY BezierPoint(PointXY p0, PointXY p2, PointXY c, float w1, float w2)
{
#if defined(__SSE2__)
    const float sum = w1 + w2;
    if (sum == 0.0f)
        DivisionByZero();
    const __m128d wa = _mm_set1_pd(double(w1));
    const __m128d wb = _mm_set1_pd(double(w2));
    const __m128d s = _mm_set1_pd(double(sum));
    // _mm_set_pd takes the high lane first, so x sits in the low lane, where _mm_cvtss_f32 reads
    // it; the shuffle below brings y down.
    const __m128d a = _mm_set_pd(double(p0.y), double(p0.x));
    const __m128d m = _mm_set_pd(double(c.y), double(c.x));
    const __m128d b = _mm_set_pd(double(p2.y), double(p2.x));
    // The intermediate points are rounded to float because the plain variant stores them in a
    // PointXY. Without this the two variants could differ in the last digits.
    const __m128d m1 = SingleLanes(WeightedLanes(a, m, wa, wb, s));
    const __m128d m2 = SingleLanes(WeightedLanes(m, b, wa, wb, s));
    const __m128 r = _mm_cvtpd_ps(WeightedLanes(m1, m2, wa, wb, s));
    PointXY out;
    out.x = _mm_cvtss_f32(r);
    out.y = _mm_cvtss_f32(_mm_shuffle_ps(r, r, _MM_SHUFFLE(1, 1, 1, 1)));
    return out;
#else
    const PointXY m1 = WeightedPoint(p0, c, w1, w2);
    const PointXY m2 = WeightedPoint(c, p2, w1, w2);
    return WeightedPoint(m1, m2, w1, w2);
#endif
}

PointXY SegmentFootPoint(PointXY a, PointXY b, PointXY p)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double vx = double(p.x) - a.x;
    const double vy = double(p.y) - a.y;
    const double len2 = dy * dy + dx * dx;
    if (len2 == 0.0)
        DivisionByZero();
    // For a = (0,0), b = (10,0) and p = (4,3), t is 40 / 100 = 0.4 and the foot is (4,0). Outside
    // 0..1 the end point itself is returned, free of rounding.
    const float t = static_cast<float>((vy * dy + vx * dx) / len2);
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return PointXY{static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)};
}

PointXY CurveControlPoint(PointXY p0, PointXY p2, PointXY r)
{
    const PointXY f = SegmentFootPoint(p0, p2, r);
    // Ends (0,0) and (10,0) with r = (5,2) give the foot (5,0) and the control point (5,4); the
    // curve then passes (5,2) at its middle. Coinciding ends raise the error from
    // SegmentFootPoint.
    return PointXY{r.x + (r.x - f.x), r.y + (r.y - f.y)};
}

PointXY CurveControlPoint2(PointXY p0, PointXY p2, PointXY r)
{
    return CurveControlPoint(p0, p2, r);
}

std::vector<PointXY> CurvePlotPoints(PointXY p0, PointXY p2, PointXY r)
{
    const PointXY c = CurveControlPoint(p0, p2, r);
    std::vector<PointXY> points;
    points.reserve(99);
    for (int i = 1; i <= 99; ++i) {
        // Derived from the counter each time, so no rounding error builds up along the curve.
        const float w1 = static_cast<float>(i / 100.0);
        const float w2 = 1.0f - w1;
        points.push_back(BezierPoint(p0, p2, c, w1, w2));
    }
    return points;
}

void DrawCurve(QPainter& picture, PointXY p0, PointXY p2, PointXY r)
{
    for (const PointXY& p : CurvePlotPoints(p0, p2, r))
        picture.drawPoint(QPointF(p.x, p.y));
}

PointPair CircleTangentPoints(float radius, PointXY centre, PointXY p)
{
    const double ex = double(centre.x) - p.x;
    const double ey = double(centre.y) - p.y;
    const float d = static_cast<float>(std::sqrt(ex * ex + ey * ey));
    if (d == 0.0f)
        return PointPair{p, p};
    const double q = double(d) * d - double(radius) * radius;
    if (q <= 0.0)
        return PointPair{p, p};
    // Tangent length by Pythagoras: radius 3 at distance 5 gives 4. beta is the angle between a
    // tangent and the line to the centre.
    const double len = std::sqrt(q);
    const float beta = static_cast<float>(std::atan(radius / len));

    float a;
    // A vertical line to the centre would divide by zero, so its angle is set directly.
    if (centre.x != p.x) {
        a = static_cast<float>(std::atan(ey / ex));
    } else {
        constexpr double kPi = 3.14159265358979;
        a = static_cast<float>(centre.y > p.y ? kPi / 2.0 : 3.0 * kPi / 2.0);
    }

    auto along = [&](double angle, double sign) {
        return PointXY{static_cast<float>(p.x + sign * len * std::cos(angle)),
                       static_cast<float>(p.y + sign * len * std::sin(angle))};
    };
    const double plus = double(a) + beta;
    const double minus = double(a) - beta;
    // atan cannot tell a direction from its opposite. With p to the right of the centre the angle
    // points away from the circle, so the length is negated.
    if (p.x > centre.x)
        return PointPair{along(plus, -1.0), along(minus, -1.0)};
    return PointPair{along(minus, 1.0), along(plus, 1.0)};
}

}  // namespace kv
