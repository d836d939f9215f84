// The position slider of the viewer and the scene editor, driven with the
// mouse as a user drives it: a press and release on the handle keeps the
// point the handle shows, a drag ends on the point the handle was dragged
// to, and a release on the groove goes to the point whose handle stands
// there. The handle is found the way Qt finds it for a press (the slider is
// held down only by a press on its handle), at several slider widths and
// pitch-size steps of both boards.
#include "board/ui/ShowFrame.h"
#include "editor/ui/frmAnimationMake.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace kv;

namespace {

class SliderPointRoad : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// The board stands on point p: where each check starts from.
void GoTo(short p)
{
    gCurrentPoint = p;
    ShowCurrentFrame();
    ASSERT_EQ(gCurrentPoint, p);
}

int MiddleRow(const QSlider* s) { return s->height() / 2; }

// A press at column x of the slider's middle row, released there. Whether
// the press took the handle, and the point the board then stands on.
struct Release {
    bool onHandle = false;
    short point = -1;
};

template <class Board>
Release PressAndRelease(Board* b, int x)
{
    QSlider* s = b->Slider1;
    const QPoint at(x, MiddleRow(s));
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, at);
    Release r;
    r.onHandle = s->isSliderDown();
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
    r.point = gCurrentPoint;
    return r;
}

// The columns of the handle at point p, found by presses; every press on
// the handle, released where it was pressed, has to leave the board on p.
// Nothing when no press near the expected place takes the handle.
template <class Board>
std::optional<std::pair<int, int>> HandleColumns(Board* b, short p)
{
    QSlider* s = b->Slider1;
    const int w = s->width();
    const int guess = p * (w - 1) / 100;
    int found = -1;
    for (int d = 0; d < w && found < 0; ++d) {
        for (int x : {guess - d, guess + d}) {
            if (x < 0 || x >= w)
                continue;
            GoTo(p);
            const Release r = PressAndRelease(b, x);
            if (r.onHandle) {
                EXPECT_EQ(r.point, p) << "press and release at column " << x;
                found = x;
                break;
            }
        }
    }
    if (found < 0)
        return std::nullopt;
    auto walk = [&](int from, int step) {
        int last = from;
        for (int x = from + step; x >= 0 && x < w; x += step) {
            GoTo(p);
            const Release r = PressAndRelease(b, x);
            if (!r.onHandle)
                break;
            EXPECT_EQ(r.point, p) << "press and release at column " << x;
            EXPECT_EQ(b->Slider1->value(), p);
            EXPECT_EQ(b->lblCurPos->text(), QString::number(p));
            last = x;
        }
        return last;
    };
    const int left = walk(found, -1);
    const int right = walk(found, 1);
    GoTo(p);
    return std::make_pair(left, right);
}

template <class Board>
void CheckTheSlider(Board* b)
{
    QSlider* s = b->Slider1;
    const int ownWidth = s->width();
    bool first = true;
    for (int width : {ownWidth, ownWidth * 2 / 3}) {
        for (int step : {2, 5}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", size step " << step);
            s->resize(width, s->height());
            b->hsPitchSize->setValue(step);
            // Every point on the board's own slider, two on the others.
            const std::initializer_list<short> all = {0, 10, 20, 50, 80, 90, 100};
            const std::initializer_list<short> some = {10, 90};
            std::map<short, std::pair<int, int>> handles;
            for (short p : first ? all : some) {
                SCOPED_TRACE(testing::Message() << "point " << p);
                const auto columns = HandleColumns(b, p);
                ASSERT_TRUE(columns.has_value());
                EXPECT_GE(columns->second - columns->first, 4);
                handles[p] = *columns;
            }
            // A release on the groove goes to the point whose handle stands
            // there, from a point far off.
            for (const auto& [q, columns] : handles) {
                const short from = q < 50 ? short(100) : short(0);
                GoTo(from);
                const int centre = (columns.first + columns.second) / 2;
                const Release r = PressAndRelease(b, centre);
                EXPECT_FALSE(r.onHandle);
                EXPECT_EQ(r.point, q) << "release at column " << centre << " from point " << from;
                EXPECT_EQ(s->value(), q);
            }
            first = false;
        }
    }
    s->resize(ownWidth, s->height());

    // Dragged from point 0 a fifth along and let go: the point the handle
    // showed when the button was released.
    const auto start = HandleColumns(b, 0);
    ASSERT_TRUE(start.has_value());
    const QPoint grip((start->first + start->second) / 2, MiddleRow(s));
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, grip);
    ASSERT_TRUE(s->isSliderDown());
    const QPoint to(grip.x() + s->width() / 5, grip.y());
    for (int x = grip.x() + 10; x < to.x(); x += 10)
        QTest::mouseMove(s, QPoint(x, grip.y()));
    QTest::mouseMove(s, to);
    const int shownWhileHeld = s->value();
    EXPECT_NEAR(shownWhileHeld, 20, 3);
    EXPECT_EQ(gCurrentPoint, shownWhileHeld);
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(gCurrentPoint, shownWhileHeld);
    EXPECT_EQ(s->value(), shownWhileHeld);
    EXPECT_EQ(b->lblCurPos->text(), QString::number(shownWhileHeld));
}

}  // namespace

TEST_F(SliderPointRoad, TheViewersSliderLetsGoOnThePointItsHandleShows)
{
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    CheckTheSlider(v);
}

TEST_F(SliderPointRoad, TheEditorsSliderLetsGoOnThePointItsHandleShows)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    CheckTheSlider(e);
}
