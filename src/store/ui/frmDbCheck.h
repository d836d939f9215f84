#pragma once
// The database check window: finds scene ids of the user database whose
// detail rows have no header row (or, reversed, header rows without rows in
// one table) and writes a bare header row for a chosen id.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv {

class TableGridCells;

class frmDbCheck : public QWidget {
    Q_OBJECT
public:
    explicit frmDbCheck(QWidget* parent = nullptr);
    ~frmDbCheck() override;

    void Form_Load();
    void Command3_Click(int index);
    void grdCheck_Click();
    void Command6_Click();
    void Command1_Click();

    std::array<QPushButton*, 8> Command3{};
    std::array<QPushButton*, 8> Command2{};
    QCheckBox* chkGyaku = nullptr;
    QTableWidget* grdCheck = nullptr;
    QLabel* lblSceneID = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cmbTheme = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QPushButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* lblWarning = nullptr;

private:
    TableGridCells* m_grid = nullptr;
};

}  // namespace kv
