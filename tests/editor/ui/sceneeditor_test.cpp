// The scene editor opened as the main menu's direct entry and from the data
// selection, driven like a user: key points, the work point, stepping, the
// slider, play by the play clock, the help panel, saving and closing.
#include "app/HelpText.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/ScenePlay.h"
#include "board/ui/BoardControls.h"
#include "content/BuiltinContent.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "viewer/GameDispatch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace kv;

namespace {

const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kMagenta(255, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 0xC0);

class SceneEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        ResetThemeState();
        ResetStoreHooks();
        ResetPieceWork();
        ResetFrameState();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        InstallGameDispatchHooks();
        InstallShippedHelpFile();
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        gInstallationId = QStringLiteral("K30");
        gIdSettingsLoaded = true;
        OpenDatabases();
    }
    void TearDown() override
    {
        editor.reset();
        CloseDatabases();
        ResetStoreState();
        ResetStoreHooks();
        SetPlayClockForTest({});
        test::ResetBoardTestState();
        ResetThemeState();
    }
    // The main menu's direct entry "入門　１".
    frmAnimationMake* OpenDirect(short category = 11)
    {
        gGameCategory = category;
        gEditorCaller = QStringLiteral("frmMainMenu");
        gOperationLevel = 0;
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 1;
        editor = std::make_unique<frmAnimationMake>();
        editor->show();
        return editor.get();
    }
    // From the data selection at level 1 with the small test scene loaded.
    frmAnimationMake* OpenFromList(short category)
    {
        gGameCategory = category;
        gEditorCaller = QStringLiteral("frmTacticsSubMenu");
        gOperationLevel = 1;
        test::MakeBoardTestScene();
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 0;
        editor = std::make_unique<frmAnimationMake>();
        editor->show();
        return editor.get();
    }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<frmAnimationMake> editor;
};

QColor Mark(frmAnimationMake* e, int p) { return e->lblKeyFr1[p]->BackColor(); }

void TypeWorkPoint(frmAnimationMake* e, int p)
{
    e->txtPoint->setText(QString::number(p));
    e->txtPoint_KeyDown(13);
}

// Picks a scene of the direct entry's list by its id.
void PickScene(frmAnimationMake* e, const QString& id)
{
    for (int i = 0; i < e->cmbTheme->count(); ++i) {
        if (gSceneList[e->cmbTheme->itemData(i).toInt()].Scene_ID.trimmed() == id) {
            e->cmbTheme->setCurrentIndex(i);
            return;
        }
    }
    FAIL() << "scene not listed: " << id.toStdString();
}

TEST_F(SceneEditorTest, DirectEntryOnElevenASideLoadsSystem01WithTheScenePanel)
{
    frmAnimationMake* e = OpenDirect(11);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("戦術分析"));
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(e));
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmAnimationMake"));
    EXPECT_EQ(gMenuArea, QStringLiteral("Senjutu"));
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->mLoaded, 1);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    EXPECT_EQ(e->cmbTheme->currentText().trimmed(), gSceneHeader.dt023.trimmed());
    // Only the scenes of the basic theme are offered.
    ASSERT_GT(e->cmbTheme->count(), 1);
    for (int i = 0; i < e->cmbTheme->count(); ++i)
        EXPECT_TRUE(gSceneList[e->cmbTheme->itemData(i).toInt()].dt033.contains(QStringLiteral("Basic1"))) << i;
    EXPECT_TRUE(e->fraTheme->isVisible());
    EXPECT_EQ(e->fraTheme->pos(), QPoint(368, 4));
    EXPECT_FALSE(e->btnDataSave->isVisible());
    EXPECT_FALSE(e->fraPlayerDisp->isVisible());  // operation level 0
    EXPECT_EQ(e->mHelpKey, QStringLiteral("frmAnimationMake01"));
    // The first help item is chosen and shown.
    ASSERT_GT(e->cmbHelp->count(), 0);
    EXPECT_EQ(e->cmbHelp->currentIndex(), 0);
    EXPECT_FALSE(e->rtfSetumei->toPlainText().isEmpty());
    // Point 0 shown: a key point and section start, its mark red.
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(Mark(e, 0), kRed);
    EXPECT_TRUE(e->grab().save(roots.base() + QStringLiteral("/editor_direct.png")));
}

