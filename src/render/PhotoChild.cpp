#include "render/PhotoChild.h"

#include "platform/LimitedChild.h"
#include "platform/ProgramModule.h"
#include "render/PhotoFile.h"

#include <QFileInfo>

#include <cmath>
#include <csignal>
#include <cstring>

namespace kv {

namespace {

PhotoChildFigures gLastFigures;
PhotoRefusal gLastRefusal = PhotoRefusal::None;

// What the child costs for a photo, quiet, on the machine the program was
// measured on (photo_bench, camera-like content: fine texture and the noise
// of a high-ISO photo, which is the costliest to decode; flat or smooth
// pictures cost far less). See PhotoChildBudgetFor for the margin.
//
// CPU seconds: the child's start (loading the image code) plus, for every
// million samples of the file (a pixel's samples as PhotoDeclared counts
// them), the decoder's entropy decoding, inflating and unfiltering; plus,
// for every million pixels the decoder draws, its transform and colour
// conversion; plus, for every million pixels resampled, the resampling.
constexpr double kStartSeconds = 0.05;
constexpr double kJpegSecondsPerMegasample = 0.012;
constexpr double kProgressiveJpegSecondsPerMegasample = 0.030;
constexpr double kPngSecondsPerMegasample = 0.016;
constexpr double kOtherSecondsPerMegasample = 0.010;
constexpr double kDrawnSecondsPerMegapixel = 0.010;
constexpr double kResampledSecondsPerMegapixel = 0.010;
// Memory: the child's address space before it decodes (its program and the
// image code, mapped), then the file read whole, the picture drawn, the
// picture handed back, and what a decoder keeps beside them: a progressive
// JPEG all its coefficients (two bytes a sample), a GIF a second screen.
constexpr qint64 kStartAddressSpace = qint64(160) << 20;

// The margin of the budget over the cost of honest content of that size and
// kind: the CPU time of a decode grows with the machine's load (about twice
// at a load of 20 on an 8-core machine) and is larger on slower machines.
constexpr double kMargin = 4.0;

struct Cost {
    double seconds = 0;
    double bytes = 0;  // beyond the start
};

Cost HonestCost(const PhotoDeclared& d, PhotoChildAsk ask, QSize size)
{
    Cost cost;
    const QSize full(int(qMin<qint64>(d.width, 1 << 20)), int(qMin<qint64>(d.height, 1 << 20)));
    QSize drawn = full;
    QSize target = ask == PhotoChildAsk::Covering ? PhotoCoverSize(full, size) : full;
    if (d.format == PhotoFormat::Jpeg) {
        drawn = JpegSizeAtEighths(full, JpegEighths(full, ask == PhotoChildAsk::Shown ? size : target));
        if (ask == PhotoChildAsk::Shown)
            target = drawn;
    }
    auto mega = [](QSize s) { return double(s.width()) * double(s.height()) / 1e6; };
    double resampled = drawn != target ? mega(drawn) : 0;
    QSize handed = target;
    if (mega(target) * 1e6 > double(kPhotoHandBackPixelLimit)) {
        resampled += mega(target);
        const double scale = std::sqrt(double(kPhotoHandBackPixelLimit) / (mega(target) * 1e6));
        handed = QSize(int(target.width() * scale), int(target.height() * scale));
    }
    const double samples = mega(full) * d.samplesPerPixel;
    double perSample = kOtherSecondsPerMegasample;
    if (d.format == PhotoFormat::Jpeg)
        perSample = d.progressive ? kProgressiveJpegSecondsPerMegasample : kJpegSecondsPerMegasample;
    else if (d.format == PhotoFormat::Png)
        perSample = kPngSecondsPerMegasample;
    cost.seconds = kStartSeconds + samples * perSample + mega(drawn) * kDrawnSecondsPerMegapixel +
                   resampled * kResampledSecondsPerMegapixel;
    // Pixels of 32 bits (a PNG of 16-bit channels draws 64-bit ones).
    const double drawnBytes = mega(drawn) * 1e6 * (d.format == PhotoFormat::Png && d.samplesPerPixel > 4 ? 8 : 4);
    cost.bytes = double(d.fileBytes) + drawnBytes + mega(target) * 4e6 + mega(handed) * 4e6;
    if (d.format == PhotoFormat::Jpeg && d.progressive)
        cost.bytes += samples * 1e6 * 2;
    if (d.format == PhotoFormat::Gif)
        cost.bytes += mega(full) * 4e6;
    return cost;
}

QImage RunPhotoChild(const QString& path, PhotoChildAsk ask, QSize size, QSize* fileSize)
{
    if (fileSize)
        *fileSize = QSize();
    gLastFigures = PhotoChildFigures();
    gLastRefusal = PhotoRefusal::Unreadable;
    if (!size.isValid())
        return QImage();
    // The cheap look at the file, before any child: no photo, or more pixels
    // than a photo may have, is refused at once.
    const PhotoDeclared declared = ReadPhotoDeclared(path);
    if (!declared.Known())
        return QImage();
    if (declared.Pixels() > kPhotoPixelLimit) {
        gLastRefusal = PhotoRefusal::TooManyPixels;
        return QImage();
    }
    const PhotoChildSetup& setup = PhotoChildSetupInUse();
    static const QString found = ProgramFilePath(kPhotoChildProgram);
    const QString program = setup.program.isEmpty() ? found : setup.program;
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        gLastRefusal = PhotoRefusal::HelperMissing;
        return QImage();
    }
    PhotoChildBudget budget = PhotoChildBudgetFor(declared, ask, size);
    if (setup.cpuSeconds > 0)
        budget.cpuSeconds = setup.cpuSeconds;
    if (setup.addressSpace > 0)
        budget.addressSpace = setup.addressSpace;
    if (setup.wallMs > 0)
        budget.wallMs = setup.wallMs;
    ChildLimits limits;
    limits.cpuSeconds = budget.cpuSeconds;
    limits.addressSpaceBytes = budget.addressSpace;
    limits.wallMs = budget.wallMs;
    limits.outputBytes = qint64(sizeof(PhotoChildHeader)) + kPhotoHandBackPixelLimit * 4;
    NotePhotoDecode();
    const ChildRun run = RunLimitedChild(
        program,
        {QString::number(kPhotoChildVersion),
         ask == PhotoChildAsk::Covering ? QStringLiteral("cover") : QStringLiteral("shown"),
         QString::number(size.width()), QString::number(size.height()), path},
        limits);
    gLastFigures.ran = run.end != ChildEnd::NotStarted;
    gLastFigures.cpuSeconds = run.cpuSeconds;
    gLastFigures.peakKb = run.peakKb;
    gLastFigures.wallMs = run.wallMs;
    gLastFigures.budget = budget;
    switch (run.end) {
    case ChildEnd::NotStarted:
        gLastRefusal = QFileInfo(program).isFile() ? PhotoRefusal::HelperNotStarted : PhotoRefusal::HelperMissing;
        return QImage();
    case ChildEnd::Killed:
        // Over its wall-clock time; or over its output, which no child of
        // this version writes.
        gLastRefusal = run.wallMs >= limits.wallMs ? PhotoRefusal::TooSlow : PhotoRefusal::HelperOtherVersion;
        return QImage();
    case ChildEnd::Signalled:
        // The CPU limit ends it with SIGXCPU, or SIGKILL a second later;
        // any other signal is its decoder's crash on the file.
        gLastRefusal = run.signal == SIGXCPU || run.signal == SIGKILL ? PhotoRefusal::TooSlow
                                                                       : PhotoRefusal::Unreadable;
        return QImage();
    case ChildEnd::Exited:
        break;
    }
    switch (run.exitCode) {
    case 0: break;
    case kPhotoChildExitWrongCall: gLastRefusal = PhotoRefusal::HelperOtherVersion; return QImage();
    case kPhotoChildExitTooManyPixels: gLastRefusal = PhotoRefusal::TooManyPixels; return QImage();
    case kPhotoChildExitNoThread: gLastRefusal = PhotoRefusal::HelperNotStarted; return QImage();
    default: gLastRefusal = PhotoRefusal::Unreadable; return QImage();
    }
    // Ended well: its answer is this version's header and exactly the
    // pixels it names, or the helper is not this program's.
    gLastRefusal = PhotoRefusal::HelperOtherVersion;
    if (run.output.size() < qsizetype(sizeof(PhotoChildHeader)))
        return QImage();
    PhotoChildHeader header;
    std::memcpy(&header, run.output.constData(), sizeof header);
    const qint64 pixels = qint64(header.width) * header.height;
    if (std::memcmp(header.magic, kPhotoChildMagic, 4) != 0 || header.version != kPhotoChildVersion ||
        header.width <= 0 || header.height <= 0 || header.fileWidth <= 0 || header.fileHeight <= 0 ||
        pixels > kPhotoHandBackPixelLimit || run.output.size() != qsizetype(sizeof header) + pixels * 4)
        return QImage();
    // The pixels stay where they were read; the picture keeps their buffer.
    auto* kept = new QByteArray(run.output);
    QImage image(reinterpret_cast<const uchar*>(kept->constData()) + sizeof header, header.width, header.height,
                 qsizetype(header.width) * 4, QImage::Format_RGB32,
                 [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, kept);
    if (image.isNull())
        return QImage();
    if (fileSize)
        *fileSize = QSize(header.fileWidth, header.fileHeight);
    gLastFigures.handedBack = true;
    gLastRefusal = PhotoRefusal::None;
    return image;
}

}  // namespace

PhotoChildBudget PhotoChildBudgetFor(const PhotoDeclared& declared, PhotoChildAsk ask, QSize size)
{
    const Cost cost = HonestCost(declared, ask, size);
    PhotoChildBudget budget;
    budget.cpuSeconds = qBound(1, int(std::ceil(kMargin * cost.seconds)), kPhotoChildCpuCeiling);
    budget.addressSpace = qMin(kPhotoChildAddressSpaceCeiling, kStartAddressSpace + qint64(kMargin * cost.bytes));
    // Time enough to use the CPU budget with half a core (every core of the
    // machine busy with another process).
    budget.wallMs = qMin(kPhotoChildWallCeilingMs, 3000 + 2000 * budget.cpuSeconds);
    return budget;
}

QString PhotoRefusalMessage(PhotoRefusal refusal)
{
    switch (refusal) {
    case PhotoRefusal::None:
    case PhotoRefusal::Unreadable: break;
    case PhotoRefusal::TooManyPixels:
        return QStringLiteral("画像が大きすぎるため読み込めませんでした。読み込める画像は %1 万画素"
                              "（9600 × 6400 画素）までです。")
            .arg(kPhotoPixelLimit / 10000);
    case PhotoRefusal::TooSlow:
        return QStringLiteral("画像の読み込みに、このコンピューターで許される時間より長くかかったため、"
                              "読み込みを中止しました。画像を小さくしたコピーで試してください。");
    case PhotoRefusal::HelperMissing:
        return QStringLiteral("画像を読み込むための補助プログラム（%1）が見つかりません。"
                              "画像ファイルの問題ではありません。プログラムを入れ直してください。")
            .arg(QString::fromLatin1(kPhotoChildProgram));
    case PhotoRefusal::HelperOtherVersion:
        return QStringLiteral("画像を読み込むための補助プログラム（%1）の版がこのプログラムと合いません。"
                              "画像ファイルの問題ではありません。プログラムを入れ直してください。")
            .arg(QString::fromLatin1(kPhotoChildProgram));
    case PhotoRefusal::HelperNotStarted:
        return QStringLiteral("画像を読み込むための補助プログラムを起動できませんでした。"
                              "画像ファイルの問題ではありません。ほかのプログラムを終了してから、"
                              "もう一度試してください。");
    }
    return kPhotoRefusedMessage;
}

PhotoRefusal LastPhotoRefusal() { return gLastRefusal; }

PhotoChildSetup& PhotoChildSetupInUse()
{
    static PhotoChildSetup setup;
    return setup;
}

QImage LoadPhotoCoveringOutside(const QString& path, QSize box, QSize* fileSize)
{
    return RunPhotoChild(path, PhotoChildAsk::Covering, box, fileSize);
}

QImage LoadPhotoShownOutside(const QString& path, QSize shown, QSize* fileSize)
{
    return RunPhotoChild(path, PhotoChildAsk::Shown, shown, fileSize);
}

PhotoChildFigures LastPhotoChildFigures() { return gLastFigures; }

}  // namespace kv
