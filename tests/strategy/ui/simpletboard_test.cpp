/*
 * Drives the tactics board through real windows, from a click in the main menu to the open board,
 * either directly or by way of the diagram list. The tests then press the board's controls and
 * compare what the widgets show with the globals behind them, mainly gTacticNo, gCurrentPoint and
 * gTimePoints. Tactics and placements count from 0 in these globals, and a time point is ten times
 * the tactic plus the placement. Questions and input boxes are answered from queues in the
 * scripted dialogs, so an answer has to be queued before the click that asks for it.
 */
#include "strategy/ui/frmSimpleTboard.h"

#include "app/HelpText.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/ui/ShowFrame.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/ui/TableGridCells.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/WindowRoad.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Reads the colour through the widget's own background role, since a button and a label need not
// use the same palette entry.
QColor BackOf(const QWidget* w) { return w->palette().color(w->backgroundRole()); }

class StrategyBoard : public ::testing::Test {
protected:
    // The board of a main-menu entry: 0..2 through the diagram list (the
    // first row, or the row of sceneId, opened by its horizontal preview),
    // 3 and 4 directly.
    frmSimpleTboard* open(int entry, const QString& sceneId = QStringLiteral("Sakusen01"))
    {
        // Starts from a fresh state each time, which lets one test open several menu entries in a
        // loop.
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        menu->btnTboard[size_t(entry)]->click();
        test::WindowRoad::Settle();
        if (entry <= 2) {
            auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            if (!list)
                return nullptr;
            // Row 0 holds the headings, so the search starts at 1. Column 17 holds the scene id.
            for (int r = 1; r < list->Grid().Rows(); ++r)
                if (Trim(list->Grid().TextMatrix(r, 17)) == sceneId)
                    list->ClickRow(short(r));
            list->Picture1_Click();
            test::WindowRoad::Settle();
        }
        return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    }
    // Sends the press without a release: the play button reacts to the button going down, and its
    // left and right buttons have to be told apart, which click() cannot do.
    static void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(4, 4);
        QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A label has no click(), so a release of the left button is sent in its place. The release
    // carries NoButton as the buttons still held, as Qt reports it.
    static void clickLabel(QWidget* w)
    {
        const QPointF at(4, 4);
        QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Members are destroyed in reverse order, so the windows' road goes first and the temporary
    // folders last.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

// Entries 3 and 4 differ in two things only among those checked: entry 3 hides fraPlayerDisp and
// has its slider frame at 156 instead of 204. Positions are design units divided by 15, so the
// first placement button stands at 180 / 15 = 12 pixels.
TEST_F(StrategyBoard, DirectEntriesListTheDiagramsOnAVerticalPitch)
{
    for (int entry : {3, 4}) {
        SCOPED_TRACE(entry);
        frmSimpleTboard* b = open(entry);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->windowTitle(), U("作戦図"));
        EXPECT_EQ(b->mHelpKey, QStringLiteral("frmSimpleTboard01"));
        EXPECT_EQ(b->cmbTheme->currentText(), U("作戦図作成　システム基本"));
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("Sakusen01"));
        EXPECT_TRUE(b->optPitch[1]->isChecked());
        EXPECT_EQ(gPitchView.gPitchOrientation, 1);
        EXPECT_FALSE(b->fraTheme->isHidden());
        EXPECT_TRUE(b->btnDataSave->isHidden());
        EXPECT_TRUE(b->Frame1->isHidden());
        EXPECT_EQ(b->fraPlayerDisp->isHidden(), entry == 3);
        EXPECT_EQ(b->fraSlider->x(), entry == 3 ? 156 : 204);
        EXPECT_EQ(b->PlacementLeft(0), 180 / 15);
        // Tactic 1, placement 1.
        EXPECT_EQ(gTacticNo, 0);
        EXPECT_EQ(gCurrentPoint, 0);
        EXPECT_EQ(BackOf(b->lblTactics[0]), QColor(255, 0, 0));
        EXPECT_EQ(b->lblScene->text(), U("作戦1  4-4-2システム"));
    }
}

