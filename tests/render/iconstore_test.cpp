/*
 * Checks the icons of the global store by sampling single pixels, and tests ImageList and the
 * helpers that turn words, angles and colours into lists, image numbers and QColor values. The
 * IconStoreTest fixture resets the program state and builds the store before each of its tests and
 * clears it afterwards, so a rebuild in one test does not reach the next. Sample points are mostly
 * worked out from the geometry of the size class, so that they fall inside a known part of the
 * icon. Image numbers start at 1, and facing images advance by 15 degrees from image 1 at 0
 * degrees.
 */
#include "render/IconStore.h"
#include "render/PictureCanvas.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "support/ProgramState.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class IconStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        IconStoreMake();
    }
    void TearDown() override { ResetIconStore(); }
};

bool Transparent(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) == 0; }
// The alpha value is kept, so comparing with an opaque colour also proves that the pixel is
// opaque.
QColor Colour(const QImage& img, int x, int y) { return QColor::fromRgba(img.pixel(x, y)); }

// Every array of facing lists in the store: the two in team colours, then eight fixed colours for
// each team. A new colour has to be added here to be covered by the count test.
std::vector<const SizedImageLists*> FacingArrays()
{
    const IconStore& s = gIconStore;
    return {&s.ImageTeam1, &s.ImageTeam2,
            &s.ImageYellowT1, &s.ImageWhiteT1, &s.ImageRedT1, &s.ImageGrayT1,
            &s.ImagePurpleT1, &s.ImageBrownT1, &s.ImageOrangeT1, &s.ImageCyanT1,
            &s.ImageYellowT2, &s.ImageWhiteT2, &s.ImageRedT2, &s.ImageGrayT2,
            &s.ImagePurpleT2, &s.ImageBrownT2, &s.ImageOrangeT2, &s.ImageCyanT2};
}

}  // namespace

// In every row centre + radius is the last pixel of the image, for example 24 + 22 = 46 for size
// 47, and the inner radius is half the outer one.
TEST(IconGeometry, PlayerIconsBySizeClass)
{
    struct Row { int k, h, c, r; double inner; int lw; };
    const Row rows[] = {{0, 17, 8, 8, 4.0, 1}, {1, 24, 12, 11, 5.5, 2}, {2, 33, 16, 16, 8.0, 3}, {3, 47, 24, 22, 11.0, 4}};
    for (const auto& row : rows) {
        const PlayerIconGeometry g = PlayerIconGeometryOf(row.k);
        EXPECT_EQ(g.size, row.h) << row.k;
        EXPECT_EQ(g.centre, row.c) << row.k;
        EXPECT_EQ(g.radius, row.r) << row.k;
        EXPECT_DOUBLE_EQ(g.inner, row.inner) << row.k;
        EXPECT_EQ(g.lineWidth, row.lw) << row.k;
    }
}

// The side grows by a factor of 1.3 per class, from 10.5 over 13.65 and 17.745 to 23.0685. Class
// 7, outside 0 to 3, gets the values of class 0.
TEST(IconGeometry, BallImagesBySizeClass)
{
    struct Row { int k; double side; int c, r; double inner; };
    const Row rows[] = {{0, 10.5, 5, 4, 2.0}, {1, 13.65, 7, 6, 3.0}, {2, 17.745, 9, 8, 4.0},
                        {3, 23.0685, 12, 11, 5.5}, {7, 10.5, 5, 4, 2.0}};
    for (const auto& row : rows) {
        const BallImageGeometry g = BallImageGeometryOf(row.k);
        EXPECT_DOUBLE_EQ(g.side, row.side) << row.k;
        EXPECT_EQ(g.centre, row.c) << row.k;
        EXPECT_EQ(g.radius, row.r) << row.k;
        EXPECT_DOUBLE_EQ(g.inner, row.inner) << row.k;
        // For class 3 this asks for 12 + 11 + 1 = 24 pixels, more than the side of 23.0685, so
        // cutting the side down to a whole number would clip the ball.
        EXPECT_GE(g.pixels, g.centre + g.radius + 1) << row.k;  // the whole ball lies inside the image
    }
}

