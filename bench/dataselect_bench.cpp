// The data selection window over a user database of 100, 1,000 and 5,000
// full scenes (101 key points, 22 players shown, every motion row stored):
// opening the window in its image view until the first paint of its grid has
// completed (the thumbnails of the rows in sight drawn), closing it again,
// drawing one thumbnail of a stored scene, and placing one kept thumbnail
// again. All files live in a temporary root of the benchmark's own.
//
// BM_OpenInNewProcess times the opening as a user meets it after starting the
// program: each iteration launches dataselect_probe (the program's own main()
// with its heap and start-up, on roots whose user database this benchmark
// made, so another process) that takes the user's road from the painted main
// menu to the selection; the first opening in that process is reported beside
// the later ones of the same process. Its second argument is how long the
// user stays on the main menu before pressing "上級操作": 0 presses at once,
// as soon as the menu has painted; a wait leaves the program idle there
// first. After that wait the program's resident memory at the menu is
// reported too (menu_rss_mb).
//
// BM_ScrollPages pages through the image view of 5,000 scenes as a user
// does (the scroll bar, the keys, the view switch after Ctrl+End), looking
// at each page for a while, and reports the share of pages over 50 ms, the
// slowest page, the processor time per page and how many pages had to draw
// thumbnails when they came into sight (the store of 5,000 scenes takes
// about 6 GB of disk).
//
// DATASELECT_STORE_ROOT names a folder that keeps the stores between runs
// (made there on first use) instead of a temporary one.
//
// The window is shown on the platform QT_QPA_PLATFORM names (offscreen when
// unset); under Xvfb with a window manager the first paint includes the
// server's mapping of the window, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1; QT_QPA_PLATFORM=xcb dataselect_bench'
#include "BenchRun.h"
#include "content/BuiltinContent.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "shell/MenuNavigation.h"
#include "app/NavState.h"
#include "shell/Startup.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "viewer/DataSelect.h"
#include "viewer/ThemeMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QEventLoop>
#include <QTimer>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <time.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

using namespace kv;

namespace {

struct Fixture {
    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    int scenes = 0;  // scenes of the open user database

