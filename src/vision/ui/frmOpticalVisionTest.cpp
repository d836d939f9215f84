/*
 * Runs one eye check from construction to closing. The constructor builds the controls, connects
 * them and calls Form_Load, which turns gExerciseType into m_check; PrepareEyeCheck then lays out
 * the window and draws the figure. The charts stand still, and the contrast grid is recoloured
 * when its level or colour changes. For the moving ring, m_ring works out each step from the
 * clock's reading, m_ringTimer only asks for the next one, and showRingStep puts it on the
 * picture. Closing stops the ring before the menu is shown again.
 */
#include "vision/ui/frmOpticalVisionTest.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Looks.h"
#include "platform/ui/Sound.h"
#include "render/FramePositions.h"
#include "render/ui/PictureBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace kv {

namespace {

const QString kName = QStringLiteral("frmOpticalVisionTest");
const QString kUnit = QStringLiteral("f0660-");

constexpr int kWindowWidth = 1016;
constexpr int kWindowHeight = 706;
// A frame of the moving ring every few milliseconds; the ring's place comes
// from the elapsed time, not from the number of frames.
constexpr int kRingFrameMs = 5;

// The third text is only the starting one: Text1_Enter replaces it when the entered width yields a
// new prompt.
const QString kPrompts[3] = {
    QStringLiteral("チェックのための画面と目の距離を計算する必要があります。"),
    QStringLiteral("青いラベルの横幅を計って数字で入力し、リターンキーを押してください。"),
    QStringLiteral("横幅が４５mmの時は、画面と目の距離は、３メートルにしてください。"),
};
const QString kContrastPrompt =
    QStringLiteral("水平に並んだ四角のコントラストの差をアップダウンで指定できます。各色でテストできます。");

// What each check asks of the user, shown on the check's own window (the
// menu's help is hidden while a check is open).
QString HowToText(EyeCheck check)
{
    switch (check) {
    case EyeCheck::Acuity:
        return QStringLiteral("片目ずつ、輪の切れ目の向き（上下左右）を左から順に見ます。"
                              "向きがわかる一番小さい輪の列の数字が視力の目安です。");
    case EyeCheck::MovingRing:
        return QStringLiteral("「視力」と「速度」を選んで「開始」を押すと、切れ目のある輪が左から右へ５回横切ります。"
                              "切れ目の向きがわかったら、すぐに画面をクリックしてください。クリックすると輪が止まり、チェックが終わります。");
    case EyeCheck::Distortion:
        return QStringLiteral("片目をかくして図の真ん中を見つめ、線が曲がる、かすれる、欠ける所がないか確かめます。"
                              "反対の目でも見ます。");
    case EyeCheck::Contrast:
        return QStringLiteral("濃さの違う四角の区切りが、どこまで見分けられるか確かめます。");
    }
    // Reached only by a value outside the four checks; the instruction is then empty.
    return {};
}

QFont FontOf(const char* family, double points, bool bold = false)
{
    // The family names hold Japanese characters, so the bytes are read as UTF-8. The size is a
    // double because sizes such as 9.75 and 11.25 are used.
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

}  // namespace

// The order matters: values set in build() reach no handler because nothing is connected yet, and
// Form_Load needs the finished controls. The clock is set first and can be exchanged later through
// SetClock.
frmOpticalVisionTest::frmOpticalVisionTest(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    // close() also deletes the window, so it has to live on the heap, and a pointer to it must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose, true);
    m_clock = EyeElapsedClock();
    build();
    connectControls();
    Form_Load();
}

frmOpticalVisionTest::~frmOpticalVisionTest() = default;

// Creates the controls at fixed places in a state common to the checks; PrepareEyeCheck then
// shows, hides and moves what its check needs. The widgets get a parent here, and Qt deletes them
// with it.
void frmOpticalVisionTest::build()
{
    setWindowTitle(QStringLiteral("視力テスト"));
    setFixedSize(kWindowWidth, kWindowHeight);
    SetBack(this, ColorFromBgr(0xC0C0C0));
    SetFore(this, Qt::black);

    // The drawing area; each check places it anew.
    Picture1 = Placed(new PictureBox(this), QStringLiteral("Picture1"), QRect(0, 132, 1012, 617));
    PictureCanvas& c = Picture1->Canvas();
    c.SetBackColor(Qt::white);
    c.ForeColor = Qt::black;
    c.FillStyle = PictureCanvas::FillSolid;
    c.FillColor = Qt::white;
    c.Font = FontOf("ＭＳ ゴシック", 9.75);

    imgData[0] = Placed(new QLabel(Picture1), Indexed("imgData", 0), QRect(0, 0, 151, 151));
    imgData[0]->setScaledContents(true);
    imgData[0]->setVisible(false);

    const QRect promptPlaces[3] = {QRect(8, 8, 620, 26), QRect(8, 36, 620, 22), QRect(8, 60, 620, 22)};
    for (int i = 0; i < 3; ++i) {
        lblPrompt[i] = MakeLabel(this, Indexed("lblPrompt", i), QString(), promptPlaces[i]);
        lblPrompt[i]->setFont(FontOf("ＭＳ Ｐゴシック", i == 0 ? 12 : 11.25));
        // Only the first prompt shows at the start; the checks that are viewed from a measured
        // distance switch on the other two.
        lblPrompt[i]->setVisible(i == 0);
    }

    lblHowTo = MakeLabel(this, QStringLiteral("lblHowTo"), QString(), QRect(636, 48, 374, 36));
    lblHowTo->setWordWrap(true);
    lblHowTo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHowTo->setFont(FontOf("ＭＳ Ｐゴシック", 9));
    SetFore(lblHowTo, QColor(0, 0, 128));

    // The reference bar and its measured width.
    lblScale = MakeLabel(this, QStringLiteral("lblScale"), QString(), QRect(672, 16, 150, 29));
    SetBack(lblScale, ColorFromBgr(0xFFFF00));
    // 45 is the width named in the third prompt, so bar, box and prompt agree before the user
    // types anything.
    Text1 = Placed(new QLineEdit(QStringLiteral("45"), this), QStringLiteral("Text1"), QRect(832, 16, 60, 29));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(FontOf("ＭＳ ゴシック", 12, true));
    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("mm"), QRect(896, 20, 30, 22));

    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("btnEnd"), QRect(944, 8, 66, 33));

    // The moving-ring controls.
    Frame1 = Placed(new QGroupBox(QStringLiteral("テスト選択"), this), QStringLiteral("Frame1"), QRect(332, 152, 470, 92));
    SetBack(Frame1, ColorFromBgr(0x808080));
    SetFore(Frame1, Qt::white);
    Label8 = MakeLabel(Frame1, QStringLiteral("Label8"), QStringLiteral("速度"), QRect(12, 22, 100, 20));
    cmbSpeed = Placed(new QComboBox(Frame1), QStringLiteral("cmbSpeed"), QRect(12, 44, 100, 28));
    // The frame's white text colour would pass down to its children through the palette; the lists
    // and the button are set back to black.
    SetFore(cmbSpeed, Qt::black);
    Label2 = MakeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("視力"), QRect(124, 22, 100, 20));
    cmbShiryoku = Placed(new QComboBox(Frame1), QStringLiteral("cmbShiryoku"), QRect(124, 44, 100, 28));
    SetFore(cmbShiryoku, Qt::black);
    btnStart = Placed(new QPushButton(QStringLiteral("開始"), Frame1), QStringLiteral("btnStart"), QRect(240, 38, 90, 36));
    SetFore(btnStart, Qt::black);
    lblCnt = MakeLabel(Frame1, QStringLiteral("lblCnt"), QString(), QRect(344, 40, 116, 32));
    lblCnt->setFont(FontOf("ＭＳ Ｐゴシック", 14.25, true));
    SetFore(lblCnt, Qt::white);
    lblCnt->setVisible(false);

    // The contrast controls.
    Frame2 = Placed(new QGroupBox(QString(), this), QStringLiteral("Frame2"), QRect(632, 4, 297, 45));
    Frame2->setFlat(true);
    SetBack(Frame2, ColorFromBgr(0xFFFFC0));
    Label1 = MakeLabel(Frame2, QStringLiteral("Label1"), QString(), QRect(8, 6, 37, 33));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(FontOf("ＭＳ Ｐゴシック", 18, true));
    UpDown1 = Placed(new QSpinBox(Frame2), QStringLiteral("UpDown1"), QRect(48, 6, 17, 33));
    // Five levels, 0 to 4, which Label1 shows as 1 to 5.
    UpDown1->setRange(0, 4);
    UpDown1->setSingleStep(1);
    UpDown1->setFocusPolicy(Qt::NoFocus);
    ArrowsOnly(UpDown1);
    const char* colours[4] = {"白黒", "赤", "青", "緑"};
    const int optionLeft[4] = {74, 134, 184, 234};
    const int optionWidth[4] = {58, 48, 48, 48};
    for (int i = 0; i < 4; ++i) {
        optColor[i] = Placed(new QRadioButton(QString::fromUtf8(colours[i]), Frame2), Indexed("optColor", i),
                             QRect(optionLeft[i], 12, optionWidth[i], 22));
        SetFore(optColor[i], Qt::black);
    }
    // Agrees with the starting value 0 of m_colorChoice. Checking a button in code does not run
    // optColor_Click, so the two have to match here.
    optColor[0]->setChecked(true);
    Frame2->setVisible(false);

    // The squares of the contrast grid; only the check that uses them makes
    // more than the first.
    lblBox[0] = Placed(new QLabel(Picture1), Indexed("lblBox", 0), QRect(132, 24, 29, 69));
    lblBox[0]->setVisible(false);

    m_ringTimer = new QTimer(this);
    m_ringTimer->setObjectName(QStringLiteral("tmrRing"));
    m_ringTimer->setTimerType(Qt::PreciseTimer);
    m_ringTimer->setInterval(kRingFrameMs);
    m_click = new SoundClip(QStringLiteral(":/sounds/click01.wav"), this);
}

