// The lists and the boards after another file was put at the user
// database's name while they showed a scene of the user's (an older copy of
// the database, a newer one, another user's): the lists show the rows of the
// file at the name, and a road on a scene that file does not hold (a row
// opened, 複製, 変更, 削除, a board's 保存) says that the scene is not in the
// database at the name, stores nothing and keeps the window's change; where
// the board has 追加, the words offer it, and 追加 stores the scene there. A
// scene the file holds is opened, copied, changed, deleted and saved there.
//
// And a change told as failed though it was stored (the sync of the
// database's folder after the commit failed): the lists and the boards show
// what the database holds.
#include "app/AppState.h"
#include "editor/ui/frmAnimationMake.h"
#include "board/ui/frmGamePlayer.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/DatabaseFiles.h"
#include "store/SceneDatabase.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "support/BoardMoves.h"
#include "support/FaultRoads.h"
#include "support/ScriptedDialogs.h"
#include "support/StoppedChange.h"
#include "support/StoreIntegrity.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The system's sync of one folder fails below the program while an error is
// set: this test's own fsync and fdatasync stand in front of the C
// library's for the whole test program (the engine's, too).
// Which of its syncs fail: those after the change's journal was removed
// (the change is stored by then), or those while the journal is there
// (before a page of the database is written).
namespace {
std::atomic<int> gFolderSyncError{0};
enum class WhenSyncFails { JournalRemoved, JournalThere };
std::atomic<WhenSyncFails> gWhenSyncFails{WhenSyncFails::JournalRemoved};
// Set before the error, cleared after it.
struct stat gFailingFolder {};
char gJournalOfFolder[4096] {};

bool failsItsSync(int fd)
{
    if (gFolderSyncError.load() == 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != gFailingFolder.st_dev
        || st.st_ino != gFailingFolder.st_ino)
        return false;
    const bool journalThere = ::access(gJournalOfFolder, F_OK) == 0;
    return journalThere == (gWhenSyncFails.load() == WhenSyncFails::JournalThere);
}

template <typename Call>
int syncOrFail(int fd, const char* name)
{
    if (failsItsSync(fd)) {
        errno = gFolderSyncError.load();
        return -1;
    }
    static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
    return real(fd);
}
}  // namespace

extern "C" int fsync(int fd) { return syncOrFail<int (*)(int)>(fd, "fsync"); }
extern "C" int fdatasync(int fd) { return syncOrFail<int (*)(int)>(fd, "fdatasync"); }

namespace {
// The user database's folder fails its syncs from now on, at that moment.
bool failFolderSyncs(WhenSyncFails when)
{
    const QByteArray journal = QFile::encodeName(kv::gUserDbPath + QStringLiteral("-journal"));
    if (::stat(QFile::encodeName(kv::gDatabaseFolder).constData(), &gFailingFolder) != 0
        || journal.size() >= static_cast<qsizetype>(sizeof gJournalOfFolder))
        return false;
    std::memcpy(gJournalOfFolder, journal.constData(), static_cast<std::size_t>(journal.size()) + 1);
    gWhenSyncFails = when;
    gFolderSyncError = EIO;
    return true;
}
}  // namespace

using namespace kv;
using namespace kv::test;

namespace {

// What a change stored whose folder's sync after the journal's removal
// failed tells, once (the questions and the note of a read file aside):
// that the action was done, the folder, the system's cause, and that a
// crash may take it back.
void expectToldStored(const QStringList& messages, const QString& action)
{
    QStringList told = messages;
    told.removeIf([](const QString& m) {
        return m.contains(u'？') || m.contains(QStringLiteral("メモリーに読み込まれました"));
    });
    ASSERT_EQ(told.size(), 1) << messages.join(u'|').toStdString();
    const QString& m = told.first();
    EXPECT_TRUE(m.startsWith(action + QStringLiteral("しました。"))) << m.toStdString();
    EXPECT_TRUE(m.contains(u'「' + QDir::toNativeSeparators(gDatabaseFolder) + u'」')) << m.toStdString();
    EXPECT_TRUE(m.contains(SystemErrorWords(EIO))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("取り消されることがあります"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("できませんでした"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("-journal"))) << m.toStdString();
}

const QString kNotOpenedDiagram = QStringLiteral("作戦図を開けませんでした。");
const QString kNotOpenedScene = QStringLiteral("場面を開けませんでした。");

QByteArray digestOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Another program's change of a database file that is not open here.
void changeFile(const QString& path, const std::function<void(SceneDatabase&)>& change)
{
    SceneDatabase other;
    other.Open(path);
    change(other);
    other.Close();
}

// The scene of the id in `db` under another id and name.
void giveOtherId(SceneDatabase& db, const QString& id, const QString& otherId, const QString& name)
{
    QStringList tables = SceneDetailTables();
    tables.prepend(QStringLiteral("PwData05Tbl01"));
    for (const QString& table : tables)
        db.Exec(QStringLiteral("UPDATE %1 SET Scene_ID = ? WHERE RTRIM(Scene_ID) = ?").arg(table),
                {PadTo(otherId, 35), id});
    db.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = ? WHERE RTRIM(Scene_ID) = ?"),
            {PadTo(name, 60), otherId});
}

// How many scenes a database file holds, read apart from the store.
int sceneCountIn(const QString& path)
{
    SceneDatabase db;
    db.Open(path, SceneDatabase::Mode::ReadOnly);
    SceneCursor c = db.Select(QStringLiteral("SELECT count(*) FROM PwData05Tbl01"));
    const int n = c.Next() ? c.ValueAt(0).toInt() : -1;
    return n;
}

// A list as the roads use it.
struct List {
    TableGridCells* grid = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* change = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* del = nullptr;
    std::function<void(int row)> click;  // a row chosen as the mouse chooses it
    std::function<void()> openBoard;     // the board of the chosen scene
    QPushButton* input = nullptr;
    QPushButton* output = nullptr;
    frmTacticsSubMenu* selection = nullptr;  // the data selection, else null
    QLineEdit* order = nullptr;              // the order box of the pane
    int rowOf(const QString& id) const
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (Trim(grid->TextMatrix(r, 17)) == id)
                return r;
        return -1;
    }
};

class FileAtName : public ::testing::Test {
public:
    void settle() { WindowRoad::Settle(); }

