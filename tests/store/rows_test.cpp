/*
 * Follows scene data from the global arrays into single-row buffers, from there into database
 * tables, and back again. The RowCopies tests stay in memory and check padding, clearing, range
 * and index errors. The RowIo tests open databases first and check what the writers store and the
 * readers return, including which scene id is used and how motion is scaled. The DbValues test
 * covers the value conversions alone. Buffers, arrays and the scene header are global, so the
 * order of fill, write, clear and read inside a test matters, and the fixtures reset everything
 * afterwards.
 */
#include "platform/AppError.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "store/DbValues.h"
#include "store/MotionScaling.h"
#include "store/RowBuffers.h"
#include "store/RowIO.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Expects w to be at least the length of s. A longer text comes back uncut, because a negative
// count makes an empty QString.
QString pad(const QString& s, int w) { return s + QString(w - s.size(), ' '); }

// Turns a thrown AppError into its number so that a test can compare it; 0 means nothing was
// thrown. Other exception types pass through and fail the test.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

class RowCopies : public ::testing::Test {
protected:
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
};

// Adds databases to the in-memory fixture. The roots member is built before SetUp runs and
// destroyed after the inherited TearDown, so it outlives both the opening and the state reset.
class RowIo : public RowCopies {
protected:
    test::TempRoots roots;
    void SetUp() override
    {
        OpenDatabases();
        gSceneHeader.Scene_ID = pad("GmScHeader", 35);
        // These three header values are the scale factors for motion x, y and facing. All are
        // exact in binary and differ from each other, so a mixed-up factor shows in the stored
        // numbers.
        gSceneHeader.dt015 = 1.5f;
        gSceneHeader.dt016 = 2.25f;
        gSceneHeader.dt017 = 3.75f;
    }
    // The rows of a table for one scene id (compared without trailing blanks).
    SceneCursor rows(const QString& table, const QString& id, const QString& order = "Scene_ID")
    {
        // Only the id is bound as a parameter. Table and column names cannot be bound in SQL, so
        // they are joined into the text and must come from literals in the tests.
        return gUserDb.Select("SELECT * FROM " + table + " WHERE Scene_ID = ? ORDER BY " + order, {id});
    }
    qint64 count(const QString& table)
    {
        SceneCursor c = gUserDb.Select("SELECT count(*) AS n FROM " + table);
        // A count without grouping yields exactly one row, even for an empty table, so the result
        // of Next needs no check.
        c.Next();
        return c.Value("n").toLongLong();
    }
};

}  // namespace

// ---- Copies ---------------------------------------------------------------

TEST_F(RowCopies, ClearsBlankEveryTextAtItsWidth)
{
    // Clearing the time point or ball row leaves Scene_ID alone: "keep" must survive while the
    // numbers go to 0 and the texts to blanks.
    gTimePointRow.Scene_ID = "keep";
    gTimePointRow.dt002 = 1;
    gTimePointRow.dt003 = "0";
    ClearTimePointRow();
    EXPECT_EQ(gTimePointRow.Scene_ID, "keep");
    EXPECT_EQ(gTimePointRow.dt002, 0);
    EXPECT_EQ(gTimePointRow.dt003, QString(10, ' '));
    EXPECT_EQ(gTimePointRow.dt016, QString(60, ' '));

    gBallRow.Scene_ID = "keep";
    gBallRow.dt003 = 4;
    ClearBallRow();
    EXPECT_EQ(gBallRow.Scene_ID, "keep");
    EXPECT_EQ(gBallRow.dt003, 0.0f);
    EXPECT_EQ(gBallRow.dt022, QString(20, ' '));

    // The two player rows behave differently from the rows above: clearing them blanks Scene_ID as
    // well, to its full 35 characters.
    gPlayerMotionRow.Scene_ID = "gone";
    gPlayerMotionRow.dt023 = 1;
    ClearPlayerMotionRow();
    EXPECT_EQ(gPlayerMotionRow.Scene_ID, QString(35, ' '));
    EXPECT_EQ(gPlayerMotionRow.dt023, 0);
    EXPECT_EQ(gPlayerMotionRow.dt021, QString(60, ' '));

    gPlayerHeaderRow.Scene_ID = "gone";
    gPlayerHeaderRow.dt018 = 3;
    ClearPlayerHeaderRow();
    EXPECT_EQ(gPlayerHeaderRow.Scene_ID, QString(35, ' '));
    EXPECT_EQ(gPlayerHeaderRow.dt009, QString(20, ' '));
    EXPECT_EQ(gPlayerHeaderRow.dt018, 0);
}

