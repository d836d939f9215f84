#pragma once
// The kanji speed-reading window: shows the characters of a teaching-material
// table step by step, at a chosen interval or by hand, forward and back. The
// display is fixed when the window loads by gExerciseType: 0 eye movement
// (one character jumping over a grid), 1 instant vision (a row of 2 to 8),
// 2 peripheral vision (a grid of up to 8 x 5), 10 kanji learning (one
// character in four sizes, optionally moving to the edges). Nothing is timed
// or stored. Closing returns to the main menu in mode 10 and to the
// sports-vision menu otherwise.
//
// Control arrays are kept as arrays of pointers; each control's object name
// is the array name, "_" and the index ("lblMoji_3").
#include "vision/KanjiTraining.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kv {

class frmSokudokuKanji : public QWidget {
    Q_OBJECT
public:
    explicit frmSokudokuKanji(QWidget* parent = nullptr);
    ~frmSokudokuKanji() override;

    void Form_Load();
    void Form_Unload();
    void cmbTraining_Click();
    void cmbMojiSuu_Click();
    void cmbGyoSu_Click();
    void cmbSize_Click();
    void cmbInterval_Click();
    void btnStart_Click();
    void btnStop_Click();
    void btnMoji_Click(int index);
    void Command1_Click();
    void Timer1_Timer();

    // Places and shows the character labels for the mode, MojiCols and MojiRows.
    void MojiLayoutSet();
    // One display step in the mode.
    void MojiStepShow();

    // Form variables.
    short TrainingNo = 0;
    short MojiCols = 0;
    short MojiRows = 0;
    short MojiSize = 0;
    short LastX = 0;
    short LastY = 0;
    short Running = 0;

    // The mode fixed at load (gExerciseType then).
    short Mode() const { return m_mode; }

    QWidget* picVision = nullptr;
    std::array<QLabel*, vision::kMojiLabels> lblMoji{};
    QWidget* fraTool = nullptr;
    QComboBox* cmbTraining = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnStop = nullptr;
    std::array<QPushButton*, 2> btnMoji{};
    QLabel* lblMojiSuu = nullptr;
    QComboBox* cmbMojiSuu = nullptr;
    QLabel* lblGyoSu = nullptr;
    QComboBox* cmbGyoSu = nullptr;
    QLabel* lblSize = nullptr;
    QComboBox* cmbSize = nullptr;
    QCheckBox* chkShisen = nullptr;
    QComboBox* cmbInterval = nullptr;
    std::array<QLabel*, 2> lblCnt{};
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectControls();
    // Labels 1..count of the array made visible to layouts (created at load).
    void createLabels(int count);
    void centreLabel();

    short m_mode = 0;
    int m_created = 0;
    bool m_unloaded = false;
};

}  // namespace kv
