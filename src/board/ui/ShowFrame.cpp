/*
 * Brings the current board into line with gCurrentPoint. A full refresh first works out what
 * changed (nothing, the governing key point or the section timing), and that result decides how
 * many of the texts are filled again. The slider and labels follow, then the piece records, and
 * last the pixel positions and markers. The functions share their state through globals such as
 * gEditFrame, gSectionStart and gPitchView, so their order matters. Controls are tested for null
 * before use, because the viewer, the editor and the strategy board share this code.
 */
#include "board/ui/ShowFrame.h"

#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/ui/BoardForm.h"
#include "board/ui/Overlays.h"
#include "platform/Text.h"
#include "board/KeyFrames.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "board/ui/PhotoPanel.h"
#include "render/ui/PictureBox.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/NavState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace kv {

namespace {

bool IsForm(const char16_t* name) { return gActiveFormName == QStringView(name); }

// Two decimals are always shown: 12.5 becomes "12.50".
QString Seconds(double s) { return FormatFixed(s, QStringLiteral("###0.00")); }

void SetText(QLineEdit* box, const QString& text)
{
    if (box)
        box->setText(text);
}

void SetCaption(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

void SetMarkColour(short point, const QColor& colour)
{
    if (gBoardForm)
        gBoardForm->SetKeyMarkColor(point, colour);
}

}  // namespace

void ShowCurrentFrame()
{
    // This has to come first: it compares the governing key point with the old gEditFrame, which
    // ShowFrameTime then overwrites. After that call a new key point could no longer be noticed,
    // and the note texts would stay as they were.
    const short kind = KeyPositionChanged();
    ShowFrameTime();
    ShowFrameInfo(kind);
    LoadFramePieces();
    ClampFrameRedraw();
}

short KeyPositionChanged()
{
    const short p = ClampPoint(gCurrentPoint);
    short result = 0;
    const short k = GoverningKeyPoint(p);
    if (k != gEditFrame) {
        gEditFrame = k;
        result = 1;
    }
    // The stronger result replaces a 1 set above, so a point that is both a new key point and in a
    // new section returns 2. Callers test for kind above 0 to cover both.
    if (p == 0 || gTimePoints[p].dt009 != gSectionStart) {
        CalcSceneTiming();
        result = 2;
    }
    if (gPhotoPanelOpen == 1)
        GazoOfFrameShow();
    return result;
}

void ShowFrameTime()
{
    if (gMenuArea != QLatin1String("Senjutu"))
        return;
    BoardForm* b = gBoardForm;
    const short p = ClampPoint(gCurrentPoint);
    // gSliderPoint is set before the slider moves, since setValue runs connected valueChanged
    // handlers at once and they then find the new point. setValue triggers no slider action, so
    // FollowSliderSteps does not answer it.
    gSliderPoint = p;
    if (b && b->Slider1)
        b->Slider1->setValue(p);
    if (b)
        SetCaption(b->lblCurTime, Seconds(SectionSecondsAt(p)));
    // Sets the same value as KeyPositionChanged does, so gEditFrame is also right when this
    // function is called on its own.
    gEditFrame = GoverningKeyPoint(p);
    if (b)
        SetCaption(b->lblCurPos, QString::number(p));
}

void ShowFrameInfo(short kind)
{
    BoardForm* b = gBoardForm;
    if (!b)
        return;
    const short p = ClampPoint(gCurrentPoint);
    const bool viewer = IsForm(kViewerFormName);
    const bool editor = IsForm(kEditorFormName);
    const bool strategy = IsForm(kStrategyFormName);
    const short start = ClampPoint(gSectionStart);
    if (kind == 2) {
        // The section's texts and its turned state are kept in the record of its first point, not
        // in that of the shown point.
        const TimePointRec& s = gTimePoints[start];
        // The strategy board shows its tactic's play time there instead.
        if (!strategy)
            SetCaption(b->lblSceneLength, Seconds(gSceneSeconds));
        SetText(b->txtTimeExp1, PadTo(s.dt007, 40));
        SetText(b->txtTimeExp2, PadTo(s.dt008, 40));
        SetText(b->txtTimeTime3, Seconds(gSceneSeconds));
        // The flag is 1 just while the check box is set here, so that code testing it can tell
        // this change from a user's click.
        gControlSetByCode = 1;
        const bool turned = s.dt017 == -1;
        if (b->chkChange)
            b->chkChange->setChecked(turned);
        // dt017 of -1 gives gMirrorLR -1 and gHalfTurn 1; other values give 1 and 0. The two are
        // set together and must agree.
        gPitchView.gMirrorLR = turned ? -1 : 1;
        gPitchView.gHalfTurn = turned ? 1 : 0;
        gControlSetByCode = 0;
        if (viewer) {
            SetCaption(b->lblAnime, Trim(s.dt007));
            if (b->Slider1) {
                // The section shows as the slider's highlighted span.
                b->Slider1->setProperty("selStart", static_cast<int>(gSectionStart));
                // The length is a difference of points: a section from 20 to 50 gets selStart 20
                // and selLength 30.
                b->Slider1->setProperty("selLength", static_cast<int>(gSectionEnd - gSectionStart));
            }
        }
    }
    const FrameNoteRec& note = gFrameNotes[p];
    if (kind > 0) {
        const QString lines[9] = {note.dt002, note.dt003, note.dt004, note.dt005, note.dt006,
                                  note.dt007, note.dt008, note.dt009, note.dt010};
        SetText(b->txtInfo, Trim(lines[0]));
        if (!editor) {
            QLineEdit* boxes[8] = {b->txtInfo1, b->txtInfo2, b->txtInfo3, b->txtInfo4,
                                   b->txtInfo5, b->txtInfo6, b->txtInfo7, b->txtInfo8};
            // The first line stands both in txtInfo and in txtInfo1; the ninth has a box in the
            // viewer only.
            for (int i = 0; i < 8; ++i)
                SetText(boxes[i], Trim(lines[i]));
            if (viewer)
                SetText(b->txtInfo9, Trim(lines[8]));
        }
    }
    if (gPhotoPanelOpen != 1 && gOperationLevel > 0 && gOverlayFlags.gFreeSpacesOn == 1) {
        for (int slot = 0; slot <= 4; ++slot) {
            if (QCheckBox* box = b->chkSpace.At(slot))
                box->setChecked(gSpaces(slot, p).Space_Disp == 1);
        }
        ParkSpaceMarkers();
        gSelectedSpace = -3;
    }
    if (!strategy)
        SetCaption(b->lblCurPos, QString::number(p));
    if (gOperationLevel > 0 && b->cmbSpPos && b->cmbSpPos->count() > 0) {
        const short entry = strategy ? gBoardPoint : gTimePoints[ClampPoint(gEditFrame)].dt011;
        // An entry outside the list leaves both the combo and gSpPosIndex as they were. The index
        // is stored before the combo changes, because its change signal runs handlers at once.
        if (entry >= 0 && entry < b->cmbSpPos->count()) {
            gSpPosIndex = entry;
            b->cmbSpPos->setCurrentIndex(entry);
        }
    }
    if (viewer) {
        auto option = [&](int i, bool on) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted while the state is set. Without this, a point with no coaching words could
            // not clear the buttons.
            if (QRadioButton* o = b->optCoach.At(i)) {
                o->setAutoExclusive(false);
                o->setChecked(on);
                o->setAutoExclusive(true);
            }
        };
        auto choose = [&](int i, int index) {
            // An index past the end of the list clears the choice instead, as -1 does.
            if (QComboBox* c = b->cmbCoach.At(i))
                c->setCurrentIndex(index < c->count() ? index : -1);
        };
        // dt011 of 1 or 2 names combo 0 or 1, and the other combo is cleared. With dt011 2 and
        // dt012 5, combo 1 shows entry 4 and combo 0 shows none.
        if (note.dt011 == 1 || note.dt011 == 2) {
            const int on = note.dt011 - 1;
            option(on, true);
            // Entry i of the list stands for player slot i + 1.
            choose(on, note.dt012 - 1);
            choose(1 - on, -1);
            SetText(b->txtCoach, Trim(note.dt013));
        } else {
            option(0, false);
            option(1, false);
            choose(0, -1);
            choose(1, -1);
            SetText(b->txtCoach, QString());
        }
    }
}

