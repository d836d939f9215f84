/*
 * Drives the panel that lists a scene's photos and previews them large in place of the pitch. A
 * test loads a board form, fills the global photo paths and key points, opens the panel, then
 * works its buttons, list and slider and reads back both widgets and globals. The list holds
 * points that have an existing photo file, so a row number is not a point number, and the tests
 * check the way back from row to point. Removing entries changes the scene's photo paths and may
 * switch the board to another photo or close the panel. The globals outlive a board, so they are
 * reset around each test.
 */
#include "board/ui/PicturePanel.h"

#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "board/ui/PhotoControls.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "support/PhotoTestBoard.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kv;
using kv::test::PhotoTestBoard;

namespace {

// Holds a temporary directory for the photos and one board, which is created by Load and not by
// SetUp because the tests need different forms.
class PicturePanelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The board is destroyed before the globals are reset, so it does not outlive the state it
    // shows.
    void TearDown() override
    {
        board.reset();
        test::ResetPhotoTestState();
    }

    // Resets the globals, builds the scene and only then loads the board. Photo paths and key
    // points must therefore be set after this call, or the reset and the new scene could undo
    // them.
    void Load(const QString& formName)
    {
        test::ResetPhotoTestState();
        test::MakeBoardTestScene();
        board = std::make_unique<PhotoTestBoard>(formName);
        board->StandardLoad();
    }

    // Uses EXPECT instead of ASSERT because a fatal gtest assertion cannot stand in a function
    // that returns a value.
    QString MakePhoto(const QString& name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Key points 0, 5 and 8 of the working range; photos at 0 (400 x 300) and
    // 8 (1600 x 900); the photo of 5 is missing.
    void PhotoScene()
    {
        for (int k : {5, 8})
            gTimePoints[k].dt002 = 1;
        DigitizeTableClear();
        gDigitizePicPath[0] = MakePhoto("p0.png", 400, 300, Qt::red);
        // This file is never written, so the path is set but leads nowhere and the list has to
        // leave point 5 out.
        gDigitizePicPath[5] = dir.filePath("missing.png");
        gDigitizePicPath[8] = MakePhoto("p8.png", 1600, 900, Qt::blue);
        SetFramePictureData(0, 100);
        // From here on the globals describe the photo of point 0 as the loaded one; its 400 x 300
        // size is what the zoom test multiplies.
        gPicPath = gDigitizePicPath[0];
        gPicPlacement.srcWidth = 400;
        gPicPlacement.srcHeight = 300;
        gPhotoPoint = 0;
    }

    QComboBox* List() const { return board->cmbGazo[0]; }

    QTemporaryDir dir;
    std::unique_ptr<PhotoTestBoard> board;
};

}  // namespace

TEST_F(PicturePanelTest, OpeningListsExistingPhotosAndCoversThePitch)
{
    Load(QStringLiteral("frmAnimationPitch"));
    PhotoScene();
    // The blanks at both ends are deliberate: the label is expected to show the path without them.
    gDigitizeFilePath = QStringLiteral("  /some/GmScDigitize.csv ");
    // Qt ignores click() on a disabled button, so the button is enabled by hand before it is used.
    board->btnImage[0]->setEnabled(true);
    board->fraGazo->show();
    board->btnImage[0]->click();

    EXPECT_FALSE(board->Frame7->isHidden());
    EXPECT_TRUE(board->Picture1->isHidden());
    EXPECT_TRUE(board->fraCursor->isHidden());
    EXPECT_FALSE(board->fraGazo->isEnabled());
    EXPECT_FALSE(board->Frame1->isEnabled());
    EXPECT_EQ(board->lblDigitizeCtrl->text(), QStringLiteral("/some/GmScDigitize.csv"));
    // Fatal on purpose, since the next lines read rows 0 and 1.
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->itemText(0), QStringLiteral("0"));
    EXPECT_EQ(List()->itemText(1), QStringLiteral("8"));
    // A 400 x 300 photo at zoom 1 sits centred in the 1010 x 647 box.
    EXPECT_EQ(board->Picture5->Canvas().ScaleWidth(), 1010);
    // The photo is smaller than the box both ways, so the canvas keeps the box's size and does not
    // shrink to 400 x 300.
    EXPECT_EQ(board->Picture5->Canvas().ScaleHeight(), 647);
    EXPECT_FALSE(board->Picture5->isHidden());

    board->btnImage[1]->click();   // "閉じる"
    EXPECT_TRUE(board->Frame7->isHidden());
    EXPECT_FALSE(board->Picture1->isHidden());
    EXPECT_TRUE(board->fraGazo->isEnabled());
}

TEST_F(PicturePanelTest, ZoomAndPositionMoveTheLargePreview)
{
    Load(QStringLiteral("frmAnimationPitch"));
    PhotoScene();
    ShowImagePanel();
    // Slider value 40 enlarges 400 x 300 four times.
    board->hsPicSize->setValue(40);   // 1600 x 1200
    EXPECT_EQ(board->Picture5->Canvas().ScaleWidth(), 1600);
    // Centred: (1010 - 1600) / 2 = -295.
    EXPECT_EQ(board->Picture5->x(), -295);
    // The position starts at 0.5 and moves by 0.1 a click, so five clicks reach 1.0 and the sixth
    // shows that it stops there. The preview's right edge then meets the box: 1010 - 1600 = -590.
    for (int i = 0; i < 6; ++i)
        board->btnGazoMove[3]->click();
    EXPECT_FLOAT_EQ(gPhotoPreviewPos.x, 1.0f);
    EXPECT_EQ(board->Picture5->x(), -590);
    board->btnGazoMove[0]->click();
    EXPECT_FLOAT_EQ(gPhotoPreviewPos.y, 0.4f);
}

