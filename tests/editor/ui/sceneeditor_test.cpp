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
#include "store/DatabaseFiles.h"
#include "platform/RegularFile.h"
#include "store/SceneList.h"
#include "board/ui/ShowFrame.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"

#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace kv;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kMagenta(255, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 0xC0);

class SceneEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        InstallShippedHelpFile();
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        gInstallationId = QStringLiteral("SceneEditor");
        gIdSettingsLoaded = true;
        OpenDatabases();
    }
    void TearDown() override
    {
        editor.reset();
        CloseDatabases();
        SetPlayClockForTest({});
        test::ResetBoardTestState();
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
    // "設定" at a plain point: marked as the point the board stands on
    // (red), then yellow once another point is marked; no section start,
    // cancel button shown.
    gTimePoints[30].dt006 = 1;
    TypeWorkPoint(e, 30);
    e->btnKeyFr[1]->click();
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    EXPECT_EQ(gTimePoints[30].dt006, 0);
    EXPECT_EQ(gCurrentPoint, 30);
    EXPECT_EQ(Mark(e, 30), kRed);
    EXPECT_TRUE(e->btnKeyFr6[30]->isVisible());
    EXPECT_EQ(gSceneDirty, 1);
    // "設定" at point 0 keeps it a section start, magenta.
    TypeWorkPoint(e, 0);
    e->btnKeyFr[1]->click();
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(Mark(e, 0), kRed);
    EXPECT_EQ(Mark(e, 30), kYellow);
    e->lblKeyFr1_Click(40);
    EXPECT_EQ(Mark(e, 0), kMagenta);
    TypeWorkPoint(e, 0);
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
    // Leaving the box with a number typed makes it the work point, so that
    // "設定" stores there; other text gives way to the work point.
    e->txtPoint->setText(QStringLiteral("70"));
    e->txtPoint_LostFocus();
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("70"));
    EXPECT_EQ(gKeyPosition, 70);
    EXPECT_EQ(Mark(e, 70), kDarkBlue);
    EXPECT_EQ(gCurrentPoint, 10);
    e->txtPoint->setText(QStringLiteral("7x"));
    e->txtPoint_LostFocus();
    EXPECT_EQ(e->txtPoint->text(), QStringLiteral("70"));
    EXPECT_EQ(gKeyPosition, 70);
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
    // Releases left of the slider and right of it, from a point between.
    const int y = e->Slider1->height() / 2;
    struct Release {
        int x;
        short point;
    };
    for (const Release r : {Release{-40, 0}, Release{e->Slider1->width() + 40, 100}}) {
        gCurrentPoint = 50;
        ShowCurrentFrame();
        e->Slider1_MouseDown();
        QTest::mouseRelease(e->Slider1, Qt::LeftButton, Qt::NoModifier, QPoint(r.x, y));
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
    e->Slider1_MouseUp(55);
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

    // A later section start stops a play from the current point on it; a
    // second press stops a play.
    gTimePoints[30].dt002 = 1;
    gTimePoints[30].dt006 = 1;
    RecalcMotion();
    gCurrentPoint = 0;
    ShowCurrentFrame();
    e->btnPlay[0]->click();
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
    // "再" plays the whole scene from point 0 over the section start, in
    // the length the board shows.
    e->btnPlay[1]->click();
    now += 3050;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 30);
    ASSERT_TRUE(e->IsPlaying());
    now += 1950;
    e->PlayTick();
    EXPECT_EQ(gCurrentPoint, 50);
    EXPECT_FALSE(e->IsPlaying());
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
    // A changed built-in scene is not dropped without the save question;
    // No closes without saving.
    gSceneDirty = 1;
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    e->Command2->click();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("終了しますか？"), QStringLiteral("データは変更されています。保存しますか？")}));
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
    // The scene the direct entry opens fails while it is being built.
    RegisterBuiltinBuild(QStringLiteral("System01"), [] { throw std::runtime_error("unreadable scene"); });
    frmAnimationMake* e = OpenDirect(11);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("戦術分析データの読み込みに失敗しました。")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(gBoardForm, nullptr);
    EXPECT_TRUE(menuShown);
    forms::ResetForTest();
}

