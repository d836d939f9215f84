// The wall-pass, wedge-pass, side-change and offside-trap lessons, opened the
// way a user opens them (registered, entry loaded, scene cleared, built by
// key, recomputed) and checked against the lesson data.
#include "board/DisplayFlags.h"
#include "board/OverlayState.h"
#include "content/BuiltinContent.h"
#include "content/TacticsLessons.h"

#include "platform/Text.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/Builder.h"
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

#include <algorithm>
#include <map>
#include <vector>

using namespace kv;
namespace probe = kv::test::probe;
using namespace kv::test::lessons;

namespace {

// Titles and notes are UTF-8 literals with Japanese characters, so they have to be decoded here.
// The plain ASCII keys go through fromLatin1 instead, which would turn each byte of a Japanese
// text into a character of its own.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture for lessons that live in global tables. The world is reset before a test and again after
// it, and the registries are emptied too, so neither an open scene nor a registered lesson reaches
// the next test. Tests that need a built scene call Open; the header test reads the list alone and
// fills it itself.
class TacticsLessons : public ::testing::Test {
protected:
    static constexpr LessonWorld kWorld{"Tactics", 11, "Senjutu"};
    void SetUp() override { ResetLessonWorld(kWorld); }
    void TearDown() override
    {
        ResetLessonWorld(kWorld);
        ClearLessonRegistries();
    }

    // Opens a lesson as the viewer does: the list is rebuilt, the entry's
    // header copied, the scene cleared, built by key and recomputed, and the
    // scene's display switches taken over.
    static void Open(const char* key)
    {
        // EntryOf looks the key up in the scene list, so the list has to be rebuilt first. A key
        // that is not listed gives 0, and real entries lie above it.
        RelistLessons();
        const short n = EntryOf(QString::fromLatin1(key));
        // A failed ASSERT returns from Open only, not from the calling test. That test goes on and
        // checks whatever scene was loaded before, so a failure here explains the ones that follow
        // it.
        ASSERT_GT(n, 0) << key;
        ViewerThemeDataLoad(n);
    }
};

// Key points whose ball carries the colour name.
std::vector<int> BallColourAt(const QString& colour)
{
    // The result keeps the order of probe::KeyPoints(), so callers can compare it directly with an
    // ascending list from their table. Points between two key points are not looked at, even if
    // their ball has the colour.
    std::vector<int> out;
    for (int p : probe::KeyPoints())
        if (probe::Ball(p).color == colour)
            out.push_back(p);
    return out;
}

// OnlyTheExactKeyBuilds walks this list and calls its whole array of build functions for each key.
// A new lesson of these themes needs an entry here, a function in that array and a row in the
// scene and header tables.
const char* const kAllKeys[] = {"WallPass01",    "WallPass02",    "WallPass03",   "WallPass10",
                                "WallPass20",    "ForwardPass01", "ForwardPass02", "SideChange01",
                                "SideChange02",  "SideChange03",  "OffsideTrap01", "OffsideTrap02"};

}  // namespace

TEST_F(TacticsLessons, KeyPointsSectionsAndBallColoursOfEveryScene)
{
    using V = std::vector<int>;
    struct Case {
        const char* key;
        V keys;
        V sections;
        V red;
        float firstSeconds;  // section play time stored at point 0
    };
    // The red column holds the key points with a red ball, and the remaining key points must be
    // white. WallPass03 is the exception: its empty red column is never compared, because the loop
    // leaves that case early.
    const Case cases[] = {
        {"WallPass01", {0, 25, 50}, {0}, {}, 3},
        {"WallPass02", {0, 30, 65, 87, 100}, {0}, {30, 65}, 3},
        {"WallPass03", {0, 31, 49, 65, 86, 100}, {0}, {}, 0},
        {"WallPass10", {0, 10, 20, 25, 30, 35, 38, 40, 50, 60, 70}, {0, 25, 50}, {30, 35}, 2},
        {"WallPass20", {0, 5, 10, 25, 29, 35, 38, 40, 50, 55, 60}, {0, 25, 50}, {29, 35}, 3},
        {"ForwardPass01", {0, 50, 100}, {0}, {}, 2},
        {"ForwardPass02", {0, 18, 30, 55, 83, 100}, {0}, {18, 30}, 5},
        {"SideChange01", {0, 28, 50, 81, 100}, {0}, {}, 5},
        {"SideChange02", {0, 28, 50, 81, 100}, {0}, {}, 5},
        {"SideChange03", {0, 25, 48, 70, 87, 100}, {0}, {}, 5},
        {"OffsideTrap01", {0, 50, 100}, {0}, {}, 3},
        {"OffsideTrap02", {0, 50, 100}, {0}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open(c.key);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QString::fromLatin1(c.key));
        EXPECT_EQ(probe::KeyPoints(), c.keys);
        EXPECT_EQ(probe::SectionStarts(), c.sections);
        EXPECT_FLOAT_EQ(gTimePoints[0].dt010, c.firstSeconds);
        // A null QString compares equal to an empty one, so this asks for the key points whose
        // colour name is empty, and expects that to be all of them. The continue then skips the
        // red and white checks, which could not hold for this scene.
        if (QLatin1String(c.key) == QLatin1String("WallPass03")) {
            // Built with TimeKeyBallData: no colour name and no section texts.
            EXPECT_EQ(BallColourAt(QString()), c.keys);
            EXPECT_EQ(probe::SectionTitle(31), QString());
            continue;
        }
        EXPECT_EQ(BallColourAt(QStringLiteral("Red")), c.red);
        V white = c.keys;
        // Takes the red points out of the key points, which leaves those that must be white. For
        // WallPass02, {0, 30, 65, 87, 100} without {30, 65} gives {0, 87, 100}. Together the two
        // checks cover each key point once, so a third colour would fail the test.
        std::erase_if(white, [&](int p) { return std::find(c.red.begin(), c.red.end(), p) != c.red.end(); });
        EXPECT_EQ(BallColourAt(QStringLiteral("White")), white);
    }
}

