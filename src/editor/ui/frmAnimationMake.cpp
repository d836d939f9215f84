/*
 * Builds and runs the scene editor's window. The constructor creates the controls, connects them
 * and then loads the scene, in that order. The handlers shown here work mostly on shared scene
 * state, such as gSceneHeader, gTimePoints and gSceneSeconds, and set gSceneDirty when the user
 * edits, which the saving questions depend on. The window opens from the main menu, with a panel
 * for choosing scenes, or from the data selection, with a display panel in the same place;
 * gEditorCaller tells which.
 */
#include "editor/ui/frmAnimationMake.h"

#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ShellHooks.h"
#include "app/TextHelpers.h"
#include "app/ui/HelpPanel.h"
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/PointRefresh.h"
#include "board/ui/BoardHandlers.h"
#include "board/ui/BoardWork.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/Markers.h"
#include "board/ui/Overlays.h"
#include "board/ui/PanelDrag.h"
#include "platform/FileFailure.h"
#include "platform/ui/Looks.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PiecePanels.h"
#include "board/ui/PitchViewport.h"
#include "board/ui/PointSlider.h"
#include "board/ui/PositionReadout.h"
#include "board/ui/SceneRecords.h"
#include "board/ui/ShowFrame.h"
#include "editor/EditorRules.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/MarkerState.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/Motion.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "store/DatabaseFiles.h"
#include "store/GameDispatch.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneList.h"
#include "store/SceneSave.h"
#include "store/ThemeState.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace kv {

using namespace controls;

namespace {

const QString kUnit = QStringLiteral("f0220-");
const QString kName = QStringLiteral("frmAnimationMake");
const QString kListName = QStringLiteral("frmTacticsSubMenu");
// The top bar (Frame1), the slider bar (fraSlider) under it, the pitch from 148.
constexpr int kTopBarHeight = 80;
// The bars add up to 80 + 68 = 148, where the pitch starts. The position read-out is placed with a
// plain 148 in buildPanels and LayoutEditor, so a new height has to be carried over there.
constexpr int kSliderBarHeight = 68;
// The scene panel (direct entry) and the display panel (data selection) take
// the same place in the top bar.
constexpr int kSidePanelLeft = 368;
constexpr int kSidePanelTop = 4;
constexpr int kRowHeight = 22;
// Height of the caption row of a piece panel.
constexpr int kPanelCaptionHeight = 20;
// Rows of the key-point bar, in pixels inside fraSlider.
constexpr int kMarkerRowTop = 26;
// The three rows must fit the bar of 68 pixels without touching: marks from 26 to 36, register
// buttons from 38 to 50, cancel buttons from 52 to 64.
constexpr int kMarkerRowHeight = 10;
constexpr int kRegisterRowTop = 38;
constexpr int kCancelRowTop = 52;
constexpr int kButtonRowHeight = 12;

void ColourButton(QPushButton* b, const QColor& c)
{
    // A style sheet with its own border is used because many native styles ignore a palette colour
    // on a push button.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }").arg(c.name()));
}

// The editor's texts of the shared scene records.
SceneRecordTexts EditorRecordTexts()
{
    return {QStringLiteral("新しい戦術分析データとして登録しますか？"), QStringLiteral("戦術分析の名称"),
            QStringLiteral("戦術分析データを削除してもよろしいですか？"), QStringLiteral("戦術分析")};
}

}  // namespace

frmAnimationMake::frmAnimationMake(QWidget* parent)
    : BoardWindow(parent, kName, QStringLiteral("戦術分析"), kListName, true)
{
    build();
    wire();
    Form_Load();
}

frmAnimationMake::~frmAnimationMake() = default;

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

