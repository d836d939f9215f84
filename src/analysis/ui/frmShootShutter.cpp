/*
 * Animates a shot at goal in two side views, the upper one with a player who screens the ball from
 * the keeper, the lower one without, and lists the resulting times for each shot row. The
 * constructor builds the controls, connects them and then loads the start values, in that order,
 * because loading relies on connected handlers. A row's button hands the box texts to m_model, may
 * first run a wedge pass, and then lets Timer1 step the model, draw the trace and move the markers
 * until endRun() writes the results. m_running and m_shotRow tie the run to its row.
 */
#include "analysis/ui/frmShootShutter.h"

#include "board/ui/PanelDrag.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "platform/ui/Sound.h"
#include "render/ui/PictureBox.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/ui/ClearPanelPlace.h"
#include "app/ui/HelpPanel.h"
#include "app/NavState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

namespace kv {

using namespace analysis;

namespace {

// Serves as the object name, the active form name and the key of the help texts, so changing it
// affects all three uses.
const QString kName = QStringLiteral("frmShootShutter");
const QString kUnit = QStringLiteral("f0510-");

// Views and strips share this width and the same left edge, so an x on a strip lies under the same
// x in the view above it. That lets the metre marks be read against the ball and the players.
constexpr int kViewWidth = 977;
constexpr int kViewHeight = 193;
constexpr int kStripHeight = 21;
// Row k starts at x = 508 + 81 * k, so the fifth row starts at 832 and its 61 pixel wide labels
// end at 893, short of the clear button at 912.
constexpr int kRowStep = 81;  // from one shot row to the next

const QColor kWindowBack(64, 64, 64);
// Also fills the background of the goal picture, which is opaque, so that the goal blends into the
// view.
const QColor kViewBack(128, 128, 255);
const QColor kYellow(255, 255, 0);
// Indexed by shot row, for the input boxes as well as for the trace, so a trace on the canvas can
// be matched to its row. A larger kShotRows needs further colours here, since entries left out
// would be invalid colours.
const QColor kRowColors[kShotRows] = {QColor(255, 255, 255), QColor(255, 0, 150), QColor(255, 150, 0),
                                      QColor(150, 255, 0), QColor(0, 255, 150)};

QFont BoldFont()
{
    QFont f;
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

QFont BoxFont()
{
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(14);
    return f;
}

// A flat shape: a filled circle (the ball) or a filled rectangle (a range bar).
class Shape : public QWidget {
public:
    // The marker lies above the view as a child widget, so moving it leaves the trace on the
    // canvas untouched.
    Shape(QWidget* parent, const QColor& color, bool round) : QWidget(parent), m_color(color), m_round(round)
    {
        // Lets mouse events fall through to the widget beneath, so the marker does not block the
        // view.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        if (m_round) {
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(rect());
        } else {
            p.drawRect(rect());
        }
    }

private:
    QColor m_color;
    bool m_round;
};

// The space in which the ball is hidden from the keeper: vertical hatching.
class Hatch : public QWidget {
public:
    explicit Hatch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(64, 64, 64));
        // One line every 4 pixels from the left edge. The gaps are not painted, so the view and
        // its traces show through, and even a width of 1 still gives one line.
        for (int x = 0; x < width(); x += 4)
            p.drawLine(x, 0, x, height() - 1);
    }
};

// The figures of the views, drawn once: a head, a shirt, shorts and legs.
QPixmap Figure(int w, int h, const QColor& shirt, int pose)
{
    // Starts transparent because the figure is put on a label above the view, and the view has to
    // show around the limbs.
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int head = w / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QRectF(head - 3, 0, 6, 6));
    p.setBrush(shirt);
    // Integer arithmetic fixes the proportions: for the 13 by 41 keeper, head is 6, body is 82 / 5
    // = 16 and hip is 20. The shirt then covers y 7 to 17, the shorts 16 to 20, and the legs run
    // from 20 down to 40.
    const int body = h * 2 / 5;
    p.drawRect(QRectF(head - 3.5, 7, 7, body - 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(head - 3.5, body, 7, 4));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    const int hip = body + 4;
    // Pose 0 stands with straight legs and hanging arms; another pose spreads the legs to the
    // picture's edges and ends the arms higher, at body - 6 instead of body + 2.
    if (pose == 0) {
        p.drawLine(QPointF(head - 2, hip), QPointF(head - 2, h - 1));
        p.drawLine(QPointF(head + 2, hip), QPointF(head + 2, h - 1));
    } else {
        p.drawLine(QPointF(head - 1, hip), QPointF(1, h - 1));
        p.drawLine(QPointF(head + 1, hip), QPointF(w - 2, h - 1));
    }
    p.setPen(QPen(shirt, 2));
    p.drawLine(QPointF(head - 3, 9), QPointF(pose == 0 ? 1 : 0, body + (pose == 0 ? 2 : -6)));
    p.drawLine(QPointF(head + 3, 9), QPointF(w - 1, body + (pose == 0 ? 2 : -6)));
    return pm;
}

QImage GoalPicture()
{
    // The size has to agree with the 27 by 49 that DrawGoal() uses to paint and place the picture.
    QImage img(27, 49, QImage::Format_ARGB32_Premultiplied);
    img.fill(kViewBack);
    QPainter p(&img);
    p.setPen(QColor(200, 200, 200));
    for (int x = 3; x < 27; x += 4)
        p.drawLine(x, 3, x, 48);
    for (int y = 6; y < 49; y += 4)
        p.drawLine(0, y, 26, y);
    // The frame is drawn after the net so that the thick white bar and post cover the ends of the
    // net lines.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(1, 1, 25, 1);
    p.drawLine(25, 1, 25, 48);
    return img;
}

