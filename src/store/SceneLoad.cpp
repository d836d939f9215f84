#include "store/SceneLoad.h"

#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneArrays.h"
#include "scene/MotionState.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "store/DbValues.h"
#include "store/DigitizeFile.h"
#include "store/DatabaseFiles.h"
#include "store/MotionScaling.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <optional>

namespace kv {

namespace {

const QString kTableLoaderUnit = QStringLiteral("b0230-");

// The scenes whose last load read only a part of their rows, by id, with
// the user database's generation (the file at its name) of that load.
QHash<QString, quint64>& partlyRead()
{
    static QHash<QString, quint64> ids;
    return ids;
}
// How many SceneShownAgain scopes are open.
int gShownAgain = 0;
const QString kWhereId = QStringLiteral(" WHERE ") + SceneIdCondition();

// One field of a record from a value, converted to the field's type.
template <class Rec>
void setField(Rec& rec, const RowField<Rec>& field, const ColumnDef& column, const QVariant& v)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                rec.*member = column.type == ColumnType::Text ? DbToFixedText(v, column.size) : DbToText(v);
            else if constexpr (std::is_same_v<T, short>)
                rec.*member = DbToInt16(v);
            else if constexpr (std::is_same_v<T, int>)
                rec.*member = DbToInt32(v);
            else if constexpr (std::is_same_v<T, float>)
                rec.*member = DbToSingle(v);
            else
                rec.*member = DbToDouble(v);
        },
        field);
}

// Runs the statement and hands every row to each, in order.
template <class Each>
void readRows(SceneDatabase& db, const QString& sql, const QVariantList& values, Each each)
{
    SceneCursor c = db.Select(sql, values);
    while (c.Next())
        each(c);
}

// A read of a table's rows, its failure reported without stopping the
// other reads. A stored value the scene cannot hold (a number beyond its
// field, text in a number's place, a point beyond the last) is noted as the
// database's data damaged: the rows are not as the program writes them.
template <class Read>
bool guardedRead(SceneDatabase& db, Read read)
{
    return Guarded(kTableLoaderUnit, [&] {
        try {
            read();
        } catch (const AppError& e) {
            const int n = e.number();
            if ((n == err::Overflow || n == err::TypeMismatch || n == kSubscriptOutOfRange) && !FirstFileFailure())
                NoteFileRefused(db.Path(), FileFailure::Kind::Damaged);
            throw;
        }
    });
}

// A table loader: the statement kept in gSqlText, each row handled, failures
// reported without stopping the other loaders.
template <class Each>
bool tableLoader(SceneDatabase& db, const QString& table, const QString& orderBy, const QString& sceneId, Each each)
{
    return guardedRead(db, [&] {
        gSqlText = QStringLiteral("Select * FROM ") + table + kWhereId + QStringLiteral(" ORDER BY ") + orderBy
                   + QStringLiteral(" ;");
        readRows(db, gSqlText, {sceneId}, each);
    });
}

// Column names "<table>_dt001" .. "<table>_dt023", made once per table.
struct ColumnNames {
    QString names[24];
    explicit ColumnNames(const QString& table)
    {
        for (int n = 1; n <= 23; ++n)
            names[n] = QStringLiteral("%1_dt%2").arg(table).arg(n, 3, 10, QLatin1Char('0'));
    }
    const QString& operator()(int n) const { return names[n]; }
};

// The default of a time-point column that holds no value.
QVariant timePointDefault(int n)
{
    switch (n) {
    case 3: return QStringLiteral("0");
    case 5:
    case 10: return 3.0;
    case 7:
    case 8: return QString();
    case 15: return gSceneHeader.dt023;
    case 16: return gSceneHeader.dt024;
    default: return 0;
    }
}

