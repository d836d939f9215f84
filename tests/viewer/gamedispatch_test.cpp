// Opening scene-list entries by where they come from, strategy-board samples
// by key and the default scene of an area and category.
#include "store/GameDispatch.h"

#include "content/BuiltinContent.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/SceneProbe.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"
#include "store/StoreHooks.h"
#include "store/SampleDispatch.h"
#include "viewer/ViewerScenes.h"
#include "viewer/ViewerState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
namespace probe = kv::test::probe;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Tests start in category 11 and area "Senjutu" with the built-in content registered afresh; a
// test that needs another category or area sets the globals itself, and TearDown resets them.
class GameDispatch : public ::testing::Test {
protected:
    // Constructed before SetUp and destroyed after TearDown, so it outlives everything that
    // OpenDatabases and the tests do.
    test::TempRoots roots;
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("Dispatch");
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        // Both registries are emptied before the content is registered, so the tests don't depend
        // on what ran before them.
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        RegisterBuiltinContent();
        OpenDatabases();
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
        ClearBuiltinRegistry();
        // Some tests register lambdas that capture a local counter by reference, so such a
        // callback must not run once its test body has ended.
        ClearSampleDispatch();
    }

    // Rebuilds the list with the category's built-in headers.
    static void ListBuiltins()
    {
        // Count and list are emptied together, because the loops and indexes here rely on
        // gSceneCount to bound gSceneList.
        gSceneCount = 0;
        gSceneList.Redim(0);
        PlayDataMakeSample();
    }
    // The list counts from 1, which leaves 0 free to mean "not found". IDs are trimmed before the
    // comparison, and the first match wins if a key occurs twice.
    static short EntryOf(const QString& key)
    {
        for (short n = 1; n <= gSceneCount; ++n)
            if (Trim(gSceneList[n].Scene_ID) == key)
                return n;
        return 0;
    }
    // Appends an entry of the given key and data kind.
    static short AddEntry(const QString& key, const QString& kind)
    {
        // The entry is composed in the global gSceneHeader, so the header of the open scene is
        // overwritten. The fields must be set between NewSceneHeader and the append. As the list
        // counts from 1, the count afterwards is the new entry's index.
        NewSceneHeader();
        gSceneHeader.Scene_ID = key;
        gSceneHeader.dt034 = kind;
        gSceneHeader.dt024 = U("見出し");
        AppendSceneListEntry();
        return gSceneCount;
    }
};

}  // namespace

TEST_F(GameDispatch, BuiltInEntryIsBuiltReadOnlyAndRecomputed)
{
    ListBuiltins();
    const short n = EntryOf(QStringLiteral("System34301"));
    ASSERT_GT(n, 0);
    ThemeDataLoad(n);
    EXPECT_EQ(gDataSource, 21);
    EXPECT_EQ(gReadOnlyScene, 1);
    EXPECT_DOUBLE_EQ(gSceneSeconds, 10.0);
    EXPECT_FLOAT_EQ(gPitchLength, 105.0f);
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 10, 20, 50, 60, 70, 80, 90, 100}));
    // Step 55 is no key point but lies halfway between 50 and 60, so this position exists only if
    // the steps in between were recomputed.
    EXPECT_TRUE(probe::BallAt(55, -3, 9));
    EXPECT_TRUE(probe::PlayerAt(2, 1, 60, -56, 29, 0));
    // The lesson writes no note: point 0 shows the entry's subject.
    EXPECT_EQ(probe::NoteLines(0).value(0), U("3-4-3システムの特徴を理解する"));
}

