#include "store/SceneSave.h"

#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/FileFailure.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "app/TextHelpers.h"
#include "store/DigitizeFile.h"
#include "store/DatabaseFiles.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneRowsRewrite.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace kv {

namespace {

const QString kSaveUnit = QStringLiteral("basMotionMain");

// The wait window for the time of a save (the shell's window paints as it
// is shown, before any row is touched).
class WaitScope {
public:
    WaitScope() { ShowWaitWindow(); }
    ~WaitScope() { Hide(); }
    void Hide()
    {
        if (m_shown)
            HideWaitWindow();
        m_shown = false;
    }

private:
    bool m_shown = true;
};

// What a save changes besides the database, put back when it fails.
struct SaveSnapshot {
    SceneHeader header;
    short openMode, dataSource, readOnly, dirty, listStale, team1Size, team2Size, sceneCount;
    int listIndex;
    QString digitizeFilePath;

    static SaveSnapshot Take()
    {
        return {gSceneHeader, gSceneOpenMode, gDataSource, gReadOnlyScene, gSceneDirty, gSceneListStale,
                gTeam1Size,   gTeam2Size,     gSceneCount, gSceneListIndex, gDigitizeFilePath};
    }
    void Restore() const
    {
        gSceneHeader = header;
        gSceneOpenMode = openMode;
        gDataSource = dataSource;
        gReadOnlyScene = readOnly;
        gSceneDirty = dirty;
        gSceneListStale = listStale;
        gTeam1Size = team1Size;
        gTeam2Size = team2Size;
        if (gSceneCount != sceneCount) {
            gSceneCount = sceneCount;
            gSceneList.RedimPreserve(sceneCount);
        }
        gSceneListIndex = listIndex;
        gDigitizeFilePath = digitizeFilePath;
    }
};

// Why a file in the place of a scene's digitise file is not the one a load
// read as the scene's, and the words its kept copy is named with.
enum class Unread { No, OtherSave, TooLarge, Unreadable, Invalid, PutThereLater };

QString unreadWords(Unread why)
{
    switch (why) {
    case Unread::OtherSave: return QStringLiteral("別の保存のファイル");
    case Unread::TooLarge: return QStringLiteral("大きすぎるファイル");
    case Unread::Unreadable: return QStringLiteral("読み込めないファイル");
    case Unread::Invalid: return QStringLiteral("正しくないファイル");
    case Unread::PutThereLater: return QStringLiteral("読み込み後に置かれたファイル");
    case Unread::No: break;
    }
    return QString();
}

// The digitise file of the scene being saved: written beside its place while
// the rows are written, put in place (or the old file removed) after commit.
//
// A file in its place that the scene's load did not read as the scene's
// (of another save, too large, unreadable, not a digitise file, or put there
// after the load: gDigitizeFilesSeen) is the user's and not this program's
// to replace, whatever it has become since: before the commit it is kept
// beside under a name that says why, noted beside the scene's file until the
// user is told where (a load tells when the save ended before it did).
class PendingDigitizeFile {
public:
    // Judges the file in the place of the scene's digitise file against what
    // the scene's load (or its last save) met there, before the save changes
    // it.
    void Inspect(const QString& sceneId)
    {
        m_inspectedId = sceneId;
        m_unread = Unread::No;
        // Without a way to write digitise files nothing is replaced.
        if (!gWritePitchImageFileHook)
            return;
        const QString path = DigitizeFilePathFor(sceneId);
        if (path.isEmpty())
            return;
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile())
            return;
        m_unread = unreadReason(path, sceneId);
    }

