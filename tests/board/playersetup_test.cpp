/*
 * Checks the player setup: reading shirt numbers, writing a roster of seventeen rows into the
 * scene, changing a side's colour, choosing the form to show on closing, and the manual ticks. Row
 * i of a roster belongs to player i + 1, and the written values land in the header, the current
 * record and the motion of the working range. All of this is global state, so the fixture resets
 * it before each test. The routing tests use only their arguments.
 */
#include "board/PlayerSetup.h"

#include "app/NavState.h"
#include "platform/Text.h"
#include "render/IconStore.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class PlayerSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        ClearManualFlags();
    }
    void TearDown() override { ClearManualFlags(); }
};

// Builds a roster whose values differ by row, so a row written to the wrong player shows up. Names
// carry spaces that must be trimmed, the shirt has a suffix after its digits, and the display
// class runs 0, 1, 2, 3 and starts again.
SetupRoster RosterOf(int team)
{
    SetupRoster rows;
    for (int i = 0; i < kSetupRows; ++i) {
        SetupRow& r = rows[size_t(i)];
        r.name = QStringLiteral("  選手%1-%2  ").arg(team).arg(i);
        r.shortName = QStringLiteral(" 略%1 ").arg(i);
        r.shirt = QString::number(i + 1) + QStringLiteral("番");
        r.position = QStringLiteral(" MF ");
        r.iconColour = i == 0 ? QStringLiteral("GK") : QStringLiteral("Red");
        r.displayClass = static_cast<short>(i % 4);
    }
    return rows;
}

}  // namespace

