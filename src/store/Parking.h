#pragma once
// The parked default of the players: beside the pitch, team 1 behind the
// goal line on the positive-x side facing the pitch (180 degrees), team 2
// behind the other goal line (0 degrees). Only game categories 3, 5, 8 and
// 11 have an allowed area and parking spots; for any other category the
// parking and the outside check change nothing.
#include <optional>

namespace kv {

struct PitchPoint {
    float x = 0;
    float y = 0;
};

// Team 1's parking spot of player p (0..30) in a game category.
std::optional<PitchPoint> ParkingSpot(int category, int player);
// Half length and half width of the allowed area (borders included).
std::optional<PitchPoint> AllowedArea(int category);

// Places the player at the point in his parking spot (x, y, dt009, facing).
void ParkTeam1Player(short player, short point);
void ParkTeam2Player(short player, short point);
// Parks the player at the point when he stands outside the allowed area.
void Team1OutsidePosReset(short player, short point);
void Team2OutsidePosReset(short player, short point);
// One motion record back to the parked, hidden default.
void ResetTeam1MotionEntry(short player, short point);
void ResetTeam2MotionEntry(short player, short point);
// Players 0..17 of the team at points 0..100.
void ResetTeam1Motion();
void ResetTeam2Motion();

}  // namespace kv
