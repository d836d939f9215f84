// The viewer's tool panels on the real viewer, opened from the data selection
// at the advanced level: the section settings, the data analysis, the
// coaching words and the note lines, and a whole user session with a photo,
// figures, words, a note and a section time saved as a new scene and opened
// again.
#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "board/PitchToolState.h"
#include "render/RenderState.h"
#include "platform/ui/Forms.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/DigitizeTable.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The second question at closing. Tests compare whole message lists with it, so it must match the
// viewer's text exactly. It is expected when gSceneDirty is 1 and must be absent right after a
// save.
const QString kSaveQuestion = QStringLiteral("データは変更されています。保存しますか？");

// Opens a fresh viewer for each test. The scene under test lives in globals that the tests read
// and write directly, so a test sets gSceneDirty to 0 just before the action whose marking it
// checks.
class ViewerPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        road.Reset();
        viewer = road.ListViewer(3, 11);
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(viewer->isVisible());
        // Drops whatever opening the viewer reported, so a test that counts messages from its
        // first action sees only its own.
        dialogs.messages.clear();
    }
    // Runs before the members are destroyed, so the windows are reset while the scripted dialogs
    // and the temporary folders still exist.
    void TearDown() override { road.Reset(); }

    // Shows point p as the current point.
    void GoTo(short p)
    {
        // The global has to be set first: ShowCurrentFrame takes no argument, so a later
        // assignment would leave the picture at the old point.
        gCurrentPoint = p;
        ShowCurrentFrame();
        viewer->ShowKeyPosition(p);
    }

    // A plain point with a key point before it and one after it.
    struct Run {
        // The run is the half-open range from first up to, but not including, next. The -1
        // defaults mean that no run was found, which the tests check through plain before using
        // any index.
        short first = -1;  // key point
        short plain = -1;
        short next = -1;   // next key point
    };
    // Takes the first key point followed by another at least three points later. With key points
    // at 0 and 20 the result is {0, 2, 20}.
    Run PlainRun() const
    {
        for (short k = 0; k < 100; ++k) {
            if (gTimePoints[k].dt002 != 1)
                continue;
            short n = k + 1;
            // The bound is tested before the record is read, so the scan stops at n = 101 without
            // touching that index.
            while (n <= 100 && gTimePoints[n].dt002 != 1)
                ++n;
            // n is 101 when no further key point exists, and such an open end is not accepted. A
            // gap of at least three keeps k + 2 strictly before the next key point; with a gap of
            // two it would be that key point.
            if (n <= 100 && n - k >= 3)
                return {k, static_cast<short>(k + 2), n};
        }
        return {};
    }

    // Closes the viewer through "終了", answering Yes to the close question
    // and No to saving; returns the messages shown.
    QStringList CloseAnswering()
    {
        // Cleared first so that the returned list holds the closing questions alone. The viewer
        // pointer is not renewed here, which is why the tests call this as their last step.
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        viewer->Command2->click();
        test::WindowRoad::Settle();
        return dialogs.messages;
    }

    // Declaration order matters: the folders are set up before the dialogs and the windows, and
    // are destroyed after them.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
    // Not deleted by the fixture. A test that closes the viewer and opens it again must fetch the
    // new pointer before calling GoTo.
    frmAnimationPitch* viewer = nullptr;
};

// ---- Section settings ---------------------------------------------------------------