TEST_F(IconStoreTest, ListCountsAndSizes)
{
    const auto arrays = FacingArrays();
    ASSERT_EQ(arrays.size(), 18u);
    for (size_t a = 0; a < arrays.size(); ++a) {
        for (int k = 0; k < 4; ++k) {
            const ImageList& list = (*arrays[a])[static_cast<size_t>(k)];
            // Facings from 0 to 360 degrees in steps of 15 make 25 images, and the plain icon is
            // number 26. The round markers below have no plain image, hence 25.
            EXPECT_EQ(list.Count(), 26) << a << " " << k;
            const int h = PlayerIconGeometryOf(k).size;
            EXPECT_EQ(list.ImageSize(), QSize(h, h)) << a << " " << k;
        }
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gIconStore.imgPicTeam1[k].Count(), 25);
        EXPECT_EQ(gIconStore.imgPicTeam2[k].Count(), 25);
        EXPECT_EQ(gIconStore.ImageListBall[k].Count(), 6);
    }
    EXPECT_EQ(gIconStore.imgPlayer1.Count(), 9);
    EXPECT_EQ(gIconStore.imgPlayer2.Count(), 9);
    EXPECT_EQ(gIconStore.imgPlayer1.ImageSize(), QSize(18, 18));
}

// A rebuild has to replace the images, not append to them: the start-up build plus three appending
// rounds would leave 104 images in a facing list instead of 26.
TEST_F(IconStoreTest, RebuildsKeepTheCounts)
{
    for (int round = 0; round < 3; ++round) {
        Team1ImageListMake(QColor(10, 20, 30), Qt::white);
        Team2ImageListMake(QColor(40, 50, 60), Qt::black);
        Team1IconMake(gIconStore.imgPlayer1, gIconStore.Picture4, QColor(1, 2, 3));
        Team2IconMake(gIconStore.imgPlayer2, gIconStore.Picture4, QColor(4, 5, 6));
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(gIconStore.ImageTeam1[k].Count(), 26);
        EXPECT_EQ(gIconStore.ImageTeam2[k].Count(), 26);
        EXPECT_EQ(gIconStore.imgPicTeam1[k].Count(), 25);
        EXPECT_EQ(gIconStore.imgPicTeam2[k].Count(), 25);
    }
    EXPECT_EQ(gIconStore.imgPlayer1.Count(), 9);
    EXPECT_EQ(gIconStore.imgPlayer2.Count(), 9);
}

TEST_F(IconStoreTest, FacingIconsAreColouredBehindTheFacing)
{
    // Image 7 faces 90 degrees (up): the back half (below the centre) is
    // coloured, the front (above) is transparent. Image 1 faces right.
    for (int k = 0; k < 4; ++k) {
        const PlayerIconGeometry g = PlayerIconGeometryOf(k);
        // Three quarters of the radius lies between the inner disc, which ends at half the radius,
        // and the rim. For class 1 that is 8, between 5.5 and 11.
        const int d = g.radius * 3 / 4;
        const QImage& up = *gIconStore.ImageTeam1[k].Image(7);
        EXPECT_TRUE(Transparent(up, g.centre, g.centre - d)) << k;
        EXPECT_EQ(Colour(up, g.centre, g.centre + d), QColor(0, 0, 255)) << k;
        EXPECT_TRUE(Transparent(up, 0, 0)) << k;  // corner outside the icon
        const QImage& right = *gIconStore.ImageTeam1[k].Image(1);
        EXPECT_TRUE(Transparent(right, g.centre + d, g.centre)) << k;
        EXPECT_EQ(Colour(right, g.centre - d, g.centre), QColor(0, 0, 255)) << k;
        // Inner disc in the inner colour.
        EXPECT_EQ(Colour(up, g.centre, g.centre), QColor(255, 255, 255)) << k;
        // 360 degrees is drawn as 0 degrees.
        EXPECT_EQ(*gIconStore.ImageTeam1[k].Image(25), right) << k;
    }
}

TEST_F(IconStoreTest, PlainIconIsTwoRings)
{
    const PlayerIconGeometry g = PlayerIconGeometryOf(3);
    // Unlike the facing images, number 26 has no filled disc. For class 3 the rings have radii 22
    // and 11, which is where the two colour samples are taken.
    const QImage& plain = *gIconStore.ImageRedT1[3].Image(26);
    EXPECT_TRUE(Transparent(plain, g.centre, g.centre));       // nothing at the centre
    EXPECT_EQ(Colour(plain, g.centre, g.centre - g.radius), QColor(255, 0, 0));  // outer ring on top
    EXPECT_EQ(Colour(plain, g.centre, g.centre + 11), QColor(255, 255, 255));   // inner ring in white
}

