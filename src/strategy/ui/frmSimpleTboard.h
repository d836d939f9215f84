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
#include "board/ui/BoardWindow.h"
#include "board/ui/SceneRecords.h"
#include "strategy/TacticBoard.h"

#include <QWidget>

class QLabel;
class QTimer;

namespace kv {

class PitchViewport;

class frmSimpleTboard : public BoardWindow {
    Q_OBJECT
public:
    explicit frmSimpleTboard(QWidget* parent = nullptr);
    ~frmSimpleTboard() override;

    // ---- Life -------------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    // Esc cancels the piece selection.
    void Form_KeyDown(int keyCode) override;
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
    // The user's choice in cmbTheme: the question about a changed scene,
    // then cmbTheme_Click.
    void themeChosen();

    // ---- Scene records ------------------------------------------------------------------------
    // 0 "追加" save as new, 1 "更新" overwrite, 2 "削除" delete (theme-list mode).
    void btnDataProc_Click(int index);
    // "保存" (single-diagram mode).
    void btnDataSave_Click();
    // btnSave(3) "取消" of the photo list.
    void btnSave_Click(int index);
    // "設定" / "中止" of the position entry.
    void btnData_Click(int index);
    static SceneRecordTexts RecordTexts();
    // The team colours on the team switches.
    void TeamColorsShow();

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
    // Ends a running step at once.
    void StopPlay() override;
    // The clock of the step (tests inject one).
    void SetPlayClockForTest(std::function<long long()> clock);
    // Frames drawn after the first in the latest step.
    int PlayFrames() const { return m_play.Frames(); }

    // ---- Handlers shared with the scene editor -------------------------------------------------
    // Esc cancels the piece selection.
    void SelectCancel(int keyCode);
    void btnFraSpace_Click(int index);
    // btnGazo(0) / (1): the view tools locked / unlocked around the photo bar.
    void btnGazo_Click(int index);
    void btnImage_Click(int index);
    void btnKiseki_Click();
    void btnPicClear_Click(int index);
    void opPitch_Click();
    void cmbDisp_Click();
    void cmbSize_Click();
    void chkChange_Click();

    // ---- Analysis and drawing tools ---------------------------------------------------------------
    void btnLine_Click(int index);
    void btnFraArea_Click(int index);
    void btnFraLink_Click(int index);
    void btnFraDraw_Click(int index);
    void chkTriangle_Click(int index);
    void updArTate_Change(bool up);
    void updArYoko_Change(bool up);
    void cmbZukei_Click();
    void chkTeam_Click(int team);
    void cmbKubun_Click(int team);
    void cmbPitchType_Click();
    void btnLR_Click();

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

    // Tool bar, pitch tools and tool panels.
    QFrame* fraTool = nullptr;
    ControlArray<QPushButton> btnLine, btnFraSpace, btnFraLink, btnFraArea;
    QFrame* fraPitchTool = nullptr;
    ControlArray<QPushButton> btnPicClear;
    QPushButton* btnKiseki = nullptr;
    QPushButton* btnLR = nullptr;
    QFrame* fraPitch = nullptr;
    ControlArray<QRadioButton> opPitch;
    QLabel* lblOffSide = nullptr;
    QLabel* Label9 = nullptr;
    ControlArray<QPushButton> updArTate, updArYoko;  // 0 up, 1 down
    QCheckBox* chkZukei = nullptr;
    QLabel* lblZukei = nullptr;
    QLabel* lblPitchType = nullptr;
    // Photo list and picture panel.
    ControlArray<QPushButton> btnSave, btnGazoMove;
    QPushButton* Command1 = nullptr;
    QLabel* lblDigitizeCtrl = nullptr;

    QString mHelpKey;

protected:
    bool SaveChangedOnClose() override;
    bool OpenedFromMenu() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildTools();
    void wire();
    void wireTools();
    // The tool bar and pitch tools by mode, level and category.
    void layOutTools();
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
    int m_leftMargin = 120;  // twips
};

}  // namespace kv
