/*
 * Exercises the scene building procedures by calling them as a lesson would and reading the global
 * scene arrays they fill. Header calls come first, because blank section texts fall back on the
 * header's titles, and key points come before balls, players and notes, because a merged part
 * finds their target points through the step map. Normal mode writes where it is told, append mode
 * packs a part into ten points and maps its players onto a roster, and time-scaled mode lays
 * scaled parts one after another. Rounding, mirroring and range errors are checked too.
 */
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/Builder.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/SceneProbe.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;
namespace probe = kv::test::probe;

namespace {
// The procedures work on globals, so a test that skipped this fixture would see what an earlier
// one left in the arrays, the build mode and the clock.
class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Goes before the assignments below so that the reset cannot undo them.
        kv::test::ResetProgramState();
        // Ends up inside generated ids: the header's Game_ID becomes "GameTacticsT01" and player
        // ids begin with "PlyrT01".
        gInstallationId = QStringLiteral("T01");
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        // Player ids contain the time of the call, so it is pinned: 5 March 2024, 07:08:09 appears
        // in them as 240305070809.
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
        ClearTimePoints(100);
        ClearFrameNotes(100);
        ClearBallFrames(100);
        NewSceneHeader();
    }
    void TearDown() override
    {
        // An empty function takes the pinned clock away, so that it does not outlive the test.
        SetClockForTest({});
        kv::test::ResetProgramState();
    }
};

// A small lesson: three key points, a roster of two per team, curves, notes
// and spaces.
void MiniLessonHeader()
{
    // The three numbers land in dt007, dt010 and dt042 of the header; the two Japanese texts are
    // what blank section texts fall back on later.
    GameSceneDataSet(QStringLiteral("Mini01"), QStringLiteral("ミニ練習"), QStringLiteral("壁パス"), 8.0, 100, 2);
    GameSceneDataControlSet(QStringLiteral("Attack"), QStringLiteral("WallPass,Basic"),
                            QStringLiteral("0011000000000000000000000000000000000000"), QStringLiteral("標準ピッチ"));
    GameSceneDataExpSet(QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral(" "), QStringLiteral(" "),
                        QStringLiteral("e5"));
    GameSceneDataInfSet(QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("r1"),
                        QStringLiteral("r2"));
}

// Relies on the header having been filled first: the blank title at point 0 and the empty subtitle
// at point 30 are replaced by the header's texts.
void MiniLessonBody()
{
    Team1PlayerName(1, 1, QStringLiteral("山田"), QStringLiteral("Y"), QStringLiteral("GK"), QString(), 1);
    // The lower-case position is deliberate. With no colour given, only an exact "GK" gets the
    // goalkeeper entry in dt009; this player falls back to "Team1".
    Team1PlayerName(2, 7, QStringLiteral("佐藤"), QStringLiteral("S"), QStringLiteral("gk"), QString(), 2);
    Team2PlayerName(1, 4, QStringLiteral("Smith"), QStringLiteral("Sm"), QStringLiteral("DF"),
                    QStringLiteral("Yellow"), 3);

    // The second argument marks a section start, so points 0 and 30 open sections while 10 is a
    // plain key point.
    TimeKeyData(0, 1, 0, QStringLiteral(" "), QString());
    TimeKeyData(10, 0, 0, QStringLiteral(" 十 "), QStringLiteral("S10"));
    TimeKeyData(30, 1, 6.0f, QStringLiteral("T30"), QStringLiteral(""));

    BallPosData(0, 0, 0, QStringLiteral("White"), QStringLiteral("b1"), QStringLiteral("b2"));
    BallPosData(10, 10, 5, QStringLiteral("Red"), QString(), QString());
    BallPosData(30, -3, 9, QStringLiteral("White"), QString(), QString());
    // Turns the ball's leg from point 0 into a curve with control point (0, 10). The colour and
    // texts passed here differ from those of point 0 so that the checks can tell which call a
    // stored value came from.
    BallCurvePos(0, 0, 10, QStringLiteral("Red"), QStringLiteral("x"), QStringLiteral("y"));

    Team1PlayerPos(1, 0, -50, 0, 0);
    // The facings of this player are picked for rounding: 359.6 goes up to 360, while 22.5 and
    // 23.5 are exact halves.
    Team1PlayerPos(2, 0, -20, 5, 359.6f);
    Team1PlayerPos(2, 10, -10, 5, 22.5f);
    Team1PlayerPos(2, 30, 0, 5, 23.5f);
    Team2PlayerPos(1, 0, 10, 20, 180);
    Team1PlayerCurvePos(2, 10, 5, 5);

    // Quotes of both kinds are passed to see them removed, and the fourth text is empty to see
    // that the fifth keeps its place.
    SceneDataToTable(10, QStringLiteral("it's"), QStringLiteral("\"q\""), QStringLiteral("線３"),
                     QString(), QStringLiteral("five"));
    SceneNoteModeSet(10, 1, 2, QStringLiteral("コメント"));
    // Sets a space as a key frame, whereas the call after it fills space 1 with Space_KeyFr left
    // at 0. That second call also takes a 1 ahead of its coordinates, so its X1 is 5.
    SceneSpaceSet(0, 10, 1, 2, 3, 4);
    SceneSpaceToTable(1, 10, 1, 5, 6, 7, 8);
}
}  // namespace