TEST_F(IconStoreTest, ColourListsAndInnerColours)
{
    struct Row { const SizedImageLists* lists; QColor colour; QColor inner; };
    const IconStore& s = gIconStore;
    const Row rows[] = {
        {&s.ImageYellowT1, QColor(255, 255, 0), Qt::white}, {&s.ImageYellowT2, QColor(255, 255, 0), Qt::black},
        {&s.ImageGrayT1, QColor(100, 100, 100), Qt::white}, {&s.ImageBrownT2, QColor(128, 64, 64), Qt::black},
        {&s.ImageOrangeT1, QColor(220, 150, 0), Qt::white}, {&s.ImageCyanT2, QColor(0, 255, 255), Qt::black},
        {&s.ImagePurpleT1, QColor(255, 0, 255), Qt::white}, {&s.ImageTeam2, QColor(150, 0, 0), QColor(150, 0, 0)},
    };
    const PlayerIconGeometry g = PlayerIconGeometryOf(2);
    for (const auto& row : rows) {
        const QImage& img = *(*row.lists)[2].Image(7);
        // Twelve pixels below the centre is inside the coloured half of class 2, between the inner
        // radius 8 and the outer radius 16.
        EXPECT_EQ(Colour(img, g.centre, g.centre + 12), row.colour);
        EXPECT_EQ(Colour(img, g.centre, g.centre), row.inner);
    }
}

// One call recolours both the facing icons and the round markers of the team, in all their parts
// that carry the team colour.
TEST_F(IconStoreTest, TeamRebuildTakesTheTeamColours)
{
    Team2ImageListMake(QColor(255, 128, 128), Qt::black);
    const PlayerIconGeometry g = PlayerIconGeometryOf(1);
    const QImage& img = *gIconStore.ImageTeam2[1].Image(7);
    EXPECT_EQ(Colour(img, g.centre, g.centre), QColor(0, 0, 0));
    EXPECT_EQ(Colour(img, g.centre, g.centre + 8), QColor(255, 128, 128));
    const QImage& marker = *gIconStore.imgPicTeam2[1].Image(1);
    // Image 1 faces right, so its dot is on the right; sampling left of the centre meets the plain
    // disc.
    EXPECT_EQ(Colour(marker, g.centre - 6, g.centre), QColor(255, 128, 128));
}

TEST_F(IconStoreTest, RoundMarkerDotPointsToTheFacing)
{
    for (int k = 0; k < 4; ++k) {
        const int c = PlayerIconGeometryOf(k).centre;
        const ImageList& list = gIconStore.imgPicTeam1[k];
        const QImage& up = *list.Image(7);     // 90 degrees: dot at the top
        EXPECT_EQ(Colour(up, c, 1 + c / 8), QColor(0, 0, 0)) << k;
        EXPECT_EQ(Colour(up, c, c), QColor(0, 0, 255)) << k;  // disc in the list colour
        EXPECT_TRUE(Transparent(up, 0, 0)) << k;
        const QImage& left = *list.Image(13);  // 180 degrees: dot on the left
        EXPECT_EQ(Colour(left, 1 + c / 8, c), QColor(0, 0, 0)) << k;
        // This is the mirror point of the dot: for class 0 the dot is sampled at x 2 and this at x
        // 14, both 6 from the centre 8. It shows that the dot is on one side only.
        EXPECT_EQ(Colour(left, 2 * c - 1 - c / 8, c), QColor(0, 0, 255)) << k;
    }
}

TEST_F(IconStoreTest, BallImages)
{
    // Listed by image number, the same order that BallImageNo uses: White is 1, Blue 5 and Brown
    // 6.
    const QColor colours[6] = {QColor(255, 255, 255), QColor(255, 0, 0), QColor(80, 80, 80),
                               QColor(255, 255, 0), QColor(100, 200, 255), QColor(200, 150, 0)};
    for (int k = 0; k < 4; ++k) {
        const BallImageGeometry g = BallImageGeometryOf(k);
        for (int n = 1; n <= 6; ++n) {
            const QImage& img = *gIconStore.ImageListBall[k].Image(n);
            EXPECT_TRUE(Transparent(img, 0, 0)) << k << " " << n;
            // The inner disc, drawn last, covers the radii at the centre.
            EXPECT_EQ(Colour(img, g.centre, g.centre), colours[n - 1])
                << k << " " << n;
        }
    }
}

