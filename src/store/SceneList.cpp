#include "store/SceneList.h"

#include "platform/FileFailure.h"
#include "platform/AppError.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "store/BuiltinRegistry.h"
#include "store/GameDispatch.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/Parking.h"
#include "store/RowBuffers.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"
#include "store/SceneListQuery.h"
#include "store/SceneHeaderRows.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"

#include <QDir>

namespace kv {

namespace {

bool inList(short n) { return n >= 0 && n <= gSceneList.UpperBound(); }

void resetRoster(short team)
{
    ClearPlayerHeaderRow();
    gPlayerHeaderRow.dt002 = team;
    SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
    for (short p = 1; p <= 17; ++p) {
        if (team == 1)
            PlayerHeaderRowToTeam1(p);
        else
            PlayerHeaderRowToTeam2(p);
        roster[p].dt003 = p;
        roster[p].dt004 = static_cast<float>(p);
    }
}

// Whether the user is to be told that the own scenes cannot be listed, and
// in which words (as they stood when the listing failed); told: the user was
// told, and they have not been read since.
struct OwnListNotice {
    bool due = false;
    bool told = false;
    QString message;
};
// Whether the last listing left the own scenes out.
bool ownScenesLeftOut = false;
OwnListNotice& ownListNotice()
{
    static OwnListNotice notice;
    return notice;
}

}  // namespace

QString OwnScenesNotListedMessage()
{
    return QStringLiteral("保存されているデータを読み込めなかったため、一覧に表示できません。\r\n\r\n"
                          "データベースのファイル「%1」を確かめてから、もう一度開いてください。")
               .arg(QDir::toNativeSeparators(gUserDbPath))
         + RefusedDatabaseFileWords();
}

// ---- The list ---------------------------------------------------------------------------

void ForgetOwnScenesNotListedTold() { ownListNotice() = {}; }

void TellOwnScenesNotListed()
{
    OwnListNotice& notice = ownListNotice();
    if (!notice.due)
        return;
    notice.due = false;
    notice.told = true;
    MsgBox(notice.message);
}

void ListOwnScenes(bool keysOnly)
{
    // The user's own scenes that cannot be read (the database not open,
    // something that is no file at its names, or it cannot be read now) cost
    // the list those rows, not the samples and the built-in scenes; the user
    // is told once for each opening of a list while they cannot be read.
    const FileFailureRoad road;
    try {
        RefuseWhatIsNoFile(gUserDbPath);
        SceneListSqlMake(0, keysOnly);
        ownListNotice() = {};
        ownScenesLeftOut = false;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("b0230-"), e);
        ownScenesLeftOut = true;
        gSceneCount = 0;
        gSceneList.Redim(0);
        OwnListNotice& notice = ownListNotice();
        if (!notice.told) {
            notice.due = true;
            notice.message = OwnScenesNotListedMessage();
        }
    }
}

quint64 UserDatabaseGenerationNow()
{
    // A read makes the store look at the name first, and take up another
    // file found there, or the file a start could not open once what kept
    // it from opening it is gone. One that fails is met again by the road
    // that follows, which tells it.
    const FileFailureRoad look(FileFailureRoad::Tells::Itself);
    try {
        gUserDb.MeetFileAtName();
    } catch (const std::exception&) {
    }
    return UserDatabaseGeneration();
}

bool OwnScenesLeftOut() { return ownScenesLeftOut; }

