// The tactics viewer opened from the main menu for beach soccer, futsal and
// eight-a-side: the scene combo offers the category's lessons and the
// category's beginner scene opens at point 0.
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "content/BuiltinContent.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "scene/PitchView.h"
#include "store/BuiltinRegistry.h"
#include "scene/MotionState.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "store/SampleDispatch.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

// Runs the viewer against process-wide state: each test starts from reset globals and freshly
// registered built-in content with the databases open, and TearDown undoes this in an order that
// lets the viewer go first.
class SmallSidedDirectEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        // The registries are global, so they are emptied before the built-in content is
        // registered; entries from an earlier test cannot mix with it.
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        RegisterBuiltinContent();
        gMenuArea = QStringLiteral("Senjutu");
        gInstallationId = QStringLiteral("SmallSided");
        gIdSettingsLoaded = true;
        OpenDatabases();
    }
    void TearDown() override
    {
        // The member would otherwise live until the fixture is destroyed, after TearDown, and so
        // outlast the open databases and the state reset below.
        viewer.reset();
        CloseDatabases();
        test::ResetBoardTestState();
        ClearBuiltinRegistry();
        ClearSampleDispatch();
    }
    // Sets the globals for the entry from the main menu before the form is constructed and shown.
    // The fixture owns the returned viewer, so the pointer is valid only until `viewer` is reset
    // or replaced.
    frmAnimationPitch* OpenDirect(short category)
    {
        gGameCategory = category;
        gPitchViewerCaller = QStringLiteral("frmMainMenu");
        gOperationLevel = 0;
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 1;
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        return viewer.get();
    }
    static QStringList ComboKeys(frmAnimationPitch* v)
    {
        QStringList keys;
        // The item data is an index into gSceneList, so the keys come out in the combo's order,
        // not the list's.
        for (int i = 0; i < v->cmbTheme->count(); ++i)
            keys << Trim(gSceneList[v->cmbTheme->itemData(i).toInt()].Scene_ID);
        return keys;
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
};

}  // namespace

TEST_F(SmallSidedDirectEntry, ComboListsTheCategoryLessonsAndOpensItsBeginnerScene)
{
    struct Case {
        short category;
        const char* opened;
        QStringList listed;  // at least these, in this order
        float keeperX;       // team 1's goalkeeper at point 0
    };
    const Case cases[] = {
        {3, "BsSystemAll",
         {"BsSystemAll", "BsSystem12101", "BsSystem2201", "BsSystem21101", "BsSystem3101", "BsSystem4001"},
         18.36f},
        {5, "FsSystemAll",
         {"FsSystemAll", "FsSystem12101", "FsSystem2201", "FsSystem21101", "FsSystem3101", "FsSystem4001",
          "FsRotationHidari01", "FsRotationMigi01", "FsCornerKick01", "FsKickIn01", "FsForwardPass01",
          "FsWallPass01"},
         18.36f},
        {8, "M8System23201", {"M8System23201", "M8System33101"}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        frmAnimationPitch* v = OpenDirect(c.category);
        // Only the leading entries are compared: for category 8 the first two must match and later
        // ones are ignored, while a shorter combo fails.
        EXPECT_EQ(ComboKeys(v).mid(0, c.listed.size()), c.listed);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.opened));
        EXPECT_EQ(v->cmbTheme->currentIndex(), 0);
        EXPECT_EQ(gCurrentPoint, 0);
        EXPECT_EQ(gTeam1Motion(1, 0).dt023, 1);
        EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, c.keeperX);
        // The category number in the name, as in direct_3.png, keeps the cases from overwriting
        // each other's picture.
        EXPECT_TRUE(v->grab().save(roots.base() + QStringLiteral("/direct_%1.png").arg(c.category)));
        // Without this, the next OpenDirect would construct its viewer while this one still
        // exists, since make_unique runs before the assignment deletes the old form.
        viewer.reset();
    }
}
