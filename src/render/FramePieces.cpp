/*
 * Paints the players of one team and the ball into a frame image. Player positions and facings are
 * read from the screen records that FramePlayerPos fills, so those records must be written for the
 * frame before DrawFrameTeam runs; the ball works out its own pixel through FrameBallPixel.
 * Whatever is drawn is also reported through FrameMarkRect or FrameMarkLine, because the frame
 * buffers restore the pitch just where tiles were marked. The painter keeps its smoothing and
 * shift from one call to the next, so the code sets the mode again before each kind of shape.
 */
#include "render/FramePieces.h"

#include "platform/Text.h"
#include "board/OverlayState.h"
#include "render/FrameDirty.h"
#include "render/FramePositions.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/FrameTeams.h"
#include "render/RenderState.h"
#include "shell/ErrorReport.h"
#include "shell/NavState.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

enum class FramePieceKind { Facing, RoundMarker, Ball };

// The one place a frame takes its piece images from: image n (1-based) of the
// icon store's list of the kind for the team, the icon colour word and the
// size class. Null while the list holds no such image; the piece is then
// drawn without its image.
const QImage* framePieceImage(FramePieceKind kind, int team, const QString& colourWord, int sizeClass, int n)
{
    // The stores hold four size classes, 0 to 3, so any other class ends here before it can index
    // past the array.
    if (sizeClass < 0 || sizeClass > 3)
        return nullptr;
    switch (kind) {
    case FramePieceKind::Facing:
        return FacingListsFor(team, colourWord)[size_t(sizeClass)].Image(n);
    case FramePieceKind::RoundMarker:
        return (team == 1 ? gIconStore.imgPicTeam1 : gIconStore.imgPicTeam2)[size_t(sizeClass)].Image(n);
    case FramePieceKind::Ball:
        return gIconStore.ImageListBall[size_t(sizeClass)].Image(n);
    }
    return nullptr;
}

inline int R(double v) { return int(RoundHalfEven(v)); }

QPoint endAt(float x, float y, double degrees)
{
    // Degrees run counter-clockwise from the right, and y is subtracted because pixel rows grow
    // downwards. With (200, 300) and 90 degrees the end lies at (200, 200), 100 pixels straight
    // up.
    const double rad = degrees * 3.14159265358979 / 180.0;
    return QPoint(R(x + 100.0 * std::cos(rad)), R(y - 100.0 * std::sin(rad)));
}

void drawSpread(QPainter& p, const QPen& pen, float x, float y, int a, int spread)
{
    FrameSmoothLines(p, pen.width());
    p.setPen(pen);
    // The two arms meet at the player. At (200, 300) with facing 90 and spread 60 they point to
    // 150 and 30 degrees and end at (113, 250) and (287, 250).
    const QPoint pts[3] = {endAt(x, y, a + spread), QPoint(R(x), R(y)), endAt(x, y, a - spread)};
    // The marked width is two more than the pen's, which leaves room for the smoothed edge and the
    // half-pixel shift.
    FrameMarkLine(pts[0], pts[1], pen.width() + 2);
    FrameMarkLine(pts[1], pts[2], pen.width() + 2);
    p.drawPolyline(pts, 3);
}

// Rectangle with the corners (x1, y1) and (x2, y2), the right and bottom
// edges outside it as with the native rectangle call.
QRect box(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

}  // namespace

