#pragma once
// The caption row of a grid whose captions are never highlighted.
//
// Qt's header measures every caption in the bold variant of its font, so
// that a caption drawn bold when its column is highlighted still fits. A grid
// without highlighted captions never draws them bold, yet the measuring alone
// makes the bold faces at the header's size (and the fallback face of the
// Japanese captions) the first time a window of such a grid opens. This
// header measures its captions in the font they are drawn in. The bold and
// the regular faces have the same height, so the caption row keeps its
// height; its highlighting stays off.
//
// A caption whose column reaches past an edge of the grid is centred in the
// part of its column in sight, so that it is read whole while the column is
// cut there; scrolled into sight whole, the column shows it centred as any
// other.
#include <QHeaderView>

namespace kv {

class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_paintedOffset = 0;
};

}  // namespace kv
