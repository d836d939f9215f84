// The boards' saves and the compaction while the user database's files fail
// under them. In the manner of the engine's own input/output error tests,
// for each n over the writes, syncs and truncations a road takes, the nth
// fails, as a full disk fails (it and every later one until room is made),
// then as an input/output error does: the user is told once, naming the file
// and the cause, or nothing is told and the change is stored; the database
// stays whole and holds the scene as it was or as the board showed it; once
// the cause is gone the same road goes through, and so does the rest of the
// run. Then the board's 保存 on a real small file system that fills up, and
// again once room is made.
#include "app/AppState.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "board/ui/SceneRecords.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/BoardMoves.h"
#include "support/FaultRoads.h"

#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kv;
using namespace kv::test;

namespace {

using FailedWrites = FaultRoadTest;

// 作戦図 普通操作 › an own copy of a diagram › its board; the road moves a
// player and saves with 保存.
struct OwnDiagramBoard {
    frmSimpleTboard* board = nullptr;
    QString id;
    int moves = 0;
    short point = 0;
    QStringList before;
    QList<QPointF> shown;

    bool Open(FaultRoadTest& t)
    {
        frmTboardCtrl* l = t.road.StrategyList();
        if (!l || !CopyDiagram(l, t.dialogs, QStringLiteral("自分の作戦図")))
            return false;
        id = Trim(gSceneHeader.Scene_ID);
        if (StoredSceneName(id) != QStringLiteral("自分の作戦図"))
            return false;
        l->Picture1_Click();
        t.settle();
        board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        return board && IsOwnScene() && board->btnDataSave->isVisible();
    }

    FaultRoad Save()
    {
        return {"保存", 0, kSaveFailedMessage, {}, &FaultRoadTest::userDbFiles,
                [this] {
                    before = StoredSceneRows(id);
                    const int step = ++moves % 2 == 0 ? 1 : -1;
                    DragPiece(board->imgPly1[5], 20 * step, 12 * step);
                    board->btnKeyFr1[0]->click();
                    ASSERT_EQ(gSceneDirty, 1);
                    point = gCurrentPoint;
                    shown = ShownTeam1(point);
                },
                [this] { board->btnDataSave->click(); },
                [this](bool failed) {
                    ASSERT_TRUE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
                    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
                    EXPECT_EQ(ShownTeam1(point), shown);
                    EXPECT_EQ(gSceneDirty, failed ? 1 : 0);
                    if (failed) {
                        EXPECT_TRUE(SameRows(StoredSceneRows(id), before));
                        return;
                    }
                    EXPECT_TRUE(SamePlaces(StoredTeam1(id, point), shown));
                    // Whole: as many rows of each table as before.
                    EXPECT_EQ(RowShape(StoredSceneRows(id)), RowShape(before));
                }};
    }
};

}  // namespace

TEST_F(FailedWrites, StrategyBoardSave)
{
    OwnDiagramBoard b;
    ASSERT_TRUE(b.Open(*this));
    sweep(b.Save());

    dialogs.messageAnswers = {MsgResult::Yes};
    b.board->btnEnd->click();
    settle();
    ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
    restOfTheRun();
}

