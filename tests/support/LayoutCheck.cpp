/*
 * Inspects live widgets and returns one text line per fault, or an empty list. LayoutProblems and
 * PanelLayoutProblems both go through Check, which picks the controls worth testing and gives each
 * to CheckControl; CoveredControls, ScrolledText and CutCaptions each test one narrower question
 * on their own. Positions are mostly compared in window coordinates, and clicks are simulated by
 * asking the window which child lies at a point. Nothing is changed in the widgets, but they must
 * be shown and laid out first, since hidden ones are passed over.
 */
#include "support/LayoutCheck.h"

#include "board/ui/PitchViewport.h"
#include "render/ui/PictureBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>
#include <QWidget>

#include <algorithm>

namespace kv::test {

namespace {

// Widgets drawn on or inside the pitch picture, and the picture inside its
// viewport, are not laid out by the window.
bool OnPicture(const QWidget* w, const QWidget* window)
{
    // The walk starts at the parent, so a PictureBox that stands outside any viewport or other
    // picture is still checked as a control.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const PitchViewport*>(p) || qobject_cast<const PictureBox*>(p))
            return true;
    }
    return false;
}

// The parts a control is made of (a combo's line edit, a spin box's text, a
// text box's viewport and bars) are the control's own business.
bool InsideAControl(const QWidget* w, const QWidget* window)
{
    // Without this the line edit within a spin box, or a scroll bar within a text box, would be
    // reported as a control of its own.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTextEdit*>(p) || qobject_cast<const QTableWidget*>(p) ||
            qobject_cast<const QAbstractButton*>(p))
            return true;
    }
    return false;
}

// Wider than IsClickable by labels and pictures: these can be cut off, but nobody needs to click
// them.
bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QTableWidget*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const PictureBox*>(w);
}

// Controls a user clicks: their centre must be reachable.
bool IsClickable(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QTableWidget*>(w);
}

// Gives a name a reader can find in the window: the object name, else the caption (a label's first
// 12 characters), else the class. Only a widget without an object name gets its parent's name
// added.
QString NameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            name = QStringLiteral("\"%1\"").arg(b->text());
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            name = QStringLiteral("\"%1\"").arg(l->text().left(12));
        else
            name = QString::fromLatin1(w->metaObject()->className());
        if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty())
            name += QStringLiteral(" in ") + p->objectName();
    }
    return name;
}

QString RectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Appends to out, and one control may add several lines, since being cut off, cut text, a bare
// strip and a covered centre are tested one after the other.
void CheckControl(QWidget* w, QWidget* window, QStringList& out)
{
    const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
    // Cut off by the window or by a panel that holds it.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect holder = p == window ? window->rect() : QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        // Touching edges count as inside: in a holder 100 wide, a control at x 90 may be 10 wide
        // but not 11. A control scrolled out of sight in a scroll area counts as cut, because the
        // area's viewport is one of its holders.
        if (!holder.contains(own)) {
            out << QStringLiteral("%1 %2 is cut off by %3 %4")
                       .arg(NameOf(w), RectText(own), p == window ? QStringLiteral("the window") : NameOf(p),
                            RectText(holder));
            // The innermost holder that cuts is enough; going on would report the same cut again
            // for the outer ones.
            break;
        }
        if (p == window)
            break;
    }
    // A caption that does not fit is cut off too.
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull()) {
        // A wrapped label is judged by the height its text takes at the present width, an
        // unwrapped one by its size hint with a little slack. A hint 20 high passes in a label 14
        // high and fails in one 13 high.
        const bool cut = l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                                       : l->sizeHint().width() > l->width() + 2 || l->sizeHint().height() > l->height() + 6;
        if (cut)
            out << QStringLiteral("%1 %2 cuts its text (needs %3x%4)")
                       .arg(NameOf(w), RectText(own))
                       .arg(l->wordWrap() ? l->width() : l->sizeHint().width())
                       .arg(l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height());
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) {
        // A push button's own minimum width is wider than its caption needs.
        const int needs = qobject_cast<const QPushButton*>(b)
                              ? b->fontMetrics().horizontalAdvance(b->text()) + 6
                              : b->sizeHint().width() - 2;
        if (needs > b->width())
            out << QStringLiteral("%1 %2 cuts its caption (needs %3)").arg(NameOf(w), RectText(own)).arg(needs);
    }
    // An up-down (a spin box too narrow for a digit of its own) shows its
    // arrows alone: no strip of its empty entry field beside them.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w);
        spin && spin->buttonSymbols() != QAbstractSpinBox::NoButtons) {
        QStyleOptionSpinBox opt;
        // initFrom fills in only what widgets have in common; the spin box fields must be set by
        // hand before the style can place the parts.
        opt.initFrom(spin);
        opt.frame = spin->hasFrame();
        opt.buttonSymbols = spin->buttonSymbols();
        opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                          | QStyle::SC_SpinBoxDown;
        const QStyle* style = spin->style();
        const QRect field = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, spin);
        const QRect up = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, spin);
        const QRect down = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, spin);
        const int strip = std::min(up.left(), down.left());
        // Both conditions must hold. With a digit 7 px wide, a field of 4 px and arrows starting
        // at x 4 are reported as a strip of 4 px; a field of 30 px is a real entry and passes. One
        // pixel is let through.
        if (field.width() < spin->fontMetrics().horizontalAdvance(u'0') && strip > 1)
            out << QStringLiteral("%1 %2 shows a strip of its empty entry field beside its arrows (%3 px)")
                       .arg(NameOf(w), RectText(own))
                       .arg(strip);
    }
    if (!IsClickable(w))
        return;
    const QPoint centre = own.center();
    // childAt gives the innermost child, which may be a part of the control such as a combo's line
    // edit, so a hit on a descendant counts as reaching it. A centre outside the window hits
    // nothing and is reported too.
    QWidget* hit = window->childAt(centre);
    if (hit != w && !w->isAncestorOf(hit)) {
        out << QStringLiteral("%1 %2 is covered at its centre by %3").arg(NameOf(w), RectText(own),
                                                                           hit ? NameOf(hit) : QStringLiteral("nothing"));
    }
}

