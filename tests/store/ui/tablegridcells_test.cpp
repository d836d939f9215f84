/*
 * Checks the adapter that lets code counting the captions as row 0 work on a QTableWidget, whose
 * own rows hold data only: captions go to the horizontal header, and grid row n is table row n -
 * 1.
 */
#include "platform/AppError.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneGridRows.h"
#include "store/SceneList.h"
#include "store/ui/TableGridCells.h"
#include "support/ProgramState.h"

#include <QTableWidget>
#include <gtest/gtest.h>

using namespace kv;

namespace {

TEST(TableGridCells, RowZeroIsTheCaptionRowAndSceneRowsFollow)
{
    kv::test::ResetProgramState();
    gInstallationId = QStringLiteral("T01");
    QTableWidget table;
    TableGridCells grid(&table);
    grid.SetCols(kSceneGridColumns);
    // One grid row is the captions alone, hence no table row.
    grid.SetRows(1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(table.rowCount(), 0);
    SetSceneGridCaptions(grid);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QStringLiteral("番号"));
    EXPECT_EQ(table.horizontalHeaderItem(29)->text(), QString());  // no number shown

    NewSceneHeader();
    gSceneHeader.dt001 = 4;
    gSceneHeader.dt023 = QStringLiteral("名前");
    AppendSceneListEntry();
    grid.AddItem(QStringLiteral(" "));
    SceneListToGridRow(grid, 1, 1);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("4"));
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("名前"));
    EXPECT_EQ(grid.TextMatrix(1, 45), QStringLiteral("1"));
    EXPECT_FALSE(table.item(0, 2)->flags() & Qt::ItemIsEditable);
    // No cell is current, so the widget reports -1. Simply adding 1 would give 0, the caption row,
    // so -1 has to come back unchanged.
    EXPECT_EQ(TableGridCells::GridRowOf(table.currentRow()), -1);

    // The grid has rows 0 and 1 here, so row 2 is the first one out of range.
    EXPECT_THROW(grid.SetTextMatrix(2, 0, QStringLiteral("x")), AppError);
    EXPECT_THROW(grid.TextMatrix(1, 48), AppError);
    grid.SetRows(1);
    EXPECT_EQ(table.rowCount(), 0);
    ResetSceneState();
}

}  // namespace