void readTimePointRow(const SceneCursor& c)
{
    static const ColumnNames col(QStringLiteral("PwData05Tbl04"));
    const RowLayout<TimePointRec>& layout = TimePointLayout();
    const short p = DbToInt16(c.Value(col(1)));
    TimePointRec& rec = gTimePoints[p];
    for (int i = 0; i < layout.table->columns.size(); ++i) {
        const ColumnDef& column = layout.table->columns[i];
        QVariant v = c.Value(column.name);
        const int n = i;  // column i is dt(i) after Scene_ID
        if (n == 0) {
            rec.Scene_ID = v.isNull() ? QString(35, u' ') : DbToFixedText(v, 35);
            continue;
        }
        if (n == 15 || n == 16) {
            if (v.isNull() || Trim(v.toString()).isEmpty())
                v = timePointDefault(n);
        } else if (v.isNull()) {
            v = timePointDefault(n);
        }
        setField(rec, layout.fields[static_cast<size_t>(i)], column, v);
    }
    // Only 0 and 1 are key flags the program writes; any other positive flag
    // counts as a key point and is kept as 1, so a save stores every table of it.
    if (rec.dt002 > 1)
        rec.dt002 = 1;
}

void readFrameNoteRow(const SceneCursor& c)
{
    static const ColumnNames col(QStringLiteral("PwData05Tbl02"));
    const short p = DbToInt16(c.Value(col(1)));
    FrameNoteRec& note = gFrameNotes[p];
    auto text = [&](int n) {
        const QVariant v = c.Value(col(n));
        return v.isNull() ? QString() : v.toString();
    };
    for (int k = 1; k <= 9; ++k)
        note.Line(k) = text(k + 1);
    note.dt011 = DbToInt16(c.Value(col(11)));
    note.dt012 = DbToInt16(c.Value(col(12)));
    note.dt013 = text(13);
}

void readPlayerHeaderRow(const SceneCursor& c)
{
    static const ColumnNames col(QStringLiteral("PwData05Tbl03"));
    const RowLayout<PlayerHeaderRec>& layout = PlayerHeaderLayout();
    const short n = DbToInt16(c.Value(col(3)));
    const short team = DbToInt16(c.Value(col(2))) == 1 ? 1 : 2;
    PlayerHeaderRec& rec = team == 1 ? gTeam1Header[n] : gTeam2Header[n];
    for (int i = 0; i < layout.table->columns.size(); ++i) {
        const ColumnDef& column = layout.table->columns[i];
        const QVariant v = c.Value(column.name);
        if (i <= 1) {  // Scene_ID and the player id: a missing value is an empty text
            (i == 0 ? rec.Scene_ID : rec.dt001) = v.isNull() ? QString() : v.toString();
            continue;
        }
        setField(rec, layout.fields[static_cast<size_t>(i)], column, v);
    }
    (team == 1 ? gTeam1PieceState : gTeam2PieceState)[n].inUse = -1;
}

const ColumnNames& motionColumns()
{
    static const ColumnNames col(QStringLiteral("PwData05Tbl06"));
    return col;
}

// Positions of the motion columns dt001..dt023 in a cursor's rows.
struct MotionColumnIndexes {
    int at[24] = {};
    explicit MotionColumnIndexes(const SceneCursor& c)
    {
        for (int n = 1; n <= 23; ++n)
            at[n] = (n == 3 || n == 4) ? -1 : c.ColumnIndex(motionColumns()(n));
    }
};

void readMotionRow(const SceneCursor& c, const MotionColumnIndexes& ix, SceneGrid<PlayerMotionRec>& motion,
                   short slot)
{
    const short p = DbToInt16(c.ValueAt(ix.at[5]));
    PlayerMotionRec& m = motion(slot, p);
    const SceneHeader& h = gSceneHeader;
    auto v = [&](int n) { return c.ValueAt(ix.at[n]); };
    auto orDefault = [&](int n, const QVariant& d) {
        const QVariant x = v(n);
        return x.isNull() ? d : x;
    };
    m.dt006 = DbToInt16(v(6));
    m.dt007 = static_cast<float>(UnscaleMotionValue(DbToDouble(v(7)), h.dt015, kMotionXMultiplier));
    m.dt008 = static_cast<float>(UnscaleMotionValue(DbToDouble(v(8)), h.dt016, kMotionYMultiplier));
    m.dt009 = DbToSingle(v(9));
    m.dt010 = DbToInt16(v(10));
    m.dt011 = UnscaleMotionFacing(DbToDouble(v(11)), h.dt017);
    m.dt012 = DbToSingle(v(12));
    m.dt013 = DbToInt32(v(13));
    m.dt014 = DbToInt16(orDefault(14, 0));
    m.dt015 = DbToInt16(orDefault(15, 0));
    m.dt016 = DbToSingle(orDefault(16, 0));
    m.dt017 = DbToSingle(orDefault(17, 0));
    m.dt018 = DbToSingle(orDefault(18, 0));
    const QString blank = QStringLiteral(" ");
    m.dt019 = DbToText(orDefault(19, blank));
    m.dt020 = DbToText(orDefault(20, blank));
    m.dt021 = DbToText(orDefault(21, blank));
    m.dt022 = DbToText(orDefault(22, blank));
    m.dt023 = DbToInt16(orDefault(23, 1));
}

