/*
 * Sets up and converts the working state that the board's windows share through globals.
 * ResetBoardState restores the program-start values, while ResetSceneWorkState prepares the next
 * board and also resets pitch view, marker and overlay state kept elsewhere. LoadSceneLength and
 * PreparePlayerImages then take over what the scene header stores. The remaining functions choose
 * line widths, translate between scroll bars and scroll fractions, and hold the user back while a
 * facing is being edited.
 */
#include "board/BoardState.h"

#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PhotoState.h"
#include "board/Photo.h"
#include "board/ScenePlay.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"

#include <algorithm>

namespace kv {

void ResetBoardState()
{
    ResetScenePlay();
    gBoardForm = nullptr;
    gBoardReady = 0;
    gControlSetByCode = 0;
    gBoardScaleWidth = 0;
    gPlayerSetupBack = 0;
    gPictureTop = 148;
    gScrollAlong = 0.5f;
    gScrollAcross = 0.5f;
    gPictureOrientation = 0;
    gLineWidthSetting = 1;
    gDefenseLineLength = 50.0f;
    gViewLineLength = 50.0f;
    gPhotoPitchKind = 11;
    gPhotoPlacing = 0;
    gPicLoaded = 0;
    gPicPath.clear();
    gMatchedPhotoPath.clear();
    gPhotoPreviewPos = PointXY{0.5f, 0.5f};
    gCalibClicksLeft = 0;
    gCalibClickSide = 0;
    gAngleEditPlayer1 = 0;
    gAngleEditPlayer2 = 0;
    gSelectedPiece = SelectedPiece{};
    gSelectedPlayerTexts = SelectedPlayerTexts{};
    gWaitMs = 10;
    gPlaying = 0;
    gSelectedSpace = -3;
    gSpPosIndex = -1;
    gEditFrame = 0;
    gBallPanelOpen = 0;
    gFrameDrag = FrameDragState{};
}

// Reads gSceneOpenMode and, unless the scene is new, gSceneHeader, so both must be set before the
// call. The team colours are stored in their globals first and the image lists and icons are then
// made from them.
void PreparePlayerImages()
{
    if (gSceneOpenMode == 1) {
        gTeamColor1 = kDefaultTeamColor1;
        gTeamColor2 = kDefaultTeamColor2;
    } else {
        // A stored 0 counts as no colour, so a header without colours still gives two coloured
        // teams.
        gTeamColor1 = gSceneHeader.dt011 != 0 ? gSceneHeader.dt011 : kDefaultTeamColor1;
        gTeamColor2 = gSceneHeader.dt012 != 0 ? gSceneHeader.dt012 : kDefaultTeamColor2;
    }
    Team1ImageListMake(ColorOfBgr(gTeamColor1), QColor(255, 255, 255));
    Team2ImageListMake(ColorOfBgr(gTeamColor2), QColor(0, 0, 0));
    Team1IconMake(gIconStore.imgPlayer1, gIconStore.Picture4, ColorOfBgr(gTeamColor1));
    Team2IconMake(gIconStore.imgPlayer2, gIconStore.Picture4, ColorOfBgr(gTeamColor2));
}

// Leaves gBoardForm, gLineWidthSetting and the lengths of the defence and view lines alone, so
// these carry over from one board to the next.
void ResetSceneWorkState()
{
    // Takes the category as it stands now, so gGameCategory must be set before this call.
    gPhotoPitchKind = gGameCategory;
    gBoardReady = 0;
    gPhotoPanelOpen = 0;
    gPhotoPlacing = 0;
    gPhotoMode = 0;
    gPicLoaded = 0;
    gPicPath.clear();
    gMatchedPhotoPath.clear();
    gCalibClicksLeft = 0;
    gCalibClickSide = 0;
    gPictureTop = 148;
    gPitchView.gBoxWidth = static_cast<float>(kVisiblePitchWidth);
    gPitchView.gBoxHeight = static_cast<float>(kVisiblePitchHeight);
    gScrollAlong = 0.5f;
    gScrollAcross = 0.5f;
    gPhotoPreviewPos = PointXY{0.5f, 0.5f};
    gPitchView.gMirrorUD = 1;
    gPitchView.gFacingSign = 1;
    gPitchView.gMirrorLR = 1;
    gPitchView.gHalfTurn = 0;
    gTeam1Size = 17;
    gTeam2Size = 17;
    gStripeWidth = 1;
    gLineWidths = LineWidths{2, 1, 1};
    gAngleEditPlayer1 = 0;
    gAngleEditPlayer2 = 0;
    gDisplayThreshold1 = 0;
    gDisplayThreshold2 = 0;
    gShowTeam1 = 1;
    gShowTeam2 = 1;
    // Only the kind goes back to the ball; the player numbers and centres keep their last values.
    gSelectedPiece.kind = 0;
    gMarkerStyle = 0;
    gFigureTool = -1;
    gStartPoint = 0;
    // The working range runs from 0 to the point count known at this moment; LoadSceneLength may
    // change gLastPoint but does not touch gEndPoint.
    gEndPoint = gLastPoint;
    gCurrentPoint = 0;
    // A length that is already set is kept; only a missing one gets the default.
    if (gSceneSeconds == 0)
        gSceneSeconds = 5.0;
    gWaitMs = 10;
    gPlaying = 0;
    gSectionStart = 0;
    gOverlayFlags.gDefenseLineOn = 0;
    gOverlayFlags.gViewLineOn = 0;
    gOverlayFlags.gCompactOn = 0;
    gOverlayFlags.gLinkLinesOn = 0;
    gOverlayFlags.gBallCourseOn = 0;
    gOverlayFlags.gFreeSpacesOn = 0;
    gOverlayFlags.gTriangleOn1 = 0;
    gOverlayFlags.gTriangleOn2 = 0;
    gOverlayFlags.gAreaTeam = 0;
    gSelectedSpace = -3;
    gMarkerSizeClass = 1;
    // The size box starts on "自動": the choice with it, so that the photo
    // panel, which keeps the choice while it is open, gives that back.
    gMarkerSizeChoice = 0;
    // -1 lies outside the size classes 0..3, so no real class equals it.
    gAppliedSizeClass = -1;
    gAppliedMarkerStyle = -1;
    gDisplayFlags = QString(40, u'0');
    PitchGazoClear();
}

// Call it after ResetSceneWorkState, which writes defaults to the marker size class and the
// display flags and would overwrite the values loaded here.
void LoadSceneLength()
{
    gSceneSeconds = gSceneHeader.dt007;
    gLastPoint = gSceneHeader.dt010;
    if (gLastPoint != 100)
        gLastPoint = 100;
    gMarkerSizeClass = gSceneHeader.dt009;
    gDisplayFlags = gSceneHeader.dt050;
}

namespace {

void SetWidths(short pitch, short overlay, short thin)
{
    gLineWidths.gPitchLineWidth = pitch;
    gLineWidths.gOverlayLineWidth = overlay;
    gLineWidths.gThinLineWidth = thin;
}

// Row of the width table for a step: 0 step 1, 1 steps 2 and 3, 2 steps 4
// and 5, 3 step 6, 1 any other step.
int StepRow(short step)
{
    switch (step) {
    case 1: return 0;
    case 2: case 3: return 1;
    case 4: case 5: return 2;
    case 6: return 3;
    default: return 1;
    }
}

// The setting indexes the table unchecked and must be 0..2, which the three callers below pass as
// constants. Any step is accepted, since StepRow maps unknown ones to row 1.
void WidthsFromTable(int setting, short step)
{
    static const short table[3][4][3] = {
        {{1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 2, 1}},  // thin
        {{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}},  // normal
        {{2, 1, 1}, {3, 2, 1}, {4, 3, 2}, {5, 4, 3}},  // thick
    };
    const short* w = table[setting][StepRow(step)];
    SetWidths(w[0], w[1], w[2]);
}

}  // namespace

void LineWidthsThin(short step) { WidthsFromTable(0, step); }
void LineWidthsNormal(short step) { WidthsFromTable(1, step); }
void LineWidthsThick(short step) { WidthsFromTable(2, step); }

void SetLineWidths(short step)
{
    switch (gLineWidthSetting) {
    case 0: LineWidthsThin(step); break;
    case 1: LineWidthsNormal(step); break;
    case 2: LineWidthsThick(step); break;
    default: break;
    }
}

// In orientation 0 the horizontal bar runs along the pitch; otherwise the bars swap roles and the
// horizontal one counts across it in reverse. ScrollBarValues is the reverse mapping, so a change
// to one needs the same change in the other.
void KeepScrollPosition(short orientation, int hValue, int vValue)
{
    if (orientation == 0) {
        gScrollAlong = hValue / 100.0f;
        gScrollAcross = vValue / 100.0f;
    } else {
        gScrollAlong = vValue / 100.0f;
        // A bar at 30 gives 0.7. The floor of 0.01 keeps a bar at 100 from giving 0 and equals
        // what the other orientation gets from a bar at 1.
        gScrollAcross = std::max(1.0f - hValue / 100.0f, 0.01f);
    }
}

void ScrollBarValues(short orientation, int& hValue, int& vValue)
{
    // Halves go to the even number: a fraction of 0.125 is 12.5 and becomes 12. The clamp keeps a
    // fraction of 0 at the bar's lowest value, 1.
    auto clamp = [](double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), 1, 100)); };
    if (orientation == 0) {
        hValue = clamp(gScrollAlong * 100.0);
        vValue = clamp(gScrollAcross * 100.0);
    } else {
        // Undoes the reversal of KeepScrollPosition: 0.7 across gives 30 again.
        hValue = clamp((1.0 - gScrollAcross) * 100.0);
        vValue = clamp(gScrollAlong * 100.0);
    }
}

// Opens a message box when it refuses, so call it only in answer to a user action and stop that
// action on false.
bool CheckAngleEditing()
{
    if (gAngleEditPlayer1 <= 0 && gAngleEditPlayer2 <= 0)
        return true;
    MsgBox(QStringLiteral("選手の角度を変更中です。　角度を設定するか") + QStringLiteral("\r\n\r\n")
               + QStringLiteral("Escキーを押して、変更を中止してください。"),
           MsgButtons::Ok, QStringLiteral("コルヴァンタ"));
    return false;
}

}  // namespace kv