// root says which controls are looked at, window gives the coordinates and the outer bounds. The
// two differ for a panel, whose controls must also fit the window around it.
QStringList Check(QWidget* root, QWidget* window)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A child that is a window of its own, such as a dialog, is not laid out within this one.
        if (!w->isVisible() || w->isWindow() || !IsControl(w))
            continue;
        if (OnPicture(w, window) || InsideAControl(w, window))
            continue;
        CheckControl(w, window, out);
    }
    return out;
}

}  // namespace

QStringList LayoutProblems(QWidget* window) { return Check(window, window); }

QStringList PanelLayoutProblems(QWidget* panel) { return Check(panel, panel->window()); }

QStringList CoveredControls(QWidget* panel)
{
    QStringList out;
    QWidget* window = panel->window();
    if (!panel->isVisible())
        return out;
    const QRect area(panel->mapTo(window, QPoint(0, 0)), panel->size());
    // Other panels that float over the pitch are the pitch's business: the
    // user brings the one he needs to the front.
    QRect pitch;
    // Without a viewport the rectangle stays invalid, and overPitch then excuses nothing.
    if (const auto* viewport = window->findChild<PitchViewport*>())
        pitch = QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
    // Climbs to the window's direct child that holds w and excuses w only if that whole panel lies
    // within the pitch. With a pitch of 800x600 at 0,0, a panel at x 700 and 150 wide sticks out,
    // so its controls are still checked. A control placed directly on the window is not excused.
    const auto overPitch = [&](const QWidget* w) {
        const QWidget* top = w;
        while (top->parentWidget() && top->parentWidget() != window)
            top = top->parentWidget();
        return top != w && pitch.isValid() && pitch.contains(QRect(top->pos(), top->size()));
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == panel || panel->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || w->isWindow() ||
            !IsClickable(w))
            continue;
        if (OnPicture(w, window) || InsideAControl(w, window) || overPitch(w))
            continue;
        const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
        const QPoint centre = own.center();
        if (!area.contains(centre))
            continue;
        QWidget* hit = window->childAt(centre);
        // Lying within the panel's area is not enough: if the control is in front of the panel,
        // the hit is the control itself and nothing is reported.
        if (hit == panel || panel->isAncestorOf(hit))
            out << QStringLiteral("%1 %2 is covered by %3").arg(NameOf(w), RectText(own), NameOf(panel));
    }
    return out;
}