void loadPlayerMotions(SceneDatabase& db, const QString& sceneId, short team, short playerNumber, short slot)
{
    gSqlText = QStringLiteral("Select * FROM PwData05Tbl06") + kWhereId
               + QStringLiteral(" AND PwData05Tbl06_dt001 = ? AND PwData05Tbl06_dt002 = ?"
                                " ORDER BY PwData05Tbl06_dt005 ;");
    SceneGrid<PlayerMotionRec>& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
    std::optional<MotionColumnIndexes> ix;
    readRows(db, gSqlText, {sceneId, int(team), int(playerNumber)}, [&](const SceneCursor& c) {
        if (!ix)
            ix.emplace(c);
        readMotionRow(c, *ix, motion, slot);
    });
}

// The motion rows of both teams in one query: each row goes to every roster
// slot 1..team size whose player number it carries, as the per-player
// queries of LoadPlayerMotions1 and LoadPlayerMotions2 would place it. Each
// row fills its own point, so the rows are read in stored order (no sort).
void loadAllPlayerMotions(SceneDatabase& db, const QString& sceneId)
{
    QHash<int, QList<short>> byNumber[2];
    for (short team : {1, 2}) {
        const short size = team == 1 ? gTeam1Size : gTeam2Size;
        const SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
        for (short slot = 1; slot <= size; ++slot)
            byNumber[team - 1][roster[slot].dt003].append(slot);
    }
    static const QString columns = [] {
        QStringList names;
        for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
            names << motionColumns()(n);
        return names.join(QStringLiteral(", "));
    }();
    gSqlText = QStringLiteral("Select ") + columns + QStringLiteral(" FROM PwData05Tbl06") + kWhereId
               + QStringLiteral(" AND (PwData05Tbl06_dt001 = 1 OR PwData05Tbl06_dt001 = 2) ;");
    std::optional<MotionColumnIndexes> ix;
    readRows(db, gSqlText, {sceneId}, [&](const SceneCursor& c) {
        if (!ix)
            ix.emplace(c);
        const short team = DbToInt16(c.ValueAt(ix->at[1]));
        const QList<short> targets = byNumber[team - 1].value(DbToInt16(c.ValueAt(ix->at[2])));
        for (short slot : targets)
            readMotionRow(c, *ix, team == 1 ? gTeam1Motion : gTeam2Motion, slot);
    });
}

void reportDigitizeFile(const QString& what) { ReportError(QStringLiteral("basMotionMain"), err::PathFileAccess, what); }

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// What the load met in the place of a scene's digitise file, kept for the
// saves of the scene.
void seeDigitizeFile(const QString& id, DigitizeFileSeen::Kind kind, const QByteArray& digest = QByteArray())
{
    gDigitizeFilesSeen[id] = {kind, digest};
}