TEST_F(SceneEditorTest, OpenedFromTheDataSelectionOnFutsal)
{
    frmAnimationMake* e = OpenFromList(5);
    EXPECT_EQ(e->mHelpKey, QStringLiteral("frmAnimationMakeFS02"));
    EXPECT_LT(e->fraTheme->y(), 0);  // parked above the form
    EXPECT_TRUE(e->btnDataSave->isVisible());
    EXPECT_TRUE(e->fraPlayerDisp->isVisible());
    EXPECT_EQ(gPitchName, QStringLiteral("フットサル"));
    // No help item is chosen: the panel keeps the start text.
    EXPECT_EQ(e->cmbHelp->currentIndex() <= 0, true);
    EXPECT_FALSE(e->fraHelp->isVisible());
    EXPECT_TRUE(e->grab().save(roots.base() + QStringLiteral("/editor_list.png")));
}

TEST_F(SceneEditorTest, TheKeyRowHas101MarksAndButtonsAndCancelButtonsUnderKeyPointsOnly)
{
    frmAnimationMake* e = OpenFromList(11);
    for (int p : {30, 60})
        gTimePoints[p].dt002 = 1;
    RecalcMotion();
    ASSERT_EQ(e->lblKeyFr1.UBound(), 100);
    ASSERT_EQ(e->btnKeyFr5.UBound(), 100);
    ASSERT_EQ(e->btnKeyFr6.UBound(), 100);
    EXPECT_EQ(e->gKeyMarkerWidth, 128);
    EXPECT_EQ(e->Slider1->width() * 15, 13200);
    for (int p = 0; p <= 100; ++p) {
        EXPECT_TRUE(e->btnKeyFr5[p]->isVisible()) << p;
        EXPECT_EQ(e->btnKeyFr6[p]->isVisible(), p == 30 || p == 60) << p;
        EXPECT_EQ(e->lblKeyFr1[p]->toolTip(), p == 0 ? QStringLiteral("アニメ時間（黄色は登録あり）") : QString::number(p));
    }
    // Marks stand one after the other under the slider, none over another.
    for (int p = 1; p <= 100; ++p)
        EXPECT_GE(e->lblKeyFr1[p]->x(), e->lblKeyFr1[p - 1]->geometry().right()) << p;
}

TEST_F(SceneEditorTest, SetAndClearKeyPointsWithTheirColours)
{
    frmAnimationMake* e = OpenFromList(11);
    gSceneDirty = 0;
    // "設定" at a plain point: yellow, no section start, cancel button shown.
    gTimePoints[30].dt006 = 1;
    TypeWorkPoint(e, 30);
    e->btnKeyFr[1]->click();
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    EXPECT_EQ(gTimePoints[30].dt006, 0);
    EXPECT_EQ(gCurrentPoint, 30);
    EXPECT_EQ(Mark(e, 30), kYellow);
    EXPECT_TRUE(e->btnKeyFr6[30]->isVisible());
    EXPECT_EQ(gSceneDirty, 1);
    // "設定" at point 0 keeps it a section start, magenta.
    TypeWorkPoint(e, 0);
    e->btnKeyFr[1]->click();
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(Mark(e, 0), kMagenta);
    // "消去" at point 0 refuses.
    dialogs.messages.clear();
    e->btnKeyFr[2]->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("最初のポイントは消去できません。")});
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    // "消去" at 30: plain again, dark blue, cancel button hidden.
    gSceneDirty = 0;
    TypeWorkPoint(e, 30);
    e->btnKeyFr[2]->click();
    EXPECT_EQ(gTimePoints[30].dt002, 0);
    EXPECT_EQ(Mark(e, 30), kDarkBlue);
    EXPECT_FALSE(e->btnKeyFr6[30]->isVisible());
    EXPECT_EQ(gSceneDirty, 1);

    // The register button under 40 stores the board there; under 0 point 0 stays a section start.
    gSceneDirty = 0;
    gTimePoints[40].dt006 = 1;
    e->btnKeyFr5[40]->click();
    EXPECT_EQ(gTimePoints[40].dt002, 1);
    EXPECT_EQ(gTimePoints[40].dt006, 0);
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("40"));
    EXPECT_TRUE(e->btnKeyFr6[40]->isVisible());
    EXPECT_EQ(gSceneDirty, 1);
    e->btnKeyFr5[0]->click();
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    // Its cancel button takes it back; the mark is the current one, dark blue.
    gSceneDirty = 0;
    e->btnKeyFr6[40]->click();
    EXPECT_EQ(gTimePoints[40].dt002, 0);
    EXPECT_EQ(Mark(e, 40), kDarkBlue);
    EXPECT_FALSE(e->btnKeyFr6[40]->isVisible());
    EXPECT_EQ(gSceneDirty, 1);
}

