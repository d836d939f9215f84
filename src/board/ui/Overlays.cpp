/*
 * Turns the switches, option buttons and text boxes of a board into overlays on its pitch: shot,
 * offside, link, defence and view lines, compact areas, free spaces, triangles and coaching words.
 * ConnectOverlayControls routes user input to the Toggle and Set functions, which record the
 * choice in gOverlayFlags and the related setting records and then show, hide or place the
 * controls. Placing works out positions from gPitchView and the current screen positions; showing
 * changes visibility and mostly leaves positions alone, so the two can be run separately. The
 * controls are reached through gBoardForm, which may be null. Setting a box from code usually runs
 * its operation too, so many functions here re-enter one another and depend on the order of their
 * steps.
 */
#include "board/ui/Overlays.h"

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/FreeSpaces.h"
#include "board/LinkChain.h"
#include "board/OverlayGeometry.h"
#include "board/OverlayLook.h"
#include "board/OverlayState.h"
#include "board/Triangles.h"
#include "board/ui/BoardForm.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/FramePositions.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/PictureCanvas.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/FrameNotes.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kv {

namespace {

const QString kMotionUnit = QStringLiteral("basMotionMain");
const QString kPickPlayerMessage = QStringLiteral("守備側選手をクリックして選択してください。");
const QString kNameDefenderMessage = QStringLiteral("守備側の選手を指定してください。");
const QString kNotNumericMessage = QStringLiteral("データを数値で入力してください。");
// Key numbers taken by ClearLinkPoint and the two KeyDown functions. OverlayInputFilter translates
// Qt keys into them, so these functions never see Qt key values.
constexpr int kKeyDelete = 46;
constexpr int kKeyEscape = 27;

bool OnBoard(const char* name) { return gActiveFormName == QLatin1String(name); }

// Accepts null, so callers can pass the result of At without testing it first.
void Show(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

template <class T>
void ShowAt(const ControlArray<T>& a, int i, bool shown)
{
    Show(a.At(i), shown);
}

// A box that does not exist counts as unticked.
bool Ticked(const QCheckBox* box) { return box && box->isChecked(); }

template <class T>
bool TickedAt(const ControlArray<T>& a, int i)
{
    return a.At(i) && a.At(i)->isChecked();
}

// Sets a box from code; its operation runs when the value changes.
void SetBox(QCheckBox* box, bool ticked)
{
    // Qt emits toggled only on a real change, so setting a box to the state it already has runs
    // nothing. On a change the operation runs inside this call, before the next statement of the
    // caller, unless gControlSetByCode is 1.
    if (box)
        box->setChecked(ticked);
}

// Unticks a box without running its operation.
void UntickQuietly(QCheckBox* box)
{
    if (!box)
        return;
    // The blocker silences the signals of the box until the function returns, so the handler
    // connected by OnToggle does not see this change.
    const QSignalBlocker block(box);
    box->setChecked(false);
}

// Clears an option button, also the one set in an exclusive group.
void ClearOption(QRadioButton* opt)
{
    if (!opt || !opt->isChecked())
        return;
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group. The property
    // is switched off for the moment of the change and then restored to what it was.
    const bool exclusive = opt->autoExclusive();
    opt->setAutoExclusive(false);
    opt->setChecked(false);
    opt->setAutoExclusive(exclusive);
}

int Px(double v) { return RoundToInt(v); }

void PlaceLine(LineControl* line, const QLineF& l)
{
    if (line)
        line->SetEnds(static_cast<float>(l.x1()), static_cast<float>(l.y1()), static_cast<float>(l.x2()),
                      static_cast<float>(l.y2()));
}

// Left, top, width and height are each rounded on their own, so the right edge on screen is the
// rounded left plus the rounded width and can lie a pixel away from the rounded right edge of r.
void PlaceRect(QWidget* w, const QRectF& r)
{
    if (w)
        w->setGeometry(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
}

// Position within the parent and size, in whole pixels as the widget holds them, not the unrounded
// rectangle it was placed with.
QRectF RectOf(const QWidget* w) { return QRectF(w->x(), w->y(), w->width(), w->height()); }

// Numbers other than 1 and 2 give false, so an area whose gAreaTeam is neither is not drawn.
bool TeamShown(int team)
{
    return (team == 1 && gShowTeam1 == 1) || (team == 2 && gShowTeam2 == 1);
}

// Team 1 reads entry 1 and any other number reads entry 2, so callers must pass 1 or 2. The result
// is a copy and does not follow later changes of gTeamExtents.
TeamBounds BoundsOf(int team)
{
    const TeamExtent& e = gTeamExtents[team == 1 ? 1 : 2];
    TeamBounds b;
    b.xmin = e.minX;
    b.x2min = e.secondMinX;
    b.x2max = e.secondMaxX;
    b.xmax = e.maxX;
    b.ymin = e.minY;
    b.y2min = e.secondMinY;
    b.y2max = e.secondMaxY;
    b.ymax = e.maxY;
    return b;
}

// Screen record of a player of team 1 or 2, nullptr for any other kind or a
// number outside the roster.
const PlayerMotionRec* ScreenOf(short team, short player)
{
    // For a team other than 1 the reference simply names the array of team 2; the test below
    // rejects such teams before an element is read. The pointer returned refers to the record
    // itself, not to a copy.
    SceneArray<PlayerMotionRec>& a = team == 1 ? gTeam1ScreenPos : gTeam2ScreenPos;
    if ((team != 1 && team != 2) || player < 0 || player > a.UpperBound())
        return nullptr;
    return &a[player];
}

// Pixel centre of a chain end; false for an end without a piece.
bool EndPoint(short kind, short player, float& x, float& y)
{
    // Kind 0 is the ball, for which the player number is ignored. When the result is false, x and
    // y have not been written and must not be read.
    if (kind == 0) {
        x = gBallScreenPos.dt003;
        y = gBallScreenPos.dt004;
        return true;
    }
    const PlayerMotionRec* s = ScreenOf(kind, player);
    if (!s)
        return false;
    x = s->dt007;
    y = s->dt008;
    return true;
}

// Moves the line only if both ends have a piece; otherwise it keeps its old position. Neither i
// nor the on state of the entry is checked here, so callers do that.
void PlaceLinkLine(BoardForm* b, int i)
{
    const LinkLineRec& rec = gLinkLines[i];
    float x1, y1, x2, y2;
    if (EndPoint(rec.dt003, rec.dt004, x1, y1) && EndPoint(rec.dt005, rec.dt006, x2, y2))
        PlaceLine(b->linLink.At(i), QLineF(x1, y1, x2, y2));
}

// The two lines of a player at his facing plus and minus the angle.
void PlacePlayerLines(const ControlArray<LineControl>& lines, short team, short player, float angle, float length)
{
    const PlayerMotionRec* s = ScreenOf(team, player);
    if (!s)
        return;  // the lines stay where they are
    const float f = static_cast<float>(s->dt011);
    PlaceLine(lines.At(0), AngledLine(s->dt007, s->dt008, f, angle, length));
    PlaceLine(lines.At(1), AngledLine(s->dt007, s->dt008, f, -angle, length));
}

// The selected player as (team, number), false when the selection is no player.
bool SelectedPlayer(short& team, short& player)
{
    // The team is written even when the result is false, while the player is then left untouched,
    // so callers have to test the result before using either.
    team = gSelectedPiece.kind;
    if (team == 1)
        player = gSelectedPiece.team1Player;
    else if (team == 2)
        player = gSelectedPiece.team2Player;
    else
        return false;
    return true;
}

// Ticks the main menu's "トライアングルを無効化" box after an error has
// disabled the triangle overlay.
void TickTriangleDisabledBox()
{
    // Does nothing when the menu form or its box cannot be found.
    if (QWidget* menu = forms::Find(QStringLiteral("frmMainMenu"))) {
        if (auto* box = menu->findChild<QCheckBox*>(QStringLiteral("checkTriangle")))
            box->setChecked(true);
    }
}

// Runs each time the display options are applied, the overlays are shown or a triangle box is
// toggled, so both steps have to stay repeatable.
void EnsureTriangleHooks()
{
    InstallTriangleOverlay();
    gTriangleDisabledNotify = &TickTriangleDisabledBox;
}

// Routes the mouse and the keys of the chain and player text boxes.
class OverlayInputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false on every path, so the text box still handles the click or key itself. The
    // board is looked up when the event arrives; with no current board the event passes through
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        BoardForm* b = gBoardForm;
        if (!b)
            return false;
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool key = event->type() == QEvent::KeyPress;
        if (!press && !key)
            return false;
        // Keys other than Delete and Escape stay 0, which the functions below ignore, so ordinary
        // typing clears nothing.
        int code = 0;
        if (key) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            code = k == Qt::Key_Delete ? kKeyDelete : k == Qt::Key_Escape ? kKeyEscape : 0;
        }
        // The index of the box is the number of the chain point. A click puts the currently
        // selected piece there, so the piece has to be selected on the board before the box is
        // clicked.
        for (int k = 0; k <= b->txtLinkPlayer.UBound(); ++k) {
            if (watched == b->txtLinkPlayer.At(k)) {
                if (press)
                    SetLinkPoint(k);
                else
                    ClearLinkPoint(k, code);
                return false;
            }
        }
        if (watched == b->txtDefPlayer) {
            if (press)
                SetDefensePlayer();
            else
                DefensePlayerKeyDown(code);
        } else if (watched == b->txtViewPlayer) {
            if (press)
                SetViewPlayer();
            else
                ViewPlayerKeyDown(code);
        }
        return false;
    }
};

