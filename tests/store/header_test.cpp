/*
 * Checks how scene headers are written to, read from, changed in and deleted from the database.
 * Data travels through globals: a test fills gSceneHeader, a store call writes it as a row, and
 * LoadSceneHeaders adds the rows it reads to gSceneList and raises gSceneCount. The list counts
 * from 1 and a read appends to it, so a test that reads twice sees both results unless it resets
 * list and count. The expected side is built from the written header by listed(), because the list
 * holds padded texts and a data kind that does not come from the row.
 */
#include "platform/AppError.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// A text already w long or longer comes back unchanged, since a count of zero or less gives an
// empty string. Length is in UTF-16 units: the seven characters of dt023 in the sample get 53
// spaces to reach 60.
QString pad(const QString& s, int w) { return s + QString(w - s.size(), ' '); }

// A header with a distinct value in every column.
SceneHeader sampleHeader(const QString& id)
{
    // The values avoid those the list replaces by defaults (0 in dt007, dt011, dt012 and dt018,
    // the pair 37 and 28 in dt019 and dt020), so that they come back as written. Blank texts are a
    // single space because an empty dt025 is read back as one.
    SceneHeader h;
    h.Scene_ID = id;
    h.Game_ID = "GameABCTactics";
    h.dt001 = 12;
    h.dt002 = 3.1f;
    h.dt003 = 1;
    h.dt004 = 12.125;
    h.dt005 = 2;
    h.dt006 = 1.0;
    h.dt007 = 7.5;
    h.dt008 = 3;
    h.dt009 = 1;
    h.dt010 = 100;
    h.dt011 = 0x123456;
    h.dt012 = 0x654321;
    h.dt013 = -0.5;
    h.dt014 = 9.75;
    h.dt015 = 1.25f;
    h.dt016 = 2.5f;
    h.dt017 = 3.75f;
    h.dt018 = 8;
    h.dt019 = 68;
    h.dt020 = 50;
    h.dt021 = 2;
    h.dt022 = -4;
    h.dt023 = QString::fromUtf8("サイドチェンジ");
    h.dt024 = QString::fromUtf8("テーマ　戦術分析の作成");
    h.dt025 = "exp1";
    h.dt026 = " ";
    h.dt027 = "exp3";
    h.dt028 = " ";
    h.dt029 = "exp5";
    h.dt030 = 5;
    h.dt031 = 6;
    h.dt032 = "Basic";
    h.dt033 = "Basic,Dual";
    // Never expected back: listed() puts the kind of the reading place over it, so a list that
    // showed the stored text would fail.
    h.dt034 = "stored kind";
    h.dt035 = "a";
    h.dt036 = "b";
    h.dt037 = "task1";
    h.dt038 = " ";
    h.dt039 = "task3";
    h.dt040 = "rem1";
    h.dt041 = " ";
    h.dt042 = 2;
    h.dt043 = QString::fromUtf8("８人制ピッチ");
    h.dt044 = " ";
    h.dt045 = "anim";
    h.dt046 = " ";
    h.dt047 = 0.25f;
    h.dt048 = 7;
    h.dt049 = 8;
    // 38 zeros and two ones fill the column's 40 characters exactly, so padding adds nothing.
    h.dt050 = QString(38, '0') + "11";
    h.dt051 = 70000;
    h.dt052 = 100;
    h.dt053 = 7.0f;
    h.dt054 = 0.5f;
    h.dt055 = "INST01";
    return h;
}

// The header as the list shows it: fixed-width texts at their width, the
// data kind from where it was read.
SceneHeader listed(SceneHeader h, const QString& kind)
{
    h.Scene_ID = pad(h.Scene_ID.trimmed(), 35);
    h.Game_ID = pad(h.Game_ID, 35);
    h.dt023 = pad(h.dt023, 60);
    h.dt024 = pad(h.dt024, 60);
    h.dt032 = pad(h.dt032, 40);
    h.dt033 = pad(h.dt033, 250);
    h.dt034 = pad(kind, 40);
    h.dt035 = pad(h.dt035, 40);
    h.dt036 = pad(h.dt036, 40);
    h.dt050 = pad(h.dt050, 40);
    h.dt055 = pad(h.dt055, 250);
    return h;
}

