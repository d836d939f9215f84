#include "platform/ui/Looks.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A value's bytes in memory order, each as its low then its high hex digit:
// the way Qt writes numbers into its pixmap cache keys.
template <class T>
QString CacheKeyHex(T value)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    QString text;
    for (size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

double Channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A mix of two colours, channel by channel: the share of a in it.
QColor Mix(const QColor& a, const QColor& b, double share)
{
    const auto channel = [share](int x, int y) { return int(std::lround(x * share + y * (1.0 - share))); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The colour that lies behind a control: its own background when it fills
// one, else that of the nearest panel holding it that does, else its
// window's.
QColor BackBehind(const QWidget* w)
{
    for (const QWidget* a = w; a; a = a->parentWidget())
        if (a->autoFillBackground() || a->isWindow())
            return a->palette().color(a->backgroundRole());
    return QColor();
}

// The application's style, but for the box of a check box or the ring of an
// option button that would not stand out (UseReadableCheckBoxes).
class ReadableCheckBoxStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        if (pe == PE_IndicatorRadioButton && opt) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            ReadableRing(opt, p, w);
            return;
        }
        if (pe != PE_IndicatorCheckBox || !opt) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        const QColor window = opt->palette.color(QPalette::Window);
        const QColor fill = opt->palette.color(QPalette::Base);
        if (Contrast(Rim(window), window) >= kNeeded || Contrast(fill, window) >= kNeeded) {
            QProxyStyle::drawPrimitive(pe, opt, p, w);
            return;
        }
        // The grey whose rim differs from the window by a little more than
        // needed, nearest the rim the style would draw.
        const double wanted = Luminance(Rim(window));
        QColor shade = Luminance(window) > 0.15 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        double nearest = 2.0;
        for (int v = 0; v <= 255; ++v) {
            const QColor grey(v, v, v);
            const double distance = std::abs(Luminance(Rim(grey)) - wanted);
            if (Contrast(Rim(grey), window) >= kNeeded + 0.5 && distance < nearest) {
                nearest = distance;
                shade = grey;
            }
        }
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
            QStyleOptionButton readable(*button);
            readable.palette.setColor(QPalette::Window, shade);
            QProxyStyle::drawPrimitive(pe, &readable, p, w);
        } else {
            QStyleOption readable(*opt);
            readable.palette.setColor(QPalette::Window, shade);
            QProxyStyle::drawPrimitive(pe, &readable, p, w);
        }
    }

private:
    static constexpr double kNeeded = 3.0;

    // The style draws an option button's ring one pixel wide in a shade of
    // the button's window colour (made 1.5 times darker) around a fill of its
    // base colour. The button's window colour need not be what lies behind
    // it (a button on a dark panel keeps a light one for its ring, and a
    // panel may colour the row the button stands on): the ring is weighed
    // against the colour behind the button. Where neither ring nor fill
    // would stand out from it by 3 : 1, the ring is drawn again over the
    // style's in the grey nearest the style's ring that does. The ring is
    // drawn smooth, so its pixels show about three quarters of its colour
    // over the back: that share is what is weighed, with a little to spare.
    static void ReadableRing(const QStyleOption* opt, QPainter* p, const QWidget* w)
    {
        if (!w || (opt->state & State_HasFocus && opt->state & State_KeyboardFocusChange))
            return;
        const QColor back = BackBehind(w);
        if (!back.isValid())
            return;
        constexpr double kShown = 0.75;
        constexpr double kWanted = kNeeded + 0.25;
        const QColor ring = opt->palette.color(QPalette::Window).darker(150);
        const QColor fill = opt->palette.color(QPalette::Base);
        if (Contrast(Mix(ring, back, kShown), back) >= kWanted || Contrast(fill, back) >= kWanted)
            return;
        QColor shade = Luminance(back) > 0.18 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        double nearest = 2.0;
        for (int v = 0; v <= 255; ++v) {
            const QColor grey(v, v, v);
            const double distance = std::abs(Luminance(grey) - Luminance(ring));
            if (Contrast(Mix(grey, back, kShown), back) >= kWanted && distance < nearest) {
                nearest = distance;
                shade = grey;
            }
        }
        // The ring's circle as the style draws it.
        const QRect r = opt->rect;
        const QPointF centre = QPointF(r.center() + QPoint(1, 1));
        const qreal radius = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
        QPainterPath circle;
        circle.addEllipse(centre, radius, radius);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(shade));
        p->drawPath(circle);
        p->restore();
    }

    // The style draws the rim of the box in a shade of the window colour: the
    // colour made 1.4 times darker, then 1.1 times lighter.
    static QColor Rim(const QColor& window) { return window.darker(140).lighter(110); }
};

}  // namespace

void UseReadableCheckBoxes()
{
    if (!dynamic_cast<ReadableCheckBoxStyle*>(QApplication::style()))
        QApplication::setStyle(new ReadableCheckBoxStyle);
}

void RepaintMovedWidgets() { qputenv("QT_NO_FAST_MOVE", "1"); }

void PreloadStyleImages()
{
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    // The last part is the kind of pixmap: 0 for a pixmap, not a bitmap.
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        CacheKeyHex<uint>(uint(info.lastModified().toSecsSinceEpoch())) +
                        CacheKeyHex<quint64>(quint64(info.size())) + CacheKeyHex<uint>(0u);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}

namespace {

// A control whose button face and button text are its own colours.
bool IsOwnFace(const QWidget* w) { return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w); }

}  // namespace

void SetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    // The face of a button or a drop-down list is its own colour; a window
    // or panel does not hand its colour down to the buttons on it, which
    // keep the standard face their black captions read on.
    if (IsOwnFace(w))
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    // As with the face: the buttons on a window or panel keep their own text.
    if (IsOwnFace(w))
        p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void StandardFace(QWidget* w)
{
    if (!w)
        return;
    const QPalette standard = QApplication::palette(w);
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText,
                                     QPalette::Base, QPalette::Text, QPalette::Light, QPalette::Dark, QPalette::Mid,
                                     QPalette::Shadow})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(group, role, standard.brush(group, role));
    w->setPalette(p);
}

void ArrowsOnly(QAbstractSpinBox* upDown)
{
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The strip left of the arrows, as the style lays the box out at a width.
    const auto strip = [upDown](int width) {
        QStyleOptionSpinBox opt;
        opt.initFrom(upDown);
        opt.rect = QRect(0, 0, width, upDown->height());
        opt.frame = upDown->hasFrame();
        opt.buttonSymbols = upDown->buttonSymbols();
        opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                          | QStyle::SC_SpinBoxDown;
        const QStyle* style = upDown->style();
        const QRect up = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, upDown);
        const QRect down = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, upDown);
        return std::min(up.left(), down.left());
    };
    int width = upDown->width();
    for (int left = strip(width); left > 0 && width - left >= 4; left = strip(width))
        width -= left;
    upDown->resize(width, upDown->height());
}

void DarkBackIndicator(QAbstractButton* button)
{
    if (!button)
        return;
    QPalette p = button->palette();
    // The indicator's fill is what lies behind it: the button's own row when
    // it fills one, else its panel.
    const QColor back = button->autoFillBackground() ? p.color(button->backgroundRole())
                        : button->parentWidget()     ? button->parentWidget()->palette().color(QPalette::Window)
                                                     : p.color(QPalette::Window);
    // Fill of the indicator, its rim (drawn from the window colour, darkened)
    // and its mark.
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, QColor(235, 235, 235));
    p.setColor(QPalette::Text, Qt::white);
    button->setPalette(p);
}

}  // namespace kv
