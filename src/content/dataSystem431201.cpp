// The 4-3-1-2 system lesson: the two outer midfielders step inwards at
// point 50 and back out at 100; team 2 is team 1 turned half a circle.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the 4-3-1-2 lesson's texts and builds a three-point scene in which just two players of
// each team move. The build goes from the key test through rosters, time keys and ball to the two
// move tables, each step feeding a constant table to a shared helper. The move tables take their
// points from one shared array, while the time-key and ball tables repeat 0, 50 and 100 in their
// own rows. A new point has to be entered in all of these places.
void System431201HeaderSet()
{
    GameSceneDataSet(u"System431201"_s, u"4-3-1-2システム"_s, u"4-3-1-2システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)"_s, u"・ゾーン・ディフェンスとしての４－３－１－２システム"_s, u" "_s,
                        u"・マンツーマン・ディフェンスとしての４－３－１－２システム"_s,
                        u"　　リベロ（スイーパ）の存在"_s);
    GameSceneDataInfSet(u"（型１）4-3-3システム"_s, u"（型２）MFが菱形に並ぶ"_s, u"（型３）攻撃型MFと３ボランチ"_s,
                        u" "_s, u" "_s);
}

void System431201DataMake()
{
    if (!IsCurrentKey(u"System431201"_s))
        return;
    System431201Team1Roster();
    System431201Team2Roster();
    System431201TimeKeys();
    System431201BallTrack();
    System431201Team1Moves();
    System431201Team2Moves();
}

namespace {
// The player between midfield and attack is listed as a forward: slot 10, "FD-2", stands at x 15,
// behind slots 9 and 11 at x 8. The roster thus reads as four, three and three, and the move
// tables alone make the 1-2 shape.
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
// Three entries for the three columns of each move table. RunMoves is given the row count 11 but
// no column count, so the two lengths have to be matched by hand.
const short kPoints[] = {0, 50, 100};
}  // namespace

void System431201Team1Roster() { RunRoster(1, kRoster); }
void System431201Team2Roster() { RunRoster(2, kRoster); }

void System431201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {50, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System431201BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {50, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System431201Team1Moves()
{
    static const Spot cells[11][3] = {
        {{50, 0, 180}, {50, 0, 180}, {50, 0, 180}},
        {{39, 18, 180}, {39, 18, 180}, {39, 18, 180}},
        {{39, 6, 180}, {39, 6, 180}, {39, 6, 180}},
        {{39, -6, 180}, {39, -6, 180}, {39, -6, 180}},
        {{39, -18, 180}, {39, -18, 180}, {39, -18, 180}},
        {{27, 18, 180}, {27, 12, 180}, {27, 18, 180}},
        {{27, 0, 180}, {27, 0, 180}, {27, 0, 180}},
        {{27, -18, 180}, {27, -12, 180}, {27, -18, 180}},
        {{8, 10, 180}, {8, 10, 180}, {8, 10, 180}},
        {{15, 0, 180}, {15, 0, 180}, {15, 0, 180}},
        {{8, -10, 180}, {8, -10, 180}, {8, -10, 180}},
    };
    RunMoves(1, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System431201Team2Moves()
{
    // Both x and y change sign against team 1, and the third value is 0 instead of 180. Slot 6
    // goes 18, 12, 18 in y there and -18, -12, -18 here, so the inward step stays inward. Keep the
    // pairs opposite when editing.
    static const Spot cells[11][3] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-39, -18, 0}, {-39, -18, 0}, {-39, -18, 0}},
        {{-39, -6, 0}, {-39, -6, 0}, {-39, -6, 0}},
        {{-39, 6, 0}, {-39, 6, 0}, {-39, 6, 0}},
        {{-39, 18, 0}, {-39, 18, 0}, {-39, 18, 0}},
        {{-27, -18, 0}, {-27, -12, 0}, {-27, -18, 0}},
        {{-27, 0, 0}, {-27, 0, 0}, {-27, 0, 0}},
        {{-27, 18, 0}, {-27, 12, 0}, {-27, 18, 0}},
        {{-8, -10, 0}, {-8, -10, 0}, {-8, -10, 0}},
        {{-15, 0, 0}, {-15, 0, 0}, {-15, 0, 0}},
        {{-8, 10, 0}, {-8, 10, 0}, {-8, 10, 0}},
    };
    RunMoves(2, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
