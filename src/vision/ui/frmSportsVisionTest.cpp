/*
 * Runs timed reaction tests in which the left or right mouse button names a side: where a player
 * changed, which group is larger, or which ball is growing. The start button and nextTrial set
 * Timer1 as the wait; its tick shows the stimulus, and a press on Picture1 ends the trial, is
 * judged and leads to nextTrial or endRun. Timer2 moves the ball and can end its trial by
 * time-out. The methods share m_run; a press counts while its stimulusFlag is 1, and m_rightSide
 * holds the wanted answer, 0 left or 1 right. The end message waits for the buttons to be
 * released.
 */
#include "vision/ui/frmSportsVisionTest.h"

#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "app/PerfCounter.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/DisplayTime.h"
#include "platform/ui/LostRelease.h"
#include "platform/ui/Sound.h"
#include "render/FramePositions.h"
#include "render/ui/PictureBox.h"
#include "vision/ui/StimulusPaint.h"
#include "vision/ui/VisionLooks.h"
#include "vision/ui/VisionPictures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmSportsVisionTest");
const QString kUnit = QStringLiteral("f0620-");

const QColor kWindowBack(64, 64, 64);
const QColor kFrameGrey(128, 128, 128);
const QColor kGreen(0, 128, 0);
const QColor kLightGreen(0, 192, 0);
const QColor kWhite(255, 255, 255);
// The designed back colour of a mark cell (the system's highlight-text colour)
// and the colour of the running trial's mark cell in the player-count test.
const QColor kMarkBack(255, 255, 255);
const QColor kMarkRunning(255, 192, 192);
const QColor kTimeBack(240, 240, 240);

// Integer division drops the remainder. With 15 twips to the pixel, Px(15240) is 1016 and Px(795)
// is 53.
int Px(int twips) { return twips / gTwipsPerPixel; }

// While the end message waits for the buttons to go up, the pointer is
// looked at this often; a release the picture has not heard of after this
// many looks with every button up is taken as lost.
constexpr int kReleaseLookMs = 10;
constexpr int kLostReleaseLooks = 3;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QColor& fore)
{
    auto* l = Placed(new QLabel(text, parent), name, r);
    SetFore(l, fore);
    return l;
}

QLabel* MakeCell(QWidget* parent, const QString& name, const QRect& r, const QColor& back)
{
    auto* l = Placed(new QLabel(parent), name, r);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    SetBack(l, back);
    SetFore(l, Qt::black);
    return l;
}

// The piece starts at (0, 0); the methods that place or show a stimulus move it to its real place.
QLabel* MakePiece(QWidget* parent, const QString& name, const QSize& size, const QPixmap& pm)
{
    auto* l = Placed(new QLabel(parent), name, QRect(QPoint(0, 0), size));
    l->setPixmap(pm);
    return l;
}

void MoveTo(QWidget* w, const QPointF& p) { w->move(RoundToInt(p.x()), RoundToInt(p.y())); }

}  // namespace

