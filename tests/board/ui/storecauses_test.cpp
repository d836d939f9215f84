// What stands in the way of a save or a deletion, as the user meets it in
// the windows: every road into a save, a copy, a change or a deletion tells
// with the words of the step that failed (the file or folder and what the
// system said there), and a database moved away and put back by copying is
// the one the boards and the lists' changes then save to and the lists show.
//
// "No one may write" is the file system's immutable flag when the test runs
// as root (whom a file's mode does not stop) and the mode otherwise; CTest
// runs this program as an ordinary user too.
#include "app/AppState.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/BoardMoves.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

const QString kClose = QStringLiteral("終了しますか？");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// The user database opened again at its name, as the next start opens it.
void reopenUserDatabase()
{
    gUserDb.Close();
    gUserDb.Open(gUserDbPath, SceneDatabase::Mode::ReadWrite);
}

// The database file given a mode no one may read with (an ordinary user's
// case: the administrator reads whatever the mode says), and the store made
// to open it again, as the next start does; false where the file is read
// all the same (the mode is put back then).
bool noOneMayRead(mode_t mode)
{
    const QByteArray name = QFile::encodeName(gUserDbPath);
    if (::chmod(name.constData(), mode) != 0)
        return false;
    if (QFile(gUserDbPath).open(QIODevice::ReadOnly)) {
        ::chmod(name.constData(), 0644);
        return false;
    }
    try {
        reopenUserDatabase();
    } catch (const std::exception&) {
        // Not opened: the store takes it up where it next meets it.
    }
    return true;
}

void mayReadAgain() { ::chmod(QFile::encodeName(gUserDbPath).constData(), 0644); }

// A name in the list's grid, by the row's scene id; empty when not listed.
QString listedName(TableGridCells& grid, const QString& id)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (Trim(grid.TextMatrix(r, 17)) == id)
            return Trim(grid.TextMatrix(r, 2));
    return QString();
}

class StoreCauses : public ::testing::Test {
public:
    void settle() { test::WindowRoad::Settle(); }

