/*
 * Tests LoadScene, which reads one scene's rows from the user database into the global tables for
 * time points, notes, ball, players, spaces, areas and link lines. The fixture opens the databases
 * and prepares gSceneHeader before any load, because the load takes its scale factors, pitch size
 * and substitute texts from that header. Most tests then insert raw rows, often with columns left
 * out, load the scene and read the globals back. Others cover the path of a scene's digitize file
 * and ClearSceneData, which empties the tables but keeps the header.
 */
#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// Made of plain letters and digits only, as DigitizeFilePathFor requires before it gives a path.
const QString kId = QStringLiteral("GmScT0124030507080901");

class SceneLoad : public ::testing::Test {
protected:
    test::TempRoots roots;

    // The databases are opened after the program state is reset and the id, category and area are
    // set. The header comes last, ready for the load in the test.
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("T01");
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        OpenDatabases();
        InitHeader();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // Sets the header values that a load depends on: dt015, dt016 and dt017 are the factors 2, 3
    // and 4 for x, y and facing, dt019 and dt020 become the pitch length and width, and dt023 and
    // dt024 stand in for missing name and subject texts.
    static void InitHeader()
    {
        NewSceneHeader();
        SceneHeader& h = gSceneHeader;
        h.Scene_ID = PadTo(kId, 35);
        h.dt015 = 2.0f;
        h.dt016 = 3.0f;
        h.dt017 = 4.0f;
        h.dt019 = 68;
        h.dt020 = 50;
        h.dt023 = PadTo(QStringLiteral("場面名"), 60);
        h.dt024 = PadTo(QStringLiteral("主題"), 60);
    }

