#include "store/ui/TableGridCells.h"

#include "scene/SceneArrays.h"

#include <QTableWidget>

namespace kv {

int TableGridCells::Rows() const { return m_table->rowCount() + 1; }
int TableGridCells::Cols() const { return m_table->columnCount(); }

void TableGridCells::SetRows(int rows) { m_table->setRowCount(rows > 1 ? rows - 1 : 0); }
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

QString TableGridCells::TextMatrix(int row, int col) const
{
    check(row, col);
    const QTableWidgetItem* item = row == 0 ? m_table->horizontalHeaderItem(col) : m_table->item(row - 1, col);
    return item ? item->text() : QString();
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
    QTableWidgetItem* item = m_table->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row - 1, col, item);
        return;
    }
    item->setText(text);
}

void TableGridCells::AddItem(const QString& text)
{
    const int r = m_table->rowCount();
    m_table->insertRow(r);
    if (Cols() > 0)
        SetTextMatrix(r + 1, 0, text);
}

}  // namespace kv
