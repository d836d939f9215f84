#include "render/FrameDirty.h"

#include "render/DrawClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {

namespace {
FrameDirty* s_current = nullptr;

// Calls fn(start, end) for each run [start, end) of marked tiles of one row.
template <typename Fn>
void ForEachMarkedRun(const std::uint8_t* marks, int cols, Fn&& fn)
{
    int col = 0;
    while (col < cols) {
        if (!marks[col]) {
            ++col;
            continue;
        }
        const int start = col;
        while (col < cols && marks[col])
            ++col;
        fn(start, col);
    }
}
// Copies a run of a row. Most runs are a few whole cells, which are copied
// as fixed blocks the compiler moves inline; a library call per short run
// costs more than the copy itself.
inline void copyRun(uchar* to, const uchar* from, size_t bytes)
{
    constexpr size_t kCellBytes = size_t(FrameDirty::kCell) * 4;
    if (bytes % kCellBytes != 0 || bytes > 8 * kCellBytes) {
        std::memcpy(to, from, bytes);
        return;
    }
    for (size_t at = 0; at < bytes; at += kCellBytes)
        std::memcpy(to + at, from + at, kCellBytes);
}
}

FrameDirty* CurrentFrameDirty() { return s_current; }
void SetCurrentFrameDirty(FrameDirty* dirty) { s_current = dirty; }

void FrameDirty::Reset(int w, int h)
{
    m_width = w;
    m_height = h;
    m_cols = (w + kTile - 1) / kTile;
    m_rows = (h + kTile - 1) / kTile;
    m_marked.assign(size_t(m_cols) * size_t(m_rows), 0);
    m_cellCols = (w + kCell - 1) / kCell;
    m_cellRows = (h + kCell - 1) / kCell;
    m_cells.assign(size_t(m_cellCols) * size_t(m_cellRows), 0);
}

// Marks the cells c0..c1 of one row of cells and the tiles they lie in.
void FrameDirty::markCells(int row, int c0, int c1)
{
    std::memset(&m_cells[size_t(row) * size_t(m_cellCols) + size_t(c0)], 1, size_t(c1 - c0 + 1));
    const int t0 = c0 / kCellsPerTile, t1 = c1 / kCellsPerTile;
    std::memset(&m_marked[size_t(row / kCellsPerTile) * size_t(m_cols) + size_t(t0)], 1, size_t(t1 - t0 + 1));
}

void FrameDirty::MarkRect(const QRect& r)
{
    const QRect in = r.normalized() & QRect(0, 0, m_width, m_height);
    if (in.isEmpty())
        return;
    const int c0 = in.left() / kCell, c1 = in.right() / kCell;
    const int r0 = in.top() / kCell, r1 = in.bottom() / kCell;
    for (int row = r0; row <= r1; ++row)
        markCells(row, c0, c1);
}

void FrameDirty::MarkRows(const QRect& r, int step) { markEvery(r, step, false); }

void FrameDirty::MarkColumns(const QRect& r, int step) { markEvery(r, step, true); }

void FrameDirty::markEvery(const QRect& r, int step, bool columns)
{
    const QRect in = r.normalized() & QRect(0, 0, m_width, m_height);
    if (in.isEmpty() || step < 1)
        return;
    const int t0 = in.left() / kTile, t1 = in.right() / kTile;
    for (int row = in.top() / kTile; row <= in.bottom() / kTile; ++row)
        std::memset(&m_marked[size_t(row) * size_t(m_cols) + size_t(t0)], 1, size_t(t1 - t0 + 1));
    m_lines.push_back(Lines{in, step, columns});
}

void FrameDirty::MarkLine(QPointF a, QPointF b, int margin)
{
    // Only the part of the line within the margin of the grid can mark a
    // cell; the rest is not walked, however far the ends lie.
    if (!ClipSegment(a, b, PictureArea(m_width, m_height, margin + 1.0)))
        return;
    // Marked: every cell under the square x - margin .. x + margin + 1 (and
    // the same down) around the whole pixel (x, y) of any point of the line.
    // Each row of cells takes the part of the line that can reach it and
    // marks the columns from its least to its greatest x, grown by the
    // square.
    const int m = std::max(0, margin);
    if (a.y() > b.y())
        std::swap(a, b);
    const double ya = a.y(), yb = b.y();
    const double xa = a.x(), xb = b.x();
    const long long top = std::max<long long>(0, (long long)std::floor(ya) - m);
    const long long bottom = std::min<long long>(m_height - 1, (long long)std::floor(yb) + m + 1);
    if (top > bottom)
        return;
    const int r0 = int(top) / kCell, r1 = int(bottom) / kCell;
    const double dy = yb - ya;
    for (int row = r0; row <= r1; ++row) {
        // Points whose square reaches the rows y0 .. y1 of this cell row.
        const double y0 = double(row * kCell), y1 = double(row * kCell + kCell - 1);
        const double lo = std::max(ya, y0 - m - 1), hi = std::min(yb, y1 + m + 1);
        if (lo > hi)
            continue;
        double x0 = xa, x1 = xb;
        if (dy > 0.0) {
            x0 = xa + (xb - xa) * ((lo - ya) / dy);
            x1 = xa + (xb - xa) * ((hi - ya) / dy);
        }
        if (x0 > x1)
            std::swap(x0, x1);
        // The ends of the part are computed, not given: a hair of slack
        // keeps a pixel on a cell's edge from falling to the wrong side.
        const long long left = std::max<long long>(0, (long long)std::floor(x0 - 1e-6) - m);
        const long long right = std::min<long long>(m_width - 1, (long long)std::floor(x1 + 1e-6) + m + 1);
        if (left > right)
            continue;
        markCells(row, int(left) / kCell, int(right) / kCell);
    }
}

