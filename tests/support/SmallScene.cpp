#include "support/SmallScene.h"

#include "scene/Builder.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"

namespace kv::test {

void MakeSmallOwnScene(const QString& sceneId, const QString& name)
{
    ClearSceneData();
    ClearFrameNotes(100);
    NewSceneHeader();
    GameSceneDataSet(sceneId, name, QStringLiteral("基本"), 8.0, 100, 0);
    TimeKeyData(0, 1, 3.0f, QString(), QString());
    TimeKeyData(40, 0, 3.0f, QString(), QString());
    Team1PlayerPos(1, 40, -5, 3, 0);
    RecalcMotion();
    gDataSource = 21;
}

}  // namespace kv::test
