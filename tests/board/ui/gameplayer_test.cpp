// The team and player setup window on the real window catalogue: where it
// goes for every opener and button, what it writes into the scene, its side
// colours, its manual ticks and its unloading.
#include "board/ui/frmGamePlayer.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/ui/PieceMouse.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/IconStore.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"
#include "support/WindowFixture.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace kv;

namespace {

// shownOpeners() reports in this order, so an expectation naming more than one form would have to
// follow it.
const QStringList kOpeners = {QStringLiteral("frmTacticsSubMenu"), QStringLiteral("frmTboardCtrl"),
                              QStringLiteral("frmAnimationMake"), QStringLiteral("frmAnimationPitch"),
                              QStringLiteral("frmSimpleTboard")};

class GamePlayer : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gMenuArea = QStringLiteral("Senjutu");
        NewSceneHeader();
        // Set after NewSceneHeader(), which starts the header afresh. With both filled, the window
        // opens with a name and subject in place; a test of the empty case has to clear them
        // first.
        gSceneHeader.dt023 = QStringLiteral("場面");
        gSceneHeader.dt024 = QStringLiteral("主題");
        ResetIconStore();
    }
    void TearDown() override
    {
        // As every opener does before it unloads the window.
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        WindowFixture::TearDown();
    }

    // Every opener as a plain window of its name, so that the routing shows
    // which one comes next.
    void fakeOpeners(const QStringList& names = kOpeners)
    {
        for (const QString& n : names)
            forms::Register(n, [n] {
                auto* w = new QWidget;
                w->setObjectName(n);
                return w;
            });
    }

    // Shows the window as if the named form had opened it. The caller is set before Show because
    // the window picks its buttons, captions and fields from it as it appears. Returns null if the
    // shown form is not a frmGamePlayer, so tests assert the result before using it.
    frmGamePlayer* open(const QString& caller)
    {
        // The window is always hidden when an opener shows it.
        forms::Hide(QStringLiteral("frmGamePlayer"));
        gGamePlayerCaller = caller;
        auto* w = qobject_cast<frmGamePlayer*>(forms::Show(QStringLiteral("frmGamePlayer")));
        settle();
        return w;
    }

    // Lists the opener forms that are visible now. A form that is not loaded and one that is
    // loaded but hidden are both left out, so an empty list means that no navigation took place.
    static QStringList shownOpeners()
    {
        QStringList shown;
        for (const QString& n : kOpeners)
            if (QWidget* w = forms::Find(n); w && w->isVisible())
                shown << n;
        return shown;
    }
};

}  // namespace

