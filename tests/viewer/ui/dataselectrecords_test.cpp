// The record boxes of the data selection window (表示順序, 名称, 分析事項, 説明,
// 課題, 備考) show the stored header row of the selected scene on every road
// that chooses or makes a row: a data file read at each operation level, a
// new scene, the source exporter, a theme assignment, a click, the keys, the
// return from a board, the window opened again, the rows rebuilt after a
// read and a deletion, a switch of the display mode, a copy. "変更" pressed
// on what the boxes show then keeps the stored order; a typed order is
// stored, shown in the row and found again after the window reopens.
#include "viewer/ui/frmTacticsSubMenu.h"

#include "app/AppState.h"
#include "app/NavState.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "viewer/DataSelect.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Texts print as texts in failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace kv;
using namespace kv::test;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kOwnId = QStringLiteral("GmScOwnRec");
const QString kOtherId = QStringLiteral("GmScOwnOther");

// The stored header columns the boxes show.
struct StoredTexts {
    double order = 0;
    QStringList texts;  // dt023, dt024, dt025..dt029, dt037..dt041, trimmed
};

std::optional<StoredTexts> stored(const QString& id)
{
    SceneCursor c =
        gUserDb.Select(QStringLiteral("Select * FROM PwData05Tbl01 WHERE ") + SceneIdCondition(), {Trim(id)});
    if (!c.Next())
        return std::nullopt;
    StoredTexts s;
    s.order = c.Value(QStringLiteral("PwData05Tbl01_dt002")).toDouble();
    for (int n : {23, 24, 25, 26, 27, 28, 29, 37, 38, 39, 40, 41})
        s.texts << Trim(c.Value(QStringLiteral("PwData05Tbl01_dt%1").arg(n, 3, 10, QLatin1Char('0'))).toString());
    return s;
}

QString boxOrder(double order) { return FormatFixed(order, QStringLiteral("####0.00")); }
QString cellOrder(double order) { return FormatFixed(order, QStringLiteral("####0.0")); }

// The board stand-in: while it is open, "saving" there rewrites the header
// of the scene it was opened on, as a board's save does.
class BoardStandIn : public QWidget {};

class DataSelectRecords : public ::testing::Test {
public:
    void SetUp() override { test::EnterDataSelectWorld([] { return new BoardStandIn; }); }
    void TearDown() override { test::LeaveDataSelectWorld(); }

    frmTacticsSubMenu* reopen(short view)
    {
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        QCoreApplication::processEvents();
        return test::openDataSelect(view);
    }
    // An own scene of theme "System" with every text of the boxes and an
    // order that is no whole number.
    static void storeOwnScene(const QString& id, const QString& name, float order)
    {
        NewSceneHeader();
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = id;
        h.Game_ID = QStringLiteral("GameTactics") + id;
        h.dt002 = order;
        h.dt023 = name;
        h.dt024 = U("分析 ") + id;
        h.dt025 = U("説明一");
        h.dt027 = U("説明三");
        h.dt029 = U("説明五");
        h.dt037 = U("課題一");
        h.dt040 = U("備考一");
        h.dt033 = QStringLiteral("System");
        h.dt034 = QStringLiteral("Tactics");
        h.dt042 = 0;
        h.dt010 = 100;
        h.dt015 = 2.0f;
        h.dt016 = 4.0f;
        h.dt017 = 1.0f;
        InsertSceneHeader();
    }
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Typed as an input method commits it.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
    // The own scene written to a data file through the window's save dialog.
    QString writeOwnScene(frmTacticsSubMenu* w)
    {
        mouseClickRow(w, rowOf(w, kOwnId));
        const QString file = roots.base() + QStringLiteral("/own%1.csv").arg(++m_files);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        w->btnOutput->click();
        EXPECT_EQ(dialogs.messages.last(), U("データ出力が完了しました。"));
        return file;
    }
    // The file read through "ファイルから入力", the scene named `name`; the
    // grid row of the read scene.
    int readFile(frmTacticsSubMenu* w, const QString& file, const QString& name)
    {
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        dialogs.fileAnswers = {file};
        dialogs.inputAnswers = {name};
        QTest::mouseClick(w->btnInput, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages.last().startsWith(U("戦術分析のデータがメモリーに読み込まれました。")))
            << dialogs.messages.last().toStdString();
        return gSelGridRow;
    }

