#pragma once
// The easy kanji training of the sports-vision area: the user picks a table,
// types a display interval in milliseconds and starts one of four displays
// with its button (0 eye movement, 1 instant vision, 2 peripheral vision,
// 3 gaze shift); the table's characters then show one step per interval
// until the table is used up or the user stops. Nothing is timed or stored,
// and nothing is written anywhere.
//
// Control arrays are kept as arrays of pointers; each control's object name
// is the array name, "_" and the index ("btnStart_2").
#include "vision/KanjiTraining.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace kv {

class frmVisionKanji : public QWidget {
    Q_OBJECT
public:
    explicit frmVisionKanji(QWidget* parent = nullptr);
    ~frmVisionKanji() override;

    void Form_Load();
    void Form_Unload();
    void cmbTraining_Click();
    void btnStart_Click(int index);
    void btnStop_Click();
    void txtTm1Interval_Change();
    void Command1_Click();
    void Timer1_Timer();

    // Places, shows and hides the character labels for the mode, MojiCols
    // and MojiRows.
    void MojiLayoutSet();

    // Form variables.
    short TrainingNo = 0;
    short MojiCols = 0;
    short MojiRows = 0;
    short ShiftCount = 0;
    short LastX = 0;
    short LastY = 0;
    short Running = 0;
    short IntervalMs = 0;

    QWidget* picVision = nullptr;
    std::array<QLabel*, vision::kMojiLabels> lblMoji{};
    QWidget* fraTool = nullptr;
    QComboBox* cmbTraining = nullptr;
    std::array<QPushButton*, 4> btnStart{};
    QPushButton* btnStop = nullptr;
    QLineEdit* txtTm1Interval = nullptr;
    QSpinBox* updTm1Interval = nullptr;
    std::array<QLabel*, 2> lblCnt{};
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void connectControls();
    // The timer runs at IntervalMs while a display runs; an interval of 0
    // ends the display.
    void applyInterval();

    bool m_unloaded = false;
};

}  // namespace kv
