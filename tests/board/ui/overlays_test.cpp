/*
 * Tests the analysis overlays drawn over the pitch: shot and offside lines, compact areas, link
 * lines, defence and view lines, coaching words, free spaces and triangles. The fixture adds the
 * panel controls the test board lacks, connects them, loads the board and places the overlays.
 * Ticking a box or clicking a field then runs through the connected handlers into the overlay
 * flags, the scene records and the shapes, and the tests check all three. Tests that write a
 * global directly call a placing or visibility function afterwards, because such a write sends no
 * signal.
 */
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/FreeSpaces.h"
#include "board/LinkChain.h"
#include "board/OverlayState.h"
#include "board/Triangles.h"
#include "board/ui/Overlays.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "platform/ui/Forms.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace kv;
using kv::test::TestBoard;

namespace {

// Fills the gaps in a control array: indices that exist are kept, so a board with some of the
// controls can be passed too. The parent owns the new widgets, and the array only refers to them.
// Names take the form chkLink_0 to chkLink_7.
template <class T>
void Add(ControlArray<T>& arr, int count, QWidget* parent, const char* name)
{
    for (int i = 0; i < count; ++i) {
        if (arr.Exists(i))
            continue;
        auto* w = new T(parent);
        w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        arr.Load(i, w);
    }
}

// Takes the pointer by reference so that the board's own member is set. The member must be null
// when the control is missing, since null is the sole sign that one has to be made.
template <class T>
void Add(T*& member, QWidget* parent, const char* name)
{
    if (member)
        return;
    member = new T(parent);
    member->setObjectName(QLatin1String(name));
}

// The overlay panels the shared code reaches, on any board that lacks them.
void AddOverlayPanels(TestBoard& b)
{
    QWidget* f = &b;
    Add(b.chkRectangle, f, "chkRectangle");
    Add(b.chkArea, 4, f, "chkArea");
    Add(b.optArDsp, 2, f, "optArDsp");
    Add(b.txtArYoko, f, "txtArYoko");
    Add(b.txtArTate, f, "txtArTate");
    // The area tests count on these sizes, 30 along and 40 across. They are written before the
    // fixture connects the controls, so no handler runs on them yet.
    b.txtArYoko->setText(QStringLiteral("30"));
    b.txtArTate->setText(QStringLiteral("40"));
    Add(b.chkLinkLine, f, "chkLinkLine");
    Add(b.chkLink, 8, f, "chkLink");
    Add(b.txtLinkPlayer, 9, f, "txtLinkPlayer");
    Add(b.chkDefDsp, f, "chkDefDsp");
    Add(b.txtDefPlayer, f, "txtDefPlayer");
    Add(b.chkViewDsp, f, "chkViewDsp");
    Add(b.txtViewPlayer, f, "txtViewPlayer");
    Add(b.chkBall, f, "chkBall");
    Add(b.chkCoach, f, "chkCoach");
    Add(b.optSpace, 5, f, "optSpace");
    Add(b.btnSpace, 2, f, "btnSpace");
    // Panel controls sit in a row under the pitch, out of its way.
    int x = 4;
    // A position of 0, 0 is taken to mean that nobody has placed the control yet. Nested controls
    // are left out because their position is relative to another parent, and the pitch picture
    // because it may rightly stand at the origin.
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (w->parentWidget() == f && w->pos() == QPoint(0, 0) && w != b.Picture1) {
            // Steps of 26 pixels from 4 put the tenth control at 238. Past 1000 the row starts
            // again from the left, where controls may overlap; the tests reach them by pointer, so
            // that does no harm.
            w->setGeometry(x % 1000, 712, 24, 16);
            x += 26;
        }
    }
    SetOverlayDesign(&b);
}