TEST_F(ViewerPanels, SectionTimeGivesEachMessageAndTheValueItLeaves)
{
    struct Case {
        const char* typed;
        const char* message;  // nullptr: none
        double seconds;
        const char* shown;
    };
    // Zero has its own rule: it becomes 5 seconds with its own message, while other numbers below
    // one, negative ones included, become 1. Text that is no number also gives 5. Accepted values
    // are only reformatted to two decimals.
    const Case cases[] = {
        {"0.5", "１秒未満なので、１秒に設定します。", 1.0, "1.00"},
        {"-3", "１秒未満なので、１秒に設定します。", 1.0, "1.00"},
        {"abc", "数字でないので、５秒に設定します。", 5.0, "5.00"},
        {"0", "時間が０なので、５秒に設定します。", 5.0, "5.00"},
        {"12.5", nullptr, 12.5, "12.50"},
        {"3", nullptr, 3.0, "3.00"},
    };
    const Run run = PlainRun();
    ASSERT_GE(run.plain, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GoTo(run.plain);
        // Each round must raise the mark anew; otherwise the check at the end of the loop would
        // pass on the mark of the round before.
        gSceneDirty = 0;
        dialogs.messages.clear();
        viewer->lblAnime_Click();
        ASSERT_TRUE(viewer->fraAnime->isVisible());
        viewer->txtTimeTime3->setText(QString::fromUtf8(c.typed));
        viewer->txtTimeExp1->setText(QStringLiteral("It's \"ここ\"です"));
        viewer->txtTimeExp2->setText(QString());
        viewer->Command4->click();
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        EXPECT_DOUBLE_EQ(gSceneSeconds, c.seconds);
        EXPECT_EQ(viewer->txtTimeTime3->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(viewer->lblSceneLength->text(), QString::fromUtf8(c.shown));
        // The rest of the settings are stored whatever the time was.
        const short s = gSectionStart;
        // The settings are stored at the start of the section, which can lie before the point
        // being viewed, so the records are read at s and not at run.plain.
        ASSERT_LE(s, run.plain);
        // The record holds a float while gSceneSeconds is compared as a double, hence the two
        // kinds of comparison.
        EXPECT_FLOAT_EQ(gTimePoints[s].dt010, static_cast<float>(c.seconds));
        // Each quote mark becomes one blank. The blank before the opening double quote stays,
        // which gives two blanks in a row after the s.
        EXPECT_EQ(gTimePoints[s].dt007, QStringLiteral("It s  ここ です"));
        // An empty box is stored as a single blank, not as an empty string.
        EXPECT_EQ(gTimePoints[s].dt008, QStringLiteral(" "));
        EXPECT_EQ(viewer->lblAnime->text(), QStringLiteral("It s  ここ です"));
        EXPECT_FALSE(viewer->fraAnime->isVisible());
        EXPECT_EQ(gSceneDirty, 1);
    }
}

TEST_F(ViewerPanels, SectionSettingsAtPointZeroRenameTheScene)
{
    // Kept before any edit, to show that a title typed at a later point leaves the name of the
    // scene alone.
    const QString name = gSceneHeader.dt023;
    const Run run = PlainRun();
    ASSERT_GT(run.plain, 0);
    GoTo(run.plain);
    viewer->lblAnime_Click();
    viewer->txtTimeExp1->setText(QStringLiteral("途中の題"));
    viewer->Command4->click();
    EXPECT_EQ(gSceneHeader.dt023, name);
    // With point 0 current, the same three boxes also reach the scene header: title to dt023,
    // second text to dt024 and time to dt007.
    GoTo(0);
    viewer->lblAnime_Click();
    viewer->txtTimeTime3->setText(QStringLiteral("8"));
    viewer->txtTimeExp1->setText(QStringLiteral("最初の題"));
    viewer->txtTimeExp2->setText(QStringLiteral("最初の課題"));
    viewer->Command4->click();
    EXPECT_EQ(gSceneHeader.dt023, QStringLiteral("最初の題"));
    EXPECT_EQ(gSceneHeader.dt024, QStringLiteral("最初の課題"));
    EXPECT_DOUBLE_EQ(gSceneHeader.dt007, 8.0);
}

// ---- Data analysis -----------------------------------------------------------------------

struct Target {
    int kind;    // 0 ball, 1 team 1, 2 team 2
    int player;  // list index (slot - 1)
    int point;
    // Taken as metres: 10 apart in 2 seconds is expected to read 18.0 km/h, from 10 / 2 * 3.6.
    float x, y;
};

// Writes the position straight into the frame records, without redrawing and without marking the
// scene. A result on the panel changes only at the next press of btnCalc.
void Place(const Target& t)
{
    if (t.kind == 0) {
        gBallFrames[t.point].dt003 = t.x;
        gBallFrames[t.point].dt004 = t.y;
    } else {
        // The accessors count slots from 1, the lists from 0. The reference is needed so that the
        // assignments reach the record itself and not a copy.
        PlayerMotionRec& m = t.kind == 1 ? gTeam1Motion(t.player + 1, t.point) : gTeam2Motion(t.player + 1, t.point);
        m.dt007 = t.x;
        m.dt008 = t.y;
    }
}

TEST_F(ViewerPanels, DataAnalysisShowsDistanceDirectionAndSpeedOnBothPitches)
{
    // Directions from target 2 towards target 1, worked out by hand:
    // counter-clockwise from the pitch length, a quarter turn less on the
    // vertical pitch; speed d / t * 3.6 km/h, per 100 m t / d * 100 s.
    struct Case {
        Target t1, t2;
        const char* time;
        const char* distance;
        const char* horizontal;
        const char* vertical;
        const char* speed;
        const char* per100;
    };
    // Row two: target 1 lies 10 straight across from target 2, so the angle is 90.0, or 0.0 on the
    // vertical pitch; 10 / 4 * 3.6 gives 9.0 and 4 / 10 * 100 gives 40.0. Straight along the
    // length reads 360.0, not 0.0. With no distance the time per 100 m stays blank, and with no
    // time both speed fields do.
    const Case cases[] = {
        {{0, 0, 20, 10, 0}, {0, 0, 21, 0, 0}, "2", "10.0", "360.0", "270.0", "18.0", "20.0"},
        {{1, 1, 30, 0, 10}, {0, 0, 21, 0, 0}, "4", "10.0", "90.0", "0.0", "9.0", "40.0"},
        {{0, 0, 22, 10, -10}, {0, 0, 21, 0, 0}, "1", "14.1", "315.0", "225.0", "50.9", "7.1"},
        {{2, 0, 31, -3, -4}, {0, 0, 21, 0, 0}, "0.5", "5.0", "233.1", "143.1", "36.0", "10.0"},
        {{0, 0, 23, -6, 0}, {2, 2, 32, 0, 0}, "3", "6.0", "180.0", "90.0", "7.2", "50.0"},
        {{0, 0, 21, 0, 0}, {0, 0, 21, 0, 0}, "1", "0.0", "270.0", "180.0", "0.0", ""},
        {{0, 0, 20, 10, 0}, {0, 0, 21, 0, 0}, "0", "10.0", "360.0", "270.0", "", ""},
    };
    viewer->btnFraData[0]->click();
    ASSERT_TRUE(viewer->fraData->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " " + c.horizontal);
        Place(c.t1);
        Place(c.t2);
        const Target* targets[2] = {&c.t1, &c.t2};
        for (int i = 0; i < 2; ++i) {
            // The kind goes before the player, because choosing a kind refills the player list and
            // leaves nothing chosen in it.
            viewer->cmbDt1[i]->setCurrentIndex(targets[i]->kind);
            // The ball has no players, so its list is empty and -1 is the only index that fits.
            viewer->cmbDt2[i]->setCurrentIndex(targets[i]->kind == 0 ? -1 : targets[i]->player);
            viewer->cmbDt3[i]->setCurrentIndex(targets[i]->point);
        }
        // Typed after the points are chosen, because choosing a point writes its own time into
        // this box and would replace the value of the case.
        viewer->txtByo->setText(QString::fromUtf8(c.time));
        for (short orientation : {0, 1}) {
            // The same expectation serves both settings of the half turn: it must not change any
            // result. The orientation changes the angle only.
            for (bool halfTurn : {false, true}) {
                gPitchView.gPitchOrientation = orientation;
                viewer->chkChange->setChecked(halfTurn);
                dialogs.messages.clear();
                viewer->btnCalc->click();
                EXPECT_TRUE(dialogs.messages.isEmpty());
                EXPECT_EQ(viewer->lblKyori->text(), QString::fromUtf8(c.distance));
                EXPECT_EQ(viewer->lblAngle->text(), QString::fromUtf8(orientation == 0 ? c.horizontal : c.vertical))
                    << "orientation " << orientation << ", half turn " << halfTurn;
                EXPECT_EQ(viewer->lblSpeed1->text(), QString::fromUtf8(c.speed));
                EXPECT_EQ(viewer->lblSpeed2->text(), QString::fromUtf8(c.per100));
            }
        }
    }
    // Puts the box and the global orientation back after the loops, which end with the half turn
    // on and the vertical pitch.
    viewer->chkChange->setChecked(false);
    gPitchView.gPitchOrientation = 0;
}