TEST_F(Builder, MiniLessonInNormalMode)
{
    MiniLessonHeader();
    MiniLessonBody();

    const SceneHeader& h = gSceneHeader;
    // Header texts are fixed-width fields filled up with blanks, so a check compares either the
    // padded text or the trimmed field.
    EXPECT_EQ(h.Scene_ID, PadTo(QStringLiteral("Mini01"), 35));
    EXPECT_EQ(h.Game_ID, PadTo(QStringLiteral("GameTacticsT01"), 35));
    EXPECT_EQ(Trim(h.dt023), QStringLiteral("ミニ練習"));
    EXPECT_EQ(h.dt023.size(), 60);
    EXPECT_EQ(Trim(h.dt024), QStringLiteral("壁パス"));
    EXPECT_EQ(h.dt007, 8.0);
    EXPECT_EQ(h.dt010, 100);
    EXPECT_EQ(h.dt018, 11.0f);
    EXPECT_EQ(h.dt042, 2);
    EXPECT_EQ(h.dt034, PadTo(QStringLiteral("PAT"), 40));
    // Follows from the category 11 set by the fixture, not from anything in the lesson.
    EXPECT_EQ(h.dt019, 105.0f);
    EXPECT_EQ(h.dt020, 68.0f);
    EXPECT_EQ(Trim(h.dt032), QStringLiteral("Attack"));
    EXPECT_EQ(h.dt033.size(), 250);
    EXPECT_EQ(h.dt050, QStringLiteral("0011000000000000000000000000000000000000"));
    EXPECT_EQ(h.dt043, QStringLiteral("標準ピッチ"));
    EXPECT_EQ(h.dt025, QStringLiteral("e1"));
    EXPECT_EQ(h.dt029, QStringLiteral("e5"));
    EXPECT_EQ(h.dt037, QStringLiteral("t1"));
    EXPECT_EQ(h.dt041, QStringLiteral("r2"));
    EXPECT_TRUE(gBuildTitle.isEmpty());  // kept in append mode only

    // Rosters.
    const PlayerHeaderRec& gk = gTeam1Header[1];
    EXPECT_EQ(gk.Scene_ID, PadTo(QStringLiteral("Mini01"), 35));
    // Reads as "Plyr", installation T01, date 240305, time 070809 and 0001.
    EXPECT_EQ(Trim(gk.dt001), QStringLiteral("PlyrT012403050708090001"));
    EXPECT_EQ(gk.dt002, 1);
    EXPECT_EQ(gk.dt003, 1);
    EXPECT_EQ(gk.dt004, 1.0f);
    EXPECT_EQ(gk.dt005, 1);
    EXPECT_EQ(Trim(gk.dt006), QStringLiteral("山田"));
    EXPECT_EQ(Trim(gk.dt009), QStringLiteral("GK"));
    EXPECT_EQ(gk.dt015, 1);
    EXPECT_EQ(gk.dt018, 1);
    // A colour left out is stored as a full field of 20 blanks, not as an empty string.
    EXPECT_EQ(gk.dt012, QString(20, u' '));
    EXPECT_EQ(Trim(gTeam1Header[2].dt009), QStringLiteral("Team1"));  // "gk" is not "GK"
    EXPECT_EQ(gTeam1Header[2].dt018, 2);
    EXPECT_EQ(Trim(gTeam2Header[1].dt009), QStringLiteral("Yellow"));
    EXPECT_EQ(gTeam2Header[1].dt002, 2);
    EXPECT_EQ(gTeam2Header[1].dt018, 3);

    // Key points and their texts.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 30}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 30}));
    EXPECT_EQ(probe::SectionTitle(0), QStringLiteral("ミニ練習"));
    EXPECT_EQ(probe::SectionSubtitle(0), QStringLiteral("壁パス"));
    EXPECT_EQ(gTimePoints[10].dt007, PadTo(QStringLiteral(" 十 "), 40));  // not trimmed
    // Point 30 passed its own title but an empty subtitle; each text falls back separately.
    EXPECT_EQ(probe::SectionSubtitle(30), QStringLiteral("壁パス"));
    EXPECT_EQ(gTimePoints[30].dt010, 6.0f);
    // Stays 0 in normal mode even for a section start at 30. In the merging modes this field
    // carries the point at which the part begins.
    EXPECT_EQ(gTimePoints[30].dt009, 0);
    EXPECT_EQ(gTimePoints[30].dt017, 1);
    EXPECT_EQ(gTimePoints[30].dt018, 0);

    // Ball.
    EXPECT_TRUE(probe::BallAt(10, 10, 5));
    EXPECT_TRUE(probe::BallAt(30, -3, 9));
    EXPECT_EQ(probe::Ball(0).curve, 1);
    EXPECT_EQ(probe::Ball(0).controlY, 10.0f);
    // Neither the White of the position call nor the Red of the curve call: a curved leg shows as
    // Blue. Point 10 has no curve and keeps its Red.
    EXPECT_EQ(probe::Ball(0).color, QStringLiteral("Blue"));
    // The curve call passed "x" and "y", yet the text from the position call is still there.
    EXPECT_EQ(Trim(gBallFrames[0].dt018), QStringLiteral("b1"));
    EXPECT_EQ(gBallFrames[10].dt022, QStringLiteral("Red"));

    // Players: facings round half to even.
    EXPECT_TRUE(probe::PlayerAt(1, 1, 0, -50, 0, 0));
    // A facing is rounded but not wrapped, so 359.6 gives 360 and not 0.
    EXPECT_TRUE(probe::PlayerAt(1, 2, 0, -20, 5, 360));
    EXPECT_TRUE(probe::PlayerAt(1, 2, 10, -10, 5, 22));
    EXPECT_TRUE(probe::PlayerAt(1, 2, 30, 0, 5, 24));
    EXPECT_TRUE(probe::PlayerAt(2, 1, 0, 10, 20, 180));
    const probe::Piece p = probe::Player(1, 2, 10);
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.curve, 1);
    EXPECT_EQ(p.controlX, 5.0f);
    // Curved legs of a player are coloured Cyan; the same player at point 30 has no curve and
    // shows the team's own colour.
    EXPECT_EQ(p.color, QStringLiteral("Cyan"));
    EXPECT_EQ(probe::Player(1, 2, 30).color, QStringLiteral("Team1"));
    EXPECT_EQ(probe::Player(2, 1, 0).color, QStringLiteral("Team2"));
    EXPECT_EQ(gTeam1Motion(2, 30).dt021, QString(60, u' '));
    // Building has to leave the scene marked as changed.
    EXPECT_EQ(gSceneDirty, 1);

    // Notes: texts made safe for storage.
    EXPECT_EQ(probe::NoteLines(10).mid(0, 5),
              (QStringList{QStringLiteral("it s"), QStringLiteral("q"), QStringLiteral("線３"), QString(),
                           QStringLiteral("five")}));
    EXPECT_EQ(gFrameNotes[10].dt001, 10);
    EXPECT_EQ(gFrameNotes[10].Scene_ID, PadTo(QStringLiteral("Mini01"), 35));
    EXPECT_EQ(gFrameNotes[10].dt011, 1);
    EXPECT_EQ(gFrameNotes[10].dt012, 2);
    EXPECT_EQ(Trim(gFrameNotes[10].dt013), QStringLiteral("コメント"));

    // Spaces.
    EXPECT_EQ(gSpaces(0, 10).Space_KeyFr, 1);
    EXPECT_EQ(gSpaces(0, 10).Space_Disp, 1);
    EXPECT_EQ(gSpaces(0, 10).Space_Y2, 4.0f);
    EXPECT_EQ(gSpaces(1, 10).Space_KeyFr, 0);
    EXPECT_EQ(gSpaces(1, 10).Space_Disp, 1);
    EXPECT_EQ(gSpaces(1, 10).Space_X1, 5.0f);

    // The dump names what is there.
    const QString dump = probe::DumpScene({10});
    EXPECT_TRUE(dump.contains(QStringLiteral("key points: 0 10 30"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("team 1 player 2 (-10, 5) facing 22"))) << dump.toStdString();
}

