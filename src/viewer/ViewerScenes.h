#pragma once
// The scenes of the viewer's direct entry: the default scene of each game
// category, the scene combo and loading its entries. Saving is the boards'
// shared scene records (board/ui/SceneRecords.h).
#include <QString>

namespace kv {

class SceneCombo;

// Default scene of the direct entry: 3 "BsSystemAll", 5 "FsSystemAll",
// 8 "M8System23201", otherwise "System34301".
QString DirectEntrySceneId(short category);

// Rebuilds the scene list, lists the entries whose theme list holds
// gSelThemeList and selects the scene of the id (which loads it through the
// combo's click); when it is not listed, the area's default scene is built.
void ViewerFillSceneCombo(SceneCombo& combo, const QString& sceneId);
// Scene-list entry n becomes the current scene and gDataSource is set.
void ViewerThemeDataLoad(short n);

}  // namespace kv
