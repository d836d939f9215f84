/*
 * Draws on a PictureCanvas and reads single pixels back with Point, to pin down which pixels a
 * call inks and what state it leaves behind. Tests that draw take a canvas of their own from
 * Crisp, so they share nothing. The drawing settings are plain fields that stay in force until
 * changed, so the order of assignments and draw calls within a test matters.
 */
#include "render/PictureCanvas.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Smoothing would blend edge pixels into colours that equal neither pen nor background, and the
// exact comparisons would fail.
PictureCanvas Crisp(int w = 100, int h = 100)
{
    PictureCanvas c(w, h);
    c.Antialias = false;
    return c;
}

}  // namespace

TEST(PictureCanvas, BgrNumbers)
{
    // The lowest byte is red, the next green, the third blue: 0xC0C0 has 0xC0 = 192 in the two
    // lower bytes and nothing above, so blue is 0.
    EXPECT_EQ(ColorFromBgr(0xC0C0), QColor(192, 192, 0));
    EXPECT_EQ(ColorFromBgr(0xFF8080), QColor(128, 128, 255));
    EXPECT_EQ(BgrOf(QColor(0, 176, 0)), 0x00B000u);
    EXPECT_EQ(BgrOf(QColor(1, 2, 3)), 0x030201u);
}

TEST(PictureCanvas, BoxCoversBothCornersAndFillsOnlyWhenSolid)
{
    PictureCanvas c = Crisp();
    c.ForeColor = kBlack;
    c.FillColor = kRed;
    c.Box(30.4f, 20, 10, 40.6f);  // corners in any order, rounded to pixels
    EXPECT_EQ(c.Point(10, 20), kBlack);
    EXPECT_EQ(c.Point(30, 41), kBlack);
    // FillStyle is still at its default, so the red FillColor stays unused and the inside keeps
    // the background. Columns 9 and 31 are the first ones outside the border.
    EXPECT_EQ(c.Point(20, 30), kWhite);
    EXPECT_EQ(c.Point(9, 30), kWhite);
    EXPECT_EQ(c.Point(31, 30), kWhite);

    c.FillStyle = PictureCanvas::FillSolid;
    c.Box(50, 50, 60, 60);
    EXPECT_EQ(c.Point(55, 55), kRed);
    EXPECT_EQ(c.Point(50, 55), kBlack);
    // A box leaves the current position at its second corner.
    EXPECT_FLOAT_EQ(c.CurrentX, 60.0f);
}

TEST(PictureCanvas, FilledBoxIsOneColourEdgeToEdge)
{
    PictureCanvas c = Crisp();
    c.BoxFilled(10, 10, 20, 20, kBlue);
    EXPECT_EQ(c.Point(10, 10), kBlue);
    EXPECT_EQ(c.Point(20, 20), kBlue);
    EXPECT_EQ(c.Point(21, 20), kWhite);
}

TEST(PictureCanvas, LineWidthAndDots)
{
    PictureCanvas c = Crisp();
    c.ForeColor = kBlack;
    c.Line(10, 50, 90, 50);
    EXPECT_EQ(c.Point(50, 50), kBlack);
    EXPECT_EQ(c.Point(50, 51), kWhite);
    EXPECT_FLOAT_EQ(c.CurrentX, 90.0f);

    c.DrawWidth = 3;
    c.Line(10, 70, 90, 70);
    // Width 3 is centred on row 70 and reaches 69 and 71.
    EXPECT_EQ(c.Point(50, 69), kBlack);
    EXPECT_EQ(c.Point(50, 71), kBlack);

    c.DrawWidth = 1;
    c.DrawStyle = PictureCanvas::Dot;
    c.Line(10, 20, 90, 20);
    int inked = 0;
    for (int x = 10; x <= 90; ++x)
        inked += c.Point(x, 20) == kBlack;
    // The run is 81 pixels long. A solid line would ink them all and a missing one none; the wide
    // bounds leave the exact dot pattern open.
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 60);
}

TEST(PictureCanvas, ArcRunsCounterClockwiseFromItsStart)
{
    constexpr double pi = 3.14159265358979;
    PictureCanvas c = Crisp();
    c.ForeColor = kBlack;
    // From 3 o'clock to 12 o'clock: the upper right quarter only.
    c.Arc(50, 50, 20, 0.0, pi / 2);
    // Screen y grows downwards, so 12 o'clock is at y = 50 - 20 = 30.
    EXPECT_EQ(c.Point(50, 30), kBlack);
    EXPECT_EQ(c.Point(70, 50), kBlack);
    EXPECT_EQ(c.Point(50, 70), kWhite);
    EXPECT_EQ(c.Point(30, 50), kWhite);

    // A start above the end goes through 0: the right half.
    PictureCanvas d = Crisp();
    d.ForeColor = kBlack;
    // From 270 degrees through 0 to 90: the arc passes (70, 50) but not (30, 50), which is at 180.
    d.Arc(50, 50, 20, 1.5 * pi, 0.5 * pi);
    EXPECT_EQ(d.Point(70, 50), kBlack);
    EXPECT_EQ(d.Point(30, 50), kWhite);
}

TEST(PictureCanvas, CircleFillFollowsFillStyle)
{
    PictureCanvas c = Crisp();
    c.ForeColor = kBlack;
    c.FillColor = kRed;
    c.Circle(30, 30, 10);
    EXPECT_EQ(c.Point(30, 30), kWhite);
    EXPECT_EQ(c.Point(40, 30), kBlack);
    c.FillStyle = PictureCanvas::FillSolid;
    c.Circle(70, 70, 10);
    EXPECT_EQ(c.Point(70, 70), kRed);
}

