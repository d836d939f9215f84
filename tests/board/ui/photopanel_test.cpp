/*
 * Takes the photo panel through its whole cycle: opening, choosing a photo file, matching photo to
 * pitch with four pairs of clicks, correcting the match by dragging handles, and closing. Clicks
 * and loaded photos change global state (mode, click counters, mapping coefficients, the digitize
 * table), and the tests compare that state with what the widgets show. Dialogs are scripted, so
 * each answer has to be queued before the click that opens the dialog. A solved match yields
 * mappings in both directions between pitch and photo, and the pieces are then placed through
 * them.
 */
#include "board/ui/PhotoPanel.h"

#include "board/BoardState.h"
#include "board/PhotoMatch.h"
#include "board/PitchToolState.h"
#include "board/ui/PhotoMatchBoard.h"
#include "scene/DigitizeTable.h"
#include "render/MarkerState.h"
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/PhotoState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "board/ui/PhotoControls.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "support/ChildProbes.h"
#include "support/PhotoTestBoard.h"
#include "app/ErrorReport.h"
#include "support/HostilePhotos.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace kv;
using kv::test::PhotoTestBoard;

namespace {

// Corresponding corners share an index and run clockwise from the top left, in picture pixels. The
// photo shape is a trapezoid, 600 wide at the top and 900 at the bottom, like a pitch seen in
// perspective. No three of its corners lie on one line, so the match can be solved.
const PointXY kPhoto[4] = {{200, 100}, {800, 100}, {950, 500}, {50, 500}};
const PointXY kPitch[4] = {{130, 60}, {880, 60}, {880, 500}, {130, 500}};

class PhotoPanelTest : public test::PhotoBoardTest {
protected:
    QString MakePhoto(const QString& name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because a fatal googletest assertion returns without a value
        // and does not compile in a function that returns one.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QRadioButton* Opt(int i) const { return board->optPitchGazo[i]; }
    // Reads the colour from the picture box's own canvas, so the check does not depend on what the
    // window system has painted.
    QColor PitchPixel(int x, int y) const { return board->Picture1->Canvas().Point(x, y); }

    // Opens the panel and loads an 800 x 600 photo through the file dialog.
    void OpenWithPhoto(test::ScriptedDialogs& dialogs)
    {
        board->btnGazo[0]->click();
        // The answer has to be waiting before btnGazo[2] is clicked, since the file dialog takes
        // it during that click.
        dialogs.fileAnswers.push_back(MakePhoto("match.png", 800, 600, QColor(200, 0, 0)));
        board->btnGazo[2]->click();
    }

    void ClickPairs(const PointXY* photo, const PointXY* pitch)
    {
        // Photo place first, then its pitch place, for each of the four pairs. The eighth click
        // brings up the confirmation, so callers fill messageAnswers before calling this.
        for (int k = 0; k < 4; ++k) {
            PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, photo[k].x, photo[k].y);
            PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, pitch[k].x, pitch[k].y);
        }
    }
};

}  // namespace

