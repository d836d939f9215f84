// Photos are decoded by a child process under hard limits that follow from
// what the file declares: a file that keeps the decoder working or
// allocating costs the program only the wait, during which the windows keep
// answering; camera photos of up to 9504 x 6336 pixels open at the reduction
// that covers the box asked for; the child needs no thread beside its own;
// a refused photo says why (broken, too many pixels, too slow, or the helper
// missing, of another version or not startable).
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "platform/ProgramModule.h"
#include "render/photocamera.h"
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


using namespace kv;

namespace {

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

    QString Write(const QString& name, const QByteArray& bytes) { return test::WriteTestFile(dir, name, bytes); }
    QString Script(const QString& name, const QByteArray& body)
    {
        return test::ExecutableScript(dir.filePath(name), body);
    }

    QTemporaryDir dir;
};

// Files that made the decoder of the program's own process work for many
// seconds or hold gigabytes: the program pays next to nothing, the child's
// CPU limit (1 s here, to keep the test short; these files keep a decoder
// busy far longer on any machine) ends them, the windows are served
// meanwhile under the wait cursor, and the photo is refused as too slow.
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
        QSize fileSize;
        const QImage image = LoadPhotoCoveringOutside(path, QSize(2020, 1120), &fileSize);
        probe.Done();
        const PhotoChildFigures child = LastPhotoChildFigures();
        EXPECT_TRUE(image.isNull());
        EXPECT_FALSE(fileSize.isValid());
        EXPECT_TRUE(child.ran);
        EXPECT_FALSE(child.handedBack);
        // Far more work than any photo of the size it declares: no photo.
        EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::Unreadable);
        EXPECT_LT(growth.Bytes(), 32 * 1024 * 1024) << growth.Bytes();
        EXPECT_TRUE(probe.Served());
        EXPECT_TRUE(probe.WaitCursor());
    }
}

