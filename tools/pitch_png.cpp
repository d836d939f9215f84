// Writes every pitch kind, orientation, colour scheme, variant and mark to
// PNG files for looking at them:
//   pitch_png OUTPUT_FOLDER
// Not part of the program.
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/PitchMarks.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "app/NavState.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

using namespace kv;

namespace {

// The folder of the first argument; Save() builds each file path from it.
QString gOutDir;
// Paths of the pictures that were really saved, in drawing order. main() prints them at the end,
// so a failed write appears on stderr and not in this list.
QStringList gWritten;

// One row of the pitch table: the slug goes into file names, pitchName into gPitchName, and the
// sizes give the ratio that SetKind() works out.
struct Kind {
    const char* slug;
    const char* pitchName;
    short category;
    float length;
    float width;
};

// The slugs are plain ASCII because they become file names. Row 0 is the eleven-a-side pitch, and
// the later sections pick it by that index, so it has to stay first.
const Kind kKinds[] = {
    {"eleven", "標準ピッチ", 11, 105, 68},
    {"eight", "８人制ピッチ", 8, 68, 50},
    {"futsal", "フットサル", 5, 40, 20},
    {"beach", "ビーチサッカー", 3, 37, 28},
};

// Loads one row into the globals that the drawing code reads. It has to run before SizeBoard(),
// which divides by gPitchRatio for an upright pitch; for 105 x 68 the ratio is about 1.544.
void SetKind(const Kind& k)
{
    gGameCategory = k.category;
    gPitchLength = k.length;
    gPitchWidth = k.width;
    gPitchRatio = k.length / k.width;
    gPitchName = QString::fromUtf8(k.pitchName);
}

// The board's picture for a size step: the drawing area by step and
// orientation, the picture at least the visible 1010 x 560.
void SizeBoard(PictureCanvas& picture, short step, bool vertical)
{
    const float w = 1010.0f, h = 560.0f;
    PitchView& v = gPitchView;
    v.gPitchSizeStep = step;
    v.gPitchOrientation = vertical ? 1 : 0;
    if (!vertical) {
        // Step 1 has its own factors, since the plain rule step / 2 would halve both sides. Step 1
        // gives 505 x 504, step 2 the full 1010 x 560, and step 3 1515 x 840.
        v.gBoxScaleWidth = step == 1 ? 0.5f * w : float(step) / 2.0f * w;
        v.gBoxScaleHeight = step == 1 ? 0.9f * h : float(step) / 2.0f * h;
    } else {
        // Upright, the height leads and the width follows from the pitch ratio. At step 2 the
        // height is 1120, and the width for 105 x 68 is 1120 / 1.544, about 725.
        v.gBoxScaleHeight = float(step) * h;
        v.gBoxScaleWidth = v.gBoxScaleHeight / gPitchRatio;
    }
    // The drawing area may be smaller than the picture: the upright step 2 above draws 725 wide
    // inside a picture of 1010 x 1120.
    v.gBoxWidth = qMax(v.gBoxScaleWidth, w);
    v.gBoxHeight = qMax(v.gBoxScaleHeight, h);
    picture.Resize(int(v.gBoxWidth), int(v.gBoxHeight));
}

// Adds the .png ending itself, so callers pass a bare name. A failed write is reported and the run
// goes on with the next picture.
void Save(const PictureCanvas& picture, const QString& name)
{
    const QString path = QDir(gOutDir).filePath(name + QStringLiteral(".png"));
    if (picture.Image().save(path))
        gWritten << path;
    else
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Draws one complete board at size step 2 on a fresh canvas. The default stripe of 1 is written on
// every call, so the narrow and wide stripe pictures do not affect the boards drawn after them.
void Board(const Kind& k, bool vertical, short scheme, const QString& pitchName, const QString& file,
           short stripe = 1)
{
    SetKind(k);
    // Replaces the name that SetKind() has just stored, so this line has to come after it. That is
    // how a variant such as the zones is drawn on the eleven-a-side measures.
    gPitchName = pitchName;
    gPitchColorScheme = scheme;
    gStripeWidth = stripe;
    PictureCanvas picture;
    SizeBoard(picture, 2, vertical);
    RedrawPitch(picture);
    Save(picture, file);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to happen before the QGuiApplication is made, because Qt picks its platform there. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pitch_png OUTPUT_FOLDER\n");
        return 2;
    }
    gOutDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gOutDir);
    ResetPitchView();
    ResetRenderState();

    // Every kind in both orientations and every colour scheme.
    for (const Kind& k : kKinds) {
        for (bool vertical : {false, true}) {
            for (short scheme = 0; scheme <= 3; ++scheme) {
                // 4 kinds x 2 orientations x 4 schemes give 32 pictures, the first being
                // eleven_h_scheme0.png.
                Board(k, vertical, scheme, QString::fromUtf8(k.pitchName),
                      QStringLiteral("%1_%2_scheme%3").arg(QLatin1String(k.slug)).arg(vertical ? 'v' : 'h').arg(scheme));
            }
        }
    }

