#pragma once
// Small builders of the controls of the board windows (viewer and scene
// editor), the flow of a row of controls, and the way a window changes a
// control from code without running the control's handler.
#include "board/BoardState.h"
#include "board/ui/KeptPanelStyle.h"
#include "platform/ui/Controls.h"
#include "render/PatternFill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kv::controls {

inline QFrame* Panel(QWidget* parent, const QString& name, const QRect& r, bool visible = false)
{
    auto* f = Named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setAutoFillBackground(true);
    f->setGeometry(r);
    f->setVisible(visible);
    return f;
}

inline QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

inline QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

inline QCheckBox* Check(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QCheckBox(text, parent), name, r);
}

inline QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QRadioButton(text, parent), name, r);
}

// A file path on one line: shortened in its middle when it is longer than
// the label, the whole path as the tip.
class PathLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {width(), QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (toolTip() != text())
            setToolTip(text());
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect().adjusted(2, 0, -2, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
    }
};

inline QComboBox* Combo(QWidget* parent, const QString& name, const QRect& r)
{
    return Placed(new QComboBox(parent), name, r);
}

inline QLineEdit* Text(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLineEdit(text, parent), name, r);
}

// Readies a control that a play changes at every tick (the point box, the
// point and time labels) for a cheap change. Their texts are plain numbers,
// which need no text shaping: without it the glyphs and their places are the
// same, and a new text costs a fraction of the work. A label also keeps its
// size, so a new caption asks its panel for no new layout. Both fill their
// own back with the panel's colour, so the panel is not painted under them:
// the box's corners, outside its rounded frame, show that colour as before.
inline void PlayReadout(QWidget* w)
{
    QFont f = w->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    w->setFont(f);
    if (qobject_cast<QLabel*>(w))
        w->setFixedSize(w->size());
    else if (qobject_cast<QLineEdit*>(w))
        w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

// A blank image of the widget's size and pixel ratio in the pixel format of
// its window's surface, for a drawing that must have the very pixels a
// direct paint gives.
inline QImage SurfaceImage(const QWidget& w)
{
    QImage::Format format = QImage::Format_RGB32;
    if (QBackingStore* store = w.window()->backingStore())
        if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image)
            format = static_cast<QImage*>(device)->format();
    const qreal dpr = w.devicePixelRatioF();
    QImage image((QSizeF(w.size()) * dpr).toSize(), format);
    image.setDevicePixelRatio(dpr);
    return image;
}

// The colours of the palette's present group (active, inactive or disabled)
// set for every group: a hidden twin given them draws as the widget does now.
inline QPalette PresentColours(QPalette pal)
{
    const QPalette::ColorGroup group = pal.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        const QBrush b = pal.brush(group, r);
        pal.setBrush(QPalette::Active, r, b);
        pal.setBrush(QPalette::Inactive, r, b);
        pal.setBrush(QPalette::Disabled, r, b);
    }
    return pal;
}

// A readout (a label or box whose text a play changes at every tick) that
// keeps a drawing of each text it has shown, for the settings it was drawn
// with, and paints a text shown before by copying that drawing. A text not
// kept is painted as the plain control paints it, and what was painted is
// then read back from the image painted on: the copy has the very pixels of
// the plain paint, and keeping it costs no drawing of its own. Settings
// other than those of the drawings forget them all, as do a resize and any
// change event but a window's activation (which changes only the colour
// group, part of the settings); so does a text beyond the most kept.
// Derived readouts say when a copy may stand for their own paint (copiable
// for a text, steady for the passing state of the control: focus, hover,
// selection), which settings their look depends on that send no change
// event (settings), and how a hidden twin of theirs is given their own
// settings (dress).
//
// Texts a play will show can be drawn ahead (DrawAhead), when a lesson is
// chosen, so the play itself only copies: at the next paint, a hidden twin
// of the readout, given its colours, font and settings, draws each of them
// in the pixel format of the window's surface.
//
// A readout paints its whole rectangle itself, so the toolkit fills no back
// for it beforehand (with a painter of its own) only to have it covered.
template <class Widget, class Settings, int Most>
class ReusedDrawings : public Widget {
public:
    static constexpr int kMost = Most;

