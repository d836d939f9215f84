#pragma once
// The simple digitiser "簡易デジタイザー": draws a pitch of a chosen kind and
// size in one picture box, lays a photo of a match in the same box, ties the
// photo to the pitch by eight alternating clicks (photo, pitch, ... four
// pairs) and then shows the pointer's place on the photo in metres of the
// pitch. The correspondence handles correct the pairs afterwards by
// dragging. A check view shows the whole photo at a chosen size.
//
// It is a board: the shared photo drawing and the correspondence handles
// reach its controls through the BoardForm members. It registers itself as
// the current board when it opens and clears that when it closes. Control
// arrays are named "name_index" ("btnPitch_0").
#include "board/ui/BoardForm.h"
#include "board/ui/PhotoControls.h"
#include "digitiser/DigitiserWork.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QSpinBox;
class QTextEdit;

namespace kv {

class PictureCanvas;

class frmDigitizer : public QWidget, public BoardForm {
    Q_OBJECT
public:
    explicit frmDigitizer(QWidget* parent = nullptr);
    ~frmDigitizer() override;

    // ---- Life ------------------------------------------------------------------------------
    void Form_Load();
    void Form_Unload();
    void btnEnd_Click();

    // ---- Pitch -----------------------------------------------------------------------------
    // Draws the pitch of gPitchKind into the box (no clearing).
    void PicturePitchDraw(PictureBox* box);
    void btnPitch_Click(int index);
    void btnSize_Click();
    void cmbMasu_Click();

    // ---- Photo -----------------------------------------------------------------------------
    void btnGazo_Click();
    void Command1_Click();
    void GazoCheckDraw();
    void HScroll1_Change();
    void VScroll1_Change();
    void chkPitchDisp_Click(int index);
    void chkShibame_Click(int index);
    void cmbShibame_Click();

    // ---- Correspondence ----------------------------------------------------------------------
    void DigitizeModeSet(short mode);
    void optPitchGazo_Click(int index);
    void Picture1_MouseDown(float x, float y);
    void Picture1_MouseMove(float x, float y);

    // ---- Measured-point markers ------------------------------------------------------------------
    void PointMarkerSize();
    void PointMarkerPark();
    void HidePointLine();
    void ShowPoint();
    void PointShowProc();
    void PitchChangeOn();
    void PitchChangeOff();
    void ClearDigitizeData();
    // One drag step of the gripped first / second marker; (x, y) the
    // pointer inside the marker.
    void Point1Drag(float x, float y);
    void Point2Drag(float x, float y);
    void Point1Show(int i);
    void Point2Show(int i);
    void Point1PosDisp(int i, float X, float Y);
    void Point2PosDisp(int i, float X, float Y);
    void KyoriKakudoCalc(int i);
    void chkKyori_Click(int i);

    // ---- Pictures by point, setting files, groups --------------------------------------------------
    void btnSave_Click(int index);
    void btnSettingFile_Click(int index);
    void optGazo_Click(int index);
    void updNo_Change(int index);
    void PointGroupStore(int group);
    void PointGroupRestore(int group);

    // ---- Two-picture comparison ------------------------------------------------------------------
    void cmbGazo_Click(int index);
    void Pic34Refresh();
    void Pic34ImageSet(int picture, short row);
    void Point3DataGet(short row);
    void Point4DataGet(short row);
    void Point3PosDisp();
    void Point4PosDisp();
    void Pic3PointDraw();
    void Pic4PointDraw();
    void Point34DispClear();
    void KyoriKakudoCalc34();
    void KyoriSpeedCalc();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    short PointGroup() const { return mPointGroup; }
    short ListRow(int i) const { return mListRow[size_t(i)]; }

    // ---- Help -----------------------------------------------------------------------------------
    void btnHelp_Click(int index);
    void cmbHelp_Click();
    void lblSinshuku_Click(int index);

    short PlacementMode() const { return mPlacementMode; }
    short Loaded() const { return mLoaded; }

    // ---- Controls (besides the BoardForm members) ----------------------------------------------
    QFrame* Frame4 = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QPushButton* btnSize = nullptr;
    QPushButton* Command4 = nullptr;
    ControlArray<QPushButton> btnPitch;
    QComboBox* cmbMasu = nullptr;
    ControlArray<QRadioButton> optPitchDisp;
    ControlArray<QRadioButton> optGazo;
    ControlArray<QPushButton> btnHelp;
    QPushButton* btnEnd = nullptr;

    QPushButton* btnGazoButton = nullptr;   // "画像ファイル" (objectName "btnGazo")
    QLineEdit* lblFile = nullptr;         // the photo's path (read-only, scrolls when long)
    QTextEdit* txtTaiouText = nullptr;      // the instructions (objectName "txtTaiou")
    ControlArray<QLabel> Label31;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    ControlArray<QPushButton> btnGazoMove;

    QFrame* Frame3 = nullptr;
    ControlArray<QPushButton> btnSave;
    ControlArray<QPushButton> btnSettingFile;
    QPushButton* Command1 = nullptr;
    QLabel* lblImgSize = nullptr;
    QLabel* lblDigitizeFile = nullptr;

