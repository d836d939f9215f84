// The digitiser window: measured-point markers, pictures kept by point,
// setting files and the paging of the pairs.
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
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/PhotoChild.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"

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

// ---- Measured-point markers -------------------------------------------------------------------------

void frmDigitizer::PointMarkerSize()
{
    // The side is odd, so a marker has a true centre pixel: a radius of 5 gives 11 pixels with the
    // centre at offset 5. pointDrag and pointShow rely on this when they subtract mMarkerRadius
    // from a point to get the marker's corner.
    const int side = 2 * mMarkerRadius + 1;
    for (int k = 0; k <= 3; ++k) {
        lblPnt1[k]->resize(side, side);
        lblPnt2[k]->resize(side, side);
    }
}

// Puts the four pairs back in their waiting row, 60 pixels for each pair with the second marker 30
// to the right of the first: pair 2 waits at mMarkerParkLeft + 120 and + 150. pointShow repeats
// the same 60 and 30, so the two must change together. The measured values are not touched here;
// ClearDigitizeData does that.
void frmDigitizer::PointMarkerPark()
{
    for (int k = 0; k <= 3; ++k) {
        const int left = mMarkerParkLeft + 60 * k;
        lblPnt1[k]->move(left, mMarkerParkTop);
        lblPnt2[k]->move(left + 30, mMarkerParkTop);
        // A line ends at the marker centres, not at their corners, hence the added radius.
        linKyori[k]->SetEnds(float(left + mMarkerRadius), float(mMarkerParkTop + mMarkerRadius),
                             float(left + 30 + mMarkerRadius), float(mMarkerParkTop + mMarkerRadius));
        lblPos1[k]->setText(QString());
        lblPos2[k]->setText(QString());
        // Unticked before it is hidden, so that the box comes back unticked when PointShowProc
        // shows it again for a complete pair.
        chkKyori[k]->setChecked(false);
        chkKyori[k]->hide();
        lblKyori[k]->setText(QString());
        lblAngle[k]->setText(QString());
        lblKyori[k]->hide();
        lblAngle[k]->hide();
    }
}

// Hides markers and lines only. The check boxes, the texts and the measured values keep their
// state.
void frmDigitizer::HidePointLine()
{
    for (int k = 0; k <= 3; ++k) {
        lblPnt1[k]->hide();
        lblPnt2[k]->hide();
    }
    for (int k = 0; k <= 3; ++k)
        linKyori[k]->hide();
}

// Shows the markers only. Whether a line is seen is left to chkKyori_Click, pointShow and
// HidePointLine.
void frmDigitizer::ShowPoint()
{
    for (int k = 0; k <= 3; ++k) {
        lblPnt1[k]->show();
        lblPnt2[k]->show();
    }
}

// Places both markers of each pair from the stored coordinates, then offers the distance box for a
// pair whose two points are both set, as a single point has no distance or angle.
void frmDigitizer::PointShowProc()
{
    for (int k = 0; k <= 3; ++k) {
        Point1Show(k);
        Point2Show(k);
        if (mPoint1Set[size_t(k)] == 1 && mPoint2Set[size_t(k)] == 1)
            chkKyori[k]->show();
    }
}

// Counterpart of PitchChangeOff: the two must cover the same three controls, or one of them would
// stay locked.
void frmDigitizer::PitchChangeOn()
{
    hsPitchSize->setEnabled(true);
    optPitchDisp[0]->setEnabled(true);
    optPitchDisp[1]->setEnabled(true);
}

void frmDigitizer::PitchChangeOff()
{
    hsPitchSize->setEnabled(false);
    optPitchDisp[0]->setEnabled(false);
    optPitchDisp[1]->setEnabled(false);
}

