// PNG photos that are not interlaced are drawn row by row and reduced as the
// rows come (8-bit ones without a palette by our own row drawing, the rest by
// the PNG library): the pictures must be those of the image code's whole
// decode, reduced afterwards, for every colour type, depth, filter and
// splitting of the data; broken data (a check sum, a stream that ends early,
// an unknown filter or critical chunk) is refused, never drawn.
#include "render/PhotoDecode.h"
#include "support/HostilePhotos.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace kv;
using kvtest::BigEndian32;
using kvtest::PngChunkOf;

namespace {

QByteArray Zlib(const QByteArray& raw) { return qCompress(raw, 6).mid(4); }

// The predictor of a PNG filter, written out as the format describes it.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG of random 8-bit pixels (`channels` of them: grey, grey and alpha,
// RGB, RGBA) whose rows use the five filters in turn, its compressed data
// split into chunks of `piece` bytes. `rows` may hold fewer rows than the
// header says, `filterOf` may name another filter for a row.
struct Crafted {
    int w = 23, h = 17, channels = 3;
    int piece = 1 << 20;
    int rows = -1;
    int badFilterRow = -1;
    QByteArray before;  // chunks between the header and the data

    QByteArray Raw() const
    {
        std::mt19937 random(uint32_t(w * 131 + h * 7 + channels));
        const int n = w * channels;
        QByteArray raw;
        QByteArray prior(n, '\0');
        const int count = rows < 0 ? h : rows;
        for (int y = 0; y < count; ++y) {
            QByteArray row(n, '\0');
            for (char& c : row)
                c = char(random() % 4 == 0 ? 0 : random() & 0xff);  // runs of zeros beside noise
            const int filter = y == badFilterRow ? 5 : y % 5;
            raw += char(filter);
            for (int i = 0; i < n; ++i) {
                const int x = uchar(row[i]), a = i >= channels ? uchar(row[i - channels]) : 0;
                const int b = uchar(prior[i]), c = i >= channels ? uchar(prior[i - channels]) : 0;
                const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                                    : filter == 4 ? Paeth(a, b, c) : 0;
                raw += char(x - predicted);
            }
            prior = row;
        }
        return raw;
    }
    QByteArray Png(QByteArray data = QByteArray()) const
    {
        if (data.isNull())
            data = Zlib(Raw());
        const char type = channels == 1 ? 0 : channels == 2 ? 4 : channels == 3 ? 2 : 6;
        QByteArray header = BigEndian32(quint32(w)) + BigEndian32(quint32(h));
        header += char(8);
        header += type;
        header += QByteArray(3, '\0');
        QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunkOf("IHDR", header) + before;
        for (int at = 0; at < data.size(); at += piece)
            png += PngChunkOf("IDAT", data.mid(at, piece));
        return png + PngChunkOf("IEND", QByteArray());
    }
};

QByteArray Written(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

QImage Noise(int w, int h, QImage::Format format)
{
    QImage image(w, h, QImage::Format_ARGB32);
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(int(random() & 0xff), int(random() & 0xff), int(random() & 0xff),
                                       x % 3 == 0 ? 255 : int(random() & 0xff)));
    if (format == QImage::Format_Indexed8) {
        QImage indexed(w, h, QImage::Format_Indexed8);
        QList<QRgb> colours;
        for (int i = 0; i < 16; ++i)
            colours << qRgba(i * 16, 255 - i * 16, i * 7, i == 3 ? 0 : 255);
        indexed.setColorTable(colours);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indexed.setPixel(x, y, uint(random() % 16));
        return indexed;
    }
    return image.convertToFormat(format);
}

// The largest difference of any channel between two pictures of one size,
// both as 32-bit premultiplied pixels; 256 when the sizes differ.
int Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            most = qMax(most, qMax(qMax(std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q))),
                                   qMax(std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)))));
        }
    return most;
}

struct Kind {
    const char* name;
    QByteArray png;
    int tolerance;  // 16-bit channels are brought to 8 bits by two sound roundings
};

