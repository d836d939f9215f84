/*
 * Tests how scene headers move between the working header gSceneHeader, the list gSceneList and
 * the combo box that offers them. The first fixture checks the copies in both directions, the
 * changes made when an entry is picked, and the emptying of the scene tables. The second fills
 * small databases and a built-in registry, gathers the list with LoadSceneList or FillSceneCombo,
 * and compares its content and order. Nearly all of this works on global state, so both fixtures
 * reset the program state before and after each test, and a test sets category, area and theme
 * before it loads.
 */
#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "app/AppState.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSchema.h"
#include "store/SampleDispatch.h"
#include "store/StoreState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"
#include "store/ThemeState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

class SceneListCopies : public ::testing::Test {
protected:
    // The installation id and area are set after the reset, which would otherwise be free to undo
    // them.
    void SetUp() override
    {
        kv::test::ResetProgramState();
        gInstallationId = QStringLiteral("T01");
        gMenuArea = QStringLiteral("Senjutu");
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // Builds the header through gSceneHeader, so a call overwrites the working header; a test that
    // needs it must assign the result back. The numbers and texts differ from what a pick writes,
    // which lets the pick test see each replacement, for example dt009 going from 3 to 1. Texts
    // are padded to a fixed width, because the tests compare whole strings, blanks included.
    static SceneHeader sampleHeader()
    {
        NewSceneHeader();
        SceneHeader h = gSceneHeader;
        h.Scene_ID = PadTo(QStringLiteral("GmScT01240305070809"), 35);
        h.Game_ID = PadTo(QStringLiteral("GameTacticsT01"), 35);
        h.dt001 = 7;
        h.dt002 = 7.1f;
        h.dt023 = PadTo(QStringLiteral("名前"), 60);
        h.dt024 = PadTo(QStringLiteral("主題"), 60);
        // Zero is the one play time that a pick replaces, here by 5.0.
        h.dt007 = 0;
        h.dt009 = 3;
        h.dt021 = 9;
        h.dt022 = 4;
        h.dt030 = 1;
        h.dt031 = 1;
        h.dt034 = PadTo(QStringLiteral("PwData"), 40);
        h.dt035 = PadTo(QStringLiteral("x"), 40);
        h.dt042 = 2;
        h.dt043 = QStringLiteral("８人制ピッチ");
        h.dt049 = 5;
        h.dt053 = 1.25f;
        h.dt055 = PadTo(QStringLiteral("T01"), 250);
        return h;
    }
};

TEST_F(SceneListCopies, AnAppendedEntryGivesBackTheHeaderFieldForField)
{
    const SceneHeader h = sampleHeader();
    gSceneHeader = h;
    // Two appends give entries 1 and 2 the same content, so the check on entry 1 also shows that a
    // later append leaves earlier entries alone.
    AppendSceneListEntry();
    AppendSceneListEntry();
    ASSERT_EQ(gSceneCount, 2);
    // The working header is emptied first, so equality with h can only come from the list entry.
    gSceneHeader = SceneHeader{};
    SceneTblToSceneData(1);
    EXPECT_EQ(gSceneHeader, h);
    // Entries count from 1; slot 0 exists but must keep its default value.
    EXPECT_EQ(gSceneList[0], SceneListEntry{});
}

TEST_F(SceneListCopies, TheTwoHalvesCopyTheirOwnFields)
{
    // The entry is made by hand, since the append would run both halves at once and hide which of
    // them copied a field.
    gSceneList.Redim(1);
    gSceneCount = 1;
    gSceneHeader = sampleHeader();
    SceneDataToSceneTbl01(1);
    EXPECT_EQ(gSceneList[1].Scene_ID, gSceneHeader.Scene_ID);
    EXPECT_EQ(gSceneList[1].dt023, gSceneHeader.dt023);
    EXPECT_EQ(gSceneList[1].dt002, 7.1f);
    // dt024 and dt053 belong to the second half, so they must still hold their defaults after the
    // first.
    EXPECT_EQ(gSceneList[1].dt024, QString());
    EXPECT_EQ(gSceneList[1].dt053, 0.0f);

    // Cleared again so that nothing left by the first half can pass for work of the second.
    gSceneList[1] = SceneListEntry{};
    SceneDataToSceneTbl02(1);
    EXPECT_EQ(gSceneList[1].Scene_ID, QString());
    EXPECT_EQ(gSceneList[1].dt001, 0);
    EXPECT_EQ(gSceneList[1].dt024, gSceneHeader.dt024);
    EXPECT_EQ(gSceneList[1].dt053, 1.25f);
}

TEST_F(SceneListCopies, AnIndexOutsideTheListShowsBothMessagesAndCopiesNothing)
{
    test::ScriptedDialogs dialogs;
    gSceneHeader = sampleHeader();
    // The list is empty after the reset, so index 3 is out of range. Each half reports its own
    // error and returns, which is why two messages appear in call order; the copy back to the
    // header throws instead.
    SceneDataToSceneTbl(3);
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("SceneDataToSceneTbl01エラー"), QStringLiteral("SceneDataToSceneTbl02エラー")}));
    // A failed copy must not enlarge the list to make the index fit.
    EXPECT_EQ(gSceneList.UpperBound(), 0);
    EXPECT_THROW(SceneTblToSceneData(3), AppError);
}