// A load that fails because the store refused one of its database files
// (something that is no file at its name) names that file; a name another
// road left before the load is not told.
TEST_F(SceneEditorTest, ALoadErrorNamesTheDatabaseFileTheStoreRefusedDuringIt)
{
    const QString journal = QStringLiteral("/roots/PwData05.mdb-journal");
    const struct {
        const char* name;
        bool leftBefore;  // refused by an earlier road, not by this load
        QString said;
    } cases[] = {
        {"refused during the load", false,
         QStringLiteral("戦術分析データの読み込みに失敗しました。\r\n\r\n") + NotAFileMessage(journal)},
        {"left by an earlier road", true, QStringLiteral("戦術分析データの読み込みに失敗しました。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forms::ResetForTest();
        forms::Register(QStringLiteral("frmMainMenu"), [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frmMainMenu"));
            return w;
        });
        if (c.leftBefore)
            NoteRefusedDatabaseFile(journal);
        const bool leftBefore = c.leftBefore;
        RegisterBuiltinBuild(QStringLiteral("System01"), [journal, leftBefore] {
            if (!leftBefore)
                NoteRefusedDatabaseFile(journal);
            throw std::runtime_error("database file refused");
        });
        dialogs.messages.clear();
        OpenDirect(11);
        EXPECT_EQ(dialogs.messages, QStringList{c.said});
        QCoreApplication::processEvents();
        ForgetRefusedDatabaseFile();
        forms::ResetForTest();
    }
}

// The editor loads the entries of its list itself: no service of another
// area needs to be wired for it.
TEST_F(SceneEditorTest, AListedSceneLoadsWithNoHookInstalled)
{
    ResetStoreHooks();
    frmAnimationMake* e = OpenDirect(11);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    ASSERT_GT(e->cmbTheme->count(), 1);
    const short n = static_cast<short>(e->cmbTheme->itemData(1).toInt());
    const QString id = gSceneList[n].Scene_ID.trimmed();
    ASSERT_NE(id, QStringLiteral("System01"));
    gDataSource = 0;
    gReadOnlyScene = 0;
    PickScene(e, id);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), id);
    EXPECT_EQ(gSceneListIndex, n);
    EXPECT_EQ(gDataSource, 21);
    EXPECT_EQ(gReadOnlyScene, 1);
    EXPECT_EQ(gSceneDirty, 0);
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

// ---- Scene records and settings ---------------------------------------------------------

// The scene list read again from the databases and the built-in content; the
// current header, which building the built-in headers passes through, is kept.
void ReloadSceneList()
{
    const SceneHeader current = gSceneHeader;
    LoadSceneList();
    gSceneHeader = current;
}

// How often the list holds the scene.
int ListedScenes(const QString& id)
{
    ReloadSceneList();
    int n = 0;
    for (int i = 1; i <= gSceneCount; ++i)
        n += gSceneList[i].Scene_ID.trimmed() == id ? 1 : 0;
    return n;
}

TEST_F(SceneEditorTest, AddUpdateAndDeleteOnTheSceneList)
{
    frmAnimationMake* e = OpenDirect(11);
    const QString name = gSceneHeader.dt023.trimmed();
    ReloadSceneList();
    const int before = gSceneCount;
    // Cancel, or only blanks: nothing is saved.
    for (const std::optional<QString>& answer : {std::optional<QString>{}, std::optional<QString>{QStringLiteral("   ")}}) {
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.inputAnswers = {answer};
        dialogs.inputDefaults.clear();
        e->btnDataProc[0]->click();
        EXPECT_EQ(dialogs.inputDefaults, QStringList{name + QStringLiteral("のコピー")});
        EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
        ReloadSceneList();
        EXPECT_EQ(gSceneCount, before);
    }
    // No to the question asks no name.
    dialogs.prompts.clear();
    dialogs.messageAnswers = {MsgResult::No};
    e->btnDataProc[0]->click();
    EXPECT_TRUE(dialogs.prompts.isEmpty());

    // A name with quotes is stored with blanks in their place.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("私の'4-4-2\"案")};
    e->btnDataProc[0]->click();
    const QString id = gSceneHeader.Scene_ID.trimmed();
    ASSERT_NE(id, QStringLiteral("System01"));
    EXPECT_EQ(gSceneHeader.dt023.trimmed(), QStringLiteral("私の 4-4-2 案"));
    EXPECT_EQ(e->cmbTheme->currentText().trimmed(), QStringLiteral("私の 4-4-2 案"));
    EXPECT_EQ(gDataSource, 0);  // loaded again from the user database
    EXPECT_TRUE(e->btnDataProc[1]->isEnabled());
    EXPECT_TRUE(e->btnDataProc[2]->isEnabled());

    // "更新" keeps the display switches shown with the scene.
    gDisplayFlags = QStringLiteral("0000001000").leftJustified(40, u'0');
    e->btnDataProc[1]->click();
    ReloadSceneList();
    bool found = false;
    for (int i = 1; i <= gSceneCount; ++i) {
        if (gSceneList[i].Scene_ID.trimmed() == id) {
            found = true;
            EXPECT_EQ(gSceneList[i].dt050.left(10), QStringLiteral("0000001000"));
        }
    }
    EXPECT_TRUE(found);

    // "削除": No keeps it; Yes deletes it and goes back to the default scene.
    dialogs.messages.clear();
    dialogs.titles.clear();
    dialogs.messageAnswers = {MsgResult::No};
    e->btnDataProc[2]->click();
    // The question names the scene, as the data selection's does.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("「私の 4-4-2 案」\n戦術分析データを削除してもよろしいですか？")});
    EXPECT_EQ(dialogs.titles.value(0), QStringLiteral("戦術分析"));
    EXPECT_EQ(ListedScenes(id), 1);
    dialogs.messageAnswers = {MsgResult::Yes};
    e->btnDataProc[2]->click();
    EXPECT_EQ(ListedScenes(id), 0);
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), QStringLiteral("System01"));
    EXPECT_FALSE(e->btnDataProc[1]->isEnabled());
}