void frmAnimationMake::build()
{
    // Controls given an empty rectangle get their place in layOutBars, which measures their
    // captions. The numbers written here are final for the other panels, except for the row of key
    // points, which buildKeyMarkerRow lays out again.
    QWidget* form = this;
    setFixedSize(kBoardFormWidth, kBoardFormHeight);
    {
        // Dark grey, with light captions on it and on every panel that keeps
        // its grey; the panels of a light colour give their captions black.
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        setPalette(p);
        setAutoFillBackground(true);
    }

    // Top bar: play, key points and times on the left; help, save and end at
    // the right edge.
    Frame1 = Panel(form, QStringLiteral("Frame1"), {0, 0, kBoardFormWidth, kTopBarHeight}, true);
    Frame1->setFrameStyle(QFrame::NoFrame);
    btnfraAnime.Load(0, Button(Frame1, Indexed("btnfraAnime", 0), QStringLiteral("設定"), {}));
    btnPlay.Load(0, Button(Frame1, Indexed("btnPlay", 0), QStringLiteral("プレイ"), {}));
    btnPlay.Load(1, Button(Frame1, Indexed("btnPlay", 1), QStringLiteral("再"), {}));
    btnPlay[1]->setToolTip(QStringLiteral("アニメーションを自動実行します。"));
    // The index is the number the handlers know a button by, not its place in the bar: 3 and 4
    // stand to the left of 1 and 2.
    btnKeyFr.Load(3, Button(Frame1, Indexed("btnKeyFr", 3), QStringLiteral("◀◀"), {}));
    btnKeyFr.Load(4, Button(Frame1, Indexed("btnKeyFr", 4), QStringLiteral("▶▶"), {}));
    btnMove = Button(Frame1, QStringLiteral("btnMove"), QStringLiteral("選手動き"), {});
    Label(Frame1, QStringLiteral("lblWorkPoint"), QStringLiteral("配置ボタン・配置作業点"), {});
    txtPoint = Text(Frame1, QStringLiteral("txtPoint"), QStringLiteral("0"), {});
    UpDown1 = Named(new QSpinBox(Frame1), QStringLiteral("UpDown1"));
    // The same 0 to 100 as the slider, for 101 points.
    UpDown1->setRange(0, 100);
    btnKeyFr.Load(1, Button(Frame1, Indexed("btnKeyFr", 1), QStringLiteral("設定"), {}));
    btnKeyFr.Load(2, Button(Frame1, Indexed("btnKeyFr", 2), QStringLiteral("消去"), {}));
    Label(Frame1, QStringLiteral("lblLength"), QStringLiteral("長さ"), {});
    lblSceneLength = Label(Frame1, QStringLiteral("lblSceneLength"), QStringLiteral("5.00"), {});
    Label(Frame1, QStringLiteral("lblPosition"), QStringLiteral("位置"), {});
    lblCurTime = Label(Frame1, QStringLiteral("lblCurTime"), QStringLiteral("0.00"), {});
    btnHelp.Load(0, Button(Frame1, Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), {}));
    btnDataSave = Button(Frame1, QStringLiteral("btnDataSave"), QStringLiteral("保存"), {});
    Command2 = Button(Frame1, QStringLiteral("Command2"), QStringLiteral("終了"), {});
    Command2->setToolTip(QStringLiteral("終了します。"));

    // Slider bar: the step buttons, the slider and the three rows of the 101
    // points (key marks, register buttons, cancel buttons).
    fraSlider = Panel(form, QStringLiteral("fraSlider"), {0, kTopBarHeight, kBoardFormWidth, kSliderBarHeight}, true);
    btnAnime.Load(0, Button(fraSlider, Indexed("btnAnime", 0), QStringLiteral("◀"), {2, 2, 24, kRowHeight}));
    Slider1 = Named(new PointSlider(Qt::Horizontal, fraSlider), QStringLiteral("Slider1"));
    // The width is given in twips: at 15 twips to the pixel, 13275 makes 885 pixels. It is only a
    // first width, since buildKeyMarkerRow shortens the slider to a whole number of marker steps.
    Slider1->setGeometry(28, 2, 13275 / gTwipsPerPixel, kRowHeight);
    Slider1->setRange(0, 100);
    Slider1->setPageStep(1);
    btnAnime.Load(1, Button(fraSlider, Indexed("btnAnime", 1), QStringLiteral("▶"), {916, 2, 24, kRowHeight}));
    lblCurPos = Label(fraSlider, QStringLiteral("lblCurPos"), QStringLiteral("100"), {944, 4, 40, 18});
    // Only element 0 of the marks, register buttons and cancel buttons is made here.
    // buildKeyMarkerRow adds the rest, up to gLastPoint.
    lblKeyFr1.Load(0, Named(new PieceLabel(fraSlider), Indexed("lblKeyFr1", 0)));
    lblKeyFr1[0]->setGeometry(4, kMarkerRowTop, 8, kMarkerRowHeight);
    lblKeyFr1[0]->setToolTip(QStringLiteral("アニメ時間（黄色は登録あり）"));
    btnKeyFr5.Load(0, Button(fraSlider, Indexed("btnKeyFr5", 0), QString(), {4, kRegisterRowTop, 8, kButtonRowHeight}));
    btnKeyFr6.Load(0, Button(fraSlider, Indexed("btnKeyFr6", 0), QString(), {4, kCancelRowTop, 8, kButtonRowHeight}));
    btnKeyFr6[0]->hide();
    const char* rowCaptions[3] = {"配置点（101個）", "配置設定ボタン列", "配置消去ボタン列"};
    // Each caption starts a pixel or two above its row, because its 14 pixels are taller than the
    // row it names.
    const int rowTops[3] = {kMarkerRowTop - 2, kRegisterRowTop - 1, kCancelRowTop - 1};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = Label(fraSlider, Indexed("Label1", 2 * i), QString::fromUtf8(rowCaptions[i]), {918, rowTops[i], 104, 14});
        QFont small = l->font();
        small.setPixelSize(10);
        l->setFont(small);
        // The captions carry the even numbers 0, 2 and 4, matching their object names.
        Label1.Load(2 * i, l);
    }

    // Pitch picture and play picture, in their viewport, and the scroll bars.
    picViewport = LoadPitchPictures(form);
    LoadPitchScrollBars(form, kBoardFormWidth);

    // Piece markers and overlays, children of the pitch picture.
    LoadPieceMarkers();

    // Comes before the two loops below, because findChildren finds only the boxes and bars that
    // already exist.
    buildPanels();
    // The style draws the arrows of spin boxes and scroll bars in the caption
    // colour, which the dark board sets white, on their light faces.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        StandardFace(box);
    for (QScrollBar* bar : findChildren<QScrollBar*>())
        StandardFace(bar);

    // Neither timer is started here. Both are precise because a coarse Qt timer may be off by
    // about 5 percent, 10 ms in 200.
    Timer1 = Named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer1->setTimerType(Qt::PreciseTimer);
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(kBoardPlayFrameMs);
    m_playTimer->setTimerType(Qt::PreciseTimer);
    // The load enables the form at its end.
    setEnabled(false);
}

