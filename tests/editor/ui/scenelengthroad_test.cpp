// A scene's length set on the scene editor is the length it plays with: made
// in the editor, saved, opened in the viewer and played by the play clock.
#include "board/ScenePlay.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "platform/ui/Forms.h"
#include "store/ui/TableGridCells.h"
#include "viewer/DataSelect.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kv;

namespace {

class SceneLengthRoad : public ::testing::Test {
protected:
    void TearDown() override { SetPlayClockForTest({}); }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

// The sections of the scene in memory that play (a key point after their
// start): their starts and their times (0 stands for the header's time).
struct Section {
    short start;
    double seconds;
};
std::vector<Section> PlayingSections()
{
    std::vector<Section> sections;
    for (short s = 0; s <= 100; ++s) {
        if (s != 0 && gTimePoints[s].dt006 != 1)
            continue;
        for (short p = s + 1; p <= 100 && gTimePoints[p].dt006 != 1; ++p) {
            if (gTimePoints[p].dt002 > 0) {
                const float own = gTimePoints[s].dt010;
                sections.push_back({s, own != 0.0f ? double(own) : gSceneHeader.dt007});
                break;
            }
        }
    }
    return sections;
}

// Plays every section of the scene on the viewer one after the other, as a
// user does: "再" from point 0, then at each section's end "プレイ" to the
// next section's start and "プレイ" again. The clock time the plays took.
long long PlayWholeScene(frmAnimationPitch* v, long long& now)
{
    long long total = test::PlayFromStart(v, now);
    for (int guard = 0; guard < 101; ++guard) {
        const short before = gCurrentPoint;
        v->btnPlay[0]->click();
        if (v->IsPlaying() || gCurrentPoint == before) {
            // Nothing left: the play ends at once.
            while (v->IsPlaying()) {
                now += 10;
                v->PlayTick();
            }
            break;
        }
        now = 0;
        v->btnPlay[0]->click();
        while (v->IsPlaying() && now < 20000) {
            now += 10;
            v->PlayTick();
        }
        total += now;
    }
    return total;
}

// Every section start of the scene in memory with the time it holds (0:
// the header's time).
std::vector<std::pair<short, float>> SectionTimes()
{
    std::vector<std::pair<short, float>> times;
    for (short s = 0; s <= 100; ++s)
        if (s == 0 || gTimePoints[s].dt006 == 1)
            times.emplace_back(s, gTimePoints[s].dt010);
    return times;
}

}  // namespace

TEST_F(SceneLengthRoad, ACopyOfALessonOfSectionsKeepsItsLengthInTheEditor)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    // Lessons of sections: the theme that lists them at the highest level,
    // the header's time, and the time the viewer plays the sections in one
    // after the other (corner kicks 2+2+2+2+1 s; coaching 5 x 0.5 s).
    struct Lesson {
        const char* key;
        short theme;
        double header;
        double whole;
        const char* shown;
        const char* boxed;
    };
    const Lesson lessons[] = {
        {"CornerKick01", 20, 3.0, 9.0, "9.00", "9"},
        {"Coaching01", 10, 1.0, 2.5, "2.50", "2.5"},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE(l.key);
        // Copied in its list at the highest level and written to a data
        // file; the file read at the easiest level, where the read scene
        // opens on the editor.
        frmTacticsSubMenu* w = road.ThemeList(3, l.theme);
        ASSERT_TRUE(w);
        const int row = test::ListRowOf(w, QString::fromUtf8(l.key));
        ASSERT_GE(row, 1);
        w->grdScene->setCurrentCell(row - 1, 0);
        w->grdScene_Click();
        dialogs.inputAnswers = {QStringLiteral("写し")};
        w->btnCopy->click();
        const QString file = roots.base() + QStringLiteral("/") + QString::fromUtf8(l.key) + QStringLiteral(".csv");
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        w->btnOutput->click();
        w = road.ThemeList(1, 20);
        ASSERT_TRUE(w);
        dialogs.messageAnswers = {MsgResult::Yes};
        dialogs.fileAnswers = {file};
        dialogs.inputAnswers = {QStringLiteral("読んだ写し")};
        w->btnInput->click();
        w->Picture1_Click();
        test::WindowRoad::Settle();
        auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
        ASSERT_TRUE(e);
        ASSERT_EQ(Trim(gSceneHeader.dt023), QStringLiteral("読んだ写し"));
        ASSERT_DOUBLE_EQ(gSceneHeader.dt007, l.header);
        const std::vector<std::pair<short, float>> sections = SectionTimes();
        ASSERT_GT(sections.size(), 1u);

        // The editor shows and plays the length the viewer plays.
        EXPECT_EQ(e->lblSceneLength->text().toStdString(), l.shown);
        EXPECT_NEAR(test::PlayFromStart(e, now), l.whole * 1000.0, 20);

        // Renamed in the settings, the length left as the box shows it; then
        // "変更" again with nothing changed.
        for (const char* name : {"改名した写し", "改名した写し"}) {
            e->btnfraAnime[0]->click();
            ASSERT_TRUE(e->fraAnime->isVisible());
            EXPECT_EQ(e->txtTimeTime3->text().toStdString(), l.boxed);
            e->txtTimeExp1->setText(QString::fromUtf8(name));
            e->Command4->click();
            EXPECT_EQ(Trim(gSceneHeader.dt023), QString::fromUtf8(name));
            EXPECT_EQ(e->lblSceneLength->text().toStdString(), l.shown);
            EXPECT_EQ(SectionTimes(), sections);
            EXPECT_DOUBLE_EQ(gSceneHeader.dt007, l.header);
            EXPECT_NEAR(test::PlayFromStart(e, now), l.whole * 1000.0, 20);
        }
        EXPECT_EQ(gSceneDirty, 1);

        // Saved, closed, and opened again from the list.
        e->btnDataSave->click();
        EXPECT_EQ(gSceneDirty, 0);
        e->Command2->click();
        test::WindowRoad::Settle();
        w = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        ASSERT_TRUE(w);
        w->Picture1_Click();
        test::WindowRoad::Settle();
        e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"));
        ASSERT_TRUE(e);
        ASSERT_EQ(Trim(gSceneHeader.dt023), QStringLiteral("改名した写し"));
        EXPECT_EQ(e->lblSceneLength->text().toStdString(), l.shown);
        EXPECT_EQ(SectionTimes(), sections);
        EXPECT_NEAR(test::PlayFromStart(e, now), l.whole * 1000.0, 20);

        // A length the user types is shared over the sections: twice the
        // length, every section twice its time.
        e->btnfraAnime[0]->click();
        e->txtTimeTime3->setText(QString::number(2 * l.whole));
        e->Command4->click();
        EXPECT_EQ(e->lblSceneLength->text(), FormatFixed(2 * l.whole, QStringLiteral("###0.00")));
        const std::vector<std::pair<short, float>> doubled = SectionTimes();
        ASSERT_EQ(doubled.size(), sections.size());
        for (size_t i = 0; i < doubled.size(); ++i) {
            const float before = sections[i].second != 0.0f ? sections[i].second : float(l.header);
            EXPECT_FLOAT_EQ(doubled[i].second, 2 * before) << "section at " << doubled[i].first;
        }
        EXPECT_NEAR(test::PlayFromStart(e, now), 2 * l.whole * 1000.0, 20);
        e->btnDataSave->click();
        e->Command2->click();
        test::WindowRoad::Settle();
    }
}

