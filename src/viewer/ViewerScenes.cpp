#include "viewer/ViewerScenes.h"

#include "platform/Text.h"
#include "scene/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "shell/NavState.h"
#include "store/SceneList.h"
#include "viewer/DataSelect.h"
#include "viewer/ViewerState.h"

namespace kv {

namespace {

// Builds the built-in scene whose id is the current Scene_ID.
void BuildCurrentBuiltin()
{
    ClearSceneDetailTables();
    ResetDefaultRosters();
    PlayDataSetAll();
    RecalcMotion();
}

}  // namespace

QString DirectEntrySceneId(short category)
{
    switch (category) {
    case 3:
        return QStringLiteral("BsSystemAll");
    case 5:
        return QStringLiteral("FsSystemAll");
    case 8:
        return QStringLiteral("M8System23201");
    default:
        return QStringLiteral("System34301");
    }
}

void ViewerFillSceneCombo(SceneCombo& combo, const QString& sceneId)
{
    if (gViewerHooks.fillSceneCombo) {
        gViewerHooks.fillSceneCombo(combo, sceneId);
        return;
    }
    // Only the built-in headers of the category.
    gSceneCount = 0;
    gSceneList.RedimPreserve(0);
    const SceneHeader kept = gSceneHeader;
    PlayDataMakeSample();
    gSceneHeader = kept;
    combo.Clear();
    int select = -1;
    for (short n = 1; n <= gSceneCount; ++n) {
        const SceneListEntry& e = gSceneList[n];
        if (!gSelThemeList.isEmpty() && !e.dt033.contains(gSelThemeList))
            continue;
        const int pos = combo.AddItem(Trim(e.dt023), n);
        if (Trim(e.Scene_ID) == Trim(sceneId))
            select = pos;
    }
    if (select >= 0)
        combo.SelectItem(select);
    else
        ViewerDefaultDataMake();
}

void ViewerThemeDataLoad(short n)
{
    if (gViewerHooks.themeDataLoad) {
        gViewerHooks.themeDataLoad(n);
        return;
    }
    if (n < 1 || n > gSceneCount)
        return;
    // The data selection window's loading: built-in scenes are built, stored
    // ones read from their database.
    const SceneListEntry entry = gSceneList[n];
    SceneRowToEditData(n);
    LoadSelectedScene(SceneSourceOf(entry.dt034), entry.Scene_ID);
    gSceneListIndex = n;
}

void ViewerDefaultDataMake()
{
    if (gViewerHooks.gameDefaultDataMake) {
        gViewerHooks.gameDefaultDataMake();
        return;
    }
    NewSceneHeader();
    gSceneHeader.Scene_ID = DirectEntrySceneId(gGameCategory);
    BuildCurrentBuiltin();
    gDataSource = 21;
}

bool ViewerSaveSceneAs(const QString& name)
{
    return gViewerHooks.saveSceneAs ? gViewerHooks.saveSceneAs(name) : false;
}

bool ViewerOverwriteScene()
{
    return gViewerHooks.overwriteScene ? gViewerHooks.overwriteScene() : false;
}

}  // namespace kv