// A left-button press on a control, and a key pressed in it.
void Click(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    // After the release no button is held, so the button state is empty while the button that
    // caused the event is still the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Sends the key straight to the widget, so the field needs neither focus nor a shown window.
void Key(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// A control that was never made counts as not seen. isHidden() reflects the control's own state,
// so this also works while the board window has not been shown.
bool Seen(const QWidget* w) { return w && !w->isHidden(); }

// The order in SetUp matters: the scene comes before the board, the panel controls before they are
// connected, and the load before the first placement, which needs the pieces' screen positions.
// TearDown destroys the board before the globals are reset.
class OverlaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        test::MakeBoardTestScene();
        ClearLinkLines();
        gOperationLevel = 3;
        board = std::make_unique<TestBoard>();
        AddOverlayPanels(*board);
        ConnectOverlayControls(board.get());
        board->StandardLoad();
        PlaceAnalysisOverlays();
    }
    void TearDown() override
    {
        board.reset();
        test::ResetBoardTestState();
    }
    static QPointF Screen(int team, int i)
    {
        const PlayerMotionRec& r = team == 1 ? gTeam1ScreenPos[i] : gTeam2ScreenPos[i];
        return QPointF(r.dt007, r.dt008);
    }
    // The team's counted players' pixel x or y, sorted.
    static std::vector<double> Sorted(int team, bool x)
    {
        // Players of display class 0 are left out, so front() and back() are the outermost counted
        // players, and the second entry from either end is the line behind which one player is
        // left.
        std::vector<double> v;
        for (int i = 1; i <= 17; ++i) {
            const PlayerHeaderRec& h = team == 1 ? gTeam1Header[i] : gTeam2Header[i];
            if (h.dt018 > 0)
                v.push_back(x ? Screen(team, i).x() : Screen(team, i).y());
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    void SelectPlayer(int team, short i)
    {
        // Does what a click on a player would leave behind: the kind holds the team number, and
        // the player and its centre go into that team's fields. The other team's fields keep their
        // old values, so the kind decides which are valid.
        gSelectedPiece.kind = static_cast<short>(team);
        const QPointF p = Screen(team, i);
        if (team == 1) {
            gSelectedPiece.team1Player = i;
            gSelectedPiece.team1Centre = PointXY{float(p.x()), float(p.y())};
        } else {
            gSelectedPiece.team2Player = i;
            gSelectedPiece.team2Centre = PointXY{float(p.x()), float(p.y())};
        }
    }
    std::unique_ptr<TestBoard> board;
};

}  // namespace

TEST_F(OverlaysTest, ShotLinesFromTheBallToThePosts)
{
    board->chkShoot->setChecked(true);
    EXPECT_EQ(gOverlayFlags.gShotLinesOn, 1);
    EXPECT_TRUE(DisplayFlagOn(kFlagShotLines));
    const PitchView& v = gPitchView;
    for (int i = 0; i <= 1; ++i) {
        LineControl* l = board->linShoot[i];
        EXPECT_TRUE(Seen(l));
        EXPECT_FLOAT_EQ(l->X1(), gBallScreenPos.dt003);
        EXPECT_FLOAT_EQ(l->Y1(), gBallScreenPos.dt004);
        EXPECT_FLOAT_EQ(l->X2(), v.gPitchLeft);  // factor +1: the smaller-x goal
        EXPECT_FLOAT_EQ(l->Y2(), v.gPitchCentreY + (i == 0 ? -1 : 1) * v.gMarkGoalY / 2);
    }
    board->chkShoot->setChecked(false);
    EXPECT_FALSE(Seen(board->linShoot[0]));
    EXPECT_FALSE(DisplayFlagOn(kFlagShotLines));
}

TEST_F(OverlaysTest, OffsideLinesAtTheSecondLastPlayerAndHiddenWithTheirTeam)
{
    board->chkOffSide[0]->setChecked(true);
    board->chkOffSide[1]->setChecked(true);
    EXPECT_EQ(gAreaSettings[6].dt002, 1);
    EXPECT_EQ(gAreaSettings[7].dt002, 1);
    // The last two of these six characters belong to the offside lines of team 1 and team 2, so
    // both being on gives 11 at the end.
    EXPECT_EQ(gDisplayFlags.left(6), QStringLiteral("000011"));
    // The line goes through the second-last player, the goalkeeper normally being the last. For
    // sorted x values 30, 40, 50 and 90, a team defending the larger end has its line at 50, and
    // one defending the smaller end at 40.
    const std::vector<double> x1 = Sorted(1, true);
    const std::vector<double> x2 = Sorted(2, true);
    // Horizontal pitch, factor +1: team 1 defends the larger-x end, team 2 the smaller.
    EXPECT_FLOAT_EQ(board->linOffSide[0]->X1(), x1[x1.size() - 2]);
    EXPECT_FLOAT_EQ(board->linOffSide[1]->X1(), x2[1]);
    EXPECT_FLOAT_EQ(board->linOffSide[0]->Y1(), gPitchView.gPitchTop);
    EXPECT_FLOAT_EQ(board->linOffSide[0]->Y2(), gPitchView.gPitchBottom);
    EXPECT_TRUE(Seen(board->linOffSide[0]));

    // A ticked line of a hidden team is hidden by the next placement.
    gShowTeam2 = 0;
    // Writing gShowTeam2 sends no signal, so the lines react only now. The box of team 2 is still
    // ticked, which shows that visibility depends on both the tick and the team.
    PlaceAnalysisOverlays();
    EXPECT_TRUE(Seen(board->linOffSide[0]));
    EXPECT_FALSE(Seen(board->linOffSide[1]));
    board->chkOffSide[0]->setChecked(false);
    EXPECT_FALSE(Seen(board->linOffSide[0]));
    EXPECT_EQ(gOverlayFlags.gOffsideOn1, 0);
    EXPECT_EQ(gAreaSettings[6].dt002, 0);
}

TEST_F(OverlaysTest, CompactAreasTickedTogether)
{
    // No area ticked: the compact box does not stay ticked.
    board->chkRectangle->setChecked(true);
    // The box unticks itself within the same signal, so the caller finds it off as soon as
    // setChecked returns.
    EXPECT_FALSE(board->chkRectangle->isChecked());
    EXPECT_EQ(gOverlayFlags.gCompactOn, 0);

    // Ticking the block ticks the compact box and chooses team 1.
    board->chkArea[0]->setChecked(true);
    EXPECT_TRUE(board->chkRectangle->isChecked());
    EXPECT_TRUE(board->optArDsp[0]->isChecked());
    EXPECT_EQ(gOverlayFlags.gAreaTeam, 1);
    EXPECT_EQ(gOverlayFlags.gCompactOn, 1);
    EXPECT_TRUE(DisplayFlagOn(kFlagCompactAreas));
    EXPECT_EQ(gAreaSettings[8].dt002, 1);
    const std::vector<double> x = Sorted(1, true);
    const std::vector<double> y = Sorted(1, false);
    // The block spans the full width of the team across the pitch but leaves out the rearmost
    // player along it, which for team 1 is the one with the largest x.
    const QRect block = board->shpCompact[0]->geometry();
    EXPECT_TRUE(Seen(board->shpCompact[0]));
    EXPECT_NEAR(block.left(), x.front(), 0.5);
    // QRect::right() is left + width - 1, so 1 is added to get the true edge: left 100 and width
    // 50 give right() 149 and an edge at 150. The same holds for bottom().
    EXPECT_NEAR(block.right() + 1, x[x.size() - 2], 1.0);
    EXPECT_NEAR(block.top(), y.front(), 0.5);
    EXPECT_NEAR(block.bottom() + 1, y.back(), 1.0);

    // Hatching writes the fill code and the shape's fill.
    board->chkArea[2]->setChecked(true);
    // The fill is stored as a code in the area record, 2 for hatched and 1 for plain, and the
    // shape's FillStyle takes the same number.
    EXPECT_FLOAT_EQ(gAreaSettings[8].dt008, 2.0f);
    EXPECT_EQ(board->shpCompact[0]->FillStyle, 2);
    board->chkArea[2]->setChecked(false);
    EXPECT_FLOAT_EQ(gAreaSettings[8].dt008, 1.0f);
    EXPECT_EQ(board->shpCompact[0]->FillStyle, 1);

    // Fixed area of team 2: 30 m along, 40 m across.
    board->optArDsp[1]->setChecked(true);
    // The chosen team is stored in the area record as well: 1 here stands for team 2.
    EXPECT_FLOAT_EQ(gAreaSettings[9].dt005, 1.0f);
    board->chkArea[1]->setChecked(true);
    const QRect fixed = board->shpCompact[1]->geometry();
    // The fixed area takes its size from the two text fields times the pitch scale, not from the
    // players. The tolerance of one pixel covers rounding to whole pixels.
    EXPECT_NEAR(fixed.width(), 30 * gPitchView.gPitchScale, 1.0);
    EXPECT_NEAR(fixed.height(), 40 * gPitchView.gPitchScale, 1.0);
    const std::vector<double> x2 = Sorted(2, true);
    EXPECT_NEAR(fixed.left(), x2[1], 1.0);  // team 2 with factor +1 starts at its last outfield line

    // Unticking the last area unticks the compact box.
    board->chkArea[0]->setChecked(false);
    // Both areas have to be off before the compact box is checked, since a remaining one would
    // keep it ticked.
    board->chkArea[1]->setChecked(false);
    EXPECT_FALSE(board->chkRectangle->isChecked());
    EXPECT_EQ(gOverlayFlags.gCompactOn, 0);
    EXPECT_FALSE(Seen(board->shpCompact[0]));
}

TEST_F(OverlaysTest, FixedAreaSizeMustBeANumberAboveZero)
{
    // Collects the messages in a list so that they can be compared, and has to exist before the
    // first one is raised.
    test::ScriptedDialogs dialogs;
    board->chkArea[1]->setChecked(true);
    const int width = board->shpCompact[1]->width();
    for (const char* bad : {"abc", "0", "-3"}) {
        board->txtArYoko->setText(QString::fromLatin1(bad));
        // Text that is no valid size must not change the shape while it is being typed. Only the
        // explicit check afterwards puts the last good size, 30, back and shows the message.
        EXPECT_EQ(board->shpCompact[1]->width(), width) << bad;
        CheckFixedAreaSize();
        EXPECT_EQ(board->txtArYoko->text(), QStringLiteral("30")) << bad;
    }
    // Exactly three messages for three bad values, so typing alone raises none.
    EXPECT_EQ(dialogs.messages, QStringList(3, QStringLiteral("データを数値で入力してください。")));
    board->txtArYoko->setText(QStringLiteral("15"));
    // A valid size takes effect as soon as the text changes, without a call to CheckFixedAreaSize.
    EXPECT_NEAR(board->shpCompact[1]->width(), 15 * gPitchView.gPitchScale, 1.0);
}

TEST_F(OverlaysTest, LinkChainFromTheBallToAPlayer)
{
    test::ScriptedDialogs dialogs;
    gSelectedPiece.kind = 0;
    // The field takes whatever is selected at the moment of the click, so the selection is set
    // before each one. Kind 0 is the ball.
    Click(board->txtLinkPlayer[0]);
    SelectPlayer(1, 4);
    Click(board->txtLinkPlayer[1]);
    EXPECT_EQ(board->txtLinkPlayer[0]->text(), QStringLiteral("ボール"));
    EXPECT_EQ(board->txtLinkPlayer[1]->text(), QStringLiteral("選手1-4"));
    EXPECT_EQ(gLinkLines[0], (LinkLineRec{0, 0, 0, 1, 4}));

    board->chkLink[0]->setChecked(true);
    EXPECT_EQ(gLinkLines[0].dt002, 1);
    EXPECT_TRUE(board->chkLinkLine->isChecked());
    EXPECT_EQ(gOverlayFlags.gLinkLinesOn, 1);
    EXPECT_TRUE(DisplayFlagOn(kFlagLinkLines));
    EXPECT_TRUE(Seen(board->linLink[0]));
    EXPECT_FLOAT_EQ(board->linLink[0]->X2(), float(Screen(1, 4).x()));
    EXPECT_TRUE(LinkLineVisible(0));

    // A line lacking an end cannot be switched on.
    board->chkLink[1]->setChecked(true);
    EXPECT_FALSE(board->chkLink[1]->isChecked());
    EXPECT_TRUE(board->chkLinkLine->isChecked());

    // Nothing selected: refused, nothing recorded.
    gSelectedPiece.kind = 9;
    Click(board->txtLinkPlayer[2]);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("守備側選手をクリックして選択してください。")});
    // -1 in the team field means that there is no piece at that end, which differs from 0, the
    // ball.
    EXPECT_EQ(gLinkLines[1].dt005, -1);  // untouched

    // Delete on point 1 unticks line 0 and, the last line, the link display.
    Key(board->txtLinkPlayer[1], Qt::Key_Delete);
    EXPECT_TRUE(board->txtLinkPlayer[1]->text().isEmpty());
    // Only the far end is emptied; the ball stays as the near end. The line itself goes off, since
    // it now lacks an end.
    EXPECT_EQ(gLinkLines[0], (LinkLineRec{0, 0, 0, -1, 0}));
    EXPECT_FALSE(board->chkLink[0]->isChecked());
    EXPECT_FALSE(Seen(board->linLink[0]));
    EXPECT_FALSE(board->chkLinkLine->isChecked());
    EXPECT_FALSE(DisplayFlagOn(kFlagLinkLines));
}

