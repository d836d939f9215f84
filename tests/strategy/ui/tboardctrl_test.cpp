/*
 * Tests the window that lists tactics diagrams, on real databases in temporary folders. Choosing a
 * row loads its diagram into gSceneHeader, sets gDataSource and gReadOnlyScene, and decides which
 * buttons are offered; changing, copying, deleting and file transfer then work on that chosen row.
 * The tests follow a result through three places that have to agree: the boxes and buttons, the
 * grid, and the stored row read back by StoredHeader. Which windows are registered before the list
 * is opened matters, because the list offers only what it can open. Dialog answers are queued
 * before the click that needs them.
 */
#include "strategy/ui/frmTboardCtrl.h"

#include "app/AppState.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "content/BuiltinContent.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/RowLayout.h"
#include "store/SampleDispatch.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTextEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// A board stand-in that notes what it was opened with.
class BoardStandIn : public QWidget {
public:
    // The initialisers run when the object is built, so each member keeps the global's value at
    // that moment. The list therefore has to set the header, the pitch and the caller before it
    // creates the board, or the old values are recorded here.
    QString sceneId = Trim(gSceneHeader.Scene_ID);
    short orientation = gPitchView.gPitchOrientation;
    float length = gPitchLength;
    float width = gPitchWidth;
    float ratio = gPitchRatio;
    short scheme = gPitchColorScheme;
    short openMode = gSceneOpenMode;
    QString caller = gBoardCaller;
};

// Every stored column of a header row, by column name.
std::map<QString, QVariant> StoredHeader(const QString& sceneId)
{
    std::map<QString, QVariant> values;
    // RTRIM lets an id stored with trailing blanks match the plain one.
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {sceneId});
    // An empty map means that no such diagram is stored; the tests use it to tell that a delete
    // has reached the database.
    if (!c.Next())
        return values;
    // The columns come from the layout and not from a list kept here, so a column added to the
    // table is compared as well.
    for (const ColumnDef& col : SceneHeaderLayout().table->columns)
        values[col.name] = c.Value(col.name);
    return values;
}

class TboardCtrlWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows left by an earlier test go first, before the state and the registries they may
        // use are reset.
        forms::ResetForTest();
        kv::test::ResetProgramState();
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        RegisterBuiltinContent();
        DimMotionArrays();
        InitMotionDefaults();
        // Opened after the reset and before a window is shown. The temporary folders exist by
        // then, because the fixture's members are built before SetUp runs.
        OpenDatabases();
        // An empty widget is enough for the main menu: the list only has to find a window to
        // return to when it closes.
        forms::Register(QStringLiteral("frmMainMenu"), [] { return new QWidget; });
        forms::Register(QStringLiteral("frmTboardCtrl"), [] { return new frmTboardCtrl; });
        gGameCategory = 11;
        // Level 3 lists diagrams whatever their section marker; the test of the levels sets its
        // own.
        gOperationLevel = 3;
        gExerciseType = 2;
        gMenuArea = QStringLiteral("Sakusen");
    }
    void TearDown() override
    {
        // The windows are unloaded while the registries and the program state are still there, in
        // the same order as in SetUp.
        forms::ResetForTest();
        SetClockForTest({});
        ClearSampleDispatch();
        ClearBuiltinRegistry();
        kv::test::ResetProgramState();
    }
    // Gives null if the window shown is not a frmTboardCtrl, so the tests assert the result before
    // using it.
    frmTboardCtrl* open() { return qobject_cast<frmTboardCtrl*>(forms::Show(QStringLiteral("frmTboardCtrl"))); }
    // Has to be called before open(): the previews are enabled or disabled when the list opens,
    // and without a registered board they are off.
    void withBoard() { forms::Register(QStringLiteral("frmSimpleTboard"), [] { return new BoardStandIn; }); }
    static QString cell(frmTboardCtrl* w, int row, int col) { return Trim(w->Grid().TextMatrix(row, col)); }
    // Finds the grid row by the scene id in column 17, starting below the heading row, and gives
    // -1 if the diagram is not listed. Row numbers shift when rows are added or the grid is read
    // again, so the tests look them up anew instead of keeping them.
    static int rowOf(frmTboardCtrl* w, const QString& id)
    {
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (cell(w, r, 17) == id)
                return r;
        return -1;
    }
    // An own diagram header in the user database, every field set to a value
    // of its own.
    static void storeOwnDiagram(const QString& id, short sections = 0)
    {
        // The menu area is changed only while the header is built and is put back at the end, so
        // the call does not disturb the setting of the test.
        const QString area = gMenuArea;
        gMenuArea = QStringLiteral("Sakusen");
        NewSceneHeader();
        // This is the global header itself, not a copy. After the call the stored diagram is also
        // the one in memory, and a test that depends on the diagram in memory has to choose a row
        // first.
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = id;
        h.Game_ID = MakeGameId();
        h.dt001 = 41;
        h.dt002 = 2.5f;
        // The order of the diagram, shown in column 1 of the grid as "2.5".
        h.dt003 = 3;
        h.dt004 = 4.25;
        h.dt005 = 5;
        h.dt006 = 6.5;
        h.dt007 = 7.0;
        h.dt008 = 8;
        h.dt009 = 2;
        h.dt010 = 100;
        h.dt011 = 0x0A0B0C;
        h.dt012 = 0x0C0B0A;
        h.dt013 = 13.5;
        h.dt014 = 14.5;
        h.dt015 = 2.0f;
        h.dt016 = 4.0f;
        h.dt017 = 1.0f;
        h.dt018 = 11;
        h.dt019 = 100;
        // dt019 and dt020 hold the pitch length and width; the size boxes show them as 100 and 60
        // when the row is chosen.
        h.dt020 = 60;
        h.dt021 = 21;
        h.dt022 = 22;
        h.dt023 = U("自作 ") + id;
        h.dt024 = U("主題");
        h.dt025 = U("説明一");
        h.dt029 = U("説明五");
        h.dt030 = 30;
        h.dt031 = 31;
        h.dt032 = QStringLiteral("Tboard");
        h.dt033 = QStringLiteral("Tboard");
        h.dt034 = QStringLiteral("Tboard");
        h.dt035 = QStringLiteral("thirty-five");
        h.dt036 = QStringLiteral("thirty-six");
        h.dt037 = U("課題一");
        h.dt041 = U("備考二");
        // The marker that decides about listing at level 1: 0 is listed, 2 is hidden.
        h.dt042 = sections;
        h.dt043 = U("標準ピッチ");
        h.dt044 = QStringLiteral("pic44");
        h.dt047 = 47.5f;
        h.dt048 = 48;
        h.dt049 = 49;
        h.dt050 = QStringLiteral("0101010101010101010101010101010101010101");
        h.dt051 = 51;
        h.dt052 = 52;
        h.dt053 = 53.5f;
        h.dt054 = 54.5f;
        h.dt055 = QStringLiteral("K5555");
        InsertSceneHeader();
        gMenuArea = area;
    }

    // Declared first and so destroyed last, after the dialogs.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

}  // namespace

