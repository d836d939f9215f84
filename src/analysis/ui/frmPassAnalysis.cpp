/*
 * Builds and runs the pass danger window: input frames, a legend, an operation panel and two pitch
 * pictures. The constructor creates the widgets, then Form_Load fits the pitch, sets the start
 * scene and does the first computation. Later input changes end in RecomputePassAnalysis, which
 * hands the box texts to m_model, shows its labels, redraws the legend and clears the pitches.
 * Choosing a case runs optBrDisp_Click, which works from what the model already holds. Case
 * numbers tie the parts together: 0 base, 1 ball speed, 2 player speed, 3 approach, 4 delay.
 */
#include "analysis/ui/frmPassAnalysis.h"

#include "board/PieceWork.h"
#include "board/ui/BoardControls.h"
#include "board/ui/PanelDrag.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "render/IconStore.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "scene/PitchView.h"
#include "render/ui/PictureBox.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/ui/ClearPanelPlace.h"
#include "app/ui/HelpPanel.h"
#include "app/NavState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

namespace kv {

namespace {

// Serves as object name, as active form name and as the key under which the help panel looks up
// its items and texts, so the three uses must keep the same spelling.
const QString kName = QStringLiteral("frmPassAnalysis");
const QString kUnit = QStringLiteral("f0500-");

// Colours in this window are mostly written blue first: 0xC0FFFF is blue C0, green FF, red FF, a
// light yellow, the same as QColor(255, 255, 192) in the legend.
QColor Bgr(quint32 bgr) { return ColorFromBgr(bgr); }

void Fill(QWidget* w, const QColor& back, const QColor& fore = Qt::black)
{
    // Labels and frames paint with the Window roles, buttons with the Button roles, so both pairs
    // are set and one helper serves every kind of widget here. Without autoFillBackground a plain
    // child widget would let its parent's colour show through.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::ButtonText, fore);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    auto* l = Placed(new QLabel(text, parent), name, r);
    return l;
}

QLabel* ResultLabel(const QString& name, QWidget* parent, const QRect& r)
{
    // Starts empty; the text comes later from the computation. Right alignment keeps the digits of
    // stacked results under each other.
    auto* l = MakeLabel(name, QString(), parent, r);
    Fill(l, Qt::white);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    return l;
}

// An arrow pair beside its text box: a spin box that shows its arrows only.
QSpinBox* UpDown(const QString& name, QWidget* parent, const QRect& r, int value, int lo, int hi)
{
    auto* b = Placed(new QSpinBox(parent), name, r);
    // The range goes in before the value, because a spin box clamps a new value to the range it
    // has at that moment; with the default 0 to 99 a start of -2 would become 0.
    b->setRange(lo, hi);
    b->setSingleStep(1);
    b->setValue(value);
    // Without keyboard tracking valueChanged waits until typing is finished, so half-typed numbers
    // do not start a computation.
    b->setKeyboardTracking(false);
    if (auto* text = b->findChild<QLineEdit*>())
        text->setVisible(false);
    ArrowsOnly(b);
    return b;
}

// A value in tenths shown in its shortest decimal form (3 -> "0.3").
QString Tenths(int value) { return DoubleToText(value / 10.0); }

// Case line colours by case number.
QColor CaseColour(int c)
{
    // Case 0 and any number outside 1 to 4 fall to the dark grey of the default branch.
    switch (c) {
    case 1: return QColor(128, 128, 255);
    case 2: return Bgr(0xC0FFFF);
    case 3: return QColor(50, 255, 255);
    case 4: return QColor(200, 128, 255);
    default: return QColor(80, 80, 80);
    }
}

// The start scene: piece centres on the half pitch, by piece code.
const PointXY kStartScene[kPassPieceCount] = {
    {250, 330}, {238, 342}, {300, 190}, {230, 230}, {335, 245},
    {180, 150}, {365, 150}, {110, 250}, {420, 300}, {252, 40},
};

// Indexed from 0, while the model counts its opponents from 1: entry 0 colours the box of opponent
// 1.
const QColor kOppColour[4] = {Bgr(0x004080), Bgr(0x00FFFF), Bgr(0x0000FF), Bgr(0xFF00FF)};

}  // namespace

// The widgets must exist before Form_Load, which fills and moves them. With WA_DeleteOnClose an
// accepted close also deletes the object, so a pointer to the window must not be kept beyond that.
frmPassAnalysis::frmPassAnalysis(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    Form_Load();
}

// Creates the widgets and their connections. Positions given through TwipsRect are in twips, those
// in plain braces are pixels inside the parent. The spin boxes get their start values before their
// signals are connected, so no computation runs while the window is still half built.
void frmPassAnalysis::BuildControls()
{
    setWindowTitle(QStringLiteral("パス危険度分析（失球危険範囲の分析）"));
    // At 15 twips per pixel this is 1016 by 708 pixels.
    setFixedSize(15240 / gTwipsPerPixel, 10620 / gTwipsPerPixel);
    Fill(this, Bgr(0x404040), Qt::white);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);

