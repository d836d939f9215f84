// The eleven-a-side team-system lessons, built the way a user opens them
// (registered, entry opened, scene cleared, built by key, recomputed), checked
// against the lesson data.
#include "content/BuiltinContent.h"
#include "content/SystemLessons.h"

#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "support/LessonFixture.h"
#include "support/SceneProbe.h"
#include "store/GameDispatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
namespace probe = kv::test::probe;
using namespace kv::test::lessons;

namespace {

// Opens or builds team-system lessons and compares the resulting scene globals (headers, rosters,
// time points) and probed ball and player positions with literal expected values. Listed lessons
// go through Open, which relists, finds the entry and loads it; scenes without a list entry go
// through BuildByKey, and some tests call build procedures or their parts directly. The scene
// lives in globals, so a later Open or build replaces what earlier checks read, and the fixture
// resets the world around each test. Many expected positions lie between key points, which
// exercises interpolation inside a section and holding before the next section start.
QString U(const char* s) { return QString::fromUtf8(s); }

// A pitch position with the centre spot at (0, 0). Team 1 defends the positive x side and team 2
// the negative one, as the keepers at x 50 and -50 show.
struct Cell {
    float x, y;
};

// The lessons write into global scene state, so the same reset runs before and after a test and
// neither neighbour sees its leftovers. FormationLessons inherits this and adds a second way to
// load a scene.
class SystemLessons : public ::testing::Test {
protected:
    static constexpr LessonWorld kWorld{"Systems", 11, "Senjutu"};
    void SetUp() override { ResetLessonWorld(kWorld); }
    void TearDown() override
    {
        // The registries are emptied as well as the world, so a registration made by one test does
        // not carry over into the next. Open relists the lessons itself and does not depend on an
        // earlier test having done so.
        ResetLessonWorld(kWorld);
        ClearLessonRegistries();
    }

    // Opens a lesson as a board does: the registered entry is loaded (header
    // copied, scene cleared, built by key, points recomputed).
    static void Open(const char* key)
    {
        RelistLessons();
        // EntryOf gives 0 for a key that has no entry, and list numbers start at 1, hence the
        // check for greater than 0. A failing ASSERT leaves Open alone and not the calling test,
        // so callers that loop over several lessons test HasFailure() before they read the scene.
        const short n = EntryOf(QString::fromLatin1(key));
        ASSERT_GT(n, 0) << key;
        ThemeDataLoad(n);
    }

    // Every slot 1..11 of a team at the cells of a move table column.
    static void ExpectTeam(int team, int point, const std::vector<Cell>& cells, int facing)
    {
        // The table is 0-based and slots are 1-based, so slot 7 reads cells[6]. The loop is
        // bounded by the table's length, so a table with fewer than eleven cells would check fewer
        // slots without failing.
        for (int slot = 1; slot <= static_cast<int>(cells.size()); ++slot)
            EXPECT_TRUE(probe::PlayerAt(team, slot, point, cells[slot - 1].x, cells[slot - 1].y, facing));
    }
};

// Roster, icon colours and labels shared by the lessons.
void ExpectRoster(int team, const std::vector<const char*>& names)
{
    // Rosters are indexed by slot number from 1, while names starts at index 0. The caller must
    // pass eleven names, since the loop below reads names[0] to names[10].
    const SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
    for (int slot = 1; slot <= 11; ++slot) {
        const PlayerHeaderRec& p = roster[slot];
        QString name = U(names[slot - 1]);
        // Callers pass the names in team 1's form for both teams. For team 2 the leading character
        // is replaced, so "1:GK-1" is expected as "2:GK-1".
        if (team == 2)
            name[0] = QLatin1Char('2');
        EXPECT_EQ(Trim(p.dt006), name) << team << "/" << slot;
        EXPECT_EQ(p.dt005, slot);
        EXPECT_EQ(p.dt018, 1);
        // The keeper has the colour "GK" in both teams; the team colour starts at slot 2.
        const QString colour = slot == 1 ? QStringLiteral("GK") : (team == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2"));
        EXPECT_EQ(Trim(p.dt009), colour) << team << "/" << slot;
    }
    // The roster has room beyond the starting eleven. Slots 12 to 17 must keep dt018 at 0,
    // otherwise extra players would appear beside the formation.
    for (int slot = 12; slot <= 17; ++slot)
        EXPECT_EQ(roster[slot].dt018, 0) << "slot " << slot << " stays hidden";
}

}  // namespace

TEST_F(SystemLessons, System25301ShowsTheFormationsUnchangedAtEveryPoint)
{
    Open("System25301");
    // The cells run by slot: the keeper, two players at x 38, five at x 25 and three at x 11. Team
    // 2's table has both signs turned, so slot 2 at (38, 10) faces (-38, -10).
    const std::vector<Cell> team1 = {{50, 0}, {38, 10}, {38, -10}, {25, 24}, {25, 12}, {25, 0},
                                     {25, -12}, {25, -24}, {11, 16}, {11, 0}, {11, -16}};
    const std::vector<Cell> team2 = {{-50, 0}, {-38, -10}, {-38, 10}, {-25, -24}, {-25, -12}, {-25, 0},
                                     {-25, 12}, {-25, 24}, {-11, -16}, {-11, 0}, {-11, 16}};
    // With key points at 0 and 100 alone, the 99 points between them are computed. They stay still
    // only if both key points hold the same cells, so walking the whole range also catches a slot
    // that differs at one end.
    for (int point = 0; point <= 100; ++point) {
        ExpectTeam(1, point, team1, 180);
        ExpectTeam(2, point, team2, 0);
        EXPECT_TRUE(probe::BallAt(point, 0, 0));
    }
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
    // dt010 of a time point holds the seconds of a section. It is stored apart from the header's
    // dt007, which has its own check in the header test.
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 3.0f);
    EXPECT_EQ(probe::SectionTitle(0), U("2-5-3システム"));
    EXPECT_EQ(probe::Ball(0).color, QStringLiteral("White"));
    ExpectRoster(1, {"1:GK-1", "1:DF-1", "1:DF-2", "1:MF-1", "1:MF-2", "1:MF-3", "1:MF-4", "1:MF-5", "1:FD-1",
                     "1:FD-2", "1:FD-3"});
    ExpectRoster(2, {"1:GK-1", "1:DF-1", "1:DF-2", "1:MF-1", "1:MF-2", "1:MF-3", "1:MF-4", "1:MF-5", "1:FD-1",
                     "1:FD-2", "1:FD-3"});
}

