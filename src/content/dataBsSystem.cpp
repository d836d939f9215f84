// The beach-soccer system lessons: the futsal formations on the beach pitch.
// Apart from the 1-2-1 scene they share their positions with the futsal
// lessons, the same metres on either pitch.
#include "content/LessonKit.h"
#include "content/FutsalRosters.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// ---- "BsSystemAll": every formation in turn ------------------------------------

void BsSystemAllHeaderSet()
{
    // The 5 is the scene's seconds and the last 0 its section marker. Five formations still count
    // as one section, because the time keys flag a section start at point 0 only.
    GameSceneDataSet(u"BsSystemAll"_s, u"ビーチサッカー　全フォーメーション"_s, u"フォーメーションを理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystemAllDataMake()
{
    // Leaves the scene untouched when another lesson is current; without this test the players and
    // ball of this one would be added to it.
    if (!IsCurrentKey(u"BsSystemAll"_s))
        return;
    BsSystemAllTeam1Roster();
    BsSystemAllTeam2Roster();
    BsSystemAllTimeKeys();
    BsSystemAllBallTrack();
    BsSystemAllTeam1Moves();
    // Team 2 is placed by the futsal lesson's function, so an edit there also moves the players of
    // this scene.
    FsSystemAllTeam2Moves();
}

// The 1-2-1 roster serves both teams for the whole scene. The slots therefore stay the same while
// the formation changes, and only their positions move.
void BsSystemAllTeam1Roster() { RunRoster(1, kFutsal121Roster); }
void BsSystemAllTeam2Roster() { RunRoster(2, kFutsal121Roster); }

// Points 0, 10, 20, 30 and 40 show the 1-2-1, 3-1, 2-1-1, 2-2 and 4-0. The columns of the team-1
// table follow the same order, so swapping two titles here alone would caption the wrong shape.
void BsSystemAllTimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
        {10, 0, 0, "ビーチサッカー　3-1 フォーメーション", "3-1 フォーメーションの特徴を理解する"},
        {20, 0, 0, "ビーチサッカー　2-1-1 フォーメーション", "2-1-1 フォーメーションの特徴を理解する"},
        {30, 0, 0, "ビーチサッカー　2-2 フォーメーション", "2-2 フォーメーションの特徴を理解する"},
        {40, 0, 0, "ビーチサッカー　4-0 フォーメーション", "4-0 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

// The ball rests on the centre spot at each key point, so the players' shift is the only movement.
// A formation added to the time keys needs a ball row here too.
void BsSystemAllBallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {10, 0, 0, "White", "", ""},
        {20, 0, 0, "White", "", ""},
        {30, 0, 0, "White", "", ""},
        {40, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// A row is one slot, a column one key point. Slot 3 shows how the shapes change: x is 13.65 as the
// single back of the 1-2-1, 10.22 in the middle of the back three, 8.27 as the link of the 2-1-1,
// 3.25 as a forward of the 2-2 and 4.35 out wide in the 4-0. Smaller x is further forward, since
// team 1 keeps its goal at positive x.
void BsSystemAllTeam1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 20, 30, 40};
    static const Spot cells[5][5] = {
        {{18.36f, -0.18f, 180}, {16.16f, 0.22f, 180}, {18.21f, 0.07f, 180}, {16.16f, 0.22f, 180},
         {16.86f, -0.03f, 180}},
        {{13.65f, -0.05f, 180}, {10.22f, 0, 180}, {8.27f, -0.32f, 180}, {3.25f, 3.12f, 180}, {4.35f, 6.8f, 180}},
        {{7.97f, 4.58f, 180}, {10.21f, 5.82f, 180}, {12.54f, 3.4f, 180}, {10.09f, 3.35f, 180}, {9.13f, 3.4f, 180}},
        {{7.89f, -4.49f, 180}, {10.31f, -6, 180}, {12.91f, -4.73f, 180}, {10.21f, -3.78f, 180},
         {9.43f, -2.51f, 180}},
        {{3.03f, 0.17f, 180}, {3.63f, -0.05f, 180}, {3.05f, 0.02f, 180}, {3.49f, -3.3f, 180}, {5.07f, -6.79f, 180}},
    };
    // The table goes in as a pointer to its first cell, which carries no dimensions. Slot 8 at
    // point 30 is row 2, column 3, so element 2 * 5 + 3 = 13, (10.09, 3.35). A new slot or point
    // without its row or column would shift the lookups or run off the end.
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// ---- "BsSystem12101": the 1-2-1 ------------------------------------------------

void BsSystem12101HeaderSet()
{
    GameSceneDataSet(u"BsSystem12101"_s, u"ビーチサッカー　1-2-1 フォーメーション"_s, u"1-2-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystem12101DataMake()
{
    if (!IsCurrentKey(u"BsSystem12101"_s))
        return;
    BsSystem12101Team1Roster();
    BsSystem12101Team2Roster();
    BsSystem12101TimeKeys();
    BsSystem12101BallTrack();
    BsSystem12101Team1Moves();
    BsSystem12101Team2Moves();
}

void BsSystem12101Team1Roster() { RunRoster(1, kFutsal121Roster); }
void BsSystem12101Team2Roster() { RunRoster(2, kFutsal121Roster); }

void BsSystem12101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void BsSystem12101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// One key point makes a still picture, so each row has a single cell. The wings stand at y 7 and
// -7, wider than the 4.58 and -4.49 of the 1-2-1 column in BsSystemAllTeam1Moves; the two are
// edited separately.
void BsSystem12101Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{17, 0, 180}},
        {{13, 0, 180}},
        {{8, 7, 180}},
        {{8, -7, 180}},
        {{3, 0, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Team 1 reflected in the halfway line: x changes sign, y stays and the facing turns from 180 to
// 0. Slot 8 at (8, 7) becomes (-8, 7), so equal slots face each other on the same side of the
// pitch. A half-turn would have put it at (-8, -7).
void BsSystem12101Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{-17, 0, 0}},
        {{-13, 0, 0}},
        {{-8, 7, 0}},
        {{-8, -7, 0}},
        {{-3, 0, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "BsSystem2201": the 2-2 ---------------------------------------------------

void BsSystem2201HeaderSet()
{
    GameSceneDataSet(u"BsSystem2201"_s, u"ビーチサッカー　2-2 フォーメーション"_s, u"2-2 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystem2201DataMake()
{
    if (!IsCurrentKey(u"BsSystem2201"_s))
        return;
    BsSystem2201Team1Roster();
    BsSystem2201Team2Roster();
    BsSystem2201TimeKeys();
    BsSystem2201BallTrack();
    BsSystem2201Team1Moves();
    BsSystem2201Team2Moves();
}

void BsSystem2201Team1Roster() { RunRoster(1, kFutsal22Roster); }
void BsSystem2201Team2Roster() { RunRoster(2, kFutsal22Roster); }

void BsSystem2201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　2-2 フォーメーション", "2-2 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void BsSystem2201BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// These are the five spots of point 30 in BsSystemAllTeam1Moves under other slots: (10.09, 3.35)
// belongs to slot 8 there and to slot 3 here. Copy between the two tables by place, not by row.
void BsSystem2201Team1Moves()
{
    static const short slotNos[] = {1, 3, 4, 13, 14};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{16.16f, 0.22f, 180}},
        {{10.09f, 3.35f, 180}},
        {{10.21f, -3.78f, 180}},
        {{3.25f, 3.12f, 180}},
        {{3.49f, -3.3f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// Not an exact reflection of team 1: the back pair is at x -11.2 and -11.56 against 10.09 and
// 10.21. Shifting one team leaves the other where it is.
void BsSystem2201Team2Moves()
{
    static const short slotNos[] = {1, 3, 4, 13, 14};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{-16.99f, -0.13f, 0}},
        {{-11.2f, 3.51f, 0}},
        {{-11.56f, -3.81f, 0}},
        {{-3.56f, 3.31f, 0}},
        {{-3.94f, -3.33f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "BsSystem21101": the 2-1-1 ------------------------------------------------

void BsSystem21101HeaderSet()
{
    GameSceneDataSet(u"BsSystem21101"_s, u"ビーチサッカー　2-1-1 フォーメーション"_s, u"2-1-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystem21101DataMake()
{
    if (!IsCurrentKey(u"BsSystem21101"_s))
        return;
    BsSystem21101Team1Roster();
    BsSystem21101Team2Roster();
    BsSystem21101TimeKeys();
    BsSystem21101BallTrack();
    // Team 1 takes its places from the futsal 2-1-1 lesson, so only team 2 can be moved without
    // touching that lesson.
    FsSystem21101Team1Moves();
    BsSystem21101Team2Moves();
}

void BsSystem21101Team1Roster() { RunRoster(1, kFutsal211Roster); }
void BsSystem21101Team2Roster() { RunRoster(2, kFutsal211Roster); }

void BsSystem21101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　2-1-1 フォーメーション", "2-1-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void BsSystem21101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Slots 3 and 4 are the back pair near x -12.5, slot 8 links at -8.82 and slot 13 leads at -2.96,
// steps of roughly four and six metres.
void BsSystem21101Team2Moves()
{
    static const short slotNos[] = {1, 3, 4, 8, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{-17.84f, -0.13f, 0}},
        {{-12.55f, 3.51f, 0}},
        {{-12.31f, -4.81f, 0}},
        {{-8.82f, -0.13f, 0}},
        {{-2.96f, -0.14f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "BsSystem3101": the 3-1 ---------------------------------------------------

void BsSystem3101HeaderSet()
{
    GameSceneDataSet(u"BsSystem3101"_s, u"ビーチサッカー　3-1 フォーメーション"_s, u"3-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystem3101DataMake()
{
    if (!IsCurrentKey(u"BsSystem3101"_s))
        return;
    BsSystem3101Team1Roster();
    BsSystem3101Team2Roster();
    BsSystem3101TimeKeys();
    BsSystem3101BallTrack();
    // Team 1 again comes from the futsal lesson of this formation; a change for the beach alone
    // would need its own table here.
    FsSystem3101Team1Moves();
    BsSystem3101Team2Moves();
}

void BsSystem3101Team1Roster() { RunRoster(1, kFutsal31Roster); }
void BsSystem3101Team2Roster() { RunRoster(2, kFutsal31Roster); }

void BsSystem3101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　3-1 フォーメーション", "3-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void BsSystem3101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Slots 3, 4 and 5 form one line: x stays within 0.2 m (-11.2, -11.09, -11.02) while y runs 4.95,
// -0.12, -5.38. The rows go from positive to negative y, and slotNos has to keep that order.
void BsSystem3101Team2Moves()
{
    static const short slotNos[] = {1, 3, 4, 5, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{-16.99f, -0.13f, 0}},
        {{-11.2f, 4.95f, 0}},
        {{-11.09f, -0.12f, 0}},
        {{-11.02f, -5.38f, 0}},
        {{-3.56f, -0.23f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "BsSystem4001": the 4-0 ---------------------------------------------------

void BsSystem4001HeaderSet()
{
    GameSceneDataSet(u"BsSystem4001"_s, u"ビーチサッカー　4-0 フォーメーション"_s, u"4-0 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"ビーチサッカー"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void BsSystem4001DataMake()
{
    if (!IsCurrentKey(u"BsSystem4001"_s))
        return;
    BsSystem4001Team1Roster();
    BsSystem4001Team2Roster();
    BsSystem4001TimeKeys();
    BsSystem4001BallTrack();
    BsSystem4001Team1Moves();
    BsSystem4001Team2Moves();
}

void BsSystem4001Team1Roster() { RunRoster(1, kFutsal40Roster); }
void BsSystem4001Team2Roster() { RunRoster(2, kFutsal40Roster); }

void BsSystem4001TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "ビーチサッカー　4-0 フォーメーション", "4-0 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void BsSystem4001BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Matches the point 40 column of BsSystemAllTeam1Moves row for row, but with slots 8 to 11 in
// place of 3, 8, 9 and 13. Nobody stands up front: the outer pair, slots 8 and 11, is foremost at
// x 4.35 and 5.07, with the inner pair behind at 9.13 and 9.43.
void BsSystem4001Team1Moves()
{
    static const short slotNos[] = {1, 8, 9, 10, 11};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{16.86f, -0.03f, 180}},
        {{4.35f, 6.8f, 180}},
        {{9.13f, 3.4f, 180}},
        {{9.43f, -2.51f, 180}},
        {{5.07f, -6.79f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// The same arc on the negative side with its own numbers. Each outfield player stands about half a
// metre to a metre and a half deeper than his counterpart in team 1.
void BsSystem4001Team2Moves()
{
    static const short slotNos[] = {1, 8, 9, 10, 11};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{-16.69f, -0.13f, 0}},
        {{-5.73f, 6.39f, 0}},
        {{-10.04f, 2.38f, 0}},
        {{-9.96f, -3.3f, 0}},
        {{-5.72f, -6.56f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}


}  // namespace kv
