#pragma once
// The style of a readout box (the point box of a play bar): the application's
// own style, called afresh for everything, but for the panel of a line edit,
// which it draws once for each look (size, state, colours, the back under
// it) and then copies. The panel's rounded, smoothed outline costs more than
// all else of a box's paint, and the box shows a new number at every tick of
// a play. The copy has the very pixels of the style's own panel: it is drawn
// over the box's own back colour, which the box has filled under it.
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>

#include <cstdint>

namespace kv::controls {

class KeptPanelStyle final : public QStyle {
public:
    KeptPanelStyle() = default;

    void polish(QWidget* w) override { base()->polish(w); }
    void unpolish(QWidget* w) override { base()->unpolish(w); }
    void polish(QApplication* a) override { base()->polish(a); }
    void unpolish(QApplication* a) override { base()->unpolish(a); }
    void polish(QPalette& p) override { base()->polish(p); }

    QRect itemTextRect(const QFontMetrics& fm, const QRect& r, int flags, bool enabled,
                       const QString& text) const override
    {
        return base()->itemTextRect(fm, r, flags, enabled, text);
    }
    QRect itemPixmapRect(const QRect& r, int flags, const QPixmap& pixmap) const override
    {
        return base()->itemPixmapRect(r, flags, pixmap);
    }
    void drawItemText(QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled, const QString& text,
                      QPalette::ColorRole role) const override
    {
        base()->drawItemText(p, r, flags, pal, enabled, text, role);
    }
    void drawItemPixmap(QPainter* p, const QRect& r, int alignment, const QPixmap& pixmap) const override
    {
        base()->drawItemPixmap(p, r, alignment, pixmap);
    }
    QPalette standardPalette() const override { return base()->standardPalette(); }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        base()->drawControl(element, opt, p, w);
    }
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        return base()->subElementRect(element, option, widget);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget) const override
    {
        base()->drawComplexControl(cc, opt, p, widget);
    }
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, const QPoint& pt,
                                     const QWidget* widget) const override
    {
        return base()->hitTestComplexControl(cc, opt, pt, widget);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override
    {
        return base()->subControlRect(cc, opt, sc, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return base()->pixelMetric(metric, option, widget);
    }
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& contentsSize,
                           const QWidget* w) const override
    {
        return base()->sizeFromContents(ct, opt, contentsSize, w);
    }
    int styleHint(StyleHint stylehint, const QStyleOption* opt, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        return base()->styleHint(stylehint, opt, widget, returnData);
    }
    QPixmap standardPixmap(StandardPixmap standardPixmap, const QStyleOption* opt,
                           const QWidget* widget) const override
    {
        return base()->standardPixmap(standardPixmap, opt, widget);
    }
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override
    {
        return base()->standardIcon(standardIcon, option, widget);
    }
    QPixmap generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* opt) const override
    {
        return base()->generatedIconPixmap(iconMode, pixmap, opt);
    }
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const override
    {
        return base()->layoutSpacing(control1, control2, orientation, option, widget);
    }

private:
    static QStyle* base();

    // What a kept panel depends on.
    struct Look {
        const QStyle* style = nullptr;
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int lineWidth = 0, midLineWidth = 0, features = 0, frameShape = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRgb back = 0;
        int format = 0;
        bool operator==(const Look&) const = default;
    };
    mutable Look m_look;
    mutable QImage m_panel;
};

}  // namespace kv::controls
