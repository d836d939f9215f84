#include "render/FrameFixture.h"

#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "render/PictureCanvas.h"
#include "board/SceneFrame.h"
#include "app/ErrorReport.h"
#include "support/TempRoots.h"

#include <QFile>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::FrameFixture;

namespace {

const QColor kGrass(0, 176, 0);
const QColor kGrey(50, 50, 50);
const QColor kSpace1(128, 255, 128);
const QColor kTeam1(128, 128, 255);  // default team-1 colour

// Frames over a plain grass picture of the board's size; style 3 (discs with
// shirt numbers) at size class 0 unless a test says otherwise.
class SceneFrameTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        pitch = QImage(1010, 560, QImage::Format_RGB32);
        pitch.fill(kGrass);
        gMarkerStyle = 3;
    }

    QImage Frame(double f = 0.0)
    {
        EXPECT_TRUE(DrawSceneFrame(target, pitch, f));
        return target;
    }

    static int Count(const QImage& img, const QColor& colour, QRect area = QRect())
    {
        if (area.isNull())
            area = img.rect();
        area &= img.rect();
        int n = 0;
        const QRgb want = colour.rgb();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (img.pixel(x, y) | 0xff000000u) == want;
        return n;
    }
    // Pixels near a colour (smoothed edges blend it with the grass).
    static int CountNear(const QImage& img, const QColor& colour, QRect area)
    {
        area &= img.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                         + std::abs(c.blue() - colour.blue()) < 90;
            }
        return n;
    }

    // Four team-1 players at x = -30, -10, 10, 20 m (pixels 280, 430, 580,
    // 655) and y = 10, -10, 5, 0 m (pixels 205, 355, 242.5, 280).
    static void FourPlayers(int team = 1)
    {
        const float xs[] = {-30, -10, 10, 20};
        const float ys[] = {10, -10, 5, 0};
        for (int i = 0; i < 4; ++i)
            Place(team, i + 1, 0, xs[i], ys[i]);
    }

    QImage pitch;
    QImage target;
};

}  // namespace

TEST_F(SceneFrameTest, FreeSpaceHatchOnlyWhereAShownSpaceIs)
{
    gOverlayFlags.gFreeSpacesOn = 1;
    // Slot 0: 20 x 10 m around the centre spot: 150 x 75 pixels.
    for (int p : {0, 1}) {
        SpaceRec& s = gSpaces(0, p);
        s.Space_Disp = 1;
        s.Space_X2 = 20;
        s.Space_Y2 = 10;
    }
    QImage img = Frame();
    EXPECT_GT(Count(img, kSpace1, QRect(470, 260, 70, 40)), 100);
    EXPECT_EQ(Count(img, kSpace1, QRect(0, 0, 420, 560)), 0);
    EXPECT_EQ(Count(img, kSpace1, QRect(590, 0, 420, 560)), 0);
    EXPECT_GT(CountNear(img, kGrey, QRect(420, 230, 170, 100)), 20);  // its outline

    // Hidden at the current point: not drawn, though shown at the next.
    gSpaces(0, 0).Space_Disp = 0;
    img = Frame(0.5);
    EXPECT_EQ(Count(img, kSpace1), 0);
    // The free-space switch off: not drawn.
    gSpaces(0, 0).Space_Disp = 1;
    gOverlayFlags.gFreeSpacesOn = 0;
    EXPECT_EQ(Count(Frame(), kSpace1), 0);
}

TEST_F(SceneFrameTest, AtTheLastPointBallAndSpacesStay)
{
    IconStoreMake();
    gOverlayFlags.gFreeSpacesOn = 1;
    gCurrentPoint = 100;
    gSpaces(1, 100) = SpaceRec{0, 0, 0, 1, 5, 5, 0, 10, 10, 0, 0};
    gBallFrames[100].dt003 = -8;
    Place(1, 1, 100, 3, 3);
    const QImage still = Frame(0.0);
    EXPECT_EQ(Frame(0.6), still);
    EXPECT_NE(Count(still, QColor(128, 255, 255)), 0);
}