TEST_F(RowCopies, BallFrameCopiedThroughTheBuffer)
{
    BallFrameRec& b = gBallFrames[3];
    b.dt002 = 2;
    b.dt003 = 12.75f;
    b.dt004 = -3.75f;
    b.dt006 = 1;
    b.dt007 = 1.5f;
    // 70000 does not fit in 16 bits, so this field must stay wider than that on the whole way
    // through the buffer.
    b.dt010 = 70000;
    b.dt011 = -4;
    b.dt013 = 5;
    b.dt017 = "tag";
    b.dt018 = pad("pass", 40);
    b.dt022 = "White";
    // The frame index becomes dt001 of the row, and short texts are padded on the way in: "tag"
    // grows to 35 characters.
    BallDataToRowData(3);
    EXPECT_EQ(gBallRow.dt001, 3);
    EXPECT_EQ(gBallRow.dt017, pad("tag", 35));
    EXPECT_EQ(gBallRow.dt022, pad("White", 20));
    // The target frame comes from the argument, not from dt001 in the buffer, so the data of frame
    // 3 lands in frame 60.
    RowDataToBallData(60);

    BallFrameRec expected = b;
    expected.dt017 = pad("tag", 35);
    // dt019 was never set in the source frame, yet it arrives as 40 blanks, because the buffer
    // holds its texts at fixed width.
    expected.dt019 = QString(40, ' ');
    expected.dt022 = pad("White", 20);
    EXPECT_EQ(gBallFrames[60], expected);
}

TEST_F(RowCopies, FrameNoteCopyKeepsTheBufferSceneId)
{
    gFrameNotes[4].Scene_ID = "note4";
    gFrameNotes[4].dt001 = 4;
    gFrameNotes[4].dt002 = pad("line", 40);
    gFrameNotes[4].dt012 = 9;
    // Three different ids would be possible in frame 8. The expected one is the buffer's, which
    // shows that neither copy carries Scene_ID from the note into the row.
    gFrameNoteRow.Scene_ID = "buffer";
    FrameNoteToRowData(4);
    RowDataToFrameNote(8);
    EXPECT_EQ(gFrameNotes[8].Scene_ID, "buffer");
    // dt001 is copied as data: it stays 4 although the note now sits at index 8.
    EXPECT_EQ(gFrameNotes[8].dt001, 4);
    EXPECT_EQ(gFrameNotes[8].dt002, pad("line", 40));
    EXPECT_EQ(gFrameNotes[8].dt012, 9);
}

