/*
 * Drives the window that lists scene ids found in one table of the user database but not in
 * another, and that creates a header for an id without one. The fixture seeds one scene with a
 * header and one id that has only detail rows. The tests call the form's handlers directly or send
 * it mouse and key events, then read the outcome from the grid, the id label, the global scene
 * list and the scripted messages. Since much of this state is global, it is reset before and after
 * each test.
 */
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/DbCheck.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "store/ui/frmDbCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class DbCheck : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        // Fixed here because the Game_ID of the created header is compared below with
        // "GameT01Tboard".
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        OpenDatabases();
        // "GmScA" has a header and notes; "GmScOrphan" only notes and links.
        NewSceneHeader();
        gSceneHeader.Scene_ID = QStringLiteral("GmScA");
        InsertSceneHeader();
        // The orphan goes in twice so that a search without DISTINCT would show it on two lines.
        for (const char* id : {"GmScA", "GmScOrphan", "GmScOrphan"})
            gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl02(Scene_ID, PwData05Tbl02_dt001) VALUES(?, 0)"),
                         {PadTo(QString::fromLatin1(id), 35)});
        // Only the orphan gets a row in this table, so GmScA is the one id that the reversed
        // search 6 can find.
        gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl08(Scene_ID, PwData05Tbl08_dt001) VALUES(?, 0)"),
                     {PadTo(QStringLiteral("GmScOrphan"), 35)});
    }
    void TearDown() override
    {
        forms::ResetForTest();
        kv::test::ResetProgramState();
    }
};

TEST_F(DbCheck, StatementsOfTheChecks)
{
    // The flag turns the search round: false looks for detail rows without a header, true for
    // headers without detail rows. DISTINCT stays with the detail table both times, as that one
    // may hold many rows for a scene. The texts are compared blank for blank, the trailing one
    // included.
    EXPECT_EQ(DbCheckSql(0, false), QStringLiteral("Select DISTINCT Scene_ID FROM PwData05Tbl02 WHERE  Scene_ID NOT "
                                                   "IN (Select Scene_ID FROM PwData05Tbl01) "));
    EXPECT_EQ(DbCheckSql(7, true), QStringLiteral("Select Scene_ID FROM PwData05Tbl01 WHERE  Scene_ID NOT IN (Select "
                                                  "DISTINCT Scene_ID FROM Space) "));
}

TEST_F(DbCheck, SearchesBothWaysAndCreatesABareHeader)
{
    frmDbCheck form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form.cmbTheme->count(), 12);
    EXPECT_EQ(form.cmbTheme->itemText(9), QStringLiteral("CrossPass"));
    EXPECT_EQ(form.grdCheck->columnWidth(3), 600);
    // Rows() counts the caption row as well, so 1 means nothing was found and 2 means one id.
    TableGridCells grid(form.grdCheck);

    form.Command3_Click(0);
    ASSERT_EQ(grid.Rows(), 2);  // the orphan once, however many rows it has
    EXPECT_EQ(Trim(grid.TextMatrix(1, 2)), QStringLiteral("GmScOrphan"));

    form.Command3_Click(4);  // no orphan motion rows
    EXPECT_EQ(grid.Rows(), 1);
    // With no result row to read, the click must leave the label empty.
    form.grdCheck_Click();
    EXPECT_TRUE(form.lblSceneID->text().isEmpty());

    form.chkGyaku->setChecked(true);
    form.Command3_Click(6);  // headers without link lines
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(Trim(grid.TextMatrix(1, 2)), QStringLiteral("GmScA"));
    // GmScA is the only header and has a notes row, so the reversed search 0 comes back empty.
    form.Command3_Click(0);
    EXPECT_EQ(grid.Rows(), 1);

    form.chkGyaku->setChecked(false);
    form.Command3_Click(6);
    // The widget's own row 0 is the first result, which the adapter calls row 1.
    form.grdCheck->setCurrentCell(0, 2);
    form.grdCheck_Click();
    EXPECT_EQ(form.lblSceneID->text(), QStringLiteral("GmScOrphan"));

    // Without a name nothing is created.
    form.Command6_Click();
    form.txtName->setText(QStringLiteral(" 孤児 "));
    form.cmbTheme->setCurrentIndex(2);
    form.Option1[0]->setChecked(true);
    form.Command6_Click();
    // Covers both presses: the one without a name is ignored silently, the one with a name
    // succeeds.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Emptied first, so that the entry examined below can only come from the database. The list
    // counts from 1.
    gSceneCount = 0;
    gSceneList.Redim(0);
    LoadSceneHeaders(QStringLiteral(" WHERE Scene_ID LIKE 'GmScOrphan%' "), 0);
    ASSERT_EQ(gSceneCount, 1);
    const SceneListEntry& e = gSceneList[1];
    EXPECT_EQ(Trim(e.dt023), QStringLiteral("孤児"));
    EXPECT_EQ(Trim(e.dt032), QStringLiteral("System"));
    EXPECT_EQ(Trim(e.dt033), QStringLiteral("System"));
    EXPECT_EQ(Trim(e.Game_ID), QStringLiteral("GameT01Tboard"));
    EXPECT_EQ(Trim(e.dt024), QStringLiteral("テーマ　作戦図の作成"));
    EXPECT_EQ(e.dt007, 1.0);
    EXPECT_EQ(e.dt001, 1);
    EXPECT_EQ(e.dt002, 1.0f);
    EXPECT_EQ(e.dt052, 100);  // a new header's default
    // The orphan has a header now, so the search that found it at the start finds nothing.
    form.Command3_Click(0);
    EXPECT_EQ(grid.Rows(), 1);

    // A second header for the same id is refused.
    form.Command6_Click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("作成できませんでした。")});
}

// The scene id under the grid is the highlighted row's, however the user
// moved the highlight there; filling the grid picks no row.
TEST_F(DbCheck, TheSceneIdFollowsTheHighlight)
{
    // A second orphan gives the highlight another row to move to.
    gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl02(Scene_ID, PwData05Tbl02_dt001) VALUES(?, 0)"),
                 {PadTo(QStringLiteral("GmScOrphan2"), 35)});
    frmDbCheck form;
    // Shown because the mouse click below needs a laid-out table with real cell positions.
    form.show();
    TableGridCells grid(form.grdCheck);
    form.Command3_Click(0);
    ASSERT_EQ(grid.Rows(), 3);
    form.grdCheck->setFocus();
    EXPECT_TRUE(form.lblSceneID->text().isEmpty());
    QTableWidget* g = form.grdCheck;
    // Turns a grid row, counted from 1 below the captions, into the model row, one less, and gives
    // the middle of its id cell. The point is in viewport coordinates, so the click goes to the
    // viewport and not to the table.
    const auto centre = [g](int row) { return g->visualRect(g->model()->index(row - 1, 2)).center(); };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
    EXPECT_EQ(form.lblSceneID->text(), Trim(grid.TextMatrix(1, 2)));
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(form.lblSceneID->text(), Trim(grid.TextMatrix(2, 2)));
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form.lblSceneID->text(), Trim(grid.TextMatrix(1, 2)));
}

TEST_F(DbCheck, TheWindowIsRegisteredAndCloses)
{
    // The factory makes the form with new, as it has to outlive the call. After the close the test
    // asks the registry by name and leaves the pointer alone.
    forms::Register(QStringLiteral("frmDbCheck"), [] { return new frmDbCheck; });
    auto* form = forms::LoadAs<frmDbCheck>(QStringLiteral("frmDbCheck"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    form->Command1_Click();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmDbCheck")));
}

}  // namespace
