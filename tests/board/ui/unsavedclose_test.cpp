// A changed diagram on the strategy board is never dropped at a close
// without the user's word, whatever the windows opened and closed before it
// left behind in the navigation state: each road below unloads the team and
// player setup window (leaving its caller marked "FormUnloadProc") before a
// board is opened, changed and closed. A close whose wanted save did not
// happen keeps the board, and the program's shutdown asks nothing.
#include "app/AppState.h"
#include "app/NavState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/frmGamePlayer.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/Shutdown.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/BoardMoves.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString kClose = QStringLiteral("終了しますか？");
const QString kSave = QStringLiteral("データは変更されています。保存しますか？");
const QString kAsNew = QStringLiteral("新しい作戦図として登録しますか？");
const QString kBoard = QStringLiteral("frmSimpleTboard");
const QString kList = QStringLiteral("frmTboardCtrl");
const QString kMarker = QStringLiteral("FormUnloadProc");


class UnsavedClose : public ::testing::Test {
public:  // the roads below act through it
    void settle() { test::WindowRoad::Settle(); }

    frmMainMenu* menu() { return road.MainMenu(11); }

    // The diagram list of "普通操作".
    frmTboardCtrl* list()
    {
        if (auto* l = forms::FindAs<frmTboardCtrl>(kList); l && l->isVisible())
            return l;
        menu()->btnTboard[1]->click();
        settle();
        return forms::FindAs<frmTboardCtrl>(kList);
    }

    static int rowOf(frmTboardCtrl* l, const QString& id)
    {
        for (int r = 1; r < l->Grid().Rows(); ++r)
            if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                return r;
        return -1;
    }

    // The board of the list's diagram (Scene_ID), through its pitch preview.
    frmSimpleTboard* board(const QString& id)
    {
        frmTboardCtrl* l = list();
        if (!l)
            return nullptr;
        const int row = rowOf(l, id);
        if (row < 1)
            return nullptr;
        l->ClickRow(short(row));
        l->Picture1_Click();
        settle();
        return forms::FindAs<frmSimpleTboard>(kBoard);
    }

    // A copy of the list's diagram (Scene_ID) made with "複製" under the
    // name: the copy's Scene_ID, empty when none was made.
    QString copyOf(const QString& id, const QString& name)
    {
        frmTboardCtrl* l = list();
        if (!l || rowOf(l, id) < 1)
            return {};
        l->ClickRow(short(rowOf(l, id)));
        dialogs.inputAnswers = {name};
        l->btnCopy->click();
        const QString copy = Trim(gSceneHeader.Scene_ID);
        return copy == id ? QString() : copy;
    }

    // The player setup window shown over the board, left with "戻る", then
    // the board closed with "終了" (the diagram unchanged).
    void boardSetupBackEnd(const QString& id)
    {
        frmSimpleTboard* b = board(id);
        ASSERT_TRUE(b);
        b->btnPlayer->click();
        settle();
        auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
        ASSERT_TRUE(setup && setup->isVisible());
        setup->btnExit->click();
        settle();
        ASSERT_TRUE(b->isVisible());
        dialogs.messageAnswers = {MsgResult::Yes};
        b->btnEnd->click();
        settle();
        ASSERT_FALSE(forms::IsLoaded(kBoard));
    }

