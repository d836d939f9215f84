// The built-in strategy-board samples: listed per game category, built by
// key through the strategy-board dispatch, the merged boards packing whole
// lessons into their strategies; and the built-in lesson lists of the
// tactics area on empty databases.
#include "content/BuiltinContent.h"
#include "content/LessonKit.h"
#include "content/StrategySamples.h"
#include "content/SystemLessons.h"

#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "support/LessonFixture.h"
#include "support/SceneProbe.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"
#include "store/GameDispatch.h"
#include "store/SampleDispatch.h"
#include "store/ThemeState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
namespace probe = kv::test::probe;
using namespace kv::test::lessons;

namespace {

// Turns a narrow literal into a QString by reading its bytes as UTF-8, so the Japanese titles
// compare by character. The literals must reach the compiler's output as UTF-8 for the comparisons
// to hold.
QString U(const char* s) { return QString::fromUtf8(s); }

// The boards are built into global state (gTimePoints, gBallFrames, the team motions, gSceneList,
// gSceneHeader), so the tests share one world and the fixture resets it on both sides of a test.
// Tests pick a builder through the helpers below and then read the globals directly or through
// probe.
class StrategySamples : public ::testing::Test {
protected:
    static constexpr LessonWorld kWorld{"Samples", 11, "Sakusen"};
    void SetUp() override { ResetLessonWorld(kWorld); }
    void TearDown() override
    {
        // Resetting here as well as in SetUp keeps a built board, a changed category or a changed
        // menu area from reaching a test of another fixture in the same program.
        ResetLessonWorld(kWorld);
        ClearLessonRegistries();
    }

    // Builds a sample as the strategy board opens it, without recomputing.
    static void BuildRaw(short category, const char* key)
    {
        // The dispatch receives just the key, so the category has to travel through this global
        // and must be set before the call.
        gGameCategory = category;
        // A fatal assertion leaves this helper alone, not the calling test, and works here because
        // the helper returns void. After a failed dispatch the test goes on and its later
        // expectations fail too; the key in the message tells where it began.
        ASSERT_TRUE(SakusenDataRun(QString::fromLatin1(key))) << key;
    }
    static void Build(short category, const char* key)
    {
        // Use this form when a test looks at points between the key points. BuildRaw writes the
        // data of the sample, and the recomputation then gives the in-between points their
        // positions, such as points 25 to 29 after key point 24.
        BuildRaw(category, key);
        RecalcMotion();
    }

    static QStringList ListSamples(short category)
    {
        // The registration function takes no arguments: it reads the category from the global and
        // leaves its result in gSceneCount and gSceneList. Both are emptied together first, so the
        // returned keys belong to this category and not to an earlier listing.
        gGameCategory = category;
        gSceneCount = 0;
        gSceneList.Redim(0);
        GameSampleHeaderSet();
        return ListedKeys();
    }
};

// Both ends are included: Range(10, 13) gives 10, 11, 12, 13. With from greater than to the result
// is empty.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int p = from; p <= to; ++p)
        out.push_back(p);
    return out;
}

// Appends the parts in the order given, without sorting or dropping duplicates. The results are
// compared with probe::KeyPoints() element by element, so callers must pass the runs in ascending
// order: {Range(0, 2), Range(10, 11)} becomes 0, 1, 2, 10, 11.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A player at the point: position and facing as the data gives them.
struct Placed {
    int team;
    int slot;
    // Index on the board's time line. In the ten-strategy boards strategy n begins at 10 * (n -
    // 1), so 50 is the first point of strategy 6.
    int point;
    float x;
    float y;
    int facing;
};

