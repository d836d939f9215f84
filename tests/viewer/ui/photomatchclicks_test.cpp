// Matching a photo to the pitch on the boards, driven by real mouse clicks
// sent to whatever widget lies under each point of the window: every click
// meant for a photo place or a pitch place reaches the pitch picture, in
// order, also where the photo bar lies while the photo is not matched; no
// file dialog opens; the photo bar comes back when the matching ends.
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/PhotoMatch.h"
#include "board/ui/BoardForm.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/MarkerState.h"
#include "render/PhotoHeader.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "scene/MotionState.h"
#include "shell/ui/frmMainMenu.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "support/TestBoard.h"
#include "support/WindowFixture.h"
#include "support/WindowSystemInput.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace kv;

namespace {

void Settle() { QCoreApplication::processEvents(); }

// The window point of a point of the pitch picture.
QPoint OnWindow(QWidget* form, BoardForm* board, QPoint inPitch)
{
    return board->Picture1->mapTo(form, inPitch);
}

// A left click as the user makes it: it goes to the widget under the point.
QWidget* ClickAt(QWidget* form, QPoint atWindow)
{
    QWidget* hit = form->childAt(atWindow);
    if (!hit)
        hit = form;
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(form, atWindow));
    Settle();
    return hit;
}

void Click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    Settle();
}

bool InsidePitch(BoardForm* board, QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == board->Picture1)
            return true;
    return false;
}

// Opens the photo bar, loads a photo as wide as the pitch through the file
// dialog and matches it with eight clicks, the first photo place and the
// first pitch place where the photo bar (its file choice where it can) lay. Reports what went
// wrong, empty when nothing did.
std::string MatchByClicks(QWidget* form, BoardForm* board, test::ScriptedDialogs& dialogs, const QString& photo)
{
    std::string out;
    board->btnGazo[0]->click();
    Settle();
    if (!board->fraGazo->isVisible())
        return "the photo bar did not open";
    const bool openerEnabled = board->btnGazo[0]->isEnabled();
    // The photo bar and its file choice, on the pitch picture.
    QPushButton* load = board->btnGazo[2];
    const QPoint loadAt = board->Picture1->mapFrom(form, load->mapTo(form, load->rect().center()));
    const QRect bar(board->Picture1->mapFrom(form, board->fraGazo->mapTo(form, QPoint(0, 0))), board->fraGazo->size());

    dialogs.fileAnswers.push_back(photo);
    board->btnGazo[2]->click();
    Settle();
    const qsizetype filesAsked = dialogs.fileProposals.size();
    if (!board->fraGazoFile->isVisible())
        return "loading the photo did not start the matching";
    const PicPlacement& shown = gPicPlacement;
    const QRect photoRect(shown.destX, shown.destY, shown.destWidth, shown.destHeight);
    // The first photo place where the file choice lay, else where the bar lay.
    const QRect barOnPhoto = bar & photoRect & board->Picture1->rect();
    if (barOnPhoto.isEmpty())
        return "the photo bar lies off the photo";
    const QPoint underBar = photoRect.contains(loadAt) ? loadAt : barOnPhoto.center();

    const QPoint photoPlaces[4] = {underBar, {60, shown.destY + 30}, {60, shown.destY + shown.destHeight - 30},
                                   {950, shown.destY + shown.destHeight - 30}};
    const QPoint pitchPlaces[4] = {{underBar.x() - 20, underBar.y() + 10}, {130, 60}, {130, 500}, {880, 500}};
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    for (int k = 0; k < 4; ++k) {
        for (int side = 0; side < 2; ++side) {
            const QPoint p = side == 0 ? photoPlaces[k] : pitchPlaces[k];
            QWidget* hit = ClickAt(form, OnWindow(form, board, p));
            if (!InsidePitch(board, hit))
                out += "the click for " + std::string(side == 0 ? "photo" : "pitch") + " place " + std::to_string(k + 1) +
                       " went to " + hit->objectName().toStdString() + "\n";
        }
    }
    if (dialogs.fileProposals.size() != filesAsked)
        out += "a file dialog was asked during the matching\n";
    for (int k = 0; k < 4; ++k) {
        if (gPicCalibPoints[k + 1] != PointXY{float(photoPlaces[k].x()), float(photoPlaces[k].y())})
            out += "photo place " + std::to_string(k + 1) + " was not kept where it was clicked\n";
        if (gPitchCalibPoints[k + 1] != PointXY{float(pitchPlaces[k].x()), float(pitchPlaces[k].y())})
            out += "pitch place " + std::to_string(k + 1) + " was not kept where it was clicked\n";
    }
    if (dialogs.messages.size() < 2 || dialogs.messages[0] != CalibConfirmText() ||
        !dialogs.messages[1].startsWith(CalibSolvedText(false, false)))
        out += "the eight clicks did not end in a solved mapping\n";
    if (gPhotoMode != 1)
        out += "the photo does not place the pieces after the matching\n";
    if (!board->fraGazo->isVisible() || board->btnGazo[0]->isEnabled() != openerEnabled)
        out += "the photo bar did not come back after the matching\n";
    return out;
}