// Reads the scene's digitise file at `path` so that it is the one of the
// stored save, sets gDigitizeFilePath and notes what it met (for the id).
//  - A save whose rows were committed but whose file did not reach its place
//    left the file beside it (the staging path). When that one carries the
//    mark of the stored scene ("91" of the whole save, or "90" of its detail
//    rows as earlier versions wrote it) it is put in place, whatever lies
//    there; when
//    it cannot be, its data is read all the same and the user is told. A
//    staged file of another save belongs to a save that never committed and
//    is removed.
//  - A file with a mark is read only when the mark is that of the stored
//    scene ("91": the whole save; "90", written by earlier versions: the
//    detail rows); otherwise it is left unread and the user told.
//  - A file without a mark (earlier versions) is read as before.
// Errors of the file system reach the caller.
void loadDigitizeFile(SceneDatabase& db, const QString& sceneId, const QString& id, const QString& path)
{
    if (!gReadPitchImageFileHook) {
        // Nothing is read: a save keeps whatever lies there.
        gDigitizeFilesSeen.erase(id);
        if (QFileInfo::exists(path))
            gDigitizeFilePath = path;
        return;
    }
    std::optional<QString> saveMark;
    auto storedMark = [&] {
        if (!saveMark)
            saveMark = SceneSaveMark(db, sceneId);
        return *saveMark;
    };

    const QString staged = DigitizeStagingPathFor(path);
    // Only a regular file at the stage's own name is a staged file (a link
    // there is never followed); a save moves anything else aside.
    if (OwnPathKindOf(staged) == PathKind::Regular) {
        std::optional<QByteArray> stagedBytes;
        try {
            stagedBytes = ReadDigitizeFileBytes(staged);
        } catch (const std::exception&) {
        }
        const DigitizeSaveMark mark = stagedBytes ? DigitizeSaveMarkOf(*stagedBytes) : DigitizeSaveMark{};
        // Earlier versions marked it with the detail rows only.
        const bool ofStoredSave = (mark.kind == DigitizeSaveMark::Save && mark.value == storedMark())
                                  || (mark.kind == DigitizeSaveMark::Rows && mark.value == SceneRowsMark(db, sceneId));
        if (ofStoredSave) {
            if (!renameOver(staged, path)) {
                reportDigitizeFile(QStringLiteral("Digitise file %1 of the stored save cannot be put in place of %2")
                                       .arg(staged, path));
                ReadPitchImageBytes(*stagedBytes);
                // The file in the place is the one the stored save replaces.
                gDigitizeFilesSeen[id] = DigitizeFileNow(path);
                MsgBox(kDigitizeFileNotInPlaceMessage);
                return;
            }
        } else {
            QFile::remove(staged);
        }
    }

    if (!QFileInfo::exists(path)) {
        seeDigitizeFile(id, DigitizeFileSeen::Absent);
        return;
    }
    // Until it is read it counts as a file that could not be.
    seeDigitizeFile(id, DigitizeFileSeen::Unreadable);
    const std::optional<QByteArray> bytes = ReadDigitizeFileBytes(path);
    const QByteArray digest = bytes ? DigitizeBytesDigest(*bytes) : QByteArray();
    if (bytes) {
        const DigitizeSaveMark mark = DigitizeSaveMarkOf(*bytes);
        const bool belongs = mark.kind == DigitizeSaveMark::None
                             || (mark.kind == DigitizeSaveMark::Save && mark.value == storedMark())
                             || (mark.kind == DigitizeSaveMark::Rows && mark.value == SceneRowsMark(db, sceneId));
        if (!belongs) {
            seeDigitizeFile(id, DigitizeFileSeen::OtherSave, digest);
            reportDigitizeFile(
                QStringLiteral("Digitise file %1 belongs to another save of scene %2; not read").arg(path, sceneId));
            MsgBox(kDigitizeFileMismatchMessage);
            return;
        }
    }
    // A file over the size limit is refused by the reader, with its message.
    const int read = gReadPitchImageFileHook(path);
    seeDigitizeFile(id, !bytes ? DigitizeFileSeen::TooLarge : read == 1 ? DigitizeFileSeen::Read : DigitizeFileSeen::Invalid,
                    digest);
    gDigitizeFilePath = path;
}

