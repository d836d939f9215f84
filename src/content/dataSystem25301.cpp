// The 2-5-3 system lesson: both teams in a 2-5-3, ball on the centre spot.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

void System25301HeaderSet()
{
    GameSceneDataSet(u"System25301"_s, u"2-5-3システム"_s, u"2-5-3システム"_s, 3, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)攻撃的なシステムである。"_s, u"(攻撃の特徴)システム"_s, u" "_s,
                        u"(守備の特徴)ツーバックが相手ツートップを止める。"_s,
                        u"ボールをとられたら相手攻撃の遅延と味方守備のカバーが重要"_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void System25301DataMake()
{
    // For any other key the function returns before the rosters are laid, leaving the scene as it
    // was.
    if (!IsCurrentKey(u"System25301"_s))
        return;
    System25301Team1Roster();
    System25301Team2Roster();
    System25301TimeKeys();
    System25301BallTrack();
    System25301Team1Moves();
    System25301Team2Moves();
}

namespace {
// The rows follow the formation: the goalkeeper, two defenders in slots 2 and 3, five midfielders
// in 4 to 8 and three forwards in 9 to 11. Both teams use them, and both position tables rely on
// this order.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:MF-1", "M1", "MF", "", 1},
    {5, 5, "1:MF-2", "M2", "MF", "", 1},
    {6, 6, "1:MF-3", "M3", "MF", "", 1},
    {7, 7, "1:MF-4", "M4", "MF", "", 1},
    {8, 8, "1:MF-5", "M5", "MF", "", 1},
    {9, 9, "1:FD-1", "F1", "FD", "", 1},
    {10, 10, "1:FD-2", "F2", "FD", "", 1},
    {11, 11, "1:FD-3", "F3", "FD", "", 1},
};
// Both moves functions share these points. They must agree with the time key and ball tables, and
// a third point would need a third column in each position table.
const short kPoints[] = {0, 100};
}  // namespace

void System25301Team1Roster() { RunRoster(1, kRoster); }
void System25301Team2Roster() { RunRoster(2, kRoster); }

void System25301TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System25301BallTrack()
{
    // The ball has the same place at both points, so nothing moves between 0 and 100: the lesson
    // is a still picture.
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System25301Team1Moves()
{
    // The y values spread each line evenly about the middle: 24, 12, 0, -12 and -24 for the
    // midfield.
    static const Spot cells[11][2] = {
        {{50, 0, 180}, {50, 0, 180}},
        {{38, 10, 180}, {38, 10, 180}},
        {{38, -10, 180}, {38, -10, 180}},
        {{25, 24, 180}, {25, 24, 180}},
        {{25, 12, 180}, {25, 12, 180}},
        {{25, 0, 180}, {25, 0, 180}},
        {{25, -12, 180}, {25, -12, 180}},
        {{25, -24, 180}, {25, -24, 180}},
        {{11, 16, 180}, {11, 16, 180}},
        {{11, 0, 180}, {11, 0, 180}},
        {{11, -16, 180}, {11, -16, 180}},
    };
    RunMoves(1, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System25301Team2Moves()
{
    // This is team 1 turned half a circle about the centre spot: both signs change and facing 180
    // becomes 0. Slot 4 at (25, 24) thus becomes (-25, -24). Change the two tables together to
    // keep the teams matched.
    static const Spot cells[11][2] = {
        {{-50, 0, 0}, {-50, 0, 0}},
        {{-38, -10, 0}, {-38, -10, 0}},
        {{-38, 10, 0}, {-38, 10, 0}},
        {{-25, -24, 0}, {-25, -24, 0}},
        {{-25, -12, 0}, {-25, -12, 0}},
        {{-25, 0, 0}, {-25, 0, 0}},
        {{-25, 12, 0}, {-25, 12, 0}},
        {{-25, 24, 0}, {-25, 24, 0}},
        {{-11, -16, 0}, {-11, -16, 0}},
        {{-11, 0, 0}, {-11, 0, 0}},
        {{-11, 16, 0}, {-11, 16, 0}},
    };
    RunMoves(2, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