// The category chosen in the main menu decides both the sample the board opens with and the help
// section it shows. Categories 3, 5, 8 and 11 each have their own pair.
TEST_F(StrategyBoard, DirectEntriesStartOnTheCategorysSampleWithItsHelp)
{
    struct Case {
        short category;
        const char* sample;
        const char* help;
    };
    const Case cases[] = {{3, "BsSakusen01", "frmSimpleTboardBS01"},
                          {5, "FsSakusen01", "frmSimpleTboardFS01"},
                          {8, "M8Sakusen01", "frmSimpleTboardM801"},
                          {11, "Sakusen01", "frmSimpleTboard01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        road.Reset();
        // Installed after the reset and before the board opens, because the help items are checked
        // as soon as the window is there.
        ASSERT_TRUE(InstallShippedHelpFile());
        road.MainMenu(c.category)->btnTboard[4]->click();
        test::WindowRoad::Settle();
        auto* b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
        ASSERT_TRUE(b);
        EXPECT_EQ(gGameCategory, c.category);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.sample));
        EXPECT_EQ(b->mHelpKey, QString::fromLatin1(c.help));
        // The help panel lists the items of the board's own section.
        EXPECT_GE(b->cmbHelp->count(), 4);
        EXPECT_EQ(b->cmbHelp->itemText(0), U("この画面について"));
        EXPECT_EQ(gTacticNo, 0);
    }
}

// Opened from the list, the board shows Frame1 and hides the theme frame, the reverse of a direct
// entry, and the horizontal preview gives a horizontal pitch.
TEST_F(StrategyBoard, FromTheListTheBoardLaysOutOneDiagram)
{
    frmSimpleTboard* b = open(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mHelpKey, QStringLiteral("frmSimpleTboard02"));
    EXPECT_FALSE(b->Frame1->isHidden());
    EXPECT_TRUE(b->fraTheme->isHidden());
    EXPECT_EQ(b->fraSlider->pos(), QPoint(164, 96));
    EXPECT_TRUE(b->optPitch[0]->isChecked());
    EXPECT_EQ(b->lblHelp->text(), QString());
    // The placement row: "配置1".."配置10", 1.4 button widths apart; the first
    // has one wide store button and no clear button.
    for (int k = 0; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(b->btnKeyFr[k]->text(), QStringLiteral("配置%1").arg(k + 1));
        // The step between two buttons is 1.4 * 840 = 1176 units: button 0 stands at 120 / 15 = 8
        // pixels, and button 1 at 1296 / 15 = 86.4. The tolerance of 0.5 allows rounding to the
        // nearest whole pixel, but not cutting off 164.8 to 164 at button 2.
        EXPECT_NEAR(b->PlacementLeft(k), (120 + 1.4 * 840 * k) / 15.0, 0.5);
        EXPECT_EQ(b->btnKeyFr1[k]->text(), k == 0 ? U("設定") : U("設"));
    }
    EXPECT_TRUE(b->btnKeyFr2[0]->isHidden());
    EXPECT_EQ(b->btnKeyFr1[0]->width(), b->btnKeyFr[0]->width());
    // Closing asks first; back on the list.
    b->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_EQ(dialogs.messages.last(), U("終了しますか？"));
    EXPECT_TRUE(b->isVisible());
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    b->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));
    EXPECT_TRUE(forms::Find(QStringLiteral("frmTboardCtrl"))->isVisible());
}

