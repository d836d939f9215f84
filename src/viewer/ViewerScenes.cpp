/*
 * Picks the viewer's default scene and loads list entries. ViewerThemeDataLoad ignores n outside
 * 1..gSceneCount; after loading it pads dt050 with '0' or cuts it, so gDisplayFlags holds exactly
 * 40 characters.
 */
#include "viewer/ViewerScenes.h"

#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "store/SceneList.h"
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

}  // namespace kv