void frmOpticalVisionTest::connectControls()
{
    connect(btnStart, &QPushButton::clicked, this, [this] { RunMovingRing(); });
    // activated comes only from the user's choice, so code that sets the index has to call
    // cmbSpeed_Click itself.
    connect(cmbSpeed, &QComboBox::activated, this, [this](int) { cmbSpeed_Click(); });
    connect(Picture1, &PictureBox::MouseDown, this, [this] { TakeRingClick(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
    // valueChanged follows a setValue in code as well as the arrows, which is why layOutContrast
    // blocks it while it sets the level.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { PaintContrastGrid(); });
    // clicked comes once, from the chosen button; toggled would also come from the button being
    // switched off.
    for (int i = 0; i < 4; ++i)
        connect(optColor[i], &QRadioButton::clicked, this, [this, i] { optColor_Click(i); });
    connect(m_ringTimer, &QTimer::timeout, this, [this] { RingTick(); });
}

void frmOpticalVisionTest::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Test");
        forms::PlaceTopLeft(this);
        // Keeps a type outside the range on a real check: -1 becomes 0 and 7 becomes 3. The checks
        // count from 1 where the type counts from 0, so type 2 gives the value 3.
        const short type = std::clamp<short>(gExerciseType, 0, 3);
        m_check = static_cast<EyeCheck>(type + 1);
        PrepareEyeCheck();
    });
}