// The side is copied from the pitch view at the moment of the call, so the view has to be set
// before the key point. With the view untouched, the mini lesson stores 1 and 0 in the same
// fields.
TEST_F(Builder, KeyPointsStoreThePitchSideInForce)
{
    gPitchView.gMirrorLR = -1;
    gPitchView.gHalfTurn = 1;
    TimeKeyData(40, 0, 0, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(gTimePoints[40].dt017, -1);
    EXPECT_EQ(gTimePoints[40].dt018, 1);
}

// Unlike TimeKeyData, a blank title here is stored as 40 blanks although the header has a name to
// offer. One call sets both the key point and the ball.
TEST_F(Builder, TimeKeyBallDataTakesTheTextsAsPassed)
{
    gSceneHeader.dt023 = PadTo(QStringLiteral("Name"), 60);
    // Set beforehand to show that the call leaves the section mark and dt010 as they were.
    gTimePoints[12].dt006 = 1;
    gTimePoints[12].dt010 = 3;
    TimeKeyBallData(12, 4, -2, QStringLiteral(" "), QString(), QStringLiteral("Gray"), QStringLiteral("one"),
                    QStringLiteral("two"));
    EXPECT_EQ(gTimePoints[12].dt002, 1);
    EXPECT_EQ(gTimePoints[12].dt007, QString(40, u' '));
    EXPECT_EQ(gTimePoints[12].dt006, 1);
    EXPECT_EQ(gTimePoints[12].dt010, 3.0f);
    EXPECT_TRUE(probe::BallAt(12, 4, -2));
    EXPECT_EQ(gBallFrames[12].dt022, QStringLiteral("Gray"));
    EXPECT_EQ(Trim(gBallFrames[12].dt019), QStringLiteral("two"));
}

// The header's name field holds 60 characters and takes all 50, but a section title holds 40, so
// the fallback must cut the name and not overrun the field.
TEST_F(Builder, LongSceneNameIsCutForTheSectionTitle)
{
    const QString longName = QString(50, u'長');
    GameSceneDataSet(QStringLiteral("S"), longName, QString(), 5, 100, 0);
    TimeKeyData(0, 1, 0, QStringLiteral(" "), QStringLiteral(" "));
    EXPECT_EQ(gTimePoints[0].dt007, QString(40, u'長'));
}

TEST_F(Builder, ExportedCallsWithoutTheirLastArgumentRead)
{
    // Values other than the defaults, so that the checks prove the omitted arguments are written
    // and not merely skipped.
    gSceneHeader.dt042 = 2;
    gSceneHeader.dt043 = QStringLiteral("フットサル");
    GameSceneDataSet(QStringLiteral("S"), QStringLiteral("t"), QStringLiteral("s"), 5, 100);
    GameSceneDataControlSet(QStringLiteral("k"), QStringLiteral("l"), QString(40, u'0'));
    Team2PlayerName(3, 9, QStringLiteral("n"), QStringLiteral("n"), QStringLiteral("MF"), QString());
    EXPECT_EQ(gSceneHeader.dt042, 0);
    EXPECT_EQ(gSceneHeader.dt043, QStringLiteral("標準ピッチ"));
    EXPECT_EQ(gTeam2Header[3].dt018, 1);
}

TEST_F(Builder, PitchSizeByCategory)
{
    // Category 2 has no pitch size of its own: its expected 1 and 2 are the values put into the
    // header just before the call, which must survive.
    const struct { short category; float length; float width; } cases[] = {
        {3, 37, 28}, {5, 40, 20}, {8, 68, 50}, {11, 105, 68}, {2, 1, 2},
    };
    for (const auto& c : cases) {
        gGameCategory = c.category;
        // Put back on each pass; otherwise the size of the previous category could pass for an
        // untouched one.
        gSceneHeader.dt019 = 1;
        gSceneHeader.dt020 = 2;
        GameSceneDataSet(QStringLiteral("S"), QString(), QString(), 5, 100, 0);
        EXPECT_EQ(gSceneHeader.dt019, c.length) << c.category;
        EXPECT_EQ(gSceneHeader.dt020, c.width) << c.category;
        EXPECT_EQ(gSceneHeader.dt018, float(c.category));
    }
}

// With the build mode at 1, GameSceneDataSet still fills the header and also keeps the title and
// subtitle for later sections. The control, explanation and information calls leave the blank
// header from SetUp as it is.
TEST_F(Builder, HeaderProceduresOtherThanTheFirstActOnlyInNormalMode)
{
    gBuildMode = 1;
    MiniLessonHeader();
    EXPECT_EQ(Trim(gSceneHeader.dt023), QStringLiteral("ミニ練習"));
    EXPECT_EQ(gSceneHeader.dt034, PadTo(QStringLiteral("PAT"), 40));
    EXPECT_EQ(gBuildTitle, QStringLiteral("ミニ練習"));
    EXPECT_EQ(gBuildSubtitle, QStringLiteral("壁パス"));
    EXPECT_EQ(Trim(gSceneHeader.dt032), QString());
    EXPECT_EQ(Trim(gSceneHeader.dt033), QString());
    // The default of forty zeros, not the 0011... string the lesson passed.
    EXPECT_EQ(gSceneHeader.dt050, QString(40, u'0'));
    EXPECT_EQ(gSceneHeader.dt025, QStringLiteral(" "));
    EXPECT_EQ(gSceneHeader.dt037, QStringLiteral(" "));
}

// Two mappings are at work. A source point gets the next free point from the part's start, and a
// source player gets a number by first appearance, which then picks an entry of the roster list.
TEST_F(Builder, AppendModePacksALessonIntoASlot)
{
    // Board roster named in append mode: team 1 slots 3, 5, 7; team 2 slot 2.
    BeginAppendBuild();
    // The list is filled in call order from index 1, so it reads 3, 5, 7 whatever the slots are.
    for (short slot : {3, 5, 7})
        Team1PlayerName(slot, slot, QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("MF"), QString(), 1);
    Team2PlayerName(2, 2, QStringLiteral("Q"), QStringLiteral("Q"), QStringLiteral("DF"), QString(), 1);
    EXPECT_EQ(gBuildTeam1Count, 3);
    EXPECT_EQ(gBuildTeam1List[1], 3);
    EXPECT_EQ(gBuildTeam1List[3], 7);
    EXPECT_EQ(gBuildTeam2List[1], 2);
    // Offered to sections whose own texts are empty, in place of the header's texts used in normal
    // mode.
    gBuildTitle = QStringLiteral(" 作戦 ");
    gBuildSubtitle = QStringLiteral("副題");

    // A lesson merged into the slot starting at point 20.
    BeginAppendPart(20);
    // Key points must precede the data that belongs to them: they fill the step map with 0 to 20,
    // 15 to 21 and 40 to 22, and the calls below look their points up there.
    TimeKeyData(0, 1, 0, QString(), QString());
    TimeKeyData(15, 0, 2.0f, QStringLiteral("T15"), QStringLiteral("S15"));
    TimeKeyBallData(40, 1, 2, QStringLiteral("TB"), QStringLiteral("SB"), QStringLiteral("Red"), QString(),
                    QString());
    BallPosData(0, -5, -5, QStringLiteral("White"), QString(), QString());
    BallPosData(15, 3, 4, QStringLiteral("White"), QString(), QString());
    Team1PlayerPos(9, 15, 1, 1, 90);   // first source player of team 1 -> slot 3
    Team1PlayerPos(4, 40, 2, 2, 0);    // second -> slot 5
    Team1PlayerPos(9, 0, 6, 6, 45);    // same source player -> slot 3 again
    Team2PlayerPos(6, 0, -1, -1, 180); // first of team 2 -> slot 2
    Team2PlayerPos(8, 0, -2, -2, 180); // second of team 2: no roster entry -> slot 0
    SceneDataToTable(15, QStringLiteral("n"), QString(), QString(), QString(), QString());

    // Point 0 belongs to the cleared scene; the part itself adds 20 to 22.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 20, 21, 22}));
    EXPECT_EQ(gBuildStepMap[0], 20);
    EXPECT_EQ(gBuildStepMap[15], 21);
    EXPECT_EQ(gBuildStepMap[40], 22);
    EXPECT_EQ(gBuildStepCount, 3);
    EXPECT_EQ(probe::SectionTitle(20), QStringLiteral("作戦"));
    EXPECT_EQ(probe::SectionSubtitle(20), QStringLiteral("副題"));
    EXPECT_EQ(gTimePoints[20].dt006, 1);
    // Both points carry 20, the start of the part, not their own number.
    EXPECT_EQ(gTimePoints[20].dt009, 20);
    EXPECT_EQ(gTimePoints[21].dt009, 20);
    EXPECT_EQ(gTimePoints[21].dt010, 2.0f);
    EXPECT_EQ(probe::SectionTitle(22), QStringLiteral("TB"));
    EXPECT_TRUE(probe::BallAt(20, -5, -5));
    EXPECT_TRUE(probe::BallAt(21, 3, 4));
    EXPECT_TRUE(probe::BallAt(22, 1, 2));
    EXPECT_TRUE(probe::PlayerAt(1, 3, 21, 1, 1, 90));
    EXPECT_TRUE(probe::PlayerAt(1, 5, 22, 2, 2, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 3, 20, 6, 6, 45));
    EXPECT_TRUE(probe::PlayerAt(2, 2, 20, -1, -1, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 0, 20, -2, -2, 180));
    EXPECT_EQ(probe::Player(1, 9, 15).shown, 0);  // nothing at the source slot and point
    EXPECT_EQ(probe::NoteLines(21).first(), QStringLiteral("n"));
    EXPECT_EQ(gFrameNotes[21].dt001, 21);
    // Holds the order of first appearance and not the slot: player 9 is number 1, and entry 1 of
    // the roster list is slot 3.
    EXPECT_EQ(gBuildTeam1Map[9], 1);
    EXPECT_EQ(gBuildTeam1Map[4], 2);
}

// A part has ten points. Twelve key points are sent: the first ten take 20 to 29, and the last two
// land on 29 again instead of spilling into the next part.
TEST_F(Builder, AppendModeFillsPointsBaseToBasePlusNine)
{
    BeginAppendBuild();
    BeginAppendPart(20);
    for (short k = 0; k < 12; ++k)
        TimeKeyData(static_cast<short>(k * 5), 0, 0, QStringLiteral("k%1").arg(k), QStringLiteral("s"));
    std::vector<int> expected;
    for (int p = 20; p <= 29; ++p)
        expected.push_back(p);
    auto keys = probe::KeyPoints();
    keys.erase(keys.begin());  // point 0 of the cleared scene
    EXPECT_EQ(keys, expected);
    for (short k = 0; k < 10; ++k)
        EXPECT_EQ(gBuildStepMap[k * 5], 20 + k) << k;
    // Source points 45, 50 and 55 share target 29, so data sent for any of them would meet there.
    EXPECT_EQ(gBuildStepMap[50], 29);
    EXPECT_EQ(gBuildStepMap[55], 29);
    EXPECT_EQ(probe::SectionTitle(29), QStringLiteral("k11"));  // the last one wins
    // The count stops at 9 because it is the offset of the next point, and 20 + 9 is the last one
    // allowed.
    EXPECT_EQ(gBuildStepCount, 9);
}

// Entries 1 to 17 of the list can be used. An eighteenth player is left out of the list, but that
// does not stop the roster record from being written.
TEST_F(Builder, RosterListStopsAtSeventeen)
{
    BeginAppendBuild();
    for (short n = 1; n <= 18; ++n)
        Team1PlayerName(n, 0, QStringLiteral("x"), QString(), QString(), QString(), 0);
    EXPECT_EQ(gBuildTeam1Count, 17);
    EXPECT_EQ(gBuildTeam1List[17], 17);
    EXPECT_EQ(Trim(gTeam1Header[18].dt006), QStringLiteral("x"));  // the header is still written

    // Normal mode never appends.
    EndBuildRun();
    Team1PlayerName(3, 0, QStringLiteral("y"), QString(), QString(), QString(), 0);
    EXPECT_EQ(gBuildTeam1Count, 0);
}

TEST_F(Builder, FacingsRoundHalfToEven)
{
    // Ties go to the even neighbour on both sides of zero: 22.5 and -22.5 give 22 and -22, while
    // 23.5 and -23.5 give 24 and -24.
    const struct { float in; short out; } cases[] = {
        {22.5f, 22}, {23.5f, 24}, {0.5f, 0}, {1.5f, 2}, {-22.5f, -22}, {-23.5f, -24}, {359.6f, 360}, {89.4f, 89},
    };
    for (const auto& c : cases) {
        Team2PlayerPos(4, 50, 0, 0, c.in);
        EXPECT_EQ(gTeam2Motion(4, 50).dt011, c.out) << c.in;
    }
}

// Only the sign of the across coordinate and of the facing changes; lengthwise positions stay. A
// facing of 90 becomes -90 and is not brought back to 270.
TEST_F(Builder, MirrorSceneNegatesAcrossAndFacings)
{
    Team1PlayerPos(3, 10, 12, 7, 90);
    Team1PlayerCurvePos(3, 10, 1, 4);
    // The highest player and point that mirroring has to reach.
    Team2PlayerPos(17, 100, -3, -8, 270);
    // Slots 18 and 0 lie just outside the mirrored players on either side, so these values must
    // come through unchanged.
    gTeam1Motion(18, 10).dt008 = 5;
    gTeam1Motion(0, 10).dt011 = 45;
    BallPosData(10, 2, 3, QStringLiteral("White"), QString(), QString());
    BallCurvePos(10, 1, 6, QString(), QString(), QString());
    SceneSpaceSet(0, 10, 1, 2, 3, 4);

    MirrorScene();
    EXPECT_TRUE(probe::PlayerAt(1, 3, 10, 12, -7, -90));
    EXPECT_EQ(probe::Player(1, 3, 10).controlY, -4.0f);
    EXPECT_EQ(probe::Player(1, 3, 10).controlX, 1.0f);
    EXPECT_TRUE(probe::PlayerAt(2, 17, 100, -3, 8, -270));
    EXPECT_EQ(gTeam1Motion(18, 10).dt008, 5.0f);  // players 1..17 only
    EXPECT_EQ(gTeam1Motion(0, 10).dt011, 45);
    EXPECT_TRUE(probe::BallAt(10, 2, -3));
    EXPECT_EQ(probe::Ball(10).controlY, -6.0f);
    EXPECT_EQ(gSpaces(0, 10).Space_Y1, 2.0f);  // spaces are left alone
}

TEST_F(Builder, OutOfRangeArgumentsRaiseAnError)
{
    EXPECT_THROW(TimeKeyData(101, 0, 0, QString(), QString()), AppError);
    EXPECT_THROW(Team1PlayerPos(31, 0, 0, 0, 0), AppError);
    EXPECT_THROW(SceneSpaceSet(11, 0, 0, 0, 0, 0), AppError);
    // The player and point are valid here; it is the facing that fails, being beyond 32767, the
    // most a 16-bit short can hold.
    EXPECT_THROW(Team1PlayerPos(1, 0, 0, 0, 40000.0f), AppError);
    BeginAppendBuild();
    BeginAppendPart(0);
    // No roster was named, so the accepted calls go to slot 0; what runs out is the numbering of
    // source players.
    for (short n = 0; n <= 16; ++n)
        Team1PlayerPos(n, 0, 0, 0, 0);  // 17 distinct source players use up the list
    EXPECT_THROW(Team1PlayerPos(17, 0, 0, 0, 0), AppError);
    // A second new player fails in the same way, so the first failure did not make room.
    EXPECT_THROW(Team1PlayerPos(18, 0, 0, 0, 0), AppError);
}

// Leaves every kind of build state in use, then fails inside a run. Without the clean-up, later
// calls would still be redirected to points from 30 on.
TEST_F(Builder, EveryRunEndsInNormalMode)
{
    BeginAppendBuild();
    Team1PlayerName(4, 0, QString(), QString(), QString(), QString(), 0);
    BeginAppendPart(30);
    TimeKeyData(0, 0, 0, QString(), QString());
    try {
        // Its end must restore normal mode even when an exception unwinds it; the mode is set
        // again inside the scope, so the 0 checked below comes from that end.
        BuildRunScope run;
        gBuildMode = 1;
        // Point 101 is out of range, which raises the error.
        Team1PlayerPos(1, 101, 0, 0, 0);
    } catch (const AppError&) {
    }
    EXPECT_EQ(gBuildMode, 0);
    EXPECT_EQ(gBuildTeam1Count, 0);
    EXPECT_EQ(gBuildTeam1List[1], 0);
    EXPECT_EQ(gBuildStepBase, 0);
    EXPECT_EQ(gBuildStepCount, 0);
    EXPECT_EQ(gBuildStepMap[0], 0);
    // The next build writes where it is told.
    TimeKeyData(5, 0, 0, QString(), QString());
    EXPECT_EQ(gTimePoints[5].dt002, 1);
}

TEST_F(Builder, TimeScaledModeLaysPartsOneAfterAnother)
{
    // Written directly, as no header call is made; empty section texts take these two.
    gSceneHeader.dt023 = PadTo(QStringLiteral("通し"), 60);
    gSceneHeader.dt024 = PadTo(QStringLiteral("副題"), 60);
    BeginTimeScaledBuild();

    // First part: every fifth of a point, from point 0.
    BeginTimeScaledPart(0, 0.2f, 20);
    // With the factor 0.2, points 0, 25 and 50 become 0, 5 and 10, well below the limit of 20.
    for (short p : {0, 25, 50})
        TimeKeyData(p, p == 0 ? 1 : 0, 3, QString(), QString());
    Team1PlayerPos(10, 25, -30, 4, 180);
    // Second part from point 25; 30 x 0.15 is 4.5 and rounds to 4.
    BeginTimeScaledPart(25, 0.15f, 40);
    // Added to the start at 25: 65 gives 9.75, so 35; 87 gives 13.05, so 38; 100 gives 15, so 40.
    // The tie at 30 needs a float product, since 0.15f is slightly above 0.15 and a wider product
    // would round up to 5.
    for (short p : {0, 30, 65, 87, 100})
        TimeKeyData(p, p == 0 ? 1 : 0, 2, p == 0 ? QStringLiteral("二") : QString(), QString());
    BallPosData(65, -32, 6, QStringLiteral("Red"), QString(), QString());
    Team2PlayerPos(3, 30, -38, 7, 250);
    SceneDataToTable(30, QStringLiteral("壁パスを出す。"), QString(), QString(), QString(), QString());
    // Points that round onto a used point move on past it; points beyond the
    // part's limit are held at the limit.
    BeginTimeScaledPart(41, 0.01f, 45);
    // All three round to an offset of 0, so they take 41, then 42, then 43.
    for (short p : {0, 10, 20})
        TimeKeyData(p, 0, 2, QString(), QString());
    BeginTimeScaledPart(46, 1.0f, 48);
    // Offsets 5 and 6 would reach 51 and 52; both are held at 48 and share it.
    for (short p : {0, 5, 6})
        TimeKeyData(p, 0, 2, QString(), QString());

    EXPECT_EQ(probe::KeyPoints(),
              (std::vector<int>{0, 5, 10, 25, 29, 35, 38, 40, 41, 42, 43, 46, 48}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 25}));
    EXPECT_EQ(gTimePoints[29].dt009, 25);
    // Here the count holds the last point used, unlike the offset it holds in append mode.
    EXPECT_EQ(gBuildStepCount, 48);
    // Ball, notes and players follow their key point; players keep their slots.
    EXPECT_TRUE(probe::PlayerAt(1, 10, 5, -30, 4, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 3, 29, -38, 7, 250));
    // Players are not renumbered in this mode, so the roster counts stay at zero.
    EXPECT_EQ(gBuildTeam1Count, 0);
    EXPECT_EQ(gBuildTeam2Count, 0);
    EXPECT_TRUE(probe::BallAt(35, -32, 6));
    EXPECT_EQ(probe::Ball(35).color, QStringLiteral("Red"));
    EXPECT_EQ(probe::NoteLines(29).value(0), QStringLiteral("壁パスを出す。"));
    // Empty section texts take the header's title and subtitle.
    EXPECT_EQ(probe::SectionTitle(5), QStringLiteral("通し"));
    EXPECT_EQ(probe::SectionSubtitle(5), QStringLiteral("副題"));
    EXPECT_EQ(probe::SectionTitle(25), QStringLiteral("二"));

    // Must clear the limit and the factor as well as the mode.
    EndBuildRun();
    EXPECT_EQ(gBuildMode, 0);
    EXPECT_EQ(gBuildStepLimit, 0);
    EXPECT_EQ(gBuildTimeScale, 0.0f);
}