// Creates the panels of the top bar and those that open over the pitch. They are children of the
// form, and a later child lies above an earlier one until something is raised.
void frmAnimationMake::buildPanels()
{
    QWidget* form = this;
    const int sideWidth = 456;
    // Leaves 4 pixels free above the side panels, as kSidePanelTop says, and 4 below: 80 - 8 = 72.
    // The width of 456 is an upper limit that layOutBars may reduce.
    const int sideHeight = kTopBarHeight - 8;

    // Display panel (opened from the data selection window).
    fraPlayerDisp = Panel(form, QStringLiteral("fraPlayerDisp"), {kSidePanelLeft, kSidePanelTop, sideWidth, sideHeight}, true);
    btnPlayer = Button(fraPlayerDisp, QStringLiteral("btnPlayer"), QStringLiteral("選手設定"), {});
    lblDisp = Label(fraPlayerDisp, QStringLiteral("lblDisp"), QStringLiteral("選手表示"), {});
    cmbDisp = Combo(fraPlayerDisp, QStringLiteral("cmbDisp"), {});
    cmbSize = Combo(fraPlayerDisp, QStringLiteral("cmbSize"), {});
    btnKiseki = Button(fraPlayerDisp, QStringLiteral("btnKiseki"), QStringLiteral("選手軌跡"), {});
    btnPicClear = Button(fraPlayerDisp, QStringLiteral("btnPicClear"), QStringLiteral("消去"), {});
    lblPitchSize = Label(fraPlayerDisp, QStringLiteral("lblPitchSize"), QStringLiteral("小　ピッチ　大"), {});
    hsPitchSize = Named(new QScrollBar(Qt::Horizontal, fraPlayerDisp), QStringLiteral("hsPitchSize"));
    // Range and value are set before wire connects the bar, so they run no handler.
    hsPitchSize->setRange(1, 6);
    hsPitchSize->setValue(2);
    optPitch.Load(0, Option(fraPlayerDisp, Indexed("optPitch", 0), QStringLiteral("横"), {}));
    optPitch.Load(1, Option(fraPlayerDisp, Indexed("optPitch", 1), QStringLiteral("縦"), {}));
    chkChange = Check(fraPlayerDisp, QStringLiteral("chkChange"), QStringLiteral("ピッチ交替"), {});
    btnGazo.Load(0, Button(fraPlayerDisp, Indexed("btnGazo", 0), QStringLiteral("デジタイズ"), {}));
    // Shown by Form_Load only when the editor was not opened from the main menu.
    btnGazo[0]->hide();
    btnFraSpace.Load(0, Button(fraPlayerDisp, Indexed("btnFraSpace", 0), QStringLiteral("フリースペース"), {}));
    btnPicClear->setToolTip(QStringLiteral("ボールや選手の軌跡を消去します。"));
    cmbDisp->setToolTip(QStringLiteral("選手の表示方法を選択できます"));
    // Without a registered player window the button would lead nowhere. btnPlayer_Click makes the
    // same test again.
    btnPlayer->setEnabled(forms::IsRegistered(QStringLiteral("frmGamePlayer")));

    // Scene panel (direct entry); parked above the form otherwise.
    fraTheme = Panel(form, QStringLiteral("fraTheme"), {kSidePanelLeft, -400, sideWidth, sideHeight});
    lblDataTitle = Label(fraTheme, QStringLiteral("lblDataTitle"), QStringLiteral("戦術分析データ"), {});
    cmbTheme = Combo(fraTheme, QStringLiteral("cmbTheme"), {});
    const char* procCaptions[3] = {"追加", "更新", "削除"};
    for (int i = 0; i < 3; ++i)
        btnDataProc.Load(i, Button(fraTheme, Indexed("btnDataProc", i), QString::fromUtf8(procCaptions[i]), {}));
    txtInfo = Text(fraTheme, QStringLiteral("txtInfo"),
                   QStringLiteral("データ選択のプルダウンをクリックして、分析データを選択してください。"), {});
    txtInfo->setReadOnly(true);
    // A line edit shows the end of a text that is too long for it; with the cursor at 0 the hint
    // reads from its start.
    txtInfo->setCursorPosition(0);
    fraPitch = Panel(fraTheme, QStringLiteral("fraPitch"), {}, true);
    // A second pair of orientation switches beside optPitch, since each side panel carries its
    // own. WirePitchViewControls is given both pairs.
    opPitch.Load(0, Option(fraPitch, Indexed("opPitch", 0), QStringLiteral("横"), {}));
    opPitch.Load(1, Option(fraPitch, Indexed("opPitch", 1), QStringLiteral("縦"), {}));
    opPitch[1]->setChecked(true);
    // The orientation switches, the size caption and the marker caption on
    // the dark panels: light captions, and the chosen option shows the
    // light mark.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{opPitch[0], opPitch[1], optPitch[0], optPitch[1], chkChange}) {
        SetFore(b, QColor(255, 255, 255));
        DarkBackIndicator(b);
    }
    for (QLabel* l : {lblDisp, lblPitchSize, lblDataTitle})
        SetFore(l, QColor(255, 255, 255));

    // Cursor position: shown once the pointer has crossed the pitch, never as
    // an empty box.
    BuildPositionReadout(form, this, {0, 148, 2235 / gTwipsPerPixel, 24}, {4, 3, 70, 18}, {76, 3, 70, 18});
    fraCursor->setToolTip(QStringLiteral("ドラッグすると動きます。"));
    {
        QPalette p = fraCursor->palette();
        p.setColor(QPalette::Window, QColor(0, 0x80, 0));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        fraCursor->setPalette(p);
    }
    lblTate->setToolTip(QStringLiteral("マウスの位置"));
    lblYoko->setToolTip(QStringLiteral("マウスの位置"));

    // Help.
    fraHelp = Panel(form, QStringLiteral("fraHelp"), {506, 180, 300, 508});
    {
        QPalette p = fraHelp->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0));
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        fraHelp->setPalette(p);
    }
    Label(fraHelp, QStringLiteral("lblHelpItem"), QStringLiteral("項目選択"), {4, 8, 56, 18});
    cmbHelp = Combo(fraHelp, QStringLiteral("cmbHelp"), {60, 4, 150, 24});
    // Shares its number series and handler with the help button of the top bar: 0 is the button
    // there and 1 the one that closes the panel.
    btnHelp.Load(1, Button(fraHelp, Indexed("btnHelp", 1), QStringLiteral("消す"), {214, 4, 44, 24}));
    lblSinshuku.Load(0, Label(fraHelp, Indexed("lblSinshuku", 0), QStringLiteral("伸"), {262, 8, 16, 18}));
    lblSinshuku.Load(1, Label(fraHelp, Indexed("lblSinshuku", 1), QStringLiteral("縮"), {280, 8, 16, 18}));
    rtfSetumei = Named(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"));
    rtfSetumei->setGeometry(4, 32, 292, 470);
    rtfSetumei->setReadOnly(true);

    // Scene settings.
    fraAnime = Panel(form, QStringLiteral("fraAnime"), {0, 0, 330, 124});
    Label(fraAnime, QString(), QStringLiteral("アニメーション設定"), {4, 2, 200, 18});
    Label(fraAnime, QString(), QStringLiteral("時間"), {4, 24, 40, 22});
    txtTimeTime3 = Text(fraAnime, QStringLiteral("txtTimeTime3"), QString(), {46, 24, 60, 22});
    Label(fraAnime, QString(), QStringLiteral("秒"), {110, 24, 20, 22});
    Label(fraAnime, QString(), QStringLiteral("テーマ"), {4, 50, 40, 22});
    txtTimeExp1 = Text(fraAnime, QStringLiteral("txtTimeExp1"), QString(), {46, 50, 278, 22});
    Label(fraAnime, QString(), QStringLiteral("課題"), {4, 76, 40, 22});
    txtTimeExp2 = Text(fraAnime, QStringLiteral("txtTimeExp2"), QString(), {46, 76, 278, 22});
    Command4 = Button(fraAnime, QStringLiteral("Command4"), QStringLiteral("変更"), {190, 22, 60, 24});
    btnfraAnime.Load(1, Button(fraAnime, Indexed("btnfraAnime", 1), QStringLiteral("閉じる"), {254, 22, 70, 24}));

    // Player movement.
    fraMove = Panel(form, QStringLiteral("fraMove"), {0, 0, 400, 182});
    auto* moveTitle = Label(fraMove, QString(), QStringLiteral("（配置補助機能）　選手とボールの自動移動を停止する。表示中のみ有効です。"),
                            {4, 2, 336, 38});
    moveTitle->setWordWrap(true);
    Command3 = Button(fraMove, QStringLiteral("Command3"), QStringLiteral("消す"), {344, 4, 50, 22});
    chkMoveBall = Check(fraMove, QStringLiteral("chkMoveBall"), QStringLiteral("ボールを手動"), {4, 40, 140, 20});
    const char* moveCaptions[3] = {"自動", "手動", "選択手動"};
    for (int t = 0; t < 2; ++t) {
        // The two team boxes follow each other at 62 and 62 + 46 = 108, so the second ends at 152,
        // just above lblShudo at 156. A new row of options would have to move that label and the
        // panel's height.
        auto* group = Panel(fraMove, Indexed("fraMoveTeam", t + 1), {4, 62 + 46 * t, 392, 44}, true);
        Label(group, QString(), t == 0 ? QStringLiteral("チーム１の自動・手動選択") : QStringLiteral("チーム２の自動・手動選択"),
              {4, 2, 200, 18});
        auto& options = t == 0 ? optMove1 : optMove2;
        // Each team has a button group of its own, so a choice for one team leaves the other
        // team's choice alone.
        auto* buttons = new QButtonGroup(group);
        for (int i = 0; i < 3; ++i) {
            QRadioButton* o = Option(group, Indexed(t == 0 ? "optMove1" : "optMove2", i), QString::fromUtf8(moveCaptions[i]),
                                     {4 + 90 * i, 20, 88, 20});
            buttons->addButton(o);
            options.Load(i, o);
        }
        // Ticked before wire connects the options, so the preset does not run optMove1_Click or
        // optMove2_Click.
        options[0]->setChecked(true);
        options[2]->setToolTip(QStringLiteral("選手設定画面で手動を選択できます"));
    }
    lblShudo = Label(fraMove, QStringLiteral("lblShudo"), QStringLiteral("選択手動は、選手設定画面で選手毎に指定します。"), {4, 156, 392, 22});

    buildSpaceBar();

    // Ball colour, curve and position panels the shared piece operations open.
    // Each panel names itself in its first row.
    const int head = kPanelCaptionHeight;
    // Waits far to the left of the form as well as hidden.
    fraBall = Panel(form, QStringLiteral("fraBall"), {-2000, 200, 1275 / gTwipsPerPixel, 172 + head});
    {
        QPalette p = fraBall->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 0));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        fraBall->setPalette(p);
    }
    Label(fraBall, QStringLiteral("lblBallHead"), QStringLiteral("ボールの色"), {4, 2, 77, head - 2});
    btnFraBall = Button(fraBall, QStringLiteral("btnFraBall"), QStringLiteral("閉じる"), {4, 4 + head, 77, 24});
    // The options in the colours of their balls.
    const char* ballCaptions[6] = {"白球", "赤球", "ドリブル", "パス", "浮き球", "グランダ"};
    const QColor ballColours[6] = {QColor(255, 255, 255), QColor(255, 0, 0), QColor(0x80, 0x80, 0x80),
                                   QColor(255, 255, 0), QColor(0, 255, 255), QColor(0xC0, 0x40, 0)};
    for (int i = 0; i < 6; ++i) {
        // Steps of 23 pixels under the caption and the close button: the last option starts at 32
        // + 20 + 115 = 167 and ends at 188, inside the panel's 192.
        QRadioButton* o = Option(fraBall, Indexed("optBall", i), QString::fromUtf8(ballCaptions[i]), {4, 32 + head + 23 * i, 77, 21});
        QPalette p = o->palette();
        p.setColor(QPalette::Window, ballColours[i]);
        // Black reads on every option's colour, the grey of "ドリブル" too.
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        o->setPalette(p);
        // Without this Qt would not paint the option's own Window colour and the panel's black
        // would show through.
        o->setAutoFillBackground(true);
        optBall.Load(i, o);
    }
    fraCurve = Panel(form, QStringLiteral("fraCurve"), {0, 0, 150, 80 + head});
    Label(fraCurve, QStringLiteral("lblCurveHead"), QStringLiteral("カーブ設定"), {4, 2, 140, head - 2});
    chkCurve = Check(fraCurve, QStringLiteral("chkCurve"), QStringLiteral("カーブ"), {4, 4 + head, 140, 20});
    btnCurve.Load(0, Button(fraCurve, Indexed("btnCurve", 0), QStringLiteral("終了"), {4, 28 + head, 60, 22}));
    btnCurve.Load(1, Button(fraCurve, Indexed("btnCurve", 1), QStringLiteral("カーブ軌道設定"), {4, 52 + head, 140, 22}));
    FraPosData = Panel(form, QStringLiteral("FraPosData"), {0, 0, 220, 130 + head});
    Label(FraPosData, QStringLiteral("lblPosHead"), QStringLiteral("位置・角度設定"), {4, 2, 200, head - 2});
    lblTeam = Label(FraPosData, QStringLiteral("lblTeam"), QString(), {4, 4 + head, 90, 18});
    lblPlayer = Label(FraPosData, QStringLiteral("lblPlayer"), QString(), {100, 4 + head, 110, 18});
    txtXpos = Text(FraPosData, QStringLiteral("txtXpos"), QString(), {4, 26 + head, 60, 22});
    txtYpos = Text(FraPosData, QStringLiteral("txtYpos"), QString(), {68, 26 + head, 60, 22});
    Label(FraPosData, QString(), QStringLiteral("角度(0-360)"), {132, 4 + head, 84, 18});
    txtAngle = Text(FraPosData, QStringLiteral("txtAngle"), QString(), {132, 26 + head, 60, 22});
    for (int i = 0; i < 2; ++i) {
        optLR.Load(i, Option(FraPosData, Indexed("optLR", i), QString::fromUtf8(i == 0 ? "左" : "右"), {4 + 40 * i, 52 + head, 40, 20}));
        optUpDown.Load(i, Option(FraPosData, Indexed("optUpDown", i), QString::fromUtf8(i == 0 ? "上" : "下"), {90 + 40 * i, 52 + head, 40, 20}));
        btnData.Load(i, Button(FraPosData, Indexed("btnData", i), QString::fromUtf8(i == 0 ? "設定" : "中止"), {4 + 64 * i, 80 + head, 60, 24}));
    }

    buildPhotoBar();
    // Stands at the end because every panel in the list has to exist by now.
    for (QWidget* w : std::initializer_list<QWidget*>{fraAnime, fraMove, fraSpace, fraCurve, FraPosData, fraGazo,
                                                      fraGazoFile, Frame7})
        w->hide();
}

