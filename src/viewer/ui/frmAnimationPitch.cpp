/*
 * Runs the tactics viewer window: it builds the controls, connects them, loads a scene and then
 * shows, steps, scrubs, plays and saves it. Much of the state passes to the shared board functions
 * through globals such as gCurrentPoint (the point shown), gKeyPosition (the working point) and
 * gPitchView, not through arguments. gControlSetByCode tells changes made by the program from
 * those made by the user, and mLoaded holds back some handlers until the load is done. The shown
 * point is moved by Timer1 while a step button is held, by m_playTimer during a play, and by the
 * slider.
 */
#include "viewer/ui/frmAnimationPitch.h"

#include "platform/ui/Controls.h"

#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/ui/BoardHandlers.h"
#include "board/ui/BoardWork.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/KeyPointWork.h"
#include "board/ui/Overlays.h"
#include "board/PieceWork.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PitchViewport.h"
#include "board/ui/PointSlider.h"
#include "board/ui/PositionReadout.h"
#include "board/ui/SceneRecords.h"
#include "board/ui/ScenePlayPicture.h"
#include "board/ui/SliderPointKeys.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "render/FrameState.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "render/PitchDraw.h"
#include "render/PitchMarks.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "board/PointRefresh.h"
#include "render/RenderState.h"
#include "board/SceneFrame.h"
#include "board/ScenePlay.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "board/ui/ShowFrame.h"
#include "scene/Motion.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "app/ui/HelpPanel.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/ThemeState.h"
#include "viewer/ViewerScenes.h"
#include "viewer/ViewerState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace kv {

using namespace controls;

namespace {

// Over a piece at rest the position read-out follows the pointer, as it does
// over the rest of the pitch picture (the pieces lie on the picture).
template <class Marker>
void ReadOutOverPiece(QWidget* context, Marker* piece)
{
    // The callers pass what At(index) returns, which is null for an element that is not loaded.
    if (!piece)
        return;
    QObject::connect(piece, &Marker::MouseMove, context,
                     [piece](Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, float x, float y) {
                         // The value 10 stands for a piece that is not at rest; the read-out is
                         // left alone then.
                         if (gPieceDragArmed == 10)
                             return;
                         BoardEvent([&] {
                             // The event gives the place inside the marker, so the marker's own
                             // corner is added to get a place on the picture: a marker at x 300
                             // touched at its x 4 reports 304.
                             ShowCursorPosition(buttons, mods, float(piece->x()) + x, float(piece->y()) + y);
                         });
                     });
}

const QString kUnit = QStringLiteral("f0230-");
// Besides naming the window, this is the value of gActiveFormName and gGamePlayerCaller and the
// stem of mHelpKey, so a change here also changes the keys under which the help texts are looked
// up.
const QString kViewerName = QStringLiteral("frmAnimationPitch");
// The bands above the pitch: tool bar, play bar (two rows), slider bar.
constexpr int kToolBarHeight = 40;
// The slider bar starts at 40 + 56 = 96 and ends at 96 + 52 = 148, the y given to fraCursor and
// ResizePitchView. Those sums are written as plain numbers below, so a new bar height has to be
// carried into them by hand.
constexpr int kPlayBarHeight = 56;
// The pitch settings take the right of the play bar, beside the play buttons
// and "選手動き", so they cover none of the bars' buttons.
constexpr int kPitchPanelLeft = 610;
constexpr int kPitchPanelTop = kToolBarHeight;
constexpr int kThemeComboWidth = 190;
// Height of the controls of a bar row.
constexpr int kRowHeight = 24;

// A box that is not loaded counts as not ticked, so callers can pass At(i) without testing it.
bool Ticked(const QCheckBox* c) { return c && c->isChecked(); }

}  // namespace

frmAnimationPitch::frmAnimationPitch(QWidget* parent)
    : BoardWindow(parent, kViewerName, QStringLiteral("戦術分析"), QStringLiteral("frmTacticsSubMenu"), true)
{
    build();
    wire();
    // The signals are connected by now, so values set during the load do reach the handlers. Those
    // handlers have to test mLoaded or gControlSetByCode before they draw or store anything.
    Form_Load();
}