    // The strategy list of "普通操作" with the sample diagram Sakusen01
    // chosen, and, with own, a copy of it under that name chosen instead.
    frmTboardCtrl* strategyList(const QString& own = QString())
    {
        frmTboardCtrl* l = road.StrategyList();
        if (!l || (!own.isEmpty() && !CopyDiagram(l, dialogs, own)))
            return nullptr;
        return l;
    }
    // The tactics data selection (普通操作) on a copy of its first scene
    // under that name.
    frmTacticsSubMenu* dataSelection(const QString& own)
    {
        frmTacticsSubMenu* d = road.DataSelection(2);
        if (!d)
            return nullptr;
        dialogs.inputAnswers = {own};
        d->btnCopy->click();
        settle();
        return Trim(gSceneHeader.dt023) == own ? d : nullptr;
    }
    // The board of the list's chosen diagram.
    frmSimpleTboard* boardOf(frmTboardCtrl* l)
    {
        l->Picture1_Click();
        settle();
        return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

// The database moved away while a board shows a changed diagram of the
// user's, then a copy of it put back at its name: the save in place says
// the database is not found, and once the copy is there it stores what the
// board shows into that copy; the lists opened afterwards show the copy (a
// change that only the copy holds), and the file moved away keeps its bytes.
TEST_F(StoreCauses, ADatabasePutBackByCopyingIsSavedToAndListedFromTheBoards)
{
    struct Board {
        const char* name;
        // The board on a diagram of the user's, and its save in place.
        std::function<frmSimpleTboard*()> open;
        std::function<QPushButton*(frmSimpleTboard*)> save;
    };
    const Board boards[] = {
        {"the board of the list's own copy (保存)",
         [this]() -> frmSimpleTboard* {
             frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
             return l ? boardOf(l) : nullptr;
         },
         [](frmSimpleTboard* b) { return b->btnDataSave; }},
        {"the board of 入門　１ (更新)",
         [this]() -> frmSimpleTboard* {
             road.MainMenu(11)->btnTboard[3]->click();
             settle();
             auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
             if (!b)
                 return nullptr;
             // Its lesson kept as a diagram of the user's.
             dialogs.messageAnswers = {MsgResult::Yes};
             dialogs.inputAnswers = {QStringLiteral("入門の自分の作戦図")};
             b->btnDataProc[0]->click();
             settle();
             return IsOwnScene() ? b : nullptr;
         },
         [](frmSimpleTboard* b) { return b->btnDataProc[1]; }},
    };
    int round = 0;
    for (const Board& board : boards) {
        SCOPED_TRACE(board.name);
        ++round;
        road.Reset();
        // Scenes of the user's that only the copy put back will rename: a
        // tactics scene and a diagram other than the one on the board.
        ASSERT_TRUE(dataSelection(QStringLiteral("場面 %1").arg(round)));
        const QString tacticsId = Trim(gSceneHeader.Scene_ID);
        road.Reset();
        ASSERT_TRUE(strategyList(QStringLiteral("ほかの作戦図 %1").arg(round)));
        const QString otherId = Trim(gSceneHeader.Scene_ID);
        road.Reset();

        frmSimpleTboard* b = board.open();
        ASSERT_TRUE(b);
        QPushButton* save = board.save(b);
        ASSERT_TRUE(save->isVisible() && save->isEnabled());
        const QString id = Trim(gSceneHeader.Scene_ID);
        test::DragPiece(b->imgPly1[5], 40, 25);
        b->btnKeyFr1[0]->click();
        ASSERT_EQ(gSceneDirty, 1);

        const QString db = gUserDbPath;
        const QString moved = roots.base() + QStringLiteral("/moved away %1.mdb").arg(round);
        ASSERT_TRUE(QFile::rename(db, moved));
        dialogs.messages.clear();
        save->click();
        settle();
        EXPECT_EQ(dialogs.messages,
                  QStringList{kSaveFailedMessage
                              + QStringLiteral("\r\n\r\n「%1」が見つかりません。元の場所に戻してから、もう一度保存してください。")
                                    .arg(native(db))});
        EXPECT_EQ(gSceneDirty, 1);

        // Put back as a new file with the same bytes; another program
        // renames two scenes in it.
        ASSERT_TRUE(QFile::copy(moved, db));
        const QByteArray movedBytes = digestOf(moved);
        {
            SceneDatabase other;
            other.Open(db);
            const QString rename =
                QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = ? WHERE RTRIM(Scene_ID) = ?");
            for (const QString& renamed : {tacticsId, otherId})
                ASSERT_EQ(other.Exec(rename, {PadTo(QStringLiteral("戻したファイルの名前 ") + renamed, 60), renamed}), 1);
            other.Close();
        }
        dialogs.messages.clear();
        save->click();
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{});
        EXPECT_EQ(gSceneDirty, 0);
        const short point = gCurrentPoint;
        const QList<QPointF> shown = test::Team1Positions(point);
        const SceneHeader header = gSceneHeader;
        // Saved: the close asks nothing more.
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        b->btnEnd->click();
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{kClose});
        ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));

        // Both lists show the file now at the name.
        dialogs.messages.clear();
        road.Reset();
        frmTboardCtrl* l = strategyList();
        ASSERT_TRUE(l);
        EXPECT_EQ(listedName(l->Grid(), otherId), QStringLiteral("戻したファイルの名前 ") + otherId);
        EXPECT_FALSE(listedName(l->Grid(), id).isEmpty());
        road.Reset();
        frmTacticsSubMenu* d = road.DataSelection(2);
        ASSERT_TRUE(d);
        EXPECT_EQ(listedName(d->Grid(), tacticsId), QStringLiteral("戻したファイルの名前 ") + tacticsId);
        EXPECT_EQ(dialogs.messages, QStringList{});
        EXPECT_EQ(digestOf(moved), movedBytes);

        // The stored diagram, read from the databases opened afresh, holds
        // what the board showed.
        CloseDatabases();
        OpenDatabases();
        gSceneHeader = header;
        ClearSceneData();
        LoadScene(gUserDb, id, 17);
        const QList<QPointF> stored = test::Team1Positions(point);
        ASSERT_EQ(stored.size(), shown.size());
        for (int p = 0; p < stored.size(); ++p) {
            EXPECT_NEAR(stored[p].x(), shown[p].x(), 1e-3) << p + 1;
            EXPECT_NEAR(stored[p].y(), shown[p].y(), 1e-3) << p + 1;
        }
    }
}

// The database moved away while a list shows a scene of the user's, then a
// copy of it put back at its name: a change typed in the list (変更) says
// the database is not found, and once the copy is there the next click
// stores it there; the file moved away keeps its bytes.
TEST_F(StoreCauses, AListsChangeIsStoredIntoADatabasePutBackByCopying)
{
    struct List {
        const char* name;
        // The list on a scene of the user's: its grid, name box and 変更.
        std::function<bool(TableGridCells*&, QLineEdit*&, QPushButton*&)> open;
    };
    const List lists[] = {
        {"strategy list",
         [this](TableGridCells*& grid, QLineEdit*& name, QPushButton*& change) {
             frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
             if (!l)
                 return false;
             grid = &l->Grid();
             name = l->txtScene;
             change = l->btnChange;
             return true;
         }},
        {"data selection",
         [this](TableGridCells*& grid, QLineEdit*& name, QPushButton*& change) {
             frmTacticsSubMenu* d = dataSelection(QStringLiteral("自分の場面"));
             if (!d)
                 return false;
             grid = &d->Grid();
             name = d->txtScene;
             change = d->btnChange;
             return true;
         }},
    };
    int round = 0;
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        road.Reset();
        TableGridCells* grid = nullptr;
        QLineEdit* name = nullptr;
        QPushButton* change = nullptr;
        ASSERT_TRUE(list.open(grid, name, change));
        const QString id = Trim(gSceneHeader.Scene_ID);
        const QString db = gUserDbPath;
        const QString moved = roots.base() + QStringLiteral("/list moved away %1.mdb").arg(++round);
        ASSERT_TRUE(QFile::rename(db, moved));
        name->setText(QStringLiteral("戻した後の名前"));
        dialogs.messages.clear();
        change->click();
        settle();
        EXPECT_EQ(dialogs.messages,
                  QStringList{kSaveFailedMessage
                              + QStringLiteral("\r\n\r\n「%1」が見つかりません。元の場所に戻してから、もう一度保存してください。")
                                    .arg(native(db))});

        ASSERT_TRUE(QFile::copy(moved, db));
        const QByteArray movedBytes = digestOf(moved);
        dialogs.messages.clear();
        change->click();
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{});
        EXPECT_EQ(listedName(*grid, id), QStringLiteral("戻した後の名前"));
        SceneCursor stored = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
        ASSERT_TRUE(stored.Next());
        EXPECT_EQ(Trim(stored.ValueAt(0).toString()), QStringLiteral("戻した後の名前"));
        EXPECT_EQ(digestOf(moved), movedBytes);
    }
}