TEST_F(GameDispatch, EveryBuildStartsInNormalModeWithEmptyAppendLists)
{
    ListBuiltins();
    const short n = EntryOf(QStringLiteral("System35201"));
    // What an earlier merge build might have left behind.
    gBuildMode = 1;
    // The leftovers must have no effect: with the base of 40 still in force the key points could
    // not be expected to start at 0, nor the players to stand in their own slots.
    gBuildStepBase = 40;
    gBuildStepCount = 7;
    gBuildTeam1Count = 5;
    for (int i = 0; i <= 17; ++i) {
        gBuildTeam1List[i] = 3;
        gBuildTeam1Map[i] = 2;
        gBuildTeam2List[i] = 4;
        gBuildTeam2Map[i] = 1;
    }
    ThemeDataLoad(n);
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_TRUE(probe::PlayerAt(1, 7, 12, 21.64f, 0, 180));
    EXPECT_TRUE(probe::PlayerAt(2, 11, 100, -9, 11, 0));
    EXPECT_EQ(probe::SectionTitle(25), U("3-5-2システム"));
    EXPECT_EQ(gBuildMode, 0);

    // The default scene is built by another call, so it gets the same check: despite a base of 30
    // its key points are 0, 50 and 100, and the mode is back at 0.
    gBuildMode = 1;
    gBuildStepBase = 30;
    GameDefaultDataMake();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(gBuildMode, 0);
}

TEST_F(GameDispatch, KeyWithoutContentShowsTheDefaultScene)
{
    ListBuiltins();
    // Basic44202 does exist as a strategy-board sample, but the area here is still "Senjutu", so
    // it counts as a key without content like the other two.
    for (const char* key : {"SakusenThrowIn01", "NoSuchLesson", "Basic44202"}) {
        const short n = AddEntry(QString::fromLatin1(key), QStringLiteral("PAT"));
        ThemeDataLoad(n);
        // The fallback replaces the header too: the open scene carries the default scene's ID, not
        // the key of the entry that was asked for.
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System44201")) << key;
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100})) << key;
        EXPECT_TRUE(probe::PlayerAt(2, 7, 0, -20, 6, 0)) << key;
        EXPECT_EQ(gReadOnlyScene, 1);
    }
}

TEST_F(GameDispatch, DefaultSceneOfTheTacticsArea)
{
    for (short category : {short(11), short(2)}) {
        gGameCategory = category;
        // Set anew in each round, since otherwise the second category would find System44201 left
        // by the first and pass without a build.
        gSceneHeader.Scene_ID = QStringLiteral("SomethingElse");
        GameDefaultDataMake();
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System44201")) << category;
        EXPECT_EQ(Trim(gSceneHeader.dt033), QStringLiteral("System,Basic1"));
        EXPECT_EQ(Trim(gSceneHeader.dt023), U("4-4-2システム"));
        EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0, 50, 100}));
        EXPECT_TRUE(probe::PlayerPosAt(1, 7, 25, 17.5f, 4));  // recomputed between 0 and 50
    }
    // Another area builds nothing.
    gGameCategory = 11;
    // The loop has left a scene with key points 0, 50 and 100, so the single key point 0 below
    // shows that the old scene is cleared even when nothing is built.
    gMenuArea = QStringLiteral("Other");
    GameDefaultDataMake();
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    EXPECT_EQ(gTeam1Header[1].dt018, 0);
}

TEST_F(GameDispatch, StrategyBoardSamplesAreBuiltByKeyInTheirCategory)
{
    gMenuArea = QStringLiteral("Sakusen");
    gBuildMode = 1;  // left on by an earlier merge build
    gBuildStepBase = 90;
    // The list is reversed, slot 0 holding 17 and slot 17 holding 0, so a build that still
    // followed it would not give the expected players.
    for (int i = 0; i <= 17; ++i)
        gBuildTeam1List[i] = 17 - i;
    EXPECT_TRUE(SakusenDataRun(QStringLiteral("Basic44202")));
    EXPECT_EQ(probe::KeyPoints(), (std::vector<int>{0}));
    // The only key point is 0, yet the player is looked up at step 100: the later steps must be
    // filled as well.
    EXPECT_TRUE(probe::PlayerAt(1, 2, 100, 33.14614f, 17.88307f, 180));
    EXPECT_EQ(Trim(gTeam1Header[7].dt006), U("1:ボランチ"));

    // The key was built a moment ago in category 11. Here the call must return false and also
    // remove that scene, so a failed run leaves no old players on the pitch.
    for (short category : {short(8), short(5), short(3)}) {
        gGameCategory = category;
        EXPECT_FALSE(SakusenDataRun(QStringLiteral("Basic44202"))) << category;
        EXPECT_EQ(gTeam1Header[7].dt018, 0) << "the scene is left cleared";
    }
    gGameCategory = 11;
    // Keys match by exact case, and the key of a tactics lesson is not accepted as a sample.
    EXPECT_FALSE(SakusenDataRun(QStringLiteral("basic44202")));
    EXPECT_FALSE(SakusenDataRun(QStringLiteral("System44201")));

    // Opened from the strategy board's list; a lesson is not built there.
    const short model = AddEntry(QStringLiteral("Basic44202"), QStringLiteral("MODEL"));
    // The area is still "Sakusen" and the category is 11 again; both are needed for the entry to
    // lead to the sample.
    ThemeDataLoad(model);
    EXPECT_EQ(gDataSource, 21);
    EXPECT_TRUE(probe::PlayerAt(1, 11, 50, 5.333086f, -4.133243f, 180));
}