    Picture1 = Placed(new PictureBox(this), QStringLiteral("Picture1"), TwipsRect(60, 60, 2415, 2415));
    Picture1->SetPictureSize(161, 161);

    Frame2 = Placed(new QGroupBox(QStringLiteral("条件"), this), QStringLiteral("Frame2"), TwipsRect(60, 2460, 2415, 675));
    Fill(Frame2, Bgr(0x008080));
    MakeLabel(QStringLiteral("Label1"), QStringLiteral("失球の危険範囲の表示"), Frame2, {34, 1, 124, 14});
    // Index 1 is the left pitch and index 0 the right one, the reverse of their order on screen.
    // The same index goes to SetRangeShown.
    chkRange[1] = Placed(new QCheckBox(QStringLiteral("左ピッチ"), Frame2), Indexed("chkRange", 1), {4, 26, 74, 17});
    chkRange[0] = Placed(new QCheckBox(QStringLiteral("右ピッチ"), Frame2), Indexed("chkRange", 0), {82, 26, 74, 17});
    for (int k = 0; k < 2; ++k) {
        Fill(chkRange[k], Bgr(0x008000), Qt::white);
        connect(chkRange[k], &QCheckBox::clicked, this, [this, k] { chkRange_Click(k); });
    }

    // Case frames: base inputs, then the four variations.
    struct FrameDef { int index, left; quint32 back; const char* caption; };
    // The frame index is not the case number for two of the frames: frame 4 holds the approach,
    // which is case 3, and frame 3 holds the delay, which is case 4. The left positions give the
    // order on screen.
    const FrameDef frames[5] = {{0, 2520, 0x808080, "基本ケース"}, {1, 6180, 0xFFC0C0, "球速増減のケース"},
                                {4, 8220, 0xFFFFC0, "接近増減のケース"}, {3, 10260, 0xFFC0FF, "遅延増減のケース"},
                                {2, 12300, 0xC0FFFF, "速さ増減のケース"}};
    for (const FrameDef& d : frames) {
        const int width = d.index == 0 ? 3615 : 1995;
        fraBunseki[d.index] = Placed(new QGroupBox(QString::fromUtf8(d.caption), this), Indexed("fraBunseki", d.index),
                                     TwipsRect(d.left, 60, width, 1755));
        Fill(fraBunseki[d.index], Bgr(d.back));
    }

    QGroupBox* base = fraBunseki[0];
    const char* dataCaption[4] = {"球速", "接近", "遅延", "相手速さ"};
    const char* dataText[4] = {"50", "0", "0.3", "14"};
    // Start values, minima and maxima of the arrows. The third entry counts tenths of a second, so
    // 3 stands for 0.3 and -20 to 20 for -2 to 2 s. The start values must agree with dataText,
    // since no signal copies them into the boxes at creation.
    const int updStart[4] = {50, 0, 3, 14}, updMin[4] = {20, -5, -20, 9}, updMax[4] = {120, 10, 20, 20};
    for (int i = 0; i < 4; ++i) {
        const int x = 6 + i * 58;
        MakeLabel(Indexed("lblData", i), QString::fromUtf8(dataCaption[i]), base, {x, 16, 56, 14});
        txtData[i] = Placed(new QLineEdit(QString::fromLatin1(dataText[i]), base), Indexed("txtData", i), {x, 32, 38, 22});
        txtData[i]->setAlignment(Qt::AlignRight);
        txtData[i]->installEventFilter(this);
        updData[i] = UpDown(Indexed("updData", i), base, {x + 38, 32, 16, 22}, updStart[i], updMin[i], updMax[i]);
        // The text is written first because the computation reads the text boxes and not the spin
        // boxes. Case 0 is passed since these four are the base inputs.
        connect(updData[i], qOverload<int>(&QSpinBox::valueChanged), this, [this, i](int v) {
            if (i == 2)
                txtData[2]->setText(Tenths(v));
            else
                txtData[i]->setText(QString::number(v));
            RecomputePassAnalysis(0);
        });
    }
    const char* resultCaption[3] = {"パスの距離", "パスの時間", "危険半径"};
    const char* resultUnit[3] = {"m", "秒", "m"};
    for (int i = 0; i < 3; ++i) {
        const int x = 6 + i * 78;
        MakeLabel(Indexed("lblResult", i), QString::fromUtf8(resultCaption[i]), base, {x, 60, 74, 14});
        MakeLabel(Indexed("lblUnit", i), QString::fromUtf8(resultUnit[i]), base, {x + 52, 78, 20, 20});
    }
    // The base frame holds slot 0 of the pass times and of the danger radii; the other slots are
    // filled from the variation frames below.
    lblLen = ResultLabel(QStringLiteral("lblLen"), base, {6, 78, 46, 20});
    lblPassTime[0] = ResultLabel(Indexed("lblPassTime", 0), base, {84, 78, 46, 20});
    lblBrLen[0] = ResultLabel(Indexed("lblBrLen", 0), base, {162, 78, 46, 20});

