// The data lists' writes while the user database's files fail under them:
// in the strategy list and in the tactics data selection, 変更 of an own
// scene's name, 複製, 削除 of a copy and ファイルから入力 of a data file.
// For each n over the writes, syncs and truncations a road takes, the nth
// fails, as a full disk fails (it and every later one until room is made),
// then as an input/output error does: the user is told once, naming the file
// and the cause, or nothing is told and the change is stored and listed;
// the database stays whole; once the cause is gone the same road goes
// through, and so does the rest of the run. Then 複製, 削除 and
// ファイルから入力 on a real small file system that fills up, and again once
// room is made.
#include "app/AppState.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneSave.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "strategy/TboardList.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/FaultRoads.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>


using namespace kv;
using namespace kv::test;

namespace {

// A data list as its roads use it.
struct ListWindow {
    TableGridCells* grid = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* change = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* del = nullptr;
    QPushButton* input = nullptr;
    QPushButton* output = nullptr;
    std::function<int(const QString& id)> rowOf;  // the grid row of a scene, -1 when not listed
    std::function<void(int row)> click;           // a row chosen as the mouse chooses it
    std::function<int()> chosen;                  // the grid row chosen, 0 when none
};

struct ListKind {
    const char* name;
    QString read;  // what a data file read tells
    std::function<ListWindow(FaultRoadTest&)> open;
};

const ListKind kLists[] = {
    {"strategy list", QStringLiteral("作戦図のデータがメモリーに読み込まれました。"),
     [](FaultRoadTest& t) -> ListWindow {
         t.road.MainMenu(11)->btnTboard[1]->click();
         t.settle();
         auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
         if (!l)
             return {};
         l->ClickRow(1);  // the shortest sample
         return {&l->Grid(), l->txtScene, l->btnChange, l->btnCopy, l->btnDelete, l->btnInput, l->btnOutput,
                 [l](const QString& id) {
                     for (int r = 1; r < l->Grid().Rows(); ++r)
                         if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                             return r;
                     return -1;
                 },
                 [l](int row) { l->ClickRow(short(row)); },
                 [] { return int(gSceneGridRow); }};
     }},
    {"data selection", QStringLiteral("戦術分析のデータがメモリーに読み込まれました。"),
     [](FaultRoadTest& t) -> ListWindow {
         frmTacticsSubMenu* d = t.road.DataSelection(2);
         // The theme's shortest scene (the fewer its rows, the fewer the
         // steps of each road).
         if (!d || ListRowOf(d, QStringLiteral("System25301")) < 1)
             return {};
         d->grdScene->setCurrentCell(ListRowOf(d, QStringLiteral("System25301")) - 1, 0);
         d->grdScene_Click();
         return {&d->Grid(), d->txtScene, d->btnChange, d->btnCopy, d->btnDelete, d->btnInput, d->btnOutput,
                 [d](const QString& id) { return ListRowOf(d, id); },
                 [d](int row) {
                     d->grdScene->setCurrentCell(row - 1, 0);
                     d->grdScene_Click();
                 },
                 [] { return int(gSelGridRow); }};
     }},
};

// A list opened on an own copy of its selected scene (the base) and that
// copy's data file, and the list's roads on them.
class ListRoads {
public:
    ListRoads(FaultRoadTest& t, const ListKind& kind) : m_t(t), m_kind(kind) {}

    bool Open()
    {
        m_w = m_kind.open(m_t);
        if (!m_w.grid)
            return false;
        m_t.dialogs.inputAnswers = {QStringLiteral("元の場面")};
        m_w.copy->click();
        m_t.settle();
        m_base = Trim(gSceneHeader.Scene_ID);
        if (StoredSceneName(m_base) != QStringLiteral("元の場面"))
            return false;
        m_file = m_t.roots.base() + QStringLiteral("/%1.csv").arg(QString::fromLatin1(m_kind.name).replace(u' ', u'_'));
        m_t.dialogs.messageAnswers = {MsgResult::Yes};
        m_t.dialogs.fileAnswers = {m_file};
        m_w.output->click();
        m_t.settle();
        // What a copy or a read of the base's data file stores (no road
        // changes the base's detail rows).
        m_baseRows = StoredSceneRows(m_base, true);
        m_baseMotion = StoredMotion(m_base);
        m_baseShape = RowShape(StoredSceneRows(m_base));
        return QFileInfo::exists(m_file);
    }

    FaultRoad Change()
    {
        return {"変更", 0, kSaveFailedMessage, {}, &FaultRoadTest::userDbFiles,
                [this] {
                    select(m_base);
                    m_before = StoredSceneName(m_base);
                    m_typed = QStringLiteral("変えた名%1").arg(++m_k);
                    m_w.name->setText(m_typed);
                },
                [this] { m_w.change->click(); },
                [this](bool failed) {
                    EXPECT_EQ(StoredSceneName(m_base), failed ? m_before : m_typed);
                    EXPECT_EQ(Trim(m_w.grid->TextMatrix(m_w.rowOf(m_base), 2)), StoredSceneName(m_base));
                }};
    }

    FaultRoad Copy()
    {
        return {"複製", 0, kSaveFailedMessage, {}, &FaultRoadTest::userDbFiles,
                [this] {
                    select(m_base);
                    count();
                },
                [this] {
                    m_made = QStringLiteral("複製%1").arg(++m_k);
                    m_t.dialogs.inputAnswers = {m_made};
                    m_w.copy->click();
                },
                [this](bool failed) {
                    const QString id = expectOneAdded(failed);
                    if (id.isEmpty())
                        return;
                    // The copy's row, where the list reads it, is the one chosen.
                    EXPECT_GE(m_w.rowOf(id), 1);
                    EXPECT_EQ(m_w.rowOf(id), m_w.chosen());
                    EXPECT_TRUE(SameRows(StoredSceneRows(id, true), m_baseRows));
                },
                [this] { removeShown(); }};
    }