// The scene editor of 入門　１: a player moved and 追加, a save as new.
TEST_F(FailedWrites, EditorSaveAsNew)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->btnDataProc[0]->isVisible());
    int names = 0;
    int moves = 0;
    QString shownId;
    int scenes = 0;
    short point = 0;
    QList<QPointF> shown;
    QString name;

    sweep({"追加", 1, kSaveFailedMessage, {}, &FaultRoadTest::userDbFiles,
           [&] {
               const int step = ++moves % 2 == 0 ? 1 : -1;
               DragPiece(e->imgPly1[5], 20 * step, 12 * step);
               e->btnKeyFr[1]->click();
               ASSERT_EQ(gSceneDirty, 1);
               shownId = Trim(gSceneHeader.Scene_ID);
               scenes = StoredSceneCount();
               point = gCurrentPoint;
               shown = ShownTeam1(point);
           },
           [&] {
               name = QStringLiteral("新しい場面%1").arg(++names);
               dialogs.inputAnswers = {name};
               e->btnDataProc[0]->click();
               EXPECT_EQ(dialogs.messages.value(0), QStringLiteral("新しい戦術分析データとして登録しますか？"));
           },
           [&](bool failed) {
               ASSERT_TRUE(forms::IsLoaded(QStringLiteral("frmAnimationMake")));
               EXPECT_EQ(StoredSceneCount(), scenes + (failed ? 0 : 1));
               const QString id = Trim(gSceneHeader.Scene_ID);
               if (failed) {
                   EXPECT_EQ(id, shownId);
                   EXPECT_EQ(gSceneDirty, 1);
                   EXPECT_EQ(ShownTeam1(point), shown);
                   return;
               }
               EXPECT_NE(id, shownId);
               EXPECT_TRUE(IsOwnScene());
               EXPECT_EQ(gSceneDirty, 0);
               EXPECT_EQ(StoredSceneName(id), name);
               EXPECT_TRUE(SamePlaces(StoredTeam1(id, point), shown));
           },
           // The new scene deleted with the board's 削除.
           [&] {
               const QString id = Trim(gSceneHeader.Scene_ID);
               dialogs.messageAnswers = {MsgResult::Yes};
               e->btnDataProc[2]->click();
               settle();
               ASSERT_EQ(StoredSceneRows(id), QStringList{});
           }});
    restOfTheRun();
}

// データベース最適化 on the main menu.
TEST_F(FailedWrites, Compaction)
{
    frmTboardCtrl* l = road.StrategyList();
    ASSERT_TRUE(l);
    ASSERT_TRUE(CopyDiagram(l, dialogs, QStringLiteral("自分の作戦図")));
    forms::Unload(QStringLiteral("frmTboardCtrl"));
    settle();
    auto* menu = forms::FindAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    ASSERT_TRUE(menu);
    ASSERT_GE(StoredSceneCount(), 1);
    const QString work = gDatabaseFolder + QStringLiteral("/Work.MDB");

    QStringList all;
    sweep({"データベース最適化", 1, QStringLiteral("データベースの最適化ができませんでした。"),
           QStringLiteral("データベースの最適化が終わりました。"),
           [&] { return QStringList{work, work + QStringLiteral("-journal")} + userDbFiles(); },
           [&] { all = EveryStoredRow(); },
           [&] { menu->btnCompress->click(); },
           [&](bool) {
               EXPECT_TRUE(gUserDb.IsOpen());
               EXPECT_TRUE(SameRows(EveryStoredRow(), all));
               EXPECT_FALSE(QFileInfo::exists(work));
           }});
    restOfTheRun();
}

using FullDiskBoard = FullDiskRoadTest;

// The strategy board's 保存 on a disk that is full: told, naming the file
// and the full disk; once room is made the next 保存 stores the diagram as
// the board shows it, which the databases opened afresh give back.
TEST_F(FullDiskBoard, StrategyBoardSaveOnAFullDiskThenWithRoom)
{
    OwnDiagramBoard b;
    ASSERT_TRUE(b.Open(*this));
    const FaultRoad save = b.Save();
    const WriteCause full = FullDisk();
    save.arrange();
    EXPECT_TRUE(takeRoad(save, &full));
    // Room made: the next 保存 stores it, and the board counts as saved.
    EXPECT_FALSE(takeRoad(save));
    const short point = b.point;
    const QList<QPointF> shown = b.shown;

    dialogs.messageAnswers = {MsgResult::Yes};
    b.board->btnEnd->click();
    settle();
    ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
    CloseDatabases();
    OpenDatabases();
    EXPECT_EQ(StoredIntegrity(), QStringLiteral("ok"));
    ClearSceneData();
    LoadScene(gUserDb, b.id, 17);
    EXPECT_TRUE(SamePlaces(ShownTeam1(point), shown));
    restOfTheRun();
}