    Fixture()
    {
        // Qt's register of connections made before this fixture is done, so
        // that it outlives the fixture's close of the databases at exit (and
        // the temporary folder, gigabytes at 5,000 scenes, is removed).
        QSqlDatabase::connectionNames();
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "dataselect_bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
        settings::OverrideRoots(dir.path() + QStringLiteral("/Korvanta"), dir.path() + QStringLiteral("/Plenwood"));
        MakeFolderPaths();
        CreateFolders();
        gInstallationId = QStringLiteral("T01");
        gIdSettingsLoaded = true;
        ClearBuiltinRegistry();
        RegisterBuiltinContent();
        DimMotionArrays();
        InitMotionDefaults();
        gMenuArea = QStringLiteral("Senjutu");
        SetGameCategory(11);
        gOperationLevel = 3;
        SelectAllOwnData();  // the user's own scenes only: the rows grow with the database
        SetDataSelectView(1);
    }
    ~Fixture()
    {
        CloseDatabases();
        // The application is left to the end of the process: at exit Qt's
        // own registers are gone before this fixture.
        (void)app.release();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// A full scene: every point a key point; 11 players of each team shown, the
// other 6 hidden but stored.
void BuildFullScene()
{
    ClearSceneData();
    ClearFrameNotes(100);
    NewSceneHeader();
    gSceneHeader.dt015 = 1.75f;
    gSceneHeader.dt016 = 2.5f;
    gSceneHeader.dt017 = 3.25f;
    gSceneHeader.dt010 = 100;
    for (int p = 0; p <= 100; ++p) {
        gTimePoints[p].dt002 = 1;
        gTimePoints[p].dt006 = p % 25 == 0 ? 1 : 0;
        gFrameNotes[p].Line(1) = PadTo(QStringLiteral("ポイント%1").arg(p), 40);
        gBallFrames[p].dt003 = float(p % 40 - 20);
        gBallFrames[p].dt004 = float(p % 13 - 6);
        for (int n = 1; n <= 17; ++n) {
            for (auto* team : {&gTeam1Motion, &gTeam2Motion}) {
                PlayerMotionRec& m = (*team)(n, p);
                m.dt007 = float(n * 3 - 27) + p * 0.1f;
                m.dt008 = float(n % 5 * 6 - 12) - p * 0.05f;
                m.dt011 = short((p * 7 + n) % 360);
                m.dt023 = 1;
            }
        }
    }
    for (int n = 1; n <= 17; ++n) {
        gTeam1Header[n].dt018 = n <= 11 ? 1 : 0;
        gTeam2Header[n].dt018 = n <= 11 ? 1 : 0;
    }
    gSceneOpenMode = 1;
}

// Copies of the first scene under new ids until the database holds `count`,
// one statement per table and copy, all in one transaction.
void AddCopies(const QString& firstId, int from, int count)
{
    QList<TableDef> tables = MotionTables();
    tables.append(SpaceTable());
    SceneDatabase::Transaction tx(gUserDb);
    for (int k = from + 1; k <= count; ++k) {
        const QString id = PadTo(QStringLiteral("GmScBench%1").arg(k, 6, 10, QLatin1Char('0')), 35);
        for (const TableDef& t : tables) {
            QStringList picked;
            QVariantList values{id};
            for (const QString& c : t.columnNames()) {
                if (c == u"Scene_ID") {
                    picked << QStringLiteral("?");
                } else if (t.name == u"PwData05Tbl01" && c == u"PwData05Tbl01_dt001") {
                    picked << QStringLiteral("?");
                    values << k;
                } else if (t.name == u"PwData05Tbl01" && c == u"PwData05Tbl01_dt002") {
                    picked << QStringLiteral("?");
                    values << double(k);
                } else {
                    picked << c;
                }
            }
            values << firstId;
            gUserDb.Exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                             .arg(t.name, t.columnNames().join(u','), picked.join(u','), SceneIdCondition()),
                         values);
        }
    }
    tx.Commit();
}

// The program and data roots of the store of `count` scenes: the program
// started on them finds that store as its user database.
QString StoreRoots(int count)
{
    const QString kept = qEnvironmentVariable("DATASELECT_STORE_ROOT");
    return (kept.isEmpty() ? fixture().dir.path() : kept) + QStringLiteral("/Store%1").arg(count);
}

// Opens the user database of `count` full scenes, making it on first use.
bool UseScenes(int count)
{
    Fixture& f = fixture();
    if (f.scenes == count)
        return true;
    CloseDatabases();
    const QString folder = StoreRoots(count) + QStringLiteral("/Plenwood/PlenwoodSJIS/DataBase");
    const bool made = QFileInfo::exists(folder + QStringLiteral("/PwData05.mdb"));
    if (!QDir().mkpath(folder))
        return false;
    gDatabaseFolder = folder;
    OpenDatabases();
    if (!made) {
        BuildFullScene();
        if (!SaveNewScene(QStringLiteral("ベンチマーク")))
            return false;
        AddCopies(Trim(gSceneHeader.Scene_ID), 1, count);
    }
    f.scenes = count;
    return true;
}

// Notes the first paint of a widget; the paint has completed when the event
// loop returns after the note was taken.
class PaintWatch final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Notes the first paint of the data selection's grid from a zero timer
// started as the paint begins: it fires once the paint has completed, before
// the timer the window starts while painting to read thumbnails ahead. Then
// takes the opening's time, the thumbnails drawn, the rows in sight and how
// many of them lack their thumbnail.
class OpeningWatch final : public QObject {
public:
    OpeningWatch(const frmTacticsSubMenu* w, const QElapsedTimer& clock) : m_w(w), m_clock(clock) {}
    bool painted = false;
    qint64 paintedNs = 0;
    int drawn = 0, inSight = 0, unpictured = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_noted) {
            m_noted = true;
            QTimer::singleShot(0, Qt::PreciseTimer, this, [this] {
                paintedNs = m_clock.nsecsElapsed();
                drawn = m_w->ThumbnailsDrawn();
                const auto [first, last] = m_w->RowsInSight();
                inSight = std::max(last - first + 1, 0);
                for (short r = first; r >= 1 && r <= last; ++r)
                    unpictured += m_w->RowPicture(r).isNull() ? 1 : 0;
                painted = true;
            });
        }
        return false;
    }

private:
    const frmTacticsSubMenu* m_w;
    const QElapsedTimer& m_clock;
    bool m_noted = false;
};