// Compares the bounds first, so the loop can index both arrays with one counter and arrays of
// different length count as different. Elements from 0 up to and including the upper bound are
// compared with their own ==, with no tolerance added here.
template <typename T>
bool SameArray(const SceneArray<T>& a, const SceneArray<T>& b)
{
    if (a.UpperBound() != b.UpperBound())
        return false;
    for (int i = 0; i <= a.UpperBound(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// The two-index form of SameArray: both bounds must agree before an element is read, then the
// upper bounds themselves are included in the walk.
template <typename T>
bool SameGrid(const SceneGrid<T>& a, const SceneGrid<T>& b)
{
    if (a.UpperBound1() != b.UpperBound1() || a.UpperBound2() != b.UpperBound2())
        return false;
    for (int i = 0; i <= a.UpperBound1(); ++i)
        for (int j = 0; j <= a.UpperBound2(); ++j)
            if (!(a(i, j) == b(i, j)))
                return false;
    return true;
}

// Non-fatal per row, so one run reports the wrong rows together instead of stopping at the first.
// The message names just the board; the row has to be found from the order of failures.
void ExpectPlaced(const std::vector<Placed>& rows, const char* what)
{
    for (const Placed& r : rows)
        EXPECT_TRUE(probe::PlayerAt(r.team, r.slot, r.point, r.x, r.y, r.facing)) << what;
}

}  // namespace

// ---- Listing ----------------------------------------------------------------

TEST_F(StrategySamples, EachCategoryListsItsSamplesWithTheirFullHeaders)
{
    // One category with the keys it should list, in order. lastTitle is the title of the last key,
    // or null where the category has no samples and there is no last header to compare.
    struct Case {
        short category;
        QStringList keys;
        const char* lastTitle;
    };
    const Case cases[] = {
        {11, {"Sakusen01", "Sakusen02", "SakusenThrowIn01"}, "スローインの作戦図サンプル"},
        {5, {"FsSakusen01", "FsSakusen02"}, "作戦図作成　各種戦術"},
        {8, {"M8Sakusen01", "M8Sakusen02"}, "作戦図作成　システム応用"},
        {3, {"BsSakusen01"}, "作戦図作成　フォーメーション基本"},
        {2, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(ListSamples(c.category), c.keys);
        // List entries count from 1 and the expected keys from 0, so entry n is paired with key n
        // - 1. For category 2 the count should be 0 and the body does not run.
        for (short n = 1; n <= gSceneCount; ++n) {
            const SceneListEntry& e = gSceneList[n];
            EXPECT_EQ(Trim(e.dt034), QStringLiteral("PAT"));
            // Category 11 puts its samples under the common theme "Tboard", while in the other
            // categories a sample carries its own key as theme. The same text is expected in dt033
            // and dt032.
            const QString themes = c.category == 11 ? QStringLiteral("Tboard") : c.keys.at(n - 1);
            EXPECT_EQ(Trim(e.dt033), themes);
            EXPECT_EQ(Trim(e.dt032), themes);
            EXPECT_EQ(e.dt042, 0);
        }
        // Registering goes through gSceneHeader, which therefore still holds the last sample after
        // the listing. The null title keeps last() from being called on the empty key list of
        // category 2.
        if (c.lastTitle != nullptr) {
            EXPECT_EQ(Trim(gSceneHeader.Scene_ID), c.keys.last());
            EXPECT_EQ(Trim(gSceneHeader.dt023), U(c.lastTitle));
        }
    }
    // Listed again because the loop ended with category 2, which leaves the list empty; the
    // entries read below would not exist.
    ListSamples(11);
    const SceneListEntry& s01 = gSceneList[1];
    EXPECT_EQ(Trim(s01.dt023), U("作戦図作成　システム基本"));
    EXPECT_EQ(Trim(s01.dt024), U("作戦図の実習１"));
    EXPECT_EQ(Trim(s01.dt028), U("作戦１０はコーナーキックの作戦例で配置は５個です。"));
    EXPECT_EQ(Trim(s01.dt040), U("作戦データを複製してお使いください。"));
    EXPECT_EQ(s01.dt007, 2.0);
    const SceneListEntry& s02 = gSceneList[2];
    EXPECT_EQ(Trim(s02.dt026), U("システムの作戦例です。"));
    // Compared without Trim because the expected value is itself a single full-width space.
    EXPECT_EQ(s02.dt027, U("　"));
    const SceneListEntry& throwIn = gSceneList[3];
    EXPECT_EQ(Trim(throwIn.dt026), U("攻撃ではサイドバックがスローインを行なうのが望ましい。"));
    EXPECT_EQ(throwIn.dt007, 1.0);
    EXPECT_EQ(Trim(throwIn.dt040), QString());
}

TEST_F(StrategySamples, ListingAfterAMergeBuildStillWritesTheFullHeaders)
{
    // A merged board is built first because it works in append mode. Were that mode still on, the
    // listing after it could not be relied on to fill in the headers, which the texts below check.
    Build(11, "Sakusen02");
    EXPECT_EQ(gBuildMode, 0);
    ListSamples(11);
    ASSERT_EQ(gSceneCount, 3);
    EXPECT_EQ(Trim(gSceneList[2].dt033), QStringLiteral("Tboard"));
    EXPECT_EQ(Trim(gSceneList[1].dt025), U("作戦が１から１０まであります。"));
    EXPECT_EQ(Trim(gSceneList[1].dt027), U("作戦９はサイドチェンジの作戦例で配置は５個です。"));
    EXPECT_EQ(Trim(gSceneList[3].dt025), U("スローインを行なうチームは、ピッチ内で人数が１人少なく、数的に不利である。"));

    // Even with append mode left on by something else, the lists (samples
    // and lessons alike) register in normal mode and leave it on.
    for (short category : {short(5), short(11)}) {
        // Set again in both passes, since the listing is expected to put the mode back to 0 and
        // the second category would otherwise start in normal mode.
        gBuildMode = 1;
        gBuildTitle = QStringLiteral("leftover");
        ListSamples(category);
        EXPECT_EQ(gBuildMode, 0);
        for (short n = 1; n <= gSceneCount; ++n)
            EXPECT_NE(Trim(gSceneList[n].dt033), QString()) << category << "/" << n;
        EXPECT_EQ(Trim(gSceneList[1].dt040), U("作戦データを複製してお使いください。"));
    }
    // The lesson list is registered by another function than the samples, so ListSamples cannot be
    // used and the count and list are cleared by hand. The category is still 11 from the last pass
    // of the loop.
    gMenuArea = QStringLiteral("Senjutu");
    gBuildMode = 1;
    gSceneCount = 0;
    gSceneList.Redim(0);
    PlayDataMakeSample();
    EXPECT_EQ(gBuildMode, 0);
    ASSERT_GT(gSceneCount, 0);
    EXPECT_EQ(Trim(gSceneList[1].dt033), QStringLiteral("System,Basic1"));
}

TEST_F(StrategySamples, BuiltInLessonListsOnEmptyDatabases)
{
    // Declared before the databases are opened so that it outlives them: CloseDatabases at the end
    // of the test runs while the temporary roots still exist.
    test::TempRoots roots;
    kv::test::ResetProgramState();
    // These globals are set after the reset, which would otherwise undo them, and before
    // OpenDatabases and the first load.
    gIdSettingsLoaded = true;
    gMenuArea = QStringLiteral("Senjutu");
    gThemeNo = -2;
    OpenDatabases();

    // Unlike ListSamples this goes through LoadSceneList, the database-backed path, and does not
    // empty the list itself. The exact counts below (35, then 12, 4, 6 and 3) show that a load
    // replaces the previous one instead of adding to it. Set the area and category before calling.
    auto listed = [] {
        LoadSceneList();
        QStringList out;
        for (short n = 1; n <= gSceneCount; ++n)
            out << Trim(gSceneList[n].Scene_ID);
        return out;
    };
    gGameCategory = 11;
    const QStringList eleven = {
        "System01",       "System44201",    "System25301",    "System35201",    "System43301",   "System431201",
        "System423101",   "System34301",    "SystemWM01",     "SystemPyramid01", "SpeedSoccer01", "Space01",
        "Coaching01",     "CenterAttack01", "SideAttack01",   "SideChange01",   "SideChange02",  "SideChange03",
        "CornerKick01",   "CornerKick01LR", "CornerKick02",   "CornerKick02LR", "CKsample03",    "CKsample03LR",
        "ThrowIn01",      "ThrowIn01LR",    "ForwardPass01",  "ForwardPass02",  "WallPass01",    "WallPass02",
        "WallPass03",     "WallPass10",     "WallPass20",     "OffsideTrap01",  "OffsideTrap02"};
    EXPECT_EQ(listed(), eleven);
    EXPECT_EQ(gSceneCount, 35);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("OffsideTrap02"));

    gGameCategory = 5;
    const QStringList futsal = listed();
    // Fatal on purpose: last() must not be called on an empty list.
    ASSERT_FALSE(futsal.isEmpty());
    EXPECT_EQ(futsal.last(), QStringLiteral("FsWallPass01"));
    EXPECT_EQ(futsal.size(), 12);
    gGameCategory = 8;
    // The extra parentheses around the list keep the macro from taking its commas as separate
    // arguments.
    EXPECT_EQ(listed(), (QStringList{"M8System23201", "M8System33101", "Space01", "Coaching01"}));
    gGameCategory = 3;
    EXPECT_EQ(listed().size(), 6);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("BsSystem4001"));

    // The strategy board lists the throw-in board with its samples.
    gMenuArea = QStringLiteral("Sakusen");
    gGameCategory = 11;
    // The same loader as above; changing the menu area alone switches it from lessons to samples.
    EXPECT_EQ(listed(), (QStringList{"Sakusen01", "Sakusen02", "SakusenThrowIn01"}));
    ResetStoreHooks();
    CloseDatabases();
}

// The built-in entries of every list show no number or order, whatever
// scene was current before (a user's scene chosen in 全てのデータを表示 lent
// them its own).
TEST_F(StrategySamples, BuiltInEntriesTakeNoNumberOrOrderFromTheSceneBefore)
{
    // Two areas times four categories, eight lists in turn; the trace names the pair, for example
    // "Senjutu 11".
    for (const char* area : {"Senjutu", "Sakusen"})
        for (short category : {short(11), short(8), short(5), short(3)}) {
            SCOPED_TRACE(std::string(area) + " " + std::to_string(category));
            gMenuArea = QString::fromLatin1(area);
            gGameCategory = category;
            // Non-zero values stand in for the scene chosen before, so a leak would show as 1 and
            // 0.1 in the entries. They are planted anew in every round because registering a list
            // itself changes gSceneHeader.
            gSceneHeader.dt001 = 1;
            gSceneHeader.dt002 = 0.1f;
            gSceneCount = 0;
            gSceneList.Redim(0);
            if (gMenuArea == QStringLiteral("Sakusen"))
                GameSampleHeaderSet();
            else
                PlayDataMakeSample();
            // Without this an empty list would pass, as the loop below would have nothing to
            // check.
            ASSERT_GT(gSceneCount, 0);
            for (short n = 1; n <= gSceneCount; ++n) {
                EXPECT_EQ(gSceneList[n].dt001, 0) << Trim(gSceneList[n].Scene_ID).toStdString();
                EXPECT_EQ(gSceneList[n].dt002, 0.0f) << Trim(gSceneList[n].Scene_ID).toStdString();
            }
        }
}

// ---- Eleven-a-side ---------------------------------------------------------------

TEST_F(StrategySamples, Sakusen01HasOnePlacementPerStrategy)
{
    // The raw build is enough, as the test reads key points and nothing in between.
    BuildRaw(11, "Sakusen01");
    // Ten strategies start at 0, 10, up to 90. Point 100 closes the board: it is a key point but
    // starts no section, and it lasts 2 seconds where the strategies' points last 1.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    for (int p = 0; p <= 90; p += 10)
        EXPECT_FLOAT_EQ(gTimePoints[p].dt010, 1.0f) << p;
    EXPECT_FLOAT_EQ(gTimePoints[100].dt010, 2.0f);
    EXPECT_EQ(probe::SectionTitle(0), U("作戦1  4-4-2システム"));
    EXPECT_EQ(probe::SectionTitle(90), U("作戦10  Pyramidシステム"));
    EXPECT_EQ(probe::SectionSubtitle(40), QString());
    // Point 100 takes the header's name as the default section title (the
    // header is the one the caller set: none here).
    EXPECT_EQ(probe::SectionTitle(100), Trim(gSceneHeader.dt023));
    // The closing point shows no player in slots 1 to 11 of either team, while the ball stays on
    // the centre spot there as well.
    for (int slot = 1; slot <= 11; ++slot) {
        EXPECT_EQ(probe::Player(1, slot, 100).shown, 0) << slot;
        EXPECT_EQ(probe::Player(2, slot, 100).shown, 0) << slot;
    }
    for (int p = 0; p <= 100; p += 10) {
        EXPECT_TRUE(probe::BallAt(p, 0, 0));
        EXPECT_EQ(probe::Ball(p).color, QStringLiteral("White"));
    }
    EXPECT_EQ(Trim(gTeam1Header[1].dt006), QStringLiteral("1:GK-1"));
    EXPECT_EQ(Trim(gTeam2Header[11].dt006), QStringLiteral("2:FD-2"));
    EXPECT_EQ(Trim(gTeam2Header[11].dt007), QStringLiteral("F2"));
    EXPECT_EQ(Trim(gTeam1Header[1].dt009), QStringLiteral("GK"));
    EXPECT_EQ(Trim(gTeam1Header[2].dt009), QStringLiteral("Team1"));
    // A row reads team, slot, point, x, y, facing: the first says that slot 7 of team 1 stands at
    // (20, 8) facing 180 at point 0. In this table team 1 has positive x and faces 180, team 2 has
    // negative x and faces 0.
    ExpectPlaced({{1, 7, 0, 20, 8, 180},
                  {2, 7, 0, -20, 6, 0},
                  {2, 2, 10, -38, -10, 0},
                  {1, 11, 40, 10, -6, 180},
                  {1, 2, 50, 35.03635f, 23.19735f, 180},
                  {2, 8, 50, -11.67878f, -20.64548f, 0},
                  {1, 3, 80, 29, 11, 180},
                  {2, 11, 90, -13.70401f, 26.18664f, 0}},
                 "Sakusen01");
    EXPECT_EQ(gBuildMode, 0);
}

TEST_F(StrategySamples, Sakusen02PacksTenLessonsIntoTheStrategies)
{
    // Strategies have ten points to fill and use as many as their lesson needs: the one at 70
    // takes nine key points, 70 to 78, the one at 10 just two. The points after a lesson's last
    // one, such as 3 to 9, are not key points.
    BuildRaw(11, "Sakusen02");
    EXPECT_EQ(probe::KeyPoints(), Join({Range(0, 2), Range(10, 11), Range(20, 24), Range(30, 32), Range(40, 42),
                                        Range(50, 51), Range(60, 61), Range(70, 78), Range(80, 87), Range(90, 91)}));
    // Every strategy's first point starts a section (also point 30, whose
    // lesson writes its key points without one).
    EXPECT_EQ(probe::SectionStarts(),
              (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 71, 72, 73, 80, 81, 82, 83, 90}));
    const char* const titles[] = {"4-4-2 システム　作戦図", "2-5-3 システム　作戦図",   "3-5-2 システム　作戦図",
                                  "4-3-3 システム　作戦図", "4-3-1-2 システム　作戦図", "4-2-4 システム　作戦図",
                                  "4-2-3-1 システム　作戦図", "3-4-3 システム　作戦図", "WM システム　作戦図",
                                  "Pyramid システム　作戦図"};
    // Index n counts from 0, so titles[7], the 3-4-3 board, belongs to point 70. The merge gives
    // the first point of a strategy its title, an empty subtitle and 1 second, whatever the lesson
    // had.
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(probe::SectionTitle(10 * n), U(titles[n])) << n;
        EXPECT_EQ(probe::SectionSubtitle(10 * n), QString()) << n;
        EXPECT_FLOAT_EQ(gTimePoints[10 * n].dt010, 1.0f) << n;
    }
    // The later points keep their lessons' seconds.
    EXPECT_FLOAT_EQ(gTimePoints[24].dt010, 2.0f);
    EXPECT_FLOAT_EQ(gTimePoints[31].dt010, 0.0f);
    EXPECT_FLOAT_EQ(gTimePoints[83].dt010, 3.0f);
    EXPECT_FLOAT_EQ(gTimePoints[84].dt010, 2.0f);
    // A blank ball colour of the merged lesson is "White"; every key point's ball is.
    for (int p : probe::KeyPoints())
        EXPECT_EQ(probe::Ball(p).color, QStringLiteral("White")) << p;
    // The balls follow their lessons' tracks at the points their source points land on.
    EXPECT_TRUE(probe::BallAt(73, 2, 0));
    EXPECT_TRUE(probe::BallAt(74, -8, 18));
    EXPECT_TRUE(probe::BallAt(78, -43, 20));
    EXPECT_TRUE(probe::BallAt(83, 5, 0));
    EXPECT_TRUE(probe::BallAt(85, -5, 22));
    EXPECT_TRUE(probe::BallAt(87, -15, 0));
    // Team 2 of the 3-4-3 and WM lessons only at the strategies' first three points.
    for (int p : Join({Range(70, 72), Range(80, 82)}))
        EXPECT_EQ(probe::Player(2, 5, p).shown, 1) << p;
    for (int p : Join({Range(73, 78), Range(83, 87)}))
        EXPECT_EQ(probe::Player(2, 5, p).shown, 0) << p;
    // First placements stand where "Sakusen01" has them (its strategy 5 aside).
    ExpectPlaced({{1, 7, 0, 20, 8, 180},
                  {2, 2, 10, -38, -10, 0},
                  {1, 2, 50, 35.03635f, 23.19735f, 180},
                  {2, 8, 50, -11.67878f, -20.64548f, 0},
                  {1, 3, 80, 29, 11, 180},
                  {2, 11, 90, -13.70401f, 26.18664f, 0},
                  {1, 11, 90, 12.35386f, -24.91588f, 180}},
                 "Sakusen02");
    // Unlike "Sakusen01" this board has no closing key point at 100. The expectations after it
    // check that the merge put its working state (mode, team count and list, step map) back to
    // zero, since the next build reads the same globals.
    EXPECT_EQ(probe::KeyPoints().back(), 91);
    EXPECT_EQ(gBuildMode, 0);
    EXPECT_EQ(gBuildTeam1Count, 0);
    EXPECT_EQ(gBuildTeam1List[1], 0);
    EXPECT_EQ(gBuildStepMap[100], 0);
}

