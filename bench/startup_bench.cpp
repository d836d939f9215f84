// Start-up to a usable main menu, measured from outside: each iteration
// launches the program's start-up probe (the program's own main() that ends
// once the menu has painted) and, right beside it, a plain Qt window of 20
// buttons started the same way. Both run with the same platform plugin and
// environment; the service server is dead (a closed local port), as on a
// machine without a network. The rows report both wall times and their
// ratio. The program's roots are a temporary folder of the run: "again" is
// the usual start over existing folders and databases, "first" a start on
// empty roots (folders and the user database created).
//
// BM_StartupOnDisplay measures what the user waits for, on a real X server
// with a window manager: from the launch of the program itself until its
// main menu is mapped and answers a press on "ヘルプ" (a mouse press and
// release sent through the server's XTest extension, as a hand would, and
// the help panel's colour seen on the screen); the baseline is a window of
// 20 buttons with the same title, size, "ヘルプ" button and panel, started and
// measured the same way. Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1;
//     build-bench/bench/startup_bench --benchmark_filter=Display'
// Without DISPLAY (or XTest) the row fails and measures nothing.
#include "BenchRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#ifdef KV_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#endif

extern char** environ;

namespace {

// Wall time in milliseconds from the launch of the program to its end; -1
// when it failed.
double LaunchMs(const char* path)
{
    char* argv[] = {const_cast<char*>(path), nullptr};
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return double(t.nsecsElapsed()) / 1e6;
}

// Roots of a launch, with a settings file naming a dead service server.
void UseRoots(const QString& dir)
{
    const QString program = dir + QStringLiteral("/Korvanta");
    QDir().mkpath(program);
    QFile ini(program + QStringLiteral("/Korvanta.ini"));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Service]\nBaseUrl=http://127.0.0.1:9/\nDownloadRoot=http://127.0.0.1:9/\n");
    ini.close();
    qputenv("KORVANTA_ROOT", program.toLocal8Bit());
    qputenv("PLENWOOD_ROOT", (dir + QStringLiteral("/Plenwood")).toLocal8Bit());
}

void Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void Report(benchmark::State& state, double program, double minimal, int failed)
{
    const double n = double(state.iterations());
    state.counters["program_ms"] = program / n;
    state.counters["minimal_ms"] = minimal / n;
    state.counters["ratio"] = minimal > 0 ? program / minimal : 0.0;
    state.counters["failed"] = failed;
    // A launch that failed measured nothing.
    if (failed > 0)
        kv::bench::Fail(state, "a launch failed");
}

// Each iteration launches the minimal window, then the program, right after
// each other; prepare runs untimed before each pair. The program's time is
// the iteration's time.
template <typename Prepare>
void LaunchPairs(benchmark::State& state, Prepare prepare)
{
    double program = 0, minimal = 0;
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const double m = LaunchMs(KV_MINIMAL_PROBE);
        const double p = LaunchMs(KV_STARTUP_PROBE);
        if (m < 0 || p < 0)
            ++failed;
        minimal += m;
        program += p;
        state.SetIterationTime(p / 1000.0);
    }
    Report(state, program, minimal, failed);
}

// Start over existing roots: one launch before the timing creates them.
void BM_StartupAgain(benchmark::State& state)
{
    Platform();
    QTemporaryDir dir;
    UseRoots(dir.path());
    LaunchMs(KV_STARTUP_PROBE);
    LaunchPairs(state, [] {});
}
BENCHMARK(BM_StartupAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

// Start on empty roots each time.
void BM_StartupFirst(benchmark::State& state)
{
    Platform();
    std::unique_ptr<QTemporaryDir> dir;
    LaunchPairs(state, [&] {
        dir = std::make_unique<QTemporaryDir>();
        UseRoots(dir->path());
    });
}
BENCHMARK(BM_StartupFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

#ifdef KV_HAVE_X11
// ---- On a real display ---------------------------------------------------------------------

// The XTest calls, looked up at run time (only the shared library is needed).
struct XTest {
    using FakeButton = int (*)(Display*, unsigned int button, int isPress, unsigned long delay);
    using FakeMotion = int (*)(Display*, int screen, int x, int y, unsigned long delay);
    FakeButton button = nullptr;
    FakeMotion motion = nullptr;

    XTest()
    {
        void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return;
        button = reinterpret_cast<FakeButton>(dlsym(lib, "XTestFakeButtonEvent"));
        motion = reinterpret_cast<FakeMotion>(dlsym(lib, "XTestFakeMotionEvent"));
    }
    bool usable() const { return button && motion; }
};

// Where the menu is pressed and looked at, in the menu's own pixels: the
// middle of its "ヘルプ" button, and a point in the help panel's left margin
// (colour 224, 224, 224). The program's panel opens in the band below its
// menu buttons (left 18, top 546); the 20-button window's, 620 x 480, is
// centred in it.
constexpr int kHelpButtonX = 950;
constexpr int kHelpButtonY = 70;
struct PanelProbe {
    int x;
    int y;
};
constexpr PanelProbe kProgramPanelProbe{18 + 6, 546 + 100};
constexpr PanelProbe kMinimalPanelProbe{(1016 - 620) / 2 + 6, (709 - 480) / 2 + 200};
constexpr unsigned long kPanelColour = 0xE0E0E0;
constexpr double kGiveUpMs = 30000.0;

// Windows come and go while the tree is read: an error about one that is
// gone is no error of the benchmark.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class XScreen {
public:
    XScreen() : m_dpy(XOpenDisplay(nullptr))
    {
        if (!m_dpy)
            return;
        XSetErrorHandler(IgnoreXError);
        m_pid = XInternAtom(m_dpy, "_NET_WM_PID", False);
        m_name = XInternAtom(m_dpy, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
    }
    ~XScreen()
    {
        if (m_dpy)
            XCloseDisplay(m_dpy);
    }
    Display* dpy() const { return m_dpy; }

    // A viewable client window of the process with that title, or 0.
    Window find(pid_t pid, const std::string& title) const { return findBelow(DefaultRootWindow(m_dpy), pid, title, 0); }

private:
    Window findBelow(Window w, pid_t pid, const std::string& title, int depth) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(m_dpy, w, &root, &parent, &children, &n))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < n && !found; ++i) {
            if (isClient(children[i], pid, title))
                found = children[i];
            else if (depth < 2)  // a window manager's frames hold the clients
                found = findBelow(children[i], pid, title, depth + 1);
        }
        if (children)
            XFree(children);
        return found;
    }

    bool isClient(Window w, pid_t pid, const std::string& title) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_dpy, w, m_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                != Success
            || !data)
            return false;
        const bool ours = count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
        if (!ours)
            return false;
        data = nullptr;
        if (XGetWindowProperty(m_dpy, w, m_name, 0, 64, False, m_utf8, &type, &format, &count, &after, &data)
                != Success
            || !data)
            return false;
        const bool named = std::string(reinterpret_cast<char*>(data), count) == title;
        XFree(data);
        if (!named)
            return false;
        XWindowAttributes a;
        return XGetWindowAttributes(m_dpy, w, &a) && a.map_state == IsViewable;
    }

    Display* m_dpy = nullptr;
    Atom m_pid = 0, m_name = 0, m_utf8 = 0;
};

