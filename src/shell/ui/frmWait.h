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

// Shows the wait window (loading it when needed) and lets it paint.
void ShowWait();
// Hides the wait window when it is loaded.
void HideWait();

}  // namespace kv
