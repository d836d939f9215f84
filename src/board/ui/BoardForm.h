#pragma once
// The contract between a board window and the shared board code. A board
// (the viewer, the editor, the strategy board, the digitiser and the other
// windows that draw pitches or pieces through the shared code) derives from
// BoardForm, fills in the controls it has and registers itself as the
// current board when it loads (RegisterBoard) and clears that when it
// unloads (UnregisterBoard). The shared code reaches the current board only
// through gBoardForm and these typed members: a control the board does not
// have is nullptr, a control array it does not have is empty.
//
// Piece markers, overlay lines, shapes and handles are children of the pitch
// picture Picture1. The board forwards the mouse events of its controls to
// the shared operations in pixels.
//
// BoardForm is also the motion engine's view of the board (MotionBoard).
#include "board/ui/BoardControls.h"
#include "board/ui/ControlArray.h"
#include "scene/MotionBoard.h"

#include <QList>
#include <QPoint>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTextEdit;
class QWidget;

namespace kv {

class PictureBox;
class PitchViewport;

class BoardForm : public MotionBoard {
public:
    BoardForm(QWidget* form, const QString& formName);
    ~BoardForm() override;
    BoardForm(const BoardForm&) = delete;
    BoardForm& operator=(const BoardForm&) = delete;

    // The board window and its name ("frmAnimationPitch", "frmAnimationMake",
    // "frmSimpleTboard", "frmDigitizer", "frmTacticsSubMenu", ...).
    QWidget* Form() const { return m_form; }
    const QString& FormName() const { return m_formName; }

    // ---- Pitch picture and view ------------------------------------------------
    PictureBox* Picture1 = nullptr;     // the pitch picture
    PictureBox* picPitch = nullptr;     // play picture laid over Picture1 while playing
    PictureBox* Picture2 = nullptr;     // holder of the loaded photo
    PictureBox* Picture5 = nullptr;     // photo preview
    QScrollBar* HScroll1 = nullptr;     // scroll position, 1..100
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* hsPitchSize = nullptr;  // pitch-size step 1..6
    ControlArray<QRadioButton> optPitch;  // 0 "横", 1 "縦"
    QCheckBox* chkChange = nullptr;     // half turn
    QCheckBox* chkLR = nullptr;         // wings swapped (viewer)
    QFrame* fraCursor = nullptr;        // cursor readout panel
    // Panels of the board's own, besides the photo bar, that the read-out
    // keeps clear of while they are shown (KeepReadoutClear).
    QList<QWidget*> readoutClearOf;
    QLabel* lblTate = nullptr;
    QLabel* lblYoko = nullptr;
    QFrame* fraHelp = nullptr;          // help panel
    QTextEdit* rtfSetumei = nullptr;
    QComboBox* cmbDisp = nullptr;       // marker style
    QComboBox* cmbSize = nullptr;       // marker size
    QComboBox* cmbShibame = nullptr;    // grass-stripe width
    QComboBox* cmbKubun1 = nullptr;     // display thresholds
    QComboBox* cmbKubun2 = nullptr;
    QComboBox* cmbPitchType = nullptr;  // pitch variant
    QComboBox* cmbLine = nullptr;       // line widths
    QComboBox* cmbZukei = nullptr;      // pitch marks
    ControlArray<QRadioButton> optZukei;  // figure tools 0..6
    LineControl* linZukei = nullptr;    // rubber line
    QCheckBox* chkTeam1 = nullptr;      // team markers shown
    QCheckBox* chkTeam2 = nullptr;

    // ---- Piece markers ----------------------------------------------------------
    PieceImage* imgBall = nullptr;
    ControlArray<PieceImage> imgPly1, imgPly2;  // style 0 (element 0 designed, 1..17 loaded)
    ControlArray<PictureBox> picPly1, picPly2;  // styles 1 to 4
    ControlArray<PieceLabel> lblPly1, lblPly2;  // styles 5 to 7
    PictureBox* picPlayerAngle = nullptr;       // facing picker
    PieceImage* Image1 = nullptr;
    QLabel* lblCoach = nullptr;                 // coaching words

    // ---- Overlays -----------------------------------------------------------------
    ControlArray<LineControl> linShoot, linOffSide, linLink, linDefense, linView, linImg;
    LineControl* linBall = nullptr;
    ControlArray<ShapeControl> shpCompact, shpSpace;
    ControlArray<PieceLabel> lblPos;            // free-space handles 0..4

    // ---- Overlay switches -------------------------------------------------------------
    QCheckBox* chkShoot = nullptr;
    ControlArray<QCheckBox> chkOffSide;
    QCheckBox* chkRectangle = nullptr;
    ControlArray<QCheckBox> chkArea;
    ControlArray<QRadioButton> optArDsp;
    QLineEdit* txtArYoko = nullptr;
    QLineEdit* txtArTate = nullptr;
    QCheckBox* chkLinkLine = nullptr;
    ControlArray<QCheckBox> chkLink;
    ControlArray<QLineEdit> txtLinkPlayer;
    QCheckBox* chkDefDsp = nullptr;
    QLineEdit* txtDefPlayer = nullptr;
    QCheckBox* chkViewDsp = nullptr;
    QLineEdit* txtViewPlayer = nullptr;
    QCheckBox* chkBall = nullptr;
    QCheckBox* chkCoach = nullptr;
    QLineEdit* txtCoach = nullptr;
    ControlArray<QComboBox> cmbCoach;
    ControlArray<QRadioButton> optCoach;
    ControlArray<QCheckBox> chkTriangle;
    ControlArray<QCheckBox> chkSpace;
    ControlArray<QRadioButton> optSpace;
    ControlArray<QPushButton> btnSpace;
    QComboBox* cmbSpPos = nullptr;              // key positions