TEST_F(SceneLengthRoad, ASceneMadeEightSecondsLongPlaysEightSecondsInTheViewer)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    ASSERT_EQ(e->lblSceneLength->text(), QStringLiteral("5.00"));
    // The scene plays over one section from point 0 to its last key point.
    short lastKey = 0;
    for (short p = 1; p <= 100; ++p) {
        ASSERT_NE(gTimePoints[p].dt006, 1) << "a second section at " << p;
        if (gTimePoints[p].dt002 == 1)
            lastKey = p;
    }
    ASSERT_GT(lastKey, 0);

    // Settings: the length 8 s, applied with "変更".
    e->btnfraAnime[0]->click();
    ASSERT_TRUE(e->fraAnime->isVisible());
    e->txtTimeTime3->setText(QStringLiteral("8"));
    e->Command4->click();
    EXPECT_EQ(e->lblSceneLength->text(), QStringLiteral("8.00"));
    const long long madeMs = test::PlayFromStart(e, now);
    EXPECT_NEAR(madeMs, 8000, 20);

    // Saved as the user's own scene, then the editor is closed.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("八秒の場面")};
    e->btnDataProc[0]->click();
    const QString id = gSceneHeader.Scene_ID.trimmed();
    ASSERT_FALSE(id.startsWith(QStringLiteral("System")));
    dialogs.messageAnswers = {MsgResult::No};
    e->Command2->click();
    test::WindowRoad::Settle();

    // The viewer of the menu's direct entry lists it; chosen and played.
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    const int listed = v->cmbTheme->findText(QStringLiteral("八秒の場面"), Qt::MatchStartsWith);
    ASSERT_GE(listed, 0);
    v->cmbTheme->setCurrentIndex(listed);
    ASSERT_EQ(gSceneHeader.Scene_ID.trimmed(), id);
    EXPECT_EQ(v->lblSceneLength->text(), QStringLiteral("8.00"));
    const long long playedMs = test::PlayFromStart(v, now);
    EXPECT_EQ(gCurrentPoint, lastKey);
    EXPECT_NEAR(playedMs, madeMs, 20);
}

