/*
 * Runs six reaction tests in one window: press a square when it turns blue, with a given mouse
 * button or in one of two places, or click the number that matches a digit or a sum. Choosing a
 * test shows its frame and clears the run. Start then loops through drawing a trial, waiting a
 * random foreperiod on Timer1, painting the stimulus and taking the start mark. A mouse event
 * caught by the event filter ends the trial through answer(), which judges it and sets up the next
 * one or closes the run. The stages share m_testNo, the draws m_a, m_b and m_c, the run flag and
 * m_run, whose stimulusFlag separates early answers from timed ones.
 */
#include "vision/ui/frmReflexesTest1.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DisplayTime.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "platform/ui/Sound.h"
#include "vision/ui/StimulusPaint.h"
#include "vision/ui/VisionLooks.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <utility>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmReflexesTest1");
const QString kUnit = QStringLiteral("f0570-");

const QColor kWindowBack(64, 64, 64);
const QColor kGreen(0, 128, 0);
const QColor kDarkGreen(0, 96, 0);
const QColor kOlive(128, 128, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

// Where the four test frames stand inside the lower panel.
const QPoint kTestPlace(4320 / gTwipsPerPixel, 840 / gTwipsPerPixel);

// The order fixes the test numbers: entry i labels optTest[i], and choosing that option sets
// m_testNo to i + 1. The strings are read as UTF-8, so the source must stay in that encoding.
const char* const kOptionTexts[6] = {
    "①四角が青くなったら、四角をマウスでクリックします。青くなってからボタンが押されるまでの時間を計測します。",
    "②四角に右または左の文字が出たら、四角を指示されたボタンでクリックします。",
    "③２つの四角が表示されます。青くなった四角をマウスでクリックします。",
    "④２つの四角が表示されます。青くなった四角を指示された右または左のボタンでクリックします。",
    "⑤数字が表示されます。一覧表の中の同じ数字をマウスでクリックします。",
    "⑥足し算が表示されます。一覧表の中で答えの数字をマウスでクリックします。",
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QColor& fore)
{
    auto* l = Placed(new QLabel(text, parent), name, r);
    SetFore(l, fore);
    return l;
}

QLabel* MakeCell(QWidget* parent, const QString& name, const QRect& r)
{
    auto* l = Placed(new QLabel(parent), name, r);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    SetBack(l, kWhite);
    SetFore(l, Qt::black);
    return l;
}

// The text is white on white, so a word on the square can be read only while the square is blue.
// The index gives the object name and must match the slot in lblTest1, because the judging works
// with that index.
QLabel* MakeSquare(QWidget* parent, int index, const QRect& r)
{
    auto* l = Placed(new QLabel(parent), Indexed("lblTest1", index), r);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setFont(PixelFont(64, true));
    SetBack(l, kWhite);
    SetFore(l, kWhite);
    return l;
}

// A test's option: its band across the panel, as wide as the longest text,
// takes a click anywhere on it, not only on the round mark and the text
// (the band shows the option's colour the whole way).
class TestOption : public QRadioButton {
public:
    TestOption(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// lblTest1_MouseDown compares against 1 and 2, so in tests 2 and 4 the middle button (4) or an
// extra button (0) counts as a wrong answer. Tests 1 and 3 ignore the code, and there any button
// will do.
int ButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace

frmReflexesTest1::frmReflexesTest1(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("反応時間と協応動作"));
    // Closing destroys the window, so whatever must happen on the way out has to be done in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // The controls must exist first: Form_Load moves the test frames, fills the option texts and
    // selects a test.
    build();
    Form_Load();
}

frmReflexesTest1::~frmReflexesTest1() = default;

void frmReflexesTest1::build()
{
    setFixedSize(15240 / gTwipsPerPixel, 10560 / gTwipsPerPixel);
    SetBack(this, kWindowBack);

    lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("反応時間と協応動作"), QRect(16, 8, 480, 34), kWhite);
    lblTitle->setFont(PixelFont(24, true));
    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("btnEnd"), QRect(904, 8, 96, 34));

    // Upper panel: the six tests and their summary cells.
    fraUpper = Placed(new QFrame(this), QStringLiteral("fraUpper"), QRect(8, 48, 1000, 262));
    SetBack(fraUpper, kGreen);
    MakeLabel(fraUpper, QStringLiteral("lblGuide"), QStringLiteral("テスト項目を選択し、開始ボタンをクリックしてください。"),
              QRect(12, 6, 700, 24), kWhite)
        ->setFont(PixelFont(15, true));
    MakeLabel(fraUpper, QStringLiteral("lblDelayHead"), QStringLiteral("遅れ時間（秒）"), QRect(880, 6, 110, 24), kWhite)
        ->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 6; ++i) {
        const int y = 36 + i * (480 / gTwipsPerPixel);
        optTest[i] = Placed(new TestOption(QString::fromUtf8(kOptionTexts[i]), fraUpper), Indexed("optTest", i),
                            QRect(12, y, 860, 28));
        SetBack(optTest[i], kDarkGreen);
        SetFore(optTest[i], kWhite);
        DarkBackIndicator(optTest[i]);
        lblTestTime[i] = MakeCell(fraUpper, Indexed("lblTestTime", i), QRect(880, y, 110, 28));
        connect(optTest[i], &QRadioButton::clicked, this, [this, i] { optTest_Click(i); });
    }

    // Lower panel: start button, the test area and the result columns.
    fraLower = Placed(new QFrame(this), QStringLiteral("fraLower"), QRect(8, 316, 1000, 380));
    SetBack(fraLower, kOlive);
    btnStart = Placed(new QPushButton(QStringLiteral("開始"), fraLower), QStringLiteral("btnStart"), QRect(24, 56, 232, 150));
    btnStart->setFont(PixelFont(40, true));

    // The four frames are the same size and start at the panel's origin. Form_Load moves them all
    // to kTestPlace, where they lie on top of one another, and optTest_Click keeps one visible.
    for (int k = 0; k < 4; ++k) {
        fraTestPlace[k] = Placed(new QGroupBox(fraLower), Indexed("fraTestPlace", k),
                                 QRect(0, 0, 5295 / gTwipsPerPixel, 3915 / gTwipsPerPixel));
        SetBack(fraTestPlace[k], kGreen);
        SetFore(fraTestPlace[k], kWhite);
    }
    // Tests 1 and 2: one square.
    Label2[0] = MakeLabel(fraTestPlace[0], Indexed("Label2", 0), QString(), QRect(16, 26, 320, 26), kWhite);
    Label2[1] = MakeLabel(fraTestPlace[0], Indexed("Label2", 1), QStringLiteral("マウスのボタンでクリック"), QRect(16, 54, 320, 26), kWhite);
    lblTest1[0] = MakeSquare(fraTestPlace[0], 0, QRect(64, 110, 3375 / gTwipsPerPixel, 1575 / gTwipsPerPixel));
    // Test 3: two squares.
    fraTestPlace[1]->setTitle(QStringLiteral("テスト３"));
    Label2[2] = MakeLabel(fraTestPlace[1], Indexed("Label2", 2), QStringLiteral("青くなった四角をクリック"), QRect(16, 26, 320, 26), kWhite);
    lblTest1[1] = MakeSquare(fraTestPlace[1], 1, QRect(20, 110, 150, 105));
    lblTest1[2] = MakeSquare(fraTestPlace[1], 2, QRect(183, 110, 150, 105));
    // Test 4: two squares and the button to use.
    fraTestPlace[2]->setTitle(QStringLiteral("テスト４"));
    Label2[3] = MakeLabel(fraTestPlace[2], Indexed("Label2", 3), QStringLiteral("青くなった四角を"), QRect(16, 26, 320, 26), kWhite);
    Label2[4] = MakeLabel(fraTestPlace[2], Indexed("Label2", 4), QStringLiteral("指定のボタンでクリック"), QRect(16, 54, 320, 26), kWhite);
    lblTest1[3] = MakeSquare(fraTestPlace[2], 3, QRect(20, 110, 150, 105));
    lblTest1[4] = MakeSquare(fraTestPlace[2], 4, QRect(183, 110, 150, 105));
    // Tests 5 and 6: the display and the eight answer labels 2..9.
    Label2[5] = MakeLabel(fraTestPlace[3], Indexed("Label2", 5), QString(), QRect(16, 26, 320, 26), kWhite);
    lblNumber[0] = Placed(new QLabel(fraTestPlace[3]), Indexed("lblNumber", 0),
                          QRect(100, 56, 2295 / gTwipsPerPixel, 675 / gTwipsPerPixel));
    {
        QFont f(QStringLiteral("Monospace"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPixelSize(34);
        lblNumber[0]->setFont(f);
    }
    lblNumber[0]->setAlignment(Qt::AlignCenter);
    SetBack(lblNumber[0], kDarkGreen);
    SetFore(lblNumber[0], kWhite);
    // Label k shows k + 1, in two rows of four. For k = 6, col is 1 and row is 1, so the 7 stands
    // at x = 36 + 74 = 110 and y = 122 + 64 = 186. lblNumber_Click relies on this offset of one.
    for (int k = 1; k <= 8; ++k) {
        const int col = (k - 1) % 4;
        const int row = (k - 1) / 4;
        lblNumber[k] = Placed(new QLabel(QString::number(k + 1), fraTestPlace[3]), Indexed("lblNumber", k),
                              QRect(36 + col * 74, 122 + row * 64, 62, 56));
        lblNumber[k]->setAlignment(Qt::AlignCenter);
        lblNumber[k]->setFont(PixelFont(44, true));
        lblNumber[k]->setFrameShape(QFrame::Box);
        SetBack(lblNumber[k], kWhite);
        SetFore(lblNumber[k], Qt::black);
        lblNumber[k]->installEventFilter(this);
    }
    // QLabel has no clicked signal, so the window watches the labels' mouse events itself. The
    // display label 0 is watched too, and a click on it counts as an answer.
    lblNumber[0]->installEventFilter(this);
    for (QLabel* square : lblTest1)
        square->installEventFilter(this);

    // The result columns.
    MakeLabel(fraLower, QStringLiteral("lblTimeHead"), QStringLiteral("時間（秒）"), QRect(716, 8, 110, 24), kWhite)
        ->setAlignment(Qt::AlignCenter);
    MakeLabel(fraLower, QStringLiteral("lblAnsHead"), QStringLiteral("正誤"), QRect(836, 8, 70, 24), kWhite)
        ->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < kTrialsPerRun; ++i) {
        lblTime[i] = MakeCell(fraLower, Indexed("lblTime", i), QRect(716, 34 + i * 28, 110, 26));
        lblAns[i] = MakeCell(fraLower, Indexed("lblAns", i), QRect(836, 34 + i * 28, 70, 26));
    }
    lblTime[kSummaryCell] = MakeCell(fraLower, Indexed("lblTime", kSummaryCell), QRect(716, 326, 110, 40));
    lblTime[kSummaryCell]->setFont(PixelFont(20, true));
    lblAns[kSummaryCell] = MakeCell(fraLower, Indexed("lblAns", kSummaryCell), QRect(836, 326, 70, 40));
    lblAns[kSummaryCell]->setFont(PixelFont(20, true));
    MakeLabel(fraLower, QStringLiteral("lblAverage"), QStringLiteral("(平均)"), QRect(652, 334, 60, 24), kWhite)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(fraLower, QStringLiteral("lblRight"), QStringLiteral("正解"), QRect(912, 334, 60, 24), kWhite);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
    m_click = new SoundClip(QStringLiteral(":/sounds/click05.wav"), this);
}