frmSportsVisionTest::frmSportsVisionTest(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("ビジョンテスト"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    Form_Load();
}

frmSportsVisionTest::~frmSportsVisionTest() = default;

void frmSportsVisionTest::build()
{
    setFixedSize(Px(15240), Px(10590));
    SetBack(this, kWindowBack);

    Frame1 = Placed(new QFrame(this), QStringLiteral("Frame1"), QRect(Px(60), Px(60), Px(14175), Px(1275)));
    SetBack(Frame1, kFrameGrey);
    lblPrompt = MakeLabel(Frame1, QStringLiteral("lblPrompt"), QString(), QRect(Px(120), 2, Px(13875), 20), Qt::black);
    lblPrompt->setFont(PixelFont(13, true));

    fraAns = Placed(new QFrame(Frame1), QStringLiteral("fraAns"), QRect(Px(60), 26, Px(10455), 56));
    SetBack(fraAns, kWindowBack);
    MakeLabel(fraAns, QStringLiteral("Label1"), QStringLiteral("時間"), QRect(4, 4, 34, 21), kWhite);
    MakeLabel(fraAns, QStringLiteral("Label5"), QStringLiteral("正誤"), QRect(4, 30, 34, 21), kWhite);
    for (int i = 0; i < kTrialsPerRun; ++i) {
        // The cells stand 780 twips apart but are 795 wide, so neighbours overlap by 15 and share
        // a border line. At 15 twips to the pixel they start at 40, 92, 144 and so on, each 53
        // wide.
        const int x = Px(600 + 780 * i);
        lblTime[i] = MakeCell(fraAns, Indexed("lblTime", i), QRect(x, 4, Px(795), 21), kTimeBack);
        lblAns[i] = MakeCell(fraAns, Indexed("lblAns", i), QRect(x, 30, Px(795), 21), kMarkBack);
    }
    lblTime[kSummaryCell] = MakeCell(fraAns, Indexed("lblTime", kSummaryCell), QRect(Px(9420), 4, Px(855), 21), kTimeBack);
    lblAns[kSummaryCell] = MakeCell(fraAns, Indexed("lblAns", kSummaryCell), QRect(Px(9420), 30, Px(855), 21), kMarkBack);
    MakeLabel(fraAns, QStringLiteral("Label7"), QStringLiteral("(平均値)"), QRect(Px(8520) - 8, 4, 66, 21), kWhite)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(fraAns, QStringLiteral("Label3"), QStringLiteral("(正解数)"), QRect(Px(8520) - 8, 30, 66, 21), kWhite)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblSize = MakeLabel(Frame1, QStringLiteral("lblSize"), QStringLiteral("視野サイズ"), QRect(Px(10680), 30, 76, 18), Qt::black);
    cmbSize = Placed(new QComboBox(Frame1), QStringLiteral("cmbSize"), QRect(Px(10680), 50, 76, 26));
    lblSpeed = MakeLabel(Frame1, QStringLiteral("lblSpeed"), QStringLiteral("速度"), QRect(Px(11880), 30, 76, 18), Qt::black);
    cmbSpeed = Placed(new QComboBox(Frame1), QStringLiteral("cmbSpeed"), QRect(Px(11880), 50, 76, 26));
    // The size pair belongs to the player tests and the speed pair to the moving ball;
    // PrepareVisionTest shows the pair that the test uses.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSize, cmbSize, lblSpeed, cmbSpeed})
        w->setVisible(false);
    btnStart = Placed(new QPushButton(QStringLiteral("開始"), Frame1), QStringLiteral("btnStart"), QRect(Px(13200) - 4, 34, 64, 46));
    btnStart->setFont(PixelFont(19, true));
    SetBack(btnStart, QColor(192, 192, 255));
    SetFore(btnStart, Qt::black);
    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("btnEnd"), QRect(Px(14400), 4, Px(795), Px(615)));
    btnEnd->setFont(PixelFont(16, true));
    // The focus sink: pressed keys end here and are dropped. It is drawn in
    // the window's colour, so it is not seen.
    txtDummy = Placed(new QLineEdit(QStringLiteral("Dummy"), this), QStringLiteral("txtDummy"), QRect(Px(14220) + 4, Px(720), 18, 18));
    txtDummy->setFrame(false);
    txtDummy->setReadOnly(true);  // no caret is drawn
    SetBack(txtDummy, kWindowBack);
    SetFore(txtDummy, kWindowBack);
    txtDummy->installEventFilter(this);

    // The stimulus picture; a little narrower than designed so it lies inside the window.
    Picture1 = Placed(new PictureBox(this), QStringLiteral("Picture1"), QRect(Px(60), Px(1380), width() - 2 * Px(60), Px(9135)));
    Picture1->SetPictureSize(Picture1->width(), Picture1->height());
    // A click on the picture must not take the keyboard focus from txtDummy, which swallows the
    // key presses.
    Picture1->setFocusPolicy(Qt::NoFocus);

    picTest = Placed(new PictureBox(Picture1), QStringLiteral("picTest"), QRect(Px(7080), Px(420), Px(2535), Px(8295)));
    picTest->SetPictureSize(picTest->width(), picTest->height());
    picTest->Canvas().SetBackColor(kGreen);
    const int ball = Px(915);
    picBallL = Placed(new PictureBox(Picture1), QStringLiteral("picBallL"), QRect(Px(4320), Px(3720), ball, ball));
    picBallR = Placed(new PictureBox(Picture1), QStringLiteral("picBallR"), QRect(Px(11100), Px(3900), ball, ball));
    picBallL->SetPictureSize(ball, ball);
    picBallR->SetPictureSize(ball, ball);
    // Both ball pictures have the strip's own green behind the ball, so the square copied into
    // picTest does not stand out from it.
    picBallL->Canvas().Image() = PanelBallImage(ball, kGreen, Qt::black, Qt::white);
    picBallR->Canvas().Image() = PanelBallImage(ball, kGreen, QColor(20, 40, 200), QColor(255, 220, 0));
    lblClickLB = MakeLabel(Picture1, QStringLiteral("lblClickLB"), QStringLiteral("左ボタンをクリック"),
                           QRect(Px(3900), Px(3420) - 4, 140, 20), kWhite);
    lblClickRB = MakeLabel(Picture1, QStringLiteral("lblClickRB"), QStringLiteral("右ボタンをクリック"),
                           QRect(Px(10680), Px(3420) - 4, 140, 20), kWhite);

    const QSize player(Px(300), Px(600));
    // The change test uses players 0 to 5. In the player-count test 1 to 10 are the left group, 11
    // to 20 the right group and 0 is the extra player that makes one side larger.
    for (int i = 0; i < 21; ++i) {
        imgPlayer1[i] = MakePiece(Picture1, Indexed("imgPlayer1", i), player,
                                  PlayerPicture(player.width(), player.height(), QColor(30, 80, 220), false));
        // A press on a player is a press on the picture.
        imgPlayer1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Brown player 0 has a fixed place in the field; brown player 1 is laid over the player that
    // changes.
    for (int i = 0; i < 2; ++i)
        imgBrown[i] = MakePiece(Picture1, Indexed("imgBrown", i), player,
                                PlayerPicture(player.width(), player.height(), QColor(140, 80, 30), false));
    imgBlack[0] = MakePiece(Picture1, Indexed("imgBlack", 0), QSize(Px(300), Px(555)),
                            PlayerPicture(Px(300), Px(555), QColor(20, 20, 20), false));
    imgBall = MakePiece(Picture1, QStringLiteral("imgBall"), QSize(Px(300), Px(300)), BallPicture(Px(300)));
    // The moving-ball test is answered by the button pressed anywhere on the
    // picture: the strip with the ball (where the start puts the pointer), the
    // two ball pictures and their labels pass their presses on to it.
    for (QWidget* w : std::initializer_list<QWidget*>{picTest, picBallL, picBallR, lblClickLB, lblClickRB})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pieces of the other tests take their own presses: a press on them
    // answers nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{imgBall, imgBlack[0], imgBrown[0], imgBrown[1]})
        w->installEventFilter(this);
    // The end mark of an answer is the moment its press came in.
    Picture1->installEventFilter(this);
    // A release the window never heard of must not hold on to the picture:
    // the next click goes to the control under the pointer.
    MendLostButtonReleases(this);

    // Qt's default coarse timers may be off by 5 percent, which is 75 ms on the first wait of 1500
    // ms and too rough for the ball's frames.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(cmbSize, &QComboBox::activated, this, [this](int) { cmbSize_Click(); });
    connect(cmbSpeed, &QComboBox::activated, this, [this](int) { cmbSpeed_Click(); });
    connect(btnStart, &QPushButton::clicked, this, [this] { btnStart_Click(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
    // Buttons other than left, right and middle answer nothing, yet they are recorded as held, so
    // the end message waits for them too.
    connect(Picture1, &PictureBox::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, float, float) {
        m_heldOnPicture |= b;
        const int code = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
        if (code)
            TakeMouseAnswer(code);
    });
    connect(Picture1, &PictureBox::MouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, float, float) {
        // Buttons are taken out one by one: with left and right both down, the first release
        // leaves the other recorded and the message goes on waiting.
        m_heldOnPicture &= ~Qt::MouseButtons(b);
        // The release has reached the window; the message opens after it.
        if (m_endMessageWaiting && !m_heldOnPicture)
            QMetaObject::invokeMethod(this, [this] { endMessageWhenReleased(); }, Qt::QueuedConnection);
    });
    m_releaseWatch = new QTimer(this);
    m_releaseWatch->setObjectName(QStringLiteral("releaseWatch"));
    m_releaseWatch->setInterval(kReleaseLookMs);
    connect(m_releaseWatch, &QTimer::timeout, this, [this] { endMessageWhenReleased(); });
    m_start = new SoundClip(QStringLiteral(":/sounds/start04.wav"), this);
    m_click = new SoundClip(QStringLiteral(":/sounds/click01.wav"), this);
    m_end = new SoundClip(QStringLiteral(":/sounds/end01.wav"), this);
}

// Fills the lists, measures the picture and then prepares the test. PrepareVisionTest has to come
// last, since it reads m_test and, for the player tests, builds the field from the centre and the
// sizes set here.
void frmSportsVisionTest::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("SportsVision");
        forms::PlaceTopLeft(this);
        txtDummy->lower();
        cmbSize->clear();
        for (const char* item : {" 最小 ", " 小 ", " 中 ", " 大 ", " 最大 "})
            cmbSize->addItem(QString::fromUtf8(item));
        cmbSpeed->clear();
        for (const char* item : {" 最遅 ", " 遅 ", " 普通 ", " 速 ", " 最速 "})
            cmbSpeed->addItem(QString::fromUtf8(item));
        setPictureColors(false);
        const PictureCanvas& c = Picture1->Canvas();
        // The field is laid out around the picture's centre within 90 percent of its width and
        // height. The window has a fixed size, so measuring once is enough.
        m_cx = c.ScaleWidth() / 2.0;
        m_cy = c.ScaleHeight() / 2.0;
        m_w9 = c.ScaleWidth() * 0.9;
        m_h9 = c.ScaleHeight() * 0.9;
        for (QLabel* p : imgPlayer1)
            p->setVisible(false);
        // Entry 2 is the middle speed. Setting the index does not run the handler, so it is called
        // by hand, and m_speed becomes 3.
        cmbSpeed->setCurrentIndex(2);
        cmbSpeed_Click();
        CalibratePerfCounter();
        PrepareDisplayTime();
        m_test = gExerciseType;
        PrepareVisionTest();
    });
}

