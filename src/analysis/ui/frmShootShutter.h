#pragma once
// The shot-analysis window: the inputs of a shot, five shot rows (speed,
// launch angle, a Shoot button and four results each) and two side views of
// the same shot, the upper with a team-mate screening the keeper, the lower
// without, each with a distance strip that shows the keeper's range. One shot
// runs at a time on a 10 ms clock; Clear ends a running shot without results,
// closing the window ends it too.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("btnCalc_3").
#include "analysis/ShotModel.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QTimer;

namespace kv {

class PictureBox;
class SoundClip;

class frmShootShutter : public QWidget {
    Q_OBJECT
public:
    explicit frmShootShutter(QWidget* parent = nullptr);
    ~frmShootShutter() override;

    void Form_Load();
    void Form_Unload();
    void Command1_Click();
    void btnCalc_Click(int index);
    void btnClear_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();

    // Clears both views and paints the goal and the distance ticks.
    void DrawGoal();
    // Shows the four extra shot rows.
    void CtrlDispOn();
    // Sets up the shot of one row from the inputs (ball, kickers, keepers).
    void ShotDataSet(int row);
    // Places both keepers, their range bars and the screen's hatched area.
    void GkPositionSet();
    // Writes the proposed speeds and angles of the five rows.
    void BallSpeedAngleSet();

    // True while a shot (or its wedge pass) runs.
    bool ShotRunning() const { return m_running; }
    const analysis::ShotModel& Model() const { return m_model; }
    int ShotRow() const { return m_shotRow; }
    int KickSoundsPlayed() const;

    // Inputs.
    QLineEdit* txtScreen = nullptr;
    QLineEdit* txtGkKyori = nullptr;
    QLineEdit* txtBallDistance = nullptr;
    QLineEdit* txtGkDelay = nullptr;
    QLineEdit* txtGkSpeed = nullptr;
    QLineEdit* txtSpeedDown = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtBndSpeed = nullptr;
    QSpinBox* updScreen = nullptr;
    QSpinBox* updGkKyori = nullptr;
    QSpinBox* updBallDistance = nullptr;
    QSpinBox* updDelay = nullptr;
    QSpinBox* updGkSpeed = nullptr;
    QSpinBox* updSpeedDown = nullptr;
    QSpinBox* updHeight = nullptr;
    QSpinBox* updBndSpeed = nullptr;
    QCheckBox* chkGk = nullptr;
    QCheckBox* chkGkDisp = nullptr;
    QCheckBox* chkKusabi = nullptr;
    std::array<QRadioButton*, 3> optGoal{};
    QLabel* lblInfo = nullptr;

    // Shot rows.
    std::array<QSpinBox*, analysis::kShotRows> updBallSpeed{};
    std::array<QLineEdit*, analysis::kShotRows> txtBallSpeed{};
    std::array<QSpinBox*, analysis::kShotRows> updBallAngle{};
    std::array<QLineEdit*, analysis::kShotRows> txtBallAngle{};
    std::array<QPushButton*, analysis::kShotRows> btnCalc{};
    std::array<QLabel*, analysis::kShotRows> lblTime{};
    std::array<QLabel*, analysis::kShotRows> lblGkTime{};
    std::array<QLabel*, analysis::kShotRows> lblShut{};
    std::array<QLabel*, analysis::kShotRows> lblDefTime{};

    QPushButton* Command1 = nullptr;
    QPushButton* btnClear = nullptr;
    std::array<QPushButton*, 2> btnHelp{};

    // Views and strips (0 upper with the screen, 1 lower without).
    std::array<PictureBox*, 2> Picture1{};
    std::array<PictureBox*, 2> picPitch{};
    std::array<QWidget*, 2> shpBall{};
    std::array<QLabel*, 2> imgPly1{};
    std::array<QLabel*, 2> imgGK{};
    std::array<QLabel*, 2> imgPly2{};
    std::array<QWidget*, 2> shpGK{};
    QWidget* shpShutter = nullptr;

    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildRow(int k);
    void connectControls();
    analysis::ShotInputs readInputs(int row) const;
    void txtBallDistance_Change();
    void txtScreen_Change();
    void optGoal_Click(int index);
    void chkKusabi_Click();
    void placeBallMarkers();
    void placeKeepers();
    void beginFlight();
    void clockTick();
    void wedgeTick();
    void drawStep();
    // Ends the running shot; its row shows its results when showResults.
    void endRun(bool showResults);
    QColor rowColor(int row) const;

    analysis::ShotModel m_model;
    int m_shotRow = 0;
    analysis::GoalTarget m_goalTarget = analysis::GoalTarget::Upper;
    int m_ballDistanceM = 0;
    bool m_kusabiOn = false;
    bool m_running = false;
    bool m_unloaded = false;
    std::vector<double> m_wedgePath;
    size_t m_wedgeAt = 0;
    QTimer* Timer1 = nullptr;
    QTimer* m_wedgeTimer = nullptr;
    SoundClip* m_kickSound = nullptr;
    QString mHelpKey;
};

}  // namespace kv