QRegion FrameDirty::Marked() const { return MarkedWith(*this); }

QRegion FrameDirty::MarkedWith(const FrameDirty& other) const
{
    const bool both = &other != this && other.m_marked.size() == m_marked.size() && other.m_cols == m_cols;
    QList<QRect> rects;
    rects.reserve(64);
    // Either grid's marks of one row of tiles, when there are two.
    std::vector<std::uint8_t> row(both ? size_t(m_cols) : 0);
    // The rectangles of the band above; a row of tiles with the same runs
    // only makes them taller, as a region keeps its bands.
    qsizetype bandStart = 0;
    for (int r = 0; r < m_rows; ++r) {
        const std::uint8_t* marks = &m_marked[size_t(r) * size_t(m_cols)];
        if (both) {
            const std::uint8_t* more = &other.m_marked[size_t(r) * size_t(m_cols)];
            for (int c = 0; c < m_cols; ++c)
                row[size_t(c)] = marks[c] | more[c];
            marks = row.data();
        }
        const int y0 = r * kTile;
        const int y1 = std::min(m_height, y0 + kTile);
        const qsizetype start = rects.size();
        ForEachMarkedRun(marks, m_cols, [&](int first, int end) {
            const int x1 = std::min(m_width, end * kTile);
            rects.append(QRect(first * kTile, y0, x1 - first * kTile, y1 - y0));
        });
        const qsizetype count = rects.size() - start;
        bool same = count > 0 && start - bandStart == count && rects[start - 1].bottom() + 1 == y0;
        for (qsizetype i = 0; same && i < count; ++i)
            same = rects[bandStart + i].left() == rects[start + i].left()
                   && rects[bandStart + i].right() == rects[start + i].right();
        if (same) {
            for (qsizetype i = 0; i < count; ++i)
                rects[bandStart + i].setBottom(y1 - 1);
            rects.resize(start);
        } else {
            bandStart = start;
        }
    }
    // Band by band, left to right: the order a region is built from
    // directly.
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

void FrameDirty::Restore(QImage& image, const QImage& pitch)
{
    const int w = std::min(m_width, pitch.width());
    const int h = std::min(m_height, pitch.height());
    // The lines are found from the first once: scanLine() on the image would
    // check for sharing on every call.
    uchar* const to = image.bits();
    const qsizetype toStride = image.bytesPerLine();
    const uchar* const from = pitch.constBits();
    const qsizetype fromStride = pitch.bytesPerLine();
    // Only the cells inside marked tiles can be marked: each run of marked
    // tiles is searched for its runs of marked cells.
    for (int tileRow = 0; tileRow < m_rows; ++tileRow) {
        ForEachMarkedRun(&m_marked[size_t(tileRow) * size_t(m_cols)], m_cols, [&](int tileStart, int tileEnd) {
            const int cellStart = tileStart * kCellsPerTile;
            const int cellEnd = std::min(m_cellCols, tileEnd * kCellsPerTile);
            const int rowEnd = std::min(m_cellRows, (tileRow + 1) * kCellsPerTile);
            for (int row = tileRow * kCellsPerTile; row < rowEnd; ++row) {
                const int y0 = row * kCell;
                const int y1 = std::min(h, y0 + kCell);
                const std::uint8_t* cells = &m_cells[size_t(row) * size_t(m_cellCols)];
                ForEachMarkedRun(cells + cellStart, cellEnd - cellStart, [&](int start, int end) {
                    const int x0 = (cellStart + start) * kCell;
                    const int x1 = std::min(w, (cellStart + end) * kCell);
                    if (x1 <= x0)
                        return;
                    const size_t bytes = size_t(x1 - x0) * 4;
                    for (int y = y0; y < y1; ++y)
                        copyRun(to + y * toStride + size_t(x0) * 4, from + y * fromStride + size_t(x0) * 4, bytes);
                });
                // Every marked cell lies in a marked tile: the marks are
                // cleared where they were looked for.
                std::memset(&m_cells[size_t(row) * size_t(m_cellCols) + size_t(cellStart)], 0,
                            size_t(cellEnd - cellStart));
            }
        });
        std::memset(&m_marked[size_t(tileRow) * size_t(m_cols)], 0, size_t(m_cols));
    }
    for (const Lines& lines : m_lines) {
        const QRect in = lines.area & QRect(0, 0, w, h);
        if (in.isEmpty())
            continue;
        if (!lines.columns) {
            const size_t bytes = size_t(in.width()) * 4;
            for (int y = (in.top() + lines.step - 1) / lines.step * lines.step; y <= in.bottom(); y += lines.step)
                std::memcpy(to + y * toStride + size_t(in.left()) * 4, from + y * fromStride + size_t(in.left()) * 4,
                            bytes);
            continue;
        }
        const int first = (in.left() + lines.step - 1) / lines.step * lines.step;
        for (int y = in.top(); y <= in.bottom(); ++y) {
            quint32* const line = reinterpret_cast<quint32*>(to + y * toStride);
            const quint32* const source = reinterpret_cast<const quint32*>(from + y * fromStride);
            for (int x = first; x <= in.right(); x += lines.step)
                line[x] = source[x];
        }
    }
    m_lines.clear();
}

}  // namespace kv
