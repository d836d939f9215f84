/*
 * Exercises saving, overwriting, copying and reloading a scene through global program state, with
 * the database and the folder of digitise files as the other end. A typical test fills the
 * globals, calls one of the save functions, then checks the header left in gSceneHeader, the rows
 * counted per table and the messages shown. For a round trip it takes a SceneCopy after the save,
 * wipes the globals through reload() and compares what came back. Failures are provoked with a
 * trigger, a repeated id or a folder in the journal's place, and the stored scene, header and
 * files must then be as before. State is global, so the fixture resets it around each test.
 */
#include "scene/DigitizeTable.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "board/BoardStepCopy.h"
#include "scene/Builder.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "platform/Cp932.h"
#include "store/DigitizeFile.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "support/SmallScene.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Everything of the current scene a save stores, read back for comparison.
struct SceneCopy {
    // Take() fills these fields by position, so their order is part of its contract. Neighbours
    // such as team1 and team2, or roster1 and roster2, share a type, and swapping them would still
    // compile.
    SceneArray<TimePointRec> timePoints;
    SceneArray<FrameNoteRec> notes;
    SceneArray<BallFrameRec> ball;
    SceneGrid<PlayerMotionRec> team1, team2;
    SceneArray<PlayerHeaderRec> roster1, roster2;
    SceneGrid<SpaceRec> spaces;
    SceneArray<AreaRec> areas;
    SceneArray<LinkLineRec> links;

    static SceneCopy Take()
    {
        return {gTimePoints,  gFrameNotes,  gBallFrames, gTeam1Motion,  gTeam2Motion,
                gTeam1Header, gTeam2Header, gSpaces,     gAreaSettings, gLinkLines};
    }
};

