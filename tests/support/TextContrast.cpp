/*
 * Measures how well captions and drawn marks stand out on the screen, from a picture of the window
 * rather than from palettes or style sheets. For each visible, enabled widget the code works out
 * where its letters or marks lie, takes the commonest colour there as the background and the pixel
 * with the highest contrast to it as the foreground. MeasureTexts and MeasureDrawnParts return all
 * the measurements, and the two LowContrast functions turn those below a limit into lines for a
 * test's message.
 */
#include "support/TextContrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComplex>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <cmath>
#include <optional>
#include <utility>

namespace kv::test {

namespace {

// Turns an sRGB channel of 0 to 255 into linear light from 0 to 1. Dark values follow the straight
// part of the curve: 10 gives 10 / 255 = 0.039, which is under the limit, and so 0.003.
double Channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(const QColor& c)
{
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

QString PlainText(const QLabel* l)
{
    const QString t = l->text();
    // Under AutoText a label decides by this same Qt test whether to read its text as HTML. The
    // tags must go, since they are not drawn and would make the measured rectangle too wide.
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t))) {
        QTextDocument doc;
        doc.setHtml(t);
        return doc.toPlainText();
    }
    return t;
}

// The text a widget shows and the rectangle, in its own pixels, its letters
// are drawn in; a null rectangle for a widget that shows no caption.
QRect TextRect(QWidget* w, QString& text)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label with a picture shows no letters, and the null rectangle makes MeasureTexts pass
        // over it.
        if (!l->pixmap().isNull())
            return {};
        text = PlainText(l);
        QRect cr = l->contentsRect();
        const int m = l->margin();
        cr.adjust(m, m, -m, -m);
        int flags = int(l->alignment()) | Qt::TextExpandTabs;
        if (l->wordWrap())
            flags |= Qt::TextWordWrap;
        // Text that is too long is cut off at the contents rectangle, so the part beyond it must
        // not be measured.
        return fm.boundingRect(cr, flags, text) & cr;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b)
        return {};
    text = b->text();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    // With this flag an & that marks a shortcut takes up no width, as on the drawn button.
    const int flags = Qt::TextShowMnemonic;
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        // The contents rectangle leaves out the indicator, whose colours would otherwise mix with
        // those of the caption.
        const auto element = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const QRect contents = b->style()->subElementRect(element, &opt, b);
        return fm.boundingRect(contents, flags | Qt::AlignLeft | Qt::AlignVCenter, text) & contents;
    }
    if (qobject_cast<QPushButton*>(b)) {
        // Inside the button's bevel.
        const QRect face = b->rect().adjusted(3, 3, -3, -3);
        return fm.boundingRect(face, flags | Qt::AlignCenter, text) & face;
    }
    return {};
}

// True when a shown widget stacked above w or one of its ancestors lies over
// the point (in w's pixels).
bool Covered(QWidget* w, QPoint at)
{
    // Qt keeps children in stacking order with the lowest first, so the siblings after c lie above
    // it. Each level up is checked too, because a widget over an ancestor also hides w. The point
    // is mapped anew each time, as geometry() is in the parent's pixels.
    for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        QWidget* parent = c->parentWidget();
        const QPoint p = w->mapTo(parent, at);
        bool above = false;
        for (QObject* o : parent->children()) {
            if (o == c) {
                above = true;
                continue;
            }
            auto* s = qobject_cast<QWidget*>(o);
            if (above && s && !s->isWindow() && s->isVisible() && s->geometry().contains(p))
                return true;
        }
    }
    return false;
}

