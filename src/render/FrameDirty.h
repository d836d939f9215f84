#pragma once
// Parts of a frame image that differ from the pitch picture. A play draws
// each frame into the image that showed the frame before last; only the
// parts that image drew on are copied back from the pitch picture before the
// new frame is drawn, instead of the whole picture. The parts are kept twice:
// as small square cells, which are what is copied back, and as larger tiles
// (each a square of cells), which give the region a frame changed on the
// screen in few rectangles.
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
    static constexpr int kCell = 8;
    static constexpr int kCellsPerTile = kTile / kCell;

    // A grid for an image of w x h pixels with nothing marked.
    void Reset(int w, int h);
    bool Covers(int w, int h) const { return m_width == w && m_height == h; }

    // Marks the cells (and so the tiles) under a rectangle, or along a line
    // grown by margin pixels on every side.
    void MarkRect(const QRect& r);
    void MarkLine(QPointF a, QPointF b, int margin);
    // Marks, pixel by pixel, the rows (or columns) of a rectangle whose y
    // (or x) is a multiple of step: the lines of a hatch, which alone of the
    // rectangle are copied back. The rectangle's tiles count as marked.
    void MarkRows(const QRect& r, int step);
    void MarkColumns(const QRect& r, int step);

    // Copies the marked cells from the pitch into the image (both of the
    // grid's size and of one 32-bit format) and clears the marks.
    void Restore(QImage& image, const QImage& pitch);

    // The marked tiles as a region, clipped to the grid's size; with another
    // grid of the same size, the tiles marked in either.
    QRegion Marked() const;
    QRegion MarkedWith(const FrameDirty& other) const;

private:
    void markCells(int row, int c0, int c1);
    void markEvery(const QRect& r, int step, bool columns);

    // Lines marked pixel by pixel: those of area at multiples of step.
    struct Lines {
        QRect area;
        int step;
        bool columns;
    };

    int m_width = 0;
    int m_height = 0;
    int m_cols = 0;  // tiles
    int m_rows = 0;
    std::vector<std::uint8_t> m_marked;
    int m_cellCols = 0;
    int m_cellRows = 0;
    std::vector<std::uint8_t> m_cells;
    std::vector<Lines> m_lines;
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
inline void FrameMarkRows(const QRect& r, int step)
{
    if (FrameDirty* d = CurrentFrameDirty())
        d->MarkRows(r, step);
}
inline void FrameMarkColumns(const QRect& r, int step)
{
    if (FrameDirty* d = CurrentFrameDirty())
        d->MarkColumns(r, step);
}

}  // namespace kv