// Every cause that stops a save or a deletion, on every road of the windows
// into one: the message says what did not happen (保存 or 削除), names the
// file or folder of the step that failed with what stood in its way, and
// speaks of the disk only when the disk is full. With the cause gone, the
// same road goes through without a word.
TEST_F(StoreCauses, EveryCauseIsToldWithItsFileOnEveryRoad)
{
    // What the road does, once its windows are open, each question answered はい.
    using Action = std::function<void()>;
    struct Road {
        const char* name;
        const QString& failed;
        // A save or a copy: it writes the scene's rows and its digitise
        // file (a change in a list or a deletion writes neither).
        bool writesRows;
        std::function<Action()> open;
    };
    auto answering = [this](std::initializer_list<QString> names) {
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
        dialogs.inputAnswers.assign(names.begin(), names.end());
    };
    // A player moved on a strategy board, the move taken over.
    auto change = [](frmSimpleTboard* b) {
        test::DragPiece(b->imgPly1[5], 30, 20);
        b->btnKeyFr1[0]->click();
    };
    const Road roads[] = {
        {"strategy board 保存", kSaveFailedMessage, true,
         [&]() -> Action {
             frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
             frmSimpleTboard* b = l ? boardOf(l) : nullptr;
             if (!b)
                 return {};
             change(b);
             return [b] { b->btnDataSave->click(); };
         }},
        {"strategy board 保存 as a new diagram", kSaveFailedMessage, true,
         [&]() -> Action {
             frmTboardCtrl* l = strategyList();
             frmSimpleTboard* b = l ? boardOf(l) : nullptr;
             if (!b)
                 return {};
             change(b);
             return [b, answering] {
                 answering({QStringLiteral("新しい作戦図")});
                 b->btnDataSave->click();
             };
         }},
        {"viewer 保存", kSaveFailedMessage, true,
         [&]() -> Action {
             frmTacticsSubMenu* d = dataSelection(QStringLiteral("自分の場面"));
             if (!d)
                 return {};
             d->Picture1_Click();
             settle();
             auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
             if (!v || !IsOwnScene())
                 return {};
             test::DragPiece(v->imgPly1[5], 30, 20);
             v->btnKeyFr[1]->click();
             return [v] { v->btnDataSave->click(); };
         }},
        {"viewer 削除", kDeleteFailedMessage, false,
         [&]() -> Action {
             frmAnimationPitch* v = road.DirectViewer(11);
             if (!v)
                 return {};
             answering({QStringLiteral("消す場面")});
             v->btnDataProc[0]->click();
             settle();
             if (!IsOwnScene())
                 return {};
             return [v, answering] {
                 answering({});
                 v->btnDataProc[2]->click();
             };
         }},
        {"strategy list 削除", kDeleteFailedMessage, false,
         [&]() -> Action {
             frmTboardCtrl* l = strategyList(QStringLiteral("消す作戦図"));
             if (!l)
                 return {};
             return [l, answering] {
                 answering({});
                 l->btnDelete->click();
             };
         }},
        {"strategy list 変更", kSaveFailedMessage, false,
         [&]() -> Action {
             frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
             if (!l)
                 return {};
             l->txtScene->setText(QStringLiteral("名を変えた作戦図"));
             return [l] { l->btnChange->click(); };
         }},
        {"strategy list 複製", kSaveFailedMessage, true,
         [&]() -> Action {
             frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
             if (!l)
                 return {};
             return [l, answering] {
                 answering({QStringLiteral("作戦図の複製")});
                 l->btnCopy->click();
             };
         }},
        {"data selection 変更", kSaveFailedMessage, false,
         [&]() -> Action {
             frmTacticsSubMenu* d = dataSelection(QStringLiteral("自分の場面"));
             if (!d)
                 return {};
             d->txtScene->setText(QStringLiteral("名を変えた場面"));
             return [d] { d->btnChange->click(); };
         }},
        {"data selection 複製", kSaveFailedMessage, true,
         [&]() -> Action {
             frmTacticsSubMenu* d = dataSelection(QStringLiteral("自分の場面"));
             if (!d)
                 return {};
             return [d, answering] {
                 answering({QStringLiteral("場面の複製")});
                 d->btnCopy->click();
             };
         }},
    };

    test::NoOneMayWrite forbidden;
    QString outsideFile;
    int keptType = 0;
    QString keptPhoto;
    struct Cause {
        const char* name;
        // Stands only in the way of writing a scene's rows.
        bool rowsOnly;
        std::function<bool()> put;
        std::function<void()> takeAway;
        // The file or folder the words name (none for a value), and what
        // they say of it.
        std::function<QString()> named;
        QString words;
        bool disk;
    };
    auto journal = [] { return gUserDbPath + QStringLiteral("-journal"); };
    auto digitizeFolder = [] { return QFileInfo(DigitizeFilePathFor(QStringLiteral("x"))).absolutePath(); };
    const Cause causes[] = {
        {"the database folder no one may write", false, [&] { return forbidden.Put(gDatabaseFolder); },
         [&] { forbidden.Lift(); }, [] { return gDatabaseFolder; }, QStringLiteral("に書き込む権限がありません"),
         false},
        {"the digitise folder no one may write, a photo on the scene", true,
         [&] {
             keptPhoto = gDigitizePicPath[0];
             gDigitizePicPath[0] = QStringLiteral("/photos/key.jpg");
             return forbidden.Put(digitizeFolder());
         },
         [&] {
             forbidden.Lift();
             gDigitizePicPath[0] = keptPhoto;
         },
         digitizeFolder, QStringLiteral("に書き込む権限がありません"), false},
        {"a full disk", false,
         [] {
             SetDatabaseFaultForTest({1, ENOSPC, true});
             return true;
         },
         [] { SetDatabaseFaultForTest({}); }, journal, QStringLiteral("を書き込むディスクに空きがありません"), true},
        {"a hard link at the journal to a file outside", false,
         [&] {
             QFile outside(outsideFile);
             if (!outside.open(QIODevice::WriteOnly) || outside.write("another program's file") <= 0)
                 return false;
             return ::link(QFile::encodeName(outsideFile).constData(), QFile::encodeName(journal()).constData()) == 0;
         },
         [&] {
             ::unlink(QFile::encodeName(journal()).constData());
             QFile::remove(outsideFile);
         },
         journal, QStringLiteral("は、ほかの名前（ハードリンク）でも使われているファイルです"), false},
        // Before the causes that make the store open its file again: a list
        // then reads its rows and its scene again, and the value put into
        // memory with them.
        {"a value beyond a 16-bit field", true,
         [&] {
             keptType = gSpaces(0, 0).Space_Type1;
             gSpaces(0, 0).Space_Type1 = 40000;
             return true;
         },
         [&] { gSpaces(0, 0).Space_Type1 = keptType; }, [] { return QString(); },
         QStringLiteral("データに、記録できる範囲を超える値があります。"), false},
        {"the database file no one may write", false,
         [&] {
             if (!forbidden.Put(gUserDbPath))
                 return false;
             // The system holds a file to its mode only when it is opened:
             // the store opens it again, as the next start does. Once the
             // file may be written, the store opens it for writing itself.
             if (forbidden.ByMode())
                 reopenUserDatabase();
             return true;
         },
         [&] { forbidden.Lift(); },
         [] { return gUserDbPath; }, QStringLiteral("が書き込み禁止になっています"), false},
        // Told as a file that cannot be read, not as one that may not be
        // written.
        {"the database file no one may read or write", false, [] { return noOneMayRead(0000); }, mayReadAgain,
         [] { return gUserDbPath; }, QStringLiteral("を読む権限がありません"), false},
        {"the database file its owner may only write", false, [] { return noOneMayRead(0200); }, mayReadAgain,
         [] { return gUserDbPath; }, QStringLiteral("を読む権限がありません"), false},
    };

    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        road.Reset();
        const Action take = r.open();
        ASSERT_TRUE(take);
        // Point 0 is a key point of every scene: its photo and its free
        // spaces are written with the scene's rows.
        ASSERT_EQ(gTimePoints[0].dt002, 1);
        outsideFile = roots.base() + QStringLiteral("/outside");
        for (const Cause& cause : causes) {
            if (cause.rowsOnly && !r.writesRows)
                continue;
            SCOPED_TRACE(cause.name);
            if (!cause.put()) {
                std::printf("[ SKIPPED  ] %s / %s: not available here\n", r.name, cause.name);
                cause.takeAway();
                continue;
            }
            dialogs.messages.clear();
            take();
            settle();
            cause.takeAway();
            ASSERT_FALSE(dialogs.messages.isEmpty());
            const QString told = dialogs.messages.last();
            EXPECT_TRUE(told.startsWith(r.failed + QStringLiteral("\r\n\r\n"))) << told.toStdString();
            const QString named = cause.named();
            if (!named.isEmpty()) {
                EXPECT_TRUE(told.contains(u'「' + native(named) + u'」' + cause.words)) << told.toStdString();
            } else {
                EXPECT_TRUE(told.contains(cause.words)) << told.toStdString();
            }
            EXPECT_EQ(told.contains(QStringLiteral("ディスク")), cause.disk) << told.toStdString();
            // Every other box was a question before the step.
            for (const QString& m : dialogs.messages.mid(0, dialogs.messages.size() - 1))
                EXPECT_TRUE(m.endsWith(u'？')) << m.toStdString();
        }
        // With every cause gone, the road goes through without a word.
        dialogs.messages.clear();
        take();
        settle();
        for (const QString& m : std::as_const(dialogs.messages))
            EXPECT_TRUE(m.endsWith(u'？')) << m.toStdString();
    }
}