TEST_F(TacticsLessons, HeadersEnterTheListAsWritten)
{
    // Fills the scene list without opening a lesson. What is checked below is therefore the header
    // as it was listed, before any build function could have changed it.
    PlayDataMakeSample();
    struct Case {
        const char* key;
        const char* title;
        const char* subtitle;
        const char* category;
        const char* themes;
        double seconds;
        int flagOn;  // the one display flag set, 0 for none
        const char* exp1;
        const char* remark2;
    };
    const Case cases[] = {
        {"WallPass01", "壁パスの基本", "壁パス（ワンツーパス）", "WallPass", "WallPass,Basic1", 2, 0,
         "(特徴)２対１の基本的な攻撃戦術", "　"},
        {"WallPass02", "壁パス", "壁パス（ワンツーパス）", "WallPass", "WallPass, Basic", 2, 0,
         "(特徴)２対１の基本的な攻撃戦術", "　"},
        {"WallPass03", "壁パスで中央突破", "壁パス（ワンツーパス）", "WallPass", "WallPass", 3, 0,
         "(特徴)２対１の基本的な攻撃戦術", "　"},
        {"WallPass10", "壁パスでシステムテスト", "壁パスの特徴を理解する", "WallPass", "WallPass", 10, 0, "(特徴)",
         " "},
        {"WallPass20", "マルチ壁パスでシステムテスト", "壁パスの特徴を理解する", "WallPass", "WallPass", 10, 0,
         "(特徴)", " "},
        {"ForwardPass01", "くさびパス", "くさびパス", "ForwardPass", "ForwardPass,Basic1", 2, 0,
         "(特徴)２対１の基本的な攻撃戦術", "　"},
        {"ForwardPass02", "くさびパス", "くさびパス", "ForwardPass", "ForwardPass", 5, 0,
         "(特徴)２対１の基本的な攻撃戦術", "　"},
        {"SideChange01", "サイドチェンジ　その１", "サイドチェンジ", "SideChange", "SideChange", 5, 0,
         "ボールを中央⇒左サイドと回して相手守備を崩す。", " "},
        {"SideChange02", "サイドチェンジ　その２", "サイドチェンジ", "SideChange", "SideChange", 5, 0,
         "ボールを両サイドに回して相手守備を崩す", " "},
        {"SideChange03", "サイドチェンジ　その３", "サイドチェンジ", "SideChange", "SideChange", 5, 0,
         "ボールを両サイドに回して相手守備を崩す。", " "},
        {"OffsideTrap01", "オフサイド・トラップのかけ方", "オフサイド・トラップのかけ方", "OffsideTrap",
         "OffsideTrap", 3, 5, "（ポイント）ラインの統率", " "},
        {"OffsideTrap02", "オフサイド・トラップのかけ方２", "オフサイド・トラップのかけ方", "OffsideTrap",
         "OffsideTrap", 3, 6, "（ポイント）ラインの統率", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const short n = EntryOf(QString::fromLatin1(c.key));
        ASSERT_GT(n, 0);
        const SceneHeader& h = gSceneList[n];
        // Fields compared through Trim may carry padding blanks. Those compared without it further
        // down, such as dt025 and dt041, must match to the last blank, because there a blank and
        // an empty text are different values.
        EXPECT_EQ(Trim(h.dt023), U(c.title));
        EXPECT_EQ(Trim(h.dt024), U(c.subtitle));
        EXPECT_EQ(Trim(h.dt032), QString::fromLatin1(c.category));
        EXPECT_EQ(Trim(h.dt033), QString::fromLatin1(c.themes));
        EXPECT_DOUBLE_EQ(h.dt007, c.seconds);
        EXPECT_EQ(h.dt010, 100);
        EXPECT_EQ(h.dt042, 0);
        EXPECT_EQ(Trim(h.dt034), QStringLiteral("PAT"));
        EXPECT_EQ(h.dt043, U("標準ピッチ"));
        // The flags are a string of 40 digits, while flagOn counts from 1. A flagOn of 5 sets
        // index 4 and gives "00001" followed by 35 zeros; a flagOn of 0 leaves all 40 digits at
        // zero.
        QString flags(40, u'0');
        if (c.flagOn > 0)
            flags[c.flagOn - 1] = u'1';
        EXPECT_EQ(h.dt050, flags);
        EXPECT_EQ(h.dt025, U(c.exp1));
        EXPECT_EQ(h.dt041, U(c.remark2)) << "an ideographic space stays, a blank stays a blank";
    }
    // The themes register in catalogue order (side change, wedge pass, wall
    // pass, offside trap), the scenes of a theme one after another.
    std::vector<short> order;
    for (const char* key : {"SideChange01", "SideChange02", "SideChange03", "ForwardPass01", "ForwardPass02",
                            "WallPass01", "WallPass02", "WallPass03", "WallPass10", "WallPass20", "OffsideTrap01",
                            "OffsideTrap02"})
        order.push_back(EntryOf(QString::fromLatin1(key)));
    // is_sorted lets equal neighbours pass, so on its own it would not notice two keys sharing an
    // entry. The loop below adds that neighbours within a theme are exactly one apart.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The indices left out, 0, 3, 5 and 10, are the first scenes of their themes. Index 3 is
    // ForwardPass01, for example, which must come after SideChange03 but need not follow it
    // directly.
    for (std::size_t i : {1u, 2u, 4u, 6u, 7u, 8u, 9u, 11u})
        EXPECT_EQ(order[i], order[i - 1] + 1) << i;
    // The texts of WallPass02 and WallPass03 differ only in their first character. Both are
    // compared in full, so neither can be replaced by the other unnoticed.
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("WallPass02"))].dt026, U("見方選手（壁）にパスを出し、走る（パスアンドゴー"));
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("WallPass03"))].dt026, U("味方選手（壁）にパスを出し、走る（パスアンドゴー"));
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("SideChange03"))].dt026,
              U("ボールを中央⇒左サイド⇒右サイド⇒中央と回して相手守備を崩し、シュートを行う。"));
    EXPECT_EQ(gSceneList[EntryOf(QStringLiteral("OffsideTrap02"))].dt028,
              U("ゴールキーパーは広がったスペースに対し、適切なポジショニングをする。"));
}