TEST_F(SceneLengthRoad, AManySectionSceneGivenALengthPlaysThatLongInTheViewer)
{
    long long now = 0;
    SetPlayClockForTest([&now] { return now; });
    frmAnimationMake* e = road.DirectEditor(11);
    ASSERT_TRUE(e);
    // The scene made four sections of 2 s each, as a lesson of sections is:
    // a section starts at 0, 25, 50 and 75 and plays to a key point 20
    // points on.
    for (short p = 1; p <= 100; ++p) {
        gTimePoints[p].dt002 = 0;
        gTimePoints[p].dt006 = 0;
    }
    for (short s : {0, 25, 50, 75}) {
        gTimePoints[s].dt002 = 1;
        gTimePoints[s].dt006 = 1;
        gTimePoints[s].dt010 = 2.0f;
        gTimePoints[s + 20].dt002 = 1;
    }
    RecalcMotion();
    const std::vector<Section> before = PlayingSections();
    ASSERT_EQ(before.size(), 4u);
    double whole = 0;
    for (const Section& s : before)
        whole += s.seconds;

    // Settings: 12 s, applied with "変更".
    ASSERT_DOUBLE_EQ(whole, 8.0);
    const double length = 12.0;
    e->btnfraAnime[0]->click();
    ASSERT_TRUE(e->fraAnime->isVisible());
    e->txtTimeTime3->setText(QString::number(length));
    e->Command4->click();
    const QString shown = FormatFixed(length, QStringLiteral("###0.00"));
    EXPECT_EQ(e->lblSceneLength->text(), shown);
    // Each section keeps its share of the whole.
    const std::vector<Section> after = PlayingSections();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i].seconds, before[i].seconds * length / whole, 1e-3) << "section at " << after[i].start;

    // Saved as the user's own copy, then the editor is closed.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.inputAnswers = {QStringLiteral("区切りの場面")};
    e->btnDataProc[0]->click();
    dialogs.messageAnswers = {MsgResult::No};
    e->Command2->click();
    test::WindowRoad::Settle();

    // The viewer plays the whole scene, section after section, in the
    // length the editor showed.
    frmAnimationPitch* v = road.DirectViewer(11);
    ASSERT_TRUE(v);
    const int listed = v->cmbTheme->findText(QStringLiteral("区切りの場面"), Qt::MatchStartsWith);
    ASSERT_GE(listed, 0);
    v->cmbTheme->setCurrentIndex(listed);
    const long long played = PlayWholeScene(v, now);
    EXPECT_NEAR(double(played), length * 1000.0, 20.0 * double(before.size()));
}