TEST_F(ViewerPanels, DataAnalysisRefusesBadTimesAndMissingPlayersAndKeepsItsResults)
{
    viewer->btnFraData[0]->click();
    Place({0, 0, 20, 10, 0});
    Place({0, 0, 21, 0, 0});
    viewer->cmbDt3[0]->setCurrentIndex(20);
    viewer->cmbDt3[1]->setCurrentIndex(21);
    viewer->txtByo->setText(QStringLiteral("2"));
    viewer->btnCalc->click();
    // A valid result to start from: 10.0 apart in 2 seconds, so 18.0 km/h. The refused cases below
    // must leave both fields showing exactly this.
    ASSERT_EQ(viewer->lblKyori->text(), QStringLiteral("10.0"));
    struct Case {
        const char* time;
        int kind1;
        const char* message;
    };
    const Case cases[] = {
        {"abc", 0, "時間は数字で入力してください。"},
        {"-1", 0, "時間はプラスの数字を入力してください。"},
        {"1", 1, "選手を選択してください。"},
        {"1", 2, "選手を選択してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Going through the ball makes each choice of a team a real change of index; Qt sends
        // currentIndexChanged only when the index differs. It also drops the player list of the
        // case before.
        viewer->cmbDt1[0]->setCurrentIndex(0);
        viewer->cmbDt1[0]->setCurrentIndex(c.kind1);
        // A team's list holds its 17 slots, none chosen; the ball's is empty.
        EXPECT_EQ(viewer->cmbDt2[0]->count(), c.kind1 == 0 ? 0 : 17);
        EXPECT_EQ(viewer->cmbDt2[0]->currentIndex(), -1);
        viewer->txtByo->setText(QString::fromUtf8(c.time));
        dialogs.messages.clear();
        viewer->btnCalc->click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], QString::fromUtf8(c.message));
        EXPECT_EQ(viewer->lblKyori->text(), QStringLiteral("10.0"));
        EXPECT_EQ(viewer->lblSpeed1->text(), QStringLiteral("18.0"));
    }
    // The player list names shirt number and name.
    viewer->cmbDt1[1]->setCurrentIndex(1);
    // Entry 0 of the list belongs to slot 1, the same shift by one as in Place.
    EXPECT_EQ(viewer->cmbDt2[1]->itemText(0),
              QString::number(gTeam1Header[1].dt005) + QStringLiteral(" : ") + gTeam1Header[1].dt006.trimmed());
    // The measurement only reads the scene.
    gSceneDirty = 0;
    // Both sides return to the ball, since the cases above leave teams without a chosen player,
    // which would be refused before anything is measured.
    viewer->cmbDt1[0]->setCurrentIndex(0);
    viewer->cmbDt1[1]->setCurrentIndex(0);
    viewer->txtByo->setText(QStringLiteral("1"));
    viewer->btnCalc->click();
    EXPECT_EQ(gSceneDirty, 0);
}

