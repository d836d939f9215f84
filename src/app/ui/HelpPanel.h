#pragma once
// The help panel of a window: its item list and its show/hide buttons.
#include <QString>

class QComboBox;
class QWidget;

namespace kv {

// Fills the combo box with the item titles of windowKey's help sections
// (cleared first); false when the help file is missing or unreadable.
bool HelpItemListSet(QComboBox* combo, const QString& windowKey);

// Index 0 (the window's "ヘルプ" button) shows the panel on top when it is
// hidden and hides it when it is shown; any other index (the "消す" button
// inside the panel) hides it.
void HelpFrameToggle(QWidget* panel, int index);

}  // namespace kv
