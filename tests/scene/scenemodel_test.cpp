/*
 * Checks the routines that clear the scene's global records or fill them with defaults: header,
 * spaces, link lines, areas, point records and team rosters. The tests share one pattern: put
 * telling values into the globals, call a routine, then check both what it overwrote and what it
 * left alone. Several results depend on other globals set beforehand, namely the game category,
 * menu area, pitch size and installation id. Player labels also depend on counters that carry over
 * from call to call until they are reset.
 */
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "scene/ThemeCatalogue.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {
class SceneModel : public ::testing::Test {
protected:
    // The installation id and the clock are set after the reset and fix every part of a new id
    // except its counter, so the tests can compare whole player ids.
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("T01");
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    }
    void TearDown() override
    {
        SetClockForTest({});
        kv::test::ResetProgramState();
    }
};

// Apart from the fields that are meant to survive, each value differs from both the cleared and
// the new default, so a field that a routine passes over shows up. The padded texts have fixed
// widths, which is why the checks trim them.
void FillHeader()
{
    SceneHeader& h = gSceneHeader;
    h.Scene_ID = PadTo(QStringLiteral("GmScOld"), 35);
    h.Game_ID = PadTo(QStringLiteral("GameTacticsOld"), 35);
    h.dt001 = 12;
    h.dt002 = 3.5f;
    h.dt023 = PadTo(QStringLiteral("名前"), 60);
    h.dt024 = PadTo(QStringLiteral("主題"), 60);
    h.dt003 = 4;
    h.dt006 = 9;
    h.dt007 = 30;
    h.dt009 = 3;
    h.dt010 = 50;
    h.dt011 = 7;
    h.dt015 = 2;
    h.dt018 = 5;
    h.dt021 = 9;
    h.dt025 = QStringLiteral("exp");
    h.dt033 = QStringLiteral("System");
    h.dt043 = QStringLiteral("フットサル");
    h.dt050 = QStringLiteral("1111");
    h.dt052 = 3;
    h.dt055 = QStringLiteral("Other");
}
}  // namespace

TEST_F(SceneModel, ClearedAndNewHeader)
{
    gGameCategory = 8;
    // A new header takes these two sizes into dt019 and dt020; a cleared one has 0 there.
    gPitchLength = 68;
    gPitchWidth = 50;
    gMenuArea = QStringLiteral("Senjutu");

    FillHeader();
    ClearSceneHeader();
    // Both routines work on the same global, so the cleared header is copied before the refill.
    // Without the second FillHeader, NewSceneHeader would start from cleared fields, and a field
    // it failed to set could go unnoticed.
    const SceneHeader cleared = gSceneHeader;
    FillHeader();
    NewSceneHeader();
    const SceneHeader created = gSceneHeader;

    for (const SceneHeader* h : {&cleared, &created}) {
        // Kept fields.
        EXPECT_EQ(Trim(h->Scene_ID), QStringLiteral("GmScOld"));
        EXPECT_EQ(Trim(h->Game_ID), QStringLiteral("GameTacticsOld"));
        EXPECT_EQ(h->dt001, 12);
        EXPECT_EQ(h->dt002, 3.5f);
        EXPECT_EQ(Trim(h->dt023), QStringLiteral("名前"));
        EXPECT_EQ(Trim(h->dt024), QStringLiteral("主題"));
        // Same in both.
        EXPECT_EQ(h->dt003, 0);
        EXPECT_EQ(h->dt006, 1.0);
        EXPECT_EQ(h->dt007, 5.0);
        EXPECT_EQ(h->dt010, 100);
        EXPECT_EQ(h->dt015, 1.0f);
        EXPECT_EQ(h->dt016, 1.0f);
        EXPECT_EQ(h->dt017, 1.0f);
        EXPECT_EQ(h->dt025, QStringLiteral(" "));
        EXPECT_EQ(Trim(h->dt033), QString());
        EXPECT_EQ(h->dt043, QStringLiteral("標準ピッチ"));
        EXPECT_EQ(h->dt050, QStringLiteral("0000000000000000000000000000000000000000"));
    }

    // Fields where a new header differs from a cleared one (cleared: 0).
    struct Differs {
        const char* field;
        double cleared;
        double created;
        double expected;
    };
    // Everything is widened to double so that fields of different types fit one table. The
    // expected values, 0.5 and the hexadecimal ones included, are exact in floating point, so
    // plain equality works.
    const Differs table[] = {
        {"dt009", double(cleared.dt009), double(created.dt009), 1},
        {"dt011", double(cleared.dt011), double(created.dt011), 0xFF8080},
        {"dt012", double(cleared.dt012), double(created.dt012), 0x8080FF},
        {"dt018", double(cleared.dt018), double(created.dt018), 8},
        {"dt019", double(cleared.dt019), double(created.dt019), 68},
        {"dt020", double(cleared.dt020), double(created.dt020), 50},
        {"dt021", double(cleared.dt021), double(created.dt021), 2},
        {"dt052", double(cleared.dt052), double(created.dt052), 100},
        {"dt053", double(cleared.dt053), double(created.dt053), 7.0},
        {"dt054", double(cleared.dt054), double(created.dt054), 0.5},
    };
    for (const Differs& d : table) {
        EXPECT_EQ(d.cleared, 0) << d.field;
        EXPECT_EQ(d.created, d.expected) << d.field;
    }
    EXPECT_EQ(Trim(cleared.dt055), QString());
    // A new header records the installation id here, replacing the "Other" that FillHeader put in.
    EXPECT_EQ(Trim(created.dt055), QStringLiteral("T01"));
}

