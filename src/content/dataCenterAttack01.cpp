// Breaking through the middle: the midfielder on the ball passes to the
// forward who comes towards him, the forward plays on to the second forward
// running in behind the defence, who scores. Team 1 attacks towards negative x.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

void CenterAttack01HeaderSet()
{
    GameSceneDataSet(u"CenterAttack01"_s, u"中央突破の方法"_s, u"１人の選手を２人の選手がサポートする。"_s, 3.0, 100,
                     0);
    GameSceneDataControlSet(u"CenterAttack"_s, u"CenterAttack,BreakDefense"_s,
                            u"0000000000000000000000000000000000000000"_s, u"標準ピッチ"_s);
    GameSceneDataExpSet(u"（ポイント）ボールを持った選手に２つのパスコースを用意する。"_s, u" "_s, u" "_s, u" "_s,
                        u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void CenterAttack01DataMake()
{
    if (!IsCurrentKey(u"CenterAttack01"_s))
        return;
    CenterAttack01Team1Roster();
    CenterAttack01Team2Roster();
    CenterAttack01TimeKeys();
    CenterAttack01BallTrack();
    CenterAttack01Team1Moves();
    CenterAttack01Team2Moves();
    CenterAttack01Notes();
}

void CenterAttack01Notes()
{
    const QString blank = u" "_s;
    // The braced values are ints, converted to short one by one as the loop takes them, which fits
    // any point up to 32767.
    for (short point : {0, 20, 40, 60, 80, 100})
        SceneDataToTable(point, blank, blank, blank, blank, blank);
}

// Six players in slots 6 to 11, without a keeper or defenders. The moves table has one row for
// each of them in this order, so a player added here needs a row there.
void CenterAttack01Team1Roster()
{
    static const RosterRow rows[] = {
        {6, 6, "1:MF-1", "M1", "MF", "Team1", 1},
        {7, 7, "1:MF-2", "M2", "MF", "Team1", 1},
        {8, 8, "1:MF-3", "M3", "MF", "Team1", 1},
        {9, 9, "1:MF-4", "M4", "MF", "Team1", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 1},
        {11, 11, "1:FD-2", "F2", "FD", "Team1", 1},
    };
    RunRoster(1, rows);
}

void CenterAttack01Team2Roster()
{
    static const RosterRow rows[] = {
        {1, 1, "2:GK-1", "K1", "GK", "GK", 1},
        {2, 2, "2:DF-1", "D1", "DF", "Team2", 1},
        {3, 3, "2:DF-2", "D2", "DF", "Team2", 1},
        {4, 4, "2:DF-3", "D3", "DF", "Team2", 1},
        {5, 5, "2:DF-4", "D4", "DF", "Team2", 1},
        {6, 6, "2:MF-1", "M1", "MF", "Team2", 1},
        {7, 7, "2:MF-2", "M2", "MF", "Team2", 1},
        {8, 8, "2:MF-3", "M3", "MF", "Team2", 1},
        {9, 9, "2:MF-4", "M4", "MF", "Team2", 1},
    };
    RunRoster(2, rows);
}

void CenterAttack01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 2.0f, "", ""},
        {40, 0, 2.0f, "", ""},
        {80, 0, 2.0f, "", ""},
        {100, 0, 2.0f, "", ""},
    };
    RunTimeKeys(rows);
}

// Each row puts the ball about a metre or less from the player who has it: slot 8 at point 0, slot
// 10 at 40, slot 11 at 80, then the goal at 100. At 40, for example, the ball is at (-29.49, 2.91)
// and slot 10 at (-28.75, 3.52). Moving one of these players means moving the ball row as well.
void CenterAttack01BallTrack()
{
    static const BallRow rows[] = {
        {0, -15, -6, "White", "", ""},
        {40, -29.49f, 2.91f, "White", "", ""},
        {80, -42.22f, -1.67f, "White", "", ""},
        {100, -52.61f, -2.91f, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Slots 6 to 9 hold their places, so their cells repeat. Slot 11 drifts to x -32.7 by point 40,
// when the through pass leaves, and reaches -41.6 by 80. At 40 the back line is between -34.17 and
// -36, so he is still onside; a start beyond -36 would make the example an offside run.
void CenterAttack01Team1Moves()
{
    static const short slotNos[] = {6, 7, 8, 9, 10, 11};
    static const short points[] = {0, 40, 80, 100};
    static const Spot cells[6][4] = {
        {{-14, 17.87f, 180}, {-14, 17.87f, 180}, {-14, 17.87f, 180}, {-14, 17.87f, 180}},
        {{-14, 6.49f, 180}, {-14, 6.49f, 180}, {-14, 6.49f, 180}, {-14, 6.49f, 180}},
        {{-14, -6, 180}, {-14, -6, 180}, {-14, -6, 180}, {-14, -6, 180}},
        {{-14, -18.36f, 180}, {-14, -18.36f, 180}, {-14, -18.36f, 180}, {-14, -18.36f, 180}},
        {{-29.24f, 5.87f, 180}, {-28.75f, 3.52f, 180}, {-28.75f, 3.52f, 180}, {-28.75f, 3.52f, 180}},
        {{-28.62f, -5.75f, 180}, {-32.7f, -7.6f, 180}, {-41.6f, -2.29f, 180}, {-41.6f, -2.29f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Slots 3, 4 and 5 step up and inwards by point 40 and then stand. A straight pass from (-29.49,
// 2.91) to (-42.22, -1.67) crosses x -34.3 at about y 1.2, between slot 3 at 5.38 and slot 4 at
// -2.66. Closing that gap would put a defender in the ball's way.
void CenterAttack01Team2Moves()
{
    static const short slotNos[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const short points[] = {0, 40, 80, 100};
    static const Spot cells[9][4] = {
        {{-48, 0, 0}, {-48, 0, 0}, {-48, 0, 0}, {-48, 0, 0}},
        {{-36, 18, 0}, {-36, 18, 0}, {-36, 18, 0}, {-36, 18, 0}},
        {{-36, 6, 0}, {-34.42f, 5.38f, 0}, {-34.42f, 5.38f, 0}, {-34.42f, 5.38f, 0}},
        {{-36, -6, 0}, {-34.17f, -2.66f, 0}, {-34.17f, -2.66f, 0}, {-34.17f, -2.66f, 0}},
        {{-36, -18, 0}, {-35.53f, -14.53f, 0}, {-35.53f, -14.53f, 0}, {-35.53f, -14.53f, 0}},
        {{-21, 18, 0}, {-21, 18, 0}, {-21, 18, 0}, {-21, 18, 0}},
        {{-21, 6, 0}, {-21, 6, 0}, {-21, 6, 0}, {-21, 6, 0}},
        {{-21, -6, 0}, {-21, -6, 0}, {-21, -6, 0}, {-21, -6, 0}},
        {{-21, -18, 0}, {-21, -18, 0}, {-21, -18, 0}, {-21, -18, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