    void Prepare(const QString& sceneId)
    {
        m_id = sceneId;
        m_path = DigitizeFilePathFor(sceneId);
        if (m_path.isEmpty())
            return;
        // Something else in the place of the digitise files' folder hides
        // the scene's file: the save could not tell what it replaces, and
        // would store the scene as one without photos. It stops and names it.
        if (gWritePitchImageFileHook) {
            const QString folder = QFileInfo(m_path).path();
            if (FolderNameTaken(folder)) {
                m_folderRefused = folder;
                throw AppError(err::PathFileAccess, QStringLiteral("Not a folder in the digitise folder's place: ") + folder);
            }
        }
        if (sceneId != m_inspectedId)
            Inspect(sceneId);
        if (m_unread != Unread::No)
            keepAside();
        moveOddStageAside();
        // A file that an earlier save left beside its place belongs to the
        // rows now being replaced.
        QFile::remove(DigitizeStagingPathFor(m_path));
        if (!gWritePitchImageFileHook)
            return;
        bool photo = false;
        for (short p = 0; p <= 100 && !photo; ++p)
            photo = gTimePoints[p].dt002 == 1 && DigitizeRowHasPhoto(p);
        // A save without photos over an existing file stages a file without
        // rows: until it has replaced the old one, a load finds it by its
        // mark and never takes the old file for this save's.
        const QFileInfo old(m_path);
        if (!photo && !old.exists() && !old.isSymLink())
            return;
        m_temp = DigitizeStagingPathFor(m_path);
        QFile::remove(m_temp);
        // The stage is no file the user knows, and none is left at its name
        // when the save fails: what the system refused is told of the
        // digitise file (or its folder).
        const FileFailureNamedAs named(m_temp, m_path);
        try {
            if (photo)
                gWritePitchImageFileHook(m_temp, 0);
            else
                WriteEmptyPitchImageFile(m_temp);
        } catch (const AppError& e) {
            // Something another program put at the stage's name meanwhile
            // is named to the user.
            if (e.description().contains(NotAFileMessage(m_temp)))
                m_stageRefused = m_temp;
            throw;
        }
        m_empty = !photo;
        if (OwnPathKindOf(m_temp) != PathKind::Regular) {
            m_stageRefused = m_temp;
            throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not written: ") + m_path);
        }
        // The file carries the mark of the rows and the header just
        // written: a load then tells a file of another save from this one,
        // and finds this one beside its place when the save ends before it
        // is put there.
        appendMark(m_temp, SceneSaveMark(gUserDb, sceneId));
    }

    // After commit: the new file in place, or no file at all.
    void Finish()
    {
        gDigitizeFilePath.clear();
        if (m_path.isEmpty())
            return;
        if (!m_temp.isEmpty()) {
            // Only the stage this save wrote is put in place; the rename
            // replaces the name itself (also a link put there), never what
            // a link leads to, and needs no right to write the file.
            if (OwnPathKindOf(m_temp) != PathKind::Regular) {
                m_stageRefused = m_temp;
                m_temp.clear();
                throw AppError(err::PathFileAccess, QStringLiteral("Not a file in the digitise stage's place: ") + m_path);
            }
            if (!renameFile(m_temp, m_path)) {
                // Left beside its place: a load reads it and tries again.
                m_temp.clear();
                throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not replaced: ") + m_path);
            }
            m_temp.clear();
            gDigitizeFilePath = m_path;
            // A file without rows stands for no file; where it cannot be
            // removed it stays, read as a scene without photos.
            if (m_empty && QFile::remove(m_path))
                gDigitizeFilePath.clear();
            return;
        }
        // Without a way to write digitise files, an existing one is kept:
        // it may hold photo mappings this program cannot write back.
        if (!gWritePitchImageFileHook)
            return;
        // The name goes (a read-only file too, a link itself): nothing it
        // leads to is touched.
        if (OwnPathKindOf(m_path) != PathKind::Absent) {
            if (!removeName(m_path))
                throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not removed: ") + m_path);
        }
    }

    void Discard()
    {
        if (!m_temp.isEmpty() && !m_committed)
            QFile::remove(m_temp);
        m_temp.clear();
        // A save that did not commit leaves the kept file where it was.
        if (!m_aside.isEmpty() && !m_committed && MoveToFreeName(m_aside, m_path)) {
            unlist(m_aside);
            m_aside.clear();
        }
    }
    // After commit: what the save left in the place is what the next save
    // of the scene may replace.
    void NoteWhatIsLeft() const
    {
        if (!m_path.isEmpty())
            gDigitizeFilesSeen[m_id] = DigitizeFileNow(m_path);
    }
    // The user has been told where the kept file is.
    void Told() { unlist(m_aside); }
    // The rows are committed: from here on the staged file belongs to the
    // stored scene and is kept, put in place or not.
    void Committed() { m_committed = true; }

    // Where the file found in the scene's place was kept, or empty.
    const QString& KeptAside() const { return m_aside; }
    // The scene's digitise file, once prepared.
    const QString& Path() const { return m_path; }
    // Where what was found in the stage's place was moved, or empty.
    const QString& StageMovedTo() const { return m_stageAside; }
    // The stage's place, when what lies there could not be moved.
    const QString& StageRefused() const { return m_stageRefused; }
    // The digitise files' folder, when something else lies in its place.
    const QString& FolderRefused() const { return m_folderRefused; }

