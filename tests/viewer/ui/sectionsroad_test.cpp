// A lesson of sections (the corner kicks of "CornerKick01": sections of
// 2+2+2+2+1 s under a header of 3 s) on the user's roads: its time labels in
// the viewer, and a copy of it made in the data selection and saved.
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/ui/TableGridCells.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

constexpr short kCornerKickTheme = 20;

class SectionsRoad : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;

    static void clickRow(frmTacticsSubMenu* w, int row)
    {
        w->grdScene->setCurrentCell(row - 1, 0);
        w->grdScene_Click();
    }
    // Copies the lesson `key` under `name` in the corner-kick list of the
    // highest level: that list, its copy's row the chosen one; null when the
    // lesson is not listed.
    frmTacticsSubMenu* copyLesson(const char* key, const QString& name)
    {
        frmTacticsSubMenu* w = road.ThemeList(3, kCornerKickTheme);
        const int row = w ? test::ListRowOf(w, QString::fromUtf8(key)) : 0;
        if (row < 1)
            return nullptr;
        clickRow(w, row);
        dialogs.inputAnswers = {name};
        w->btnCopy->click();
        return w;
    }
    // Whether the corner-kick list at a level shows the scene.
    bool listed(short level, const QString& id)
    {
        frmTacticsSubMenu* w = road.ThemeList(level, kCornerKickTheme);
        return w && test::ListRowOf(w, id) >= 1;
    }
};

}  // namespace

TEST_F(SectionsRoad, ThePointsTimeNeverReadsPastTheSectionsLength)
{
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    const int listedAt = v->cmbTheme->findText(QStringLiteral("コーナーキック 左　複数アニメーション"));
    ASSERT_GE(listedAt, 0);
    v->cmbTheme->setCurrentIndex(listedAt);
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("CornerKick01"));

    // Sections: a last key point of each, and a point after it before the
    // next section's start. The time reads the section's whole time there.
    struct Case {
        const char* what;
        short lastKey;
        short after;
        const char* length;
    };
    const Case cases[] = {
        {"first section (0 to 15, 2 s)", 15, 18, "2.00"},
        {"fourth section (60 to 85, 2 s)", 85, 88, "2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At the last key point, by the slider.
        v->Slider1_MouseDown();
        v->Slider1_MouseUp(c.lastKey);
        ASSERT_EQ(gCurrentPoint, c.lastKey);
        EXPECT_EQ(v->lblSceneLength->text().toStdString(), c.length);
        EXPECT_EQ(v->lblCurTime->text().toStdString(), c.length);
        // One step on, then one more, with the step button.
        for (int i = 0; i < 2; ++i) {
            QTest::mousePress(v->btnAnime[1], Qt::LeftButton);
            QTest::mouseRelease(v->btnAnime[1], Qt::LeftButton);
        }
        ASSERT_EQ(gCurrentPoint, c.lastKey + 2);
        EXPECT_EQ(v->lblCurTime->text().toStdString(), c.length) << "after stepping";
        EXPECT_EQ(v->lblSceneLength->text().toStdString(), c.length);
        // Scrubbed with the slider, then let go there.
        v->Slider1_MouseDown();
        v->Slider1->setValue(c.after);
        ASSERT_EQ(gCurrentPoint, c.after);
        EXPECT_EQ(v->lblCurTime->text().toStdString(), c.length) << "while scrubbing";
        v->Slider1_MouseUp(c.after);
        EXPECT_EQ(v->lblCurTime->text().toStdString(), c.length) << "after the slider is let go";
    }
    // Inside a section the time runs on as before: 10 of 15 points of 2 s.
    v->Slider1_MouseDown();
    v->Slider1_MouseUp(10);
    EXPECT_EQ(v->lblCurTime->text().toStdString(), "1.33");
}

TEST_F(SectionsRoad, ACopyStaysInTheListsOfItsSceneWhenItIsSaved)
{
    // A copy is listed at the levels its scene is: a lesson of sections at
    // the highest level only, one without at every level.
    struct Case {
        const char* key;
        const char* name;
        bool atLevelOne;
    };
    const Case cases[] = {
        {"CornerKick01", "区切りのある写し", false},
        {"CornerKick02", "区切りのない写し", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frmTacticsSubMenu* w = copyLesson(c.key, QString::fromUtf8(c.name));
        ASSERT_TRUE(w);
        const QString copyId = Trim(gSceneHeader.Scene_ID);
        ASSERT_EQ(Trim(w->Grid().TextMatrix(gSelGridRow, 17)), copyId);
        ASSERT_NE(copyId, QString::fromUtf8(c.key));

        EXPECT_TRUE(listed(3, copyId)) << "copied";
        EXPECT_EQ(listed(1, copyId), c.atLevelOne) << "copied";

        // Opened on the viewer from the list where it was made, saved there
        // and closed.
        w = road.ThemeList(3, kCornerKickTheme);
        ASSERT_TRUE(w);
        ASSERT_GE(test::ListRowOf(w, copyId), 1);
        clickRow(w, test::ListRowOf(w, copyId));
        w->Picture1_Click();
        test::WindowRoad::Settle();
        auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
        ASSERT_TRUE(v);
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), copyId);
        v->btnDataSave->click();
        EXPECT_EQ(gSceneDirty, 0);
        v->Command2->click();
        test::WindowRoad::Settle();

        EXPECT_TRUE(listed(3, copyId)) << "saved";
        EXPECT_EQ(listed(1, copyId), c.atLevelOne) << "saved";
    }
}

TEST_F(SectionsRoad, AReadSceneOfSectionsSaysWhereItIsListed)
{
    // A scene written to a file and read in at 簡単操作: one of sections is
    // listed at the highest level only, and the message after reading says so.
    struct Case {
        const char* key;
        bool atLevelOne;
    };
    const Case cases[] = {{"CornerKick01", false}, {"CornerKick02", true}};
    const QString file = roots.base() + QStringLiteral("/read.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        frmTacticsSubMenu* w = copyLesson(c.key, QStringLiteral("書き出す写し"));
        ASSERT_TRUE(w);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        w->btnOutput->click();
        ASSERT_TRUE(QFileInfo::exists(file));

        w = road.ThemeList(1, kCornerKickTheme);
        ASSERT_TRUE(w);
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        dialogs.inputAnswers = {QStringLiteral("読み込んだ場面")};
        w->btnInput->click();
        const QString readId = Trim(w->Grid().TextMatrix(gSelGridRow, 17));
        ASSERT_FALSE(dialogs.messages.isEmpty());
        const QString told = dialogs.messages.last();
        EXPECT_TRUE(told.startsWith(QStringLiteral("戦術分析のデータがメモリーに読み込まれました。")));
        EXPECT_EQ(told.contains(QStringLiteral("「上級操作」")), !c.atLevelOne) << told.toStdString();
        EXPECT_EQ(listed(1, readId), c.atLevelOne);
        EXPECT_TRUE(listed(3, readId));
    }
}
