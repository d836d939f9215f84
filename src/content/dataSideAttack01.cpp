// The side attack: the forward who receives the first pass plays wide to the
// midfielder running up the flank, who crosses back to him in the penalty
// area. Team 1 attacks towards negative x.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

void SideAttack01HeaderSet()
{
    // The key must equal the literal tested in SideAttack01DataMake, or the build would return
    // without laying anything for this lesson.
    GameSceneDataSet(u"SideAttack01"_s, u"サイドアタック"_s, u"サイドアタックを理解する"_s, 3.0, 100, 0);
    GameSceneDataControlSet(u"SideAttack"_s, u"SideAttack , BreakDefense"_s,
                            u"0000000000000000000000000000000000000000"_s, u"標準ピッチ"_s);
    GameSceneDataExpSet(u"サイドアタック"_s, u""_s, u""_s, u""_s, u""_s);
    GameSceneDataInfSet(u""_s, u""_s, u""_s, u" "_s, u" "_s);
}

void SideAttack01DataMake()
{
    if (!IsCurrentKey(u"SideAttack01"_s))
        return;
    // The order is notes, rosters, time keys, ball and moves. Both rosters precede the moves that
    // refer to their slots.
    SideAttack01Notes();
    SideAttack01Team1Roster();
    SideAttack01Team2Roster();
    SideAttack01TimeKeys();
    SideAttack01BallTrack();
    SideAttack01Team1Moves();
    SideAttack01Team2Moves();
}

void SideAttack01Notes()
{
    const QString blank = u" "_s;
    // The note points are a list of their own: of these six, only 0, 85 and 100 are also time
    // keys. Every text is a single space, so the notes show no words.
    for (short point : {0, 40, 55, 70, 85, 100})
        SceneDataToTable(point, blank, blank, blank, blank, blank);
}

void SideAttack01Team1Roster()
{
    // Slots 6 to 9 occur in both teams. The team number passed to RunRoster and RunSlotMoves keeps
    // them apart, so it must match the table handed over with it.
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

void SideAttack01Team2Roster()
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

void SideAttack01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3.0f, "", ""},
        {30, 0, 2.0f, "", ""},
        {60, 0, 2.0f, "", ""},
        {85, 0, 2.0f, "", ""},
        {100, 0, 2.0f, "", ""},
    };
    RunTimeKeys(rows);
}

void SideAttack01BallTrack()
{
    // The ball goes from slot 8 to slot 10 at 30, out to slot 6 on the flank at 60, back to slot
    // 10 at 85 and on to x -52.5. At 0 and 85 it lies 1.24 in front of its player: -12.92 - 1.24 =
    // -14.16.
    static const BallRow rows[] = {
        {0, -14.16f, -6, "White", "", ""},
        {30, -29.49f, 2.91f, "White", "", ""},
        {60, -33.2f, 23.68f, "White", "", ""},
        {85, -41.85f, 2.66f, "White", "", ""},
        {100, -52.48f, 2.41f, "White", "", ""},
    };
    RunBallTrack(rows);
}

void SideAttack01Team1Moves()
{
    static const short slotNos[] = {6, 7, 8, 9, 10, 11};
    static const short points[] = {0, 30, 60, 85, 100};
    // Columns 85 and 100 are equal in every row, so only the ball moves during the shot. Slots 8
    // and 9 stand still throughout, yet still need a spot for each point because the table is read
    // by position.
    static const Spot cells[6][5] = {
        {{-12.43f, 17.87f, 180}, {-17.62f, 23.43f, 180}, {-32.21f, 24.05f, 180}, {-34.43f, 25.16f, 180},
         {-34.43f, 25.16f, 180}},
        {{-12.92f, 6.49f, 180}, {-17.49f, 10.08f, 180}, {-25.28f, 10.45f, 180}, {-33.32f, 9.21f, 180},
         {-33.32f, 9.21f, 180}},
        {{-12.92f, -6, 180}, {-12.92f, -6, 180}, {-12.92f, -6, 180}, {-12.92f, -6, 180}, {-12.92f, -6, 180}},
        {{-12.8f, -18.36f, 180}, {-12.8f, -18.36f, 180}, {-12.8f, -18.36f, 180}, {-12.8f, -18.36f, 180},
         {-12.8f, -18.36f, 180}},
        {{-29.24f, 5.87f, 180}, {-28.75f, 3.52f, 180}, {-31.96f, 1.3f, 180}, {-40.61f, 2.66f, 180},
         {-40.61f, 2.66f, 180}},
        {{-28.62f, -5.75f, 180}, {-32.7f, -7.6f, 180}, {-35.55f, -8.59f, 180}, {-39.75f, -6.24f, 180},
         {-39.75f, -6.24f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void SideAttack01Team2Moves()
{
    static const short slotNos[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const short points[] = {0, 30, 60, 85, 100};
    // Slot 2 leaves y 18 for 14 at point 60, when the ball is wide, and drops back to x -38 by 85.
    // Slots 4 and 5 keep their places at 85 and only turn towards the cross: 136 and 138 degrees
    // look to negative x and positive y.
    static const Spot cells[9][5] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-38, 18, 0}, {-38, 18, 0}, {-32.95f, 14.03f, 0}, {-38.02f, 12.67f, 230}, {-38.02f, 12.67f, 230}},
        {{-38, 6, 0}, {-34.31f, 5.38f, 0}, {-35.42f, 5.38f, 0}, {-37.77f, 5.87f, 196}, {-37.77f, 5.87f, 196}},
        {{-38, -6, 0}, {-35.17f, -2.66f, 0}, {-35.17f, -2.66f, 0}, {-35.17f, -2.66f, 136}, {-35.17f, -2.66f, 136}},
        {{-38, -18, 0}, {-36.53f, -14.53f, 0}, {-36.53f, -14.53f, 0}, {-36.53f, -14.53f, 138},
         {-36.53f, -14.53f, 138}},
        {{-20, 18, 0}, {-20, 18, 0}, {-20, 18, 0}, {-20, 18, 0}, {-20, 18, 0}},
        {{-20, 6, 0}, {-20, 6, 0}, {-20, 6, 0}, {-20, 6, 0}, {-20, 6, 0}},
        {{-20, -6, 0}, {-20, -6, 0}, {-20, -6, 0}, {-20, -6, 0}, {-20, -6, 0}},
        {{-20, -18, 0}, {-20, -18, 0}, {-20, -18, 0}, {-20, -18, 0}, {-20, -18, 0}},
    };
    // The nine slot numbers, nine rows and five points must stay in step, since the flattened
    // pointer tells the callee nothing about the table's shape.
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
