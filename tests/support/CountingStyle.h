#pragma once
// The application's style, counting the line edit panels and the sliders it
// draws: the costly parts of the controls a play changes at every tick.
// Installed with QApplication::setStyle, and a fresh style of the same name
// set again afterwards.
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace kv::test {

class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int panels = 0;
    int sliders = 0;
    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        if (e == PE_PanelLineEdit)
            ++const_cast<CountingStyle*>(this)->panels;
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p, const QWidget* w) const override
    {
        if (c == CC_Slider)
            ++const_cast<CountingStyle*>(this)->sliders;
        QProxyStyle::drawComplexControl(c, o, p, w);
    }
};

}  // namespace kv::test