QSpinBox* MakeUpDown(QWidget* parent, const QString& name, const QRect& r, int lo, int hi)
{
    auto* u = Placed(new QSpinBox(parent), name, r);
    u->setRange(lo, hi);
    u->setSingleStep(1);
    // The up-down takes no keyboard focus, so typing and tabbing stay with the box beside it.
    u->setFocusPolicy(Qt::NoFocus);
    ArrowsOnly(u);
    return u;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, const QRect& r, const QString& text)
{
    auto* e = Placed(new QLineEdit(text, parent), name, r);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(BoxFont());
    return e;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

// An up-down attached to its box: a step writes the box's new number, a
// number typed into the box within the range becomes the up-down's value.
void Attach(QSpinBox* upDown, QLineEdit* box)
{
    // Writes only a differing text, so the box is not set again, and its cursor not moved, when it
    // already shows the number.
    QObject::connect(upDown, &QSpinBox::valueChanged, box, [box](int v) {
        const QString text = QString::number(v);
        if (box->text() != text)
            box->setText(text);
    });
    QObject::connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString& text) {
        const long long v = RoundHalfEven(Val(text));
        // A number outside the range leaves the up-down at its last value and the box as typed.
        // The box text is what the calculations read, so the range limits the arrows and not the
        // typed number.
        if (v >= upDown->minimum() && v <= upDown->maximum()) {
            // Without the blocker the new value would run the handler above and rewrite the box
            // during typing: 12.4 sets the up-down to 12, and the box would lose its decimals.
            const QSignalBlocker block(upDown);
            upDown->setValue(int(v));
        }
    });
}

}  // namespace

frmShootShutter::frmShootShutter(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    // The window deletes itself after an accepted close, so pointers to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    connectControls();
    Form_Load();
}

frmShootShutter::~frmShootShutter() = default;