// The captions among "始点" and "設定" that a shown button of the form bears.
QStringList ShownButtonCaptions(QWidget* form)
{
    QStringList out;
    for (const char* caption : {"始点", "設定"})
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption) && b->isVisible() && !out.contains(b->text()))
                out << b->text();
    return out;
}

// The eight clicks of a matching on the photo and the pitch, by the mouse;
// what went elsewhere.
std::string EightClicks(QWidget* form, BoardForm* board)
{
    const PicPlacement& shown = gPicPlacement;
    const QPoint photo[4] = {{60, shown.destY + 30}, {60, shown.destY + shown.destHeight - 30},
                             {950, shown.destY + shown.destHeight - 30}, {950, shown.destY + 30}};
    const QPoint pitch[4] = {{130, 60}, {130, 500}, {880, 500}, {880, 60}};
    std::string out;
    for (int k = 0; k < 4; ++k)
        for (const QPoint& p : {photo[k], pitch[k]})
            if (QWidget* hit = ClickAt(form, OnWindow(form, board, p)); !InsidePitch(board, hit))
                out += "a click of the matching went to " + hit->objectName().toStdString() + "\n";
    return out;
}

// The matching on a board, first answered "No", then again to its end: the
// task line never asks for a place once the eight clicks are made, the
// clicks start again at the first photo place, the last message names only
// the buttons the board shows, and the assistant shows no old task when the
// marks are used afterwards.
std::string MatchToTheEnd(QWidget* form, BoardForm* board, test::ScriptedDialogs& dialogs, const QString& photo)
{
    std::string out;
    const QString place = QStringLiteral("番目の場所をクリック");
    Click(board->btnGazo[0]);
    dialogs.fileAnswers.push_back(photo);
    Click(board->btnGazo[2]);
    if (!board->fraGazoFile->isVisible())
        return "loading the photo did not start the matching";
    // The line of the matching assistant that names the next task, as it
    // reads behind each message.
    QStringList tasksBehind;
    dialogs.whileMessageOpen = [&](const QString&) {
        const bool shown = board->fraGazoFile->isVisible() && board->lblSagyo->isVisible();
        tasksBehind << (shown ? board->lblSagyo->text() : QString());
    };
    struct Unhook {
        test::ScriptedDialogs& d;
        ~Unhook() { d.whileMessageOpen = nullptr; }
    } unhook{dialogs};
    dialogs.messageAnswers = {MsgResult::No, MsgResult::Ok};
    out += EightClicks(form, board);
    if (tasksBehind.size() != 2)
        return "the eight clicks did not end in the question";
    for (const QString& task : tasksBehind)
        if (task.contains(place))
            out += "behind the question the assistant still asks: " + task.toStdString() + "\n";
    if (board->lblSagyo->text() != CalibPromptFirst())
        out += "after \"No\" the assistant asks: " + board->lblSagyo->text().toStdString() + "\n";

    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    dialogs.messages.clear();
    tasksBehind.clear();
    out += EightClicks(form, board);
    if (dialogs.messages.size() != 2 || dialogs.messages[1].left(10) != CalibSolvedText().left(10))
        return out + "the matching did not end in a solved mapping";
    const QString solved = dialogs.messages[1];
    const QStringList shown = ShownButtonCaptions(form);
    for (const char* caption : {"始点", "設定"}) {
        const QString c = QString::fromUtf8(caption);
        if (solved.contains(c) && !shown.contains(c))
            out += "the last message asks for \"" + c.toStdString() + "\", which the board does not show\n";
    }
    if (solved != CalibSolvedText(shown.contains(QStringLiteral("始点")), shown.contains(QStringLiteral("設定"))))
        out += "the last message leaves out a button the board shows: " + solved.toStdString() + "\n";
    for (const QString& task : tasksBehind)
        if (task.contains(place))
            out += "behind a message the assistant still asks: " + task.toStdString() + "\n";
    // The marks show the assistant again, with no old task in it.
    board->optPitchGazo[3]->click();
    Settle();
    if (board->fraGazoFile->isVisible() && board->lblSagyo->text().contains(place))
        out += "with the marks the assistant asks: " + board->lblSagyo->text().toStdString() + "\n";
    return out;
}

class PhotoMatchClicks : public test::WindowFixture {
protected:
    void TearDown() override
    {
        viewer.reset();
        editor.reset();
        WindowFixture::TearDown();
    }

