/*
 * Tests how the tactics board's players and ball are drawn: which control stands for a player in a
 * given style, and its size, place, picture and colour. The fixture builds a test scene and loads
 * a board on it. A test then drives the board's combo and check boxes, or writes the global state
 * and calls a marker function directly, and compares the controls and globals with fixed
 * expectations. The state is global, so it is reset before and after a test, and a value written
 * straight to a global shows on the board only after a later call that reads it.
 */
#include "board/BoardState.h"
#include "board/ui/BoardWork.h"
#include "platform/Text.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "support/TestBoard.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

using namespace kv;
using kv::test::TestBoard;

namespace {

// The scene must exist before the board loads from it. In TearDown the board goes first, so that
// no live control is left looking at globals that have been reset.
class MarkersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        test::MakeBoardTestScene();
        board = std::make_unique<TestBoard>();
        board->StandardLoad();
    }
    void TearDown() override
    {
        board.reset();
        test::ResetBoardTestState();
    }
    void Style(short s)
    {
        // Choosing an index the combo box already has emits no change signal, so the check then
        // relies on the global already agreeing. A failed ASSERT here leaves only this helper, not
        // the calling test.
        board->cmbDisp->setCurrentIndex(s);
        ASSERT_EQ(gMarkerStyle, s);
    }
    // Visibility of player i's three controls as "ipl" letters ('-' hidden).
    std::string Shown(int team, int i) const
    {
        // Tests isHidden() and not isVisible(), because most tests never show the board window and
        // isVisible() is false for children of an unshown window. A team number other than 1 reads
        // the team 2 arrays.
        auto& img = team == 1 ? board->imgPly1 : board->imgPly2;
        auto& pic = team == 1 ? board->picPly1 : board->picPly2;
        auto& lbl = team == 1 ? board->lblPly1 : board->lblPly2;
        std::string s;
        s += img[i]->isHidden() ? '-' : 'i';
        s += pic[i]->isHidden() ? '-' : 'p';
        s += lbl[i]->isHidden() ? '-' : 'l';
        return s;
    }
    std::unique_ptr<TestBoard> board;
};

}  // namespace

TEST_F(MarkersTest, LoadingMakesTheElementsOfBothTeams)
{
    for (auto* arr : {&board->imgPly1, &board->imgPly2})
        EXPECT_EQ(arr->UBound(), 17);
    EXPECT_EQ(board->picPly2.UBound(), 17);
    EXPECT_EQ(board->lblPly1.UBound(), 17);
    // Two teams of 17 elements give 34. Element 0 of an array is not counted, which is why the
    // loops over players start at 1.
    EXPECT_EQ(board->routedElements.size(), 34u);
    for (int i = 1; i <= 17; ++i) {
        // -1 means that the player is held at no point. 0 is already a real hold point, as the
        // size class test uses it.
        EXPECT_EQ(gTeam1PieceState[i].holdPoint, -1);
        EXPECT_EQ(gTeam2PieceState[i].holdPoint, -1);
        EXPECT_EQ(board->lblPly1[i]->BorderStyle(), 0);  // element 0 flattened first
        EXPECT_EQ(board->imgPly2[i]->BorderStyle(), 0);
    }
    // A second load is refused: the elements exist.
    EXPECT_THROW(LoadMarkerElements(1, 1, 1, 1), AppError);
}

