// A new scene made from the data selection ("新規に作成する", then named and
// saved in the team and player setup window) has its length of 5 s: the
// board it opens on shows it and plays that long, and so does the viewer
// after the scene is saved again and opened from the list.
#include "board/ScenePlay.h"
#include "board/ui/frmGamePlayer.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "store/ui/TableGridCells.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class NewSceneLength : public ::testing::Test {
protected:
    void TearDown() override { SetPlayClockForTest({}); }

    // The data selection of the theme menu's first theme, as the user sees it
    // on arriving: no row chosen yet.
    frmTacticsSubMenu* OpenDataSelection(short level)
    {
        frmTacticsMenu* themes = road.ThemeMenu(level, 11);
        if (!themes)
            return nullptr;
        for (QPushButton* b : themes->btnScene) {
            if (b && b->isVisibleTo(themes) && b->isEnabled()) {
                b->click();
                break;
            }
        }
        test::WindowRoad::Settle();
        return forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    }

    // "新規に作成する" on the data selection, the setup window named and
    // saved; returns the window shown after it.
    QWidget* MakeNewScene(short level, const QString& name)
    {
        frmTacticsSubMenu* list = OpenDataSelection(level);
        if (!list || !list->btnAdd->isEnabled())
            return nullptr;
        list->btnAdd->click();
        test::WindowRoad::Settle();
        auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
        if (!setup || !setup->isVisible())
            return nullptr;
        setup->txtName->setText(name);
        setup->txtTheme->setText(QStringLiteral("新しい場面の長さ"));
        setup->btnMotionMake->click();
        test::WindowRoad::Settle();
        return QApplication::activeWindow();
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};


}  // namespace

TEST_F(NewSceneLength, ANewSceneOnTheEditorShowsAndPlaysFiveSecondsThenSoInTheViewer)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    // At the easiest level the save leads to the scene editor.
    auto* e = qobject_cast<frmAnimationMake*>(MakeNewScene(1, QStringLiteral("新しい場面")));
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(gSceneHeader.dt007, 5.0);
    EXPECT_EQ(e->lblSceneLength->text(), QStringLiteral("5.00"));
    // The settings panel offers the same length for a change.
    e->btnfraAnime[0]->click();
    EXPECT_EQ(e->txtTimeTime3->text(), QStringLiteral("5"));
    EXPECT_NEAR(test::PlayFromStart(e, now), 5000, 20);

    // Saved again in the editor and closed.
    const QString id = gSceneHeader.Scene_ID.trimmed();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("新しい場面")};
    e->btnDataProc[0]->click();
    dialogs.messageAnswers = {MsgResult::No};
    e->Command2->click();
    test::WindowRoad::Settle();

    // The data selection of the next level lists it; its preview opens the
    // viewer, which plays it as long.
    frmTacticsSubMenu* list = OpenDataSelection(2);
    ASSERT_TRUE(list);
    int row = 0;
    for (int r = 1; r < list->Grid().Rows() && row == 0; ++r)
        if (list->Grid().TextMatrix(r, 17).trimmed() == id)
            row = r;
    ASSERT_GT(row, 0);
    list->grdScene->setCurrentCell(row - 1, 0);
    list->grdScene_Click();
    ASSERT_FALSE(list->fraPitch->isHidden());
    list->Picture1_Click();
    test::WindowRoad::Settle();
    auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isVisible());
    ASSERT_EQ(gSceneHeader.Scene_ID.trimmed(), id);
    EXPECT_EQ(gSceneHeader.dt007, 5.0);
    EXPECT_EQ(v->lblSceneLength->text(), QStringLiteral("5.00"));
    EXPECT_NEAR(test::PlayFromStart(v, now), 5000, 20);
}

TEST_F(NewSceneLength, ANewSceneOnTheViewerShowsAndPlaysFiveSeconds)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    // At the higher levels the save leads to the tactics viewer.
    for (const short level : {short(2), short(3)}) {
        SCOPED_TRACE(level);
        road.Reset();
        auto* v = qobject_cast<frmAnimationPitch*>(MakeNewScene(level, QStringLiteral("新しい場面")));
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->isVisible());
        EXPECT_EQ(gSceneHeader.dt007, 5.0);
        EXPECT_EQ(v->lblSceneLength->text(), QStringLiteral("5.00"));
        EXPECT_NEAR(test::PlayFromStart(v, now), 5000, 20);
    }
}