frmAnimationPitch::~frmAnimationPitch() = default;

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::build()
{
    QWidget* form = this;
    setFixedSize(kBoardFormWidth, kBoardFormHeight);
    forms::PlaceTopLeft(this);

    // Top bar: the tool panels from the left, "ヘルプ", "保存" and "終了" at
    // the right edge. Widths and places follow the captions and what the
    // level and the entry road show (layOutBars).
    Frame1 = Panel(form, QStringLiteral("Frame1"), {0, 0, kBoardFormWidth, kToolBarHeight}, true);
    fraTool1 = Panel(Frame1, QStringLiteral("fraTool1"), {2, 2, 560, 36}, true);
    btnLine.Load(0, Button(fraTool1, Indexed("btnLine", 0), QStringLiteral("分析補助線"), {4, 4, 100, 28}));
    btnFraSpace.Load(0, Button(fraTool1, Indexed("btnFraSpace", 0), QStringLiteral("フリースペース"), {108, 4, 110, 28}));
    btnfraInfo.Load(0, Button(fraTool1, Indexed("btnfraInfo", 0), QStringLiteral("場面説明"), {222, 4, 80, 28}));
    // FormPrepare shows it at operation level 3 or above, in a category other than 3, 5 and 8.
    btnfraInfo[0]->hide();
    btnPlayer = Button(fraTool1, QStringLiteral("btnPlayer"), QStringLiteral("選手設定"), {306, 4, 90, 28});
    btnGazo.Load(0, Button(fraTool1, Indexed("btnGazo", 0), QStringLiteral("デジタイズ"), {400, 4, 90, 28}));
    // Form_Load shows it when the viewer was not opened from the main menu.
    btnGazo[0]->hide();
    btnHelp.Load(0, Button(Frame1, Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), {820, 6, 70, 28}));
    fraTool2 = Panel(Frame1, QStringLiteral("fraTool2"), {410, 2, 400, 36});
    btnFraData.Load(0, Button(fraTool2, Indexed("btnFraData", 0), QStringLiteral("データ分析"), {4, 4, 90, 28}));
    btnFraLink.Load(0, Button(fraTool2, Indexed("btnFraLink", 0), QStringLiteral("選手連結線"), {98, 4, 90, 28}));
    btnfraCoach.Load(0, Button(fraTool2, Indexed("btnfraCoach", 0), QStringLiteral("コーチング"), {192, 4, 90, 28}));
    btnFraArea.Load(0, Button(fraTool2, Indexed("btnFraArea", 0), QStringLiteral("コンパクトエリア"), {286, 4, 110, 28}));
    btnFraDraw.Load(0, Button(fraTool2, Indexed("btnFraDraw", 0), QStringLiteral("図形描画"), {400, 4, 80, 28}));
    // FormPrepare brings these back from operation level 3 up. The area and drawing buttons also
    // need a category other than 3, 5 and 8.
    for (QWidget* w : std::initializer_list<QWidget*>{btnFraLink[0], btnfraCoach[0], btnFraArea[0], btnFraDraw[0]})
        w->hide();
    btnPlayer->setEnabled(forms::IsRegistered(QStringLiteral("frmGamePlayer")));
    btnDataSave = Button(Frame1, QStringLiteral("btnDataSave"), QStringLiteral("保存"), {894, 6, 60, 28});
    Command2 = Button(Frame1, QStringLiteral("Command2"), QStringLiteral("終了"), {958, 6, 60, 28});

    fraTheme = Panel(Frame1, QStringLiteral("fraTheme"), {4, 4, 520, 34});
    lblThemeCaption = Label(fraTheme, QStringLiteral("lblThemeCaption"), QStringLiteral("テーマを選択してください"), {4, 1, 200, 12});
    lblTheme = Label(fraTheme, QString(), QStringLiteral("データ"), {4, 12, 40, 20});
    cmbTheme = Combo(fraTheme, QStringLiteral("cmbTheme"), {46, 5, kThemeComboWidth, 24});
    cmbTheme->setToolTip(QStringLiteral("データ選択のプルダウンをクリックして、データを選択してください。"));
    const char* procCaptions[3] = {"追加", "更新", "削除"};
    for (int i = 0; i < 3; ++i)
        btnDataProc.Load(i, Button(fraTheme, Indexed("btnDataProc", i), QString::fromUtf8(procCaptions[i]),
                                   {240 + 46 * i, 4, 44, 26}));
    lblThemeHint = Label(fraTheme, QString(), QStringLiteral("データ選択のプルダウンをクリックして、データを選択してください。"),
                         {380, 1, 136, 32});
    lblThemeHint->setWordWrap(true);
    // The caption and the hint share one low panel with the scene combo, so both are set in three
    // quarters of the normal point size. layOutBars measures them with this font later.
    QFont small = lblThemeHint->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    lblThemeHint->setFont(small);
    lblThemeCaption->setFont(small);

    fraTateYoko = Panel(Frame1, QStringLiteral("fraTateYoko"), {800, 4, 96, 32});
    // This pair belongs to the entry from the main menu. The pair optPitch in the pitch settings
    // offers the same choice, and opPitch_Click brings it into line.
    opPitch.Load(0, Option(fraTateYoko, Indexed("opPitch", 0), QStringLiteral("横"), {4, 6, 40, 20}));
    opPitch.Load(1, Option(fraTateYoko, Indexed("opPitch", 1), QStringLiteral("縦"), {46, 6, 40, 20}));

    // Point and display bar.
    fraPlayerDisp = Panel(form, QStringLiteral("fraPlayerDisp"), {0, 40, kBoardFormWidth, 56}, true);
    // Button 0 starts where ChoosePlayStart decides, button 1 plays again from gSectionStart.
    // Either one stops a play that is running.
    btnPlay.Load(0, Button(fraPlayerDisp, Indexed("btnPlay", 0), QStringLiteral("プレイ"), {4, 4, 60, 24}));
    btnPlay.Load(1, Button(fraPlayerDisp, Indexed("btnPlay", 1), QStringLiteral("再"), {66, 4, 30, 24}));
    btnStart.Load(0, Button(fraPlayerDisp, Indexed("btnStart", 0), QStringLiteral("|◀"), {100, 4, 30, 24}));
    // Indexes 3 and 4 step between key points, while 0, 1 and 2 further right register and remove
    // them, so the index order is not the order on the bar.
    btnKeyFr.Load(3, Button(fraPlayerDisp, Indexed("btnKeyFr", 3), QStringLiteral("◀◀"), {132, 4, 30, 24}));
    btnAnime.Load(0, Button(fraPlayerDisp, Indexed("btnAnime", 0), QStringLiteral("◀"), {164, 4, 30, 24}));
    btnAnime.Load(1, Button(fraPlayerDisp, Indexed("btnAnime", 1), QStringLiteral("▶"), {196, 4, 30, 24}));
    btnKeyFr.Load(4, Button(fraPlayerDisp, Indexed("btnKeyFr", 4), QStringLiteral("▶▶"), {228, 4, 30, 24}));
    btnStart.Load(1, Button(fraPlayerDisp, Indexed("btnStart", 1), QStringLiteral("▶|"), {260, 4, 30, 24}));
    Label(fraPlayerDisp, QString(), QStringLiteral("配置作業点"), {296, 8, 70, 18});
    txtPoint = Placed(new ReadoutEdit(QStringLiteral("0"), fraPlayerDisp), QStringLiteral("txtPoint"), {366, 4, 40, 24});
    {
        QPalette p = txtPoint->palette();
        p.setColor(QPalette::Text, QColor(50, 50, 255));
        txtPoint->setPalette(p);
    }
    UpDown1 = Named(new QSpinBox(fraPlayerDisp), QStringLiteral("UpDown1"));
    // Only 18 pixels wide, it serves as the arrows of txtPoint, which shows the number.
    UpDown1->setGeometry(406, 4, 18, 24);
    UpDown1->setRange(0, 100);
    ArrowsOnly(UpDown1);
    btnKeyFr.Load(0, Button(fraPlayerDisp, Indexed("btnKeyFr", 0), QStringLiteral("始点"), {428, 4, 44, 24}));
    btnKeyFr.Load(1, Button(fraPlayerDisp, Indexed("btnKeyFr", 1), QStringLiteral("設定"), {474, 4, 44, 24}));
    btnKeyFr.Load(2, Button(fraPlayerDisp, Indexed("btnKeyFr", 2), QStringLiteral("消去"), {520, 4, 44, 24}));
    cmbDisp = Combo(fraPlayerDisp, QStringLiteral("cmbDisp"), {570, 4, 96, 24});
    cmbSize = Combo(fraPlayerDisp, QStringLiteral("cmbSize"), {670, 4, 60, 24});
    chkTeam1 = Check(fraPlayerDisp, QStringLiteral("chkTeam1"), QStringLiteral("Team1表示"), {736, 4, 90, 24});
    chkTeam2 = Check(fraPlayerDisp, QStringLiteral("chkTeam2"), QStringLiteral("Team2表示"), {736, 30, 90, 24});
    chkTeam1->setAutoFillBackground(true);
    chkTeam2->setAutoFillBackground(true);
    // Ticked while nothing is connected yet: after wire the same call would run chkTeam1_Click and
    // redraw a board that has no scene.
    chkTeam1->setChecked(true);
    chkTeam2->setChecked(true);
    cmbKubun1 = Combo(fraPlayerDisp, QStringLiteral("cmbKubun1"), {830, 4, 110, 24});
    cmbKubun2 = Combo(fraPlayerDisp, QStringLiteral("cmbKubun2"), {830, 30, 110, 24});
    btnMove = Button(fraPlayerDisp, QStringLiteral("btnMove"), QStringLiteral("選手動き"), {570, 30, 80, 24});
    chkLinkLine = Check(fraPlayerDisp, QStringLiteral("chkLinkLine"), QStringLiteral("画面への表示"), {570, 30, 120, 24});
    chkLinkLine->hide();

    // Slider bar.
    fraSlider = Panel(form, QStringLiteral("fraSlider"), {0, 96, kBoardFormWidth, 52}, true);
    QLabel* sliderCaption = Label(fraSlider, QString(), QStringLiteral("配置点（101個）"), {4, 2, 110, 16});
    auto* pointSlider = Named(new PointSlider(Qt::Horizontal, fraSlider), QStringLiteral("Slider1"));
    Slider1 = pointSlider;
    Slider1->setGeometry(4, 16, 900, 20);
    Slider1->setRange(0, 100);
    // With Qt's default page step of 10, a page key would skip nine points.
    Slider1->setPageStep(1);
    // The slider fills its own back with the bar's colour, so a play's new
    // point (at every tick) paints no bar under it. The caption above it
    // reaches into the slider's top rows, which the slider leaves blank: the
    // caption lies over the slider so that its letters stay whole, and lets
    // presses through to the slider below it.
    pointSlider->FillOwnBack();
    sliderCaption->raise();
    sliderCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblCurPos = Placed(new ReadoutLabel(QStringLiteral("0"), fraSlider), QStringLiteral("lblCurPos"), {910, 2, 40, 16});
    lblCurTime = Placed(new ReadoutLabel(QStringLiteral("0.00"), fraSlider), QStringLiteral("lblCurTime"), {910, 18, 50, 16});
    PlayReadout(txtPoint);
    PlayReadout(lblCurPos);
    PlayReadout(lblCurTime);
    lblSceneLength = Label(fraSlider, QStringLiteral("lblSceneLength"), QString(), {964, 18, 50, 16});
    // Mark 0 is the pattern for the others: layoutKeyMarkers clones it for each further point and
    // takes their top and height from it.
    lblKeyFr1.Load(0, Named(new PieceLabel(fraSlider), Indexed("lblKeyFr1", 0)));
    lblKeyFr1[0]->setGeometry(4, 38, 6, 10);
    lblKeyFr1[0]->SetPaintsBack(true);
    lblKeyFr1[0]->lower();
    lblKeyFr1[0]->SetBackColor(QColor(255, 0, 0));

    // Pitch picture and play picture, in their viewport, and the view controls.
    picViewport = LoadPitchPictures(form);
    Picture5 = Named(new PictureBox(form), QStringLiteral("Picture5"));
    Picture5->hide();
    LoadPitchScrollBars(form, kBoardFormWidth);

    // Pitch settings: size step, orientation, half turn, wings, and for
    // eleven-a-side the pitch drawing and grass stripes; two rows beside the
    // play buttons.
    fraPitch = Panel(form, QStringLiteral("fraPitch"), {kPitchPanelLeft, kPitchPanelTop, kBoardFormWidth - kPitchPanelLeft, kPlayBarHeight});
    // FormPrepare shows the panel from operation level 2 up.
    fraPitch->hide();
    hsPitchSize = Named(new QScrollBar(Qt::Horizontal, fraPitch), QStringLiteral("hsPitchSize"));
    hsPitchSize->setGeometry(4, 8, 70, 17);
    hsPitchSize->setRange(1, 6);
    // Step 2 belongs to the horizontal pitch ticked below; opPitch_Click pairs 2 with horizontal
    // and 1 with vertical.
    hsPitchSize->setValue(2);
    optPitch.Load(0, Option(fraPitch, Indexed("optPitch", 0), QStringLiteral("横ピッチ"), {78, 6, 78, 20}));
    optPitch.Load(1, Option(fraPitch, Indexed("optPitch", 1), QStringLiteral("縦ピッチ"), {156, 6, 78, 20}));
    optPitch[0]->setChecked(true);
    chkChange = Check(fraPitch, QStringLiteral("chkChange"), QStringLiteral("ピッチ交替"), {236, 6, 90, 20});
    chkLR = Check(fraPitch, QStringLiteral("chkLR"), QStringLiteral("左右交換"), {328, 6, 90, 20});
    lblPitchType = Label(fraPitch, QStringLiteral("lblPitchType"), QStringLiteral("ピッチ"), {4, 30, 40, 24});
    cmbPitchType = Combo(fraPitch, QStringLiteral("cmbPitchType"), {46, 30, 110, 24});
    lblShiba = Label(fraPitch, QStringLiteral("lblShiba"), QStringLiteral("芝目"), {160, 30, 30, 24});
    cmbShiba = Combo(fraPitch, QStringLiteral("cmbShiba"), {192, 30, 60, 24});
    cmbShibame = Combo(fraPitch, QStringLiteral("cmbShibame"), {256, 30, 60, 24});
    cmbShibame->hide();
    cmbLine = Combo(fraPitch, QStringLiteral("cmbLine"), {320, 30, 60, 24});
    lblZukei = Label(fraPitch, QStringLiteral("lblZukei"), QStringLiteral("図形"), {4, 64, 40, 24});
    cmbZukei = Combo(fraPitch, QStringLiteral("cmbZukei"), {46, 62, 110, 24});
    // The two lists are as wide as a short entry; their lists open wider.
    for (QComboBox* c : {cmbPitchType, cmbZukei}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(c == cmbZukei ? 4 : 6);
    }
    // The default branch of FormPrepare shows these four, that is in a category other than 3, 5
    // and 8. The pitch list and its label are hidden again there when the category is below 11.
    for (QWidget* w : std::initializer_list<QWidget*>{lblPitchType, cmbPitchType, lblShiba, cmbShiba})
        w->hide();

    // The pointer's position: shown once the pointer has crossed the pitch,
    // never as an empty box.
    BuildPositionReadout(form, this, {405, 148, 200, 24}, {4, 2, 90, 20}, {100, 2, 90, 20});

    fraHelp = Panel(form, QStringLiteral("fraHelp"), {506, 180, 300, 508});
    cmbHelp = Combo(fraHelp, QStringLiteral("cmbHelp"), {4, 4, 200, 24});
    btnHelp.Load(1, Button(fraHelp, Indexed("btnHelp", 1), QStringLiteral("消す"), {208, 4, 44, 24}));
    lblSinshuku.Load(0, Label(fraHelp, Indexed("lblSinshuku", 0), QStringLiteral("伸"), {256, 8, 18, 18}));
    lblSinshuku.Load(1, Label(fraHelp, Indexed("lblSinshuku", 1), QStringLiteral("縮"), {276, 8, 18, 18}));
    rtfSetumei = Named(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"));
    rtfSetumei->setGeometry(4, 32, 290, 470);
    rtfSetumei->setReadOnly(true);

    // Piece markers and overlay lines, shapes and marks on the pitch picture.
    LoadPieceMarkers();
    imgPly1[0]->resize(5, 10);
    imgPly2[0]->resize(5, 10);
    lblPly1[0]->resize(12, 12);
    lblPly2[0]->resize(12, 12);

    // Piece panels the shared piece operations open.
    fraBall = Panel(form, QStringLiteral("fraBall"), {-2000, 200, 110, 170});
    const char* ballCaptions[6] = {"白球", "赤球", "ドリブル", "パス", "浮き球", "グランダ"};
    for (int i = 0; i < 6; ++i)
        optBall.Load(i, Option(fraBall, Indexed("optBall", i), QString::fromUtf8(ballCaptions[i]), {4, 4 + 22 * i, 100, 20}));
    fraCurve = Panel(form, QStringLiteral("fraCurve"), {0, 0, 150, 98});
    Label(fraCurve, QString(), QStringLiteral("カーブ設定"), {4, 2, 140, 18});
    chkCurve = Check(fraCurve, QStringLiteral("chkCurve"), QStringLiteral("カーブ"), {4, 22, 140, 20});
    btnCurve.Load(0, Button(fraCurve, Indexed("btnCurve", 0), QStringLiteral("終了"), {4, 46, 60, 22}));
    btnCurve.Load(1, Button(fraCurve, Indexed("btnCurve", 1), QStringLiteral("カーブ軌道設定"), {4, 70, 140, 22}));
    FraPosData = Panel(form, QStringLiteral("FraPosData"), {0, 0, 220, 138});
    lblTeam = Label(FraPosData, QStringLiteral("lblTeam"), QString(), {4, 4, 90, 18});
    lblPlayer = Label(FraPosData, QStringLiteral("lblPlayer"), QString(), {100, 4, 110, 18});
    txtXpos = Text(FraPosData, QStringLiteral("txtXpos"), QString(), {4, 26, 60, 22});
    txtYpos = Text(FraPosData, QStringLiteral("txtYpos"), QString(), {68, 26, 60, 22});
    txtAngle = Text(FraPosData, QStringLiteral("txtAngle"), QString(), {132, 26, 60, 22});
    Label(FraPosData, QStringLiteral("lblAngleCaption"), QStringLiteral("角度(0-360)"), {132, 50, 84, 18});
    for (int i = 0; i < 2; ++i) {
        optLR.Load(i, Option(FraPosData, Indexed("optLR", i), QString::fromUtf8(i == 0 ? "左" : "右"), {4 + 40 * i, 70, 40, 20}));
        optUpDown.Load(i, Option(FraPosData, Indexed("optUpDown", i), QString::fromUtf8(i == 0 ? "上" : "下"), {90 + 40 * i, 70, 40, 20}));
        btnData.Load(i, Button(FraPosData, Indexed("btnData", i), QString::fromUtf8(i == 0 ? "設定" : "中止"), {4 + 64 * i, 100, 60, 26}));
    }

    buildToolPanels();
    buildPhotoPanels();
    // Takes chkLinkLine from the play bar into its own panel, so it has to run after that box has
    // been created above.
    buildOverlayPanels();

    Timer1 = Named(new QTimer(this), QStringLiteral("Timer1"));
    // While a step button is held the point moves five times a second.
    Timer1->setInterval(200);
    Timer1->setTimerType(Qt::PreciseTimer);
    // The play has a timer of its own, so ending a held step does not touch a play, and IsPlaying
    // can simply ask whether this timer runs.
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kBoardPlayFrameMs);
    m_playTimer->setTimerType(Qt::PreciseTimer);

    // Qt stacks later children of a window above earlier ones, so the tool bar, built first, is
    // lifted over the panels that followed it.
    Frame1->raise();
}

