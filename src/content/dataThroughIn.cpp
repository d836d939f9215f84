// The throw-in lesson: team 1, attacking towards negative x, takes a throw-in
// in the opponent's half; one forward draws his marker out of the landing area
// and a midfielder runs into it. "ThrowIn01LR" is the same play on the other
// touchline.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

void ThrowIn01HeaderSet()
{
    GameSceneDataSet(u"ThrowIn01"_s, u"スローイン"_s, u"スローインを研究する"_s, 1.5, 100, 0);
    GameSceneDataControlSet(u"ThrowIn"_s, u"ThrowIn"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"スローインを行なうチームは、ピッチ内で人数が１人少なく、数的に不利である。"_s,
                        u"攻撃ではサイドバックがスローインを行なうのが望ましい。"_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void ThrowIn01LRHeaderSet()
{
    GameSceneDataSet(u"ThrowIn01LR"_s, u"スローイン 右"_s, u"スローインを理解する"_s, 1.5, 100, 0);
    GameSceneDataControlSet(u"ThrowIn"_s, u"ThrowIn"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// The key test lies here and not in ThrowIn01Body, which writes its rows whatever the current
// lesson is; a new caller of the body needs a test of its own key first.
void ThrowIn01DataMake()
{
    if (!IsCurrentKey(u"ThrowIn01"_s))
        return;
    ThrowIn01Body();
}

void ThrowIn01LRDataMake()
{
    if (!IsCurrentKey(u"ThrowIn01LR"_s))
        return;
    ThrowIn01Body();
    // MirrorScene gets no arguments and works on the scene already written, so it has to follow
    // the body; a row written after it would not be mirrored.
    MirrorScene();
}

void ThrowIn01Body()
{
    const QString blank = u" "_s;
    // Points 0, 10 and 20 are also the ones of the ball, the moves and the space below; a new
    // point needs an entry in each of these tables.
    SceneDataToTable(0, u"味方選手が動いてスペースを作り、そこへスローインする"_s, blank, blank, blank, blank);
    SceneDataToTable(10, blank, blank, blank, blank, blank);
    SceneDataToTable(20, blank, blank, blank, blank, blank);

    static const RosterRow team1Roster[] = {
        {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
        {2, 2, "1:DF-1", "D1", "DF", "Team1", 1},
        {3, 3, "1:DF-2", "D2", "DF", "Team1", 1},
        {4, 4, "1:DF-3", "D3", "DF", "Team1", 1},
        {5, 5, "1:DF-4", "D4", "DF", "Team1", 1},
        {6, 6, "1:MF-1", "M1", "MF", "Team1", 1},
        {7, 7, "1:MF-2", "M2", "MF", "Team1", 1},
        {8, 8, "1:MF-3", "M3", "MF", "Team1", 1},
        {9, 9, "1:MF-4", "M4", "MF", "Team1", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 1},
        {11, 11, "1:FD-2", "F2", "FD", "Team1", 1},
    };
    RunRoster(1, team1Roster);

    static const RosterRow team2Roster[] = {
        {1, 1, "2:GK-1", "K2", "GK", "GK", 1},
        {2, 2, "2:DF-1", "D1", "DF", "Team2", 1},
        {3, 3, "2:DF-2", "D2", "DF", "Team2", 1},
        {4, 4, "2:DF-3", "D3", "DF", "Team2", 1},
        {5, 5, "2:DF-4", "D4", "DF", "Team2", 1},
        {6, 6, "2:MF-1", "M1", "MF", "Team2", 1},
        {7, 7, "2:MF-2", "M2", "MF", "Team2", 1},
        {8, 8, "2:MF-3", "M3", "MF", "Team2", 1},
        {9, 9, "2:MF-4", "M4", "MF", "Team2", 1},
        {10, 10, "2:FD-1", "F1", "FD", "Team2", 1},
        {11, 11, "2:FD-2", "F2", "FD", "Team2", 1},
    };
    RunRoster(2, team2Roster);

    // The ball starts beside the thrower, slot 9 of team 1, at (-20, -34.5) against his (-21.5,
    // -35.73), and ends at (-37.79, -25.94), about 1.5 from slot 7 at (-39.2, -25.56). Moving
    // either player's cell at those points means moving the ball too.
    static const TimeKeyBallRow keys[] = {
        {0, -20, -34.5f, "", "", "", "", ""},
        {10, -21.56f, -33.92f, "", "", "", "", ""},
        {20, -37.79f, -25.94f, "", "", "", "", ""},
    };
    RunTimeKeyBall(keys);

    static const short points[] = {0, 10, 20};
    // Slot 11 is the decoy: he goes from (-40.36, -28) to (-25.94, -28.26), towards the thrower,
    // while slot 7 runs from (-25.3, -15) into the space he leaves and ends at (-39.2, -25.56). A
    // player who stands still repeats his cell, as the table has a column for each point.
    static const Spot team1Cells[11][3] = {
        {{50.16f, -0.15f, 180}, {50.16f, -0.15f, 180}, {50.16f, -0.15f, 180}},
        {{7.79f, 22.72f, 180}, {7.79f, 22.72f, 180}, {7.79f, 22.72f, 180}},
        {{15.64f, 6.12f, 180}, {15.64f, 6.12f, 180}, {15.64f, 6.12f, 180}},
        {{16.29f, -11.27f, 180}, {16.29f, -11.27f, 180}, {16.29f, -11.27f, 180}},
        {{-3.8f, -29.29f, 180}, {-3.8f, -29.29f, 180}, {-3.8f, -29.29f, 180}},
        {{-4.96f, -2.9f, 180}, {-4.96f, -2.9f, 180}, {-4.96f, -2.9f, 180}},
        {{-25.3f, -15, 269}, {-31.86f, -17.44f, 269}, {-39.2f, -25.56f, 322}},
        {{-8.56f, -22.85f, 180}, {-13.71f, -26.46f, 180}, {-13.71f, -26.46f, 180}},
        {{-21.5f, -35.73f, 60}, {-21.05f, -35.73f, 131}, {-29.55f, -33.15f, 131}},
        {{-29.68f, 3.03f, 180}, {-29.68f, 3.03f, 180}, {-29.68f, 3.03f, 180}},
        {{-40.36f, -28, 334}, {-30.71f, -28.52f, 334}, {-25.94f, -28.26f, 132}},
    };
    RunMoves(1, points, &team1Cells[0][0], 11, MoveOrder::SlotBySlot);

    // The markers follow team 1's runs, which is what opens the space: slot 5 goes with the decoy
    // from (-38.69, -24.53) to (-24.14, -26.07), and slot 8 trails team 1's slot 7, still about
    // 4.6 away from him at point 20.
    static const Spot team2Cells[11][3] = {
        {{-49.76f, -0.97f, 315}, {-49.76f, -0.97f, 315}, {-49.76f, -0.97f, 315}},
        {{-32.51f, 12.68f, 293}, {-32.51f, 12.68f, 293}, {-32.51f, 12.68f, 293}},
        {{-38.56f, -1.61f, 313}, {-38.56f, -1.61f, 313}, {-38.56f, -1.61f, 313}},
        {{-40.62f, -11.39f, 292}, {-40.62f, -11.39f, 292}, {-40.88f, -13.84f, 292}},
        {{-38.69f, -24.53f, 336}, {-30.96f, -25.17f, 336}, {-24.14f, -26.07f, 336}},
        {{-9.98f, 16.16f, 303}, {-9.98f, 16.16f, 303}, {-9.98f, 16.16f, 303}},
        {{-6.89f, 1.35f, 265}, {-6.89f, 1.35f, 265}, {-6.89f, 1.35f, 265}},
        {{-28.39f, -12.3f, 269}, {-30.71f, -14.35f, 269}, {-37.14f, -21.44f, 269}},
        {{-15, -22.59f, 233}, {-16.54f, -24.27f, 233}, {-16.54f, -24.27f, 233}},
        {{3.93f, 7.4f, 277}, {3.93f, 7.4f, 277}, {3.93f, 7.4f, 277}},
        {{2.38f, -10.75f, 183}, {2.38f, -10.75f, 183}, {2.38f, -10.75f, 183}},
    };
    RunMoves(2, points, &team2Cells[0][0], 11, MoveOrder::SlotBySlot);

    // The space is written for each point with the same numbers, so it stays put while the players
    // move. The loop runs over points, so a point added there gets its space as well.
    for (short point : points)
        SceneSpaceToTable(1, point, 1, -38.55f, 9.66f, 11.2f, 9.66f);
}

}  // namespace kv
