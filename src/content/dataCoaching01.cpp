// Coaching words: four coaching calls given while team-1 player 8 passes to
// the forward, player 10, with two opponents closing in behind him. Each
// section's first point carries its word as a comment under team-1 player 9;
// the display flags switch the coaching words on.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

namespace {

// One key point of a section: time key, ball and the five players (team 1
// slots 8, 9, 10, team 2 slots 6, 7; x and y, the facing is each player's own).
struct CoachingPoint {
    short point;
    short sectionStart;
    float seconds;
    const char* title;
    float ballX, ballY;
    float team1[3][2];
    float team2[2][2];
};

// The builder calls of one section: the notes (the word as the comment of
// the first point), the key points, the ball, then each player at every key
// point.
void RunCoachingSection(const char* noteLine, const char* comment, std::span<const CoachingPoint> rows)
{
    const QString line1 = QString::fromUtf8(noteLine);
    const QString blank = u" "_s;
    SceneDataToTable(rows[0].point, line1, blank, blank, blank, blank);
    SceneNoteModeSet(rows[0].point, 1, 9, QString::fromUtf8(comment));
    for (const CoachingPoint& r : rows.subspan(1))
        SceneDataToTable(r.point, line1, blank, blank, blank, blank);
    for (const CoachingPoint& r : rows)
        TimeKeyData(r.point, r.sectionStart, r.seconds, QString::fromUtf8(r.title), QString());
    for (const CoachingPoint& r : rows)
        BallPosData(r.point, r.ballX, r.ballY, u"White"_s, QString(), QString());
    static const short team1Slots[] = {8, 9, 10};
    static const float team1Facings[] = {180, 240, 0};
    for (int i = 0; i < 3; ++i)
        for (const CoachingPoint& r : rows)
            Team1PlayerPos(team1Slots[i], r.point, r.team1[i][0], r.team1[i][1], team1Facings[i]);
    static const short team2Slots[] = {6, 7};
    static const float team2Facings[] = {330, 30};
    for (int i = 0; i < 2; ++i)
        for (const CoachingPoint& r : rows)
            Team2PlayerPos(team2Slots[i], r.point, r.team2[i][0], r.team2[i][1], team2Facings[i]);
}

}  // namespace

void Coaching01HeaderSet()
{
    GameSceneDataSet(u"Coaching01"_s, u"コーチング"_s, u"コーチングの特徴を理解する"_s, 1.0, 100, 2);
    GameSceneDataControlSet(u"Coaching"_s, u"Coaching"_s, u"0010000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"パスを出すときのコーチング "_s, u"フリー："_s, u"ターン： "_s, u"来てる： "_s,
                        u"ワンタッチ："_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void Coaching01DataMake()
{
    if (!IsCurrentKey(u"Coaching01"_s))
        return;
    Coaching01Team1Roster();
    Coaching01Team2Roster();
    Coaching01Section1();
    Coaching01Section2();
    Coaching01Section3();
    Coaching01Section4();
}

void Coaching01Team1Roster()
{
    static const RosterRow rows[] = {
        {8, 8, "1:MF-3", "M3", "MF", "", 1},
        {9, 9, "1:MF-4", "M4", "MF", "", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 3},
    };
    RunRoster(1, rows);
}

void Coaching01Team2Roster()
{
    static const RosterRow rows[] = {
        {6, 6, "2:MF-1", "M1", "MF", "", 1},
        {7, 7, "2:MF-2", "M2", "MF", "", 1},
    };
    RunRoster(2, rows);
}

void Coaching01Section1()
{
    static const CoachingPoint rows[] = {
        {0, 1, 0.5f, "コーチング　フリー", -2.5f, -2, {{-1, -2}, {-3, 10}, {-15, 0}}, {{-22, 8}, {-22, -8}}},
        {5, 0, 2.0f, "", -13.5f, 0, {{-5, -2}, {-10, 10}, {-15, 0}}, {{-20, 6}, {-20, -6}}},
    };
    RunCoachingSection("コーチング　フリー", "フリー", rows);
}

void Coaching01Section2()
{
    static const CoachingPoint rows[] = {
        {10, 1, 0.5f, "コーチング　ターン", -3.5f, 0, {{-2, 0}, {-10, 10}, {-15, 0}}, {{-18, 7}, {-19, -6}}},
        {15, 0, 2.0f, "", -13.5f, 0, {{-5, 0}, {-10, 10}, {-15, 0}}, {{-18, 5}, {-18, -5}}},
    };
    RunCoachingSection("コーチング　ターン", "ターン", rows);
}

void Coaching01Section3()
{
    static const CoachingPoint rows[] = {
        {20, 1, 0.5f, "コーチング　来てる", -6.5f, 0, {{-5, 0}, {-10, 10}, {-15, 0}}, {{-22, 5}, {-20, -2}}},
        {25, 0, 2.0f, "", -13.5f, 0, {{-5, 0}, {-10, 10}, {-15, 0}}, {{-18, 4}, {-17, -1}}},
    };
    RunCoachingSection("コーチング　来てる", "来てる", rows);
}

void Coaching01Section4()
{
    static const CoachingPoint rows[] = {
        {30, 1, 1.0f, "コーチング　ワンタッチ", -6.5f, -2, {{-5, -2}, {-7, 6}, {-15, 0}}, {{-18, 5}, {-18, -5}}},
        {35, 0, 2.0f, "", -13.5f, 0, {{-5, -2}, {-7, 6}, {-15, 0}}, {{-16, 3}, {-16, -2}}},
        {40, 0, 2.0f, "", -8, 5, {{-5, -2}, {-7, 6}, {-15, 0}}, {{-16, 3}, {-16, -2}}},
    };
    RunCoachingSection("コーチング　ワンタッチ", "ワンタッチ", rows);
}

}  // namespace kv