void frmShootShutter::build()
{
    setWindowTitle(QStringLiteral("シュート分析（視野遮断の効果）"));
    setFixedSize(1016, 704);
    SetBack(this, kWindowBack);
    SetFore(this, Qt::white);

    // Distances from the goal line.
    auto* fraDistance = Placed(new QGroupBox(QStringLiteral("ゴールとの距離（ｍ）"), this), QStringLiteral("Frame1"),
                               QRect(20, 4, 305, 69));
    SetBack(fraDistance, QColor(255, 255, 0));
    SetFore(fraDistance, Qt::black);
    struct Entry { const char* caption; const char* unit; };
    // The arrays here are parallel: index 0 is the screen, 1 the keeper and 2 the ball. The
    // assignments to the members after the loop rely on the same order.
    const Entry distances[3] = {{"スクリーン", "ｍ"}, {"キーパー", "ｍ"}, {"ボール", "m"}};
    std::array<QLineEdit*, 3> dBoxes{};
    std::array<QSpinBox*, 3> dUps{};
    const char* dBoxNames[3] = {"txtScreen", "txtGkKyori", "txtBallDistance"};
    const char* dUpNames[3] = {"updScreen", "updGkKyori", "updBallDistance"};
    const char* dTexts[3] = {"5", "3", "10"};
    const int dRange[3][2] = {{1, 30}, {1, 10}, {10, 40}};
    for (int i = 0; i < 3; ++i) {
        const int x = 6 + i * 100;
        MakeLabel(fraDistance, QStringLiteral("lblDistance_%1").arg(i), QString::fromUtf8(distances[i].caption),
                  QRect(x, 18, 96, 16));
        dUps[i] = MakeUpDown(fraDistance, QString::fromLatin1(dUpNames[i]), QRect(x, 38, 17, 25), dRange[i][0], dRange[i][1]);
        dBoxes[i] = MakeBox(fraDistance, QString::fromLatin1(dBoxNames[i]), QRect(x + 18, 39, 46, 22),
                            QString::fromLatin1(dTexts[i]));
        MakeLabel(fraDistance, QStringLiteral("lblDistanceUnit_%1").arg(i), QString::fromUtf8(distances[i].unit),
                  QRect(x + 68, 42, 24, 16));
    }
    txtScreen = dBoxes[0];
    txtGkKyori = dBoxes[1];
    txtBallDistance = dBoxes[2];
    updScreen = dUps[0];
    updGkKyori = dUps[1];
    updBallDistance = dUps[2];

    // The keeper.
    auto* fraGK = Placed(new QGroupBox(QStringLiteral("キーパー"), this), QStringLiteral("fraGK"), QRect(20, 76, 305, 69));
    SetBack(fraGK, QColor(255, 192, 192));
    SetFore(fraGK, Qt::black);
    MakeLabel(fraGK, QStringLiteral("lblGkDelay"), QStringLiteral("遅延時間"), QRect(6, 18, 90, 16));
    // Counts tenths of a second, since a spin box holds whole numbers: 1 to 30 stands for 0.1 to
    // 3.0 seconds. connectControls() does the conversion, so this pair does not go through
    // Attach().
    updDelay = MakeUpDown(fraGK, QStringLiteral("updDelay"), QRect(6, 38, 17, 25), 1, 30);
    txtGkDelay = MakeBox(fraGK, QStringLiteral("txtGkDelay"), QRect(24, 39, 46, 22), QStringLiteral("0.3"));
    MakeLabel(fraGK, QStringLiteral("lblGkDelayUnit"), QStringLiteral("秒"), QRect(74, 42, 20, 16));
    MakeLabel(fraGK, QStringLiteral("lblGkSpeed"), QStringLiteral("１００ｍ走"), QRect(106, 18, 90, 16));
    updGkSpeed = MakeUpDown(fraGK, QStringLiteral("updGkSpeed"), QRect(106, 38, 17, 25), 10, 25);
    txtGkSpeed = MakeBox(fraGK, QStringLiteral("txtGkSpeed"), QRect(124, 39, 46, 22), QStringLiteral("14"));
    MakeLabel(fraGK, QStringLiteral("lblGkSpeedUnit"), QStringLiteral("秒"), QRect(174, 42, 20, 16));
    chkGk = Placed(new QCheckBox(QStringLiteral("画像表示"), fraGK), QStringLiteral("chkGk"), QRect(204, 18, 96, 20));
    chkGkDisp = Placed(new QCheckBox(QStringLiteral("移動範囲"), fraGK), QStringLiteral("chkGkDisp"), QRect(204, 42, 96, 20));

    // The ball.
    auto* fraBall = Placed(new QGroupBox(QStringLiteral("ボール"), this), QStringLiteral("fraBall"), QRect(20, 148, 305, 65));
    SetBack(fraBall, QColor(192, 255, 255));
    SetFore(fraBall, Qt::black);
    MakeLabel(fraBall, QStringLiteral("lblSpeedDown"), QStringLiteral("減速率"), QRect(6, 18, 90, 16));
    updSpeedDown = MakeUpDown(fraBall, QStringLiteral("updSpeedDown"), QRect(6, 36, 17, 25), -10, 50);
    txtSpeedDown = MakeBox(fraBall, QStringLiteral("txtSpeedDown"), QRect(24, 37, 46, 22), QStringLiteral("5"));
    MakeLabel(fraBall, QStringLiteral("lblSpeedDownUnit"), QStringLiteral("％"), QRect(74, 40, 20, 16));
    MakeLabel(fraBall, QStringLiteral("lblBound"), QStringLiteral("バウンド後の変動の割合％"), QRect(106, 2, 196, 16));
    MakeLabel(fraBall, QStringLiteral("lblHeight"), QStringLiteral("高さ"), QRect(106, 18, 90, 16));
    updHeight = MakeUpDown(fraBall, QStringLiteral("updHeight"), QRect(106, 36, 17, 25), 30, 100);
    txtHeight = MakeBox(fraBall, QStringLiteral("txtHeight"), QRect(124, 37, 46, 22), QStringLiteral("80"));
    MakeLabel(fraBall, QStringLiteral("lblBndSpeed"), QStringLiteral("速度"), QRect(206, 18, 90, 16));
    updBndSpeed = MakeUpDown(fraBall, QStringLiteral("updBndSpeed"), QRect(206, 36, 17, 25), 50, 120);
    txtBndSpeed = MakeBox(fraBall, QStringLiteral("txtBndSpeed"), QRect(224, 37, 46, 22), QStringLiteral("90"));

    chkKusabi = Placed(new QCheckBox(QStringLiteral("くさびパスあり"), this), QStringLiteral("chkKusabi"), QRect(364, 8, 130, 20));
    {
        // A light box with a dark mark, so that the unticked box stands out
        // on the dark window.
        QPalette p = chkKusabi->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        chkKusabi->setPalette(p);
    }
    lblInfo = MakeLabel(this, QStringLiteral("lblInfo"),
                        QStringLiteral("ボールの距離とスピード、蹴る角度を設定し、シュートボタンをクリックします。"),
                        QRect(508, 8, 432, 17));
    SetFore(lblInfo, QColor(0, 255, 255));
    QFont infoFont = lblInfo->font();
    infoFont.setPixelSize(11);
    lblInfo->setFont(infoFont);

    // Row captions.
    struct Caption { const char* text; int y; };
    const Caption captions[7] = {{"ボールのスピード (km/h)", 36}, {"ボールを蹴る角度（度）", 60}, {"クリックしてください", 88},
                                 {"ゴール迄の時間(秒)", 124},     {"ＧＫの守備可能時間(秒)", 148}, {"視野遮断によるＧＫの動作遅れ", 172},
                                 {"遅れを引いた守備可能時間", 196}};
    // The index matters: caption 2, the request to click beside the shot buttons, gets the bold
    // yellow look, so a caption inserted before it would move that look to another line.
    for (int i = 0; i < 7; ++i) {
        QLabel* l = MakeLabel(this, QStringLiteral("lblCaption_%1").arg(i), QString::fromUtf8(captions[i].text),
                              QRect(330, captions[i].y - 2, 168, 20));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetFore(l, QApplication::palette().color(QPalette::HighlightedText));
        if (i == 2) {
            l->setFont(BoldFont());
            SetFore(l, kYellow);
        }
    }

    for (int k = 0; k < kShotRows; ++k)
        buildRow(k);

    Command1 = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("Command1"), QRect(944, 4, 69, 33));
    Command1->setFont(BoldFont());
    btnHelp[0] = Placed(new QPushButton(QStringLiteral("ヘルプ"), this), Indexed("btnHelp", 0), QRect(944, 44, 57, 21));
    btnHelp[0]->setToolTip(QStringLiteral("説明を表示します。"));
    btnClear = Placed(new QPushButton(QStringLiteral("クリア"), this), QStringLiteral("btnClear"), QRect(912, 80, 85, 33));
    btnClear->setFont(BoldFont());
    SetBack(btnClear, kYellow);
    SetFore(btnClear, Qt::black);
    auto* fraGoal = Placed(new QGroupBox(QStringLiteral("シュート目標"), this), QStringLiteral("fraGoal"), QRect(912, 124, 85, 89));
    SetBack(fraGoal, QColor(0, 192, 192));
    SetFore(fraGoal, Qt::black);
    const char* goals[3] = {"上部", "中間", "下部"};
    for (int i = 0; i < 3; ++i)
        optGoal[i] = Placed(new QRadioButton(QString::fromUtf8(goals[i]), fraGoal), Indexed("optGoal", i),
                            QRect(8, 20 + i * 22, 72, 20));

    // The two views with their strips.
    const char* viewCaptions[2] = {
        "前にいる味方の選手がゴールキーパーの視野を遮る。視野を遮られたゴールキーパーはボールの蹴られる瞬間が見えないので守備動作が遅れる。",
        "ゴールキーパーの視野を遮る選手がいない。ゴールキーパーはボールの蹴られる瞬間を見て守備ができる。"};
    // View 0 is the one with the screen; the screening player and the hatching are added to it
    // alone further down.
    for (int v = 0; v < 2; ++v) {
        const int top = v == 0 ? 220 : 460;
        MakeLabel(this, Indexed("lblView", v), QString::fromUtf8(viewCaptions[v]), QRect(20, top, kViewWidth, 17));
        auto* view = Placed(new PictureBox(this), Indexed("Picture1", v), QRect(20, top + 16, kViewWidth, kViewHeight));
        view->SetPictureSize(kViewWidth, kViewHeight);
        view->Canvas().SetBackColor(kViewBack);
        Picture1[v] = view;
        // The strip starts 192 pixels below the top of the view, which is 193 high, so it covers
        // the view's last pixel row and leaves no gap. For the upper view that is y 236 to 428,
        // and the strip ends at 448, above the next caption at 460.
        auto* strip = Placed(new PictureBox(this), Indexed("picPitch", v), QRect(20, top + 16 + 192, kViewWidth, kStripHeight));
        strip->SetPictureSize(kViewWidth, kStripHeight);
        strip->Canvas().SetBackColor(QColor(0, 128, 0));
        strip->Canvas().ForeColor = QApplication::palette().color(QPalette::WindowText);
        picPitch[v] = strip;

        // The figures and the ball are children of the view, so their positions are view
        // coordinates, and the parts outside the view are clipped.
        imgGK[v] = MakeLabel(view, Indexed("imgGK", v), QString(), QRect(0, 0, 13, v == 0 ? 41 : 37));
        imgGK[v]->setPixmap(Figure(13, v == 0 ? 41 : 37, QColor(255, 220, 0), 1));
        imgPly1[v] = MakeLabel(view, Indexed("imgPly1", v), QString(), QRect(0, 0, 17, 35));
        imgPly1[v]->setPixmap(Figure(17, 35, QColor(220, 0, 0), 1));
        shpGK[v] = Placed(new Shape(strip, QColor(128, 128, 128), false), Indexed("shpGK", v), QRect(0, 0, 3, 13));
        shpGK[v]->setVisible(false);
    }
    // Both poses of the screening player exist from the start, at the same place; showing one and
    // hiding the other switches between them.
    for (int pose = 0; pose < 2; ++pose) {
        imgPly2[pose] = MakeLabel(Picture1[0], Indexed("imgPly2", pose), QString(), QRect(0, kViewHeight - 34, 13, 34));
        imgPly2[pose]->setPixmap(Figure(13, 34, QColor(220, 0, 0), pose));
    }
    shpShutter = Placed(new Hatch(Picture1[0]), QStringLiteral("shpShutter"), QRect(0, 0, 1, 1));
    // The balls come after the figures and the hatching and are raised as well, so that the ball
    // stays visible in front of both.
    for (int v = 0; v < 2; ++v) {
        shpBall[v] = Placed(new Shape(Picture1[v], Qt::white, true), Indexed("shpBall", v), QRect(0, 0, 5, 5));
        shpBall[v]->raise();
    }

    // Help panel.
    fraHelp = Placed(new QGroupBox(QString(), this), QStringLiteral("fraHelp"), QRect(0, 0, 525, 421));
    SetBack(fraHelp, QColor(192, 192, 0));
    SetFore(fraHelp, Qt::black);
    MakeLabel(fraHelp, QStringLiteral("lblHelpHead"), QStringLiteral("ヘルプ"), QRect(12, 6, 200, 20));
    MakeLabel(fraHelp, QStringLiteral("lblHelpItem"), QStringLiteral("項目選択"), QRect(12, 32, 70, 24));
    cmbHelp = Placed(new QComboBox(fraHelp), QStringLiteral("cmbHelp"), QRect(84, 30, 340, 28));
    btnHelp[1] = Placed(new QPushButton(QStringLiteral("消す"), fraHelp), Indexed("btnHelp", 1), QRect(434, 28, 80, 30));
    rtfSetumei = Placed(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"), QRect(12, 66, 501, 343));
    rtfSetumei->setAcceptRichText(false);
    SetFore(rtfSetumei, Qt::black);
    SetBack(rtfSetumei, Qt::white);
    fraHelp->setVisible(false);
    fraHelp->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // At intervals of 10 and 8 ms the default coarse timer could be noticeably off; precise timers
    // keep the movement even.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(10);
    m_wedgeTimer = new QTimer(this);
    m_wedgeTimer->setTimerType(Qt::PreciseTimer);
    m_wedgeTimer->setInterval(8);
    m_kickSound = new SoundClip(QStringLiteral(":/sounds/kick.wav"), this);
}