// Builds the panels for analysis lines, compact areas, link lines and free spaces. In btnLine,
// btnFraArea, btnFraLink and btnFraSpace index 0 is the tool bar button that opens the panel.
// Index 1 closes it, and index 2, where there is one, stores its settings. The click handlers rely
// on these numbers.
void frmAnimationPitch::buildOverlayPanels()
{
    QWidget* form = this;
    // Analysis lines.
    fraDisp = Panel(form, QStringLiteral("fraDisp"), {0, 0, 264, 190});
    chkDefDsp = Check(fraDisp, QStringLiteral("chkDefDsp"), QStringLiteral("ワンサイド"), {4, 4, 100, 20});
    txtDefPlayer = Text(fraDisp, QStringLiteral("txtDefPlayer"), QString(), {108, 4, 140, 22});
    txtDefPlayer->setReadOnly(true);
    chkViewDsp = Check(fraDisp, QStringLiteral("chkViewDsp"), QStringLiteral("視野"), {4, 30, 100, 20});
    txtViewPlayer = Text(fraDisp, QStringLiteral("txtViewPlayer"), QString(), {108, 30, 140, 22});
    txtViewPlayer->setReadOnly(true);
    lblOffSide = Label(fraDisp, QStringLiteral("lblOffSide"), QStringLiteral("オフサイド"), {4, 58, 90, 20});
    Label(fraDisp, QStringLiteral("Label4"), QStringLiteral("トライアングル"), {4, 82, 100, 20});
    for (int i = 0; i < 2; ++i) {
        const QString caption = QString::fromUtf8(i == 0 ? "チーム１" : "チーム２");
        chkOffSide.Load(i, Check(fraDisp, Indexed("chkOffSide", i), caption, {108 + 76 * i, 58, 74, 20}));
        chkTriangle.Load(i, Check(fraDisp, Indexed("chkTriangle", i), caption, {108 + 76 * i, 82, 74, 20}));
        chkOffSide[i]->setAutoFillBackground(true);
        chkTriangle[i]->setAutoFillBackground(true);
        // Hidden until FormPrepare shows the offside boxes for a category above 7.
        chkOffSide[i]->hide();
    }
    lblOffSide->hide();
    chkShoot = Check(fraDisp, QStringLiteral("chkShoot"), QStringLiteral("シュートコース"), {4, 108, 120, 20});
    chkBall = Check(fraDisp, QStringLiteral("chkBall"), QStringLiteral("ボールコース"), {128, 108, 120, 20});
    btnLine.Load(2, Button(fraDisp, Indexed("btnLine", 2), QStringLiteral("登録"), {4, 150, 80, 28}));
    btnLine.Load(1, Button(fraDisp, Indexed("btnLine", 1), QStringLiteral("閉じる"), {170, 150, 80, 28}));

    // Compact areas.
    fraArea = Panel(form, QStringLiteral("fraArea"), {0, 4, 260, 230});
    Label(fraArea, QString(), QStringLiteral("範囲（コンパクト）"), {4, 2, 200, 18});
    chkRectangle = Check(fraArea, QStringLiteral("chkRectangle"), QStringLiteral("コンパクトエリアの表示"), {4, 22, 200, 20});
    optArDsp.Load(0, Option(fraArea, Indexed("optArDsp", 0), QStringLiteral("チーム１"), {4, 46, 80, 20}));
    optArDsp.Load(1, Option(fraArea, Indexed("optArDsp", 1), QStringLiteral("チーム２"), {90, 46, 80, 20}));
    for (int i = 0; i < 2; ++i)
        optArDsp[i]->setAutoFillBackground(true);
    Label(fraArea, QString(), QStringLiteral("範囲１（選手分布）"), {4, 72, 150, 18});
    // Indexes 0 and 1 switch the display of the first and the second range, 2 and 3 the filling of
    // the same two, so the filling of range r is found at r + 2.
    chkArea.Load(0, Check(fraArea, Indexed("chkArea", 0), QStringLiteral("表示"), {4, 92, 60, 20}));
    chkArea.Load(2, Check(fraArea, Indexed("chkArea", 2), QStringLiteral("中塗り"), {70, 92, 80, 20}));
    Label(fraArea, QString(), QStringLiteral("範囲２"), {4, 118, 150, 18});
    chkArea.Load(1, Check(fraArea, Indexed("chkArea", 1), QStringLiteral("表示"), {4, 138, 60, 20}));
    chkArea.Load(3, Check(fraArea, Indexed("chkArea", 3), QStringLiteral("中塗り"), {70, 138, 80, 20}));
    Label(fraArea, QString(), QStringLiteral("縦"), {4, 164, 20, 20});
    txtArTate = Text(fraArea, QStringLiteral("txtArTate"), QStringLiteral("40"), {24, 162, 40, 22});
    updArTate.Load(0, Button(fraArea, Indexed("updArTate", 0), QStringLiteral("▲"), {66, 162, 18, 11}));
    updArTate.Load(1, Button(fraArea, Indexed("updArTate", 1), QStringLiteral("▼"), {66, 173, 18, 11}));
    Label(fraArea, QString(), QStringLiteral("横"), {94, 164, 20, 20});
    txtArYoko = Text(fraArea, QStringLiteral("txtArYoko"), QStringLiteral("30"), {114, 162, 40, 22});
    updArYoko.Load(0, Button(fraArea, Indexed("updArYoko", 0), QStringLiteral("▲"), {156, 162, 18, 11}));
    updArYoko.Load(1, Button(fraArea, Indexed("updArYoko", 1), QStringLiteral("▼"), {156, 173, 18, 11}));
    btnFraArea.Load(2, Button(fraArea, Indexed("btnFraArea", 2), QStringLiteral("登録"), {4, 194, 80, 28}));
    btnFraArea.Load(1, Button(fraArea, Indexed("btnFraArea", 1), QStringLiteral("閉じる"), {170, 194, 80, 28}));

    // Link lines.
    fraLink = Panel(form, QStringLiteral("fraLink"), {0, 0, 300, 210});
    auto* linkCaption = Label(fraLink, QString(),
                              QStringLiteral("連結線は９本使えます。連結線の両側の選手を線で結びます。ピッチ上の選手をクリックして選択し、連結場所をクリックしてください。"),
                              {4, 2, 292, 56});
    linkCaption->setWordWrap(true);
    // Qt hides a widget when its parent changes, so the box stays out of sight until FormPrepare
    // shows it at operation level 3 or above.
    chkLinkLine->setParent(fraLink);
    chkLinkLine->setGeometry(4, 60, 140, 20);
    // Nine boxes in three rows of three. k = 5 is column 5 % 3 = 2 in row 5 / 3 = 1, which gives x
    // = 4 + 2 * 98 = 200 and y = 84 + 26 = 110.
    for (int k = 0; k <= 8; ++k) {
        auto* t = Text(fraLink, Indexed("txtLinkPlayer", k), QString(), {4 + (k % 3) * 98, 84 + (k / 3) * 26, 94, 22});
        t->setReadOnly(true);
        txtLinkPlayer.Load(k, t);
    }
    for (int i = 0; i <= 7; ++i)
        chkLink.Load(i, Check(fraLink, Indexed("chkLink", i), QString::number(i + 1), {4 + 36 * i, 164, 34, 20}));
    btnFraLink.Load(1, Button(fraLink, Indexed("btnFraLink", 1), QStringLiteral("閉じる"), {216, 184, 80, 22}));

    // Free spaces.
    fraSpace = Panel(form, QStringLiteral("fraSpace"), {0, 0, 300, 198});
    auto* spaceCaption = Label(fraSpace, QString(),
                               QStringLiteral("フリースペースの使用設定は黄色の設定ポイント毎に行ってください。設定が終わったら記憶ボタンを押してください。"),
                               {4, 2, 292, 56});
    spaceCaption->setWordWrap(true);
    // Index 5 switches the display of the free spaces as a whole; 0 to 4 belong to the single
    // spaces FS1 to FS5, matching the indexes of optSpace.
    chkSpace.Load(5, Check(fraSpace, Indexed("chkSpace", 5), QStringLiteral("フリースペース表示"), {4, 60, 160, 20}));
    for (int i = 0; i < 5; ++i) {
        chkSpace.Load(i, Check(fraSpace, Indexed("chkSpace", i), QStringLiteral("FS%1").arg(i + 1), {4 + 58 * i, 84, 56, 20}));
        optSpace.Load(i, Option(fraSpace, Indexed("optSpace", i), QStringLiteral("設定"), {4 + 58 * i, 106, 56, 20}));
    }
    btnSpace.Load(0, Button(fraSpace, Indexed("btnSpace", 0), QStringLiteral("コピー"), {4, 132, 60, 24}));
    Label(fraSpace, QString(), QStringLiteral("コピー先配置点"), {68, 136, 90, 18});
    cmbSpPos = Combo(fraSpace, QStringLiteral("cmbSpPos"), {160, 132, 60, 24});
    btnSpace.Load(1, Button(fraSpace, Indexed("btnSpace", 1), QStringLiteral("目印消"), {4, 164, 60, 24}));
    btnSpace[1]->hide();
    btnFraSpace.Load(1, Button(fraSpace, Indexed("btnFraSpace", 1), QStringLiteral("閉じる"), {216, 164, 80, 24}));
}