// Resets the program state and opens a scene store before each test. The wait window is replaced
// by two counters, so a test can check both that it was shown and that it was hidden again.
class SceneSave : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    int waitShown = 0;
    int waitHidden = 0;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        SetWaitWindow([this] { ++waitShown; }, [this] { ++waitHidden; });
        test::OpenOwnSceneStore();
    }
    void TearDown() override
    {
        // The callbacks hold a pointer to this fixture, so they are taken out before it is
        // destroyed; a later call would otherwise write into a dead object.
        SetWaitWindow({}, {});
        SetClockForTest({});
        kv::test::ResetProgramState();
    }

    // A built-in scene: key points 0, 40 and 70 (a section start), curves,
    // free spaces, notes, areas and link lines.
    static void buildScene()
    {
        ClearSceneData();
        ClearFrameNotes(100);
        NewSceneHeader();
        GameSceneDataSet(QStringLiteral("Lesson01"), QStringLiteral("壁パス"), QStringLiteral("基本"), 8.0, 100, 0);
        TimeKeyData(0, 1, 3.0f, QString(), QString());
        TimeKeyData(40, 0, 3.0f, QStringLiteral("前半"), QString());
        TimeKeyData(70, 1, 2.5f, QStringLiteral("後半"), QStringLiteral("副"));
        BallPosData(0, 0, 0, QStringLiteral("Blue"), QStringLiteral("蹴る"), QString());
        BallCurvePos(0, 5, 10, QString(), QString(), QString());
        BallPosData(40, 10, 5, QStringLiteral("Blue"), QString(), QString());
        BallPosData(70, 20, -5, QStringLiteral("Red"), QString(), QString());
        Team1PlayerName(1, 9, QStringLiteral("山田"), QStringLiteral("Y"), QStringLiteral("FW"), QString(), 3);
        Team1PlayerPos(1, 0, -10, 0, 0);
        Team1PlayerCurvePos(1, 0, -8, 4);
        Team1PlayerPos(1, 40, -5.25f, 3.5f, 45);
        Team1PlayerPos(1, 70, 0.125f, -7, 271);
        Team2PlayerPos(2, 0, 10, 0, 180);
        Team2PlayerPos(2, 40, 12, -2.75f, -90);
        Team2PlayerPos(2, 70, 30, 20, 359);
        SceneSpaceSet(0, 40, 10, 5, 6, 4);
        SceneSpaceToTable(0, 40, 1, 10, 5, 6, 4);
        SceneSpaceSet(4, 70, -10, 2, 3, 3);
        SceneDataToTable(40, QStringLiteral("一"), QStringLiteral("二"), QString(), QString(), QStringLiteral("五"));
        SceneNoteModeSet(40, 1, 1, QStringLiteral("注"));
        gAreaSettings[2] = AreaRec{1, 1, 2, 3, 4, 5, 6};
        // Areas are stored for indexes 0 to 9 and link lines for 0 to 15. This entry and
        // gLinkLines[16] lie one past those ranges on purpose, so that a test can see they do not
        // come back from the store.
        gAreaSettings[10] = AreaRec{1, 9, 9, 9, 9, 9, 9};
        gLinkLines[15] = LinkLineRec{1, 1, 2, 2, 3};
        gLinkLines[16] = LinkLineRec{1, 1, 1, 1, 1};
        RecalcMotion();
        // A source value that makes a save as new draw fresh scaling factors. The test that
        // expects the factors to be kept sets 0 here instead.
        gDataSource = 21;
        gSceneSeconds = 8;
    }

    // Counts a scene's rows in one table. The stored ids are padded with blanks and the query
    // trims them, so the id passed in must be trimmed already. The table name is put into the text
    // because SQL cannot bind a name as a parameter.
    static qint64 count(const QString& table, const QString& id)
    {
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE RTRIM(Scene_ID) = ?").arg(table), {id});
        // COUNT gives one row even when nothing matches, so a missing scene reads as 0.
        c.Next();
        return c.Value(QStringLiteral("n")).toLongLong();
    }

    // The fields follow the order in which counts() lists its tables. The expected values in the
    // tests are written by position too, so a new field has to be added in all those places alike.
    struct RowCounts {
        qint64 header, notes, roster, timePoints, ball, motion, areas, links, spaces;
        bool operator==(const RowCounts&) const = default;
    };
    static RowCounts counts(const QString& id)
    {
        return {count("PwData05Tbl01", id), count("PwData05Tbl02", id), count("PwData05Tbl03", id),
                count("PwData05Tbl04", id), count("PwData05Tbl05", id), count("PwData05Tbl06", id),
                count("PwData05Tbl07", id), count("PwData05Tbl08", id), count("Space", id)};
    }

    // The stored scene loaded again into a wiped scene (header kept).
    static void reload()
    {
        // Copied before the reset, which wipes the global header; without the copy there would be
        // no Scene_ID to load by, and id() would no longer name the scene.
        const SceneHeader h = gSceneHeader;
        ResetSceneState();
        // The same installation id that the expected scene ids carry, put back after the reset so
        // that saves made after a reload run under it too.
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gSceneHeader = h;
        LoadScene(gUserDb, Trim(h.Scene_ID), 17);
    }

    static QString id() { return Trim(gSceneHeader.Scene_ID); }
};

