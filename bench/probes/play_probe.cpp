// Plays the lesson "System35201" at pitch-size step 2 as the play benchmark
// does, for a profiler. play_probe SECONDS plays on the real clock and prints
// the play's CPU share; play_probe SECONDS count also prints which widgets
// painted (how often, how many pixels and rectangles) and which objects got
// timer events. play_probe N ticks plays N ticks after a warm-up play on a
// clock that moves 30 ms at each timer event, so every run does the same
// work: under valgrind --tool=callgrind only those ticks are counted (the
// counts of two builds compare without the noise of a shared machine);
// play_probe N ticks DIR saves window pictures before, during and after a
// play instead; play_probe N first counts the first N ticks of the viewer's
// first plays, warm-up included. play_probe N anim runs the benchmark's plain animation for N
// frames the same way.
#include "../ViewerSetup.h"
#include "platform/Heap.h"
#include "platform/Settings.h"
#include "render/IconStore.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneSchema.h"
#include "app/NavState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QPainter>
#include <QScreen>
#include <cstdio>
#include <map>
#include "platform/Clock.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif
#include <sys/resource.h>

using namespace kv;

struct Counter : QObject {
    std::map<QString, std::pair<long, long long>> paints;
    std::map<QString, long> timers, others, rects;
    bool on = false;
    static QString Name(QObject* o)
    {
        QString n = QString::fromLatin1(o->metaObject()->className()) + u':' + o->objectName();
        if (o->objectName().isEmpty() && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            n += QStringLiteral("@%1,%2,%3x%4 in %5").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()).arg(o->parent() ? o->parent()->objectName() : QString());
            if (auto* l = qobject_cast<QLabel*>(o))
                n += u' ' + l->text();
        }
        return n;
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!on)
            return false;
        if (e->type() == QEvent::Paint) {
            auto& s = paints[Name(o)];
            ++s.first;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                s.second += (long long)r.width() * r.height();
            rects[Name(o)] += static_cast<QPaintEvent*>(e)->region().rectCount();
        } else if (e->type() == QEvent::Timer) {
            ++timers[Name(o)];
        } else {
            ++others[QString::number(int(e->type())) + (e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutRequest ? u' ' + Name(o) : QString())];
        }
        return false;
    }
};

int main(int argc, char** argv)
{
    // The heap laid out as the program lays out its own.
    kv::PrepareHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    qputenv("KORVANTA_ROOT", (roots.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
    qputenv("PLENWOOD_ROOT", (roots.path() + QStringLiteral("/Plenwood")).toLocal8Bit());
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? atoi(argv[1]) : 10;
    const bool count = argc > 2;
    bench::PrepareViewerRun(roots.path(), QStringLiteral("PlayBench"));
    frmAnimationPitch v;
    bench::ShowLesson(v, u"System35201");
    if (argc > 2 && QByteArray(argv[2]) == "anim") {
        // The play benchmark's plain animation for the same number of ticks.
        QImage image(v.Picture1->size(), QImage::Format_RGB32);
        struct Anim : QWidget {
            QImage* image = nullptr;
            void paintEvent(QPaintEvent* e) override
            {
                QPainter p(this);
                p.drawImage(e->rect().topLeft(), *image, e->rect());
            }
        } w;
        w.image = &image;
        w.setAttribute(Qt::WA_OpaquePaintEvent);
        w.resize(image.size());
        w.show();
        QApplication::processEvents();
        QTimer t;
        t.setInterval(30);
        t.setTimerType(Qt::PreciseTimer);
        long frame = 0;
        QObject::connect(&t, &QTimer::timeout, &w, [&] {
            ++frame;
            image.fill(QColor(0, 176, 0));
            QPainter p(&image);
            p.setBrush(Qt::white);
            p.drawEllipse(QPoint(20 + (frame * 7) % (image.width() - 40), image.height() / 2), 12, 12);
            w.update();
        });
        t.start();
        while (frame < 50)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CALLGRIND_ZERO_STATS;
        while (frame < 50 + seconds)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CALLGRIND_DUMP_STATS;
        std::printf("frames %ld\n", frame);
        return 0;
    }
    if (argc > 2 && (QByteArray(argv[2]) == "ticks" || QByteArray(argv[2]) == "first")) {
        // A fixed number of play ticks on a clock that moves 30 ms at each
        // timer event, for counting the work of the ticks (callgrind).
        static qint64 fake = 1000000;
        SetMonotonicClockForTest([] { return fake; });
        struct Ticker : QObject {
            long ticks = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Timer && qobject_cast<QTimer*>(o)) {
                    fake += 30;
                    ++ticks;
                }
                return false;
            }
        } ticker;
        app.installEventFilter(&ticker);
        // One play to warm up, then the measured plays.
        auto play = [&](long until) {
            while (ticker.ticks < until) {
                v.btnPlay[1]->click();
                while (v.IsPlaying() && ticker.ticks < until)
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        };
        if (argc > 3) {
            // Window pictures: before play, during play and after it.
            auto shot = [&](const char* name) {
                QApplication::processEvents();
                v.screen()->grabWindow(v.winId()).save(QString::fromLocal8Bit(argv[3]) + QLatin1String(name));
            };
            shot("-0.png");
            play(45);
            shot("-1.png");
            play(130);
            shot("-2.png");
            v.StopPlay();
            shot("-3.png");
            return 0;
        }
        // "first" counts the first plays of the viewer, warm-up and all.
        const long warm = QByteArray(argv[2]) == "first" ? 0 : 200;
        play(warm);
        CALLGRIND_ZERO_STATS;
        play(warm + seconds);
        CALLGRIND_DUMP_STATS;
        v.StopPlay();
        std::printf("ticks %ld\n", ticker.ticks);
        return 0;
    }
    Counter c;
    if (count)
        app.installEventFilter(&c);
    QElapsedTimer wall;
    rusage u0{};
    getrusage(RUSAGE_SELF, &u0);
    wall.start();
    int plays = 0;
    c.on = true;
    while (wall.elapsed() < seconds * 1000) {
        v.btnPlay[1]->click();
        ++plays;
        while (v.IsPlaying() && wall.elapsed() < seconds * 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    v.StopPlay();
    rusage u1{};
    getrusage(RUSAGE_SELF, &u1);
    auto sec = [](const rusage& u) { return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6; };
    std::printf("play cpu %.3f %%\n", (sec(u1) - sec(u0)) / (double(wall.nsecsElapsed()) / 1e9) * 100.0);
    c.on = false;
    std::printf("plays %d\n", plays);
    for (auto& [k, s] : c.paints)
        std::printf("paint %-50s %6ld %10lld px\n", qPrintable(k), s.first, s.second);
    for (auto& [k, n] : c.rects)
        if (!k.contains(u'@') && !k.contains(QStringLiteral("KeyFr")))
            std::printf("rects %-50s %6ld\n", qPrintable(k), n);
    for (auto& [k, n] : c.timers)
        std::printf("timer %-50s %6ld\n", qPrintable(k), n);
    for (auto& [k, n] : c.others)
        std::printf("event %-10s %6ld\n", qPrintable(k), n);
    CloseDatabases();
}
