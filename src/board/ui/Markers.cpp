/*
 * Keeps the player and ball markers of the board in step with the scene's records, the marker
 * style and the size class. Each player has three controls, a picture, a drawn box and a label, of
 * which the style picks one to show. BuildMarkers is the main path: it compares the wanted size
 * and style with the applied ones, redoes layout and texts where they differ, then places the ball
 * and the players and records the new values as applied. The controls must have been loaded first,
 * as the loops over the team sizes use them without a check.
 */
#include "board/ui/Markers.h"

#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "platform/Text.h"
#include "render/DrawClip.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QRegion>
#include <cmath>

namespace kv {

namespace {

const QString kUnit = QStringLiteral("basMotionMain");

// One team's marker controls and records.
struct Team {
    int number;
    ControlArray<PieceImage>& img;
    ControlArray<PictureBox>& pic;
    ControlArray<PieceLabel>& lbl;
    // The size and the colour are copies taken when the Team is built, while the arrays are
    // references, so writes through a Team reach the real records. Build a new Team after a size
    // or colour change.
    short size;
    SceneArray<PieceStateRec>& state;
    SceneArray<short>& imageNo;
    SceneArray<PlayerHeaderRec>& header;
    SceneArray<PlayerMotionRec>& screen;
    QColor colour;
};

// Any t other than 1 gives team 2.
Team TeamOf(BoardForm& b, int t)
{
    if (t == 1)
        return Team{1, b.imgPly1, b.picPly1, b.lblPly1, gTeam1Size, gTeam1PieceState, gTeam1ImageNo,
                    gTeam1Header, gTeam1ScreenPos, ColorOfBgr(gTeamColor1)};
    return Team{2, b.imgPly2, b.picPly2, b.lblPly2, gTeam2Size, gTeam2PieceState, gTeam2ImageNo,
                gTeam2Header, gTeam2ScreenPos, ColorOfBgr(gTeamColor2)};
}

QString ShirtNumber(const PlayerHeaderRec& h) { return QString::number(h.dt005); }

void SetFontSize(QWidget* w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

void SetCanvasFontSize(PictureCanvas& c, int points)
{
    c.Font.setPointSize(points);
}

// Masks are in the widget's own pixels. Outside its mask a widget is neither seen nor clickable,
// so an ellipse makes a square marker round for the mouse as well.
QRegion Ellipse(int w, int h) { return QRegion(0, 0, w, h, QRegion::Ellipse); }
QRegion Rect(int w, int h) { return QRegion(0, 0, w, h, QRegion::Rectangle); }

void ShowTeamMarkers(int t)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Guarded(kUnit, [&] {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i) {
            PieceImage* img = team.img[i];
            PictureBox* pic = team.pic[i];
            PieceLabel* lbl = team.lbl[i];
            // Each branch sets all three controls, so no control of the former style stays on the
            // board. For a shown player, a style that fits no branch leaves the controls as they
            // were.
            if (!PlayerShown(t, i)) {
                img->hide();
                pic->hide();
                lbl->hide();
            } else if (gMarkerStyle == kStyleImage) {
                img->show();
                pic->hide();
                lbl->hide();
            } else if (gMarkerStyle >= 1 && gMarkerStyle <= 4) {
                img->hide();
                pic->show();
                lbl->hide();
            } else if (gMarkerStyle >= 5 && gMarkerStyle <= 7) {
                img->hide();
                pic->hide();
                lbl->show();
            }
        }
    });
}

void SetTeamPicture(int t, short i)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Guarded(kUnit, [&] {
        Team team = TeamOf(*b, t);
        // The number comes from the team's imageNo record, so a caller that wants another facing
        // stores it there first, as SetPlayerPicture does.
        const short n = team.imageNo[i];
        const SizedImageLists& lists = FacingListsFor(t, Trim(team.header[i].dt009));
        // The size class is the index into the lists, so it is checked before use. The return
        // leaves just the lambda. When no image is found, the marker keeps the picture it has.
        if (gMarkerSizeClass < 0 || gMarkerSizeClass > 3)
            return;
        const QImage* image = lists[static_cast<size_t>(gMarkerSizeClass)].Image(n);
        if (image)
            team.img[i]->SetPicture(image);
    });
}