TEST_F(StrategySamples, Sakusen02StrategyThreeStopsAtItsEnd)
{
    // Needs the recomputed build, because points 25 to 29 are not key points and receive their
    // positions from the recomputation.
    Build(11, "Sakusen02");
    // Points 25 to 29 hold point 24 (the end of strategy 3), not a walk into strategy 4.
    const probe::Piece at24 = probe::Player(1, 7, 24);
    for (int p = 25; p <= 29; ++p)
        EXPECT_TRUE(probe::PlayerAt(1, 7, p, at24.x, at24.y, at24.facing)) << p;
    EXPECT_TRUE(probe::BallAt(29, 0, 0));
}

TEST_F(StrategySamples, BuildingSakusen01AfterSakusen02GivesSakusen01Alone)
{
    Build(11, "Sakusen01");
    // These are copies by value, as the builds below overwrite the globals. The two rosters are
    // not const because their identifiers are adjusted before the comparison.
    const auto timePoints = gTimePoints;
    const auto balls = gBallFrames;
    const auto team1 = gTeam1Motion;
    const auto team2 = gTeam2Motion;
    const auto notes = gFrameNotes;
    auto roster1 = gTeam1Header;
    auto roster2 = gTeam2Header;

    // The reset comes before the merged board, and deliberately not between the two builds that
    // follow. "Sakusen01" has to clear by itself what "Sakusen02" leaves, such as its key points
    // 1, 2 and 11, or the comparisons fail.
    ResetSceneState();
    Build(11, "Sakusen02");
    Build(11, "Sakusen01");
    EXPECT_TRUE(SameArray(gTimePoints, timePoints));
    EXPECT_TRUE(SameArray(gBallFrames, balls));
    EXPECT_TRUE(SameGrid(gTeam1Motion, team1));
    EXPECT_TRUE(SameGrid(gTeam2Motion, team2));
    EXPECT_TRUE(SameArray(gFrameNotes, notes));
    // Rosters alike apart from the drawn player identifiers.
    for (int slot = 0; slot <= 17; ++slot) {
        // Copying the new identifier into the saved row makes that field equal, so the comparison
        // of whole rows covers the remaining fields.
        roster1[slot].dt001 = gTeam1Header[slot].dt001;
        roster2[slot].dt001 = gTeam2Header[slot].dt001;
        EXPECT_EQ(gTeam1Header[slot], roster1[slot]) << slot;
        EXPECT_EQ(gTeam2Header[slot], roster2[slot]) << slot;
    }
}

