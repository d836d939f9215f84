#pragma once
// The scene-list query of the user and the sample database, filtered by the
// current selection (theme, word search, all, unthemed), and the themed flag
// of the user's scenes. Every outside text goes in as a bound value.
#include "store/LikePattern.h"
#include "store/ThemeState.h"

#include <QString>

namespace kv {

// Reads the headers of the user (sample 0) or sample database (1) that match
// the current selection into the scene list, in scene order (the order
// index's). With keysOnly the user database's entries hold only the columns
// that place them in a list (see SceneHeader::keysOnly).
void SceneListSqlMake(short sample, bool keysOnly = false);

// Sets the themed flag of the user's scenes matched by where: 0, then 1 for
// every scene whose theme list holds the key of a theme the category offers.
void SceneFlagReset(SqlWhere& where);
// Sets the themed flag to 1 for the scenes matched by where whose theme list
// holds the key of theme n, when the category offers theme n.
void SceneFlagSet(short n, SqlWhere& where);

}  // namespace kv
