/*
 * Follows a photo from its file to the board: the file is checked and decoded, its size is fitted,
 * the photo of the key point governing the current point goes into a holder canvas, and the pitch
 * is drawn over it. The steps pass results through globals such as gPicPlacement, gPicLoaded and
 * gPhotoMode, so order matters: key points and table rows first, then loading, then PitchGazoDraw.
 * The fixture resets that state around each test and keeps the files in a temporary folder.
 */
#include "board/Photo.h"

#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoDecode.h"
#include "render/PhotoPitch.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ScriptedDialogs.h"
#include "support/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);

class PhotoTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes into a folder that
    // was not created.
    void SetUp() override
    {
        kv::test::ResetProgramState();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        kv::test::ResetProgramState();
    }

    // The suffix of the name picks the file format. PNG keeps colours exactly, which the pixel
    // comparisons need; calling again with the same name replaces the file.
    QString MakePhoto(const QString& name, int w, int h, const QColor& colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QString MakeTextFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
        return path;
    }

    // Key points 0 and 50, each with a photo row placed at (0, 0) 100 x 50.
    void PhotoScene(const QString& photo0, const QString& photo50)
    {
        gTimePoints[0].dt002 = 1;
        gTimePoints[50].dt002 = 1;
        DigitizeTableClear();
        // Table rows and photo paths are both indexed by the key point number.
        for (int row : {0, 50}) {
            auto& r = gDigitizeTbl[row];
            r[17] = 0;
            r[18] = 0;
            r[19] = 100;
            r[20] = 50;
            r[21] = 100;
            r[22] = 50;
            r[26] = 2;
            r[27] = 1;
        }
        gDigitizePicPath[0] = photo0;
        gDigitizePicPath[50] = photo50;
        SetFramePictureData(0, 100);
        gPhotoPanelOpen = 1;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(PhotoTest, PhotosAreFittedIntoThePitchBox)
{
    struct Case { short w, h, fitW, fitH; };
    // Photos wider than 1.8 take the width 1010, the others the height 560: 2000 x 1000 gives 1010
    // x 505, while 800 x 600 gives 560 * 800 / 600 = 746.7, rounded to 747.
    const Case cases[] = {
        {900, 500, 1008, 560},   // aspect exactly 1.8: fitted by its height
        {2000, 1000, 1010, 505},
        {800, 600, 747, 560},
    };
    for (const Case& c : cases) {
        FitPhotoSize(c.w, c.h);
        EXPECT_EQ(gPicPlacement.destWidth, c.fitW) << c.w << "x" << c.h;
        EXPECT_EQ(gPicPlacement.destHeight, c.fitH) << c.w << "x" << c.h;
        EXPECT_EQ(gPicPlacement.srcWidth, c.w);
        EXPECT_EQ(gPicPlacement.digitiserSrcHeight, c.h);
    }
}

// Half the free space is the margin: (1010 - 747) / 2 = 131.5, which rounds to the even 132. With
// a scroll bar the scrolled distance is added: 50 percent of 1010 plus (1010 - 1008) / 2 gives
// 506.
TEST_F(PhotoTest, FittedPhotoIsCentredInTheVisiblePart)
{
    // No scroll bar: centred in the picture, halves to even.
    EXPECT_EQ(PhotoDestinationStart(1010, 747, false, 0, 0), 132);
    EXPECT_EQ(PhotoDestinationStart(560, 560, false, 0, 0), 0);
    // Scrolled half way along a twice as wide picture.
    EXPECT_EQ(PhotoDestinationStart(2020, 1008, true, 1010, 50), 506);
    EXPECT_EQ(PhotoDestinationStart(2020, 1010, true, 1010, 0), 0);
}

TEST_F(PhotoTest, OnlyReadablePictureFilesAreOpened)
{
    const QString png = MakePhoto("a.png", 20, 10, Qt::red);
    const QString jpgUpper = MakePhoto("b.JPG", 20, 10, Qt::red);
    const QString text = MakeTextFile("c.txt");
    const QString fakeJpg = MakeTextFile("d.jpg");
    QDir(dir.path()).mkdir("folder.png");
    QFile::copy(png, dir.filePath("e.tif"));

    // IsPhotoFile goes by the suffix, in either case, and by the path being an existing plain
    // file; contents count only in LoadPhotoImage. The .tif copy holds valid PNG data and still
    // does not load, so the suffix rule covers decoding too.
    struct Case { QString path; bool isPhoto; bool decodes; };
    const Case cases[] = {
        {png, true, true},
        {jpgUpper, true, true},
        {text, false, false},
        {fakeJpg, true, false},           // a picture name, no picture inside
        {dir.filePath("folder.png"), false, false},
        {dir.filePath("e.tif"), false, false},   // a picture, not one of the photo kinds
        {dir.filePath("missing.png"), false, false},
        {QString(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPhotoFile(c.path), c.isPhoto) << c.path.toStdString();
        EXPECT_EQ(!LoadPhotoImage(c.path).isNull(), c.decodes) << c.path.toStdString();
    }
}

TEST_F(PhotoTest, PhotoBeyondTheAllocationLimitIsNoPhoto)
{
    const QString big = MakePhoto("big.png", 3000, 3000, Qt::green);
    // The limit is in megabytes of decoded pixels, not file size: 3000 * 3000 * 4 bytes is about
    // 34 MB, above 8 and below 64.
    EXPECT_TRUE(LoadPhotoImage(big, 8).isNull());
    EXPECT_FALSE(LoadPhotoImage(big, 64).isNull());
}

TEST_F(PhotoTest, GazoLoadFitsAReadablePhotoAndRefusesOthers)
{
    PictureCanvas holder(1, 1);
    // These flags use -1 for true, and GazoLoad refuses the photo when gPhotoFileExists is 0. The
    // preview position starts off centre so that its move to 0.5 shows.
    gPhotoPathKnown = gPhotoFileExists = -1;
    gPhotoPreviewPos = PointXY{0.1f, 0.9f};
    ASSERT_TRUE(GazoLoad(holder, MakePhoto("p.png", 800, 600, Qt::red)));
    EXPECT_EQ(holder.ScaleWidth(), 800);
    EXPECT_EQ(holder.ScaleHeight(), 600);
    EXPECT_EQ(gPicPlacement.destWidth, 747);
    EXPECT_EQ(gPhotoInHolder, -1);
    EXPECT_FLOAT_EQ(gPhotoPreviewPos.x, 0.5f);
    EXPECT_FLOAT_EQ(gPhotoPreviewPos.y, 0.5f);

    // An unreadable photo: no photo, the holder keeps what it had.
    EXPECT_FALSE(GazoLoad(holder, MakeTextFile("bad.png")));
    EXPECT_EQ(gPhotoInHolder, 0);
    EXPECT_EQ(holder.ScaleWidth(), 800);

    // A path not known to exist is not even opened.
    gPhotoFileExists = 0;
    EXPECT_FALSE(GazoLoad(holder, MakePhoto("q.png", 10, 10, Qt::blue)));
    EXPECT_EQ(gPhotoInHolder, 0);
}

TEST_F(PhotoTest, PhotoIsReadOncePerGoverningKeyPoint)
{
    const QString a = MakePhoto("a.png", 100, 50, Qt::red);
    const QString b = MakePhoto("b.png", 100, 50, Qt::green);
    PhotoScene(a, b);
    PictureCanvas holder(1, 1);

    gCurrentPoint = 10;
    ASSERT_TRUE(LoadPhotoOfPoint(holder));
    EXPECT_EQ(gPhotoPoint, 0);
    EXPECT_EQ(gPhotoLoadedPoint, 0);
    EXPECT_EQ(gPicLoaded, 1);
    EXPECT_EQ(gPicPath, a);
    EXPECT_EQ(holder.Point(5, 5), QColor(Qt::red));
    // A fresh fit would make a photo of this shape 1010 x 505, so a width of 100 can only come
    // from the table row.
    EXPECT_EQ(gPicPlacement.destWidth, 100);  // placement restored from the row

    // The file changes on disk; stepping under the same key point does not read it again.
    MakePhoto("a.png", 100, 50, Qt::blue);
    gCurrentPoint = 20;
    ASSERT_TRUE(LoadPhotoOfPoint(holder));
    EXPECT_EQ(holder.Point(5, 5), QColor(Qt::red));

    // Point 40 is governed by key point 50: its photo is read.
    gCurrentPoint = 40;
    ASSERT_TRUE(LoadPhotoOfPoint(holder));
    // Point 40 lies after key point 0 but takes 50, so the governing point is not simply the
    // previous one.
    EXPECT_EQ(gPhotoPoint, 50);
    EXPECT_EQ(holder.Point(5, 5), QColor(Qt::green));

    // Back to key point 0: read again, now the new contents.
    gCurrentPoint = 0;
    // The holder keeps one photo at a time, and reading key point 50 replaced the one of key point
    // 0.
    ASSERT_TRUE(LoadPhotoOfPoint(holder));
    EXPECT_EQ(holder.Point(5, 5), QColor(Qt::blue));
}

TEST_F(PhotoTest, NothingIsLoadedWhileThePanelIsClosed)
{
    PhotoScene(MakePhoto("a.png", 100, 50, Qt::red), QString());
    gPhotoPanelOpen = 0;
    PictureCanvas holder(1, 1);
    EXPECT_FALSE(LoadPhotoOfPoint(holder));
    EXPECT_EQ(gPhotoLoadedPoint, -2);
    EXPECT_EQ(holder.ScaleWidth(), 1);
}

TEST_F(PhotoTest, MissingOrUnreadablePhotoGivesThePlainPitchWithoutMessage)
{
    test::ScriptedDialogs dialogs;
    struct Case { const char* what; QString photo; };
    const Case cases[] = {
        {"missing file", dir.filePath("gone.png")},
        {"unreadable file", MakeTextFile("broken.jpg")},
    };
    for (const Case& c : cases) {
        // Key point 0 has a good photo in both cases. Point 40 is governed by 50, so the faulty
        // path is the one used, and the photo of 0 must not stand in for it.
        PhotoScene(MakePhoto("a.png", 100, 50, Qt::red), c.photo);
        PictureCanvas holder(1, 1);
        PictureCanvas pitch(1010, 560);
        pitch.SetBackColor(kBlack);
        FitElevenPitch();
        gPhotoPlacing = 1;
        gCurrentPoint = 40;
        EXPECT_FALSE(LoadPhotoOfPoint(holder)) << c.what;
        // The failure is recorded as mode 3, and PitchGazoDraw then paints the plain pitch even
        // though placement is on.
        EXPECT_EQ(gPhotoMode, 3) << c.what;
        EXPECT_EQ(gPicLoaded, 0) << c.what;
        EXPECT_EQ(gPhotoPoint, -1) << c.what;
        PitchGazoDraw(pitch, holder);
        const PitchView& v = gPitchView;
        EXPECT_EQ(pitch.Point(int(v.gPitchLeft + 0.5f), int(v.gPitchCentreY + 40)), kWhite) << c.what;
        // This pixel is the middle of the 100 x 50 area that the table rows give to the photo.
        EXPECT_EQ(pitch.Point(50, 25), kBlack) << c.what;   // no photo painted
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PhotoTest, PitchGazoDrawLayersPhotoPlainPitchAndProjectedPitch)
{
    FitElevenPitch();
    const PitchView& v = gPitchView;
    PictureCanvas holder(1, 1);
    holder.Image() = QImage(40, 40, QImage::Format_RGB32);
    holder.Image().fill(Qt::red);
    gPicPlacement.destX = 0;
    gPicPlacement.destY = 0;
    gPicPlacement.destWidth = 40;
    gPicPlacement.destHeight = 40;
    // Pitch-to-photo mapping: the identity.
    gPitchToPicCoef = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    // The probe sits on the centre line, far from the 40 x 40 photo, so each layer is judged by
    // its own pixel.
    const int cx = int(v.gPitchCentreX + 0.5f), below = int(v.gPitchCentreY + 0.5f) + 20;

    struct Case {
        const char* what;
        short placing, loaded, plain, projected;
        short modeAfter;
        QColor photoPixel, centreLinePixel;
    };
    // The photo needs both placing and loaded. gPlainPitchShown wins over gPhotoPitchShown, and
    // with placement off the plain pitch is drawn even when gPlainPitchShown is 0.
    const Case cases[] = {
        {"photo with projected pitch", 1, 1, 0, 1, 1, Qt::red, kCyan},
        {"photo alone", 1, 1, 0, 0, 1, Qt::red, kBlack},
        {"plain pitch over the photo", 1, 1, 1, 1, 0, Qt::red, kWhite},
        {"placement off", 0, 1, 0, 1, 0, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        PictureCanvas pitch(1010, 560);
        pitch.SetBackColor(kBlack);
        gPhotoMode = 0;
        gPhotoPlacing = c.placing;
        gPicLoaded = c.loaded;
        gPlainPitchShown = c.plain;
        gPhotoPitchShown = c.projected;
        PitchGazoDraw(pitch, holder);
        EXPECT_EQ(gPhotoMode, c.modeAfter) << c.what;
        EXPECT_EQ(pitch.Point(20, 20), c.photoPixel) << c.what;
        EXPECT_EQ(pitch.Point(cx, below), c.centreLinePixel) << c.what;
        // The projected pitch is drawn in cyan, so the pen must be back in its usual state on
        // return, or later drawing would inherit it.
        EXPECT_EQ(pitch.DrawStyle, PictureCanvas::Solid) << c.what;
        EXPECT_EQ(pitch.ForeColor, kWhite) << c.what;
    }
}

TEST_F(PhotoTest, ProjectedLineWithAFailingMappingIsSkipped)
{
    PictureCanvas pic(200, 200);
    pic.SetBackColor(kBlack);
    pic.ForeColor = kWhite;
    // The denominator 1 - 0.01 x vanishes at x = 100.
    gPitchToPicCoef = {1, 0, 0, 0, 1, 0, -0.01, 0, 0};
    const QImage before = pic.Image();
    // A line is dropped as a whole when one end cannot be projected. The second line below has
    // denominators 0.9 and 0.5, so its end x = 50 lands at 50 / 0.5 = 100, still on the canvas.
    EXPECT_FALSE(PhotoPitchLine(pic, 100, 5, 150, 5));
    EXPECT_EQ(pic.Image(), before);
    EXPECT_TRUE(PhotoPitchLine(pic, 10, 10, 50, 10));
    EXPECT_NE(pic.Image(), before);
}

TEST_F(PhotoTest, ProjectedGridShowsTheSameSquaresAsThePlainGrid)
{
    gGameCategory = 2;
    gGridSquareCount = 36;
    gPitchToPicCoef = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    PictureCanvas plain(1010, 560), photo(1010, 560);
    for (PictureCanvas* p : {&plain, &photo}) {
        p->SetBackColor(kBlack);
        p->ForeColor = kWhite;
        // Without smoothing, each upright line gives one run of lit pixels with a definite start.
        p->Antialias = false;
    }
    DrawGridPitch(plain);
    DrawPhotoGridPitch(photo);

    // Runs of lit pixels along a row through the first row of squares.
    const float s = gPitchView.gPitchScale;
    const float h = gPitchWidth * s;
    // 36 squares are six rows of height h / 6, so the middle of the first row is h / 12 below the
    // top edge. Sampling there crosses just the upright lines.
    const int y = int(280.0f - h / 2.0f + h / 12.0f);
    auto runs = [y](const PictureCanvas& p) {
        std::vector<int> starts;
        bool lit = false;
        for (int x = 0; x < p.ScaleWidth(); ++x) {
            const bool on = p.Point(x, y) != kBlack;
            if (on && !lit)
                starts.push_back(x);
            lit = on;
        }
        return starts;
    };
    const std::vector<int> a = runs(plain), b = runs(photo);
    ASSERT_EQ(a.size(), 7u);   // six squares across
    // A mismatch must stop the test here, because the loop below indexes b with the count of a.
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1) << i;
}

TEST_F(PhotoTest, PlacementModesSetTheirState)
{
    struct Case {
        short mode;
        short clicksLeft, placing, plain, photoMode, projected, turf0, marks, show;
    };
    // 9 marks a value the mode leaves as it was (every value starts at 9).
    const Case cases[] = {
        {0, 0, 1, 0, 9, 9, 9, 0, 1},
        {1, 0, 0, 1, 0, 0, 0, 0, 1},
        {2, 9, 1, 9, 9, 9, 9, 0, 0},
        {3, 9, 1, 9, 1, 9, 9, 1, 0},
    };
    for (const Case& c : cases) {
        gCalibClicksLeft = gPhotoPlacing = gPlainPitchShown = gPhotoMode = gPhotoPitchShown = 9;
        gTurfLines[0] = gMarkMatching = gShowBall = gShowTeam1 = gShowTeam2 = 9;
        // Mode 1 is the one mode here that ends placement and brings the plain pitch back. Modes 2
        // and 3 hide the ball and team, and mode 3 alone turns gMarkMatching on.
        PhotoModeValues(c.mode);
        EXPECT_EQ(gCalibClicksLeft, c.clicksLeft) << c.mode;
        EXPECT_EQ(gPhotoPlacing, c.placing) << c.mode;
        EXPECT_EQ(gPlainPitchShown, c.plain) << c.mode;
        EXPECT_EQ(gPhotoMode, c.photoMode) << c.mode;
        EXPECT_EQ(gPhotoPitchShown, c.projected) << c.mode;
        EXPECT_EQ(gTurfLines[0], c.turf0) << c.mode;
        EXPECT_EQ(gMarkMatching, c.marks) << c.mode;
        EXPECT_EQ(gShowBall, c.show) << c.mode;
        EXPECT_EQ(gShowTeam2, c.show) << c.mode;
    }
}
