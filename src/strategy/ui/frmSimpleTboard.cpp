/*
 * Runs the strategy board window: it builds and connects the controls, loads a diagram, and turns
 * clicks into changes of the current tactic and placement. Handlers call the window-free functions
 * of the same names in kv, which change the shared globals (gTacticNo, gStartPoint, gBoardPoint,
 * gCurrentPoint), and then bring buttons, marker and pitch into line with them. Playing a step
 * swaps the pitch picture for a second surface drawn from a timer until endPlay swaps them back.
 * Many handlers return at once during play, since they would move the point under the running
 * step.
 */
#include "strategy/ui/frmSimpleTboard.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "app/TextHelpers.h"
#include "app/ui/HelpPanel.h"
#include "board/BoardState.h"
#include "board/BoardStepCopy.h"
#include "board/PieceWork.h"
#include "board/PointRefresh.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/BoardWork.h"
#include "board/ui/PositionReadout.h"
#include "board/ui/Markers.h"
#include "board/ui/Overlays.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PitchViewport.h"
#include "board/ui/PicturePanel.h"
#include "board/ui/PiecePanels.h"
#include "board/ui/SceneRecords.h"
#include "board/ui/ShowFrame.h"
#include "board/SceneFrame.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/FrameState.h"
#include "render/MarkerState.h"
#include "render/PitchDraw.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/Motion.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "store/SceneLoad.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"
#include "store/ThemeState.h"
#include "strategy/TboardList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace kv {

using namespace controls;