    // The file moved away from the database's name, and a copy of `file`
    // put there, as the user puts back a copy.
    void putAt(const QString& file)
    {
        const QString away = roots.base() + QStringLiteral("/moved away %1.mdb").arg(++m_moved);
        ASSERT_TRUE(QFile::rename(gUserDbPath, away));
        ASSERT_TRUE(QFile::copy(file, gUserDbPath));
    }
    // A copy of the file now at the database's name.
    QString keep(const QString& name)
    {
        const QString path = roots.base() + u'/' + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(gUserDbPath, path));
        return path;
    }

    // A copy of the shown scene stored by the list's 複製 under `name`; the
    // copy's scene id (it is the scene shown then).
    QString copyAs(const List& l, const QString& name)
    {
        dialogs.inputAnswers = {name};
        l.copy->click();
        settle();
        const QString id = Trim(gSceneHeader.Scene_ID);
        EXPECT_EQ(StoredSceneName(id), name);
        return id;
    }

    // The list of that kind opened on a fresh road, with a copy of a scene
    // made the user's own ("自分の場面", its id in `id`).
    List openWithOwnScene(const struct ListKind& kind, QString* id);

    // The strategy list of 普通操作, or the data selection (普通操作).
    List strategyList()
    {
        frmTboardCtrl* l = road.StrategyList();
        if (!l)
            return {};
        return {&l->Grid(),
                l->txtScene,
                l->btnChange,
                l->btnCopy,
                l->btnDelete,
                [l](int row) { l->ClickRow(short(row)); },
                [l] { l->Picture1_Click(); },
                l->btnInput,
                l->btnOutput,
                nullptr,
                l->txtJunjo};
    }
    List dataSelection()
    {
        frmTacticsSubMenu* d = road.DataSelection(2);
        if (!d)
            return {};
        return {&d->Grid(),
                d->txtScene,
                d->btnChange,
                d->btnCopy,
                d->btnDelete,
                [d](int row) {
                    d->grdScene->setCurrentCell(row - 1, 0);
                    d->grdScene_Click();
                },
                [d] { d->Picture1_Click(); },
                d->btnInput,
                d->btnOutput,
                d,
                d->txtJunjo};
    }

    // take() with the syncs of the database's folder failing once a
    // change's journal is removed (the change is stored by then).
    static void failingAfterTheCommit(const std::function<void()>& take)
    {
        ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalRemoved));
        take();
        gFolderSyncError = 0;
    }

    TempRoots roots;
    ScriptedDialogs dialogs;
    WindowRoad road;

private:
    int m_moved = 0;
};

struct ListKind {
    const char* name;
    QString notOpened;
    List (FileAtName::*open)();
};
const ListKind kLists[] = {
    {"strategy list", kNotOpenedDiagram, &FileAtName::strategyList},
    {"data selection", kNotOpenedScene, &FileAtName::dataSelection},
};

List FileAtName::openWithOwnScene(const ListKind& kind, QString* id)
{
    road.Reset();
    List l = (this->*kind.open)();
    if (l.grid)
        *id = copyAs(l, QStringLiteral("自分の場面"));
    return l;
}

// What lies at the name: the files made from the database with the scene
// (base) and without it (before).
struct AtName {
    const char* name;
    bool holdsScene;
    // Another scene the file holds and the list shows, and the name the
    // file gives the scene (when it holds it).
    QString otherId;
    QString sceneName;
};

}  // namespace