// Connects a box to its operation with the box itself as context, so the connection ends with the
// box. The value of gControlSetByCode is read when the signal arrives: while it is 1, code can set
// boxes without running their operations. A null box is passed over.
template <class F>
void OnToggle(QCheckBox* box, F&& action)
{
    if (!box)
        return;
    QObject::connect(box, &QCheckBox::toggled, box, [action](bool) {
        if (gControlSetByCode == 1)
            return;
        action();
    });
}

}  // namespace

// ---- Wiring ---------------------------------------------------------------------------

void ConnectOverlayControls(BoardForm* b)
{
    // Meant to run once for a board, after its controls are loaded: a control that is still null
    // here stays unwired, and a second run would connect the operations twice.
    if (!b)
        return;
    OnToggle(b->chkShoot, [] {
        // The operations use gBoardForm at the time they run rather than b, so they act on
        // whichever board is current then.
        if (BoardForm* f = gBoardForm)
            ToggleShotLines(Ticked(f->chkShoot), f->linShoot.At(0), f->linShoot.At(1));
    });
    for (int i = 0; i <= 1; ++i)
        OnToggle(b->chkOffSide.At(i), [i] { ToggleOffsideLine(i); });
    OnToggle(b->chkRectangle, [] { ToggleCompactArea(); });
    // Boxes 0 and 1 switch the two areas on, boxes 2 and 3 switch their hatching.
    for (int i = 0; i <= 3; ++i)
        OnToggle(b->chkArea.At(i), [i] { ToggleAreaOption(i); });
    for (int i = 0; i <= 1; ++i) {
        if (QRadioButton* opt = b->optArDsp.At(i)) {
            QObject::connect(opt, &QRadioButton::toggled, opt, [i](bool checked) {
                // Changing the choice fires toggled on both buttons, once for the one going off
                // and once for the one going on. Testing checked limits the work to the newly
                // chosen team.
                if (checked && gControlSetByCode != 1)
                    SelectAreaTeam(i);
            });
        }
    }
    for (QLineEdit* t : {b->txtArYoko, b->txtArTate}) {
        if (!t)
            continue;
        // The area follows each change of the text, but the check that can raise a message waits
        // for the end of editing, so a half-typed number does not interrupt the user.
        QObject::connect(t, &QLineEdit::textChanged, t, [] {
            if (gControlSetByCode != 1)
                PlaceFixedArea();
        });
        QObject::connect(t, &QLineEdit::editingFinished, t, [] {
            if (gControlSetByCode != 1)
                CheckFixedAreaSize();
        });
    }
    OnToggle(b->chkLinkLine, [] { ToggleLinkLines(); });
    for (int i = 0; i <= 7; ++i)
        OnToggle(b->chkLink.At(i), [i] { ToggleLinkLine(i); });
    OnToggle(b->chkDefDsp, [] { ToggleDefenseLine(); });
    OnToggle(b->chkViewDsp, [] { ToggleViewLine(); });
    OnToggle(b->chkCoach, [] { ToggleCoachWords(); });
    OnToggle(b->chkBall, [] { ToggleBallCourse(); });
    for (int i = 0; i <= 1; ++i)
        OnToggle(b->chkTriangle.At(i), [i] { ToggleTriangle(i); });
    // Box 5 is the common switch of the free spaces; the boxes before it each belong to one space.
    for (int i = 0; i <= 5; ++i)
        OnToggle(b->chkSpace.At(i), [i] { ToggleFreeSpace(i); });
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        if (QRadioButton* opt = b->optSpace.At(i)) {
            // Uses clicked, not toggled: a click on the option already chosen has to arrive,
            // because it ends the selection, and the setChecked inside SetFreeSpaceAtKey must not
            // call back here.
            QObject::connect(opt, &QRadioButton::clicked, opt, [i] {
                if (gControlSetByCode != 1)
                    SetFreeSpaceAtKey(i);
            });
        }
        if (PieceLabel* mark = b->lblPos.At(i)) {
            QObject::connect(mark, &PieceLabel::MouseDown, mark,
                             [i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) { SpaceMarkMouseDown(i, x, y); });
            QObject::connect(mark, &PieceLabel::MouseMove, mark,
                             [i](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { SpaceMarkMouseMove(i, x, y); });
            QObject::connect(mark, &PieceLabel::MouseUp, mark,
                             [i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) { SpaceMarkMouseUp(i, x, y); });
        }
    }
    for (int i = 0; i <= 1; ++i) {
        if (QPushButton* btn = b->btnSpace.At(i))
            QObject::connect(btn, &QPushButton::clicked, btn, [i] { FreeSpaceMarkAction(i); });
    }
    // One filter serves all the text boxes. The form is its parent and deletes it.
    auto* filter = new OverlayInputFilter(b->Form());
    for (int k = 0; k <= b->txtLinkPlayer.UBound(); ++k) {
        if (QLineEdit* t = b->txtLinkPlayer.At(k))
            t->installEventFilter(filter);
    }
    if (b->txtDefPlayer)
        b->txtDefPlayer->installEventFilter(filter);
    if (b->txtViewPlayer)
        b->txtViewPlayer->installEventFilter(filter);
}

// Gives the tick box and the option of each space the same resting colour that SetOverlayDesign
// gives its shape, so the user can tell which switch belongs to which space. The caption is set to
// black.
void SetFreeSpaceSwitchColours(BoardForm* b)
{
    if (!b)
        return;
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(b->chkSpace.At(i)), static_cast<QWidget*>(b->optSpace.At(i))}) {
            if (!w)
                continue;
            // The back colour fills the whole box behind the caption, whatever
            // role the style paints a button's background with.
            QPalette p = w->palette();
            p.setColor(QPalette::Window, kFreeSpaceAtRest[i]);
            p.setColor(w->backgroundRole(), kFreeSpaceAtRest[i]);
            p.setColor(QPalette::WindowText, QColor(0, 0, 0));
            w->setPalette(p);
            // Has Qt fill the widget's rectangle from the palette before the widget paints itself,
            // so the colour does not depend on the style alone.
            w->setAutoFillBackground(true);
        }
    }
}

