// Reaction times of the moving-ball test measured from outside, on a real X
// server, the way a user meets them: a watcher with its own connection polls
// the screen until the stimulus is there, then sends a mouse press (XTest) a
// known delay later. The program's recorded time is compared with that delay.
// Run it under an X server with a window manager, for example
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1; ./visionscreen_bench'
// (without a display its rows fail).
//
// Counters, in microseconds (median and worst over the trials):
//   start_mark_*      start mark minus the moment the watcher saw the stimulus
//                     on the screen (negative: the mark came first, so the
//                     time to the screen is charged to the user);
//   press_to_mark_*   end mark minus the moment the press was sent;
//   overstated_*      recorded time minus the true delay between the stimulus
//                     on the screen and the press: what the program adds to
//                     the user's time. The watcher's own lag to see the
//                     stimulus (a poll, about 0.1 ms) is not in it.
//   first_trial_overstated  the same for the first trial of each run.
// The bare X client (a window that fills a square, syncs, marks, and marks
// again at its ButtonPress event) is measured the same way: its figures are
// what the X server and the watcher cost on their own.
// Arg: the number of busy processes spinning beside the measurement (load).
//
// BM_Screen_EndMessage plays the user through whole runs on the real server:
// every answer is a press of 30 ms, 250 ms after the watcher saw the ball;
// the last answer of a run is pressed with the left and the right button by
// turns, on the ball and on the strip by turns. Then the end message must
// open (its OK is clicked the same way), and the next click, on "開始" and
// on "終了" by turns, must act: a new run starts, or the window closes (and
// a new one is opened for the next run). Counters: runs, end_messages (runs
// whose end message opened), next_clicks_acted, and, over the answered
// trials, overstated_* as above with first_ball_overstated for the first
// ball of the process (run it first in a fresh process, for example with
// --benchmark_filter=EndMessage, to see a new process's first ball) and
// later_balls_overstated_med for the others.
#include "BenchRun.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/Heap.h"
#include "platform/PerfClock.h"
#include "render/ui/PictureBox.h"
#include "platform/Dialogs.h"
#include "platform/ui/DisplayStart.h"
#include "platform/ui/DisplayTime.h"
#include "platform/ui/QtDialogs.h"
#include "vision/ui/frmSportsVisionTest.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

constexpr qint64 kDelayNs = 200'000'000;  // the press comes 200 ms after the stimulus is seen
constexpr int kRuns = 3;                   // runs of ten trials each
// No test window was made in this process yet.
bool FirstWindowOfProcess = true;

bool HaveDisplay() { return qEnvironmentVariableIsSet("DISPLAY"); }

qint64 Now() { return PerfCounterRead(); }

void SpinUntil(qint64 at)
{
    while (Now() < at - 2'000'000)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    while (Now() < at) {
    }
}

// Busy processes beside the measurement.
struct Load {
    std::vector<pid_t> children;
    explicit Load(int n)
    {
        for (int i = 0; i < n; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long x = 0;
                for (;;)
                    x = x + 1;
            }
            if (pid > 0)
                children.push_back(pid);
        }
    }
    ~Load()
    {
        for (pid_t pid : children)
            kill(pid, SIGKILL);
        for (pid_t pid : children)
            waitpid(pid, nullptr, 0);
    }
};

// The watcher: its own connection to the server, a region of the screen to
// watch, and XTest to press.
class Watcher {
public:
    Watcher() { m_dpy = XOpenDisplay(nullptr); }
    ~Watcher()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    bool Ok() const { return m_dpy != nullptr; }