    ~PendingDigitizeFile() { Discard(); }

private:
    static bool renameFile(const QString& from, const QString& to)
    {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        // A refused right is the folder's when the system refuses the
        // folder's change too, else the file's at the name (its flags).
        const int code = errno;
        const QByteArray folder = QFile::encodeName(QFileInfo(to).absolutePath());
        const bool folders = (code != EACCES && code != EPERM) || ::access(folder.constData(), W_OK | X_OK) != 0;
        NoteSystemFailure(to, code, folders);
        return false;
    }
    // Removes the name itself (a link too, never what it leads to).
    static bool removeName(const QString& path)
    {
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            return true;
        NoteSystemFailure(path, errno, true);
        return false;
    }
    // Judged from what the load met, never from what the file has become
    // since: a file the load refused stays refused when it is mended in the
    // meantime, and the same bytes only are the ones it read.
    static Unread unreadReason(const QString& path, const QString& sceneId)
    {
        const auto seen = gDigitizeFilesSeen.find(sceneId);
        if (seen == gDigitizeFilesSeen.end())
            return Unread::PutThereLater;
        const DigitizeFileSeen now = DigitizeFileNow(path);
        const bool same = now.kind == DigitizeFileSeen::Read && !seen->second.digest.isEmpty()
                          && now.digest == seen->second.digest;
        switch (seen->second.kind) {
        case DigitizeFileSeen::Absent: return Unread::PutThereLater;
        case DigitizeFileSeen::Read: return same ? Unread::No : Unread::PutThereLater;
        default: break;
        }
        // Refused bytes that are no longer there were put there later; a
        // file the load could not read at all is taken for the one it met.
        if (!seen->second.digest.isEmpty() && !same)
            return Unread::PutThereLater;
        switch (seen->second.kind) {
        case DigitizeFileSeen::OtherSave: return Unread::OtherSave;
        case DigitizeFileSeen::TooLarge: return Unread::TooLarge;
        case DigitizeFileSeen::Invalid: return Unread::Invalid;
        default: return Unread::Unreadable;
        }
    }
    // Takes a kept copy off the note beside the scene's file.
    void unlist(const QString& aside) const
    {
        if (aside.isEmpty() || !m_noted)
            return;
        try {
            QStringList names = DigitizeKeptCopies(m_path);
            if (names.removeAll(QFileInfo(aside).fileName()) > 0)
                SetDigitizeKeptCopies(m_path, names);
        } catch (const std::exception& e) {
            ReportError(kSaveUnit, e);
        }
    }
    // The file in the scene's place moved beside it, under a name not yet
    // taken that says why it was not read. Throws when it cannot be moved:
    // the save then stops and the file stays where it is.
    void keepAside()
    {
        QString base = m_path;
        if (base.endsWith(QStringLiteral(".csv")))
            base.chop(4);
        const QString words = unreadWords(m_unread);
        auto nameOf = [&](int n) {
            return base + u'（' + words + (n > 1 ? u' ' + QString::number(n) : QString()) + QStringLiteral("）.csv");
        };
        QString aside;
        for (int n = 1;; ++n) {
            aside = nameOf(n);
            if (OwnPathKindOf(aside) != PathKind::Absent && n < kMostAsideNames)
                continue;
            // Noted first: a save that ends before it tells the user leaves
            // the note to the next load. The note only serves that telling:
            // where it cannot be kept (a folder or a pipe in its place, no
            // right to write it) the file is kept beside all the same and
            // this save names it.
            m_noted = false;
            try {
                SetDigitizeKeptCopies(m_path, DigitizeKeptCopies(m_path) << QFileInfo(aside).fileName());
                m_noted = true;
            } catch (const std::exception& e) {
                ReportError(kSaveUnit, e);
            }
            // Moved only to a name where nothing lies: what another program
            // puts there meanwhile is never replaced, and the next name is
            // tried.
            bool taken = false;
            if (MoveToFreeName(m_path, aside, &taken))
                break;
            unlist(aside);
            if (!taken || n >= kMostAsideNames)
                throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not kept aside: ") + m_path);
        }
        m_aside = aside;
        m_unread = Unread::No;
    }
    // The stage's name is the program's own: a folder, pipe, device or link
    // found there (none of which a save leaves) is no stage of an earlier
    // save. It is moved beside, never followed, emptied or removed, under a
    // name not yet taken, and the user is told where; the save then stages
    // its file as always. Throws when it cannot be moved: the save stops.
    void moveOddStageAside()
    {
        const QString stage = DigitizeStagingPathFor(m_path);
        if (OwnPathKindOf(stage) != PathKind::Other)
            return;
        QString aside;
        for (int n = 1;; ++n) {
            aside = n == 1 ? stage + QStringLiteral("（ファイルではないもの）")
                           : stage + QStringLiteral("（ファイルではないもの %1）").arg(n);
            if (OwnPathKindOf(aside) != PathKind::Absent && n < kMostAsideNames)
                continue;
            bool taken = false;
            if (MoveToFreeName(stage, aside, &taken))
                break;
            if (!taken || n >= kMostAsideNames) {
                m_stageRefused = stage;
                throw AppError(err::PathFileAccess,
                               QStringLiteral("Not a file in the digitise stage's place: ") + stage);
            }
        }
        m_stageAside = aside;
    }
    // The stage written again with the mark at its end, as a whole: never
    // opened in place, where another program may have put a link or
    // another name of a file of its own.
    void appendMark(const QString& path, const QString& mark)
    {
        RegularOpen opened = RegularOpen::Failed;
        std::optional<QByteArray> bytes = ReadOwnFile(path, kDigitizeFileMaxBytes, &opened);
        QString error;
        if (bytes && SafeWriteOwnFile(path, *bytes + DigitizeSaveMarkLine(mark), &error))
            return;
        if (opened == RegularOpen::NotRegular || error == NotAFileMessage(path))
            m_stageRefused = path;
        throw AppError(err::PathFileAccess, QStringLiteral("Digitise file not written: ") + path + u' ' + error);
    }
    // Names tried for a file moved aside before the save gives up.
    static constexpr int kMostAsideNames = 1000;
    QString m_inspectedId;
    Unread m_unread = Unread::No;
    QString m_id;
    QString m_path;
    QString m_temp;
    QString m_aside;
    QString m_stageAside;
    QString m_stageRefused;
    QString m_folderRefused;
    bool m_empty = false;
    bool m_committed = false;
    // Whether the kept copy stands in the note beside the scene's file.
    bool m_noted = false;
};

