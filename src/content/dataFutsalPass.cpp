// The futsal passing lessons: the wedge pass and the shot after it, and the
// wall pass in its simplest form. Team 1 attacks the goal at negative x.
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

void FsForwardPass01HeaderSet()
{
    GameSceneDataSet(u"FsForwardPass01"_s, u"フットサル　くさびパス"_s, u"くさびパスからのシュート"_s, 2, 100, 0);
    GameSceneDataControlSet(u"ForwardPass"_s, u"ForwardPass,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsForwardPass01DataMake()
{
    if (!IsCurrentKey(u"FsForwardPass01"_s))
        return;
    FsForwardPass01Team1Roster();
    FsForwardPass01Team2Roster();
    FsForwardPass01TimeKeys();
    FsForwardPass01BallTrack();
    FsForwardPass01Team1Moves();
    FsForwardPass01Team2Moves();
}

void FsWallPass01HeaderSet()
{
    GameSceneDataSet(u"FsWallPass01"_s, u"フットサル　基本の壁パス"_s, u"壁パスの基本"_s, 3, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsWallPass01DataMake()
{
    if (!IsCurrentKey(u"FsWallPass01"_s))
        return;
    FsWallPass01Team1Roster();
    FsWallPass01Team2Roster();
    FsWallPass01TimeKeys();
    FsWallPass01BallTrack();
    FsWallPass01Team1Moves();
    FsWallPass01Team2Moves();
}

namespace {
// Both teams of the wedge scene use this table; the side comes from the number passed to
// RunRoster. The first column is the slot number by which the move tables find a player, so its
// values 1, 3, 8, 9 and 13 recur in their slotNos.
const RosterRow kWedgeRoster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {8, 3, "1:ALA-1", "A1", "MF", "", 1},
    {9, 4, "1:ALA-2", "A2", "MF", "", 1},
    {13, 5, "1:PIVO-1", "P1", "FD", "", 1},
};
// The wall-pass scene names two players of team 1 and one of team 2.
const RosterRow kWallTeam1Roster[] = {
    {8, 3, "1:ALA-1", "A1", "MF", "", 1},
    {9, 4, "1:ALA-2", "A2", "MF", "", 1},
};
// The lone defender. His slot 8 does not clash with team 1's slot 8, because rosters and moves are
// both run with a team number.
const RosterRow kWallTeam2Roster[] = {
    {8, 3, "1:ALA-1", "A1", "MF", "", 1},
};
}  // namespace

// ---- "FsForwardPass01" ------------------------------------------------------------

void FsForwardPass01Team1Roster() { RunRoster(1, kWedgeRoster); }
void FsForwardPass01Team2Roster() { RunRoster(2, kWedgeRoster); }

void FsForwardPass01TimeKeys()
{
    // These unevenly spaced times recur in the ball track and in both move tables. Shifting one,
    // say 23, means changing it in all four places.
    static const TimeKeyRow rows[] = {
        {0, 1, 0, " ", " "},
        {10, 0, 0, " ", " "},
        {20, 0, 0, " ", " "},
        {23, 0, 0, " ", " "},
        {34, 0, 0, " ", " "},
        {40, 0, 0, " ", " "},
    };
    RunTimeKeys(rows);
}

void FsForwardPass01BallTrack()
{
    // The ball goes from slot 3 of team 1 to slot 9 at time 10, into slot 13 at 20, stays beside
    // him at 23, meets the running slot 9 at 34 and ends near the goal at 40. Each row up to 34
    // lies close to the player on the ball: at 34 it is at -15.2, -4.52 and slot 9 at -14.86,
    // -5.23. Move the two together, or the pass misses its man.
    static const BallRow rows[] = {
        {0, 1.48f, 1.64f, "White", " ", " "},
        {10, -4, -4, "Red", " ", " "},
        {20, -11.17f, 0.58f, "White", " ", " "},
        {23, -11.97f, -1.36f, "White", " ", " "},
        {34, -15.2f, -4.52f, "White", " ", " "},
        {40, -19.88f, -1.07f, "White", " ", " "},
    };
    RunBallTrack(rows);
}

void FsForwardPass01Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 20, 23, 34, 40};
    // Players who stand still repeat their cell in each column, because C++ fills a short row with
    // default cells, not with the last position. Only the rows of slots 9 and 13 vary.
    static const Spot cells[5][6] = {
        {{18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}},
        {{2.32f, 1.51f, 180}, {2.32f, 1.51f, 180}, {2.32f, 1.51f, 180}, {2.32f, 1.51f, 180}, {2.32f, 1.51f, 180},
         {2.32f, 1.51f, 180}},
        {{-4.44f, 6.88f, 229}, {-4.44f, 6.88f, 229}, {-4.44f, 6.88f, 229}, {-4.44f, 6.88f, 229},
         {-4.44f, 6.88f, 229}, {-4.44f, 6.88f, 229}},
        {{-4.84f, -7.78f, 59}, {-3.86f, -4.41f, 139}, {-5.17f, -3.83f, 196}, {-7.52f, -5.48f, 137},
         {-14.86f, -5.23f, 142}, {-14.86f, -5.23f, 142}},
        {{-11.84f, 0.17f, 1}, {-11.84f, 0.17f, 1}, {-11.92f, 0.99f, 311}, {-11.89f, -0.82f, 225},
         {-11.89f, -0.82f, 225}, {-11.89f, -0.82f, 225}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void FsForwardPass01Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 20, 23, 34, 40};
    // Slot 9 marks team 1's slot 9. He holds -6.98, -3.73 from 20 to 23 while the attacker runs
    // from x -5.17 to -7.52 and gets past him. At 34 he is still about 2 behind, at -12.81 against
    // -14.86, and that gap is what leaves the shot free. Slot 3 shifts in y with the pivot, from
    // 0.93 to -0.4.
    static const Spot cells[5][6] = {
        {{-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}},
        {{-13.47f, -0.22f, 0}, {-13.47f, -0.22f, 0}, {-13.47f, 0.93f, 0}, {-13.23f, -0.4f, 0}, {-13.23f, -0.4f, 0},
         {-13.23f, -0.4f, 0}},
        {{-6.11f, 6.74f, 0}, {-6.11f, 6.74f, 0}, {-6.11f, 6.74f, 0}, {-6.11f, 6.74f, 0}, {-6.11f, 6.74f, 0},
         {-6.11f, 6.74f, 0}},
        {{-6.98f, -6.45f, 68}, {-6.74f, -5.21f, 68}, {-6.98f, -3.73f, 138}, {-6.98f, -3.73f, 138},
         {-12.81f, -4.56f, 141}, {-15.85f, -3.57f, 179}},
        {{-1.38f, 1.7f, 0}, {-1.38f, 1.7f, 0}, {-1.38f, 1.7f, 0}, {-1.38f, 1.7f, 0}, {-1.38f, 1.7f, 0},
         {-1.38f, 1.7f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsWallPass01" ---------------------------------------------------------------

void FsWallPass01Team1Roster() { RunRoster(1, kWallTeam1Roster); }
void FsWallPass01Team2Roster() { RunRoster(2, kWallTeam2Roster); }

void FsWallPass01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 2, "壁パスを出す。", "壁パスの基本"},
        {50, 0, 0, "壁パスを受ける。", "壁パスの基本"},
        {100, 0, 2, "壁パスを出す。", "壁パスの基本"},
    };
    RunTimeKeys(rows);
}

void FsWallPass01BallTrack()
{
    // The ball travels round the defender at -13, -2: from slot 8 to y 0.5, just in front of the
    // wall player at y 1, then on to x -17.5 behind the defender.
    static const BallRow rows[] = {
        {0, -9.5f, -4, " ", " ", " "},
        {50, -13, 0.5f, " ", " ", " "},
        {100, -17.5f, -3.5f, " ", " ", " "},
    };
    RunBallTrack(rows);
}

void FsWallPass01Team1Moves()
{
    static const short slotNos[] = {8, 9};
    static const short points[] = {0, 50, 100};
    // Slot 8 runs straight along y -4, covering 2.98 until the ball reaches the wall player and
    // 5.02 after it, so he collects the return beyond the defender. Slot 9 keeps his spot and only
    // turns.
    static const Spot cells[2][3] = {
        {{-9, -4, 170}, {-11.98f, -4, 170}, {-17, -4, 135}},
        {{-13, 1, 315}, {-13, 1, 270}, {-13, 1, 270}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void FsWallPass01Team2Moves()
{
    static const short slotNos[] = {8};
    static const short points[] = {0, 50, 100};
    // The defender stays in place and turns after the ball. At time 50 it is at -13, 0.5, straight
    // along positive y from him, hence the angle 90.
    static const Spot cells[1][3] = {
        {{-13, -2, 0}, {-13, -2, 90}, {-13, -2, 180}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
