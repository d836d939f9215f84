#pragma once
// The pass-danger analysis window: the base inputs and the four variation
// cases with their arrow controls, the case choice, the opponents and the two
// danger displays, the two half pitches with the pieces, the manual
// animation on the slider and the help panel. The computing is PassModel's.
#include "analysis/PassModel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSlider;
class QTextEdit;

namespace kv {

class PictureBox;

class frmPassAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit frmPassAnalysis(QWidget* parent = nullptr);

    PassModel& Model() { return m_model; }
    // The texts of the eight input boxes.
    PassInputTexts InputTexts() const;

    // Handlers (public for the window tests).
    void Form_Load();
    void btnEnd_Click();
    void btnClear_Click();
    void btnHelp_Click(int index);
    void chkAite_Click(int k);
    void chkRange_Click(int k);
    void optBrDisp_Click(int i);
    void cmbHelp_Click();
    void lblSinshuku_Click(int index);
    void txtData_KeyDown(int index, int key);
    void txtBallSpeed_KeyDown(int key);
    void txtPlayerSpeed_KeyDown(int key);
    void txtCome_KeyDown(int key);
    void txtActionDelay_KeyDown(int key);
    void InputDataCheck(int index);
    void RecomputePassAnalysis(int changedCase);
    void ShowManualFrame();
    // Release of the mouse on the slider, x in pixels across it.
    void Slider1_MouseUp(float x);
    void lblTimeStart_Click();
    void lblTimeEnd_Click();
    void Pitch2Draw();

    // Controls, by the names the window uses.
    PictureBox* Picture1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkRange[2] = {};
    QGroupBox* fraBunseki[5] = {};
    QLineEdit* txtData[4] = {};
    QSpinBox* updData[4] = {};
    QLabel* lblLen = nullptr;
    QLabel* lblPassTime[3] = {};
    QLabel* lblBrLen[5] = {};
    QLineEdit* txtBallSpeed = nullptr;
    QLineEdit* txtPlayerSpeed = nullptr;
    QLineEdit* txtCome = nullptr;
    QLineEdit* txtActionDelay = nullptr;
    QSpinBox* updBallSpeed = nullptr;
    QSpinBox* updPlayerSpeed = nullptr;
    QSpinBox* updCome = nullptr;
    QSpinBox* updActionDelay = nullptr;
    QLabel* lblBallSpeed = nullptr;
    QLabel* lblCome = nullptr;
    QLabel* lblActionDelay = nullptr;
    QLabel* lblPlayerSpeed = nullptr;
    QPushButton* btnEnd = nullptr;
    QPushButton* btnHelp[2] = {};
    QGroupBox* fraControl = nullptr;
    QCheckBox* chkAite[4] = {};
    QRadioButton* optBrDisp[5] = {};
    QLabel* lblIntercept[5] = {};
    QPushButton* btnPlay = nullptr;
    QPushButton* btnClear = nullptr;
    QLabel* lblTimeStart = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* lblTimeEnd = nullptr;
    PictureBox* picPitch = nullptr;
    PictureBox* picPitch2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QLabel* lblSinshuku[2] = {};
    QTextEdit* rtfSetumei = nullptr;

    QColor CaseLineColor;
    short RangeShown[3] = {};
    short SliderValue = 0;
    short SliderPressed = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ShowLabels();
    void DrawLegend();
    void DrawPieces(PictureBox* box);
    void DrawOverlays();
    void RedrawPitches();
    void SetUpDown(QSpinBox* bar, int value);
    void ShowOpponent(int k);

    PassModel m_model;
    // The frame shown on the slider: ball and receiver positions, reach.
    bool m_frameShown = false;
    PointXY m_receiverNow;
    float m_reachNowPx = 0.0f;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inUpDown = false;
};

}  // namespace kv
