// What the user sends while the program waits for a child (a photo load) is
// dropped, not delivered after the wait on whatever is then under the
// pointer or has the focus; a window close asked meanwhile is acted on after
// the wait, not in its middle. The input comes as the window system brings
// it: queued while the program is busy, from another thread, once the child
// runs.
#include "platform/LimitedChild.h"
#include "support/ChildProbes.h"
#include "support/WindowSystemInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace kv;
using kv::test::WhenChildStarted;
using kv::test::WindowSystemInput;

namespace {

// True while the test's child is awaited.
bool gWaiting = false;

// Counts what reaches it.
class Probe : public QWidget {
public:
    int presses = 0;
    int releases = 0;
    int doubleClicks = 0;
    int wheels = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    void wheelEvent(QWheelEvent*) override { ++wheels; }
};

// Counts the key releases that reach it, the repeats apart.
class KeyCounting : public QPushButton {
public:
    using QPushButton::QPushButton;
    int keyReleases = 0;
    int keyRepeats = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        keyRepeats += e->isAutoRepeat();
        QPushButton::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        ++(e->isAutoRepeat() ? keyRepeats : keyReleases);
        QPushButton::keyReleaseEvent(e);
    }
};

// Steps while held down, as the boards' step buttons do: the step it takes
// at the press (of the mouse or of the space bar) may wait for a child (a
// photo of the point).
class StepButton : public KeyCounting {
public:
    using KeyCounting::KeyCounting;
    std::function<void()> onPress;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QPushButton::mousePressEvent(e);
        if (onPress)
            onPress();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++releases;
        QPushButton::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool wasDown = isDown();
        KeyCounting::keyPressEvent(e);
        if (!wasDown && isDown() && onPress)
            onPress();
    }
};

// A window with a focused button, a shortcut and a probe, as a board with
// its file button.
class Window : public QWidget {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        button = new KeyCounting(QStringLiteral("ファイル"), this);
        probe = new Probe;
        probe->setMinimumSize(200, 150);
        step = new StepButton(QStringLiteral("▶"), this);
        layout->addWidget(button);
        layout->addWidget(probe);
        layout->addWidget(step);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        resize(300, 250);
    }
    // The window system's point of the probe's middle.
    QPoint ProbePoint() const { return probe->mapTo(this, probe->rect().center()); }

    QPoint StepPoint() const { return step->mapTo(this, step->rect().center()); }

    KeyCounting* button = nullptr;
    Probe* probe = nullptr;
    StepButton* step = nullptr;
    int buttonClicks = 0;
    int shortcuts = 0;
    int closes = 0;
    int closesWhileWaiting = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        if (gWaiting)
            ++closesWhileWaiting;
        e->accept();
    }
};

class ChildWaitInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WindowSystemInput::Available()) << "Qt's window system event queue cannot be reached";
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.button->setFocus();
        QCoreApplication::processEvents();
    }

    // Runs a child that lasts until `during` has been done from another
    // thread, with the program waiting for it; the events are handled after.
    void WaitForChildWhile(const std::function<void()>& during)
    {
        const QString started = dir.filePath(QStringLiteral("started"));
        const QString go = dir.filePath(QStringLiteral("go"));
        QFile::remove(started);
        QFile::remove(go);
        const QString program = test::ExecutableScript(dir.filePath(QStringLiteral("child.sh")),
                                                       test::StartedThenWait(started, go));
        const ChildLimits limits = test::HangGuardLimits();
        WhenChildStarted helper(started, go, during);
        gWaiting = true;
        const ChildRun run = RunLimitedChild(program, {}, limits);
        gWaiting = false;
        helper.Join();
        EXPECT_TRUE(run.Succeeded());
    }

    static void Handle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QWindow* Native() { return window.windowHandle(); }

    QTemporaryDir dir;
    Window window;
};

// A button whose press starts the wait (a step to a point with a photo),
// released during it: the release is the end of the user's own press, not
// new input; it reaches the button once the wait is over, so the button is
// up again and does not go on stepping as if still held. So with a key held
// from before (a shift-click): its release reaches the widget its press
// went to.
// First in this file: the first wait of the run, before any other has seen
// a press.
TEST_F(ChildWaitInput, ReleaseOfThePressThatStartedTheWaitReachesItsButton)
{
    QWindow* native = Native();
    const QPoint at = window.StepPoint();
    const unsigned long t = 60'000'000;
    int stepsTaken = 0;
    window.step->onPress = [&] {
        ++stepsTaken;
        WaitForChildWhile([native, at] {
            WindowSystemInput::MouseButton(native, at, QEvent::MouseButtonRelease, t + 50);
            WindowSystemInput::KeyRelease(native, Qt::Key_Shift);
        });
    };
    WindowSystemInput::KeyPress(native, Qt::Key_Shift);
    WindowSystemInput::MouseButton(native, at, QEvent::MouseButtonPress, t);
    Handle();
    EXPECT_EQ(stepsTaken, 1);
    EXPECT_EQ(window.step->releases, 1);
    EXPECT_FALSE(window.step->isDown());
    EXPECT_EQ(window.button->keyReleases, 1) << "the release of the key held as the wait began";
    EXPECT_EQ(window.step->keyReleases, 0);

    // The next press is a press of its own, not a double click.
    window.step->onPress = [&] { ++stepsTaken; };
    WindowSystemInput::Click(native, at, t + 150);
    Handle();
    EXPECT_EQ(stepsTaken, 2);
    EXPECT_EQ(window.step->releases, 2);
    EXPECT_FALSE(window.step->isDown());
}