    // By default of aspect 2: fitted 1010 wide, over the whole width of the pitch.
    QString Photo(int width = 2000, int height = 1000, const QColor& colour = QColor(40, 120, 40))
    {
        QImage photo(width, height, QImage::Format_RGB32);
        photo.fill(colour);
        const QString path = QDir(roots.dataRoot())
                                 .filePath(QStringLiteral("photo%1x%2%3.png").arg(width).arg(height).arg(colour.name().mid(1)));
        photo.save(path);
        return path;
    }

    frmAnimationPitch* OpenViewer()
    {
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = 11;
        gOperationLevel = 2;
        gPitchViewerCaller = QStringLiteral(" ");
        test::MakeBoardTestScene();
        gSceneOpenMode = 2;
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        Settle();
        return viewer.get();
    }

    frmAnimationMake* OpenEditor()
    {
        test::ResetBoardTestState();
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = 11;
        gEditorCaller = QStringLiteral("frmTacticsSubMenu");
        gOperationLevel = 1;
        test::MakeBoardTestScene();
        gSceneOpenMode = 2;
        editor = std::make_unique<frmAnimationMake>();
        editor->show();
        Settle();
        return editor.get();
    }

    // The advanced diagrams of the main menu offer the photo work: the
    // strategy board of the list's first diagram, or null.
    frmSimpleTboard* OpenStrategyBoard()
    {
        auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
        if (!menu)
            return nullptr;
        menu->Form_Load();
        menu->optCateg[2]->setChecked(true);
        menu->show();
        Settle();
        menu->btnTboard[2]->click();
        Settle();
        auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
        if (!list)
            return nullptr;
        list->ClickRow(1);
        list->Picture1_Click();
        Settle();
        return forms::FindAs<frmSimpleTboard>(QStringLiteral("frmSimpleTboard"));
    }

    std::unique_ptr<frmAnimationPitch> viewer;
    std::unique_ptr<frmAnimationMake> editor;
};

}  // namespace

TEST_F(PhotoMatchClicks, ViewerTakesEveryMatchingClickOnThePitchInOrder)
{
    frmAnimationPitch* v = OpenViewer();
    ASSERT_TRUE(v->btnGazo[0]->isVisible());
    EXPECT_EQ(MatchByClicks(v, v, dialogs, Photo()), "");
}

TEST_F(PhotoMatchClicks, EditorTakesEveryMatchingClickOnThePitchInOrder)
{
    frmAnimationMake* e = OpenEditor();
    ASSERT_TRUE(e->btnGazo[0]->isVisible());
    EXPECT_EQ(MatchByClicks(e, e, dialogs, Photo()), "");
    // The bars above the pitch are back in use.
    for (QWidget* bar : {static_cast<QWidget*>(e->Frame1), static_cast<QWidget*>(e->fraSlider)})
        EXPECT_TRUE(bar->isEnabled()) << bar->objectName().toStdString();
}

TEST_F(PhotoMatchClicks, StrategyBoardTakesEveryMatchingClickOnThePitchInOrder)
{
    auto* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->btnGazo[0]->isVisible());
    EXPECT_EQ(MatchByClicks(board, board, dialogs, Photo()), "");
}

// Stopping the matching brings the bar back with its opener, and the bar's
// own close ends the photo work.
TEST_F(PhotoMatchClicks, StoppingTheMatchingBringsThePhotoBarBack)
{
    frmAnimationPitch* v = OpenViewer();
    v->btnGazo[0]->click();
    dialogs.fileAnswers.push_back(Photo());
    v->btnGazo[2]->click();
    Settle();
    ASSERT_TRUE(v->fraGazoFile->isVisible());
    EXPECT_FALSE(v->fraGazo->isVisible());
    EXPECT_FALSE(v->btnGazo[0]->isEnabled());
    // "やり直し" keeps the matching going, and the bar aside.
    v->btnGazo[4]->click();
    Settle();
    EXPECT_FALSE(v->fraGazo->isVisible());
    v->btnGazo[5]->click();
    Settle();
    EXPECT_FALSE(v->fraGazoFile->isVisible());
    EXPECT_TRUE(v->fraGazo->isVisible());
    EXPECT_TRUE(v->btnGazo[0]->isEnabled());
    EXPECT_TRUE(v->optPitchGazo[1]->isChecked());
    EXPECT_EQ(gCalibClicksLeft, 0);
    v->btnGazo[1]->click();
    Settle();
    EXPECT_FALSE(v->fraGazo->isVisible());
    EXPECT_EQ(gPhotoPanelOpen, 0);
}