TEST_F(SceneFrameTest, OffsideLineAtTheSecondLastPlayer)
{
    gOverlayFlags.gOffsideOn1 = 1;
    FourPlayers();
    struct Case {
        short lr;
        int lineX;
    };
    // Factor 1: team 1 defends the larger-x end, its line at the second-largest
    // x; factor -1: the second-smallest (x = 505 - 7.5 X: 730, 580, 430, 355).
    for (const Case& c : {Case{1, 580}, Case{-1, 430}}) {
        SCOPED_TRACE(c.lr);
        gPitchView.gMirrorLR = c.lr;
        const QImage img = Frame();
        EXPECT_EQ(img.pixelColor(c.lineX, 100), kGrey);
        EXPECT_EQ(img.pixelColor(c.lineX, 500), kGrey);
        EXPECT_EQ(Count(img, kGrey, QRect(0, 100, 1010, 1)), 1);
        EXPECT_EQ(Count(img, kGrey, QRect(c.lineX, 0, 1, 25)), 0);  // pitch top is 25
    }
    // Team hidden: no line.
    gShowTeam1 = 0;
    EXPECT_EQ(Count(Frame(), kGrey), 0);
}

TEST_F(SceneFrameTest, FewerThanTwoCountedPlayersDrawNoLineOrArea)
{
    gOverlayFlags.gOffsideOn1 = 1;
    gOverlayFlags.gCompactOn = 1;
    gOverlayFlags.gAreaTeam = 1;
    gOverlayFlags.gTeamBlockOn = 1;
    gOverlayFlags.gFixedAreaOn = 1;
    gFixedAreaLength = 150;
    gFixedAreaWidth = 100;
    Place(1, 1, 0, 0, 0);
    // A second player outside the pitch along x counts only across.
    Place(1, 2, 0, 60, 5);
    const QImage img = Frame();
    EXPECT_EQ(gTeamExtents[1].countX, 1);
    EXPECT_EQ(Count(img, kGrey), 0);
}

TEST_F(SceneFrameTest, TeamBlockAndFixedArea)
{
    gOverlayFlags.gCompactOn = 1;
    gOverlayFlags.gAreaTeam = 1;
    FourPlayers();
    // Dotted team block of team 1 (factor 1): x from the smallest (280) to
    // the second-largest (580), y over the team's width (205 to 355).
    gOverlayFlags.gTeamBlockOn = 1;
    QImage img = Frame();
    EXPECT_GT(Count(img, kGrey, QRect(285, 205, 290, 1)), 50);
    EXPECT_EQ(Count(img, kGrey, QRect(590, 205, 60, 1)), 0);
    EXPECT_GT(Count(img, kGrey, QRect(280, 210, 1, 140)), 30);
    EXPECT_EQ(Count(img, kGrey, QRect(0, 180, 1010, 20)), 0);

    // Hatched fixed area alone: 150 pixels along up to the last line (580),
    // 100 across centred on the team's width (230 to 330).
    gOverlayFlags.gTeamBlockOn = 0;
    gOverlayFlags.gFixedAreaOn = 1;
    gOverlayFlags.gFixedAreaHatch = 1;
    gFixedAreaLength = 150;
    gFixedAreaWidth = 100;
    img = Frame();
    QRect hatch;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == kGrey)
                hatch |= QRect(x, y, 1, 1);
    EXPECT_EQ(hatch.left(), 430);
    EXPECT_NEAR(hatch.right(), 580, 1);
    EXPECT_EQ(hatch.top(), 230);
    EXPECT_NEAR(hatch.bottom(), 330, 1);
    // Inside the outline the hatch is single-pixel columns every eight
    // pixels of the picture, the grass between them untouched.
    for (int y : {240, 280, 320})
        for (int x = 440; x < 570; ++x)
            EXPECT_EQ(img.pixelColor(x, y), x % 8 == 0 ? kGrey : kGrass) << x << "," << y;

    // Hatched team block alone: single-pixel rows every eight pixels inside
    // its outline, which runs round x 280 to 580, y 205 to 355.
    gOverlayFlags.gFixedAreaOn = 0;
    gOverlayFlags.gTeamBlockOn = 1;
    gOverlayFlags.gTeamBlockHatch = 1;
    img = Frame();
    for (int x : {300, 430, 560})
        for (int y = 210; y < 340; ++y)
            EXPECT_EQ(img.pixelColor(x, y), y % 8 == 0 ? kGrey : kGrass) << x << "," << y;
    for (const QPoint corner : {QPoint(280, 205), QPoint(580, 205), QPoint(280, 355), QPoint(580, 355)})
        EXPECT_EQ(img.pixelColor(corner), kGrey) << corner.x() << "," << corner.y();
}