    // One row with the given columns; every other column holds no value.
    static void insert(const QString& table, const QVariantMap& columns, const QString& id = kId)
    {
        // Names, marks and values grow together, one of each per column, so that each mark in the
        // statement meets its own value.
        QStringList names{QStringLiteral("Scene_ID")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{id};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            // Short keys get the table's name in front: dt001 for PwData05Tbl04 becomes
            // PwData05Tbl04_dt001. Keys such as Space_No are full column names already and pass
            // unchanged.
            names << (it.key().startsWith(QLatin1String("dt")) ? table + u'_' + it.key() : it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
        // Only table and column names go into the statement's text; the values are bound to the
        // marks, with the scene id first.
        gUserDb.Exec(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, names.join(u','), marks.join(u',')),
                     values);
    }

    // Gives an empty string when the log cannot be opened, so a count of entries in it is then 0.
    static QString logText()
    {
        QFile f(ErrorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A small stored scene: key points 0 and 40, two players, notes, ball,
    // one free space, one area, one link line.
    static void storeFixture()
    {
        const QString t04 = QStringLiteral("PwData05Tbl04");
        // Point 0 is stored with both flags at 0 and a blank dt015, and without dt016, so the load
        // has to force the flags and fill in both texts.
        insert(t04, {{"dt001", 0}, {"dt002", 0}, {"dt006", 0}, {"dt010", 4.0}, {"dt015", "   "}});
        insert(t04, {{"dt001", 40}, {"dt002", 1}, {"dt006", 1}, {"dt007", "後半"}, {"dt010", 2.5},
                     {"dt016", "副題"}});
        // The second line, dt003, is left out on purpose to store a null between two written
        // lines.
        insert(QStringLiteral("PwData05Tbl02"),
               {{"dt001", 40}, {"dt002", "一行目"}, {"dt004", "三行目"}, {"dt011", 1}, {"dt012", 2}, {"dt013", "注"}});
        const QString t05 = QStringLiteral("PwData05Tbl05");
        // dt003 is p / 4.0, which puts the ball at 0 for point 0 and at 10 for point 40.
        for (int p : {0, 40})
            insert(t05, {{"dt001", p}, {"dt002", 0}, {"dt003", p / 4.0}, {"dt004", -1.5}, {"dt005", 0},
                         {"dt006", p == 0 ? 1 : 0}, {"dt007", 3.0}, {"dt008", 4.0}, {"dt009", 0}, {"dt010", 0},
                         {"dt011", 0}, {"dt012", 0}, {"dt013", 0}, {"dt014", 0}, {"dt015", 0}, {"dt016", 0},
                         {"dt017", " "}, {"dt018", "ボール"}, {"dt019", " "}, {"dt020", 0}, {"dt021", 0},
                         {"dt022", "Blue"}});
        const QString t03 = QStringLiteral("PwData05Tbl03");
        auto player = [&](int team, int number, const QString& name) {
            insert(t03, {{"dt001", "Plyr" + name}, {"dt002", team}, {"dt003", number}, {"dt004", number},
                         {"dt005", 10 + number}, {"dt006", name}, {"dt007", name.left(1)}, {"dt008", "MF"},
                         {"dt009", "Team1"}, {"dt010", 0}, {"dt011", 0}, {"dt012", " "}, {"dt013", " "},
                         {"dt014", " "}, {"dt015", 1}, {"dt016", 0}, {"dt017", 0}, {"dt018", 3}});
        };
        player(1, 1, QStringLiteral("山田"));
        player(2, 3, QStringLiteral("Smith"));
        player(1, 20, QStringLiteral("Extra"));
        const QString t06 = QStringLiteral("PwData05Tbl06");
        // Takes the numbers as they are stored, already scaled. dt014, dt019 and dt023 are left
        // out, so the load must supply their values for null: 0, one blank and 1.
        auto motion = [&](int team, int number, int p, double storedX, double storedY, double storedFacing) {
            insert(t06, {{"dt001", team}, {"dt002", number}, {"dt003", number}, {"dt004", "x"}, {"dt005", p},
                         {"dt006", 0}, {"dt007", storedX}, {"dt008", storedY}, {"dt009", 0}, {"dt010", 1},
                         {"dt011", storedFacing}, {"dt012", 0}, {"dt013", 0}, {"dt016", 5.0}, {"dt021", "三"}});
        };
        // Stored values are scaled by factor x multiplier: x 2 x 100, y 3 x 100, facing 4 x 10.
        motion(1, 1, 0, 10.0 * 200, -4.0 * 300, 12.5 * 40);
        motion(1, 1, 40, 20.0 * 200, 8.0 * 300, 13.5 * 40);
        motion(2, 3, 0, -30.0 * 200, 0, 0);
        motion(2, 3, 40, -30.0 * 200, 0, 0);
        motion(1, 20, 0, 1.0 * 200, 1.0 * 300, 0);
        // The free space has a row at point 40 only.
        insert(QStringLiteral("Space"), {{"Space_No", 2}, {"Time_No", 40}, {"Space_KeyFr", 1}, {"Space_Type1", 3},
                                         {"Space_Type2", 4}, {"Space_Disp", 1}, {"Space_X1", 10.0},
                                         {"Space_Y1", -5.0}, {"Space_Z1", 0}, {"Space_X2", 6.0}, {"Space_Y2", 7.0},
                                         {"Space_Z2", 0}});
        // In this table and the next, dt001 is the index of the record; the remaining columns are
        // its fields in order.
        insert(QStringLiteral("PwData05Tbl07"), {{"dt001", 3}, {"dt002", 1}, {"dt003", 1.5}, {"dt004", 2.5},
                                                 {"dt005", 3.5}, {"dt006", 4.5}, {"dt007", 5.5}, {"dt008", 6.5}});
        insert(QStringLiteral("PwData05Tbl08"),
               {{"dt001", 7}, {"dt002", 1}, {"dt003", 1}, {"dt004", 4}, {"dt005", 2}, {"dt006", 3}});
    }
};

TEST_F(SceneLoad, AStoredSceneFillsTheArrays)
{
    storeFixture();
    LoadScene(gUserDb, kId, 17);

    // Point 0 is a key point and a section start whatever its row said.
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(gTimePoints[40].dt002, 1);
    // Point 20 has no row, so it must not be a key point although it lies between two.
    EXPECT_EQ(gTimePoints[20].dt002, 0);
    // Missing and blank texts take the scene's name and subject.
    EXPECT_EQ(Trim(gTimePoints[0].dt015), QStringLiteral("場面名"));
    EXPECT_EQ(Trim(gTimePoints[0].dt016), QStringLiteral("主題"));
    EXPECT_EQ(Trim(gTimePoints[40].dt016), QStringLiteral("副題"));
    EXPECT_EQ(Trim(gTimePoints[40].dt007), QStringLiteral("後半"));
    EXPECT_EQ(gTimePoints[40].dt003, PadTo(QStringLiteral("0"), 10));  // null gives "0"
    EXPECT_EQ(gTimePoints[40].dt005, 3.0f);                            // null gives 3.0
    EXPECT_EQ(gTimePoints[40].dt010, 2.5f);

    EXPECT_EQ(gFrameNotes[40].dt002, QStringLiteral("一行目"));
    EXPECT_EQ(gFrameNotes[40].dt003, QString());  // null line gives an empty line
    EXPECT_EQ(gFrameNotes[40].dt004, QStringLiteral("三行目"));
    EXPECT_EQ(gFrameNotes[40].dt011, 1);
    EXPECT_EQ(gFrameNotes[40].dt012, 2);

    // The ball is stored unscaled; the points between are recomputed.
    EXPECT_EQ(gBallFrames[40].dt003, 10.0f);
    EXPECT_EQ(gBallFrames[0].dt006, 1);
    EXPECT_EQ(Trim(gBallFrames[40].dt018), QStringLiteral("ボール"));

    // Players: unscaled by the header's factors, facings rounded half to even.
    const PlayerMotionRec& a = gTeam1Motion(1, 0);
    EXPECT_FLOAT_EQ(a.dt007, 10.0f);
    EXPECT_FLOAT_EQ(a.dt008, -4.0f);
    EXPECT_EQ(a.dt011, 12);
    EXPECT_EQ(gTeam1Motion(1, 40).dt011, 14);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 40).dt007, 20.0f);
    EXPECT_EQ(a.dt023, 1);                 // null shown flag gives 1
    EXPECT_EQ(a.dt019, QStringLiteral(" "));  // null text gives one blank
    EXPECT_EQ(a.dt021, QStringLiteral("三"));
    EXPECT_EQ(a.dt016, 5.0f);
    EXPECT_EQ(a.dt014, 0);
    EXPECT_FLOAT_EQ(gTeam2Motion(3, 40).dt007, -30.0f);

    EXPECT_EQ(Trim(gTeam1Header[1].dt006), QStringLiteral("山田"));
    EXPECT_EQ(gTeam1Header[1].dt018, 3);
    // Players with stored rows are marked -1. Player 2 has none and keeps the 0 from before the
    // load.
    EXPECT_EQ(gTeam1PieceState[1].inUse, -1);
    EXPECT_EQ(gTeam2PieceState[3].inUse, -1);
    EXPECT_EQ(gTeam1PieceState[2].inUse, 0);
    // A header row of player 20 fills the roster; its motion is not loaded.
    EXPECT_EQ(Trim(gTeam1Header[20].dt006), QStringLiteral("Extra"));
    // The fixture stored x as 1.0 × 200 for this player, so a value of 1.0 here would mean that
    // the row had been read.
    EXPECT_NE(gTeam1Motion(20, 0).dt007, 1.0f);

    EXPECT_EQ(gSpaces(2, 40).Space_X1, 10.0f);
    EXPECT_EQ(gSpaces(2, 40).Space_Type2, 4);
    EXPECT_EQ(gAreaSettings[3], (AreaRec{1, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f}));
    EXPECT_EQ(gLinkLines[7], (LinkLineRec{1, 1, 4, 2, 3}));

    // The pitch size comes from dt019 and dt020 of the header, not from a table row.
    EXPECT_EQ(gPitchLength, 68.0f);
    EXPECT_EQ(gPitchWidth, 50.0f);
    // No digitize file exists for this scene, so the path stays empty.
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
}

TEST_F(SceneLoad, AMissingRosterRowKeepsTheDefaultPlayer)
{
    storeFixture();
    // The 7 is a marker that neither the defaults nor a stored row would leave, so finding it
    // again proves that the load did not write the field.
    gTeam1PieceState[5].inUse = 7;
    LoadScene(gUserDb, kId, 17);
    const PlayerHeaderRec& p5 = gTeam1Header[5];
    // Player 5 is the fourth DF in the default roster, which gives the label 1:DF-4 with the team
    // number in front, and the short form D4.
    EXPECT_EQ(Trim(p5.dt006), QStringLiteral("1:DF-4"));
    EXPECT_EQ(Trim(p5.dt007), QStringLiteral("D4"));
    EXPECT_EQ(Trim(p5.dt008), QStringLiteral("DF"));
    EXPECT_EQ(p5.dt018, 1);
    EXPECT_EQ(p5.dt003, 5);
    EXPECT_EQ(p5.dt002, 1);
    EXPECT_EQ(gTeam1PieceState[5].inUse, 7);  // not touched
    // Team 2's labels count from 1 again.
    EXPECT_EQ(Trim(gTeam2Header[5].dt006), QStringLiteral("2:DF-4"));
}

TEST_F(SceneLoad, OnlyPointZeroGivesOneKeyPointHeldToTheEnd)
{
    insert(QStringLiteral("PwData05Tbl04"), {{"dt001", 0}, {"dt002", 1}});
    // The stored 600 divided by 2 × 100 gives 3.0. With no later key point to move towards, the
    // player must still stand there at point 100.
    insert(QStringLiteral("PwData05Tbl06"),
           {{"dt001", 1}, {"dt002", 4}, {"dt005", 0}, {"dt006", 0}, {"dt007", 600.0}, {"dt008", 0}, {"dt009", 0},
            {"dt010", 0}, {"dt011", 0}, {"dt012", 0}, {"dt013", 0}});
    LoadScene(gUserDb, kId, 17);
    for (int p = 1; p <= 100; ++p)
        ASSERT_EQ(gTimePoints[p].dt002, 0) << p;
    EXPECT_FLOAT_EQ(gTeam1Motion(4, 100).dt007, 3.0f);
}

TEST_F(SceneLoad, StoredKeyFlagsAboveOneCountAsOne)
{
    insert(QStringLiteral("PwData05Tbl04"), {{"dt001", 0}, {"dt002", 1}});
    // The flag is stored as 2 and must load as 1, so code may compare the flag with 1.
    insert(QStringLiteral("PwData05Tbl04"), {{"dt001", 30}, {"dt002", 2}});
    LoadScene(gUserDb, kId, 17);
    EXPECT_EQ(gTimePoints[30].dt002, 1);
}

TEST_F(SceneLoad, AFailingTableDoesNotStopTheOthers)
{
    storeFixture();
    // A row outside the points ends the time points; a database without the
    // Space table ends the free spaces; every other table still loads.
    insert(QStringLiteral("PwData05Tbl04"), {{"dt001", 150}, {"dt002", 1}});
    gUserDb.Exec(QStringLiteral("DROP TABLE Space"));
    LoadScene(gUserDb, kId, 17);
    EXPECT_EQ(gTimePoints[40].dt002, 1);  // read before the failing row
    // The fixture did store a space here with 10.0, but its table is gone.
    EXPECT_EQ(gSpaces(2, 40).Space_X1, 0.0f);  // the default spaces remain
    // Link lines and player motion prove that the load went on past both failures.
    EXPECT_EQ(gLinkLines[7].dt004, 4);
    EXPECT_FLOAT_EQ(gTeam1Motion(1, 40).dt007, 20.0f);
    const QString log = logText();
    // One log entry for each failing table: the time points and the free spaces.
    EXPECT_EQ(log.count(QStringLiteral("b0230-")), 2) << log.toStdString();
}

TEST_F(SceneLoad, AnotherScenesRowsAreNotRead)
{
    storeFixture();
    insert(QStringLiteral("PwData05Tbl08"), {{"dt001", 2}, {"dt002", 1}, {"dt003", 9}, {"dt004", 9}, {"dt005", 9},
                                             {"dt006", 9}},
           QStringLiteral("GmScOther"));
    LoadScene(gUserDb, kId, 17);
    EXPECT_EQ(gLinkLines[2].dt003, -1);
}

TEST_F(SceneLoad, DigitiseFileOfTheScene)
{
    QStringList read;
    // Stands in for the real reader: it notes the path, writes one picture name and returns -1 as
    // for a refused file.
    gReadPitchImageFileHook = [&](const QString& path) {
        read << path;
        gDigitizePicPath[0] = QStringLiteral("photo.jpg");
        return -1;  // even a refused file becomes the scene's file
    };
    const QString path = gDigitizeFolder + kId + QStringLiteral("Digitize.csv");
    EXPECT_EQ(DigitizeFilePathFor(kId), path);

    // A name from an earlier scene in a slot the hook does not write, so only a clearing of the
    // table can remove it.
    gDigitizePicPath[5] = QStringLiteral("old.jpg");
    LoadScene(gUserDb, kId, 17);
    // Without a file on disk the reader must not be called at all.
    EXPECT_TRUE(read.isEmpty());
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());
    EXPECT_TRUE(gDigitizePicPath[5].isEmpty());  // the table was cleared