void frmReflexesTest1::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Test");
        forms::PlaceTopLeft(this);
        for (QGroupBox* f : fraTestPlace)
            f->move(kTestPlace);
        for (int i = 0; i < 6; ++i)
            optTest[i]->setText(QString::fromUtf8(kOptionTexts[i]));
        // Choosing the first test runs its choice, as a click does.
        optTest[0]->setChecked(true);
        // setChecked() does not emit clicked(), the signal the options are connected to, so the
        // handler has to be called here. It also gives m_testNo its first value, which Start
        // depends on.
        optTest_Click(0);
        // The display clock's one-time lookups now, so that the first trial
        // of the process is timed like the later ones.
        PrepareDisplayTime();
    });
}

int frmReflexesTest1::ClickSoundsPlayed() const { return m_click->PlayCount(); }

void frmReflexesTest1::whitenSquares()
{
    for (QLabel* square : lblTest1) {
        square->setText(QString());
        SetBack(square, kWhite);
    }
}

// Reads the colour from the label's palette and not from the trial's draw, so it tells what is
// shown now: false during the foreperiod, true once showStimulus has coloured that square.
bool frmReflexesTest1::isBlue(int square) const
{
    return lblTest1[square]->palette().color(QPalette::Window) == kBlue;
}

void frmReflexesTest1::showCells() { ShowRunCells(m_run, lblTime, &lblAns); }