TEST_F(PhotoPanelTest, OpeningStartsFromTheHorizontalPitchAndClosingRestores)
{
    // Everything here is set away from the state that opening should produce, so the checks below
    // cannot pass merely because nothing happened.
    board->chkLR->setChecked(true);
    board->chkChange->setChecked(true);
    board->hsPitchSize->setValue(3);
    SetOption(board->optPitch, 1, true);
    gLineWidths.gPitchLineWidth = 3;
    gMarkerStyle = 2;

    board->btnGazo[0]->click();
    EXPECT_FALSE(board->fraGazo->isHidden());
    EXPECT_EQ(board->fraGazo->x(), board->width() - board->fraGazo->width());
    EXPECT_EQ(board->fraGazoFile->y(), 37);
    EXPECT_EQ(gPhotoPanelOpen, 1);
    EXPECT_EQ(gPhotoPlacing, 1);
    EXPECT_TRUE(Opt(0)->isChecked());
    EXPECT_FALSE(board->chkLR->isChecked());
    EXPECT_FALSE(board->chkChange->isChecked());
    EXPECT_TRUE(board->optPitch[0]->isChecked());
    EXPECT_EQ(board->hsPitchSize->value(), 2);
    EXPECT_EQ(gPitchView.gMirrorUD, 1);
    // The shown point has no photo: plain pitch, the matching modes refused.
    EXPECT_EQ(gPhotoMode, 3);
    EXPECT_FALSE(Opt(2)->isEnabled());
    EXPECT_FALSE(Opt(3)->isEnabled());
    EXPECT_TRUE(board->lblGazoFile->text().isEmpty());

    // Changed while the panel is open, so finding 3 again after closing shows that the width saved
    // at opening was put back, not just left alone.
    gLineWidths.gPitchLineWidth = 1;
    board->btnGazo[0]->click();   // "デジタイズ" again closes
    EXPECT_TRUE(board->fraGazo->isHidden());
    EXPECT_EQ(gPhotoPanelOpen, 0);
    EXPECT_EQ(gPhotoPlacing, 0);
    EXPECT_EQ(gPhotoPoint, -1);
    EXPECT_EQ(gLineWidths.gPitchLineWidth, 3);
    EXPECT_EQ(gMarkerStyle, 2);
    EXPECT_FALSE(board->btnImage[0]->isEnabled());
}

TEST_F(PhotoPanelTest, MatchingModesAreRefusedBeforeAPhotoIsLoaded)
{
    board->btnGazo[0]->click();
    for (int mode : {2, 3}) {
        // Without a photo these options are disabled, and click() does nothing on a disabled
        // button. Enabling them by hand is what lets the click reach the refusal in the handler.
        Opt(mode)->setEnabled(true);
        Opt(mode)->click();
        EXPECT_FALSE(Opt(mode)->isChecked()) << mode;
        EXPECT_TRUE(Opt(0)->isChecked()) << mode;
        EXPECT_EQ(gMarkMatching, 0) << mode;
        // The handler puts the option back by code. The flag must be down again afterwards, or
        // later clicks by the user could be taken for changes made by code.
        EXPECT_EQ(gControlSetByCode, 0) << mode;
    }
    // From "ピッチで配置" the refusal goes back there.
    Opt(1)->click();
    ASSERT_EQ(gPhotoPlacing, 0);
    Opt(2)->click();
    EXPECT_TRUE(Opt(1)->isChecked());
}

TEST_F(PhotoPanelTest, PitchBoxesRefuseTheDrawingTheModeHasNoPlaceFor)
{
    board->btnGazo[0]->click();
    // The two boxes are tied to the placing mode: with mode 0 only box 0 can be ticked, with mode
    // 1 only box 1. A refused tick is taken back at once and leaves its drawing flag alone.
    Opt(0)->click();
    board->chkPitchDisp[1]->click();
    EXPECT_FALSE(board->chkPitchDisp[1]->isChecked());
    EXPECT_EQ(gPlainPitchShown, 0);
    board->chkPitchDisp[0]->click();
    EXPECT_TRUE(board->chkPitchDisp[0]->isChecked());
    EXPECT_EQ(gPhotoPitchShown, 1);

    Opt(1)->click();
    EXPECT_FALSE(board->chkPitchDisp[0]->isChecked());   // mode 1 unticks it
    board->chkPitchDisp[0]->click();
    EXPECT_FALSE(board->chkPitchDisp[0]->isChecked());
    EXPECT_TRUE(board->chkPitchDisp[1]->isChecked());
}