// Connects the controls to the handlers below. A combo reports an index change when code fills it
// as well as when the user chooses, so several lambdas here test gControlSetByCode before calling
// their handler. A new connection to a control that code also sets needs such a test, here or in
// the handler.
void frmAnimationPitch::wire()
{
    // The function is copied into the connection and runs long after the loops below have ended,
    // so they have to capture their index by value; a reference to i would dangle.
    auto click = [this](QPushButton* b, std::function<void()> fn) {
        connect(b, &QPushButton::clicked, this, [fn] { Guarded(kUnit, fn); });
    };
    // Scene records, help, close.
    connect(cmbTheme, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { themeChosen(); });
    });
    for (int i = 0; i < 3; ++i)
        click(btnDataProc[i], [this, i] { btnDataProc_Click(i); });
    click(btnDataSave, [this] { btnDataSave_Click(); });
    for (int i = 0; i < 2; ++i)
        click(btnHelp[i], [this, i] { btnHelp_Click(i); });
    // activated comes from the user's choice alone, so HelpPanelFill can fill the list without a
    // gControlSetByCode test here.
    connect(cmbHelp, &QComboBox::activated, this, [this] { Guarded(kUnit, [this] { cmbHelp_Click(); }); });
    // A label has no click signal; eventFilter turns the mouse release on it into
    // lblSinshuku_Click.
    for (int i = 0; i < 2; ++i)
        lblSinshuku[i]->installEventFilter(this);
    click(btnPlayer, [this] { btnPlayer_Click(); });
    click(Command2, [this] { Command2_Click(); });

    // Play and stepping.
    for (int i = 0; i < 2; ++i)
        click(btnPlay[i], [this, i] { btnPlay_Click(i); });
    // Stepping lasts from press to release. The clicked signal would come after the release, too
    // late to start the repeat.
    for (int i = 0; i < 2; ++i) {
        connect(btnAnime[i], &QPushButton::pressed, this, [this, i] { Guarded(kUnit, [this, i] { btnAnime_MouseDown(i); }); });
        connect(btnAnime[i], &QPushButton::released, this, [this, i] { btnAnime_MouseUp(i); });
    }
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded(kUnit, [this] { Timer1_Timer(); }); });
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        // A tick that fails ends the play; otherwise the timer would go on and fail again at each
        // interval.
        if (!Guarded(kUnit, [this] { PlayTick(); }))
            endPlay();
    });
    Slider1->installEventFilter(this);
    // setValue raises this signal too. Slider1_Scroll sorts those calls out by gSliderDrag, which
    // is 0 outside a drag.
    connect(Slider1, &QSlider::valueChanged, this, [this] { Guarded(kUnit, [this] { Slider1_Scroll(); }); });
    // The two empty entries are the handlers for keys and lost focus of txtPoint, which
    // eventFilter supplies in its own set.
    FollowSliderSteps(Slider1, kUnit,
                      {[this] { Slider1_MouseDown(); }, [this](short point) { Slider1_MouseUp(point); }, {}, {}});
    for (int i = 0; i < 2; ++i)
        click(btnStart[i], [this, i] { btnStart_Click(i); });
    for (int i = 0; i <= 4; ++i)
        click(btnKeyFr[i], [this, i] { btnKeyFr_Click(i); });
    txtPoint->installEventFilter(this);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { UpDown1_Change(); });
    });
    lblCurPos->installEventFilter(this);
    lblSceneLength->installEventFilter(this);

    // Pitch view.
    WirePitchViewControls(this, kUnit, HScroll1, VScroll1, hsPitchSize, optPitch, opPitch, [this] { ScrollChanged(); },
                          [this] { opPitch_Click(); });
    connect(cmbPitchType, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { cmbPitchType_Click(); });
    });
    connect(cmbShiba, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { cmbShiba_Click(); });
    });
    // An empty selection has index -1, which is stored as 0.
    connect(cmbLine, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            gLineWidthSetting = static_cast<short>(std::max(0, cmbLine->currentIndex()));
    });
    // activated also comes when the same entry is picked again, but not for setCurrentIndex, so
    // cmbZukei_Click can put the box back to entry 0 without calling itself.
    connect(cmbZukei, &QComboBox::activated, this, [this] { Guarded(kUnit, [this] { cmbZukei_Click(); }); });
    connect(chkChange, &QCheckBox::toggled, this, [this] { Guarded(kUnit, [this] { chkChange_Click(); }); });
    connect(chkLR, &QCheckBox::toggled, this, [this] { Guarded(kUnit, [this] { chkLR_Click(); }); });
    // These four connections carry no gControlSetByCode test because their handlers look at the
    // flag themselves: they still take over some of the values when code makes the change, and
    // they clear the flag.
    connect(cmbDisp, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbDisp_Click(); }); });
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbSize_Click(); }); });
    connect(cmbKubun1, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbKubun1_Click(); }); });
    connect(cmbKubun2, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbKubun2_Click(); }); });
    connect(chkTeam1, &QCheckBox::toggled, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { chkTeam1_Click(); });
    });
    connect(chkTeam2, &QCheckBox::toggled, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { chkTeam2_Click(); });
    });
    ConnectPitchMouse(this);
    // The ball's enabled state is taken as the sign for all pieces: if it is off when the mouse is
    // released over the pitch, the pieces are switched on again.
    connect(Picture1, &PictureBox::MouseUp, this, [this] {
        if (!imgBall->isEnabled())
            EnablePieces();
    });

    // Overlay panels.
    ConnectOverlayControls(this);
    for (int i = 0; i <= 2; ++i) {
        if (btnLine.Exists(i))
            click(btnLine[i], [this, i] { btnLine_Click(i); });
        if (btnFraArea.Exists(i))
            click(btnFraArea[i], [this, i] { btnFraArea_Click(i); });
    }
    for (int i = 0; i <= 1; ++i) {
        click(btnFraLink[i], [this, i] { btnFraLink_Click(i); });
        click(btnFraSpace[i], [this, i] { btnFraSpace_Click(i); });
        click(updArTate[i], [this, i] { updArTate_Change(i == 0); });
        click(updArYoko[i], [this, i] { updArYoko_Change(i == 0); });
    }
    // The filter is what makes these panels movable: eventFilter hands their mouse events to
    // FrameDragEvent.
    for (QFrame* f : {fraArea, fraCursor, fraDisp, fraDraw, fraInfo, fraLink, fraSpace, fraHelp})
        f->installEventFilter(this);
    // The panels that open over the pitch below the bars, where the position
    // read-out lies: the read-out steps aside from each as it opens.
    KeepReadoutClearOf(this, {fraDisp, fraArea, fraSpace, fraLink, fraDraw, fraInfo, fraData, fraCoach, fraAnime, fraMove});
    ConnectPieceControls(this);
    // The ball is a single marker and is connected here; the markers of the players are connected
    // one by one in MarkerElementLoaded.
    ReadOutOverPiece(this, imgBall);
    m_pieceMoves.WatchBall(this);
    wireToolPanels();
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::Form_Load()
{
    // A load that failed does not leave the wait window up (the user's
    // input is dropped while it is).
    const bool loaded = Guarded(kUnit, [this] {
        // Prepares shared state, picture and panels, then takes one of two roads: from the main
        // menu the viewer sets up a default scene of its own, from elsewhere it works on the scene
        // already in the shared state. The bars, the help and the play follow once that choice has
        // settled what is shown.
        ErrEnter(QStringLiteral("0010-"));
        ErrStep(QStringLiteral("000"));
        gActiveFormName = kViewerName;
        gGamePlayerCaller = kViewerName;
        // cmbTheme_Click runs during the load when the scene list selects an entry. With 0 here it
        // loads the pieces but leaves out the redrawing and the preparation of the play.
        mLoaded = 0;
        gMenuArea = QStringLiteral("Senjutu");
        // FormPrepare centres fraCursor by this width, so it has to be set before that call.
        gBoardScaleWidth = kBoardFormWidth;
        RegisterBoard(this);
        ErrStep(QStringLiteral("010"));
        PreparePlayerImages();
        ResetSceneWorkState();
        fraSlider->raise();
        MovePicture(Picture1, 0, gPictureTop);
        Picture1->SetPictureSize(static_cast<int>(gPitchView.gBoxWidth), static_cast<int>(gPitchView.gBoxHeight));
        // The scale is read back from the canvas, so the picture must have its final size first.
        // Read before SetPictureSize, it would describe the old canvas.
        gPitchView.gBoxScaleWidth = static_cast<float>(Picture1->Canvas().ScaleWidth());
        gPitchView.gBoxScaleHeight = static_cast<float>(Picture1->Canvas().ScaleHeight());
        ErrStep(QStringLiteral("020"));
        FormPrepare();
        ShowWaitWindow();
        gBallPieceState.holdPoint = -1;
        InitPieceControls();
        ErrStep(QStringLiteral("030"));
        const bool fromMenu = gPitchViewerCaller == kMainMenuName;
        if (!fromMenu) {
            btnGazo[0]->show();
            LoadSceneLength();
            ApplyDisplayOptions();
        } else {
            // Without a chosen scene a plain one is described: 5 seconds, last point 100, 40
            // display flags of '0'. Each header field is set together with its working copy, dt007
            // with gSceneSeconds, dt010 with gLastPoint and dt050 with gDisplayFlags, and the two
            // have to agree.
            gSelGameIdPattern = SceneKindSuffix();
            gSceneHeader.dt007 = 5.0;
            gSceneSeconds = 5.0;
            gSceneHeader.dt010 = 100;
            gLastPoint = 100;
            gSceneHeader.dt050 = QString(40, u'0');
            gDisplayFlags = QString(40, u'0');
            gSelCategoryKey = QStringLiteral("All");
            gSelThemeList = QStringLiteral("Basic");
            // With a count of 0, ViewerThemeDataLoad refuses any entry number left from an earlier
            // list until the fill below has built a new one.
            gSceneCount = 0;
            gDefaultSceneId = DirectEntrySceneId(gGameCategory);
            // Selecting the scene calls back into cmbTheme_Click, so the scene is loaded by the
            // time the fill returns.
            SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
            ViewerFillSceneCombo(combo, gDefaultSceneId);
            // FormPrepare may have shown this panel at operation level 3 or above, so the hiding
            // has to come after it.
            fraTool2->hide();
            // The entry from the menu opens with the vertical pitch. opPitch_Click returns at once
            // while mLoaded is 0, so ticking the button does not set the orientation and the next
            // line does it.
            ByCode([&] { opPitch[1]->setChecked(true); });
            gPitchView.gPitchOrientation = 1;
            // The scene panel takes the left of the top bar; the tools follow it.
            fraTheme->move(60 / gTwipsPerPixel, 60 / gTwipsPerPixel);
            fraTheme->show();
        }
        ErrStep(QStringLiteral("040"));
        FinishSceneFormLoad();
        HideWaitWindow();
        // Makes the next Form_Activate paint the team colours and refresh the players once.
        gPlayerSetupBack = 1;
        // Completes the key that FormPrepare has begun, so each way into the viewer has its own
        // help texts. Category 5 opened from the menu gives "frmAnimationPitchFS01". The help list
        // is filled with this key below, and cmbHelp_Click looks the texts up by it.
        mHelpKey += fromMenu ? QStringLiteral("01") : QStringLiteral("02");
        if (fromMenu) {
            // On this road the buttons in fraTheme add, update and delete scenes, and the small
            // pair for the orientation stands in the tool bar.
            btnDataSave->hide();
            fraTateYoko->show();
        }
        // Has to follow the showing and hiding above, since a hidden panel or button gets no place
        // in the bar.
        layOutBars();
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey, HelpStartText::Second);
        gCurrentPoint = 0;
        ShowKeyPosition(0);
        readyPlay();
        // Set once everything is in place. From here on cmbTheme_Click redraws the board and
        // opPitch_Click and cmbPitchType_Click act on a change.
        mLoaded = 1;
        setEnabled(true);
    });
    if (!loaded)
        HideWaitWindow();
}

