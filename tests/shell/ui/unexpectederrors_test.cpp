// No error ends the program: an error that a handler of a window lets
// through (a click, a key, a timer, a close) is stopped at the event
// dispatch, written to the error log, and told once; the window stays open
// with its change. Driven on the strategy board as a user drives it, with
// the input coming from the window system.
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GuardedApplication.h"
#include "scene/SceneState.h"
#include "strategy/ui/frmSimpleTboard.h"
#include "support/SceneProbe.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/UnexpectedError.h"
#include "support/WindowRoad.h"
#include "support/WindowSystemInput.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace kv;

namespace {

const QString kBoard = QStringLiteral("frmSimpleTboard");

// The lines of the error log.
QStringList LogLines()
{
    QFile f(ErrorLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Handles events until `done` holds (a guard against a hang, not a time limit).
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 3000 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

QWindow* WindowOf(QWidget* w) { return w->window()->windowHandle(); }

void ClickAt(QWidget* w)
{
    static unsigned long time = 1000;
    // Far enough apart that no two clicks make a double click.
    time += 5000;
    test::WindowSystemInput::Click(WindowOf(w), w->mapTo(w->window(), w->rect().center()), time);
}

// A user action (or none, where a timer brings the error on its own) and the
// hook that makes its handler fail.
struct Case {
    const char* name;
    std::function<std::unique_ptr<test::UnexpectedError>(frmSimpleTboard*)> hook;
    std::function<void(frmSimpleTboard*)> act;
};

const Case kCases[] = {
    {"ButtonClick", [](frmSimpleTboard* b) { return std::make_unique<test::UnexpectedError>(b->btnHelp[0]); },
     [](frmSimpleTboard* b) { ClickAt(b->btnHelp[0]); }},
    {"KeyPress", [](frmSimpleTboard* b) { return std::make_unique<test::UnexpectedError>(b, QEvent::KeyPress); },
     [](frmSimpleTboard* b) { test::WindowSystemInput::KeyClick(WindowOf(b), Qt::Key_Escape); }},
    {"Timer",
     [](frmSimpleTboard* b) {
         // A step played on a clock that stands still goes on until it is stopped.
         b->SetPlayClockForTest([] { return 0LL; });
         QTest::mousePress(b->btnPlay, Qt::LeftButton);
         QTest::mouseRelease(b->btnPlay, Qt::LeftButton);
         QTimer* play = nullptr;
         for (QTimer* t : b->findChildren<QTimer*>())
             if (t->isActive())
                 play = t;
         EXPECT_TRUE(play);
         return play ? std::make_unique<test::UnexpectedError>(play, QEvent::Timer) : nullptr;
     },
     [](frmSimpleTboard*) {}},
    {"Close", [](frmSimpleTboard* b) { return std::make_unique<test::UnexpectedError>(b, QEvent::Close); },
     [](frmSimpleTboard* b) { test::WindowSystemInput::CloseButton(WindowOf(b)); }},
};

class UnexpectedErrors : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override
    {
        if (auto* b = forms::FindAs<frmSimpleTboard>(kBoard)) {
            b->StopPlay();
            b->SetPlayClockForTest({});
        }
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_P(UnexpectedErrors, AreLoggedAndToldOnceAndTheBoardStaysOpenWithItsChange)
{
    ASSERT_TRUE(test::WindowSystemInput::Available());
    const Case& c = GetParam();
    frmSimpleTboard* b = road.StrategyBoard(2);
    ASSERT_TRUE(b);
    b->raise();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));

    // The diagram changed: a player dragged and the layout stored with
    // "設定" as the first two placements (a step between them can be
    // played); the board back on the first.
    ASSERT_TRUE(b->btnHelp[0]->isVisible());
    const QString unchanged = test::probe::DumpPoint(gCurrentPoint);
    QWidget* marker = b->imgPly1[5];
    ASSERT_TRUE(marker && marker->isVisible());
    const QPoint grip(marker->width() / 2, marker->height() / 2);
    QTest::mousePress(marker, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(marker, grip + QPoint(40, 25));
    QTest::mouseRelease(marker, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseClick(b->btnKeyFr1[0], Qt::LeftButton);
    QTest::mouseClick(b->btnKeyFr1[1], Qt::LeftButton);
    QTest::mouseClick(b->btnKeyFr[0], Qt::LeftButton);
    ASSERT_EQ(gSceneDirty, 1);
    const short point = gCurrentPoint;
    const QString changed = test::probe::DumpPoint(point);
    ASSERT_NE(changed, unchanged);
    const QPoint markerAt = marker->pos();

    std::unique_ptr<test::UnexpectedError> hook = c.hook(b);
    ASSERT_TRUE(hook);
    // Three errors in a row before the program gets to tell, two more
    // while it tells; then the handler works again.
    for (int i = 0; i < 3; ++i)
        c.act(b);
    int thrownBeforeBox = 0;
    int thrown = 0;
    bool boxOpen = false;
    dialogs.whileMessageOpen = [&](const QString& text) {
        // Told after the failed dispatch has ended, never from inside it.
        EXPECT_EQ(test::UnexpectedError::Held(), 0);
        if (text != kUnexpectedErrorMessage || !hook || boxOpen)
            return;
        boxOpen = true;
        thrownBeforeBox = hook->Thrown();
        c.act(b);
        c.act(b);
        EXPECT_TRUE(WaitFor([&] { return hook->Thrown() >= thrownBeforeBox + 2; }));
        thrown = hook->Thrown();
        hook.reset();
    };
    EXPECT_TRUE(WaitFor([&] { return !hook; }));
    test::WindowRoad::Settle();
    dialogs.whileMessageOpen = nullptr;

    // The program lives; each error is one line of the log.
    EXPECT_GE(thrownBeforeBox, 1);
    EXPECT_TRUE(ErrorLogPath().startsWith(roots.programRoot() + u'/'));
    const QStringList log = LogLines();
    EXPECT_EQ(log.size(), thrown);
    for (const QString& line : log) {
        EXPECT_TRUE(line.contains(QStringLiteral(" POS:") + kDispatchUnit)) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral(" ErrNo:%1  Description:%2")
                                      .arg(test::UnexpectedError::kNumber)
                                      .arg(test::UnexpectedError::kDescription)))
            << line.toStdString();
    }
    // Told once.
    EXPECT_EQ(dialogs.messages.join(u'|').toStdString(), kUnexpectedErrorMessage.toStdString());
    // The board is open with its change.
    EXPECT_EQ(forms::Find(kBoard), b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(gSceneDirty, 1);
    EXPECT_EQ(gCurrentPoint, point);
    EXPECT_EQ(test::probe::DumpPoint(point).toStdString(), changed.toStdString());
    EXPECT_EQ(marker->pos(), markerAt);
}

INSTANTIATE_TEST_SUITE_P(Handlers, UnexpectedErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
