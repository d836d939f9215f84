#pragma once
// The arrays and switches of one team, so that the twin procedures of team 1
// and team 2 share one body.
#include "render/RenderState.h"
#include "scene/SceneState.h"

namespace kv {

struct FrameTeam {
    int team;
    short size;
    short show;
    SceneArray<PlayerHeaderRec>& header;
    SceneGrid<PlayerMotionRec>& motion;
    SceneArray<PlayerMotionRec>& screen;
    SceneArray<PieceStateRec>& state;
};

inline FrameTeam FrameTeamOf(int team)
{
    if (team == 1)
        return {1, gTeam1Size, gShowTeam1, gTeam1Header, gTeam1Motion, gTeam1ScreenPos, gTeam1PieceState};
    return {2, gTeam2Size, gShowTeam2, gTeam2Header, gTeam2Motion, gTeam2ScreenPos, gTeam2PieceState};
}

}  // namespace kv
