// The store's next step on the user database after a change of the file's
// status alone (its rights set again, as `chmod 644` does), beside the same
// step without it, and the step that meets the database with a second name
// (a hard link, as a backup tool's snapshot makes) and so copies it to a
// file of its own: at 1,000 and 5,000 scenes of the user's. The step is a
// click on a row: the whole scene read (the scene in the database is a full
// one, every player's motion at every point); and the first read of such a
// click alone, the scene's header and time points.
#include "app/AppState.h"
#include "store/SceneLoad.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "FullScene.h"
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "statuschange_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// A user database of `scenes` scenes, each a header and 101 time points,
// and kFullScenes full scenes among them, made once per size and kept for
// the run.
struct Store {
    static constexpr int kFullScenes = 20;
    QTemporaryDir dir{qEnvironmentVariable("KV_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/statuschange-XXXXXX")};
    int scenes = 0;

    void open(int wanted)
    {
        EnsureApp();
        if (scenes == wanted && gUserDb.IsOpen())
            return;
        ResetStoreState();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        gDatabaseFolder = dir.path();
        OpenDatabases();
        SceneDatabase::Transaction tx(gUserDb);
        for (int s = 0; s < wanted; ++s) {
            const QString id = QStringLiteral("GmScBENCH%1").arg(s, 13, 10, QChar(u'0'));
            gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)"),
                         {id, QStringLiteral("場面 %1").arg(s)});
            for (int p = 0; p <= 100; ++p)
                gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl04 (Scene_ID, PwData05Tbl04_dt001, "
                                            "PwData05Tbl04_dt007) VALUES (?, ?, ?)"),
                             {id, p, QStringLiteral("区間")});
        }
        tx.Commit();
        for (int f = 0; f < kFullScenes; ++f) {
            const QString id = fullId(f);
            gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)"),
                         {id, QStringLiteral("全部の場面 %1").arg(f)});
            fullscene::BuildScene(id);
            fullscene::WriteScene(id);
        }
        scenes = wanted;
    }

    static QString fullId(int f) { return QStringLiteral("GmScFULL%1").arg(f, 14, 10, QChar(u'0')); }

    // A click on the row of a full scene: the whole scene read.
    static void rowClick(int f)
    {
        const QString id = fullId(f % kFullScenes);
        ClearSceneData();
        gSceneHeader.Scene_ID = PadTo(id, 35);
        LoadScene(gUserDb, id, 17);
        if (gTeam2Motion(17, 100).dt011 != static_cast<short>((17 * 37 + 100) % 360))
            throw std::runtime_error("scene not read whole");
    }

    // What a click on a row reads first: the scene's header and its time
    // points.
    static void step(int s)
    {
        const QString id = QStringLiteral("GmScBENCH%1").arg(s, 13, 10, QChar(u'0'));
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
        if (!c.Next())
            throw std::runtime_error("scene not found");
        SceneCursor points = gUserDb.Select(
            QStringLiteral("SELECT * FROM PwData05Tbl04 WHERE RTRIM(Scene_ID) = ? ORDER BY PwData05Tbl04_dt001"), {id});
        int n = 0;
        while (points.Next())
            ++n;
        if (n != 101)
            throw std::runtime_error("time points not found");
    }
};

Store& store()
{
    static Store s;
    return s;
}

// The step (a row click, or its first read) over the user's scenes in turn,
// each time after another program set the file's rights again when
// `statusChanged`: the change of status is not timed, the step is what the
// user waits for.
void Steps(benchmark::State& state, void (*step)(int n), bool statusChanged)
{
    Store& s = store();
    s.open(static_cast<int>(state.range(0)));
    const QByteArray path = QFile::encodeName(gUserDbPath);
    int n = 0;
    for (auto _ : state) {
        if (statusChanged) {
            state.PauseTiming();
            if (::chmod(path.constData(), 0644) != 0)
                state.SkipWithError("chmod failed");
            state.ResumeTiming();
        }
        step(n++);
    }
}

void RowClick(int n) { Store::rowClick(n); }
void FirstRead(int n) { Store::step(n % store().scenes); }

void BM_RowClickWithoutStatusChange(benchmark::State& state) { Steps(state, RowClick, false); }
BENCHMARK(BM_RowClickWithoutStatusChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RowClickAfterStatusChange(benchmark::State& state) { Steps(state, RowClick, true); }
BENCHMARK(BM_RowClickAfterStatusChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_StepWithoutStatusChange(benchmark::State& state) { Steps(state, FirstRead, false); }
BENCHMARK(BM_StepWithoutStatusChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StepAfterStatusChange(benchmark::State& state) { Steps(state, FirstRead, true); }
BENCHMARK(BM_StepAfterStatusChange)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StepOverASecondName(benchmark::State& state)
{
    Store& s = store();
    s.open(static_cast<int>(state.range(0)));
    const QByteArray path = QFile::encodeName(gUserDbPath);
    const QByteArray other = QFile::encodeName(s.dir.path() + QStringLiteral("/snapshot.mdb"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(other.constData());
        if (::link(path.constData(), other.constData()) != 0)
            state.SkipWithError("link failed");
        state.ResumeTiming();
        Store::step(n++ % s.scenes);
    }
    ::unlink(other.constData());
    state.counters["MB"] = static_cast<double>(QFile(gUserDbPath).size()) / 1e6;
}
BENCHMARK(BM_StepOverASecondName)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