// Creates the inputs, button and result labels of row k. The texts given here are placeholders
// until Form_Load() has the proposals written into the boxes.
void frmShootShutter::buildRow(int k)
{
    const int x = 508 + kRowStep * k;
    // Row 0 is one pixel off the pattern of the others: its box starts at 524, where x + 17 would
    // give 525.
    const int boxX = k == 0 ? 524 : x + 17;
    updBallSpeed[k] = MakeUpDown(this, Indexed("updBallSpeed", k), QRect(x, 28, 17, 25), 40, 150);
    txtBallSpeed[k] = MakeBox(this, Indexed("txtBallSpeed", k), QRect(boxX, 28, 42, 22), k == 0 ? QStringLiteral("50") : QString());
    updBallAngle[k] = MakeUpDown(this, Indexed("updBallAngle", k), QRect(x, 56, 17, 25), 5, 40);
    txtBallAngle[k] = MakeBox(this, Indexed("txtBallAngle", k), QRect(boxX, 56, 41, 22), k == 0 ? QStringLiteral("45") : QString());
    SetBack(txtBallSpeed[k], kRowColors[k]);
    SetBack(txtBallAngle[k], kRowColors[k]);
    SetFore(txtBallSpeed[k], Qt::black);
    SetFore(txtBallAngle[k], Qt::black);
    btnCalc[k] = Placed(new QPushButton(QStringLiteral("シュート"), this), Indexed("btnCalc", k), QRect(x, 84, 61, 25));
    SetBack(btnCalc[k], kYellow);
    SetFore(btnCalc[k], Qt::black);
    // tops, backs and names belong together by index, and so do the assignments to the label
    // members below. The 24 pixel step is that of the last four row captions, which keeps each
    // result beside its caption.
    const int tops[4] = {120, 144, 168, 192};
    const QColor backs[4] = {Qt::white, Qt::white, QColor(255, 192, 192), QColor(192, 255, 192)};
    std::array<QLabel*, 4> labels{};
    const char* names[4] = {"lblTime", "lblGkTime", "lblShut", "lblDefTime"};
    for (int i = 0; i < 4; ++i) {
        labels[i] = MakeLabel(this, Indexed(names[i], k), QString(), QRect(x, tops[i], 61, 17));
        labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetBack(labels[i], backs[i]);
        SetFore(labels[i], Qt::black);
    }
    lblTime[k] = labels[0];
    lblGkTime[k] = labels[1];
    lblShut[k] = labels[2];
    lblDefTime[k] = labels[3];
    // Rows after the first stay hidden until CtrlDispOn() shows them. The two lists have to name
    // the same controls, or a control added here would never appear.
    if (k > 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{updBallSpeed[k], txtBallSpeed[k], updBallAngle[k], txtBallAngle[k],
                                                           btnCalc[k], lblTime[k], lblGkTime[k], lblShut[k], lblDefTime[k]})
            w->setVisible(false);
    }
}

