// The pass-analysis window's two pitch pictures: the pieces, their markers
// and run lines, the danger and interception overlays with their visibility
// and stacking, the automatic animation and dragging the pieces.
#include "analysis/ui/frmPassAnalysis.h"

#include "board/PieceWork.h"
#include "board/ui/BoardControls.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "render/IconStore.h"
#include "render/PictureCanvas.h"
#include "render/ui/PictureBox.h"
#include "scene/Curve.h"
#include "scene/Geometry.h"
#include "scene/SceneState.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace kv {

namespace {

// Indexed by piece code, so the order here must follow the codes: the ball first, the players 1 to
// 8, the keeper last. The picture index is appended when the controls are built.
const char* const kPieceName[kPassPieceCount] = {"imgBall", "imgPly1", "imgPly2", "imgPly3", "imgPly4",
                                                 "imgPly5", "imgPly6", "imgPly7", "imgPly8", "imgGK"};

// Indexed by opponent 0 to 3, that is piece code minus 3. The marker and the run line of one
// opponent share the entry, so they always match.
const QColor kOppColour[4] = {QColor(128, 64, 0), QColor(255, 255, 0), QColor(255, 0, 0), QColor(255, 0, 255)};
const QColor kBaseBorder(0, 0, 0);
const QColor kCaseBorder(192, 192, 255);

// Facing list of a piece code, size class 0.
const ImageList& FacingList(int code)
{
    // Returns a reference to the store's own list, without a copy. Codes 3 to 6 each have their
    // own list and the keeper has another; every other code, 7 and 8 included, falls to the
    // default.
    IconStore& s = gIconStore;
    switch (code) {
    case 3: return s.ImageBrownT2[0];
    case 4: return s.ImageYellowT2[0];
    case 5: return s.ImageRedT2[0];
    case 6: return s.ImagePurpleT2[0];
    case 9: return s.ImageGrayT1[0];
    default: return s.ImageTeam1[0];
    }
}

int Whole(double v) { return int(RoundInRange(v, -1000000, 1000000)); }

void PlaceAt(QWidget* w, double left, double top) { w->move(Whole(left), Whole(top)); }

// A circle of radius r around (x, y).
void CircleAt(ShapeControl* s, float x, float y, float r)
{
    // The test is written as a negation so that a NaN radius, which fails every comparison,
    // becomes 0 just as a negative one does.
    if (!(r >= 0.0f))
        r = 0.0f;
    // Corner and size are rounded separately. With x = 10.4 and r = 3.2 the left edge is 7.2,
    // placed at 7, and the width 6.4 becomes 6, so the right edge can be a pixel off the exact
    // circle.
    s->setGeometry(Whole(x - r), Whole(y - r), Whole(2.0 * r), Whole(2.0 * r));
    s->update();
}

// A cone from the apex to the circle: the two tangent lines; an apex on or
// inside the circle shrinks both lines to it.
void ConeFrom(LineControl* first, LineControl* second, PointXY apex, PointXY centre, float r)
{
    // Both lines start at the apex, so one call redraws the whole cone. DrawDangerCase and
    // ShowManualFrame call this only when the apex lies outside the circle; ShowBallReachCircle
    // leaves that case to the tangent computation.
    const PointPair t = CircleTangentPoints(r, centre, apex);
    first->SetEnds(apex.x, apex.y, t.first.x, t.first.y);
    second->SetEnds(apex.x, apex.y, t.second.x, t.second.y);
}

float Distance(PointXY a, PointXY b)
{
    // The subtraction runs in double so that the difference of two close float coordinates is not
    // rounded before it is squared.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

void Marker(ShapeControl* s, const QColor& fill)
{
    // The marker is 7 pixels wide, so its middle pixel is at offset 3. That is why placing a
    // marker on a centre subtracts 3 from each coordinate.
    s->Shape = 3;
    s->FillStyle = 0;
    s->FillColor = fill;
    s->BorderColor = Qt::black;
    s->resize(7, 7);
}

// Starts with no extent, so a ring shows nothing until CircleAt gives it a radius.
void Ring(ShapeControl* s, const QColor& border)
{
    s->Shape = 3;
    s->FillStyle = 1;
    s->BorderColor = border;
    s->resize(0, 0);
}

}  // namespace

// Needs both picture boxes to exist already, since each control made here is a child of one of
// them. The element index i is the picture throughout: 0 the right, 1 the left.
void frmPassAnalysis::BuildPitchControls()
{
    PictureBox* pictures[2] = {picPitch, picPitch2};
    auto line = [](PictureBox* on, const QString& name, const QColor& colour) {
        auto* l = new LineControl(on);
        l->setObjectName(name);
        l->BorderColor = colour;
        l->Refresh();
        return l;
    };
    auto shape = [](PictureBox* on, const QString& name) {
        auto* s = new ShapeControl(on);
        s->setObjectName(name);
        return s;
    };
    for (int k = 0; k < 10; ++k) {
        PictureBox* on = (k == 0 || k == 5) ? picPitch2 : picPitch;
        shpBR[k] = shape(on, Indexed("shpBR", k));
        // The ten rings are two sets of five: k below 5 belongs to the base inputs and k + 5 is
        // its counterpart for the chosen case. Element 0 of a set is the ball's ring, 1 to 4 are
        // the opponents'.
        Ring(shpBR[k], k < 5 ? kBaseBorder : kCaseBorder);
    }
    for (int i = 0; i < 2; ++i) {
        linBR1[i] = line(picPitch2, Indexed("linBR1", i), palette().color(QPalette::WindowText));
        linBR1[i]->BorderColor = Qt::black;
        linBR2[i] = line(picPitch2, Indexed("linBR2", i), kCaseBorder);
    }
    for (int i = 0; i < 2; ++i) {
        PictureBox* on = pictures[i];
        linPass[i] = line(on, Indexed("linPass", i), Qt::black);
        shpPlayer[i] = shape(on, Indexed("shpPlayer", i));
        Marker(shpPlayer[i], QColor(0, 255, 255));
        for (int k = 0; k < 4; ++k) {
            // The name carries the piece code, not the array index: k = 0 is named shpPly3 and
            // belongs to piece 3.
            const QByteArray name = "shpPly" + QByteArray::number(k + 3);
            shpPly[k][i] = shape(on, Indexed(name.constData(), i));
            Marker(shpPly[k][i], kOppColour[k]);
            const QByteArray lineName = "linPly" + QByteArray::number(k + 3);
            linPly[k][i] = line(on, Indexed(lineName.constData(), i), kOppColour[k]);
        }
        for (int code = 0; code < kPassPieceCount; ++code) {
            auto* img = new PieceImage(on);
            img->setObjectName(Indexed(kPieceName[code], i));
            img->resize(code == kPassBall ? 7 : 11, code == kPassBall ? 7 : 11);
            imgPiece[code][i] = img;
            // The handler captures the piece code and the picture by value, because both loop
            // variables are gone when the mouse event arrives. The three mouse signals feed one
            // shared drag, whichever picture they come from.
            connect(img, &PieceImage::MouseDown, this,
                    [this, code, i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                        Piece_MouseDown(code, i, x, y);
                    });
            connect(img, &PieceImage::MouseMove, this,
                    [this, code, i](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
                        Piece_MouseMove(code, i, x, y);
                    });
            connect(img, &PieceImage::MouseUp, this,
                    [this, code, i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                        Piece_MouseUp(code, i, x, y);
                    });
        }
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The animation asks for an event each 10 ms; a coarse timer could drift from that and make
    // the frames uneven. The timer is only created here and is started by the play button.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &frmPassAnalysis::Timer1_Timer);
}

// ---- pieces -------------------------------------------------------------------

void frmPassAnalysis::SizePieceImages()
{
    // The images on the right picture are the reference: the ball's size is copied to the left
    // picture, and the passer's size is given to every player on both. The half sizes must be
    // refreshed with them, as all placing and StorePieceCentre convert between corner and centre
    // with them.
    BallImgW = Whole(imgPiece[kPassBall][0]->width());
    BallImgH = Whole(imgPiece[kPassBall][0]->height());
    imgPiece[kPassBall][1]->resize(BallImgW, BallImgH);
    const int w = imgPiece[kPassPasser][0]->width();
    const int h = imgPiece[kPassPasser][0]->height();
    for (int code = 1; code < kPassPieceCount; ++code)
        for (int i = 0; i < 2; ++i)
            imgPiece[code][i]->resize(w, h);
    m_model.PlayerImgW = w;
    m_model.PlayerImgH = h;
    BallHalfW = RoundToInt(BallImgW / 2.0);
    BallHalfH = RoundToInt(BallImgH / 2.0);
    PlayerHalfW = RoundToInt(w / 2.0);
    PlayerHalfH = RoundToInt(h / 2.0);
}

// The reverse of placing an image: the centre is read back from the right picture's control as
// corner plus half size. A ball image at left 100 with half width 4 gives 104. Control positions
// are whole pixels, so the stored centre is whole too.
void frmPassAnalysis::StorePieceCentre(int code)
{
    if (code < 0 || code >= kPassPieceCount)
        return;
    const QWidget* img = imgPiece[code][0];
    const bool ball = code == kPassBall;
    m_model.PiecePos[code] = {float(img->x() + (ball ? BallHalfW : PlayerHalfW)),
                              float(img->y() + (ball ? BallHalfH : PlayerHalfH))};
}

// Each raise puts a control above its siblings, so the order of calls is the stacking from bottom
// to top: rings, markers, keeper, players, ball. The ball comes last so that it can still be
// grabbed where it overlaps a player. The lines are not raised and stay beneath.
void frmPassAnalysis::StackPieceShapes()
{
    for (ShapeControl* s : shpBR)
        s->raise();
    for (int i = 0; i < 2; ++i) {
        shpPlayer[i]->raise();
        for (int k = 0; k < 4; ++k)
            shpPly[k][i]->raise();
        imgPiece[kPassKeeper][i]->raise();
        for (int code = 1; code <= 8; ++code)
            imgPiece[code][i]->raise();
        imgPiece[kPassBall][i]->raise();
    }
}

// Puts every image and marker at its stored centre on both pictures and shrinks the run lines.
// Frames place the controls by the moving positions instead, so this is also what brings them back
// when an animation starts, is reset or a drag begins.
void frmPassAnalysis::PlaceAllPieces()
{
    const PassModel& m = m_model;
    for (int i = 0; i < 2; ++i) {
        const PointXY b = m.PiecePos[kPassBall], r = m.PiecePos[kPassReceiver];
        linPass[i]->SetEnds(b.x, b.y, r.x, r.y);
        PlaceAt(imgPiece[kPassBall][i], b.x - BallHalfW, b.y - BallHalfH);
        for (int code = 1; code < kPassPieceCount; ++code)
            PlaceAt(imgPiece[code][i], m.PiecePos[code].x - PlayerHalfW, m.PiecePos[code].y - PlayerHalfH);
        PlaceAt(shpPlayer[i], r.x - 3, r.y - 3);
        for (int k = 0; k < 4; ++k)
            PlaceAt(shpPly[k][i], m.PiecePos[k + 3].x - 3, m.PiecePos[k + 3].y - 3);
    }
    for (int k = 1; k <= 4; ++k)
        CollapseOpponentLine(k);
}

// Takes k from 1 to 4, as the model counts opponents. For k = 1 the centre is PiecePos[3] and the
// line is linPly[0]. With both ends on the centre the line has no length, while its visibility is
// left alone.
void frmPassAnalysis::CollapseOpponentLine(int k)
{
    const PointXY c = m_model.PiecePos[k + 2];
    for (int i = 0; i < 2; ++i)
        linPly[k - 1][i]->SetEnds(c.x, c.y, c.x, c.y);
}

// Run after the pass cases are recomputed in a drag step. Ball and passer are placed again because
// moving one of them, or the receiver, can shift the other; the receiver only gets a new facing
// picture, since the drag has already placed it.
void frmPassAnalysis::ImagePlayer1Player2PictureSet()
{
    const PassModel& m = m_model;
    const PointXY b = m.PiecePos[kPassBall], r = m.PiecePos[kPassReceiver], p = m.PiecePos[kPassPasser];
    for (int i = 0; i < 2; ++i) {
        linPass[i]->SetEnds(b.x, b.y, r.x, r.y);
        PlaceAt(imgPiece[kPassBall][i], b.x - BallHalfW, b.y - BallHalfH);
        PlaceAt(imgPiece[kPassPasser][i], p.x - PlayerHalfW, p.y - PlayerHalfH);
    }
    const ImageList& team = gIconStore.ImageTeam1[0];
    for (int i = 0; i < 2; ++i) {
        imgPiece[kPassPasser][i]->SetPicture(team.Image(m.PasserFacingIndex()));
        imgPiece[kPassReceiver][i]->SetPicture(team.Image(m.ReceiverFacingIndex()));
    }
}

// Covers the opponents, pieces 7 and 8 and the keeper. The passer and the receiver get their
// pictures from ImagePlayer1Player2PictureSet, and other codes are ignored.
void frmPassAnalysis::SetFacingPicture(int code)
{
    if (code < 3 || code > 9)
        return;
    const QImage* image = FacingList(code).Image(m_model.FacingIndex(code));
    for (int i = 0; i < 2; ++i)
        imgPiece[code][i]->SetPicture(image);
}

// Recomputes only what depends on the moved piece. Codes 0 to 2 change the pass itself, so all
// opponents are scanned again and every facing from 3 to 9 is renewed. An opponent affects the
// cases and the four opponents' facings; codes 7 to 9 affect only their own picture.
void frmPassAnalysis::RefreshMovedPiece(int code)
{
    if (code >= 0 && code <= 2) {
        m_model.ScanAllOpponents();
        for (int c = 3; c <= 6; ++c)
            SetFacingPicture(c);
        for (int c = 7; c <= 9; ++c)
            SetFacingPicture(c);
    } else if (code >= 3 && code <= 6) {
        m_model.ComputeCasesAndTargets();
        for (int c = 3; c <= 6; ++c)
            SetFacingPicture(c);
    } else if (code >= 7 && code <= 9) {
        SetFacingPicture(code);
    }
}

// ---- overlays -------------------------------------------------------------------

void frmPassAnalysis::DrawDangerCase()
{
    const PassModel& m = m_model;
    const int k = m.CaseNo;
    CircleAt(shpBR[0], m.DangerCentre[0].x, m.DangerCentre[0].y, m.DangerRadiusPx[0]);
    // No tangent exists from a point inside the circle, so the cone is skipped there and the lines
    // keep their former ends.
    if (Distance(m.DangerCentre[0], m.DangerApex[0]) > m.DangerRadiusPx[0])
        ConeFrom(linBR1[0], linBR1[1], m.DangerApex[0], m.DangerCentre[0], m.DangerRadiusPx[0]);
    // The case number is checked before it is used as an index, and a case without a radius leaves
    // its ring and lines as they were.
    if (k >= 0 && k <= 4 && m.DangerRadiusPx[k] > 0.0f) {
        CircleAt(shpBR[5], m.DangerCentre[k].x, m.DangerCentre[k].y, m.DangerRadiusPx[k]);
        if (Distance(m.DangerCentre[k], m.DangerApex[k]) > m.DangerRadiusPx[k])
            ConeFrom(linBR2[0], linBR2[1], m.DangerApex[k], m.DangerCentre[k], m.DangerRadiusPx[k]);
    }
}

// Rebuilds the static view: the reaches are computed by the scans, then the base rings and cone
// are drawn, then those of the chosen case. For opponent k the centre is PiecePos[k + 2], the base
// ring shpBR[k] and the case ring shpBR[k + 5]; k = 2 gives piece 4 with rings 2 and 7.
void frmPassAnalysis::ShowBallReachCircle()
{
    PassModel& m = m_model;
    for (int k = 1; k <= 4; ++k) {
        // Cleared before the scans, so that no reach from an earlier position can remain on an
        // opponent the scans give no value.
        m.Opp[k].ReachBase = 0.0f;
        m.Opp[k].ReachCase = 0.0f;
    }
    m.RunReachScans();
    // A case number outside 0 to 4 falls back to the base case, which keeps the array accesses
    // below in bounds.
    const int c = m.CaseNo >= 0 && m.CaseNo <= 4 ? m.CaseNo : 0;
    const float r0 = m.Scale * m.DangerRadius[0];
    CircleAt(shpBR[0], m.DangerCentre[0].x, m.DangerCentre[0].y, r0);
    ConeFrom(linBR1[0], linBR1[1], m.DangerApex[0], m.DangerCentre[0], r0);
    for (int k = 1; k <= 4; ++k)
        CircleAt(shpBR[k], m.PiecePos[k + 2].x, m.PiecePos[k + 2].y, m.Opp[k].ReachBase);
    const float rk = m.Scale * m.DangerRadius[c];
    CircleAt(shpBR[5], m.DangerCentre[c].x, m.DangerCentre[c].y, rk);
    if (rk > 0.0f) {
        ConeFrom(linBR2[0], linBR2[1], m.DangerApex[c], m.DangerCentre[c], rk);
    } else {
        // Without a radius there is no cone, so both lines collapse onto the apex instead of
        // keeping the previous case's shape.
        for (LineControl* l : linBR2)
            l->SetEnds(m.DangerApex[c].x, m.DangerApex[c].y, m.DangerApex[c].x, m.DangerApex[c].y);
    }
    for (int k = 1; k <= 4; ++k)
        CircleAt(shpBR[k + 5], m.PiecePos[k + 2].x, m.PiecePos[k + 2].y, m.Opp[k].ReachCase);
}

void frmPassAnalysis::ResetBasicReachCircles()
{
    for (int k = 1; k <= 4; ++k)
        CircleAt(shpBR[k], m_model.PiecePos[k + 2].x, m_model.PiecePos[k + 2].y, 0.0f);
}

// Empties the case rings without hiding them. When an automatic run ends the rings become visible
// again by the check boxes, and this keeps reaches from before the run from reappearing.
void frmPassAnalysis::ResetCaseReachCircles()
{
    for (int k = 1; k <= 4; ++k)
        CircleAt(shpBR[k + 5], m_model.PiecePos[k + 2].x, m_model.PiecePos[k + 2].y, 0.0f);
}

// The colour also goes into both canvases, because the automatic animation draws circles straight
// into the pictures instead of using the ring controls. The base rings and linBR1 keep their own
// colour.
void frmPassAnalysis::CaseColourToOverlays()
{
    for (PictureBox* p : {picPitch, picPitch2}) {
        p->Canvas().ForeColor = CaseLineColor;
        p->Canvas().FillColor = CaseLineColor;
    }
    shpBR[5]->BorderColor = CaseLineColor;
    for (int k = 6; k <= 9; ++k)
        shpBR[k]->BorderColor = CaseLineColor;
    for (ShapeControl* s : shpBR)
        s->update();
    for (LineControl* l : linBR2) {
        l->BorderColor = CaseLineColor;
        l->Refresh();
    }
}

// Takes k from 0 to 3, the check box index: k = 0 stands for piece 3 and Opp[1]. Active is -1 or
// 0, and code that reads it tests for nonzero. The reach rings are not touched here;
// ShowOpponentRange decides on those.
void frmPassAnalysis::ShowOpponent(int k)
{
    const bool shown = chkAite[k]->isChecked();
    for (int i = 0; i < 2; ++i) {
        imgPiece[k + 3][i]->setVisible(shown);
        shpPly[k][i]->setVisible(shown);
        linPly[k][i]->setVisible(shown);
    }
    m_model.Opp[k + 1].Active = shown ? -1 : 0;
}

// A ring needs both the opponent's own check box and the shared range switch, so this has to run
// again after either changes.
void frmPassAnalysis::ShowOpponentRange(int k)
{
    const bool shown = chkAite[k]->isChecked() && RangeShown[0] == 1;
    shpBR[k + 1]->setVisible(shown);
    shpBR[k + 6]->setVisible(shown);
}

void frmPassAnalysis::ShowBallRange()
{
    const bool shown = RangeShown[1] == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{shpBR[0], linBR1[0], linBR1[1], shpBR[5], linBR2[0], linBR2[1]})
        w->setVisible(shown);
}

// Only the controls are hidden; RangeShown keeps the user's choice, from which EndAutoAnimation
// restores the view.
void frmPassAnalysis::HideCaseRange()
{
    for (QWidget* w : std::initializer_list<QWidget*>{shpBR[5], linBR2[0], linBR2[1]})
        w->setVisible(false);
    for (int k = 6; k <= 9; ++k)
        shpBR[k]->setVisible(false);
}

// Takes 0 for the opponents' ranges or 1 for the ball's; chkRange has just these two elements,
// although RangeShown has a third.
void frmPassAnalysis::SetRangeShown(int k)
{
    RangeShown[k] = chkRange[k]->isChecked() ? 1 : 0;
    if (k == 0) {
        for (int j = 0; j < 4; ++j)
            ShowOpponentRange(j);
    } else {
        ShowBallRange();
    }
}

// ---- frames ---------------------------------------------------------------------

void frmPassAnalysis::PlaceBallImages()
{
    for (int i = 0; i < 2; ++i)
        PlaceAt(imgPiece[kPassBall][i], m_model.BallNowX - BallHalfW, m_model.BallNowY - BallHalfH);
}

void frmPassAnalysis::PlaceReceiverImages()
{
    const float x = m_model.ReceiverNowX, y = m_model.ReceiverNowY;
    for (int i = 0; i < 2; ++i) {
        PlaceAt(imgPiece[kPassReceiver][i], x - PlayerHalfW, y - PlayerHalfH);
        PlaceAt(shpPlayer[i], x - 3, y - 3);
    }
}

// Shows opponent k, 1 to 4, at its run position for the current frame, with a line from its stored
// centre. Shared by the slider and the automatic animation, which differ in how the reach is
// shown.
void frmPassAnalysis::ShowOpponentReach(int k)
{
    PassModel& m = m_model;
    OppState& o = m.Opp[k];
    m.OpponentRunPoint(k);
    const PointXY c = m.PiecePos[k + 2];
    // The right picture moves the player image and the left one moves the marker. The other
    // control of each pair stays at the start, so both ends of the run remain visible.
    PlaceAt(imgPiece[k + 2][0], o.NowX - PlayerHalfW, o.NowY - PlayerHalfH);
    PlaceAt(shpPly[k - 1][1], o.NowX - 3, o.NowY - 3);
    for (int i = 0; i < 2; ++i)
        linPly[k - 1][i]->SetEnds(c.x, c.y, o.NowX, o.NowY);
    // With no run in progress the ring control is resized, so each frame replaces the last. During
    // a run a circle is painted into the right picture, and successive frames leave their circles
    // there; the base case uses its own reach.
    if (AnimRunning == 0) {
        CircleAt(shpBR[k + 5], c.x, c.y, o.ReachCase);
    } else if (RangeShown[0] == 1 && o.Active != 0) {
        PictureCanvas& right = picPitch->Canvas();
        right.Circle(c.x, c.y, m.CaseNo == 0 ? o.ReachBase : o.ReachCase);
    }
}

// The slider position is handed to the model, which supplies the positions and radii for that
// moment; the ball, receiver, case cone and opponents are then drawn from them. Unlike the
// automatic animation it works with controls only.
void frmPassAnalysis::ShowManualFrame()
{
    PassModel& m = m_model;
    SliderValue = short(Slider1->value());
    m.ManualFrame(SliderValue);
    const int c = m.CaseNo >= 0 && m.CaseNo <= 4 ? m.CaseNo : 0;
    PlaceBallImages();
    PlaceReceiverImages();
    const PointXY ball{m.BallNowX, m.BallNowY};
    if (m.gAnimRunTime > 0.0) {
        const float r = m.ReachRadiusPx[c];
        CircleAt(shpBR[5], ball.x, ball.y, r);
        if (Distance(ball, m.DangerApex[c]) > r)
            ConeFrom(linBR2[0], linBR2[1], m.DangerApex[c], ball, r);
    } else {
        CircleAt(shpBR[5], ball.x, ball.y, 0.0f);
        // Before the running time begins there is no reach, so each line shrinks to its own
        // starting point.
        for (LineControl* l : linBR2)
            l->SetEnds(l->X1(), l->Y1(), l->X1(), l->Y1());
    }
    for (int k = 1; k <= 4; ++k)
        ShowOpponentReach(k);
}

// ---- automatic animation -------------------------------------------------------------

qint64 frmPassAnalysis::RunMs() const
{
    // The finished stretches plus the current one if the timer runs. With 500 ms stored, a resume
    // at clock 9000 and a reading at 9200, the result is 700; during a pause it stays at the
    // stored sum.
    return m_runMsBefore + (Timer1->isActive() ? MonotonicMs() - m_runSince : 0);
}

// One button with three states: idle starts a run, running pauses it, paused resumes it.
// AnimRunning tells idle from the rest and the timer's activity tells running from paused.
void frmPassAnalysis::btnPlay_Click()
{
    // An interception leaves the pass lines red, so they are set back to black on each press.
    for (LineControl* l : linPass) {
        l->BorderColor = Qt::black;
        l->Refresh();
    }
    if (AnimRunning == 0) {
        btnPlay->setText(QStringLiteral("停止"));
        RunAutoAnimation();
    } else if (Timer1->isActive()) {
        btnPlay->setText(QStringLiteral("再開"));
        // The time must be taken before the timer stops, because RunMs leaves out the current
        // stretch once the timer is inactive.
        m_runMsBefore = RunMs();
        Timer1->stop();
    } else {
        btnPlay->setText(QStringLiteral("停止"));
        // A new start mark keeps the length of the pause out of the running time.
        m_runSince = MonotonicMs();
        Timer1->start();
    }
}

// Prepares a run in order: the case overlays are hidden, the last interception result is wiped,
// the model is switched to the case, the pieces return to their stored places, and only then are
// the counters zeroed and the timer started.
void frmPassAnalysis::RunAutoAnimation()
{
    PassModel& m = m_model;
    const int k = m.CaseNo >= 0 && m.CaseNo <= 4 ? m.CaseNo : 0;
    HideCaseRange();
    lblIntercept[k]->setPalette([&] {
        QPalette pal = lblIntercept[k]->palette();
        pal.setColor(QPalette::Window, Qt::white);
        return pal;
    }());
    lblIntercept[k]->setText(QStringLiteral(" "));
    m.ShowDangerCase(k);
    DrawDangerCase();
    ResetCaseReachCircles();
    PlaceAllPieces();
    m.StartAutoFrames();
    for (PictureBox* p : {picPitch, picPitch2}) {
        // Circles painted during the run are filled; EndAutoAnimation sets the canvases back to
        // transparent.
        p->Canvas().FillStyle = PictureCanvas::FillSolid;
        p->Canvas().DrawWidth = 1;
    }
    AnimRunning = 1;
    gTimerTicks = 0;
    gTicksSeen = 0;
    // The length of one tick in seconds, handed to the model with the tick count. It must agree
    // with the division by 10 ms in Timer1_Timer.
    gPointSeconds = 0.01;
    m_runMsBefore = 0;
    m_runSince = MonotonicMs();
    Timer1->setInterval(10);
    Timer1->start();
}

void frmPassAnalysis::Timer1_Timer()
{
    // Ignores an event that arrives when the run has ended or is paused.
    if (AnimRunning == 0 || !Timer1->isActive())
        return;
    // Ticks of 0.01 s from the animation's own clock, which stands while it
    // is paused; a late timer event catches up to the time.
    gTimerTicks = int(std::min<qint64>(RunMs() / 10, 32767));
    // Draws at most one frame per tick. At 57 ms the tick is 5; an event at 59 ms is still tick 5
    // and is dropped, while one at 83 ms goes straight to tick 8.
    if (gTimerTicks <= gTicksSeen)
        return;
    PassModel& m = m_model;
    gTicksSeen = gTimerTicks;
    const PassModel::AutoFrame f = m.AutoAnimationFrame(gTimerTicks, gPointSeconds);
    // The slider counts hundredths of a second, so 1.25 s elapsed puts it at 125, held within its
    // limits.
    Slider1->setValue(int(RoundInRange(m.gAnimElapsed * 100.0, Slider1->minimum(), Slider1->maximum())));
    PlaceBallImages();
    PlaceReceiverImages();
    if (m.gAnimRunTime > 0.0) {
        if (RangeShown[1] == 1)
            picPitch2->Canvas().Circle(m.BallNowX, m.BallNowY, m.ReachRadiusPx[0]);
        // Only opponents the model reports as stepped in this frame get a new position and circle.
        for (int k = 1; k <= 4; ++k)
            if (f.stepped[k])
                ShowOpponentReach(k);
    }
    // Checked after drawing, so the frame of the interception or arrival is still shown.
    if (f.intercepted || m.AutoAnimationArrived())
        EndAutoAnimation(f.intercepted);
}

// Ends a run for every cause. Only an interception turns the pass lines red and writes the time
// into the label of the case, 0.5 s appearing as 0.50; the rest returns the canvases, overlays and
// button to the idle state.
void frmPassAnalysis::EndAutoAnimation(bool intercepted)
{
    const int k = m_model.CaseNo >= 0 && m_model.CaseNo <= 4 ? m_model.CaseNo : 0;
    if (intercepted) {
        for (LineControl* l : linPass) {
            l->BorderColor = QColor(255, 0, 0);
            l->Refresh();
        }
        QPalette pal = lblIntercept[k]->palette();
        pal.setColor(QPalette::Window, QColor(255, 128, 128));
        lblIntercept[k]->setPalette(pal);
        lblIntercept[k]->setText(FormatFixed(m_model.gAnimElapsed, QStringLiteral("##0.00")));
    }
    Timer1->stop();
    for (PictureBox* p : {picPitch, picPitch2})
        p->Canvas().FillStyle = PictureCanvas::FillTransparent;
    AnimRunning = 0;
    // Brings back the case overlays hidden at the start of the run, as far as the check boxes ask
    // for them.
    for (int j = 0; j < 4; ++j)
        ShowOpponentRange(j);
    ShowBallRange();
    btnPlay->setText(QStringLiteral("自動アニメ"));
}

void frmPassAnalysis::ResetAnimationView()
{
    // A run in progress ends here, as it would at its last frame but
    // without an interception.
    if (AnimRunning != 0)
        EndAutoAnimation(false);
    Timer1->stop();
    AnimRunning = 0;
    btnPlay->setText(QStringLiteral("自動アニメ"));
    PlaceAllPieces();
    ShowBallReachCircle();
    SliderValue = 0;
    // The maximum is set first, since it follows the current pass, and the value then goes to the
    // start of the range.
    Slider1->setMaximum(m_model.SliderMax);
    Slider1->setValue(Slider1->minimum());
    // A maximum of 0 would divide by zero, so the fraction is 0 then.
    m_model.gPassFraction = m_model.SliderMax > 0 ? double(Slider1->value()) / m_model.SliderMax : 0.0;
}

// ---- dragging -------------------------------------------------------------------------

void frmPassAnalysis::Piece_MouseDown(int code, int index, float x, float y)
{
    DragItem = short(code);
    const bool toCentre = code == kPassBall || code == kPassReceiver || (code >= 3 && code <= 6) || code == kPassKeeper;
    if (toCentre) {
        PictureBox* picture = index == 0 ? picPitch : picPitch2;
        const PointXY c = m_model.PiecePos[code];
        // PiecePos is in picture pixels, so the picture's offset in the window is added before
        // mapping to the screen.
        const QPoint at(picture->x() + RoundToInt(c.x), picture->y() + RoundToInt(c.y));
        QCursor::setPos(mapToGlobal(at));
    }
    // The value 10 arms the drag; moves and the release are acted on only while it is set, so
    // moving over a piece without a press does nothing.
    gPieceDragArmed = 10;
    DragGrabX = x;
    DragGrabY = y;
    // A frame may have left the images away from their stored centres, so the drag begins from the
    // stored places.
    PlaceAllPieces();
}

void frmPassAnalysis::Piece_MouseMove(int code, int, float x, float y)
{
    DragItem = short(code);
    if (gPieceDragArmed == 10)
        ItemDragStep(x, y);
}

void frmPassAnalysis::Piece_MouseUp(int code, int, float x, float y)
{
    DragItem = short(code);
    // One last step takes in the release position before the drag is disarmed.
    if (gPieceDragArmed == 10)
        ItemDragStep(x, y);
    gPieceDragArmed = 0;
}

// The order matters: the move stores the new centre, the cases are computed from it, and the
// images, facings, reach circles and labels then show the results. Each mouse move repeats the
// whole chain.
void frmPassAnalysis::ItemDragStep(float x, float y)
{
    DragMoveItem(x, y);
    m_model.ComputePassCases();
    ImagePlayer1Player2PictureSet();
    RefreshMovedPiece(DragItem);
    ShowBallReachCircle();
    ShowLabels();
    DrawLegend();
}

void frmPassAnalysis::DragMoveItem(float x, float y)
{
    const int code = DragItem;
    if (code < 0 || code >= kPassPieceCount)
        return;
    PassModel& m = m_model;
    for (int i = 0; i < 2; ++i) {
        QWidget* img = imgPiece[code][i];
        // The mouse position is relative to the image, which moves along, so the shift is the
        // distance from the grab point. Grabbed at 3 and now at 8, an image at 100 goes to 105.
        // Both pictures move alike.
        PlaceAt(img, img->x() + x - DragGrabX, img->y() + y - DragGrabY);
    }
    switch (code) {
    case kPassBall:
        StorePieceCentre(kPassBall);
        // Ball and passer are kept as a pair: moving the ball or the receiver places the passer
        // anew, and moving the passer places the ball.
        m.PlacePasserBehindBall();
        break;
    case kPassPasser:
        StorePieceCentre(kPassPasser);
        m.PlaceBallBeforePasser();
        break;
    case kPassReceiver:
        for (int i = 0; i < 2; ++i)
            PlaceAt(shpPlayer[i], imgPiece[kPassReceiver][i]->x() + 4, imgPiece[kPassReceiver][i]->y() + 4);
        StorePieceCentre(kPassReceiver);
        m.PlacePasserBehindBall();
        break;
    case 3: case 4: case 5: case 6: {
        const int k = code - 2;
        PlaceAt(shpPly[k - 1][0], imgPiece[code][0]->x() + 4, imgPiece[code][0]->y() + 4);
        // Copied from the right picture's marker so that both pictures agree to the pixel.
        shpPly[k - 1][1]->move(shpPly[k - 1][0]->pos());
        CollapseOpponentLine(k);
        StorePieceCentre(code);
        break;
    }
    default:
        StorePieceCentre(code);
        break;
    }
}

}  // namespace kv