TEST_F(SceneEditorTest, MarkingAPointMovesOnlyTheWorkPoint)
{
    frmAnimationMake* e = OpenFromList(11);
    gTimePoints[40].dt002 = 1;
    RecalcMotion();
    gCurrentPoint = 10;
    e->lblKeyFr1_Click(40);
    EXPECT_EQ(Mark(e, 40), kRed);  // a key point
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("40"));
    EXPECT_EQ(gCurrentPoint, 10);
    e->lblKeyFr1_Click(41);
    EXPECT_EQ(Mark(e, 41), kDarkBlue);  // a plain point
    EXPECT_EQ(Mark(e, 40), kYellow);    // back to its own colour
    EXPECT_EQ(gKeyPosition, 41);

    // Typed numbers are checked; none of the refused ones marks a point.
    struct Typed {
        const char* text;
        const char* message;
        const char* left;
    };
    const Typed cases[] = {{"150", "100以下の数字を入力してください。", "100"},
                           {"-3", "0以上の数字を入力してください。", "0"},
                           {"abc", "100以下の数字を入力してください。", "0"}};
    for (const Typed& t : cases) {
        dialogs.messages.clear();
        e->txtPoint->setText(QString::fromUtf8(t.text));
        e->txtPoint_KeyDown(13);
        EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(t.message)}) << t.text;
        EXPECT_EQ(e->txtPoint->text(), QString::fromUtf8(t.left)) << t.text;
        EXPECT_EQ(gKeyPosition, 41) << t.text;
    }
    // Leaving the box puts the shown point back, so "設定" stores the point shown.
    e->txtPoint->setText(QStringLiteral("70"));
    e->txtPoint_LostFocus();
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("10"));
}

TEST_F(SceneEditorTest, PreviousAndNextKeyPointAndTheStepButtons)
{
    frmAnimationMake* e = OpenFromList(11);
    for (int p : {20, 60})
        gTimePoints[p].dt002 = 1;
    RecalcMotion();
    e->btnKeyFr[3]->click();  // at 0: nothing
    EXPECT_EQ(gCurrentPoint, 0);
    e->btnKeyFr[4]->click();
    EXPECT_EQ(gCurrentPoint, 20);
    EXPECT_EQ(Mark(e, 20), kRed);
    e->btnKeyFr[4]->click();
    EXPECT_EQ(gCurrentPoint, 60);
    EXPECT_EQ(Mark(e, 20), kYellow);
    e->btnKeyFr[4]->click();  // no key point after 60
    EXPECT_EQ(gCurrentPoint, 60);
    gCurrentPoint = 45;
    e->btnKeyFr[3]->click();
    EXPECT_EQ(gCurrentPoint, 20);
    e->btnKeyFr[3]->click();
    EXPECT_EQ(gCurrentPoint, 0);

    for (int i = 0; i < 3; ++i)
        e->btnAnime[1]->click();
    EXPECT_EQ(gCurrentPoint, 3);
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("3"));
    EXPECT_EQ(e->Slider1->value(), 3);
    EXPECT_FALSE(e->Timer1->isActive());  // released
    for (int i = 0; i < 5; ++i)
        e->btnAnime[0]->click();
    EXPECT_EQ(gCurrentPoint, 0);
    gCurrentPoint = 100;
    e->btnAnime[1]->click();
    EXPECT_EQ(gCurrentPoint, 100);
}