    std::vector<char> Snap(const QRect& r)
    {
        XImage* img = XGetImage(m_dpy, DefaultRootWindow(m_dpy), r.x(), r.y(), unsigned(r.width()),
                                unsigned(r.height()), AllPlanes, ZPixmap);
        std::vector<char> bytes;
        if (img) {
            bytes.assign(img->data, img->data + size_t(img->bytes_per_line) * size_t(img->height));
            XDestroyImage(img);
        }
        return bytes;
    }
    // Polls until the region differs from `before` or the deadline; the
    // counter when it was seen, 0 on the deadline.
    qint64 WaitForChange(const QRect& r, const std::vector<char>& before, qint64 deadline)
    {
        while (Now() < deadline) {
            if (Snap(r) != before)
                return Now();
        }
        return 0;
    }
    // Sends a press; the counter just before it left.
    qint64 Press(unsigned button)
    {
        const qint64 at = Now();
        XTestFakeButtonEvent(m_dpy, button, True, CurrentTime);
        XFlush(m_dpy);
        return at;
    }
    void Release(unsigned button)
    {
        XTestFakeButtonEvent(m_dpy, button, False, CurrentTime);
        XFlush(m_dpy);
    }
    void MoveTo(QPoint p)
    {
        XTestFakeMotionEvent(m_dpy, -1, p.x(), p.y(), CurrentTime);
        XSync(m_dpy, False);
    }

private:
    Display* m_dpy = nullptr;
};

