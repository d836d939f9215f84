// The digitiser window offscreen: opened from the main menu and closed
// again, pitch kinds and sizes with their message, the grid pitch, photo
// loading (and refusing what is no picture), the check view, the eight
// correspondence clicks with their prompts, cells and answers, the position
// read-out over the solved photo, and the handles of mark mode.
#include "board/BoardState.h"
#include "board/PitchToolState.h"
#include "board/ui/BoardControls.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "digitiser/ui/frmDigitizer.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/ui/Forms.h"
#include "render/PhotoChild.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "scene/PitchView.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ChildProbes.h"
#include "support/HostilePhotos.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kv;

namespace {

// Background of the first photo cell when a correspondence starts, before a click is made. The
// later cells that wait for a click, the pitch cells among them, take kNextCell instead, so the
// two colours tell a fresh start from a step in the middle.
const QColor kFirstPhotoCell(0, 255, 255);
const QColor kNextCell(128, 255, 255);

// Reads the Window role of the label's palette, not rendered pixels, so the cell checks also work
// while the label is covered or hidden.
QColor Back(const QLabel* l) { return l->palette().color(QPalette::Window); }

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    // Qt wants the button that caused the event and the buttons held after it as separate values:
    // a move is caused by no button but still carries the left one in held, and a release names
    // the left button with nothing held. The global position is taken from where the widget stands
    // at this moment.
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    // sendEvent delivers at once, so the window's handlers have finished when this returns and the
    // caller can check their result without running the event loop.
    QCoreApplication::sendEvent(w, &e);
}

// A press, one move by (dx, dy) and the release on a handle.
void DragHandle(QWidget* h, float dx, float dy)
{
    // The handle's top left corner lies 6 pixels left of and above the point it marks, so (6, 6)
    // inside the handle is that point. A handle at (194, 94) is thus gripped at (200, 100) of the
    // picture.
    const QPointF grip(6, 6);
    SendMouse(h, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // The position is in the handle's own coordinates as it stands before the move, so the offset
    // from the grip is the distance the handle should travel.
    SendMouse(h, QEvent::MouseMove, grip + QPointF(dx, dy), Qt::LeftButton);
    // The handle has moved under the pointer: the release is at the grip point again.
    SendMouse(h, QEvent::MouseButtonRelease, grip, Qt::NoButton);
}

// Number of separate runs of line-coloured pixels along row y from x0 to x1.
int LineRuns(const QImage& img, int y, int x0, int x1, const QColor& line)
{
    // A run starts where a line pixel follows one of another colour, so a line three pixels thick
    // counts once. The compare is exact, both ends x0 and x1 are looked at, and a line already
    // under x0 counts because the flag starts false.
    int runs = 0;
    bool in = false;
    for (int x = x0; x <= x1; ++x) {
        const bool on = img.pixelColor(x, y) == line;
        if (on && !in)
            ++runs;
        in = on;
    }
    return runs;
}

// Fixture for the window tests: it opens the digitiser through the real main menu, answers its
// dialogs from queues and drives it with clicks. Much of the work lives in globals, so the
// digitiser state is reset before and after a test. The members are destroyed in reverse order,
// the window road before the dialogs and the temporary folder.
class DigitizerWindow : public ::testing::Test {
protected:
    void SetUp() override { ResetDigitiserState(); }
    void TearDown() override
    {
        // The road is reset before the digitiser's globals, so that whatever this first reset
        // still changes in them is cleared by the second one.
        road.Reset();
        ResetDigitiserState();
    }

    // From the main menu; fresh: the whole program state reset first.
    frmDigitizer* Open(bool fresh = true)
    {
        // With false the program state is left as the caller made it, which lets a test prepare
        // something between its own reset and the opening.
        if (fresh)
            road.Reset();
        frmMainMenu* menu = road.MainMenu(8);
        // The button is found by its object name, and findChild gives null when there is none. The
        // checks here are EXPECT and not ASSERT because a fatal check needs a void function, so a
        // missing button is handled by returning null for the caller's own ASSERT_TRUE.
        auto* entry = menu->findChild<QPushButton*>(QStringLiteral("Command5"));
        EXPECT_TRUE(entry && entry->isEnabled());
        if (!entry)
            return nullptr;
        entry->click();
        test::WindowRoad::Settle();
        // The menu makes the window itself, so the test gets hold of it by its form name. The
        // pointer is not owned here and must not be used after the window is closed.
        auto* w = forms::FindAs<frmDigitizer>(QStringLiteral("frmDigitizer"));
        EXPECT_TRUE(w && w->isVisible());
        EXPECT_FALSE(menu->isVisible());
        return w;
    }

    // A plain photo of the given size and colour, written as a bitmap.
    QString Photo(int width, int height, const QColor& color = QColor(200, 40, 40), const QString& name = QStringLiteral("match.bmp"))
    {
        // The bitmap keeps colours without loss, so a test can compare a pixel for equality with
        // the fill colour. A second call with the same name in one test overwrites the first file,
        // so tests that need two photos at once give them different names.
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(color);
        const QString path = QDir(roots.dataRoot()).filePath(name);
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }

    void LoadPhoto(frmDigitizer* w, const QString& path)
    {
        // The answer has to be queued before the click, because the file dialog is asked for while
        // the click is still running. An empty path stands for a dialog left without a choice.
        dialogs.fileAnswers.push_back(path);
        w->btnGazoButton->click();
    }

    // The eight clicks: the photo corners of a quadrilateral and pitch points
    // at the given metres.
    void ClickEight(frmDigitizer* w, const PointXY (&photo)[4], const PointXY (&metres)[4])
    {
        // Each pair is a photo click followed by its pitch click, the order the window expects.
        // Metres grow upwards and pixels downwards, hence the minus for y: (-40, 20) lands 40
        // scale units left of the origin and 20 above it. The last click asks whether to start the
        // calculation, so the answer must be in the queue before this is called.
        const PitchView& v = gPitchView;
        for (int k = 0; k < 4; ++k) {
            w->Picture1_MouseDown(photo[k].x, photo[k].y);
            w->Picture1_MouseDown(v.gOriginX + v.gPitchScale * metres[k].x, v.gOriginY - v.gPitchScale * metres[k].y);
        }
    }

    // Holds the photos and setting files the tests write, so it is declared first and goes last,
    // after the objects that may still use them.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// Both lists run top left, top right, bottom right, bottom left, and entry k of one belongs to
// entry k of the other. The photo corners are picture pixels, the pitch corners metres from the
// centre spot. Changing the order of one list alone would tie the wrong corners together.
const PointXY kPhotoQuad[4] = {{200, 100}, {800, 110}, {900, 500}, {120, 480}};
const PointXY kPitchMetres[4] = {{-40, 20}, {40, 20}, {40, -20}, {-40, -20}};

}  // namespace

TEST_F(DigitizerWindow, OpensFromTheMenuAfreshAndClosingClearsTheBoard)
{
    // The reset is done here and Open(false) skips its own, so the window meets the state straight
    // after a program reset. The menu is opened with eight-a-side, yet the digitiser must start on
    // the standard pitch of 105 x 68.
    road.Reset();
    frmDigitizer* w = Open(false);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("簡易デジタイザー"));
    EXPECT_EQ(gBoardForm, static_cast<BoardForm*>(w));
    EXPECT_EQ(gGameCategory, 11);
    EXPECT_EQ(gPitchKind, 11);
    EXPECT_EQ(gPitchLength, 105.0f);
    EXPECT_EQ(gPitchWidth, 68.0f);
    EXPECT_EQ(w->txtWidth->text(), "105");
    EXPECT_EQ(w->txtHeight->text(), "68");
    EXPECT_EQ(w->PlacementMode(), 1);
    EXPECT_EQ(gPicLoaded, 0);
    EXPECT_EQ(gGridSquareCount, 4);
    EXPECT_EQ(gPitchColorScheme, 2);
    EXPECT_EQ(gPitchView.gPitchSizeStep, 2);
    EXPECT_EQ(gStripeWidth, 1);
    EXPECT_FALSE(w->fraData->isVisible());
    EXPECT_FALSE(w->Command1->isVisible());
    EXPECT_EQ(w->lblSagyo->text(), QStringLiteral("やるべき作業：　画像ファイルボタンをクリックして画像を読み込んでください。"));
    EXPECT_TRUE(w->txtTaiouText->toPlainText().startsWith(QStringLiteral("画像の位置をピッチの位置に変換するには")));
    EXPECT_EQ(w->cmbGazo[0]->count(), 101);
    EXPECT_EQ(w->cmbGazo[0]->currentIndex(), 0);
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(0, 0));
    // The pitch is drawn: white lines on green.
    const QImage& img = w->Picture1->Canvas().Image();
    // Row 280 is the middle of the 560 pixel high picture. More than two runs means that lines
    // inside the pitch are there besides its two ends.
    EXPECT_GT(LineRuns(img, 280, 0, 1009, gPitchColors.gPitchLineColor), 2);
    // The measured-point markers are hidden at rest.
    EXPECT_FALSE(w->lblPnt1[0]->isVisible());

    // The grid pitch chosen, then closed: the menu's eight-a-side comes back.
    w->btnPitch[3]->click();
    // click() does nothing on a disabled button, and without a photo the mark option is not
    // offered. It is enabled by hand to get into mark mode, so that the closing below has
    // gPhotoPitchActive to clear.
    w->optPitchGazo[3]->setEnabled(true);
    w->optPitchGazo[3]->click();
    ASSERT_EQ(gPhotoPitchActive, 1);
    // From here on the window is gone, so the checks go through the form names and the globals and
    // no longer through w. The menu's category 8 and its 68 x 50 metres must replace the grid
    // pitch chosen a moment ago.
    w->btnEnd->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(QStringLiteral("frmDigitizer")));
    EXPECT_EQ(gBoardForm, nullptr);
    EXPECT_EQ(gGameCategory, 8);
    EXPECT_EQ(gPitchLength, 68.0f);
    EXPECT_EQ(gPitchWidth, 50.0f);
    EXPECT_EQ(gPitchName, QStringLiteral("８人制ピッチ"));
    EXPECT_EQ(gPhotoPitchActive, 0);
    EXPECT_EQ(gMarkMatching, 0);
    EXPECT_TRUE(forms::Find(QStringLiteral("frmMainMenu"))->isVisible());
}