namespace {

const QString kUnit = QStringLiteral("f0310-");
const QString kName = QStringLiteral("frmSimpleTboard");
const QString kListName = QStringLiteral("frmTboardCtrl");
const QString kPlayerSetup = QStringLiteral("frmGamePlayer");
// The placement row inside fraSlider, in twips.
constexpr int kRowTop = 420;
// In twips: the placement button starts at 420 - 315 - 15 = 90 and is 300 high, so it ends at 390
// and leaves 30 above the set and clear buttons at 420.
constexpr int kButtonHeight = 315;
constexpr int kButtonWidth = 840;

QLineEdit* Text(QWidget* parent, const QString& name, const QRect& r)
{
    return Placed(new QLineEdit(parent), name, r);
}

// Labels and push buttons take their background from different palette roles, so the colour goes
// into Window, Button and the widget's own role. Without autoFillBackground a label would not
// paint it.
void Paint(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    p.setColor(w->backgroundRole(), color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

frmSimpleTboard::frmSimpleTboard(QWidget* parent)
    : BoardWindow(parent, kName, QStringLiteral("作戦図"), kListName, false)
{
    // The order is fixed: wire connects controls that build creates, and Form_Load sets values in
    // controls that are already connected. That is why handlers test gControlSetByCode and
    // Form_Load's helpers use ByCode.
    build();
    wire();
    Form_Load();
}

frmSimpleTboard::~frmSimpleTboard() = default;

void frmSimpleTboard::SetPlayClockForTest(std::function<long long()> clock) { m_play.SetClock(std::move(clock)); }

// Gives 0 for a button that does not exist yet, so the marker can be placed before FormPrepare has
// created buttons 1 to 9.
int frmSimpleTboard::PlacementLeft(int k) const { return btnKeyFr.At(k) ? btnKeyFr[k]->x() : 0; }

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::build()
{
    QWidget* form = this;
    setFixedSize(kBoardFormWidth, kBoardFormHeight);
    forms::PlaceTopLeft(this);

    // Top strip: hint, tactic settings and end.
    lblHelp = Label(form, QStringLiteral("lblHelp"), QString(), {4, 0, 856, 28});
    lblHelp->setWordWrap(true);
    QFont small = lblHelp->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    lblHelp->setFont(small);
    // In the paired arrays btnfraAnime, btnfraInfo and btnHelp, element 0 lies on the board and
    // opens the panel, while element 1 lies inside the panel and closes it.
    btnfraAnime.Load(0, Button(form, Indexed("btnfraAnime", 0), QStringLiteral("作戦設定"), {866, 2, 76, 24}));
    btnEnd = Button(form, QStringLiteral("btnEnd"), QStringLiteral("終了"), {946, 2, 74, 24});

    // Scene choice of theme-list mode.
    fraTheme = Panel(form, QStringLiteral("fraTheme"), {12, 0, 840, 28});
    Label10 = Label(fraTheme, QStringLiteral("Label10"), QStringLiteral("作戦図選択"), {4, 4, 70, 20});
    cmbTheme = Placed(new QComboBox(fraTheme), QStringLiteral("cmbTheme"), {76, 2, 220, 24});
    txtThemeInfo = Text(fraTheme, QStringLiteral("txtInfo"), {300, 2, 380, 24});
    txtThemeInfo->setText(QStringLiteral("左のデータ選択のプルダウンをクリックして、データを選択してください。"));
    const char* procCaptions[3] = {"追加", "更新", "削除"};
    for (int i = 0; i < 3; ++i) {
        btnDataProc.Load(i, Button(fraTheme, Indexed("btnDataProc", i), QString::fromUtf8(procCaptions[i]),
                                   {684 + 50 * i, 2, 48, 24}));
    }

    // Tactic choice.
    Frame3 = Panel(form, QStringLiteral("Frame3"), {0, 28, 826, 34}, true);
    Label3 = Label(Frame3, QStringLiteral("Label3"), QStringLiteral("作戦選択"), {4, 7, 60, 20});
    const char* numbers[10] = {"１", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int n = 0; n < 10; ++n) {
        // The labels stand 28 pixels apart and are 26 wide, so label 9 runs from 318 to 344 and
        // stays clear of Label1 at 350.
        auto* l = Label(Frame3, Indexed("lblTactics", n), QString::fromUtf8(numbers[n]), {66 + 28 * n, 5, 26, 24});
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setCursor(Qt::PointingHandCursor);
        // Labels start in the colour of a tactic that is not current; TacticsSelect paints the
        // chosen one red later.
        Paint(l, kLeftTacticColor);
        lblTactics.Load(n, l);
    }
    Label1 = Label(Frame3, QStringLiteral("Label1"), QStringLiteral("作戦 １"), {350, 7, 56, 20});
    lblScene = Label(Frame3, QStringLiteral("lblScene"), QString(), {408, 7, 220, 20});
    btnCopy = Button(Frame3, QStringLiteral("btnCopy"), QStringLiteral("コピー"), {632, 4, 60, 26});
    btnDataSave = Button(Frame3, QStringLiteral("btnDataSave"), QStringLiteral("保存"), {696, 4, 56, 26});
    btnHelp.Load(0, Button(Frame3, Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), {756, 4, 66, 26}));

    // Player display.
    fraPlayerDisp = Panel(form, QStringLiteral("fraPlayerDisp"), {830, 28, 190, 44});
    lblDisp = Label(fraPlayerDisp, QStringLiteral("lblDisp"), QStringLiteral("選手表示"), {4, 3, 56, 18});
    cmbDisp = Placed(new QComboBox(fraPlayerDisp), QStringLiteral("cmbDisp"), {62, 1, 124, 21});
    Label11 = Label(fraPlayerDisp, QStringLiteral("Label11"), QStringLiteral("大きさ"), {4, 24, 44, 18});
    cmbSize = Placed(new QComboBox(fraPlayerDisp), QStringLiteral("cmbSize"), {50, 22, 56, 21});
    btnPlayer = Button(fraPlayerDisp, QStringLiteral("btnPlayer"), QStringLiteral("選手設定"), {110, 22, 76, 21});

    // Teams and pitch.
    fraTeamPitch = Panel(form, QStringLiteral("fraTeamPitch"), {0, 62, 560, 34});
    chkTeam1 = Placed(new QCheckBox(QStringLiteral("Team1表示"), fraTeamPitch), QStringLiteral("chkTeam1"), {4, 6, 96, 22});
    chkTeam2 = Placed(new QCheckBox(QStringLiteral("Team2表示"), fraTeamPitch), QStringLiteral("chkTeam2"), {104, 6, 96, 22});
    chkTeam1->setChecked(true);
    chkTeam2->setChecked(true);
    optPitch.Load(0, Placed(new QRadioButton(QStringLiteral("横"), fraTeamPitch), Indexed("optPitch", 0), {210, 6, 48, 22}));
    optPitch.Load(1, Placed(new QRadioButton(QStringLiteral("縦"), fraTeamPitch), Indexed("optPitch", 1), {260, 6, 48, 22}));
    hsPitchSize = Named(new QScrollBar(Qt::Horizontal, fraTeamPitch), QStringLiteral("hsPitchSize"));
    hsPitchSize->setGeometry(316, 9, 90, 17);
    // Range and value are set before wire connects valueChanged, so the starting size does not
    // trigger a change of pitch orientation.
    hsPitchSize->setRange(1, 6);
    hsPitchSize->setValue(2);
    Label(fraTeamPitch, QStringLiteral("Label24"), QStringLiteral("小　サイズ　大"), {410, 8, 110, 20});

    // Play.
    Frame1 = Panel(form, QStringLiteral("Frame1"), {0, 96, 164, 52});
    btnPlay = Button(Frame1, QStringLiteral("btnPlay"), QStringLiteral("プレイ"), {4, 3, 60, 22});
    btnKeyFr3.Load(0, Button(Frame1, Indexed("btnKeyFr3", 0), QStringLiteral("◀"), {68, 3, 30, 22}));
    btnKeyFr3.Load(1, Button(Frame1, Indexed("btnKeyFr3", 1), QStringLiteral("▶"), {100, 3, 30, 22}));
    Label6 = Label(Frame1, QStringLiteral("Label6"), QStringLiteral("プレイ時間"), {4, 28, 56, 20});
    Label6->setFont(small);
    lblSceneLength = Label(Frame1, QStringLiteral("lblSceneLength"), QStringLiteral("1秒"), {60, 28, 40, 20});
    btnfraInfo.Load(0, Button(Frame1, Indexed("btnfraInfo", 0), QStringLiteral("作戦説明"), {100, 27, 62, 22}));
    btnfraInfo[0]->setFont(small);

    // Placement row.
    fraSlider = Panel(form, QStringLiteral("fraSlider"), {164, 96, 860, 52}, true);
    LinePos = Named(new LineControl(fraSlider), QStringLiteral("LinePos"));
    lblTimePos = Label(fraSlider, QStringLiteral("lblTimePos"), QString(), {8, 26, 56, 2});
    Paint(lblTimePos, QColor(255, 0, 0));
    // Element 0 of the placement buttons is made here, elements 1 to 9 in FormPrepare, which also
    // gives element 0 its final place. The clear button of element 0 stays hidden because
    // PlacementClear takes placements 1 to 9.
    btnKeyFr.Load(0, Button(fraSlider, Indexed("btnKeyFr", 0), QStringLiteral("配置１"), {8, 6, 56, 20}));
    btnKeyFr1.Load(0, Button(fraSlider, Indexed("btnKeyFr1", 0), QStringLiteral("設定"), {8, 28, 56, 21}));
    btnKeyFr2.Load(0, Button(fraSlider, Indexed("btnKeyFr2", 0), QStringLiteral("消"), {36, 28, 28, 21}));
    btnKeyFr2[0]->hide();
    lblLine = Label(fraSlider, QStringLiteral("lblLine"), QStringLiteral("線の幅"), {784, 4, 70, 20});
    cmbLine = Placed(new QComboBox(fraSlider), QStringLiteral("cmbLine"), {784, 25, 70, 22});

    // Pitch picture and play surface, in their viewport, and the view controls.
    picViewport = Named(new PitchViewport(form), QStringLiteral("picViewport"));
    // Picture1 and picPitch are both children of the viewport, so they share one coordinate system
    // and picPitch can take over Picture1's geometry unchanged when a step is played.
    picViewport->setGeometry(0, gPictureTop, kVisiblePitchWidth, kVisiblePitchHeight);
    Picture1 = Named(new PictureBox(picViewport), QStringLiteral("Picture1"));
    Picture1->SetPictureSize(kVisiblePitchWidth, kVisiblePitchHeight);
    Picture1->move(0, 0);
    Picture1->Canvas().SetBackColor(QColor(0, 0xC0, 0));
    picPitch = Named(new PictureBox(picViewport), QStringLiteral("picPitch"));
    picPitch->hide();
    Picture2 = Named(new PictureBox(form), QStringLiteral("Picture2"));
    Picture2->hide();
    HScroll1 = Named(new QScrollBar(Qt::Horizontal, form), QStringLiteral("HScroll1"));
    HScroll1->setGeometry(0, gPictureTop + kVisiblePitchHeight, kVisiblePitchWidth, 17);
    VScroll1 = Named(new QScrollBar(Qt::Vertical, form), QStringLiteral("VScroll1"));
    VScroll1->setGeometry(kVisiblePitchWidth, gPictureTop, kBoardFormWidth - kVisiblePitchWidth, kVisiblePitchHeight);
    // Both bars start in the middle of their range and hidden. Their values are set before the
    // scroll handler is connected, so no scrolling happens here.
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(1, 100);
        bar->setSingleStep(20);
        bar->setPageStep(20);
        bar->setValue(50);
        bar->hide();
    }

    // The pointer's position: shown once the pointer has crossed the pitch,
    // never as an empty box.
    BuildPositionReadout(form, this, {405, 148, 200, 24}, {4, 2, 90, 20}, {100, 2, 90, 20});

    // Help panel.
    fraHelp = Panel(form, QStringLiteral("fraHelp"), {450, 180, 300, 508});
    Label(fraHelp, QStringLiteral("Label25"), QStringLiteral("項目選択"), {4, 6, 56, 20});
    cmbHelp = Placed(new QComboBox(fraHelp), QStringLiteral("cmbHelp"), {60, 4, 150, 24});
    btnHelp.Load(1, Button(fraHelp, Indexed("btnHelp", 1), QStringLiteral("消す"), {212, 4, 44, 24}));
    lblSinshuku.Load(0, Label(fraHelp, Indexed("lblSinshuku", 0), QStringLiteral("伸"), {258, 8, 18, 18}));
    lblSinshuku.Load(1, Label(fraHelp, Indexed("lblSinshuku", 1), QStringLiteral("縮"), {278, 8, 18, 18}));
    rtfSetumei = Named(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"));
    rtfSetumei->setGeometry(4, 32, 290, 470);
    rtfSetumei->setReadOnly(true);

    // Tactic settings.
    fraAnime = Panel(form, QStringLiteral("fraAnime"), {2, 4, 440, 150});
    Label(fraAnime, QStringLiteral("lblAnimeHead"), QStringLiteral("作戦の設定"), {8, 4, 200, 20});
    Label(fraAnime, QStringLiteral("Label17"), QStringLiteral("作戦名"), {8, 30, 60, 20});
    txtTimeExp1 = Text(fraAnime, QStringLiteral("txtTimeExp1"), {76, 28, 356, 22});
    Label(fraAnime, QStringLiteral("Label16"), QStringLiteral("課題"), {8, 56, 60, 20});
    txtTimeExp2 = Text(fraAnime, QStringLiteral("txtTimeExp2"), {76, 54, 356, 22});
    Label(fraAnime, QStringLiteral("Label19"), QStringLiteral("プレイ時間"), {8, 82, 66, 20});
    txtTimeTime3 = Text(fraAnime, QStringLiteral("txtTimeTime3"), {76, 80, 60, 22});
    txtTimeTime3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label(fraAnime, QStringLiteral("Label20"), QStringLiteral("秒"), {140, 82, 20, 20});
    Command5 = Button(fraAnime, QStringLiteral("Command5"), QStringLiteral("設定"), {300, 78, 62, 26});
    btnfraAnime.Load(1, Button(fraAnime, Indexed("btnfraAnime", 1), QStringLiteral("閉じる"), {368, 78, 64, 26}));
    lblScenePanelNote = Label(fraAnime, QStringLiteral("Label4"),
                              QStringLiteral("作戦名、課題、プレイ時間の変更をデータベースに登録するには、作戦図の終了前に保存・更新ボタンをクリックしてください。"),
                              {8, 108, 424, 38});
    lblScenePanelNote->setWordWrap(true);
    lblScenePanelNote->setFont(small);

    // Placement texts.
    fraInfo = Panel(form, QStringLiteral("fraInfo"), {2, 0, 440, 258});
    Label(fraInfo, QStringLiteral("lblInfoHead"), QStringLiteral("作戦説明"), {8, 4, 200, 20});
    // The array holds the addresses of the members, so the loop creates the boxes and stores them
    // in txtInfo1 to txtInfo8. The limit of 40 characters matches the width to which btnInfo_Click
    // pads the note lines.
    QLineEdit** infos[8] = {&txtInfo1, &txtInfo2, &txtInfo3, &txtInfo4, &txtInfo5, &txtInfo6, &txtInfo7, &txtInfo8};
    for (int i = 0; i < 8; ++i) {
        *infos[i] = Text(fraInfo, QStringLiteral("txtInfo%1").arg(i + 1), {8, 28 + 26 * i, 424, 22});
        (*infos[i])->setMaxLength(40);
    }
    // The sum gives y = 230, level with the close button beside it.
    btnInfo = Button(fraInfo, QStringLiteral("btnInfo"), QStringLiteral("設定"), {300, 238 - 10 + 2, 62, 24});
    btnfraInfo.Load(1, Button(fraInfo, Indexed("btnfraInfo", 1), QStringLiteral("閉じる"), {368, 230, 64, 24}));

    // Piece markers, children of the pitch picture.
    imgBall = Named(new PieceImage(Picture1), QStringLiteral("imgBall"));
    imgBall->resize(12, 12);
    imgPly1.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly1", 0)));
    imgPly2.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly2", 0)));
    imgPly1[0]->resize(5, 10);
    imgPly2[0]->resize(5, 10);
    for (int t = 1; t <= 2; ++t) {
        auto* p = new PictureBox(Picture1);
        p->setObjectName(Indexed(t == 1 ? "picPly1" : "picPly2", 0));
        p->SetPictureSize(17, 17);
        p->Canvas().SetBackColor(QColor(255, 255, 255));
        p->Canvas().FillStyle = PictureCanvas::FillSolid;
        p->Canvas().ForeColor = QColor(0, 0, 0);
        (t == 1 ? picPly1 : picPly2).Load(0, p);
    }
    lblPly1.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly1", 0)));
    lblPly2.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly2", 0)));
    lblPly1[0]->resize(12, 12);
    lblPly2[0]->resize(12, 12);
    for (QWidget* w : std::initializer_list<QWidget*>{imgPly1[0], imgPly2[0], picPly1[0], picPly2[0], lblPly1[0], lblPly2[0]})
        w->hide();
    picPlayerAngle = Named(new PictureBox(Picture1), QStringLiteral("picPlayerAngle"));
    picPlayerAngle->SetPictureSize(90, 90);
    picPlayerAngle->hide();
    Image1 = Named(new PieceImage(picPlayerAngle), QStringLiteral("Image1"));

    // Overlay lines, shapes and marks on the pitch picture.
    LoadPitchOverlayControls();
    for (int i = 0; i < 5; ++i)
        lblPos[i]->resize(8, 8);

    buildTools();

    // The window owns the timer. A precise timer keeps the 30 ms interval close; a late tick costs
    // smoothness but not speed, because the fraction of the way comes from the clock.
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(TacticStepPlay::kFrameMs);
    m_playTimer->setTimerType(Qt::PreciseTimer);
}

void frmSimpleTboard::wire()
{
    // The lambda drops the checked flag that clicked sends. Passing this as context makes Qt
    // remove the connection when the window is destroyed.
    auto click = [this](QPushButton* b, std::function<void()> fn) {
        connect(b, &QPushButton::clicked, this, [fn] { fn(); });
    };
    click(btnEnd, [this] { btnEnd_Click(); });
    for (int i = 0; i < 2; ++i) {
        click(btnHelp[i], [this, i] { btnHelp_Click(i); });
        click(btnfraAnime[i], [this, i] { btnfraAnime_Click(i); });
        click(btnfraInfo[i], [this, i] { btnfraInfo_Click(i); });
        click(btnKeyFr3[i], [this, i] { btnKeyFr3_Click(i); });
        lblSinshuku[i]->installEventFilter(this);
    }
    connect(cmbHelp, &QComboBox::activated, this, [this] { cmbHelp_Click(); });
    click(btnPlayer, [this] { btnPlayer_Click(); });
    // Selections made while gControlSetByCode is 1 are ignored here, so filling the list does not
    // ask the user about saving.
    connect(cmbTheme, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { themeChosen(); });
    });
    for (int n = 0; n < 10; ++n)
        lblTactics[n]->installEventFilter(this);
    for (int i = 0; i < 3; ++i)
        click(btnDataProc[i], [this, i] { Guarded(kUnit, [this, i] { btnDataProc_Click(i); }); });
    click(btnDataSave, [this] { Guarded(kUnit, [this] { btnDataSave_Click(); }); });
    click(btnCopy, [this] { btnCopy_Click(); });
    click(Command5, [this] { Command5_Click(); });
    click(btnInfo, [this] { btnInfo_Click(); });
    // The play button acts on pressing any mouse button.
    btnPlay->installEventFilter(this);
    // Guarded reports a failed frame with false. endPlay then stops the timer and restores the
    // normal picture; otherwise the same failure could return at the next tick, 30 ms later.
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        if (!Guarded(kUnit, [this] { PlayTick(); }))
            endPlay();
    });

    // Pitch view and display.
    connect(HScroll1, &QScrollBar::valueChanged, this, [] { ScrollPitchPicture(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [] { ScrollPitchPicture(); });
    // Shared by the size bar and the two orientation buttons. Switching a radio pair sends toggled
    // twice, once off and once on, and the test on the state lets one of them through.
    auto orientation = [] {
        if (gControlSetByCode == 1)
            return;
        Guarded(kUnit, [] { ApplyPitchOrientation(); });
    };
    connect(hsPitchSize, &QScrollBar::valueChanged, this, orientation);
    for (int i = 0; i < 2; ++i)
        connect(optPitch[i], &QRadioButton::toggled, this, [orientation](bool on) {
            if (on)
                orientation();
        });
    connect(cmbLine, &QComboBox::currentIndexChanged, this, [this] {
        // An empty combo box has index -1, which max turns into 0 so that no negative line width
        // is stored.
        if (gControlSetByCode != 1)
            gLineWidthSetting = static_cast<short>(std::max(0, cmbLine->currentIndex()));
    });
    for (int team = 1; team <= 2; ++team)
        connect(team == 1 ? chkTeam1 : chkTeam2, &QCheckBox::toggled, this, [this, team] {
            if (gControlSetByCode != 1)
                Guarded(kUnit, [this, team] { chkTeam_Click(team); });
        });
    // The marker style runs in full even while the board loads.
    connect(cmbDisp, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbDisp_Click(); }); });
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { cmbSize_Click(); });
    });
    ConnectPitchMouse(this);
    ConnectOverlayControls(this);
    ConnectPieceControls(this);
    wireTools();
    // These panels report their mouse events to eventFilter, which hands them to FrameDragEvent so
    // that the user can drag the panels.
    for (QFrame* f : {fraCursor, fraHelp, fraInfo, fraAnime})
        f->installEventFilter(this);
    // The panels that open over the pitch, where the position read-out lies.
    KeepReadoutClearOf(this, {fraAnime, fraHelp, fraInfo, fraDisp, fraArea, fraLink, fraDraw, fraSpace});
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    // A load that failed does not leave the wait window up (the user's
    // input is dropped while it is).
    const bool loaded = Guarded(kUnit, [this] {
        // Everything up to the wait window's end runs inside Guarded. The globals naming the board
        // are set first and RegisterBoard runs before the helpers that work on the registered
        // board's controls.
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Sakusen");
        // While this is 0, a diagram picked by the filling of cmbTheme loads its pieces but does
        // not select a tactic; BoardReset does that at the end.
        mLoaded = 0;
        gBoardScaleWidth = kBoardFormWidth;
        RegisterBoard(this);
        gSelCategoryKey = QStringLiteral("Tboard");
        gSelThemeList = QStringLiteral("Tboard");
        ShowWaitWindow();
        ErrStep(QStringLiteral("010"));
        PreparePlayerImages();
        ResetSceneWorkState();
        gBallPieceState.holdPoint = -1;
        MovePicture(Picture1, 0, gPictureTop);
        // The picture gets its size first and the scale is read back from its canvas afterwards;
        // read earlier, the scale would still belong to the old size.
        Picture1->SetPictureSize(static_cast<int>(gPitchView.gBoxWidth), static_cast<int>(gPitchView.gBoxHeight));
        gPitchView.gBoxScaleWidth = static_cast<float>(Picture1->Canvas().ScaleWidth());
        gPitchView.gBoxScaleHeight = static_cast<float>(Picture1->Canvas().ScaleHeight());
        ErrStep(QStringLiteral("020"));
        FormPrepare();
        InitPieceControls();
        ErrStep(QStringLiteral("030"));
        // Open mode 1 is a new diagram, as NewTboardScene sets it, and skips this step. For others
        // a header value of 0 in dt007 is replaced by 3.0 before LoadSceneLength runs.
        if (gSceneOpenMode != 1) {
            if (gSceneHeader.dt007 == 0)
                gSceneHeader.dt007 = 3.0;
            LoadSceneLength();
        }
        fraCursor->raise();
        lblTimePos->raise();
        mLoaded = 1;
        FinishSceneFormLoad();
        // Every entry starts on tactic 1, placement 1.
        BoardReset();
        HideWaitWindow();
        // Makes the next Form_Activate show the team colours and refresh the players once, as
        // after a return from the player setup.
        gPlayerSetupBack = 1;
    });
    if (!loaded)
        HideWaitWindow();
    // Set even after a failed load, so that a diagram chosen later goes the full way through
    // cmbTheme_Click instead of the short way meant for loading.
    mLoaded = 1;
}