TEST_F(SystemLessons, System35201MovesInStraightLinesBetweenItsFiveKeyPoints)
{
    Open("System35201");
    // Key points 25 apart within a single section make every step an interpolation. Point 12 is
    // 12/25 of the first step, so a player going from x 25 to x 18 has covered 7 x 0.48 = 3.36 and
    // stands at 21.64.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
    // Point 12: team 1's slot 7 on its way from (25, 0) to (18, 0).
    EXPECT_TRUE(probe::PlayerAt(1, 7, 12, 21.64f, 0, 180));
    // The two exceptions of team 2 at point 25.
    EXPECT_TRUE(probe::PlayerAt(2, 6, 25, -25, -9, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 8, 25, -25, 9, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 6, 25, 25, 8, 180));
    EXPECT_TRUE(probe::PlayerAt(1, 5, 75, 18, 22, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 3, 50, -40, 0, 0));
    // Four of these points are not key points, so the ball must also rest on the centre spot while
    // the players around it are moving.
    for (int point : {0, 12, 37, 62, 99})
        EXPECT_TRUE(probe::BallAt(point, 0, 0));
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System,Basic1"));
    // Compared without Trim on purpose: a line holding blanks would fail here, although it would
    // look the same once trimmed.
    EXPECT_EQ(gSceneHeader.dt029, QString()) << "explanation line 5 is the empty text";
    ExpectRoster(1, {"1:GK-1", "1:DF-1", "1:DF-2", "1:DF-3", "1:MF-1", "1:MF-2", "1:MF-3", "1:MF-4", "1:MF-5",
                     "1:FD-1", "1:FD-2"});
}

TEST_F(SystemLessons, System34301PlaysFourSectionsAndParksTeam2AfterPoint20)
{
    Open("System34301");
    // The difference between this list and the section starts decides the positions in between.
    // Points 60 to 100 continue the section that starts at 50, so movement towards them is
    // interpolated, while 10, 20 and 50 open new sections and are jumped to.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 20, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10, 20, 50}));
    // Point 55 lies half-way between 50 and 60.
    EXPECT_TRUE(probe::BallAt(55, -3, 9));
    EXPECT_TRUE(probe::PlayerAt(1, 3, 55, 34, -18, 180));
    // Point 35 shows point 20 (point 50 starts a section).
    EXPECT_TRUE(probe::BallAt(35, 0, 0));
    // The reference is read from the scene at point 20 and not from a table, which covers both
    // full teams. That proves holding but not the place itself, so the two fixed positions after
    // the loop pin down where the teams actually stand.
    for (int slot = 1; slot <= 11; ++slot)
        for (int team : {1, 2}) {
            const probe::Piece at20 = probe::Player(team, slot, 20);
            EXPECT_TRUE(probe::PlayerAt(team, slot, 35, at20.x, at20.y, at20.facing)) << team << "/" << slot;
        }
    EXPECT_TRUE(probe::PlayerAt(1, 5, 35, 30, 0, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 6, 35, -23, -8, 0));
    // From point 50 on team 2 stands at its cleared positions.
    EXPECT_TRUE(probe::PlayerAt(2, 1, 60, -56, 29, 0));
    // A team without placements in a section falls back to x -56 and y 33 - 4 x slot. Slot 1 gives
    // 29 and slot 11 gives -11, and the same places must hold from the section start to point 100.
    EXPECT_TRUE(probe::PlayerAt(2, 1, 50, -56, 29, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 50, -56, -11, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 100, -56, -11, 0));
    EXPECT_TRUE(probe::BallAt(100, -43, 20));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 100, -42, 20, 180));
    // The four section starts carry the seconds. The later key points 60 to 100 belong to the
    // section of point 50 and are not checked for a time here.
    for (int p : {0, 10, 20, 50})
        EXPECT_FLOAT_EQ(gTimePoints[p].dt010, 2.0f) << p;
    EXPECT_EQ(gSceneHeader.dt042, 2);
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System,Basic2"));
    EXPECT_EQ(Trim(gSceneHeader.dt029), U("　　リベロ（スイーパ）の存在"));
    EXPECT_EQ(Trim(gSceneHeader.dt037), U("（型１）3-4-3システム"));
}