// Empties the four pairs of the page on show, not the shared records that PointGroupStore fills.
// The flags count more than the zeros: a point measured at 0, 0 is valid, and only its flag of 1
// tells it from a point never placed.
void frmDigitizer::ClearDigitizeData()
{
    mPoint1X.fill(0.0f);
    mPoint1Y.fill(0.0f);
    mPoint2X.fill(0.0f);
    mPoint2Y.fill(0.0f);
    mPoint1Set.fill(0);
    mPoint2Set.fill(0);
}

// ---- Measured points -----------------------------------------------------------------------------------

void frmDigitizer::Point1Drag(float x, float y) { pointDrag(1, x, y); }
void frmDigitizer::Point2Drag(float x, float y) { pointDrag(2, x, y); }
void frmDigitizer::Point1Show(int i) { pointShow(1, i); }
void frmDigitizer::Point2Show(int i) { pointShow(2, i); }
void frmDigitizer::Point1PosDisp(int i, float X, float Y) { pointPosDisp(1, i, X, Y); }
void frmDigitizer::Point2PosDisp(int i, float X, float Y) { pointPosDisp(2, i, X, Y); }

// Ends the drag of a marker and turns the drop into pitch coordinates. On a photo the drop first
// goes through gPicToPitchCoef to a pixel of the drawn pitch; then origin and scale are taken out.
// With a scale of 8 and the origin at 40, 600, a drop at 120, 200 gives X = (120 - 40) / 8 = 10
// and Y = (600 - 200) / 8 = 50. Y is turned round because pixels count downwards and the pitch
// upwards.
void frmDigitizer::pointDrag(int which, float x, float y)
{
    if (gHandleDrag != 10)
        return;
    const int k = which == 1 ? gPoint1DragIndex : gPoint2DragIndex;
    // The index comes from shared drag state, so it is checked before it reaches the four-element
    // arrays.
    if (k < 0 || k > 3)
        return;
    PieceLabel* marker = (which == 1 ? lblPnt1 : lblPnt2)[k];
    // x and y are relative to the marker's own corner, so the corner is added to get a place on
    // the picture.
    float px = float(marker->x()) + x;
    float py = float(marker->y()) + y;
    // Marker and line are placed while px and py are still picture pixels. The mapping below
    // rewrites both variables, so this step cannot move after it.
    marker->move(RoundToInt(px - mMarkerRadius), RoundToInt(py - mMarkerRadius));
    // Only the end that belongs to the dragged marker moves; the other end is read back from the
    // line itself.
    LineControl* line = linKyori[k];
    if (which == 1)
        line->SetEnds(px, py, line->X2(), line->Y2());
    else
        line->SetEnds(line->X1(), line->Y1(), px, py);
    // A drop beyond the horizon of the photo's mapping is no place on the
    // pitch: the point keeps its last place.
    if (gPhotoMode == 1 && !MapThroughCoef(gPicToPitchCoef.data(), px, py))
        return;
    const PitchView& v = gPitchView;
    // Before a pitch has been fitted the scale can be 0. The stored point is then left alone
    // rather than divided by zero.
    if (v.gPitchScale == 0.0f)
        return;
    const float X = (px - v.gOriginX) / v.gPitchScale;
    const float Y = (v.gOriginY - py) / v.gPitchScale;
    const size_t i = size_t(k);
    if (which == 1) {
        mPoint1X[i] = X;
        mPoint1Y[i] = Y;
        mPoint1Set[i] = 1;
    } else {
        mPoint2X[i] = X;
        mPoint2Y[i] = Y;
        mPoint2Set[i] = 1;
    }
    // The flag must already be 1 at this point: pointPosDisp writes a text only for a set point,
    // and KyoriKakudoCalc measures only a pair with both flags at 1.
    pointPosDisp(which, k, X, Y);
    KyoriKakudoCalc(k);
}