TEST_F(GameDispatch, SampleListOfTheCategory)
{
    int runs = 0;
    RegisterSakusenSampleList(11, [&runs] { ++runs; });
    gMenuArea = QStringLiteral("Sakusen");
    GameSampleHeaderSet();
    EXPECT_EQ(runs, 1);
    // Only category 11 has a list registered, so the calls for 2 and 8 run nothing and the counter
    // stays at 1.
    gGameCategory = 2;
    GameSampleHeaderSet();
    gGameCategory = 8;
    GameSampleHeaderSet();
    EXPECT_EQ(runs, 1);
}

TEST_F(GameDispatch, StoredEntriesAreReadFromTheirDatabase)
{
    // A user scene with its header and one key point row.
    NewSceneHeader();
    gSceneHeader.Scene_ID = QStringLiteral("GmScUser1");
    gSceneHeader.Game_ID = QStringLiteral("GameTacticsDispatch");
    // These three values come back after loading: 7.5 as the scene's seconds, 68 as the pitch
    // length and 50 as its width.
    gSceneHeader.dt007 = 7.5;
    gSceneHeader.dt019 = 68;
    gSceneHeader.dt020 = 50;
    InsertSceneHeader();
    // The list is emptied so that the entry found next can only come from the database.
    gSceneCount = 0;
    gSceneList.Redim(0);
    LoadSceneHeaders(QStringLiteral(" ORDER BY PwData05Tbl01_dt002 "), 0);
    ASSERT_EQ(gSceneCount, 1);
    // Preset to what a built-in scene leaves behind, so the zeros below prove that loading a
    // stored scene resets both.
    gReadOnlyScene = 1;
    gDataSource = 21;
    ThemeDataLoad(1);
    EXPECT_EQ(gDataSource, 0);
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_DOUBLE_EQ(gSceneSeconds, 7.5);
    EXPECT_FLOAT_EQ(gPitchLength, 68.0f);
    EXPECT_FLOAT_EQ(gPitchWidth, 50.0f);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("GmScUser1"));
}

// Nothing is wired: the viewer's entry loading, the store's strategy-board
// list and its default scene reach the dispatch on their own.
TEST_F(GameDispatch, StoreAndViewerReachTheDispatchDirectly)
{
    ListBuiltins();
    const short n = EntryOf(QStringLiteral("System25301"));
    ViewerThemeDataLoad(n);
    EXPECT_EQ(gSceneListIndex, n);
    EXPECT_EQ(gDataSource, 21);
    EXPECT_TRUE(probe::PlayerAt(1, 9, 50, 11, 16, 180));

    int runs = 0;
    RegisterSakusenSampleList(11, [&runs] { ++runs; });
    const QString menuArea = gMenuArea;
    // The area is switched for this one call only. It must be restored before the combo is filled,
    // because the default scene is built for the tactics area and not for "Sakusen".
    gMenuArea = QStringLiteral("Sakusen");
    LoadSceneList();
    gMenuArea = menuArea;
    EXPECT_EQ(runs, 1);

    // Filling the combo must reach the default scene without selecting an item, so any selection
    // fails the test.
    struct NoCombo : SceneCombo {
        void Clear() override {}
        int AddItem(const QString&, int) override { return 0; }
        void SelectItem(int) override { ADD_FAILURE() << "a scene was chosen"; }
    } combo;
    // A theme list that is meant to match no entry, which leaves the default scene as the only
    // thing to show.
    gSelThemeList = QStringLiteral("#no theme#");
    ViewerFillSceneCombo(combo, QStringLiteral("Unknown"));
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("System44201"));
}