// The strategy list's 複製 of an own diagram whose writes to the database
// fail once its journal is written (an input/output error of the disk)
// leaves the journal beside the name. The user moves the database away,
// copies an older copy to its name, and opens the list again: the list and
// its 複製 say the journal belongs to the database that was there, and the
// copy keeps its bytes. With that database moved back, the journal is
// rolled into it: the list shows its diagrams without a word and 複製 goes
// through.
TEST_F(StoreCauses, AJournalLeftBesideTheNameIsNotRolledIntoACopyPutThere)
{
    frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
    ASSERT_TRUE(l);
    const QString own = Trim(gSceneHeader.Scene_ID);
    const QString db = gUserDbPath;
    const QString journal = db + QStringLiteral("-journal");
    const QString older = roots.base() + QStringLiteral("/older.mdb");
    ASSERT_TRUE(QFile::copy(db, older));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(CopyDiagram(l, dialogs, QStringLiteral("増やした作戦図 %1").arg(i)));

    SetDatabaseStepHookForTest([db](const QString& file, DatabaseStep step) {
        return file == db && step == DatabaseStep::Write ? EIO : 0;
    });
    dialogs.messages.clear();
    EXPECT_FALSE(CopyDiagram(l, dialogs, QStringLiteral("失敗する複製")));
    SetDatabaseStepHookForTest({});
    EXPECT_EQ(dialogs.messages.size(), 1);
    ASSERT_GT(QFileInfo(journal).size(), 0);

    const QString moved = roots.base() + QStringLiteral("/moved away.mdb");
    ASSERT_TRUE(QFile::rename(db, moved));
    ASSERT_TRUE(QFile::copy(older, db));
    const QByteArray olderBytes = digestOf(db);
    const QByteArray journalBytes = digestOf(journal);
    const QString named = QStringLiteral("「") + native(journal) + QStringLiteral("」は、データベースの途中で止まった変更を元に戻すためのファイル（ジャーナル）ですが、今");

    auto listAgain = [&]() -> frmTboardCtrl* {
        forms::Unload(QStringLiteral("frmTboardCtrl"));
        settle();
        return road.StrategyList();
    };
    dialogs.messages.clear();
    l = listAgain();
    ASSERT_TRUE(l);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(named)) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(listedName(l->Grid(), own).isEmpty());
    dialogs.messages.clear();
    EXPECT_FALSE(CopyDiagram(l, dialogs, QStringLiteral("戻す前の複製")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(kSaveFailedMessage)) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(named)) << dialogs.messages[0].toStdString();
    EXPECT_EQ(digestOf(db), olderBytes);
    EXPECT_EQ(digestOf(journal), journalBytes);

    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::rename(moved, db));
    dialogs.messages.clear();
    l = listAgain();
    ASSERT_TRUE(l);
    EXPECT_EQ(listedName(l->Grid(), own), QStringLiteral("自分の作戦図"));
    EXPECT_TRUE(CopyDiagram(l, dialogs, QStringLiteral("戻した後の複製")));
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_FALSE(QFileInfo::exists(journal));
    SceneCursor check = gUserDb.Select(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.ValueAt(0).toString(), QStringLiteral("ok"));
}