TEST_F(ViewerPanels, DataAnalysisTimeFollowsTheChosenPoints)
{
    // The scene length is spread over the 100 steps between points 0 and 100. Points 0 and 100
    // give the full 5.0, and 40 to 20 gives 20 / 100 * 5 = 1.0: the order of the two points does
    // not matter.
    gSceneSeconds = 5.0;
    viewer->cmbDt3[0]->setCurrentIndex(0);
    viewer->cmbDt3[1]->setCurrentIndex(100);
    EXPECT_EQ(viewer->txtByo->text(), QStringLiteral("5.0"));
    viewer->cmbDt3[0]->setCurrentIndex(40);
    viewer->cmbDt3[1]->setCurrentIndex(20);
    EXPECT_EQ(viewer->txtByo->text(), QStringLiteral("1.0"));
}

// ---- Coaching words and notes ---------------------------------------------------------------

TEST_F(ViewerPanels, CoachingWordsSpreadOverTheRunAndDeletingClearsItAndClosingAsksToSave)
{
    const Run run = PlainRun();
    ASSERT_GE(run.plain, 0);
    GoTo(run.plain);
    gSceneDirty = 0;
    viewer->btnfraCoach[0]->click();
    ASSERT_TRUE(viewer->fraCoach->isVisible());

    // Empty words are refused.
    viewer->txtCoach->setText(QStringLiteral("  "));
    // Two blanks count as no text: the panel stays open and the scene stays unmarked, so the user
    // can go on typing.
    viewer->btnCoach[0]->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("コーチング文を入力してください。"));
    EXPECT_TRUE(viewer->fraCoach->isVisible());
    EXPECT_EQ(gSceneDirty, 0);

    viewer->optCoach[0]->setChecked(true);
    // List entries are stored counted from 1, so index 2 is expected as 3 in dt012; optCoach[0] is
    // stored as team 1 in dt011.
    viewer->cmbCoach[0]->setCurrentIndex(2);
    viewer->txtCoach->setText(QStringLiteral(" 縦へ'走れ\" "));
    viewer->btnCoach[0]->click();
    EXPECT_FALSE(viewer->fraCoach->isVisible());
    EXPECT_TRUE(viewer->chkCoach->isChecked());
    EXPECT_EQ(gSceneDirty, 1);
    // Cleaned as every stored text: the quotes become blanks.
    const QString stored = QStringLiteral("縦へ 走れ");
    // The words cover the key point and everything up to the point before the next key point,
    // although they were entered in the middle of the run.
    for (short p = run.first; p < run.next; ++p) {
        EXPECT_EQ(gFrameNotes[p].dt011, 1) << p;
        EXPECT_EQ(gFrameNotes[p].dt012, 3) << p;
        EXPECT_EQ(gFrameNotes[p].dt013.trimmed(), stored) << p;
    }
    // The next key point begins another run and must not receive the words.
    EXPECT_NE(gFrameNotes[run.next].dt013.trimmed(), stored);
    EXPECT_TRUE(viewer->lblCoach->isVisible());
    EXPECT_EQ(viewer->lblCoach->text(), stored);
    EXPECT_EQ(CloseAnswering(), QStringList({QStringLiteral("終了しますか？"), kSaveQuestion}));
}