TEST_F(SceneEditorTest, SettingsPanelCorrectsTheTimeAndMarksTheSceneChanged)
{
    frmAnimationMake* e = OpenFromList(11);
    gSceneHeader.dt023 = QStringLiteral("場面");
    gSceneHeader.dt024 = QStringLiteral("課題一");
    gSceneDirty = 0;
    e->btnfraAnime[0]->click();
    ASSERT_TRUE(e->fraAnime->isVisible());
    EXPECT_EQ(e->txtTimeTime3->text(), QStringLiteral("5"));
    EXPECT_EQ(e->txtTimeExp1->text(), QStringLiteral("場面"));
    EXPECT_EQ(e->txtTimeExp2->text(), QStringLiteral("課題一"));
    struct Case {
        const char* typed;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {{"abc", "数字でないので、５秒に設定します。", "5.00"},
                          {"0", "時間が０なので、５秒に設定します。", "5.00"},
                          {"0.5", "１秒未満なので、１秒に設定します。", "1.00"},
                          {"-2", "１秒未満なので、１秒に設定します。", "1.00"},
                          {"7.5", "", "7.50"}};
    for (const Case& c : cases) {
        if (!e->fraAnime->isVisible())
            e->btnfraAnime[0]->click();
        dialogs.messages.clear();
        e->txtTimeTime3->setText(QString::fromUtf8(c.typed));
        e->Command4->click();
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        EXPECT_EQ(dialogs.messages, expected) << c.typed;
        EXPECT_EQ(e->txtTimeTime3->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(e->lblSceneLength->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_FALSE(e->fraAnime->isVisible());
    }
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 7.5);
    EXPECT_EQ(gSceneDirty, 1);

    // Quotes in the texts become blanks; a second "設定" or "閉じる" discards edits.
    gSceneDirty = 0;
    e->btnfraAnime[0]->click();
    e->txtTimeExp1->setText(QStringLiteral("\"攻撃\"の'形'"));
    e->Command4->click();
    EXPECT_EQ(gSceneHeader.dt023.trimmed(), QStringLiteral("攻撃 の 形"));
    EXPECT_EQ(gSceneDirty, 1);
    gSceneDirty = 0;
    e->btnfraAnime[0]->click();
    e->txtTimeExp2->setText(QStringLiteral("捨てる"));
    e->btnfraAnime[1]->click();
    EXPECT_EQ(gSceneHeader.dt024.trimmed(), QStringLiteral("課題一"));
    EXPECT_EQ(gSceneDirty, 0);
    // The same values applied again change nothing.
    e->btnfraAnime[0]->click();
    e->Command4->click();
    EXPECT_EQ(gSceneDirty, 0);
}

TEST_F(SceneEditorTest, SaveAsksForANewSceneUntilTheSceneIsTheUsersOwn)
{
    frmAnimationMake* e = OpenFromList(11);
    gDataSource = 21;
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("自作")};
    e->btnDataSave->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("新しい戦術分析データとして登録しますか？")});
    const QString id = gSceneHeader.Scene_ID.trimmed();
    EXPECT_EQ(ListedScenes(id), 1);
    EXPECT_EQ(gDataSource, 1);
    EXPECT_EQ(gSceneDirty, 0);
    // Now the user's own: "保存" overwrites without a question, with the switches shown.
    dialogs.messages.clear();
    gDisplayFlags = QStringLiteral("0001").leftJustified(40, u'0');
    e->btnDataSave->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ReloadSceneList();
    bool found = false;
    for (int i = 1; i <= gSceneCount; ++i) {
        if (gSceneList[i].Scene_ID.trimmed() == id) {
            found = true;
            EXPECT_EQ(gSceneList[i].dt050.left(4), QStringLiteral("0001"));
        }
    }
    EXPECT_TRUE(found);
}

