// The window side every scene board shares, driven like a user on the
// viewer, the scene editor and the strategy board: Esc drops the selected
// piece, the close question keeps the board open on "いいえ", a board the
// main menu opened goes back to the menu when it closes, and the photo
// matching's handles and lines look the same on every board.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/BoardWindow.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "shell/ui/frmMainMenu.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

class BoardWindowRoad : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// A board as the user reaches it from the main menu, with its end button.
struct Board {
    const char* name;
    std::function<BoardWindow*(test::WindowRoad&)> open;
    std::function<QPushButton*(BoardWindow*)> endButton;
};

const Board kBoards[] = {
    {"frmAnimationPitch", [](test::WindowRoad& r) -> BoardWindow* { return r.DirectViewer(11); },
     [](BoardWindow* b) { return static_cast<frmAnimationPitch*>(b)->Command2; }},
    {"frmAnimationMake", [](test::WindowRoad& r) -> BoardWindow* { return r.DirectEditor(11); },
     [](BoardWindow* b) { return static_cast<frmAnimationMake*>(b)->Command2; }},
    {"frmSimpleTboard",
     [](test::WindowRoad& r) -> BoardWindow* {
         frmMainMenu* menu = r.MainMenu(11);
         menu->findChild<QPushButton*>(QStringLiteral("btnTboard_3"))->click();
         test::WindowRoad::Settle();
         return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
     },
     [](BoardWindow* b) { return static_cast<frmSimpleTboard*>(b)->btnEnd; }},
};

void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A right click on a player marker, as the mouse gives it: the facing
// picker opens for the player.
void RightClickMarker(PieceImage* marker)
{
    emit marker->MouseDown(Qt::RightButton, Qt::NoModifier, 5, 5);
    emit marker->MouseUp(Qt::RightButton, Qt::NoModifier, 5, 5);
}

}  // namespace

TEST_F(BoardWindowRoad, EscDropsTheSelectedPlayerAndItsFacingEditOtherKeysKeepThem)
{
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.name);
        road.Reset();
        BoardWindow* b = board.open(road);
        ASSERT_TRUE(b);
        RightClickMarker(b->imgPly1[5]);
        ASSERT_EQ(gSelectedPiece.kind, 1);
        ASSERT_EQ(gSelectedPiece.team1Player, 5);
        ASSERT_EQ(gAngleEditPlayer1, 5);
        ASSERT_FALSE(b->picPlayerAngle->isHidden());

        Key(b, Qt::Key_A);
        EXPECT_EQ(gSelectedPiece.kind, 1);
        EXPECT_EQ(gAngleEditPlayer1, 5);
        EXPECT_FALSE(b->picPlayerAngle->isHidden());

        Key(b, Qt::Key_Escape);
        EXPECT_EQ(gSelectedPiece.kind, 9);
        EXPECT_EQ(gAngleEditPlayer1, 0);
        EXPECT_TRUE(b->picPlayerAngle->isHidden());
    }
}

TEST_F(BoardWindowRoad, TheCloseQuestionKeepsTheBoardOnNoAndReturnsToTheMenuOnYes)
{
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.name);
        road.Reset();
        BoardWindow* b = board.open(road);
        ASSERT_TRUE(b);
        const QString name = QString::fromLatin1(board.name);

        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::No};
        board.endButton(b)->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しますか？")});
        ASSERT_TRUE(forms::IsLoaded(name));
        EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(b));
        EXPECT_EQ(gBoardReady, 1);

        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        board.endButton(b)->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しますか？")});
        EXPECT_FALSE(forms::IsLoaded(name));
        EXPECT_EQ(gBoardForm, nullptr);
        EXPECT_EQ(gBoardReady, 0);
        QWidget* menu = forms::Find(QStringLiteral("frmMainMenu"));
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
    }
}

TEST_F(BoardWindowRoad, EveryBoardHasTheSameCorrespondenceHandlesAndLines)
{
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.name);
        road.Reset();
        BoardWindow* b = board.open(road);
        ASSERT_TRUE(b);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(b->lblLine1.Exists(i) && b->lblLine2.Exists(i) && b->linImg.Exists(i));
            EXPECT_EQ(b->lblLine1[i]->size(), QSize(13, 13));
            EXPECT_EQ(b->lblLine1[i]->BorderStyle(), 1);
            EXPECT_EQ(b->lblLine2[i]->BorderStyle(), 1);
            EXPECT_EQ(b->lblLine1[i]->BackColor(), QColor(255, 255, 255));
            EXPECT_EQ(b->lblLine2[i]->BackColor(), QColor(128, 255, 128));
            EXPECT_TRUE(b->lblLine1[i]->isHidden());
            EXPECT_TRUE(b->linImg[i]->isHidden());
            EXPECT_EQ(b->linImg[i]->parentWidget(), b->Picture1);
            // Light orange (BGR &HC0E0FF), clear on the green pitch and on a photo.
            EXPECT_EQ(b->linImg[i]->BorderColor, QColor(0xFF, 0xE0, 0xC0));
        }
    }
}