TEST_F(SceneListCopies, AppendingBeyondTheLimitFailsAndKeepsTheCount)
{
    // 32767 is the largest value of a signed 16-bit count. Only the count is set, not the list
    // size, so the append has to check the count and fail before it changes it.
    gSceneCount = 32767;
    EXPECT_THROW(AppendSceneListEntry(), AppError);
    EXPECT_EQ(gSceneCount, 32767);
}

TEST_F(SceneListCopies, PickSetsTheWorkingFieldsOfANewHeader)
{
    struct Case {
        short category;
        const char* pitch;
        const char* expectedPitch;
    };
    // In category 11 the two small pitches give way to the standard one, while category 8 keeps
    // its own. The last row shows that category 11 leaves other pitch names as they are.
    const Case cases[] = {
        {11, "８人制ピッチ", "標準ピッチ"},
        {11, "フットサルピッチ", "標準ピッチ"},
        {8, "８人制ピッチ", "８人制ピッチ"},
        {11, "ビーチ", "ビーチ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // Empties the list so that the append makes entry 1 again in each round.
        gSceneCount = 0;
        gSceneList.Redim(0);
        SceneHeader h = sampleHeader();
        h.dt043 = QString::fromUtf8(c.pitch);
        gSceneHeader = h;
        AppendSceneListEntry();
        // The category is set after the append, so the pitch is decided by the category in force
        // at the pick, not when the entry was made.
        gGameCategory = c.category;
        PickSceneFromList(1);
        const SceneHeader& p = gSceneHeader;
        EXPECT_EQ(p.dt043, QString::fromUtf8(c.expectedPitch));
        // From here the checks compare with sampleHeader: 0 becomes 5.0, dt021 goes from 9 to 2,
        // dt022 from 4 to 0, and the texts dt034 and dt035 become 40 blanks. dt053 stays at 1.25,
        // showing that fields outside this set come over unchanged.
        EXPECT_EQ(p.dt007, 5.0);
        EXPECT_EQ(p.dt009, 1);
        EXPECT_EQ(p.dt021, 2);
        EXPECT_EQ(p.dt022, 0);
        EXPECT_EQ(p.dt030, 0);
        EXPECT_EQ(p.dt031, 0);
        EXPECT_EQ(p.dt034, QString(40, u' '));
        EXPECT_EQ(p.dt035, QString(40, u' '));
        EXPECT_EQ(p.dt042, 0);
        EXPECT_EQ(p.dt049, 0);
        EXPECT_EQ(p.dt053, 1.25f);
        // The entry itself is unchanged.
        EXPECT_EQ(gSceneList[1], h);
    }
    // A play time other than 0 is kept.
    gSceneList[1].dt007 = 2.5;
    PickSceneFromList(1);
    EXPECT_EQ(gSceneHeader.dt007, 2.5);
}

TEST_F(SceneListCopies, ResetAllSceneTablesNumbersEmptyPlayers)
{
    // The rosters are filled with default players first, so that blank names afterwards prove the
    // reset.
    DefaultTeam1Roster();
    DefaultTeam2Roster();
    // Slot 18 lies just past the 17 players that the reset empties, and must keep its text.
    gTeam1Header[18].dt006 = QStringLiteral("kept");
    gTimePoints[40].dt002 = 1;
    gLinkLines[3].dt002 = 1;
    ResetAllSceneTables();
    for (short team : {1, 2}) {
        for (int p = 1; p <= 17; ++p) {
            const PlayerHeaderRec& r = team == 1 ? gTeam1Header[p] : gTeam2Header[p];
            SCOPED_TRACE(p);
            EXPECT_EQ(Trim(r.dt001), QString());
            EXPECT_EQ(Trim(r.dt006), QString());
            EXPECT_EQ(r.dt002, team);
            EXPECT_EQ(r.dt003, p);
            EXPECT_EQ(r.dt004, static_cast<float>(p));
        }
    }
    EXPECT_EQ(gTeam1Header[18].dt006, QStringLiteral("kept"));
    EXPECT_EQ(gTimePoints[40].dt002, 0);
    // Point 0 remains a key point and section start even in an empty scene, while point 40 loses
    // its flag.
    EXPECT_EQ(gTimePoints[0].dt002, 1);
    EXPECT_EQ(gTimePoints[0].dt006, 1);
    EXPECT_EQ(gLinkLines[3].dt002, 0);
    // A cleared link line holds -1 in dt003, not 0.
    EXPECT_EQ(gLinkLines[3].dt003, -1);
}

// ---- The list gathered from the databases and the built-in content ------------

class FakeCombo final : public SceneCombo {
public:
    QStringList texts;
    QList<int> data;
    int current = -1;
    int clicks = 0;
    // Leaves clicks alone, so the counter covers all fills of one combo box.
    void Clear() override
    {
        texts.clear();
        data.clear();
        current = -1;
    }
    // Returns the zero-based position of the new item, the same numbering that SelectItem takes.
    int AddItem(const QString& text, int d) override
    {
        texts << text;
        data << d;
        return static_cast<int>(texts.size()) - 1;
    }
    // Counts the calls, so a test can tell one selection from none or from a repeated one.
    void SelectItem(int position) override
    {
        current = position;
        ++clicks;
    }
};

class SceneListGathering : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so it exists for as
    // long as the databases are in use.
    test::TempRoots roots;

    void SetUp() override
    {
        kv::test::ResetProgramState();
        ClearBuiltinRegistry();
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        gGameCategory = 11;
        gMenuArea = QStringLiteral("Senjutu");
        gThemeNo = -2;  // all own data
        OpenDatabases();
        // WallPass01 is registered first but the tests expect System01 first, so a list in plain
        // registration order would fail.
        for (const char* k : {"WallPass01", "System01"}) {
            const QString key = QString::fromLatin1(k);
            // The key is captured by value because the registry keeps the function beyond this
            // turn of the loop.
            RegisterBuiltinHeader(key, [key] {
                GameSceneDataSet(key, key, QStringLiteral("s"), 5.0, 100, 0);
                GameSceneDataControlSet(QStringLiteral("All"), key == u"System01" ? QStringLiteral("System,Basic")
                                                                                  : QStringLiteral("WallPass"),
                                        QString(40, u'0'), QStringLiteral("標準ピッチ"));
            });
        }
    }
    void TearDown() override
    {
        ClearBuiltinRegistry();
        kv::test::ResetProgramState();
    }

    // Stores one header row by way of gSceneHeader, which it overwrites. NormalizeSceneHeader must
    // come after the last assignment and before RowValues reads the fields for the insert.
    static void storeHeader(SceneDatabase& db, const QString& id, float order, const QString& themes,
                            const QString& gameId = QStringLiteral("GameTacticsT01"))
    {
        NewSceneHeader();
        gSceneHeader.Scene_ID = id;
        gSceneHeader.Game_ID = gameId;
        gSceneHeader.dt002 = order;
        gSceneHeader.dt023 = id + QStringLiteral(" name");
        gSceneHeader.dt033 = themes;
        NormalizeSceneHeader();
        const RowLayout<SceneHeader>& layout = SceneHeaderLayout();
        db.Exec(layout.insertSql, RowValues(layout, gSceneHeader));
    }

    // Joins each id with dt034, which tells the sources apart: Tactics for the user database,
    // PwData for the sample database and PAT for built-in content.
    static QStringList listed()
    {
        QStringList out;
        for (int i = 1; i <= gSceneCount; ++i)
            out << Trim(gSceneList[i].Scene_ID) + u'/' + Trim(gSceneList[i].dt034);
        return out;
    }
};

