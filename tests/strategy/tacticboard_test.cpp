/*
 * Exercises the strategy board, where ten tactics share one global array of time points: tactic t
 * owns points 10t to 10t + 9, and the first of them also carries its name, text and play time.
 * TacticsSelect sets the global range, the current point and the last stored point, and the store,
 * clear, load, step and play calls work on that selection, so their tests select a tactic first.
 * Placements are numbered 0 to 9 within a tactic, while gCurrentPoint holds the absolute point.
 */
#include "strategy/TacticBoard.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/BoardStepCopy.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/StoreState.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class TacticBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        // The arrays get their size before the defaults and the loop below write into them.
        DimMotionArrays();
        InitMotionDefaults();
        gMenuArea = QStringLiteral("Sakusen");
        gTacticNo = 0;
        gTacticLastPoint = 0;
        // Every tactic's first point a section start with its name.
        for (short t = 0; t < 10; ++t) {
            TimePointRec& r = gTimePoints[TacticFirstPoint(t)];
            r.dt002 = 1;
            r.dt006 = 1;
            // Names count from 1 while tactics count from 0: tactic 2 is called "T3".
            r.dt007 = QStringLiteral("T%1").arg(t + 1);
            r.dt010 = 1.0f;
        }
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }
    // Sets only the stored mark of the point and leaves gTacticLastPoint alone, so a test normally
    // calls it before TacticsSelect, which works that value out.
    static void store(short point) { gTimePoints[point].dt002 = 1; }
    test::TempRoots roots;
};

}  // namespace

TEST_F(TacticBoard, EveryTacticMapsToItsTenPointsAndColoursItsPlacementButtons)
{
    // Tactic t stores the placements k with (k + t) % 3 == 0 besides its first.
    for (short t = 0; t < 10; ++t)
        for (short k = 1; k <= 9; ++k)
            if ((k + t) % 3 == 0)
                store(PlacementPoint(t, k));
    for (short t = 0; t < 10; ++t) {
        SCOPED_TRACE(t);
        const TacticView view = TacticsSelect(t);
        EXPECT_EQ(gTacticNo, t);
        EXPECT_EQ(gStartPoint, 10 * t);
        EXPECT_EQ(gEndPoint, 10 * t + 9);
        EXPECT_EQ(gCurrentPoint, 10 * t);
        EXPECT_EQ(gEditFrame, 10 * t);
        EXPECT_EQ(gBoardPoint, 0);
        EXPECT_EQ(view.name, QStringLiteral("T%1").arg(t + 1));
        // The first placement counts as stored in every tactic, so the search for the last one
        // starts there. For tactic 1 the placements 2, 5 and 8 follow and the result is 18:
        // loading placement 8 succeeds, loading 9 fails and the current point stays 18.
        short last = short(10 * t);
        for (short k = 0; k <= 9; ++k) {
            const bool stored = k == 0 || (k + t) % 3 == 0;
            EXPECT_EQ(PlacementPoint(t, k), 10 * t + k);
            EXPECT_EQ(view.stored[size_t(k)], stored) << k;
            EXPECT_EQ(PlacementColor(view, k), stored ? QColor(255, 255, 255) : QColor(128, 128, 128)) << k;
            if (stored)
                last = PlacementPoint(t, k);
        }
        EXPECT_EQ(gTacticLastPoint, last);
        // Loading a placement: within the stored range only.
        EXPECT_TRUE(PlacementLoad(short(last - 10 * t)));
        EXPECT_EQ(gCurrentPoint, last);
        // Tactics 0, 3, 6 and 9 have placement 9 stored and so no later one that could be refused.
        if (last < 10 * t + 9) {
            EXPECT_FALSE(PlacementLoad(short(last - 10 * t + 1)));
        }
        EXPECT_EQ(gCurrentPoint, last);
    }
    // The tactic labels: current red, left pink.
    EXPECT_EQ(kCurrentTacticColor, QColor(255, 0, 0));
    EXPECT_EQ(kLeftTacticColor, QColor(255, 192, 255));
}

TEST_F(TacticBoard, StoringAndClearingPlacements)
{
    TacticsSelect(2);
    // Placement 4 of tactic 2 is point 24. The apostrophe in the second text must come back as a
    // blank.
    PlacementStore(4, U("四行目"), U("五行'目"));
    EXPECT_EQ(gTimePoints[24].dt002, 1);
    EXPECT_EQ(gTimePoints[24].dt006, 0);
    EXPECT_GE(gTacticLastPoint, 24);
    EXPECT_EQ(gCurrentPoint, 24);
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(Trim(gFrameNotes[24].Line(4)), U("四行目"));
    EXPECT_EQ(Trim(gFrameNotes[24].Line(5)), U("五行 目"));
    // The first placement keeps its section start.
    PlacementStore(0, QString(), QString());
    EXPECT_EQ(gTimePoints[20].dt006, 1);

    // Clearing placement 3 of tactic 2 with 1 and 2 stored: placement 2 current.
    TacticsSelect(1);
    PlacementStore(1, {}, {});
    PlacementStore(2, {}, {});
    EXPECT_EQ(gCurrentPoint, 12);
    // Moved off the cleared placement and its neighbour, so that the 11 expected below can only
    // have been set by PlacementClear.
    gCurrentPoint = 10;
    EXPECT_TRUE(PlacementClear(2));
    EXPECT_EQ(gCurrentPoint, 11);
    EXPECT_EQ(gBoardPoint, 1);
    EXPECT_EQ(gTimePoints[12].dt002, 0);
    // Not lowered by clearing; recomputed at the next selection.
    EXPECT_EQ(gTacticLastPoint, 12);
    TacticsSelect(1);
    EXPECT_EQ(gTacticLastPoint, 11);
    // A placement not stored, or the first one, is not cleared.
    EXPECT_FALSE(PlacementClear(5));
    EXPECT_FALSE(PlacementClear(0));
    EXPECT_EQ(gTimePoints[10].dt002, 1);
}