TEST_F(SystemLessons, System01WalksThroughSixSystemsWithThe442Labels)
{
    Open("System01");
    // Six key points for six systems, all in one section, so the players glide from one formation
    // into the next instead of jumping.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 5.0f);
    EXPECT_EQ(probe::NoteLines(0).value(0), U("3-5-2システム"));
    EXPECT_EQ(probe::NoteLines(60).value(0), U("4-2-3-1システム"));
    EXPECT_EQ(probe::NoteLines(100).value(0), U("4-3-3システム"));
    EXPECT_EQ(Trim(gFrameNotes[0].Line(2)), QString()) << "lines 2 to 5 get one blank";
    // Together with the check above this tells a blank line from an empty one: trimming leaves
    // nothing, yet the first character is a space. Either check alone would let a wrong text
    // through.
    EXPECT_EQ(gFrameNotes[0].Line(2).left(1), QStringLiteral(" "));
    EXPECT_TRUE(probe::PlayerAt(1, 4, 0, 30, 0, 180));
    // In this lesson team 2 mirrors team 1 with x negated and y kept, as slot 11 at point 100
    // shows with y -18 on both sides. System25301 negates both, so expected values cannot be
    // copied from one lesson to the other.
    EXPECT_TRUE(probe::PlayerAt(2, 4, 0, -30, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 10, 80, 10, 6, 180));
    EXPECT_TRUE(probe::PlayerAt(1, 11, 100, 20, -18, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 100, -20, -18, 0));
    // Point 90 lies half-way between 80 and 100. Slot 10 stands at (10, 6) at point 80, so (15,
    // 12) here means it is heading for (20, 18). This probe takes no facing.
    EXPECT_TRUE(probe::PlayerPosAt(1, 10, 90, 15, 12));
    for (int p : {0, 20, 40, 60, 80, 100})
        EXPECT_TRUE(probe::BallAt(p, 0, 0));
    ExpectRoster(1, {"1:GK-1", "1:DF-1", "1:DF-2", "1:DF-3", "1:DF-4", "1:MF-1", "1:MF-2", "1:MF-3", "1:MF-4",
                     "1:FD-1", "1:FD-2"});
    EXPECT_EQ(Trim(gSceneHeader.dt025), U("4-4-2システム"));
    EXPECT_EQ(Trim(gSceneHeader.dt029), U("4-3-3システム"));
}

TEST_F(SystemLessons, System44201And431201PlaceTheirTeamsAsTabled)
{
    Open("System44201");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
    EXPECT_TRUE(probe::PlayerAt(1, 7, 0, 20, 8, 180));
    // The midfield of team 2 is not a mirror of team 1's: its slot 7 has y 6 where team 1's has 8.
    // The two teams therefore need expected values of their own.
    EXPECT_TRUE(probe::PlayerAt(2, 7, 0, -20, 6, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 8, 0, -20, -6, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 7, 50, -15, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 8, 100, -24, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 100, 24, -12, 180));
    EXPECT_EQ(probe::NoteLines(50).value(0), U("（型２）MFが菱形に並ぶ"));
    EXPECT_EQ(probe::SectionTitle(50), U("4-4-2システム"));
    EXPECT_EQ(probe::SectionSubtitle(50), U("4-4-2システムの特徴を理解する"));
    EXPECT_EQ(Trim(gSceneHeader.dt029), U("　　・マークの受け渡しと適切なカバーが重要"));

    // Opening the second lesson clears the scene, so the checks on System44201 have to stay above
    // this call.
    Open("System431201");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 3.0f);
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 5.0);
    EXPECT_TRUE(probe::PlayerAt(2, 2, 0, -39, -18, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 6, 50, -27, -12, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 6, 100, -27, -18, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 10, 100, 15, 0, 180));
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System"));
    ExpectRoster(2, {"1:GK-1", "1:DF-1", "1:DF-2", "1:DF-3", "1:DF-4", "1:MF-1", "1:MF-2", "1:MF-3", "1:FD-1",
                     "1:FD-2", "1:FD-3"});
}

TEST_F(SystemLessons, HeadersEnterTheListInRegistrationOrder)
{
    // Fills the list without opening an entry, so what follows reads the listed headers and not a
    // loaded scene.
    PlayDataMakeSample();
    // The team-system entries, in list order (other themes follow them).
    std::vector<QString> keys;
    // The list is 1-based and gSceneCount is its last valid index. Filtering by theme keeps the
    // order among the team-system entries and ignores whatever other themes add around them.
    for (short n = 1; n <= gSceneCount; ++n)
        if (Trim(gSceneList[n].dt032) == QStringLiteral("System"))
            keys.push_back(Trim(gSceneList[n].Scene_ID));
    // The whole sequence is compared, so adding, removing or reordering a team-system registration
    // fails here. The entry count in FormationScenesAreNotListedAndOnlyTheirExactKeyBuilds has to
    // change along with this list.
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("System01"), QStringLiteral("System44201"),
                                          QStringLiteral("System25301"), QStringLiteral("System35201"),
                                          QStringLiteral("System43301"), QStringLiteral("System431201"),
                                          QStringLiteral("System423101"), QStringLiteral("System34301"),
                                          QStringLiteral("SystemWM01"), QStringLiteral("SystemPyramid01")}));
    struct Case { const char* key; const char* title; const char* themes; double seconds; short marker; };
    const Case cases[] = {
        {"System01", "代表的なシステム", "System,Basic1", 5, 0},
        {"System44201", "4-4-2システム", "System,Basic1", 5, 0},
        {"System25301", "2-5-3システム", "System", 3, 0},
        {"System35201", "3-5-2システム", "System,Basic1", 3, 0},
        {"System431201", "4-3-1-2システム", "System", 5, 0},
        {"System34301", "3-4-3システム", "System,Basic2", 10, 2},
        {"System43301", "4-3-3システム", "System,Basic1", 5, 0},
        {"System423101", "4-2-3-1システム", "System,Basic1", 5, 0},
        {"SystemWM01", "WMシステム", "System", 3, 0},
        {"SystemPyramid01", "Pyramidシステム", "System", 3, 0},
    };
    for (const Case& c : cases) {
        // Entries are looked up by key, so the order of the cases is free; System431201 comes
        // before System43301 here but after it in the list.
        const SceneHeader& h = gSceneList[EntryOf(QString::fromLatin1(c.key))];
        EXPECT_EQ(Trim(h.dt023), U(c.title)) << c.key;
        EXPECT_EQ(Trim(h.dt033), QString::fromLatin1(c.themes)) << c.key;
        // The header's seconds are not the sum of the section seconds. System34301 has 10 here,
        // while its four section starts hold 2 each.
        EXPECT_DOUBLE_EQ(h.dt007, c.seconds) << c.key;
        EXPECT_EQ(h.dt042, c.marker) << c.key;
        EXPECT_EQ(h.dt010, 100) << c.key;
        EXPECT_EQ(Trim(h.dt034), QStringLiteral("PAT")) << c.key;
        EXPECT_EQ(Trim(h.dt032), QStringLiteral("System")) << c.key;
        EXPECT_EQ(Trim(h.dt043), U("標準ピッチ")) << c.key;
        EXPECT_EQ(Trim(h.dt050), QString(40, u'0')) << c.key;
        EXPECT_FLOAT_EQ(h.dt019, 105.0f) << c.key;
        // On a pitch of 105 by 68 centred on (0, 0), the goal lines lie at x 52.5 and -52.5. The
        // cleared positions at x 56 and -56 are therefore beyond them, off the field of play.
        EXPECT_FLOAT_EQ(h.dt020, 68.0f) << c.key;
    }
}