TEST_F(StrategyBoard, PlacementsAreStoredLoadedClearedAndColoured)
{
    frmSimpleTboard* b = open(1);
    ASSERT_TRUE(b);
    // Index 2 is the third tactic, so its points run from 20 to 29 and the label reads "作戦 3".
    clickLabel(b->lblTactics[2]);
    EXPECT_EQ(gTacticNo, 2);
    EXPECT_EQ(BackOf(b->lblTactics[2]), QColor(255, 0, 0));
    EXPECT_EQ(BackOf(b->lblTactics[0]), QColor(255, 192, 255));
    EXPECT_EQ(b->Label1->text(), U("作戦 3"));
    // An empty placement cannot be loaded.
    b->btnKeyFr[4]->click();
    EXPECT_EQ(dialogs.messages.last(), U("配置が設定されておりません。"));
    EXPECT_EQ(gCurrentPoint, 20);
    // Stored: white with its clear button.
    b->btnKeyFr1[4]->click();
    // Tactic index 2 and placement index 4 give point 2 * 10 + 4 = 24. Its dt002 tells that the
    // placement is stored.
    EXPECT_EQ(gTimePoints[24].dt002, 1);
    EXPECT_EQ(gTimePoints[24].dt006, 0);
    EXPECT_EQ(BackOf(b->btnKeyFr[4]), QColor(255, 255, 255));
    EXPECT_FALSE(b->btnKeyFr2[4]->isHidden());
    EXPECT_EQ(BackOf(b->btnKeyFr[3]), QColor(128, 128, 128));
    EXPECT_EQ(gSceneDirty, 1);
    // Steps: previous finds placement 1, next placement 5.
    b->btnKeyFr3[0]->click();
    EXPECT_EQ(gCurrentPoint, 20);
    b->btnKeyFr3[1]->click();
    EXPECT_EQ(gCurrentPoint, 24);
    // Cleared: grey again, placement 1 current.
    b->btnKeyFr2[4]->click();
    EXPECT_EQ(gTimePoints[24].dt002, 0);
    EXPECT_EQ(BackOf(b->btnKeyFr[4]), QColor(128, 128, 128));
    EXPECT_TRUE(b->btnKeyFr2[4]->isHidden());
    EXPECT_EQ(gCurrentPoint, 20);
}

TEST_F(StrategyBoard, TacticCopyAndSettings)
{
    frmSimpleTboard* b = open(1);
    ASSERT_TRUE(b);
    clickLabel(b->lblTactics[4]);
    // Blanks around the number and its fraction are accepted: " 2.5 " is taken as tactic 2, whose
    // title then appears. Tactic 5, chosen above by index 4, is the target.
    dialogs.inputAnswers.push_back(QStringLiteral(" 2.5 "));
    b->btnCopy->click();
    EXPECT_EQ(dialogs.inputTitles.last(), U("コピー元の指定"));
    EXPECT_EQ(dialogs.prompts.last(), U("コピー元の作戦番号を入力してください。\r\n\r\n１から１０までの数字を入力します。"));
    EXPECT_EQ(b->lblScene->text(), U("作戦2  2-5-3システム"));
    // "5" names the tactic being copied to and is refused; "11" lies outside 1 to 10 and gets a
    // different message.
    dialogs.inputAnswers.push_back(QStringLiteral("5"));
    b->btnCopy->click();
    EXPECT_EQ(dialogs.messages.last(), U("違う作戦番号を入力してください"));
    dialogs.inputAnswers.push_back(QStringLiteral("11"));
    b->btnCopy->click();
    EXPECT_EQ(dialogs.messages.last(), U("１から１０までの数字を入力してください"));

    b->btnfraAnime[0]->click();
    EXPECT_FALSE(b->fraAnime->isHidden());
    EXPECT_EQ(Trim(b->txtTimeExp1->text()), U("作戦2  2-5-3システム"));
    // A play time of 0 is refused with the message for wrong numbers, and the panel stays open so
    // that the entry can be corrected.
    b->txtTimeTime3->setText(QStringLiteral("0"));
    b->Command5->click();
    EXPECT_EQ(dialogs.messages.last(), U("時間は数字で入力してください。"));
    EXPECT_FALSE(b->fraAnime->isHidden());
    b->txtTimeExp1->setText(U("新しい作戦"));
    b->txtTimeTime3->setText(QStringLiteral("2"));
    b->Command5->click();
    EXPECT_TRUE(b->fraAnime->isHidden());
    EXPECT_EQ(b->lblScene->text(), U("新しい作戦"));
    EXPECT_EQ(b->lblSceneLength->text(), U("2 秒"));
    // A refresh of the frame's section texts leaves the play time shown.
    ShowFrameInfo(2);
    EXPECT_EQ(b->lblSceneLength->text(), U("2 秒"));
}