// The way back from pointDrag: X = 10, Y = 50 with a scale of 8 and the origin at 40, 600 gives
// pixel 120, 200. In photo mode that pixel of the drawn pitch is then mapped through
// gPitchToPicCoef to its place on the photo.
void frmDigitizer::pointShow(int which, int i)
{
    const size_t k = size_t(i);
    PieceLabel* marker = (which == 1 ? lblPnt1 : lblPnt2)[i];
    const bool set = (which == 1 ? mPoint1Set[k] : mPoint2Set[k]) == 1;
    const PitchView& v = gPitchView;
    float px = v.gPitchScale * (which == 1 ? mPoint1X[k] : mPoint2X[k]) + v.gOriginX;
    float py = v.gOriginY - v.gPitchScale * (which == 1 ? mPoint1Y[k] : mPoint2Y[k]);
    // An unset point is never sent through the mapping, as the test stops at the flag. A set point
    // with no place on the photo is parked too, but its stored values stay, so it can appear again
    // under another mapping. The line goes because one of its ends is missing.
    if (!set || (gPhotoMode == 1 && !MapThroughCoef(gPitchToPicCoef.data(), px, py))) {
        marker->move(mMarkerParkLeft + 60 * i + (which == 1 ? 0 : 30), mMarkerParkTop);
        linKyori[i]->hide();
        return;
    }
    LineControl* line = linKyori[i];
    if (which == 1)
        line->SetEnds(px, py, line->X2(), line->Y2());
    else
        line->SetEnds(line->X1(), line->Y1(), px, py);
    marker->move(RoundToInt(px - mMarkerRadius), RoundToInt(py - mMarkerRadius));
}

// The read-out takes X and Y even for an unset point, while the label beside the pair stays empty
// for one. PointGroupRestore calls this for all eight points, so the read-out then ends on the
// second point of the last pair.
void frmDigitizer::pointPosDisp(int which, int i, float X, float Y)
{
    setReadout(PositionYoko(X), PositionTate(Y));
    const bool set = (which == 1 ? mPoint1Set[size_t(i)] : mPoint2Set[size_t(i)]) == 1;
    (which == 1 ? lblPos1 : lblPos2)[i]->setText(set ? StringPointData(X, Y) : QString());
}

// Keeps the texts up to date even while they are hidden, so that ticking the box needs no
// calculation. A pair with a missing point gets empty texts, which also removes the figures of the
// page shown before.
void frmDigitizer::KyoriKakudoCalc(int i)
{
    const size_t k = size_t(i);
    if (mPoint1Set[k] != 1 || mPoint2Set[k] != 1) {
        lblKyori[i]->setText(QString());
        lblAngle[i]->setText(QString());
        return;
    }
    const PairMeasure m = MeasurePair(mPoint1X[k], mPoint1Y[k], mPoint2X[k], mPoint2Y[k]);
    lblKyori[i]->setText(MeasureText(m.distance));
    lblAngle[i]->setText(MeasureText(m.angle));
}

// Changes visibility only; the texts come from KyoriKakudoCalc and the ends of the line from
// pointDrag and pointShow.
void frmDigitizer::chkKyori_Click(int i)
{
    const bool on = chkKyori[i]->isChecked();
    lblKyori[i]->setVisible(on);
    lblAngle[i]->setVisible(on);
    linKyori[i]->setVisible(on);
}

// ---- Pictures by point, setting files, groups -----------------------------------------------------

void frmDigitizer::refreshButtons()
{
    // Works out each button from the lists and the file label as they are now, so it has to run
    // again after any change of a selection, of lblFile or of m_settingFile.
    const bool photo = !Trim(lblFile->text()).isEmpty();
    btnSave[0]->setEnabled(cmbGazo[0]->currentIndex() >= 0);
    // "登録" again puts the photo on show in place of the row's: without one
    // it would only take the row's photo away.
    btnSave[1]->setEnabled(cmbGazo[1]->currentIndex() >= 0 && photo);
    for (int i = 2; i <= 3; ++i)
        btnSave[i]->setEnabled(cmbGazo[1]->currentIndex() >= 0);
    btnSettingFile[2]->setEnabled(!m_settingFile.isEmpty());
    Command2->setEnabled(photo);
    // Without a photo the button is still on unless optPitchGazo 1 is the chosen option.
    Command3->setEnabled(photo || !OptionOn(optPitchGazo, 1));
}

