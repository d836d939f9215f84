/*
 * Checks the curve geometry with hand-worked values: points on straight lines and quadratic
 * curves, the control point derived from a click, plotted curves and tangents from a point to a
 * circle. The clicked point is first projected onto the segment, that foot gives the control
 * point, and the control point then shapes the curve. Degenerate input either raises an error or
 * returns the given point.
 */
#include "scene/Curve.h"

#include "platform/AppError.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Compares each coordinate on its own, so the tolerance is not a distance.
void ExpectNear(PointXY got, PointXY want, float tol = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

TEST(CurveGeometry, WeightedAndBezierPoints)
{
    // Weights 1 and 3 mean a quarter of the way from the first point to the second. BezierPoint
    // reads its weights the same way and takes the control point last.
    ExpectNear(WeightedPoint({0, 0}, {10, 0}, 1, 3), {2.5f, 0});
    ExpectNear(BezierPoint({0, 0}, {10, 0}, {5, 10}, 1, 1), {5, 5});
    ExpectNear(BezierPoint({0, 0}, {10, 0}, {5, 10}, 0, 1), {0, 0});
    ExpectNear(BezierPoint({0, 0}, {10, 0}, {5, 10}, 1, 0), {10, 0});
    // The quadratic curve (0,0) -> (0,10) -> (10,5) at t = 0.2 and 0.5.
    ExpectNear(BezierPoint({0, 0}, {10, 5}, {0, 10}, 2, 8), {0.4f, 3.4f});
    ExpectNear(BezierPoint({0, 0}, {10, 5}, {0, 10}, 5, 5), {2.5f, 6.25f});
}

TEST(CurveGeometry, FootPointIsClampedToTheSegment)
{
    struct Case { PointXY p; PointXY foot; };
    // The first two points project beyond an end of the segment, where an unclamped foot would be
    // (-3, 0) or (13, 0).
    const Case cases[] = {{{-3, 4}, {0, 0}}, {{13, 4}, {10, 0}}, {{4, 3}, {4, 0}}, {{4, -3}, {4, 0}}};
    for (const auto& c : cases)
        ExpectNear(SegmentFootPoint({0, 0}, {10, 0}, c.p), c.foot);
}

TEST(CurveGeometry, ControlPointBendsThroughTheClickedPoint)
{
    const PointXY c = CurveControlPoint({0, 0}, {10, 0}, {5, 5});
    ExpectNear(c, {5, 10});
    ExpectNear(BezierPoint({0, 0}, {10, 0}, c, 1, 1), {5, 5});
    // The foot is held at (10, 0), and the control point lies twice as far from it as the click:
    // 10 + 2 x 2 = 14 and 2 x 5 = 10.
    ExpectNear(CurveControlPoint2({0, 0}, {10, 0}, {12, 5}), {14, 10});
    ExpectNear(CurveControlPoint2({0, 0}, {10, 0}, {12, 5}), CurveControlPoint({0, 0}, {10, 0}, {12, 5}));
}

TEST(CurveGeometry, ZeroWeightsAndZeroSegmentRaiseDivisionByZero)
{
    // Caught by hand because the error number matters as well as the type.
    try {
        WeightedPoint({0, 0}, {1, 1}, 0, 0);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(SegmentFootPoint({3, 3}, {3, 3}, {1, 1}), AppError);
}

TEST(CurveGeometry, DrawCurvePlotsNinetyNinePointsBetweenTheEnds)
{
    const auto points = CurvePlotPoints({10, 50}, {90, 50}, {50, 20});
    ASSERT_EQ(points.size(), 99u);
    // Index 49 is the fiftieth of the steps of 0.01, as t = 0 is left out.
    ExpectNear(points[49], {50, 20});  // t = 0.5 passes the clicked point
    EXPECT_GT(points.front().x, 10.0f);
    EXPECT_LT(points.back().x, 90.0f);

    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&img);
        painter.setPen(Qt::black);
        DrawCurve(painter, {10, 50}, {90, 50}, {50, 20});
    }
    int dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            dark += img.pixel(x, y) != qRgb(255, 255, 255);
    // Neighbouring points may share a pixel, so fewer than 99 can be dark.
    EXPECT_GT(dark, 60);
    EXPECT_LE(dark, 99);
    EXPECT_EQ(img.pixel(10, 50), qRgb(255, 255, 255));  // the end points are not plotted
    EXPECT_EQ(img.pixel(90, 50), qRgb(255, 255, 255));
}

TEST(CurveGeometry, CircleTangentPoints)
{
    struct Case { float r; PointXY c; PointXY p; PointXY first; PointXY second; };
    // For radius 5 and distance 13, the tangent points lie 25/13 from the centre along the axis
    // and 5 x 12/13 = 60/13 to each side. Where no pair of tangents exists, both results are the
    // given point.
    const Case cases[] = {
        {5, {0, 0}, {13, 0}, {25.0f / 13, -60.0f / 13}, {25.0f / 13, 60.0f / 13}},
        {6, {10, 0}, {0, 0}, {6.4f, -4.8f}, {6.4f, 4.8f}},
        {6, {10, 0}, {20, 0}, {13.6f, -4.8f}, {13.6f, 4.8f}},
        {6, {0, 10}, {0, 0}, {4.8f, 6.4f}, {-4.8f, 6.4f}},
        {12, {10, 0}, {0, 0}, {0, 0}, {0, 0}},   // inside the circle
        {10, {10, 0}, {0, 0}, {0, 0}, {0, 0}},   // on the circle
        {3, {4, 4}, {4, 4}, {4, 4}, {4, 4}},     // on the centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " p=(" << c.p.x << "," << c.p.y << ")");
        const PointPair t = CircleTangentPoints(c.r, c.c, c.p);
        ExpectNear(t.first, c.first, 1e-4f);
        ExpectNear(t.second, c.second, 1e-4f);
    }
}

// Tests the defining properties in a skewed position, so it does not depend on which tangent point
// comes first.
TEST(CurveGeometry, TangentPointsLieOnTheCircleAndAreTangent)
{
    const PointXY c{3, -2}, p{-7, 9};
    const float r = 4;
    const PointPair t = CircleTangentPoints(r, c, p);
    for (const PointXY& q : {t.first, t.second}) {
        EXPECT_NEAR(std::hypot(q.x - c.x, q.y - c.y), r, 1e-4);
        // radius perpendicular to the tangent line
        EXPECT_NEAR((q.x - c.x) * (q.x - p.x) + (q.y - c.y) * (q.y - p.y), 0.0, 1e-3);
    }
}