TEST_F(DigitizerWindow, PitchKindsTakeTheirStandardSizesOnlyWhenTheKindChanges)
{
    // The window opens with kind 11 in force, which is why the table starts with another button
    // and ends with button 0. Each row is then a real change of kind, and the press of button 0
    // after the loop is a repeat.
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    struct Case {
        int button;
        short kind;
        const char* name;
        const char* length;
        const char* width;
        bool stripes;
    };
    const Case cases[] = {
        {2, 5, "フットサル", "40", "20", false},
        {1, 8, "８人制ピッチ", "68", "50", false},
        {3, 2, "田", "60", "40", false},
        {0, 11, "標準ピッチ", "105", "68", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        w->btnPitch[c.button]->click();
        EXPECT_EQ(gGameCategory, c.kind);
        EXPECT_EQ(gPitchKind, c.kind);
        EXPECT_EQ(gPitchName, QString::fromUtf8(c.name));
        EXPECT_EQ(w->txtWidth->text(), QString::fromUtf8(c.length));
        EXPECT_EQ(w->txtHeight->text(), QString::fromUtf8(c.width));
        EXPECT_FLOAT_EQ(gPitchLength, QString::fromUtf8(c.length).toFloat());
        // The ratio has to follow the new size at once: 40 x 20 gives 2, 105 x 68 about 1.54.
        EXPECT_FLOAT_EQ(gPitchRatio, gPitchLength / gPitchWidth);
        // The panel fraData is hidden while no photo is loaded, so isVisible would be false for
        // every kind. isVisibleTo asks whether the box would show if its panel did, which is what
        // depends on the kind.
        EXPECT_EQ(w->chkShibame[0]->isVisibleTo(w->fraData), c.stripes);
        EXPECT_EQ(w->cmbShibame->isVisibleTo(w->fraData), c.stripes);
        EXPECT_EQ(w->btnPitch[c.button]->palette().color(QPalette::Button), QColor(255, 192, 192));
        EXPECT_EQ(gPhotoMode, 0);
    }
    // The same kind again keeps the size in force (a typed size waits for
    // "変更"), the photo path and the lists.
    w->txtWidth->setText(QStringLiteral("100"));
    // The path and the label are written by hand, with no photo loaded, just to see whether the
    // next press clears them.
    w->lblFile->setText(QStringLiteral("kept.jpg"));
    gPicPath = QStringLiteral("kept.jpg");
    // The typed 100 was never confirmed, so the press writes the length in force, 105, back into
    // the box.
    w->btnPitch[0]->click();
    EXPECT_EQ(w->txtWidth->text(), "105");
    EXPECT_EQ(gPitchLength, 105.0f);
    EXPECT_EQ(w->lblFile->text(), "kept.jpg");
    EXPECT_EQ(gPicPath, "kept.jpg");
    EXPECT_EQ(w->cmbGazo[0]->count(), 101);
    // Another kind forgets them; the point list is filled again with nothing chosen.
    w->btnPitch[2]->click();
    EXPECT_TRUE(w->lblFile->text().isEmpty());
    EXPECT_TRUE(gPicPath.isEmpty());
    EXPECT_EQ(w->cmbGazo[0]->count(), 101);
    // The list has its 101 entries again but no choice, unlike at the opening, where entry 0 was
    // chosen. The number must be chosen anew after a change of kind.
    EXPECT_EQ(w->cmbGazo[0]->currentIndex(), -1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DigitizerWindow, WrongPitchSizesGiveTheMessageAndTheStandardSize)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    w->btnPitch[2]->click();  // futsal
    struct Case {
        const char* length;
        const char* width;
        bool refused;
        float metres;
    };
    // The rows cover text after a number, a number below one metre, no number at all, the smallest
    // size tried that is accepted, and an ordinary one. A fault in either box puts both back to
    // the futsal standard of 40 x 20, so in the third row the valid length 30 is lost as well.
    const Case cases[] = {
        {"105m", "20", true, 40.0f},
        {"0.5", "20", true, 40.0f},
        {"30", "abc", true, 40.0f},
        {"1", "1", false, 1.0f},
        {"42", "21", false, 42.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Cleared for each row, so the count below belongs to this row's press alone.
        dialogs.messages.clear();
        w->txtWidth->setText(QString::fromUtf8(c.length));
        w->txtHeight->setText(QString::fromUtf8(c.width));
        w->btnSize->click();
        if (c.refused) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0], QStringLiteral("ピッチの横と縦の長さが誤りです。標準の長さにします。"));
            EXPECT_EQ(w->txtWidth->text(), "40");
            EXPECT_EQ(w->txtHeight->text(), "20");
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        // This holds for both outcomes: the length in force is the standard one after a refusal
        // and the typed one otherwise. The values are small whole numbers, which float holds
        // exactly, so plain equality is enough.
        EXPECT_EQ(gPitchLength, c.metres);
    }
}

TEST_F(DigitizerWindow, ThirtySixSquaresSwitchToTheGridPitchWithSixBySixCells)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    // Choosing during the opening drew nothing of the grid.
    EXPECT_EQ(gPitchKind, 11);
    w->btnPitch[2]->click();  // futsal shown
    // setCurrentIndex does not send Qt's activated signal, which marks a choice made by the user,
    // so the click handler is called by hand after it. Entry 2 means 36 squares and entry 0 means
    // 4.
    w->cmbMasu->setCurrentIndex(2);
    w->cmbMasu_Click();
    EXPECT_EQ(gGridSquareCount, 36);
    EXPECT_EQ(gPitchKind, 2);
    EXPECT_EQ(gGameCategory, 2);
    EXPECT_EQ(w->txtWidth->text(), "60");
    EXPECT_EQ(w->txtHeight->text(), "40");
    // Across the middle of a cell row: the two sides and five inner lines.
    const PitchView& v = gPitchView;
    // Taken after the switch to the grid, since the scale depends on the pitch drawn; futsal's
    // scale would put the sampled row and the ends in the wrong place.
    const float s = v.gPitchScale;
    const float h = gPitchWidth * s;
    const float w6 = gPitchLength * s;
    const int cy = 280;
    // Six rows are h / 6 high each and the centre line is a border between two of them. Going down
    // h / 12 from it lands in the middle of a row, where no horizontal line can join the vertical
    // ones into one run.
    const int row = int(cy + h / 12.0f);
    // The scan starts and ends 6 pixels outside the side lines, so both of them are counted whole.
    const int left = int(505 - w6 / 2.0f) - 6;
    const int right = int(505 + w6 / 2.0f) + 6;
    const QImage& img = w->Picture1->Canvas().Image();
    EXPECT_EQ(LineRuns(img, row, left, right, gPitchColors.gPitchLineColor), 7);
    // 4 squares: 2 x 2 cells.
    w->cmbMasu->setCurrentIndex(0);
    w->cmbMasu_Click();
    // Two rows are h / 2 high each, so h / 4 below the centre is the middle of the lower one.
    // Three runs are the two sides and the one inner line. The pitch is still 60 x 40, so the same
    // left and right ends serve.
    EXPECT_EQ(LineRuns(w->Picture1->Canvas().Image(), int(cy + h / 4.0f), left, right, gPitchColors.gPitchLineColor), 3);
}

