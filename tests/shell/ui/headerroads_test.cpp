// What a user sets in a scene's header (name, subject, first explanation,
// length) stays set on every road that writes a stored header: the data
// selection's "変更", "複製" and "ファイルから入力", the scene editor's
// "設定" › "変更" then "保存" from the list, the viewer's "保存" from the
// list, the direct entries' combos with "更新" and "追加", and on the
// strategy side the diagram list's "変更", "複製" and "ファイルから入力",
// the board's "保存" from the list and the direct board's "更新" and "追加".
// The roads run one after the other on the same scene, so every road saves
// again over what the roads before it set; after each road the stored row
// and every list entry in memory hold what the user last set, with the
// sections marker a save gives, and at the end, after the program is opened
// again, each list shows the scene where the user was told it would be.
#include "board/ui/frmGamePlayer.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneDatabase.h"
#include "store/SceneList.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "app/NavState.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace kv;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

constexpr short kCornerKickTheme = 20;

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kMovedOut =
    QStringLiteral("区間のある作戦図なので、次に一覧を開くときからは「普通操作」と「上級操作」の作戦図データに表示されます。");

// What the user last set.
struct Told {
    QString name, subject, note;
    double seconds = 0;
};

struct Stored {
    QString name, subject, note;
    double seconds = 0;
    short marker = 0;
    QString flags;  // the display switches
};

std::optional<Stored> StoredHeader(const QString& id)
{
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
    if (!c.Next())
        return std::nullopt;
    return Stored{Trim(c.Value(QStringLiteral("PwData05Tbl01_dt023")).toString()),
                  Trim(c.Value(QStringLiteral("PwData05Tbl01_dt024")).toString()),
                  Trim(c.Value(QStringLiteral("PwData05Tbl01_dt025")).toString()),
                  c.Value(QStringLiteral("PwData05Tbl01_dt007")).toDouble(),
                  short(c.Value(QStringLiteral("PwData05Tbl01_dt042")).toInt()),
                  Trim(c.Value(QStringLiteral("PwData05Tbl01_dt050")).toString())};
}

