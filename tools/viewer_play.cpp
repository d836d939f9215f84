// Plays lessons in the tactics viewer with the real clock and reports the
// figures: the wall time of one play of "System35201" (3 s), and the CPU
// time used during 10 s of continuous play. Screenshots of the viewer before
// and during play go to the folder given as the first argument (default /tmp).
// Run by hand, e.g. under xvfb-run -a.
#include "../bench/ViewerSetup.h"
#include "content/BuiltinContent.h"
#include "platform/ui/Looks.h"
#include "platform/Settings.h"
#include "render/IconStore.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneSchema.h"
#include "scene/PitchView.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

using namespace kv;

namespace {

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until the viewer's play has ended.
void WaitForPlayEnd(frmAnimationPitch& v)
{
    while (v.IsPlaying())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    UseReadableCheckBoxes();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QTemporaryDir roots;
    bench::PrepareViewerRun(roots.path(), QStringLiteral("ViewerPlay"));
    gPitchView.gPitchOrientation = 1;

    frmAnimationPitch v;
    v.show();
    QApplication::processEvents();
    v.grab().save(out + QStringLiteral("/viewer_start.png"));

    bench::ChooseLesson(v, u"System35201");
    QApplication::processEvents();
    QElapsedTimer wall;
    wall.start();
    v.btnPlay[0]->click();
    QTimer::singleShot(1500, &v, [&] { v.grab().save(out + QStringLiteral("/viewer_playing.png")); });
    WaitForPlayEnd(v);
    std::printf("System35201 play: %.3f s wall time (3.000 s expected)\n", wall.elapsed() / 1000.0);

    // Ten seconds of continuous play: the section again and again.
    const double cpu0 = CpuSeconds();
    wall.restart();
    while (wall.elapsed() < 10000) {
        v.btnPlay[1]->click();
        WaitForPlayEnd(v);
    }
    const double cpu = CpuSeconds() - cpu0;
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("continuous play: %.2f s CPU in %.2f s wall = %.1f %% of one core\n", cpu, seconds,
                100.0 * cpu / seconds);
    CloseDatabases();
    return 0;
}