TEST_F(DigitizerWindow, PhotoIsPlacedAndStartsTheCorrespondence)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    const QString path = Photo(640, 480);
    LoadPhoto(w, path);
    EXPECT_EQ(w->lblFile->text(), path);
    EXPECT_EQ(gPicPath, path);
    EXPECT_EQ(gPicLoaded, 1);
    // The photo is fitted to the 1010 x 560 picture with its proportions kept. The height decides:
    // 560 / 480 makes 640 wide into 746.7, rounded to 747, and the 263 pixels left over are halved
    // to 131.5, rounded to 132. Fitting the width instead would need a height of 757.
    EXPECT_EQ(gPicPlacement.destX, 132);
    EXPECT_EQ(gPicPlacement.destY, 0);
    EXPECT_EQ(gPicPlacement.destWidth, 747);
    EXPECT_EQ(gPicPlacement.destHeight, 560);
    EXPECT_EQ(w->lblGazoNo->text(), QStringLiteral("ファイル"));
    EXPECT_EQ(w->PlacementMode(), 2);
    // The counter stands one above the eight clicks while the first is awaited; the first photo
    // click takes it to 8.
    EXPECT_EQ(gCalibClicksLeft, 9);
    // The correspondence runs in mode 2 although its option is not shown as chosen, so the mode
    // must be read from PlacementMode and not from the buttons.
    EXPECT_FALSE(w->optPitchGazo[2]->isChecked());
    for (int i : {0, 1, 3})
        EXPECT_FALSE(w->optPitchGazo[i]->isEnabled());
    EXPECT_FALSE(w->chkPitchDisp[0]->isEnabled());
    EXPECT_FALSE(w->chkPitchDisp[0]->isChecked());
    EXPECT_FALSE(w->fraData->isVisible());
    EXPECT_TRUE(w->Command1->isVisible());
    EXPECT_EQ(Back(w->lblGazo[1]), kFirstPhotoCell);
    EXPECT_FALSE(w->hsPitchSize->isEnabled());
    // The photo under the pitch.
    EXPECT_EQ(w->Picture1->Canvas().Image().pixelColor(140, 3), QColor(200, 40, 40));
    // The photo starts at x = 132, so 140 is inside it and 100 is in the margin to its left, where
    // its colour must not appear.
    EXPECT_NE(w->Picture1->Canvas().Image().pixelColor(100, 3), QColor(200, 40, 40));
    ASSERT_FALSE(dialogs.fileProposals.isEmpty());

    // The check view opens and closes; its picture follows the size bar.
    w->Command1->click();
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_TRUE(w->hsPicSize->isVisible());
    EXPECT_EQ(w->Command1->text(), QStringLiteral("確認画像の消去"));
    // The point is half of 640 x 480 away from (190, 40), well inside the photo at the size the
    // view opens with.
    EXPECT_EQ(w->Picture5->Canvas().Image().pixelColor(190 + 320, 40 + 240), QColor(200, 40, 40));
    // No row of the photo under it shows above it.
    {
        // The whole window is grabbed, because the question is what the user sees where the check
        // view lies over the main picture. The row looked at is the one directly above the view's
        // frame.
        const QImage shot = w->grab().toImage();
        int photoPixels = 0;
        for (int x = 0; x < w->Frame5->width(); ++x)
            photoPixels += shot.pixelColor(x, w->Frame5->y() - 1) == QColor(200, 40, 40) ? 1 : 0;
        EXPECT_EQ(photoPixels, 0);
    }
    EXPECT_FALSE(w->HScroll1Check->isVisible());
    w->hsPicSize->setValue(20);
    EXPECT_TRUE(w->HScroll1Check->isVisible());
    EXPECT_TRUE(w->VScroll1Check->isVisible());
    // The bar counts in tenths of the photo's size: 20 doubles the 640 pixels to 1280, which no
    // longer fits, so both scroll bars come up.
    EXPECT_EQ(w->Picture5->width(), 1280);
    w->Command1->click();
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_FALSE(w->hsPicSize->isVisible());
    EXPECT_EQ(w->Command1->text(), QStringLiteral("確認画像の表示"));
}

TEST_F(DigitizerWindow, WhatIsNoPictureFileIsRefusedAndChangesNothing)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    const QString text = QDir(roots.dataRoot()).filePath(QStringLiteral("notes.jpg"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
    }
    const QString folder = QDir(roots.dataRoot()).filePath(QStringLiteral("folder.jpg"));
    // A folder with a picture's file ending, so a choice that exists and has the right name must
    // still be refused.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = QDir(roots.dataRoot()).filePath(QStringLiteral("gone.jpg"));
    // A picture the loader refuses: a GIF whose screen would take 256 MB.
    const QString huge = QDir(roots.dataRoot()).filePath(QStringLiteral("huge.gif"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8192 x 8191 pixels at four bytes each are 268,402,688 bytes, one row of 32,768 bytes
        // short of 256 MiB. The refusal has a message of its own, for too many pixels.
        f.write(kvtest::GifScreenOf(8192, 8191));
    }
    // QImage shares its pixels until one side is painted on, so this copy keeps the picture as it
    // is now even if the canvas is drawn again.
    const QImage before = w->Picture1->Canvas().Image();
    // A chosen file that is refused is told to the user; no choice, or a
    // file gone meanwhile, is not.
    const std::pair<QString, QString> choices[] = {{text, kPhotoRefusedMessage},
                                                   {folder, kPhotoRefusedMessage},
                                                   {huge, PhotoRefusalMessage(PhotoRefusal::TooManyPixels)},
                                                   {missing, QString()},
                                                   {QString(), QString()}};
    for (const auto& [path, told] : choices) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        LoadPhoto(w, path);
        // The whole list is compared, so a second message or one in a silent case fails as well as
        // a wrong text.
        EXPECT_EQ(dialogs.messages, told.isEmpty() ? QStringList{} : QStringList{told});
        EXPECT_EQ(gPicLoaded, 0);
        EXPECT_TRUE(gPicPath.isEmpty());
        EXPECT_TRUE(w->lblFile->text().isEmpty());
        EXPECT_EQ(w->PlacementMode(), 1);
        EXPECT_EQ(gCalibClicksLeft, 0);
        EXPECT_FALSE(w->Command1->isVisible());
        EXPECT_TRUE(w->Picture1->Canvas().Image() == before);
    }
    // A photo that is loaded stays when a later choice is refused.
    const QString good = Photo(1010, 560);
    // The photo has exactly the picture's size and is therefore shown unscaled, which is why
    // destWidth stays 1010.
    LoadPhoto(w, good);
    ASSERT_EQ(gPicPath, good);
    LoadPhoto(w, text);
    EXPECT_EQ(gPicPath, good);
    EXPECT_EQ(w->lblFile->text(), good);
    EXPECT_EQ(gPicPlacement.destWidth, 1010);

    // A sound photo whose decoder process dies is refused and told too.
    const QString crash =
        test::ExecutableScript(QDir(roots.dataRoot()).filePath(QStringLiteral("crash.sh")), "kill -SEGV $$");
    // The decoder program is replaced by a script that ends itself with a segmentation fault. The
    // photo gets its own file name, because the default one would overwrite the file that is on
    // show.
    PhotoChildSetupInUse().program = crash;
    dialogs.messages.clear();
    LoadPhoto(w, Photo(800, 600, QColor(40, 40, 200), QStringLiteral("sound.bmp")));
    // The setup is shared by the whole program, so it is put back before the checks; otherwise the
    // photos of later tests would go to the crashing script too.
    PhotoChildSetupInUse() = PhotoChildSetup();
    EXPECT_EQ(dialogs.messages, QStringList{kPhotoRefusedMessage});
    EXPECT_EQ(gPicPath, good);
    EXPECT_EQ(w->lblFile->text(), good);
}