// Puts the panels in their starting places, fills the lists and decides by operation level and
// game category what is shown. Level 2 brings the pitch settings, level 3 the link lines and
// coaching. The category sets the pitch name and the help key. mHelpKey is assigned afresh here,
// so anything added to it before this call is lost.
void frmAnimationPitch::FormPrepare()
{
    picPitch->hide();
    MovePicture(Picture1, 0, PictureOrigin(Picture1).y());
    MoveFrameTopLeft(Frame1);
    for (QWidget* f : std::initializer_list<QWidget*>{fraDraw, fraDisp, fraArea, fraSpace, fraLink})
        MoveFrameTopRight(f);
    Frame7->setGeometry(0, 0, 1015, 708);
    fraPlayerDisp->move(0, 40);
    fraCursor->move((gBoardScaleWidth - fraCursor->width()) / 2, 148);
    if (gOperationLevel > 1) {
        fraPitch->move(kPitchPanelLeft, kPitchPanelTop);
        // The pitch settings cover the right part of the play bar, so they have to lie above it.
        fraPitch->raise();
        fraPitch->show();
    }
    ParkOverlays();
    FillSceneCombos();
    SetOverlayDesign(this);
    // Under ByCode the lambda of cmbLine does not store the new index, so gLineWidthSetting is set
    // to the same 1 below.
    ByCode([&] { cmbLine->setCurrentIndex(1); });
    gLineWidthSetting = 1;
    linBall->SetEnds(0, 0, 0, 0);
    CmbDataInitSet();
    SetPitchColors(Picture1->Canvas());
    if (gOperationLevel >= 3) {
        btnFraLink[0]->show();
        chkLinkLine->show();
        fraTool2->show();
        btnfraCoach[0]->show();
    }
    // The panels open below the bars.
    MoveFrameTopRight(fraDraw);
    // Keeps the x that MoveFrameTopRight has chosen and replaces the y, so the panel opens at the
    // top of the picture and not over the bars.
    fraDraw->move(fraDraw->x(), gPictureTop);
    mHelpKey = kViewerName;
    switch (gGameCategory) {
    case 3:
        gPitchName = QStringLiteral("ビーチサッカー");
        mHelpKey += QStringLiteral("BS");
        break;
    case 5:
        gPitchName = QStringLiteral("フットサル");
        mHelpKey += QStringLiteral("FS");
        break;
    case 8:
        gPitchName = QStringLiteral("８人制ピッチ");
        mHelpKey += QStringLiteral("M8");
        break;
    default: {
        // A scene that names its own pitch drawing keeps it; an empty dt043 stands for the
        // standard pitch. cmbPitchType_Click writes the same field when the user changes the
        // drawing.
        const QString name = Trim(gSceneHeader.dt043);
        gPitchName = name.isEmpty() ? QStringLiteral("標準ピッチ") : name;
        for (QWidget* w : std::initializer_list<QWidget*>{lblPitchType, cmbPitchType, cmbShiba, lblShiba})
            w->show();
        ByCode([&] { cmbPitchType->setCurrentText(gPitchName); });
        if (gOperationLevel >= 3) {
            btnfraInfo[0]->show();
            btnFraArea[0]->show();
            btnFraDraw[0]->show();
        }
        break;
    }
    }
    // Comes after the switch because its default branch shows the pitch list for any category
    // other than 3, 5 and 8, and one below 11 must lose it again.
    if (gGameCategory < 11) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblPitchType, cmbPitchType, lblZukei, cmbZukei})
            w->hide();
    }
    // Of the categories named above, 8 gets the offside boxes and 3 and 5 do not.
    if (gGameCategory > 7) {
        lblOffSide->show();
        chkOffSide[0]->show();
        chkOffSide[1]->show();
    }
    ScenePointsOnLoad(*this);
    layoutKeyMarkers();
    PlaceScrollBarsOnLoad(*this);
    Timer1->stop();
}

// Gives each point of the scene a mark under the slider. The slider is first shortened to a whole
// number of twips per step, then each mark is centred on its step. Marks already loaded are moved
// and repainted, missing ones are cloned from mark 0, so the function can run again for the same
// set. gLastPoint must be above 0, as it is a divisor.
void frmAnimationPitch::layoutKeyMarkers()
{
    // Slider units are twips: every point gets a whole number of them.
    const int sliderTwips = Slider1->width() * gTwipsPerPixel;
    // 400 twips are kept back for the two ends. At 15 twips a pixel, 900 pixels are 13500 twips:
    // 60 points give 13100 / 60, cut to 218, and the slider shrinks to (218 * 60 + 400) / 15 = 898
    // pixels. With 100 points the step is 131 and the width stays 900.
    const int w = static_cast<int>(IntPart(double(sliderTwips - 400) / gLastPoint));
    Slider1->resize((w * gLastPoint + 400) / gTwipsPerPixel, Slider1->height());
    // Adds one end's 200 twips and takes off half a step, so that a mark is centred on its point.
    // With the slider at x 4, 15 twips a pixel and a step of 131 this is 60 + 200 - 66 = 194, and
    // mark 10 lands at (194 + 1310) / 15, rounded to pixel 100.
    const double left0 = double(Slider1->x() * gTwipsPerPixel) + 200 - RoundHalfEven(w / 2.0);
    for (int i = 0; i <= gLastPoint; ++i) {
        PieceLabel* mark = lblKeyFr1.At(i);
        if (!mark) {
            mark = lblKeyFr1[0]->CloneHidden();
            mark->setObjectName(Indexed("lblKeyFr1", i));
            lblKeyFr1.Load(i, mark);
            mark->installEventFilter(this);
            // The marks lie beside the other controls of the bar, never over
            // them: at the bottom of the bar's stack, Qt need not look past
            // them when the slider or the point and time labels repaint.
            mark->lower();
        } else if (i == 0) {
            // Mark 0 comes from build without a filter and gets it here. Installing the same
            // filter again on a later run does not double its events in Qt.
            mark->installEventFilter(this);
        }
        const int x = RoundToInt((left0 + double(w) * i) / gTwipsPerPixel);
        // A step of 131 twips gives 131 / 15 = 8 pixels. When a step is less than a pixel wide the
        // division gives 0, and max still leaves a mark that can be seen and clicked.
        mark->setGeometry(x, lblKeyFr1[0]->y(), std::max(1, w / gTwipsPerPixel), lblKeyFr1[0]->height());
        mark->setToolTip(QString::number(i));
        PaintKeyMarkerByState(static_cast<short>(i));
        mark->show();
    }
}

// Places the controls of the bars by the width their captions need and by what is shown. In the
// tool bar x runs from the left over the scene panel and the tools, while edge runs from the right
// over the closing, saving and help buttons. The play bar and the pitch settings are then set in
// rows.
void frmAnimationPitch::layOutBars()
{
    // Tool bar.
    constexpr int buttonHeight = 28;
    int x = 2;
    // isHidden asks whether the panel itself was hidden. The window is not on screen yet during
    // the load, so isVisible would be false for all its children.
    if (!fraTheme->isHidden()) {
        // The panel's caption on a small first line, the scene combo under it.
        lblThemeCaption->setGeometry(4, 0, lblThemeCaption->sizeHint().width(), 13);
        // FlowRow hands back the right edge of the row it has set, from which the next control
        // starts.
        const int comboRight = FlowRow({lblTheme}, 4, 13, 20) + 2;
        cmbTheme->setGeometry(comboRight, 12, kThemeComboWidth, 21);
        int right = FlowRow({btnDataProc[0], btnDataProc[1], btnDataProc[2]}, cmbTheme->geometry().right() + 5, 4, 26,
                            2, 40);
        // The panel keeps its place in the bar; the hint beside the combo
        // takes as few lines as fit into the panel's height, all of them shown.
        const int themeHeight = kToolBarHeight - 2 - fraTheme->y();
        const int hintHeight = themeHeight - 2;
        int hintWidth = 120;
        // Widens the hint by 4 pixels at a time until its wrapped lines fit the height; the limit
        // of 400 ends the search when they do not fit at any width.
        while (lblThemeHint->heightForWidth(hintWidth) > hintHeight && hintWidth < 400)
            hintWidth += 4;
        lblThemeHint->setGeometry(right + 4, 1, hintWidth, hintHeight);
        right = lblThemeHint->geometry().right();
        fraTheme->setGeometry(fraTheme->x(), fraTheme->y(), right + 4, themeHeight);
        x = fraTheme->geometry().right() + 4;
    }
    // x is captured by reference, so each panel that is shown moves the start of the next one. A
    // hidden panel returns before x changes and leaves no gap.
    auto toolPanel = [&x](QFrame* tools, std::initializer_list<QWidget*> buttons) {
        if (tools->isHidden())
            return;
        const int right = FlowRow(buttons, 4, 4, buttonHeight, 4, 60);
        tools->setGeometry(x, 2, std::max(right + 4, 8), kToolBarHeight - 4);
        x = tools->geometry().right() + 4;
    };
    toolPanel(fraTool1, {btnLine[0], btnFraSpace[0], btnfraInfo[0], btnPlayer, btnGazo[0]});
    toolPanel(fraTool2, {btnFraData[0], btnFraLink[0], btnfraCoach[0], btnFraArea[0], btnFraDraw[0]});
    if (!fraTateYoko->isHidden()) {
        const int right = FlowRow({opPitch[0], opPitch[1]}, 6, 6, 20, 6);
        fraTateYoko->setGeometry(x, 4, right + 6, kToolBarHeight - 8);
    }
    // "終了", "保存" and "ヘルプ" from the right edge.
    int edge = kBoardFormWidth - 4;
    // Listed from the outside inwards. When the saving button is hidden it does not move edge, so
    // the help button closes up to the closing button. A button is as wide as its caption plus 24
    // pixels, but at least 56.
    for (QPushButton* b : {Command2, btnDataSave, btnHelp[0]}) {
        if (b->isHidden())
            continue;
        const int width = std::max(56, b->fontMetrics().horizontalAdvance(b->text()) + 24);
        b->setGeometry(edge - width, 6, width, buttonHeight);
        edge -= width + 4;
    }

    // Play bar: the play buttons on the first row, the marker choices and
    // team switches on the second, the pitch settings on the right.
    FlowRow({cmbDisp, cmbSize, chkTeam1, cmbKubun1, chkTeam2, cmbKubun2, btnMove}, 4, 30, kRowHeight);
    hsPitchSize->setGeometry(4, 7, 70, 17);
    FlowRow({optPitch[0], optPitch[1], chkChange, chkLR}, hsPitchSize->geometry().right() + 7, 4, kRowHeight - 2, 6);
    FlowRow({lblPitchType, cmbPitchType, lblShiba, cmbShiba, cmbLine, lblZukei, cmbZukei}, 4, 30, kRowHeight);
}

// Fills the choice lists that the window itself provides and the two coach lists, which come from
// the team headers. The team data must therefore be loaded by the time this runs. Each list is
// cleared first, so a second call does not double its entries.
void frmAnimationPitch::CmbDataInitSet()
{
    ByCode([&] {
        for (int i = 0; i < 2; ++i) {
            cmbDt1[i]->clear();
            cmbDt1[i]->addItems({QStringLiteral("ボール"), QStringLiteral("チーム１選手"), QStringLiteral("チーム２選手")});
            cmbDt1[i]->setCurrentIndex(0);
            cmbDt3[i]->clear();
            for (int p = 0; p <= 100; ++p)
                cmbDt3[i]->addItem(QString::number(p));
            cmbDt3[i]->setCurrentIndex(0);
        }
        // clear, addItems and setCurrentIndex can each report an index change. Without ByCode
        // cmbShiba_Click would redraw the pitch while the list is being filled.
        cmbShiba->clear();
        cmbShiba->addItems({QStringLiteral("狭い"), QStringLiteral("普通"), QStringLiteral("広い")});
        cmbShiba->setCurrentIndex(1);
        cmbCoach[0]->clear();
        // The headers count from 1 and the list from 0, so header i becomes entry i - 1. The text
        // is padded to 40 characters; a longer one is not cut.
        for (int i = 1; i <= gTeam1Size; ++i)
            cmbCoach[0]->addItem(gTeam1Header[i].dt006.leftJustified(40, u' '));
        cmbCoach[1]->clear();
        for (int i = 1; i <= gTeam2Size; ++i)
            cmbCoach[1]->addItem(gTeam2Header[i].dt006.leftJustified(40, u' '));
    });
}

