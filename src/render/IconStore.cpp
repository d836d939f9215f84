/*
 * Draws the player, marker, ball and colour-choice images and finds the right list or image number
 * for a colour word or an angle. IconStoreMake draws the ball images and choice icons at once, but
 * gives the facing and marker lists a maker that runs when they are first read. The order in which
 * a maker adds images is a contract: FacingImageNo and BallImageNo return 1-based numbers that fit
 * that order alone. Facing, marker and ball images are painted on a mask colour without smoothing,
 * since blended edge pixels would no longer match the mask.
 */
#include "render/IconStore.h"

#include "platform/Text.h"
#include "render/PictureCanvas.h"
#include "scene/PitchView.h"
#include "app/ErrorReport.h"
#include "scene/SceneState.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace kv {

namespace {

// Fills the ground of the masked images and is also painted over parts to erase them. None of the
// fixed icon colours below equals it; a part drawn in exactly this colour would count as ground.
const QColor kMaskGreen(0, 255, 0);
const QColor kOutlineGrey(50, 50, 50);
const QColor kSurfaceBack(255, 255, 255);  // the surface's window-background colour

// Cosine and sine of an angle in degrees, exact at the quarter turns.
void CosSin(double degrees, double& c, double& s)
{
    // fmod keeps the sign of its first argument, so -90 stays -90 and becomes 270 by the addition.
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    if (a == 0.0) { c = 1; s = 0; return; }
    if (a == 90.0) { c = 0; s = 1; return; }
    if (a == 180.0) { c = -1; s = 0; return; }
    if (a == 270.0) { c = 0; s = -1; return; }
    const double r = a * 3.14159265358979 / 180.0;
    c = std::cos(r);
    s = std::sin(r);
}

int Span(double from, double to)
{
    // The result is in sixteenths of a degree, the unit of drawPie. From 288 to 18 the difference
    // -270 becomes 90 and gives 1440; equal angles, or a full turn, give 0.
    double span = std::fmod(to - from, 360.0);
    if (span < 0)
        span += 360.0;
    return static_cast<int>(std::lround(span * 16.0));
}

int Start16(double from)
{
    // Callers may pass angles past a full turn: 460 becomes 100 and is returned as 1600.
    double a = std::fmod(from, 360.0);
    if (a < 0)
        a += 360.0;
    return static_cast<int>(std::lround(a * 16.0));
}

QRectF CircleRect(double cx, double cy, double r)
{
    return QRectF(cx - r, cy - r, 2 * r, 2 * r);
}

// A painter on the surface: crisp edges, so that masked pixels keep exactly
// the mask colour.
void Prepare(QImage& surface, int w, int h)
{
    // A surface that already fits is kept with its old picture, so each maker fills it before
    // drawing.
    if (surface.width() != w || surface.height() != h || surface.format() != QImage::Format_RGB32)
        surface = QImage(w, h, QImage::Format_RGB32);
}

void Disc(QPainter& p, double cx, double cy, double r, const QColor& fill, const QColor& outline, int width)
{
    p.setPen(QPen(outline, width));
    p.setBrush(fill);
    p.drawEllipse(CircleRect(cx, cy, r));
}

void Sector(QPainter& p, double cx, double cy, double r, double from, double to,
            const QColor& fill, const QColor& outline, int width)
{
    p.setPen(QPen(outline, width));
    p.setBrush(fill);
    p.drawPie(CircleRect(cx, cy, r), Start16(from), Span(from, to));
}

void Ring(QPainter& p, double cx, double cy, double r, const QColor& colour, int width)
{
    p.setPen(QPen(colour, width));
    // Without a brush the inside of the circle keeps what was drawn there before.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(CircleRect(cx, cy, r));
}

// The order matches the items of ColorChoiceWord, item 1 being element 0. Element 1 is left empty
// because the team's own colour takes that place.
const QColor kColourChoice[9] = {
    QColor(255, 255, 0), QColor(), QColor(255, 255, 255), QColor(255, 0, 0), QColor(255, 0, 255),
    QColor(128, 64, 64), QColor(220, 150, 0), QColor(0, 255, 255), QColor(100, 100, 100),
};

void TeamIconMake(ImageList& list, QImage& surface, const QColor& teamColour, const QColor& inner)
{
    Prepare(surface, 18, 18);
    list.Clear();
    for (int n = 0; n < 9; ++n) {
        ErrStep(QString::number(n * 10).rightJustified(3, u'0'));
        const QColor colour = n == 1 ? teamColour : kColourChoice[n];
        surface.fill(kSurfaceBack);
        QPainter p(&surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The sector spans 144 degrees centred on 270, so the body lies below the inner disc.
        Sector(p, 9, 9, 8, 198, 342, colour, Qt::black, 1);
        Disc(p, 9, 9, 4, inner, Qt::black, 1);
        // Painting has to be finished before the list is given the surface.
        p.end();
        list.Add(surface);
    }
}

}  // namespace

void ResetIconStore()
{
    gIconStore = IconStore{};
}

PlayerIconGeometry PlayerIconGeometryOf(int k)
{
    PlayerIconGeometry g;
    // Each class is 1.4 times the one before. For k = 1, 23.8 rounds to size 24, with centre 12,
    // radius 11, inner radius 5.5 and line width 2.
    g.size = k == 0 ? 17 : RoundToInt(17.0 * std::pow(1.4, k));
    g.centre = RoundToInt(g.size / 2.0);
    // One pixel less than half the size leaves room for the outline.
    g.radius = RoundToInt(g.size / 2.0 - 1.0);
    g.inner = g.radius / 2.0;
    g.lineWidth = k + 1;
    return g;
}

BallImageGeometry BallImageGeometryOf(int k)
{
    static const double sides[4] = {10.5, 13.65, 17.745, 23.0685};
    BallImageGeometry g;
    // Each side is 1.3 times the one before, and any class outside 1 to 3 gets the smallest. For k
    // = 1 the side 13.65 gives 14 pixels, centre 7, radius 6 and inner radius 3.
    g.side = (k >= 1 && k <= 3) ? sides[k] : sides[0];
    g.pixels = static_cast<int>(std::ceil(g.side));
    g.centre = RoundToInt(g.side / 2.0);
    g.radius = RoundToInt(g.side / 2.0 - 1.0);
    g.inner = g.radius / 2.0;
    return g;
}

QColor ColorOfBgr(int bgr)
{
    // Red sits in the lowest byte: 0x804020 gives red 32, green 64 and blue 128.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QColor BallColor(int index)
{
    static const QColor colours[6] = {
        QColor(255, 255, 255), QColor(255, 0, 0), QColor(80, 80, 80),
        QColor(255, 255, 0), QColor(100, 200, 255), QColor(200, 150, 0),
    };
    // The colours stand in the order of the words in BallImageNo, and an index outside the table
    // gives white.
    return (index >= 0 && index < 6) ? colours[index] : colours[0];
}

int BallImageNo(const QString& word)
{
    static const char* const words[6] = {"White", "Red", "Gray", "Yellow", "Blue", "Brown"};
    for (int i = 0; i < 6; ++i) {
        // The match is exact, including case and blanks, so callers trim the word first. "Yellow"
        // gives 4, the image drawn with BallColor(3).
        if (word == QLatin1String(words[i]))
            return i + 1;
    }
    return 1;
}

const SizedImageLists& FacingListsFor(int team, QStringView word)
{
    const IconStore& s = gIconStore;
    // Any team number but 2 is taken as team 1. The returned reference points into the global
    // store, so it shows later changes to the lists.
    const bool t1 = team != 2;
    if (word == QLatin1String("GK") || word == QLatin1String("Yellow"))
        return t1 ? s.ImageYellowT1 : s.ImageYellowT2;
    if (word == QLatin1String("White"))
        return t1 ? s.ImageWhiteT1 : s.ImageWhiteT2;
    if (word == QLatin1String("Purple"))
        return t1 ? s.ImagePurpleT1 : s.ImagePurpleT2;
    if (word == QLatin1String("Red"))
        return t1 ? s.ImageRedT1 : s.ImageRedT2;
    if (word == QLatin1String("Brown"))
        return t1 ? s.ImageBrownT1 : s.ImageBrownT2;
    if (word == QLatin1String("Orange"))
        return t1 ? s.ImageOrangeT1 : s.ImageOrangeT2;
    if (word == QLatin1String("Cyan"))
        return t1 ? s.ImageCyanT1 : s.ImageCyanT2;
    if (word == QLatin1String("Gray"))
        return t1 ? s.ImageGrayT1 : s.ImageGrayT2;
    // Words without a list of their own end here, among them the "Team1" and "Team2" that
    // ColorChoiceWord returns.
    return t1 ? s.ImageTeam1 : s.ImageTeam2;
}

short FacingImageNo(float screenAngle)
{
    // Adding half a step centres each image on its angle: image 1 serves from 352.5 up to just
    // under 7.5 degrees. For 90 degrees, 97.5 / 15 is 6.5, so the number is 7, the image drawn at
    // t = 90.
    float a = screenAngle + 7.5f;
    NormalizeAngle(a);
    int n = static_cast<int>(std::floor(a / 15.0f)) + 1;
    if (n > 24)  // a value a hair below 360 in single precision
        n = 1;
    return static_cast<short>(n);
}

void MakePlayerIcons(ImageList& list, QImage& surface, int k, const QColor& colour, const QColor& inner)
{
    Guarded(QStringLiteral("b0410-"), [&] {
        ErrEnter(QStringLiteral("0030-"));
        const PlayerIconGeometry g = PlayerIconGeometryOf(k);
        Prepare(surface, g.size, g.size);
        list.SetMaskColor(kMaskGreen);
        list.Clear();
        ErrStep(QStringLiteral("010"));
        // Image n shows the angle (n - 1) * 15. The end value 360 is included, so image 25 repeats
        // image 1 and the ring image added afterwards is number 26.
        for (int t = 0; t <= 360; t += 15) {
            surface.fill(kMaskGreen);
            QPainter p(&surface);
            p.setRenderHint(QPainter::Antialiasing, false);
            // The sector spans 160 degrees centred on t + 180, so the body lies behind the facing.
            // At t = 90, facing up, it runs from 190 to 350 degrees.
            Sector(p, g.centre, g.centre, g.radius, t + 100, t + 260, colour, kOutlineGrey, g.lineWidth);
            Disc(p, g.centre, g.centre, g.inner, inner, kOutlineGrey, g.lineWidth);
            p.end();
            list.Add(surface);
        }
        ErrStep(QStringLiteral("020"));
        // The last image has no facing: two rings, with the mask colour showing between and inside
        // them.
        surface.fill(kMaskGreen);
        QPainter p(&surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        Ring(p, g.centre, g.centre, g.radius, colour, g.lineWidth);
        Ring(p, g.centre, g.centre, g.inner, inner, g.lineWidth);
        p.end();
        list.Add(surface);
    });
}

void BallImageMake(ImageList& list, QImage& surface, int k)
{
    Guarded(QStringLiteral("m0410-"), [&] {
        ErrEnter(QStringLiteral("0050-"));
        const BallImageGeometry g = BallImageGeometryOf(k);
        Prepare(surface, g.pixels, g.pixels);
        list.SetMaskColor(kMaskGreen);
        for (int i = 0; i < 6; ++i) {
            ErrStep(QString::number(i * 10).rightJustified(3, u'0'));
            const QColor colour = BallColor(i);
            surface.fill(kMaskGreen);
            QPainter p(&surface);
            p.setRenderHint(QPainter::Antialiasing, false);
            Disc(p, g.centre, g.centre, g.radius, colour, Qt::black, 1);
            // The first edge is repeated at the end so that four quarters close the circle; the
            // last, from 288 to 18, passes zero and Span still gives 90 degrees.
            const double edges[5] = {18, 108, 198, 288, 18};
            for (int s = 0; s < 4; ++s)
                Sector(p, g.centre, g.centre, g.radius, edges[s], edges[s + 1], colour, Qt::black, 1);
            // Drawn after the sectors so that it covers their black edges near the centre.
            Disc(p, g.centre, g.centre, g.inner, colour, Qt::black, 1);
            p.end();
            list.Add(surface);
        }
    });
}

void Team1IconMake(ImageList& list, QImage& surface, const QColor& teamColour)
{
    Guarded(QStringLiteral("m0410-"), [&] {
        ErrEnter(QStringLiteral("0020-"));
        TeamIconMake(list, surface, teamColour, QColor(255, 255, 255));
    });
}

void Team2IconMake(ImageList& list, QImage& surface, const QColor& teamColour)
{
    Guarded(QStringLiteral("m0410-"), [&] {
        ErrEnter(QStringLiteral("0030-"));
        TeamIconMake(list, surface, teamColour, QColor(0, 0, 0));
    });
}

void TeamMarkerMake(ImageList& list, QImage& surface, int k, const QColor& colour)
{
    Guarded(QStringLiteral("m0410-"), [&] {
        ErrEnter(QStringLiteral("0040-"));
        const PlayerIconGeometry g = PlayerIconGeometryOf(k);
        const double c = static_cast<double>(RoundHalfEven(g.size / 2.0));
        // The dot sits on the disc's rim with radius 0.4 * c, so 1.4 * c is the farthest it
        // reaches. For k = 1, c is 12 and outer is 17.
        const int outer = RoundToInt(1.4 * c);
        Prepare(surface, g.size, g.size);
        list.Clear();
        list.SetMaskColor(kMaskGreen);
        // The angles and numbering are those of MakePlayerIcons, so a number from FacingImageNo
        // fits both kinds of list.
        for (int t = 0; t <= 360; t += 15) {
            ErrStep(QStringLiteral("010"));
            surface.fill(kMaskGreen);
            QPainter p(&surface);
            p.setRenderHint(QPainter::Antialiasing, false);
            Disc(p, c, c, c, colour, kOutlineGrey, 1);
            double cs = 0, sn = 0;
            CosSin(t, cs, sn);
            // Puts the dot's centre on the rim in the facing direction. With c = 12, t = 0 gives
            // (24, 12) and t = 90 gives (12, 0), as y grows downwards.
            const double dx = static_cast<double>(RoundHalfEven((cs + 1.0) * c));
            const double dy = static_cast<double>(RoundHalfEven((1.0 - sn) * c));
            Disc(p, dx, dy, 0.4 * c, Qt::black, Qt::white, 1);
            // Rings in the mask colour cut away the half of the dot outside the disc. Their pens
            // are two wide and the radii one apart, so no gaps stay between them; with c = 12 they
            // run from 12 to 17.
            for (int radius = static_cast<int>(c); radius <= outer; ++radius)
                Ring(p, c, c, radius, kMaskGreen, 2);
            p.end();
            list.Add(surface);
        }
    });
}

namespace {

void TeamListsMake(SizedImageLists& facing, SizedImageLists& markers, const QColor& colour, const QColor& inner)
{
    // Draws at once on the store's shared surface, unlike the pending makers below.
    for (int k = 0; k < 4; ++k)
        MakePlayerIcons(facing[static_cast<size_t>(k)], gIconStore.Picture4, k, colour, inner);
    for (int k = 0; k < 4; ++k)
        TeamMarkerMake(markers[static_cast<size_t>(k)], gIconStore.Picture4, k, colour);
}

// The facing and marker lists are many (over two thousand icons) while a
// board shows a few of them, so the start-up store leaves each list to be
// drawn when first read. Each maker draws on a surface of its own: the
// store's shared surface may be in use when a list is first read.
void PendingPlayerIcons(ImageList& list, int k, const QColor& colour, const QColor& inner)
{
    // The values are captured by copy because the maker runs after this function has returned and
    // its reference parameters may be gone.
    list.SetPending([k, colour, inner](ImageList& l) {
        QImage surface;
        MakePlayerIcons(l, surface, k, colour, inner);
    });
}

void PendingTeamLists(SizedImageLists& facing, SizedImageLists& markers, const QColor& colour, const QColor& inner)
{
    for (int k = 0; k < 4; ++k)
        PendingPlayerIcons(facing[static_cast<size_t>(k)], k, colour, inner);
    for (int k = 0; k < 4; ++k) {
        markers[static_cast<size_t>(k)].SetPending([k, colour](ImageList& l) {
            QImage surface;
            TeamMarkerMake(l, surface, k, colour);
        });
    }
}

}  // namespace

void Team1ImageListMake(const QColor& colour, const QColor& inner)
{
    // Replaces the team's own facing and marker lists alone; the lists behind fixed colour words
    // keep their images.
    TeamListsMake(gIconStore.ImageTeam1, gIconStore.imgPicTeam1, colour, inner);
}

void Team2ImageListMake(const QColor& colour, const QColor& inner)
{
    TeamListsMake(gIconStore.ImageTeam2, gIconStore.imgPicTeam2, colour, inner);
}

void IconStoreMake()
{
    Guarded(QStringLiteral("f0410-"), [] {
        ErrEnter(QStringLiteral("0020-"));
        IconStore& s = gIconStore;
        QImage& surface = s.Picture4;
        for (int k = 0; k < 4; ++k) {
            // BallImageMake reports a place code of its own, so this function's code is set again
            // on each pass.
            ErrEnter(QStringLiteral("0020-"));
            ErrStep(QStringLiteral("000"));
            BallImageMake(s.ImageListBall[static_cast<size_t>(k)], surface, k);
        }
        ErrStep(QStringLiteral("010"));
        PendingTeamLists(s.ImageTeam1, s.imgPicTeam1, QColor(0, 0, 255), QColor(255, 255, 255));
        ErrStep(QStringLiteral("020"));
        // Body and inner disc have the same colour here, so just the grey outline separates them.
        PendingTeamLists(s.ImageTeam2, s.imgPicTeam2, QColor(150, 0, 0), QColor(150, 0, 0));

        struct ColourLists {
            const char* step;
            SizedImageLists* t1;
            SizedImageLists* t2;
            QColor colour;
        };
        const ColourLists rows[] = {
            {"030", &s.ImageYellowT1, &s.ImageYellowT2, QColor(255, 255, 0)},
            {"040", &s.ImageWhiteT1, &s.ImageWhiteT2, QColor(255, 255, 255)},
            {"050", &s.ImageRedT1, &s.ImageRedT2, QColor(255, 0, 0)},
            {"060", &s.ImageGrayT1, &s.ImageGrayT2, QColor(100, 100, 100)},
            {"070", &s.ImagePurpleT1, &s.ImagePurpleT2, QColor(255, 0, 255)},
            {"080", &s.ImageBrownT1, &s.ImageBrownT2, QColor(128, 64, 64)},
            {"090", &s.ImageOrangeT1, &s.ImageOrangeT2, QColor(220, 150, 0)},
            {"100", &s.ImageCyanT1, &s.ImageCyanT2, QColor(0, 255, 255)},
        };
        for (const auto& row : rows) {
            for (int k = 0; k < 4; ++k) {
                ErrEnter(QStringLiteral("0020-"));
                ErrStep(QLatin1String(row.step));
                // Players of both teams can carry the same colour word; the white inner disc for
                // team 1 and the black one for team 2 tell them apart.
                PendingPlayerIcons((*row.t1)[static_cast<size_t>(k)], k, row.colour, QColor(255, 255, 255));
                PendingPlayerIcons((*row.t2)[static_cast<size_t>(k)], k, row.colour, QColor(0, 0, 0));
            }
        }
        ErrEnter(QStringLiteral("0020-"));
        ErrStep(QStringLiteral("110"));
        // These icons are drawn right away with the team colours as they stand, so gTeamColor1 and
        // gTeamColor2 must be set before this call.
        Team1IconMake(s.imgPlayer1, surface, ColorOfBgr(gTeamColor1));
        Team2IconMake(s.imgPlayer2, surface, ColorOfBgr(gTeamColor2));
    });
}

void DrawFacingDot(short factor, PictureCanvas& picture, float angle)
{
    const double w = picture.ScaleWidth() / 2.0;
    // A half turn of the board adds 180 degrees, so the dot follows the board as it is seen.
    double a = gPitchView.gHalfTurn * 180.0 + angle;
    if (a < 0)
        a += 360.0;
    if (a > 360.0)
        a -= 360.0;
    double cs = 0, sn = 0;
    CosSin(a, cs, sn);
    // The caller's fill and line settings are saved here and put back after the circle.
    const short oldFill = picture.FillStyle;
    const QColor oldFillColour = picture.FillColor;
    const QColor oldFore = picture.ForeColor;
    picture.FillStyle = PictureCanvas::FillSolid;
    picture.FillColor = QColor(0, 0, 0);
    picture.ForeColor = QColor(255, 255, 255);
    // The factor scales the distance from the centre. In a picture 40 wide, factor 1 and 90
    // degrees put the dot at (20, 0) with radius 8, while factor 0 puts it in the middle. Half the
    // width serves for both axes, so a square picture is assumed.
    picture.Circle(static_cast<float>((factor * cs + 1.0) * w), static_cast<float>((1.0 - factor * sn) * w),
                   static_cast<float>(0.4 * w));
    picture.FillStyle = oldFill;
    picture.FillColor = oldFillColour;
    picture.ForeColor = oldFore;
}

QString ColorChoiceWord(int team, int item)
{
    static const char* const words[9] = {"GK", nullptr, "White", "Red", "Purple", "Brown", "Orange", "Cyan", "Gray"};
    // Items count from 1 in the order of the icons made by TeamIconMake; any other number gives an
    // empty word.
    if (item < 1 || item > 9)
        return QString();
    // Item 2 stands for the team's own colour and returns here, so the null entry of the table is
    // not read.
    if (item == 2)
        return team == 2 ? QStringLiteral("Team2") : QStringLiteral("Team1");
    return QLatin1String(words[item - 1]);
}

}  // namespace kv
