/*
 * Carries out the board commands that editing boards share, working on whatever board gBoardForm
 * names. The handlers first store the choice in global state and then, if the caller asks for it,
 * redraw the pitch or rebuild the markers from that state. With redraw or rebuild false the choice
 * is still kept, so a later build uses it. Without a current board, the parts that need its
 * controls are skipped.
 */
#include "board/ui/BoardHandlers.h"

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/PointRefresh.h"
#include "board/ui/BoardForm.h"
#include "board/ui/BoardWork.h"
#include "board/ui/Markers.h"
#include "board/ui/Overlays.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PieceMouse.h"
#include "platform/ui/Controls.h"
#include "render/MarkerState.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"

#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QTextEdit>

namespace kv {

void HelpPitchLayout(bool horizontal)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (horizontal) {
        // ResizePitchView scales a horizontal pitch by step / 2, so step 2 fills the visible area
        // exactly; a vertical one is step times the visible height, so step 1 fits.
        gPitchView.gPitchSizeStep = 2;
        if (b->fraCursor)
            b->fraCursor->move(430, b->fraCursor->y());
        if (b->fraHelp)
            b->fraHelp->hide();
    } else {
        gPitchView.gPitchSizeStep = 1;
        if (b->fraCursor)
            b->fraCursor->move(170, b->fraCursor->y());
        if (b->fraHelp) {
            b->fraHelp->setGeometry(450, 180, b->fraHelp->width(), 508);
            b->fraHelp->show();
            b->fraHelp->raise();
        }
    }
    if (b->rtfSetumei)
        b->rtfSetumei->resize(b->rtfSetumei->width(), 6888 / gTwipsPerPixel);
    ResizePitchView(b->Picture1, b->VScroll1, b->HScroll1, gPitchView.gPitchSizeStep, 148, kVisiblePitchWidth,
                    kVisiblePitchHeight, horizontal);
}

void MarkerStyleChoose(int index, bool redraw)
{
    if (index < 0)
        return;
    gMarkerStyle = static_cast<short>(index);
    if (!redraw)
        return;
    ShowTeam1Markers();
    ShowTeam2Markers();
    ShowDefenseLine();
    ShowViewLine();
    ShowLinkLines();
    // Every player's picture is chosen and loaded again.
    for (int i = 1; i <= gTeam1Size; ++i)
        gTeam1ImageNo[i] = -2;
    for (int i = 1; i <= gTeam2Size; ++i)
        gTeam2ImageNo[i] = -2;
    RebuildMarkers();
    // Rebuilt markers may lie over the ball, so it goes back on top.
    if (gBoardForm && gBoardForm->imgBall)
        gBoardForm->imgBall->raise();
}

void MarkerSizeChoose(int index, bool rebuild)
{
    if (index < 0)
        return;
    BoardForm* b = gBoardForm;
    // On refusal the combo already shows the new item and is set back to the stored choice. The
    // flag tells its handler that code made the change, and its former value is restored for any
    // caller that had set it.
    if (!CheckAngleEditing()) {
        if (b && b->cmbSize) {
            const short old = gControlSetByCode;
            gControlSetByCode = 1;
            b->cmbSize->setCurrentIndex(gMarkerSizeChoice);
            gControlSetByCode = old;
        }
        return;
    }
    // The class is one below the list index: item 2 gives class 1. Item 0, automatic, would give
    // -1, so SetMarkerSizeClass then works the class out.
    gMarkerSizeChoice = static_cast<short>(index);
    gMarkerSizeClass = static_cast<short>(index - 1);
    if (index == 0)
        SetMarkerSizeClass();
    if (rebuild)
        BuildMarkers();
}

void HalfTurnChoose(bool ticked, bool redraw)
{
    gPitchView.gMirrorLR = ticked ? -1 : 1;
    gPitchView.gHalfTurn = ticked ? 1 : 0;
    BoardForm* b = gBoardForm;
    if (!redraw || !b)
        return;
    // In photo work (its bar may step aside while the photo is matched) the
    // pitch is redrawn only while the pieces are placed by the photo.
    if (gPhotoPanelOpen != 1 || OptionOn(b->optPitchGazo, 0)) {
        // Screen positions are calculated with the new mirror values before the markers are built
        // from them.
        RedrawPitch(b->Picture1->Canvas());
        CalcScreenPositions();
        BuildMarkers();
    }
}

void ClearBoardDrawings()
{
    BoardForm* b = gBoardForm;
    if (b && gFigureTool >= 0 && gFigureTool <= 7)
        SetOption(b->optZukei, gFigureTool, false);
    gFigureTool = -1;
    // The stored switches can only turn the triangles on here; a switch that is off leaves the
    // current state alone.
    if (DisplayFlagOn(11))
        gOverlayFlags.gTriangleOn1 = 1;
    if (DisplayFlagOn(12))
        gOverlayFlags.gTriangleOn2 = 1;
    if (b && b->Picture1)
        RedrawPitch(b->Picture1->Canvas());
}

void CancelSelectionKey(int keyCode, bool reenable)
{
    if (keyCode != 27)
        return;
    CancelPieceSelection();
    if (reenable)
        EnablePieces();
}

}  // namespace kv