void frmAnimationMake::wire()
{
    // Runs each button's handler through Guarded, since Qt does not support an exception leaving a
    // slot. With the window as context, the connections end when it is destroyed.
    auto click = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f = std::move(f)] { Guarded(kUnit, f); });
    };
    click(Command2, [this] { Command2_Click(); });
    for (int i = 0; i < 2; ++i) {
        click(btnHelp[i], [this, i] { btnHelp_Click(i); });
        click(btnfraAnime[i], [this, i] { btnfraAnime_Click(i); });
        // A label has no clicked signal, so the two size labels are watched through the event
        // filter.
        lblSinshuku[i]->installEventFilter(this);
    }
    // activated comes only from the user, and also when the same entry is picked again. The scene
    // list below uses currentIndexChanged, which code sets off too, and therefore has to test
    // gControlSetByCode.
    connect(cmbHelp, &QComboBox::activated, this, [this] { Guarded(kUnit, [this] { cmbHelp_Click(); }); });
    click(btnPlayer, [this] { btnPlayer_Click(); });
    connect(cmbTheme, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { themeChosen(); });
    });
    for (int i = 0; i < 3; ++i)
        click(btnDataProc[i], [this, i] { btnDataProc_Click(i); });
    click(btnDataSave, [this] { btnDataSave_Click(); });
    click(Command4, [this] { Command4_Click(); });

    // Pitch view.
    WirePitchViewControls(this, kUnit, HScroll1, VScroll1, hsPitchSize, optPitch, opPitch, [this] { ScrollChanged(); },
                          [this] { opPitch_Click(); });
    connect(cmbDisp, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbDisp_Click(); }); });
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbSize_Click(); }); });
    connect(chkChange, &QCheckBox::toggled, this, [this] { Guarded(kUnit, [this] { chkChange_Click(); }); });
    ConnectPitchMouse(this);
    connect(Picture1, &PictureBox::MouseUp, this, [this] {
        // The ball stands for all pieces here: the release of the mouse on the pitch gives them
        // back only if they had been switched off.
        if (!imgBall->isEnabled())
            EnablePieces();
    });
    for (QFrame* f : {fraCursor, fraSpace, fraHelp})
        f->installEventFilter(this);
    // The panels that open over the pitch, where the position read-out lies.
    KeepReadoutClearOf(this, {fraSpace, fraHelp, fraAnime, fraMove});

    // Pieces.
    ConnectPieceControls(this);
    click(btnFraBall, [] { CloseBallPanel(); });
    m_pieceMoves.WatchBall(this);
    click(btnKiseki, [this] { btnKiseki_Click(); });
    click(btnPicClear, [this] { btnPicClear_Click(); });
    click(btnMove, [this] { btnMove_Click(); });
    click(Command3, [this] { Command3_Click(); });
    connect(chkMoveBall, &QCheckBox::toggled, this, [this] { Guarded(kUnit, [this] { chkMoveBall_Click(); }); });
    for (int i = 0; i < 3; ++i) {
        connect(optMove1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // One choice sends two signals, one from the option going off and one from the option
            // going on. Testing for on makes the handler run once, and the second test leaves out
            // changes made through ByCode.
            if (on && gControlSetByCode != 1)
                Guarded(kUnit, [this, i] { optMove1_Click(i); });
        });
        connect(optMove2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && gControlSetByCode != 1)
                Guarded(kUnit, [this, i] { optMove2_Click(i); });
        });
    }
    lblCoach->installEventFilter(this);
    // Edits of the pieces through their panels change the scene, as a drag does.
    // (A colour chosen by the user; the panel ticks the shown colour itself.)
    for (int k = 0; k <= 5; ++k)
        connect(optBall[k], &QRadioButton::clicked, this, [] { gSceneDirty = 1; });
    connect(btnCurve[0], &QPushButton::clicked, this, [] { gSceneDirty = 1; });
    connect(btnData[0], &QPushButton::clicked, this, [this] {
        // A panel still open means its values were not taken over, so the scene does not count as
        // changed. Qt runs slots in the order of their connection, so the handler that closes the
        // panel has to be connected before this one.
        if (!FraPosData->isVisible())
            gSceneDirty = 1;
    });
    connect(picPlayerAngle, &PictureBox::MouseUp, this, [] { gSceneDirty = 1; });
    connect(Image1, &PieceImage::MouseUp, this, [] { gSceneDirty = 1; });

    wirePoints();
    wirePhoto();
    wireSpaces();
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