// The colours of an area of w (in w's pixels) on the window's picture:
// nothing when no part of it shows. With a ring width, back is the colour
// most of a ring that wide around the area shows, and fore the pixel of the
// area farthest from it: how a box stands out from what lies around it.
std::optional<MeasuredText> MeasureArea(const QImage& shot, QWidget* w, QRect r, const QString& text, int ring = 0)
{
    QWidget* window = w->window();
    QRect shown = r.adjusted(-ring, -ring, ring, ring);
    // Only what the ancestors let show.
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
        // The ancestor's rectangle is expressed in w's pixels. If w stands at x -10 in its parent,
        // the parent begins at x 10 in w, and the first ten columns of the area drop out.
        r &= QRect(w->mapFrom(a, QPoint(0, 0)), a->size());
        shown &= QRect(w->mapFrom(a, QPoint(0, 0)), a->size());
    }
    // The centre alone stands for the whole area, so a widget that covers just a corner does not
    // stop the measurement.
    if (r.isEmpty() || Covered(w, r.center()))
        return std::nullopt;
    const QRect onShot = QRect(w->mapTo(window, r.topLeft()), r.size()) & shot.rect();
    const QRect around = QRect(w->mapTo(window, shown.topLeft()), shown.size()) & shot.rect();
    if (onShot.isEmpty())
        return std::nullopt;
    QHash<QRgb, int> counts;
    QHash<QRgb, int> aroundCounts;
    // Pixels within the area go to counts and those of the ring to aroundCounts. Without a ring
    // the two rectangles are the same and aroundCounts stays empty. The mask drops the top byte,
    // so that the key is the colour alone.
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            ++(onShot.contains(x, y) ? counts : aroundCounts)[shot.pixel(x, y) & 0xFFFFFF];
    // The ring can be cut away entirely by an ancestor or the window's edge, and then there is no
    // background to compare with.
    if (ring > 0 && aroundCounts.isEmpty())
        return std::nullopt;
    QRgb back = 0;
    int most = -1;
    const QHash<QRgb, int>& backFrom = ring > 0 ? aroundCounts : counts;
    // Letters cover less of their rectangle than the ground between them, so the most frequent
    // colour is taken as the background.
    for (auto it = backFrom.cbegin(); it != backFrom.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            back = it.key();
        }
    MeasuredText m;
    m.widget = w;
    m.text = text;
    m.back = QColor(back);
    // An area of a single colour keeps these values and reports a ratio of 1, the lowest there is,
    // so invisible text shows up as low contrast.
    m.fore = m.back;
    m.ratio = 1.0;
    // Smoothed edges have colours between letter and ground, so the farthest pixel comes closest
    // to the true colour of the letter.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = ContrastRatio(QColor(it.key()), m.back);
        if (ratio > m.ratio) {
            m.ratio = ratio;
            m.fore = QColor(it.key());
        }
    }
    return m;
}

struct DrawnPart {
    QString name;
    QRect rect;  // in the control's pixels
    // The part is the outline of a box, seen against what lies around it:
    // measured on its whole rectangle against the colour around it rather
    // than inside it against its own fill.
    bool outline = false;
};

// The parts of w that carry a drawn mark, where the style draws them.
QList<DrawnPart> DrawnParts(QWidget* w)
{
    QList<DrawnPart> parts;
    QStyle* style = w->style();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
        if (box->buttonSymbols() == QAbstractSpinBox::NoButtons || box->isReadOnly())
            return parts;
        // The option's protected initialiser cannot be called from here, so the fields that decide
        // where the style puts the arrows are copied by hand.
        QStyleOptionSpinBox opt;
        opt.initFrom(box);
        opt.buttonSymbols = box->buttonSymbols();
        opt.frame = box->hasFrame();
        opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                          QStyle::SC_SpinBoxDown;
        // An arrow that cannot step is drawn faded on purpose.
        bool up = true;
        bool down = true;
        // A box of 0 to 10 that stands at 0 has its down arrow left out. With wrapping both arrows
        // can step at the ends, and both are measured, as they are for other kinds of spin box.
        if (auto* s = qobject_cast<QSpinBox*>(box); s && !s->wrapping()) {
            up = s->value() < s->maximum();
            down = s->value() > s->minimum();
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(box); d && !d->wrapping()) {
            up = d->value() < d->maximum();
            down = d->value() > d->minimum();
        }
        if (up)
            parts.push_back({QStringLiteral("up arrow"), style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, box)});
        if (down)
            parts.push_back(
                {QStringLiteral("down arrow"), style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, box)});
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        opt.subControls = QStyle::SC_All;
        parts.push_back(
            {QStringLiteral("arrow"), style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo)});
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        // Styles read the direction from this state flag as well as from the orientation field,
        // and initFrom does not set it.
        if (bar->orientation() == Qt::Horizontal)
            opt.state |= QStyle::State_Horizontal;
        opt.subControls = QStyle::SC_All;
        for (const auto& [name, sub] : {std::pair{QStringLiteral("decrease arrow"), QStyle::SC_ScrollBarSubLine},
                                        std::pair{QStringLiteral("increase arrow"), QStyle::SC_ScrollBarAddLine}})
            parts.push_back({name, style->subControlRect(QStyle::CC_ScrollBar, &opt, sub, bar)});
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        const QRect box = style->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, check);
        // A partly checked box carries a mark too, so it counts with the checked ones.
        if (check->checkState() != Qt::Unchecked)
            parts.push_back({QStringLiteral("check mark"), box});
        else
            parts.push_back({QStringLiteral("empty box"), box, true});
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(option);
        const QRect ring = style->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, option);
        if (option->isChecked())
            parts.push_back({QStringLiteral("chosen mark"), ring});
        else
            parts.push_back({QStringLiteral("empty ring"), ring, true});
    }
    return parts;
}

}  // namespace