class HeaderRows : public ::testing::Test {
protected:
    // As a member it is built before SetUp opens the databases and destroyed after TearDown has
    // reset the program state.
    test::TempRoots roots;
    void SetUp() override { OpenDatabases(); }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
    // Rows come in ascending dt002. Flag 0 reads the user database; 1 reads the sample database,
    // which must have been opened before.
    void listAll(short flag = 0)
    {
        LoadSceneHeaders(" ORDER BY PwData05Tbl01_dt002 ", flag);
    }
    // The id is passed without trailing spaces, since RTRIM takes them off the stored one. The
    // table name is joined into the text because SQL cannot bind a name.
    qint64 count(const QString& table, const QString& id)
    {
        SceneCursor c = gUserDb.Select("SELECT count(*) AS n FROM " + table + " WHERE RTRIM(Scene_ID) = ?", {id});
        c.Next();
        return c.Value("n").toLongLong();
    }
};

// Gives 0 when nothing is thrown. An exception of another type passes through and fails the test.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST_F(HeaderRows, InsertThenReadGivesTheSameHeader)
{
    gSceneHeader = sampleHeader("GmScA");
    // Copied before the insert, so the comparison does not depend on what the insert leaves in the
    // global.
    const SceneHeader written = gSceneHeader;
    InsertSceneHeader();
    EXPECT_TRUE(gSqlText.startsWith("INSERT INTO PwData05Tbl01(Scene_ID,Game_ID,PwData05Tbl01_dt001,"));

    listAll();
    ASSERT_EQ(gSceneCount, 1);
    EXPECT_EQ(gSceneList[1], listed(written, "Tboard"));
}

TEST_F(HeaderRows, ZeroFieldsAreListedWithTheirDefaults)
{
    gSceneHeader = sampleHeader("GmScZ");
    gSceneHeader.dt007 = 0;
    gSceneHeader.dt011 = 0;
    gSceneHeader.dt012 = 0;
    gSceneHeader.dt018 = 0;
    // This pair is not zero but is replaced too: 37 and 28 are listed as 105 and 68, while the
    // sample's 68 and 50 are listed as they are.
    gSceneHeader.dt019 = 37;
    gSceneHeader.dt020 = 28;
    gSceneHeader.dt043 = "  ";
    gSceneHeader.dt025 = "";
    InsertSceneHeader();
    // Puts NULL over the blank just written, so the default pitch name below is the answer to a
    // NULL. No WHERE is needed with one row in the table.
    gUserDb.Exec("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt043 = NULL");

    listAll();
    ASSERT_EQ(gSceneCount, 1);
    const SceneListEntry& e = gSceneList[1];
    EXPECT_EQ(e.dt007, 5.0);
    // In hex this is 0xFF8080, and the next one 0x8080FF.
    EXPECT_EQ(e.dt011, 16744576);
    EXPECT_EQ(e.dt012, 8421631);
    EXPECT_EQ(e.dt018, 11.0f);
    EXPECT_EQ(e.dt019, 105.0f);
    EXPECT_EQ(e.dt020, 68.0f);
    EXPECT_EQ(e.dt043, QString::fromUtf8("標準ピッチ"));
    EXPECT_EQ(e.dt025, " ");  // written normalised
}

TEST_F(HeaderRows, DataKindComesFromWhereTheRowWasRead)
{
    gSceneHeader = sampleHeader("GmScK");
    InsertSceneHeader();
    gMenuArea = "Senjutu";
    listAll();
    gMenuArea = "Sakusen";
    listAll();
    ASSERT_EQ(gSceneCount, 2);
    EXPECT_EQ(gSceneList[1].dt034, pad("Tactics", 40));
    EXPECT_EQ(gSceneList[2].dt034, pad("Tboard", 40));

    // The sample database becomes a copy of the user's, so the same row read with flag 1 shows
    // that the place decides the kind, even with gMenuArea still set.
    ASSERT_TRUE(QFile::copy(gUserDbPath, gSampleDbPath));
    ASSERT_TRUE(OpenSampleDatabase());
    listAll(1);
    ASSERT_EQ(gSceneCount, 3);
    EXPECT_EQ(gSceneList[3].dt034, pad("PwData", 40));
    EXPECT_EQ(gSceneList[3].Scene_ID, pad("GmScK", 35));
}

