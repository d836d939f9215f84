/*
 * Turns mouse work on the pitch picture into photo matching, curve bending and figure drawing, and
 * lets handles be dragged to adjust a matching. Presses go through PitchGazoMatch, which picks one
 * job by the global state; moves go through ShowCursorPosition, which stretches the line or curve
 * that is pending. The eight-click matching ends in EndCorrespondence, which solves the mapping or
 * starts over. Handle drags write gPitchCalibPoints and gPicCalibPoints, from which the mapping is
 * computed again while matching by marks. The handles must be loaded before the mouse is
 * connected, or they get no signals.
 */
#include "board/ui/PhotoMatchBoard.h"

#include "board/BoardState.h"
#include "board/FigureTool.h"
#include "board/PhotoMatch.h"
#include "board/PitchToolState.h"
#include "board/ui/BoardForm.h"
#include "platform/Dialogs.h"
#include "board/Photo.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoPanel.h"
#include "render/ui/PictureBox.h"
#include "scene/Curve.h"
#include "scene/MotionState.h"
#include "scene/Projective.h"
#include "app/NavState.h"

#include <QPainter>
#include <QPushButton>

namespace kv {

namespace {

const QColor kNextPlace = ColorFromBgr(0x80C0FF);
const QColor kPhotoDone = ColorFromBgr(0xC0FFC0);
const QColor kPitchDone = ColorFromBgr(0xFFFFFF);
// A handle is 13 pixels square, so its middle pixel lies 6 in from its left and top; placing
// subtracts this and reading adds it back.
constexpr float kHandleHalf = 6.0f;

BoardForm* Board()
{
    return gBoardForm;
}

PictureCanvas& Holder()
{
    // Stands in when no board or Picture2 exists, so callers get a canvas to draw on in any case;
    // static, because a reference to it is returned.
    static PictureCanvas fallback(1, 1);
    BoardForm* b = Board();
    return b && b->Picture2 ? b->Picture2->Canvas() : fallback;
}

void RedrawPhotoWork()
{
    BoardForm* b = Board();
    if (b && b->Picture1)
        PitchGazoDraw(b->Picture1->Canvas(), Holder());
}

void Mark(QLabel* label, const QColor& back, const QString& caption)
{
    // A null QString leaves the caption as it is; an empty but non-null one would clear it.
    SetLabelBack(label, back);
    if (label && !caption.isNull())
        label->setText(caption);
}

// Whether the board shows a button of the caption among its buttons that
// set a placement (its key-point buttons).
bool ShowsPlacementButton(const QString& caption)
{
    BoardForm* b = Board();
    QWidget* form = b ? b->Form() : nullptr;
    if (!form)
        return false;
    for (const QPushButton* button : form->findChildren<QPushButton*>())
        if (button->objectName().startsWith(QStringLiteral("btnKeyFr")) && button->text() == caption &&
            button->isVisibleTo(form))
            return true;
    return false;
}

// Runs after the eighth click. A refusal or a failed solve goes back to the first click through
// CalibStatusShow; a solved mapping is adopted for the current point's row and shown by placement
// mode 0.
void EndCorrespondence()
{
    BoardForm* b = Board();
    const MsgResult answer = MsgBox(CalibConfirmText(), MsgButtons::YesNo);
    if (answer != MsgResult::Yes) {
        MsgBox(CalibRetryText());
        CalibStatusShow();
        HideCorrespondenceHandles();
        return;
    }
    HideCorrespondenceMarks();
    if (CalibSolve()) {
        MsgBox(CalibSolvedText(ShowsPlacementButton(QStringLiteral("始点")), ShowsPlacementButton(QStringLiteral("設定"))));
        const short row = PhotoRowForCurrentPoint();
        AdoptSolvedMapping(row);
        for (int i = 0; i <= 1; ++i)
            if (QLabel* l = b->lblGpos.At(i))
                l->setText(QString::number(row));
        // Setting an option that is already on emits no toggled signal, so its handler is called
        // directly; otherwise the signal runs it. Either way mode 0 is applied with the mapping
        // adopted above.
        if (OptionOn(b->optPitchGazo, 0))
            OptPitchGazoClick(0);
        else
            SetOption(b->optPitchGazo, 0, true);
        GazoOptionsShow();
        if (b->fraGazoFile)
            b->fraGazoFile->hide();
        ShowAllPieces();
    } else {
        EnableElement(b->optPitchGazo, 0, false);
        EnableElement(b->optPitchGazo, 1, false);
        MsgBox(CalibFailedText());
        CalibStatusShow();
    }
}

void CorrespondenceClick(float x, float y)
{
    BoardForm* b = Board();
    // The caller has checked the board. Pairs count from 0 and labels from 1: for pair 0 the line
    // is linImg(0), the labels are lblGazo(1) and lblPitch(1), and the next photo label is
    // lblGazo(2).
    const CalibClickResult r = CalibClick(x, y);
    const short k = r.pair;
    LineControl* line = b->linImg.At(k);
    if (r.side == 1) {
        if (line) {
            // Both ends start on the photo click; ShowCursorPosition then pulls the second end
            // along until the pitch click fixes it.
            line->SetEnds(x, y, x, y);
            line->show();
        }
        Mark(b->lblGazo.At(k + 1), kPhotoDone, QStringLiteral("済"));
        Mark(b->lblPitch.At(k + 1), kNextPlace, QString());
    } else if (r.side == 2) {
        if (line)
            line->SetEnds(line->X1(), line->Y1(), x, y);
        Mark(b->lblPitch.At(k + 1), kPitchDone, QStringLiteral("済"));
        if (r.nextSide == 1)
            Mark(b->lblGazo.At(k + 2), kNextPlace, QString());
    }
    // After the eighth click no place is left to click: the line waits
    // blank while the confirmation is asked.
    if (b->lblSagyo && (!r.prompt.isEmpty() || r.sequenceDone))
        b->lblSagyo->setText(r.sequenceDone ? QStringLiteral(" ") : r.prompt);
    if (r.sequenceDone)
        EndCorrespondence();
}

void CurveClick(float x, float y)
{
    BoardForm* b = Board();
    if (b && b->Picture1) {
        // The trial curve was painted into the canvas itself, so the pitch is drawn afresh before
        // the click is taken.
        PictureCanvas& pitch = b->Picture1->Canvas();
        pitch.Cls();
        RedrawPitch(pitch);
    }
    CurvePickClick(x, y);
}

void FigureClick(float x, float y)
{
    BoardForm* b = Board();
    if (!b || !b->Picture1)
        return;
    // Read before the call, so the option cleared at the end is the one this click belonged to,
    // whatever the call leaves in gFigureTool.
    const short tool = gFigureTool;
    const FigureClickResult r = AddFigurePoint(b->Picture1->Canvas(), x, y, ButtonFaceColor());
    if (LineControl* band = b->linZukei) {
        switch (r.band) {
        case FigureClickResult::Band::Hide: band->hide(); break;
        case FigureClickResult::Band::StartAt:
            band->SetEnds(x, y, x, y);
            band->show();
            break;
        case FigureClickResult::Band::Leave: break;
        }
    }
    if (r.finished)
        SetOption(b->optZukei, tool, false);
}

// Repaints the whole pitch on each mouse move, since the previous trial curve is part of the image
// and can't be lifted off it. The bend point is stored even when the two ends coincide and no
// curve is drawn.
void TrialCurve(float x, float y)
{
    BoardForm* b = Board();
    if (!b || !b->Picture1)
        return;
    PictureCanvas& pitch = b->Picture1->Canvas();
    pitch.Cls();
    RedrawPitch(pitch);
    gCurveBendPx = PointXY{x, y};
    if (gCurveStartPx == gCurveEndPx)
        return;
    {
        // The painter lives in its own block so that it has finished with the image before Changed
        // tells others about it.
        QPainter p(&pitch.Image());
        p.setPen(pitch.ForeColor);
        DrawCurve(p, gCurveStartPx, gCurveEndPx, gCurveBendPx);
    }
    if (pitch.Changed)
        pitch.Changed();
}

PieceLabel* HandleOf(short side, short index)
{
    BoardForm* b = Board();
    if (!b)
        return nullptr;
    return side == 1 ? b->lblLine1.At(index) : b->lblLine2.At(index);
}

// The handle's point (its left and top plus 6 pixels) into its line end and
// its correspondence point.
void TakeHandlePoint(short side, short index)
{
    PieceLabel* h = HandleOf(side, index);
    if (!h || index < 0 || index > 3)
        return;
    // A handle at 94, 44 stands for the point 100, 50. Handles count from 0 and the point arrays
    // from 1, so handle 0 fills entry 1; the range check above keeps the entry within 1 to 4.
    const float px = float(h->x()) + kHandleHalf;
    const float py = float(h->y()) + kHandleHalf;
    LineControl* line = Board()->linImg.At(index);
    if (side == 1) {
        gPitchCalibPoints[index + 1] = PointXY{px, py};
        if (line)
            line->SetEnds(px, py, line->X2(), line->Y2());
    } else {
        gPicCalibPoints[index + 1] = PointXY{px, py};
        if (line)
            line->SetEnds(line->X1(), line->Y1(), px, py);
    }
    if (gMarkMatching == 1) {
        CalcProjectiveCoef();
        RedrawPhotoWork();
    }
}

}  // namespace

void ConnectPitchMouse(BoardForm* b)
{
    if (!b)
        return;
    if (b->Picture1) {
        // The handlers look up the board when the event comes, not the one passed in here, so they
        // act on gBoardForm as it then is. The widget is its own context object, so the connection
        // ends with it.
        QObject::connect(b->Picture1, &PictureBox::MouseDown, b->Picture1,
                         [](Qt::MouseButton button, Qt::KeyboardModifiers m, float x, float y) {
                             BoardEvent([&] { PitchGazoMatch(button, m, x, y); });
                         });
        QObject::connect(b->Picture1, &PictureBox::MouseMove, b->Picture1,
                         [](Qt::MouseButtons buttons, Qt::KeyboardModifiers m, float x, float y) {
                             BoardEvent([&] { ShowCursorPosition(buttons, m, x, y); });
                         });
    }
    for (short side : {short(1), short(2)}) {
        for (short i = 0; i <= 3; ++i) {
            PieceLabel* h = side == 1 ? b->lblLine1.At(i) : b->lblLine2.At(i);
            if (!h)
                continue;
            QObject::connect(h, &PieceLabel::MouseDown, h,
                             [side, i](Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) {
                                 BoardEvent([&] { HandleMouseDown(side, i, button, x, y); });
                             });
            QObject::connect(h, &PieceLabel::MouseMove, h,
                             [side, i](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
                                 BoardEvent([&] { HandleMouseMove(side, i, x, y); });
                             });
            QObject::connect(h, &PieceLabel::MouseUp, h,
                             [side, i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                                 BoardEvent([&] { HandleMouseUp(side, i, x, y); });
                             });
        }
    }
}

// Any mouse button counts. The running matching comes first, so a figure tool or a pending curve
// gets no click until it has ended.
void PitchGazoMatch(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y)
{
    (void)button;
    (void)shift;
    BoardForm* b = Board();
    if (!b)
        return;
    if (CalibRunning()) {
        CorrespondenceClick(x, y);
    } else if (gCurvePickPending == 1) {
        CurveClick(x, y);
    } else if (gFigureTool < 0) {
        gAngleEditPlayer1 = 0;
        gAngleEditPlayer2 = 0;
        if (b->picPlayerAngle)
            b->picPlayerAngle->hide();
    } else {
        FigureClick(x, y);
    }
}

void ShowCursorPosition(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y)
{
    (void)button;
    (void)shift;
    BoardForm* b = Board();
    if (!b)
        return;
    const CursorTexts t = CursorReadout(x, y);
    if (b->lblYoko)
        b->lblYoko->setText(t.yoko);
    if (b->lblTate)
        b->lblTate->setText(t.tate);
    // A read-out kept hidden while it had nothing to show appears with the
    // first position.
    if (b->fraCursor && b->fraCursor->isHidden() && b->Picture1 && b->Picture1->isVisible()) {
        b->fraCursor->raise();
        b->fraCursor->show();
    }

    if (FigureBandFollowsMouse() && b->linZukei)
        b->linZukei->SetEnds(b->linZukei->X1(), b->linZukei->Y1(), x, y);
    if (CalibRunning() && gCalibClickSide == 2) {
        if (LineControl* line = b->linImg.At(gCalibPairIndex))
            line->SetEnds(line->X1(), line->Y1(), x, y);
    }
    if (gCurvePickPending == 1)
        TrialCurve(x, y);
}

void StartImageCorrespondence()
{
    BoardForm* b = Board();
    if (!b)
        return;
    PlaceCorrespondenceHandles();
    ShowCorrespondenceHandles();
    gPhotoPitchShown = 1;
    gPlainPitchShown = 1;
    // With this flag up ChkPitchDispClick returns at once, which spares a redraw per box; that is
    // why the two shown flags are set by hand above and the drawing is done once at the end.
    gControlSetByCode = 1;
    SetCheck(b->chkPitchDisp, 0, true);
    SetCheck(b->chkPitchDisp, 1, true);
    gControlSetByCode = 0;
    if (gActiveFormName == QStringLiteral("frmAnimationPitch") || gActiveFormName == QStringLiteral("frmSimpleTboard"))
        HideAllPieces();
    RedrawPhotoWork();
}

void PlaceCorrespondenceHandles()
{
    BoardForm* b = Board();
    if (!b)
        return;
    for (int i = 0; i <= 3; ++i) {
        const PointXY pitch = gPitchCalibPoints[i + 1];
        const PointXY photo = gPicCalibPoints[i + 1];
        // Widgets sit on whole pixels, so the fraction is cut: a point at 100.7 puts the handle at
        // 94, and a later drag or release reads it back as 100.
        if (PieceLabel* h = b->lblLine1.At(i))
            h->move(int(pitch.x - kHandleHalf), int(pitch.y - kHandleHalf));
        if (PieceLabel* h = b->lblLine2.At(i))
            h->move(int(photo.x - kHandleHalf), int(photo.y - kHandleHalf));
        if (LineControl* l = b->linImg.At(i))
            l->SetEnds(pitch.x, pitch.y, photo.x, photo.y);
    }
}

void ShowCorrespondenceHandles()
{
    BoardForm* b = Board();
    if (!b)
        return;
    for (int i = 0; i <= 3; ++i) {
        ShowElement(b->lblLine1, i, true);
        ShowElement(b->lblLine2, i, true);
        ShowElement(b->linImg, i, true);
    }
}

void HideCorrespondenceHandles()
{
    BoardForm* b = Board();
    if (!b)
        return;
    for (int i = 0; i <= 3; ++i) {
        ShowElement(b->lblLine1, i, false);
        ShowElement(b->lblLine2, i, false);
        ShowElement(b->linImg, i, false);
    }
}

void HideCorrespondenceLines()
{
    BoardForm* b = Board();
    if (!b)
        return;
    for (int i = 0; i <= 3; ++i)
        ShowElement(b->linImg, i, false);
}

void HideCorrespondenceMarks()
{
    HideCorrespondenceHandles();
    HideCorrespondenceLines();
}

void HandleMouseDown(short side, short index, Qt::MouseButton button, float x, float y)
{
    if (button != Qt::LeftButton || !HandleOf(side, index))
        return;
    // Arms the drag for this one handle; moves and releases that name another side or index are
    // ignored until it is released.
    gHandleDrag = 10;
    gHandleSide = side;
    gHandleIndex = index;
    gHandleGrip = PointXY{x, y};
}

void HandleMouseMove(short side, short index, float x, float y)
{
    if (gHandleDrag != 10 || side != gHandleSide || index != gHandleIndex)
        return;
    PieceLabel* h = HandleOf(side, index);
    if (!h)
        return;
    // x counts from the handle's own corner: handle at 94, grip 5, mouse at 9 gives 98, where the
    // mouse is over the grip again. Hence the grip stays unchanged through the drag.
    h->move(h->x() + int(x - gHandleGrip.x), h->y() + int(y - gHandleGrip.y));
    TakeHandlePoint(side, index);
}

void HandleMouseUp(short side, short index, float x, float y)
{
    (void)x;
    (void)y;
    if (gHandleDrag != 10 || side != gHandleSide || index != gHandleIndex)
        return;
    // Stores the point once more, so a press and release without a move also takes the handle's
    // position.
    TakeHandlePoint(side, index);
    gHandleDrag = 0;
}

void LoadCorrespondenceHandles(BoardForm* b)
{
    if (!b || !b->Picture1)
        return;
    for (int i = 0; i < 4; ++i) {
        for (int side = 1; side <= 2; ++side) {
            // The picture is the parent: it deletes the handles, and their positions count in
            // picture pixels, the same as the clicks.
            auto* h = new PieceLabel(b->Picture1);
            h->setObjectName(QStringLiteral("%1_%2").arg(side == 1 ? "lblLine1" : "lblLine2").arg(i));
            h->resize(13, 13);
            h->SetBorderStyle(1);
            h->SetBackColor(side == 1 ? QColor(255, 255, 255) : ColorFromBgr(0x80FF80));
            h->hide();
            (side == 1 ? b->lblLine1 : b->lblLine2).Load(i, h);
        }
        auto* line = new LineControl(b->Picture1);
        line->setObjectName(QStringLiteral("linImg_%1").arg(i));
        line->BorderColor = ColorFromBgr(0xC0E0FF);
        line->Refresh();
        line->hide();
        b->linImg.Load(i, line);
    }
}

}  // namespace kv