// After the matching is stopped the digitise management opens on the photo
// in use; each enabled arrow moves its preview.
TEST_F(PhotoMatchClicks, PreviewArrowsAfterStoppingMoveThePreviewOrWait)
{
    frmAnimationPitch* v = OpenViewer();
    v->btnGazo[0]->click();
    // Smaller than the preview box at the first zoom.
    dialogs.fileAnswers.push_back(Photo(640, 480));
    v->btnGazo[2]->click();
    Settle();
    v->btnGazo[5]->click();
    Settle();
    ASSERT_TRUE(v->btnImage[0]->isEnabled());
    v->btnImage[0]->click();
    Settle();
    ASSERT_TRUE(v->Frame7->isVisible());
    for (int zoom : {10, 20}) {
        v->hsPicSize->setValue(zoom);
        Settle();
        // 640 wide at 1.0 fits the box; 1280 at 2.0 does not.
        EXPECT_EQ(v->btnGazoMove[2]->isEnabled(), zoom == 20);
        EXPECT_EQ(v->btnGazoMove[3]->isEnabled(), zoom == 20);
        for (int i : {1, 0, 3, 2}) {
            QPushButton* arrow = v->btnGazoMove[i];
            if (!arrow->isEnabled())
                continue;
            const QRect before = v->Picture5->geometry();
            const bool shown = v->Picture5->isVisible();
            arrow->click();
            Settle();
            EXPECT_TRUE(shown && v->Picture5->isVisible() && v->Picture5->geometry() != before)
                << "zoom " << zoom << ", arrow " << i << " " << arrow->text().toStdString() << " moved nothing; preview "
                << (shown ? "shown" : "hidden") << ", gPicPath " << gPicPath.toStdString();
        }
    }
}

TEST_F(PhotoMatchClicks, TheMatchingEndsWithMessagesThatNameOnlyWhatEachBoardShows)
{
    {
        frmAnimationPitch* v = OpenViewer();
        EXPECT_EQ(MatchToTheEnd(v, v, dialogs, Photo()), "") << "viewer";
        viewer.reset();
    }
    {
        frmAnimationMake* e = OpenEditor();
        EXPECT_EQ(MatchToTheEnd(e, e, dialogs, Photo()), "") << "editor";
        editor.reset();
    }
    auto* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(MatchToTheEnd(board, board, dialogs, Photo()), "") << "strategy board";
}

