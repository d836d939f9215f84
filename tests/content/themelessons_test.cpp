// The corner-kick, throw-in, centre and side attack, speed-soccer,
// coaching-words and free-space lessons, opened the way a user opens them
// (registered, entry loaded, scene cleared, built by key, recomputed) and
// checked against the lesson data.
#include "content/BuiltinContent.h"
#include "content/ThemeLessons.h"

#include "board/OverlayState.h"
#include "platform/Text.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "support/LessonFixture.h"
#include "support/SceneProbe.h"
#include "board/ScenePlay.h"
#include "viewer/ViewerScenes.h"
#include "viewer/ViewerState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kv;
namespace probe = kv::test::probe;
using namespace kv::test::lessons;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture like that of the tactics lessons, but with the category as a parameter, because some
// tests here switch to the eight-a-side pitch. TearDown goes back to 11, so a test that ends in
// category 8 does not pass it on, and then empties the registries.
class ThemeLessons : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(11); }
    void TearDown() override
    {
        ResetAll(11);
        ClearLessonRegistries();
    }
    static void ResetAll(short category) { ResetLessonWorld({"Themes", category, "Senjutu"}); }

    // Opens a lesson as the viewer does: the list is rebuilt, the entry's
    // header copied, the scene cleared, built by key and recomputed.
    static void Open(const char* key)
    {
        // The list depends on the category set by ResetAll, so it is rebuilt for each opening
        // before the key is looked up. A test that changes the category only has to call Open
        // again.
        RelistLessons();
        const short n = EntryOf(QString::fromLatin1(key));
        // If the key is missing, only Open returns. The calling test continues with the tables as
        // they were, so its later failures may concern an older scene.
        ASSERT_GT(n, 0) << key;
        ViewerThemeDataLoad(n);
    }
};

// Every scene of these lessons with its key points and section starts.
struct SceneShape {
    const char* key;
    std::vector<int> keys;
    std::vector<int> sections;
};
// A twin with the ending LR has the same key points and sections as its source, since mirroring
// changes places and not times. Two tests walk this table: one opens the lessons through the list,
// the other calls the build functions directly.
const SceneShape kScenes[] = {
    {"CornerKick01", {0, 10, 15, 20, 30, 35, 40, 50, 55, 60, 70, 80, 85, 90, 100}, {0, 20, 40, 60, 90}},
    {"CornerKick01LR", {0, 10, 15, 20, 30, 35, 40, 50, 55, 60, 70, 80, 85, 90, 100}, {0, 20, 40, 60, 90}},
    {"CornerKick02", {0, 4, 26, 85, 100}, {0}},
    {"CornerKick02LR", {0, 4, 26, 85, 100}, {0}},
    {"CKsample03", {0, 10, 26, 42, 70, 78, 93, 100}, {0}},
    {"CKsample03LR", {0, 10, 26, 42, 70, 78, 93, 100}, {0}},
    {"ThrowIn01", {0, 10, 20}, {0}},
    {"ThrowIn01LR", {0, 10, 20}, {0}},
    {"CenterAttack01", {0, 40, 80, 100}, {0}},
    {"SideAttack01", {0, 30, 60, 85, 100}, {0}},
    {"SpeedSoccer01", {0, 15, 30, 45, 60, 75, 90, 100}, {0}},
    {"Coaching01", {0, 5, 10, 15, 20, 25, 30, 35, 40}, {0, 10, 20, 30}},
    {"Space01", {0, 10, 15, 20, 30, 40}, {0, 20}},
};

// The whole built scene, as the mirror test compares it.
struct Snapshot {
    // The vectors are flat, point after point. Player i of point p is at index p * 17 + i - 1, so
    // player 9 at point 10 is at 178; the free spaces take eleven entries for each point.
    std::vector<BallFrameRec> ball;
    std::vector<PlayerMotionRec> team1, team2;  // players 1..17 of points 0..100
    std::vector<TimePointRec> time;
    std::vector<SpaceRec> spaces;
    QStringList notes;
};

// Copies the global tables for all 101 points, not just the key points, so interpolated places and
// held places are compared as well.
Snapshot Take()
{
    Snapshot s;
    for (int p = 0; p <= 100; ++p) {
        s.ball.push_back(gBallFrames[p]);
        // An empty section text takes the scene's own title or subtitle,
        // which a twin names differently.
        TimePointRec t = gTimePoints[p];
        // The title is replaced by a fixed marker only where it equals the scene's own. A section
        // with its own title keeps it, so a real difference between source and twin still shows.
        if (Trim(t.dt007) == Trim(gSceneHeader.dt023))
            t.dt007 = QStringLiteral("(scene title)");
        if (Trim(t.dt008) == Trim(gSceneHeader.dt024))
            t.dt008 = QStringLiteral("(scene subtitle)");
        s.time.push_back(t);
        for (int i = 1; i <= 17; ++i) {
            s.team1.push_back(gTeam1Motion(i, p));
            s.team2.push_back(gTeam2Motion(i, p));
        }
        // The slots run from 0 to 10 inclusive, and slots that no lesson fills are copied as well.
        // A space that turned up in the wrong slot would make the comparison fail.
        for (int slot = 0; slot <= 10; ++slot)
            s.spaces.push_back(gSpaces(slot, p));
        const FrameNoteRec& n = gFrameNotes[p];
        // Joins the fields of a note into one string with separators, so that one comparison
        // covers them all and a failure prints both versions in readable form.
        s.notes << QString::number(n.dt001) + u'|' + probe::NoteLines(p).join(u'|') + u'|' +
                       QString::number(n.dt011) + u'|' + QString::number(n.dt012) + u'|' + n.dt013;
    }
    return s;
}

