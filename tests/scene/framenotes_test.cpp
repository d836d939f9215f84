/*
 * Checks the direction angle of a vector on the pitch, the copying and spreading of frame notes
 * along the timeline, and the lookup of a piece's name. The functions under test work on global
 * state, so each test writes the globals, makes one or more calls and reads the globals or the
 * result back. The note tests share a fixture that gives them cleared time points and notes for
 * points 0 to 100. Key flags in gTimePoints decide how far a note travels, so they must be set
 * before the call.
 */
#include "scene/PitchView.h"
#include "scene/FrameNotes.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(VectorAngle, DirectionsOnBothPitchesAndFactors)
{
    struct Case {
        float dx, dy;
        short orientation, halfTurn, mirrorUD;
        float angle;
    };
    // Without any turn (1, 1) gives 45. The vertical pitch adds 90 (135), the mirror negates (-45,
    // so 315), the half turn adds 180 (225), and mirror plus half turn gives -45 + 180 = 135. The
    // zero vector gives the same angle as (-1, 0).
    const Case cases[] = {
        // horizontal pitch, no half turn, no mirror
        {1, 1, 0, 0, 1, 45}, {-1, 1, 0, 0, 1, 135}, {-1, -1, 0, 0, 1, 225}, {1, -1, 0, 0, 1, 315},
        {-1, 0, 0, 0, 1, 180}, {0, 0, 0, 0, 1, 180}, {1, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 90},
        {0, -1, 0, 0, 1, 270},
        // vertical pitch
        {1, 1, 1, 0, 1, 135}, {-1, 1, 1, 0, 1, 225}, {-1, -1, 1, 0, 1, 315}, {1, -1, 1, 0, 1, 45},
        {-1, 0, 1, 0, 1, 270}, {0, 0, 1, 0, 1, 270},
        // mirrored, half turn
        {1, 1, 0, 0, -1, 315}, {1, 1, 0, 1, 1, 225}, {1, 1, 0, 1, -1, 135},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(VectorAngleFor(c.dx, c.dy, c.orientation, c.halfTurn, c.mirrorUD), c.angle, 1e-4)
            << c.dx << "," << c.dy << " o" << c.orientation << " h" << c.halfTurn << " m" << c.mirrorUD;
    }
}

TEST(VectorAngle, ReadsTheCurrentPitchView)
{
    ResetPitchView();
    gPitchView.gHalfTurn = 1;
    gPitchView.gMirrorUD = -1;
    // Both expectations are 135 but by different routes: here -45 + 180, and below 45 + 90 for the
    // vertical pitch.
    EXPECT_NEAR(VectorAngle(1, 1), 135.0f, 1e-4);
    gPitchView.gHalfTurn = 0;
    gPitchView.gMirrorUD = 1;
    gPitchView.gPitchOrientation = 1;
    EXPECT_NEAR(VectorAngle(1, 1), 135.0f, 1e-4);
    ResetPitchView();
}

namespace {
class Notes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since the two clears then prepare the points up to 100 that the
        // tests index.
        ResetSceneState();
        ClearTimePoints(100);
        ClearFrameNotes(100);
    }
    void TearDown() override { ResetSceneState(); }

    static void Key(int p, short flag = 1) { gTimePoints[p].dt002 = flag; }
    // Fills the line, mode and comment fields together, so a copy that drops one of them shows up.
    static void Mark(int p, const QString& text)
    {
        gFrameNotes[p].dt002 = text;
        gFrameNotes[p].dt011 = 2;
        gFrameNotes[p].dt012 = 7;
        gFrameNotes[p].dt013 = text;
    }
};
}  // namespace

TEST_F(Notes, CopyKeepsTheTargetsPointAndScene)
{
    Mark(3, QStringLiteral("a"));
    gFrameNotes[3].dt010 = QStringLiteral("nine");
    gFrameNotes[8].Scene_ID = QStringLiteral("S8");
    CopyFrameNote(3, 8);
    EXPECT_EQ(gFrameNotes[8].dt002, QStringLiteral("a"));
    EXPECT_EQ(gFrameNotes[8].dt010, QStringLiteral("nine"));
    EXPECT_EQ(gFrameNotes[8].dt011, 2);
    EXPECT_EQ(gFrameNotes[8].dt012, 7);
    // The point number and the scene belong to the target and must survive the copy.
    EXPECT_EQ(gFrameNotes[8].dt001, 8);
    EXPECT_EQ(gFrameNotes[8].Scene_ID, QStringLiteral("S8"));
}

