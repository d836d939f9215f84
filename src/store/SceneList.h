#pragma once
// The scene list gSceneList (entries 1..gSceneCount, entry 0 empty): the
// headers of every scene a user can open, gathered from the user database,
// the sample database and the built-in content of the game category. The
// entry's data kind dt034 tells where its scene comes from: "Tactics" or
// "Tboard" the user database, "PwData" the sample database, "PAT" (or
// "MODEL") built-in content. List windows and combo boxes keep an entry's
// index.
//
// Also here: the copies between an entry and the current header, and the
// resets with which loading a scene and opening a scene data file begin.
#include <QString>

namespace kv {

// A scene combo box as the list sees it (the board's window implements it).
class SceneCombo {
public:
    virtual ~SceneCombo() = default;
    virtual void Clear() = 0;
    // Adds an item at the end; returns its position (0-based).
    virtual int AddItem(const QString& text, int data) = 0;
    // Makes the item current and runs the combo box's click handler, as a
    // user's choice does.
    virtual void SelectItem(int position) = 0;
};

// ---- The list ------------------------------------------------------------------------
// Rebuilds the list: user database, sample database (when open), then the
// strategy-board samples ("Sakusen" area) or the built-in lesson headers.
// The user database's rows that cannot be read are left out (logged, and
// to be told with OwnScenesNotListedMessage once for each opening of a
// list window, ForgetOwnScenesNotListedTold, while they cannot be read:
// TellOwnScenesNotListed).
void LoadSceneList();
QString OwnScenesNotListedMessage();
// Appends the user database's scenes to the list (their keys only when
// keysOnly); rows that cannot be read are left out, to be told as above.
void ListOwnScenes(bool keysOnly);
// UserDatabaseGeneration after the store looked at the user database's name
// (as a read does) and took up another file it found there. A window that
// read its rows under another number reads them again before it acts on
// one.
quint64 UserDatabaseGenerationNow();
// Whether the last listing of the user database's scenes left them out
// (they could not be read).
bool OwnScenesLeftOut();
// Whether rows a window read under the number `generation`, leaving the own
// scenes out when leftOut, are to be read again before it acts on one: the
// store took up another file at the name since (a database the start could
// not open included), or the own scenes left out can be read now.
bool ListRowsToReadAgain(quint64 generation, bool leftOut);
// Tells the user that the own scenes could not be listed, in the words of
// the listing that failed, when that is still to be told. The lists tell it
// once they are shown, so that it stands over them.
void TellOwnScenesNotListed();
// The databases opened afresh, or a list window opened: a list that cannot
// read them tells again (once for each opening of a list).
void ForgetOwnScenesNotListedTold();
// Rebuilds the list (telling at once when its own scenes could not be
// listed), fills the combo box with the entries of the current
// selection and selects the scene with the given id; when no offered entry
// has it, the default scene of the area is built and nothing is selected.
void FillSceneCombo(SceneCombo& combo, const QString& sceneId);
// Entry n becomes the current header with the working fields of a new header.
void PickSceneFromList(short n);

// gSceneHeader into entry n (both halves; each half shows its own message
// when n is outside the list).
void SceneDataToSceneTbl(short n);
void SceneDataToSceneTbl01(short n);  // Scene_ID, Game_ID, dt001, dt002, dt023
void SceneDataToSceneTbl02(short n);  // every other field
// Entry n into gSceneHeader (a keys-only entry is read whole first); an
// index outside the list raises the array error.
void SceneTblToSceneData(short n);
// gSceneHeader as a new last entry; more than 32767 entries raise an overflow
// error and leave the list as it was.
void AppendSceneListEntry();

// ---- Where a scene is listed ------------------------------------------------------------
// Whether a list window at an operation level shows a scene with the
// sections marker dt042: the data selection (tactics area) shows the
// markers below the level, the strategy-diagram list every marker above
// level 1 and at level 1 those below 2.
bool ListShowsMarker(short marker, short level, bool diagrams);
// The same for the list the user works in now (gMenuArea, gOperationLevel).
// The boards of the direct entries (level 0) offer every scene in their
// combo: there every marker is shown.
bool ListHereShowsMarker(short marker);
// The marker a copy or a new scene is stored with: its sections marker,
// lowered as far as needed for the list it is made in to show it.
short MarkerKeptHere(short marker);
// What a save tells when it moved its scene out of the list the user
// works in: where the scene is listed from the next opening on.
QString ListedElsewhereMessage();

// ---- Resets --------------------------------------------------------------------------
// Both rosters numbered and empty, then the detail tables cleared.
void ResetAllSceneTables();
// Players 1..17 of the team: a cleared header row with the team, numbered 1..17.
void ResetTeam1Roster();
void ResetTeam2Roster();
// Time points, frame notes (coaching words included), ball, both teams'
// motion, free spaces, areas and link lines.
void ClearSceneDetailTables();
// Both teams get their default players 1..17.
void ResetDefaultRosters();

}  // namespace kv