// The space bar pressed on a focused step button starts the wait: its
// release reaches the button once after the wait, whatever else the key
// sent meanwhile (its repeats are dropped), and the button is up again.
TEST_F(ChildWaitInput, KeyThatStartedTheWaitIsReleasedOnceAfterIt)
{
    QWindow* native = Native();
    const QString space = QStringLiteral(" ");
    const auto repeats = [native, space] {
        for (int i = 0; i < 3; ++i) {
            WindowSystemInput::KeyRelease(native, Qt::Key_Space, space, true);
            WindowSystemInput::KeyPress(native, Qt::Key_Space, space, true);
        }
    };
    const auto release = [native, space] { WindowSystemInput::KeyRelease(native, Qt::Key_Space, space); };
    struct Case {
        const char* name;
        std::function<void()> during;  // from the user, while the child runs
        std::function<void()> after;
        int releasesAfter;  // of the space bar, reaching the button
    };
    const Case cases[] = {
        {"released during the wait", release, nullptr, 1},
        {"repeating, then released during the wait", [&] { repeats(); release(); }, nullptr, 1},
        {"repeating during the wait, released after it", repeats, release, 1},
        {"released twice during the wait", [&] { release(); WindowSystemInput::KeyClick(native, Qt::Key_Space, space); },
         nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.step->setFocus();
        Handle();
        window.step->keyReleases = 0;
        window.step->keyRepeats = 0;
        int stepsTaken = 0;
        window.step->onPress = [&] {
            ++stepsTaken;
            WaitForChildWhile(c.during);
        };
        WindowSystemInput::KeyPress(native, Qt::Key_Space, space);
        Handle();
        if (c.after) {
            c.after();
            Handle();
        }
        EXPECT_EQ(stepsTaken, 1);
        EXPECT_EQ(window.step->keyReleases, c.releasesAfter);
        EXPECT_EQ(window.step->keyRepeats, 0);
        EXPECT_FALSE(window.step->isDown());
        window.step->onPress = nullptr;
    }
}

// As with a button: the release of the key held as the wait began, made in
// a box the wait opened, is the box's; a later press and release of that key
// in the same wait is the wait's (dropped), not taken for it.
TEST_F(ChildWaitInput, KeyReleasedInABoxTheWaitOpenedIsNotReleasedAgain)
{
    QWindow* native = Native();
    const QString space = QStringLiteral(" ");
    window.step->setFocus();
    Handle();
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString program = test::ExecutableScript(
        dir.filePath(QStringLiteral("child.sh")),
        "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done");
    int boxReleases = 0;
    window.step->onPress = [&] {
        // The box comes up while the child runs and waits in its own loop
        // (as a message box does); the user lets the space bar go there,
        // then presses it and lets it go once more on the window.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                QDialog box(&window);
                auto* ok = new KeyCounting(QStringLiteral("OK"), &box);
                box.setWindowModality(Qt::ApplicationModal);
                box.show();
                (void)QTest::qWaitForWindowExposed(&box);
                ok->setFocus();
                QTimer look;
                int looks = 0;
                QObject::connect(&look, &QTimer::timeout, [&] {
                    if (ok->keyReleases > 0 || ++looks > 12000)  // a guard against a hang only
                        box.accept();
                });
                look.start(10);
                WindowSystemInput::KeyRelease(box.windowHandle(), Qt::Key_Space, space);
                box.exec();
                boxReleases = ok->keyReleases;
                WindowSystemInput::KeyClick(native, Qt::Key_Space, space);
                QFile f(go);
                (void)f.open(QIODevice::WriteOnly);
            },
            Qt::QueuedConnection);
        const ChildLimits limits = test::HangGuardLimits();
        EXPECT_TRUE(RunLimitedChild(program, {}, limits).Succeeded());
    };
    WindowSystemInput::KeyPress(native, Qt::Key_Space, space);
    Handle();
    window.step->onPress = nullptr;
    EXPECT_EQ(boxReleases, 1);
    EXPECT_EQ(window.step->keyReleases, 0);
}

