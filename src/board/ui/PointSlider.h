#pragma once
// The position slider of a scene board (Slider1). It looks and behaves as a
// plain slider; a change of its value repaints only the stretch between the
// handle's old and new places, where the handle and the groove's filled part
// change, instead of the whole slider and whatever lies under and over it.
// During play the value changes at every frame.
//
// A slider readied by FillOwnBack also keeps, while it fills its own back,
// for each position it has shown a drawing of the stretch around its handle,
// and paints a position shown before by copying that drawing: the style
// draws the whole groove and handle for each paint, however small. The
// drawings hold only while the slider is drawn with the same settings, and
// none is used while the mouse is over the slider or its handle is held.
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QSlider>
#include <QSize>
#include <QStyle>
#include <QStyleOptionSlider>

class QStyle;

namespace kv {

class PointSlider : public QSlider {
public:
    explicit PointSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The slider fills its own back with its palette's colour (instead of
    // showing its panel through) and keeps drawings of its positions.
    void FillOwnBack();
    // Has the stretch of every position not kept yet drawn at the next paint
    // that may keep drawings while its window is active (as when a play
    // shows them): a play after it only copies.
    void DrawAhead();
    // How many positions have a drawing kept.
    qsizetype KeptPositions() const { return m_kept.size(); }

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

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

    // Everything a kept drawing depends on but the position: what the style
    // is given, and what the back is filled with.
    struct Look {
        QStyle::State state;
        qint64 palette = 0;
        QRect rect;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int minimum = 0, maximum = 0, tickInterval = 0, pageStep = 0, singleStep = 0;
        Qt::Orientation orientation = Qt::Horizontal;
        bool upsideDown = false;
        int tickPosition = 0;
        int subControls = 0, activeSubControls = 0;
        const QStyle* style = nullptr;
        qreal dpr = 1;
        int backgroundRole = 0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };
    // Paints the area from the kept drawing of the present position, made
    // first if need be; false when none may stand for the paint.
    bool paintKept(const QRegion& area);
    // The style option kept drawings are drawn with now, the drawings
    // forgotten when what they depend on changed; false when none may stand
    // for a paint now.
    bool keptState(QImage::Format format, QStyleOptionSlider& option);
    // The stretch of the slider around the handle at a position, and its
    // drawing with the option given.
    struct Kept;
    QRect stretchAt(int position);
    Kept drawKept(const QRect& stretch, const QStyleOptionSlider& option, QImage::Format format);
    void drawAhead(QStyleOptionSlider option, QImage::Format format);
    bool m_drawAhead = false;  // draw every position at the next paint that keeps
    static constexpr qsizetype kMostKept = 256;

    bool m_fillsBack = false;
    Look m_keptLook;
    // A position's drawing and the stretch of the slider it shows.
    struct Kept {
        QRect at;
        QImage drawing;
    };
    QHash<int, Kept> m_kept;  // by position
};

}  // namespace kv
