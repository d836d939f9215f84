/*
 * Registers the built-in scenes by key with the functions that build them. RegisterBuiltinContent
 * enters the table below, then single entries, then the groups that have their own register
 * functions.
 */
#include "content/BuiltinContent.h"

#include "content/SystemLessons.h"
#include "content/TacticsLessons.h"
#include "content/ThemeLessons.h"
#include "content/SmallSidedLessons.h"
#include "content/StrategySamples.h"
#include "content/LessonKit.h"
#include "store/BuiltinRegistry.h"
#include "store/SampleDispatch.h"

namespace kv {

namespace {

// The functions within a column share one type, so the compiler accepts a row that mixes two
// lessons; check the key and both names together.
const lesson::BuiltinLesson kLessons[] = {
    {"System01", System01HeaderSet, System01DataMake},
    {"System44201", System44201HeaderSet, System44201DataMake},
    {"System431201", System431201HeaderSet, System431201DataMake},
    {"System25301", System25301HeaderSet, System25301DataMake},
    {"System35201", System35201HeaderSet, System35201DataMake},
    {"System34301", System34301HeaderSet, System34301DataMake},
    {"System43301", System43301HeaderSet, System43301DataMake},
    {"System423101", System423101HeaderSet, System423101DataMake},
    {"SystemPyramid01", SystemPyramid01HeaderSet, SystemPyramid01DataMake},
    {"SystemWM01", SystemWM01HeaderSet, SystemWM01DataMake},
};

}  // namespace

void RegisterBuiltinContent()
{
    lesson::RegisterLessons(kLessons);
    // System44201DataMake is used in the table, here and for the new-scene default at the end, so
    // editing it affects all three.
    RegisterDefaultLesson(11, System44201HeaderSet, System44201DataMake);
    RegisterSakusenBuild(11, QStringLiteral("Basic44202"), Basic44202DataMake);
    // Built by key only: no header, so the scene list never offers them.
    RegisterBuiltinBuild(QStringLiteral("System36101"), System36101DataMake);
    RegisterBuiltinBuild(QStringLiteral("System42401"), System42401DataMake);
    RegisterTacticsLessons();
    RegisterThemeLessons();
    RegisterSmallSidedLessons();
    RegisterStrategySamples();
    RegisterNewSceneDefault(11, QStringLiteral("System44201"), System44201DataMake);
}

}  // namespace kv