// The source scene as its mirrored twin must be: y, control y and facing of
// the ball and players 1..17 negated, nothing else changed.
Snapshot Mirrored(Snapshot s)
{
    // The snapshot is passed by value, so the caller's copy keeps its signs. A y of 0 becomes -0,
    // which compares equal to 0 and needs no special case.
    for (BallFrameRec& b : s.ball) {
        b.dt004 = -b.dt004;
        b.dt008 = -b.dt008;
    }
    for (auto* team : {&s.team1, &s.team2})
        for (PlayerMotionRec& m : *team) {
            // All 17 players are turned, including those the scene never places, so a twin must
            // also park its unplaced players on the mirrored side.
            m.dt008 = -m.dt008;
            m.dt017 = -m.dt017;
            // The minus turns the short into an int, hence the cast back. The facing is not
            // brought into 0..359: 60 becomes -60 and 275 becomes -275, just as the twins store
            // them.
            m.dt011 = static_cast<short>(-m.dt011);
        }
    return s;
}

// Every piece free, as the board leaves them after laying out its markers.
void FreeAllPieces()
{
    // Pieces with a hold point of -1 are free. The lessons are opened here without a board to lay
    // out the markers, so a test that calculates screen positions has to set this state itself
    // after opening.
    gBallPieceState.holdPoint = -1;
    for (int i = 1; i <= 17; ++i) {
        gTeam1PieceState[i].holdPoint = -1;
        gTeam2PieceState[i].holdPoint = -1;
    }
    gTeam1Size = 17;
    gTeam2Size = 17;
}

}  // namespace

TEST_F(ThemeLessons, EveryKeyBuildsItsKeyPointsAndSections)
{
    for (const SceneShape& c : kScenes) {
        SCOPED_TRACE(c.key);
        Open(c.key);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.key));
        EXPECT_EQ(probe::KeyPoints(), c.keys);
        EXPECT_EQ(probe::SectionStarts(), c.sections);
        EXPECT_EQ(gSceneDirty, 0) << "a built-in scene opens unchanged";
    }
}

TEST_F(ThemeLessons, OnlyTheExactKeyBuilds)
{
    // All thirteen build functions run for each key, and each has to recognise its own. A
    // comparison by prefix would let CornerKick01 build for CornerKick01LR as well, and the key
    // points alone would not reveal it, since both have the same.
    void (*const builds[])() = {CornerKick01DataMake,   CornerKick01LRDataMake, CornerKick02DataMake,
                                CornerKick02LRDataMake, CKsample03DataMake,     CKsample03LRDataMake,
                                ThrowIn01DataMake,      ThrowIn01LRDataMake,    CenterAttack01DataMake,
                                SideAttack01DataMake,   SpeedSoccer01DataMake,  Coaching01DataMake,
                                Space01DataMake};
    // Each key, blank-padded, builds exactly its own scene among all of them:
    // a twin's key is not taken for its source's, nor the other way round.
    for (const SceneShape& c : kScenes) {
        ResetDefaultRosters();
        ClearSceneDetailTables();
        gSceneHeader.Scene_ID = PadTo(QString::fromLatin1(c.key), 35);
        for (auto build : builds)
            build();
        EXPECT_EQ(probe::KeyPoints(), c.keys) << c.key;
        // A twin is built mirrored: it starts from the other corner or
        // touchline, at positive y.
        if (QByteArray(c.key).endsWith("LR")) {
            // Source and twin share their key points, so the side of the ball tells them apart.
            // The twins start at y of about 34, the sources at about -34.
            EXPECT_GT(probe::Ball(0).y, 30) << c.key;
        }
    }
    for (const char* other : {"cornerkick01", "CornerKick01 LR", "ThrowIn01 LR", "CKsample03L", "Space1", ""}) {
        ResetDefaultRosters();
        ClearSceneDetailTables();
        gSceneHeader.Scene_ID = QString::fromLatin1(other);
        for (auto build : builds)
            build();
        // Point 0 alone is what a cleared scene reports. The two roster checks below add that no
        // player was named either, which the key points would not show.
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0})) << other;
        EXPECT_EQ(gTeam2Header[1].dt018, 0) << other;
        EXPECT_EQ(gTeam1Header[9].dt018, 0) << other;
    }
}