// Sets the resting look of the overlay controls and hides them, without touching gOverlayFlags or
// the boxes. It belongs before ApplyDisplayOptions or ShowOverlays; run later, it would hide
// overlays whose flags still say they are on.
void SetOverlayDesign(BoardForm* b)
{
    if (!b)
        return;
    SetFreeSpaceSwitchColours(b);
    auto lines = [](const ControlArray<LineControl>& arr, const QColor& colour) {
        for (int i = 0; i <= arr.UBound(); ++i) {
            if (LineControl* l = arr.At(i)) {
                l->BorderColor = colour;
                l->Refresh();
                l->hide();
            }
        }
    };
    lines(b->linShoot, kShotLineAtRest);
    lines(b->linOffSide, kOffsideLineAtRest);
    lines(b->linLink, kLinkLineAtRest);
    // The colour depends on the active form, so gActiveFormName must already name this board when
    // the design is set.
    lines(b->linDefense, OnBoard("frmAnimationMake") ? kDefenceLineAtRestEditor : kDefenceLineAtRestViewer);
    lines(b->linView, kViewLineAtRest);
    // Shape 0 is the team block and shape 1 the fixed area; their border styles tell them apart.
    // FillStyle 1 is the state without hatching, the same value ToggleAreaOption goes back to when
    // a hatching box is unticked.
    for (int i = 0; i <= 1; ++i) {
        if (ShapeControl* shp = b->shpCompact.At(i)) {
            shp->Shape = 0;
            shp->BorderColor = kCompactAreaBorderAtRest;
            shp->BorderStyle = i == 0 ? kTeamBlockBorderStyle : kFixedAreaBorderStyle;
            shp->FillColor = kCompactAreaHatchAtRest;
            shp->FillStyle = 1;
            shp->Refresh();
            shp->hide();
        }
    }
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        if (ShapeControl* shp = b->shpSpace.At(i)) {
            shp->Shape = 2;
            shp->FillStyle = kFreeSpaceFillStyle;
            shp->FillColor = kFreeSpaceAtRest[i];
            shp->BorderColor = kFreeSpaceBorderAtRest;
            shp->Refresh();
            shp->hide();
        }
        // These marks are not one per space. All of them sit around the one selected space, and
        // the loop is shared because their number equals the number of slots.
        if (PieceLabel* mark = b->lblPos.At(i)) {
            mark->resize(12, 12);
            mark->SetBackColor(kFreeSpaceMark);
            mark->SetBorderStyle(1);
            mark->hide();
        }
    }
    if (b->lblCoach) {
        b->lblCoach->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                                       .arg(kCoachWordsAtRest.name()));
        b->lblCoach->hide();
    }
}

// ---- Display options -------------------------------------------------------------------

void ApplyDisplayOptions()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    using C = OverlayControl;
    EnsureTriangleHooks();
    // The steps run in list order, and the order matters because a changed box runs its operation
    // at once. Ticking chkDefDsp while txtDefPlayer is empty, for example, makes ToggleDefenseLine
    // untick it again with a message, so the text has to be set before the box.
    for (const RestoreStep& s : DisplayRestoreSteps()) {
        switch (s.control) {
        case C::optArDsp:
            if (QRadioButton* opt = b->optArDsp.At(s.index)) {
                if (!opt->isChecked())
                    opt->setChecked(true);
            }
            break;
        case C::shpCompactFill:
            if (ShapeControl* shp = b->shpCompact.At(s.index)) {
                shp->FillStyle = static_cast<short>(s.value);
                shp->Refresh();
            }
            break;
        case C::chkArea: SetBox(b->chkArea.At(s.index), s.value == 1); break;
        case C::chkRectangle: SetBox(b->chkRectangle, s.value == 1); break;
        case C::txtLinkPlayer:
            if (QLineEdit* t = b->txtLinkPlayer.At(s.index))
                t->setText(s.text);
            break;
        case C::chkLink: SetBox(b->chkLink.At(s.index), s.value == 1); break;
        case C::chkLinkLine: SetBox(b->chkLinkLine, s.value == 1); break;
        case C::chkSpace: SetBox(b->chkSpace.At(s.index), s.value == 1); break;
        case C::txtDefPlayer:
            if (b->txtDefPlayer)
                b->txtDefPlayer->setText(s.text);
            break;
        case C::chkDefDsp: SetBox(b->chkDefDsp, s.value == 1); break;
        case C::txtViewPlayer:
            if (b->txtViewPlayer)
                b->txtViewPlayer->setText(s.text);
            break;
        case C::chkViewDsp: SetBox(b->chkViewDsp, s.value == 1); break;
        case C::chkShoot: SetBox(b->chkShoot, s.value == 1); break;
        case C::chkBall: SetBox(b->chkBall, s.value == 1); break;
        case C::chkOffSide: SetBox(b->chkOffSide.At(s.index), s.value == 1); break;
        case C::chkTriangle: SetBox(b->chkTriangle.At(s.index), s.value == 1); break;
        case C::chkCoach: SetBox(b->chkCoach, s.value == 1); break;
        }
        // Written after the control, so this value wins over what the box's operation stored, and
        // the flag is also right when the box did not change and no operation ran. A step with a
        // null overlaySwitch has no flag to set.
        if (s.overlaySwitch)
            gOverlayFlags.*(s.overlaySwitch) = s.switchValue;
    }
}

void RestoreDisplayOptions() { ApplyDisplayOptions(); }

// Turns the overlays off but leaves the boxes ticked. ShowOverlays reads those boxes to bring the
// same overlays back. The flags are reset even when there is no current board.
void HideOverlays()
{
    ResetOverlayFlags();
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (!OnBoard("frmSimpleTboard")) {
        for (int i = 0; i <= 1; ++i) {
            ShowAt(b->linDefense, i, false);
            ShowAt(b->linView, i, false);
        }
        Show(b->lblCoach, false);
    }
    if (OnBoard("frmAnimationPitch"))
        Show(b->linBall, false);
    for (int i = 0; i <= 1; ++i) {
        ShowAt(b->linOffSide, i, false);
        ShowAt(b->linShoot, i, false);
        ShowAt(b->shpCompact, i, false);
    }
    for (int i = 0; i < kFreeSpaceSlots; ++i)
        ShowAt(b->shpSpace, i, false);
    for (int i = 0; i < kLinkChainLines; ++i)
        ShowAt(b->linLink, i, false);
}

