/*
 * Checks how scene data is turned into the text cells of a grid. The fixture fills the global
 * scene header with known values, the row functions write that header or a list entry into an
 * in-memory grid, and the tests read the cells back. Two other globals matter: the menu area
 * decides one cell's text, and filling a header row can raise the highest scene number.
 */
#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneGridRows.h"
#include "store/SceneList.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>
#include <map>

using namespace kv;

namespace {

// A grid of fixed size that remembers its cells.
class FakeGrid final : public GridCells {
public:
    FakeGrid(int rows, int cols) : m_rows(rows), m_cols(cols) {}
    int Rows() const override { return m_rows; }
    int Cols() const override { return m_cols; }
    // Cells beyond a smaller size stay in the map: reading them throws, yet Has still finds them.
    void SetRows(int rows) override { m_rows = rows; }
    void SetCols(int cols) override { m_cols = cols; }
    QString TextMatrix(int row, int col) const override
    {
        check(row, col);
        // An unwritten cell reads as an empty string, the same as one written empty; Has tells the
        // two apart.
        auto it = m_cells.find({row, col});
        return it == m_cells.end() ? QString() : it->second;
    }
    void SetTextMatrix(int row, int col, const QString& text) override
    {
        check(row, col);
        m_cells[{row, col}] = text;
    }
    // The text lands in column 0 of a new last row: with 3 rows it goes to row 3 and the count
    // becomes 4. Tabs are not split into columns.
    void AddItem(const QString& text) override { m_cells[{m_rows++, 0}] = text; }
    bool Has(int row, int col) const { return m_cells.count({row, col}) > 0; }

private:
    void check(int row, int col) const
    {
        // Valid indexes run from 0 to size - 1. The bad-index test relies on this throw passing
        // through the row functions.
        if (row < 0 || row >= m_rows || col < 0 || col >= m_cols)
            throw AppError(30009, QStringLiteral("Invalid row value"));
    }
    int m_rows;
    int m_cols;
    std::map<std::pair<int, int>, QString> m_cells;
};

class SceneGridFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("T01");
        // Column 19 of a header row follows this value: Senjutu gives "Tactics", Sakusen gives
        // "Tboard".
        gMenuArea = QStringLiteral("Senjutu");
        NewSceneHeader();
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = PadTo(QStringLiteral("GmScT012403050708090001"), 35);
        h.Game_ID = PadTo(QStringLiteral("GameTacticsT01"), 35);
        h.dt001 = 12;
        // Widened to double this is about 12.1000004, yet the cell must read "12.1", so the
        // conversion has to round to single precision.
        h.dt002 = 12.1f;
        // Blanks on both sides: the name cell must lose the leading ones as well as the padding.
        h.dt023 = PadTo(QStringLiteral("  壁パス"), 60);
        h.dt024 = PadTo(QStringLiteral("主題"), 60);
        h.dt025 = QStringLiteral("e1 ");
        h.dt027 = QStringLiteral("e3");
        h.dt007 = 0;
        h.dt015 = 2.5f;
        h.dt016 = 1.75f;
        h.dt017 = 3.1234567f;
        h.dt004 = -0.125;
        h.dt032 = PadTo(QStringLiteral("All"), 40);
        h.dt033 = PadTo(QStringLiteral("WallPass,Basic"), 250);
        h.dt034 = PadTo(QStringLiteral("PwData"), 40);
        h.dt044 = QStringLiteral(" pic ");
        h.dt055 = PadTo(QStringLiteral("T01"), 250);
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
};

TEST_F(SceneGridFill, CaptionsGoIntoRowZeroExceptTheUnnamedColumns)
{
    // 48 columns give indexes 0 to 47, and 47 is the last one the captions use.
    FakeGrid grid(1, 48);
    SetSceneGridCaptions(grid);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("番号"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("戦術分析データの名称"));
    EXPECT_EQ(grid.TextMatrix(0, 28), QStringLiteral("ビデオOUT点"));
    EXPECT_EQ(grid.TextMatrix(0, 32), QStringLiteral("Tm2color"));
    EXPECT_EQ(grid.TextMatrix(0, 46), QStringLiteral("名称 と　分析事項"));
    EXPECT_EQ(grid.TextMatrix(0, 47), QStringLiteral("アニメーション"));
    for (int col : {29, 33, 38, 45})
        EXPECT_FALSE(grid.Has(0, col)) << col;
}