TEST_F(ThemeLessons, CornerKick01PlaysFiveCornersWithACurveIntoTheGoal)
{
    Open("CornerKick01");
    const std::vector<int> keys = probe::KeyPoints();
    // An ASSERT, because the loops over these points further down would pass without checking much
    // if the list were short or empty.
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 20, 40, 60, 90}));
    struct Section { int start; float seconds; const char* title; };
    const Section sections[] = {{0, 2, "コーナーキック　ファーポスト"},
                                {20, 2, "コーナーキック　ミドル"},
                                {40, 2, "コーナーキック　ニアポスト"},
                                {60, 2, "コーナーキック　ショートコーナー"},
                                {90, 1, "コーナーキック　ダイレクトカーブ"}};
    for (const Section& s : sections) {
        // The first four sections play for 2 s and the direct kick for 1 s. The times are stored
        // at the section starts; point 100 below holds a time as well although it starts no
        // section.
        EXPECT_FLOAT_EQ(gTimePoints[s.start].dt010, s.seconds) << s.start;
        EXPECT_EQ(probe::SectionTitle(s.start), U(s.title)) << s.start;
        EXPECT_EQ(probe::SectionSubtitle(s.start), U("各種コーナーキックの特徴を理解する")) << s.start;
        EXPECT_TRUE(BallIs(s.start, -52, -34)) << "every section starts at the corner";
    }
    // The key points within a section take the scene's title; each carries
    // its section's name as note line 1.
    EXPECT_EQ(probe::SectionTitle(70), U("コーナーキック 左　複数アニメーション"));
    EXPECT_FLOAT_EQ(gTimePoints[100].dt010, 2.0f);
    EXPECT_EQ(probe::NoteLines(85).value(0), U("コーナーキック　ショートコーナー"));
    EXPECT_EQ(probe::NoteLines(100).value(0), U("コーナーキック　ダイレクトカーブ"));
    // value(1) gives an empty string both for a blank second line and for a list that has no
    // second line, so the check accepts either.
    EXPECT_EQ(probe::NoteLines(35).value(1), QString());

    // Only the direct kick curves, and it is the one blue ball.
    for (int p : keys) {
        const probe::Piece b = probe::Ball(p);
        // The curve belongs to the point where the movement begins. Point 90 carries the flag and
        // the control point for the way from 90 to 100, and point 100 itself is an ordinary one.
        EXPECT_EQ(b.curve, p == 90 ? 1 : 0) << p;
        EXPECT_EQ(b.color, p == 90 ? QStringLiteral("Blue") : QStringLiteral("White")) << p;
    }
    EXPECT_EQ(probe::Ball(90).controlX, -45.0f);
    EXPECT_EQ(probe::Ball(90).controlY, -15.0f);
    // Halfway along the curve from the corner to the goal: 0.25 (-52, -34) +
    // 0.5 (-45, -15) + 0.25 (-53, -3) = (-48.75, -16.75).
    EXPECT_TRUE(probe::BallAt(95, -48.75f, -16.75f));
    EXPECT_TRUE(BallIs(70, -39, -24));
    EXPECT_TRUE(BallIs(80, -40, 8));
    EXPECT_TRUE(BallIs(55, -53, -3));

    // Seven players who never move; the others stay unnamed.
    const struct { int team, slot; Spot s; } still[] = {
        {1, 6, {-54, -35, 60}},  {1, 7, {-39, -24, 180}}, {1, 8, {-42, 0, 200}},  {1, 9, {-40, 8, 240}},
        {1, 10, {-48, -8, 200}}, {1, 11, {-48, 8, 240}},  {2, 1, {-51, -2, 275}},
    };
    // Each of the seven players must stand at his one place at all 15 key points. A build that
    // placed him only in the first section would fail once a later section starts without him.
    for (const auto& c : still)
        for (int p : keys)
            EXPECT_TRUE(PlayerIs(c.team, c.slot, p, c.s));
    EXPECT_EQ(gTeam1Header[6].dt018, 3);
    EXPECT_EQ(gTeam1Header[7].dt018, 1);
    EXPECT_EQ(Trim(gTeam1Header[7].dt009), QStringLiteral("Team1")) << "an empty colour becomes the team's";
    EXPECT_EQ(Trim(gTeam2Header[1].dt006), QStringLiteral("2:GK-1"));
    EXPECT_EQ(gTeam2Header[1].dt018, 2);
    EXPECT_EQ(gTeam1Header[5].dt018, 0);
    EXPECT_EQ(gTeam2Header[2].dt018, 0);
    // A slot without a roster entry must not be shown on the pitch either, so both the header and
    // the motion table are checked.
    EXPECT_EQ(probe::Player(1, 5, 10).shown, 0);
}

TEST_F(ThemeLessons, EveryTwinIsItsSourceMirroredAcrossTheLength)
{
    const struct { const char* source; const char* twin; } pairs[] = {
        {"CornerKick01", "CornerKick01LR"},
        {"CornerKick02", "CornerKick02LR"},
        {"CKsample03", "CKsample03LR"},
        {"ThrowIn01", "ThrowIn01LR"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.twin);
        Open(pair.source);
        // Source scene and header are copied before the twin is opened, because Open replaces the
        // global tables and the header that both lessons use.
        const Snapshot expected = Mirrored(Take());
        const SceneHeader source = gSceneHeader;
        std::vector<PlayerHeaderRec> roster;
        // The roster alternates between the teams: player i of team 1 goes to index (i - 1) * 2
        // and his counterpart in team 2 to the next one. The comma makes both calls the body of
        // the loop.
        for (int i = 1; i <= 17; ++i)
            roster.push_back(gTeam1Header[i]), roster.push_back(gTeam2Header[i]);

        Open(pair.twin);
        const Snapshot twin = Take();
        // Ball, time and notes are checked for each of the 101 points and the players one by one.
        // Comparing whole vectors would be shorter but would not say which player differs at which
        // point.
        for (int p = 0; p <= 100; ++p) {
            EXPECT_TRUE(twin.ball[p] == expected.ball[p]) << "ball at point " << p;
            EXPECT_TRUE(twin.time[p] == expected.time[p]) << "time point " << p;
            EXPECT_EQ(twin.notes[p], expected.notes[p]) << "note of point " << p;
            for (int i = 0; i < 17; ++i) {
                EXPECT_TRUE(twin.team1[p * 17 + i] == expected.team1[p * 17 + i])
                    << "team 1 player " << i + 1 << " at point " << p;
                EXPECT_TRUE(twin.team2[p * 17 + i] == expected.team2[p * 17 + i])
                    << "team 2 player " << i + 1 << " at point " << p;
            }
        }
        EXPECT_TRUE(twin.spaces == expected.spaces) << "free spaces are not mirrored";
        for (int i = 1; i <= 17; ++i) {
            for (const PlayerHeaderRec* h : {&gTeam1Header[i], &gTeam2Header[i]}) {
                // Comparing the pointer with the address of the team 2 entry tells which team the
                // loop is at. Player 3 of team 2 is found at (3 - 1) * 2 + 1 = 5.
                const PlayerHeaderRec& s = roster[(i - 1) * 2 + (h == &gTeam2Header[i] ? 1 : 0)];
                EXPECT_EQ(h->dt006, s.dt006) << i;
                EXPECT_EQ(h->dt007, s.dt007) << i;
                EXPECT_EQ(h->dt009, s.dt009) << i;
                EXPECT_EQ(h->dt018, s.dt018) << i;
            }
        }
        // The header differs in its key and title (the throw-in also in its
        // subtitle and explanations).
        EXPECT_NE(gSceneHeader.dt023, source.dt023);
        EXPECT_EQ(gSceneHeader.dt033, source.dt033);
        EXPECT_EQ(gSceneHeader.dt042, source.dt042);
        EXPECT_EQ(gSceneHeader.dt050, source.dt050);
        EXPECT_DOUBLE_EQ(gSceneHeader.dt007, source.dt007);
    }
}