TEST_F(SceneModel, NewSceneOfTheStrategyBoardLastsOneSecond)
{
    // Only the exact spelling "Sakusen" gives 1 second; an empty or lower-case area falls to 5.
    const struct { const char* area; double seconds; } cases[] = {
        {"Sakusen", 1.0}, {"Senjutu", 5.0}, {"", 5.0}, {"sakusen", 5.0},
    };
    for (const auto& c : cases) {
        gMenuArea = QString::fromUtf8(c.area);
        // Three cases in a row expect 5, so without this value a call that left the field alone
        // would pass on the result of the case before.
        gSceneHeader.dt007 = 99;
        NewSceneHeader();
        EXPECT_EQ(gSceneHeader.dt007, c.seconds) << c.area;
    }
}

TEST_F(SceneModel, NormalizeFillsBlankTexts)
{
    gSceneHeader.dt025 = QString();
    gSceneHeader.dt029 = QStringLiteral("   ");
    gSceneHeader.dt037 = QString();
    gSceneHeader.dt046 = QString();
    // QString::trimmed would strip this character too, so it can't serve as the test for blank
    // here: a text of ideographic spaces has to stay as typed.
    gSceneHeader.dt026 = QStringLiteral("　");  // ideographic space is text
    gSceneHeader.dt043 = QStringLiteral("  ");
    gSceneHeader.dt050 = QString();
    gSceneHeader.dt032 = QString();
    NormalizeSceneHeader();
    EXPECT_EQ(gSceneHeader.dt025, QStringLiteral(" "));
    EXPECT_EQ(gSceneHeader.dt029, QStringLiteral(" "));
    EXPECT_EQ(gSceneHeader.dt037, QStringLiteral(" "));
    EXPECT_EQ(gSceneHeader.dt046, QStringLiteral(" "));
    EXPECT_EQ(gSceneHeader.dt026, QStringLiteral("　"));
    // Blank texts become a single space, but these two have defaults of their own: the standard
    // pitch name and a row of 40 zeros.
    EXPECT_EQ(gSceneHeader.dt043, QStringLiteral("標準ピッチ"));
    EXPECT_EQ(gSceneHeader.dt050, QString(40, u'0'));
    EXPECT_EQ(gSceneHeader.dt032, QString());  // fixed-width texts stay
}

TEST_F(SceneModel, SpaceDefaultsKeepTheKeyFlag)
{
    // Of the three fields changed here only Space_Disp goes back to its default; the key flag and
    // the type have to survive, as checked at the end.
    gSpaces(3, 40).Space_KeyFr = 1;
    gSpaces(3, 40).Space_Type1 = 6;
    gSpaces(3, 40).Space_Disp = 1;
    SetSpaceDefaults();
    // The centres follow -20 + 10 * s, so slot 3 sits at 10 and slot 10 at 80, the same at each
    // point. Points 0 and 100 are the ends of the range, and 40 is the one altered above.
    const float centres[] = {-20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80};
    for (int s = 0; s <= 10; ++s) {
        for (int p : {0, 40, 100}) {
            const SpaceRec& r = gSpaces(s, p);
            EXPECT_EQ(r.Space_X1, centres[s]) << s;
            EXPECT_EQ(r.Space_Y1, 0.0f);
            EXPECT_EQ(r.Space_X2, 5.0f);
            EXPECT_EQ(r.Space_Y2, 5.0f);
            EXPECT_EQ(r.Space_Disp, 0);
        }
    }
    EXPECT_EQ(gSpaces(3, 40).Space_KeyFr, 1);
    EXPECT_EQ(gSpaces(3, 40).Space_Type1, 6);
}

