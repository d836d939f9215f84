#pragma once
// The pieces of a play frame: each shown player with his defence and view
// lines, his marker in the current style and its text, and the ball, drawn
// into the frame image from the screen records of the frame.
#include "render/FrameState.h"

#include <QBrush>
#include <QFont>
#include <QPen>

class QPainter;

namespace kv {

// Drawing modes of a frame. Lines up to two pixels wide are smoothed and
// shifted by half a pixel so that a line of one pixel at a whole coordinate
// covers that pixel row or column; wider lines (the large pitch sizes, where
// smoothing a long wide line costs more than the whole rest of a frame) are
// drawn crisp. Filled shapes with curved edges are smoothed unshifted; boxes,
// level lines, images and texts are drawn crisp on whole pixels.
void FrameSmoothLines(QPainter& p, int width);
void FrameSmoothFills(QPainter& p);
void FrameCrisp(QPainter& p);

// Pens and brushes of one frame that the pieces use.
struct FramePens {
    QPen* nullPen;
    QPen* darkRedPen;
    QPen* cyanPen;
    QBrush* team1Brush;
    QBrush* team2Brush;
};

// Draws one team (1 or 2): the players whose display class is above the
// team's threshold, in player order.
void DrawFrameTeam(QPainter& p, int team, const FramePens& pens, const QFont& font);

// Draws the ball at the fraction f and returns its pixel position (also when
// the ball is not shown). The ball's colour word goes into gBallColorShown.
void DrawFrameBall(QPainter& p, double f, float& bx, float& by);

}  // namespace kv
