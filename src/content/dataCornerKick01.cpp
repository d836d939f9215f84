// The corner-kick lessons of team 1, attacking towards negative x: five kinds
// of corner kick one after another ("CornerKick01"), a corner to the far post
// ("CornerKick02") and a short corner ("CKsample03") played eleven against
// eleven, and the mirrored twin of each, taken from the other corner.
#include "content/LessonKit.h"
#include "content/ThemeLessons.h"

namespace kv {

using namespace lesson;

namespace {

// The header of every corner-kick scene: only the key, texts, seconds,
// section marker and theme list differ.
void CornerKickHeader(const QString& sceneId, const QString& title, const QString& subtitle, double seconds,
                      short sectionMarker, const QString& themeList)
{
    // The fixed 100 is the last key point that every corner-kick scene here uses. The marker is 2
    // for the scenes with several sections and 0 for those with one.
    GameSceneDataSet(sceneId, title, subtitle, seconds, 100, sectionMarker);
    GameSceneDataControlSet(u"CornerKick"_s, themeList, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

// Each listed slot at one placement at every one of the key points, slot by
// slot.
void PlaceStill(int team, std::span<const short> slotNos, std::span<const short> points,
                std::span<const Spot> spots)
{
    // Slot and spot are paired by index, so spots needs at least as many entries as slotNos; a
    // span does not check its index, and a shorter one would be read past its end. Six slots at
    // fifteen points make 90 calls. An empty list makes none.
    for (std::size_t row = 0; row < slotNos.size(); ++row)
        for (short point : points) {
            const Spot& s = spots[row];
            // Any team number other than 1 places team 2.
            if (team == 1)
                Team1PlayerPos(slotNos[row], point, s.x, s.y, s.facing);
            else
                Team2PlayerPos(slotNos[row], point, s.x, s.y, s.facing);
        }
}

// The same fifteen points appear in the notes, the time keys and the ball track of this scene. A
// new point has to go into all four lists, or the players, ball and texts no longer share their
// key points.
const short kCornerKick01Points[] = {0, 10, 15, 20, 30, 35, 40, 50, 55, 60, 70, 80, 85, 90, 100};

}  // namespace

void CornerKick01HeaderSet()
{
    // Marker 2 goes with the five section starts in CornerKick01TimeKeys.
    CornerKickHeader(u"CornerKick01"_s, u"コーナーキック 左　複数アニメーション"_s,
                     u"各種コーナーキックの特徴を理解する"_s, 3.0, 2, u"CornerKick,Basic2"_s);
}

void CornerKick01LRHeaderSet()
{
    // The side is named only here, 右 against 左 in the scene it mirrors. The notes and section
    // titles are shared by both scenes, so they must not mention left or right.
    CornerKickHeader(u"CornerKick01LR"_s, u"コーナーキック 右　複数アニメーション"_s,
                     u"各種コーナーキックの特徴を理解する"_s, 3.0, 2, u"CornerKick,Basic2"_s);
}

void CornerKick01DataMake()
{
    if (!IsCurrentKey(u"CornerKick01"_s))
        return;
    CornerKick01Notes();
    CornerKick01Team1Roster();
    CornerKick01Team2Roster();
    CornerKick01TimeKeys();
    CornerKick01BallTrack();
    CornerKick01Team1Moves();
    CornerKick01Team2Moves();
}

void CornerKick01LRDataMake()
{
    if (!IsCurrentKey(u"CornerKick01LR"_s))
        return;
    CornerKick01Notes();
    CornerKick01Team1Roster();
    CornerKick01Team2Roster();
    CornerKick01TimeKeys();
    CornerKick01BallTrack();
    CornerKick01Team1Moves();
    CornerKick01Team2Moves();
    // Mirroring comes after the last part because it works on what the parts have put into the
    // scene. A part added to this lesson belongs above this call, and also in
    // CornerKick01DataMake, to keep the twins alike.
    MirrorScene();
}

// Every key point of a section repeats the section's name, so the note stays while the ball moves.
// The texts equal the titles in CornerKick01TimeKeys; rename both together.
void CornerKick01Notes()
{
    RunNoteLine1(0, "コーナーキック　ファーポスト");
    RunNoteLine1(10, "コーナーキック　ファーポスト");
    RunNoteLine1(15, "コーナーキック　ファーポスト");
    RunNoteLine1(20, "コーナーキック　ミドル");
    RunNoteLine1(30, "コーナーキック　ミドル");
    RunNoteLine1(35, "コーナーキック　ミドル");
    RunNoteLine1(40, "コーナーキック　ニアポスト");
    RunNoteLine1(50, "コーナーキック　ニアポスト");
    RunNoteLine1(55, "コーナーキック　ニアポスト");
    RunNoteLine1(60, "コーナーキック　ショートコーナー");
    RunNoteLine1(70, "コーナーキック　ショートコーナー");
    RunNoteLine1(80, "コーナーキック　ショートコーナー");
    RunNoteLine1(85, "コーナーキック　ショートコーナー");
    RunNoteLine1(90, "コーナーキック　ダイレクトカーブ");
    RunNoteLine1(100, "コーナーキック　ダイレクトカーブ");
}

void CornerKick01Team1Roster()
{
    static const RosterRow rows[] = {
        {6, 6, "1:MF-1", "M1", "MF", "Team1", 3},
        {7, 7, "1:MF-2", "M2", "MF", "", 1},
        {8, 8, "1:MF-3", "M3", "MF", "", 1},
        {9, 9, "1:MF-4", "M4", "MF", "", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 3},
        {11, 11, "1:FD-2", "F2", "FD", "Team1", 3},
    };
    RunRoster(1, rows);
}

// The keeper is the only opponent, which keeps the five kinds of corner free of marking players.
void CornerKick01Team2Roster()
{
    static const RosterRow rows[] = {
        {1, 1, "2:GK-1", "K1", "GK", "GK", 2},
    };
    RunRoster(2, rows);
}

// A 1 in the second column starts a section, at 0, 20, 40, 60 and 90, and only those rows carry a
// title. At the same points the ball track is back at the corner, (-52, -34), so a section moved
// here has to move there too.
void CornerKick01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 2.0f, "コーナーキック　ファーポスト", ""},
        {10, 0, 2.0f, "", ""},
        {15, 0, 2.0f, "", ""},
        {20, 1, 2.0f, "コーナーキック　ミドル", ""},
        {30, 0, 2.0f, "", ""},
        {35, 0, 2.0f, "", ""},
        {40, 1, 2.0f, "コーナーキック　ニアポスト", ""},
        {50, 0, 2.0f, "", ""},
        {55, 0, 2.0f, "", ""},
        {60, 1, 2.0f, "コーナーキック　ショートコーナー", ""},
        {70, 0, 2.0f, "", ""},
        {80, 0, 2.0f, "", ""},
        {85, 0, 2.0f, "", ""},
        {90, 1, 1.0f, "コーナーキック　ダイレクトカーブ", ""},
        {100, 0, 2.0f, "", ""},
    };
    RunTimeKeys(rows);
}