void expectSameScene(const SceneCopy& a, const SceneCopy& b)
{
    for (int p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        const TimePointRec& ta = a.timePoints[p];
        const TimePointRec& tb = b.timePoints[p];
        EXPECT_EQ(ta.dt002, tb.dt002);
        EXPECT_EQ(ta.dt006, tb.dt006);
        EXPECT_EQ(Trim(ta.dt007), Trim(tb.dt007));
        EXPECT_EQ(Trim(ta.dt008), Trim(tb.dt008));
        EXPECT_EQ(ta.dt009, tb.dt009);
        EXPECT_EQ(ta.dt010, tb.dt010);
        EXPECT_EQ(ta.dt011, tb.dt011);
        EXPECT_EQ(ta.dt012, tb.dt012);
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(Trim(a.notes[p].Line(k)), Trim(b.notes[p].Line(k)));
        EXPECT_EQ(a.notes[p].dt011, b.notes[p].dt011);
        EXPECT_EQ(Trim(a.notes[p].dt013), Trim(b.notes[p].dt013));
        const BallFrameRec& ba = a.ball[p];
        const BallFrameRec& bb = b.ball[p];
        EXPECT_EQ(ba.dt003, bb.dt003);
        EXPECT_EQ(ba.dt004, bb.dt004);
        EXPECT_EQ(ba.dt006, bb.dt006);
        EXPECT_EQ(ba.dt007, bb.dt007);
        EXPECT_EQ(Trim(ba.dt018), Trim(bb.dt018));
        EXPECT_EQ(Trim(ba.dt022), Trim(bb.dt022));
        for (int n = 1; n <= 17; ++n) {
            for (int team : {1, 2}) {
                const PlayerMotionRec& ma = team == 1 ? a.team1(n, p) : a.team2(n, p);
                const PlayerMotionRec& mb = team == 1 ? b.team1(n, p) : b.team2(n, p);
                // Team and player in one number: 203 in a failure message is player 3 of team 2.
                SCOPED_TRACE(team * 100 + n);
                // Positions may differ by up to 0.001, while the motion fields below must match
                // exactly.
                EXPECT_NEAR(ma.dt007, mb.dt007, 1e-3);
                EXPECT_NEAR(ma.dt008, mb.dt008, 1e-3);
                EXPECT_EQ(ma.dt011, mb.dt011);
                EXPECT_EQ(ma.dt010, mb.dt010);
                EXPECT_EQ(ma.dt016, mb.dt016);
                EXPECT_EQ(ma.dt017, mb.dt017);
                EXPECT_EQ(ma.dt023, mb.dt023);
            }
        }
        for (int s = 0; s <= 4; ++s)
            EXPECT_EQ(a.spaces(s, p), b.spaces(s, p)) << "slot " << s;
    }
    for (int n = 1; n <= 17; ++n) {
        EXPECT_EQ(Trim(a.roster1[n].dt006), Trim(b.roster1[n].dt006)) << n;
        EXPECT_EQ(a.roster1[n].dt018, b.roster1[n].dt018) << n;
        EXPECT_EQ(Trim(a.roster2[n].dt001), Trim(b.roster2[n].dt001)) << n;
    }
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(a.areas[i], b.areas[i]) << i;
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(a.links[i], b.links[i]) << i;
}

TEST_F(SceneSave, SaveAsThenLoadGivesTheSameScene)
{
    buildScene();
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("  保存した場面 ")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Taken after the save, not before, because a save as new can itself change the scene, for
    // instance by giving point 0 a time of its own.
    const SceneCopy saved = SceneCopy::Take();
    const SceneHeader h = gSceneHeader;
    EXPECT_TRUE(id().startsWith(QStringLiteral("GmScT01240305070809")));
    EXPECT_EQ(Trim(h.dt023), QStringLiteral("保存した場面"));
    EXPECT_EQ(Trim(h.dt024), QStringLiteral("テーマ　戦術分析の作成"));
    EXPECT_EQ(Trim(h.Game_ID), QStringLiteral("GameTacticsT01"));
    // With no scene numbered yet the new one gets 1, and its dt002 is that number plus 0.1.
    EXPECT_EQ(h.dt001, 1);
    EXPECT_FLOAT_EQ(h.dt002, 1.1f);
    for (float f : {h.dt015, h.dt016, h.dt017}) {  // drawn anew for built-in content
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 4.0f);
    }
    EXPECT_EQ(gSceneOpenMode, 2);
    EXPECT_EQ(gDataSource, 1);
    EXPECT_EQ(gSceneListStale, 1);
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_EQ(waitShown, 1);
    EXPECT_EQ(waitHidden, 1);

    // Key points 0, 40 and 70 give 3 note, time-point and ball rows. The two rosters of 17 give 34
    // rows, and motion has one row per player and key point, 34 * 3 = 102. Areas (10) and link
    // lines (16) do not depend on key points; spaces take 5 slots * 3 = 15.
    const RowCounts expected{1, 3, 34, 3, 3, 34 * 3, 10, 16, 5 * 3};
    EXPECT_EQ(counts(id()), expected);

    reload();
    expectSameScene(saved, SceneCopy::Take());
    // The entries set past the stored range are back at their reset values, which for a link line
    // means -1 in dt003.
    EXPECT_EQ(gAreaSettings[10], AreaRec{});
    EXPECT_EQ(gLinkLines[16].dt003, -1);
}

