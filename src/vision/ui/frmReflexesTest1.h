#pragma once
// The reaction and coordination tests: six tests of ten timed trials each, a
// square that turns blue, a square that names the mouse button, a choice of
// two squares, the two combined, a number to find in a list and a sum whose
// result is to be found. Each run keeps its times, marks and average in the
// result row; the average of each test's last run stays in its summary cell
// while the window is open.
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("optTest_3").
#include "vision/TrialFrame.h"

#include <QWidget>
#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kv {

class SoundClip;

class frmReflexesTest1 : public QWidget {
    Q_OBJECT
public:
    explicit frmReflexesTest1(QWidget* parent = nullptr);
    ~frmReflexesTest1() override;

    void Form_Load();
    void Form_Unload();
    void optTest_Click(int index);
    void btnStart_Click();
    void btnEnd_Click();
    void StartForeperiod();
    void SetUpSquareTest();
    void SetUpTwoSquareTest();
    void SetUpButtonSquareTest();
    void SetUpNumberTest();
    void Timer1_Timer();
    // button: 1 left, 2 right, 4 middle.
    void lblTest1_MouseDown(int index, int button);
    void lblNumber_Click(int index);

    // State of the window (tests read it).
    short TestNumber() const { return m_testNo; }
    bool RunInProgress() const { return m_runFlag != 0; }
    const vision::TrialRun& Run() const { return m_run; }
    short DrawnA() const { return m_a; }
    short DrawnB() const { return m_b; }
    short DrawnC() const { return m_c; }
    int ClickSoundsPlayed() const;

    QLabel* lblTitle = nullptr;
    QPushButton* btnEnd = nullptr;
    QFrame* fraUpper = nullptr;
    std::array<QRadioButton*, 6> optTest{};
    std::array<QLabel*, 6> lblTestTime{};
    QFrame* fraLower = nullptr;
    QPushButton* btnStart = nullptr;
    std::array<QGroupBox*, 4> fraTestPlace{};
    std::array<QLabel*, 6> Label2{};
    std::array<QLabel*, 5> lblTest1{};
    std::array<QLabel*, 9> lblNumber{};
    std::array<QLabel*, vision::kResultCells> lblTime{};
    std::array<QLabel*, vision::kResultCells> lblAns{};
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setUpTrial();
    void answer(bool right);
    void endRun();
    void showCells();
    void whitenSquares();
    void showStimulus();
    bool isBlue(int square) const;

    vision::TrialRun m_run;
    // The counter at the mouse press or release being answered, taken as it
    // arrives.
    std::optional<qint64> m_answerCounter;
    short m_testNo = 0;
    short m_runFlag = 0;
    short m_a = 0;
    short m_b = 0;
    short m_c = 0;
    bool m_unloaded = false;
    SoundClip* m_click = nullptr;
};

}  // namespace kv