// Text of a player for the style: shirt number, trimmed short name or name.
QString MarkerText(const PlayerHeaderRec& h, short style)
{
    switch (style) {
    case kStyleDotNumber:
    case kStyleDiscNumber:
    case kStyleLabelNumber:
        return ShirtNumber(h);
    case kStyleDotShort:
    case kStyleDiscShort:
    case kStyleLabelShort:
        return Trim(h.dt007);
    case kStyleLabelName:
        return Trim(h.dt006);
    default:
        return QString();
    }
}

void DrawTeamMarker(int t, short i, float angle)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Team team = TeamOf(*b, t);
    PictureBox* pic = team.pic[i];
    PictureCanvas& c = pic->Canvas();
    c.Cls();
    DrawFacingDot(gPitchView.gMirrorLR, c, angle);
    const float w = gMarkerSizes.playerWidth;
    // The text gives way to the dot: for angles between 90 and 270, where the dot is on the left,
    // it starts at 0.2 of the width, otherwise at 0.1.
    c.CurrentX = (angle > 90.0f && angle < 270.0f) ? 0.2f * w : 0.1f * w;
    c.CurrentY = 0.15f * gMarkerSizes.playerHeight;
    if (gMarkerStyle == kStyleDotNumber || gMarkerStyle == kStyleDotShort)
        c.Print(MarkerText(team.header[i], gMarkerStyle));
}

void SetPlayerPicture(int t, short i)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Team team = TeamOf(*b, t);
    // The screen record holds the centre of the piece, while move() wants the top left corner: a
    // centre at x 100 with a half width of 10 puts the marker at 90.
    const float x = team.screen[i].dt007;
    const float y = team.screen[i].dt008;
    const short f = team.screen[i].dt011;
    // Each call overwrites the centre and the facing held for the team, whichever player it is
    // for.
    if (t == 1) {
        gSelectedPiece.team1Centre = PointXY{x, y};
        gSelectedPiece.team1Facing = f;
    } else {
        gSelectedPiece.team2Centre = PointXY{x, y};
        gSelectedPiece.team2Facing = f;
    }
    // A marker of a piece far off the picture stays far off it.
    const int left = PixelOf(x - gMarkerSizes.halfPlayerWidth);
    const int top = PixelOf(y - gMarkerSizes.halfPlayerHeight);
    switch (gMarkerStyle) {
    case kStyleImage: {
        team.img[i]->move(left, top);
        // The marker has been moved already, so only the picture change can be skipped. The size
        // class is compared too, because the same facing number means another image in another
        // size.
        const short n = FacingImageNo(static_cast<float>(f));
        if (n == team.imageNo[i] && gAppliedSizeClass == gMarkerSizeClass)
            return;
        team.imageNo[i] = n;
        SetTeamPicture(t, i);
        return;
    }
    case kStyleDotNumber:
    case kStyleDotShort: {
        PictureBox* pic = team.pic[i];
        pic->move(left, top);
        float a = static_cast<float>(f);
        // The angle must be normalized before the test below that puts the text to the left or the
        // right.
        NormalizeAngle(a);
        team.imageNo[i] = 0;
        PictureCanvas& c = pic->Canvas();
        c.Cls();
        const short oldFill = c.FillStyle;
        const QColor oldFore = c.ForeColor;
        c.FillStyle = PictureCanvas::FillSolid;
        c.FillColor = QColor(0, 0, 0);
        c.ForeColor = QColor(255, 255, 255);
        // The dot sits on the ellipse inscribed in the marker, and the sine is subtracted because
        // y grows downwards. With half sizes of 10, angle 0 gives the centre (20, 10) at the right
        // edge, 90 gives (10, 0) at the top and 180 gives (0, 10) at the left.
        const double r = a * 3.14159265358979 / 180.0;
        c.Circle(static_cast<float>((std::cos(r) + 1.0) * gMarkerSizes.halfPlayerWidth),
                 static_cast<float>((1.0 - std::sin(r)) * gMarkerSizes.halfPlayerHeight),
                 0.2f * gMarkerSizes.playerWidth);
        c.FillStyle = oldFill;
        c.ForeColor = oldFore;
        c.CurrentX = (a > 90.0f && a < 270.0f) ? 0.2f * gMarkerSizes.playerWidth : 0.1f * gMarkerSizes.playerWidth;
        c.CurrentY = 0.15f * gMarkerSizes.playerHeight;
        c.Print(MarkerText(team.header[i], gMarkerStyle));
        return;
    }
    case kStyleDiscNumber:
    case kStyleDiscShort:
        // Only the place changes: the text and the colour of a disc do not depend on the facing
        // and stay as PrintMarkerTexts drew them.
        team.pic[i]->move(left, top);
        return;
    case kStyleLabelNumber:
    case kStyleLabelShort:
    case kStyleLabelName:
        // Labels have half sizes of their own. The half width depends on the style, so
        // SetLabelWidths must have run since the last style change.
        team.lbl[i]->move(PixelOf(x - gMarkerSizes.labelHalfWidth), PixelOf(y - gMarkerSizes.halfLabelHeight));
        return;
    default:
        return;
    }
}