TEST_F(SceneListGathering, EmptyDatabasesListTheRegisteredBuiltInHeaders)
{
    LoadSceneList();
    EXPECT_EQ(listed(), (QStringList{"System01/PAT", "WallPass01/PAT"}));
}

TEST_F(SceneListGathering, DatabaseScenesComeFirstInDisplayOrder)
{
    // Stored with the higher display number first, so the expected order must come from dt002.
    // Sample1 has the lowest number of all, 1.0, yet follows both user scenes: sorting applies
    // within a source, not across them.
    storeHeader(gUserDb, QStringLiteral("GmScB"), 2.1f, QStringLiteral("WallPass"));
    storeHeader(gUserDb, QStringLiteral("GmScA"), 1.1f, QStringLiteral("System"));
    const QString samplePath = gDatabaseFolder + QStringLiteral("/sample.mdb");
    CreateMotionDatabase(gSampleDb, samplePath);
    storeHeader(gSampleDb, QStringLiteral("Sample1"), 1.0f, QStringLiteral("WallPass"));

    gSceneCount = 5;  // the old list is dropped
    LoadSceneList();
    EXPECT_EQ(listed(), (QStringList{"GmScA/Tactics", "GmScB/Tactics", "Sample1/PwData", "System01/PAT",
                                     "WallPass01/PAT"}));

    // A closed sample database is not queried.
    gSampleDb.Close();
    LoadSceneList();
    // The five entries less Sample1.
    EXPECT_EQ(gSceneCount, 4);
}

