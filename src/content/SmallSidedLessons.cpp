/*
 * Connects the small-sided lessons to the program at start-up. One table pairs each text key with
 * its header and build procedures, and a single call registers them all in table order. The same
 * function then names one lesson for each of categories 8, 5 and 3 as the default.
 */
#include "content/SmallSidedLessons.h"

#include "content/LessonKit.h"
#include "store/SampleDispatch.h"

namespace kv {

namespace {

// Each key has to equal the Scene_ID its build procedure tests for, or the build finds no match. A
// nullptr in the second column keeps a lesson out of header registration while leaving it
// buildable: "FsRotationMigi02" gets a build entry and no header entry.
const lesson::BuiltinLesson kSmallSidedLessons[] = {
    {"M8System23201", M8System23201HeaderSet, M8System23201DataMake},
    {"M8System33101", M8System33101HeaderSet, M8System33101DataMake},
    {"FsSystemAll", FsSystemAllHeaderSet, FsSystemAllDataMake},
    {"FsSystem12101", FsSystem12101HeaderSet, FsSystem12101DataMake},
    {"FsSystem2201", FsSystem2201HeaderSet, FsSystem2201DataMake},
    {"FsSystem21101", FsSystem21101HeaderSet, FsSystem21101DataMake},
    {"FsSystem3101", FsSystem3101HeaderSet, FsSystem3101DataMake},
    {"FsSystem4001", FsSystem4001HeaderSet, FsSystem4001DataMake},
    {"BsSystemAll", BsSystemAllHeaderSet, BsSystemAllDataMake},
    {"BsSystem12101", BsSystem12101HeaderSet, BsSystem12101DataMake},
    {"BsSystem2201", BsSystem2201HeaderSet, BsSystem2201DataMake},
    {"BsSystem21101", BsSystem21101HeaderSet, BsSystem21101DataMake},
    {"BsSystem3101", BsSystem3101HeaderSet, BsSystem3101DataMake},
    {"BsSystem4001", BsSystem4001HeaderSet, BsSystem4001DataMake},
    {"FsForwardPass01", FsForwardPass01HeaderSet, FsForwardPass01DataMake},
    {"FsWallPass01", FsWallPass01HeaderSet, FsWallPass01DataMake},
    {"FsRotationMigi01", FsRotationMigi01HeaderSet, FsRotationMigi01DataMake},
    {"FsRotationMigi02", nullptr, FsRotationMigi02DataMake},
    {"FsRotationHidari01", FsRotationHidari01HeaderSet, FsRotationHidari01DataMake},
    {"FsRotationHidari02", nullptr, FsRotationHidari02DataMake},
    {"FsCornerKick01", FsCornerKick01HeaderSet, FsCornerKick01DataMake},
    {"FsKickIn01", FsKickIn01HeaderSet, FsKickIn01DataMake},
};

}  // namespace

void RegisterSmallSidedLessons()
{
    lesson::RegisterLessons(kSmallSidedLessons);
    // The default lesson takes a header and a build procedure but no key; the category number is
    // the first argument.
    RegisterDefaultLesson(8, M8System23201HeaderSet, M8System23201DataMake);
    RegisterDefaultLesson(5, FsSystem12101HeaderSet, FsSystem12101DataMake);
    RegisterDefaultLesson(3, BsSystem12101HeaderSet, BsSystem12101DataMake);
    // Here the key is passed as text beside the build procedure, so renaming a lesson means
    // changing it both here and in the table above. Keep the three categories in step with the
    // default lessons just registered.
    RegisterNewSceneDefault(8, QStringLiteral("M8System23201"), M8System23201DataMake);
    RegisterNewSceneDefault(5, QStringLiteral("FsSystem12101"), FsSystem12101DataMake);
    RegisterNewSceneDefault(3, QStringLiteral("BsSystem12101"), BsSystem12101DataMake);
}

}  // namespace kv
