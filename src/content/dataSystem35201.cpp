// The 3-5-2 system lesson: both teams in a 3-5-2; the back line and the
// midfield shift over one section while the ball stays on the centre spot.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the texts of the 3-5-2 lesson and, through a separate entry point, builds its scene.
// The build compares the current key, then hands constant tables to the shared Run helpers:
// rosters, time keys, ball, and one move table for each team. The steps return nothing to each
// other; they fit together only because they all use the key points 0, 25, 50, 75 and 100. Adding
// a point therefore means changing kPoints, the time-key rows, the ball rows and both move tables
// together.
void System35201HeaderSet()
{
    GameSceneDataSet(u"System35201"_s, u"3-5-2システム"_s, u"3-5-2システム"_s, 3, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)"_s, u"(攻撃の特徴)"_s, u" "_s, u"(守備の特徴)"_s, u""_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void System35201DataMake()
{
    // This string has to equal the first argument of the header call above. A mismatch still
    // compiles, and the build then returns here without making anything.
    if (!IsCurrentKey(u"System35201"_s))
        return;
    System35201Team1Roster();
    System35201Team2Roster();
    System35201TimeKeys();
    System35201BallTrack();
    System35201Team1Moves();
    System35201Team2Moves();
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
    {10, 10, "1:FD-1", "F1", "FD", "", 1},
    {11, 11, "1:FD-2", "F2", "FD", "", 1},
};
// Gives the points for the columns of both move tables. The tables are passed as a pointer to
// their first cell, so the compiler does not check this length against their second dimension.
const short kPoints[] = {0, 25, 50, 75, 100};
}  // namespace

void System35201Team1Roster() { RunRoster(1, kRoster); }
void System35201Team2Roster() { RunRoster(2, kRoster); }

void System35201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {25, 0, 2, "", ""},
        {50, 0, 2, "", ""},
        {75, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System35201BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {25, 0, 0, "White", "", ""},
        {50, 0, 0, "White", "", ""},
        {75, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System35201Team1Moves()
{
    // Rows follow the roster slots, columns follow kPoints. Slot 2 goes from (38, 17) to (34, 14)
    // at point 25 and is back at point 100, while slot 3 drops from x 38 to 40 in between. The
    // midfield does not fully return: slot 7 starts at x 25 and ends at 18.
    static const Spot cells[11][5] = {
        {{50, 0, 180}, {50, 0, 180}, {50, 0, 180}, {50, 0, 180}, {50, 0, 180}},
        {{38, 17, 180}, {34, 14, 180}, {34, 14, 180}, {34, 14, 180}, {38, 17, 180}},
        {{38, 0, 180}, {40, 0, 180}, {40, 0, 180}, {40, 0, 180}, {38, 0, 180}},
        {{38, -17, 180}, {34, -14, 180}, {34, -14, 180}, {34, -14, 180}, {38, -17, 180}},
        {{25, 22, 180}, {25, 22, 180}, {25, 22, 180}, {18, 22, 180}, {25, 22, 180}},
        {{25, 11, 180}, {25, 8, 180}, {18, 9, 180}, {25, 9, 180}, {25, 9, 180}},
        {{25, 0, 180}, {18, 0, 180}, {25, 0, 180}, {18, 0, 180}, {18, 0, 180}},
        {{25, -11, 180}, {25, -8, 180}, {18, -9, 180}, {25, -9, 180}, {25, -9, 180}},
        {{25, -22, 180}, {25, -22, 180}, {25, -22, 180}, {18, -22, 180}, {25, -22, 180}},
        {{9, 11, 180}, {9, 11, 180}, {9, 11, 180}, {9, 11, 180}, {9, 11, 180}},
        {{9, -11, 180}, {9, -11, 180}, {9, -11, 180}, {9, -11, 180}, {9, -11, 180}},
    };
    RunMoves(1, kPoints, &cells[0][0], 11, MoveOrder::PointByPoint);
}

void System35201Team2Moves()
{
    // This team holds the negative x half, so moving forward raises x: slot 5 steps from -25 to
    // -18 at point 75.
    static const Spot cells[11][5] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-38, -17, 0}, {-34, -14, 0}, {-34, -14, 0}, {-34, -14, 0}, {-38, -17, 0}},
        {{-38, 0, 0}, {-40, 0, 0}, {-40, 0, 0}, {-40, 0, 0}, {-38, 0, 0}},
        {{-38, 17, 0}, {-34, 14, 0}, {-34, 14, 0}, {-34, 14, 0}, {-38, 17, 0}},
        {{-25, -22, 0}, {-25, -22, 0}, {-25, -22, 0}, {-18, -22, 0}, {-25, -22, 0}},
        {{-25, -11, 0}, {-25, -9, 0}, {-18, -9, 0}, {-25, -9, 0}, {-25, -9, 0}},
        {{-25, 0, 0}, {-18, 0, 0}, {-25, 0, 0}, {-18, 0, 0}, {-18, 0, 0}},
        {{-25, 11, 0}, {-25, 9, 0}, {-18, 9, 0}, {-25, 9, 0}, {-25, 9, 0}},
        {{-25, 22, 0}, {-25, 22, 0}, {-25, 22, 0}, {-18, 22, 0}, {-25, 22, 0}},
        {{-9, -11, 0}, {-9, -11, 0}, {-9, -11, 0}, {-9, -11, 0}, {-9, -11, 0}},
        {{-9, 11, 0}, {-9, 11, 0}, {-9, 11, 0}, {-9, 11, 0}, {-9, 11, 0}},
    };
    RunMoves(2, kPoints, &cells[0][0], 11, MoveOrder::PointByPoint);
}

}  // namespace kv
