// The small-sided strategy-board samples: the five-a-side formations as one
// placement each ("BsSakusen01", "FsSakusen01"), five futsal tactics merged
// whole ("FsSakusen02"), and the eight-a-side systems as one placement each
// ("M8Sakusen01") and merged whole ("M8Sakusen02").
#include "content/LessonKit.h"
#include "content/SmallSidedLessons.h"
#include "content/StrategySamples.h"

namespace kv {

using namespace lesson;

namespace {

// Builds the small-sided samples in two manners: some write a single placement per strategy,
// others merge complete lessons through RunMergeBuild. The header functions go through one helper
// that fixes the common settings, so they differ only in key and texts. Much of the data is
// borrowed from lesson and SystemAll functions, which means that edits there show up here.
const QString kNoFlags = u"0000000000000000000000000000000000000000"_s;

// The header of a small-sided sample: the key is its category key and theme
// list as well.
void SampleHeader(const QString& key, const QString& title, const QString& subtitle, const QString& exp1,
                  const QString& exp2, const QString& exp3, const QString& exp4)
{
    // Length, last point and pitch are fixed for all callers, so a sample that needs another pitch
    // cannot use this helper as it stands.
    GameSceneDataSet(key, title, subtitle, 2.0, 100, 0);
    GameSceneDataControlSet(key, key, kNoFlags, u"標準ピッチ"_s);
    GameSceneDataExpSet(exp1, exp2, exp3, exp4, u" "_s);
    GameSceneDataInfSet(u" "_s, u" "_s, u" "_s, u"作戦データを複製してお使いください。"_s, u" "_s);
}

// The five formation strategies of "BsSakusen01" and "FsSakusen01".
void FormationTimeKeys()
{
    // Each row opens a strategy, ten points apart. The points must be those at which the borrowed
    // ball and move functions place their data, or a caption would stand over an empty placement.
    static const TimeKeyRow keys[] = {
        {0, 1, 1.0f, "作戦1  1-2-1フォーメーション", " "},
        {10, 1, 1.0f, "作戦2  3-1フォーメーション", " "},
        {20, 1, 1.0f, "作戦3  2-1-1フォーメーション", " "},
        {30, 1, 1.0f, "作戦4  2-2フォーメーション", " "},
        {40, 1, 1.0f, "作戦5  4-0フォーメーション", " "},
    };
    RunTimeKeys(keys);
}

}  // namespace

void BsSakusen01HeaderSet()
{
    SampleHeader(u"BsSakusen01"_s, u"作戦図作成　フォーメーション基本"_s, u"作戦図の実習１"_s,
                 u"作戦が１から５まであります。"_s, u"フォーメーションの作戦例で、配置は１つです。"_s, u"　"_s,
                 u"　"_s);
}

void FsSakusen01HeaderSet()
{
    SampleHeader(u"FsSakusen01"_s, u"作戦図作成　フォーメーション基本"_s, u"作戦図の実習１"_s,
                 u"作戦が１から２まであります。"_s, u"システムの作戦例で、配置は１つです。"_s, u"　"_s, u"　"_s);
}

void FsSakusen02HeaderSet()
{
    SampleHeader(u"FsSakusen02"_s, u"作戦図作成　各種戦術"_s, u"作戦図の実習２"_s, u"作戦が１から１０まであります。"_s,
                 u"１から８まではシステムの作戦例で、配置は１つです。"_s,
                 u"作戦９はサイドチェンジの作戦例で配置は５個です。"_s,
                 u"作戦１０はコーナーキックの作戦例で配置は５個です。"_s);
}

void M8Sakusen01HeaderSet()
{
    SampleHeader(u"M8Sakusen01"_s, u"作戦図作成　システム基本"_s, u"作戦図の実習１"_s, u"作戦が１から２まであります。"_s,
                 u"システムの作戦例で、配置は１つです。"_s, u"　"_s, u"　"_s);
}

void M8Sakusen02HeaderSet()
{
    SampleHeader(u"M8Sakusen02"_s, u"作戦図作成　システム応用"_s, u"作戦図の実習２"_s, u"作戦が１から２まであります。"_s,
                 u"システムの作戦例で、配置は５つです。"_s, u"　"_s, u"　"_s);
}

void BsSakusen01DataMake()
{
    EndBuildRun();
    BsSystemAllTeam1Roster();
    BsSystemAllTeam2Roster();
    FormationTimeKeys();
    BsSystemAllBallTrack();
    // Team 1 and team 2 moves come from the same two functions as in FsSakusen01DataMake, so the
    // two samples share all player positions and differ in rosters and ball track. A change to
    // either move function alters both.
    BsSystemAllTeam1Moves();
    FsSystemAllTeam2Moves();
}

void FsSakusen01DataMake()
{
    EndBuildRun();
    FsSystemAllTeam1Roster();
    FsSystemAllTeam2Roster();
    FormationTimeKeys();
    FsSystemAllBallTrack();
    BsSystemAllTeam1Moves();
    FsSystemAllTeam2Moves();
}

void FsSakusen02DataMake()
{
    // The caption given here belongs to the strategy as a whole. All five share the single roster
    // pair passed below, so each lesson's slots have to exist in it.
    static const MergedStrategy strategies[] = {
        {{FsForwardPass01TimeKeys, FsForwardPass01BallTrack, FsForwardPass01Team1Moves, FsForwardPass01Team2Moves},
         "作戦１　くさびパス"},
        {{FsKickIn01TimeKeys, FsKickIn01BallTrack, FsKickIn01Team1Moves, FsKickIn01Team2Moves}, "作戦２　キックイン"},
        {{FsCornerKick01TimeKeys, FsCornerKick01BallTrack, FsCornerKick01Team1Moves, FsCornerKick01Team2Moves},
         "作戦３　コーナーキック"},
        {{FsRotationMigi01TimeKeys, FsRotationMigi01BallTrack, FsRotationMigi01Team1Moves,
          FsRotationMigi01Team2Moves},
         "作戦４　右ローテーション"},
        {{FsRotationHidari01TimeKeys, FsRotationHidari01BallTrack, FsRotationHidari01Team1Moves,
          FsRotationHidari01Team2Moves},
         "作戦５　左ローテーション"},
    };
    RunMergeBuild(FsSystem12101Team1Roster, FsSystem12101Team2Roster, strategies);
}

void M8Sakusen01DataMake()
{
    EndBuildRun();
    // The 2-3-2 rosters serve both strategies, so the 3-3-1 placement has to use their slots 1, 3,
    // 4, 8, 9, 10, 13 and 14.
    M8System23201Team1Roster();
    M8System23201Team2Roster();
    TimeKeyData(0, 1, 1.0f, u"作戦1  2-3-2システム"_s, u" "_s);
    TimeKeyData(10, 1, 1.0f, u"作戦2  3-3-1システム"_s, u" "_s);
    BallPosData(0, 0, 0, u"White"_s, QString(), QString());
    BallPosData(10, 0, 0, u"White"_s, QString(), QString());
    struct Row {
        short point;
        short slot;
        float x;
        float y;
    };
    // At point 10 the slots take other roles than in the 3-3-1 lesson: slot 8 becomes the third
    // defender at (25, -10), slots 9, 10 and 13 form the middle line, and slot 14 is the lone
    // forward at (5, 0).
    static const Row rows[] = {
        {0, 1, 32, 0},   {0, 3, 25, 8},     {0, 4, 25, -8},   {0, 8, 17, 12},
        {0, 9, 17, 0},   {0, 10, 17, -12},  {0, 13, 9, 5},    {0, 14, 9, -5},
        {10, 1, 32, 0},  {10, 3, 25, 10},   {10, 4, 25, 0},   {10, 8, 25, -10},
        {10, 9, 15, 12}, {10, 10, 15, 0},   {10, 13, 15, -12}, {10, 14, 5, 0},
    };
    // Rows whose point is missing from this list are skipped silently, so a new strategy needs an
    // entry here besides its rows, time key and ball.
    for (short point : {short(0), short(10)}) {
        for (const Row& r : rows)
            if (r.point == point)
                Team1PlayerPos(r.slot, r.point, r.x, r.y, 180);
        // A second pass places team 2 after the whole of team 1, from the same rows with x negated
        // and facing 0: slot 8 at point 10 becomes (-25, -10).
        for (const Row& r : rows)
            if (r.point == point)
                Team2PlayerPos(r.slot, r.point, -r.x, r.y, 0);
    }
}

void M8Sakusen02DataMake()
{
    // Both lessons use the points 0 to 100, so running their steps directly one after the other
    // would write the same points twice. Their own build functions would not serve either, since
    // those return unless the lesson's key is current.
    static const MergedStrategy strategies[] = {
        {{M8System23201TimeKeys, M8System23201BallTrack, M8System23201Team1Moves, M8System23201Team2Moves},
         "作戦１　2-3-2システム"},
        {{M8System33101TimeKeys, M8System33101BallTrack, M8System33101Team1Moves, M8System33101Team2Moves},
         "作戦２　3-3-1システム"},
    };
    RunMergeBuild(M8System23201Team1Roster, M8System23201Team2Roster, strategies);
}

}  // namespace kv