TEST_F(RowCopies, MotionRowTakesHeaderRosterAndCleanedTexts)
{
    gSceneHeader.Scene_ID = "GmScM";
    PlayerHeaderRec& h = gTeam2Header[5];
    h.dt001 = "PlyrFive";
    h.dt003 = 5;
    h.dt004 = 5.5f;
    PlayerMotionRec& m = gTeam2Motion(5, 20);
    m.dt007 = 10.5f;
    m.dt011 = -90;
    // The three quoted texts fit one order of steps: outer blanks are trimmed first, then each
    // quote becomes a blank. So "  a'b  " gives "a b", while "'Red'" keeps a leading blank from
    // its quote. Doing it the other way round would give "Red".
    m.dt019 = "'\"''";
    m.dt020 = "  a'b  ";
    m.dt021 = "";
    m.dt022 = "'Red'";
    m.dt023 = 1;
    // The cleaning must happen in the row only, so the source record is kept here and compared at
    // the end.
    const PlayerMotionRec before = m;

    Team2MotionToRow(5, 20);
    const PlayerMotionRow& r = gPlayerMotionRow;
    EXPECT_EQ(r.Scene_ID, pad("GmScM", 35));
    EXPECT_EQ(r.dt001, 2);
    EXPECT_EQ(r.dt002, 5);
    // The 5.5 and the name below come from the team's header record, while the point index 20 is
    // the call's second argument.
    EXPECT_EQ(r.dt003, 5.5f);
    EXPECT_EQ(r.dt004, pad("PlyrFive", 35));
    EXPECT_EQ(r.dt005, 20);
    EXPECT_EQ(r.dt007, 10.5f);
    EXPECT_EQ(r.dt011, -90.0f);
    EXPECT_EQ(r.dt019, QString(40, ' '));
    EXPECT_EQ(r.dt020, pad("a b", 40));
    EXPECT_EQ(r.dt021, QString(60, ' '));
    EXPECT_EQ(r.dt022, pad(" Red", 20));
    EXPECT_EQ(r.dt023, 1);
    EXPECT_EQ(m, before);

    Team1MotionToRow(5, 20);
    EXPECT_EQ(gPlayerMotionRow.dt001, 1);
}

TEST_F(RowCopies, SpaceTypeOutsideSixteenBitsOverflows)
{
    // The array field holds 40000, but the row field is limited to 32767, so the copy must raise
    // an error instead of wrapping to a negative number.
    gSpaces(2, 30).Space_Type1 = 40000;
    EXPECT_EQ(errorNumber([] { SpaceToRow(2, 30); }), err::Overflow);

    SpaceRec& s = gSpaces(1, 10);
    s = SpaceRec{};
    s.Space_KeyFr = 1;
    s.Space_Type1 = -5;
    // 32767 is the largest 16-bit value and must still pass.
    s.Space_Type2 = 32767;
    s.Space_X1 = 3.5f;
    s.Space_Z2 = -1;
    s.extraWord = 8;
    SpaceToRow(1, 10);
    EXPECT_EQ(gSpaceRow.Space_No, 1);
    EXPECT_EQ(gSpaceRow.Time_No, 10);
    // Space 4 and time 99 are taken from the arguments; the 1 and 10 held in the buffer do not
    // steer the copy.
    RowToSpace(4, 99);
    SpaceRec expected = s;
    // The row has no place for extraWord, so the 8 is lost and the target ends with 0.
    expected.extraWord = 0;
    EXPECT_EQ(gSpaces(4, 99), expected);
}

TEST_F(RowCopies, IndexOutsideTheArraysFails)
{
    // An index past its array is reported as an error of its own kind, here for player 31, ball
    // frame 101 and space 11.
    EXPECT_EQ(errorNumber([] { Team1ToPlayerHeaderRow(31); }), kSubscriptOutOfRange);
    EXPECT_EQ(errorNumber([] { BallDataToRowData(101); }), kSubscriptOutOfRange);
    EXPECT_EQ(errorNumber([] { RowToSpace(11, 0); }), kSubscriptOutOfRange);
}

// ---- Writers and readers -----------------------------------------------------

