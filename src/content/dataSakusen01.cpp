// The eleven-a-side strategy-board samples: "Sakusen01", ten team systems
// of one placement each, and "Sakusen02", the ten system lessons merged
// whole into the ten strategies.
#include "content/LessonKit.h"
#include "content/StrategySamples.h"
#include "content/SystemLessons.h"

namespace kv {

using namespace lesson;

namespace {

// Provides two samples that share one pair of rosters but are filled in different ways. The first
// writes its data directly: ten strategies at the points 0 to 90, each a single placement of both
// teams read from one table. The second holds no coordinates and instead hands the step functions
// of ten system lessons to RunMergeBuild. In this roster slot and number are equal and run from 1
// to 11 without gaps, which lets the placement loops count through the slots.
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

// One placement per strategy at its first point: team 1, then team 2, slots
// 1 to 11.
const Spot kPlacements[20][11] = {
    // point 0, team 1
    {{50, 0, 180}, {38, 18, 180}, {38, 6, 180}, {38, -6, 180},
     {38, -18, 180}, {20, 18, 180}, {20, 8, 180}, {20, -8, 180},
     {20, -18, 180}, {6, 4, 180}, {6, -4, 180}},
    // point 0, team 2
    {{-50, 0, 0}, {-38, 18, 0}, {-38, 6, 0}, {-38, -6, 0},
     {-38, -18, 0}, {-20, 18, 0}, {-20, 6, 0}, {-20, -6, 0},
     {-20, -18, 0}, {-6, 4, 0}, {-6, -4, 0}},
    // point 10, team 1
    {{50, 0, 180}, {38, 10, 180}, {38, -10, 180}, {25, 24, 180},
     {25, 12, 180}, {25, 0, 180}, {25, -12, 180}, {25, -24, 180},
     {11, 16, 180}, {11, 0, 180}, {11, -16, 180}},
    // point 10, team 2
    {{-50, 0, 0}, {-38, -10, 0}, {-38, 10, 0}, {-25, -24, 0},
     {-25, -12, 0}, {-25, 0, 0}, {-25, 12, 0}, {-25, 24, 0},
     {-11, -16, 0}, {-11, 0, 0}, {-11, 16, 0}},
    // point 20, team 1
    {{50, 0, 180}, {38, 17, 180}, {38, 0, 180}, {38, -17, 180},
     {25, 22, 180}, {25, 11, 180}, {25, 0, 180}, {25, -11, 180},
     {25, -22, 180}, {9, 11, 180}, {9, -11, 180}},
    // point 20, team 2
    {{-50, 0, 0}, {-38, -17, 0}, {-38, 0, 0}, {-38, 17, 0},
     {-25, -22, 0}, {-25, -11, 0}, {-25, 0, 0}, {-25, 11, 0},
     {-25, 22, 0}, {-9, -11, 0}, {-9, 11, 0}},
    // point 30, team 1
    {{50, 0, 180}, {39, 18, 180}, {39, 6, 180}, {39, -6, 180},
     {39, -18, 180}, {23, 18, 180}, {23, 0, 180}, {23, -18, 180},
     {8, 18, 180}, {8, 0, 180}, {8, -18, 180}},
    // point 30, team 2
    {{-50, 0, 0}, {-39, -18, 0}, {-39, -6, 0}, {-39, 6, 0},
     {-39, 18, 0}, {-23, -18, 0}, {-23, 0, 0}, {-23, 18, 0},
     {-8, -18, 0}, {-8, 0, 0}, {-8, 18, 0}},
    // point 40, team 1
    {{50, 0, 180}, {40, 18, 180}, {40, 6, 180}, {40, -6, 180},
     {40, -18, 180}, {30, 18, 180}, {30, 0, 180}, {30, -18, 180},
     {20, 0, 180}, {10, 6, 180}, {10, -6, 180}},
    // point 40, team 2
    {{-50, 0, 0}, {-40, 18, 0}, {-40, 6, 0}, {-40, -6, 0},
     {-40, -18, 0}, {-30, 18, 0}, {-30, 0, 0}, {-30, -18, 0},
     {-20, 0, 0}, {-10, 6, 0}, {-10, -6, 0}},
    // point 50, team 1
    {{50.023, -0.1475324, 180}, {35.03635, 23.19735, 180}, {37.87166, 10.38614, 180}, {37.87166, -10.39651, 180},
     {34.63131, -23.35007, 180}, {24.10015, 9.389708, 180}, {24.91024, -9.25773, 180}, {9.248516, 24.19378, 180},
     {10.46365, 9.247358, 180}, {10.59867, -10.25416, 180}, {10.46365, -22.92303, 180}},
    // point 50, team 2
    {{-50.9681, -0.1475324, 0}, {-35.84644, -22.06895, 0}, {-38.81676, -8.688342, 0}, {-38.41172, 8.393281, 0},
     {-35.57641, 22.77031, 0}, {-24.91024, -9.969462, 0}, {-24.91024, 8.53563, 0}, {-11.67878, -20.64548, 0},
     {-10.86869, -8.118954, 0}, {-11.27374, 8.53563, 0}, {-10.86869, 23.57694, 0}},
    // point 60, team 1
    {{48, 0, 180}, {37, 18, 180}, {37, 8, 180}, {37, -8, 180},
     {37, -18, 180}, {26, 9, 180}, {26, -9, 180}, {16, 18, 180},
     {16, 0, 180}, {16, -18, 180}, {6, 0, 180}},
    // point 60, team 2
    {{-48, 0, 0}, {-37, 18, 0}, {-37, 8, 0}, {-37, -8, 0},
     {-37, -18, 0}, {-26, 9, 0}, {-26, -9, 0}, {-16, 18, 0},
     {-16, 0, 0}, {-16, -18, 0}, {-6, 0, 0}},
    // point 70, team 1
    {{50, 0, 180}, {38, 18, 180}, {38, -18, 180}, {38, 0, 180},
     {23, -8, 180}, {23, 8, 180}, {23, -22, 180}, {23, 22, 180},
     {8, 18, 180}, {8, 0, 180}, {8, -18, 180}},
    // point 70, team 2
    {{-50, 0, 0}, {-39, -18, 0}, {-39, 0, 0}, {-39, 18, 0},
     {-23, -22, 0}, {-23, -8, 0}, {-23, 8, 0}, {-23, 22, 0},
     {-8, -18, 0}, {-8, 0, 0}, {-8, 18, 0}},
    // point 80, team 1
    {{50, 0, 180}, {39, 22, 180}, {29, 11, 180}, {39, 0, 180},
     {29, -11, 180}, {39, -22, 180}, {6, 22, 180}, {16, 11, 180},
     {6, 0, 180}, {16, -11, 180}, {6, -22, 180}},
    // point 80, team 2
    {{-50, 0, 0}, {-39, -22, 0}, {-29, -11, 0}, {-39, 0, 0},
     {-29, 11, 0}, {-39, 22, 0}, {-6, -22, 0}, {-16, -11, 0},
     {-6, 0, 0}, {-16, 11, 0}, {-6, 22, 0}},
    // point 90, team 1
    {{50.69807, -0.7169202, 180}, {40.30193, 8.82032, 180}, {40.84199, -8.118954, 180}, {25.72033, 16.6494, 180},
     {26.12537, 1.560631, 180}, {26.80045, -12.67405, 180}, {11.40875, 26.28154, 180}, {11.40875, 14.51419, 180},
     {11.67878, 0.4218554, 180}, {11.94881, -13.1011, 180}, {12.35386, -24.91588, 180}},
    // point 90, team 2
    {{-50.56306, 0.1371615, 0}, {-42.7322, -8.688342, 0}, {-43.40727, 8.203486, 0}, {-26.3954, -16.80211, 0},
     {-26.53042, -0.00518337, 0}, {-26.3954, 16.50705, 0}, {-12.89392, -24.34649, 0}, {-13.43398, -12.24701, 0},
     {-13.83902, 0.5642045, 0}, {-13.56899, 14.51419, 0}, {-13.70401, 26.18664, 0}},
};

}  // namespace

void Sakusen01HeaderSet()
{
    // The key is repeated in the dispatch registration and has to stay equal to it. The 100 is
    // also the last point in the time keys and in the ball loop of the build.
    GameSceneDataSet(u"Sakusen01"_s, u"作戦図作成　システム基本"_s, u"作戦図の実習１"_s, 2.0, 100, 0);
    GameSceneDataControlSet(u"Tboard"_s, u"Tboard"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"作戦が１から１０まであります。"_s, u"１から８まではシステムの作戦例で、配置は１つです。"_s,
                        u"作戦９はサイドチェンジの作戦例で配置は５個です。"_s,
                        u"作戦１０はコーナーキックの作戦例で配置は５個です。"_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u"作戦データを複製してお使いください。"_s, u" "_s);
}

void Sakusen02HeaderSet()
{
    // Apart from its key and texts, this header passes the same settings as the first sample.
    GameSceneDataSet(u"Sakusen02"_s, u"作戦図作成　システム応用"_s, u"作戦図の実習２"_s, 2.0, 100, 0);
    GameSceneDataControlSet(u"Tboard"_s, u"Tboard"_s, u"0000000000000000000000000000000000000000"_s,
                            u"標準ピッチ"_s);
    GameSceneDataExpSet(u"作戦が１から１０まであります。"_s, u"システムの作戦例です。"_s, u"　"_s, u"　"_s, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u"作戦データを複製してお使いください。"_s, u" "_s);
}

// The roster functions have a second user: the merged sample passes them on as function pointers,
// so their signature and contents matter to both.
void Sakusen01Team1Roster() { RunRoster(1, kRoster); }
void Sakusen01Team2Roster() { RunRoster(2, kRoster); }

void Sakusen01DataMake()
{
    // Unlike the lesson builds, there is no key test here; the dispatch has this function
    // registered under its key. EndBuildRun comes before any data is written.
    EndBuildRun();
    Sakusen01Team1Roster();
    Sakusen01Team2Roster();
    // A 1 in the second column marks the row that opens a strategy, so all ten carry it. The row
    // at 100 has 0 and no caption: it closes the scene and does not start an eleventh strategy.
    // Strategy n sits at point 10 * (n - 1), so the seventh is at 60, and the placement loop below
    // relies on that spacing.
    static const TimeKeyRow keys[] = {
        {0, 1, 1.0f, "作戦1  4-4-2システム", " "},
        {10, 1, 1.0f, "作戦2  2-5-3システム", " "},
        {20, 1, 1.0f, "作戦3  3-5-2システム", " "},
        {30, 1, 1.0f, "作戦4  4-3-3システム", " "},
        {40, 1, 1.0f, "作戦5  4-3-1-2システム", " "},
        {50, 1, 1.0f, "作戦6  4-2-4システム", " "},
        {60, 1, 1.0f, "作戦7  4-2-3-1システム", " "},
        {70, 1, 1.0f, "作戦8  3-4-3システム", " "},
        {80, 1, 1.0f, "作戦9  WMシステム", " "},
        {90, 1, 1.0f, "作戦10  Pyramidシステム", " "},
        {100, 0, 2.0f, "", ""},
    };
    RunTimeKeys(keys);
    // The bound is inclusive, giving eleven ball entries, one for each time key. Point 100 thus
    // gets a ball although no player is placed there. The cast is needed because point + 10 is
    // computed as int.
    for (short point = 0; point <= 100; point = static_cast<short>(point + 10))
        BallPosData(point, 0, 0, u"White"_s, QString(), QString());
    // The index runs from 0 while the captions count from 1. A further strategy needs two more
    // rows in kPlacements, a time key and a higher bound here, and it would collide with the
    // closing point at 100.
    for (int strategy = 0; strategy < 10; ++strategy) {
        const short point = static_cast<short>(10 * strategy);
        for (short slot = 1; slot <= 11; ++slot) {
            // Rows come in pairs, the even one for team 1. For the 4-3-3 system strategy is 3, so
            // the point is 30, team 1 reads row 6 and team 2 row 7. Slots start at 1 and columns
            // at 0, hence the slot - 1.
            const Spot& s = kPlacements[2 * strategy][slot - 1];
            Team1PlayerPos(slot, point, s.x, s.y, s.facing);
        }
        for (short slot = 1; slot <= 11; ++slot) {
            // Team 2 has its own rows because no single rule derives them from team 1. At point 40
            // only x changes sign, at point 10 y does as well, and at point 0 slot 7 has y 8 for
            // team 1 but 6 for team 2.
            const Spot& s = kPlacements[2 * strategy + 1][slot - 1];
            Team2PlayerPos(slot, point, s.x, s.y, s.facing);
        }
    }
}

void Sakusen02DataMake()
{
    // Each entry holds up to four lesson steps and a caption, in the same order of systems as the
    // first sample. Steps are listed singly because the captions and rosters come from here and
    // not from the lessons. The functions must keep the no-argument form to fit the array.
    static const MergedStrategy strategies[] = {
        {{System44201TimeKeys, System44201BallTrack, System44201Team1Moves, System44201Team2Moves},
         "4-4-2 システム　作戦図"},
        {{System25301TimeKeys, System25301BallTrack, System25301Team1Moves, System25301Team2Moves},
         "2-5-3 システム　作戦図"},
        {{System35201TimeKeys, System35201BallTrack, System35201Team1Moves, System35201Team2Moves},
         "3-5-2 システム　作戦図"},
        {{System43301TimeKeyBall, System43301Team1Moves, System43301Team2Moves, nullptr}, "4-3-3 システム　作戦図"},
        {{System431201TimeKeys, System431201BallTrack, System431201Team1Moves, System431201Team2Moves},
         "4-3-1-2 システム　作戦図"},
        {{System42401TimeKeys, System42401BallTrack, System42401Team1Moves, System42401Team2Moves},
         "4-2-4 システム　作戦図"},
        {{System423101TimeKeys, System423101BallTrack, System423101Team1Moves, System423101Team2Moves},
         "4-2-3-1 システム　作戦図"},
        {{System34301TimeKeys, System34301BallTrack, System34301Team1Moves, System34301Team2Moves},
         "3-4-3 システム　作戦図"},
        {{SystemWM01TimeKeys, SystemWM01BallTrack, SystemWM01Team1Moves, SystemWM01Team2Moves},
         "WM システム　作戦図"},
        {{SystemPyramid01TimeKeys, SystemPyramid01BallTrack, SystemPyramid01Team1Moves, SystemPyramid01Team2Moves},
         "Pyramid システム　作戦図"},
    };
    // The rosters are passed once for all ten strategies, so every merged lesson has to work with
    // slots 1 to 11 as this file defines them.
    RunMergeBuild(Sakusen01Team1Roster, Sakusen01Team2Roster, strategies);
}

}  // namespace kv
