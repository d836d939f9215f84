#pragma once
// Trails: the paths of the ball and of the shown players over the working
// range, drawn as polylines into a pitch picture. In the tactics-analysis
// area every step of the motion is drawn; elsewhere only steps between two
// consecutive key points.
namespace kv {

class PictureCanvas;

// The ball and, for each team whose switch is 1, every player whose display
// class is above 0, over gStartPoint..gEndPoint. A triangle overlay that is
// on is switched off first and the pitch redrawn without it.
void DrawTrails(PictureCanvas& picture, short first, short last, short team1Switch, short team2Switch);
// One trail over first..last (clamped into 0..100): the ball black, team 1
// blue, team 2 red, thin line width, solid.
void DrawBallTrail(PictureCanvas& picture, short first, short last);
void DrawTeam1Trails(PictureCanvas& picture, short player, short first, short last);
void DrawTeam2Trails(PictureCanvas& picture, short player, short first, short last);

}  // namespace kv