// Handles line edits, labels and text edits, each by its own measure; a null, hidden or other
// widget gives an empty list.
QStringList ScrolledText(QWidget* textBox)
{
    QStringList out;
    if (!textBox || !textBox->isVisible())
        return out;
    const QRect where(textBox->mapTo(textBox->window(), QPoint(0, 0)), textBox->size());
    // A one-line box shows one line, and only as much of it as fits.
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        const QString text = line->text();
        const int needs = line->fontMetrics().horizontalAdvance(text);
        // 8 px are set aside for the space around the text: contents 200 wide leave 192, so a text
        // of 193 is reported. A line break is reported whatever the width.
        const int has = line->contentsRect().width() - 8;
        if (text.contains(u'\n') || text.contains(u'\r') || needs > has)
            out << QStringLiteral("%1 %2 shows a part of its text (needs %3, has %4)")
                       .arg(NameOf(line), RectText(where))
                       .arg(needs)
                       .arg(has);
        return out;
    }
    if (auto* label = qobject_cast<QLabel*>(textBox)) {
        // Stricter than CheckControl for unwrapped labels: only 2 px of missing height are let
        // through, not 6.
        const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                           : label->sizeHint().width() > label->width() + 2 ||
                                                 label->sizeHint().height() > label->height() + 2;
        if (cut)
            out << QStringLiteral("%1 %2 shows a part of its text").arg(NameOf(label), RectText(where));
        return out;
    }
    auto* edit = qobject_cast<QTextEdit*>(textBox);
    if (!edit)
        return out;
    const QSizeF needs = edit->document()->size();
    const QSize has = edit->viewport()->size();
    // One pixel allows for rounding between the document's fractional size and the viewport's
    // whole one. A scroll bar with any range means that some text lies out of sight, even if the
    // sizes agree.
    if (needs.height() > has.height() + 1 || needs.width() > has.width() + 1 ||
        edit->verticalScrollBar()->maximum() > 0)
        out << QStringLiteral("%1 %2 shows a part of its text (needs %3x%4, has %5x%6)")
                   .arg(NameOf(edit), RectText(QRect(edit->mapTo(edit->window(), QPoint(0, 0)), edit->size())))
                   .arg(qCeil(needs.width()))
                   .arg(qCeil(needs.height()))
                   .arg(has.width())
                   .arg(has.height());
    return out;
}

// Judges the painted picture, not the layout, by looking for each caption's dark pixels. It
// therefore relies on dark captions over a light header.
QStringList CutCaptions(QTableWidget* grid)
{
    QStringList out;
    QHeaderView* header = grid->horizontalHeader();
    if (!grid->isVisible() || !header->isVisible())
        return out;
    const QImage row = header->viewport()->grab().toImage();
    // Sections are measured in logical pixels, the picture in device pixels: at a ratio of 2, x 10
    // is read at 20.
    const qreal ratio = row.devicePixelRatio();
    const QRect inSight = header->viewport()->rect();
    for (int c = 0; c < header->count(); ++c) {
        const QString caption = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
        if (header->isSectionHidden(c) || caption.isEmpty())
            continue;
        const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c), inSight.height());
        // The section's position follows the scrolling and can be negative: a column 100 wide
        // scrolled 30 px to the left is seen from 0 to 69.
        const QRect seen = section.intersected(inSight);
        const int needs = header->fontMetrics().horizontalAdvance(caption);
        // A part too narrow for the caption and 12 px of margin is bound to cut it, so it is no
        // fault here. This also drops columns wholly out of sight.
        if (seen.width() < needs + 12)
            continue;
        // The caption's ink: the dark pixels inside the section's part in
        // sight, its border lines left out.
        int first = -1, last = -1;
        for (int x = seen.left() + 2; x <= seen.right() - 2; ++x)
            for (int y = 2; y < seen.height() - 2; ++y)
                if (row.pixelColor(int(x * ratio), int(y * ratio)).lightness() < 100) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One dark pixel is enough to mark this x as inked.
                    break;
                }
        // Ink on the first or last scanned x means the caption runs into the edge. The width test
        // catches one that lost letters without touching it: a caption needing 40 px must show at
        // least 30 px of ink. With no ink at all first stays -1, which fails the test, so a
        // missing caption is reported as well.
        const bool whole = first > seen.left() + 2 && last < seen.right() - 2 && last - first + 1 >= needs * 3 / 4;
        if (!whole)
            out << QStringLiteral("caption \"%1\" of column %2 is cut (ink %3..%4, column in sight %5..%6, needs %7)")
                       .arg(caption)
                       .arg(c)
                       .arg(first)
                       .arg(last)
                       .arg(seen.left())
                       .arg(seen.right())
                       .arg(needs);
    }
    return out;
}

// Whatever derives from QFrame counts, so a label or scroll area placed directly on the form is in
// the set too. The set is empty while the form itself is hidden.
QSet<QWidget*> ShownPanels(QWidget* form)
{
    QSet<QWidget*> out;
    for (QFrame* f : form->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (f->isVisible())
            out.insert(f);
    return out;
}

}  // namespace kv::test