// The players stand still, so each stop of the ball is the spot of a player in
// CornerKick01Team1Moves. The far-post ball goes to slot 11 at (-48, 8), the middle one to slot 8
// at (-42, 0), the near-post one to slot 10 at (-48, -8). The short corner runs from slot 7 at
// (-39, -24) to slot 9 at (-40, 8). The direct kick has no stop. Each section ends at x -53 with y
// 3 or -3, in the goal.
void CornerKick01BallTrack()
{
    static const BallRow rows[] = {
        {0, -52, -34, "White", "", ""},
        {10, -48, 8, "White", "", ""},
        {15, -53, 3, "White", "", ""},
        {20, -52, -34, "White", "", ""},
        {30, -42, 0, "White", "", ""},
        {35, -53, 3, "White", "", ""},
        {40, -52, -34, "White", "", ""},
        {50, -48, -8, "White", "", ""},
        {55, -53, -3, "White", "", ""},
        {60, -52, -34, "White", "", ""},
        {70, -39, -24, "White", "", ""},
        {80, -40, 8, "White", "", ""},
        {85, -53, 3, "White", "", ""},
        {90, -52, -34, "White", "", ""},
        {100, -53, -3, "White", "", ""},
    };
    const std::span<const BallRow> track(rows);
    // Up to the corner of the direct kick, its curve, then the goal.
    RunBallTrack(track.first(14));
    // Bends the flight that starts at point 90. The straight way from (-52, -34) to (-53, -3)
    // would run along the goal line; the curve point (-45, -15) pulls the ball about seven metres
    // into the pitch before it turns in.
    BallCurvePos(90, -45, -15, u"Blue"_s, u"0"_s, u"0"_s);
    // The first 14 rows end with point 90, which leaves only point 100 for this call. A row
    // inserted before point 90 raises both counts to 15; otherwise the curve would be issued
    // before the row of its own start point.
    RunBallTrack(track.subspan(14));
}