// ---- Pieces ------------------------------------------------------------------------------

TEST_F(SceneEditorTest, ADragArmsOnlyOnAPlainLeftPressAndEndsOnItsFirstRelease)
{
    frmAnimationMake* e = OpenFromList(11);
    PieceImage* marker = e->imgPly1[4];
    ASSERT_TRUE(marker->isVisible());
    const QPoint start = marker->pos();
    gSceneDirty = 0;
    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Press p : {Press{Qt::LeftButton, Qt::ShiftModifier}, Press{Qt::LeftButton, Qt::ControlModifier},
                          Press{Qt::RightButton, Qt::NoModifier}}) {
        emit marker->MouseDown(p.button, p.modifiers, 5, 5);
        EXPECT_EQ(gPieceDragArmed, 0);
        emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 45, 25);
        emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 45, 25);
        EXPECT_EQ(marker->pos(), start);
        e->Form_KeyDown(27);  // drops the facing edit a right press opens
        // A held player is let go again.
        if (p.modifiers == Qt::ShiftModifier)
            emit marker->MouseDown(Qt::LeftButton, Qt::ShiftModifier, 5, 5);
    }
    EXPECT_EQ(gSceneDirty, 0);
    emit marker->MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(gPieceDragArmed, 10);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 25, 15);
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 5);
    EXPECT_EQ(gPieceDragArmed, 0);
    const QPoint moved = marker->pos();
    EXPECT_EQ(moved, start + QPoint(20, 10));
    EXPECT_EQ(gSceneDirty, 1);
    // A second release and a later move do nothing.
    emit marker->MouseUp(Qt::LeftButton, Qt::NoModifier, 40, 40);
    emit marker->MouseMove(Qt::LeftButton, Qt::NoModifier, 40, 40);
    EXPECT_EQ(marker->pos(), moved);
}

TEST_F(SceneEditorTest, TheFacingPickerTurnsThePlayerToTheClickRoundedToWholeDegrees)
{
    frmAnimationMake* e = OpenFromList(11);  // horizontal pitch, no half turn
    PieceImage* marker = e->imgPly1[6];
    struct Click {
        float dx;
        float dy;
        float facing;
    };
    // Pixels from the picker's centre, y downwards on the screen.
    for (const Click c : {Click{30, 0, 0}, Click{0, -30, 90}, Click{-30, 0, 180}, Click{10, -1, 6}, Click{10, 1, 354},
                          Click{0, 0, 180}}) {
        gSceneDirty = 0;
        emit marker->MouseDown(Qt::RightButton, Qt::NoModifier, 5, 5);
        ASSERT_TRUE(e->picPlayerAngle->isVisible());
        ASSERT_EQ(gAngleEditPlayer1, 6);
        const float cx = e->picPlayerAngle->width() / 2.0f;
        const float cy = e->picPlayerAngle->height() / 2.0f;
        emit e->picPlayerAngle->MouseUp(Qt::LeftButton, Qt::NoModifier, cx + c.dx, cy + c.dy);
        EXPECT_FALSE(e->picPlayerAngle->isVisible());
        EXPECT_EQ(gAngleEditPlayer1, 0);
        EXPECT_FLOAT_EQ(gTeam1Current[6].dt011, c.facing) << c.dx << "," << c.dy;
        EXPECT_EQ(gSceneDirty, 1);
    }
    // Esc ends a facing edit without turning anyone.
    emit marker->MouseDown(Qt::RightButton, Qt::NoModifier, 5, 5);
    ASSERT_TRUE(e->picPlayerAngle->isVisible());
    e->Form_KeyDown(27);
    EXPECT_FALSE(e->picPlayerAngle->isVisible());
    EXPECT_EQ(gAngleEditPlayer1, 0);
    EXPECT_EQ(gSelectedPiece.kind, 9);
}

