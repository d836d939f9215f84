// The strategy board's scene records (save as new, overwrite, delete, the
// diagram combo), the handlers it shares with the scene editor, and its
// analysis and drawing tools.
#include "strategy/ui/frmSimpleTboard.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/ui/PieceMouse.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "shell/ui/frmMainMenu.h"
#include "store/SceneSave.h"
#include "store/ThemeState.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "store/ui/TableGridCells.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QStringList Items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

class TboardRecords : public ::testing::Test {
protected:
    // The board of a main-menu entry: 0..2 through the diagram list (the row
    // of sceneId), 3 and 4 directly.
    frmSimpleTboard* open(int entry, const QString& sceneId = QStringLiteral("Sakusen01"))
    {
        road.Reset();
        frmMainMenu* menu = road.MainMenu(11);
        menu->btnTboard[size_t(entry)]->click();
        test::WindowRoad::Settle();
        if (entry <= 2) {
            auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
            if (!list)
                return nullptr;
            for (int r = 1; r < list->Grid().Rows(); ++r)
                if (Trim(list->Grid().TextMatrix(r, 17)) == sceneId)
                    list->ClickRow(short(r));
            list->Picture1_Click();
            test::WindowRoad::Settle();
        }
        return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    }
    static void clickLabel(QWidget* w)
    {
        const QPointF at(4, 4);
        QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void clickText(QWidget* w)
    {
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    static void key(QWidget* w, Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    QString photo(const QString& name)
    {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = QDir(roots.base()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(TboardRecords, ComboChoiceEndsOnTacticOneAndDeleteReloadsTheDefaultSample)
{
    frmSimpleTboard* b = open(4);
    ASSERT_TRUE(b);
    // A sample offers neither overwrite nor delete.
    EXPECT_FALSE(b->btnDataProc[1]->isEnabled());
    EXPECT_FALSE(b->btnDataProc[2]->isEnabled());
    EXPECT_TRUE(b->btnDataProc[0]->isEnabled());

    // Away from tactic 1, then the same diagram chosen again: tactic 1, placement 1.
    clickLabel(b->lblTactics[3]);
    ASSERT_EQ(gTacticNo, 3);
    const int position = b->cmbTheme->currentIndex();
    ASSERT_GE(position, 0);
    b->cmbTheme->setCurrentIndex(-1);
    b->cmbTheme->setCurrentIndex(position);
    EXPECT_EQ(gTacticNo, 0);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gBoardPoint, 0);
    EXPECT_EQ(b->Label1->text(), U("作戦 1"));
    EXPECT_EQ(b->lblTactics[3]->palette().color(b->lblTactics[3]->backgroundRole()), QColor(255, 192, 255));
    EXPECT_EQ(b->lblTactics[0]->palette().color(b->lblTactics[0]->backgroundRole()), QColor(255, 0, 0));

    // Saved as new: the user's own diagram, chosen in the combo, with its records offered.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {U("  私の作戦図  ")};
    b->btnDataProc[0]->click();
    EXPECT_EQ(dialogs.messages.last(), U("新しい作戦図として登録しますか？"));
    EXPECT_EQ(dialogs.inputTitles.last(), U("作戦図の名称"));
    EXPECT_EQ(dialogs.inputDefaults.last(), U("作戦図作成　システム基本のコピー"));
    const QString id = Trim(gSceneHeader.Scene_ID);
    ASSERT_NE(id, QStringLiteral("Sakusen01"));
    EXPECT_TRUE(SceneHeaderStored(id));
    EXPECT_EQ(Trim(b->cmbTheme->currentText()), U("私の作戦図"));
    EXPECT_TRUE(b->btnDataProc[1]->isEnabled());
    EXPECT_TRUE(b->btnDataProc[2]->isEnabled());
    EXPECT_EQ(gTacticNo, 0);

    // "削除": No keeps it; Yes deletes it and loads the category's sample again.
    dialogs.messageAnswers = {MsgResult::No};
    b->btnDataProc[2]->click();
    // The question names the diagram, as the list's does.
    EXPECT_EQ(dialogs.messages.last(), U("「私の作戦図」\n作戦図データを削除してもよろしいですか？"));
    EXPECT_EQ(dialogs.titles.last(), U("作戦図"));
    EXPECT_TRUE(SceneHeaderStored(id));
    clickLabel(b->lblTactics[5]);
    dialogs.messageAnswers = {MsgResult::Yes};
    b->btnDataProc[2]->click();
    EXPECT_FALSE(SceneHeaderStored(id));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("Sakusen01"));
    EXPECT_EQ(b->cmbTheme->currentText(), U("作戦図作成　システム基本"));
    EXPECT_EQ(gTacticNo, 0);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_FALSE(b->btnDataProc[1]->isEnabled());
}

TEST_F(TboardRecords, NoNameOrNoSavesNothing)
{
    frmSimpleTboard* b = open(3);
    ASSERT_TRUE(b);
    for (const std::optional<QString>& answer : {std::optional<QString>{}, std::optional<QString>{QStringLiteral("   ")}}) {
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {answer};
        b->btnDataProc[0]->click();
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("Sakusen01"));
        EXPECT_EQ(gDataSource, 21);
    }
    dialogs.prompts.clear();
    dialogs.messageAnswers = {MsgResult::No};
    b->btnDataProc[0]->click();
    EXPECT_TRUE(dialogs.prompts.isEmpty());
}

// The user's session: open a sample, edit a placement, play a tactic, save
// as new, reopen the saved diagram from the list.
TEST_F(TboardRecords, UserSessionSavesAnEditedSampleAndReopensIt)
{
    frmSimpleTboard* b = open(2);
    ASSERT_TRUE(b);
    ASSERT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("Sakusen01"));
    EXPECT_FALSE(b->btnDataSave->isHidden());

    // Edit: tactic 3, placement 2 stored with the ball moved 7 m.
    clickLabel(b->lblTactics[2]);
    ASSERT_EQ(gCurrentPoint, 20);
    const auto ballX = gBallFrames[20].dt003;
    gBallCurrent.dt003 = ballX + 7;
    b->btnKeyFr1[1]->click();
    ASSERT_EQ(gTimePoints[21].dt002, 1);
    const auto storedX = gBallFrames[21].dt003;
    EXPECT_EQ(storedX, ballX + 7);
    EXPECT_EQ(gSceneDirty, 1);

    // Play: from placement 1 the step ends on placement 2.
    long long now = 0;
    b->SetPlayClockForTest([&now] { return now; });
    b->btnKeyFr[0]->click();
    ASSERT_EQ(gCurrentPoint, 20);
    b->btnPlay_MouseDown();
    EXPECT_TRUE(b->IsPlaying());
    while (b->IsPlaying() && b->PlayFrames() < 500) {
        now += 30;
        b->PlayTick();
    }
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 21);

    // "保存" of a sample: saved as a new user diagram under a name.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {U("練習用")};
    b->btnDataSave->click();
    EXPECT_EQ(dialogs.messages.last(), U("新しい作戦図として登録しますか？"));
    const QString id = Trim(gSceneHeader.Scene_ID);
    ASSERT_TRUE(SceneHeaderStored(id));
    EXPECT_EQ(gDataSource, 1);
    EXPECT_EQ(gSceneDirty, 0);
    EXPECT_EQ(gSceneListStale, 1);

    // Closing asks only whether to end: nothing is left unsaved.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    b->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_EQ(dialogs.messages, QStringList{U("終了しますか？")});
    ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmSimpleTboard")));

    // Reopened from the list: the stored placement is there.
    auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    ASSERT_TRUE(list);
    bool listed = false;
    for (int r = 1; r < list->Grid().Rows(); ++r) {
        if (Trim(list->Grid().TextMatrix(r, 17)) == id) {
            list->ClickRow(short(r));
            listed = true;
        }
    }
    ASSERT_TRUE(listed);
    list->Picture1_Click();
    test::WindowRoad::Settle();
    b = forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    ASSERT_TRUE(b);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
    EXPECT_EQ(Trim(gSceneHeader.dt023), U("練習用"));
    clickLabel(b->lblTactics[2]);
    EXPECT_EQ(gTimePoints[21].dt002, 1);
    EXPECT_NEAR(gBallFrames[21].dt003, storedX, 0.01);

    // The own diagram is overwritten in place by "保存", without a question.
    dialogs.messages.clear();
    b->btnDataSave->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TboardRecords, PhotoListShowsPlacementsAndRemovesThePhotoOfTheOneShown)
{
    frmSimpleTboard* b = open(2);
    ASSERT_TRUE(b);
    clickLabel(b->lblTactics[2]);
    ASSERT_EQ(gStartPoint, 20);
    gDigitizePicPath[20] = photo(QStringLiteral("p20.png"));
    gDigitizePicPath[24] = photo(QStringLiteral("p24.png"));
    gDigitizePicPath[31] = photo(QStringLiteral("p31.png"));  // another tactic's

    b->btnImage[0]->click();
    EXPECT_EQ(Items(b->cmbGazo[0]), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    EXPECT_FALSE(b->btnEnd->isEnabled());

    b->cmbGazo[0]->setCurrentIndex(1);
    emit b->cmbGazo[0]->activated(1);
    EXPECT_EQ(gPhotoPoint, 24);
    EXPECT_EQ(b->lblGpos[1]->text(), U("5配置"));

    b->btnSave[3]->click();
    EXPECT_TRUE(Trim(gDigitizePicPath[24]).isEmpty());
    EXPECT_FALSE(Trim(gDigitizePicPath[20]).isEmpty());
    EXPECT_EQ(Items(b->cmbGazo[0]), QStringList{QStringLiteral("1")});

    b->btnImage[1]->click();
    EXPECT_TRUE(b->btnEnd->isEnabled());
}

TEST_F(TboardRecords, LinkChainDeleteAndTheRegisterButtons)
{
    frmSimpleTboard* b = open(2);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->btnFraLink[0]->isHidden());
    b->btnFraLink[0]->click();
    EXPECT_TRUE(b->fraLink->isVisible());

    // A chain ball - player 1 - ... - player 8 on points 0..8.
    gSelectedPiece.kind = 0;
    clickText(b->txtLinkPlayer[0]);
    for (short k = 1; k <= 8; ++k) {
        gSelectedPiece.kind = 1;
        gSelectedPiece.team1Player = k;
        gSelectedPiece.team1Centre = PointXY{float(10 * k), 20.0f};
        clickText(b->txtLinkPlayer[k]);
    }
    for (int i = 0; i <= 7; ++i) {
        b->chkLink[i]->setChecked(true);
        ASSERT_TRUE(b->chkLink[i]->isChecked()) << i;
    }
    key(b->txtLinkPlayer[8], Qt::Key_Delete);
    EXPECT_TRUE(b->txtLinkPlayer[8]->text().isEmpty());
    EXPECT_FALSE(b->chkLink[7]->isChecked());
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(b->chkLink[i]->isChecked()) << i;
    EXPECT_EQ(gLinkLines[7].dt005, -1);

    // "登録" of the link panel: position 9 from the display box.
    b->chkLinkLine->setChecked(false);
    SetDisplayFlag(9, true);
    gSceneDirty = 0;
    b->btnFraLink[2]->click();
    EXPECT_FALSE(DisplayFlagOn(9));
    EXPECT_EQ(gSceneDirty, 1);

    // "登録" of the analysis lines: offside, triangles and shot lines as the
    // boxes stand.
    QSignalBlocker block0(b->chkOffSide[0]), block1(b->chkTriangle[1]), block2(b->chkShoot);
    b->chkOffSide[0]->setChecked(true);
    b->chkOffSide[1]->setChecked(false);
    b->chkTriangle[1]->setChecked(true);
    b->chkShoot->setChecked(true);
    gSceneDirty = 0;
    b->btnLine[2]->click();
    EXPECT_EQ(gAreaSettings[6].dt002, 1);
    EXPECT_EQ(gAreaSettings[7].dt002, 0);
    EXPECT_TRUE(DisplayFlagOn(5));
    EXPECT_FALSE(DisplayFlagOn(6));
    EXPECT_FALSE(DisplayFlagOn(11));
    EXPECT_TRUE(DisplayFlagOn(12));
    EXPECT_TRUE(DisplayFlagOn(4));
    EXPECT_EQ(gSceneDirty, 1);

    // "登録" of the compact areas: position 8.
    QSignalBlocker block3(b->chkRectangle);
    b->chkRectangle->setChecked(true);
    gSceneDirty = 0;
    b->btnFraArea[2]->click();
    EXPECT_TRUE(DisplayFlagOn(8));
    EXPECT_EQ(gSceneDirty, 1);

    // The link panel opens and closes by its tool button; the area panel stays open.
    b->btnFraLink[0]->click();
    EXPECT_FALSE(b->fraLink->isVisible());
    b->btnFraArea[0]->click();
    b->btnFraArea[0]->click();
    EXPECT_TRUE(b->fraArea->isVisible());
}

TEST_F(TboardRecords, ToolsOfThePitch)
{
    frmSimpleTboard* b = open(2);
    ASSERT_TRUE(b);
    // Area sizes step by one metre, never below 1.
    struct Step {
        const char* text;
        bool up;
        const char* after;
    };
    const Step steps[] = {{"40", true, "41"}, {"1", false, "1"}, {"1.5", false, "1"}, {"2", false, "1"},
                          {"abc", false, "1"}, {"abc", true, "1"}, {"40.5", false, "39.5"}};
    for (const Step& s : steps) {
        b->txtArYoko->setText(QString::fromUtf8(s.text));
        b->updArYoko[s.up ? 0 : 1]->click();
        EXPECT_EQ(b->txtArYoko->text(), QString::fromUtf8(s.after)) << s.text;
    }
    // A pitch mark is a one-shot command.
    b->cmbZukei->setCurrentIndex(5);
    emit b->cmbZukei->activated(5);
    EXPECT_EQ(b->cmbZukei->currentIndex(), 0);
    // Figure tools and the points they need.
    b->optZukei[6]->setChecked(true);
    EXPECT_EQ(gFigureTool, 6);
    b->btnPicClear[0]->click();
    EXPECT_EQ(gFigureTool, -1);
    EXPECT_FALSE(b->optZukei[6]->isChecked());
    // Two swaps give back the first view.
    const short before = gPitchView.gMirrorUD;
    b->btnLR->click();
    EXPECT_EQ(gPitchView.gMirrorUD, -before);
    EXPECT_EQ(gPitchView.gFacingSign, -before);
    b->btnLR->click();
    EXPECT_EQ(gPitchView.gMirrorUD, before);
    // The pitch kind is taken, the scene not marked changed.
    gSceneDirty = 0;
    b->cmbPitchType->setCurrentIndex(1);
    EXPECT_EQ(gPitchName, U("コーナーキック"));
    EXPECT_EQ(Trim(gSceneHeader.dt043), U("コーナーキック"));
    EXPECT_EQ(gSceneDirty, 0);
    // The photo bar locks the view tools while it is open.
    b->btnGazo[0]->click();
    EXPECT_TRUE(b->fraGazo->isVisible());
    EXPECT_FALSE(b->btnLR->isEnabled());
    EXPECT_FALSE(b->cmbPitchType->isEnabled());
    b->btnGazo[2]->click();  // no file chosen
    EXPECT_FALSE(b->btnLR->isEnabled());
    b->btnGazo[1]->click();
    EXPECT_FALSE(b->fraGazo->isVisible());
    EXPECT_TRUE(b->btnLR->isEnabled());
    // Team display.
    b->chkTeam1->setChecked(false);
    EXPECT_EQ(gShowTeam1, 0);
    b->chkTeam1->setChecked(true);
    EXPECT_EQ(gShowTeam1, 1);
    // Free-space copy marks the scene changed.
    gSceneDirty = 0;
    b->btnSpace[0]->click();
    EXPECT_EQ(gSceneDirty, 1);
    // Esc: no selection, picker hidden, every marker takes the mouse again;
    // another key changes nothing.
    gSelectedPiece.kind = 0;
    b->picPlayerAngle->show();
    DisablePieces();
    b->SelectCancel(13);
    EXPECT_EQ(gSelectedPiece.kind, 0);
    EXPECT_FALSE(b->imgBall->isEnabled());
    b->SelectCancel(27);
    EXPECT_EQ(gSelectedPiece.kind, 9);
    EXPECT_TRUE(b->picPlayerAngle->isHidden());
    EXPECT_TRUE(b->imgBall->isEnabled());
    // Releasing the mouse on the pitch does the same for the markers.
    DisablePieces();
    emit b->Picture1->MouseUp(Qt::LeftButton, Qt::NoModifier, 5.0f, 5.0f);
    EXPECT_TRUE(b->imgBall->isEnabled());
}

