// Scene values that lie anywhere reach the drawing safely: lines are cut to
// the picture before they become whole pixels, the changed-tile marks walk
// only the visible part of a line, and play frames and thumbnails with
// pieces a hundred thousand kilometres away, at 1e38 m, at infinity or at a
// position that is not a number draw like pieces just off the picture.
#include "../../bench/frame_scene.h"

#include "render/DrawClip.h"
#include "render/FrameDirty.h"
#include "board/PointRefresh.h"
#include "render/PictureCanvas.h"
#include "board/SceneFrame.h"
#include "board/ui/Markers.h"
#include "app/ErrorReport.h"
#include "support/TempRoots.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kv;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QString Log()
{
    QFile f(ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Pixels whose colour differs by more than a smoothing shade.
int Differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 60;
        }
    return n;
}

}  // namespace

TEST(DrawClip, SegmentsAreCutToTheArea)
{
    const QRectF area(0, 0, 100, 50);
    struct Case {
        QPointF a, b;
        bool kept;
        QPointF ca, cb;
    };
    const Case cases[] = {
        {{10, 10}, {90, 40}, true, {10, 10}, {90, 40}},         // inside: unchanged
        {{-50, 20}, {150, 20}, true, {0, 20}, {100, 20}},       // across
        {{50, 25}, {1e8, 25}, true, {50, 25}, {100, 25}},       // one end far
        {{50, 25}, {50, -1e38}, true, {50, 25}, {50, 0}},
        {{-1e8, -1e8}, {1e8, 1e8}, true, {0, 0}, {50, 50}},      // both far, through the area
        {{200, 0}, {300, 50}, false, {}, {}},                   // beside it
        {{-10, 60}, {110, 60}, false, {}, {}},
        {{50, 25}, {kNaN, 25}, false, {}, {}},
        {{kInf, 25}, {50, 25}, false, {}, {}},
        {{50, 25}, {50, -kInf}, false, {}, {}},
    };
    for (const Case& c : cases) {
        QPointF a = c.a, b = c.b;
        SCOPED_TRACE(testing::Message() << c.a.x() << "," << c.a.y() << " - " << c.b.x() << "," << c.b.y());
        ASSERT_EQ(ClipSegment(a, b, area), c.kept);
        if (!c.kept)
            continue;
        EXPECT_NEAR(a.x(), c.ca.x(), 1e-6);
        EXPECT_NEAR(a.y(), c.ca.y(), 1e-6);
        EXPECT_NEAR(b.x(), c.cb.x(), 1e-6);
        EXPECT_NEAR(b.y(), c.cb.y(), 1e-6);
    }
    // Pixel coordinates stay within the far limit whatever the value.
    EXPECT_EQ(PixelOf(1e38), kFarPixel);
    EXPECT_EQ(PixelOf(-kInf), -kFarPixel);
    EXPECT_EQ(PixelOf(kNaN), 0);
    EXPECT_EQ(PixelOf(2.5), 2);
}

TEST(FrameDirty, AFarLineMarksOnlyTheTilesItCrossesOnThePicture)
{
    FrameDirty dirty;
    dirty.Reset(1010, 560);
    QImage pitch(1010, 560, QImage::Format_RGB32);
    pitch.fill(Qt::white);
    QImage image(1010, 560, QImage::Format_RGB32);
    image.fill(Qt::black);
    // A level line from (100, 100) to a ball 1e8 m away, a line with an end
    // that is not a number, and one wholly beside the picture.
    dirty.MarkLine(QPointF(100, 100), QPointF(7.5e8, 100), 3);
    dirty.MarkLine(QPointF(100, 300), QPointF(kNaN, 300), 3);
    dirty.MarkLine(QPointF(-5e9, -200), QPointF(5e9, -200), 3);
    const QRegion marked = dirty.Marked();
    dirty.Restore(image, pitch);
    // Restored: the rows of cells 96..111 (the line's rows 97..104) from the
    // cell of x = 100 - 3 to the right edge, nothing else.
    static_assert(FrameDirty::kCell == 8);
    EXPECT_EQ(image.pixelColor(96, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1009, 96), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1009, 111), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(95, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(500, 95), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(500, 112), QColor(Qt::black));
    // The region of change still comes in whole tiles: 96..127.
    EXPECT_TRUE(marked.contains(QPoint(1009, 127)));
    EXPECT_FALSE(marked.contains(QPoint(1009, 128)));
    EXPECT_EQ(image.pixelColor(500, 300), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(500, 0), QColor(Qt::black));
}

