// The user database made unusable while a board is open with a changed
// scene: something that is no file at its journal, the database file moved
// away and a folder made in its place, or a database file that may not be
// written. Every road into a save from the strategy board, the scene editor
// and the viewer then fails visibly and keeps everything: the program goes
// on, the message names the file that stood in the way, the board stays open
// with its change, and once the cause is gone a save keeps the change.
#include "app/AppState.h"
#include "app/NavState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/SceneRecords.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/FileFailure.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/DatabaseFiles.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/BoardMoves.h"
#include "support/PartlyRead.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace kv;

namespace {

const QString kClose = QStringLiteral("終了しますか？");
const QString kSave = QStringLiteral("データは変更されています。保存しますか？");


// A board as the roads below use it.
struct OpenBoard {
    QWidget* window = nullptr;
    QString form;
    QString asNew;  // the question before a save as new
    QPushButton* save = nullptr;
    QPushButton* add = nullptr;     // "追加"
    QPushButton* update = nullptr;  // "更新"
    QPushButton* end = nullptr;
    QComboBox* scenes = nullptr;
    std::function<void(int dx, int dy)> change;  // a player moved, the move taken over
};

// What makes the user database unusable, and takes it away again. Named:
// the file the message names.
struct Cause {
    const char* name;
    std::function<bool(const QString& db)> put;
    std::function<void(const QString& db)> takeAway;
    std::function<QString(const QString& db)> named;
};

class UnusableStore : public ::testing::Test {
public:
    void settle() { test::WindowRoad::Settle(); }

