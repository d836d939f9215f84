// The WM system lesson: five to attack and five to defend. Three short
// sections in which the teams stand point-symmetric while two defenders and
// two forwards of each team change places, then a section in which team 1
// attacks alone; team 2 is placed no more from point 50 on. Slot 6's name is
// written with a semicolon ("1;DF-5") and kept so.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Gives the lesson's heading data only; players, ball and times come from SystemWM01DataMake. The
// key passed first here is the string that function compares, so a new key has to be entered in
// both places.
void SystemWM01HeaderSet()
{
    GameSceneDataSet(u"SystemWM01"_s, u"WMシステム"_s, u"WMシステム"_s, 3, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System"_s, u"0000000000000000000000000000000000000000"_s, u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)５人で攻めて、５人で守る。"_s, u"(攻撃の特徴)"_s, u" "_s, u"(守備の特徴)"_s, u""_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void SystemWM01DataMake()
{
    if (!IsCurrentKey(u"SystemWM01"_s))
        return;
    SystemWM01Team1Roster();
    SystemWM01Team2Roster();
    SystemWM01TimeKeys();
    SystemWM01BallTrack();
    SystemWM01Team1Moves();
    SystemWM01Team2Moves();
}

namespace {
// One table serves both teams, so a changed row changes both. The rows run in slot order 1 to 11,
// like the rows of the two cells tables below.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1;DF-5", "D5", "DF", "", 1},
    {7, 7, "1:FD-1", "F1", "FD", "", 1},
    {8, 8, "1:FD-2", "F2", "FD", "", 1},
    {9, 9, "1:FD-3", "F3", "FD", "", 1},
    {10, 10, "1:FD-4", "F4", "FD", "", 1},
    {11, 11, "1:FD-5", "F5", "FD", "", 1},
};
}  // namespace

void SystemWM01Team1Roster() { RunRoster(1, kRoster); }
void SystemWM01Team2Roster() { RunRoster(2, kRoster); }

void SystemWM01TimeKeys()
{
    // The first column holds the same eight points as the ball track and team 1's moves; a point
    // added or shifted here has to be followed there.
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {20, 1, 2, "", ""},
        {35, 1, 2, "", ""},
        {50, 1, 3, "", ""},
        {60, 0, 2, "", ""},
        {70, 0, 2, "", ""},
        {80, 0, 2, "", ""},
        {90, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void SystemWM01BallTrack()
{
    // From point 50 on the ball lies 1 towards negative x of a forward: at 50 the ball is at (5,
    // 0) and slot 9 at (6, 0), at 70 the ball is at (-5, 22) and slot 7 at (-4, 22). Whoever moves
    // that forward's cell has to move the ball row too.
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {20, 0, 0, "White", "", ""},
        {35, 0, 0, "White", "", ""},
        {50, 5, 0, "White", "", ""},
        {60, 5, 11, "White", "", ""},
        {70, -5, 22, "White", "", ""},
        {80, -5, 11, "White", "", ""},
        {90, -15, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void SystemWM01Team1Moves()
{
    static const short points[] = {0, 20, 35, 50, 60, 70, 80, 90};
    // The row is the slot minus 1, the column the index in points: slot 8 at point 60 is
    // cells[7][4], (6, 11). The column for 50 repeats the one for 0, which undoes the changes of
    // place before the attack starts.
    static const Spot cells[11][8] = {
        {{50, 0, 180}, {50, 0, 180}, {50, 0, 180}, {50, 0, 180}, {50, 0, 180}, {40, 0, 180}, {35, 0, 180}, {35, 0, 180}},
        {{39, 22, 180}, {39, 22, 180}, {39, 22, 180}, {39, 22, 180}, {39, 22, 180}, {29, 22, 180}, {19, 22, 180}, {19, 22, 180}},
        {{29, 11, 180}, {29, 22, 180}, {22, 20, 180}, {29, 11, 180}, {29, 11, 180}, {19, 11, 180}, {9, 11, 180}, {9, 11, 180}},
        {{39, 0, 180}, {39, 0, 180}, {39, 0, 180}, {39, 0, 180}, {39, 0, 180}, {29, 0, 180}, {19, 0, 180}, {19, 0, 180}},
        {{29, -11, 180}, {29, -22, 180}, {22, -20, 180}, {29, -11, 180}, {29, -11, 180}, {19, -11, 180}, {9, -11, 180}, {9, -11, 180}},
        {{39, -22, 180}, {39, -22, 180}, {39, -22, 180}, {39, -22, 180}, {39, -22, 180}, {29, -22, 180}, {19, -22, 180}, {19, -22, 180}},
        {{6, 22, 180}, {6, 22, 180}, {6, 22, 180}, {6, 22, 180}, {6, 22, 180}, {-4, 22, 180}, {-4, 22, 180}, {-14, 22, 180}},
        {{16, 11, 180}, {16, 11, 180}, {22, 9, 180}, {16, 11, 180}, {6, 11, 180}, {6, 11, 180}, {-4, 11, 180}, {-4, 11, 180}},
        {{6, 0, 180}, {6, 0, 180}, {6, 0, 180}, {6, 0, 180}, {6, 0, 180}, {-4, 0, 180}, {-4, 0, 180}, {-14, 0, 180}},
        {{16, -11, 180}, {16, -11, 180}, {22, -9, 180}, {16, -11, 180}, {6, -11, 180}, {6, -11, 180}, {-4, -11, 180}, {-4, -11, 180}},
        {{6, -22, 180}, {6, -22, 180}, {6, -22, 180}, {6, -22, 180}, {6, -22, 180}, {-4, -22, 180}, {-4, -22, 180}, {-14, -22, 180}},
    };
    // Only the address of the first cell is passed, which does not carry the row width, so the 8
    // columns must match the number of points.
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void SystemWM01Team2Moves()
{
    static const short points[] = {0, 20, 35};
    // Each cell is team 1's for the same slot and point with both signs turned and 180 changed to
    // 0: slot 3 at point 35 is (22, 20) there and (-22, -20) here. Change both tables together to
    // keep the symmetry.
    static const Spot cells[11][3] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-39, -22, 0}, {-39, -22, 0}, {-39, -22, 0}},
        {{-29, -11, 0}, {-29, -22, 0}, {-22, -20, 0}},
        {{-39, 0, 0}, {-39, 0, 0}, {-39, 0, 0}},
        {{-29, 11, 0}, {-29, 22, 0}, {-22, 20, 0}},
        {{-39, 22, 0}, {-39, 22, 0}, {-39, 22, 0}},
        {{-6, -22, 0}, {-6, -22, 0}, {-6, -22, 0}},
        {{-16, -11, 0}, {-16, -11, 0}, {-22, -9, 0}},
        {{-6, 0, 0}, {-6, 0, 0}, {-6, 0, 0}},
        {{-16, 11, 0}, {-16, 11, 0}, {-22, 9, 0}},
        {{-6, 22, 0}, {-6, 22, 0}, {-6, 22, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