TEST_F(SystemLessons, OnlyTheExactKeyBuilds)
{
    // A blank-padded Scene_ID builds; another letter case or a missing
    // character builds nothing.
    ResetDefaultRosters();
    ClearSceneDetailTables();
    // The key is set after the tables are cleared and before the build procedure runs, because the
    // procedure compares it to decide whether to build. The padding must survive the build
    // unchanged, as the last check of this block shows.
    gSceneHeader.Scene_ID = PadTo(QStringLiteral("System44201"), 35);
    System44201DataMake();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(gSceneHeader.Scene_ID, PadTo(QStringLiteral("System44201"), 35));

    // The three variants differ by letter case, by a missing last character and by a blank inside
    // the key. Padding at the end is accepted, but a blank in the middle makes another key.
    for (const char* other : {"system44201", "System4420", "System 44201"}) {
        ResetDefaultRosters();
        ClearSceneDetailTables();
        gSceneHeader.Scene_ID = QString::fromLatin1(other);
        // The wrong key is offered to six build procedures in turn, since a loose comparison in
        // one of them would be enough to fill the scene.
        System01DataMake();
        System44201DataMake();
        System431201DataMake();
        System25301DataMake();
        System35201DataMake();
        System34301DataMake();
        // A cleared scene still reports point 0 as a key point, so {0} stands for nothing built. A
        // lesson can end with that same list, as System42401 does, so the roster check below is
        // needed too.
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0})) << other;
        EXPECT_EQ(gTeam1Header[1].dt018, 0) << other;
    }
}

TEST_F(SystemLessons, PartsFillAStrategySlotInAppendMode)
{
    // The 3-4-3 parts merged into the third strategy: nine key points on
    // points 20..28, team 2's three placements on the first three of them.
    ResetDefaultRosters();
    ClearSceneDetailTables();
    BeginAppendBuild();
    // Both teams get a placeholder roster before the parts run, because the parts called below
    // cover time keys, ball and moves but not players.
    for (short slot = 1; slot <= 11; ++slot) {
        Team1PlayerName(slot, slot, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("MF"), QString(), 1);
        Team2PlayerName(slot, slot, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("MF"), QString(), 1);
    }
    // From here the lesson's own points are renumbered without gaps, starting at 20. Its key
    // points 0, 10, 20, 50, 60, 70, 80, 90 and 100 become 20 to 28, so its point 20 lands on 22
    // and its point 100 on 28.
    BeginAppendPart(20);
    System34301TimeKeys();
    System34301BallTrack();
    System34301Team1Moves();
    System34301Team2Moves();
    EndBuildRun();
    // Point 0 comes from the cleared scene and not from the merged part, which supplies the other
    // nine.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_TRUE(probe::BallAt(28, -43, 20));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 28, -42, 20, 180));
    // Point 22 is the lesson's own point 20, so slot 6 stands where the stand-alone lesson shows
    // it, at (-23, -8).
    EXPECT_TRUE(probe::PlayerAt(2, 6, 22, -23, -8, 0));
}

TEST_F(SystemLessons, Basic44202PlacesTeam1AloneAtPoints0And100)
{
    ResetDefaultRosters();
    ClearSceneDetailTables();
    Basic44202DataMake();
    // No key point is made at 100, yet the checks below read both ends. Point 100 must then show
    // the same places as point 0.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    struct Case { int slot; float x, y; };
    const Case cases[] = {{1, 50.15801f, -0.1475324f}, {7, 20.45475f, 8.48818f}, {11, 5.333086f, -4.133243f}};
    for (const Case& c : cases)
        for (int point : {0, 100})
            EXPECT_TRUE(probe::PlayerAt(1, c.slot, point, c.x, c.y, 180, 0.0f)) << c.slot;
    EXPECT_EQ(Trim(gTeam1Header[7].dt006), U("1:ボランチ"));
    EXPECT_EQ(Trim(gTeam1Header[7].dt007), U("1ボ"));
    EXPECT_EQ(Trim(gTeam1Header[7].dt009), QStringLiteral("Team1"));
    EXPECT_EQ(gTeam2Header[1].dt018, 0) << "team 2 is not written";
}

