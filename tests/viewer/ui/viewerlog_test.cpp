// A normal use of the tactics viewer leaves the error log empty: opened in
// every game category as the main menu's direct entry and from the data
// selection, a scene played to its end, stepped and closed.
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "content/BuiltinContent.h"
#include "platform/ui/Forms.h"
#include "render/FrameState.h"
#include "scene/PitchView.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/TestBoard.h"
#include "store/ThemeState.h"
#include "board/ScenePlay.h"
#include "viewer/ViewerState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class ViewerLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetBoardTestState();
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        gMenuArea = QStringLiteral("Senjutu");
        gInstallationId = QStringLiteral("ViewerLog");
        gIdSettingsLoaded = true;
        OpenDatabases();
    }
    void TearDown() override
    {
        forms::ResetForTest();
        CloseDatabases();
        ResetStoreState();
        SetPlayClockForTest({});
        test::ResetBoardTestState();
    }

    static QString Log()
    {
        QFile f(ErrorLogPath());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

// Plays the shown scene by the play clock until a play has run to its stop
// ("プレイ" at a section without time jumps to the next start instead).
// Returns the frames played.
int PlayThrough(frmAnimationPitch* v, long long& now)
{
    int frames = 0;
    for (int press = 0; press < 10 && frames == 0; ++press) {
        v->btnPlay[0]->click();
        while (v->IsPlaying()) {
            now += 30;
            v->PlayTick();
            ++frames;
        }
    }
    return frames;
}

}  // namespace

TEST_F(ViewerLogTest, OpeningPlayingAndClosingInEveryCategoryLogsNothing)
{
    long long now = 1000;
    SetPlayClockForTest([&now] { return now; });
    forms::ResetForTest();
    forms::Register(QStringLiteral("frmAnimationPitch"), [] { return new frmAnimationPitch; });
    for (const short category : {short(11), short(8), short(5), short(3)}) {
        SCOPED_TRACE(category);
        gGameCategory = category;
        for (const short level : {short(0), short(2), short(3)}) {
            SCOPED_TRACE(level);
            gOperationLevel = level;
            gSceneOpenMode = 2;
            if (level == 0) {
                // The direct entry chooses and loads its scene itself.
                gPitchViewerCaller = QStringLiteral("frmMainMenu");
                gPitchView.gPitchOrientation = 1;
            } else {
                // From the data selection the chosen scene is current already.
                gPitchViewerCaller = QStringLiteral("frmTacticsSubMenu");
                gPitchView.gPitchOrientation = level == 2 ? 0 : 1;
                test::MakeBoardTestScene();
            }
            auto* v = qobject_cast<frmAnimationPitch*>(forms::Show(QStringLiteral("frmAnimationPitch")));
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->mLoaded, 1);
            const int frames = PlayThrough(v, now);
            if (level == 0) {
                EXPECT_GT(frames, 0);
            }
            for (int i = 0; i < 5; ++i)
                v->btnAnime[0]->click();
            v->btnAnime[1]->click();
            dialogs.messageAnswers = {MsgResult::Yes};
            v->Command2->click();
            EXPECT_EQ(gBoardForm, nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(Log().toStdString(), "");
        }
    }
}
