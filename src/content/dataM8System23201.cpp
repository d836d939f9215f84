// Eight-a-side football, the 2-3-2 system: both teams in a 2-3-2, ball on the
// centre spot, the outfield players changing shape and back. The eight-a-side
// default scene.
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// Supplies one lesson in two parts: the header function records its key and texts, and the build
// function writes the scene data under the same key. The build runs rosters, time keys, ball and
// moves in turn, each step handing a constant table to a LessonKit runner. The steps share no
// variables; they agree only through the slot numbers and the points 0, 25, 50, 75 and 100. The
// strategy-board samples call these steps singly as well, so a change to a table shows there too.
void M8System23201HeaderSet()
{
    GameSceneDataSet(u"M8System23201"_s, u"8人制サッカー　2-3-2システム"_s, u"2-3-2システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"８人制ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void M8System23201DataMake()
{
    // The key has to equal the one given in the header function; when it is not the current one,
    // nothing is written.
    if (!IsCurrentKey(u"M8System23201"_s))
        return;
    M8System23201Team1Roster();
    M8System23201Team2Roster();
    M8System23201TimeKeys();
    M8System23201BallTrack();
    M8System23201Team1Moves();
    M8System23201Team2Moves();
}

namespace {
// The first column is the slot and must hold the same eight values as slotNos in both move
// functions. Slots have gaps (1, 3, 4, 8) while the second column runs from 1 to 8, so the two are
// not interchangeable.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {3, 2, "1:DF-1", "D1", "DF", "", 1},
    {4, 3, "1:DF-2", "D2", "DF", "", 1},
    {8, 4, "1:MF-1", "M1", "MF", "", 1},
    {9, 5, "1:MF-2", "M2", "MF", "", 1},
    {10, 6, "1:MF-3", "M3", "MF", "", 1},
    {13, 7, "1:FD-1", "F1", "FD", "", 1},
    {14, 8, "1:FD-2", "F2", "FD", "", 1},
};
}  // namespace

void M8System23201Team1Roster() { RunRoster(1, kRoster); }
void M8System23201Team2Roster() { RunRoster(2, kRoster); }

void M8System23201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "2-3-2システム", "2-3-2システムの特徴を理解する"},
        {25, 0, 5, "2-3-2システム", "2-3-2システムの特徴を理解する"},
        {50, 0, 5, "2-3-2システム", "2-3-2システムの特徴を理解する"},
        {75, 0, 5, "2-3-2システム", "2-3-2システムの特徴を理解する"},
        {100, 0, 5, "2-3-2システム", "2-3-2システムの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void M8System23201BallTrack()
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

void M8System23201Team1Moves()
{
    static const short slotNos[] = {1, 3, 4, 8, 9, 10, 13, 14};
    static const short points[] = {0, 25, 50, 75, 100};
    // Row i belongs to slotNos[i] and column j to points[j], each cell being x, y and facing. At
    // point 25 slot 9 steps up from x 17 to 4; at point 50 slots 8 and 10 drop to x 25 beside
    // slots 3 and 4, making a line of four. Points 75 and 100 repeat 25 and 0.
    static const Spot cells[8][5] = {
        {{32, 0, 180}, {32, 0, 180}, {32, 0, 180}, {32, 0, 180}, {32, 0, 180}},
        {{25, 8, 180}, {25, 8, 180}, {25, 6, 180}, {25, 8, 180}, {25, 8, 180}},
        {{25, -8, 180}, {25, -8, 180}, {25, -6, 180}, {25, -8, 180}, {25, -8, 180}},
        {{17, 12, 180}, {17, 8, 180}, {25, 15, 180}, {17, 8, 180}, {17, 12, 180}},
        {{17, 0, 180}, {4, 0, 180}, {9, 0, 180}, {4, 0, 180}, {17, 0, 180}},
        {{17, -12, 180}, {17, -8, 180}, {25, -15, 180}, {17, -8, 180}, {17, -12, 180}},
        {{9, 5, 180}, {9, 10, 180}, {17, 5, 180}, {9, 10, 180}, {9, 5, 180}},
        {{9, -5, 180}, {9, -10, 180}, {17, -5, 180}, {9, -10, 180}, {9, -5, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void M8System23201Team2Moves()
{
    static const short slotNos[] = {1, 3, 4, 8, 9, 10, 13, 14};
    static const short points[] = {0, 25, 50, 75, 100};
    // Team 2 is team 1 with x negated and facing 0 in place of 180, while y keeps its sign: slot 8
    // at point 50 is (25, 15) there and (-25, 15) here. Edit both tables together to keep the
    // symmetry.
    static const Spot cells[8][5] = {
        {{-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}},
        {{-25, 8, 0}, {-25, 8, 0}, {-25, 6, 0}, {-25, 8, 0}, {-25, 8, 0}},
        {{-25, -8, 0}, {-25, -8, 0}, {-25, -6, 0}, {-25, -8, 0}, {-25, -8, 0}},
        {{-17, 12, 0}, {-17, 8, 0}, {-25, 15, 0}, {-17, 8, 0}, {-17, 12, 0}},
        {{-17, 0, 0}, {-4, 0, 0}, {-9, 0, 0}, {-4, 0, 0}, {-17, 0, 0}},
        {{-17, -12, 0}, {-17, -8, 0}, {-25, -15, 0}, {-17, -8, 0}, {-17, -12, 0}},
        {{-9, 5, 0}, {-9, 10, 0}, {-17, 5, 0}, {-9, 10, 0}, {-9, 5, 0}},
        {{-9, -5, 0}, {-9, -10, 0}, {-17, -5, 0}, {-9, -10, 0}, {-9, -5, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
