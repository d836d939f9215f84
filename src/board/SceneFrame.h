#pragma once
// One play frame: the pitch picture, then the free spaces, the triangle
// lines, the players, the ball course, the ball, the shot lines, the link
// lines, the offside lines, the compact areas and the coaching comment of the
// instant f of the way from the current point to the next, composed
// off-screen and then put in place of the target's picture in one step.
#include "render/FrameState.h"

#include <QImage>

namespace kv {

class PictureCanvas;

// Draws the frame over a copy of the pitch picture and, when it is complete,
// makes it the target's picture (the target takes the pitch picture's size).
// The defence- and view-line players are taken from the link records. On an
// error the error is reported, the target keeps its previous frame and false
// is returned.
bool DrawSceneFrame(QImage& target, const QImage& pitch, double& f);
// The same onto a picture; its change notice runs after a new frame.
bool DrawSceneFrame(PictureCanvas& target, const PictureCanvas& pitch, double& f);

// Point size of the frame picture's own font for a marker size class (8, 10,
// 12 or 14; 0 for a class outside 0..3).
int FramePointSize(int sizeClass);

}  // namespace kv