    // An empty file is enough, since the hook never opens it; what counts is that the path exists.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Puts the header back to its starting values, so that the second load begins from the same
    // state as the first.
    InitHeader();
    LoadScene(gUserDb, kId, 17);
    // The list holds a single path, so over both loads the reader ran just once.
    EXPECT_EQ(read, QStringList{path});
    EXPECT_EQ(gDigitizeFilePath, path);
}

TEST_F(SceneLoad, IdsThatAreNotPlainLettersAndDigitsAreNeverUsedInAPath)
{
    // Covers path separators, blanks, the empty id, full-width letters and control characters.
    // Line breaks at the end are cases of their own, because a pattern ending in $ can also match
    // just before a final line break.
    for (const char* id : {"../GmSc1", "GmSc/1", "GmSc 1", "", "GmSc1\\x", "ＧｍＳｃ", "GmSc1\n", "GmSc1\r\n",
                           "GmSc1\n\n", "\nGmSc1", "GmSc\t1"})
        EXPECT_TRUE(DigitizeFilePathFor(QString::fromUtf8(id)).isEmpty()) << id;
    // A plain id must still give a path; otherwise a function that refused everything would pass.
    EXPECT_FALSE(DigitizeFilePathFor(QStringLiteral("GmScAbc123")).isEmpty());
}

