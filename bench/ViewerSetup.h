#pragma once
// What the program sets up before the tactics viewer opens from the main
// menu on category 11, for a benchmark, probe or tool that opens the viewer
// alone:
// roots under the given folder with the program's folders made in them, the
// motion arrays, the databases, the icons and the built-in lessons.
#include "app/NavState.h"
#include "content/BuiltinContent.h"
#include "platform/Settings.h"
#include "render/IconStore.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "shell/Startup.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneSchema.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <QString>

namespace kv::bench {

inline void PrepareViewerRun(const QString& roots, const QString& installationId)
{
    settings::OverrideRoots(roots + QStringLiteral("/Korvanta"), roots + QStringLiteral("/Plenwood"));
    MakeFolderPaths();
    CreateFolders();
    DimMotionArrays();
    gInstallationId = installationId;
    gIdSettingsLoaded = true;
    OpenDatabases();
    IconStoreMake();
    RegisterBuiltinContent();
    gGameCategory = 11;
    gPitchViewerCaller = QStringLiteral("frmMainMenu");
}

// Chooses the lesson of the given scene id in the viewer's list, as a user
// does.
inline void ChooseLesson(frmAnimationPitch& v, QStringView sceneId)
{
    for (int i = 0; i < v.cmbTheme->count(); ++i)
        if (gSceneList[v.cmbTheme->itemData(i).toInt()].Scene_ID.trimmed() == sceneId)
            v.cmbTheme->setCurrentIndex(i);
}

// Shows the viewer with the horizontal pitch (size step 2) and the lesson of
// the given scene id chosen, as a user opens it.
inline void ShowLesson(frmAnimationPitch& v, QStringView sceneId)
{
    v.show();
    QApplication::processEvents();
    v.opPitch[0]->click();
    ChooseLesson(v, sceneId);
    QApplication::processEvents();
}

}  // namespace kv::bench