    // The boxes, the row's cells and the header in memory against the stored
    // row of the row's scene.
    // With `inMemory` also the current header (a board opens and a save
    // writes it); in the image view thumbnails may stand in its place until
    // a button acts.
    void expectStoredShown(frmTacticsSubMenu* w, int row, const char* when, bool inMemory = true)
    {
        SCOPED_TRACE(when);
        ASSERT_GE(row, 1);
        EXPECT_EQ(gSelGridRow, row);
        EXPECT_EQ(highlighted(w), row);
        EXPECT_TRUE(w->fraScene->isVisible());
        const QString id = cell(w, row, 17);
        const std::optional<StoredTexts> s = stored(id);
        ASSERT_TRUE(s) << id.toStdString();
        EXPECT_EQ(w->txtJunjo->text(), boxOrder(s->order));
        EXPECT_EQ(cell(w, row, 1), cellOrder(s->order));
        const QLineEdit* boxes[12] = {w->txtScene,  w->txtKadai,  w->txtExp[0], w->txtExp[1],
                                      w->txtExp[2], w->txtExp[3], w->txtExp[4], w->txtInf[0],
                                      w->txtInf[1], w->txtInf[2], w->txtInf[3], w->txtInf[4]};
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(boxes[k]->text(), s->texts[k]) << "box " << k;
        EXPECT_EQ(cell(w, row, 2), s->texts[0]);
        EXPECT_EQ(cell(w, row, 3), s->texts[1]);
        if (!inMemory)
            return;
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
        EXPECT_FLOAT_EQ(gSceneHeader.dt002, float(s->order));
        EXPECT_EQ(Trim(gSceneHeader.dt023), s->texts[0]);
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    int m_files = 0;
};

// What a road needs from the test: the window (the road may open it anew)
// and the data file of the own scene.
struct RoadContext {
    DataSelectRecords* test;
    frmTacticsSubMenu* w;
    QString file;
};

struct Road {
    const char* name;
    short level;
    short view;
    // Takes the road; returns the grid row the boxes now belong to.
    std::function<int(RoadContext&)> take;
};

}  // namespace

