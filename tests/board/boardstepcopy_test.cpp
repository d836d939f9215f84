/*
 * Checks the copy of one tactic onto another. The scene tables hold a tactic as ten consecutive
 * points, tactic 2 at 20 to 29 and tactic 5 at 50 to 59, so the copy runs from point 20 + i to 50
 * + i in each table. The fixture fills the source with values that depend on the point, and marks
 * at the destination what the copy has to replace or leave alone.
 */
#include "platform/Text.h"
#include "board/BoardStepCopy.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class BoardStepCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        // Every point gets its own number, which the copy must not carry along: note 50 keeps 50
        // and does not become 20.
        for (short p = 0; p <= 100; ++p) {
            gFrameNotes[p].Scene_ID = QStringLiteral("S");
            gFrameNotes[p].dt001 = p;
            gTimePoints[p].Scene_ID = QStringLiteral("S");
            gTimePoints[p].dt001 = p;
        }
        // Tactic 2: distinct values at every placement.
        for (short i = 0; i < 10; ++i) {
            const short p = static_cast<short>(20 + i);
            FrameNoteRec& n = gFrameNotes[p];
            n.dt002 = QStringLiteral("first %1").arg(p);
            n.dt005 = QStringLiteral("fourth %1").arg(p);
            n.dt011 = 1;
            n.dt012 = i;
            n.dt013 = QStringLiteral("comment %1").arg(p);
            TimePointRec& t = gTimePoints[p];
            t.dt002 = i % 3 == 0 ? 1 : 0;
            t.dt006 = i == 3 ? 1 : 0;
            t.dt007 = QStringLiteral("title %1").arg(p);
            t.dt009 = 20;
            t.dt010 = 2.5f;
            t.dt011 = 21;
            t.dt018 = 1;
            gBallFrames[p].dt003 = p;
            gBallFrames[p].dt018 = QStringLiteral("ball %1").arg(p);
            gTeam1Motion(17, p).dt007 = p + 0.5f;
            gTeam1Motion(17, p).dt011 = p;
            gTeam2Motion(3, p).dt008 = -p;
            gTeam2Motion(3, p).dt019 = QStringLiteral("t2 %1").arg(p);
            // Slots 4 and 5 lie on either side of the copy's limit, so one must arrive and the
            // other stay.
            gSpaces(4, p).Space_X1 = p;
            gSpaces(5, p).Space_X1 = p;
        }
        gFrameNotes[50].dt002 = QStringLiteral("own first line");
        gFrameNotes[50].dt003 = QStringLiteral("replaced");
        gSpaces(5, 50).Space_X1 = -99;
    }
    void TearDown() override { ResetSceneState(); }
};

TEST_F(BoardStepCopy, TacticTwoOntoTacticFive)
{
    const auto notesBefore = gFrameNotes;
    CopyBoardStep(2, 5);
    for (short i = 0; i < 10; ++i) {
        const short s = static_cast<short>(20 + i);
        const short d = static_cast<short>(50 + i);
        SCOPED_TRACE(d);
        const FrameNoteRec& n = gFrameNotes[d];
        EXPECT_EQ(n.dt001, d);
        EXPECT_EQ(n.Scene_ID, QStringLiteral("S"));
        // The first line is kept at the tactic's first point only: 50 keeps its own text while 51
        // gets "first 21".
        EXPECT_EQ(n.dt002, i == 0 ? QStringLiteral("own first line") : gFrameNotes[s].dt002);
        EXPECT_EQ(n.dt003, gFrameNotes[s].dt003);
        EXPECT_EQ(n.dt005, gFrameNotes[s].dt005);
        EXPECT_EQ(n.dt012, gFrameNotes[s].dt012);
        EXPECT_EQ(n.dt013, gFrameNotes[s].dt013);

        // The whole record is expected over unchanged apart from its own number, so dt009 stays 20
        // and does not become 50.
        TimePointRec expected = gTimePoints[s];
        expected.dt001 = d;
        EXPECT_EQ(gTimePoints[d], expected);  // bookkeeping still names tactic 2's points

        EXPECT_EQ(gBallFrames[d].dt003, gBallFrames[s].dt003);
        EXPECT_EQ(Trim(gBallFrames[d].dt018), Trim(gBallFrames[s].dt018));
        EXPECT_EQ(gTeam1Motion(17, d), gTeam1Motion(17, s));
        EXPECT_EQ(gTeam2Motion(3, d), gTeam2Motion(3, s));
        EXPECT_EQ(gSpaces(4, d), gSpaces(4, s));
    }
    EXPECT_EQ(gSpaces(5, 50).Space_X1, -99.0f);  // slots 5..10 are not copied
    EXPECT_EQ(gFrameNotes[20], notesBefore[20]);  // the source is unchanged
    EXPECT_EQ(gFrameNotes[60], notesBefore[60]);  // outside the destination
}

TEST_F(BoardStepCopy, PlayersBeyondTheTeamSizeStay)
{
    // With a team of 16, row 17 is no longer copied, so the 7.0 stays instead of becoming 20.5.
    gTeam1Size = 16;
    gTeam1Motion(17, 50).dt007 = 7.0f;
    CopyBoardStep(2, 5);
    EXPECT_EQ(gTeam1Motion(17, 50).dt007, 7.0f);
}

}  // namespace