// ---- Formation scenes and the 4-3-3, 4-2-3-1, Pyramid and WM lessons ----------------

namespace {

// Builds a key the way the thumbnail path does for a key with no header:
// Scene_ID set, scene cleared, offered to every build procedure, recomputed.
void BuildByKey(const char* key)
{
    // The key is set before the clear and read after it by the build procedures, so ClearSceneData
    // has to leave Scene_ID alone. RecalcMotion comes last because the points between key points
    // are worked out from what the build has stored.
    gSceneHeader.Scene_ID = QString::fromLatin1(key);
    ClearSceneData();
    PlayDataSetAll();
    RecalcMotion();
}

// One piece at one point; team 0 is the ball (facing not checked).
struct At {
    int team;
    int slot;
    int point;
    float x, y;
    int facing;
};

// One row drives one pass of the table test. The registered flag must match the list: Open fails
// for a key without an entry, which is why System36101 and System42401 are built by key.
struct LessonCase {
    const char* key;
    bool registered;                               // opened from the list, else built by key
    std::vector<int> keyPoints;
    std::vector<int> sectionStarts;
    std::vector<std::pair<int, float>> seconds;    // section seconds stored at key points
    const char* ballColour;                        // at point 0
    std::vector<At> at;
};

// Values worked out from the lesson tables: key points, sections, and the
// ball and three players of each team at key points, between key points
// (moving or held) and after the last key point.
const LessonCase kLessonCases[] = {
    {"System36101", false, {0, 100}, {0}, {{0, 0.0f}}, "",
     {{0, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 0}, {0, 0, 100, 0, 0, 0},
      {1, 1, 0, 50.56306f, -0.00518337f, 180}, {1, 7, 50, 25.72033f, 1.560631f, 180},
      {1, 11, 100, 11.94881f, -10.96589f, 180}, {1, 11, 0, 11.94881f, -10.96589f, 180},
      {2, 1, 0, -50.69807f, -0.2898773f, 0}, {2, 5, 50, -25.18027f, -23.20772f, 0},
      {2, 10, 100, -10.73368f, -10.89946f, 0}, {2, 10, 0, -10.73368f, -10.89946f, 0}}},
    // Its own build writes no key point but 0: everything holds point 0.
    {"System42401", false, {0}, {0}, {{0, 0.0f}}, "White",
     {{0, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 0}, {0, 0, 100, 0, 0, 0},
      {1, 1, 0, 50.023f, -0.1475324f, 180}, {1, 6, 50, 24.10015f, 9.389708f, 180},
      {1, 11, 100, 10.46365f, -22.92303f, 180},
      {2, 1, 0, -50.9681f, -0.1475324f, 0}, {2, 8, 50, -11.67878f, -20.64548f, 0},
      {2, 11, 100, -10.86869f, 23.57694f, 0}}},
    {"System43301", true, {0, 50, 100}, {0}, {{0, 0.0f}}, "",
     {{0, 0, 0, 0, 0, 0}, {0, 0, 25, 0, 0, 0}, {0, 0, 50, 0, 0, 0}, {0, 0, 100, 0, 0, 0},
      {1, 1, 50, 50, 0, 180},
      {1, 6, 0, 23, 18, 180}, {1, 6, 25, 23, 15, 180}, {1, 6, 50, 23, 12, 180}, {1, 6, 75, 24, 10, 180},
      {1, 6, 100, 25, 8, 180},
      {1, 7, 50, 23, 0, 180}, {1, 7, 75, 21, 0, 180}, {1, 7, 100, 19, 0, 180},
      {1, 8, 0, 23, -18, 180}, {1, 8, 25, 23, -15, 180}, {1, 8, 100, 25, -8, 180},
      {2, 6, 0, -23, -18, 0}, {2, 6, 75, -24, -10, 0}, {2, 6, 100, -25, -8, 0},
      {2, 7, 0, -23, 0, 0}, {2, 7, 75, -21, 0, 0}, {2, 7, 100, -19, 0, 0},
      {2, 8, 50, -23, 12, 0}, {2, 8, 75, -24, 10, 0}, {2, 8, 100, -25, 8, 0}}},
    {"System423101", true, {0, 100}, {0}, {{0, 3.0f}, {100, 2.0f}}, "White",
     {{0, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 0}, {0, 0, 100, 0, 0, 0},
      {1, 1, 0, 48, 0, 180}, {1, 6, 50, 26, 9, 180}, {1, 11, 100, 6, 0, 180}, {1, 7, 100, 26, -9, 180},
      {2, 1, 0, -48, 0, 0}, {2, 6, 50, -26, 9, 0}, {2, 11, 100, -6, 0, 0}, {2, 7, 100, -26, -9, 0}}},
    {"SystemPyramid01", true, {0, 100}, {0}, {{0, 3.0f}, {100, 2.0f}}, "White",
     {{0, 0, 0, 0, 0, 0}, {0, 0, 50, 0, 0, 0}, {0, 0, 100, 0, 0, 0},
      {1, 1, 0, 50.69807f, -0.7169202f, 180}, {1, 6, 50, 26.80045f, -12.67405f, 180},
      {1, 11, 100, 12.35386f, -24.91588f, 180},
      {2, 1, 0, -50.56306f, 0.1371615f, 0}, {2, 6, 50, -26.3954f, 16.50705f, 0},
      {2, 11, 100, -13.70401f, 26.18664f, 0}}},
    {"SystemWM01", true, {0, 20, 35, 50, 60, 70, 80, 90}, {0, 20, 35, 50},
     {{0, 3.0f}, {20, 2.0f}, {35, 2.0f}, {50, 3.0f}, {60, 2.0f}, {90, 2.0f}}, "White",
     {// Ball: centre spot until 35, then along its track; held after 90.
      {0, 0, 35, 0, 0, 0}, {0, 0, 50, 5, 0, 0}, {0, 0, 55, 5, 5.5f, 0}, {0, 0, 65, 0, 16.5f, 0},
      {0, 0, 70, -5, 22, 0}, {0, 0, 85, -10, 5.5f, 0}, {0, 0, 95, -15, 0, 0}, {0, 0, 100, -15, 0, 0},
      // Team 1: slot 3 waits for each section start (27 shows 20, 42 shows 35).
      {1, 3, 0, 29, 11, 180}, {1, 3, 20, 29, 22, 180}, {1, 3, 27, 29, 22, 180}, {1, 3, 35, 22, 20, 180},
      {1, 3, 42, 22, 20, 180}, {1, 3, 50, 29, 11, 180}, {1, 3, 65, 24, 11, 180}, {1, 3, 95, 9, 11, 180},
      {1, 8, 35, 22, 9, 180}, {1, 8, 55, 11, 11, 180}, {1, 8, 75, 1, 11, 180}, {1, 8, 100, -4, 11, 180},
      {1, 7, 60, 6, 22, 180}, {1, 7, 85, -9, 22, 180}, {1, 7, 100, -14, 22, 180},
      {1, 1, 65, 45, 0, 180}, {1, 1, 80, 35, 0, 180},
      // Team 2: placed at 0, 20 and 35; cleared (-56, 33 - 4 x slot) from 50 on.
      {2, 3, 0, -29, -11, 0}, {2, 3, 27, -29, -22, 0}, {2, 3, 35, -22, -20, 0}, {2, 3, 42, -22, -20, 0},
      {2, 3, 50, -56, 21, 0}, {2, 3, 55, -56, 21, 0}, {2, 3, 100, -56, 21, 0},
      {2, 8, 20, -16, -11, 0}, {2, 8, 35, -22, -9, 0}, {2, 8, 60, -56, 1, 0},
      {2, 10, 35, -22, 9, 0}, {2, 10, 95, -56, -7, 0}, {2, 1, 49, -50, 0, 0}, {2, 1, 50, -56, 29, 0}}},
};

class FormationLessons : public SystemLessons {
protected:
    // Picks the loading path so the table test can treat listed lessons and unlisted scenes alike.
    // A failed Open only returns to here, so the caller still has to look at HasFailure().
    static void Load(const LessonCase& c)
    {
        if (c.registered)
            Open(c.key);
        else
            BuildByKey(c.key);
    }
};

}  // namespace

