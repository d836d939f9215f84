// A camera photo of 6000 x 4000 pixels (a JPEG of detailed, noisy content
// written by the image code at quality 90) opened into a board's photo
// holder, as the editor, the strategy board and the digitiser open it, beside
// a whole decode of the same file in the same run. Each row reports the
// megabytes the opened picture holds.
//
// Repaints of the opened photo on the pitch: shown larger than it is held
// (3000 x 2000 pixels, as a large placement, a high zoom preview or the
// digitiser's check view show it), beside the same repaint at the fitted
// size; each row reports the photo decodes a repaint cost.
//
// Photo files, made here, on a board's road: opened into the holder, then
// painted at twice the board's size (fitted into 2020 x 1120 pixels, then
// covering them), and, for camera photos, at the photo's own size (the
// paint road: a decode of its own). The photo is decoded by a child process
// under limits that follow from what the file declares; each row reports
// the program's CPU seconds of each step (this process, all its threads,
// without the child), how far the program's resident memory rose at its
// highest, the process's highest resident memory, the child's CPU seconds
// and highest resident memory (the load's child), the CPU seconds of its
// budget and the share of them it used (budget_share), the same for the
// child of the paint at the photo's own size (paint_*), the wall-clock time
// of the load and of the paint at twice the board, whether the photo opened
// and the size of the picture the last paint took. There is a row for each
// class of hostile file, PNG (compressed text, chunk floods, filters,
// interlace), GIF (LZW data, screen), JPEG (coding modes, scan and segment
// floods) and BMP (run lengths, plain), and for camera-like photos of
// detailed, noisy content (render/photocamera.h in the tests): JPEGs of
// 9504 x 6336 pixels, baseline and progressive, colour at 4:2:0 and 4:4:4, a
// phone's JPEG of 8000 x 6000, a baseline and a progressive JPEG (4:2:0) of
// 6000 x 4000 and an 8-bit PNG of 6000 x 4000. Each row also gives the
// program's CPU seconds of the whole road (cpu_program_s) and the wall-clock
// time of the paint at the photo's own size (paint_own_ms).
//
// With PHOTO_BENCH_BUSY=1 (or --busy) every core runs a busy loop while the
// benchmarks run (one process a core, stopped at the end, each ending by
// itself after an hour at most); with PHOTO_BENCH_BUSY=both (or
// --quiet-and-busy) the benchmarks run quiet, then again busy, in one run.
#include "BenchRun.h"
#include "../tests/render/photocamera.h"
#include "../tests/support/HostilePhotos.h"
#include "../tests/updater/support/PeakMemory.h"
#include "board/Photo.h"
#include "platform/PaintThreads.h"
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <functional>
#include <map>

using namespace kv;