void GetPlayerInfo(int t)
{
    const short i = t == 1 ? gSelectedPiece.team1Player : gSelectedPiece.team2Player;
    const PlayerHeaderRec& h = t == 1 ? gTeam1Header[i] : gTeam2Header[i];
    gSelectedPlayerTexts.name = Trim(h.dt006);
    gSelectedPlayerTexts.shortName = Trim(h.dt007);
    gSelectedPlayerTexts.shirtNumber = h.dt005;
    gSelectedPlayerTexts.position = Trim(h.dt008);
    gSelectedPlayerTexts.colourWord = Trim(h.dt009);
    // A player without a colour word gets the team's own word, so the text passed on is not empty.
    if (gSelectedPlayerTexts.colourWord.isEmpty())
        gSelectedPlayerTexts.colourWord = t == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2");
}

PictureBox* ClonePicture(PictureBox* e0)
{
    // The clone belongs to the parent widget of e0, which deletes it with its other children. It
    // stays hidden until ShowTeamMarkers picks the control to show.
    auto* p = new PictureBox(e0->parentWidget());
    p->hide();
    const PictureCanvas& src = e0->Canvas();
    p->SetPictureSize(src.ScaleWidth(), src.ScaleHeight());
    PictureCanvas& c = p->Canvas();
    c.SetBackColor(src.BackColor());
    c.ForeColor = src.ForeColor;
    c.FillColor = src.FillColor;
    c.FillStyle = src.FillStyle;
    c.DrawWidth = src.DrawWidth;
    c.DrawStyle = src.DrawStyle;
    c.Font = src.Font;
    c.Cls();
    p->setMouseTracking(e0->hasMouseTracking());
    return p;
}

}  // namespace