TEST_F(DataSelectRecords, BoxesShowTheStoredRowOnEveryRoad)
{
    const Road roads[] = {
        {"read at level 1", 1, 0, [](RoadContext& c) { return c.test->readFile(c.w, c.file, U("読んだ場面")); }},
        {"read at level 2", 2, 0, [](RoadContext& c) { return c.test->readFile(c.w, c.file, U("読んだ場面")); }},
        {"read at level 3", 3, 0, [](RoadContext& c) { return c.test->readFile(c.w, c.file, U("読んだ場面")); }},
        {"read in the image view", 1, 1,
         [](RoadContext& c) { return c.test->readFile(c.w, c.file, U("読んだ場面")); }},
        {"read, then another row deleted and the read row clicked", 2, 0,
         [](RoadContext& c) {
             const int read = c.test->readFile(c.w, c.file, U("読んだ場面"));
             const QString readId = cell(c.w, read, 17);
             mouseClickRow(c.w, rowOf(c.w, kOtherId));
             c.test->dialogs.messageAnswers = {MsgResult::Yes};
             c.w->btnDelete->click();
             EXPECT_EQ(rowOf(c.w, kOtherId), -1);
             mouseClickRow(c.w, rowOf(c.w, readId));
             return rowOf(c.w, readId);
         }},
        {"new scene saved by the player setup", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.w->btnAdd->click();
             EXPECT_TRUE(SaveNewScene(U("新しい場面"), U("新しい分析")));
             const QString id = Trim(gSceneHeader.Scene_ID);
             gSceneListStale = 1;
             forms::Unload(QStringLiteral("frmGamePlayer"));
             forms::Show(QStringLiteral("frmTacticsSubMenu"));
             mouseClickRow(c.w, rowOf(c.w, id));
             return rowOf(c.w, id);
         }},
        {"new scene given up in the player setup, the highlighted row clicked", 3, 0,
         [](RoadContext& c) {
             const int own = rowOf(c.w, kOwnId);
             mouseClickRow(c.w, own);
             c.w->btnAdd->click();
             forms::Unload(QStringLiteral("frmGamePlayer"));
             forms::Show(QStringLiteral("frmTacticsSubMenu"));
             mouseClickRow(c.w, own);
             return own;
         }},
        {"source exporter", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.test->dialogs.inputAnswers = {std::nullopt};
             c.w->Command1->click();
             return rowOf(c.w, kOwnId);
         }},
        {"themes registered", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.w->btnSetSel->click();
             c.w->lstTactics->item(1)->setCheckState(Qt::Checked);
             c.w->btnTactics[0]->click();
             return rowOf(c.w, kOwnId);
         }},
        {"row clicked", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             return rowOf(c.w, kOwnId);
         }},
        {"row reached by the keys", 3, 0,
         [](RoadContext& c) {
             // The two own scenes are listed next to each other, by order.
             const int own = rowOf(c.w, kOwnId);
             EXPECT_EQ(rowOf(c.w, kOtherId), own + 1);
             mouseClickRow(c.w, own + 1);
             pressKey(c.w->grdScene, Qt::Key_Up);
             return own;
         }},
        {"back from the board, which saved", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.w->Picture1_Click();
             EXPECT_FALSE(c.w->isVisible());
             gSceneHeader.dt002 = 4.75f;
             gSceneHeader.dt023 = U("盤で直した名前");
             UpdateSceneHeader();
             forms::Unload(QStringLiteral("frmAnimationPitch"));
             gSceneDirty = 2;
             forms::Show(QStringLiteral("frmTacticsSubMenu"));
             return rowOf(c.w, kOwnId);
         }},
        {"window opened again", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.w = c.test->reopen(0);
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             return rowOf(c.w, kOwnId);
         }},
        {"image view chosen, then the list view", 3, 0,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             QTest::mouseClick(c.w->optGrid[1], Qt::LeftButton);
             QTest::mouseClick(c.w->optGrid[0], Qt::LeftButton);
             return rowOf(c.w, kOwnId);
         }},
        {"copy", 3, 1,
         [](RoadContext& c) {
             mouseClickRow(c.w, rowOf(c.w, kOwnId));
             c.test->dialogs.inputAnswers = {U("複製した場面")};
             c.w->btnCopy->click();
             return gSelGridRow;
         }},
    };
    forms::Register(QStringLiteral("frmGamePlayer"), [] { return new QWidget; });
    int n = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        if (n++ > 0) {
            forms::Unload(QStringLiteral("frmTacticsSubMenu"));
            gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl01"));
        }
        storeOwnScene(kOwnId, U("自分の場面"), 0.1f);
        storeOwnScene(kOtherId, U("別の場面"), 2.3f);
        gOperationLevel = 3;
        RoadContext c{this, test::openDataSelect(0), QString()};
        ASSERT_TRUE(c.w);
        c.file = writeOwnScene(c.w);
        gOperationLevel = road.level;
        c.w = reopen(road.view);
        ASSERT_TRUE(c.w);
        const int row = road.take(c);
        expectStoredShown(c.w, row, "after the road", road.view == 0);
        const QString id = cell(c.w, row, 17);
        const double before = stored(id)->order;

        // "変更" on what the boxes show: the stored order stays, silently.
        const qsizetype told = dialogs.messages.size();
        QTest::mouseClick(c.w->btnChange, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.size(), told) << dialogs.messages.last().toStdString();
        EXPECT_DOUBLE_EQ(stored(id)->order, before);
        expectStoredShown(c.w, row, "after a change of nothing");

        // A typed order and name are stored and shown as stored.
        typeInto(c.w->txtJunjo, QStringLiteral("3.5"));
        typeInto(c.w->txtScene, U("  直した名前 "));
        QTest::mouseClick(c.w->btnChange, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(stored(id)->order, 3.5);
        expectStoredShown(c.w, row, "after a change");
        EXPECT_EQ(c.w->txtScene->text(), U("直した名前"));

        // The window opened again lists and shows the same.
        c.w = reopen(road.view);
        const int again = rowOf(c.w, id);
        ASSERT_GE(again, 1);
        EXPECT_EQ(cell(c.w, again, 1), QStringLiteral("3.5"));
        mouseClickRow(c.w, again);
        expectStoredShown(c.w, again, "after reopening", road.view == 0);
        EXPECT_EQ(c.w->txtJunjo->text(), QStringLiteral("3.50"));
    }
}