TEST_F(RowIo, BallRowRoundTripsUnscaled)
{
    gBallRow = BallRow{};
    // This id must not reach the table, since the ball writer stores the row under the id of the
    // scene header.
    gBallRow.Scene_ID = "other";
    gBallRow.dt001 = 7;
    gBallRow.dt003 = 12.75f;
    gBallRow.dt004 = -3.75f;
    // 0.1 has no exact binary form. It survives because a single widened to a double and narrowed
    // again gives the same single.
    gBallRow.dt007 = 0.1f;
    gBallRow.dt010 = -123456;
    gBallRow.dt013 = 99;
    gBallRow.dt017 = "x";
    // The apostrophe would end a text literal if values were pasted unescaped into the SQL.
    gBallRow.dt018 = "it's";
    gBallRow.dt022 = "Yellow";
    const BallRow written = gBallRow;
    InsertTbl05Row(gUserDb);
    EXPECT_TRUE(gSqlText.startsWith("INSERT INTO PwData05Tbl05(Scene_ID,PwData05Tbl05_dt001,"));

    SceneCursor c = rows("PwData05Tbl05", "GmScHeader");
    ASSERT_TRUE(c.Next());
    // The header's x and y factors are 1.5 and 2.25 here, so unchanged numbers prove that ball
    // positions are not scaled.
    EXPECT_EQ(c.Value("PwData05Tbl05_dt003").toDouble(), 12.75);
    EXPECT_EQ(c.Value("PwData05Tbl05_dt004").toDouble(), -3.75);
    // Emptied first, so that what is compared below was really read from the cursor and not left
    // over from writing.
    gBallRow = BallRow{};
    ReadTbl05Row(c);
    BallRow expected = written;
    expected.Scene_ID = pad("GmScHeader", 35);
    expected.dt017 = pad("x", 35);
    expected.dt018 = pad("it's", 40);
    expected.dt019 = QString(40, ' ');
    expected.dt022 = pad("Yellow", 20);
    EXPECT_EQ(gBallRow, expected);
    EXPECT_FALSE(c.Next());
}

TEST_F(RowIo, FixedTextsAreStoredAtTheirWidth)
{
    gFrameNoteRow = FrameNoteRec{};
    gFrameNoteRow.Scene_ID = "GmScHeader";
    gFrameNoteRow.dt002 = "abc";
    InsertFrameNote();
    // The lengths are taken inside the database, which proves that the blanks are stored and not
    // added while reading.
    SceneCursor c = gUserDb.Select("SELECT length(PwData05Tbl02_dt002) AS n, PwData05Tbl02_dt002 AS t, "
                                   "length(Scene_ID) AS k FROM PwData05Tbl02");
    ASSERT_TRUE(c.Next());
    EXPECT_EQ(c.Value("n").toInt(), 40);
    EXPECT_EQ(c.Value("t").toString(), pad("abc", 40));
    EXPECT_EQ(c.Value("k").toInt(), 35);
}