TEST_F(ThemeLessons, TwinsKeepTheNegatedFacingsAsStored)
{
    Open("CornerKick01LR");
    EXPECT_TRUE(BallIs(0, -52, 34));
    EXPECT_EQ(probe::Ball(90).controlY, 15.0f);
    EXPECT_TRUE(PlayerIs(1, 6, 0, {-54, 35, -60}));
    // The source has 275 for this keeper, so the twin stores -275, which means the same direction
    // as 85. Code that reads stored facings has to cope with values down to -359.
    EXPECT_TRUE(PlayerIs(2, 1, 100, {-51, 2, -275}));
    EXPECT_TRUE(PlayerIs(1, 7, 50, {-39, 24, -180}));
    EXPECT_EQ(Trim(gSceneHeader.dt023), U("コーナーキック 右　複数アニメーション"));

    Open("CornerKick02LR");
    EXPECT_TRUE(BallIs(0, -52, 33.53846f));
    EXPECT_TRUE(PlayerIs(1, 6, 26, {-52.92308f, 34.84615f, -59}));

    Open("ThrowIn01LR");
    EXPECT_TRUE(BallIs(10, -21.56f, 33.92f));
    EXPECT_TRUE(PlayerIs(1, 9, 0, {-21.5f, 35.73f, -60}));
    EXPECT_TRUE(PlayerIs(1, 7, 20, {-39.2f, 25.56f, -322}));
    // The players change sides in the twin but the free space does not: its y is still 9.66, while
    // the thrower stands at 35.73 instead of -35.73.
    EXPECT_EQ(gSpaces(1, 10).Space_X1, -38.55f);
    EXPECT_EQ(gSpaces(1, 10).Space_Y1, 9.66f);
    EXPECT_EQ(Trim(gSceneHeader.dt024), U("スローインを理解する"));
    EXPECT_EQ(gSceneHeader.dt025, QStringLiteral(" "));
}

// A negative stored facing draws exactly as its equivalent in 0..359: the
// screen angle of the markers (and so the facing icon and the view and
// defence lines that read it) and that of the frame renderer.
TEST_F(ThemeLessons, NegativeFacingsDrawAsTheirEquivalentInAFullTurn)
{
    // The five views combine pitch orientation, half turn and the sign of the facing. Each of them
    // changes how a stored facing becomes a screen angle, so a negative value is tried in each.
    struct View { short orientation, halfTurn, sign; };
    const View views[] = {{0, 0, 1}, {0, 1, 1}, {0, 0, -1}, {1, 0, 1}, {1, 1, -1}};
    for (const char* key : {"CornerKick01LR", "CKsample03LR", "ThrowIn01LR"}) {
        Open(key);
        FreeAllPieces();
        for (const View& v : views) {
            SCOPED_TRACE(std::string(key) + " view " + std::to_string(v.orientation) + std::to_string(v.halfTurn) +
                         std::to_string(v.sign));
            gPitchView.gPitchOrientation = v.orientation;
            gPitchView.gHalfTurn = v.halfTurn;
            gPitchView.gFacingSign = v.sign;
            for (int point : {0, 20}) {
                gCurrentPoint = static_cast<short>(point);
                auto screen = [&] {
                    // Collects 44 angles: two ways of calculating, eleven slots, two teams. The
                    // same function runs on the stored and on the normalised facings, so the two
                    // results line up entry by entry.
                    std::vector<short> out;
                    LoadCurrentPieces();
                    CalcScreenPositions();
                    for (int i = 1; i <= 11; ++i)
                        out.insert(out.end(), {gTeam1ScreenPos[i].dt011, gTeam2ScreenPos[i].dt011});
                    // These calls write to the same screen positions that CalcScreenPositions
                    // filled, so the angles above had to be copied first. The 0.5 asks for the
                    // moment halfway to the next point.
                    FramePlayer1Pos(0.5);
                    FramePlayer2Pos(0.5);
                    for (int i = 1; i <= 11; ++i)
                        out.insert(out.end(), {gTeam1ScreenPos[i].dt011, gTeam2ScreenPos[i].dt011});
                    return out;
                };
                const std::vector<short> stored = screen();
                // The same scene with every facing brought into 0..359.
                const SceneGrid<PlayerMotionRec> keep1 = gTeam1Motion, keep2 = gTeam2Motion;
                // Records whether any facing was really negative. Without it, a scene with none
                // would compare two identical lists and the test would prove nothing.
                bool anyNegative = false;
                for (auto* motion : {&gTeam1Motion, &gTeam2Motion})
                    for (int i = 1; i <= 17; ++i)
                        for (int p : {point, point + 1}) {
                            // A reference into the live table, so the facing is changed in place.
                            // The next point is included because the frame functions work between
                            // the current point and the one after it.
                            short& f = (*motion)(i, p).dt011;
                            anyNegative = anyNegative || f < 0;
                            // The remainder in C++ keeps the sign of the number: -60 % 360 is -60,
                            // adding 360 gives 300, and the second remainder leaves 300. For 60
                            // the sum is 420, and the second remainder brings it back to 60.
                            f = static_cast<short>(((f % 360) + 360) % 360);
                        }
                EXPECT_TRUE(anyNegative);
                const std::vector<short> normalised = screen();
                // The stored facings are put back before the next point and view are tried.
                // Otherwise the first round would leave only normalised values, and the later ones
                // would find no negative facing at those points.
                gTeam1Motion = keep1;
                gTeam2Motion = keep2;
                EXPECT_EQ(stored, normalised);
                // Equal results could still both be out of range, so each angle must also lie in
                // 0..359 and lead to an icon number from 1 to 24.
                for (short a : stored) {
                    EXPECT_GE(a, 0);
                    EXPECT_LT(a, 360);
                    EXPECT_GE(FacingImageNo(a), 1);
                    EXPECT_LE(FacingImageNo(a), 24);
                }
            }
        }
    }
    // The taker of the mirrored corner faces -60: drawn at 300 degrees.
    Open("CornerKick01LR");
    // The loop above ends with its last view, orientation 1, half turn 1 and sign -1. The plain
    // view has to be set again, or the expected 300 would not apply.
    gPitchView.gPitchOrientation = 0;
    gPitchView.gHalfTurn = 0;
    gPitchView.gFacingSign = 1;
    FreeAllPieces();
    gCurrentPoint = 0;
    // The pieces are loaded for gCurrentPoint, and the screen positions are worked out from them.
    // The point must be set first and the two calls must stay in this order.
    LoadCurrentPieces();
    CalcScreenPositions();
    EXPECT_EQ(gTeam1ScreenPos[6].dt011, 300);
    EXPECT_EQ(FacingImageNo(gTeam1ScreenPos[6].dt011), FacingImageNo(300.0f));
}

