// Eight-a-side football, the 3-3-1 system and its changes of shape: 3-1-3,
// 1-3-3 and back.
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// Records the header of one lesson and, when its key is current, builds a scene in which both
// teams pass through the same shapes at the same points. The tables are bound together by position
// and number: roster slots recur in the move functions, and the five points recur in the time
// keys, the ball rows and the move columns. The captions also describe what the move tables do, so
// a shape cannot be changed in one place alone. The merged eight-a-side strategy sample reuses the
// time key, ball and move steps.
void M8System33101HeaderSet()
{
    GameSceneDataSet(u"M8System33101"_s, u"8人制サッカー　3-3-1システム"_s, u"3-3-1システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"８人制ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void M8System33101DataMake()
{
    // Inside a merged sample another key is current and this function would return here, which is
    // why such samples list the single steps instead.
    if (!IsCurrentKey(u"M8System33101"_s))
        return;
    M8System33101Team1Roster();
    M8System33101Team2Roster();
    M8System33101TimeKeys();
    M8System33101BallTrack();
    M8System33101Team1Moves();
    M8System33101Team2Moves();
}

namespace {
// This lesson fills slot 5 with a third defender and leaves slot 14 out, so its slot set differs
// from that of the 2-3-2 lesson. Both teams are built from this one table.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {3, 2, "1:DF-1", "D1", "DF", "", 1},
    {4, 3, "1:DF-2", "D2", "DF", "", 1},
    {5, 4, "1:DF-3", "D3", "DF", "", 1},
    {8, 5, "1:MF-1", "M1", "MF", "", 1},
    {9, 6, "1:MF-2", "M2", "MF", "", 1},
    {10, 7, "1:MF-3", "M3", "MF", "", 1},
    {13, 8, "1:FD-1", "F1", "FD", "", 1},
};
}  // namespace

void M8System33101Team1Roster() { RunRoster(1, kRoster); }
void M8System33101Team2Roster() { RunRoster(2, kRoster); }

void M8System33101TimeKeys()
{
    // Each caption names the change completed at its own point: the row at 25 speaks of 3-1-3, and
    // column 25 of the move tables holds that shape.
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "3-3-1システム", "3-3-1システムの特徴を理解する"},
        {25, 0, 5, "3-3-1システム 変形", "3-3-1　から　3-1-3　に変形"},
        {50, 0, 5, "3-3-1システム 変形", "3-1-3　から　1-3-3　に変形"},
        {75, 0, 5, "3-3-1システム 変形", "1-3-3　から　3-1-3　に戻る"},
        {100, 0, 5, "3-3-1システム 変形", "3-1-3　から　3-3-1　に戻る"},
    };
    RunTimeKeys(rows);
}

void M8System33101BallTrack()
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

void M8System33101Team1Moves()
{
    static const short slotNos[] = {1, 3, 4, 5, 8, 9, 10, 13};
    static const short points[] = {0, 25, 50, 75, 100};
    // Only four slots move. At point 25 slots 8 and 10 go from x 15 to 5 and join slot 13, giving
    // 3-1-3; at point 50 slots 3 and 5 go from x 25 to 15 beside slot 9, giving 1-3-3. Columns 75
    // and 100 undo the two steps in reverse order.
    static const Spot cells[8][5] = {
        {{32, 0, 180}, {32, 0, 180}, {32, 0, 180}, {32, 0, 180}, {32, 0, 180}},
        {{25, 10, 180}, {25, 10, 180}, {15, 10, 180}, {25, 10, 180}, {25, 10, 180}},
        {{25, 0, 180}, {25, 0, 180}, {25, 0, 180}, {25, 0, 180}, {25, 0, 180}},
        {{25, -10, 180}, {25, -10, 180}, {15, -10, 180}, {25, -10, 180}, {25, -10, 180}},
        {{15, 12, 180}, {5, 12, 180}, {5, 12, 180}, {5, 12, 180}, {15, 12, 180}},
        {{15, 0, 180}, {15, 0, 180}, {15, 0, 180}, {15, 0, 180}, {15, 0, 180}},
        {{15, -12, 180}, {5, -12, 180}, {5, -12, 180}, {5, -12, 180}, {15, -12, 180}},
        {{5, 0, 180}, {5, 0, 180}, {5, 0, 180}, {5, 0, 180}, {5, 0, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void M8System33101Team2Moves()
{
    static const short slotNos[] = {1, 3, 4, 5, 8, 9, 10, 13};
    static const short points[] = {0, 25, 50, 75, 100};
    // The same movement seen from the other half: x is negated, y is kept and facing is 0. Slot 3
    // at point 50 is thus (-15, 10) against (15, 10) for team 1.
    static const Spot cells[8][5] = {
        {{-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}, {-32, 0, 0}},
        {{-25, 10, 0}, {-25, 10, 0}, {-15, 10, 0}, {-25, 10, 0}, {-25, 10, 0}},
        {{-25, 0, 0}, {-25, 0, 0}, {-25, 0, 0}, {-25, 0, 0}, {-25, 0, 0}},
        {{-25, -10, 0}, {-25, -10, 0}, {-15, -10, 0}, {-25, -10, 0}, {-25, -10, 0}},
        {{-15, 12, 0}, {-5, 12, 0}, {-5, 12, 0}, {-5, 12, 0}, {-15, 12, 0}},
        {{-15, 0, 0}, {-15, 0, 0}, {-15, 0, 0}, {-15, 0, 0}, {-15, 0, 0}},
        {{-15, -12, 0}, {-5, -12, 0}, {-5, -12, 0}, {-5, -12, 0}, {-15, -12, 0}},
        {{-5, 0, 0}, {-5, 0, 0}, {-5, 0, 0}, {-5, 0, 0}, {-5, 0, 0}},
    };
    // The table goes over as a bare pointer, so its row length must equal the number of points and
    // its row count the number of slots.
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