TEST_F(SceneEditorTest, SliderReleaseGoesToThePointUnderIt)
{
    frmAnimationMake* e = OpenFromList(11);
    const double width = e->Slider1->width() * 15.0;
    const double step = (width - 340) / 101;
    struct Release {
        double x;
        short point;
    };
    for (const Release r : {Release{100, 0}, Release{170 + step - 1, 0}, Release{170 + step * 40.5, 40},
                            Release{width + 500, 100}}) {
        e->Slider1_MouseDown();
        e->Slider1_MouseUp(r.x);
        EXPECT_EQ(gCurrentPoint, r.point) << r.x;
        EXPECT_EQ(gSliderDrag, 0);
        EXPECT_TRUE(e->Picture1->isVisible());
    }
    // Scrubbing shows the play picture until the release.
    e->Slider1_MouseDown();
    e->Slider1->setValue(55);
    EXPECT_EQ(gCurrentPoint, 55);
    EXPECT_EQ(gSliderDrag, 2);
    EXPECT_TRUE(e->picPitch->isVisible());
    EXPECT_FALSE(e->Picture1->isVisible());
    EXPECT_EQ(e->lblCurPos->text(), QStringLiteral("55"));
    e->Slider1_MouseUp(170 + step * 55.5);
    EXPECT_EQ(gCurrentPoint, 55);
    EXPECT_FALSE(e->picPitch->isVisible());
}

TEST_F(SceneEditorTest, KeyPointsZeroAndFiftyAtFiveSecondsPlayATenthOfASecondAPoint)
{
    long long now = 10000;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationMake* e = OpenFromList(11);
    gSceneHeader.dt007 = 5.0;
    for (int p = 1; p <= 100; ++p) {
        gTimePoints[p].dt002 = 0;
        gTimePoints[p].dt006 = 0;
    }
    TypeWorkPoint(e, 50);
    e->btnKeyFr[1]->click();
    ASSERT_EQ(gCurrentPoint, 50);

    e->btnPlay[1]->click();  // 再: from point 0
    ASSERT_TRUE(e->IsPlaying());
    EXPECT_EQ(gPlayStartPoint, 0);
    EXPECT_FLOAT_EQ(gMsPerPoint, 100.0f);
    EXPECT_EQ(e->btnPlay[0]->text(), QStringLiteral("停止"));
    EXPECT_EQ(e->btnPlay[1]->text(), QStringLiteral("止"));
    EXPECT_TRUE(e->picPitch->isVisible());
    EXPECT_FALSE(e->Picture1->isVisible());
    struct Tick {
        long long elapsed;
        short point;
        const char* time;
    };
    // Irregular ticks: the point comes from the clock, not from counting ticks.
    for (const Tick t : {Tick{30, 0, "0.03"}, Tick{101, 1, "0.10"}, Tick{2550, 25, "2.55"}, Tick{4999, 49, "5.00"}}) {
        now = 10000 + t.elapsed;
        e->PlayTick();
        EXPECT_EQ(gCurrentPoint, t.point) << t.elapsed;
        EXPECT_EQ(e->lblCurTime->text(), QString::fromUtf8(t.time)) << t.elapsed;
        if (t.point > 0) {
            EXPECT_EQ(e->txtPoint->text(), QString::number(t.point)) << t.elapsed;
            EXPECT_EQ(e->Slider1->value(), t.point) << t.elapsed;
        }
    }
    now = 10000 + 5000;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 50);
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(gPlaying, 0);
    EXPECT_EQ(e->btnPlay[0]->text(), QStringLiteral("プレイ"));
    EXPECT_EQ(e->btnPlay[1]->text(), QStringLiteral("再"));
    EXPECT_EQ(e->lblCurTime->text(), QStringLiteral("2.50"));  // 0.05 s a point outside play
    EXPECT_TRUE(e->Picture1->isVisible());
    EXPECT_FALSE(e->picPitch->isVisible());
    EXPECT_FALSE(gPlayFont.has_value());

    // "プレイ" after the last key point goes back to it and stops.
    gCurrentPoint = 80;
    e->btnPlay[0]->click();
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 50);
    EXPECT_FALSE(e->IsPlaying());

    // A later section start stops the play on it; a second press stops a play.
    gTimePoints[30].dt002 = 1;
    gTimePoints[30].dt006 = 1;
    RecalcMotion();
    e->btnPlay[1]->click();
    now += 3050;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 30);
    EXPECT_FALSE(e->IsPlaying());
    e->btnPlay[0]->click();  // from 30, a section start itself: it plays on
    now += 1001;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 40);
    ASSERT_TRUE(e->IsPlaying());
    e->btnPlay[1]->click();
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 40);
    // A step button during play stops it and steps from where it stopped.
    e->btnPlay[0]->click();
    now += 201;
    e->PlayTick();
    ASSERT_EQ(gCurrentPoint, 42);
    e->btnAnime[1]->click();
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 43);
}