// One spot for each slot, held through all five sections. Slot 6 is the taker, just outside the
// corner and facing 60, into the pitch. The other five spots double as targets of the ball track,
// so shifting one leaves its pass ending in empty space.
void CornerKick01Team1Moves()
{
    static const short slotNos[] = {6, 7, 8, 9, 10, 11};
    static const Spot spots[] = {{-54, -35, 60},  {-39, -24, 180}, {-42, 0, 200},
                                 {-40, 8, 240},   {-48, -8, 200},  {-48, 8, 240}};
    PlaceStill(1, slotNos, kCornerKick01Points, spots);
}

// The keeper looks along 275, almost straight towards negative y, where the corner is taken.
void CornerKick01Team2Moves()
{
    static const short slotNos[] = {1};
    static const Spot spots[] = {{-51, -2, 275}};
    PlaceStill(2, slotNos, kCornerKick01Points, spots);
}

void CornerKick02HeaderSet()
{
    CornerKickHeader(u"CornerKick02"_s, u"コーナーキック 左 ファーポスト"_s,
                     u"ファーポストを理解する"_s, 3.0, 0, u"CornerKick,Basic1"_s);
}

void CornerKick02LRHeaderSet()
{
    CornerKickHeader(u"CornerKick02LR"_s, u"コーナーキック 右 ファーポスト"_s,
                     u"ファーポストを理解する"_s, 3.0, 0, u"CornerKick,Basic1"_s);
}

void CKsample03HeaderSet()
{
    CornerKickHeader(u"CKsample03"_s, u"コーナーキック 左　ショートコーナー"_s,
                     u"ショートコーナーを理解する"_s, 5.0, 0, u"CornerKick,Basic1"_s);
}

void CKsample03LRHeaderSet()
{
    CornerKickHeader(u"CKsample03LR"_s, u"コーナーキック 右　ショートコーナー"_s,
                     u"ショートコーナーを理解する"_s, 5.0, 0, u"CornerKick,Basic1"_s);
}

void CornerKick02DataMake()
{
    if (!IsCurrentKey(u"CornerKick02"_s))
        return;
    CornerKick02Team1Roster();
    CornerKick02Team2Roster();
    CornerKick02TimeKeys();
    CornerKick02BallTrack();
    CornerKick02Team1Moves();
    CornerKick02Team2Moves();
}

void CornerKick02LRDataMake()
{
    if (!IsCurrentKey(u"CornerKick02LR"_s))
        return;
    CornerKick02Team1Roster();
    CornerKick02Team2Roster();
    CornerKick02TimeKeys();
    CornerKick02BallTrack();
    CornerKick02Team1Moves();
    CornerKick02Team2Moves();
    // The far-post parts are written for the corner at negative y only; this call turns the
    // finished scene into the kick from the other side.
    MirrorScene();
}

void CKsample03DataMake()
{
    if (!IsCurrentKey(u"CKsample03"_s))
        return;
    // The short corner keeps the players of the far-post scene and replaces only time keys, ball
    // and moves.
    CornerKick02Team1Roster();
    CornerKick02Team2Roster();
    CKsample03TimeKeys();
    CKsample03BallTrack();
    CKsample03Team1Moves();
    CKsample03Team2Moves();
}

