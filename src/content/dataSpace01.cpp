// Free space: team-1 players 8, 9 and 10 against team-2 players 6 and 7. A
// defender steps in, a free space opens where he stood and the ball is played
// into it; then two runners draw the defenders outwards along curved runs and
// player 8 dribbles into the space opened in the middle. The free space is
// slot 1; the display flags switch free spaces on.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

namespace {

// One key point of a section: time key, ball, the five players (team 1
// slots 8, 9, 10, team 2 slots 6, 7), the curve control points of team-1
// players 9 and 10 (used where curve is set) and free space 1.
struct SpacePoint {
    short point;
    short sectionStart;
    float seconds;
    const char* title;
    float ballX, ballY;
    Spot team1[3];
    Spot team2[2];
    bool curve;
    float control9[2];
    float control10[2];
    float space[4];  // centre x, y, size x, y
};

// The builder calls of one section: the two notes, the key points, the ball,
// each player at every key point (a curved run's control point right after
// its placement), then the free space.
void RunSpaceSection(const short (&notePoints)[2], std::span<const SpacePoint> rows)
{
    const QString line1 = u"スペース　フリー"_s;
    const QString blank = u" "_s;
    for (short point : notePoints)
        SceneDataToTable(point, line1, blank, blank, blank, blank);
    for (const SpacePoint& r : rows)
        TimeKeyData(r.point, r.sectionStart, r.seconds, QString::fromUtf8(r.title), QString());
    for (const SpacePoint& r : rows)
        BallPosData(r.point, r.ballX, r.ballY, u"White"_s, QString(), QString());
    static const short team1Slots[] = {8, 9, 10};
    for (int i = 0; i < 3; ++i)
        for (const SpacePoint& r : rows) {
            const Spot& s = r.team1[i];
            Team1PlayerPos(team1Slots[i], r.point, s.x, s.y, s.facing);
            if (r.curve && team1Slots[i] == 9)
                Team1PlayerCurvePos(9, r.point, r.control9[0], r.control9[1]);
            if (r.curve && team1Slots[i] == 10)
                Team1PlayerCurvePos(10, r.point, r.control10[0], r.control10[1]);
        }
    static const short team2Slots[] = {6, 7};
    for (int i = 0; i < 2; ++i)
        for (const SpacePoint& r : rows) {
            const Spot& s = r.team2[i];
            Team2PlayerPos(team2Slots[i], r.point, s.x, s.y, s.facing);
        }
    for (const SpacePoint& r : rows)
        SceneSpaceSet(1, r.point, r.space[0], r.space[1], r.space[2], r.space[3]);
}

}  // namespace

void Space01HeaderSet()
{
    GameSceneDataSet(u"Space01"_s, u"スペース"_s, u"スペースの特徴を理解する"_s, 1.0, 100, 2);
    GameSceneDataControlSet(u"Space"_s, u"Space"_s, u"0000001000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"パスを出すときのスペース "_s, u" "_s, u"  "_s, u"  "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void Space01DataMake()
{
    if (!IsCurrentKey(u"Space01"_s))
        return;
    Space01Team1Roster();
    Space01Team2Roster();
    Space01Section1();
    Space01Section2();
}

void Space01Team1Roster()
{
    static const RosterRow rows[] = {
        {8, 8, "1:MF-3", "M3", "MF", "", 1},
        {9, 9, "1:MF-4", "M4", "MF", "", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 3},
    };
    RunRoster(1, rows);
}

void Space01Team2Roster()
{
    static const RosterRow rows[] = {
        {6, 6, "2:MF-1", "M1", "MF", "", 1},
        {7, 7, "2:MF-2", "M2", "MF", "", 1},
    };
    RunRoster(2, rows);
}

void Space01Section1()
{
    static const short notePoints[] = {0, 5};
    static const SpacePoint rows[] = {
        {0, 1, 1.5f, "スペース　フリー", -6.5f, -2, {{-5, -2, 180}, {-16, -11, 60}, {-22, 7, 340}},
         {{-15, 8, 330}, {-21, -9, 30}}, false, {0, 0}, {0, 0}, {-18, -10, 0, 0}},
        {10, 0, 2.0f, "", -13, 0, {{-12, 0, 180}, {-16, -13, 90}, {-24, 5, 340}}, {{-16, 6, 330}, {-20, -2, 30}},
         false, {0, 0}, {0, 0}, {-18, -8, 8, 8}},
        {15, 0, 2.0f, "", -18, -8, {{-12, 0, 180}, {-17, -9, 160}, {-24, 5, 340}}, {{-16, 6, 330}, {-20, -2, 300}},
         false, {0, 0}, {0, 0}, {-18, -8, 8, 8}},
    };
    RunSpaceSection(notePoints, rows);
}

void Space01Section2()
{
    static const short notePoints[] = {20, 25};
    static const SpacePoint rows[] = {
        {20, 1, 1.5f, "スペース　フリー", -6.5f, 0, {{-5, 0, 180}, {-15, -3, 60}, {-15, 3, 300}},
         {{-17, 4, 300}, {-17, -4, 60}}, true, {-12, -6}, {-12, 6}, {-16, 0, 0, 0}},
        {30, 0, 2.0f, "", -6.5f, 0, {{-5, 0, 180}, {-14, -8, 90}, {-16, 8, 270}}, {{-16, 7, 270}, {-16, -7, 90}},
         true, {-17, -6}, {-17, 6}, {-16, 0, 8, 8}},
        {40, 0, 2.0f, "", -16, 0, {{-15, 0, 180}, {-15, -3, 160}, {-15, 3, 200}}, {{-16, 5, 200}, {-16, -5, 180}},
         false, {0, 0}, {0, 0}, {-16, 0, 8, 8}},
    };
    RunSpaceSection(notePoints, rows);
}

}  // namespace kv