// These lists have no mask colour, so pure green, which a list masked with it would make
// transparent, must survive as a team colour. The icons look like a facing icon turned up: the
// sector is at the bottom and the top shows the background.
TEST_F(IconStoreTest, ColourChoiceIconsAreOpaque)
{
    gTeamColor1 = 0x00FF00;  // not the mask colour's meaning here: opaque list
    Team1IconMake(gIconStore.imgPlayer1, gIconStore.Picture4, QColor(0, 255, 0));
    Team2IconMake(gIconStore.imgPlayer2, gIconStore.Picture4, QColor(9, 9, 9));
    const QImage& gk = *gIconStore.imgPlayer1.Image(1);
    EXPECT_EQ(qAlpha(gk.pixel(0, 0)), 255);
    EXPECT_EQ(Colour(gk, 9, 15), QColor(255, 255, 0));  // bottom sector
    EXPECT_EQ(Colour(gk, 9, 9), QColor(255, 255, 255)); // inner disc, team 1 white
    EXPECT_EQ(Colour(gk, 9, 2), Colour(gk, 0, 0));       // top stays background
    // Image 2 takes the colour passed to the call, while image 1 keeps its fixed yellow.
    const QImage& team = *gIconStore.imgPlayer1.Image(2);
    EXPECT_EQ(Colour(team, 9, 15), QColor(0, 255, 0));   // green stays, no mask
    EXPECT_EQ(Colour(*gIconStore.imgPlayer2.Image(2), 9, 15), QColor(9, 9, 9));
    // Image 9 is the gray choice; its inner disc is black because it belongs to team 2, where team
    // 1 has white.
    EXPECT_EQ(Colour(*gIconStore.imgPlayer2.Image(9), 9, 9), QColor(0, 0, 0));
    EXPECT_EQ(Colour(*gIconStore.imgPlayer2.Image(9), 9, 15), QColor(100, 100, 100));
}

// Words are matched exactly and with their case. Whatever matches no colour, such as an empty
// word, "gk", "Blue" or the other team's name, falls back to the list of the team asked for.
TEST_F(IconStoreTest, ColourWordsChooseTheLists)
{
    const IconStore& s = gIconStore;
    struct Row { int team; const char* word; const SizedImageLists* lists; };
    const Row rows[] = {
        {1, "GK", &s.ImageYellowT1}, {1, "Yellow", &s.ImageYellowT1}, {2, "GK", &s.ImageYellowT2},
        {1, "White", &s.ImageWhiteT1}, {2, "Red", &s.ImageRedT2}, {1, "Gray", &s.ImageGrayT1},
        {2, "Purple", &s.ImagePurpleT2}, {1, "Brown", &s.ImageBrownT1}, {2, "Orange", &s.ImageOrangeT2},
        {1, "Cyan", &s.ImageCyanT1}, {1, "Team1", &s.ImageTeam1}, {2, "Team2", &s.ImageTeam2},
        {1, "", &s.ImageTeam1}, {2, "", &s.ImageTeam2}, {1, "Team2", &s.ImageTeam1},
        {1, "gk", &s.ImageTeam1}, {2, "Blue", &s.ImageTeam2},
    };
    // Addresses are compared, so the function has to return the stored lists themselves and not a
    // copy.
    for (const auto& row : rows)
        EXPECT_EQ(&FacingListsFor(row.team, QString::fromUtf8(row.word)), row.lists) << row.team << row.word;
}

// The angle is brought into one turn and rounded to the nearest step of 15 degrees, halves
// upwards: 97.4 gives image 7 and 97.5 image 8. From 352.5 on it wraps to image 1, so 360 gives 1
// and not 25; -8 counts as 352 and gives 24.
TEST(FacingImageNo, NearestFacingImage)
{
    struct Case { float angle; short n; };
    const Case cases[] = {
        {0.0f, 1}, {7.0f, 1}, {7.4f, 1}, {7.5f, 2}, {8.0f, 2}, {90.0f, 7}, {97.4f, 7}, {97.5f, 8},
        {352.4f, 24}, {352.5f, 1}, {353.0f, 1}, {359.9f, 1}, {360.0f, 1}, {-7.0f, 1}, {-8.0f, 24},
        {725.0f, 1}, {180.0f, 13}, {345.0f, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FacingImageNo(c.angle), c.n) << c.angle;
}

TEST(ImageList, LookupsOutsideTheListFindNothing)
{
    ImageList list;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    list.Add(img);
    list.Add(img);
    EXPECT_NE(list.Image(1), nullptr);
    EXPECT_NE(list.Image(2), nullptr);
    for (int n : {0, -1, -2, 3, 100})
        EXPECT_EQ(list.Image(n), nullptr) << n;
    QImage target(8, 8, QImage::Format_ARGB32);
    target.fill(Qt::blue);
    QPainter p(&target);
    // An image number outside the list makes Draw return false and leaves the target as it is, so
    // callers need no range check of their own.
    EXPECT_FALSE(list.Draw(p, 0, 0, 0));
    EXPECT_FALSE(list.Draw(p, 3, 0, 0));
    EXPECT_TRUE(list.Draw(p, 2, 4, 4));
    p.end();
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(5, 5)), QColor(Qt::red));
}

