// The wall-pass lessons: two forwards of team 1 play a one-two past one
// defender, or past the goalkeeper and two defenders, attacking towards the
// goal at negative x. "WallPass10" strings three wall passes together;
// "WallPass20" lays the parts of the first two one after another.
#include "content/LessonKit.h"
#include "content/TacticsLessons.h"

namespace kv {

using namespace lesson;

// The key in GameSceneDataSet is the literal that WallPass01DataMake tests with IsCurrentKey, so
// the two must change together. The header is separate from the build: WallPass01DataMake does not
// call it, so text edited here leaves players and ball alone.
void WallPass01HeaderSet()
{
    GameSceneDataSet(u"WallPass01"_s, u"壁パスの基本"_s, u"壁パス（ワンツーパス）"_s, 2, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)２対１の基本的な攻撃戦術"_s,
                        u"見方選手（壁）にパスを出し、走る（パスアンドゴー"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s,
                        u"　"_s);
    // The info lines carry no text, but each holds a full-width space rather than an empty string,
    // so a test for emptiness would not catch them.
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u"　"_s, u"　"_s);
}

void WallPass02HeaderSet()
{
    GameSceneDataSet(u"WallPass02"_s, u"壁パス"_s, u"壁パス（ワンツーパス）"_s, 2, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass, Basic"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)２対１の基本的な攻撃戦術"_s,
                        u"見方選手（壁）にパスを出し、走る（パスアンドゴー"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s,
                        u"　"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u"　"_s, u"　"_s);
}

void WallPass03HeaderSet()
{
    GameSceneDataSet(u"WallPass03"_s, u"壁パスで中央突破"_s, u"壁パス（ワンツーパス）"_s, 3, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)２対１の基本的な攻撃戦術"_s,
                        u"味方選手（壁）にパスを出し、走る（パスアンドゴー"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s,
                        u"　"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u"　"_s, u"　"_s);
}