TEST_F(PhotoChildTest, CameraPhotosOpenAtTheReductionThatCoversTheBox)
{
    const QString large = Write(QStringLiteral("large.jpg"), Jpeg(Halves(9504, 6336)));
    const QString progressive = Write(QStringLiteral("progressive.jpg"), Jpeg(Halves(6240, 4160), true));
    // Lower than the box: held whole, as large as the child hands back, with
    // its fitted photo beside it.
    const QString panorama = Write(QStringLiteral("panorama.jpg"), Jpeg(Halves(24576, 1024)));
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
        {"61 MP painted at 3000 x 2000: three eighths", large, false, QSize(3000, 2000), QSize(9504, 6336),
         QSize(3564, 2376)},
        {"26 MP progressive held", progressive, true, QSize(2020, 1120), QSize(6240, 4160), QSize(2020, 1347)},
        {"25 MP panorama held", panorama, true, QSize(2020, 1120), QSize(24576, 1024), QSize(24576, 1024)},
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
// else than this version's answer: every one is a refused photo, and the
// refusal says which it was.
TEST_F(PhotoChildTest, ChildThatDiesOrHandsBackOtherThanPixelsIsARefusalOfItsKind)
{
    const QString photo = Write(QStringLiteral("photo.jpg"), Jpeg(Halves(64, 48)));
    // The header of a 2 x 2 picture of a 64 x 48 file, in the child's order,
    // of this version and of the one before.
    auto headerOf = [](qint32 version) {
        QByteArray header("KVPH", 4);
        for (const qint32 v : {version, 64, 48, 2, 2, 0, 0})
            header += QByteArray(reinterpret_cast<const char*>(&v), 4);
        return header;
    };
    const QByteArray header = Write(QStringLiteral("header.bin"), headerOf(kPhotoChildVersion)).toLocal8Bit();
    const QByteArray older = Write(QStringLiteral("older.bin"), headerOf(kPhotoChildVersion - 1)).toLocal8Bit();
    const QByteArray pixels = Write(QStringLiteral("pixels.bin"), QByteArray(16, '\x7f')).toLocal8Bit();
    struct Case {
        const char* name;
        QByteArray body;
        PhotoRefusal refusal;
    };
    using R = PhotoRefusal;
    const Case cases[] = {
        {"crashes", "kill -SEGV $$", R::Unreadable},
        {"aborts after the header", "cat '" + header + "'; kill -ABRT $$", R::Unreadable},
        {"refuses after the pixels", "cat '" + header + "' '" + pixels + "'; exit 1", R::Unreadable},
        // A budget many times what the 64 x 48 photo takes: the file's fault.
        {"ends at its CPU limit", "kill -XCPU $$", R::Unreadable},
        {"hangs", "exec sleep 60", R::TooSlow},
        {"says the photo has too many pixels", "exit 3", R::TooManyPixels},
        {"could not start a thread", "exit 4", R::HelperNotStarted},
        {"does not know the call", "exit 2", R::HelperOtherVersion},
        {"ends well with nothing", "exit 0", R::HelperOtherVersion},
        {"ends well with the header only", "cat '" + header + "'", R::HelperOtherVersion},
        {"sends more than the header says", "cat '" + header + "' '" + pixels + "' '" + pixels + "'",
         R::HelperOtherVersion},
        {"hands back the pixels under an older header", "cat '" + older + "' '" + pixels + "'",
         R::HelperOtherVersion},
        // The pixels in the memory the program shares with it.
        {"shares fewer pixels than the header says", "cat '" + header + "'; head -c 15 '" + pixels + "' >&4",
         R::HelperOtherVersion},
        {"shares more pixels than the header says", "cat '" + header + "'; cat '" + pixels + "' '" + pixels + "' >&4",
         R::HelperOtherVersion},
        {"shares the pixels under an older header", "cat '" + older + "'; cat '" + pixels + "' >&4",
         R::HelperOtherVersion},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hanging one ends at a short wall clock; the others have the
        // budget of their photo, which no script on a busy machine exceeds.
        PhotoChildSetupInUse().wallMs = c.refusal == R::TooSlow && c.body.contains("sleep") ? 500 : 0;
        PhotoChildSetupInUse().program = Script(QStringLiteral("child%1.sh").arg(index++), c.body);
        QSize fileSize;
        EXPECT_TRUE(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).isNull());
        EXPECT_FALSE(fileSize.isValid());
        EXPECT_EQ(LastPhotoRefusal(), c.refusal);
        EXPECT_TRUE(LoadPhotoShownOutside(photo, QSize(32, 24), &fileSize).isNull());
        EXPECT_EQ(LastPhotoRefusal(), c.refusal);
    }
    // The same script handing back exactly the header's pixels is taken.
    PhotoChildSetupInUse().wallMs = 0;
    PhotoChildSetupInUse().program = Script(QStringLiteral("honest.sh"), "cat '" + header + "' '" + pixels + "'");
    QSize fileSize;
    EXPECT_EQ(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).size(), QSize(2, 2));
    EXPECT_EQ(fileSize, QSize(64, 48));
    EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::None);
    EXPECT_FALSE(LastPhotoChildFigures().inSharedMemory);
    // So is one that shares them.
    PhotoChildSetupInUse().program = Script(QStringLiteral("sharing.sh"), "cat '" + header + "'; cat '" + pixels + "' >&4");
    EXPECT_EQ(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize).size(), QSize(2, 2));
    EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::None);
    EXPECT_TRUE(LastPhotoChildFigures().inSharedMemory);
    // The real child hands back the photo, in shared memory, with the photo
    // fitted into the box when its covering picture is larger.
    PhotoChildSetupInUse() = PhotoChildSetup();
    QImage fitted;
    EXPECT_EQ(LoadPhotoCoveringOutside(photo, QSize(32, 24), &fileSize, &fitted).size(), QSize(32, 24));
    EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::None);
    EXPECT_TRUE(LastPhotoChildFigures().inSharedMemory);
    EXPECT_TRUE(fitted.isNull());
    const QImage cover = LoadPhotoCoveringOutside(photo, QSize(40, 20), &fileSize, &fitted);
    EXPECT_EQ(cover.size(), QSize(40, 30));
    ASSERT_EQ(fitted.size(), FittedPhotoSize(QSize(64, 48), cover.size(), QSize(40, 20)));
    EXPECT_TRUE(fitted.width() <= 40 && fitted.height() == 20);
    EXPECT_EQ(fitted, ResampledInThisThread(cover, fitted.size()).convertToFormat(QImage::Format_RGB32));
}