void BuildMarkers()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Guarded(kUnit, [&] {
        ErrEnter(QStringLiteral("0100-"));
        // LayoutMarkers reads the sizes that CalcMarkerSizes sets, so that comes first.
        // LayoutMarkers keeps the width of each label and sets its height, and SetLabelWidths then
        // does the reverse.
        if (gMarkerSizeClass != gAppliedSizeClass) {
            gSceneHeader.dt009 = gMarkerSizeClass;
            CalcMarkerSizes();
            LayoutMarkers();
            SetLabelWidths();
            // A new size clears the round markers: styles 3 and 4 get their texts back.
            if (gMarkerStyle == gAppliedMarkerStyle)
                PrintMarkerTexts();
        }
        // This branch prints the disc texts itself, which is why the size branch does so only
        // while the style is unchanged.
        if (gMarkerStyle != gAppliedMarkerStyle) {
            PrintMarkerTexts();
            SetMarkerLabels();
            SetLabelWidths();
            ShowTeam1Markers();
            ShowTeam2Markers();
        }
        ErrStep(QStringLiteral("010"));
        ErrStep(QStringLiteral("020"));
        // The pieces are placed while the applied size class still holds the old value. That
        // difference makes SetBallPicture and SetPlayerPicture load new images even if the colour
        // or the facing is the same.
        SetBallPicture();
        for (short i = 1; i <= gTeam1Size; ++i)
            SetPlayer1Picture(i);
        ErrStep(QStringLiteral("040"));
        for (short i = 1; i <= gTeam2Size; ++i)
            SetPlayer2Picture(i);
        // This redraw comes after the players are placed. It is done only for a triangle flag
        // whose own team is shown: gTriangleOn1 with team 2 alone on the board does not cause it.
        if ((gOverlayFlags.gTriangleOn1 == 1 && gShowTeam1 == 1) || (gOverlayFlags.gTriangleOn2 == 1 && gShowTeam2 == 1)) {
            if (b->Picture1)
                RedrawPitch(b->Picture1->Canvas());
        }
        PlaceBoardOverlays();
        // Raised last, so that the ball lies over the players and overlays that share its parent.
        if (b->imgBall)
            b->imgBall->raise();
        // Written at the very end: if set earlier, the comparisons above would find nothing to do
        // and the old pictures would stay.
        gAppliedSizeClass = gMarkerSizeClass;
        gAppliedMarkerStyle = gMarkerStyle;
    });
}

void RebuildMarkers() { BuildMarkers(); }

void LayoutMarkers()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const MarkerSizes& s = gMarkerSizes;
    if (b->Picture1)
        SetCanvasFontSize(b->Picture1->Canvas(), s.fontSize);
    if (b->imgBall) {
        b->imgBall->resize(s.ballWidth, s.ballHeight);
        b->imgBall->setMask(Ellipse(s.ballWidth, s.ballHeight));
        SetBallPictureByName(Trim(gBallFrames[gCurrentPoint].dt022));
    }
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i) {
            team.img[i]->resize(s.playerWidth, s.playerHeight);
            PictureBox* pic = team.pic[i];
            // The canvas is given a new size only when one of the two measures differs, so a
            // layout at the same size keeps its picture.
            if (pic->Canvas().ScaleWidth() != s.playerWidth || pic->Canvas().ScaleHeight() != s.playerHeight)
                pic->SetPictureSize(s.playerWidth, s.playerHeight);
            SetCanvasFontSize(pic->Canvas(), s.fontSize);
            PieceLabel* lbl = team.lbl[i];
            SetFontSize(lbl, s.fontSize);
            // Tall enough for a line of its font: Japanese names reach lower
            // than digits and would lose their bottom.
            lbl->resize(lbl->width(), std::max<int>(s.labelHeight, lbl->fontMetrics().height()));
            // A negative holdPoint means a round marker, any other value a square one. The mask is
            // made anew here because it does not grow with the widget.
            pic->setMask(team.state[i].holdPoint < 0 ? Ellipse(s.playerWidth, s.playerHeight)
                                                     : Rect(s.playerWidth, s.playerHeight));
            // Drops the stored facing number, as the image it stood for belongs to the former
            // size.
            team.imageNo[i] = -2;
        }
    }
    if (gMenuArea == QLatin1String("Senjutu") && b->lblCoach)
        SetFontSize(b->lblCoach, s.fontSize);
    if (b->Image1) {
        b->Image1->resize(s.playerWidth, s.playerHeight);
        // Centres Image1 in its frame: a frame 60 wide and an image 20 wide give an x of 20.
        if (b->picPlayerAngle)
            b->Image1->move((b->picPlayerAngle->width() - b->Image1->width()) / 2,
                            (b->picPlayerAngle->height() - b->Image1->height()) / 2);
    }
}

