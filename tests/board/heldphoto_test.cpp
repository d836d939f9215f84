// Photos larger than the boards show them are held reduced: the holder keeps
// the file's own size for the fit and the placement, and a window that shows
// the photo larger gets it whole again.
#include "board/Photo.h"

#include "board/BoardState.h"
#include "render/PhotoChild.h"
#include "render/PhotoDecode.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/RenderState.h"
#include "scene/PitchView.h"
#include "platform/ProgramModule.h"
#include "render/ui/PictureBox.h"
#include "support/ChildProbes.h"
#include "support/Pump.h"
#include "support/ProgramState.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace kv;

namespace {

class HeldPhotoTest : public testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        ResetPhotoState();
        PhotoChildSetupInUse() = PhotoChildSetup();
    }

    // A photo whose left half is red and right half blue.
    QString MakePhoto(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = w / 2; x < w; ++x)
                line[x] = qRgb(0, 0, 255);
        }
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QTemporaryDir dir;
};

struct HeldCase {
    const char* name;
    int w, h;
    bool reduced;
    int heldW, heldH;
    short destWidth, destHeight;  // the fit into the pitch box, from the file's size
};

TEST_F(HeldPhotoTest, HolderKeepsTheFileSizeForTheFitAndHoldsLargePhotosReduced)
{
    const HeldCase cases[] = {
        {"small photo held whole", 800, 600, false, 800, 600, 747, 560},
        {"photo of the box size held whole", 2020, 1120, false, 2020, 1120, 1010, 560},
        {"camera photo held reduced", 6000, 4000, true, 1680, 1120, 840, 560},
        {"wide photo held reduced", 6000, 1500, true, 2020, 505, 1010, 252},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCanvas holder(1, 1);
        gPhotoPathKnown = gPhotoFileExists = -1;
        const QString path = MakePhoto(QStringLiteral("p%1x%2.png").arg(c.w).arg(c.h), c.w, c.h);
        ASSERT_TRUE(GazoLoad(holder, path));
        EXPECT_EQ(holder.HoldsReducedPhoto(), c.reduced);
        EXPECT_EQ(holder.ScaleWidth(), c.heldW);
        EXPECT_EQ(holder.ScaleHeight(), c.heldH);
        EXPECT_EQ(holder.SourceWidth(), c.w);
        EXPECT_EQ(holder.SourceHeight(), c.h);
        EXPECT_EQ(gPicPlacement.srcWidth, c.w);
        EXPECT_EQ(gPicPlacement.srcHeight, c.h);
        EXPECT_EQ(gPicPlacement.destWidth, c.destWidth);
        EXPECT_EQ(gPicPlacement.destHeight, c.destHeight);
        // At most 20 MB for a held photo.
        EXPECT_LE(holder.Image().sizeInBytes(), 20 * 1024 * 1024);
        // Shown at the fitted size: the held picture.
        EXPECT_EQ(PhotoForSize(holder, c.destWidth, c.destHeight).size(), holder.Image().size());
        // Shown at the file's size: the whole photo, red left and blue right.
        const QImage whole = PhotoForSize(holder, c.w, c.h);
        ASSERT_EQ(whole.size(), QSize(c.w, c.h));
        EXPECT_EQ(whole.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(whole.pixelColor(c.w - 1, c.h - 1), QColor(0, 0, 255));

        // Painted at its placement, the photo looks the same either way.
        PictureCanvas pitch(1010, 560);
        PaintPhotoAtPlacement(pitch, holder);
        EXPECT_EQ(pitch.Image().pixelColor(c.destWidth / 4, c.destHeight / 2), QColor(Qt::red));
        EXPECT_EQ(pitch.Image().pixelColor(c.destWidth * 3 / 4, c.destHeight / 2), QColor(0, 0, 255));

        // Clearing or resizing the holder drops the photo: its size is the
        // drawing's again.
        holder.Cls();
        EXPECT_FALSE(holder.HoldsReducedPhoto());
        EXPECT_EQ(holder.SourceWidth(), holder.ScaleWidth());
    }
}

TEST_F(HeldPhotoTest, LargePhotoIsDecodedOnceWhileItIsShown)
{
    PictureCanvas holder(1, 1);
    gPhotoPathKnown = gPhotoFileExists = -1;
    ASSERT_TRUE(GazoLoad(holder, MakePhoto(QStringLiteral("first.png"), 3000, 2000)));
    ASSERT_TRUE(holder.HoldsReducedPhoto());
    const quint64 start = PhotoDecodeCount();
    PicPlacement& p = gPicPlacement;
    p.destX = 0;
    p.destY = 0;
    p.destWidth = 2800;
    p.destHeight = 1800;
    PictureCanvas pitch(2800, 1800);
    // Painted large again and again, the held photo shown small in between
    // (as the picture panel's preview does): one decode.
    for (int i = 0; i < 5; ++i) {
        PaintPhotoAtPlacement(pitch, holder);
        EXPECT_EQ(PhotoForSize(holder, 3000, 2000).size(), QSize(3000, 2000));
        EXPECT_EQ(PhotoForSize(holder, 300, 200).size(), holder.Image().size());
    }
    EXPECT_EQ(PhotoDecodeCount() - start, 1u);
    EXPECT_EQ(pitch.Image().pixelColor(2700, 900), QColor(0, 0, 255));

    // Another photo into the holder: its own decode, once, with its own pixels.
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QImage green(3000, 2000, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(second));
    ASSERT_TRUE(GazoLoad(holder, second));
    const quint64 loaded = PhotoDecodeCount();
    p.destWidth = 2800;
    p.destHeight = 1800;
    for (int i = 0; i < 3; ++i)
        PaintPhotoAtPlacement(pitch, holder);
    EXPECT_EQ(PhotoDecodeCount() - loaded, 1u);
    EXPECT_EQ(pitch.Image().pixelColor(100, 900), QColor(Qt::green));

    // A holder that no longer holds the photo lets the decode go.
    holder.Cls();
    EXPECT_EQ(PhotoForSize(holder, 3000, 2000).size(), holder.Image().size());
    bool kept = true;
    EXPECT_TRUE(holder.KeptWholePhoto(&kept).isNull());
    EXPECT_FALSE(kept);
    EXPECT_EQ(PhotoDecodeCount() - loaded, 1u);
}

// A board paints a photo at twice the pitch at most: that needs no decode
// beyond the one that loaded it, for a photo of any format (a PNG has no
// reduced decode: a second one was a whole decode of the file).
TEST_F(HeldPhotoTest, PaintsUpToTwiceThePitchNeedNoSecondDecode)
{
    for (const QString& name : {QStringLiteral("wide.png"), QStringLiteral("wide.jpg")}) {
        PictureCanvas holder(1, 1);
        gPhotoPathKnown = gPhotoFileExists = -1;
        const quint64 before = PhotoDecodeCount();
        ASSERT_TRUE(GazoLoad(holder, MakePhoto(name, 3000, 2000))) << name.toStdString();
        ASSERT_TRUE(holder.HoldsReducedPhoto());
        EXPECT_EQ(holder.Image().size(), QSize(1680, 1120));
        for (const QSize shown : {QSize(2020, 1347), QSize(1680, 1120), QSize(600, 400)})
            EXPECT_GE(PhotoForSize(holder, shown.width(), shown.height()).width(), shown.width());
        EXPECT_EQ(PhotoDecodeCount() - before, 1u) << name.toStdString();
        // Larger than that, the photo is decoded again for the size shown.
        EXPECT_EQ(PhotoForSize(holder, 3000, 2000).size(), QSize(3000, 2000));
        EXPECT_EQ(PhotoDecodeCount() - before, 2u) << name.toStdString();
    }
}

TEST_F(HeldPhotoTest, PhotoRefusedWholeIsRefusedReducedToo)
{
    const QString big = MakePhoto(QStringLiteral("big.png"), 3000, 3000);
    QSize fileSize;
    EXPECT_TRUE(LoadPhotoImageWithin(big, QSize(kHeldPhotoWidth, kHeldPhotoHeight), &fileSize, 8).isNull());
    const QImage reduced = LoadPhotoImageWithin(big, QSize(kHeldPhotoWidth, kHeldPhotoHeight), &fileSize, 64);
    EXPECT_EQ(reduced.size(), QSize(1120, 1120));
    EXPECT_EQ(fileSize, QSize(3000, 3000));
}

// A camera photo of 9504 x 6336 pixels (61 MP) opens on a board, held at
// the size the board shows it, its own size kept for the fit.
TEST_F(HeldPhotoTest, LargestCameraPhotoOpensReduced)
{
    QImage picture(9504, 6336, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        std::fill(line, line + 4752, uchar(0));
        std::fill(line + 4752, line + 9504, uchar(1));
    }
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    ASSERT_TRUE(QImageWriter(path, "jpeg").write(picture));
    picture = QImage();
    PictureCanvas holder(1, 1);
    gPhotoPathKnown = gPhotoFileExists = -1;
    ASSERT_TRUE(GazoLoad(holder, path));
    EXPECT_TRUE(holder.HoldsReducedPhoto());
    EXPECT_EQ(holder.Image().size(), QSize(1680, 1120));
    EXPECT_EQ(holder.SourceWidth(), 9504);
    EXPECT_EQ(holder.SourceHeight(), 6336);
    EXPECT_EQ(gPicPlacement.destWidth, 840);
    EXPECT_EQ(gPicPlacement.destHeight, 560);
    PictureCanvas pitch(1010, 560);
    PaintPhotoAtPlacement(pitch, holder);
    // JPEG colours are near, not exact.
    EXPECT_GE(pitch.Image().pixelColor(210, 280).red(), 250);
    EXPECT_LE(pitch.Image().pixelColor(210, 280).blue(), 5);
    EXPECT_GE(pitch.Image().pixelColor(630, 280).blue(), 250);
    EXPECT_LE(pitch.Image().pixelColor(630, 280).red(), 5);

    // Painted at its own size, again and again: the largest picture the
    // decoder hands back (100 MB of pixels), decoded once.
    const quint64 before = PhotoDecodeCount();
    for (int i = 0; i < 3; ++i) {
        const QImage large = PhotoForSize(holder, 9504, 6336);
        EXPECT_GE(large.width(), 6000);
        EXPECT_LE(qint64(large.width()) * large.height(), kPhotoHandBackPixelLimit);
    }
    EXPECT_EQ(PhotoDecodeCount() - before, 1u);
}

// Every road of a board to a photo's pixels goes through the decoder
// process: with one that dies, a load is refused (the holder unchanged) and
// a paint larger than the held photo keeps to the held picture.
TEST_F(HeldPhotoTest, EveryRoadToAPhotosPixelsGoesThroughTheDecoderProcess)
{
    const QString path = MakePhoto(QStringLiteral("wide.png"), 3000, 2000);
    PictureCanvas holder(1, 1);
    gPhotoPathKnown = gPhotoFileExists = -1;
    ASSERT_TRUE(GazoLoad(holder, path));
    ASSERT_TRUE(holder.HoldsReducedPhoto());

    const QString crash = test::ExecutableScript(dir.filePath(QStringLiteral("crash.sh")), "kill -SEGV $$");
    PhotoChildSetupInUse().program = crash;
    const quint64 before = PhotoDecodeCount();
    // A paint larger than the held photo: its decode fails, the held picture serves.
    EXPECT_EQ(PhotoForSize(holder, 3000, 2000).size(), QSize(1680, 1120));
    EXPECT_EQ(PhotoDecodeCount() - before, 1u);

    const QString other = MakePhoto(QStringLiteral("other.png"), 800, 600);
    PictureCanvas second(1, 1);
    EXPECT_FALSE(LoadPhotoIntoHolder(second, other));
    EXPECT_FALSE(GazoLoad(second, other));
    EXPECT_EQ(gPhotoInHolder, 0);
    EXPECT_FALSE(second.HoldsReducedPhoto());
    EXPECT_EQ(second.Image().size(), QSize(1, 1));
    EXPECT_EQ(PhotoDecodeCount() - before, 3u);
}

// The cursors the program shows over its windows, the one shown first.
std::vector<Qt::CursorShape> OverrideCursors()
{
    std::vector<Qt::CursorShape> shown;
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        shown.insert(shown.begin(), cursor->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    for (const Qt::CursorShape shape : shown)
        QGuiApplication::setOverrideCursor(QCursor(shape));
    return shown;
}

// The cursors over the program's windows at each paint of the widget it
// watches.
struct CursorsAtPaints : QObject {
    std::vector<std::vector<Qt::CursorShape>> seen;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen.push_back(OverrideCursors());
        return false;
    }
};

// A photo's load shows the wait cursor from its start to its end, not only
// while its decoder runs (the look at the file before it and the work on
// its pixels after it are the load's too: a large photo took tens of seconds
// on a busy machine): under the child wait's own, the load's. A photo it
// gives keeps the wait cursor until it is on screen: the paint of the
// board's pitch picture that shows it still has it. However the load ends,
// no cursor of it is left.
TEST_F(HeldPhotoTest, TheWaitCursorShowsForTheWholeLoadWhateverItsEnd)
{
    // The board's pitch picture, on screen.
    PictureBox pitch;
    pitch.SetPictureSize(1010, 560);
    CursorsAtPaints paints;
    pitch.installEventFilter(&paints);
    pitch.show();
    ASSERT_TRUE(test::PumpUntil([&] { return !paints.seen.empty(); }, 30000));

    const QString photo = MakePhoto(QStringLiteral("wide.png"), 3000, 2000);
    const QString notPhoto = test::WriteTestFile(dir, QStringLiteral("text.png"), "no photo");
    const QString decoder = ProgramFilePath(kPhotoChildProgram);
    ASSERT_FALSE(decoder.isEmpty());
    // The decoder, once the probe has looked (it lets the child go on).
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString slow = test::ExecutableScript(
        dir.filePath(QStringLiteral("slow.sh")),
        "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done\nexec '" + QFile::encodeName(decoder) +
            "' \"$@\"");
    const QString refusing = test::ExecutableScript(
        dir.filePath(QStringLiteral("refusing.sh")),
        "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.01; done\nexit 1");
    struct Case {
        const char* name;
        QString program;
        QString path;
        bool paint;  // the decode of a paint larger than the held photo
        bool loaded;
        bool waits;
    };
    const Case cases[] = {
        {"loaded", slow, photo, false, true, true},
        {"decoded again for a large paint", slow, photo, true, true, true},
        {"refused by the decoder", refusing, photo, false, false, true},
        {"refused at the look at the file", slow, notPhoto, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(go);
        PictureCanvas holder(1, 1);
        if (c.paint) {
            ASSERT_TRUE(LoadPhotoIntoHolder(holder, photo));
            holder.DropWholePhoto();
        }
        PhotoChildSetupInUse().program = c.program;
        std::vector<Qt::CursorShape> during;
        bool looked = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                looked = true;
                during = OverrideCursors();
                QFile f(go);
                (void)f.open(QIODevice::WriteOnly);
            },
            Qt::QueuedConnection);
        paints.seen.clear();
        const bool loaded =
            c.paint ? PhotoForSize(holder, 3000, 2000).size() == QSize(3000, 2000) : LoadPhotoIntoHolder(holder, c.path);
        EXPECT_EQ(looked, c.waits);
        if (loaded) {
            // Drawn on the pitch picture, it is shown by the picture's next paint.
            FitPhotoSize(short(holder.SourceWidth()), short(holder.SourceHeight()));
            PaintPhotoAtPlacement(pitch.Canvas(), holder);
            ASSERT_TRUE(test::PumpUntil([&] { return !paints.seen.empty(); }, 30000));
            EXPECT_EQ(paints.seen.front(), std::vector<Qt::CursorShape>{Qt::WaitCursor});
        }
        QCoreApplication::processEvents();
        PhotoChildSetupInUse() = PhotoChildSetup();
        EXPECT_EQ(loaded, c.loaded);
        if (c.waits) {
            EXPECT_EQ(during, std::vector<Qt::CursorShape>({Qt::WaitCursor, Qt::WaitCursor}));
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

}  // namespace
