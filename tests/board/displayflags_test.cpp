/*
 * Checks the string of 40 display flags and the list of control settings rebuilt from it. Each
 * switch owns one position, counted from 1, and only the character '1' there means on.
 * DisplayRestoreSteps combines the flags with the area and link records into ordered steps, and
 * the operation level and menu area decide which groups of steps appear. The call is more than a
 * query: it also updates the working copies of the defence and view line players. Tests therefore
 * set the globals first, ask for the steps, and then look at both.
 */
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class DisplayFlagsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll()
    {
        kv::test::ResetProgramState();
    }
};

// "name=value" per step (text boxes: name="text"), with the switch when one is set.
QStringList Describe(const QList<RestoreStep>& steps)
{
    // Indexed by the value of OverlayControl, so the names must stand in the enum's order and a
    // new control needs its name here.
    static const char* names[] = {"optArDsp", "chkArea", "shpCompactFill", "chkRectangle", "txtLinkPlayer",
                                  "chkLink", "chkLinkLine", "chkSpace", "txtDefPlayer", "chkDefDsp",
                                  "txtViewPlayer", "chkViewDsp", "chkShoot", "chkBall", "chkOffSide",
                                  "chkTriangle", "chkCoach"};
    QStringList out;
    for (const RestoreStep& s : steps) {
        // The index follows the name directly: chkSpace with index 5 and value 1 reads
        // "chkSpace5=1".
        QString d = QString::fromLatin1(names[static_cast<int>(s.control)]) + QString::number(s.index);
        const bool isText = s.control == OverlayControl::txtLinkPlayer || s.control == OverlayControl::txtDefPlayer
                            || s.control == OverlayControl::txtViewPlayer;
        d += isText ? QStringLiteral("=\"%1\"").arg(s.text) : QStringLiteral("=%1").arg(s.value);
        out << d;
    }
    return out;
}

// Cuts each description at its first '=', so "chkSpace5=1" becomes "chkSpace5" and the order of
// controls can be compared without their values.
QStringList ControlsOf(const QList<RestoreStep>& steps)
{
    QStringList out;
    for (QString d : Describe(steps))
        out << d.left(d.indexOf(u'='));
    return out;
}

}  // namespace

