/*
 * Checks where players are put when they are off the field: a spot chosen by gGameCategory and
 * player index, with team 2 as the mirror image of team 1. Each test sets the category, writes
 * motion records straight into the global team arrays, calls a parking, outside-check or reset
 * function, and reads the same records back. Since all of that state is global, the fixture resets
 * it after every test.
 */
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/Parking.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class Parking : public ::testing::Test {
protected:
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
    // Returns a reference, so tests write through it as well as read. A t other than 1 selects
    // team 2.
    static PlayerMotionRec& team(int t, int player, int point)
    {
        return t == 1 ? gTeam1Motion(player, point) : gTeam2Motion(player, point);
    }
};

}  // namespace

TEST_F(Parking, SpotsByCategoryAndTeam)
{
    struct Case { short category; short player; float x; float y; };
    // The y values fit evenly spaced places: category 11 runs from 33 for player 0 to -35 for
    // player 17, which is 17 steps of 4.
    const Case cases[] = {
        {8, 13, 38, 10}, {3, 9, 22, 11}, {3, 0, 21, 11}, {3, 8, 21, -5},
        {11, 0, 56, 33}, {11, 17, 56, -35}, {5, 17, 23, -5}, {8, 9, 38, 22},
    };
    for (const Case& c : cases) {
        gGameCategory = c.category;
        for (int t : {1, 2}) {
            team(t, c.player, 5) = PlayerMotionRec{};
            // dt009 and dt011 start at values neither team ends with, so the 0, 180 and 0 expected
            // below can only come from the parking calls.
            team(t, c.player, 5).dt009 = 3;
            team(t, c.player, 5).dt011 = 90;
        }
        ParkTeam1Player(c.player, 5);
        ParkTeam2Player(c.player, 5);
        const PlayerMotionRec& a = gTeam1Motion(c.player, 5);
        const PlayerMotionRec& b = gTeam2Motion(c.player, 5);
        EXPECT_EQ(a.dt007, c.x) << c.category << "/" << c.player;
        EXPECT_EQ(a.dt008, c.y) << c.category << "/" << c.player;
        EXPECT_EQ(a.dt011, 180);
        EXPECT_EQ(a.dt009, 0);
        EXPECT_EQ(b.dt007, -c.x);
        EXPECT_EQ(b.dt008, c.y);
        EXPECT_EQ(b.dt011, 0);
        EXPECT_EQ(b.dt009, 0);
    }
}

TEST_F(Parking, OutsideCheckParksOnlyBeyondTheBorders)
{
    struct Case { short category; float x; float y; bool parked; };
    // A position exactly on the border still counts as inside: in category 3 an x of 23 stays and
    // 23.01 is parked. In category 2 nothing is parked, not even 500, 500.
    const Case cases[] = {
        {3, 23, -16, false}, {3, 23.01f, -16, true}, {3, -23, 16, false}, {3, 0, -16.5f, true},
        {5, 0, 12.75f, true}, {5, -24, 12, false}, {8, 38, 22, true}, {11, 60, -40, false},
        {11, -60.5f, 0, true}, {2, 500, 500, false},
    };
    for (const Case& c : cases) {
        gGameCategory = c.category;
        for (int t : {1, 2}) {
            PlayerMotionRec& r = team(t, 9, 40);
            r = PlayerMotionRec{};
            // Team 2 starts at the mirrored x, so one case tries the left border for one team and
            // the right border for the other.
            r.dt007 = t == 1 ? c.x : -c.x;
            r.dt008 = c.y;
            r.dt009 = 2;
            r.dt011 = 45;
        }
        Team1OutsidePosReset(9, 40);
        Team2OutsidePosReset(9, 40);
        const PlayerMotionRec& a = gTeam1Motion(9, 40);
        const PlayerMotionRec& b = gTeam2Motion(9, 40);
        if (c.parked) {
            const auto spot = ParkingSpot(c.category, 9);
            // ParkingSpot can come back empty, so the test has to stop here before spot is
            // dereferenced.
            ASSERT_TRUE(spot);
            EXPECT_EQ(a.dt007, spot->x) << c.category << " " << c.x << "," << c.y;
            EXPECT_EQ(a.dt011, 180);
            EXPECT_EQ(b.dt007, -spot->x);
            EXPECT_EQ(b.dt011, 0);
            EXPECT_EQ(a.dt009, 0);
        } else {
            EXPECT_EQ(a.dt007, c.x) << c.category << " " << c.x << "," << c.y;
            EXPECT_EQ(a.dt008, c.y);
            EXPECT_EQ(a.dt011, 45);
            EXPECT_EQ(b.dt011, 45);
            EXPECT_EQ(a.dt009, 2);
        }
    }
}