TEST_F(ThemeLessons, CornerKickSetPlaysAndThrowInPlaceTheirPlayers)
{
    Open("CornerKick02");
    // Team-1 slot 6 holds its first placement up to its next row at 85.
    for (int p : {0, 4, 26})
        EXPECT_TRUE(PlayerIs(1, 6, p, {-52.92308f, -34.84615f, 59}));
    EXPECT_TRUE(PlayerIs(1, 6, 85, {-41.23077f, -21.15385f, 153}));
    EXPECT_TRUE(PlayerIs(1, 9, 100, {-44.15385f, -1.692308f, 169}));
    EXPECT_TRUE(PlayerIs(2, 3, 26, {-51.23077f, -3.846154f, 313}));
    EXPECT_TRUE(PlayerIs(2, 11, 85, {-35.01025f, -2.994871f, 180}));
    EXPECT_TRUE(BallIs(85, -47.76923f, 1.692308f));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 2.0f);
    EXPECT_EQ(probe::SectionTitle(85), U("コーナーキック 左 ファーポスト"));
    EXPECT_EQ(gTeam2Header[2].dt018, 2);
    EXPECT_EQ(Trim(gTeam2Header[4].dt009), QStringLiteral("Team2"));
    EXPECT_EQ(Trim(gTeam1Header[1].dt009), QStringLiteral("GK"));
    EXPECT_EQ(gTeam1Header[12].dt018, 0);

    Open("CKsample03");
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 3.0f);
    // Point 42 is a key point inside the only section and still holds a time of its own, different
    // from the 3 s at point 0.
    EXPECT_FLOAT_EQ(gTimePoints[42].dt010, 2.0f);
    EXPECT_TRUE(PlayerIs(1, 7, 70, {-39.92308f, -30.07692f, 61}));
    EXPECT_TRUE(PlayerIs(1, 10, 100, {-51.76923f, -2.384615f, 177}));
    EXPECT_TRUE(PlayerIs(2, 9, 42, {-37.30769f, 6.615385f, 146}));
    EXPECT_TRUE(PlayerIs(2, 10, 26, {-20.45641f, 3.128207f, 233}));
    EXPECT_TRUE(BallIs(93, -51.84615f, -2));
    // The loop takes its points from the scene, not from a fixed list, and shows that the lesson
    // has neither a coloured nor a curved ball at any of its key points.
    for (int p : probe::KeyPoints()) {
        EXPECT_EQ(probe::Ball(p).color, QStringLiteral("White")) << p;
        EXPECT_EQ(probe::Ball(p).curve, 0) << p;
    }

    Open("ThrowIn01");
    EXPECT_TRUE(BallIs(20, -37.79f, -25.94f));
    EXPECT_EQ(probe::Ball(10).color, QString()) << "TimeKeyBallData passes no colour";
    EXPECT_EQ(probe::SectionTitle(10), QString()) << "and no section texts";
    EXPECT_TRUE(PlayerIs(1, 9, 10, {-21.05f, -35.73f, 131}));
    EXPECT_TRUE(PlayerIs(1, 8, 20, {-13.71f, -26.46f, 180}));
    EXPECT_TRUE(PlayerIs(2, 4, 20, {-40.88f, -13.84f, 292}));
    EXPECT_TRUE(PlayerIs(2, 9, 20, {-16.54f, -24.27f, 233}));
    EXPECT_TRUE(PlayerIs(1, 7, 60, {-39.2f, -25.56f, 322})) << "held after the last key point";
    EXPECT_EQ(Trim(gTeam2Header[1].dt007), QStringLiteral("K2"));
    EXPECT_EQ(Trim(gTeam1Header[1].dt007), QStringLiteral("K1"));
    EXPECT_EQ(probe::NoteLines(0).value(0), U("味方選手が動いてスペースを作り、そこへスローインする"));
    for (int p : {0, 10, 20}) {
        const SpaceRec& s = gSpaces(1, p);
        EXPECT_EQ(s.Space_Disp, 1) << p;
        // In Space01 the same field is 1 at a key point. A free space can therefore be displayed
        // without being marked as a key, and code must not take one for the other.
        EXPECT_EQ(s.Space_KeyFr, 0) << "SceneSpaceToTable leaves the key flag";
        EXPECT_EQ(s.Space_X2, 11.2f) << p;
        EXPECT_EQ(s.Space_Y2, 9.66f) << p;
    }
    EXPECT_EQ(gSceneHeader.dt026, U("攻撃ではサイドバックがスローインを行なうのが望ましい。"));
    // The one section of the header's 1.5 s runs to the last key point.
    gCurrentPoint = 0;
    // The end of the section has to be the last key point, 20, and not point 100. Otherwise most
    // of the 1.5 s would be spent on points where nobody moves.
    CalcSceneTiming();
    EXPECT_DOUBLE_EQ(gSceneSeconds, 1.5);
    EXPECT_EQ(gSectionEnd, 20);
}