void frmOpticalVisionTest::placePicture(int left, int top, int width, int height)
{
    // The drawing keeps the size the check gives it; the box shows as much
    // of it as the window holds.
    Picture1->SetPictureSize(width, height);
    // For the moving ring this gives a box of 1016 by 300 over a drawing of 1175 by 300, so the
    // last 159 columns of the drawing are out of sight.
    Picture1->setGeometry(left, top, std::min(width, kWindowWidth - left), std::min(height, kWindowHeight - top));
}

void frmOpticalVisionTest::PrepareEyeCheck()
{
    // The ring pictures come first because the acuity chart copies them into its labels and the
    // moving ring is drawn from them.
    for (int k = 0; k < kEyeRingPictures; ++k)
        DrawEyeRing(picData[size_t(k)], k);
    {
        const QPixmap ring = QPixmap::fromImage(picData[0].Image());
        imgData[0]->setPixmap(ring);
    }

    // Both lists are cleared before filling, so a second call does not double their entries.
    cmbShiryoku->clear();
    cmbShiryoku->addItems(EyeAcuityTexts());
    cmbShiryoku->setCurrentIndex(kEyeAcuityDefault);
    cmbSpeed->clear();
    cmbSpeed->addItems(EyeSpeedTexts());
    cmbSpeed->setCurrentIndex(kEyeSpeedDefault);
    // Setting the index in code does not emit activated; this call hands the default speed to
    // m_ring.
    cmbSpeed_Click();

    for (int i = 0; i < 3; ++i)
        lblPrompt[i]->setText(kPrompts[i]);
    lblHowTo->setText(HowToText(m_check));

    switch (m_check) {
    case EyeCheck::Acuity:
        placePicture(0, 86, 1012, 617);
        lblPrompt[1]->setVisible(true);
        lblPrompt[2]->setVisible(true);
        Frame1->setVisible(false);
        DrawAcuityChart();
        break;
    case EyeCheck::MovingRing:
        // The top at 250 leaves room for Frame1, which ends at y = 244.
        placePicture(0, 250, 1175, 300);
        lblPrompt[1]->setVisible(true);
        lblPrompt[2]->setVisible(true);
        lblCnt->setVisible(true);
        Frame1->setVisible(true);
        // Room for the whole instruction between the prompts and the controls.
        lblHowTo->setGeometry(8, 92, 1000, 52);
        lblHowTo->setFont(FontOf("ＭＳ Ｐゴシック", 11.25));
        break;
    case EyeCheck::Distortion:
        placePicture(0, 86, 1012, 617);
        lblPrompt[1]->setVisible(true);
        lblPrompt[2]->setVisible(true);
        Frame1->setVisible(false);
        DrawDistortionChart();
        break;
    // The other two prompts stay hidden, as build() left them, and layOutContrast rewrites the
    // first.
    case EyeCheck::Contrast:
        layOutContrast();
        break;
    }
}