// The spot of player 12 in category 8, (38, 13), itself counts as outside. The check therefore
// parks the player again and turns the facing of 270 back to 180.
TEST_F(Parking, EightASideSecondColumnIsParkedAgainEveryCheck)
{
    gGameCategory = 8;
    ParkTeam1Player(12, 0);
    gTeam1Motion(12, 0).dt011 = 270;
    Team1OutsidePosReset(12, 0);
    EXPECT_EQ(gTeam1Motion(12, 0).dt007, 38.0f);
    EXPECT_EQ(gTeam1Motion(12, 0).dt008, 13.0f);
    EXPECT_EQ(gTeam1Motion(12, 0).dt011, 180);
}

TEST_F(Parking, ResetMotionParksAndHidesPlayersZeroToSeventeen)
{
    gGameCategory = 11;
    PlayerMotionRec busy;
    busy.dt006 = 4;
    busy.dt010 = 1;
    busy.dt012 = 1;
    busy.dt013 = 7;
    busy.dt016 = 3;
    busy.dt017 = 4;
    busy.dt019 = "text";
    busy.dt022 = "Red";
    busy.dt023 = 1;
    busy.extraWord = 5;
    gTeam1Motion(17, 100) = busy;
    // Player 18 gets the same record as player 17, which pins the last index the reset touches.
    gTeam1Motion(18, 100) = busy;
    gTeam2Motion(0, 0) = busy;

    ResetTeam1Motion();
    ResetTeam2Motion();

    const PlayerMotionRec& a = gTeam1Motion(17, 100);
    EXPECT_EQ(a.dt007, 56.0f);
    EXPECT_EQ(a.dt008, -35.0f);
    EXPECT_EQ(a.dt011, 180);
    EXPECT_EQ(a.dt006, 0);
    EXPECT_EQ(a.dt010, 0);
    EXPECT_EQ(a.dt012, 0.0f);
    EXPECT_EQ(a.dt013, 0);
    EXPECT_EQ(a.dt016, 0.0f);
    EXPECT_EQ(a.dt017, 0.0f);
    EXPECT_EQ(a.dt019, QString(40, ' '));
    EXPECT_EQ(a.dt020, QString(40, ' '));
    EXPECT_EQ(a.dt021, QString(60, ' '));
    // Reset texts are blanks at full field width, not empty strings; here 5 letters and 15 blanks
    // make 20.
    EXPECT_EQ(a.dt022, "Team1" + QString(15, ' '));
    EXPECT_EQ(a.dt023, 0);
    EXPECT_EQ(a.extraWord, 0);
    EXPECT_EQ(gTeam1Motion(18, 100), busy);  // beyond player 17: untouched

    const PlayerMotionRec& b = gTeam2Motion(0, 0);
    EXPECT_EQ(b.dt007, -56.0f);
    EXPECT_EQ(b.dt008, 33.0f);
    EXPECT_EQ(b.dt011, 0);
    EXPECT_EQ(b.dt022, "Team2" + QString(15, ' '));
}

// Category 2 has no parking place, so the reset clears dt023 but leaves x, y and dt009 as they
// were. The facing differs by team: team 1 keeps 90, team 2 goes to 0.
TEST_F(Parking, OtherCategoryResetKeepsPositions)
{
    gGameCategory = 2;
    for (int t : {1, 2}) {
        PlayerMotionRec& r = team(t, 3, 10);
        r.dt007 = 7;
        r.dt008 = -2;
        r.dt009 = 1;
        r.dt011 = 90;
        r.dt023 = 1;
    }
    ResetTeam1MotionEntry(3, 10);
    ResetTeam2MotionEntry(3, 10);
    for (int t : {1, 2}) {
        const PlayerMotionRec& r = team(t, 3, 10);
        EXPECT_EQ(r.dt007, 7.0f);
        EXPECT_EQ(r.dt008, -2.0f);
        EXPECT_EQ(r.dt009, 1.0f);
        EXPECT_EQ(r.dt023, 0);
    }
    EXPECT_EQ(gTeam1Motion(3, 10).dt011, 90);
    EXPECT_EQ(gTeam2Motion(3, 10).dt011, 0);
}
