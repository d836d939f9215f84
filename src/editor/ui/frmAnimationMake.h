#pragma once
// The scene editor "戦術分析": a user builds a tactics scene of their own key
// point by key point. Opened by the main menu's direct entry (it then lists
// and loads the scenes itself), by the data selection window at operation
// level 1 or by the name and player setup window (the scene is then already
// the current scene); closing it returns to the window it came from.
//
// It is a board: the shared board code reaches its controls through the
// BoardForm members. Control arrays are named "name_index" ("btnKeyFr5_40").
// Play is driven by a precise 30 ms timer; the point shown comes from the
// play clock's elapsed time. A second play press, a step, a scene choice or
// a close ends a running play first.
//
// The window is split by its parts: frmAnimationMake.cpp builds it and runs
// its life (opening, layout, closing, help, scene records);
// frmAnimationMakePoints.cpp holds the key points, the stepping, the slider,
// play and the pitch view; frmAnimationMakePhoto.cpp the photo aid and
// frmAnimationMakeFreeSpaces.cpp the free-space bar.
#include "board/ScenePlay.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/PieceMouse.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QSpinBox;
class QTimer;

namespace kv {

class PitchViewport;

class frmAnimationMake : public BoardWindow {
    Q_OBJECT
public:
    explicit frmAnimationMake(QWidget* parent = nullptr);
    ~frmAnimationMake() override;

    // ---- Life ----------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate() override;
    void Form_KeyDown(int keyCode) override;
    void LayoutEditor();

    // ---- Help, scene records and settings ---------------------------------------------------
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void lblSinshuku_Click(int index);
    void btnPlayer_Click();
    void Command2_Click();
    void cmbTheme_Click();
    // The user's choice in cmbTheme: the question about a changed scene,
    // then cmbTheme_Click.
    void themeChosen();
    void btnDataProc_Click(int index);
    void btnDataSave_Click();
    void btnfraAnime_Click(int index);
    void Command4_Click();

    // ---- Key points and navigation -------------------------------------------------------------
    void btnKeyFr_Click(int index);
    void btnKeyFr5_Click(int index);
    void btnKeyFr6_Click(int index);
    void lblKeyFr1_Click(int index);
    void lblCurPos_Click();
    void txtPoint_KeyDown(int keyCode);
    void txtPoint_LostFocus();
    // The work point the key buttons act on: a valid number left typed in
    // txtPoint is marked first; otherwise the box shows the work point again.
    short TakeTypedWorkPoint();
    void UpDown1_Change();
    void PaintKeyMarker(short point);
    void PaintKeyMarkerCurrent(short point);
    void MarkWorkPoint(short point);
    void ShowKeyPosition(short point);

    // ---- Stepping, scrubbing and play -----------------------------------------------------------
    void btnAnime_MouseDown(int index);
    void btnAnime_MouseUp(int index);
    void Timer1_Timer();
    void btnPlay_Click(int index);
    void Slider1_MouseDown();
    void Slider1_Scroll();
    // Release over a point of the slider (SliderPointAt).
    void Slider1_MouseUp(short point);
    // One frame of a running play at the play clock's time, and a scrub frame.
    void PlayTick();
    void AutoPlay1();
    // Ends a running play at the point reached (nothing when none runs).
    void StopPlay() override;
    bool IsPlaying() const;

    // ---- Pitch view and display ------------------------------------------------------------------
    void ScrollChanged();
    void opPitch_Click();
    void cmbDisp_Click();
    void cmbSize_Click();
    void chkChange_Click();

    // ---- Pieces: trails, placement aid, coaching label ---------------------------------------------
    void btnKiseki_Click();
    void btnPicClear_Click();
    void btnMove_Click();
    void Command3_Click();
    void chkMoveBall_Click();
    void optMove1_Click(int index);
    void optMove2_Click(int index);
    void lblCoach_Click();

    void WorkPointMoved(short point) override;
    void MarkerElementLoaded(int team, int index) override;

    // Controls of the editor that the board contract does not name.
    QPushButton* Command2 = nullptr;
    QPushButton* btnDataSave = nullptr;
    QPushButton* btnPlayer = nullptr;
    QPushButton* btnMove = nullptr;
    QPushButton* btnKiseki = nullptr;
    QPushButton* btnPicClear = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* btnFraBall = nullptr;
    ControlArray<QPushButton> btnHelp, btnfraAnime, btnPlay, btnKeyFr, btnAnime, btnKeyFr5, btnDataProc,
        btnFraSpace;
    ControlArray<QLabel> lblSinshuku, Label1;
    QComboBox* cmbHelp = nullptr;
    QComboBox* cmbTheme = nullptr;
    QLineEdit* txtPoint = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QFrame* fraTheme = nullptr;
    QFrame* fraPitch = nullptr;
    ControlArray<QRadioButton> opPitch;
    QFrame* fraAnime = nullptr;
    QFrame* fraMove = nullptr;
    QCheckBox* chkMoveBall = nullptr;
    ControlArray<QRadioButton> optMove1, optMove2;
    QLabel* lblShudo = nullptr;
    QLabel* lblPitchSize = nullptr;
    QLabel* lblDisp = nullptr;
    QLabel* lblDataTitle = nullptr;
    PitchViewport* picViewport = nullptr;  // clips the pitch and play pictures
    QTimer* Timer1 = nullptr;

    // Form members.
    QString mHelpKey;
    short mStepDirection = 0;

    // Geometry of the key-marker row, in twips inside fraSlider.
    short gKeyMarkerTop = 0;
    short gKeyMarkerWidth = 0;
    short gKeyMarkerLeft = 0;

    // ---- Photo aid and free spaces (frmAnimationMakePhoto.cpp, frmAnimationMakeFreeSpaces.cpp) ----
    // btnGazo(0) and (1): the pitch-view controls locked while the photo bar
    // is open (run before the shared photo operation).
    void btnGazo_Lock(int index);
    void btnImage_Click(int index);
    void Command1_Click();
    void btnGazoMove_Click(int index);
    void btnFraSpace_Click(int index);
    void optSpace_MouseUp(int index);
    void btnSpace_Click(int index);
    QLabel* lblDigitizeCtrl = nullptr;
    QPushButton* Command1 = nullptr;  // "削除"
    ControlArray<QPushButton> btnSave, btnGazoMove;

protected:
    bool SaveChangedOnClose() override;
    bool OpenedFromMenu() const override;
    bool ClosesWithoutQuestion() const override { return m_loadFailed; }
    void StopTimersOnUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildPanels();
    void wire();
    void wirePoints();
    void layOutBars();
    void buildKeyMarkerRow();
    void stepOnce(short direction);
    void endPlay();
    // The widgets of a play's new point r: point box, point label, key
    // position, the photo of the point, key marks and slider.
    void showPlayPoint(short r);
    // The scene written over its stored copy, with the display switches.
    void overwriteScene();
    void fillThemeCombo(const QString& sceneId);
    void buildPhotoBar();
    void buildSpaceBar();
    void wirePhoto();
    void wireSpaces();
    void enablePreviewSteps();

    SectionPlay m_play;
    PieceMoveWatch m_pieceMoves;
    bool m_loadFailed = false;
};

}  // namespace kv
