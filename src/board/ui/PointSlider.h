#pragma once
// The position slider of a scene board (Slider1). It looks and behaves as a
// plain slider; a change of its value repaints only the stretch between the
// handle's old and new places, where the handle and the groove's filled part
// change, instead of the whole slider and whatever lies under and over it.
// During play the value changes at every frame.
#include <QRect>
#include <QSlider>
#include <QSize>

class QStyle;

namespace kv {

class PointSlider : public QSlider {
public:
    explicit PointSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the handle's place depends on besides the position.
    struct Layout {
        QSize size;
        int minimum = 0;
        int maximum = 0;
        Qt::Orientation orientation = Qt::Horizontal;
        bool inverted = false;
        const QStyle* style = nullptr;
        bool operator==(const Layout&) const = default;
    };
    Layout layout() const;
    // The handle's rectangle at a position: the style's rectangles at both
    // ends, taken once per layout, and the place in between (to a pixel or
    // so; the repainted stretch has a handle's length to spare).
    QRect handleAt(int position);

    Layout m_drawnLayout;      // the layout of the last paint
    int m_drawnPosition = 0;   // the position the last paint drew
    bool m_drawn = false;      // a paint has been done
    Layout m_endsLayout;       // the layout m_first and m_last belong to
    QRect m_first, m_last;     // the handle at minimum and at maximum
    QRect m_groove;            // the groove
    bool m_endsKnown = false;
};

}  // namespace kv