    // ---- Piece panels ---------------------------------------------------------------
    QFrame* FraPosData = nullptr;
    QLabel* lblTeam = nullptr;
    QLabel* lblPlayer = nullptr;
    QLineEdit* txtXpos = nullptr;
    QLineEdit* txtYpos = nullptr;
    QLineEdit* txtAngle = nullptr;
    ControlArray<QRadioButton> optLR, optUpDown;
    ControlArray<QPushButton> btnData;
    QFrame* fraCurve = nullptr;
    QCheckBox* chkCurve = nullptr;
    ControlArray<QPushButton> btnCurve;
    QFrame* fraBall = nullptr;
    ControlArray<QRadioButton> optBall;

    // ---- Point, time and notes ----------------------------------------------------------
    QSlider* Slider1 = nullptr;
    QLabel* lblCurTime = nullptr;
    QLabel* lblCurPos = nullptr;
    ControlArray<PieceLabel> lblKeyFr1;         // key-point marks 0..100
    ControlArray<QPushButton> btnKeyFr6;        // editor's key-point buttons
    QLabel* lblSceneLength = nullptr;
    QLineEdit* txtTimeExp1 = nullptr;
    QLineEdit* txtTimeExp2 = nullptr;
    QLineEdit* txtTimeTime3 = nullptr;
    QLineEdit* txtInfo = nullptr;
    QLineEdit* txtInfo1 = nullptr;
    QLineEdit* txtInfo2 = nullptr;
    QLineEdit* txtInfo3 = nullptr;
    QLineEdit* txtInfo4 = nullptr;
    QLineEdit* txtInfo5 = nullptr;
    QLineEdit* txtInfo6 = nullptr;
    QLineEdit* txtInfo7 = nullptr;
    QLineEdit* txtInfo8 = nullptr;
    QLineEdit* txtInfo9 = nullptr;
    QLabel* lblAnime = nullptr;

    // ---- Photo panel and photo matching ----------------------------------------------------
    QFrame* fraGazo = nullptr;
    QFrame* fraImage = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame7 = nullptr;
    QFrame* fraPlayerDisp = nullptr;
    QFrame* fraSlider = nullptr;
    QFrame* fraGazoFile = nullptr;
    ControlArray<QComboBox> cmbGazo;
    QScrollBar* hsPicSize = nullptr;
    ControlArray<QPushButton> btnGazo, btnImage, btnFraDraw;
    ControlArray<QRadioButton> optPitchGazo;
    ControlArray<QCheckBox> chkPitchDisp, chkShibame;
    ControlArray<QLabel> lblGazo, lblPitch;
    ControlArray<PieceLabel> lblLine1, lblLine2;  // correspondence handles
    QLabel* lblSagyo = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* txtTaiou = nullptr;  // the procedure of the matching, read as a whole
    QLabel* lblGazoFile = nullptr;
    ControlArray<QLabel> lblGpos;
    QLabel* lblGazoNo = nullptr;

    // ---- Draggable tool panels ---------------------------------------------------------------
    QFrame* fraSpace = nullptr;
    QFrame* fraArea = nullptr;
    QFrame* fraDisp = nullptr;
    QFrame* fraDraw = nullptr;
    QFrame* fraLink = nullptr;
    QFrame* fraInfo = nullptr;

    // Top-left of a picture (Picture1 or picPitch) in the board's own
    // coordinates, wherever the picture lives (on the board or in its pitch
    // viewport), and the move of a picture to such a place.
    QPoint PictureOrigin(const QWidget* picture) const;
    void MovePicture(QWidget* picture, int left, int top) const;

    // Called after the shared code loaded marker element i of team 1 or 2
    // (imgPly, lblPly and picPly), so the board can route its mouse events.
    virtual void MarkerElementLoaded(int team, int index) { (void)team; (void)index; }

    // Called after the shared code made point the work point (gKeyPosition),
    // so that a board with a point box shows its number there too.
    virtual void WorkPointMoved(short point) { (void)point; }

    // Creates the overlay lines, shapes and free-space handles on the pitch
    // picture Picture1, hidden, with their control names; every board has the
    // same set.
    void LoadPitchOverlayControls();

    // Creates, on form, a pitch viewport at the top of the pitch area holding
    // the green pitch picture Picture1 and the hidden play picture picPitch,
    // and the hidden photo holder Picture2; returns the viewport.
    PitchViewport* LoadPitchPictures(QWidget* form);
    // Creates the hidden scroll bars HScroll1 (under the viewport) and
    // VScroll1 (beside it, up to formWidth), 1..100 at 50.
    void LoadPitchScrollBars(QWidget* form, int formWidth);
    // Creates on Picture1 the ball marker, element 0 of the player markers
    // (hidden), the hidden facing picker with Image1, the hidden coaching
    // words and the overlay controls.
    void LoadPieceMarkers();

    // ---- The motion engine's view ------------------------------------------------------------
    void FillKeyPositionCombo(short point) override;
    void SetKeyMarkColor(int point, const QColor& color) override;
    void SetKeyButtonVisible(int point, bool visible) override;
    bool CurveChecked() const override;
    void SetCurveButtonEnabled(int index, bool enabled) override;
    PieceSelection Selection() const override;
    PointXY MetresToPixels(PointXY metres) const override;

private:
    QWidget* m_form;
    QString m_formName;
};

// Makes the board the current one: gBoardForm, gActiveFormName and the
// motion engine's board.
void RegisterBoard(BoardForm* board);
// Clears the current board when it is this one.
void UnregisterBoard(BoardForm* board);

}  // namespace kv