TEST_F(PhotoPanelTest, LoadingAPhotoStartsTheFourClickMatching)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    EXPECT_EQ(gPicLoaded, 1);
    // The photo keeps its proportions and is scaled to a height of 560: 800 * 560 / 600 = 746.7,
    // rounded to 747.
    EXPECT_EQ(gPicPlacement.destWidth, 747);
    EXPECT_EQ(gPicPlacement.destHeight, 560);
    EXPECT_EQ(gPicPlacement.destX, 132);
    EXPECT_EQ(gPicPlacement.destY, 0);
    EXPECT_EQ(PitchPixel(140, 10), QColor(200, 0, 0));   // the photo under the pitch
    // x = 20 lies left of destX 132, outside the photo, so the canvas background still shows
    // there, while x = 140 above is already inside it.
    EXPECT_EQ(PitchPixel(20, 10), board->Picture1->Canvas().BackColor());
    EXPECT_TRUE(Opt(2)->isChecked());
    // All four options are locked while the clicks are under way, even the checked one, so the
    // mode cannot change in the middle of a match.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Opt(i)->isEnabled()) << i;
    EXPECT_TRUE(board->btnImage[0]->isEnabled());
    EXPECT_FALSE(board->fraGazoFile->isHidden());
    EXPECT_EQ(board->txtTaiou->text(), CalibInstructions());
    EXPECT_EQ(board->lblSagyo->text(),
              QStringLiteral("やるべき作業：　ピッチと対応させる画像の１番目の場所をクリックしてください。"));
    EXPECT_EQ(LabelBack(board->lblGazo[1]), ColorFromBgr(0x80C0FF));
    // The counter starts one above the eight clicks that a match takes.
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(board->cmbDisp->currentIndex(), 3);
    EXPECT_EQ(board->cmbSize->currentIndex(), 1);
    EXPECT_EQ(board->lblGazoFile->text(), gPicPath);
    EXPECT_EQ(gShowBall, 0);   // pieces hidden while matching
}

