/*
 * Plays a chosen kanji table on a timer, moving one character about or filling a row or grid of
 * labels. Choosing a table fixes the material and its length; a mode button then sets the label
 * layout, rewinds to the beginning and starts Timer1, whose ticks show the next step until the
 * position reaches the length. Mode, text, position and length live in globals shared with the
 * kanji helper functions, while Running and IntervalMs belong to the window. Closing the window
 * stops the timer and brings a menu back.
 */
#include "vision/ui/frmVisionKanji.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/KanjiWindowParts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmVisionKanji");
const QString kUnit = QStringLiteral("f0650-");

// The two heights add up to the window's: 56 for the strip and 605 for the display below it make
// 661.
constexpr int kStripHeight = 56;
constexpr int kPicWidth = 1013;
constexpr int kPicHeight = 605;

// These values serve both as index into btnStart and as gExerciseType, so a button's index can be
// stored as the mode unchanged.
constexpr short kEyeMovement = 0;
constexpr short kInstantVision = 1;
constexpr short kPeripheralVision = 2;
constexpr short kGazeShift = 3;

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    return Placed(new QPushButton(text, parent), name, place);
}

}  // namespace

// The order matters: build() sets starting values before any signal is connected, so they trigger
// no handler, and Form_Load() needs the finished controls. As closing deletes the window, it has
// to be created with new.
frmVisionKanji::frmVisionKanji(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    connectControls();
    Form_Load();
}

frmVisionKanji::~frmVisionKanji() = default;

void frmVisionKanji::build()
{
    setWindowTitle(QStringLiteral("スポーツビジョン　簡単トレーニング"));
    setFixedSize(1016, kStripHeight + kPicHeight);
    KanjiSetBack(this, kKanjiWindowBack);

    fraTool = Placed(new QWidget(this), QStringLiteral("fraTool"), QRect(0, 0, 1016, kStripHeight));
    KanjiSetBack(fraTool, kKanjiStripBack);

    KanjiStripCaption(fraTool, QStringLiteral("lblTraining"), QStringLiteral("学年選択"), QRect(8, 3, 130, 18));
    cmbTraining = Placed(new QComboBox(fraTool), QStringLiteral("cmbTraining"), QRect(8, 23, 130, 26));
    cmbTraining->addItems({QStringLiteral("小学１年"), QStringLiteral("小学２年"), QStringLiteral("小学３年"),
                           QStringLiteral("小学４年"), QStringLiteral("小学５年"), QStringLiteral("小学６年"),
                           QStringLiteral("中学漢字（１）"), QStringLiteral("中学漢字（２）"),
                           QStringLiteral("常用漢字（１）"), QStringLiteral("常用漢字（２）"),
                           QStringLiteral("常用漢字（３）"), QStringLiteral("常用漢字（４）"),
                           QStringLiteral("常用漢字（５）")});

    // The mode buttons from left to right: 0, 3, 2, 1.
    const struct { int index; const char* caption; } modes[4] = {
        {0, "眼球運動"}, {3, "視線移動"}, {2, "周辺視野"}, {1, "瞬間視"}};
    // k gives the place and modes[k].index the array slot: k = 1 puts btnStart[3] at x = 150 + 84
    // = 234.
    for (int k = 0; k < 4; ++k)
        btnStart[modes[k].index] = MakeButton(fraTool, Indexed("btnStart", modes[k].index),
                                              QString::fromUtf8(modes[k].caption), QRect(150 + 84 * k, 14, 80, 32));
    btnStop = MakeButton(fraTool, QStringLiteral("btnStop"), QStringLiteral("停止"), QRect(492, 14, 64, 32));

    KanjiStripCaption(fraTool, QStringLiteral("lblInterval"), QStringLiteral("切替間隔(ms)"), QRect(572, 3, 110, 18));
    txtTm1Interval = Placed(new QLineEdit(QStringLiteral("500"), fraTool), QStringLiteral("txtTm1Interval"),
                            QRect(572, 23, 64, 26));
    txtTm1Interval->setAlignment(Qt::AlignCenter);
    updTm1Interval = Placed(new QSpinBox(fraTool), QStringLiteral("updTm1Interval"), QRect(638, 23, 20, 26));
    // This range also decides which typed numbers the up-down follows, as the textChanged handler
    // reads it back.
    updTm1Interval->setRange(50, 3000);
    updTm1Interval->setSingleStep(50);
    updTm1Interval->setValue(500);
    // Without focus of its own, a click on the arrows leaves the focus where it was.
    updTm1Interval->setFocusPolicy(Qt::NoFocus);
    ArrowsOnly(updTm1Interval);

    lblCnt = KanjiCounters(fraTool, 700);

    Command1 = MakeButton(fraTool, QStringLiteral("Command1"), QStringLiteral("終了"), QRect(938, 12, 70, 32));
    Text1 = KanjiFocusBox(fraTool);

    picVision = Placed(new QWidget(this), QStringLiteral("picVision"), QRect(0, kStripHeight, kPicWidth, kPicHeight));
    KanjiSetBack(picVision, kKanjiWindowBack);
    // A click on the display area or on the strip's free space takes the
    // focus from the interval box, so a number typed there is taken.
    picVision->setFocusPolicy(Qt::ClickFocus);
    fraTool->setFocusPolicy(Qt::ClickFocus);
    lblMoji[0] = KanjiMojiLabel(picVision, 0);
    lblMoji[0]->setGeometry(464, 172, 109, 109);
    lblMoji[0]->setText(QStringLiteral("あ"));
    lblMoji[0]->setVisible(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
}

void frmVisionKanji::connectControls()
{
    connect(cmbTraining, &QComboBox::activated, this, [this](int) { cmbTraining_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(btnStart[i], &QPushButton::clicked, this, [this, i] { btnStart_Click(i); });
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStop_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The up-down writes its value into the box and the display takes it at
    // once; a number typed into the box within its range becomes the
    // up-down's value.
    connect(updTm1Interval, &QSpinBox::valueChanged, this, [this](int v) {
        const QString text = QString::number(v);
        if (txtTm1Interval->text() != text)
            txtTm1Interval->setText(text);
        txtTm1Interval_Change();
    });
    connect(txtTm1Interval, &QLineEdit::textChanged, this, [this](const QString& text) {
        const long long v = RoundHalfEven(Val(text));
        if (v >= updTm1Interval->minimum() && v <= updTm1Interval->maximum()) {
            // With its signals let through, the up-down would apply a half-typed number at once:
            // on the way to 700, the 70 is already in range and would become the interval. A
            // number outside the range leaves the up-down at its former value.
            const QSignalBlocker block(updTm1Interval);
            updTm1Interval->setValue(int(v));
        }
    });
    // A number being typed is taken when the user has finished it (Enter, or
    // the focus leaves the box): half a number, or the box emptied on the way
    // to a new one, does not stop a display that runs.
    connect(txtTm1Interval, &QLineEdit::editingFinished, this, [this] { txtTm1Interval_Change(); });
}

void frmVisionKanji::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        forms::PlaceTopLeft(this);

        lblMoji[0]->setText(QString());
        ErrStep(QStringLiteral("010"));
        LoadKanjiTables();

        ErrStep(QStringLiteral("020"));
        // The font is fitted to the height of 109 that build() gave the label.
        lblMoji[0]->setFont(KanjiFittedFont(72, lblMoji[0]->height()));
        for (int i = 1; i < kMojiLabels; ++i)
            if (!lblMoji[i])
                lblMoji[i] = KanjiMojiLabel(picVision, i, lblMoji[0]);

        ErrStep(QStringLiteral("030"));
        cmbTraining->setCurrentIndex(0);
        // Called by hand because setCurrentIndex() does not emit activated, which is sent only for
        // a choice by the user. The tables must be loaded by now.
        cmbTraining_Click();
    });
}