TEST_F(DigitizerWindow, EightClicksShowPromptsAndCellsAndAnsweringNoLeavesThePanel)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w, Photo(1010, 560));
    // The lists count differently here: the cells lblGazo and lblPitch and the stored points start
    // at 1, the rubber bands linImg at 0. Pair k of the loop is therefore cell k + 1 and band k.
    const PitchView& v = gPitchView;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        w->Picture1_MouseDown(kPhotoQuad[k].x, kPhotoQuad[k].y);
        EXPECT_EQ(w->lblGazo[k + 1]->text(), QStringLiteral("済"));
        EXPECT_NE(Back(w->lblGazo[k + 1]), kFirstPhotoCell);
        EXPECT_NE(Back(w->lblGazo[k + 1]), kNextCell);
        EXPECT_EQ(Back(w->lblPitch[k + 1]), kNextCell);
        EXPECT_TRUE(w->lblPitch[k + 1]->text().isEmpty());
        EXPECT_EQ(w->lblSagyo->text(), QStringLiteral("ピッチ図の中で%1番目の場所をクリックしてください。").arg(k + 1));
        EXPECT_TRUE(w->linImg[k]->isVisible());
        // The rubber band follows the pointer to the pitch click.
        w->Picture1_MouseMove(300, 300);
        EXPECT_EQ(w->linImg[k]->X2(), 300.0f);
        // The fourth pitch click asks its question before it returns, so the answer has to be
        // waiting. Queued earlier it would do no harm, queued later it would come too late.
        if (k == 3)
            dialogs.messageAnswers.push_back(MsgResult::No);
        w->Picture1_MouseDown(v.gOriginX + v.gPitchScale * kPitchMetres[k].x, v.gOriginY - v.gPitchScale * kPitchMetres[k].y);
        EXPECT_EQ(w->lblPitch[k + 1]->text(), QStringLiteral("済"));
        EXPECT_NE(Back(w->lblPitch[k + 1]), kNextCell);
        if (k < 3) {
            // After the last pair there is no next photo cell, hence the condition. For k = 0 the
            // pitch click lights cell 2 and the prompt asks for the second place of the photo.
            EXPECT_EQ(Back(w->lblGazo[k + 2]), kNextCell);
        }
        if (k < 3) {
            EXPECT_EQ(w->lblSagyo->text(), QStringLiteral("画像の中で%1番目の場所をクリックしてください。").arg(k + 2));
        }
    }
    EXPECT_EQ(w->lblSagyo->text(), DigitiserRetryTask());
    // Exactly two messages: the question after the eighth click and, after the answer No, the hint
    // on how to start again.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("画像とピッチ図の対応ができました。\r\n\n対応計算を開始してよろしいですか\r\n\n"
                                                  "計算を実行してよければ 　はい\r\n\n対応をやり直す場合は　　いいえ\r\n\n"
                                                  "のボタンをクリックしてください。"));
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("「やり直し」ボタンか「４点で対応」をクリックし、\r\n"
                                                  "もう一度画像とピッチ図を４点対応させてください。"));
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(w->linImg[k]->isVisible());
    // Answering No leaves mode 2 in place but brings the panel back with its four options enabled,
    // so the user can go on to another view or start the clicks again.
    EXPECT_TRUE(w->fraData->isVisible());
    EXPECT_EQ(w->PlacementMode(), 2);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(w->optPitchGazo[i]->isEnabled());
    // A later click is no photo point of the fourth pair.
    w->Picture1_MouseDown(5, 5);
    // The fourth photo point still has its clicked value: with no correspondence running, the
    // click at (5, 5) must not be stored over it.
    EXPECT_EQ(gPicCalibPoints[4].x, kPhotoQuad[3].x);
    EXPECT_EQ(dialogs.messages.size(), 2);
    // "４点で対応" starts again with fresh cells.
    w->optPitchGazo[2]->click();
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(Back(w->lblGazo[1]), kFirstPhotoCell);
    EXPECT_TRUE(w->lblGazo[1]->text().isEmpty());
    EXPECT_FALSE(w->fraData->isVisible());
}

TEST_F(DigitizerWindow, CoincidentPhotoPointsFailTheSolveAndKeepTheClickView)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w, Photo(1010, 560));
    // The first two photo points are the same while their pitch points lie 80 m apart, from (-40,
    // 20) to (40, 20). No mapping can send one photo point to both, so the calculation must fail.
    const PointXY same[4] = {{200, 100}, {200, 100}, {900, 500}, {120, 480}};
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ClickEight(w, same, kPitchMetres);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("画像とピッチ図の対応計算が失敗しました。\r\n\n"
                                                  "正確に対応させるには、画像の４点は、\r\n\n"
                                                  "大きな四角になるように選んでください。\r\n\n"
                                                  "もう一度対応作業からやり直してください。"));
    // After the failure the window stays with the clicks instead of going to the photo view, and
    // the projected pitch cannot be ticked, as there is no mapping to draw it with. The panel is
    // back, so a new start is possible.
    EXPECT_EQ(w->PlacementMode(), 2);
    EXPECT_FALSE(w->optPitchGazo[0]->isChecked());
    EXPECT_FALSE(w->chkPitchDisp[0]->isEnabled());
    EXPECT_TRUE(w->fraData->isVisible());
}

TEST_F(DigitizerWindow, SolvedCorrespondenceShowsThePhotoInMetresOfThePitch)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w, Photo(1010, 560));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ClickEight(w, kPhotoQuad, kPitchMetres);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("画像とピッチ図の対応計算が終わりました。\r\n\n"
                                                  "画像の位置のデジタイズが可能になりました。"));
    EXPECT_EQ(w->PlacementMode(), 0);
    EXPECT_TRUE(w->optPitchGazo[0]->isChecked());
    EXPECT_EQ(gPhotoMode, 1);
    EXPECT_TRUE(w->chkPitchDisp[0]->isEnabled());
    EXPECT_TRUE(w->fraData->isVisible());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(w->lblGazo[k]->text(), QStringLiteral("済"));
        EXPECT_EQ(w->lblPitch[k]->text(), QStringLiteral("済"));
    }
    // Only the photo: no pitch lines over it.
    const QImage& img = w->Picture1->Canvas().Image();
    // The pitch would cross the middle row with its line colour; no run at all means the photo
    // alone is drawn.
    EXPECT_EQ(LineRuns(img, 280, 0, 1009, gPitchColors.gPitchLineColor), 0);

    struct Case {
        int pair;
        const char* yoko;
        const char* tate;
    };
    // The sign of a position becomes a word: 左 and 下 for negative values, 右 and 上 for positive
    // ones. The mapping passes through the four clicked pairs, so pointing at a photo corner must
    // read the metres of its pitch corner, (-40, 20) as 左：40.0 and 上：20.0.
    const Case cases[] = {{0, "左：40.0", "上：20.0"}, {1, "右：40.0", "上：20.0"}, {2, "右：40.0", "下：20.0"}, {3, "左：40.0", "下：20.0"}};
    for (const Case& c : cases) {
        w->Picture1_MouseMove(kPhotoQuad[c.pair].x, kPhotoQuad[c.pair].y);
        EXPECT_EQ(w->lblYoko->text(), QString::fromUtf8(c.yoko)) << c.pair;
        EXPECT_EQ(w->lblTate->text(), QString::fromUtf8(c.tate)) << c.pair;
    }

    // The pitch view reads the pointer on the pitch itself.
    w->optPitchGazo[1]->click();
    EXPECT_EQ(w->PlacementMode(), 1);
    w->Picture1_MouseMove(gPitchView.gOriginX, gPitchView.gOriginY);
    // Zero takes the words of the negative side, and the number is filled up to two digits before
    // the point.
    EXPECT_EQ(w->lblYoko->text(), QStringLiteral("左：00.0"));
    EXPECT_EQ(w->lblTate->text(), QStringLiteral("下：00.0"));
    const float s = gPitchView.gPitchScale;
    // The pitch view needs no mapping: the distance from the origin is divided by the scale, so 10
    // scale units to the right and 5 up read 10.0 and 5.0.
    w->Picture1_MouseMove(gPitchView.gOriginX + 10 * s, gPitchView.gOriginY - 5 * s);
    EXPECT_EQ(w->lblYoko->text(), QStringLiteral("右：10.0"));
    EXPECT_EQ(w->lblTate->text(), QStringLiteral("上：05.0"));

    // Mark mode leaves the labels as they are.
    w->optPitchGazo[3]->click();
    w->Picture1_MouseMove(1, 1);
    EXPECT_EQ(w->lblYoko->text(), QStringLiteral("右：10.0"));
}