// Opens the list with neither the board nor the player setup registered, so the buttons that lead
// to them have to be off. The panels for a chosen diagram are hidden too, because opening the list
// chooses no row.
TEST_F(TboardCtrlWindow, ControlsGridAndPanelsAtOpening)
{
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), U("作戦図データ"));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmTboardCtrl"));
    EXPECT_EQ(gBoardCaller, QStringLiteral("frmTboardCtrl"));
    EXPECT_EQ(gSelCategoryKey, QStringLiteral("Tboard"));
    const std::map<QString, const char*> captions = {
        {"btnAdd", "新規に作成する"}, {"btnInput", "ファイルから入力"}, {"btnHelp_0", "ヘルプ"}, {"Command4", "終了"},
        {"btnChange", "変更"},        {"btnDelete", "削除"},            {"btnCopy", "複製"},    {"btnOutput", "ファイルに出力"},
        {"btnHelp_1", "消す"}};
    for (const auto& [name, text] : captions) {
        auto* b = w->findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        EXPECT_EQ(b->text(), U(text)) << name.toStdString();
    }
    EXPECT_FALSE(w->Command1->isVisible());
    EXPECT_TRUE(w->fraScene->isHidden());
    EXPECT_TRUE(w->pitch.fraPitch->isHidden());
    EXPECT_TRUE(w->fraHelp->isHidden());
    EXPECT_FALSE(w->btnChange->isEnabled());
    EXPECT_FALSE(w->btnDelete->isEnabled());
    // Neither the player setup nor the board exists: what opens them is off.
    EXPECT_FALSE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->pitch.Picture1->isEnabled());
    EXPECT_FALSE(w->pitch.Picture2->isEnabled());
    EXPECT_EQ(w->pitch.txtWidth->text(), QStringLiteral("105"));
    EXPECT_EQ(w->pitch.txtHeight->text(), QStringLiteral("68"));
    EXPECT_EQ(gPitchColorScheme, 2);

    // 48 columns; the shown ones with their captions and widths.
    ASSERT_EQ(w->Grid().Cols(), 48);
    // Widths are design units and the grid uses pixels, one for 15 units in whole numbers: 800
    // gives 53 and 5000 gives 333.
    const std::map<int, std::pair<const char*, int>> shown = {
        {1, {"順序", 800}}, {2, {"作戦図の名称", 5000}}, {3, {"テーマ", 4000}}, {4, {"説明１", 1000}},
        {8, {"説明５", 1000}}, {9, {"課題１", 1000}}, {13, {"備考２", 1000}}};
    for (int c = 0; c < 48; ++c) {
        const auto it = shown.find(c);
        // Columns 1 to 13 are for the user. Column 0 and those from 14 on are hidden but still
        // carry data that the code reads, such as the kind in column 19.
        const bool visible = c >= 1 && c <= 13;
        EXPECT_EQ(!w->grdScene->isColumnHidden(c), visible) << c;
        if (it != shown.end()) {
            EXPECT_EQ(w->Grid().TextMatrix(0, c), U(it->second.first)) << c;
            EXPECT_EQ(w->grdScene->columnWidth(c), it->second.second / 15) << c;
        }
    }
    EXPECT_EQ(w->Grid().TextMatrix(0, 19), U("区分"));
    EXPECT_EQ(w->Grid().TextMatrix(0, 25), U("ビデオIN点"));

    // The built-in samples of eleven-a-side are listed.
    for (const char* key : {"Sakusen01", "Sakusen02", "SakusenThrowIn01"})
        EXPECT_GE(rowOf(w, QString::fromLatin1(key)), 1) << key;
}

TEST_F(TboardCtrlWindow, PreviewsAndNewDiagramOpenOnlyWhatExists)
{
    withBoard();
    // Registered before the list opens, so that the button for a new diagram is enabled.
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new QWidget; });
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->btnAdd->isEnabled());
    EXPECT_TRUE(w->pitch.Picture1->isEnabled());

    // A new diagram goes to the player setup window; the list hides.
    w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
    ASSERT_FALSE(w->fraScene->isHidden());
    w->btnAdd->click();
    EXPECT_EQ(gGamePlayerCaller, QStringLiteral("frmTboardCtrl"));
    EXPECT_TRUE(forms::Find(QStringLiteral("frmGamePlayer"))->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->fraScene->isHidden());
    EXPECT_TRUE(w->pitch.fraPitch->isHidden());
    EXPECT_TRUE(Trim(gSceneHeader.dt023).startsWith(U("作戦図 ")));

    // Closing the list unloads the setup window without letting it navigate.
    w->Command4_Click();
    // Lets work queued by the closing run before the windows are looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmGamePlayer")));
    // The caller's name is replaced before the setup window is unloaded, so that window does not
    // find the list as the place to go back to.
    EXPECT_EQ(gGamePlayerCaller, QStringLiteral("FormUnloadProc"));
    EXPECT_TRUE(forms::Find(QStringLiteral("frmMainMenu"))->isVisible());
}