TEST_F(TacticBoard, StepButtonsFindTheNearestStoredPlacement)
{
    store(53);
    store(56);
    TacticsSelect(5);
    struct Case {
        short from;
        short direction;
        short target;
    };
    // The start is an absolute point, the target a placement within the tactic. From 53 forward
    // the next stored point is 56, so the target is 6; the empty points between are skipped.
    // Forward from 56 nothing is left and the answer is -1, whereas going back from the first
    // placement stays on 0.
    const Case cases[] = {{50, 1, 3}, {53, 1, 6}, {56, 1, -1}, {56, 0, 3}, {53, 0, 0}, {50, 0, 0}};
    for (const Case& c : cases) {
        gCurrentPoint = c.from;
        EXPECT_EQ(StepTarget(c.direction), c.target) << c.from << " " << c.direction;
    }
    // On the last placement "next" reloads it when it is stored.
    store(59);
    gCurrentPoint = 59;
    EXPECT_EQ(StepTarget(1), 9);
}

TEST_F(TacticBoard, TacticCopyAnswerIsReadAsTyped)
{
    TacticsSelect(3);  // tactic 4 is current
    struct Case {
        const char* answer;
        TacticCopyAnswer::Kind kind;
        short source;
    };
    // The user counts tactics from 1, the source counts from 0. Fractions are rounded with halves
    // going to the even number: 2.5 gives 2 and source 1, 3.5 gives 4, which is the current
    // tactic, 10.5 gives 10 and is still accepted, and 0.5 gives 0 and is refused. Blanks around
    // the number are allowed, other characters after it are not.
    const Case cases[] = {
        {"", TacticCopyAnswer::Empty, -1},       {"   ", TacticCopyAnswer::Empty, -1},
        {"2", TacticCopyAnswer::Source, 1},      {"  7 ", TacticCopyAnswer::Source, 6},
        {"2.5", TacticCopyAnswer::Source, 1},    {"3.5", TacticCopyAnswer::Same, 3},
        {"10.4", TacticCopyAnswer::Source, 9},   {"10.5", TacticCopyAnswer::Source, 9},
        {"0.5", TacticCopyAnswer::Invalid, -1},  {"11", TacticCopyAnswer::Invalid, -1},
        {"0", TacticCopyAnswer::Invalid, -1},    {"-1", TacticCopyAnswer::Invalid, -1},
        {"abc", TacticCopyAnswer::Invalid, -1},  {"2x", TacticCopyAnswer::Invalid, -1},
        {"4", TacticCopyAnswer::Same, 3},        {"1e1", TacticCopyAnswer::Source, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const TacticCopyAnswer a = ReadTacticCopyAnswer(QString::fromLatin1(c.answer));
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind == TacticCopyAnswer::Source || c.kind == TacticCopyAnswer::Same) {
            EXPECT_EQ(a.source, c.source);
        }
    }
}

TEST_F(TacticBoard, SettingsNeedAPlayTimeOfAtLeastATenthOfASecond)
{
    TacticsSelect(1);
    for (const char* bad : {"abc", "", "0", "0.05", "-2", "1,5"}) {
        SCOPED_TRACE(bad);
        // Cleared in every round, so that a refused entry that still marked the scene as changed
        // would show.
        gSceneDirty = 0;
        EXPECT_FALSE(TacticSettingsStore(U("名"), U("課題"), QString::fromLatin1(bad)));
        // Name and text are valid here, yet neither may be stored when the play time is refused:
        // the settings are taken together or not at all.
        EXPECT_EQ(Trim(gTimePoints[10].dt007), QStringLiteral("T2"));
        EXPECT_EQ(gSceneDirty, 0);
    }
    EXPECT_TRUE(TacticSettingsStore(U("作戦'名"), U("課題"), QStringLiteral(" 2.5 ")));
    EXPECT_EQ(Trim(gTimePoints[10].dt007), U("作戦 名"));
    EXPECT_EQ(Trim(gTimePoints[10].dt008), U("課題"));
    EXPECT_FLOAT_EQ(gTimePoints[10].dt010, 2.5f);
    // The play time also goes to gSceneSeconds, the value that sets the length of a played step.
    EXPECT_DOUBLE_EQ(gSceneSeconds, 2.5);
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(PlayTimeText(2.5f), U("2.5 秒"));
    // A stored play time of 0 becomes 1 when the tactic is selected.
    gTimePoints[10].dt010 = 0;
    EXPECT_EQ(TacticsSelect(1).lengthText, U("1 秒"));
    // The replacement is written back to the time point, not just shown in the label.
    EXPECT_FLOAT_EQ(gTimePoints[10].dt010, 1.0f);
}