TEST_F(ThemeLessons, CentreAndSideAttacksPlaceSixAttackersAgainstNine)
{
    Open("CenterAttack01");
    EXPECT_TRUE(BallIs(100, -52.61f, -2.91f));
    EXPECT_TRUE(PlayerIs(1, 11, 100, {-41.6f, -2.29f, 180}));
    EXPECT_TRUE(PlayerIs(2, 4, 80, {-34.17f, -2.66f, 0}));
    EXPECT_TRUE(PlayerIs(2, 1, 40, {-48, 0, 0}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 2.0f);
    EXPECT_EQ(probe::SectionTitle(80), U("中央突破の方法"));
    // Point 20 lies between the key points 0 and 40 and has no note of its own.
    EXPECT_EQ(probe::NoteLines(20).value(0), QString());
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("CenterAttack,BreakDefense"));
    EXPECT_EQ(gSceneHeader.dt026, QStringLiteral(" "));

    Open("SideAttack01");
    EXPECT_TRUE(BallIs(60, -33.2f, 23.68f));
    EXPECT_TRUE(PlayerIs(1, 6, 100, {-34.43f, 25.16f, 180}));
    EXPECT_TRUE(PlayerIs(2, 2, 60, {-32.95f, 14.03f, 0}));
    EXPECT_TRUE(PlayerIs(2, 5, 100, {-36.53f, -14.53f, 138}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 3.0f);
    // The blanks around the comma are part of the stored text. Trim removes them only at the ends,
    // so code that splits the themes has to trim each part.
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("SideAttack , BreakDefense"));
    EXPECT_EQ(gSceneHeader.dt026, QString()) << "empty, not a blank";
    EXPECT_EQ(gSceneHeader.dt037, QString());
    EXPECT_EQ(gSceneHeader.dt040, QStringLiteral(" "));
    for (const auto* roster : {&gTeam1Header, &gTeam2Header}) {
        int named = 0;
        for (int i = 1; i <= 17; ++i)
            named += (*roster)[i].dt018 > 0 ? 1 : 0;
        // A slot counts as named when its dt018 is above 0. The address of the roster tells which
        // team is being counted: six for team 1, nine for team 2.
        EXPECT_EQ(named, roster == &gTeam1Header ? 6 : 9);
    }
    EXPECT_EQ(probe::Player(1, 5, 30).shown, 0);
    EXPECT_EQ(probe::Player(2, 10, 30).shown, 0);
}

TEST_F(ThemeLessons, SpeedSoccerPlaysTenSecondsWithoutTeamTwo)
{
    Open("SpeedSoccer01");
    gCurrentPoint = 0;
    CalcSceneTiming();
    EXPECT_DOUBLE_EQ(gSceneSeconds, 10.0);
    EXPECT_EQ(gSectionStart, 0);
    EXPECT_EQ(gSectionEnd, 100);
    // The 10 s are spread over the 100 steps from point 0 to point 100, which gives 0.1 s for
    // each.
    EXPECT_NEAR(gPointSeconds, 0.1, 1e-9);
    // Played from the start, the one section ends at point 100 after 10 s.
    long long clock = 0;
    SectionPlay play;
    play.Begin(clock);
    long long ended = -1;
    // The loop runs until the play reports its end. At 10 ms a step the limit is 20 s, twice the
    // length of the scene; if the end never comes, ended stays at -1 and the check after the loop
    // fails.
    for (int tick = 0; tick < 2000 && ended < 0; ++tick) {
        clock += 10;
        const PlayStep s = play.Advance(clock);
        if (s.ended) {
            ended = clock;
            EXPECT_EQ(s.point, 100);
        }
    }
    // The end can only be noticed at a tick, so the time is a multiple of 10 ms. The margin of 50
    // ms allows for a few ticks without accepting a wrong duration.
    EXPECT_NEAR(static_cast<double>(ended), 10000.0, 50.0);

    // Team 2 is named but never placed: not shown and never moving.
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(Trim(gTeam2Header[i].dt006), QStringLiteral("2:") + Trim(gTeam1Header[i].dt006).mid(2)) << i;
    // The loop before only compares the two teams with each other: "1:FD-3" loses its first two
    // characters and gets "2:" in front. This line fixes one label as a literal.
    EXPECT_EQ(Trim(gTeam2Header[11].dt006), QStringLiteral("2:FD-3"));
    for (int i = 1; i <= 17; ++i)
        for (int p = 0; p <= 100; ++p) {
            // Checked at all 101 points for all 17 slots. Each position is compared with that of
            // point 0, so the test does not depend on where unplaced players are parked.
            EXPECT_EQ(probe::Player(2, i, p).shown, 0) << i << "@" << p;
            EXPECT_EQ(probe::Player(2, i, p).x, probe::Player(2, i, 0).x) << i << "@" << p;
            EXPECT_EQ(probe::Player(2, i, p).y, probe::Player(2, i, 0).y) << i << "@" << p;
        }
    // Straight lines between the key points: 38 - 8 * 7/15 at point 7.
    EXPECT_TRUE(probe::PlayerAt(1, 2, 7, 38.0f - 8.0f * 7.0f / 15.0f, 18, 180));
    EXPECT_TRUE(PlayerIs(1, 9, 60, {-27, 20, 180}));
    EXPECT_TRUE(PlayerIs(1, 11, 90, {-42, -15, 180}));
    EXPECT_TRUE(PlayerIs(1, 1, 45, {42, 0, 180}));
    EXPECT_TRUE(BallIs(100, -53, 3));
    EXPECT_TRUE(BallIs(75, -37, 20));
    EXPECT_EQ(probe::SectionTitle(45), QString());
}

