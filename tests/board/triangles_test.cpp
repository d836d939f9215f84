/*
 * Checks the triangle overlay from its arithmetic up to the drawn picture. The first tests take
 * sorting, the cuts along one bisector and the finished mesh on plain numbers. The board tests
 * then place players in the global team arrays, whose shown members become the points of the mesh,
 * and read single pixels back. InstallTriangleOverlay connects the mesh to the pitch redraw and to
 * the play frames, so the tests of those two call it first. The overlay's switches are globals
 * too, which is why the board tests reset the program state around themselves.
 */
#include "board/OverlayState.h"
#include "board/Triangles.h"
#include "render/FrameState.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace kv;

namespace {

using Edge = std::pair<int, int>;

// Returns the mesh as a set, so tests needn't know the order in which pairs are found. A set would
// hide a pair reported twice, hence the comparison of sizes. Pairs are expected with the lower
// index first, as (0,3) and not (3,0).
std::set<Edge> EdgesOf(const std::vector<QPointF>& points)
{
    std::vector<Edge> edges;
    TriangleEdges(points, edges);
    std::set<Edge> unique(edges.begin(), edges.end());
    EXPECT_EQ(unique.size(), edges.size()) << "a pair came twice";
    return unique;
}

}  // namespace

TEST(HeapSortPair, SortsKeysAndCarriesValues)
{
    // The cases include no keys at all, a single key, keys in falling order, and equal keys. Each
    // value is computed from its key, so after the sort a value that went astray no longer fits
    // the key beside it.
    struct Case { std::vector<double> keys; };
    const Case cases[] = {
        {{}}, {{5}}, {{2, 1}}, {{3, 1, 2}}, {{5, 4, 3, 2, 1, 0}}, {{1, 1, 0, 2, -7.5, 1e9, 3}},
    };
    for (const auto& c : cases) {
        std::vector<double> keys = c.keys;
        std::vector<double> values;
        for (double k : keys)
            values.push_back(k * 10.0 + 1.0);  // each value tied to its key
        HeapSortPair(static_cast<int>(keys.size()), keys.data(), values.data());
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        for (size_t k = 0; k < keys.size(); ++k)
            EXPECT_DOUBLE_EQ(values[k], keys[k] * 10.0 + 1.0);
        // Sorted order alone would also hold if a key were lost and another doubled, so the keys
        // are compared with those of std::sort as well.
        std::vector<double> expected = c.keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
    }
}

TEST(BisectorSegments, ChordEndsAndCrossingsSortedAlongTheLine)
{
    // Pair (0,0)-(0,100): bisector y = 50, horizontal, so the cuts are sorted by x.
    const std::vector<double> xs = {0, 0, 100, -60};
    const std::vector<double> ys = {0, 100, 0, 10};
    std::vector<double> cx, cy;
    int m = 0;
    ASSERT_TRUE(BisectorSegments(xs, ys, cx, cy, 0, 1, 4, m));
    // Two ends of the chord and one crossing for each of the two other points.
    ASSERT_EQ(m, 4);
    EXPECT_TRUE(std::is_sorted(cx.begin(), cx.end()));
    for (int k = 0; k < m; ++k)
        EXPECT_NEAR(cy[k], 50.0, 1e-6);
    // The circle is centred on the origin and the line runs 50 from it, so half the chord is the
    // root of the squared radius less 50 * 50 = 2500.
    EXPECT_NEAR(cx[0], -std::sqrt(kTriangleRadiusSquared - 2500.0), 1e-6);
    EXPECT_NEAR(cx[3], std::sqrt(kTriangleRadiusSquared - 2500.0), 1e-6);
    // Bisector of (0,0)-(100,0) is x = 50; of (0,0)-(-60,10): 60x - 10y = -1850 -> x = -22.5 at y = 50.
    EXPECT_NEAR(cx[1], -22.5, 1e-9);
    EXPECT_NEAR(cx[2], 50.0, 1e-9);
}