TEST_F(ViewerPanels, CoachingWordsShowOnlyWhileTheirTeamIsShown)
{
    const Run run = PlainRun();
    ASSERT_GE(run.plain, 0);
    // Filled directly in the records, so this test depends on the display alone and not on the
    // coaching panel. GoTo afterwards brings the words to the label.
    for (short p = run.first; p < run.next; ++p) {
        gFrameNotes[p].dt011 = 1;
        gFrameNotes[p].dt012 = 2;
        gFrameNotes[p].dt013 = QStringLiteral("開け");
    }
    GoTo(run.plain);
    viewer->chkCoach->setChecked(true);
    EXPECT_TRUE(viewer->lblCoach->isVisible());
    EXPECT_EQ(viewer->lblCoach->text(), QStringLiteral("開け"));
    viewer->chkCoach->setChecked(false);
    EXPECT_FALSE(viewer->lblCoach->isVisible());
    // The team is hidden while the words are switched off, so switching them on shows that the
    // team's box still holds them back. Showing the team again brings the label back without
    // another touch of chkCoach.
    viewer->chkTeam1->setChecked(false);
    viewer->chkCoach->setChecked(true);
    EXPECT_FALSE(viewer->lblCoach->isVisible());
    viewer->chkTeam1->setChecked(true);
    EXPECT_TRUE(viewer->lblCoach->isVisible());
}

TEST_F(ViewerPanels, DeletingCoachingWordsClearsTheRunAndClosingAsksToSave)
{
    const Run run = PlainRun();
    ASSERT_GE(run.plain, 0);
    for (short p = run.first; p < run.next; ++p) {
        gFrameNotes[p].dt011 = 2;
        gFrameNotes[p].dt012 = 1;
        gFrameNotes[p].dt013 = QStringLiteral("戻れ");
    }
    // Stands on the last point of the run, so deleting has to reach back to the key point at its
    // start and not just clear from here onwards.
    GoTo(static_cast<short>(run.next - 1));
    gSceneDirty = 0;
    viewer->btnfraCoach[0]->click();
    viewer->btnCoach[1]->click();
    EXPECT_FALSE(viewer->fraCoach->isVisible());
    EXPECT_FALSE(viewer->lblCoach->isVisible());
    for (short p = run.first; p < run.next; ++p) {
        EXPECT_EQ(gFrameNotes[p].dt011, 0) << p;
        EXPECT_EQ(gFrameNotes[p].dt012, 0) << p;
        EXPECT_TRUE(gFrameNotes[p].dt013.trimmed().isEmpty()) << p;
    }
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(CloseAnswering(), QStringList({QStringLiteral("終了しますか？"), kSaveQuestion}));
}

TEST_F(ViewerPanels, NoteLinesAreCleanedCutSpreadAndMarkTheScene)
{
    const Run run = PlainRun();
    ASSERT_GE(run.plain, 0);
    GoTo(run.plain);
    gSceneDirty = 0;
    viewer->btnfraInfo[0]->click();
    ASSERT_TRUE(viewer->fraInfo->isVisible());
    // Box index i belongs to note line i + 1, so boxes[0] is read back as Line(1) and boxes[8] as
    // Line(9).
    QLineEdit* boxes[9] = {viewer->txtInfo1, viewer->txtInfo2, viewer->txtInfo3, viewer->txtInfo4, viewer->txtInfo5,
                           viewer->txtInfo6, viewer->txtInfo7, viewer->txtInfo8, viewer->txtInfo9};
    // The boxes may show the note of the current point. Clearing all of them makes the lines not
    // filled below blank for certain.
    for (QLineEdit* b : boxes)
        b->clear();
    boxes[0]->setText(QStringLiteral("右へ'展開"));
    boxes[8]->setText(QString(50, u'あ'));
    viewer->btnInfo->click();
    EXPECT_EQ(gSceneDirty, 1);
    // The plain points of the run take the note; its key point keeps its own.
    const QString keyLine = gFrameNotes[run.first].Line(1);
    // Starts one past the key point, unlike the coaching words, which include it. keyLine is read
    // after the note was stored, so it shows what the key point holds now.
    for (short p = run.first + 1; p < run.next; ++p) {
        EXPECT_EQ(gFrameNotes[p].Line(1).trimmed(), QStringLiteral("右へ 展開")) << p;
        // An empty box is stored as a blank line, never as no text.
        EXPECT_FALSE(gFrameNotes[p].Line(5).isEmpty()) << p;
        EXPECT_TRUE(gFrameNotes[p].Line(5).trimmed().isEmpty()) << p;
        // Of the 50 characters typed, the first 40 are kept.
        EXPECT_EQ(gFrameNotes[p].Line(9).trimmed(), QString(40, u'あ')) << p;
    }
    EXPECT_NE(keyLine.trimmed(), QStringLiteral("右へ 展開"));
    EXPECT_EQ(CloseAnswering(), QStringList({QStringLiteral("終了しますか？"), kSaveQuestion}));
}

// ---- Pins ----------------------------------------------------------------------------------

