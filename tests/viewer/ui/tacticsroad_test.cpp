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
#include "support/WindowRoad.h"
#include "render/ui/PictureBox.h"
#include "editor/ui/frmAnimationMake.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/DataSelect.h"
#include "store/ThemeState.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

class TacticsRoad : public test::WindowFixture {};

// The data selection reached from the menus, with the viewer and the
// editor it opens.
class DataSelectionAndItsBoards : public ::testing::Test {
protected:
    // A click on a grid row as the user's: the list takes the focus.
    static void clickRow(frmTacticsSubMenu* list, int row)
    {
        QTableWidget* g = list->grdScene;
        const QModelIndex at = g->model()->index(row - 1, 0);
        g->doItemsLayout();
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(at).center());
        test::WindowRoad::Settle();
    }
    // A key as the window system hands it to the window: to the widget that
    // has the keyboard focus.
    static void key(QWidget* window, Qt::Key k)
    {
        ASSERT_TRUE(window->windowHandle());
        QTest::keyClick(window->windowHandle(), k);
        test::WindowRoad::Settle();
    }
    // Whether the scene of the row is loaded, which happens once the keys
    // stop (the wait only ends a hang).
    static bool loaded(frmTacticsSubMenu* list, int row)
    {
        const QString id = Trim(list->Grid().TextMatrix(row, 17));
        QElapsedTimer guard;
        guard.start();
        while (Trim(gSceneHeader.Scene_ID) != id && guard.elapsed() < 20000)
            QTest::qWait(10);
        return Trim(gSceneHeader.Scene_ID) == id;
    }
    static int highlighted(frmTacticsSubMenu* list)
    {
        const QModelIndexList rows = list->grdScene->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() + 1 : 0;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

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

// Back from a board (a row clicked, its pitch picture, 終了, はい) the arrow
// keys move the highlight in the list at once, and the row they stop on is
// chosen, as before the board opened.
TEST_F(DataSelectionAndItsBoards, ArrowKeysMoveInTheListBackFromABoard)
{
    const struct {
        const char* board;
        short level;
        std::function<QPushButton*()> close;
    } boards[] = {
        {"viewer", 3,
         [] {
             auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
             return v ? v->Command2 : nullptr;
         }},
        {"editor", 1,
         [] {
             auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
             return e ? e->Command2 : nullptr;
         }},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.board);
        road.Reset();
        frmTacticsSubMenu* list = road.DataSelection(b.level);
        ASSERT_TRUE(list);
        const int row = gSelGridRow;
        const int rows = list->Grid().Rows() - 1;
        ASSERT_GE(row, 1);
        ASSERT_GE(rows, 2);
        const int other = row < rows ? row + 1 : row - 1;
        const Qt::Key there = other > row ? Qt::Key_Down : Qt::Key_Up;
        const Qt::Key back = other > row ? Qt::Key_Up : Qt::Key_Down;
        clickRow(list, other);
        clickRow(list, row);
        ASSERT_EQ(gSelGridRow, row);
        ASSERT_FALSE(list->fraPitch->isHidden());
        // Before the board: the keys move the highlight.
        key(list, there);
        ASSERT_EQ(highlighted(list), other) << "the keys did not move before the board: the test proves nothing";
        key(list, back);
        ASSERT_EQ(gSelGridRow, row);
        ASSERT_TRUE(loaded(list, row));

        QTest::mouseClick(list->Picture1, Qt::LeftButton, Qt::NoModifier, list->Picture1->rect().center());
        test::WindowRoad::Settle();
        QPushButton* close = b.close();
        ASSERT_TRUE(close);
        ASSERT_FALSE(list->isVisible());
        dialogs.messageAnswers.assign(3, MsgResult::Yes);
        QTest::mouseClick(close, Qt::LeftButton);
        test::WindowRoad::Settle();
        dialogs.messageAnswers.clear();
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(gSelGridRow, row);

        EXPECT_EQ(list->focusWidget(), list->grdScene);
        EXPECT_EQ(list->grdScene->currentRow(), row - 1);
        key(list, there);
        EXPECT_EQ(highlighted(list), other);
        EXPECT_EQ(gSelGridRow, other);
        EXPECT_TRUE(loaded(list, other));
        key(list, back);
        EXPECT_EQ(highlighted(list), row);
        EXPECT_EQ(gSelGridRow, row);
        EXPECT_TRUE(loaded(list, row));
    }
}