// An order box that holds no number stores nothing and says why.
TEST_F(DataSelectRecords, OrderThatIsNoNumberOrTooLongIsRefused)
{
    storeOwnScene(kOwnId, U("自分の場面"), 0.1f);
    frmTacticsSubMenu* w = test::openDataSelect(0);
    ASSERT_TRUE(w);
    const int own = rowOf(w, kOwnId);
    // An order judged as it is stored: single precision keeps 9999999.5 and
    // more as 10000000.
    for (const char* typed :
         {"", " ", "abc", "1.5x", "99999999999999", "-1e7", "1e400", "9999999.5", "9999999.99", "-9999999.5"}) {
        SCOPED_TRACE(typed);
        mouseClickRow(w, rowOf(w, QStringLiteral("System25301")));
        mouseClickRow(w, own);
        typeInto(w->txtJunjo, U(typed));
        typeInto(w->txtScene, U("別の名前"));
        QTest::mouseClick(w->btnChange, Qt::LeftButton);
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_EQ(dialogs.messages.last(), U("表示順序には -9999999 から 9999999 までの数値を入力してください。"));
        dialogs.messages.clear();
        const std::optional<StoredTexts> s = stored(kOwnId);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(float(s->order), 0.1f);
        EXPECT_EQ(s->texts[0], U("自分の場面"));
        EXPECT_EQ(cell(w, own, 1), QStringLiteral("0.1"));
        EXPECT_EQ(cell(w, own, 2), U("自分の場面"));
    }
    // The longest orders are taken (9999999.4 is stored as 9999999), and
    // their column shows them whole at once; a change of the name alone is
    // taken after them.
    const struct {
        const char* typed;
        float order;
    } taken[] = {{"9999999.4", 9999999.0f}, {"-9999999", -9999999.0f}, {"9999999", 9999999.0f}, {"-9999999.4", -9999999.0f}};
    for (const auto& t : taken) {
        SCOPED_TRACE(t.typed);
        typeInto(w->txtJunjo, U(t.typed));
        QTest::mouseClick(w->btnChange, Qt::LeftButton);
        EXPECT_EQ(float(stored(kOwnId)->order), t.order);
        const QString shown = cell(w, own, 1);
        EXPECT_EQ(shown, QString::number(double(t.order), 'f', 1));
        EXPECT_GT(w->grdScene->columnWidth(1), w->grdScene->fontMetrics().horizontalAdvance(shown));
        const qsizetype told = dialogs.messages.size();
        typeInto(w->txtScene, U("名前だけ ") + U(t.typed));
        QTest::mouseClick(w->btnChange, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.size(), told);
        EXPECT_EQ(stored(kOwnId)->texts[0], U("名前だけ ") + U(t.typed));
        EXPECT_EQ(float(stored(kOwnId)->order), t.order);
    }
}