class HeaderRoads : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    int step = 0;

    QString fresh(const char* what) { return U(what) + QString::number(++step); }

    // The stored row holds what the user last set, with the marker; every
    // list entry of the scene holds the stored row.
    void expectKept(const QString& id, const Told& told, short marker, const char* after)
    {
        SCOPED_TRACE(after);
        const std::optional<Stored> s = StoredHeader(id);
        ASSERT_TRUE(s) << "no stored row for " << id.toStdString();
        EXPECT_EQ(s->name, told.name);
        EXPECT_EQ(s->subject, told.subject);
        EXPECT_EQ(s->note, told.note);
        EXPECT_DOUBLE_EQ(s->seconds, told.seconds);
        EXPECT_EQ(s->marker, marker);
        for (short n = 1; n <= gSceneCount; ++n) {
            const SceneListEntry& e = gSceneList[n];
            if (Trim(e.Scene_ID) != id)
                continue;
            EXPECT_EQ(Trim(e.dt023), s->name) << "list entry " << n;
            EXPECT_EQ(Trim(e.dt024), s->subject) << "list entry " << n;
            EXPECT_EQ(Trim(e.dt025), s->note) << "list entry " << n;
            EXPECT_DOUBLE_EQ(e.dt007, s->seconds) << "list entry " << n;
            EXPECT_EQ(e.dt042, s->marker) << "list entry " << n;
        }
    }

    // A road: what the user does; whether it moves the scene out of the
    // list the user works in.
    struct Road {
        const char* what;
        std::function<void()> run;
        bool moves = false;
    };
    // Runs the road and checks after it: the stored header and the list
    // entries hold what the user last set, and the scene is said to be
    // listed elsewhere (`movedOut`) exactly when the road moves it.
    bool runRoad(const Road& r, const QString& id, const Told& told, const short& marker, const QString& movedOut)
    {
        SCOPED_TRACE(r.what);
        dialogs.messages.clear();
        r.run();
        if (HasFatalFailure())
            return false;
        expectKept(id, told, marker, r.what);
        bool said = false;
        for (const QString& m : dialogs.messages)
            said = said || m.contains(movedOut);
        EXPECT_EQ(said, r.moves) << dialogs.messages.join(u'|').toStdString();
        return true;
    }

    // New name, subject and first explanation typed in a list window's
    // edit boxes, then "変更".
    template <class ListWindow>
    void changeTexts(ListWindow* w, Told& told)
    {
        told.name = fresh("一覧の名前");
        told.subject = fresh("一覧の分析事項");
        told.note = fresh("説明");
        w->txtScene->setText(told.name);
        w->txtKadai->setText(told.subject);
        w->txtExp[0]->setText(told.note);
        w->btnChange->click();
    }

    // ---- Tactics analysis ----
    frmTacticsSubMenu* list(short level)
    {
        frmTacticsSubMenu* w = road.ThemeList(level, kCornerKickTheme);
        EXPECT_TRUE(w);
        return w;
    }
    static bool choose(frmTacticsSubMenu* w, const QString& id)
    {
        const int row = w ? test::ListRowOf(w, id) : -1;
        if (row < 1)
            return false;
        w->grdScene->setCurrentCell(row - 1, 0);
        w->grdScene_Click();
        return true;
    }
    bool listed(short level, const QString& id) { return test::ListRowOf(list(level), id) >= 1; }
    // A copy of a lesson made in its list at the highest level.
    QString copyLesson(const char* key, const QString& name, Told& told)
    {
        frmTacticsSubMenu* w = list(3);
        if (!choose(w, U(key)))
            return {};
        dialogs.inputAnswers = {name};
        w->btnCopy->click();
        told = {name, Trim(gSceneHeader.dt024), Trim(gSceneHeader.dt025), gSceneHeader.dt007};
        return Trim(gSceneHeader.Scene_ID);
    }
    // The highest level that lists a scene of the kind.
    static short levelOf(bool sections) { return sections ? 3 : 1; }

    // Opens the scene from its list on the level's board (level 1 the
    // editor, else the viewer).
    QWidget* openFromList(short level, const QString& id)
    {
        frmTacticsSubMenu* w = list(level);
        if (!choose(w, id))
            return nullptr;
        w->Picture1_Click();
        test::WindowRoad::Settle();
        if (level == 1)
            return forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
        return forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    }
    // "設定" › texts and length › "変更" on the editor.
    void editorSettings(frmAnimationMake* e, Told& told)
    {
        told.name = fresh("エディタの名前");
        told.subject = fresh("エディタの課題");
        told.seconds = 4 + step;
        e->btnfraAnime[0]->click();
        e->txtTimeExp1->setText(told.name);
        e->txtTimeExp2->setText(told.subject);
        e->txtTimeTime3->setText(QString::number(told.seconds));
        e->Command4->click();
    }
    static bool chooseInCombo(QComboBox* combo, const QString& name)
    {
        const int at = combo->findText(name);
        if (at < 0) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            ADD_FAILURE() << "not in the combo: " << name.toStdString() << " among " << items.join(u'|').toStdString();
            return false;
        }
        // Another item first, so that the choice of the scene is a change.
        if (combo->currentIndex() == at)
            combo->setCurrentIndex(at == 0 ? 1 : 0);
        combo->setCurrentIndex(at);
        return Trim(gSceneHeader.dt023) == name;
    }

    // ---- Strategy diagrams ----
    frmTboardCtrl* diagrams(short level)
    {
        road.Reset();
        road.MainMenu(11)->btnTboard[size_t(level - 1)]->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        EXPECT_TRUE(w);
        return w;
    }
    static short rowOf(frmTboardCtrl* w, const QString& id)
    {
        for (int r = 1; w && r < w->Grid().Rows(); ++r)
            if (Trim(w->Grid().TextMatrix(r, 17)) == id)
                return short(r);
        return -1;
    }
    bool diagramListed(short level, const QString& id) { return rowOf(diagrams(level), id) >= 1; }
};

}  // namespace