// With dark set, the fills equal the background and the picture is plain green, as the moving ball
// needs; otherwise the field is lighter than what surrounds it. Both halves get the same colour,
// so the white outline is what parts them.
void frmSportsVisionTest::setPictureColors(bool dark)
{
    m_backColor = kGreen;
    m_lineColor = kWhite;
    m_fill1 = dark ? kGreen : kLightGreen;
    m_fill2 = m_fill1;
}

int frmSportsVisionTest::SoundsPlayed(const QString& name) const
{
    if (name == QStringLiteral("start04.wav"))
        return m_start->PlayCount();
    if (name == QStringLiteral("click01.wav"))
        return m_click->PlayCount();
    if (name == QStringLiteral("end01.wav"))
        return m_end->PlayCount();
    return 0;
}

bool frmSportsVisionTest::BallRunning() const { return Timer2->isActive(); }

void frmSportsVisionTest::emptyCells()
{
    m_run.Start();
    ShowRunCells(m_run, lblTime, &lblAns);
}

// Hides the pieces and clears the cells first, then shows what the test needs. In the player-count
// test the players stay hidden until ShowPlayerGroups places them.
void frmSportsVisionTest::PrepareVisionTest()
{
    for (QLabel* p : imgPlayer1)
        p->setVisible(false);
    for (int i = 0; i < kResultCells; ++i) {
        lblTime[i]->clear();
        lblAns[i]->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{imgBall, imgBlack[0], imgBrown[0], imgBrown[1], lblClickLB, lblClickRB})
        w->setVisible(false);
    switch (m_test) {
    case kPlayerChange:
    case kPlayerCount: {
        setPictureColors(false);
        for (QWidget* w : std::initializer_list<QWidget*>{picTest, picBallL, picBallR})
            w->setVisible(false);
        if (m_test == kPlayerChange) {
            for (QWidget* w : std::initializer_list<QWidget*>{imgBall, imgBlack[0], imgBrown[0]})
                w->setVisible(true);
            for (int i = 0; i < 6; ++i)
                imgPlayer1[i]->setVisible(true);
        }
        lblSize->setVisible(true);
        cmbSize->setVisible(true);
        // Entry 2 is the middle size. The handler must run before the first trial, because it
        // computes m_field, from which the players' places are taken.
        cmbSize->setCurrentIndex(2);
        cmbSize_Click();
        lblPrompt->setText(m_test == kPlayerChange
                               ? QStringLiteral("真中の選手と同じ選手が右または左に現れたら、右ボタン又は左ボタンをクリックしてください。")
                               : QStringLiteral("短時間に画面を見て、選手の数の多い側のボタン（右ボタン又は左ボタン）をクリックしてください。"));
        break;
    }
    default:
        // The strip and the two ball pictures are visible from build on and are hidden by the
        // other branch alone, so only the labels and the speed list have to be shown here.
        setPictureColors(true);
        Picture1->Canvas().SetBackColor(m_backColor);
        Picture1->Canvas().Cls();
        for (QWidget* w : std::initializer_list<QWidget*>{lblSpeed, cmbSpeed, lblClickLB, lblClickRB})
            w->setVisible(true);
        lblPrompt->setText(QStringLiteral("中央に右のボールか左のボールが表示されます。表示されたボールに従って、右ボタン又は左ボタンをクリックしてください。"));
        break;
    }
}