// Counterpart of HideOverlays: rebuilds the flags and visibility from the ticked boxes. It sets
// both directly instead of calling the Toggle functions, so display flags and setting records stay
// as they are and no message can appear.
void ShowOverlays()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    OverlayFlags& f = gOverlayFlags;
    if (OnBoard("frmAnimationPitch")) {
        if (Ticked(b->chkDefDsp)) {
            f.gDefenseLineOn = 1;
            ShowAt(b->linDefense, 0, true);
            ShowAt(b->linDefense, 1, true);
        }
        if (Ticked(b->chkViewDsp)) {
            f.gViewLineOn = 1;
            ShowAt(b->linView, 0, true);
            ShowAt(b->linView, 1, true);
        }
        if (Ticked(b->chkBall)) {
            f.gBallCourseOn = 1;
            Show(b->linBall, true);
        }
        if (Ticked(b->chkCoach)) {
            f.gCoachWordsOn = 1;
            Show(b->lblCoach, true);
        }
    }
    if (!OnBoard("frmAnimationMake")) {
        for (int i = 0; i <= 1; ++i) {
            if (TickedAt(b->chkOffSide, i)) {
                (i == 0 ? f.gOffsideOn1 : f.gOffsideOn2) = 1;
                ShowAt(b->linOffSide, i, true);
            }
        }
        if (Ticked(b->chkShoot)) {
            f.gShotLinesOn = 1;
            ShowAt(b->linShoot, 0, true);
            ShowAt(b->linShoot, 1, true);
        }
        if (Ticked(b->chkRectangle)) {
            f.gCompactOn = 1;
            // The common box alone shows nothing; each area also needs its own box ticked.
            for (int i = 0; i <= 1; ++i) {
                if (TickedAt(b->chkArea, i))
                    ShowAt(b->shpCompact, i, true);
            }
        }
        if (Ticked(b->chkLinkLine)) {
            f.gLinkLinesOn = 1;
            for (int i = 0; i < kLinkChainLines; ++i) {
                if (TickedAt(b->chkLink, i))
                    ShowAt(b->linLink, i, true);
            }
        }
        // Triangles have no control to show. They are painted with the pitch, so the flag is all
        // that is set here.
        if (TickedAt(b->chkTriangle, 0))
            f.gTriangleOn1 = 1;
        if (TickedAt(b->chkTriangle, 1))
            f.gTriangleOn2 = 1;
    }
    // Outside both form tests, so free spaces come back whichever board is active.
    if (TickedAt(b->chkSpace, 5)) {
        f.gFreeSpacesOn = 1;
        for (int i = 0; i < kFreeSpaceSlots; ++i) {
            if (TickedAt(b->chkSpace, i))
                ShowAt(b->shpSpace, i, true);
        }
    }
    EnsureTriangleHooks();
    // Comes last because it places the overlays bound to the markers, and that placing reads the
    // flags set above.
    BuildMarkers();
}

// Brings the analysis overlays to the positions of the current point. The extents of both teams
// are worked out first, ahead of the offside lines and compact areas, which read gTeamExtents
// through BoundsOf.
void PlaceAnalysisOverlays()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    CompactExtentTeam1(gDisplayThreshold1);
    CompactExtentTeam2();
    // PlaceShotLines does not look at its flag, so it is tested here; the other placing functions
    // called below test theirs themselves.
    if (gOverlayFlags.gShotLinesOn == 1)
        PlaceShotLines(b->linShoot.At(0), b->linShoot.At(1));
    PlaceOffsideLines(b->linOffSide.At(0), b->linOffSide.At(1));
    DrawCompactAreas();
    PlaceLinkLines();
    // Marker styles from 3 up get no defence or view lines; ShowLine applies the same limit to
    // their visibility.
    if (gMenuArea == QLatin1String("Senjutu") && gMarkerStyle < 3) {
        PlaceDefenseLines();
        PlaceViewLines();
    }
    if (gMenuArea == QLatin1String("Senjutu") && gOperationLevel >= 2 && b->lblCoach) {
        if (gOverlayFlags.gCoachWordsOn == 1)
            ShowCoachLabel(b->lblCoach);
        else
            b->lblCoach->hide();
    }
    PlaceFreeSpaces();
}

// ---- Shot lines, offside lines, compact areas -------------------------------------------

void ToggleShotLines(bool ticked, LineControl* line0, LineControl* line1)
{
    // The flag has to be set first, as ShowShotLines takes its state from it.
    gOverlayFlags.gShotLinesOn = ticked ? 1 : 0;
    ShowShotLines(line0, line1);
}

// Brings the display flag and both lines in step with gShotLinesOn. The lines are placed before
// they are shown, so they do not appear at an old ball position.
void ShowShotLines(LineControl* line0, LineControl* line1)
{
    const bool on = gOverlayFlags.gShotLinesOn == 1;
    SetDisplayFlag(kFlagShotLines, on);
    if (on)
        PlaceShotLines(line0, line1);
    Show(line0, on);
    Show(line1, on);
}

// Starts from gSelectedPiece.ballCentre, not from gBallScreenPos as the link lines do, so that
// centre must be current when this is called.
void PlaceShotLines(LineControl* line0, LineControl* line1)
{
    QLineF l0, l1;
    ShotLineEnds(gPitchView, gSelectedPiece.ballCentre.x, gSelectedPiece.ballCentre.y, l0, l1);
    PlaceLine(line0, l0);
    PlaceLine(line1, l1);
}

void ToggleOffsideLine(int i)
{
    BoardForm* b = gBoardForm;
    if (!b || (i != 0 && i != 1))
        return;
    // The state is kept in three places that must agree: the area setting, the overlay flag and
    // the display flag. For i = 1 these are entry kAreaOffsideEntry + 1, gOffsideOn2 and flag
    // kFlagOffside1 + 1, so the numbering of entries and flags has to stay consecutive.
    const bool ticked = TickedAt(b->chkOffSide, i);
    gAreaSettings[kAreaOffsideEntry + i].dt002 = ticked ? 1 : 0;
    if (ticked) {
        if (i == 0)
            PlaceOffsideLine1();
        else
            PlaceOffsideLine2();
    }
    ShowAt(b->linOffSide, i, ticked);
    (i == 0 ? gOverlayFlags.gOffsideOn1 : gOverlayFlags.gOffsideOn2) = ticked ? 1 : 0;
    SetDisplayFlag(kFlagOffside1 + i, ticked);
}

void PlaceOffsideLine1()
{
    if (BoardForm* b = gBoardForm)
        PlaceLine(b->linOffSide.At(0), OffsideLineOf(gPitchView, 1, BoundsOf(1)));
}

void PlaceOffsideLine2()
{
    if (BoardForm* b = gBoardForm)
        PlaceLine(b->linOffSide.At(1), OffsideLineOf(gPitchView, 2, BoundsOf(2)));
}

// Team t uses element t - 1 of both arrays. A line that is off, or whose team is hidden, is hidden
// here without being moved.
void PlaceOffsideLines(LineControl* line0, LineControl* line1)
{
    Guarded(kMotionUnit, [&] {
        LineControl* lines[2] = {line0, line1};
        const short on[2] = {gOverlayFlags.gOffsideOn1, gOverlayFlags.gOffsideOn2};
        for (int t = 1; t <= 2; ++t) {
            if (on[t - 1] == 1 && TeamShown(t)) {
                PlaceLine(lines[t - 1], OffsideLineOf(gPitchView, t, BoundsOf(t)));
                Show(lines[t - 1], true);
            } else {
                Show(lines[t - 1], false);
            }
        }
    });
}

// Visibility alone, for a change in which teams are shown: a line that comes back appears where it
// was last placed.
void ShowOffsideLines(LineControl* line0, LineControl* line1)
{
    Show(line0, gOverlayFlags.gOffsideOn1 == 1 && gShowTeam1 == 1);
    Show(line1, gOverlayFlags.gOffsideOn2 == 1 && gShowTeam2 == 1);
}

// The common switch cannot stay ticked while neither area is chosen; it is unticked again at once.
// Unticking hides both shapes but keeps the chkArea boxes, so a later tick brings back the same
// choice.
void ToggleCompactArea()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->chkRectangle)
        return;
    if (b->chkRectangle->isChecked()) {
        if (!TickedAt(b->chkArea, 0) && !TickedAt(b->chkArea, 1)) {
            b->chkRectangle->setChecked(false);  // runs the unticked case
            return;
        }
        for (int i = 0; i <= 1; ++i) {
            if (TickedAt(b->chkArea, i))
                ShowAt(b->shpCompact, i, true);
        }
        gOverlayFlags.gCompactOn = 1;
        SetDisplayFlag(kFlagCompactAreas, true);
    } else {
        gOverlayFlags.gCompactOn = 0;
        SetDisplayFlag(kFlagCompactAreas, false);
        ShowAt(b->shpCompact, 0, false);
        ShowAt(b->shpCompact, 1, false);
    }
}