// Storing or forgetting a photo moves a row from one list to the other, so both are filled again
// together.
void frmDigitizer::listRefresh()
{
    cmbGazo[0]->clear();
    cmbGazo[0]->addItems(RowsWithoutPhoto());
    // Qt selects the first entry when an empty combo box is filled. Going back to -1 keeps the
    // store, load and delete buttons off until the user has chosen a row.
    cmbGazo[0]->setCurrentIndex(-1);
    cmbGazo[1]->clear();
    cmbGazo[1]->addItems(RowsWithPhoto());
    cmbGazo[1]->setCurrentIndex(-1);
    refreshButtons();
}

// Buttons 0 and 1 store the work on show under a row, 0 for a row without a photo and 1 for a row
// that has one; 2 loads a row and 3 forgets its photo. Each case tests its selection again and
// returns with nothing changed when there is none.
void frmDigitizer::btnSave_Click(int index)
{
    switch (index) {
    case 0:
    case 1: {
        QComboBox* list = cmbGazo[index];
        if (list->currentIndex() < 0 || (index == 1 && Trim(lblFile->text()).isEmpty()))
            return;
        // The pairs on show live in the window's arrays until they are paged. They go into the
        // shared records first, because SavePointData is given nothing but the row number.
        PointGroupStore(mPointGroup);
        mListRow[0] = RoundToShort(Val(list->currentText()));
        gDigitizeRow = mListRow[0];
        DigitizeRowSave(gDigitizeRow);
        NoteKeptRowsKind();
        SavePointData(gDigitizeRow);
        lblGazoNo->setText(QString::number(gDigitizeRow));
        // A row that has just got its photo leaves list 0 for list 1. It is chosen there by its
        // text, and the buttons are worked out once more because listRefresh did so while nothing
        // was selected.
        if (index == 0) {
            listRefresh();
            cmbGazo[1]->setCurrentIndex(cmbGazo[1]->findText(QString::number(gDigitizeRow)));
            refreshButtons();
        }
        break;
    }
    case 2: {
        if (cmbGazo[1]->currentIndex() < 0)
            return;
        const short row = RoundToShort(Val(cmbGazo[1]->currentText()));
        // Rows run from 0 to 100; the number indexes gDigitizePicPath below.
        if (row < 0 || row > 100)
            return;
        // A stored photo that is gone or is no picture is not loaded: the
        // user is told, and the work on show stays as it was.
        const QString path = gDigitizePicPath[size_t(row)];
        if (!IsPhotoFile(Trim(path))) {
            MsgBox(PhotoRefusalMessage(PhotoRefusal::Unreadable));
            return;
        }
        if (!LoadPhotoIntoHolder(Picture2->Canvas(), Trim(path))) {
            MsgBox(PhotoRefusalMessage(LastPhotoLoadRefusal()));
            return;
        }
        // The row brings back the pitch it was measured on, by the one road
        // of a pitch change (it is the pitch in force unless the table was
        // filled elsewhere).
        if (!SamePitch(KeptRowsPitch(), PitchInForce()) && !changePitch(KeptRowsPitch(), false))
            return;
        // Old points, arrays and markers go before the row is loaded, so that nothing of the
        // former photo mixes with it. Nothing has been cleared on the returns above.
        ClearWorkPointData();
        ClearDigitizeData();
        PointMarkerPark();
        mListRow[0] = row;
        gDigitizeRow = row;
        DigitizeRowLoad(row);
        gPicPath = path;
        // The row's points have to be back before PointGroupRestore(0), which copies the first
        // page from the shared records into the window.
        RestorePointData(row);
        PictureCanvas& pitch = Picture1->Canvas();
        pitch.Cls();
        paintPhoto(pitch);
        gPicLoaded = 1;
        selectMode(0);
        // Set before PointGroupRestore(0), since pointShow sends the markers through the photo
        // mapping only in this mode.
        gPhotoMode = 1;
        PointGroupRestore(0);
        // Without the flag, a change of updNo from page 3 to 0 would make updNo_Change store the
        // pairs just restored for page 0 into the slots of page 3.
        m_pagingByCode = true;
        updNo->setValue(0);
        m_pagingByCode = false;
        // Set by hand as well, because setValue sends no signal when the box already stands at 0.
        mPointGroup = 0;
        mPrevPointGroup = 0;
        showPlacementPanel(true);
        for (int i = 0; i <= 3; ++i)
            optPitchGazo[i]->setEnabled(true);
        lblGazoNo->setText(QString::number(row));
        lblFile->setText(Trim(gPicPath));
        Command1->show();
        checkViewFollowsPhoto();
        ShowPoint();
        refreshButtons();
        break;
    }
    case 3: {
        // "削除" forgets the photo of the row chosen in the list.
        if (cmbGazo[1]->currentIndex() < 0)
            return;
        const short row = RoundToShort(Val(cmbGazo[1]->currentText()));
        if (row < 0 || row > 100)
            return;
        // Only the row's path is emptied; the picture file and the photo on show are not touched.
        gDigitizePicPath[size_t(row)].clear();
        listRefresh();
        break;
    }
    default: break;
    }
}

