#pragma once
// A small own scene made in memory for the store's save and load tests: key
// points 0 (a section start) and 40, player 1 of team 1 at point 40, the
// motion worked out, the data source an own scene's.
#include <QString>

namespace kv::test {

void MakeSmallOwnScene(const QString& sceneId, const QString& name);

}  // namespace kv::test