void ClampFrameRedraw()
{
    // The lower bound is applied last, so gStartPoint wins should the range ever be empty.
    if (gCurrentPoint > gEndPoint)
        gCurrentPoint = gEndPoint;
    if (gCurrentPoint < gStartPoint)
        gCurrentPoint = gStartPoint;
    if ((gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1) && gBoardForm && gBoardForm->Picture1)
        RedrawPitch(gBoardForm->Picture1->Canvas());
    CalcScreenPositions();
    BuildMarkers();
}

void RedrawBoard(PictureCanvas& picture)
{
    // The pitch is redrawn here whatever the overlays, unlike in ClampFrameRedraw, and
    // gCurrentPoint is not clamped.
    RedrawPitch(picture);
    CalcScreenPositions();
    BuildMarkers();
}

void MarkCurrentKeyPosition(short point)
{
    const short p = ClampPoint(point);
    SetMarkColour(p, gTimePoints[p].dt002 == 1 ? QColor(255, 0, 0) : QColor(0, 0, 192));
}

void PaintKeyMarkerByState(short point)
{
    const short p = ClampPoint(point);
    const TimePointRec& tp = gTimePoints[p];
    // The key point test comes first, so dt006 counts on key points only. Painting a mark this way
    // also replaces the colour MarkCurrentKeyPosition gave it.
    if (tp.dt002 != 1)
        SetMarkColour(p, QColor(0, 255, 255));
    else if (tp.dt006 == 1)
        SetMarkColour(p, QColor(255, 0, 255));
    else
        SetMarkColour(p, QColor(255, 255, 0));
}

}  // namespace kv
