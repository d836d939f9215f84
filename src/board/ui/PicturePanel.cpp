/*
 * Runs the board's picture management panel, which covers the window while the photos of the
 * working range are listed, previewed and removed. A choice in the list gives a point; that
 * point's path loads a photo into Picture2's canvas, and the preview in Picture5 is painted from
 * there. Zoom and position live in gPicPlacement and gPhotoPreviewPos, and each change of them
 * ends in DrawBackgroundImage. ShowImagePanel disables the board's bars, so every way out has to
 * pass through LoadKeyPositionImage, which enables them again.
 */
#include "board/ui/PicturePanel.h"

#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "board/DigitizeRows.h"
#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "board/Photo.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "board/PictureList.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoPanel.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

namespace kv {

namespace {

const QString kStrategy = QStringLiteral("frmSimpleTboard");

BoardForm* Board()
{
    return gBoardForm;
}

bool OnStrategyBoard()
{
    return gActiveFormName == kStrategy;
}

// The canvas that holds the loaded photo. Without a board or Picture2 the callers still get a
// valid reference, a one-pixel canvas that no control shows.
PictureCanvas& Holder()
{
    static PictureCanvas fallback(1, 1);
    BoardForm* b = Board();
    return b && b->Picture2 ? b->Picture2->Canvas() : fallback;
}

QComboBox* List()
{
    BoardForm* b = Board();
    return b ? b->cmbGazo.At(0) : nullptr;
}

// The text of a point: the point number, on the strategy board the
// placement number within the tactic.
QString PointCaption(short point)
{
    // On the strategy board the first point of the range counts as 1: with gStartPoint 20, point
    // 23 is shown as "4".
    if (OnStrategyBoard())
        return QString::number(point - gStartPoint + 1);
    return QString::number(point);
}

QString PointLabel(short point)
{
    if (OnStrategyBoard())
        return PointCaption(point) + QStringLiteral("配置");
    return QString::number(point);
}

// Refills the list and returns the number of photos. The point goes in as item data because the
// caption on the strategy board is not the point number. Nothing is chosen afterwards, and the
// handlers treat index -1 as nothing to do.
int FillList()
{
    QComboBox* list = List();
    const std::vector<short> points = PhotoListPoints();
    if (list) {
        list->clear();
        for (short p : points)
            list->addItem(PointCaption(p), int(p));
        list->setCurrentIndex(-1);
    }
    return int(points.size());
}

// Needs a board: the callers have checked it. Controls the board lacks are skipped.
void EnablePanels(bool enabled)
{
    BoardForm* b = Board();
    for (QWidget* w : {static_cast<QWidget*>(b->Frame1), static_cast<QWidget*>(b->fraPlayerDisp),
                       static_cast<QWidget*>(b->fraSlider), static_cast<QWidget*>(b->fraGazo)})
        if (w)
            w->setEnabled(enabled);
}

void SetPointLabels(const QString& text)
{
    BoardForm* b = Board();
    for (int i = 0; i <= 1; ++i)
        if (QLabel* l = b->lblGpos.At(i))
            l->setText(text);
}

void ClearPreview()
{
    BoardForm* b = Board();
    if (b->Picture5)
        b->Picture5->Canvas().Cls();
}

}  // namespace

void ConnectPicturePanelControls(BoardForm* b)
{
    if (!b)
        return;
    // activated comes only from a choice by the user, so clearing and refilling the list in
    // FillList does not start a preview.
    if (QComboBox* list = b->cmbGazo.At(0))
        QObject::connect(list, &QComboBox::activated, list, [] { BoardEvent([] { PhotoChoiceClick(); }); });
    // valueChanged also comes when code sets the scroll bar, so that redraws the preview too.
    if (b->hsPicSize)
        QObject::connect(b->hsPicSize, &QScrollBar::valueChanged, b->hsPicSize, [] { BoardEvent([] { PicSizeChange(); }); });
}

void ShowImagePanel()
{
    BoardForm* b = Board();
    if (!b)
        return;
    if (b->Frame7) {
        // The panel covers the whole window, so that no end of the bars under
        // it shows beside or below it; its bar spans it.
        if (QWidget* form = b->Frame7->parentWidget())
            b->Frame7->setGeometry(form->rect());
        if (b->fraImage) {
            b->fraImage->setGeometry(0, 0, b->Frame7->width(), b->fraImage->height());
            b->fraImage->raise();
        }
    }
    if (b->Frame7) {
        b->Frame7->raise();
        b->Frame7->show();
    }
    if (b->Picture1)
        b->Picture1->hide();
    if (b->fraCursor)
        b->fraCursor->hide();
    // The bars stay disabled until LoadKeyPositionImage runs.
    EnablePanels(false);
    FillList();
    // The scroll bar counts in tenths: value 15 is zoom 1.5. A board without it shows the photo at
    // zoom 1.
    gPicPlacement.zoom = b->hsPicSize ? float(b->hsPicSize->value()) / 10.0f : 1.0f;
    DrawBackgroundImage();
}

void DrawBackgroundImage()
{
    BoardForm* b = Board();
    if (!b || !b->Picture5 || gPicPath.isEmpty())
        return;
    const PicPlacement& p = gPicPlacement;
    // The box is worked out from the photo's own size, the zoom and the position fractions. It
    // gives both the place of the preview on the panel and the offset of the photo inside the
    // preview.
    const PreviewBox box = BackgroundPreviewBox(p.srcWidth, p.srcHeight, p.zoom, gPhotoPreviewPos.x, gPhotoPreviewPos.y);
    // Sideways the preview moves only while the photo is wider than its box;
    // up and down the box always has room to move.
    for (int i : {2, 3})
        if (auto* step = b->Frame7 ? b->Frame7->findChild<QPushButton*>(QStringLiteral("btnGazoMove_%1").arg(i)) : nullptr)
            step->setEnabled(box.photoWidth > kPreviewMinWidth);
    PictureBox* preview = b->Picture5;
    preview->SetPictureSize(box.width, box.height);
    preview->Canvas().Cls();
    preview->move(box.left, box.top);
    preview->show();
    preview->Canvas().PaintPicture(PhotoForSize(Holder(), box.photoWidth, box.photoHeight), float(box.photoX),
                                   float(box.photoY), float(box.photoWidth), float(box.photoHeight));
    KeepPhotoWaitUntilShown(preview->Canvas());
}

// Shows the photo of a point at its first size, ignoring zoom and position. If the photo cannot be
// loaded, gPhotoLoadedPoint, the placement and the old preview stay as they were.
void GazoPreviewShow(short point)
{
    BoardForm* b = Board();
    if (!b || point < 0 || point > 100)
        return;
    if (!LoadPhotoIntoHolder(Holder(), Trim(gDigitizePicPath[point])))
        return;
    gPhotoLoadedPoint = point;
    const int w = Holder().SourceWidth(), h = Holder().SourceHeight();
    // The preview and the zoom and position controls work on this photo's own size.
    PicPlacement& pl = gPicPlacement;
    pl.srcWidth = static_cast<short>(w);
    pl.srcHeight = static_cast<short>(h);
    pl.digitiserSrcWidth = pl.srcWidth;
    pl.digitiserSrcHeight = pl.srcHeight;
    // A height of 0 gives aspect 0 instead of a division by zero; 1200 by 800 gives 1.5.
    pl.aspect = h != 0 ? float(w) / float(h) : 0.0f;
    const int wp = ChosenPreviewWidth(w, h);
    if (PictureBox* preview = b->Picture5) {
        const int panelWidth = b->Frame7 ? b->Frame7->width() : kPreviewMinWidth;
        const int top = b->fraImage ? b->fraImage->y() + b->fraImage->height() : kPreviewTop;
        preview->SetPictureSize(wp, kPreviewChosenHeight);
        preview->Canvas().Cls();
        // Centred across the panel, directly below its bar: a 600 wide preview on a 1000 wide
        // panel starts at 200.
        preview->move((panelWidth - wp) / 2, top);
        preview->show();
        preview->Canvas().PaintPicture(PhotoForSize(Holder(), wp, kPreviewChosenHeight), 0.0f, 0.0f, float(wp),
                                       float(kPreviewChosenHeight));
        KeepPhotoWaitUntilShown(preview->Canvas());
    }
}

// Leaves the panel and brings the pitch back. The photo of gPhotoPoint is loaded first if the
// canvas holds another point's; gPhotoLoadedPoint follows only when that load succeeds, so it
// keeps naming the photo really held.
void LoadKeyPositionImage()
{
    BoardForm* b = Board();
    if (!b)
        return;
    if (gPhotoPoint >= 0 && gPhotoPoint <= 100 && gPhotoPoint != gPhotoLoadedPoint) {
        const QString path = Trim(gDigitizePicPath[gPhotoPoint]);
        if (!path.isEmpty() && LoadPhotoIntoHolder(Holder(), path))
            gPhotoLoadedPoint = gPhotoPoint;
    }
    if (b->Picture1)
        b->Picture1->show();
    // The read-out comes back with the pitch when it has a position to show.
    if (b->fraCursor && b->lblTate && !b->lblTate->text().isEmpty())
        b->fraCursor->show();
    if (b->Frame7)
        b->Frame7->hide();
    EnablePanels(true);
}

// Only index 3 acts, and only with an entry chosen. The result of RemovePointPhoto decides what
// the labels, the preview and the placement option show next.
void GazoListSet(short index)
{
    BoardForm* b = Board();
    QComboBox* list = List();
    if (!b || index != 3 || !list || list->currentIndex() < 0)
        return;
    // Read before FillList below, which clears the entries and their points.
    const short p = static_cast<short>(list->currentData().toInt());
    static PictureCanvas noPitch(1, 1);
    PictureCanvas& pitch = b->Picture1 ? b->Picture1->Canvas() : noPitch;
    const PhotoRemoval result = RemovePointPhoto(p, pitch, Holder());
    FillList();
    switch (result) {
    case PhotoRemoval::PhotoInUse: {
        const short r = RoundToShort(gDigitizeTbl[gCurrentPoint][0]);
        SetPointLabels(PointLabel(r));
        if (b->lblGazoFile)
            b->lblGazoFile->setText(gPicPath);
        DrawBackgroundImage();
        break;
    }
    case PhotoRemoval::NoPhotoHere:
        SetPointLabels(QString());
        if (b->lblGazoFile)
            b->lblGazoFile->clear();
        ClearPreview();
        SetOption(b->optPitchGazo, 1, true);
        break;
    // With no photo left there is nothing to manage, so the panel closes as well.
    case PhotoRemoval::NoneLeft:
        SetPointLabels(QString());
        if (b->lblGazoFile)
            b->lblGazoFile->clear();
        ClearPreview();
        SetOption(b->optPitchGazo, 1, true);
        LoadKeyPositionImage();
        break;
    case PhotoRemoval::NothingChosen: break;
    }
}

void ImagePanelButtonClick(QLabel* lblDigitizeCtrl)
{
    BoardForm* b = Board();
    if (!b)
        return;
    // isHidden looks at the panel's own state, so a second click closes it again even if its
    // window is not visible at that moment.
    if (b->Frame7 && !b->Frame7->isHidden()) {
        LoadKeyPositionImage();
        return;
    }
    if (lblDigitizeCtrl)
        lblDigitizeCtrl->setText(Trim(gDigitizeFilePath));
    ShowImagePanel();
}

// Without a digitise file nothing happens. Otherwise the management panel is left first, which
// enables the bars, and then the photo panel under it closes.
void DigitizeDeleteClick()
{
    if (Trim(gDigitizeFilePath).isEmpty())
        return;
    DigitizeFileDelete(gDigitizeFilePath);
    LoadKeyPositionImage();
    GazoPanelOpen(1);
}

void PhotoChoiceClick()
{
    BoardForm* b = Board();
    QComboBox* list = List();
    if (!b || !list || list->currentIndex() < 0 || Trim(list->currentText()).isEmpty())
        return;
    const short point = static_cast<short>(list->currentData().toInt());
    if (QLabel* l = b->lblGpos.At(1))
        l->setText(PointLabel(point));
    // LoadKeyPositionImage compares this point with gPhotoLoadedPoint, so a choice whose photo
    // failed to load here is tried again on closing.
    gPhotoPoint = point;
    GazoPreviewShow(point);
}

void PicSizeChange()
{
    BoardForm* b = Board();
    if (!b || !b->hsPicSize)
        return;
    gPicPlacement.zoom = float(b->hsPicSize->value()) / 10.0f;
    DrawBackgroundImage();
}

// Moves the preview position by a tenth: 0 and 1 change y, 2 and 3 change x. Any other index
// returns without a redraw.
void PreviewMoveClick(short index)
{
    switch (index) {
    case 0: gPhotoPreviewPos.y = StepPreviewFraction(gPhotoPreviewPos.y, -0.1f); break;
    case 1: gPhotoPreviewPos.y = StepPreviewFraction(gPhotoPreviewPos.y, 0.1f); break;
    case 2: gPhotoPreviewPos.x = StepPreviewFraction(gPhotoPreviewPos.x, -0.1f); break;
    case 3: gPhotoPreviewPos.x = StepPreviewFraction(gPhotoPreviewPos.x, 0.1f); break;
    default: return;
    }
    DrawBackgroundImage();
}

}  // namespace kv
