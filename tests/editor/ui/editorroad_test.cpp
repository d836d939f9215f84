// The scene editor on the program's own roads: the main menu's "入門　１"
// and the data selection window at level 1 open it, and closing it shows
// the window it came from again.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Members are destroyed in reverse order, so the road goes first, while the scripted dialogs and
// the temporary roots still exist.
class EditorRoad : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

TEST_F(EditorRoad, TheMainMenuEntryOpensTheEditorAndClosingReturnsToTheMenu)
{
    frmMainMenu* menu = road.MainMenu(11);
    ASSERT_TRUE(menu->btnTmake[0]->isEnabled());
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(gEditorCaller, QStringLiteral("frmMainMenu"));
    // The direct entry names no scene, so category 11 falls to its default, the one
    // EditorDefaultSceneId gives.
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    // Queued before the click, because the question on closing is asked while the click is still
    // being handled.
    dialogs.messageAnswers = {MsgResult::Yes};
    e->Command2->click();
    test::WindowRoad::Settle();
    EXPECT_TRUE(menu->isVisible());
    // Hiding the editor is not enough: it must be unloaded, and the global board pointer must no
    // longer refer to it.
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationMake")));
    EXPECT_EQ(gBoardForm, nullptr);
}

TEST_F(EditorRoad, TheDataSelectionAtLevelOneOpensTheEditorOnTheChosenScene)
{
    frmTacticsSubMenu* list = road.DataSelection(1, 11);
    ASSERT_TRUE(list);
    // isHidden looks at the panel's own flag, so the result does not depend on its parents being
    // shown.
    ASSERT_FALSE(list->fraPitch->isHidden());
    EXPECT_TRUE(list->Picture1->isEnabled());
    // Copied now, since gSceneHeader is global and is compared again once the editor is open.
    const QString chosen = gSceneHeader.Scene_ID.trimmed();
    list->Picture2_Click();  // the portrait preview
    test::WindowRoad::Settle();
    auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), chosen);
    EXPECT_EQ(gEditorCaller, QStringLiteral("frmTacticsSubMenu"));
    // The portrait preview carries its orientation over: 1 here, matched by the second pitch
    // option.
    EXPECT_EQ(gPitchView.gPitchOrientation, 1);
    EXPECT_TRUE(e->optPitch[1]->isChecked());
    EXPECT_TRUE(e->btnDataSave->isVisible());
    // EditorHelpKey gives this key for category 11 off the menu road; from the menu it ends in 01.
    EXPECT_EQ(e->mHelpKey, QStringLiteral("frmAnimationMake02"));
    dialogs.messageAnswers = {MsgResult::Yes};
    e->Command2->click();
    test::WindowRoad::Settle();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationMake")));
}

}  // namespace
