#include "content/ThemeLessons.h"

#include "store/BuiltinRegistry.h"

namespace kv {

namespace {

struct Lesson {
    const char* key;
    void (*headerSet)();
    void (*dataMake)();
};

const Lesson kThemeLessons[] = {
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
    for (const Lesson& l : kThemeLessons) {
        const QString key = QString::fromLatin1(l.key);
        RegisterBuiltinHeader(key, l.headerSet);
        RegisterBuiltinBuild(key, l.dataMake);
    }
}

}  // namespace kv