// Ends a running display and sets up the chosen table, without starting it. Entries count from 0
// and TrainingNo from 1, so the first entry gives 1 and the thirteenth 13.
void frmVisionKanji::cmbTraining_Click()
{
    Running = 0;
    Timer1->stop();
    const int entry = cmbTraining->currentIndex();
    if (entry < 0)
        return;
    TrainingNo = short(entry + 1);
    KanjiTableChoose(entry, 0);
    // The mode is still that of the last start, since choosing a table does not change it; it
    // tells which labels may hold old characters.
    switch (gExerciseType) {
    case kEyeMovement:
        KanjiEmptyLabels(lblMoji, 0);
        break;
    case kInstantVision:
        KanjiEmptyLabels(lblMoji, 7);
        break;
    case kPeripheralVision:
        KanjiEmptyLabels(lblMoji, 40);
        break;
    default:
        break;
    }
    gMaterialLength = short(gMaterialText.size());
    gMaterialPos = 0;
    ShiftCount = 0;
    lblCnt[0]->setText(QStringLiteral(" "));
    lblCnt[1]->setText(QString::number(gMaterialLength));
}

// Starts from the beginning of the table, even after a stop halfway. Nothing is shown here: the
// first character comes with the first tick, one full interval later.
void frmVisionKanji::btnStart_Click(int index)
{
    Timer1->stop();
    gMaterialPos = 0;
    gExerciseType = short(index);
    switch (index) {
    case kEyeMovement:
        MojiCols = 1;
        MojiRows = 1;
        break;
    case kInstantVision:
        MojiCols = KanjiColsFor(TrainingNo);
        MojiRows = 1;
        break;
    case kPeripheralVision:
        MojiCols = KanjiColsFor(TrainingNo);
        MojiRows = KanjiRowsFor(TrainingNo);
        break;
    default:
        // The count is carried from tick to tick by the gaze shift, so it has to begin anew with
        // each run.
        ShiftCount = 0;
        MojiCols = 1;
        MojiRows = 1;
        break;
    }
    MojiLayoutSet();
    // If the interval box still has the focus, this makes it report its number as finished; the
    // interval is read only afterwards, so it matches the text.
    Text1->setFocus();
    lblCnt[0]->setText(QStringLiteral(" "));
    IntervalMs = short(KanjiEasyIntervalMs(txtTm1Interval->text()));
    // Set before applyInterval(), which starts the timer only if Running is 1 and puts it back to
    // 0 if the interval is not positive.
    Running = 1;
    applyInterval();
}