TEST_F(OverlaysTest, LinkLineVisibilityFollowsShownPieces)
{
    gOverlayFlags.gLinkLinesOn = 1;
    // The two classes decide the cases below: player 4 of team 1 has class 1 and is lost at
    // threshold 1, while player 2 of team 2 has class 2.
    gTeam1Header[4].dt018 = 1;
    gTeam2Header[2].dt018 = 2;
    struct Case { LinkLineRec rec; short show1; short threshold1; short style; bool seen; };
    // A line is seen when its entry is on, it has a piece at both ends, at least one end is a
    // player, and the players at its ends are shown. In the third case class 1 is not greater than
    // threshold 1, so the player and the line are hidden. Style 6 still shows lines, style 7 does
    // not.
    const Case cases[] = {
        {{1, 0, 0, 1, 4}, 1, 0, 0, true},
        {{1, 0, 0, 1, 4}, 0, 0, 0, false},   // ball to a hidden team
        {{1, 0, 0, 1, 4}, 1, 1, 0, false},   // class equal to the threshold
        {{1, 1, 4, 2, 2}, 1, 0, 6, true},
        {{1, 1, 4, 2, 2}, 1, 0, 7, false},   // name labels
        {{1, 0, 0, 0, 0}, 1, 0, 0, false},   // ball to ball
        {{0, 0, 0, 1, 4}, 1, 0, 0, false},   // entry off
        {{1, -1, 0, 1, 4}, 1, 0, 0, false},  // no piece at one end
    };
    for (const auto& c : cases) {
        gLinkLines[3] = c.rec;
        // Plain writes are enough here, as LinkLineVisible works out its answer from the globals
        // when called.
        gShowTeam1 = c.show1;
        gDisplayThreshold1 = c.threshold1;
        gMarkerStyle = c.style;
        EXPECT_EQ(LinkLineVisible(3), c.seen) << c.rec.dt003 << c.rec.dt005 << c.show1 << c.threshold1 << c.style;
    }
}

