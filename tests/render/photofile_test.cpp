// Photo files whose chunks, segments or blocks claim more than the file
// holds are refused at once by the loader every board, the digitiser and the
// digitise rows' photos go through, without holding what the claims ask for;
// the same pictures with honest claims open.
#include "render/PhotoDecode.h"
#include "support/HostilePhotos.h"
#include "updater/support/PeakMemory.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


using namespace kv;

namespace {

using kvtest::PeakGrowth;

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Be32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// A PNG chunk; `claimed` >= 0 writes that length instead of the data's.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data, qint64 claimed = -1)
{
    return Be32(quint32(claimed >= 0 ? claimed : data.size())) + type + data + Be32(Crc32(type + data));
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

QImage Picture(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    return image.convertToFormat(format);
}

// A PNG with a text chunk after its picture data (before IEND).
QByteArray PngWithText(qint64 claimed)
{
    const QByteArray png = Encoded(Picture(1, 1), "png");
    return png.left(png.size() - 12) + PngChunk("tEXt", QByteArray("Comment\0x", 9), claimed) + png.right(12);
}

// The classic one-pixel GIF: screen descriptor, two-colour table, one image
// of one sub-block, trailer.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                      35);

QByteArray Patched(QByteArray bytes, int at, const QByteArray& with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

QByteArray Le32(quint32 v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
}

struct PhotoCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    bool opens;
    int limitMb = kPhotoAllocationLimitMb;
};

std::vector<PhotoCase> Cases()
{
    const QByteArray jpeg = Encoded(Picture(16, 16), "jpeg");
    const QByteArray bmp = Encoded(Picture(4, 4), "bmp");
    const QByteArray bmp8 = Encoded(Picture(4, 4, QImage::Format_Indexed8), "bmp");
    const qsizetype dht = jpeg.indexOf("\xff\xc4");
    const QByteArray png = Encoded(Picture(1, 1), "png");
    std::vector<PhotoCase> cases = {
        {"PNG with an honest text chunk", "a.png", PngWithText(-1), true},
        {"PNG text chunk claiming 1.5 GiB after the picture", "b.png", PngWithText(1500000000), false},
        {"PNG text chunk claiming 2 GiB", "c.png", PngWithText(0x7fffffff), false},
        {"PNG chunk length past 2^31", "d.png", PngWithText(0xfffffff0u), false},
        {"PNG cut inside a chunk header", "e.png", png.left(png.size() - 6), false},
        {"JPEG", "a.jpg", jpeg, true},
        {"JPEG comment segment longer than the file", "b.jpg",
         jpeg.left(2) + QByteArray("\xff\xfe\xff\xf0 comment", 13) + jpeg.mid(2), false},
        {"JPEG cut inside a table segment", "c.jpeg", jpeg.left(dht + 10), false},
        {"BMP", "a.bmp", bmp, true},
        {"BMP of 8000 x 8000 pixels with 64 bytes of them", "b.bmp",
         Patched(bmp, 18, Le32(8000) + Le32(8000)), false},
        {"BMP pixel offset past the end", "c.bmp", Patched(bmp, 10, Le32(1u << 30)), false},
        {"BMP palette past the end", "d.bmp", bmp8.left(14 + 40 + 8), false},
        {"BMP palette of 2^31 colours", "e.bmp", Patched(bmp8, 46, Le32(0x80000000u)), false},
        {"GIF", "a.gif", kGif, true},
        {"GIF colour table past the end", "b.gif", Patched(kGif, 10, QByteArray("\x87")), false},
        {"GIF sub-block past the end", "c.gif", kGif.left(26) + QByteArray("\xff\x44\x01"), false},
        {"GIF extension without end", "d.gif", kGif.left(13 + 6) + QByteArray("\x21\xfe\x40zz"), false},
        {"PNG content under a JPEG name", "f.jpg", png, true},
        {"no picture under a PNG name", "g.png", QByteArray("P6\n1 1\n255\n\0\0\0", 14), false},
    };
    // The limit holds the file too: a file larger than it is no photo, even
    // when its picture is small (here a 1 x 1 PNG with 2 MiB of text).
    const QByteArray large = png.left(png.size() - 12) + PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(2 << 20, 'x'))
                             + png.right(12);
    cases.push_back({"file larger than the limit", "large.png", large, false, 1});
    cases.push_back({"the same file within a limit that holds it", "large2.png", large, true, 3});
    return cases;
}

TEST(PhotoFile, FilesClaimingMoreThanTheyHoldAreRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const PhotoCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        const PeakGrowth growth;
        const quint64 decodes = PhotoDecodeCount();
        const QImage whole = LoadPhotoImage(path, c.limitMb);
        QSize fileSize;
        const QImage held = LoadPhotoImageWithin(path, QSize(2020, 1120), &fileSize, c.limitMb);
        EXPECT_EQ(!whole.isNull(), c.opens);
        EXPECT_EQ(!held.isNull(), c.opens);
        EXPECT_EQ(fileSize.isValid(), c.opens);
        if (!c.opens) {
            // Refused before anything is decoded, and no memory beyond the
            // file's own size and the test's small pieces.
            EXPECT_EQ(PhotoDecodeCount(), decodes);
            EXPECT_LT(growth.Bytes(), 16 * 1024 * 1024) << growth.Bytes();
        }
    }
}