TEST_F(SceneEditorTest, MarkerStylePlacementAidAndTrails)
{
    frmAnimationMake* e = OpenFromList(11);
    e->cmbDisp->setCurrentIndex(5);  // □背番号: labels
    EXPECT_EQ(gMarkerStyle, 5);
    EXPECT_TRUE(e->lblPly1[3]->isVisible());
    EXPECT_FALSE(e->imgPly1[3]->isVisible());
    e->cmbDisp->setCurrentIndex(0);
    EXPECT_TRUE(e->imgPly1[3]->isVisible());

    // The placement aid holds a whole team still while the point changes.
    e->btnMove->click();
    ASSERT_TRUE(e->fraMove->isVisible());
    // At the left edge, just below the bars: it covers none of their controls.
    EXPECT_EQ(e->fraMove->pos(), QPoint(0, gPictureTop));
    e->optMove1[1]->setChecked(true);
    for (int i = 1; i <= gTeam1Size; ++i)
        EXPECT_EQ(gTeam1PieceState[i].holdPoint, gCurrentPoint) << i;
    e->optMove1[0]->setChecked(true);
    for (int i = 1; i <= gTeam1Size; ++i)
        EXPECT_EQ(gTeam1PieceState[i].holdPoint, -1) << i;
    e->chkMoveBall->setChecked(true);
    EXPECT_EQ(gBallPieceState.holdPoint, gCurrentPoint);
    e->chkMoveBall->setChecked(false);
    EXPECT_EQ(gBallPieceState.holdPoint, -1);
    e->Command3->click();
    EXPECT_FALSE(e->fraMove->isVisible());

    // Trails draw on the pitch; "消去" draws it plain again.
    const QImage plain = e->Picture1->Canvas().Image();
    e->btnKiseki->click();
    EXPECT_NE(e->Picture1->Canvas().Image(), plain);
    e->btnPicClear->click();
    EXPECT_EQ(e->Picture1->Canvas().Image(), plain);
}

// ---- Ball colour and curves ---------------------------------------------------------------

TEST_F(SceneEditorTest, ABallColourFillsUpToTheNextKeyPointOnly)
{
    frmAnimationMake* e = OpenFromList(11);
    for (int p = 1; p <= 100; ++p)
        gTimePoints[p].dt002 = p == 30 || p == 60 ? 1 : 0;
    RecalcMotion();
    gCurrentPoint = 30;
    ShowCurrentFrame();
    gSceneDirty = 0;
    emit e->imgBall->MouseDown(Qt::RightButton, Qt::NoModifier, 3, 3);
    ASSERT_TRUE(e->fraBall->isVisible());
    // Closing leaves the colour as it was.
    e->btnFraBall->click();
    EXPECT_FALSE(e->fraBall->isVisible());
    EXPECT_EQ(e->fraBall->x(), -2000);
    EXPECT_EQ(gSceneDirty, 0);
    emit e->imgBall->MouseDown(Qt::RightButton, Qt::NoModifier, 3, 3);
    e->optBall[3]->click();  // パス
    EXPECT_FALSE(e->fraBall->isVisible());
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(gBallFrames[p].dt022.trimmed() == QStringLiteral("Yellow"), p >= 30 && p < 60) << p;
    EXPECT_EQ(gSceneDirty, 1);
}