TEST_F(HeaderRows, ListIsAppendedInOrderWithBoundValues)
{
    for (int i = 0; i < 4; ++i) {
        gSceneHeader = sampleHeader(QString("GmSc%1").arg(i));
        gSceneHeader.dt001 = static_cast<short>(i);
        // dt002 runs against dt001: 10, 9, 8, 7 for the ids 0 to 3. The filter below drops id 0,
        // and ascending dt002 then gives GmSc3 (7), GmSc2 (8), GmSc1 (9).
        gSceneHeader.dt002 = 10.0f - i;
        InsertSceneHeader();
    }
    // One entry is already in the list, to show that a read adds behind it and grows the upper
    // bound from 1 to 4.
    gSceneList.Redim(1);
    gSceneCount = 1;
    gSceneList[1].Scene_ID = "kept";

    LoadSceneHeaders(" WHERE PwData05Tbl01_dt001 >= ? ORDER BY PwData05Tbl01_dt002 ", 0, {1});
    ASSERT_EQ(gSceneCount, 4);
    EXPECT_EQ(gSceneList[1].Scene_ID, "kept");
    EXPECT_EQ(gSceneList[2].Scene_ID.trimmed(), "GmSc3");
    EXPECT_EQ(gSceneList[3].Scene_ID.trimmed(), "GmSc2");
    EXPECT_EQ(gSceneList[4].Scene_ID.trimmed(), "GmSc1");

    // A selection without rows changes nothing.
    LoadSceneHeaders(" WHERE Scene_ID = ? ", 0, {"none"});
    EXPECT_EQ(gSceneCount, 4);
    EXPECT_EQ(gSceneList.UpperBound(), 4);
}

TEST_F(HeaderRows, ReadingFailuresAppendNothing)
{
    gSceneHeader = sampleHeader("GmScN");
    InsertSceneHeader();
    gUserDb.Exec("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt025 = NULL");
    EXPECT_EQ(errorNumber([this] { listAll(); }), kInvalidUseOfNull);
    EXPECT_EQ(gSceneCount, 0);

    // The row is made readable again, so that the next failure can only come from the count.
    gUserDb.Exec("UPDATE PwData05Tbl01 SET PwData05Tbl01_dt025 = ' '");
    // The largest 16-bit value: one more row cannot be counted. The count must stay as it was, not
    // wrap round.
    gSceneCount = 32767;
    EXPECT_EQ(errorNumber([this] { listAll(); }), err::Overflow);
    EXPECT_EQ(gSceneCount, 32767);
}

TEST_F(HeaderRows, UpdateKeepsIdsNumberFactorsAndPitch)
{
    gSceneHeader = sampleHeader("GmScU");
    InsertSceneHeader();
    const SceneHeader inserted = gSceneHeader;

    // A reference, so the assignments below change the header that UpdateSceneHeader writes.
    SceneHeader& h = gSceneHeader;
    h.Scene_ID = pad("GmScU", 35);  // the row is found by the full-width id
    h.Game_ID = "changed";
    // From here to dt020 the values, like Game_ID above, must not reach the row. They differ from
    // the inserted ones so that a wrong write would show.
    h.dt001 = 99;
    h.dt014 = 1;
    h.dt015 = h.dt016 = h.dt017 = 9;
    h.dt018 = 3;
    h.dt019 = h.dt020 = 1;
    h.dt002 = 4.5f;
    h.dt007 = 2.0;
    h.dt013 = 6.5;
    h.dt021 = 9;
    h.dt023 = "it's new";
    h.dt033 = "Compact";
    h.dt043 = "";
    h.dt055 = "INST02";
    UpdateSceneHeader();

    listAll();
    ASSERT_EQ(gSceneCount, 1);
    // Starts from the changed header and puts back the columns the update leaves alone. The
    // emptied dt043 is listed as the default pitch name.
    SceneHeader expected = h;
    expected.dt043 = QString::fromUtf8("標準ピッチ");
    expected.Game_ID = inserted.Game_ID;
    expected.dt001 = inserted.dt001;
    expected.dt014 = inserted.dt014;
    expected.dt015 = inserted.dt015;
    expected.dt016 = inserted.dt016;
    expected.dt017 = inserted.dt017;
    expected.dt018 = inserted.dt018;
    expected.dt019 = inserted.dt019;
    expected.dt020 = inserted.dt020;
    EXPECT_EQ(gSceneList[1], listed(expected, "Tboard"));
}