void frmSimpleTboard::FormPrepare()
{
    fraSlider->raise();
    // A tool panel may be null here, hence the test before it is moved.
    for (QWidget* f : std::initializer_list<QWidget*>{fraDraw, fraDisp, fraArea, fraSpace, fraLink})
        if (f)
            MoveFrameTopRight(f);
    ParkOverlays();
    FillSceneCombos();
    ByCode([&] {
        if (cmbKubun1)
            cmbKubun1->setCurrentIndex(0);
        cmbSize->setCurrentIndex(0);
        cmbLine->setCurrentIndex(1);
    });
    // The line-width handler ignores changes made by code, so the setting that belongs to index 1
    // has to be stored by hand.
    gLineWidthSetting = 1;
    SetOverlayDesign(this);
    // Point 0 is the first placement of tactic 1. Marking it as key point and section start gives
    // the board a stored placement to open on.
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;

    // Exercise types from 3 up run in theme-list mode: the diagram is chosen in cmbTheme, and the
    // save button and line width are hidden. Lower types work on the diagram already in memory.
    const bool themeList = gExerciseType >= 3;
    mHelpKey = StrategyBoardHelpKey(gExerciseType, gGameCategory);
    if (themeList) {
        gTeam1Size = 17;
        gTeam2Size = 17;
        cmbLine->hide();
        lblLine->hide();
        btnDataSave->hide();
        fraTheme->show();
        fraPitch->show();
        // The list is emptied before it is filled for this board; cmbTheme_Click checks its index
        // against this count.
        gSceneCount = 0;
        gDefaultSceneId = StrategyBoardDefaultSample(gGameCategory);
        SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
        FillSceneCombo(combo, gDefaultSceneId);
        // Set after the list is filled, so the diagram picked during filling still takes the
        // loading path of cmbTheme_Click.
        mLoaded = 1;
        ByCode([&] { optPitch[1]->setChecked(true); });
        ByCode([&] { hsPitchSize->setValue(1); });
        m_leftMargin = 180;
    } else {
        Frame1->show();
        fraTheme->hide();
        fraSlider->move(164, 96);
        // A vertical pitch opens at size 1, a horizontal one at size 2. ByCode keeps both settings
        // from running the orientation handler while the form is still being laid out.
        if (gPitchView.gPitchOrientation == 1) {
            ByCode([&] { optPitch[1]->setChecked(true); });
            ByCode([&] { hsPitchSize->setValue(1); });
        } else {
            ByCode([&] { optPitch[0]->setChecked(true); });
            ByCode([&] { hsPitchSize->setValue(2); });
            fraHelp->move(450, 220);
        }
        m_leftMargin = 120;
    }
    // Needs mHelpKey, which is set above from the exercise type and game category; cmbHelp_Click
    // later looks up its texts with the same key.
    HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey, HelpStartText::Second);
    lblHelp->setText(QStringLiteral("各作戦毎に、選手とボールの配置を１０個まで記憶できます。記憶場所は配置番号に示されています。\r\n"
                                    "選手とボールをドラッグして、動かします。選手を右クリックすると、角度を変更できます。設定ボタンをクリックすると配置が記憶されます。"));
    lblHelp->show();
    // Adjusts the strip per exercise type: type 2 blanks the hint, types 3 and 4 move it below the
    // top bars and shift the placement row. Type 3 also hides the player display.
    switch (gExerciseType) {
    case 2:
        lblHelp->setGeometry(lblHelp->x(), 0, 480, lblHelp->height());
        lblHelp->setText(QString());
        break;
    case 3:
    case 4:
        fraTheme->show();
        fraPlayerDisp->setVisible(gExerciseType == 4);
        fraSlider->move(gExerciseType == 3 ? 156 : 204, 96);
        lblHelp->setGeometry(225, 64, 760, 30);
        if (gExerciseType == 4)
            fraPlayerDisp->move(8, 104);
        break;
    default:
        break;
    }
    // Comes after the switch on purpose: from operation level 1 up the player display is shown
    // even where type 3 has just hidden it.
    if (gOperationLevel >= 1) {
        fraPlayerDisp->show();
        fraTeamPitch->show();
    }
    gPitchName = QStringLiteral("標準ピッチ");
    picPitch->hide();

    // The placement row: ten places 1.4 button widths apart.
    const int L = m_leftMargin, T = kRowTop, H = kButtonHeight, W = kButtonWidth;
    auto px = [](double twips) { return int(std::lround(twips / gTwipsPerPixel)); };
    for (int i = 0; i <= 9; ++i) {
        // Buttons are created and connected once, so preparing the form again does not double the
        // clicks. Element 0 already exists from build, so the property "wired" records its
        // connection. Its clear button gets none, as placement 0 is not cleared.
        if (!btnKeyFr.Exists(i)) {
            btnKeyFr.Load(i, Button(fraSlider, Indexed("btnKeyFr", i), QString(), {}));
            btnKeyFr1.Load(i, Button(fraSlider, Indexed("btnKeyFr1", i), QStringLiteral("設"), {}));
            btnKeyFr2.Load(i, Button(fraSlider, Indexed("btnKeyFr2", i), QStringLiteral("消"), {}));
            connect(btnKeyFr[i], &QPushButton::clicked, this, [this, i] { btnKeyFr_Click(i); });
            connect(btnKeyFr1[i], &QPushButton::clicked, this, [this, i] { btnKeyFr1_Click(i); });
            connect(btnKeyFr2[i], &QPushButton::clicked, this, [this, i] { btnKeyFr2_Click(i); });
        } else if (i == 0 && !btnKeyFr[0]->property("wired").toBool()) {
            btnKeyFr[0]->setProperty("wired", true);
            connect(btnKeyFr[0], &QPushButton::clicked, this, [this] { btnKeyFr_Click(0); });
            connect(btnKeyFr1[0], &QPushButton::clicked, this, [this] { btnKeyFr1_Click(0); });
        }
        // With a margin of 120 twips the first button starts at 120 and the second at 120 + 1.4 *
        // 840 = 1296. The first ends at 960, which leaves a gap of 336.
        const double left = L + 1.4 * W * i;
        btnKeyFr[i]->setGeometry(px(left), px(T - H - 15), px(W), px(H - 15));
        btnKeyFr[i]->setText(QStringLiteral("配置") + QString::number(i + 1));
        // Below each placement button the width is split in two halves of 420 twips, set on the
        // left and clear on the right. Button 0 gets the full width for its set button after the
        // loop.
        btnKeyFr1[i]->setGeometry(px(left), px(T), px(W / 2.0), px(H));
        btnKeyFr2[i]->setGeometry(px(left + W / 2.0), px(T), px(W / 2.0), px(H));
        btnKeyFr[i]->show();
        btnKeyFr1[i]->show();
        btnKeyFr2[i]->setVisible(false);
        paintPlacement(i, kEmptyPlacementColor);
    }
    // Done once here, because TacticsSelect repaints buttons 1 to 9 and leaves button 0 as it is.
    paintPlacement(0, kStoredPlacementColor);
    btnKeyFr1[0]->setGeometry(px(L), px(T), px(W), px(H));
    btnKeyFr1[0]->setText(QStringLiteral("設定"));
    btnKeyFr2[0]->hide();
    const int lineY = px(T) - 2;
    LinePos->SetEnds(float(px(L)), float(lineY), float(btnKeyFr[9]->geometry().right()), float(lineY));
    lblTimePos->setGeometry(px(L), lineY - 1, px(W), 3);
    const int rowRight = btnKeyFr[9]->geometry().right() + 6;
    lblLine->move(rowRight, lblLine->y());
    cmbLine->move(rowRight, cmbLine->y());
    // isHidden tells whether the combo box was hidden explicitly. isVisible would not do, as it is
    // false for every child until the window itself is shown.
    const int sliderWidth = (cmbLine->isHidden() ? rowRight : cmbLine->geometry().right() + 6);
    // The panel ends behind its last control, but at the latest at the right edge of the form:
    // starting at x = 164, it may be at most kBoardFormWidth - 164 wide.
    fraSlider->resize(std::min(sliderWidth, kBoardFormWidth - fraSlider->x()), fraSlider->height());
    // Without a registered player setup window the button is disabled; btnPlayer_Click tests the
    // same condition again.
    btnPlayer->setEnabled(forms::IsRegistered(kPlayerSetup));
    lblDisp->show();
    cmbDisp->show();
    layOutTools();
}