TEST_F(OverlaysTest, DefenceAndViewLinesOfAChosenPlayer)
{
    test::ScriptedDialogs dialogs;
    gSelectedPiece.kind = 0;  // the ball: refused
    Click(board->txtDefPlayer);
    Click(board->txtViewPlayer);
    // One message from each field, and neither record is switched on.
    EXPECT_EQ(dialogs.messages, QStringList(2, QStringLiteral("守備側選手をクリックして選択してください。")));
    EXPECT_EQ(gLinkLines[10].dt002, 0);
    EXPECT_EQ(gLinkLines[11].dt002, 0);

    SelectPlayer(2, 3);
    Click(board->txtDefPlayer);
    EXPECT_EQ(board->txtDefPlayer->text(), QStringLiteral("選手2-3"));
    // Choosing a player ticks the box by itself, so one click both picks the player and shows the
    // lines.
    EXPECT_TRUE(board->chkDefDsp->isChecked());
    EXPECT_EQ(gOverlayFlags.gDefenseLineOn, 1);
    // Record 10 holds the defence player and record 11 the view player. They use only the first
    // end of the link record, so the second stays at -1.
    EXPECT_EQ(gLinkLines[10], (LinkLineRec{1, 2, 3, -1, -1}));
    EXPECT_EQ(gDefenseLineTeam, 2);
    EXPECT_EQ(gDefenseLinePlayer, 3);
    const QPointF p = Screen(2, 3);
    const double f = gTeam2ScreenPos[3].dt011;
    for (int i = 0; i <= 1; ++i) {
        LineControl* l = board->linDefense[i];
        EXPECT_TRUE(Seen(l));
        const double a = (f + (i == 0 ? 135.0 : -135.0)) * M_PI / 180.0;
        EXPECT_FLOAT_EQ(l->X1(), float(p.x()));
        EXPECT_NEAR(l->X2(), p.x() + gDefenseLineLength * std::cos(a), 1e-3);
        EXPECT_NEAR(l->Y2(), p.y() - gDefenseLineLength * std::sin(a), 1e-3);
    }
    // Marker styles 3 and up hide the lines.
    gMarkerStyle = 3;
    // The style is written past its combo box, so the lines have to be told to check their
    // visibility again.
    ShowDefenseLine();
    EXPECT_FALSE(Seen(board->linDefense[0]));
    // Returns to a style that shows the lines before the view lines are tried.
    gMarkerStyle = 0;

    SelectPlayer(1, 7);
    Click(board->txtViewPlayer);
    EXPECT_EQ(gLinkLines[11], (LinkLineRec{1, 1, 7, -1, -1}));
    EXPECT_TRUE(Seen(board->linView[1]));
    EXPECT_NEAR(board->linView[0]->Y2(), Screen(1, 7).y() - gViewLineLength * std::sin((gTeam1ScreenPos[7].dt011 + 60.0) * M_PI / 180.0), 1e-3);

    // Escape removes the defence player; ticking the box again is refused with its message.
    Key(board->txtDefPlayer, Qt::Key_Escape);
    EXPECT_TRUE(board->txtDefPlayer->text().isEmpty());
    // Escape clears the player as Delete does for the view player below: the entry goes off and
    // the team becomes -1.
    EXPECT_EQ(gLinkLines[10], (LinkLineRec{0, -1, 0, -1, -1}));
    EXPECT_FALSE(Seen(board->linDefense[0]));
    // Emptied so that the next comparison sees only the message raised by ticking the box.
    dialogs.messages.clear();
    board->chkDefDsp->setChecked(true);
    EXPECT_FALSE(board->chkDefDsp->isChecked());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("守備側の選手を指定してください。")});
    // The view box unticks silently.
    Key(board->txtViewPlayer, Qt::Key_Delete);
    board->chkViewDsp->setChecked(true);
    EXPECT_FALSE(board->chkViewDsp->isChecked());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(OverlaysTest, CoachingWordsUnderTheirPlayer)
{
    // The note names the team, the player and the words. The trailing blank in the text is
    // deliberate: the label must show it trimmed.
    gFrameNotes[0].dt011 = 2;
    gFrameNotes[0].dt012 = 5;
    gFrameNotes[0].dt013 = QStringLiteral("前へ ");
    board->chkCoach->setChecked(true);
    EXPECT_TRUE(DisplayFlagOn(kFlagCoachWords));
    QLabel* l = board->lblCoach;
    EXPECT_TRUE(Seen(l));
    EXPECT_EQ(l->text(), QStringLiteral("前へ"));
    // The label is centred on the player by its own width, so the text has to be set before it is
    // placed. Its top edge lies 10 pixels below the player's position.
    EXPECT_NEAR(l->x() + l->width() / 2.0, Screen(2, 5).x(), 1.0);
    EXPECT_NEAR(l->y(), Screen(2, 5).y() + 10, 0.5);
    gShowTeam2 = 0;
    CoachLabelVisible(l);
    EXPECT_FALSE(Seen(l));
    // Team 0 means that the note has no player, and showing the label again must then empty it,
    // not keep the old words.
    gFrameNotes[0].dt011 = 0;
    ShowCoachLabel(l);
    EXPECT_TRUE(l->text().isEmpty());
}