TEST_F(FormationLessons, KeyPointsSectionsBallAndPlayersFollowTheTables)
{
    for (const LessonCase& c : kLessonCases) {
        SCOPED_TRACE(c.key);
        Load(c);
        // HasFailure() covers the whole test so far, not just this load. A failed check in one
        // case therefore ends the test after the next case has loaded, and the trace names the
        // cases that did fail.
        if (HasFailure())
            return;
        EXPECT_EQ(probe::KeyPoints(), c.keyPoints);
        EXPECT_EQ(probe::SectionStarts(), c.sectionStarts);
        // Seconds may sit on key points that start no section; System423101 stores 2 at point 100
        // although its one section starts at 0.
        for (const auto& [point, seconds] : c.seconds)
            EXPECT_FLOAT_EQ(gTimePoints[point].dt010, seconds) << "point " << point;
        EXPECT_EQ(probe::Ball(0).color, QString::fromLatin1(c.ballColour));
        // Rows between key points test both rules. In System43301 slot 6 goes from y 18 at point 0
        // to 12 at 50, so 25 expects 15. In SystemWM01 slot 3 at point 27 still expects its place
        // of point 20, because 35 starts a section.
        for (const At& a : c.at) {
            if (a.team == 0)
                EXPECT_TRUE(probe::BallAt(a.point, a.x, a.y));
            else
                EXPECT_TRUE(probe::PlayerAt(a.team, a.slot, a.point, a.x, a.y, a.facing));
        }
    }
}