TEST_F(RowIo, EveryDetailTableRoundTrips)
{
    // Frame note, player header, time point, area: written and read back
    // through their layouts; space and link through their readers.
    gFrameNoteRow = FrameNoteRec{};
    gFrameNoteRow.Scene_ID = "GmScHeader";
    gFrameNoteRow.dt001 = 42;
    // Widths count characters, not bytes: these 7 characters are expected back with 33 blanks
    // behind them.
    gFrameNoteRow.dt005 = QString::fromUtf8("ボールを受ける");
    gFrameNoteRow.dt011 = 2;
    gFrameNoteRow.dt012 = -7;
    gFrameNoteRow.dt013 = "comment";
    const FrameNoteRec note = gFrameNoteRow;
    InsertFrameNote();

    ClearPlayerHeaderRow();
    gPlayerHeaderRow.Scene_ID = "GmScHeader";
    gPlayerHeaderRow.dt001 = "PlyrA";
    gPlayerHeaderRow.dt002 = 2;
    gPlayerHeaderRow.dt003 = 17;
    gPlayerHeaderRow.dt004 = 17.5f;
    gPlayerHeaderRow.dt006 = "O'Neil";
    gPlayerHeaderRow.dt018 = 3;
    const PlayerHeaderRec head = gPlayerHeaderRow;
    InsertPlayerHeader();

    ClearTimePointRow();
    gTimePointRow.Scene_ID = "";  // the writer takes the header's id
    gTimePointRow.dt001 = 100;
    gTimePointRow.dt002 = 1;
    gTimePointRow.dt003 = "0";
    gTimePointRow.dt005 = 0.3f;
    gTimePointRow.dt010 = 2.5f;
    gTimePointRow.dt015 = "title";
    gTimePointRow.dt018 = -1;
    TimePointRec point = gTimePointRow;
    InsertTimePoint();

    // The ids "ignored" in these three rows are replaced by the header's id on writing, as the
    // lookups by "GmScHeader" below confirm.
    gAreaRow = AreaRow{"ignored", 9, 1, 0.5f, -1.25f, 3, 4, 5, 6.125f};
    InsertTbl07Row();
    gLinkRow = LinkRow{"ignored", 3, 1, 4, -1, -1, -1};
    InsertTbl08Row();
    gSpaceRow = SpaceRow{"ignored", 4, 100, 1, -300, 12, 1, 1.5f, 2.5f, 0, 5, 5, 0};
    const SpaceRow space = gSpaceRow;
    InsertSpaceRow();

    {
        SceneCursor c = rows("PwData05Tbl02", "GmScHeader");
        ASSERT_TRUE(c.Next());
        FrameNoteRec back;
        ReadRow(FrameNoteLayout(), back, c);
        FrameNoteRec expected = note;
        expected.Scene_ID = pad("GmScHeader", 35);
        // All nine note lines are 40 wide, while the comment in dt013 is 60 wide.
        for (int k = 1; k <= 9; ++k)
            expected.Line(k) = pad(expected.Line(k), 40);
        expected.dt013 = pad("comment", 60);
        EXPECT_EQ(back, expected);
    }
    {
        SceneCursor c = rows("PwData05Tbl03", "GmScHeader");
        ASSERT_TRUE(c.Next());
        PlayerHeaderRec back;
        ReadRow(PlayerHeaderLayout(), back, c);
        PlayerHeaderRec expected = head;
        expected.Scene_ID = pad("GmScHeader", 35);
        expected.dt001 = pad("PlyrA", 35);
        expected.dt006 = pad("O'Neil", 40);
        EXPECT_EQ(back, expected);
    }
    {
        SceneCursor c = rows("PwData05Tbl04", "GmScHeader");
        ASSERT_TRUE(c.Next());
        TimePointRec back;
        ReadRow(TimePointLayout(), back, c);
        point.Scene_ID = pad("GmScHeader", 35);
        point.dt003 = pad("0", 10);
        point.dt015 = pad("title", 60);
        EXPECT_EQ(back, point);
    }
    {
        SceneCursor c = rows("PwData05Tbl07", "GmScHeader");
        ASSERT_TRUE(c.Next());
        AreaRow back;
        ReadRow(AreaLayout(), back, c);
        EXPECT_EQ(back, (AreaRow{pad("GmScHeader", 35), 9, 1, 0.5f, -1.25f, 3, 4, 5, 6.125f}));
    }
    {
        SceneCursor c = rows("PwData05Tbl08", "GmScHeader");
        ASSERT_TRUE(c.Next());
        // ReadTbl08Row leaves Scene_ID alone, so the marker "buffer" must still be there
        // afterwards. ReadRow with a layout, used above, does fill the id.
        gLinkRow = LinkRow{"buffer"};
        ReadTbl08Row(c);
        EXPECT_EQ(gLinkRow, (LinkRow{"buffer", 3, 1, 4, -1, -1, -1}));
    }
    {
        SceneCursor c = rows("Space", "GmScHeader");
        ASSERT_TRUE(c.Next());
        gSpaceRow = SpaceRow{"buffer"};
        ReadSpaceRow(c);
        SpaceRow expected = space;
        expected.Scene_ID = "buffer";
        EXPECT_EQ(gSpaceRow, expected);
    }
}

