/*
 * Builds a window's help panel, fills it from the help file, and shows, resizes and places it.
 * BuildHelpPanel creates the controls hidden, HelpPanelStart fills and centres them, and
 * HelpFrameToggle answers the buttons. Resizing changes the panel and its text box together, and
 * the variants that keep other controls free either end in a clear place or leave both sizes as
 * they were.
 */
#include "app/ui/HelpPanel.h"

#include "app/HelpText.h"
#include "app/ui/ClearPanelPlace.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace kv {

bool HelpItemListSet(QComboBox* combo, const QString& windowKey)
{
    QStringList items;
    const bool ok = HelpItemListSet(items, windowKey);
    // The old titles go whether or not the read succeeded, so another window's items cannot remain
    // in the list.
    combo->clear();
    combo->addItems(items);
    // Adding to an empty list chooses its first item; the panel shows no
    // item's text until one is chosen.
    combo->setCurrentIndex(-1);
    return ok;
}

HelpPanelControls BuildHelpPanel(QWidget* window, const QString& itemLabelName)
{
    // The struct only points to the controls: the window owns the group box, and the group box
    // owns the rest.
    HelpPanelControls h;
    h.fraHelp = Placed(new QGroupBox(QString(), window), QStringLiteral("fraHelp"), {0, 0, 620, 480});
    // Without this the child would not paint its own background, and the grey set below would not
    // show.
    h.fraHelp->setAutoFillBackground(true);
    QPalette hp = h.fraHelp->palette();
    hp.setColor(QPalette::Window, QColor(224, 224, 224));
    hp.setColor(QPalette::WindowText, Qt::black);
    h.fraHelp->setPalette(hp);
    // The panel's caption stands inside it, clear of the controls below.
    Placed(new QLabel(QStringLiteral("ヘルプ"), h.fraHelp), QStringLiteral("lblHelpHead"), {12, 6, 200, 20});
    h.itemLabel = Placed(new QLabel(QStringLiteral("項目選択"), h.fraHelp), itemLabelName, {12, 30, 80, 28});
    h.cmbHelp = Placed(new QComboBox(h.fraHelp), QStringLiteral("cmbHelp"), {96, 30, 420, 28});
    h.hideButton = Placed(new QPushButton(QStringLiteral("消す"), h.fraHelp), Indexed("btnHelp", 1), {528, 26, 80, 32});
    h.rtfSetumei = Placed(new QTextEdit(h.fraHelp), QStringLiteral("rtfSetumei"), {12, 66, 596, 402});
    h.rtfSetumei->setReadOnly(true);
    h.rtfSetumei->setAcceptRichText(false);
    h.fraHelp->setVisible(false);
    h.fraHelp->installEventFilter(window);
    return h;
}

void HelpPanelFill(QComboBox* combo, QTextEdit* text, const QString& windowKey, HelpStartText start)
{
    // Must live until the end of the function, as it spans both the item list and the start text.
    const HelpFileReadOnce readOnce;
    HelpItemListSet(combo, windowKey);
    text->setPlainText(start == HelpStartText::First ? StartMessage1Get() : StartMessage2Get());
}

void HelpPanelStart(QWidget* panel, QComboBox* combo, QTextEdit* text, const QString& windowKey)
{
    HelpPanelFill(combo, text, windowKey);
    const QWidget* window = panel->parentWidget();
    // Uses the sizes at this moment, so the window should already have its size: 1000 wide with a
    // panel of 620 gives x = 190.
    panel->move((window->width() - panel->width()) / 2, (window->height() - panel->height()) / 2);
}

void HelpFrameToggle(QWidget* panel, int index)
{
    // isHidden tells whether the panel itself was hidden, independent of whether its window is on
    // screen yet.
    if (index != 0 || !panel->isHidden()) {
        panel->hide();
        return;
    }
    panel->raise();
    panel->show();
}

void HelpFrameResize(QWidget* panel, QWidget* text, int index, bool keepInside)
{
    const double grow = index == 0 ? 1.25 : 0.8;
    // From the built sizes 480 and 402, growing gives 600 and 518 (402 * 1.2875), shrinking gives
    // 384 and 312 (402 * 0.776). Growing and shrinking are not exact inverses: 600 shrinks back to
    // 480, but the text box does not return to 402.
    const double textGrow = index == 0 ? 1.25 * 1.03 : 0.8 * 0.97;
    const int frameHeight = RoundToInt(panel->height() * grow);
    const int textHeight = RoundToInt(text->height() * textGrow);
    const int windowHeight = keepInside ? panel->parentWidget()->height() : 0;
    // Checked before anything is changed, so a refused step leaves both widgets untouched.
    if (keepInside && (frameHeight > windowHeight || frameHeight < 80 || text->y() + textHeight > frameHeight))
        return;
    panel->resize(panel->width(), frameHeight);
    text->resize(text->width(), textHeight);
    if (keepInside && panel->y() + frameHeight > windowHeight)
        panel->move(panel->x(), windowHeight - frameHeight);
}

void HelpFrameResizeWhileClear(QWidget* panel, QWidget* text, int index, const std::function<bool()>& place)
{
    // Saved before the resize because place may move the panel as well; the old geometry restores
    // position and size together.
    const QRect old = panel->geometry();
    const QSize oldText = text->size();
    HelpFrameResize(panel, text, index, true);
    if (!place()) {
        panel->setGeometry(old);
        text->resize(oldText);
    }
}

bool PlaceHelpPanelClear(QWidget* panel, QWidget* text, const QList<QRect>& keepClear, int minHeight)
{
    if (PlacePanelClear(panel, panel->pos(), keepClear))
        return true;
    const QWidget* window = panel->parentWidget();
    if (!window)
        return false;
    // The text box keeps its margin to the panel's bottom edge.
    const int below = panel->height() - (text->y() + text->height());
    // Leaves the text box at least 40 pixels. As built, the margin below is 480 - (66 + 402) = 12,
    // so the floor is 66 + 40 + 12 = 118 and the default minHeight of 160 decides.
    const int least = std::max(minHeight, text->y() + 40 + below);
    // Goes down one pixel at a time, so the tallest height that fits wins. Nothing is resized
    // until a place is found.
    for (int h = std::min(panel->height(), window->height()) - 1; h >= least; --h) {
        QPoint at;
        if (!ClearPanelPoint(QSize(panel->width(), h), panel->pos(), window->rect(), keepClear, at))
            continue;
        // Example with the built layout: a panel height of 300 gives a text height of 300 - 12 -
        // 66 = 222.
        text->resize(text->width(), h - below - text->y());
        panel->setGeometry(QRect(at, QSize(panel->width(), h)));
        return true;
    }
    return false;
}

}  // namespace kv
