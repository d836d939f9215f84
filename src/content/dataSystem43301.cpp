// The 4-3-3 system lesson: both teams in a 4-3-3; only the three midfielders
// of each team change places over the key points 0, 50 and 100.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the 4-3-3 lesson's texts and builds a scene whose midfield takes a different shape at
// each of three points. After the key test the build sets both rosters, then time keys and ball
// through combined calls, then the moves of each team. The points 0, 50 and 100 are written in
// three places, namely the combined calls and one local array in each move function, and they have
// to agree. Defenders and forwards repeat one spot across their row, so all movement comes from
// rows six to eight.
void System43301HeaderSet()
{
    GameSceneDataSet(u"System43301"_s, u"4-3-3システム"_s, u"4-3-3システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)"_s, u"・ゾーン・ディフェンスとしての４－３－３システム"_s, u" "_s,
                        u"・マンツーマン・ディフェンスとしての４－３－３システム"_s,
                        u"　　リベロ（スイーパ）の存在"_s);
    GameSceneDataInfSet(u"（型１）4-3-3システム"_s, u"（型２）MFが菱形に並ぶ"_s, u"（型３）攻撃型MFと３ボランチ"_s,
                        u" "_s, u" "_s);
}

void System43301DataMake()
{
    if (!IsCurrentKey(u"System43301"_s))
        return;
    System43301Team1Roster();
    System43301Team2Roster();
    System43301TimeKeyBall();
    System43301Team1Moves();
    System43301Team2Moves();
}

namespace {
const RosterRow kRoster[] = {
    {1, 1, "1:GK-1", "K1", "GK", "GK", 1},
    {2, 2, "1:DF-1", "D1", "DF", "", 1},
    {3, 3, "1:DF-2", "D2", "DF", "", 1},
    {4, 4, "1:DF-3", "D3", "DF", "", 1},
    {5, 5, "1:DF-4", "D4", "DF", "", 1},
    {6, 6, "1:MF-1", "M1", "MF", "", 1},
    {7, 7, "1:MF-2", "M2", "MF", "", 1},
    {8, 8, "1:MF-3", "M3", "MF", "", 1},
    {9, 9, "1:FD-1", "F1", "FD", "", 1},
    {10, 10, "1:FD-2", "F2", "FD", "", 1},
    {11, 11, "1:FD-3", "F3", "FD", "", 1},
};
}  // namespace

void System43301Team1Roster() { RunRoster(1, kRoster); }
void System43301Team2Roster() { RunRoster(2, kRoster); }

// One call for each key point sets the time key and the ball position at once. A point added to
// the move tables needs a further call here, with (0, 0) if the ball is to stay on the centre
// spot.
void System43301TimeKeyBall()
{
    TimeKeyBallData(0, 0, 0, u""_s, u""_s, u""_s, u""_s, u""_s);
    TimeKeyBallData(50, 0, 0, u""_s, u""_s, u""_s, u""_s, u""_s);
    TimeKeyBallData(100, 0, 0, u""_s, u""_s, u""_s, u""_s, u""_s);
}

void System43301Team1Moves()
{
    static const short points[] = {0, 50, 100};
    // Slot 6 narrows from y 18 to 12 at point 50, then drops to (25, 8) at point 100. Slot 7 waits
    // at x 23 and only then steps up to 19. The midfield is thus a wide line, a narrow line, and
    // last a triangle with its tip six units ahead.
    static const Spot cells[11][3] = {
        {{50, 0, 180}, {50, 0, 180}, {50, 0, 180}},
        {{39, 18, 180}, {39, 18, 180}, {39, 18, 180}},
        {{39, 6, 180}, {39, 6, 180}, {39, 6, 180}},
        {{39, -6, 180}, {39, -6, 180}, {39, -6, 180}},
        {{39, -18, 180}, {39, -18, 180}, {39, -18, 180}},
        {{23, 18, 180}, {23, 12, 180}, {25, 8, 180}},
        {{23, 0, 180}, {23, 0, 180}, {19, 0, 180}},
        {{23, -18, 180}, {23, -12, 180}, {25, -8, 180}},
        {{8, 18, 180}, {8, 18, 180}, {8, 18, 180}},
        {{8, 0, 180}, {8, 0, 180}, {8, 0, 180}},
        {{8, -18, 180}, {8, -18, 180}, {8, -18, 180}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System43301Team2Moves()
{
    static const short points[] = {0, 50, 100};
    // The same movement turned half a circle: slot 6 ends at (-25, -8) where team 1 has (25, 8).
    static const Spot cells[11][3] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-39, -18, 0}, {-39, -18, 0}, {-39, -18, 0}},
        {{-39, -6, 0}, {-39, -6, 0}, {-39, -6, 0}},
        {{-39, 6, 0}, {-39, 6, 0}, {-39, 6, 0}},
        {{-39, 18, 0}, {-39, 18, 0}, {-39, 18, 0}},
        {{-23, -18, 0}, {-23, -12, 0}, {-25, -8, 0}},
        {{-23, 0, 0}, {-23, 0, 0}, {-19, 0, 0}},
        {{-23, 18, 0}, {-23, 12, 0}, {-25, 8, 0}},
        {{-8, -18, 0}, {-8, -18, 0}, {-8, -18, 0}},
        {{-8, 0, 0}, {-8, 0, 0}, {-8, 0, 0}},
        {{-8, 18, 0}, {-8, 18, 0}, {-8, 18, 0}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