// Gives the controls that stand for a team that team's colour, so a user can tell the two apart in
// the panels. It has to run again after gTeamColor1 or gTeamColor2 has changed, as cmbTheme_Click
// does after loading a scene.
void frmAnimationPitch::TeamColorsShow()
{
    // The colour number holds red in its lowest byte and blue in the third, so 0x0000FF is red and
    // 0xFF0000 is blue. Handing it to QColor as it stands would swap the two.
    auto paint = [](QWidget* w, int bgr) {
        // At gives null for an element that is not loaded.
        if (!w)
            return;
        // The back colour fills the whole box behind the caption, whatever
        // role the style paints a button's background with.
        const QColor back(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(w->backgroundRole(), back);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    paint(chkTeam1, gTeamColor1);
    paint(chkOffSide.At(0), gTeamColor1);
    paint(chkTriangle.At(0), gTeamColor1);
    paint(optArDsp.At(0), gTeamColor1);
    paint(chkTeam2, gTeamColor2);
    paint(chkOffSide.At(1), gTeamColor2);
    paint(chkTriangle.At(1), gTeamColor2);
    paint(optArDsp.At(1), gTeamColor2);
}

// The window can become active many times, but the work is done only when gPlayerSetupBack is 1,
// which Form_Load sets.
void frmAnimationPitch::Form_Activate()
{
    if (gPlayerSetupBack != 1)
        return;
    Guarded(kUnit, [this] {
        ErrEnter(QStringLiteral("0020-"));
        TeamColorsShow();
        RefreshAllPlayers();
        // Cleared last: if a step above breaks off, the flag stays at 1 and the refresh is tried
        // again at the next activation.
        gPlayerSetupBack = 0;
    });
}

void frmAnimationPitch::Form_KeyDown(int keyCode)
{
    // Esc drops the selection and a pending facing edit.
    CancelSelectionKey(keyCode, false);
}

// The callback refills the scene combo and selects the id it is given. SceneComboBox wraps
// cmbTheme for the shared scene list, and its click function is what loads the selected scene into
// this window.
bool frmAnimationPitch::SaveChangedOnClose()
{
    return SceneRecordSaveOnBoardClose(recordTexts(), [this](const QString& sceneId) {
        SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
        ViewerFillSceneCombo(combo, sceneId);
    });
}

bool frmAnimationPitch::OpenedFromMenu() const { return gPitchViewerCaller == kMainMenuName; }

// Both timers call back into the window, so neither may tick while the board is being taken down.
void frmAnimationPitch::StopTimersOnUnload()
{
    StopPlay();
    Timer1->stop();
}

// NotSaved is the one result that holds the change of scene back; any other lets it go on.
bool frmAnimationPitch::saveChangedScene() { return SceneRecordSaveOnClose(recordTexts()) != CloseSave::NotSaved; }

// Hands SceneComboChoice three steps: offer to save the scene in hand, load the chosen one, and
// refill the list around a given scene id. The first step stops the play, since its timer would go
// on ticking behind an open question.
void frmAnimationPitch::themeChosen()
{
    // Another scene chosen by the user: a changed one is not dropped
    // without the closing question.
    SceneComboChoice(
        cmbTheme,
        [this] {
            StopPlay();
            return saveChangedScene();
        },
        [this] { cmbTheme_Click(); },
        [this](const QString& sceneId) {
            SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
            ViewerFillSceneCombo(combo, sceneId);
        });
}

void frmAnimationPitch::Command2_Click() { close(); }

// ---------------------------------------------------------------------------------------
// Scene records and help
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::cmbTheme_Click()
{
    // The play draws from the scene in hand, so it has to stop before the load replaces that
    // scene's points.
    StopPlay();
    // The index is -1 while the list is empty; there is nothing to load then and the current scene
    // stays.
    const int pos = cmbTheme->currentIndex();
    if (pos < 0)
        return;
    // The item's data is the number in the scene list. It can differ from the position in the box,
    // which lists just the entries of the selected theme.
    ViewerThemeDataLoad(static_cast<short>(cmbTheme->itemData(pos).toInt()));
    // Updating and deleting are left to the user's own scenes. Adding stays possible for any
    // scene.
    const bool own = IsOwnScene();
    btnDataProc[1]->setEnabled(own);
    btnDataProc[2]->setEnabled(own);
    // What has just been loaded counts as unchanged. The flag belongs to the scene before, so it
    // is cleared after the load and not ahead of it.
    gSceneDirty = 0;
    ApplyDisplayOptions();
    PreparePlayerImages();
    TeamColorsShow();
    if (mLoaded == 1)
        RefreshAllPlayers();
    gCurrentPoint = 0;
    if (mLoaded == 0) {
        // Readied for play at the load's end.
        LoadFramePieces();
    } else {
        // Once the window is loaded, the change of scene does all of the drawing here: the motion,
        // the pitch, both teams' markers, the frame of point 0 and the key marks, and at the end
        // the play is made ready again.
        RecalcMotion();
        RedrawPitch(Picture1->Canvas());
        ShowTeam1Markers();
        ShowTeam2Markers();
        showPoint();
        // The marks still show the key points of the scene before. They are painted by the new
        // scene's state first, and ShowKeyPosition then highlights point 0; the other way round
        // the highlight would be painted over.
        for (int i = 0; i <= gLastPoint; ++i)
            PaintKeyMarkerByState(static_cast<short>(i));
        ShowKeyPosition(0);
        readyPlay();
    }
}

// Prepares beforehand what a play needs at its ticks: the frames, the point numbers, the section
// times and the slider. It has to run again after another scene is loaded, because the number of
// points and the frames change with it. The casts are needed because the members are used here
// through their plain Qt types.
void frmAnimationPitch::readyPlay()
{
    ReadyPlayFrames();
    QStringList points;
    // The list stops at kLastPointBound even when the scene has a higher last point.
    for (int p = 0; p <= gLastPoint && p <= kLastPointBound; ++p)
        points.push_back(QString::number(p));
    if (auto* box = dynamic_cast<ReadoutEdit*>(txtPoint))
        box->DrawAhead(points);
    if (auto* pos = dynamic_cast<ReadoutLabel*>(lblCurPos))
        pos->DrawAhead(points);
    if (auto* time = dynamic_cast<ReadoutLabel*>(lblCurTime))
        time->DrawAhead(SectionTimeTexts(ReadoutLabel::kMost));
    if (auto* slider = dynamic_cast<PointSlider*>(Slider1))
        slider->DrawAhead();
}

// Returned by position, so the order counts: the question before adding, the label for the name,
// the question before deleting, and the general caption.
SceneRecordTexts frmAnimationPitch::recordTexts()
{
    return {QStringLiteral("新しい戦術分析データとして登録しますか？"), QStringLiteral("戦術分析の名称"),
            QStringLiteral("戦術分析データを削除してもよろしいですか？"), QStringLiteral("戦術分析")};
}

// The index says what is done: 0 adds, 1 updates and 2 deletes. The callback then rebuilds the
// list around the scene id it gets, and selecting that scene loads it through cmbTheme_Click.
void frmAnimationPitch::btnDataProc_Click(int index)
{
    StopPlay();
    SceneDataProc(index, recordTexts(), [this](const QString& sceneId) {
        SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
        ViewerFillSceneCombo(combo, sceneId);
    });
}

// This button is hidden when the viewer was opened from the menu, the one case in which the scene
// list is shown, so no list has to be refilled after saving.
void frmAnimationPitch::btnDataSave_Click()
{
    StopPlay();
    SceneDataSave(recordTexts());
}

void frmAnimationPitch::btnHelp_Click(int index)
{
    // Size step 1 goes with the vertical pitch. opPitch_Click puts the panel at the same place
    // with the same height, so a change to these numbers has to be made in both.
    if (gPitchView.gPitchSizeStep == 1) {
        fraHelp->setGeometry(450, 180, fraHelp->width(), 508);
        rtfSetumei->resize(rtfSetumei->width(), 6888 / gTwipsPerPixel);
    }
    HelpFrameToggle(fraHelp, index);
}

void frmAnimationPitch::cmbHelp_Click()
{
    // With no entry in the list there is no title to look up, and the text already shown stays.
    if (cmbHelp->count() == 0)
        return;
    rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey));
}

void frmAnimationPitch::lblSinshuku_Click(int index)
{
    HelpFrameResize(fraHelp, rtfSetumei, index, false);
}

// The window is hidden, not closed, so the scene and the controls live on. gGamePlayerCaller tells
// the player settings which window opened them. The play is stopped first, as its timer would
// otherwise run on in a hidden window.
void frmAnimationPitch::btnPlayer_Click()
{
    if (!forms::IsRegistered(QStringLiteral("frmGamePlayer")))
        return;
    StopPlay();
    gGamePlayerCaller = kViewerName;
    forms::Show(QStringLiteral("frmGamePlayer"));
    hide();
}

// ---------------------------------------------------------------------------------------
// Points
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::showPoint() { ShowCurrentFrame(); }

// Makes point the working point and brings the number box, the arrows and the key mark into line
// with it. The frame on the pitch does not change here; callers that move the shown point call
// showPoint as well.
void frmAnimationPitch::ShowKeyPosition(short point)
{
    gKeyPosition = point;
    ByCode([&] {
        txtPoint->setText(QString::number(point));
        // Without the blocker setValue would run UpDown1_Change, which stores the point and paints
        // the marks a second time.
        const QSignalBlocker block(UpDown1);
        UpDown1->setValue(point);
    });
    MarkWorkPoint();
}

// Moves the highlight from the mark drawn last to gKeyPosition, which has to be set before the
// call. The old mark is painted first: when both are the same point, painting it last would wipe
// the highlight out. gMarkedPoint then remembers the new place for the next move.
void frmAnimationPitch::MarkWorkPoint()
{
    PaintKeyMarkerByState(gMarkedPoint);
    MarkCurrentKeyPosition(gKeyPosition);
    gMarkedPoint = gKeyPosition;
    ShowSpaceClearButton(gKeyPosition);
}

// A click on a mark chooses the working point and nothing more; gCurrentPoint and the picture stay
// as they are.
void frmAnimationPitch::lblKeyFr1_Click(int index)
{
    gKeyPosition = static_cast<short>(index);
    ByCode([&] { txtPoint->setText(QString::number(index)); });
    MarkWorkPoint();
}

// Enter (13) and Tab (9) take the typed number over. A number that CheckTypedPoint refuses brings
// its message, the box gets resetText back, and the working point stays where it was.
void frmAnimationPitch::txtPoint_KeyDown(int keyCode)
{
    if (keyCode != 13 && keyCode != 9)
        return;
    const TypedPoint t = CheckTypedPoint(txtPoint->text());
    if (!t.ok) {
        MsgBox(t.message);
        txtPoint->setText(t.resetText);
        return;
    }
    gKeyPosition = t.point;
    MarkWorkPoint();
}

void frmAnimationPitch::txtPoint_LostFocus()
{
    TakeTypedWorkPoint(txtPoint, [this](short p) { ShowKeyPosition(p); });
}

void frmAnimationPitch::WorkPointMoved(short point) { ShowKeyPosition(point); }

// Writes the number box itself instead of calling ShowKeyPosition, which would set the arrows once
// more from within their own change.
void frmAnimationPitch::UpDown1_Change()
{
    gKeyPosition = static_cast<short>(UpDown1->value());
    ByCode([&] { txtPoint->setText(QString::number(gKeyPosition)); });
    MarkWorkPoint();
}

void frmAnimationPitch::lblCurPos_Click()
{
    LoadFramePieces();
    ClampFrameRedraw();
}

void frmAnimationPitch::lblSceneLength_Click() { lblAnime_Click(); }

// ---- Stepping -----------------------------------------------------------------------------

void frmAnimationPitch::updateStep(int delta)
{
    // Moves the shown point by delta and holds it within 0..gLastPoint. Reaching an end also stops
    // a held step: with a last point of 100, a step of +1 from 99 gives 100, sets atEnd and stops
    // Timer1, so the button can stay pressed without further redrawing.
    int p = gCurrentPoint + delta;
    bool atEnd = false;
    if (p <= 0) {
        p = 0;
        atEnd = true;
    } else if (p >= gLastPoint) {
        p = gLastPoint;
        atEnd = true;
    }
    gCurrentPoint = static_cast<short>(p);
    if (atEnd && Timer1->isActive()) {
        Timer1->stop();
        mStepDirection = 0;
    }
    showPoint();
    ShowKeyPosition(gCurrentPoint);
}