// Point 0 alone is a key point in a cleared scene, so each table that goes by key point holds its
// smallest share: 34 motion rows and 5 space rows.
TEST_F(SceneSave, APointZeroSceneWritesTheBareRowCounts)
{
    ClearSceneData();
    gSceneOpenMode = 1;
    gSelCategoryKey = QStringLiteral("All");
    gSelThemeList = QStringLiteral("Basic1");
    gSceneSeconds = 5;
    ASSERT_TRUE(SaveNewScene(QStringLiteral("新しい場面")));
    EXPECT_EQ(counts(id()), (RowCounts{1, 1, 34, 1, 1, 34, 10, 16, 5}));
    EXPECT_EQ(gSceneOpenMode, 2);
    EXPECT_EQ(Trim(gSceneHeader.dt032), QStringLiteral("All"));
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("Basic1"));
    EXPECT_EQ(gSceneHeader.dt007, 5.0);

    // Saved again (no longer new): only the detail rows are written again.
    const SceneHeader h = gSceneHeader;
    gTimePoints[50].dt002 = 2;  // a key flag 2 gets note, time-point and ball rows only
    gDigitizePicPath[50] = QStringLiteral("photo.jpg");
    int written = 0;
    // The count would rise on any call; it must stay 0, since the only photo belongs to a point
    // with key flag 2.
    gWritePitchImageFileHook = [&](const QString&, int) { return ++written; };
    ASSERT_TRUE(SaveNewScene(QStringLiteral("ignored")));
    // The first save left open mode 2, so this one overwrites: the name passed in is not used and
    // the whole header stays equal.
    EXPECT_EQ(gSceneHeader, h);
    // Point 50 raises notes, time points and ball from 1 to 2, while motion stays at 34 and spaces
    // at 5.
    EXPECT_EQ(counts(id()), (RowCounts{1, 2, 34, 2, 2, 34, 10, 16, 5}));
    EXPECT_EQ(written, 0);  // its photo makes no digitise file
}

// A load turns key flag 2 into 1. The next overwrite therefore treats point 30 as a full key point
// and stores the motion and space rows that the first save left out: 34 * 2 = 68 and 5 * 2 = 10.
TEST_F(SceneSave, StoredKeyFlagTwoIsSavedWithEveryTableAfterALoad)
{
    ClearSceneData();
    gSceneOpenMode = 1;
    gTimePoints[30].dt002 = 2;
    ASSERT_TRUE(SaveNewScene(QStringLiteral("k")));
    reload();
    EXPECT_EQ(gTimePoints[30].dt002, 1);
    ASSERT_TRUE(OverwriteScene());
    EXPECT_EQ(counts(id()).motion, 34 * 2);
    EXPECT_EQ(counts(id()).spaces, 5 * 2);
}

