/*
 * Ties scene keys to the procedures that produce built-in scenes, and holds the fixed key lists
 * that decide which of them a game category runs. Content first stores its procedures in the two
 * maps. PlayDataMakeSample then walks the theme lists and turns header procedures into scene list
 * entries, while PlayDataSetAll walks the build lists and runs the procedure whose key equals the
 * current Scene_ID. Both read gGameCategory and work on the shared gSceneHeader, so the category,
 * and for a build the Scene_ID, must be set before the call.
 */
#include "store/BuiltinRegistry.h"

#include "platform/Text.h"
#include "scene/Builder.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"

#include <QHash>

namespace kv {

namespace {

// The maps are independent: a key may have a header procedure, a build procedure, both or neither.
// The key carries no category, so "Space01", listed for both 11 and 8, runs the same procedure in
// either.
struct Registry {
    QHash<QString, BuiltinProc> headers;
    QHash<QString, BuiltinProc> builds;
};

// Built on the first call, so content that registers during static initialisation finds the maps
// ready whatever the order of the source files.
Registry& registry()
{
    static Registry r;
    return r;
}

// Keeps the order given, which becomes the running order. The keys must be Latin-1 text.
QStringList keys(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* k : list)
        out << QString::fromLatin1(k);
    return out;
}

// The order here is the order of the scene list. A key must also stand in BuiltinBuildOrder for
// PlayDataSetAll to build its scene.
const QList<BuiltinThemeEntry>& entries11()
{
    static const QList<BuiltinThemeEntry> e = {
        {QStringLiteral("ThemeEntrySystems"),
         keys({"System01", "System44201", "System25301", "System35201", "System43301", "System431201",
               "System423101", "System34301", "SystemWM01", "SystemPyramid01"})},
        {QStringLiteral("ThemeEntrySpeedSoccer01"), keys({"SpeedSoccer01"})},
        {QStringLiteral("ThemeEntrySpace01"), keys({"Space01"})},
        {QStringLiteral("ThemeEntryCoaching01"), keys({"Coaching01"})},
        {QStringLiteral("ThemeEntryCenterAttack01"), keys({"CenterAttack01"})},
        {QStringLiteral("ThemeEntrySideAttack01"), keys({"SideAttack01"})},
        {QStringLiteral("ThemeEntrySideChange"), keys({"SideChange01", "SideChange02", "SideChange03"})},
        {QStringLiteral("ThemeEntryCornerKick"),
         keys({"CornerKick01", "CornerKick01LR", "CornerKick02", "CornerKick02LR", "CKsample03", "CKsample03LR"})},
        // The throw-in strategy board is offered only in the strategy-board
        // lists, where something builds it; here it would open empty.
        {QStringLiteral("ThemeEntryThrowIn"), keys({"ThrowIn01", "ThrowIn01LR"})},
        {QStringLiteral("ThemeEntryForwardPass"), keys({"ForwardPass01", "ForwardPass02"})},
        {QStringLiteral("ThemeEntryWallPass"),
         keys({"WallPass01", "WallPass02", "WallPass03", "WallPass10", "WallPass20"})},
        {QStringLiteral("ThemeEntryOffsideTrap"), keys({"OffsideTrap01", "OffsideTrap02"})},
    };
    return e;
}

const QList<BuiltinThemeEntry>& entries8()
{
    static const QList<BuiltinThemeEntry> e = {
        {QStringLiteral("ThemeEntryM8Systems"), keys({"M8System23201", "M8System33101"})},
        {QStringLiteral("ThemeEntrySpace01"), keys({"Space01"})},
        {QStringLiteral("ThemeEntryCoaching01"), keys({"Coaching01"})},
    };
    return e;
}

const QList<BuiltinThemeEntry>& entries5()
{
    static const QList<BuiltinThemeEntry> e = {
        {QStringLiteral("ThemeEntryFsSystems"),
         keys({"FsSystemAll", "FsSystem12101", "FsSystem2201", "FsSystem21101", "FsSystem3101", "FsSystem4001"})},
        {QStringLiteral("ThemeEntryFsRotation"), keys({"FsRotationHidari01", "FsRotationMigi01"})},
        {QStringLiteral("ThemeEntryFsCornerKick01"), keys({"FsCornerKick01"})},
        {QStringLiteral("ThemeEntryFsKickIn01"), keys({"FsKickIn01"})},
        {QStringLiteral("ThemeEntryFsForwardPass01"), keys({"FsForwardPass01"})},
        {QStringLiteral("ThemeEntryFsWallPass01"), keys({"FsWallPass01"})},
    };
    return e;
}

const QList<BuiltinThemeEntry>& entries3()
{
    static const QList<BuiltinThemeEntry> e = {
        {QStringLiteral("ThemeEntryBsSystems"),
         keys({"BsSystemAll", "BsSystem12101", "BsSystem2201", "BsSystem21101", "BsSystem3101", "BsSystem4001"})},
    };
    return e;
}

}  // namespace