TEST_F(GamePlayer, EveryOpenerAndButtonLeadsToItsForm)
{
    OpenDatabases();
    // One press of a button: who opened the window, what is pressed and at which operation level,
    // then the form that must show, the exit name that must be recorded, and whether a new scene
    // is made on the way.
    struct Case {
        const char* caller;
        const char* button;
        short level;
        const char* shown;
        const char* exit;
        bool newScene;
    };
    // Over a board both buttons lead back to that board. From frmTacticsSubMenu the level decides:
    // 1 goes to frmAnimationMake and records btnAnimationMake, although btnMotionMake was pressed,
    // while 2 and 3 go to frmAnimationPitch and keep the button's own name.
    const Case cases[] = {
        {"frmAnimationPitch", "btnFraPlayer", 2, "frmAnimationPitch", "btnFraPlayer", false},
        {"frmAnimationPitch", "btnExit", 2, "frmAnimationPitch", "btnExit", false},
        {"frmAnimationMake", "btnFraPlayer", 1, "frmAnimationMake", "btnFraPlayer", false},
        {"frmAnimationMake", "btnExit", 1, "frmAnimationMake", "btnExit", false},
        {"frmSimpleTboard", "btnFraPlayer", 0, "frmSimpleTboard", "btnFraPlayer", false},
        {"frmSimpleTboard", "btnExit", 0, "frmSimpleTboard", "btnExit", false},
        {"frmTacticsSubMenu", "btnMotionMake", 1, "frmAnimationMake", "btnAnimationMake", true},
        {"frmTacticsSubMenu", "btnMotionMake", 2, "frmAnimationPitch", "btnMotionMake", true},
        {"frmTacticsSubMenu", "btnMotionMake", 3, "frmAnimationPitch", "btnMotionMake", true},
        {"frmTacticsSubMenu", "btnExit", 2, "frmTacticsSubMenu", "btnExit", false},
        {"frmTboardCtrl", "btnMotionMake", 1, "frmSimpleTboard", "btnMotionMake", true},
        {"frmTboardCtrl", "btnExit", 1, "frmTboardCtrl", "btnExit", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString caller = QString::fromUtf8(c.caller);
        SCOPED_TRACE(std::string(c.caller) + " " + c.button + " level " + std::to_string(c.level));
        // The window of the previous case is still loaded, only hidden, so the unload marker has
        // to be in place before the reset takes it away. The first pass does the same harmlessly.
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        forms::ResetForTest();
        settle();
        fakeOpeners();
        forms::Register(QStringLiteral("frmGamePlayer"), [] { return new frmGamePlayer; });
        ClearSceneData();
        NewSceneHeader();
        // The two lists open the window for a new scene, mode 1; the boards open it on an existing
        // one, mode 2. Saving a new scene turns 1 into 2, which is checked below.
        gSceneOpenMode = caller == u"frmTacticsSubMenu" || caller == u"frmTboardCtrl" ? 1 : 2;
        gOperationLevel = c.level;
        gPlayerSetupBack = 0;
        gSceneListStale = 0;
        gSceneDirty = 0;
        // The 50 points and 2.0 seconds differ on purpose from the 100 and 5.0 of a new scene, so
        // a scene that was wrongly started or wrongly kept shows up.
        gLastPoint = 50;
        gSceneSeconds = 2.0;
        frmGamePlayer* w = open(caller);
        ASSERT_TRUE(w);
        // The databases are opened once for the whole loop, so the counter gives each case its own
        // scene name, from 新しい場面1 onwards.
        w->txtName->setText(QStringLiteral("新しい場面%1").arg(++n));
        w->txtTheme->setText(QStringLiteral("テーマ"));
        QPushButton* button = w->findChild<QPushButton*>(QString::fromUtf8(c.button));
        ASSERT_TRUE(button);
        // click() also works on a hidden button, so visibility is checked first to prove that this
        // opener really offers it.
        ASSERT_TRUE(button->isVisible());
        button->click();
        settle();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        // The names are joined with blanks, so equality with a single name also proves that no
        // second opener is visible.
        EXPECT_EQ(shownOpeners().join(u' ').toStdString(), c.shown);
        // Hidden, never unloaded.
        EXPECT_TRUE(forms::IsLoaded(QStringLiteral("frmGamePlayer")));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(gGamePlayerExit, QString::fromUtf8(c.exit));
        EXPECT_EQ(gPlayerSetupBack, 1);
        // This holds the form that opened the window, even where another one is shown: from
        // frmTboardCtrl it stays frmTboardCtrl while frmSimpleTboard appears.
        EXPECT_EQ(gActiveFormName, caller);
        if (c.newScene) {
            EXPECT_EQ(gSceneSeconds, 5.0);
            EXPECT_EQ(gLastPoint, 100);
            EXPECT_EQ(gSceneOpenMode, 2);
            EXPECT_EQ(gSceneListStale, 1);
            EXPECT_EQ(gSceneDirty, 0);
            EXPECT_EQ(gTeam1Size, 17);
        } else {
            EXPECT_EQ(gLastPoint, 50);
            EXPECT_EQ(gSceneListStale, 0);
            // Taking over the rosters on a board changes the scene and marks it as unsaved; going
            // back does not. A new scene was just saved, so its mark above is 0.
            EXPECT_EQ(gSceneDirty, QString::fromUtf8(c.button) == u"btnFraPlayer" ? 1 : 0);
        }
    }
    // The board opened on a new scene returns to the list that made it.
    EXPECT_EQ(gBoardCaller, QStringLiteral("frmTboardCtrl"));
    // Checked once after the loop: the btnExit cases that follow the scene-making ones must leave
    // these callers as they were.
    EXPECT_EQ(gPitchViewerCaller, QStringLiteral("frmTacticsSubMenu"));
    EXPECT_EQ(gEditorCaller, QStringLiteral("frmTacticsSubMenu"));
}

TEST_F(GamePlayer, ButtonsAndCaptionsFollowTheOpener)
{
    fakeOpeners();
    for (const QString& caller : kOpeners) {
        SCOPED_TRACE(caller.toStdString());
        // Each opener gets a new window, so no caption or visibility is left over from the
        // previous one.
        forms::Unload(QStringLiteral("frmGamePlayer"));
        frmGamePlayer* w = open(caller);
        ASSERT_TRUE(w);
        const bool list = caller == u"frmTacticsSubMenu" || caller == u"frmTboardCtrl";
        EXPECT_EQ(w->Frame1->isVisible(), list);
        EXPECT_EQ(w->btnMotionMake->isVisible(), list);
        EXPECT_EQ(w->btnFraPlayer->isVisible(), !list);
        EXPECT_TRUE(w->btnExit->isVisible());
        if (caller == u"frmTboardCtrl") {
            EXPECT_EQ(w->btnMotionMake->text(), QStringLiteral("作戦図の画面表示"));
            EXPECT_EQ(w->lblTheme->text(), QStringLiteral("テーマ"));
        } else if (caller == u"frmTacticsSubMenu") {
            EXPECT_EQ(w->btnMotionMake->text(), QStringLiteral("戦術分析の画面表示"));
        }
        // The display class is chosen from its list only.
        EXPECT_FALSE(w->cmbKubun1[0]->isEditable());
        EXPECT_EQ(w->cmbKubun1[0]->count(), 4);
        // The row arrays count from 0, so index 16 is the row of player 17, the last one.
        EXPECT_TRUE(w->cmbPos2[16]->isEditable());
        EXPECT_EQ(w->imgCmbPlayer2[16]->count(), 9);
        // Needed by the Unload at the start of the next pass, which must not navigate.
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    }
}

TEST_F(GamePlayer, NameAndSubjectAreCheckedOnlyWhereTheyAreShown)
{
    fakeOpeners();
    // Removes what SetUp put in, so that both fields open empty.
    gSceneHeader.dt023.clear();
    gSceneHeader.dt024.clear();
    // From the data selection: a name and a subject are needed.
    frmGamePlayer* w = open(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(w);
    // The name is checked first and a failure ends the press, so the missing subject is not
    // reported yet. The second press has a name and gets as far as the subject, which makes two
    // messages for two presses.
    w->btnMotionMake->click();
    w->txtName->setText(QStringLiteral("  名前 "));
    w->btnMotionMake->click();
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("戦術分析の名称を設定してください。"),
                                             QStringLiteral("分析事項・テーマを設定してください。")}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(shownOpeners().isEmpty());
    // From the diagram list the name is the diagram's.
    dialogs.messages.clear();
    w->hide();
    // The same window is hidden and shown again with another caller, which is enough to switch the
    // wording of the message from the analysis to the diagram.
    gGamePlayerCaller = QStringLiteral("frmTboardCtrl");
    w->show();
    w->txtName->clear();
    w->btnMotionMake->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("作戦図の名称を設定してください。")});

    // Over a board the fields are hidden: the rosters apply without checks.
    for (const QString& board : {QStringLiteral("frmAnimationPitch"), QStringLiteral("frmAnimationMake"),
                                 QStringLiteral("frmSimpleTboard")}) {
        SCOPED_TRACE(board.toStdString());
        dialogs.messages.clear();
        gSceneHeader.dt023.clear();
        gSceneHeader.dt024.clear();
        w = open(board);
        // Index 4 is player 5, read back from gTeam1Header[5]. The board's name is part of the
        // text, so a value left by an earlier pass cannot satisfy the check.
        w->txtName1[4]->setText(QStringLiteral("変更") + board);
        w->btnFraPlayer->click();
        settle();
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(Trim(gTeam1Header[5].dt006), QStringLiteral("変更") + board);
        EXPECT_EQ(shownOpeners(), QStringList{board});
        // Otherwise this board would still be visible in the next pass and be listed next to the
        // expected one.
        forms::Hide(board);
    }
}