namespace {

// Where and how the players stand: each shown player's widget, its place,
// its size and what it paints.
struct PlayerLook {
    std::string name;
    QRect geometry;
    QImage painted;
    bool operator==(const PlayerLook&) const = default;
};

std::vector<PlayerLook> PlayersShown(BoardForm* board)
{
    Settle();
    std::vector<PlayerLook> out;
    for (int t = 1; t <= 2; ++t) {
        const int size = t == 1 ? gTeam1Size : gTeam2Size;
        for (int i = 1; i <= size; ++i) {
            QWidget* pieces[3] = {t == 1 ? static_cast<QWidget*>(board->imgPly1.At(i)) : board->imgPly2.At(i),
                                  t == 1 ? static_cast<QWidget*>(board->picPly1.At(i)) : board->picPly2.At(i),
                                  t == 1 ? static_cast<QWidget*>(board->lblPly1.At(i)) : board->lblPly2.At(i)};
            const char* kinds[3] = {"picture", "round marker", "label"};
            for (int k = 0; k < 3; ++k)
                if (QWidget* w = pieces[k]; w && w->isVisible())
                    out.push_back({"team " + std::to_string(t) + " player " + std::to_string(i) + " " + kinds[k],
                                   w->geometry(), w->grab().toImage()});
        }
    }
    return out;
}

// The share of the photo's place on the pitch picture that shows the photo's
// own colour.
double PhotoShown(BoardForm* board, const QColor& photoColour)
{
    const QImage& pitch = board->Picture1->Canvas().Image();
    const PicPlacement& p = gPicPlacement;
    const QRect place = QRect(p.destX, p.destY, p.destWidth, p.destHeight) & pitch.rect();
    if (place.isEmpty())
        return 0.0;
    qint64 same = 0;
    for (int y = place.top(); y <= place.bottom(); y += 4)
        for (int x = place.left(); x <= place.right(); x += 4)
            same += pitch.pixelColor(x, y) == photoColour;
    return double(same) / (double((place.width() + 3) / 4) * double((place.height() + 3) / 4));
}

const QColor kPhotoGreen(40, 120, 40);

// What the board shows of a matching in force; empty when all is there.
std::string MatchingInForce(BoardForm* board, const std::vector<PlayerLook>& players, const PointXY (&photoPts)[5],
                            const PointXY (&pitchPts)[5])
{
    std::string out;
    if (!board->optPitchGazo[0]->isChecked())
        out += "\"画像で配置\" is not selected\n";
    for (int i = 0; i <= 3; ++i)
        if (!board->optPitchGazo[i]->isEnabled())
            out += "option " + std::to_string(i) + " is disabled\n";
    if (gPhotoMode != 1)
        out += "the pieces are not placed through the photo (mode " + std::to_string(gPhotoMode) + ")\n";
    if (PhotoShown(board, kPhotoGreen) < 0.5)
        out += "the photo is not shown under the pitch\n";
    if (board->fraGazoFile->isVisible())
        out += "the matching assistant is still shown\n";
    if (PlayersShown(board) != players)
        out += "the players do not stand where the matching put them\n";
    for (int k = 1; k <= 4; ++k)
        if (gPicCalibPoints[k] != photoPts[k] || gPitchCalibPoints[k] != pitchPts[k])
            out += "matching place " + std::to_string(k) + " is not the one of the matching in force\n";
    return out;
}

// After a completed matching the user starts another one (by the eight
// clicks, after "やり直し", or by the marks after a finished mark matching),
// clicks two places and stops: the completed matching is still in force.
std::string StopASecondMatching(QWidget* form, BoardForm* board, test::ScriptedDialogs& dialogs, const QString& photo)
{
    if (std::string failed = MatchByClicks(form, board, dialogs, photo); !failed.empty())
        return "the first matching: " + failed;
    const std::vector<PlayerLook> players = PlayersShown(board);
    if (players.empty())
        return "no player is shown after the matching";
    PointXY photoPts[5], pitchPts[5];
    std::copy(gPicCalibPoints.begin(), gPicCalibPoints.end(), photoPts);
    std::copy(gPitchCalibPoints.begin(), gPitchCalibPoints.end(), pitchPts);

    std::string out;
    const auto clickTwoPlaces = [&] {
        for (const QPoint p : {QPoint(300, 200), QPoint(700, 300)})
            if (QWidget* hit = ClickAt(form, OnWindow(form, board, p)); !InsidePitch(board, hit))
                out += "a click of the second matching went to " + hit->objectName().toStdString() + "\n";
    };
    const struct {
        const char* road;
        std::function<void()> steps;
    } roads[] = {
        {"four clicks, stop",
         [&] {
             Click(board->optPitchGazo[2]);
             clickTwoPlaces();
         }},
        {"four clicks, redo, two clicks, stop",
         [&] {
             Click(board->optPitchGazo[2]);
             clickTwoPlaces();
             Click(board->btnGazo[4]);
             clickTwoPlaces();
         }},
        {"marks done, four clicks, stop",
         [&] {
             Click(board->optPitchGazo[3]);
             if (board->btnGazo[5]->text() != QStringLiteral("完了"))
                 out += "the marks do not end with \"完了\"\n";
             Click(board->btnGazo[5]);
             out += MatchingInForce(board, players, photoPts, pitchPts);
             Click(board->optPitchGazo[2]);
             clickTwoPlaces();
         }},
    };
    for (const auto& road : roads) {
        std::string failed;
        std::swap(out, failed);
        road.steps();
        if (!board->fraGazoFile->isVisible() || board->btnGazo[5]->text() != QStringLiteral("中止"))
            out += "the second matching does not offer \"中止\"\n";
        Click(board->btnGazo[5]);
        out += MatchingInForce(board, players, photoPts, pitchPts);
        // The stopped matching leaves nothing behind: the next click on the
        // pitch is no matching click.
        if (gCalibClicksLeft != 0)
            out += "the stopped matching still waits for clicks\n";
        if (!out.empty())
            failed += std::string(road.road) + ":\n" + out;
        out = std::move(failed);
    }
    return out;
}

}  // namespace

// "中止" of a later matching keeps the completed one: the photo, the options
// and the players on the photo stay.
TEST_F(PhotoMatchClicks, StoppingASecondMatchingKeepsTheFirst)
{
    {
        frmAnimationPitch* v = OpenViewer();
        EXPECT_EQ(StopASecondMatching(v, v, dialogs, Photo()), "") << "viewer";
        viewer.reset();
    }
    auto* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(StopASecondMatching(board, board, dialogs, Photo()), "") << "strategy board";
}

