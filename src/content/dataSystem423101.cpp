// The 4-2-3-1 system lesson: both teams in a 4-2-3-1, unchanged from point 0
// to point 100, the ball on the centre spot.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the explanatory texts of the 4-2-3-1 lesson and builds a scene that stands still. The
// two entry points do not call each other; what links them is the key string, written once in the
// header call and once in the build's test. The build passes rosters, time keys, ball track and
// moves to the shared helpers in turn. Points 0 and 100 appear in the time-key rows, the ball rows
// and both local points arrays, and these have to stay in step.
void System423101HeaderSet()
{
    GameSceneDataSet(u"System423101"_s, u"4-2-3-1システム"_s, u"4-2-3-1システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    // The strings that begin with full-width spaces carry on the heading before them, so the
    // spaces are part of the displayed text and not stray formatting.
    GameSceneDataExpSet(u"(特徴)ワントップの動きとMFの攻撃参加（ポストプレー）"_s,
                        u"(攻撃の特徴)ターゲットマンがゴール付近でボールを受ける。"_s,
                        u"　　ターゲットマンからボールを受けるポストプレーが重要"_s, u"(守備の特徴)ゾーン・ディフェンス"_s,
                        u"　　・マークの受け渡しと適切なカバーが重要"_s);
    GameSceneDataInfSet(u"ターゲットマンが相手陣内を動いてスペースを作れるか？"_s,
                        u"ターゲットマンが左右に動いてスペースを作る。"_s, u"ターゲットマンが前後に動いてスペースを作る。"_s,
                        u" "_s, u" "_s);
}

void System423101DataMake()
{
    if (!IsCurrentKey(u"System423101"_s))
        return;
    System423101Team1Roster();
    System423101Team2Roster();
    System423101TimeKeys();
    System423101BallTrack();
    System423101Team1Moves();
    System423101Team2Moves();
}

namespace {
// Both teams use these rows, so renaming a player here changes both; only the first argument of
// RunRoster tells the teams apart.
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1:MF-1", "M1", "MF", "", 1},
    {7, 7, "1:MF-2", "M2", "MF", "", 1},
    {8, 8, "1:MF-3", "M3", "MF", "", 1},
    {9, 9, "1:MF-4", "M4", "MF", "", 1},
    {10, 10, "1:MF-5", "M5", "MF", "", 1},
    {11, 11, "1:FD-1", "F1", "FD", "", 1},
};
}  // namespace

void System423101Team1Roster() { RunRoster(1, kRoster); }
void System423101Team2Roster() { RunRoster(2, kRoster); }

void System423101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System423101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System423101Team1Moves()
{
    static const short points[] = {0, 100};
    static const Spot cells[11][2] = {
        {{48, 0, 180}, {48, 0, 180}},
        {{37, 18, 180}, {37, 18, 180}},
        {{37, 8, 180}, {37, 8, 180}},
        {{37, -8, 180}, {37, -8, 180}},
        {{37, -18, 180}, {37, -18, 180}},
        {{26, 9, 180}, {26, 9, 180}},
        {{26, -9, 180}, {26, -9, 180}},
        {{16, 18, 180}, {16, 18, 180}},
        {{16, 0, 180}, {16, 0, 180}},
        {{16, -18, 180}, {16, -18, 180}},
        {{6, 0, 180}, {6, 0, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System423101Team2Moves()
{
    static const short points[] = {0, 100};
    // Only x changes sign against team 1: slot 2 is at (37, 18) there and at (-37, 18) here.
    // Players with the same number therefore face each other across the halfway line, unlike in
    // the 4-3-3 scene, where y is turned as well.
    static const Spot cells[11][2] = {
        {{-48, 0, 0}, {-48, 0, 0}},
        {{-37, 18, 0}, {-37, 18, 0}},
        {{-37, 8, 0}, {-37, 8, 0}},
        {{-37, -8, 0}, {-37, -8, 0}},
        {{-37, -18, 0}, {-37, -18, 0}},
        {{-26, 9, 0}, {-26, 9, 0}},
        {{-26, -9, 0}, {-26, -9, 0}},
        {{-16, 18, 0}, {-16, 18, 0}},
        {{-16, 0, 0}, {-16, 0, 0}},
        {{-16, -18, 0}, {-16, -18, 0}},
        {{-6, 0, 0}, {-6, 0, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
