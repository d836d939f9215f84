// The program's own start-up, as main() runs it, then the road a user takes
// to the data selection: "上級操作" on the painted main menu, then
// "全てのデータを表示" on the painted theme menu, which opens the data
// selection over the user's own scenes. Each opening is timed from the press
// until the selection's grid has painted; the window is closed with "終了"
// and opened again from the theme menu. Started by dataselect_bench on roots
// whose user database another process made.
//
//   dataselect_probe [MENU_MS [THEME_MS [OPENINGS]]]
//
// MENU_MS: the wait after the main menu's first paint before the press on
// "上級操作" (the user reading the menu); THEME_MS: the wait after the theme
// menu has painted before each press on "全てのデータを表示"; OPENINGS: how
// many times the selection is opened (at least 2). Prints one line:
//   menu_rss_kb M rows R drawn D first_ms F again_ms A1 A2 ...
// where M is the program's resident memory at the main menu just before the
// press on "上級操作" (after MENU_MS of idling there), R the rows listed and
// D the thumbnails the last opening had drawn by its first paint (the rows
// in sight; those the window reads ahead afterwards are not counted),
// and ends with 0, or prints what went wrong and ends with 1. With
// KV_PROBE_TRACE set, each opening writes to the error output a line as it
// begins (so that what the program writes meanwhile can be told apart), and
// once painted when it began (monotonic clock, for a profiler's time window),
// its CPU time and page faults and the heap's size.
#include "platform/ui/Forms.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramStart.h"
#include "store/ui/TableGridCells.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>

#include <malloc.h>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr qint64 kGiveUpMs = 30000;

// Notes the first paint of a widget: the one given, or the first widget of
// that object name (a window that does not exist yet). `painted` is set, and
// `afterPaint` runs, from a zero timer started as the paint begins: it fires
// once the paint has completed, before any timer the window itself starts
// while painting (the data selection reads thumbnails ahead from such a
// timer, which is no part of the opening).
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QObject* target) : m_target(target) { qApp->installEventFilter(this); }
    explicit PaintWatch(const QString& name) : m_name(name) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;
    std::function<void()> afterPaint;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_noted && (m_target ? o == m_target : o->objectName() == m_name)) {
            m_noted = true;
            QTimer::singleShot(0, Qt::PreciseTimer, this, [this] {
                if (afterPaint)
                    afterPaint();
                painted = true;
            });
        }
        return false;
    }

private:
    QObject* m_target = nullptr;
    QString m_name;
    bool m_noted = false;
};

// Runs the event loop until the watched widget has painted; false when it
// never does.
bool UntilPainted(const PaintWatch& watch)
{
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < kGiveUpMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted;
}

