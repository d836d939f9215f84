#pragma once
// The small topmost window shown around long work.
#include <QWidget>

class QLabel;

namespace kv {

class frmWait : public QWidget {
    Q_OBJECT
public:
    explicit frmWait(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};

// Shows the wait window (loading it when needed) and lets it paint; the
// timers wait until the work is done. The user's input made from now until
// the window is hidden is dropped, never delivered afterwards (a box opened
// meanwhile in a loop of its own takes its answer).
void ShowWait();
// Hides the wait window when it is loaded; the input the window system
// still holds from the wait is dropped first.
void HideWait();
// While long work goes on with the wait window shown: the window system's
// events are handled (the wait window exposed and painted), the user's
// input dropped, the timers waiting until the work is done. Nothing while
// the wait window is hidden.
void KeepWaitPainted();

}  // namespace kv