TEST_F(RowIo, MotionIsStoredScaledAndReadsBack)
{
    struct Case { float x; float y; short facing; };
    // The cases cover negative, zero and fractional positions and a facing close to a full turn
    // either way.
    const Case cases[] = {{10, -3.5f, 180}, {-52.37f, 33.01f, -359}, {0, 0, 0}, {0.1f, 67.9f, 359}};
    int point = 0;
    for (const Case& c : cases) {
        ClearPlayerMotionRow();
        gPlayerMotionRow.Scene_ID = pad("GmScOwn", 35);  // the buffer's own id
        gPlayerMotionRow.dt001 = 2;
        gPlayerMotionRow.dt002 = 4;
        // A rising point number gives each row its own sort key, so the ordered query below
        // returns the rows in the order of the cases.
        gPlayerMotionRow.dt005 = point++;
        gPlayerMotionRow.dt007 = c.x;
        gPlayerMotionRow.dt008 = c.y;
        gPlayerMotionRow.dt011 = c.facing;
        gPlayerMotionRow.dt016 = 1.25f;
        gPlayerMotionRow.dt022 = "Team2";
        InsertPlayerMotion();
        EXPECT_EQ(gPlayerMotionRow.dt007, c.x);  // the buffer keeps its values
        // The scaled values go to gScaledMotion instead of into the row buffer. For x that is 1.5
        // times x times the multiplier; for an x of 10 it is 15 times the multiplier.
        EXPECT_EQ(gScaledMotion.x, 1.5 * c.x * kMotionXMultiplier);
    }
    SceneCursor r = rows("PwData05Tbl06", "GmScOwn", "PwData05Tbl06_dt005");
    for (const Case& c : cases) {
        ASSERT_TRUE(r.Next());
        const double sx = r.Value("PwData05Tbl06_dt007").toDouble();
        EXPECT_EQ(sx, 1.5 * c.x * kMotionXMultiplier);
        // Dividing the factors out again in double can leave a tiny error. Rounding to single
        // removes it, so the comparison can be exact.
        EXPECT_EQ(static_cast<float>(UnscaleMotionValue(sx, 1.5f, kMotionXMultiplier)), c.x);
        EXPECT_EQ(static_cast<float>(UnscaleMotionValue(r.Value("PwData05Tbl06_dt008").toDouble(), 2.25f,
                                                        kMotionYMultiplier)),
                  c.y);
        EXPECT_EQ(UnscaleMotionFacing(r.Value("PwData05Tbl06_dt011").toDouble(), 3.75f), c.facing);
        EXPECT_EQ(r.Value("PwData05Tbl06_dt016").toFloat(), 1.25f);  // control point unscaled
        EXPECT_EQ(r.Value("PwData05Tbl06_dt001").toInt(), 2);
    }
}

TEST_F(RowIo, PaddedAndTrimmedIdsFindTheSameRows)
{
    gLinkRow = LinkRow{"", 1, 1, 2, 3, 4, 5};
    InsertTbl08Row();  // stored under the header's id, blank-filled to 35
    // The stored id is 35 wide, and lengths 10, 35 and 50 must all find it. The shorter
    // "GmScHeade" must not, so blanks are ignored but prefixes do not match.
    for (const QString& id : {QString("GmScHeader"), pad("GmScHeader", 35), pad("GmScHeader", 50)}) {
        SceneCursor c = rows("PwData05Tbl08", id);
        EXPECT_TRUE(c.Next()) << id.size();
    }
    SceneCursor none = rows("PwData05Tbl08", "GmScHeade");
    EXPECT_FALSE(none.Next());
}