// A start that could not open the database (a second name at its journal):
// the start names the journal; while it is there, the lists name it too,
// and never send the user to restart the program. Once it is gone, the
// lists opened again show the user's own diagrams and scenes without a
// word: the store takes up the database where it meets it.
TEST_F(StoreCauses, ADatabaseTheStartCouldNotOpenIsTakenUpOnceTheCauseIsGone)
{
    ASSERT_TRUE(strategyList(QStringLiteral("自分の作戦図")));
    const QString diagramId = Trim(gSceneHeader.Scene_ID);
    road.Reset();
    ASSERT_TRUE(dataSelection(QStringLiteral("自分の場面")));
    const QString sceneId = Trim(gSceneHeader.Scene_ID);
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo(gUserDbPath).isAbsolute());
    road.Reset();

    const QString outside = roots.base() + QStringLiteral("/linked elsewhere");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(journal).constData()), 0);
    CloseDatabases();
    dialogs.messages.clear();
    frmMainMenu* menu = road.MainMenu(11);
    ASSERT_TRUE(menu);
    ASSERT_FALSE(gUserDb.IsOpen()) << dialogs.messages.join(u'|').toStdString();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("「%1」").arg(native(journal))))
        << dialogs.messages.join(u'|').toStdString();

    dialogs.messages.clear();
    frmTboardCtrl* l = road.StrategyListAgain();
    ASSERT_TRUE(l);
    EXPECT_TRUE(listedName(l->Grid(), diagramId).isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("「%1」").arg(native(journal))))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(dialogs.messages[0].contains(QStringLiteral("起動"))) << dialogs.messages[0].toStdString();

    ASSERT_EQ(::unlink(QFile::encodeName(journal).constData()), 0);
    dialogs.messages.clear();
    l = road.StrategyListAgain();
    ASSERT_TRUE(l);
    EXPECT_EQ(listedName(l->Grid(), diagramId), QStringLiteral("自分の作戦図"));
    EXPECT_EQ(dialogs.messages, QStringList{});
    forms::Unload(QStringLiteral("frmTboardCtrl"));
    settle();
    frmTacticsSubMenu* d = road.DataSelection(2);
    ASSERT_TRUE(d);
    EXPECT_EQ(listedName(d->Grid(), sceneId), QStringLiteral("自分の場面"));
    EXPECT_EQ(dialogs.messages, QStringList{});
}