TEST_F(PhotoPanelTest, ClosedFileDialogChangesNothing)
{
    test::ScriptedDialogs dialogs;
    board->btnGazo[0]->click();
    dialogs.fileAnswers.push_back(QString());
    board->btnGazo[2]->click();
    EXPECT_EQ(gPicLoaded, 0);
    EXPECT_TRUE(Opt(0)->isChecked());
    EXPECT_TRUE(board->fraGazoFile->isHidden());

    // An unreadable file, or a photo the loader refuses (a GIF whose screen
    // would take 256 MB), counts as no choice, and the user is told why.
    const std::tuple<const char*, QByteArray, PhotoRefusal> refused[] = {
        {"bad.jpg", QByteArray("garbage"), PhotoRefusal::Unreadable},
        {"huge.gif", kvtest::GifScreenOf(8192, 8191), PhotoRefusal::TooManyPixels},
    };
    for (const auto& [name, bytes, why] : refused) {
        SCOPED_TRACE(name);
        QFile bad(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
        // Closing flushes the bytes to disk, so the loader reads the complete file during the
        // click below.
        bad.close();
        // Cleared on each pass, so the comparison with a one-item list proves that exactly one
        // message came from this file.
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(bad.fileName());
        board->btnGazo[2]->click();
        EXPECT_EQ(gPicLoaded, 0);
        EXPECT_TRUE(gPicPath.isEmpty());
        EXPECT_EQ(dialogs.messages, QStringList{PhotoRefusalMessage(why)});
    }

    // A sound photo whose decoder process dies is refused the same way.
    const QString crash = test::ExecutableScript(dir.filePath(QStringLiteral("crash.sh")), "kill -SEGV $$");
    // The script kills its own shell with SIGSEGV, standing in for a decoder that crashes. The
    // setup is shared by the whole process, so it is put back to its defaults right after the
    // click; otherwise later photo loads would run the script too.
    PhotoChildSetupInUse().program = crash;
    dialogs.messages.clear();
    dialogs.fileAnswers.push_back(MakePhoto("sound.png", 800, 600, QColor(200, 0, 0)));
    board->btnGazo[2]->click();
    PhotoChildSetupInUse() = PhotoChildSetup();
    EXPECT_EQ(gPicLoaded, 0);
    EXPECT_TRUE(gPicPath.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList{kPhotoRefusedMessage});
}

TEST_F(PhotoPanelTest, EightClicksSolveAndPlaceByThePhoto)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    // The solved match is stored for the current point, which is why gPhotoPoint and the
    // lblGpos[0] label are expected to be 0 at the end.
    gCurrentPoint = 0;

    PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPhoto[0].x, kPhoto[0].y);
    EXPECT_EQ(board->lblGazo[1]->text(), QStringLiteral("済"));
    EXPECT_EQ(LabelBack(board->lblGazo[1]), ColorFromBgr(0xC0FFC0));
    EXPECT_EQ(LabelBack(board->lblPitch[1]), ColorFromBgr(0x80C0FF));
    EXPECT_EQ(board->lblSagyo->text(), CalibPromptPitch(1));
    EXPECT_FALSE(board->linImg[0]->isHidden());
    // The line follows the mouse towards the pitch place.
    ShowCursorPosition(Qt::NoButton, Qt::NoModifier, 300, 300);
    // X2 is the loose end of the line. It follows the cursor until the pitch place is clicked.
    EXPECT_EQ(board->linImg[0]->X2(), 300.0f);
    PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPitch[0].x, kPitch[0].y);
    EXPECT_EQ(LabelBack(board->lblPitch[1]), QColor(255, 255, 255));
    EXPECT_EQ(LabelBack(board->lblGazo[2]), ColorFromBgr(0x80C0FF));
    EXPECT_EQ(board->lblSagyo->text(), CalibPromptPhoto(2));

    // Yes accepts the confirmation and Ok closes the result message. The loop starts at 1 because
    // pair 0 was clicked step by step above.
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    for (int k = 1; k < 4; ++k) {
        PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPhoto[k].x, kPhoto[k].y);
        PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPitch[k].x, kPitch[k].y);
    }
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], CalibConfirmText());
    // The test board has no button that sets a placement: none is asked for.
    EXPECT_EQ(dialogs.messages[1], CalibSolvedText(false, false));
    EXPECT_EQ(gPhotoMode, 1);
    EXPECT_EQ(gPhotoPoint, 0);
    EXPECT_EQ(gDigitizeTbl[0][0], 0.0);
    EXPECT_TRUE(Opt(0)->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Opt(i)->isEnabled()) << i;
    EXPECT_TRUE(board->fraGazoFile->isHidden());
    EXPECT_EQ(board->lblGpos[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(gShowBall, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(board->linImg[i]->isHidden());
    // The photo stays under the pitch, and pieces stand on it through the mapping.
    EXPECT_EQ(PitchPixel(140, 10), QColor(200, 0, 0));
    float px, py;
    PitchToPixel(0.0f, 0.0f, px, py);
    float x = px, y = py;
    // A round trip: PitchToPixel gives the place on the photo, and the photo-to-pitch mapping must
    // bring it back to where the plain pitch has that point. The small tolerance leaves room for
    // rounding in the solved coefficients.
    ProjectPoint(gPicToPitchCoef.data(), x, y);
    float cx, cy;
    PitchToPixelPlain(0.0f, 0.0f, cx, cy);
    EXPECT_NEAR(x, cx, 0.05);
    EXPECT_NEAR(y, cy, 0.05);
}

TEST_F(PhotoPanelTest, DegenerateMatchingFailsAndStartsAgain)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    // The first three places share y = 100. Three points on one line cannot be mapped to three
    // corners of a rectangle by an invertible perspective mapping, so solving has to fail.
    const PointXY line[4] = {{100, 100}, {300, 100}, {500, 100}, {100, 400}};
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    ClickPairs(line, kPitch);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], CalibFailedText());
    EXPECT_FALSE(Opt(0)->isEnabled());
    EXPECT_FALSE(Opt(1)->isEnabled());
    // Failure puts the counter, the click side and the labels back to their starting values, so
    // the user can click the first photo place again without loading the photo anew.
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(gCalibClickSide, 1);
    EXPECT_TRUE(board->lblGazo[2]->text().isEmpty());
    EXPECT_EQ(LabelBack(board->lblGazo[1]), ColorFromBgr(0x80C0FF));
    EXPECT_NE(gPhotoMode, 1);
}

