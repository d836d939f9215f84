#include "viewer/ViewerScenes.h"

#include "platform/Text.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"
#include "store/GameDispatch.h"

namespace kv {

QString DirectEntrySceneId(short category)
{
    const QString id = CategorySystemSceneId(category);
    return id.isEmpty() ? QStringLiteral("System34301") : id;
}

void ViewerFillSceneCombo(SceneCombo& combo, const QString& sceneId)
{
    FillSceneCombo(combo, sceneId);
}

void ViewerThemeDataLoad(short n)
{
    if (n < 1 || n > gSceneCount)
        return;
    ThemeDataLoad(n);
    gSceneListIndex = n;
    // The scene's own display switches.
    gDisplayFlags = gSceneHeader.dt050.leftJustified(40, u'0').left(40);
}

bool ViewerSaveSceneAs(const QString& name)
{
    return SaveSceneAs(name);
}

bool ViewerOverwriteScene()
{
    const bool saved = OverwriteScene();
    // The listed entry shows the stored switches, so that choosing the scene
    // again from the combo opens it as saved.
    const int n = gSceneListIndex;
    if (saved && n >= 1 && n <= gSceneCount && Trim(gSceneList[n].Scene_ID) == Trim(gSceneHeader.Scene_ID))
        gSceneList[n].dt050 = gSceneHeader.dt050;
    return saved;
}

}  // namespace kv
