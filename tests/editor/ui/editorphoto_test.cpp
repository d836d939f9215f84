// The scene editor's photo bar and free-space bar, driven like a user: the
// pitch-view controls locked while the photo bar is open, the refused
// correspondence modes, the image panel's preview steps, and the free spaces
// chosen, shaped by their marks, copied and closed.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "board/PhotoMatch.h"
#include "board/PitchToolState.h"
#include "board/ui/BoardControls.h"
#include "content/BuiltinContent.h"
#include "editor/ui/frmAnimationMake.h"
#include "render/FrameState.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

class EditorPhotoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        gInstallationId = QStringLiteral("EditorPhoto");
        gIdSettingsLoaded = true;
        OpenDatabases();
        gEditorCaller = QStringLiteral("frmTacticsSubMenu");
        gOperationLevel = 1;
        test::MakeBoardTestScene();
        gSceneOpenMode = 2;
        gPitchView.gPitchOrientation = 0;
        e = std::make_unique<frmAnimationMake>();
        e->show();
    }
    void TearDown() override
    {
        e.reset();
        CloseDatabases();
        test::ResetBoardTestState();
    }

    QString MakePhoto()
    {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(QColor(200, 0, 0));
        const QString path = dir.filePath(QStringLiteral("match.png"));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // The controls the photo bar locks, with their names.
    std::vector<std::pair<const char*, QWidget*>> Locked() const
    {
        return {{"hsPitchSize", e->hsPitchSize},
                {"optPitch(0)", e->optPitch[0]},
                {"optPitch(1)", e->optPitch[1]},
                {"chkChange", e->chkChange},
                {"btnFraSpace(0)", e->btnFraSpace[0]}};
    }
    void ExpectLocked(bool locked, const std::string& when) const
    {
        for (const auto& [name, w] : Locked())
            EXPECT_EQ(w->isEnabled(), !locked) << name << " " << when;
    }

    int PitchTop() const { return e->fraSlider->y() + e->fraSlider->height(); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<frmAnimationMake> e;
};

TEST_F(EditorPhotoTest, ThePhotoBarLocksThePitchViewWhileItIsOpen)
{
    ASSERT_TRUE(e->btnGazo[0]->isVisible());
    ASSERT_TRUE(e->btnGazo[0]->isEnabled());
    ExpectLocked(false, "before opening");

    // Opening: the pitch horizontal at step 2, the bar under the slider bar.
    e->optPitch[1]->setChecked(true);
    e->hsPitchSize->setValue(4);
    e->btnGazo[0]->click();
    ASSERT_TRUE(e->fraGazo->isVisible());
    EXPECT_EQ(e->fraGazo->geometry().top(), PitchTop());
    EXPECT_EQ(e->fraGazo->geometry().right(), e->width() - 1);
    EXPECT_TRUE(e->optPitch[0]->isChecked());
    EXPECT_EQ(e->hsPitchSize->value(), 2);
    EXPECT_TRUE(e->optPitchGazo[0]->isChecked());
    ExpectLocked(true, "after opening");

    // Loading a photo, restarting and ending the correspondence keep the lock.
    dialogs.fileAnswers.push_back(MakePhoto());
    e->btnGazo[2]->click();
    EXPECT_EQ(gPicLoaded, 1);
    EXPECT_TRUE(e->fraGazoFile->isVisible());
    EXPECT_TRUE(e->optPitchGazo[2]->isChecked());
    ExpectLocked(true, "after loading a photo");
    e->btnGazo[4]->click();
    ExpectLocked(true, "after \"やり直し\"");
    e->btnGazo[5]->click();
    EXPECT_FALSE(e->fraGazoFile->isVisible());
    ExpectLocked(true, "after \"中止\"");

    // "デジタイズ" again closes the bar and frees them.
    e->btnGazo[0]->click();
    EXPECT_FALSE(e->fraGazo->isVisible());
    ExpectLocked(false, "after closing by \"デジタイズ\"");

    // So does the bar's own "閉じる".
    e->btnGazo[0]->click();
    ExpectLocked(true, "after opening again");
    e->btnGazo[1]->click();
    EXPECT_FALSE(e->fraGazo->isVisible());
    ExpectLocked(false, "after \"閉じる\"");
    // With the bar closed the free-space button works again.
    e->btnFraSpace[0]->click();
    EXPECT_TRUE(e->fraSpace->isVisible());
}

TEST_F(EditorPhotoTest, CorrespondenceModesAreRefusedBeforeAPhotoAndThePitchBoxesFollowTheMode)
{
    e->btnGazo[0]->click();
    ASSERT_EQ(gPicLoaded, 0);
    // Photo placing: the refused modes fall back to "画像で配置".
    for (int mode : {2, 3}) {
        e->optPitchGazo[mode]->setEnabled(true);
        e->optPitchGazo[mode]->click();
        EXPECT_FALSE(e->optPitchGazo[mode]->isChecked()) << mode;
        EXPECT_TRUE(e->optPitchGazo[0]->isChecked()) << mode;
        EXPECT_EQ(gControlSetByCode, 0);
    }
    // The pitch group's "ピッチ" cannot be ticked in "画像で配置".
    e->chkPitchDisp[1]->click();
    EXPECT_FALSE(e->chkPitchDisp[1]->isChecked());

    // Plain pitch: the refused modes fall back to "ピッチで配置".
    e->optPitchGazo[1]->click();
    ASSERT_TRUE(e->optPitchGazo[1]->isChecked());
    e->optPitchGazo[3]->setEnabled(true);
    e->optPitchGazo[3]->click();
    EXPECT_FALSE(e->optPitchGazo[3]->isChecked());
    EXPECT_TRUE(e->optPitchGazo[1]->isChecked());
    // The photo group's "ピッチ" cannot be ticked in "ピッチで配置".
    e->chkPitchDisp[0]->click();
    EXPECT_FALSE(e->chkPitchDisp[0]->isChecked());
}

TEST_F(EditorPhotoTest, TheImagePanelZoomsStepsAndDeletesOnlyWithADigitiseFile)
{
    e->btnGazo[0]->click();
    dialogs.fileAnswers.push_back(MakePhoto());
    e->btnGazo[2]->click();
    ASSERT_TRUE(e->btnImage[0]->isEnabled());

    // Without a digitise file "削除" has nothing to do.
    gDigitizeFilePath.clear();
    e->btnImage[0]->click();
    ASSERT_TRUE(e->Frame7->isVisible());
    EXPECT_FALSE(e->Picture1->isVisible());
    EXPECT_FALSE(e->Command1->isEnabled());
    EXPECT_FALSE(e->btnSave[3]->isEnabled());

    struct Zoom {
        int value;
        float zoom;
    };
    for (const Zoom& z : {Zoom{2, 0.2f}, Zoom{40, 4.0f}, Zoom{10, 1.0f}}) {
        e->hsPicSize->setValue(z.value);
        EXPECT_FLOAT_EQ(gPicPlacement.zoom, z.zoom) << z.value;
    }
    struct Step {
        int button;
        float before;
        float after;
        bool down;
    };
    // An 800 pixel photo fits the box at 1.0: it cannot move sideways; at 2.0 it can.
    EXPECT_FALSE(e->btnGazoMove[2]->isEnabled());
    EXPECT_FALSE(e->btnGazoMove[3]->isEnabled());
    EXPECT_TRUE(e->btnGazoMove[0]->isEnabled());
    e->hsPicSize->setValue(20);
    EXPECT_TRUE(e->btnGazoMove[2]->isEnabled());
    EXPECT_TRUE(e->btnGazoMove[3]->isEnabled());
    for (const Step& s : {Step{1, 0.95f, 1.0f, true}, Step{0, 0.05f, 0.0f, true}, Step{3, 0.95f, 1.0f, false},
                          Step{2, 0.05f, 0.0f, false}, Step{1, 0.5f, 0.6f, true}}) {
        (s.down ? gPhotoPreviewPos.y : gPhotoPreviewPos.x) = s.before;
        e->btnGazoMove[s.button]->click();
        EXPECT_NEAR(s.down ? gPhotoPreviewPos.y : gPhotoPreviewPos.x, s.after, 1e-6) << "button " << s.button;
    }

    // "閉じる" brings the pitch back.
    e->btnImage[1]->click();
    EXPECT_FALSE(e->Frame7->isVisible());
    EXPECT_TRUE(e->Picture1->isVisible());

    // With a digitise file: "削除" answered No still closes both panels.
    gDigitizeFilePath = dir.filePath(QStringLiteral("SceneDigitize.csv"));
    e->btnImage[0]->click();
    EXPECT_EQ(e->lblDigitizeCtrl->text(), gDigitizeFilePath);
    ASSERT_TRUE(e->Command1->isEnabled());
    dialogs.messageAnswers = {MsgResult::No};
    e->Command1->click();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(e->Frame7->isVisible());
    EXPECT_FALSE(e->fraGazo->isVisible());
    ExpectLocked(false, "after \"削除\"");
}

TEST_F(EditorPhotoTest, EightClicksOnThePitchSolveTheMappingAndADraggedHandleSolvesItAgain)
{
    const PointXY photo[4] = {{200, 100}, {800, 100}, {950, 500}, {50, 500}};
    const PointXY pitch[4] = {{130, 60}, {880, 60}, {880, 500}, {130, 500}};
    e->btnGazo[0]->click();
    dialogs.fileAnswers.push_back(MakePhoto());
    e->btnGazo[2]->click();
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    for (int k = 0; k < 4; ++k) {
        emit e->Picture1->MouseDown(Qt::LeftButton, Qt::NoModifier, photo[k].x, photo[k].y);
        emit e->Picture1->MouseDown(Qt::LeftButton, Qt::NoModifier, pitch[k].x, pitch[k].y);
    }
    ASSERT_EQ(gPhotoMode, 1);
    EXPECT_TRUE(e->optPitchGazo[0]->isChecked());

    e->optPitchGazo[3]->click();
    ASSERT_TRUE(e->lblLine1[1]->isVisible());
    const auto before = gPitchToPicCoef;
    // A release without a press moves nothing.
    emit e->lblLine1[1]->MouseUp(Qt::LeftButton, Qt::NoModifier, 30, 30);
    EXPECT_EQ(gPitchCalibPoints[2], pitch[1]);
    EXPECT_EQ(gHandleDrag, 0);
    // The pitch handle of pair 2 dragged by (-20, +10).
    emit e->lblLine1[1]->MouseDown(Qt::LeftButton, Qt::NoModifier, 6, 6);
    EXPECT_EQ(gHandleDrag, 10);
    emit e->lblLine1[1]->MouseMove(Qt::LeftButton, Qt::NoModifier, -14, 16);
    emit e->lblLine1[1]->MouseUp(Qt::LeftButton, Qt::NoModifier, 6, 6);
    EXPECT_EQ(gPitchCalibPoints[2], (PointXY{pitch[1].x - 20, pitch[1].y + 10}));
    EXPECT_EQ(e->linImg[1]->X1(), pitch[1].x - 20);
    EXPECT_NE(gPitchToPicCoef, before);
    EXPECT_EQ(gHandleDrag, 0);
    ExpectLocked(true, "during the correspondence by marks");
}

// Closing the editor with the photo work at each stage a user leaves it in.
// The window's destruction hides its panels after the board part of it is
// gone; under the address and undefined-behaviour sanitizers a read of that
// board (by a filter of a panel, say) ends the test.
TEST_F(EditorPhotoTest, ClosingTheEditorAfterThePhotoWorkEndsCleanly)
{
    const PointXY photo[4] = {{200, 100}, {800, 100}, {950, 500}, {50, 500}};
    const PointXY pitch[4] = {{130, 60}, {880, 60}, {880, 500}, {130, 500}};
    enum class Stage { WhileMatching, AfterMatching, WhileMatchingByMarks, AfterClosingTheBar };
    for (Stage stage : {Stage::WhileMatching, Stage::AfterMatching, Stage::WhileMatchingByMarks,
                        Stage::AfterClosingTheBar}) {
        SCOPED_TRACE(static_cast<int>(stage));
        if (!e) {
            test::ResetBoardTestState();
            test::MakeBoardTestScene();
            gSceneOpenMode = 2;
            e = std::make_unique<frmAnimationMake>();
            e->show();
        }
        e->btnGazo[0]->click();
        dialogs.fileAnswers.push_back(MakePhoto());
        e->btnGazo[2]->click();
        if (stage != Stage::WhileMatching) {
            dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
            for (int k = 0; k < 4; ++k) {
                emit e->Picture1->MouseDown(Qt::LeftButton, Qt::NoModifier, photo[k].x, photo[k].y);
                emit e->Picture1->MouseDown(Qt::LeftButton, Qt::NoModifier, pitch[k].x, pitch[k].y);
            }
            ASSERT_EQ(gPhotoMode, 1);
        }
        if (stage == Stage::WhileMatchingByMarks)
            e->optPitchGazo[3]->click();
        if (stage == Stage::AfterClosingTheBar)
            e->btnGazo[1]->click();
        EXPECT_EQ(e->fraGazoFile->isVisible(), stage == Stage::WhileMatching || stage == Stage::WhileMatchingByMarks);

        // "終了しますか？" Yes; the save question, if asked, No.
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        EXPECT_TRUE(e->close());
        EXPECT_EQ(gBoardForm, nullptr);
        e.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class EditorFreeSpaceTest : public EditorPhotoTest {
protected:
    void Press(int mark, float x, float y) { emit e->lblPos[mark]->MouseDown(Qt::LeftButton, Qt::NoModifier, x, y); }
    void Move(int mark, float x, float y) { emit e->lblPos[mark]->MouseMove(Qt::LeftButton, Qt::NoModifier, x, y); }
    void Release(int mark, float x, float y) { emit e->lblPos[mark]->MouseUp(Qt::LeftButton, Qt::NoModifier, x, y); }
    bool MarksShown() const
    {
        for (int k = 0; k < 5; ++k)
            if (!e->lblPos[k]->isVisible())
                return false;
        return true;
    }
};

TEST_F(EditorFreeSpaceTest, ChoosingASpaceSwitchesItAndTheDisplayOnAndReleasingItAgainEndsTheChoice)
{
    e->btnFraSpace[0]->click();
    ASSERT_TRUE(e->fraSpace->isVisible());
    EXPECT_EQ(e->fraSpace->pos(), QPoint(0, PitchTop()));

    e->chkSpace[5]->setChecked(false);
    e->optSpace[1]->click();
    EXPECT_EQ(gSelectedSpace, 1);
    EXPECT_TRUE(e->optSpace[1]->isChecked());
    EXPECT_TRUE(e->chkSpace[1]->isChecked());
    EXPECT_TRUE(e->chkSpace[5]->isChecked());
    EXPECT_EQ(gDisplayFlags.mid(6, 1), QStringLiteral("1"));
    EXPECT_TRUE(e->shpSpace[1]->isVisible());
    EXPECT_TRUE(e->btnSpace[1]->isVisible());
    EXPECT_TRUE(MarksShown());

    // Its check box cleared: option and marks go, the choice stays ...
    e->chkSpace[1]->click();
    EXPECT_FALSE(e->optSpace[1]->isChecked());
    EXPECT_FALSE(e->shpSpace[1]->isVisible());
    EXPECT_EQ(gSelectedSpace, 1);
    // ... so the next release on the option ends it, a further one chooses it.
    e->optSpace[1]->click();
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_FALSE(e->optSpace[1]->isChecked());
    e->optSpace[1]->click();
    EXPECT_EQ(gSelectedSpace, 1);
    EXPECT_TRUE(e->optSpace[1]->isChecked());

    // "閉じる": the choice ends, the space stays on and shown.
    e->btnFraSpace[1]->click();
    EXPECT_FALSE(e->fraSpace->isVisible());
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_FALSE(e->optSpace[1]->isChecked());
    EXPECT_FALSE(e->btnSpace[1]->isVisible());
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(e->lblPos[k]->isVisible()) << k;
    EXPECT_TRUE(e->chkSpace[1]->isChecked());
    EXPECT_TRUE(e->shpSpace[1]->isVisible());
    EXPECT_EQ(gCurSpaces[1].Space_Disp, 1);
}

TEST_F(EditorFreeSpaceTest, TheGrippedMarkMovesWhicheverMarkReportsAndPiecesAreFreedOnEveryRelease)
{
    e->btnFraSpace[0]->click();
    e->optSpace[2]->click();
    ASSERT_EQ(gSelectedSpace, 2);
    const QRect shape = e->shpSpace[2]->geometry();
    const float centreX = gCurSpaces[2].Space_X1;

    // A move without a press does nothing.
    const QPoint mark0 = e->lblPos[0]->pos();
    Move(0, 30, 30);
    EXPECT_EQ(e->lblPos[0]->pos(), mark0);

    // Pressed on the centre mark: the pieces cannot be pressed.
    Press(0, 4, 4);
    EXPECT_FALSE(e->imgBall->isEnabled());
    // Moves reported by another mark still move the gripped one: the shape
    // follows the centre mark.
    Move(3, 24, 4);
    EXPECT_EQ(e->shpSpace[2]->geometry(), shape.translated(20, 0));
    // Positions are within the gripped mark as it now lies: 30 more.
    Release(4, 34, 4);
    EXPECT_EQ(e->shpSpace[2]->geometry(), shape.translated(50, 0));
    EXPECT_TRUE(e->imgBall->isEnabled());
    EXPECT_NE(gCurSpaces[2].Space_X1, centreX);
    EXPECT_EQ(gSpaceMarkDragArmed, 0);

    // After the release moves do nothing again; a release alone frees the pieces.
    Move(0, 60, 60);
    EXPECT_EQ(e->shpSpace[2]->geometry(), shape.translated(50, 0));
    e->imgBall->setEnabled(false);
    Release(1, 0, 0);
    EXPECT_TRUE(e->imgBall->isEnabled());
    EXPECT_EQ(e->shpSpace[2]->geometry(), shape.translated(50, 0));
}

TEST_F(EditorFreeSpaceTest, CopyAndClearMarkTheSceneChanged)
{
    e->btnFraSpace[0]->click();
    e->optSpace[0]->click();
    ASSERT_TRUE(e->btnSpace[1]->isVisible());
    gSceneDirty = 0;
    e->btnSpace[1]->click();
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_FALSE(e->btnSpace[1]->isVisible());

    ASSERT_GT(e->cmbSpPos->count(), 0);
    const int target = e->cmbSpPos->itemData(e->cmbSpPos->count() - 1).toInt();
    e->cmbSpPos->setCurrentIndex(e->cmbSpPos->count() - 1);
    gCurSpaces[4].Space_Disp = 1;
    gCurSpaces[4].Space_X1 = 12.5f;
    gSceneDirty = 0;
    e->btnSpace[0]->click();
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(gSpaces(4, target).Space_Disp, 1);
    EXPECT_FLOAT_EQ(gSpaces(4, target).Space_X1, 12.5f);
}

}  // namespace