// Takes the first step at once and leaves the repeats to Timer1 until the button is released. A
// running play is stopped first, so the two do not move the point against each other.
void frmAnimationPitch::btnAnime_MouseDown(int index)
{
    ParkSpaceMarkers();
    StopPlay();
    // If the timer still runs from an earlier press, this press just ends the stepping and moves
    // nothing.
    if (Timer1->isActive()) {
        Timer1->stop();
        mStepDirection = 0;
        return;
    }
    // 0 means that no step is under way, so back becomes 1 and forward 2.
    mStepDirection = static_cast<short>(index + 1);
    int p = gCurrentPoint + (index == 0 ? -1 : 1);
    gCurrentPoint = static_cast<short>(std::clamp(p, 0, int(gLastPoint)));
    showPoint();
    ShowKeyPosition(gCurrentPoint);
    // The first repeat comes after the timer's 200 ms, so a shorter click moves exactly one point.
    Timer1->start();
}

void frmAnimationPitch::btnAnime_MouseUp(int)
{
    Timer1->stop();
    mStepDirection = 0;
}

void frmAnimationPitch::Timer1_Timer()
{
    // A direction of 0 means the stepping has ended; a tick that still arrives switches the timer
    // off and leaves the point alone.
    if (mStepDirection == 0) {
        Timer1->stop();
        return;
    }
    updateStep(mStepDirection == 1 ? -1 : 1);
}

// ---- Slider ---------------------------------------------------------------------------------

void frmAnimationPitch::Slider1_MouseDown()
{
    // Play and held stepping both end here, so during the drag the slider alone moves the point.
    StopPlay();
    // Opens Slider1_Scroll, which ignores changes of the slider while this is 0.
    gSliderDrag = 1;
    Timer1->stop();
    mStepDirection = 0;
}

void frmAnimationPitch::Slider1_Scroll()
{
    // Changes without a drag come from code that sets the slider to a point already shown. The
    // second test saves a redraw when the drag reports the point in hand.
    if (gSliderDrag == 0 || Slider1->value() == gCurrentPoint)
        return;
    if (lblPos.Exists(0) && lblPos[0]->isVisible())
        ParkSpaceMarkers();
    gCurrentPoint = static_cast<short>(Slider1->value());
    const TimePointRec& tp = gTimePoints[gCurrentPoint];
    // A point whose dt002 is set is its own edit frame; otherwise dt011 names the one to use.
    // Point 37 with dt002 = 0 and dt011 = 30 gives edit frame 30. showPlayPoint follows the same
    // rule.
    gEditFrame = tp.dt002 != 0 ? gCurrentPoint : tp.dt011;
    // While a photo is being placed the full frame is shown at each point; otherwise the drag
    // draws play frames.
    if (gPhotoPlacing == 1) {
        showPoint();
    } else {
        ScrubToPoint(*this);
        // Set to 1 just around the drawing, so that the frame is drawn as in a play. It has to go
        // back to 0 afterwards: left at 1, the next press of a play button would be taken as a
        // stop.
        gPlaying = 1;
        if (gOperationLevel > 0 && cmbSpPos->count() > 0)
            ByCode([&] { cmbSpPos->setCurrentIndex(gTimePoints[gEditFrame].dt011); });
        drawPlayFrame(0.0);
        gPlaying = 0;
    }
    ShowKeyPosition(gCurrentPoint);
}

void frmAnimationPitch::Slider1_MouseUp(short point)
{
    // The drag may have drawn play frames only, so the point where the slider was released is
    // shown once more as a full frame. EndScrub then closes what ScrubToPoint opened, after the
    // last drawing.
    gCurrentPoint = point;
    showPoint();
    ShowKeyPosition(gCurrentPoint);
    EndScrub(*this);
}

// ---- Section starts and key points ----------------------------------------------------------

void frmAnimationPitch::btnStart_Click(int index)
{
    StopPlay();
    // Button 1 looks ahead and button 0 back. A negative result means there is no section start
    // that way, and the shown point stays.
    const short p = index == 1 ? NextSectionStart(gCurrentPoint) : PrevSectionStart(gCurrentPoint);
    if (p >= 0)
        gCurrentPoint = p;
    ShowKeyPosition(gCurrentPoint);
    showPoint();
}

// Buttons 3 and 4 go to the key point before and after the shown point. Buttons 0, 1 and 2 work on
// the number typed in txtPoint instead: the first two register it as a key point, the last removes
// it. A refused number brings its message and changes no key point.
void frmAnimationPitch::btnKeyFr_Click(int index)
{
    StopPlay();
    auto repaintOld = [] {
        PaintKeyMarkerByState(gMarkedPoint);
    };
    switch (index) {
    case 3:
        // Nothing lies before point 0.
        if (gCurrentPoint == 0)
            return;
        repaintOld();
        gCurrentPoint = PrevKeyPoint(gCurrentPoint);
        showPoint();
        ShowKeyPosition(gCurrentPoint);
        return;
    case 4: {
        const short p = NextKeyPoint(gCurrentPoint);
        // A negative result means that no key point follows, so the shown point and the marks
        // stay.
        if (p < 0)
            return;
        gCurrentPoint = p;
        repaintOld();
        showPoint();
        ShowKeyPosition(gCurrentPoint);
        return;
    }
    case 0:
    case 1: {
        const TypedPoint t = CheckTypedPoint(txtPoint->text());
        if (!t.ok) {
            MsgBox(t.message);
            txtPoint->setText(t.resetText);
            return;
        }
        // The flag is true for button 0, whose caption stands for a starting point, and false for
        // the plain setting button.
        RegisterKeyPoint(t.point, index == 0);
        return;
    }
    case 2: {
        const TypedPoint t = CheckTypedPoint(txtPoint->text());
        if (!t.ok) {
            MsgBox(t.message);
            txtPoint->setText(t.resetText);
            return;
        }
        UnregisterKeyPoint(t.point);
        return;
    }
    default:
        return;
    }
}

// ---- Play --------------------------------------------------------------------------------------

bool frmAnimationPitch::IsPlaying() const { return m_playTimer->isActive(); }

// Starts a play, or stops the one that runs, so the same button serves for both. Before the start
// the panels and space markers that would lie over the picture are put away, the timing is
// calculated, and the starting point is chosen and shown.
void frmAnimationPitch::btnPlay_Click(int index)
{
    if (gPlaying == 1 || IsPlaying()) {
        StopPlay();
        return;
    }
    if (fraBall)
        fraBall->hide();
    fraInfo->hide();
    ParkSpaceMarkers();
    PaintKeyMarkerByState(gCurrentPoint);
    CalcSceneTiming();
    // Playing again goes straight to the start of the section and skips ChoosePlayStart, so it
    // cannot end in a mere jump.
    if (index == 1) {
        gCurrentPoint = gSectionStart;
    } else {
        const PlayStartChoice c = ChoosePlayStart();
        // Nothing leaves without a play. Jump below just shows the chosen point and returns, so it
        // takes another press to start playing from there.
        if (c.kind == PlayStartChoice::Nothing)
            return;
        if (c.kind == PlayStartChoice::Jump) {
            gCurrentPoint = c.point;
            showPoint();
            ShowKeyPosition(gCurrentPoint);
            return;
        }
    }
    showPoint();
    // The frames of the play draw the triangles of each instant over the
    // pitch picture, so the picture under them is drawn without triangles.
    if (gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1)
        RedrawPitchPlain(Picture1->Canvas());
    else if (gPhotoMode != 1)
        RedrawPitch(Picture1->Canvas());
    // From here the ticks of m_playTimer carry the play on through PlayTick. The starting point
    // and the picture under the frames have to be ready by now.
    BeginScenePlay(*this, btnPlay, m_play, m_playTimer);
}

void frmAnimationPitch::drawPlayFrame(double f) { DrawPlayFrame(f); }

// A false result from ScenePlayTick means the play has run out, and it is ended here. The timer's
// connection in wire covers the other case, a tick that fails. The lambda lets the shared play
// code report the point it has reached back to this window.
void frmAnimationPitch::PlayTick()
{
    if (!ScenePlayTick(*this, m_play, [this](short r) { showPlayPoint(r); }))
        endPlay();
}

// The play's lighter counterpart of ShowKeyPosition: it moves the read-outs, the edit frame, the
// key mark and the slider to point r. It leaves the pieces on the pitch alone, since the play
// draws them itself.
void frmAnimationPitch::showPlayPoint(short r)
{
    ByCode([&] { txtPoint->setText(QString::number(r)); });
    const TimePointRec& tp = gTimePoints[r];
    gEditFrame = tp.dt002 != 0 ? r : tp.dt011;
    lblCurPos->setText(QString::number(r));
    if (gOperationLevel > 0 && cmbSpPos->count() > 0)
        ByCode([&] { cmbSpPos->setCurrentIndex(gTimePoints[gEditFrame].dt011); });
    // Old mark first, then the new one, for the same reason as in MarkWorkPoint.
    PaintKeyMarkerByState(gMarkedPoint);
    MarkCurrentKeyPosition(r);
    gKeyPosition = r;
    gMarkedPoint = r;
    // Keeps the slider from reporting the play's own moves, which would call Slider1_Scroll at
    // each point.
    const QSignalBlocker block(Slider1);
    Slider1->setValue(r);
}

// Breaks a play off. Handlers that change the scene, the point or the view call it first, without
// asking whether a play is running.
void frmAnimationPitch::StopPlay() { StopScenePlay(*this, btnPlay, m_playTimer); }

// Closes a play that has run out or failed; a stop asked for by the user goes through StopPlay
// instead.
void frmAnimationPitch::endPlay() { EndScenePlay(*this, btnPlay, m_playTimer); }

// ---------------------------------------------------------------------------------------
// Pitch view and display
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::ScrollChanged() { ScrollPitchAndKeep(*this); }

void frmAnimationPitch::opPitch_Click()
{
    // During the load Form_Load sets the orientation itself, and the pitch is not ready to be
    // resized.
    if (mLoaded != 1)
        return;
    StopPlay();
    // Horizontal goes with size step 2 and a closed help panel, vertical with step 1 and the help
    // open at x 450. The position read-out is moved to suit the width of the pitch.
    const bool horizontal = opPitch[0]->isChecked();
    if (horizontal) {
        gPitchView.gPitchSizeStep = 2;
        fraCursor->move(430, fraCursor->y());
        fraHelp->hide();
    } else {
        gPitchView.gPitchSizeStep = 1;
        fraCursor->move(170, fraCursor->y());
        fraHelp->setGeometry(450, 180, fraHelp->width(), 508);
        fraHelp->show();
        rtfSetumei->resize(rtfSetumei->width(), 6888 / gTwipsPerPixel);
    }
    // Brings the size bar and the other pair of orientation buttons into line under ByCode; the
    // pitch itself is resized once, by the call below.
    ByCode([&] {
        hsPitchSize->setValue(gPitchView.gPitchSizeStep);
        optPitch[horizontal ? 0 : 1]->setChecked(true);
    });
    ResizePitchView(Picture1, VScroll1, HScroll1, gPitchView.gPitchSizeStep, 148, kVisiblePitchWidth,
                    kVisiblePitchHeight, horizontal);
}

void frmAnimationPitch::cmbPitchType_Click()
{
    // The name goes into the shared state for drawing and into the scene header, from where
    // FormPrepare reads it when a scene is opened.
    gPitchName = Trim(cmbPitchType->currentText());
    gSceneHeader.dt043 = gPitchName;
    // A selection made while the window loads is no change by the user, so it does not mark the
    // scene as changed.
    if (mLoaded != 1)
        return;
    // The pitch drawing travels with the scene.
    gSceneDirty = 1;
    HideCorrespondenceMarks();
    RedrawPitch(Picture1->Canvas());
}

void frmAnimationPitch::cmbShiba_Click()
{
    // The position in the list is the width setting: 0 narrow, 1 normal, 2 wide. An empty
    // selection (-1) counts as 0.
    gStripeWidth = static_cast<short>(std::max(0, cmbShiba->currentIndex()));
    RedrawPitch(Picture1->Canvas());
}