std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds;
    for (int channels = 1; channels <= 4; ++channels) {
        Crafted c;
        c.channels = channels;
        kinds.push_back({"every filter, one chunk", c.Png(), 0});
        c.piece = 7;
        kinds.push_back({"every filter, chunks of 7 bytes", c.Png(), 0});
        c.piece = 1;
        kinds.push_back({"every filter, chunks of 1 byte", c.Png(), 0});
    }
    // A transparent colour: black (of which the random rows hold a few).
    for (int channels : {1, 3}) {
        Crafted c;
        c.channels = channels;
        c.before = PngChunkOf("tRNS", QByteArray(channels == 1 ? 2 : 6, '\0'));
        kinds.push_back({"a transparent colour", c.Png(), 0});
    }
    const struct {
        const char* name;
        QImage::Format format;
        int tolerance;
    } written[] = {
        {"RGB", QImage::Format_RGB32, 0},
        {"RGBA", QImage::Format_ARGB32, 0},
        {"grey", QImage::Format_Grayscale8, 0},
        {"palette with a transparent colour", QImage::Format_Indexed8, 0},
        {"one bit", QImage::Format_Mono, 0},
        {"16-bit RGBA", QImage::Format_RGBA64, 1},
        {"16-bit grey", QImage::Format_Grayscale16, 1},
    };
    for (const auto& w : written)
        kinds.push_back({w.name, Written(Noise(29, 19, w.format)), w.tolerance});
    return kinds;
}

TEST(PngRows, PicturesAreThoseOfTheWholeDecodeAtEverySize)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        QImage whole;
        ASSERT_TRUE(whole.loadFromData(kind.png, "png"));
        const QSize full = whole.size();
        for (const QSize within : {QSize(), full, QSize(full.width() / 2, full.height()), QSize(7, 5), QSize(1, 1)}) {
            SCOPED_TRACE(testing::Message() << within.width() << " x " << within.height());
            QSize fileSize;
            const QImage drawn = DecodePhotoBytes(kind.png, within, &fileSize, 64);
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(fileSize, full);
            const QImage expected = within.isValid() && drawn.size() != full
                                        ? ResampledInThisThread(whole, drawn.size())
                                        : whole;
            EXPECT_EQ(drawn.size(), within.isValid() ? full.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                                                     : full);
            EXPECT_LE(Difference(drawn, expected), kind.tolerance);
        }
    }
}

TEST(PngRows, BrokenDataIsRefused)
{
    Crafted sound;
    sound.piece = 64;
    ASSERT_FALSE(DecodePhotoBytes(sound.Png(), QSize(), nullptr, 64).isNull());
    ASSERT_FALSE(DecodePhotoBytes(sound.Png(), QSize(5, 5), nullptr, 64).isNull());

    QByteArray badDataCrc = sound.Png();
    const int data = int(badDataCrc.indexOf("IDAT"));
    badDataCrc[data + 4 + 64 + 1] = char(badDataCrc[data + 4 + 64 + 1] ^ 0x55);  // the first chunk's check sum

    // The third chunk's check sum (small chunks are gathered before they
    // are inflated).
    QByteArray badLaterCrc = sound.Png();
    const int third = int(badLaterCrc.indexOf("IDAT", badLaterCrc.indexOf("IDAT", data + 1) + 1));
    badLaterCrc[third + 4 + 64 + 1] = char(badLaterCrc[third + 4 + 64 + 1] ^ 0x55);

    QByteArray stream = Zlib(sound.Raw());
    stream[stream.size() - 1] = char(stream[stream.size() - 1] ^ 1);  // the stream's own check sum
    const QByteArray badAdler = sound.Png(stream);

    Crafted short_ = sound;
    short_.rows = sound.h - 1;
    Crafted badFilter = sound;
    badFilter.badFilterRow = 9;
    Crafted unknownCritical = sound;
    unknownCritical.before = PngChunkOf("ABCD", QByteArray(4, 'x'));

    const QByteArray whole = sound.Png();
    const qsizetype lastData = whole.lastIndexOf("IDAT") - 4;
    QByteArray withoutLastChunk = whole.left(lastData) + PngChunkOf("IEND", QByteArray());

    QByteArray cutStream = Zlib(sound.Raw());
    cutStream.chop(4);  // no check sum at its end

    const struct {
        const char* name;
        QByteArray png;
    } broken[] = {
        {"a data chunk's check sum", badDataCrc},
        {"a later data chunk's check sum", badLaterCrc},
        {"the stream's check sum", badAdler},
        {"a row short", short_.Png()},
        {"a filter that does not exist", badFilter.Png()},
        {"an unknown critical chunk", unknownCritical.Png()},
        {"the last data chunk missing", withoutLastChunk},
        {"the stream without its check sum", sound.Png(cutStream)},
        {"no data", whole.left(whole.indexOf("IDAT") - 4) + PngChunkOf("IEND", QByteArray())},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(DecodePhotoBytes(b.png, QSize(), nullptr, 64).isNull());
        EXPECT_TRUE(DecodePhotoBytes(b.png, QSize(5, 5), nullptr, 64).isNull());
    }
}

}  // namespace