TEST_F(StrategyBoard, OneStepPlaysToTheNextPlacementAndASecondPressStopsIt)
{
    frmSimpleTboard* b = open(1);
    ASSERT_TRUE(b);
    // The play clock reads this variable by reference, so the test decides how much time passes
    // between two ticks.
    long long clock = 0;
    b->SetPlayClockForTest([&clock] { return clock; });
    // Stores placements 2 and 3 and goes back to placement 1, which leaves two steps to play.
    b->btnKeyFr1[1]->click();
    b->btnKeyFr1[2]->click();
    b->btnKeyFr[0]->click();
    gSceneSeconds = 2.0;
    EXPECT_TRUE(b->btnPlay->isEnabled());

    press(b->btnPlay, Qt::RightButton);
    ASSERT_TRUE(b->IsPlaying());
    EXPECT_EQ(b->btnPlay->text(), U("停止"));
    EXPECT_FALSE(b->picPitch->isHidden());
    // The limit of 500 frames ends the loop if playing does not stop by itself.
    while (b->IsPlaying() && b->PlayFrames() < 500) {
        clock += 30;
        b->PlayTick();
    }
    // The step lasts 2 seconds and a tick adds 30 ms. After 66 ticks 1980 ms have passed; the 67th
    // reaches 2010 ms and ends the step.
    EXPECT_EQ(b->PlayFrames(), 67);
    EXPECT_EQ(gCurrentPoint, 1);
    EXPECT_EQ(b->btnPlay->text(), U("プレイ"));
    EXPECT_TRUE(b->picPitch->isHidden());
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("lblTimePos"))->x(), b->PlacementLeft(1));

    // The second press comes 300 ms into the step from placement 2. Playing stops, and the current
    // point is that of placement 3, not the one the step started from.
    press(b->btnPlay);
    clock += 300;
    b->PlayTick();
    press(b->btnPlay);
    b->PlayTick();
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 2);
}

TEST_F(StrategyBoard, ARefusedStepChangesNothingNotEvenTheView)
{
    frmSimpleTboard* b = open(1);
    ASSERT_TRUE(b);
    b->btnKeyFr1[2]->click();  // placement 3 stored, 2 empty
    b->btnKeyFr[0]->click();
    // Both differ from the usual 1, so a refused press that still set up the view for playing
    // would be noticed.
    gPitchView.gMirrorUD = -1;
    gPitchView.gFacingSign = -1;
    // copy() makes an image of its own, which later drawing on the canvas cannot change.
    const QImage before = b->Picture1->Canvas().Image().copy();
    const QPoint mark = b->findChild<QLabel*>(QStringLiteral("lblTimePos"))->pos();
    // Nothing to play: the button is not offered, and a press is refused.
    EXPECT_FALSE(b->btnPlay->isEnabled());
    // The handler is called directly, since a disabled button would not pass on a mouse press.
    b->btnPlay_MouseDown();
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gPitchView.gMirrorUD, -1);
    EXPECT_EQ(gPitchView.gFacingSign, -1);
    EXPECT_EQ(b->Picture1->Canvas().Image(), before);
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("lblTimePos"))->pos(), mark);
    // These are globals that outlive the board, so they are put back before the test ends.
    gPitchView.gMirrorUD = 1;
    gPitchView.gFacingSign = 1;
}

// Leaves the board while tactic 7 is current and opens it again from the list. The tactic number
// is a global and would keep its 6 if the opening did not set it back.
TEST_F(StrategyBoard, EveryOpeningStartsOnTacticOne)
{
    frmSimpleTboard* b = open(1);
    ASSERT_TRUE(b);
    clickLabel(b->lblTactics[6]);
    ASSERT_EQ(gTacticNo, 6);
    // Yes confirms the closing; No is there for a further question.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.messageAnswers.push_back(MsgResult::No);
    b->btnEnd->click();
    test::WindowRoad::Settle();
    auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(list);
    list->Picture2_Click();
    test::WindowRoad::Settle();
    // Closing unloads the board, so the old pointer must not be used and the new window is looked
    // up again.
    b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(b);
    EXPECT_EQ(gTacticNo, 0);
    EXPECT_EQ(gStartPoint, 0);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(BackOf(b->lblTactics[0]), QColor(255, 0, 0));
    EXPECT_EQ(BackOf(b->lblTactics[6]), QColor(255, 192, 255));
    EXPECT_TRUE(b->optPitch[1]->isChecked());
}
