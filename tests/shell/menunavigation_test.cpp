/*
 * Checks the menu's navigation rules through the program globals they write: a category option
 * sets the pitch, a control name is looked up and applied as caller, level and open mode, and a
 * direct entry clears the scene display state. Each test that writes these globals holds a
 * NavGuard, and known values go in before a call to tell a written global from one left alone. The
 * last tests drive the startup wait with small predicates and check the rounds it reports.
 */
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "shell/StartupWait.h"
#include "store/ThemeState.h"
#include "support/ProgramState.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {
// The reset sits in a destructor so that it also runs when a failed ASSERT returns from the test
// early; otherwise the changed globals would reach the next test.
struct NavGuard {
    ~NavGuard()
    {
        kv::test::ResetProgramState();
    }
};
}  // namespace

TEST(MenuCategory, EachOptionSetsItsCategoryAndPitch)
{
    NavGuard guard;
    struct Case {
        int option;
        short category;
        float length, width;
        const char* name;
    };
    // The option index is not the category: option 0 gives category 5 and option 3 gives category
    // 3. The ratio is length over width, so option 0 must give 40 / 20 = 2.
    const Case cases[] = {
        {0, 5, 40.0f, 20.0f, "フットサル"},
        {1, 8, 68.0f, 50.0f, "８人制ピッチ"},
        {2, 11, 105.0f, 68.0f, "標準ピッチ"},
        {3, 3, 37.0f, 28.0f, "ビーチサッカー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SetGameCategory(CategoryOfOption(c.option));
        EXPECT_EQ(gGameCategory, c.category);
        EXPECT_EQ(gPitchLength, c.length);
        EXPECT_EQ(gPitchWidth, c.width);
        EXPECT_EQ(gPitchName, QString::fromUtf8(c.name));
        EXPECT_EQ(gPitchRatio, c.length / c.width);
    }
    SetGameCategory(5);
    EXPECT_EQ(gPitchRatio, 2.0f);
    SetGameCategory(11);
    EXPECT_FLOAT_EQ(gPitchRatio, 105.0f / 68.0f);
}

TEST(MenuCategory, OnlyElevenASideOffersTheLevelEntries)
{
    EXPECT_TRUE(LevelEntriesOffered(11));
    for (short c : {3, 5, 8})
        EXPECT_FALSE(LevelEntriesOffered(c)) << c;
}

namespace {
// Distinct values, so an entry that leaves a global alone is seen to.
void setSentinels()
{
    // Level 9, exercise type 7 and open mode 9 are values no entry in the table below writes, so
    // finding them after a call means the entry did not touch them.
    gEditorCaller = gPitchViewerCaller = gBoardCaller = gGamePlayerCaller = QStringLiteral("prev");
    gOperationLevel = 9;
    gMarkerSizeClass = 3;
    gExerciseType = 7;
    gSceneOpenMode = 9;
}
}  // namespace

TEST(MenuEntries, EachEntrySetsItsNavigationState)
{
    NavGuard guard;
    const QString menu = QStringLiteral("frmMainMenu");
    const QString blank = QStringLiteral(" ");
    const QString prev = QStringLiteral("prev");
    struct Case {
        const char* control;
        const char* form;
        QString editor, viewer, board, player;
        short level, marker, exercise, openMode;
    };
    // A row repeats the sentinel wherever its entry must leave a global alone. For btnTactics_1
    // only the viewer caller (a single space, not an empty string), the level (2) and the marker
    // class (1) change. In the rows that set a level from 1 to 3, level and marker class add up to
    // 3.
    const Case cases[] = {
        {"btnTmake_0", "frmAnimationMake", menu, prev, prev, prev, 0, 3, 7, 2},
        {"btnTmake_1", "frmTacticsMenu", blank, prev, prev, prev, 1, 2, 7, 9},
        {"btnTactics_0", "frmAnimationPitch", prev, menu, prev, prev, 0, 3, 7, 2},
        {"btnTactics_1", "frmTacticsMenu", prev, blank, prev, prev, 2, 1, 7, 9},
        {"btnTactics_2", "frmTacticsMenu", prev, blank, prev, prev, 3, 0, 7, 9},
        {"btnTboard_0", "frmTboardCtrl", prev, prev, prev, prev, 1, 2, 0, 9},
        {"btnTboard_1", "frmTboardCtrl", prev, prev, prev, prev, 2, 1, 1, 9},
        {"btnTboard_2", "frmTboardCtrl", prev, prev, prev, prev, 3, 0, 2, 9},
        {"btnTboard_3", "frmSimpleTboard", prev, prev, menu, QStringLiteral("frmSimpleTboard"), 0, 3, 3, 2},
        {"btnTboard_4", "frmSimpleTboard", prev, prev, menu, QStringLiteral("frmSimpleTboard"), 0, 3, 4, 2},
        {"Command2", "frmShootShutter", prev, prev, prev, prev, 9, 3, 7, 2},
        {"Command3", "frmPassAnalysis", prev, prev, prev, prev, 9, 3, 7, 6},
        {"Command4", "frmReflexesTest1", prev, prev, prev, prev, 9, 3, 7, 9},
        {"Command5", "frmDigitizer", prev, prev, prev, prev, 9, 3, 7, 9},
        {"Command6", "frmVisionMenu", prev, prev, prev, prev, 9, 3, 7, 9},
        {"Command7", "frmSokudokuKanji", prev, prev, prev, prev, 9, 3, 10, 9},
        {"Command8", "frmDbCheck", prev, prev, prev, prev, 9, 3, 7, 9},
    };
    // With equal sizes required, a menu entry added without a row here fails the test.
    ASSERT_EQ(MenuEntries().size(), qsizetype(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Needed for each row: btnTmake_0 leaves open mode 2 behind, and btnTmake_1 after it
        // expects an untouched 9.
        setSentinels();
        const MenuEntry* e = FindMenuEntry(QString::fromLatin1(c.control));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->form, QString::fromLatin1(c.form));
        ASSERT_TRUE(MenuEntrySet(e->control));
        EXPECT_EQ(gEditorCaller, c.editor);
        EXPECT_EQ(gPitchViewerCaller, c.viewer);
        EXPECT_EQ(gBoardCaller, c.board);
        EXPECT_EQ(gGamePlayerCaller, c.player);
        EXPECT_EQ(gOperationLevel, c.level);
        EXPECT_EQ(gMarkerSizeClass, c.marker);
        EXPECT_EQ(gExerciseType, c.exercise);
        EXPECT_EQ(gSceneOpenMode, c.openMode);
    }
}

TEST(MenuEntries, HideOrderAndTipsByGroup)
{
    for (const MenuEntry& e : MenuEntries()) {
        SCOPED_TRACE(e.control.toStdString());
        const bool board = e.control.startsWith(u"btnT");
        if (e.control == u"Command8")
            EXPECT_EQ(e.hide, MenuHide::Never);
        else
            EXPECT_EQ(e.hide, board ? MenuHide::BeforeTarget : MenuHide::AfterTarget);
    }
    const QString one = QStringLiteral("１つのデータで１つのアニメーションを扱います。");
    const QString many = QStringLiteral("１つのデータで複数のアニメーションが可能です。");
    EXPECT_EQ(FindMenuEntry(QStringLiteral("btnTmake_0"))->tip, one);
    EXPECT_EQ(FindMenuEntry(QStringLiteral("btnTmake_1"))->tip, one);
    for (const char* c : {"btnTactics_0", "btnTactics_1", "btnTactics_2"})
        EXPECT_EQ(FindMenuEntry(QString::fromLatin1(c))->tip, many) << c;
    EXPECT_TRUE(FindMenuEntry(QStringLiteral("btnTboard_0"))->tip.isEmpty());
}

TEST(MenuEntries, UnknownControlChangesNothing)
{
    NavGuard guard;
    setSentinels();
    // The btnTboard controls run from 0 to 4, so 5 is the first index past them. An unknown name
    // must return false and leave the sentinels standing.
    EXPECT_FALSE(MenuEntrySet(QStringLiteral("btnTboard_5")));
    EXPECT_FALSE(MenuEntrySet(QStringLiteral("btnEnd")));
    EXPECT_EQ(gExerciseType, 7);
    EXPECT_EQ(gOperationLevel, 9);
}

TEST(MenuEntries, DirectEntryResetGivesAVerticalPitchOpenedNormallyAtLevelZero)
{
    NavGuard guard;
    // Both passes start from the same dirty state, set anew inside the loop, so the second cannot
    // pass on what the first one cleared.
    for (bool withBuilder : {false, true}) {
        SCOPED_TRACE(withBuilder);
        setSentinels();
        gPitchView.gPitchOrientation = 0;
        gBuildMode = 1;
        gThemeNo = 12;
        gOverlayKind = 21;
        gPitchColorScheme = 0;
        gPitchColors.gPitchLineColor = QColor(50, 50, 50);
        OverlayFlags& f = gOverlayFlags;
        // This loop takes addresses because it writes the flags; the check after the reset only
        // reads them. The same twelve flags stand in both lists, so a new overlay switch is
        // covered only when added to both.
        for (short* on : {&f.gDefenseLineOn, &f.gViewLineOn, &f.gOffsideOn1, &f.gOffsideOn2, &f.gShotLinesOn,
                          &f.gCompactOn, &f.gFreeSpacesOn, &f.gLinkLinesOn, &f.gCoachWordsOn, &f.gBallCourseOn,
                          &f.gTriangleOn1, &f.gTriangleOn2})
            *on = 1;
        f.gAreaTeam = 2;
        gSceneHeader.dt023 = QStringLiteral("前の場面");
        DirectEntryReset(withBuilder);
        EXPECT_EQ(gPitchView.gPitchOrientation, 1);
        EXPECT_EQ(gPitchColorScheme, 2);
        EXPECT_EQ(gPitchColors.gPitchLineColor, QColor(255, 255, 255));
        for (short on : {f.gDefenseLineOn, f.gViewLineOn, f.gOffsideOn1, f.gOffsideOn2, f.gShotLinesOn, f.gCompactOn,
                         f.gFreeSpacesOn, f.gLinkLinesOn, f.gCoachWordsOn, f.gBallCourseOn, f.gTriangleOn1,
                         f.gTriangleOn2})
            EXPECT_EQ(on, 0);
        EXPECT_EQ(f.gAreaTeam, 2);  // not an overlay switch
        EXPECT_EQ(gThemeNo, 0);
        EXPECT_EQ(gOverlayKind, 0);
        EXPECT_EQ(gSceneOpenMode, 2);
        EXPECT_EQ(gOperationLevel, 0);
        EXPECT_EQ(gMarkerSizeClass, 3);  // direct entries keep the marker size
        // With true the build mode goes from 1 to 0 and the scene text is emptied; with false both
        // keep what was set above.
        EXPECT_EQ(gBuildMode, withBuilder ? 0 : 1);
        EXPECT_EQ(gSceneHeader.dt023.isEmpty(), withBuilder);
    }
}

TEST(MenuEntries, OnlyTheTacticsDirectEntriesResetTheBuilder)
{
    NavGuard guard;
    struct Case {
        const char* control;
        bool resets;
    };
    for (const Case c : {Case{"btnTmake_0", true}, Case{"btnTactics_0", true}, Case{"btnTboard_3", false},
                         Case{"btnTboard_4", false}}) {
        SCOPED_TRACE(c.control);
        // Set again for each control, as btnTmake_0 clears both values before the next one runs.
        gBuildMode = 1;
        gSceneHeader.dt023 = QStringLiteral("前の場面");
        MenuEntrySet(QString::fromLatin1(c.control));
        EXPECT_EQ(gBuildMode, c.resets ? 0 : 1);
        EXPECT_EQ(gSceneHeader.dt023.isEmpty(), c.resets);
    }
}

TEST(StartupWait, NeverAnsweredRunsExactlyTheRoundLimit)
{
    int polls = 0;
    QElapsedTimer t;
    t.start();
    // The last argument is the pause per round in milliseconds, so 51 rounds take at least 102 ms.
    // More than 51 polls means the predicate is asked more often than once a round.
    const int rounds = WaitForStartupAnswer([&] { ++polls; return false; }, kStartupWaitRounds, 2);
    EXPECT_EQ(rounds, 51);
    EXPECT_GE(t.elapsed(), 51 * 2);
    EXPECT_GT(polls, 51);
}

TEST(StartupWait, AnswerArrivingThroughEventsEndsTheWaitAtOnce)
{
    bool answered = false;
    // The answer comes as an event, so it arrives only if the wait processes events.
    // The first round's events bring it; the wait ends in that round.
    QTimer::singleShot(0, [&] { answered = true; });
    const int rounds = WaitForStartupAnswer([&] { return answered; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(rounds, 1);
}

TEST(StartupWait, AnswerAlreadyThereRunsNoRound)
{
    // Zero rounds means the predicate is asked before the first round starts.
    EXPECT_EQ(WaitForStartupAnswer([] { return true; }), 0);
}