long long headerRowCount(const QString& sceneId)
{
    SceneCursor c = gUserDb.Select(
        QStringLiteral("SELECT COUNT(*) AS n FROM PwData05Tbl01 WHERE ") + SceneIdCondition(), {sceneId});
    return c.Next() ? c.Value(QStringLiteral("n")).toLongLong() : 0;
}

QString themeTextByArea()
{
    return gMenuArea == QLatin1String("Sakusen") ? QStringLiteral("テーマ　作戦図の作成")
                                                 : QStringLiteral("テーマ　戦術分析の作成");
}

void drawScalingFactors()
{
    SeedRandom(static_cast<unsigned>(Now().toMSecsSinceEpoch()));
    gSceneHeader.dt015 = static_cast<float>(Rnd() * 3 + 1);
    gSceneHeader.dt016 = static_cast<float>(Rnd() * 3 + 1);
    gSceneHeader.dt017 = static_cast<float>(Rnd() * 3 + 1);
}

void newIdentity(const QString& name)
{
    SceneHeader& h = gSceneHeader;
    h.Game_ID = PadTo(MakeGameId(), 35);
    h.Scene_ID = PadTo(QStringLiteral("GmSc") + NewUniqueId(), 35);
    h.dt024 = PadTo(themeTextByArea(), 60);
    h.dt001 = static_cast<short>(CheckInt16(static_cast<long long>(gMaxSceneNumber) + 1));
    h.dt002 = static_cast<float>(gMaxSceneNumber + 1.1);
    h.dt023 = PadTo(name, 60);
    h.dt007 = gSceneSeconds;
}

// A section without a time of its own plays the header's time: before a save
// gives the header the board's time, such a section takes the time it has
// played so far.
void keepSectionTimesBeforeNewIdentity()
{
    if (gSceneHeader.dt007 != gSceneSeconds)
        KeepSectionTimes();
}

// A new scene's number counts as shown, so the next new scene gets the next one.
void keepSceneNumber()
{
    if (gSceneHeader.dt001 > gMaxSceneNumber)
        gMaxSceneNumber = gSceneHeader.dt001;
}

void fillTimePointRow(short p)
{
    const TimePointRec& t = gTimePoints[p];
    TimePointRec& r = gTimePointRow;
    r.dt001 = p;
    r.dt002 = t.dt002;
    r.dt003 = TrimOrBlank(t.dt003);
    r.dt004 = t.dt004;
    r.dt005 = t.dt005;
    r.dt006 = t.dt006;
    r.dt007 = TrimOrBlank(t.dt007);
    r.dt008 = TrimOrBlank(t.dt008);
    r.dt009 = t.dt009;
    r.dt010 = t.dt010;
    r.dt011 = t.dt011;
    r.dt012 = t.dt012;
    r.dt013 = t.dt013;
    r.dt014 = t.dt014;
    r.dt015 = TrimOrBlank(t.dt015);
    r.dt016 = TrimOrBlank(t.dt016);
    r.dt017 = t.dt017;
    r.dt018 = t.dt018;
}