// Checks the same rule as the test without windows, but through the stored rows and the grid. The
// diagram with marker 2 is missing at level 1 and listed at levels 2 and 3.
TEST_F(TboardCtrlWindow, LevelOneHidesDiagramsWithSectionsAfterPointZero)
{
    storeOwnDiagram(QStringLiteral("GmScFlat"), 0);
    storeOwnDiagram(QStringLiteral("GmScSections"), 2);
    for (short level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        gOperationLevel = level;
        frmTboardCtrl* w = open();
        ASSERT_TRUE(w);
        EXPECT_GE(rowOf(w, QStringLiteral("GmScFlat")), 1);
        EXPECT_EQ(rowOf(w, QStringLiteral("GmScSections")) >= 1, level > 1);
        // Every listed row at level 1 has no sections after point 0.
        for (short i = 1; i <= gSceneCount; ++i) {
            const bool listed = rowOf(w, Trim(gSceneList[i].Scene_ID)) >= 1;
            EXPECT_EQ(listed, level > 1 || gSceneList[i].dt042 < 2) << Trim(gSceneList[i].Scene_ID).toStdString();
        }
        // Unloaded so that the next pass builds the window and its rows again under the new level.
        forms::Unload(QStringLiteral("frmTboardCtrl"));
    }
}

TEST_F(TboardCtrlWindow, RowKindDecidesSourceAndButtons)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    // The sample database with one diagram.
    {
        // The inner block ends the life of this connection before OpenSampleDatabase opens the
        // same file.
        SceneDatabase sample;
        CreateMotionDatabase(sample, gSampleDbPath);
        const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
        gMenuArea = QStringLiteral("Sakusen");
        NewSceneHeader();
        gSceneHeader.Scene_ID = QStringLiteral("GmScSmp1");
        gSceneHeader.Game_ID = MakeGameId();
        gSceneHeader.dt023 = QStringLiteral("sample");
        NormalizeSceneHeader();
        // Written with the layout's own insert statement, so the values stand in the order of its
        // columns.
        sample.Exec(layout.insertSql, RowValues(layout, gSceneHeader));
    }
    ASSERT_TRUE(OpenSampleDatabase());
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    struct Case {
        const char* id;
        const char* kind;
        short source;
        short readOnly;
        bool change, del, copy, output;
    };
    // Built-in rows give source 21, the sample database 11 and the user's own 0. Only the user's
    // own diagram can be written, so only there change, delete and output are offered; copying is
    // possible for each of the three.
    const Case cases[] = {
        {"Sakusen01", "PAT", 21, 1, false, false, true, false},
        {"GmScOwn1", "Tboard", 0, 0, true, true, true, true},
        {"GmScSmp1", "PwData", 11, 1, false, false, true, false},
        {"SakusenThrowIn01", "PAT", 21, 1, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int row = rowOf(w, QString::fromLatin1(c.id));
        ASSERT_GE(row, 1);
        EXPECT_EQ(cell(w, row, 19), QString::fromLatin1(c.kind));
        // Each pass chooses a row of another kind than the pass before, so a button state left
        // over from the last row would show up as a failure.
        w->ClickRow(short(row));
        EXPECT_EQ(gSceneGridRow, row);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.id));
        EXPECT_EQ(gDataSource, c.source);
        EXPECT_EQ(gReadOnlyScene, c.readOnly);
        EXPECT_EQ(w->btnChange->isEnabled(), c.change);
        EXPECT_EQ(w->btnDelete->isEnabled(), c.del);
        EXPECT_EQ(w->btnCopy->isEnabled(), c.copy);
        EXPECT_EQ(w->btnOutput->isEnabled(), c.output);
        EXPECT_FALSE(w->fraScene->isHidden());
        EXPECT_FALSE(w->pitch.fraPitch->isHidden());
        EXPECT_EQ(w->txtScene->text(), cell(w, row, 2));
    }
    // The built-in sample is built in memory: its tactic titles.
    w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
    EXPECT_EQ(Trim(gTimePoints[10].dt007), U("作戦2  2-5-3システム"));
    // An own diagram's pitch size shows in the size boxes; a built-in row
    // chosen after it leaves them.
    w->ClickRow(short(rowOf(w, QStringLiteral("GmScOwn1"))));
    EXPECT_EQ(w->pitch.txtWidth->text(), QStringLiteral("100"));
    EXPECT_EQ(w->pitch.txtHeight->text(), QStringLiteral("60"));
    w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
    EXPECT_EQ(w->pitch.txtWidth->text(), QStringLiteral("100"));
}

