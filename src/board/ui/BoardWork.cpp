/*
 * Fills a board's lists, finishes its loading, and sizes, draws and scrolls its pitch. A change of
 * size or orientation goes through ApplyPitchOrientation, which reads the controls into
 * gPitchView, then ResizePitchView, which redraws the picture and sets the scroll bars again.
 * gControlSetByCode is the shared guard: while it is 1, handlers ignore control changes and
 * ApplyPitchOrientation leaves the picture alone. Most functions take the board from gBoardForm
 * and return quietly when there is none, while the name in gActiveFormName decides what differs
 * between boards.
 */
#include "board/ui/BoardWork.h"

#include "board/BoardState.h"
#include "board/ui/BoardForm.h"
#include "render/MarkerState.h"
#include "render/PitchDraw.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "board/ui/PositionReadout.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/Motion.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "platform/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>
#include <QVariant>

namespace kv {

namespace {

const QString kViewer = QStringLiteral("frmAnimationPitch");
const QString kEditor = QStringLiteral("frmAnimationMake");
const QString kStrategy = QStringLiteral("frmSimpleTboard");

// Tests the registered name, not the type of gBoardForm, so these constants must match the names
// the windows pass to BoardForm.
bool IsBoard(const QString& name) { return gActiveFormName == name; }

// Fills a list. Adding items chooses none of them, so no handler runs: the
// box takes its first item without a change notice (a handler run here would
// act on a board whose markers are not loaded yet).
void Fill(QComboBox* combo, std::initializer_list<const char*> items)
{
    if (!combo)
        return;
    // The blocker lasts until the function returns, covering both the clear and the first added
    // item. Clearing first lets a repeated call replace the list instead of extending it.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
}

// Sets a control's value with gControlSetByCode = 1, so its handler returns.
template <class F>
void SetByCode(F&& set)
{
    // The flag stays 1 afterwards; the caller has to put it back to 0 once its series of settings
    // is done.
    gControlSetByCode = 1;
    set();
}

void SetIndexByCode(QComboBox* combo, int index)
{
    if (combo)
        SetByCode([&] { combo->setCurrentIndex(index); });
}

}  // namespace

void FillSceneCombos()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    Fill(b->cmbDisp, {"◎画像", "●背番号", "●省略名", "○背番号", "○省略名", "□背番号", "□省略名", "□名前"});
    Fill(b->cmbSize, {"自動", "小", "中", "大", "最大"});
    Fill(b->cmbShibame, {"狭い", "普通", "広い"});
    if (b->cmbShibame)
        b->cmbShibame->setCurrentIndex(1);
    if (IsBoard(kViewer) || IsBoard(kStrategy)) {
        Fill(b->cmbKubun1, {"表示（全員）", "必要な選手", "重要な選手"});
        Fill(b->cmbKubun2, {"表示（全員）", "必要な選手", "重要な選手"});
        Fill(b->cmbPitchType, {"標準ピッチ", "コーナーキック", "バイタル１", "バイタル２", "色分", "色分文字", "色分距離"});
        Fill(b->cmbLine, {"細い", "普通", "太い"});
        Fill(b->cmbZukei, {"　", "シュート距離 ", "芝目線", "マス目", "区分線", "区分線番号", "GP", "GPM", "GPL", "GPML"});
    }
}

