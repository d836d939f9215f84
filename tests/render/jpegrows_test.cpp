// JPEG photos of one or three channels are drawn row by row by the JPEG
// library at one of its reductions and reduced further as the rows come: the
// pictures must be those of the image code's reader at the same reduction,
// reduced afterwards, for every sampling of the colour, progressive or not,
// with restart markers, at sizes that end inside a block; and broken data
// must come out as it does from that reader.
#include "render/PhotoDecode.h"
#include "render/photocamera.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace kv;

namespace {

// The picture as a JPEG written by the JPEG library at quality 90, with
// `settings` made to its defaults.
QByteArray JpegOf(const QImage& picture, const std::function<void(jpeg_compress_struct&)>& settings,
                  bool cmyk = false)
{
    return kvtest::JpegWritten(picture, 90, settings, cmyk);
}

QByteArray Written(const QImage& picture, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(picture);
    return buffer.data();
}

int Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull() != b.isNull())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The image code's reader at the reduction the loader takes for `drawn`,
// reduced further to it as the loader does.
QImage ReaderAt(const QByteArray& bytes, QSize full, QSize drawn)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    const int eighths = JpegEighths(full, drawn);
    if (eighths < 8)
        reader.setScaledSize(JpegSizeAtEighths(full, eighths));
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image.size() == drawn ? image.convertToFormat(QImage::Format_RGB32) : ResampledInThisThread(image, drawn);
}

// The JPEG with an EXIF block that says the camera was turned (orientation
// 6: the picture is to be shown turned a quarter clockwise).
QByteArray Turned(const QByteArray& jpeg)
{
    const QByteArray tiff("II*\0\x08\0\0\0"          // little-endian, first block at 8
                          "\x01\0"                        // one entry
                          "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"  // orientation, one short: 6
                          "\0\0\0\0",                      // no next block
                          26);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xff);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

struct Kind {
    const char* name;
    QByteArray jpeg;
};

std::vector<Kind> Kinds()
{
    // Sides that end inside a block of 16 pixels, yet that every reduction
    // divides (the loader reduces by the library only then).
    const QImage camera = kvtest::CameraLikePicture(200, 136);
    auto sampled = [](int h, int v) {
        return [h, v](jpeg_compress_struct& c) {
            c.comp_info[0].h_samp_factor = h;
            c.comp_info[0].v_samp_factor = v;
        };
    };
    QImage grey = camera.convertToFormat(QImage::Format_Grayscale8);
    return {
        {"colour at 4:2:0", JpegOf(camera, sampled(2, 2))},
        {"colour at 4:2:2", JpegOf(camera, sampled(2, 1))},
        {"colour at 4:4:0", JpegOf(camera, sampled(1, 2))},
        {"colour at 4:4:4", JpegOf(camera, sampled(1, 1))},
        {"progressive", JpegOf(camera, [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); })},
        {"restart markers", JpegOf(camera, [](jpeg_compress_struct& c) { c.restart_in_rows = 1; })},
        {"stored as RGB", JpegOf(camera, [](jpeg_compress_struct& c) { jpeg_set_colorspace(&c, JCS_RGB); })},
        {"grey", Written(grey, "jpeg")},
        {"turned by its EXIF block", Turned(JpegOf(camera, sampled(2, 2)))},
        {"four channels (by the reader)", JpegOf(camera, [](jpeg_compress_struct&) {}, true)},
        {"sides no reduction divides", JpegOf(kvtest::CameraLikePicture(203, 131), sampled(2, 2))},
        {"one pixel", JpegOf(camera.copy(0, 0, 1, 1), sampled(2, 2))},
    };
}

TEST(JpegRows, PicturesAreThoseOfTheReaderAtEverySize)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(kind.jpeg.isEmpty());
        QImage whole;
        ASSERT_TRUE(whole.loadFromData(kind.jpeg, "jpeg"));
        const QSize full = whole.size();
        for (const QSize within : {QSize(), full, QSize(full.width() * 7 / 8, full.height()),
                                   QSize(full.width() / 2, full.height() / 2), QSize(full.width() * 3 / 8, full.height()),
                                   QSize(60, 60), QSize(20, 20), QSize(7, 5), QSize(1, 1)}) {
            SCOPED_TRACE(testing::Message() << within.width() << " x " << within.height());
            QSize fileSize;
            const QImage drawn = DecodePhotoBytes(kind.jpeg, within, &fileSize, 64);
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(fileSize, full);
            const bool reduced = within.isValid() && (full.width() > within.width() || full.height() > within.height());
            EXPECT_EQ(drawn.size(), reduced ? full.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : full);
            EXPECT_EQ(Difference(drawn, ReaderAt(kind.jpeg, full, drawn.size())), 0);
        }
    }
}

// Data cut short or spoilt is drawn as the reader draws it (what the JPEG
// library makes of it), or refused when the reader refuses it.
TEST(JpegRows, BrokenDataComesOutAsFromTheReader)
{
    const QByteArray sound = JpegOf(kvtest::CameraLikePicture(200, 136), [](jpeg_compress_struct&) {});
    const qsizetype scan = sound.indexOf("\xff\xda");
    ASSERT_GT(scan, 0);
    QByteArray spoilt = sound;
    for (qsizetype i = scan + 400; i < spoilt.size() - 2; i += 97)
        spoilt[i] = char(spoilt[i] ^ 0x5a);
    QByteArray badMarker = sound;
    badMarker.insert(scan + 300, QByteArray("\xff\xd3", 2));  // a restart marker where none belongs
    QByteArray badTable = sound;
    const qsizetype table = badTable.indexOf("\xff\xc4");
    badTable[table + 5] = char(0xff);  // a Huffman table that claims too many codes
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in the data", sound.left(scan + (sound.size() - scan) / 2)},
        {"cut after the scan's header", sound.left(scan + 20)},
        {"without its end marker", sound.left(sound.size() - 2)},
        {"spoilt data", spoilt},
        {"a stray marker", badMarker},
        {"a broken table", badTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected;
        expected.loadFromData(c.bytes, "jpeg");
        for (const QSize within : {QSize(), QSize(101, 69), QSize(30, 30)}) {
            SCOPED_TRACE(testing::Message() << within.width() << " x " << within.height());
            QSize fileSize;
            const QImage drawn = DecodePhotoBytes(c.bytes, within, &fileSize, 64);
            if (expected.isNull()) {
                EXPECT_TRUE(drawn.isNull());
                continue;
            }
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(Difference(drawn, ReaderAt(c.bytes, expected.size(), drawn.size())), 0);
        }
    }
}

}  // namespace
