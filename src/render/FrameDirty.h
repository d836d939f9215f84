#pragma once
// Parts of a frame image that differ from the pitch picture, kept as a grid
// of square tiles. A play draws each frame into the image that showed the
// frame before last; only the tiles that image drew on are copied back from
// the pitch picture before the new frame is drawn, instead of the whole
// picture.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace kv {

class FrameDirty {
public:
    static constexpr int kTile = 32;

    // A grid for an image of w x h pixels with no tile marked.
    void Reset(int w, int h);
    void Clear();
    bool Covers(int w, int h) const { return m_width == w && m_height == h; }

    // Marks the tiles under a rectangle, or along a line grown by margin
    // pixels on every side.
    void MarkRect(const QRect& r);
    void MarkLine(QPointF a, QPointF b, int margin);

    // Copies the marked tiles from the pitch into the image (both of the
    // grid's size and of one 32-bit format) and clears the marks.
    void Restore(QImage& image, const QImage& pitch);

    // The marked tiles as a region, clipped to the grid's size.
    QRegion Marked() const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_marked;
};

// The tracker of the frame being drawn; null outside a frame. Every drawing
// of a frame marks what it covers.
FrameDirty* CurrentFrameDirty();
void SetCurrentFrameDirty(FrameDirty* dirty);
inline void FrameMarkRect(const QRect& r)
{
    if (FrameDirty* d = CurrentFrameDirty())
        d->MarkRect(r);
}
inline void FrameMarkLine(QPointF a, QPointF b, int margin)
{
    if (FrameDirty* d = CurrentFrameDirty())
        d->MarkLine(a, b, margin);
}

}  // namespace kv