TEST_F(TboardCtrlWindow, ChangeRewritesOnlyTheEditedFieldsOfTheStoredHeader)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    storeOwnDiagram(QStringLiteral("GmScOwn2"));
    // Both stored rows are taken before the window opens. The comparison then shows columns
    // changed by mistake in the edited diagram as well as a write that hits the other diagram.
    const std::map<QString, QVariant> before = StoredHeader(QStringLiteral("GmScOwn1"));
    const std::map<QString, QVariant> otherBefore = StoredHeader(QStringLiteral("GmScOwn2"));
    ASSERT_FALSE(before.empty());
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    // Another diagram in memory first, then the one to change.
    w->ClickRow(short(rowOf(w, QStringLiteral("GmScOwn2"))));
    const int row = rowOf(w, QStringLiteral("GmScOwn1"));
    w->ClickRow(short(row));

    // An empty name is refused and nothing is written.
    w->txtScene->setText(QStringLiteral("   "));
    w->btnChange->click();
    EXPECT_EQ(dialogs.messages.last(), U("作戦図の名称を入力してください。"));
    EXPECT_EQ(dialogs.titles.last(), U("コルヴァンタ"));
    EXPECT_EQ(StoredHeader(QStringLiteral("GmScOwn1")), before);

    w->txtScene->setText(U("新しい名前"));
    w->btnChange->click();
    const std::map<QString, QVariant> after = StoredHeader(QStringLiteral("GmScOwn1"));
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [column, value] : before) {
        if (column == QStringLiteral("PwData05Tbl01_dt023"))
            EXPECT_EQ(Trim(after.at(column).toString()), U("新しい名前"));
        else
            EXPECT_EQ(after.at(column), value) << column.toStdString();
    }
    EXPECT_EQ(StoredHeader(QStringLiteral("GmScOwn2")), otherBefore);
    // The row shows the name, and its order with one decimal, as every row does.
    EXPECT_EQ(cell(w, row, 2), U("新しい名前"));
    EXPECT_EQ(cell(w, row, 1), QStringLiteral("2.5"));
    EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("GmScOwn2")), 1), QStringLiteral("2.5"));

    // Order, subject, an explanation and a remark: exactly their columns change.
    w->txtJunjo->setText(QStringLiteral("7.25"));
    w->txtKadai->setText(U("新しい主題"));
    // The apostrophe is stored as a blank: "説明'三" is expected back as "説明 三".
    w->txtExp[2]->setText(U("説明'三"));
    w->txtInf[4]->setText(QString());
    w->btnChange->click();
    const std::map<QString, QVariant> again = StoredHeader(QStringLiteral("GmScOwn1"));
    const std::map<QString, QString> changed = {{"PwData05Tbl01_dt002", "7.25"},
                                                {"PwData05Tbl01_dt024", "新しい主題"},
                                                {"PwData05Tbl01_dt027", "説明 三"},
                                                {"PwData05Tbl01_dt041", ""}};
    // Compared with the state after the first change and not with the original one, so the new
    // name already counts as unchanged here.
    for (const auto& [column, value] : after) {
        const auto it = changed.find(column);
        if (it == changed.end())
            EXPECT_EQ(again.at(column), value) << column.toStdString();
        else
            EXPECT_EQ(Trim(again.at(column).toString()), U(it->second.toUtf8().constData())) << column.toStdString();
    }
    // Selected again, the row shows the changed texts.
    w->ClickRow(short(rowOf(w, QStringLiteral("GmScOwn2"))));
    w->ClickRow(short(row));
    EXPECT_EQ(w->txtKadai->text(), U("新しい主題"));
    EXPECT_EQ(w->txtJunjo->text(), QStringLiteral("7.25"));
}