void frmShootShutter::connectControls()
{
    Attach(updScreen, txtScreen);
    Attach(updGkKyori, txtGkKyori);
    Attach(updBallDistance, txtBallDistance);
    Attach(updGkSpeed, txtGkSpeed);
    Attach(updSpeedDown, txtSpeedDown);
    Attach(updHeight, txtHeight);
    Attach(updBndSpeed, txtBndSpeed);
    // Three tenths match the 0.3 that the box was built with. The value is set before the
    // connection is made, so it does not write to the box.
    updDelay->setValue(3);
    connect(updDelay, &QSpinBox::valueChanged, this,
            [this](int v) { txtGkDelay->setText(FormatFixed(v / 10.0, QStringLiteral("#0.0"))); });

    connect(txtBallDistance, &QLineEdit::textChanged, this, [this] { Guarded(kUnit, [this] { txtBallDistance_Change(); }); });
    connect(txtScreen, &QLineEdit::textChanged, this, [this] { txtScreen_Change(); });
    // Return and leaving the box place the keepers again even if the text is unchanged, which a
    // text change alone would not do, for example after a shot has moved them.
    connect(txtGkKyori, &QLineEdit::textChanged, this, [this] { GkPositionSet(); });
    connect(txtGkKyori, &QLineEdit::returnPressed, this, [this] { GkPositionSet(); });
    connect(txtGkKyori, &QLineEdit::editingFinished, this, [this] { GkPositionSet(); });
    // clicked() reports the user's clicks but not setChecked(), so code that checks a button has
    // to call the handler itself, as Form_Load() does. The two check boxes below use toggled(),
    // which reports both.
    for (int i = 0; i < 3; ++i)
        connect(optGoal[i], &QRadioButton::clicked, this, [this, i] { optGoal_Click(i); });
    connect(chkKusabi, &QCheckBox::clicked, this, [this] { chkKusabi_Click(); });
    connect(chkGk, &QCheckBox::toggled, this, [this](bool on) {
        for (QLabel* k : imgGK)
            k->setVisible(on);
    });
    connect(chkGkDisp, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* bar : shpGK)
            bar->setVisible(on);
    });
    for (int k = 0; k < kShotRows; ++k) {
        // Box and up-down call each other without a blocker, and the loop ends by itself. Typing
        // 62 sets the up-down, whose handler finds the same text and stops; typing 61.8 sets it to
        // 62, the box is rewritten as 62, and setting 62 again emits nothing.
        connect(txtBallSpeed[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            const long long v = RoundHalfEven(Val(text));
            if (v >= 40 && v <= 120)
                updBallSpeed[k]->setValue(int(v));
        });
        connect(txtBallAngle[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            const long long v = RoundHalfEven(Val(text));
            if (v >= 5 && v <= 40)
                updBallAngle[k]->setValue(int(v));
        });
        connect(updBallSpeed[k], &QSpinBox::valueChanged, this, [this, k](int v) {
            const QString text = QString::number(v);
            if (txtBallSpeed[k]->text() != text)
                txtBallSpeed[k]->setText(text);
        });
        connect(updBallAngle[k], &QSpinBox::valueChanged, this, [this, k](int v) {
            const QString text = QString::number(v);
            if (txtBallAngle[k]->text() != text)
                txtBallAngle[k]->setText(text);
        });
        connect(btnCalc[k], &QPushButton::clicked, this, [this, k] { btnCalc_Click(k); });
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(btnHelp[i], &QPushButton::clicked, this, [this, i] { btnHelp_Click(i); });
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { clockTick(); });
    connect(m_wedgeTimer, &QTimer::timeout, this, [this] { wedgeTick(); });
}

