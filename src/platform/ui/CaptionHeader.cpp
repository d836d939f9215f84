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

}  // namespace kv