// Runs the event loop for that long, as the program does while the user
// looks at a window: it waits for events (processEvents with a time returns
// as soon as none is pending, so looping on it would keep the processor busy
// the whole time, which the program never does).
void Idle(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QPushButton* Button(const QString& form, const QString& name)
{
    QWidget* w = kv::forms::Find(form);
    return w ? w->findChild<QPushButton*>(name) : nullptr;
}

int Fail(const char* what)
{
    std::printf("failed: %s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
}

int Arg(int argc, char* argv[], int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; }

// The process's resident memory (VmRSS) in KiB; -1 when it cannot be read.
long ResidentKiB()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::atol(line + 6);
            break;
        }
    std::fclose(f);
    return kib;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int menuMs = Arg(argc, argv, 1, 0);
    const int themeMs = Arg(argc, argv, 2, 0);
    const int openings = std::max(2, Arg(argc, argv, 3, 4));

    kv::ProgramStart start(argc, argv);
    {
        // The menu is made and shown by the start-up; its first paint follows.
        PaintWatch menuPaint(QStringLiteral("frmMainMenu"));
        if (!kv::Main())
            return Fail("start-up");
        if (!UntilPainted(menuPaint))
            return Fail("the main menu never painted");
    }
    Idle(menuMs);
    const long menuRss = ResidentKiB();
    QPushButton* advanced = Button(QStringLiteral("frmMainMenu"), QStringLiteral("btnTactics_2"));
    if (!advanced || !advanced->isEnabled())
        return Fail("no usable 上級操作 button");
    advanced->click();
    QWidget* themes = kv::forms::Find(QStringLiteral("frmTacticsMenu"));
    if (!themes)
        return Fail("no theme menu");

    int rows = 0, drawn = 0;
    double firstMs = 0;
    QList<double> againMs;
    for (int k = 0; k < openings; ++k) {
        {
            PaintWatch themePaint(themes);
            if (!themes->isVisible() || !UntilPainted(themePaint))
                return Fail("the theme menu is not shown");
        }
        Idle(themeMs);
        QPushButton* all = Button(QStringLiteral("frmTacticsMenu"), QStringLiteral("Command2"));
        if (!all)
            return Fail("no 全てのデータを表示 button");
        if (qEnvironmentVariableIsSet("KV_PROBE_TRACE"))
            std::fprintf(stderr, "opening %d begins\n", k);
        const size_t freeBefore = mallinfo2().fordblks;
        QElapsedTimer clock;
        clock.start();
        const qint64 at = clock.msecsSinceReference();
        rusage u0{};
        getrusage(RUSAGE_SELF, &u0);
        all->click();
        const double madeMs = double(clock.nsecsElapsed()) / 1e6;
        auto* selection = kv::forms::FindAs<kv::frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        if (!selection)
            return Fail("the data selection did not open");
        // What the opening did by its first paint: its time, the thumbnails
        // drawn, the rows in sight and how many of them lack their thumbnail.
        double ms = 0;
        int drawnAtPaint = 0, inSight = 0, unpictured = 0;
        {
            PaintWatch gridPaint(selection->grdScene->viewport());
            gridPaint.afterPaint = [&] {
                ms = double(clock.nsecsElapsed()) / 1e6;
                drawnAtPaint = selection->ThumbnailsDrawn();
                const auto sight = selection->RowsInSight();
                inSight = std::max(sight.second - sight.first + 1, 0);
                for (short r = sight.first; r >= 1 && r <= sight.second; ++r)
                    unpictured += selection->RowPicture(r).isNull() ? 1 : 0;
            };
            if (!UntilPainted(gridPaint))
                return Fail("the grid never painted");
        }
        if (qEnvironmentVariableIsSet("KV_PROBE_TRACE")) {
            // For a profiler's time window (monotonic clock), and where the time went.
            rusage u1{};
            getrusage(RUSAGE_SELF, &u1);
            const auto cpuMs = [](const rusage& u) {
                return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0
                       + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
            };
            std::fprintf(stderr,
                         "opening %d at %lld ms: window made %.1f ms, painted %.1f ms, cpu %.1f ms, page faults %ld, "
                         "heap %zu MiB (%zu MiB free before)\n",
                         k, at, madeMs, ms, cpuMs(u1) - cpuMs(u0), u1.ru_minflt - u0.ru_minflt,
                         size_t(mallinfo2().arena) >> 20, freeBefore >> 20);
        }
        rows = selection->Grid().Rows() - 1;
        drawn = drawnAtPaint;
        // A thumbnail of a row out of sight, read ahead while the probe
        // waited, is no fault: the opening must have drawn those in sight.
        if (selection->GridMode() != 1 || inSight < 1)
            return Fail("the window did not open in its image view");
        if (unpictured > 0 || drawnAtPaint < inSight)
            return Fail("rows in sight were painted without their thumbnails");
        if (qEnvironmentVariableIsSet("KV_PROBE_TRACE"))
            std::fprintf(stderr, "opening %d: %d rows in sight, %d thumbnails drawn by its paint, %d by now\n", k,
                         inSight, drawnAtPaint, selection->ThumbnailsDrawn());
        if (k == 0)
            firstMs = ms;
        else
            againMs.append(ms);
        QPushButton* end = selection->findChild<QPushButton*>(QStringLiteral("Command4"));
        if (!end)
            return Fail("no 終了 button");
        end->click();  // back to the theme menu; the window deletes itself
    }
    std::printf("menu_rss_kb %ld rows %d drawn %d first_ms %.3f again_ms", menuRss, rows, drawn, firstMs);
    for (double ms : againMs)
        std::printf(" %.3f", ms);
    std::printf("\n");
    std::fflush(stdout);
    // As at the end of a benchmark launch: nothing of the shutdown is measured.
    std::_Exit(0);
}