// Brings the window to its start state mostly by setting texts and letting their handlers work.
// The ball and screen distances take effect because 20 and 12 differ from the 10 and 5 given in
// build(); setting an equal text would emit no textChanged.
void frmShootShutter::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Kenkyu");
        forms::PlaceTopLeft(this);

        // The proposals of the ball distance and the screen's place.
        txtBallDistance->setText(QStringLiteral("20"));
        txtScreen->setText(QStringLiteral("12"));
        optGoal[0]->setChecked(true);
        // Stores the target and writes the proposed speeds and angles. It has to follow the ball
        // distance, which the proposals are based on.
        optGoal_Click(0);

        // Stands the figures on the bottom of the view. With a height of 193 the upper keeper, 41
        // high, gets y = 152 and the lower one, 37 high, y = 156, while the kickers are set one
        // pixel lower than their height alone would give.
        for (int v = 0; v < 2; ++v) {
            imgGK[v]->move(imgGK[v]->x(), kViewHeight - imgGK[v]->height());
            imgPly1[v]->move(imgPly1[v]->x(), kViewHeight - imgPly1[v]->height() + 1);
        }
        // Scales the screen's height to pixels and puts the hatching on the bottom edge. Later
        // moves keep this y and height and change just x and width.
        const int hatch = RoundToInt(kPixPerMetre * kScreenHeight);
        shpShutter->setGeometry(shpShutter->x(), kViewHeight - hatch, shpShutter->width(), hatch);

        GkPositionSet();
        imgPly2[0]->setVisible(true);
        imgPly2[1]->setVisible(false);
        m_kusabiOn = false;
        chkGk->setChecked(true);

        DrawGoal();
        CtrlDispOn();

        mHelpKey = kName;
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey);
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);

        // Loads row 0 into the model without starting a shot, so the markers stand at their places
        // and btnClear_Click() has a valid row even before the first shot.
        m_shotRow = 0;
        ShotDataSet(0);
    });
}

// Reads the boxes and not the up-downs, so a decimal typed into a box reaches the model although
// the up-down holds a whole number. row must lie within 0 to kShotRows - 1; it is not checked
// here.
ShotInputs frmShootShutter::readInputs(int row) const
{
    ShotInputs in;
    in.ballSpeedKmh = Val(txtBallSpeed[row]->text());
    in.ballAngleDeg = Val(txtBallAngle[row]->text());
    in.speedDown = Val(txtSpeedDown->text());
    in.bndSpeed = Val(txtBndSpeed->text());
    in.bndHeight = Val(txtHeight->text());
    in.gkDelay = Val(txtGkDelay->text());
    in.gkHundred = Val(txtGkSpeed->text());
    in.gkDistance = Val(txtGkKyori->text());
    in.ballDistance = Val(txtBallDistance->text());
    in.screenDistance = Val(txtScreen->text());
    return in;
}

QColor frmShootShutter::rowColor(int row) const { return kRowColors[row]; }

int frmShootShutter::KickSoundsPlayed() const { return m_kickSound->PlayCount(); }

// Loads the inputs of a row into the model and puts ball, kickers and keepers at their starting
// places. The ball is placed before the kickers because their x is taken from it.
void frmShootShutter::ShotDataSet(int row)
{
    m_model.SetUp(readInputs(row));
    placeBallMarkers();
    // The kicker overlaps the ball by 3 pixels: with the ball at x = 600 and 5 wide, he stands at
    // 602. After a mere change of distance he stands at 605, just beside it.
    for (QLabel* kicker : imgPly1)
        kicker->move(shpBall[0]->x() + shpBall[0]->width() - 3, kicker->y());
    GkPositionSet();
}

void frmShootShutter::placeBallMarkers()
{
    for (QWidget* ball : shpBall)
        ball->move(RoundToInt(m_model.BallMarkLeft()), RoundToInt(m_model.BallMarkTop()));
}

void frmShootShutter::placeKeepers()
{
    for (int v = 0; v < 2; ++v) {
        const KeeperTrack& k = m_model.Keeper(v);
        imgGK[v]->move(RoundToInt(k.pictureLeft), imgGK[v]->y());
        // Keeps the bar at least one pixel wide, so that a keeper who has not moved yet still
        // shows a mark.
        shpGK[v]->setGeometry(RoundToInt(k.barLeft), 0, std::max(1, RoundToInt(k.barWidth)), 13);
    }
}