    // One variation frame: input row, then the varied value and the results.
    auto variation = [this](QGroupBox* frame, const char* inputCaption, const QString& textName,
                            const QString& text, QLineEdit*& box, const QString& updName, QSpinBox*& upd,
                            int value, int lo, int hi, const char* variedCaption, QLabel*& varied,
                            const QString& variedName) {
        MakeLabel(textName + QStringLiteral("Caption"), QString::fromUtf8(inputCaption), frame, {4, 14, 126, 14});
        // box, upd and varied are references to the window's members, so the lambda sets the
        // pointers that the handlers and ShowLabels use later.
        box = Placed(new QLineEdit(text, frame), textName, {4, 29, 56, 20});
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        upd = UpDown(updName, frame, {60, 29, 16, 20}, value, lo, hi);
        MakeLabel(variedName + QStringLiteral("Caption"), QString::fromUtf8(variedCaption), frame, {4, 54, 70, 16});
        varied = ResultLabel(variedName, frame, {76, 53, 52, 18});
    };
    variation(fraBunseki[1], "球速の増減(km/h)", QStringLiteral("txtBallSpeed"), QStringLiteral("10"), txtBallSpeed,
              QStringLiteral("updBallSpeed"), updBallSpeed, 10, -30, 30, "増減後球速", lblBallSpeed,
              QStringLiteral("lblBallSpeed"));
    variation(fraBunseki[4], "接近の増減(メートル)", QStringLiteral("txtCome"), QStringLiteral("2"), txtCome,
              QStringLiteral("updCome"), updCome, 2, -5, 10, "増減後接近", lblCome, QStringLiteral("lblCome"));
    // The arrows count tenths here too: the start value -2 belongs to the text "-0.2".
    variation(fraBunseki[3], "遅延の増減(秒数)", QStringLiteral("txtActionDelay"), QStringLiteral("-0.2"), txtActionDelay,
              QStringLiteral("updActionDelay"), updActionDelay, -2, -20, 20, "増減後遅延", lblActionDelay,
              QStringLiteral("lblActionDelay"));
    variation(fraBunseki[2], "速さの増減(S/100m)", QStringLiteral("txtPlayerSpeed"), QStringLiteral("-2"), txtPlayerSpeed,
              QStringLiteral("updPlayerSpeed"), updPlayerSpeed, -2, -9, 9, "増減後速さ", lblPlayerSpeed,
              QStringLiteral("lblPlayerSpeed"));
    auto resultRow = [](QGroupBox* frame, const char* caption, int y, QLabel*& value, const QString& name) {
        MakeLabel(name + QStringLiteral("Caption"), QString::fromUtf8(caption), frame, {4, y + 1, 70, 16});
        value = ResultLabel(name, frame, {76, y, 52, 18});
    };
    // Danger radii are numbered by case, but pass times have a numbering of their own: slot 2 is
    // the approach, which is case 3. The delay and player speed frames show no pass time.
    // ShowLabels relies on this assignment.
    resultRow(fraBunseki[1], "パス時間", 74, lblPassTime[1], Indexed("lblPassTime", 1));
    resultRow(fraBunseki[1], "危険半径", 95, lblBrLen[1], Indexed("lblBrLen", 1));
    resultRow(fraBunseki[4], "パス時間", 74, lblPassTime[2], Indexed("lblPassTime", 2));
    resultRow(fraBunseki[4], "危険半径", 95, lblBrLen[3], Indexed("lblBrLen", 3));
    resultRow(fraBunseki[3], "危険半径", 74, lblBrLen[4], Indexed("lblBrLen", 4));
    resultRow(fraBunseki[2], "危険半径", 74, lblBrLen[2], Indexed("lblBrLen", 2));
    // In these four connections the number handed to RecomputePassAnalysis is the case number, not
    // the frame index. As with the base inputs, the text box is updated before the computation
    // reads it.
    connect(updBallSpeed, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        txtBallSpeed->setText(QString::number(v));
        RecomputePassAnalysis(1);
    });
    connect(updPlayerSpeed, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        txtPlayerSpeed->setText(QString::number(v));
        RecomputePassAnalysis(2);
    });
    connect(updCome, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        txtCome->setText(QString::number(v));
        RecomputePassAnalysis(3);
    });
    connect(updActionDelay, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        txtActionDelay->setText(Tenths(v));
        RecomputePassAnalysis(4);
    });

    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("btnEnd"), TwipsRect(14460, 60, 735, 555));
    QFont bold = btnEnd->font();
    bold.setBold(true);
    btnEnd->setFont(bold);
    connect(btnEnd, &QPushButton::clicked, this, &frmPassAnalysis::btnEnd_Click);
    btnHelp[0] = Placed(new QPushButton(QStringLiteral("ヘルプ"), this), Indexed("btnHelp", 0), TwipsRect(14460, 720, 735, 435));
    connect(btnHelp[0], &QPushButton::clicked, this, [this] { btnHelp_Click(0); });

    // Operation panel.
    fraControl = Placed(new QGroupBox(this), QStringLiteral("fraControl"), TwipsRect(2520, 1890, 12615, 1245));
    Fill(fraControl, Bgr(0x00C0C0));
    MakeLabel(QStringLiteral("lblAite"), QStringLiteral("相手選手１～４の表示"), fraControl, {8, 18, 130, 14});
    for (int k = 0; k < 4; ++k) {
        chkAite[k] = Placed(new QCheckBox(QString::number(k + 1), fraControl), Indexed("chkAite", k), {8 + k * 32, 36, 31, 18});
        Fill(chkAite[k], kOppColour[k], k == 0 ? Qt::white : Qt::black);
        connect(chkAite[k], &QCheckBox::clicked, this, [this, k] { chkAite_Click(k); });
    }
    MakeLabel(QStringLiteral("lblIntercept"), QStringLiteral("インターセプト"), fraControl, {8, 60, 124, 16});
    MakeLabel(QStringLiteral("lblCase"), QStringLiteral("ケース選択"), fraControl, {140, 18, 100, 14});
    // Puts the options in the same left-to-right order as the frames above, while each keeps its
    // case number as index. Position 2, for example, shows option 3, the approach.
    const int optionOrder[5] = {0, 1, 3, 4, 2};
    const char* optionCaption[5] = {"基本", "球速", "速さ", "接近", "遅延"};
    const quint32 optionBack[5] = {0x808080, 0xFFC0C0, 0xC0FFFF, 0xFFFFC0, 0xFFC0FF};
    for (int pos = 0; pos < 5; ++pos) {
        const int i = optionOrder[pos];
        optBrDisp[i] = Placed(new QRadioButton(QString::fromUtf8(optionCaption[i]), fraControl), Indexed("optBrDisp", i),
                              {140 + pos * 56, 36, 54, 18});
        Fill(optBrDisp[i], Bgr(optionBack[i]));
        connect(optBrDisp[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires for the button that goes off as well as for the one that goes on;
            // without this test the case being left would be handled too.
            if (on)
                optBrDisp_Click(i);
        });
        // Shares the x position of its option, so each interception result stands under the case
        // it belongs to.
        lblIntercept[i] = ResultLabel(Indexed("lblIntercept", i), fraControl, {140 + pos * 56, 59, 54, 18});
    }
    btnPlay = Placed(new QPushButton(QStringLiteral("自動アニメ"), fraControl), QStringLiteral("btnPlay"), {432, 14, 92, 30});
    btnPlay->setFont(bold);
    btnPlay->setToolTip(QStringLiteral("基本ケースをアニメーション表示できます。"));
    Fill(btnPlay, Bgr(0x80FF80));
    connect(btnPlay, &QPushButton::clicked, this, &frmPassAnalysis::btnPlay_Click);
    btnClear = Placed(new QPushButton(QStringLiteral("クリア"), fraControl), QStringLiteral("btnClear"), {432, 48, 92, 28});
    connect(btnClear, &QPushButton::clicked, this, &frmPassAnalysis::btnClear_Click);
    MakeLabel(QStringLiteral("lblManual"), QStringLiteral("手動によるアニメーション"), fraControl, {536, 18, 200, 14});
    lblTimeStart = MakeLabel(QStringLiteral("lblTimeStart"), QStringLiteral("始"), fraControl, {536, 42, 18, 18});
    lblTimeStart->setToolTip(QStringLiteral("クリックするとアニメの開始時間になります。"));
    Slider1 = Placed(new QSlider(Qt::Horizontal, fraControl), QStringLiteral("Slider1"), {556, 38, 256, 26});
    Slider1->setToolTip(QStringLiteral("つまみを動かしてアニメ時間を変更できます。"));
    Slider1->setRange(0, 10);
    lblTimeEnd = MakeLabel(QStringLiteral("lblTimeEnd"), QStringLiteral("終"), fraControl, {816, 42, 18, 18});
    lblTimeEnd->setToolTip(QStringLiteral("クリックするとアニメの終了時間になります。"));
    // A QLabel has no click signal, so eventFilter turns a mouse release on these two into their
    // click handlers.
    lblTimeStart->installEventFilter(this);
    lblTimeEnd->installEventFilter(this);
    // The model works with the slider in twips, as Slider1_MouseUp does. At 15 twips per pixel the
    // 256 pixels become 3840.
    m_model.SliderWidthTwips = Slider1->width() * gTwipsPerPixel;
    Slider1->installEventFilter(this);
    // sliderMoved comes from dragging the handle. SliderPressed is set by eventFilter at the press
    // and cleared at the end of Slider1_MouseUp, so frames are drawn this way between those two
    // points.
    connect(Slider1, &QSlider::sliderMoved, this, [this] {
        if (SliderPressed == 1)
            ShowManualFrame();
    });

    // picPitch2 is the left picture, seen from the ball, and picPitch the right one, seen from the
    // opponents; the captions below them say so.
    picPitch2 = Placed(new PictureBox(this), QStringLiteral("picPitch2"), TwipsRect(0, 3180, 7575, 7095));
    picPitch = Placed(new PictureBox(this), QStringLiteral("picPitch"), TwipsRect(7620, 3180, 7575, 7095));
    for (PictureBox* p : {picPitch, picPitch2}) {
        // The picture size in pixels matches the twips above: 7575 / 15 is 505 and 7095 / 15 is
        // 473. A change to one needs the same change to the other.
        p->SetPictureSize(505, 473);
        p->Canvas().SetBackColor(Bgr(0x008000));
        p->Canvas().Cls();
    }
    Label7 = MakeLabel(QStringLiteral("Label7"),
                       QStringLiteral("ボールからみた危険度（失球の危険性を範囲で表示）　範囲が小さいほど安全なパスです。"), this,
                       TwipsRect(0, 10320, 7575, 255));
    Label3 = MakeLabel(QStringLiteral("Label3"),
                       QStringLiteral("相手選手からみたボール奪取可能性（範囲を円で表示）インターセプトされる危険性"), this,
                       TwipsRect(7620, 10320, 7575, 255));

    // Help panel.
    fraHelp = Placed(new QGroupBox(QStringLiteral("ヘルプ"), this), QStringLiteral("fraHelp"), TwipsRect(0, 0, 7575, 4875));
    Fill(fraHelp, Bgr(0x00C0C0));
    MakeLabel(QStringLiteral("lblHelpItem"), QStringLiteral("項目選択"), fraHelp, {12, 22, 60, 18});
    cmbHelp = Placed(new QComboBox(fraHelp), QStringLiteral("cmbHelp"), {74, 20, 300, 22});
    // activated answers to a choice by the user and not to changes made in code, so filling the
    // list in Form_Load does not call the handler.
    connect(cmbHelp, &QComboBox::activated, this, [this] { cmbHelp_Click(); });
    lblSinshuku[0] = MakeLabel(Indexed("lblSinshuku", 0), QStringLiteral("伸"), fraHelp, {384, 22, 18, 18});
    lblSinshuku[1] = MakeLabel(Indexed("lblSinshuku", 1), QStringLiteral("縮"), fraHelp, {406, 22, 18, 18});
    for (QLabel* l : lblSinshuku)
        l->installEventFilter(this);
    // This button sits inside the panel, the other one in the main window. Both share one handler,
    // which passes the index on to tell them apart.
    btnHelp[1] = Placed(new QPushButton(QStringLiteral("消す"), fraHelp), Indexed("btnHelp", 1), {432, 18, 60, 24});
    connect(btnHelp[1], &QPushButton::clicked, this, [this] { btnHelp_Click(1); });
    rtfSetumei = Placed(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"), TwipsRect(300, 720, 6975, 4155));
    rtfSetumei->setReadOnly(true);
    rtfSetumei->setAcceptRichText(false);
    fraHelp->setVisible(false);
    fraHelp->installEventFilter(this);

    BuildPitchControls();
}