TEST_F(FormationLessons, Team2RelatesToTeam1AsTheLessonSays)
{
    // The relation sets how team 2's expected place is derived from team 1's. For slot 6, Turned
    // takes (23, 18) to (-23, -18) in System43301, while XNegated takes (26, 9) to (-26, 9) in
    // System423101.
    enum class Relation {
        Turned,        // x and y negated: point-symmetric about the centre spot
        XNegated,      // x negated, y kept
        FacingTeam1,   // a hand-placed formation facing team 1's: each player in his own
                       // half, in the same line (x turned within 3 m) and the same channel
                       // (y turned within 4 m) as team 1's player of the slot
        Cleared,       // team 2 unplaced: its cleared position behind its own goal
    };
    struct Case {
        const char* key;
        bool registered;
        Relation relation;
        std::vector<int> points;
    };
    // SystemWM01 appears twice because its relation changes at point 50, where a section starts
    // without placements for team 2. Points 27 and 49 check that the turned formation is held
    // right up to that change.
    const Case cases[] = {
        {"System36101", false, Relation::FacingTeam1, {0, 50, 100}},
        {"System42401", false, Relation::FacingTeam1, {0, 100}},
        {"System43301", true, Relation::Turned, {0, 25, 50, 75, 100}},
        {"System423101", true, Relation::XNegated, {0, 100}},
        {"SystemPyramid01", true, Relation::FacingTeam1, {0, 100}},
        {"SystemWM01", true, Relation::Turned, {0, 20, 27, 35, 49}},
        {"SystemWM01", true, Relation::Cleared, {50, 60, 75, 90, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.registered)
            Open(c.key);
        else
            BuildByKey(c.key);
        if (HasFailure())
            return;
        for (int point : c.points)
            for (int slot = 1; slot <= 11; ++slot) {
                // Team 1's place is read from the scene and serves as the reference, so this test
                // proves the relation between the teams and not the places themselves; the table
                // test above pins those.
                const probe::Piece one = probe::Player(1, slot, point);
                EXPECT_EQ(one.facing, 180) << point << "/" << slot;
                switch (c.relation) {
                case Relation::Turned:
                    EXPECT_TRUE(probe::PlayerAt(2, slot, point, -one.x, -one.y, 0));
                    break;
                case Relation::XNegated:
                    EXPECT_TRUE(probe::PlayerAt(2, slot, point, -one.x, one.y, 0));
                    break;
                case Relation::FacingTeam1:
                {
                    const probe::Piece two = probe::Player(2, slot, point);
                    EXPECT_EQ(two.facing, 0) << point << "/" << slot;
                    // Being in his own half needs a check of its own: for a forward less than 3 m
                    // from the halfway line, the tolerance below would also accept a place on the
                    // wrong side.
                    EXPECT_LT(two.x, 0.0f) << point << "/" << slot;
                    // The hand-placed values are close but not equal. In System36101 the keepers
                    // stand at x 50.563 and -50.698, a difference of about 0.14, well inside the 3
                    // m allowed.
                    EXPECT_NEAR(two.x, -one.x, 3.0f) << point << "/" << slot;
                    EXPECT_NEAR(two.y, -one.y, 4.0f) << point << "/" << slot;
                    break;
                }
                case Relation::Cleared:
                    // The formula gives y 29 for slot 1 and -11 for slot 11, the same places that
                    // the System34301 test expects from point 50 on.
                    EXPECT_TRUE(probe::PlayerAt(2, slot, point, -56, 33.0f - 4 * slot, 0));
                    break;
                }
            }
        // Both rosters hold the same rows but for the first character of the name.
        for (int slot = 1; slot <= 11; ++slot) {
            const PlayerHeaderRec& one = gTeam1Header[slot];
            const PlayerHeaderRec& two = gTeam2Header[slot];
            EXPECT_EQ(Trim(one.dt006).left(1), QStringLiteral("1")) << slot;
            // Everything after the first character must match, including irregular separators:
            // "1;MF-3" in SystemPyramid01 has to appear as "2;MF-3".
            EXPECT_EQ(Trim(two.dt006), QStringLiteral("2") + Trim(one.dt006).mid(1)) << slot;
            EXPECT_EQ(two.dt005, one.dt005) << slot;
            EXPECT_EQ(Trim(two.dt007), Trim(one.dt007)) << slot;
            EXPECT_EQ(Trim(two.dt008), Trim(one.dt008)) << slot;
            EXPECT_EQ(two.dt018, 1) << slot;
            EXPECT_EQ(one.dt018, 1) << slot;
            const QString colour = slot == 1 ? QStringLiteral("GK") : QStringLiteral("Team1");
            EXPECT_EQ(Trim(one.dt009), colour) << slot;
            EXPECT_EQ(Trim(two.dt009), slot == 1 ? colour : QStringLiteral("Team2")) << slot;
        }
    }
}

TEST_F(FormationLessons, System42401PartsBuildTwoKeyPointsOnlyWhenRunOnTheirOwn)
{
    // Its own build leaves the point-100 placements to be overwritten from
    // point 0; the time-key part, which the build does not run, makes point
    // 100 a key point of its own when a caller runs it.
    BuildByKey("System42401");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    // The roster names prove that the build ran at all, since a cleared scene would report the
    // same single key point.
    EXPECT_EQ(Trim(gTeam1Header[11].dt006), QStringLiteral("1:FD-4"));
    EXPECT_EQ(Trim(gTeam2Header[11].dt006), QStringLiteral("2:FD-4"));

    // Clearing also empties the rosters that the full build has just written. The check on slot 2
    // at the end of the test relies on this to show that the parts do not bring them back.
    ClearSceneData();
    System42401TimeKeys();
    System42401BallTrack();
    System42401Team1Moves();
    System42401Team2Moves();
    // The parts only store placements, so the motion is recomputed before the probes read it, as
    // BuildByKey does after a full build.
    RecalcMotion();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 3.0f);
    EXPECT_FLOAT_EQ(gTimePoints[100].dt010, 2.0f);
    EXPECT_TRUE(probe::PlayerAt(1, 2, 100, 35.03635f, 23.19735f, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 5, 100, -35.57641f, 22.77031f, 0));
    EXPECT_EQ(gTeam1Header[2].dt018, 0) << "the rosters are not part of these parts";
}