// The database file at its name given a mode its user may not read with:
// a click on a row of the user's in the strategy list, and the start, say
// that the file cannot be read, naming it (never that it may not be
// written). With the mode put back, the row is read without a word.
TEST_F(StoreCauses, ADatabaseFileNoOneMayReadIsToldSoAtARowClickAndAtTheStart)
{
    ASSERT_TRUE(strategyList(QStringLiteral("自分の作戦図")));
    const QString id = Trim(gSceneHeader.Scene_ID);
    const QString words = QStringLiteral("「%1」を読む権限がありません").arg(native(gUserDbPath));
    for (const mode_t mode : {mode_t(0000), mode_t(0200)}) {
        SCOPED_TRACE(mode);
        // The list opened afresh, its own diagram's row found.
        forms::Unload(QStringLiteral("frmTboardCtrl"));
        settle();
        frmTboardCtrl* l = road.StrategyListAgain();
        ASSERT_TRUE(l);
        short row = 0;
        for (int r = 1; r < l->Grid().Rows(); ++r)
            if (Trim(l->Grid().TextMatrix(r, 17)) == id)
                row = short(r);
        ASSERT_GT(row, 0);
        if (!noOneMayRead(mode))
            GTEST_SKIP() << "the file is read whatever its mode (an administrator)";
        dialogs.messages.clear();
        l->ClickRow(row);
        settle();
        ASSERT_FALSE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.messages.last().contains(words)) << dialogs.messages.join(u'|').toStdString();
        EXPECT_FALSE(dialogs.messages.join(u'|').contains(QStringLiteral("書き込み禁止")))
            << dialogs.messages.join(u'|').toStdString();
        mayReadAgain();
        dialogs.messages.clear();
        l->ClickRow(row);
        settle();
        EXPECT_EQ(dialogs.messages, QStringList{});
    }

    const QByteArray database = QFile::encodeName(gUserDbPath);
    road.Reset();
    CloseDatabases();
    ASSERT_EQ(::chmod(database.constData(), 0000), 0);
    dialogs.messages.clear();
    ASSERT_TRUE(road.MainMenu(11));
    ::chmod(database.constData(), 0644);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].contains(words)) << dialogs.messages.join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages.join(u'|').contains(QStringLiteral("書き込み禁止")))
        << dialogs.messages.join(u'|').toStdString();
}

