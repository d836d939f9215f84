// The road of a tactics-analysis request, as a user walks it: main menu,
// theme menu, data selection, viewer, and back.
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "support/WindowFixture.h"
#include "viewer/DataSelect.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class TacticsRoad : public test::WindowFixture {};

}  // namespace

TEST_F(TacticsRoad, FromTheMainMenuToTheViewerAndBack)
{
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    menu->Form_Load();
    ASSERT_EQ(gGameCategory, 11);
    ASSERT_TRUE(menu->btnTactics[1]->isEnabled());

    // Eleven-a-side, tactics analysis, normal operation.
    menu->btnTactics[1]->click();
    auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
    ASSERT_TRUE(themes);
    EXPECT_TRUE(themes->isVisible());
    EXPECT_FALSE(menu->isVisible());

    // Theme "System".
    QPushButton* system = themes->btnScene[1];
    ASSERT_TRUE(system);
    ASSERT_EQ(system->property("Tag").toString(), QStringLiteral("1"));
    system->click();
    auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(themes->isVisible());

    // The built-in system lessons that exist are listed, each with its
    // thumbnail once scrolled into sight.
    int row = -1;
    int lessons = 0;
    list->grdScene->doItemsLayout();
    for (int r = 1; r < list->Grid().Rows(); ++r) {
        list->grdScene->scrollTo(list->grdScene->model()->index(r - 1, 0));
        const QString id = Trim(list->Grid().TextMatrix(r, 17));
        EXPECT_TRUE(HasBuiltinHeader(id)) << id.toStdString();
        EXPECT_FALSE(list->RowPicture(short(r)).isNull()) << id.toStdString();
        ++lessons;
        if (id == u"System25301")
            row = r;
    }
    EXPECT_GE(lessons, 2);
    ASSERT_GE(row, 1);

    // A row opens the viewer on its scene.
    list->grdScene->setCurrentCell(row - 1, 0);
    list->grdScene_Click();
    ASSERT_FALSE(list->fraPitch->isHidden());
    list->Picture1_Click();
    QWidget* viewer = forms::Find(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 0).dt007, 50.0f);

    // Closing the viewer returns to the list, which loads the row's scene again.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    viewer->close();
    settle();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(gSelGridRow, row);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System25301"));

    // Opening it again loads the viewer afresh.
    list->Picture2_Click();
    viewer = forms::Find(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    viewer->close();
    settle();
    EXPECT_TRUE(list->isVisible());

    // Then the theme menu, then the main menu.
    list->Command4->click();
    settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsSubMenu")));
    EXPECT_TRUE(themes->isVisible());
    themes->Command4->click();
    settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsMenu")));
    EXPECT_TRUE(menu->isVisible());
}
