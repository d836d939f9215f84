/*
 * Turns the diagram list's grid rows and edit boxes into the header and scene held in globals, and
 * back. A row is opened in two steps: TboardRowToHeader fills gSceneHeader and gLastPoint, then
 * LoadTboardScene loads the points, taking the team colours from that header, so the order
 * matters. NewTboardScene fills the same globals from a built-in sample instead of a row. Edited
 * texts go through gSceneHeader before the stored row is updated from it.
 */
#include "strategy/TboardList.h"

#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "board/BoardState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/RowBuffers.h"
#include "store/SampleDispatch.h"
#include "store/SceneGridRows.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"

namespace kv {

namespace {

// The default board of a new diagram: the eleven-a-side sample of ten
// tactics with one placement each.
const QString kDefaultBoard = QStringLiteral("Sakusen01");

// The numeric readers below go through Val, so a cell is read as text first; cellShort and cellInt
// then round the number instead of cutting it, and cellSingle narrows it to float.
double cellValue(const GridCells& grid, short row, int col) { return Val(grid.TextMatrix(row, col)); }
short cellShort(const GridCells& grid, short row, int col) { return RoundToShort(cellValue(grid, row, col)); }
int cellInt(const GridCells& grid, short row, int col) { return RoundToInt(cellValue(grid, row, col)); }
float cellSingle(const GridCells& grid, short row, int col) { return float(cellValue(grid, row, col)); }
QString cellTrim(const GridCells& grid, short row, int col) { return Trim(grid.TextMatrix(row, col)); }

}  // namespace

TboardKind TboardKindOf(const QString& dataKind)
{
    const QString kind = Trim(dataKind);
    if (kind == u"PAT" || kind == u"MODEL")
        return TboardKind::Builtin;
    if (kind == u"PwData")
        return TboardKind::Sample;
    return TboardKind::Own;
}

TboardButtons TboardButtonsFor(TboardKind kind)
{
    if (kind == TboardKind::Own)
        return {true, true, true, true};
    return {false, false, true, false};
}

bool TboardEntryListed(const SceneListEntry& entry, short level) { return ListShowsMarker(entry.dt042, level, true); }

QList<short> GatherTboardList()
{
    // gSceneList and gSceneCount are rebuilt here, so indexes taken from an earlier call may name
    // other entries afterwards. The list is 1-based: valid indexes run from 1 to gSceneCount.
    LoadSceneList();
    gCurrentPoint = 0;
    QList<short> listed;
    for (short i = 1; i <= gSceneCount; ++i)
        if (TboardEntryListed(gSceneList[i], gOperationLevel))
            listed << i;
    return listed;
}

void TboardRowToHeader(const GridCells& grid, short row, short listIndex)
{
    const QString sceneId = cellTrim(grid, row, 17);
    // Both the range and the Scene_ID must match: after a copy or an import the number passed in
    // may name another diagram's entry, whose values would otherwise leak into this header.
    const bool ownEntry = listIndex >= 1 && listIndex <= gSceneCount && Trim(gSceneList[listIndex].Scene_ID) == sceneId;
    SceneHeader h = ownEntry ? gSceneList[listIndex] : gSceneHeader;

    // A row with no point count in column 15 gets 100, the ten tactics of ten points. This changes
    // gLastPoint alone; dt010 below still takes the 0 from the cell.
    gLastPoint = cellShort(grid, row, 15);
    if (gLastPoint == 0)
        gLastPoint = 100;

    h.Scene_ID = PadTo(sceneId, 35);
    h.Game_ID = PadTo(cellTrim(grid, row, 16), 35);
    h.dt001 = cellShort(grid, row, 0);
    // The grid shows the order rounded to one decimal; the entry keeps it.
    h.dt002 = ownEntry ? gSceneList[listIndex].dt002 : cellSingle(grid, row, 1);
    h.dt003 = 0;
    // The video in-point from its own column.
    h.dt004 = cellValue(grid, row, 26);
    h.dt005 = 1;
    h.dt006 = 1.0;
    h.dt007 = cellValue(grid, row, 14);
    h.dt010 = cellShort(grid, row, 15);
    h.dt011 = cellInt(grid, row, 31);
    h.dt012 = cellInt(grid, row, 32);
    h.dt013 = cellValue(grid, row, 33);
    h.dt014 = cellValue(grid, row, 34);
    // The six floats come from columns 35 to 40 in order, dt015 from 35 and dt020 from 40.
    float* singles[6] = {&h.dt015, &h.dt016, &h.dt017, &h.dt018, &h.dt019, &h.dt020};
    for (int k = 0; k < 6; ++k)
        *singles[k] = cellSingle(grid, row, 35 + k);
    h.dt021 = 2;
    h.dt022 = 0;
    h.dt023 = PadTo(cellTrim(grid, row, 2), 60);
    h.dt024 = PadTo(cellTrim(grid, row, 3), 60);
    QString* exp[5] = {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029};
    for (int k = 0; k < 5; ++k)
        *exp[k] = cellTrim(grid, row, 4 + k);
    h.dt030 = 0;
    h.dt031 = 0;
    h.dt032 = PadTo(cellTrim(grid, row, 18), 40);
    h.dt033 = PadTo(grid.TextMatrix(row, 20), 250);
    h.dt034 = PadTo(QString(), 40);
    h.dt035 = PadTo(QString(), 40);
    h.dt036 = PadTo(QString(), 40);
    QString* inf[5] = {&h.dt037, &h.dt038, &h.dt039, &h.dt040, &h.dt041};
    for (int k = 0; k < 5; ++k)
        *inf[k] = cellTrim(grid, row, 9 + k);
    h.dt042 = 0;
    h.dt043 = grid.TextMatrix(row, 21);
    h.dt044 = grid.TextMatrix(row, 22);
    h.dt045 = grid.TextMatrix(row, 23);
    h.dt046 = grid.TextMatrix(row, 24);
    h.dt049 = 0;
    h.dt050 = PadTo(grid.TextMatrix(row, 30), 40);
    h.dt051 = cellInt(grid, row, 41);
    h.dt052 = cellInt(grid, row, 42);
    h.dt053 = cellSingle(grid, row, 43);
    h.dt054 = cellSingle(grid, row, 44);
    // Column 45 holds the list index of a listed row; only a row added by a
    // copy or an import carries the maker's identifier there.
    if (!ownEntry)
        h.dt055 = cellTrim(grid, row, 45);
    // The header is built in a local copy and assigned at the end, because gSceneHeader itself may
    // be the starting value.
    gSceneHeader = h;
}

void LoadTboardScene(TboardKind kind, const QString& sceneId)
{
    const QString id = Trim(sceneId);
    // These colours are read from gSceneHeader, so the header of the chosen diagram has to be in
    // memory before this call.
    gTeamColor1 = gSceneHeader.dt011;
    gTeamColor2 = gSceneHeader.dt012;
    gTeam1Size = 17;
    gTeam2Size = 17;
    ClearSceneData();
    switch (kind) {
    case TboardKind::Builtin:
        gReadOnlyScene = 1;
        SakusenDataRun(id);
        gDataSource = 21;
        gTeam1Size = 17;
        gTeam2Size = 17;
        RecalcMotion();
        break;
    case TboardKind::Sample:
        gReadOnlyScene = 1;
        LoadScene(gSampleDb, id, 17);
        gDataSource = 11;
        break;
    case TboardKind::Own:
        gReadOnlyScene = 0;
        gDataSource = 0;
        // The last point is set to 100 before the load and again after it, so an own diagram ends
        // with the full ten tactics whatever the load leaves there.
        gLastPoint = 100;
        LoadScene(gUserDb, id, 17);
        gLastPoint = 100;
        break;
    }
}

void NewTboardScene()
{
    gPitchView.gPitchOrientation = 0;
    gReadOnlyScene = 0;
    gDataSource = 1;
    gSceneOpenMode = 1;
    gSceneListStale = 0;
    gSceneDirty = 0;

    NewSceneHeader();
    SceneHeader& h = gSceneHeader;
    h.Game_ID = PadTo(MakeGameId(), 35);
    h.Scene_ID = PadTo(QStringLiteral("GmSc") + NewUniqueId(), 35);
    h.dt001 = 0;
    h.dt002 = 0;
    h.dt032 = PadTo(gSelCategoryKey, 40);
    h.dt033 = PadTo(gSelThemeList, 250);
    h.dt023 = PadTo(QStringLiteral("作戦図 ") + Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), 60);
    h.dt024 = PadTo(QStringLiteral("テーマ-"), 60);