// The grid shows the order with one decimal. A change of the name, on
// every road that chooses the row, stores the order as it was (not the
// rounded one shown); an order that cannot be stored as typed is refused;
// a row gone from the database is said to be gone.
TEST_F(TboardCtrlWindow, AChangeKeepsTheStoredOrderAndRefusesOrdersItCannotKeep)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    const QString id = QStringLiteral("GmScOwn1");
    // Reads the database anew at each call. The value is compared as a float, the precision in
    // which the order is kept; 7.25 is exact in it.
    const auto storedOrder = [&id] { return StoredHeader(id).at(QStringLiteral("PwData05Tbl01_dt002")).toFloat(); };
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    w->ClickRow(short(rowOf(w, id)));
    w->txtJunjo->setText(QStringLiteral("7.25"));
    w->btnChange->click();
    ASSERT_EQ(storedOrder(), 7.25f);

    struct Road {
        const char* what;
        std::function<void(frmTboardCtrl*)> choose;
    };
    const Road roads[] = {
        {"click", [&](frmTboardCtrl* v) { v->ClickRow(short(rowOf(v, id))); }},
        {"key",
         [&](frmTboardCtrl* v) {
             // Arrives at the row by a key press from its neighbour: from above with Down, or, for
             // row 1, from row 2 with Up. The neighbour is chosen first so that the key press is a
             // real change of row.
             const int row = rowOf(v, id);
             v->ClickRow(short(row == 1 ? 2 : row - 1));
             QTest::keyClick(v->grdScene, row == 1 ? Qt::Key_Up : Qt::Key_Down);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // The window is built again for each road, so its rows come from the database and not from
        // what was typed before.
        forms::Unload(QStringLiteral("frmTboardCtrl"));
        w = open();
        ASSERT_TRUE(w);
        ASSERT_EQ(cell(w, rowOf(w, id), 1).size(), 3);  // one decimal
        road.choose(w);
        ASSERT_EQ(gSceneGridRow, rowOf(w, id));
        // The cell has one decimal and cannot show 7.25, so a box filled from the cell would lose
        // the second decimal and the next change would store the loss.
        EXPECT_EQ(w->txtJunjo->text(), QStringLiteral("7.25"));
        w->txtScene->setText(U("名前だけ変える ") + QString::fromLatin1(road.what));
        w->btnChange->click();
        EXPECT_EQ(storedOrder(), 7.25f);
    }
    // A copy comes just after the stored order.
    dialogs.inputAnswers = {U("写し")};
    w->btnCopy->click();
    const QString copyId = cell(w, gSceneGridRow, 17);
    ASSERT_NE(copyId, id);
    // The copy's order is the stored one plus 0.1: 7.25 gives 7.35, not a value counted from the
    // rounded cell. The sum is turned into a float, as the stored value was.
    EXPECT_EQ(StoredHeader(copyId).at(QStringLiteral("PwData05Tbl01_dt002")).toFloat(), float(7.25 + 0.1));
    // The box shows the copy's order, which a change of its name keeps.
    EXPECT_EQ(w->txtJunjo->text(), QStringLiteral("7.35"));
    w->txtScene->setText(U("写しの新しい名前"));
    w->btnChange->click();
    EXPECT_EQ(StoredHeader(copyId).at(QStringLiteral("PwData05Tbl01_dt002")).toFloat(), float(7.25 + 0.1));

    w->ClickRow(short(rowOf(w, id)));
    // Judged as stored: single precision keeps 9999999.5 and more as 10000000.
    for (const char* typed :
         {"", " ", "abc", "1.5x", "99999999999999", "1e7", "-1e7", "1e400", "9999999.5", "9999999.99", "-9999999.5"}) {
        SCOPED_TRACE(typed);
        // The number of messages is noted first, so each refused text has to bring exactly one new
        // message; comparing the last text alone would pass on the message of the round before.
        const qsizetype asked = dialogs.messages.size();
        w->txtJunjo->setText(QString::fromLatin1(typed));
        w->btnChange->click();
        ASSERT_EQ(dialogs.messages.size(), asked + 1);
        EXPECT_EQ(dialogs.messages.last(), U("順序には -9999999 から 9999999 までの数値を入力してください。"));
        EXPECT_EQ(storedOrder(), 7.25f);
    }
    // The longest orders are taken (9999999.4 is stored as 9999999), and
    // their column shows them whole, after the change and when the window is
    // opened again; a change of the name alone is taken after them.
    for (const char* typed : {"9999999.4", "-9999999", "9999999", "-9999999.4", "9999999.499999", "9999999.49"}) {
        SCOPED_TRACE(typed);
        // From 8388608 up to 16777216 a float holds whole numbers only. So 9999999.4 becomes
        // 9999999 and is within the limit, while 9999999.5 lies halfway and is rounded to
        // 10000000, which is refused above.
        const float order = std::trunc(float(Val(QString::fromLatin1(typed))));
        w->txtJunjo->setText(QString::fromLatin1(typed));
        w->btnChange->click();
        EXPECT_EQ(storedOrder(), order);
        // The row and the box show the order as stored, not as typed.
        EXPECT_EQ(cell(w, rowOf(w, id), 1), FormatFixed(double(order), QStringLiteral("####0.0")));
        EXPECT_EQ(w->txtJunjo->text(), FormatFixed(double(order), QStringLiteral("###0.00")));
        // The row chosen again shows the stored order in the box.
        const int row = rowOf(w, id);
        // Leaves the row for a neighbour and returns, so the box is filled from the stored diagram
        // again. Row 1 has no row above it and uses row 2.
        w->ClickRow(short(row == 1 ? 2 : row - 1));
        w->ClickRow(short(row));
        // No new message may come from the change of the name: the order that the box itself shows
        // has to be accepted when it is sent back unchanged.
        const qsizetype told = dialogs.messages.size();
        w->txtScene->setText(U("名前だけ ") + QString::fromLatin1(typed));
        w->btnChange->click();
        EXPECT_EQ(dialogs.messages.size(), told);
        EXPECT_EQ(Trim(StoredHeader(id).at(QStringLiteral("PwData05Tbl01_dt023")).toString()),
                  U("名前だけ ") + QString::fromLatin1(typed));
        EXPECT_EQ(storedOrder(), order);
        // The first pass looks at the cell as the change left it, the second at the one filled
        // when the window is opened again; the two are written on different occasions and both
        // have to show the full number.
        for (bool reopened : {false, true}) {
            if (reopened) {
                forms::Unload(QStringLiteral("frmTboardCtrl"));
                w = open();
                ASSERT_TRUE(w);
                w->ClickRow(short(rowOf(w, id)));
            }
            const QString shown = cell(w, rowOf(w, id), 1);
            EXPECT_TRUE(shown.startsWith(QString::number(double(order), 'f', 0))) << shown.toStdString();
            // The column has to be wider than the drawn text, or the digits of a seven-figure
            // order would be cut off.
            EXPECT_GT(w->grdScene->columnWidth(1), w->grdScene->fontMetrics().horizontalAdvance(shown)) << reopened;
        }
    }

    // The row is removed behind the window's back while the grid still lists it. The change then
    // finds nothing to write and has to report that instead of passing as a success.
    gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
    w->txtScene->setText(U("消えた作戦図"));
    w->btnChange->click();
    EXPECT_EQ(dialogs.messages.last(), SceneNotStoredMessage(kSaveFailedMessage));
}

// The factors are dt015, dt016 and dt017. A copy of a built-in diagram gets values that differ
// from the source in at least one of them; a copy of the user's own diagram keeps all three.
TEST_F(TboardCtrlWindow, CopiesGetNewFactorsOnlyFromBuiltinDiagrams)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    struct Case {
        const char* id;
        bool newFactors;
    };
    for (const Case c : {Case{"Sakusen02", true}, Case{"GmScOwn1", false}}) {
        SCOPED_TRACE(c.id);
        w->ClickRow(short(rowOf(w, QString::fromLatin1(c.id))));
        // Taken by value, because copying puts the new diagram into gSceneHeader and the source
        // could not be compared any more.
        const SceneHeader source = gSceneHeader;
        const int rowsBefore = w->Grid().Rows();
        // A cancelled or blank answer copies nothing.
        w->btnCopy->click();
        dialogs.inputAnswers.push_back(QStringLiteral("   "));
        w->btnCopy->click();
        EXPECT_EQ(w->Grid().Rows(), rowsBefore);
        EXPECT_EQ(dialogs.prompts.last(), U("名称を入力してください"));
        EXPECT_EQ(dialogs.inputTitles.last(), U("作戦図の名称"));
        EXPECT_EQ(dialogs.inputDefaults.last(), Trim(source.dt023) + U("のコピー"));

        // The blanks around the name are removed before it is stored and shown.
        dialogs.inputAnswers.push_back(U("  複製した作戦図  "));
        w->btnCopy->click();
        ASSERT_EQ(w->Grid().Rows(), rowsBefore + 1);
        // The copy's row stands among the user's own diagrams, as the list
        // reads it.
        ASSERT_GE(gSceneGridRow, 1);
        // The rows above the copy have to be the user's own as well, so the copy is not placed
        // behind the built-in samples, where the list would not put it when read again.
        for (int r = 1; r < gSceneGridRow; ++r)
            EXPECT_EQ(cell(w, r, 19), QStringLiteral("Tboard")) << r;
        const QString copyId = cell(w, gSceneGridRow, 17);
        EXPECT_NE(copyId, Trim(source.Scene_ID));
        EXPECT_EQ(cell(w, gSceneGridRow, 19), QStringLiteral("Tboard"));
        EXPECT_EQ(cell(w, gSceneGridRow, 2), U("複製した作戦図"));
        EXPECT_EQ(w->txtScene->text(), U("複製した作戦図"));
        // Right after copying the source is 2. Once the row is chosen again it is 0, as for any
        // stored diagram of the user, which the end of the loop checks.
        EXPECT_EQ(gDataSource, 2);
        EXPECT_EQ(gReadOnlyScene, 0);
        for (QPushButton* b : {w->btnChange, w->btnDelete, w->btnCopy, w->btnOutput})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        const std::map<QString, QVariant> stored = StoredHeader(copyId);
        ASSERT_FALSE(stored.empty());
        // The copy counts as unchanged only if all three factors agree with the source, so one
        // differing value is enough for new factors.
        const bool same = stored.at(QStringLiteral("PwData05Tbl01_dt015")).toFloat() == source.dt015
                          && stored.at(QStringLiteral("PwData05Tbl01_dt016")).toFloat() == source.dt016
                          && stored.at(QStringLiteral("PwData05Tbl01_dt017")).toFloat() == source.dt017;
        EXPECT_EQ(!same, c.newFactors);
        // The copy's row reads back as the user's own diagram.
        w->ClickRow(short(rowOf(w, copyId)));
        EXPECT_EQ(gDataSource, 0);
        EXPECT_TRUE(w->btnChange->isEnabled());
    }
}