TEST_F(ViewerPanels, PinnedBallKeepsItsPlaceWhileThePointChanges)
{
    // Two points at which the ball stands in different places.
    const short from = 0, to = 60;
    // Moves the ball at the second point 20 away from its place at the first, so the two positions
    // differ whatever the scene holds.
    gBallFrames[to].dt003 = gBallFrames[from].dt003 + 20.0f;
    GoTo(from);
    viewer->btnMove->click();
    ASSERT_TRUE(viewer->fraMove->isVisible());
    const QPoint pinned = viewer->imgBall->pos();
    viewer->chkMoveBall->setChecked(true);
    GoTo(to);
    EXPECT_EQ(viewer->imgBall->pos(), pinned);
    // Both points are shown again after unpinning, so the ball is placed afresh at the second
    // point. Without that redraw it could still stand where the pin held it.
    viewer->chkMoveBall->setChecked(false);
    GoTo(from);
    GoTo(to);
    EXPECT_NE(viewer->imgBall->pos(), pinned);
    viewer->Command3->click();
    EXPECT_FALSE(viewer->fraMove->isVisible());
}

// ---- Pitch drawing and digitise file -----------------------------------------------------

TEST_F(ViewerPanels, ChoosingAPitchDrawingMarksTheScene)
{
    gSceneDirty = 0;
    const int corner = viewer->cmbPitchType->findText(QStringLiteral("コーナーキック"));
    // findText returns -1 for a missing entry, and setting that index would clear the choice
    // instead of testing it.
    ASSERT_GE(corner, 0);
    viewer->cmbPitchType->setCurrentIndex(corner);
    EXPECT_EQ(gSceneHeader.dt043, QStringLiteral("コーナーキック"));
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(CloseAnswering(), QStringList({QStringLiteral("終了しますか？"), kSaveQuestion}));
}

TEST_F(ViewerPanels, DeletingTheDigitiseFileRemovesOnlyTheScenesOwnFile)
{
    // ASSERT_TRUE leaves only this lambda when it fails; the test itself goes on. The folder is
    // created first because opening a file for writing does not create it.
    auto touch = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const QString own = DigitizeFilePathOf(gSceneHeader.Scene_ID);
    ASSERT_FALSE(own.isEmpty());
    const QString other = roots.base() + QStringLiteral("/elsewhere/Digitize.csv");
    touch(own);
    touch(other);
    gSceneDirty = 0;
    // The foreign file comes first. Both rounds ask the same question and get Yes, so the
    // difference in the outcome comes from the path alone.
    for (const QString& path : {other, own}) {
        gDigitizeFilePath = path;
        // Opened anew in each round, since the round before closed the panel.
        viewer->btnGazo[0]->click();
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        viewer->Command1->click();
        EXPECT_EQ(dialogs.messages, QStringList({QStringLiteral("デジタイズデータのファイルを削除しますか？")}));
        // Both panels close whatever the answer.
        EXPECT_FALSE(viewer->Frame7->isVisible());
        EXPECT_FALSE(viewer->fraGazo->isVisible());
    }
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_EQ(gSceneDirty, 1);
}

// ---- A user session ----------------------------------------------------------------------

// Pixels of the area as dark as a black line.
int CountDark(const QImage& image, const QRect& area)
{
    int n = 0;
    // The right and bottom edges of a QRect belong to it, hence <=. A rectangle of 120 starting at
    // 290 covers 290 to 409. The area must lie inside the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y).lightness() < 50 ? 1 : 0;
    return n;
}

// A left click of the mouse on the pitch picture, as the window system delivers it.
void ClickPitch(frmAnimationPitch* v, int x, int y)
{
    QWidget* picture = v->Picture1;
    const QPointF at(x, y);
    // The position is local to the picture, with the screen position derived from it. Sending is
    // synchronous, so the handlers have finished when the function returns.
    QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // In a release event Qt lists only the buttons still held, so the released one is given as the
    // cause and the held set is empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QApplication::sendEvent(picture, &release);
}