// The child's answer is read straight into the picture its header names,
// made when the header has come: the largest answer costs the program that
// picture and no more; a child that sends more than its header names, or
// names a picture larger than a child may hand back, is refused as soon as
// it does, at the cost of no more than the header names.
TEST_F(PhotoChildTest, AnswerIsReadIntoThePictureItsHeaderNames)
{
    const QString photo = Write(QStringLiteral("photo.jpg"), Jpeg(Halves(64, 48)));
    auto headerOf = [this](qint32 width, qint32 height) {
        QByteArray header("KVPH", 4);
        for (const qint32 v : {kPhotoChildVersion, 9000, 6000, width, height, 0, 0})
            header += QByteArray(reinterpret_cast<const char*>(&v), 4);
        return Write(QStringLiteral("h%1x%2.bin").arg(width).arg(height), header).toLocal8Bit();
    };
    const qint64 largest = kPhotoHandBackPixelLimit * 4;
    // The header, then `bytes` of black pixels.
    auto answer = [](const QByteArray& header, qint64 bytes) {
        return "cat '" + header + "'; exec head -c " + QByteArray::number(bytes) + " /dev/zero";
    };
    struct Case {
        const char* name;
        QByteArray body;
        QSize size;  // of the picture handed back; empty when refused
    };
    const Case cases[] = {
        {"the largest picture, exactly its pixels", answer(headerOf(6144, 4096), largest), QSize(6144, 4096)},
        {"a 2 x 2 picture, then as many bytes as the largest", answer(headerOf(2, 2), largest), QSize()},
        {"a picture past the hand-back limit, with its pixels", answer(headerOf(6145, 4096), 6145 * 4096 * 4),
         QSize()},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoChildSetupInUse().program = Script(QStringLiteral("answer%1.sh").arg(index++), c.body);
        // Pushing 100 MB through the pipe takes the script 0.1-0.5 s of CPU
        // time as the machine's load goes, near the 1 s budget of the small
        // photo it stands in for: the read of the answer is tested here, with
        // budgets no load reaches.
        PhotoChildSetupInUse().cpuSeconds = 60;
        PhotoChildSetupInUse().wallMs = 600000;
        const kvtest::PeakGrowth peak;
        QSize fileSize;
        QImage image = LoadPhotoShownOutside(photo, QSize(6144, 4096), &fileSize);
        const qint64 rise = peak.Bytes();
        EXPECT_EQ(image.size(), c.size.isEmpty() ? QSize(0, 0) : c.size);
        EXPECT_EQ(LastPhotoRefusal(), c.size.isEmpty() ? PhotoRefusal::HelperOtherVersion : PhotoRefusal::None);
        const qint64 picture = c.size.isEmpty() ? 0 : qint64(c.size.width()) * c.size.height() * 4;
        EXPECT_LE(rise, picture + (qint64(16) << 20)) << rise;
        if (!image.isNull()) {
            EXPECT_EQ(fileSize, QSize(9000, 6000));
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
            EXPECT_EQ(image.pixel(6143, 4095), qRgb(0, 0, 0));
        }
    }
}