// Writes again every detail row of the current scene and prepares
// its digitise file. Throws on the first failure; the caller's transaction
// undoes what was done.
void writeRows(PendingDigitizeFile& file, bool& notStored)
{
    const QString id = Trim(gSceneHeader.Scene_ID);
    gSceneHeader.Scene_ID = PadTo(id, 35);
    gPlayerHeaderRow.Scene_ID = PadTo(id, 35);
    gPlayerMotionRow.Scene_ID = PadTo(id, 35);
    if (headerRowCount(id) < 1) {
        notStored = true;
        throw AppError(err::DatabaseError, QStringLiteral("No header row for scene ") + id);
    }

    // The stored rows are overwritten in order; rows beyond them are added
    // and rows left over deleted.
    SceneRowsRewrite rewrite(gUserDb, id);

    const short last = gLastPoint;
    auto key = [](short p) { return gTimePoints[p].dt002; };
    for (short p = 0; p <= last; ++p) {
        if (key(p) <= 0)
            continue;
        gFrameNoteRow.Scene_ID = PadTo(id, 35);
        FrameNoteToRowData(p);
        gFrameNoteRow.dt001 = p;
        InsertFrameNote();
    }
    for (short p = 0; p <= last; ++p) {
        if (key(p) <= 0)
            continue;
        fillTimePointRow(p);
        InsertTimePoint();
    }
    for (short p = 0; p <= last; ++p) {
        if (key(p) <= 0)
            continue;
        BallDataToRowData(p);
        InsertTbl05Row(gUserDb);
    }
    for (short team : {1, 2}) {
        const short size = team == 1 ? gTeam1Size : gTeam2Size;
        for (short player = 1; player <= size; ++player) {
            if (team == 1)
                Team1ToPlayerHeaderRow(player);
            else
                Team2ToPlayerHeaderRow(player);
            gPlayerHeaderRow.Scene_ID = gSceneHeader.Scene_ID;
            gPlayerHeaderRow.dt002 = team;
            InsertPlayerHeader();
        }
    }
    for (short team : {1, 2}) {
        const short size = team == 1 ? gTeam1Size : gTeam2Size;
        for (short player = 1; player <= size; ++player) {
            for (short p = 0; p <= last; ++p) {
                if (key(p) != 1)
                    continue;
                if (team == 1)
                    Team1MotionToRow(player, p);
                else
                    Team2MotionToRow(player, p);
                InsertPlayerMotion();
            }
        }
    }
    for (short slot = 0; slot <= 4; ++slot) {
        for (short p = 0; p <= last; ++p) {
            if (key(p) != 1)
                continue;
            gSpaceRow.Scene_ID = gSceneHeader.Scene_ID;
            SpaceToRow(slot, p);
            InsertSpaceRow();
        }
    }
    for (short area = 0; area <= 9; ++area) {
        gAreaRow.Scene_ID = gSceneHeader.Scene_ID;
        AreaDataToRowData(area);
        InsertTbl07Row();
    }
    for (short link = 0; link <= 15; ++link) {
        gLinkRow.Scene_ID = gSceneHeader.Scene_ID;
        LinkDataToRowData(link);
        InsertTbl08Row();
    }
    rewrite.Finish();

    file.Prepare(id);
}