TEST_F(SceneFrameTest, FixedAreaOnAVerticalPitchRunsAlongTheScreenY)
{
    gPitchView.gPitchOrientation = 1;
    gPitchView.gBoxScaleWidth = 725.33f;
    gPitchView.gBoxScaleHeight = 1120;
    gPitchView.gBoxWidth = 1010;
    gPitchView.gBoxHeight = 1120;
    FitElevenPitch();
    pitch = QImage(1010, 1120, QImage::Format_RGB32);
    pitch.fill(kGrass);
    gOverlayFlags.gCompactOn = 1;
    gOverlayFlags.gAreaTeam = 2;
    gOverlayFlags.gFixedAreaOn = 1;
    gOverlayFlags.gFixedAreaHatch = 1;
    gFixedAreaLength = 120;
    gFixedAreaWidth = 60;
    FourPlayers(2);
    const QImage img = Frame();
    QRect hatch;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == kGrey)
                hatch |= QRect(x, y, 1, 1);
    ASSERT_FALSE(hatch.isNull());
    EXPECT_NEAR(hatch.height(), 120, 2);
    EXPECT_NEAR(hatch.width(), 60, 2);
}

TEST_F(SceneFrameTest, MarkersByStyleAndHoldState)
{
    Place(1, 1, 0, 0, 0);  // at (505, 280)
    gShowBall = 0;
    gTeam1Header[1].dt005 = 7;
    gTeam1Header[1].dt006 = QStringLiteral("Al");
    struct Case {
        short style;
        bool held;
        QPoint inside, outside;  // relative to the centre
    };
    const Case cases[] = {
        {3, false, {0, 0}, {-7, -7}},     // disc: its box corner stays grass
        {3, true, {-7, -7}, {-10, 0}},    // held: a square
        {5, false, {-8, 0}, {-10, 0}},    // label 17 x 12
        {7, false, {-25, 0}, {0, -7}},    // name label three widths wide
        {1, true, {-7, -7}, {-10, 0}},    // held square behind the round marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        gMarkerStyle = c.style;
        gTeam1PieceState[1] = PieceStateRec{short(c.held ? 0 : -1), 0, 0, 0};
        const QImage img = Frame();
        EXPECT_EQ(img.pixelColor(505 + c.inside.x(), 280 + c.inside.y()), kTeam1);
        EXPECT_EQ(img.pixelColor(505 + c.outside.x(), 280 + c.outside.y()), kGrass);
    }
    // The text is black inside its box.
    gMarkerStyle = 5;
    gTeam1PieceState[1].holdPoint = -1;
    EXPECT_GT(CountNear(Frame(), QColor(0, 0, 0), QRect(497, 274, 17, 12)), 3);
    // A display class at the threshold is not drawn.
    gDisplayThreshold1 = 1;
    EXPECT_EQ(Count(Frame(), kTeam1), 0);
}

