/*
 * Times how fast the user takes three targets in turn: a red box in the goal, a raised hand and a
 * ball. m_step tells which is on show, and a trial's time runs from the painted box to the answer
 * to the ball. In the first variant a key or a press on the pitch moves one step on, as long as
 * m_ready is 1. The pictures also have click handlers of their own, which the second variant
 * depends on; eventFilter sorts these inputs. TakeBallAnswer stores each time and sets up the next
 * trial until the run is full.
 */
#include "vision/ui/frmPlayViewGame1.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/DisplayTime.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Sound.h"
#include "render/ui/PictureBox.h"
#include "vision/ui/StimulusPaint.h"
#include "vision/ui/VisionLooks.h"
#include "vision/ui/VisionPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmPlayViewGame1");
const QString kUnit = QStringLiteral("f0630-");

const QColor kWindowBack(64, 64, 64);
const QColor kTopBack(0, 64, 0);
const QColor kPitch(0, 128, 0);
const QColor kWhite(255, 255, 255);
const QColor kTarget(255, 128, 128);

// Places of the players on the pitch, in twips.
const QPoint kLeftPlayers[3] = {{1080, 4260}, {2820, 2820}, {2880, 5820}};
// Three standing places a side. Slot 3 of each player array is the raised-hand figure, which has
// no place of its own.
const QPoint kRightPlayers[3] = {{13260, 3780}, {10560, 2820}, {11040, 5280}};

// Converts twips to whole pixels and drops the rest: at 15 twips a pixel, 1080 gives 72.
int Px(int twips) { return twips / gTwipsPerPixel; }

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QColor& fore)
{
    auto* l = Placed(new QLabel(text, parent), name, r);
    SetFore(l, fore);
    return l;
}

// The spot below the ball's place.
QPixmap SpotPicture(int w, int h)
{
    QPixmap pm(w, h);
    // A new pixmap has undefined content, so it is cleared before the ellipse is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    return pm;
}

QLabel* MakePicture(QWidget* parent, const QString& name, const QRect& r, const QPixmap& pm)
{
    auto* l = Placed(new QLabel(parent), name, r);
    // The label does not scale its pixmap, so callers draw the picture in the size of the
    // rectangle.
    l->setPixmap(pm);
    return l;
}

}  // namespace

