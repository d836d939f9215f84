// A window asked to close again while its close is still being handled
// (the question about closing or about the unsaved change, or the box of a
// failed close save, is open and the user clicks the window's close box)
// stays open: the close under way decides. Before, the window system's
// second close took the window away while the question stayed, and once it
// was answered no window was left at all, and the change was lost.
#include "app/AppState.h"
#include "editor/ui/frmAnimationMake.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "support/BoardMoves.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "support/WindowSystemInput.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace kv;

namespace {

const QString kEndQuestion = QStringLiteral("終了しますか？");
const QString kSaveQuestion = QStringLiteral("データは変更されています。保存しますか？");
const QString kAsNewQuestion = QStringLiteral("新しい作戦図として登録しますか？");

enum class FirstClose { Code, CloseBox };

struct Case {
    const char* name;
    // The window, opened as the user opens it.
    std::function<QWidget*(test::WindowRoad&)> open;
    bool change;             // a player moved and the placement stored first
    FirstClose first;        // the 終了 button (code) or the window's close box
    const char* secondWhile; // the box open when the close box is clicked again
    std::deque<MsgResult> answers;
    bool storeFails;         // the save cannot happen (a folder at the journal)
    QStringList told;        // the boxes the first close shows, each once
};

QWidget* StrategyBoard(test::WindowRoad& road) { return road.StrategyBoard(2); }
QWidget* Viewer(test::WindowRoad& road) { return road.DirectViewer(11); }
QWidget* Editor(test::WindowRoad& road) { return road.DirectEditor(11); }

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"BoardEndButtonThenCloseBoxAtTheEndQuestion", StrategyBoard, true, FirstClose::Code, "終了しますか？",
     {MsgResult::No}, false, {kEndQuestion}},
    {"BoardCloseBoxTwiceAtTheSaveQuestion", StrategyBoard, true, FirstClose::CloseBox,
     "データは変更されています。保存しますか？", {MsgResult::Yes, MsgResult::Cancel}, false,
     {kEndQuestion, kSaveQuestion}},
    // The list's first diagram is a sample: it is kept as a new diagram.
    {"BoardEndButtonThenCloseBoxAtTheFailedSave", StrategyBoard, true, FirstClose::Code, "保存できませんでした。",
     {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, true, {kEndQuestion, kSaveQuestion, kAsNewQuestion, kSaveFailedMessage}},
    {"ViewerCloseBoxTwice", Viewer, false, FirstClose::CloseBox, "終了しますか？", {MsgResult::No}, false,
     {kEndQuestion}},
    {"EditorEndButtonThenCloseBox", Editor, false, FirstClose::Code, "終了しますか？", {MsgResult::No}, false,
     {kEndQuestion}},
};

class CloseAgain : public ::testing::TestWithParam<Case> {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_P(CloseAgain, TheWindowStaysWithItsChangeAndTheFirstCloseDecides)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    const Case& c = GetParam();
    QWidget* w = c.open(road);
    ASSERT_TRUE(w);
    const QString name = w->objectName();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QList<QPointF> moved;
    if (c.change) {
        auto* b = static_cast<frmSimpleTboard*>(w);
        test::DragPiece(b->imgPly1[5], 40, 25);
        QTest::mouseClick(b->btnKeyFr1[0], Qt::LeftButton);  // 設定
        ASSERT_EQ(gSceneDirty, 1);
        moved = test::Team1Positions(gCurrentPoint);
    }
    const short dirty = gSceneDirty;
    const QString journal = gUserDbPath + QStringLiteral("-journal");
    if (c.storeFails) {
        ASSERT_TRUE(QDir().mkpath(journal));
    }

    dialogs.messageAnswers = c.answers;
    dialogs.inputAnswers = {QStringLiteral("閉じる前の保存")};
    int secondCloses = 0;
    dialogs.whileMessageOpen = [&](const QString& text) {
        if (!text.startsWith(QString::fromUtf8(c.secondWhile)))
            return;
        ++secondCloses;
        test::WindowSystemInput::CloseButton(w->windowHandle());
        QTest::qWait(50);
    };
    if (c.first == FirstClose::Code)
        w->close();
    else
        test::WindowSystemInput::CloseButton(w->windowHandle());
    test::WindowRoad::Settle();
    dialogs.whileMessageOpen = nullptr;
    if (c.storeFails)
        QDir(journal).removeRecursively();

    EXPECT_EQ(secondCloses, 1);
    // The first close's questions only, each once, and the window still there.
    const QStringList& expected = c.told;
    ASSERT_EQ(dialogs.messages.size(), expected.size()) << dialogs.messages.join(u'|').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(dialogs.messages[i].startsWith(expected[i])) << dialogs.messages[i].toStdString();
    EXPECT_EQ(forms::Find(name), w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(w->windowHandle());
    EXPECT_TRUE(w->windowHandle()->isVisible());
    EXPECT_EQ(gSceneDirty, dirty);
    if (c.change) {
        EXPECT_EQ(test::Team1Positions(gCurrentPoint), moved);
    }

    // It still closes when the user wants it to.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    const QPointer<QWidget> window(w);
    test::WindowSystemInput::CloseButton(w->windowHandle());
    test::WindowRoad::Settle();
    EXPECT_TRUE(!window || !window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseAgain, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
