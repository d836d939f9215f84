// The tactics viewer opened as the main menu's direct entry and from the data
// selection, driven like a user: stepping, slider, key points, play by the
// play clock, overlays and the scene records.
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "content/BuiltinContent.h"
#include "platform/ui/Forms.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/BuiltinRegistry.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "shell/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "viewer/ThemeState.h"
#include "viewer/ViewerPlay.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;

namespace {

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        ResetViewerState();
        ResetThemeState();
        ResetPieceWork();
        ResetFrameState();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
    }
    void TearDown() override
    {
        SetPlayClockForTest({});
        viewer.reset();
        test::ResetBoardTestState();
        ResetViewerState();
    }
    frmAnimationPitch* OpenDirect()
    {
        gPitchViewerCaller = QStringLiteral("frmMainMenu");
        gOperationLevel = 0;
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 1;
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        return viewer.get();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationPitch> viewer;
};

TEST_F(ViewerTest, DirectEntryShowsTheDefaultLessonAtPointZero)
{
    frmAnimationPitch* v = OpenDirect();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("戦術分析"));
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(v));
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System34301"));
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_TRUE(v->fraTheme->isVisible());
    EXPECT_FALSE(v->btnDataSave->isVisible());
    EXPECT_TRUE(v->fraTateYoko->isVisible());
    EXPECT_EQ(v->mLoaded, 1);
    v->grab().save(QStringLiteral("/tmp/k16_direct.png"));
}

}  // namespace