// One save: the header step and every row in one transaction, under the
// wait window. On failure everything is put back and the user is told; a
// scene the database at its name does not hold (no header row to write the
// rows under, or a header step that found its source missing) with
// SceneNotStoredMessage and notStoredAdvice.
template <class HeaderStep>
bool runSave(HeaderStep headerStep, const QString& notStoredAdvice = QString())
{
    WaitScope wait;
    const SaveSnapshot before = SaveSnapshot::Take();
    PendingDigitizeFile file;
    auto tellKeptAside = [&] {
        if (!file.StageMovedTo().isEmpty()) {
            wait.Hide();
            MsgBox(DigitizeStageMovedAsideMessage(DigitizeStagingPathFor(file.Path()), file.StageMovedTo()));
        }
        if (file.KeptAside().isEmpty())
            return;
        wait.Hide();
        MsgBox(DigitizeFileKeptAsideMessage(file.KeptAside()));
        file.Told();
    };
    auto stageRefusedWords = [&] {
        return file.StageRefused().isEmpty() ? QString()
                                             : QStringLiteral("\r\n\r\n") + NotAFileMessage(file.StageRefused());
    };
    const FileFailureRoad road;
    bool notStored = false;
    // The save is stored, told as failed by its last step (the sync of the
    // database's folder): it goes on as stored, and the user is told so.
    QString storedNotLasting;
    try {
        file.Inspect(Trim(gSceneHeader.Scene_ID));
        SceneDatabase::Transaction tx(gUserDb);
        headerStep(notStored);
        writeRows(file, notStored);
        if (StoredNotLasting(kSaveUnit, [&] { tx.Commit(); }))
            storedNotLasting = SaveFailedMessage();
        file.Committed();
    } catch (const std::exception& e) {
        NoteValueFailure(e);
        file.Discard();
        before.Restore();
        ReportError(kSaveUnit, e);
        wait.Hide();
        // What stood in the save's way is named: the digitise file's stage
        // or folder, else what the database met.
        if (notStored)
            MsgBox(SceneNotStoredMessage(kSaveFailedMessage, notStoredAdvice));
        else if (file.StageRefused().isEmpty() && file.FolderRefused().isEmpty())
            MsgBox(SaveFailedMessage());
        else
            MsgBox(kSaveFailedMessage + RefusedDatabaseFileWords() + stageRefusedWords()
                   + (file.FolderRefused().isEmpty()
                          ? QString()
                          : QStringLiteral("\r\n\r\n") + NotAFolderMessage(file.FolderRefused())));
        tellKeptAside();
        return false;
    }
    // The list keeps no copy of the header as it was before the save. The
    // save is stored whatever this reading meets.
    try {
        ReadBackSceneEntries(gSceneHeader.Scene_ID);
    } catch (const std::exception& e) {
        ReportError(kSaveUnit, e);
    }
    if (!storedNotLasting.isEmpty()) {
        wait.Hide();
        MsgBox(storedNotLasting);
    }
    {
        // What stood in the way of putting the file in place is its own
        // step's, never what a step before the commit noted.
        const FileFailureRoad finishing(FileFailureRoad::Tells::Itself);
        try {
            if (gSaveCommittedHook)
                gSaveCommittedHook();
            file.Finish();
        } catch (const std::exception& e) {
            // The rows are stored and the scene counts as saved; only its
            // digitise file could not be put in place. It stays beside its
            // place, where a load finds it by its mark; a file left from an
            // earlier save does not carry that mark and is not paired with
            // these rows.
            ReportError(kSaveUnit, e);
            wait.Hide();
            MsgBox(FailedStepMessage(kDigitizeFileNotSavedMessage, QStringLiteral("保存")) + stageRefusedWords());
        }
    }
    file.NoteWhatIsLeft();
    tellKeptAside();
    return true;
}

// A save of a new scene told as failed may have stored it all the same (a
// step after its commit failed, the sync of the database's folder): whether
// the database holds the header row of the scene tried; what stood in the
// way was told.
bool storedAllTheSame(const SceneHeader& tried)
{
    return !Trim(tried.Scene_ID).isEmpty() && SceneStoredNow(tried.Scene_ID) == StoredNow::Yes;
}

}  // namespace

bool SaveNewScene(const QString& name, const QString& subject)
{
    const short dirty = gSceneDirty;
    gSceneDirty = 0;
    const bool first = gSceneOpenMode == 1;
    SceneHeader tried;
    const bool saved = runSave([&](bool&) {
        if (!first)
            return;
        keepSectionTimesBeforeNewIdentity();
        NewSceneHeader();
        newIdentity(name);
        if (!Trim(subject).isEmpty())
            gSceneHeader.dt024 = PadTo(Trim(subject), 60);
        gSceneHeader.dt032 = PadTo(gSelCategoryKey, 40);
        gSceneHeader.dt033 = PadTo(gSelThemeList, 250);
        // A new scene is listed where it was made.
        gSceneHeader.dt042 = MarkerKeptHere(SectionMarker());
        drawScalingFactors();
        InsertNewSceneHeader();
        tried = gSceneHeader;
    });
    if (!saved) {
        // Stored all the same: the scene in memory is the stored one, so
        // that the next save writes its rows, never a second new scene.
        if (first && storedAllTheSame(tried)) {
            gSceneHeader = tried;
            gSceneOpenMode = 2;
            keepSceneNumber();
            gSceneListStale = 1;
        }
        gSceneDirty = dirty;
        return false;
    }
    if (first) {
        gSceneOpenMode = 2;
        keepSceneNumber();
    }
    return true;
}

