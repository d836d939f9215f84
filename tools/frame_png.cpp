// Writes a run of play frames of the reference lesson (22 players, ball,
// every overlay on) to PNG files for looking at them:
//   frame_png OUTPUT_FOLDER [STEP]
// Frame k shows the instant 2.5 k points into the scene (k = 0..19), at the
// board's pitch-size step (2 unless given). Not part of the program.
#include "../bench/frame_scene.h"

#include "board/SceneFrame.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace kv;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_png OUTPUT_FOLDER [STEP]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const short step = argc > 2 ? short(std::atoi(argv[2])) : short(2);
    QDir().mkpath(out);
    frameref::BuildScene();
    PictureCanvas pitch;
    frameref::SizeBoard(pitch, step, false);
    QImage target;
    int failed = 0;
    for (int k = 0; k < 20; ++k) {
        const double at = 2.5 * k;
        gCurrentPoint = short(at);
        frameref::BoardOverlays();
        double f = at - gCurrentPoint;
        if (!DrawSceneFrame(target, pitch.Image(), f)) {
            ++failed;
            continue;
        }
        const QString path = QDir(out).filePath(QStringLiteral("frame%1.png").arg(k, 2, 10, QLatin1Char('0')));
        if (target.save(path))
            std::printf("%s\n", qPrintable(path));
        else
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    return failed == 0 ? 0 : 1;
}