// A list chosen on a scene of the user's, or a board opened on it with a
// change, then another file put at the name, then a road.
TEST_F(FileAtName, ListsAndBoardsActOnTheFileAtTheName)
{
    const AtName atNames[] = {
        {"an older copy of the database", false, QString(), QString()},
        {"a newer copy of the database", true, QStringLiteral("GmScNewer"), QStringLiteral("新しいファイルの名前")},
        {"another user's database", false, QStringLiteral("GmScOtherUser"), QString()},
    };
    enum class Road { Listed, Open, Copy, Change, Delete, ChangeThenDelete, BoardSave, BoardAdd };
    struct RoadCase {
        const char* name;
        Road road;
    };
    const RoadCase roads[] = {
        {"the list opened again", Road::Listed}, {"a row opened", Road::Open}, {"複製", Road::Copy},
        {"変更", Road::Change},                   {"削除", Road::Delete},       {"変更, then 削除", Road::ChangeThenDelete},
        {"the board's 保存", Road::BoardSave},     {"the board's 追加", Road::BoardAdd},
    };
    // The files put at the name, and how many scenes each holds.
    std::array<QString, 3> files;
    std::array<int, 3> scenesIn{};
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        road.Reset();
        List l = (this->*kind.open)();
        ASSERT_TRUE(l.grid);
        const QString before = keep(QStringLiteral("before.mdb"));
        const QString id = copyAs(l, QStringLiteral("自分の場面"));
        ASSERT_FALSE(HasFailure());
        const QString base = keep(QStringLiteral("base.mdb"));
        // The files put at the name: the one without the scene, one where
        // the scene has another name and a second scene beside it, one with
        // only another user's scene.
        const QString older = before;
        const QString newer = keep(QStringLiteral("newer.mdb"));
        changeFile(newer, [&](SceneDatabase& db) {
            db.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = ? WHERE RTRIM(Scene_ID) = ?"),
                    {PadTo(atNames[1].sceneName, 60), id});
        });
        {
            // The second scene: the same rows under another id.
            const QString second = keep(QStringLiteral("second.mdb"));
            changeFile(second, [&](SceneDatabase& db) { giveOtherId(db, id, atNames[1].otherId, QStringLiteral("二つ目")); });
            changeFile(newer, [&](SceneDatabase& db) {
                db.Exec(QStringLiteral("ATTACH DATABASE ? AS second"), {second});
                QStringList tables = SceneDetailTables();
                tables.prepend(QStringLiteral("PwData05Tbl01"));
                for (const QString& table : tables)
                    db.Exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM second.%1 WHERE RTRIM(Scene_ID) = ?")
                                .arg(table),
                            {atNames[1].otherId});
                db.Exec(QStringLiteral("DETACH DATABASE second"));
            });
        }
        const QString other = keep(QStringLiteral("other.mdb"));
        changeFile(other, [&](SceneDatabase& db) {
            giveOtherId(db, id, atNames[2].otherId, QStringLiteral("ほかの人の場面"));
        });
        files = {older, newer, other};
        for (int f = 0; f < 3; ++f)
            scenesIn[size_t(f)] = sceneCountIn(files[size_t(f)]);

        for (int f = 0; f < 3; ++f) {
            const AtName& at = atNames[f];
            SCOPED_TRACE(at.name);
            for (const RoadCase& rc : roads) {
                SCOPED_TRACE(rc.name);
                // The list (or the board) read from the database with the scene.
                putAt(base);
                road.Reset();
                l = (this->*kind.open)();
                ASSERT_TRUE(l.grid);
                const int row = l.rowOf(id);
                ASSERT_GE(row, 1);
                l.click(row);
                settle();
                ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
                frmSimpleTboard* board = nullptr;
                frmAnimationPitch* viewer = nullptr;
                if (rc.road == Road::BoardSave || rc.road == Road::BoardAdd) {
                    l.openBoard();
                    settle();
                    board = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
                    viewer = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
                    ASSERT_TRUE(board || viewer);
                    // The boards of the lists have no 追加 (the direct
                    // viewer's below has).
                    if (rc.road == Road::BoardAdd
                        && !(viewer && viewer->btnDataProc[0]->isVisibleTo(viewer)))
                        continue;
                    if (board) {
                        DragPiece(board->imgPly1[5], 40, 25);
                        board->btnKeyFr1[0]->click();
                    } else {
                        DragPiece(viewer->imgPly1[5], 40, 25);
                        viewer->btnKeyFr[1]->click();
                    }
                    ASSERT_EQ(gSceneDirty, 1);
                }
                const QString typed = QStringLiteral("打った名前");
                if (rc.road == Road::Change || rc.road == Road::ChangeThenDelete)
                    l.name->setText(typed);

                putAt(files[size_t(f)]);
                const QByteArray bytes = digestOf(gUserDbPath);
                dialogs.messages.clear();
                dialogs.messageAnswers = {MsgResult::Yes};
                dialogs.inputAnswers = {QStringLiteral("新しい場面")};
                QString failed;
                switch (rc.road) {
                case Road::Listed:
                    road.Reset();
                    l = (this->*kind.open)();
                    ASSERT_TRUE(l.grid);
                    break;
                case Road::Open:
                    l.click(row);
                    failed = kind.notOpened;
                    break;
                case Road::Copy:
                    l.copy->click();
                    failed = kSaveFailedMessage;
                    break;
                case Road::Change:
                    l.change->click();
                    failed = kSaveFailedMessage;
                    break;
                case Road::Delete:
                    l.del->click();
                    failed = kDeleteFailedMessage;
                    break;
                case Road::ChangeThenDelete:
                    // The change's box (when it says the scene is not
                    // there) answered first.
                    dialogs.messageAnswers = {MsgResult::Ok, MsgResult::Yes};
                    if (at.holdsScene)
                        dialogs.messageAnswers = {MsgResult::Yes};
                    l.change->click();
                    settle();
                    l.del->click();
                    failed = kDeleteFailedMessage;
                    break;
                case Road::BoardSave:
                    (board ? board->btnDataSave : viewer->btnDataSave)->click();
                    failed = kSaveFailedMessage;
                    break;
                case Road::BoardAdd:
                    viewer->btnDataProc[0]->click();
                    break;
                }
                settle();
                QStringList told = dialogs.messages;
                // The questions asked before a deletion and a save as new.
                if (rc.road == Road::Delete || rc.road == Road::ChangeThenDelete || rc.road == Road::BoardAdd)
                    told.removeIf([](const QString& m) { return m.contains(u'？'); });
                // A deletion asks about the scene the window shows, by the
                // name it is stored under.
                if (rc.road == Road::ChangeThenDelete) {
                    const QString shown = at.holdsScene ? typed : QStringLiteral("自分の場面");
                    for (const QString& m : dialogs.messages)
                        if (m.contains(u'？')) {
                            EXPECT_TRUE(m.contains(shown)) << m.toStdString();
                        }
                }

                if (!at.holdsScene && !failed.isEmpty()) {
                    // Said once, naming the database at the name; nothing
                    // written into it; the window's change kept.
                    const QString advice = QString();
                    if (rc.road == Road::ChangeThenDelete) {
                        EXPECT_EQ(told, (QStringList{SceneNotStoredMessage(kSaveFailedMessage, advice),
                                                     SceneNotStoredMessage(failed, advice)}));
                    } else {
                        EXPECT_EQ(told, QStringList{SceneNotStoredMessage(failed, advice)});
                    }
                    EXPECT_EQ(digestOf(gUserDbPath), bytes);
                    if (rc.road == Road::Change) {
                        EXPECT_EQ(l.name->text(), typed);
                    }
                    if (rc.road == Road::BoardSave) {
                        EXPECT_EQ(gSceneDirty, 1);
                    }
                } else {
                    EXPECT_EQ(told, QStringList{});
                }
                // What is stored at the name after the road.
                const bool added = rc.road == Road::BoardAdd || (rc.road == Road::Copy && at.holdsScene);
                const bool deleted = (rc.road == Road::Delete || rc.road == Road::ChangeThenDelete) && at.holdsScene;
                EXPECT_EQ(StoredSceneCount(), scenesIn[size_t(f)] + (added ? 1 : 0) - (deleted ? 1 : 0));
                switch (rc.road) {
                case Road::Change:
                    if (at.holdsScene) {
                        EXPECT_EQ(StoredSceneName(id), typed);
                    }
                    break;
                case Road::Delete:
                case Road::ChangeThenDelete:
                    EXPECT_EQ(StoredSceneName(id), QString());
                    break;
                case Road::BoardSave:
                    if (at.holdsScene) {
                        EXPECT_EQ(gSceneDirty, 0);
                    }
                    break;
                case Road::BoardAdd:
                    EXPECT_EQ(StoredSceneName(Trim(gSceneHeader.Scene_ID)), QStringLiteral("新しい場面"));
                    break;
                default:
                    break;
                }
                if (rc.road == Road::Open && at.holdsScene) {
                    EXPECT_EQ(Trim(gSceneHeader.dt023), at.sceneName);
                }
                // The list shows the rows of the file at the name (a board
                // returns to it).
                if (board || viewer) {
                    road.Reset();
                    l = (this->*kind.open)();
                    ASSERT_TRUE(l.grid);
                }
                const bool sceneStored = !StoredSceneName(id).isEmpty();
                EXPECT_EQ(l.rowOf(id) >= 1, sceneStored);
                if (sceneStored) {
                    EXPECT_EQ(Trim(l.grid->TextMatrix(l.rowOf(id), 2)), StoredSceneName(id));
                }
                if (!at.otherId.isEmpty()) {
                    EXPECT_GE(l.rowOf(at.otherId), 1);
                }
                if (HasFailure())
                    return;
            }
        }
    }

    // The viewer of the menu's direct entry on a scene of the user's that
    // none of the files holds: its 更新 says so and offers its 追加, which
    // stores the scene in the file at the name.
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(atNames[f].name);
        road.Reset();
        frmAnimationPitch* v = road.DirectViewer(11);
        ASSERT_TRUE(v);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {QStringLiteral("入門の自分の場面")};
        v->btnDataProc[0]->click();
        settle();
        ASSERT_TRUE(IsOwnScene());
        DragPiece(v->imgPly1[5], 40, 25);
        v->btnKeyFr[1]->click();
        ASSERT_EQ(gSceneDirty, 1);
        putAt(files[size_t(f)]);
        const QByteArray bytes = digestOf(gUserDbPath);
        dialogs.messages.clear();
        v->btnDataProc[1]->click();
        settle();
        EXPECT_EQ(dialogs.messages,
                  QStringList{SceneNotStoredMessage(
                      kSaveFailedMessage,
                      QStringLiteral("「%1」ボタンで新しい名前で保存できます。").arg(v->btnDataProc[0]->text()))});
        EXPECT_EQ(digestOf(gUserDbPath), bytes);
        EXPECT_EQ(gSceneDirty, 1);
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {QStringLiteral("追加した場面")};
        v->btnDataProc[0]->click();
        settle();
        EXPECT_EQ(StoredSceneName(Trim(gSceneHeader.Scene_ID)), QStringLiteral("追加した場面"));
        EXPECT_EQ(StoredSceneCount(), scenesIn[size_t(f)] + 1);
        EXPECT_EQ(gSceneDirty, 0);
    }
}

