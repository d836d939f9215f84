// The futsal system lessons: the five formations of a five-player side, one
// scene each, and "FsSystemAll" with all five in turn. Both teams stand in the
// same formation, ball on the centre spot. Most positions are shared with the
// beach-soccer lessons, which hold the parts not written here.
#include "content/LessonKit.h"
#include "content/FutsalRosters.h"
#include "content/SmallSidedLessons.h"

namespace kv {

using namespace lesson;

// ---- "FsSystemAll": every formation in turn ------------------------------------

void FsSystemAllHeaderSet()
{
    // This key has to equal the one FsSystemAllDataMake tests. If only one of them is renamed, the
    // header carries a key that the guard there does not accept.
    GameSceneDataSet(u"FsSystemAll"_s, u"フットサル　全フォーメーション"_s, u"フォーメーションを理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// Runs one table after another. They share no constant for the times, so a sixth formation needs a
// row in the time keys, a row in the ball track and a new column in the moves of both teams.
void FsSystemAllDataMake()
{
    // Without this guard the scene's tables would be run while another scene is current.
    if (!IsCurrentKey(u"FsSystemAll"_s))
        return;
    FsSystemAllTeam1Roster();
    FsSystemAllTeam2Roster();
    FsSystemAllTimeKeys();
    FsSystemAllBallTrack();
    // Team 1's spots come from the shared beach-soccer function. An edit there moves players in
    // this scene too, and its times have to stay in step with the 0 to 40 used here.
    BsSystemAllTeam1Moves();
    FsSystemAllTeam2Moves();
}

// No other roster is run as the scene goes on: the later formations come from moving the same
// players.
void FsSystemAllTeam1Roster() { RunRoster(1, kFutsal121Roster); }
void FsSystemAllTeam2Roster() { RunRoster(2, kFutsal121Roster); }

void FsSystemAllTimeKeys()
{
    // Each row starts a formation: 0 is the 1-2-1, 10 the 3-1, 20 the 2-1-1, 30 the 2-2 and 40 the
    // 4-0. The columns of the move table follow this order without naming it, so swapping two
    // captions alone would put a title over the wrong shape.
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
        {10, 0, 0, "フットサル　3-1 フォーメーション", "3-1 フォーメーションの特徴を理解する"},
        {20, 0, 0, "フットサル　2-1-1 フォーメーション", "2-1-1 フォーメーションの特徴を理解する"},
        {30, 0, 0, "フットサル　2-2 フォーメーション", "2-2 フォーメーションの特徴を理解する"},
        {40, 0, 0, "フットサル　4-0 フォーメーション", "4-0 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystemAllBallTrack()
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

void FsSystemAllTeam2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0, 10, 20, 30, 40};
    // One row per entry of slotNos, one column per entry of points. At time 30, the 2-2, slots 8
    // and 9 are the back pair, while slot 3, the deep man of the 1-2-1, stands at -3.56, 3.31 as a
    // forward beside slot 13. A slot number therefore does not fix a player's line. The first
    // column equals the table in FsSystem12101Team2Moves, so adjust both together.
    static const Spot cells[5][5] = {
        {{-18.74f, -0.08f, 0}, {-16.99f, -0.13f, 0}, {-17.84f, -0.13f, 0}, {-16.99f, -0.13f, 0},
         {-16.69f, -0.13f, 0}},
        {{-13.47f, -0.3f, 0}, {-11.09f, -0.12f, 0}, {-8.82f, -0.13f, 0}, {-3.56f, 3.31f, 0}, {-5.73f, 6.39f, 0}},
        {{-8.82f, 4.27f, 0}, {-11.2f, 4.95f, 0}, {-12.55f, 3.51f, 0}, {-11.2f, 3.51f, 0}, {-10.04f, 2.38f, 0}},
        {{-8.87f, -5.13f, 0}, {-11.02f, -5.38f, 0}, {-12.31f, -4.81f, 0}, {-11.56f, -3.81f, 0}, {-9.96f, -3.3f, 0}},
        {{-2.86f, -0.03f, 0}, {-3.56f, -0.23f, 0}, {-2.96f, -0.14f, 0}, {-3.94f, -3.33f, 0}, {-5.72f, -6.56f, 0}},
    };
    // The pointer to the first cell carries no row or column count. Slot 9 at time 30 is row 3,
    // column 3, which is element 3 * 5 + 3 = 18. A slot or time added to the lists needs its row
    // or column in cells as well, or the spots no longer line up.
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsSystem12101": the 1-2-1 ------------------------------------------------

void FsSystem12101HeaderSet()
{
    // Title and explanation are typed again in FsSystem12101TimeKeys and in the first row of
    // FsSystemAllTimeKeys, so a new wording has to go into all three.
    GameSceneDataSet(u"FsSystem12101"_s, u"フットサル　1-2-1 フォーメーション"_s, u"1-2-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsSystem12101DataMake()
{
    if (!IsCurrentKey(u"FsSystem12101"_s))
        return;
    FsSystem12101Team1Roster();
    FsSystem12101Team2Roster();
    FsSystem12101TimeKeys();
    FsSystem12101BallTrack();
    FsSystem12101Team1Moves();
    FsSystem12101Team2Moves();
}

void FsSystem12101Team1Roster() { RunRoster(1, kFutsal121Roster); }
void FsSystem12101Team2Roster() { RunRoster(2, kFutsal121Roster); }

void FsSystem12101TimeKeys()
{
    // A single key at time 0 makes this a still picture, which is why the ball and both move
    // tables below have one entry in time.
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　1-2-1 フォーメーション", "1-2-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystem12101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void FsSystem12101Team1Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0};
    // Counted from team 1's own goal, x falls from 18.36 for the keeper to 13.65, then to the pair
    // near 8, then to 3.03: one, two, one. The angle 180 faces the players towards negative x,
    // where team 2's keeper stands.
    static const Spot cells[5][1] = {
        {{18.36f, -0.18f, 180}},
        {{13.65f, -0.05f, 180}},
        {{7.97f, 4.58f, 180}},
        {{7.89f, -4.49f, 180}},
        {{3.03f, 0.17f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

void FsSystem12101Team2Moves()
{
    static const short slotNos[] = {1, 3, 8, 9, 13};
    static const short points[] = {0};
    // The spots are close to team 1's with x negated, but not equal: the keepers are at 18.36 and
    // -18.74. Slot 8 has a positive y in both teams, so the shape is reflected across the halfway
    // line, not rotated, and slot 8 plays on opposite hands.
    static const Spot cells[5][1] = {
        {{-18.74f, -0.08f, 0}},
        {{-13.47f, -0.3f, 0}},
        {{-8.82f, 4.27f, 0}},
        {{-8.87f, -5.13f, 0}},
        {{-2.86f, -0.03f, 0}},
    };
    RunSlotMoves(2, slotNos, points, &cells[0][0]);
}

// ---- "FsSystem2201": the 2-2 ---------------------------------------------------

void FsSystem2201HeaderSet()
{
    GameSceneDataSet(u"FsSystem2201"_s, u"フットサル　2-2 フォーメーション"_s, u"2-2 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsSystem2201DataMake()
{
    if (!IsCurrentKey(u"FsSystem2201"_s))
        return;
    FsSystem2201Team1Roster();
    FsSystem2201Team2Roster();
    FsSystem2201TimeKeys();
    FsSystem2201BallTrack();
    // Both teams take the shared positions for the 2-2, so a change made in those functions for
    // one sport shows in the other.
    BsSystem2201Team1Moves();
    BsSystem2201Team2Moves();
}

void FsSystem2201Team1Roster() { RunRoster(1, kFutsal22Roster); }
void FsSystem2201Team2Roster() { RunRoster(2, kFutsal22Roster); }

void FsSystem2201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　2-2 フォーメーション", "2-2 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystem2201BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

// ---- "FsSystem21101": the 2-1-1 ------------------------------------------------

void FsSystem21101HeaderSet()
{
    GameSceneDataSet(u"FsSystem21101"_s, u"フットサル　2-1-1 フォーメーション"_s, u"2-1-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsSystem21101DataMake()
{
    if (!IsCurrentKey(u"FsSystem21101"_s))
        return;
    FsSystem21101Team1Roster();
    FsSystem21101Team2Roster();
    FsSystem21101TimeKeys();
    FsSystem21101BallTrack();
    // Team 1 has its own table below while team 2 uses the shared one, so retuning the 2-1-1 means
    // editing in two places.
    FsSystem21101Team1Moves();
    BsSystem21101Team2Moves();
}

void FsSystem21101Team1Roster() { RunRoster(1, kFutsal211Roster); }
void FsSystem21101Team2Roster() { RunRoster(2, kFutsal211Roster); }

void FsSystem21101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　2-1-1 フォーメーション", "2-1-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystem21101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void FsSystem21101Team1Moves()
{
    // Slot 4 joins slot 3 in the back pair, at x 12.91 and 12.54, with slot 8 alone at 8.27 and
    // slot 13 ahead at 3.05. In FsSystemAll team 2 forms its 2-1-1 with slots 8 and 9 at the back,
    // so spots cannot be carried between the scenes by slot number.
    static const short slotNos[] = {1, 3, 4, 8, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{18.21f, 0.07f, 180}},
        {{12.54f, 3.4f, 180}},
        {{12.91f, -4.73f, 180}},
        {{8.27f, -0.32f, 180}},
        {{3.05f, 0.02f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// ---- "FsSystem3101": the 3-1 ---------------------------------------------------

void FsSystem3101HeaderSet()
{
    GameSceneDataSet(u"FsSystem3101"_s, u"フットサル　3-1 フォーメーション"_s, u"3-1 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsSystem3101DataMake()
{
    if (!IsCurrentKey(u"FsSystem3101"_s))
        return;
    FsSystem3101Team1Roster();
    FsSystem3101Team2Roster();
    FsSystem3101TimeKeys();
    FsSystem3101BallTrack();
    FsSystem3101Team1Moves();
    BsSystem3101Team2Moves();
}

void FsSystem3101Team1Roster() { RunRoster(1, kFutsal31Roster); }
void FsSystem3101Team2Roster() { RunRoster(2, kFutsal31Roster); }

void FsSystem3101TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　3-1 フォーメーション", "3-1 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystem3101BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void FsSystem3101Team1Moves()
{
    // Slots 3, 4 and 5 are the back three, level near x 10.2 and spread over y 5.82, 0 and -6.
    // Reordering this list without the rows of cells would swap the players' places.
    static const short slotNos[] = {1, 3, 4, 5, 13};
    static const short points[] = {0};
    static const Spot cells[5][1] = {
        {{16.16f, 0.22f, 180}},
        {{10.21f, 5.82f, 180}},
        {{10.22f, 0, 180}},
        {{10.31f, -6, 180}},
        {{3.63f, -0.05f, 180}},
    };
    RunSlotMoves(1, slotNos, points, &cells[0][0]);
}

// ---- "FsSystem4001": the 4-0 ---------------------------------------------------

void FsSystem4001HeaderSet()
{
    GameSceneDataSet(u"FsSystem4001"_s, u"フットサル　4-0 フォーメーション"_s, u"4-0 フォーメーションの特徴を理解する"_s,
                     5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"フットサル"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void FsSystem4001DataMake()
{
    if (!IsCurrentKey(u"FsSystem4001"_s))
        return;
    FsSystem4001Team1Roster();
    FsSystem4001Team2Roster();
    FsSystem4001TimeKeys();
    FsSystem4001BallTrack();
    // The slots used by these two shared calls have to suit kFutsal40Roster, which the roster
    // calls above put in place.
    BsSystem4001Team1Moves();
    BsSystem4001Team2Moves();
}

void FsSystem4001Team1Roster() { RunRoster(1, kFutsal40Roster); }
void FsSystem4001Team2Roster() { RunRoster(2, kFutsal40Roster); }

void FsSystem4001TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "フットサル　4-0 フォーメーション", "4-0 フォーメーションの特徴を理解する"},
    };
    RunTimeKeys(rows);
}

void FsSystem4001BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}


}  // namespace kv