TEST_F(FormationLessons, TextsAsWritten)
{
    // Section texts: TimeKeyBallData stores them empty, TimeKeyData takes the
    // scene's title and subtitle.
    Open("System43301");
    // This lesson stores its time keys and ball in one step, which leaves the section texts empty.
    // The texts of System423101 below show the other kind, where title and subtitle are filled in.
    EXPECT_EQ(probe::SectionTitle(50), QString());
    EXPECT_EQ(probe::SectionSubtitle(0), QString());
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 5.0);
    EXPECT_EQ(Trim(gSceneHeader.dt029), U("　　リベロ（スイーパ）の存在"));
    EXPECT_EQ(Trim(gSceneHeader.dt039), U("（型３）攻撃型MFと３ボランチ"));

    Open("System423101");
    EXPECT_EQ(probe::SectionTitle(0), U("4-2-3-1システム"));
    EXPECT_EQ(probe::SectionSubtitle(100), U("4-2-3-1システムの特徴を理解する"));
    EXPECT_EQ(Trim(gSceneHeader.dt027), U("　　ターゲットマンからボールを受けるポストプレーが重要"));
    EXPECT_EQ(Trim(gSceneHeader.dt037), U("ターゲットマンが相手陣内を動いてスペースを作れるか？"));

    // The semicolon of slot 6 is kept in both teams.
    Open("SystemPyramid01");
    EXPECT_EQ(Trim(gTeam1Header[6].dt006), QStringLiteral("1;MF-3"));
    EXPECT_EQ(Trim(gTeam2Header[6].dt006), QStringLiteral("2;MF-3"));
    EXPECT_EQ(Trim(gSceneHeader.dt024), U("Pyramidシステム"));
    EXPECT_EQ(Trim(gSceneHeader.dt028), U("(守備の特徴)"));

    Open("SystemWM01");
    EXPECT_EQ(Trim(gTeam1Header[6].dt006), QStringLiteral("1;DF-5"));
    EXPECT_EQ(Trim(gTeam2Header[6].dt006), QStringLiteral("2;DF-5"));
    EXPECT_EQ(Trim(gTeam2Header[6].dt008), QStringLiteral("DF"));
    EXPECT_EQ(probe::SectionTitle(35), U("WMシステム"));
    EXPECT_EQ(Trim(gSceneHeader.dt025), U("(特徴)５人で攻めて、５人で守る。"));
    EXPECT_EQ(gSceneHeader.dt029, QString()) << "explanation line 5 is the empty text";
    EXPECT_EQ(gSceneHeader.dt027.left(1), QStringLiteral(" ")) << "explanation line 3 is one blank";
}

TEST_F(FormationLessons, FormationScenesAreNotListedAndOnlyTheirExactKeyBuilds)
{
    PlayDataMakeSample();
    // 0 means that there is no entry. These two scenes can still be built by key, but they cannot
    // be opened from the list.
    EXPECT_EQ(EntryOf(QStringLiteral("System36101")), 0);
    EXPECT_EQ(EntryOf(QStringLiteral("System42401")), 0);
    int systemEntries = 0;
    for (short n = 1; n <= gSceneCount; ++n)
        if (Trim(gSceneList[n].dt032) == QStringLiteral("System"))
            ++systemEntries;
    EXPECT_EQ(systemEntries, 10);

    // Blanks around the key are ignored on both sides. A blank inside it is not, as "System 43301"
    // shows in the loop below.
    BuildByKey("  System36101  ");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 100}));
    EXPECT_EQ(gTeam1Header[10].dt018, 1);

    for (const char* other : {"system36101", "System4240", "SystemWm01", "System 43301", "SystemPyramid1"}) {
        BuildByKey(other);
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0})) << other;
        EXPECT_EQ(gTeam1Header[1].dt018, 0) << other;
        EXPECT_EQ(gTeam2Header[1].dt018, 0) << other;
        // An untouched team 1 stands at x 56 and y 33 - 4 x slot, so slot 2 is at y 25. Seeing the
        // cleared place shows that no build procedure moved the player.
        EXPECT_TRUE(probe::PlayerAt(1, 2, 0, 56, 25, 180)) << other;
    }
}

TEST_F(FormationLessons, PartsFillStrategySlotsInAppendMode)
{
    // The 4-2-4, 4-3-3 and WM parts merged one after another into the
    // slots at points 10, 20 and 30.
    ResetDefaultRosters();
    ClearSceneDetailTables();
    BeginAppendBuild();
    for (short slot = 1; slot <= 11; ++slot) {
        Team1PlayerName(slot, slot, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("MF"), QString(), 1);
        Team2PlayerName(slot, slot, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("MF"), QString(), 1);
    }
    // The starts are 10 apart, which leaves room for ten key points in a part. The three parts use
    // two, three and eight, so none of them reaches into the next slot.
    BeginAppendPart(10);
    System42401TimeKeys();
    System42401BallTrack();
    System42401Team1Moves();
    System42401Team2Moves();
    BeginAppendPart(20);
    // One call supplies both the time keys and the ball for this lesson, so it takes three calls
    // where the other two parts take four.
    System43301TimeKeyBall();
    System43301Team1Moves();
    System43301Team2Moves();
    BeginAppendPart(30);
    SystemWM01TimeKeys();
    SystemWM01BallTrack();
    SystemWM01Team1Moves();
    SystemWM01Team2Moves();
    EndBuildRun();
    // Renumbering restarts with each part: 0 and 100 become 10 and 11, then 0, 50 and 100 become
    // 20 to 22, and the eight key points of the WM lesson become 30 to 37.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 11, 20, 21, 22, 30, 31, 32, 33, 34, 35, 36, 37}));
    EXPECT_TRUE(probe::PlayerAt(1, 6, 11, 24.10015f, 9.389708f, 180));
    EXPECT_TRUE(probe::PlayerAt(1, 7, 22, 19, 0, 180));
    // Point 21 is System43301's own point 50, where slot 8 of team 2 stands at (-23, 12) in the
    // lesson table.
    EXPECT_TRUE(probe::PlayerAt(2, 8, 21, -23, 12, 0));
    EXPECT_TRUE(probe::BallAt(37, -15, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 7, 37, -14, 22, 180));
    // Point 32 is the WM lesson's own point 35, the last one at which team 2 is placed before that
    // lesson leaves it at its cleared positions.
    EXPECT_TRUE(probe::PlayerAt(2, 3, 32, -22, -20, 0));
}