// Another program's database put at the name while a board shows a changed
// diagram of the user's: 保存 says the file is none of the program's,
// writes nothing into it and keeps the change. With the user's database
// back at its name, 保存 stores the change.
TEST_F(StoreCauses, AnotherProgramsDatabaseAtTheNameIsNeverWrittenTo)
{
    frmTboardCtrl* l = strategyList(QStringLiteral("自分の作戦図"));
    ASSERT_TRUE(l);
    frmSimpleTboard* b = boardOf(l);
    ASSERT_TRUE(b);
    test::DragPiece(b->imgPly1[5], 40, 25);
    b->btnKeyFr1[0]->click();
    ASSERT_EQ(gSceneDirty, 1);

    const QString db = gUserDbPath;
    const QString moved = roots.base() + QStringLiteral("/moved away.mdb");
    ASSERT_TRUE(QFile::rename(db, moved));
    {
        SceneDatabase other;
        other.Create(db);
        other.Exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
        other.Exec(QStringLiteral("INSERT INTO notes (body) VALUES (?)"), {QStringLiteral("a note")});
        other.Close();
    }
    const QByteArray before = digestOf(db);
    const QString refused = QStringLiteral("「%1」は、このプログラムのデータベースではありません").arg(native(db));
    dialogs.messages.clear();
    b->btnDataSave->click();
    settle();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(kSaveFailedMessage)) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(refused)) << dialogs.messages[0].toStdString();
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(digestOf(db), before);

    // The user's database back at its name: 保存 stores the change there.
    ASSERT_TRUE(QFile::rename(db, roots.base() + QStringLiteral("/notes.db")));
    ASSERT_TRUE(QFile::rename(moved, db));
    dialogs.messages.clear();
    b->btnDataSave->click();
    settle();
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(gSceneDirty, 0);
    EXPECT_EQ(digestOf(roots.base() + QStringLiteral("/notes.db")), before);
}