TEST_F(Notes, SpreadOfAPlainPointReachesBothNeighbours)
{
    Key(10);
    Key(20);
    Mark(15, QStringLiteral("p"));
    SpreadFrameNote(15);
    for (int q = 11; q <= 19; ++q)
        EXPECT_EQ(gFrameNotes[q].dt002, QStringLiteral("p")) << q;
    // The key points on both sides bound the spread and keep their own notes.
    EXPECT_NE(gFrameNotes[10].dt002, QStringLiteral("p"));
    EXPECT_NE(gFrameNotes[20].dt002, QStringLiteral("p"));
}

TEST_F(Notes, SpreadOfAKeyPointGoesForwardOnly)
{
    Key(10);
    Key(20);
    Mark(10, QStringLiteral("k"));
    SpreadFrameNote(10);
    for (int q = 11; q <= 19; ++q)
        EXPECT_EQ(gFrameNotes[q].dt002, QStringLiteral("k")) << q;
    for (int q = 1; q <= 9; ++q)
        EXPECT_NE(gFrameNotes[q].dt002, QStringLiteral("k")) << q;
    EXPECT_NE(gFrameNotes[20].dt002, QStringLiteral("k"));
    // A key point at the end spreads nowhere.
    Key(100);
    Mark(100, QStringLiteral("z"));
    SpreadFrameNote(100);
    EXPECT_NE(gFrameNotes[99].dt002, QStringLiteral("z"));
}

TEST_F(Notes, ModeRunEndsOnlyAtKeyFlagOne)
{
    Key(50);
    Key(80, 2);
    // Point 60 lies after key point 50, so the run starts there. The flag 2 at point 80 does not
    // stop it, and it continues to point 100.
    SetFrameNoteMode(1, 4, 60, QStringLiteral("run"));
    EXPECT_EQ(gFrameNotes[0].dt011, 0);
    EXPECT_EQ(gFrameNotes[49].dt011, 0);
    for (int q = 50; q <= 100; ++q) {
        EXPECT_EQ(gFrameNotes[q].dt011, 1) << q;
        EXPECT_EQ(gFrameNotes[q].dt012, 4) << q;
        EXPECT_EQ(gFrameNotes[q].dt013.trimmed(), QStringLiteral("run")) << q;
    }
    // The comment is stored padded to 60 characters, which is why the loop compares it trimmed.
    EXPECT_EQ(gFrameNotes[60].dt013.size(), 60);
    EXPECT_EQ(gFrameNotes[60].dt002.trimmed(), QString());  // lines untouched
}

TEST_F(Notes, ModeOnTheLastPointChangesOnlyItsKeyPoint)
{
    Key(90);
    SetFrameNoteMode(2, 1, 100, QStringLiteral("c"));
    // The search goes back from point 100 to key point 90; the points between them stay unchanged.
    EXPECT_EQ(gFrameNotes[90].dt011, 2);
    EXPECT_EQ(gFrameNotes[91].dt011, 0);
    EXPECT_EQ(gFrameNotes[100].dt011, 0);
}

TEST_F(Notes, ModeWithoutAnEarlierKeyPointStartsAfterPointZero)
{
    gTimePoints[0].dt002 = 2;  // only value 1 counts here
    Key(40);
    // No flag 1 lies before point 20, so the run covers points 1 to 39 and stops before key point
    // 40.
    SetFrameNoteMode(1, 3, 20, QStringLiteral("x"));
    EXPECT_EQ(gFrameNotes[0].dt011, 0);
    for (int q = 1; q <= 39; ++q)
        EXPECT_EQ(gFrameNotes[q].dt011, 1) << q;
    EXPECT_EQ(gFrameNotes[40].dt011, 0);
}

TEST(PieceName, BallPlayersAndOtherKinds)
{
    ResetSceneState();
    // Blanks at the ends are dropped, while the wide space inside the name stays.
    gTeam1Header[3].dt006 = QStringLiteral("  山田　太郎   ");
    gTeam2Header[4].dt006 = QStringLiteral("Smith");
    gTeam1Header[5].dt006 = QString(40, u' ');
    EXPECT_EQ(PieceName(0, 3), QStringLiteral("ボール"));
    EXPECT_EQ(PieceName(1, 3), QStringLiteral("山田　太郎"));
    EXPECT_EQ(PieceName(2, 4), QStringLiteral("Smith"));
    EXPECT_EQ(PieceName(1, 5), QString());
    // Kinds other than ball and the two teams yield an empty name instead of an error.
    EXPECT_EQ(PieceName(3, 3), QString());
    EXPECT_EQ(PieceName(9, 3), QString());
}
