#pragma once
// The scene grid of the list windows: one row per scene, 48 columns, each
// cell a text made from one header column. Row 0 holds the captions; scene
// rows begin at 1. The windows own the grid (columns, rows, widths, clicks);
// this writes the captions and fills one row from the current header or from
// a scene-list entry. Every filled row raises gMaxSceneNumber.
#include "scene/SceneRecords.h"

#include <QString>
#include <QStringList>

namespace kv {

inline constexpr int kSceneGridColumns = 48;

// The cells of a grid control as the scene store uses them. Row 0 is the
// caption row. An index the grid does not have raises the array error.
class GridCells {
public:
    virtual ~GridCells() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual void SetRows(int rows) = 0;
    virtual void SetCols(int cols) = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void SetTextMatrix(int row, int col, const QString& text) = 0;
    // Adds a row at the end whose first cell holds text.
    virtual void AddItem(const QString& text) = 0;
};

// Captions of row 0 (columns 29 and 33 to 45 get none).
void SetSceneGridCaptions(GridCells& grid);
// The 48 cells of the row from gSceneHeader.
void SceneToGridRow(GridCells& grid, short row);
// The 48 cells of the row from gSceneList(entry); an entry outside the list
// raises the array error.
void SceneListToGridRow(GridCells& grid, short row, short entry);

// The 48 texts SceneListToGridRow writes for a scene-list entry (its
// index `entry`), without a grid; the texts of the number and order columns
// alone.
QStringList SceneListGridTexts(const SceneListEntry& e, short entry);
QString SceneGridNumberText(const SceneHeader& h);
QString SceneGridOrderText(const SceneHeader& h);

// Column 46: the name, subject and five explanations of a header.
QString SceneSummaryText(const SceneHeader& h);

}  // namespace kv
