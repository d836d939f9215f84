// Springing the offside trap, second scene: team 2's back line pushes up.
// The scene switches on team 2's offside line.
#include "content/LessonKit.h"
#include "content/TacticsLessons.h"
#include "content/ElevenRosters.h"

namespace kv {

using namespace lesson;

// Builds the counterpart scene at the other end, where team 1 attacks towards negative x and is
// caught as team 2's defenders step up. Control runs from the key test through rosters, time keys
// and ball to the two move tables, all on the points 0, 50 and 100. The coordinates are a separate
// set and not a mirror of the first scene, so nothing can be carried over by changing signs.
void OffsideTrap02HeaderSet()
{
    GameSceneDataSet(u"OffsideTrap02"_s, u"オフサイド・トラップのかけ方２"_s, u"オフサイド・トラップのかけ方"_s, 3, 100, 0);
    // Here the 1 is in sixth place, which selects team 2's offside line; the first scene has it in
    // fifth place.
    GameSceneDataControlSet(u"OffsideTrap"_s, u"OffsideTrap"_s, u"0000010000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"（ポイント）ラインの統率"_s,
                        u"ボールを持った相手がプレスを受け、前方にしかボールを出さない状況"_s,
                        u"リーダーの合図に従って、ディフェンスラインを押し上げる。"_s,
                        u"ゴールキーパーは広がったスペースに対し、適切なポジショニングをする。"_s,
                        u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void OffsideTrap02DataMake()
{
    if (!IsCurrentKey(u"OffsideTrap02"_s))
        return;
    OffsideTrap02Team1Roster();
    OffsideTrap02Team2Roster();
    OffsideTrap02TimeKeys();
    OffsideTrap02BallTrack();
    OffsideTrap02Team1Moves();
    OffsideTrap02Team2Moves();
}

// The teams take different roster tables here, so the two calls cannot be folded into one shared
// constant without changing team 1's data.
void OffsideTrap02Team1Roster() { RunRoster(1, kElevenRosterMf1Semicolon); }
void OffsideTrap02Team2Roster() { RunRoster(2, kElevenRoster); }

void OffsideTrap02TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {50, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void OffsideTrap02BallTrack()
{
    // The ball is near team 1's ninth row at point 0, beside its tenth row at point 50 and close
    // to its eleventh row at point 100.
    static const BallRow rows[] = {
        {0, 11.5f, -19, "White", "", ""},
        {50, -7, -9.5f, "White", "", ""},
        {100, -20.5f, -11, "White", "", ""},
    };
    RunBallTrack(rows);
}

void OffsideTrap02Team1Moves()
{
    static const short points[] = {0, 50, 100};
    // The eleventh row is the player who gets caught: x goes from -9 to -16 to -19. At point 50 he
    // is one unit beyond team 2's deepest defender, who is at -15, so even a small change to
    // either value alters the outcome. His facing starts at 360, the same direction as 0 but a
    // different number to step from on the way to 124.
    static const Spot cells[11][3] = {
        {{45.97255f, -0.4248921f, 202}, {45.97255f, -0.4248921f, 202}, {39.35683f, -0.6431581f, 202}},
        {{25.85534f, 13.38275f, 180}, {22.20994f, 13.66745f, 180}, {12.62389f, 9.82408f, 180}},
        {{29.50074f, 0.7803114f, 180}, {23.02003f, -0.4248921f, 180}, {13.56899f, 0.8562284f, 180}},
        {{31.52596f, -9.392744f, 180}, {23.83012f, -9.250395f, 180}, {13.56899f, -8.681011f, 180}},
        {{28.42062f, -19.07233f, 180}, {22.61498f, -18.0759f, 180}, {13.97404f, -17.36417f, 180}},
        {{11.54377f, 18.36489f, 226}, {11.54377f, 18.36489f, 226}, {3.577893f, 21.13591f, 226}},
        {{15.18917f, 9.397042f, 213}, {11.27374f, 4.756533f, 213}, {-3.577893f, 4.55725f, 213}},
        {{6, -5, 270}, {8.978487f, -9.535089f, 180}, {3.982938f, -9.392744f, 180}},
        {{13.02893f, -19, 180}, {12.62389f, -15.08662f, 180}, {-4.658012f, -16.51009f, 180}},
        {{-4.252967f, -1, 327}, {-6.5f, -8.396317f, 232}, {-7.628338f, -1.706013f, 232}},
        {{-9, -19, 360}, {-16, -15, 124}, {-19, -12, 124}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void OffsideTrap02Team2Moves()
{
    static const short points[] = {0, 50, 100};
    // The trap depends mostly on the fourth row, which moves up from x -20.6 to -15 by point 50;
    // at point 0 its depth still keeps the attacker at -9 in front of the line. The third row
    // holds at -13.4 throughout, while the goalkeeper advances from about -40 to -35 and -30. In
    // the ninth row, 360 to 330 is a numeric step of 30, whereas writing 0 would make it 330.
    static const Spot cells[11][3] = {
        {{-40.16692f, -2, 0}, {-35, -3, 0}, {-30, -5, 0}},
        {{-8.168398f, 18.79193f, 0}, {-8.168398f, 18.79193f, 0}, {-4.793027f, 9.681734f, 0}},
        {{-13.43398f, 5.696021f, 0}, {-13.43398f, 5.696021f, 0}, {-13.43398f, 5.696021f, 0}},
        {{-20.58976f, -6.830499f, 0}, {-15, -6.830499f, 0}, {-13.43398f, -6.545805f, 0}},
        {{-13.29896f, -18.92999f, 0}, {-14, -18.92999f, 0}, {-18.35386f, -16.65243f, 0}},
        {{3.982938f, 21.21183f, 281}, {3.982938f, 21.21183f, 281}, {0.6075668f, 26.33632f, 281}},
        {{6.413205f, 8.400615f, 291}, {6.413205f, 8.400615f, 291}, {2.767804f, 7.546529f, 291}},
        {{3, -3, 280}, {3.037834f, -5.834073f, 175}, {3.037834f, -5.834073f, 175}},
        {{7, -19, 360}, {7.493323f, -13.94784f, 330}, {0.3375371f, -12.66672f, 330}},
        {{21, 7.043573f, 230}, {24.23516f, 5.696021f, 230}, {17.48442f, 5.126633f, 230}},
        {{20, -13.66315f, 180}, {28.55564f, -13.66315f, 180}, {18.42953f, -13.23611f, 180}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
