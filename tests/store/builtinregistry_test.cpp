/*
 * Checks how built-in lessons are listed and built from procedures registered under a key.
 * PlayDataMakeSample() runs the registered headers of the category in force and appends them to
 * gSceneList; PlayDataSetAll() runs the build procedure named by gSceneHeader.Scene_ID. The tests
 * register small fakes in place of real lessons and then read the global scene state. Registry and
 * scene state are shared by the whole process, so the fixture clears both around each test.
 */
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Starts each test in the eleven-a-side category, 11, with an empty registry. Tests for other
// categories change gGameCategory themselves.
class BuiltinRegistry : public ::testing::Test {
protected:
    // The reset comes first, because it would otherwise undo the settings made below it.
    void SetUp() override
    {
        kv::test::ResetProgramState();
        ClearBuiltinRegistry();
        gInstallationId = QStringLiteral("T01");
        gMenuArea = QStringLiteral("Senjutu");
        gGameCategory = 11;
    }
    // Build fakes hold a pointer to this fixture, so they have to leave the registry before it is
    // destroyed.
    void TearDown() override
    {
        ClearBuiltinRegistry();
        kv::test::ResetProgramState();
    }

    // Fake content: a header procedure that names the scene after its key.
    static void fakeHeader(const QString& key)
    {
        // The key is captured by value, since the procedure runs long after this function has
        // returned.
        RegisterBuiltinHeader(key, [key] {
            GameSceneDataSet(key, key + QStringLiteral(" title"), QStringLiteral("subject"), 6.0, 100, 0);
        });
    }

    // The scene list counts from 1. Ids are trimmed because they may be padded with blanks.
    QStringList listedKeys() const
    {
        QStringList out;
        for (int i = 1; i <= gSceneCount; ++i)
            out << Trim(gSceneList[i].Scene_ID);
        return out;
    }

    // Keys of the build procedures that ran, in running order.
    QStringList built;
    void fakeBuild(const QString& key)
    {
        RegisterBuiltinBuild(key, [this, key] { built << key; });
    }
};

TEST_F(BuiltinRegistry, RegisteredHeadersFollowTheCatalogueOrderNotTheRegistrationOrder)
{
    // "Bogus" is not in the catalogue and must never be listed. The others are registered in a
    // different order from the one expected below.
    for (const char* k : {"WallPass01", "Bogus", "SakusenThrowIn01", "Space01", "System01"})
        fakeHeader(QString::fromLatin1(k));
    // Count and list size are set together, since new entries go in behind the count. The two
    // blank ids expected below are these scenes, left in place.
    gSceneCount = 2;  // two database scenes gathered before
    gSceneList.Redim(2);

    PlayDataMakeSample();

    // The throw-in strategy board is no lesson: even with a header it is
    // listed only by the strategy board.
    EXPECT_EQ(listedKeys(), (QStringList{"", "", "System01", "Space01", "WallPass01"}));
    // Two earlier scenes plus three lessons put "WallPass01" at index 5.
    const SceneListEntry& e = gSceneList[5];
    EXPECT_EQ(Trim(e.dt034), QStringLiteral("PAT"));
    EXPECT_EQ(Trim(e.dt023), QStringLiteral("WallPass01 title"));
    EXPECT_EQ(e.dt007, 6.0);
    // A new header's values under what the header procedure wrote.
    EXPECT_EQ(e.dt009, 1);
    EXPECT_EQ(e.dt021, 2);
    // The current header holds the last registered header.
    EXPECT_EQ(gSceneHeader, e);
}

TEST_F(BuiltinRegistry, EveryCatalogueKeyRegisteredGivesTheCategoryCounts)
{
    struct Case {
        short category;
        int count;
        const char* first;
        const char* last;
    };
    // Number of lessons per category, with the first and last key as a check on the order.
    // Category 2 has no list of its own, so its keys are null and are not read.
    const Case cases[] = {
        {11, 35, "System01", "OffsideTrap02"},
        {5, 12, "FsSystemAll", "FsWallPass01"},
        {8, 4, "M8System23201", "Coaching01"},
        {3, 6, "BsSystemAll", "BsSystem4001"},
        {2, 0, nullptr, nullptr},
    };
    // Headers of all four categories are registered at once, so a correct count also proves that
    // lessons of other categories are left out.
    for (short c : {11, 8, 5, 3})
        for (const BuiltinThemeEntry& entry : BuiltinThemeEntries(c))
            for (const QString& key : entry.keys)
                fakeHeader(key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // PlayDataMakeSample() appends, so without this reset the counts would add up from round
        // to round.
        gSceneCount = 0;
        gSceneList.Redim(0);
        gGameCategory = c.category;
        PlayDataMakeSample();
        // Must stop the test on a mismatch, because the count is used as an index below.
        ASSERT_EQ(gSceneCount, c.count);
        if (c.count > 0) {
            EXPECT_EQ(Trim(gSceneList[1].Scene_ID), QString::fromLatin1(c.first));
            EXPECT_EQ(Trim(gSceneList[c.count].Scene_ID), QString::fromLatin1(c.last));
        }
    }
}

// One header, registered once, is listed twice: under category 8 it gets 68 by 50, under category
// 11 it gets 105 by 68. The pitch therefore comes from the category at listing time, not from
// registration.
TEST_F(BuiltinRegistry, SharedLessonTakesThePitchOfTheCategoryInForce)
{
    fakeHeader(QStringLiteral("Space01"));
    gGameCategory = 8;
    PlayDataMakeSample();
    gGameCategory = 11;
    PlayDataMakeSample();
    ASSERT_EQ(gSceneCount, 2);
    EXPECT_EQ(gSceneList[1].dt019, 68.0f);
    EXPECT_EQ(gSceneList[1].dt020, 50.0f);
    EXPECT_EQ(gSceneList[2].dt019, 105.0f);
    EXPECT_EQ(gSceneList[2].dt020, 68.0f);
}

