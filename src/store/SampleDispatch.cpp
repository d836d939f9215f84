/*
 * Keeps four lookup tables of registered procedures and runs the entry that fits a category, or a
 * category and key. The Register functions fill the tables; the Run and Build functions look an
 * entry up, copy it and call the copy, and a missing or empty procedure gives no error. The tables
 * are shared by the whole program, so a registration has to come before the run that needs it.
 */
#include "store/SampleDispatch.h"

#include "app/NavState.h"
#include "scene/Builder.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"

#include <map>
#include <utility>

namespace kv {

namespace {

struct DefaultLesson {
    DispatchProc headerSet;
    DispatchProc dataMake;
};

struct NewSceneDefault {
    QString key;
    DispatchProc dataMake;
};

struct Tables {
    std::map<std::pair<short, QString>, DispatchProc> sakusenBuilds;
    std::map<short, DispatchProc> sampleLists;
    std::map<short, DefaultLesson> defaults;
    std::map<short, NewSceneDefault> newSceneDefaults;
};

Tables& tables()
{
    // Made on the first call, so a registration during static initialisation finds the maps ready
    // whatever the order of the source files.
    static Tables t;
    return t;
}

}  // namespace

void RegisterSakusenBuild(short category, const QString& key, DispatchProc build)
{
    tables().sakusenBuilds[{category, key}] = std::move(build);
}

void RegisterSakusenSampleList(short category, DispatchProc listSet)
{
    tables().sampleLists[category] = std::move(listSet);
}

void RegisterDefaultLesson(short category, DispatchProc headerSet, DispatchProc dataMake)
{
    tables().defaults[category] = {std::move(headerSet), std::move(dataMake)};
}

void RegisterNewSceneDefault(short category, const QString& key, DispatchProc dataMake)
{
    tables().newSceneDefaults[category] = {key, std::move(dataMake)};
}

void ClearSampleDispatch() { tables() = Tables{}; }

bool RunSakusenBuild(short category, const QString& key)
{
    const auto it = tables().sakusenBuilds.find({category, key});
    if (it == tables().sakusenBuilds.end() || !it->second)
        return false;
    const DispatchProc build = it->second;  // the build may register content itself
    build();
    return true;
}

bool SakusenDataRun(const QString& key) { return SakusenDataRun(key, gGameCategory); }

bool SakusenDataRun(const QString& key, short category)
{
    // Clearing comes before the lookup, so a key without a build returns false with the scene
    // already cleared. normalAfterwards lives until the build has returned.
    ClearSceneData();
    EndBuildRun();
    BuildRunScope normalAfterwards;
    return RunSakusenBuild(category, key);
}

void RunSakusenSampleList(short category)
{
    const auto it = tables().sampleLists.find(category);
    if (it == tables().sampleLists.end() || !it->second)
        return;
    const DispatchProc listSet = it->second;
    listSet();
}

bool RunDefaultLesson(short category)
{
    auto it = tables().defaults.find(category);
    // Only 3, 5 and 8 use their own entry; category 4, say, goes to entry 11 even if it registered
    // one. A missing entry for 3, 5 or 8 gives false and does not fall back to 11.
    if (category != 3 && category != 5 && category != 8)
        it = tables().defaults.find(11);
    if (it == tables().defaults.end() || !it->second.headerSet || !it->second.dataMake)
        return false;
    // Both procedures are copied together, so dataMake still belongs to this headerSet even if
    // headerSet registers a new lesson.
    const DefaultLesson lesson = it->second;
    lesson.headerSet();
    lesson.dataMake();
    return true;
}

bool BuildNewSceneDefault(short category)
{
    const auto it = tables().newSceneDefaults.find(category);
    if (it == tables().newSceneDefaults.end() || !it->second.dataMake)
        return false;
    const NewSceneDefault formation = it->second;
    const QString ownId = gSceneHeader.Scene_ID;
    gSceneHeader.Scene_ID = formation.key;
    formation.dataMake();
    gSceneHeader.Scene_ID = ownId;
    return true;
}

}  // namespace kv