TEST_F(TboardCtrlWindow, DeleteWriteAndReadDataFile)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    storeOwnDiagram(QStringLiteral("GmScOwn2"));
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    w->ClickRow(short(rowOf(w, QStringLiteral("GmScOwn1"))));

    // Written to a data file.
    const QString file = roots.base() + QStringLiteral("/diagram.csv");
    // With No the file must not appear, which also shows that the question comes before the
    // writing. The Yes that follows needs a second answer, the file name.
    dialogs.messageAnswers.push_back(MsgResult::No);
    w->btnOutput->click();
    EXPECT_EQ(dialogs.messages.last(), U("この作戦図のデータをファイルに書き出しますか？"));
    EXPECT_FALSE(QFileInfo::exists(file));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    w->btnOutput->click();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(dialogs.messages.last(), U("データ出力が完了しました。"));

    // Read back after a built-in row: a new row where the list read again
    // puts it (among the user's own diagrams, before the samples), chosen;
    // the buttons as they were.
    w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
    const int rowsBefore = w->Grid().Rows();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    // Reading asks three things, each answered from its own queue: the question, the file and the
    // name of the new diagram.
    dialogs.inputAnswers.push_back(U("読み込んだ作戦図"));
    w->btnInput->click();
    ASSERT_EQ(w->Grid().Rows(), rowsBefore + 1);
    // The row is found by the id now in memory, so the grid's chosen row and the loaded diagram
    // have to be the same one.
    EXPECT_EQ(gSceneGridRow, rowOf(w, Trim(gSceneHeader.Scene_ID)));
    EXPECT_LT(gSceneGridRow, rowOf(w, QStringLiteral("Sakusen01")));
    EXPECT_EQ(dialogs.messages.last(), U("作戦図のデータがメモリーに読み込まれました。"));
    EXPECT_EQ(dialogs.titles.last(), U("コルヴァンタ"));
    EXPECT_EQ(cell(w, gSceneGridRow, 2), U("読み込んだ作戦図"));
    // After reading a file the source is 3. The change button stays off, as the built-in row
    // chosen before had left it.
    EXPECT_EQ(gDataSource, 3);
    EXPECT_FALSE(w->btnChange->isEnabled());
    EXPECT_TRUE(w->btnCopy->isEnabled());

    // Deleted after its question; the panels hide and the grid is read again.
    w->ClickRow(short(rowOf(w, QStringLiteral("GmScOwn2"))));
    // After a No both the grid row and the stored row have to be there still; after a Yes both
    // have to be gone.
    dialogs.messageAnswers.push_back(MsgResult::No);
    w->btnDelete->click();
    EXPECT_EQ(dialogs.messages.last(), U("「自作 GmScOwn2」\n作戦図データを削除してもよろしいですか？"));
    EXPECT_EQ(dialogs.titles.last(), U("作戦図"));
    EXPECT_GE(rowOf(w, QStringLiteral("GmScOwn2")), 1);
    EXPECT_FALSE(StoredHeader(QStringLiteral("GmScOwn2")).empty());
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    w->btnDelete->click();
    EXPECT_EQ(rowOf(w, QStringLiteral("GmScOwn2")), -1);
    EXPECT_TRUE(StoredHeader(QStringLiteral("GmScOwn2")).empty());
    EXPECT_TRUE(w->fraScene->isHidden());
    EXPECT_TRUE(w->pitch.fraPitch->isHidden());
    // The boxes are emptied with the delete, so no text of the removed diagram is left to be saved
    // under another row.
    EXPECT_EQ(w->txtJunjo->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w->txtScene->text().isEmpty());
    EXPECT_GE(rowOf(w, QStringLiteral("GmScOwn1")), 1);
}