TEST_F(HeaderRoads, ScenesKeepWhatTheUserSetOnEveryRoad)
{
    struct Kind {
        const char* lesson;
        bool sections;
    };
    for (const Kind kind : {Kind{"CornerKick02", false}, Kind{"CornerKick01", true}}) {
        SCOPED_TRACE(kind.lesson);
        const short marker = kind.sections ? 2 : 0;
        const short level = levelOf(kind.sections);
        Told told;
        QString id = copyLesson(kind.lesson, fresh("写し"), told);
        ASSERT_FALSE(id.isEmpty());
        expectKept(id, told, marker, "複製");

        // The board of a direct entry with the scene chosen in its combo;
        // null for a scene of sections, which those combos do not offer.
        auto direct = [&](auto open) -> decltype(open()) {
            if (kind.sections)
                return nullptr;
            road.Reset();
            auto* b = open();
            if (!b || !chooseInCombo(b->cmbTheme, told.name)) {
                ADD_FAILURE() << "not chosen on the direct entry";
                return nullptr;
            }
            return b;
        };
        const std::vector<Road> steps = {
            {"データ選択 変更",
             [&] {
                 frmTacticsSubMenu* w = list(level);
                 ASSERT_TRUE(choose(w, id));
                 changeTexts(w, told);
             }},
            {"一覧からのエディタ 設定 変更 保存",
             [&] {
                 if (kind.sections)
                     return;  // not listed at the level that opens the editor
                 auto* e = qobject_cast<frmAnimationMake*>(openFromList(1, id));
                 ASSERT_TRUE(e);
                 editorSettings(e, told);
                 e->btnDataSave->click();
                 dialogs.messageAnswers = {MsgResult::Yes};  // "終了しますか？"
                 e->Command2->click();
                 test::WindowRoad::Settle();
                 // Back in the list: its row and its "変更" keep the saved texts.
                 auto* w = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
                 ASSERT_TRUE(w);
                 EXPECT_EQ(Trim(w->Grid().TextMatrix(test::ListRowOf(w, id), 2)), told.name);
                 EXPECT_EQ(w->txtScene->text(), told.name);
                 w->btnChange->click();
             }},
            {"一覧からのビューア 保存",
             [&] {
                 auto* v = qobject_cast<frmAnimationPitch*>(openFromList(3, id));
                 ASSERT_TRUE(v);
                 v->btnDataSave->click();
                 dialogs.messageAnswers = {MsgResult::Yes};
                 v->Command2->click();
                 test::WindowRoad::Settle();
             }},
            {"入門１ 設定 変更 更新",
             [&] {
                 frmAnimationMake* e = direct([&] { return road.DirectEditor(11); });
                 if (!e)
                     return;
                 editorSettings(e, told);
                 e->btnDataProc[1]->click();
                 // The combo names the scene as saved; chosen again, it
                 // opens as saved and "更新" stores it as it is.
                 ASSERT_TRUE(chooseInCombo(e->cmbTheme, told.name));
                 e->btnDataProc[1]->click();
             }},
            {"入門２ 更新",
             [&] {
                 if (frmAnimationPitch* v = direct([&] { return road.DirectViewer(11); }))
                     v->btnDataProc[1]->click();
             }},
            {"データ選択 ファイルから入力",
             [&] {
                 frmTacticsSubMenu* w = list(level);
                 ASSERT_TRUE(choose(w, id));
                 const QString file = roots.base() + QStringLiteral("/scene%1.csv").arg(step);
                 dialogs.messageAnswers = {MsgResult::Yes};
                 dialogs.fileAnswers = {file};
                 w->btnOutput->click();
                 // The read scene: a new scene of its own, with what the
                 // file holds and the name typed.
                 Told read = told;
                 read.name = fresh("読んだ場面");
                 dialogs.messageAnswers = {MsgResult::Yes};
                 dialogs.fileAnswers = {file};
                 dialogs.inputAnswers = {read.name};
                 w->btnInput->click();
                 const QString readId = Trim(w->Grid().TextMatrix(gSelGridRow, 17));
                 ASSERT_NE(readId, id);
                 expectKept(readId, read, marker, "read");
                 // Chosen again and changed in the list where it was read.
                 w->grdScene->setCurrentCell(gSelGridRow - 1, 0);
                 w->grdScene_Click();
                 read.note = fresh("読んだ場面の説明");
                 w->txtExp[0]->setText(read.note);
                 w->btnChange->click();
                 expectKept(readId, read, marker, "read and changed");
             }},
            {"入門１ 追加",
             [&] {
                 frmAnimationMake* e = direct([&] { return road.DirectEditor(11); });
                 if (!e)
                     return;
                 told.name = fresh("追加した場面");
                 told.subject = U("テーマ　戦術分析の作成");
                 dialogs.messageAnswers = {MsgResult::Yes};
                 dialogs.inputAnswers = {told.name};
                 e->btnDataProc[0]->click();
                 id = Trim(gSceneHeader.Scene_ID);
             }},
            {"入門２ 追加",
             [&] {
                 frmAnimationPitch* v = direct([&] { return road.DirectViewer(11); });
                 if (!v)
                     return;
                 told.name = fresh("ビューアで追加した場面");
                 told.subject = U("テーマ　戦術分析の作成");
                 told.seconds = gSceneSeconds;
                 dialogs.messageAnswers = {MsgResult::Yes};
                 dialogs.inputAnswers = {told.name};
                 v->btnDataProc[0]->click();
                 id = Trim(gSceneHeader.Scene_ID);
             }},
            {"データ選択 複製",
             [&] {
                 frmTacticsSubMenu* w = list(level);
                 ASSERT_TRUE(choose(w, id));
                 told.name = fresh("写しの写し");
                 dialogs.inputAnswers = {told.name};
                 w->btnCopy->click();
                 id = Trim(gSceneHeader.Scene_ID);
             }},
        };
        // Twice through, so that every road saves again after every other.
        // None of them moves the scene out of the list it is in.
        for (int round = 0; round < 2; ++round)
            for (const Road& r : steps)
                if (!runRoad(r, id, told, marker, U("次に一覧を開くときから")))
                    return;

        // The program opened again: the stored scene as set, listed at the
        // levels of its kind.
        road.Reset();
        test::ResetProgramState();
        EXPECT_EQ(listed(1, id), !kind.sections);
        EXPECT_TRUE(listed(3, id));
        expectKept(id, told, marker, "reopened");
    }
}

