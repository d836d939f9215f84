// The futsal set-piece lessons: a short corner and a kick-in, each played
// on to the far post. Team 1 attacks the goal at negative x.
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// Sets up two futsal set pieces, a corner and a kick-in, from constant tables that the lesson
// kit's Run functions take in. A HeaderSet function gives the key and texts, and the DataMake with
// the same key fills rosters, time keys, ball and moves in that order. Both scenes have four
// points and the same plot: slot 13 plays the ball in, slot 8 receives it, and slot 9 arrives at
// the far post. The points of a scene are repeated in four tables and have to stay equal.
void FsCornerKick01HeaderSet()
{
    GameSceneDataSet(u"FsCornerKick01"_s, u"フットサル　コーナーキック"_s, u"コーナーキックの特徴を理解する"_s, 2.0, 100, 0);
    GameSceneDataControlSet(u"CornerKick"_s, u"CornerKick,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// Does nothing unless "FsCornerKick01" is the current key, which must be spelt as in
// FsCornerKick01HeaderSet.
void FsCornerKick01DataMake()
{
    if (!IsCurrentKey(u"FsCornerKick01"_s))
        return;
    FsCornerKick01Team1Roster();
    FsCornerKick01Team2Roster();
    FsCornerKick01TimeKeys();
    FsCornerKick01BallTrack();
    FsCornerKick01Team1Moves();
    FsCornerKick01Team2Moves();
}

void FsKickIn01HeaderSet()
{
    GameSceneDataSet(u"FsKickIn01"_s, u"フットサル-キックイン 2013-08-14 18:00:27"_s, u"テーマ　戦術分析の作成"_s,
                     1.5, 100, 0);
    GameSceneDataControlSet(u"ThrowIn"_s, u"ThrowIn,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// The scene runs only from 0 to 20, with points at 7 and 17 between; the corner uses 0, 10, 24 and
// 30.
void FsKickIn01DataMake()
{
    if (!IsCurrentKey(u"FsKickIn01"_s))
        return;
    FsKickIn01Team1Roster();
    FsKickIn01Team2Roster();
    FsKickIn01TimeKeys();
    FsKickIn01BallTrack();
    FsKickIn01Team1Moves();
    FsKickIn01Team2Moves();
}

namespace {
// Slot and shirt number differ here: the first column is the slot, the second the number. The pivo
// wears 5 but is slot 13, so the move tables must list him as 13. Both teams in both scenes use
// this table.
const RosterRow kSetPieceRoster[] = {
    {1, 1, "1:GOLEIRO-1", "G1", "GK", "GK", 1},
    {3, 2, "1:FIXO-1", "F1", "DF", "", 1},
    {8, 3, "1:ALA-1", "A1", "MF", "", 1},
    {9, 4, "1:ALA-2", "A2", "MF", "", 1},
    {13, 5, "1:PIVO-1", "P1", "FD", "", 1},
};
}  // namespace

// ---- "FsCornerKick01" --------------------------------------------------------------

void FsCornerKick01Team1Roster() { RunRoster(1, kSetPieceRoster); }
void FsCornerKick01Team2Roster() { RunRoster(2, kSetPieceRoster); }

// Only the row for point 0 carries text; the later rows hold a single space in both text columns.
void FsCornerKick01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 0.0f, "フットサル　コーナーキック", "コーナーキックの特徴を理解する"},
        {10, 0, 0.0f, " ", " "},
        {24, 0, 0.0f, " ", " "},
        {30, 0, 0.0f, " ", " "},
    };
    RunTimeKeys(rows);
}

// The kick starts at (-19.22, 9.36) by the corner. Slot 8 has the ball at 10, slot 9 meets it at
// the far post at 24, and at 30 it is at x -20.01, behind the goalkeeper at x -19.4.
void FsCornerKick01BallTrack()
{
    static const BallRow rows[] = {
        {0, -19.22f, 9.36f, "White", " ", " "},
        {10, -15.27f, 7.74f, "White", " ", " "},
        {24, -18.59f, -0.64f, "White", " ", " "},
        {30, -20.01f, -1.19f, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// Slot 9 makes the decisive run, from (-13.38, 2.33) over (-15.87, -1.87) to (-18.23, -0.86) at
// 24, where the ball is at (-18.59, -0.64). These two entries belong together. Slot 3 goes the
// other way, back to x -5.98, as cover.
void FsCornerKick01Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 24, 30};
    static const Spot cells[5][4] = {
        {{18.36f, -0.18f, 180}, {16.23f, -0.18f, 180}, {16.23f, -0.18f, 180}, {16.23f, -0.18f, 180}},
        {{-9.92f, -5.55f, 146}, {-5.98f, -1.86f, 146}, {-5.98f, -1.86f, 146}, {-5.98f, -1.86f, 146}},
        {{-12.65f, 7.86f, 180}, {-14.7f, 8.03f, 180}, {-14.7f, 8.03f, 180}, {-16.03f, 6.25f, 224}},
        {{-13.38f, 2.33f, 135}, {-15.87f, -1.87f, 130}, {-18.23f, -0.86f, 150}, {-18.65f, -0.96f, 150}},
        {{-20.22f, 10.03f, 312}, {-18.41f, 7.07f, 312}, {-18.41f, 7.07f, 312}, {-18.46f, 5.47f, 312}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// The defence is drawn to the ball's side: by 10 the goalkeeper has moved to y 0.99 and slot 8 out
// to (-14.98, 6). At 24 slots 1, 3 and 8 change only their heading, the goalkeeper from 82 to 310,
// so they turn to the far post without getting there.
void FsCornerKick01Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 24, 30};
    static const Spot cells[5][4] = {
        {{-19.07f, -0.08f, 82}, {-19.4f, 0.99f, 82}, {-19.4f, 0.99f, 310}, {-19.4f, 0.99f, 310}},
        {{-19.06f, 3.07f, 87}, {-19.06f, 3.64f, 87}, {-19.06f, 3.64f, 327}, {-19.06f, 3.64f, 327}},
        {{-14.49f, 4.76f, 0}, {-14.98f, 6, 107}, {-14.98f, 6, 225}, {-16.21f, 3.81f, 225}},
        {{-15.85f, -3.41f, 110}, {-15.85f, -3.41f, 110}, {-15.85f, -3.41f, 110}, {-18.18f, -2.45f, 110}},
        {{-15.51f, 1.2f, 135}, {-16.17f, -0.19f, 135}, {-16.17f, -0.19f, 135}, {-16.8f, -0.19f, 135}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsKickIn01" ------------------------------------------------------------------

void FsKickIn01Team1Roster() { RunRoster(1, kSetPieceRoster); }
void FsKickIn01Team2Roster() { RunRoster(2, kSetPieceRoster); }

// Points 0 and 20 carry the text, and the two between hold single spaces.
void FsKickIn01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 0.0f, "フットサル　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
        {7, 0, 0.0f, " ", " "},
        {17, 0, 0.0f, " ", " "},
        {20, 0, 0.0f, "フットサル　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

// The ball goes from the touchline to slot 8 at 7, then across to (-18.29, -1.08) at 17, where
// slot 9 stands at (-18.4, -1.5). The last leg keeps y almost unchanged and ends at x -19.8.
void FsKickIn01BallTrack()
{
    static const BallRow rows[] = {
        {0, -8.79f, 9.94f, "White", " ", " "},
        {7, -10.28f, 8.67f, "White", " ", " "},
        {17, -18.29f, -1.08f, "White", " ", " "},
        {20, -19.8f, -1.07f, "White", " ", " "},
    };
    RunBallTrack(rows);
}

// The taker, slot 13, stays at (-9.13, 10.68) throughout, so his row repeats one spot. Slot 9
// starts early and is already at x -17.08 by 7, before the cross is played. The goalkeeper never
// moves.
void FsKickIn01Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 7, 17, 20};
    static const Spot cells[5][4] = {
        {{18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}, {18.36f, -0.18f, 180}},
        {{-3.27f, -7.36f, 115}, {-0.05f, -3.02f, 115}, {0.62f, -2.12f, 115}, {0.62f, -2.12f, 115}},
        {{-6.16f, 8.11f, 180}, {-9.78f, 8.49f, 180}, {-9.78f, 8.49f, 180}, {-9.78f, 8.49f, 180}},
        {{-12.15f, -2.03f, 82}, {-17.08f, -2.03f, 82}, {-18.4f, -1.5f, 180}, {-18.4f, -1.5f, 180}},
        {{-9.13f, 10.68f, 271}, {-9.13f, 10.68f, 271}, {-9.13f, 10.68f, 271}, {-9.13f, 10.68f, 271}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Slot 9 of this team keeps his place at (-8.71, -2.34) and only turns, 37, 117, 180, while team
// 1's slot 9 is closer to the goal from the start. Slot 3 falls back to (-15.75, -1.69) but is
// still behind that runner, who is at x -18.4 by 17.
void FsKickIn01Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 7, 17, 20};
    static const Spot cells[5][4] = {
        {{-19.15f, -0.08f, 40}, {-19.28f, 0.9f, 40}, {-19.31f, 1.11f, 290}, {-19.31f, 1.11f, 290}},
        {{-13.47f, -0.3f, 0}, {-15.21f, -0.81f, 45}, {-15.75f, -1.69f, 180}, {-15.75f, -1.69f, 180}},
        {{-11.29f, 4.03f, 45}, {-11.29f, 5.59f, 45}, {-11.29f, 5.59f, 210}, {-11.29f, 5.59f, 210}},
        {{-8.71f, -2.34f, 37}, {-8.71f, -2.34f, 117}, {-8.71f, -2.34f, 180}, {-8.71f, -2.34f, 180}},
        {{-6.56f, 3.34f, 93}, {-7.87f, 5.48f, 93}, {-7.87f, 5.48f, 210}, {-7.87f, 5.48f, 210}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

}  // namespace kv