// Also serves as the abort of a run in progress: the timer stops and the run flag drops, so a
// pending stimulus never appears and later clicks only make the sound. The summary cells in
// lblTestTime are left alone, so the results of tests already finished stay in view while another
// is chosen.
void frmReflexesTest1::optTest_Click(int index)
{
    m_testNo = short(index + 1);
    CalibratePerfCounter();
    for (QGroupBox* f : fraTestPlace)
        f->setVisible(false);
    Timer1->stop();
    m_runFlag = 0;
    m_run.stimulusFlag = 0;
    m_run.ClearTimes();
    showCells();
    whitenSquares();
    lblNumber[0]->setText(QString());
    QGroupBox* frame = nullptr;
    switch (m_testNo) {
    case 1:
    case 2:
        frame = fraTestPlace[0];
        frame->setTitle(m_testNo == 1 ? QStringLiteral("テスト１") : QStringLiteral("テスト２"));
        Label2[0]->setText(m_testNo == 1 ? QStringLiteral("下の四角が青になったら") : QStringLiteral("下の文字を表示どおりに"));
        break;
    case 3: frame = fraTestPlace[1]; break;
    case 4: frame = fraTestPlace[2]; break;
    default:
        frame = fraTestPlace[3];
        frame->setTitle(m_testNo == 5 ? QStringLiteral("テスト５") : QStringLiteral("テスト６"));
        Label2[5]->setText(m_testNo == 5 ? QStringLiteral("数字をクリック") : QStringLiteral("答えをクリック"));
        break;
    }
    frame->setVisible(true);
}

