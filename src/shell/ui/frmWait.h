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
// user's input and the timers wait until the work is done.
void ShowWait();
// Hides the wait window when it is loaded.
void HideWait();
// While long work goes on with the wait window shown: the window system's
// events are handled (the wait window exposed and painted), the user's
// input and the timers wait until the work is done. Nothing while the wait
// window is hidden.
void KeepWaitPainted();

}  // namespace kv
