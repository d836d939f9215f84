// Reaction times of the moving-ball test measured from outside, on a real X
// server, the way a user meets them: a watcher with its own connection polls
// the screen until the stimulus is there, then sends a mouse press (XTest) a
// known delay later. The program's recorded time is compared with that delay.
// Run it under an X server with a window manager, for example
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1; ./visionscreen_bench'
// (it skips itself without a display).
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
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/PerfClock.h"
#include "render/ui/PictureBox.h"
#include "vision/ui/frmSportsVisionTest.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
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
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

constexpr qint64 kDelayNs = 200'000'000;  // the press comes 200 ms after the stimulus is seen
constexpr int kRuns = 3;                   // runs of ten trials each

bool HaveDisplay() { return qEnvironmentVariableIsSet("DISPLAY"); }

struct App {
    std::unique_ptr<QApplication> app;
    App()
    {
        static int argc = 1;
        static char name[] = "visionscreen_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
    }
};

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
        state.SkipWithError("no X display");
        return;
    }
    static App app;
    Watcher watcher;
    if (!watcher.Ok()) {
        state.SkipWithError("no X display");
        return;
    }
    std::vector<Trial> trials;
    for (auto _ : state) {
        gExerciseType = 3;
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
        state.SkipWithError("no X display");
        return;
    }
    Display* dpy = XOpenDisplay(nullptr);
    Watcher watcher;
    if (!dpy || !watcher.Ok()) {
        state.SkipWithError("no X display");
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

}  // namespace