void FinishSceneFormLoad()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // The stored orientation is copied into the option buttons and the size bar first, because
    // ApplyPitchOrientation below reads both back from those controls.
    const bool horizontal = gPitchView.gPitchOrientation == 0;
    if (horizontal) {
        gDefenseLineLength = gViewLineLength = 50.0f;
        gLineWidths = LineWidths{3, 2, 1};
        if (QRadioButton* o = b->optPitch.At(0))
            SetByCode([&] { o->setChecked(true); });
        if (b->hsPitchSize)
            SetByCode([&] { b->hsPitchSize->setValue(2); });
        if (b->fraHelp)
            b->fraHelp->move(450, 220);
    } else {
        gDefenseLineLength = gViewLineLength = 30.0f;
        gLineWidths = LineWidths{2, 1, 1};
        if (QRadioButton* o = b->optPitch.At(1))
            SetByCode([&] { o->setChecked(true); });
        if (b->hsPitchSize)
            SetByCode([&] { b->hsPitchSize->setValue(1); });
    }
    SetIndexByCode(b->cmbSize, 0);
    SetIndexByCode(b->cmbDisp, 0);
    if (!IsBoard(kEditor)) {
        SetIndexByCode(b->cmbKubun1, 0);
        SetIndexByCode(b->cmbKubun2, 0);
    }
    // Has to be 0 before the next call: with 1, ApplyPitchOrientation would place the panels but
    // neither resize nor draw the pitch.
    gControlSetByCode = 0;
    ApplyPitchOrientation();
    // The motion is recalculated before the pieces of point 0 are loaded and shown.
    RecalcMotion();
    gCurrentPoint = 0;
    LoadFramePieces();
    ShowCurrentFrame();
    HideWaitWindow();
    gControlSetByCode = 0;
    // Set only after the first frame is on show; unloading the board window sets it back to 0.
    gBoardReady = 1;
    gPlayerSetupBack = 1;
}

void FillKeyPositionCombo(QComboBox* combo, short point)
{
    if (!combo)
        return;
    combo->clear();
    if (!IsBoard(kStrategy)) {
        for (int i = 0; i <= 100; ++i) {
            // For a point in use, dt011 records its row in the combo. With points 0, 10 and 25 in
            // use the rows are 0, 1 and 2, so point 25 gets dt011 = 2.
            if (gTimePoints[i].dt002 > 0) {
                combo->addItem(QString::number(i), i);
                gTimePoints[i].dt011 = static_cast<short>(combo->count() - 1);
            }
        }
        if (combo->count() > 0 && point >= 0 && point <= 100) {
            // For a point not in use, dt011 is read as the number of another point, whose row is
            // then chosen. If point 12 is unused and holds 10, the row of point 10 is selected.
            const int q = gTimePoints[point].dt002 > 0 ? point : gTimePoints[point].dt011;
            if (q >= 0 && q <= 100)
                combo->setCurrentIndex(gTimePoints[q].dt011);
        }
    } else {
        // The strategy board lists at most ten consecutive points from gStartPoint and stops after
        // point 100. With gStartPoint 20, k = 3 stands for point 22; unused points are left out
        // but the numbering k goes on.
        for (int k = 1; k <= 10; ++k) {
            const int p = gStartPoint + k - 1;
            if (p > 100)
                break;
            if (gTimePoints[p].dt002 >= 1) {
                combo->addItem(QStringLiteral("配置") + QString::number(k), p);
                gTimePoints[p].dt011 = static_cast<short>(combo->count() - 1);
            }
        }
        // Here point is an offset from gStartPoint, not a point number: start 20 and point 2
        // select the row of point 22.
        const int p = gStartPoint + point;
        if (combo->count() > 0 && p >= 0 && p <= 100)
            combo->setCurrentIndex(gTimePoints[p].dt011);
    }
    gSpPosIndex = -1;
}