// A photo kept at placement 2 of the strategy board with "設" stays when
// another photo is loaded there and its matching stopped with "中止": the
// kept photo is shown with its matching and its options, and is the one a
// later "設" keeps; also after the placement was shown again, and when the
// other photo was loaded and stopped at placement 1, which keeps none.
TEST_F(PhotoMatchClicks, StoppingTheMatchingOfAnotherPhotoKeepsThePhotoKeptAtThePlacement)
{
    auto* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    Click(board->btnKeyFr1[1]);
    const short placement2 = short(gStartPoint + 1);
    ASSERT_EQ(gCurrentPoint, placement2);
    const QString kept = Photo();
    ASSERT_EQ(MatchByClicks(board, board, dialogs, kept), "");
    Click(board->btnKeyFr1[1]);
    ASSERT_EQ(Trim(gDigitizePicPath[placement2]), kept);
    const std::vector<PlayerLook> players = PlayersShown(board);
    PointXY photoPts[5], pitchPts[5];
    std::copy(gPicCalibPoints.begin(), gPicCalibPoints.end(), photoPts);
    std::copy(gPitchCalibPoints.begin(), gPitchCalibPoints.end(), pitchPts);

    const QString other = Photo(2000, 1000, QColor(200, 60, 60));
    const struct {
        const char* name;
        bool shownAgainFirst;  // placement 2 left and shown again before the load
        bool atPlacement1;     // loaded and stopped at placement 1, which keeps no photo
    } roads[] = {
        {"right after keeping it", false, false},
        {"placement 2 shown again first", true, false},
        {"stopped at placement 1", false, true},
        {"stopped at placement 1 again", false, true},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        if (road.shownAgainFirst || road.atPlacement1)
            Click(board->btnKeyFr[0]);
        if (road.shownAgainFirst)
            Click(board->btnKeyFr[1]);
        ASSERT_EQ(gCurrentPoint == placement2, !road.atPlacement1);
        dialogs.fileAnswers.push_back(other);
        Click(board->btnGazo[2]);
        ASSERT_TRUE(board->fraGazoFile->isVisible());
        ASSERT_EQ(board->btnGazo[5]->text(), QStringLiteral("中止"));
        Click(board->btnGazo[5]);
        if (road.atPlacement1)
            Click(board->btnKeyFr[1]);
        ASSERT_EQ(gCurrentPoint, placement2);
        EXPECT_EQ(MatchingInForce(board, players, photoPts, pitchPts), "");
        EXPECT_EQ(gPicPath, kept);
        EXPECT_EQ(board->lblGazoFile->text(), kept);
    }
    Click(board->btnKeyFr1[1]);
    EXPECT_EQ(Trim(gDigitizePicPath[placement2]), kept);
}

// Each round of photo work ends with the players drawn as the display boxes
// say, also when the same window matches a second photo.
TEST_F(PhotoMatchClicks, PlayersLookAsTheBoxesSayAfterEveryRound)
{
    const auto rounds = [&](QWidget* form, BoardForm* board) {
        std::string out;
        std::vector<PlayerLook> afterFirst;
        for (int round = 1; round <= 2; ++round) {
            dialogs.messages.clear();
            if (std::string failed = MatchByClicks(form, board, dialogs, Photo()); !failed.empty())
                return "round " + std::to_string(round) + ": " + failed;
            Click(board->btnGazo[1]);
            if (board->cmbDisp->currentIndex() != 0 || board->cmbSize->currentIndex() != 0)
                out += "round " + std::to_string(round) + ": the boxes show " +
                       board->cmbDisp->currentText().toStdString() + "/" + board->cmbSize->currentText().toStdString() +
                       "\n";
            if (gMarkerStyle != 0 || gAppliedMarkerStyle != 0 || gMarkerSizeChoice != 0 ||
                gAppliedSizeClass != gMarkerSizeClass)
                out += "round " + std::to_string(round) + ": the players are drawn in style " +
                       std::to_string(gAppliedMarkerStyle) + ", size class " + std::to_string(gAppliedSizeClass) +
                       " (wanted style 0, size class " + std::to_string(gMarkerSizeClass) + ")\n";
            const std::vector<PlayerLook> players = PlayersShown(board);
            if (players.empty())
                out += "round " + std::to_string(round) + ": no player is shown\n";
            if (round == 1)
                afterFirst = players;
            else if (players != afterFirst) {
                out += "round 2: the players are drawn otherwise than after round 1\n";
                for (size_t i = 0; i < std::min(players.size(), afterFirst.size()); ++i)
                    if (!(players[i] == afterFirst[i]))
                        out += "  " + players[i].name + " " + std::to_string(players[i].geometry.x()) + "," +
                               std::to_string(players[i].geometry.y()) + " " +
                               std::to_string(players[i].geometry.width()) + "x" +
                               std::to_string(players[i].geometry.height()) + " was " + afterFirst[i].name + " " +
                               std::to_string(afterFirst[i].geometry.x()) + "," +
                               std::to_string(afterFirst[i].geometry.y()) + " " +
                               std::to_string(afterFirst[i].geometry.width()) + "x" +
                               std::to_string(afterFirst[i].geometry.height()) +
                               (players[i].painted == afterFirst[i].painted ? "" : " painted otherwise") + "\n";
            }
        }
        return out;
    };
    {
        frmAnimationPitch* v = OpenViewer();
        EXPECT_EQ(rounds(v, v), "") << "viewer";
        viewer.reset();
    }
    auto* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(rounds(board, board), "") << "strategy board";
}