TEST_F(RowIo, SixteenBitColumnsRefuseOutOfRangeValues)
{
    ClearPlayerMotionRow();
    gPlayerMotionRow.dt001 = 40000;  // team column is 16-bit
    EXPECT_EQ(errorNumber([] { InsertPlayerMotion(); }), err::Overflow);
    // The range error has to come before anything is inserted, leaving no partial row.
    EXPECT_EQ(count("PwData05Tbl06"), 0);

    // A stored value beyond 16 bits is refused by the reader.
    gUserDb.Exec("INSERT INTO Space (Scene_ID, Space_No, Time_No, Space_KeyFr, Space_Type1, Space_Type2, "
                 "Space_Disp, Space_X1, Space_Y1, Space_Z1, Space_X2, Space_Y2, Space_Z2) "
                 "VALUES ('A', 0, 0, 0, 40000, 0, 0, 0, 0, 0, 0, 0, 0)");
    SceneCursor c = rows("Space", "A");
    ASSERT_TRUE(c.Next());
    gSpaceRow = SpaceRow{};
    EXPECT_EQ(errorNumber([&] { ReadSpaceRow(c); }), err::Overflow);
    EXPECT_EQ(gSpaceRow.Space_KeyFr, 0);  // read before the failing column
}

TEST_F(RowIo, NullInABallColumnFailsTheReader)
{
    // Only the id and dt001 are given, so the remaining ball columns are null.
    gUserDb.Exec("INSERT INTO PwData05Tbl05 (Scene_ID, PwData05Tbl05_dt001) VALUES ('N', 3)");
    SceneCursor c = rows("PwData05Tbl05", "N");
    ASSERT_TRUE(c.Next());
    gBallRow = BallRow{};
    EXPECT_EQ(errorNumber([&] { ReadTbl05Row(c); }), kInvalidUseOfNull);
    // The reader fills the buffer column by column and does not undo it on an error: the id and
    // the 3 read before the first null remain.
    EXPECT_EQ(gBallRow.Scene_ID, pad("N", 35));
    EXPECT_EQ(gBallRow.dt001, 3);
}

TEST_F(RowIo, ScalingOverflowWritesNothing)
{
    ClearPlayerMotionRow();
    // 50 times 3.0e38 is 1.5e40 even before the multiplier. A double could hold that, but a single
    // ends near 3.4e38.
    gSceneHeader.dt015 = 3.0e38f;
    gPlayerMotionRow.dt007 = 50;
    EXPECT_EQ(errorNumber([] { InsertPlayerMotion(); }), err::Overflow);
    EXPECT_EQ(count("PwData05Tbl06"), 0);
    // Unscaling divides by the factor, so a factor of 0 is reported as an error and does not yield
    // infinity.
    EXPECT_EQ(errorNumber([] { UnscaleMotionValue(10, 0.0f, kMotionXMultiplier); }), kDivisionByZero);
}

TEST(DbValues, ConversionsFollowTheFieldKinds)
{
    // Halves round to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(DbToInt16(QVariant(2.5)), 2);
    EXPECT_EQ(DbToInt16(QVariant(-3.5)), -4);
    EXPECT_EQ(DbToInt16(QVariant(qlonglong(-32768))), -32768);
    EXPECT_EQ(DbToInt16(QVariant(QString(" 12 "))), 12);
    EXPECT_EQ(DbToInt32(QVariant(qlonglong(70000))), 70000);
    EXPECT_EQ(DbToSingle(QVariant(0.1)), 0.1f);
    // Fixed texts are cut as well as padded: "abcdef" at width 3 loses its end, and the number 5
    // gains two blanks.
    EXPECT_EQ(DbToFixedText(QVariant(QString("abcdef")), 3), "abc");
    EXPECT_EQ(DbToFixedText(QVariant(5), 3), "5  ");
    // One past the largest 16-bit value. The lower limit of -32768 was still accepted above.
    EXPECT_EQ(errorNumber([] { DbToInt16(QVariant(qlonglong(32768))); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { DbToInt16(QVariant(1e12)); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { DbToSingle(QVariant(1e39)); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { DbToInt32(QVariant(QString("abc"))); }), err::TypeMismatch);
    // Null is an error for numbers and texts alike; it is never read as 0 or as an empty text.
    EXPECT_EQ(errorNumber([] { DbToDouble(QVariant()); }), kInvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { DbToText(QVariant()); }), kInvalidUseOfNull);
}
