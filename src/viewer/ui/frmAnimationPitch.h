#pragma once
// The tactics viewer "戦術分析": shows the current scene on the pitch
// picture, steps and plays it, lets the user handle the pieces and the pitch
// view and switch the analysis overlays. Opened by the main menu's direct
// entry (it then lists and loads the scenes itself) or by the data selection
// window (the chosen scene is already the current scene); closing it returns
// to the window it came from.
//
// It is a board: the shared board code reaches its controls through the
// BoardForm members. Control arrays are named "name_index" ("btnPlay_0").
// Play is driven by a precise 30 ms timer; the point shown comes from the
// play clock's elapsed time. A second play press, a step, a close or a new
// scene ends a running play first.
#include "board/ui/BoardWindow.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/SceneRecords.h"
#include "board/ScenePlay.h"

#include <QWidget>

class QLabel;
class QSpinBox;
class QTimer;

namespace kv {

class PitchViewport;

class frmAnimationPitch : public BoardWindow {
    Q_OBJECT
public:
    explicit frmAnimationPitch(QWidget* parent = nullptr);
    ~frmAnimationPitch() override;

    // ---- Life --------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_KeyDown(int keyCode) override;
    void FormPrepare();
    void CmbDataInitSet();
    void TeamColorsShow();

    // ---- Scene records and help -------------------------------------------------------
    void cmbTheme_Click();
    // The user's choice in cmbTheme: the question about a changed scene,
    // then cmbTheme_Click.
    void themeChosen();
    void btnDataProc_Click(int index);
    void btnDataSave_Click();
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void lblSinshuku_Click(int index);
    void btnPlayer_Click();
    void Command2_Click();

    // ---- Play and stepping ----------------------------------------------------------------
    void btnPlay_Click(int index);
    // One step of a running play at the play clock's time.
    void PlayTick();
    // Ends a running play at the point reached (nothing when none runs).
    void StopPlay() override;
    bool IsPlaying() const;
    void btnAnime_MouseDown(int index);
    void btnAnime_MouseUp(int index);
    void Timer1_Timer();
    void Slider1_MouseDown();
    void Slider1_Scroll();
    // Release over a point of the slider (SliderPointAt).
    void Slider1_MouseUp(short point);
    void btnStart_Click(int index);
    void btnKeyFr_Click(int index);
    void lblKeyFr1_Click(int index);
    void txtPoint_KeyDown(int keyCode);
    void txtPoint_LostFocus();
    void UpDown1_Change();
    void lblCurPos_Click();
    void lblSceneLength_Click();
    void ShowKeyPosition(short point);
    void MarkWorkPoint();

    // ---- Pitch view and display ---------------------------------------------------------
    void ScrollChanged();
    void opPitch_Click();
    void cmbPitchType_Click();
    void cmbShiba_Click();
    void cmbZukei_Click();
    void chkChange_Click();
    void chkLR_Click();
    void cmbDisp_Click();
    void cmbSize_Click();
    void cmbKubun1_Click();
    void cmbKubun2_Click();
    void chkTeam1_Click();
    void chkTeam2_Click();

    // ---- Overlay panels -------------------------------------------------------------------
    void btnLine_Click(int index);
    void btnFraArea_Click(int index);
    void btnFraLink_Click(int index);
    void btnFraSpace_Click(int index);
    void updArTate_Change(bool up);
    void updArYoko_Change(bool up);

    // ---- Data analysis, coaching words, notes and section settings ----------------------
    void btnFraData_Click(int index);
    void cmbDt1_Click(int index);
    void cmbDt3_Click(int index);
    void btnCalc_Click();
    void btnfraCoach_Click(int index);
    void btnCoach_Click(int index);
    void lblCoach_Click();
    void btnfraInfo_Click(int index);
    void btnInfo_Click();
    void btnfraAnime_Click(int index);
    void lblAnime_Click();
    void Command4_Click();

    // ---- Figures, trails and piece panels -------------------------------------------------
    void btnFraDraw_Click(int index);
    void btnPicClear_Click(int index);
    void btnKiseki_Click();
    void btnFraBall_Click();
    void btnMove_Click();

    // ---- Photo bar and digitise management ----------------------------------------------
    void btnImage_Click(int index);
    void Command1_Click();

    void WorkPointMoved(short point) override;
    void MarkerElementLoaded(int team, int index) override;