TEST_F(DisplayFlagsTest, PositionCountsOnlyWhenItHoldsOne)
{
    // Six characters and 34 zeros make 40 positions. Only 1 and 4 hold '1'; a blank, a '2' or a
    // letter counts as off, and so does a position outside 1 to 40.
    gDisplayFlags = QStringLiteral("1 21x0") + QString(34, u'0');
    struct Case { int pos; bool on; };
    const Case cases[] = {{1, true}, {2, false}, {3, false}, {4, true}, {5, false}, {6, false},
                          {40, false}, {0, false}, {41, false}, {-3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayFlagOn(c.pos), c.on) << c.pos;
    gDisplayFlags = QStringLiteral("11");  // a short stored string
    EXPECT_TRUE(DisplayFlagOn(2));
    EXPECT_FALSE(DisplayFlagOn(3));
}

TEST_F(DisplayFlagsTest, EachSwitchHasItsPosition)
{
    struct Case { DisplayFlagPosition pos; int expected; };
    // The positions are spelled out as numbers instead of being taken from the enum, because
    // stored strings depend on them: renumbering a flag would make an existing string switch
    // something else.
    const Case cases[] = {
        {kFlagDefenseLines, 1}, {kFlagViewLines, 2}, {kFlagCoachWords, 3}, {kFlagShotLines, 4},
        {kFlagOffside1, 5}, {kFlagOffside2, 6}, {kFlagFreeSpaces, 7}, {kFlagCompactAreas, 8},
        {kFlagLinkLines, 9}, {kFlagBallCourse, 10}, {kFlagTriangles1, 11}, {kFlagTriangles2, 12},
    };
    for (const auto& c : cases) {
        gDisplayFlags = QString(40, u'0');
        SetDisplayFlag(c.pos, true);
        QString expected(40, u'0');
        expected[c.expected - 1] = u'1';
        EXPECT_EQ(gDisplayFlags, expected) << c.expected;
        SetDisplayFlag(c.pos, false);
        EXPECT_EQ(gDisplayFlags, QString(40, u'0'));
    }
    // A short string is filled up with '0' to 40 characters before the write: the '1', five zeros,
    // the new '1' at position 7, then 33 zeros.
    gDisplayFlags = QStringLiteral("1");
    SetDisplayFlag(kFlagFreeSpaces, true);
    EXPECT_EQ(gDisplayFlags, QStringLiteral("1000001") + QString(33, u'0'));
    // Positions 0 and 41 lie just outside the string and are ignored, so the length stays 40 and
    // only the flags at 1 and 7 are set.
    SetDisplayFlag(0, true);
    SetDisplayFlag(41, true);
    EXPECT_EQ(gDisplayFlags.size(), 40);
    EXPECT_EQ(gDisplayFlags.count(u'1'), 2);
}

TEST_F(DisplayFlagsTest, ResetClearsTheTwelveSwitchesOnly)
{
    OverlayFlags& f = gOverlayFlags;
    // Sets 17 fields: the twelve switches the reset must clear and the five area settings it must
    // leave alone.
    for (short OverlayFlags::*m : {&OverlayFlags::gShotLinesOn, &OverlayFlags::gBallCourseOn, &OverlayFlags::gOffsideOn1,
                                   &OverlayFlags::gOffsideOn2, &OverlayFlags::gFreeSpacesOn, &OverlayFlags::gCompactOn,
                                   &OverlayFlags::gAreaTeam, &OverlayFlags::gTeamBlockOn, &OverlayFlags::gFixedAreaOn,
                                   &OverlayFlags::gTeamBlockHatch, &OverlayFlags::gFixedAreaHatch,
                                   &OverlayFlags::gDefenseLineOn, &OverlayFlags::gViewLineOn, &OverlayFlags::gLinkLinesOn,
                                   &OverlayFlags::gCoachWordsOn, &OverlayFlags::gTriangleOn1, &OverlayFlags::gTriangleOn2})
        f.*m = 1;
    f.gAreaTeam = 2;
    ResetOverlayFlags();
    OverlayFlags expected;
    expected.gAreaTeam = 2;
    expected.gTeamBlockOn = expected.gFixedAreaOn = expected.gTeamBlockHatch = expected.gFixedAreaHatch = 1;
    // One sum stands for twelve checks: each switch was 1 before the reset, so a forgotten one
    // makes the total positive.
    EXPECT_EQ(f.gShotLinesOn + f.gBallCourseOn + f.gOffsideOn1 + f.gOffsideOn2 + f.gFreeSpacesOn + f.gCompactOn
                  + f.gDefenseLineOn + f.gViewLineOn + f.gLinkLinesOn + f.gCoachWordsOn + f.gTriangleOn1 + f.gTriangleOn2,
              0);
    EXPECT_EQ(f.gAreaTeam, 2);
    EXPECT_EQ(f.gTeamBlockOn, 1);
    EXPECT_EQ(f.gFixedAreaOn, 1);
    EXPECT_EQ(f.gTeamBlockHatch, 1);
    EXPECT_EQ(f.gFixedAreaHatch, 1);
}

TEST_F(DisplayFlagsTest, RestoredControlsByLevelAndArea)
{
    // Eight area steps, sixteen link texts and chkLinkLine make 25 steps. Link line i writes boxes
    // i and i + 1, which is why boxes 1 to 7 appear twice. No chkLink step is listed because no
    // link line is on after the reset.
    const QStringList level3 = {"optArDsp0", "chkArea2", "shpCompactFill0", "chkArea3", "shpCompactFill1",
                                "chkArea0", "chkArea1", "chkRectangle0",
                                "txtLinkPlayer0", "txtLinkPlayer1", "txtLinkPlayer1", "txtLinkPlayer2",
                                "txtLinkPlayer2", "txtLinkPlayer3", "txtLinkPlayer3", "txtLinkPlayer4",
                                "txtLinkPlayer4", "txtLinkPlayer5", "txtLinkPlayer5", "txtLinkPlayer6",
                                "txtLinkPlayer6", "txtLinkPlayer7", "txtLinkPlayer7", "txtLinkPlayer8",
                                "chkLinkLine0"};
    const QStringList viewer2 = {"chkSpace5", "chkDefDsp0", "chkViewDsp0", "chkShoot0", "chkBall0",
                                 "chkOffSide0", "chkOffSide1", "chkTriangle0", "chkTriangle1"};
    const QStringList board1 = {"chkShoot0", "chkOffSide0", "chkOffSide1", "chkTriangle0", "chkTriangle1"};
    struct Case { short level; const char* area; QStringList controls; };
    // Level 3 puts its own group in front in whatever area, even an unknown one, and level 0 gives
    // nothing. In Senjutu the free spaces come at level 1, the other viewer controls at 2 and the
    // coach words at 3; in Sakusen the board group comes first and the free spaces join at level
    // 2.
    const Case cases[] = {
        {0, "Senjutu", {}},
        {0, "Sakusen", {}},
        {1, "Senjutu", {"chkSpace5"}},
        {2, "Senjutu", viewer2},
        {3, "Senjutu", level3 + viewer2 + QStringList{"chkCoach0"}},
        {1, "Sakusen", board1},
        {2, "Sakusen", board1 + QStringList{"chkSpace5"}},
        {3, "Sakusen", level3 + board1 + QStringList{"chkSpace5"}},
        {1, "Other", {}},
        {3, "Other", level3},
    };
    for (const auto& c : cases) {
        gOperationLevel = c.level;
        gMenuArea = QString::fromLatin1(c.area);
        EXPECT_EQ(ControlsOf(DisplayRestoreSteps()), c.controls) << c.level << c.area;
    }
}

TEST_F(DisplayFlagsTest, ViewerValuesComeFromFlagsAndSwitchesFollow)
{
    gOperationLevel = 3;
    gMenuArea = QStringLiteral("Senjutu");
    // Flags 3 coach, 4 shot, 6 offside 2, 7 spaces, 11 triangles 1; position 5 holds a blank.
    gDisplayFlags = QStringLiteral("0011 1100010") + QString(29, u'0');
    const QList<RestoreStep> steps = DisplayRestoreSteps();
    // The level 3 group takes up the first 25 steps while no link line is on, so the viewer steps
    // start at index 25.
    const QStringList d = Describe(steps).mid(25);
    EXPECT_EQ(d, (QStringList{"chkSpace5=1", "chkDefDsp0=0", "chkViewDsp0=0", "chkShoot0=1", "chkBall0=0",
                              "chkOffSide0=0", "chkOffSide1=1", "chkTriangle0=1", "chkTriangle1=0", "chkCoach0=1"}));
    for (const RestoreStep& s : steps.mid(25)) {
        // Each of these steps also names the OverlayFlags member that goes with the control. Equal
        // values keep the tick box and the drawn overlay in agreement.
        ASSERT_NE(s.overlaySwitch, nullptr);
        EXPECT_EQ(s.switchValue, s.value);
    }
    EXPECT_EQ(steps[25].overlaySwitch, &OverlayFlags::gFreeSpacesOn);
    EXPECT_EQ(steps[33].overlaySwitch, &OverlayFlags::gTriangleOn2);
    EXPECT_EQ(steps[34].overlaySwitch, &OverlayFlags::gCoachWordsOn);
}

TEST_F(DisplayFlagsTest, AreaRecordsGiveTeamHatchingAndAreas)
{
    gOperationLevel = 3;
    gMenuArea = QStringLiteral("Sakusen");
    struct Case {
        float team; float blockFill; float fixedFill; short blockOn; short fixedOn; bool compactFlag;
        QStringList expected;
    };
    // The hatch codes differ by area: 2 for the team block and 3 for the fixed area. The second
    // case swaps them, and both fall back to fill 1 with their boxes unticked. The on marks are
    // exact too: a blockOn of 2 leaves chkArea0 at 0.
    const Case cases[] = {
        {0.0f, 2.0f, 3.0f, 1, 0, true,
         {"optArDsp0=1", "chkArea2=1", "shpCompactFill0=2", "chkArea3=1", "shpCompactFill1=3", "chkArea0=1",
          "chkArea1=0", "chkRectangle0=1"}},
        // Any stored team other than 0.0 selects team 2; fill codes are exact.
        {1.0f, 3.0f, 2.0f, 0, 1, false,
         {"optArDsp1=1", "chkArea2=0", "shpCompactFill0=1", "chkArea3=0", "shpCompactFill1=1", "chkArea0=0",
          "chkArea1=1", "chkRectangle0=0"}},
        {0.5f, 1.0f, 1.0f, 2, 1, false,
         {"optArDsp1=1", "chkArea2=0", "shpCompactFill0=1", "chkArea3=0", "shpCompactFill1=1", "chkArea0=0",
          "chkArea1=1", "chkRectangle0=0"}},
    };
    for (const auto& c : cases) {
        // Record 8 describes the team block and also carries the team; record 9 describes the
        // fixed area.
        gAreaSettings[8].dt005 = c.team;
        gAreaSettings[8].dt008 = c.blockFill;
        gAreaSettings[9].dt008 = c.fixedFill;
        gAreaSettings[8].dt002 = c.blockOn;
        gAreaSettings[9].dt002 = c.fixedOn;
        gDisplayFlags = QString(40, u'0');
        SetDisplayFlag(kFlagCompactAreas, c.compactFlag);
        const QList<RestoreStep> steps = DisplayRestoreSteps();
        EXPECT_EQ(Describe(steps).mid(0, 8), c.expected) << c.team;
        EXPECT_EQ(steps[0].overlaySwitch, &OverlayFlags::gAreaTeam);
        // The option button counts from 0 but gAreaTeam from 1, so optArDsp1 goes with switch
        // value 2. A stored 0.5 is not 0.0 and therefore gives 2.
        EXPECT_EQ(steps[0].switchValue, c.team != 0.0f ? 2 : 1);
        EXPECT_EQ(steps[2].overlaySwitch, &OverlayFlags::gTeamBlockHatch);
        EXPECT_EQ(steps[4].overlaySwitch, &OverlayFlags::gFixedAreaHatch);
    }
}

TEST_F(DisplayFlagsTest, LinkChainTextsAndBoxes)
{
    gOperationLevel = 3;
    gMenuArea = QStringLiteral("Sakusen");
    gTeam1Header[4].dt006 = QStringLiteral("  山田  ");
    gTeam2Header[9].dt006 = QStringLiteral("Kato");
    // A record holds the on mark, then team and player of the start, then team and player of the
    // end. Team 0 is the ball, and -1 gives an empty name.
    for (int i = 0; i < 8; ++i)
        gLinkLines[i] = LinkLineRec{0, -1, 0, -1, 0};
    gLinkLines[0] = LinkLineRec{1, 0, 0, 1, 4};    // ball -> 山田, on
    gLinkLines[1] = LinkLineRec{0, 1, 4, 2, 9};    // 山田 -> Kato, off
    gLinkLines[7] = LinkLineRec{1, 2, 99, 1, 4};   // a player outside the roster has no name
    SetDisplayFlag(kFlagLinkLines, true);
    const QStringList d = Describe(DisplayRestoreSteps());
    // The chain begins after the eight area steps and stops before chkLinkLine0, whose name would
    // otherwise match the "chkLink" filter below and spoil the count.
    const QStringList chain = d.mid(8, d.indexOf(QStringLiteral("chkLinkLine0=1")) - 8);
    EXPECT_EQ(chain.mid(0, 5), (QStringList{"txtLinkPlayer0=\"ボール\"", "txtLinkPlayer1=\"山田\"", "chkLink0=1",
                                            "txtLinkPlayer1=\"山田\"", "txtLinkPlayer2=\"Kato\""}));
    EXPECT_EQ(chain.mid(5, 2), (QStringList{"txtLinkPlayer2=\"\"", "txtLinkPlayer3=\"\""}));
    // Player 99 leaves box 7 empty, but the line is on and its tick box is still set.
    EXPECT_EQ(chain.mid(chain.size() - 3),
              (QStringList{"txtLinkPlayer7=\"\"", "txtLinkPlayer8=\"山田\"", "chkLink7=1"}));
    EXPECT_EQ(chain.count(QStringLiteral("chkLink0=1")) + chain.count(QStringLiteral("chkLink7=1")), 2);
    EXPECT_EQ(chain.filter(QStringLiteral("chkLink")).size(), 2);
}

TEST_F(DisplayFlagsTest, DefenceAndViewPlayersFromTheirEntries)
{
    gOperationLevel = 2;
    gMenuArea = QStringLiteral("Senjutu");
    gTeam1Header[3].dt006 = QStringLiteral("Sato ");
    gTeam2Header[5].dt006 = QStringLiteral("Ito");
    // Entries 10 and 11 of the link array hold the player of the defence line and of the view line
    // in their start fields.
    gLinkLines[10] = LinkLineRec{1, 1, 3, 0, 0};
    gLinkLines[11] = LinkLineRec{1, 2, 5, 0, 0};
    QStringList d = Describe(DisplayRestoreSteps());
    EXPECT_EQ(d.mid(1, 4), (QStringList{"txtDefPlayer0=\"Sato\"", "chkDefDsp0=1", "txtViewPlayer0=\"Ito\"",
                                        "chkViewDsp0=1"}));
    EXPECT_EQ(gDefenseLineTeam, 1);
    EXPECT_EQ(gDefenseLinePlayer, 3);
    EXPECT_EQ(gViewLineTeam, 2);
    EXPECT_EQ(gViewLinePlayer, 5);

    // Off entries untick without touching the text boxes or the working copies.
    gLinkLines[10].dt002 = 0;
    gLinkLines[11] = LinkLineRec{1, 0, 0, 0, 0};  // on, but the ball: the box only
    d = Describe(DisplayRestoreSteps());
    // Without text steps the two boxes follow chkSpace5 directly at 1 and 2; with both names
    // present they stood at 2 and 4.
    EXPECT_EQ(d.mid(1, 2), (QStringList{"chkDefDsp0=0", "chkViewDsp0=1"}));
    EXPECT_EQ(gDefenseLineTeam, 1);
    // An entry that is on passes on its team even for the ball, hence 0, while the switched-off
    // defence entry left the earlier 1 in place.
    EXPECT_EQ(gViewLineTeam, 0);
}