void WirePitchViewControls(QObject* context, const QString& unit, QScrollBar* hScroll, QScrollBar* vScroll,
                           QScrollBar* pitchSize, const ControlArray<QRadioButton>& optPitch,
                           const ControlArray<QRadioButton>& opPitch, std::function<void()> scrollChanged,
                           std::function<void()> opPitchClick)
{
    // The lambdas hold copies of the callbacks, since they run long after this function has
    // returned. The connections end when context is destroyed. The bars and elements 0 and 1 of
    // both option arrays must exist, as they are used without a test.
    QObject::connect(hScroll, &QScrollBar::valueChanged, context, [scrollChanged] { scrollChanged(); });
    QObject::connect(vScroll, &QScrollBar::valueChanged, context, [scrollChanged] { scrollChanged(); });
    auto orientation = [unit] {
        if (gControlSetByCode == 1)
            return;
        Guarded(unit, [] { ApplyPitchOrientation(); });
    };
    QObject::connect(pitchSize, &QScrollBar::valueChanged, context, orientation);
    for (int i = 0; i < 2; ++i) {
        // Changing the choice toggles two buttons, one off and one on; reacting only to the one
        // switched on runs the work once.
        QObject::connect(optPitch[i], &QRadioButton::toggled, context, [orientation](bool on) {
            if (on)
                orientation();
        });
        QObject::connect(opPitch[i], &QRadioButton::toggled, context, [unit, opPitchClick](bool on) {
            if (on && gControlSetByCode != 1)
                Guarded(unit, opPitchClick);
        });
    }
}

void ApplyPitchOrientation()
{
    ErrEnter(QStringLiteral("0050-"));
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (b->hsPitchSize)
        gPitchView.gPitchSizeStep = static_cast<short>(b->hsPitchSize->value());
    QRadioButton* horizontalOption = b->optPitch.At(0);
    // A board without the horizontal option counts as vertical. Without a size bar, the step keeps
    // its previous value.
    gPitchView.gPitchOrientation = (horizontalOption && horizontalOption->isChecked()) ? 0 : 1;
    const bool horizontal = gPitchView.gPitchOrientation == 0;
    if (gPitchView.gPitchSizeStep == 1) {
        if (b->fraCursor)
            b->fraCursor->move(horizontal ? 180 : 170, b->fraCursor->y());
        if (b->fraHelp) {
            b->fraHelp->setGeometry(horizontal ? 506 : 450, 180, b->fraHelp->width(), 508);
            b->fraHelp->show();
        }
        if (b->rtfSetumei)
            b->rtfSetumei->resize(b->rtfSetumei->width(), 6888 / 15);
    } else {
        // Centres the readout: a form 1000 wide and a panel 200 wide give x = 400.
        if (b->fraCursor && b->Form())
            b->fraCursor->move((b->Form()->width() - b->fraCursor->width()) / 2, b->fraCursor->y());
        if (b->fraHelp)
            b->fraHelp->hide();
    }
    if (b->fraCursor)
        b->fraCursor->move(b->fraCursor->x(), 148);
    KeepReadoutClear();
    // While controls are being set by code, only the state and the panels follow; the picture
    // waits for a later call with the flag at 0.
    if (gControlSetByCode != 1) {
        ResizePitchView(b->Picture1, b->VScroll1, b->HScroll1, gPitchView.gPitchSizeStep, 148,
                        kVisiblePitchWidth, kVisiblePitchHeight, horizontal);
        UpdateScrollBars();
    }
    gControlSetByCode = 0;
}

