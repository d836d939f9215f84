#pragma once
// The reference scene of the play-frame benchmark and of the frame pictures:
// the built-in 4-4-2 lesson (22 players and the ball) with every overlay on:
// five free spaces, both triangle meshes, defence and view lines, ball
// course, shot lines, eight link lines, both offside lines, hatched team
// block and fixed area, and a coaching comment, on the viewer, marker style
// "●背番号", on the board's pitch picture at a pitch-size step.
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/Triangles.h"
#include "content/SystemLessons.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "render/IconStore.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "render/PictureCanvas.h"
#include "render/PitchFit.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/SceneList.h"

namespace kv::frameref {

// Every overlay of the play frame switched on, hatches included.
inline void AllOverlaysOn()
{
    OverlayFlags& o = gOverlayFlags;
    o.gShotLinesOn = o.gBallCourseOn = o.gOffsideOn1 = o.gOffsideOn2 = 1;
    o.gFreeSpacesOn = o.gCompactOn = o.gTeamBlockOn = o.gFixedAreaOn = 1;
    o.gTeamBlockHatch = o.gFixedAreaHatch = 1;
    o.gAreaTeam = 1;
    o.gDefenseLineOn = o.gViewLineOn = o.gLinkLinesOn = o.gCoachWordsOn = 1;
    o.gTriangleOn1 = o.gTriangleOn2 = 1;
    gFrameTriangleEdges = &TriangleEdges;
}

inline void BuildScene()
{
    ResetSceneState();
    ResetMotionState();
    ResetNavState();
    ResetRenderState();
    ResetMarkerState();
    ResetFrameState();
    ResetOverlayState();
    ResetBoardState();
    ResetDefaultRosters();
    ClearSceneDetailTables();
    gSceneHeader.Scene_ID = QStringLiteral("System44201");
    System44201DataMake();
    RecalcMotion();

    for (int p = 0; p <= 100; ++p) {
        for (int k = 0; k <= 4; ++k) {
            SpaceRec& s = gSpaces(k, p);
            s.Space_Disp = 1;
            s.Space_X1 = float(-30 + 15 * k + p * 0.1);
            s.Space_Y1 = float(k % 2 ? 15 : -15);
            s.Space_X2 = 12;
            s.Space_Y2 = 8;
        }
        FrameNoteRec& note = gFrameNotes[p];
        note.dt011 = 1;
        note.dt012 = 10;
        note.dt013 = QStringLiteral("前を向いてパスを受ける");
    }
    // Link chain: ball -> team-1 player 10 -> 9 -> 8 -> 7 -> 6 -> 11 -> team-2 player 4 -> 5.
    const short kinds[9] = {0, 1, 1, 1, 1, 1, 1, 2, 2};
    const short players[9] = {0, 10, 9, 8, 7, 6, 11, 4, 5};
    for (int i = 0; i < 8; ++i)
        gLinkLines[i] = LinkLineRec{1, kinds[i], players[i], kinds[i + 1], players[i + 1]};
    gLinkLines[10] = LinkLineRec{1, 1, 10, 0, 0};
    gLinkLines[11] = LinkLineRec{1, 2, 7, 0, 0};
    for (int i = 0; i <= kPlayerBound; ++i) {
        gTeam1PieceState[i].holdPoint = -1;
        gTeam2PieceState[i].holdPoint = -1;
    }
    gBallPieceState.holdPoint = -1;

    AllOverlaysOn();
    gActiveFormName = QStringLiteral("frmAnimationPitch");
    gMenuArea = QStringLiteral("Senjutu");
    gMarkerStyle = kStyleDotNumber;
    IconStoreMake();
}

// The board's pitch picture at a pitch-size step, drawn, with the marker
// sizes, line widths, play font and fixed area of that step.
inline void SizeBoard(PictureCanvas& picture, short step, bool vertical)
{
    const float w = 1010.0f, h = 560.0f;
    PitchView& v = gPitchView;
    ResetPitchView();
    v.gPitchSizeStep = step;
    v.gPitchOrientation = vertical ? 1 : 0;
    if (!vertical) {
        v.gBoxScaleWidth = step == 1 ? 0.5f * w : float(step) / 2.0f * w;
        v.gBoxScaleHeight = step == 1 ? 0.9f * h : float(step) / 2.0f * h;
    } else {
        v.gBoxScaleHeight = float(step) * h;
        v.gBoxScaleWidth = v.gBoxScaleHeight / gPitchRatio;
    }
    v.gBoxWidth = qMax(v.gBoxScaleWidth, w);
    v.gBoxHeight = qMax(v.gBoxScaleHeight, h);
    picture.Resize(int(v.gBoxWidth), int(v.gBoxHeight));
    LineWidthsNormal(step);
    RedrawPitch(picture);
    SetMarkerSizeClass();
    CalcMarkerSizes();
    QFont font;
    font.setPixelSize(int(RoundHalfEven(1.3 * gMarkerSizes.fontSize)));
    gPlayFont = font;
}

// The fixed area of the step (30 m along, 40 m across) and the governing key
// point of the shown point.
inline void BoardOverlays()
{
    gFixedAreaLength = 30 * gPitchView.gPitchScale;
    gFixedAreaWidth = 40 * gPitchView.gPitchScale;
    gEditFrame = GoverningKeyPoint(gCurrentPoint);
}

}  // namespace kv::frameref