// A board that opens after another board's photo work was left with the
// photo's smaller players shows "自動" in its size box and draws its players
// so; closing its photo panel gives that size back, not the one the earlier
// board's photo chose.
TEST_F(PhotoMatchClicks, TheNextBoardsPhotoPanelGivesBackTheSizeItsBoxShows)
{
    const auto leaveWithPhoto = [&](QWidget* form, BoardForm* board) {
        (void)form;
        Click(board->btnGazo[0]);
        dialogs.fileAnswers.push_back(Photo());
        Click(board->btnGazo[2]);
        Click(board->btnGazo[5]);
        ASSERT_EQ(board->cmbSize->currentIndex(), 1);
    };
    const auto nextBoardSize = [&](BoardForm* board) {
        std::string out;
        if (board->cmbSize->currentIndex() != 0 || gMarkerSizeChoice != 0 || gAppliedSizeClass != gMarkerSizeClass)
            out += "on opening: box " + board->cmbSize->currentText().toStdString() + ", choice " +
                   std::to_string(gMarkerSizeChoice) + ", drawn in size class " + std::to_string(gAppliedSizeClass) + "\n";
        Click(board->btnGazo[0]);
        Click(board->btnGazo[1]);
        if (board->cmbSize->currentIndex() != 0 || gMarkerSizeChoice != 0 || gAppliedSizeClass != gMarkerSizeClass)
            out += "after the photo panel: box " + board->cmbSize->currentText().toStdString() + ", choice " +
                   std::to_string(gMarkerSizeChoice) + ", drawn in size class " + std::to_string(gAppliedSizeClass) +
                   "\n";
        return out;
    };
    {
        frmAnimationPitch* v = OpenViewer();
        leaveWithPhoto(v, v);
        // The next viewer, on the state the first one left.
        viewer = std::make_unique<frmAnimationPitch>();
        viewer->show();
        Settle();
        EXPECT_EQ(nextBoardSize(viewer.get()), "") << "viewer";
        viewer.reset();
    }
    frmAnimationMake* e = OpenEditor();
    leaveWithPhoto(e, e);
    editor = std::make_unique<frmAnimationMake>();
    editor->show();
    Settle();
    EXPECT_EQ(nextBoardSize(editor.get()), "") << "editor";
}

// Stepping with "▶" while the photo panel is open keeps the panel open and
// shows the photo of the point stepped to; closing the panel takes the photo
// away.
TEST_F(PhotoMatchClicks, SteppingKeepsThePhotoPanelAndItsPhotoTogether)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    const auto stepAndClose = [&](QWidget* form, BoardForm* board, QLineEdit* pointBox, QPushButton* keep,
                                  QPushButton* forward) {
        if (std::string failed = MatchByClicks(form, board, dialogs, Photo()); !failed.empty())
            return "the matching: " + failed;
        // The matching kept at point 0, which governs the points after it.
        pointBox->setText(QStringLiteral("0"));
        Click(keep);
        std::string out;
        for (int step = 1; step <= 2; ++step) {
            // A click as the window system brings it: the release is queued
            // behind the press, so it arrives while the step waits for the
            // point's photo.
            test::WindowSystemInput::Click(form->windowHandle(), forward->mapTo(form, forward->rect().center()),
                                     60'000'000 + step * 10'000);
            Settle();
            Settle();  // what the wait handed back for afterwards
            if (gCurrentPoint != step)
                out += "▶ did not step to point " + std::to_string(step) + "\n";
            if (forward->isDown())
                out += "▶ stays down after its click at point " + std::to_string(step) + "\n";
            if (!board->fraGazo->isVisible() || gPhotoPanelOpen != 1)
                out += "▶ closed the photo panel at point " + std::to_string(step) + "\n";
            {
                // What the screen shows where the photo bar lies is the bar.
                QWidget* top = form->window();
                const QRect at(board->fraGazo->mapTo(top, QPoint(0, 0)), board->fraGazo->size());
                const QImage seen = top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(at);
                const QImage own = board->fraGazo->grab().toImage().convertToFormat(QImage::Format_RGB32);
                qint64 differ = 0;
                for (int y = 0; y < qMin(seen.height(), own.height()); ++y)
                    for (int x = 0; x < qMin(seen.width(), own.width()); ++x)
                        differ += seen.pixel(x, y) != own.pixel(x, y);
                if (seen.size() != own.size() || differ * 100 > qint64(own.width()) * own.height())
                    out += "the photo bar is not seen at point " + std::to_string(step) + " (" + std::to_string(differ) +
                           " pixels differ)\n";
            }
            for (QPushButton* b : board->fraGazo->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(form))
                    continue;
                QWidget* hit = form->childAt(b->mapTo(form, b->rect().center()));
                if (hit != b && !b->isAncestorOf(hit))
                    out += "the photo panel's " + b->text().toStdString() + " lies under " +
                           (hit ? hit->objectName().toStdString() : std::string("nothing")) + " at point " +
                           std::to_string(step) + "\n";
            }
            if (gPicLoaded != 1 || PhotoShown(board, kPhotoGreen) < 0.5)
                out += "the photo of point 0 is not shown at point " + std::to_string(step) + "\n";
        }
        Click(board->btnGazo[1]);
        if (board->fraGazo->isVisible() || gPhotoPanelOpen != 0)
            out += "閉じる left the photo panel open\n";
        if (gPicLoaded != 0 || PhotoShown(board, kPhotoGreen) > 0.01)
            out += "the photo stays drawn after the photo panel closed\n";
        return out;
    };
    {
        frmAnimationPitch* v = OpenViewer();
        EXPECT_EQ(stepAndClose(v, v, v->txtPoint, v->btnKeyFr[1], v->btnAnime[1]), "") << "viewer";
        viewer.reset();
    }
    frmAnimationMake* e = OpenEditor();
    EXPECT_EQ(stepAndClose(e, e, e->txtPoint, e->btnKeyFr[1], e->btnAnime[1]), "") << "editor";
}

