// The futsal rotation lessons: team 1's four outfield players turn through
// the corners of a diamond, to the right and to the left. The two scenes
// without a header are built by key only; no list offers them.
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// Describes four futsal rotation scenes as constant tables and hands them to the lesson kit's Run
// functions. The HeaderSet functions give a scene its key, title and theme; each DataMake builds
// one scene when its key is the current one, taking both rosters first, then the time keys, the
// ball and the moves of the two teams. The tables of a scene are tied together by their points, so
// a change of timing has to be made in the time keys, the ball track and both move tables alike.
void FsRotationMigi01HeaderSet()
{
    GameSceneDataSet(u"FsRotationMigi01"_s, u"旋回戦術 右回りの基本"_s, u"旋回戦術 右回りの基本を理解する"_s, 10, 100, 0);
    GameSceneDataControlSet(u"Total"_s, u"Total,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// The key given here is the string that FsRotationHidari01DataMake compares with, so a rename has
// to cover both. The title and theme are typed again in every row of FsRotationHidari01TimeKeys.
void FsRotationHidari01HeaderSet()
{
    GameSceneDataSet(u"FsRotationHidari01"_s, u"旋回戦術 左回りの基本"_s, u"旋回戦術 左回りの基本を理解する"_s, 10, 100, 0);
    GameSceneDataControlSet(u"Total"_s, u"Total,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// The guard lets a caller run several DataMake functions in a row: while another scene's key is
// current, this one returns before its first table.
void FsRotationMigi01DataMake()
{
    if (!IsCurrentKey(u"FsRotationMigi01"_s))
        return;
    // Both rosters fill slots 1, 3, 8, 9 and 13, the numbers by which the move tables pick a
    // player. Keep them ahead of the moves.
    FsRotationMigi01Team1Roster();
    FsRotationMigi01Team2Roster();
    FsRotationMigi01TimeKeys();
    FsRotationMigi01BallTrack();
    FsRotationMigi01Team1Moves();
    FsRotationMigi01Team2Moves();
}

// The title and theme of this scene are typed only in FsRotationMigi02TimeKeys. It has eleven
// points against the eight of "FsRotationMigi01", and it ends during a further turn instead of
// with an attack on the goal.
void FsRotationMigi02DataMake()
{
    if (!IsCurrentKey(u"FsRotationMigi02"_s))
        return;
    FsRotationMigi02Team1Roster();
    FsRotationMigi02Team2Roster();
    FsRotationMigi02TimeKeys();
    FsRotationMigi02BallTrack();
    FsRotationMigi02Team1Moves();
    FsRotationMigi02Team2Moves();
}

// This scene has ten points and stops at 86, just after a pass; the other three go on to 100.
void FsRotationHidari01DataMake()
{
    if (!IsCurrentKey(u"FsRotationHidari01"_s))
        return;
    FsRotationHidari01Team1Roster();
    FsRotationHidari01Team2Roster();
    FsRotationHidari01TimeKeys();
    FsRotationHidari01BallTrack();
    FsRotationHidari01Team1Moves();
    FsRotationHidari01Team2Moves();
}

// Only team 1 turns in this scene. FsRotationHidari02Team2Moves keeps each defender on one spot
// from 0 to 100.
void FsRotationHidari02DataMake()
{
    if (!IsCurrentKey(u"FsRotationHidari02"_s))
        return;
    FsRotationHidari02Team1Roster();
    FsRotationHidari02Team2Roster();
    FsRotationHidari02TimeKeys();
    FsRotationHidari02BallTrack();
    FsRotationHidari02Team1Moves();
    FsRotationHidari02Team2Moves();
}

namespace {
// Shirt numbers are the slot numbers.
const RosterRow kRotationRoster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 3, "1:FIXO-1", "F1", "DF", "", 1},
    {8, 8, "1:ALA-1", "A1", "MF", "", 1},
    {9, 9, "1:ALA-2", "A2", "MF", "", 1},
    {13, 13, "1:PIVO-1", "P1", "FD", "", 1},
};
// Team 2 of "FsRotationMigi01" shows its pivo in grey.
const RosterRow kMigi01Team2Roster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 3, "1:FIXO-1", "F1", "DF", "", 1},
    {8, 8, "1:ALA-1", "A1", "MF", "", 1},
    {9, 9, "1:ALA-2", "A2", "MF", "", 1},
    {13, 13, "1:PIVO-1", "P1", "FD", "Gray", 1},
};
}  // namespace