TEST_F(HeaderRoads, DiagramsKeepWhatTheUserSetAndSayWhenTheyLeaveAList)
{
    // A copy of a built-in diagram made at the easiest level stays in that list.
    frmTboardCtrl* w = diagrams(1);
    ASSERT_TRUE(w);
    const short builtin = rowOf(w, QStringLiteral("Sakusen01"));
    ASSERT_GE(builtin, 1);
    w->ClickRow(builtin);
    Told told;
    told.name = fresh("作戦図の写し");
    dialogs.inputAnswers = {told.name};
    w->btnCopy->click();
    QString id = Trim(gSceneHeader.Scene_ID);
    told.subject = Trim(gSceneHeader.dt024);
    told.note = Trim(gSceneHeader.dt025);
    told.seconds = gSceneHeader.dt007;
    const std::optional<Stored> copied = StoredHeader(id);
    ASSERT_TRUE(copied);
    short marker = copied->marker;
    expectKept(id, told, marker, "複製");
    EXPECT_TRUE(diagramListed(1, id)) << "copied";

    auto change = [&](short level) {
        frmTboardCtrl* l = diagrams(level);
        ASSERT_TRUE(l);
        const short row = rowOf(l, id);
        ASSERT_GE(row, 1);
        l->ClickRow(row);
        changeTexts(l, told);
    };
    // Written to a file from the list at level 2, read in at a level.
    auto readIn = [&](short level) {
        frmTboardCtrl* l = diagrams(2);
        ASSERT_TRUE(l);
        l->ClickRow(rowOf(l, id));
        const QString file = roots.base() + QStringLiteral("/diagram%1.csv").arg(step);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        l->btnOutput->click();
        l = diagrams(level);
        ASSERT_TRUE(l);
        told.name = fresh("読んだ作戦図");
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        dialogs.inputAnswers = {told.name};
        l->btnInput->click();
        id = Trim(l->Grid().TextMatrix(gSceneGridRow, 17));
    };
    const std::vector<Road> steps = {
        {"作戦図データ 変更 (簡単操作)", [&] { change(1); }, false},
        {"作戦図 保存 (簡単操作)",
         [&] {
             frmTboardCtrl* l = diagrams(1);
             ASSERT_TRUE(l);
             const short row = rowOf(l, id);
             ASSERT_GE(row, 1);
             l->ClickRow(row);
             l->Picture1_Click();
             test::WindowRoad::Settle();
             auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
             ASSERT_TRUE(b);
             // A display switch turned on is saved with the diagram.
             ASSERT_TRUE(b->chkShoot);
             b->chkShoot->click();
             b->btnDataSave->click();
             const QString flags = StoredHeader(id)->flags;
             EXPECT_EQ(flags.mid(3, 1), QStringLiteral("1")) << flags.toStdString();
             marker = 2;
             dialogs.messageAnswers = {MsgResult::Yes};
             b->close();
             test::WindowRoad::Settle();
             // Back in the list: the row keeps the saved texts until the
             // list is opened again.
             EXPECT_EQ(Trim(l->Grid().TextMatrix(rowOf(l, id), 2)), told.name);
             EXPECT_EQ(Trim(l->Grid().TextMatrix(rowOf(l, id), 30)), flags);
             EXPECT_EQ(l->txtScene->text(), told.name);
             l->btnChange->click();
         },
         true},
        {"作戦図データ 変更 (普通操作)", [&] { change(2); }, false},
        {"入門 作戦図 更新",
         [&] {
             road.Reset();
             frmSimpleTboard* b = road.StrategyBoard(3);
             ASSERT_TRUE(b);
             ASSERT_TRUE(chooseInCombo(b->cmbTheme, told.name));
             b->btnDataProc[1]->click();
             ASSERT_TRUE(chooseInCombo(b->cmbTheme, told.name));
             b->btnDataProc[1]->click();
         },
         false},
        {"作戦図 ファイルから入力 (普通操作)", [&] { readIn(2); }, false},
        {"作戦図 ファイルから入力 (簡単操作)", [&] { readIn(1); }, true},
        {"入門 作戦図 追加",
         [&] {
             road.Reset();
             frmSimpleTboard* b = road.StrategyBoard(3);
             ASSERT_TRUE(b);
             ASSERT_TRUE(chooseInCombo(b->cmbTheme, told.name));
             told.name = fresh("追加した作戦図");
             told.subject = U("テーマ　作戦図の作成");
             // A new diagram takes the board's time.
             told.seconds = gSceneSeconds;
             dialogs.messageAnswers = {MsgResult::Yes};
             dialogs.inputAnswers = {told.name};
             b->btnDataProc[0]->click();
             id = Trim(gSceneHeader.Scene_ID);
         },
         false},
        {"作戦図データ 複製 (普通操作)",
         [&] {
             frmTboardCtrl* l = diagrams(2);
             ASSERT_TRUE(l);
             l->ClickRow(rowOf(l, id));
             told.name = fresh("作戦図の写しの写し");
             dialogs.inputAnswers = {told.name};
             l->btnCopy->click();
             id = Trim(gSceneHeader.Scene_ID);
         },
         false},
        {"作戦図データ 変更 (上級操作)", [&] { change(3); }, false},
    };
    for (const Road& r : steps)
        if (!runRoad(r, id, told, marker, kMovedOut))
            return;

    // The program opened again: listed where the save said.
    road.Reset();
    test::ResetProgramState();
    EXPECT_FALSE(diagramListed(1, id));
    EXPECT_TRUE(diagramListed(2, id));
    EXPECT_TRUE(diagramListed(3, id));
    expectKept(id, told, marker, "reopened");
}

