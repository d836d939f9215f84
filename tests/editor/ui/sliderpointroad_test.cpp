// The position slider of the viewer and the scene editor, driven with the
// mouse as a user drives it: a press and release on the handle keeps the
// point the handle shows, a drag ends on the point the handle was dragged
// to, and a release on the groove goes to the point whose handle stands
// there. The handle is found the way Qt finds it for a press (the slider is
// held down only by a press on its handle), at several slider widths and
// pitch-size steps of both boards. The keys on the focused slider move the
// board with the handle, pressed once or held.
#include "board/ui/ShowFrame.h"
#include "render/ui/PictureBox.h"
#include "editor/ui/frmAnimationMake.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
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

// A key pressed on the focused widget, repeated `repeats` times as a key
// held down repeats (a release and a press, both marked as repeats), then
// released.
void HoldKey(Qt::Key key, int repeats)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyPress(focus, key);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focus, &release);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focus, &press);
    }
    QTest::keyRelease(focus, key);
}

// Every key on the focused slider takes the board to the point its handle
// shows: the point, its number and the pitch as a move to that point shows
// them.
template <class Board>
void CheckTheKeys(Board* b)
{
    QSlider* s = b->Slider1;
    GoTo(0);
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    s->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), s);
    const struct {
        Qt::Key key;
        int repeats;
        short point;
    } steps[] = {
        {Qt::Key_Right, 0, 1},  {Qt::Key_Right, 36, 38},  {Qt::Key_Left, 0, 37},    {Qt::Key_Left, 4, 32},
        {Qt::Key_Up, 0, 33},    {Qt::Key_Down, 2, 30},    {Qt::Key_PageUp, 0, 31},  {Qt::Key_PageDown, 3, 27},
        {Qt::Key_End, 0, 100},  {Qt::Key_Left, 0, 99},    {Qt::Key_Home, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << QKeySequence(step.key).toString().toStdString() << ", "
                                        << step.repeats << " repeats");
        HoldKey(step.key, step.repeats);
        EXPECT_EQ(s->value(), step.point);
        EXPECT_EQ(gCurrentPoint, step.point);
        EXPECT_EQ(b->lblCurPos->text(), QString::number(step.point));
        EXPECT_TRUE(b->Picture1->isVisible());
        const QImage shown = b->Picture1->grab().toImage();
        GoTo(step.point);
        EXPECT_TRUE(shown == b->Picture1->grab().toImage()) << "the pitch of another point";
        EXPECT_EQ(QApplication::focusWidget(), s);
    }
}

}  // namespace

TEST_F(SliderPointRoad, TheAdvancedViewersSliderKeysMoveTheBoardWithTheHandle)
{
    frmAnimationPitch* v = road.ListViewer(3, 11);
    ASSERT_TRUE(v);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    CheckTheKeys(v);
}

TEST_F(SliderPointRoad, TheEditorsSliderKeysMoveTheBoardWithTheHandle)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    CheckTheKeys(e);
}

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