// Brings the finished widgets into their start state. The order matters: pitch and scale first,
// then the pieces, then the first computation, and the choice of case and ranges last, because
// those handlers draw with what the earlier steps have set.
void frmPassAnalysis::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("kenkyu");
        forms::PlaceTopLeft(this);
        fraControl->setTitle(QStringLiteral(
            "★★操作★★　①自動アニメをやる。②手動アニメをやる。③基本ケースと増減ケースのデータを変える。④ボールと選手を動かす。"));

        // Pitch set-up: an eleven-a-side half pitch fitted to the right picture.
        gPitchLength = 105.0f;
        // Length and width are set ahead of the fit, and the model takes its scale from the shared
        // pitch view after the fit, before anything is computed with it.
        gPitchWidth = 68.0f;
        FitPassPitch(picPitch->Canvas());
        m_model.Scale = gPitchView.gPitchScale;
        Pitch2Draw();

        m_model.CaseNo = 0;
        // Entry 0 is a filler, as opponents count from 1; -1 stands for shown. Opponents 2 and 4
        // start active, so the boxes with k = 1 and k = 3 are ticked.
        const short active[5] = {0, 0, -1, 0, -1};
        for (int k = 1; k <= 4; ++k)
            m_model.Opp[k].Active = active[k];
        for (int k = 0; k < 4; ++k)
            chkAite[k]->setChecked(active[k + 1] != 0);

        // The start scene: the images on their design places.
        gPieceDragArmed = 0;
        for (int code = 0; code < kPassPieceCount; ++code) {
            // The scene table gives centres, but move takes the top left corner, so half the image
            // size is taken off: with 6 a centre at 300 puts the left edge at 294. Both copies of
            // a piece, one per pitch, get the same place.
            const int half = code == kPassBall ? 4 : 6;
            for (int i = 0; i < 2; ++i)
                imgPiece[code][i]->move(int(kStartScene[code].x) - half, int(kStartScene[code].y) - half);
        }
        SizePieceImages();
        for (int code = 0; code < kPassPieceCount; ++code)
            StorePieceCentre(code);
        PlaceAllPieces();
        ImagePlayer1Player2PictureSet();
        // The first computation reads the texts given in BuildControls. It also draws the legend
        // and the empty pitches, by way of btnClear_Click.
        RecomputePassAnalysis(0);
        RefreshMovedPiece(0);
        ResetBasicReachCircles();
        StackPieceShapes();
        for (int i = 0; i < 2; ++i)
            imgPiece[kPassBall][i]->SetPicture(gIconStore.ImageListBall[0].Image(1));
        for (int code = 3; code <= 9; ++code)
            SetFacingPicture(code);

        // Help panel, centred and hidden.
        HelpPanelFill(cmbHelp, rtfSetumei, kName);
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);

        optBrDisp[0]->setChecked(true);
        optBrDisp_Click(0);
        chkRange[0]->setChecked(false);
        chkRange[1]->setChecked(true);
        // The check boxes are connected to clicked, which setChecked does not raise, so their
        // effect has to be applied by hand here. The same holds for the opponents in the loop
        // below.
        chkRange_Click(0);
        chkRange_Click(1);
        for (int k = 0; k < 4; ++k)
            ShowOpponent(k);
        ResetAnimationView();
    });
    m_loaded = true;
}