TEST_F(TboardCtrlWindow, PreviewOpensTheBoardWithTheTypedSizeOrientationAndColours)
{
    withBoard();
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    // A colour choice redraws both previews in its scheme.
    const QImage horizontal = w->pitch.Picture1->Canvas().Image().copy();
    const QImage choice0 = w->pitch.Picture3[0]->Canvas().Image().copy();
    w->Picture3_Click(0);
    EXPECT_EQ(gPitchColorScheme, 0);
    EXPECT_NE(w->pitch.Picture1->Canvas().Image(), horizontal);
    // A colour choice shows its own scheme, so its picture stays the same whichever scheme is
    // chosen.
    EXPECT_EQ(w->pitch.Picture3[0]->Canvas().Image(), choice0);

    struct Case {
        short orientation;
        const char* length;
        const char* width;
        float l, wd;
    };
    // The box txtWidth holds the pitch length and txtHeight its width. Blanks around a number are
    // accepted, so " 100.5 " gives 100.5.
    for (const Case c : {Case{0, "90", "60", 90, 60}, Case{1, " 100.5 ", "64", 100.5f, 64}}) {
        w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
        w->pitch.txtWidth->setText(QString::fromLatin1(c.length));
        w->pitch.txtHeight->setText(QString::fromLatin1(c.width));
        if (c.orientation == 0)
            w->Picture1_Click();
        else
            w->Picture2_Click();
        auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmSimpleTboard")));
        ASSERT_TRUE(board);
        EXPECT_TRUE(board->isVisible());
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(board->sceneId, QStringLiteral("Sakusen01"));
        EXPECT_EQ(board->orientation, c.orientation);
        EXPECT_FLOAT_EQ(board->length, c.l);
        EXPECT_FLOAT_EQ(board->width, c.wd);
        // The ratio is length divided by width: 90 / 60 = 1.5 in the first case.
        EXPECT_FLOAT_EQ(board->ratio, c.l / c.wd);
        EXPECT_EQ(board->scheme, 0);
        EXPECT_EQ(board->openMode, 2);
        EXPECT_EQ(board->caller, QStringLiteral("frmTboardCtrl"));
        // Hides the board and brings the list back, as it was hidden when the board opened.
        board->hide();
        w->show();
    }
}

// Zero, a negative number, an empty box and a text with letters are each refused. One wrong box is
// enough: with "105" and "12x" no board opens, and both boxes go back to 105 and 68.
TEST_F(TboardCtrlWindow, ATypedSizeMustBeANumberAboveZero)
{
    withBoard();
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    w->ClickRow(short(rowOf(w, QStringLiteral("Sakusen01"))));
    for (const auto& [length, width] : std::vector<std::pair<QString, QString>>{
             {"0", "68"}, {"105", "0"}, {"-5", "68"}, {"abc", "68"}, {"", "68"}, {"105", "12x"}}) {
        SCOPED_TRACE((length + u'/' + width).toStdString());
        const qsizetype asked = dialogs.messages.size();
        w->pitch.txtWidth->setText(length);
        w->pitch.txtHeight->setText(width);
        w->Picture1_Click();
        ASSERT_EQ(dialogs.messages.size(), asked + 1);
        EXPECT_EQ(dialogs.messages.last(), U("データを数値で入力してください。"));
        EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->pitch.txtWidth->text(), QStringLiteral("105"));
        EXPECT_EQ(w->pitch.txtHeight->text(), QStringLiteral("68"));
        // The pitch length in memory must not take the refused value, since the previews and the
        // board work from it.
        EXPECT_FLOAT_EQ(gPitchLength, 105.0f);
    }
}

TEST_F(TboardCtrlWindow, ShownAgainAfterASaveElsewhereTheGridIsReadAgain)
{
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    // Stored without telling the window, as a save made elsewhere would be. Hiding and showing
    // alone does not read the grid again, so the row is missing at first.
    storeOwnDiagram(QStringLiteral("GmScLater"));
    w->hide();
    w->show();
    EXPECT_EQ(rowOf(w, QStringLiteral("GmScLater")), -1);
    w->hide();
    // This flag asks for the new reading at the next showing, which clears it again together with
    // gSceneDirty, so the grid is not read once more without need.
    gSceneListStale = 1;
    gSceneDirty = 1;
    w->show();
    EXPECT_GE(rowOf(w, QStringLiteral("GmScLater")), 1);
    EXPECT_EQ(gSceneListStale, 0);
    EXPECT_EQ(gSceneDirty, 0);
}

TEST_F(TboardCtrlWindow, HelpPanelListsTheListsOwnItems)
{
    // Installed before the window opens, since the help items are expected as soon as it is there.
    ASSERT_TRUE(InstallShippedHelpFile());
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    ASSERT_GE(w->cmbHelp->count(), 4);
    EXPECT_EQ(w->cmbHelp->itemText(0), U("この画面について"));
    w->btnHelp[0]->click();
    EXPECT_FALSE(w->fraHelp->isHidden());
    w->cmbHelp->setCurrentIndex(1);
    w->cmbHelp_Click();
    EXPECT_TRUE(w->rtfSetumei->toPlainText().contains(U("ピッチ"))) << w->rtfSetumei->toPlainText().toStdString();
    w->btnHelp[1]->click();
    EXPECT_TRUE(w->fraHelp->isHidden());
}

