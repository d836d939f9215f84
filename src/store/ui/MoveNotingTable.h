#pragma once
// The scene grid of the list windows (the data selection, the strategy-diagram
// list, the database check): a table that tells the window whether the
// highlight it sees moving is being moved by the user, by a key or a mouse
// drag, or was set by the window itself.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <functional>

namespace kv {

// A grid that notes while the user moves its highlight: by a key (arrows,
// pages, Home/End, a typed letter, the space bar) or by dragging the mouse
// over the rows. A click is told by the grid's click signal; rows the window
// marks itself are neither.
class MoveNotingTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool keyMoving = false;
    bool dragMoving = false;
    // While the grid takes the focus: a view without a current row makes
    // its first row current then, a row the user did not choose.
    bool focusMoving = false;
    // Called once the grid has taken a key, while the key is still noted: a
    // key may highlight the current row without moving to another (End or
    // Right on it), which no move of the current row tells.
    std::function<void()> keyTaken;

    bool UserMoving() const { return keyMoving || dragMoving; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QScopedValueRollback<bool> keys(keyMoving, true);
        QTableWidget::keyPressEvent(event);
        if (keyTaken)
            keyTaken();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QScopedValueRollback<bool> focus(focusMoving, true);
        QTableWidget::focusInEvent(event);
    }
    // Also the moves the grid makes itself while it scrolls under a held
    // button come this way.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QScopedValueRollback<bool> drag(dragMoving, event->buttons() != Qt::NoButton);
        QTableWidget::mouseMoveEvent(event);
    }
};

}  // namespace kv