void frmSimpleTboard::BoardReset()
{
    // Puts teams, tools and overlays back to their starting state before ApplyDisplayOptions
    // applies it. The tactic is selected last, then its first placement, because PlacementLoad
    // depends on the range that TacticsSelect sets.
    gShowTeam1 = 1;
    gShowTeam2 = 1;
    gCurrentPoint = 0;
    gFigureTool = -1;
    gOverlayFlags.gDefenseLineOn = 0;
    gOverlayFlags.gViewLineOn = 0;
    gOverlayFlags.gCompactOn = 0;
    gOverlayFlags.gLinkLinesOn = 0;
    gOverlayFlags.gAreaTeam = 0;
    gPointSeconds = 2.0;
    gTeam1Size = 17;
    gTeam2Size = 17;
    ApplyDisplayOptions();
    gTacticNo = 0;
    gBoardReady = 1;
    // The labels are all painted as not current first, since TacticsSelect colours the new tactic
    // and leaves the previous one to its caller.
    for (int n = 0; n < 10; ++n)
        paintTactic(n, kLeftTacticColor);
    TacticsSelect(0);
    PlacementLoad(0);
}

void frmSimpleTboard::Form_Activate()
{
    // Activation happens each time the window comes to the front; the flag limits the refresh to
    // the first one after loading or player setup. It is cleared as the last step, so a refresh
    // that fails before that is tried again.
    if (gPlayerSetupBack != 1)
        return;
    Guarded(kUnit, [this] {
        TeamColorsShow();
        RefreshAllPlayers();
        gPlayerSetupBack = 0;
    });
}