TEST_F(OverlaysTest, FreeSpaceSelectedResizedCopiedAndCleared)
{
    // Makes 50 a key point, so that it can be offered as a target for copying. The combo entries
    // carry the point number as their data, which is how entry 1 leads to point 50 further down.
    gTimePoints[50].dt002 = 1;
    board->cmbSpPos->clear();
    board->cmbSpPos->addItem(QStringLiteral("0"), 0);
    board->cmbSpPos->addItem(QStringLiteral("50"), 50);
    // The first pair is the position of the space and the second its size, which is why the drag
    // below changes Space_X2 and leaves Space_X1 alone.
    gCurSpaces[0].Space_X1 = 10.0f;
    gCurSpaces[0].Space_Y1 = 5.0f;
    gCurSpaces[0].Space_X2 = 12.0f;
    gCurSpaces[0].Space_Y2 = 8.0f;

    // Selecting a slot ticks it and switches the display on.
    board->optSpace[0]->click();
    EXPECT_EQ(gSelectedSpace, 0);
    EXPECT_TRUE(board->chkSpace[0]->isChecked());
    // Box 5 switches the display as a whole, while boxes 0 to 4 belong to the single slots.
    // Selecting a slot ticks both, as a selected space that stays hidden could not be resized.
    EXPECT_TRUE(board->chkSpace[5]->isChecked());
    EXPECT_EQ(gOverlayFlags.gFreeSpacesOn, 1);
    EXPECT_TRUE(DisplayFlagOn(kFlagFreeSpaces));
    EXPECT_TRUE(Seen(board->shpSpace[0]));
    EXPECT_TRUE(Seen(board->btnSpace[1]));
    const QRect shape = board->shpSpace[0]->geometry();
    const QRectF expected = CalcSpaceRect(0);
    EXPECT_NEAR(shape.x(), expected.x(), 0.5);
    EXPECT_NEAR(shape.width(), expected.width(), 0.5);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Seen(board->lblPos[k])) << k;
    // The marks are centred on the edges, so half a mark, 6 pixels, is added to the left side of
    // the mark before comparing. Mark 2 is the right edge and mark 1 the left.
    EXPECT_NEAR(board->lblPos[2]->x() + 6, shape.x() + shape.width(), 1.0);  // right edge, factor +1
    EXPECT_NEAR(board->lblPos[1]->x() + 6, shape.x(), 1.0);

    // Dragging the right mark 16 px to the right widens the space by 16 px.
    const float oldLength = gCurSpaces[0].Space_X2;
    // The positions are relative to the mark, which moves along with the drag. From 6 to 14 is a
    // step of 8 pixels, and the release at 14 on the moved mark is another 8, which makes the 16.
    SpaceMarkMouseDown(2, 6, 6);
    SpaceMarkMouseMove(2, 14, 6);
    SpaceMarkMouseUp(2, 14, 6);
    EXPECT_EQ(board->shpSpace[0]->width(), shape.width() + 16);
    // The stored size is in pitch units, so the pixels are divided by the scale: at a scale of 8,
    // 16 pixels add 2 units.
    EXPECT_NEAR(gCurSpaces[0].Space_X2, oldLength + 16 / gPitchView.gPitchScale, 1e-3);
    EXPECT_GT(gCurSpaces[0].Space_X2, 0.0f);

    // Copy to key point 50.
    board->cmbSpPos->setCurrentIndex(1);
    board->btnSpace[0]->click();
    EXPECT_EQ(gSpaces(0, 50), gCurSpaces[0]);
    EXPECT_EQ(gSceneDirty, 1);

    // "目印消" ends the selection; the space stays.
    board->btnSpace[1]->click();
    // -3 is the value for no selected space. The marks and the option button go, but the space's
    // own tick is left, so its shape stays.
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_FALSE(board->optSpace[0]->isChecked());
    EXPECT_FALSE(Seen(board->lblPos[0]));
    EXPECT_TRUE(Seen(board->shpSpace[0]));

    // Closing the panel ends a selection the same way and parks the marks.
    board->optSpace[1]->click();
    EXPECT_EQ(gSelectedSpace, 1);
    CloseFreeSpacePanel();
    EXPECT_EQ(gSelectedSpace, -3);
    EXPECT_FALSE(board->optSpace[1]->isChecked());
    EXPECT_FALSE(Seen(board->btnSpace[1]));
    EXPECT_FALSE(Seen(board->fraSpace));
    // The marks are moved far outside the window in addition to being hidden.
    EXPECT_EQ(board->lblPos[3]->x(), -5000);

    // The display box off hides the spaces and parks the marks.
    board->chkSpace[5]->setChecked(false);
    EXPECT_FALSE(Seen(board->shpSpace[0]));
    EXPECT_EQ(board->lblPos[0]->x(), -5000);
    // Switching the whole display off leaves the slot's own setting at 1, so the space can come
    // back when the display is switched on again.
    EXPECT_EQ(gCurSpaces[0].Space_Disp, 1);
}