TEST_F(TacticsLessons, OnlyTheExactKeyBuilds)
{
    // Each build function decides for itself whether the current Scene_ID is its own. Calling all
    // twelve for one key therefore shows both that the right one builds and that the other eleven
    // leave the tables alone.
    void (*const builds[])() = {WallPass01DataMake,    WallPass02DataMake,    WallPass03DataMake,
                                WallPass10DataMake,    WallPass20DataMake,    ForwardPass01DataMake,
                                ForwardPass02DataMake, SideChange01DataMake,  SideChange02DataMake,
                                SideChange03DataMake,  OffsideTrap01DataMake, OffsideTrap02DataMake};
    // Each key, blank-padded, builds its own scene once among all twelve.
    std::map<QString, std::vector<int>> keysOf;
    for (const char* key : kAllKeys) {
        // Rosters and detail tables are cleared for each key. Without that, the key points of the
        // previous key would still be there and would be counted for this one.
        ResetDefaultRosters();
        ClearSceneDetailTables();
        // The key is widened with blanks to 35 characters, so a build function that compared the
        // raw string with its short key would build nothing here.
        gSceneHeader.Scene_ID = PadTo(QString::fromLatin1(key), 35);
        for (auto build : builds)
            build();
        keysOf[QString::fromLatin1(key)] = probe::KeyPoints();
        // A cleared scene already reports point 0 as a key point, as the loop over the wrong keys
        // shows. A single point therefore means that nothing was built, and a real scene needs
        // more than one.
        EXPECT_GT(probe::KeyPoints().size(), 1u) << key;
    }
    EXPECT_EQ(keysOf[QStringLiteral("WallPass03")], (std::vector<int>{0, 31, 49, 65, 86, 100}));
    EXPECT_EQ(keysOf[QStringLiteral("SideChange02")], (std::vector<int>{0, 28, 50, 81, 100}));
    // Near misses of real keys: wrong case, a missing zero, a blank inside and a number that has
    // no lesson. Here the key points must stay at {0} and slot 2 of team 2 must stay unset in the
    // roster.
    for (const char* other : {"wallpass01", "WallPass2", "Offside Trap01", "SideChange04"}) {
        ResetDefaultRosters();
        ClearSceneDetailTables();
        gSceneHeader.Scene_ID = QString::fromLatin1(other);
        for (auto build : builds)
            build();
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0})) << other;
        EXPECT_EQ(gTeam2Header[2].dt018, 0) << other;
    }
}

