// A scene grid makes its elements on the first write: before it, reads give
// default elements and the index checks are those of the grid's bounds.
#include "scene/SceneArrays.h"
#include "scene/SceneState.h"

#include <functional>
#include <utility>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The defaults differ from zero and from an empty string, so a properly constructed element can be
// told from merely zeroed memory.
struct Cell {
    int value = -1;
    QString text = QStringLiteral("blank");
};

bool throwsOutOfRange(const std::function<void()>& f)
{
    // Returns false both when nothing is thrown and when an AppError has another number. An
    // exception of another type passes through and fails the test.
    try {
        f();
    } catch (const AppError& e) {
        return e.number() == kSubscriptOutOfRange;
    }
    return false;
}

}  // namespace

TEST(GridMaking, DimensionedGridReadsDefaultsUntilTheFirstWrite)
{
    SceneGrid<Cell> g(3, 5);
    // Reads go through a const reference to pick the const access, which leaves the grid unmade.
    // The same index on g itself would take the writing access.
    const SceneGrid<Cell>& read = g;
    EXPECT_FALSE(g.Made());
    EXPECT_EQ(g.UpperBound1(), 3);
    EXPECT_EQ(g.UpperBound2(), 5);
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 5; ++j) {
            EXPECT_EQ(read(i, j).value, -1);
            EXPECT_EQ(read(i, j).text, QStringLiteral("blank"));
        }
    EXPECT_FALSE(g.Made());

    g(2, 4).value = 7;
    EXPECT_TRUE(g.Made());
    EXPECT_EQ(read(2, 4).value, 7);
    // Neighbours in the same row and the same column are checked, so a wrong stride in the element
    // layout would be noticed.
    EXPECT_EQ(read(4 - 2, 5).value, -1);
    EXPECT_EQ(read(3, 4).value, -1);
    EXPECT_EQ(g.UpperBound1(), 3);
    EXPECT_EQ(g.UpperBound2(), 5);
}

TEST(GridMaking, IndexesOutsideTheBoundsRaiseMadeOrNot)
{
    struct Index {
        int i, j;
    };
    const Index outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 6}, {4, 6}, {100, 100}};
    for (bool made : {false, true}) {
        SceneGrid<Cell> g(3, 5);
        if (made)
            g(0, 0).value = 1;
        for (const Index& x : outside) {
            SCOPED_TRACE(testing::Message() << "made " << made << " at " << x.i << "," << x.j);
            EXPECT_TRUE(throwsOutOfRange([&] { g(x.i, x.j).value = 2; }));
            EXPECT_TRUE(throwsOutOfRange([&] { (void)std::as_const(g)(x.i, x.j); }));
            // A rejected index must not make the grid as a side effect.
            EXPECT_EQ(g.Made(), made);
        }
    }
    // A default grid has no valid index, not even (0, 0), and a bound of -1 likewise leaves its
    // dimension empty.
    SceneGrid<Cell> empty;
    EXPECT_TRUE(throwsOutOfRange([&] { empty(0, 0).value = 1; }));
    SceneGrid<Cell> none(-1, 5);
    EXPECT_TRUE(throwsOutOfRange([&] { none(0, 0).value = 1; }));
    EXPECT_FALSE(none.Made());
}

TEST(GridMaking, RedimDiscardsTheContentAndTakesTheNewBounds)
{
    SceneGrid<Cell> g(3, 5);
    g(1, 1).value = 5;
    // Redim drops the content even when the bounds stay the same. A made grid stays made and holds
    // fresh defaults.
    g.Redim(3, 5);
    EXPECT_TRUE(g.Made());
    EXPECT_EQ(std::as_const(g)(1, 1).value, -1);

    g(1, 1).value = 5;
    g.Redim(6, 2);
    EXPECT_EQ(g.UpperBound1(), 6);
    EXPECT_EQ(g.UpperBound2(), 2);
    EXPECT_EQ(std::as_const(g)(6, 2).value, -1);
    EXPECT_EQ(std::as_const(g)(1, 1).value, -1);
    g(6, 2).value = 3;
    EXPECT_EQ(std::as_const(g)(6, 2).value, 3);
    // Column 3 was valid under the old bound 5 but lies beyond the new bound 2.
    EXPECT_TRUE(throwsOutOfRange([&] { g(0, 3).value = 1; }));

    SceneGrid<Cell> later(3, 5);
    later.Redim(8, 9);
    // Redim on an unmade grid changes the bounds and still waits for the first write.
    EXPECT_FALSE(later.Made());
    later(8, 9).value = 4;
    EXPECT_EQ(std::as_const(later)(8, 9).value, 4);
    EXPECT_EQ(std::as_const(later)(0, 0).value, -1);
}

TEST(GridMaking, CopiesAreIndependent)
{
    SceneGrid<Cell> g(2, 2);
    SceneGrid<Cell> copy = g;
    // Writing to a copy of an unmade grid makes the copy alone; the source stays unmade.
    copy(1, 1).value = 9;
    EXPECT_FALSE(g.Made());
    EXPECT_EQ(std::as_const(g)(1, 1).value, -1);
    g(0, 0).value = 1;
    SceneGrid<Cell> second = g;
    second(0, 0).value = 2;
    EXPECT_EQ(std::as_const(g)(0, 0).value, 1);
    EXPECT_EQ(std::as_const(second)(0, 0).value, 2);
    EXPECT_EQ(std::as_const(copy)(1, 1).value, 9);
}