void frmAnimationMake::Form_Load()
{
    // A file of the databases the store refuses during this load is named
    // when the load fails; none left by an earlier road is.
    const FileFailureRoad road;
    // The whole load runs inside one guard. Its result decides below between a usable window and
    // the road back, so a step added to the load belongs inside this function.
    const bool loaded = Guarded(kUnit, [this] {
        ErrEnter(QStringLiteral("0010-"));
        ErrStep(QStringLiteral("000"));
        gActiveFormName = kName;
        gGamePlayerCaller = kName;
        gMenuArea = QStringLiteral("Senjutu");
        RegisterBoard(this);

        forms::PlaceTopLeft(this);
        gBoardScaleWidth = kBoardFormWidth;

        // While this is 0, cmbTheme_Click loads a scene and its pieces but leaves the drawing to
        // the rest of the load.
        mLoaded = 0;
        PreparePlayerImages();
        ResetSceneWorkState();

        MovePicture(Picture1, 0, gPictureTop);
        Picture1->SetPictureSize(static_cast<int>(gPitchView.gBoxWidth), static_cast<int>(gPitchView.gBoxHeight));
        // Read from the canvas after the picture has got its size, not before.
        gPitchView.gBoxScaleWidth = static_cast<float>(Picture1->Canvas().ScaleWidth());
        gPitchView.gBoxScaleHeight = static_cast<float>(Picture1->Canvas().ScaleHeight());

        LayoutEditor();

        if (gOperationLevel == 0)
            fraPlayerDisp->hide();
        picPitch->hide();

        ShowWaitWindow();
        InitPieceControls();
        gLineWidthSetting = 1;

        ErrStep(QStringLiteral("010"));
        // From the main menu no scene has been chosen yet, so the header gets a plain start: 5
        // seconds, last point 100 and every display flag off. The scene that fillThemeCombo
        // selects then takes over through cmbTheme_Click.
        if (gEditorCaller == kMainMenuName) {
            gSelGameIdPattern = SceneKindSuffix();
            gSceneHeader.dt007 = 5.0;
            gSceneSeconds = 5.0;
            gSceneHeader.dt010 = 100;
            gLastPoint = 100;
            // One character per display flag. The other branch reads the one at position 6,
            // counted from 0, for the free spaces.
            gSceneHeader.dt050 = QString(40, u'0');
            gDisplayFlags = gSceneHeader.dt050;
            gSelCategoryKey = QStringLiteral("All");
            gSelThemeList = QStringLiteral("Basic1");
            gDefaultSceneId = EditorDefaultSceneId(gGameCategory, gDefaultSceneId);
            fillThemeCombo(gDefaultSceneId);
            // Brought down from its parking place into the display panel's place and raised,
            // because both panels use the same corner.
            fraTheme->move(kSidePanelLeft, kSidePanelTop);
            fraTheme->show();
            fraTheme->raise();
            // This option goes by choices made for each player in the player window, and the
            // button to that window lies in the panel now covered. The option and the sentence
            // about it are therefore taken away for both teams.
            optMove1[2]->hide();
            optMove2[2]->hide();
            lblShudo->hide();
            if (cmbHelp->count() > 0) {
                ByCode([&] { cmbHelp->setCurrentIndex(0); });
                // Called by hand because the list is connected through activated, which a change
                // from code does not send.
                cmbHelp_Click();
            }
        } else {
            btnGazo[0]->show();
            LoadSceneLength();
            const bool spaces = gDisplayFlags.mid(6, 1) == u"1";
            ByCode([&] { chkSpace[5]->setChecked(spaces); });
            // The tick above runs silently, so the flag it stands for is set here directly.
            gOverlayFlags.gFreeSpacesOn = spaces ? 1 : 0;
            ByCode([&] {
                // Lists only the points that have a picture path, by their number, so an entry's
                // text and not its place in the list gives the point.
                cmbGazo[0]->clear();
                for (int p = 0; p <= 100; ++p)
                    if (!Trim(gDigitizePicPath[p]).isEmpty())
                        cmbGazo[0]->addItem(QString::number(p));
            });
        }

        ErrStep(QStringLiteral("020"));
        FinishSceneFormLoad();
        lblSceneLength->setText(FormatFixed(gSceneSeconds, QStringLiteral("###0.00")));
        // Comes after LayoutEditor has decided whether btnDataSave is hidden, because the buttons
        // at the right edge close up over a hidden one and the side panels take the room that is
        // left.
        layOutBars();
        ShowKeyPosition(0);
        // Reached only when every step above has succeeded. From now on cmbTheme_Click also
        // redraws the board.
        mLoaded = 1;
    });
    // The board never stays disabled; a load that failed hides the wait
    // window, says so and goes back to the window that opened the editor.
    setEnabled(true);
    if (!loaded) {
        HideWaitWindow();
        MsgBox(QStringLiteral("戦術分析データの読み込みに失敗しました。") + RefusedDatabaseFileWords());
        m_loadFailed = true;
        // The load runs inside the constructor, so the closing is put off to the next turn of the
        // event loop, when the window is fully built.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

// Puts the panels in their starting places and settles what depends on the category and the
// caller. It runs before the branch on the caller in Form_Load, which may bring fraTheme back
// down.
void frmAnimationMake::LayoutEditor()
{
    MoveFrameTopRight(fraMove);
    MoveFrameTopRight(fraSpace);
    fraTheme->move(kSidePanelLeft, -400);

    MovePicture(Picture1, 0, fraSlider->y() + fraSlider->height());
    Frame7->setGeometry(0, 0, 1015, 708);
    fraCursor->move((kBoardFormWidth - fraCursor->width()) / 2, 148);

    FillSceneCombos();

    gPitchName = EditorPitchName(gGameCategory, gSceneHeader.dt043);
    const bool fromMenu = gEditorCaller == kMainMenuName;
    // On this road the scene panel's own add, update and delete buttons do the keeping of scenes.
    if (fromMenu)
        btnDataSave->hide();
    // For example, category 5 opened from the menu gives "frmAnimationMakeFS01", and category 11
    // from the data selection "frmAnimationMake02". The key has to be set before HelpPanelFill and
    // cmbHelp_Click use it.
    mHelpKey = EditorHelpKey(gGameCategory, fromMenu);

    HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey, HelpStartText::Second);

    Timer1->stop();
    ScenePointsOnLoad(*this);
    buildKeyMarkerRow();
    PlaceScrollBarsOnLoad(*this);
}

// Lays out one mark, one register button and one cancel button for each point, lined up with the
// slider's positions. With 15 twips to the pixel, a slider 885 pixels wide at 28 and gLastPoint
// 100, the step is (13275 - 400) / 100 = 128 twips, the slider shrinks to 13200 / 15 = 880 pixels
// and the first mark begins at 420 + 200 - 64 = 556 twips, or pixel 37.
void frmAnimationMake::buildKeyMarkerRow()
{
    // The row is laid out in twips, as the slider's points are.
    gKeyMarkerTop = static_cast<short>(lblKeyFr1[0]->y() * gTwipsPerPixel);
    const int sliderTwips = Slider1->width() * gTwipsPerPixel;
    // gLastPoint must be above 0 here, as it divides the width. The 400 twips are 200 at each end
    // of the slider, and cutting off the fraction keeps the row from growing wider than the
    // slider.
    gKeyMarkerWidth = static_cast<short>(IntPart(double(sliderTwips - 400) / gLastPoint));
    Slider1->resize((gKeyMarkerWidth * gLastPoint + 400) / gTwipsPerPixel, Slider1->height());
    // Half a step is taken off so that a mark is centred on its point instead of starting at it.
    gKeyMarkerLeft = static_cast<short>(RoundHalfEven(RoundHalfEven(Slider1->x() * double(gTwipsPerPixel)) + 200
                                                      - gKeyMarkerWidth / 2.0));
    // Many points could bring the width down to 0; one pixel keeps the marks and buttons visible.
    const int width = std::max(1, gKeyMarkerWidth / gTwipsPerPixel);
    // Each place is worked out from the twips, so rounding does not add up along the row. In the
    // example above, mark 100 lies at (556 + 12800) / 15 = pixel 890, while adding up widths of 8
    // pixels from 37 would end at 837.
    auto leftOf = [this](int i) { return RoundToInt((gKeyMarkerLeft + double(gKeyMarkerWidth) * i) / gTwipsPerPixel); };
    lblKeyFr1[0]->setGeometry(leftOf(0), kMarkerRowTop, width, kMarkerRowHeight);
    lblKeyFr1[0]->SetBackColor(QColor(255, 0, 0));
    lblKeyFr1[0]->setAutoFillBackground(true);
    lblKeyFr1[0]->installEventFilter(this);
    btnKeyFr5[0]->setGeometry(leftOf(0), kRegisterRowTop, width, kButtonRowHeight);
    btnKeyFr6[0]->setGeometry(leftOf(0), kCancelRowTop, width, kButtonRowHeight);
    for (int i = 0; i <= gLastPoint; ++i) {
        // Element 0 already exists from build, so it only gets its tooltips, colours and
        // connections below.
        if (i > 0) {
            PieceLabel* mark = lblKeyFr1[0]->CloneHidden();
            mark->setObjectName(Indexed("lblKeyFr1", i));
            mark->setGeometry(leftOf(i), kMarkerRowTop, width, kMarkerRowHeight);
            mark->setToolTip(QString::number(i));
            mark->installEventFilter(this);
            lblKeyFr1.Load(i, mark);
            mark->show();
            btnKeyFr5.Load(i, Button(fraSlider, Indexed("btnKeyFr5", i), QString(), {leftOf(i), kRegisterRowTop, width, kButtonRowHeight}));
            btnKeyFr6.Load(i, Button(fraSlider, Indexed("btnKeyFr6", i), QString(), {leftOf(i), kCancelRowTop, width, kButtonRowHeight}));
            btnKeyFr5[i]->show();
            btnKeyFr6[i]->hide();
        }
        btnKeyFr5[i]->setToolTip(QStringLiteral("配置を記憶するボタン"));
        btnKeyFr6[i]->setToolTip(QStringLiteral("配置を取消します。"));
        // Keeps the keyboard focus where it is when a button of the row is clicked, and keeps the
        // Tab key from walking through 202 buttons when there are 101 points.
        btnKeyFr5[i]->setFocusPolicy(Qt::NoFocus);
        btnKeyFr6[i]->setFocusPolicy(Qt::NoFocus);
        ColourButton(btnKeyFr5[i], QColor(255, 255, 0));
        ColourButton(btnKeyFr6[i], QColor(0, 255, 255));
        connect(btnKeyFr5[i], &QPushButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { btnKeyFr5_Click(i); }); });
        connect(btnKeyFr6[i], &QPushButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { btnKeyFr6_Click(i); }); });
    }
    btnKeyFr6[0]->hide();
}