// The order is fixed: the drawing and the places of the pieces are both taken from the m_field
// that the first call computes.
void frmSportsVisionTest::cmbSize_Click()
{
    SetViewFieldSize();
    DrawViewField();
    PlaceViewPlayers();
}

void frmSportsVisionTest::cmbSpeed_Click() { m_speed = cmbSpeed->currentIndex() + 1; }

void frmSportsVisionTest::SetViewFieldSize()
{
    Picture1->Canvas().Cls();
    // The index is -1 when no entry is selected; it then counts as the smallest size.
    m_field = MakeViewField(m_cx, m_cy, m_w9, m_h9, std::max(0, cmbSize->currentIndex()));
}

void frmSportsVisionTest::DrawViewField()
{
    if (m_test != kPlayerChange && m_test != kPlayerCount)
        return;
    PictureCanvas& c = Picture1->Canvas();
    c.SetBackColor(m_backColor);
    c.Cls();
    c.ForeColor = m_lineColor;
    c.DrawWidth = 1;
    c.DrawStyle = PictureCanvas::Solid;
    c.FillStyle = PictureCanvas::FillSolid;
    const ViewField& f = m_field;
    if (m_test == kPlayerChange) {
        c.FillColor = m_fill1;
        c.Box(float(f.x1), float(f.y1), float(f.x2), float(f.y2));
        // The second box stands on the field's top edge, centred on cx: with cx 500 and gw 100 it
        // runs from 450 to 550 and reaches gd upwards from y1.
        c.Box(float(f.cx - f.gw / 2), float(f.y1), float(f.cx + f.gw / 2), float(f.y1 - f.gd));
    } else {
        c.FillColor = m_fill1;
        c.Box(float(f.x1), float(f.y1), float(f.cx), float(f.y2));
        c.FillColor = m_fill2;
        c.Box(float(f.cx), float(f.y1), float(f.x2), float(f.y2));
    }
}