namespace {

// A camera photo's picture: detailed, noisy content (render/photocamera.h in
// the tests), of 6000 x 4000 pixels.
QImage CameraPicture() { return kvtest::CameraLikePicture(6000, 4000); }

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture()
    {
        path = dir.filePath(QStringLiteral("camera.jpg"));
        CameraPicture().save(path, "JPG", 90);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenPhotoIntoHolder(benchmark::State& state)
{
    Fixture& fx = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        PictureCanvas holder(1, 1);
        if (!LoadPhotoIntoHolder(holder, fx.path))
            bench::Fail(state, "photo not opened");
        bytes = holder.Image().sizeInBytes();
        benchmark::DoNotOptimize(holder.Image().constBits());
    }
    state.counters["held_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenPhotoIntoHolder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: the whole photo decoded and held at its own size.
void BM_WholeDecode(benchmark::State& state)
{
    Fixture& fx = fixture();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QImage whole = LoadPhotoImage(fx.path).convertToFormat(QImage::Format_RGB32);
        bytes = whole.sizeInBytes();
        benchmark::DoNotOptimize(whole.constBits());
    }
    state.counters["held_MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WholeDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Repaints of the photo at w x h pixels on a pitch picture of that size.
void RepaintPhoto(benchmark::State& state, int w, int h)
{
    Fixture& fx = fixture();
    PictureCanvas holder(1, 1);
    if (!LoadPhotoIntoHolder(holder, fx.path)) {
        bench::Fail(state, "photo not opened");
        return;
    }
    PictureCanvas pitch(w, h);
    gPicPlacement.destX = 0;
    gPicPlacement.destY = 0;
    gPicPlacement.destWidth = short(w);
    gPicPlacement.destHeight = short(h);
    PaintPhotoAtPlacement(pitch, holder);  // the first paint, as the board shows it
    const quint64 before = PhotoDecodeCount();
    for (auto _ : state) {
        PaintPhotoAtPlacement(pitch, holder);
        benchmark::DoNotOptimize(pitch.Image().constBits());
    }
    state.counters["decodes_per_repaint"] =
        double(PhotoDecodeCount() - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_RepaintLargePhoto(benchmark::State& state) { RepaintPhoto(state, 3000, 2000); }
BENCHMARK(BM_RepaintLargePhoto)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

// Baseline: the held photo repainted at the fitted size.
void BM_RepaintFittedPhoto(benchmark::State& state) { RepaintPhoto(state, 1010, 673); }
BENCHMARK(BM_RepaintFittedPhoto)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive, int quality = -1)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image);
    return buffer.data();
}

QImage Flat(int w, int h, QImage::Format format)
{
    QImage image(w, h, format);
    image.fill(QColor(90, 140, 60));
    return image;
}

// The files, made once each, in a folder of their own.
struct HostileFiles {
    QTemporaryDir dir;
    std::map<QString, QString> paths;
    QString Path(const QString& name, const std::function<QByteArray()>& make)
    {
        auto found = paths.find(name);
        if (found != paths.end())
            return found->second;
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(make());
        return paths[name] = path;
    }
};

HostileFiles& hostile()
{
    static HostileFiles files;
    return files;
}

// The board's road for one photo file: opened into the holder, painted at
// twice the board fitted into it (2020 x 1120 pixels at most, what the held
// photo is made for), then painted to cover twice the board (2020 pixels wide
// and 1120 high at least, larger than the held photo), and, when `ownSize`,
// at the file's own size. CPU seconds of each step, the memory of them all.
void PhotoRoad(benchmark::State& state, const QString& name, const std::function<QByteArray()>& make, bool ownSize = false)
{
    const QString path = hostile().Path(name, make);
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
    double load = 0, fitted = 0, covering = 0, own = 0;
    PhotoChildFigures loadChild, paintChild;
    qint64 loadMs = 0, paintMs = 0, ownMs = 0;
    qint64 growth = 0;
    bool opened = false;
    QSize shown(0, 0);
    for (auto _ : state) {
        loadChild = paintChild = PhotoChildFigures();
        const kvtest::PeakGrowth peak;
        double at = ProcessCpuSeconds();
        auto step = [&at](double* seconds) {
            const double now = ProcessCpuSeconds();
            *seconds = now - at;
            at = now;
        };
        {
            PictureCanvas holder(1, 1);
            QElapsedTimer wall;
            wall.start();
            opened = LoadPhotoIntoHolder(holder, path);
            loadMs = wall.elapsed();
            step(&load);
            loadChild = LastPhotoChildFigures();
            if (opened) {
                const QSize source(holder.SourceWidth(), holder.SourceHeight());
                PictureCanvas pitch(2020, 1120);
                auto paint = [&](QSize size) {
                    gPicPlacement.destX = 0;
                    gPicPlacement.destY = 0;
                    gPicPlacement.destWidth = short(qMin(size.width(), 32767));
                    gPicPlacement.destHeight = short(qMin(size.height(), 32767));
                    const quint64 before = PhotoDecodeCount();
                    PaintPhotoAtPlacement(pitch, holder);
                    shown = PhotoForSize(holder, size.width(), size.height()).size();
                    if (PhotoDecodeCount() != before)
                        paintChild = LastPhotoChildFigures();
                    benchmark::DoNotOptimize(pitch.Image().constBits());
                };
                paint(source.scaled(QSize(2020, 1120), Qt::KeepAspectRatio));
                step(&fitted);
                wall.restart();
                paint(source.scaled(QSize(2020, 1120), Qt::KeepAspectRatioByExpanding));
                paintMs = wall.elapsed();
                step(&covering);
                if (ownSize) {
                    wall.restart();
                    paint(source);
                    ownMs = wall.elapsed();
                    step(&own);
                }
            }
        }
        growth = peak.Bytes();
    }
    state.counters["cpu_load_s"] = load;
    state.counters["cpu_fit_paint_s"] = fitted;
    state.counters["cpu_cover_paint_s"] = covering;
    if (ownSize)
        state.counters["cpu_own_size_s"] = own;
    // The program's whole share of the road: the load and every paint.
    state.counters["cpu_program_s"] = load + fitted + covering + own;
    state.counters["peak_rise_MB"] = double(growth) / (1024.0 * 1024.0);
    state.counters["process_peak_MB"] = double(kvtest::StatusKb("VmHWM:")) / 1024.0;
    state.counters["child_cpu_s"] = loadChild.cpuSeconds;
    state.counters["child_peak_MB"] = double(loadChild.peakKb) / 1024.0;
    state.counters["budget_cpu_s"] = loadChild.budget.cpuSeconds;
    state.counters["budget_AS_MB"] = double(loadChild.budget.addressSpace) / (1024.0 * 1024.0);
    state.counters["budget_share"] = loadChild.ran ? loadChild.cpuSeconds / loadChild.budget.cpuSeconds : 0;
    if (ownSize) {
        state.counters["paint_child_cpu_s"] = paintChild.cpuSeconds;
        state.counters["paint_child_peak_MB"] = double(paintChild.peakKb) / 1024.0;
        state.counters["paint_budget_cpu_s"] = paintChild.budget.cpuSeconds;
        state.counters["paint_budget_share"] = paintChild.ran ? paintChild.cpuSeconds / paintChild.budget.cpuSeconds : 0;
        state.counters["paint_opened"] = paintChild.handedBack ? 1 : 0;
    }
    state.counters["load_ms"] = double(loadMs);
    state.counters["paint2x_ms"] = double(paintMs);
    if (ownSize)
        state.counters["paint_own_ms"] = double(ownMs);
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["refusal"] = double(int(LastPhotoLoadRefusal()));
    state.counters["shown_w"] = shown.width();
    state.counters["shown_h"] = shown.height();
    state.counters["load_1min"] = LoadAverage();
}

#define PHOTO_ROAD(NAME, ...)                                                                         \
    void NAME(benchmark::State& state) { PhotoRoad(state, __VA_ARGS__); }                             \
    BENCHMARK(NAME)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)

PHOTO_ROAD(BM_RoadProgressiveJpeg20000EmptyScans, QStringLiteral("scans.jpg"), [] {
    return kvtest::JpegOfEmptyScans(Encoded(Flat(2048, 2048, QImage::Format_Grayscale8), "jpeg", true), 20000, true);
});
PHOTO_ROAD(BM_RoadBaselineJpeg30000OneComponentScans, QStringLiteral("baseline.jpg"), [] {
    return kvtest::JpegOfEmptyScans(Encoded(Flat(2048, 2048, QImage::Format_RGB32), "jpeg", false), 30000, false);
});
PHOTO_ROAD(BM_RoadJpeg200000Comments, QStringLiteral("comments.jpg"), [] {
    return kvtest::JpegWithComments(Encoded(Flat(16, 16, QImage::Format_RGB32), "jpeg", false), 200000, 1);
});
PHOTO_ROAD(BM_RoadGif43BytesScreen8192x8191, QStringLiteral("screen.gif"), [] { return kvtest::GifScreenOf(8192, 8191); });
PHOTO_ROAD(BM_RoadPngRgba8192x8191Zeros, QStringLiteral("zeros.png"), [] { return kvtest::PngOfZeros(8192, 8191, 6); });
PHOTO_ROAD(BM_RoadPngGrey16384x16384Zeros, QStringLiteral("grey.png"), [] { return kvtest::PngOfZeros(16384, 16384, 0); });
PHOTO_ROAD(BM_RoadFlatJpeg8192x8191, QStringLiteral("flat.jpg"), [] {
    return Encoded(Flat(8192, 8191, QImage::Format_RGB32), "jpeg", false);
});
// Just within the limits: the costliest small files that still open.
PHOTO_ROAD(BM_RoadPngRgba6000x4000Zeros, QStringLiteral("zeros6000.png"), [] { return kvtest::PngOfZeros(6000, 4000, 6); });
PHOTO_ROAD(BM_RoadProgressiveJpeg200EmptyScans, QStringLiteral("scans200.jpg"), [] {
    return kvtest::JpegOfEmptyScans(Encoded(Flat(2048, 2048, QImage::Format_Grayscale8), "jpeg", true), 200, true);
});
// The camera photo (written by the image code: baseline, colour at 4:2:0),
// painted at twice the board, and then at its own size too.
PHOTO_ROAD(BM_RoadCameraJpeg6000x4000, QStringLiteral("camera.jpg"), [] {
    return Encoded(CameraPicture(), "jpeg", false, 90);
});
PHOTO_ROAD(BM_RoadCameraJpeg6000x4000AtItsOwnSize, QStringLiteral("camera.jpg"), [] {
    return Encoded(CameraPicture(), "jpeg", false, 90);
}, true);

// Classes of the decoders' own slow or large roads, which no look at the
// file's layout refuses; the child's limits end them.
// PNG: compressed text chunks (each inflating to 8 MB), a colour profile, a
// flood of one-byte data chunks, rows all filtered the costliest way,
// 16 bits a channel, Adam7 interlace.
PHOTO_ROAD(BM_RoadPng40CompressedTexts, QStringLiteral("texts40.png"), [] {
    return kvtest::PngWithCompressedTexts(40, 7'900'000);
});
PHOTO_ROAD(BM_RoadPng2000CompressedTexts, QStringLiteral("texts2000.png"), [] {
    return kvtest::PngWithCompressedTexts(2000, 7'900'000);
});
PHOTO_ROAD(BM_RoadPng2000CompressedInternationalTexts, QStringLiteral("itexts2000.png"), [] {
    return kvtest::PngWithCompressedTexts(2000, 7'900'000, "iTXt");
});
PHOTO_ROAD(BM_RoadPngProfileOf1GB, QStringLiteral("profile.png"), [] {
    return kvtest::PngWithCompressedTexts(1, 1'000'000'000, "iCCP");
});
PHOTO_ROAD(BM_RoadPng2MillionDataChunks, QStringLiteral("chunks.png"), [] {
    return kvtest::PngOfTinyDataChunks(1000, 1000, 2'000'000);
});
PHOTO_ROAD(BM_RoadPngRgba16Bit9504x6336PaethRows, QStringLiteral("paeth16.png"), [] {
    return kvtest::PngOfFilteredZeros(9504, 6336, 6, 16, 4);
});
PHOTO_ROAD(BM_RoadPngRgba9600x6400Interlaced, QStringLiteral("interlaced.png"), [] {
    return kvtest::PngOfFilteredZeros(9600, 6400, 6, 8, 4, true);
});
PHOTO_ROAD(BM_RoadPngRgb6000x4000PaethRows, QStringLiteral("paeth.png"), [] {
    return kvtest::PngOfFilteredZeros(6000, 4000, 2, 8, 4);
});
// GIF: LZW data that goes on expanding after a 1 x 1 frame; a screen at the
// pixel limit.
PHOTO_ROAD(BM_RoadGif2MBExpandingCodes, QStringLiteral("codes.gif"), [] { return kvtest::GifOfExpandingCodes(2 << 20); });
PHOTO_ROAD(BM_RoadGif200kBExpandingCodes, QStringLiteral("codes200.gif"), [] {
    return kvtest::GifOfExpandingCodes(200 << 10);
});
PHOTO_ROAD(BM_RoadGif43BytesScreen9600x6400, QStringLiteral("screen9600.gif"), [] { return kvtest::GifScreenOf(9600, 6400); });
// JPEG: each coding mode with empty scans at the limits the layout walk
// lets through, and floods of 64 kB comment and colour-profile segments.
PHOTO_ROAD(BM_RoadJpegArithmeticProgressive40EmptyScans, QStringLiteral("arith.jpg"), [] {
    return kvtest::JpegOfEmptyCodedScans(6144, 4096, 3, 0xca, 37);
});
PHOTO_ROAD(BM_RoadJpegArithmeticSequential9504x6336Empty, QStringLiteral("arithseq.jpg"), [] {
    return kvtest::JpegOfEmptyCodedScans(9504, 6336, 3, 0xc9, 0);
});
PHOTO_ROAD(BM_RoadJpegHuffmanProgressive9504x6336EmptyScans, QStringLiteral("huffprog.jpg"), [] {
    return kvtest::JpegOfEmptyCodedScans(9504, 6336, 3, 0xc2, 20);
});
PHOTO_ROAD(BM_RoadJpegBaseline9504x6336Empty, QStringLiteral("baseline9504.jpg"), [] {
    return kvtest::JpegOfEmptyCodedScans(9504, 6336, 3, 0xc0, 0);
});
PHOTO_ROAD(BM_RoadJpeg1000Comments64kB, QStringLiteral("comments64k.jpg"), [] {
    return kvtest::JpegWithComments(Encoded(Flat(16, 16, QImage::Format_RGB32), "jpeg", false), 1000, 65533);
});
PHOTO_ROAD(BM_RoadJpeg1000ColourProfiles64kB, QStringLiteral("profiles64k.jpg"), [] {
    return kvtest::JpegWithProfiles(Encoded(Flat(16, 16, QImage::Format_RGB32), "jpeg", false), 1000, 65533);
});
// BMP: run-length coded at the pixel limit; plain 8-bit at 9504 x 6336.
PHOTO_ROAD(BM_RoadBmpRuns9600x6400, QStringLiteral("runs.bmp"), [] { return kvtest::BmpOfRuns(9600, 6400); });
PHOTO_ROAD(BM_RoadBmp8Bit9504x6336, QStringLiteral("plain.bmp"), [] {
    return Encoded(Flat(9504, 6336, QImage::Format_Grayscale8), "bmp", false);
});
// Camera photos of detailed, noisy content, each opened and painted at
// twice the board and at its own size: JPEGs at quality 93 as cameras and
// phones write them.
QByteArray CameraJpeg(int w, int h, bool progressive, bool full444)
{
    return kvtest::CameraJpeg(kvtest::CameraLikePicture(w, h), 93, progressive, full444);
}
PHOTO_ROAD(BM_RoadCamera61MPBaseline420, QStringLiteral("c61b420.jpg"), [] {
    return CameraJpeg(9504, 6336, false, false);
}, true);
PHOTO_ROAD(BM_RoadCamera61MPBaseline444, QStringLiteral("c61b444.jpg"), [] {
    return CameraJpeg(9504, 6336, false, true);
}, true);
PHOTO_ROAD(BM_RoadCamera61MPProgressive420, QStringLiteral("c61p420.jpg"), [] {
    return CameraJpeg(9504, 6336, true, false);
}, true);
PHOTO_ROAD(BM_RoadCamera61MPProgressive444, QStringLiteral("c61p444.jpg"), [] {
    return CameraJpeg(9504, 6336, true, true);
}, true);
PHOTO_ROAD(BM_RoadPhone48MPBaseline420, QStringLiteral("c48b420.jpg"), [] {
    return CameraJpeg(8000, 6000, false, false);
}, true);
PHOTO_ROAD(BM_RoadCamera24MPBaseline420, QStringLiteral("c24b420.jpg"), [] {
    return CameraJpeg(6000, 4000, false, false);
}, true);
PHOTO_ROAD(BM_RoadCamera24MPProgressive420, QStringLiteral("c24p420.jpg"), [] {
    return CameraJpeg(6000, 4000, true, false);
}, true);
PHOTO_ROAD(BM_RoadCamera24MPPng8Bit, QStringLiteral("c24.png"), [] {
    return kvtest::CameraPng(kvtest::CameraLikePicture(6000, 4000));
}, true);

// Every core busy: one process a core in a busy loop, for the run, each
// ending by itself after an hour at most (and with this process).
class BusyCores {
public:
    BusyCores()
    {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        for (long i = 0; i < qBound(1L, cores, 256L); ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                const rlimit cpu{3600, 3600};
                setrlimit(RLIMIT_CPU, &cpu);
                volatile quint64 spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (const pid_t pid : m_pids)
            kill(pid, SIGKILL);
        for (const pid_t pid : m_pids)
            waitpid(pid, nullptr, 0);
    }
    size_t Count() const { return m_pids.size(); }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::vector<pid_t> m_pids;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // --busy / --quiet-and-busy, or PHOTO_BENCH_BUSY=1 / both.
    QByteArray busy = qgetenv("PHOTO_BENCH_BUSY");
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0)
            busy = "1";
        else if (std::strcmp(argv[i], "--quiet-and-busy") == 0)
            busy = "both";
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    QGuiApplication app(count, args.data());
    // Paints with the program's paint thread.
    if (!kv::LimitPaintThreads()) {
        std::fprintf(stderr, "no paint thread could be started\n");
        std::_Exit(1);
    }
    benchmark::Initialize(&count, args.data());
    bool ok = true;
    if (busy.isEmpty() || busy == "0" || busy == "both") {
        std::printf("== quiet (1-minute load %.1f) ==\n", LoadAverage());
        std::fflush(stdout);
        benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
        ok = bench::RunChosenBenchmarks(&reporter) && ok;
    }
    if (!busy.isEmpty() && busy != "0") {
        const BusyCores cores;
        std::printf("== busy: %zu busy loops (1-minute load %.1f) ==\n", cores.Count(), LoadAverage());
        std::fflush(stdout);
        // A reporter of its own: the library's default one reports one run.
        benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
        ok = bench::RunChosenBenchmarks(&reporter) && ok;
    }
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
