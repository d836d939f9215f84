// The curve point of the key-point interpolation is the point of the three
// weighted means, each rounded to single reals, bit for bit, whichever way
// it is computed.
#include "scene/Curve.h"

#include <cstring>
#include <random>

#include <gtest/gtest.h>

using namespace kv;

namespace {

PointXY ByWeightedMeans(PointXY p0, PointXY p2, PointXY c, float w1, float w2)
{
    const PointXY m1 = WeightedPoint(p0, c, w1, w2);
    const PointXY m2 = WeightedPoint(c, p2, w1, w2);
    return WeightedPoint(m1, m2, w1, w2);
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(BezierExactTest, CurvePointIsTheThreeWeightedMeansBitForBit)
{
    std::mt19937 gen(20261213);
    std::uniform_real_distribution<float> pos(-120.0f, 120.0f);
    std::uniform_int_distribution<int> gap(2, 100);
    for (int i = 0; i < 200000; ++i) {
        const PointXY p0{pos(gen), pos(gen)}, p2{pos(gen), pos(gen)}, c{pos(gen), pos(gen)};
        const int g = gap(gen);
        const int k = 1 + int(gen() % unsigned(g - 1));
        const float w1 = float(k), w2 = float(g - k);
        const PointXY a = BezierPoint(p0, p2, c, w1, w2);
        const PointXY b = ByWeightedMeans(p0, p2, c, w1, w2);
        ASSERT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y))
            << "p0 (" << p0.x << ", " << p0.y << ") p2 (" << p2.x << ", " << p2.y << ") c (" << c.x << ", "
            << c.y << ") weights " << w1 << ", " << w2;
    }
}

TEST(BezierExactTest, TheDocumentedCurvePointAndZeroWeights)
{
    // Key points (0, 0) and (10, 5), control point (0, 10), half way.
    const PointXY q = BezierPoint({0, 0}, {10, 5}, {0, 10}, 5, 5);
    EXPECT_FLOAT_EQ(q.x, 2.5f);
    EXPECT_FLOAT_EQ(q.y, 6.25f);
    EXPECT_ANY_THROW(BezierPoint({0, 0}, {10, 5}, {0, 10}, 0, 0));
}

}  // namespace