// ---- "FsRotationMigi01" ------------------------------------------------------------

void FsRotationMigi01Team1Roster() { RunRoster(1, kRotationRoster); }
// Apart from "Gray" in the row of slot 13 this table equals kRotationRoster, but it is a separate
// copy: a new label or number in the shared roster does not reach this team.
void FsRotationMigi01Team2Roster() { RunRoster(2, kMigi01Team2Roster); }

// The points form three phases. From 0 to 9 and from 30 to 39 the ball is passed while the players
// stand still, from 9 to 30 and from 39 to 60 they make a quarter turn, and after 60 the attack
// breaks out of the diamond.
void FsRotationMigi01TimeKeys()
{
    // Only the first row has 1 and 10 in the number columns; the later rows have 0. A new title
    // has to go into each row as well as into FsRotationMigi01HeaderSet.
    static const TimeKeyRow rows[] = {
        {0, 1, 10, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {9, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {30, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {39, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {60, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {75, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {90, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
        {100, 0, 0, "旋回戦術 右回りの基本", "旋回戦術 右回りの基本を理解する"},
    };
    RunTimeKeys(rows);
}

// No row names a player; the ball is simply placed near whoever has it. At 9 it lies at (1.5, 7.5)
// beside slot 8 at (1, 8), and at 30 at (5.5, 0) beside the same slot, now at (6, 0). Later it
// reaches slot 3 at 75 and slot 13 at 90, and ends at x -20, past every team 1 player. Whoever
// moves one of these players has to move the ball too.
void FsRotationMigi01BallTrack()
{
    static const BallRow rows[] = {
        {0, 5.5f, 0, "White", " ", " "},
        {9, 1.5f, 7.5f, "White", " ", " "},
        {30, 5.5f, 0, "White", " ", " "},
        {39, 1.5f, 7.5f, "White", " ", " "},
        {60, 5.5f, -0.5f, "White", " ", " "},
        {75, -14.5f, -4, "White", " ", " "},
        {90, -15.5f, 2.5f, "White", " ", " "},
        {100, -20, -1, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// Slots 3, 8, 9 and 13 advance one corner per turn: from (6, 0) to about (1.5, -8), on to about
// (-8.5, 0), then to about (1, 8) and back. Slot 8, for example, starts at (1, 8), is at (6, 0) by
// 30 and at (2.06, -7.95) by 60. The goalkeeper waits at x 18 until 60 and then moves up to 12.
void FsRotationMigi01Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 9, 30, 39, 60, 75, 90, 100};
    // Rows follow slotNos and columns follow points: cells[3][2], which is (-8.5, -0.15, 180), is
    // slot 9 at point 30. A Spot is x, y and a heading in degrees; 180 faces negative x, the way
    // team 1 attacks.
    static const Spot cells[5][8] = {
        {{18, 0, 180}, {18, 0, 180}, {18, 0, 180}, {18, 0, 180}, {18, 0, 180}, {15, 0, 180}, {12, 0, 180},
         {12, 0, 180}},
        {{6, 0, 180}, {6, 0, 180}, {1.59f, -8.17f, 180}, {1.59f, -8.17f, 180}, {-9, 0, 270}, {-14, -4.5f, 120},
         {-17, -2, 220}, {-18, -1, 180}},
        {{1, 8, 312}, {1, 8, 312}, {6, 0, 180}, {6, 0, 180}, {2.06f, -7.95f, 180}, {2.06f, -7.95f, 180},
         {-7, -7, 180}, {-15, -5, 180}},
        {{1.03f, -7.88f, 180}, {1.03f, -7.88f, 180}, {-8.5f, -0.15f, 180}, {-8.5f, -0.15f, 180},
         {1.66f, 7.33f, 312}, {1.66f, 7.33f, 210}, {-8, 4, 260}, {-10, 1, 180}},
        {{-8.01f, -0.22f, 180}, {-8.01f, -0.22f, 180}, {1, 8, 312}, {1, 8, 312}, {6, 0, 180}, {-5, -2, 180},
         {-15, 3, 180}, {-17, 2, 180}},
    };
    // Only the address of the first Spot is passed, so the row length does not travel with it. In
    // the flat run of Spots, slot 9 at point 30 is element 3 * 8 + 2 = 26. The second array size
    // must equal the number of points, or the rows after the first no longer line up.
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Until 60 each defender turns with one opponent and stays 2 to 4 units closer to his own goal:
// slot 3 with team 1's 13, 8 with 8, 9 with 9 and 13 with 3. At 30, slot 9 is at (-11.03, -0.06)
// and his opponent at (-8.5, -0.15). A changed corner in one team's table needs the same change in
// the other's.
void FsRotationMigi01Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 9, 30, 39, 60, 75, 90, 100};
    // At 75 slot 3 is still at (2.03, 0.13) and has only turned from 0 to 180, while his opponent,
    // team 1's slot 13, is already at (-5, -2). Slots 8 and 9 also turn on the spot there. These
    // equal places in the 60 and 75 columns are what leaves the attackers free.
    static const Spot cells[5][8] = {
        {{-18, 0, 0}, {-18, 0, 0}, {-18, 0, 0}, {-18, 0, 0}, {-18, 0, 0}, {-18, -1, 0}, {-19.5f, 0, 0},
         {-19.5f, 1, 0}},
        {{-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {2.03f, 0.13f, 0},
         {2.03f, 0.13f, 180}, {-7, -1, 180}, {-12, -1, 180}},
        {{-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.65f, -7.81f, 0},
         {-2.65f, -7.81f, 150}, {-5, -6, 150}, {-13, -5, 150}},
        {{-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.67f, 7.66f, 0},
         {-2.67f, 7.66f, 210}, {-5, 6, 210}, {-13, 5, 210}},
        {{2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {-11, 0.09f, 0},
         {-12, -1, 210}, {-14, -3, 180}, {-17, -2, 180}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsRotationMigi02" ------------------------------------------------------------

void FsRotationMigi02Team1Roster() { RunRoster(1, kRotationRoster); }
// Both teams read the same table, so an edit to it shows in either team, and in the left-turn
// scenes as well.
void FsRotationMigi02Team2Roster() { RunRoster(2, kRotationRoster); }

// The rhythm is 6 for a pass and 14 for a quarter turn, five times over: 0, 6, 20, then 26, 40 and
// so on to 100.
void FsRotationMigi02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 10, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {6, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {20, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {26, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {40, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {46, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {60, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {66, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {80, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {86, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
        {100, 0, 0, "旋回戦術 右回り", "旋回戦術 右回りを理解する"},
    };
    RunTimeKeys(rows);
}

// Each pass goes from the back corner near (5, 0) to the side near (2.5, 6.5), and its receiver
// brings the ball back to the start. Slot 8 receives at 6, 13 at 26, 9 at 46, 3 at 66 and 8 again
// at 86. The coordinates differ slightly each time, so a corner has to be shifted row by row.
void FsRotationMigi02BallTrack()
{
    static const BallRow rows[] = {
        {0, 5.13f, -0.16f, "White", " ", " "},
        {6, 1.66f, 7.01f, "White", " ", " "},
        {20, 5.2f, -0.24f, "White", " ", " "},
        {26, 2.6f, 6.23f, "White", " ", " "},
        {40, 4.73f, -0.16f, "White", " ", " "},
        {46, 2.92f, 6.62f, "White", " ", " "},
        {60, 4.73f, 0.08f, "White", " ", " "},
        {66, 2.76f, 6.38f, "White", " ", " "},
        {80, 5.13f, -0.08f, "White", " ", " "},
        {86, 2.52f, 6.86f, "White", " ", " "},
        {100, 4.65f, 0.08f, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// The front corner lies out at about (-10, 6) here, not in the middle as in "FsRotationMigi01". A
// lap takes 80, so the players are near their starting corners again at 80, and 100 shows the next
// turn.
void FsRotationMigi02Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86, 100};
    // The player in the corner near (1.6, -8) sets off during the pass, not after it: slot 9 is at
    // (-6.85, -5.91) by 6, slot 3 at (-6.45, -6.59) by 26, slot 8 follows at 46 and slot 13 at 66.
    // Without these halfway spots the long run to the front corner would be given by its two ends
    // only.
    static const Spot cells[5][11] = {
        {{18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}},
        {{6.4f, -0.13f, 180}, {6.4f, -0.13f, 180}, {1.59f, -8.17f, 180}, {-6.45f, -6.59f, 180},
         {-10.31f, 5.94f, 180}, {-10.15f, 5.55f, 180}, {1.51f, 7.2f, 180}, {1.51f, 7.2f, 180}, {6, -0.13f, 180},
         {6, -0.13f, 180}, {1.98f, -7.85f, 180}},
        {{0.87f, 7.81f, 312}, {0.87f, 7.81f, 312}, {6.71f, -0.38f, 312}, {6.71f, -0.38f, 312}, {2.06f, -7.95f, 312},
         {-5.98f, -7.16f, 312}, {-10.08f, 5.61f, 312}, {-10.08f, 5.92f, 312}, {1.43f, 7.5f, 312},
         {1.43f, 7.5f, 312}, {6.16f, -0.07f, 312}},
        {{1.03f, -7.88f, 180}, {-6.85f, -5.91f, 180}, {-9.84f, 5.6f, 180}, {-10.08f, 5.92f, 180},
         {1.66f, 7.33f, 180}, {1.66f, 7.33f, 180}, {6.16f, -0.07f, 180}, {6.16f, -0.07f, 180}, {1.74f, -7.8f, 180},
         {-6.14f, -7.56f, 180}, {-9.84f, 5.6f, 180}},
        {{-10.45f, 6.32f, 180}, {-10.05f, 6.08f, 180}, {1.45f, 7.27f, 180}, {1.45f, 7.27f, 180},
         {6.18f, -0.3f, 180}, {6.18f, -0.3f, 180}, {1.77f, -8.1f, 180}, {-6.43f, -7.24f, 180},
         {-10.05f, 5.61f, 180}, {-9.35f, 6, 180}, {1.85f, 7.42f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// The outfield rows use the same four spots, each row starting at a different one. The column for
// 80 equals that for 0, and 100 equals 20. The first ten columns match
// FsRotationHidari01Team2Moves but are a copy, so an edit there does not reach this table.
void FsRotationMigi02Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86, 100};
    static const Spot cells[5][11] = {
        {{-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}},
        {{-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0},
         {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0},
         {-2.65f, -7.81f, 0}},
        {{-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0},
         {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0},
         {-11.03f, -0.06f, 0}},
        {{-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0},
         {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0},
         {2.03f, 0.13f, 0}},
        {{2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0},
         {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0},
         {-2.67f, 7.66f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsRotationHidari01" ----------------------------------------------------------

void FsRotationHidari01Team1Roster() { RunRoster(1, kRotationRoster); }
void FsRotationHidari01Team2Roster() { RunRoster(2, kRotationRoster); }

// The last row is 86, as in the ball track and both points arrays of this scene. Carrying it on to
// 100 means adding a row here and in the ball track, and a column in each move table.
void FsRotationHidari01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 10, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {6, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {20, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {26, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {40, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {46, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {60, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {66, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {80, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
        {86, 0, 0, "旋回戦術 左回りの基本", "旋回戦術 左回りの基本を理解する"},
    };
    RunTimeKeys(rows);
}

// The ball alternates between two places, (5, 0) and (2, -7). The receiver is the player in the
// corner near (1.5, -8), on the opposite side from the right-turn scenes.
void FsRotationHidari01BallTrack()
{
    static const BallRow rows[] = {
        {0, 5, 0, "White", " ", " "},
        {6, 2, -7, "White", " ", " "},
        {20, 5, 0, "White", " ", " "},
        {26, 2, -7, "White", " ", " "},
        {40, 5, 0, "White", " ", " "},
        {46, 2, -7, "White", " ", " "},
        {60, 5, 0, "White", " ", " "},
        {66, 2, -7, "White", " ", " "},
        {80, 5, 0, "White", " ", " "},
        {86, 2, -7, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// The order of the corners is reversed for the left turn: slot 3 goes from (6, 0) to (1.27, 7.36),
// then to (-8.34, 0.03), (1.59, -7.93) and back to (6, 0) at 80.
void FsRotationHidari01Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86};
    // A heading of 60 marks the receiver as he turns to bring the ball back. Slot 9 has it at 6,
    // 13 at 26, 8 at 46, 3 at 66 and 9 again at 86. It roughly fits his next path: from (1.03,
    // -7.88) to (6, 0) is about 58 degrees.
    static const Spot cells[5][10] = {
        {{18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}},
        {{6, 0, 180}, {6, 0, 180}, {1.27f, 7.36f, 180}, {1.27f, 7.36f, 180}, {-8.34f, 0.03f, 180},
         {-8.34f, 0.03f, 180}, {1.59f, -7.93f, 180}, {1.59f, -7.93f, 60}, {6, 0, 180}, {6, 0, 180}},
        {{0.87f, 7.81f, 180}, {0.87f, 7.81f, 180}, {-8.66f, -0.23f, 180}, {-8.66f, -0.23f, 180},
         {1.43f, -8.11f, 180}, {1.43f, -8.11f, 60}, {6, 0, 180}, {6, 0, 180}, {1.9f, 7.34f, 180},
         {1.9f, 7.34f, 180}},
        {{1.03f, -7.88f, 180}, {1.03f, -7.88f, 60}, {6, 0, 180}, {6, 0, 180}, {1.74f, 7.18f, 180},
         {1.74f, 7.18f, 180}, {-8.19f, 0, 180}, {-8.19f, 0, 180}, {1.74f, -8.19f, 180}, {1.74f, -8.19f, 60}},
        {{-8.01f, -0.22f, 180}, {-8.01f, -0.22f, 180}, {1.53f, -8.26f, 180}, {1.53f, -8.26f, 60}, {6, 0, 180},
         {6, 0, 180}, {1.69f, 7.34f, 180}, {1.69f, 7.34f, 180}, {-8.01f, 0.01f, 180}, {-8.01f, 0.01f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// The defenders turn the same way as team 1, so the pairs hold for the whole scene: 3 with 13, 8
// with 8, 9 with 9 and 13 with 3. At 40, slot 3 is at (2.03, 0.13) in front of team 1's slot 13 at
// (6, 0).
void FsRotationHidari01Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86};
    static const Spot cells[5][10] = {
        {{-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}},
        {{-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0},
         {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}},
        {{-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0},
         {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}},
        {{-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0},
         {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0}, {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}},
        {{2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-11.03f, -0.06f, 0},
         {-11.03f, -0.06f, 0}, {-2.65f, -7.81f, 0}, {-2.65f, -7.81f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsRotationHidari02" ----------------------------------------------------------

void FsRotationHidari02Team1Roster() { RunRoster(1, kRotationRoster); }
void FsRotationHidari02Team2Roster() { RunRoster(2, kRotationRoster); }

// No HeaderSet carries this title, so a new wording is needed only in these rows, but in each of
// the eleven.
void FsRotationHidari02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 10, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {6, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {20, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {26, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {40, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {46, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {60, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {66, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {80, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {86, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
        {100, 0, 0, "旋回戦術 左回り", "旋回戦術 左回りを理解する"},
    };
    RunTimeKeys(rows);
}

// Slot 9 receives at 6, 13 at 26, 8 at 46, 3 at 66 and 9 again at 86, each near (3.5, -7). At 20
// the ball is back at (4.5, -0.4), close to slot 9 at (6, -0.31).
void FsRotationHidari02BallTrack()
{
    static const BallRow rows[] = {
        {0, 5.13f, -0.16f, "White", " ", " "},
        {6, 3.71f, -6.78f, "White", " ", " "},
        {20, 4.5f, -0.4f, "White", " ", " "},
        {26, 3.08f, -6.86f, "White", " ", " "},
        {40, 5.05f, 0.16f, "White", " ", " "},
        {46, 3.16f, -6.78f, "White", " ", " "},
        {60, 4.81f, -0.4f, "White", " ", " "},
        {66, 3.71f, -7.17f, "White", " ", " "},
        {80, 4.57f, -0.4f, "White", " ", " "},
        {86, 3.47f, -6.86f, "White", " ", " "},
        {100, 4.81f, -0.32f, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// The front corner lies at about (-10, -7), across the pitch from the one in "FsRotationMigi02".
// The halfway runs change sides with it: during the pass slot 8 leaves (0.87, 7.81) and is at
// (-4.48, 5.05) by 6, then at (-9.37, -7.4) by 20. Slots 3, 9, 13 and 8 make the same run at 26,
// 46, 66 and 86.
void FsRotationHidari02Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86, 100};
    static const Spot cells[5][11] = {
        {{18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180},
         {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}},
        {{6.56f, -0.05f, 180}, {6.56f, -0.05f, 180}, {1.51f, 7.52f, 180}, {-5.19f, 5.71f, 180},
         {-9.76f, -6.75f, 180}, {-10, -6.43f, 180}, {3.09f, -8.09f, 180}, {3.4f, -8.4f, 180}, {6.16f, -0.36f, 180},
         {5.61f, -0.36f, 180}, {1.43f, 7.28f, 180}},
        {{0.87f, 7.81f, 180}, {-4.48f, 5.05f, 180}, {-9.37f, -7.4f, 180}, {-10.24f, -6.85f, 180},
         {2.77f, -8.19f, 180}, {2.92f, -8.19f, 180}, {6.39f, -0.62f, 180}, {5.53f, -1.09f, 180},
         {1.19f, 6.55f, 180}, {-4.64f, 5.61f, 180}, {-9.92f, -6.37f, 180}},
        {{3.32f, -8.27f, 180}, {3.32f, -8.27f, 180}, {6, -0.31f, 180}, {5.29f, -0.39f, 180}, {1.27f, 6.78f, 180},
         {-5.04f, 5.84f, 180}, {-9.69f, -7.17f, 180}, {-9.92f, -6.62f, 180}, {2.61f, -8.35f, 180},
         {3.16f, -8.35f, 180}, {5.76f, -0.63f, 180}},
        {{-9.58f, -7.55f, 180}, {-9.58f, -7.55f, 180}, {2.71f, -8.26f, 180}, {2.71f, -8.26f, 180},
         {6.5f, -0.3f, 180}, {5.71f, -1.01f, 180}, {1.37f, 7.27f, 180}, {-5.25f, 6, 180}, {-10.05f, -6.68f, 180},
         {-10.21f, -6.37f, 180}, {2.87f, -8.34f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Each row repeats one spot for all eleven points, since the table needs a column per point even
// for a player who stands still. To shift a defender, change the whole row; a single changed
// column would make him step away and return.
void FsRotationHidari02Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 6, 20, 26, 40, 46, 60, 66, 80, 86, 100};
    static const Spot cells[5][11] = {
        {{-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0},
         {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}, {-18.74f, -0.08f, 0}},
        {{-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0},
         {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0}, {-12.45f, -5.5f, 0},
         {-12.45f, -5.5f, 0}},
        {{-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0},
         {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0}, {-2.67f, 7.66f, 0},
         {-2.67f, 7.66f, 0}},
        {{0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0},
         {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0}, {0.03f, -8.05f, 0},
         {0.03f, -8.05f, 0}},
        {{2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0},
         {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0}, {2.03f, 0.13f, 0},
         {2.03f, 0.13f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
