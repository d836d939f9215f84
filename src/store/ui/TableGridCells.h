#pragma once
// A QTableWidget seen as a grid control: row 0 is the caption row (the
// table's horizontal header), rows 1.. are the table's rows 0... Cells that
// were never written read as empty texts.
//
// A grid of many rows may keep the texts of its rows and make the table's
// cells only for the rows in sight (SetLazyRows): the cells of the columns
// named there exist for every row, the others are made when FillRows is
// called for rows that come into sight. A made cell is the row's text from
// then on (an edit of the cell is read back). The texts of a row may come
// from a source, asked the first time a text of the row is needed
// (SetRowSource, SetRowKey); a text written to the row takes precedence.
#include "store/SceneGridRows.h"

#include <QStringList>
#include <Qt>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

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
    // Removes grid row `row` (1..).
    void RemoveRow(int row);

    // The alignment of a column's cells (the caption row keeps its own):
    // the cells there now and every cell written later, however its row was
    // added.
    void SetColAlignment(int col, Qt::Alignment alignment);

    // Cells only for the rows in sight, and for `everyRow` columns in every
    // row. Set while the grid has no rows.
    void SetLazyRows(const QList<int>& everyRow);
    // Where the texts of keyed rows come from: all columns of the row that
    // `key` names.
    void SetRowSource(std::function<QStringList(int key)> source) { m_source = std::move(source); }
    // Grid row `row` takes its texts from the source under `key`.
    void SetRowKey(int row, int key);
    // The key of grid row `row` while its texts have not been taken from the
    // source yet; -1 otherwise (no key, taken, not lazy, no such row).
    int PendingRowKey(int row) const;
    // Makes the cells of grid rows first..last that are not made yet.
    void FillRows(int first, int last);
    // Whether the cells of grid row `row` are made (always so when the rows
    // are not lazy).
    bool RowFilled(int row) const;

    QTableWidget* table() const { return m_table; }
    // The grid row of a table row (-1 stays -1: no current row).
    static int GridRowOf(int tableRow) { return tableRow < 0 ? -1 : tableRow + 1; }

private:
    void check(int row, int col) const;
    QTableWidgetItem* makeCell(int tableRow, int col, const QString& text);
    bool cellEveryRow(int col) const { return col >= 0 && col < int(m_everyRow.size()) && m_everyRow[size_t(col)]; }

    QTableWidget* m_table;
    std::map<int, Qt::Alignment> m_colAlignment;
    bool m_lazy = false;
    std::vector<bool> m_everyRow;  // by column, when lazy
    // When lazy: per table row, its key in the source (-1: none, or its
    // texts taken already), the texts written or taken, and whether its
    // cells are made.
    struct LazyRow {
        int key = -1;
        std::vector<std::optional<QString>> texts;
        bool filled = false;
    };
    LazyRow& lazyRow(int tableRow) const;
    // The source's texts of a keyed row taken in (written ones kept).
    void takeSourceTexts(LazyRow& row) const;
    mutable std::vector<LazyRow> m_rows;
    std::function<QStringList(int)> m_source;
};

}  // namespace kv