TEST_F(SceneModel, ShownPointSlotsLinkLinesAndAreas)
{
    // Slot 5 lies just past the slots that get defaults and must keep its 99.
    gCurSpaces[5].Space_X1 = 99;
    gCurSpaces[2].Space_Disp = 1;
    gCurSpaces[2].Space_Type2 = 4;
    SetDefaultSpaceSlots();
    // These slots are set closer together than those of gSpaces: -20 + 5 * s, so slot 4 sits at 0.
    const float centres[] = {-20, -15, -10, -5, 0};
    for (int s = 0; s <= 4; ++s) {
        EXPECT_EQ(gCurSpaces[s].Space_X1, centres[s]);
        EXPECT_EQ(gCurSpaces[s].Space_Y1, 3.0f);
        EXPECT_EQ(gCurSpaces[s].Space_X2, 4.0f);
        EXPECT_EQ(gCurSpaces[s].Space_Y2, 4.0f);
        EXPECT_EQ(gCurSpaces[s].Space_Disp, 0);
    }
    EXPECT_EQ(gCurSpaces[2].Space_Type2, 4);
    EXPECT_EQ(gCurSpaces[5].Space_X1, 99.0f);

    gLinkLines[20] = LinkLineRec{1, 2, 3, 4, 5};
    ClearLinkLines();
    // A cleared link line is not an all-zero record: its last four fields hold -1, so filling the
    // array with zeros would not do.
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(gLinkLines[i], (LinkLineRec{0, -1, -1, -1, -1})) << i;

    gAreaSettings[8] = AreaRec{1, 2, 3, 4, 5, 6, 7};
    ClearAreaSettings();
    // Only the first, fourth and seventh fields are cleared; the other four keep their values.
    EXPECT_EQ(gAreaSettings[8], (AreaRec{0, 2, 3, 0, 5, 6, 0}));
}

TEST_F(SceneModel, PointClears)
{
    gTimePoints[0].dt007 = QStringLiteral("keep");
    gTimePoints[5].dt002 = 1;
    // With -1 the range of points is empty, yet point 0 still gets its starting values in dt002
    // and dt006. Its dt007 is left alone, and so is point 5.
    ClearTimePoints(-1);
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(gTimePoints[0].dt007, QStringLiteral("keep"));
    EXPECT_EQ(gTimePoints[5].dt002, 1);

    ClearTimePoints(100);
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(gTimePoints[p].dt001, 0) << p;
    EXPECT_EQ(gTimePoints[5].dt002, 0);
    // Texts are cleared to their full width and not to an empty string; this one holds a 0
    // followed by spaces, so comparing it with a bare "0" fails unless it is trimmed.
    EXPECT_EQ(gTimePoints[5].dt003, QStringLiteral("0         "));
    EXPECT_EQ(gTimePoints[5].dt007, QString(40, u' '));
    EXPECT_EQ(gTimePoints[5].dt015, QString(60, u' '));
    EXPECT_EQ(gTimePoints[5].Scene_ID, QString(35, u' '));

    gFrameNotes[57].dt002 = QStringLiteral("x");
    gFrameNotes[57].dt011 = 2;
    ClearFrameNotes(100);
    // A cleared frame note carries its own index in dt001, while the time points above have 0
    // there.
    EXPECT_EQ(gFrameNotes[57].dt001, 57);
    EXPECT_EQ(gFrameNotes[57].dt002, QString(40, u' '));
    EXPECT_EQ(gFrameNotes[57].dt011, 0);
    EXPECT_EQ(gFrameNotes[57].dt013, QString(60, u' '));

    gBallFrames[9].dt003 = 4;
    gBallFrames[9].dt011 = 3;
    gBallFrames[9].dt022 = QStringLiteral("Red");
    // The argument is the last index to clear, not a count: 8 leaves entry 9 as it was, and 100
    // reaches it.
    ClearBallFrames(8);
    EXPECT_EQ(gBallFrames[9].dt003, 4.0f);
    ClearBallFrames(100);
    EXPECT_EQ(gBallFrames[9].dt003, 0.0f);
    EXPECT_EQ(gBallFrames[9].dt011, 0);
    EXPECT_EQ(gBallFrames[9].dt017, QString(35, u' '));
    EXPECT_EQ(gBallFrames[9].dt022, QString(20, u' '));
}