// Each reason of a refusal on its real road: the real helper program on a
// broken file and on a picture of too many pixels, a missing helper, one
// that cannot be started, and a photo over a CPU budget made too small.
TEST_F(PhotoChildTest, RefusalsOfTheRealChildSayWhy)
{
    const QString sound = Write(QStringLiteral("sound.jpg"), Jpeg(Halves(640, 480)));
    // A PNG whose picture data is cut in the middle of its chunk.
    const QByteArray png = kvtest::CameraPng(kvtest::CameraLikePicture(200, 100));
    const QByteArray cut = png.left(png.size() / 2);
    // A GIF whose screen declares 100 x 100 pixels and whose frame reaches
    // 9700 x 6400: the frame is drawn cut to the screen the budget is for.
    QByteArray wide = kvtest::GifScreenOf(100, 100);
    wide[32] = char(9700 & 0xff);
    wide[33] = char(9700 >> 8);
    wide[34] = char(6400 & 0xff);
    wide[35] = char(6400 >> 8);
    // A JPEG whose second frame header declares 9700 x 6400 (more than a
    // photo's pixels): only the child's walk of the whole file sees that.
    QByteArray twoFrames = Jpeg(Halves(64, 48));
    {
        const qsizetype sof = kvtest::JpegMarkerAt(twoFrames, 0xc0);
        ASSERT_GT(sof, 0);
        const qsizetype length = qsizetype(uchar(twoFrames[sof + 2])) << 8 | uchar(twoFrames[sof + 3]);
        QByteArray second = twoFrames.mid(sof, length + 2);
        second[5] = char(6400 >> 8);
        second[6] = char(6400 & 0xff);
        second[7] = char(9700 >> 8);
        second[8] = char(9700 & 0xff);
        twoFrames.insert(sof + length + 2, second);
    }
    const QString notExecutable = Write(QStringLiteral("korvanta_photo"), QByteArray("#!/bin/sh\nexit 0\n"));
    struct Case {
        const char* name;
        QString path;
        QString program;
        int cpuSeconds;
        PhotoRefusal refusal;
        bool ran;
    };
    using R = PhotoRefusal;
    const QString none;
    const Case cases[] = {
        {"text under a photo's name", Write(QStringLiteral("text.jpg"), "no picture here"), none, 0, R::Unreadable,
         false},
        {"PNG cut in its picture data", Write(QStringLiteral("cut.png"), cut), none, 0, R::Unreadable, true},
        {"GIF screen of 12000 x 8000", Write(QStringLiteral("screen.gif"), kvtest::GifScreenOf(12000, 8000)), none,
         0, R::TooManyPixels, false},
        {"GIF frame past the screen, of 9700 x 6400", Write(QStringLiteral("frame.gif"), wide), none, 0, R::None,
         true},
        {"JPEG whose second frame header declares 9700 x 6400", Write(QStringLiteral("frames.jpg"), twoFrames), none,
         0, R::TooManyPixels, true},
        {"GIF of a 1 x 1 screen whose codes keep the decoder busy past its budget",
         Write(QStringLiteral("codes.gif"), kvtest::GifOfExpandingCodes(2 << 20)), none, 0, R::Unreadable, true},
        {"GIF of a 6000 x 4000 screen busy past 1 s, as on a machine slower than its budget",
         Write(QStringLiteral("slow.gif"), kvtest::GifOfExpandingCodes(2 << 20, 6000, 4000)), none, 1, R::TooSlow,
         true},
        {"GIF panorama of 40000 x 1000, under the pixel limit",
         Write(QStringLiteral("panorama.gif"), kvtest::GifScreenOf(40000, 1000)), none, 0, R::SideTooLong, false},
        {"helper missing", sound, dir.filePath(QStringLiteral("gone/korvanta_photo")), 0, R::HelperMissing, false},
        {"helper not executable", sound, notExecutable, 0, R::HelperNotStarted, false},
        {"sound photo", sound, none, 0, R::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoChildSetupInUse() = PhotoChildSetup();
        PhotoChildSetupInUse().program = c.program;
        PhotoChildSetupInUse().cpuSeconds = c.cpuSeconds;
        QSize fileSize;
        const QImage image = LoadPhotoCoveringOutside(c.path, QSize(320, 240), &fileSize);
        EXPECT_EQ(LastPhotoRefusal(), c.refusal);
        EXPECT_EQ(image.isNull(), c.refusal != R::None);
        EXPECT_EQ(LastPhotoChildFigures().ran, c.ran);
        EXPECT_EQ(PhotoRefusalMessage(c.refusal).isEmpty(), false);
    }
}

// The child decodes, reduces and converts every kind of photo in its own
// thread: started where no other thread can start (a thread's stack larger
// than its whole address space), it still hands back each photo, where a
// child that handed the work to a pool of threads waited for ever.
TEST_F(PhotoChildTest, ChildNeedsNoThreadBesideItsOwn)
{
    const QString child = ProgramFilePath(kPhotoChildProgram);
    ASSERT_FALSE(child.isEmpty());
    PhotoChildSetupInUse().program = Script(QStringLiteral("nothreads.sh"),
                                            "ulimit -s 16777216 || exit 9\nexec '" + child.toLocal8Bit() + "' \"$@\"");
    const QImage picture = kvtest::CameraLikePicture(3000, 2000);
    QImage deep(2400, 1600, QImage::Format_RGBA64);
    deep.fill(QColor(10, 200, 30));
    QImage paletted = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"baseline JPEG", "a.jpg", kvtest::CameraJpeg(picture, 93, false, false)},
        {"progressive JPEG 4:4:4", "b.jpg", kvtest::CameraJpeg(picture, 93, true, true)},
        {"8-bit PNG", "c.png", kvtest::CameraPng(picture)},
        {"16-bit RGBA PNG", "d.png", [&] {
             QBuffer b;
             b.open(QIODevice::WriteOnly);
             QImageWriter(&b, "png").write(deep);
             return b.data();
         }()},
        {"8-bit BMP", "e.bmp", [&] {
             QBuffer b;
             b.open(QIODevice::WriteOnly);
             QImageWriter(&b, "bmp").write(paletted);
             return b.data();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.file), c.bytes);
        for (const bool covering : {true, false}) {
            QSize fileSize;
            const QImage image = covering ? LoadPhotoCoveringOutside(path, QSize(1010, 560), &fileSize)
                                          : LoadPhotoShownOutside(path, QSize(1500, 1000), &fileSize);
            EXPECT_EQ(LastPhotoRefusal(), PhotoRefusal::None) << covering;
            EXPECT_FALSE(image.isNull()) << covering;
            EXPECT_GE(image.width(), covering ? 1010 : 1500);
        }
    }
}

}  // namespace