    // Controls of the viewer that the board contract does not name.
    QFrame* fraTool1 = nullptr;
    QFrame* fraTool2 = nullptr;
    QFrame* fraTheme = nullptr;
    QComboBox* cmbTheme = nullptr;
    ControlArray<QPushButton> btnDataProc;
    QFrame* fraTateYoko = nullptr;
    ControlArray<QRadioButton> opPitch;
    QFrame* fraPitch = nullptr;
    PitchViewport* picViewport = nullptr;  // clips the pitch and play pictures
    QLabel* lblTheme = nullptr;
    QLabel* lblThemeHint = nullptr;
    QPushButton* btnDataSave = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* btnPlayer = nullptr;
    ControlArray<QPushButton> btnHelp, btnPlay, btnAnime, btnStart, btnKeyFr, btnLine, btnFraArea, btnFraLink,
        btnFraSpace, btnfraInfo, btnfraCoach;
    QComboBox* cmbHelp = nullptr;
    ControlArray<QLabel> lblSinshuku;
    QLineEdit* txtPoint = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLabel* lblPitchType = nullptr;
    QLabel* lblShiba = nullptr;
    QComboBox* cmbShiba = nullptr;
    QLabel* lblZukei = nullptr;
    QLabel* lblOffSide = nullptr;
    ControlArray<QComboBox> cmbDt1, cmbDt2, cmbDt3;
    ControlArray<QPushButton> updArTate, updArYoko;
    QFrame* fraAnime = nullptr;
    QFrame* fraCoach = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblThemeCaption = nullptr;

    // Data analysis panel.
    QFrame* fraData = nullptr;
    ControlArray<QPushButton> btnFraData;
    QLineEdit* txtByo = nullptr;
    QPushButton* btnCalc = nullptr;
    QLabel* lblKyori = nullptr;
    QLabel* lblAngle = nullptr;
    QLabel* lblSpeed1 = nullptr;
    QLabel* lblSpeed2 = nullptr;

    // Coaching words, scene information and section settings.
    ControlArray<QPushButton> btnCoach, btnfraAnime;
    QPushButton* btnInfo = nullptr;
    QPushButton* Command4 = nullptr;

    // Figures, trails and the ball-colour panel.
    QCheckBox* chkZukei = nullptr;
    ControlArray<QPushButton> btnPicClear;
    QPushButton* btnKiseki = nullptr;
    QPushButton* btnFraBall = nullptr;

    // Pins.
    QPushButton* btnMove = nullptr;
    QFrame* fraMove = nullptr;
    ControlArray<QRadioButton> optMove1, optMove2;
    QCheckBox* chkMoveBall = nullptr;
    QPushButton* Command3 = nullptr;

    // Digitise management.
    ControlArray<QPushButton> btnGazoMove;
    QPushButton* Command1 = nullptr;
    QLabel* lblDigitizeCtrl = nullptr;

    // Form-level state.
    QString mHelpKey;
    short mStepDirection = 0;

protected:
    bool SaveChangedOnClose() override;
    bool OpenedFromMenu() const override;
    void StopTimersOnUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildOverlayPanels();
    // The panels of the data analysis, coaching words, scene information,
    // section settings, figures and photo work (frmAnimationPitchPanels.cpp).
    void buildToolPanels();
    void buildPhotoPanels();
    void wireToolPanels();
    // Opens a tool panel at its place below the bars, or hides it when shown.
    void togglePanel(QFrame* panel, int left, int top);
    void wire();
    void layoutKeyMarkers();
    // Places the controls of the tool bar, the play bar and the pitch
    // settings by their captions and by what the level, category and entry
    // road show.
    void layOutBars();
    void showPoint();
    void endPlay();
    // The lesson shown readied for its first play: the play picture and
    // frame buffer made, and every point and time its plays can show drawn
    // ahead by the readouts (point box, point and time labels, slider).
    void readyPlay();
    // The widgets of a play's new point r: point box, point label, key
    // position, key marks and slider.
    void showPlayPoint(short r);
    void drawPlayFrame(double f);
    // The question about a changed scene and the save it answers; false
    // when a wanted save did not happen (the scene stays, changed).
    bool saveChangedScene();
    // The texts of the viewer's scene records.
    static SceneRecordTexts recordTexts();
    void refreshTeamOverlays(int team);
    void updateStep(int delta);

    PieceMoveWatch m_pieceMoves;
    SectionPlay m_play;
};

}  // namespace kv