    template <class... Args>
    explicit ReusedDrawings(Args&&... args) : Widget(std::forward<Args>(args)...)
    {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Has the look of each of the texts not kept yet drawn at the next
    // paint that may keep drawings while its window is active (as when a
    // play shows them), while there is room for them.
    void DrawAhead(QStringList texts)
    {
        m_ahead = std::move(texts);
        this->update();
    }

    // How many texts have a drawing kept.
    qsizetype KeptLooks() const { return m_looks.size(); }

protected:
    virtual bool copiable(const QString& text) const = 0;
    virtual bool steady() const = 0;
    virtual Settings settings() const = 0;
    virtual void dress(Widget& twin) const = 0;

    void paintEvent(QPaintEvent* e) override
    {
        const bool isSteady = steady();
        if (isSteady) {
            keepSettings();
            if (!m_ahead.isEmpty() && this->isActiveWindow())
                drawAhead();
        }
        const bool copy = isSteady && copiable(this->text());
        if (copy) {
            if (auto it = m_looks.constFind(this->text()); it != m_looks.cend()) {
                QPainter p(this);
                p.drawImage(QPointF(0, 0), *it);
                return;
            }
        }
        // The back as the toolkit fills it, then the plain paint.
        {
            QPainter p(this);
            const QBrush back = this->palette().brush(this->backgroundRole());
            for (const QRect& r : e->region())
                p.fillRect(r, back);
        }
        Widget::paintEvent(e);
        if (copy && e->region() == QRegion(this->rect()))
            keepPainted();
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() != QEvent::ActivationChange)
            m_looks.clear();
        else if (!m_ahead.isEmpty() && this->isActiveWindow())
            this->update();
        Widget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        m_looks.clear();
        Widget::resizeEvent(e);
    }

private:
    // The drawings kept belong to the present settings; others forget them.
    void keepSettings()
    {
        const Settings now = settings();
        if (!(now == m_settings)) {
            m_looks.clear();
            m_settings = now;
        }
    }

    // The looks of the texts asked for ahead, drawn by the twin.
    void drawAhead()
    {
        Widget* twin = nullptr;
        for (const QString& t : std::as_const(m_ahead)) {
            if (m_looks.size() >= Most)
                break;
            if (m_looks.contains(t) || !copiable(t))
                continue;
            if (!twin)
                twin = &readyTwin();
            QImage look = SurfaceImage(*this);
            twin->setText(t);
            twin->render(&look, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            m_looks.insert(t, look);
        }
        m_ahead.clear();
    }

    // Keeps the whole look just painted, read from the image it was painted
    // on (the window's surface, or the image of a grab) where the widget
    // lies on it pixel for pixel; otherwise keeps nothing.
    void keepPainted()
    {
        QPainter p(this);
        const PaintedImage painted = PaintedImageOf(p);
        if (!painted.image)
            return;
        const QImage& surface = *painted.image;
        const QRect at = this->rect().translated(painted.offset);
        if (!surface.rect().contains(at))
            return;
        if (m_looks.size() >= Most)
            m_looks.clear();
        m_looks.insert(this->text(), surface.copy(at));
    }

    // A hidden twin of the readout's kind, given its colours, font and the
    // settings of its kind: given a text, it draws the whole look of the
    // readout showing it.
    Widget& readyTwin()
    {
        if (!m_twin)
            m_twin = std::make_unique<Widget>();
        Widget& t = *m_twin;
        t.setEnabled(this->isEnabled());
        t.setPalette(PresentColours(this->palette()));
        t.setFont(this->font());
        t.setBackgroundRole(this->backgroundRole());
        t.setForegroundRole(this->foregroundRole());
        t.setAutoFillBackground(true);
        dress(t);
        t.setContentsMargins(this->contentsMargins());
        t.setLayoutDirection(this->layoutDirection());
        t.resize(this->size());
        return t;
    }

    QHash<QString, QImage> m_looks;
    Settings m_settings{};
    QStringList m_ahead;  // texts to draw at the next paint that keeps
    std::unique_ptr<Widget> m_twin;
};

// The settings a label's look depends on that send no change event.
struct ReadoutLabelSettings {
    int alignment = 0, frameStyle = 0, lineWidth = 0, midLineWidth = 0, margin = 0, indent = 0;
    bool wordWrap = false;
    QMargins contents;
    qreal dpr = 1;
    int group = 0;
    bool operator==(const ReadoutLabelSettings& o) const
    {
        return alignment == o.alignment && frameStyle == o.frameStyle && lineWidth == o.lineWidth &&
               midLineWidth == o.midLineWidth && margin == o.margin && indent == o.indent &&
               wordWrap == o.wordWrap && contents == o.contents && dpr == o.dpr && group == o.group;
    }
};

// The settings a box's look depends on that send no change event.
struct ReadoutEditSettings {
    int alignment = 0, echo = 0;
    bool frame = false, readOnly = false;
    QMargins text, contents;
    qreal dpr = 1;
    int group = 0, background = 0, foreground = 0;
    bool operator==(const ReadoutEditSettings& o) const
    {
        return alignment == o.alignment && echo == o.echo && frame == o.frame && readOnly == o.readOnly &&
               text == o.text && contents == o.contents && dpr == o.dpr && group == o.group &&
               background == o.background && foreground == o.foreground;
    }
};

// A label whose caption a play changes at every tick (the point and time
// labels). Readied as PlayReadout does, it fills its own back, so how it looks
// depends only on its caption and its own settings: each caption is drawn
// once, and later shown again by copying that drawing. Any change of the
// label's settings (size, font, palette, style, frame, alignment, margins)
// forgets the drawings.
class ReadoutLabel final : public ReusedDrawings<QLabel, ReadoutLabelSettings, 1024> {
public:
    ReadoutLabel(const QString& text, QWidget* parent) : ReusedDrawings(text, parent) {}

private:
    bool copiable(const QString& text) const override
    {
        return autoFillBackground() && textFormat() != Qt::RichText && !testAttribute(Qt::WA_StyleSheet) &&
               style() == QApplication::style() && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    }
    bool steady() const override { return true; }
    ReadoutLabelSettings settings() const override
    {
        return {int(alignment()), frameStyle(), lineWidth(), midLineWidth(), margin(), indent(),
                wordWrap(), contentsMargins(), devicePixelRatioF(), int(palette().currentColorGroup())};
    }
    void dress(QLabel& t) const override
    {
        t.setTextFormat(textFormat());
        t.setAlignment(alignment());
        t.setFrameStyle(frameStyle());
        t.setLineWidth(lineWidth());
        t.setMidLineWidth(midLineWidth());
        t.setMargin(margin());
        t.setIndent(indent());
        t.setWordWrap(wordWrap());
    }
};

// The point box of a play bar (txtPoint), whose number a play changes at
// every tick. Readied as PlayReadout does, it fills its own back; while it
// has no focus, no selection, no mouse over it and its number fits, how it
// looks depends only on its text and settings: each number is drawn once and
// later shown again by copying that drawing. Otherwise, and for any other
// kind of text or set-up, it paints as a plain box. Any change of its
// settings forgets the drawings.
//
// A number shown for the first time is painted as a plain box paints it,
// with the box's panel copied from the one drawing its style keeps.
class ReadoutEdit final : public ReusedDrawings<QLineEdit, ReadoutEditSettings, 256> {
public:
    ReadoutEdit(const QString& text, QWidget* parent) : ReusedDrawings(text, parent)
    {
        // The style lives as long as the box: a child, ended after it.
        m_style = new KeptPanelStyle;
        m_style->setParent(this);
        setStyle(m_style);
    }

private:
    // The box shows no cursor, selection, focus or hover marking, no
    // placeholder, clear button or other side widget, and the whole text
    // with room to spare, so no earlier scrolling of the text shows.
    bool copiable(const QString& text) const override
    {
        if (!autoFillBackground() || text.isEmpty() || echoMode() != QLineEdit::Normal || !inputMask().isEmpty() ||
            isClearButtonEnabled() || !actions().isEmpty() || testAttribute(Qt::WA_StyleSheet) || style() != m_style)
            return false;
        const QMargins m = textMargins();
        return fontMetrics().horizontalAdvance(text) + 12 + m.left() + m.right() < width();
    }
    bool steady() const override { return !hasFocus() && !hasSelectedText() && !underMouse(); }