frmPlayViewGame1::frmPlayViewGame1(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("視線移動テスト"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    // Comes last because it fills and moves the controls that build() made.
    Form_Load();
}

frmPlayViewGame1::~frmPlayViewGame1() = default;

void frmPlayViewGame1::build()
{
    setFixedSize(Px(15240), Px(10545));
    SetBack(this, kWindowBack);

    fraTop = Placed(new QFrame(this), QStringLiteral("fraTop"), QRect(0, 0, width(), 118));
    SetBack(fraTop, kTopBack);
    lblTitle = MakeLabel(fraTop, QStringLiteral("lblTitle"), QStringLiteral("視線移動テスト"), QRect(12, 6, 200, 30), kWhite);
    lblTitle->setFont(PixelFont(22, true));
    cmbTest = Placed(new QComboBox(fraTop), QStringLiteral("cmbTest"), QRect(220, 7, 380, 28));
    btnStart = Placed(new QPushButton(QStringLiteral("開始"), fraTop), QStringLiteral("btnStart"), QRect(612, 6, 96, 30));
    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), fraTop), QStringLiteral("btnEnd"), QRect(904, 6, 96, 30));
    // The controls of the dark panel keep the standard light look.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTest, btnStart, btnEnd})
        w->setPalette(QApplication::palette(w));

    // This line and the three step pairs share the row at y = 44; cmbTest_Click shows one or the
    // other.
    lblTest01 = MakeLabel(fraTop, QStringLiteral("lblTest01"),
                          QStringLiteral("順番に表示される赤の四角、手を上げる選手、ボールを明視したら、キーを押すかマウスをクリック"),
                          QRect(12, 44, 990, 30), kWhite);
    lblTest01->setFont(PixelFont(15, true));
    // Makes a number label and a text label side by side. x = 12 puts them at 12 to 58 and 60 to
    // 322, clear of the next pair at 344.
    const auto stepPair = [this](std::array<QLabel*, 2>& pair, const char* name, const QString& number, const QString& text,
                                 int x, const QColor& back) {
        pair[0] = MakeLabel(fraTop, Indexed(name, 0), number, QRect(x, 44, 46, 30), Qt::white);
        pair[1] = MakeLabel(fraTop, Indexed(name, 1), text, QRect(x + 48, 44, 262, 30), Qt::white);
        for (QLabel* l : pair) {
            l->setAlignment(Qt::AlignCenter);
            l->setFont(PixelFont(15, true));
            SetBack(l, back);
        }
    };
    stepPair(lblStep1, "lblStep1", QStringLiteral("１番"), QStringLiteral("ゴール内の赤色をクリック"), 12, QColor(192, 192, 255));
    stepPair(lblStep2, "lblStep2", QStringLiteral("２番"), QStringLiteral("手を上げた選手をクリック　"), 344, QColor(255, 255, 0));
    stepPair(lblStep3, "lblStep3", QStringLiteral("３番"), QStringLiteral("ボールをクリックする"), 676, QColor(255, 192, 192));

    MakeLabel(fraTop, QStringLiteral("lblTimeHead"), QStringLiteral("時間（秒）"), QRect(12, 82, 84, 28), kWhite);
    // The cells stand 72 pixels apart, so cell 3 begins at 98 + 216 = 314. The average has its own
    // cell, apart at the right.
    for (int i = 0; i < kTrialsPerRun; ++i) {
        lblTime[i] = Placed(new QLabel(fraTop), Indexed("lblTime", i), QRect(98 + i * 72, 82, 68, 28));
    }
    lblTime[kSummaryCell] = Placed(new QLabel(fraTop), Indexed("lblTime", kSummaryCell), QRect(894, 82, 96, 28));
    MakeLabel(fraTop, QStringLiteral("lblAverage"), QStringLiteral("(平均)"), QRect(840, 82, 52, 28), kWhite)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* cell : lblTime) {
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        SetBack(cell, kWhite);
        SetFore(cell, Qt::black);
    }

    // The pitch.
    Picture1 = Placed(new PictureBox(this), QStringLiteral("Picture1"), QRect(Px(255), 122, Px(14715), Px(8655)));
    // Drawing and box have the same size, so positions worked out in DrawGoal also serve to place
    // the child pictures.
    Picture1->SetPictureSize(Picture1->width(), Picture1->height());
    Picture1->Canvas().SetBackColor(kPitch);
    // Lets the pitch hold the keyboard focus, which btnStart_Click gives it.
    Picture1->setFocusPolicy(Qt::StrongFocus);

    imgGK = MakePicture(Picture1, QStringLiteral("imgGK"), QRect(0, 0, Px(300), Px(555)),
                        PlayerPicture(Px(300), Px(555), QColor(240, 200, 0), false));
    // The place is filled in later: y in Form_Load, x for each trial in SetUpGoalTarget.
    lblGoalPos = Placed(new QLabel(Picture1), QStringLiteral("lblGoalPos"), QRect(0, 0, Px(615), Px(435)));
    SetBack(lblGoalPos, kTarget);
    lblGoalPos->setVisible(false);
    const QColor shirt(30, 80, 220);
    // These figures stay where they are put; a trial changes only their visibility.
    for (int k = 0; k < 3; ++k) {
        ImgPlyL[k] = MakePicture(Picture1, Indexed("ImgPlyL", k),
                                 QRect(Px(kLeftPlayers[k].x()), Px(kLeftPlayers[k].y()), Px(300), Px(555)),
                                 PlayerPicture(Px(300), Px(555), shirt, false));
        ImgPlyR[k] = MakePicture(Picture1, Indexed("ImgPlyR", k),
                                 QRect(Px(kRightPlayers[k].x()), Px(kRightPlayers[k].y()), Px(300), Px(555)),
                                 PlayerPicture(Px(300), Px(555), shirt, false));
    }
    // The raised-hand figure is taller, 615 twips against 555, which gives the arm its room above
    // the head.
    ImgPlyL[3] = MakePicture(Picture1, Indexed("ImgPlyL", 3), QRect(0, 0, Px(300), Px(615)),
                             PlayerPicture(Px(300), Px(615), shirt, true));
    ImgPlyR[3] = MakePicture(Picture1, Indexed("ImgPlyR", 3), QRect(0, 0, Px(300), Px(615)),
                             PlayerPicture(Px(300), Px(615), shirt, true));
    ImgPlyL[3]->setVisible(false);
    ImgPlyR[3]->setVisible(false);
    imgBall = MakePicture(Picture1, QStringLiteral("imgBall"), QRect(Px(7080), Px(7140), Px(300), Px(300)), BallPicture(Px(300)));
    imgBall->setVisible(false);
    Image1 = MakePicture(Picture1, QStringLiteral("Image1"), QRect(Px(7080), Px(7620), Px(270), Px(180)),
                         SpotPicture(Px(270), Px(180)));
    // Has to follow the creation of the pictures: a child added later would have no filter, and
    // its clicks would not reach the handlers.
    for (QObject* child : Picture1->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            w->installEventFilter(this);

    // The window sees every key first.
    for (QWidget* w : std::initializer_list<QWidget*>{Picture1, cmbTest, btnStart, btnEnd})
        w->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A QTimer repeats by default; Timer1_Timer stops it, so a foreperiod ends once.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmbTest, &QComboBox::activated, this, [this](int) { cmbTest_Click(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
    connect(Picture1, &PictureBox::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
        Picture1_MouseDown();
    });
    m_click = new SoundClip(QStringLiteral(":/sounds/click14.wav"), this);
}

void frmPlayViewGame1::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Test");
        forms::PlaceTopLeft(this);
        // Sets m_cx, m_goalW and m_goalLine, which the placing of the keeper below and of the
        // target in each trial rely on.
        DrawGoal();
        cmbTest->clear();
        cmbTest->addItem(QStringLiteral("視線を瞬間的に動かすテスト（眼球運動）"));
        cmbTest->addItem(QStringLiteral("視線の動きと体の動きの連動性テスト"));
        // Selecting the first variant runs its choice, as a click does.
        cmbTest->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the choice is run by this call.
        cmbTest_Click();
        // Centres the keeper on the goal with its lower edge on the goal line; the target then
        // takes the same top edge.
        imgGK->move(RoundToInt(m_cx - imgGK->width() / 2.0), RoundToInt(m_goalLine - imgGK->height()));
        lblGoalPos->move(lblGoalPos->x(), imgGK->y());
        CalibratePerfCounter();
        // The display clock's one-time lookups now, so that the first trial
        // of the process is timed like the later ones.
        PrepareDisplayTime();
    });
}