void frmAnimationPitch::cmbZukei_Click()
{
    // The box works as a list of commands: the chosen mark is drawn at once and the box returns to
    // entry 0. An entry without text draws nothing.
    const QString mark = Trim(cmbZukei->currentText());
    if (!mark.isEmpty())
        DrawPitchMarks(Picture1->Canvas(), mark);
    ByCode([&] { cmbZukei->setCurrentIndex(0); });
}

// Changing ends takes two values together, the mirroring from left to right and the half turn, so
// they have to be set as a pair.
void frmAnimationPitch::chkChange_Click()
{
    if (chkChange->isChecked()) {
        gPitchView.gMirrorLR = -1;
        gPitchView.gHalfTurn = 1;
    } else {
        gPitchView.gMirrorLR = 1;
        gPitchView.gHalfTurn = 0;
    }
    // The two view values are taken over even when code ticks the box; just the drawing is left to
    // the code that did it. The screen positions are calculated from the new view before the
    // markers are built on them.
    if (gControlSetByCode != 1) {
        RedrawPitch(Picture1->Canvas());
        CalcScreenPositions();
        BuildMarkers();
    }
    // The handler uses the flag up, so code that ticks the box again has to set it anew.
    gControlSetByCode = 0;
}

void frmAnimationPitch::chkLR_Click()
{
    // Unlike chkChange_Click, a change made by code is passed over as a whole here: the view
    // values stay as they were and the flag is not cleared.
    if (gControlSetByCode == 1)
        return;
    const short sign = chkLR->isChecked() ? -1 : 1;
    // A mirrored pitch has to mirror the way the players face as well, so both take the same sign.
    gPitchView.gMirrorUD = sign;
    gPitchView.gFacingSign = sign;
    RedrawPitch(Picture1->Canvas());
    CalcScreenPositions();
    BuildMarkers();
}

void frmAnimationPitch::cmbDisp_Click()
{
    const int index = cmbDisp->currentIndex();
    // Choosing the style in force again rebuilds nothing. A new style is stored even when code
    // sets it, but the markers are then left to that code.
    if (index >= 0 && index != gMarkerStyle) {
        gMarkerStyle = static_cast<short>(index);
        if (gControlSetByCode != 1)
            RebuildMarkers();
    }
    gControlSetByCode = 0;
}

void frmAnimationPitch::cmbSize_Click()
{
    // A change made by code uses up the flag and leaves the size setting alone.
    if (gControlSetByCode == 1) {
        gControlSetByCode = 0;
        return;
    }
    const int index = cmbSize->currentIndex();
    if (index < 0)
        return;
    if (!CheckAngleEditing()) {
        // The size stays: the box shows the choice in force again.
        ByCode([&] { cmbSize->setCurrentIndex(gMarkerSizeChoice); });
        return;
    }
    gMarkerSizeChoice = static_cast<short>(index);
    // Entry 0 leaves the class to SetMarkerSizeClass, which replaces the -1 stored here for it.
    // The entries from 1 on name a class directly, so entry 3 gives class 2.
    gMarkerSizeClass = static_cast<short>(index - 1);
    if (index == 0)
        SetMarkerSizeClass();
    BuildMarkers();
}

void frmAnimationPitch::cmbKubun1_Click()
{
    // The threshold decides which players of team 1 are shown. The defence, view and link lines
    // run between players, so they are shown anew after the markers. The value is stored before
    // the test, so a change made by code takes effect at the next drawing.
    gDisplayThreshold1 = static_cast<short>(std::max(0, cmbKubun1->currentIndex()));
    if (gControlSetByCode != 1) {
        ShowTeam1Markers();
        ShowDefenseLine();
        ShowViewLine();
        ShowLinkLines();
    }
    gControlSetByCode = 0;
}

// Does for team 2 what cmbKubun1_Click does for team 1, with the same order of markers before
// lines.
void frmAnimationPitch::cmbKubun2_Click()
{
    gDisplayThreshold2 = static_cast<short>(std::max(0, cmbKubun2->currentIndex()));
    if (gControlSetByCode != 1) {
        ShowTeam2Markers();
        ShowDefenseLine();
        ShowViewLine();
        ShowLinkLines();
    }
    gControlSetByCode = 0;
}

// Called after a team has been switched on or off. The markers of that team come first, since the
// lines, areas and coach label that follow depend on which players are on the pitch. Both team
// boxes use it, so a new overlay tied to the players needs its refresh added here.
void frmAnimationPitch::refreshTeamOverlays(int team)
{
    if (team == 1)
        ShowTeam1Markers();
    else
        ShowTeam2Markers();
    ShowDefenseLine();
    ShowViewLine();
    ShowLinkLines();
    ShowCompactAreas();
    ShowOffsideLines(linOffSide.At(0), linOffSide.At(1));
    // The triangles belong to the pitch picture, not to the overlay lines, so hiding a team needs
    // the picture drawn again too.
    RedrawPitch(Picture1->Canvas());
    CoachLabelVisible(lblCoach);
}

void frmAnimationPitch::chkTeam1_Click()
{
    gShowTeam1 = chkTeam1->isChecked() ? 1 : 0;
    refreshTeamOverlays(1);
}

void frmAnimationPitch::chkTeam2_Click()
{
    gShowTeam2 = chkTeam2->isChecked() ? 1 : 0;
    refreshTeamOverlays(2);
}

// ---------------------------------------------------------------------------------------
// Overlay panels
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnLine_Click(int index)
{
    // Button 0 opens the panel, 1 closes it and 2 stores the switches. Closing passes nothing on
    // to the display flags.
    switch (index) {
    case 0:
        // At the left edge of the pitch, below the bars; fetched there again
        // when it is open already, and the read-out beside it.
        OpenPanelAt(fraDisp, QPoint(0, 0));
        KeepReadoutClear();
        break;
    case 1:
        fraDisp->hide();
        break;
    // The boxes are read by Ticked, so an offside or triangle box that is not loaded is stored as
    // off.
    case 2: {
        SetDisplayFlag(1, Ticked(chkDefDsp));
        SetDisplayFlag(2, Ticked(chkViewDsp));
        const bool offside[2] = {Ticked(chkOffSide.At(0)), Ticked(chkOffSide.At(1))};
        StoreAnalysisLineSwitches(offside, Ticked(chkTriangle.At(0)), Ticked(chkTriangle.At(1)), Ticked(chkShoot));
        break;
    }
    default:
        break;
    }
}

void frmAnimationPitch::btnFraArea_Click(int index)
{
    AreaPanelButton(fraArea, Ticked(chkRectangle), index, QPoint(0, 4));
}

void frmAnimationPitch::btnFraLink_Click(int index)
{
    // The button's index goes on as the command: 0 from the tool bar, 1 from the closing button in
    // the panel. The panel may have been dragged, so its place is checked afterwards.
    ToggleFrame(fraLink, static_cast<short>(index));
    KeepOverPitch(fraLink);
}

void frmAnimationPitch::btnFraSpace_Click(int index)
{
    // Button 0 fetches the panel back to its corner and raises it, also when it is open already.
    // The other button closes it and gives up the selected space together with its markers.
    if (index == 0) {
        fraSpace->move(0, 0);
        KeepOverPitch(fraSpace);
        fraSpace->raise();
        fraSpace->show();
        return;
    }
    // 0 to 4 are the five spaces of the panel; any other value means none is selected and there is
    // no button to untick.
    if (gSelectedSpace >= 0 && gSelectedSpace < 5)
        ByCode([&] {
            QRadioButton* o = optSpace[gSelectedSpace];
            // Qt does not let the ticked button of an exclusive group be unticked, so the rule is
            // lifted for the moment and put back at once.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        });
    fraSpace->hide();
    btnSpace[1]->hide();
    ParkSpaceMarkers();
    // Lies outside 0..4, so closing once more finds nothing selected.
    gSelectedSpace = -3;
}

void frmAnimationPitch::updArTate_Change(bool up)
{
    // Counts by 1 and stops at 1: 40 goes down to 39, while 1.5 becomes 1, since 0.5 would be
    // below the limit. Upwards there is no limit here.
    const double v = Val(txtArTate->text());
    if (up)
        txtArTate->setText(DoubleToText(v + 1));
    else
        txtArTate->setText(v - 1 >= 1 ? DoubleToText(v - 1) : QStringLiteral("1"));
}

// Same steps and same lower limit as updArTate_Change, for the width.
void frmAnimationPitch::updArYoko_Change(bool up)
{
    const double v = Val(txtArYoko->text());
    if (up)
        txtArYoko->setText(DoubleToText(v + 1));
    else
        txtArYoko->setText(v - 1 >= 1 ? DoubleToText(v - 1) : QStringLiteral("1"));
}

// ---------------------------------------------------------------------------------------
// Mouse and keys of single controls
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::MarkerElementLoaded(int team, int index)
{
    // Connects one player's markers as they are loaded, so players added after wire has run get
    // their mouse handling too. team is 1 or 2; any other value is treated as 2 in the choices
    // below.
    ConnectPlayerMarker(this, team, index);
    // A player can be drawn as any of three kinds of marker. The read-out is connected to each one
    // that exists, so it goes on working when the marker style changes.
    ReadOutOverPiece(this, (team == 1 ? imgPly1 : imgPly2).At(index));
    ReadOutOverPiece(this, (team == 1 ? picPly1 : picPly2).At(index));
    ReadOutOverPiece(this, (team == 1 ? lblPly1 : lblPly2).At(index));
    m_pieceMoves.WatchPlayer(this, team, index);
}

bool frmAnimationPitch::eventFilter(QObject* watched, QEvent* event)
{
    // Offers the event first to the shared handling of slider and number box, then to the labels
    // that act as buttons, and last to the panels that can be dragged. Returning true ends the
    // event there; what nobody uses goes on to the base class.
    const SliderPointHandlers sliderPoint{
        [this] { Slider1_MouseDown(); }, [this](short point) { Slider1_MouseUp(point); },
        [this](int keyCode) { txtPoint_KeyDown(keyCode); }, [this] { txtPoint_LostFocus(); }};
    // An empty result means the event was not meant for the slider or the box. A filled one is the
    // answer to return, which may also be false.
    if (const auto used = SliderPointEvent(watched, event, Slider1, txtPoint, kUnit, sliderPoint))
        return *used;
    const QEvent::Type type = event->type();
    // These labels have no click signal, so the release of the mouse button counts as the click.
    if (type == QEvent::MouseButtonRelease) {
        if (watched == lblCurPos) {
            Guarded(kUnit, [this] { lblCurPos_Click(); });
            return true;
        }
        if (watched == lblSceneLength || watched == lblAnime) {
            Guarded(kUnit, [this] { lblAnime_Click(); });
            return true;
        }
        if (watched == lblCoach) {
            lblCoach_Click();
            return true;
        }
        for (int i = 0; i < 2; ++i) {
            if (watched == lblSinshuku[i]) {
                lblSinshuku_Click(i);
                return true;
            }
        }
        // At(i) is null for an index that is not loaded and then matches nothing, so gaps do no
        // harm.
        for (int i = 0; i <= lblKeyFr1.UBound(); ++i) {
            if (watched == lblKeyFr1.At(i)) {
                Guarded(kUnit, [this, i] { lblKeyFr1_Click(i); });
                return true;
            }
        }
    }
    // Draggable panels.
    for (QFrame* f : {fraArea, fraCursor, fraDisp, fraDraw, fraInfo, fraLink, fraSpace, fraHelp, fraData, fraCoach, fraAnime,
                      fraMove}) {
        // Stands outside the release test above because a drag is made of press, move and release,
        // and FrameDragEvent has to see them all.
        if (watched == f && FrameDragEvent(f, event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv
