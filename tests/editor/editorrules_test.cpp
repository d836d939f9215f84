// The scene editor's window-free rules: help keys, the direct entry's scene,
// the end of a play and the point under a slider release.
#include "editor/EditorRules.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(EditorRules, HelpKeyAndDirectEntrySceneByCategoryAndRoad)
{
    struct Case {
        short category;
        bool fromMenu;
        const char* key;
        const char* scene;
    };
    const Case cases[] = {{11, true, "frmAnimationMake01", "System01"},
                          {11, false, "frmAnimationMake02", "System01"},
                          {5, false, "frmAnimationMakeFS02", "FsSystemAll"},
                          {3, true, "frmAnimationMakeBS01", "BsSystemAll"},
                          {8, false, "frmAnimationMakeM802", "M8System23201"},
                          {2, true, "frmAnimationMake01", "kept"}};
    for (const Case& c : cases) {
        EXPECT_EQ(EditorHelpKey(c.category, c.fromMenu), QString::fromUtf8(c.key)) << c.category;
        EXPECT_EQ(EditorDefaultSceneId(c.category, QStringLiteral("kept")), QString::fromUtf8(c.scene)) << c.category;
    }
    EXPECT_EQ(EditorPitchName(5, QStringLiteral("標準ピッチ")), QStringLiteral("フットサル"));
    EXPECT_EQ(EditorPitchName(11, QStringLiteral("コーナーキック   ")), QStringLiteral("コーナーキック"));
}

TEST(EditorRules, APlayEndsOnTheLastKeyPointAfterItsStart)
{
    ResetSceneState();
    ClearTimePoints(100);
    EXPECT_EQ(LastKeyPointAfter(0), -1);  // only point 0
    gTimePoints[20].dt002 = 1;
    gTimePoints[50].dt002 = 1;
    gTimePoints[50].dt006 = 1;  // a section start does not end the scan
    gTimePoints[70].dt002 = 2;  // any key flag above 0 counts
    EXPECT_EQ(LastKeyPointAfter(0), 70);
    EXPECT_EQ(LastKeyPointAfter(70), -1);
    EXPECT_EQ(LastKeyPointAfter(69), 70);
}