TEST_F(ViewerPanels, UserSessionIsSavedAsANewSceneAndOpensAgainAsSaved)
{
    const QString sceneName = QStringLiteral("自作のパネル場面");
    // A photo file of the user.
    QImage photo(800, 600, QImage::Format_RGB32);
    // One plain colour in a lossless format, so the reopened viewer can be checked by counting
    // pixels of exactly this red.
    photo.fill(QColor(200, 0, 0));
    const QString photoPath = roots.base() + QStringLiteral("/match.bmp");
    ASSERT_TRUE(photo.save(photoPath));

    // Point 10 becomes the work point and a key point.
    viewer->txtPoint->setText(QStringLiteral("10"));
    viewer->btnKeyFr[1]->click();
    ASSERT_EQ(gCurrentPoint, 10);

    // The photo for point 10, matched by four clicks on each side.
    viewer->btnGazo[0]->click();
    ASSERT_TRUE(viewer->fraGazo->isVisible());
    // Queued before the click, because the file question is answered while the click is still
    // being handled.
    dialogs.fileAnswers.push_back(photoPath);
    viewer->btnGazo[2]->click();
    ASSERT_EQ(gPicLoaded, 1);
    EXPECT_TRUE(viewer->fraGazoFile->isVisible());
    EXPECT_EQ(viewer->lblSagyo->text(),
              QStringLiteral("やるべき作業：　ピッチと対応させる画像の１番目の場所をクリックしてください。"));
    const QPoint photoPlaces[4] = {{200, 100}, {800, 100}, {950, 500}, {50, 500}};
    // The places pair up by index, clockwise from the top left. Each photo place is clicked before
    // its pitch place, as the first prompt asks for the photo.
    const QPoint pitchPlaces[4] = {{130, 60}, {880, 60}, {880, 500}, {130, 500}};
    dialogs.messages.clear();
    // Both answers are set before the eight clicks, because the messages come up during them.
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    for (int k = 0; k < 4; ++k) {
        ClickPitch(viewer, photoPlaces[k].x(), photoPlaces[k].y());
        ClickPitch(viewer, pitchPlaces[k].x(), pitchPlaces[k].y());
    }
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(gPhotoMode, 1);
    // The key point set again with the photo bar open keeps the photo.
    viewer->txtPoint->setText(QStringLiteral("10"));
    viewer->btnKeyFr[1]->click();
    EXPECT_EQ(gDigitizePicPath[10].trimmed(), photoPath);
    viewer->btnGazo[1]->click();
    ASSERT_FALSE(viewer->fraGazo->isVisible());

    // A circle, then a filled rectangle.
    viewer->btnFraDraw[0]->click();
    ASSERT_TRUE(viewer->fraDraw->isVisible());
    const QImage before = viewer->Picture1->Canvas().Image();
    viewer->optZukei[0]->setChecked(true);
    ClickPitch(viewer, 300, 200);
    ClickPitch(viewer, 400, 200);
    const QImage circle = viewer->Picture1->Canvas().Image();
    // Fits a circle whose diameter runs between the two clicks: 300 to 400 across and 150 to 250
    // down, with a margin of ten. Its outline is about 314 long, so 200 more dark pixels leaves
    // room for lines already there.
    const QRect ring(290, 140, 120, 120);
    EXPECT_GT(CountDark(circle, ring), CountDark(before, ring) + 200);
    // A drawing tool switches itself off after one shape, so the next shape needs its own choice.
    EXPECT_FALSE(viewer->optZukei[0]->isChecked());
    viewer->chkZukei->setChecked(true);
    viewer->optZukei[5]->setChecked(true);
    ClickPitch(viewer, 600, 300);
    ClickPitch(viewer, 700, 380);
    const QImage rect = viewer->Picture1->Canvas().Image();
    const QColor face = QApplication::palette().color(QPalette::Button);
    // (650, 340) is the middle of the rectangle and shows the fill; (600, 340) lies on its left
    // edge and shows the line.
    EXPECT_EQ(rect.pixelColor(650, 340), face);
    EXPECT_LT(rect.pixelColor(600, 340).lightness(), 50);
    viewer->btnFraDraw[1]->click();

    // Coaching words and a note at point 10, a section time.
    viewer->btnfraCoach[0]->click();
    viewer->optCoach[1]->setChecked(true);
    // Team 2 with index 0, to be read back after the reload as 2 in dt011 and 1 in dt012.
    viewer->cmbCoach[1]->setCurrentIndex(0);
    viewer->txtCoach->setText(QStringLiteral("ここで奪う"));
    viewer->btnCoach[0]->click();
    viewer->btnfraInfo[0]->click();
    viewer->txtInfo1->setText(QStringLiteral("前から守る"));
    // Here the current point is itself a key point and does take the note, which is read back at
    // point 10 after the reload.
    viewer->btnInfo->click();
    viewer->btnfraInfo[1]->click();
    viewer->lblAnime_Click();
    viewer->txtTimeTime3->setText(QStringLiteral("7.5"));
    viewer->txtTimeExp1->setText(QStringLiteral("守備の場面"));
    viewer->Command4->click();
    // Kept because the global follows the viewer, while the check after reopening needs the point
    // where the time was stored.
    const short sectionStart = gSectionStart;
    ASSERT_EQ(gSceneDirty, 1);

    // Saved as a new scene.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers.push_back(sceneName);
    viewer->btnDataSave->click();
    ASSERT_EQ(gSceneDirty, 0);
    const QString sceneId = gSceneHeader.Scene_ID.trimmed();
    ASSERT_FALSE(sceneId.isEmpty());

    // Closed, the scene chosen again in the data selection and opened.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    viewer->Command2->click();
    test::WindowRoad::Settle();
    // Only the first question appears: saving set gSceneDirty to 0, so nothing is left to ask
    // about.
    EXPECT_EQ(dialogs.messages, QStringList({QStringLiteral("終了しますか？")}));
    auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isVisible());
    int row = -1;
    // Searches every column, so the test does not depend on where the name stands. The row < 0
    // condition ends the outer loop, as break leaves only the inner one; cells without an item are
    // skipped.
    for (int r = 0; r < list->grdScene->rowCount() && row < 0; ++r) {
        for (int c = 0; c < list->grdScene->columnCount(); ++c) {
            if (const QTableWidgetItem* item = list->grdScene->item(r, c); item && item->text().trimmed() == sceneName) {
                row = r;
                break;
            }
        }
    }
    ASSERT_GE(row, 0) << "the saved scene is listed";
    // Another scene in memory first, so that everything below comes from the store.
    for (short p = 0; p <= 100; ++p) {
        gFrameNotes[p] = FrameNoteRec{};
        gDigitizePicPath[p].clear();
    }
    list->grdScene->setCurrentCell(row, 0);
    list->grdScene_Click();
    list->Picture1_Click();
    test::WindowRoad::Settle();
    // The earlier viewer was closed, so its pointer must not be used again; GoTo below works on
    // this member.
    viewer = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(gSceneHeader.Scene_ID.trimmed(), sceneId);

    EXPECT_EQ(gDigitizePicPath[10].trimmed(), photoPath);
    EXPECT_EQ(gTimePoints[10].dt002, 1);
    EXPECT_EQ(gFrameNotes[10].dt011, 2);
    EXPECT_EQ(gFrameNotes[10].dt012, 1);
    EXPECT_EQ(gFrameNotes[10].dt013.trimmed(), QStringLiteral("ここで奪う"));
    EXPECT_EQ(gFrameNotes[10].Line(1).trimmed(), QStringLiteral("前から守る"));
    EXPECT_FLOAT_EQ(gTimePoints[sectionStart].dt010, 7.5f);
    EXPECT_EQ(gTimePoints[sectionStart].dt007.trimmed(), QStringLiteral("守備の場面"));
    // Fills the panels from the reloaded records, so the checks that follow cover the way from the
    // store to the controls.
    GoTo(10);
    EXPECT_EQ(viewer->txtCoach->text(), QStringLiteral("ここで奪う"));
    EXPECT_EQ(viewer->txtInfo1->text(), QStringLiteral("前から守る"));
    EXPECT_EQ(viewer->txtTimeTime3->text(), QStringLiteral("7.50"));
    EXPECT_EQ(viewer->lblAnime->text(), QStringLiteral("守備の場面"));
    EXPECT_TRUE(viewer->optCoach[1]->isChecked());
    EXPECT_EQ(viewer->cmbCoach[1]->currentIndex(), 0);
    // Only the list of the team that has the words shows a choice; the other is left with none.
    EXPECT_EQ(viewer->cmbCoach[0]->currentIndex(), -1);

    // The photo of point 10 under the pitch again, and in the digitise management.
    viewer->btnGazo[0]->click();
    ASSERT_TRUE(viewer->fraGazo->isVisible());
    {
        const QImage pitch = viewer->Picture1->Canvas().Image();
        int red = 0;
        // Every fourth pixel in both directions is one in sixteen, so more than 1000 hits stand
        // for roughly 16000 red pixels.
        for (int y = 0; y < pitch.height(); y += 4)
            for (int x = 0; x < pitch.width(); x += 4)
                red += pitch.pixelColor(x, y) == QColor(200, 0, 0) ? 1 : 0;
        EXPECT_GT(red, 1000);
    }
    ASSERT_TRUE(viewer->btnImage[0]->isEnabled());
    viewer->btnImage[0]->click();
    ASSERT_TRUE(viewer->Frame7->isVisible());
    EXPECT_FALSE(viewer->Picture1->isVisible());
    const int entry = viewer->cmbGazo[0]->findText(QStringLiteral("10"));
    ASSERT_GE(entry, 0);
    viewer->cmbGazo[0]->setCurrentIndex(entry);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach a handler attached to it.
    emit viewer->cmbGazo[0]->activated(entry);
    EXPECT_EQ(viewer->lblGpos[1]->text(), QStringLiteral("10"));
    EXPECT_TRUE(viewer->Picture5->isVisible());
    viewer->btnImage[1]->click();
    EXPECT_FALSE(viewer->Frame7->isVisible());
    EXPECT_TRUE(viewer->Picture1->isVisible());
}

}  // namespace
