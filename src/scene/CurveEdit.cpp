/*
 * Carries the curve panel's box and buttons over to the selected piece. SetCurveMode turns the box
 * into gCurveEditMode, which SetCurvePoint(0) later reads as the flag to store, so the mode has to
 * be current before a finish. That flag goes into the key point's record, where the interpolation
 * finds it, and into the record of the shown point, which SetCurveMode reads back.
 */
#include "scene/CurveEdit.h"

#include "scene/Motion.h"
#include "scene/MotionBoard.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"

namespace kv {

namespace {

// The switches below send every kind except 0 and 1 to team 2, so this is tested first; kind 9,
// nothing selected, would otherwise be handled as a team 2 player.
bool PieceSelected(const PieceSelection& sel)
{
    return sel.kind == 0 || sel.kind == 1 || sel.kind == 2;
}

// Position in metres of the selected piece at point p.
PointXY PiecePosition(const PieceSelection& sel, int p)
{
    switch (sel.kind) {
    case 0: return {gBallFrames[p].dt003, gBallFrames[p].dt004};
    case 1: return {gTeam1Motion(sel.team1Player, p).dt007, gTeam1Motion(sel.team1Player, p).dt008};
    default: return {gTeam2Motion(sel.team2Player, p).dt007, gTeam2Motion(sel.team2Player, p).dt008};
    }
}

}  // namespace

void SetCurveMode()
{
    MotionBoard* board = gMotionBoard;
    if (board == nullptr)
        return;
    if (board->CurveChecked()) {
        board->SetCurveButtonEnabled(1, true);
        gCurveEditMode = 1;
        const PieceSelection sel = board->Selection();
        if (!PieceSelected(sel))
            return;
        short editFlag = 0;
        switch (sel.kind) {
        case 0: editFlag = gBallCurrent.dt014; break;
        case 1: editFlag = gTeam1Current[sel.team1Player].dt014; break;
        default: editFlag = gTeam2Current[sel.team2Player].dt014; break;
        }
        board->SetCurveButtonEnabled(0, editFlag == 1);
    } else {
        // Without the tick button 0 stays usable, since finishing then stores 0 and takes the
        // curve off.
        board->SetCurveButtonEnabled(0, true);
        board->SetCurveButtonEnabled(1, false);
        gCurveEditMode = 0;
    }
}

void SetCurvePoint(short action)
{
    if (action != 0 && action != 1)
        return;
    // Without a board the default selection has kind 9, so selected is false and no later line
    // reaches the null pointer.
    const PieceSelection sel = gMotionBoard ? gMotionBoard->Selection() : PieceSelection{};
    const bool selected = PieceSelected(sel);

    if (action == 0) {
        if (!selected)
            return;
        const short flag = gCurveEditMode == 1 ? 1 : 0;
        auto mark = [flag](auto& rec, short& curveFlag) {
            curveFlag = flag;
            rec.dt014 = flag;
        };
        switch (sel.kind) {
        case 0:
            mark(gBallFrames[sel.keyPoint], gBallFrames[sel.keyPoint].dt006);
            mark(gBallCurrent, gBallCurrent.dt006);
            break;
        case 1: {
            PlayerMotionRec& key = gTeam1Motion(sel.team1Player, sel.keyPoint);
            PlayerMotionRec& shown = gTeam1Current[sel.team1Player];
            mark(key, key.dt010);
            mark(shown, shown.dt010);
            break;
        }
        default: {
            PlayerMotionRec& key = gTeam2Motion(sel.team2Player, sel.keyPoint);
            PlayerMotionRec& shown = gTeam2Current[sel.team2Player];
            mark(key, key.dt010);
            mark(shown, shown.dt010);
            break;
        }
        }
        return;
    }

    // Trajectory request.
    if (selected) {
        gCurveStartPx = gMotionBoard->MetresToPixels(PiecePosition(sel, sel.keyPoint));
        // The nearest later key point ends the segment: with key points 0, 10 and 25 and keyPoint
        // 10, the end comes from point 25.
        for (int n = sel.keyPoint + 1; n <= gLastPoint; ++n) {
            if (IsKeyPoint(n)) {
                gCurveEndPx = gMotionBoard->MetresToPixels(PiecePosition(sel, n));
                break;
            }
        }
    }
    gCurvePickPending = 1;
}

}  // namespace kv
