// Choosing another scene in a board's scene combo while the current scene
// holds changes: the viewer, the scene editor and the strategy board ask
// whether to save first, and each answer does what it says.
#include "board/ui/BoardControls.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneList.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Both tests compare this with the recorded messages as a whole string, so a change of wording in
// the program has to be made here too.
const QString kSave = QStringLiteral("データは変更されています。保存しますか？");

// sendEvent delivers at once and does not take the event over, so both events can live on the
// stack and the widget has handled them when this returns.
void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A player marker dragged by the mouse.
void Drag(PieceImage* marker, int dx, int dy)
{
    // The marker's signals are emitted directly, with no real mouse event behind them. The offset
    // is added to the press point: Drag(marker, 20, 10) presses at 5,5 and moves and releases at
    // 25,15.
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5 + dx, 5 + dy);
}

// The next entry of the combo chosen with the arrow key, as a user does;
// returns the chosen entry's text.
QString ChooseAnother(QComboBox* combo)
{
    const int from = combo->currentIndex();
    // On the last entry the choice goes back instead: with 4 entries and index 3 chosen, to is 2.
    // A combo with a single entry would give -1 and an empty text, so callers need at least two.
    const int to = from + 1 < combo->count() ? from + 1 : from - 1;
    // Read before the key goes out: a scene saved as new on the way is added to the combo, and the
    // index could then stand for another entry.
    const QString text = combo->itemText(to);
    combo->setFocus();
    Key(combo, to > from ? Qt::Key_Down : Qt::Key_Up);
    test::WindowRoad::Settle();
    return text;
}

// Loads gSceneList anew before searching, so a scene just saved is found without help from the
// window. Entries count from 1 up to and including gSceneCount.
bool Listed(const QString& name)
{
    LoadSceneList();
    for (int i = 1; i <= gSceneCount; ++i)
        if (Trim(gSceneList[i].dt023) == name)
            return true;
    return false;
}

// One board as the cases drive it: opened on a built-in scene, changed the
// way a user changes it, its scene combo and its save-as-new question.
struct Board {
    const char* name;
    std::function<QWidget*(test::WindowRoad&)> open;
    // Must leave gSceneDirty at 1; the test asserts this before it chooses another scene.
    std::function<void(QWidget*)> change;
    std::function<QComboBox*(QWidget*)> combo;
    QString asNew;
};

// The static_casts are unchecked, so a row's change and combo may only be given the window that
// the same row's open returned.
std::vector<Board> Boards()
{
    const QString sceneAsNew = QStringLiteral("新しい戦術分析データとして登録しますか？");
    return {
        {"viewer", [](test::WindowRoad& road) -> QWidget* { return road.DirectViewer(11); },
         [](QWidget* w) { Drag(static_cast<frmAnimationPitch*>(w)->imgPly1[5], 20, 10); },
         [](QWidget* w) { return static_cast<frmAnimationPitch*>(w)->cmbTheme; }, sceneAsNew},
        {"editor", [](test::WindowRoad& road) -> QWidget* { return road.DirectEditor(11); },
         [](QWidget* w) { Drag(static_cast<frmAnimationMake*>(w)->imgPly1[5], 20, 10); },
         [](QWidget* w) { return static_cast<frmAnimationMake*>(w)->cmbTheme; }, sceneAsNew},
        {"strategy board",
         [](test::WindowRoad& road) -> QWidget* {
             frmMainMenu* menu = road.MainMenu(11);
             menu->findChild<QPushButton*>(QStringLiteral("btnTboard_3"))->click();
             test::WindowRoad::Settle();
             // Found by its form name after the events have settled; a null result stops the test
             // at its ASSERT_TRUE.
             return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
         },
         [](QWidget* w) {
             auto* b = static_cast<frmSimpleTboard*>(w);
             b->txtInfo1->setText(QStringLiteral("ここで数的優位"));
             b->btnInfo->click();
         },
         [](QWidget* w) { return static_cast<frmSimpleTboard*>(w)->cmbTheme; },
         QStringLiteral("新しい作戦図として登録しますか？")},
    };
}