int frmPlayViewGame1::ClickSoundsPlayed() const { return m_click->PlayCount(); }

// Measures the pitch in fiftieths of its width, m_u, and derives goal, goal line and goal area
// from that. With a scale width of 1000, m_u is 20, the goal is 146.4 wide and the goal line lies
// at y = 100.
void frmPlayViewGame1::DrawGoal()
{
    PictureCanvas& c = Picture1->Canvas();
    const double sw = c.ScaleWidth();
    m_u = sw / 50.0;
    m_goalW = 7.32 * m_u;
    const double depth = 2.4 * m_u;
    const double areaW = 18.32 * m_u;
    const double areaD = 5.5 * m_u;
    m_cx = sw / 2.0;
    const double areaLeft = m_cx - areaW / 2.0;
    m_goalLine = 5.0 * m_u;

    c.Cls();
    c.DrawWidth = 1;
    c.DrawStyle = PictureCanvas::Solid;
    // A filled box would paint over the hatching, which is drawn before the goal's outline.
    c.FillStyle = PictureCanvas::FillTransparent;
    c.ForeColor = kWhite;
    c.Line(0, float(m_goalLine), float(sw), float(m_goalLine));
    // The goal above the line, hatched with a diagonal cross.
    const double gl = m_cx - m_goalW / 2.0;
    const double gt = m_goalLine - depth;
    c.ForeColor = QColor(155, 155, 155);
    const double step = 6.0;
    // d is where a falling diagonal meets the goal's top edge, counted from the left post. It
    // starts at -depth so that the lower left corner is hatched too: with depth 48, d = -42 is
    // clipped to x from 0 to 6 and y from 42 to 48 inside the goal.
    for (double d = -depth; d < m_goalW; d += step) {
        // Lines of both diagonals, clipped to the goal box.
        const double x1 = std::max(gl, gl + d), x2 = std::min(gl + m_goalW, gl + d + depth);
        // At d = -depth both ends fall together in the corner, and there is nothing to draw.
        if (x2 > x1) {
            c.Line(float(x1), float(gt + (x1 - gl - d)), float(x2), float(gt + (x2 - gl - d)));
            // The same piece mirrored top to bottom gives the other diagonal.
            c.Line(float(x1), float(m_goalLine - (x1 - gl - d)), float(x2), float(m_goalLine - (x2 - gl - d)));
        }
    }
    c.ForeColor = kWhite;
    c.Box(float(gl), float(gt), float(gl + m_goalW), float(m_goalLine));
    // The goal area below the line.
    c.Box(float(areaLeft), float(m_goalLine), float(areaLeft + areaW), float(m_goalLine + areaD));
}

