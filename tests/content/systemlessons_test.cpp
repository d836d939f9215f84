// The eleven-a-side team-system lessons, built the way a user opens them
// (registered, entry opened, scene cleared, built by key, recomputed), checked
// against the lesson data.
#include "content/BuiltinContent.h"
#include "content/SystemLessons.h"

#include "platform/Text.h"
#include "render/PitchView.h"
#include "scene/Builder.h"
#include "scene/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "shell/NavState.h"
#include "store/SceneList.h"
#include "support/SceneProbe.h"
#include "viewer/GameDispatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
namespace probe = kv::test::probe;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct Cell {
    float x, y;
};

class SystemLessons : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        ResetNavState();
        ResetPitchView();
        gInstallationId = QStringLiteral("K15");
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
    }
    void TearDown() override
    {
        ClearBuiltinRegistry();
        ResetSceneState();
        ResetNavState();
        ResetPitchView();
    }

    // The list entry of a key after the category's registration run.
    static short EntryOf(const QString& key)
    {
        for (short n = 1; n <= gSceneCount; ++n)
            if (Trim(gSceneList[n].Scene_ID) == key)
                return n;
        return 0;
    }

    // Opens a lesson as a board does: the registered entry is loaded (header
    // copied, scene cleared, built by key, points recomputed).
    static void Open(const char* key)
    {
        gSceneCount = 0;
        gSceneList.Redim(0);
        PlayDataMakeSample();
        const short n = EntryOf(QString::fromLatin1(key));
        ASSERT_GT(n, 0) << key;
        ThemeDataLoad(n);
    }

    // Every slot 1..11 of a team at the cells of a move table column.
    static void ExpectTeam(int team, int point, const std::vector<Cell>& cells, int facing)
    {
        for (int slot = 1; slot <= static_cast<int>(cells.size()); ++slot)
            EXPECT_TRUE(probe::PlayerAt(team, slot, point, cells[slot - 1].x, cells[slot - 1].y, facing));
    }
};

// Roster, icon colours and labels shared by the lessons.
void ExpectRoster(int team, const std::vector<const char*>& names)
{
    const SceneArray<PlayerHeaderRec>& roster = team == 1 ? gTeam1Header : gTeam2Header;
    for (int slot = 1; slot <= 11; ++slot) {
        const PlayerHeaderRec& p = roster[slot];
        QString name = U(names[slot - 1]);
        if (team == 2)
            name[0] = QLatin1Char('2');
        EXPECT_EQ(Trim(p.dt006), name) << team << "/" << slot;
        EXPECT_EQ(p.dt005, slot);
        EXPECT_EQ(p.dt018, 1);
        const QString colour = slot == 1 ? QStringLiteral("GK") : (team == 1 ? QStringLiteral("Team1") : QStringLiteral("Team2"));
        EXPECT_EQ(Trim(p.dt009), colour) << team << "/" << slot;
    }
    for (int slot = 12; slot <= 17; ++slot)
        EXPECT_EQ(roster[slot].dt018, 0) << "slot " << slot << " stays hidden";
}

}  // namespace

TEST_F(SystemLessons, System25301ShowsTheFormationsUnchangedAtEveryPoint)
{
    Open("System25301");
    const std::vector<Cell> team1 = {{50, 0}, {38, 10}, {38, -10}, {25, 24}, {25, 12}, {25, 0},
                                     {25, -12}, {25, -24}, {11, 16}, {11, 0}, {11, -16}};
    const std::vector<Cell> team2 = {{-50, 0}, {-38, -10}, {-38, 10}, {-25, -24}, {-25, -12}, {-25, 0},
                                     {-25, 12}, {-25, 24}, {-11, -16}, {-11, 0}, {-11, 16}};
    for (int point = 0; point <= 100; ++point) {
        ExpectTeam(1, point, team1, 180);
        ExpectTeam(2, point, team2, 0);
        EXPECT_TRUE(probe::BallAt(point, 0, 0));
    }
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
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
    for (int point : {0, 12, 37, 62, 99})
        EXPECT_TRUE(probe::BallAt(point, 0, 0));
    EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System,Basic1"));
    EXPECT_EQ(gSceneHeader.dt029, QString()) << "explanation line 5 is the empty text";
    ExpectRoster(1, {"1:GK-1", "1:DF-1", "1:DF-2", "1:DF-3", "1:MF-1", "1:MF-2", "1:MF-3", "1:MF-4", "1:MF-5",
                     "1:FD-1", "1:FD-2"});
}