// Collects the texts as they stand, without checking or converting them. The key handlers do their
// checks before a computation is started, so a new path to RecomputePassAnalysis has to do the
// same.
PassInputTexts frmPassAnalysis::InputTexts() const
{
    PassInputTexts in;
    for (int i = 0; i < 4; ++i)
        in.data[i] = txtData[i]->text();
    in.ballSpeed = txtBallSpeed->text();
    in.playerSpeed = txtPlayerSpeed->text();
    in.come = txtCome->text();
    in.actionDelay = txtActionDelay->text();
    return in;
}

// Common end of the input paths; changedCase names the case whose input was changed. The model is
// computed first because the labels and the legend show its results. Clearing comes last, since
// the traces and the animation position still belong to the old values.
void frmPassAnalysis::RecomputePassAnalysis(int changedCase)
{
    m_model.RecomputePassAnalysis(changedCase, InputTexts());
    ShowLabels();
    DrawLegend();
    for (int code = 3; code <= 9; ++code)
        SetFacingPicture(code);
    btnClear_Click();
}

void frmPassAnalysis::ShowLabels()
{
    // Copies texts the model has already formatted. The loops follow the label numbering set up in
    // BuildControls: three pass times, five danger radii.
    const PassLabels& l = m_model.Labels;
    lblLen->setText(l.Len);
    for (int i = 0; i < 3; ++i)
        lblPassTime[i]->setText(l.PassTime[i]);
    for (int c = 0; c < 5; ++c)
        lblBrLen[c]->setText(l.BrLen[c]);
    lblBallSpeed->setText(l.BallSpeed);
    lblCome->setText(l.Come);
    lblActionDelay->setText(l.ActionDelay);
    lblPlayerSpeed->setText(l.PlayerSpeed);
}