bool SaveSceneAs(const QString& name)
{
    const QString trimmed = Trim(name);
    if (trimmed.isEmpty())
        return false;
    SceneHeader tried;
    const bool saved = runSave([&](bool&) {
        keepSectionTimesBeforeNewIdentity();
        newIdentity(trimmed);
        if (gDataSource > 20)
            drawScalingFactors();
        gSceneHeader.dt042 = SectionMarker();
        InsertNewSceneHeader();
        tried = gSceneHeader;
    });
    // The scene in memory is the user's own stored one from now on.
    const auto goOnOnTheStored = [] {
        gSceneOpenMode = 2;
        gDataSource = 1;
        gSceneListStale = 1;
        gReadOnlyScene = 0;
        keepSceneNumber();
    };
    if (!saved) {
        // Stored all the same: the next save writes its rows, never a second
        // new scene (its change stays to be saved, as the failure said).
        if (storedAllTheSame(tried)) {
            gSceneHeader = tried;
            goOnOnTheStored();
        }
        return false;
    }
    goOnOnTheStored();
    gSceneDirty = 0;
    return true;
}

bool OverwriteScene(const QString& partlyReadAdvice, const QString& notStoredAdvice)
{
    // A scene read only in part would lose the rows not read.
    if (!SceneReadWhole(gSceneHeader.Scene_ID)) {
        MsgBox(kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotOverwritten + partlyReadAdvice);
        return false;
    }
    const bool saved = runSave(
        [](bool&) {
            gSceneHeader.dt042 = SectionMarker();
            UpdateSceneHeader();
        },
        notStoredAdvice);
    if (saved)
        gSceneDirty = 0;
    return saved;
}

bool CopyOfShownSceneRefused()
{
    // A scene read only in part: the copy would lack the rows not read.
    if (SceneReadWhole(gSceneHeader.Scene_ID))
        return false;
    MsgBox(kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotCopied + kPartlyReadCheckAndReopen);
    return true;
}

bool AddSceneCopy(const QString& name)
{
    // The copy of a scene of the user's is made of what the database at its
    // name holds: a scene it does not hold (read from another file) is not
    // copied.
    const bool ownSource = gDataSource < 10;
    const QString sourceId = Trim(gSceneHeader.Scene_ID);
    if (CopyOfShownSceneRefused())
        return false;
    SceneHeader tried;
    const bool saved = runSave([&](bool& notStored) {
        if (ownSource && headerRowCount(sourceId) < 1) {
            notStored = true;
            throw AppError(err::DatabaseError, QStringLiteral("No header row for scene ") + sourceId);
        }
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = PadTo(QStringLiteral("GmSc") + NewUniqueId(), 35);
        h.dt002 = static_cast<float>(h.dt002 + 0.1);
        h.dt001 = static_cast<short>(CheckInt16(static_cast<long long>(gMaxSceneNumber) + 1));
        h.dt023 = PadTo(name, 60);
        // The copy is listed where it was made: with the marker a save
        // gives it, as far as that list shows such scenes.
        h.dt042 = MarkerKeptHere(SectionMarker());
        AppendSceneListEntry();
        gReadOnlyScene = 0;
        gSceneListIndex = gSceneCount;
        gDataSource = 2;
        gTeam1Size = 17;
        gTeam2Size = 17;
        InsertNewSceneHeader();
        tried = gSceneHeader;
    });
    if (saved) {
        keepSceneNumber();
    } else if (storedAllTheSame(tried)) {
        // Stored all the same: the copy is the scene in memory, as after
        // the save (the list that made it reads it back).
        gSceneHeader = tried;
        gReadOnlyScene = 0;
        gDataSource = 2;
        keepSceneNumber();
    }
    return saved;
}

void DrawScalingFactors() { drawScalingFactors(); }

QString DigitizeFileKeptAsideMessage(const QString& keptAs)
{
    return QStringLiteral("読み込まなかったデジタイズデータのファイルを、削除せずに次の名前で残しました。\n") + keptAs;
}

QString DigitizeStageMovedAsideMessage(const QString& stage, const QString& movedTo)
{
    return QStringLiteral("デジタイズデータの保存に使う「%1」に、ファイルではないもの（フォルダー、パイプ、デバイス、リンク）"
                          "があったため、次の名前に移してから保存しました。不要であれば削除してください。\n%2")
        .arg(QDir::toNativeSeparators(stage), QDir::toNativeSeparators(movedTo));
}

namespace {

// What stood in the way of a change at the user database, and what to do
// before the action (保存, 削除) is tried again: the file or folder where
// the first step failed and what the system said there, else a value that
// no field can hold, else that the database is not open.
QString storeRefusal(const QString& action)
{
    if (const std::optional<FileFailure> f = FirstFileFailure())
        return QStringLiteral("\r\n\r\n") + FileFailureWords(*f, action);
    const QString path = QDir::toNativeSeparators(gUserDbPath);
    if (!gUserDb.IsOpen())
        return QStringLiteral("\r\n\r\nデータベース「%1」が開かれていません。プログラムを終了し、"
                              "データベースのファイルを確かめてから、もう一度起動してください。")
            .arg(path);
    return QStringLiteral("\r\n\r\nデータベース「%1」に書き込めませんでした。").arg(path);
}

}  // namespace