TEST_F(SceneFrameTest, ImageMarkersUseTheBoardsFacingRule)
{
    IconStoreMake();
    gMarkerStyle = 0;
    Place(2, 1, 0, 0, 0, 0);
    const QRect icon(505 - 8, 280 - 8, 17, 17);
    const QImage facing0 = Frame().copy(icon);
    EXPECT_NE(Count(facing0, kGrass), 17 * 17);
    gTeam2Motion(1, 0).dt011 = 7;  // nearest image: 0 degrees
    EXPECT_EQ(Frame().copy(icon), facing0);
    gTeam2Motion(1, 0).dt011 = 90;
    EXPECT_NE(Frame().copy(icon), facing0);
}

TEST_F(SceneFrameTest, DefenceAndViewLinesOnlyInTacticsAndRoundStyles)
{
    gOverlayFlags.gDefenseLineOn = 1;
    gOverlayFlags.gViewLineOn = 1;
    gLinkLines[10] = LinkLineRec{0, 1, 1, 0, 0};
    gLinkLines[11] = LinkLineRec{0, 1, 1, 0, 0};
    Place(1, 1, 0, 0, 0, 0);  // facing 0: to the right
    const QColor darkRed(192, 0, 0), cyan(0, 255, 255);
    // The defence lines end 100 pixels away at 135 degrees: up-left and down-left.
    const QRect upLeft(505 - 75, 280 - 75, 10, 10);
    // The view lines at 60 degrees: up-right.
    const QRect upRight(505 + 45, 280 - 90, 10, 10);
    struct Case {
        const char* area;
        short style;
        bool drawn;
    };
    for (const Case& c : {Case{"Senjutu", 1, true}, Case{"Senjutu", 3, false}, Case{"Sakusen", 1, false}}) {
        SCOPED_TRACE(std::string(c.area) + std::to_string(c.style));
        gMenuArea = QString::fromLatin1(c.area);
        gMarkerStyle = c.style;
        const QImage img = Frame();
        EXPECT_EQ(CountNear(img, darkRed, upLeft) > 0, c.drawn);
        EXPECT_EQ(CountNear(img, cyan, upRight) > 0, c.drawn);
        EXPECT_EQ(gDefenseLineTeam, 1);
        EXPECT_EQ(gViewLinePlayer, 1);
    }
}

TEST_F(SceneFrameTest, HiddenTeamDrawsNothingAndKeepsItsTracker)
{
    FourPlayers(2);
    gOverlayFlags.gOffsideOn2 = 1;
    gOverlayFlags.gTriangleOn2 = 1;
    gShowTeam2 = 0;
    gFrameTriangleEdges = [](const std::vector<QPointF>& pts, std::vector<std::pair<int, int>>& e) {
        for (int i = 1; i < int(pts.size()); ++i)
            e.emplace_back(0, i);
    };
    const QImage img = Frame();
    EXPECT_EQ(Count(img, kGrass), 1010 * 560);
    EXPECT_EQ(gTeamExtents[2], TeamExtent{});
}

TEST_F(SceneFrameTest, TriangleLinesFromTheMeshOfTheCountedPlayers)
{
    static std::vector<QPointF> seen;
    gFrameTriangleEdges = [](const std::vector<QPointF>& pts, std::vector<std::pair<int, int>>& e) {
        seen = pts;
        e.emplace_back(0, 1);
    };
    gOverlayFlags.gTriangleOn1 = 1;
    Place(1, 1, 0, -20, 0);   // (355, 280)
    Place(1, 2, 0, 20, 0);    // (655, 280)
    Place(1, 3, 0, 0, 20, 0, 0);  // class 0: not part of the mesh
    gDisplayThreshold1 = 1;  // hidden by the threshold: still part of it
    Place(1, 4, 0, 0, -20, 0, 1);
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], QPointF(505, 430));
    const QImage img = Frame();
    EXPECT_EQ(img.pixelColor(505, 280), QColor(0, 0, 255));
    // Disabled: no lines.
    gTriangleDisabled = 1;
    EXPECT_EQ(Count(Frame(), QColor(0, 0, 255)), 0);
}