// Options 0 and 1 turn the team block and the fixed area on, options 2 and 3 their hatching.
// Ticking option 3, for example, stores 3 in dt008 of entry kAreaOffsideEntry + 3, gives shape 1
// FillStyle 3 and sets gFixedAreaHatch; unticking puts 1 in the setting and the shape.
void ToggleAreaOption(int i)
{
    BoardForm* b = gBoardForm;
    if (!b || i < 0 || i > 3)
        return;
    OverlayFlags& f = gOverlayFlags;
    const bool ticked = TickedAt(b->chkArea, i);
    if (i <= 1) {
        gAreaSettings[kAreaBlockEntry + i].dt002 = ticked ? 1 : 0;
        (i == 0 ? f.gTeamBlockOn : f.gFixedAreaOn) = ticked ? 1 : 0;
        if (ticked) {
            // This can run ToggleCompactArea inside the call. The box of the area is already
            // ticked by then, so the common switch is not refused. The flag is set again below for
            // the case that the operation did not run.
            SetBox(b->chkRectangle, true);
            f.gCompactOn = 1;
        }
    } else {
        gAreaSettings[kAreaOffsideEntry + i].dt008 = ticked ? static_cast<float>(i) : 1.0f;
        if (ShapeControl* shp = b->shpCompact.At(i - 2)) {
            shp->FillStyle = static_cast<short>(ticked ? i : 1);
            shp->Refresh();
        }
        (i == 2 ? f.gTeamBlockHatch : f.gFixedAreaHatch) = ticked ? 1 : 0;
    }
    // An area that is on needs a team, so with no option chosen the first one is set, which leads
    // through SelectAreaTeam(0) to gAreaTeam 1. With both areas off the common switch goes off as
    // well.
    if (f.gTeamBlockOn == 1 || f.gFixedAreaOn == 1) {
        if (!(b->optArDsp.At(0) && b->optArDsp.At(0)->isChecked())
            && !(b->optArDsp.At(1) && b->optArDsp.At(1)->isChecked())) {
            if (QRadioButton* opt = b->optArDsp.At(0))
                opt->setChecked(true);
        }
    } else {
        SetBox(b->chkRectangle, false);
        f.gCompactOn = 0;
    }
    DrawCompactAreas();
}

// Both areas share one team. The settings hold the option index and gAreaTeam the team number, one
// higher: option 1 stores 1 in both dt005 fields and 2 in gAreaTeam.
void SelectAreaTeam(int i)
{
    gAreaSettings[kAreaBlockEntry].dt005 = static_cast<float>(i);
    gAreaSettings[kAreaFixedEntry].dt005 = static_cast<float>(i);
    gOverlayFlags.gAreaTeam = static_cast<short>(i + 1);
    DrawCompactAreas();
}

// The form "frmAnimationMake" has no compact areas placed, in line with ShowOverlays, which does
// not show them there either.
void DrawCompactAreas()
{
    if (OnBoard("frmAnimationMake"))
        return;
    PlaceTeamBlock();
    PlaceFixedArea();
}

void PlaceTeamBlock()
{
    Guarded(kMotionUnit, [] {
        BoardForm* b = gBoardForm;
        if (!b || gOverlayFlags.gCompactOn != 1)
            return;
        ShapeControl* shp = b->shpCompact.At(0);
        // Hidden first and shown again only at the end, so a return in between, for an area that
        // is off or a hidden team, leaves the shape hidden.
        Show(shp, false);
        if (gOverlayFlags.gTeamBlockOn != 1)
            return;
        const int t = gOverlayFlags.gAreaTeam;
        if (!TeamShown(t))
            return;
        PlaceRect(shp, TeamBlockRect(gPitchView, t, BoundsOf(t)));
        Show(shp, true);
    });
}

void PlaceFixedArea()
{
    Guarded(kMotionUnit, [] {
        BoardForm* b = gBoardForm;
        if (!b)
            return;
        // Runs before the gCompactOn test, so a size typed while the areas are off is still taken
        // over. The pitch scale is passed on each call, which keeps the size in step with the
        // current view. A missing text box counts as an empty text.
        SetFixedAreaSize(b->txtArYoko ? b->txtArYoko->text() : QString(), b->txtArTate ? b->txtArTate->text() : QString(),
                         gPitchView.gPitchScale);
        if (gOverlayFlags.gCompactOn != 1)
            return;
        ShapeControl* shp = b->shpCompact.At(1);
        Show(shp, false);
        if (gOverlayFlags.gFixedAreaOn != 1)
            return;
        const int t = gOverlayFlags.gAreaTeam;
        if (!TeamShown(t))
            return;
        PlaceRect(shp, FixedAreaRect(gPitchView, t, BoundsOf(t), gFixedAreaLength, gFixedAreaWidth));
        Show(shp, true);
    });
}

// Changes visibility alone, without placing. While the common flag is off it returns at once and
// leaves the shapes as they are.
void ShowCompactAreas()
{
    BoardForm* b = gBoardForm;
    if (!b || gOverlayFlags.gCompactOn != 1)
        return;
    const bool shown = TeamShown(gOverlayFlags.gAreaTeam);
    ShowAt(b->shpCompact, 0, gOverlayFlags.gTeamBlockOn == 1 && shown);
    ShowAt(b->shpCompact, 1, gOverlayFlags.gFixedAreaOn == 1 && shown);
}

void CheckFixedAreaSize()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    // Both fallback values are copied before a box is rewritten. Rewriting the first box normally
    // runs PlaceFixedArea, which hands both texts to SetFixedAreaSize again, and that must not
    // change the value meant for the second.
    const struct { QLineEdit* box; float metres; } boxes[] = {{b->txtArYoko, gFixedAreaYokoMetres},
                                                              {b->txtArTate, gFixedAreaTateMetres}};
    for (const auto& e : boxes) {
        if (!e.box || FixedAreaSizeValid(e.box->text()))
            continue;
        MsgBox(kNotNumericMessage);
        e.box->setText(QString::number(static_cast<double>(e.metres)));  // places the area again
    }
}

// ---- Link lines ----------------------------------------------------------------------------

void SetLinkPoint(int k)
{
    BoardForm* b = gBoardForm;
    if (!b || k < 0 || k > 8)
        return;
    short kind = gSelectedPiece.kind;
    short number = 0;
    QString name;
    PointXY at;
    // The ball is a valid end and is stored as kind 0 with number 0.
    if (kind == 0) {
        name = QStringLiteral("ボール");
        at = gSelectedPiece.ballCentre;
    } else if (kind == 1 || kind == 2) {
        number = kind == 1 ? gSelectedPiece.team1Player : gSelectedPiece.team2Player;
        name = PieceName(kind, number);
        at = kind == 1 ? gSelectedPiece.team1Centre : gSelectedPiece.team2Centre;
    } else {
        MsgBox(kPickPlayerMessage);  // nothing selected: no end without a piece
        return;
    }
    if (QLineEdit* t = b->txtLinkPlayer.At(k))
        t->setText(name);
    SetLinkChainPoint(k, kind, number);
    if (k >= 1) {
        if (LineControl* l = b->linLink.At(k - 1))
            l->SetEnds(l->X1(), l->Y1(), at.x, at.y);
    }
    if (k <= 7) {
        if (LineControl* l = b->linLink.At(k))
            l->SetEnds(at.x, at.y, l->X2(), l->Y2());
    }
}

void ClearLinkPoint(int k, int keyCode)
{
    BoardForm* b = gBoardForm;
    if (!b || (keyCode != kKeyDelete && keyCode != kKeyEscape) || k < 0 || k > 8)
        return;
    if (QLineEdit* t = b->txtLinkPlayer.At(k))
        t->clear();
    ClearLinkChainPoint(k);
    // A line without one of its ends cannot stay on. The point is cleared before this, and
    // unticking then runs ToggleLinkLine, which hides the line and, if it was the last one on,
    // also unticks the common box.
    for (int i : LinkLinesOfPoint(k))
        SetBox(b->chkLink.At(i), false);
}

