// The 4-4-2 system lesson in three types: flat midfield four, midfield
// diamond, attacking midfielder in front of three defensive midfielders.
// Also the default formation of the tactics-analysis area.
#include "content/LessonKit.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

// Supplies the 4-4-2 lesson's texts and builds a scene that shows one midfield shape at each of
// the points 0, 50 and 100. Unlike the other lessons here, the build sets note lines first, right
// after the key test, and then goes on to rosters, time keys, ball and moves. A note and a move
// column belong together only through their point, so reordering the shapes means moving the notes
// along with the columns. The time-key and ball tables list the same three points again.
void System44201HeaderSet()
{
    GameSceneDataSet(u"System44201"_s, u"4-4-2システム"_s, u"4-4-2システムの特徴を理解する"_s, 5, 100, 0);
    GameSceneDataControlSet(u"System"_s, u"System,Basic1"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"(特徴)オーソドックスなフォーメーション"_s, u"(攻撃)ツートップの自由な動きとMFの攻撃参加"_s,
                        u"4-4-2システム"_s, u"(守備)ゾーン・ディフェンス"_s,
                        u"　　・マークの受け渡しと適切なカバーが重要"_s);
    GameSceneDataInfSet(u"（型１）4-4-2システム"_s, u"（型２）MFが菱形に並ぶ"_s, u"（型３）攻撃型MFと３ボランチ"_s,
                        u" "_s, u" "_s);
}

void System44201DataMake()
{
    if (!IsCurrentKey(u"System44201"_s))
        return;
    System44201Notes();
    System44201Team1Roster();
    System44201Team2Roster();
    System44201TimeKeys();
    System44201BallTrack();
    System44201Team1Moves();
    System44201Team2Moves();
}

void System44201Notes()
{
    RunNoteLine1(0, "（型１）4-4-2システム");
    RunNoteLine1(50, "（型２）MFが菱形に並ぶ");
    RunNoteLine1(100, "（型３）攻撃型MFと３ボランチ");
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
    {9, 9, "1:MF-4", "M4", "MF", "", 1},
    {10, 10, "1:FD-1", "F1", "FD", "", 1},
    {11, 11, "1:FD-2", "F2", "FD", "", 1},
};
// Shared by both move tables; its order fixes which column stands for which shape.
const short kPoints[] = {0, 50, 100};
}  // namespace

void System44201Team1Roster() { RunRoster(1, kRoster); }
void System44201Team2Roster() { RunRoster(2, kRoster); }

void System44201TimeKeys()
{
    static const TimeKeyRow rows[] = {
        {0, 1, 5, "", ""},
        {50, 0, 2, "", ""},
        {100, 0, 2, "", ""},
    };
    RunTimeKeys(rows);
}

void System44201BallTrack()
{
    static const BallRow rows[] = {
        {0, 0, 0, "White", "", ""},
        {50, 0, 0, "White", "", ""},
        {100, 0, 0, "White", "", ""},
    };
    RunBallTrack(rows);
}

void System44201Team1Moves()
{
    // Only rows six to nine change. Slots 7 and 8 start side by side at x 20, then split into tip
    // (15, 0) and base (25, 0) for the diamond. At point 100 slot 7 is at x 14, in front of slots
    // 6, 8 and 9 in a line at x 24.
    static const Spot cells[11][3] = {
        {{50, 0, 180}, {50, 0, 180}, {50, 0, 180}},
        {{38, 18, 180}, {38, 18, 180}, {38, 18, 180}},
        {{38, 6, 180}, {38, 6, 180}, {38, 6, 180}},
        {{38, -6, 180}, {38, -6, 180}, {38, -6, 180}},
        {{38, -18, 180}, {38, -18, 180}, {38, -18, 180}},
        {{20, 18, 180}, {20, 10, 180}, {24, 12, 180}},
        {{20, 8, 180}, {15, 0, 180}, {14, 0, 180}},
        {{20, -8, 180}, {25, 0, 180}, {24, 0, 180}},
        {{20, -18, 180}, {20, -10, 180}, {24, -12, 180}},
        {{6, 4, 180}, {6, 4, 180}, {6, 4, 180}},
        {{6, -4, 180}, {6, -4, 180}, {6, -4, 180}},
    };
    RunMoves(1, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

void System44201Team2Moves()
{
    // Team 2 keeps the y side of each slot and takes negative x, so slot 2 is at (-38, 18)
    // opposite (38, 18). It is not the half turn used for the 4-3-3.
    static const Spot cells[11][3] = {
        {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, 0}},
        {{-38, 18, 0}, {-38, 18, 0}, {-38, 18, 0}},
        {{-38, 6, 0}, {-38, 6, 0}, {-38, 6, 0}},
        {{-38, -6, 0}, {-38, -6, 0}, {-38, -6, 0}},
        {{-38, -18, 0}, {-38, -18, 0}, {-38, -18, 0}},
        {{-20, 18, 0}, {-20, 10, 0}, {-24, 12, 0}},
        {{-20, 6, 0}, {-15, 0, 0}, {-14, 0, 0}},
        {{-20, -6, 0}, {-25, 0, 0}, {-24, 0, 0}},
        {{-20, -18, 0}, {-20, -10, 0}, {-24, -12, 0}},
        {{-6, 4, 0}, {-6, 4, 0}, {-6, 4, 0}},
        {{-6, -4, 0}, {-6, -4, 0}, {-6, -4, 0}},
    };
    RunMoves(2, kPoints, &cells[0][0], 11, MoveOrder::SlotBySlot);
}

}  // namespace kv