void frmPassAnalysis::DrawLegend()
{
    PictureCanvas& c = Picture1->Canvas();
    c.SetBackColor(Bgr(0x008000));
    // The old circles have to go first, as their radii change with the inputs.
    c.Cls();
    // One circle per case, in the colour of its option's background.
    const QColor legend[5] = {QColor(0, 0, 0), QColor(192, 192, 255), QColor(255, 255, 192),
                              QColor(128, 255, 255), QColor(255, 192, 255)};
    // An unfilled circle leaves the others visible; all five share the centre 80, 80 of the
    // 161-pixel picture, so a filled one would cover the smaller ones.
    c.FillStyle = PictureCanvas::FillTransparent;
    for (int k = 0; k < 5; ++k) {
        c.ForeColor = legend[k];
        c.Circle(80.0f, 80.0f, float(m_model.LegendHalf[k]));
    }
}

// Redraws both pitches from nothing, which also removes whatever was traced on them. It leaves pen
// width 1 and dark grey behind, so a caller that wants another colour has to set it afterwards.
void frmPassAnalysis::Pitch2Draw()
{
    for (PictureBox* p : {picPitch, picPitch2}) {
        PictureCanvas& c = p->Canvas();
        c.Cls();
        c.DrawWidth = 2;
        c.ForeColor = Qt::white;
        DrawPassPitch(c);
        c.DrawWidth = 1;
        c.ForeColor = QColor(50, 50, 50);
    }
}

// Not just the button's handler: each computation and each change of case ends up here too. It
// blackens the pass lines, wipes both pitches and puts the animation back to its start.
void frmPassAnalysis::btnClear_Click()
{
    for (LineControl* l : linPass) {
        l->BorderColor = Qt::black;
        l->Refresh();
    }
    Pitch2Draw();
    // Has to follow Pitch2Draw, which leaves its own dark grey as the drawing colour.
    for (PictureBox* p : {picPitch, picPitch2})
        p->Canvas().ForeColor = CaseLineColor;
    ResetAnimationView();
}

// Takes the release position in pixels within the slider. The value is computed from it directly,
// so a click on the track beside the handle also jumps to that spot.
void frmPassAnalysis::Slider1_MouseUp(float x)
{
    // The track leaves 170 twips at each end; the position across it gives
    // the value, kept within the slider's range.
    const double twips = double(x) * gTwipsPerPixel;
    // At 15 twips per pixel a release at x = 100 gives 1500 twips, less 170 is 1330, which
    // gSliderScale turns into a slider value. A release beyond either end yields the minimum or
    // maximum.
    const int v = int(RoundInRange(m_model.gSliderScale * (twips - 170.0), Slider1->minimum(), Slider1->maximum()));
    SliderValue = short(v);
    Slider1->setValue(v);
    ShowManualFrame();
    // Cleared after the frame is drawn, so later moves of the slider made in code draw nothing
    // through the sliderMoved connection.
    SliderPressed = 0;
}