    // The strategy board of "普通操作" on a sample diagram of its list, or
    // of the lesson "入門　１" with the board's own list of diagrams.
    OpenBoard strategyBoard(bool lesson)
    {
        if (lesson) {
            road.MainMenu(11)->btnTboard[3]->click();
            settle();
        } else {
            road.MainMenu(11)->btnTboard[1]->click();
            settle();
            auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            if (!l)
                return {};
            for (int r = 1; r < l->Grid().Rows(); ++r)
                if (Trim(l->Grid().TextMatrix(r, 17)) == QStringLiteral("Sakusen01"))
                    l->ClickRow(short(r));
            l->Picture1_Click();
            settle();
        }
        return of(forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard")));
    }

    static OpenBoard of(frmSimpleTboard* b)
    {
        if (!b)
            return {};
        return {b,
                QStringLiteral("frmSimpleTboard"),
                QStringLiteral("新しい作戦図として登録しますか？"),
                b->btnDataSave,
                b->btnDataProc[0],
                b->btnDataProc[1],
                b->btnEnd,
                b->cmbTheme,
                [b](int dx, int dy) {
                    test::DragPiece(b->imgPly1[5], dx, dy);
                    b->btnKeyFr1[0]->click();
                }};
    }

    OpenBoard editor() { return of(road.DirectEditor(11)); }

    static OpenBoard of(frmAnimationMake* e)
    {
        if (!e)
            return {};
        return {e,
                QStringLiteral("frmAnimationMake"),
                QStringLiteral("新しい戦術分析データとして登録しますか？"),
                e->btnDataSave,
                e->btnDataProc[0],
                e->btnDataProc[1],
                e->Command2,
                e->cmbTheme,
                [e](int dx, int dy) {
                    test::DragPiece(e->imgPly1[5], dx, dy);
                    e->btnKeyFr[1]->click();
                }};
    }

    OpenBoard viewer() { return of(road.DirectViewer(11)); }

    static OpenBoard of(frmAnimationPitch* v)
    {
        if (!v)
            return {};
        return {v,
                QStringLiteral("frmAnimationPitch"),
                QStringLiteral("新しい戦術分析データとして登録しますか？"),
                v->btnDataSave,
                v->btnDataProc[0],
                v->btnDataProc[1],
                v->Command2,
                v->cmbTheme,
                [v](int dx, int dy) {
                    test::DragPiece(v->imgPly1[5], dx, dy);
                    v->btnKeyFr[1]->click();
                }};
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// One road into a save: what the user does, and the questions it asks
// before the save (each answered はい).
struct SaveRoad {
    const char* name;
    std::function<QWidget*(const OpenBoard&)> control;  // what the user clicks or chooses in
    std::function<void(OpenBoard&)> take;
    std::function<QStringList(const OpenBoard&)> asked;
};

}  // namespace

TEST_F(UnusableStore, EverySaveThatCannotHappenSaysWhereAndKeepsTheBoardAndItsChange)
{
    std::unique_ptr<test::WritesForbidden> forbidden;
    const Cause causes[] = {
        {"a folder at the journal",
         [](const QString& db) { return QDir().mkdir(db + QStringLiteral("-journal")); },
         [](const QString& db) { QDir().rmdir(db + QStringLiteral("-journal")); },
         [](const QString& db) { return db + QStringLiteral("-journal"); }},
        {"the database moved away and a folder in its place",
         [](const QString& db) {
             return QFile::rename(db, db + QStringLiteral(".moved")) && QDir().mkdir(db);
         },
         [](const QString& db) {
             QDir().rmdir(db);
             QFile::rename(db + QStringLiteral(".moved"), db);
         },
         [](const QString& db) { return db; }},
        {"a database file that may not be written",
         [&](const QString& db) {
             forbidden = std::make_unique<test::WritesForbidden>(db);
             return forbidden->On();
         },
         [&](const QString&) { forbidden.reset(); },
         [](const QString& db) { return db; }},
    };
    const char* boards[] = {"strategy board of a list", "strategy board of a lesson", "scene editor", "viewer"};

    auto save = [](const OpenBoard& b) -> QWidget* { return b.save; };
    auto add = [](const OpenBoard& b) -> QWidget* { return b.add; };
    auto update = [](const OpenBoard& b) -> QWidget* { return b.update; };
    auto end = [](const OpenBoard& b) -> QWidget* { return b.end; };
    auto scenes = [](const OpenBoard& b) -> QWidget* { return b.scenes; };
    auto choose = [](OpenBoard& b) { b.scenes->setCurrentIndex(b.scenes->currentIndex() == 0 ? 1 : 0); };
    // Roads on a sample or built-in scene: each saves it as a new one.
    const SaveRoad asNewRoads[] = {
        {"保存 as new", save, [](OpenBoard& b) { b.save->click(); },
         [](const OpenBoard& b) { return QStringList{b.asNew}; }},
        {"追加", add, [](OpenBoard& b) { b.add->click(); }, [](const OpenBoard& b) { return QStringList{b.asNew}; }},
        {"close はい, as new", end, [](OpenBoard& b) { b.end->click(); },
         [](const OpenBoard& b) { return QStringList{kClose, kSave, b.asNew}; }},
        {"another scene chosen, はい, as new", scenes, choose,
         [](const OpenBoard& b) { return QStringList{kSave, b.asNew}; }},
    };
    // Roads on the user's own scene: each overwrites it.
    const SaveRoad ownRoads[] = {
        {"保存", save, [](OpenBoard& b) { b.save->click(); }, [](const OpenBoard&) { return QStringList{}; }},
        {"更新", update, [](OpenBoard& b) { b.update->click(); }, [](const OpenBoard&) { return QStringList{}; }},
        {"close はい", end, [](OpenBoard& b) { b.end->click(); },
         [](const OpenBoard&) { return QStringList{kClose, kSave}; }},
        {"another scene chosen, はい", scenes, choose, [](const OpenBoard&) { return QStringList{kSave}; }},
    };
    // Every road is taken on some board.
    QSet<QString> taken;

    int saved = 0;
    for (const Cause& cause : causes) {
        for (const char* boardName : boards) {
            SCOPED_TRACE(testing::Message() << cause.name << " / " << boardName);
            road.Reset();
            const QString which = QString::fromLatin1(boardName);
            OpenBoard b = which == u"scene editor" ? editor()
                          : which == u"viewer"     ? viewer()
                                                   : strategyBoard(which.endsWith(u"lesson"));
            ASSERT_TRUE(b.window);
            ASSERT_FALSE(IsOwnScene());
            const QString db = gUserDbPath;
            const QString named = QDir::toNativeSeparators(cause.named(db));

            // Each road meets the cause: it says so, naming the file, and
            // everything stays as it was.
            auto failEvery = [&](const SaveRoad* roads, size_t n) {
                const short point = gCurrentPoint;
                const QList<QPointF> changed = test::Team1Positions(point);
                const QString id = Trim(gSceneHeader.Scene_ID);
                const int shown = b.scenes->currentIndex();
                const int scenes = gSceneCount;
                const bool own = IsOwnScene();
                for (size_t i = 0; i < n; ++i) {
                    SCOPED_TRACE(roads[i].name);
                    // Only what the board offers the user.
                    QWidget* control = roads[i].control(b);
                    if (!control->isVisibleTo(b.window) || !control->isEnabled()
                        || (control == b.scenes && b.scenes->count() < 2))
                        continue;
                    taken.insert(QString::fromUtf8(roads[i].name));
                    dialogs.messages.clear();
                    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
                    dialogs.inputAnswers = {QStringLiteral("残す場面")};
                    roads[i].take(b);
                    settle();
                    const QStringList asked = roads[i].asked(b);
                    ASSERT_EQ(dialogs.messages.size(), asked.size() + 1) << dialogs.messages.join(u'|').toStdString();
                    EXPECT_EQ(dialogs.messages.mid(0, asked.size()), asked);
                    const QString told = dialogs.messages.last();
                    EXPECT_TRUE(told.startsWith(kSaveFailedMessage)) << told.toStdString();
                    EXPECT_TRUE(told.contains(QStringLiteral("「") + named + QStringLiteral("」")))
                        << told.toStdString();
                    ASSERT_TRUE(forms::IsLoaded(b.form));
                    EXPECT_TRUE(b.window->isVisible());
                    EXPECT_EQ(gSceneDirty, 1);
                    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
                    EXPECT_EQ(b.scenes->currentIndex(), shown);
                    EXPECT_EQ(test::Team1Positions(point), changed);
                    EXPECT_EQ(gSceneCount, scenes);
                    EXPECT_EQ(IsOwnScene(), own);
                }
            };

            b.change(40, 25);
            ASSERT_EQ(gSceneDirty, 1);
            if (!cause.put(db)) {
                // Only a system that lets no one write the file can show
                // this cause; the others are shown all the same.
                std::printf("[ SKIPPED  ] %s: not available here\n", cause.name);
                dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
                b.end->click();
                settle();
                continue;
            }
            failEvery(asNewRoads, std::size(asNewRoads));
            cause.takeAway(db);
            // The cause gone, the scene is kept as a new one of the user's
            // (with "保存" where the board offers it, else with "追加").
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            dialogs.inputAnswers = {QStringLiteral("残した場面%1").arg(++saved)};
            (b.save->isVisibleTo(b.window) ? b.save : b.add)->click();
            settle();
            for (const QString& m : std::as_const(dialogs.messages))
                EXPECT_FALSE(m.startsWith(kSaveFailedMessage)) << m.toStdString();
            ASSERT_TRUE(IsOwnScene());
            EXPECT_EQ(gSceneDirty, 0);
            const QString id = Trim(gSceneHeader.Scene_ID);

            // Changed again, over the own scene's roads.
            const short point = gCurrentPoint;
            const QList<QPointF> before = test::Team1Positions(point);
            b.change(-30, 20);
            ASSERT_EQ(gSceneDirty, 1);
            const QList<QPointF> changed = test::Team1Positions(point);
            ASSERT_NE(changed, before);
            ASSERT_TRUE(cause.put(db));
            failEvery(ownRoads, std::size(ownRoads));
            cause.takeAway(db);

            // The cause gone, the close saves, and the stored scene holds
            // the change.
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
            b.end->click();
            settle();
            EXPECT_EQ(dialogs.messages, (QStringList{kClose, kSave}));
            ASSERT_FALSE(forms::IsLoaded(b.form));
            ClearSceneData();
            LoadScene(gUserDb, id, 17);
            const QList<QPointF> stored = test::Team1Positions(point);
            ASSERT_EQ(stored.size(), changed.size());
            for (int p = 0; p < stored.size(); ++p) {
                EXPECT_NEAR(stored[p].x(), changed[p].x(), 1e-3) << p + 1;
                EXPECT_NEAR(stored[p].y(), changed[p].y(), 1e-3) << p + 1;
            }
        }
    }
    for (const SaveRoad* roads : {asNewRoads, ownRoads})
        for (size_t i = 0; i < std::size(asNewRoads); ++i)
            EXPECT_TRUE(taken.contains(QString::fromUtf8(roads[i].name))) << roads[i].name;
}

// The data lists store what is typed over a selected own scene with
// "変更", and the data selection its themes with "テーマ設定" › "設定": a
// database file that may not be written makes each say so, naming the file.
TEST_F(UnusableStore, TheListsSayWhenAChangeCannotBeStored)
{
    struct ListRoad {
        const char* name;
        std::function<QPushButton*(UnusableStore&)> open;  // the list on an own copy; the button that stores
    };
    auto copy = [](UnusableStore& t, QPushButton* button) {
        t.dialogs.inputAnswers = {QStringLiteral("自分の場面")};
        button->click();
        t.settle();
    };
    const ListRoad roads[] = {
        {"strategy list 変更",
         [&](UnusableStore& t) -> QPushButton* {
             t.road.MainMenu(11)->btnTboard[1]->click();
             t.settle();
             auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
             if (!l)
                 return nullptr;
             l->ClickRow(1);
             copy(t, l->btnCopy);
             l->txtScene->setText(QStringLiteral("名を変えた作戦図"));
             return l->btnChange;
         }},
        {"data selection 変更",
         [&](UnusableStore& t) -> QPushButton* {
             frmTacticsSubMenu* d = t.road.DataSelection(2);
             if (!d)
                 return nullptr;
             copy(t, d->btnCopy);
             d->txtScene->setText(QStringLiteral("名を変えた場面"));
             return d->btnChange;
         }},
        {"data selection テーマ設定 › 設定",
         [&](UnusableStore& t) -> QPushButton* {
             frmTacticsSubMenu* d = t.road.DataSelection(2);
             if (!d)
                 return nullptr;
             copy(t, d->btnCopy);
             d->btnSetSel->click();
             if (d->lstTactics->count() == 0)
                 return nullptr;
             QListWidgetItem* item = d->lstTactics->item(0);
             item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
             return d->btnTactics[0];
         }},
    };
    for (const ListRoad& r : roads) {
        SCOPED_TRACE(r.name);
        road.Reset();
        QPushButton* store = r.open(*this);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->isVisible() && store->isEnabled());
        test::WritesForbidden forbidden(gUserDbPath);
        if (!forbidden.On())
            GTEST_SKIP() << "no file system here lets a file be closed to every writer";
        dialogs.messages.clear();
        store->click();
        settle();
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
        // Once it may be written, the same click stores without a word.
        forbidden.Lift();
        dialogs.messages.clear();
        store->click();
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{});
    }
}

// A deletion in the lists that cannot happen says so, naming the file, and
// the list keeps the scene and shows it as before; a copy that cannot be
// made leaves the scene shown as it was (the question of a later deletion
// names it, not the copy that was never made).
TEST_F(UnusableStore, TheListsSayWhenADeletionOrACopyCannotHappen)
{
    struct ListRoad {
        const char* name;
        // The list on an own copy named kOwn, selected; its grid, its 複製 and 削除.
        std::function<bool(UnusableStore&, TableGridCells*&, QPushButton*&, QPushButton*&)> open;
    };
    const QString kOwn = QStringLiteral("自分の場面");
    const ListRoad roads[] = {
        {"strategy list",
         [&](UnusableStore& t, TableGridCells*& grid, QPushButton*& copy, QPushButton*& del) {
             t.road.MainMenu(11)->btnTboard[1]->click();
             t.settle();
             auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
             if (!l)
                 return false;
             l->ClickRow(1);
             t.dialogs.inputAnswers = {kOwn};
             l->btnCopy->click();
             t.settle();
             grid = &l->Grid();
             copy = l->btnCopy;
             del = l->btnDelete;
             return true;
         }},
        {"data selection",
         [&](UnusableStore& t, TableGridCells*& grid, QPushButton*& copy, QPushButton*& del) {
             frmTacticsSubMenu* d = t.road.DataSelection(2);
             if (!d)
                 return false;
             t.dialogs.inputAnswers = {kOwn};
             d->btnCopy->click();
             t.settle();
             grid = &d->Grid();
             copy = d->btnCopy;
             del = d->btnDelete;
             return true;
         }},
    };
    for (const ListRoad& r : roads) {
        SCOPED_TRACE(r.name);
        road.Reset();
        TableGridCells* grid = nullptr;
        QPushButton* copy = nullptr;
        QPushButton* del = nullptr;
        ASSERT_TRUE(r.open(*this, grid, copy, del));
        ASSERT_EQ(Trim(gSceneHeader.dt023), kOwn);
        ASSERT_TRUE(del->isVisible() && del->isEnabled());
        const int rows = grid->Rows();
        test::WritesForbidden forbidden(gUserDbPath);
        if (!forbidden.On())
            GTEST_SKIP() << "no file system here lets a file be closed to every writer";

        dialogs.messages.clear();
        dialogs.inputAnswers = {QStringLiteral("作られない複製")};
        EXPECT_NO_THROW(copy->click());
        settle();
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
        EXPECT_EQ(Trim(gSceneHeader.dt023), kOwn);
        EXPECT_EQ(grid->Rows(), rows);

        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        EXPECT_NO_THROW(del->click());
        settle();
        ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(kOwn)) << dialogs.messages[0].toStdString();
        EXPECT_TRUE(test::ToldFailedNaming(dialogs.messages.mid(1), gUserDbPath, kDeleteFailedMessage));
        EXPECT_EQ(grid->Rows(), rows);
        EXPECT_TRUE(del->isVisible());

        // The boards' 削除 on the same scene says the same, and refills nothing.
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        bool refilled = false;
        EXPECT_NO_THROW(SceneDataProc(2, {QString(), QString(), QStringLiteral("削除しますか？"), QString()},
                                      [&](const QString&) { refilled = true; }));
        ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(test::ToldFailedNaming(dialogs.messages.mid(1), gUserDbPath, kDeleteFailedMessage));
        EXPECT_FALSE(refilled);

        // Once it may be written, the scene is there, and the deletion happens.
        forbidden.Lift();
        EXPECT_TRUE(SceneHeaderStored(gSceneHeader.Scene_ID));
        const QString id = gSceneHeader.Scene_ID;
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        EXPECT_NO_THROW(del->click());
        settle();
        EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
        EXPECT_FALSE(SceneHeaderStored(id));
        EXPECT_EQ(grid->Rows(), rows - 1);
    }
}