TEST_F(SystemLessons, System34301PlaysFourSectionsAndParksTeam2AfterPoint20)
{
    Open("System34301");
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 20, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10, 20, 50}));
    // Point 55 lies half-way between 50 and 60.
    EXPECT_TRUE(probe::BallAt(55, -3, 9));
    EXPECT_TRUE(probe::PlayerAt(1, 3, 55, 34, -18, 180));
    // Point 35 shows point 20 (point 50 starts a section).
    EXPECT_TRUE(probe::BallAt(35, 0, 0));
    for (int slot = 1; slot <= 11; ++slot)
        for (int team : {1, 2}) {
            const probe::Piece at20 = probe::Player(team, slot, 20);
            EXPECT_TRUE(probe::PlayerAt(team, slot, 35, at20.x, at20.y, at20.facing)) << team << "/" << slot;
        }
    EXPECT_TRUE(probe::PlayerAt(1, 5, 35, 30, 0, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 6, 35, -23, -8, 0));
    // From point 50 on team 2 stands at its cleared positions.
    EXPECT_TRUE(probe::PlayerAt(2, 1, 60, -56, 29, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 1, 50, -56, 29, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 50, -56, -11, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 100, -56, -11, 0));
    EXPECT_TRUE(probe::BallAt(100, -43, 20));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 100, -42, 20, 180));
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
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(gTimePoints[0].dt010, 5.0f);
    EXPECT_EQ(probe::NoteLines(0).value(0), U("3-5-2システム"));
    EXPECT_EQ(probe::NoteLines(60).value(0), U("4-2-3-1システム"));
    EXPECT_EQ(probe::NoteLines(100).value(0), U("4-3-3システム"));
    EXPECT_EQ(Trim(gFrameNotes[0].Line(2)), QString()) << "lines 2 to 5 get one blank";
    EXPECT_EQ(gFrameNotes[0].Line(2).left(1), QStringLiteral(" "));
    EXPECT_TRUE(probe::PlayerAt(1, 4, 0, 30, 0, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 4, 0, -30, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 10, 80, 10, 6, 180));
    EXPECT_TRUE(probe::PlayerAt(1, 11, 100, 20, -18, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 100, -20, -18, 0));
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
    EXPECT_TRUE(probe::PlayerAt(2, 7, 0, -20, 6, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 8, 0, -20, -6, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 7, 50, -15, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(2, 8, 100, -24, 0, 0));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 100, 24, -12, 180));
    EXPECT_EQ(probe::NoteLines(50).value(0), U("（型２）MFが菱形に並ぶ"));
    EXPECT_EQ(probe::SectionTitle(50), U("4-4-2システム"));
    EXPECT_EQ(probe::SectionSubtitle(50), U("4-4-2システムの特徴を理解する"));
    EXPECT_EQ(Trim(gSceneHeader.dt029), U("　　・マークの受け渡しと適切なカバーが重要"));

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
    PlayDataMakeSample();
    // The team-system entries, in list order (other themes follow them).
    std::vector<QString> keys;
    for (short n = 1; n <= gSceneCount; ++n)
        if (Trim(gSceneList[n].dt032) == QStringLiteral("System"))
            keys.push_back(Trim(gSceneList[n].Scene_ID));
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("System01"), QStringLiteral("System44201"),
                                          QStringLiteral("System25301"), QStringLiteral("System35201"),
                                          QStringLiteral("System431201"), QStringLiteral("System34301")}));
    struct Case { const char* key; const char* title; const char* themes; double seconds; short marker; };
    const Case cases[] = {
        {"System01", "代表的なシステム", "System,Basic1", 5, 0},
        {"System44201", "4-4-2システム", "System,Basic1", 5, 0},
        {"System25301", "2-5-3システム", "System", 3, 0},
        {"System35201", "3-5-2システム", "System,Basic1", 3, 0},
        {"System431201", "4-3-1-2システム", "System", 5, 0},
        {"System34301", "3-4-3システム", "System,Basic2", 10, 2},
    };
    for (const Case& c : cases) {
        const SceneHeader& h = gSceneList[EntryOf(QString::fromLatin1(c.key))];
        EXPECT_EQ(Trim(h.dt023), U(c.title)) << c.key;
        EXPECT_EQ(Trim(h.dt033), QString::fromLatin1(c.themes)) << c.key;
        EXPECT_DOUBLE_EQ(h.dt007, c.seconds) << c.key;
        EXPECT_EQ(h.dt042, c.marker) << c.key;
        EXPECT_EQ(h.dt010, 100) << c.key;
        EXPECT_EQ(Trim(h.dt034), QStringLiteral("PAT")) << c.key;
        EXPECT_EQ(Trim(h.dt032), QStringLiteral("System")) << c.key;
        EXPECT_EQ(Trim(h.dt043), U("標準ピッチ")) << c.key;
        EXPECT_EQ(Trim(h.dt050), QString(40, u'0')) << c.key;
        EXPECT_FLOAT_EQ(h.dt019, 105.0f) << c.key;
        EXPECT_FLOAT_EQ(h.dt020, 68.0f) << c.key;
    }
}

TEST_F(SystemLessons, OnlyTheExactKeyBuilds)
{
    // A blank-padded Scene_ID builds; another letter case or a missing
    // character builds nothing.
    ResetDefaultRosters();
    ClearSceneDetailTables();
    gSceneHeader.Scene_ID = PadTo(QStringLiteral("System44201"), 35);
    System44201DataMake();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(gSceneHeader.Scene_ID, PadTo(QStringLiteral("System44201"), 35));

    for (const char* other : {"system44201", "System4420", "System 44201"}) {
        ResetDefaultRosters();
        ClearSceneDetailTables();
        gSceneHeader.Scene_ID = QString::fromLatin1(other);
        System01DataMake();
        System44201DataMake();
        System431201DataMake();
        System25301DataMake();
        System35201DataMake();
        System34301DataMake();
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
    for (short slot = 1; slot <= 11; ++slot) {
        Team1PlayerName(slot, slot, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("MF"), QString(), 1);
        Team2PlayerName(slot, slot, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("MF"), QString(), 1);
    }
    BeginAppendPart(20);
    System34301TimeKeys();
    System34301BallTrack();
    System34301Team1Moves();
    System34301Team2Moves();
    EndBuildRun();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_TRUE(probe::BallAt(28, -43, 20));
    EXPECT_TRUE(probe::PlayerAt(1, 9, 28, -42, 20, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 6, 22, -23, -8, 0));
}

TEST_F(SystemLessons, Basic44202PlacesTeam1AloneAtPoints0And100)
{
    ResetDefaultRosters();
    ClearSceneDetailTables();
    Basic44202DataMake();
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