void frmSportsVisionTest::PlaceViewPlayers()
{
    if (m_test != kPlayerChange)
        return;
    for (int i = 0; i < 6; ++i)
        MoveTo(imgPlayer1[i], ChangePlayerPlace(m_field, i));
    MoveTo(imgBlack[0], BlackPlayerPlace(m_field));
    MoveTo(imgBrown[0], BrownPlayerPlace(m_field));
    MoveTo(imgBall, BallPlace(m_field));
    // When the size is changed during a trial, the brown player follows the hidden player it
    // replaces, which the loop above has already moved to its new place.
    if (m_changed >= 0 && imgBrown[1]->isVisible())
        imgBrown[1]->move(imgPlayer1[m_changed]->pos());
}

// Ends a trial without judging it: stops both timers, puts the replaced player back and gives the
// running mark cell its normal colour. An m_changed of -1 means that no player is replaced.
void frmSportsVisionTest::dropStimulus()
{
    Timer1->stop();
    Timer2->stop();
    if (m_run.stimulusFlag == 1 || m_changed >= 0) {
        if (m_test == kPlayerChange && m_changed >= 0) {
            imgPlayer1[m_changed]->setVisible(true);
            imgBrown[1]->setVisible(false);
        }
        if (m_test == kPlayerCount && m_run.trialIndex >= 0 && m_run.trialIndex < kTrialsPerRun)
            restoreMarkColor(m_run.trialIndex);
    }
    m_changed = -1;
    m_run.stimulusFlag = 0;
}