TEST_F(SceneModel, DefaultRostersByCategory)
{
    struct Row {
        short category;
        int team;
        short n;
        const char* name;
        const char* shortName;
        const char* position;
        const char* icon;
    };
    // In category 11 the reserves go on with the numbering of the first eleven: defenders are 2 to
    // 5, then 12 and 13, so player 12 is DF-5. The other listed categories have two keepers and
    // then blocks of five, starting at 3, 8 and 13. Categories 5 and 3 change the names but keep
    // the position codes, so F1 is a forward in category 11 and a FIXO in category 5.
    const Row rows[] = {
        {11, 1, 1, "1:GK-1", "K1", "GK", "GK"},
        {11, 1, 2, "1:DF-1", "D1", "DF", "Team1"},
        {11, 1, 5, "1:DF-4", "D4", "DF", "Team1"},
        {11, 1, 12, "1:DF-5", "D5", "DF", "Team1"},
        {11, 1, 13, "1:DF-6", "D6", "DF", "Team1"},
        {11, 1, 6, "1:MF-1", "M1", "MF", "Team1"},
        {11, 1, 9, "1:MF-4", "M4", "MF", "Team1"},
        {11, 1, 14, "1:MF-5", "M5", "MF", "Team1"},
        {11, 1, 15, "1:MF-6", "M6", "MF", "Team1"},
        {11, 1, 10, "1:FD-1", "F1", "FD", "Team1"},
        {11, 1, 11, "1:FD-2", "F2", "FD", "Team1"},
        {11, 1, 16, "1:FD-3", "F3", "FD", "Team1"},
        {11, 1, 17, "1:FD-4", "F4", "FD", "Team1"},
        {11, 2, 1, "2:GK-1", "K2", "GK", "GK"},
        {11, 2, 13, "2:DF-6", "D6", "DF", "Team2"},
        {8, 1, 1, "1:GK-1", "K1", "GK", "GK"},
        {8, 1, 2, "1:GK-2", "K2", "GK", "GK"},
        {8, 2, 2, "2:GK-2", "K2", "GK", "GK"},
        {8, 1, 3, "1:DF-1", "D1", "DF", "Team1"},
        {8, 1, 7, "1:DF-5", "D5", "DF", "Team1"},
        {8, 1, 8, "1:MF-1", "M1", "MF", "Team1"},
        {8, 2, 12, "2:MF-5", "M5", "MF", "Team2"},
        {8, 1, 13, "1:FD-1", "F1", "FD", "Team1"},
        {8, 1, 17, "1:FD-5", "F5", "FD", "Team1"},
        {5, 1, 1, "1:GOLEIRO-1", "G1", "GK", "GK"},
        {5, 2, 2, "2:GOLEIRO-2", "G2", "GK", "GK"},
        {5, 1, 3, "1:FIXO-1", "F1", "DF", "Team1"},
        {5, 1, 7, "1:FIXO-5", "F5", "DF", "Team1"},
        {5, 1, 8, "1:ALA-1", "A1", "MF", "Team1"},
        {5, 1, 13, "1:PIVO-1", "P1", "FD", "Team1"},
        {3, 2, 1, "2:GOLEIRO-1", "G1", "GK", "GK"},
        {3, 2, 12, "2:ALA-5", "A5", "MF", "Team2"},
        {3, 2, 17, "2:PIVO-5", "P5", "FD", "Team2"},
        {2, 1, 1, "1:GK-1", "K1", "GK", "GK"},  // any other category: eleven-a-side labels
    };
    for (const Row& r : rows) {
        gGameCategory = r.category;
        // Each row builds the whole roster again and still finds labels such as DF-1, so building
        // a roster has to start the label counters afresh.
        if (r.team == 1)
            DefaultTeam1Roster();
        else
            DefaultTeam2Roster();
        const PlayerHeaderRec& h = r.team == 1 ? gTeam1Header[r.n] : gTeam2Header[r.n];
        const QString where = QStringLiteral("category %1 team %2 player %3").arg(r.category).arg(r.team).arg(r.n);
        EXPECT_EQ(Trim(h.dt006), QString::fromUtf8(r.name)) << where.toStdString();
        EXPECT_EQ(Trim(h.dt007), QString::fromUtf8(r.shortName)) << where.toStdString();
        EXPECT_EQ(Trim(h.dt008), QString::fromUtf8(r.position)) << where.toStdString();
        EXPECT_EQ(Trim(h.dt009), QString::fromUtf8(r.icon)) << where.toStdString();
        EXPECT_EQ(h.dt002, r.team);
        EXPECT_EQ(h.dt003, r.n);
        EXPECT_EQ(h.dt004, float(r.n));
        EXPECT_EQ(h.dt005, 0);
        // Building a roster leaves both marks at 0; SetDefaultPlayerLabels2, tested further down,
        // is what sets them to 1 for the starting players.
        EXPECT_EQ(h.dt018, 0) << where.toStdString();  // every default entry has class 0
        EXPECT_EQ(h.dt015, 0) << where.toStdString();
        EXPECT_EQ(h.dt006.size(), 40);
    }
}

