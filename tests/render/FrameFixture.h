#pragma once
// A board picture for play-frame tests: eleven-a-side at size step 2
// (1010 x 560, 7.5 pixels per metre, centre (505, 280), pitch 111.25..898.75
// by 25..535), every piece free, no player shown until a test says so.
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "render/FrameState.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "support/ProgramState.h"

#include <gtest/gtest.h>

namespace kv::test {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAll();
        gPitchView.gBoxScaleWidth = 1010;
        gPitchView.gBoxScaleHeight = 560;
        gPitchView.gBoxWidth = 1010;
        gPitchView.gBoxHeight = 560;
        FitElevenPitch();
        for (int i = 0; i <= kPlayerBound; ++i) {
            gTeam1PieceState[i].holdPoint = -1;
            gTeam2PieceState[i].holdPoint = -1;
            gTeam1Header[i].dt018 = 0;
            gTeam2Header[i].dt018 = 0;
        }
        gBallPieceState.holdPoint = -1;
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        ResetProgramState();
    }

    // Player i of a team with display class 1, at (x, y) metres and the facing
    // at point p.
    static void Place(int team, int i, int p, float x, float y, short facing = 0, short displayClass = 1)
    {
        auto& head = team == 1 ? gTeam1Header : gTeam2Header;
        auto& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
        head[i].dt018 = displayClass;
        motion(i, p).dt007 = x;
        motion(i, p).dt008 = y;
        motion(i, p).dt011 = facing;
    }
};

}  // namespace kv::test