TEST_F(SceneSave, AFailureInTheMiddleLeavesTheStoredSceneWhole)
{
    buildScene();
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("元")));
    const QString digitize = gDigitizeFolder + id() + QStringLiteral("Digitize.csv");
    {
        QFile f(digitize);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const RowCounts before = counts(id());
    const SceneHeader header = gSceneHeader;
    // A statement that fails on purpose: the motion row of point 70.
    gUserDb.Exec(QStringLiteral("CREATE TRIGGER fail_on_purpose BEFORE INSERT ON PwData05Tbl06 "
                                "WHEN NEW.PwData05Tbl06_dt005 = 70 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // Writes different content from the "old" file above, so the check after the failure can tell
    // whether the stored file was replaced.
    gWritePitchImageFileHook = [](const QString& path, int) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("new");
        return 1;
    };
    // Point 40 is a key point, so this photo gives the save a digitise file to write; without it
    // the file check below would prove nothing.
    gDigitizePicPath[40] = QStringLiteral("photo.jpg");

    BallPosData(40, 33, 33, QStringLiteral("Blue"), QString(), QString());
    // One more key point needs 34 * 4 = 136 motion rows where 102 are stored. Stored rows are
    // written again in place, so only the extra rows are inserted; without this point the insert
    // trigger would not fire and the save would succeed.
    TimeKeyData(55, 0, 3.0f, QString(), QString());
    gSceneDirty = 1;
    EXPECT_FALSE(OverwriteScene());
    EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
    // The scene stays marked as changed, so the user's edits still count as unsaved. The header is
    // unchanged and the wait window is hidden as often as it was shown.
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(gSceneHeader, header);
    EXPECT_EQ(waitHidden, waitShown);
    EXPECT_EQ(counts(id()), before);
    {
        QFile f(digitize);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
    }
    EXPECT_EQ(QDir(gDigitizeFolder).entryList(QDir::Files).size(), 1);  // no temporary file left

    // A failing save as a new scene leaves no trace either.
    dialogs.messages.clear();
    EXPECT_FALSE(SaveSceneAs(QStringLiteral("新")));
    EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
    EXPECT_EQ(gSceneHeader, header);
    EXPECT_EQ(gSceneOpenMode, 2);
    {
        // Counted over all scenes, not by id, because the failed new scene's id is not known here.
        SceneCursor c = gUserDb.Select(QStringLiteral("SELECT COUNT(*) AS n FROM PwData05Tbl01"));
        c.Next();
        EXPECT_EQ(c.Value(QStringLiteral("n")).toLongLong(), 1);
    }

    // The stored scene still loads as it was saved.
    gUserDb.Exec(QStringLiteral("DROP TRIGGER fail_on_purpose"));
    reload();
    // The ball is back at 10, not at the 33 of the failed save, and point 55 is no key point.
    EXPECT_EQ(gBallFrames[40].dt003, 10.0f);
    EXPECT_EQ(gTimePoints[55].dt002, 0);
    // The text raised by the trigger must reach the error log, so that the cause of a failed save
    // can be traced.
    const QString log = [] {
        QFile f(ErrorLogPath());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }();
    EXPECT_TRUE(log.contains(QStringLiteral("injected"))) << log.toStdString();
}

TEST_F(SceneSave, TwoSavesInARowGetDistinctNumbersAndIds)
{
    buildScene();
    // Numbers go on from the highest one in use: 6 gives 7, then 8. The second save must not reuse
    // 7, so the first has to move the counter on.
    gMaxSceneNumber = 6;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("一")));
    const SceneHeader first = gSceneHeader;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("二")));
    EXPECT_NE(first.Scene_ID, gSceneHeader.Scene_ID);
    EXPECT_EQ(first.dt001, 7);
    EXPECT_EQ(gSceneHeader.dt001, 8);
    EXPECT_FLOAT_EQ(gSceneHeader.dt002, 8.1f);
    EXPECT_EQ(counts(Trim(first.Scene_ID)).motion, 34 * 3);
    EXPECT_EQ(counts(id()).motion, 34 * 3);
}

TEST_F(SceneSave, AnIdAlreadyStoredIsRefused)
{
    ClearSceneData();
    gSceneOpenMode = 1;
    // Read before the first save, which moves the counter on; putting it back is what forces the
    // duplicate id.
    const short counter = gUniqueIdCounter;
    ASSERT_TRUE(SaveNewScene(QStringLiteral("一")));
    const QString first = id();
    gUniqueIdCounter = counter;  // the same clock and counter make the same id
    gSceneOpenMode = 1;
    EXPECT_FALSE(SaveNewScene(QStringLiteral("二")));
    EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, gUserDbPath));
    // The refused save shares its id with the first scene, so any row it left behind would show up
    // in these counts as more than 1 and 34.
    EXPECT_EQ(counts(first).header, 1);
    EXPECT_EQ(counts(first).motion, 34);
    // Still 1, so the scene remains a new one and a further try stores it as such.
    EXPECT_EQ(gSceneOpenMode, 1);
}

TEST_F(SceneSave, SaveAsKeepsTheFactorsOfAStoredSceneAndRefusesABlankName)
{
    buildScene();
    gDataSource = 0;
    gSceneHeader.dt015 = 1.5f;
    gSceneHeader.dt016 = 2.5f;
    gSceneHeader.dt017 = 3.5f;
    // A name of blanks alone is refused before any work starts: no wait window and no message.
    EXPECT_FALSE(SaveSceneAs(QStringLiteral("   ")));
    EXPECT_EQ(waitShown, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The menu area decides the theme text and the Game_ID; with the value the other tests leave,
    // these are the tactics texts checked in SaveAsThenLoadGivesTheSameScene.
    gMenuArea = QStringLiteral("Sakusen");
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("作戦")));
    EXPECT_EQ(gSceneHeader.dt015, 1.5f);
    EXPECT_EQ(gSceneHeader.dt017, 3.5f);
    EXPECT_EQ(Trim(gSceneHeader.dt024), QStringLiteral("テーマ　作戦図の作成"));
    EXPECT_EQ(Trim(gSceneHeader.Game_ID), QStringLiteral("GameTboardT01"));
}

