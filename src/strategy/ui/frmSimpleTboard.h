#pragma once
// The strategy board "作戦図": one strategy-board scene of ten tactics of ten
// placements each. Opened by the main menu's direct entries (theme-list mode:
// the board offers the diagrams in a combo box) or by the strategy-diagram
// list (single-diagram mode: the diagram chosen there); closing it returns to
// the window it came from. A tactic is chosen by its label, a placement is
// stored, loaded, cleared and stepped through by the placement row, and one
// step from a placement to the next is played on the play surface.
//
// It is a board: the shared board code reaches its controls through the
// BoardForm members. Control arrays are named "name_index" ("btnKeyFr_3").
#include "board/ui/BoardForm.h"
#include "strategy/TacticBoard.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace kv {

class PitchViewport;

class frmSimpleTboard : public QWidget, public BoardForm {
    Q_OBJECT
public:
    explicit frmSimpleTboard(QWidget* parent = nullptr);
    ~frmSimpleTboard() override;

    // ---- Life -------------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    // The close question; true when the board may close.
    bool Form_QueryUnload();
    void Form_Unload();
    void FormPrepare();
    void BoardReset();
    void btnEnd_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void btnfraAnime_Click(int index);
    void btnfraInfo_Click(int index);
    void btnPlayer_Click();
    // Theme-list mode: the chosen diagram of the combo box becomes the scene.
    void cmbTheme_Click();

    // ---- Tactics and placements --------------------------------------------------------------
    void TacticsSelect(short n);
    void PlacementLoad(short placement);
    void InfoTextSet();
    void lblTactics_Click(int n);
    void btnKeyFr_Click(int k);
    void btnKeyFr1_Click(int k);
    void btnKeyFr2_Click(int k);
    void btnKeyFr3_Click(int i);
    void btnCopy_Click();
    void Command5_Click();
    void btnInfo_Click();

    // ---- Play -------------------------------------------------------------------------------
    void btnPlay_MouseDown();
    // One frame of a running step.
    void PlayTick();
    bool IsPlaying() const { return m_play.Playing(); }
    // The clock of the step (tests inject one).
    void SetPlayClockForTest(std::function<long long()> clock);
    // Frames drawn after the first in the latest step.
    int PlayFrames() const { return m_play.Frames(); }

    void MarkerElementLoaded(int team, int index) override;

    // Left edge of placement button k inside fraSlider.
    int PlacementLeft(int k) const;

    // Controls of the board that the board contract does not name.
    QFrame* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    ControlArray<QLabel> lblTactics;
    QLabel* Label1 = nullptr;
    QLabel* lblScene = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnDataSave = nullptr;
    ControlArray<QPushButton> btnHelp;
    QFrame* fraTheme = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* cmbTheme = nullptr;
    QLineEdit* txtThemeInfo = nullptr;  // txtInfo of the scene panel
    ControlArray<QPushButton> btnDataProc;
    ControlArray<QPushButton> btnKeyFr, btnKeyFr1, btnKeyFr2, btnKeyFr3;
    LineControl* LinePos = nullptr;
    QLabel* lblTimePos = nullptr;
    QLabel* lblLine = nullptr;
    QPushButton* btnPlay = nullptr;
    QLabel* Label6 = nullptr;
    ControlArray<QPushButton> btnfraInfo, btnfraAnime;
    QPushButton* btnEnd = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblScenePanelNote = nullptr;  // Label4 of fraAnime
    QPushButton* Command5 = nullptr;
    QPushButton* btnInfo = nullptr;
    QComboBox* cmbHelp = nullptr;
    ControlArray<QLabel> lblSinshuku;
    QLabel* lblDisp = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* btnPlayer = nullptr;
    QFrame* fraTeamPitch = nullptr;
    QFrame* fraAnime = nullptr;
    PitchViewport* picViewport = nullptr;

    short mLoaded = 0;
    QString mHelpKey;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void wire();
    void paintTactic(int n, const QColor& color);
    void paintPlacement(int k, const QColor& color);
    void moveTimePos(double left);
    void selectKeyOrdinal();
    // The tactic's play time in lblSceneLength (the shared refresh writes
    // the section time in its own format).
    void showPlayTime();
    // "プレイ" is offered while a step can start or runs.
    void updatePlayButton();
    void drawPlayFrame(double f);
    void endPlay();

    TacticStepPlay m_play;
    QTimer* m_playTimer = nullptr;
    bool m_unloaded = false;
    int m_leftMargin = 120;  // twips
};

}  // namespace kv