// Puts the keepers at the distance in the box, first in the model and then on screen, since
// placeKeepers() copies the model's positions. It also lines the hatching up with the screening
// player.
void frmShootShutter::GkPositionSet()
{
    m_model.PlaceKeepers(Val(txtGkKyori->text()));
    placeKeepers();
    // The hatching begins at the player's right edge and reaches at least to the right side of the
    // view, where the rest is clipped. With him at x = 327 and 13 wide, it starts at 340.
    const int edge = imgPly2[0]->x() + imgPly2[0]->width();
    shpShutter->setGeometry(edge, shpShutter->y(), std::max(1, Picture1[0]->width() - imgPly2[0]->x()), shpShutter->height());
}

// Overwrites the speeds and angles of all rows, including typed ones, from the ball distance and
// the chosen target. Setting the texts also moves the up-downs through the handlers of the boxes.
void frmShootShutter::BallSpeedAngleSet()
{
    const Proposals p = ProposeSpeedsAngles(m_ballDistanceM, m_goalTarget);
    for (int k = 0; k < kShotRows; ++k)
        txtBallSpeed[k]->setText(QString::number(p.speeds[k]));
    for (int k = 0; k < kShotRows; ++k)
        txtBallAngle[k]->setText(QString::number(p.angles[k]));
}

void frmShootShutter::txtBallDistance_Change()
{
    const double d = Val(txtBallDistance->text());
    // The proposals work with a rounded distance, while the model is given the number as typed.
    m_ballDistanceM = RoundToShort(d);
    m_model.PlaceBall(d);
    placeBallMarkers();
    for (QLabel* kicker : imgPly1)
        kicker->move(shpBall[0]->x() + shpBall[0]->width(), kicker->y());
    BallSpeedAngleSet();
}

void frmShootShutter::txtScreen_Change()
{
    // The model converts the distance to an x, and the rest is derived from it: the hatching
    // starts there and the player ends there. The lower limit of 1 keeps the width positive when
    // the screen lies beyond the right edge of the view.
    const double d = Val(txtScreen->text());
    m_model.SetScreen(d);
    const int x = RoundToInt(m_model.ScreenX());
    shpShutter->setGeometry(x, shpShutter->y(), std::max(1, Picture1[0]->width() - x), shpShutter->height());
    for (QLabel* screen : imgPly2)
        screen->move(x - imgPly2[0]->width(), screen->y());
}

void frmShootShutter::optGoal_Click(int index)
{
    // The button index is cast straight to the enum, so the order of the buttons and that of the
    // enumerators have to stay the same.
    m_goalTarget = static_cast<GoalTarget>(index);
    BallSpeedAngleSet();
}

void frmShootShutter::chkKusabi_Click()
{
    // The flag is read when a shot starts, so ticking the box during a run affects the next shot
    // and not the current one.
    m_kusabiOn = chkKusabi->isChecked();
    imgPly2[0]->setVisible(!m_kusabiOn);
    imgPly2[1]->setVisible(m_kusabiOn);
}

void frmShootShutter::CtrlDispOn()
{
    for (int k = 1; k < kShotRows; ++k)
        for (QWidget* w : std::initializer_list<QWidget*>{updBallSpeed[k], txtBallSpeed[k], updBallAngle[k], txtBallAngle[k],
                                                           btnCalc[k], lblTime[k], lblGkTime[k], lblShut[k], lblDefTime[k]})
            w->setVisible(true);
}

void frmShootShutter::DrawGoal()
{
    // Drawn at the first call and then kept. It stays local because painting should wait until the
    // application object exists.
    static const QImage goal = GoalPicture();
    for (PictureBox* view : Picture1) {
        PictureCanvas& c = view->Canvas();
        // Erases the traces of earlier shots too. Starting a shot does not call this method, so
        // traces add up for comparison until the clear button is pressed.
        c.Cls();
        c.PaintPicture(goal, 73, float(c.ScaleHeight() - 49), 27, 49);
    }
    for (PictureBox* strip : picPitch) {
        PictureCanvas& c = strip->Canvas();
        c.Cls();
        c.DrawWidth = 1;
        // Short marks for each metre up to 40; the next loop draws longer ones at 0, 10, 20, 30
        // and 40 over them. Both use the scale of the model, so the marks agree with the positions
        // of ball and screen.
        for (int m = 1; m <= 40; ++m) {
            const float x = float(kGoalX + m * kPixPerMetre);
            c.Line(x, 0, x, 10);
        }
        for (int m = 0; m <= 40; m += 10) {
            const float x = float(kGoalX + m * kPixPerMetre);
            c.Line(x, 0, x, 20);
        }
    }
}

// Starts the shot of a row, or stops it when the same button is pressed during the flight. With a
// wedge pass the flight begins later, from wedgeTick(); otherwise it begins at once.
void frmShootShutter::btnCalc_Click(int index)
{
    if (!GkSpeedAccepted(Val(txtGkSpeed->text()))) {
        MsgBox(QStringLiteral("ゴールキーパーの速度を正しく入力してください。"));
        return;
    }
    if (m_running) {
        // The running row's button stops its shot (results of the time
        // reached); the others are ignored. The wedge pass cannot be stopped.
        if (index == m_shotRow && Timer1->isActive()) {
            // The model is stopped first, so that the results endRun() asks for are those of a
            // stopped shot.
            m_model.Stop();
            endRun(true);
        }
        return;
    }
    // Reached only with no run open, so m_shotRow cannot change during a shot. Trace colour and
    // result labels depend on that.
    m_shotRow = index;
    ShotDataSet(m_shotRow);
    lblTime[index]->clear();
    lblShut[index]->clear();
    // Set before the wedge pass, so that further clicks are already turned away while the pass is
    // moving and Timer1 is not yet active.
    m_running = true;
    if (m_kusabiOn) {
        m_wedgePath = KusabiPath(m_model.BallStartX(), m_model.ScreenX());
        m_wedgeAt = 0;
        // With an empty path there is nothing to animate, and the flight starts directly below.
        if (!m_wedgePath.empty()) {
            m_wedgeTimer->start();
            return;
        }
    }
    beginFlight();
}

