/*
 * Maps grid rows to a QTableWidget one row lower, with grid row 0 on the horizontal header. In
 * lazy mode m_rows runs parallel to the table rows, so adding, removing or resizing rows has to
 * change both. A keyed row takes its texts from the source when a read or a fill first needs them,
 * and FillRows makes the cells it still lacks. Once a cell exists, reads return its text.
 */
#include "store/ui/TableGridCells.h"

#include "scene/SceneArrays.h"

#include <QTableWidget>
#include <algorithm>

namespace kv {

// The caption row counts too: an empty table has 1 row, three table rows give 4.
int TableGridCells::Rows() const { return m_table->rowCount() + 1; }
int TableGridCells::Cols() const { return m_table->columnCount(); }

void TableGridCells::SetRows(int rows)
{
    // SetRows(0) and SetRows(1) both leave just the caption row; SetRows(5) makes four table rows.
    const int count = rows > 1 ? rows - 1 : 0;
    m_table->setRowCount(count);
    if (m_lazy)
        m_rows.resize(size_t(count));
}

void TableGridCells::SetCols(int cols)
{
    m_table->setColumnCount(cols > 0 ? cols : 0);
    // A column without caption shows none (not its number).
    for (int c = 0; c < m_table->columnCount(); ++c)
        if (!m_table->horizontalHeaderItem(c))
            m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void TableGridCells::check(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        ThrowSubscriptOutOfRange();
}

TableGridCells::LazyRow& TableGridCells::lazyRow(int tableRow) const { return m_rows[size_t(tableRow)]; }

void TableGridCells::takeSourceTexts(LazyRow& row) const
{
    if (row.key < 0 || !m_source)
        return;
    const QStringList texts = m_source(row.key);
    // Cleared after the call, so the key stays in place if the source throws.
    row.key = -1;
    if (row.texts.size() < size_t(texts.size()))
        row.texts.resize(size_t(texts.size()));
    // An empty optional marks a text not written yet; a written one, even an empty string, is
    // kept.
    for (qsizetype c = 0; c < texts.size(); ++c)
        if (!row.texts[size_t(c)])
            row.texts[size_t(c)] = texts[c];
}

QString TableGridCells::TextMatrix(int row, int col) const
{
    check(row, col);
    const QTableWidgetItem* item = row == 0 ? m_table->horizontalHeaderItem(col) : m_table->item(row - 1, col);
    if (item)
        return item->text();
    if (!m_lazy || row == 0)
        return QString();
    LazyRow& r = lazyRow(row - 1);
    // A text already written is answered without asking the source, so the row's key stays
    // pending.
    if (size_t(col) >= r.texts.size() || !r.texts[size_t(col)])
        takeSourceTexts(r);
    return size_t(col) < r.texts.size() && r.texts[size_t(col)] ? *r.texts[size_t(col)] : QString();
}

QTableWidgetItem* TableGridCells::makeCell(int tableRow, int col, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // Cells made late pick up the column's alignment here, since SetColAlignment reaches just the
    // cells that exist.
    if (const auto a = m_colAlignment.find(col); a != m_colAlignment.end())
        item->setTextAlignment(a->second);
    m_table->setItem(tableRow, col, item);
    return item;
}

void TableGridCells::SetTextMatrix(int row, int col, const QString& text)
{
    check(row, col);
    if (row == 0) {
        QTableWidgetItem* item = m_table->horizontalHeaderItem(col);
        if (!item) {
            m_table->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
            return;
        }
        item->setText(text);
        return;
    }
    const int r = row - 1;
    bool makeIt = !m_lazy;
    if (m_lazy) {
        LazyRow& lazy = lazyRow(r);
        if (lazy.texts.size() <= size_t(col))
            lazy.texts.resize(size_t(col) + 1);
        lazy.texts[size_t(col)] = text;
        // A row not filled yet keeps the text in its LazyRow alone, unless the column has cells in
        // every row.
        makeIt = cellEveryRow(col) || lazy.filled;
    }
    if (QTableWidgetItem* item = m_table->item(r, col)) {
        item->setText(text);
        return;
    }
    if (makeIt)
        makeCell(r, col, text);
}

void TableGridCells::AddItem(const QString& text)
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    if (m_lazy) {
        // A row added one by one has its cells at once.
        LazyRow added;
        added.filled = true;
        // Has to come before SetTextMatrix, which looks the new row up in m_rows.
        m_rows.insert(m_rows.begin() + r, std::move(added));
    }
    // Without columns the range check in SetTextMatrix would throw.
    if (Cols() > 0)
        SetTextMatrix(r + 1, 0, text);
}

void TableGridCells::RemoveRow(int row)
{
    if (row < 1 || row >= Rows())
        ThrowSubscriptOutOfRange();
    const int r = row - 1;
    m_table->removeRow(r);
    if (m_lazy)
        m_rows.erase(m_rows.begin() + r);
}

void TableGridCells::SetColAlignment(int col, Qt::Alignment alignment)
{
    m_colAlignment[col] = alignment;
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QTableWidgetItem* item = m_table->item(r, col))
            item->setTextAlignment(alignment);
}

void TableGridCells::SetLazyRows(const QList<int>& everyRow)
{
    m_lazy = true;
    m_everyRow.clear();
    for (int c : everyRow) {
        if (c < 0)
            continue;
        // Columns 0 and 3 give true, false, false, true; columns past the end count as lazy.
        if (int(m_everyRow.size()) <= c)
            m_everyRow.resize(size_t(c) + 1, false);
        m_everyRow[size_t(c)] = true;
    }
    // Rows there already keep the cells they have.
    m_rows.assign(size_t(m_table->rowCount()), LazyRow());
    for (int r = 0; r < m_table->rowCount(); ++r) {
        LazyRow& row = m_rows[size_t(r)];
        row.filled = true;
        for (int c = 0; c < m_table->columnCount(); ++c)
            row.texts.push_back(m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
    }
}

void TableGridCells::SetRowKey(int row, int key)
{
    check(row, 0);
    if (!m_lazy || row == 0)
        return;
    lazyRow(row - 1).key = key;
}

int TableGridCells::PendingRowKey(int row) const
{
    if (!m_lazy || row < 1 || row >= Rows())
        return -1;
    return lazyRow(row - 1).key;
}

void TableGridCells::FillRows(int first, int last)
{
    if (!m_lazy)
        return;
    // Clamping leaves out the caption row and rows past the end: with five table rows, FillRows(0,
    // 99) fills 1 to 5.
    first = std::max(first, 1);
    last = std::min(last, Rows() - 1);
    for (int row = first; row <= last; ++row) {
        const int r = row - 1;
        LazyRow& lazy = lazyRow(r);
        if (lazy.filled)
            continue;
        lazy.filled = true;
        takeSourceTexts(lazy);
        for (int c = 0; c < m_table->columnCount(); ++c) {
            // Cells made earlier, as in the everyRow columns, stay with the text they hold.
            if (m_table->item(r, c))
                continue;
            const bool known = size_t(c) < lazy.texts.size() && lazy.texts[size_t(c)];
            makeCell(r, c, known ? *lazy.texts[size_t(c)] : QString());
        }
    }
}

bool TableGridCells::RowFilled(int row) const
{
    if (!m_lazy)
        return true;
    return row >= 1 && row < Rows() && m_rows[size_t(row - 1)].filled;
}

}  // namespace kv