TEST_F(TacticsLessons, WallPassScenesPlaceTheirPiecesAsTabled)
{
    Open("WallPass01");
    EXPECT_TRUE(PlayerIs(1, 10, 0, {-22.61498f, -2.351322f, 170}));
    EXPECT_TRUE(PlayerIs(1, 11, 50, {-35.3f, 6.8f, 211}));
    EXPECT_TRUE(PlayerIs(2, 2, 25, {-32.87611f, 0.4218554f, 226}));
    EXPECT_TRUE(BallIs(50, -44.21736f, -6.050179f));
    EXPECT_TRUE(BallIs(100, -44.21736f, -6.050179f)) << "held after the last key point";
    // Point 12 lies between the key points 0 and 25, so the ball is 12/25 of the way along a
    // straight line. The start weighs 13 and the end 12, which gives about (-27.908, 2.096).
    EXPECT_TRUE(probe::BallAt(12, (-23.6951f * 13 + -32.47107f * 12) / 25, (-1.732325f * 13 + 6.243414f * 12) / 25));
    EXPECT_EQ(probe::NoteLines(25).value(0), QString()) << "its own build writes no notes";
    // Point 25 is a key point but starts no section, and its title reads as the title of the scene
    // from the header.
    EXPECT_EQ(probe::SectionTitle(25), U("壁パスの基本"));
    EXPECT_EQ(gTeam2Header[1].dt018, 0) << "only slot 2 of team 2";
    EXPECT_EQ(gTeam1Header[9].dt018, 0);
    EXPECT_EQ(Trim(gTeam1Header[10].dt006), QStringLiteral("1:FD-1"));
    EXPECT_EQ(Trim(gTeam1Header[11].dt009), QStringLiteral("Team1"));

    Open("WallPass02");
    EXPECT_TRUE(PlayerIs(2, 1, 87, {-50.56306f, -2.711933f, 0}));
    EXPECT_TRUE(PlayerIs(2, 3, 100, {-47.45771f, 0.6685929f, 250}));
    // The pitch is 105 long with its origin in the middle, so the goal line is at x = -52.5 and
    // this ball lies about 0.76 behind it. Limiting positions to the pitch would break the scene.
    EXPECT_TRUE(BallIs(100, -53.26336f, 2.827087f)) << "beyond the goal line, stored unchanged";
    EXPECT_EQ(Trim(gTeam2Header[1].dt009), QStringLiteral("GK"));
    EXPECT_EQ(Trim(gTeam2Header[3].dt009), QStringLiteral("Team2"));
    EXPECT_EQ(probe::NoteLines(30).value(0), QString());

    Open("WallPass03");
    EXPECT_TRUE(PlayerIs(1, 10, 31, {-22.47997f, -0.1401982f, 121}));
    EXPECT_TRUE(PlayerIs(2, 2, 100, {-38.14169f, -7.741519f, 341}));
    EXPECT_TRUE(BallIs(86, -44.75742f, -6.45824f));
    // The first table of this file has 0 as the play time stored at point 0 of this scene, so its
    // duration has to come from the header.
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 3.0) << "the header's time plays the scene";

    Open("WallPass10");
    EXPECT_EQ(probe::SectionTitle(25), QStringLiteral("2-exp1"));
    EXPECT_EQ(probe::SectionSubtitle(50), QStringLiteral("3-exp2"));
    // Point 30 lies inside the second section but does not start it. It shows the title of the
    // scene, not the "2-exp1" that belongs to point 25.
    EXPECT_EQ(probe::SectionTitle(30), U("壁パスでシステムテスト"));
    EXPECT_FLOAT_EQ(gTimePoints[25].dt010, 3.0f);
    EXPECT_FLOAT_EQ(gTimePoints[50].dt010, 4.0f);
    EXPECT_TRUE(BallIs(40, -53.26336f, 2.827087f));
    // Points 21..24 wait at point 20; the next section starts at 25.
    EXPECT_TRUE(PlayerIs(1, 11, 24, {-35.3f, 6.8f, 211}));
    // The jump happens at the section start itself. If the player moved evenly from point 20 to
    // 25, he would already be near (-12.84, 9.62) at point 24; instead he still stands at (-35.3,
    // 6.8) there.
    EXPECT_TRUE(PlayerIs(1, 11, 25, {-7.223294f, 10.31971f, 180}));
    EXPECT_TRUE(PlayerIs(2, 2, 70, {-37.46662f, 0.8467394f, 226}));
}