TEST_F(SceneLoad, ClearSceneDataKeepsTheHeaderAndClearsNotesAndCoachingWords)
{
    // The first point, one in the middle and the last, to catch a loop that stops short at either
    // end.
    for (int p : {0, 10, 100}) {
        gFrameNotes[p].dt002 = QStringLiteral("earlier scene");
        gFrameNotes[p].dt010 = QStringLiteral("line 9");
        gFrameNotes[p].dt011 = 2;
        gFrameNotes[p].dt012 = 7;
        gFrameNotes[p].dt013 = QStringLiteral("words");
    }
    gTimePoints[10].dt002 = 1;
    // Kept for comparison: the clear may not touch any field of the header.
    const SceneHeader h = gSceneHeader;
    ClearSceneData();
    for (int p : {0, 10, 100}) {
        EXPECT_TRUE(Trim(gFrameNotes[p].dt002).isEmpty()) << p;
        EXPECT_TRUE(Trim(gFrameNotes[p].dt010).isEmpty()) << p;
        EXPECT_EQ(gFrameNotes[p].dt011, 0) << p;
        EXPECT_EQ(gFrameNotes[p].dt012, 0) << p;
        EXPECT_TRUE(Trim(gFrameNotes[p].dt013).isEmpty()) << p;
    }
    EXPECT_EQ(gTimePoints[10].dt002, 0);
    EXPECT_EQ(gSceneHeader, h);
    // Clearing puts default players in the roster, whose ids begin with Plyr, whereas
    // ResetAllSceneTables leaves the ids blank.
    EXPECT_EQ(Trim(gTeam1Header[1].dt001).left(4), QStringLiteral("Plyr"));  // default players
    EXPECT_EQ(gCurSpaces[2].Space_X1, -10.0f);
}