    // Grass stripes narrow and wide.
    for (bool vertical : {false, true}) {
        const QChar o = vertical ? u'v' : u'h';
        Board(kKinds[0], vertical, 3, QStringLiteral("標準ピッチ"), QStringLiteral("eleven_%1_stripes_narrow").arg(o), 0);
        Board(kKinds[0], vertical, 3, QStringLiteral("標準ピッチ"), QStringLiteral("eleven_%1_stripes_wide").arg(o), 2);
    }

    // Variants of the eleven-a-side pitch.
    const struct {
        const char* slug;
        const char* name;
    } variants[] = {
        {"zones", "色分"},         {"zones_numbers", "色分文字"}, {"zones_distance", "色分距離"},
        {"corner_kick", "コーナーキック"}, {"vital1", "バイタル１"},    {"vital2", "バイタル２"},
        {"area_20x40", "20mx40m"}, {"area_68x52_5", "68mx52.5m"}, {"area_5x5", "5mx5m"},
        {"unknown_area", "25mx25m"},
    };
    for (const auto& var : variants) {
        for (bool vertical : {false, true}) {
            Board(kKinds[0], vertical, 2, QString::fromUtf8(var.name),
                  QStringLiteral("variant_%1_%2").arg(QLatin1String(var.slug)).arg(vertical ? 'v' : 'h'));
        }
    }
    // Zone numbers with the pitch turned by half a turn.
    gPitchView.gMirrorLR = -1;
    // Both fields are set for the two turned pictures and put back afterwards. SizeBoard() does
    // not touch them, so without the reset every later picture would be drawn with them too.
    gPitchView.gHalfTurn = 1;
    Board(kKinds[0], false, 2, QStringLiteral("色分文字"), QStringLiteral("variant_zones_numbers_h_turned"));
    Board(kKinds[0], true, 2, QStringLiteral("色分文字"), QStringLiteral("variant_zones_numbers_v_turned"));
    gPitchView.gMirrorLR = 1;
    gPitchView.gHalfTurn = 0;

    // Marks over the standard pitch.
    const struct {
        const char* slug;
        const char* name;
    } marks[] = {
        {"distance", "シュート距離"}, {"turf", "芝目線"}, {"grid", "マス目"},
        {"division_numbers", "区分線番号"}, {"gp", "GP"}, {"gpml", "GPML"},
    };
    for (const auto& m : marks) {
        for (bool vertical : {false, true}) {
            // The pitch is set up by hand here instead of through Board(), because the marks have
            // to be drawn on the same canvas after RedrawPitch() and before it is saved.
            SetKind(kKinds[0]);
            gPitchColorScheme = 2;
            PictureCanvas picture;
            SizeBoard(picture, 2, vertical);
            RedrawPitch(picture);
            DrawPitchMarks(picture, QString::fromUtf8(m.name));
            Save(picture, QStringLiteral("marks_%1_%2").arg(QLatin1String(m.slug)).arg(vertical ? 'v' : 'h'));
        }
    }

    // The digitiser's grid pitch by square count.
    for (short count : {4, 16, 36, 64}) {
        SetKind(kKinds[0]);
        gPitchColorScheme = 2;
        // The counts are squares of 2, 4, 6 and 8.
        gGridSquareCount = count;
        PictureCanvas picture;
        SizeBoard(picture, 2, false);
        picture.Cls();
        SetPitchColors(picture);
        DrawCategoryPitch(picture, 2);
        Save(picture, QStringLiteral("grid_%1").arg(count));
    }

    // The pass-analysis pitch.
    {
        SetKind(kKinds[0]);
        gPitchColorScheme = 2;
        // This canvas has a fixed size and does not pass through SizeBoard(); FitPassPitch() does
        // the fitting and so runs before the drawing.
        PictureCanvas picture(500, 420);
        SetPitchColors(picture);
        picture.DrawWidth = 2;
        FitPassPitch(picture);
        DrawPassPitch(picture);
        Save(picture, QStringLiteral("pass_pitch"));
    }

    // Previews: eleven-a-side fitted to a small box, horizontal and vertical.
    {
        SetKind(kKinds[0]);
        gPitchColorScheme = 3;
        PictureCanvas picture(300, 200);
        SetPitchColors(picture);
        // SizeBoard(), which otherwise writes the orientation, is not called for this small
        // canvas, so it is set here before the fitting.
        gPitchView.gPitchOrientation = 0;
        FitPitchToBox(picture, 105, 68);
        DrawSoccerPitchH(picture);
        Save(picture, QStringLiteral("preview_box_h"));
    }

    for (const QString& path : gWritten)
        std::printf("%s\n", qPrintable(path));
    return 0;
}