TEST(PhotoFile, ProgressivePictureCountsItsDecoderMemoryTowardsTheLimit)
{
    // 2000 x 2000: 15.3 MB of picture; a progressive JPEG keeps about 11.4 MB
    // of coefficients besides while it is decoded, a baseline one next to
    // nothing.
    const QImage picture = Picture(2000, 2000);
    const QByteArray progressive = Encoded(picture, "jpeg", true);
    const QByteArray baseline = Encoded(picture, "jpeg", false);
    EXPECT_EQ(DecodePhotoBytes(baseline, QSize(), nullptr, 20).size(), QSize(2000, 2000));
    EXPECT_TRUE(DecodePhotoBytes(progressive, QSize(), nullptr, 20).isNull());
    // Refused whole, refused reduced too.
    EXPECT_TRUE(DecodePhotoBytes(progressive, QSize(500, 500), nullptr, 20).isNull());
    EXPECT_EQ(DecodePhotoBytes(progressive, QSize(), nullptr, 32).size(), QSize(2000, 2000));
    QSize fileSize;
    EXPECT_EQ(DecodePhotoBytes(progressive, QSize(500, 500), &fileSize, 32).size(), QSize(500, 500));
    EXPECT_EQ(fileSize, QSize(2000, 2000));
}

// Small files that ask the decoders for far more work or memory than a photo
// needs are refused before anything is decoded: at once, holding nothing;
// the honest files beside them, of the same makers, open.
TEST(PhotoFile, FilesAskingForMoreWorkOrMemoryThanAPhotoAreRefusedAtOnce)
{
    using namespace kvtest;
    auto grey = [](int side) {
        QImage image(side, side, QImage::Format_Grayscale8);
        image.fill(128);
        return image;
    };
    const QByteArray progressive = Encoded(grey(2048), "jpeg", true);
    const QByteArray largeProgressive = Encoded(grey(3072), "jpeg", true);
    const QByteArray baseline = Encoded(Picture(256, 256), "jpeg");
    const QByteArray small = Encoded(Picture(16, 16), "jpeg");
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        bool opens;
    };
    const Case cases[] = {
        {"progressive JPEG with its own scans", "p.jpg", progressive, true},
        {"progressive JPEG with 3000 empty scans more", "p3000.jpg", JpegOfEmptyScans(progressive, 3000, true), false},
        {"progressive JPEG whose 200 empty scans walk 30 million blocks", "p200.jpg",
         JpegOfEmptyScans(largeProgressive, 200, true), false},
        {"baseline JPEG of 10 one-component scans", "b10.jpg", JpegOfEmptyScans(baseline, 10, false), true},
        {"baseline JPEG of 3000 one-component scans", "b3000.jpg", JpegOfEmptyScans(baseline, 3000, false), false},
        {"JPEG with 100 comments", "c100.jpg", JpegWithComments(small, 100, 1), true},
        {"JPEG with 20000 comments", "c20000.jpg", JpegWithComments(small, 20000, 1), false},
        {"GIF of a 640 x 480 screen with one pixel drawn", "s.gif", GifScreenOf(640, 480), true},
        {"GIF of an 8192 x 8191 screen with one pixel drawn", "l.gif", GifScreenOf(8192, 8191), false},
        {"RGBA PNG of 1000 x 1000 zero pixels", "z.png", PngOfZeros(1000, 1000, 6), true},
        {"RGBA PNG of 8192 x 8191 zero pixels", "zl.png", PngOfZeros(8192, 8191, 6), false},
        {"grey PNG just past the pixel limit", "g.png", PngOfZeros(9601, 6400, 0), false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // The road of a board: the photo held reduced, then decoded for a
        // paint larger than that.
        // Refused before its decode starts, holding nothing.
        const PeakGrowth growth;
        const quint64 decodes = PhotoDecodeCount();
        QSize fileSize;
        const QImage held = LoadPhotoImageWithin(path, QSize(2020, 1120), &fileSize);
        const QImage shown = LoadPhotoImageShown(path, QSize(4040, 2240), nullptr);
        EXPECT_EQ(!held.isNull(), c.opens);
        EXPECT_EQ(!shown.isNull(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(PhotoDecodeCount(), decodes);
            EXPECT_LT(growth.Bytes(), 16 * 1024 * 1024) << growth.Bytes();
        }
    }
}

TEST(PhotoFile, PhotoShownLargerIsDecodedAtTheJpegReductionThatCoversTheSize)
{
    const QByteArray jpeg = Encoded(Picture(1600, 1200), "jpeg");
    const QByteArray png = Encoded(Picture(800, 600), "png");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString jpegPath = dir.filePath(QStringLiteral("a.jpg"));
    const QString pngPath = dir.filePath(QStringLiteral("a.png"));
    for (const auto& [path, bytes] : {std::pair{jpegPath, jpeg}, std::pair{pngPath, png}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    struct Case {
        QString path;
        QSize shown;
        QSize decoded;
    };
    const Case cases[] = {
        {jpegPath, QSize(100, 80), QSize(200, 150)},     // an eighth
        {jpegPath, QSize(300, 200), QSize(400, 300)},    // a quarter
        {jpegPath, QSize(401, 300), QSize(600, 450)},    // three eighths
        {jpegPath, QSize(800, 601), QSize(1000, 750)},   // five eighths
        {jpegPath, QSize(1400, 1051), QSize(1600, 1200)},  // whole
        {jpegPath, QSize(1600, 1200), QSize(1600, 1200)},
        {pngPath, QSize(100, 80), QSize(800, 600)},  // a PNG is decoded whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.width());
        QSize fileSize;
        EXPECT_EQ(LoadPhotoImageShown(c.path, c.shown, &fileSize).size(), c.decoded);
        EXPECT_EQ(fileSize, c.path == jpegPath ? QSize(1600, 1200) : QSize(800, 600));
    }
}

// The JPEG decoder's reduction for a size: the smallest M/8 that covers it
// and gives whole pixels both ways (else the image code would scale its
// picture again, in threads of its own), the whole picture when none does.
TEST(PhotoFile, JpegReductionCoversTheSizeInWholePixels)
{
    struct Case {
        QSize full;
        QSize atLeast;
        int eighths;
    };
    const Case cases[] = {
        {QSize(9504, 6336), QSize(2020, 1347), 2},  // 2376 x 1584
        {QSize(9504, 6336), QSize(3000, 2000), 3},  // 3564 x 2376
        {QSize(8000, 6000), QSize(2020, 1515), 3},  // 3000 x 2250
        {QSize(6000, 4000), QSize(2020, 1347), 3},  // 2250 x 1500
        {QSize(6002, 4002), QSize(2020, 1347), 4},  // 3001 x 2001: no whole pixels at 2 or 3 eighths
        {QSize(6001, 4001), QSize(2020, 1347), 8},  // whole pixels only whole
        {QSize(1600, 1200), QSize(1601, 1200), 8},
        {QSize(1600, 1200), QSize(1, 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full.width());
        const int m = JpegEighths(c.full, c.atLeast);
        EXPECT_EQ(m, c.eighths);
        const QSize s = JpegSizeAtEighths(c.full, m);
        EXPECT_GE(s.width(), qMin(c.atLeast.width(), c.full.width()));
        EXPECT_GE(s.height(), qMin(c.atLeast.height(), c.full.height()));
    }
}

// The cover of a box: the photo's aspect, both sides at least the box's,
// rounded up; the photo itself when that is not smaller both ways, at any
// aspect a header may declare.
TEST(PhotoFile, CoverSizeKeepsTheAspectAndNeverExceedsThePhoto)
{
    struct Case {
        QSize full;
        QSize cover;
    };
    const QSize box(2020, 1120);
    const Case cases[] = {
        {QSize(9504, 6336), QSize(2020, 1347)},
        {QSize(6000, 1500), QSize(4480, 1120)},
        {QSize(800, 600), QSize(800, 600)},
        {QSize(3000, 1000), QSize(3000, 1000)},  // 3360 x 1120 is not smaller
        {QSize(1, 60000000), QSize(1, 60000000)},
        {QSize(60000000, 1), QSize(60000000, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotoCoverSize(c.full, box), c.cover) << c.full.width() << " x " << c.full.height();
}

}  // namespace

namespace {

// The mean of the source pixels under each new pixel, worked out plainly in
// double precision: what the resampler must give within rounding.
QImage AreaMean(const QImage& source, QSize size)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool alpha = source.hasAlphaChannel();
    QImage out(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const double sx = double(src.width()) / size.width(), sy = double(src.height()) / size.height();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            double sum[4] = {0, 0, 0, 0};
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            for (int v = int(y0); v < src.height() && v < y1; ++v)
                for (int u = int(x0); u < src.width() && u < x1; ++u) {
                    const double share = (qMin(x1, u + 1.0) - qMax(x0, double(u))) *
                                         (qMin(y1, v + 1.0) - qMax(y0, double(v))) / (sx * sy);
                    const QRgb p = src.pixel(u, v);
                    sum[0] += share * qRed(p);
                    sum[1] += share * qGreen(p);
                    sum[2] += share * qBlue(p);
                    sum[3] += share * qAlpha(p);
                }
            const int a = alpha ? qBound(0, int(std::lround(sum[3])), 255) : 255;
            auto c = [&](int k) { return qMin(a, qBound(0, int(std::lround(sum[k])), 255)); };
            out.setPixel(x, y, qRgba(c(0), c(1), c(2), a));
        }
    return out;
}

}  // namespace

// Every new pixel is the mean of the old ones under it, reduced or enlarged,
// by whole and uneven steps, with and without alpha, at the row's ends too
// (where a new pixel has fewer old ones under it than the most).
TEST(PhotoFile, ResampledPixelsAreTheMeanOfThoseUnderThem)
{
    struct Case {
        QSize from, to;
        bool alpha;
    };
    const Case cases[] = {
        {{2250, 30}, {2020, 27}, false},  // a camera photo's covering picture
        {{7, 5}, {3, 2}, false},       {{7, 5}, {3, 2}, true},     {{5, 3}, {5, 3}, false},
        {{3, 2}, {7, 5}, false},       {{3, 2}, {7, 5}, true},     {{1, 1}, {1, 1}, true},
        {{100, 3}, {1, 1}, false},     {{1, 9}, {1, 4}, true},     {{1000, 4}, {333, 3}, true},
        {{640, 480}, {63, 47}, false}, {{9, 9}, {4, 8}, true},
    };
    quint32 s = 7;
    for (const Case& c : cases) {
        QImage src(c.from, c.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                s = s * 1103515245u + 12345u;
                const int a = c.alpha ? int(s >> 24) : 255;
                auto part = [&](int shift) { return int((s >> shift) & 255) * a / 255; };
                src.setPixel(x, y, qRgba(part(0), part(8), part(16), a));
            }
        const QImage got = ResampledInThisThread(src, c.to);
        const QImage want = AreaMean(src, c.to);
        ASSERT_EQ(got.size(), c.to);
        int worst = 0;
        for (int y = 0; y < c.to.height(); ++y)
            for (int x = 0; x < c.to.width(); ++x) {
                const QRgb g = got.pixel(x, y), w = want.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(g) - qRed(w)), std::abs(qGreen(g) - qGreen(w)),
                              std::abs(qBlue(g) - qBlue(w)), std::abs(qAlpha(g) - qAlpha(w))});
            }
        EXPECT_LE(worst, 1) << c.from.width() << "x" << c.from.height() << " to " << c.to.width() << "x"
                            << c.to.height() << (c.alpha ? " with alpha" : "");
    }
}