// The colour of one pixel of the screen at root coordinates.
unsigned long ScreenPixel(Display* dpy, int x, int y)
{
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

double MsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Wall time in milliseconds from the launch of the program until its window
// titled "メニュー" is mapped and, pressed on "ヘルプ", shows the help panel on
// the screen; the program is then ended. -1 when that did not happen.
double LaunchToHelpMs(const XScreen& display, const XTest& xtest, const char* path, PanelProbe probe)
{
    Display* dpy = display.dpy();
    char* argv[] = {const_cast<char*>(path), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0)
        return -1.0;
    double ms = -1.0;
    const std::string title = "メニュー";
    Window menu = 0;
    while (!menu && MsSince(t0) < kGiveUpMs) {
        menu = display.find(pid, title);
        if (!menu) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return -1.0;  // ended before showing its menu
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    XWindowAttributes a;
    if (menu && XGetWindowAttributes(dpy, menu, &a)) {
        int bx = 0, by = 0, px = 0, py = 0;
        Window child = 0;
        XTranslateCoordinates(dpy, menu, DefaultRootWindow(dpy), kHelpButtonX, kHelpButtonY, &bx, &by, &child);
        XTranslateCoordinates(dpy, menu, DefaultRootWindow(dpy), probe.x, probe.y, &px, &py, &child);
        xtest.motion(dpy, -1, bx, by, 0);
        xtest.button(dpy, 1, True, 0);
        xtest.button(dpy, 1, False, 0);
        XFlush(dpy);
        while (MsSince(t0) < kGiveUpMs) {
            if (ScreenPixel(dpy, px, py) == kPanelColour) {
                ms = MsSince(t0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The pointer leaves the spot, so the next window does not open under it.
    xtest.motion(dpy, -1, 1, 1, 0);
    XSync(dpy, False);
    return ms;
}

// Each iteration launches the 20-button window, then the program, each up to
// its answered "ヘルプ" press; the program's time is the iteration's time.
void BM_StartupOnDisplay(benchmark::State& state)
{
    const XScreen display;
    const XTest xtest;
    if (!display.dpy() || !xtest.usable()) {
        kv::bench::Fail(state, "needs DISPLAY: an X server (Xvfb with a window manager) with XTest");
        return;
    }
    qunsetenv("QT_QPA_PLATFORM");
    QTemporaryDir dir;
    UseRoots(dir.path());
    // The folders and the user database exist, as on every start after the first.
    LaunchToHelpMs(display, xtest, KV_PROGRAM, kProgramPanelProbe);
    double program = 0, minimal = 0;
    int failed = 0;
    for (auto _ : state) {
        const double m = LaunchToHelpMs(display, xtest, KV_MINIMAL_HELP_PROBE, kMinimalPanelProbe);
        const double p = LaunchToHelpMs(display, xtest, KV_PROGRAM, kProgramPanelProbe);
        if (m < 0 || p < 0)
            ++failed;
        minimal += m;
        program += p;
        state.SetIterationTime(std::max(p, 0.0) / 1000.0);
    }
    Report(state, program, minimal, failed);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load1"] = load[0];
}
BENCHMARK(BM_StartupOnDisplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
#endif

}  // namespace
