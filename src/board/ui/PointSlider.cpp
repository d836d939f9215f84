#include "board/ui/PointSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace kv {

PointSlider::PointSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

PointSlider::Layout PointSlider::layout() const
{
    return Layout{size(), minimum(), maximum(), orientation(), invertedAppearance(), style()};
}

QRect PointSlider::handleAt(int position)
{
    const Layout now = layout();
    if (!m_endsKnown || !(m_endsLayout == now)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.sliderPosition = minimum();
        option.sliderValue = minimum();
        m_first = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        option.sliderPosition = maximum();
        option.sliderValue = maximum();
        m_last = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        m_groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        m_endsLayout = now;
        m_endsKnown = true;
    }
    if (maximum() <= minimum())
        return m_first;
    const double t = double(position - minimum()) / double(maximum() - minimum());
    const int dx = int(std::lround(t * (m_last.x() - m_first.x())));
    const int dy = int(std::lround(t * (m_last.y() - m_first.y())));
    return m_first.translated(dx, dy);
}

void PointSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || !m_drawn || !isVisible() || !(m_drawnLayout == layout())) {
        QSlider::sliderChange(change);
        return;
    }
    const QRect before = handleAt(m_drawnPosition);
    const QRect now = handleAt(sliderPosition());
    if (before.isEmpty() || now.isEmpty()) {
        QSlider::sliderChange(change);
        return;
    }
    // From the handle's old place to its new one, with a handle's length to
    // spare on both sides for the edge of the groove's filled part, across
    // the rows (columns) the handle and the groove take: a caption reaching
    // over the slider's blank edge is not painted again.
    const QRect moved = before.united(now);
    const QRect across = moved.united(m_groove);
    if (orientation() == Qt::Horizontal) {
        const int spare = qMax(before.width(), now.width());
        update(QRect(moved.left() - spare, across.top(), moved.width() + 2 * spare, across.height()));
    } else {
        const int spare = qMax(before.height(), now.height());
        update(QRect(across.left(), moved.top() - spare, across.width(), moved.height() + 2 * spare));
    }
}

void PointSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    m_drawnLayout = layout();
    m_drawnPosition = sliderPosition();
    m_drawn = true;
}

}  // namespace kv