void frmSportsVisionTest::btnStart_Click()
{
    // A start during a trial begins one clean run: the stimulus on screen and
    // a running ball end first; the last run's message is not shown late.
    dropStimulus();
    m_endMessageWaiting = false;
    m_releaseWatch->stop();
    m_heldOnPicture = {};
    // Must come after dropStimulus, which uses the old run's trialIndex to find the mark cell it
    // restores.
    emptyCells();
    m_speed = cmbSpeed->currentIndex() + 1;
    // These are screen coordinates. The window was put at the top left when it loaded, so the
    // pointer lands on the picture and the first press can answer without the mouse being moved.
    QCursor::setPos(550, 500);
    CalibratePerfCounter();
    gPerfTotal = 0;
    m_start->PlayAsync();
    // The first wait is 1500 ms in each run; the later ones are drawn by DrawWaitMs.
    Timer1->start(1500);
}

void frmSportsVisionTest::Timer1_Timer()
{
    // A QTimer repeats until it is stopped, so this makes the wait fire once per trial.
    Timer1->stop();
    switch (m_test) {
    case kPlayerChange: ShowChangedPlayer(); break;
    case kPlayerCount: ShowPlayerGroups(); break;
    default: RunMovingBall(); break;
    }
}

void frmSportsVisionTest::ShowChangedPlayer()
{
    const short a = DrawChangedPlayer(m_prevChanged);
    m_prevChanged = a;
    m_changed = a;
    // Odd players count as the right side and even ones as the left: 1, 3 and 5 want the right
    // button, 0, 2 and 4 the left.
    m_rightSide = short(a % 2);
    imgBrown[1]->move(imgPlayer1[a]->pos());
    imgBrown[1]->setVisible(true);
    imgBrown[1]->raise();
    imgPlayer1[a]->setVisible(false);
    // Comes after the swap is complete, because the counter value returned here becomes the start
    // of the trial; a change made later would be missing from the picture that is timed.
    m_run.TakeStartMarkAt(PaintStimulusNow(Picture1));
}

void frmSportsVisionTest::ShowPlayerGroups()
{
    m_groups = DrawPlayerGroups();
    // The group size is drawn anew for each trial, so players left from a larger group would
    // otherwise stay on the field and be counted.
    for (int i = 1; i <= 20; ++i)
        imgPlayer1[i]->setVisible(false);
    // With a group size of 7, players 1 to 7 go left and 11 to 17 right, and player 0 makes one
    // side 8. The size must not exceed 10, or the left group would run into the right one's
    // players.
    for (int i = 1; i <= m_groups.groupSize; ++i) {
        MoveTo(imgPlayer1[i], LeftCellPlace(m_field, m_groups.leftCells[i - 1]));
        MoveTo(imgPlayer1[i + 10], RightCellPlace(m_field, m_groups.rightCells[i - 1]));
        imgPlayer1[i]->setVisible(true);
        imgPlayer1[i + 10]->setVisible(true);
    }
    MoveTo(imgPlayer1[0], m_groups.extraRight() ? RightCellPlace(m_field, m_groups.extraCell)
                                                : LeftCellPlace(m_field, m_groups.extraCell));
    imgPlayer1[0]->setVisible(true);
    m_rightSide = m_groups.rightSide();
    if (m_run.trialIndex >= 0 && m_run.trialIndex < kTrialsPerRun)
        SetBack(lblAns[m_run.trialIndex], kMarkRunning);
    m_run.TakeStartMarkAt(PaintStimulusNow(Picture1));
}

