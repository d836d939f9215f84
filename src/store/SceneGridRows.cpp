/*
 * Turns scene headers into rows of grid text. Both row fillers start from the same shared cell
 * texts and then replace the few cells that depend on the source: SceneToGridRow takes
 * gSceneHeader and the current menu area, SceneListToGridRow an entry of gSceneList and its index.
 * The finished array goes to the grid in one place, which also keeps gMaxSceneNumber up.
 * SceneListGridTexts gives a list row's texts without touching the grid or that maximum.
 */
#include "store/SceneGridRows.h"

#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <array>

namespace kv {

namespace {

// The field's type picks the overload, so a single is not widened to double first, where 0.1 would
// become 0.10000000149.
QString num(int v) { return QString::number(v); }
QString num(float v) { return SingleToText(v); }
QString num(double v) { return DoubleToText(v); }

// The cells both fillers share; column 14, 19 and 45 differ.
std::array<QString, kSceneGridColumns> cellsOf(const SceneHeader& h)
{
    std::array<QString, kSceneGridColumns> c;
    c[0] = SceneGridNumberText(h);
    c[1] = SceneGridOrderText(h);
    c[2] = Trim(h.dt023);
    c[3] = Trim(h.dt024);
    c[4] = Trim(h.dt025);
    c[5] = Trim(h.dt026);
    c[6] = Trim(h.dt027);
    c[7] = Trim(h.dt028);
    c[8] = Trim(h.dt029);
    c[9] = Trim(h.dt037);
    c[10] = Trim(h.dt038);
    c[11] = Trim(h.dt039);
    c[12] = Trim(h.dt040);
    c[13] = Trim(h.dt041);
    c[14] = num(h.dt007);
    c[15] = num(int(h.dt010));
    // Padded, not trimmed: code that compares these cells with trimmed ids must trim them first.
    c[16] = PadTo(h.Game_ID, 35);
    c[17] = PadTo(h.Scene_ID, 35);
    c[18] = PadTo(h.dt032, 40);
    c[19] = PadTo(h.dt034, 40);
    c[20] = PadTo(h.dt033, 250);
    c[21] = h.dt043;
    c[22] = h.dt044;
    c[23] = h.dt045;
    c[24] = h.dt046;
    c[25] = num(int(h.dt003));
    c[26] = num(h.dt004);
    c[27] = num(int(h.dt005));
    c[28] = num(h.dt006);
    c[29] = QStringLiteral(" ");
    c[30] = PadTo(h.dt050, 40);
    c[31] = num(h.dt011);
    c[32] = num(h.dt012);
    c[33] = num(h.dt013);
    c[34] = num(h.dt014);
    c[35] = num(h.dt015);
    c[36] = num(h.dt016);
    c[37] = num(h.dt017);
    c[38] = num(h.dt018);
    c[39] = num(h.dt019);
    c[40] = num(h.dt020);
    c[41] = num(h.dt051);
    c[42] = num(h.dt052);
    c[43] = num(h.dt053);
    c[44] = num(h.dt054);
    c[45] = Trim(h.dt055);
    c[46] = SceneSummaryText(h);
    c[47] = QStringLiteral(" ");
    return c;
}

void writeRow(GridCells& grid, short row, const std::array<QString, kSceneGridColumns>& cells, short number)
{
    for (int col = 0; col < kSceneGridColumns; ++col)
        grid.SetTextMatrix(row, col, cells[static_cast<size_t>(col)]);
    // Only raised here: with 12 held, a row numbered 7 leaves 12 and one numbered 15 makes it 15.
    // A cell write that throws leaves it unchanged.
    if (number > gMaxSceneNumber)
        gMaxSceneNumber = number;
}

}  // namespace

QString SceneSummaryText(const SceneHeader& h)
{
    // Empty fields keep their breaks, so a header without any texts still gives 14 characters, not
    // an empty text.
    const QString paragraph = QStringLiteral("\r\n\n");
    const QString line = QStringLiteral("\r\n");
    return Trim(h.dt023) + paragraph + Trim(h.dt024) + paragraph + Trim(h.dt025) + line + Trim(h.dt026) + line
           + Trim(h.dt027) + line + Trim(h.dt028) + line + Trim(h.dt029);
}

void SetSceneGridCaptions(GridCells& grid)
{
    static const char* const kCaptions[kSceneGridColumns] = {
        "番号", "順序", "戦術分析データの名称", "分析事項", "説明１", "説明２", "説明３", "説明４", "説明５",
        "課題１", "課題２", "課題３", "備考１", "備考２", "時間", "ポイント数", "試合ID", "シーンID", "パターン",
        "区分", "選択語句", "背景画", "イラスト画", "アニメーション", "ビデオファイル", "IN点時間区分",
        "ビデオIN点", "OUT点時間区分", "ビデオOUT点", nullptr, "制御データ", "Tm1color", "Tm2color", nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, "名称 と　分析事項", "アニメーション"};
    // A null caption leaves the cell's present text alone instead of clearing it.
    for (int col = 0; col < kSceneGridColumns; ++col)
        if (kCaptions[col])
            grid.SetTextMatrix(0, col, QString::fromUtf8(kCaptions[col]));
}

void SceneToGridRow(GridCells& grid, short row)
{
    const SceneHeader& h = gSceneHeader;
    std::array<QString, kSceneGridColumns> cells = cellsOf(h);
    // The menu area decides this cell; the header's own dt034 is not shown.
    cells[19] = gMenuArea == QLatin1String("Senjutu") ? QStringLiteral("Tactics") : QStringLiteral("Tboard");
    writeRow(grid, row, cells, h.dt001);
}

namespace {
std::array<QString, kSceneGridColumns> listCellsOf(const SceneListEntry& e, short entry)
{
    std::array<QString, kSceneGridColumns> cells = cellsOf(e);
    // readEntry already turns a play time of 0 into 5, but LoadSceneListKeys does not read dt007.
    if (e.dt007 == 0)
        cells[14] = QStringLiteral("5");
    // Leads from the row back to its gSceneList entry, in place of dt055; it holds only until the
    // list is reordered or rebuilt.
    cells[45] = num(int(entry));
    return cells;
}
}  // namespace

void SceneListToGridRow(GridCells& grid, short row, short entry)
{
    // Looked up before any cell is written, so an index outside the list leaves the grid as it
    // was.
    const SceneListEntry& e = gSceneList[entry];
    writeRow(grid, row, listCellsOf(e, entry), e.dt001);
}

QStringList SceneListGridTexts(const SceneListEntry& e, short entry)
{
    const std::array<QString, kSceneGridColumns> cells = listCellsOf(e, entry);
    return QStringList(cells.begin(), cells.end());
}

QString SceneGridNumberText(const SceneHeader& h) { return num(int(h.dt001)); }
QString SceneGridOrderText(const SceneHeader& h) { return FormatFixed(h.dt002, QStringLiteral("####0.0")); }

}  // namespace kv