// Pressing Start during a run begins again from the first trial. The old foreperiod is stopped
// first, and the run flag must be up before a trial is set up, because answer() ignores clicks
// without it.
void frmReflexesTest1::btnStart_Click()
{
    Timer1->stop();
    m_run.Start();
    showCells();
    whitenSquares();
    lblNumber[0]->setText(QString());
    Randomize();
    m_runFlag = 1;
    setUpTrial();
}

void frmReflexesTest1::setUpTrial()
{
    switch (m_testNo) {
    case 1:
    case 2: SetUpSquareTest(); break;
    case 3: SetUpTwoSquareTest(); break;
    case 4: SetUpButtonSquareTest(); break;
    default: SetUpNumberTest(); break;
    }
}

// The flag is cleared before the wait begins, so a click during the foreperiod reaches answer() as
// an early one. The drawn value is used as milliseconds, the unit QTimer::start takes.
void frmReflexesTest1::StartForeperiod()
{
    m_run.stimulusFlag = 0;
    m_run.foreperiod = short(DrawForeperiod(1000, 500));
    // A new interval restarts the count-down of a foreperiod still running.
    Timer1->start(m_run.foreperiod);
}

// Serves tests 1 and 2. The draw matters only in test 2, where 1 asks for the right button and any
// other value for the left. The square is whitened here because it is still blue from the trial
// before.
void frmReflexesTest1::SetUpSquareTest()
{
    m_a = short(RandomUpTo(2));
    lblTest1[0]->setText(QString());
    SetBack(lblTest1[0], kWhite);
    StartForeperiod();
}

void frmReflexesTest1::SetUpTwoSquareTest()
{
    m_a = short(RandomUpTo(2));
    for (int k : {1, 2}) {
        lblTest1[k]->setText(QString());
        SetBack(lblTest1[k], kWhite);
    }
    StartForeperiod();
}

void frmReflexesTest1::SetUpButtonSquareTest()
{
    for (int k : {3, 4}) {
        lblTest1[k]->setText(QString());
        SetBack(lblTest1[k], kWhite);
    }
    m_a = short(RandomUpTo(2));
    // With Rnd() between 0 and 1 and rounding to the nearest integer, this gives 1, 2 or 3, where
    // 2 comes up about half the time and 1 and 3 about a quarter each. Only m_b == 2 is tested
    // later, meaning the right button, so left and right come out about even.
    m_b = short(RoundToInt(2 * Rnd() + 1));
    StartForeperiod();
}

// Test 5 shows m_a itself and test 6 shows m_b + m_c, so m_a is the answer in both. It runs from 2
// to 9, the numbers on the answer labels. Both terms are at least 1: with m_a = 7 and a draw of 3
// below 6, m_b is 4 and m_c is 3, shown as "4 + 3". The smallest case, m_a = 2, can only give "1 +
// 1".
void frmReflexesTest1::SetUpNumberTest()
{
    lblNumber[0]->setText(QString());
    m_a = short(RandomBelow(8) + 2);
    m_b = short(RandomBelow(m_a - 1) + 1);
    m_c = short(m_a - m_b);
    StartForeperiod();
}