    QFrame* fraData = nullptr;
    QLabel* lblShibahaba = nullptr;
    QSpinBox* updNo = nullptr;     // group of the measured points on show ("updNo_0")
    QSpinBox* updNo1 = nullptr;    // group of the comparison table ("updNo_1")
    ControlArray<QLabel> lblNo, lblPos1, lblPos2, lblKyori, lblAngle;
    ControlArray<QCheckBox> chkKyori;
    ControlArray<PieceLabel> lblPnt1, lblPnt2;
    ControlArray<LineControl> linKyori;

    QFrame* Frame5 = nullptr;
    QScrollBar* HScroll1Check = nullptr;    // check-view scroll bars (objectNames "HScroll1", "VScroll1")
    QScrollBar* VScroll1Check = nullptr;
    QFrame* fraDataComp = nullptr;
    QFrame* Frame8 = nullptr;
    QFrame* Frame6 = nullptr;  // the result table
    PictureBox* Picture3 = nullptr;
    PictureBox* Picture4 = nullptr;
    PictureBox* Picture6 = nullptr;
    PictureBox* Picture7 = nullptr;
    ControlArray<QLineEdit> txtImgFl;
    ControlArray<QRadioButton> optPitchGazo34;
    QLineEdit* txtByo = nullptr;
    QPushButton* btnSpeed = nullptr;
    ControlArray<QLabel> lblNo2, lblNo3, lblPos3, lblPos4, lblKyori2, lblAngle2, lblSpeed1, lblSpeed2;
    ControlArray<QLabel> lblSinshuku;
    QComboBox* cmbHelp = nullptr;
    QComboBox* cmbMark = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectControls();
    void selectMode(int index);
    void endCorrespondence();
    void redrawPhotoWork();
    void paintPhoto(PictureCanvas& target);
    void setCheckWithoutRedraw(int index, bool on);
    void refillPointList();
    void listRefresh();
    void pointDrag(int which, float x, float y);
    void pointShow(int which, int i);
    void pointPosDisp(int which, int i, float X, float Y);
    void pointDataGet(int side, short row);
    void pointPosDispSide(int side);
    void pointDraw(int side);
    void settingFileClearing();
    void refreshButtons();
    // Shows or hides the placement panel, and the matching-only controls
    // of the photo panel the other way round.
    void showPlacementPanel(bool on);
    // After the answer No or a failed solve: the placement panel's options
    // beside the prompt and the progress grid, which stay in sight.
    void showPlacementPanelBesidePrompt();
    // The one road of a change of the pitch's kind or size (kind buttons,
    // "変更", the grid list, a setting file, a row): asks once when the
    // photos kept by point would be measured on another pitch, then draws
    // the new pitch and shows it in the size boxes and the kind buttons.
    // False when the answer kept the pitch in force. `kindClick` puts the
    // instructions and the opening task back, as a kind button does.
    bool changePitch(const DigitiserPitch& to, bool kindClick);
    // The kind buttons and the size boxes show the pitch in force.
    void showPitchInForce();
    void refreshChosenKind();
    // Runs a handler of this window as a board event, then lets the chosen
    // kind's button take presses only while one would show something.
    template <class F>
    void handled(F&& body)
    {
        BoardEvent(std::forward<F>(body));
        refreshChosenKind();
    }
    // After the pitch changed: a loaded photo starts its clicks again.
    void untieWorkingPhoto();
    // The comparison shows no row.
    void clearComparison();
    // Whether the photos kept by point may go with a change of the pitch's
    // kind or size (they lie on the pitch they were registered on); asks the
    // question when there are any.
    bool keptPhotosMayGo(const QString& question);
    // Lets the photos kept by point, their measured points and the loaded
    // photo go, and empties the lists and views that showed them.
    void letPhotosGo();
    // The help panel clear of the window's controls, and in front of the
    // other panels; false when no clear place exists.
    QList<QRect> helpKeepClear() const;
    bool placeHelp();
    void keepHelpInFront();
    // A running correspondence after the pitch kind or size changed.
    void matchingAfterPitchChange();
    // Clicks still running stop, and the task is to load a photo.
    void stopClicksForNewPhoto();
    void forgetPhotoOnShow();
    // The board shows the pitch in force afresh, with nothing on it.
    void drawPitchAfresh();
    void checkViewFollowsPhoto();

    short mLoaded = 0;
    short mPlacementMode = 1;
    void setReadout(const QString& yoko, const QString& tate);
    short mMarkerRadius = 4;
    short mMarkerParkTop = 4;
    short mMarkerParkLeft = 640;
    QString mHelpKey;
    std::array<float, 5> mPoint1X{}, mPoint1Y{}, mPoint2X{}, mPoint2Y{};
    std::array<short, 5> mPoint1Set{}, mPoint2Set{};
    std::array<short, 4> mListRow{};
    short mPointGroup = 0;
    short mPrevPointGroup = 0;
    short mCompareGroup = 0;
    // The comparison's rows 0..7: left (3) and right (4) picture.
    std::array<float, 9> mPoint3X{}, mPoint3Y{}, mPoint4X{}, mPoint4Y{};
    std::array<short, 9> mPoint3Set{}, mPoint4Set{};
    bool m_unloaded = false;
    bool m_pagingByCode = false;
    // The setting file the window names (read by this opening), the only
    // file its delete button acts on; empty when it names none.
    QString m_settingFile;
    struct NavPitch {
        short category = 11;
        float length = 105.0f;
        float width = 68.0f;
        float ratio = 105.0f / 68.0f;
        QString name;
    };
    NavPitch m_navAtOpen;
};

}  // namespace kv