TEST_F(TacticsLessons, WallPass20KeepsItsHeaderAndLaysTheOtherScenesInBlocks)
{
    Open("WallPass20");
    // Its own entry, not the header of the scene whose parts it runs.
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("WallPass20"));
    EXPECT_EQ(Trim(gSceneHeader.dt023), U("マルチ壁パスでシステムテスト"));
    EXPECT_EQ(Trim(gSceneHeader.dt024), U("壁パスの特徴を理解する"));
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("WallPass"));
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 10.0);
    EXPECT_EQ(Trim(gSceneHeader.dt027), U("見方選手（壁）にパスを出し、走る（パスアンドゴー）"));
    // All three sections carry the title and subtitle of this lesson, although their positions
    // come from WallPass01 and WallPass02. Texts taken over from those scenes would show up here.
    for (int p : {0, 25, 50}) {
        EXPECT_EQ(probe::SectionTitle(p), U("マルチ壁パスでシステムテスト")) << p;
        EXPECT_EQ(probe::SectionSubtitle(p), U("壁パスの特徴を理解する")) << p;
        EXPECT_FLOAT_EQ(gTimePoints[p].dt010, 3.0f) << p;
    }
    EXPECT_EQ(gBuildMode, 0) << "the build ends in normal mode";

    // "WallPass01" at 0, 5, 10 and again at 50, 55, 60.
    for (int base : {0, 50}) {
        EXPECT_TRUE(PlayerIs(1, 10, base, {-22.61498f, -2.351322f, 170}));
        EXPECT_TRUE(PlayerIs(1, 11, base + 5, {-31.9f, 6.6f, 211}));
        EXPECT_TRUE(PlayerIs(2, 2, base + 10, {-37.46662f, 0.8467394f, 226}));
        EXPECT_TRUE(BallIs(base + 5, -32.47107f, 6.243414f));
        EXPECT_EQ(probe::NoteLines(base).value(0), U("壁パスを出す。"));
        EXPECT_EQ(probe::NoteLines(base + 5).value(0), U("壁パスを受ける。"));
        EXPECT_EQ(Trim(gFrameNotes[base + 5].Line(2)), U("　"));
        // Team 2's keeper and second defender are not in that scene.
        EXPECT_TRUE(PlayerIs(2, 1, base + 5, {-56, 29, 0}));
        // Players without a place are parked outside the pitch at x = -56 for team 2, with y = 33
        // - 4 * slot: slot 1 is at 29 and slot 3 at 21. Both slots are placed in the middle block,
        // so at 55 and 60 this also shows that the last block sends them back.
        EXPECT_TRUE(PlayerIs(2, 3, base + 10, {-56, 21, 0}));
    }
    // "WallPass02" at 25, 29, 35, 38 and 40.
    EXPECT_TRUE(PlayerIs(1, 11, 25, {-7.223294f, 10.31971f, 180}));
    EXPECT_TRUE(PlayerIs(2, 1, 29, {-50.69807f, -0.2920363f, 0}));
    EXPECT_TRUE(PlayerIs(2, 3, 38, {-42.59718f, 4.120718f, 250}));
    EXPECT_TRUE(PlayerIs(1, 10, 40, {-45.43249f, -2.852123f, 146}));
    EXPECT_TRUE(BallIs(40, -53.26336f, 2.827087f));
    EXPECT_EQ(probe::Ball(29).color, QStringLiteral("Red"));
    EXPECT_EQ(probe::NoteLines(29).value(0), U("壁パスを出す。"));
    EXPECT_EQ(probe::NoteLines(35).value(0), U("壁パスを受ける。"));
    // Between the blocks every piece waits for the next section start.
    EXPECT_TRUE(PlayerIs(1, 10, 24, {-44.08234f, -7.058254f, 146}));
    // After the last key point, 60, the piece stays put up to 100. The numbers equal those of
    // point 24 because the first and the last block lay out the same scene.
    EXPECT_TRUE(PlayerIs(1, 10, 100, {-44.08234f, -7.058254f, 146}));
    // No other slot is written.
    for (int slot : {4, 9, 12})
        EXPECT_TRUE(PlayerIs(1, slot, 5, {56, 33.0f - 4 * slot, 180})) << slot;

    // Building it again gives the same scene.
    const QString before = probe::DumpScene({0, 5, 10, 25, 29, 35, 38, 40, 50, 55, 60});
    // The first build is still in the tables when the lesson is opened again, so anything that the
    // clearing or the build leaves behind or adds twice changes the dump.
    Open("WallPass20");
    EXPECT_EQ(probe::DumpScene({0, 5, 10, 25, 29, 35, 38, 40, 50, 55, 60}), before);
}

