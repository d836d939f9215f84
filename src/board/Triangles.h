#pragma once
// The triangle overlay: the players of one team joined into a mesh. Two
// players are joined when their regions touch, a player's region being the
// part of the picture nearer to him than to any other player of his team.
// For each pair the perpendicular bisector is cut by the bisectors with every
// other player; the pair is joined when some piece of it has no other player
// strictly nearer than the pair.
//
// The same edges serve the board (drawn onto the pitch picture) and the play
// frames (TriangleEdges, installed as the frame hook).
#include <QPointF>

#include <utility>
#include <vector>

namespace kv {

class PictureCanvas;

// Cut lines are kept inside the circle of radius 10 000 pixels around the
// picture's top-left corner; comparisons use the square.
inline constexpr double kTriangleRadiusSquared = 100000000.0;

// Sorts keys[0..n-1] ascending by heap sort, moving values[k] with keys[k].
void HeapSortPair(int n, double* keys, double* values);

// Cuts the perpendicular bisector of points i and j (of the first n points)
// into pieces: cutX / cutY receive m points along the bisector, sorted along
// it: the two ends of its chord of the radius circle and, between them, every
// crossing with the bisector of i and another point that lies inside the
// circle. A point on the line through i and j, or on i itself, has no
// crossing and cuts nothing. False (m unset) when i and j coincide or the
// bisector passes outside the circle: such a pair has no pieces.
bool BisectorSegments(const std::vector<double>& xs, const std::vector<double>& ys,
                      std::vector<double>& cutX, std::vector<double>& cutY,
                      int i, int j, int n, int& m);

// The pairs (i, j), i < j, of the mesh of the given points, each pair once,
// in pair order. Points at the same position count as one, the first of them:
// no pair joins them, and the others' pairs go to the first.
void TriangleEdges(const std::vector<QPointF>& points, std::vector<std::pair<int, int>>& edges);

// Appends the pixel centres (screen records of the shown point) of the team's
// players 1..team size whose display class is above 0, in player order. The
// show switches and display thresholds take no part.
void GetTeam1Points(std::vector<QPointF>& points);
void GetTeam2Points(std::vector<QPointF>& points);

// Draws one team's mesh (team 0 blue, team 1 red, overlay line width) onto
// the picture, over what it shows. Nothing while the overlay is disabled. An
// error ends the drawing with a message and disables the overlay.
void DrawTriangleTeam(PictureCanvas& picture, int team);

// Redraws the pitch, then the mesh of every team whose triangle switch and
// show switch are on.
void DrawTriangleAll(PictureCanvas& picture);

// Installs the mesh into the pitch redraw (DrawTriangleTeam) and the play
// frames (TriangleEdges).
void InstallTriangleOverlay();

}  // namespace kv
