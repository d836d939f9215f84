#pragma once
// The procedures that branch on the game category and the working area:
// loading one scene-list entry into the current scene and building built-in
// strategy-board samples and default scenes.
#include <QString>

namespace kv {

// Loads scene-list entry n (1..gSceneCount) into the current scene: a
// built-in entry ("PAT", "MODEL") is built by key, a sample-database entry
// ("PwData") or a user-database entry is read from its database. A built-in
// key that no content builds gives the category's default scene.
void ThemeDataLoad(short n);

// Clears the scene and builds the strategy-board sample of the game category
// whose key is key (exactly); true when some content built it.
bool SakusenDataRun(const QString& key);

// Appends the strategy-board sample headers of the game category to the
// scene list.
void GameSampleHeaderSet();

// Builds the default scene of the working area and game category.
void GameDefaultDataMake();

// Gives the scene store and the viewer the procedures above that they call
// (entry loading, sample headers of the strategy board, default scene).
// Start-up calls it once.
void InstallGameDispatchHooks();

}  // namespace kv