// From the window's construction until its grid has painted for the first
// time (what the user waits for after choosing a theme), then the close.
void BM_OpenWithFirstPaint(benchmark::State& state)
{
    if (!UseScenes(int(state.range(0)))) {
        bench::Fail(state, "filling the database failed");
        return;
    }
    int rows = 0;
    int drawn = 0;
    double closeSeconds = 0;
    double firstSeconds = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* w = new frmTacticsSubMenu;
        OpeningWatch watch(w, clock);
        w->grdScene->viewport()->installEventFilter(&watch);
        w->show();
        while (!watch.painted && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!watch.painted)
            bench::Fail(state, "the grid was never painted");
        // The time and the thumbnails as the first paint left them: a
        // thumbnail read ahead for a row out of sight afterwards is no part
        // of the opening (and no fault).
        const double seconds = double(watch.paintedNs) * 1e-9;
        state.SetIterationTime(seconds);
        if (firstSeconds < 0)
            firstSeconds = seconds;
        rows = w->Grid().Rows() - 1;
        drawn = watch.drawn;
        if (w->GridMode() != 1 || watch.inSight < 1)
            bench::Fail(state, "the window did not open in its image view");
        else if (watch.unpictured > 0 || drawn < watch.inSight)
            bench::Fail(state, "rows in sight were painted without their thumbnails");
        w->grdScene->viewport()->removeEventFilter(&watch);
        clock.restart();
        w->close();  // the window deletes itself when closed
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeSeconds += double(clock.nsecsElapsed()) * 1e-9;
    }
    state.counters["rows"] = rows;
    // Thumbnails drawn at opening: the rows in sight.
    state.counters["drawn"] = drawn;
    // Milliseconds of the first opening over a database just opened.
    state.counters["first_ms"] = firstSeconds * 1000.0;
    // Milliseconds to close the window and free it.
    state.counters["close_ms"] = closeSeconds * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_OpenWithFirstPaint)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One thumbnail of a stored scene drawn anew: point 0 read, pitch and
// pieces drawn, the picture placed.
void BM_OneThumbnail(benchmark::State& state)
{
    if (!UseScenes(int(state.range(0)))) {
        bench::Fail(state, "filling the database failed");
        return;
    }
    frmTacticsSubMenu w;
    TableGridCells& g = w.Grid();
    const short row = short((g.Rows() - 1) / 2);
    const QString id = g.TextMatrix(row, 17);
    const float fx = float(Val(g.TextMatrix(row, 35))), fy = float(Val(g.TextMatrix(row, 36))),
                ff = float(Val(g.TextMatrix(row, 37)));
    for (auto _ : state) {
        ThumbnailPositions(SceneSource::Own, id, fx, fy, ff);
        w.SetGrdSceneCellPicture(row);
    }
    int shown = 0;
    for (short i = 1; i <= 17; ++i)
        shown += (gTeam1Current[i].dt023 > 0) + (gTeam2Current[i].dt023 > 0);
    state.counters["players_shown"] = shown;
}
BENCHMARK(BM_OneThumbnail)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A kept thumbnail placed again (a row whose scene did not change).
void BM_KeptThumbnail(benchmark::State& state)
{
    if (!UseScenes(int(state.range(0)))) {
        bench::Fail(state, "filling the database failed");
        return;
    }
    frmTacticsSubMenu w;
    const short row = short((w.Grid().Rows() - 1) / 2);
    // The row is out of sight at opening: its thumbnail is drawn once first.
    w.SetGrdScenePicture(row);
    const int drawn = w.ThumbnailsDrawn();
    for (auto _ : state)
        w.SetGrdScenePicture(row);
    if (w.ThumbnailsDrawn() != drawn)
        bench::Fail(state, "a kept thumbnail was drawn again");
}
BENCHMARK(BM_KeptThumbnail)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ---- Scrolling ------------------------------------------------------------------------------

double Median(std::vector<double> v);