TEST(PictureCanvas, BackgroundChangeErasesSameColourKeeps)
{
    PictureCanvas c = Crisp();
    c.PSet(5, 5, kRed);
    // Setting the colour already in use must not erase, so the red pixel survives; a different
    // colour wipes the drawing.
    c.SetBackColor(kWhite);
    EXPECT_EQ(c.Point(5, 5), kRed);
    c.SetBackColor(kBlue);
    EXPECT_EQ(c.Point(5, 5), kBlue);
    c.PSet(5, 5, kRed);
    c.CurrentX = 40;
    c.Cls();
    EXPECT_EQ(c.Point(5, 5), kBlue);
    EXPECT_FLOAT_EQ(c.CurrentX, 0.0f);
    c.Resize(30, 20);
    EXPECT_EQ(c.ScaleWidth(), 30);
    EXPECT_EQ(c.ScaleHeight(), 20);
    // The last pixel is now (29, 19); a probe beyond it returns an invalid colour.
    EXPECT_EQ(c.Point(29, 19), kBlue);
    EXPECT_FALSE(c.Point(30, 0).isValid());
}

TEST(PictureCanvas, PrintStartsAtTheCurrentPositionAndMovesDown)
{
    PictureCanvas c = Crisp(200, 100);
    c.ForeColor = kBlack;
    c.CurrentX = 50;
    c.CurrentY = 10;
    c.Print(QStringLiteral("88"));
    EXPECT_FLOAT_EQ(c.CurrentX, 0.0f);
    EXPECT_FLOAT_EQ(c.CurrentY, 10.0f + float(c.TextHeight()));
    // Both start beyond the canvas, so a text that left no ink keeps left at 1000 and fails the
    // upper bound.
    int left = 1000, top = 1000;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (c.Point(x, y) != kWhite) {
                left = qMin(left, x);
                top = qMin(top, y);
            }
        }
    }
    EXPECT_GE(left, 50);
    EXPECT_LT(left, 50 + c.TextWidth(QStringLiteral("8")));
    EXPECT_GE(top, 10);
}

TEST(PictureCanvas, OuterSizeDefaultsToThePixelSize)
{
    PictureCanvas c(300, 200);
    EXPECT_FLOAT_EQ(c.Width(), 300.0f);
    EXPECT_FLOAT_EQ(c.Height(), 200.0f);
    c.SetOuterSize(304, 204);
    // Once set, the outer size no longer follows the pixel size.
    c.Resize(400, 300);
    EXPECT_FLOAT_EQ(c.Width(), 304.0f);
    EXPECT_EQ(c.ScaleWidth(), 400);
}

TEST(PictureCanvas, ChangesAreAnnounced)
{
    PictureCanvas c = Crisp();
    int changes = 0;
    c.Changed = [&] { ++changes; };
    c.Line(0, 0, 10, 10);
    c.Box(0, 0, 5, 5);
    c.Cls();
    EXPECT_EQ(changes, 3);
}

// A drawing that someone else still holds (the frame renderer keeps the
// pitch it drew over) is erased without touching the holder's pixels, and
// keeps its size, format and settings.
TEST(PictureCanvas, ErasingASharedDrawingLeavesTheHolderAndKeepsTheSettings)
{
    struct Case {
        const char* name;
        QImage::Format format;
    };
    const Case cases[] = {{"rgb32", QImage::Format_RGB32},
                          {"argb32", QImage::Format_ARGB32},
                          {"indexed8", QImage::Format_Indexed8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QImage photo(40, 30, k.format);
        // An indexed image holds only colours of its table, which therefore needs red for the fill
        // and blue for the later erase.
        if (k.format == QImage::Format_Indexed8)
            photo.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)});
        photo.fill(kRed);
        photo.setDotsPerMeterX(5000);
        photo.setDotsPerMeterY(6000);
        photo.setText(QStringLiteral("Note"), QStringLiteral("pitch"));
        PictureCanvas c = Crisp();
        c.SetPhoto(photo, QSize(), QStringLiteral("photo.png"));
        // Copying a QImage shares its pixels until one side writes, so the erase has to work on
        // pixels of its own.
        const QImage held = c.Image();
        c.SetBackColor(kBlue);
        EXPECT_EQ(QColor(held.pixel(3, 3)), kRed);
        EXPECT_EQ(c.Point(3, 3), kBlue);
        EXPECT_EQ(c.Point(39, 29), kBlue);
        EXPECT_EQ(c.Image().size(), QSize(40, 30));
        EXPECT_EQ(c.Image().format(), k.format);
        EXPECT_EQ(c.Image().colorTable(), photo.colorTable());
        EXPECT_EQ(c.Image().dotsPerMeterX(), 5000);
        EXPECT_EQ(c.Image().dotsPerMeterY(), 6000);
        EXPECT_EQ(c.Image().text(QStringLiteral("Note")), QStringLiteral("pitch"));
        EXPECT_FALSE(c.HoldsReducedPhoto());
        // Erasing again, now unshared, gives the same.
        c.Cls();
        EXPECT_EQ(c.Point(3, 3), kBlue);
        EXPECT_EQ(c.Image().format(), k.format);
    }
}
