/*
 * Sets up and tears down the program state that tests of the data-selection window run in, and
 * drives that window as a user would. EnterDataSelectWorld comes first, since openDataSelect shows
 * the window by the name registered there; LeaveDataSelectWorld ends the test. Rows passed between
 * the helpers count from 1, as the grid's cell text does, while the table widget underneath counts
 * from 0.
 */
#include "support/DataSelectWorld.h"
#include "support/ProgramState.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "content/BuiltinContent.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/RenderState.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "shell/MenuNavigation.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "store/ui/TableGridCells.h"
#include "viewer/DataSelect.h"
#include "viewer/ThemeMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace kv::test {

void EnterDataSelectWorld(const std::function<QWidget*()>& boardStandIn)
{
    // Windows go before the state is reset, and the registry is emptied before it is filled, so a
    // second entry starts like the first.
    forms::ResetForTest();
    ResetProgramState();
    ClearBuiltinRegistry();
    RegisterBuiltinContent();
    DimMotionArrays();
    InitMotionDefaults();
    OpenDatabases();
    forms::Register(QStringLiteral("frmTacticsMenu"), [] { return new QWidget; });
    forms::Register(QStringLiteral("frmAnimationPitch"), boardStandIn);
    forms::Register(QStringLiteral("frmTacticsSubMenu"), [] { return new frmTacticsSubMenu; });
    gMenuArea = QStringLiteral("Senjutu");
    SetGameCategory(11);
    gOperationLevel = 3;
    SelectTheme(1);  // "System"
}

// The built-in registry stays filled; the next EnterDataSelectWorld clears it.
void LeaveDataSelectWorld()
{
    forms::ResetForTest();
    ResetProgramState();
}

QString cell(frmTacticsSubMenu* w, int row, int col) { return Trim(w->Grid().TextMatrix(row, col)); }

int rowOf(frmTacticsSubMenu* w, const QString& id)
{
    for (int r = 1; r < w->Grid().Rows(); ++r)
        if (cell(w, r, 17) == id)
            return r;
    // Check for -1 before passing the result on: the click helpers subtract 1 and need a row of at
    // least 1.
    return -1;
}

void clickRow(frmTacticsSubMenu* w, int row)
{
    // The handler is called directly, without a mouse event, so the current cell has to be moved
    // first.
    w->grdScene->setCurrentCell(row - 1, 0);
    w->grdScene_Click();
}

frmTacticsSubMenu* openDataSelect(short view)
{
    SetDataSelectView(view);
    auto* w = qobject_cast<frmTacticsSubMenu*>(forms::Show(QStringLiteral("frmTacticsSubMenu")));
    QCoreApplication::processEvents();
    return w;
}

int highlighted(frmTacticsSubMenu* w)
{
    const QModelIndexList rows = w->grdScene->selectionModel()->selectedRows();
    // Several selected rows also give 0.
    return rows.size() == 1 ? rows.first().row() + 1 : 0;
}

void scrollThrough(frmTacticsSubMenu* w)
{
    w->grdScene->doItemsLayout();
    QScrollBar* bar = w->grdScene->verticalScrollBar();
    // The step is at least 1, or a zero single step would loop forever.
    for (int v = bar->minimum(); v <= bar->maximum(); v += std::max(1, bar->singleStep()))
        bar->setValue(v);
    // Steps can miss the end: a range of 0 to 10 by 4 stops at 8.
    bar->setValue(bar->maximum());
}

void mouseClickRow(frmTacticsSubMenu* w, int row)
{
    QTableWidget* g = w->grdScene;
    const QModelIndex at = g->model()->index(row - 1, 0);
    g->doItemsLayout();
    g->scrollTo(at);
    // visualRect is in viewport coordinates, so the events go to the viewport, after layout and
    // scrolling have settled the row's place.
    const QPoint p = g->visualRect(at).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &release);
}

void pressKey(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(w, &press);
}

}  // namespace kv::test