bool frmSimpleTboard::SaveChangedOnClose()
{
    // A changed diagram is never dropped without a question: the user's own
    // is overwritten, a sample or built-in one can be kept as a new diagram.
    return SceneRecordSaveOnBoardClose(RecordTexts(), [this](const QString& sceneId) {
        SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
        FillSceneCombo(combo, sceneId);
    });
}

bool frmSimpleTboard::OpenedFromMenu() const { return gBoardCaller == kMainMenuName; }

void frmSimpleTboard::btnEnd_Click() { close(); }

void frmSimpleTboard::btnHelp_Click(int index)
{
    // At size step 1 the help panel has a fixed place and height; at other sizes it is centred in
    // the window. KeepOverPitch then corrects the position, so it has to follow both branches.
    if (gPitchView.gPitchSizeStep == 1) {
        fraHelp->setGeometry(450, 180, fraHelp->width(), 508);
        rtfSetumei->resize(rtfSetumei->width(), 6888 / gTwipsPerPixel);
    } else {
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);
    }
    // Over the pitch only: the bars above it stay free.
    KeepOverPitch(fraHelp);
    // The text box stays inside its panel.
    rtfSetumei->resize(rtfSetumei->width(), std::min(rtfSetumei->height(), fraHelp->height() - rtfSetumei->y() - 4));
    // The toggle comes last, so the panel appears at its final place and size. Index 0 comes from
    // the board's help button, index 1 from the one inside the panel.
    HelpFrameToggle(fraHelp, index);
}