// Shared by reading and deleting a setting file: it empties the work on show but leaves the names
// and lists to the caller, which fills them differently in the two cases.
void frmDigitizer::settingFileClearing()
{
    for (int i = 0; i <= 1; ++i)
        txtImgFl[i]->clear();
    // Both stores are emptied, the shared point records and the window's own four pairs. Otherwise
    // the next paging would bring one back from the other.
    ClearWorkPointData();
    ClearDigitizeData();
    HidePointLine();
    for (PictureBox* p : {Picture1, Picture3, Picture4, Picture5}) {
        p->Canvas().Cls();
        // The hook may be unset, so it is tested before it is called.
        if (p->Canvas().Changed)
            p->Canvas().Changed();
    }
    // The photo on show goes with the work on it, as after a kind change:
    // clicks still running stop, the check view and its button go until a
    // photo is loaded again (a kept row's 読込み or 画像ファイル), and the
    // board shows the pitch in force rather than nothing.
    stopClicksForNewPhoto();
    forgetPhotoOnShow();
    drawPitchAfresh();
}

// Button 0 reads a setting file, 1 writes one and 2 deletes the one last read. For 0 and 1, a "No"
// or an empty path from the dialog returns with nothing changed.
void frmDigitizer::btnSettingFile_Click(int index)
{
    const QString filter = QStringLiteral("CSV (*.csv)");
    switch (index) {
    case 0: {
        if (MsgBox(SettingFileReadQuestion(), MsgButtons::YesNo) != MsgResult::Yes)
            return;
        const QString path = Trim(Dialogs().OpenFileName(QString(), gDigitizeDialogFolder, filter));
        if (path.isEmpty())
            return;
        // A refused file, or one that cannot be opened, leaves everything as
        // it was.
        try {
            if (!ReadSettingFile(path))
                return;
        } catch (const AppError& e) {
            ReportError(kUnit, e);
            MsgBox(SettingFileReadFailure(e));
            return;
        }
        // Runs only after a successful read. It must not drop the rows just read, as RowsWithPhoto
        // and KeptRowsPitch are asked for them below.
        settingFileClearing();
        gDigitizeFilePath = path;
        // This member, not gDigitizeFilePath, is what the delete case goes by and what
        // refreshButtons tests.
        m_settingFile = path;
        lblDigitizeFile->setText(QFileInfo(path).fileName());
        lblFile->clear();
        gPicPath.clear();
        lblGazoNo->clear();
        // The file's photos were measured on the pitch it keeps: that pitch
        // is drawn, and they stay with it.
        if (!RowsWithPhoto().isEmpty()) {
            const DigitiserPitch kept = KeptRowsPitch();
            if (!SamePitch(kept, PitchInForce()))
                changePitch(kept, false);
            NoteKeptRowsKind();
        }
        for (int i = 0; i <= 3; ++i)
            cmbGazo[i]->clear();
        // List 0 offers the rows still without a photo; list 1 and the two comparison lists offer
        // the rows that have one.
        cmbGazo[0]->addItems(RowsWithoutPhoto());
        const QStringList rows = RowsWithPhoto();
        for (int i = 1; i <= 3; ++i)
            cmbGazo[i]->addItems(rows);
        for (int i = 0; i <= 3; ++i)
            cmbGazo[i]->setCurrentIndex(-1);
        // A file read while the comparison is open brings the window back to the single photo. The
        // test avoids setting an option that is already on.
        if (!optGazo[0]->isChecked())
            optGazo[0]->setChecked(true);
        refreshButtons();
        break;
    }
    case 1: {
        if (MsgBox(SettingFileWriteQuestion(), MsgButtons::YesNo) != MsgResult::Yes)
            return;
        const QString path = Trim(Dialogs().SaveFileName(QString(), gDigitizeDialogFolder, filter));
        if (path.isEmpty())
            return;
        try {
            WriteSettingFile(path);
        } catch (const AppError& e) {
            ReportError(kUnit, e);
            MsgBox(SettingFileWriteFailure());
        }
        break;
    }
    case 2: {
        // Only the file the window names by name, which the question names
        // too: never one read before the window was opened again, nor the
        // digitise file of a scene loaded elsewhere.
        if (m_settingFile.isEmpty())
            return;
        DeleteSettingFile(m_settingFile);
        // Emptied before refreshButtons, which then switches the delete button off.
        m_settingFile.clear();
        cmbGazo[0]->clear();
        cmbGazo[1]->clear();
        gDigitizeFilePath.clear();
        lblDigitizeFile->setText(QStringLiteral("デジタイズ・データファイル"));
        lblFile->clear();
        gPicPath.clear();
        settingFileClearing();
        refreshButtons();
        break;
    }
    default: break;
    }
}

