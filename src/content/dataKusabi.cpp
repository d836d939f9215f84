// The wedge-pass lessons: three forwards of team 1 against the goalkeeper
// and four defenders of team 2. "ForwardPass02" repeats the key points of
// "ForwardPass01" at its points 18, 30 and 55, with a lead-in and a
// continuation.
#include "content/LessonKit.h"
#include "content/TacticsLessons.h"

namespace kv {

using namespace lesson;

// Builds two scenes of a wall pass from constant tables: slot 12 plays the ball to slot 10, who
// returns it while the passer runs on. Each HeaderSet gives key and texts, and the DataMake with
// the same key loads rosters, time keys, ball and moves. The defence roster is shared, but the
// positions both scenes have in common are typed out twice, so a correction to one scene has to be
// carried into the other by hand.
void ForwardPass01HeaderSet()
{
    GameSceneDataSet(u"ForwardPass01"_s, u"くさびパス"_s, u"くさびパス"_s, 2, 100, 0);
    GameSceneDataControlSet(u"ForwardPass"_s, u"ForwardPass,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)２対１の基本的な攻撃戦術"_s,
                        u"見方選手にくさびパスを出し、走る（パスアンドゴー）"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s,
                        u"　"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u"　"_s, u"　"_s);
}

// The explanation texts equal those of "ForwardPass01" and are separate copies. The control list
// holds "ForwardPass" alone, without the "Basic1" of the first scene.
void ForwardPass02HeaderSet()
{
    GameSceneDataSet(u"ForwardPass02"_s, u"くさびパス"_s, u"くさびパス"_s, 5, 100, 0);
    GameSceneDataControlSet(u"ForwardPass"_s, u"ForwardPass"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)２対１の基本的な攻撃戦術"_s,
                        u"見方選手にくさびパスを出し、走る（パスアンドゴー）"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s,
                        u"　"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u"　"_s, u"　"_s);
}

// Runs only for its own key. The rosters come first, as the moves refer to slots 10 to 12 of team
// 1 and 1 to 5 of team 2.
void ForwardPass01DataMake()
{
    if (!IsCurrentKey(u"ForwardPass01"_s))
        return;
    ForwardPass01Team1Roster();
    ForwardPass01Team2Roster();
    ForwardPass01TimeKeys();
    ForwardPass01BallTrack();
    ForwardPass01Team1Moves();
    ForwardPass01Team2Moves();
}

// Takes the same steps as ForwardPass01DataMake, but with six points in every table instead of
// three.
void ForwardPass02DataMake()
{
    if (!IsCurrentKey(u"ForwardPass02"_s))
        return;
    ForwardPass02Team1Roster();
    ForwardPass02Team2Roster();
    ForwardPass02TimeKeys();
    ForwardPass02BallTrack();
    ForwardPass02Team1Moves();
    ForwardPass02Team2Moves();
}

namespace {

// Goalkeeper and four defenders, the same in both scenes.
const RosterRow kDefence[] = {
    {1, 1, "2:GK-1", "K1", "GK", "", 1},
    {2, 2, "2:DF-1", "D1", "DF", "", 1},
    {3, 3, "2:DF-2", "D2", "DF", "", 1},
    {4, 4, "2:DF-3", "D3", "DF", "", 1},
    {5, 5, "2:DF-4", "D4", "DF", "", 1},
};

}  // namespace

void ForwardPass01Team1Roster()
{
    static const RosterRow rows[] = {
        {10, 10, "1:FD-1", "F1", "FD", "", 1},
        {11, 11, "1:FD-2", "F2", "FD", "", 1},
        {12, 12, "1:FD-3", "F3", "FD", "", 1},
    };
    RunRoster(1, rows);
}

void ForwardPass01Team2Roster() { RunRoster(2, kDefence); }

// Differs from the first scene's roster only in "Red" for slot 12, the player who starts the wall
// pass.
void ForwardPass02Team1Roster()
{
    static const RosterRow rows[] = {
        {10, 10, "1:FD-1", "F1", "FD", "", 1},
        {11, 11, "1:FD-2", "F2", "FD", "", 1},
        {12, 12, "1:FD-3", "F3", "FD", "Red", 1},
    };
    RunRoster(1, rows);
}

void ForwardPass02Team2Roster() { RunRoster(2, kDefence); }

