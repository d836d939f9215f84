#pragma once
// The team and player setup window "名称・選手設定": the scene's name and
// subject and both teams' rosters of 17 players (display class, name, short
// name, shirt number, position, icon colour) with the two side colours. It
// is opened over a board (the viewer, the scene editor, the strategy board)
// or after a list's add button (a new scene, which it saves), always with
// gGamePlayerCaller naming the opener. Its buttons never unload it: it hides
// and shows the form gGamePlayerCaller and gGamePlayerExit lead to, keeping
// its "手動" ticks and a chosen colour while it stays loaded. It is unloaded
// only after gGamePlayerCaller is set to "FormUnloadProc".
//
// Control arrays are kept as arrays of pointers; each control's object name is
// the array name, "_" and the index ("txtName1_3").
#include "board/PlayerSetup.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kv {

class frmGamePlayer : public QWidget {
    Q_OBJECT
public:
    explicit frmGamePlayer(QWidget* parent = nullptr);
    ~frmGamePlayer() override;

    void Form_Load();
    // Runs every time the window is shown.
    void Form_Activate();
    // The rows from the rosters in memory.
    void PlayerDataDisp();
    // The window's values into the scene; false (after a message) when a
    // shirt number is out of range, and then nothing is written.
    bool PlayerDataSave();

    void btnFraPlayer_Click();
    void btnMotionMake_Click();
    void btnExit_Click();
    void btnTeamColor_Click(int team);
    void btnHelp_Click(int index);
    void cmbHelp_Click();

    // Side colours chosen here and not yet applied (&HBBGGRR).
    int PendingColor(int team) const { return team == 1 ? mTeam1Color : mTeam2Color; }
    // A row of the window as the save reads it.
    SetupRow RowOf(int team, int row) const;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblTheme = nullptr;
    QLineEdit* txtTheme = nullptr;
    QPushButton* btnMotionMake = nullptr;
    QPushButton* btnFraPlayer = nullptr;
    QPushButton* btnExit = nullptr;
    std::array<QPushButton*, 2> btnHelp{};
    QLabel* lblChange = nullptr;
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QTextEdit* rtfSetumei = nullptr;
    std::array<QGroupBox*, 2> fraPlayerName2{};
    std::array<QCheckBox*, kSetupRows> chkMove1{}, chkMove2{};
    std::array<QComboBox*, kSetupRows> cmbKubun1{}, cmbKubun2{};
    std::array<QLineEdit*, kSetupRows> txtName1{}, txtName2{};
    std::array<QLineEdit*, kSetupRows> txtNamae1{}, txtNamae2{};
    std::array<QLineEdit*, kSetupRows> txtSeban1{}, txtSeban2{};
    std::array<QComboBox*, kSetupRows> cmbPos1{}, cmbPos2{};
    std::array<QComboBox*, kSetupRows> imgCmbPlayer1{}, imgCmbPlayer2{};
    QPushButton* btnTeamColor1 = nullptr;
    QPushButton* btnTeamColor2 = nullptr;
    std::array<QTextEdit*, 2> Text2{};

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void buildTeam(int team);
    void connectControls();
    void playerCmbInitSet();
    // The nine choice pictures of a team drawn in a colour, shown by its combos.
    void remakeChoiceIcons(int team, int bgr);
    void paintTeamFrame(int team, int bgr);
    // Shows a wait note in front of the rows and lets the screen repaint.
    void showWaitNote(int index, bool on);
    // Hides the window and shows the form the caller and the exit lead to.
    void routeClose();

    QString mHelpKey = QStringLiteral("frmGamePlayer");
    int mTeam1Color = 0;
    int mTeam2Color = 0;
    bool m_loaded = false;
};

}  // namespace kv
