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

// Drawing modes of a frame. Lines one pixel wide are smoothed and shifted by
// half a pixel so that a line at a whole coordinate covers that pixel row or
// column; wider lines (the larger pitch sizes) are drawn crisp: the painter
// smooths a one-pixel line on a quick path of its own, but a wider one
// through its general outline filling, which at pitch-size steps 4 and 5
// (two-pixel overlay lines) cost more than the whole rest of a frame. Filled
// shapes with curved edges are smoothed unshifted; boxes, level lines, images
// and texts are drawn crisp on whole pixels.
void FrameSmoothLines(QPainter& p, int width);
void FrameSmoothFills(QPainter& p);
void FrameCrisp(QPainter& p);

// Lines of a frame in the painter's pen, marked on the frame's tiles with
// the given margin. Positions come as computed, anywhere: each line is cut
// to the picture first (its ends beyond the picture move to a little past
// its edge), and a line with an end that is not a number is not drawn. A
// polyline lying wholly on the picture is drawn as one figure, else line by
// line.
void FrameLine(QPainter& p, QPointF a, QPointF b, int margin);
void FramePolyline(QPainter& p, const QPointF* points, int count, int margin);
// Separate lines from[k]-to[k], k < count, each cut and marked as FrameLine
// does, handed to the painter in one call.
void FrameLines(QPainter& p, const QPointF* from, const QPointF* to, int count, int margin);
// Whether the box with the corners (x1, y1) and (x2, y2), grown by margin,
// reaches onto the frame picture (false when a corner is not a number).
bool FrameBoxShown(const QPainter& p, double x1, double y1, double x2, double y2, double margin);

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