namespace {

// The reference play scene (22 players, ball, every overlay on) at a
// pitch-size step; a case puts one piece somewhere absurd at every point.
class AbsurdFrameTest : public ::testing::Test {
protected:
    void SetUp() override { frameref::BuildScene(); }
    void TearDown() override { frameref::BuildScene(); }

    QImage Frame(short step, bool vertical, short point, double f)
    {
        PictureCanvas pitch;
        frameref::SizeBoard(pitch, step, vertical);
        gCurrentPoint = point;
        frameref::BoardOverlays();
        ResetFrameState();
        gFrameTriangleEdges = &TriangleEdges;
        QFont font;
        font.setPixelSize(12);
        gPlayFont = font;
        QImage target;
        EXPECT_TRUE(DrawSceneFrame(target, pitch.Image(), f));
        return target;
    }

    test::TempRoots roots;
};

struct Piece {
    const char* name;
    std::function<void(double)> put;  // sets the piece at every point
};

void EveryPoint(const std::function<void(int)>& set)
{
    for (int p = 0; p <= 100; ++p)
        set(p);
}

const Piece kPieces[] = {
    {"ball along", [](double v) { EveryPoint([v](int p) { gBallFrames[p].dt003 = float(v); }); }},
    {"ball across", [](double v) { EveryPoint([v](int p) { gBallFrames[p].dt004 = float(v); }); }},
    {"team-1 player 10 across", [](double v) { EveryPoint([v](int p) { gTeam1Motion(10, p).dt008 = float(v); }); }},
    {"team-2 player 4 along", [](double v) { EveryPoint([v](int p) { gTeam2Motion(4, p).dt007 = float(v); }); }},
    {"team-1 player 6 both", [](double v) {
         EveryPoint([v](int p) {
             gTeam1Motion(6, p).dt007 = float(v);
             gTeam1Motion(6, p).dt008 = float(-v);
         });
     }},
    {"free-space 2 centre", [](double v) { EveryPoint([v](int p) { gSpaces(1, p).Space_X1 = float(v); }); }},
    {"free-space 3 size", [](double v) {
         EveryPoint([v](int p) {
             gSpaces(2, p).Space_X2 = float(v);
             gSpaces(2, p).Space_Y2 = float(v);
         });
     }},
};

}  // namespace

// Every absurd value draws without an error, and a piece far away draws as
// the same piece a little further than the picture reaches: the lines to it
// leave the picture the same way.
TEST_F(AbsurdFrameTest, PiecesAnywhereDrawLikePiecesJustOffThePicture)
{
    const double values[] = {1e8, 2.4e10, 1e38, -1e38, kInf, -kInf, kNaN};
    for (const Piece& piece : kPieces) {
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << piece.name << (vertical ? " vertical" : " horizontal"));
            for (const double v : values) {
                SCOPED_TRACE(v);
                frameref::BuildScene();
                piece.put(v);
                const QImage absurd = Frame(2, vertical, 40, 0.5);
                EXPECT_EQ(Log().toStdString(), "");
                if (!std::isfinite(v) || std::abs(v) > 1e30 || std::string(piece.name).find("size") != std::string::npos)
                    continue;
                // The same piece at a tenth of the distance (still thousands
                // of pixels off the picture) draws the same frame.
                frameref::BuildScene();
                piece.put(v / 10.0);
                const QImage nearer = Frame(2, vertical, 40, 0.5);
                EXPECT_LE(Differences(absurd, nearer), 40);
            }
        }
    }
}

