/*
 * Keeps the link chain in gLinkLines and decides which lines are seen. Neighbouring lines each
 * hold their own copy of the chain point they share, so SetLinkChainPoint writes both. The on
 * switch dt002 is separate: chain edits leave it alone, SetLinkPlayer and ClearLinkPlayer change
 * it.
 */
#include "board/LinkChain.h"

#include "board/DisplayFlags.h"
#include "render/MarkerState.h"
#include "render/RenderState.h"
#include "scene/SceneState.h"

namespace kv {

QList<int> LinkLinesOfPoint(int k)
{
    if (k == 0)
        return {0};
    if (k >= 1 && k <= 7)
        return {k - 1, k};
    if (k == 8)
        return {7};
    return {};
}

void SetLinkChainPoint(int k, short kind, short player)
{
    if (k >= 1 && k <= 8) {
        gLinkLines[k - 1].dt005 = kind;
        gLinkLines[k - 1].dt006 = player;
    }
    if (k >= 0 && k <= 7) {
        gLinkLines[k].dt003 = kind;
        gLinkLines[k].dt004 = player;
    }
}

void ClearLinkChainPoint(int k)
{
    SetLinkChainPoint(k, -1, 0);
}

bool LinkEntryComplete(int i)
{
    const LinkLineRec& rec = gLinkLines[i];
    return rec.dt003 >= 0 && rec.dt005 >= 0;
}

bool AnyLinkEntryOn()
{
    for (int i = 0; i < kLinkChainLines; ++i) {
        if (gLinkLines[i].dt002 == 1)
            return true;
    }
    return false;
}

bool LinkLineVisible(int i)
{
    // The range test on i must stay ahead of the array access below.
    if (gOverlayFlags.gLinkLinesOn != 1 || gMarkerStyle >= 7 || i < 0 || i >= kLinkChainLines)
        return false;
    const LinkLineRec& rec = gLinkLines[i];
    if (rec.dt002 != 1)
        return false;
    if (rec.dt003 == 0 && rec.dt005 == 0)
        return false;
    if (rec.dt003 == 0)
        return PieceShown(rec.dt005, rec.dt006);
    if (rec.dt005 == 0)
        return PieceShown(rec.dt003, rec.dt004);
    return PieceShown(rec.dt003, rec.dt004) && PieceShown(rec.dt005, rec.dt006);
}

void SetLinkPlayer(int entry, short kind, short player)
{
    LinkLineRec& rec = gLinkLines[entry];
    rec.dt003 = kind;
    rec.dt004 = player;
    rec.dt002 = 1;
}

void ClearLinkPlayer(int entry)
{
    LinkLineRec& rec = gLinkLines[entry];
    rec.dt003 = -1;
    rec.dt004 = 0;
    rec.dt002 = 0;
}

}  // namespace kv