// Index 0 is the working view of one photo; any other index opens the comparison of two stored
// rows over it.
void frmDigitizer::optGazo_Click(int index)
{
    if (index == 0) {
        Frame1->show();
        fraGazo->setEnabled(true);
        Frame3->setEnabled(true);
        fraData->setEnabled(true);
        fraDataComp->hide();
        keepHelpInFront();
        PitchView& v = gPitchView;
        // pointDrag and pointShow convert with the origin and scale in gPitchView, so the view is
        // measured and fitted to Picture1 again on the return to this panel.
        v.gBoxWidth = float(kPictureWidth);
        v.gBoxHeight = float(kPictureHeight);
        v.gBoxScaleWidth = float(Picture1->Canvas().ScaleWidth());
        v.gBoxScaleHeight = float(Picture1->Canvas().ScaleHeight());
        // Each pitch kind has its own way of fitting; a kind not listed keeps the origin and scale
        // it has.
        switch (gPitchKind) {
        case 5: FitFutsalPitchH(); break;
        case 8: FitEightPitchH(); break;
        case 11: FitPitchToBox(Picture1->Canvas(), gPitchLength, gPitchWidth); break;
        case 2: {
            // The grid pitch has a fit of its own: its scale comes back by
            // drawing it once where no one sees it.
            PictureCanvas scratch(Picture1->Canvas().ScaleWidth(), Picture1->Canvas().ScaleHeight());
            DrawGridPitch(scratch);
            break;
        }
        default: break;
        }
        return;
    }
    // Filled at each opening, because rows may have been stored or deleted since the last one.
    // Both lists start with no choice.
    for (int i = 2; i <= 3; ++i) {
        cmbGazo[i]->clear();
        cmbGazo[i]->addItems(RowsWithPhoto());
        cmbGazo[i]->setCurrentIndex(-1);
    }
    clearComparison();
    Frame1->hide();
    // The comparison covers the photo panel, the picture-list panel and the
    // placement panel: none of them takes input while it is shown.
    fraGazo->setEnabled(false);
    Frame3->setEnabled(false);
    fraData->setEnabled(false);
    fraDataComp->move(0, 32);
    fraDataComp->raise();
    fraDataComp->show();
    keepHelpInFront();
}