// The user's own rows that cannot be read when a list opens: the database
// the start could not open (a second name at its journal, another program's
// file, a folder or an empty file at its name), or a folder at its journal
// in the run. Every opening of the strategy list and of the data selection
// (a theme's and 全てのデータを表示) says so, once, naming the file; once
// the cause is gone, a list opened before reads its rows again before it
// acts: its 複製 and a row chosen in it leave it with the user's own rows
// and act on what the user chose, and the list opened again shows them
// without a word.
TEST_F(StoreCauses, AListOpenedWhileTheOwnRowsCannotBeReadSaysSoEachTimeAndReadsThemOnceItCan)
{
    ASSERT_TRUE(strategyList(QStringLiteral("自分の作戦図")));
    const QString diagramId = Trim(gSceneHeader.Scene_ID);
    road.Reset();
    ASSERT_TRUE(dataSelection(QStringLiteral("自分の場面")));
    const QString sceneId = Trim(gSceneHeader.Scene_ID);
    road.Reset();
    ASSERT_TRUE(road.MainMenu(11));
    const QString db = gUserDbPath;
    ASSERT_TRUE(QFileInfo(db).isAbsolute());
    const QString journal = db + QStringLiteral("-journal");
    const QString aside = roots.base() + QStringLiteral("/aside.mdb");
    const QString outside = roots.base() + QStringLiteral("/linked elsewhere");
    auto moveAside = [=] { return QFile::rename(db, aside); };
    auto putBack = [=] { QFile::rename(aside, db); };
    struct Cause {
        const char* name;
        bool atStart;  // the start meets it and cannot open the database
        std::function<bool()> put;
        std::function<void()> takeAway;
        QString named;
    };
    const Cause causes[] = {
        {"the database moved away and a folder at its name, in the run", false,
         [=] {
             return moveAside() && QDir().mkdir(db);
         },
         [=] {
             QDir().rmdir(db);
             putBack();
         },
         db},
        {"a folder at the journal, in the run", false, [=] { return QDir().mkpath(journal); },
         [=] { QDir(journal).removeRecursively(); }, journal},
        {"a folder at the journal", true, [=] { return QDir().mkpath(journal); },
         [=] { QDir(journal).removeRecursively(); }, journal},
        {"a second name at the journal", true,
         [=] {
             QFile f(outside);
             return f.open(QIODevice::WriteOnly)
                    && ::link(QFile::encodeName(outside).constData(), QFile::encodeName(journal).constData()) == 0;
         },
         [=] {
             ::unlink(QFile::encodeName(journal).constData());
             QFile::remove(outside);
         },
         journal},
        {"another program's file at the name", true,
         [=] {
             if (!moveAside())
                 return false;
             SceneDatabase other;
             other.Create(db);
             other.Exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
             other.Close();
             return true;
         },
         [=] {
             QFile::remove(db);
             putBack();
         },
         db},
        {"a folder at the name", true, [=] { return moveAside() && QDir().mkdir(db); },
         [=] {
             QDir().rmdir(db);
             putBack();
         },
         db},
        // (An empty file at the name at the start is the making of the
        // database stopped by a crash: the tables are made in it.)
        {"a text file at the name", true,
         [=] {
             QFile f(db + QStringLiteral(".text"));
             return moveAside() && f.open(QIODevice::WriteOnly) && f.write("練習メモ\n") > 0
                    && (f.close(), QFile::rename(f.fileName(), db));
         },
         [=] {
             QFile::remove(db);
             putBack();
         },
         db},
    };

    // One message naming the file, for each opening.
    auto toldOnce = [&](const Cause& cause, const char* opening) {
        ASSERT_EQ(dialogs.messages.size(), 1) << opening << ": " << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("「%1」").arg(native(cause.named))))
            << opening << ": " << dialogs.messages[0].toStdString();
        dialogs.messages.clear();
    };
    auto strategyListAgain = [&] {
        forms::Unload(QStringLiteral("frmTboardCtrl"));
        settle();
        return road.StrategyList();
    };
    auto allData = [&]() -> frmTacticsSubMenu* {
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        settle();
        frmTacticsMenu* themes = road.ThemeMenu(2);
        if (!themes)
            return nullptr;
        themes->Command2->click();
        settle();
        return forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    };
    auto themeList = [&] {
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        settle();
        return road.DataSelection(2);
    };

    // What the user does in the list opened before, once the cause is gone.
    enum class Act { Copy, Row };
    for (const Cause& cause : causes) {
        for (const bool strategy : {true, false}) {
            for (const Act act : {Act::Copy, Act::Row}) {
                SCOPED_TRACE(std::string(cause.name) + (strategy ? ", the strategy list" : ", the data selection")
                             + (act == Act::Copy ? ", 複製" : ", a row chosen"));
                road.Reset();
                // An empty journal (nothing to roll back) left beside the
                // database makes way for the cause.
                if (QFileInfo(journal).isFile() && QFileInfo(journal).size() == 0) {
                    ASSERT_TRUE(QFile::remove(journal));
                }
                if (cause.atStart) {
                    ASSERT_TRUE(cause.put());
                    CloseDatabases();
                    road.MainMenu(11);
                    ASSERT_FALSE(gUserDb.IsOpen());
                } else {
                    road.MainMenu(11);
                    ASSERT_TRUE(gUserDb.IsOpen());
                    ASSERT_TRUE(cause.put());
                }
                dialogs.messages.clear();
                const QString copyName = QStringLiteral("戻った後の複製 %1").arg(int(act));

                if (strategy) {
                    frmTboardCtrl* l = strategyListAgain();
                    ASSERT_TRUE(l);
                    toldOnce(cause, "the strategy list");
                    l = strategyListAgain();
                    ASSERT_TRUE(l);
                    toldOnce(cause, "the strategy list again");
                    EXPECT_TRUE(listedName(l->Grid(), diagramId).isEmpty());
                    ASSERT_GE(l->Grid().Rows(), 3);

                    cause.takeAway();
                    if (act == Act::Copy) {
                        // The sample diagram chosen when the list opened.
                        ASSERT_TRUE(CopyDiagram(l, dialogs, copyName));
                        EXPECT_EQ(listedName(l->Grid(), Trim(gSceneHeader.Scene_ID)), copyName);
                    } else {
                        // A sample diagram other than the one chosen.
                        const QString clicked = Trim(l->Grid().TextMatrix(2, 17));
                        l->ClickRow(2);
                        settle();
                        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), clicked);
                        EXPECT_TRUE(gUserDb.IsOpen());
                    }
                    EXPECT_EQ(dialogs.messages, QStringList{});
                    EXPECT_EQ(listedName(l->Grid(), diagramId), QStringLiteral("自分の作戦図"));
                    // Opened again: the own rows, without a word.
                    l = strategyListAgain();
                    ASSERT_TRUE(l);
                    EXPECT_EQ(listedName(l->Grid(), diagramId), QStringLiteral("自分の作戦図"));
                } else {
                    // A theme's, all the user's data, a theme's again.
                    frmTacticsSubMenu* d = themeList();
                    ASSERT_TRUE(d);
                    toldOnce(cause, "a theme's data selection");
                    d = allData();
                    ASSERT_TRUE(d);
                    toldOnce(cause, "全てのデータを表示");
                    d = themeList();
                    ASSERT_TRUE(d);
                    toldOnce(cause, "a theme's data selection again");
                    EXPECT_TRUE(listedName(d->Grid(), sceneId).isEmpty());
                    ASSERT_GE(d->Grid().Rows(), 3);

                    cause.takeAway();
                    if (act == Act::Copy) {
                        // The built-in scene chosen when the list opened.
                        dialogs.inputAnswers = {copyName};
                        d->btnCopy->click();
                        settle();
                        EXPECT_EQ(Trim(gSceneHeader.dt023), copyName);
                        EXPECT_EQ(listedName(d->Grid(), Trim(gSceneHeader.Scene_ID)), copyName);
                    } else {
                        // A built-in scene other than the one chosen.
                        const QString chosen = Trim(d->Grid().TextMatrix(2, 17));
                        d->grdScene->setCurrentCell(1, 0);
                        d->grdScene_Click();
                        settle();
                        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), chosen);
                        EXPECT_TRUE(gUserDb.IsOpen());
                    }
                    EXPECT_EQ(dialogs.messages, QStringList{});
                    EXPECT_EQ(listedName(d->Grid(), sceneId), QStringLiteral("自分の場面"));
                    d = allData();
                    ASSERT_TRUE(d);
                    EXPECT_EQ(listedName(d->Grid(), sceneId), QStringLiteral("自分の場面"));
                }
                EXPECT_EQ(dialogs.messages, QStringList{});
                if (HasFatalFailure())
                    return;
            }
        }
    }
}
