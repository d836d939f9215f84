#pragma once
// State of the play frames: the team extent trackers that the frames, the
// offside lines and the compact areas read, the font of the frame texts, the
// board values a frame reads, and the frame buffers kept between frames.
#include "render/FrameDirty.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kv {

// One team's extents in pixels of the pitch picture: the two smallest and
// the two largest x and y of the team's counted players inside the drawn
// pitch. countX and countY tell how many positions each axis has taken in
// since the reset (a position outside the pitch on one axis still counts on
// the other); the placements use them to tell a real second value from a
// reset value.
struct TeamExtent {
    float minX = 2100.0f;
    float secondMinX = 2000.0f;
    float maxX = 1.0f;
    float secondMaxX = 0.0f;
    float minY = 2100.0f;
    float secondMinY = 2000.0f;
    float maxY = 1.0f;
    float secondMaxY = 0.0f;
    int countX = 0;
    int countY = 0;

    bool operator==(const TeamExtent&) const = default;
};

// Team 1 in element 1, team 2 in element 2; element 0 is not used.
inline TeamExtent gTeamExtents[3];

// The font of every text of a play frame; the play loops make it before the
// first frame and drop it after the last. Empty: the frame's own font.
inline std::optional<QFont> gPlayFont;

// Edges of one team's triangle mesh in a play frame: for the frame pixel
// centres of the team's counted players, in player order, the pairs (i, j)
// whose line is drawn (a pair may appear more than once). Installed by the
// triangle overlay; while it is empty the frames draw no triangles.
using FrameTriangleEdgesFn = void (*)(const std::vector<QPointF>& points, std::vector<std::pair<int, int>>& edges);
inline FrameTriangleEdgesFn gFrameTriangleEdges = nullptr;

// Buffers a play keeps between frames: the pitch picture in the drawing
// format, taken again only when the pitch picture changes; the spare frame
// the next frame is composed in; and for it and for the frame on show, the
// tiles they drew over the pitch, so that only those are restored.
struct FrameCache {
    qint64 pitchKey = 0;
    QImage pitch;

    QImage back;
    FrameDirty backDirty;
    qint64 backPitchKey = 0;
    bool backValid = false;  // back holds the pitch plus its marked tiles

    FrameDirty frontDirty;
    qint64 frontPitchKey = 0;
    qint64 frontImageKey = 0;  // the shown frame's image as the frame left it
    bool frontValid = false;

    // The part of the shown frame that differs from the frame shown before
    // it, when known (both drawn over the same pitch picture).
    QRegion lastChange;
    bool lastChangeKnown = false;
};
inline FrameCache gFrameCache;

// Trackers, font, triangle hook and buffers back to their start values.
void ResetFrameState();

// The play's copy of the pitch picture let go when it is this picture, as
// the picture is about to be drawn again: the picture is then cleared where
// it lies instead of into new memory, each page of which costs a fault on
// its first touch. The next frame takes the new picture.
void ReleaseFramePitch(const QImage& picture);

// The format frames are drawn in over a pitch picture of the given format:
// the picture's own when it is one of the two 32-bit formats, otherwise
// premultiplied ARGB.
inline QImage::Format FrameFormat(QImage::Format pitchFormat)
{
    return pitchFormat == QImage::Format_RGB32 || pitchFormat == QImage::Format_ARGB32_Premultiplied
               ? pitchFormat
               : QImage::Format_ARGB32_Premultiplied;
}

// The spare frame buffer made for frames of w x h over a pitch picture of
// the given format, its memory touched, unless it is already so: a play's
// first frame then takes no new memory (a fault for each page of a picture
// of a few megabytes).
void ReadyFrameBuffer(int w, int h, QImage::Format pitchFormat);

}  // namespace kv