// ◀ and ▶ pressed once by the space bar or by a click of the mouse, as the
// window system brings them (the release queued behind the press, so that
// it arrives while the step waits for the point's photo): one step, and the
// button is up again after it, so that it does not step on by itself while
// the user has let it go. Enter presses no button of a board: no step, and
// nothing is left down. The viewer and the editor step at the press (held
// down they go on stepping), the strategy board at the click.
TEST_F(PhotoMatchClicks, StepButtonsTakeOneStepPerPressWhileThePhotoLoads)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    enum class Input { Space, Enter, Click };
    unsigned long clickTime = 70'000'000;
    const auto presses = [&](QWidget* form, QPushButton* back, QPushButton* forward) {
        std::string out;
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return std::string("the board is not the active window\n");
        QWindow* window = form->windowHandle();
        for (const Input input : {Input::Space, Input::Enter, Input::Click}) {
            // Forth, then back to where it began.
            for (QPushButton* button : {forward, back}) {
                const std::string what =
                    std::string(input == Input::Space ? "the space bar" : input == Input::Enter ? "Enter" : "a click") +
                    " on " + button->text().toStdString();
                button->setFocus();
                Settle();
                const int before = gCurrentPoint;
                // The step loads the point's photo again, as after another
                // photo was shown.
                gPhotoLoadedPoint = -2;
                const quint64 decodes = PhotoDecodeCount();
                switch (input) {
                case Input::Space: test::WindowSystemInput::KeyClick(window, Qt::Key_Space, QStringLiteral(" ")); break;
                case Input::Enter: test::WindowSystemInput::KeyClick(window, Qt::Key_Return, QStringLiteral("\r")); break;
                case Input::Click:
                    clickTime += 10'000;
                    test::WindowSystemInput::Click(window, button->mapTo(form, button->rect().center()), clickTime);
                    break;
                }
                Settle();
                Settle();  // what the wait handed back for afterwards
                const bool down = button->isDown();
                // Longer than the held button's step interval: a button
                // left down would step on meanwhile.
                QTest::qWait(450);
                const int step = gCurrentPoint - before;
                const int expected = input == Input::Enter ? 0 : button == forward ? 1 : -1;
                if (expected != 0 && PhotoDecodeCount() == decodes)
                    out += what + ": the step did not wait for a photo\n";
                if (step != expected)
                    out += what + ": stepped by " + std::to_string(step) + "\n";
                if (down || button->isDown())
                    out += what + ": the button stays down\n";
            }
        }
        return out;
    };
    // The matching kept at point 0, which governs the points after it.
    const auto keptAtPointZero = [&](QWidget* form, BoardForm* board, QLineEdit* pointBox, QPushButton* keep,
                                     QPushButton* back, QPushButton* forward) {
        if (std::string failed = MatchByClicks(form, board, dialogs, Photo()); !failed.empty())
            return "the matching: " + failed;
        pointBox->setText(QStringLiteral("0"));
        Click(keep);
        return presses(form, back, forward);
    };
    {
        frmAnimationPitch* v = OpenViewer();
        EXPECT_EQ(keptAtPointZero(v, v, v->txtPoint, v->btnKeyFr[1], v->btnAnime[0], v->btnAnime[1]), "") << "viewer";
        viewer.reset();
    }
    frmAnimationMake* e = OpenEditor();
    EXPECT_EQ(keptAtPointZero(e, e, e->txtPoint, e->btnKeyFr[1], e->btnAnime[0], e->btnAnime[1]), "") << "editor";
    editor.reset();
    frmSimpleTboard* board = OpenStrategyBoard();
    ASSERT_TRUE(board);
    ASSERT_EQ(MatchByClicks(board, board, dialogs, Photo()), "");
    // The matching kept with the first two placements.
    Click(board->btnKeyFr1[1]);
    Click(board->btnKeyFr1[0]);
    Click(board->btnKeyFr[0]);
    EXPECT_EQ(presses(board, board->btnKeyFr3[0], board->btnKeyFr3[1]), "") << "strategy board";
}