void ResizePitchView(PictureBox* picture, QScrollBar* vScroll, QScrollBar* hScroll, short step,
                     int top, int visibleWidth, int visibleHeight, bool horizontal)
{
    Guarded(QStringLiteral("m0300-"), [&] {
        ErrEnter(QStringLiteral("0010-"));
        // gPictureOrientation still describes the picture on show, while gPitchView may already
        // hold the new orientation. The scroll position must therefore be saved under the former
        // before it is overwritten.
        if (hScroll && vScroll)
            KeepScrollPosition(gPictureOrientation, hScroll->value(), vScroll->value());
        gPitchView.gPitchOrientation = horizontal ? 0 : 1;
        gPictureOrientation = gPitchView.gPitchOrientation;
        const float W = static_cast<float>(visibleWidth);
        const float H = static_cast<float>(visibleHeight);
        ErrStep(QStringLiteral("010"));
        // Horizontal step 3 gives 1.5 times the visible width and height. Step 1 is the exception,
        // at half the width but 0.9 of the height.
        if (horizontal) {
            if (step == 1) {
                gPitchView.gBoxScaleWidth = 0.5f * W;
                gPitchView.gBoxScaleHeight = 0.9f * H;
            } else {
                gPitchView.gBoxScaleWidth = step / 2.0f * W;
                gPitchView.gBoxScaleHeight = step / 2.0f * H;
            }
        } else {
            // The height leads and the width follows from the ratio: with H = 600, step 2 and a
            // ratio of 1.5, the pitch is 1200 high and 800 wide.
            gPitchView.gBoxScaleHeight = step * H;
            gPitchView.gBoxScaleWidth = gPitchView.gBoxScaleHeight / gPitchRatio;
        }
        // The picture never gets smaller than the visible area, even where the pitch does: a pitch
        // 400 wide in an 800 wide view keeps a picture of 800.
        gPitchView.gBoxWidth = std::max(gPitchView.gBoxScaleWidth, W);
        gPitchView.gBoxHeight = std::max(gPitchView.gBoxScaleHeight, H);
        if (!picture)
            return;
        ErrStep(QStringLiteral("020"));
        PictureCanvas& canvas = picture->Canvas();
        canvas.Cls();
        picture->SetPictureSize(static_cast<int>(gPitchView.gBoxWidth), static_cast<int>(gPitchView.gBoxHeight));
        ErrStep(QStringLiteral("030"));
        SetPitchColors(canvas);
        // The widths for this step are set before ApplyLineWidths copies them to the overlay
        // lines.
        SetLineWidths(step);
        ApplyLineWidths();
        ErrStep(QStringLiteral("040"));
        // A category not listed leaves the pitch blank, as the canvas has just been cleared.
        switch (gGameCategory) {
        case 3: DrawBeachPitch(canvas); break;
        case 5: DrawFutsalPitch(canvas); break;
        case 8: DrawEightPitch(canvas); break;
        case 11: RedrawPitch(canvas); break;
        default: break;
        }
        ErrStep(QStringLiteral("050"));
        // Under automatic size the marker class is worked out anew for this pitch, before the
        // frame is shown with it.
        if (gMarkerSizeChoice == 0)
            SetMarkerSizeClass();
        ShowCurrentFrame();
        ErrStep(QStringLiteral("060"));
        int h = 50, v = 50;
        ScrollBarValues(gPitchView.gPitchOrientation, h, v);
        for (auto [bar, value] : {std::pair{hScroll, h}, std::pair{vScroll, v}}) {
            if (!bar)
                continue;
            // Qt sends no valueChanged when the value stays the same, so the bar is moved by one
            // and back to make the scroll handlers run. 50 goes to 51 and 100 to 99, which keeps
            // the detour within 1..100.
            bar->setValue(value < 51 ? value + 1 : value - 1);
            bar->setValue(value);
        }
        if (step == 1) {
            // At step 1 the picture goes to the left edge, whatever the scroll handlers did.
            // MovePicture takes board coordinates; without a board the picture moves in its
            // parent's own.
            if (BoardForm* b = gBoardForm)
                b->MovePicture(picture, 0, top);
            else
                picture->move(0, top);
        }
    });
}

void ScrollPitchAndKeep(const BoardForm& board)
{
    ScrollPitchPicture();
    if (board.HScroll1 && board.VScroll1)
        KeepScrollPosition(gPitchView.gPitchOrientation, board.HScroll1->value(), board.VScroll1->value());
}

void CoachLabelClick(QLabel* label)
{
    if (!label)
        return;
    // The filled background doubles as the state: each click switches between a clear label above
    // its siblings and a filled one beneath them.
    if (label->autoFillBackground()) {
        label->setAutoFillBackground(false);
        label->raise();
    } else {
        label->setAutoFillBackground(true);
        label->lower();
    }
}