TEST_F(SceneFrameTest, ShotLinesRunFromTheBallToThePosts)
{
    gOverlayFlags.gShotLinesOn = 1;
    gShowBall = 0;  // the lines start at the ball also when it is hidden
    gBallFrames[0].dt003 = -40;  // (205, 280): the goal at the left edge
    const QImage img = Frame();
    const PitchView& v = gPitchView;
    const int postY = int(v.gPitchCentreY - v.gMarkGoalY / 2);
    const int midX = int((205 + v.gPitchLeft) / 2);
    const int midY = (280 + postY) / 2;
    EXPECT_GT(CountNear(img, QColor(255, 255, 0), QRect(midX - 3, midY - 3, 7, 7)), 0);
    EXPECT_EQ(CountNear(img, QColor(255, 255, 0), QRect(600, 0, 410, 560)), 0);
}

TEST_F(SceneFrameTest, CoachingCommentOnlyOnTheViewer)
{
    gOverlayFlags.gCoachWordsOn = 1;
    Place(1, 3, 0, 0, 0);
    gFrameNotes[0].dt011 = 1;
    gFrameNotes[0].dt012 = 3;
    gFrameNotes[0].dt013 = QStringLiteral("Press here  ");
    const QRect below(480, 290, 120, 30);
    gActiveFormName = QStringLiteral("frmAnimationMake");
    EXPECT_EQ(Count(Frame(), QColor(255, 0, 0), below), 0);
    EXPECT_EQ(gDisplayFlags[2], u'0');
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    EXPECT_GT(CountNear(Frame(), QColor(255, 0, 0), below), 5);
    EXPECT_EQ(gDisplayFlags[2], u'1');
}

TEST_F(SceneFrameTest, AnErrorKeepsThePreviousFrame)
{
    kv::test::TempRoots roots;
    Place(1, 1, 0, 0, 0);
    const QImage good = Frame();
    // A comment addressed to a player outside the roster.
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    gOverlayFlags.gCoachWordsOn = 1;
    gFrameNotes[0].dt011 = 1;
    gFrameNotes[0].dt012 = 99;
    gFrameNotes[0].dt013 = QStringLiteral("x");
    gTeam1Motion(1, 0).dt007 = 10;
    double f = 0;
    EXPECT_FALSE(DrawSceneFrame(target, pitch, f));
    EXPECT_EQ(target, good);
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("POS:m0410-0060-210")));
    // The next good frame draws again.
    gFrameNotes[0].dt012 = 1;
    EXPECT_NE(Frame(), good);
}

TEST_F(SceneFrameTest, APitchChangeReachesTheNextFrame)
{
    PictureCanvas pic(1010, 560);
    pic.Image().fill(kGrass);
    PictureCanvas shown(1010, 560);
    int changes = 0;
    shown.Changed = [&] { ++changes; };
    double f = 0;
    ASSERT_TRUE(DrawSceneFrame(shown, pic, f));
    EXPECT_EQ(shown.Point(5, 5), kGrass);
    EXPECT_EQ(changes, 1);
    pic.BoxFilled(0, 0, 10, 10, QColor(255, 255, 255));
    ASSERT_TRUE(DrawSceneFrame(shown, pic, f));
    EXPECT_EQ(shown.Point(5, 5), QColor(255, 255, 255));
}