TEST_F(ThemeLessons, Space01OpensItsFreeSpacesAndCurvesItsRunners)
{
    Open("Space01");
    EXPECT_EQ(gSceneHeader.dt050, QStringLiteral("0000001000000000000000000000000000000000"));
    EXPECT_EQ(gSceneHeader.dt042, 2);
    EXPECT_EQ(gSceneDirty, 0) << "the runners' curves do not mark the built-in scene changed";
    struct Space { int point; float x, y, w, h; };
    // Positions and sizes are interpolated: point 5 is halfway from (-18, -10, 0, 0) to (-18, -8,
    // 8, 8), which gives (-18, -9, 4, 4). Point 17 keeps the values of point 15, because point 20
    // starts a new section.
    const Space spaces[] = {{0, -18, -10, 0, 0}, {10, -18, -8, 8, 8}, {15, -18, -8, 8, 8},
                            {20, -16, 0, 0, 0},  {30, -16, 0, 8, 8},  {40, -16, 0, 8, 8},
                            {5, -18, -9, 4, 4},  {25, -16, 0, 4, 4},  {17, -18, -8, 8, 8}};
    for (const Space& s : spaces) {
        const SpaceRec& r = gSpaces(1, s.point);
        EXPECT_EQ(r.Space_Disp, 1) << s.point;
        EXPECT_NEAR(r.Space_X1, s.x, 1e-4) << s.point;
        EXPECT_NEAR(r.Space_Y1, s.y, 1e-4) << s.point;
        EXPECT_NEAR(r.Space_X2, s.w, 1e-4) << s.point;
        EXPECT_NEAR(r.Space_Y2, s.h, 1e-4) << s.point;
    }
    EXPECT_EQ(gSpaces(1, 10).Space_KeyFr, 1);
    // Only slot 1 is used by this lesson; the neighbouring slot must stay switched off at the same
    // point.
    EXPECT_EQ(gSpaces(2, 10).Space_Disp, 0);

    // Halfway (t = 0.5) along the quadratic from (-15, -3) to (-14, -8) with
    // control (-12, -6): 0.25 (-15) + 0.5 (-12) + 0.25 (-14) = -13.25 and
    // 0.25 (-3) + 0.5 (-6) + 0.25 (-8) = -5.75.
    EXPECT_TRUE(probe::PlayerPosAt(1, 9, 25, -13.25f, -5.75f, 1e-4f));
    // Player 10 back from (-16, 8) to (-15, 3) with control (-17, 6):
    // 0.25 (-16) + 0.5 (-17) + 0.25 (-15) = -16.25, 2 + 3 + 0.75 = 5.75.
    EXPECT_TRUE(probe::PlayerPosAt(1, 10, 35, -16.25f, 5.75f, 1e-4f));
    // As with the ball, the curve is stored where the run begins: point 20 for player 9 and point
    // 30 for player 10. The control point goes with it.
    EXPECT_EQ(probe::Player(1, 9, 20).curve, 1);
    EXPECT_EQ(probe::Player(1, 10, 30).controlY, 6.0f);
    // Point 27 lies between two key points, so the colour set at the start of the run holds until
    // the next key point replaces it. By point 40 the player is back to the colour of his team.
    EXPECT_EQ(probe::Player(1, 9, 27).color, QStringLiteral("Cyan"));
    EXPECT_EQ(probe::Player(1, 9, 40).color, QStringLiteral("Team1"));
    // A straight run elsewhere, and the section start taken at once.
    EXPECT_TRUE(probe::PlayerPosAt(1, 8, 5, -8.5f, -1));
    EXPECT_TRUE(PlayerIs(1, 8, 19, {-12, 0, 180}));
    // The player is at x = -12 up to point 19 and at x = -5 from point 20, because a section start
    // is never approached gradually.
    EXPECT_TRUE(PlayerIs(1, 8, 20, {-5, 0, 180}));
    EXPECT_TRUE(PlayerIs(2, 7, 15, {-20, -2, 300}));
    // The facing is not blended between key points. One point before the change from 30 to 300 it
    // is still exactly 30.
    EXPECT_EQ(probe::Player(2, 7, 14).facing, 30);
    EXPECT_EQ(probe::NoteLines(5).value(0), U("スペース　フリー"));
    EXPECT_EQ(probe::SectionTitle(20), U("スペース　フリー"));
    EXPECT_EQ(probe::SectionTitle(30), U("スペース"));
    EXPECT_EQ(gSceneHeader.dt027, QStringLiteral("  "));
}

TEST_F(ThemeLessons, Coaching01ShowsItsWordsOnPlayerNine)
{
    Open("Coaching01");
    EXPECT_EQ(gSceneHeader.dt050, QStringLiteral("0010000000000000000000000000000000000000"));
    EXPECT_EQ(gSceneHeader.dt042, 2);
    const struct { int from; const char* word; } words[] = {
        {0, "フリー"}, {10, "ターン"}, {20, "来てる"}, {30, "ワンタッチ"}};
    for (const auto& w : words) {
        // Each word is shown for five points and then goes away for the rest of its ten: the
        // second one appears at 10 to 14 and is gone from 15 to 19.
        for (int p = w.from; p < w.from + 5; ++p) {
            EXPECT_EQ(gFrameNotes[p].dt011, 1) << p;
            EXPECT_EQ(gFrameNotes[p].dt012, 9) << p;
            EXPECT_EQ(Trim(gFrameNotes[p].dt013), U(w.word)) << p;
            // The note line holds the word behind a common heading, while dt013 holds the word
            // alone. The section title below has the same text as the note.
            EXPECT_EQ(probe::NoteLines(p).value(0), U("コーチング　") + U(w.word)) << p;
        }
        for (int p = w.from + 5; p < w.from + 10; ++p)
            EXPECT_EQ(Trim(gFrameNotes[p].dt013), QString()) << p;
        EXPECT_EQ(probe::SectionTitle(w.from), U("コーチング　") + U(w.word));
    }
    EXPECT_FLOAT_EQ(gTimePoints[30].dt010, 1.0f);
    EXPECT_FLOAT_EQ(gTimePoints[10].dt010, 0.5f);
    EXPECT_TRUE(PlayerIs(1, 8, 9, {-5, -2, 180}));
    // Player 8 stands at (-5, -2) at point 9 and at (-2, 0) at point 10. Point 10 starts the
    // second section, so he takes the new place at once.
    EXPECT_TRUE(PlayerIs(1, 8, 10, {-2, 0, 180}));
    EXPECT_TRUE(PlayerIs(2, 7, 35, {-16, -2, 30}));
    EXPECT_TRUE(PlayerIs(1, 9, 30, {-7, 6, 240}));
    EXPECT_TRUE(BallIs(40, -8, 5));
    EXPECT_EQ(gTeam1Header[10].dt018, 3);
    EXPECT_EQ(gSceneHeader.dt027, U("ターン： "));
}