TEST(BisectorSegments, CoincidentOrFarPairsHaveNoPieces)
{
    std::vector<double> cx, cy;
    int m = -1;
    EXPECT_FALSE(BisectorSegments({5, 5, 0}, {5, 5, 0}, cx, cy, 0, 1, 3, m));
    // A refused pair leaves the count as it was, so callers must look at the result before they
    // use m.
    EXPECT_EQ(m, -1);
    // Bisector x = 15005 lies outside the radius circle.
    EXPECT_FALSE(BisectorSegments({15000, 15010}, {0, 0}, cx, cy, 0, 1, 2, m));
    // A third point on the line of the pair cuts nothing but spoils nothing.
    ASSERT_TRUE(BisectorSegments({200, 200, 200}, {100, 200, 300}, cx, cy, 0, 1, 3, m));
    // The bisectors are y = 150 for the pair and y = 200 for the first and third points. Parallel
    // lines don't cross, which leaves just the two ends of the chord.
    EXPECT_EQ(m, 2);
}

TEST(TriangleEdges, MeshesOfKnownPointSets)
{
    // Two points join when some stretch of their bisector has no third point nearer to it. In the
    // flat line, points 0 and 2 stay apart because point 1 stands midway between them. Edges use
    // the indices of the list passed in, so after a repeated point the later ones keep their
    // numbers, as 3 does in the last case.
    struct Case {
        const char* name;
        std::vector<QPointF> points;
        std::set<Edge> edges;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{50, 50}}, {}},
        {"two", {{50, 50}, {300, 400}}, {{0, 1}}},
        {"three", {{10, 10}, {200, 30}, {90, 250}}, {{0, 1}, {0, 2}, {1, 2}}},
        // Convex quadrilateral: four sides and the diagonal (300,120)-(90,280).
        {"quadrilateral", {{100, 100}, {300, 120}, {310, 300}, {90, 280}},
         {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {1, 3}}},
        // Flat back line of three and one player beside it.
        {"flat line", {{200, 100}, {200, 200}, {200, 300}, {400, 200}},
         {{0, 1}, {1, 2}, {0, 3}, {1, 3}, {2, 3}}},
        // The same lying across the picture.
        {"level line", {{100, 200}, {200, 200}, {300, 200}, {200, 400}},
         {{0, 1}, {1, 2}, {0, 3}, {1, 3}, {2, 3}}},
        // A whole line: only neighbours join.
        {"line of four", {{0, 0}, {50, 50}, {100, 100}, {150, 150}}, {{0, 1}, {1, 2}, {2, 3}}},
        // Two players on one pixel count as the first of them.
        {"coincident", {{100, 100}, {300, 120}, {100, 100}, {200, 300}},
         {{0, 1}, {0, 3}, {1, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgesOf(c.points), c.edges) << c.name;
}

TEST(TriangleEdges, FarAwayPairIsSkippedNotFatal)
{
    // The pair dragged far outside the picture: its bisector misses the
    // circle, so it is left out; the nearer one still joins the third point.
    const std::vector<QPointF> points = {{15000, 0}, {15010, 0}, {100, 100}};
    // Inside the circle every place lies left of x = 15005 and so nearer to point 0 than to point
    // 1. Point 2 therefore joins point 0 alone.
    EXPECT_EQ(EdgesOf(points), (std::set<Edge>{{0, 2}}));
}

namespace {

class TriangleBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
    // Writes the screen position directly in pixels, without the conversion from pitch
    // coordinates, so tests know which pixels a line must cross.
    static void PlaceTeam1(int player, float x, float y, short cls)
    {
        gTeam1Header[player].dt018 = cls;
        gTeam1ScreenPos[player].dt007 = x;
        gTeam1ScreenPos[player].dt008 = y;
    }
};

}  // namespace

TEST_F(TriangleBoardTest, TeamPointsTakeDisplayClassAboveZeroInPlayerOrder)
{
    PlaceTeam1(1, 10, 11, 1);
    PlaceTeam1(2, 20, 21, 0);
    PlaceTeam1(3, 30, 31, 3);
    PlaceTeam1(17, 170, 171, 2);
    gTeam2Header[4].dt018 = 1;
    gTeam2ScreenPos[4].dt007 = 44;
    gTeam2ScreenPos[4].dt008 = 45;
    std::vector<QPointF> p;
    GetTeam1Points(p);
    EXPECT_EQ(p, (std::vector<QPointF>{{10, 11}, {30, 31}, {170, 171}}));
    // The vector isn't emptied first: team 2's point comes after the three of team 1. A caller who
    // wants one team alone must pass an empty vector.
    GetTeam2Points(p);  // appends
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3], QPointF(44, 45));
}