void SetLabelWidths()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // Worked out for every style, also for those without labels, before the early return below.
    gMarkerSizes.labelHalfWidth = LabelHalfWidthFor(gMarkerSizes.labelWidth, gMarkerStyle);
    // Stays -1 for styles that show no label, and their label widths are then left alone. For full
    // names the width is tripled, so 20 becomes 60.
    int width = -1;
    if (gMarkerStyle == kStyleLabelNumber || gMarkerStyle == kStyleLabelShort)
        width = gMarkerSizes.labelWidth;
    else if (gMarkerStyle == kStyleLabelName)
        width = 3 * gMarkerSizes.labelWidth;
    if (width < 0)
        return;
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i)
            team.lbl[i]->resize(width, team.lbl[i]->height());
    }
}

void PrintMarkerTexts()
{
    BoardForm* b = gBoardForm;
    // Only the two disc styles keep a text drawn ahead of time. The dot styles print theirs in
    // SetPlayerPicture, because it moves with the facing.
    if (!b || (gMarkerStyle != kStyleDiscNumber && gMarkerStyle != kStyleDiscShort))
        return;
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i) {
            PictureCanvas& c = team.pic[i]->Canvas();
            c.Cls();
            c.SetBackColor(team.colour);
            c.CurrentX = 0.15f * gMarkerSizes.playerWidth;
            c.CurrentY = 0.22f * gMarkerSizes.playerHeight;
            c.Print(MarkerText(team.header[i], gMarkerStyle));
        }
    }
}

void SetMarkerLabels()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i) {
            PieceLabel* lbl = team.lbl[i];
            lbl->SetBackColor(team.colour);
            // Outside the label styles the old text stays in the hidden label, so a change to a
            // label style must call this before the labels are right.
            if (gMarkerStyle >= kStyleLabelNumber && gMarkerStyle <= kStyleLabelName)
                lbl->setText(MarkerText(team.header[i], gMarkerStyle));
        }
    }
}

void ShowTeam1Markers() { ShowTeamMarkers(1); }
void ShowTeam2Markers() { ShowTeamMarkers(2); }

void ShowBallMarker()
{
    if (gBoardForm && gBoardForm->imgBall)
        gBoardForm->imgBall->setVisible(gShowBall == 1);
}

void ApplyPieceVisibility()
{
    ShowBallMarker();
    ShowTeam1Markers();
    ShowTeam2Markers();
}

void ShowAllPieces()
{
    // The flags come first, because ApplyPieceVisibility only carries out what they say.
    gShowBall = gShowTeam1 = gShowTeam2 = 1;
    ApplyPieceVisibility();
}

void HideAllPieces()
{
    gShowBall = gShowTeam1 = gShowTeam2 = 0;
    ApplyPieceVisibility();
}

void FlatTeam1Markers(short index)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    b->imgPly1[index]->Appearance = 0;
    b->imgPly1[index]->SetBorderStyle(0);
    b->lblPly1[index]->Appearance = 0;
    b->lblPly1[index]->SetBorderStyle(0);
}

void FlatTeam2Markers(short index)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    b->imgPly2[index]->Appearance = 0;
    b->imgPly2[index]->SetBorderStyle(0);
    b->lblPly2[index]->Appearance = 0;
    b->lblPly2[index]->SetBorderStyle(0);
}

void LoadMarkerElements(short first1, short last1, short first2, short last2)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        const short first = t == 1 ? first1 : first2;
        const short last = t == 1 ? last1 : last2;
        // A last below first loads nothing, so a team of size 0 adds no controls.
        for (int i = first; i <= last; ++i) {
            // Element 0 is the pattern the others are cloned from: it must exist and is never a
            // player itself. The clones come hidden.
            team.img.Load(i, team.img[0]->CloneHidden());
            team.lbl.Load(i, team.lbl[0]->CloneHidden());
            team.pic.Load(i, ClonePicture(team.pic[0]));
            // A new marker starts round, and LayoutMarkers keeps it so while the value is
            // negative.
            team.state[i].holdPoint = -1;
            b->MarkerElementLoaded(t, i);
        }
    }
}

