// The eye-check window opened for each check as the vision menu opens it
// (gExerciseType 0..3): the acuity chart's labels and 39 rings, the
// viewing-distance prompt, the moving ring on a set clock and on the real
// timer (presses, the end of a run, closing during a run), the distortion
// chart and the contrast grid with its step and colours.
#include "vision/ui/frmOpticalVisionTest.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "support/Pump.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class EyeCheckWindow : public test::WindowFixture {
protected:
    frmOpticalVisionTest* Open(short type)
    {
        gExerciseType = type;
        forms::Show(QStringLiteral("frmOpticalVisionTest"));
        settle();
        auto* w = forms::FindAs<frmOpticalVisionTest>(QStringLiteral("frmOpticalVisionTest"));
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }

    // The window on a clock the test moves.
    frmOpticalVisionTest* OpenRing()
    {
        frmOpticalVisionTest* w = Open(1);
        if (w)
            w->SetClock([this] { return now; });
        return w;
    }

    static void Press(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

    static void Key(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

    static void WaitFor(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Columns of the picture that hold a dark pixel on row y.
    static std::pair<int, int> DarkSpan(const PictureCanvas& c, int y)
    {
        int first = -1, last = -1;
        for (int x = 0; x < c.ScaleWidth(); ++x) {
            if (c.Point(x, y).lightness() < 128) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }

    // The box around every dark pixel of the picture (empty when none).
    static QRect DarkBox(const PictureCanvas& c)
    {
        QRect box;
        for (int y = 0; y < c.ScaleHeight(); ++y) {
            const auto s = DarkSpan(c, y);
            if (s.first >= 0)
                box |= QRect(s.first, y, s.second - s.first + 1, 1);
        }
        return box;
    }

    static bool AllWhite(const PictureCanvas& c)
    {
        for (int y = 0; y < c.ScaleHeight(); y += 3)
            for (int x = 0; x < c.ScaleWidth(); x += 3)
                if (c.Point(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }

    static QColor BackOf(QLabel* box) { return box->palette().color(QPalette::Window); }

    double now = 100.0;
};

const QString kDistancePrompt = QStringLiteral("横幅が４５mmの時は、画面と目の距離は、３メートルにしてください。");

}  // namespace

TEST_F(EyeCheckWindow, OpensForTheCheckTheMenuChose)
{
    struct Case {
        short type;
        EyeCheck check;
        bool frame1;
        bool frame2;
        QRect picture;  // as the window shows it
        QSize drawing;
    };
    const Case cases[] = {
        {0, EyeCheck::Acuity, false, false, QRect(0, 86, 1012, 617), QSize(1012, 617)},
        {1, EyeCheck::MovingRing, true, false, QRect(0, 250, 1016, 300), QSize(1175, 300)},
        {2, EyeCheck::Distortion, false, false, QRect(0, 86, 1012, 617), QSize(1012, 617)},
        {3, EyeCheck::Contrast, false, true, QRect(5, 60, 1010, 645), QSize(1010, 645)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        gMenuArea.clear();
        frmOpticalVisionTest* w = Open(c.type);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("視力テスト"));
        EXPECT_EQ(w->Check(), c.check);
        EXPECT_EQ(gMenuArea, QStringLiteral("Test"));
        EXPECT_EQ(gActiveFormName, QStringLiteral("frmOpticalVisionTest"));
        EXPECT_EQ(w->Frame1->isVisible(), c.frame1);
        EXPECT_EQ(w->Frame2->isVisible(), c.frame2);
        EXPECT_EQ(w->btnStart->isVisible(), c.type == 1);
        EXPECT_EQ(w->lblCnt->isVisible(), c.type == 1);
        EXPECT_EQ(w->Picture1->geometry(), c.picture);
        EXPECT_EQ(QSize(w->Picture1->Canvas().ScaleWidth(), w->Picture1->Canvas().ScaleHeight()), c.drawing);
        // The viewing-distance entry shows with every check but the contrast grid.
        for (QWidget* v : std::initializer_list<QWidget*>{w->lblScale, w->Text1, w->Label3, w->lblPrompt[1], w->lblPrompt[2]})
            EXPECT_EQ(v->isVisible(), c.type != 3) << v->objectName().toStdString();
        if (c.type != 3) {
            EXPECT_EQ(w->lblPrompt[0]->text(), QStringLiteral("チェックのための画面と目の距離を計算する必要があります。"));
            EXPECT_EQ(w->lblPrompt[1]->text(), QStringLiteral("青いラベルの横幅を計って数字で入力し、リターンキーを押してください。"));
            EXPECT_EQ(w->lblPrompt[2]->text(), kDistancePrompt);
            EXPECT_EQ(w->lblScale->width(), 150);
            EXPECT_EQ(w->Text1->text(), QStringLiteral("45"));
        }
        EXPECT_EQ(w->cmbShiryoku->count(), 13);
        EXPECT_EQ(w->cmbShiryoku->currentText(), QStringLiteral(" 0.6 "));
        EXPECT_EQ(w->cmbSpeed->currentText(), QStringLiteral(" 普通 "));
        EXPECT_FLOAT_EQ(w->Ring().SpeedFactor(), 0.5f);
        w->close();
        settle();
    }
}

TEST_F(EyeCheckWindow, AcuityChartShowsThirteenLabelsAndThirtyNineRings)
{
    SeedRandom(11);
    frmOpticalVisionTest* w = Open(0);
    ASSERT_TRUE(w);
    const int lefts[13] = {66, 276, 398, 488, 562, 626, 683, 735, 783, 829, 871, 910, 945};
    const int sizes[13] = {151, 76, 50, 38, 30, 25, 22, 19, 17, 15, 13, 10, 8};
    QList<int> pictures;
    for (int e = 1; e <= 39; ++e) {
        QLabel* img = w->imgData[size_t(e)];
        ASSERT_TRUE(img) << e;
        EXPECT_TRUE(img->isVisible()) << e;
        EXPECT_EQ(img->parentWidget(), w->Picture1);
        const int col = (e - 1) % 13;
        EXPECT_EQ(img->geometry().left(), lefts[col]) << e;
        EXPECT_EQ(img->width(), sizes[col]) << e;
        EXPECT_EQ(img->height(), sizes[col]) << e;
        // It shows one of the four ring pictures, stretched.
        const int k = img->property("ring").toInt();
        pictures << k;
        EXPECT_EQ(img->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  w->RingPicture(k).Image().convertToFormat(QImage::Format_RGB32))
            << e;
        EXPECT_TRUE(img->hasScaledContents());
    }
    EXPECT_FALSE(w->imgData[0]->isVisible()) << "the template stays hidden";
    // The rows at y = 141, 323 and 504: the first ring of each is centred there.
    EXPECT_EQ(w->imgData[1]->geometry().top(), 65);
    EXPECT_EQ(w->imgData[14]->geometry().top(), 323 - 76);
    EXPECT_EQ(w->imgData[27]->geometry().top(), 504 - 76);
    // Every opening occurs.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(pictures.contains(k)) << k;
    // The labels are printed on the picture: the first at x = 140, y = 20,
    // nothing left of it on their line.
    const PictureCanvas& c = w->Picture1->Canvas();
    bool ink = false;
    for (int y = 20; y < 36; ++y)
        for (int x = 140; x < 170; ++x)
            ink = ink || c.Point(x, y).lightness() < 128;
    EXPECT_TRUE(ink);
    for (int y = 20; y < 36; ++y)
        EXPECT_EQ(DarkSpan(c, y).first < 0 || DarkSpan(c, y).first >= 140, true) << y;

    // Opened again, the rows are drawn anew.
    w->close();
    settle();
    SeedRandom(12);
    w = Open(0);
    ASSERT_TRUE(w);
    QList<int> again;
    for (int e = 1; e <= 39; ++e)
        again << w->imgData[size_t(e)]->property("ring").toInt();
    EXPECT_NE(again, pictures);
}

TEST_F(EyeCheckWindow, EnterInTheWidthBoxGivesTheViewingDistance)
{
    frmOpticalVisionTest* w = Open(0);
    ASSERT_TRUE(w);
    struct Case {
        const char* entry;
        const char* prompt;
    };
    const Case cases[] = {
        {"45", "画面と目の距離は 3.0 メートルにしてください。"},
        {"60", "画面と目の距離は 4.0 メートルにしてください。"},
        {"7.5", "画面と目の距離は 0.5 メートルにしてください。"},
        {"mm", "画面と目の距離は 0.0 メートルにしてください。"},
    };
    for (const Case& c : cases) {
        const QString before = w->lblPrompt[2]->text();
        w->Text1->setText(QString::fromLatin1(c.entry));
        Key(w->Text1, Qt::Key_End);
        EXPECT_EQ(w->lblPrompt[2]->text(), before) << "only Enter computes";
        Key(w->Text1, Qt::Key_Return);
        EXPECT_EQ(w->lblPrompt[2]->text(), QString::fromUtf8(c.prompt)) << c.entry;
    }
    // A number too large for the distance leaves the prompt as it was.
    w->Text1->setText(QStringLiteral("1e39"));
    Key(w->Text1, Qt::Key_Enter);
    EXPECT_EQ(w->lblPrompt[2]->text(), QStringLiteral("画面と目の距離は 0.0 メートルにしてください。"));
}

TEST_F(EyeCheckWindow, MovingRingCrossesAtTheChosenSpeedAndAPressEndsTheRun)
{
    SeedRandom(5);
    frmOpticalVisionTest* w = OpenRing();
    ASSERT_TRUE(w);
    // " 最速 ": 4000 pixels a second; " 0.1 ": the full 151-pixel ring.
    w->cmbSpeed->setCurrentIndex(3);
    emit w->cmbSpeed->activated(3);
    EXPECT_FLOAT_EQ(w->Ring().SpeedFactor(), 0.25f);
    w->cmbShiryoku->setCurrentIndex(0);
    const PictureCanvas& c = w->Picture1->Canvas();

    w->btnStart->click();
    EXPECT_TRUE(w->Ring().Running());
    EXPECT_EQ(w->lblCnt->text(), QStringLiteral("1 / 5"));
    // The first frame: the ring at the left edge from y = 74 (its middle
    // near 150); whichever way it opens, its box is the ring's 151 pixels
    // give or take the opening's corners.
    QRect ring = DarkBox(c);
    EXPECT_NEAR(ring.left(), 0, 2);
    EXPECT_NEAR(ring.right(), 150, 2);
    EXPECT_NEAR(ring.top(), 74, 2);
    EXPECT_NEAR(ring.bottom(), 224, 2);

    now += 0.1;
    w->RingTick();
    ring = DarkBox(c);
    EXPECT_NEAR(ring.left(), 400, 2);
    EXPECT_NEAR(ring.right(), 550, 2);

    // A press on the picture answers: the click, and the ring stays put.
    Press(w->Picture1, QPoint(600, 100));
    EXPECT_EQ(w->ClicksPlayed(), 1);
    EXPECT_EQ(w->Ring().AnswerFlag(), 0);
    now += 0.1;
    w->RingTick();
    Press(w->Picture1, QPoint(600, 100), Qt::RightButton);
    EXPECT_EQ(w->ClicksPlayed(), 1) << "only the first press answers";
    EXPECT_NEAR(DarkBox(c).left(), 800, 2);
    EXPECT_TRUE(w->Ring().Running()) << "the wait after the pass";
    now += 0.5;
    w->RingTick();
    EXPECT_FALSE(w->Ring().Running());
    EXPECT_TRUE(AllWhite(c)) << "the picture is cleared at the end";
    EXPECT_EQ(w->lblCnt->text(), QStringLiteral("1 / 5"));

    // A press while no pass runs makes no sound.
    Press(w->Picture1, QPoint(10, 10));
    Press(w, QPoint(900, 200));
    EXPECT_EQ(w->ClicksPlayed(), 1);
}

TEST_F(EyeCheckWindow, TheSmallestRingAndAPressOnTheWindow)
{
    frmOpticalVisionTest* w = OpenRing();
    ASSERT_TRUE(w);
    w->cmbShiryoku->setCurrentIndex(12);  // " 2.0 "
    w->btnStart->click();
    now += 0.2;  // " 普通 ": 400 pixels
    w->RingTick();
    // An 8-pixel ring at (400, 145).
    const QRect ring = DarkBox(w->Picture1->Canvas());
    EXPECT_NEAR(ring.left(), 400, 1);
    EXPECT_NEAR(ring.top(), 145, 1);
    EXPECT_GE(ring.width(), 6);
    EXPECT_LE(ring.width(), 8);
    EXPECT_LE(ring.height(), 8);

    // The bare window answers too; its labels and panels do not.
    Press(w->lblPrompt[0], QPoint(5, 5));
    Press(w->Frame1, QPoint(5, 40));
    EXPECT_EQ(w->ClicksPlayed(), 0);
    Press(w, QPoint(900, 200), Qt::RightButton);  // any button
    EXPECT_EQ(w->ClicksPlayed(), 1);
    EXPECT_EQ(w->Ring().AnswerFlag(), 0);
}

TEST_F(EyeCheckWindow, MovingRingRunsOnItsTimerAndClosingEndsIt)
{
    // The real clock and timer: the ring moves by itself.
    frmOpticalVisionTest* w = Open(1);
    ASSERT_TRUE(w);
    w->cmbShiryoku->setCurrentIndex(0);
    // (The waits are bounded only against a hang: a busy machine gives the
    // window's timer fewer turns, never a different road.)
    w->btnStart->click();
    ASSERT_TRUE(test::PumpUntil([w] { return DarkBox(w->Picture1->Canvas()).left() > 0; }, 30000));
    const int x1 = DarkBox(w->Picture1->Canvas()).left();
    EXPECT_TRUE(test::PumpUntil([w, x1] { return DarkBox(w->Picture1->Canvas()).left() > x1; }, 30000));
    // A second start begins afresh: one run at a time.
    w->btnStart->click();
    EXPECT_EQ(w->lblCnt->text(), QStringLiteral("1 / 5"));
    EXPECT_LE(DarkBox(w->Picture1->Canvas()).left(), 2);
    Press(w->Picture1, QPoint(10, 10));
    EXPECT_EQ(w->ClicksPlayed(), 1);
    EXPECT_TRUE(test::PumpUntil([w] { return !w->Ring().Running(); }, 30000));
    EXPECT_TRUE(AllWhite(w->Picture1->Canvas()));

    // Closing during a run ends it; the menu comes back.
    bool menuShown = false;
    forms::Register(QStringLiteral("frmVisionMenu"), [&menuShown] {
        auto* menu = new QWidget;
        menu->setObjectName(QStringLiteral("frmVisionMenu"));
        menuShown = true;
        return menu;
    });
    w->btnStart->click();
    WaitFor(50);
    QPointer<frmOpticalVisionTest> gone = w;
    w->btnEnd->click();
    settle();
    EXPECT_TRUE(test::PumpUntil([&gone] { return gone.isNull(); }, 30000));
    EXPECT_TRUE(menuShown);
    QWidget* menu = forms::Find(QStringLiteral("frmVisionMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(EyeCheckWindow, DistortionChartIsDrawnOnce)
{
    frmOpticalVisionTest* w = Open(2);
    ASSERT_TRUE(w);
    const PictureCanvas& c = w->Picture1->Canvas();
    EXPECT_EQ(c.Point(253, 308), QColor(Qt::white)) << "the disc";
    EXPECT_EQ(c.Point(253 + 120, 308), QColor(Qt::black)) << "the right spoke";
    EXPECT_EQ(c.Point(700, 123), QColor(Qt::black)) << "the grid's top";
    EXPECT_FALSE(w->btnStart->isVisible());
    // No run can start here.
    w->RunMovingRing();
    EXPECT_FALSE(w->Ring().Running());
}

TEST_F(EyeCheckWindow, ContrastGridWithItsStepAndColours)
{
    frmOpticalVisionTest* w = Open(3);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblPrompt[0]->text(),
              QStringLiteral("水平に並んだ四角のコントラストの差をアップダウンで指定できます。各色でテストできます。"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("4"));
    EXPECT_EQ(w->UpDown1->value(), 3);
    EXPECT_TRUE(w->optColor[0]->isChecked());
    // 256 squares, 30 pixels wide, in 8 rows 77 pixels apart, on olive.
    for (int i = 0; i < 256; ++i) {
        QLabel* box = w->lblBox[size_t(i)];
        ASSERT_TRUE(box) << i;
        EXPECT_TRUE(box->isVisible()) << i;
        EXPECT_EQ(box->parentWidget(), w->Picture1);
        EXPECT_EQ(box->geometry().topLeft(), QPoint(25 + 30 * (i % 32), 20 + 77 * (i / 32))) << i;
        EXPECT_EQ(box->width(), 30);
        const int s = 255 - 8 * (i / 8);
        EXPECT_EQ(BackOf(box), QColor(s, s, s)) << i;
    }
    EXPECT_EQ(w->Picture1->Canvas().Point(2, 2), QColor(128, 128, 0));
    EXPECT_EQ(w->Picture1->Canvas().Point(500, 20 + 69 + 3), QColor(128, 128, 0)) << "between the rows";

    // Step 4 (display 5): two groups of 16 a row.
    w->UpDown1->stepUp();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("5"));
    EXPECT_EQ(BackOf(w->lblBox[15]), QColor(255, 255, 255));
    EXPECT_EQ(BackOf(w->lblBox[16]), QColor(239, 239, 239));
    EXPECT_EQ(BackOf(w->lblBox[255]), QColor(15, 15, 15));
    w->UpDown1->stepUp();
    EXPECT_EQ(w->UpDown1->value(), 4) << "not above 4";

    // "赤" keeps the step and paints the same ramp in red.
    w->optColor[1]->click();
    EXPECT_EQ(w->ColorChoice(), 1);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("5"));
    EXPECT_EQ(BackOf(w->lblBox[16]), QColor(239, 0, 0));

    // Step 0 (display 1): every square its own shade, 255 down to 0.
    for (int i = 0; i < 6; ++i)
        w->UpDown1->stepDown();
    EXPECT_EQ(w->UpDown1->value(), 0) << "not below 0";
    EXPECT_EQ(w->Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(BackOf(w->lblBox[0]), QColor(255, 0, 0));
    EXPECT_EQ(BackOf(w->lblBox[1]), QColor(254, 0, 0));
    EXPECT_EQ(BackOf(w->lblBox[255]), QColor(0, 0, 0));
    w->optColor[3]->click();
    EXPECT_EQ(BackOf(w->lblBox[1]), QColor(0, 254, 0));
    w->optColor[2]->click();
    EXPECT_EQ(BackOf(w->lblBox[1]), QColor(0, 0, 254));
}