TEST_F(TriangleBoardTest, DrawsTeamColoursAndNothingWhenDisabled)
{
    PlaceTeam1(1, 20, 20, 1);
    PlaceTeam1(2, 80, 20, 1);
    gTeam2Header[1].dt018 = 1;
    gTeam2ScreenPos[1].dt007 = 20;
    gTeam2ScreenPos[1].dt008 = 60;
    gTeam2Header[2].dt018 = 1;
    gTeam2ScreenPos[2].dt007 = 80;
    gTeam2ScreenPos[2].dt008 = 60;
    PictureCanvas pic(100, 100);
    pic.SetBackColor(Qt::white);
    // Without smoothing, a pixel on the line has the pure team colour and can be compared exactly.
    pic.Antialias = false;
    DrawTriangleTeam(pic, 0);
    DrawTriangleTeam(pic, 1);
    EXPECT_EQ(pic.Point(50, 20), QColor(0, 0, 255));
    EXPECT_EQ(pic.Point(50, 60), QColor(255, 0, 0));
    // Halfway between the two lines the picture stays white: players of different teams are not
    // joined.
    EXPECT_EQ(pic.Point(50, 40), QColor(Qt::white));

    // A fresh picture is needed, as the first one already carries the line at this place.
    PictureCanvas off(100, 100);
    off.SetBackColor(Qt::white);
    gTriangleDisabled = 1;
    DrawTriangleTeam(off, 0);
    EXPECT_EQ(off.Point(50, 20), QColor(Qt::white));
}

TEST_F(TriangleBoardTest, ErrorShowsMessageAndDisablesTheOverlay)
{
    test::ScriptedDialogs dialogs;
    int notified = 0;
    // The hook's lambda captures nothing, so it reaches the local count through a static pointer.
    static int* counter = nullptr;
    counter = &notified;
    gTriangleDisabledNotify = [] { ++*counter; };
    PlaceTeam1(1, 20, 20, 1);
    gTeam1Size = 40;  // past the roster: the gathering fails
    PictureCanvas pic(100, 100);
    DrawTriangleTeam(pic, 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("トライアングルでエラーが発生しました。\r\n無効化します。"));
    EXPECT_EQ(gTriangleDisabled, 1);
    EXPECT_EQ(notified, 1);
    DrawTriangleTeam(pic, 0);  // stays off: no second message
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(TriangleBoardTest, PitchRedrawDrawsTheSwitchedOnTeams)
{
    InstallTriangleOverlay();
    PlaceTeam1(1, 100, 100, 1);
    PlaceTeam1(2, 300, 100, 1);
    gTeam2Header[1].dt018 = 1;
    gTeam2ScreenPos[1].dt007 = 100;
    gTeam2ScreenPos[1].dt008 = 300;
    gTeam2Header[2].dt018 = 1;
    gTeam2ScreenPos[2].dt007 = 300;
    gTeam2ScreenPos[2].dt008 = 300;
    gOverlayFlags.gTriangleOn1 = 1;
    gOverlayFlags.gTriangleOn2 = 1;
    gShowTeam2 = 0;  // a hidden team draws no mesh
    PictureCanvas pic(400, 400);
    pic.Antialias = false;
    RedrawPitch(pic);
    EXPECT_EQ(pic.Point(200, 100), QColor(0, 0, 255));
    // The pitch has its own colours here, so the test can only ask that the pixel isn't team 2's
    // red.
    EXPECT_NE(pic.Point(200, 300), QColor(255, 0, 0));
    gShowTeam2 = 1;
    // Draws over the picture as it stands, without a new pitch: team 1's line remains and team 2's
    // is added.
    DrawTriangleAll(pic);
    EXPECT_EQ(pic.Point(200, 100), QColor(0, 0, 255));
    EXPECT_EQ(pic.Point(200, 300), QColor(255, 0, 0));
}

TEST_F(TriangleBoardTest, PlayFramesGetTheSameMesh)
{
    ResetFrameState();
    InstallTriangleOverlay();
    ASSERT_NE(gFrameTriangleEdges, nullptr);
    const std::vector<QPointF> flat = {{200, 100}, {200, 200}, {200, 300}, {400, 200}};
    std::vector<Edge> frameEdges;
    // The hook is called directly, as a play frame would get its mesh, and must give the same
    // pairs as TriangleEdges. Its list is also counted, since the set would swallow a repeated
    // pair.
    gFrameTriangleEdges(flat, frameEdges);
    EXPECT_EQ(std::set<Edge>(frameEdges.begin(), frameEdges.end()), EdgesOf(flat));
    EXPECT_EQ(frameEdges.size(), 5u);
    ResetFrameState();
}