// Gives the controls of the top bar and the two side panels their places from the width of their
// captions. FlowRow sets a row from left to right and returns where it ends, which the controls
// placed by hand after it build on.
void frmAnimationMake::layOutBars()
{
    // Top bar, three rows on the left.
    FlowRow({btnfraAnime[0], btnPlay[0], btnPlay[1], btnKeyFr[3], btnKeyFr[4], btnMove}, 4, 4, kRowHeight, 3, 30);
    // Looked up by its object name, because build keeps no member for a caption that never
    // changes; the two length captions below are found in the same way.
    auto* workLabel = Frame1->findChild<QLabel*>(QStringLiteral("lblWorkPoint"));
    int x = FlowRow({workLabel}, 4, 30, kRowHeight);
    // The box and its arrows touch, at x + 4 and x + 44, so they look like one control. The next
    // buttons start at x + 66, after the 18 pixels of the arrows.
    txtPoint->setGeometry(x + 4, 30, 40, kRowHeight);
    UpDown1->setGeometry(x + 44, 30, 18, kRowHeight);
    ArrowsOnly(UpDown1);
    FlowRow({btnKeyFr[1], btnKeyFr[2]}, x + 66, 30, kRowHeight, 3, 40);
    FlowRow({Frame1->findChild<QLabel*>(QStringLiteral("lblLength")), lblSceneLength,
             Frame1->findChild<QLabel*>(QStringLiteral("lblPosition")), lblCurTime},
            4, 56, 20, 6, 36);
    // "終了", "保存" and "ヘルプ" from the right edge.
    int edge = kBoardFormWidth - 4;
    for (QPushButton* b : {Command2, btnDataSave, btnHelp[0]}) {
        // isHidden tells whether the button itself was hidden. isVisible would be false for all of
        // them here, as the window has not been shown yet.
        if (b->isHidden())
            continue;
        const int width = std::max(56, b->fontMetrics().horizontalAdvance(b->text()) + 24);
        b->setGeometry(edge - width, 4, width, 26);
        // Each button moves the edge left by its width and a gap of 4: after one of the least
        // width, 56, the next one ends 60 pixels further in.
        edge -= width + 4;
    }
    // Uses what the loop above has left free, up to 456 pixels, so the side panels do not run
    // under the buttons at the right.
    const int sideWidth = std::min(edge - kSidePanelLeft, 456);

    // Scene panel: the list and its buttons, then the hint and the orientation.
    fraTheme->resize(sideWidth, fraTheme->height());
    int right = FlowRow({lblDataTitle}, 4, 4, kRowHeight);
    cmbTheme->setGeometry(right + 4, 4, 200, kRowHeight);
    FlowRow({btnDataProc[0], btnDataProc[1], btnDataProc[2]}, cmbTheme->geometry().right() + 5, 4, kRowHeight, 2, 40);
    const int pitchRight = FlowRow({opPitch[0], opPitch[1]}, 4, 2, 20, 6);
    // The orientation box is set from the right and the hint takes the rest. With a panel of 456
    // and options ending at 90, the box covers 356 to 452 and the hint runs from 4 to 352.
    fraPitch->setGeometry(sideWidth - pitchRight - 10, 32, pitchRight + 6, 26);
    txtInfo->setGeometry(4, 34, fraPitch->x() - 8, kRowHeight);

    // Display panel: markers, pitch size and orientation, tools.
    fraPlayerDisp->resize(sideWidth, fraPlayerDisp->height());
    FlowRow({btnPlayer, lblDisp, cmbDisp, cmbSize, btnKiseki, btnPicClear}, 4, 2, kRowHeight, 4, 40);
    right = FlowRow({lblPitchSize}, 4, 26, 20);
    hsPitchSize->setGeometry(right + 4, 28, 70, 17);
    FlowRow({optPitch[0], optPitch[1], chkChange}, right + 80, 26, 20, 6);
    FlowRow({btnGazo[0], btnFraSpace[0]}, 4, 48, 20, 4, 60);
}