// Prints the chart's texts on the canvas and puts each ring in a label of its own above it. The
// ring choice is random, drawn through the function passed to EyeChartRings, and the resulting
// number picks the picture from picData.
void frmOpticalVisionTest::DrawAcuityChart()
{
    lblScale->resize(150, lblScale->height());
    PictureCanvas& c = Picture1->Canvas();
    for (const EyeChartLabel& label : EyeChartLabels()) {
        c.CurrentX = float(label.x);
        c.CurrentY = float(label.y);
        c.Print(label.text);
    }
    const std::vector<EyeChartRing> rings = EyeChartRings(c.ScaleHeight(), [] { return RandomBelow(kEyeRingPictures); });
    for (const EyeChartRing& ring : rings) {
        // A reference to the array slot: a label made here is kept there, and a later call reuses
        // it. ring.element has to stay below the 40 slots, since operator[] does not check.
        QLabel*& img = imgData[size_t(ring.element)];
        if (!img) {
            img = Placed(new QLabel(Picture1), Indexed("imgData", ring.element), QRect());
            img->setScaledContents(true);
        }
        img->setGeometry(ring.left, ring.top, ring.size, ring.size);
        img->setPixmap(QPixmap::fromImage(picData[size_t(ring.picture)].Image()));
        // Records which ring picture the label holds, as the pixmap itself does not tell.
        img->setProperty("ring", ring.picture);
        img->setVisible(true);
    }
}

void frmOpticalVisionTest::DrawDistortionChart() { DrawEyeDistortionChart(Picture1->Canvas()); }

void frmOpticalVisionTest::layOutContrast()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, lblScale, Text1, Label3})
        w->setVisible(false);
    // The picture is hidden while its squares are made and moved, and shown complete at the end.
    Picture1->setVisible(false);
    placePicture(5, 60, 1010, 645);
    Picture1->Canvas().SetBackColor(QColor(128, 128, 0));
    Picture1->Canvas().Cls();

    // The other squares copy this geometry when they are made, so the first gets its width before
    // the loop. The height stays the 69 from build().
    lblBox[0]->resize(kEyeGridSquareWidth, lblBox[0]->height());
    for (int i = 1; i < kEyeGridSquares; ++i) {
        if (!lblBox[size_t(i)])
            lblBox[size_t(i)] = Placed(new QLabel(Picture1), Indexed("lblBox", i), lblBox[0]->geometry());
        // Without this a label does not paint its Window colour, and the shades set by
        // PaintContrastGrid would not be seen.
        lblBox[size_t(i)]->setAutoFillBackground(true);
    }
    lblBox[0]->setAutoFillBackground(true);
    for (int i = 0; i < kEyeGridSquares; ++i)
        lblBox[size_t(i)]->move(EyeGridSquareLeft(i), EyeGridSquareTop(i));

    // The spin control's change paints the grid; the value set here may be
    // the one it holds, so the grid is painted in any case.
    {
        // Without the block, a real change of the value would paint the grid twice.
        const QSignalBlocker quiet(UpDown1);
        UpDown1->setValue(3);
    }
    PaintContrastGrid();

    for (QLabel* box : lblBox)
        box->setVisible(true);
    lblPrompt[0]->setWordWrap(true);
    lblPrompt[0]->setGeometry(8, 2, 620, 50);
    lblPrompt[0]->setText(kContrastPrompt);
    // The instruction in the free band of the picture above the squares.
    lblHowTo->setParent(Picture1);
    lblHowTo->setGeometry(20, 0, 960, EyeGridSquareTop(0) - 1);
    lblHowTo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetFore(lblHowTo, Qt::white);
    // setParent hides a widget, so it has to be shown again under its new parent.
    lblHowTo->show();
    Picture1->setVisible(true);
    Frame2->setVisible(true);
    lblScale->setVisible(false);
}

