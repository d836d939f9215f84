// The store's next step on the user database after a change of the file's
// status or times alone, as a coach's tools make them: its rights set again
// (`chmod 644`), its data's time moved (`touch`), a second name made and
// taken away again (a backup tool's snapshot), beside the same step without
// it; and the step that meets the database with a second name still there
// (a hard link) and so copies it to a file of its own. On stores of 100,
// 1,000 and 5,000 full scenes (every player's motion at every point), the
// scenes written by the store's own row writers. The step is a click on a
// row: the whole scene read; and the first read of such a click alone, the
// scene's header and time points. Each row checks that the change it times
// after was made (the file's status or time moved) and that the step read
// what it should.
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

#include <map>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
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

// A user database of `scenes` full scenes, made once and kept for the run.
struct Store {
    QTemporaryDir dir{qEnvironmentVariable("KV_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/statuschange-XXXXXX")};
    int scenes = 0;

    // Makes the store the one in use (made at its first use).
    void use(int wanted)
    {
        EnsureApp();
        if (scenes == wanted && gUserDb.IsOpen() && gDatabaseFolder == dir.path())
            return;
        CloseDatabases();
        ResetStoreState();
        gDatabaseFolder = dir.path();
        OpenDatabases();
        if (scenes == wanted)
            return;
        // A hundred scenes a transaction: the scene is built once and
        // written under each id.
        for (int first = 0; first < wanted; first += 100) {
            SceneDatabase::Transaction tx(gUserDb);
            for (int s = first; s < wanted && s < first + 100; ++s) {
                const QString id = sceneId(s);
                gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl01 (Scene_ID, PwData05Tbl01_dt023) VALUES (?, ?)"),
                             {id, QStringLiteral("場面 %1").arg(s)});
                fullscene::BuildScene(id);
                fullscene::WriteScene(id);
            }
            tx.Commit();
        }
        scenes = wanted;
    }

    static QString sceneId(int s) { return QStringLiteral("GmScFULL%1").arg(s, 14, 10, QChar(u'0')); }

    // A click on the row of a full scene: the whole scene read.
    void rowClick(int n) const
    {
        const QString id = sceneId(n % scenes);
        ClearSceneData();
        gSceneHeader.Scene_ID = PadTo(id, 35);
        LoadScene(gUserDb, id, 17);
        if (gTeam2Motion(17, 100).dt011 != static_cast<short>((17 * 37 + 100) % 360))
            throw std::runtime_error("scene not read whole");
    }

    // What a click on a row reads first: the scene's header and its time
    // points.
    void firstRead(int n) const
    {
        const QString id = sceneId(n % scenes);
        SceneCursor c = gUserDb.Select(
            QStringLiteral("SELECT PwData05Tbl01_dt023 FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ?"), {id});
        if (!c.Next())
            throw std::runtime_error("scene not found");
        SceneCursor points = gUserDb.Select(
            QStringLiteral("SELECT * FROM PwData05Tbl04 WHERE RTRIM(Scene_ID) = ? ORDER BY PwData05Tbl04_dt001"), {id});
        int count = 0;
        while (points.Next())
            ++count;
        if (count != 101)
            throw std::runtime_error("time points not found");
    }
};

// The store of `scenes` full scenes, in use.
Store& store(int scenes)
{
    static std::map<int, std::unique_ptr<Store>> stores;
    std::unique_ptr<Store>& s = stores[scenes];
    if (!s)
        s = std::make_unique<Store>();
    s->use(scenes);
    return *s;
}

enum Change { kNone, kChmod, kTouch, kSecondNameMadeAndRemoved };

struct stat statOf(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        throw std::runtime_error("stat failed");
    return st;
}

bool moved(const struct timespec& before, const struct timespec& after)
{
    return before.tv_sec != after.tv_sec || before.tv_nsec != after.tv_nsec;
}

// Makes the change of the file's status or times; false when it did not
// show in the file (the row would not time what it says).
bool makeChange(Change change, const QByteArray& path)
{
    const struct stat before = statOf(path);
    switch (change) {
    case kNone:
        return true;
    case kChmod:
        if (::chmod(path.constData(), 0644) != 0)
            return false;
        return moved(before.st_ctim, statOf(path).st_ctim);
    case kTouch: {
        // The data's time set a second on, as a touch a second later.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
        if (::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
            return false;
        return moved(before.st_mtim, statOf(path).st_mtim);
    }
    case kSecondNameMadeAndRemoved: {
        const QByteArray other = path + ".snapshot";
        if (::link(path.constData(), other.constData()) != 0 || ::unlink(other.constData()) != 0)
            return false;
        const struct stat after = statOf(path);
        return after.st_nlink == 1 && moved(before.st_ctim, after.st_ctim);
    }
    }
    return false;
}

// The step (a row click, or its first read) over the user's scenes in turn,
// each time after the change of the file's status or times (args: the
// store's full scenes, the change): the change is not timed, the step is
// what the user waits for.
void Steps(benchmark::State& state, void (Store::*step)(int) const)
{
    Store& s = store(static_cast<int>(state.range(0)));
    const auto change = static_cast<Change>(state.range(1));
    const QByteArray path = QFile::encodeName(gUserDbPath);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!makeChange(change, path)) {
            state.SkipWithError("the change did not show in the file");
            break;
        }
        state.ResumeTiming();
        (s.*step)(n++);
    }
    state.counters["MB"] = static_cast<double>(QFile(gUserDbPath).size()) / 1e6;
}

void ChangeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"full_scenes", "change"});
    for (const int scenes : {100, 1000, 5000})
        for (const int change : {kNone, kChmod, kTouch, kSecondNameMadeAndRemoved})
            b->Args({scenes, change});
}

void BM_RowClick(benchmark::State& state) { Steps(state, &Store::rowClick); }
BENCHMARK(BM_RowClick)->Apply(ChangeArgs)->Unit(benchmark::kMillisecond);

void BM_FirstRead(benchmark::State& state) { Steps(state, &Store::firstRead); }
BENCHMARK(BM_FirstRead)->Apply(ChangeArgs)->Unit(benchmark::kMicrosecond);

// The step meeting a second name still there: the file is copied to one
// of its own first.
void BM_StepOverASecondName(benchmark::State& state)
{
    Store& s = store(static_cast<int>(state.range(0)));
    const QByteArray path = QFile::encodeName(gUserDbPath);
    const QByteArray other = QFile::encodeName(s.dir.path() + QStringLiteral("/snapshot.mdb"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(other.constData());
        if (::link(path.constData(), other.constData()) != 0)
            state.SkipWithError("link failed");
        state.ResumeTiming();
        s.firstRead(n++);
    }
    ::unlink(other.constData());
    state.counters["MB"] = static_cast<double>(QFile(gUserDbPath).size()) / 1e6;
}
BENCHMARK(BM_StepOverASecondName)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
