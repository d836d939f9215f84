#pragma once
// What the motion engine needs of the current board: the key-position combo,
// the row of key-point marks, the curve panel, the piece selection and the
// pitch view's metres-to-pixels mapping. The scene boards implement it; the
// engine reaches the board only through gMotionBoard (scene/MotionState.h).
#include "scene/Geometry.h"

#include <QColor>

namespace kv {

// The piece selected on the board.
struct PieceSelection {
    short kind = 9;         // 0 ball, 1 team-1 player, 2 team-2 player, 9 nothing selected
    short team1Player = 0;  // roster slot of the selected team-1 player
    short team2Player = 0;  // roster slot of the selected team-2 player
    short keyPoint = 0;     // the current point when it is a key point, else its governing key point
};

class MotionBoard {
public:
    virtual ~MotionBoard() = default;

    // Refills the key-position combo (cmbSpPos) from the bookkeeping of the
    // latest recomputation and selects the entry of the given point.
    virtual void FillKeyPositionCombo(short point) = 0;

    // Back colour of the key-point mark (lblKeyFr1) of a point 0..100.
    virtual void SetKeyMarkColor(int point, const QColor& color) = 0;
    // Shows or hides the key-point button (btnKeyFr6) of a point; the scene
    // editor has them, other boards ignore the call.
    virtual void SetKeyButtonVisible(int point, bool visible) = 0;

    // The curve panel: whether its box (chkCurve) is ticked, and enabling of
    // its buttons (btnCurve: 0 "終了", 1 "カーブ軌道設定").
    virtual bool CurveChecked() const = 0;
    virtual void SetCurveButtonEnabled(int index, bool enabled) = 0;

    // The board's piece selection.
    virtual PieceSelection Selection() const = 0;

    // A position in metres as a pixel of the pitch picture, by the pitch view
    // in force.
    virtual PointXY MetresToPixels(PointXY metres) const = 0;
};

}  // namespace kv