TEST_F(HeaderRows, KeywordUpdateWritesOnlyTheThemeList)
{
    gSceneHeader = sampleHeader("GmScW");
    InsertSceneHeader();
    const SceneHeader inserted = gSceneHeader;
    gSceneHeader.dt033 = "Speed";
    // Changed in memory only: the expected header keeps the inserted text, so an update that wrote
    // more than dt033 would fail.
    gSceneHeader.dt023 = "not written";
    UpdateSceneKeywords();
    listAll();
    SceneHeader expected = inserted;
    expected.dt033 = "Speed";
    EXPECT_EQ(gSceneList[1], listed(expected, "Tboard"));
}

TEST_F(HeaderRows, DeleteByTrimmedIdEmptiesOnlyThatScene)
{
    const QStringList tables{"PwData05Tbl01", "PwData05Tbl02", "PwData05Tbl03", "PwData05Tbl04", "PwData05Tbl05",
                             "PwData05Tbl06", "PwData05Tbl07", "PwData05Tbl08", "Space"};
    // Two scenes get a row in each table, so a delete that reaches too far shows in the second.
    // The ids are stored at full width and deleted by their trimmed form.
    for (const QString& id : {QString("GmScDel"), QString("GmScKeep")}) {
        gSceneHeader = sampleHeader(pad(id, 35));
        InsertSceneHeader();
        gFrameNoteRow = FrameNoteRec{};
        gFrameNoteRow.Scene_ID = gSceneHeader.Scene_ID;
        InsertFrameNote();
        gPlayerHeaderRow = PlayerHeaderRec{};
        gPlayerHeaderRow.Scene_ID = gSceneHeader.Scene_ID;
        InsertPlayerHeader();
        // No id is set here, nor on the ball, area, link and space records, yet the counts below
        // expect each row under the scene's id.
        gTimePointRow = TimePointRec{};
        InsertTimePoint();
        gBallRow = BallRow{};
        InsertTbl05Row(gUserDb);
        gPlayerMotionRow = PlayerMotionRow{};
        gPlayerMotionRow.Scene_ID = gSceneHeader.Scene_ID;
        InsertPlayerMotion();
        gAreaRow = AreaRow{};
        InsertTbl07Row();
        gLinkRow = LinkRow{};
        InsertTbl08Row();
        gSpaceRow = SpaceRow{};
        InsertSpaceRow();
    }
    // Without this check a row that was never inserted would pass as deleted.
    for (const QString& t : tables)
        ASSERT_EQ(count(t, "GmScDel"), 1) << t.toStdString();

    DeleteScene("GmScDel");
    for (const QString& t : tables) {
        EXPECT_EQ(count(t, "GmScDel"), 0) << t.toStdString();
        EXPECT_EQ(count(t, "GmScKeep"), 1) << t.toStdString();
    }

    // Unlike DeleteScene it keeps the header row, hence mid(1), which leaves out the first table.
    DeleteSceneRows("GmScKeep");
    EXPECT_EQ(count("PwData05Tbl01", "GmScKeep"), 1);
    for (const QString& t : tables.mid(1))
        EXPECT_EQ(count(t, "GmScKeep"), 0) << t.toStdString();

    EXPECT_NO_THROW(DeleteScene("GmScNowhere"));
}