void frmAnimationMake::Form_Activate()
{
    // The window is activated for many reasons; only the return from the player setup calls for
    // new player markers.
    if (gPlayerSetupBack != 1)
        return;
    Guarded(kUnit, [] {
        ErrEnter(QStringLiteral("0020-"));
        RefreshAllPlayers();
        // Reset after the refresh, so a refresh that fails is tried again at the next activation.
        gPlayerSetupBack = 0;
    });
}

void frmAnimationMake::Form_KeyDown(int keyCode)
{
    CancelSelectionKey(keyCode, false);
}

bool frmAnimationMake::SaveChangedOnClose()
{
    // A changed scene is never dropped without a question: the user's own
    // is overwritten, a sample or built-in one can be kept as a new scene.
    return SceneRecordSaveOnBoardClose(EditorRecordTexts(), [this](const QString& sceneId) { fillThemeCombo(sceneId); });
}

bool frmAnimationMake::OpenedFromMenu() const { return gEditorCaller == kMainMenuName; }

void frmAnimationMake::StopTimersOnUnload()
{
    StopPlay();
    Timer1->stop();
}

void frmAnimationMake::Command2_Click() { close(); }

// ---------------------------------------------------------------------------------------
// Help
// ---------------------------------------------------------------------------------------

void frmAnimationMake::btnHelp_Click(int index)
{
    // At pitch size step 1 the help panel gets a place of its own and its full height back before
    // it is toggled.
    if (gPitchView.gPitchSizeStep == 1) {
        fraHelp->setGeometry(450, 180, fraHelp->width(), 508);
        rtfSetumei->resize(rtfSetumei->width(), 6888 / gTwipsPerPixel);
    }
    HelpFrameToggle(fraHelp, index);
}

void frmAnimationMake::cmbHelp_Click()
{
    // A help key without entries leaves the list empty, and the text is then left as it is.
    if (cmbHelp->count() == 0)
        return;
    rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey));
}

void frmAnimationMake::lblSinshuku_Click(int index) { HelpFrameResize(fraHelp, rtfSetumei, index, false); }

void frmAnimationMake::btnPlayer_Click()
{
    if (!forms::IsRegistered(QStringLiteral("frmGamePlayer")))
        return;
    // The window is only hidden below, so a running play would go on behind the player window.
    StopPlay();
    gGamePlayerCaller = kName;
    forms::Show(QStringLiteral("frmGamePlayer"));
    // Hidden and not closed, so the scene being worked on survives. Form_Activate picks up the
    // changed players when gPlayerSetupBack is 1.
    hide();
}

// ---------------------------------------------------------------------------------------
// Scene records and settings
// ---------------------------------------------------------------------------------------

