/*
 * Puts the shared frame state back to its start values and manages the pitch copy and spare buffer
 * in gFrameCache.
 */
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

void ReleaseFramePitch(const QImage& picture)
{
    FrameCache& c = gFrameCache;
    if (c.pitchKey != 0 && c.pitchKey == picture.cacheKey()) {
        c.pitch = QImage();
        c.pitchKey = 0;
    }
}

void ReadyFrameBuffer(int w, int h, QImage::Format pitchFormat)
{
    const QImage::Format format = FrameFormat(pitchFormat);
    FrameCache& c = gFrameCache;
    if (w <= 0 || h <= 0 || (c.back.width() == w && c.back.height() == h && c.back.format() == format))
        return;
    c.back = QImage(w, h, format);
    c.back.fill(Qt::black);
    // The new buffer is black and holds no pitch, so tiles recorded for the old one no longer
    // describe it.
    c.backValid = false;
}

}  // namespace kv
