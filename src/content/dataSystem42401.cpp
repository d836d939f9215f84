// The 4-2-4 formation scene: both teams in a 4-2-4 with the ball on the
// centre spot. No header: the scene list never offers it. Its own build does
// not run the time keys, so it keeps the single key point 0; the time-key,
// ball and move parts also serve the merged strategy board.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Sets up rosters, ball and moves after a key test that sits only in this function. The parts it
// calls test nothing themselves, so a direct call to one of them applies its table whichever scene
// is current. That makes them reusable, but it also means that an edit to a shared table reaches
// each of its callers, not just this build. The time-key function stands apart: changing its rows
// has no effect on the scene built here.
void System42401DataMake()
{
    if (!IsCurrentKey(u"System42401"_s))
        return;
    System42401Team1Roster();
    System42401Team2Roster();
    System42401BallTrack();
    System42401Team1Moves();
    System42401Team2Moves();
}

namespace {
// The slot order is goalkeeper, four defenders, two midfielders, four forwards. Both move tables
// follow it row by row, so reordering players here without moving their rows would put them in
// each other's places.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1:MF-1", "M1", "MF", "", 1},
    {7, 7, "1:MF-2", "M2", "MF", "", 1},
    {8, 8, "1:FD-1", "F1", "FD", "", 1},
    {9, 9, "1:FD-2", "F2", "FD", "", 1},
    {10, 10, "1:FD-3", "F3", "FD", "", 1},
    {11, 11, "1:FD-4", "F4", "FD", "", 1},
};
}  // namespace

void System42401Team1Roster() { RunRoster(1, kRoster); }
void System42401Team2Roster() { RunRoster(2, kRoster); }

void System42401TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System42401BallTrack()
{
    // Both rows put the ball at (0, 0), so it rests whether one or both points are in use. Point
    // 100 matches the second row of the time-key table above.
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System42401Team1Moves()
{
    static const short points[] = {0, 100};
    static const Spot cells[11][2] = {
        {{50.023f, -0.1475324f, 180}, {50.023f, -0.1475324f, 180}},
        {{35.03635f, 23.19735f, 180}, {35.03635f, 23.19735f, 180}},
        {{37.87166f, 10.38614f, 180}, {37.87166f, 10.38614f, 180}},
        {{37.87166f, -10.39651f, 180}, {37.87166f, -10.39651f, 180}},
        {{34.63131f, -23.35007f, 180}, {34.63131f, -23.35007f, 180}},
        {{24.10015f, 9.389708f, 180}, {24.10015f, 9.389708f, 180}},
        {{24.91024f, -9.25773f, 180}, {24.91024f, -9.25773f, 180}},
        {{9.248516f, 24.19378f, 180}, {9.248516f, 24.19378f, 180}},
        {{10.46365f, 9.247358f, 180}, {10.46365f, 9.247358f, 180}},
        {{10.59867f, -10.25416f, 180}, {10.59867f, -10.25416f, 180}},
        {{10.46365f, -22.92303f, 180}, {10.46365f, -22.92303f, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System42401Team2Moves()
{
    static const short points[] = {0, 100};
    // Roughly team 1 turned half a circle, with its own measured values: slot 2 is at (35.03635,
    // 23.19735) there and at (-35.84644, -22.06895) here. Both cells of a row are equal, so a
    // correction has to be made twice.
    static const Spot cells[11][2] = {
        {{-50.9681f, -0.1475324f, 0}, {-50.9681f, -0.1475324f, 0}},
        {{-35.84644f, -22.06895f, 0}, {-35.84644f, -22.06895f, 0}},
        {{-38.81676f, -8.688342f, 0}, {-38.81676f, -8.688342f, 0}},
        {{-38.41172f, 8.393281f, 0}, {-38.41172f, 8.393281f, 0}},
        {{-35.57641f, 22.77031f, 0}, {-35.57641f, 22.77031f, 0}},
        {{-24.91024f, -9.969462f, 0}, {-24.91024f, -9.969462f, 0}},
        {{-24.91024f, 8.53563f, 0}, {-24.91024f, 8.53563f, 0}},
        {{-11.67878f, -20.64548f, 0}, {-11.67878f, -20.64548f, 0}},
        {{-10.86869f, -8.118954f, 0}, {-10.86869f, -8.118954f, 0}},
        {{-11.27374f, 8.53563f, 0}, {-11.27374f, 8.53563f, 0}},
        {{-10.86869f, 23.57694f, 0}, {-10.86869f, 23.57694f, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
