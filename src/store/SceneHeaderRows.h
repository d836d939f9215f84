#pragma once
// Statements on the scene-header table PwData05Tbl01: deleting a scene with
// all its rows, reading header rows into the scene list, inserting and
// rewriting the current header, rewriting its theme list. Every value is
// bound to its statement; failures throw to the caller's error handling.
#include "scene/SceneRecords.h"
#include "store/RowLayout.h"

#include "store/SceneDatabase.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace kv {

const RowLayout<SceneHeader>& SceneHeaderLayout();

// Deletes the scene's header row and all its detail rows from gUserDb (one
// transaction). Ids compare without trailing blanks. Returns the number of
// header rows deleted.
int DeleteScene(const QString& sceneId);
// Deletes the scene's rows of PwData05Tbl02..PwData05Tbl08 and Space.
void DeleteSceneRows(const QString& sceneId);
// The detail tables of a scene: PwData05Tbl02..PwData05Tbl08 and Space.
const QStringList& SceneDetailTables();
// A number that changes each time the detail rows of a scene of gUserDb are
// deleted or written again (every save does): what was drawn from the
// scene's rows under another number is out of date. Ids compare without
// trailing blanks.
quint64 StoredSceneRevision(const QString& sceneId);
// Gives the scene a new revision number (see StoredSceneRevision).
void NoteSceneRowsChanged(const QString& sceneId);
// A digest of the scene's rows of PwData05Tbl02..PwData05Tbl08 and Space as
// they stand in `db` (64 hex digits): equal for equal stored rows, whatever
// their order in the tables. A save writes it into the scene's digitise file,
// so that a load can tell whether the file was written with these rows.
QString SceneRowsMark(SceneDatabase& db, const QString& sceneId);
// A digest of everything a scene's digitise file is paired with: the rows of
// SceneRowsMark and the stored header row, but for the columns that the
// scene lists rewrite on their own (order, texts, themes, data kind, theme
// flag, and the columns they fill with defaults as they read them): a rename
// does not part a scene from its file. A save writes it into the scene's
// digitise file.
QString SceneSaveMark(SceneDatabase& db, const QString& sceneId);
// Appends the header rows selected by `where` (the part after the table
// name, e.g. " WHERE ... ORDER BY PwData05Tbl01_dt002 ", with its values
// bound in order) to gSceneList and raises gSceneCount. sampleFlag 1 reads
// gSampleDb, 0 gUserDb. A failure appends nothing. A row of the sample
// database that cannot be read (a null, a number out of range, a text in a
// number column) is left out and reported once per run; the other rows are
// appended.
void LoadSceneHeaders(const QString& where, short sampleFlag, const QVariantList& values = {});
// As LoadSceneHeaders from gUserDb, but each appended entry holds only the
// columns that place it in a list (see SceneHeader::keysOnly): a list of
// thousands of scenes is read without their texts.
void LoadSceneListKeys(const QString& where, const QVariantList& values = {});
// Reads the whole header row of each keys-only entry from gUserDb (one
// statement for all of them, by trimmed Scene_ID); the entry keeps its data
// kind. An entry whose row is gone keeps what it holds and counts as read.
// Other entries are left alone. Failures throw, leaving unread entries as
// they were.
void CompleteSceneEntries(const QList<SceneListEntry*>& entries);
// Inserts gSceneHeader (normalised first) as a new row of gUserDb.
void InsertSceneHeader();
// Rewrites the row of the current Scene_ID from gSceneHeader (normalised
// first): every column but Scene_ID, Game_ID, dt001 and dt014..dt020.
void UpdateSceneHeader();
// Rewrites only the named columns (dt numbers) of the current Scene_ID's row
// from gSceneHeader (normalised first); every other stored field stays as it
// was. Returns the number of rows written (0 when no row has the id).
int UpdateSceneHeaderColumns(const QList<int>& columns);
// Rewrites only the theme list dt033 of the current Scene_ID. Returns the
// number of rows written (0 when no row has the id).
int UpdateSceneKeywords();
// The header columns (dt numbers) that the list windows' edit boxes change:
// the order, the name, the subject, the explanations, tasks and remarks.
const QList<int>& SceneListEditColumns();
// Whether a typed order can be stored as typed: a number under 10,000,000 in
// size as it is stored. The order is kept in single precision, which holds
// no whole number of eight digits or more (99999999999999 became
// 100000000376832, 9999999.5 becomes 10000000), and an empty or mistyped box
// would store 0.
bool StorableOrderText(const QString& text);

// Every entry of gSceneList that holds the user's scene with the id takes
// the stored header row again, as the list reads it: after any write of a
// header no entry keeps what was there before. Each writer above does this
// itself, except inside a transaction (a save), whose owner does it after
// the commit. Nothing changes when no row has the id.
void ReadBackSceneEntries(const QString& sceneId);
// The sections marker dt042 stored with the user's scene; empty when no row
// has the id.
std::optional<short> StoredSectionMarker(const QString& sceneId);

}  // namespace kv