// A scene that cannot be read whole (the database may not be written while
// a failed change left its journal beside it, so the engine cannot even
// read) is shown as far as it was read, the user is told, and a later save
// never puts the part read over the stored scene, also once the database
// may be written again: the stored rows stay.
TEST_F(UnusableStore, AScenePartlyReadIsToldAndNeverSavedOverTheStoredOne)
{
    road.MainMenu(11)->btnTboard[1]->click();
    settle();
    auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(l);
    l->ClickRow(1);
    dialogs.inputAnswers = {QStringLiteral("自分の作戦図")};
    l->btnCopy->click();
    settle();
    const QString id = Trim(gSceneHeader.Scene_ID);
    auto storedRows = [&id] {
        qint64 n = 0;
        for (const char* table : {"PwData05Tbl03", "PwData05Tbl04", "PwData05Tbl06"}) {
            SceneCursor c = gUserDb.Select(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE trim(Scene_ID) = ?")
                                               .arg(QString::fromLatin1(table)),
                                           {id});
            c.Next();
            n += c.Value(QStringLiteral("n")).toLongLong();
        }
        return n;
    };
    const qint64 rows = storedRows();
    ASSERT_GT(rows, 0);

    // A change whose database writes fail (a disk error) leaves its
    // journal; then the database may not be written.
    const QString db = gUserDbPath;
    SetDatabaseStepHookForTest([db](const QString& file, DatabaseStep step) {
        return file == db && step == DatabaseStep::Write ? EIO : 0;
    });
    dialogs.inputAnswers = {QStringLiteral("作られない複製")};
    l->btnCopy->click();
    settle();
    SetDatabaseStepHookForTest({});
    ASSERT_TRUE(QFileInfo::exists(gUserDbPath + QStringLiteral("-journal")));
    test::WritesForbidden forbidden(gUserDbPath);
    if (!forbidden.On())
        GTEST_SKIP() << "no file system here lets a file be closed to every writer";

    // The diagram chosen in the list again: its rows are read.
    auto choose = [&] {
        for (int r = 1; r < l->Grid().Rows(); ++r)
            if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                l->ClickRow(short(r));
        settle();
    };
    dialogs.messages.clear();
    choose();
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
    // With the cause the read met: the database may not be written.
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("場面のデータを読み込めませんでした（読み込めたのは一部だけです）。")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(gUserDbPath)
                                             + QStringLiteral("」が書き込み禁止になっています。")))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(SceneReadWhole(id));
    // Told once: the board opened on it tells nothing more.
    dialogs.messages.clear();
    l->Picture1_Click();
    settle();
    auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(b);
    EXPECT_EQ(dialogs.messages, QStringList{});

    // The database may be written again; the board's save still keeps the
    // stored scene.
    forbidden.Lift();
    test::DragPiece(b->imgPly1[5], 30, 20);
    b->btnKeyFr1[0]->click();
    dialogs.messages.clear();
    b->btnDataSave->click();
    settle();
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages[0],
              kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotOverwritten + kPartlyReadCheckAndReopen);
    EXPECT_EQ(storedRows(), rows);
    EXPECT_EQ(gSceneDirty, 1);

    // Opened again, it reads whole and saves as before.
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    b->btnEnd->click();
    settle();
    ASSERT_FALSE(forms::Find(QStringLiteral("frmSimpleTboard")));
    l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(l);
    dialogs.messages.clear();
    choose();
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_TRUE(SceneReadWhole(id));
    EXPECT_EQ(storedRows(), rows);
}