TEST_F(SceneEditorTest, OnlyPointZeroPlaysNothing)
{
    frmAnimationMake* e = OpenFromList(11);
    for (int p = 1; p <= 100; ++p)
        gTimePoints[p].dt002 = 0;
    RecalcMotion();
    e->btnPlay[0]->click();
    e->PlayTick();
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(gCurrentPoint, 0);
}

TEST_F(SceneEditorTest, HelpPanelGrowsAndShrinksByItsLabels)
{
    frmAnimationMake* e = OpenFromList(11);
    e->btnHelp[0]->click();
    ASSERT_TRUE(e->fraHelp->isVisible());
    const int frame = e->fraHelp->height();
    const int text = e->rtfSetumei->height();
    e->lblSinshuku_Click(0);
    e->lblSinshuku_Click(0);
    EXPECT_NEAR(e->fraHelp->height(), frame * 1.5625, 1.0);
    EXPECT_NEAR(e->rtfSetumei->height(), text * 1.5625 * 1.0609, 1.5);
    e->btnHelp[1]->click();
    EXPECT_FALSE(e->fraHelp->isVisible());
}

TEST_F(SceneEditorTest, CloseAsksAndReturnsToTheOpener)
{
    forms::ResetForTest();
    frmAnimationMake* e = OpenDirect(11);
    // No keeps the board as it was.
    dialogs.messageAnswers = {MsgResult::No};
    e->Command2->click();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(e));
    // A changed built-in scene closes after the one question.
    gSceneDirty = 1;
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    e->Command2->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("終了しますか？")});
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(gBoardForm, nullptr);
    EXPECT_EQ(gSceneDirty, 1);  // back to the menu: nothing for a list to re-select

    // The user's own changed scene: the save question follows; from the data
    // selection the list re-selects its row afterwards.
    editor.reset();
    e = OpenFromList(11);
    gDataSource = 0;
    gSceneDirty = 1;
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    e->Command2->click();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("終了しますか？"), QStringLiteral("データは変更されています。保存しますか？")}));
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(gSceneDirty, 2);
    EXPECT_EQ(gActiveFormName, QStringLiteral("frmTacticsSubMenu"));
}