TEST_F(GamePlayer, ChangeAndReturnWritesEveryRowWithItsShirtNumber)
{
    fakeOpeners();
    // Eleven players a side, so row 17 lies beyond the team, and a range from point 30 to 39:
    // point 35 must take the change and point 40, just past the end, must not.
    gTeam1Size = 11;
    gTeam2Size = 11;
    gStartPoint = 30;
    gEndPoint = 39;
    frmGamePlayer* w = open(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(w);
    // Three readings of a number field: "10abc" counts up to the first letter and gives 10, an
    // empty field gives 0, and " 7.5" is rounded to 8 rather than cut to 7.
    w->txtSeban1[0]->setText(QStringLiteral("10abc"));
    w->txtSeban1[1]->setText(QString());
    w->txtSeban2[16]->setText(QStringLiteral(" 7.5"));
    w->txtName2[16]->setText(QStringLiteral(" 十七番目 "));
    w->cmbKubun2[16]->setCurrentIndex(3);
    w->imgCmbPlayer2[16]->setCurrentIndex(w->imgCmbPlayer2[16]->findText(QStringLiteral("Orange")));
    w->cmbPos2[16]->setEditText(QStringLiteral("ST"));
    w->btnFraPlayer->click();
    settle();
    EXPECT_EQ(gTeam1Header[1].dt005, 10);
    EXPECT_EQ(gTeam1Header[2].dt005, 0);
    EXPECT_EQ(gTeam2Header[17].dt005, 8);
    // Text is stored at a fixed width: the blanks around the entry are trimmed, then it is padded
    // to 40 for a name and to 20 for a position or picture. Comparisons elsewhere therefore trim
    // the stored value first.
    EXPECT_EQ(gTeam2Header[17].dt006, PadTo(QStringLiteral("十七番目"), 40));
    EXPECT_EQ(gTeam2Header[17].dt008, PadTo(QStringLiteral("ST"), 20));
    EXPECT_EQ(gTeam2Header[17].dt009, PadTo(QStringLiteral("Orange"), 20));
    EXPECT_EQ(gTeam2Header[17].dt018, 3);
    EXPECT_EQ(Trim(gTeam2Motion(17, 35).dt022), QStringLiteral("Orange"));
    EXPECT_EQ(gTeam2Motion(17, 35).dt023, 3);
    EXPECT_NE(Trim(gTeam2Motion(17, 40).dt022), QStringLiteral("Orange"));
    // Every one of the 17 rows of both teams, beyond the eleven players too.
    for (int p = 1; p <= 17; ++p) {
        // Headers count players from 1 and the window's rows from 0, hence p - 1.
        EXPECT_EQ(Trim(gTeam1Header[p].dt009), Trim(w->imgCmbPlayer1[size_t(p - 1)]->currentText())) << p;
        EXPECT_EQ(gTeam1Header[p].dt018, w->cmbKubun1[size_t(p - 1)]->currentIndex()) << p;
    }
    EXPECT_EQ(Trim(gTeam1Header[12].dt009), QStringLiteral("GK"));  // the first item of a row never shown
}

TEST_F(GamePlayer, AShirtNumberOutOfRangeStopsTheChangeWithAMessage)
{
    fakeOpeners();
    frmGamePlayer* w = open(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(w);
    w->txtName1[0]->setText(QStringLiteral("新しい名前"));
    w->txtSeban2[3]->setText(QStringLiteral("40000"));
    w->btnFraPlayer->click();
    settle();
    EXPECT_EQ(dialogs.messages, QStringList{kShirtRangeMessage});
    // The bad number is in team 2, yet the new name in team 1's first row has not been written
    // either: all numbers must be checked before the first row is stored, or a refused change
    // would leave the scene half altered.
    EXPECT_TRUE(gTeam1Header[1].dt006.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(shownOpeners().isEmpty());
    // Correcting the number is enough. The name typed before the refusal is still in its field and
    // goes in with the second press.
    w->txtSeban2[3]->setText(QStringLiteral("4"));
    w->btnFraPlayer->click();
    EXPECT_EQ(Trim(gTeam1Header[1].dt006), QStringLiteral("新しい名前"));
    EXPECT_EQ(gTeam2Header[4].dt005, 4);
}

TEST_F(GamePlayer, AChosenColourWaitsForTheChangeAndACancelledDialogChangesNothing)
{
    fakeOpeners();
    frmGamePlayer* w = open(QStringLiteral("frmAnimationMake"));
    ASSERT_TRUE(w);
    const auto frameColour = [w] { return w->fraPlayerName2[0]->palette().color(QPalette::Window); };
    // Looks for at least one pixel of exactly this colour in the second picture of the first row,
    // so the shape and its blended edges do not matter.
    const auto iconHas = [w](const QColor& c) {
        const QImage img = w->imgCmbPlayer1[0]->itemIcon(1).pixmap(18, 18).toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    ASSERT_EQ(frameColour(), ColorOfBgr(kDefaultTeamColor1));

    // Cancelled: nothing changes, neither choice nor pictures.
    dialogs.colorAnswers.push_back(std::nullopt);
    w->btnTeamColor1->click();
    EXPECT_EQ(w->PendingColor(1), kDefaultTeamColor1);
    EXPECT_EQ(frameColour(), ColorOfBgr(kDefaultTeamColor1));

    // Pure green: shown at once, applied only by the change, as adjusted.
    dialogs.colorAnswers.push_back(QColor(0, 255, 0));
    w->btnTeamColor1->click();
    EXPECT_EQ(w->PendingColor(1), 0x00FF00);
    EXPECT_EQ(frameColour(), QColor(0, 255, 0));
    EXPECT_TRUE(iconHas(QColor(0, 255, 0)));
    EXPECT_EQ(gTeamColor1, kDefaultTeamColor1);
    // "戻る" applies nothing; the choice stays while the window is loaded.
    w->btnExit->click();
    settle();
    EXPECT_EQ(gTeamColor1, kDefaultTeamColor1);
    // The lambdas above hold the earlier pointer by value. They remain valid here because leaving
    // the window only hides it and this shows the same one again.
    w = open(QStringLiteral("frmAnimationMake"));
    EXPECT_EQ(w->PendingColor(1), 0x00FF00);
    EXPECT_TRUE(iconHas(QColor(0, 255, 0)));
    // Emptied just before the change, so the counts below come from the change alone: pictures for
    // team 1, none for team 2, whose colour stayed as it was.
    ResetIconStore();
    w->btnFraPlayer->click();
    settle();
    // Colours are stored as blue, green, red. Pure green, 0x00FF00, comes out of the adjustment as
    // 0x32FF00: blue raised to 50, green still 255, red 0.
    EXPECT_EQ(gTeamColor1, 0x32FF00);
    EXPECT_EQ(gSceneHeader.dt011, 0x32FF00);
    EXPECT_EQ(gTeamColor2, kDefaultTeamColor2);
    // The team's icons are drawn anew in the stored colour.
    ASSERT_GT(gIconStore.ImageTeam1[0].Count(), 0);
    EXPECT_EQ(gIconStore.ImageTeam2[0].Count(), 0);
    EXPECT_FALSE(w->Text2[1]->isVisible());
}

TEST_F(GamePlayer, OpeningOverABoardLeavesTheSceneAndTheChangeParksOutsidePlayers)
{
    fakeOpeners();
    gGameCategory = 11;
    gTeam1Motion(3, 20).dt007 = 80.0f;  // beyond the goal line's box
    gTeam1Motion(3, 20).dt008 = 0.0f;
    frmGamePlayer* w = open(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(w);
    // Going back must not move anyone, even a player who stands outside.
    w->btnExit->click();
    settle();
    EXPECT_EQ(gTeam1Motion(3, 20).dt007, 80.0f);
    w = open(QStringLiteral("frmAnimationPitch"));
    w->btnFraPlayer->click();
    settle();
    EXPECT_EQ(gTeam1Motion(3, 20).dt007, 56.0f);
    // The parking place depends on the player's number, here 3: x becomes 56 and y becomes 33 - 12
    // = 21.
    EXPECT_EQ(gTeam1Motion(3, 20).dt008, 33.0f - 4 * 3);
    // A list's new scene is parked as it opens.
    gTeam2Motion(5, 70).dt008 = -50.0f;
    w = open(QStringLiteral("frmTboardCtrl"));
    // No button was pressed: showing the window for a list has already moved the player.
    EXPECT_NE(gTeam2Motion(5, 70).dt008, -50.0f);
}

TEST_F(GamePlayer, ManualTicksReachTheBoardsWhileTheWindowIsLoaded)
{
    fakeOpeners();
    frmGamePlayer* w = open(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(gManualFlagHook);
    w->chkMove1[2]->setChecked(true);
    w->chkMove2[16]->setChecked(true);
    // The hook takes team and player counted from 1, so box 2 of team 1 answers for (1, 3) and box
    // 16 of team 2 for (2, 17). Asking for (2, 3) shows that the teams are kept apart.
    EXPECT_TRUE(gManualFlagHook(1, 3));
    EXPECT_TRUE(gManualFlagHook(2, 17));
    EXPECT_FALSE(gManualFlagHook(2, 3));
    // Kept while the window only hides.
    w->btnExit->click();
    settle();
    EXPECT_TRUE(gManualFlagHook && gManualFlagHook(1, 3));
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    forms::Unload(QStringLiteral("frmGamePlayer"));
    // The hook reads the window's tick boxes, so it has to go when the window is unloaded, or a
    // board would ask a window that no longer exists.
    EXPECT_FALSE(gManualFlagHook);
    w = open(QStringLiteral("frmAnimationPitch"));
    // Ticks live in the window, not in the scene, so a newly loaded window starts with none.
    EXPECT_FALSE(w->chkMove1[2]->isChecked());
    EXPECT_FALSE(gManualFlagHook(1, 3));
}

TEST_F(GamePlayer, TheUnloadMarkerClosesWithoutNavigating)
{
    fakeOpeners();
    frmGamePlayer* w = open(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(w);
    gActiveFormName = QStringLiteral("frmMainMenu");
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    // With this exit and a board as caller the window would return to the board. The marker must
    // win over it, leaving the return flag at 0 and the active form untouched.
    gGamePlayerExit = QStringLiteral("btnExit");
    EXPECT_TRUE(w->close());
    settle();
    EXPECT_TRUE(shownOpeners().isEmpty());
    EXPECT_EQ(gPlayerSetupBack, 0);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmMainMenu"));
    forms::Unload(QStringLiteral("frmGamePlayer"));
    settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmGamePlayer")));
    EXPECT_TRUE(shownOpeners().isEmpty());
}

TEST_F(GamePlayer, ASaveLeadingToABoardNotInTheProgramReturnsToTheList)
{
    OpenDatabases();
    // Every opener but the scene editor.
    fakeOpeners({QStringLiteral("frmTacticsSubMenu"), QStringLiteral("frmAnimationPitch")});
    // At level 1 the list leads to this form, so the save succeeds but its target cannot be shown.
    // The viewer is registered and must not be taken in its place.
    forms::Unregister(QStringLiteral("frmAnimationMake"));
    gSceneOpenMode = 1;
    gOperationLevel = 1;
    frmGamePlayer* w = open(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(w);
    w->txtName->setText(QStringLiteral("入門の場面"));
    w->txtTheme->setText(QStringLiteral("テーマ"));
    w->btnMotionMake->click();
    settle();
    EXPECT_EQ(gGamePlayerExit, QStringLiteral("btnAnimationMake"));
    EXPECT_EQ(shownOpeners(), QStringList{QStringLiteral("frmTacticsSubMenu")});
    // The scene was stored before the navigation failed, so the list still has to be told to
    // reload.
    EXPECT_EQ(gSceneListStale, 1);
}

TEST_F(GamePlayer, OverTheViewerTheChangeIsShownOnReturnAndTheTicksHoldPlayers)
{
    test::WindowRoad road;
    road.Reset();
    frmAnimationPitch* viewer = road.DirectViewer(11);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->btnPlayer->isEnabled());
    viewer->btnPlayer->click();
    settle();
    auto* w = forms::FindAs<frmGamePlayer>(QStringLiteral("frmGamePlayer"));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(gGamePlayerCaller, QStringLiteral("frmAnimationPitch"));

    // The board's selective manual mode holds exactly the ticked players.
    w->chkMove1[2]->setChecked(true);
    ResetTeam1Regions(2);
    // A holdPoint of -1 means that the player is not held; after the reset just player 3, ticked
    // as box 2, may have another value.
    for (short p = 1; p <= gTeam1Size; ++p)
        EXPECT_EQ(gTeam1PieceState[p].holdPoint != -1, p == 3) << p;

    dialogs.colorAnswers.push_back(QColor(10, 20, 30));
    w->btnTeamColor1->click();
    w->btnFraPlayer->click();
    settle();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(w->isVisible());
    // Red 10, green 20 and blue 30 are 0A, 14 and 1E, stored in reverse as 0x1E140A. Unlike pure
    // green, this colour goes through unadjusted.
    EXPECT_EQ(gTeamColor1, 0x1E140A);
    // The viewer took the return and redrew its players.
    EXPECT_EQ(gPlayerSetupBack, 0);
    road.Reset();
}