void frmSimpleTboard::cmbHelp_Click()
{
    if (cmbHelp->count() > 0)
        rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey));
}

void frmSimpleTboard::btnfraAnime_Click(int index)
{
    if (index != 0) {
        fraAnime->hide();
        return;
    }
    // Name, task and play time belong to the tactic and are kept at its first point, whichever
    // placement is current. For tactic index 3 that is point 30.
    const TimePointRec& head = gTimePoints[TacticFirstPoint(gTacticNo)];
    txtTimeExp1->setText(head.dt007.left(40));
    txtTimeExp2->setText(head.dt008);
    txtTimeTime3->setText(SingleToText(head.dt010));
    fraAnime->move(2, 4);
    KeepOverPitch(fraAnime);
    fraAnime->raise();
    fraAnime->show();
    KeepReadoutClear();
}

void frmSimpleTboard::btnfraInfo_Click(int index)
{
    if (index != 0) {
        fraInfo->hide();
        return;
    }
    // The boxes are refilled from the notes on opening, so text typed earlier but not stored with
    // the set button is dropped.
    InfoTextSet();
    fraInfo->move(2, 0);
    KeepOverPitch(fraInfo);
    fraInfo->raise();
    fraInfo->show();
}

void frmSimpleTboard::btnPlayer_Click()
{
    if (!forms::IsRegistered(kPlayerSetup))
        return;
    // The caller's name is set before the setup window opens. This window hides only when that one
    // was shown, so a failed opening leaves the board on screen.
    gGamePlayerCaller = kName;
    if (forms::Show(kPlayerSetup))
        hide();
}

void frmSimpleTboard::themeChosen()
{
    // Another diagram chosen by the user: a changed one is not dropped
    // without the closing question.
    SceneComboChoice(
        cmbTheme,
        [this] {
            // A running step is ended first, so the save question and the change of diagram meet a
            // board at rest on a placement. The answer NotSaved makes this function return false.
            endPlay();
            return SceneRecordSaveOnClose(RecordTexts()) != CloseSave::NotSaved;
        },
        [this] { cmbTheme_Click(); },
        [this](const QString& sceneId) {
            SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
            FillSceneCombo(combo, sceneId);
        });
}

void frmSimpleTboard::cmbTheme_Click()
{
    const int position = cmbTheme->currentIndex();
    if (position < 0)
        return;
    // The item data, not the position in the combo box, holds the 1-based index into gSceneList.
    // Values outside 1 to gSceneCount are ignored and leave the diagram in memory unchanged.
    const short n = static_cast<short>(cmbTheme->itemData(position).toInt());
    if (n < 1 || n > gSceneCount)
        return;
    PickSceneFromList(n);
    gSceneListIndex = n;
    const SceneListEntry& e = gSceneList[n];
    LoadTboardScene(TboardKindOf(e.dt034), e.Scene_ID);
    // A diagram just loaded holds no edits of this board.
    gSceneDirty = 0;
    EnableOwnSceneRecords(btnDataProc);
    txtThemeInfo->setText(Trim(gFrameNotes[0].Line(1)));
    PreparePlayerImages();
    TeamColorsShow();
    // During loading the players are not refreshed here; Form_Activate does it once the window is
    // up.
    if (mLoaded == 1)
        RefreshAllPlayers();
    gCurrentPoint = 0;
    if (mLoaded != 1) {
        // The load selects tactic 1 itself.
        LoadFramePieces();
        return;
    }
    // Tactic 1 is selected anew, even when it was current.
    paintTactic(gTacticNo, kLeftTacticColor);
    // lblTactics_Click ignores the tactic that is already current, so a value other than 0 is put
    // in first. The old label must be repainted before this line, because its number is lost here.
    gTacticNo = 9;
    lblTactics_Click(0);
}

SceneRecordTexts frmSimpleTboard::RecordTexts()
{
    return {QStringLiteral("新しい作戦図として登録しますか？"), QStringLiteral("作戦図の名称"),
            QStringLiteral("作戦図データを削除してもよろしいですか？"), QStringLiteral("作戦図")};
}

void frmSimpleTboard::btnDataProc_Click(int index)
{
    // Saving or deleting during a step would work on a board between two placements, so the
    // buttons do nothing until it ends.
    if (IsPlaying())
        return;
    SceneDataProc(index, RecordTexts(), [this](const QString& sceneId) {
        SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
        FillSceneCombo(combo, sceneId);
    });
}

void frmSimpleTboard::btnDataSave_Click()
{
    if (IsPlaying())
        return;
    SceneDataSave(RecordTexts());
}

void frmSimpleTboard::btnSave_Click(int index) { GazoListSet(short(index)); }

void frmSimpleTboard::btnData_Click(int index) { ApplyPositionInput(short(index)); }

// ---------------------------------------------------------------------------------------
// Tactics and placements
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::paintTactic(int n, const QColor& color) { Paint(lblTactics[n], color); }

void frmSimpleTboard::paintPlacement(int k, const QColor& color)
{
    Paint(btnKeyFr[k], color);
    // The colour is also kept as a property, where it can be read back without looking into the
    // palette.
    btnKeyFr[k]->setProperty("placementColor", color);
}

void frmSimpleTboard::moveTimePos(double left) { lblTimePos->move(int(std::lround(left)), lblTimePos->y()); }

void frmSimpleTboard::selectKeyOrdinal()
{
    // The combo box may be missing or still empty. The index is set through ByCode so that the
    // change does not count as a choice by the user.
    if (cmbSpPos && cmbSpPos->count() > 0)
        ByCode([&] { cmbSpPos->setCurrentIndex(gTimePoints[gCurrentPoint].dt011); });
}

