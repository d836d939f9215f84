#pragma once
// The store's save and load tests: the store opened as the eleven-a-side
// tactics area opens it, and a small own scene made in memory.
#include <QString>

namespace kv {
struct SceneHeader;
}

namespace kv::test {

// Opens the databases as the eleven-a-side tactics area, with installation
// "T01" and the clock standing at 2024-03-05 07:08:09 (the time saves stamp).
void OpenOwnSceneStore();

// Key points 0 (a section start) and 40, player 1 of team 1 at point 40, the
// motion worked out, the data source an own scene's.
void MakeSmallOwnScene(const QString& sceneId, const QString& name);

// A fresh empty scene with the default rosters, as a data file's import
// starts from it, on installation "K1234ABCD".
void MakeNewEmptyScene();

// Wipes the scene and the digitising state, keeping the run's id counter
// (ids given out before are not given again), on installation "T01" with
// header `h`: the state a stored scene is loaded into.
void WipeSceneForLoad(const SceneHeader& h);

}  // namespace kv::test
