#pragma once
// A scene grid kept in memory and a list window around it that shows no
// texts: what opening a data file needs of a list window, without a window.
#include "store/DataFileImport.h"
#include "store/SceneGridRows.h"

#include <QString>

#include <map>
#include <utility>

namespace kv::test {

// The grid starts with its caption row only; cells never written read empty.
class MemoryGrid final : public GridCells {
public:
    int Rows() const override { return m_rows; }
    int Cols() const override { return kSceneGridColumns; }
    void SetRows(int rows) override { m_rows = rows; }
    void SetCols(int) override {}
    QString TextMatrix(int row, int col) const override
    {
        auto it = m_cells.find({row, col});
        return it == m_cells.end() ? QString() : it->second;
    }
    void SetTextMatrix(int row, int col, const QString& text) override { m_cells[{row, col}] = text; }
    void AddItem(const QString& text) override { m_cells[{m_rows++, 0}] = text; }

private:
    int m_rows = 1;
    std::map<std::pair<int, int>, QString> m_cells;
};

// Keeps the grid; the name, subject and note texts go nowhere.
class QuietListWindow final : public DataFileListWindow {
public:
    GridCells& SceneGrid() override { return grid; }
    void SetSceneText(const QString&) override {}
    void SetKadaiText(const QString&) override {}
    void SetExpText(int, const QString&) override {}
    void SetInfText(int, const QString&) override {}
    void ShowSceneFrames() override {}
    MemoryGrid grid;
};

}  // namespace kv::test