TEST_F(DigitizerWindow, HandlesOfMarkModeSolveAgainOnlyWithTheProjectedPitchTicked)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w, Photo(1010, 560));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ClickEight(w, kPhotoQuad, kPitchMetres);
    ASSERT_EQ(w->PlacementMode(), 0);

    w->optPitchGazo[3]->click();
    EXPECT_EQ(w->PlacementMode(), 3);
    // Entering mark mode ticks both boxes from the program. The flag that holds back the redraw
    // must be 0 again afterwards, or the user's next tick would draw nothing.
    EXPECT_TRUE(w->chkPitchDisp[0]->isChecked());
    EXPECT_TRUE(w->chkPitchDisp[1]->isChecked());
    EXPECT_EQ(gCheckRedrawOff, 0);
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(w->lblLine2[k]->isVisible());
        // The handle is placed by its corner, 6 pixels up and left of the point it marks: (200,
        // 100) gives (194, 94).
        EXPECT_EQ(w->lblLine2[k]->pos(), QPoint(int(kPhotoQuad[k].x) - 6, int(kPhotoQuad[k].y) - 6));
        EXPECT_TRUE(w->lblLine1[k]->isVisible());
        EXPECT_TRUE(w->linImg[k]->isVisible());
    }
    // The projected pitch (cyan) lies on the photo.
    const QImage before = w->Picture1->Canvas().Image();
    bool cyan = false;
    for (int y = 0; y < before.height() && !cyan; ++y)
        for (int x = 0; x < before.width() && !cyan; ++x)
            cyan = before.pixelColor(x, y) == QColor(0, 255, 255);
    EXPECT_TRUE(cyan);

    // Dragging the first photo handle solves again and redraws.
    const auto solved = gPicToPitchCoef;
    DragHandle(w->lblLine2[0], 20, 10);
    // The point follows the handle by the same (20, 10), from (200, 100) to (220, 110), and the
    // band's second end, the one on the photo, goes with it.
    EXPECT_EQ(gPicCalibPoints[1].x, kPhotoQuad[0].x + 20);
    EXPECT_EQ(gPicCalibPoints[1].y, kPhotoQuad[0].y + 10);
    EXPECT_EQ(w->linImg[0]->X2(), kPhotoQuad[0].x + 20);
    EXPECT_NE(gPicToPitchCoef, solved);
    EXPECT_FALSE(w->Picture1->Canvas().Image() == before);
    // The release must end the drag; otherwise later moves of the pointer would still pull the
    // handle.
    EXPECT_EQ(gHandleDrag, 0);

    // With the projected pitch unticked the drag moves only the handle and its point.
    w->chkPitchDisp[0]->setChecked(false);
    const auto kept = gPicToPitchCoef;
    // Taken after the box is unticked, because unticking draws the picture again without the
    // projected pitch.
    const QImage unticked = w->Picture1->Canvas().Image();
    DragHandle(w->lblLine1[1], -15, 0);
    const PitchView& v = gPitchView;
    // The handle sits on whole pixels, so the point read back from it can lose a fraction. A point
    // at 800.4 puts the handle at 794; 15 to the left is 779, and adding 6 gives 785 instead of
    // 785.4. The tolerance of 1 covers this.
    EXPECT_NEAR(gPitchCalibPoints[2].x, std::trunc(v.gOriginX + v.gPitchScale * kPitchMetres[1].x - 6) - 15 + 6, 1.0);
    EXPECT_EQ(gPicToPitchCoef, kept);
    EXPECT_TRUE(w->Picture1->Canvas().Image() == unticked);
}

TEST_F(DigitizerWindow, TickingFromTheProgramWithoutRedrawDrawsNothing)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w, Photo(1010, 560));
    const QImage before = w->Picture1->Canvas().Image();
    // The flag holds for one change: the next tick is recorded in gPlainPitchShown without drawing
    // and sets the flag back to 0. It works because setChecked reports a real change; on a box
    // already ticked the flag would stay.
    gCheckRedrawOff = 1;
    w->chkPitchDisp[1]->setChecked(true);
    EXPECT_EQ(gCheckRedrawOff, 0);
    EXPECT_EQ(gPlainPitchShown, 1);
    EXPECT_TRUE(w->Picture1->Canvas().Image() == before);
    // The same tick by the user redraws.
    w->chkPitchDisp[1]->setChecked(false);
    EXPECT_FALSE(w->Picture1->Canvas().Image() == before);
}

TEST_F(DigitizerWindow, HelpPanelGrowsAndShrinksBackToItsHeight)
{
    // The help topics come from a file, which has to be in place before the panel is opened and
    // its list filled.
    ASSERT_TRUE(InstallShippedHelpFile());
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    w->btnHelp[0]->click();
    ASSERT_TRUE(w->fraHelp->isVisible());
    ASSERT_EQ(w->cmbHelp->count(), 10);
    EXPECT_EQ(w->cmbHelp->itemText(0), QStringLiteral("この画面について"));
    w->cmbHelp->setCurrentIndex(3);
    w->cmbHelp_Click();
    EXPECT_TRUE(w->rtfSetumei->toPlainText().contains(QStringLiteral("８回クリック")));
    const int h = w->fraHelp->height();
    const int t = w->rtfSetumei->height();
    // Argument 0 enlarges the panel and 1 shrinks it. Called directly, one after the other, they
    // should cancel out.
    w->lblSinshuku_Click(0);
    w->lblSinshuku_Click(1);
    EXPECT_NEAR(w->fraHelp->height(), h, 1);
    // The panel's factors 1.25 and 0.8 cancel exactly. The text box has the further factors 1.03
    // and 0.97, whose product is 0.9991, so it ends a little under its old height; the tolerance
    // covers that and the rounding to whole pixels.
    EXPECT_NEAR(w->rtfSetumei->height(), t * 1.25 * 1.03 * 0.8 * 0.97, 2);
    w->btnHelp[1]->click();
    EXPECT_FALSE(w->fraHelp->isVisible());
}

// ---- Measured points, pictures by point, setting files and the comparison ----

namespace {

// Drags a marker so that its centre comes to (x, y) of the picture.
void DragMarkerTo(QWidget* marker, float x, float y)
{
    SendMouse(marker, QEvent::MouseButtonPress, QPointF(4, 4), Qt::LeftButton);
    // The target is turned into the marker's own coordinates, which are relative to where it
    // stands now. A marker at (640, 4) taken to (700, 200) gets a move to (60, 196). The release
    // works the offset out again, because the marker has moved in the meantime and the old one
    // would point somewhere else.
    SendMouse(marker, QEvent::MouseMove, QPointF(x - marker->x(), y - marker->y()), Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, QPointF(x - marker->x(), y - marker->y()), Qt::NoButton);
}

// Pixel of the pitch picture at metres (X, Y) on the plain pitch.
QPointF PitchPixel(float X, float Y)
{
    // Uses the scale and origin in force at the call, so it has to be called again after the view
    // or the pitch size has changed.
    const PitchView& v = gPitchView;
    return {v.gOriginX + v.gPitchScale * X, v.gOriginY - v.gPitchScale * Y};
}

void Choose(QComboBox* list, const QString& text, frmDigitizer* w, int index)
{
    // findText gives -1 for a missing entry, which leaves the list with no choice. The handler is
    // then called by hand with the list's number, so index must be the place of this same list in
    // cmbGazo.
    list->setCurrentIndex(list->findText(text));
    w->cmbGazo_Click(index);
}

}  // namespace

// Adds a starting point to the window fixture: a solved correspondence with the pitch view on
// show, where a marker can be put down by plain metres. The tests then register, load and compare
// rows from there.
class DigitizerMeasure : public DigitizerWindow {
protected:
    // A photo loaded and tied to the pitch; the pitch view on show.
    frmDigitizer* Ready(int width = 1010, int height = 560)
    {
        frmDigitizer* w = Open();
        if (!w)
            return nullptr;
        LoadPhoto(w, Photo(width, height));
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        ClickEight(w, kPhotoQuad, kPitchMetres);
        // The question and the success message are dropped, so a test's own count of messages
        // starts at zero. The pitch view is chosen last, as solving leaves the photo view on show.
        dialogs.messages.clear();
        w->optPitchGazo[1]->click();
        return w;
    }
    void Place(frmDigitizer* w, int which, int pair, float X, float Y)
    {
        // The metres are turned into pixels of the plain pitch, so this fits the pitch view and
        // not the photo view. The pair is the place on the current page, 0 to 3, not the number
        // shown beside it.
        const QPointF at = PitchPixel(X, Y);
        DragMarkerTo(which == 1 ? w->lblPnt1[pair] : w->lblPnt2[pair], float(at.x()), float(at.y()));
    }
};