// Members are destroyed in reverse order, so road goes first, while the scripted dialogs and the
// temporary folders still exist. Keep this order.
class SceneChoice : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(SceneChoice, AnotherSceneChosenOverAChangedBuiltInSceneIsLoadedOnlyAfterTheSaveQuestion)
{
    struct Case {
        const char* what;
        bool change;
        // Answers in the order the questions come: the save question first, then the board's
        // save-as-new question.
        std::deque<MsgResult> answers;
        bool asNewAsked;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, {}, false, false},
        {"No drops the changes", true, {MsgResult::No}, false, false},
        {"Yes, then no new scene", true, {MsgResult::Yes, MsgResult::No}, true, false},
        {"Yes, saved as new", true, {MsgResult::Yes, MsgResult::Yes}, true, true},
    };
    // Runs on across boards and cases, because the fixture's folders last for the whole test. With
    // 3 boards and 4 cases the names end in 0 to 11, so a scene kept in one round cannot pass for
    // that of a later one.
    int n = 0;
    for (const Board& board : Boards()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(board.name) + ": " + c.what);
            road.Reset();
            QWidget* w = board.open(road);
            ASSERT_TRUE(w);
            QComboBox* combo = board.combo(w);
            ASSERT_GE(combo->count(), 2);
            ASSERT_GT(gDataSource, 10);  // a built-in scene
            const QString before = Trim(gSceneHeader.dt023);
            if (c.change) {
                board.change(w);
                ASSERT_EQ(gSceneDirty, 1);
            }
            // Cleared only after the opening and the change, so the list holds just what the
            // choice itself raises.
            dialogs.messages.clear();
            dialogs.messageAnswers = c.answers;
            const QString name = QStringLiteral("選ぶ前に残した場面%1").arg(n++);
            // Given in every case, even where no name should be asked for; Listed(name) then shows
            // whether anything was stored under it.
            dialogs.inputAnswers = {name};

            const QString chosen = ChooseAnother(combo);

            QStringList asked;
            if (c.change)
                asked << kSave;
            if (c.asNewAsked)
                asked << board.asNew;
            // The whole list is compared, so an extra box or a wrong order fails as well as a
            // missing question.
            EXPECT_EQ(dialogs.messages, asked);
            // Every answer goes on to the chosen scene, unchanged.
            EXPECT_NE(chosen.toStdString(), before.toStdString());
            EXPECT_EQ(Trim(gSceneHeader.dt023).toStdString(), chosen.toStdString());
            EXPECT_EQ(combo->currentText().toStdString(), chosen.toStdString());
            EXPECT_EQ(gSceneDirty, 0);
            EXPECT_EQ(Listed(name), c.saved);
            // The combo lists the scene kept as new.
            EXPECT_EQ(combo->findText(name) >= 0, c.saved);
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
            w->close();
            test::WindowRoad::Settle();
        }
    }
}

// The rounds depend on their order: Yes stores player 3's move, and No then checks that this move
// is still stored while player 4's later one is gone.
TEST_F(SceneChoice, YesOverwritesTheUsersOwnSceneBeforeTheChosenOneLoads)
{
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    // The built-in scene kept as the user's own.
    const QString own = QStringLiteral("自分の場面");
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {own};
    e->btnDataProc[0]->click();
    test::WindowRoad::Settle();
    ASSERT_EQ(Trim(gSceneHeader.dt023), own);
    // The first test takes a source above 10 as built-in. Below it the scene is the user's own,
    // and Yes is expected to overwrite it with no save-as-new question.
    ASSERT_LT(gDataSource, 10);
    ASSERT_EQ(e->cmbTheme->currentText(), own);

    // A player moved and registered at point 60.
    e->txtPoint->setText(QStringLiteral("60"));
    e->txtPoint_KeyDown(13);
    Drag(e->imgPly1[3], 25, 15);
    e->btnKeyFr[1]->click();
    ASSERT_EQ(gSceneDirty, 1);
    // A copy, not a reference, as the scene loads below replace the motion data it is compared
    // with.
    const PlayerMotionRec moved = gTeam1Motion(3, 60);

    PlayerMotionRec dropped{};
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        if (answer == MsgResult::No) {
            // The saved scene changed once more: another player moved.
            e->txtPoint->setText(QStringLiteral("60"));
            e->txtPoint_KeyDown(13);
            Drag(e->imgPly1[4], 30, 5);
            e->btnKeyFr[1]->click();
            ASSERT_EQ(gSceneDirty, 1);
            dropped = gTeam1Motion(4, 60);
        }
        dialogs.messages.clear();
        dialogs.messageAnswers = {answer};
        const QString chosen = ChooseAnother(e->cmbTheme);
        EXPECT_EQ(dialogs.messages, QStringList{kSave});
        EXPECT_EQ(Trim(gSceneHeader.dt023).toStdString(), chosen.toStdString());
        EXPECT_EQ(gSceneDirty, 0);
        // Back to the user's own scene: it opens as it was saved.
        dialogs.messages.clear();
        // Chosen by name, since the own scene need not be next to the current entry. If it were
        // missing, findText would give -1 and the name check below would fail.
        e->cmbTheme->setCurrentIndex(e->cmbTheme->findText(own));
        test::WindowRoad::Settle();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        ASSERT_EQ(Trim(gSceneHeader.dt023), own);
        EXPECT_EQ(gTeam1Motion(3, 60).dt007, moved.dt007);
        EXPECT_EQ(gTeam1Motion(3, 60).dt008, moved.dt008);
        if (answer == MsgResult::No) {
            // Fails only if both fields equal the dropped move; one of them matching by chance is
            // allowed.
            EXPECT_FALSE(gTeam1Motion(4, 60).dt007 == dropped.dt007 && gTeam1Motion(4, 60).dt008 == dropped.dt008);
        }
    }
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    e->Command2->click();
    test::WindowRoad::Settle();
}