TEST_F(MarkersTest, VisibilityByStyleThresholdAndSwitch)
{
    struct Case { short style; const char* shown; };
    // The styles fall into three groups, one per kind of control: 0 uses the image, 1 to 4 the
    // picture box and 5 to 7 the label. One control at most is shown for a player.
    const Case cases[] = {{0, "i--"}, {1, "-p-"}, {2, "-p-"}, {3, "-p-"}, {4, "-p-"}, {5, "--l"}, {6, "--l"}, {7, "--l"}};
    for (const auto& c : cases) {
        Style(c.style);
        for (int team = 1; team <= 2; ++team) {
            EXPECT_EQ(Shown(team, 4), c.shown) << c.style << " team " << team;
            EXPECT_EQ(Shown(team, 12), "---") << c.style;  // display class 0
        }
    }
    // Player 2 has class 3, player 3 class 1, player 4 class 2 (1 + i % 3).
    Style(0);
    struct T { int threshold; const char* p2; const char* p3; const char* p4; };
    // A player is shown when the class is greater than the threshold. At threshold 1, player 3
    // (class 1) goes while player 4 (class 2) stays; at 2, player 4 goes too and player 2 (class
    // 3) is left.
    const T thresholds[] = {{0, "i--", "i--", "i--"}, {1, "i--", "---", "i--"}, {2, "i--", "---", "---"}};
    for (const auto& t : thresholds) {
        board->cmbKubun1->setCurrentIndex(t.threshold);
        EXPECT_EQ(Shown(1, 2), t.p2) << t.threshold;
        EXPECT_EQ(Shown(1, 3), t.p3) << t.threshold;
        EXPECT_EQ(Shown(1, 4), t.p4) << t.threshold;
        EXPECT_EQ(Shown(2, 3), "i--") << t.threshold;  // team 2 keeps its own threshold
    }
    // Back to 0 before the team switch is tested: player 1 has class 1 + 1 % 3 = 2 and would stay
    // hidden at threshold 2, which would fail the check below for a reason unrelated to the
    // switch.
    board->cmbKubun1->setCurrentIndex(0);
    // One style from each control group, so the switch is tried on images, picture boxes and
    // labels.
    for (short style : {0, 3, 6}) {
        Style(style);
        board->chkTeam2->setChecked(false);
        for (int i = 1; i <= 17; ++i)
            EXPECT_EQ(Shown(2, i), "---") << style << " " << i;
        EXPECT_NE(Shown(1, 1), "---");
        board->chkTeam2->setChecked(true);
        EXPECT_NE(Shown(2, 1), "---");
    }
}

TEST_F(MarkersTest, LabelWidthsPerStyle)
{
    board->cmbSize->setCurrentIndex(4);  // "最大": class 3
    ASSERT_EQ(gMarkerSizeClass, 3);
    // Style 7 comes first because its labels are the widest. The later change to 42 then proves
    // that the width is set anew on a style change. The half width kept in gMarkerSizes is what
    // centres the label: 126 / 2 = 63 and 42 / 2 = 21.
    Style(7);
    EXPECT_EQ(board->lblPly1[1]->width(), 126);
    EXPECT_EQ(gMarkerSizes.labelHalfWidth, 63);
    EXPECT_EQ(board->lblPly1[1]->height(), 30);
    EXPECT_EQ(board->lblPly2[5]->text(), QStringLiteral("選手2-5"));
    Style(5);
    EXPECT_EQ(board->lblPly1[1]->width(), 42);
    EXPECT_EQ(gMarkerSizes.labelHalfWidth, 21);
    EXPECT_EQ(board->lblPly1[10]->text(), QStringLiteral("10"));
    Style(6);
    EXPECT_EQ(board->lblPly1[10]->text(), QStringLiteral("CF"));
    EXPECT_EQ(board->lblPly1[10]->BackColor(), QColor(128, 128, 255));
    EXPECT_EQ(board->lblPly2[10]->BackColor(), QColor(255, 128, 128));
    // Label centred on the player's screen position.
    const QRect r = board->lblPly1[10]->geometry();
    // The control's position is its top left corner, so half the width (21) and half the height
    // (15) are taken off the centre. A centre at x 300 gives a left edge of 279.
    EXPECT_EQ(r.left(), RoundHalfEven(gTeam1ScreenPos[10].dt007 - 21));
    EXPECT_EQ(r.top(), RoundHalfEven(gTeam1ScreenPos[10].dt008 - 15));
    Style(2);  // other styles leave the width
    EXPECT_EQ(board->lblPly1[1]->width(), 42);
    EXPECT_EQ(gMarkerSizes.labelHalfWidth, 21);
}