// The points 0, 50 and 100 are the pass, the return and the second reception. Both text columns
// are empty strings.
void ForwardPass01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 2, "", ""},
        {50, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

// At 0 the ball is by slot 12 at (-19.1, -4.62), at 50 by slot 10 at (-31.39, 0.28), and at 100 it
// is back with slot 12, who has run on to (-24.37, -3.85).
void ForwardPass01BallTrack()
{
    static const BallRow rows[] = {
        {0, -20.18472f, -4.147907f, "White", "", ""},
        {50, -30.17582f, -0.2096422f, "White", "", ""},
        {100, -24.91024f, -3.436171f, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Slot 10 is the wall and barely moves before 50, slot 12 passes and follows, and slot 11 stays
// wide on the other side. The list of slots is needed because this team's numbers start at 10.
void ForwardPass01Team1Moves()
{
    static const short slotNos[] = {10, 11, 12};
    static const short points[] = {0, 50, 100};
    static const Spot cells[3][3] = {
        {{-32.47107f, 1.484714f, 319}, {-31.39095f, 0.2795106f, 229}, {-33.82122f, -2.216307f, 110}},
        {{-11.24673f, 9.342257f, 180}, {-15.4592f, 6.06828f, 135}, {-20.85979f, 12.66369f, 180}},
        {{-19.1046f, -4.617221f, 180}, {-22.34496f, -4.275588f, 180}, {-24.37018f, -3.848549f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// No slot list is passed here. The five rows stand in the order of kDefence, slots 1 to 5, and the
// 5 in the call must equal the number of rows.
void ForwardPass01Team2Moves()
{
    static const short points[] = {0, 50, 100};
    static const Spot cells[5][3] = {
        {{-50.69807f, -0.3752875f, 0}, {-50.69807f, -0.4322263f, 0}, {-50.69807f, -0.4322263f, 0}},
        {{-34.36127f, -3.7062f, 0}, {-33.82122f, -4.20916f, 92}, {-36.25148f, -4.636203f, 32}},
        {{-34.90134f, 1.987674f, 0}, {-34.09125f, 1.275937f, 309}, {-34.09125f, 1.275937f, 309}},
        {{-32.47107f, -9.893545f, 48}, {-31.12092f, -7.340793f, 0}, {-29.23071f, -5.803446f, 67}},
        {{-31.25594f, 7.966238f, 328}, {-29.63576f, 5.546342f, 308}, {-30.31083f, 3.980527f, 279}},
    };
    RunMoves(2, points, &cells[0][0], 5, MoveOrder::SlotBySlot);
}

// Points 18, 30 and 55 take the places of 0, 50 and 100 in the first scene, so the wall pass is
// squeezed from 100 steps into 37.
void ForwardPass02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "", ""},
        {18, 0, 2, "", ""},
        {30, 0, 2, "", ""},
        {55, 0, 2, "", ""},
        {83, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

// The ball is red and labelled at 18 and 30, the two ends of the wedge pass, and white elsewhere.
// After the return it goes wide to slot 11 at 83, (-30.04, 15.88), and ends at x -52.59, past the
// goalkeeper at -50.7.
void ForwardPass02BallTrack()
{
    static const BallRow rows[] = {
        {0, -14.37908f, -6.330559f, "White", "", ""},
        {18, -20.18472f, -4.147907f, "Red", "くさびパス", ""},
        {30, -30.17582f, -0.2096422f, "Red", "くさびパス", ""},
        {55, -24.91024f, -3.436171f, "White", "", ""},
        {83, -30.0408f, 15.87555f, "White", "", ""},
        {100, -52.58828f, 2.400049f, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Columns 1 to 3 are the three columns of ForwardPass01Team1Moves; column 0 leads in and columns 4
// and 5 carry on. Slot 11, who only ran along in the first scene, is at (-29.64, 17.22) by 83 to
// take the wide ball, while slot 12 goes on to x -45.97.
void ForwardPass02Team1Moves()
{
    static const short slotNos[] = {10, 11, 12};
    static const short points[] = {0, 18, 30, 55, 83, 100};
    static const Spot cells[3][6] = {
        {{-33.95623f, -0.8592651f, 319}, {-32.47107f, 1.484714f, 319}, {-31.39095f, 0.2795106f, 229}, {-33.82122f, -2.216307f, 110}, {-36.79154f, 3.980527f, 147}, {-41.92211f, 0.5642045f, 147}},
        {{-5.333086f, 10.67083f, 180}, {-11.24673f, 9.342257f, 180}, {-15.4592f, 6.06828f, 135}, {-20.85979f, 12.66369f, 180}, {-29.63576f, 17.21878f, 180}, {-38.95178f, 12.52134f, 180}},
        {{-13.29896f, -6.268445f, 180}, {-19.1046f, -4.617221f, 180}, {-22.34496f, -4.275588f, 180}, {-24.37018f, -3.848549f, 180}, {-38.95178f, -1.533041f, 180}, {-45.97255f, -5.12967f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Again columns 1 to 3 repeat the first scene, down to the headings. In the columns for 83 and 100
// slots 2 to 5 drop towards their goal, slot 3 for instance from x -34.09 to -46.51, while the
// goalkeeper stays at -50.7.
void ForwardPass02Team2Moves()
{
    static const short points[] = {0, 18, 30, 55, 83, 100};
    static const Spot cells[5][6] = {
        {{-50.69807f, -0.2898773f, 0}, {-50.69807f, -0.3752875f, 0}, {-50.69807f, -0.4322263f, 0}, {-50.69807f, -0.4322263f, 0}, {-50.69807f, -0.4322263f, 0}, {-50.69807f, -0.4322263f, 0}},
        {{-35.71143f, -4.911404f, 0}, {-34.36127f, -3.7062f, 0}, {-33.82122f, -4.20916f, 92}, {-36.25148f, -4.636203f, 32}, {-40.57196f, -4.987325f, 92}, {-41.92211f, -2.709774f, 92}},
        {{-36.11647f, 3.050529f, 0}, {-34.90134f, 1.987674f, 0}, {-34.09125f, 1.275937f, 309}, {-34.09125f, 1.275937f, 309}, {-43.40727f, 1.560631f, 92}, {-46.51261f, 2.130019f, 92}},
        {{-32.87611f, -11.45936f, 0}, {-32.47107f, -9.893545f, 48}, {-31.12092f, -7.340793f, 0}, {-29.23071f, -5.803446f, 67}, {-42.86721f, -2.852123f, 79}, {-38.00668f, -8.403647f, 79}},
        {{-33.6862f, 11.74318f, 328}, {-31.25594f, 7.966238f, 328}, {-29.63576f, 5.546342f, 308}, {-30.31083f, 3.980527f, 279}, {-35.57641f, 7.747976f, 71}, {-41.51706f, 6.466851f, 71}},
    };
    // SlotBySlot goes with the table layout, in which one row holds all six points of a slot. Slot
    // 3 at point 55 is element 2 * 6 + 3 = 15 of the flat run.
    RunMoves(2, points, &cells[0][0], 5, MoveOrder::SlotBySlot);
}

}  // namespace kv