TEST_F(SceneModel, DefaultHeaderIdsAndBlankFields)
{
    gSceneHeader.Scene_ID = PadTo(QStringLiteral("GmScX"), 35);
    gTeam1Header[4].dt010 = 7;
    DefaultTeam1Roster();
    // Plyr and then an id as NewUniqueId makes it. Each player takes one number in order, so
    // player 17 ends in 0017; the text is then padded to 35 characters.
    EXPECT_EQ(Trim(gTeam1Header[1].dt001), QStringLiteral("PlyrT012403050708090001"));
    EXPECT_EQ(Trim(gTeam1Header[17].dt001), QStringLiteral("PlyrT012403050708090017"));
    EXPECT_EQ(gTeam1Header[1].dt001.size(), 35);
    EXPECT_EQ(Trim(gTeam1Header[3].Scene_ID), QStringLiteral("GmScX"));
    EXPECT_EQ(gTeam1Header[3].dt013, QString(40, u' '));
    EXPECT_EQ(gTeam1Header[4].dt010, 7);  // not touched
    // Players are numbered from 1, so entry 0 gets no name.
    EXPECT_EQ(Trim(gTeam1Header[0].dt006), QString());
}

TEST_F(SceneModel, LabelsNumberOnAndMarkTheStartingPlayers)
{
    gGameCategory = 11;
    ResetLabelCounters();
    // The number in the label comes from how often a defender was labelled, not from the player
    // number: the same player gets DF-1 first and DF-2 on the second call. Counters have to be
    // reset before a roster is labelled from the start.
    SetDefaultPlayerLabels1(2);
    SetDefaultPlayerLabels1(2);
    EXPECT_EQ(Trim(gTeam1Header[2].dt006), QStringLiteral("1:DF-2"));
    EXPECT_EQ(gDefenderLabelCount, 2);

    struct Shown {
        short category;
        std::vector<short> players;
    };
    // Each set has as many players as the side fields: 11, 8, 5 and 5. Outside category 11, player
    // 2 is left out, being the second keeper; category 8 takes one keeper, two defenders, three
    // midfielders and two forwards.
    const Shown sets[] = {
        {11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {8, {1, 3, 4, 8, 9, 10, 13, 14}},
        {5, {1, 3, 8, 9, 13}},
        {3, {1, 3, 8, 9, 13}},
    };
    for (const Shown& s : sets) {
        gGameCategory = s.category;
        for (short n = 1; n <= 17; ++n) {
            SetDefaultPlayerLabels2(n);
            const bool shown = std::find(s.players.begin(), s.players.end(), n) != s.players.end();
            // The header array is reused from one category to the next, so the 0 has to be written
            // as well: player 5 is marked in category 11 and must lose the mark in category 8.
            EXPECT_EQ(gTeam2Header[n].dt018, shown ? 1 : 0) << s.category << " " << n;
            EXPECT_EQ(gTeam2Header[n].dt015, shown ? 1 : 0) << s.category << " " << n;
        }
    }
}

TEST_F(SceneModel, StartUpDefaults)
{
    // Each of these globals gets a value unlike its default first, so the checks below show that
    // start-up really sets them.
    gSelThemeList = QStringLiteral("x");
    gEndPoint = 9;
    gCurrentPoint = 40;
    gTeam1Size = 3;
    gTeamColor1 = 1;
    gTermTable[1] = TermRec{};
    DimMotionArrays();
    InitMotionDefaults();
    EXPECT_TRUE(gSelThemeList.isEmpty());
    EXPECT_EQ(gEndPoint, 100);
    EXPECT_EQ(gCurrentPoint, 0);
    EXPECT_EQ(gTeam1Size, 17);
    EXPECT_EQ(gTeamColor1, 0xFF8080);
    EXPECT_FALSE(Trim(gTermTable[1].TermName).isEmpty());
    EXPECT_EQ(gFrameNotes[100].dt001, 100);
    EXPECT_EQ(gBallFrames[50].dt018, QString(40, u' '));
    // Start-up applies the same formulas as the single routines: slot 4 is -20 + 10 * 4 = 20 here
    // and -20 + 5 * 4 = 0 in gCurSpaces.
    EXPECT_EQ(gSpaces(4, 100).Space_X1, 20.0f);
    EXPECT_EQ(gCurSpaces[4].Space_X1, 0.0f);
    EXPECT_EQ(gLinkLines[0].dt003, -1);
}