void RegisterBuiltinHeader(const QString& key, BuiltinProc headerSet)
{
    registry().headers.insert(key, std::move(headerSet));
}

void RegisterBuiltinBuild(const QString& key, BuiltinProc dataMake)
{
    registry().builds.insert(key, std::move(dataMake));
}

// A missing key yields an empty function, which converts to false; a key registered with an empty
// function therefore counts as absent too.
bool HasBuiltinHeader(const QString& key) { return static_cast<bool>(registry().headers.value(key)); }
bool HasBuiltinBuild(const QString& key) { return static_cast<bool>(registry().builds.value(key)); }

void ClearBuiltinRegistry()
{
    registry().headers.clear();
    registry().builds.clear();
}

const QList<BuiltinThemeEntry>& BuiltinThemeEntries(short category)
{
    // Static because the function returns a reference, which must outlive the call.
    static const QList<BuiltinThemeEntry> none;
    switch (category) {
    case 11: return entries11();
    case 8: return entries8();
    case 5: return entries5();
    case 3: return entries3();
    default: return none;
    }
}

// Holds some keys that no theme entry has, such as System42401 and FsRotationMigi02:
// PlayDataMakeSample appends no header for them, yet their scene is built when Scene_ID names
// them.
const QStringList& BuiltinBuildOrder(short category)
{
    static const QStringList order11 = keys(
        {"System01",       "System44201",    "System431201",   "System423101",   "System42401",     "System43301",
         "System25301",    "System34301",    "System35201",    "System36101",    "SystemWM01",      "SystemPyramid01",
         "Space01",        "Coaching01",     "SpeedSoccer01",  "WallPass01",     "WallPass02",      "WallPass03",
         "WallPass10",     "WallPass20",     "ForwardPass01",  "ForwardPass02",  "CenterAttack01",  "SideAttack01",
         "SideChange01",   "SideChange02",   "SideChange03",   "CornerKick01",   "CornerKick01LR",  "CornerKick02",
         "CornerKick02LR", "CKsample03",     "CKsample03LR",   "ThrowIn01",      "ThrowIn01LR",     "OffsideTrap01",
         "OffsideTrap02"});
    static const QStringList order8 = keys({"M8System23201", "M8System33101", "Space01", "Coaching01"});
    static const QStringList order5 = keys({"FsSystemAll", "FsSystem12101", "FsSystem2201", "FsSystem21101",
                                            "FsSystem3101", "FsSystem4001", "FsRotationMigi01", "FsRotationMigi02",
                                            "FsRotationHidari01", "FsRotationHidari02", "FsCornerKick01",
                                            "FsKickIn01", "FsForwardPass01", "FsWallPass01"});
    static const QStringList order3 = keys({"BsSystemAll", "BsSystem12101", "BsSystem2201", "BsSystem21101",
                                            "BsSystem3101", "BsSystem4001"});
    switch (category) {
    case 8: return order8;
    case 5: return order5;
    case 3: return order3;
    default: return order11;
    }
}

bool RegisterBuiltinSceneEntry(const QString& key)
{
    // Copied out: the header procedure may register content itself.
    const BuiltinProc headerSet = registry().headers.value(key);
    if (!headerSet)
        return false;
    // The fresh header must come before headerSet, which fills it in, and the append must come
    // last to take the filled header. If headerSet throws, the append is not reached.
    NewBuiltinSceneHeader();
    headerSet();
    AppendSceneListEntry();
    return true;
}

bool RunBuiltinBuild(const QString& key)
{
    // The trimmed ID is written back to the shared header even when the key does not match. The
    // comparison is exact, including case: " Space01 " matches "Space01", "space01" does not.
    gSceneHeader.Scene_ID = Trim(gSceneHeader.Scene_ID);
    if (gSceneHeader.Scene_ID != key)
        return false;
    const BuiltinProc dataMake = registry().builds.value(key);
    if (!dataMake)
        return false;
    // A built-in scene opens unchanged, though some builder calls (a
    // player's curve) mark the scene changed.
    const short dirty = gSceneDirty;
    dataMake();
    gSceneDirty = dirty;
    return true;
}

void PlayDataMakeSample()
{
    // Headers are registered in normal mode, whatever a build left behind.
    EndBuildRun();
    // Lives to the end of the function, so its destructor runs after the last header, and also
    // when a header procedure throws.
    BuildRunScope normalAfterwards;
    for (const BuiltinThemeEntry& entry : BuiltinThemeEntries(gGameCategory))
        for (const QString& key : entry.keys)
            RegisterBuiltinSceneEntry(key);
}

// The loop does not stop at a match. With category 8 and Scene_ID "Space01", the first two keys
// fail the comparison, the third builds, and "Coaching01" is still compared afterwards. The
// results are dropped, so a Scene_ID outside the list builds nothing and the caller is not told.
void PlayDataSetAll()
{
    for (const QString& key : BuiltinBuildOrder(gGameCategory))
        RunBuiltinBuild(key);
}

}  // namespace kv
