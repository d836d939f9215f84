#pragma once
// Positions of a play frame: the team extent trackers, the pixel positions
// and drawn facings of the players and the pixel ends of the link lines at a
// fraction of the way from the current point to the next one, and the
// scaled picture copy of the vision tests.
#include "render/FrameState.h"

#include <QColor>

namespace kv {

class PictureCanvas;

// Sets one team's tracker (1 or 2) to its reset values.
void CompactExtentReset(int team);
// Both teams.
void CompactExtentResetBoth();
// Folds one pixel position into a team's tracker. The x part counts when x
// lies on or between the pitch's left and right edges, the y part when y lies
// on or between its top and bottom edges.
void CompactExtentAdd(int team, float x, float y);
// Rebuild a tracker from the screen records: team 1 from its shown players
// (show switch on, display class above the threshold), team 2 from every
// player whose display class is above 0.
void CompactExtentTeam1(short displayThreshold1);
void CompactExtentTeam2();

// Screen records (pixel centre and drawn facing) of the team's players whose
// display class is above 0, at the fraction f (0 <= f < 1) of the way from
// the current point to the next; each position also goes into the team's
// tracker. Nothing while the team's show switch is off. A held player stands
// at his held position and facing.
void FramePlayer1Pos(double f);
void FramePlayer2Pos(double f);
void FramePlayerPos(int team, double f);

// Pixel ends of link line i at the fraction f. A player end is read from the
// screen records as they stand (the player positions of the frame come
// first); the ball end is placed at the fraction between the current point
// and the next (held: its held position). An end of any other kind is left
// as it is.
void FrameLinkLinePos(int i, double f, float& x1, float& y1, float& x2, float& y2);

// Pixel position of the ball at the fraction f (held: its held position).
void FrameBallPixel(double f, float& px, float& py);

// Draws the source scaled by zoom with its top left at (x, y) into the
// target over the first background colour of the pitch colours. On an error
// the target keeps its picture.
void PictureZoomCopy(PictureCanvas& target, const PictureCanvas& source, int x, int y, double zoom);
// The same over the background colour back (the caller's zoom back colour).
void PictureZoomCopy(PictureCanvas& target, const PictureCanvas& source, int x, int y, double zoom, const QColor& back);

}  // namespace kv