TEST_F(ThemeLessons, CoachingAndSpaceBuildOnTheEightASidePitchAsWell)
{
    for (const char* key : {"Coaching01", "Space01"}) {
        SCOPED_TRACE(key);
        // The previous round of the loop ended in category 8, so the eleven-a-side world has to be
        // set again before the reference snapshot is taken.
        ResetAll(11);
        Open(key);
        const Snapshot eleven = Take();
        EXPECT_EQ(gSceneHeader.dt019, 105);
        EXPECT_EQ(gSceneHeader.dt020, 68);

        ResetAll(8);
        Open(key);
        EXPECT_EQ(gSceneHeader.dt018, 8.0f);
        EXPECT_EQ(gSceneHeader.dt019, 68);
        EXPECT_EQ(gSceneHeader.dt020, 50);
        const Snapshot eight = Take();
        // The key points are written out once more for the smaller pitch, because the snapshots
        // compared below do not say which points are key points.
        EXPECT_EQ(probe::KeyPoints(), QByteArray(key) == "Space01" ? (std::vector<int>{0, 10, 15, 20, 30, 40})
                                                                    : (std::vector<int>{0, 5, 10, 15, 20, 25, 30,
                                                                                        35, 40}));
        EXPECT_TRUE(eight.ball == eleven.ball);
        EXPECT_TRUE(eight.spaces == eleven.spaces);
        EXPECT_EQ(eight.notes, eleven.notes);
        // The placed players stand at the same metres; the unplaced ones
        // are parked beside the pitch of the category.
        for (int p = 0; p <= 100; ++p) {
            // Only the slots that the lessons place are compared, three in team 1 and two in team
            // 2. The index takes slot - 1 because the snapshot starts at player 1.
            for (int slot : {8, 9, 10})
                EXPECT_TRUE(eight.team1[p * 17 + slot - 1] == eleven.team1[p * 17 + slot - 1]) << slot << "@" << p;
            for (int slot : {6, 7})
                EXPECT_TRUE(eight.team2[p * 17 + slot - 1] == eleven.team2[p * 17 + slot - 1]) << slot << "@" << p;
        }
    }
}

TEST_F(ThemeLessons, HeadersEnterTheListsOfTheirThemes)
{
    PlayDataMakeSample();
    struct Case { const char* key; const char* themes; short marker; double seconds; };
    const Case cases[] = {
        {"CornerKick01", "CornerKick,Basic2", 2, 3},    {"CornerKick01LR", "CornerKick,Basic2", 2, 3},
        {"CornerKick02", "CornerKick,Basic1", 0, 3},    {"CornerKick02LR", "CornerKick,Basic1", 0, 3},
        {"CKsample03", "CornerKick,Basic1", 0, 5},      {"CKsample03LR", "CornerKick,Basic1", 0, 5},
        {"ThrowIn01", "ThrowIn", 0, 1.5},               {"ThrowIn01LR", "ThrowIn", 0, 1.5},
        {"CenterAttack01", "CenterAttack,BreakDefense", 0, 3}, {"SideAttack01", "SideAttack , BreakDefense", 0, 3},
        {"SpeedSoccer01", "Speed", 0, 10},              {"Coaching01", "Coaching", 2, 1},
        {"Space01", "Space", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const short n = EntryOf(QString::fromLatin1(c.key));
        ASSERT_GT(n, 0);
        const SceneHeader& h = gSceneList[n];
        // The themes are compared with their inner blanks, and the marker and the seconds exactly;
        // 1.5 has an exact binary form, so no tolerance is needed.
        EXPECT_EQ(Trim(h.dt033), QString::fromLatin1(c.themes));
        EXPECT_EQ(h.dt042, c.marker);
        EXPECT_DOUBLE_EQ(h.dt007, c.seconds);
        EXPECT_EQ(Trim(h.dt034), QStringLiteral("PAT"));
        EXPECT_EQ(h.dt043, U("標準ピッチ"));
    }
    // The corner kicks register one after another in catalogue order, then
    // the throw-ins.
    short previous = 0;
    for (const char* key : {"CornerKick01", "CornerKick01LR", "CornerKick02", "CornerKick02LR", "CKsample03",
                            "CKsample03LR", "ThrowIn01", "ThrowIn01LR"}) {
        const short n = EntryOf(QString::fromLatin1(key));
        // The first key has no predecessor, so only its entry number is remembered. From then on
        // each entry must be exactly one higher, also across the change from the corner kicks to
        // the throw-ins.
        if (previous > 0) {
            EXPECT_EQ(n, previous + 1) << key;
        }
        previous = n;
    }
    EXPECT_EQ(Trim(gSceneList[EntryOf(QStringLiteral("CKsample03LR"))].dt023),
              U("コーナーキック 右　ショートコーナー"));
    EXPECT_EQ(Trim(gSceneList[EntryOf(QStringLiteral("CornerKick02"))].dt023), U("コーナーキック 左 ファーポスト"));
    EXPECT_EQ(Trim(gSceneList[EntryOf(QStringLiteral("ThrowIn01LR"))].dt023), U("スローイン 右"));
    // No Trim here: the text ends in a blank, which has to survive on its way into the list.
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("Coaching01"))].dt025, U("パスを出すときのコーチング "));
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("Space01"))].dt025, U("パスを出すときのスペース "));

    // Eight-a-side lists the two shared lessons on its own pitch.
    ResetAll(8);
    // The list still holds the eleven-a-side entries. Count and array are emptied before it is
    // filled again, or the old CornerKick01 could still be found and the last check would fail.
    gSceneCount = 0;
    gSceneList.Redim(0);
    PlayDataMakeSample();
    for (const char* key : {"Coaching01", "Space01"}) {
        const short n = EntryOf(QString::fromLatin1(key));
        ASSERT_GT(n, 0) << key;
        EXPECT_EQ(gSceneList[n].dt019, 68) << key;
        EXPECT_EQ(gSceneList[n].dt020, 50) << key;
    }
    // An entry number of 0 means that the key is not listed. The corner kick belongs to the
    // eleven-a-side category alone, unlike the two lessons above.
    EXPECT_EQ(EntryOf(QStringLiteral("CornerKick01")), 0);
}