void frmSimpleTboard::showPlayTime()
{
    // Reads the first point of the tactic, not the current point, because the play time is stored
    // there. The play button is updated along with it, since both depend on the tactic and its
    // placements.
    lblSceneLength->setText(PlayTimeText(gTimePoints[TacticFirstPoint(gTacticNo)].dt010));
    updatePlayButton();
}

// During play the button must stay enabled because it also stops the step. At rest it needs a
// stored placement to go from and one directly after it.
void frmSimpleTboard::updatePlayButton() { btnPlay->setEnabled(IsPlaying() || TacticStepPlay::StepPossible()); }

void frmSimpleTboard::TacticsSelect(short n)
{
    // Paints only the new tactic; a caller that leaves another one must paint that label itself
    // first.
    paintTactic(n, kCurrentTacticColor);
    moveTimePos(PlacementLeft(0));
    // The kv prefix is needed: this method has the same name, so the plain call would call itself.
    // After it the globals describe tactic n, and the calls below rely on them.
    const TacticView view = kv::TacticsSelect(n);
    Label1->setText(QStringLiteral("作戦 ") + QString::number(n + 1));
    lblScene->setText(view.name);
    lblSceneLength->setText(view.lengthText);
    // Starts at 1 because the first placement has no clear button and keeps its colour. The other
    // nine show a clear button exactly where a placement is stored.
    for (short k = 1; k <= 9; ++k) {
        paintPlacement(k, PlacementColor(view, k));
        btnKeyFr2[k]->setVisible(view.stored[size_t(k)]);
    }
    KeyPositionChanged();
    selectKeyOrdinal();
    RestoreDisplayOptions();
    showPlayTime();
}

void frmSimpleTboard::PlacementLoad(short placement)
{
    // A refused placement leaves globals and screen as they were. With gTacticLastPoint at 23,
    // placement 3 of tactic index 2 (point 23) loads and placement 4 (point 24) does not.
    if (!kv::PlacementLoad(placement))
        return;
    KeyPositionChanged();
    moveTimePos(PlacementLeft(placement));
    selectKeyOrdinal();
    QLineEdit* infos[8] = {txtInfo1, txtInfo2, txtInfo3, txtInfo4, txtInfo5, txtInfo6, txtInfo7, txtInfo8};
    for (int i = 0; i < 8; ++i)
        infos[i]->setText(gFrameNotes[gCurrentPoint].Line(i + 1));
    ShowCurrentFrame();
    showPlayTime();
}

void frmSimpleTboard::InfoTextSet()
{
    txtThemeInfo->setText(Trim(gFrameNotes[gCurrentPoint].Line(1)));
    QLineEdit* infos[8] = {txtInfo1, txtInfo2, txtInfo3, txtInfo4, txtInfo5, txtInfo6, txtInfo7, txtInfo8};
    for (int i = 0; i < 8; ++i)
        infos[i]->setText(Trim(gFrameNotes[gCurrentPoint].Line(i + 1)));
}

void frmSimpleTboard::lblTactics_Click(int n)
{
    // A click on the current tactic does nothing, which is why cmbTheme_Click changes gTacticNo
    // before it calls this method.
    if (n == gTacticNo || IsPlaying())
        return;
    // Must run before TacticsSelect, which overwrites gTacticNo with the new tactic.
    paintTactic(gTacticNo, kLeftTacticColor);
    TacticsSelect(short(n));
    // Goes through the button handler instead of loading directly, so an unset first placement
    // gives the message.
    btnKeyFr_Click(0);
}

void frmSimpleTboard::btnKeyFr_Click(int k)
{
    if (IsPlaying())
        return;
    // gStartPoint is the first point of the current tactic: with tactic index 2 and k = 3 the
    // point tested is 23. A gap between stored placements gives the message and leaves the current
    // placement as it is.
    if (PlacementStored(short(gStartPoint + k))) {
        PlacementLoad(short(k));
        HideCorrespondenceHandles();
    } else {
        MsgBox(QStringLiteral("配置が設定されておりません。"));
    }
}

void frmSimpleTboard::btnKeyFr1_Click(int k)
{
    if (IsPlaying())
        return;
    const short p = short(gStartPoint + k);
    // The photo is dealt with before PlacementStore, with the target point passed explicitly,
    // since the placement being stored need not be the current one.
    KeepPhotoAtPoint(p);
    PlacementStore(short(k), txtInfo4->text(), txtInfo5->text());
    if (k > 0) {
        paintPlacement(k, kStoredPlacementColor);
        btnKeyFr2[k]->show();
    }
    ClampFrameRedraw();
    moveTimePos(PlacementLeft(k));
    selectKeyOrdinal();
    // Storing can fill the place next to the current one and so make a step possible; this call
    // enables the play button in that case.
    showPlayTime();
}

void frmSimpleTboard::btnKeyFr2_Click(int k)
{
    if (IsPlaying())
        return;
    // False means nothing was cleared, so buttons, marker and texts stay as they are.
    if (!PlacementClear(short(k)))
        return;
    paintPlacement(k, kEmptyPlacementColor);
    btnKeyFr2[k]->hide();
    ClampFrameRedraw();
    // The marker goes to gBoardPoint, not to k. If placement 4 is cleared and 3 is empty but 2 is
    // stored, 2 is now current and the marker moves there.
    moveTimePos(PlacementLeft(gBoardPoint));
    selectKeyOrdinal();
    txtInfo4->setText(gFrameNotes[gCurrentPoint].Line(4));
    txtInfo5->setText(gFrameNotes[gCurrentPoint].Line(5));
    showPlayTime();
}

void frmSimpleTboard::btnKeyFr3_Click(int i)
{
    if (IsPlaying())
        return;
    // The button index is the direction StepTarget expects: 0 for the left arrow, 1 for the right
    // one. Placements that are not stored are skipped by its search.
    const short target = StepTarget(short(i));
    if (target < 0)
        return;
    gCurrentPoint = short(gStartPoint + target);
    PlacementLoad(target);
}

void frmSimpleTboard::btnCopy_Click()
{
    if (IsPlaying())
        return;
    const std::optional<QString> answer =
        Dialogs().Input(QStringLiteral("コピー元の作戦番号を入力してください。\r\n\r\n１から１０までの数字を入力します。"),
                        QStringLiteral("コピー元の指定"), QString());
    // A cancelled dialog gives no value and is treated like an empty answer, so both leave without
    // a message.
    const TacticCopyAnswer a = ReadTacticCopyAnswer(answer.value_or(QString()));
    switch (a.kind) {
    case TacticCopyAnswer::Empty:
        return;
    case TacticCopyAnswer::Invalid:
        MsgBox(kTacticCopyRangeMessage);
        return;
    case TacticCopyAnswer::Same:
        MsgBox(kTacticCopySameMessage);
        return;
    case TacticCopyAnswer::Source:
        // The source is already 0-based: the answer 3 arrives here as 2. The current tactic is
        // then selected again although its number is unchanged, because its stored placements,
        // name and play time may all differ after the copy.
        CopyBoardStep(a.source, gTacticNo);
        TacticsSelect(gTacticNo);
        PlacementLoad(0);
        return;
    }
}