TEST_F(MarkersTest, SizeClassLaysOutEveryMarker)
{
    for (int choice = 1; choice <= 4; ++choice) {
        board->cmbSize->setCurrentIndex(choice);
        // The size classes count from 0 and the combo entries used here from 1, so entry 4 is
        // class 3.
        const int k = choice - 1;
        const MarkerSizes s = MarkerSizesFor(static_cast<short>(k), gMarkerStyle);
        EXPECT_EQ(board->imgBall->size(), QSize(s.ballWidth, s.ballHeight)) << k;
        EXPECT_EQ(board->imgPly2[7]->size(), QSize(s.playerWidth, s.playerHeight)) << k;
        EXPECT_EQ(board->picPly1[7]->size(), QSize(s.playerWidth, s.playerHeight)) << k;
        EXPECT_EQ(board->Image1->size(), QSize(s.playerWidth, s.playerHeight)) << k;
        EXPECT_EQ(board->Picture1->Canvas().Font.pointSize(), s.fontSize) << k;
        EXPECT_EQ(gSceneHeader.dt009, k);  // saved with the scene
        // Round region of a free player, elliptic: the corner is outside.
        EXPECT_FALSE(board->picPly1[7]->mask().contains(QPoint(0, 0))) << k;
        // The centre must lie inside the region. Without this check an empty mask would also pass
        // the corner test above.
        EXPECT_TRUE(board->picPly1[7]->mask().contains(QPoint(s.halfPlayerWidth, s.halfPlayerHeight))) << k;
    }
    // A held player gets a square region at the next layout.
    gTeam1PieceState[7].holdPoint = 0;
    // Writing holdPoint does not touch the mask. Going from entry 4 to entry 1 changes the class,
    // and that forces the layout which reads the new value. Player 8, still free, shows that the
    // square region is given per player.
    board->cmbSize->setCurrentIndex(1);
    EXPECT_TRUE(board->picPly1[7]->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(board->picPly1[8]->mask().contains(QPoint(0, 0)));
}

TEST_F(MarkersTest, ImageMarkersShowTheFacingIconOfTheirColour)
{
    Style(0);
    board->cmbSize->setCurrentIndex(2);  // class 1
    // Player 1 ("GK", facing 0) shows the yellow 0-degree icon; player 2 (no
    // word, facing 30) image 3 of the team list; player 5 ("Red", 120) image 9.
    struct Case { int team; int player; const SizedImageLists* lists; short n; };
    // The figures above fit one image per 15 degrees, counted from 1: 0 gives 1, 30 / 15 + 1 = 3
    // and 120 / 15 + 1 = 9. The colour word selects the list, and a player without a word takes
    // the team's own list.
    const Case cases[] = {{1, 1, &gIconStore.ImageYellowT1, 1}, {1, 2, &gIconStore.ImageTeam1, 3},
                          {1, 5, &gIconStore.ImageRedT1, 9}, {2, 8, &gIconStore.ImageCyanT2, 3},
                          {2, 3, &gIconStore.ImageTeam2, 17}};
    for (const auto& c : cases) {
        auto& img = c.team == 1 ? board->imgPly1 : board->imgPly2;
        auto& no = c.team == 1 ? gTeam1ImageNo : gTeam2ImageNo;
        auto& screen = c.team == 1 ? gTeam1ScreenPos : gTeam2ScreenPos;
        // The number is checked twice: against the facing in the screen record, and against a
        // fixed value, so that an error in FacingImageNo itself does not go unnoticed.
        EXPECT_EQ(no[c.player], FacingImageNo(screen[c.player].dt011)) << c.team << c.player;
        EXPECT_EQ(no[c.player], c.n) << c.team << c.player;
        // Index 1 is the size class chosen at the top of the test. The offset of 12 below is half
        // a marker in that class.
        EXPECT_EQ(img[c.player]->Picture(), *(*c.lists)[1].Image(c.n)) << c.team << c.player;
        EXPECT_EQ(img[c.player]->pos(), QPoint(static_cast<int>(RoundHalfEven(screen[c.player].dt007 - 12)),
                                               static_cast<int>(RoundHalfEven(screen[c.player].dt008 - 12))));
    }
}

TEST_F(MarkersTest, PictureLookupOutsideTheListKeepsThePicture)
{
    Style(0);
    const QImage before = board->imgPly1[2]->Picture();
    // Two null images compare equal, so without a picture to begin with the loop below would prove
    // nothing.
    ASSERT_FALSE(before.isNull());
    // Values on both sides of the list: 0 and -2 lie below the first image, 27 and 30 above the
    // last valid number, 26, which is tried after the loop.
    for (short n : {0, -2, 27, 30}) {
        gTeam1ImageNo[2] = n;
        SetTeam1Picture(2);
        EXPECT_EQ(board->imgPly1[2]->Picture(), before) << n;
    }
    gTeam1ImageNo[2] = 26;
    SetTeam1Picture(2);  // the plain image is an image of the list
    EXPECT_EQ(board->imgPly1[2]->Picture(), *gIconStore.ImageTeam1[gMarkerSizeClass].Image(26));
}

TEST_F(MarkersTest, BuildingTwiceWithoutChangeLeavesTheMarkersAlone)
{
    Style(3);
    // Settles the class and style first, so that the second call has nothing to do.
    BuildMarkers();
    // Change the controls behind the builder's back: a second build with the
    // same class and style must not lay out, style or show them again.
    board->picPly1[3]->resize(5, 5);
    board->lblPly1[3]->setText(QStringLiteral("x"));
    // In style 3 the image control is normally hidden. If the second build ran the visibility step
    // again, this image would disappear.
    board->imgPly1[3]->show();
    board->picPly1[3]->Canvas().SetBackColor(QColor(1, 2, 3));
    BuildMarkers();
    EXPECT_EQ(board->picPly1[3]->size(), QSize(5, 5));
    EXPECT_EQ(board->lblPly1[3]->text(), QStringLiteral("x"));
    EXPECT_FALSE(board->imgPly1[3]->isHidden());
    EXPECT_EQ(board->picPly1[3]->Canvas().BackColor(), QColor(1, 2, 3));
}

TEST_F(MarkersTest, DiscStylesPaintTheTeamColour)
{
    Style(3);
    const QImage& img = board->picPly2[6]->Canvas().Image();
    EXPECT_EQ(board->picPly2[6]->Canvas().BackColor(), QColor(255, 128, 128));
    // This pixel lies one step in from the lower left corner, outside a centred disc. It has the
    // team colour because the whole canvas is filled and the round shape comes from the control's
    // mask.
    EXPECT_EQ(QColor(img.pixel(1, img.height() - 2)), QColor(255, 128, 128));
    // Style 1 draws a facing dot: black pixels appear.
    Style(1);
    const QImage& dot = board->picPly1[1]->Canvas().Image();
    int black = 0;
    for (int y = 0; y < dot.height(); ++y)
        for (int x = 0; x < dot.width(); ++x)
            black += QColor(dot.pixel(x, y)) == QColor(0, 0, 0);
    // Asks for more than a few black pixels, without fixing the exact size or place of the dot.
    EXPECT_GT(black, 4);
    // Number 0 stands for no facing image, and the picture lookup ignores it.
    EXPECT_EQ(gTeam1ImageNo[1], 0);
}

TEST_F(MarkersTest, BallColourOfTheKeyPointAndThePointsAfterIt)
{
    gTimePoints[40].dt002 = 1;
    gTimePoints[20].dt002 = 1;
    struct Case { short edit; short index; const char* word; int image; };
    // Index 1, 4 and 5 give the image one higher (2, 5 and 6). Both 6 and -1 end up as white,
    // image 1, so an index without a colour of its own falls back to white.
    const Case cases[] = {{0, 1, "Red", 2}, {20, 4, "Blue", 5}, {100, 5, "Brown", 6}, {0, 6, "White", 1}, {0, -1, "White", 1}};
    for (const auto& c : cases) {
        // Paints every point grey again before each case, so that a point the call should leave
        // alone can be told from one it wrote.
        for (int p = 0; p <= 100; ++p)
            gBallFrames[p].dt022 = QStringLiteral("Gray");
        gEditFrame = c.edit;
        board->fraBall->show();
        gBallPanelOpen = 1;
        SetBallColor(c.index);
        const QString word = QLatin1String(c.word);
        EXPECT_EQ(gBallFrames[c.edit].dt022, word);
        EXPECT_EQ(gBallCurrent.dt022, word);
        EXPECT_EQ(gBallScreenPos.dt022, word);
        // The colour runs from the edited point up to, but not including, the next key point.
        // Editing 20 colours 20 to 39 and leaves 40 onwards grey. From 100 there is no later key
        // point, so 101 serves as the end and the loop below does not run.
        const int nextKey = c.edit < 20 ? 20 : (c.edit < 40 ? 40 : 101);
        for (int p = c.edit + 1; p <= 100; ++p)
            EXPECT_EQ(gBallFrames[p].dt022, p < nextKey ? word : QStringLiteral("Gray")) << c.edit << " " << p;
        EXPECT_EQ(board->imgBall->Picture(), *gIconStore.ImageListBall[gMarkerSizeClass].Image(c.image));
        EXPECT_EQ(gBallPanelOpen, 0);
        EXPECT_TRUE(board->fraBall->isHidden());
        EXPECT_EQ(board->fraBall->x(), -2000);
    }
    // The last case edits point 0, so its white is what points 0 to 19 must still hold.
    if (gEditFrame == 0) {
        for (int p = 0; p < 20; ++p)
            EXPECT_EQ(gBallFrames[p].dt022, QStringLiteral("White"));
    }
}

TEST_F(MarkersTest, ShowAndHideAllPieces)
{
    Style(5);
    HideAllPieces();
    EXPECT_TRUE(board->imgBall->isHidden());
    EXPECT_EQ(Shown(1, 1), "---");
    ShowAllPieces();
    EXPECT_FALSE(board->imgBall->isHidden());
    // Showing all pieces goes by the current style again: the label returns, while the image and
    // picture box stay hidden.
    EXPECT_EQ(Shown(1, 1), "--l");
    EXPECT_EQ(Shown(2, 2), "--l");
}

TEST_F(MarkersTest, SelectedPlayerTexts)
{
    // The getter takes no argument and reads the player from gSelectedPiece, so the selection has
    // to be written first.
    gSelectedPiece.team1Player = 5;
    GetTeam1PlayerInfo();
    EXPECT_EQ(gSelectedPlayerTexts.name, QStringLiteral("選手1-5"));
    EXPECT_EQ(gSelectedPlayerTexts.shortName, QStringLiteral("LB"));
    EXPECT_EQ(gSelectedPlayerTexts.shirtNumber, 5);
    EXPECT_EQ(gSelectedPlayerTexts.colourWord, QStringLiteral("Red"));
    gSelectedPiece.team2Player = 2;
    GetTeam2PlayerInfo();
    EXPECT_EQ(gSelectedPlayerTexts.colourWord, QStringLiteral("Team2"));  // empty word
}

TEST_F(MarkersTest, EveryStyleOnTheBoard)
{
    // Both teams in each of the eight styles; written as pictures when
    // KORVANTA_SHOT_DIR names a folder.
    const QString dir = qEnvironmentVariable("KORVANTA_SHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    board->cmbSize->setCurrentIndex(2);
    board->show();
    for (short style = 0; style <= 7; ++style) {
        Style(style);
        const QPixmap shot = board->grab();
        ASSERT_FALSE(shot.isNull());
        // Every shown player's control stands inside the pitch picture.
        for (int i = 1; i <= 11; ++i) {
            // The three arrays hold different control types, and the conditional needs one common
            // pointer type, hence the casts. The choice follows the style groups: 0 image, 1 to 4
            // picture box, above that label.
            QWidget* w = style == 0 ? static_cast<QWidget*>(board->imgPly1[i])
                                    : style <= 4 ? static_cast<QWidget*>(board->picPly1[i])
                                                 : static_cast<QWidget*>(board->lblPly1[i]);
            EXPECT_FALSE(w->isHidden()) << style << " " << i;
            EXPECT_TRUE(board->Picture1->rect().contains(w->geometry().center())) << style << " " << i;
        }
        if (!dir.isEmpty())
            shot.save(QStringLiteral("%1/board-style-%2.png").arg(dir).arg(style));
    }
}

TEST_F(MarkersTest, ThumbnailDots)
{
    PictureCanvas thumb(200, 130);
    thumb.SetBackColor(QColor(0, 160, 0));
    thumb.Cls();
    // Sets the scale and origin in gPitchView for this 200 by 130 box. The helper below reads the
    // same values, so it finds the pixel at which a piece was drawn.
    FitPitchToBox(thumb, 105.0f, 68.0f);
    LoadFramePieces();
    // Cleared between loading and drawing, so the drawing step is what has to leave this player
    // out.
    gTeam1Current[2].dt023 = 0;  // not on the pitch at this point
    DrawThumbnailPieces(thumb);
    // Pitch y grows upwards and pixel rows grow downwards, so y is subtracted. At a scale of 1.5,
    // a piece 10 units up lies 15 rows above the origin.
    auto at = [&](float X, float Y) {
        return thumb.Point(static_cast<int>(std::lround(gPitchView.gOriginX + gPitchView.gPitchScale * X)),
                           static_cast<int>(std::lround(gPitchView.gOriginY - gPitchView.gPitchScale * Y)));
    };
    EXPECT_EQ(at(gTeam1Current[1].dt007, gTeam1Current[1].dt008), QColor(0, 0, 255));
    EXPECT_EQ(at(gTeam2Current[1].dt007, gTeam2Current[1].dt008), QColor(255, 0, 0));
    EXPECT_EQ(at(gBallCurrent.dt003, gBallCurrent.dt004), QColor(255, 255, 255));
    EXPECT_EQ(at(gTeam1Current[2].dt007, gTeam1Current[2].dt008), QColor(0, 160, 0));
}

TEST_F(MarkersTest, LoadedElementsReachTheBoardsHandlers)
{
    auto press = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, so an event on the
        // stack is fine and the press is recorded by the time the next one is sent.
        QApplication::sendEvent(w, &e);
    };
    press(board->imgPly1[3]);
    press(board->picPly2[17]);
    press(board->lblPly1[9]);
    press(board->imgBall);
    // Pairs of team and element index in press order, with 0, 0 for the ball. One control of each
    // kind is pressed, so all three kinds of loaded element are known to be routed.
    const std::vector<std::pair<int, int>> expected{{1, 3}, {2, 17}, {1, 9}, {0, 0}};
    EXPECT_EQ(board->piecePresses, expected);
}