TEST_F(SceneSave, OverwriteMarksSectionsAfterPointZero)
{
    ClearSceneData();
    gSceneOpenMode = 1;
    ASSERT_TRUE(SaveNewScene(QStringLiteral("s")));
    ASSERT_TRUE(OverwriteScene());
    EXPECT_EQ(gSceneHeader.dt042, 0);
    // A key point after point 0 that also starts a section turns dt042 from 0 into 2 on the next
    // overwrite.
    gTimePoints[40].dt002 = 1;
    gTimePoints[40].dt006 = 1;
    gSceneDirty = 1;
    ASSERT_TRUE(OverwriteScene());
    EXPECT_EQ(gSceneHeader.dt042, 2);
    EXPECT_EQ(gSceneDirty, 0);
    // The list is emptied and read from the database again, so the last check sees the stored
    // dt042 and not the one in memory.
    gSceneCount = 0;
    gSceneList.Redim(0);
    LoadSceneHeaders(QStringLiteral(" ORDER BY PwData05Tbl01_dt002 "), 0);
    ASSERT_EQ(gSceneCount, 1);
    EXPECT_EQ(gSceneList[1].dt042, 2);
}

TEST_F(SceneSave, ASaveAsNewKeepsThePlayOfASectionOnTheHeadersTime)
{
    // Sections: point 0 on the header's 8 s, point 70 of 2.5 s to a key
    // point at 90. The editor plays the whole scene, 10.5 s, and a save as
    // new gives the header that time: the section that had none keeps its
    // 8 s.
    buildScene();
    TimeKeyData(90, 0, 0.0f, QString(), QString());
    RecalcMotion();
    // Cleared after the motion is worked out, so that point 0 has no time of its own and runs on
    // the header's 8 s: 8 + 2.5 = 10.5.
    gTimePoints[0].dt010 = 0.0f;
    gLastPoint = 100;
    ASSERT_DOUBLE_EQ(ScenePlaySeconds(), 10.5);
    gSceneSeconds = 10.5;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("区切りの場面")));
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 10.5);
    // Had point 0 stayed without a time, it would now run on the header's new 10.5 s and the scene
    // would play 10.5 + 2.5 = 13 s.
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 8.0f);
    EXPECT_FLOAT_EQ(gTimePoints[70].dt010, 2.5f);
    reload();
    // Set again because reload() resets the program state, and the play time is to be measured
    // over the same points as before.
    gLastPoint = 100;
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 8.0f);
    EXPECT_DOUBLE_EQ(ScenePlaySeconds(), 10.5);
}

TEST_F(SceneSave, ACopyIsAppendedToTheList)
{
    buildScene();
    gSceneHeader.dt002 = 3.0f;
    gMaxSceneNumber = 4;
    gSceneCount = 0;
    gSceneList.Redim(0);
    // Puts the source scene in the list as entry 1, so the copy must become entry 2; the list
    // counts from 1.
    AppendSceneListEntry();
    const QString oldId = id();
    ASSERT_TRUE(AddSceneCopy(QStringLiteral("写し")));
    EXPECT_NE(id(), oldId);
    // A copy takes its source's dt002 plus 0.1, so 3.0 gives 3.1 and it sorts just after the
    // source. Its number dt001 still comes from the highest in use, 4 + 1 = 5.
    EXPECT_FLOAT_EQ(gSceneHeader.dt002, 3.1f);
    EXPECT_EQ(gSceneHeader.dt001, 5);
    ASSERT_EQ(gSceneCount, 2);
    EXPECT_EQ(gSceneListIndex, 2);
    EXPECT_EQ(gDataSource, 2);
    EXPECT_EQ(gSceneList[2], gSceneHeader);
    EXPECT_EQ(counts(id()).timePoints, 3);
}