TEST_F(BuiltinRegistry, OnlyTheMatchingBuildRunsAndTheIdIsTrimmed)
{
    for (const char* k : {"System01", "WallPass01", "WallPass02", "FsWallPass01"})
        fakeBuild(QString::fromLatin1(k));
    struct Case {
        short category;
        const char* id;
        QStringList expected;
    };
    // The match is exact in upper and lower case once the padding is off. An id without a match
    // runs nothing and raises no error.
    const Case cases[] = {
        {11, "WallPass01      ", {"WallPass01"}},
        {11, "wallpass01", {}},
        {11, "FsWallPass01", {}},  // not in the eleven-a-side list
        {5, "FsWallPass01 ", {"FsWallPass01"}},
        {2, "System01", {"System01"}},  // the plain grid runs the eleven-a-side list
        {11, "Unknown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        built.clear();
        gGameCategory = c.category;
        // Padded to 35 characters like a fixed-width field; the build has to trim it both for the
        // lookup and in the header itself.
        gSceneHeader.Scene_ID = PadTo(QString::fromLatin1(c.id), 35);
        PlayDataSetAll();
        EXPECT_EQ(built, c.expected);
        EXPECT_EQ(gSceneHeader.Scene_ID, Trim(QString::fromLatin1(c.id)));
    }
}

// These four keys can be built but do not appear in the lesson list, so a scene that already
// carries such an id still opens.
TEST_F(BuiltinRegistry, UnregisteredLessonsOfTheBuildListStillBuildByKey)
{
    for (const char* k : {"System42401", "System36101", "FsRotationMigi02", "FsRotationHidari02"})
        fakeBuild(QString::fromLatin1(k));
    gSceneHeader.Scene_ID = QStringLiteral("System36101");
    PlayDataSetAll();
    gGameCategory = 5;
    gSceneHeader.Scene_ID = QStringLiteral("FsRotationHidari02");
    PlayDataSetAll();
    EXPECT_EQ(built, (QStringList{"System36101", "FsRotationHidari02"}));
    // They register no header.
    gSceneCount = 0;
    gSceneList.Redim(0);
    PlayDataMakeSample();
    EXPECT_EQ(gSceneCount, 0);
}

// "System01" is first in its category, so its error ends the listing before the working
// "System44201" header is reached and the count stays 0.
TEST_F(BuiltinRegistry, AFailingProcedureReachesTheCaller)
{
    RegisterBuiltinHeader(QStringLiteral("System01"), [] { throw AppError(5, QStringLiteral("broken")); });
    fakeHeader(QStringLiteral("System44201"));
    EXPECT_THROW(PlayDataMakeSample(), AppError);
    EXPECT_EQ(gSceneCount, 0);

    RegisterBuiltinBuild(QStringLiteral("Space01"), [] { throw AppError(5, QStringLiteral("broken")); });
    gSceneHeader.Scene_ID = QStringLiteral("Space01");
    EXPECT_THROW(PlayDataSetAll(), AppError);
}

TEST_F(BuiltinRegistry, BuildWritesTheCurrentScene)
{
    RegisterBuiltinHeader(QStringLiteral("WallPass01"), [] {
        GameSceneDataSet(QStringLiteral("WallPass01"), QStringLiteral("壁パス"), QStringLiteral("基本"), 8.0, 100, 0);
    });
    RegisterBuiltinBuild(QStringLiteral("WallPass01"), [] {
        TimeKeyData(40, 0, 3.0f, QString(), QString());
        BallPosData(40, 12.5f, -3.0f, QStringLiteral("Blue"), QString(), QString());
    });
    // The arrays are sized before the build, which writes at time 40.
    ClearTimePoints(100);
    ClearBallFrames(100);
    // Runs the header procedure alone and so puts the id into gSceneHeader, where PlayDataSetAll()
    // looks for it. For a key without a header it returns false, as the last check shows.
    ASSERT_TRUE(RegisterBuiltinSceneEntry(QStringLiteral("WallPass01")));
    PlayDataSetAll();
    EXPECT_EQ(gTimePoints[40].dt002, 1);
    EXPECT_EQ(gBallFrames[40].dt003, 12.5f);
    EXPECT_EQ(gBallFrames[40].dt004, -3.0f);
    EXPECT_FALSE(RegisterBuiltinSceneEntry(QStringLiteral("WallPass02")));
}

TEST_F(BuiltinRegistry, BuildingLeavesTheChangedFlagAsItWas)
{
    // A player's curve marks the scene changed; a built-in scene still opens
    // unchanged, and a flag already set stays set.
    RegisterBuiltinBuild(QStringLiteral("Space01"), [] { Team1PlayerCurvePos(9, 20, -12, -6); });
    // The value 2 shows that the flag is put back exactly, not reduced to 0 or 1.
    for (short before : {0, 1, 2}) {
        gSceneDirty = before;
        gSceneHeader.Scene_ID = QStringLiteral("Space01");
        PlayDataSetAll();
        // Proves that the curve call really ran, so the unchanged flag below is not due to a build
        // that did nothing.
        EXPECT_EQ(gTeam1Motion(9, 20).dt010, 1);
        EXPECT_EQ(gSceneDirty, before);
    }
    gSceneDirty = 0;
    Team1PlayerCurvePos(9, 20, -12, -6);
    EXPECT_EQ(gSceneDirty, 1) << "outside a build the curve still marks the change";
}

}  // namespace