void frmPlayViewGame1::stepLabels(std::array<QLabel*, 2>& labels, const QColor& fore)
{
    // Callers use black for the step in hand and white for the others.
    for (QLabel* l : labels)
        SetFore(l, fore);
}

void frmPlayViewGame1::cmbTest_Click()
{
    // The list counts from 0, the variants from 1.
    m_variant = short(cmbTest->currentIndex() + 1);
    m_step = 0;
    // Keys and pitch presses do nothing until the start button opens them.
    m_ready = 0;
    const bool first = m_variant == 1;
    for (auto* pair : {&lblStep1, &lblStep2, &lblStep3})
        for (QLabel* l : *pair)
            l->setVisible(!first);
    lblTest01->setVisible(first);
}

void frmPlayViewGame1::btnStart_Click()
{
    // Ends a foreperiod left from an earlier run. SetUpGoalTarget gives the timer a new interval
    // only while it is idle.
    Timer1->stop();
    m_run.ClearTimes();
    ShowRunCells(m_run, lblTime, nullptr);
    stepLabels(lblStep1, Qt::black);
    stepLabels(lblStep2, Qt::white);
    stepLabels(lblStep3, Qt::white);
    m_trial = 0;
    m_step = 0;
    if (m_variant == 1) {
        CalibratePerfCounter();
        // AdvanceGazeStep finds m_step at 0 and sets up the first target, with the keys open from
        // the start in this variant.
        m_ready = 1;
        AdvanceGazeStep();
    } else {
        StartHandEyeRun();
    }
    // Keys pressed during the run reach no other control.
    Picture1->setFocus();
}

// Lowers a raised hand on either side: the standing figure that ShowRaisedHand hid comes back,
// whichever place it had.
void frmPlayViewGame1::standAllPlayers()
{
    for (int k = 0; k < 3; ++k) {
        ImgPlyL[k]->setVisible(true);
        ImgPlyR[k]->setVisible(true);
    }
    ImgPlyL[3]->setVisible(false);
    ImgPlyR[3]->setVisible(false);
}

// Begins a trial for both variants: draws the side and the foreperiod, places the target, resets
// the figures and takes the start mark last. What the user must see has to be set before that
// mark, because the time runs from the picture painted there.
void frmPlayViewGame1::SetUpGoalTarget()
{
    CalibratePerfCounter();
    Randomize();
    m_side = short(RandomUpTo(2));
    m_foreperiod = short(DrawForeperiod(1000, 1000));
    // A foreperiod still running keeps its count-down.
    if (!Timer1->isActive())
        Timer1->setInterval(m_foreperiod);
    const bool right = m_side >= 1;
    const int targetLeft = RoundToInt(right ? m_cx : m_cx - m_goalW / 3.0);
    // Target and keeper go to opposite halves. With m_cx = 500 and m_goalW = 146.4, a right target
    // has its left edge at 500 and the keeper at 463; a left one has 451 and the keeper 537.
    const int keeperLeft = RoundToInt(right ? m_cx - m_goalW / 4.0 : m_cx + m_goalW / 4.0);
    lblGoalPos->move(targetLeft, lblGoalPos->y());
    imgGK->move(keeperLeft, imgGK->y());
    lblGoalPos->setVisible(true);
    lblGoalPos->raise();
    standAllPlayers();
    stepLabels(lblStep1, Qt::black);
    m_step = 1;
    // The trial's start mark, once the target is on the screen; nothing moves
    // it while the trial runs.
    m_run.TakeStartMarkAt(PaintStimulusNow(Picture1));
}

