#pragma once
// The help panel of a window: its item list and its show/hide buttons.
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace kv {

// The help panel's controls.
struct HelpPanelControls {
    QGroupBox* fraHelp = nullptr;
    QLabel* itemLabel = nullptr;      // "項目選択"
    QComboBox* cmbHelp = nullptr;     // the items
    QPushButton* hideButton = nullptr;  // "消す", btnHelp_1
    QTextEdit* rtfSetumei = nullptr;  // the text, read only
};

// Builds the window's help panel, hidden: light grey, its caption "ヘルプ"
// inside, the item label (object name itemLabelName), the item list, the
// "消す" button and the text box. The window watches the panel's events
// (dragging it); the window connects the item list and the button.
HelpPanelControls BuildHelpPanel(QWidget* window, const QString& itemLabelName);

// Fills the item list with windowKey's help items, shows the start message
// and centres the panel in its window.
void HelpPanelStart(QWidget* panel, QComboBox* combo, QTextEdit* text, const QString& windowKey);

// Which start text a help panel shows before an item is chosen.
enum class HelpStartText { First, Second };

// Fills the item list with windowKey's help items (as HelpItemListSet) and
// puts the start text in the text box, both from one read of the help file.
void HelpPanelFill(QComboBox* combo, QTextEdit* text, const QString& windowKey,
                   HelpStartText start = HelpStartText::First);

// Fills the combo box with the item titles of windowKey's help sections
// (cleared first), with no item chosen: the text box beside it shows a start
// text, not an item's text, until the user chooses one. False when the help
// file is missing or unreadable.
bool HelpItemListSet(QComboBox* combo, const QString& windowKey);

// Index 0 (the window's "ヘルプ" button) shows the panel on top when it is
// hidden and hides it when it is shown; any other index (the "消す" button
// inside the panel) hides it.
void HelpFrameToggle(QWidget* panel, int index);

// Index 0 (the panel's "伸" label) makes the panel a quarter taller, any other
// index (its "縮" label) a fifth shorter; the text box grows or shrinks a little
// more or less with it. With keepInside the panel changes only while it stays
// within the window, at least 80 pixels tall and still holds the whole text
// box, and moves up when it would reach below the window.
void HelpFrameResize(QWidget* panel, QWidget* text, int index, bool keepInside);

// HelpFrameResize (keeping inside) for a window whose help panel must leave
// its controls free: place moves the resized panel to a clear place and
// tells whether it found one; when it found none, panel and text box keep
// their old place and size.
void HelpFrameResizeWhileClear(QWidget* panel, QWidget* text, int index, const std::function<bool()>& place);

// Moves the help panel to the nearest place from where it stands that
// leaves keepClear free (rectangles in its window's coordinates). Where the
// window has no such place for the panel's height, the panel and its text
// box become as much shorter as needed, down to minHeight, and the panel
// goes to the nearest place it then fits. False, with the panel as it was,
// when even minHeight finds no place.
bool PlaceHelpPanelClear(QWidget* panel, QWidget* text, const QList<QRect>& keepClear, int minHeight = 160);

}  // namespace kv
