#pragma once
// What the game-category dispatch runs by key or by category besides the
// lessons of the built-in content dispatch: the strategy-board samples (built
// by key, no key test of their own), the procedures that list a category's
// strategy-board samples, and the default lesson of each category. The
// content registers them at start-up; registering again replaces.
#include <QString>

#include <functional>

namespace kv {

using DispatchProc = std::function<void()>;

// The build procedure of the strategy-board sample key in a game category.
void RegisterSakusenBuild(short category, const QString& key, DispatchProc build);
// The procedure that appends the category's strategy-board sample headers to
// the scene list.
void RegisterSakusenSampleList(short category, DispatchProc listSet);
// The header and build procedure of a category's default lesson (the one
// eleven-a-side registers serves every category without its own).
void RegisterDefaultLesson(short category, DispatchProc headerSet, DispatchProc dataMake);
// The key and build procedure of the default formation from which a new
// analysis of the category starts.
void RegisterNewSceneDefault(short category, const QString& key, DispatchProc dataMake);
// Forgets every registration (tests).
void ClearSampleDispatch();

// Runs the sample build of (category, key) when one is registered; returns
// whether it ran.
bool RunSakusenBuild(short category, const QString& key);
// Clears the scene and builds the strategy-board sample of the game category
// whose key is key (exactly), in the builder's normal mode; true when some
// content built it.
bool SakusenDataRun(const QString& key);
// The same for the sample of the given game category.
bool SakusenDataRun(const QString& key, short category);
// Runs the sample list procedure of the category when one is registered.
void RunSakusenSampleList(short category);
// Runs the default lesson's header procedure, then its build procedure;
// returns whether a default lesson is registered for the category.
bool RunDefaultLesson(short category);
// Builds the category's default formation into a new analysis: the current
// Scene_ID is set to the formation's key for one call of its build procedure
// and then put back, so the new analysis keeps its own header and Scene_ID.
// A category without a default formation keeps the scene as it is; returns
// whether the build ran.
bool BuildNewSceneDefault(short category);

}  // namespace kv
