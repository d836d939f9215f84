#include "render/PhotoChild.h"

#include "platform/Heap.h"
#include "platform/LimitedChild.h"
#include "platform/ProgramModule.h"
#include "render/PhotoHeader.h"

#include <QFileInfo>

#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>

namespace kv {

namespace {

PhotoChildFigures gLastFigures;
PhotoRefusal gLastRefusal = PhotoRefusal::None;

// What the child costs for a photo on the machine the program was measured
// on (an 8-core x86-64 of 2.1 GHz), with photo_bench and the child alone on
// camera-like content: fine texture under the noise of a high-ISO photo, the
// costliest honest content to decode (flat or smooth pictures cost far
// less). The figures are the least of three runs, taken while the machine
// was shared (1-minute load 23 to 31 on its 8 cores), which makes them about
// twice those of a quiet machine: the budget's margin counts from them.
// They were taken without huge pages. The child now asks for huge pages for
// the memory of large decodes (photochild/PhotoChildMain.cpp), which the
// system may give or not: taken again on another 8-core x86-64 (a virtual
// machine, 1-minute load 15 to 35), the 9504 x 6336 progressive 4:4:4 JPEG
// costs 2.1-2.4 / 2.5-3.2 s with the system's huge pages off for the child
// and 2.3-3.9 / 3.0-5.1 s with them on (the system time of clearing huge
// pages outweighs what they save there), and at quality 100 (120 MB)
// 3.8-4.0 / 3.7-4.1 s either way; its CPU time hardly grew from load 15 to
// 35. Every one of these figures is within the model, huge pages or none.
//   CPU seconds (load 23-31), covering 2020 x 1120 / a paint at 6000 x 4000:
//   a 64 x 48 JPEG, the child's start          0.08
//   9504 x 6336 baseline JPEG, 4:2:0 (35 MB)   1.16 / 2.91
//   9504 x 6336 baseline JPEG, 4:4:4 (56 MB)   1.36 / 3.64
//   9504 x 6336 progressive JPEG, 4:2:0        3.31 / 4.80
//   9504 x 6336 progressive JPEG, 4:4:4        4.45 / 7.47
//   8000 x 6000 baseline JPEG, 4:2:0           1.20 / 2.37
//   6000 x 4000 progressive JPEG, 4:2:0        1.33 / 2.30
//   6000 x 4000 8-bit RGB PNG (62 MB)          1.92
//   Address space the child needed (the least that let it hand back the
//   photo): 72 MB for the small JPEG; 128 / 295 MB, 147 / 295 MB,
//   291 / 402 MB, 478 / 594 MB for the four 9504 x 6336 JPEGs; 136 / 271 MB
//   for the phone's, 163 / 243 MB for the progressive 6000 x 4000, 231 MB
//   for the PNG.
// The cost is modelled as the child's start; then, for every million
// pixels of the file, its entropy decoding or inflating, by the samples a
// pixel has (a JPEG's colour components weigh half a luminance one: 1.25 at
// 4:2:0, 2 at 4:4:4; a PNG's bytes a pixel); then every million pixels the
// decoder draws (its transform and colour conversion) and every million it
// resamples. Every figure above is within the model.
constexpr double kStartSeconds = 0.10;
constexpr double kJpegSecondsPerMegapixel = 0.012;
constexpr double kProgressiveJpegSecondsPerMegapixel = 0.045;
constexpr double kPngSecondsPerMegasample = 0.012;
constexpr double kOtherSecondsPerMegasample = 0.02;
constexpr double kDrawnSecondsPerMegapixel = 0.035;
constexpr double kResampledSecondsPerMegapixel = 0.03;
// Memory: the child's address space before it decodes (its program and the
// image code, mapped: 72 MB measured, taken twice for other builds of the
// image code), then the file read whole, the picture drawn, the picture
// resampled and the one handed back (with the photo fitted into the box),
// and what a decoder keeps beside them:
// a progressive JPEG all its coefficients (two bytes a sample), a GIF a
// second screen. Every figure above is within it.
constexpr qint64 kStartAddressSpace = qint64(144) << 20;

// The margin of the budget over that cost: a decode's CPU time grows with
// the machine's load (about twice at a load of 20 on 8 cores) and is larger
// on slower machines.
constexpr double kMargin = 4.0;
// A CPU budget this many times the honest cost or more, used up, is the
// file's fault: no load of the machine slows a decode that much.
constexpr double kFileFaultOverHonest = 8.0;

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
    double coded = samples * kOtherSecondsPerMegasample;
    if (d.format == PhotoFormat::Jpeg)
        coded = mega(full) * (1 + (d.samplesPerPixel - 1) / 2) *
                (d.progressive ? kProgressiveJpegSecondsPerMegapixel : kJpegSecondsPerMegapixel);
    else if (d.format == PhotoFormat::Png)
        coded = samples * kPngSecondsPerMegasample;
    cost.seconds = kStartSeconds + coded + mega(drawn) * kDrawnSecondsPerMegapixel +
                   resampled * kResampledSecondsPerMegapixel;
    // Pixels of 32 bits (a PNG of 16-bit channels draws 64-bit ones).
    const double drawnBytes = mega(drawn) * 1e6 * (d.format == PhotoFormat::Png && d.samplesPerPixel > 4 ? 8 : 4);
    cost.bytes = double(d.fileBytes) + drawnBytes + mega(target) * 4e6 + mega(handed) * 4e6;
    if (d.format == PhotoFormat::Jpeg && d.progressive)
        cost.bytes += samples * 1e6 * 2;
    if (d.format == PhotoFormat::Gif)
        cost.bytes += mega(full) * 4e6;
    // A covering picture larger than the box is fitted into it as well.
    if (ask == PhotoChildAsk::Covering && (handed.width() > size.width() || handed.height() > size.height())) {
        cost.seconds += mega(handed) * kResampledSecondsPerMegapixel;
        cost.bytes += mega(size) * 4e6;
    }
    return cost;
}

QSize HandedBackSize(QSize size)
{
    const double pixels = double(size.width()) * double(size.height());
    if (pixels <= double(kPhotoHandBackPixelLimit))
        return size;
    const double scale = std::sqrt(double(kPhotoHandBackPixelLimit) / pixels);
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

// The child's answer, read straight into the pictures that keep it: first
// the header, then, when the header is this version's and names pictures
// the child may hand back, the pixels into pictures of those sizes, made
// then. A header of another kind gets no room for pixels, so a child that
// sends any is killed over its output. When the program shares memory with
// the child and only the header came, the pixels are taken from there,
// mapped, not copied.
class PhotoAnswer : public ChildOutputTarget {
public:
    explicit PhotoAnswer(bool sharedMemory)
        : m_sharedMemory(sharedMemory)
    {
    }

    std::span<char> Room(qint64 received) override
    {
        constexpr qint64 headerSize = qint64(sizeof(PhotoChildHeader));
        if (received < headerSize)
            return {reinterpret_cast<char*>(&m_header) + received, size_t(headerSize - received)};
        if (!m_made) {
            m_made = true;
            if (!HeaderSound())
                return {};
            m_image = Made(QSize(m_header.width, m_header.height));
            if (Fitted().isValid())
                m_fitted = Made(Fitted());
        }
        if (m_image.isNull() || (Fitted().isValid() && m_fitted.isNull()))
            return {};
        qint64 at = received - headerSize;
        for (QImage* picture : {&m_image, &m_fitted}) {
            const qint64 size = qint64(picture->sizeInBytes());
            if (at < size)
                return {reinterpret_cast<char*>(picture->bits()) + at, size_t(size - at)};
            at -= size;
        }
        return {};
    }

    // The pictures, when the answer was a sound header and exactly their
    // pixels: through the pipe, or, when only the header came that way, in
    // the shared memory. `fitted` gets the fitted photo when there is one.
    QImage Image(qint64 received, ChildSharedMemory& shared, QImage* fitted) const
    {
        constexpr qint64 headerSize = qint64(sizeof(PhotoChildHeader));
        if (!HeaderSound())
            return QImage();
        const QSize size(m_header.width, m_header.height);
        const qint64 first = qint64(size.width()) * size.height() * 4;
        const qint64 second = Fitted().isValid() ? qint64(Fitted().width()) * Fitted().height() * 4 : 0;
        if (received == headerSize) {
            uchar* pixels = shared.MapExactly(first + second);
            if (!pixels)
                return QImage();
            // One mapping under both pictures, given back with the last.
            auto mapping = std::shared_ptr<uchar>(pixels, [first, second](uchar* p) {
                UnmapChildMemory(p, first + second);
            });
            auto over = [&mapping](uchar* data, QSize s) {
                auto* keep = new std::shared_ptr<uchar>(mapping);
                QImage picture(data, s.width(), s.height(), qsizetype(s.width()) * 4, QImage::Format_RGB32,
                               [](void* k) { delete static_cast<std::shared_ptr<uchar>*>(k); }, keep);
                if (picture.isNull())
                    delete keep;
                return picture;
            };
            if (fitted && Fitted().isValid())
                *fitted = over(pixels + first, Fitted());
            return over(pixels, size);
        }
        if (m_image.isNull() || received != headerSize + first + second)
            return QImage();
        if (fitted)
            *fitted = m_fitted;
        return m_image;
    }
    QSize FileSize() const { return QSize(m_header.fileWidth, m_header.fileHeight); }

private:
    QSize Fitted() const
    {
        return m_header.fittedWidth > 0 ? QSize(m_header.fittedWidth, m_header.fittedHeight) : QSize();
    }
    bool HeaderSound() const
    {
        const PhotoChildHeader& h = m_header;
        const bool fittedSound = (h.fittedWidth == 0 && h.fittedHeight == 0) ||
                                 (h.fittedWidth > 0 && h.fittedHeight > 0 && h.fittedWidth <= h.width &&
                                  h.fittedHeight <= h.height);
        return std::memcmp(h.magic, kPhotoChildMagic, 4) == 0 && h.version == kPhotoChildVersion && h.width > 0 &&
               h.height > 0 && h.fileWidth > 0 && h.fileHeight > 0 &&
               qint64(h.width) * h.height <= kPhotoHandBackPixelLimit && fittedSound;
    }
    // A picture the pixels come into; through the pipe they come faster
    // into memory made ready at once (with shared memory they come there,
    // and this picture is never touched).
    QImage Made(QSize size) const
    {
        QImage picture(size, QImage::Format_RGB32);
        if (picture.isNull() || picture.bytesPerLine() != qsizetype(size.width()) * 4)
            return QImage();
        if (!m_sharedMemory)
            PrepareBlockForWrite(picture.bits(), picture.sizeInBytes());
        return picture;
    }

    PhotoChildHeader m_header{};
    bool m_made = false;
    QImage m_image;
    QImage m_fitted;
    bool m_sharedMemory = false;
};

QImage RunPhotoChild(const QString& path, PhotoChildAsk ask, QSize size, QSize* fileSize, QImage* fitted = nullptr)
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
    if (declared.width > kPhotoSideLimit || declared.height > kPhotoSideLimit) {
        gLastRefusal = PhotoRefusal::SideTooLong;
        return QImage();
    }
    const PhotoChildSetup& setup = PhotoChildSetupInUse();
    static const QString found = ProgramFilePath(kPhotoChildProgram);
    const QString program = setup.program.isEmpty() ? found : setup.program;
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        gLastRefusal = PhotoRefusal::HelperMissing;
        return QImage();
    }
    // A paint larger than the child may hand back is asked at the largest
    // size it hands back: a larger decode would only be reduced again.
    if (ask == PhotoChildAsk::Shown)
        size = HandedBackSize(size);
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
    limits.idleMs = kPhotoChildIdleMs;
    // The largest picture it hands back and, beside a covering one, the
    // photo fitted into the box (no larger than the box).
    const qint64 fittedPixels = ask == PhotoChildAsk::Covering ? qint64(size.width()) * size.height() : 0;
    limits.outputBytes = qint64(sizeof(PhotoChildHeader)) + (kPhotoHandBackPixelLimit + fittedPixels) * 4;
    NotePhotoDecode();
    ChildSharedMemory shared;
    PhotoAnswer answer(shared.Valid());
    const ChildRun run = RunLimitedChild(
        program,
        {QString::number(kPhotoChildVersion),
         ask == PhotoChildAsk::Covering ? QStringLiteral("cover") : QStringLiteral("shown"),
         QString::number(size.width()), QString::number(size.height()), path},
        limits, &answer, &shared);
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
        // Stopped working, or over its wall-clock time; or over its output,
        // which no child of this version writes.
        gLastRefusal =
            run.killed == ChildKill::Output ? PhotoRefusal::HelperOtherVersion : PhotoRefusal::TooSlow;
        return QImage();
    case ChildEnd::Signalled:
        // The CPU limit ends it with SIGXCPU, or SIGKILL a second later;
        // any other signal is its decoder's crash on the file. A file that
        // used a budget many times what an honest photo of its declared size
        // takes holds far more work than its picture: it is no photo, however
        // fast the machine.
        if (run.signal != SIGXCPU && run.signal != SIGKILL)
            gLastRefusal = PhotoRefusal::Unreadable;
        else if (budget.cpuSeconds >= kFileFaultOverHonest * budget.honestSeconds)
            gLastRefusal = PhotoRefusal::Unreadable;
        else
            gLastRefusal = PhotoRefusal::TooSlow;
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
    QImage fittedImage;
    const QImage image = answer.Image(run.outputSize, shared, &fittedImage);
    // A covering picture is read whole next (reduced to the held photo).
    if (ask == PhotoChildAsk::Covering && !image.isNull())
        PrepareBlockForRead(image.constBits(), image.sizeInBytes());
    if (image.isNull())
        return QImage();
    if (fileSize)
        *fileSize = answer.FileSize();
    if (fitted)
        *fitted = fittedImage;
    gLastFigures.handedBack = true;
    gLastFigures.inSharedMemory = run.outputSize == qint64(sizeof(PhotoChildHeader));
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
    budget.honestSeconds = cost.seconds;
    // Time enough to use the CPU budget with a tenth of a core (the machine
    // busy with five or more other processes a core); a child that stops
    // using the processor is ended long before (kPhotoChildIdleMs).
    budget.wallMs = qMin(kPhotoChildWallCeilingMs, 10000 + 12000 * budget.cpuSeconds);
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
    case PhotoRefusal::SideTooLong:
        return QStringLiteral("画像の幅か高さが長すぎるため読み込めませんでした。読み込める画像の幅と高さは"
                              "それぞれ %1 画素までです。")
            .arg(kPhotoSideLimit);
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

QImage LoadPhotoCoveringOutside(const QString& path, QSize box, QSize* fileSize, QImage* fitted)
{
    if (fitted)
        *fitted = QImage();
    return RunPhotoChild(path, PhotoChildAsk::Covering, box, fileSize, fitted);
}

QImage LoadPhotoShownOutside(const QString& path, QSize shown, QSize* fileSize)
{
    return RunPhotoChild(path, PhotoChildAsk::Shown, shown, fileSize);
}

PhotoChildFigures LastPhotoChildFigures() { return gLastFigures; }

}  // namespace kv