// Index 1 pages the comparison, which only has to be drawn again. The other box pages the measured
// pairs: it already holds the new page when this runs, so the old one is known from
// mPrevPointGroup. Going from page 0 to 1 stores the arrays in group 0 and then reads group 1.
void frmDigitizer::updNo_Change(int index)
{
    if (index == 1) {
        mCompareGroup = static_cast<short>(updNo1->value());
        Pic34Refresh();
        return;
    }
    mPointGroup = static_cast<short>(updNo->value());
    if (!m_pagingByCode) {
        PointGroupStore(mPrevPointGroup);
        PointGroupRestore(mPointGroup);
    }
    // Kept in step even when the paging came from code, so that the next change by the user stores
    // to the right group.
    mPrevPointGroup = mPointGroup;
}

// The first points of a group go to gTeam1Current and the second points to gTeam2Current, at the
// same slot: dt023 takes the flag, dt007 X and dt008 Y. PointGroupRestore reads the same three
// members, so the two must change together.
void frmDigitizer::PointGroupStore(int group)
{
    for (int i = 0; i <= 3; ++i) {
        const int slot = MeasuredSlot(group, i);
        PlayerMotionRec& first = gTeam1Current[slot];
        PlayerMotionRec& second = gTeam2Current[slot];
        first.dt023 = mPoint1Set[size_t(i)];
        first.dt007 = mPoint1X[size_t(i)];
        first.dt008 = mPoint1Y[size_t(i)];
        second.dt023 = mPoint2Set[size_t(i)];
        second.dt007 = mPoint2X[size_t(i)];
        second.dt008 = mPoint2Y[size_t(i)];
    }
}

// Overwrites the window's arrays without keeping them, so a caller that still needs the page on
// show stores it first. All arrays are filled before anything is displayed, because the display
// methods read both points of a pair and their flags.
void frmDigitizer::PointGroupRestore(int group)
{
    for (int i = 0; i <= 3; ++i) {
        const int slot = MeasuredSlot(group, i);
        const PlayerMotionRec& first = gTeam1Current[slot];
        const PlayerMotionRec& second = gTeam2Current[slot];
        mPoint1Set[size_t(i)] = first.dt023;
        mPoint1X[size_t(i)] = first.dt007;
        mPoint1Y[size_t(i)] = first.dt008;
        mPoint2Set[size_t(i)] = second.dt023;
        mPoint2X[size_t(i)] = second.dt007;
        mPoint2Y[size_t(i)] = second.dt008;
    }
    for (int i = 0; i <= 3; ++i) {
        // The pair numbers run on from page to page: group 2 shows 4 * 2 + 0 + 1 = 9 up to 12.
        lblNo[i]->setText(QString::number(4 * group + i + 1));
        Point1PosDisp(i, mPoint1X[size_t(i)], mPoint1Y[size_t(i)]);
        Point2PosDisp(i, mPoint2X[size_t(i)], mPoint2Y[size_t(i)]);
    }
    for (int i = 0; i <= 3; ++i)
        KyoriKakudoCalc(i);
    PointShowProc();
}

}  // namespace kv
