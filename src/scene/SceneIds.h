#pragma once
// Keys of new scenes and players and the Game_ID of a new scene.
//
// A unique id is the installation identifier, the local date and time as
// "yymmddhhmmss" and a four-digit counter 1..9999 that wraps to 1. The
// installation identifier and the counter are kept in the settings, so ids
// made right after a restart do not repeat ids made before it.
#include <QString>

namespace kv {

// Reads the installation identifier and the id counter from the settings,
// making and storing a new identifier when there is none. Runs by itself on
// the first id when no identifier is set. When the settings file cannot be
// read (told), the run takes an identifier of its own that is kept nowhere,
// and the settings are left as they are.
void LoadIdSettings();

// The unique part of a new scene key ("GmSc" + id) or player id ("Plyr" + id).
QString NewUniqueId();

// Game_ID of a new scene: category word ("Beach", "Futsal", "M8mini",
// "Game"), kind word ("Tactics" in the "Senjutu" area, "Tboard" elsewhere)
// and the installation identifier.
QString MakeGameId();

// Pattern with which the scene-list query picks the scenes of the current
// category and area: category pattern word, kind word ("Tboard" in the
// "Sakusen" area, "Tactics" elsewhere) and "*".
QString SceneKindSuffix();

// The built-in scene of a small-pitch category: "BsSystemAll" (3 beach),
// "FsSystemAll" (5 futsal), "M8System23201" (8 mini); empty for the others.
QString CategorySystemSceneId(short category);

}  // namespace kv
