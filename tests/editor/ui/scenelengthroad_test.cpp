// A scene's length set on the scene editor is the length it plays with: made
// in the editor, saved, opened in the viewer and played by the play clock.
#include "board/ScenePlay.h"
#include "editor/ui/frmAnimationMake.h"
#include "scene/SceneState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class SceneLengthRoad : public ::testing::Test {
protected:
    void TearDown() override { SetPlayClockForTest({}); }
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};


}  // namespace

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