void frmPassAnalysis::lblTimeStart_Click() { ResetAnimationView(); }

void frmPassAnalysis::lblTimeEnd_Click()
{
    // Setting the value does not draw by itself, as the connection needs a pressed slider, hence
    // the explicit call that follows.
    Slider1->setValue(m_model.SliderMax);
    ShowManualFrame();
}

// Switches the displayed case. The input boxes are not read again: the model works from the inputs
// of the last computation, and CaseNo is set first so that the calls below find the new case.
void frmPassAnalysis::optBrDisp_Click(int i)
{
    m_model.CaseNo = short(i);
    m_model.ShowDangerCase(i);
    DrawDangerCase();
    btnClear_Click();
    m_model.ComputeCasesAndTargets();
    for (int code = 3; code <= 6; ++code)
        SetFacingPicture(code);
    for (PictureBox* p : {picPitch, picPitch2}) {
        p->Canvas().FillStyle = PictureCanvas::FillSolid;
        p->Canvas().DrawWidth = 1;
    }
    // Kept in a member because btnClear_Click puts this colour back on both canvases at each later
    // clearing. The overlays are recoloured after it is set.
    CaseLineColor = CaseColour(i);
    CaseColourToOverlays();
    SetRangeShown(0);
    SetRangeShown(1);
    ShowBallReachCircle();
}

// k counts from 0, so it stands for opponent k + 1. Both the piece and its range follow the check
// box.
void frmPassAnalysis::chkAite_Click(int k)
{
    ShowOpponent(k);
    ShowOpponentRange(k);
}

void frmPassAnalysis::chkRange_Click(int k) { SetRangeShown(k); }

// Goes through closeEvent, which stops the animation and brings back the main menu, so the button
// and the window's own close box end the same way.
void frmPassAnalysis::btnEnd_Click() { close(); }

void frmPassAnalysis::btnHelp_Click(int index)
{
    // Toggling comes first; a place is looked for just when the panel has ended up visible.
    HelpFrameToggle(fraHelp, index);
    if (fraHelp->isVisible())
        placeHelp();
}

// Returns whether a clear place was found. lblSinshuku_Click depends on that answer to decide how
// far the panel may grow.
bool frmPassAnalysis::placeHelp()
{
    // Clear of the inputs, the cases and the operation panel above the two
    // pitches; over the pitches it may lie.
    return PlacePanelClear(fraHelp, fraHelp->pos(), ShownChildRectsAbove(fraHelp, picPitch2->y()));
}

void frmPassAnalysis::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), kName)); }

void frmPassAnalysis::lblSinshuku_Click(int index)
{
    // The panel grows only as far as it still finds a place clear of the
    // window's controls.
    HelpFrameResizeWhileClear(fraHelp, rtfSetumei, index, [this] { return placeHelp(); });
}

// Repairs the base texts before they are computed with. Text that is no number is replaced by the
// value the arrows hold. Only lower limits are enforced here; the upper ones come from the
// clamping in txtData_KeyDown.
void frmPassAnalysis::InputDataCheck(int index)
{
    QLineEdit* box = txtData[index];
    if (!IsNumeric(box->text()))
        box->setText(index == 2 ? Tenths(updData[2]->value()) : QString::number(updData[index]->value()));
    // The two minima are tested whichever box was typed in, because the base computation reads all
    // four boxes. They equal the lower ends of the arrows, 20 and 9.
    if (Val(txtData[0]->text()) < 20.0) {
        MsgBox(QStringLiteral("ボールスピードは２０KM/H以上にしてください。"));
        txtData[0]->setText(QStringLiteral("20"));
    }
    if (Val(txtData[3]->text()) < 9.0) {
        MsgBox(QStringLiteral("選手のスピードは９秒以上にしてください。"));
        txtData[3]->setText(QStringLiteral("9"));
    }
}

void frmPassAnalysis::txtData_KeyDown(int index, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    InputDataCheck(index);
    // The delay is typed in seconds but its arrows count tenths: 0.3 becomes 3.
    const double typed = Val(txtData[index]->text()) * (index == 2 ? 10.0 : 1.0);
    // The wide limits merely keep a huge number within integer range, so that it can be compared
    // with the clamped one. A ball speed of 150 gives wanted 150 and clamped 120.
    const long long wanted = RoundInRange(typed, -1000000, 1000000);
    const int clamped = int(RoundInRange(typed, updData[index]->minimum(), updData[index]->maximum()));
    updData[index]->setValue(clamped);
    // The arrows' signal rewrites the text only if their value changes. With the arrows already at
    // 120, a typed 150 would stay in the box without this line.
    if (wanted != clamped)
        txtData[index]->setText(index == 2 ? Tenths(clamped) : QString::number(clamped));
    // Needed for the same reason: when setValue changes nothing, no signal starts the computation.
    RecomputePassAnalysis(0);
}

