// The 3-6-1 formation scene: both teams in a 3-6-1, unchanged from point 0
// to point 100, the ball on the centre spot. No header: the scene list never
// offers it; it builds only when its key is the current Scene_ID.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Checks the key, then fills the scene from constant tables: one roster used for both teams, two
// calls that set time key and ball together, and a move table for each team. Each move row holds
// the same spot twice, once for point 0 and once for point 100, which keeps the players still. To
// place a player elsewhere, change both cells of the row, or the player gets two different spots.
// The points in the time-key calls and in the two local arrays are written out separately and must
// be kept equal.
void System36101DataMake()
{
    if (!IsCurrentKey(u"System36101"_s))
        return;
    System36101Team1Roster();
    System36101Team2Roster();
    System36101TimeKeyBall();
    System36101Team1Moves();
    System36101Team2Moves();
}

namespace {
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:MF-1", "M1", "MF", "", 1},
    {6, 6, "1:MF-2", "M2", "MF", "", 1},
    {7, 7, "1:MF-3", "M3", "MF", "", 1},
    {8, 8, "1:MF-4", "M4", "MF", "", 1},
    {9, 9, "1:MF-5", "M5", "MF", "", 1},
    {10, 10, "1:MF-6", "M6", "MF", "", 1},
    {11, 11, "1:FD-1", "F1", "FD", "", 1},
};
}  // namespace

void System36101Team1Roster() { RunRoster(1, kRoster); }
void System36101Team2Roster() { RunRoster(2, kRoster); }

void System36101TimeKeyBall()
{
    // Position (0, 0) is given at both points, so the ball stays put. These two calls do the work
    // that the 4-2-3-1 scene splits between a time-key table and a ball table.
    TimeKeyBallData(0, 0, 0, u""_s, u""_s, u""_s, u""_s, u""_s);
    TimeKeyBallData(100, 0, 0, u""_s, u""_s, u""_s, u""_s, u""_s);
}

void System36101Team1Moves()
{
    static const short points[] = {0, 100};
    static const Spot cells[11][2] = {
        {{50.56306f, -0.00518337f, 180}, {50.56306f, -0.00518337f, 180}},
        {{38.00668f, 17.36113f, 180}, {38.00668f, 17.36113f, 180}},
        {{38.41172f, -0.1475324f, 180}, {38.41172f, -0.1475324f, 180}},
        {{39.49184f, -16.37507f, 180}, {39.49184f, -16.37507f, 180}},
        {{24.23516f, 24.19378f, 180}, {24.23516f, 24.19378f, 180}},
        {{25.99036f, 13.23307f, 180}, {25.99036f, 13.23307f, 180}},
        {{25.72033f, 1.560631f, 180}, {25.72033f, 1.560631f, 180}},
        {{25.99036f, -10.53885f, 180}, {25.99036f, -10.53885f, 180}},
        {{25.31528f, -22.06895f, 180}, {25.31528f, -22.06895f, 180}},
        {{11.13872f, 12.80603f, 180}, {11.13872f, 12.80603f, 180}},
        {{11.94881f, -10.96589f, 180}, {11.94881f, -10.96589f, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System36101Team2Moves()
{
    static const short points[] = {0, 100};
    // Not an exact reflection of team 1: the goalkeepers stand at x 50.56306 and -50.69807. The
    // lines also run the other way in y, so slot 2 is at 17.36113 there and at -15.2363 here. A
    // change for one team has to be worked out by hand for the other.
    static const Spot cells[11][2] = {
        {{-50.69807f, -0.2898773f, 0}, {-50.69807f, -0.2898773f, 0}},
        {{-39.49184f, -15.2363f, 0}, {-39.49184f, -15.2363f, 0}},
        {{-40.16692f, -0.4322263f, 0}, {-40.16692f, -0.4322263f, 0}},
        {{-39.89688f, 14.94123f, 0}, {-39.89688f, 14.94123f, 0}},
        {{-25.18027f, -23.20772f, 0}, {-25.18027f, -23.20772f, 0}},
        {{-25.72033f, -10.82354f, 0}, {-25.72033f, -10.82354f, 0}},
        {{-26.26039f, 0.1371615f, 0}, {-26.26039f, 0.1371615f, 0}},
        {{-26.53042f, 12.23664f, 0}, {-26.53042f, 12.23664f, 0}},
        {{-27.07047f, 24.19378f, 0}, {-27.07047f, 24.19378f, 0}},
        {{-10.73368f, -10.89946f, 0}, {-10.73368f, -10.89946f, 0}},
        {{-11.67878f, 11.8096f, 0}, {-11.67878f, 11.8096f, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