    // A diagram moved on the board: a player dragged and the placement
    // stored with "設定". Where the players stood before.
    QList<QPointF> change(frmSimpleTboard* b)
    {
        const QList<QPointF> before = test::Team1Positions(gCurrentPoint);
        test::DragPiece(b->imgPly1[5], 40, 25);
        b->btnKeyFr1[0]->click();
        settle();
        EXPECT_EQ(gSceneDirty, 1);
        EXPECT_NE(test::Team1Positions(gCurrentPoint), before);
        return before;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// Roads that unload the player setup window before the board is opened
// again. Each ends at the main menu or at the diagram list.
struct Road {
    const char* name;
    std::function<void(UnsavedClose&)> leave;
    bool onCopy;  // the board opens on a copy made by "複製" after the road
};

}  // namespace

TEST_F(UnsavedClose, AChangedBoardAsksAtEveryCloseWhateverRoadCameBefore)
{
    const QString sample = QStringLiteral("Sakusen01");
    auto listNewBack = [](UnsavedClose& t) {
        frmTboardCtrl* l = t.list();
        ASSERT_TRUE(l);
        l->btnAdd->click();
        t.settle();
        auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
        ASSERT_TRUE(setup && setup->isVisible());
        setup->btnExit->click();
        t.settle();
        ASSERT_TRUE(l->isVisible());
        l->Command4->click();
        t.settle();
    };
    // The data selection's "新規に作成する" › "戻る" › "終了"; theme menu
    // closed too when asked.
    auto dataSelectNewBack = [](UnsavedClose& t, bool closeThemes) {
        frmTacticsSubMenu* d = t.road.DataSelection(2);
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->btnAdd->isEnabled());
        d->btnAdd->click();
        t.settle();
        auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
        ASSERT_TRUE(setup && setup->isVisible());
        setup->btnExit->click();
        t.settle();
        ASSERT_TRUE(d->isVisible());
        d->Command4->click();
        t.settle();
        auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
        ASSERT_TRUE(themes && themes->isVisible());
        if (closeThemes) {
            themes->Command4->click();
            t.settle();
        }
    };
    const Road roads[] = {
        {"list board 選手設定 戻る 終了", [&](UnsavedClose& t) { t.boardSetupBackEnd(sample); }, false},
        {"list 新規に作成する 戻る 終了", listNewBack, false},
        {"data selection 新規に作成する 戻る 終了", [&](UnsavedClose& t) { dataSelectNewBack(t, false); }, false},
        {"theme menu after the data selection's new scene", [&](UnsavedClose& t) { dataSelectNewBack(t, true); },
         false},
        {"viewer 選手設定 戻る 終了",
         [](UnsavedClose& t) {
             frmAnimationPitch* v = t.road.DirectViewer(11);
             ASSERT_TRUE(v);
             v->btnPlayer->click();
             t.settle();
             auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
             ASSERT_TRUE(setup && setup->isVisible());
             setup->btnExit->click();
             t.settle();
             t.dialogs.messageAnswers = {MsgResult::Yes};
             v->Command2->click();
             t.settle();
             ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmAnimationPitch")));
         },
         false},
        {"a copy made by 複製 after the board's 選手設定", [&](UnsavedClose& t) { t.boardSetupBackEnd(sample); }, true},
    };
    enum class Closer { EndButton, WindowClose, Escape };
    for (const Road& road : roads) {
        for (const Closer closer : {Closer::EndButton, Closer::WindowClose, Closer::Escape}) {
            SCOPED_TRACE(testing::Message() << road.name << " / closer " << int(closer));
            this->road.Reset();
            road.leave(*this);
            if (HasFatalFailure())
                return;
            // The road left the setup window's marker behind.
            ASSERT_EQ(gGamePlayerCaller, kMarker);
            QString id = sample;
            if (road.onCopy) {
                id = copyOf(sample, QStringLiteral("複製した作戦図"));
                ASSERT_FALSE(id.isEmpty());
                ASSERT_EQ(gGamePlayerCaller, kMarker);
            }
            frmSimpleTboard* b = board(id);
            ASSERT_TRUE(b);
            const QList<QPointF> before = change(b);
            const QList<QPointF> changed = test::Team1Positions(gCurrentPoint);
            const short point = gCurrentPoint;
            auto closeBoard = [&] {
                switch (closer) {
                case Closer::EndButton: b->btnEnd->click(); break;
                case Closer::WindowClose: b->close(); break;
                case Closer::Escape: QTest::keyClick(b, Qt::Key_Escape); break;
                }
                settle();
            };

            // いいえ to the first question: the board stays with the change.
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::No};
            closeBoard();
            if (closer == Closer::Escape) {
                // Escape only lets go of a chosen piece: no close, no question.
                EXPECT_EQ(dialogs.messages, QStringList{});
            } else {
                EXPECT_EQ(dialogs.messages, QStringList{kClose});
            }
            ASSERT_TRUE(forms::IsLoaded(kBoard));
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(gSceneDirty, 1);
            EXPECT_EQ(test::Team1Positions(point), changed);
            if (closer == Closer::Escape)
                continue;

            // はい, then いいえ to the save: the board closes, the change is gone.
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
            closeBoard();
            EXPECT_EQ(dialogs.messages, (QStringList{kClose, kSave}));
            EXPECT_FALSE(forms::IsLoaded(kBoard));
            b = board(id);
            ASSERT_TRUE(b);
            EXPECT_EQ(test::Team1Positions(point), before);
            dialogs.messageAnswers = {MsgResult::Yes};
            b->btnEnd->click();
            settle();
        }
    }
}

