#pragma once
// Saving the one in-memory current scene in the user database. Each save is
// one transaction: the header row, the deletion of the scene's detail rows
// and every row written again commit together. On any failure the
// transaction rolls back, the stored scene (and its digitise file) stays as
// it was, the in-memory header and the state the save set are put back, the
// error goes to the log and the user sees "保存できませんでした。" with what
// stood in the way (SaveFailedMessage). Each
// operation returns whether the scene was saved.
//
// The digitise file of the scene is written to a staging file beside it
// while the rows are written, marked with a digest of those rows and of the
// header, and replaces the old file only after the rows are committed. When
// that last step fails (or the program ends before it), the scene is saved
// (the operation returns true), the user is told that its digitise file was
// not, and the staging file stays: the next load puts it in place. Loading
// never pairs the rows with a file that carries another mark. A save without
// photos over an existing file stages a file without rows in the same way
// (removed once it has replaced the old one), so the old file's photos never
// come back with this save's rows.
#include <QString>

#include <exception>
#include <functional>

namespace kv {

inline const QString kSaveFailedMessage = QStringLiteral("保存できませんでした。");
// What a save that did not happen tells the user: kSaveFailedMessage, then
// what stood in its way, where, and what to do: the file or folder of the
// step that failed and the system's cause (platform/FileFailure.h), else a
// value no field can hold, else that the user database is not open.
QString SaveFailedMessage();
// Runs a change of the user database (a commit, a header's columns
// written): true when the engine told it failed though it is stored, only
// the sync of the database's folder after it failing (logged under unit).
// The caller then goes on as after the change, its rows written, and tells
// SaveFailedMessage(), whose words say that it was stored. Any other
// failure passes on.
bool StoredNotLasting(const QString& unit, const std::function<void()>& change);
// Notes a value that no field can hold as what stood in a change's way
// (platform/FileFailure.h), when e is that failure.
void NoteValueFailure(const std::exception& e);
// Why a scene read only in part is not saved over its stored rows. What the
// user may do instead follows it (OverwriteScene): the window's own way to
// save the scene as a new one where it has one, and kPartlyReadCheckAndReopen.
inline const QString kPartlyReadNotOverwritten =
    QStringLiteral("この場面は読み込めなかったデータがあるため、保存されている内容に上書きしませんでした。");
// The same for a copy (複製) of a scene read only in part: none is made.
inline const QString kPartlyReadNotCopied =
    QStringLiteral("この場面は読み込めなかったデータがあるため、複製しませんでした。");
inline const QString kPartlyReadCheckAndReopen =
    QStringLiteral("データベースを確かめてから場面を開き直してください。");
// The same for a deletion of a scene that did not happen.
inline const QString kDeleteFailedMessage = QStringLiteral("削除できませんでした。");
QString DeleteFailedMessage();
// What a road on a scene that the user database at its name does not hold
// (another file put at the name since the scene was read, or the scene
// deleted) tells: failed (kSaveFailedMessage, ...), that the database named
// does not hold the scene, then advice (what the window offers instead).
QString SceneNotStoredMessage(const QString& failed, const QString& advice = QString());
// Deletes the scene's rows (one transaction); when that fails, the error goes
// to the log, the user sees DeleteFailedMessage, nothing is deleted, and
// false is returned. A scene the database does not hold is told with
// SceneNotStoredMessage; nothing is deleted.
bool DeleteSceneTold(const QString& sceneId);
// Called after a save's rows are committed and before its digitise file is
// put in place: the one point where the two can part. Tests stop a save
// there; the program leaves it unset.
inline std::function<void()> gSaveCommittedHook;
inline const QString kDigitizeFileNotSavedMessage =
    QStringLiteral("場面は保存しましたが、デジタイズデータのファイルを保存できませんでした。");
// Told after a save that found in the place of the scene's digitise file one
// that the scene's load did not read as the scene's (gDigitizeFilesSeen: of
// another save, too large, not readable, not a digitise file, or put there
// after the load), whatever the file has become since: it is never replaced
// or removed, but kept beside under a name that says why
// ("<Scene_ID>Digitize（読み込めないファイル）.csv"). Until the user is told,
// the copy is listed in a note beside the scene's file, and a load that
// finds the note names it (DigitizeFilesKeptBeforeMessage, SceneLoad.h).
QString DigitizeFileKeptAsideMessage(const QString& keptAs);
// Told after a save that found something other than a regular file (a
// folder, pipe, device or link) at stage, the name under which a save
// writes the scene's digitise file before it puts it in place: it was moved
// to movedTo ("<stage>（ファイルではないもの）"), and the save went on. When
// it cannot be moved, the save fails and names it (NotAFileMessage).
QString DigitizeStageMovedAsideMessage(const QString& stage, const QString& movedTo);

// A scene set up in the team and player setup window: a never saved scene
// (gSceneOpenMode 1) gets a new header row, any other only its detail rows.
// The new header takes the subject the user gave it; without one, the
// theme text of the area.
bool SaveNewScene(const QString& name, const QString& subject = QString());
// The current scene as a new scene under a new name (blank: nothing happens,
// returns false).
bool SaveSceneAs(const QString& name);
// The current scene in place. A scene read only in part is not saved over
// its stored rows: the user is told kSaveFailedMessage,
// kPartlyReadNotOverwritten and then partlyReadAdvice. A scene the database
// at its name does not hold is not saved: told with SceneNotStoredMessage
// and notStoredAdvice.
bool OverwriteScene(const QString& partlyReadAdvice = kPartlyReadCheckAndReopen,
                    const QString& notStoredAdvice = QString());
// The current scene as a copy, appended to the scene list. A scene of the
// user's that the database at its name does not hold is not copied: told
// with SceneNotStoredMessage; nor is a scene read only in part.
bool AddSceneCopy(const QString& name);
// True, told, when the current scene was read only in part and may not be
// copied: a list asks this before it asks for the copy's name.
bool CopyOfShownSceneRefused();
// New random coordinate scaling factors for the current header, as every new
// scene gets.
void DrawScalingFactors();
// Every detail row and the digitise file of the current scene again; the
// header row must already be stored.
bool WriteSceneRows();

// Whether a header row with the id is stored in gUserDb (ids compare without
// trailing blanks).
bool SceneHeaderStored(const QString& sceneId);
// The same where the database may not be read now: Unread then (what stood
// in the way is met, and told, by the road that reads it next).
enum class StoredNow { Yes, No, Unread };
StoredNow SceneStoredNow(const QString& sceneId);
// Inserts gSceneHeader as a new header row; an id that is stored already is
// refused (AppError err::Duplicate), so one id never names two scenes.
void InsertNewSceneHeader();

// gAreaRow from gAreaSettings(n); gLinkRow from gLinkLines(n).
void AreaDataToRowData(short n);
void LinkDataToRowData(short n);

}  // namespace kv