TEST_F(StrategySamples, AMergeBuildEndsInNormalModeAlsoOnAnError)
{
    // The first step is that of a real lesson and the second throws, so the error arrives with the
    // merge under way and append mode on. A lambda without captures fits here because it converts
    // to a plain function pointer.
    static const lesson::MergedStrategy failing[] = {
        {{System44201TimeKeys, [] { throw AppError(err::Overflow, QStringLiteral("stop")); }, nullptr, nullptr},
         "x"},
    };
    // The error must still reach the caller: the merge restores its state on the way out but does
    // not swallow the exception. The expectations below cover the mode, team count, team list,
    // step map and step base.
    EXPECT_THROW(lesson::RunMergeBuild(Sakusen01Team1Roster, Sakusen01Team2Roster, failing), AppError);
    EXPECT_EQ(gBuildMode, 0);
    EXPECT_EQ(gBuildTeam1Count, 0);
    EXPECT_EQ(gBuildTeam2List[1], 0);
    EXPECT_EQ(gBuildStepMap[50], 0);
    EXPECT_EQ(gBuildStepBase, 0);
}

// ---- Small-sided -------------------------------------------------------------------

TEST_F(StrategySamples, SmallSidedBoardSlotsTakeTheirLessonSlots)
{
    struct Case {
        short category;
        const char* key;
        std::vector<int> keyPoints;
        std::vector<Placed> placed;  // one strategy of the sample
    };
    // Rows are chosen where a wrong mapping would show. In "FsSakusen02" source point 17 lands on
    // point 12, so the rows with 12 carry that point's positions. In "M8Sakusen02" lesson slot 5
    // goes to board slot 8 and lesson slot 13 to board slot 14; copying slots unchanged would put
    // players in the wrong rows.
    const Case cases[] = {
        // Strategy 4 (2-2): the formations of the all-formations lessons at point 30.
        {3, "BsSakusen01", {0, 10, 20, 30, 40},
         {{1, 1, 30, 16.16f, 0.22f, 180}, {1, 3, 30, 3.25f, 3.12f, 180}, {1, 8, 30, 10.09f, 3.35f, 180},
          {1, 9, 30, 10.21f, -3.78f, 180}, {1, 13, 30, 3.49f, -3.3f, 180}, {2, 1, 30, -16.99f, -0.13f, 0},
          {2, 3, 30, -3.56f, 3.31f, 0}, {2, 8, 30, -11.2f, 3.51f, 0}, {2, 9, 30, -11.56f, -3.81f, 0},
          {2, 13, 30, -3.94f, -3.33f, 0}}},
        {5, "FsSakusen01", {0, 10, 20, 30, 40},
         {{1, 3, 30, 3.25f, 3.12f, 180}, {1, 13, 30, 3.49f, -3.3f, 180}, {2, 3, 30, -3.56f, 3.31f, 0},
          {2, 13, 30, -3.94f, -3.33f, 0}}},
        // Strategy 2 (kick-in): source points 0, 7, 17, 20 on 10 to 13, each slot its own.
        {5, "FsSakusen02", Join({Range(0, 5), Range(10, 13), Range(20, 23), Range(30, 37), Range(40, 49)}),
         {{1, 3, 10, -3.27f, -7.36f, 115}, {1, 3, 11, -0.05f, -3.02f, 115}, {1, 9, 12, -18.4f, -1.5f, 180},
          {1, 13, 13, -9.13f, 10.68f, 271}, {2, 1, 12, -19.31f, 1.11f, 290}, {2, 9, 11, -8.71f, -2.34f, 117},
          {2, 13, 13, -7.87f, 5.48f, 210}, {2, 8, 10, -11.29f, 4.03f, 45}}},
        // Strategy 2 (3-3-1) on its own positions at point 10.
        {8, "M8Sakusen01", {0, 10},
         {{1, 8, 10, 25, -10, 180}, {1, 14, 10, 5, 0, 180}, {2, 8, 10, -25, -10, 0}, {2, 13, 10, -15, -12, 0},
          {1, 9, 0, 17, 0, 180}}},
        // Strategy 2 (3-3-1): lesson slots 1, 3, 4, 5, 8, 9, 10, 13 on board slots 1, 3, 4, 8, 9, 10, 13, 14.
        {8, "M8Sakusen02", Join({Range(0, 4), Range(10, 14)}),
         {{1, 8, 10, 25, -10, 180}, {1, 8, 12, 15, -10, 180}, {1, 9, 11, 5, 12, 180}, {1, 9, 14, 15, 12, 180},
          {1, 10, 10, 15, 0, 180}, {1, 13, 13, 5, -12, 180}, {1, 14, 12, 5, 0, 180}, {1, 3, 12, 15, 10, 180},
          {2, 8, 12, -15, -10, 0}, {2, 14, 10, -5, 0, 0}, {2, 1, 14, -32, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Keeps the boards apart, so that a placement expected for one key cannot be met by what
        // the previous board left behind.
        ResetSceneState();
        BuildRaw(c.category, c.key);
        EXPECT_EQ(probe::KeyPoints(), c.keyPoints);
        ExpectPlaced(c.placed, c.key);
        EXPECT_EQ(gBuildMode, 0);
    }
}

TEST_F(StrategySamples, MergedSmallSidedBoardsStartEveryStrategyAsASection)
{
    BuildRaw(5, "FsSakusen02");
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(probe::SectionTitle(10), U("作戦２　キックイン"));
    EXPECT_EQ(probe::SectionTitle(40), U("作戦５　左ローテーション"));
    EXPECT_FLOAT_EQ(gTimePoints[30].dt010, 1.0f);
    // Red, where the merged eleven-a-side board has white balls throughout: a colour set by the
    // lesson is kept, and the white default is for blank ones.
    EXPECT_EQ(probe::Ball(1).color, QStringLiteral("Red"));
    EXPECT_TRUE(probe::BallAt(13, -19.8f, -1.07f));
    EXPECT_EQ(Trim(gTeam1Header[13].dt006), QStringLiteral("1:PIVO-1"));

    // Built on top of the five-a-side board without a reset. Exact section starts of 0 and 10 show
    // that the earlier board's sections at 20, 30 and 40 are gone.
    BuildRaw(8, "M8Sakusen02");
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10}));
    EXPECT_EQ(probe::SectionTitle(10), U("作戦２　3-3-1システム"));
    // Point 11 keeps its own title and its 5 seconds although it starts no section; the fixed 1
    // second applies to point 10, the first of the strategy.
    EXPECT_EQ(probe::SectionTitle(11), U("3-3-1システム 変形"));
    EXPECT_FLOAT_EQ(gTimePoints[10].dt010, 1.0f);
    EXPECT_FLOAT_EQ(gTimePoints[11].dt010, 5.0f);
    EXPECT_EQ(Trim(gTeam1Header[8].dt006), QStringLiteral("1:MF-1"));
    EXPECT_EQ(Trim(gTeam2Header[14].dt006), QStringLiteral("2:FD-2"));

    // After a merged board, the single-placement board is as built alone.
    Build(8, "M8Sakusen01");
    // Point 14 was a key point of the merged board and is none here, so it must hold the placement
    // of point 10. Slot 13 then stands at (15, -12); in the merged board it had moved to (5, -12)
    // by point 13, so a leftover would be noticed.
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10}));
    EXPECT_TRUE(probe::PlayerAt(1, 13, 14, 15, -12, 180));
}

