// Springing the offside trap: team 1's back line pushes up on its leader's
// signal. The scene switches on team 1's offside line.
#include "content/LessonKit.h"
#include "content/TacticsLessons.h"
#include "content/ElevenRosters.h"

namespace kv {

using namespace lesson;

// Builds an eleven-a-side scene over three points, 0, 50 and 100, in which the ball and the
// players of both teams are placed to show one forward pass being caught out. The header function
// supplies the texts and display flags; the build function, guarded by the key, then writes
// rosters, time keys, ball and moves. Ball rows and the two move tables only make sense together,
// because the timing of the trap lies in how their coordinates compare at the same point.
void OffsideTrap01HeaderSet()
{
    GameSceneDataSet(u"OffsideTrap01"_s, u"オフサイド・トラップのかけ方"_s, u"オフサイド・トラップのかけ方"_s, 3, 100, 0);
    // The single 1 in the flag string stands in fifth place and turns on team 1's offside line;
    // its position carries the meaning, so no character may be inserted or dropped before it.
    GameSceneDataControlSet(u"OffsideTrap"_s, u"OffsideTrap"_s, u"0000100000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"（ポイント）ラインの統率"_s,
                        u"ボールを持った相手がプレスを受け、前方にしかボールを出さない状況"_s,
                        u"リーダーの合図に従って、ディフェンスラインを押し上げる。"_s,
                        u"ゴールキーパーは広がったスペースに対し、適切なポジショニングをする。"_s,
                        u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
}

void OffsideTrap01DataMake()
{
    if (!IsCurrentKey(u"OffsideTrap01"_s))
        return;
    OffsideTrap01Team1Roster();
    OffsideTrap01Team2Roster();
    OffsideTrap01TimeKeys();
    OffsideTrap01BallTrack();
    OffsideTrap01Team1Moves();
    OffsideTrap01Team2Moves();
}

// Both teams take the shared eleven-player table, so an edit to it reaches beyond this scene.
void OffsideTrap01Team1Roster() { RunRoster(1, kElevenRoster); }
void OffsideTrap01Team2Roster() { RunRoster(2, kElevenRoster); }

void OffsideTrap01TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 3, "", ""},
        {50, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void OffsideTrap01BallTrack()
{
    // The ball starts beside team 2's ninth row, is next to its eighth row at point 50, and ends
    // close to its eleventh row, at about (32.6, -15.2), at point 100.
    static const BallRow rows[] = {
        {0, 7.358309f, -12.85436f, "White", "", ""},
        {50, 4.658012f, -4.702631f, "White", "", ""},
        {100, 32.383533f, -14.275588f, "White", "", ""},
    };
    RunBallTrack(rows);
}

void OffsideTrap01Team1Moves()
{
    static const short points[] = {0, 50, 100};
    // No slot list is passed, so a row's place in the table alone ties it to a player. Rows two to
    // five are the back line: their x falls from 33-34 at point 0 to 26-27.5 at point 50 and
    // 22-23.6 at point 100. The first row, the goalkeeper, follows from about 42 to 39, narrowing
    // the space left behind the line.
    static const Spot cells[11][3] = {
        {{42.05712f, -1.136625f, 180}, {40.16692f, -3.129482f, 180}, {38.81676f, -1.611117f, 180}},
        {{33.14614f, 17.88091f, 180}, {27.20549f, 18.79193f, 180}, {21.8049f, 19.07663f, 180}},
        {{33.01113f, 8.960509f, 180}, {27.07047f, 7.973572f, 180}, {22.34496f, 7.973572f, 180}},
        {{33.82122f, -9.829276f, 180}, {27.47552f, -5.549378f, 180}, {22.88502f, -5.691728f, 180}},
        {{34.09125f, -18.84457f, 180}, {26.26039f, -18.21825f, 145}, {23.56009f, -19.21468f, 145}},
        {{-1.552671f, 2.279698f, 304}, {-2.36276f, -0.2825472f, 304}, {1.012611f, -1.563668f, 304}},
        {{18.1595f, 4.690105f, 180}, {13.83902f, -2.275401f, 201}, {13.43398f, -3.205399f, 201}},
        {{14.78412f, -11.3856f, 180}, {9.383532f, -9.10805f, 180}, {10.59867f, -8.111624f, 180}},
        {{15.32418f, -18.65478f, 180}, {8.303412f, -19.49937f, 125}, {10.05861f, -14.09019f, 125}},
        {{9.923591f, 2.137349f, 262}, {7.088279f, 1.283271f, 262}, {9.923591f, 2.137349f, 262}},
        {{-0.6075668f, -15.45672f, 50}, {0.7425816f, -10.10448f, 50}, {1.417656f, -8.965706f, 50}},
    };
    RunMoves(1, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void OffsideTrap01Team2Moves()
{
    static const short points[] = {0, 50, 100};
    // At point 0 the tenth and eleventh rows, at x 31.5 and 25.9, are still in front of team 1's
    // deepest defender at 34.1. At point 50 they stand at 29.9 and 29.8, beyond that line's
    // deepest x of 27.5, just as the ball is about to go forward. Shifting either table by a few
    // units would undo this.
    static const Spot cells[11][3] = {
        {{-41.38205f, -0.709586f, 0}, {-38.14169f, -2.930199f, 0}, {-29.23071f, -3.044076f, 0}},
        {{-15.99926f, 13.38275f, 0}, {-11.54377f, 11.81694f, 306}, {-11.13872f, 11.1052f, 306}},
        {{-24.23516f, 5.268982f, 0}, {-19.1046f, 2.849086f, 0}, {-15.32418f, 1.567965f, 0}},
        {{-25.31528f, -8.253968f, 0}, {-18.29451f, -8.111624f, 0}, {-13.56899f, -8.396317f, 0}},
        {{-13.43398f, -19.92641f, 0}, {-11.54377f, -15.08662f, 0}, {-5.603116f, -15.08662f, 0}},
        {{20.85979f, 14.66387f, 263}, {11.40875f, 12.24398f, 263}, {10.46365f, 11.53224f, 263}},
        {{24.77522f, 0.00214669f, 227}, {20.99481f, -2.133056f, 202}, {18.1595f, -5.976421f, 202}},
        {{4.522997f, -0.99428f, 289}, {2.767804f, -3.414176f, 327}, {6.818249f, -3.841215f, 327}},
        {{6.818249f, -13.94784f, 60}, {5.063056f, -11.52795f, 60}, {5.738131f, -12.52437f, 60}},
        {{31.52596f, 11.95928f, 223}, {29.90579f, 11.81694f, 223}, {23.29006f, 12.67102f, 223}},
        {{25.85089f, -12.5208f, 183}, {29.82567f, -13.37846f, 103}, {32.64021f, -15.23611f, 103}},
    };
    RunMoves(2, points, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
