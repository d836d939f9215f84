/*
 * Creates the pitch picture, scroll bars, markers and overlay controls that boards have in common,
 * gives the motion engine access to a board's controls, and records which board is current.
 * LoadPitchPictures has to run before LoadPieceMarkers, because the markers and overlays are made
 * as children of Picture1. The engine's calls arrive through gMotionBoard and the shared board
 * code's through gBoardForm; RegisterBoard points both at the same object. A control the board
 * does not have is null, so the setters here test for it and do nothing.
 */
#include "board/ui/BoardForm.h"

#include "board/ui/Overlays.h"
#include "board/ui/Markers.h"

#include "board/BoardState.h"
#include "platform/ui/Controls.h"
#include "render/ui/PictureBox.h"
#include "board/ui/BoardWork.h"
#include "board/ui/PitchViewport.h"
#include "scene/PitchView.h"
#include "scene/MotionState.h"
#include "app/NavState.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace kv {

BoardForm::BoardForm(QWidget* form, const QString& formName)
    : m_form(form), m_formName(formName)
{
}

BoardForm::~BoardForm()
{
    // May be a second call after the window's own unload. UnregisterBoard compares pointers, so
    // the repeat changes nothing and a board registered since then stays current.
    UnregisterBoard(this);
}

void BoardForm::FillKeyPositionCombo(short point)
{
    // The kv:: prefix is needed: inside the class the plain name finds this one-argument member
    // and hides the shared function that takes the combo.
    if (cmbSpPos)
        kv::FillKeyPositionCombo(cmbSpPos, point);
}

void BoardForm::SetKeyMarkColor(int point, const QColor& color)
{
    if (PieceLabel* mark = lblKeyFr1.At(point))
        mark->SetBackColor(color);
}

void BoardForm::SetKeyButtonVisible(int point, bool visible)
{
    if (QPushButton* b = btnKeyFr6.At(point))
        b->setVisible(visible);
}

bool BoardForm::CurveChecked() const
{
    return chkCurve && chkCurve->isChecked();
}

void BoardForm::SetCurveButtonEnabled(int index, bool enabled)
{
    if (QPushButton* b = btnCurve.At(index))
        b->setEnabled(enabled);
}

PieceSelection BoardForm::Selection() const
{
    // A copy of the global selection at this moment; later selection changes do not reach it.
    PieceSelection s;
    s.kind = gSelectedPiece.kind;
    s.team1Player = gSelectedPiece.team1Player;
    s.team2Player = gSelectedPiece.team2Player;
    s.keyPoint = gSelectedPiece.keyPoint;
    return s;
}

PointXY BoardForm::MetresToPixels(PointXY metres) const
{
    PointXY px;
    PitchToPixel(metres.x, metres.y, px.x, px.y);
    return px;
}

QPoint BoardForm::PictureOrigin(const QWidget* picture) const
{
    if (!picture)
        return {};
    const QWidget* holder = picture->parentWidget();
    // Directly on the form, or outside it, pos() is the answer; mapTo needs an ancestor. Otherwise
    // the holder's offset is added: a picture at (-20, -30) in a viewport at (0, 100) gives (-20,
    // 70).
    if (!holder || holder == m_form || !m_form || !m_form->isAncestorOf(picture))
        return picture->pos();
    return picture->mapTo(m_form, QPoint(0, 0));
}

void BoardForm::MovePicture(QWidget* picture, int left, int top) const
{
    if (!picture)
        return;
    const QWidget* holder = picture->parentWidget();
    // The inverse of PictureOrigin: board coordinates become the holder's. A request for (-20, 70)
    // with the holder at (0, 100) moves the picture to (-20, -30).
    QPoint place(left, top);
    if (holder && holder != m_form && m_form && m_form->isAncestorOf(holder))
        place -= holder->mapTo(m_form, QPoint(0, 0));
    picture->move(place);
}

void RegisterBoard(BoardForm* board)
{
    // The name matters as much as the pointers: the shared code compares gActiveFormName to tell
    // viewer, editor and strategy board apart.
    gActiveFormName = board->FormName();
    gBoardForm = board;
    gMotionBoard = board;
    SetAnalysisOverlayPlacer(PlaceAnalysisOverlays);
}

void UnregisterBoard(BoardForm* board)
{
    // Each pointer is cleared on its own and only while it still names this board, so a late close
    // cannot remove its successor. gActiveFormName is left as it is.
    if (gBoardForm == board)
        gBoardForm = nullptr;
    if (gMotionBoard == board)
        gMotionBoard = nullptr;
}

