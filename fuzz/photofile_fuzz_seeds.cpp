// Writes a few small pictures of every kind the photo loader opens into the
// folder given, as the fuzzer's starting corpus.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;
    QImage image(12, 9, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 20, y * 28, (x ^ y) * 16, 255 - x * 10));
    const struct {
        const char* name;
        const char* format;
        QImage::Format pixels;
        bool progressive;
    } seeds[] = {
        {"rgb.png", "png", QImage::Format_RGB32, false},
        {"alpha.png", "png", QImage::Format_ARGB32, false},
        {"indexed.png", "png", QImage::Format_Indexed8, false},
        {"grey.png", "png", QImage::Format_Grayscale8, false},
        {"base.jpg", "jpeg", QImage::Format_RGB32, false},
        {"progressive.jpg", "jpeg", QImage::Format_RGB32, true},
        {"grey.jpg", "jpeg", QImage::Format_Grayscale8, false},
        {"rgb.bmp", "bmp", QImage::Format_RGB32, false},
        {"indexed.bmp", "bmp", QImage::Format_Indexed8, false},
        {"mono.bmp", "bmp", QImage::Format_Mono, false},
    };
    for (const auto& s : seeds) {
        QImageWriter writer(dir.filePath(QString::fromLatin1(s.name)), s.format);
        writer.setProgressiveScanWrite(s.progressive);
        if (!writer.write(image.convertToFormat(s.pixels)))
            return 1;
    }
    // No GIF writer comes with Qt: a two-frame picture with a colour table,
    // a comment and a graphic control extension, written by hand.
    static const char gif[] =
        "GIF89a\x02\x00\x02\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
        "\x21\xfe\x03" "abc" "\x00"
        "\x21\xf9\x04\x01\x0a\x00\x01\x00"
        "\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x03\x84\x1d\x05\x00"
        "\x2c\x00\x00\x00\x00\x02\x00\x02\x00\x80\x00\xff\x00\xff\xff\x00\x02\x03\x04\x1d\x05\x00"
        "\x3b";
    QFile f(dir.filePath(QStringLiteral("frames.gif")));
    if (!f.open(QIODevice::WriteOnly) || f.write(gif, sizeof gif - 1) != qint64(sizeof gif - 1))
        return 1;
    return 0;
}
