// Speed soccer: one fast attack of team 1, lined up 3-4-3, over the whole
// length of the pitch towards negative x; the ball passes through the team in
// seven moves while every line pushes forward. Team 2 is named but never
// placed, so it is not shown.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

namespace {

// Team 1's names; RunRoster gives team 2 the same rows named "2:...".
const RosterRow kSpeedSoccerRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:MF-1", "M1", "MF", "", 1},
    {6, 6, "1:MF-2", "M2", "MF", "", 1},
    {7, 7, "1:MF-3", "M3", "MF", "", 1},
    {8, 8, "1:MF-4", "M4", "MF", "", 1},
    {9, 9, "1:FD-1", "F1", "FD", "", 1},
    {10, 10, "1:FD-2", "F2", "FD", "", 1},
    {11, 11, "1:FD-3", "F3", "FD", "", 1},
};

}  // namespace

void SpeedSoccer01HeaderSet()
{
    // The first string is the key SpeedSoccer01DataMake compares; renaming the lesson means
    // changing both.
    GameSceneDataSet(u"SpeedSoccer01"_s, u"スピードサッカー"_s, u"スピードサッカーの特徴を理解する"_s, 10.0, 100, 0);
    GameSceneDataControlSet(u"Speed"_s, u"Speed"_s, u"0000000000000000000000000000000000000000"_s, u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void SpeedSoccer01DataMake()
{
    if (!IsCurrentKey(u"SpeedSoccer01"_s))
        return;
    SpeedSoccer01Team1Roster();
    SpeedSoccer01Team2Roster();
    // Time keys and ball come from a single table, so no separate ball track is needed before the
    // moves.
    SpeedSoccer01TimeKeyBall();
    SpeedSoccer01Team1Moves();
}

void SpeedSoccer01Team1Roster() { RunRoster(1, kSpeedSoccerRoster); }
// Passing the same rows for team 2 means that a changed name or slot alters both teams.
void SpeedSoccer01Team2Roster() { RunRoster(2, kSpeedSoccerRoster); }

void SpeedSoccer01TimeKeyBall()
{
    // Each point but the last puts the ball on or near a team-1 player: slots 4, 2, 5, 7, 8, 9 and
    // 10 in turn. At 45, for example, it is at (-2, -8) with slot 7 at (-2, -10). The final row
    // sends it to x -53, past the foremost players at -47.
    static const TimeKeyBallRow rows[] = {
        {0, 37, 0, "", "", "", "", ""},
        {15, 29, 18, "", "", "", "", ""},
        {30, 13, 0, "", "", "", "", ""},
        {45, -2, -8, "", "", "", "", ""},
        {60, -18, 0, "", "", "", "", ""},
        {75, -37, 20, "", "", "", "", ""},
        {90, -43, 0, "", "", "", "", ""},
        {100, -53, 3, "", "", "", "", ""},
    };
    RunTimeKeyBall(rows);
}

void SpeedSoccer01Team1Moves()
{
    static const short points[] = {0, 15, 30, 45, 60, 75, 90, 100};
    // Rows are slots 1 to 11 in roster order, columns the eight points. The pairs 2 and 3, 6 and
    // 7, and 9 and 11 mirror each other in y, so moving one wing without its partner breaks the
    // symmetry. A repeated spot means waiting: slot 2 stays at x 30 from 15 to 30, then goes on to
    // 25. Every facing is 180, the direction of the attack.
    static const Spot cells[11][8] = {
        {{50, 0, 180}, {50, 0, 180}, {42, 0, 180}, {42, 0, 180}, {35, 0, 180}, {35, 0, 180}, {35, 0, 180},
         {30, 0, 180}},
        {{38, 18, 180}, {30, 18, 180}, {30, 18, 180}, {25, 18, 180}, {25, 18, 180}, {13, 18, 180}, {13, 18, 180},
         {3, 18, 180}},
        {{38, -18, 180}, {30, -18, 180}, {30, -18, 180}, {25, -18, 180}, {25, -18, 180}, {13, -18, 180},
         {13, -18, 180}, {3, -18, 180}},
        {{38, 0, 180}, {38, 0, 180}, {25, 0, 180}, {25, 0, 180}, {13, 0, 180}, {13, 0, 180}, {13, 0, 180},
         {3, 0, 180}},
        {{30, 0, 180}, {28, 0, 180}, {13, 0, 180}, {13, 0, 180}, {-2, 0, 180}, {-2, 0, 180}, {-17, 0, 180},
         {-20, 0, 180}},
        {{23, 10, 180}, {13, 10, 180}, {13, 10, 180}, {-2, 10, 180}, {-2, 10, 180}, {-25, 13, 180}, {-25, 13, 180},
         {-33, 13, 180}},
        {{23, -10, 180}, {13, -10, 180}, {13, -10, 180}, {-2, -10, 180}, {-2, -10, 180}, {-25, -13, 180},
         {-25, -13, 180}, {-33, -13, 180}},
        {{15, 0, 180}, {13, 0, 180}, {-2, 0, 180}, {-2, 0, 180}, {-17, 0, 180}, {-17, 0, 180}, {-25, 0, 180},
         {-33, 0, 180}},
        {{3, 18, 180}, {-7, 18, 180}, {-7, 18, 180}, {-27, 18, 180}, {-27, 20, 180}, {-37, 20, 180}, {-42, 15, 180},
         {-47, 10, 180}},
        {{3, 0, 180}, {0, 0, 180}, {-17, 0, 180}, {-17, 0, 180}, {-32, 0, 180}, {-32, 0, 180}, {-42, 0, 180},
         {-47, 0, 180}},
        {{3, -18, 180}, {-7, -18, 180}, {-7, -18, 180}, {-27, -18, 180}, {-27, -20, 180}, {-37, -20, 180},
         {-42, -15, 180}, {-47, -10, 180}},
    };
    // The count 11 is given by hand because no slot list is passed. It has to equal the number of
    // table rows and match the roster's slots 1 to 11.
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
