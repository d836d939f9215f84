#pragma once
// The eye-check window: one of four simple checks per opening, chosen by
// gExerciseType (0 acuity chart, 1 moving ring, 2 distortion chart,
// 3 contrast grid). The checks only show figures; the user looks at them
// from the distance that the prompts give and judges for themselves.
// The moving ring runs on a timer, one run at a time; closing the window
// ends it.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("lblPrompt_2").
#include "render/PictureCanvas.h"
#include "vision/EyeChecks.h"
#include "vision/EyeMovingRing.h"

#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace kv {

class PictureBox;
class SoundClip;

class frmOpticalVisionTest : public QWidget {
    Q_OBJECT
public:
    explicit frmOpticalVisionTest(QWidget* parent = nullptr);
    ~frmOpticalVisionTest() override;

    void Form_Load();
    void Form_Unload();
    // Sets the window up for the check: ring pictures, lists, layout and
    // the check's figure.
    void PrepareEyeCheck();
    void DrawAcuityChart();
    void DrawDistortionChart();
    void PaintContrastGrid();
    // Starts a run of the moving ring (a running one starts afresh).
    void RunMovingRing();
    // A mouse press on the window or on the picture.
    void TakeRingClick();
    // Enter in the width box: the viewing-distance prompt.
    void Text1_Enter();
    void cmbSpeed_Click();
    void optColor_Click(int index);
    void btnEnd_Click();

    // One turn of the moving ring at the clock's reading (the timer's work).
    void RingTick();
    // Tests: the clock the moving ring reads.
    void SetClock(EyeClock clock) { m_clock = std::move(clock); }

    EyeCheck Check() const { return m_check; }
    const EyeMovingRing& Ring() const { return m_ring; }
    int ColorChoice() const { return m_colorChoice; }
    int ClicksPlayed() const;
    const PictureCanvas& RingPicture(int k) const { return picData[size_t(k)]; }

    PictureBox* Picture1 = nullptr;
    std::array<QLabel*, 40> imgData{};  // 0 the hidden template, 1..39 the chart
    std::array<QLabel*, 3> lblPrompt{};
    // What to look for in the check on show, and what a click does.
    QLabel* lblHowTo = nullptr;
    QLabel* lblScale = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cmbSpeed = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbShiryoku = nullptr;
    QPushButton* btnStart = nullptr;
    QLabel* lblCnt = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* UpDown1 = nullptr;
    std::array<QRadioButton*, 4> optColor{};
    std::array<QLabel*, kEyeGridSquares> lblBox{};
    QPushButton* btnEnd = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void connectControls();
    void placePicture(int left, int top, int width, int height);
    void layOutContrast();
    void showRingStep(const EyeRingStep& step);
    void stopRing();

    EyeCheck m_check = EyeCheck::Acuity;
    EyeMovingRing m_ring;
    EyeClock m_clock;
    int m_colorChoice = 0;
    bool m_unloaded = false;
    std::array<PictureCanvas, kEyeRingPictures> picData;
    QTimer* m_ringTimer = nullptr;
    SoundClip* m_click = nullptr;
};

}  // namespace kv