TEST_F(SceneFrameTest, FramesDrawnOverTheLastButOneEqualFramesDrawnAfresh)
{
    // Pieces and overlays move from frame to frame; every frame drawn into
    // the image of the frame before last must equal the same frame composed
    // on a fresh copy of the pitch.
    IconStoreMake();
    for (int p = 0; p <= 10; ++p) {
        for (int i = 1; i <= 11; ++i) {
            Place(1, i, p, float(-40 + 6 * i + 3 * p), float((i % 5) * 8 - 16 + p), short(30 * i + 20 * p));
            Place(2, i, p, float(40 - 6 * i - 2 * p), float((i % 4) * 9 - 14 - p), short(15 * i));
        }
        gBallFrames[p].dt003 = float(-30 + 6 * p);
        gBallFrames[p].dt004 = float(p % 3 * 4);
        for (int k = 0; k <= 4; ++k)
            gSpaces(k, p) = SpaceRec{0, 0, 0, short((k + p) % 3 ? 1 : 0), float(-40 + 18 * k + p), float(8 * (k % 2) - 4),
                                     0, float(8 + p), float(6 + k), 0, 0};
        gFrameNotes[p] = FrameNoteRec{};
        gFrameNotes[p].dt011 = short(1 + p % 2);
        gFrameNotes[p].dt012 = short(1 + p);
        gFrameNotes[p].dt013 = QStringLiteral("Comment %1").arg(p);
    }
    for (int i = 0; i < 8; ++i)
        gLinkLines[i] = LinkLineRec{1, short(i == 0 ? 0 : 1 + i % 2), short(i + 1), short(1 + (i + 1) % 2), short(i + 2)};
    gLinkLines[10] = LinkLineRec{1, 1, 3, 0, 0};
    gLinkLines[11] = LinkLineRec{1, 2, 4, 0, 0};
    OverlayFlags& o = gOverlayFlags;
    o.gShotLinesOn = o.gBallCourseOn = o.gOffsideOn1 = o.gOffsideOn2 = o.gFreeSpacesOn = 1;
    o.gCompactOn = o.gTeamBlockOn = o.gFixedAreaOn = o.gFixedAreaHatch = 1;
    o.gAreaTeam = 2;
    o.gDefenseLineOn = o.gViewLineOn = o.gLinkLinesOn = o.gCoachWordsOn = 1;
    o.gTriangleOn1 = o.gTriangleOn2 = 1;
    gFrameTriangleEdges = [](const std::vector<QPointF>& pts, std::vector<std::pair<int, int>>& e) {
        for (int i = 0; i + 1 < int(pts.size()); ++i)
            e.emplace_back(i, i + 1);
    };
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    gMenuArea = QStringLiteral("Senjutu");
    gFixedAreaLength = 120;
    gFixedAreaWidth = 90;
    gEditFrame = 0;
    gTimePoints[0].dt012 = 10;
    pitch = QImage(1010, 560, QImage::Format_RGB32);
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 1010; ++x)
            pitch.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));

    // Outside the part a frame reports as changed it equals the frame shown
    // before it, so a window repaints only that part.
    const auto outsideChange = [](QImage img, const QRegion& changed) {
        QPainter p(&img);
        for (const QRect& r : changed)
            p.fillRect(r, Qt::black);
        p.end();
        return img;
    };
    QImage previous;
    for (short style : {short(1), short(7), short(0)}) {
        gMarkerStyle = style;
        for (int k = 0; k < 24; ++k) {
            SCOPED_TRACE(QStringLiteral("style %1 frame %2").arg(style).arg(k).toStdString());
            gCurrentPoint = short(k / 3);
            const QImage played = Frame((k % 3) / 3.0);
            if (k > 0) {
                EXPECT_TRUE(gFrameCache.backValid);  // the next frame restores tiles only
            }
            if (!previous.isNull()) {
                ASSERT_TRUE(gFrameCache.lastChangeKnown);
                const QRegion changed = gFrameCache.lastChange;
                EXPECT_FALSE(changed.contains(played.rect()) && changed.rectCount() == 1);
                ASSERT_TRUE(outsideChange(played.copy(), changed) == outsideChange(previous.copy(), changed));
            }
            previous = played.copy();
            const FrameCache kept = gFrameCache;
            gFrameCache = FrameCache{};
            QImage fresh;
            double f = (k % 3) / 3.0;
            ASSERT_TRUE(DrawSceneFrame(fresh, pitch, f));
            gFrameCache = kept;
            ASSERT_TRUE(played == fresh);
        }
    }
}
