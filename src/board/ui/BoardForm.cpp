#include "board/ui/BoardForm.h"

#include "board/ui/Overlays.h"
#include "render/ui/Markers.h"

#include "board/BoardState.h"
#include "board/ui/BoardWork.h"
#include "render/PitchView.h"
#include "scene/MotionState.h"
#include "shell/NavState.h"

#include <QCheckBox>
#include <QPushButton>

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

}  // namespace kv
