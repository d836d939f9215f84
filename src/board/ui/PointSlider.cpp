#include "board/ui/PointSlider.h"

#include "render/PatternFill.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace kv {

PointSlider::PointSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

void PointSlider::FillOwnBack()
{
    m_fillsBack = true;
    setAutoFillBackground(true);
    update();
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
    if (!m_fillsBack || !paintKept(event->region()))
        QSlider::paintEvent(event);
    m_drawnLayout = layout();
    m_drawnPosition = sliderPosition();
    m_drawn = true;
}

void PointSlider::changeEvent(QEvent* event)
{
    // The drawings' settings are checked at each paint; a change of style
    // may change what the style draws with the same settings.
    if (event->type() == QEvent::StyleChange)
        m_kept.clear();
    else if (event->type() == QEvent::ActivationChange && m_drawAhead && isActiveWindow())
        update();
    QSlider::changeEvent(event);
}

bool PointSlider::keptState(QImage::Format format, QStyleOptionSlider& option)
{
    // The hovered part and a held handle are drawn from state the slider
    // keeps to itself; a style sheet draws by rules of its own.
    const QBrush back = palette().brush(backgroundRole());
    if (!autoFillBackground() || underMouse() || isSliderDown() || testAttribute(Qt::WA_StyleSheet)
        || back.style() != Qt::SolidPattern)
        return false;
    initStyleOption(&option);
    // As the slider draws itself.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    option.activeSubControls = QStyle::SC_None;
    const Look look{option.state, palette().cacheKey(), option.rect, option.direction, option.minimum, option.maximum,
                    option.tickInterval, option.pageStep, option.singleStep, option.orientation, option.upsideDown,
                    int(option.tickPosition), int(option.subControls), int(option.activeSubControls), style(),
                    devicePixelRatioF(), int(backgroundRole()), format};
    if (!(look == m_keptLook)) {
        m_kept.clear();
        m_keptLook = look;
    }
    return true;
}

QRect PointSlider::stretchAt(int position)
{
    // Four handle lengths either side of the handle, across the handle and
    // the groove.
    const QRect handle = handleAt(position);
    const QRect across = handle.united(m_groove);
    QRect stretch;
    if (orientation() == Qt::Horizontal) {
        const int reach = 4 * handle.width();
        stretch = QRect(handle.left() - reach, across.top(), handle.width() + 2 * reach, across.height());
    } else {
        const int reach = 4 * handle.height();
        stretch = QRect(across.left(), handle.top() - reach, across.width(), handle.height() + 2 * reach);
    }
    return stretch & rect();
}

PointSlider::Kept PointSlider::drawKept(const QRect& stretch, const QStyleOptionSlider& option, QImage::Format format)
{
    const qreal dpr = devicePixelRatioF();
    QImage drawing((QSizeF(stretch.size()) * dpr).toSize(), format);
    drawing.setDevicePixelRatio(dpr);
    QPainter dp(&drawing);
    dp.translate(-stretch.topLeft());
    dp.fillRect(stretch, palette().brush(backgroundRole()));
    style()->drawComplexControl(QStyle::CC_Slider, &option, &dp, this);
    return Kept{stretch, drawing};
}

void PointSlider::DrawAhead()
{
    m_drawAhead = true;
    update();
}

void PointSlider::drawAhead(QStyleOptionSlider option, QImage::Format format)
{
    m_drawAhead = false;
    for (int position = minimum(); position <= maximum() && m_kept.size() < kMostKept; ++position) {
        if (m_kept.contains(position))
            continue;
        // Shown by a play, which sets the value at each point.
        option.sliderPosition = position;
        option.sliderValue = position;
        m_kept.insert(position, drawKept(stretchAt(position), option, format));
    }
}

bool PointSlider::paintKept(const QRegion& area)
{
    // Drawn in the format of the image painted on, so a copy has the very
    // pixels of a paint.
    QPainter p(this);
    const PaintedImage painted = PaintedImageOf(p);
    const QImage::Format format = painted.image ? painted.image->format() : QImage::Format_ARGB32_Premultiplied;
    QStyleOptionSlider option;
    if (!keptState(format, option))
        return false;
    if (m_drawAhead && isActiveWindow())
        drawAhead(option, format);
    const int position = sliderPosition();
    auto kept = m_kept.constFind(position);
    if (kept == m_kept.cend()) {
        const QRect stretch = stretchAt(position);
        if (!stretch.contains(area.boundingRect()))
            return false;
        if (m_kept.size() >= kMostKept)
            m_kept.clear();
        kept = m_kept.insert(position, drawKept(stretch, option, format));
    } else if (!kept->at.contains(area.boundingRect())) {
        return false;
    }
    p.drawImage(kept->at.topLeft(), kept->drawing);
    return true;
}

}  // namespace kv