TEST_F(SceneGridFill, HeaderRowCells)
{
    FakeGrid grid(2, 48);
    SceneToGridRow(grid, 1);
    struct Case {
        int col;
        QString text;
    };
    // Blanks are treated per column: 2, 4 and 45 come out trimmed, 16, 17, 18 and 20 keep their
    // padding, and 22 keeps a blank at each end.
    const Case cases[] = {
        {0, "12"},
        {1, "12.1"},
        {2, "壁パス"},
        {4, "e1"},
        {5, ""},
        {14, "0"},  // the current header's time as it is
        {16, PadTo("GameTacticsT01", 35)},
        {17, "GmScT012403050708090001            "},
        {18, PadTo("All", 40)},
        {19, "Tactics"},  // by the area, no blanks
        {20, PadTo("WallPass,Basic", 250)},
        {22, " pic "},
        {26, "-0.125"},
        {29, " "},
        {30, QString(40, u'0')},
        {35, "2.5"},
        {36, "1.75"},
        {37, "3.123457"},
        {45, "T01"},
        {46, QStringLiteral("壁パス\r\n\n主題\r\n\ne1\r\n\r\ne3\r\n\r\n")},
        {47, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.TextMatrix(1, c.col), c.text) << "column " << c.col;
    EXPECT_EQ(gMaxSceneNumber, 12);

    gMenuArea = QStringLiteral("Sakusen");
    SceneToGridRow(grid, 1);
    EXPECT_EQ(grid.TextMatrix(1, 19), QStringLiteral("Tboard"));
}

TEST_F(SceneGridFill, ListRowCells)
{
    // Entries take over the header's current values, as the cells checked below show, and are
    // counted from 1.
    AppendSceneListEntry();
    AppendSceneListEntry();
    FakeGrid grid(3, 48);
    SceneListToGridRow(grid, 2, 2);
    EXPECT_EQ(grid.TextMatrix(2, 14), QStringLiteral("5"));  // a list entry's time 0 shows 5
    // Unlike a header row, a list row shows the stored dt034 here, padding included, and not a
    // word chosen by the menu area.
    EXPECT_EQ(grid.TextMatrix(2, 19), PadTo(QStringLiteral("PwData"), 40));
    EXPECT_EQ(grid.TextMatrix(2, 45), QStringLiteral("2"));
    // Cells 35 to 37 read back as the factors.
    EXPECT_EQ(Val(grid.TextMatrix(2, 35)), 2.5);
    EXPECT_EQ(Val(grid.TextMatrix(2, 36)), 1.75);

    gSceneList[1].dt007 = 7.5;
    SceneListToGridRow(grid, 1, 1);
    EXPECT_EQ(grid.TextMatrix(1, 14), QStringLiteral("7.5"));
}

TEST_F(SceneGridFill, EmptyExplanationsKeepEverySeparator)
{
    for (QString* s : {&gSceneHeader.dt025, &gSceneHeader.dt026, &gSceneHeader.dt027, &gSceneHeader.dt028,
                       &gSceneHeader.dt029})
        *s = QStringLiteral(" ");
    // Name and subject each end in "\r\n\n"; the five explanations are joined by four "\r\n",
    // which remain when all five are blank.
    EXPECT_EQ(SceneSummaryText(gSceneHeader), QStringLiteral("壁パス\r\n\n主題\r\n\n\r\n\r\n\r\n\r\n"));
}

TEST_F(SceneGridFill, MaxSceneNumberOnlyRises)
{
    FakeGrid grid(2, 48);
    // 9 raises the maximum and the 4 after it must not lower it, so the last row written does not
    // decide the result.
    for (short n : {3, 9, 4}) {
        gSceneHeader.dt001 = n;
        SceneToGridRow(grid, 1);
    }
    EXPECT_EQ(gMaxSceneNumber, 9);
    gMaxSceneNumber = 20;
    gSceneHeader.dt001 = 10;
    SceneToGridRow(grid, 1);
    EXPECT_EQ(gMaxSceneNumber, 20);
}

TEST_F(SceneGridFill, BadIndexesRaiseToTheCaller)
{
    FakeGrid grid(2, 48);
    // No entry was appended in this test, so index 5 has nothing behind it.
    EXPECT_THROW(SceneListToGridRow(grid, 1, 5), AppError);
    // Two rows allow only 0 and 1.
    EXPECT_THROW(SceneToGridRow(grid, 2), AppError);
    // 47 columns end at index 46, while a header row also writes column 47, so the fill throws
    // although row 1 exists.
    FakeGrid narrow(2, 47);
    EXPECT_THROW(SceneToGridRow(narrow, 1), AppError);
}

}  // namespace