struct Trial {
    qint64 seen = 0, sent = 0, start = 0, end = 0, overhead = 0;
    bool first = false;
    double StartMarkUs() const { return double(start - seen) / 1000.0; }
    double PressUs() const { return double(end - sent) / 1000.0; }
    double OverstatedUs() const { return double((end - start - overhead) - (sent - seen)) / 1000.0; }
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Worst(const std::vector<double>& v)
{
    double w = 0;
    for (double x : v)
        w = std::abs(x) > std::abs(w) ? x : w;
    return w;
}

void Report(benchmark::State& state, const std::vector<Trial>& trials)
{
    std::vector<double> mark, press, over, first;
    for (const Trial& t : trials) {
        mark.push_back(t.StartMarkUs());
        press.push_back(t.PressUs());
        over.push_back(t.OverstatedUs());
        if (t.first)
            first.push_back(t.OverstatedUs());
    }
    state.counters["trials"] = double(trials.size());
    state.counters["start_mark_med"] = Median(mark);
    state.counters["start_mark_worst"] = Worst(mark);
    state.counters["press_to_mark_med"] = Median(press);
    state.counters["press_to_mark_worst"] = Worst(press);
    state.counters["overstated_med"] = Median(over);
    state.counters["overstated_worst"] = Worst(over);
    if (!first.empty())
        state.counters["first_trial_overstated_med"] = Median(first);
}

// Runs the event loop for a while.
void Pump(int ms)
{
    const qint64 until = Now() + qint64(ms) * 1'000'000;
    while (Now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

void BM_Screen_MovingBall(benchmark::State& state)
{
    if (!HaveDisplay()) {
        bench::Fail(state, "no X display");
        return;
    }
    Watcher watcher;
    if (!watcher.Ok()) {
        bench::Fail(state, "no X display");
        return;
    }
    std::vector<Trial> trials;
    for (auto _ : state) {
        gExerciseType = 3;
        FirstWindowOfProcess = false;
        auto* w = new frmSportsVisionTest;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->raise();
        w->activateWindow();
        Pump(800);
        // The middle column of the strip, where every first frame shows.
        const QPoint stripTop = w->picTest->mapToGlobal(QPoint(0, 0));
        const QRect region(stripTop.x() + w->picTest->width() / 2 - 12, stripTop.y() + w->picTest->height() / 4, 24,
                           w->picTest->height() / 2);
        Load load(int(state.range(0)));
        for (int run = 0; run < kRuns; ++run) {
            w->btnStart->click();
            // The start moved the pointer; put it on the strip.
            watcher.MoveTo(region.center());
            // 1 waiting for the stimulus (the strip is still during the wait),
            // 2 press sent, 3 stimulus missed.
            std::atomic<int> phase{0};
            std::atomic<qint64> seen{0}, sent{0};
            std::atomic<int> side{0};
            std::atomic<bool> stop{false};
            std::thread watch([&] {
                while (!stop) {
                    while (phase.load() != 1 && !stop)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    if (stop)
                        break;
                    const std::vector<char> before = watcher.Snap(region);
                    const qint64 at = watcher.WaitForChange(region, before, Now() + 3'000'000'000LL);
                    if (at == 0) {
                        phase = 3;  // missed: no press, the trial times out
                        continue;
                    }
                    seen = at;
                    SpinUntil(at + kDelayNs);
                    const unsigned button = side.load() == 0 ? 1 : 3;
                    sent = watcher.Press(button);
                    phase = 2;
                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                    watcher.Release(button);
                }
            });
            int lastIndex = -1;
            short shownTrial = -1;
            const qint64 giveUp = Now() + 60'000'000'000LL;
            // The window's own event loop, woken every few milliseconds to
            // look at the trial (as idle as the program is when it runs).
            QEventLoop loop;
            QTimer look;
            look.start(4);
            while (Now() < giveUp) {
                loop.processEvents(QEventLoop::WaitForMoreEvents);
                if (phase.load() == 0 && w->StimulusFlag() == 0 && w->Timer1->isActive()) {
                    shownTrial = w->TrialIndex();
                    phase = 1;
                }
                if (w->StimulusFlag() == 1)
                    side = w->BallSide();
                if (w->StimulusFlag() == 0 && (phase.load() == 2 || phase.load() == 3) && w->TrialIndex() != shownTrial) {
                    if (phase.load() == 2) {
                        Trial t;
                        t.seen = seen;
                        t.sent = sent;
                        t.start = gPerfCountStart;
                        t.end = gPerfCountEnd;
                        t.overhead = gPerfOverhead;
                        t.first = shownTrial == 0;
                        trials.push_back(t);
                    }
                    lastIndex = shownTrial;
                    phase = 0;
                    if (lastIndex >= 9)
                        break;
                }
            }
            stop = true;
            watch.join();
            Pump(300);
        }
        w->close();
        delete w;
    }
    Report(state, trials);
}
BENCHMARK(BM_Screen_MovingBall)->Arg(0)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bare X client: a plain window that fills a square, syncs with the
// server, marks, and marks again when its ButtonPress event comes.
void BM_Screen_BareXClient(benchmark::State& state)
{
    if (!HaveDisplay()) {
        bench::Fail(state, "no X display");
        return;
    }
    Display* dpy = XOpenDisplay(nullptr);
    Watcher watcher;
    if (!dpy || !watcher.Ok()) {
        bench::Fail(state, "no X display");
        return;
    }
    const int screen = DefaultScreen(dpy);
    const Window win = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), 1100, 500, 400, 300, 0,
                                           BlackPixel(dpy, screen), WhitePixel(dpy, screen));
    XSelectInput(dpy, win, ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask);
    XMapRaised(dpy, win);
    XSync(dpy, False);
    const GC gc = XCreateGC(dpy, win, 0, nullptr);
    std::vector<Trial> trials;
    for (auto _ : state) {
        Load load(int(state.range(0)));
        // Let the window manager place the window, then find it.
        const qint64 settle = Now() + 800'000'000;
        while (Now() < settle) {
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(dpy, win, RootWindow(dpy, screen), 0, 0, &x, &y, &child);
        const QRect square(x + 150, y + 100, 100, 100);
        const QRect region(x + 188, y + 110, 24, 80);
        watcher.MoveTo(square.center());
        for (int k = 0; k < kRuns * 10; ++k) {
            XSetForeground(dpy, gc, WhitePixel(dpy, screen));
            XFillRectangle(dpy, win, gc, square.x() - x, square.y() - y, 100, 100);
            XSync(dpy, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + 37 * (k % 7)));
            std::atomic<qint64> seen{0}, sent{0};
            std::thread watch([&] {
                const std::vector<char> before = watcher.Snap(region);
                const qint64 at = watcher.WaitForChange(region, before, Now() + 1'000'000'000);
                if (!at)
                    return;
                seen = at;
                SpinUntil(at + kDelayNs);
                sent = watcher.Press(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                watcher.Release(1);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            XSetForeground(dpy, gc, BlackPixel(dpy, screen));
            XFillRectangle(dpy, win, gc, square.x() - x, square.y() - y, 100, 100);
            XSync(dpy, False);
            Trial t;
            t.start = Now();
            t.first = k % 10 == 0;
            // Wait for the press.
            const qint64 giveUp = Now() + 2'000'000'000;
            bool pressed = false;
            while (!pressed && Now() < giveUp) {
                while (XPending(dpy)) {
                    XEvent e;
                    XNextEvent(dpy, &e);
                    if (e.type == ButtonPress) {
                        t.end = Now();
                        pressed = true;
                        break;
                    }
                }
                if (!pressed) {
                    pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
                    poll(&pfd, 1, 50);
                }
            }
            watch.join();
            if (pressed && seen.load() && sent.load()) {
                t.seen = seen;
                t.sent = sent;
                trials.push_back(t);
            }
            // The release.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
        }
    }
    Report(state, trials);
    XFreeGC(dpy, gc);
    XDestroyWindow(dpy, win);
    XCloseDisplay(dpy);
}
BENCHMARK(BM_Screen_BareXClient)->Arg(0)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Whole runs: the end message and the click after it ----

constexpr qint64 kAnswerNs = 250'000'000;  // the answer comes 250 ms after the ball is seen
constexpr auto kPressLength = std::chrono::milliseconds(30);


// What the window shows, published by the event loop's thread every two
// milliseconds (also inside the message box's own loop) for the user's
// thread, and the marks of every judged trial.
struct Shown {
    bool window = false;  // a test window is on the screen
    bool waiting = false;  // the wait before a stimulus runs
    short flag = 0;
    short side = 0;
    int judged = 0;  // mark cells written in the current run
    bool firstCellEmpty = true;
    QPoint ball, strip, start, end, ok;
    QRect region;  // the middle column of the strip
    bool box = false;  // the end message is open
};

struct Marks {
    int run = 0, trial = 0;
    qint64 start = 0, end = 0, overhead = 0;
    QString mark;
};

struct Press {
    int run = 0, trial = 0;
    qint64 seen = 0, sent = 0;
};

class Stage : public QObject {
public:
    std::mutex mutex;
    Shown shown;
    std::vector<Marks> marks;
    std::atomic<int> run{0};
    std::atomic<bool> wantWindow{false};
    std::atomic<bool> done{false};
    std::atomic<int> boxesSeen{0};
    QPointer<frmSportsVisionTest> w;

    Shown Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return shown;
    }

    void Look()
    {
        if (wantWindow.exchange(false)) {
            gExerciseType = 3;
            w = new frmSportsVisionTest;
            w->show();
            w->raise();
            w->activateWindow();
            if (!decided)
                firstOfProcess = FirstWindowOfProcess;
            decided = true;
            FirstWindowOfProcess = false;
        }
        Shown s;
        int judged = 0;
        if (w && w->isVisible()) {
            s.window = true;
            s.waiting = w->StimulusFlag() == 0 && w->Timer1->isActive();
            s.flag = w->StimulusFlag();
            s.side = w->BallSide();
            for (int i = 0; i < 10; ++i)
                judged += w->lblAns[i]->text().isEmpty() ? 0 : 1;
            s.judged = judged;
            s.firstCellEmpty = w->lblAns[0]->text().isEmpty();
            const int half = int(w->picBallL->width() * w->Ball().Scale() / 2);
            s.ball = w->picTest->mapToGlobal(QPoint(w->Ball().X() + half, w->Ball().Y() + half));
            const QPoint top = w->picTest->mapToGlobal(QPoint(0, 0));
            s.region = QRect(top.x() + w->picTest->width() / 2 - 12, top.y() + w->picTest->height() / 4, 24,
                             w->picTest->height() / 2);
            s.strip = QPoint(s.region.center().x() + 40, s.region.center().y());
            s.start = w->btnStart->mapToGlobal(w->btnStart->rect().center());
            s.end = w->btnEnd->mapToGlobal(w->btnEnd->rect().center());
            // Marks of a trial judged since the last look.
            for (int i = lastJudged; i < judged; ++i) {
                Marks m;
                m.run = run;
                m.trial = i;
                m.start = gPerfCountStart;
                m.end = gPerfCountEnd;
                m.overhead = gPerfOverhead;
                m.mark = w->lblAns[i]->text();
                std::lock_guard<std::mutex> lock(mutex);
                marks.push_back(m);
            }
        }
        lastJudged = judged;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && box->isVisible() && box->text() == QStringLiteral("終了しました。")) {
            s.box = true;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                s.ok = ok->mapToGlobal(ok->rect().center());
            if (!boxOpen)
                ++boxesSeen;
        }
        boxOpen = s.box;
        std::lock_guard<std::mutex> lock(mutex);
        shown = s;
    }

    bool firstOfProcess = true;

private:
    int lastJudged = 0;
    bool boxOpen = false;
    bool decided = false;
};

// Waits (on the user's thread) until `ok` holds for what is shown, or the time.
template <typename Ok>
bool WaitShown(Stage& stage, int ms, Ok ok)
{
    const qint64 until = Now() + qint64(ms) * 1'000'000;
    while (Now() < until) {
        if (ok(stage.Get()))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

void Click(Watcher& watcher, QPoint at, unsigned button = 1)
{
    watcher.MoveTo(at);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    watcher.Press(button);
    std::this_thread::sleep_for(kPressLength);
    watcher.Release(button);
}

void BM_Screen_EndMessage(benchmark::State& state)
{
    if (!HaveDisplay()) {
        bench::Fail(state, "no X display");
        return;
    }
    QtDialogs boxes;
    SetDialogs(&boxes);
    // KV_BLIND_POINTER=1: as if the server's pointer could not be asked (the
    // window has only the events it was handed), for comparison.
    if (qEnvironmentVariableIsSet("KV_BLIND_POINTER"))
        SetPointerButtonsForTest([]() -> std::optional<Qt::MouseButtons> { return std::nullopt; });
    Watcher watcher;
    if (!watcher.Ok()) {
        bench::Fail(state, "no X display");
        return;
    }
    Stage stage;
    std::vector<Press> presses;
    int runs = 0, opened = 0, acted = 0, missed = 0;
    for (auto _ : state) {
        Load load(int(state.range(0)));
        // The user: a thread of its own that sees the screen through the
        // published state and the watcher, and presses through XTest.
        std::thread user([&] {
            bool needStart = true;
            for (int run = 0; run < int(state.range(1)); ++run) {
                stage.run = run;
                if (!stage.Get().window) {
                    stage.wantWindow = true;
                    WaitShown(stage, 5000, [](const Shown& s) { return s.window; });
                    std::this_thread::sleep_for(std::chrono::milliseconds(800));
                    needStart = true;
                }
                if (needStart)
                    Click(watcher, stage.Get().start);
                const unsigned lastButton = run % 2 == 0 ? 1 : 3;
                const bool lastOnBall = (run / 2) % 2 == 0;
                for (int trial = 0; trial < 10; ++trial) {
                    if (!WaitShown(stage, 3000, [&](const Shown& s) { return s.waiting && s.judged == trial; }))
                        break;
                    const QRect region = stage.Get().region;
                    const std::vector<char> before = watcher.Snap(region);
                    const qint64 seen = watcher.WaitForChange(region, before, Now() + 3'000'000'000LL);
                    if (!seen) {
                        ++missed;
                        continue;
                    }
                    SpinUntil(seen + kAnswerNs);
                    const Shown s = stage.Get();
                    const bool last = trial == 9;
                    const unsigned button = last ? lastButton : (s.side == 0 ? 1 : 3);
                    const bool onBall = last ? lastOnBall : trial % 2 == 0;
                    watcher.MoveTo(onBall ? s.ball : s.strip);
                    Press p;
                    p.run = run;
                    p.trial = trial;
                    p.seen = seen;
                    p.sent = watcher.Press(button);
                    std::this_thread::sleep_for(kPressLength);
                    watcher.Release(button);
                    presses.push_back(p);
                    WaitShown(stage, 2000, [&](const Shown& x) { return x.judged > trial || x.box; });
                }
                ++runs;
                // The end message.
                if (WaitShown(stage, 3000, [](const Shown& x) { return x.box; })) {
                    ++opened;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    Click(watcher, stage.Get().ok);
                    WaitShown(stage, 2000, [](const Shown& x) { return !x.box; });
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // The next click: "開始" on even runs, "終了" on odd runs.
                const Shown before = stage.Get();
                if (run % 2 == 0) {
                    Click(watcher, before.start);
                    const bool ok = WaitShown(stage, 1000, [](const Shown& x) { return x.waiting && x.judged == 0; });
                    acted += ok;
                    needStart = !ok;
                } else {
                    Click(watcher, before.end);
                    const bool ok = WaitShown(stage, 1000, [](const Shown& x) { return !x.window; });
                    acted += ok;
                    if (!ok) {
                        // Put things right for the next run: close the box
                        // and the window.
                        const Shown now = stage.Get();
                        if (now.box)
                            Click(watcher, now.ok);
                        Click(watcher, stage.Get().end);
                        WaitShown(stage, 1000, [](const Shown& x) { return !x.window; });
                        if (stage.Get().window)
                            Click(watcher, stage.Get().end);
                        WaitShown(stage, 1000, [](const Shown& x) { return !x.window; });
                    }
                }
            }
            stage.done = true;
        });
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &stage, [&] { stage.Look(); });
        look.start(2);
        while (!stage.done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        user.join();
        look.stop();
        if (stage.w)
            delete stage.w;
        Pump(200);
    }
    SetDialogs(nullptr);
    // The answered trials: the program's time against the true one.
    std::vector<Trial> trials;
    double firstBall = 0;
    bool haveFirst = false;
    std::vector<double> later;
    for (const Press& p : presses) {
        for (const Marks& m : stage.marks) {
            if (m.run != p.run || m.trial != p.trial || m.mark == QStringLiteral("時間"))
                continue;
            Trial t;
            t.seen = p.seen;
            t.sent = p.sent;
            t.start = m.start;
            t.end = m.end;
            t.overhead = m.overhead;
            t.first = m.trial == 0;
            trials.push_back(t);
            if (p.run == 0 && p.trial == 0 && stage.firstOfProcess) {
                firstBall = t.OverstatedUs();
                haveFirst = true;
                std::fprintf(stderr, "first ball: start mark - seen %.0f us, end mark - press sent %.0f us\n",
                             t.StartMarkUs(), t.PressUs());
            } else {
                later.push_back(t.OverstatedUs());
            }
        }
    }
    Report(state, trials);
    state.counters["runs"] = runs;
    state.counters["end_messages"] = opened;
    state.counters["next_clicks_acted"] = acted;
    state.counters["balls_missed"] = missed;
    if (haveFirst)
        state.counters["first_ball_overstated"] = firstBall;
    state.counters["later_balls_overstated_med"] = Median(later);
    std::fprintf(stderr, "runs %d, end messages opened %d, next clicks acted %d, balls missed %d\n", runs, opened,
                 acted, missed);
    if (haveFirst)
        std::fprintf(stderr, "first ball of the process overstated %.0f us, later balls median %.0f us\n", firstBall,
                     Median(later));
}
// Args: load, runs (one run: the first ball of a fresh process, quickly).
BENCHMARK(BM_Screen_EndMessage)->Args({0, 32})->Args({0, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The application lives in main (on the X server, where there is one) and
// ends before the program's static objects do: ended among them, after
// Qt's own, it would crash on its way out.
int main(int argc, char** argv)
{
    // Started as the program starts (heap, window surfaces, fonts), so the
    // first ball of the process meets what it meets in the program.
    PrepareHeap();
    std::optional<DisplayStart> display;
    std::optional<QApplication> app;
    if (HaveDisplay()) {
        display.emplace();
        app.emplace(argc, argv);
        display->ApplicationMade();
    }
    benchmark::Initialize(&argc, argv);
    const bool ok = bench::RunChosenBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