void ScenePointsOnLoad(BoardForm& board)
{
    // Needs the slider and element 0 of the image and label markers, so LoadPieceMarkers or its
    // equivalent comes first.
    board.Slider1->setMaximum(gLastPoint);
    board.imgPly1[0]->resize(5, 10);
    board.imgPly2[0]->resize(5, 10);
    board.lblPly1[0]->resize(12, 12);
    board.lblPly2[0]->resize(12, 12);
    if (gSceneOpenMode == 1)
        ClearTimePoints(gLastPoint);
    // Written after the clearing above so that point 0 is in use however the scene was opened;
    // dt002 = 1 also puts it in the key-position list.
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;
}

void PlaceScrollBarsOnLoad(BoardForm& board)
{
    QScrollBar* v = board.VScroll1;
    QScrollBar* h = board.HScroll1;
    v->setGeometry(v->x(), gPictureTop, v->width(), kVisiblePitchHeight);
    h->setGeometry(0, h->y(), kVisiblePitchWidth, h->height());
}

void ScrollPitchPicture()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->HScroll1 || !b->VScroll1)
        return;
    // During play the play picture is the one to move, if the board has it.
    PictureBox* picture = gPlaying == 1 && b->picPitch ? b->picPitch : b->Picture1;
    if (!picture)
        return;
    const QScrollBar* h = b->HScroll1;
    const QScrollBar* v = b->VScroll1;
    // The value is the percentage of the hidden part to shift by. A picture 1600 wide over a bar
    // 800 wide at x = 0 goes to -400 at value 50 and to -800 at 100, where its right edge meets
    // the bar's.
    const long long left = h->x() - RoundHalfEven(h->value() * double(picture->width() - h->width()) / 100.0);
    const long long top = v->y() - RoundHalfEven(v->value() * double(picture->height() - v->height()) / 100.0);
    b->MovePicture(picture, static_cast<int>(left), static_cast<int>(top));
}

void UpdateScrollBars()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // From step 3 the pitch exceeds the view both ways. A vertical pitch at step 2 is twice the
    // visible height, so it needs the vertical bar alone.
    const bool both = gPitchView.gPitchSizeStep > 2;
    if (b->HScroll1)
        b->HScroll1->setVisible(both);
    if (b->VScroll1)
        b->VScroll1->setVisible(both || (gPitchView.gPitchSizeStep == 2 && gPitchView.gPitchOrientation == 1));
}

void ApplyLineWidths()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // last is the highest index, included in the loop; elements the board does not have are
    // skipped.
    auto widths = [](const ControlArray<LineControl>& lines, int last, short width) {
        for (int i = 0; i <= last; ++i) {
            if (LineControl* l = lines.At(i)) {
                l->BorderWidth = width;
                l->Refresh();
            }
        }
    };
    widths(b->linShoot, 1, gLineWidths.gOverlayLineWidth);
    widths(b->linOffSide, 1, gLineWidths.gOverlayLineWidth);
    if (IsBoard(kViewer) || IsBoard(kEditor)) {
        widths(b->linDefense, 1, gLineWidths.gOverlayLineWidth);
        widths(b->linView, 1, gLineWidths.gOverlayLineWidth);
        widths(b->linLink, 7, gLineWidths.gThinLineWidth);
    }
}

void ReadTeamVisibility()
{
    BoardForm* b = gBoardForm;
    // The editor shows both teams whatever its controls say. On other boards a missing check box
    // counts as unticked and hides that team.
    if (IsBoard(kEditor) || !b) {
        gShowTeam1 = 1;
        gShowTeam2 = 1;
    } else {
        gShowTeam1 = (b->chkTeam1 && b->chkTeam1->isChecked()) ? 1 : 0;
        gShowTeam2 = (b->chkTeam2 && b->chkTeam2->isChecked()) ? 1 : 0;
    }
    RedrawScene();
}

void RedrawScene()
{
    // The ball is switched on with each redraw; visibility and screen positions are then settled
    // before the markers are built.
    gShowBall = 1;
    ApplyPieceVisibility();
    CalcScreenPositions();
    BuildMarkers();
}

}  // namespace kv