TEST_F(DigitizerMeasure, MarkersShowPositionsDistanceAndAngle)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->PlacementMode(), 1);
    EXPECT_TRUE(w->lblPnt1[0]->isVisible());
    // The first point alone: its position, no distance, no check box.
    Place(w, 1, 0, 10.0f, 5.0f);
    EXPECT_EQ(w->lblPos1[0]->text(), QStringLiteral("上：05.0 右：10.0"));
    EXPECT_EQ(w->lblTate->text(), QStringLiteral("上：05.0"));
    EXPECT_EQ(w->lblYoko->text(), QStringLiteral("右：10.0"));
    EXPECT_TRUE(w->lblKyori[0]->text().isEmpty());
    EXPECT_FALSE(w->chkKyori[0]->isVisible());
    EXPECT_EQ(gHandleDrag, 0);
    // The second point 3 m left of and 4 m below the first.
    Place(w, 2, 0, 7.0f, 1.0f);
    EXPECT_EQ(w->lblPos2[0]->text(), QStringLiteral("上：01.0 右：07.0"));
    EXPECT_TRUE(w->chkKyori[0]->isVisible());
    // From (10, 5) to (7, 1) is 3 m across and 4 m down, so the distance is 5. The angle is that
    // of the direction from the second point back to the first, (3, 4), which is 53.1 degrees.
    EXPECT_EQ(w->lblKyori[0]->text(), QStringLiteral("5.0"));
    EXPECT_EQ(w->lblAngle[0]->text(), QStringLiteral("53.1"));
    // The texts are filled as soon as both points exist, but stay hidden until the box is ticked.
    // A check of the text alone therefore says nothing about what the user sees.
    EXPECT_FALSE(w->lblKyori[0]->isVisible());
    EXPECT_FALSE(w->linKyori[0]->isVisible());
    w->chkKyori[0]->setChecked(true);
    EXPECT_TRUE(w->lblKyori[0]->isVisible());
    EXPECT_TRUE(w->lblAngle[0]->isVisible());
    ASSERT_TRUE(w->linKyori[0]->isVisible());
    const QPointF a = PitchPixel(10.0f, 5.0f), b = PitchPixel(7.0f, 1.0f);
    EXPECT_FLOAT_EQ(w->linKyori[0]->X1(), float(a.x()));
    EXPECT_FLOAT_EQ(w->linKyori[0]->Y2(), float(b.y()));
    w->chkKyori[0]->setChecked(false);
    EXPECT_FALSE(w->linKyori[0]->isVisible());

    // On the photo view a marker dropped on a clicked photo point shows the
    // metres of its pitch point.
    w->optPitchGazo[0]->click();
    ASSERT_EQ(gPhotoMode, 1);
    // The same marker position means something else here: on the photo view the pixel goes through
    // the mapping, so the first clicked corner reads as its pitch point, 20 up and 40 left.
    DragMarkerTo(w->lblPnt1[1], kPhotoQuad[0].x, kPhotoQuad[0].y);
    EXPECT_EQ(w->lblPos1[1]->text(), QStringLiteral("上：20.0 左：40.0"));
}

TEST_F(DigitizerMeasure, GroupsPageFourPairsAtATime)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    Place(w, 1, 0, 10.0f, 5.0f);
    Place(w, 2, 3, -20.0f, -10.0f);
    w->updNo->setValue(1);
    EXPECT_EQ(w->PointGroup(), 1);
    for (int i = 0; i < 4; ++i) {
        // A group shows the numbers from 4 x group + 1 on: 5 to 8 for group 1, 13 to 16 for group
        // 3.
        EXPECT_EQ(w->lblNo[i]->text(), QString::number(5 + i));
        EXPECT_TRUE(w->lblPos1[i]->text().isEmpty());
        EXPECT_TRUE(w->lblPos2[i]->text().isEmpty());
    }
    EXPECT_EQ(w->lblPnt1[0]->pos(), QPoint(640, 4));  // parked
    // Slots 1..4 hold the first group; slot 5 is the first pair of group 1.
    EXPECT_EQ(gTeam1Current[1].dt023, 1);
    EXPECT_FLOAT_EQ(gTeam1Current[1].dt007, 10.0f);
    // The fourth marker pair of group 0 is slot 4, and dt008 holds its up and down value, negative
    // below the centre; dt007 holds the one across.
    EXPECT_FLOAT_EQ(gTeam2Current[4].dt008, -10.0f);
    Place(w, 1, 0, 1.0f, 1.0f);
    w->updNo->setValue(3);
    EXPECT_EQ(gTeam1Current[5].dt023, 1);
    EXPECT_EQ(w->lblNo[3]->text(), "16");
    w->updNo->setValue(0);
    EXPECT_EQ(w->lblNo[0]->text(), "1");
    // Coming back to group 0 fills the labels from the slots, although two other groups have used
    // the same labels and markers since.
    EXPECT_EQ(w->lblPos1[0]->text(), QStringLiteral("上：05.0 右：10.0"));
    EXPECT_EQ(w->lblPos2[3]->text(), QStringLiteral("下：10.0 左：20.0"));
    EXPECT_NE(w->lblPnt1[0]->pos(), QPoint(640, 4));
}

TEST_F(DigitizerMeasure, PhotosAreRegisteredLoadedAndForgottenByPoint)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    const QString photo = gPicPath;
    Place(w, 1, 0, 10.0f, 5.0f);
    EXPECT_FALSE(w->btnSave[1]->isEnabled());
    // List 0 offers the free row numbers and list 1 the registered ones. Registering moves the
    // number from the first to the second, which is why 5 is no longer found in list 0 below.
    Choose(w->cmbGazo[0], "5", w, 0);
    ASSERT_TRUE(w->btnSave[0]->isEnabled());
    w->btnSave[0]->click();
    EXPECT_EQ(w->lblGazoNo->text(), "5");
    EXPECT_EQ(gDigitizePicPath[5], photo);
    EXPECT_EQ(w->cmbGazo[0]->findText("5"), -1);
    EXPECT_EQ(w->cmbGazo[1]->currentText(), "5");
    EXPECT_EQ(gTeam1Motion(1, 5).dt023, 1);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 5).dt007, 10.0f);
    // A row keeps its mapping along with its photo and points. The table's columns start at 1, so
    // coefficient 0 is in column 1.
    EXPECT_EQ(gDigitizeTbl[5][1], gPicToPitchCoef[0]);

    // A second row with another point.
    Place(w, 1, 0, -3.0f, 2.0f);
    Choose(w->cmbGazo[0], "7", w, 0);
    w->btnSave[0]->click();
    ASSERT_EQ(w->cmbGazo[1]->count(), 2);

    // Loading row 5 brings its photo, mapping and points back on the photo view.
    w->updNo->setValue(2);
    Choose(w->cmbGazo[1], "5", w, 1);
    w->btnSave[2]->click();
    EXPECT_EQ(w->PlacementMode(), 0);
    EXPECT_EQ(gPhotoMode, 1);
    EXPECT_EQ(w->updNo->value(), 0);
    EXPECT_EQ(w->lblPos1[0]->text(), QStringLiteral("上：05.0 右：10.0"));
    EXPECT_EQ(w->lblGazoNo->text(), "5");
    EXPECT_EQ(w->lblFile->text(), photo);
    EXPECT_TRUE(w->fraData->isVisible());
    EXPECT_TRUE(w->lblPnt1[0]->isVisible());

    // A row whose photo is gone or is no picture any more: the user is told,
    // and the row on show stays.
    const QString garbage = QDir(roots.dataRoot()).filePath(QStringLiteral("garbage.jpg"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(4000, 'x'));
    }
    for (const QString& kept : {QDir(roots.dataRoot()).filePath(QStringLiteral("gone.jpg")), garbage}) {
        SCOPED_TRACE(kept.toStdString());
        // The path is put straight into the table, as if the file had changed after the row was
        // registered. Unlike a file that vanishes during the file choice, a vanished row photo is
        // reported to the user.
        gDigitizePicPath[7] = kept;
        dialogs.messages.clear();
        Choose(w->cmbGazo[1], "7", w, 1);
        w->btnSave[2]->click();
        EXPECT_EQ(dialogs.messages, QStringList{kPhotoRefusedMessage});
        EXPECT_EQ(w->lblGazoNo->text(), "5");
        EXPECT_EQ(gPicPath, photo);
    }
    // The row gets its sound photo back, so the deletion below starts from an ordinary row.
    gDigitizePicPath[7] = photo;

    // "削除" forgets the photo of the row chosen in the list, not of the
    // working row.
    Choose(w->cmbGazo[1], "7", w, 1);
    // Row 5 is on show while 7 is chosen in the list; mixing up the two would delete the wrong
    // photo. Afterwards nothing is chosen, so the delete button is disabled and 7 is free again in
    // list 0.
    w->btnSave[3]->click();
    EXPECT_TRUE(gDigitizePicPath[7].isEmpty());
    EXPECT_EQ(gDigitizePicPath[5], photo);
    EXPECT_EQ(w->cmbGazo[1]->count(), 1);
    EXPECT_EQ(w->cmbGazo[1]->currentIndex(), -1);
    EXPECT_NE(w->cmbGazo[0]->findText("7"), -1);
    EXPECT_FALSE(w->btnSave[3]->isEnabled());
}