// The dt002 field of the entry records whether line i is on. Until gBoardReady is 1, ticking a
// complete line records just that and leaves the line, the common box and the display flag alone.
void ToggleLinkLine(int i)
{
    BoardForm* b = gBoardForm;
    if (!b || i < 0 || i >= kLinkChainLines)
        return;
    if (TickedAt(b->chkLink, i)) {
        if (!LinkEntryComplete(i)) {
            // Done quietly because a normal untick would run this function again through its
            // unticked branch, which can switch off the common box and its display flag for a line
            // that was never on.
            UntickQuietly(b->chkLink.At(i));
            return;
        }
        // Set before the common box is ticked: that runs ToggleLinkLines, which shows only lines
        // whose dt002 is 1.
        gLinkLines[i].dt002 = 1;
        if (gBoardReady == 1) {
            SetBox(b->chkLinkLine, true);
            PlaceLinkLine(b, i);
            ShowAt(b->linLink, i, true);
            SetDisplayFlag(kFlagLinkLines, true);
        }
    } else {
        gLinkLines[i].dt002 = 0;
        ShowAt(b->linLink, i, false);
        // Asked after dt002 of this line has been cleared, so the line itself no longer counts.
        // When no other line is on, the common switch goes off too.
        if (!AnyLinkEntryOn()) {
            SetBox(b->chkLinkLine, false);
            SetDisplayFlag(kFlagLinkLines, false);
        }
    }
}

void ToggleLinkLines()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const bool on = Ticked(b->chkLinkLine);
    gOverlayFlags.gLinkLinesOn = on ? 1 : 0;
    SetDisplayFlag(kFlagLinkLines, on);
    // A line needs the common switch, its own box and its entry. Turning the common switch off
    // leaves the other two as they are, so turning it on again restores the same lines.
    for (int i = 0; i < kLinkChainLines; ++i)
        ShowAt(b->linLink, i, on && TickedAt(b->chkLink, i) && gLinkLines[i].dt002 == 1);
}

void PlaceLinkLines()
{
    BoardForm* b = gBoardForm;
    if (!b || gOverlayFlags.gLinkLinesOn != 1)
        return;
    // Entries that are off are not moved. ToggleLinkLine places such a line when it is ticked, so
    // it does not appear at an old position.
    for (int i = 0; i < kLinkChainLines; ++i) {
        if (gLinkLines[i].dt002 == 1)
            PlaceLinkLine(b, i);
    }
}

void ShowLinkLines()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    for (int i = 0; i < kLinkChainLines; ++i)
        ShowAt(b->linLink, i, LinkLineVisible(i));
}

// ---- Defence and view lines ------------------------------------------------------------------

namespace {

// Describes one of the two line pairs that start at a player, so the same functions serve the
// defence and view lines. It holds no state, only member pointers and addresses of globals, and is
// built anew for each call. DefenseLine and ViewLine fill it by position; team and player have the
// same type, so swapping them would still compile.
struct PlayerLine {
    // Index into gLinkLines, where the player of the line is stored. The shared functions also use
    // it to tell the defence line from the view line.
    int entry;
    QLineEdit* BoardForm::*text;
    QCheckBox* BoardForm::*box;
    ControlArray<LineControl> BoardForm::*lines;
    short OverlayFlags::*on;
    // Working copies of team and player, refreshed from the entry by LoadLinePlayer and
    // PlaceLines. FollowLine compares the selection with them.
    short* team;
    short* player;
    float* length;
    float angle;
};

PlayerLine DefenseLine()
{
    return {kLinkDefenseEntry, &BoardForm::txtDefPlayer, &BoardForm::chkDefDsp, &BoardForm::linDefense,
            &OverlayFlags::gDefenseLineOn, &gDefenseLineTeam, &gDefenseLinePlayer, &gDefenseLineLength,
            kDefenseLineAngle};
}

PlayerLine ViewLine()
{
    return {kLinkViewEntry, &BoardForm::txtViewPlayer, &BoardForm::chkViewDsp, &BoardForm::linView,
            &OverlayFlags::gViewLineOn, &gViewLineTeam, &gViewLinePlayer, &gViewLineLength, kViewLineAngle};
}

// Makes the selected player the start of the line and turns the line on. With the ball or nothing
// selected it gives a message and changes nothing.
void SetLinePlayer(const PlayerLine& p)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    short team = 0, player = 0;
    if (!SelectedPlayer(team, player)) {
        MsgBox(kPickPlayerMessage);
        return;
    }
    // The name has to be in the text box before the box is ticked, as ToggleDefenseLine and
    // ToggleViewLine refuse to turn on a line with an empty name.
    if (QLineEdit* t = b->*p.text)
        t->setText(PieceName(team, player));
    SetLinkPlayer(p.entry, team, player);
    SetBox(b->*p.box, true);
    // Set here as well because the box may have been ticked already, in which case its operation
    // did not run. The loading below places the lines only while this flag is 1.
    gOverlayFlags.*p.on = 1;
    if (p.entry == kLinkDefenseEntry) {
        LoadDefensePlayer();
        ShowDefenseLine();
    } else {
        LoadViewPlayer();
        ShowViewLine();
    }
}

void ClearLinePlayer(const PlayerLine& p)
{
    Guarded(kMotionUnit, [&] {
        BoardForm* b = gBoardForm;
        if (!b)
            return;
        if (QLineEdit* t = b->*p.text)
            t->clear();
        ClearLinkPlayer(p.entry);
        // Unticking runs the Toggle function of the line. The flag is still cleared below for a
        // box that was already unticked or set while gControlSetByCode is 1.
        SetBox(b->*p.box, false);
        gOverlayFlags.*p.on = 0;
    });
    if (p.entry == kLinkDefenseEntry)
        ShowDefenseLine();
    else
        ShowViewLine();
}

// Takes the player from the entry into the globals, writes his name into the text box except on
// "frmAnimationMake", and places the lines. A team other than 1 or 2 gives an empty name.
void LoadLinePlayer(const PlayerLine& p)
{
    Guarded(kMotionUnit, [&] {
        BoardForm* b = gBoardForm;
        if (!b)
            return;
        const LinkLineRec& rec = gLinkLines[p.entry];
        *p.team = rec.dt003;
        *p.player = rec.dt004;
        if (!OnBoard("frmAnimationMake")) {
            if (QLineEdit* t = b->*p.text)
                t->setText(*p.team == 1 || *p.team == 2 ? PieceName(*p.team, *p.player) : QString());
        }
        if (p.entry == kLinkDefenseEntry)
            PlaceDefenseLines();
        else
            PlaceViewLines();
    });
}

void ShowLine(const PlayerLine& p)
{
    Guarded(kMotionUnit, [&] {
        BoardForm* b = gBoardForm;
        if (!b)
            return;
        const LinkLineRec& rec = gLinkLines[p.entry];
        // Three conditions must hold together: the player is shown, the marker style is below 3
        // and the line is switched on. The positions are not changed here.
        const bool shown = PieceShown(rec.dt003, rec.dt004) && gMarkerStyle < 3 && gOverlayFlags.*p.on == 1;
        ShowAt(b->*p.lines, 0, shown);
        ShowAt(b->*p.lines, 1, shown);
    });
}

void PlaceLines(const PlayerLine& p)
{
    BoardForm* b = gBoardForm;
    if (!b || gOverlayFlags.*p.on != 1)
        return;
    // The globals are refreshed from the entry each time, so the entry decides which player the
    // lines start from.
    const LinkLineRec& rec = gLinkLines[p.entry];
    *p.team = rec.dt003;
    *p.player = rec.dt004;
    PlacePlayerLines(b->*p.lines, *p.team, *p.player, p.angle, *p.length);
}