TEST(ImageList, MaskColourBecomesTransparent)
{
    ImageList list;
    list.SetMaskColor(QColor(0, 255, 0));
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(0, 255, 0));
    // One step away from the mask colour, to show that only an exact match is made transparent.
    img.setPixel(1, 0, qRgb(0, 254, 0));
    list.Add(img);
    EXPECT_EQ(qAlpha(list.Image(1)->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(list.Image(1)->pixel(1, 0)), 255);
}

// The images are kept premultiplied, so that drawing one onto a frame
// (RGB32) blends it as it is instead of converting it line by line at each
// draw; what is drawn stays the same: the colour, and the background where
// masked.
TEST(ImageList, ImagesAreKeptInTheFormatThePainterBlendsFrom)
{
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "opaque");
        ImageList list;
        if (masked)
            list.SetMaskColor(QColor(0, 255, 0));
        QImage img(2, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(0, 255, 0));
        img.setPixel(1, 0, qRgb(200, 100, 50));
        list.Add(img);
        // Opaque lists get this format too, although they have no transparent pixels.
        EXPECT_EQ(list.Image(1)->format(), QImage::Format_ARGB32_Premultiplied);
        QImage frame(2, 1, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        QPainter p(&frame);
        list.Draw(p, 1, 0, 0);
        p.end();
        // With a mask the green pixel lets the blue frame through; without one it is painted as
        // green.
        EXPECT_EQ(frame.pixel(0, 0), masked ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
        EXPECT_EQ(frame.pixel(1, 0), qRgb(200, 100, 50));
    }
}

TEST(IconStoreWords, BallAndColourChoiceWords)
{
    EXPECT_EQ(BallImageNo(QStringLiteral("White")), 1);
    EXPECT_EQ(BallImageNo(QStringLiteral("Brown")), 6);
    EXPECT_EQ(BallImageNo(QStringLiteral("Blue")), 5);
    EXPECT_EQ(BallImageNo(QString()), 1);
    // "Red" in lower case matches nothing and gives image 1, the same as an empty word.
    EXPECT_EQ(BallImageNo(QStringLiteral("red")), 1);
    // The order is that of the images in imgPlayer1 and imgPlayer2, so a position in one must keep
    // its meaning in the other.
    const char* t1[9] = {"GK", "Team1", "White", "Red", "Purple", "Brown", "Orange", "Cyan", "Gray"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(ColorChoiceWord(1, n), QLatin1String(t1[n - 1]));
    EXPECT_EQ(ColorChoiceWord(2, 2), QStringLiteral("Team2"));
    EXPECT_EQ(ColorChoiceWord(2, 1), QStringLiteral("GK"));
    // Blue is in the highest byte: 0xFF is the blue part, and the two 0x80 bytes give green and
    // red 128.
    EXPECT_EQ(ColorOfBgr(0xFF8080), QColor(128, 128, 255));
}

// A half turn and a factor of -1 each move the dot to the opposite side, and together they cancel
// out. For 90 degrees the dot is at the top, a half turn puts it at the bottom, and factor -1 on
// top of that brings it back.
TEST(DrawFacingDot, RimPointByHalfTurnAndFactor)
{
    // A 40 x 40 marker: the dot (radius 8) sits on the inscribed circle.
    struct Case { short halfTurn; short factor; float angle; QPoint dot; };
    const Case cases[] = {
        {0, 1, 90.0f, QPoint(20, 1)},    {1, 1, 90.0f, QPoint(20, 38)},  {1, -1, 90.0f, QPoint(20, 1)},
        {0, 1, 0.0f, QPoint(38, 20)},    {0, -1, 0.0f, QPoint(1, 20)},   {1, 1, 180.0f, QPoint(38, 20)},
        {0, 1, 360.0f, QPoint(38, 20)},  {0, 1, -90.0f, QPoint(20, 38)},
    };
    for (const auto& c : cases) {
        // The pitch view is global, so each case starts from a fresh one, and the reset after the
        // loop keeps the last half turn from reaching other tests.
        ResetPitchView();
        gPitchView.gHalfTurn = c.halfTurn;
        PictureCanvas pic(40, 40);
        pic.SetBackColor(QColor(0, 0, 255));
        pic.Cls();
        const QColor fore = pic.ForeColor;
        DrawFacingDot(c.factor, pic, c.angle);
        EXPECT_EQ(pic.Point(c.dot.x(), c.dot.y()), QColor(0, 0, 0)) << c.halfTurn << c.factor << c.angle;
        EXPECT_EQ(pic.Point(20, 20), QColor(0, 0, 255)) << c.halfTurn << c.factor << c.angle;
        EXPECT_EQ(pic.ForeColor, fore);  // the picture's own colours are kept
    }
    ResetPitchView();
}