TEST_F(PhotoPanelTest, AnsweringNoRestartsFromTheFirstPhotoPlace)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    // No rejects the four pairs at the confirmation, and Ok closes the notice that the clicks
    // start over.
    dialogs.messageAnswers = {MsgResult::No, MsgResult::Ok};
    ClickPairs(kPhoto, kPitch);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], CalibRetryText());
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(gCalibPairIndex, 0);
    EXPECT_TRUE(board->linImg[3]->isHidden());
    EXPECT_TRUE(Opt(2)->isChecked());
}

TEST_F(PhotoPanelTest, RedoStartsTheClicksAgain)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPhoto[0].x, kPhoto[0].y);
    PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPitch[0].x, kPitch[0].y);
    PitchGazoMatch(Qt::LeftButton, Qt::NoModifier, kPhoto[1].x, kPhoto[1].y);
    // Pressed halfway through pair 2, with its photo place set and its pitch place still due, so
    // both the finished pair and the half-finished one have to be dropped.
    board->btnGazo[4]->click();   // "やり直し"
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(gCalibClickSide, 1);
    EXPECT_EQ(gCalibPairIndex, 0);
    EXPECT_TRUE(board->lblGazo[1]->text().isEmpty());
    EXPECT_TRUE(board->linImg[0]->isHidden());
    EXPECT_EQ(board->lblSagyo->text(), CalibPromptFirst());
    EXPECT_EQ(board->btnGazo[5]->text(), QStringLiteral("中止"));
}

TEST_F(PhotoPanelTest, CancelWithoutPhotoRowPlacesByThePitch)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    // No match has been solved yet, so there is no mapping to place pieces by. Cancelling
    // therefore falls back to placing by the pitch and leaves the photo modes disabled.
    board->btnGazo[5]->click();
    EXPECT_TRUE(Opt(1)->isChecked());
    EXPECT_EQ(gPhotoPlacing, 0);
    EXPECT_FALSE(Opt(0)->isEnabled());
    EXPECT_FALSE(Opt(2)->isEnabled());
    EXPECT_FALSE(Opt(3)->isEnabled());
    EXPECT_TRUE(board->fraGazoFile->isHidden());
    EXPECT_EQ(gCalibClicksLeft, 0);
}

