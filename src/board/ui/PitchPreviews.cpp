/*
 * Builds the hidden pitch panel and paints its pictures through the global pitch view, line
 * widths, orientation and colour scheme. Each drawing pass first sets these globals, then clears
 * the canvas and calls the pitch drawing of the category. Nothing is put back afterwards: line
 * widths stay 1, the view keeps the sizes of the last picture drawn, and orientation and scheme
 * keep the values set last. Code that draws another picture afterwards has to set them again for
 * itself.
 */
#include "board/ui/PitchPreviews.h"

#include "platform/ui/Controls.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kv {

namespace {

// Sets the shared widths to 1 and the overlay kind to 0, and leaves them so, since the old values
// are not saved.
void previewLineWidths()
{
    gLineWidths.gPitchLineWidth = 1;
    gLineWidths.gOverlayLineWidth = 1;
    gLineWidths.gThinLineWidth = 1;
    gOverlayKind = 0;
}

}  // namespace

// The widget, its picture and the canvas's outer size all take the size of r, and parent owns the
// box.
PictureBox* MakeSizedPicture(const QString& name, QWidget* parent, const QRect& r)
{
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    p->setGeometry(r);
    p->SetPictureSize(r.width(), r.height());
    p->Canvas().SetOuterSize(float(r.width()), float(r.height()));
    return p;
}

// gPitchView holds the sizes of one picture at a time, so this has to run again for each canvas
// before its pitch is drawn.
void TakePictureSizes(const PictureCanvas& c)
{
    gPitchView.gBoxWidth = c.Width();
    gPitchView.gBoxHeight = c.Height();
    gPitchView.gBoxScaleWidth = float(c.ScaleWidth());
    gPitchView.gBoxScaleHeight = float(c.ScaleHeight());
}

PitchPreviewPanel BuildPitchPreviewPanel(QWidget* parent, const QRect& place, const QString& secondLine)
{
    PitchPreviewPanel p;
    p.fraPitch = Placed(new QGroupBox(QStringLiteral("試合の場面・シーン"), parent), QStringLiteral("fraPitch"), place);
    QGroupBox* fra = p.fraPitch;
    p.Label1[0] = Placed(new QLabel(QStringLiteral("ピッチを選択すると"), fra), Indexed("Label1", 0), {8, 20, 150, 16});
    p.Label1[1] = Placed(new QLabel(secondLine, fra), Indexed("Label1", 1), {8, 36, 150, 16});
    // Sizes are given in twips and divided to pixels. The width here and the height of Picture2
    // are both 1935, so the two previews have the same long side.
    p.Picture1 = MakeSizedPicture(QStringLiteral("Picture1"), fra, {8, 54, 1935 / gTwipsPerPixel, 1275 / gTwipsPerPixel});
    p.Picture2 = MakeSizedPicture(QStringLiteral("Picture2"), fra, {150, 20, 1356 / gTwipsPerPixel, 1935 / gTwipsPerPixel});
    for (PictureBox* box : {p.Picture1, p.Picture2}) {
        box->setToolTip(QStringLiteral("クリックするとこのピッチ形式でアニメを行います。"));
        box->setCursor(Qt::PointingHandCursor);
    }
    p.Label8 = Placed(new QLabel(QStringLiteral("横"), fra), QStringLiteral("Label8"), {8, 141, 16, 20});
    p.txtWidth = Placed(new QLineEdit(fra), QStringLiteral("txtWidth"), {26, 140, 46, 22});
    p.txtWidth->setText(QStringLiteral("105"));
    p.Label7 = Placed(new QLabel(QStringLiteral("縦"), fra), QStringLiteral("Label7"), {80, 141, 16, 20});
    p.txtHeight = Placed(new QLineEdit(fra), QStringLiteral("txtHeight"), {98, 140, 46, 22});
    p.txtHeight->setText(QStringLiteral("68"));
    for (QLineEdit* e : {p.txtWidth, p.txtHeight})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.Frame1 = Placed(new QGroupBox(QStringLiteral("ピッチの色を選択できます"), fra), QStringLiteral("Frame1"),
                      {248, 12, 192, 148});
    for (int i = 0; i < 4; ++i) {
        // Two columns and two rows: i = 3 gives column 1, row 1, so x = 8 + 94 = 102 and y = 22 +
        // 62 = 84.
        p.Picture3[size_t(i)] = MakeSizedPicture(Indexed("Picture3", i), p.Frame1,
                                            {8 + (i % 2) * 94, 22 + (i / 2) * 62, 1215 / gTwipsPerPixel, 855 / gTwipsPerPixel});
        p.Picture3[size_t(i)]->setCursor(Qt::PointingHandCursor);
    }
    // An explicit hide, so showing the parent does not bring the panel up with it.
    fra->setVisible(false);
    return p;
}

void DrawPitchPreviews(const PitchPreviewPanel& panel, short category)
{
    previewLineWidths();
    for (int layout = 0; layout < 2; ++layout) {
        PictureCanvas& c = (layout == 0 ? panel.Picture1 : panel.Picture2)->Canvas();
        TakePictureSizes(c);
        // Layout 0 is the horizontal preview and 1 the vertical one; the loop ends on 1, which is
        // the orientation left behind.
        gPitchView.gPitchOrientation = short(layout);
        SetPitchColors(c);
        c.Cls();
        switch (category) {
        case 3: DrawBeachPitch(c); break;
        case 5: DrawFutsalPitch(c); break;
        case 8: DrawEightPitch(c); break;
        case 11:
            // Only category 11 is fitted here, with a fixed 105 by 68 in the horizontal case; the
            // text typed in txtWidth is not read.
            if (layout == 0) {
                FitPitchToBox(c, 105, 68);
                DrawSoccerPitchH(c);
            } else {
                FitPitchToView(c, 7);
                DrawSoccerPitchV(c);
            }
            break;
        // Another category leaves the preview cleared, with no pitch on it.
        default: break;
        }
        panel.Picture1->update();
        panel.Picture2->update();
    }
}

void DrawPitchColours(const PitchPreviewPanel& panel, short category)
{
    previewLineWidths();
    gPitchView.gPitchOrientation = 0;
    for (short i = 0; i < 4; ++i) {
        // The loop index is itself the scheme number, and it has to be set before SetPitchColors.
        gPitchColorScheme = i;
        PictureCanvas& c = panel.Picture3[size_t(i)]->Canvas();
        SetPitchColors(c);
        c.Cls();
        TakePictureSizes(c);
        switch (category) {
        case 3: DrawBeachPitch(c); break;
        case 5: DrawFutsalPitch(c); break;
        case 8: DrawEightPitch(c); break;
        case 11:
            FitPitchToBox(panel.Picture3[0]->Canvas(), 105, 68);
            DrawSoccerPitchH(c);
            break;
        default: break;
        }
        panel.Picture3[size_t(i)]->update();
    }
    // The fourth choice is hidden for 3, 5 and 8 and shown for every other category.
    panel.Picture3[3]->setVisible(category == 11 || (category != 3 && category != 5 && category != 8));
    gPitchColorScheme = 2;
}

}  // namespace kv
