#pragma once
// Placement geometry of the overlays bound to pieces, in pixels of the pitch
// picture: shot lines from the ball to the posts of the goal under attack,
// each team's offside line at its last outfield line, the compact areas
// (team block and fixed area) of one team, and the defence and view lines of
// one player. Pure functions of the pitch view and the team extents; the
// board layer moves its controls to them and the play frames draw them.
//
// Sides: with gMirrorLR = +1 team 1 defends the larger-x end of a horizontal
// pitch (the larger-y end of a vertical one) and team 2 the other end; with
// -1 the ends swap. A team's last outfield line is its second player from the
// end it defends; the player beyond it is left out.
#include "scene/PitchView.h"

#include <QLineF>
#include <QRectF>
#include <QString>

namespace kv {

// One team's extents in pixels over its counted players: smallest, second
// smallest, second largest and largest x and y.
struct TeamBounds {
    float xmin = 0.0f;
    float x2min = 0.0f;
    float x2max = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float y2min = 0.0f;
    float y2max = 0.0f;
    float ymax = 0.0f;
};

// The two shot lines from the ball centre (bx, by) to the posts: line 0 to
// the smaller-coordinate post, line 1 to the larger one. The goal is the
// smaller-x (smaller-y) end when gMirrorLR x the ball's coordinate on the
// deciding axis is above 0, the other end otherwise.
void ShotLineEnds(const PitchView& view, float bx, float by, QLineF& line0, QLineF& line1);

// The offside line of team 1 or 2 across the whole pitch.
QLineF OffsideLineOf(const PitchView& view, int team, const TeamBounds& b);

// The team block of team 1 or 2: across the pitch the team's whole width,
// along it from the end it attacks to its last outfield line.
QRectF TeamBlockRect(const PitchView& view, int team, const TeamBounds& b);

// The fixed area of team 1 or 2: length pixels along the pitch and width
// pixels across it, centred on the team's width, one side on its last
// outfield line, reaching toward the goal it attacks.
QRectF FixedAreaRect(const PitchView& view, int team, const TeamBounds& b, float length, float width);

// A size text of the fixed area is usable when it is a number above 0.
bool FixedAreaSizeValid(const QString& text);
// The fixed area's size in pixels (gFixedAreaLength, gFixedAreaWidth) from
// the "横" (along) and "縦" (across) texts in metres. A text that is not a
// number above 0 leaves its last usable size in force.
void SetFixedAreaSize(const QString& yoko, const QString& tate, float scale);

// A line of the given length from (x, y) at the screen angle facing + offset
// degrees (counter-clockwise, screen y downwards).
QLineF AngledLine(float x, float y, float facing, float offset, float length);
// The two defence lines (facing +135 and -135 degrees) and the two view lines
// (facing +60 and -60 degrees) of a player.
inline constexpr float kDefenseLineAngle = 135.0f;
inline constexpr float kViewLineAngle = 60.0f;

}  // namespace kv
