#pragma once
// The small pictures of the vision windows, drawn in code: players seen
// from behind (one with a raised hand), a keeper, balls and a spot.
#include <QColor>
#include <QImage>
#include <QPixmap>

namespace kv::vision {

// A standing player in a shirt of that colour; raised lifts the right arm.
QPixmap PlayerPicture(int width, int height, const QColor& shirt, bool raised);
// A white ball with a dark patch.
QPixmap BallPicture(int size);
// A ball of two colours in panels, size x size, on a back colour (the ball
// pictures of the moving-ball test, one per side).
QImage PanelBallImage(int size, const QColor& back, const QColor& panels, const QColor& base);

}  // namespace kv::vision
