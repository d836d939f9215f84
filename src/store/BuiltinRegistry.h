#pragma once
// The built-in scenes exist only as code. Each built-in content module
// registers, under the scene key ("WallPass01", "FsSystemAll", ...), the
// procedure that writes the scene's header through the builder (the key's
// "HeaderSet") and the procedure that builds the whole scene (the key's
// "DataMake"). The dispatch below ties them together per game category, in
// the fixed orders of the lesson catalogue:
//
// - PlayDataMakeSample appends the built-in headers of gGameCategory to the
//   scene list (registration order, grouped by theme entry);
// - PlayDataSetAll offers the current Scene_ID to every build procedure of
//   the category (build order); the one whose key matches builds the scene.
//
// A key of the catalogue for which nothing is registered yet is skipped. The
// content registers itself at start-up (before the first scene list is made);
// registering a key again replaces the earlier procedure.
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

using BuiltinProc = std::function<void()>;

// A theme entry of the catalogue: the registration procedure's name and the
// scene keys it appends, in order.
struct BuiltinThemeEntry {
    QString name;      // "ThemeEntrySystems", ...
    QStringList keys;  // "System01", "System44201", ...
};

// ---- Registration by the content ------------------------------------------------
// headerSet writes the current header (after NewSceneHeader) through the builder.
void RegisterBuiltinHeader(const QString& key, BuiltinProc headerSet);
// dataMake builds the scene into the current scene; it is called only when the
// trimmed current Scene_ID equals key.
void RegisterBuiltinBuild(const QString& key, BuiltinProc dataMake);
bool HasBuiltinHeader(const QString& key);
bool HasBuiltinBuild(const QString& key);
// Forgets every registered procedure (tests).
void ClearBuiltinRegistry();

// ---- The catalogue's orders ------------------------------------------------------
// Theme entries run by PlayDataMakeSample for a game category (none for a
// category other than 3, 5, 8 and 11).
const QList<BuiltinThemeEntry>& BuiltinThemeEntries(short category);
// Scene keys of the build procedures PlayDataSetAll runs for a game category
// (every category other than 3, 5 and 8 runs the eleven-a-side list).
const QStringList& BuiltinBuildOrder(short category);

// ---- Dispatch ----------------------------------------------------------------------
// One built-in header into the scene list: NewSceneHeader, the key's header
// procedure, then the header appended as a new last entry. Nothing happens
// when no header procedure is registered for the key; returns whether an
// entry was appended. Errors of the header procedure reach the caller.
bool RegisterBuiltinSceneEntry(const QString& key);
// The current Scene_ID is trimmed; when it equals key and a build procedure is
// registered for key, that procedure runs; the changed flag gSceneDirty is
// left as it was. Returns whether it ran.
bool RunBuiltinBuild(const QString& key);

// Appends the built-in headers of gGameCategory to the scene list.
void PlayDataMakeSample();
// Offers the current Scene_ID to every build procedure of gGameCategory.
void PlayDataSetAll();

}  // namespace kv
