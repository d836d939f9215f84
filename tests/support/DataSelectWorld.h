#pragma once
// The data selection on its own: the scene, store, theme, view and
// data-selection state fresh, the built-in content registered, the databases
// open, and the data-selection window in the catalogue with a plain theme menu
// and a board stand-in the test gives, on the System theme of eleven-a-side
// at level 3.
#include <QtCore/qnamespace.h>

#include <functional>

class QString;
class QWidget;

namespace kv {
class frmTacticsSubMenu;
}

namespace kv::test {

void EnterDataSelectWorld(const std::function<QWidget*()>& boardStandIn);

// Forgets the windows and the state again.
void LeaveDataSelectWorld();

// The trimmed text of a cell of the window's grid.
QString cell(frmTacticsSubMenu* w, int row, int col);
// The grid row listing the scene of that id (column 17); -1 when none does.
int rowOf(frmTacticsSubMenu* w, const QString& id);
// A click on a grid row, as the user's.
void clickRow(frmTacticsSubMenu* w, int row);

// Shows the data-selection window in that display mode (0 list, 1 images)
// and lets it settle.
frmTacticsSubMenu* openDataSelect(short view);
// The highlighted grid row (0 when none).
int highlighted(frmTacticsSubMenu* w);
// A mouse press and release on a grid row, scrolled into sight first.
void mouseClickRow(frmTacticsSubMenu* w, int row);
// Scrolls the grid from its top to its end, a step at a time (in the image
// view the rows coming into sight get their thumbnails).
void scrollThrough(frmTacticsSubMenu* w);
// A key press sent to a widget.
void pressKey(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace kv::test
