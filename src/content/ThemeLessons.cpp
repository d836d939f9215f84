/*
 * Binds thirteen lesson keys to their header and build procedures in one constant table and hands
 * that table to the lesson kit in a single call, so a new theme lesson needs a row here.
 */
#include "content/ThemeLessons.h"

#include "content/LessonKit.h"

namespace kv {

namespace {

// A scene and its mirrored twin have separate rows, because each build procedure tests for its own
// key.
const lesson::BuiltinLesson kThemeLessons[] = {
    {"CornerKick01", CornerKick01HeaderSet, CornerKick01DataMake},
    {"CornerKick01LR", CornerKick01LRHeaderSet, CornerKick01LRDataMake},
    {"CornerKick02", CornerKick02HeaderSet, CornerKick02DataMake},
    {"CornerKick02LR", CornerKick02LRHeaderSet, CornerKick02LRDataMake},
    {"CKsample03", CKsample03HeaderSet, CKsample03DataMake},
    {"CKsample03LR", CKsample03LRHeaderSet, CKsample03LRDataMake},
    {"ThrowIn01", ThrowIn01HeaderSet, ThrowIn01DataMake},
    {"ThrowIn01LR", ThrowIn01LRHeaderSet, ThrowIn01LRDataMake},
    {"CenterAttack01", CenterAttack01HeaderSet, CenterAttack01DataMake},
    {"SideAttack01", SideAttack01HeaderSet, SideAttack01DataMake},
    {"SpeedSoccer01", SpeedSoccer01HeaderSet, SpeedSoccer01DataMake},
    {"Coaching01", Coaching01HeaderSet, Coaching01DataMake},
    {"Space01", Space01HeaderSet, Space01DataMake},
};

}  // namespace

void RegisterThemeLessons()
{
    lesson::RegisterLessons(kThemeLessons);
}

}  // namespace kv