// Wherever the user moves the highlight (keys, a drag of the mouse), the
// boxes, the buttons, the pitch and the diagram in memory are those a click
// on that row gives; "複製" offers that row's name. Filling the list and
// the focus coming to it choose nothing.
TEST_F(TboardCtrlWindow, EveryMoveOfTheHighlightChoosesItsRowAsAClickDoes)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    storeOwnDiagram(QStringLiteral("GmScOwn2"));
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    QTableWidget* g = w->grdScene;
    // The number of rows without the heading, which is also the grid number of the last row. At
    // least four are needed, so that a drag from row 1 to row 3 and a move up from the last row
    // both have somewhere to go.
    const int rows = w->Grid().Rows() - 1;
    ASSERT_GE(rows, 4);
    w->activateWindow();
    // Keys and focus work only in the active window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    g->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w->fraScene->isHidden());
    // The space bar chooses the row the focus came to.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(gSceneGridRow, 1);
    EXPECT_EQ(w->txtScene->text(), cell(w, 1, 2));
    const auto centre = [g](int row) {
        // The table widget counts its rows from 0 without the heading, while the grid counts from
        // 1; grid row 3 is table row 2. The cell is scrolled into view first, as a point outside
        // the viewport could not be clicked.
        const QModelIndex at = g->model()->index(row - 1, 2);
        g->scrollTo(at);
        return g->visualRect(at).center();
    };
    struct Chosen {
        QString name, id, offered;
        bool change = false, del = false, panels = false;
        bool operator==(const Chosen&) const = default;
    };
    // Gathers what the user sees of the chosen row. The click on copy is cancelled for want of an
    // answer and serves only to learn which name is offered; value() gives an empty text if no
    // input box has been shown yet.
    const auto chosen = [&] {
        Chosen c{w->txtScene->text(), Trim(gSceneHeader.Scene_ID), {}, w->btnChange->isEnabled(),
                 w->btnDelete->isEnabled(), w->fraScene->isVisible() && w->pitch.fraPitch->isVisible()};
        w->btnCopy->click();  // no answer: nothing is copied
        c.offered = dialogs.inputDefaults.value(dialogs.inputDefaults.size() - 1);
        return c;
    };
    struct Case {
        const char* what;
        int from;
        std::function<void()> move;
    };
    const auto key = [g](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Captured by value, because the lambda runs long after key() has returned.
        return [g, k, m] { QTest::keyClick(g, k, m); };
    };
    const Case cases[] = {
        {"Down", 1, key(Qt::Key_Down)},
        {"PageDown", 1, key(Qt::Key_PageDown)},
        {"Ctrl+End", 1, key(Qt::Key_End, Qt::ControlModifier)},
        {"Up", rows, key(Qt::Key_Up)},
        {"drag", 1,
         [&] {
             QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
             QTest::mouseMove(g->viewport(), centre(3));
             QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a real mouse click on its first row, so both the highlight and the
        // chosen diagram are known before the move.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(c.from));
        const Chosen before = chosen();
        c.move();
        const int row = TableGridCells::GridRowOf(g->currentRow());
        // Makes sure that the highlight has really moved; otherwise the comparison below would
        // hold without testing anything.
        ASSERT_NE(row, c.from);
        const Chosen moved = chosen();
        EXPECT_NE(moved.id, before.id);
        EXPECT_EQ(gSceneGridRow, row);
        // The same row is now chosen by a click, and the whole picture has to be equal to the one
        // that the move gave.
        w->ClickRow(short(row));
        EXPECT_EQ(moved, chosen());
        EXPECT_EQ(moved.offered, cell(w, row, 2) + U("のコピー"));
    }
}

// The highlighted row and the chosen one stay the same: a Ctrl+click or
// Ctrl+Space does not take the highlight off the chosen row, and while a
// new diagram is made no row is highlighted; back in the list, the space
// bar chooses the row the keys are on.
TEST_F(TboardCtrlWindow, TheChosenRowStaysHighlighted)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new QWidget; });
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTableWidget* g = w->grdScene;
    const int row = rowOf(w, QStringLiteral("GmScOwn1"));
    const auto centre = [g](int r) {
        const QModelIndex at = g->model()->index(r - 1, 2);
        g->scrollTo(at);
        return g->visualRect(at).center();
    };
    // Gives the grid number of the highlighted row, or 0 if none or more than one is highlighted,
    // so a lost highlight and a multiple one both fail the comparison.
    const auto highlighted = [g] {
        const QModelIndexList rows = g->selectionModel()->selectedRows();
        return rows.size() == 1 ? TableGridCells::GridRowOf(rows.first().row()) : 0;
    };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centre(row));
    ASSERT_EQ(highlighted(), row);
    // In a table that allows it, Ctrl+click on a highlighted row takes the highlight off; here it
    // must stay, as the row is still the chosen one.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(row));
    EXPECT_EQ(highlighted(), row);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(highlighted(), row);
    EXPECT_EQ(gSceneGridRow, row);

    // While a new diagram is made the diagram in memory belongs to no row, so the highlight has to
    // go.
    w->btnAdd->click();
    EXPECT_EQ(highlighted(), 0);
    forms::Find(QStringLiteral("frmGamePlayer"))->hide();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->fraScene->isHidden());
    g->setFocus();
    // The highlight is gone but the table still knows its current row, so the space bar chooses
    // that row again and loads its diagram.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(highlighted(), row);
    EXPECT_FALSE(w->fraScene->isHidden());
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("GmScOwn1"));
}

// "削除" asks about the diagram by its name: the one chosen with the mouse,
// and the copy just made by "複製".
TEST_F(TboardCtrlWindow, DeleteQuestionNamesTheDiagram)
{
    storeOwnDiagram(QStringLiteral("GmScOwn1"));
    storeOwnDiagram(QStringLiteral("GmScOwn2"));
    frmTboardCtrl* w = open();
    ASSERT_TRUE(w);
    // Uses a real mouse click on the cell instead of calling ClickRow, so the table's own events
    // are part of the test.
    const auto clickRow = [w](int row) {
        QTableWidget* g = w->grdScene;
        const QModelIndex at = g->model()->index(row - 1, 2);
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(at).center());
    };
    clickRow(rowOf(w, QStringLiteral("GmScOwn2")));
    ASSERT_EQ(gSceneGridRow, rowOf(w, QStringLiteral("GmScOwn2")));
    // The answer is No, so the question can be read while the diagram stays stored.
    dialogs.messageAnswers = {MsgResult::No};
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.last(), U("「自作 GmScOwn2」\n作戦図データを削除してもよろしいですか？"));
    EXPECT_EQ(dialogs.titles.last(), U("作戦図"));

    clickRow(rowOf(w, QStringLiteral("GmScOwn1")));
    dialogs.inputAnswers = {U("写しの作戦図")};
    QTest::mouseClick(w->btnCopy, Qt::LeftButton);
    // The copy has not been clicked; making it has already chosen it, so the question has to name
    // the copy and not the diagram it was made from.
    dialogs.messageAnswers = {MsgResult::No};
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.last(), U("「写しの作戦図」\n作戦図データを削除してもよろしいですか？"));
    EXPECT_TRUE(StoredHeader(QStringLiteral("GmScOwn1")).size() > 0);
}