    ReadoutEditSettings settings() const override
    {
        return {int(alignment()), int(echoMode()), hasFrame(), isReadOnly(), textMargins(), contentsMargins(),
                devicePixelRatioF(), int(palette().currentColorGroup()), int(backgroundRole()),
                int(foregroundRole())};
    }

    void dress(QLineEdit& t) const override
    {
        t.setStyle(m_style);
        t.setAlignment(alignment());
        t.setFrame(hasFrame());
        t.setReadOnly(isReadOnly());
        t.setTextMargins(textMargins());
    }

    KeptPanelStyle* m_style = nullptr;
};

namespace detail {
// Places the widgets of a row one after the other from x, each as wide as it
// needs (a push button its caption and `margin`, at least minWidth), all top
// y and height h; hidden ones are passed over or keep their place. Returns
// the right edge of the last one placed.
inline int PlaceRow(std::initializer_list<QWidget*> row, int x, int y, int h, int gap, int minWidth, bool hiddenKeepPlace,
                    int margin)
{
    int right = x;
    for (QWidget* w : row) {
        if (!w || (!hiddenKeepPlace && w->isHidden()))
            continue;
        // A push button's own size hint has a wide minimum; its caption decides here.
        const auto* button = qobject_cast<const QPushButton*>(w);
        const int needs = button ? button->fontMetrics().horizontalAdvance(button->text()) + margin : w->sizeHint().width();
        const int width = std::max(minWidth, needs);
        w->setGeometry(x, y, width, h);
        right = x + width;
        x = right + gap;
    }
    return right;
}
}  // namespace detail

// Places the shown widgets of a row one after the other from x, each as wide
// as its caption needs (at least minWidth), all top y and height h; returns
// the right edge of the last one.
inline int FlowRow(std::initializer_list<QWidget*> row, int x, int y, int h, int gap = 4, int minWidth = 0)
{
    return detail::PlaceRow(row, x, y, h, gap, minWidth, false, 16);
}

// Places the widgets of a row as FlowRow does, a push button with a wider
// margin, but hidden ones keep their place, so that showing them moves
// nothing. Returns the right edge of the last one.
inline int PlacedRow(std::initializer_list<QWidget*> row, int x, int y, int h, int gap = 4)
{
    return detail::PlaceRow(row, x, y, h, gap, 0, true, 20);
}

// Runs a control change from code without its handler.
template <class F>
void ByCode(F&& f)
{
    const short old = gControlSetByCode;
    gControlSetByCode = 1;
    f();
    gControlSetByCode = old;
}

}  // namespace kv::controls