// A change whose commit reached the disk, whose last step, the sync of the
// database's folder after the journal's removal, failed (an input/output
// error of the system's sync): told once as done, naming the folder and the
// cause, and afterwards the list and the board show what the database holds:
// the name and order changed (変更, the order box as stored), the themes set
// (テーマ設定 登録, its panel closed), the copy (複製) and the scene read from
// a file (ファイルから入力) listed, the scene deleted (削除) gone from the list
// and from the board; the list shows it already when the words are told.
TEST_F(FileAtName, AChangeStoredButNotLastingIsToldAndShownAsStored)
{
    // Whether `shown` held each time a box telling a stored change was open.
    QList<bool> shownWhenTold;
    const struct Forget {
        test::ScriptedDialogs& d;
        ~Forget() { d.whileMessageOpen = nullptr; }
    } forget{dialogs};
    const auto whenTold = [&](std::function<bool()> shown) {
        shownWhenTold.clear();
        dialogs.whileMessageOpen = [&shownWhenTold, shown](const QString& text) {
            if (text.contains(QStringLiteral("しました。ただし")))
                shownWhenTold << shown();
        };
    };
    const auto rowNamed = [](const List& l, const QString& name) {
        for (int r = 1; r < l.grid->Rows(); ++r)
            if (Trim(l.grid->TextMatrix(r, 2)) == name)
                return r;
        return -1;
    };
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        QString id;
        List l = openWithOwnScene(kind, &id);
        ASSERT_TRUE(l.grid);
        ASSERT_FALSE(HasFailure());
        const QString file = roots.base() + QStringLiteral("/%1.csv").arg(QString::fromLatin1(kind.name).replace(u' ', u'_'));
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        l.output->click();
        settle();
        ASSERT_TRUE(QFile::exists(file));
        const auto toldOnce = [&](const QString& action) {
            expectToldStored(dialogs.messages, action);
            dialogs.messages.clear();
        };
        dialogs.messages.clear();

        {
            SCOPED_TRACE("変更");
            l.name->setText(QStringLiteral("直した名前"));
            l.order->setText(QStringLiteral("1.23456"));
            whenTold([&] {
                return l.rowOf(id) >= 1 && Trim(l.grid->TextMatrix(l.rowOf(id), 2)) == QStringLiteral("直した名前");
            });
            failingAfterTheCommit([&] { l.change->click(); });
            settle();
            toldOnce(QStringLiteral("保存"));
            EXPECT_EQ(shownWhenTold, QList<bool>{true});
            EXPECT_EQ(StoredSceneName(id), QStringLiteral("直した名前"));
            ASSERT_GE(l.rowOf(id), 1);
            EXPECT_EQ(Trim(l.grid->TextMatrix(l.rowOf(id), 2)), QStringLiteral("直した名前"));
            // The pane shows the order as stored, as after a change that
            // went through.
            const QString shown = l.order->text();
            l.order->setText(QStringLiteral("1.23456"));
            l.change->click();
            settle();
            EXPECT_EQ(dialogs.messages, QStringList{});
            EXPECT_EQ(shown, l.order->text());
            EXPECT_NE(shown, QStringLiteral("1.23456"));
        }
        if (l.selection) {
            SCOPED_TRACE("テーマ設定 登録");
            frmTacticsSubMenu* d = l.selection;
            d->btnSetSel->click();
            settle();
            ASSERT_FALSE(d->fraTactics->isHidden());
            ASSERT_GE(d->lstTactics->count(), 1);
            QListWidgetItem* item = d->lstTactics->item(d->lstTactics->count() - 1);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            whenTold([d] { return d->fraTactics->isHidden(); });
            failingAfterTheCommit([&] { d->btnTactics[0]->click(); });
            settle();
            toldOnce(QStringLiteral("保存"));
            EXPECT_EQ(shownWhenTold, QList<bool>{true});
            // The panel closes, as after a 登録 that went through.
            EXPECT_TRUE(d->fraTactics->isHidden());
            SceneCursor c = gUserDb.Select(
                QStringLiteral("SELECT PwData05Tbl01_dt033 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
            ASSERT_TRUE(c.Next());
            ASSERT_GE(l.rowOf(id), 1);
            EXPECT_EQ(Trim(l.grid->TextMatrix(l.rowOf(id), 20)), Trim(c.ValueAt(0).toString()));
        }
        {
            SCOPED_TRACE("複製");
            const int scenes = StoredSceneCount();
            dialogs.inputAnswers = {QStringLiteral("複製した場面")};
            whenTold([&] { return rowNamed(l, QStringLiteral("複製した場面")) >= 1; });
            failingAfterTheCommit([&] { l.copy->click(); });
            settle();
            toldOnce(QStringLiteral("保存"));
            EXPECT_EQ(shownWhenTold, QList<bool>{true});
            EXPECT_EQ(StoredSceneCount(), scenes + 1);
            EXPECT_GE(rowNamed(l, QStringLiteral("複製した場面")), 1);
        }
        {
            SCOPED_TRACE("ファイルから入力");
            const int scenes = StoredSceneCount();
            dialogs.messageAnswers = {MsgResult::Yes};
            dialogs.fileAnswers = {file};
            dialogs.inputAnswers = {QStringLiteral("読んだ場面")};
            whenTold([&] { return rowNamed(l, QStringLiteral("読んだ場面")) >= 1; });
            failingAfterTheCommit([&] { l.input->click(); });
            settle();
            toldOnce(QStringLiteral("保存"));
            EXPECT_EQ(shownWhenTold, QList<bool>{true});
            EXPECT_EQ(StoredSceneCount(), scenes + 1);
            EXPECT_GE(rowNamed(l, QStringLiteral("読んだ場面")), 1);
        }
        {
            SCOPED_TRACE("削除");
            ASSERT_GE(l.rowOf(id), 1);
            l.click(l.rowOf(id));
            settle();
            ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
            dialogs.messageAnswers = {MsgResult::Yes};
            whenTold([&] { return l.rowOf(id) == -1; });
            failingAfterTheCommit([&] { l.del->click(); });
            settle();
            toldOnce(QStringLiteral("削除"));
            EXPECT_EQ(shownWhenTold, QList<bool>{true});
            EXPECT_EQ(StoredSceneName(id), QString());
            EXPECT_EQ(l.rowOf(id), -1);
        }
        dialogs.whileMessageOpen = nullptr;
        if (HasFailure())
            return;
    }

    SCOPED_TRACE("the viewer's 削除");
    road.Reset();
    List l = dataSelection();
    ASSERT_TRUE(l.grid);
    dialogs.inputAnswers = {QStringLiteral("消す場面")};
    l.copy->click();
    settle();
    const QString id = Trim(gSceneHeader.Scene_ID);
    l.openBoard();
    settle();
    auto* viewer = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(viewer);
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), id);
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    failingAfterTheCommit([&] { viewer->btnDataProc[2]->click(); });
    settle();
    expectToldStored(dialogs.messages, QStringLiteral("削除"));
    EXPECT_EQ(StoredSceneName(id), QString());
    // The board shows another scene, as after a deletion that went through.
    EXPECT_NE(Trim(gSceneHeader.Scene_ID), id);
}