TEST_F(SceneSave, DigitiseFileFollowsThePhotosOfKeyPoints)
{
    buildScene();
    QStringList written;
    // Notes each call as "file name/flag" and really creates the file, because the save is
    // expected to leave it under its final name.
    gWritePitchImageFileHook = [&](const QString& path, int flag) {
        written << QFileInfo(path).fileName() + QStringLiteral("/%1").arg(flag);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("digitise");
        return 1;
    };
    gDigitizePicPath[41] = QStringLiteral("plain.jpg");  // not a key point
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("d")));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());

    gDigitizePicPath[70] = QStringLiteral("photo.jpg");
    ASSERT_TRUE(OverwriteScene());
    const QString path = gDigitizeFolder + id() + QStringLiteral("Digitize.csv");
    EXPECT_EQ(written.size(), 1);
    EXPECT_TRUE(written.value(0).endsWith(QStringLiteral("/0")));
    EXPECT_EQ(gDigitizeFilePath, path);
    EXPECT_TRUE(QFileInfo::exists(path));
    // Exactly one file may remain, so a temporary file left beside the final one would fail here.
    EXPECT_EQ(QDir(gDigitizeFolder).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    // No photo any more: the read-only old file goes too.
    QFile(path).setPermissions(QFileDevice::ReadOwner);
    gDigitizePicPath[70].clear();
    // This overwrite has to delete a read-only file, which Windows refuses until the attribute is
    // cleared.
    ASSERT_TRUE(OverwriteScene());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

TEST_F(SceneSave, ThePhotoMappingOfEachKeyPointSurvivesASaveAndAReload)
{
    // Installs the real reader and writer, since this test checks the file's content and not just
    // that it is written.
    InstallDigitizeFileHooks();
    buildScene();
    DigitizeTableClear();
    for (int p : {40, 70}) {
        gDigitizePicPath[p] = QStringLiteral("/photos/試合%1.jpg").arg(p);
        // Sevenths have no finite decimal form, so digits lost on the way through the text file
        // show up. Each column also gets its own value, for point 40 and column 3 about 40.4286,
        // which exposes swapped columns.
        for (int c = 1; c <= 46; ++c)
            gDigitizeTbl[p][c] = p + c / 7.0;
        gDigitizeTbl[p][29] = 1;
        gDigitizeTbl[p][30] = 2;
    }
    // Row 101 lies past the last point, 100; only these columns of it are filled, and they must
    // survive as well.
    for (int c : {23, 24, 25, 28, 29, 30})
        gDigitizeTbl[101][c] = 100.0 + c;
    RecalcMotion();
    const auto table = gDigitizeTbl;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("写真つき")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QString path = gDigitizeFolder + id() + QStringLiteral("Digitize.csv");
    EXPECT_EQ(gDigitizeFilePath, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line end is compared as the two characters
    // stored.
    EXPECT_EQ(FromCp932(f.readLine()),
              QStringLiteral(R"("10","Brightmoor","Korvanta","PitchImage","写真つき","%1")").arg(id()) + "\r\n");
    f.close();

    // Emptied before the load, so that the values compared below can only come from the file.
    DigitizeTableClear();
    reload();
    EXPECT_EQ(gDigitizeFilePath, path);
    for (int p : {40, 70, 101}) {
        // The tolerance grows with the value, about 1.3e-10 for 130, and stays at 1e-12 below 1.
        // Column 0 is left out because it is worked out after a load and checked separately below.
        for (int c = 1; c <= 50; ++c)
            EXPECT_NEAR(gDigitizeTbl[p][c], table[p][c], 1e-12 * std::max(1.0, std::fabs(table[p][c]))) << p << "/" << c;
    }
    EXPECT_EQ(gDigitizePicPath[40], QStringLiteral("/photos/試合40.jpg"));
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/試合70.jpg"));
    EXPECT_TRUE(gDigitizePicPath[101].isEmpty());
    // Each point shows the photo of its key point.
    EXPECT_EQ(gDigitizeTbl[45][0], 40.0);
    EXPECT_EQ(gDigitizeTbl[40][0], 40.0);
    EXPECT_EQ(gDigitizeTbl[90][0], 70.0);
    EXPECT_EQ(gDigitizeTbl[10][0], -1.0);

    // Key point 40 cancelled with its row cleared, then key point 70 too: the
    // file keeps 70 alone, then goes.
    gTimePoints[40].dt002 = 0;
    gDigitizeTbl[40].fill(0.0);
    gDigitizePicPath[40].clear();
    RecalcMotion();
    ASSERT_TRUE(OverwriteScene());
    reload();
    EXPECT_EQ(gTimePoints[40].dt002, 0);
    EXPECT_TRUE(gDigitizePicPath[40].isEmpty());
    EXPECT_EQ(gDigitizePicPath[70], QStringLiteral("/photos/試合70.jpg"));
    EXPECT_EQ(gDigitizeTbl[20][0], -1.0);   // nearer key point 0, which has no photo
    // With 40 gone, point 45 is 25 away from 70 and 45 from 0, so it now shows the photo of 70.
    EXPECT_EQ(gDigitizeTbl[45][0], 70.0);

    gTimePoints[70].dt002 = 0;
    gDigitizeTbl[70].fill(0.0);
    gDigitizePicPath[70].clear();
    RecalcMotion();
    ASSERT_TRUE(OverwriteScene());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

// No key point has a photo here, which with a writer installed would delete the file. Without one
// the save cannot make the file again, so it must leave the existing one alone.
TEST_F(SceneSave, WithoutADigitiseWriterAnExistingDigitiseFileIsKept)
{
    buildScene();
    gWritePitchImageFileHook = nullptr;
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("keep")));
    const QString path = gDigitizeFolder + id() + QStringLiteral("Digitize.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mapping");
    f.close();
    ASSERT_TRUE(OverwriteScene());
    EXPECT_TRUE(QFileInfo::exists(path));
}

// The user database closed, with what keeps the store from opening it (a
// folder at its journal) still there: a save fails naming it. Once it is
// gone, the save takes the database up and goes through.
TEST_F(SceneSave, WithoutTheUserDatabaseASaveFailsVisibly)
{
    buildScene();
    gUserDb.Close();
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    ASSERT_TRUE(QDir().mkpath(journal));
    EXPECT_FALSE(SaveSceneAs(QStringLiteral("x")));
    EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, journal));
    // The failed save left the header with the id of the built-in scene, not a newly made one.
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("Lesson01"));
    ASSERT_TRUE(QDir(journal).removeRecursively());
    dialogs.messages.clear();
    EXPECT_TRUE(SaveSceneAs(QStringLiteral("x"))) << dialogs.messages.join(u'|').toStdString();
    EXPECT_TRUE(gUserDb.IsOpen());
}

