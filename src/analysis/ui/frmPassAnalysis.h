#pragma once
// The pass-danger analysis window: the base inputs and the four variation
// cases with their arrow controls, the case choice, the opponents and the two
// danger displays, the two half pitches with the pieces, the manual
// animation on the slider, the automatic animation, dragging the pieces and
// the help panel. The computing is PassModel's. The pieces, their markers
// and the overlays are controls on the two pitch pictures (element 0 on the
// right picture picPitch, element 1 on the left picture picPitch2); what the
// automatic animation draws stays in the pictures' drawing until they are
// cleared.
#include "analysis/PassModel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSlider;
class QTextEdit;
class QTimer;

namespace kv {

class LineControl;
class PictureBox;
class PieceImage;
class ShapeControl;

class frmPassAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit frmPassAnalysis(QWidget* parent = nullptr);

    PassModel& Model() { return m_model; }
    // The texts of the eight input boxes.
    PassInputTexts InputTexts() const;

    // Handlers (public for the window tests).
    void Form_Load();
    void btnEnd_Click();
    void btnClear_Click();
    void btnHelp_Click(int index);
    void chkAite_Click(int k);
    void chkRange_Click(int k);
    void optBrDisp_Click(int i);
    void cmbHelp_Click();
    void lblSinshuku_Click(int index);
    void txtData_KeyDown(int index, int key);
    void txtBallSpeed_KeyDown(int key);
    void txtPlayerSpeed_KeyDown(int key);
    void txtCome_KeyDown(int key);
    void txtActionDelay_KeyDown(int key);
    void InputDataCheck(int index);
    void RecomputePassAnalysis(int changedCase);
    void ShowManualFrame();
    // Release of the mouse on the slider, x in pixels across it.
    void Slider1_MouseUp(float x);
    void lblTimeStart_Click();
    void lblTimeEnd_Click();
    void Pitch2Draw();
    // The automatic animation: start when idle, else pause or resume.
    void btnPlay_Click();
    // One event of the animation clock: a frame when a new 0.01 s began.
    void Timer1_Timer();
    // Stops the animation (a run in progress ends) and shows the static view.
    void ResetAnimationView();
    void ShowBallReachCircle();
    void PlaceAllPieces();
    // Mouse on the image of piece `code` on picture `index`, x and y in
    // pixels from the image's top-left corner.
    void Piece_MouseDown(int code, int index, float x, float y);
    void Piece_MouseMove(int code, int index, float x, float y);
    void Piece_MouseUp(int code, int index, float x, float y);

    // Controls, by the names the window uses.
    PictureBox* Picture1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkRange[2] = {};
    QGroupBox* fraBunseki[5] = {};
    QLineEdit* txtData[4] = {};
    QSpinBox* updData[4] = {};
    QLabel* lblLen = nullptr;
    QLabel* lblPassTime[3] = {};
    QLabel* lblBrLen[5] = {};
    QLineEdit* txtBallSpeed = nullptr;
    QLineEdit* txtPlayerSpeed = nullptr;
    QLineEdit* txtCome = nullptr;
    QLineEdit* txtActionDelay = nullptr;
    QSpinBox* updBallSpeed = nullptr;
    QSpinBox* updPlayerSpeed = nullptr;
    QSpinBox* updCome = nullptr;
    QSpinBox* updActionDelay = nullptr;
    QLabel* lblBallSpeed = nullptr;
    QLabel* lblCome = nullptr;
    QLabel* lblActionDelay = nullptr;
    QLabel* lblPlayerSpeed = nullptr;
    QPushButton* btnEnd = nullptr;
    QPushButton* btnHelp[2] = {};
    QGroupBox* fraControl = nullptr;
    QCheckBox* chkAite[4] = {};
    QRadioButton* optBrDisp[5] = {};
    QLabel* lblIntercept[5] = {};
    QPushButton* btnPlay = nullptr;
    QPushButton* btnClear = nullptr;
    QLabel* lblTimeStart = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* lblTimeEnd = nullptr;
    PictureBox* picPitch = nullptr;
    PictureBox* picPitch2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* fraHelp = nullptr;
    QComboBox* cmbHelp = nullptr;
    QLabel* lblSinshuku[2] = {};
    QTextEdit* rtfSetumei = nullptr;

    // On the pictures, element 0 on picPitch, 1 on picPitch2.
    PieceImage* imgPiece[kPassPieceCount][2] = {};  // imgBall, imgPly1..imgPly8, imgGK by piece code
    ShapeControl* shpBR[10] = {};                   // 0, 5 left; 1..4, 6..9 right
    LineControl* linBR1[2] = {};
    LineControl* linBR2[2] = {};
    LineControl* linPass[2] = {};
    ShapeControl* shpPlayer[2] = {};
    ShapeControl* shpPly[4][2] = {};  // shpPly3..shpPly6
    LineControl* linPly[4][2] = {};   // linPly3..linPly6
    QTimer* Timer1 = nullptr;

    QColor CaseLineColor;
    short RangeShown[3] = {};
    short SliderValue = 0;
    short SliderPressed = 0;

    // Automatic animation: 1 from its start to its end (paused or not).
    short AnimRunning = 0;
    int gTimerTicks = 0;
    int gTicksSeen = 0;
    // Piece drag.
    short DragItem = 0;
    float DragGrabX = 0.0f;
    float DragGrabY = 0.0f;
    int BallImgW = 7, BallImgH = 7;
    int BallHalfW = 4, BallHalfH = 4, PlayerHalfW = 6, PlayerHalfH = 6;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildPitchControls();
    void ShowLabels();
    void DrawLegend();
    void SetUpDown(QSpinBox* bar, int value);
    void ShowOpponent(int k);
    void ShowOpponentRange(int k);
    void ShowBallRange();
    void HideCaseRange();
    void SetRangeShown(int k);
    void CaseColourToOverlays();
    // The help panel at the nearest place clear of the controls; false when
    // there is none.
    bool placeHelp();

    // Pieces and overlays.
    void SizePieceImages();
    void StorePieceCentre(int code);
    void StackPieceShapes();
    void ImagePlayer1Player2PictureSet();
    void SetFacingPicture(int code);
    void CollapseOpponentLine(int k);
    void RefreshMovedPiece(int code);
    void DrawDangerCase();
    void ResetBasicReachCircles();
    void ResetCaseReachCircles();
    void PlaceBallImages();
    void PlaceReceiverImages();
    void ShowOpponentReach(int k);

    // Automatic animation.
    void RunAutoAnimation();
    void EndAutoAnimation(bool intercepted);
    qint64 RunMs() const;

    // Dragging.
    void ItemDragStep(float x, float y);
    void DragMoveItem(float x, float y);

    PassModel m_model;
    // The animation's clock: time run before the latest start or resume, and
    // when that was.
    qint64 m_runMsBefore = 0;
    qint64 m_runSince = 0;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inUpDown = false;
};

}  // namespace kv