// A new scene (名称・選手設定's button after a list's 新規に作成する) and a
// list's 複製 stored, whose last step failed (the sync of the database's
// folder after the commit): told as stored, the window goes on as after a
// stored save, so that nothing is stored twice: the setup window gives way
// to the board on the stored scene, and the list chooses the stored copy,
// its name in the pane.
TEST_F(FileAtName, ANewSceneOrCopyStoredButNotLastingIsNotStoredTwice)
{
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        road.Reset();
        List l = (this->*kind.open)();
        ASSERT_TRUE(l.grid);
        const auto chosenRow = [&] { return int(l.selection ? gSelGridRow : gSceneGridRow); };
        {
            SCOPED_TRACE("複製");
            const int scenes = StoredSceneCount();
            dialogs.messages.clear();
            dialogs.inputAnswers = {QStringLiteral("複製した場面")};
            failingAfterTheCommit([&] { l.copy->click(); });
            settle();
            expectToldStored(dialogs.messages, QStringLiteral("保存"));
            EXPECT_EQ(StoredSceneCount(), scenes + 1);
            const QString copy = Trim(gSceneHeader.Scene_ID);
            EXPECT_EQ(StoredSceneName(copy), QStringLiteral("複製した場面"));
            EXPECT_GE(l.rowOf(copy), 1);
            EXPECT_EQ(chosenRow(), l.rowOf(copy));
            EXPECT_EQ(l.name->text(), QStringLiteral("複製した場面"));
        }
        {
            SCOPED_TRACE("新規");
            auto* add = l.selection ? l.selection->btnAdd
                                    : forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"))->btnAdd;
            add->click();
            settle();
            auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
            ASSERT_TRUE(setup);
            ASSERT_TRUE(setup->isVisible());
            setup->txtName->setText(QStringLiteral("新しく作った場面"));
            setup->txtTheme->setText(QStringLiteral("新しい課題"));
            const int scenes = StoredSceneCount();
            dialogs.messages.clear();
            failingAfterTheCommit([&] { setup->btnMotionMake->click(); });
            settle();
            expectToldStored(dialogs.messages, QStringLiteral("保存"));
            EXPECT_EQ(StoredSceneCount(), scenes + 1);
            EXPECT_EQ(StoredSceneName(Trim(gSceneHeader.Scene_ID)), QStringLiteral("新しく作った場面"));
            EXPECT_EQ(gSceneOpenMode, 2);
            // Not left open for a second new scene.
            EXPECT_FALSE(setup->isVisible());
        }
    }
}