void frmPassAnalysis::txtBallSpeed_KeyDown(int key)
{
    // Tab commits the value as well as Enter. It still moves the focus, because eventFilter passes
    // the key on.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    // An accepted number goes to the model as typed, by way of the text box. The arrows are left
    // alone and supply the replacement when the text is no number.
    if (IsNumeric(txtBallSpeed->text())) {
        RecomputePassAnalysis(1);
    } else {
        MsgBox(QStringLiteral("球速は半角の数字で入力してください。"));
        txtBallSpeed->setText(QString::number(updBallSpeed->value()));
    }
}

void frmPassAnalysis::txtPlayerSpeed_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Works like the ball speed box, except that Tab does not commit here.
    if (IsNumeric(txtPlayerSpeed->text())) {
        RecomputePassAnalysis(2);
    } else {
        MsgBox(QStringLiteral("速さは半角の数字で入力してください。"));
        txtPlayerSpeed->setText(QString::number(updPlayerSpeed->value()));
    }
}

void frmPassAnalysis::txtCome_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    // The computation is started with case 3, though this box sits in frame 4.
    if (IsNumeric(txtCome->text())) {
        RecomputePassAnalysis(3);
    } else {
        MsgBox(QStringLiteral("接近は半角の数字で入力してください。"));
        txtCome->setText(QString::number(updCome->value()));
    }
}

void frmPassAnalysis::txtActionDelay_KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab)
        return;
    if (!IsNumeric(txtActionDelay->text())) {
        MsgBox(QStringLiteral("動作遅延は半角の数字で入力してください。"));
        txtActionDelay->setText(Tenths(updActionDelay->value()));
        return;
    }
    // The limits are those of the arrows, -20 to 20 tenths. Unlike the base inputs, a value
    // outside them is refused and not clamped: 2.5 brings the message, and the text returns to
    // what the arrows hold.
    const float v = float(Val(txtActionDelay->text()));
    if (v >= -2.0f && v <= 2.0f) {
        // Seconds to tenths: -0.2 becomes -2. If this changes the arrows' value, their signal
        // already rewrites the text and computes; the call below covers the case where it does
        // not.
        updActionDelay->setValue(RoundToInt(double(v) * 10.0));
        RecomputePassAnalysis(4);
    } else {
        MsgBox(QStringLiteral("-２～+２の範囲で、半角数字で入力してください。"));
        txtActionDelay->setText(Tenths(updActionDelay->value()));
    }
}

// Receives the events of the widgets that have this window installed as filter. Returning true
// ends an event here, false lets the widget handle it as well.
bool frmPassAnalysis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fraHelp && FrameDragEvent(fraHelp, event))
        return true;
    if (watched == Slider1) {
        if (event->type() == QEvent::MouseButtonPress)
            SliderPressed = 1;
        else if (event->type() == QEvent::MouseButtonRelease)
            Slider1_MouseUp(float(static_cast<QMouseEvent*>(event)->position().x()));
        // The slider has to see its own mouse events too, or its handle could no longer be
        // dragged.
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblTimeStart) {
            lblTimeStart_Click();
            return true;
        }
        if (watched == lblTimeEnd) {
            lblTimeEnd_Click();
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (watched == lblSinshuku[i]) {
                lblSinshuku_Click(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 4; ++i)
            if (watched == txtData[i]) {
                txtData_KeyDown(i, key);
                // The text box still gets the key, so ordinary typing works and only Enter has an
                // extra effect.
                return false;
            }
        if (watched == txtBallSpeed)
            txtBallSpeed_KeyDown(key);
        else if (watched == txtPlayerSpeed)
            txtPlayerSpeed_KeyDown(key);
        else if (watched == txtCome)
            txtCome_KeyDown(key);
        else if (watched == txtActionDelay)
            txtActionDelay_KeyDown(key);
    }
    return QWidget::eventFilter(watched, event);
}

void frmPassAnalysis::showEvent(QShowEvent* event)
{
    // Readies the flag for the next close, so that a window shown again also leads back to the
    // main menu.
    m_unloaded = false;
    QWidget::showEvent(event);
}

void frmPassAnalysis::closeEvent(QCloseEvent* event)
{
    // A run of the automatic animation ends with the window.
    if (AnimRunning != 0)
        EndAutoAnimation(false);
    // Stopped whether or not an animation was running, so no tick arrives while the window is
    // going away.
    Timer1->stop();
    // This flag is global and outlives the window, so an armed drag must not be left behind for
    // another form.
    gPieceDragArmed = 0;
    // A close event can arrive more than once; the flag makes sure the main menu is opened a
    // single time for each showing.
    if (!m_unloaded) {
        m_unloaded = true;
        forms::Show(QStringLiteral("frmMainMenu"));
    }
    // Accepting lets the close go through, and with WA_DeleteOnClose the window is then deleted.
    event->accept();
}

}  // namespace kv
