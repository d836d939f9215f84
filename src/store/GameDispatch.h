#pragma once
// The procedures that branch on the game category and the working area:
// loading one scene-list entry into the current scene and building default
// scenes. The viewer and the scene editor both open the entries of their
// scene combos here. (The strategy-board samples are built by
// store/SampleDispatch.h.)
#include <QString>

namespace kv {

// Loads scene-list entry n (1..gSceneCount) into the current scene: a
// built-in entry ("PAT", "MODEL") is built by key, a sample-database entry
// ("PwData") or a user-database entry is read from its database. A built-in
// key that no content builds gives the category's default scene.
void ThemeDataLoad(short n);

// Appends the strategy-board sample headers of the game category to the
// scene list.
void GameSampleHeaderSet();

// Builds the default scene of the working area and game category.
void GameDefaultDataMake();

}  // namespace kv
