// Photos are decoded by a child process under hard limits: a file that keeps
// the decoder working or allocating costs the program only the wait, during
// which the windows keep answering; camera photos of up to 9504 x 6336
// pixels open at the reduction that covers the box asked for; a child that
// dies or hands back anything but the pixels asked for is a refused photo.
#include "render/PhotoChild.h"
#include "render/PhotoFile.h"
#include "support/ChildProbes.h"
#include "support/HostilePhotos.h"
#include "updater/support/PeakMemory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

using namespace kv;

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QByteArray Jpeg(const QImage& image, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// A picture of w x h whose left half is red and right half blue, of one
// byte a pixel (the JPEG writer takes it row by row).
QImage Halves(int w, int h)
{
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        std::fill(line, line + w / 2, uchar(0));
        std::fill(line + w / 2, line + w, uchar(1));
    }
    return image;
}

class PhotoChildTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { PhotoChildSetupInUse() = PhotoChildSetup(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString Script(const QString& name, const QByteArray& body)
    {
        return test::ExecutableScript(dir.filePath(name), body);
    }

    QTemporaryDir dir;
};

// Files that made the decoder of the program's own process work for many
// seconds or hold gigabytes: the program pays next to nothing, the child's
// CPU limit (1 s here, to keep the test short) ends them, the windows are
// served meanwhile under the wait cursor, and the photo is refused.
TEST_F(PhotoChildTest, FilesThatKeepTheDecoderBusyCostTheProgramOnlyTheWait)
{
    using namespace kvtest;
    PhotoChildSetupInUse().cpuSeconds = 1;
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"GIF whose codes keep expanding after its 1 x 1 frame (2 MB)", "codes.gif", GifOfExpandingCodes(2 << 20)},
        {"PNG of 2,000 compressed texts of 8 MB each (15 MB)", "texts.png",
         PngWithCompressedTexts(2000, 7'900'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.file), c.bytes);
        test::ServedWhileWaiting probe;
        const kvtest::PeakGrowth growth;
        const double start = ProcessCpuSeconds();
        QSize fileSize;
        const QImage image = LoadPhotoCoveringOutside(path, QSize(2020, 1120), &fileSize);
        const double seconds = ProcessCpuSeconds() - start;
        probe.Done();
        const PhotoChildFigures child = LastPhotoChildFigures();
        EXPECT_TRUE(image.isNull());
        EXPECT_FALSE(fileSize.isValid());
        EXPECT_TRUE(child.ran);
        EXPECT_FALSE(child.handedBack);
        EXPECT_LT(seconds, 0.25);
        EXPECT_LT(growth.Bytes(), 32 * 1024 * 1024) << growth.Bytes();
        EXPECT_TRUE(probe.Served());
        EXPECT_TRUE(probe.WaitCursor());
    }
}

TEST_F(PhotoChildTest, CameraPhotosOpenAtTheReductionThatCoversTheBox)
{
    const QString large = Write(QStringLiteral("large.jpg"), Jpeg(Halves(9504, 6336)));
    const QString progressive = Write(QStringLiteral("progressive.jpg"), Jpeg(Halves(6240, 4160), true));
    struct Case {
        const char* name;
        QString path;
        bool covering;
        QSize asked;
        QSize file;
        QSize decoded;
    };
    const Case cases[] = {
        {"61 MP held", large, true, QSize(2020, 1120), QSize(9504, 6336), QSize(2020, 1347)},
        {"61 MP painted at 3000 x 2000: a half", large, false, QSize(3000, 2000), QSize(9504, 6336),
         QSize(4752, 3168)},
        {"26 MP progressive held", progressive, true, QSize(2020, 1120), QSize(6240, 4160), QSize(2020, 1347)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSize fileSize;
        const QImage image = c.covering ? LoadPhotoCoveringOutside(c.path, c.asked, &fileSize)
                                        : LoadPhotoShownOutside(c.path, c.asked, &fileSize);
        ASSERT_EQ(image.size(), c.decoded);
        EXPECT_EQ(fileSize, c.file);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        const QColor left = image.pixelColor(image.width() / 4, image.height() / 2);
        const QColor right = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
        EXPECT_TRUE(LastPhotoChildFigures().handedBack);
    }
}

// The child is replaced by scripts that die, hang or hand back something
// else than a photo's pixels: every one is a refused photo, a hanging one
// after the wall-clock limit.
TEST_F(PhotoChildTest, ChildThatDiesOrHandsBackOtherThanPixelsIsARefusal)
{
    const QString photo = Write(QStringLiteral("photo.jpg"), Jpeg(Halves(64, 48)));
    // The header of a 2 x 2 picture of a 64 x 48 file, in the child's order.
    QByteArray header("KVPH", 4);
    for (const qint32 v : {64, 48, 2, 2})
        header += QByteArray(reinterpret_cast<const char*>(&v), 4);
    const QString headerFile = Write(QStringLiteral("header.bin"), header);
    const QString pixelsFile = Write(QStringLiteral("pixels.bin"), QByteArray(16, '\x7f'));
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"aborts after the header", "cat '" + headerFile.toLocal8Bit() + "'; kill -ABRT $$"},
        {"ends well with nothing", "exit 0"},
        {"ends well with the header only", "cat '" + headerFile.toLocal8Bit() + "'"},
        {"refuses after the pixels", "cat '" + headerFile.toLocal8Bit() + "' '" + pixelsFile.toLocal8Bit() + "'; exit 1"},
        {"sends more than the header says", "cat '" + headerFile.toLocal8Bit() + "' '" + pixelsFile.toLocal8Bit() +
                                                 "' '" + pixelsFile.toLocal8Bit() + "'"},
        {"hangs", "exec sleep 60"},
    };
    PhotoChildSetupInUse().wallMs = 500;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoChildSetupInUse().program = Script(QStringLiteral("child%1.sh").arg(index++), c.body);
        QSize fileSize;
        EXPECT_TRUE(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).isNull());
        EXPECT_FALSE(fileSize.isValid());
        EXPECT_TRUE(LoadPhotoShownOutside(photo, QSize(32, 24), &fileSize).isNull());
        EXPECT_LT(LastPhotoChildFigures().wallMs, 3000);
    }
    // The same script handing back exactly the header's pixels is taken.
    PhotoChildSetupInUse().program = Script(
        QStringLiteral("honest.sh"), "cat '" + headerFile.toLocal8Bit() + "' '" + pixelsFile.toLocal8Bit() + "'");
    QSize fileSize;
    EXPECT_EQ(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).size(), QSize(2, 2));
    EXPECT_EQ(fileSize, QSize(64, 48));
    // The real child hands back the photo.
    PhotoChildSetupInUse().program.clear();
    EXPECT_EQ(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).size(), QSize(32, 24));
}

}  // namespace
