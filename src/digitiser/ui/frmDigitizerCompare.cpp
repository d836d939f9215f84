// The digitiser window: the two-picture comparison and the buttons that
// restart the correspondence and change the line colour.
#include "digitiser/ui/frmDigitizer.h"

#include "digitiser/ui/DigitizerLooks.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ui/HelpPanel.h"
#include "board/BoardState.h"
#include "board/Photo.h"
#include "board/PitchToolState.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/DigitizeRows.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "digitiser/DigitiserWork.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"

#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>

namespace kv {

using namespace digitizer_looks;

// ---- Two-picture comparison ---------------------------------------------------------------------------

void frmDigitizer::cmbGazo_Click(int index)
{
    // Until mLoaded is 1 a change in the lists is ignored, so the row, the coefficients and the
    // holders stay as they are.
    if (mLoaded != 1)
        return;
    const short row = RoundToShort(Val(cmbGazo[index]->currentText()));
    // Lists 0 and 1 both write entry 0 of mListRow and touch no picture. Lists 2 and 3 choose the
    // left and right rows of the comparison.
    if (index <= 1) {
        mListRow[0] = row;
        refreshButtons();
        return;
    }
    // A row outside 0 to 100 leaves before anything is stored, so the side keeps its former row,
    // coefficients and photo together.
    if (row < 0 || row > 100)
        return;
    mListRow[size_t(index)] = row;
    double* coef = index == 2 ? gLeftPitchToPicCoef : gRightPitchToPicCoef;
    // The eight coefficients lie in columns 9 to 16 of the row: i = 1 copies column 9 to coef[0],
    // i = 8 copies column 16 to coef[7]. pointDraw reads them later to place the dots on the
    // photo.
    for (int i = 1; i <= 8; ++i)
        coef[i - 1] = gDigitizeTbl[size_t(row)][size_t(i + 8)];
    PictureBox* holder = index == 2 ? Picture6 : Picture7;
    const QString path = Trim(gDigitizePicPath[size_t(row)]);
    // A stored photo that is gone or is no picture shows as an empty picture.
    if (!IsPhotoFile(path) || !LoadPhotoIntoHolder(holder->Canvas(), path))
        holder->SetPictureSize(1, 1);
    txtImgFl[index - 2]->setText(path);
    // Qt emits no change signal when a spin box or radio button is set to the value it already
    // has. With group 0 and the photo option already in force, the refresh therefore has to be
    // called directly.
    if (updNo1->value() == 0 && optPitchGazo34[0]->isChecked()) {
        Pic34Refresh();
        return;
    }
    updNo1->setValue(0);
    if (!optPitchGazo34[0]->isChecked())
        optPitchGazo34[0]->setChecked(true);
}

// Rebuilds both comparison pictures and their table rows. The background comes first and the dots
// after it, because each background pass clears the canvas. The distances come last, since they
// need the points of both sides.
void frmDigitizer::Pic34Refresh()
{
    if (optPitchGazo34[0]->isChecked()) {
        // Set before any dot is drawn: pointDraw reads this flag to decide whether a point goes
        // through the photo's coefficients or stays on the plain pitch.
        gCompareShowsPhoto = 1;
        Picture3->Canvas().SetBackColor(Qt::black);
        Pic34ImageSet(3, mListRow[2]);
        Picture4->Canvas().SetBackColor(Qt::black);
        Pic34ImageSet(4, mListRow[3]);
    } else {
        gCompareShowsPhoto = 0;
        gPitchColorScheme = 2;
        for (int side = 0; side <= 1; ++side) {
            // A side with no row chosen is skipped and keeps what it shows, unlike the photo
            // branch, where Pic34ImageSet clears the canvas even then.
            if (Trim(cmbGazo[2 + side]->currentText()).isEmpty())
                continue;
            PictureBox* p = side == 0 ? Picture3 : Picture4;
            p->Canvas().SetBackColor(QColor(0, 128, 0));
            p->Canvas().Cls();
            p->Canvas().ForeColor = Qt::white;
            PicturePitchDraw(p);
        }
    }
    // Row numbers run on from group to group, four to a group: group 0 shows 1 to 4, group 2 shows
    // 9 to 12.
    for (int k = 0; k <= 3; ++k) {
        lblNo2[k]->setText(QString::number(4 * mCompareGroup + k + 1));
        lblNo3[k]->setText(QString::number(4 * mCompareGroup + k + 1));
    }
    if (!Trim(cmbGazo[2]->currentText()).isEmpty()) {
        // The order matters: Point3DataGet fills the flags and coordinates for this row and group,
        // and the two calls after it rely on those flags.
        Point3DataGet(mListRow[2]);
        Point3PosDisp();
        Pic3PointDraw();
    }
    if (!Trim(cmbGazo[3]->currentText()).isEmpty()) {
        Point4DataGet(mListRow[3]);
        Point4PosDisp();
        Pic4PointDraw();
    }
    KyoriKakudoCalc34();
}

// Paints the photo held by Picture6 or Picture7 into the visible picture 3 or 4. The holder must
// already contain the photo of this row, which cmbGazo_Click sees to; the row itself gives only
// the placement and the source size.
void frmDigitizer::Pic34ImageSet(int picture, short row)
{
    if (picture != 3 && picture != 4)
        return;
    PictureBox* target = picture == 3 ? Picture3 : Picture4;
    PictureCanvas& c = target->Canvas();
    c.Cls();
    // Picture 3 belongs to list 2 and picture 4 to list 3, hence the minus one.
    if (!Trim(cmbGazo[picture - 1]->currentText()).isEmpty()) {
        const HalfPlacement h = HalfPlacementOf(row);
        const PictureCanvas& holder = (picture == 3 ? Picture6 : Picture7)->Canvas();
        const QImage& photo = holder.Image();
        // The stored source size is in the photo file's pixels; a photo held
        // reduced is cut in proportion.
        const int srcWidth = holder.HoldsReducedPhoto()
                                 ? int(std::lround(double(h.srcWidth) * photo.width() / holder.SourceWidth()))
                                 : h.srcWidth;
        // For example, a stored height of 1500 in a file 3000 high that is held 1000 high becomes
        // 500 held pixels.
        const int srcHeight = holder.HoldsReducedPhoto()
                                  ? int(std::lround(double(h.srcHeight) * photo.height() / holder.SourceHeight()))
                                  : h.srcHeight;
        // The test compares sizes in file pixels, before any reduction, so a reduced photo is not
        // cut merely for being smaller. A stored size of zero means the whole photo is used.
        const bool cut = h.srcWidth > 0 && h.srcHeight > 0
                         && (h.srcWidth != holder.SourceWidth() || h.srcHeight != holder.SourceHeight());
        // The cut keeps the top left corner of the photo and drops what lies to the right and
        // below.
        const QImage part = cut ? photo.copy(0, 0, srcWidth, srcHeight) : photo;
        c.PaintPicture(part, float(h.left), float(h.top), float(h.width), float(h.height));
    }
    if (c.Changed)
        c.Changed();
}

// These six are thin entries to shared code, where side 3 is the left picture and side 4 the right
// one.
void frmDigitizer::Point3DataGet(short row) { pointDataGet(3, row); }
void frmDigitizer::Point4DataGet(short row) { pointDataGet(4, row); }
void frmDigitizer::Point3PosDisp() { pointPosDispSide(3); }
void frmDigitizer::Point4PosDisp() { pointPosDispSide(4); }
void frmDigitizer::Pic3PointDraw() { pointDraw(3); }
void frmDigitizer::Pic4PointDraw() { pointDraw(4); }

// Copies the four point pairs of the current group into table rows: the first points go to rows 0
// to 3, the second points to rows 4 to 7. A row outside 0 to 100 leaves the earlier values
// standing.
void frmDigitizer::pointDataGet(int side, short row)
{
    if (row < 0 || row > 100)
        return;
    auto& xs = side == 3 ? mPoint3X : mPoint4X;
    auto& ys = side == 3 ? mPoint3Y : mPoint4Y;
    auto& set = side == 3 ? mPoint3Set : mPoint4Set;
    for (int k = 0; k <= 3; ++k) {
        const int slot = MeasuredSlot(mCompareGroup, k);
        const PlayerMotionRec& first = gTeam1Motion(slot, row);
        const PlayerMotionRec& second = gTeam2Motion(slot, row);
        set[size_t(k)] = first.dt023;
        xs[size_t(k)] = first.dt007;
        ys[size_t(k)] = first.dt008;
        set[size_t(k + 4)] = second.dt023;
        xs[size_t(k + 4)] = second.dt007;
        ys[size_t(k + 4)] = second.dt008;
    }
}

// Writes the positions from the arrays pointDataGet filled. A point whose flag is not 1 gets an
// empty label, so no stale position stays on show.
void frmDigitizer::pointPosDispSide(int side)
{
    const auto& xs = side == 3 ? mPoint3X : mPoint4X;
    const auto& ys = side == 3 ? mPoint3Y : mPoint4Y;
    const auto& set = side == 3 ? mPoint3Set : mPoint4Set;
    ControlArray<QLabel>& labels = side == 3 ? lblPos3 : lblPos4;
    for (int k = 0; k <= 3; ++k) {
        for (int row : {k, k + 4}) {
            const size_t r = size_t(row);
            labels[row]->setText(set[r] == 1 ? StringPointData(xs[r], ys[r]) : QString());
        }
        labels[k]->show();
        labels[k + 4]->show();
    }
}

// Draws the dots of one side over the finished background. The flags come from the arrays but the
// coordinates from the motion records, so pointDataGet must have run for the same row and group.
void frmDigitizer::pointDraw(int side)
{
    PictureCanvas& c = (side == 3 ? Picture3 : Picture4)->Canvas();
    const auto& set = side == 3 ? mPoint3Set : mPoint4Set;
    const short row = mListRow[side == 3 ? 2 : 3];
    if (row < 0 || row > 100)
        return;
    const double* coef = side == 3 ? gLeftPitchToPicCoef : gRightPitchToPicCoef;
    const auto& view = gDigitizeTbl[kDigitizePitchViewRow];
    const float s = float(view[28]);
    const float cx = float(view[29]);
    const float cy = float(view[30]);
    const float radius = float(CompareDotRadius(cmbMark->currentIndex()));
    c.FillStyle = PictureCanvas::FillSolid;
    c.ForeColor = Qt::black;
    for (int k = 0; k <= 3; ++k) {
        const int slot = MeasuredSlot(mCompareGroup, k);
        for (int tableRow : {k, k + 4}) {
            if (set[size_t(tableRow)] != 1)
                continue;
            const PlayerMotionRec& rec = tableRow < 4 ? gTeam1Motion(slot, row) : gTeam2Motion(slot, row);
            // Pitch coordinates become view coordinates by scale and origin, with y turned over
            // because the canvas counts downwards. With s = 6, cx = 400 and cy = 300, the point
            // (10, 5) lands at (460, 270).
            float px = s * rec.dt007 + cx;
            float py = cy - s * rec.dt008;
            // A point beyond the horizon of the photo's mapping has no dot.
            if (gCompareShowsPhoto == 1 && !MapThroughCoef(coef, px, py))
                continue;
            c.FillColor = kRowColors[tableRow];
            // The comparison pictures work at half the view's coordinates, so (460, 270) is drawn
            // at (230, 135). The halving must follow the photo mapping, which works on the full
            // coordinates.
            c.Circle(px / 2.0f, py / 2.0f, radius);
        }
    }
    // Puts the fill back to transparent, so that later shapes on this canvas are outlines again.
    c.FillStyle = PictureCanvas::FillTransparent;
    if (c.Changed)
        c.Changed();
}

// Clears the table and the flags but leaves the coordinates. That is enough, as the table's code
// uses a coordinate only where its flag is 1.
void frmDigitizer::Point34DispClear()
{
    for (int row = 0; row <= 7; ++row) {
        for (ControlArray<QLabel>* column : {&lblPos3, &lblPos4, &lblKyori2, &lblAngle2, &lblSpeed1, &lblSpeed2})
            (*column)[row]->setText(QString());
        mPoint3Set[size_t(row)] = 0;
        mPoint4Set[size_t(row)] = 0;
    }
}

// Each row measures from a point in the left photo to the same point in the right one. A row with
// only one of them set shows nothing.
void frmDigitizer::KyoriKakudoCalc34()
{
    for (int row = 0; row <= 7; ++row) {
        const size_t r = size_t(row);
        if (mPoint3Set[r] != 1 || mPoint4Set[r] != 1) {
            lblKyori2[row]->setText(QString());
            lblAngle2[row]->setText(QString());
            continue;
        }
        const PairMeasure m = MeasurePair(mPoint3X[r], mPoint3Y[r], mPoint4X[r], mPoint4Y[r]);
        lblKyori2[row]->setText(MeasureText(m.distance));
        lblAngle2[row]->setText(MeasureText(m.angle));
    }
}

void frmDigitizer::KyoriSpeedCalc()
{
    // The time is checked once before the loop; when it is refused, the speeds already in the
    // table stay.
    const SpeedCheck time = CheckSpeedTime(txtByo->text());
    if (!time.ok) {
        MsgBox(time.message);
        return;
    }
    for (int row = 0; row <= 7; ++row) {
        const size_t r = size_t(row);
        if (mPoint3Set[r] != 1 || mPoint4Set[r] != 1) {
            lblSpeed1[row]->setText(QString());
            lblSpeed2[row]->setText(QString());
            continue;
        }
        // The distance is measured again from the stored coordinates, not read back from the
        // label's formatted text.
        const float d = MeasurePair(mPoint3X[r], mPoint3Y[r], mPoint4X[r], mPoint4Y[r]).distance;
        const SpeedTexts t = SpeedOf(d, time.seconds);
        lblSpeed1[row]->setText(t.kmh);
        lblSpeed2[row]->setText(t.hundred);
    }
}

void frmDigitizer::Command2_Click()
{
    if (!Trim(lblFile->text()).isEmpty())
        DigitizeModeSet(2);
}

// With a photo named, the correspondence mode is chosen anew through selectMode. Without one,
// option 1 is switched on unless it is on already. The buttons are refreshed either way.
void frmDigitizer::Command3_Click()
{
    if (!Trim(lblFile->text()).isEmpty())
        selectMode(2);
    else if (!OptionOn(optPitchGazo, 1))
        SetOption(optPitchGazo, 1, true);
    refreshButtons();
}

void frmDigitizer::Command4_Click()
{
    // A cancelled dialog returns no colour and keeps the old one; the redraw below runs all the
    // same.
    if (const std::optional<QColor> colour = Dialogs().Color(gPitchColors.gPitchLineColor))
        gPitchColors.gPitchLineColor = *colour;
    PictureCanvas& pitch = Picture1->Canvas();
    pitch.Cls();
    // The photo goes down before the pitch, otherwise it would cover the lines. It is painted only
    // while one is loaded and fraGazo is visible.
    if (!gPicPath.isEmpty() && fraGazo->isVisible())
        paintPhoto(pitch);
    PicturePitchDraw(Picture1);
}

}  // namespace kv
