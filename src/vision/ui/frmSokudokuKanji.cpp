/*
 * Steps through the characters of a kanji table and shows them in one label, a row or a grid, as
 * the mode read from gExerciseType at load asks. The constructor builds and connects the controls
 * and then runs Form_Load, which sets the mode before it picks a table, because the handlers
 * branch on it. Timer ticks and the two manual buttons meet in MojiStepShow, which moves the
 * shared position gMaterialPos by gMaterialStep, 1 forward or -1 back. Running is 1 while ticks
 * may step. Position 0 means that nothing is shown yet.
 */
#include "vision/ui/frmSokudokuKanji.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/KanjiWindowParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmSokudokuKanji");
const QString kUnit = QStringLiteral("f0640-");

constexpr int kStripHeight = 56;
constexpr int kPicWidth = 1013;
constexpr int kPicHeight = 613;

// Modes fixed at load.
constexpr short kEyeMovement = 0;
constexpr short kInstantVision = 1;
constexpr short kPeripheralVision = 2;
constexpr short kKanjiLearning = 10;

QComboBox* MakeList(QWidget* parent, const QString& name, const QRect& place, const QStringList& entries)
{
    auto* c = Placed(new QComboBox(parent), name, place);
    c->addItems(entries);
    return c;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    return Placed(new QPushButton(text, parent), name, place);
}

// Chooses an entry from the program: the list shows it and its Click runs.
void Choose(QComboBox* list, int entry, const std::function<void()>& click)
{
    // setCurrentIndex does not emit activated, the signal the handlers are connected to, so
    // without the explicit call the list would show the entry while the form variables kept their
    // old values.
    list->setCurrentIndex(entry);
    click();
}

}  // namespace

frmSokudokuKanji::frmSokudokuKanji(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    // Qt deletes the window once its close is accepted, so it has to be made with new, and a plain
    // pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    connectControls();
    Form_Load();
}

frmSokudokuKanji::~frmSokudokuKanji() = default;