TEST_F(DigitizerMeasure, AnOpenCheckViewShowsThePhotoHeldAfterEveryLoad)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    const QColor red(200, 40, 40), blue(40, 40, 200), green(40, 160, 40);
    // Row 5 keeps the red photo.
    Place(w, 1, 0, 10.0f, 5.0f);
    Choose(w->cmbGazo[0], "5", w, 0);
    w->btnSave[0]->click();
    ASSERT_EQ(w->cmbGazo[1]->currentText(), "5");
    const QString garbage = QDir(roots.dataRoot()).filePath(QStringLiteral("garbage.jpg"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(4000, 'x'));
    }
    // Reads the canvas at each call, at its middle, which lies in the photo at each of the sizes
    // used here.
    const auto shown = [&] {
        const QImage& i = w->Picture5->Canvas().Image();
        return i.pixelColor(i.width() / 2, i.height() / 2);
    };
    w->Command1->click();
    ASSERT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(shown(), red);

    // Every road that puts another photo into the holder while the view is
    // open, at the usual size and at a size larger than the held copy.
    struct Road {
        const char* what;
        int size;
        std::function<void()> act;
        QColor expected;
    };
    // The rows build on each other: a refused file must leave the photo of the row before it, so
    // blue stays blue and green stays green. Moving a row changes what the next one should expect.
    const Road roads[] = {
        {"photo file", 10, [&] { LoadPhoto(w, Photo(800, 600, blue, QStringLiteral("blue.bmp"))); }, blue},
        {"refused file", 10, [&] { LoadPhoto(w, garbage); }, blue},
        {"kept row", 10, [&] { Choose(w->cmbGazo[1], "5", w, 1); w->btnSave[2]->click(); }, red},
        {"photo file, large view", 30, [&] { LoadPhoto(w, Photo(1200, 700, green, QStringLiteral("green.bmp"))); }, green},
        {"refused file, large view", 30, [&] { LoadPhoto(w, garbage); }, green},
        {"kept row, large view", 30, [&] { Choose(w->cmbGazo[1], "5", w, 1); w->btnSave[2]->click(); }, red},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // The size is set while the view is open and before the load, so the load itself has to
        // draw the new photo at that size.
        w->hsPicSize->setValue(road.size);
        road.act();
        EXPECT_TRUE(w->Frame5->isVisible());
        EXPECT_EQ(shown(), road.expected);
        // Closed and opened again, it shows the same photo.
        w->Command1->click();
        // A second look after closing and opening: the first check covers the drawing done by the
        // load, this one the drawing done by the opening.
        ASSERT_FALSE(w->Frame5->isVisible());
        w->Command1->click();
        ASSERT_TRUE(w->Frame5->isVisible());
        EXPECT_EQ(shown(), road.expected);
    }
}

TEST_F(DigitizerMeasure, ASettingFilesReadOrDeleteLetsThePhotoOnShowGoFromEveryView)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    const QColor red(200, 40, 40), green(40, 160, 40);
    // Row 5 keeps the red photo; the setting file holds it.
    Place(w, 1, 0, 10.0f, 5.0f);
    Choose(w->cmbGazo[0], "5", w, 0);
    w->btnSave[0]->click();
    const QString file = QDir(roots.dataRoot()).filePath(QStringLiteral("setting.csv"));
    // The window asks first whether to go on and then for the file, so both answers must be queued
    // before the click.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    w->btnSettingFile[1]->click();
    ASSERT_TRUE(QFile::exists(file));

    const auto shown = [&] {
        const QImage& i = w->Picture5->Canvas().Image();
        return i.pixelColor(i.width() / 2, i.height() / 2);
    };
    const auto read = [&] {
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        dialogs.fileAnswers.push_back(file);
        w->btnSettingFile[0]->click();
    };
    // Puts row 5's photo back on show after a setting file has cleared it. An ASSERT inside a
    // lambda leaves the lambda alone, so the test itself runs on after a failure here.
    const auto keptRow = [&] {
        Choose(w->cmbGazo[1], "5", w, 1);
        w->btnSave[2]->click();
        ASSERT_FALSE(w->lblFile->text().isEmpty());
    };
    const auto openView = [&] {
        ASSERT_TRUE(w->Command1->isVisible());
        w->Command1->click();
        ASSERT_TRUE(w->Frame5->isVisible());
    };

    // Every road by which a setting file clears the work on show, each with
    // a photo on show and the check view open.
    struct Road {
        const char* what;
        std::function<void()> before;
        std::function<void()> act;
    };
    // The order matters. The reads make the setting file the one in force, which the first
    // deletion needs. Its No empties the lists, so the last row has to read the file again before
    // row 5 can be chosen.
    const Road roads[] = {
        {"read, photo tied to the pitch", [&] { openView(); }, read},
        {"read during the eight clicks",
         [&] {
             LoadPhoto(w, Photo(800, 600, red, QStringLiteral("clicks.bmp")));
             w->Picture1_MouseDown(300, 200);
             w->Picture1_MouseDown(500, 300);
             // One whole pair is clicked, so the file is read in the middle of a correspondence,
             // with 7 on the counter. The read must also end the clicks, which the check for 0
             // below covers.
             ASSERT_GT(gCalibClicksLeft, 0);
             openView();
         },
         read},
        {"delete answered No", [&] { keptRow(); openView(); },
         [&] {
             dialogs.messageAnswers.push_back(MsgResult::No);
             w->btnSettingFile[2]->click();
         }},
        {"delete answered Yes", [&] { read(); keptRow(); openView(); },
         [&] {
             dialogs.messageAnswers.push_back(MsgResult::Yes);
             w->btnSettingFile[2]->click();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.before();
        ASSERT_EQ(shown(), red);
        road.act();
        EXPECT_TRUE(w->lblFile->text().isEmpty());
        // Neither the check view nor its button nor the placement options
        // can bring back the photo that went.
        EXPECT_FALSE(w->Frame5->isVisible());
        EXPECT_FALSE(w->Command1->isVisible());
        EXPECT_FALSE(w->fraData->isVisible());
        EXPECT_EQ(gCalibClicksLeft, 0);
        EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());
        // The board shows the pitch in force, not an empty picture.
        const QImage& board = w->Picture1->Canvas().Image();
        // The corner serves as the background colour. A board of one single colour has no pixel
        // that differs from it and leaves drawn false; looking at every second pixel is enough to
        // meet the lines.
        const QColor corner = board.pixelColor(0, 0);
        bool drawn = false;
        for (int y = 0; y < board.height() && !drawn; y += 2)
            for (int x = 0; x < board.width() && !drawn; x += 2)
                drawn = board.pixelColor(x, y) != corner;
        EXPECT_TRUE(drawn);
        // The next photo brings the view back, showing that photo.
        LoadPhoto(w, Photo(800, 600, green, QStringLiteral("green.bmp")));
        openView();
        EXPECT_EQ(shown(), green);
        // The view is closed again because the same button opens and closes it; left open, the
        // next row's openView would close it and fail.
        w->Command1->click();
    }
}

TEST_F(DigitizerMeasure, SettingFilesAreWrittenReadRefusedAndDeleted)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    Place(w, 1, 0, 10.0f, 5.0f);
    Choose(w->cmbGazo[0], "5", w, 0);
    w->btnSave[0]->click();
    // Registering rows does not enable the deletion; it becomes possible once a setting file has
    // been read.
    EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());

    const QString file = QDir(roots.dataRoot()).filePath(QStringLiteral("setting.csv"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    w->btnSettingFile[1]->click();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("ピッチに読み込む画像と設定データのファイルを出力しますか？"));

    // A file with a bad header: refused, and nothing on the window changes.
    QFile good(file);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    good.close();
    const QString badPath = QDir(roots.dataRoot()).filePath(QStringLiteral("bad.csv"));
    {
        QFile bad(badPath);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // One letter of the header changes from a capital to a small one and the rest stays sound,
        // so the refusal rests on the header being compared exactly.
        bad.write(QByteArray(bytes).replace("PitchImage", "Pitchimage"));
    }
    Choose(w->cmbGazo[0], "9", w, 0);
    w->btnSave[0]->click();  // row 9 registered after the file was written
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(badPath);
    w->btnSettingFile[0]->click();
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("ファイルが正しくありません。"));
    EXPECT_EQ(w->lblDigitizeFile->text(), QStringLiteral("デジタイズ・データファイル"));
    // Still empty although a file was written before: writing does not make a file the one in
    // force, and a refused read does not either.
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 2);
    EXPECT_FALSE(gDigitizePicPath[9].isEmpty());
    EXPECT_FALSE(w->lblFile->text().isEmpty());

    // The good file: the table as the file holds it (row 9 is gone).
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    // The read replaces the table instead of adding to it. Row 9 was registered after the file was
    // written, so it must be gone, while row 5 comes back from the file.
    w->btnSettingFile[0]->click();
    EXPECT_EQ(gDigitizeFilePath, file);
    EXPECT_EQ(w->lblDigitizeFile->text(), QStringLiteral("setting.csv"));
    EXPECT_TRUE(gDigitizePicPath[9].isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 1);
    EXPECT_EQ(w->cmbGazo[2]->count(), 1);
    EXPECT_TRUE(w->lblFile->text().isEmpty());
    // The photo that was on show is let go with the read, and the markers go with it until a row
    // or a photo is loaded.
    EXPECT_FALSE(w->lblPnt1[0]->isVisible());
    EXPECT_EQ(gTeam1Motion(1, 5).dt007, 10.0f);
    ASSERT_TRUE(w->btnSettingFile[2]->isEnabled());

    // Deleting with "No" keeps the file but forgets it and empties the lists.
    dialogs.messageAnswers.push_back(MsgResult::No);
    w->btnSettingFile[2]->click();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 0);
    EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());
    // Read again and deleted with "Yes".
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers.push_back(file);
    w->btnSettingFile[0]->click();
    dialogs.messageAnswers = {MsgResult::Yes};
    w->btnSettingFile[2]->click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(gDigitizePicPath[5].isEmpty());
}