void frmSportsVisionTest::RunMovingBall()
{
    const short d = short(RandomUpTo(2));
    // Any drawn value other than 0 stands for the right ball.
    m_ballSide = d == 0 ? 0 : 1;
    m_rightSide = m_ballSide;
    m_zoomBackColor = kGreen;
    m_ball.Start(m_speed, picTest->Canvas().ScaleWidth(), picTest->Canvas().ScaleHeight(),
                 picBallL->Canvas().ScaleWidth());
    // Set before Timer2 starts, because Timer2_Timer stops itself when the flag is not 1.
    m_run.stimulusFlag = 1;
    m_ballFirstFrame = true;
    Timer2->start(m_ball.IntervalMs());
    // A provisional start, so that a press before the first frame has a mark to be measured from;
    // the first frame replaces it.
    m_run.TakeStartMark();
}

void frmSportsVisionTest::Timer2_Timer()
{
    // The flag is cleared before a trial is judged, so a tick that comes while the judging is
    // still going on draws nothing and stops the timer.
    if (m_run.stimulusFlag != 1) {
        Timer2->stop();
        return;
    }
    if (m_ball.Tick()) {
        // Time-out: no answer before the ball reached its full size.
        m_run.TakeEndMark();
        m_run.stimulusFlag = 0;
        // 3 is the code for a time-out, which JudgeMovingBall marks differently from a wrong side.
        m_answerCode = 3;
        JudgeMovingBall();
        Timer2->stop();
        return;
    }
    const PictureBox* source = m_ballSide == 0 ? picBallL : picBallR;
    PictureZoomCopy(picTest->Canvas(), source->Canvas(), m_ball.X(), m_ball.Y(), m_ball.Scale(), m_zoomBackColor);
    if (m_ballFirstFrame) {
        // The trial is timed from the first frame of its ball on the screen;
        // until then the strip still shows the last frame of the trial before.
        m_ballFirstFrame = false;
        m_run.TakeStartMarkAt(PaintStimulusNow(picTest));
    }
}

void frmSportsVisionTest::TakeMouseAnswer(int button)
{
    // The event filter sees the press before the picture does and leaves its counter here. Taking
    // it out at once, even when no stimulus is up, keeps a later answer from using an old press
    // time.
    const std::optional<qint64> pressed = std::exchange(m_pressCounter, std::nullopt);
    if (m_run.stimulusFlag == 1) {
        // The end mark comes before the sound and the judging, so their duration does not count.
        // Without a recorded press time the counter is read now, and clearing the flag makes a
        // second press in the same trial answer nothing.
        m_run.TakeEndMarkAt(pressed ? *pressed : ReadPerfCounter());
        m_run.stimulusFlag = 0;
        // Brings the button to the scale of m_rightSide: left is 1 and becomes 0, right is 2 and
        // becomes 1.
        m_answerCode = button - 1;
        m_click->PlayAsync();
        switch (m_test) {
        case kPlayerChange: JudgeChangedPlayer(); break;
        case kPlayerCount: JudgePlayerGroups(); break;
        default:
            // The ball's run ends with the press.
            Timer2->stop();
            JudgeMovingBall();
            break;
        }
    }
    txtDummy->setFocus();
}

// Compares the answer with the wanted side and refreshes the cells. A time is handed over for a
// right answer only; a wrong one gets just its mark.
void frmSportsVisionTest::judgeAnswer()
{
    Timer1->stop();
    if (m_answerCode == m_rightSide)
        m_run.JudgeRight(float(MarkedSeconds()), QStringLiteral("正解"));
    else
        m_run.JudgeWrong(QStringLiteral("誤り"));
    ShowRunCells(m_run, lblTime, &lblAns);
}

void frmSportsVisionTest::restoreMarkColor(int trial) { SetBack(lblAns[trial], kMarkBack); }

// The player is put back before m_changed is reset, since the index is needed for it, and before
// nextTrial, so that the wait begins with the field in its normal state.
void frmSportsVisionTest::JudgeChangedPlayer()
{
    judgeAnswer();
    if (m_changed >= 0)
        imgPlayer1[m_changed]->setVisible(true);
    imgBrown[1]->setVisible(false);
    m_changed = -1;
    nextTrial();
}

void frmSportsVisionTest::JudgePlayerGroups()
{
    judgeAnswer();
    // The colour is restored before nextTrial moves the run on; afterwards trialIndex might no
    // longer point to the cell that was coloured.
    if (m_run.trialIndex >= 0 && m_run.trialIndex < kTrialsPerRun)
        restoreMarkColor(m_run.trialIndex);
    nextTrial();
}