TEST_F(SceneListGathering, TheStrategyBoardListsItsSamplesInsteadOfTheLessons)
{
    gMenuArea = QStringLiteral("Sakusen");
    gGameCategory = 8;
    int samples = 0;
    // The function only counts and adds no entries, so the count of 0 below also shows that the
    // registered built-in headers are left out in this area.
    RegisterSakusenSampleList(8, [&] { ++samples; });
    RegisterSakusenSampleList(11, [] { ADD_FAILURE() << "another category's samples listed"; });
    LoadSceneList();
    // The registered function refers to the local counter, so it has to be dropped before the test
    // ends.
    ClearSampleDispatch();
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(gSceneCount, 0);
}

TEST_F(SceneListGathering, ComboOffersTheSelectionAndSelectsTheScene)
{
    storeHeader(gUserDb, QStringLiteral("GmScA"), 1.1f, QStringLiteral("System"));
    gSelThemeList = QStringLiteral("WallPass");
    FakeCombo combo;
    // A leftover item shows whether the fill clears the combo box first.
    combo.texts << QStringLiteral("old");
    FillSceneCombo(combo, QStringLiteral("WallPass01"));
    EXPECT_EQ(combo.texts, QStringList{QStringLiteral("WallPass01")});
    // The whole list is GmScA, System01, WallPass01. The theme drops the first two, so position 0
    // carries list index 3.
    EXPECT_EQ(combo.data, QList<int>{3});  // the entry's index in the whole list
    EXPECT_EQ(combo.current, 0);
    EXPECT_EQ(combo.clicks, 1);

    // The strategy board offers every entry of its kind.
    storeHeader(gUserDb, QStringLiteral("GmScT"), 1.5f, QStringLiteral("Other"), QStringLiteral("GameTboardT01"));
    // The theme is still WallPass while the scene has Other, so its appearance shows that this
    // area applies no theme filter.
    gMenuArea = QStringLiteral("Sakusen");
    FillSceneCombo(combo, QStringLiteral("GmScT"));
    EXPECT_EQ(combo.texts, QStringList{QStringLiteral("GmScT name")});
    EXPECT_EQ(combo.current, 0);
}

TEST_F(SceneListGathering, ComboWithoutTheSceneBuildsTheDefaultScene)
{
    // The lesson area's default scene is the category's default lesson.
    int defaults = 0;
    // The first function sets the header and the second counts the builds. The counter is captured
    // by reference, hence the ClearSampleDispatch below.
    RegisterDefaultLesson(11, [] { gSceneHeader.Scene_ID = QStringLiteral("DefaultLesson"); }, [&] { ++defaults; });
    gGameCategory = 11;
    gSelThemeList = QString();  // an empty key is in every theme list
    FakeCombo combo;
    FillSceneCombo(combo, QStringLiteral("Unknown"));
    // Both built-in scenes are offered, but neither has the wanted id, so nothing is selected and
    // the default scene is built once.
    EXPECT_EQ(combo.texts.size(), 2);
    EXPECT_EQ(combo.current, -1);
    EXPECT_EQ(combo.clicks, 0);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), QStringLiteral("DefaultLesson"));

    // An empty list leaves the combo box empty and builds nothing.
    ClearBuiltinRegistry();
    // The databases hold no scenes here, so clearing the registry empties the list; the build
    // count must stay at 1.
    FillSceneCombo(combo, QStringLiteral("Unknown"));
    ClearSampleDispatch();
    EXPECT_TRUE(combo.texts.isEmpty());
    EXPECT_EQ(defaults, 1);
}

}  // namespace
