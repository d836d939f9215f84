// The 4-4-2 model board of the strategy board: team 1 alone, at points 0 and
// 100. Built by key by the strategy-board dispatch; no key test of its own.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Fills one team's 4-4-2 from two constant tables, the roster here and the spots in the build
// function. The roster table is local because no second team shares it. Slot 7 has a role name and
// its own short label instead of following the "MF-2" and "M2" pattern, so code must not derive
// labels from the slot number.
void Basic44202Team1Roster()
{
    static const RosterRow rows[] = {
        {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
        {2, 2, "1:DF-1", "D1", "DF", "", 1},
        {3, 3, "1:DF-2", "D2", "DF", "", 1},
        {4, 4, "1:DF-3", "D3", "DF", "", 1},
        {5, 5, "1:DF-4", "D4", "DF", "", 1},
        {6, 6, "1:MF-1", "M1", "MF", "", 1},
        {7, 7, "1:ボランチ", "1ボ", "MF", "", 1},
        {8, 8, "1:MF-3", "M3", "MF", "", 1},
        {9, 9, "1:MF-4", "M4", "MF", "", 1},
        {10, 10, "1:FD-1", "F1", "FD", "", 1},
        {11, 11, "1:FD-2", "F2", "FD", "", 1},
    };
    RunRoster(1, rows);
}

// Applies its tables on each call, so the caller must have chosen this board already. It sets no
// time keys and no ball; points 0 and 100 serve the moves only, with equal spots in both columns.
void Basic44202DataMake()
{
    Basic44202Team1Roster();
    static const short points[] = {0, 100};
    static const Spot cells[11][2] = {
        {{50.15801f, -0.1475324f, 180}, {50.15801f, -0.1475324f, 180}},
        {{33.14614f, 17.88307f, 180}, {33.14614f, 17.88307f, 180}},
        {{37.87166f, 8.677975f, 180}, {37.87166f, 8.677975f, 180}},
        {{37.87166f, -8.897119f, 180}, {37.87166f, -8.897119f, 180}},
        {{34.09125f, -18.84242f, 180}, {34.09125f, -18.84242f, 180}},
        {{11.54377f, 20.59715f, 180}, {11.54377f, 20.59715f, 180}},
        {{20.45475f, 8.48818f, 180}, {20.45475f, 8.48818f, 180}},
        {{21.26484f, -8.451097f, 180}, {21.26484f, -8.451097f, 180}},
        {{13.02893f, -19.1366f, 180}, {13.02893f, -19.1366f, 180}},
        {{5.738131f, 3.695833f, 180}, {5.738131f, 3.695833f, 180}},
        {{5.333086f, -4.133243f, 180}, {5.333086f, -4.133243f, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