void FrameSmoothLines(QPainter& p, int width)
{
    if (width > 2) {
        FrameCrisp(p);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // This replaces the painter's transform instead of adding to it, so repeated calls do not pile
    // up shifts.
    p.setTransform(QTransform::fromTranslate(0.5, 0.5));
}

void FrameSmoothFills(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    // Clears the half-pixel shift that an earlier FrameSmoothLines may have left on the painter.
    p.resetTransform();
}

void FrameCrisp(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.resetTransform();
}

void DrawFrameTeam(QPainter& p, int team, const FramePens& pens, const QFont& font)
{
    const FrameTeam t = FrameTeamOf(team);
    const short threshold = team == 1 ? gDisplayThreshold1 : gDisplayThreshold2;
    const QBrush& teamBrush = team == 1 ? *pens.team1Brush : *pens.team2Brush;
    const MarkerSizes& size = gMarkerSizes;
    const short style = gMarkerStyle;
    const int W = size.playerWidth;
    const int H = size.playerHeight;
    const int LW = size.labelWidth;
    const int LH = size.labelHeight;
    const bool tactics = gMenuArea == QLatin1String("Senjutu");
    int imageSide = 0;
    // Facing and marker images of a class share the size from PlayerIconGeometryOf, so one list's
    // size serves for both. Outside 0 to 3 no image is drawn and the side stays 0.
    if (gMarkerSizeClass >= 0 && gMarkerSizeClass <= 3) {
        const QSize s1 = FacingListsFor(team, QString())[size_t(gMarkerSizeClass)].ImageSize();
        imageSide = std::max(s1.width(), s1.height());
    }
    // These are reaches from the centre to either side, not full widths. The widest text box, that
    // of style 7, is three label widths across, hence 1.5 on each side.
    const double markW = std::max({1.5 * LW, double(W), double(imageSide)});
    const double markH = std::max({double(H), double(LH), double(imageSide)});
    p.setFont(font);

    for (int i = 1; i <= t.size; ++i) {
        const PlayerHeaderRec& head = t.header[i];
        if (head.dt018 <= threshold)
            continue;
        const PlayerMotionRec& s = t.screen[i];
        const float x = s.dt007;
        const float y = s.dt008;
        const int a = s.dt011;
        const int k = FacingImageNo(float(a));
        const int X0 = R(x - size.halfPlayerWidth);
        const int Y0 = R(y - size.halfPlayerHeight);
        const bool held = t.state[i].holdPoint >= 0;

        // The lines come before the marker so that the marker covers the point where the arms
        // meet. A spread of 135 leaves a 90 degree wedge behind the player; 60 gives a 120 degree
        // wedge ahead.
        if (style >= 0 && style <= 2 && tactics) {
            if (gOverlayFlags.gDefenseLineOn == 1 && gDefenseLineTeam == team && gDefenseLinePlayer == i)
                drawSpread(p, *pens.darkRedPen, x, y, a, 135);
            if (gOverlayFlags.gViewLineOn == 1 && gViewLineTeam == team && gViewLinePlayer == i)
                drawSpread(p, *pens.cyanPen, x, y, a, 60);
        }

        // Everything of the marker lies within the widest of its shapes:
        // the image or disc, the text box, the name label.
        FrameMarkRect(QRect(QPoint(R(x - markW) - 2, R(y - markH) - 2), QPoint(R(x + markW) + 2, R(y + markH) + 2)));
        // The lines above may have left smoothing and the half-pixel shift switched on, which
        // would blur the boxes and images.
        FrameCrisp(p);
        // Set again for each player, since writing the previous player's text leaves the pen
        // black.
        p.setPen(*pens.nullPen);
        p.setBrush(teamBrush);
        QString text;
        // The box reaches 0.4 widths left but 0.5 right of the centre. QRect's right and bottom
        // are the last pixels inside, hence the minus 1: with W = H = 20 at (100, 100) it covers
        // columns 92 to 109 and rows 94 to 105.
        QRect textBox(R(x - 0.4 * W), R(y - 0.3 * H), 0, 0);
        textBox.setRight(R(x + 0.5 * W) - 1);
        textBox.setBottom(R(y + 0.3 * H) - 1);
        const QString number = QString::number(head.dt005);
        const QString shortName = Trim(head.dt007);
        switch (style) {
        case 0:
            // The filled rectangle goes down first, so the image lies on top and a held player
            // shows as a block of team colour behind it.
            if (held)
                p.drawRect(QRect(X0, Y0, W, H));
            if (const QImage* img = framePieceImage(FramePieceKind::Facing, team, Trim(head.dt009), gMarkerSizeClass, k))
                p.drawImage(X0, Y0, *img);
            // Style 0 carries no text, so the text step below is skipped.
            continue;
        case 1:
        case 2:
            if (held)
                p.drawRect(QRect(X0, Y0, W, H));
            if (const QImage* img = framePieceImage(FramePieceKind::RoundMarker, team, QString(), gMarkerSizeClass, k))
                p.drawImage(X0, Y0, *img);
            text = style == 1 ? number : shortName;
            break;
        case 3:
        case 4: {
            const QRect r = box(R(x - W / 2.0), R(y - H / 2.0), R(x + W / 2.0), R(y + H / 2.0));
            // Here a held player is told apart by shape: a rectangle in place of the disc.
            if (held) {
                p.drawRect(r);
            } else {
                FrameSmoothFills(p);
                p.drawEllipse(r);
                // Back to crisp drawing for the text that follows.
                FrameCrisp(p);
            }
            text = style == 3 ? number : shortName;
            break;
        }
        case 5:
        case 6:
            // The label rectangle replaces the default text box, so the text is laid out within
            // the box that is drawn.
            textBox = box(R(x - LW / 2.0), R(y - LH / 2.0), R(x + LW / 2.0), R(y + LH / 2.0));
            p.drawRect(textBox);
            text = style == 5 ? number : shortName;
            break;
        case 7:
            textBox = box(R(x - 1.5 * LW), R(y - LH / 2.0), R(x + 1.5 * LW), R(y + LH / 2.0));
            p.drawRect(textBox);
            text = Trim(head.dt006);
            break;
        default:
            continue;
        }
        if (!text.isEmpty()) {
            p.setPen(Qt::black);
            p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, text);
        }
    }
}

void DrawFrameBall(QPainter& p, double f, float& bx, float& by)
{
    ErrStep(QStringLiteral("140"));
    // Done before the show test below, as the caller receives the position in either case.
    FrameBallPixel(f, bx, by);
    ErrStep(QStringLiteral("142"));
    const int X0 = R(bx - gMarkerSizes.halfBallWidth);
    const int Y0 = R(by - gMarkerSizes.halfBallHeight);
    // The word is taken from the current point alone, so the colour does not change on the way to
    // the next point. A word BallImageNo does not know yields image 1.
    const QString word = Trim(gBallFrames[gCurrentPoint].dt022);
    const int colour = BallImageNo(word);
    gBallColorShown = word;
    ErrStep(QStringLiteral("144"));
    if (gShowBall != 1)
        return;
    FrameCrisp(p);
    if (gBallPieceState.holdPoint >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRect(X0, Y0, gMarkerSizes.ballWidth, gMarkerSizes.ballHeight));
    }
    ErrStep(QStringLiteral("146"));
    const QImage* img = framePieceImage(FramePieceKind::Ball, 0, word, gMarkerSizeClass, colour);
    // The held box and the image start at the same corner, so one square of the largest side
    // covers both. For an 11 pixel image and a ball size of 10 the marked square is 13 pixels
    // wide, one spare on each side.
    const int side = std::max<int>({gMarkerSizes.ballWidth, gMarkerSizes.ballHeight, img ? img->width() : 0,
                                    img ? img->height() : 0});
    FrameMarkRect(QRect(X0 - 1, Y0 - 1, side + 2, side + 2));
    if (img)
        p.drawImage(X0, Y0, *img);
}

}  // namespace kv