// Places the lines again only if the selected player is the one they start from, so handling
// another piece costs nothing.
void FollowLine(const PlayerLine& p)
{
    short team = 0, player = 0;
    if (SelectedPlayer(team, player) && team == *p.team && player == *p.player)
        PlaceLines(p);
}

}  // namespace

void SetDefensePlayer() { SetLinePlayer(DefenseLine()); }

void DefensePlayerKeyDown(int keyCode)
{
    if (keyCode == kKeyDelete || keyCode == kKeyEscape)
        ClearDefensePlayer();
}

void ClearDefensePlayer() { ClearLinePlayer(DefenseLine()); }
void LoadDefensePlayer() { LoadLinePlayer(DefenseLine()); }

void ToggleDefenseLine()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->chkDefDsp)
        return;
    OverlayFlags& f = gOverlayFlags;
    if (!b->chkDefDsp->isChecked()) {
        f.gDefenseLineOn = 0;
    } else if (!b->txtDefPlayer || Trim(b->txtDefPlayer->text()).isEmpty()) {
        // Normally runs this function again through the unticked branch, so the box and the lines
        // are already off when the message appears. The flag is cleared once more for the case
        // that the operation is suppressed.
        b->chkDefDsp->setChecked(false);
        f.gDefenseLineOn = 0;
        MsgBox(kNameDefenderMessage);
    } else {
        f.gDefenseLineOn = 1;
    }
    gLinkLines[kLinkDefenseEntry].dt002 = f.gDefenseLineOn == 1 ? 1 : 0;
    ShowDefenseLine();
}

void ShowDefenseLine() { ShowLine(DefenseLine()); }
void PlaceDefenseLines() { PlaceLines(DefenseLine()); }
void FollowDefensePlayer() { FollowLine(DefenseLine()); }

void SetViewPlayer() { SetLinePlayer(ViewLine()); }

void ViewPlayerKeyDown(int keyCode)
{
    if (keyCode == kKeyDelete || keyCode == kKeyEscape)
        ClearViewPlayer();
}

void ClearViewPlayer() { ClearLinePlayer(ViewLine()); }
void LoadViewPlayer() { LoadLinePlayer(ViewLine()); }

void ToggleViewLine()
{
    BoardForm* b = gBoardForm;
    if (!b || !b->chkViewDsp)
        return;
    // Without a named player the tick is taken back, here with no message. The flag below is read
    // from the box afterwards, so it follows the corrected state.
    if (b->chkViewDsp->isChecked() && (!b->txtViewPlayer || Trim(b->txtViewPlayer->text()).isEmpty()))
        b->chkViewDsp->setChecked(false);
    gOverlayFlags.gViewLineOn = b->chkViewDsp->isChecked() ? 1 : 0;
    gLinkLines[kLinkViewEntry].dt002 = gOverlayFlags.gViewLineOn;
    ShowViewLine();
}

void ShowViewLine() { ShowLine(ViewLine()); }
void PlaceViewLines() { PlaceLines(ViewLine()); }
void FollowViewPlayer() { FollowLine(ViewLine()); }

// ---- Coaching words and ball course -------------------------------------------------------------

void ShowCoachLabel(QLabel* label)
{
    // With a current point outside the notes the label is left exactly as it was.
    if (!label || gCurrentPoint < 0 || gCurrentPoint > gFrameNotes.UpperBound())
        return;
    const FrameNoteRec& note = gFrameNotes[gCurrentPoint];
    // Value 0 means there are no words at this point. Value 1 places them at a player of team 1,
    // any other value at a player of team 2.
    if (note.dt011 == 0) {
        label->clear();
        label->hide();
        return;
    }
    label->setText(Trim(note.dt013));
    // The label must have its final size before it is centred, since its width is used. For a
    // player at (200, 100) and a label 60 wide, the left edge is at 170 and the top at 110.
    label->adjustSize();
    const PlayerMotionRec* s = ScreenOf(note.dt011 == 1 ? 1 : 2, note.dt012);
    if (!s)
        return;
    label->move(Px(s->dt007 - label->width() / 2.0f), Px(s->dt008 + 10.0f));
    label->show();
    label->raise();
}

// Hides first and shows again only if the words are on, the point has a note and the team it names
// is shown. Text and position are left alone.
void CoachLabelVisible(QLabel* label)
{
    if (!label)
        return;
    label->hide();
    if (gOverlayFlags.gCoachWordsOn != 1 || gCurrentPoint < 0 || gCurrentPoint > gFrameNotes.UpperBound())
        return;
    const short mode = gFrameNotes[gCurrentPoint].dt011;
    if ((mode == 1 && gShowTeam1 == 1) || (mode == 2 && gShowTeam2 == 1))
        label->show();
}

void ToggleCoachWords()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const bool on = Ticked(b->chkCoach);
    gOverlayFlags.gCoachWordsOn = on ? 1 : 0;
    SetDisplayFlag(kFlagCoachWords, on);
    if (on) {
        // Placed under its player, shown only while that player's team is.
        ShowCoachLabel(b->lblCoach);
        // Has to come second: ShowCoachLabel shows the label without asking whether the team is
        // shown, and this call hides it again if it is not.
        CoachLabelVisible(b->lblCoach);
    } else
        Show(b->lblCoach, false);
}

void ToggleBallCourse()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const bool on = Ticked(b->chkBall);
    gOverlayFlags.gBallCourseOn = on ? 1 : 0;
    SetDisplayFlag(kFlagBallCourse, on);
    Show(b->linBall, on);
}

// ---- Triangles ----------------------------------------------------------------------------------

void ToggleTriangle(int i)
{
    BoardForm* b = gBoardForm;
    if (!b || (i != 0 && i != 1))
        return;
    const bool on = TickedAt(b->chkTriangle, i);
    (i == 0 ? gOverlayFlags.gTriangleOn1 : gOverlayFlags.gTriangleOn2) = on ? 1 : 0;
    SetDisplayFlag(kFlagTriangles1 + i, on);
    // The hooks must be in place before the redraw, because the triangles are painted with the
    // pitch.
    EnsureTriangleHooks();
    if (b->Picture1)
        RedrawPitch(b->Picture1->Canvas());
}

// ---- Free spaces --------------------------------------------------------------------------------

void PlaceFreeSpaces()
{
    Guarded(kMotionUnit, [] {
        BoardForm* b = gBoardForm;
        if (!b)
            return;
        for (int i = 0; i < kFreeSpaceSlots; ++i) {
            PlaceRect(b->shpSpace.At(i), CalcSpaceRect(i));
            // A changed box runs ToggleFreeSpace, which places and shows or hides the shape
            // itself. The visibility is therefore settled in a second loop, after all the boxes
            // are set.
            SetBox(b->chkSpace.At(i), gCurSpaces[i].Space_Disp == 1);
        }
        const bool on = gOverlayFlags.gFreeSpacesOn == 1;
        for (int i = 0; i < kFreeSpaceSlots; ++i)
            ShowAt(b->shpSpace, i, on && gCurSpaces[i].Space_Disp == 1);
    });
}