TEST_F(TacticsLessons, WallPass20PlaysThroughItsThreeSections)
{
    Open("WallPass20");
    long long clock = 0;
    gCurrentPoint = 0;
    std::vector<int> shown{0};
    std::vector<std::pair<int, int>> sections;
    // Each round stands for one press of the play button, which either plays a section, jumps to
    // another point or does nothing. The limit of ten keeps a faulty choice from looping for ever.
    for (int presses = 0; presses < 10; ++presses) {
        // The section bounds and the play time are worked out anew for the current point, which
        // the previous round has moved. ChoosePlayStart and the checks below depend on them.
        CalcSceneTiming();
        const PlayStartChoice c = ChoosePlayStart();
        if (c.kind == PlayStartChoice::Nothing)
            break;
        if (c.kind == PlayStartChoice::Jump) {
            gCurrentPoint = c.point;
            shown.push_back(c.point);
            continue;
        }
        const short from = gCurrentPoint;
        const std::pair<int, int> section{gSectionStart, gSectionEnd};
        EXPECT_DOUBLE_EQ(gSceneSeconds, 3.0);
        SectionPlay play;
        play.Begin(clock);
        for (int tick = 0; tick < 1000; ++tick) {
            // The clock counts milliseconds. A section of 3 s needs about 75 steps of 40 ms, so
            // the limit of 1000 steps is reached only if the play never ends.
            clock += 40;
            const PlayStep s = play.Advance(clock);
            shown.push_back(s.point);
            if (s.ended)
                break;
        }
        // A play that leaves the current point where it was has nothing left to show. The loop
        // stops before this section is recorded, so the last section does not appear twice in the
        // list.
        if (gCurrentPoint == from)
            break;  // the last section is played out
        sections.push_back(section);
    }
    EXPECT_EQ(sections, (std::vector<std::pair<int, int>>{{0, 10}, {25, 40}, {50, 60}}));
    // Equal neighbours are allowed, since several ticks may show the same point. Only a step back
    // to a lower point fails.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the play never goes back";
    EXPECT_EQ(shown.back(), 60);
}