void frmSokudokuKanji::build()
{
    setWindowTitle(QStringLiteral("速読速学・漢字"));
    setFixedSize(1016, kStripHeight + kPicHeight);
    KanjiSetBack(this, kKanjiWindowBack);

    fraTool = Placed(new QWidget(this), QStringLiteral("fraTool"), QRect(0, 0, 1016, kStripHeight));
    KanjiSetBack(fraTool, kKanjiStripBack);

    KanjiStripCaption(fraTool, QStringLiteral("lblTraining"), QStringLiteral("漢字選択"), QRect(8, 3, 130, 18));
    // The order of the entries matters: the index goes to KanjiTableChoose, and index + 1 becomes
    // TrainingNo, 1 to 13, from which the columns and rows are chosen.
    cmbTraining = MakeList(fraTool, QStringLiteral("cmbTraining"), QRect(8, 23, 130, 26),
                           {QStringLiteral("小学１年漢字"), QStringLiteral("小学２年漢字"), QStringLiteral("小学３年漢字"),
                            QStringLiteral("小学４年漢字"), QStringLiteral("小学５年漢字"), QStringLiteral("小学６年漢字"),
                            QStringLiteral("中学漢字（１）"), QStringLiteral("中学漢字（２）"),
                            QStringLiteral("常用漢字（１）"), QStringLiteral("常用漢字（２）"),
                            QStringLiteral("常用漢字（３）"), QStringLiteral("常用漢字（４）"),
                            QStringLiteral("常用漢字（５）")});

    KanjiStripCaption(fraTool, QStringLiteral("lblAuto"), QStringLiteral("自動で表示"), QRect(148, 3, 124, 18));
    btnStart = MakeButton(fraTool, QStringLiteral("btnStart"), QStringLiteral("開始"), QRect(148, 22, 60, 28));
    KanjiSetBack(btnStart, QColor(0, 255, 255));
    {
        QPalette p = btnStart->palette();
        p.setColor(QPalette::Button, QColor(0, 255, 255));
        btnStart->setPalette(p);
    }
    btnStop = MakeButton(fraTool, QStringLiteral("btnStop"), QStringLiteral("停止"), QRect(212, 22, 60, 28));

    KanjiStripCaption(fraTool, QStringLiteral("lblManual"), QStringLiteral("手動で表示"), QRect(282, 3, 124, 18));
    btnMoji[0] = MakeButton(fraTool, Indexed("btnMoji", 0), QStringLiteral("進む"), QRect(282, 22, 60, 28));
    btnMoji[1] = MakeButton(fraTool, Indexed("btnMoji", 1), QStringLiteral("戻る"), QRect(346, 22, 60, 28));

    lblMojiSuu = KanjiStripCaption(fraTool, QStringLiteral("lblMojiSuu"), QStringLiteral("文字数"), QRect(416, 3, 64, 18));
    // Entry k stands for k + 2 characters, so the seven entries cover 2 to 8. The click handler
    // adds the 2 and cmbTraining_Click takes it off again; a changed list needs both changed.
    cmbMojiSuu = MakeList(fraTool, QStringLiteral("cmbMojiSuu"), QRect(416, 23, 64, 26),
                          {QStringLiteral("２字"), QStringLiteral("３字"), QStringLiteral("４字"), QStringLiteral("５字"),
                           QStringLiteral("６字"), QStringLiteral("７字"), QStringLiteral("８字")});
    lblGyoSu = KanjiStripCaption(fraTool, QStringLiteral("lblGyoSu"), QStringLiteral("行数"), QRect(486, 3, 64, 18));
    cmbGyoSu = MakeList(fraTool, QStringLiteral("cmbGyoSu"), QRect(486, 23, 64, 26),
                        {QStringLiteral("２行"), QStringLiteral("３行"), QStringLiteral("４行"), QStringLiteral("５行")});
    lblSize = KanjiStripCaption(fraTool, QStringLiteral("lblSize"), QStringLiteral("大きさ"), QRect(560, 3, 64, 18));
    cmbSize = MakeList(fraTool, QStringLiteral("cmbSize"), QRect(560, 23, 64, 26),
                       {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大"), QStringLiteral("最大")});
    chkShisen = Placed(new QCheckBox(QStringLiteral("視線移動"), fraTool), QStringLiteral("chkShisen"),
                       QRect(630, 25, 90, 22));
    {
        QPalette p = chkShisen->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        chkShisen->setPalette(p);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblMojiSuu, cmbMojiSuu, lblGyoSu, cmbGyoSu, lblSize, cmbSize, chkShisen})
        w->setVisible(false);

    KanjiStripCaption(fraTool, QStringLiteral("lblInterval"), QStringLiteral("自動切替"), QRect(728, 3, 80, 18));
    QStringList intervals;
    // k counts tenths of a second: 5 gives "0.5秒" and 12 gives "1.2秒". The entry's index is k - 1,
    // and that index is what KanjiSokudokuIntervalMs receives.
    for (int k = 1; k <= 15; ++k)
        intervals << QStringLiteral("%1.%2秒").arg(k / 10).arg(k % 10);
    cmbInterval = MakeList(fraTool, QStringLiteral("cmbInterval"), QRect(728, 23, 80, 26), intervals);

    lblCnt = KanjiCounters(fraTool, 818);

    Command1 = MakeButton(fraTool, QStringLiteral("Command1"), QStringLiteral("終了"), QRect(938, 12, 70, 32));
    Text1 = KanjiFocusBox(fraTool);

    picVision = Placed(new QWidget(this), QStringLiteral("picVision"), QRect(0, kStripHeight, kPicWidth, kPicHeight));
    KanjiSetBack(picVision, kKanjiWindowBack);
    // Label 0 is the one label that exists in every mode. The other pointers stay null until
    // createLabels fills them, so a layout must not reach past m_created.
    lblMoji[0] = KanjiMojiLabel(picVision, 0);
    lblMoji[0]->setGeometry(460, 200, 109, 109);
    lblMoji[0]->setText(QStringLiteral("あ"));
    lblMoji[0]->setVisible(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
}

void frmSokudokuKanji::connectControls()
{
    // activated comes from the user's choice, also when the same entry is chosen again; choosing
    // the current table once more therefore goes back to its beginning.
    connect(cmbTraining, &QComboBox::activated, this, [this](int) { cmbTraining_Click(); });
    connect(cmbMojiSuu, &QComboBox::activated, this, [this](int) { cmbMojiSuu_Click(); });
    connect(cmbGyoSu, &QComboBox::activated, this, [this](int) { cmbGyoSu_Click(); });
    connect(cmbSize, &QComboBox::activated, this, [this](int) { cmbSize_Click(); });
    connect(cmbInterval, &QComboBox::activated, this, [this](int) { cmbInterval_Click(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStop_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(btnMoji[i], &QPushButton::clicked, this, [this, i] { btnMoji_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Makes the labels from m_created + 1 up to count, stopping at the last index of the array. Since
// it starts after the labels already there, a repeated call makes none twice: a call with 7 after
// one with 7 adds nothing.
void frmSokudokuKanji::createLabels(int count)
{
    for (int i = m_created + 1; i <= count && i < kMojiLabels; ++i)
        lblMoji[i] = KanjiMojiLabel(picVision, i, lblMoji[0]);
    m_created = std::max(m_created, std::min(count, kMojiLabels - 1));
}

void frmSokudokuKanji::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("SportsVision");
        forms::PlaceTopLeft(this);

        MojiSize = 109;
        lblMoji[0]->resize(109, 109);
        lblMoji[0]->setText(QString());

        ErrStep(QStringLiteral("010"));
        // Entry 4 is the one labelled "0.5秒". This gives Timer1 its interval, which the later
        // start() calls rely on because they pass none; a QTimer left at its default of 0 would
        // fire without pause.
        Choose(cmbInterval, 4, [this] { cmbInterval_Click(); });
        LoadKanjiTables();

        ErrStep(QStringLiteral("020"));
        m_mode = gExerciseType;
        switch (m_mode) {
        case kEyeMovement:
            setWindowTitle(QStringLiteral("眼球運動"));
            MojiCols = 1;
            gMaterialStep = 1;
            MojiRows = 1;
            break;
        case kInstantVision:
            setWindowTitle(QStringLiteral("瞬間視"));
            createLabels(7);
            lblMojiSuu->setVisible(true);
            cmbMojiSuu->setVisible(true);
            Choose(cmbMojiSuu, 0, [this] { cmbMojiSuu_Click(); });
            MojiRows = 1;
            break;
        case kPeripheralVision:
            setWindowTitle(QStringLiteral("周辺視野"));
            // The largest grid is 8 characters by 5 rows, 40 in all, so labels 1 to 40 are made
            // whatever size is chosen first.
            createLabels(40);
            for (QWidget* w : std::initializer_list<QWidget*>{lblMojiSuu, cmbMojiSuu, lblGyoSu, cmbGyoSu})
                w->setVisible(true);
            // The columns are chosen while MojiRows is still 0; MojiLayoutSet raises it to 2 for
            // this first layout, and the next line then sets the rows properly.
            Choose(cmbMojiSuu, 0, [this] { cmbMojiSuu_Click(); });
            Choose(cmbGyoSu, 0, [this] { cmbGyoSu_Click(); });
            break;
        case kKanjiLearning:
            setWindowTitle(QStringLiteral("漢字の学習"));
            lblSize->setVisible(true);
            cmbSize->setVisible(true);
            Choose(cmbSize, 2, [this] { cmbSize_Click(); });
            chkShisen->setVisible(true);
            MojiCols = 1;
            gMaterialStep = 1;
            MojiRows = 1;
            gShiftCount = 0;
            break;
        default:
            break;
        }

        ErrStep(QStringLiteral("030"));
        // Comes last because it needs the loaded tables, the mode and the labels. In the row and
        // grid modes it also replaces the columns and rows chosen above by those that belong to
        // the table.
        Choose(cmbTraining, 0, [this] { cmbTraining_Click(); });
    });
}

// Switches to the chosen table and puts the position back to 0. A running timer is not stopped, so
// its next tick steps into the new table from the start.
void frmSokudokuKanji::cmbTraining_Click()
{
    const int entry = cmbTraining->currentIndex();
    if (entry < 0)
        return;
    TrainingNo = short(entry + 1);
    KanjiTableChoose(entry, 1);
    switch (m_mode) {
    case kEyeMovement:
        lblMoji[0]->setText(QString());
        MojiCols = 1;
        MojiRows = 1;
        break;
    case kInstantVision:
        MojiCols = KanjiColsFor(TrainingNo);
        MojiRows = 1;
        // Undoes the + 2 of cmbMojiSuu_Click: 5 columns select entry 3, "５字". As this does not run
        // the handler, MojiCols keeps the value just set and the layout is done once, below.
        cmbMojiSuu->setCurrentIndex(MojiCols - 2);
        KanjiEmptyLabels(lblMoji, 7);
        break;
    case kPeripheralVision:
        MojiCols = KanjiColsFor(TrainingNo);
        MojiRows = KanjiRowsFor(TrainingNo);
        cmbMojiSuu->setCurrentIndex(MojiCols - 2);
        cmbGyoSu->setCurrentIndex(MojiRows - 2);
        KanjiEmptyLabels(lblMoji, 40);
        break;
    default:
        break;
    }
    MojiLayoutSet();
    gMaterialLength = short(gMaterialText.size());
    // Nothing shown yet: the first step forward, by hand or by a resume, shows
    // the table's first character.
    gMaterialPos = 0;
    lblCnt[0]->setText(QStringLiteral(" "));
    lblCnt[1]->setText(QString::number(gMaterialLength));
}

void frmSokudokuKanji::cmbMojiSuu_Click()
{
    MojiCols = short(cmbMojiSuu->currentIndex() + 2);
    MojiLayoutSet();
}

void frmSokudokuKanji::cmbGyoSu_Click()
{
    MojiRows = short(cmbGyoSu->currentIndex() + 2);
    MojiLayoutSet();
}

void frmSokudokuKanji::cmbSize_Click()
{
    const int k = cmbSize->currentIndex();
    if (k < 0)
        return;
    // The geometry is set before the font because the fitted font is worked out from the label's
    // new height.
    lblMoji[0]->setGeometry(KanjiSizeRect(k, MojiSize));
    lblMoji[0]->setFont(KanjiFittedFont(KanjiSizePoints(k), lblMoji[0]->height()));
}

// A timer that is already running goes on at the new interval; a stopped one keeps it for the next
// start.
void frmSokudokuKanji::cmbInterval_Click()
{
    const int k = cmbInterval->currentIndex();
    if (k >= 0)
        Timer1->setInterval(KanjiSokudokuIntervalMs(k));
}

// Lays out the row or the grid. The two modes with a single label need nothing here: eye movement
// places it at each shown step, and kanji learning gets its place from cmbSize_Click.
void frmSokudokuKanji::MojiLayoutSet()
{
    // Instant vision made labels 0..7 only.
    if (m_mode == kInstantVision) {
        KanjiLayRow(lblMoji, MojiCols);
    } else if (m_mode == kPeripheralVision) {
        MojiCols = std::max<short>(MojiCols, 2);
        MojiRows = std::max<short>(MojiRows, 2);
        KanjiLayGrid(lblMoji, MojiCols, MojiRows);
    }
}

// Centres label 0 from left to right and leaves its height on the screen alone: 109 wide in a
// picture of 1013, it goes to x = 452.
void frmSokudokuKanji::centreLabel()
{
    lblMoji[0]->move((picVision->width() - lblMoji[0]->width()) / 2, lblMoji[0]->y());
}

// Does one step in the direction of gMaterialStep. The single-label modes move gMaterialPos here,
// while the row and the grid leave that to KanjiShowNext, which gets the number of characters to
// show at once.
void frmSokudokuKanji::MojiStepShow()
{
    switch (m_mode) {
    case kEyeMovement:
        gMaterialPos = short(gMaterialPos + gMaterialStep);
        if (gMaterialPos >= 1 && gMaterialPos <= gMaterialLength) {
            lblMoji[0]->setText(MaterialCharAt(gMaterialPos));
            lblMoji[0]->move(KanjiEyePlaceNext(LastX, LastY));
        } else {
            // Beyond either end the label is emptied and the position held at the nearer limit: in
            // a table of 80, a step to 81 is kept as 80 and a step to -1 as 0.
            gMaterialPos = gMaterialPos <= 0 ? short(0) : gMaterialLength;
            lblMoji[0]->setText(QString());
        }
        break;
    case kInstantVision:
        KanjiShowNext(lblMoji, MojiCols, gMaterialStep);
        break;
    case kPeripheralVision:
        KanjiShowNext(lblMoji, MojiRows * MojiCols, gMaterialStep);
        break;
    case kKanjiLearning:
        gMaterialPos = short(gMaterialPos + gMaterialStep);
        if (gMaterialPos <= 0) {
            gMaterialPos = 0;
            lblMoji[0]->setText(QString());
        } else if (gMaterialPos > gMaterialLength) {
            // The position is left beyond the end here, 81 in a table of 80. Timer1_Timer takes
            // that as the end of the run, and a step back from it shows character 80 again.
            Timer1->stop();
            centreLabel();
            lblMoji[0]->setText(QString());
        } else {
            lblMoji[0]->setText(MaterialCharAt(gMaterialPos));
        }
        if (chkShisen->isChecked())
            KanjiSideShift(lblMoji[0], picVision->width(), gShiftCount);
        break;
    default:
        break;
    }
    lblCnt[0]->setText(QString::number(gMaterialPos > gMaterialLength ? gMaterialLength : gMaterialPos));
}

// Starts over from the front of the table. Nothing is drawn at once: the first characters come
// with the first tick, one interval later.
void frmSokudokuKanji::btnStart_Click()
{
    if (Trim(cmbTraining->currentText()).isEmpty()) {
        MsgBox(QStringLiteral("トレーニングを選択してください。"));
        return;
    }
    Text1->setFocus();
    lblCnt[0]->setText(QStringLiteral(" "));
    gMaterialPos = 0;
    gMaterialStep = 1;
    btnStop->setText(QStringLiteral("停止"));
    Running = 1;
    Timer1->start();
}

void frmSokudokuKanji::Timer1_Timer()
{
    // A tick that still arrives after a stop has cleared Running shows nothing.
    if (Running != 1) {
        Timer1->stop();
        return;
    }
    MojiStepShow();
    if (gMaterialPos <= gMaterialLength) {
        // The timer keeps its own beat: steps come every interval from the
        // start, however long a step takes to show.
        if (!Timer1->isActive())
            Timer1->start();
        return;
    }
    // Past the end of the table the display has ended: the button offers the
    // resume, which steps on past the end once more.
    Timer1->stop();
    Running = 0;
    btnStop->setText(QStringLiteral("再開"));
}

// One button both stops and resumes, told apart by Running. A resume goes on from the current
// position and sets the step to 1, because a manual step back may have left it at -1.
void frmSokudokuKanji::btnStop_Click()
{
    if (Running == 1) {
        Running = 0;
        Timer1->stop();
        btnStop->setText(QStringLiteral("再開"));
    } else {
        gMaterialStep = 1;
        Running = 1;
        Timer1->start();
        btnStop->setText(QStringLiteral("停止"));
    }
}

// A manual step ends the automatic display first, so the two cannot mix. Index 0 goes forward and
// 1 back, and the direction stays in gMaterialStep until btnStart_Click or btnStop_Click sets it
// to 1.
void frmSokudokuKanji::btnMoji_Click(int index)
{
    Running = 0;
    Timer1->stop();
    btnStop->setText(QStringLiteral("再開"));
    gMaterialStep = index == 0 ? short(1) : short(-1);
    MojiStepShow();
}

void frmSokudokuKanji::Command1_Click()
{
    Timer1->stop();
    close();
}

// The flag makes a second call do nothing, so a direct call followed by the close event asks for
// the menu once.
void frmSokudokuKanji::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    Running = 0;
    // The kanji learning came from the main menu, the other modes from the
    // sports-vision menu; without that menu the main menu takes over, so a
    // window is always there to go on from.
    QString back = QStringLiteral("frmMainMenu");
    if (m_mode != kKanjiLearning && forms::IsRegistered(QStringLiteral("frmVisionMenu")))
        back = QStringLiteral("frmVisionMenu");
    forms::Show(back);
}

void frmSokudokuKanji::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

}  // namespace kv