PitchViewport* BoardForm::LoadPitchPictures(QWidget* form)
{
    auto* viewport = Named(new PitchViewport(form), QStringLiteral("picViewport"));
    // The viewport keeps the visible size and clips its children, so the picture can grow beyond
    // it and be scrolled by moving it inside.
    viewport->setGeometry(0, gPictureTop, kVisiblePitchWidth, kVisiblePitchHeight);
    Picture1 = Named(new PictureBox(viewport), QStringLiteral("Picture1"));
    Picture1->SetPictureSize(kVisiblePitchWidth, kVisiblePitchHeight);
    Picture1->move(0, 0);
    Picture1->Canvas().SetBackColor(QColor(0, 0xC0, 0));
    picPitch = Named(new PictureBox(viewport), QStringLiteral("picPitch"));
    picPitch->hide();
    Picture2 = Named(new PictureBox(form), QStringLiteral("Picture2"));
    Picture2->hide();
    return viewport;
}

void BoardForm::LoadPitchScrollBars(QWidget* form, int formWidth)
{
    HScroll1 = Named(new QScrollBar(Qt::Horizontal, form), QStringLiteral("HScroll1"));
    HScroll1->setGeometry(0, gPictureTop + kVisiblePitchHeight, kVisiblePitchWidth, 17);
    VScroll1 = Named(new QScrollBar(Qt::Vertical, form), QStringLiteral("VScroll1"));
    VScroll1->setGeometry(kVisiblePitchWidth, gPictureTop, formWidth - kVisiblePitchWidth, kVisiblePitchHeight);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(1, 100);
        bar->setSingleStep(20);
        bar->setPageStep(20);
        bar->setValue(50);
        bar->hide();
    }
}

void BoardForm::LoadPieceMarkers()
{
    imgBall = Named(new PieceImage(Picture1), QStringLiteral("imgBall"));
    imgBall->resize(12, 12);
    imgPly1.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly1", 0)));
    imgPly2.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly2", 0)));
    for (int t = 1; t <= 2; ++t) {
        auto* p = new PictureBox(Picture1);
        p->setObjectName(Indexed(t == 1 ? "picPly1" : "picPly2", 0));
        p->SetPictureSize(17, 17);
        p->Canvas().SetBackColor(QColor(255, 255, 255));
        p->Canvas().FillStyle = PictureCanvas::FillSolid;
        p->Canvas().ForeColor = QColor(0, 0, 0);
        (t == 1 ? picPly1 : picPly2).Load(0, p);
    }
    lblPly1.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly1", 0)));
    lblPly2.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly2", 0)));
    // An explicit hide keeps these element 0 markers hidden when their parent is shown. The list
    // type is spelled out because the pointers have three different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{imgPly1[0], imgPly2[0], picPly1[0], picPly2[0], lblPly1[0], lblPly2[0]})
        w->hide();
    picPlayerAngle = Named(new PictureBox(Picture1), QStringLiteral("picPlayerAngle"));
    picPlayerAngle->SetPictureSize(90, 90);
    picPlayerAngle->hide();
    Image1 = Named(new PieceImage(picPlayerAngle), QStringLiteral("Image1"));
    lblCoach = Named(new QLabel(Picture1), QStringLiteral("lblCoach"));
    lblCoach->hide();
    LoadPitchOverlayControls();
    // The handles exist only after LoadPitchOverlayControls, so their size is set here.
    for (int i = 0; i < 5; ++i)
        lblPos[i]->resize(8, 8);
}

void BoardForm::LoadPitchOverlayControls()
{
    auto lines = [&](ControlArray<LineControl>& arr, const char* name, int count) {
        for (int i = 0; i < count; ++i) {
            auto* l = Named(new LineControl(Picture1), Indexed(name, i));
            l->hide();
            arr.Load(i, l);
        }
    };
    lines(linShoot, "linShoot", 2);
    lines(linOffSide, "linOffSide", 2);
    lines(linLink, "linLink", 8);
    lines(linDefense, "linDefense", 2);
    lines(linView, "linView", 2);
    linBall = Named(new LineControl(Picture1), QStringLiteral("linBall"));
    linBall->hide();
    linZukei = Named(new LineControl(Picture1), QStringLiteral("linZukei"));
    linZukei->hide();
    auto shapes = [&](ControlArray<ShapeControl>& arr, const char* name, int count) {
        for (int i = 0; i < count; ++i) {
            auto* s = Named(new ShapeControl(Picture1), Indexed(name, i));
            s->hide();
            arr.Load(i, s);
        }
    };
    shapes(shpCompact, "shpCompact", 2);
    shapes(shpSpace, "shpSpace", 5);
    for (int i = 0; i < 5; ++i) {
        auto* l = Named(new PieceLabel(Picture1), Indexed("lblPos", i));
        l->hide();
        lblPos.Load(i, l);
    }
}

}  // namespace kv