void frmSimpleTboard::Command5_Click()
{
    // On refusal the panel stays open with the typed texts, so the user can correct the play time.
    if (!TacticSettingsStore(txtTimeExp1->text(), txtTimeExp2->text(), txtTimeTime3->text())) {
        MsgBox(kPlayTimeMessage);
        return;
    }
    const TimePointRec& head = gTimePoints[TacticFirstPoint(gTacticNo)];
    // The labels are filled from the stored point rather than from the boxes, so they show what
    // was really kept.
    lblScene->setText(Trim(head.dt007));
    lblSceneLength->setText(PlayTimeText(head.dt010));
    fraAnime->hide();
}

void frmSimpleTboard::btnInfo_Click()
{
    QLineEdit* infos[8] = {txtInfo1, txtInfo2, txtInfo3, txtInfo4, txtInfo5, txtInfo6, txtInfo7, txtInfo8};
    // The text is made fit for SQL first and padded to 40 afterwards; in the other order a change
    // of length would spoil the fixed width.
    for (int i = 0; i < 8; ++i)
        gFrameNotes[gCurrentPoint].Line(i + 1) = PadTo(SqlSafeText(infos[i]->text()), 40);
    gFrameNotes[gCurrentPoint].Line(9) = QStringLiteral(" ");
    // Marks the diagram as changed; the notes are in memory and reach the database when the
    // diagram is saved.
    gSceneDirty = 1;
    txtThemeInfo->setText(Trim(gFrameNotes[gCurrentPoint].Line(1)));
}

// ---------------------------------------------------------------------------------------
// Play
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::btnPlay_MouseDown()
{
    if (IsPlaying()) {
        // The running step ends at its next frame, on the next placement.
        m_play.Press();
        return;
    }
    // Press starts the step here, or returns false when the current or the next placement is not
    // stored; then nothing on screen changes.
    if (!m_play.Press())
        return;
    // The display's left/right swap does not apply to a step.
    gPitchView.gMirrorUD = 1;
    gPitchView.gFacingSign = 1;
    moveTimePos(PlacementLeft(gBoardPoint));
    ParkSpaceMarkers();
    // The frames are drawn with Picture1's canvas as their source, so when a triangle overlay is
    // on, the pitch in it is redrawn before the first frame.
    if (gOverlayFlags.gTriangleOn1 == 1 || gOverlayFlags.gTriangleOn2 == 1)
        RedrawPitch(Picture1->Canvas());
    btnPlay->setText(QStringLiteral("停止"));
    gPlaying = 1;
    // Marker label 1 is preferred as model for the play font, with label 0 as fallback. The size
    // is 1.3 times the marker size: 10 gives 13 pixels.
    QFont font = lblPly1.At(1) ? lblPly1[1]->font() : lblPly1[0]->font();
    font.setPixelSize(RoundToInt(gMarkerSizes.fontSize * 1.3));
    font.setWeight(QFont::Normal);
    gPlayFont = font;
    // The play surface is placed under the picture, gets its first frame and is shown before
    // Picture1 is hidden, so no empty pitch appears. The timer starts last, when a frame is
    // already up.
    picPitch->lower();
    picPitch->setGeometry(Picture1->geometry());
    drawPlayFrame(0.0);
    picPitch->show();
    Picture1->hide();
    m_playTimer->start();
}

void frmSimpleTboard::drawPlayFrame(double f)
{
    // The size and geometry are compared first because this runs for every drawn frame; a resize
    // is needed only when Picture1 has changed.
    if (picPitch->Canvas().Image().size() != Picture1->Canvas().Image().size())
        picPitch->SetPictureSize(Picture1->Canvas().Image().width(), Picture1->Canvas().Image().height());
    if (picPitch->geometry() != Picture1->geometry())
        picPitch->setGeometry(Picture1->geometry());
    DrawSceneFrame(picPitch->Canvas(), Picture1->Canvas(), f);
    picPitch->update();
}

void frmSimpleTboard::PlayTick()
{
    // This is how a press on the stop button takes effect: the step is no longer playing, and the
    // next tick ends it.
    if (!m_play.Playing()) {
        endPlay();
        return;
    }
    const double f = m_play.Frame();
    const int k = gBoardPoint;
    // The marker moves between two buttons by the fraction f: from x = 100 to 180, a fraction of
    // 0.25 puts it at 120. The index is held at 9, the last button.
    const double from = PlacementLeft(k), to = PlacementLeft(std::min(k + 1, 9));
    moveTimePos(from + (to - from) * f);
    // When the target starts a section no frames are drawn: the marker still travels, and the
    // pitch changes when endPlay shows the new placement.
    if (m_play.DrawsFrames())
        drawPlayFrame(f);
    // The frame that reaches the end finishes the step inside Frame, so the clean-up runs in the
    // same tick.
    if (!m_play.Playing())
        endPlay();
}

void frmSimpleTboard::StopPlay() { endPlay(); }

void frmSimpleTboard::endPlay()
{
    // Lets callers end play without asking first, and makes a second call do nothing; a second run
    // would finish the step once more.
    if (gPlaying != 1)
        return;
    m_playTimer->stop();
    gPlayFont.reset();
    gPlaying = 0;
    btnPlay->setText(QStringLiteral("プレイ"));
    // Finish moves gBoardPoint and gCurrentPoint to the next placement, also when the step was
    // stopped halfway. The marker, combo box and picture below read these globals, so they have to
    // follow it.
    m_play.Finish();
    moveTimePos(PlacementLeft(gBoardPoint));
    selectKeyOrdinal();
    ShowCurrentFrame();
    showPlayTime();
    // Picture1 already holds the new placement when it comes back, and it is shown before the play
    // surface goes, so the pitch does not blink.
    Picture1->show();
    picPitch->hide();
}

// ---------------------------------------------------------------------------------------
// Mouse of single controls
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::MarkerElementLoaded(int team, int index) { ConnectPlayerMarker(this, team, index); }

bool frmSimpleTboard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == btnPlay) {
        // The press is handled and swallowed, so the push button does not see it and sends no
        // click. Release and double-click are swallowed too: the second press of a double-click
        // arrives as a double-click event and does not stop the step just started.
        if (type == QEvent::MouseButtonPress) {
            Guarded(kUnit, [this] { btnPlay_MouseDown(); });
            return true;
        }
        if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)
            return true;
        return false;
    }
    // Labels have no clicked signal, so the tactic numbers and the two help-size marks act when
    // the mouse button is released over them.
    if (type == QEvent::MouseButtonRelease) {
        for (int n = 0; n < 10; ++n) {
            if (watched == lblTactics[n]) {
                Guarded(kUnit, [this, n] { lblTactics_Click(n); });
                return true;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (watched == lblSinshuku[i]) {
                HelpFrameResize(fraHelp, rtfSetumei, i, true);
                return true;
            }
        }
    }
    // A panel's event is consumed only when FrameDragEvent uses it; the rest goes on to the base
    // class, so the panel otherwise behaves normally.
    for (QFrame* f : {fraCursor, fraHelp, fraInfo, fraAnime, fraSpace, fraArea, fraDisp, fraDraw, fraLink}) {
        if (watched == f && FrameDragEvent(f, event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv
