/*
 * Gives save and load tests known starting points by setting the scene, installation and id
 * globals directly and calling the scene's own builders. OpenOwnSceneStore has to come before work
 * on the databases; the other functions prepare the scene in memory. None of them puts the former
 * globals back.
 */
#include "support/SmallScene.h"

#include "app/NavState.h"
#include "platform/Clock.h"
#include "scene/DigitizeTable.h"
#include "scene/Builder.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"

#include <QDateTime>

namespace kv::test {

void OpenOwnSceneStore()
{
    SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    gInstallationId = QStringLiteral("T01");
    gIdSettingsLoaded = true;
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    OpenDatabases();
}

void MakeSmallOwnScene(const QString& sceneId, const QString& name)
{
    ClearSceneData();
    ClearFrameNotes(100);
    NewSceneHeader();
    GameSceneDataSet(sceneId, name, QStringLiteral("基本"), 8.0, 100, 0);
    TimeKeyData(0, 1, 3.0f, QString(), QString());
    TimeKeyData(40, 0, 3.0f, QString(), QString());
    Team1PlayerPos(1, 40, -5, 3, 0);
    // Called once the key points and the player's position are in, so the motion is worked out
    // from both.
    RecalcMotion();
    gDataSource = 21;
}

void MakeNewEmptyScene()
{
    ResetSceneState();
    NewSceneHeader();
    DefaultTeam1Roster();
    DefaultTeam2Roster();
    gInstallationId = "K1234ABCD";
    gIdSettingsLoaded = true;
}

void WipeSceneForLoad(const SceneHeader& h)
{
    // Held across both resets and put back after them, or ids would start over.
    const auto counter = gUniqueIdCounter;
    ResetSceneState();
    ResetDigitizeState();
    gUniqueIdCounter = counter;
    gInstallationId = QStringLiteral("T01");
    gIdSettingsLoaded = true;
    // h is read only here, after the resets, so it must be a separate object and not gSceneHeader
    // itself.
    gSceneHeader = h;
}

}  // namespace kv::test
