/*
 * Tests the icon store from two sides: loading the form by name must fill gIconStore and set the
 * global range while the window stays hidden, and the filled store must then supply the items of a
 * colour combo. Both tests share the global store and reset it at their end.
 */
#include "platform/ui/Forms.h"
#include "render/IconStore.h"
#include "render/ui/ColorCombo.h"
#include "render/ui/frmGraphic.h"
#include "scene/SceneState.h"
#include "shell/ui/FormCatalog.h"
#include "support/ProgramState.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace kv;

TEST(frmGraphic, LoadingBuildsTheStoreHiddenAndSetsTheRange)
{
    forms::ResetForTest();
    kv::test::ResetProgramState();
    RegisterForms();
    // Set away from 0 and 100, so the values checked later can only come from the load.
    gStartPoint = 30;
    gEndPoint = 39;
    QWidget* w = forms::Load(QStringLiteral("frmGraphic"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("グラフィック用フォーム"));
    EXPECT_EQ(gStartPoint, 0);
    EXPECT_EQ(gEndPoint, 100);
    EXPECT_EQ(gIconStore.ImageCyanT2[3].Count(), 26);
    EXPECT_EQ(gIconStore.ImageListBall[0].Count(), 6);
    EXPECT_EQ(gIconStore.imgPlayer2.Count(), 9);
    forms::ResetForTest();
    ResetIconStore();
}

TEST(ColorCombo, NineItemsWithIconsAndKeys)
{
    ResetIconStore();
    IconStoreMake();
    QComboBox combo;
    // A leftover item: the count of 9 holds only if filling clears the combo first.
    combo.addItem(QStringLiteral("old"));
    SetColorComboItems2(&combo, gIconStore.imgPlayer2);
    ASSERT_EQ(combo.count(), 9);
    const char* texts[9] = {"GK", "Team2", "White", "Red", "Purple", "Brown", "Orange", "Cyan", "Gray"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(combo.itemText(i), QLatin1String(texts[i]));
        // Keys count from 1 while items count from 0, so item 0 carries imgPlay1 and item 8
        // imgPlay9.
        EXPECT_EQ(combo.itemData(i).toString(), QStringLiteral("imgPlay") + QString::number(i + 1));
        EXPECT_FALSE(combo.itemIcon(i).isNull());
    }
    SetColorComboItems1(&combo, gIconStore.imgPlayer1);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Team1"));
    ResetIconStore();
}