// A huge free space covers the whole picture with its hatch; one with a size
// that is not a number (an infinite size between two points is one too) is
// left out.
TEST_F(AbsurdFrameTest, AHugeFreeSpaceFillsThePictureAndANaNSpaceIsLeftOut)
{
    for (const double v : {1e8, 1e38, kInf, kNaN}) {
        SCOPED_TRACE(v);
        frameref::BuildScene();
        EveryPoint([](int p) {
            for (int k = 0; k <= 4; ++k)
                gSpaces(k, p).Space_Disp = k == 2 ? 1 : 0;
        });
        gOverlayFlags.gCompactOn = 0;
        kPieces[6].put(v);
        const QImage frame = Frame(2, false, 40, 0.0);
        // The hatch colour of space 3 at the picture's far corners.
        int hatch = 0;
        for (const QPoint corner : {QPoint(0, 0), QPoint(1000, 0), QPoint(0, 550), QPoint(1000, 550)})
            for (int d = 0; d < 10; ++d)
                hatch += frame.pixelColor(corner + QPoint(d, d)) == QColor(255, 255, 0)
                         || frame.pixelColor(corner + QPoint(9 - d, d)) == QColor(255, 255, 0);
        if (!std::isfinite(v))
            EXPECT_EQ(hatch, 0);
        else
            EXPECT_GT(hatch, 0);
        EXPECT_EQ(Log().toStdString(), "");
    }
}

// The thumbnails of the data selection draw the stored point-0 pieces:
// pieces anywhere leave the picture as it was, the others are drawn.
TEST(Thumbnail, PiecesAnywhereAreLeftOutOfTheThumbnail)
{
    frameref::BuildScene();
    PictureCanvas picture(200, 130);
    FitPitchToBox(picture, 105, 68);
    LoadCurrentPieces();
    const QImage before = picture.Image();
    DrawThumbnailPieces(picture);
    const QImage sane = picture.Image();
    EXPECT_GT(Differences(before, sane), 0);
    for (const double v : {1e8, 1e38, -1e38, kInf, kNaN}) {
        SCOPED_TRACE(v);
        for (int i = 1; i <= gTeam1Size; ++i) {
            gTeam1Current[i].dt007 = float(v);
            gTeam2Current[i].dt008 = float(-v);
        }
        gBallCurrent.dt003 = float(v);
        picture.Cls();
        const QImage blank = picture.Image();
        DrawThumbnailPieces(picture);
        EXPECT_EQ(Differences(blank, picture.Image()), 0);
    }
}

// The persistent picture's lines and boxes draw the part of a far shape that
// lies on the picture, as a shape just beyond the edge would; a shape with a
// corner that is not a number draws nothing.
TEST(PictureCanvasFar, LinesAndBoxesToFarPointsDrawTheirVisiblePart)
{
    struct Case {
        const char* name;
        std::function<void(PictureCanvas&, float)> draw;
        float far, near;
    };
    const Case cases[] = {
        {"level line", [](PictureCanvas& c, float v) { c.Line(10, 20, v, 20); }, 1e38f, 500.0f},
        {"slanted line", [](PictureCanvas& c, float v) { c.Line(10, 20, v, v / 2); }, 4e8f, 4e5f},
        {"box", [](PictureCanvas& c, float v) { c.Box(-v, -v, 50, 40); }, 1e38f, 300.0f},
        {"filled box", [](PictureCanvas& c, float v) { c.BoxFilled(30, 20, v, v, Qt::red); }, 1e38f, 300.0f},
        {"circle", [](PictureCanvas& c, float v) { c.Circle(100, 60, v); }, 1e38f, 400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCanvas far(200, 120), near(200, 120), blank(200, 120);
        for (PictureCanvas* p : {&far, &near}) {
            p->DrawWidth = 2;
            p->FillStyle = PictureCanvas::FillSolid;
            p->FillColor = QColor(0, 0, 255);
        }
        c.draw(far, c.far);
        c.draw(near, c.near);
        EXPECT_LE(Differences(far.Image(), near.Image()), 4);
        EXPECT_GT(Differences(far.Image(), blank.Image()), 0);
        PictureCanvas none(200, 120);
        c.draw(none, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(Differences(none.Image(), blank.Image()), 0);
    }
}