// The refusal to save a scene read only in part over the stored one names
// only what the board offers instead: its "追加" where the board shows it,
// else to check the database and open the scene again.
TEST_F(UnusableStore, TheRefusalToOverwriteAScenePartlyReadNamesWhatTheBoardOffers)
{
    // The board's list shown again after the board closed, the scene chosen
    // and opened there.
    const auto fromStrategyList = [&](const QString& id) {
        auto* l = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        if (!l)
            return OpenBoard{};
        for (int r = 1; r < l->Grid().Rows(); ++r)
            if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                l->ClickRow(short(r));
        l->Picture1_Click();
        settle();
        return of(forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard")));
    };
    const auto fromDataSelection = [&](const QString& id) -> frmTacticsSubMenu* {
        auto* l = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        const int r = l ? test::ListRowOf(l, id) : -1;
        if (r < 1)
            return nullptr;
        l->grdScene->setCurrentCell(r - 1, 0);
        l->grdScene_Click();
        l->Picture1_Click();
        settle();
        return l;
    };
    struct Board {
        const char* name;
        std::function<OpenBoard()> open;
        // The scene read again: chosen in the board's combo, or in its list
        // after the board closed.
        std::function<OpenBoard(OpenBoard&, const QString& id)> readAgain;
        bool offersAdd;
    };
    const auto closeAnd = [&](const std::function<OpenBoard(const QString&)>& open) {
        return [this, open](OpenBoard& b, const QString& id) {
            dialogs.messageAnswers = {MsgResult::Yes};
            b.end->click();
            settle();
            dialogs.messageAnswers.clear();
            return open(id);
        };
    };
    const auto inCombo = [this](OpenBoard& b, const QString& id) {
        b.scenes->setCurrentIndex(b.scenes->currentIndex() == 0 ? 1 : 0);
        settle();
        for (int i = 0; i < b.scenes->count(); ++i) {
            const int n = b.scenes->itemData(i).toInt();
            if (n >= 1 && n <= gSceneCount && Trim(gSceneList[n].Scene_ID) == id)
                b.scenes->setCurrentIndex(i);
        }
        settle();
        return b;
    };
    const Board boards[] = {
        {"strategy board of a list", [&] { return strategyBoard(false); }, closeAnd(fromStrategyList), false},
        {"strategy board of a lesson", [&] { return strategyBoard(true); }, inCombo, true},
        {"scene editor of the data selection", [&] { return of(road.ListEditor(11)); },
         closeAnd([&](const QString& id) {
             return fromDataSelection(id) ? of(forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake")))
                                          : OpenBoard{};
         }),
         false},
        {"scene editor", [&] { return editor(); }, inCombo, true},
        {"viewer of the data selection", [&] { return of(road.ListViewer(2, 11)); },
         closeAnd([&](const QString& id) {
             return fromDataSelection(id) ? of(forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch")))
                                          : OpenBoard{};
         }),
         false},
        {"viewer", [&] { return viewer(); }, inCombo, true},
    };
    for (const Board& board : boards) {
        SCOPED_TRACE(board.name);
        road.Reset();
        OpenBoard b = board.open();
        ASSERT_TRUE(b.window);
        // Kept as the user's own scene (with "保存" where the board offers
        // it, else with "追加"), then one of its stored rows made unreadable:
        // a time point beyond the last.
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {QStringLiteral("自分の場面")};
        (b.save->isVisibleTo(b.window) ? b.save : b.add)->click();
        settle();
        ASSERT_TRUE(IsOwnScene());
        const QString id = Trim(gSceneHeader.Scene_ID);
        test::MakeReadOnlyInPart(id);
        dialogs.messages.clear();
        b = board.readAgain(b, id);
        ASSERT_TRUE(b.window);
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
        ASSERT_FALSE(SceneReadWhole(id));
        EXPECT_TRUE(dialogs.messages.contains(test::ReadInPartForAValueWords()));

        // Changed and saved in place ("保存" where the board offers it, else
        // "更新"): refused, with what this board offers.
        b.change(40, 25);
        dialogs.messages.clear();
        (b.save->isVisibleTo(b.window) ? b.save : b.update)->click();
        settle();
        const QString instead =
            board.offersAdd ? QStringLiteral("「追加」ボタンで新しい名前で保存するか、") + kPartlyReadCheckAndReopen
                            : kPartlyReadCheckAndReopen;
        EXPECT_EQ(dialogs.messages,
                  QStringList{kSaveFailedMessage + QStringLiteral("\r\n\r\n") + kPartlyReadNotOverwritten + instead});
        EXPECT_EQ(gSceneDirty, 1);
    }
}

// The own scenes that cannot be read (a folder at the journal, also when it
// kept the start from opening the database) leave the lists with the
// samples and the built-in scenes, and the user is told once at each
// opening of a list; a save then names what stands in its way. Once it is gone,
// the lists show the own scenes again.
TEST_F(UnusableStore, AListWhoseOwnScenesCannotBeReadSaysSoAndKeepsTheSamples)
{
    frmMainMenu* menu = road.MainMenu(11);
    ASSERT_TRUE(menu);
    // The list opened again from the menu (the store stays as it is).
    auto openList = [&] { return road.StrategyListAgain(); };
    frmTboardCtrl* l = openList();
    ASSERT_TRUE(l);
    l->ClickRow(1);
    dialogs.inputAnswers = {QStringLiteral("自分の作戦図")};
    l->btnCopy->click();
    settle();
    const int all = l->Grid().Rows();
    ASSERT_GE(all, 3);

    const QString journal = gUserDbPath + QStringLiteral("-journal");
    ASSERT_TRUE(QDir().mkpath(journal));
    dialogs.messages.clear();
    l = openList();
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{OwnScenesNotListedMessage()});
    EXPECT_TRUE(OwnScenesNotListedMessage().contains(QDir::toNativeSeparators(journal)));
    EXPECT_EQ(l->Grid().Rows(), all - 1);  // the samples stay
    // Told again, once, at every opening while they cannot be read.
    dialogs.messages.clear();
    l = openList();
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{OwnScenesNotListedMessage()});
    dialogs.messages.clear();
    QDir(journal).removeRecursively();
    l = openList();
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(l->Grid().Rows(), all);

    // The database not opened at the start (the folder at its journal
    // then): the list names the folder, as a save does.
    ASSERT_TRUE(QDir().mkpath(journal));
    CloseDatabases();
    EXPECT_ANY_THROW(OpenDatabases());
    ASSERT_FALSE(gUserDb.IsOpen());
    dialogs.messages.clear();
    l = openList();
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{OwnScenesNotListedMessage()});
    EXPECT_TRUE(OwnScenesNotListedMessage().contains(QDir::toNativeSeparators(journal)));
    EXPECT_EQ(l->Grid().Rows(), all - 1);
    ForgetRefusedDatabaseFile();
    EXPECT_FALSE(SaveSceneAs(QStringLiteral("開けないときの複製")));
    EXPECT_TRUE(SaveFailedMessage().contains(QDir::toNativeSeparators(journal))) << SaveFailedMessage().toStdString();

    // The tactics data selection's list the same way: its built-in scenes
    // stay, and it tells as the strategy list does, once.
    ForgetOwnScenesNotListedTold();
    gMenuArea = QStringLiteral("Senjutu");
    gThemeNo = 0;
    gSelCategoryKey.clear();
    for (int round = 0; round < 2; ++round) {
        dialogs.messages.clear();
        const QList<short> listed = GatherTacticsList();
        EXPECT_FALSE(listed.isEmpty()) << round;
        // Told as the list tells it once it is shown.
        TellOwnScenesNotListed();
        EXPECT_EQ(dialogs.messages, round == 0 ? QStringList{OwnScenesNotListedMessage()} : QStringList{}) << round;
    }
    // The folder gone, the next list takes the database up.
    QDir(journal).removeRecursively();
    dialogs.messages.clear();
    l = openList();
    ASSERT_TRUE(l);
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(l->Grid().Rows(), all);
}