// The conditions here must stay in step with those in lblTest1_MouseDown, which judges from the
// same draws. In test 4 with m_a = 1 and m_b = 3, square 4 turns blue and reads 左, and the judge
// accepts only index 4 with button 1.
void frmReflexesTest1::showStimulus()
{
    const QString right = QStringLiteral("右");
    const QString left = QStringLiteral("左");
    switch (m_testNo) {
    case 1: SetBack(lblTest1[0], kBlue); break;
    case 2:
        SetBack(lblTest1[0], kBlue);
        lblTest1[0]->setText(m_a == 1 ? right : left);
        break;
    case 3: SetBack(lblTest1[m_a == 1 ? 2 : 1], kBlue); break;
    case 4: {
        QLabel* square = lblTest1[m_a == 1 ? 4 : 3];
        SetBack(square, kBlue);
        square->setText(m_b == 2 ? right : left);
        break;
    }
    case 5: lblNumber[0]->setText(QString::number(m_a)); break;
    default: lblNumber[0]->setText(QString::number(m_b) + QStringLiteral(" + ") + QString::number(m_c)); break;
    }
}

void frmReflexesTest1::Timer1_Timer()
{
    showStimulus();
    // The start mark once the stimulus is on the screen: the time it takes to
    // paint is not the user's.
    m_run.TakeStartMarkAt(PaintStimulusNow(fraTestPlace[m_testNo <= 2 ? 0 : m_testNo >= 5 ? 3 : m_testNo - 2]));
    // Timer1 is a repeating timer, so without this stop it would fire again after the same
    // interval and move the start mark while the user is still answering.
    Timer1->stop();
}

void frmReflexesTest1::lblTest1_MouseDown(int index, int button)
{
    bool right = false;
    switch (m_testNo) {
    case 1: right = index == 0; break;
    case 2: right = index == 0 && button == (m_a == 1 ? 2 : 1); break;
    case 3: right = index == (m_a == 1 ? 2 : 1); break;
    case 4: right = index == (m_a == 1 ? 4 : 3) && button == (m_b == 2 ? 2 : 1); break;
    default: right = false; break;
    }
    answer(right);
}

void frmReflexesTest1::lblNumber_Click(int index)
{
    // Label 6 shows 7, so it is right when m_a is 7. The display, index 0, gives 1, which m_a
    // never is, so clicking it is a wrong answer.
    answer((m_testNo == 5 || m_testNo == 6) && index + 1 == m_a);
}

void frmReflexesTest1::answer(bool right)
{
    // The end mark before anything else: the moment the window system took
    // the answering press (or click) in, when it came through the mouse.
    const std::optional<qint64> at = std::exchange(m_answerCounter, std::nullopt);
    const float t = float(m_run.TakeEndMarkAt(at ? *at : ReadPerfCounter()));
    m_click->PlayAsync();
    // Outside a run a click still makes its sound, but nothing is judged or counted.
    if (!m_runFlag)
        return;
    if (m_run.stimulusFlag == 1) {
        if (right)
            m_run.JudgeRight(t, QStringLiteral("正"));
        else
            m_run.JudgeWrong(QStringLiteral("誤"));
    } else {
        m_run.CountEarly();
    }
    // The cells are refreshed before the run can end, because endRun copies the summary from the
    // text of the label and not from m_run.
    showCells();
    if (m_run.Next())
        setUpTrial();
    else
        endRun();
}

void frmReflexesTest1::endRun()
{
    m_run.stimulusFlag = 0;
    m_runFlag = 0;
    Timer1->stop();
    if (m_testNo >= 1 && m_testNo <= 6)
        lblTestTime[m_testNo - 1]->setText(lblTime[kSummaryCell]->text());
}

void frmReflexesTest1::btnEnd_Click() { close(); }

// The flag lets this run once, so a second close event does not show the main menu again.
void frmReflexesTest1::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    m_runFlag = 0;
    forms::Show(QStringLiteral("frmMainMenu"));
}

void frmReflexesTest1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

bool frmReflexesTest1::eventFilter(QObject* watched, QEvent* e)
{
    // The moment is taken from the event's own timestamp, so time spent waiting in the event queue
    // is not added to the user's. A release overwrites the moment of its press: squares are
    // answered and timed on the press, numbers on the release.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
        m_answerCounter = InputEventCounter(static_cast<QMouseEvent*>(e)->timestamp());
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        for (int k = 0; k < int(lblTest1.size()); ++k) {
            if (watched == lblTest1[k]) {
                lblTest1_MouseDown(k, ButtonCode(me->button()));
                return true;
            }
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        for (int k = 0; k < int(lblNumber.size()); ++k) {
            if (watched == lblNumber[k]) {
                // Qt sends the release to the label where the press began, even if the pointer has
                // since left it. The rectangle test drops such a release, so the user can slide
                // off a number to take the click back.
                if (me->button() == Qt::LeftButton && lblNumber[k]->rect().contains(me->position().toPoint()))
                    lblNumber_Click(k);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