TEST_F(TacticBoard, HelpKeysAndDefaultSamplesByEntryAndCategory)
{
    struct Case {
        short exercise;
        short category;
        const char* key;
    };
    // The category matters only for exercises 3 and 4. Exercise 2 gives the same key for category
    // 5 as for 11.
    const Case cases[] = {
        {3, 11, "frmSimpleTboard01"}, {4, 11, "frmSimpleTboard01"}, {3, 3, "frmSimpleTboardBS01"},
        {4, 5, "frmSimpleTboardFS01"}, {3, 8, "frmSimpleTboardM801"}, {0, 11, "frmSimpleTboard02"},
        {1, 11, "frmSimpleTboard02"}, {2, 11, "frmSimpleTboard02"}, {2, 5, "frmSimpleTboard02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrategyBoardHelpKey(c.exercise, c.category), QString::fromLatin1(c.key)) << c.exercise << " " << c.category;
    EXPECT_EQ(StrategyBoardDefaultSample(3), QStringLiteral("BsSakusen01"));
    EXPECT_EQ(StrategyBoardDefaultSample(5), QStringLiteral("FsSakusen01"));
    EXPECT_EQ(StrategyBoardDefaultSample(8), QStringLiteral("M8Sakusen01"));
    EXPECT_EQ(StrategyBoardDefaultSample(11), QStringLiteral("Sakusen01"));
}

TEST_F(TacticBoard, OneStepTakesItsPlayTimeAndASecondPressStopsIt)
{
    long long clock = 1000;
    // The clock is passed in and counts milliseconds, so the test moves time itself and never
    // waits.
    TacticStepPlay play([&clock] { return clock; });
    store(31);
    store(32);
    TacticsSelect(3);
    gSceneSeconds = 2.0;

    // A 2 s step at a frame every 30 ms: about 67 frames, then the next placement.
    ASSERT_TRUE(play.Press());
    EXPECT_TRUE(play.Playing());
    EXPECT_EQ(play.From(), 30);
    double f = 0;
    // The limit of 1000 frames ends the loop even if the step should never finish.
    while (play.Playing() && play.Frames() < 1000) {
        clock += TacticStepPlay::kFrameMs;
        f = play.Frame();
    }
    // 66 frames reach 1980 ms, short of the 2000 ms of the step; the 67th, at 2010 ms, is the
    // first to pass the end.
    EXPECT_EQ(play.Frames(), 67);
    EXPECT_GE(f, 1.0);
    play.Finish();
    EXPECT_EQ(gCurrentPoint, 31);
    EXPECT_EQ(gBoardPoint, 1);

    // A second press stops the step; it ends on the next placement.
    ASSERT_TRUE(play.Press());
    clock += 300;
    const double part = play.Frame();
    // 300 ms of 2000 ms is 0.15, so the second step is timed from its own press and not from the
    // first one.
    EXPECT_NEAR(part, 0.15, 1e-9);
    // Press returns true for stopping as well as for starting, so only Playing tells the two
    // apart. The current point moves on with Finish.
    EXPECT_TRUE(play.Press());
    EXPECT_FALSE(play.Playing());
    play.Finish();
    EXPECT_EQ(gCurrentPoint, 32);

    // On the highest stored placement, or before an empty one, nothing happens.
    EXPECT_FALSE(play.Press());
    EXPECT_EQ(gCurrentPoint, 32);
    // Makes 35 the highest stored point while 33 stays empty. Unlike StepTarget, playing does not
    // skip the gap, so a press on 32 is refused and leaves both position values as they were.
    store(35);
    TacticsSelect(3);
    gCurrentPoint = 32;
    gBoardPoint = 2;
    EXPECT_FALSE(play.Press());
    EXPECT_FALSE(play.Playing());
    EXPECT_EQ(gCurrentPoint, 32);
    EXPECT_EQ(gBoardPoint, 2);
}

TEST_F(TacticBoard, AStepWithoutAUsablePlayTimeStillEnds)
{
    long long clock = 0;
    TacticStepPlay play([&clock] { return clock; });
    store(1);
    TacticsSelect(0);
    gSceneSeconds = 0;
    ASSERT_TRUE(play.Press());
    // With frames of 30 ms this is 110 ms, moved once before both calls. A play time of 0 gives no
    // length to divide by, and the step still has to be over after the second frame.
    clock += 3 * TacticStepPlay::kFrameMs + 20;
    play.Frame();
    play.Frame();
    EXPECT_FALSE(play.Playing());
}
