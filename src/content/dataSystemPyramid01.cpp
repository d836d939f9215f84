// The Pyramid system lesson: both teams in a 2-3-5, unchanged from point 0
// to point 100, the ball on the centre spot. Slot 6's name is written with a
// semicolon ("1;MF-3") and kept so.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the Pyramid lesson's texts, largely headings and blanks, and builds a still scene of
// two teams in three lines. The build tests the key, then sends rosters, time keys, ball and moves
// to the shared helpers. Stillness is a property of the data alone: the time keys do include a
// second point at 100, and the ball and move tables simply repeat their positions there. Giving
// any row a different second cell is enough to add movement, with no change to the code.
void SystemPyramid01HeaderSet()
{
    GameSceneDataSet(u"SystemPyramid01"_s, u"Pyramidシステム"_s, u"Pyramidシステム"_s, 3, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System"_s, u"0000000000000000000000000000000000000000"_s, u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)"_s, u"(攻撃の特徴)"_s, u" "_s, u"(守備の特徴)"_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void SystemPyramid01DataMake()
{
    // The test comes before any helper is called, so under another key the function leaves the
    // scene as it was. The string must match the key in the header call.
    if (!IsCurrentKey(u"SystemPyramid01"_s))
        return;
    SystemPyramid01Team1Roster();
    SystemPyramid01Team2Roster();
    SystemPyramid01TimeKeys();
    SystemPyramid01BallTrack();
    SystemPyramid01Team1Moves();
    SystemPyramid01Team2Moves();
}

namespace {
// The lines are uneven, so the role changes at other slots than in the four-back systems:
// midfielders start at slot 4 and forwards at slot 7. Row order here has to match row order in
// both move tables.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:MF-1", "M1", "MF", "", 1},
    {5, 5, "1:MF-2", "M2", "MF", "", 1},
    {6, 6, "1;MF-3", "M3", "MF", "", 1},
    {7, 7, "1:FD-1", "F1", "FD", "", 1},
    {8, 8, "1:FD-2", "F2", "FD", "", 1},
    {9, 9, "1:FD-3", "F3", "FD", "", 1},
    {10, 10, "1:FD-4", "F4", "FD", "", 1},
    {11, 11, "1:FD-5", "F5", "FD", "", 1},
};
}  // namespace

void SystemPyramid01Team1Roster() { RunRoster(1, kRoster); }
void SystemPyramid01Team2Roster() { RunRoster(2, kRoster); }

void SystemPyramid01TimeKeys()
{
    // The first row differs from the second in both numbers after the point, so the rows cannot be
    // swapped or copied blindly.
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void SystemPyramid01BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void SystemPyramid01Team1Moves()
{
    static const short points[] = {0, 100};
    // The x values show the three lines: about 40 for slots 2 and 3, 26 for slots 4 to 6, and 11
    // to 12 for the five forwards. Within a line y falls from row to row, from 26.28154 at slot 7
    // to -24.91588 at slot 11.
    static const Spot cells[11][2] = {
        {{50.69807f, -0.7169202f, 180}, {50.69807f, -0.7169202f, 180}},
        {{40.30193f, 8.82032f, 180}, {40.30193f, 8.82032f, 180}},
        {{40.84199f, -8.118954f, 180}, {40.84199f, -8.118954f, 180}},
        {{25.72033f, 16.6494f, 180}, {25.72033f, 16.6494f, 180}},
        {{26.12537f, 1.560631f, 180}, {26.12537f, 1.560631f, 180}},
        {{26.80045f, -12.67405f, 180}, {26.80045f, -12.67405f, 180}},
        {{11.40875f, 26.28154f, 180}, {11.40875f, 26.28154f, 180}},
        {{11.40875f, 14.51419f, 180}, {11.40875f, 14.51419f, 180}},
        {{11.67878f, 0.4218554f, 180}, {11.67878f, 0.4218554f, 180}},
        {{11.94881f, -13.1011f, 180}, {11.94881f, -13.1011f, 180}},
        {{12.35386f, -24.91588f, 180}, {12.35386f, -24.91588f, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void SystemPyramid01Team2Moves()
{
    static const short points[] = {0, 100};
    // Within each line y rises from row to row, the reverse of team 1, so slot 7 is at -24.34649
    // and slot 11 at 26.18664. The values are close to a half turn but not equal to it, so they
    // cannot be computed from the other table.
    static const Spot cells[11][2] = {
        {{-50.56306f, 0.1371615f, 0}, {-50.56306f, 0.1371615f, 0}},
        {{-42.7322f, -8.688342f, 0}, {-42.7322f, -8.688342f, 0}},
        {{-43.40727f, 8.203486f, 0}, {-43.40727f, 8.203486f, 0}},
        {{-26.3954f, -16.80211f, 0}, {-26.3954f, -16.80211f, 0}},
        {{-26.53042f, -0.00518337f, 0}, {-26.53042f, -0.00518337f, 0}},
        {{-26.3954f, 16.50705f, 0}, {-26.3954f, 16.50705f, 0}},
        {{-12.89392f, -24.34649f, 0}, {-12.89392f, -24.34649f, 0}},
        {{-13.43398f, -12.24701f, 0}, {-13.43398f, -12.24701f, 0}},
        {{-13.83902f, 0.5642045f, 0}, {-13.83902f, 0.5642045f, 0}},
        {{-13.56899f, 14.51419f, 0}, {-13.56899f, 14.51419f, 0}},
        {{-13.70401f, 26.18664f, 0}, {-13.70401f, 26.18664f, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