// Limits the drawn number to the standing slots: 0 or less gives 0, 1 gives 1 and anything higher
// gives 2. The result cannot be 3, the slot of the raised-hand figure itself.
int frmPlayViewGame1::raisedPlayer() const
{
    if (m_player <= 0)
        return 0;
    if (m_player == 1)
        return 1;
    return 2;
}

void frmPlayViewGame1::ShowRaisedHand()
{
    // Drawn once per trial and kept, because AdvanceGazeStep asks raisedPlayer() again to bring
    // the same figure back.
    m_player = short(RandomUpTo(3));
    lblGoalPos->setVisible(false);
    ImgPlyL[3]->setVisible(false);
    ImgPlyR[3]->setVisible(false);
    auto& side = m_side >= 1 ? ImgPlyR : ImgPlyL;
    QLabel* player = side[raisedPlayer()];
    player->setVisible(false);
    // The raised figure takes the place of the standing one just hidden, so one player seems to
    // lift an arm.
    side[3]->move(player->pos());
    side[3]->setVisible(true);
    side[3]->raise();
    m_step = 2;
}

// One input moves the run one step: 0 sets up the target, 1 raises a hand, 2 lowers it and shows
// the ball, 3 takes the answer. Step 0 occurs only at the start of a run, since TakeBallAnswer
// sets up the later trials itself and leaves m_step at 1.
void frmPlayViewGame1::AdvanceGazeStep()
{
    m_click->PlayAsync();
    switch (m_step) {
    case 0:
        SetUpGoalTarget();
        m_ready = 1;
        // The sum is set to zero here and in StartHandEyeRun, once per run and not for each trial.
        gPerfTotal = 0;
        break;
    case 1: ShowRaisedHand(); break;
    case 2: {
        // m_side and m_player still hold this trial's draw, so this finds the figure that
        // ShowRaisedHand hid.
        auto& side = m_side >= 1 ? ImgPlyR : ImgPlyL;
        side[3]->setVisible(false);
        side[raisedPlayer()]->setVisible(true);
        imgBall->setVisible(true);
        imgBall->raise();
        m_step = 3;
        break;
    }
    default: TakeBallAnswer(); break;
    }
}

void frmPlayViewGame1::StartHandEyeRun()
{
    // Comes first because it draws the m_foreperiod that the timer is started with below.
    SetUpGoalTarget();
    m_ready = 0;
    gPerfTotal = 0;
    Timer1->start(m_foreperiod);
}

void frmPlayViewGame1::Timer1_Timer()
{
    // The foreperiod's end opens the keys; the start mark of the trial in
    // progress stays where its target appeared.
    m_ready = 1;
    Timer1->stop();
}

void frmPlayViewGame1::lblGoalPos_Click()
{
    // A click counts only while the target is the current step; a repeated one finds m_step at 2
    // and is dropped.
    if (m_step != 1)
        return;
    m_click->PlayAsync();
    lblGoalPos->setVisible(false);
    stepLabels(lblStep1, Qt::white);
    stepLabels(lblStep2, Qt::black);
    ShowRaisedHand();
}

void frmPlayViewGame1::ImgPly_Click(int side, int index)
{
    // Only the raised-hand figure counts. ShowRaisedHand leaves it visible on one side at a time,
    // so the side need not be checked.
    if (index != 3 || m_step != 2)
        return;
    (void)side;
    m_click->PlayAsync();
    stepLabels(lblStep2, Qt::white);
    stepLabels(lblStep3, Qt::black);
    // The hand stays up beside the ball here; standAllPlayers lowers it when the next trial is set
    // up or the run ends.
    imgBall->setVisible(true);
    imgBall->raise();
    m_step = 3;
}

void frmPlayViewGame1::imgBall_Click() { TakeBallAnswer(); }