// Names to the user the copies that a save kept beside the scene's digitise
// file at `path` and ended before it named them (it was killed or the
// program stopped): each still there is named once.
void tellKeptCopies(const QString& path)
{
    QStringList kept;
    try {
        const QStringList names = DigitizeKeptCopies(path);
        if (names.isEmpty())
            return;
        const QDir folder = QFileInfo(path).dir();
        for (const QString& name : names) {
            const QString file = folder.filePath(name);
            if (QFileInfo(file).isFile() && !kept.contains(file))
                kept << file;
        }
        if (!kept.isEmpty())
            MsgBox(DigitizeFilesKeptBeforeMessage(kept));
        SetDigitizeKeptCopies(path, {});
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("basMotionMain"), e);
    }
}

}  // namespace

// ---- Whole scene -------------------------------------------------------------------

void LoadScene(SceneDatabase& db, const QString& sceneId, short teamSize)
{
    // A scene read in part is told with what stood in the way of this read,
    // here and only here.
    const FileFailureRoad road(FileFailureRoad::Tells::Itself);
    gTeam1Size = teamSize;
    gTeam2Size = teamSize;
    ClearSceneData();
    // A scene read only in part is shown as far as it was read, the user is
    // told, and it is never saved over the stored scene (the rows not read
    // would be lost): it may be kept as a new scene.
    if (ReadSceneTables(db, sceneId)) {
        partlyRead().remove(Trim(sceneId));
    } else {
        // Told before only for the file at the name now.
        const quint64 generation = UserDatabaseGeneration();
        const bool toldBefore = gShownAgain > 0 && partlyRead().value(Trim(sceneId), ~quint64(0)) == generation;
        partlyRead().insert(Trim(sceneId), generation);
        if (!toldBefore)
            MsgBox(SceneNotReadMessage(db.Path()));
    }

    DigitizeTableClear();
    gDigitizeFilePath.clear();
    const QString id = Trim(gSceneHeader.Scene_ID);
    const QString path = DigitizeFilePathFor(id);
    if (!path.isEmpty()) {
        // A digitise file that cannot be read (a folder in its place, no
        // right to read it) costs the scene its photos, not the scene.
        try {
            loadDigitizeFile(db, sceneId, id, path);
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("basMotionMain"), e);
            DigitizeTableClear();
            gDigitizeFilePath.clear();
            gDigitizeFilesSeen[id] = {DigitizeFileSeen::Unreadable, {}};
            MsgBox(DigitizeFileUnreadableWords(path, &e));
        }
        tellKeptCopies(path);
    }

    RecalcMotion();
    gPitchLength = gSceneHeader.dt019;
    gPitchWidth = gSceneHeader.dt020;
}

void ClearSceneData()
{
    ResetDefaultRosters();
    ClearSceneDetailTables();
    SetDefaultSpaceSlots();
    ForgetScenePhotos();
}

void ForgetScenePhotos()
{
    DigitizeTableClear();
    gDigitizeFilePath.clear();
    ClearPhotoCalibration();
    if (gScenePhotoWorkResetHook)
        gScenePhotoWorkResetHook();
}

bool ReadSceneTables(SceneDatabase& db, const QString& sceneId)
{
    bool whole = true;
    const bool ran = Guarded(QStringLiteral("basMotionMain"), [&] {
        whole = LoadTimePoints(db, sceneId) && whole;
        gTimePoints[0].dt002 = 1;
        gTimePoints[0].dt006 = 1;
        whole = LoadFrameNotes(db, sceneId) && whole;
        whole = LoadBallFrames(db, sceneId) && whole;
        whole = LoadSpaces(db, sceneId) && whole;
        whole = LoadAreas(db, sceneId) && whole;
        whole = LoadLinkLines(db, sceneId) && whole;
        whole = LoadPlayers(db, sceneId) && whole;
    });
    return ran && whole;
}

SceneShownAgain::SceneShownAgain() { ++gShownAgain; }
SceneShownAgain::~SceneShownAgain() { --gShownAgain; }

bool SceneReadWhole(const QString& sceneId) { return !partlyRead().contains(Trim(sceneId)); }

