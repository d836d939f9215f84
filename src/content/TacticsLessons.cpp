/*
 * Registers the eleven-a-side tactics lessons with the built-in content dispatch. A constant table
 * holds key, header procedure and build procedure for each lesson, and one call passes the whole
 * table to the shared registration helper.
 */
#include "content/TacticsLessons.h"

#include "content/LessonKit.h"

namespace kv {

namespace {

// Every row has a header procedure, so none of these is built by key only. A new lesson needs a
// row here to be registered, with a key equal to the Scene_ID its build procedure tests.
const lesson::BuiltinLesson kTacticsLessons[] = {
    {"WallPass01", WallPass01HeaderSet, WallPass01DataMake},
    {"WallPass02", WallPass02HeaderSet, WallPass02DataMake},
    {"WallPass03", WallPass03HeaderSet, WallPass03DataMake},
    {"WallPass10", WallPass10HeaderSet, WallPass10DataMake},
    {"WallPass20", WallPass20HeaderSet, WallPass20DataMake},
    {"ForwardPass01", ForwardPass01HeaderSet, ForwardPass01DataMake},
    {"ForwardPass02", ForwardPass02HeaderSet, ForwardPass02DataMake},
    {"SideChange01", SideChange01HeaderSet, SideChange01DataMake},
    {"SideChange02", SideChange02HeaderSet, SideChange02DataMake},
    {"SideChange03", SideChange03HeaderSet, SideChange03DataMake},
    {"OffsideTrap01", OffsideTrap01HeaderSet, OffsideTrap01DataMake},
    {"OffsideTrap02", OffsideTrap02HeaderSet, OffsideTrap02DataMake},
};

}  // namespace

void RegisterTacticsLessons()
{
    lesson::RegisterLessons(kTacticsLessons);
}

}  // namespace kv