void RoundMarkerRegions()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const MarkerSizes& s = gMarkerSizes;
    if (b->imgBall)
        b->imgBall->setMask(Ellipse(s.ballWidth, s.ballHeight));
    for (int t = 1; t <= 2; ++t) {
        Team team = TeamOf(*b, t);
        for (int i = 1; i <= team.size; ++i) {
            // The mask and holdPoint are reset together, or the next LayoutMarkers would bring
            // back the square shape.
            team.pic[i]->setMask(Ellipse(s.playerWidth, s.playerHeight));
            team.state[i].holdPoint = -1;
        }
    }
}

void LoadMarkerControls()
{
    // The patterns are made flat before the clones are taken, and the regions are rounded once all
    // the elements are there.
    FlatTeam1Markers(0);
    FlatTeam2Markers(0);
    LoadMarkerElements(1, gTeam1Size, 1, gTeam2Size);
    RoundMarkerRegions();
}

void SetBallPictureByName(const QString& word)
{
    Guarded(kUnit, [&] {
        // The size class is the index into the four ball lists, so values outside 0 to 3 leave the
        // picture alone.
        if (!gBoardForm || !gBoardForm->imgBall || gMarkerSizeClass < 0 || gMarkerSizeClass > 3)
            return;
        const QImage* image = gIconStore.ImageListBall[static_cast<size_t>(gMarkerSizeClass)].Image(BallImageNo(word));
        if (image)
            gBoardForm->imgBall->SetPicture(image);
    });
}

void SetBallColor(short index)
{
    static const char* const words[6] = {"White", "Red", "Gray", "Yellow", "Blue", "Brown"};
    // An index outside 0 to 5 gives White.
    const QString word = QLatin1String((index >= 0 && index < 6) ? words[index] : words[0]);
    gBallFrames[gEditFrame].dt022 = word;
    SetBallPictureByName(word);
    // The current and the screen record take the word too, so a following SetBallPicture does not
    // go back to the former colour.
    gBallCurrent.dt022 = word;
    gBallScreenPos.dt022 = word;
    if (gEditFrame < gLastPoint) {
        // The colour runs on to the points before the next key point. With the edit frame at 3,
        // the last point at 8 and the next key point at 6, points 4 and 5 get the word and 6 to 8
        // keep theirs.
        for (int p = gEditFrame + 1; p <= gLastPoint; ++p) {
            if (gTimePoints[p].dt002 > 0)
                break;
            gBallFrames[p].dt022 = word;
        }
    }
    gBallPanelOpen = 0;
    if (gBoardForm && gBoardForm->fraBall) {
        gBoardForm->fraBall->hide();
        gBoardForm->fraBall->move(-2000, gBoardForm->fraBall->y());
    }
}

void SetTeam1Picture(short player) { SetTeamPicture(1, player); }
void SetTeam2Picture(short player) { SetTeamPicture(2, player); }
void DrawTeam1Marker(short player, float angle) { DrawTeamMarker(1, player, angle); }
void DrawTeam2Marker(short player, float angle) { DrawTeamMarker(2, player, angle); }

void RefreshAllPlayers()
{
    ShowTeam1Markers();
    ShowTeam2Markers();
    for (short i = 1; i <= 17; ++i) {
        SetTeam1Picture(i);
        SetTeam2Picture(i);
    }
    PrintMarkerTexts();
    SetMarkerLabels();
    // Comes last, as it places the pieces and then marks the size and the style as applied.
    RebuildMarkers();
}

void GetTeam1PlayerInfo() { GetPlayerInfo(1); }
void GetTeam2PlayerInfo() { GetPlayerInfo(2); }

