/*
 * Routes a scene-list entry to a builder or a database, and builds the default scene when no
 * content matches. The entry's header is loaded into gSceneHeader first, and its dt034 decides the
 * route. Builders then branch on gMenuArea and gGameCategory, which must be set beforehand, and
 * results stay in the shared scene globals.
 */
#include "store/GameDispatch.h"

#include "platform/Text.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/StoreState.h"
#include "store/SampleDispatch.h"

namespace kv {

namespace {

const QString kSenjutu = QStringLiteral("Senjutu");
const QString kSakusen = QStringLiteral("Sakusen");

// Whether the lesson dispatch of the game category has content for the key.
bool LessonBuildExists(const QString& key)
{
    // Both tests are needed: a key may have a build and still not belong to the current category.
    return HasBuiltinBuild(key) && BuiltinBuildOrder(gGameCategory).contains(key);
}

}  // namespace

void ThemeDataLoad(short n)
{
    SceneTblToSceneData(n);
    // Kind and key are copied out before anything is cleared or loaded; the trim removes the
    // padding of fixed-width fields.
    const QString kind = Trim(gSceneHeader.dt034);
    const QString key = Trim(gSceneHeader.Scene_ID);
    gPitchWidth = gSceneHeader.dt020;
    gPitchLength = gSceneHeader.dt019;
    gSceneSeconds = gSceneHeader.dt007;

    if (kind == QStringLiteral("MODEL") || kind == QStringLiteral("PAT")) {
        ClearSceneData();
        // The subject heads point 0's note until the content writes its own;
        // a stored scene brings its own note rows.
        gFrameNotes[0].Line(1) = gSceneHeader.dt024.left(40);
        gReadOnlyScene = 1;
        gDataSource = 21;
        bool built = false;
        if (gMenuArea == kSakusen) {
            built = SakusenDataRun(key);
        } else {
            // Decided by lookup before the run, since PlayDataSetAll's outcome is not consulted.
            built = LessonBuildExists(key);
            EndBuildRun();
            BuildRunScope normalAfterwards;
            PlayDataSetAll();
        }
        // A key that no content builds shows the category's default scene.
        if (!built) {
            // Returns at once because the default build recalculates the motion itself; the
            // read-only flag and source 21 set above remain.
            GameDefaultDataMake();
            return;
        }
        RecalcMotion();
    } else if (kind == QStringLiteral("PwData")) {
        gReadOnlyScene = 1;
        gDataSource = 11;
        LoadScene(gSampleDb, key, 17);
    } else {
        gReadOnlyScene = 0;
        gDataSource = 0;
        LoadScene(gUserDb, key, 17);
    }
}

void GameSampleHeaderSet()
{
    // Other categories add nothing to the list.
    if (gGameCategory == 3 || gGameCategory == 5 || gGameCategory == 8 || gGameCategory == 11)
        RunSakusenSampleList(gGameCategory);
}

void GameDefaultDataMake()
{
    ClearSceneData();
    NewSceneHeader();
    {
        EndBuildRun();
        BuildRunScope normalAfterwards;
        if (gMenuArea == kSakusen) {
            // Any other category falls back to 11: category 4 becomes 11, index 3, board
            // "Sakusen01".
            const short category = (gGameCategory == 3 || gGameCategory == 5 || gGameCategory == 8) ? gGameCategory
                                                                                                   : short(11);
            static const char* const kDefaultBoard[] = {"BsSakusen01", "FsSakusen01", "M8Sakusen01", "Sakusen01"};
            const int index = category == 3 ? 0 : category == 5 ? 1 : category == 8 ? 2 : 3;
            RunSakusenBuild(category, QString::fromLatin1(kDefaultBoard[index]));
        } else if (gMenuArea == kSenjutu) {
            // In a working area that is neither of the two, only the cleared scene and new header
            // remain.
            if (gGameCategory != 3 && gGameCategory != 5 && gGameCategory != 8)
                gSceneHeader.dt033 = QStringLiteral("System,Basic1");
            RunDefaultLesson(gGameCategory);
        }
    }
    RecalcMotion();
}

}  // namespace kv
