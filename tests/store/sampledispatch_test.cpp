/*
 * Checks lookup tables that tie a category number, and for some entries a text key, to registered
 * callbacks. The tests register lambdas that record their calls in locals, run entries by number,
 * and compare both the returned bool and the recorded calls. Registrations are shared between
 * tests, so the fixture empties them around each one.
 */
#include "store/SampleDispatch.h"

#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {
class SampleDispatch : public ::testing::Test {
protected:
    void SetUp() override { ClearSampleDispatch(); }
    // The lambdas hold references to locals of the test body, so entries kept after it would
    // dangle.
    void TearDown() override { ClearSampleDispatch(); }
};
}  // namespace

TEST_F(SampleDispatch, SamplesBuildOnlyForTheirCategoryAndExactKey)
{
    std::vector<QString> ran;
    RegisterSakusenBuild(11, QStringLiteral("Sakusen01"), [&ran] { ran.push_back(QStringLiteral("11")); });
    RegisterSakusenBuild(8, QStringLiteral("M8Sakusen01"), [&ran] { ran.push_back(QStringLiteral("8")); });
    EXPECT_TRUE(RunSakusenBuild(11, QStringLiteral("Sakusen01")));
    // The key exists, but only under 11. The next two lookups differ from it by case and by one
    // trailing blank, so the match may neither fold nor trim.
    EXPECT_FALSE(RunSakusenBuild(8, QStringLiteral("Sakusen01")));
    EXPECT_FALSE(RunSakusenBuild(11, QStringLiteral("sakusen01")));
    EXPECT_FALSE(RunSakusenBuild(11, QStringLiteral("Sakusen01 ")));
    EXPECT_TRUE(RunSakusenBuild(8, QStringLiteral("M8Sakusen01")));
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("11"), QStringLiteral("8")}));
}

TEST_F(SampleDispatch, DefaultLessonOfEveryOtherCategoryIsElevenASide)
{
    std::vector<QString> ran;
    EXPECT_FALSE(RunDefaultLesson(11));
    RegisterDefaultLesson(11, [&ran] { ran.push_back(QStringLiteral("h11")); },
                          [&ran] { ran.push_back(QStringLiteral("b11")); });
    RegisterDefaultLesson(5, [&ran] { ran.push_back(QStringLiteral("h5")); },
                          [&ran] { ran.push_back(QStringLiteral("b5")); });
    // Nothing is registered for 2, so it borrows the pair of 11 and adds h11, b11; 5 runs its own
    // pair.
    EXPECT_TRUE(RunDefaultLesson(2));
    EXPECT_TRUE(RunDefaultLesson(5));
    EXPECT_FALSE(RunDefaultLesson(3)) << "beach soccer has its own default, not eleven-a-side's";
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("h11"), QStringLiteral("b11"), QStringLiteral("h5"),
                                         QStringLiteral("b5")}));

    int lists = 0;
    RegisterSakusenSampleList(3, [&lists] { ++lists; });
    RunSakusenSampleList(3);
    RunSakusenSampleList(11);
    EXPECT_EQ(lists, 1);
}

TEST_F(SampleDispatch, NewAnalysisRunsTheDefaultFormationUnderItsKeyAndKeepsItsOwnId)
{
    std::vector<QString> seen;
    RegisterNewSceneDefault(5, QStringLiteral("FsSystem12101"), [&seen] {
        // During the build the global header carries the registered key as its Scene_ID; the
        // caller's id returns afterwards.
        seen.push_back(gSceneHeader.Scene_ID);
        gSceneHeader.dt023 = QStringLiteral("touched");
    });
    gSceneHeader = SceneHeader{};
    gSceneHeader.Scene_ID = QStringLiteral("GmScOwn");
    gSceneHeader.dt023 = QStringLiteral("own");
    EXPECT_TRUE(BuildNewSceneDefault(5));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("FsSystem12101")}));
    EXPECT_EQ(gSceneHeader.Scene_ID, QStringLiteral("GmScOwn"));
    EXPECT_EQ(gSceneHeader.dt023, QStringLiteral("touched")) << "only the Scene_ID is put back";
    // No fallback to another category's formation.
    EXPECT_FALSE(BuildNewSceneDefault(3));
    EXPECT_FALSE(BuildNewSceneDefault(11));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(gSceneHeader.Scene_ID, QStringLiteral("GmScOwn"));
    // The fixture clears registrations only, so the global header is emptied by hand.
    gSceneHeader = SceneHeader{};
}