TEST_F(PlayerSetup, ShirtNumberIsTheNumberAtTheStartRoundedHalfToEvenWithinTheRange)
{
    struct Case {
        const char* text;
        std::optional<short> number;
    };
    // Text without a leading number counts as 0, not as an error; nullopt is kept for values that
    // do not fit a short. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. An
    // exponent is read too, which puts 1e10 out of range.
    const Case cases[] = {
        {"10abc", 10}, {"", 0}, {"abc", 0}, {"  7", 7}, {"2.5", 2}, {"3.5", 4}, {"-1", -1},
        {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt}, {"-32769", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"1e10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShirtNumberOf(QString::fromUtf8(c.text)), c.number) << c.text;

    SetupRoster rows = RosterOf(1);
    EXPECT_EQ(FirstBadShirtRow(rows), std::nullopt);
    rows[12].shirt = QStringLiteral("70000");
    rows[15].shirt = QStringLiteral("-70000");
    // Rows 12 and 15 are both out of range; the lower index is reported, counted from 0, so it
    // means player 13.
    EXPECT_EQ(FirstBadShirtRow(rows), 12);
}

TEST_F(PlayerSetup, AllSeventeenRowsAreWrittenOverTheWorkingRangeOnly)
{
    // A scene of fewer players and a strategy-board tactic as working range.
    gTeam2Size = 11;
    gStartPoint = 20;
    gEndPoint = 29;
    // Marks every point beforehand, so that a write outside 20 to 29 can be told from no write at
    // all.
    for (int p = 0; p <= 17; ++p)
        for (int j = 0; j <= 100; ++j)
            gTeam2Motion(p, j).dt022 = QStringLiteral("Team2");
    SetupRoster rows = RosterOf(2);
    // The last row is made too long for its fields and has no shirt number; its name, short name
    // and shirt are checked after the loop.
    rows[16].name = QString(50, u'長');
    rows[16].shortName = QString(30, u'短');
    rows[16].shirt = QString();
    WriteSetupRoster(2, rows);

    for (int i = 0; i < kSetupRows; ++i) {
        SCOPED_TRACE(i);
        const int p = i + 1;
        const PlayerHeaderRec& h = gTeam2Header[p];
        if (i < 16) {
            EXPECT_EQ(h.dt006, PadTo(QStringLiteral("選手2-%1").arg(i), 40));
            EXPECT_EQ(h.dt007, PadTo(QStringLiteral("略%1").arg(i), 20));
            EXPECT_EQ(h.dt005, i + 1);
        }
        EXPECT_EQ(h.dt008, PadTo(QStringLiteral("MF"), 20));
        EXPECT_EQ(h.dt009, PadTo(i == 0 ? QStringLiteral("GK") : QStringLiteral("Red"), 20));
        EXPECT_EQ(h.dt018, i % 4);
        EXPECT_EQ(gTeam2Current[p].dt023, i % 4);
        for (int j : {20, 25, 29}) {
            EXPECT_EQ(gTeam2Motion(p, j).dt022, h.dt009);
            EXPECT_EQ(gTeam2Motion(p, j).dt023, i % 4);
        }
        // 19 and 30 lie directly beside the range, whose two ends are both written.
        for (int j : {0, 19, 30, 100}) {
            EXPECT_EQ(gTeam2Motion(p, j).dt022, QStringLiteral("Team2"));
            EXPECT_EQ(gTeam2Motion(p, j).dt023, 0);
        }
    }
    EXPECT_EQ(gTeam2Header[17].dt006, QString(40, u'長'));
    EXPECT_EQ(gTeam2Header[17].dt007, QString(20, u'短'));
    EXPECT_EQ(gTeam2Header[17].dt005, 0);
    // Team 1 and the players beyond the rows are not touched.
    EXPECT_TRUE(gTeam1Header[1].dt006.isEmpty());
    EXPECT_TRUE(gTeam2Header[18].dt006.isEmpty());

    // Trimming comes before cutting: the two leading spaces take no room, so 60 of the 70
    // characters remain, not 58.
    WriteSceneNaming(QStringLiteral("  ") + QString(70, u'名'), QStringLiteral(" 主題 "));
    EXPECT_EQ(gSceneHeader.dt023, QString(60, u'名'));
    EXPECT_EQ(gSceneHeader.dt024, PadTo(QStringLiteral("主題"), 60));
}

TEST_F(PlayerSetup, AChosenSideColourIsStoredAsAdjustedAndTheIconsAreRebuilt)
{
    // Just the exact value 0x00FF00 is shifted; a neighbour stays as it is, and adjusting a second
    // time changes nothing.
    EXPECT_EQ(AdjustedTeamColor(0x00FF00), 0x32FF00);
    EXPECT_EQ(AdjustedTeamColor(0x00FF01), 0x00FF01);
    EXPECT_EQ(AdjustedTeamColor(0x32FF00), 0x32FF00);

    struct Case {
        int team;
        int chosen;
        int stored;
    };
    for (const Case& c : {Case{1, 0x00FF00, 0x32FF00}, Case{2, 0x0000FF, 0x0000FF}}) {
        SCOPED_TRACE(c.team);
        auto& lists = c.team == 1 ? gIconStore.ImageTeam1 : gIconStore.ImageTeam2;
        // An empty list now means that icons found later were drawn by this call. In the second
        // round it also shows that changing team 1 left the icons of team 2 alone.
        ASSERT_EQ(lists[0].Count(), 0);
        EXPECT_TRUE(ApplyTeamColor(c.team, c.chosen));
        EXPECT_EQ(c.team == 1 ? gTeamColor1 : gTeamColor2, c.stored);
        EXPECT_EQ(c.team == 1 ? gSceneHeader.dt011 : gSceneHeader.dt012, c.stored);
        // The team's facing icons are drawn anew in the stored colour.
        ASSERT_GT(lists[0].Count(), 0);
        const QImage* icon = lists[0].Image(26);
        ASSERT_TRUE(icon);
        bool hasColour = false;
        // One pixel of exactly the stored colour is enough; for team 1 that is the adjusted value,
        // not the chosen one.
        for (int y = 0; y < icon->height() && !hasColour; ++y)
            for (int x = 0; x < icon->width() && !hasColour; ++x)
                hasColour = icon->pixelColor(x, y) == ColorOfBgr(c.stored);
        EXPECT_TRUE(hasColour);
    }
    // The side's own colour changes nothing.
    ResetIconStore();
    // The list was emptied just above, so a count of 0 shows that an unchanged colour draws no
    // icons.
    EXPECT_FALSE(ApplyTeamColor(2, gTeamColor2));
    EXPECT_EQ(gIconStore.ImageTeam2[0].Count(), 0);
}

TEST_F(PlayerSetup, ClosingRoutesEveryCallerAndExit)
{
    struct Case {
        const char* caller;
        const char* exit;
        const char* shown;
        bool newScene;
    };
    // The first three callers get their own form back whichever exit is used. The two menus lead
    // on to a new scene only through the exits they know; any other exit returns to the menu. An
    // unknown or empty caller gives an empty form name.
    const Case cases[] = {
        {"frmAnimationPitch", "btnFraPlayer", "frmAnimationPitch", false},
        {"frmAnimationPitch", "btnExit", "frmAnimationPitch", false},
        {"frmAnimationMake", "btnFraPlayer", "frmAnimationMake", false},
        {"frmAnimationMake", "btnExit", "frmAnimationMake", false},
        {"frmSimpleTboard", "btnFraPlayer", "frmSimpleTboard", false},
        {"frmSimpleTboard", "btnExit", "frmSimpleTboard", false},
        {"frmTacticsSubMenu", "btnMotionMake", "frmAnimationPitch", true},
        {"frmTacticsSubMenu", "btnAnimationMake", "frmAnimationMake", true},
        {"frmTacticsSubMenu", "btnExit", "frmTacticsSubMenu", false},
        {"frmTboardCtrl", "btnMotionMake", "frmSimpleTboard", true},
        {"frmTboardCtrl", "btnExit", "frmTboardCtrl", false},
        {"frmTboardCtrl", "btnAnimationMake", "frmTboardCtrl", false},
        {"frmMainMenu", "btnExit", "", false},
        {"", "btnMotionMake", "", false},
    };
    for (const Case& c : cases) {
        const SetupRoute r = RouteAfterSetup(QString::fromUtf8(c.caller), QString::fromUtf8(c.exit));
        EXPECT_EQ(r.show, QString::fromUtf8(c.shown)) << c.caller << " " << c.exit;
        EXPECT_EQ(r.newSceneStart, c.newScene) << c.caller << " " << c.exit;
    }
    // Level 1 matters only for the data selection form; from the diagram list the same level gives
    // btnMotionMake.
    EXPECT_EQ(SaveExitName(kDataSelectForm, 1), QStringLiteral("btnAnimationMake"));
    for (short level : {0, 2, 3})
        EXPECT_EQ(SaveExitName(kDataSelectForm, level), QStringLiteral("btnMotionMake"));
    EXPECT_EQ(SaveExitName(kDiagramListForm, 1), QStringLiteral("btnMotionMake"));
}

TEST_F(PlayerSetup, ManualTicksAreKeptPerTeamAndPlayer)
{
    SetManualFlag(1, 3, true);
    SetManualFlag(2, 17, true);
    SetManualFlag(2, 18, true);  // no such row
    SetManualFlag(3, 1, true);
    EXPECT_TRUE(ManualFlagOf(1, 3));
    // Player 3 was ticked for team 1 only, so the teams must not share their ticks.
    EXPECT_FALSE(ManualFlagOf(2, 3));
    EXPECT_TRUE(ManualFlagOf(2, 17));
    EXPECT_FALSE(ManualFlagOf(2, 18));
    EXPECT_FALSE(ManualFlagOf(3, 1));
    EXPECT_FALSE(ManualFlagOf(1, 0));
    ClearManualFlags();
    EXPECT_FALSE(ManualFlagOf(1, 3));
}
