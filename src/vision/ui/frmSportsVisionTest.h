#pragma once
// The vision tests: a player-change test (one of six players around a brown
// centre player turns brown), a player-count test (the half of the field with
// one player more) and a moving-ball test (which of two balls grows in the
// central strip). The sports-vision menu chooses the test through
// gExerciseType; a run is ten timed trials answered with the left or the
// right mouse button on the stimulus picture.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("imgPlayer1_12").
#include "vision/TrialFrame.h"
#include "vision/VisionStimuli.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace kv {

class PictureBox;
class SoundClip;

class frmSportsVisionTest : public QWidget {
    Q_OBJECT
public:
    explicit frmSportsVisionTest(QWidget* parent = nullptr);
    ~frmSportsVisionTest() override;

    void Form_Load();
    void Form_Unload();
    void PrepareVisionTest();
    void cmbSize_Click();
    void cmbSpeed_Click();
    void btnStart_Click();
    void btnEnd_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    // button: 1 left, 2 right, 4 middle.
    void TakeMouseAnswer(int button);

    void SetViewFieldSize();
    void DrawViewField();
    void PlaceViewPlayers();
    void ShowChangedPlayer();
    void JudgeChangedPlayer();
    void ShowPlayerGroups();
    void JudgePlayerGroups();
    void RunMovingBall();
    void JudgeMovingBall();

    // State of the window (tests read it).
    short Test() const { return m_test; }
    short StimulusFlag() const { return m_run.stimulusFlag; }
    short RightSide() const { return m_rightSide; }
    short ChangedPlayer() const { return m_prevChanged; }
    short TrialIndex() const { return m_run.trialIndex; }
    int WaitMs() const { return m_waitMs; }
    double Speed() const { return m_speed; }
    bool BallRunning() const;
    const vision::ViewField& Field() const { return m_field; }
    const vision::MovingBall& Ball() const { return m_ball; }
    const vision::PlayerGroups& Groups() const { return m_groups; }
    // The ball picture in the strip: 0 left, 1 right.
    short BallSide() const { return m_ballSide; }
    int SoundsPlayed(const QString& name) const;

    QFrame* Frame1 = nullptr;
    QLabel* lblPrompt = nullptr;
    QFrame* fraAns = nullptr;
    std::array<QLabel*, vision::kResultCells> lblTime{};
    std::array<QLabel*, vision::kResultCells> lblAns{};
    QLabel* lblSize = nullptr;
    QComboBox* cmbSize = nullptr;
    QLabel* lblSpeed = nullptr;
    QComboBox* cmbSpeed = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnEnd = nullptr;
    QLineEdit* txtDummy = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* picTest = nullptr;
    PictureBox* picBallL = nullptr;
    PictureBox* picBallR = nullptr;
    QLabel* lblClickLB = nullptr;
    QLabel* lblClickRB = nullptr;
    QLabel* imgBall = nullptr;
    std::array<QLabel*, 1> imgBlack{};
    std::array<QLabel*, 2> imgBrown{};
    std::array<QLabel*, 21> imgPlayer1{};
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setPictureColors(bool dark);
    void emptyCells();
    // The common steps of a judgement: the mark (and time) of the trial.
    void judgeAnswer();
    // After the test's own steps: the next wait, or the end of the run.
    void nextTrial();
    void endRun();
    // The end message, once no mouse button is held: as the X server tells
    // it where there is one, else as the picture's presses and releases do.
    void endMessageWhenReleased();
    void showEndMessage();
    // Ends a stimulus still on screen, so a new run or a close starts clean.
    void dropStimulus();
    void restoreMarkColor(int trial);

    vision::TrialRun m_run;
    short m_test = 0;
    short m_rightSide = 0;
    int m_answerCode = 0;
    double m_speed = 3;
    int m_waitMs = 0;
    short m_prevChanged = 0;
    short m_changed = -1;
    short m_ballSide = 0;
    double m_cx = 0, m_cy = 0, m_w9 = 0, m_h9 = 0;
    vision::ViewField m_field;
    vision::PlayerGroups m_groups;
    vision::MovingBall m_ball;
    QColor m_backColor, m_lineColor, m_fill1, m_fill2;
    QColor m_zoomBackColor;
    bool m_ballFirstFrame = false;
    // Mouse buttons pressed on the picture and not yet released, and an end
    // message that waits for their release: a message box opened while a
    // button is down would take the release, and the window would still
    // count the button as held, sending the next clicks to the picture.
    // The release need not reach the picture (the window system may hand it
    // elsewhere or drop it), so while the message waits the pointer's real
    // buttons are looked at every few milliseconds as well.
    Qt::MouseButtons m_heldOnPicture;
    bool m_endMessageWaiting = false;
    QTimer* m_releaseWatch = nullptr;
    // Looks of the release watch since the pointer's buttons were all up
    // while the picture still counted one as held.
    int m_releasedLooks = 0;
    // The counter at the press being answered, taken as the press arrives.
    std::optional<qint64> m_pressCounter;
    bool m_unloaded = false;
    SoundClip* m_start = nullptr;
    SoundClip* m_click = nullptr;
    SoundClip* m_end = nullptr;
};

}  // namespace kv
