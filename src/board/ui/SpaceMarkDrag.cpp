/*
 * Carries a mouse drag of a position mark from press to release through board-wide globals. A
 * press stores the grip point and the mark's index and arms the drag, a move shifts the stored
 * mark and redraws the selected space, and a release makes one last move before disarming.
 */
#include "board/ui/SpaceMarkDrag.h"

#include "board/BoardState.h"
#include "board/FreeSpaces.h"
#include "board/OverlayState.h"
#include "board/ui/BoardForm.h"
#include "board/ui/Overlays.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PieceMouse.h"
#include "platform/Text.h"

namespace kv {

void ConnectGrippedSpaceMarks(BoardForm* b)
{
    if (!b)
        return;
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        PieceLabel* mark = b->lblPos.At(i);
        if (!mark)
            continue;
        QObject::connect(mark, &PieceLabel::MouseDown, mark, [i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
            BoardEvent([&] { GrippedSpaceMarkDown(i, x, y); });
        });
        QObject::connect(mark, &PieceLabel::MouseMove, mark, [](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
            BoardEvent([&] { GrippedSpaceMarkMove(x, y); });
        });
        QObject::connect(mark, &PieceLabel::MouseUp, mark, [](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
            BoardEvent([&] { GrippedSpaceMarkUp(x, y); });
        });
    }
}

void GrippedSpaceMarkDown(int mark, float x, float y)
{
    if (mark < 0 || mark >= kFreeSpaceSlots)
        return;
    // The grip point stays fixed for the whole drag; each move is measured against it.
    gSpaceMarkGripX = x;
    gSpaceMarkGripY = y;
    DisablePieces();
    gSpaceMarkDragArmed = 1;
    gDraggedSpaceMark = static_cast<short>(mark);
}

void GrippedSpaceMarkMove(float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || gSpaceMarkDragArmed != 1)
        return;
    PieceLabel* mark = b->lblPos.At(gDraggedSpaceMark);
    if (!mark)
        return;
    // With the grip at x 5, an event at x 12 and the mark at 100, the new left edge is 107.
    mark->move(RoundToInt(x + mark->x() - gSpaceMarkGripX), RoundToInt(y + mark->y() - gSpaceMarkGripY));
    if (gSelectedSpace < 0 || gSelectedSpace >= kFreeSpaceSlots)
        return;
    PlaceSpaceShape(gSelectedSpace);
    PlacePosLabels(gSelectedSpace);
}

void GrippedSpaceMarkUp(float x, float y)
{
    // This must come before disarming, because the move handler ignores calls while the drag is
    // not armed.
    if (gSpaceMarkDragArmed == 1)
        GrippedSpaceMarkMove(x, y);
    EnablePieces();
    gSpaceMarkDragArmed = 0;
}

}  // namespace kv