TEST_F(PicturePanelTest, ChoosingAnEntryPreviewsThatPointsPhoto)
{
    Load(QStringLiteral("frmAnimationPitch"));
    PhotoScene();
    ShowImagePanel();
    List()->setCurrentIndex(1);
    // Qt does not emit activated when code changes the index, so the user's choice is signalled by
    // hand.
    emit List()->activated(1);
    // Row 1 stands for point 8, because point 5 has no row.
    EXPECT_EQ(gPhotoPoint, 8);
    EXPECT_EQ(board->lblGpos[1]->text(), QStringLiteral("8"));
    // The height is held to 560 and the width follows: 1600 / 900 x 560 = 995.6, rounded to 996.
    EXPECT_EQ(board->Picture5->Canvas().ScaleWidth(), 996);   // 1600 / 900 x 560
    EXPECT_EQ(board->Picture5->Canvas().ScaleHeight(), 560);
    EXPECT_EQ(board->Picture5->Canvas().Point(10, 10), QColor(Qt::blue));
    // The zoom now works on the chosen photo's own size.
    EXPECT_EQ(gPicPlacement.srcWidth, 1600);
}

TEST_F(PicturePanelTest, StrategyBoardEntriesKeepTheirPoint)
{
    Load(QStringLiteral("frmSimpleTboard"));
    gStartPoint = 10;
    gEndPoint = 19;
    for (int k : {10, 13})
        gTimePoints[k].dt002 = 1;
    // Point 10 is a key point too but gets no photo, so a single row is expected.
    DigitizeTableClear();
    gDigitizePicPath[13] = MakePhoto("t.png", 200, 100, Qt::green);
    SetFramePictureData(10, 19);
    ShowImagePanel();
    ASSERT_EQ(List()->count(), 1);
    // On this form the rows count from the start of the range: 13 - 10 + 1 = 4.
    EXPECT_EQ(List()->itemText(0), QStringLiteral("4"));   // the fourth placement of the tactic
    List()->setCurrentIndex(0);
    emit List()->activated(0);
    // The way back from the row must give the scene's point 13, not the 4 that is shown.
    EXPECT_EQ(gPhotoPoint, 13);
    EXPECT_EQ(board->lblGpos[1]->text(), QStringLiteral("4配置"));

    // Removing the entry removes the photo of that point.
    board->btnSave[3]->click();
    EXPECT_TRUE(gDigitizePicPath[13].isEmpty());
    // The removal changes scene data, so the scene must count as changed.
    EXPECT_EQ(gSceneDirty, 1);
}

TEST_F(PicturePanelTest, RemovingPhotosLeavesTheGoverningOneOrClosesThePanel)
{
    Load(QStringLiteral("frmAnimationPitch"));
    PhotoScene();
    gCurrentPoint = 9;   // governed by key point 8
    gPhotoPoint = 0;
    SetOption(board->optPitchGazo, 0, true);
    ShowImagePanel();

    // No activated signal is sent here, so the removal has to work without a preview of the row
    // first.
    List()->setCurrentIndex(0);   // point 0
    board->btnSave[3]->click();
    // Point 9 takes its photo from point 8, so with point 0 gone the board must show that one and
    // not go blank.
    EXPECT_EQ(gPicPath, gDigitizePicPath[8]);
    EXPECT_EQ(board->lblGpos[0]->text(), QStringLiteral("8"));
    EXPECT_EQ(board->lblGazoFile->text(), gDigitizePicPath[8]);
    ASSERT_EQ(List()->count(), 1);
    EXPECT_FALSE(board->Frame7->isHidden());

    List()->setCurrentIndex(0);   // point 8, the last one
    // With no photo left the panel closes, the other photo option is chosen and the table row of
    // the current point falls back to -1.
    board->btnSave[3]->click();
    EXPECT_TRUE(board->Frame7->isHidden());
    EXPECT_TRUE(board->optPitchGazo[1]->isChecked());
    EXPECT_EQ(gDigitizeTbl[9][0], -1.0);
    EXPECT_TRUE(board->lblGpos[0]->text().isEmpty());

    // "取消" with nothing chosen does nothing.
    List()->setCurrentIndex(-1);
    // No expectation follows; getting through the click with index -1 is the check.
    board->btnSave[3]->click();
}

TEST_F(PicturePanelTest, DeleteRemovesTheScenesDigitiseFileAndClosesThePanels)
{
    // Stands first so that it is in place when the board loads and the digitise path is worked
    // out, and goes after the other locals.
    test::TempRoots roots;
    Load(QStringLiteral("frmAnimationPitch"));
    test::ScriptedDialogs dialogs;
    gSceneHeader.Scene_ID = QStringLiteral("GmScPicturePanel");
    const QString file = DigitizeFilePathOf(gSceneHeader.Scene_ID);
    {
        // The inner scope closes the file, which flushes it and lets it be deleted on systems that
        // lock open files.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"10\"\r\n");
    }
    gDigitizeFilePath = file;
    // Opens the photo panel as well, so the test can see both panels close.
    board->btnGazo[0]->click();
    ShowImagePanel();
    dialogs.messageAnswers = {MsgResult::Yes};
    board->Command1->click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(board->Frame7->isHidden());
    EXPECT_TRUE(board->fraGazo->isHidden());
    EXPECT_EQ(gPhotoPanelOpen, 0);

    // Nothing to delete: nothing asked.
    gDigitizeFilePath.clear();
    board->Command1->click();
    // The one message is the question of the first click; a second question would make it two.
    EXPECT_EQ(dialogs.messages.size(), 1);
}