QString SceneNotReadMessage(const QString& database)
{
    // Where the read met its cause, the cause is told after the words;
    // else the likely ones are named.
    const QString cause = RefusedDatabaseFileWords();
    const QString check = cause.isEmpty()
                              ? QStringLiteral("データベースのファイル「%1」が書き込み禁止になっていないか、ほかのプログラムが"
                                               "使っていないかを確かめてから、もう一度開いてください。")
                              : QStringLiteral("データベースのファイル「%1」を確かめてから、もう一度開いてください。");
    return QStringLiteral("場面のデータを読み込めませんでした（読み込めたのは一部だけです）。\r\n\r\n")
           + check.arg(QDir::toNativeSeparators(database))
           + QStringLiteral("この場面は、このままでは上書き保存できません。") + cause;
}

// ---- Table loaders -------------------------------------------------------------------

bool LoadTimePoints(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("PwData05Tbl04"), QStringLiteral("PwData05Tbl04_dt001"), sceneId,
                readTimePointRow);
}

bool LoadFrameNotes(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("PwData05Tbl02"), QStringLiteral("PwData05Tbl02_dt001"), sceneId,
                readFrameNoteRow);
}

bool LoadBallFrames(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("PwData05Tbl05"), QStringLiteral("PwData05Tbl05_dt001"), sceneId,
                [](const SceneCursor& c) {
                    ReadTbl05Row(c);
                    RowDataToBallData(static_cast<short>(CheckInt16(gBallRow.dt001)));
                });
}

bool LoadSpaces(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("Space"), QStringLiteral("Space_No"), sceneId, [](const SceneCursor& c) {
        ReadSpaceRow(c);
        RowToSpace(gSpaceRow.Space_No, static_cast<short>(CheckInt16(gSpaceRow.Time_No)));
    });
}

bool LoadAreas(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("PwData05Tbl07"), QStringLiteral("PwData05Tbl07_dt001"), sceneId,
                [](const SceneCursor& c) {
                    ReadTbl07Row(c);
                    RowDataToAreaData(gAreaRow.dt001);
                });
}

bool LoadLinkLines(SceneDatabase& db, const QString& sceneId)
{
    return tableLoader(db, QStringLiteral("PwData05Tbl08"), QStringLiteral("PwData05Tbl08_dt001"), sceneId,
                [](const SceneCursor& c) {
                    ReadTbl08Row(c);
                    RowDataToLinkData(gLinkRow.dt001);
                });
}

bool LoadPlayers(SceneDatabase& db, const QString& sceneId)
{
    return guardedRead(db, [&] {
        ResetTeam1Roster();
        ResetTeam2Roster();
        ResetLabelCounters();
        for (short p = 1; p <= 17; ++p)
            SetDefaultPlayerLabels1(p);
        ResetLabelCounters();
        for (short p = 1; p <= 17; ++p)
            SetDefaultPlayerLabels2(p);
        const QString id = Trim(sceneId);
        LoadPlayerHeaders(db, PlayerHeaderSelection(), PlayerHeaderValues(id));
        loadAllPlayerMotions(db, id);
    });
}

QString PlayerHeaderSelection()
{
    return kWhereId + QStringLiteral(" ORDER BY PwData05Tbl03_dt002, PwData05Tbl03_dt003 ");
}

QVariantList PlayerHeaderValues(const QString& sceneId) { return {Trim(sceneId)}; }

void LoadPlayerHeaders(SceneDatabase& db, const QString& selection, const QVariantList& values)
{
    readRows(db, QStringLiteral("Select * FROM PwData05Tbl03 ") + selection + QStringLiteral(" ;"), values,
             readPlayerHeaderRow);
}

void LoadPlayerMotions1(SceneDatabase& db, const QString& sceneId, short playerNumber, short slot)
{
    loadPlayerMotions(db, sceneId, 1, playerNumber, slot);
}

void LoadPlayerMotions2(SceneDatabase& db, const QString& sceneId, short playerNumber, short slot)
{
    loadPlayerMotions(db, sceneId, 2, playerNumber, slot);
}

// ---- Areas and link lines -------------------------------------------------------------

void ReadTbl07Row(const SceneCursor& cursor) { ReadRow(AreaLayout(), gAreaRow, cursor, 1); }