    FaultRoad Delete()
    {
        return {"削除", 1, kDeleteFailedMessage, {}, &FaultRoadTest::userDbFiles,
                [this] {
                    select(m_base);
                    m_t.dialogs.inputAnswers = {QStringLiteral("消す場面%1").arg(++m_k)};
                    m_w.copy->click();
                    m_t.settle();
                    m_victim = Trim(gSceneHeader.Scene_ID);
                    ASSERT_NE(m_victim, m_base);
                    m_victimName = StoredSceneName(m_victim);
                    count();
                },
                [this] { m_w.del->click(); },
                [this](bool failed) {
                    EXPECT_EQ(StoredSceneCount(), m_scenes - (failed ? 0 : 1));
                    EXPECT_EQ(m_w.grid->Rows(), m_rows - (failed ? 0 : 1));
                    EXPECT_EQ(m_w.rowOf(m_victim) >= 1, failed);
                    if (!failed) {
                        EXPECT_EQ(StoredSceneRows(m_victim), QStringList{});
                        return;
                    }
                    // The copy deleted is there, whole.
                    EXPECT_EQ(StoredSceneName(m_victim), m_victimName);
                    EXPECT_TRUE(SameRows(StoredSceneRows(m_victim, true), m_baseRows));
                    EXPECT_TRUE(SameMotion(StoredMotion(m_victim), m_baseMotion));
                }};
    }

    FaultRoad Read()
    {
        return {"ファイルから入力", 1, kSaveFailedMessage, m_kind.read, &FaultRoadTest::userDbFiles,
                [this] {
                    select(m_base);
                    count();
                },
                [this] {
                    m_made = QStringLiteral("読んだ場面%1").arg(++m_k);
                    m_t.dialogs.fileAnswers = {m_file};
                    m_t.dialogs.inputAnswers = {m_made};
                    m_w.input->click();
                },
                [this](bool failed) {
                    const QString id = expectOneAdded(failed);
                    if (!id.isEmpty()) {
                        EXPECT_EQ(RowShape(StoredSceneRows(id)), m_baseShape);
                    }
                },
                [this] { removeShown(); }};
    }

private:
    // After a road that adds a scene: nothing added when it failed (the base
    // still shown), else one scene more, shown, stored under the name given
    // with the base's motion. Gives the added scene's ID, empty when failed.
    QString expectOneAdded(bool failed)
    {
        const QString id = Trim(gSceneHeader.Scene_ID);
        EXPECT_EQ(StoredSceneCount(), m_scenes + (failed ? 0 : 1));
        EXPECT_EQ(m_w.grid->Rows(), m_rows + (failed ? 0 : 1));
        if (failed) {
            EXPECT_EQ(id, m_base);
            return {};
        }
        EXPECT_NE(id, m_base);
        EXPECT_EQ(StoredSceneName(id), m_made);
        EXPECT_TRUE(SameMotion(StoredMotion(id), m_baseMotion));
        return id;
    }

    void select(const QString& id)
    {
        const int row = m_w.rowOf(id);
        ASSERT_GE(row, 1) << id.toStdString();
        m_w.click(row);
        m_t.settle();
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
    }
    void count()
    {
        m_scenes = StoredSceneCount();
        m_rows = m_w.grid->Rows();
    }
    // The scene a road added (the one shown) deleted with the list's 削除.
    void removeShown()
    {
        const QString id = Trim(gSceneHeader.Scene_ID);
        m_t.dialogs.messageAnswers = {MsgResult::Yes};
        m_w.del->click();
        m_t.settle();
        ASSERT_EQ(StoredSceneRows(id), QStringList{});
    }

    FaultRoadTest& m_t;
    const ListKind& m_kind;
    ListWindow m_w;
    QString m_base, m_file;
    QStringList m_baseRows;
    QList<StoredPlace> m_baseMotion;
    QMap<QString, int> m_baseShape;
    int m_k = 0;
    QString m_before, m_typed, m_made, m_victim, m_victimName;
    int m_scenes = 0, m_rows = 0;
};

using FailedListWrites = FaultRoadTest;

}  // namespace

TEST_F(FailedListWrites, ChangeCopyDeleteAndReadInBothLists)
{
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        road.Reset();
        ListRoads lists(*this, kind);
        ASSERT_TRUE(lists.Open());
        for (const FaultRoad& r : {lists.Change(), lists.Copy(), lists.Delete(), lists.Read()})
            sweep(r);
        if (HasFailure())
            return;
    }
    restOfTheRun();
}

using FullDiskLists = FullDiskRoadTest;

// 複製, 削除 and ファイルから入力 in both lists on a disk that is full: each
// is told, naming the file and the full disk, and changes nothing; once
// room is made each goes through, and so does the rest of the run.
TEST_F(FullDiskLists, CopyDeleteAndReadOnAFullDiskThenWithRoom)
{
    const WriteCause full = FullDisk();
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        road.Reset();
        ListRoads lists(*this, kind);
        ASSERT_TRUE(lists.Open());
        for (const FaultRoad& r : {lists.Copy(), lists.Delete(), lists.Read()}) {
            SCOPED_TRACE(r.name);
            r.arrange();
            EXPECT_TRUE(takeRoad(r, &full));
            EXPECT_FALSE(takeRoad(r));
            r.tidy();
        }
        if (HasFailure())
            return;
    }
    restOfTheRun();
}