TEST_F(TacticsLessons, ForwardPass02RepeatsForwardPass01AtItsMiddlePoints)
{
    Open("ForwardPass01");
    struct Snapshot {
        probe::Piece ball;
        std::vector<probe::Piece> team1, team2;
    };
    auto take = [](int point) {
        Snapshot s{probe::Ball(point), {}, {}};
        for (int slot = 10; slot <= 12; ++slot)
            s.team1.push_back(probe::Player(1, slot, point));
        for (int slot = 1; slot <= 5; ++slot)
            s.team2.push_back(probe::Player(2, slot, point));
        return s;
    };
    // The snapshots are copies, because opening the second lesson overwrites the global tables
    // they were read from.
    const Snapshot first[] = {take(0), take(50), take(100)};
    EXPECT_EQ(Trim(gTeam1Header[12].dt009), QStringLiteral("Team1"));
    EXPECT_EQ(Trim(gTeam2Header[1].dt009), QStringLiteral("GK"));

    Open("ForwardPass02");
    // Entry i here belongs to first[i]: 18 repeats point 0 of ForwardPass01, 30 repeats 50 and 55
    // repeats 100. The floats are compared exactly, which works because all of these are key
    // points and no position is interpolated.
    const int at[] = {18, 30, 55};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(at[i]);
        const Snapshot s = take(at[i]);
        EXPECT_EQ(s.ball.x, first[i].ball.x);
        EXPECT_EQ(s.ball.y, first[i].ball.y);
        for (std::size_t k = 0; k < s.team1.size(); ++k) {
            EXPECT_EQ(s.team1[k].x, first[i].team1[k].x) << "team 1 slot " << k + 10;
            EXPECT_EQ(s.team1[k].y, first[i].team1[k].y) << "team 1 slot " << k + 10;
            EXPECT_EQ(s.team1[k].facing, first[i].team1[k].facing) << "team 1 slot " << k + 10;
        }
        for (std::size_t k = 0; k < s.team2.size(); ++k) {
            EXPECT_EQ(s.team2[k].x, first[i].team2[k].x) << "team 2 slot " << k + 1;
            EXPECT_EQ(s.team2[k].y, first[i].team2[k].y) << "team 2 slot " << k + 1;
            EXPECT_EQ(s.team2[k].facing, first[i].team2[k].facing) << "team 2 slot " << k + 1;
        }
    }
    // Only the ball's colour and texts differ.
    for (int p : {18, 30}) {
        EXPECT_EQ(probe::Ball(p).color, QStringLiteral("Red"));
        EXPECT_EQ(Trim(gBallFrames[p].dt018), U("くさびパス"));
    }
    EXPECT_EQ(Trim(gBallFrames[55].dt018), QString());
    EXPECT_TRUE(BallIs(100, -52.58828f, 2.400049f));
    EXPECT_TRUE(PlayerIs(2, 4, 83, {-42.86721f, -2.852123f, 79}));
    // The same slot carries "Team1" in ForwardPass01. The roster is therefore checked separately
    // from the positions, which agree between the two lessons.
    EXPECT_EQ(Trim(gTeam1Header[12].dt009), QStringLiteral("Red"));
    EXPECT_EQ(Trim(gTeam1Header[12].dt006), QStringLiteral("1:FD-3"));
    EXPECT_EQ(gTeam2Header[6].dt018, 0);
}

