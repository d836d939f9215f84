/*
 * Sends synthetic mouse events to the panels of a test board and checks where they end up, how
 * they stack, and how the helpers park, show and hide them. A drag runs from press through moves
 * to release, and its progress sits in the global gFrameDrag rather than in the panel. The fixture
 * therefore resets the board state before and after each test, and a test that presses without
 * releasing ends the drag itself.
 */
#include "board/BoardState.h"
#include "board/ui/PanelDrag.h"
#include "support/TestBoard.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;
using kv::test::TestBoard;

namespace {

void Send(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // pos is local to the widget and the global position is worked out from where the widget is
    // now, so once a panel has moved, the same local point means another place on the screen.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class PanelDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetBoardState();
        board = std::make_unique<TestBoard>();
        board->show();
        for (QFrame* f : {board->fraSpace, board->fraArea, board->fraDisp})
            f->show();
    }
    void TearDown() override
    {
        board.reset();
        ResetBoardState();
    }
    std::unique_ptr<TestBoard> board;
};

}  // namespace

TEST_F(PanelDragTest, MovesByExactlyTheMouseMovement)
{
    QFrame* panel = board->fraSpace;
    const QPoint start = panel->pos();
    Send(panel, QEvent::MouseButtonPress, QPointF(10, 12), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(gFrameDrag.armed, 10);
    Send(panel, QEvent::MouseMove, QPointF(25, 6), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(panel->pos(), start + QPoint(15, -6));
    // The grip point stays under the mouse: the next position is relative to
    // the moved panel.
    Send(panel, QEvent::MouseMove, QPointF(10, 2), Qt::NoButton, Qt::LeftButton);
    // Measured from the grip at (10, 12), the second move adds (0, -10) to the earlier (15, -6),
    // which gives (15, -16).
    EXPECT_EQ(panel->pos(), start + QPoint(15, -16));
    Send(panel, QEvent::MouseButtonRelease, QPointF(10, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(gFrameDrag.armed, 0);
    Send(panel, QEvent::MouseMove, QPointF(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->pos(), start + QPoint(15, -16));
}

TEST_F(PanelDragTest, AnyButtonDragsAndAMoveWithoutPressDoesNothing)
{
    QFrame* panel = board->fraArea;
    const QPoint start = panel->pos();
    Send(panel, QEvent::MouseMove, QPointF(40, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->pos(), start);
    Send(panel, QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton);
    Send(panel, QEvent::MouseMove, QPointF(0, 9), Qt::NoButton, Qt::RightButton);
    // The grip was (5, 5), so a mouse at (0, 9) shifts the panel by (-5, +4).
    EXPECT_EQ(panel->pos(), start + QPoint(-5, 4));
    FrameDragEnd();
}

TEST_F(PanelDragTest, PressBringsThePanelToTheFront)
{
    // fraDisp overlaps fraSpace and lies above it at the start.
    const QObjectList& kids = board->children();
    // Qt keeps sibling widgets in stacking order, the last child on top. kids refers to the live
    // list, so the same lookup gives the new order after the press.
    auto index = [&](QObject* o) { return kids.indexOf(o); };
    ASSERT_LT(index(board->fraSpace), index(board->fraDisp));
    Send(board->fraSpace, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_GT(index(board->fraSpace), index(board->fraDisp));
    FrameDragEnd();
}

TEST_F(PanelDragTest, ParkingAndToggling)
{
    // The right edge for parking comes from this value, not from the widget's real width, so
    // fixing it makes the expected x predictable.
    gBoardScaleWidth = 1000;
    QFrame* panel = board->fraLink;
    MoveFrameTopRight(panel);
    EXPECT_EQ(panel->pos(), QPoint(1000 - panel->width(), 0));
    MoveFrameTopLeft(panel);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    // A hidden panel is shown where it is, tagged "ON".
    panel->move(300, 200);
    // SetUp leaves fraLink out of the panels it shows, so the first toggle meets a hidden one.
    ASSERT_TRUE(panel->isHidden());
    ToggleFrame(panel, 0);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), QPoint(300, 200));
    EXPECT_EQ(panel->property("Tag").toString(), QStringLiteral("ON"));
    // A second press fetches the shown panel to the top-right corner.
    ToggleFrame(panel, 0);
    EXPECT_EQ(panel->pos(), QPoint(1000 - panel->width(), 0));
    ToggleFrame(panel, 1);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->property("Tag").toString(), QStringLiteral("OFF"));
    ToggleFrame(panel, 2);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->property("Tag").toString(), QStringLiteral("OFF"));
}