TEST_F(PhotoPanelTest, MatchingByMarksFollowsTheDraggedHandle)
{
    test::ScriptedDialogs dialogs;
    OpenWithPhoto(dialogs);
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    ClickPairs(kPhoto, kPitch);
    // Matching by marks adjusts an existing mapping, so the rest of the test only makes sense once
    // the clicks have solved one.
    ASSERT_EQ(gPhotoMode, 1);

    Opt(3)->click();
    EXPECT_EQ(gMarkMatching, 1);
    EXPECT_EQ(board->btnGazo[5]->text(), QStringLiteral("完了"));
    EXPECT_TRUE(board->btnGazo[4]->isHidden());
    EXPECT_EQ(board->lblPitch[2]->text(), QStringLiteral("済"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(board->lblLine1[i]->isHidden());
        // The handle sits 6 pixels left of the point it marks: for x = 200 its left edge is at
        // 194. That is why the drag below grips it at (6, 6).
        EXPECT_EQ(board->lblLine2[i]->x(), int(kPhoto[i].x) - 6);
    }
    EXPECT_TRUE(board->chkPitchDisp[0]->isChecked());
    EXPECT_EQ(gPhotoPitchShown, 1);

    // Drag the pitch handle of pair 1 by (+20, +10).
    const auto before = gPitchToPicCoef;
    // Handle coordinates are local, so moving from (6, 6) to (26, 16) is a drag of (+20, +10).
    // Pair 1 is kPitch[0], which goes from (130, 60) to (150, 70); the calibration points count
    // from 1, linImg from 0.
    HandleMouseDown(1, 0, Qt::LeftButton, 6, 6);
    HandleMouseMove(1, 0, 26, 16);
    HandleMouseUp(1, 0, 6, 6);   // the handle moved under the mouse
    EXPECT_EQ(gPitchCalibPoints[1], (PointXY{kPitch[0].x + 20, kPitch[0].y + 10}));
    EXPECT_EQ(board->linImg[0]->X1(), kPitch[0].x + 20);
    // Moving one handle is enough to have the mapping solved again, with no confirmation in
    // between.
    EXPECT_NE(gPitchToPicCoef, before);
    EXPECT_EQ(gHandleDrag, 0);

    board->btnGazo[5]->click();   // "完了"
    EXPECT_EQ(gMarkMatching, 0);
    EXPECT_TRUE(Opt(0)->isChecked());
    EXPECT_TRUE(board->lblLine1[0]->isHidden());
}

TEST_F(PhotoPanelTest, PointWithoutItsPhotoFileShowsThePlainPitch)
{
    test::ScriptedDialogs dialogs;
    gTimePoints[40].dt002 = 1;
    DigitizeTableClear();
    gDigitizePicPath[0] = MakePhoto("p0.png", 100, 50, QColor(0, 0, 200));
    gDigitizePicPath[40] = dir.filePath("gone.png");
    // Columns 19 and 20 hold the size at which the photo is drawn, here the same 100 x 50 as the
    // image file.
    gDigitizeTbl[0][19] = 100;
    gDigitizeTbl[0][20] = 50;
    // Pitch to photo: 30 pixels to the right.
    gDigitizeTbl[0][9] = 1;
    // With 1 in columns 9 and 13 and 30 in column 11, the mapping is x' = x + 30, y' = y. The ball
    // check below relies on exactly this shift.
    gDigitizeTbl[0][11] = 30;
    gDigitizeTbl[0][13] = 1;
    SetFramePictureData(0, 100);

    board->btnGazo[0]->click();
    EXPECT_EQ(gPhotoMode, 1);
    // The ball stands on the photo, through the mapping.
    float px, py;
    PitchToPixelPlain(gBallCurrent.dt003, gBallCurrent.dt004, px, py);
    EXPECT_FLOAT_EQ(gBallScreenPos.dt003, px + 30.0f);
    EXPECT_TRUE(Opt(2)->isEnabled());
    EXPECT_EQ(PitchPixel(10, 10), QColor(0, 0, 200));
    EXPECT_EQ(board->lblGpos[1]->text(), QStringLiteral("0"));

    // Point 45 has no photo entry of its own and comes under the one at 40, whose file does not
    // exist. The panel must show the plain pitch, without a message, and not go back to the blue
    // photo of point 0.
    gCurrentPoint = 45;
    GazoOfFrameShow();
    EXPECT_EQ(gPhotoMode, 3);
    EXPECT_FALSE(Opt(2)->isEnabled());
    EXPECT_NE(PitchPixel(10, 10), QColor(0, 0, 200));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PhotoPanelTest, PitchMouseShowsTheCursorReadout)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(445, 317.5), QPointF(445, 317.5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent to the picture box itself, so the path from its mouse event to the two labels is tested
    // as well as the text, which has two padded digits and one decimal.
    QApplication::sendEvent(board->Picture1, &move);
    EXPECT_EQ(board->lblYoko->text(), QStringLiteral("左：08.0"));
    EXPECT_EQ(board->lblTate->text(), QStringLiteral("下：05.0"));
}

TEST_F(PhotoPanelTest, ErrorInAPanelEventIsReportedUnderTheBoardsUnit)
{
    test::TempRoots roots;
    // A stored placement no 16-bit field can hold.
    DigitizeTableClear();
    gDigitizePicPath[0] = MakePhoto("p0.png", 10, 10, Qt::red);
    gDigitizeTbl[0][19] = 70000;
    SetFramePictureData(0, 100);
    // Any earlier log is removed, so the text found below can only come from the click that
    // follows.
    QFile::remove(ErrorLogPath());
    // Opening the panel reads the stored width of 70000 and fails on it. The error has to be
    // caught inside the event handling and written to the log; the click itself returns normally.
    board->btnGazo[0]->click();
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("f0230-"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ErrNo:6"))) << text.toStdString();
}