TEST_F(HeaderRoads, AChangeInTheDataSelectionKeepsTheSectionsMarker)
{
    // A scene of sections changed in the data selection, also one read from
    // a file at the easiest level and chosen again: it stays listed at the
    // highest level only, and its first save there keeps it so.
    Told told;
    const QString id = copyLesson("CornerKick01", fresh("区間のある写し"), told);
    ASSERT_FALSE(id.isEmpty());
    frmTacticsSubMenu* w = list(3);
    ASSERT_TRUE(choose(w, id));
    const QString file = roots.base() + QStringLiteral("/sections.csv");
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    w->btnOutput->click();
    w->txtScene->setText(told.name = fresh("変更した名前"));
    w->btnChange->click();
    expectKept(id, told, 2, "変更");

    w = list(1);
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file};
    dialogs.inputAnswers = {fresh("読んだ場面")};
    w->btnInput->click();
    const QString readId = Trim(w->Grid().TextMatrix(gSelGridRow, 17));
    w->grdScene->setCurrentCell(gSelGridRow - 1, 0);
    w->grdScene_Click();
    w->txtKadai->setText(fresh("読んだ場面の分析事項"));
    w->btnChange->click();
    ASSERT_TRUE(StoredHeader(readId));
    EXPECT_EQ(StoredHeader(readId)->marker, 2);
    EXPECT_FALSE(listed(1, readId));
    EXPECT_FALSE(listed(1, id));
    EXPECT_FALSE(listed(2, id));
    EXPECT_TRUE(listed(3, id));
}