// The sync of the database's folder fails once the change's journal is
// made (its name would not outlast a crash): the change stops before a page
// of the database is written, told once with the folder and the cause; the
// file keeps what it held, whole, with no journal left; the same road then
// goes through. The lists' 変更 and 複製 and a board's 追加 and 保存.
TEST_F(FileAtName, AFolderSyncFailingOnceTheJournalIsMadeStopsTheChange)
{
    const auto toldOnce = [this] {
        QStringList told = dialogs.messages;
        told.removeIf([](const QString& m) { return m.contains(u'？'); });
        ASSERT_EQ(told.size(), 1) << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(told.first().startsWith(kSaveFailedMessage)) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(u'「' + QDir::toNativeSeparators(gDatabaseFolder) + u'」'))
            << told.first().toStdString();
        dialogs.messages.clear();
    };
    const auto fileWhole = [] {
        EXPECT_FALSE(QFile::exists(gUserDbPath + QStringLiteral("-journal")));
        SceneDatabase db;
        db.Open(gUserDbPath, SceneDatabase::Mode::ReadOnly);
        EXPECT_EQ(test::IntegrityCheck(db), QStringLiteral("ok"));
    };
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        QString id;
        List l = openWithOwnScene(kind, &id);
        ASSERT_TRUE(l.grid);
        ASSERT_FALSE(HasFailure());
        const QByteArray before = digestOf(gUserDbPath);
        dialogs.messages.clear();
        {
            SCOPED_TRACE("変更");
            l.name->setText(QStringLiteral("直した名前"));
            ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalThere));
            l.change->click();
            gFolderSyncError = 0;
            settle();
            toldOnce();
            EXPECT_EQ(StoredSceneName(id), QStringLiteral("自分の場面"));
        }
        {
            SCOPED_TRACE("複製");
            const int scenes = StoredSceneCount();
            dialogs.inputAnswers = {QStringLiteral("複製した場面")};
            ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalThere));
            l.copy->click();
            gFolderSyncError = 0;
            settle();
            toldOnce();
            EXPECT_EQ(StoredSceneCount(), scenes);
        }
        EXPECT_EQ(digestOf(gUserDbPath), before);
        fileWhole();
        {
            SCOPED_TRACE("変更, then without the fault");
            dialogs.messages.clear();
            const int row = l.rowOf(id);
            ASSERT_GE(row, 1);
            l.click(row);
            settle();
            l.name->setText(QStringLiteral("直した名前"));
            l.change->click();
            settle();
            EXPECT_EQ(dialogs.messages.filter(kSaveFailedMessage), QStringList{});
            EXPECT_EQ(StoredSceneName(id), QStringLiteral("直した名前"));
        }
    }
    {
        SCOPED_TRACE("viewer");
        road.Reset();
        frmAnimationPitch* v = road.DirectViewer(11);
        ASSERT_TRUE(v);
        const int scenes = StoredSceneCount();
        {
            SCOPED_TRACE("追加");
            dialogs.messages.clear();
            dialogs.inputAnswers = {QStringLiteral("追加した場面")};
            dialogs.messageAnswers = {MsgResult::Yes};
            ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalThere));
            v->btnDataProc[0]->click();
            gFolderSyncError = 0;
            settle();
            toldOnce();
            EXPECT_EQ(StoredSceneCount(), scenes);
            EXPECT_FALSE(IsOwnScene());
            fileWhole();
        }
        {
            SCOPED_TRACE("追加, then without the fault; then 保存 with it");
            dialogs.inputAnswers = {QStringLiteral("追加した場面")};
            dialogs.messageAnswers = {MsgResult::Yes};
            v->btnDataProc[0]->click();
            settle();
            ASSERT_EQ(StoredSceneCount(), scenes + 1);
            ASSERT_TRUE(IsOwnScene());
            const QString id = Trim(gSceneHeader.Scene_ID);
            const QByteArray before = digestOf(gUserDbPath);
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes};
            gSceneDirty = 1;
            ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalThere));
            v->btnDataProc[1]->click();
            gFolderSyncError = 0;
            settle();
            toldOnce();
            EXPECT_EQ(digestOf(gUserDbPath), before);
            EXPECT_EQ(gSceneDirty, 1);
            EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
            fileWhole();
        }
    }
}

// A board's save stored whose last step failed (the sync of the database's
// folder after the commit): its new scene (the viewer's and the editor's
// 入門 scene, the strategy board's sample) by 追加, by the save asked for
// when another scene is chosen in the combo with the shown one changed, or
// by the save asked for when the board is closed; and 保存 of the stored
// scene changed. Told as stored, once; the board goes on as after a stored
// save: on the stored scene, listed in its combo, nothing left to save, or
// closed; a second 追加 of the same name stores the board's change as one
// more scene, a second 保存 overwrites the stored one.
TEST_F(FileAtName, ABoardsSaveStoredButNotLastingGoesOnAsStored)
{
    struct Board {
        QWidget* window;
        QComboBox* combo;
        QPushButton* add;
        QPushButton* save;
        QPushButton* end;
    };
    const struct {
        const char* name;
        std::function<Board(test::WindowRoad&)> open;
    } boards[] = {
        {"viewer",
         [](test::WindowRoad& r) {
             frmAnimationPitch* b = r.DirectViewer(11);
             return b ? Board{b, b->cmbTheme, b->btnDataProc[0], b->btnDataProc[1], b->Command2} : Board{};
         }},
        {"editor",
         [](test::WindowRoad& r) {
             frmAnimationMake* b = r.DirectEditor(11);
             return b ? Board{b, b->cmbTheme, b->btnDataProc[0], b->btnDataProc[1], b->Command2} : Board{};
         }},
        {"strategy board",
         [](test::WindowRoad& r) {
             frmSimpleTboard* b = r.StrategyBoard(3);
             return b ? Board{b, b->cmbTheme, b->btnDataProc[0], b->btnDataProc[1], b->btnEnd} : Board{};
         }},
    };
    enum class By { Add, Combo, Close, Save };
    const struct {
        const char* name;
        By by;
    } roads[] = {{"追加", By::Add},
                 {"another scene chosen, the changed one saved", By::Combo},
                 {"the board closed, the changed one saved", By::Close},
                 {"保存 of the stored scene", By::Save}};
    for (const auto& board : boards) {
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(board.name) + ", " + r.name);
            road.Reset();
            const Board b = board.open(road);
            ASSERT_TRUE(b.window);
            ASSERT_TRUE(b.add->isVisible());
            const QString name = b.window->objectName();
            QString stored;
            if (r.by == By::Save) {
                dialogs.inputAnswers = {QStringLiteral("追加した場面")};
                dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
                b.add->click();
                settle();
                ASSERT_TRUE(IsOwnScene());
                stored = Trim(gSceneHeader.Scene_ID);
                ASSERT_TRUE(b.save->isVisible());
                ASSERT_TRUE(b.save->isEnabled());
            }
            const int scenes = StoredSceneCount();
            dialogs.messages.clear();
            dialogs.inputAnswers = {QStringLiteral("追加した場面")};
            ASSERT_TRUE(failFolderSyncs(WhenSyncFails::JournalRemoved));
            // Yes to each question: 終了しますか？, 保存しますか？, 新しい…として登録しますか？
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
            if (r.by == By::Combo) {
                ASSERT_GE(b.combo->count(), 2);
                gSceneDirty = 1;
                b.combo->setCurrentIndex(b.combo->currentIndex() == 0 ? 1 : 0);
            } else if (r.by == By::Close) {
                gSceneDirty = 1;
                b.end->click();
                // The close is taken when the window's events run.
                settle();
            } else if (r.by == By::Save) {
                gSceneDirty = 1;
                b.save->click();
            } else {
                b.add->click();
            }
            gFolderSyncError = 0;
            settle();
            expectToldStored(dialogs.messages, QStringLiteral("保存"));
            if (r.by == By::Save) {
                EXPECT_EQ(StoredSceneCount(), scenes);
                EXPECT_EQ(Trim(gSceneHeader.Scene_ID), stored);
            } else {
                ASSERT_EQ(StoredSceneCount(), scenes + 1);
            }
            if (r.by == By::Close) {
                // Closed as after a stored save; the scene is stored once.
                EXPECT_TRUE(!forms::Find(name) || !b.window->isVisible());
                continue;
            }
            EXPECT_EQ(StoredSceneName(Trim(gSceneHeader.Scene_ID)), QStringLiteral("追加した場面"));
            EXPECT_TRUE(IsOwnScene());
            EXPECT_EQ(gSceneDirty, 0);
            ASSERT_EQ(forms::Find(name), b.window);
            EXPECT_TRUE(b.window->isVisible());
            EXPECT_EQ(Trim(b.combo->currentText()), QStringLiteral("追加した場面"));

            // Then without the fault: a second 追加 of the same name stores
            // one more scene, a second 保存 the stored one again.
            dialogs.messages.clear();
            dialogs.inputAnswers = {QStringLiteral("追加した場面")};
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
            const QString first = Trim(gSceneHeader.Scene_ID);
            gSceneDirty = 1;
            (r.by == By::Save ? b.save : b.add)->click();
            settle();
            QStringList told = dialogs.messages;
            told.removeIf([](const QString& m) { return m.contains(u'？'); });
            EXPECT_EQ(told, QStringList{}) << dialogs.messages.join(u'|').toStdString();
            EXPECT_EQ(gSceneDirty, 0);
            if (r.by == By::Save) {
                EXPECT_EQ(StoredSceneCount(), scenes);
                EXPECT_EQ(Trim(gSceneHeader.Scene_ID), first);
            } else {
                EXPECT_EQ(StoredSceneCount(), scenes + 2);
                EXPECT_NE(Trim(gSceneHeader.Scene_ID), first);
                EXPECT_EQ(StoredSceneName(first), QStringLiteral("追加した場面"));
            }
        }
    }
}

