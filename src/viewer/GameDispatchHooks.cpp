/*
 * Fills the hooks of the scene store and the viewer with the dispatch procedures; the viewer's
 * load hook also notes the entry in gSceneListIndex.
 */
#include "viewer/GameDispatchHooks.h"

#include "scene/SceneState.h"
#include "store/GameDispatch.h"
#include "store/StoreHooks.h"
#include "viewer/ViewerState.h"

namespace kv {

void InstallGameDispatchHooks()
{
    gGameSampleHeaderSetHook = GameSampleHeaderSet;
    gGameDefaultDataMakeHook = GameDefaultDataMake;
    gViewerHooks.themeDataLoad = [](short n) {
        ThemeDataLoad(n);
        gSceneListIndex = n;
    };
    gViewerHooks.gameDefaultDataMake = GameDefaultDataMake;
}

}  // namespace kv