void frmAnimationMake::fillThemeCombo(const QString& sceneId)
{
    // Hands over cmbTheme_Click and not themeChosen: a selection made by filling the list loads
    // its scene without the question about unsaved changes.
    SceneComboBox combo(cmbTheme, [this] { cmbTheme_Click(); });
    FillSceneCombo(combo, sceneId);
}

void frmAnimationMake::themeChosen()
{
    // Another scene chosen by the user: a changed one is not dropped
    // without the closing question.
    SceneComboChoice(
        cmbTheme,
        [this] {
            // Play stops first, so the scene does not move on behind the question. Only the answer
            // NotSaved holds the change back.
            StopPlay();
            return SceneRecordSaveOnClose(EditorRecordTexts()) != CloseSave::NotSaved;
        },
        [this] { cmbTheme_Click(); }, [this](const QString& sceneId) { fillThemeCombo(sceneId); });
}

// Loads the scene selected in the list and resets what belongs to the former one. During Form_Load
// it ends after the pieces; later it also recalculates the motion and draws pitch, markers and
// current frame again.
void frmAnimationMake::cmbTheme_Click()
{
    StopPlay();
    const int pos = cmbTheme->currentIndex();
    if (pos < 0)
        return;
    // The entry carries the scene's number as its data, which need not be its place in the list.
    const short n = static_cast<short>(cmbTheme->itemData(pos).toInt());
    ThemeDataLoad(n);
    gSceneListIndex = n;
    // A scene just loaded holds no edits of this board.
    gSceneDirty = 0;
    EnableOwnSceneRecords(btnDataProc);
    // The length is worked out from the scene just loaded, so this line cannot go before
    // ThemeDataLoad.
    gSceneSeconds = ScenePlaySeconds();
    lblSceneLength->setText(FormatFixed(gSceneSeconds, QStringLiteral("###0.00")));
    PreparePlayerImages();
    if (mLoaded == 1)
        RefreshAllPlayers();
    gCurrentPoint = 0;
    if (mLoaded == 0) {
        LoadFramePieces();
        return;
    }
    // Point 0 gets its key flag whatever the loaded scene holds, and it is set before RecalcMotion
    // so that the motion is computed with it.
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;
    RecalcMotion();
    // The pitch is drawn first and the markers are brought up to date on it; the current frame and
    // the key position follow.
    RedrawPitch(Picture1->Canvas());
    ShowTeam1Markers();
    ShowTeam2Markers();
    ShowCurrentFrame();
    ShowKeyPosition(0);
}


void frmAnimationMake::overwriteScene() { SceneRecordOverwrite(); }

// 0 adds, 1 updates and 2 deletes, in the order of the captions in buildPanels. The function
// passed on fills the list again and selects the given scene.
void frmAnimationMake::btnDataProc_Click(int index)
{
    StopPlay();
    SceneDataProc(index, EditorRecordTexts(), [this](const QString& sceneId) { fillThemeCombo(sceneId); });
}

void frmAnimationMake::btnDataSave_Click()
{
    StopPlay();
    SceneDataSave(EditorRecordTexts());
}

// The number is ignored because both buttons, the one in the top bar and the one in the panel,
// toggle the same panel.
void frmAnimationMake::btnfraAnime_Click(int)
{
    if (fraAnime->isVisible()) {
        fraAnime->hide();
        return;
    }
    // The length of the whole scene, as the label shows it and the viewer
    // plays it (a scene of sections plays each in its own time).
    txtTimeTime3->setText(SingleToText(static_cast<float>(ScenePlaySeconds())));
    // The fields are filled from the scene at each opening, so text typed earlier but not taken
    // over does not come back.
    txtTimeExp1->setText(Trim(gSceneHeader.dt023));
    txtTimeExp2->setText(Trim(gSceneHeader.dt024));
    fraAnime->move(0, 0);
    KeepOverPitch(fraAnime);
    fraAnime->raise();
    fraAnime->show();
}

// Takes over length, name and task from the settings panel. The length counts as changed only if
// its two-decimal text differs from the one shown: a scene of 5.004 seconds is shown as 5.00, and
// leaving that text alone keeps the 5.004.
void frmAnimationMake::Command4_Click()
{
    // The old values are kept before SetSceneTime and the assignments below replace them. The
    // comparison at the end needs them, so that pressing the button with nothing altered does not
    // mark the scene as changed.
    const double oldSeconds = gSceneHeader.dt007;
    const double shownSeconds = ScenePlaySeconds();
    const QString oldName = gSceneHeader.dt023;
    const QString oldSubject = gSceneHeader.dt024;
    SetSceneTime(txtTimeTime3->text());
    const QString seconds = FormatFixed(gSceneSeconds, QStringLiteral("###0.00"));
    // The cut to 60 comes last, so the stored text is at most 60 characters long even if
    // SqlSafeText lengthens it.
    gSceneHeader.dt023 = SqlSafeText(txtTimeExp1->text()).left(60);
    gSceneHeader.dt024 = SqlSafeText(txtTimeExp2->text()).left(60);
    bool sectionsChanged = false;
    // Compared as text and not as numbers, since the user could only see and leave alone the
    // rounded figure.
    if (seconds == FormatFixed(shownSeconds, QStringLiteral("###0.00"))) {
        // The length the scene plays is left as it reads: no section's time
        // and not the header's time change (a rename changes no timing).
        gSceneSeconds = shownSeconds;
    } else {
        gSceneHeader.dt007 = gSceneSeconds;
        // The editor times the scene as one span from point 0; the viewer
        // plays each section by the time its start point holds. The
        // sections keep their shares of the new length, so the viewer's
        // play of the whole scene takes as long as it does here.
        sectionsChanged = ShareSceneTime(oldSeconds, gSceneSeconds);
    }
    // Formatted again, because the branch above may have put back a length other than the one just
    // parsed.
    const QString shown = FormatFixed(gSceneSeconds, QStringLiteral("###0.00"));
    txtTimeTime3->setText(shown);
    lblSceneLength->setText(shown);
    // A new time, name or task is an edit of the scene.
    if (gSceneHeader.dt007 != oldSeconds || sectionsChanged || Trim(gSceneHeader.dt023) != Trim(oldName)
        || Trim(gSceneHeader.dt024) != Trim(oldSubject))
        gSceneDirty = 1;
    fraAnime->hide();
}

// ---------------------------------------------------------------------------------------
// Pieces
// ---------------------------------------------------------------------------------------

void frmAnimationMake::MarkerElementLoaded(int team, int index)
{
    // Markers are connected one by one as they are loaded and not in wire, which sees to the ball.
    // A marker needs both calls: the first connects its handlers, the second lets m_pieceMoves
    // watch it as WatchBall does for the ball.
    ConnectPlayerMarker(this, team, index);
    m_pieceMoves.WatchPlayer(this, team, index);
}

}  // namespace kv