TEST_F(SceneSave, ACopiedTacticKeepsItsNotesThroughASave)
{
    ClearSceneData();
    ClearFrameNotes(100);
    gSceneOpenMode = 1;
    for (short i = 0; i < 10; ++i) {
        gTimePoints[20 + i].dt002 = 1;
        gFrameNotes[20 + i].dt002 = PadTo(QStringLiteral("作戦2-%1").arg(i), 40);
        gFrameNotes[20 + i].dt003 = PadTo(QStringLiteral("二行目%1").arg(i), 40);
    }
    // Step 2 covers points 20 to 29 and step 5 points 50 to 59. A text already at the target's
    // first point is meant to survive the copy.
    gFrameNotes[50].dt002 = PadTo(QStringLiteral("作戦5"), 40);
    CopyBoardStep(2, 5);
    ASSERT_TRUE(SaveNewScene(QStringLiteral("作戦図")));
    reload();
    for (short i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gTimePoints[50 + i].dt002, 1);
        // Point 53 receives "作戦2-3", while point 50 keeps its own "作戦5". The next field is copied
        // for all ten points, so point 50 does get "二行目0", and the source points stay as they
        // were.
        EXPECT_EQ(Trim(gFrameNotes[50 + i].dt002),
                  i == 0 ? QStringLiteral("作戦5") : QStringLiteral("作戦2-%1").arg(i));
        EXPECT_EQ(Trim(gFrameNotes[50 + i].dt003), QStringLiteral("二行目%1").arg(i));
        EXPECT_EQ(Trim(gFrameNotes[20 + i].dt002), QStringLiteral("作戦2-%1").arg(i));
    }
}

}  // namespace