void WallPass10HeaderSet()
{
    GameSceneDataSet(u"WallPass10"_s, u"壁パスでシステムテスト"_s, u"壁パスの特徴を理解する"_s, 10, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    // The heading takes a line of its own here, which moves the four sentences down by one and
    // uses the fifth line that "WallPass01" leaves blank. The call has five text arguments, so a
    // further sentence would need another place.
    GameSceneDataExpSet(u"(特徴)"_s,
                        u"２対１の基本的な攻撃戦術"_s,
                        u"見方選手（壁）にパスを出し、走る（パスアンドゴー）"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
}

void WallPass20HeaderSet()
{
    GameSceneDataSet(u"WallPass20"_s, u"マルチ壁パスでシステムテスト"_s, u"壁パスの特徴を理解する"_s, 10, 100, 0);
    GameSceneDataControlSet(u"WallPass"_s, u"WallPass"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)"_s,
                        u"２対１の基本的な攻撃戦術"_s,
                        u"見方選手（壁）にパスを出し、走る（パスアンドゴー）"_s,
                        u"壁となる選手はダイレクトでボールを返す。"_s,
                        u"返ってきたボールを受け、次の攻撃動作を行う。"_s);
    GameSceneDataInfSet(u"　"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
}

void WallPass01DataMake()
{
    // Any other current key ends the build before the first builder call, so calling this for
    // another lesson changes nothing. That is also why "WallPass20" calls the parts one by one:
    // under its key this whole function would return here.
    if (!IsCurrentKey(u"WallPass01"_s))
        return;
    // The rosters name the slots that the moves functions place: 10 and 11 in team 1, 2 in team 2.
    // A player added to one needs a row in the other.
    WallPass01Team1Roster();
    WallPass01Team2Roster();
    WallPass01TimeKeys();
    WallPass01BallTrack();
    WallPass01Team1Moves();
    WallPass01Team2Moves();
}

void WallPass02DataMake()
{
    if (!IsCurrentKey(u"WallPass02"_s))
        return;
    WallPass02Team1Roster();
    WallPass02Team2Roster();
    WallPass02TimeKeys();
    WallPass02BallTrack();
    WallPass02Team1Moves();
    WallPass02Team2Moves();
}

void WallPass03DataMake()
{
    if (!IsCurrentKey(u"WallPass03"_s))
        return;
    WallPass03Team1Roster();
    WallPass03Team2Roster();
    // One call lays both time keys and ball, so this lesson has no separate ball track, and its
    // points cannot drift apart from the ball's.
    WallPass03TimeKeyBall();
    WallPass03Team1Moves();
    WallPass03Team2Moves();
}

void WallPass10DataMake()
{
    if (!IsCurrentKey(u"WallPass10"_s))
        return;
    WallPass10Team1Roster();
    WallPass10Team2Roster();
    WallPass10TimeKeys();
    WallPass10BallTrack();
    WallPass10Team1Moves();
    WallPass10Team2Moves();
}

// Keeps the header of its own entry: no header procedure runs here. The
// parts of "WallPass01", "WallPass02" and "WallPass01" again are laid in
// time-scaled mode on the blocks from points 0, 25 and 50, each block a
// section of its own, with the players in their own slotNos.
void WallPass20DataMake()
{
    if (!IsCurrentKey(u"WallPass20"_s))
        return;
    // The rosters are laid once, ahead of the time-scaled mode, and serve all three parts. The
    // middle part needs the goalkeeper and both defenders; the "WallPass01" parts place only slot
    // 2 of team 2 and give no position for slots 1 and 3.
    WallPass20Team1Roster();
    WallPass20Team2Roster();

    // No call below ends the time-scaled mode, so this object must stay in scope until all three
    // parts are laid. Declaring it before the mode begins makes its destructor run on leaving the
    // function.
    BuildRunScope normalAfterwards;
    BeginTimeScaledBuild();
    // The arguments of the three parts agree as start + 100 * factor = last: 0 + 20 = 20, 25 + 15
    // = 40 and 50 + 20 = 70. Keep that relation when moving a part, and keep each start beyond the
    // previous last point so that the blocks do not overlap.
    BeginTimeScaledPart(0, 0.2f, 20);
    WallPass01TimeKeys();
    WallPass01BallTrack();
    WallPass01Team1Moves();
    WallPass01Team2Moves();
    WallPass01Notes();

    // Read as start plus factor times point, point 30 gives 25 + 4.5 = 29.5 and point 87 gives
    // 38.05, close to the 30 and 38 that "WallPass10" writes out for the same pass.
    BeginTimeScaledPart(25, 0.15f, 40);
    WallPass02TimeKeys();
    WallPass02BallTrack();
    WallPass02Team1Moves();
    WallPass02Team2Moves();
    WallPass02Notes();

    // The same functions run again with a new start, so an edit to the "WallPass01" tables shows
    // in the first and third blocks here as well as in the lesson itself.
    BeginTimeScaledPart(50, 0.2f, 70);
    WallPass01TimeKeys();
    WallPass01BallTrack();
    WallPass01Team1Moves();
    WallPass01Team2Moves();
    WallPass01Notes();
}

namespace {

// Both forwards of team 1, attacking towards negative x.
const RosterRow kForwards[] = {
    {10, 10, "1:FD-1", "F1", "FD", "", 1},
    {11, 11, "1:FD-2", "F2", "FD", "", 1},
};

// One defender.
const RosterRow kOneDefender[] = {
    {2, 2, "2:DF-1", "D1", "DF", "", 1},
};

// Goalkeeper and two defenders.
const RosterRow kKeeperAndTwo[] = {
    {1, 1, "2:GK-1", "K1", "GK", "", 1},
    {2, 2, "2:DF-1", "D1", "DF", "", 1},
    {3, 3, "2:DF-2", "D2", "DF", "", 1},
};

}  // namespace

void WallPass01Team1Roster() { RunRoster(1, kForwards); }
void WallPass01Team2Roster() { RunRoster(2, kOneDefender); }
void WallPass02Team1Roster() { RunRoster(1, kForwards); }
void WallPass02Team2Roster() { RunRoster(2, kKeeperAndTwo); }
void WallPass03Team1Roster() { RunRoster(1, kForwards); }
void WallPass03Team2Roster() { RunRoster(2, kKeeperAndTwo); }
void WallPass10Team1Roster() { RunRoster(1, kForwards); }
// One defender is enough although the middle pass comes from "WallPass02": WallPass10Team2Moves
// places slot 2 only.
void WallPass10Team2Roster() { RunRoster(2, kOneDefender); }
void WallPass20Team1Roster() { RunRoster(1, kForwards); }
void WallPass20Team2Roster() { RunRoster(2, kKeeperAndTwo); }

void WallPass01TimeKeys()
{
    // The second column marks the start of a section and the third holds seconds. The points 0, 25
    // and 50 recur in the ball track and in both moves functions, so a point has to be changed in
    // all four places.
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {25, 0, 2, "", ""},
        {50, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void WallPass01BallTrack()
{
    // The ball lies close to the player who has it: at 0 by slot 10, at 25 by slot 11 acting as
    // the wall, at 50 by slot 10 again.
    static const BallRow rows[] = {
        {0, -23.6951f, -1.732325f, "White", "", ""},
        {25, -32.47107f, 6.243414f, "White", "", ""},
        {50, -44.21736f, -6.050179f, "White", "", ""},
    };
    RunBallTrack(rows);
}

void WallPass01Team1Moves()
{
    static const short slotNos[] = {10, 11};
    static const short points[] = {0, 25, 50};
    // Rows follow slotNos and columns follow points. Facing is in degrees, with 180 looking
    // towards negative x. At point 25 slot 10 is already at x -36.5, past the defender at -32.9,
    // so the return ball is played behind him.
    static const Spot cells[2][3] = {
        {{-22.61498f, -2.351322f, 170}, {-36.52151f, -3.7062f, 180}, {-44.08234f, -7.058254f, 146}},
        {{-21.1f, 10.1f, 200}, {-31.9f, 6.6f, 211}, {-35.3f, 6.8f, 211}},
    };
    // The pointer to the first cell carries no dimensions, so the table must have exactly one row
    // per slot and one column per point. A spot left out of the braces would compile and be filled
    // with a default one.
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void WallPass01Team2Moves()
{
    static const short slotNos[] = {2};
    static const short points[] = {0, 25, 50};
    // The defender turns from 0 to 226 degrees at point 25, towards the runner who is going past
    // him on the negative y side.
    static const Spot cells[1][3] = {
        {{-29.1f, 2.1f, 0}, {-32.87611f, 0.4218554f, 226}, {-37.46662f, 0.8467394f, 226}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// WallPass20DataMake lays these notes inside a time-scaled part; WallPass01DataMake does not call
// them. The points 0 and 25 are the pass to the wall and its arrival there.
void WallPass01Notes()
{
    SceneDataToTable(0, u"壁パスを出す。"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
    SceneDataToTable(25, u"壁パスを受ける。"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
}

void WallPass02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {30, 0, 2, "", ""},
        {65, 0, 2, "", ""},
        {87, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void WallPass02BallTrack()
{
    // Points 30, 65 and 87 have the same ball positions as 0, 25 and 50 in "WallPass01"; a lead-in
    // and a finish are added around them. The ball is red at 30 and 65, the two points that
    // WallPass02Notes describes, and ends at x -53.3, beyond the goalkeeper at -51.4.
    static const BallRow rows[] = {
        {0, -19.91469f, -3.037603f, "White", "", ""},
        {30, -23.6951f, -1.732325f, "Red", "", ""},
        {65, -32.47107f, 6.243414f, "Red", "", ""},
        {87, -44.21736f, -6.050179f, "White", "", ""},
        {100, -53.26336f, 2.827087f, "White", "", ""},
    };
    RunBallTrack(rows);
}

void WallPass02Team1Moves()
{
    static const short slotNos[] = {10, 11};
    static const short points[] = {0, 30, 65, 87, 100};
    static const Spot cells[2][5] = {
        {{-18.83457f, -3.279161f, 180}, {-22.61498f, -2.351322f, 180}, {-36.52151f, -3.7062f, 180}, {-44.08234f, -7.058254f, 146}, {-45.43249f, -2.852123f, 146}},
        {{-7.223294f, 10.31971f, 180}, {-21.12982f, 10.09929f, 180}, {-31.93101f, 6.637668f, 211}, {-35.30638f, 6.825307f, 211}, {-45.70252f, 3.126446f, 211}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void WallPass02Team2Moves()
{
    static const short points[] = {0, 30, 65, 87, 100};
    static const Spot cells[3][5] = {
        {{-50.69807f, -0.2898773f, 0}, {-50.69807f, -0.2920363f, 0}, {-49.21291f, 1.076653f, 0}, {-50.56306f, -2.711933f, 0}, {-51.37315f, -1.191409f, 0}},
        {{-33.95623f, -0.8592651f, 0}, {-29.0957f, -1.003769f, 0}, {-32.87611f, 0.4218554f, 226}, {-37.46662f, 0.8467394f, 226}, {-43.40727f, 0.2795106f, 226}},
        {{-39.35683f, 8.175014f, 0}, {-38.54674f, 7.878673f, 0}, {-38.14169f, 6.542773f, 0}, {-42.59718f, 4.120718f, 250}, {-47.45771f, 0.6685929f, 250}},
    };
    // No slot list is passed, only the count 3, so the rows must stay in the order of roster slots
    // 1 to 3: goalkeeper, then the two defenders.
    RunMoves(2, points, &cells[0][0], 3, MoveOrder::SlotBySlot);
}

void WallPass02Notes()
{
    SceneDataToTable(30, u"壁パスを出す。"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
    SceneDataToTable(65, u"壁パスを受ける。"_s, u"　"_s, u"　"_s, u" "_s, u" "_s);
}

void WallPass03TimeKeyBall()
{
    // These rows have no section, seconds or colour columns, unlike the separate time key and ball
    // tables. The opening position is that of "WallPass02"; after it the ball goes to the wall at
    // 49 and back to the runner at 65.
    static const TimeKeyBallRow rows[] = {
        {0, -19.91469f, -3.037603f, "", "", "", "", ""},
        {31, -22.61498f, 0.5642045f, "", "", "", "", ""},
        {49, -28.96068f, 4.834609f, "", "", "", "", ""},
        {65, -38.14169f, -2.140386f, "", "", "", "", ""},
        {86, -44.75742f, -6.45824f, "", "", "", "", ""},
        {100, -52.31825f, -3.165284f, "", "", "", "", ""},
    };
    RunTimeKeyBall(rows);
}

void WallPass03Team1Moves()
{
    static const short slotNos[] = {10, 11};
    static const short points[] = {0, 31, 49, 65, 86, 100};
    // Slot 10 swings out to y -9.4 at point 49 while the ball is with slot 11, then cuts back to y
    // -0.8 at 65 to meet the return ball at (-38.1, -2.1).
    static const Spot cells[2][6] = {
        {{-18.83457f, -3.279161f, 180}, {-22.47997f, -0.1401982f, 121}, {-30.44585f, -9.392744f, 121}, {-37.19659f, -0.7949963f, 182}, {-43.78531f, -6.858971f, 182}, {-48.2678f, -3.129482f, 182}},
        {{-7.223294f, 10.31971f, 180}, {-23.15504f, 10.96286f, 220}, {-28.42062f, 6.483675f, 220}, {-29.50074f, 10.29857f, 211}, {-35.03635f, 6.977146f, 211}, {-38.95178f, 5.696021f, 211}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void WallPass03Team2Moves()
{
    static const short points[] = {0, 31, 49, 65, 86, 100};
    static const Spot cells[3][6] = {
        {{-50.69807f, -0.2898773f, 0}, {-44.6224f, 2.906025f, 0}, {-44.6224f, 2.877553f, 0}, {-44.08234f, 0.6379624f, 0}, {-47.45771f, -0.927852f, 300}, {-50.42804f, -1.278974f, 300}},
        {{-33.95623f, -0.8592651f, 0}, {-31.25594f, -0.99428f, 0}, {-30.54486f, -1.668056f, 0}, {-29.90579f, -2.275401f, 341}, {-37.12458f, 0.7043945f, 341}, {-38.14169f, -7.741519f, 341}},
        {{-39.35683f, 8.175014f, 0}, {-29.50074f, 10.29857f, 0}, {-32.7411f, 8.54296f, 0}, {-32.47107f, 2.706737f, 194}, {-42.13813f, 4.054289f, 194}, {-38.54674f, -1.421319f, 194}},
    };
    RunMoves(2, points, &cells[0][0], 3, MoveOrder::SlotBySlot);
}

void WallPass10TimeKeys()
{
    // The three rows with 1 in the second column split one time axis into sections at 0, 25 and
    // 50. Only these rows carry explanation names.
    static const TimeKeyRow rows[] = {
        {0, 1, 2, "1-exp1", "1-exp2"},
        {10, 0, 2, "", ""},
        {20, 0, 2, "", ""},
        {25, 1, 3, "2-exp1", "2-exp2"},
        {30, 0, 2, "", ""},
        {35, 0, 2, "", ""},
        {38, 0, 2, "", ""},
        {40, 0, 2, "", ""},
        {50, 1, 4, "3-exp1", "3-exp2"},
        {60, 0, 2, "", ""},
        {70, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void WallPass10BallTrack()
{
    // The rows are copies, not calls: 0 to 20 and 50 to 70 repeat the "WallPass01" track, 25 to 40
    // the "WallPass02" track. A change to either lesson has to be made here by hand too.
    static const BallRow rows[] = {
        {0, -23.6951f, -1.732325f, "White", "", ""},
        {10, -32.47107f, 6.243414f, "White", "", ""},
        {20, -44.21736f, -6.050179f, "White", "", ""},
        {25, -19.91469f, -3.037603f, "White", "", ""},
        {30, -23.6951f, -1.732325f, "Red", "", ""},
        {35, -32.47107f, 6.243414f, "Red", "", ""},
        {38, -44.21736f, -6.050179f, "White", "", ""},
        {40, -53.26336f, 2.827087f, "White", "", ""},
        {50, -23.6951f, -1.732325f, "White", "", ""},
        {60, -32.47107f, 6.243414f, "White", "", ""},
        {70, -44.21736f, -6.050179f, "White", "", ""},
    };
    RunBallTrack(rows);
}

void WallPass10Team1Moves()
{
    static const short slotNos[] = {10, 11};
    static const short points[] = {0, 10, 20, 25, 30, 35, 38, 40, 50, 60, 70};
    // The eleven columns fall into groups of 3, 5 and 3, one per section. Between groups the
    // players jump back to a starting place, as slot 10 does from x -44.1 at point 20 to -18.8 at
    // 25.
    static const Spot cells[2][11] = {
        {{-22.61498f, -2.351322f, 170}, {-36.52151f, -3.7062f, 180}, {-44.08234f, -7.058254f, 146}, {-18.83457f, -3.279161f, 180}, {-22.61498f, -2.351322f, 180}, {-36.52151f, -3.7062f, 180}, {-44.08234f, -7.058254f, 146}, {-45.43249f, -2.852123f, 146}, {-22.61498f, -2.351322f, 170}, {-36.52151f, -3.7062f, 180}, {-44.08234f, -7.058254f, 146}},
        {{-21.1f, 10.1f, 200}, {-31.9f, 6.6f, 211}, {-35.3f, 6.8f, 211}, {-7.223294f, 10.31971f, 180}, {-21.12982f, 10.09929f, 180}, {-31.93101f, 6.637668f, 211}, {-35.30638f, 6.825307f, 211}, {-45.70252f, 3.126446f, 211}, {-21.1f, 10.1f, 200}, {-31.9f, 6.6f, 211}, {-35.3f, 6.8f, 211}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void WallPass10Team2Moves()
{
    static const short slotNos[] = {2};
    static const short points[] = {0, 10, 20, 25, 30, 35, 38, 40, 50, 60, 70};
    static const Spot cells[1][11] = {
        {{-29.1f, 2.1f, 0}, {-32.87611f, 0.4218554f, 226}, {-37.46662f, 0.8467394f, 226}, {-33.95623f, -0.8592651f, 0}, {-29.0957f, -1.003769f, 0}, {-32.87611f, 0.4218554f, 226}, {-37.46662f, 0.8467394f, 226}, {-43.40727f, 0.2795106f, 226}, {-29.1f, 2.1f, 0}, {-32.87611f, 0.4218554f, 226}, {-37.46662f, 0.8467394f, 226}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