TEST_F(SceneLoad, AStoredSceneShowsOnlyItsOwnNotes)
{
    // The scene shown before had notes and coaching words everywhere. The
    // stored one has key points 0, 30 and 50 and note rows at 0 and 50 only:
    // its point 30 starts from an empty note, which the points after it take.
    for (int p = 0; p <= 100; ++p) {
        // Every point gets its own old text, so a leftover shows both that it survived and from
        // which point it came.
        gFrameNotes[p].dt002 = QStringLiteral("before %1").arg(p);
        gFrameNotes[p].dt011 = 1;
        gFrameNotes[p].dt013 = QStringLiteral("old words");
    }
    for (int p : {0, 30, 50})
        insert(QStringLiteral("PwData05Tbl04"), {{"dt001", p}, {"dt002", 1}});
    // dt013 is left out here, so the coaching words at point 0 come from a null and must load as
    // empty, not as the old words.
    insert(QStringLiteral("PwData05Tbl02"), {{"dt001", 0}, {"dt002", "first"}, {"dt011", 0}, {"dt012", 0}});
    insert(QStringLiteral("PwData05Tbl02"),
           {{"dt001", 50}, {"dt002", "second"}, {"dt011", 2}, {"dt012", 4}, {"dt013", "press"}});
    LoadScene(gUserDb, kId, 17);
    for (int p = 0; p <= 100; ++p) {
        // Each key point's note holds until the next one: points 0 to 29 show "first", 30 to 49
        // are empty and 50 to 100 show "second". Point 30 has no note row, so it must neither
        // carry "first" on nor keep "before 30".
        const QString line = p < 30 ? QStringLiteral("first") : p < 50 ? QString() : QStringLiteral("second");
        EXPECT_EQ(Trim(gFrameNotes[p].dt002), line) << p;
        // Points 0 and 30 both give 0 here, so the value changes only once, to 2 at point 50.
        EXPECT_EQ(gFrameNotes[p].dt011, p < 50 ? 0 : 2) << p;
        EXPECT_EQ(Trim(gFrameNotes[p].dt013), p < 50 ? QString() : QStringLiteral("press")) << p;
    }
}

}  // namespace
