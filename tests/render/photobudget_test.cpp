// The decode of a photo gets a budget from what the file declares of itself
// (read from its headers before any child starts): a small picture a small
// one, a camera photo of the largest size enough for its costliest honest
// content many times over, and never more than the ceilings.
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/photocamera.h"
#include "support/HostilePhotos.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

using namespace kv;

namespace {

QByteArray Written(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(image));
    return buffer.data();
}

// A JPEG's bytes with an application segment of `length` bytes (a camera's
// data and preview) before its frame header.
QByteArray WithAppSegment(const QByteArray& jpeg, int length)
{
    QByteArray segment("\xff\xe1", 2);
    segment += char((length + 2) >> 8);
    segment += char((length + 2) & 0xff);
    segment += QByteArray(length, 'x');
    return jpeg.left(2) + segment + jpeg.mid(2);
}

TEST(PhotoDeclared, HeadersTellSizeFormatCodingAndSampling)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage picture = kvtest::CameraLikePicture(96, 64);
    QImage rgba(40, 30, QImage::Format_RGBA64);
    rgba.fill(Qt::red);
    QImage grey(40, 30, QImage::Format_Grayscale8);
    grey.fill(90);
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        PhotoFormat format;
        int w, h;
        bool progressive;
        double samples;
    };
    const Case cases[] = {
        {"baseline JPEG 4:2:0", "a.jpg", kvtest::CameraJpeg(picture, 93, false, false), PhotoFormat::Jpeg, 96, 64,
         false, 1.5},
        {"progressive JPEG 4:4:4", "b.jpg", kvtest::CameraJpeg(picture, 93, true, true), PhotoFormat::Jpeg, 96, 64,
         true, 3},
        {"grey JPEG behind 60 kB of camera data", "c.jpeg", WithAppSegment(Written(grey, "jpeg"), 60000),
         PhotoFormat::Jpeg, 40, 30, false, 1},
        {"8-bit RGB PNG", "d.png", kvtest::CameraPng(picture), PhotoFormat::Png, 96, 64, false, 3},
        {"16-bit RGBA PNG", "e.png", Written(rgba, "png"), PhotoFormat::Png, 40, 30, false, 8},
        {"BMP", "f.bmp", Written(picture, "bmp"), PhotoFormat::Bmp, 96, 64, false, 3},
        {"GIF screen", "g.gif", kvtest::GifScreenOf(300, 200), PhotoFormat::Gif, 300, 200, false, 1},
        {"GIF screen past the pixel limit", "h.gif", kvtest::GifScreenOf(12000, 8000), PhotoFormat::Gif, 12000,
         8000, false, 1},
        {"text under a JPEG name", "i.jpg", QByteArray("no picture here"), PhotoFormat::None, 0, 0, false, 0},
        {"JPEG without a frame header", "j.jpg", QByteArray("\xff\xd8\xff\xfe\x00\x04xx\xff\xd9", 10),
         PhotoFormat::None, 0, 0, false, 0},
        {"PNG cut in its header", "k.png", kvtest::CameraPng(picture).left(20), PhotoFormat::None, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const PhotoDeclared d = ReadPhotoDeclared(path);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.Known(), c.format != PhotoFormat::None);
        if (!d.Known())
            continue;
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.progressive, c.progressive);
        EXPECT_DOUBLE_EQ(d.samplesPerPixel, c.samples);
        EXPECT_EQ(d.fileBytes, c.bytes.size());
    }
    EXPECT_FALSE(ReadPhotoDeclared(dir.filePath(QStringLiteral("missing.jpg"))).Known());
}

PhotoDeclared Declared(PhotoFormat format, qint64 w, qint64 h, bool progressive, double samples, double bitsPerPixel)
{
    PhotoDeclared d;
    d.format = format;
    d.width = w;
    d.height = h;
    d.progressive = progressive;
    d.samplesPerPixel = samples;
    d.fileBytes = qint64(double(w) * double(h) * bitsPerPixel / 8);
    return d;
}