TEST_F(SceneEditorTest, ALoadErrorTellsTheUserAndGoesBackToTheMenu)
{
    bool menuShown = false;
    forms::ResetForTest();
    forms::Register(QStringLiteral("frmMainMenu"), [&menuShown] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmMainMenu"));
        menuShown = true;
        return w;
    });
    gThemeDataLoadHook = [](short) { throw std::runtime_error("unreadable scene"); };
    frmAnimationMake* e = OpenDirect(11);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("戦術分析データの読み込みに失敗しました。")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(gBoardForm, nullptr);
    EXPECT_TRUE(menuShown);
    forms::ResetForTest();
}

TEST_F(SceneEditorTest, KeyPointsAndMovedPlayersAreSavedAsANewSceneAndReopenAsSaved)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationMake* e = OpenDirect(11);
    ASSERT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    EXPECT_FALSE(e->btnDataProc[1]->isEnabled());  // built-in: no overwrite, no delete
    EXPECT_FALSE(e->btnDataProc[2]->isEnabled());

    // A player dragged at point 0 and stored there; another point registered
    // with a second drag.
    PieceImage* marker = e->imgPly1[5];
    ASSERT_TRUE(marker->isVisible());
    gSceneDirty = 0;
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 25, 15);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(gSceneDirty, 1);  // a moved piece changes the scene
    TypeWorkPoint(e, 0);
    e->btnKeyFr[1]->click();
    const PlayerMotionRec at0 = gTeam1Motion(5, 0);
    e->btnKeyFr5[35]->click();
    PieceImage* other = e->imgPly2[3];
    emit other->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    emit other->MouseMove(Qt::LeftButton, Qt::NoModifier, 5, 35);
    emit other->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    e->btnKeyFr5[35]->click();
    const PlayerMotionRec at35 = gTeam2Motion(3, 35);
    QList<int> keys;
    for (int p = 0; p <= 100; ++p)
        if (gTimePoints[p].dt002 == 1)
            keys << p;
    ASSERT_TRUE(keys.contains(35));

    // It plays to its last key point.
    e->btnPlay[1]->click();
    now = 100000;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, keys.last());
    EXPECT_FALSE(e->IsPlaying());

    const QString name = gSceneHeader.dt023.trimmed();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("私の４－４－２")};
    e->btnDataProc[0]->click();  // 追加
    ASSERT_EQ(dialogs.prompts, QStringList{QStringLiteral("名称を入力してください")});
    EXPECT_EQ(dialogs.inputDefaults.value(0), name + QStringLiteral("のコピー"));
    EXPECT_EQ(gSceneDirty, 0);
    const QString id = gSceneHeader.Scene_ID.trimmed();
    ASSERT_NE(id, QStringLiteral("System01"));
    EXPECT_EQ(e->cmbTheme->currentText().trimmed(), QStringLiteral("私の４－４－２"));
    EXPECT_TRUE(e->btnDataProc[1]->isEnabled());
    EXPECT_TRUE(e->btnDataProc[2]->isEnabled());

    // Closed, opened again, the saved scene chosen: as saved.
    dialogs.messageAnswers = {MsgResult::Yes};
    e->close();
    editor.reset();
    ResetSceneState();
    e = OpenDirect(11);
    ASSERT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    PickScene(e, id);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), id);
    EXPECT_EQ(gDataSource, 0);
    QList<int> reopened;
    for (int p = 0; p <= 100; ++p)
        if (gTimePoints[p].dt002 == 1)
            reopened << p;
    EXPECT_EQ(reopened, keys);
    EXPECT_NEAR(gTeam1Motion(5, 0).dt007, at0.dt007, 0.01);
    EXPECT_NEAR(gTeam1Motion(5, 0).dt008, at0.dt008, 0.01);
    EXPECT_NEAR(gTeam2Motion(3, 35).dt007, at35.dt007, 0.01);
    EXPECT_NEAR(gTeam2Motion(3, 35).dt008, at35.dt008, 0.01);
    for (int p = 1; p <= 100; ++p)
        EXPECT_EQ(e->btnKeyFr6[p]->isVisible(), reopened.contains(p)) << p;
}

}  // namespace
