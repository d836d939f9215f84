#include "render/FrameState.h"

namespace kv {

void ResetFrameState()
{
    for (TeamExtent& e : gTeamExtents)
        e = TeamExtent{};
    gPlayFont.reset();
    gFrameTriangleEdges = nullptr;
    gFrameCache = FrameCache{};
}

}  // namespace kv