// The rule, by its table: CPU seconds (whole), address space (MB) and
// wall-clock time for a declared photo and what the child is asked for.
TEST(PhotoChildBudget, FollowsTheDeclaredSizeAndKind)
{
    const QSize board(2020, 1120);
    struct Case {
        const char* name;
        PhotoDeclared declared;
        PhotoChildAsk ask;
        QSize size;
        int cpu;
        int addressMb;
    };
    using F = PhotoFormat;
    // CPU seconds: 4 times the modelled cost (render/PhotoChild.cpp), whole
    // seconds, under the ceiling of 12; address space: 144 MB and 4 times the
    // modelled memory; wall clock: 3 s and 4 s for every CPU second, under
    // its ceiling.
    const Case cases[] = {
        {"small JPEG", Declared(F::Jpeg, 800, 600, false, 1.5, 5), PhotoChildAsk::Covering, board, 1, 167},
        {"1 x 1 PNG", Declared(F::Png, 1, 1, false, 3, 24), PhotoChildAsk::Covering, board, 1, 144},
        {"1 x 1 GIF", Declared(F::Gif, 1, 1, false, 1, 8), PhotoChildAsk::Covering, board, 1, 144},
        {"24 MP progressive JPEG", Declared(F::Jpeg, 6000, 4000, true, 1.5, 5), PhotoChildAsk::Covering, board, 8,
         644},
        {"48 MP phone JPEG", Declared(F::Jpeg, 8000, 6000, false, 1.5, 5), PhotoChildAsk::Covering, board, 6, 489},
        {"61 MP baseline JPEG 4:2:0", Declared(F::Jpeg, 9504, 6336, false, 1.5, 5), PhotoChildAsk::Covering, board,
         6, 462},
        {"61 MP progressive JPEG 4:4:4", Declared(F::Jpeg, 9504, 6336, true, 3, 8), PhotoChildAsk::Covering, board,
         12, 1926},
        {"61 MP baseline JPEG painted at 6000 x 4000", Declared(F::Jpeg, 9504, 6336, false, 1.5, 5),
         PhotoChildAsk::Shown, QSize(6000, 4000), 12, 1705},
        {"24 MP 8-bit PNG", Declared(F::Png, 6000, 4000, false, 3, 21), PhotoChildAsk::Covering, board, 11, 868},
        {"24 MP 8-bit PNG painted whole", Declared(F::Png, 6000, 4000, false, 3, 21), PhotoChildAsk::Shown,
         QSize(6000, 4000), 8, 1482},
        {"61 MP 16-bit RGBA PNG", Declared(F::Png, 9600, 6400, false, 8, 64), PhotoChildAsk::Shown,
         QSize(9600, 6400), 12, 3072},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoChildBudget b = PhotoChildBudgetFor(c.declared, c.ask, c.size);
        EXPECT_EQ(b.cpuSeconds, c.cpu);
        EXPECT_EQ(b.addressSpace >> 20, c.addressMb);
        // Time to use the whole CPU budget with a tenth of a core, as a
        // child gets on a machine at a load of five or more a core (a child
        // that stops working is ended by the idle rule instead).
        EXPECT_GE(b.wallMs, 10000 * b.cpuSeconds);
        EXPECT_LE(b.wallMs, kPhotoChildWallCeilingMs);
    }
}