// Roads refused again and again on a scene of the user's that the file at
// the name lacks (an older copy of the database put there while the pane
// showed the scene with a typed change): each is refused, and the window
// keeps showing that scene: the pane stays with what was typed, and 複製's
// name box and 削除's question name that scene (as stored or as typed),
// never one the list read.
TEST_F(FileAtName, RoadsRefusedAgainKeepTheScenePaneAndItsTypedChange)
{
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        road.Reset();
        List l = (this->*kind.open)();
        ASSERT_TRUE(l.grid);
        const QString before = keep(QStringLiteral("before.mdb"));
        const QString id = copyAs(l, QStringLiteral("自分の場面"));
        ASSERT_FALSE(HasFailure());
        const QWidget* pane = l.selection ? l.selection->fraScene
                                          : forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"))->fraScene;
        l.click(l.rowOf(id));
        settle();
        const QString typed = QStringLiteral("打ち直した名前");
        l.name->setText(typed);
        putAt(before);
        const QString scenes = QString::number(sceneCountIn(gUserDbPath));

        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            {
                SCOPED_TRACE("変更");
                dialogs.messages.clear();
                l.change->click();
                settle();
                EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
            }
            {
                SCOPED_TRACE("複製");
                dialogs.messages.clear();
                dialogs.inputDefaults.clear();
                dialogs.inputAnswers = {QStringLiteral("コピー")};
                l.copy->click();
                settle();
                EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'|').toStdString();
                for (const QString& offered : dialogs.inputDefaults)
                    EXPECT_TRUE(offered == QStringLiteral("自分の場面のコピー") || offered == typed + QStringLiteral("のコピー"))
                        << offered.toStdString();
            }
            {
                SCOPED_TRACE("削除");
                dialogs.messages.clear();
                dialogs.messageAnswers = {MsgResult::No};
                l.del->click();
                settle();
                for (const QString& m : dialogs.messages) {
                    if (m.contains(u'？')) {
                        EXPECT_TRUE(m.startsWith(QStringLiteral("「自分の場面」")) || m.startsWith(u'「' + typed + u'」'))
                            << m.toStdString();
                    }
                }
            }
            EXPECT_TRUE(pane->isVisible());
            EXPECT_EQ(l.name->text(), typed);
            EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
            EXPECT_EQ(QString::number(sceneCountIn(gUserDbPath)), scenes);
        }
    }
}

// The data selection's thumbnail of a scene of the user's, drawn from the
// file before, is not shown once another file is at the name: it is drawn
// from that file.
TEST_F(FileAtName, AThumbnailDrawnFromTheFileBeforeIsNotShown)
{
    ASSERT_TRUE(road.MainMenu(11));
    const QString copy = keep(QStringLiteral("copy.mdb"));
    const auto key = [] {
        return ThumbnailKeyOf(SceneSource::Own, QStringLiteral("GmScShown"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3"));
    };
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ThumbnailCache kept;
    kept.Keep(key(), picture);
    ASSERT_FALSE(kept.Find(key()).isNull());
    putAt(copy);
    EXPECT_TRUE(kept.Find(key()).isNull());
}

// A board's scene combo filled from the file before: a scene chosen there
// is opened from the file at the name, and one that file does not hold is
// not opened, told as not in the database.
TEST_F(FileAtName, ABoardsSceneChoiceIsMadeInTheFileAtTheName)
{
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    const QString before = keep(QStringLiteral("combo before.mdb"));
    const auto saveAsNew = [&](const QString& name) {
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {name};
        v->btnDataProc[0]->click();
        settle();
        return Trim(gSceneHeader.Scene_ID);
    };
    const auto choose = [&](const QString& name) {
        const int at = v->cmbTheme->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        dialogs.messages.clear();
        v->cmbTheme->setCurrentIndex(at);
        settle();
    };
    const QString chosen = saveAsNew(QStringLiteral("選ぶ場面"));
    const QString other = saveAsNew(QStringLiteral("今の場面"));
    ASSERT_NE(chosen, other);

    // The same database put back as a copy: the scene is opened from it.
    putAt(keep(QStringLiteral("combo with.mdb")));
    choose(QStringLiteral("選ぶ場面"));
    EXPECT_EQ(dialogs.messages, QStringList{});
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), chosen);

    // A copy without the scene: it is not opened.
    choose(QStringLiteral("今の場面"));
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), other);
    putAt(before);
    const QByteArray bytes = digestOf(gUserDbPath);
    choose(QStringLiteral("選ぶ場面"));
    EXPECT_EQ(dialogs.messages, QStringList{SceneNotStoredMessage(kNotOpenedScene)});
    EXPECT_NE(Trim(gSceneHeader.Scene_ID), chosen);
    EXPECT_EQ(v->cmbTheme->findText(QStringLiteral("選ぶ場面")), -1);
    EXPECT_EQ(digestOf(gUserDbPath), bytes);
}