// Colours the squares from the spin value and m_colorChoice. A change of either has to end in a
// call of this method, as nothing else recolours them.
void frmOpticalVisionTest::PaintContrastGrid()
{
    const int v = UpDown1->value();
    Label1->setText(QString::number(v + 1));
    const auto shades = EyeContrastShades(v, m_colorChoice);
    for (int i = 0; i < kEyeGridSquares; ++i) {
        QLabel* box = lblBox[size_t(i)];
        // Only the first label exists after build(); the other slots are null until layOutContrast
        // fills them.
        if (!box)
            continue;
        // Changing a copy of the label's own palette leaves its other colours as they are.
        QPalette p = box->palette();
        p.setColor(QPalette::Window, shades[size_t(i)]);
        box->setPalette(p);
    }
}

void frmOpticalVisionTest::optColor_Click(int index)
{
    m_colorChoice = index;
    PaintContrastGrid();
}

// currentIndex is -1 for an empty list; max turns that into the first speed.
void frmOpticalVisionTest::cmbSpeed_Click() { m_ring.SetSpeedFactor(EyeSpeedFactor(std::max(0, cmbSpeed->currentIndex()))); }

void frmOpticalVisionTest::Text1_Enter()
{
    // An empty answer leaves the prompt on show as it is.
    const QString prompt = EyeDistancePrompt(Text1->text());
    if (!prompt.isEmpty())
        lblPrompt[2]->setText(prompt);
}

// The acuity is read once here, so a new choice in that list takes effect at the next start. The
// speed has already gone to m_ring through cmbSpeed_Click.
void frmOpticalVisionTest::RunMovingRing()
{
    if (m_check != EyeCheck::MovingRing)
        return;
    // One run at a time: a second start begins the run afresh.
    const int divisor = EyeAcuityDivisor(cmbShiryoku->currentIndex());
    // Start returns a step of its own, which is shown at once and does not wait for the first
    // timeout.
    showRingStep(m_ring.Start(divisor, m_clock()));
    // The timer starts only if the run did. start() on an active timer begins its interval again,
    // so a fresh run needs no stop first.
    if (m_ring.Running())
        m_ringTimer->start();
}

void frmOpticalVisionTest::RingTick()
{
    // A timeout may find that the ring no longer runs; the timer is then switched off and nothing
    // is drawn.
    if (!m_ring.Running()) {
        m_ringTimer->stop();
        return;
    }
    showRingStep(m_ring.Tick(m_clock()));
}

// Turns a step from m_ring into drawing and sound. The results of Start and Tick both come through
// here, so the pass counter, the picture and the end of a run are handled in one place.
void frmOpticalVisionTest::showRingStep(const EyeRingStep& step)
{
    switch (step.kind) {
    case EyeRingStep::None:
        return;
    case EyeRingStep::Frame:
        // The counter text is rewritten only when a pass begins; the frames in between leave it
        // alone.
        if (step.passStarted)
            lblCnt->setText(QStringLiteral("%1 / %2").arg(step.pass).arg(EyeMovingRing::kPasses));
        PictureZoomCopy(Picture1->Canvas(), picData[size_t(step.ring)], step.x, step.y, step.scale, Qt::white);
        if (step.answered)
            m_click->PlayAsync();
        return;
    case EyeRingStep::Ended:
        m_ringTimer->stop();
        Picture1->Canvas().Cls();
        return;
    }
}

void frmOpticalVisionTest::TakeRingClick()
{
    // The sound follows only when Press returns true, so other clicks stay silent.
    if (m_ring.Press())
        m_click->PlayAsync();
}

int frmOpticalVisionTest::ClicksPlayed() const { return m_click->PlayCount(); }

void frmOpticalVisionTest::stopRing()
{
    // Stops the timer and the run but leaves the picture as it is, unlike the Ended step, which
    // clears it.
    m_ringTimer->stop();
    m_ring.Stop();
}

void frmOpticalVisionTest::btnEnd_Click() { close(); }

void frmOpticalVisionTest::Form_Unload()
{
    // A second call returns here, so the menu is shown once per window.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Closing ends a running ring: nothing of it touches the window afterwards.
    stopRing();
    forms::Show(QStringLiteral("frmVisionMenu"));
}

void frmOpticalVisionTest::closeEvent(QCloseEvent* event)
{
    // Unloading runs while the members still exist; after an accepted close the window deletes
    // itself.
    Form_Unload();
    event->accept();
}

// childAt is null only on the window's bare surface. A plain label lets a press pass up to its
// parent, so without this test a press on a prompt would count as an answer, and one passed on by
// the picture could be taken twice.
void frmOpticalVisionTest::mousePressEvent(QMouseEvent* event)
{
    // Presses on the window itself; a control's own presses stay with it.
    if (!childAt(event->position().toPoint()))
        TakeRingClick();
    QWidget::mousePressEvent(event);
}

}  // namespace kv