// ---- Throw-in board -------------------------------------------------------------------

TEST_F(StrategySamples, ThrowInBoardHasFortySevenKeyPoints)
{
    BuildRaw(11, "SakusenThrowIn01");
    const std::vector<int> keys = Join({Range(0, 5), Range(10, 13), Range(20, 26), Range(30, 36), Range(40, 46),
                                        Range(50, 52), Range(60, 62), Range(70, 72), Range(80, 82), Range(90, 92),
                                        {100}});
    // Checks the expected table itself: 6 + 4 + 7 + 7 + 7 points, five strategies of 3, and the
    // closing point 100 make 47.
    EXPECT_EQ(keys.size(), 47u);
    EXPECT_EQ(probe::KeyPoints(), keys);
    EXPECT_EQ(probe::SectionStarts(), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(probe::SectionTitle(0), U("味方選手が動いてスペースを作り、そこへスローインする"));
    EXPECT_EQ(probe::SectionTitle(90), U("作戦図の作戦 10"));
    EXPECT_FLOAT_EQ(gTimePoints[40].dt010, 1.0f);
    EXPECT_FLOAT_EQ(gTimePoints[41].dt010, 2.0f);
    EXPECT_FLOAT_EQ(gTimePoints[100].dt010, 2.0f);
    // The thrower stands outside the touchline at every strategy's first point.
    for (int p = 0; p <= 90; p += 10)
        EXPECT_FLOAT_EQ(probe::Player(1, 9, p).y, -35.73f) << p;
    EXPECT_TRUE(probe::BallAt(5, -52.98f, -3.03f));
    EXPECT_TRUE(probe::BallAt(12, -21.56f, -34.7f));
    EXPECT_TRUE(probe::BallAt(36, 0, 0));
    EXPECT_TRUE(probe::BallAt(92, -37.79f, -25.94f));
    // Some rows come in pairs on purpose. Slot 10 stands at the same place at points 4 and 5 and
    // just turns from 271 to 180; slot 9 is unchanged from 41 to 46, so the thrower stays put
    // while others move.
    ExpectPlaced({{1, 1, 0, 50.16f, -0.15f, 180},
                  {2, 11, 0, 2.38f, -10.75f, 183},
                  {1, 6, 4, -32.89f, -9.98f, 180},
                  {1, 10, 5, -38.56f, 1.22f, 180},
                  {1, 10, 4, -38.56f, 1.22f, 271},
                  {1, 11, 13, -25.68f, -16.41f, 87},
                  {2, 8, 11, -28.39f, -15.0f, 269},
                  {1, 5, 40, 10.36f, -26.46f, 180},
                  {1, 9, 41, -18.35f, -35.73f, 79},
                  {1, 9, 46, -18.35f, -35.73f, 79},
                  {2, 7, 60, -6.89f, 1.35f, 265},
                  {2, 4, 72, -40.88f, -13.84f, 292},
                  {1, 7, 92, -39.2f, -25.56f, 322},
                  {2, 5, 91, -30.96f, -25.17f, 336},
                  {1, 2, 100, 33.15f, 17.88f, 180},
                  {2, 11, 100, -6.28f, -3.6f, 0}},
                 "SakusenThrowIn01");
    EXPECT_EQ(Trim(gTeam2Header[1].dt007), QStringLiteral("K2"));
    EXPECT_EQ(Trim(gTeam2Header[2].dt009), QStringLiteral("Team2"));
    EXPECT_EQ(gTeam1Header[12].dt018, 0);
    // Space 1 is shown in the first, sixth and last strategies and must be off elsewhere, the
    // closing point included. Both groups are needed: a mark left on from point 5 would show up at
    // point 10.
    for (int p : {0, 5, 50, 52, 92}) {
        EXPECT_EQ(gSpaces(1, p).Space_Disp, 1) << p;
        EXPECT_FLOAT_EQ(gSpaces(1, p).Space_X1, -38.55f) << p;
    }
    for (int p : {10, 30, 46, 100})
        EXPECT_EQ(gSpaces(1, p).Space_Disp, 0) << p;
    EXPECT_EQ(gBuildMode, 0);
}

TEST_F(StrategySamples, DefaultBoardOfEachCategory)
{
    struct Case {
        short category;
        std::vector<int> keyPoints;
        Placed firstPlayer;
    };
    // Category 2 lists no samples but still gets a default board, the same as category 11.
    // Categories 5 and 3 likewise agree in key points and in the checked player.
    const Case cases[] = {
        {11, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {1, 7, 0, 20, 8, 180}},
        {2, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {1, 7, 0, 20, 8, 180}},
        {5, {0, 10, 20, 30, 40}, {1, 3, 0, 13.65f, -0.05f, 180}},
        {3, {0, 10, 20, 30, 40}, {1, 3, 0, 13.65f, -0.05f, 180}},
        {8, {0, 10}, {1, 3, 0, 25, 8, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // There is no scene reset between the cases, so a default board has to replace the
        // previous one completely: the key points shrink from eleven to five and then to two. The
        // mode is switched on in each pass because the call before has turned it off.
        gGameCategory = c.category;
        gBuildMode = 1;  // left on by something else
        GameDefaultDataMake();
        EXPECT_EQ(probe::KeyPoints(), c.keyPoints);
        ExpectPlaced({c.firstPlayer}, "default board");
        EXPECT_EQ(gBuildMode, 0);
    }
}