// Runs the event loop for `ms` milliseconds: the user looks at the page.
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One step of the user's and the milliseconds until the grid has painted
// what it brought into sight (-1 when nothing was painted within 5 s).
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// `drawn`: thumbnails the step itself had to draw (rows that came into
// sight not read ahead).
double TimedStep(frmTacticsSubMenu* w, PaintWatch& watch, const std::function<void()>& step, double* cpuMs,
                 int* drawn)
{
    const int before = w->ThumbnailsDrawn();
    watch.painted = false;
    const double cpu0 = ThreadCpuMs();
    QElapsedTimer clock;
    clock.start();
    step();
    *drawn = w->ThumbnailsDrawn() - before;
    // Waits for events (a guard wakes the loop up when nothing comes).
    QTimer guard;
    guard.start(100);
    while (!watch.painted && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The paint has completed when the loop returns once more.
    QCoreApplication::processEvents();
    *cpuMs = ThreadCpuMs() - cpu0;
    return watch.painted ? double(clock.nsecsElapsed()) * 1e-6 : -1;
}

void SendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &release);
}

// The image view of the store paged through as a user does, each page
// looked at for the second argument's milliseconds before the next: with
// the scroll bar (road 0: clicks in its trough, the highlight stays; then
// the thumb dragged to the end and back in steps of a page), or with the
// keys (road 1: PageDown, which moves the highlight and loads its scene,
// Ctrl+End, PageUp, Ctrl+Home), and the list view left for the image view
// after Ctrl+End there (road 2). A page is the time from the user's action
// until the grid has painted the rows then in sight, their thumbnails
// drawn. Reported: the share of pages over 50 ms and the slowest page.
void BM_ScrollPages(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int road = int(state.range(1));
    const int lookMs = int(state.range(2));
    if (!UseScenes(count)) {
        bench::Fail(state, "filling the database failed");
        return;
    }
    std::vector<double> pages, cpu;
    int drawnInSight = 0;  // pages whose thumbnails were drawn when they came into sight
    bool failed = false;
    int blank = 0;  // pages after which a row in sight had no thumbnail
    for (auto _ : state) {
        SetDataSelectView(road == 2 ? 0 : 1);
        auto* w = new frmTacticsSubMenu;
        PaintWatch watch;
        w->grdScene->viewport()->installEventFilter(&watch);
        w->show();
        Idle(std::max(lookMs, 300));
        QScrollBar* bar = w->grdScene->verticalScrollBar();
        QTableWidget* grid = w->grdScene;
        std::vector<std::function<void()>> steps;
        if (road == 0) {
            for (int k = 0; k < 120; ++k)
                steps.emplace_back([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); });
            // A slow drag of the thumb: the value moves by a page at a time.
            const int page = bar->pageStep();
            for (int k = 1; k <= 40; ++k)
                steps.emplace_back([bar, page] { bar->setValue(bar->value() + page); });
            for (int k = 0; k < 60; ++k)
                steps.emplace_back([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); });
        } else if (road == 1) {
            grid->setFocus();
            steps.emplace_back([grid] { grid->setCurrentCell(0, 0); });
            for (int k = 0; k < 100; ++k)
                steps.emplace_back([grid] { SendKey(grid, Qt::Key_PageDown); });
            steps.emplace_back([grid] { SendKey(grid, Qt::Key_End, Qt::ControlModifier); });
            for (int k = 0; k < 40; ++k)
                steps.emplace_back([grid] { SendKey(grid, Qt::Key_PageUp); });
            steps.emplace_back([grid] { SendKey(grid, Qt::Key_Home, Qt::ControlModifier); });
        } else {
            grid->setFocus();
            for (int k = 0; k < 20; ++k) {
                steps.emplace_back([grid] { SendKey(grid, Qt::Key_End, Qt::ControlModifier); });
                steps.emplace_back([w] { w->optGrid[1]->click(); });
                steps.emplace_back([w] { w->optGrid[0]->click(); });
                steps.emplace_back([grid] { SendKey(grid, Qt::Key_Home, Qt::ControlModifier); });
                steps.emplace_back([w] { w->optGrid[1]->click(); });
                steps.emplace_back([w] { w->optGrid[0]->click(); });
            }
        }
        for (const auto& step : steps) {
            double cpuMs = 0;
            int drawn = 0;
            const double ms = TimedStep(w, watch, step, &cpuMs, &drawn);
            if (ms >= 0) {
                pages.push_back(ms);
                cpu.push_back(cpuMs);
            }
            drawnInSight += drawn > 0 ? 1 : 0;
            if (w->GridMode() == 1) {
                const auto [first, last] = w->RowsInSight();
                for (short r = first; r >= 1 && r <= last; ++r)
                    if (w->RowPicture(r).isNull()) {
                        ++blank;
                        break;
                    }
            }
            Idle(lookMs);
        }
        state.SetIterationTime(pages.empty() ? 0.0 : pages.back() / 1000.0);
        w->grdScene->viewport()->removeEventFilter(&watch);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (pages.empty() || failed) {
        bench::Fail(state, "no page was painted");
        return;
    }
    const auto over = std::count_if(pages.begin(), pages.end(), [](double ms) { return ms > 50.0; });
    state.counters["pages"] = double(pages.size());
    state.counters["over50_pct"] = 100.0 * double(over) / double(pages.size());
    state.counters["worst_ms"] = *std::max_element(pages.begin(), pages.end());
    state.counters["median_ms"] = Median(pages);
    state.counters["blank_pages"] = blank;
    state.counters["drawn_pages"] = drawnInSight;
    // The program's own processor time per page (the wait for the processor
    // on a busy machine left out).
    state.counters["cpu_median_ms"] = Median(cpu);
    state.counters["cpu_worst_ms"] = *std::max_element(cpu.begin(), cpu.end());
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load1"] = load[0];
}
BENCHMARK(BM_ScrollPages)
    ->ArgNames({"scenes", "road", "look_ms"})
    ->ArgsProduct({{5000}, {0, 1, 2}, {250}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- In a new process ------------------------------------------------------------------------

// What the user does between the windows: the wait after the theme menu has
// painted before pressing "全てのデータを表示" (the wait on the main menu is
// the benchmark's second argument).
constexpr int kThemeLookMs = 500;
// Openings per launch: the first, then the later ones of the same process.
constexpr int kOpeningsPerLaunch = 4;

struct ProbeResult {
    bool ok = false;
    long menuRssKiB = 0;
    int rows = 0;
    double firstMs = 0;
    std::vector<double> againMs;
};

// Launches the probe on the roots of the store of `count` scenes (the
// service server dead, as on a machine without a network) and reads its line.
ProbeResult LaunchProbe(int count, int menuMs, const char* probe = KV_DATASELECT_PROBE)
{
    ProbeResult r;
    const QString roots = StoreRoots(count);
    const QString program = roots + QStringLiteral("/Korvanta");
    QDir().mkpath(program);
    QFile ini(program + QStringLiteral("/Korvanta.ini"));
    if (!ini.exists() && ini.open(QIODevice::WriteOnly))
        ini.write("[Service]\nBaseUrl=http://127.0.0.1:9/\nDownloadRoot=http://127.0.0.1:9/\n");
    ini.close();
    const std::string programEnv = "KORVANTA_ROOT=" + program.toStdString();
    const std::string dataEnv = "PLENWOOD_ROOT=" + (roots + QStringLiteral("/Plenwood")).toStdString();
    const std::string platformEnv = "QT_QPA_PLATFORM=" + qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toStdString();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KORVANTA_ROOT=", 14) != 0 && std::strncmp(*e, "PLENWOOD_ROOT=", 14) != 0
            && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            env.push_back(*e);
    for (const std::string* s : {&programEnv, &dataEnv, &platformEnv})
        env.push_back(const_cast<char*>(s->c_str()));
    env.push_back(nullptr);

    const std::string out = (roots + QStringLiteral("/probe.txt")).toStdString();
    const std::string menu = std::to_string(menuMs), theme = std::to_string(kThemeLookMs),
                      openings = std::to_string(kOpeningsPerLaunch);
    char* argv[] = {const_cast<char*>(probe), const_cast<char*>(menu.c_str()),
                    const_cast<char*>(theme.c_str()), const_cast<char*>(openings.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return r;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return r;
    QFile result(QString::fromStdString(out));
    if (!result.open(QIODevice::ReadOnly))
        return r;
    // menu_rss_kb M rows R drawn D first_ms F again_ms A1 A2 ...
    const QStringList words = QString::fromUtf8(result.readAll()).simplified().split(u' ');
    const qsizetype again = words.indexOf(QStringLiteral("again_ms"));
    if (words.size() < 9 || words[0] != u"menu_rss_kb" || words[2] != u"rows" || words[6] != u"first_ms"
        || again != 8)
        return r;
    r.menuRssKiB = words[1].toLong();
    r.rows = words[3].toInt();
    r.firstMs = words[7].toDouble();
    for (qsizetype i = again + 1; i < words.size(); ++i)
        r.againMs.push_back(words[i].toDouble());
    r.ok = !r.againMs.empty();
    return r;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The first opening of the data selection in a newly started program, on a
// store another process made; its time is the iteration's time. Beside it the
// later openings of the same processes, and the ratio of the two medians.
// Arguments: scenes, milliseconds on the main menu before "上級操作".
void BM_OpenInNewProcess(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int menuMs = int(state.range(1));
    if (!UseScenes(count)) {
        bench::Fail(state, "filling the database failed");
        return;
    }
    // The program alone uses the file while it runs.
    CloseDatabases();
    fixture().scenes = 0;
    // One start before the timing: the program's folders and help file exist,
    // as on every start after the first.
    if (!LaunchProbe(count, menuMs).ok) {
        bench::Fail(state, "the probe failed");
        return;
    }
    const QByteArray baseline = qgetenv("DATASELECT_BASELINE_PROBE");
    std::vector<double> first, again, paired, baseFirst, baseAgain, menuRss, baseMenuRss;
    int rows = 0;
    for (auto _ : state) {
        const ProbeResult r = LaunchProbe(count, menuMs);
        if (!r.ok) {
            bench::Fail(state, "the probe failed");
            break;
        }
        if (!baseline.isEmpty()) {
            const ProbeResult b = LaunchProbe(count, menuMs, baseline.constData());
            if (!b.ok) {
                bench::Fail(state, "the baseline probe failed");
                break;
            }
            baseFirst.push_back(b.firstMs);
            baseAgain.insert(baseAgain.end(), b.againMs.begin(), b.againMs.end());
            baseMenuRss.push_back(double(b.menuRssKiB) / 1024.0);
        }
        menuRss.push_back(double(r.menuRssKiB) / 1024.0);
        rows = r.rows;
        first.push_back(r.firstMs);
        again.insert(again.end(), r.againMs.begin(), r.againMs.end());
        if (const double later = Median(r.againMs); later > 0)
            paired.push_back(r.firstMs / later);
        state.SetIterationTime(r.firstMs / 1000.0);
    }
    if (rows != count)
        bench::Fail(state, "the selection did not list every scene");
    state.counters["rows"] = rows;
    // Medians over the launches: the first opening of each process, and every
    // later opening.
    state.counters["first_ms"] = Median(first);
    state.counters["again_ms"] = Median(again);
    state.counters["ratio"] = Median(again) > 0 ? Median(first) / Median(again) : 0.0;
    // The same within each process (its first opening over its own later
    // ones, median over the launches): a launch that ran on a slower or
    // faster processor moment counts against itself, not against the
    // others.
    state.counters["ratio_in_process"] = Median(paired);
    // Resident memory at the main menu just before the press (MiB, median).
    state.counters["menu_rss_mb"] = Median(menuRss);
    if (!baseFirst.empty()) {
        state.counters["baseline_first_ms"] = Median(baseFirst);
        state.counters["baseline_again_ms"] = Median(baseAgain);
        state.counters["baseline_ratio"] = Median(baseAgain) > 0 ? Median(baseFirst) / Median(baseAgain) : 0.0;
        state.counters["baseline_menu_rss_mb"] = Median(baseMenuRss);
    }
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load1"] = load[0];
}
// Pressed at once, and after a wait of two seconds on the menu.
BENCHMARK(BM_OpenInNewProcess)
    ->ArgNames({"scenes", "menu_ms"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 2000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    // Fifteen launches: a process's first opening varies more than the
    // later ones (by a fifth and more between launches on a virtual
    // machine), and the median of fifteen steadies the ratio.
    ->Iterations(15);

}  // namespace