void frmSportsVisionTest::JudgeMovingBall()
{
    Timer1->stop();
    m_run.stimulusFlag = 0;
    // A time-out gets its own mark, "時間". Sent through judgeAnswer, code 3 would match neither
    // side and be marked as a wrong answer.
    if (m_answerCode == 3) {
        m_run.JudgeWrong(QStringLiteral("時間"));
        ShowRunCells(m_run, lblTime, &lblAns);
    } else {
        judgeAnswer();
    }
    nextTrial();
}

// Moves to the next trial, or ends the run when Next says that none is left. Presses during the
// wait are ignored because stimulusFlag is 0 until the next stimulus.
void frmSportsVisionTest::nextTrial()
{
    if (!m_run.Next()) {
        endRun();
        return;
    }
    Randomize();
    m_waitMs = DrawWaitMs(m_test);
    Timer1->start(m_waitMs);
}

void frmSportsVisionTest::endRun()
{
    Timer1->stop();
    m_run.stimulusFlag = 0;
    m_end->PlayAsync();
    // Has to be set before endMessageWhenReleased is called, which returns at once when no message
    // is waiting.
    m_endMessageWaiting = true;
    m_releasedLooks = 0;
    // A run ended by a press shows its message after the button is released.
    endMessageWhenReleased();
}

// Opens the end message once no button is held. It is reached from endRun, from a release on the
// picture and from the watch timer, and weighs two sources: the buttons the picture recorded and,
// where the system can tell, those really down.
void frmSportsVisionTest::endMessageWhenReleased()
{
    if (!m_endMessageWaiting || m_unloaded) {
        m_releaseWatch->stop();
        return;
    }
    const std::optional<Qt::MouseButtons> pointer = PointerButtonsHeld();
    bool held = bool(m_heldOnPicture);
    if (pointer) {
        if (*pointer) {
            // A button seen down starts the count again, so the looks that show a release as lost
            // must follow one another: after up, up, down it takes three more.
            m_releasedLooks = 0;
            held = true;
        } else if (held && ++m_releasedLooks >= kLostReleaseLooks) {
            // Every button is up, but the release never reached the
            // picture: it is not coming.
            m_heldOnPicture = {};
            held = false;
        }
    }
    if (held) {
        // Where the server tells the buttons, look again shortly; elsewhere
        // the release on the picture brings the message.
        if (pointer && !m_releaseWatch->isActive())
            m_releaseWatch->start();
        return;
    }
    // Stopped before the message opens, so the watch does not keep looking while the message is on
    // the screen.
    m_releaseWatch->stop();
    showEndMessage();
}

void frmSportsVisionTest::showEndMessage()
{
    if (!m_endMessageWaiting || m_unloaded)
        return;
    // Cleared before the message opens, so that another call arriving while it is up does not open
    // a second one.
    m_endMessageWaiting = false;
    MsgBox(QStringLiteral("終了しました。"));
}

void frmSportsVisionTest::btnEnd_Click() { close(); }

void frmSportsVisionTest::Form_Unload()
{
    if (m_unloaded)
        return;
    // Also read by the two end-message methods, so that a call still queued at closing shows
    // nothing.
    m_unloaded = true;
    // Closing ends a running ball and a pending wait.
    Timer1->stop();
    Timer2->stop();
    m_releaseWatch->stop();
    m_run.stimulusFlag = 0;
    forms::Show(QStringLiteral("frmVisionMenu"));
}

void frmSportsVisionTest::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// Treats three kinds of control: a press on the picture is timed and passed on, a key in txtDummy
// is dropped, and a mouse button on one of the other pieces is used up here.
bool frmSportsVisionTest::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Picture1) {
        if (e->type() == QEvent::MouseButtonPress)
            m_pressCounter = InputEventCounter(static_cast<QMouseEvent*>(e)->timestamp());
        return QWidget::eventFilter(watched, e);
    }
    if (watched == txtDummy) {
        if (e->type() == QEvent::KeyPress) {
            txtDummy->clear();
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    // Presses on the pieces other than the players answer nothing.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
        e->type() == QEvent::MouseButtonRelease) {
        txtDummy->setFocus();
        // Returning true ends the event. A label ignores a press by default, and Qt would then
        // hand it to its parent Picture1, where it would count as an answer.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