TEST_F(OverlaysTest, TrianglesDrawnOnThePitch)
{
    // Samples every second pixel in both directions, a quarter of the picture, which is enough
    // because the check asks only for a rough amount of blue.
    auto bluePixels = [this] {
        const QImage& img = board->Picture1->Canvas().Image();
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                n += img.pixelColor(x, y) == QColor(0, 0, 255);
        return n;
    };
    // The empty pitch must hold no pure blue at all, or the counts below would say nothing about
    // the triangles.
    EXPECT_EQ(bluePixels(), 0);
    board->chkTriangle[0]->setChecked(true);
    EXPECT_EQ(gOverlayFlags.gTriangleOn1, 1);
    EXPECT_TRUE(DisplayFlagOn(kFlagTriangles1));
    EXPECT_GT(bluePixels(), 50);
    board->chkTriangle[0]->setChecked(false);
    EXPECT_EQ(bluePixels(), 0);
}

TEST_F(OverlaysTest, TriangleErrorTicksTheMenusBox)
{
    test::ScriptedDialogs dialogs;
    forms::ResetForTest();
    forms::Register(QStringLiteral("frmMainMenu"), [] {
        auto* menu = new QWidget;
        auto* box = new QCheckBox(menu);
        box->setObjectName(QStringLiteral("checkTriangle"));
        return menu;
    });
    auto* box = forms::Load(QStringLiteral("frmMainMenu"))->findChild<QCheckBox*>(QStringLiteral("checkTriangle"));
    gTeam1Size = 40;  // past the roster: gathering the points fails
    board->chkTriangle[0]->setChecked(true);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("トライアングルでエラーが発生しました。\r\n無効化します。")});
    // After the error the triangles are disabled for good by this flag, and the menu's box shows
    // the user that they are.
    EXPECT_EQ(gTriangleDisabled, 1);
    EXPECT_TRUE(box->isChecked());
    // Puts the size back to the 17 players that exist before anything else reads it.
    gTeam1Size = 17;
    forms::ResetForTest();
}

