#pragma once
// The sports-vision menu: three panels of buttons that open the vision
// tests, the eye checks and the kanji trainings, each with the index of its
// button in gExerciseType, and a help panel. A button whose window is not
// part of the program is offered disabled.
#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace kv {

class frmVisionMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmVisionMenu(QWidget* parent = nullptr);
    ~frmVisionMenu() override;

    void Form_Load();
    void Form_Unload();
    void btnTest_Click(int index);
    void btnOptical_Click(int index);
    void btnTraining_Click(int index);
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void btnEnd_Click();
    // Enables each entry whose window is registered.
    void RefreshEntries();

    QLabel* lblTitle = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    QPushButton* btnEnd = nullptr;
    QFrame* fraTest = nullptr;
    QFrame* fraOptical = nullptr;
    QFrame* fraTraining = nullptr;
    // Index 1 is not used.
    std::array<QPushButton*, 5> btnTest{};
    std::array<QPushButton*, 4> btnOptical{};
    std::array<QPushButton*, 4> btnTraining{};
    QComboBox* cmbKyozai = nullptr;
    QLabel* lblNote = nullptr;
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Sets gExerciseType, shows the window and hides the menu when asked.
    void openEntry(short exerciseType, const QString& form, bool hideMenu);

    QString mHelpKey;
    bool m_unloaded = false;
};

}  // namespace kv
