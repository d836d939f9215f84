#include "platform/ui/CaptionHeader.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeader>

namespace kv {

CaptionHeader::CaptionHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // As a table view's own header.
    setSectionsClickable(true);
    setHighlightSections(false);
}

QSize CaptionHeader::sectionSizeFromContents(int logicalIndex) const
{
    // A header that highlights draws its highlighted caption bold: it is
    // measured as Qt measures it.
    const QAbstractItemModel* m = model();
    if (highlightSections() || !m)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const QVariant hint = m->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    if (hint.isValid())
        return qvariant_cast<QSize>(hint);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.section = logicalIndex;
    const QVariant font = m->headerData(logicalIndex, orientation(), Qt::FontRole);
    opt.fontMetrics = QFontMetrics(font.isValid() && font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : this->font());
    opt.text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = m->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    if (opt.icon.isNull())
        opt.icon = qvariant_cast<QPixmap>(decoration);
    if (isSortIndicatorShown())
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
}

void CaptionHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QRect seen = rect.intersected(viewport()->rect());
    if (orientation() != Qt::Horizontal || seen.isEmpty() || seen == rect) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The part of the section out of sight is never painted: the section is
    // drawn as if it ended at the grid's edge.
    QHeaderView::paintSection(painter, seen, logicalIndex);
}

void CaptionHeader::paintEvent(QPaintEvent* event)
{
    // A scroll moves what was painted and asks only for the strip it
    // uncovered; a caption centred in the part of its column in sight moves
    // by another amount, so the whole caption row is painted again.
    if (offset() != m_paintedOffset) {
        m_paintedOffset = offset();
        viewport()->update();
    }
    QHeaderView::paintEvent(event);
}

}  // namespace kv