TEST_F(SceneEditorTest, ACurveSetOnTheBallStoresItAndColoursTheBallBlue)
{
    frmAnimationMake* e = OpenFromList(11);
    for (int p = 1; p <= 100; ++p)
        gTimePoints[p].dt002 = p == 40 ? 1 : 0;
    gBallFrames[40].dt003 = 20.0f;
    gBallFrames[40].dt004 = 10.0f;
    RecalcMotion();
    gCurrentPoint = 0;
    ShowCurrentFrame();
    gSceneDirty = 0;
    emit e->imgBall->MouseDown(Qt::RightButton, Qt::ControlModifier, 3, 3);
    ASSERT_TRUE(e->fraCurve->isVisible());
    e->chkCurve->setChecked(true);
    EXPECT_TRUE(e->btnCurve[1]->isEnabled());
    e->btnCurve[1]->click();
    EXPECT_FALSE(e->fraCurve->isVisible());
    EXPECT_EQ(gBallFrames[0].dt006, 0);  // stored only by the press that follows
    emit e->Picture1->MouseDown(Qt::LeftButton, Qt::NoModifier, 600, 150);
    EXPECT_EQ(gBallFrames[0].dt006, 1);
    EXPECT_EQ(gBallFrames[0].dt022.trimmed(), QStringLiteral("Blue"));
    EXPECT_EQ(gSceneDirty, 1);
    // Off again with "終了": the segment is straight.
    emit e->imgBall->MouseDown(Qt::RightButton, Qt::ControlModifier, 3, 3);
    ASSERT_TRUE(e->fraCurve->isVisible());
    e->chkCurve->setChecked(false);
    gSceneDirty = 0;
    e->btnCurve[0]->click();
    EXPECT_EQ(gBallFrames[0].dt006, 0);
    EXPECT_EQ(gSceneDirty, 1);
}

TEST_F(SceneEditorTest, TypedPositionAndFacingGoIntoThePlayersRecord)
{
    frmAnimationMake* e = OpenFromList(11);  // horizontal pitch, point 0 a key point
    PieceImage* marker = e->imgPly2[2];
    gSceneDirty = 0;
    emit marker->MouseDown(Qt::RightButton, Qt::ShiftModifier, 5, 5);
    ASSERT_TRUE(e->FraPosData->isVisible());
    e->txtXpos->setText(QStringLiteral("12.5"));
    e->optLR[0]->setChecked(true);  // 左
    e->txtYpos->setText(QStringLiteral("7"));
    e->optUpDown[1]->setChecked(true);  // 下
    e->txtAngle->setText(QStringLiteral("45"));
    e->btnData[0]->click();
    EXPECT_FALSE(e->FraPosData->isVisible());
    EXPECT_FLOAT_EQ(gTeam2Current[2].dt007, -12.5f);
    EXPECT_FLOAT_EQ(gTeam2Current[2].dt008, -7.0f);
    EXPECT_FLOAT_EQ(gTeam2Current[2].dt011, 45.0f);
    EXPECT_EQ(gSceneDirty, 1);
    // A text that is no number keeps the panel open and changes nothing.
    gSceneDirty = 0;
    emit marker->MouseDown(Qt::RightButton, Qt::ShiftModifier, 5, 5);
    e->txtXpos->setText(QStringLiteral("abc"));
    dialogs.messages.clear();
    e->btnData[0]->click();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("データを数値で入力してください。")});
    EXPECT_TRUE(e->FraPosData->isVisible());
    EXPECT_EQ(gSceneDirty, 0);
    e->btnData[1]->click();
    EXPECT_FALSE(e->FraPosData->isVisible());
    EXPECT_FLOAT_EQ(gTeam2Current[2].dt007, -12.5f);
}

TEST_F(SceneEditorTest, MarkerSizeWaitsForAPendingFacingEdit)
{
    frmAnimationMake* e = OpenFromList(11);
    emit e->imgPly1[2]->MouseDown(Qt::RightButton, Qt::NoModifier, 5, 5);
    ASSERT_EQ(gAngleEditPlayer1, 2);
    const short sizeClass = gMarkerSizeClass;
    dialogs.messages.clear();
    e->cmbSize->setCurrentIndex(4);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("選手の角度を変更中です。")));
    EXPECT_EQ(gMarkerSizeClass, sizeClass);
    e->Form_KeyDown(27);
    e->cmbSize->setCurrentIndex(4);  // 最大
    EXPECT_EQ(gMarkerSizeChoice, 4);
    EXPECT_EQ(gMarkerSizeClass, 3);
}

}  // namespace