// More pixels, more samples, progressive coding or a larger paint never
// give a smaller budget; the largest declarations stay under the ceilings.
TEST(PhotoChildBudget, GrowsWithTheWorkAndStaysUnderTheCeilings)
{
    const QSize board(2020, 1120);
    using F = PhotoFormat;
    auto budget = [&](const PhotoDeclared& d, PhotoChildAsk ask = PhotoChildAsk::Covering, QSize size = QSize()) {
        return PhotoChildBudgetFor(d, ask, size.isValid() ? size : board);
    };
    auto noLess = [](const PhotoChildBudget& a, const PhotoChildBudget& b) {
        return a.cpuSeconds >= b.cpuSeconds && a.addressSpace >= b.addressSpace && a.wallMs >= b.wallMs;
    };
    const PhotoDeclared small = Declared(F::Jpeg, 1600, 1200, false, 1.5, 5);
    const PhotoDeclared camera = Declared(F::Jpeg, 9504, 6336, false, 1.5, 5);
    const PhotoDeclared progressive = Declared(F::Jpeg, 9504, 6336, true, 1.5, 5);
    const PhotoDeclared full = Declared(F::Jpeg, 9504, 6336, true, 3, 8);
    EXPECT_TRUE(noLess(budget(camera), budget(small)));
    EXPECT_GT(budget(camera).addressSpace, budget(small).addressSpace);
    EXPECT_TRUE(noLess(budget(progressive), budget(camera)));
    EXPECT_TRUE(noLess(budget(full), budget(progressive)));
    EXPECT_TRUE(noLess(budget(camera, PhotoChildAsk::Shown, QSize(6000, 4000)), budget(camera)));
    EXPECT_GT(budget(camera, PhotoChildAsk::Shown, QSize(6000, 4000)).addressSpace, budget(camera).addressSpace);
    // Declarations past every photo (the cheap check refuses them before a
    // child starts): still within the ceilings.
    for (const PhotoDeclared& d :
         {Declared(F::Png, 60000, 60000, true, 8, 64), Declared(F::Jpeg, 65535, 65535, true, 4, 64),
          Declared(F::Gif, 65535, 65535, false, 1, 8)}) {
        const PhotoChildBudget b = budget(d, PhotoChildAsk::Shown, QSize(65535, 65535));
        EXPECT_LE(b.cpuSeconds, kPhotoChildCpuCeiling);
        EXPECT_LE(b.addressSpace, kPhotoChildAddressSpaceCeiling);
        EXPECT_LE(b.wallMs, kPhotoChildWallCeilingMs);
    }
}

QByteArray Be16(int v) { return QByteArray(1, char(v >> 8)) + char(v & 0xff); }
QByteArray Le16(int v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); }
QByteArray Le32(quint32 v) { return Le16(int(v & 0xffff)) + Le16(int(v >> 16)); }

// A JPEG's start and progressive frame header of w x h whose components have
// the given sampling factors, and its end.
QByteArray JpegOfFrame(int w, int h, const std::vector<uchar>& sampling)
{
    QByteArray frame = QByteArray("\xff\xc2", 2) + Be16(8 + 3 * int(sampling.size())) + char(8) + Be16(h) + Be16(w) +
                       char(sampling.size());
    for (size_t i = 0; i < sampling.size(); ++i)
        frame += QByteArray(1, char(i + 1)) + char(sampling[i]) + char(0);
    return QByteArray("\xff\xd8", 2) + frame + QByteArray("\xff\xd9", 2);
}

// A BMP header (of 40 bytes) of w x h declaring `bits` a pixel, with `pad`
// bytes of pixels.
QByteArray BmpDeclaring(int w, int h, int bits, int pad)
{
    return QByteArray("BM") + Le32(quint32(54 + pad)) + Le32(0) + Le32(54) + Le32(40) + Le32(quint32(w)) +
           Le32(quint32(h)) + Le16(1) + Le16(bits) + QByteArray(24, '\0') + QByteArray(pad, '\0');
}

// A PNG whose header declares w x h, `depth` bits of colour type `type`
// (and interlacing), before a picture of zeros.
QByteArray PngDeclaring(int w, int h, int depth, int type, int interlace = 0)
{
    QByteArray png = kvtest::PngOfZeros(w, h, 6);
    png[24] = char(depth);
    png[25] = char(type);
    png[28] = char(interlace);
    return png;
}

