#pragma once
// Loading a stored scene into the one in-memory current scene: time points,
// notes, ball, free spaces, areas, link lines, both rosters and every
// player's motion at its key points, then the scene's digitise file, the
// recomputation of the points between the key points and the pitch size of
// the header. The caller has made the scene's header the current header.
//
// Each table loader reports its own failure (unit "b0230-") and the loaders
// after it still run; rows read before the failure stay.
#include "store/StoreState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <exception>

namespace kv {

class SceneDatabase;
class SceneCursor;

// Loads the whole scene of the given id (gUserDb or gSampleDb, team size 17).
// The scene's digitise file is read only when it belongs to the stored save
// (see SceneSave.h); a file that cannot be read at all (a folder in its
// place, no right to read it) is reported, the user told
// (kDigitizeFileUnreadableMessage) and the scene loaded without its photos.
// What it met there is kept in gDigitizeFilesSeen for the scene's saves.
// Copies of files a save kept beside and did not name before it ended are
// named (DigitizeFilesKeptBeforeMessage).
void LoadScene(SceneDatabase& db, const QString& sceneId, short teamSize);
// Resets the in-memory scene before a load or a build: default rosters,
// cleared detail tables and notes, default free-space slots, and no photo
// work (ForgetScenePhotos). The header stays. Every road that makes another
// scene the current one passes here.
void ClearSceneData();
// The photos of the scene shown before and their matching are forgotten: the
// digitise table and its photo paths cleared, no digitise file, no
// correspondence pairs or mappings, and what the windows keep of the photo
// work (gScenePhotoWorkResetHook).
void ForgetScenePhotos();
// The table loaders in their fixed order; point 0 becomes a key point and a
// section start after the time points are read.
// False when a table could not be read (each failure is reported).
bool ReadSceneTables(SceneDatabase& db, const QString& sceneId);
// Whether the last load of the scene read all of its rows (true for a scene
// never loaded). A scene read in part is told (SceneNotReadMessage) and is
// not saved over its stored rows.
bool SceneReadWhole(const QString& sceneId);
QString SceneNotReadMessage(const QString& database);
// Within its scope a window reads again, by itself, the scene it showed (a
// list back from the board opened on its row, showing what is stored after
// a change answered with an error, or reading back the chosen scene after
// thumbnails took its place): a scene told as read in part from the same
// file at the name that again reads only in part is not told again.
class SceneShownAgain {
public:
    SceneShownAgain();
    ~SceneShownAgain();
    SceneShownAgain(const SceneShownAgain&) = delete;
    SceneShownAgain& operator=(const SceneShownAgain&) = delete;
};

// Each false when its table could not be read (reported).
bool LoadTimePoints(SceneDatabase& db, const QString& sceneId);
bool LoadFrameNotes(SceneDatabase& db, const QString& sceneId);
bool LoadBallFrames(SceneDatabase& db, const QString& sceneId);
bool LoadSpaces(SceneDatabase& db, const QString& sceneId);
bool LoadAreas(SceneDatabase& db, const QString& sceneId);
bool LoadLinkLines(SceneDatabase& db, const QString& sceneId);
bool LoadPlayers(SceneDatabase& db, const QString& sceneId);

// The selection of the player-header rows of a scene (the part of the
// statement after the table name) and its bound values.
QString PlayerHeaderSelection();
QVariantList PlayerHeaderValues(const QString& sceneId);
// Both rosters from the selected rows of PwData05Tbl03; each row read marks
// its roster slot in use. Errors reach the caller.
void LoadPlayerHeaders(SceneDatabase& db, const QString& selection, const QVariantList& values);
// The key points of one player of team 1 or team 2 (by player number) into
// the roster slot's motion. Errors reach the caller.
void LoadPlayerMotions1(SceneDatabase& db, const QString& sceneId, short playerNumber, short slot);
void LoadPlayerMotions2(SceneDatabase& db, const QString& sceneId, short playerNumber, short slot);

// The current row of an area cursor into gAreaRow (Scene_ID not read).
void ReadTbl07Row(const SceneCursor& cursor);
void RowDataToAreaData(short n);
void RowDataToLinkData(short n);

// The digitise file of a scene: the digitise folder, the id and
// "Digitize.csv". Empty when the id is not made of plain letters and digits
// only (such an id is never used in a path).
QString DigitizeFilePathFor(const QString& sceneId);
// Where a save writes the digitise file at `path` before it puts it in place.
QString DigitizeStagingPathFor(const QString& path);

// The SHA-256 of a digitise file's bytes, by which a save knows the file a
// load read.
QByteArray DigitizeBytesDigest(const QByteArray& bytes);
// What lies in the place `path` now: Absent when no plain file is there,
// else Read with the digest of its bytes, TooLarge or Unreadable.
DigitizeFileSeen DigitizeFileNow(const QString& path);

// The note beside the digitise file at `path` that lists (by file name) the
// copies a save kept beside it and has not yet named to the user.
QString DigitizeKeptNotePathFor(const QString& path);
// The names in the note; empty when there is none. Throws when it cannot
// be read.
QStringList DigitizeKeptCopies(const QString& path);
// Writes the note (through the safe save); no names remove it. Throws when
// that fails.
void SetDigitizeKeptCopies(const QString& path, const QStringList& names);
// Told by a load when copies a save kept are still unnamed to the user.
QString DigitizeFilesKeptBeforeMessage(const QStringList& keptAs);

// Shown when a scene's digitise file was written with other rows than the
// stored ones (a save that stopped between the rows and the file).
inline const QString kDigitizeFileMismatchMessage =
    QStringLiteral("デジタイズデータのファイルが保存された場面と一致しないため、読み込みませんでした。");
// Shown when the digitise file of the stored save lies beside the scene's
// file and cannot be put in its place: its data is read all the same.
inline const QString kDigitizeFileNotInPlaceMessage = QStringLiteral(
    "デジタイズデータのファイルを置き換えられませんでした。保存された場面のデジタイズデータは読み込みましたが、"
    "ファイルは元のままです。");
// Shown when the scene's digitise file cannot be read (a folder in its
// place, no right to read it): the scene is loaded without its photos.
inline const QString kDigitizeFileUnreadableMessage =
    QStringLiteral("デジタイズデータのファイルを読み込めなかったため、場面を写真なしで読み込みました。");
// What a load that could not read the digitise file at `path` tells: the
// message above, and where something that is no file lies at that name (a
// folder, a pipe, a device), a line that names it and says what to do; else,
// when the read failed (cause: DigitizeFileNotRead), the file and what the
// system said there.
QString DigitizeFileUnreadableWords(const QString& path, const std::exception* cause = nullptr);

}  // namespace kv
