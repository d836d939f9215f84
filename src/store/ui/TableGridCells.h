#pragma once
// A QTableWidget seen as a grid control: row 0 is the caption row (the
// table's horizontal header), rows 1.. are the table's rows 0... Cells that
// were never written read as empty texts.
#include "store/SceneGridRows.h"

class QTableWidget;

namespace kv {

class TableGridCells final : public GridCells {
public:
    explicit TableGridCells(QTableWidget* table) : m_table(table) {}

    int Rows() const override;
    int Cols() const override;
    void SetRows(int rows) override;
    void SetCols(int cols) override;
    QString TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const QString& text) override;
    void AddItem(const QString& text) override;

    QTableWidget* table() const { return m_table; }
    // The grid row of a table row (-1 stays -1: no current row).
    static int GridRowOf(int tableRow) { return tableRow < 0 ? -1 : tableRow + 1; }

private:
    void check(int row, int col) const;
    QTableWidget* m_table;
};

}  // namespace kv