// A value beyond what its field holds stops a change before the engine sees
// it: that is what stood in its way.
void NoteValueFailure(const std::exception& e)
{
    const auto* app = dynamic_cast<const AppError*>(&e);
    if (app && app->number() == err::Overflow)
        NoteFileRefused(QString(), FileFailure::Kind::Value);
}

namespace {

// What a change told as failed tells the user: that it was not done, and
// why; or, where it was stored and only the sync of the folder after it
// failed, that it was done and may not outlast a crash.
QString changeFailedMessage(const QString& failed, const QString& action)
{
    if (const std::optional<FileFailure> f = FirstFileFailure(); f && f->stored)
        return StoredNotLastingMessage(*f, action);
    return failed + storeRefusal(action);
}

}  // namespace

QString SaveFailedMessage() { return changeFailedMessage(kSaveFailedMessage, QStringLiteral("保存")); }

bool StoredNotLasting(const QString& unit, const std::function<void()>& change)
{
    try {
        change();
        return false;
    } catch (const ChangeStoredNotLasting& e) {
        ReportError(unit, e);
        return true;
    }
}

QString DeleteFailedMessage() { return changeFailedMessage(kDeleteFailedMessage, QStringLiteral("削除")); }

QString SceneNotStoredMessage(const QString& failed, const QString& advice)
{
    return failed
           + QStringLiteral("\r\n\r\nこの場面は、データベース「%1」にありません。データベースのファイルが置き換えられたか、"
                            "場面が削除されています。")
                 .arg(QDir::toNativeSeparators(gUserDbPath))
           + advice;
}

bool DeleteSceneTold(const QString& sceneId)
{
    const FileFailureRoad road;
    try {
        // A scene the database at its name does not hold deletes nothing.
        bool stored = false;
        bool storedNotLasting = false;
        {
            SceneDatabase::Transaction tx(gUserDb);
            stored = DeleteScene(Trim(sceneId)) > 0;
            if (stored)
                storedNotLasting = StoredNotLasting(kSaveUnit, [&] { tx.Commit(); });
        }
        if (!stored)
            MsgBox(SceneNotStoredMessage(kDeleteFailedMessage));
        else if (storedNotLasting)
            MsgBox(DeleteFailedMessage());
        return stored;
    } catch (const std::exception& e) {
        NoteValueFailure(e);
        ReportError(kSaveUnit, e);
        MsgBox(DeleteFailedMessage());
        return false;
    }
}

bool SceneHeaderStored(const QString& sceneId) { return headerRowCount(Trim(sceneId)) > 0; }

StoredNow SceneStoredNow(const QString& sceneId)
{
    // A look that tells nothing: a failure is met again, and told, by the
    // road that follows.
    const FileFailureRoad look(FileFailureRoad::Tells::Itself);
    // Something that is no file of the database's at one of its names
    // stops every change and the list's read of the own scenes: what the
    // store holds cannot be shown now.
    if (DatabaseNameRefusal(gUserDbPath))
        return StoredNow::Unread;
    try {
        return SceneHeaderStored(sceneId) ? StoredNow::Yes : StoredNow::No;
    } catch (const std::exception&) {
        return StoredNow::Unread;
    }
}

void InsertNewSceneHeader()
{
    if (SceneHeaderStored(gSceneHeader.Scene_ID))
        throw AppError(err::Duplicate, QStringLiteral("Scene_ID already stored: ") + Trim(gSceneHeader.Scene_ID));
    InsertSceneHeader();
}

bool WriteSceneRows()
{
    return runSave([](bool&) {});
}

void AreaDataToRowData(short n)
{
    const AreaRec& a = gAreaSettings[n];
    AreaRow& r = gAreaRow;
    r.dt001 = n;
    r.dt002 = a.dt002;
    r.dt003 = a.dt003;
    r.dt004 = a.dt004;
    r.dt005 = a.dt005;
    r.dt006 = a.dt006;
    r.dt007 = a.dt007;
    r.dt008 = a.dt008;
}

void LinkDataToRowData(short n)
{
    const LinkLineRec& l = gLinkLines[n];
    LinkRow& r = gLinkRow;
    r.dt001 = n;
    r.dt002 = l.dt002;
    r.dt003 = l.dt003;
    r.dt004 = l.dt004;
    r.dt005 = l.dt005;
    r.dt006 = l.dt006;
}

}  // namespace kv