TEST_F(OverlaysTest, HideAndShowKeepTheBoxes)
{
    gFrameNotes[0].dt011 = 1;
    gFrameNotes[0].dt012 = 3;
    SelectPlayer(1, 3);
    Click(board->txtDefPlayer);
    Click(board->txtViewPlayer);
    board->chkShoot->setChecked(true);
    board->chkOffSide[1]->setChecked(true);
    board->chkArea[0]->setChecked(true);
    board->chkCoach->setChecked(true);
    board->chkBall->setChecked(true);
    board->chkTriangle[1]->setChecked(true);
    // The slot needs a size, as a space without width and height would leave nothing to show.
    gCurSpaces[2].Space_X2 = gCurSpaces[2].Space_Y2 = 10.0f;
    board->chkSpace[5]->setChecked(true);
    board->chkSpace[2]->setChecked(true);

    HideOverlays();
    const OverlayFlags& f = gOverlayFlags;
    // Every flag is 0 or 1, so a sum of 0 means that all twelve are off.
    EXPECT_EQ(f.gShotLinesOn + f.gBallCourseOn + f.gOffsideOn1 + f.gOffsideOn2 + f.gFreeSpacesOn + f.gCompactOn
                  + f.gDefenseLineOn + f.gViewLineOn + f.gLinkLinesOn + f.gCoachWordsOn + f.gTriangleOn1 + f.gTriangleOn2,
              0);
    // The controls are of different classes, and a braced list needs one element type, hence the
    // casts to QWidget.
    for (QWidget* w : {static_cast<QWidget*>(board->linShoot[0]), static_cast<QWidget*>(board->linOffSide[1]),
                       static_cast<QWidget*>(board->shpCompact[0]), static_cast<QWidget*>(board->linDefense[0]),
                       static_cast<QWidget*>(board->linView[1]), static_cast<QWidget*>(board->lblCoach),
                       static_cast<QWidget*>(board->linBall), static_cast<QWidget*>(board->shpSpace[2])})
        EXPECT_FALSE(Seen(w)) << w->objectName().toStdString();
    // The boxes keep their ticks while the overlays are hidden. They are the memory from which
    // ShowOverlays restores the display.
    EXPECT_TRUE(board->chkShoot->isChecked());

    ShowOverlays();
    EXPECT_EQ(f.gShotLinesOn, 1);
    // Overlays that were not ticked before must not appear: the line of team 1, the triangles of
    // team 1 and the link lines stay off. The reference f reads the live flags, so it shows the
    // new values.
    EXPECT_EQ(f.gOffsideOn1, 0);
    EXPECT_EQ(f.gOffsideOn2, 1);
    EXPECT_EQ(f.gCompactOn, 1);
    EXPECT_EQ(f.gDefenseLineOn, 1);
    EXPECT_EQ(f.gViewLineOn, 1);
    EXPECT_EQ(f.gCoachWordsOn, 1);
    EXPECT_EQ(f.gBallCourseOn, 1);
    EXPECT_EQ(f.gTriangleOn1, 0);
    EXPECT_EQ(f.gTriangleOn2, 1);
    EXPECT_EQ(f.gFreeSpacesOn, 1);
    EXPECT_EQ(f.gLinkLinesOn, 0);
    for (QWidget* w : {static_cast<QWidget*>(board->linShoot[0]), static_cast<QWidget*>(board->linOffSide[1]),
                       static_cast<QWidget*>(board->shpCompact[0]), static_cast<QWidget*>(board->linDefense[0]),
                       static_cast<QWidget*>(board->linView[1]), static_cast<QWidget*>(board->lblCoach),
                       static_cast<QWidget*>(board->linBall), static_cast<QWidget*>(board->shpSpace[2])})
        EXPECT_TRUE(Seen(w)) << w->objectName().toStdString();
    EXPECT_FALSE(Seen(board->linOffSide[0]));
    EXPECT_FALSE(Seen(board->shpCompact[1]));
}

