#include "viewer/DataSelect.h"

#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "store/BuiltinRegistry.h"
#include "store/DatabaseFiles.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/MotionScaling.h"
#include "store/RowBuffers.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/SceneListQuery.h"
#include "store/ThemeState.h"

#include <QFileInfo>
#include <QHash>

namespace kv {

namespace {
const QString kViewKey = QStringLiteral("DataSelect/View");

// The point-0 motion rows of a stored scene by team and player number (the
// first stored row of each), read in one query.
struct PointZeroRow {
    QVariant dt006, dt007, dt008, dt009, dt011;
    qint64 stored = 0;  // the row's place in the table
};
using PointZeroRows = QHash<qint64, PointZeroRow>;

qint64 pointZeroKey(qint64 team, qint64 number) { return team * 65536 + number; }

PointZeroRows ReadPointZeroRows(SceneDatabase& db, const QString& id)
{
    PointZeroRows rows;
    SceneCursor c = db.Select(PointZeroMotionSql(), {id});
    const auto at = [&](int n) {
        return c.ColumnIndex(QStringLiteral("PwData05Tbl06_dt%1").arg(n, 3, 10, QLatin1Char('0')));
    };
    const int team = at(1), number = at(2), d6 = at(6), d7 = at(7), d8 = at(8), d9 = at(9), d11 = at(11);
    const int stored = c.ColumnIndex(QStringLiteral("StoredRow"));
    while (c.Next()) {
        // Team and number select rows as the engine compares them: whole
        // numbers only.
        const QVariant t = c.ValueAt(team), n = c.ValueAt(number);
        if (t.typeId() != QMetaType::LongLong || n.typeId() != QMetaType::LongLong)
            continue;
        const qint64 key = pointZeroKey(t.toLongLong(), n.toLongLong());
        // The rows come in the index's order: of two rows of one player the
        // one stored first counts, the row a query for that player alone
        // gives first.
        const qint64 place = c.ValueAt(stored).toLongLong();
        const auto kept = rows.constFind(key);
        if (kept == rows.cend() || place < kept->stored)
            rows.insert(key, {c.ValueAt(d6), c.ValueAt(d7), c.ValueAt(d8), c.ValueAt(d9), c.ValueAt(d11), place});
    }
    return rows;
}

// Point 0 of one team of a stored scene into its current-position records.
void ReadTeamPointZero(const PointZeroRows& rows, short team)
{
    SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
    SceneArray<PlayerMotionRec>& current = team == 1 ? gTeam1Current : gTeam2Current;
    const short size = team == 1 ? gTeam1Size : gTeam2Size;
    const SceneHeader& h = gSceneHeader;
    for (short i = 1; i <= size; ++i) {
        PlayerMotionRec& c = current[i];
        const short shown = roster[i].dt018;
        if (shown < 1) {
            c.dt023 = 0;
            continue;
        }
        const auto found = rows.constFind(pointZeroKey(team, roster[i].dt003));
        if (found == rows.constEnd()) {
            // A shown player without a row at point 0 is not drawn.
            c.dt023 = 0;
            continue;
        }
        const PointZeroRow& row = *found;
        c.dt006 = short(row.dt006.toInt());
        c.dt007 = float(UnscaleMotionValue(row.dt007.toDouble(), h.dt015, kMotionXMultiplier));
        c.dt008 = float(UnscaleMotionValue(row.dt008.toDouble(), h.dt016, kMotionYMultiplier));
        c.dt009 = row.dt009.toFloat();
        c.dt011 = UnscaleMotionFacing(row.dt011.toDouble(), h.dt017);
        c.dt023 = shown;
    }
}

void BuiltinPointZero(SceneArray<PlayerMotionRec>& current, SceneGrid<PlayerMotionRec>& motion,
                      const SceneArray<PlayerHeaderRec>& roster, short size)
{
    for (short i = 1; i <= size && i <= kPlayerBound; ++i) {
        current[i].dt007 = motion(i, 0).dt007;
        current[i].dt008 = motion(i, 0).dt008;
        current[i].dt023 = roster[i].dt018;
    }
}
}  // namespace

void ResetDataSelectState()
{
    gSelGridRow = 0;
    gSelListIndex = 0;
}

short DataSelectView()
{
    bool ok = false;
    const int v = settings::Value(kViewKey, 1).toString().toInt(&ok);
    return ok && v == 1 ? 1 : 0;
}

void SetDataSelectView(short mode) { settings::SetValue(kViewKey, int(mode == 1 ? 1 : 0)); }

SceneSource SceneSourceOf(const QString& dataKind)
{
    const QString k = Trim(dataKind);
    if (k == u"PAT" || k == u"MODEL")
        return SceneSource::Builtin;
    if (k == u"PwData")
        return SceneSource::Sample;
    return SceneSource::Own;
}

bool SceneEntryListed(const SceneListEntry& entry)
{
    if (!ListShowsMarker(entry.dt042, gOperationLevel, false))
        return false;
    return gSelCategoryKey.isEmpty() || entry.dt033.contains(gSelCategoryKey, Qt::CaseSensitive);
}

QList<short> GatherTacticsList()
{
    gSceneCount = 0;
    gSceneList.RedimPreserve(0);
    // The own scenes by their keys: the window reads the rest of the rows it
    // shows. Those that cannot be read are left out (the user told once),
    // and the list goes on without them.
    ListOwnScenes(true);
    if (gThemeNo >= 0) {
        if (gSampleDb.IsOpen() && QFileInfo::exists(gSampleDbPath))
            SceneListSqlMake(1);
        PlayDataMakeSample();
    }
    QList<short> listed;
    const short count = gSceneCount;
    for (short i = 1; i <= count; ++i)
        if (SceneEntryListed(gSceneList[i]))
            listed.append(i);
    return listed;
}

void SceneRowToEditData(short n)
{
    PickSceneFromList(n);
    SceneHeader& h = gSceneHeader;
    gSceneSeconds = h.dt007 == 0 ? 5.0 : h.dt007;
    gLastPoint = h.dt010 == 0 ? short(100) : h.dt010;
    if (Trim(h.dt050).isEmpty())
        h.dt050 = QString(40, u'0');
}

void LoadSelectedScene(SceneSource source, const QString& sceneId)
{
    gTeam1Size = 17;
    gTeam2Size = 17;
    ClearSceneData();
    switch (source) {
    case SceneSource::Builtin:
        gReadOnlyScene = 1;
        gDataSource = 21;
        PlayDataSetAll();
        gTeam1Size = 17;
        gTeam2Size = 17;
        RecalcMotion();
        break;
    case SceneSource::Sample:
        gReadOnlyScene = 1;
        gDataSource = 11;
        LoadScene(gSampleDb, Trim(sceneId), 17);
        break;
    case SceneSource::Own:
        gReadOnlyScene = 0;
        gDataSource = 0;
        LoadScene(gUserDb, Trim(sceneId), 17);
        break;
    }
}

bool SceneLoadCanWait(SceneSource source, const QString& sceneId)
{
    if (source == SceneSource::Builtin)
        return false;
    const QString path = DigitizeFilePathFor(Trim(sceneId));
    if (path.isEmpty())
        return true;
    // Whatever lies there, also a link to nothing, is met by the load.
    for (const QString& p : {path, DigitizeStagingPathFor(path), DigitizeKeptNotePathFor(path)}) {
        const QFileInfo info(p);
        if (info.exists() || info.isSymLink())
            return false;
    }
    return true;
}

void ThumbnailPositions(SceneSource source, const QString& sceneId, float factorX, float factorY, float factorFacing)
{
    gTeam1Size = 17;
    gTeam2Size = 17;
    if (source == SceneSource::Builtin) {
        ClearSceneData();
        gSceneHeader.Scene_ID = Trim(sceneId);
        PlayDataSetAll();
        gBallCurrent.dt003 = gBallFrames[0].dt003;
        gBallCurrent.dt004 = gBallFrames[0].dt004;
        BuiltinPointZero(gTeam1Current, gTeam1Motion, gTeam1Header, gTeam1Size);
        BuiltinPointZero(gTeam2Current, gTeam2Motion, gTeam2Header, gTeam2Size);
        return;
    }
    // A stored scene's picture needs its rosters and its pieces at point 0,
    // nothing else of a scene: the rest in memory stays as it was (the
    // selection reads the chosen scene again before acting on it), and the
    // default rosters make no player ids.
    ClearPlayerHeaderRow();
    DefaultRostersKeepingIds();
    const bool sample = source == SceneSource::Sample;
    gReadOnlyScene = sample ? 1 : 0;
    gDataSource = sample ? 11 : 0;
    gSceneHeader.dt015 = factorX;
    gSceneHeader.dt016 = factorY;
    gSceneHeader.dt017 = factorFacing;
    SetSceneCellPictureData(sample ? gSampleDb : gUserDb, sceneId);
}

void SetSceneCellPictureData(SceneDatabase& db, const QString& sceneId)
{
    const QString id = Trim(sceneId);
    {
        SceneCursor ball = db.Select(PointZeroBallSql(), {id});
        if (ball.Next()) {
            gBallCurrent.dt003 = ball.Value(QStringLiteral("PwData05Tbl05_dt003")).toFloat();
            gBallCurrent.dt004 = ball.Value(QStringLiteral("PwData05Tbl05_dt004")).toFloat();
        } else {
            gBallCurrent.dt003 = 0;
            gBallCurrent.dt004 = 0;
        }
    }
    LoadPlayerHeaders(db, PlayerHeaderSelection(), PlayerHeaderValues(id));
    const PointZeroRows rows = ReadPointZeroRows(db, id);
    ReadTeamPointZero(rows, 1);
    ReadTeamPointZero(rows, 2);
}

QString PointZeroBallSql()
{
    return QStringLiteral("Select * FROM PwData05Tbl05 WHERE ") + SceneIdCondition()
           + QStringLiteral(" AND PwData05Tbl05_dt001 = 0 ;");
}

QString PointZeroMotionSql()
{
    // Every column named is in the point-0 index, which answers the query alone.
    return QStringLiteral("Select rowid AS StoredRow, PwData05Tbl06_dt001, PwData05Tbl06_dt002, PwData05Tbl06_dt006,"
                          " PwData05Tbl06_dt007, PwData05Tbl06_dt008, PwData05Tbl06_dt009, PwData05Tbl06_dt011"
                          " FROM PwData05Tbl06 WHERE ")
           + SceneIdCondition() + QStringLiteral(" AND PwData05Tbl06_dt005 = 0 ;");
}

ThumbnailKey ThumbnailKeyOf(SceneSource source, const QString& sceneId, const QString& factorX,
                            const QString& factorY, const QString& factorFacing)
{
    const QString id = Trim(sceneId);
    ThumbnailKey key;
    const QChar bar = u'|';
    key.scene = QString::number(int(source)) + bar + id + bar + Trim(factorX) + bar + Trim(factorY) + bar
                + Trim(factorFacing) + bar + QString::number(gGameCategory);
    switch (source) {
    case SceneSource::Builtin: key.revision = 0; break;
    case SceneSource::Sample: key.revision = SampleDatabaseGeneration(); break;
    case SceneSource::Own:
        key.revision = StoredSceneRevision(id);
        // The file now at the name: a picture drawn from another is not kept.
        key.file = UserDatabaseGenerationNow();
        break;
    }
    return key;
}

QImage ThumbnailCache::Find(const ThumbnailKey& key) const
{
    const auto it = m_kept.constFind(key.scene);
    if (it == m_kept.constEnd() || it->revision != key.revision || it->file != key.file)
        return {};
    return it->picture;
}

void ThumbnailCache::Keep(const ThumbnailKey& key, const QImage& picture)
{
    m_kept.insert(key.scene, Kept{key.revision, key.file, picture});
}

}  // namespace kv
