// "追加" (save as new) on the three boards, pressed as the user presses it:
// the question answered Yes, a name with quotes typed, and the name read back
// from the user database. Every board stores the name the same way: quotes
// become blanks, the blanks around it are dropped.
#include "app/NavState.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneDatabase.h"
#include "store/StoreState.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// The name of a stored scene, as the user database holds it.
QString StoredName(const QString& sceneId)
{
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE Scene_ID = ?"), {sceneId});
    return c.Next() ? c.ValueAt(0).toString() : QStringLiteral("<not stored>");
}

class SaveNewName : public ::testing::Test {
protected:
    void TearDown() override { road.Reset(); }

    // The board's "追加" clicked with the mouse; the answers are Yes and the
    // typed name. The new scene's id, empty when nothing was saved.
    QString AddAs(QPushButton* add, const QString& typed)
    {
        EXPECT_TRUE(add->isVisible() && add->isEnabled()) << add->objectName().toStdString();
        const QString before = Trim(gSceneHeader.Scene_ID);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {typed};
        QTest::mouseClick(add, Qt::LeftButton);
        test::WindowRoad::Settle();
        const QString id = Trim(gSceneHeader.Scene_ID);
        return id == before ? QString() : id;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(SaveNewName, EveryBoardStoresATypedNameWithQuotesAsBlanks)
{
    const QString typed = QStringLiteral("  O'Neil \"A\"  ");
    const QString stored = QStringLiteral("O Neil  A");
    const std::function<QPushButton*()> viewer = [&] {
        frmAnimationPitch* v = road.DirectViewer(11);
        return v ? v->btnDataProc[0] : nullptr;
    };
    const std::function<QPushButton*()> editor = [&] {
        frmAnimationMake* e = road.DirectEditor(11);
        return e ? e->btnDataProc[0] : nullptr;
    };
    const std::function<QPushButton*()> strategy = [&] {
        frmMainMenu* menu = road.MainMenu(11);
        menu->btnTboard[4]->click();
        test::WindowRoad::Settle();
        auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        return b ? b->btnDataProc[0] : nullptr;
    };
    for (const auto& [name, open] : {std::pair{"viewer", viewer}, std::pair{"editor", editor}, std::pair{"strategy board", strategy}}) {
        SCOPED_TRACE(name);
        road.Reset();
        QPushButton* add = open();
        ASSERT_TRUE(add);
        const QString id = AddAs(add, typed);
        ASSERT_FALSE(id.isEmpty()) << "nothing was saved";
        EXPECT_EQ(Trim(StoredName(id)).toStdString(), stored.toStdString());
        // The board goes on with the new scene, listed under its stored name.
        EXPECT_EQ(gDataSource, 0);
        EXPECT_EQ(gSceneDirty, 0);
        auto* combo = add->window()->findChild<QComboBox*>(QStringLiteral("cmbTheme"));
        ASSERT_TRUE(combo);
        EXPECT_EQ(Trim(combo->currentText()).toStdString(), stored.toStdString());
    }
}
