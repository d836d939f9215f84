#include "board/ui/BoardForm.h"

#include "board/ui/Overlays.h"
#include "board/ui/Markers.h"

#include "board/BoardState.h"
#include "platform/ui/Controls.h"
#include "render/ui/PictureBox.h"
#include "board/ui/BoardWork.h"
#include "scene/PitchView.h"
#include "scene/MotionState.h"
#include "app/NavState.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

namespace kv {

BoardForm::BoardForm(QWidget* form, const QString& formName)
    : m_form(form), m_formName(formName)
{
}

BoardForm::~BoardForm()
{
    UnregisterBoard(this);
}

void BoardForm::FillKeyPositionCombo(short point)
{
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
    if (!holder || holder == m_form || !m_form || !m_form->isAncestorOf(picture))
        return picture->pos();
    return picture->mapTo(m_form, QPoint(0, 0));
}

void BoardForm::MovePicture(QWidget* picture, int left, int top) const
{
    if (!picture)
        return;
    const QWidget* holder = picture->parentWidget();
    QPoint place(left, top);
    if (holder && holder != m_form && m_form && m_form->isAncestorOf(holder))
        place -= holder->mapTo(m_form, QPoint(0, 0));
    picture->move(place);
}

void RegisterBoard(BoardForm* board)
{
    gActiveFormName = board->FormName();
    gBoardForm = board;
    gMotionBoard = board;
    SetAnalysisOverlayPlacer(PlaceAnalysisOverlays);
}

void UnregisterBoard(BoardForm* board)
{
    if (gBoardForm == board)
        gBoardForm = nullptr;
    if (gMotionBoard == board)
        gMotionBoard = nullptr;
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