void CKsample03LRDataMake()
{
    if (!IsCurrentKey(u"CKsample03LR"_s))
        return;
    CornerKick02Team1Roster();
    CornerKick02Team2Roster();
    CKsample03TimeKeys();
    CKsample03BallTrack();
    CKsample03Team1Moves();
    CKsample03Team2Moves();
    MirrorScene();
}

// Used by four scenes: the far-post corner, the short corner and the twin of each. A change to a
// name or slot here shows in all of them, and the moves tables of both corners rely on the eleven
// rows being slots 1 to 11.
void CornerKick02Team1Roster()
{
    static const RosterRow rows[] = {
        {1, 1, "1:GK-1", "K1", "GK", "", 1},
        {2, 2, "1:DF-1", "D1", "DF", "", 1},
        {3, 3, "1:DF-2", "D2", "DF", "", 1},
        {4, 4, "1:DF-3", "D3", "DF", "", 1},
        {5, 5, "1:DF-4", "D4", "DF", "", 1},
        {6, 6, "1:MF-1", "M1", "MF", "Team1", 3},
        {7, 7, "1:MF-2", "M2", "MF", "", 1},
        {8, 8, "1:MF-3", "M3", "MF", "", 1},
        {9, 9, "1:MF-4", "M4", "MF", "", 1},
        {10, 10, "1:FD-1", "F1", "FD", "Team1", 3},
        {11, 11, "1:FD-2", "F2", "FD", "Team1", 3},
    };
    RunRoster(1, rows);
}

void CornerKick02Team2Roster()
{
    static const RosterRow rows[] = {
        {1, 1, "2:GK-1", "K1", "GK", "GK", 2},
        {2, 2, "2:DF-1", "D1", "DF", "Team2", 2},
        {3, 3, "2:DF-2", "D2", "DF", "Team2", 2},
        {4, 4, "2:DF-3", "D3", "DF", "", 1},
        {5, 5, "2:DF-4", "D4", "DF", "", 1},
        {6, 6, "2:MF-1", "M1", "MF", "", 1},
        {7, 7, "2:MF-2", "M2", "MF", "", 1},
        {8, 8, "2:MF-3", "M3", "MF", "", 1},
        {9, 9, "2:MF-4", "M4", "MF", "", 1},
        {10, 10, "2:FD-1", "F1", "FD", "", 1},
        {11, 11, "2:FD-2", "F2", "FD", "", 1},
    };
    RunRoster(2, rows);
}