TEST_F(HeaderRows, UnreadableSampleRowsAreLeftOutAndReportedOnce)
{
    // Three rows in the sample database; the middle one is made unreadable.
    const QStringList ids{"GmScGood1", "GmScBad", "GmScGood2"};
    for (int i = 0; i < ids.size(); ++i) {
        gSceneHeader = sampleHeader(ids[i]);
        gSceneHeader.dt002 = float(i + 1);
        InsertSceneHeader();
    }
    // Closed while the file is copied, then opened again. The copy is the clean start for each
    // variant below.
    CloseDatabases();
    const QString source = gUserDbPath + ".sample";
    ASSERT_TRUE(QFile::copy(gUserDbPath, source));
    OpenDatabases();

    const struct {
        const char* what;
        const char* column;
        // SQL text, not a bound value, so that NULL, quoted text and x'..' bytes keep their type.
        // The numbers lie just outside their column's type or far beyond: 40000 over 32767,
        // 3000000000 over 2147483647, 1e300 over about 3.4e38.
        const char* value;
        int error;
    } cases[] = {
        {"null id", "Scene_ID", "NULL", kInvalidUseOfNull},
        {"null 16-bit", "PwData05Tbl01_dt001", "NULL", kInvalidUseOfNull},
        {"null single", "PwData05Tbl01_dt002", "NULL", kInvalidUseOfNull},
        {"null text", "PwData05Tbl01_dt023", "NULL", kInvalidUseOfNull},
        {"null memo", "PwData05Tbl01_dt025", "NULL", kInvalidUseOfNull},
        {"16-bit out of range", "PwData05Tbl01_dt001", "40000", err::Overflow},
        {"32-bit out of range", "PwData05Tbl01_dt011", "3000000000", err::Overflow},
        {"single out of range", "PwData05Tbl01_dt002", "1e300", err::Overflow},
        {"text in a 16-bit column", "PwData05Tbl01_dt001", "'abc'", err::TypeMismatch},
        {"text in a double column", "PwData05Tbl01_dt004", "'1.5x'", err::TypeMismatch},
        {"bytes in a 16-bit column", "PwData05Tbl01_dt010", "x'00ff'", err::TypeMismatch},
    };
    int variant = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A bad id of its own for every variant, so each is a new row to report.
        const QString badId = QString("GmScBad%1").arg(++variant);
        CloseSampleDatabase();
        QFile::remove(gSampleDbPath);
        ASSERT_TRUE(QFile::copy(source, gSampleDbPath));
        {
            // The block closes this connection before the sample database is opened on the same
            // file.
            SceneDatabase db;
            db.Open(gSampleDbPath);
            // The new id must be set first: the next statement finds the row by it, and in the
            // first case replaces it with NULL.
            db.Exec("UPDATE PwData05Tbl01 SET Scene_ID = ? WHERE RTRIM(Scene_ID) = 'GmScBad'", {badId});
            db.Exec(QString("UPDATE PwData05Tbl01 SET %1 = %2 WHERE RTRIM(Scene_ID) = ?").arg(c.column, c.value),
                    {badId});
        }
        ASSERT_TRUE(OpenSampleDatabase());
        // Starts the log afresh, so the single line expected below belongs to this variant.
        QFile::remove(ErrorLogPath());

        for (int reading = 0; reading < 2; ++reading) {
            // Both are cleared because a read appends. The second reading must give the same two
            // rows and no second report.
            gSceneCount = 0;
            gSceneList.Redim(0);
            // The sample read skips a bad row, where the same NULL in the user database throws.
            // Changing dt002 may move the bad row in the order, but the good ones stay 1 before 3.
            ASSERT_NO_THROW(listAll(1));
            ASSERT_EQ(gSceneCount, 2);
            EXPECT_EQ(gSceneList[1].Scene_ID.trimmed(), "GmScGood1");
            EXPECT_EQ(gSceneList[2].Scene_ID.trimmed(), "GmScGood2");
            EXPECT_EQ(gSceneList[2].dt034, pad("PwData", 40));
        }

        // One line for the row, however often the list is read.
        QFile log(ErrorLogPath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1);
        // The spaces on both sides make the whole number match, so 6 would not be found in 62.
        EXPECT_TRUE(lines[0].contains(QString(" ErrNo:%1 ").arg(c.error))) << lines[0].toStdString();
        // A null id cannot be quoted in the report and is shown as (Null) instead.
        const QString shown = QString(c.column) == "Scene_ID" ? QString("(Null)") : "'" + badId + "'";
        EXPECT_TRUE(lines[0].contains("Scene_ID " + shown)) << lines[0].toStdString();
    }
}