namespace {

// The stored name of the scene in the database file at path, read from a
// copy of it elsewhere (at its own name a journal beside it is looked at).
QString nameInCopyOf(const QString& path, const QString& folder, const QString& id)
{
    const QString copy = folder + QStringLiteral("/read apart.mdb");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return QStringLiteral("not copied");
    SceneDatabase db;
    db.Open(copy, SceneDatabase::Mode::ReadOnly);
    SceneCursor c = db.Select(
        QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
    const QString name = c.Next() ? Trim(c.ValueAt(0).toString()) : QString();
    SceneCursor check = db.Select(QStringLiteral("PRAGMA integrity_check"));
    const QString integrity = check.Next() ? check.ValueAt(0).toString() : QString();
    db.Close();
    QFile::remove(copy);
    return integrity == u"ok" ? name : QStringLiteral("integrity: ") + integrity;
}

}  // namespace

// Another program changes the file at the name under an open list, with a
// diagram chosen and its name typed: it copies a journal of another database
// (a copy that went on by a change of its own) beside it, writes a copy over it in place that changed as often and sets
// its time back, or renames a copy over it while 変更 is being stored. 変更
// never writes into a file it does not belong to: the journal is named and
// nothing is written; the copy written in place takes the change, keeping
// the copy's own rows; a change whose file was replaced is told as not
// done. Then 変更 goes into the file at the name.
TEST_F(FileAtName, AFileChangedUnderAnOpenListIsNeverDamaged)
{
    enum class Under { ForeignJournal, WrittenInPlace, ReplacedDuringChange };
    const struct {
        const char* name;
        Under under;
    } unders[] = {
        {"a journal of another database copied beside it", Under::ForeignJournal},
        {"a copy written over it in place, its time set back", Under::WrittenInPlace},
        {"a copy renamed over it during 変更", Under::ReplacedDuringChange},
    };
    const QString typed = QStringLiteral("打った名前");
    for (const ListKind& kind : kLists) {
        SCOPED_TRACE(kind.name);
        for (const auto& u : unders) {
            SCOPED_TRACE(u.name);
            road.Reset();
            List l = (this->*kind.open)();
            ASSERT_TRUE(l.grid);
            const QString second = copyAs(l, QStringLiteral("二つ目"));
            const QString id = copyAs(l, QStringLiteral("自分の場面"));
            ASSERT_FALSE(HasFailure());
            const QString db = gUserDbPath;
            const QString journal = db + QStringLiteral("-journal");
            dialogs.messages.clear();
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes};

            switch (u.under) {
            case Under::ForeignJournal: {
                const QString other = roots.base() + QStringLiteral("/other.mdb");
                for (const QString& f : {other, other + QStringLiteral("-journal")})
                    QFile::remove(f);
                ASSERT_TRUE(QFile::copy(db, other));
                {
                    // The copy goes on by a change of its own: its journal is
                    // written for a content the database in use never had.
                    SceneDatabase otherDb;
                    otherDb.Open(other);
                    otherDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt024 = 'ほかの内容'"));
                    ASSERT_TRUE(test::CopyJournalOfAStoppedChange(
                        otherDb, QStringLiteral("UPDATE PwData05Tbl06 SET Scene_ID = Scene_ID || ''"), journal));
                }
                const QByteArray bytes = digestOf(db);
                l.name->setText(typed);
                l.change->click();
                settle();
                const QString told = dialogs.messages.join(u'|');
                EXPECT_TRUE(told.contains(QStringLiteral("「") + QDir::toNativeSeparators(journal)
                                          + QStringLiteral("」は、データベースの途中で止まった変更を元に戻すためのファイル")))
                    << told.toStdString();
                EXPECT_EQ(digestOf(db), bytes);
                EXPECT_EQ(l.name->text(), typed);
                ASSERT_TRUE(QFile::remove(journal));
                break;
            }
            case Under::WrittenInPlace: {
                // The copy and the database in use each change once after
                // they part: the same size, the same change count.
                const QString copy = keep(QStringLiteral("diverged.mdb"));
                changeFile(copy, [&](SceneDatabase& other) {
                    other.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt023 = ? WHERE RTRIM(Scene_ID) = ?"),
                               {PadTo(QStringLiteral("写しの二つ目"), 60), second});
                });
                l.name->setText(QStringLiteral("使用中の名前"));
                l.change->click();
                settle();
                ASSERT_EQ(StoredSceneName(id), QStringLiteral("使用中の名前"));
                QFile in(copy);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                const QByteArray copyBytes = in.readAll();
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(db).constData(), &st), 0);
                ASSERT_EQ(copyBytes.size(), qint64(st.st_size));
                QFile out(db);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(out.write(copyBytes), copyBytes.size());
                out.close();
                const struct timespec times[2] = {st.st_atim, st.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(db).constData(), times, 0), 0);
                break;
            }
            case Under::ReplacedDuringChange: {
                const QString copy = keep(QStringLiteral("put back.mdb"));
                const QByteArray copyBytes = digestOf(copy);
                bool putBack = false;
                SetDatabaseStepHookForTest([&](const QString& file, DatabaseStep step) {
                    if (!putBack && file == journal && step == DatabaseStep::Sync)
                        putBack = ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(db).constData()) == 0;
                    return 0;
                });
                l.name->setText(typed);
                l.change->click();
                settle();
                SetDatabaseStepHookForTest({});
                ASSERT_TRUE(putBack);
                const QString told = dialogs.messages.join(u'|');
                EXPECT_TRUE(told.contains(QStringLiteral("途中でほかのファイルに置き換えられた"))) << told.toStdString();
                EXPECT_EQ(digestOf(db), copyBytes);
                EXPECT_EQ(l.name->text(), typed);
                break;
            }
            }

            // 変更 again goes into the file at the name.
            dialogs.messages.clear();
            l.name->setText(typed);
            l.change->click();
            settle();
            EXPECT_EQ(dialogs.messages, QStringList{});
            EXPECT_EQ(nameInCopyOf(db, roots.base(), id), typed);
            if (u.under == Under::WrittenInPlace) {
                EXPECT_EQ(nameInCopyOf(db, roots.base(), second), QStringLiteral("写しの二つ目"));
                // With its size, time and change count as the store left
                // them, the copy differs only in its status: the store reads
                // its pages afresh and writes into it whole, and takes
                // nothing up (the list keeps the rows it shows).
            }
            EXPECT_FALSE(QFileInfo::exists(journal));
            if (HasFailure())
                return;
        }
    }
}