// A close whose save was wanted and did not happen keeps the board with the
// change: the store refuses the save of the user's own diagram, or the name
// of a sample's copy is cancelled or left blank. Once the save works, the
// close goes through and the change is kept.
TEST_F(UnsavedClose, AWantedSaveThatDidNotHappenKeepsTheBoard)
{
    const QString sample = QStringLiteral("Sakusen01");
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own diagram, the store refuses" : "sample, no name");
        road.Reset();
        QString id = sample;
        if (own) {
            id = copyOf(sample, QStringLiteral("自分の作戦図"));
            ASSERT_FALSE(id.isEmpty());
        }
        frmSimpleTboard* b = board(id);
        ASSERT_TRUE(b);
        change(b);
        const QList<QPointF> changed = test::Team1Positions(gCurrentPoint);
        const short point = gCurrentPoint;
        const int scenes = gSceneCount;

        struct Try {
            std::deque<MsgResult> answers;
            std::deque<std::optional<QString>> names;
            QStringList asked;
            bool told = false;  // then the save's failure, naming the database
        };
        std::vector<Try> tries;
        if (own) {
            // The store refuses every write of a diagram's header.
            gUserDb.Exec(QStringLiteral("CREATE TRIGGER refuse_save BEFORE UPDATE ON PwData05Tbl01 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            tries.push_back({{MsgResult::Yes, MsgResult::Yes}, {}, {kClose, kSave}, true});
        } else {
            tries.push_back({{MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, {std::nullopt}, {kClose, kSave, kAsNew}});
            tries.push_back({{MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, {QStringLiteral("  ")},
                             {kClose, kSave, kAsNew}});
        }
        for (const Try& t : tries) {
            dialogs.messages.clear();
            dialogs.messageAnswers = t.answers;
            dialogs.inputAnswers = t.names;
            b->btnEnd->click();
            settle();
            EXPECT_EQ(dialogs.messages.mid(0, t.asked.size()), t.asked);
            if (t.told)
                EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages.mid(t.asked.size()), gUserDbPath));
            else
                EXPECT_EQ(dialogs.messages.size(), t.asked.size());
            ASSERT_TRUE(forms::IsLoaded(kBoard));
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(gSceneDirty, 1);
            EXPECT_EQ(test::Team1Positions(point), changed);
            EXPECT_EQ(gSceneCount, scenes);
        }

        // The save works now: the board closes and the diagram keeps the change.
        if (own)
            gUserDb.Exec(QStringLiteral("DROP TRIGGER refuse_save"));
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
        dialogs.inputAnswers = {QStringLiteral("残した作戦図")};
        b->btnEnd->click();
        settle();
        EXPECT_FALSE(forms::IsLoaded(kBoard));
        if (!own) {
            LoadSceneList();
            id.clear();
            for (int i = 1; i <= gSceneCount; ++i)
                if (Trim(gSceneList[i].dt023) == QStringLiteral("残した作戦図"))
                    id = Trim(gSceneList[i].Scene_ID);
            ASSERT_FALSE(id.isEmpty());
        }
        b = board(id);
        ASSERT_TRUE(b);
        // As stored (a new diagram's coordinates pass through its own
        // scaling factors).
        const QList<QPointF> stored = test::Team1Positions(point);
        ASSERT_EQ(stored.size(), changed.size());
        for (int p = 0; p < stored.size(); ++p) {
            EXPECT_NEAR(stored[p].x(), changed[p].x(), 1e-3) << p + 1;
            EXPECT_NEAR(stored[p].y(), changed[p].y(), 1e-3) << p + 1;
        }
        dialogs.messageAnswers = {MsgResult::Yes};
        b->btnEnd->click();
        settle();
    }
}

// A question about the unsaved change closed without an answer (Esc or its
// close box; the scripted Cancel) is no いいえ: the board stays with the
// change, at its close and at another diagram's choice, and the question
// about saving a sample as a new diagram likewise.
TEST_F(UnsavedClose, AQuestionClosedWithoutAnAnswerKeepsTheChange)
{
    const QString sample = QStringLiteral("Sakusen01");
    const struct {
        const char* name;
        bool own;
        bool choice;  // another diagram chosen in the scene list, not 終了
        std::deque<MsgResult> answers;
        QStringList asked;
    } cases[] = {
        {"own diagram, the save question closed", true, false, {MsgResult::Yes, MsgResult::Cancel}, {kClose, kSave}},
        {"sample, the save question closed", false, false, {MsgResult::Yes, MsgResult::Cancel}, {kClose, kSave}},
        {"sample, the question of a new diagram closed",
         false,
         false,
         {MsgResult::Yes, MsgResult::Yes, MsgResult::Cancel},
         {kClose, kSave, kAsNew}},
        {"another diagram chosen, the save question closed", false, true, {MsgResult::Cancel}, {kSave}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        road.Reset();
        frmSimpleTboard* b = nullptr;
        if (c.choice) {
            menu()->btnTboard[3]->click();  // "入門　１": the board's own scene list
            settle();
            b = forms::FindAs<frmSimpleTboard>(kBoard);
        } else {
            QString id = sample;
            if (c.own) {
                id = copyOf(sample, QStringLiteral("自分の作戦図"));
                ASSERT_FALSE(id.isEmpty());
            }
            b = board(id);
        }
        ASSERT_TRUE(b);
        const QString id = Trim(gSceneHeader.Scene_ID);
        const int shown = b->cmbTheme->currentIndex();
        change(b);
        const QList<QPointF> changed = test::Team1Positions(gCurrentPoint);
        const short point = gCurrentPoint;
        const int scenes = gSceneCount;

        dialogs.messages.clear();
        dialogs.messageAnswers = c.answers;
        if (c.choice)
            b->cmbTheme->setCurrentIndex(shown == 0 ? 1 : 0);
        else
            b->btnEnd->click();
        settle();
        EXPECT_EQ(dialogs.messages, c.asked);
        ASSERT_TRUE(forms::IsLoaded(kBoard));
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
        EXPECT_EQ(b->cmbTheme->currentIndex(), shown);
        EXPECT_EQ(gSceneDirty, 1);
        EXPECT_EQ(test::Team1Positions(point), changed);
        EXPECT_EQ(gSceneCount, scenes);
        EXPECT_TRUE(dialogs.messageAnswers.empty());

        // いいえ still drops the change.
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        b->btnEnd->click();
        settle();
        EXPECT_FALSE(forms::IsLoaded(kBoard));
    }
}

// Another diagram chosen in the board's scene list over a changed one whose
// wanted save did not happen: the changed diagram stays shown.
TEST_F(UnsavedClose, ASceneChoiceWhoseWantedSaveDidNotHappenKeepsTheChangedDiagram)
{
    menu()->btnTboard[3]->click();  // "入門　１": the board's own scene list
    settle();
    auto* b = forms::FindAs<frmSimpleTboard>(kBoard);
    ASSERT_TRUE(b);
    ASSERT_GE(b->cmbTheme->count(), 2);
    const QString id = Trim(gSceneHeader.Scene_ID);
    const int shown = b->cmbTheme->currentIndex();
    change(b);
    const QList<QPointF> changed = test::Team1Positions(gCurrentPoint);
    const short point = gCurrentPoint;
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
    dialogs.inputAnswers = {std::nullopt};
    b->cmbTheme->setCurrentIndex(shown == 0 ? 1 : 0);
    settle();
    EXPECT_EQ(dialogs.messages, (QStringList{kSave, kAsNew}));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
    EXPECT_EQ(b->cmbTheme->currentIndex(), shown);
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(test::Team1Positions(point), changed);
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    b->btnEnd->click();
    settle();
}

// At the program's end a changed board closes without a question, and no
// window it came from is shown (or loaded) again.
TEST_F(UnsavedClose, TheShutdownAsksNothingAndShowsNoWindowAgain)
{
    for (const bool viewer : {false, true}) {
        SCOPED_TRACE(viewer ? "viewer over the data selection" : "strategy board over its list");
        road.Reset();
        if (viewer) {
            frmAnimationPitch* v = road.ListViewer(2, 11);
            ASSERT_TRUE(v);
            test::DragPiece(v->imgPly1[5], 40, 25);
        } else {
            boardSetupBackEnd(QStringLiteral("Sakusen01"));
            frmSimpleTboard* b = board(QStringLiteral("Sakusen01"));
            ASSERT_TRUE(b);
            change(b);
        }
        ASSERT_EQ(gSceneDirty, 1);
        dialogs.messages.clear();
        EndProc();
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{});
        EXPECT_EQ(forms::LoadedNames(), QStringList{QStringLiteral("frmMainMenu")});
    }
}