namespace {

QByteArray WrittenAs(const QImage& picture, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(picture));
    return buffer.data();
}

}  // namespace

// The real child's pictures in shared memory are those of the same decode
// in this process, whether the child drew them straight into that memory
// (JPEG and PNG rows) or wrote them there afterwards (a PNG with alpha,
// converted; four channels and BMP, drawn whole by the image code), with
// the fitted photo after the covering one, or none when the photo fits.
TEST_F(PhotoChildTest, SharedPicturesAreThoseOfTheDecodeHere)
{
    const QImage picture = kvtest::CameraLikePicture(96, 64);
    QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < withAlpha.width(); ++x)
        withAlpha.setPixel(x, 5, qRgba(200, 100, 50, x * 2));
    const struct {
        const char* name;
        QByteArray bytes;
    } kinds[] = {
        {"photo.jpg", kvtest::CameraJpeg(picture, 90, false, false)},
        {"progressive.jpg", kvtest::CameraJpeg(picture, 90, true, true)},
        {"inks.jpg", kvtest::JpegWritten(picture, 90, [](jpeg_compress_struct&) {}, true)},
        {"photo.png", kvtest::CameraPng(picture)},
        {"alpha.png", WrittenAs(withAlpha, "png")},
        {"photo.bmp", WrittenAs(picture, "bmp")},
    };
    for (const auto& kind : kinds) {
        const QString path = Write(QString::fromLatin1(kind.name), kind.bytes);
        for (const QSize box : {QSize(40, 20), QSize(48, 32), QSize(30, 30), QSize(200, 200)}) {
            SCOPED_TRACE(testing::Message() << kind.name << " in " << box.width() << " x " << box.height());
            QSize fileSize;
            QImage fitted;
            const QImage cover = LoadPhotoCoveringOutside(path, box, &fileSize, &fitted);
            ASSERT_FALSE(cover.isNull());
            EXPECT_TRUE(LastPhotoChildFigures().inSharedMemory);
            EXPECT_EQ(fileSize, picture.size());
            QSize hereSize;
            const QImage here = Rgb32InThisThread(LoadPhotoImageCovering(path, box, &hereSize));
            EXPECT_EQ(cover.convertToFormat(QImage::Format_RGB32), here);
            const QSize fittedSize = FittedPhotoSize(fileSize, here.size(), box);
            if (fittedSize.isValid())
                EXPECT_EQ(fitted.convertToFormat(QImage::Format_RGB32),
                          Rgb32InThisThread(ResampledInThisThread(here, fittedSize)));
            else
                EXPECT_TRUE(fitted.isNull());
        }
    }
}