void SetBallPicture()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->imgBall)
        return;
    const float x = gBallScreenPos.dt003;
    const float y = gBallScreenPos.dt004;
    gSelectedPiece.ballCentre = PointXY{x, y};
    // The ball is moved on every call; only the image change may be skipped below.
    b->imgBall->move(PixelOf(x - gMarkerSizes.halfBallWidth), PixelOf(y - gMarkerSizes.halfBallHeight));
    const QString c = Trim(gBallCurrent.dt022);
    // The image is loaded again when the colour word or the size class differs from what is shown.
    if (c == gBallColorShown && gAppliedSizeClass == gMarkerSizeClass)
        return;
    gBallColorShown = c;
    SetBallPictureByName(c);
}

void SetPlayer1Picture(short player) { SetPlayerPicture(1, player); }
void SetPlayer2Picture(short player) { SetPlayerPicture(2, player); }

namespace {
std::function<void()>& analysisOverlayPlacer()
{
    // Made at the first call, so a placer may be set at any time, even while other statics are
    // still being built.
    static std::function<void()> placer;
    return placer;
}
}  // namespace

void SetAnalysisOverlayPlacer(std::function<void()> placer) { analysisOverlayPlacer() = std::move(placer); }

void PlaceBoardOverlays()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Guarded(kUnit, [&] {
        if (gEditFrame >= 0 && gEditFrame <= 100) {
            const short ordinal = gTimePoints[gEditFrame].dt011;
            // An empty combo box is left alone and gSpPosIndex stays as it was, so the position is
            // tried again at the next call.
            if (ordinal != gSpPosIndex && b->cmbSpPos && b->cmbSpPos->count() > 0) {
                // Stored before setCurrentIndex, which sends its change signal at once: a slot
                // that reads gSpPosIndex then finds the new value.
                gSpPosIndex = ordinal;
                b->cmbSpPos->setCurrentIndex(ordinal);
            }
        }
        // An empty placer means there is nothing to place; calling an empty std::function would
        // throw.
        if (analysisOverlayPlacer())
            analysisOverlayPlacer()();
        // From here on BuildMarkers sees no change until the size class or the style is set anew.
        gAppliedSizeClass = gMarkerSizeClass;
        gAppliedMarkerStyle = gMarkerStyle;
    });
}

void DrawThumbnailPieces(PictureCanvas& picture)
{
    const short oldFill = picture.FillStyle;
    const QColor oldFore = picture.ForeColor;
    picture.FillStyle = PictureCanvas::FillSolid;
    picture.ForeColor = QColor(0, 0, 0);
    const PitchView& v = gPitchView;
    // The picture's circle leaves out a piece off the thumbnail or at a
    // position that is not a number.
    auto dot = [&](float X, float Y) {
        // Pitch Y grows upwards and picture y downwards, hence the minus. With an origin at (50,
        // 40) and a scale of 2, the piece at (10, 5) lands at (70, 30).
        picture.Circle(v.gOriginX + v.gPitchScale * X, v.gOriginY - v.gPitchScale * Y, 3.0f);
    };
    picture.FillColor = QColor(0, 0, 255);
    for (int i = 1; i <= gTeam1Size; ++i) {
        // Players whose dt023 is 0 or less are left out. The ball has no such test.
        if (gTeam1Current[i].dt023 > 0)
            dot(gTeam1Current[i].dt007, gTeam1Current[i].dt008);
    }
    picture.FillColor = QColor(255, 0, 0);
    for (int i = 1; i <= gTeam2Size; ++i) {
        if (gTeam2Current[i].dt023 > 0)
            dot(gTeam2Current[i].dt007, gTeam2Current[i].dt008);
    }
    // The ball is drawn last, so it covers a player at the same place.
    picture.FillColor = QColor(255, 255, 255);
    dot(gBallCurrent.dt003, gBallCurrent.dt004);
    // The caller gets its fill style and outline colour back; the fill colour stays white.
    picture.FillStyle = oldFill;
    picture.ForeColor = oldFore;
}

}  // namespace kv