// Points 4 and 26 divide the time before the kick: the ball is still at the corner while the
// players begin their runs. The flight takes the long stretch from 26 to 85, and the finish 85 to
// 100. Both moves tables have one column for each of these five points.
void CornerKick02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 2, "", ""},
        {4, 0, 2, "", ""},
        {26, 0, 2, "", ""},
        {85, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

// Eight points, one for each touch or change of run, so the ball track needs eight rows and both
// moves tables eight columns. The first point gets 3 seconds, the others 2.
void CKsample03TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {10, 0, 2, "", ""},
        {26, 0, 2, "", ""},
        {42, 0, 2, "", ""},
        {70, 0, 2, "", ""},
        {78, 0, 2, "", ""},
        {93, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

// The kick leaves after point 26 and comes down at 85 at (-47.77, 1.69), less than half a metre
// from slot 7 at (-47.54, 2). The ball is in the goal at 100. The small step in x between 4 and 26
// is under 0.1 m and is not a pass.
void CornerKick02BallTrack()
{
    static const BallRow rows[] = {
        {0, -52, -33.53846f, "White", "", ""},
        {4, -52, -33.53846f, "White", "", ""},
        {26, -52.07692f, -33.53846f, "White", "", ""},
        {85, -47.76923f, 1.692308f, "White", "", ""},
        {100, -52.84615f, -1.692308f, "White", "", ""},
    };
    RunBallTrack(rows);
}

// Slot 7 plays short to slot 9, who has the ball at point 26, and runs on to get it back at 42
// near (-39.92, -30.08). His cross passes the far side at 70, where slot 8 reaches it by 78, and
// slot 10 meets it at 93 in front of the goal. At 93 the ball is at (-51.85, -2) and slot 10 at
// (-51.77, -2.38); the finish only works while such pairs stay close.
void CKsample03BallTrack()
{
    static const BallRow rows[] = {
        {0, -52.04615f, -33.61538f, "White", "", ""},
        {10, -52, -33.38462f, "White", "", ""},
        {26, -44, -26.23077f, "White", "", ""},
        {42, -40.23077f, -29.15385f, "White", "", ""},
        {70, -50.46154f, 5.461538f, "White", "", ""},
        {78, -49.92308f, 4.153846f, "White", "", ""},
        {93, -51.84615f, -2, "White", "", ""},
        {100, -53.15385f, -2.076923f, "White", "", ""},
    };
    RunBallTrack(rows);
}

// The keeper and the four defenders stay in their own half, so rows 1 to 5 repeat one cell. Slot 6
// takes the kick and comes infield after 26. The facing follows the run: slot 8 looks along 241
// towards the corner, turns to 129 while he pulls away from y 3.6 to 6.2, and is back at 241 at
// point 85, looking at the ball again.
void CornerKick02Team1Moves()
{
    static const short points[] = {0, 4, 26, 85, 100};
    static const Spot cells[11][5] = {
        {{51.64103f, 0.2820505f, 180}, {51.64103f, 0.2820505f, 180}, {51.64103f, 0.2820505f, 180},
         {51.64103f, 0.2820505f, 180}, {51.64103f, 0.2820505f, 180}},
        {{12.22051f, 27.32308f, 180}, {12.22051f, 27.32308f, 180}, {12.22051f, 27.32308f, 180},
         {12.22051f, 27.32308f, 180}, {12.22051f, 27.32308f, 180}},
        {{13.70257f, -22.35385f, 180}, {13.70257f, -22.35385f, 180}, {13.70257f, -22.35385f, 180},
         {13.70257f, -22.35385f, 180}, {13.70257f, -22.35385f, 180}},
        {{24.77436f, 5.687181f, 180}, {24.77436f, 5.687181f, 180}, {24.77436f, 5.687181f, 180},
         {24.77436f, 5.687181f, 180}, {24.77436f, 5.687181f, 180}},
        {{25.04615f, -11.10769f, 180}, {25.04615f, -11.10769f, 180}, {25.04615f, -11.10769f, 180},
         {25.04615f, -11.10769f, 180}, {25.04615f, -11.10769f, 180}},
        {{-52.92308f, -34.84615f, 59}, {-52.92308f, -34.84615f, 59}, {-52.92308f, -34.84615f, 59},
         {-41.23077f, -21.15385f, 153}, {-43.76923f, -10.15385f, 153}},
        {{-36.84615f, 5.769231f, 247}, {-37.34872f, 5.589745f, 247}, {-40.11795f, 4.615385f, 247},
         {-47.53846f, 2, 247}, {-48.69231f, 1.076923f, 247}},
        {{-38.69231f, 3.615385f, 241}, {-39.92308f, 4.307693f, 129}, {-41.86666f, 6.189744f, 129},
         {-47.07692f, 11.23077f, 241}, {-48.76923f, 5.461538f, 241}},
        {{-41.92308f, 1.846154f, 241}, {-42.02564f, 1.682049f, 241}, {-42.60513f, 0.7641014f, 241},
         {-44.15385f, -1.692308f, 169}, {-44.15385f, -1.692308f, 169}},
        {{-46.69231f, -1.384615f, 263}, {-47.30769f, -3, 263}, {-48.53846f, -6.769231f, 263},
         {-48.76923f, -8.769231f, 75}, {-49.23077f, -2.076923f, 75}},
        {{-44.84615f, 2, 266}, {-44.91282f, 1.625643f, 266}, {-45.2718f, -0.4256404f, 266},
         {-46.23077f, -5.923077f, 153}, {-46.23077f, -5.923077f, 153}},
    };
    // No slot list is passed, only the row count 11, so the first row is slot 1 and the last slot
    // 11. Leaving out a row would hand the later positions to the wrong players.
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

// Slots 2 and 3 guard the posts at y of about 3.3 and -3.8, with the keeper between them. At 100
// the ball enters at y -1.69, between the keeper at -0.15 and slot 3 at -3.85, so moving either
// towards the other closes the shot. Slot 11 waits at (-35.01, -2.99) throughout.
void CornerKick02Team2Moves()
{
    static const short points[] = {0, 4, 26, 85, 100};
    static const Spot cells[11][5] = {
        {{-52.04615f, 0.4205135f, 0}, {-52.07692f, 0.4615385f, 0}, {-52.05641f, 0.6512827f, 0}, {-52, 1.153846f, 0},
         {-52.38462f, -0.1538462f, 0}},
        {{-50.96923f, 3.266667f, 270}, {-51.00513f, 3.276921f, 270}, {-51.18974f, 3.348717f, 270},
         {-51.69231f, 3.538461f, 325}, {-50.53846f, 2.615385f, 325}},
        {{-51.2359f, -3.846154f, 0}, {-51.2359f, -3.846154f, 0}, {-51.23077f, -3.846154f, 313},
         {-51.15385f, -3.846154f, 36}, {-51.23077f, -3.846154f, 36}},
        {{-49.21539f, -4.276924f, 274}, {-49.21539f, -4.276924f, 274}, {-50.15385f, -6.846154f, 274},
         {-49.61538f, -7.538462f, 274}, {-49.21539f, -4.276924f, 274}},
        {{-45.84615f, 0, 275}, {-46.07692f, -2.153846f, 275}, {-47.07692f, -5.076923f, 275},
         {-48.61538f, -5.769231f, 115}, {-45.84615f, 0, 115}},
        {{-43.84615f, 3.307692f, 256}, {-43.97436f, 2.958975f, 256}, {-44.69231f, 1.046152f, 256},
         {-46.61538f, -4.076923f, 144}, {-46.61538f, -4.076923f, 144}},
        {{-43.30769f, 1.153846f, 245}, {-43.42564f, 0.7538452f, 245}, {-44.08205f, -1.456409f, 245},
         {-45.84615f, -7.384615f, 245}, {-45.84615f, -7.384615f, 245}},
        {{-40.15385f, 2.076923f, 253}, {-40.29744f, 1.835895f, 253}, {-41.0718f, 0.523076f, 253},
         {-43.15385f, -3, 180}, {-43.15385f, -3, 180}},
        {{-40.30769f, 3.692308f, 240}, {-40.76923f, 3.461539f, 153}, {-42.15385f, 4.615385f, 153},
         {-45.61538f, 8.076923f, 240}, {-47.38462f, 5.615385f, 240}},
        {{-39.30769f, 5, 255}, {-39.61538f, 5.230769f, 124}, {-41.34872f, 6.400001f, 124}, {-46, 9.538462f, 255},
         {-49.15385f, 7.846154f, 255}},
        {{-35.01025f, -2.994871f, 180}, {-35.01025f, -2.994871f, 180}, {-35.01025f, -2.994871f, 180},
         {-35.01025f, -2.994871f, 180}, {-35.01025f, -2.994871f, 180}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

// Slot 9 comes from (-32.23, -6.85) to (-43.69, -25.69) by point 26 to receive the short pass, and
// waits there through 42 while slot 7 gets free. Slot 7 then stays put until 93, having crossed
// the ball. Slots 8 and 10 close in on the goal in several steps, timed to the ball at 78 and 93.
void CKsample03Team1Moves()
{
    static const short points[] = {0, 10, 26, 42, 70, 78, 93, 100};
    static const Spot cells[11][8] = {
        {{51.50769f, 0.1384606f, 180}, {51.50769f, 0.1384606f, 180}, {51.50769f, 0.1384606f, 180},
         {51.50769f, 0.1384606f, 180}, {51.50769f, 0.1384606f, 180}, {51.50769f, 0.1384606f, 180},
         {51.50769f, 0.1384606f, 180}, {51.50769f, 0.1384606f, 180}},
        {{7.764104f, 24.62051f, 180}, {7.764104f, 24.62051f, 180}, {7.764104f, 24.62051f, 180},
         {7.764104f, 24.62051f, 180}, {7.764104f, 24.62051f, 180}, {7.764104f, 24.62051f, 180},
         {7.764104f, 24.62051f, 180}, {7.764104f, 24.62051f, 180}},
        {{17.88718f, 11.52308f, 180}, {17.88718f, 11.52308f, 180}, {17.88718f, 11.52308f, 180},
         {17.88718f, 11.52308f, 180}, {17.88718f, 11.52308f, 180}, {17.88718f, 11.52308f, 180},
         {17.88718f, 11.52308f, 180}, {17.88718f, 11.52308f, 180}},
        {{17.48205f, -5.558974f, 180}, {17.48205f, -5.558974f, 180}, {17.48205f, -5.558974f, 180},
         {17.48205f, -5.558974f, 180}, {17.48205f, -5.558974f, 180}, {17.48205f, -5.558974f, 180},
         {17.48205f, -5.558974f, 180}, {17.48205f, -5.558974f, 180}},
        {{7.225642f, -17.51282f, 180}, {7.225642f, -17.51282f, 180}, {7.225642f, -17.51282f, 180},
         {7.225642f, -17.51282f, 180}, {7.225642f, -17.51282f, 180}, {7.225642f, -17.51282f, 180},
         {7.225642f, -17.51282f, 180}, {7.225642f, -17.51282f, 180}},
        {{-41.24615f, 15.74872f, 256}, {-42.30769f, 12.92308f, 256}, {-42.30769f, 12.92308f, 256},
         {-47.69231f, 8.230769f, 256}, {-48.84615f, 7.692307f, 256}, {-48.84615f, 7.692307f, 256},
         {-49.15385f, 5.076923f, 256}, {-49.15385f, 5.076923f, 256}},
        {{-54.0718f, -34.73846f, 61}, {-53.15385f, -34.76923f, 61}, {-45.69231f, -31.53846f, 61},
         {-39.92308f, -30.07692f, 61}, {-39.92308f, -30.07692f, 61}, {-39.92308f, -30.07692f, 61},
         {-39.92308f, -30.07692f, 61}, {-34.23077f, -20.69231f, 61}},
        {{-33.28205f, 3.979487f, 180}, {-39.15385f, 5.076923f, 180}, {-40.84615f, 1.384615f, 180},
         {-47, 4.384615f, 180}, {-48.92308f, 4, 180}, {-49.69231f, 3.538461f, 180}, {-50.46154f, 1, 180},
         {-51, 0.8461539f, 180}},
        {{-32.23077f, -6.846154f, 227}, {-37.84615f, -18.84615f, 226}, {-43.69231f, -25.69231f, 226},
         {-43.69231f, -25.69231f, 226}, {-45.23077f, -18.23077f, 131}, {-45.23077f, -18.23077f, 131},
         {-45.23077f, -18.23077f, 131}, {-46.76923f, -15.84615f, 131}},
        {{-42.73333f, 8.676922f, 268}, {-42.53846f, 2.846154f, 268}, {-43.30769f, -1.153846f, 268},
         {-43.30769f, -1.153846f, 268}, {-46.30769f, -1.615385f, 268}, {-49.38462f, -1.461538f, 177},
         {-51.76923f, -2.384615f, 177}, {-51.76923f, -2.384615f, 177}},
        {{-41.92308f, 0.9897461f, 260}, {-40.84615f, -5.153846f, 260}, {-41.69231f, -9.461538f, 260},
         {-41.69231f, -9.461538f, 260}, {-45.30769f, -6.923077f, 129}, {-47.15385f, -5.769231f, 129},
         {-47.15385f, -5.769231f, 129}, {-48.84615f, -3.153846f, 129}},
    };
    // Eight columns here against five in the far-post table: the column count comes from points,
    // so both must change together.
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

// The short pass draws the defence out. Slot 11 goes towards the ball and is about three metres
// from slot 9 at point 26, while slots 2 and 3 leave the goal area for x -45.23 and -39.77. The
// keeper follows the cross to y 1.85 at 78 and is only back at y 0 at 93, when the ball is already
// at y -2. Slot 10 stays near x -20.5 until 93.
void CKsample03Team2Moves()
{
    static const short points[] = {0, 10, 26, 42, 70, 78, 93, 100};
    static const Spot cells[11][8] = {
        {{-51.64103f, -1.28718f, 315}, {-51.64103f, -1.28718f, 315}, {-51.64103f, -1.28718f, 315},
         {-51.64103f, -1.28718f, 315}, {-51.92308f, 0.5384616f, 43}, {-52.38462f, 1.846154f, 31},
         {-52.61538f, 0, 313}, {-52.76923f, -0.7692308f, 313}},
        {{-51.91282f, -4.846154f, 270}, {-46.61538f, -7.461538f, 270}, {-45.23077f, -12.38461f, 270},
         {-45.23077f, -12.38461f, 270}, {-47.92308f, -9.538462f, 134}, {-49.15385f, -7.307693f, 134},
         {-45.23077f, -12.38461f, 134}, {-46.84615f, -5.538462f, 134}},
        {{-49.21539f, -6.553847f, 283}, {-46, -12.61539f, 283}, {-39.76923f, -15.23077f, 283},
         {-39.76923f, -15.23077f, 283}, {-43, -12.61539f, 136}, {-43.53846f, -13.07692f, 283},
         {-39.76923f, -15.23077f, 283}, {-45.07692f, -11.46154f, 283}},
        {{-46.10769f, 0.1384606f, 272}, {-45.61538f, -1.692308f, 272}, {-45.69231f, -5.384615f, 272},
         {-45.69231f, -5.384615f, 272}, {-48, -4.384615f, 169}, {-50.15385f, -4.461538f, 169},
         {-48.46154f, -7.538462f, 169}, {-49.53846f, -6.230769f, 169}},
        {{-44.89231f, 7.394874f, 274}, {-45.53846f, 5.846154f, 274}, {-45.53846f, 5.846154f, 274},
         {-48.92308f, 5.923077f, 274}, {-50.76923f, 5.846154f, 274}, {-50.76923f, 5.846154f, 274},
         {-51.07692f, 4.230769f, 274}, {-51.61538f, 3.307692f, 274}},
        {{-45.56923f, 3.835895f, 267}, {-46.30769f, 1.615385f, 267}, {-46.38462f, 0.7692308f, 267},
         {-46.38462f, 0.7692308f, 267}, {-46.38462f, 0.7692308f, 267}, {-47.76923f, -2.769231f, 267},
         {-50.76923f, -3.538461f, 267}, {-51.61538f, -3.615385f, 267}},
        {{-39.92308f, 8.692307f, 263}, {-39.89744f, 8.676922f, 263}, {-39.89744f, 8.676922f, 263},
         {-45.84615f, 6.769231f, 180}, {-47.69231f, 6.153846f, 180}, {-47.69231f, 6.153846f, 180},
         {-48.53846f, 3.076923f, 180}, {-49.38462f, 2.769231f, 180}},
        {{-41.92308f, -2.282051f, 269}, {-43, -3.923077f, 269}, {-43.30769f, -7.307693f, 269},
         {-43.30769f, -7.307693f, 269}, {-42.07692f, -4.615385f, 201}, {-42.07692f, -4.615385f, 201},
         {-45.76923f, -2.076923f, 201}, {-48.53846f, 0.6923077f, 201}},
        {{-35.46154f, 5.153846f, 256}, {-37.30769f, 6.615385f, 146}, {-37.30769f, 6.615385f, 146},
         {-37.30769f, 6.615385f, 146}, {-40.38462f, 4.769231f, 146}, {-37.30769f, 6.615385f, 146},
         {-37.30769f, 6.615385f, 146}, {-43.92308f, 5.307693f, 146}},
        {{-20.45641f, 3.128207f, 233}, {-20.45641f, 3.128207f, 233}, {-20.45641f, 3.128207f, 233},
         {-20.45641f, 3.128207f, 233}, {-20.46154f, 3.153846f, 233}, {-20.45641f, 3.128207f, 233},
         {-20.45641f, 3.128207f, 233}, {-33.76923f, 0.6153846f, 233}},
        {{-40.84615f, -6.538462f, 268}, {-41, -14.23077f, 226}, {-43.15385f, -22.46154f, 226},
         {-43.15385f, -22.46154f, 226}, {-46.38462f, -16, 133}, {-46.38462f, -16, 133}, {-46.38462f, -16, 133},
         {-48.84615f, -12.61539f, 133}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