TEST_F(OverlaysTest, RestoredFromTheScene)
{
    gMenuArea = QStringLiteral("Senjutu");
    gOperationLevel = 3;
    // Starts from a string of forty zeros, so that only the positions set in the loop are on.
    gDisplayFlags = QString(40, u'0');
    for (int pos : {kFlagShotLines, kFlagOffside2, kFlagCompactAreas, kFlagLinkLines, kFlagTriangles1})
        SetDisplayFlag(pos, true);
    // In field order the values mean: switched on, then 1.0 for team 2, and last 2.0 for the
    // hatched fill.
    gAreaSettings[8] = AreaRec{1, 0, 0, 1.0f, 0, 0, 2.0f};  // block of team 2, hatched
    gLinkLines[1] = LinkLineRec{0, -1, 0, 1, 2};
    gLinkLines[2] = LinkLineRec{1, 1, 2, 2, 6};
    gLinkLines[3] = LinkLineRec{0, 2, 6, -1, 0};
    gLinkLines[10] = LinkLineRec{1, 2, 4, 0, 0};
    gBoardReady = 0;  // as while a board loads
    // Must set the boxes, flags and shapes from the stored scene even though the board is not
    // ready yet.
    ApplyDisplayOptions();
    gBoardReady = 1;
    EXPECT_TRUE(board->optArDsp[1]->isChecked());
    EXPECT_EQ(gOverlayFlags.gAreaTeam, 2);
    EXPECT_TRUE(board->chkArea[2]->isChecked());
    EXPECT_EQ(board->shpCompact[0]->FillStyle, 2);
    EXPECT_TRUE(board->chkArea[0]->isChecked());
    EXPECT_TRUE(board->chkRectangle->isChecked());
    EXPECT_EQ(gOverlayFlags.gCompactOn, 1);
    EXPECT_EQ(board->txtLinkPlayer[2]->text(), QStringLiteral("選手1-2"));
    EXPECT_EQ(board->txtLinkPlayer[3]->text(), QStringLiteral("選手2-6"));
    EXPECT_TRUE(board->chkLink[2]->isChecked());
    EXPECT_TRUE(board->chkLinkLine->isChecked());
    EXPECT_TRUE(Seen(board->linLink[2]));
    EXPECT_EQ(board->txtDefPlayer->text(), QStringLiteral("選手2-4"));
    // No display flag was set for the defence lines. That record 10 is switched on is enough to
    // bring them back.
    EXPECT_TRUE(board->chkDefDsp->isChecked());
    EXPECT_TRUE(board->chkShoot->isChecked());
    EXPECT_FALSE(board->chkOffSide[0]->isChecked());
    EXPECT_TRUE(board->chkOffSide[1]->isChecked());
    EXPECT_TRUE(board->chkTriangle[0]->isChecked());
    // A box whose flag is 0 has to stay unticked, as here and for the offside line of team 1.
    EXPECT_FALSE(board->chkCoach->isChecked());
    EXPECT_EQ(gOverlayFlags.gShotLinesOn, 1);
    EXPECT_EQ(gOverlayFlags.gOffsideOn2, 1);
    EXPECT_EQ(gOverlayFlags.gTriangleOn1, 1);
    EXPECT_EQ(gOverlayFlags.gLinkLinesOn, 1);
    EXPECT_EQ(gOverlayFlags.gDefenseLineOn, 1);
}

TEST_F(OverlaysTest, ScreenshotWithEveryOverlay)
{
    const QString dir = qEnvironmentVariable("KORVANTA_SHOT_DIR");
    gFrameNotes[0].dt011 = 1;
    gFrameNotes[0].dt012 = 9;
    gFrameNotes[0].dt013 = QStringLiteral("スペースへ走れ");
    gSelectedPiece.kind = 0;
    Click(board->txtLinkPlayer[0]);
    for (short i : {short(10), short(7), short(9)}) {
        SelectPlayer(1, i);
        // Puts the players into the chain in the order they are visited: 10 at point 1, 7 at point
        // 2 and 9 at point 3. With the ball at point 0 this gives three lines, 0 to 2.
        const int k = i == 10 ? 1 : i == 7 ? 2 : 3;
        Click(board->txtLinkPlayer[k]);
    }
    for (int i = 0; i <= 2; ++i)
        board->chkLink[i]->setChecked(true);
    SelectPlayer(2, 3);
    Click(board->txtDefPlayer);
    SelectPlayer(1, 10);
    Click(board->txtViewPlayer);
    gCurSpaces[0].Space_X1 = 25.0f;
    gCurSpaces[0].Space_Y1 = -15.0f;
    gCurSpaces[0].Space_X2 = 14.0f;
    gCurSpaces[0].Space_Y2 = 10.0f;
    board->chkSpace[5]->setChecked(true);
    board->chkSpace[0]->setChecked(true);
    board->chkShoot->setChecked(true);
    board->chkOffSide[0]->setChecked(true);
    board->chkOffSide[1]->setChecked(true);
    board->chkArea[0]->setChecked(true);
    board->chkArea[2]->setChecked(true);
    // Switches from team 1, which ticking the first area chose, to team 2 before the fixed area is
    // ticked.
    board->optArDsp[1]->setChecked(true);
    board->chkArea[1]->setChecked(true);
    board->chkCoach->setChecked(true);
    board->chkTriangle[0]->setChecked(true);
    board->chkTriangle[1]->setChecked(true);
    // Places everything once more after the last change, so that the picture shows the final state
    // of all overlays together.
    PlaceAnalysisOverlays();
    board->show();
    const QPixmap shot = board->grab();
    ASSERT_FALSE(shot.isNull());
    // Takes one control from each kind of overlay that is a widget. The triangles are painted on
    // the pitch picture and have no control to ask.
    for (QWidget* w : {static_cast<QWidget*>(board->linShoot[1]), static_cast<QWidget*>(board->linOffSide[0]),
                       static_cast<QWidget*>(board->shpCompact[1]), static_cast<QWidget*>(board->linLink[2]),
                       static_cast<QWidget*>(board->linDefense[1]), static_cast<QWidget*>(board->linView[0]),
                       static_cast<QWidget*>(board->lblCoach), static_cast<QWidget*>(board->shpSpace[0])})
        EXPECT_TRUE(Seen(w)) << w->objectName().toStdString();
    // The picture is written only when a folder is named; the checks above run either way.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        shot.save(QStringLiteral("%1/board-overlays.png").arg(dir));
    }
}