// The order of the colours does not matter. Adding 0.05 keeps the divisor above zero: white on
// black gives 1.05 / 0.05 = 21, the highest value, and equal colours give 1.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QList<MeasuredText> MeasureTexts(QWidget* root)
{
    QList<MeasuredText> out;
    if (!root || !root->isVisible())
        return out;
    QWidget* window = root->window();
    // The whole window is taken once for all widgets, so a caption is seen on the background that
    // its ancestors paint. The fixed format gives pixel() the same layout on every platform.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        QString text;
        const QRect r = TextRect(w, text);
        if (r.isEmpty() || text.trimmed().isEmpty())
            continue;
        if (auto m = MeasureArea(shot, w, r, text))
            out.push_back(*m);
    }
    return out;
}

QList<MeasuredText> MeasureDrawnParts(QWidget* root)
{
    QList<MeasuredText> out;
    if (!root || !root->isVisible())
        return out;
    const QImage shot = root->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        for (const DrawnPart& part : DrawnParts(w)) {
            // Two pixels are taken off each side of a mark's rectangle to keep the control's frame
            // out: 16 by 16 becomes 12 by 12. An outline is itself the frame, so it keeps its full
            // size and is compared with a ring of 2 pixels around it.
            const QRect inside = part.outline ? part.rect : part.rect.adjusted(2, 2, -2, -2);
            if (inside.isEmpty())
                continue;
            if (auto m = MeasureArea(shot, w, inside, part.name, part.outline ? 2 : 0))
                out.push_back(*m);
        }
    }
    return out;
}

namespace {

QStringList LowContrastLines(const QList<MeasuredText>& measured, double minimum)
{
    QStringList out;
    for (const MeasuredText& m : measured) {
        // A ratio equal to the minimum passes.
        if (m.ratio >= minimum)
            continue;
        out << QStringLiteral("%1 \"%2\": %3 on %4, contrast %5")
                   .arg(m.widget->objectName().isEmpty() ? QString::fromLatin1(m.widget->metaObject()->className())
                                                         : m.widget->objectName(),
                        m.text.left(40).replace(u'\n', u' '), m.fore.name(), m.back.name())
                   .arg(m.ratio, 0, 'f', 2);
    }
    return out;
}

}  // namespace

QStringList LowContrastTexts(QWidget* root, double minimum)
{
    // A root that is not visible gives an empty list as well, the same answer as good contrast, so
    // a test has to show it first.
    return LowContrastLines(MeasureTexts(root), minimum);
}

QStringList LowContrastParts(QWidget* root, double minimum)
{
    return LowContrastLines(MeasureDrawnParts(root), minimum);
}

}  // namespace kv::test