    gTeam1Size = 17;
    gTeam2Size = 17;
    PreparePlayerImages();

    // The point and motion rows are emptied before the sample is built into them, and the motion
    // is recalculated once its placements are in.
    ClearTimePointRow();
    ClearPlayerMotionRow();
    SakusenDataRun(kDefaultBoard, 11);
    RecalcMotion();

    // Tactic n starts at point 10(n - 1): tactic 1 at point 0, tactic 4 at point 30, tactic 10 at
    // point 90. This runs after the sample is built, so these flags and note lines replace what it
    // put there.
    for (int n = 1; n <= 10; ++n) {
        const int p = 10 * (n - 1);
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt006 = 1;
        gFrameNotes[p].Line(1) = QStringLiteral("作戦図の作戦 ") + QString::number(n);
        gFrameNotes[p].Line(2) = QStringLiteral("1");
    }
}

void EditToSceneRecord(const TboardEditTexts& texts)
{
    SceneHeader& h = gSceneHeader;
    h.dt023 = PadTo(SqlSafeText(texts.name), 60);
    h.dt024 = PadTo(SqlSafeText(texts.subject), 60);
    QString* exp[5] = {&h.dt025, &h.dt026, &h.dt027, &h.dt028, &h.dt029};
    QString* inf[5] = {&h.dt037, &h.dt038, &h.dt039, &h.dt040, &h.dt041};
    for (size_t k = 0; k < 5; ++k) {
        *exp[k] = SqlSafeText(texts.exp[k]);
        *inf[k] = SqlSafeText(texts.inf[k]);
    }
    h.dt002 = float(Val(texts.order));
}

bool ChangeTboardHeader(const TboardEditTexts& texts)
{
    // The texts go into gSceneHeader first and stay there even when the update writes no row and
    // false is returned.
    EditToSceneRecord(texts);
    return UpdateSceneHeaderColumns(SceneListEditColumns()) > 0;
}

}  // namespace kv
