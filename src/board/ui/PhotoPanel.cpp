/*
 * Runs the photo panel of the current board: loading a photo, matching it to the pitch and
 * switching between four placement modes. Buttons enter through GazoPanelOpen; the options enter
 * through OptPitchGazoClick, which passes the mode by PitchGazoModeSet to PitchGazoModeApply. The
 * photo is kept in the Picture2 canvas and painted from there onto Picture1. Check boxes and
 * options set from code fire the same handlers as the user, so gControlSetByCode tells those
 * handlers to hold back. Opening the panel saves the line width and marker settings that photo
 * work changes, and closing it puts them back.
 */
#include "board/ui/PhotoPanel.h"

#include "board/BoardState.h"
#include "board/DigitizeRows.h"
#include "board/PhotoMatch.h"
#include "board/ui/BoardForm.h"
#include "board/ui/BoardWork.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PositionReadout.h"
#include "board/ui/Overlays.h"
#include "board/ui/PhotoMatchBoard.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/MarkerState.h"
#include "board/Photo.h"
#include "render/PhotoChild.h"
#include "render/PhotoHeader.h"
#include "render/PhotoPlacement.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "store/StoreHooks.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "board/ui/PhotoControls.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "app/AppState.h"
#include "app/NavState.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace kv {

namespace {

const QString kViewer = QStringLiteral("frmAnimationPitch");
const QString kEditor = QStringLiteral("frmAnimationMake");
const QString kStrategy = QStringLiteral("frmSimpleTboard");

const QColor kNextPlace = ColorFromBgr(0x80C0FF);
const QColor kWhite(255, 255, 255);

const QString kPhotoFilter = QStringLiteral("画像ファイル(BMP,JPG,GIF) (*.bmp *.jpeg *.jpg *.gif)");

bool IsBoard(const QString& name)
{
    return gActiveFormName == name;
}

BoardForm* Board()
{
    return gBoardForm;
}

PictureCanvas* Pitch()
{
    BoardForm* b = Board();
    return b && b->Picture1 ? &b->Picture1->Canvas() : nullptr;
}

PictureCanvas& Holder()
{
    static PictureCanvas fallback(1, 1);
    BoardForm* b = Board();
    return b && b->Picture2 ? b->Picture2->Canvas() : fallback;
}

void SetText(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

void SetGposTexts(const QString& text)
{
    BoardForm* b = Board();
    for (int i = 0; i <= 1; ++i)
        if (QLabel* l = b->lblGpos.At(i))
            l->setText(text);
}

// The file label and the point labels name the photo kept for a point that
// the board shows, or nothing when it shows none.
void ShowPointPhotoTexts(bool shown)
{
    BoardForm* b = Board();
    SetText(b->lblGazoFile, shown ? gPicPath : QString());
    SetGposTexts(shown ? QString::number(gPhotoPoint) : QString());
}

// Selects option i of the placement modes from code: its handler runs even
// when the option was already selected.
void SelectPlacement(short i)
{
    BoardForm* b = Board();
    // toggled is emitted only on a change, so a selected option needs the direct call. While
    // gControlSetByCode is 1, either way stores the mode's values without applying them.
    if (OptionOn(b->optPitchGazo, i))
        OptPitchGazoClick(i);
    else
        SetOption(b->optPitchGazo, i, true);
}

// A check box set from code while its handler is told to do nothing.
void SetCheckQuietly(const ControlArray<QCheckBox>& boxes, int i, bool on)
{
    gControlSetByCode = 1;
    SetCheck(boxes, i, on);
    // Ends at 0 whatever the flag was before, so a caller that needs it to stay 1 must set it
    // again.
    gControlSetByCode = 0;
}

void ShowHelpPanel()
{
    BoardForm* b = Board();
    if (b->fraGazoFile) {
        b->fraGazoFile->raise();
        b->fraGazoFile->show();
    }
}

void SetInstructions()
{
    BoardForm* b = Board();
    if (b->txtTaiou)
        b->txtTaiou->setText(CalibInstructions());
    SetText(b->lblSagyo, CalibPromptFirst());
}

// While the photo is matched every click on the photo and the pitch belongs
// to the matching, so the photo bar, which lies over the pitch, steps aside
// and its opener waits; "中止", "完了" or a solved mapping end the matching
// and bring both back.
void SetPhotoBarAside(bool aside)
{
    BoardForm* b = Board();
    if (b->fraGazo) {
        // On the way back the bar returns only while the panel is open, so a mode applied with the
        // panel closed does not bring it up.
        if (aside) {
            b->fraGazo->hide();
        } else if (gPhotoPanelOpen == 1 && b->fraGazo->isHidden()) {
            b->fraGazo->raise();
            b->fraGazo->show();
            KeepReadoutClear();
        }
    }
    EnableElement(b->btnGazo, 0, !aside);
    // The bars the matching assistant lies over wait with it.
    if (!b->fraGazoFile)
        return;
    // geometry is relative to the parent, so only bars with the same parent can be compared. A bar
    // counts as covered when its centre lies inside the assistant, even if its ends stick out.
    const QRect assistant = b->fraGazoFile->geometry();
    for (QWidget* bar : {static_cast<QWidget*>(b->Frame1), static_cast<QWidget*>(b->fraPlayerDisp),
                         static_cast<QWidget*>(b->fraSlider)})
        if (bar && bar->parentWidget() == b->fraGazoFile->parentWidget() && assistant.contains(bar->geometry().center()))
            bar->setEnabled(!aside);
}

void PaintPhotoOnPitch()
{
    if (PictureCanvas* pitch = Pitch()) {
        pitch->Cls();
        PaintPhotoAtPlacement(*pitch, Holder());
    }
}

void DrawKindPitchOverPhoto()
{
    if (PictureCanvas* pitch = Pitch()) {
        // White lines of width 1 over the photo. The width is a global that stays at 1 afterwards;
        // GazoPanelClose restores the saved one.
        gLineWidths.gPitchLineWidth = 1;
        pitch->ForeColor = kWhite;
        DrawCategoryPitch(*pitch, gPhotoPitchKind);
    }
}

void RedrawPhotoWork()
{
    if (PictureCanvas* pitch = Pitch())
        PitchGazoDraw(*pitch, Holder());
}

void OpenPanel()
{
    BoardForm* b = Board();
    // Must be 1 before ShowCurrentFrame below, because GazoOfFrameShow returns at once while the
    // panel counts as closed.
    gPhotoPanelOpen = 1;
    PitchGazoClear();
    gPhotoPlacing = 1;
    // Kept for GazoPanelClose: drawing the pitch over a photo sets the line width, and
    // LoadPhotoFile sets the marker lists.
    gPhotoPanelSaved.pitchLineWidth = gLineWidths.gPitchLineWidth;
    gPhotoPanelSaved.markerStyle = gMarkerStyle;
    gPhotoPanelSaved.markerSizeChoice = gMarkerSizeChoice;

    HideOverlays();

    if (b->fraGazo && b->Form()) {
        // Flush with the right edge: a form 1000 wide and a bar 400 wide give 600. The top is set
        // further down, depending on the board.
        b->fraGazo->move(b->Form()->width() - b->fraGazo->width(), b->fraGazo->y());
        b->fraGazo->raise();
        b->fraGazo->show();
    }
    // The matching assistant over the bars above the pitch; the scene
    // editor's keeps its place at the foot of the pitch.
    if (b->fraGazoFile && !IsBoard(kEditor))
        b->fraGazoFile->move(0, IsBoard(kViewer) ? 37 : 32);
    if (IsBoard(kViewer) && b->chkLR)
        b->chkLR->setChecked(false);

    // Set directly as well, because unticking a box that is already clear runs no handler.
    gPitchView.gMirrorUD = 1;
    gPitchView.gFacingSign = 1;
    if (b->chkChange)
        b->chkChange->setChecked(false);
    SetOption(b->optPitch, 0, true);
    if (b->hsPitchSize)
        b->hsPitchSize->setValue(2);
    if (b->fraGazo)
        b->fraGazo->move(b->fraGazo->x(), IsBoard(kEditor) ? 112 : 0);
    KeepReadoutClear();
    if ((IsBoard(kViewer) || IsBoard(kStrategy)) && gGameCategory == 11 && b->cmbPitchType) {
        const int standard = b->cmbPitchType->findText(QStringLiteral("標準ピッチ"));
        if (standard >= 0)
            b->cmbPitchType->setCurrentIndex(standard);
    }

    // Mode 0 is only noted here, not applied: PitchGazoModeSet stores its values, skips the
    // drawing and lowers the flag. The drawing is left to ShowCurrentFrame below, once the
    // controls are ready.
    gControlSetByCode = 1;
    SelectPlacement(0);
    gControlSetByCode = 0;
    ShowElement(b->chkPitchDisp, 0, true);
    if (gGameCategory == 11) {
        ShowElement(b->chkShibame, 0, true);
        ShowElement(b->chkShibame, 1, true);
    }

    // Its first step shows the photo of the point (GazoOfFrameShow), so the
    // pieces are placed on it.
    ShowCurrentFrame();

    const bool shown = gPhotoRowLoaded != 0 && gPhotoInHolder != 0;
    ShowPointPhotoTexts(shown);
    if (shown)
        EnableElement(b->btnImage, 0, true);
}

void LoadPhotoFile()
{
    BoardForm* b = Board();
    const QString chosen = Dialogs().OpenFileName(QString(), gImageFolder, kPhotoFilter);
    if (Trim(chosen).isEmpty())
        return;
    gPicPath = chosen;
    gPhotoPathKnown = -1;
    // This flag and gPhotoInHolder are -1 for yes and 0 for no, so test them against 0 and not
    // against 1; gPicLoaded uses 1 for yes.
    gPhotoFileExists = IsPhotoFile(gPicPath) ? -1 : 0;
    GazoScroll(gPicPath);
    if (gPhotoInHolder == 0) {
        // No readable photo: the user is told, and it is as if nothing had
        // been chosen.
        gPicPath.clear();
        MsgBox(PhotoRefusalMessage(LastPhotoLoadRefusal()));
        return;
    }
    // Must be 1 before SelectPlacement(2), or OptPitchGazoClick refuses the matching mode.
    gPicLoaded = 1;
    gPhotoInHolder = -1;
    // The new photo has no matching until one is solved for it: the one in
    // force belongs to another photo, and no point keeps this one with it.
    gMatchedPhotoPath.clear();
    // The holder no longer holds the photo kept for a point: that one is
    // read again when it is shown.
    gPhotoLoadedPoint = -2;
    DrawKindPitchOverPhoto();

    SetOption(b->optPitchGazo, 0, false);
    SetOption(b->optPitchGazo, 1, false);
    SelectPlacement(2);

    // No mode can be chosen while the photo awaits its matching; a solved mapping or CancelOrDone
    // enables options again.
    for (int i = 0; i <= 3; ++i)
        EnableElement(b->optPitchGazo, i, false);
    EnableElement(b->btnImage, 0, true);
    if (b->cmbDisp)
        b->cmbDisp->setCurrentIndex(3);
    if (b->cmbSize)
        b->cmbSize->setCurrentIndex(1);

    SetText(b->lblGazoFile, gPicPath);
    CalibStatusShow();
    // Cleared so that CancelOrDone does not take the new photo for the one kept with the point,
    // and looks for that one instead.
    gPhotoRowFound = 0;
    gPhotoRowLoaded = 0;
    ShowHelpPanel();
    SetInstructions();
    gMarkMatching = 0;
    gPlainPitchShown = 1;
}

// Serves one button with two captions, 中止 and 完了. Four cases are tried in order: matching by marks
// is finished, a rerun matching falls back to the previous one, a kept photo returns after another
// was loaded over it, and otherwise only the plain pitch stays available.
void CancelOrDone()
{
    BoardForm* b = Board();
    if (gMarkMatching == 1) {
        // Nothing is solved here: each handle drag has already recomputed the mapping.
        gMarkMatching = 0;
        SelectPlacement(0);
        EnableElement(b->optPitchGazo, 0, true);
    } else if (gPhotoRowFound != 0 && gPhotoRowLoaded != 0) {
        // The matching in force before this one was started stays.
        RestoreMatchingInForce();
        SelectPlacement(0);
        EnableElement(b->optPitchGazo, 0, true);
    } else if (PointKeepsPhoto() && LoadPhotoOfPoint(Holder())) {
        // Another photo was loaded over the one kept for the point: the kept
        // photo comes back with its placement and its matching.
        ShowPointPhotoTexts(true);
        SelectPlacement(0);
        GazoOptionsShow();
        EnableElement(b->btnImage, 0, true);
    } else {
        // The stopped photo is left: the plain pitch shows.
        ShowPointPhotoTexts(false);
        SelectPlacement(1);
        // Leaves mode 1 as the only choice. GazoOfFrameShow takes a greyed option 0 as the sign of
        // this state and undoes it at a point that keeps a photo.
        for (int i : {0, 2, 3})
            EnableElement(b->optPitchGazo, i, false);
    }
    if (b->fraGazoFile)
        b->fraGazoFile->hide();
}

}  // namespace

// Two rows: with a row height of 20 the second starts at 2 * 4 + 20 = 28 and the bar is 3 * 4 + 2
// * 20 = 52 high. The wider row sets the width.
void LayOutPhotoBar(BoardForm* b, QWidget* caption, QWidget* turfLabel, int rowHeight)
{
    if (!b || !b->fraGazo)
        return;
    constexpr int kMargin = 4;
    // A wider gap between the two placement modes' groups.
    constexpr int kGroupGap = 12;
    int x = kMargin;
    if (caption)
        x = controls::PlacedRow({caption}, x, kMargin, rowHeight) + kMargin;
    // btnGazo 1 is laid in the row first so that its width counts towards the bar, then moved to
    // the right end.
    const int top = controls::PlacedRow({b->btnImage[0], b->btnGazo[2], b->optPitchGazo[2], b->optPitchGazo[3],
                                         b->btnGazo[1]},
                                        x, kMargin, rowHeight);
    const int secondRow = 2 * kMargin + rowHeight;
    x = controls::PlacedRow({b->optPitchGazo[1], b->chkPitchDisp[1], b->chkShibame[1]}, kMargin, secondRow, rowHeight);
    x = controls::PlacedRow({b->optPitchGazo[0], b->chkPitchDisp[0], b->chkShibame[0]}, x + kGroupGap, secondRow,
                            rowHeight);
    const int bottom = controls::PlacedRow({turfLabel, b->cmbShibame}, x + kGroupGap, secondRow, rowHeight);
    const int width = std::max(top, bottom) + kMargin;
    // "閉じる" at the right end of the bar.
    b->btnGazo[1]->move(width - kMargin - b->btnGazo[1]->width(), kMargin);
    b->fraGazo->resize(width, 3 * kMargin + 2 * rowHeight);
}

void ConnectPhotoControls(BoardForm* b)
{
    if (!b)
        return;
    for (int i = 0; i <= b->btnGazo.UBound(); ++i) {
        if (QPushButton* btn = b->btnGazo.At(i))
            QObject::connect(btn, &QPushButton::clicked, btn, [i] { BoardEvent([i] { GazoPanelOpen(static_cast<short>(i)); }); });
    }
    for (int i = 0; i <= 3; ++i) {
        if (QRadioButton* opt = b->optPitchGazo.At(i)) {
            // Switching options toggles two buttons, the one going off as well; only the one going
            // on runs the handler, so a change from 0 to 2 gives one call.
            QObject::connect(opt, &QRadioButton::toggled, opt, [i](bool checked) {
                if (checked)
                    BoardEvent([i] { OptPitchGazoClick(static_cast<short>(i)); });
            });
        }
    }
    for (int i = 0; i <= 1; ++i) {
        if (QCheckBox* c = b->chkPitchDisp.At(i))
            QObject::connect(c, &QCheckBox::toggled, c, [i] { BoardEvent([i] { ChkPitchDispClick(static_cast<short>(i)); }); });
        if (QCheckBox* c = b->chkShibame.At(i))
            QObject::connect(c, &QCheckBox::toggled, c, [i] { BoardEvent([i] { ChkShibameClick(static_cast<short>(i)); }); });
    }
    // activated comes from the user alone, unlike toggled, so setting this list from code runs no
    // handler.
    if (b->cmbShibame)
        QObject::connect(b->cmbShibame, &QComboBox::activated, b->cmbShibame, [] { BoardEvent([] { CmbShibameClick(); }); });
}

void GazoPanelOpen(short index)
{
    BoardForm* b = Board();
    if (!b)
        return;
    switch (index) {
    case 0:
        // A matching hides the bar too, but it also greys this button, so a hidden bar here means
        // a closed panel.
        if (b->fraGazo && !b->fraGazo->isHidden())
            GazoPanelClose();
        else
            OpenPanel();
        break;
    case 1: GazoPanelClose(); break;
    case 2: LoadPhotoFile(); break;
    case 4:
        // Starts the clicks over by calling the mode directly: a selected option 2 would not
        // toggle, and KeepMatchingInForce is not run a second time.
        CalibStatusShow();
        PitchGazoModeSet(2);
        break;
    case 5: CancelOrDone(); break;
    default: break;
    }
}

void GazoPanelClose()
{
    BoardForm* b = Board();
    if (!b)
        return;
    // The state is dropped first because clearing the boxes below runs their handlers, which
    // redraw the pitch.
    gPhotoPanelOpen = 0;
    gPhotoPlacing = 0;
    gPhotoMode = 0;
    gPicLoaded = 0;
    gPicPath.clear();
    gMatchedPhotoPath.clear();
    gPhotoPoint = -1;
    gPhotoLoadedPoint = -2;

    HideCorrespondenceMarks();
    SetCheck(b->chkPitchDisp, 0, false);
    SetCheck(b->chkShibame, 0, false);
    SetCheck(b->chkPitchDisp, 1, false);
    SetCheck(b->chkShibame, 1, false);
    for (QFrame* f : {b->fraGazo, b->fraGazoFile, b->Frame7})
        if (f)
            f->hide();
    EnableElement(b->btnImage, 0, false);
    EnableElement(b->btnGazo, 0, true);

    // Back before RedrawPitch, so the pitch is drawn with the settings from before the photo work.
    gLineWidths.gPitchLineWidth = gPhotoPanelSaved.pitchLineWidth;
    gMarkerSizeChoice = gPhotoPanelSaved.markerSizeChoice;
    gMarkerStyle = gPhotoPanelSaved.markerStyle;

    CalcScreenPositions();
    if (b->Picture1) {
        b->Picture1->show();
        RedrawPitch(b->Picture1->Canvas());
    }
    if (b->cmbSize)
        b->cmbSize->setCurrentIndex(gMarkerSizeChoice);
    if (b->cmbDisp)
        b->cmbDisp->setCurrentIndex(gMarkerStyle);
    ReadTeamVisibility();
    ShowOverlays();
}

// Reached through gScenePhotoWorkResetHook once InstallScenePhotoWorkReset has run.
// ForgetPhotoWork runs even when there is no board or the panel is closed.
void EndScenePhotoWork()
{
    BoardForm* b = Board();
    if (b && gPhotoPanelOpen == 1 && b->Form() && b->Form()->isVisible())
        GazoPanelClose();
    ForgetPhotoWork();
}

void KeepPhotoAtPoint(short point)
{
    BoardForm* b = Board();
    // isVisible is false while a matching keeps the bar aside, so a point is not saved halfway
    // through one.
    if (b && b->fraGazo && b->fraGazo->isVisible() && PhotoInUseIsMatched())
        DigitizeRowSave(point);
}

void InstallScenePhotoWorkReset() { gScenePhotoWorkResetHook = EndScenePhotoWork; }

void GazoScroll(const QString& path)
{
    BoardForm* b = Board();
    // After a failed load neither the placement nor the pitch picture is touched here.
    if (!GazoLoad(Holder(), path))
        return;
    PicPlacement& p = gPicPlacement;
    const int pw = b && b->Picture1 ? b->Picture1->Canvas().ScaleWidth() : kVisiblePitchWidth;
    const int ph = b && b->Picture1 ? b->Picture1->Canvas().ScaleHeight() : kVisiblePitchHeight;
    const QScrollBar* h = b ? b->HScroll1 : nullptr;
    const QScrollBar* v = b ? b->VScroll1 : nullptr;
    // A scroll bar that is hidden counts as size 0 and value 0, so an old value cannot shift the
    // photo.
    const bool hShown = h && !h->isHidden();
    const bool vShown = v && !v->isHidden();
    p.destX = PhotoDestinationStart(pw, p.destWidth, hShown, hShown ? h->width() : 0, hShown ? h->value() : 0);
    p.destY = PhotoDestinationStart(ph, p.destHeight, vShown, vShown ? v->height() : 0, vShown ? v->value() : 0);
    p.zoom = 1.0f;
    PaintPhotoOnPitch();
}

// Shows and starts the click sequence from its beginning; a refused or failed solve comes here
// too. Marks already set are wiped, so it must not be called just to refresh the display.
void CalibStatusShow()
{
    BoardForm* b = Board();
    if (!b)
        return;
    HideCorrespondenceMarks();
    for (int i = 1; i <= 4; ++i) {
        for (QLabel* l : {b->lblGazo.At(i), b->lblPitch.At(i)}) {
            SetText(l, QString());
            SetLabelBack(l, ButtonFaceColor());
        }
    }
    SetLabelBack(b->lblGazo.At(1), kNextPlace);
    // The clicks start again with the first place on the photo.
    SetText(b->lblSagyo, CalibPromptFirst());
    if (b->Label36)
        b->Label36->show();
    ShowElement(b->btnGazo, 4, true);
    ShowElement(b->btnGazo, 5, true);
    CalibStart();
}

void GazoOfFrameShow()
{
    BoardForm* b = Board();
    if (!b || gPhotoPanelOpen != 1)
        return;
    const bool hasPhoto = LoadPhotoOfPoint(Holder());
    EnableElement(b->optPitchGazo, 2, hasPhoto);
    EnableElement(b->optPitchGazo, 3, hasPhoto);
    if (hasPhoto)
        EnableElement(b->btnImage, 0, true);
    // The point's photo, or none: a photo loaded at another point is left.
    ShowPointPhotoTexts(hasPhoto);
    const QRadioButton* throughPhoto = b->optPitchGazo.At(0);
    if (hasPhoto && throughPhoto && !throughPhoto->isEnabled()) {
        // A matching stopped at a point without a photo left the plain
        // pitch with the photo controls greyed: the photo kept for this
        // point comes back with its placement and its matching.
        SelectPlacement(0);
        GazoOptionsShow();
    }
    RedrawPhotoWork();
}

// The flag is good for one call: mode values are stored in either case, applying is skipped when
// it is 1, and it is lowered before returning.
void PitchGazoModeSet(short mode)
{
    PhotoModeValues(mode);
    if (gControlSetByCode != 1)
        PitchGazoModeApply(mode);
    gControlSetByCode = 0;
}

// Modes 0 and 1 end a matching and bring the photo bar back; modes 2 and 3 start one and move it
// aside. Other values do nothing.
void PitchGazoModeApply(short mode)
{
    BoardForm* b = Board();
    if (!b)
        return;
    switch (mode) {
    case 0:
        if (b->fraGazoFile)
            b->fraGazoFile->hide();
        SetPhotoBarAside(false);
        SetCheck(b->chkPitchDisp, 1, false);
        SetCheck(b->chkShibame, 1, false);
        HideCorrespondenceMarks();
        // Drawn after the boxes are cleared, since their handlers redraw the pitch themselves.
        if (PictureCanvas* pitch = Pitch())
            DrawPhotoPlacement(*pitch, Holder());
        RedrawScene();
        break;
    case 1:
        if (b->fraGazoFile)
            b->fraGazoFile->hide();
        SetPhotoBarAside(false);
        SetCheck(b->chkPitchDisp, 0, false);
        SetCheck(b->chkShibame, 0, false);
        SetCheck(b->chkPitchDisp, 1, true);
        HideCorrespondenceMarks();
        if (PictureCanvas* pitch = Pitch()) {
            pitch->Cls();
            RedrawPitch(*pitch);
        }
        RedrawScene();
        break;
    case 2: {
        CalibStatusShow();
        // The photo goes down first, then the pitch lines, or the photo would cover them.
        PaintPhotoOnPitch();
        DrawKindPitchOverPhoto();
        SetCheckQuietly(b->chkPitchDisp, 1, true);
        SetCheckQuietly(b->chkPitchDisp, 0, false);
        HideAllPieces();
        SetCheck(b->chkShibame, 1, false);
        SetCheck(b->chkShibame, 0, false);
        QPushButton* redo = b->btnGazo.At(4);
        // Button 5 serves both matching modes. Here it sits 4 pixels below button 4, so a top of
        // 100 and a height of 24 give 128; mode 3 puts it in the place of button 4, which is
        // hidden then.
        if (QPushButton* stop = b->btnGazo.At(5)) {
            if (redo)
                stop->move(redo->x(), redo->y() + redo->height() + 4);
            stop->setText(QStringLiteral("中止"));
        }
        ShowHelpPanel();
        SetInstructions();
        SetPhotoBarAside(true);
        break;
    }
    case 3: {
        HideAllPieces();
        // All eight places count as done, because marks are dragged here and not clicked.
        for (int i = 1; i <= 4; ++i) {
            for (QLabel* l : {b->lblGazo.At(i), b->lblPitch.At(i)}) {
                SetText(l, QStringLiteral("済"));
                SetLabelBack(l, ButtonFaceColor());
            }
        }
        QPushButton* redo = b->btnGazo.At(4);
        if (QPushButton* done = b->btnGazo.At(5)) {
            if (redo)
                done->move(redo->pos());
            done->setText(QStringLiteral("完了"));
        }
        if (redo)
            redo->hide();
        ShowHelpPanel();
        if (b->txtTaiou)
            b->txtTaiou->setText(QStringLiteral("　マークを動かしピッチと画像を対応させてください。"));
        SetText(b->lblSagyo, QStringLiteral(" "));
        SetPhotoBarAside(true);
        StartImageCorrespondence();
        break;
    }
    default: break;
    }
}

void GazoOptionsShow()
{
    BoardForm* b = Board();
    if (!b)
        return;
    for (int i = 0; i <= 3; ++i) {
        ShowElement(b->optPitchGazo, i, true);
        EnableElement(b->optPitchGazo, i, true);
    }
    ShowElement(b->chkPitchDisp, 0, true);
    ShowElement(b->btnImage, 0, true);
    if (gGameCategory == 11)
        ShowElement(b->chkShibame, 0, true);
}

void OptPitchGazoClick(short index)
{
    BoardForm* b = Board();
    if (!b)
        return;
    if (index < 2 || gPicLoaded == 1) {
        // CancelOrDone goes back to this one when the clicks are stopped.
        if (index == 2)
            KeepMatchingInForce();
        PitchGazoModeSet(index);
        return;
    }
    // No photo yet: the matching modes are refused and the previous
    // placement is selected again without being applied anew.
    SetOption(b->optPitchGazo, index, false);
    gControlSetByCode = 1;
    // Runs this handler once more with 0 or 1, which passes the test above, so it ends there.
    SelectPlacement(gPhotoPlacing == 1 ? 0 : 1);
    gControlSetByCode = 0;
}

void ChkPitchDispClick(short index)
{
    BoardForm* b = Board();
    if (!b || gControlSetByCode == 1)
        return;
    QCheckBox* box = b->chkPitchDisp.At(index);
    if (!box)
        return;
    // The projected pitch has no place in "ピッチで配置", the plain pitch none in "画像で配置".
    const int blockedBy = index == 0 ? 1 : 0;
    if (OptionOn(b->optPitchGazo, blockedBy)) {
        // The tick is taken back quietly, else this handler would call itself through the signal.
        SetCheckQuietly(b->chkPitchDisp, index, false);
    } else {
        const short v = box->isChecked() ? 1 : 0;
        if (index == 0)
            gPhotoPitchShown = v;
        else
            gPlainPitchShown = v;
    }
    RedrawPhotoWork();
}

void ChkShibameClick(short index)
{
    BoardForm* b = Board();
    // The index goes straight into gTurfLines, so it is held to 0 and 1.
    if (!b || gControlSetByCode == 1 || index < 0 || index > 1)
        return;
    QCheckBox* box = b->chkShibame.At(index);
    gTurfLines[index] = box && box->isChecked() ? 1 : 0;
    RedrawPhotoWork();
}

void CmbShibameClick()
{
    BoardForm* b = Board();
    if (!b || !b->cmbShibame)
        return;
    gStripeWidth = static_cast<short>(b->cmbShibame->currentIndex());
    RedrawPhotoWork();
}

void PhotoPlayEnded()
{
    // In other photo modes the pitch picture is left as the play ended.
    if (gPhotoMode == 1)
        PaintPhotoOnPitch();
}

}  // namespace kv
