#pragma once
// The gaze-movement test: a pitch with its goal at the top, a red target in
// the goal, six players of whom one raises a hand, and the ball at the bottom
// centre. Each trial shows the three in turn and times from the target's
// appearance to the moment the user reaches the ball; a run has ten trials
// and ends with their average. In the first variant any key or a click on
// the pitch paces the steps; in the second the user clicks the target, the
// player and the ball.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("ImgPlyL_3").
#include "vision/TrialFrame.h"

#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class PictureBox;
class SoundClip;

class frmPlayViewGame1 : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayViewGame1(QWidget* parent = nullptr);
    ~frmPlayViewGame1() override;

    void Form_Load();
    void Form_Unload();
    void DrawGoal();
    void cmbTest_Click();
    void btnStart_Click();
    void btnEnd_Click();
    void SetUpGoalTarget();
    void ShowRaisedHand();
    void AdvanceGazeStep();
    void StartHandEyeRun();
    void Timer1_Timer();
    void lblGoalPos_Click();
    // side 0 left (ImgPlyL), 1 right (ImgPlyR).
    void ImgPly_Click(int side, int index);
    void imgBall_Click();
    void TakeBallAnswer();
    // Any key (the window sees every key first) and a press on the pitch itself.
    void Form_KeyDown();
    void Picture1_MouseDown();

    // State of the window (tests read it).
    short Variant() const { return m_variant; }
    short StepState() const { return m_step; }
    short ReadyFlag() const { return m_ready; }
    short TrialIndex() const { return m_trial; }
    short Side() const { return m_side; }
    short PlayerDraw() const { return m_player; }
    short Foreperiod() const { return m_foreperiod; }
    // The goal layout, in picture pixels.
    double Unit() const { return m_u; }
    double GoalCentreX() const { return m_cx; }
    double GoalWidth() const { return m_goalW; }
    double GoalLineY() const { return m_goalLine; }
    int ClickSoundsPlayed() const;

    QFrame* fraTop = nullptr;
    QLabel* lblTitle = nullptr;
    QComboBox* cmbTest = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnEnd = nullptr;
    QLabel* lblTest01 = nullptr;
    std::array<QLabel*, 2> lblStep1{};
    std::array<QLabel*, 2> lblStep2{};
    std::array<QLabel*, 2> lblStep3{};
    std::array<QLabel*, vision::kResultCells> lblTime{};
    PictureBox* Picture1 = nullptr;
    QLabel* imgGK = nullptr;
    QLabel* lblGoalPos = nullptr;
    std::array<QLabel*, 4> ImgPlyL{};
    std::array<QLabel*, 4> ImgPlyR{};
    QLabel* imgBall = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void stepLabels(std::array<QLabel*, 2>& labels, const QColor& fore);
    void standAllPlayers();
    // The player of the target's side that the draw names, 0..2.
    int raisedPlayer() const;

    vision::TrialRun m_run;
    short m_variant = 0;
    short m_step = 0;
    short m_ready = 0;
    short m_foreperiod = 0;
    short m_side = 0;
    short m_player = 0;
    short m_trial = 0;
    double m_u = 0;
    double m_cx = 0;
    double m_goalW = 0;
    double m_goalLine = 0;
    bool m_unloaded = false;
    SoundClip* m_click = nullptr;
};

}  // namespace kv