void RowDataToAreaData(short n)
{
    AreaRec& a = gAreaSettings[n];
    const AreaRow& r = gAreaRow;
    a.dt002 = r.dt002;
    a.dt003 = r.dt003;
    a.dt004 = r.dt004;
    a.dt005 = r.dt005;
    a.dt006 = r.dt006;
    a.dt007 = r.dt007;
    a.dt008 = r.dt008;
}

void RowDataToLinkData(short n)
{
    LinkLineRec& l = gLinkLines[n];
    const LinkRow& r = gLinkRow;
    l.dt002 = r.dt002;
    l.dt003 = r.dt003;
    l.dt004 = r.dt004;
    l.dt005 = r.dt005;
    l.dt006 = r.dt006;
}

// ---- Digitise file -------------------------------------------------------------------------

QString DigitizeStagingPathFor(const QString& path) { return path + QStringLiteral(".saving"); }

QByteArray DigitizeBytesDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

DigitizeFileSeen DigitizeFileNow(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {DigitizeFileSeen::Absent, {}};
    try {
        const std::optional<QByteArray> bytes = ReadDigitizeFileBytes(path);
        if (!bytes)
            return {DigitizeFileSeen::TooLarge, {}};
        return {DigitizeFileSeen::Read, DigitizeBytesDigest(*bytes)};
    } catch (const std::exception&) {
        return {DigitizeFileSeen::Unreadable, {}};
    }
}

QString DigitizeKeptNotePathFor(const QString& path) { return path + QStringLiteral(".kept"); }

QStringList DigitizeKeptCopies(const QString& path)
{
    // Read at every load of the scene: a named pipe in its place must not
    // hold the load, a folder or device is no note.
    QFile note;
    switch (OpenOwnFile(note, DigitizeKeptNotePathFor(path))) {
    case RegularOpen::Opened: break;
    case RegularOpen::Missing: return {};
    case RegularOpen::NotRegular:
    case RegularOpen::Failed:
        throw AppError(err::PathFileAccess, QStringLiteral("Note of kept digitise files not readable: ") + note.fileName());
    }
    QStringList names;
    for (const QString& line : QString::fromUtf8(note.read(1 << 20)).split(u'\n', Qt::SkipEmptyParts)) {
        // Only names within the digitise folder are taken from the note.
        const QString name = line.trimmed();
        if (!name.isEmpty() && name == PlainFileName(name))
            names << name;
    }
    return names;
}

void SetDigitizeKeptCopies(const QString& path, const QStringList& names)
{
    const QString note = DigitizeKeptNotePathFor(path);
    if (names.isEmpty()) {
        if (QFileInfo::exists(note) && !QFile::remove(note))
            throw AppError(err::PathFileAccess, QStringLiteral("Note of kept digitise files not removed: ") + note);
        return;
    }
    QString error;
    if (!SafeWriteOwnFile(note, (names.join(u'\n') + u'\n').toUtf8(), &error))
        throw AppError(err::PathFileAccess, QStringLiteral("Note of kept digitise files not written: ") + note + u' ' + error);
}

QString DigitizeFilesKeptBeforeMessage(const QStringList& keptAs)
{
    return QStringLiteral("前回の保存の途中で、読み込まなかったデジタイズデータのファイルを、削除せずに次の名前で残しました。\n")
           + keptAs.join(u'\n');
}

QString DigitizeFileUnreadableWords(const QString& path, const std::exception* cause)
{
    if (PathKindOf(path) == PathKind::Other)
        return kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + NotAFileMessage(path);
    if (const auto* notRead = dynamic_cast<const DigitizeFileNotRead*>(cause))
        return kDigitizeFileUnreadableMessage + QStringLiteral("\r\n\r\n") + notRead->Words();
    return kDigitizeFileUnreadableMessage;
}

QString DigitizeFilePathFor(const QString& sceneId)
{
    // Anchored at the very end: "$" alone would also accept a trailing line break.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]+")));
    if (!plain.match(sceneId).hasMatch() || gDigitizeFolder.isEmpty())
        return QString();
    QString folder = gDigitizeFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + sceneId + QStringLiteral("Digitize.csv");
}

}  // namespace kv