TEST_F(DigitizerMeasure, ASettingFileThatCannotBeOpenedOrWrittenIsReportedAndChangesNothing)
{
    frmDigitizer* w = Ready();
    ASSERT_TRUE(w);
    Place(w, 1, 0, 10.0f, 5.0f);
    Choose(w->cmbGazo[0], "5", w, 0);
    w->btnSave[0]->click();
    const int messages = dialogs.messages.size();

    // Gone between the choice and the reading.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(QDir(roots.dataRoot()).filePath(QStringLiteral("gone.csv")));
    w->btnSettingFile[0]->click();
    // Two more messages: the question whether to go on and the report of the failure. The failed
    // write below adds the same two, hence 4.
    EXPECT_EQ(dialogs.messages.size(), messages + 2);
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_FALSE(gDigitizePicPath[5].isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 1);

    // A folder that does not exist.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    // The folders on the way are missing, so the file cannot be created; the registered row must
    // survive this.
    dialogs.fileAnswers.push_back(QDir(roots.dataRoot()).filePath(QStringLiteral("no/such/folder/s.csv")));
    w->btnSettingFile[1]->click();
    EXPECT_EQ(dialogs.messages.size(), messages + 4);
    EXPECT_FALSE(gDigitizePicPath[5].isEmpty());
}

TEST_F(DigitizerMeasure, TwoPicturesComparedWithDistanceAngleAndSpeed)
{
    frmDigitizer* w = Ready(640, 480);
    ASSERT_TRUE(w);
    // Row 5 gets the first point at the centre and row 7 at (3, 4), so the comparison has a
    // distance of exactly 5 to show. The other pairs stay empty.
    Place(w, 1, 0, 0.0f, 0.0f);
    Choose(w->cmbGazo[0], "5", w, 0);
    w->btnSave[0]->click();
    Place(w, 1, 0, 3.0f, 4.0f);
    Choose(w->cmbGazo[0], "7", w, 0);
    w->btnSave[0]->click();

    w->optGazo[1]->setChecked(true);
    EXPECT_TRUE(w->fraDataComp->isVisible());
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_FALSE(w->fraGazo->isEnabled());
    ASSERT_EQ(w->cmbGazo[2]->count(), 2);
    // Moved off the first page, to see that choosing a picture brings the comparison back to it.
    w->updNo1->setValue(2);
    Choose(w->cmbGazo[2], "5", w, 2);
    EXPECT_EQ(w->updNo1->value(), 0);
    EXPECT_TRUE(w->optPitchGazo34[0]->isChecked());
    Choose(w->cmbGazo[3], "7", w, 3);
    EXPECT_EQ(w->ListRow(2), 5);
    EXPECT_EQ(w->ListRow(3), 7);
    EXPECT_EQ(w->txtImgFl[0]->text(), gDigitizePicPath[5]);
    EXPECT_EQ(w->lblNo2[0]->text(), "1");
    EXPECT_EQ(w->lblPos3[0]->text(), QStringLiteral("下：00.0 左：00.0"));
    EXPECT_EQ(w->lblPos4[0]->text(), QStringLiteral("上：04.0 右：03.0"));
    EXPECT_EQ(w->lblKyori2[0]->text(), QStringLiteral("5.0"));
    // Here the way back from the second point (3, 4) to the first is (-3, -4), which is 180 + 53.1
    // degrees.
    EXPECT_EQ(w->lblAngle2[0]->text(), QStringLiteral("233.1"));
    EXPECT_TRUE(w->lblPos3[4]->text().isEmpty());
    EXPECT_TRUE(w->lblKyori2[4]->text().isEmpty());

    // The 640 x 480 photo at half size: left 66, 374 x 280.
    const QImage& left = w->Picture3->Canvas().Image();
    // The main picture's placement of 132 and 747 x 560 is halved: left 66, width 373.5 rounded to
    // 374, height 280. The photo covers x from 66 to 439, so 70 and 438 are inside and 62 and 442
    // in the black margins.
    EXPECT_EQ(left.pixelColor(70, 140), QColor(200, 40, 40));
    EXPECT_EQ(left.pixelColor(62, 140), QColor(0, 0, 0));
    EXPECT_EQ(left.pixelColor(438, 140), QColor(200, 40, 40));
    EXPECT_EQ(left.pixelColor(442, 140), QColor(0, 0, 0));

    struct Case {
        const char* time;
        const char* kmh;
        const char* hundred;
        const char* message;
    };
    // 5 m in 1.00 s are 5 m/s, which is 18.0 km/h and 20.0 s for 100 m; half the time gives 36.0
    // and 10.0. The two refused times keep the results of the row before them, so they must stay
    // after the 0.5 row.
    const Case cases[] = {
        {"1.00", "18.0", "20.0", nullptr},
        {"0.5", "36.0", "10.0", nullptr},
        {"0.09", "36.0", "10.0", "時間は０.１秒以上を入力してください。"},
        {"abc", "36.0", "10.0", "時間は数字で入力してください。"},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        w->txtByo->setText(QString::fromUtf8(c.time));
        w->btnSpeed->click();
        EXPECT_EQ(w->lblSpeed1[0]->text(), QString::fromUtf8(c.kmh)) << c.time;
        EXPECT_EQ(w->lblSpeed2[0]->text(), QString::fromUtf8(c.hundred)) << c.time;
        EXPECT_TRUE(w->lblSpeed1[4]->text().isEmpty());
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
    }

    // The pitch instead of the photos.
    w->optPitchGazo34[1]->setChecked(true);
    EXPECT_EQ(gCompareShowsPhoto, 0);
    EXPECT_EQ(w->Picture3->Canvas().Image().pixelColor(2, 2), QColor(0, 128, 0));
    // The distance comes from the stored metres, so it does not change when the pitch is drawn in
    // place of the photos.
    EXPECT_EQ(w->lblKyori2[0]->text(), QStringLiteral("5.0"));

    // Back to the digitising work: the pitch view fits the main picture again.
    const float scale = gPitchView.gPitchScale;
    w->optGazo[0]->setChecked(true);
    EXPECT_FALSE(w->fraDataComp->isVisible());
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_GT(gPitchView.gPitchScale, scale);
}

TEST_F(DigitizerMeasure, RestartStopAndLineColourButtons)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Command2->isEnabled());
    // Without a photo "中止" goes to the pitch view.
    ASSERT_TRUE(w->Command3->isEnabled());
    // The button works without a photo once: it goes to the pitch view and disables itself until
    // there is something to stop.
    w->Command3->click();
    EXPECT_TRUE(w->optPitchGazo[1]->isChecked());
    EXPECT_FALSE(w->Command3->isEnabled());

    // A chosen colour redraws the pitch lines in it.
    dialogs.colorAnswers.push_back(QColor(255, 0, 0));
    // Only the line colour is new, so the same middle row of the pitch must now show its runs in
    // red.
    w->Command4->click();
    EXPECT_EQ(gPitchColors.gPitchLineColor, QColor(255, 0, 0));
    EXPECT_GT(LineRuns(w->Picture1->Canvas().Image(), 280, 0, 1009, QColor(255, 0, 0)), 2);

    // With a photo both restart the four-point correspondence.
    LoadPhoto(w, Photo(1010, 560));
    w->Picture1_MouseDown(10, 10);
    ASSERT_EQ(gCalibClicksLeft, 8);
    w->Command2->click();
    EXPECT_EQ(gCalibClicksLeft, 9);
    w->Picture1_MouseDown(10, 10);
    // With a photo loaded the same button acts differently: it stays in mode 2 and sets the
    // counter from 8 back to 9 instead of going to the pitch view.
    w->Command3->click();
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(w->PlacementMode(), 2);
    // The colours are a global, so the defaults are put back here; red lines would otherwise reach
    // the tests that follow.
    gPitchColors = PitchColors{};
}
