#pragma once
// The program's home window.
#include <QWidget>

class QLabel;
class QPushButton;

namespace kv {

class frmMainMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);

    QLabel* lblHead = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnEnd = nullptr;

    void btnEnd_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace kv