void frmVisionKanji::applyInterval()
{
    if (IntervalMs <= 0) {
        // No interval: the display stops where it stands.
        Running = 0;
        Timer1->stop();
        return;
    }
    Timer1->setInterval(IntervalMs);
    if (Running == 1 && !Timer1->isActive())
        Timer1->start();
}

// Reached from the arrows and from finished typing. It never starts the timer: a stopped display
// stays stopped, and one ended by an interval of 0 needs a mode button to run again.
void frmVisionKanji::txtTm1Interval_Change()
{
    IntervalMs = short(KanjiEasyIntervalMs(txtTm1Interval->text()));
    if (IntervalMs <= 0) {
        applyInterval();
        return;
    }
    // A running timer takes the new interval at once, from now.
    Timer1->setInterval(IntervalMs);
}

void frmVisionKanji::MojiLayoutSet()
{
    switch (gExerciseType) {
    case kInstantVision:
        KanjiLayRow(lblMoji, MojiCols);
        break;
    case kPeripheralVision:
        KanjiLayGrid(lblMoji, MojiCols, MojiRows);
        break;
    default:
        // The modes with a single label hide the rest, or a row or grid from an earlier run would
        // stay on screen. The null check is needed because build() creates label 0 only.
        for (int i = 1; i < kMojiLabels; ++i)
            if (lblMoji[i])
                lblMoji[i]->setVisible(false);
        break;
    }
}

void frmVisionKanji::Timer1_Timer()
{
    if (Running != 1) {
        Timer1->stop();
        return;
    }
    switch (gExerciseType) {
    case kEyeMovement:
        // The position is raised before the character is fetched, so it counts from 1: the first
        // tick shows character 1, and with 80 characters the 80th tick shows the last and stops
        // the timer.
        ++gMaterialPos;
        lblMoji[0]->setText(QString());
        lblMoji[0]->move(KanjiEyePlaceNext(LastX, LastY));
        lblMoji[0]->setText(MaterialCharAt(gMaterialPos));
        break;
    case kInstantVision:
        KanjiShowNext(lblMoji, MojiCols, 1);
        break;
    case kPeripheralVision:
        KanjiShowNext(lblMoji, MojiRows * MojiCols, 1);
        break;
    case kGazeShift:
        ++gMaterialPos;
        lblMoji[0]->setText(MaterialCharAt(gMaterialPos));
        KanjiSideShift(lblMoji[0], picVision->width(), ShiftCount);
        break;
    default:
        break;
    }
    if (gMaterialPos < gMaterialLength) {
        // The timer keeps its own beat: steps come every interval from the
        // start, however long a step takes to show.
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        Timer1->stop();
        // Keeps the counter from passing the total. With an empty table the first tick of this
        // mode or the gaze shift raises the position to 1, and this sets it back to 0. Running
        // stays 1 after such an end, so it does not prove that the timer is active.
        gMaterialPos = gMaterialLength;
    }
    lblCnt[0]->setText(QString::number(gMaterialPos));
}

// Position and characters stay as they are, but there is no resuming: the next start rewinds to 0.
void frmVisionKanji::btnStop_Click()
{
    Running = 0;
    Timer1->stop();
}

void frmVisionKanji::Command1_Click()
{
    Timer1->stop();
    close();
}

void frmVisionKanji::Form_Unload()
{
    // A direct call may be followed by the close event, and the menu must be shown only once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    Running = 0;
    // Back to the sports-vision menu; without it the main menu takes over,
    // so a window is always there to go on from.
    forms::Show(forms::IsRegistered(QStringLiteral("frmVisionMenu")) ? QStringLiteral("frmVisionMenu")
                                                                     : QStringLiteral("frmMainMenu"));
}

// The menu is shown before the close is accepted, while this window still exists; once accepted,
// the window is deleted.
void frmVisionKanji::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

}  // namespace kv