TEST_F(HeaderRoads, ASaveThatMovesASceneOutOfItsListSaysWhere)
{
    // A scene of sections stored as listed at every level (as an earlier
    // version stored such scenes), opened on the editor at the easiest level
    // and saved there: the save stores the sections marker and says where
    // the scene is listed from now on.
    Told told;
    const QString id = copyLesson("CornerKick01", fresh("区間のある写し"), told);
    ASSERT_FALSE(id.isEmpty());
    gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt042 = 0 WHERE RTRIM(Scene_ID) = ?"), {id});
    auto* e = qobject_cast<frmAnimationMake*>(openFromList(1, id));
    ASSERT_TRUE(e);
    editorSettings(e, told);
    dialogs.messages.clear();
    e->btnDataSave->click();
    expectKept(id, told, 2, "saved");
    EXPECT_EQ(dialogs.messages,
              QStringList{U("区間のある場面なので、次に一覧を開くときからは「上級操作」のデータ選択に表示されます。")});
    // Saved again: it has left the list already, nothing more is said.
    dialogs.messages.clear();
    e->btnDataSave->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    dialogs.messageAnswers = {MsgResult::Yes};
    e->Command2->click();
    test::WindowRoad::Settle();

    road.Reset();
    test::ResetProgramState();
    EXPECT_FALSE(listed(1, id));
    EXPECT_FALSE(listed(2, id));
    EXPECT_TRUE(listed(3, id));
    expectKept(id, told, 2, "reopened");
}

TEST_F(HeaderRoads, ANewDiagramStaysInTheListItWasMadeIn)
{
    // "新規に作成する" at the easiest level: the player setup window saves
    // the new diagram of ten tactics; it is listed where it was made until a
    // save over it says otherwise.
    frmTboardCtrl* w = diagrams(1);
    ASSERT_TRUE(w);
    w->btnAdd->click();
    test::WindowRoad::Settle();
    auto* setup = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
    ASSERT_TRUE(setup);
    const QString name = fresh("新しい作戦図");
    const QString subject = fresh("新しい作戦図のテーマ");
    setup->txtName->setText(name);
    setup->txtTheme->setText(subject);
    setup->btnMotionMake->click();
    test::WindowRoad::Settle();
    const QString id = Trim(gSceneHeader.Scene_ID);
    const std::optional<Stored> s = StoredHeader(id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, name);
    EXPECT_EQ(s->subject, subject);
    EXPECT_LT(s->marker, 2);
    if (auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"))) {
        dialogs.messageAnswers = {MsgResult::Yes};
        b->close();
        test::WindowRoad::Settle();
    }
    road.Reset();
    test::ResetProgramState();
    EXPECT_TRUE(diagramListed(1, id));
    EXPECT_TRUE(diagramListed(2, id));
}