// Moves the upper ball one path point per tick and starts the flight on the tick after the last
// point. A path of 50 points takes 50 ticks of 8 ms, and tick 51, at about 408 ms, kicks.
void frmShootShutter::wedgeTick()
{
    if (m_wedgeAt >= m_wedgePath.size()) {
        m_wedgeTimer->stop();
        beginFlight();
        return;
    }
    shpBall[0]->move(RoundToInt(m_wedgePath[m_wedgeAt] - 3), shpBall[0]->y());
    ++m_wedgeAt;
}

// Begin() returning true ends the run here with its results, and Timer1 is never started.
// m_running has to be set already, or endRun() would write nothing.
void frmShootShutter::beginFlight()
{
    m_kickSound->PlayAsync();
    if (m_model.Begin()) {
        endRun(true);
        return;
    }
    Timer1->start();
}

void frmShootShutter::clockTick()
{
    if (!m_running)
        return;
    m_model.Tick();
    // The drawing is done just when Step() reports true, but the end is checked on each tick, so a
    // shot can also finish on a tick that draws nothing.
    if (m_model.Step())
        drawStep();
    if (m_model.Finished())
        endRun(true);
}

// Adds the current ball position to the trace in both views and then moves the markers. The traces
// go onto the canvas and remain, while the markers are widgets that move on.
void frmShootShutter::drawStep()
{
    const float x = float(m_model.BallX());
    const float y = float(m_model.BallY());
    for (int v = 0; v < 2; ++v) {
        // The model chooses the pen per view, so the same flight can look different above and
        // below: black for the hidden pen, otherwise the row's colour. The thin pen sets one
        // point; the others fill a box, for a ball at 400, 100 from 399, 99 to 401, 101.
        const TracePen pen = m_model.PlotPen(v);
        const QColor color = pen == TracePen::HiddenBlack ? QColor(Qt::black) : rowColor(m_shotRow);
        PictureCanvas& c = Picture1[v]->Canvas();
        if (pen == TracePen::RowThin)
            c.PSet(x, y, color);
        else
            c.BoxFilled(x - 1, y - 1, x + 1, y + 1, color);
    }
    placeBallMarkers();
    placeKeepers();
}

// The common end of a run, whether finished, stopped, cleared or closed. Both timers are stopped
// before the check, and a second call does nothing more, so results are written at most once per
// run.
void frmShootShutter::endRun(bool showResults)
{
    Timer1->stop();
    m_wedgeTimer->stop();
    if (!m_running)
        return;
    m_running = false;
    if (!showResults)
        return;
    // The results go to the row that started the run, as texts the model has already formatted.
    const ShotResults r = m_model.Results();
    lblTime[m_shotRow]->setText(r.time);
    lblGkTime[m_shotRow]->setText(r.gkTime);
    lblShut[m_shotRow]->setText(r.shut);
    lblDefTime[m_shotRow]->setText(r.defTime);
}

void frmShootShutter::btnClear_Click()
{
    // A running shot ends here without results.
    m_model.Stop();
    endRun(false);
    // Removes the traces and repaints goal and metre marks. The inputs keep their values; only the
    // result labels are emptied below.
    DrawGoal();
    for (int k = 0; k < kShotRows; ++k)
        for (QLabel* l : {lblTime[k], lblGkTime[k], lblShut[k], lblDefTime[k]})
            l->clear();
    // Puts ball, kickers and keepers back to the start of the last shot's row, using the texts now
    // in its boxes.
    ShotDataSet(m_shotRow);
}

// Leads through closeEvent() to Form_Unload(), so the button and the window's own close control
// end the form in the same way.
void frmShootShutter::Command1_Click() { close(); }

// Index 0 is the button on the window and 1 the one inside the panel. Whether the panel is now
// open is read from its visibility after the toggle, and placing it is needed only then.
void frmShootShutter::btnHelp_Click(int index)
{
    HelpFrameToggle(fraHelp, index);
    if (!fraHelp->isVisible())
        return;
    // Clear of the inputs, the shot rows and their results, the buttons and
    // the caption of the upper view; over the views it may lie.
    QList<QRect> keepClear = ShownChildRectsAbove(fraHelp, Picture1[0]->y());
    // The caption is looked up by the name it was given in build(); if the names differed, nothing
    // would be found and the panel could cover it.
    if (const QWidget* caption = findChild<QWidget*>(Indexed("lblView", 0)))
        keepClear << caption->geometry();
    PlacePanelClear(fraHelp, fraHelp->pos(), keepClear);
}

void frmShootShutter::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

void frmShootShutter::Form_Unload()
{
    // A second close event must not open the main menu again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Closing ends a running shot: nothing of it touches the window afterwards.
    endRun(false);
    forms::Show(QStringLiteral("frmMainMenu"));
}

void frmShootShutter::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

bool frmShootShutter::eventFilter(QObject* watched, QEvent* e)
{
    // Passes the panel's events to the drag helper; those it reports as handled go no further, and
    // the rest take the usual path.
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