// Headers that declare more than their format allows (bits a pixel, colour
// components, bit depths) earn no more budget, CPU seconds or memory, than
// the costliest declaration the format allows for the same pixels: they are
// no photo. A GIF whose frame reaches far past its screen is drawn as the
// screen the budget is for.
TEST(PhotoChildBudget, HeadersDeclaringMoreThanTheirFormatAllowsEarnNoMore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    using F = PhotoFormat;
    struct Case {
        const char* name;
        QByteArray bytes;
        F format;
        int w, h;
        // The costliest the format allows: its samples a pixel (progressive
        // coding or interlacing where it has them).
        double mostSamples;
        bool known;
    };
    const Case cases[] = {
        {"BMP of 32 bits a pixel", BmpDeclaring(100, 100, 32, 40000), F::Bmp, 100, 100, 4, true},
        {"BMP of 65535 bits a pixel", BmpDeclaring(100, 100, 65535, 40000), F::Bmp, 100, 100, 4, false},
        {"BMP of 64 bits a pixel", BmpDeclaring(100, 100, 64, 40000), F::Bmp, 100, 100, 4, false},
        {"BMP of 2 bits a pixel", BmpDeclaring(100, 100, 2, 40000), F::Bmp, 100, 100, 4, false},
        {"JPEG of 4 components at 4:4:4", JpegOfFrame(1000, 1000, std::vector<uchar>(4, 0x11)), F::Jpeg, 1000, 1000,
         4, true},
        {"JPEG of 255 components", JpegOfFrame(1000, 1000, std::vector<uchar>(255, 0x11)), F::Jpeg, 1000, 1000, 4,
         false},
        {"JPEG of 10 components", JpegOfFrame(1000, 1000, std::vector<uchar>(10, 0x11)), F::Jpeg, 1000, 1000, 4,
         false},
        {"JPEG of 2 components", JpegOfFrame(1000, 1000, {0x11, 0x11}), F::Jpeg, 1000, 1000, 4, false},
        {"JPEG of sampling factor 15", JpegOfFrame(1000, 1000, {0xff, 0x11, 0x11}), F::Jpeg, 1000, 1000, 4, false},
        {"PNG of 16-bit RGBA, interlaced", PngDeclaring(1000, 1000, 16, 6, 1), F::Png, 1000, 1000, 8, true},
        {"PNG of 255-bit RGBA", PngDeclaring(1000, 1000, 255, 6), F::Png, 1000, 1000, 8, false},
        {"PNG of 64-bit RGB", PngDeclaring(1000, 1000, 64, 2), F::Png, 1000, 1000, 8, false},
        {"PNG of 16-bit palette", PngDeclaring(1000, 1000, 16, 3), F::Png, 1000, 1000, 8, false},
        {"PNG of interlace method 2", PngDeclaring(1000, 1000, 8, 6, 2), F::Png, 1000, 1000, 8, false},
    };
    const QSize board(2020, 1120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            dir.filePath(QString::fromLatin1(c.format == F::Bmp ? "f.bmp" : c.format == F::Jpeg ? "f.jpg" : "f.png"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const PhotoDeclared d = ReadPhotoDeclared(path);
        EXPECT_EQ(d.Known(), c.known);
        const PhotoDeclared most = Declared(c.format, c.w, c.h, true, c.mostSamples, 0);
        for (const PhotoChildAsk ask : {PhotoChildAsk::Covering, PhotoChildAsk::Shown}) {
            const QSize size = ask == PhotoChildAsk::Covering ? board : QSize(c.w, c.h);
            PhotoDeclared allowed = most;
            allowed.fileBytes = c.bytes.size();
            const PhotoChildBudget b = PhotoChildBudgetFor(d, ask, size);
            const PhotoChildBudget a = PhotoChildBudgetFor(allowed, ask, size);
            EXPECT_LE(b.cpuSeconds, a.cpuSeconds);
            EXPECT_LE(b.addressSpace, a.addressSpace);
        }
    }

    // A screen of 24 x 16 and a frame of 24 x 5400 (and one of 9600 x 6400):
    // the picture drawn, and so the size the decode tells, is the screen's.
    for (const int frameHeight : {5400, 6400}) {
        SCOPED_TRACE(frameHeight);
        QByteArray gif = kvtest::GifScreenOf(24, 16);
        const int frameWidth = frameHeight == 5400 ? 24 : 9600;
        gif[32] = char(frameWidth & 0xff);
        gif[33] = char(frameWidth >> 8);
        gif[34] = char(frameHeight & 0xff);
        gif[35] = char(frameHeight >> 8);
        const QString path = dir.filePath(QStringLiteral("frame.gif"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(gif);
        f.close();
        const PhotoDeclared d = ReadPhotoDeclared(path);
        ASSERT_TRUE(d.Known());
        EXPECT_EQ(QSize(int(d.width), int(d.height)), QSize(24, 16));
        QSize fileSize;
        const QImage drawn = LoadPhotoImageCovering(path, board, &fileSize);
        EXPECT_EQ(drawn.size(), QSize(24, 16));
        EXPECT_EQ(fileSize, QSize(24, 16));
    }
}

}  // namespace