TEST_F(TacticsLessons, SideChangeAndOffsideTrapPlaceBothFullTeams)
{
    struct Case {
        const char* key;
        // The label of slot 6 in team 1 exactly as stored. Some scenes have a colon after the team
        // number and others a semicolon, so the table lists it for each scene.
        const char* team1Slot6;
        int point;
        int team;
        int slot;
        Spot spot;
        float ballX, ballY;  // ball at the last key point
    };
    const Case cases[] = {
        {"SideChange01", "1:MF-1", 81, 2, 9, {-48.94288f, -17.15323f, 319}, -52.58828f, 2.077394f},
        {"SideChange02", "1;MF-1", 50, 1, 6, {-40.97701f, 27.04072f, 225}, -52.72329f, 1.213823f},
        {"SideChange03", "1;MF-1", 48, 2, 4, {-42.86721f, 0.6401215f, 310}, -52.72329f, -2.487194f},
        {"OffsideTrap01", "1:MF-1", 100, 1, 9, {10.05861f, -14.09019f, 125}, 32.383533f, -14.275588f},
        {"OffsideTrap02", "1;MF-1", 50, 2, 8, {3.037834f, -5.834073f, 175}, -20.5f, -11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open(c.key);
        EXPECT_TRUE(PlayerIs(c.team, c.slot, c.point, c.spot));
        EXPECT_TRUE(BallIs(100, c.ballX, c.ballY));
        EXPECT_EQ(Trim(gTeam1Header[6].dt006), U(c.team1Slot6));
        EXPECT_EQ(Trim(gTeam2Header[6].dt006), QStringLiteral("2:MF-1"));
        for (int team : {1, 2}) {
            for (int slot = 1; slot <= 11; ++slot) {
                EXPECT_EQ(probe::Player(team, slot, 0).shown, 1) << team << "/" << slot;
                // Parked players stand at x = 56 or -56, beyond the goal lines at 52.5 and -52.5.
                // A limit of 53 therefore tells a placed player from a parked one.
                EXPECT_LT(std::abs(probe::Player(team, slot, 0).x), 53.0f) << team << "/" << slot;
            }
            const auto& roster = team == 1 ? gTeam1Header : gTeam2Header;
            EXPECT_EQ(Trim(roster[1].dt009), QStringLiteral("GK"));
            EXPECT_EQ(Trim(roster[11].dt007), QStringLiteral("F2"));
            EXPECT_EQ(roster[12].dt018, 0);
        }
    }
    // A facing given as 360 is stored as 360.
    EXPECT_TRUE(PlayerIs(1, 11, 0, {-9, -19, 360}));
    // The loop leaves its last case, OffsideTrap02, open, and these two checks read that scene.
    // Another order of the table would change what they look at.
    EXPECT_TRUE(PlayerIs(2, 9, 0, {7, -19, 360}));
}

TEST_F(TacticsLessons, OffsideTrapsSwitchOnTheirOffsideLineAtLevelsTwoAndThree)
{
    struct Case {
        const char* key;
        short level;
        short team1, team2;
    };
    const Case cases[] = {
        {"OffsideTrap01", 2, 1, 0}, {"OffsideTrap01", 3, 1, 0},
        {"OffsideTrap02", 2, 0, 1}, {"OffsideTrap02", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " level " + std::to_string(c.level));
        Open(c.key);
        gOperationLevel = c.level;
        // Both switches start at -1, a value no case expects. An expected 0 then proves that a
        // restore step wrote it and that the switch was not merely left alone.
        gOverlayFlags.gOffsideOn1 = gOverlayFlags.gOffsideOn2 = -1;
        int offsideSteps = 0;
        for (const RestoreStep& s : DisplayRestoreSteps()) {
            // overlaySwitch is a pointer to a member of gOverlayFlags and is null for steps that
            // set no switch, so it must be tested before it is used.
            if (s.overlaySwitch != nullptr)
                gOverlayFlags.*(s.overlaySwitch) = s.switchValue;
            if (s.control == OverlayControl::chkOffSide)
                ++offsideSteps;
        }
        // One step for each team: the line of one team is switched on and that of the other is
        // explicitly switched off.
        EXPECT_EQ(offsideSteps, 2);
        EXPECT_EQ(gOverlayFlags.gOffsideOn1, c.team1);
        EXPECT_EQ(gOverlayFlags.gOffsideOn2, c.team2);
    }
    // Level 1 restores no offside line.
    Open("OffsideTrap01");
    gOperationLevel = 1;
    for (const RestoreStep& s : DisplayRestoreSteps())
        EXPECT_NE(s.control, OverlayControl::chkOffSide);
}

TEST_F(TacticsLessons, WallPass10And03RepeatTheOtherScenesCellForCell)
{
    // Ball position and the players of both teams at a point.
    auto take = [](int point) {
        // A row holds 32 floats: two for the ball, then x, y and facing for five slots of each
        // team. Slots that a scene does not place are compared too, by their parked position.
        std::vector<float> v{probe::Ball(point).x, probe::Ball(point).y};
        for (int team : {1, 2})
            for (int slot : {1, 2, 3, 10, 11}) {
                const probe::Piece p = probe::Player(team, slot, point);
                v.insert(v.end(), {p.x, p.y, float(p.facing)});
            }
        return v;
    };
    auto takeAll = [&](const std::vector<int>& points) {
        std::vector<std::vector<float>> out;
        for (int p : points)
            out.push_back(take(p));
        return out;
    };
    Open("WallPass01");
    const auto wp01 = takeAll({0, 25, 50});
    Open("WallPass02");
    const auto wp02 = takeAll({0, 30, 65, 87, 100});
    // Taken while WallPass02 is still open, for the comparison with WallPass03 at the end; the
    // next Open replaces the tables.
    const std::vector<float> wp02Start = take(0);

    Open("WallPass10");
    // The key points 0, 25 and 50 of WallPass01 are squeezed to 0, 10 and 20 and come again at 50,
    // 60 and 70. The rows are compared in order, so both lists of points must name matching
    // moments.
    EXPECT_EQ(takeAll({0, 10, 20}), wp01);
    EXPECT_EQ(takeAll({50, 60, 70}), wp01);
    // Of team 2 only slot 2 is placed in the middle section.
    auto middle = takeAll({25, 30, 35, 38, 40});
    auto expected = wp02;
    for (auto* rows : {&middle, &expected})
        for (auto& row : *rows) {
            // Ball 0..1, team 1 2..16, team 2 slots 1, 2, 3, 10, 11 from 17.
            row.erase(row.begin() + 23, row.begin() + 26);  // team 2 slot 3
            // Slot 3 fills the places 23 to 25 and is erased first. Removing slot 1 at 17 to 19
            // before it would move slot 3 down to 20 to 22, and the second erase would hit the
            // wrong player.
            row.erase(row.begin() + 17, row.begin() + 20);  // team 2 slot 1
        }
    EXPECT_EQ(middle, expected);

    Open("WallPass03");
    EXPECT_EQ(take(0), wp02Start);
}
