#pragma once
// Checks a shown window as a user sees it: every visible control lies fully
// inside its window and inside each panel that holds it (nothing is cut off),
// and the centre of every visible button, box, combo, slider and scroll bar
// is reached by a click, that is, no other visible widget that is not its
// ancestor lies over that point. The pitch picture and what lives on it
// (markers, overlay lines, handles) are left out: the picture is larger than
// its viewport on purpose and scrolls there.
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

class QTableWidget;

namespace kv::test {

// One line per fault, naming the control and what is wrong; empty when the
// window is fine. The window must be shown.
QStringList LayoutProblems(QWidget* window);

// Only the controls inside panel (a floating panel of the window, shown and
// in front) are checked, against the window that holds it.
QStringList PanelLayoutProblems(QWidget* panel);

// The enabled controls of the window outside panel (shown and in front) whose
// centre the panel lies over, so that a click meant for them lands on the
// panel. What lives on the pitch picture is left out: a panel may lie over
// the pitch. One line per covered control; empty when the panel covers none.
QStringList CoveredControls(QWidget* panel);

// The floating panels of the form that are shown: its direct child frames
// that are visible.
QSet<QWidget*> ShownPanels(QWidget* form);

// The captions of a grid's caption row (as painted) that are cut by the
// grid's edge although the part of their column in sight is wide enough for
// them: one line per such caption; empty when every caption that fits its
// part of the column is read whole.
QStringList CutCaptions(QTableWidget* grid);

// A read-only text box that shows only a part of its text (the rest needs
// scrolling): one line naming it; empty when the whole text is readable.
QStringList ScrolledText(QWidget* textBox);

}  // namespace kv::test