void frmPlayViewGame1::TakeBallAnswer()
{
    // An answer is taken only while the ball is out, so a second click cannot end the same trial
    // twice.
    if (m_step != 3)
        return;
    // The end mark before anything else.
    const double t = m_run.TakeEndMark();
    if (m_trial >= 0 && m_trial < kTrialsPerRun)
        m_run.SetTime(m_trial, FormatTrialTime(t));
    // The sum is kept in ten-thousandths of a second: t = 0.8235 adds 8235. The average is
    // therefore made from these values and not from the formatted texts in the cells.
    gPerfTotal += RoundHalfEven(t * 10000.0);
    m_click->PlayAsync();
    // Hidden before SetUpGoalTarget, which paints the next trial's picture at once.
    imgBall->setVisible(false);
    ++m_trial;
    if (m_trial < kTrialsPerRun) {
        // Puts m_step back to 1 and takes the next start mark, so one trial follows directly on
        // the other.
        SetUpGoalTarget();
        stepLabels(lblStep1, Qt::black);
    } else {
        // Turns the sum back into seconds and divides by the count: with ten trials, 82350 gives
        // 0.8235.
        m_run.SetTime(kSummaryCell, FormatTrialTime(double(gPerfTotal) / 10000.0 / kTrialsPerRun));
        standAllPlayers();
        // Written before the message opens, so the last time and the average already stand in the
        // window.
        ShowRunCells(m_run, lblTime, nullptr);
        stepLabels(lblStep3, Qt::white);
        MsgBox(QStringLiteral("終了しました。"));
        // m_step is still 3 here; with m_ready at 0 and the ball hidden, neither a key nor a click
        // gives another answer until the next start.
        m_ready = 0;
    }
    ShowRunCells(m_run, lblTime, nullptr);
    stepLabels(lblStep3, Qt::white);
}

void frmPlayViewGame1::Form_KeyDown()
{
    // Which key was pressed does not matter. The second variant ignores keys, as it goes on by
    // clicks on the pictures.
    if (m_variant == 1 && m_ready == 1)
        AdvanceGazeStep();
}

void frmPlayViewGame1::Picture1_MouseDown()
{
    if (m_variant == 1 && m_ready == 1)
        AdvanceGazeStep();
}

void frmPlayViewGame1::btnEnd_Click() { close(); }

void frmPlayViewGame1::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A foreperiod ending after this point would set m_ready to 1 again, so the timer stops first.
    Timer1->stop();
    m_ready = 0;
    forms::Show(QStringLiteral("frmVisionMenu"));
}

void frmPlayViewGame1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmPlayViewGame1::keyPressEvent(QKeyEvent* event)
{
    // Keys of a control that passes them on were seen in its filter already.
    QWidget* focus = QApplication::focusWidget();
    // A focused child's key has already gone through eventFilter; counting it here as well would
    // move two steps for one press.
    if (!focus || focus == this || !isAncestorOf(focus))
        Form_KeyDown();
    QWidget::keyPressEvent(event);
}

bool frmPlayViewGame1::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        if (watched == Picture1) {
            Form_KeyDown();
            // The key is used up here and does not travel on to the window.
            return true;
        }
        if (watched == cmbTest || watched == btnStart || watched == btnEnd)
            Form_KeyDown();
        // The control still gets its key, so the space bar on a button or the arrows in the list
        // work as usual.
        return QWidget::eventFilter(watched, e);
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // From here on only direct children of the pitch are handled; events of other widgets pass
    // unchanged.
    if (!w || w->parentWidget() != Picture1)
        return QWidget::eventFilter(watched, e);
    // The pictures on the pitch take their own presses: a press on one of
    // them is not a press on the pitch.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        return true;
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A click is a left release inside the picture. Qt sends the release to the widget that
        // was pressed even when the mouse has left it, so sliding off before letting go cancels
        // the click.
        if (me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint()))
            return true;
        if (w == lblGoalPos)
            lblGoalPos_Click();
        else if (w == imgBall)
            imgBall_Click();
        // Slot 3 is the raised-hand figure; ImgPly_Click drops the standing ones.
        for (int k = 0; k < 4; ++k) {
            if (w == ImgPlyL[k])
                ImgPly_Click(0, k);
            else if (w == ImgPlyR[k])
                ImgPly_Click(1, k);
        }
        // The keeper and the spot have no handler, and their clicks end here too.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