// Index 5 is the common switch and leaves Space_Disp of the spaces alone; the lower indexes record
// their own space in Space_Disp. A space ticked while the common switch is off is recorded and
// placed but not yet shown.
void ToggleFreeSpace(int index)
{
    BoardForm* b = gBoardForm;
    if (!b || index < 0 || index > 5)
        return;
    const bool ticked = TickedAt(b->chkSpace, index);
    if (index == 5) {
        gOverlayFlags.gFreeSpacesOn = ticked ? 1 : 0;
        SetDisplayFlag(kFlagFreeSpaces, ticked);
        for (int i = 0; i < kFreeSpaceSlots; ++i) {
            ShapeControl* shp = b->shpSpace.At(i);
            if (!shp)
                continue;
            if (ticked && TickedAt(b->chkSpace, i)) {
                // Put at the bottom of the widgets of its parent, so that the shape does not cover
                // the pieces.
                shp->lower();
                shp->show();
            } else if (!ticked) {
                shp->hide();
            }
        }
        if (!ticked)
            ParkSpaceMarkers();
        return;
    }
    ShapeControl* shp = b->shpSpace.At(index);
    if (ticked) {
        gCurSpaces[index].Space_Disp = 1;
        PlaceRect(shp, SpaceRectOnPicture(index));
        if (gOverlayFlags.gFreeSpacesOn == 1)
            Show(shp, true);
    } else {
        gCurSpaces[index].Space_Disp = 0;
        // A hidden space cannot be edited, so unticking the selected one also clears its option
        // and hides the marks.
        if (index == gSelectedSpace) {
            ClearOption(b->optSpace.At(index));
            HideSpaceMarkers();
        }
        Show(shp, false);
    }
}

void SetFreeSpaceAtKey(int slot)
{
    ErrEnter(QStringLiteral("0010-"));
    Guarded(QStringLiteral("m0300-"), [slot] {
        BoardForm* b = gBoardForm;
        if (!b || slot < 0 || slot >= kFreeSpaceSlots)
            return;
        // A second click on the selected space ends the selection and takes the marks and the
        // clear button away; the space itself stays shown. The value -3 stands for no selection,
        // and other code tests for 0 or more.
        if (slot == gSelectedSpace) {
            ClearOption(b->optSpace.At(slot));
            ShowAt(b->btnSpace, 1, false);
            HideSpaceMarkers();
            gSelectedSpace = -3;
            return;
        }
        if (QRadioButton* opt = b->optSpace.At(slot))
            opt->setChecked(true);
        PlaceRect(b->shpSpace.At(slot), SpaceRectOnPicture(slot));
        PlacePosLabels(slot);
        gSelectedSpace = static_cast<short>(slot);
        SetBox(b->chkSpace.At(slot), true);
        gCurSpaces[slot].Space_Disp = 1;
        // Selecting a space also turns the common switch on. Ticking box 5 runs
        // ToggleFreeSpace(5), which shows the other ticked spaces as well.
        if (gOverlayFlags.gFreeSpacesOn == 0) {
            gOverlayFlags.gFreeSpacesOn = 1;
            SetBox(b->chkSpace.At(5), true);
        }
        ShowAt(b->shpSpace, slot, true);
        ShowAt(b->btnSpace, 1, true);
    });
}

void PlacePosLabels(int slot)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->shpSpace.At(slot))
        return;
    QPointF targets[kFreeSpaceSlots];
    PosLabelTargets(RectOf(b->shpSpace[slot]), gPitchView.gMirrorLR, targets);
    for (int k = 0; k < kFreeSpaceSlots; ++k) {
        PieceLabel* mark = b->lblPos.At(k);
        if (!mark)
            continue;
        // Each mark is centred on its target: a mark of 12 by 12 with target (100, 50) goes to
        // left 94, top 44.
        mark->move(Px(targets[k].x() - mark->width() / 2.0), Px(targets[k].y() - mark->height() / 2.0));
        mark->show();
        mark->raise();
    }
}

// Fits the shape of a space to the mark being dragged, named by gDraggedSpaceMark. The marks are
// read into an array, passed to ReshapeByMark together with the current shape, and written back,
// so the other marks can move too.
void PlaceSpaceShape(int slot)
{
    BoardForm* b = gBoardForm;
    if (!b || !b->shpSpace.At(slot))
        return;
    QRectF marks[kFreeSpaceSlots];
    for (int k = 0; k < kFreeSpaceSlots; ++k)
        marks[k] = b->lblPos.At(k) ? RectOf(b->lblPos[k]) : QRectF();
    const QRectF shape = ReshapeByMark(gDraggedSpaceMark, RectOf(b->shpSpace[slot]), marks);
    for (int k = 0; k < kFreeSpaceSlots; ++k) {
        if (PieceLabel* mark = b->lblPos.At(k))
            mark->move(Px(marks[k].left()), Px(marks[k].top()));
    }
    PlaceRect(b->shpSpace[slot], shape);
    // Uses the rectangle the widget really has after rounding, not the computed one, so the stored
    // space agrees with what is on screen.
    SpaceFromRect(gPitchView, RectOf(b->shpSpace[slot]), gCurSpaces[slot]);
}

void FreeSpaceMarkAction(int button)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (button == 0) {
        // Nothing is stored until an entry of the list is chosen; the number passed on is the data
        // of that entry, not its position.
        if (!b->cmbSpPos || b->cmbSpPos->currentIndex() < 0)
            return;
        StoreSpacesRecalc(b->cmbSpPos->currentData().toInt());
        gSceneDirty = 1;
    } else if (button == 1 && gSelectedSpace >= 0) {
        ClearOption(b->optSpace.At(gSelectedSpace));
        ShowAt(b->btnSpace, 1, false);
        HideSpaceMarkers();
        gSelectedSpace = -3;
    }
}

void ShowSpaceClearButton(int point)
{
    if (BoardForm* b = gBoardForm)
        ShowAt(b->btnSpace, 1, SpaceClearButtonShown(point));
}

// Hides the marks where they are; ParkSpaceMarkers also moves them away.
void HideSpaceMarkers()
{
    if (BoardForm* b = gBoardForm) {
        for (int k = 0; k < kFreeSpaceSlots; ++k)
            ShowAt(b->lblPos, k, false);
    }
}

void ParkSpaceMarkers()
{
    if (BoardForm* b = gBoardForm) {
        for (int k = 0; k < kFreeSpaceSlots; ++k) {
            if (PieceLabel* mark = b->lblPos.At(k)) {
                // Far left of the visible area, with the height kept. PlacePosLabels brings the
                // marks back when a space is selected.
                mark->move(-5000, mark->y());
                mark->hide();
            }
        }
    }
}

// Ends the selection and hides the panel, the clear button and the marks. Spaces that are ticked
// stay on the pitch.
void CloseFreeSpacePanel()
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    if (gSelectedSpace >= 0)
        ClearOption(b->optSpace.At(gSelectedSpace));
    Show(b->fraSpace, false);
    ShowAt(b->btnSpace, 1, false);
    ParkSpaceMarkers();
    gSelectedSpace = -3;
}

// Remembers where within the mark it was gripped and which mark it is. Moves are ignored until
// this has armed the drag.
void SpaceMarkMouseDown(int k, float x, float y)
{
    gSpaceMarkGripX = x;
    gSpaceMarkGripY = y;
    gDraggedSpaceMark = static_cast<short>(k);
    gSpaceMarkDragArmed = 1;
}

void SpaceMarkMouseMove(int k, float x, float y)
{
    BoardForm* b = gBoardForm;
    if (!b || gSpaceMarkDragArmed != 1 || k != gDraggedSpaceMark || gSelectedSpace < 0)
        return;
    PieceLabel* mark = b->lblPos.At(k);
    if (!mark)
        return;
    // The positions are measured within the mark, which moves along with the pointer. Gripped at x
    // = 5 with the pointer now at 9, the mark moves 4 to the right, and the pointer is at 5 within
    // it again.
    mark->move(mark->x() + Px(x - gSpaceMarkGripX), mark->y() + Px(y - gSpaceMarkGripY));
    // The shape is fitted to the dragged mark first; then all marks are set onto the new shape.
    // The other way round, the dragged mark would jump back before it had any effect.
    PlaceSpaceShape(gSelectedSpace);
    PlacePosLabels(gSelectedSpace);
}

void SpaceMarkMouseUp(int k, float x, float y)
{
    // The release counts as a last move. It has to run before the drag is disarmed, as the move
    // function ignores calls while it is not armed.
    SpaceMarkMouseMove(k, x, y);
    gSpaceMarkDragArmed = 0;
}

}  // namespace kv