// A click, a wheel turn, Space on the focused button and a shortcut key, all
// made during the wait, do nothing then or after; the same input after the
// wait acts (so the road is the window system's).
TEST_F(ChildWaitInput, InputDuringTheWaitIsDroppedNotReplayed)
{
    QWindow* native = Native();
    const QPoint at = window.ProbePoint();
    const auto send = [native, at] {
        WindowSystemInput::Click(native, at);
        WindowSystemInput::Wheel(native, at);
        WindowSystemInput::KeyClick(native, Qt::Key_Space, QStringLiteral(" "));
        WindowSystemInput::KeyClick(native, Qt::Key_F5);
    };
    WaitForChildWhile(send);
    // The pointer moves on after the wait, as the user's does (input held
    // back by the wait would be delivered then).
    WindowSystemInput::Move(native, QPoint(1, 1));
    Handle();
    EXPECT_EQ(window.probe->presses, 0);
    EXPECT_EQ(window.probe->releases, 0);
    EXPECT_EQ(window.probe->wheels, 0);
    EXPECT_EQ(window.buttonClicks, 0);
    EXPECT_EQ(window.shortcuts, 0);

    send();
    Handle();
    EXPECT_EQ(window.probe->presses, 1);
    EXPECT_EQ(window.probe->releases, 1);
    EXPECT_EQ(window.probe->wheels, 1);
    EXPECT_EQ(window.buttonClicks, 1);
    EXPECT_EQ(window.shortcuts, 1);
}

// A button or key pressed during the wait and released after it: the
// release is dropped too; a click right after the wait where one was
// dropped is a single click, not the second of a double click.
TEST_F(ChildWaitInput, WhatWasPressedDuringTheWaitStaysDroppedAfterIt)
{
    QWindow* native = Native();
    const QPoint at = window.ProbePoint();
    // Times as the window system stamps them, far from any earlier press.
    const unsigned long t = 50'000'000;
    WaitForChildWhile([native, at] {
        WindowSystemInput::MouseButton(native, at, QEvent::MouseButtonPress, t);
        WindowSystemInput::KeyPress(native, Qt::Key_Space, QStringLiteral(" "));
    });
    Handle();
    WindowSystemInput::MouseButton(native, at, QEvent::MouseButtonRelease, t + 50);
    WindowSystemInput::KeyPress(native, Qt::Key_Space, QStringLiteral(" "), true);
    WindowSystemInput::KeyRelease(native, Qt::Key_Space, QStringLiteral(" "));
    Handle();
    EXPECT_EQ(window.probe->presses, 0);
    EXPECT_EQ(window.probe->releases, 0);
    EXPECT_EQ(window.buttonClicks, 0);

    WindowSystemInput::Click(native, at, t + 150);
    Handle();
    EXPECT_EQ(window.probe->presses, 1);
    EXPECT_EQ(window.probe->releases, 1);
    EXPECT_EQ(window.probe->doubleClicks, 0);
    // Later input is the user's again.
    WindowSystemInput::KeyClick(native, Qt::Key_Space, QStringLiteral(" "));
    Handle();
    EXPECT_EQ(window.buttonClicks, 1);
}

// The window manager's close button during the wait: the window stays while
// the child runs and closes when the program is back, as if asked then.
TEST_F(ChildWaitInput, CloseAskedDuringTheWaitIsActedOnAfterIt)
{
    QWindow* native = Native();
    WaitForChildWhile([native] { WindowSystemInput::CloseButton(native); });
    EXPECT_EQ(window.closesWhileWaiting, 0);
    EXPECT_TRUE(window.isVisible());
    WindowSystemInput::Move(native, QPoint(1, 1));
    Handle();
    EXPECT_EQ(window.closesWhileWaiting, 0);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.isVisible());
}

// As the window system refuses a close while a modal box keeps the user
// from the window, so is the close held during the wait when the caller
// has opened one after it (a refusal's message).
TEST_F(ChildWaitInput, CloseHeldDuringTheWaitIsRefusedUnderAModalBox)
{
    QWindow* native = Native();
    WaitForChildWhile([native] { WindowSystemInput::CloseButton(native); });
    QDialog box(&window);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    WindowSystemInput::Move(native, QPoint(1, 1));
    Handle();
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(box.isVisible());
}

// A box that something served during the wait opens (a message) runs its
// own event loop: the user's input there is the box's, or the box could
// never be answered and the wait never end (the test would hang until the
// test runner's time limit).
TEST_F(ChildWaitInput, ABoxOpenedDuringTheWaitTakesTheUsersAnswer)
{
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString program = test::ExecutableScript(
        dir.filePath(QStringLiteral("child.sh")),
        "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done");
    std::atomic<QWindow*> boxWindow{nullptr};
    std::atomic<int> okX{0};
    std::atomic<int> okY{0};
    int answer = -1;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            QDialog box(&window);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
            box.resize(200, 100);
            buttons->setGeometry(10, 10, 180, 60);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            (void)QTest::qWaitForWindowExposed(&box);
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            const QPoint at = ok->mapTo(&box, ok->rect().center());
            okX = at.x();
            okY = at.y();
            boxWindow = box.windowHandle();
            answer = box.exec();
            QFile f(go);
            (void)f.open(QIODevice::WriteOnly);
        },
        Qt::QueuedConnection);
    std::thread user([&] {
        for (int i = 0; i < 12000 && !boxWindow; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (QWindow* w = boxWindow)
            WindowSystemInput::Click(w, QPoint(okX, okY));
    });
    const ChildLimits limits = test::HangGuardLimits();
    const ChildRun run = RunLimitedChild(program, {}, limits);
    user.join();
    EXPECT_TRUE(run.Succeeded());
    EXPECT_EQ(answer, int(QDialog::Accepted));
}

}  // namespace