bool ListRowsToReadAgain(quint64 generation, bool leftOut)
{
    if (UserDatabaseGenerationNow() != generation)
        return true;
    if (!leftOut)
        return false;
    // The rows lack the own scenes: whether they can be read now (the
    // listing that follows tells what stands in the way, when anything).
    const FileFailureRoad look(FileFailureRoad::Tells::Itself);
    try {
        RefuseWhatIsNoFile(gUserDbPath);
        gUserDb.Select(QStringLiteral("SELECT 1 FROM PwData05Tbl01 LIMIT 1")).Next();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LoadSceneList()
{
    gSceneCount = 0;
    gSceneList.Redim(0);
    ListOwnScenes(false);
    if (gSampleDb.IsOpen())
        SceneListSqlMake(1);
    if (gMenuArea == QLatin1String("Sakusen")) {
        GameSampleHeaderSet();
    } else {
        PlayDataMakeSample();
    }
}

void FillSceneCombo(SceneCombo& combo, const QString& sceneId)
{
    LoadSceneList();
    TellOwnScenesNotListed();
    combo.Clear();
    if (gSceneCount <= 0)
        return;
    const bool everyEntry = gMenuArea == QLatin1String("Sakusen");
    int selected = -1;
    for (short i = 1; i <= gSceneCount; ++i) {
        const SceneListEntry& e = gSceneList[i];
        if (!everyEntry && !e.dt033.contains(gSelThemeList))
            continue;
        const int position = combo.AddItem(Trim(e.dt023), i);
        if (Trim(e.Scene_ID) == sceneId)
            selected = position;
    }
    if (selected >= 0) {
        combo.SelectItem(selected);
        return;
    }
    GameDefaultDataMake();
}

void PickSceneFromList(short n)
{
    SceneTblToSceneData(n);
    SceneHeader& h = gSceneHeader;
    if (gGameCategory == 11
        && (h.dt043.contains(QStringLiteral("８人制ピッチ")) || h.dt043.contains(QStringLiteral("フットサル"))))
        h.dt043 = QStringLiteral("標準ピッチ");
    if (h.dt007 == 0)
        h.dt007 = 5.0;
    h.dt009 = 1;
    h.dt021 = 2;
    h.dt022 = 0;
    h.dt030 = 0;
    h.dt031 = 0;
    h.dt034 = QString(40, u' ');
    h.dt035 = QString(40, u' ');
    h.dt036 = QString(40, u' ');
    h.dt042 = 0;
    h.dt049 = 0;
}

void SceneDataToSceneTbl(short n)
{
    SceneDataToSceneTbl01(n);
    SceneDataToSceneTbl02(n);
}

void SceneDataToSceneTbl01(short n)
{
    if (!inList(n)) {
        MsgBox(QStringLiteral("SceneDataToSceneTbl01エラー"));
        return;
    }
    SceneListEntry& e = gSceneList[n];
    const SceneHeader& h = gSceneHeader;
    e.Scene_ID = h.Scene_ID;
    e.Game_ID = h.Game_ID;
    e.dt001 = h.dt001;
    e.dt002 = h.dt002;
    e.dt023 = h.dt023;
}

void SceneDataToSceneTbl02(short n)
{
    if (!inList(n)) {
        MsgBox(QStringLiteral("SceneDataToSceneTbl02エラー"));
        return;
    }
    SceneListEntry& e = gSceneList[n];
    const SceneListEntry kept = e;
    e = gSceneHeader;
    e.Scene_ID = kept.Scene_ID;
    e.Game_ID = kept.Game_ID;
    e.dt001 = kept.dt001;
    e.dt002 = kept.dt002;
    e.dt023 = kept.dt023;
}

void SceneTblToSceneData(short n)
{
    SceneListEntry& e = gSceneList[n];
    if (e.keysOnly)
        CompleteSceneEntries({&e});
    gSceneHeader = e;
}

void AppendSceneListEntry()
{
    const short n = static_cast<short>(CheckInt16(static_cast<long long>(gSceneCount) + 1));
    gSceneCount = n;
    gSceneList.RedimPreserve(n);
    SceneDataToSceneTbl(n);
}

// ---- Where a scene is listed ------------------------------------------------------------

bool ListShowsMarker(short marker, short level, bool diagrams)
{
    if (diagrams)
        return level > 1 || marker < 2;
    return marker < level;
}

bool ListHereShowsMarker(short marker)
{
    if (gOperationLevel <= 0)
        return true;
    return ListShowsMarker(marker, gOperationLevel, gMenuArea == QLatin1String("Sakusen"));
}

short MarkerKeptHere(short marker)
{
    while (marker > 0 && !ListHereShowsMarker(marker))
        --marker;
    return marker;
}

QString ListedElsewhereMessage()
{
    if (gMenuArea == QLatin1String("Sakusen"))
        return QStringLiteral("区間のある作戦図なので、次に一覧を開くときからは「普通操作」と「上級操作」の作戦図データに表示されます。");
    return QStringLiteral("区間のある場面なので、次に一覧を開くときからは「上級操作」のデータ選択に表示されます。");
}

// ---- Resets -------------------------------------------------------------------------------

void ResetAllSceneTables()
{
    ResetTeam1Roster();
    ResetTeam2Roster();
    ClearSceneDetailTables();
}

void ResetTeam1Roster() { resetRoster(1); }
void ResetTeam2Roster() { resetRoster(2); }

void ClearSceneDetailTables()
{
    ClearTimePoints(100);
    // The notes and coaching words of the scene shown before never pass to
    // the next one; a scene writes its own after this.
    ClearFrameNotes(100);
    ClearBallFrames(100);
    ResetTeam1Motion();
    ResetTeam2Motion();
    SetSpaceDefaults();
    ClearAreaSettings();
    ClearLinkLines();
}

void ResetDefaultRosters()
{
    ClearPlayerHeaderRow();
    DefaultTeam1Roster();
    DefaultTeam2Roster();
}

}  // namespace kv