// The lists tell that the own scenes could not be read over themselves: the
// message comes once the list is shown, not while the window that opened it
// is gone and the list not yet there.
TEST_F(UnusableStore, TheOwnScenesNotReadAreToldOverTheList)
{
    frmMainMenu* menu = road.MainMenu(11);
    ASSERT_TRUE(menu);
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    ASSERT_TRUE(QDir().mkpath(journal));
    struct List {
        const char* name;
        QString form;
        std::function<void()> open;
    };
    const List lists[] = {
        {"strategy list", QStringLiteral("frmTboardCtrl"),
         [&] {
             menu->btnTboard[1]->click();
             settle();
         }},
        {"tactics data selection", QStringLiteral("frmTacticsSubMenu"),
         [&] {
             road.DataSelection(3);
             settle();
         }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        ForgetOwnScenesNotListedTold();
        std::vector<std::string> behind;
        dialogs.whileMessageOpen = [&](const QString&) {
            const QWidget* shown = forms::Find(list.form);
            behind.push_back(shown && shown->isVisible() ? "the list" : "no list");
        };
        dialogs.messages.clear();
        list.open();
        dialogs.whileMessageOpen = nullptr;
        EXPECT_EQ(dialogs.messages, QStringList{OwnScenesNotListedMessage()});
        EXPECT_EQ(behind, std::vector<std::string>{"the list"});
        forms::Unload(list.form);
        settle();
    }
    QDir(journal).removeRecursively();
}
