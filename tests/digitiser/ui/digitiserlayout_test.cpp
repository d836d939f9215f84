// The digitiser as a user meets it on the screen: the eight correspondence
// clicks and the handles reached by real mouse clicks on the photo and the
// pitch corners of every pitch kind, every panel the user can open lying clear
// of the window's controls with no caption or prompt cut, the prompt naming
// the next step, and every button explained in the window's help.
//
// With KV_SHOTS set to a folder, each state checked is also saved there as a
// picture of the window.
#include "DigitiserFixture.h"
#include "app/HelpText.h"
#include "board/BoardState.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/ui/Forms.h"
#include "render/PhotoState.h"
#include "render/ui/PictureBox.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "shell/ui/frmMainMenu.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cmath>

using namespace kv;

namespace {

std::string Lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

bool OnPicture(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const PictureBox*>(p))
            return true;
    }
    return false;
}

// Controls a user clicks that lie outside the pictures: shown, enabled, and
// not part of the panel itself.
bool IsControlOutsidePictures(const QWidget* w, const QWidget* panel, const QWidget* window)
{
    if (!w->isVisible() || !w->isEnabled() || panel->isAncestorOf(w) || w == panel)
        return false;
    if (!(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
          qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
          qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTextEdit*>(w)))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        // Parts of a control are the control's own.
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QTextEdit*>(p))
            return false;
    }
    return !OnPicture(w, window);
}

// Every enabled control outside the pictures that the shown panel lies over,
// even in part, while the panel is in front of it.
QStringList Covered(QWidget* window, QWidget* panel)
{
    QStringList out;
    if (!panel->isVisible())
        return out;
    const QRect area(panel->mapTo(window, QPoint(0, 0)), panel->size());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsControlOutsidePictures(w, panel, window))
            continue;
        const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!own.intersects(area))
            continue;
        // Only where the panel is in front: a point of the overlap reached
        // by a click lands on the panel.
        const QRect both = own.intersected(area);
        QWidget* hit = window->childAt(both.center());
        if (hit == panel || panel->isAncestorOf(hit)) {
            QString name = w->objectName();
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                name += QStringLiteral(" \"%1\"").arg(b->text());
            out << QStringLiteral("%1 lies over %2").arg(panel->objectName(), name);
        }
    }
    return out;
}

void SaveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("KV_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The mouse as the window hands it on: a press goes to the widget under the
// point (passed on to its parents while none takes it), and the moves and the
// release that follow go to the widget that took the press.
QPointer<QWidget> gMouseHolder;

void SendMouse(QWidget* window, QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const QPointF local = target->mapFrom(window, at);
    QMouseEvent e(type, local, target->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

QWidget* Under(QWidget* window, QPoint at)
{
    QWidget* w = window->childAt(at);
    return w ? w : window;
}

void MousePress(QWidget* window, QPoint at)
{
    gMouseHolder = Under(window, at);
    SendMouse(window, gMouseHolder, QEvent::MouseButtonPress, at, Qt::LeftButton);
}

void MouseMove(QWidget* window, QPoint at)
{
    QWidget* target = gMouseHolder ? gMouseHolder.data() : Under(window, at);
    SendMouse(window, target, QEvent::MouseMove, at, gMouseHolder ? Qt::LeftButton : Qt::NoButton);
}

void MouseRelease(QWidget* window, QPoint at)
{
    QWidget* target = gMouseHolder ? gMouseHolder.data() : Under(window, at);
    gMouseHolder = nullptr;
    SendMouse(window, target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

QString Metres(float v) { return QString::asprintf("%04.1f", double(std::fabs(v))); }

class DigitiserOnScreen : public test::DigitiserFixture {
protected:
    // A photo that fills the picture, loaded by a real click on the photo
    // button.
    void LoadPhotoByMouse(frmDigitizer* w)
    {
        dialogs.fileAnswers.push_back(Photo(QColor(110, 130, 90)));
        Click(w, w->btnGazoButton->mapTo(w, w->btnGazoButton->rect().center()));
        test::WindowRoad::Settle();
    }

    // A real click of the mouse at a point of the window: the window decides
    // which of its widgets takes it.
    static void Click(frmDigitizer* w, QPoint at)
    {
        MousePress(w, at);
        MouseRelease(w, at);
        QCoreApplication::processEvents();
    }
    static QPoint OnPicture(frmDigitizer* w, float x, float y)
    {
        return w->Picture1->mapTo(w, QPoint(int(std::lround(x)), int(std::lround(y))));
    }
};

struct Corner {
    const char* name;
    bool right;
    bool top;
};
// The pitch's top-right corner is the second pitch point.
const Corner kCorners[4] = {{"top-left", false, true}, {"top-right", true, true}, {"bottom-right", true, false},
                            {"bottom-left", false, false}};
const QPoint kPhotoPoints[4] = {{150, 90}, {860, 80}, {900, 480}, {120, 470}};

QPointF CornerPixel(const Corner& c)
{
    const PitchView& v = gPitchView;
    return {c.right ? v.gPitchRight : v.gPitchLeft, c.top ? v.gPitchTop : v.gPitchBottom};
}

}  // namespace

TEST_F(DigitiserOnScreen, EightRealClicksTieEveryPitchCornerAndTheHandlesFollowTheMouse)
{
    const char* kinds[4] = {"eleven-a-side", "eight-a-side", "futsal", "grid"};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        w->btnPitch[kind]->click();
        LoadPhotoByMouse(w);
        ASSERT_EQ(gCalibClicksLeft, 9);
        EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
        SaveShot(w, QStringLiteral("digitiser_matching_%1").arg(kind));

        QPointF pitch[4];
        for (int k = 0; k < 4; ++k)
            pitch[k] = CornerPixel(kCorners[k]);
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(kCorners[k].name);
            Click(w, OnPicture(w, float(kPhotoPoints[k].x()), float(kPhotoPoints[k].y())));
            EXPECT_EQ(QPointF(gPicCalibPoints[k + 1].x, gPicCalibPoints[k + 1].y), QPointF(kPhotoPoints[k]));
            EXPECT_EQ(w->lblGazo[k + 1]->text(), QStringLiteral("済"));
            EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPitch(k + 1));
            const QPoint at = OnPicture(w, float(pitch[k].x()), float(pitch[k].y()));
            Click(w, at);
            // The point taken is the corner clicked, not a later click.
            const QPoint taken = OnPicture(w, gPitchCalibPoints[k + 1].x, gPitchCalibPoints[k + 1].y);
            EXPECT_EQ(taken, at);
            EXPECT_EQ(w->lblPitch[k + 1]->text(), QStringLiteral("済"));
        }
        // The eighth click asked the question at once and the photo is tied.
        ASSERT_TRUE(dialogs.messages.contains(DigitiserConfirmText()));
        EXPECT_TRUE(dialogs.messages.contains(DigitiserSolvedText()));
        EXPECT_EQ(w->PlacementMode(), 0);

        // Over the photo point of the second pair the read-out names the
        // pitch's top-right corner.
        // (The corner as clicked: its pixel, in metres.)
        const PitchView& v = gPitchView;
        const float X = (std::round(float(pitch[1].x())) - v.gOriginX) / v.gPitchScale;
        const float Y = (v.gOriginY - std::round(float(pitch[1].y()))) / v.gPitchScale;
        if (kind == 0) {
            EXPECT_NEAR(X, 52.5f, 0.15f);
            EXPECT_NEAR(Y, 34.0f, 0.15f);
        }
        MouseMove(w, OnPicture(w, float(kPhotoPoints[1].x()), float(kPhotoPoints[1].y())));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->lblYoko->text(), QStringLiteral("右：") + Metres(X));
        EXPECT_EQ(w->lblTate->text(), QStringLiteral("上：") + Metres(Y));
        // The read-out is back over the photo with that position.
        EXPECT_TRUE(w->fraCursor->isVisible());

        // Mark mode: the handle on the top-right corner is gripped and moved
        // by the mouse.
        w->optPitchGazo[3]->click();
        test::WindowRoad::Settle();
        ASSERT_TRUE(w->lblLine1[1]->isVisible());
        SaveShot(w, QStringLiteral("digitiser_marks_%1").arg(kind));
        const QPoint grip = w->lblLine1[1]->mapTo(w, w->lblLine1[1]->rect().center());
        const QPointF before(gPitchCalibPoints[2].x, gPitchCalibPoints[2].y);
        MousePress(w, grip);
        MouseMove(w, grip + QPoint(-12, 7));
        MouseRelease(w, grip + QPoint(-12, 7));
        QCoreApplication::processEvents();
        EXPECT_NEAR(gPitchCalibPoints[2].x, before.x() - 12, 1.0);
        EXPECT_NEAR(gPitchCalibPoints[2].y, before.y() + 7, 1.0);

        // Starting again ("やり直し") asks for the first photo place.
        Click(w, w->Command2->mapTo(w, w->Command2->rect().center()));
        EXPECT_EQ(gCalibClicksLeft, 9);
        EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
        EXPECT_FALSE(w->fraCursor->isVisible());
        w->btnEnd->click();
        test::WindowRoad::Settle();
        dialogs.messages.clear();
    }
}

TEST_F(DigitiserOnScreen, EveryPanelOpensClearOfTheControlsAtEveryPitchKind)
{
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        w->btnPitch[kind]->click();
        test::WindowRoad::Settle();
        const auto check = [&](const std::string& state) {
            test::WindowRoad::Settle();
            EXPECT_EQ(Lines(test::LayoutProblems(w)), "") << state;
            for (QWidget* panel : {static_cast<QWidget*>(w->fraHelp), static_cast<QWidget*>(w->fraData),
                                   static_cast<QWidget*>(w->Frame5), static_cast<QWidget*>(w->fraCursor)}) {
                EXPECT_EQ(Lines(Covered(w, panel)), "") << state;
            }
            if (w->fraHelp->isVisible()) {
                EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << state << ", help";
            }
            SaveShot(w, QStringLiteral("digitiser_k%1_%2").arg(kind).arg(QString::fromStdString(state)));
        };
        const auto withHelp = [&](const std::string& state) {
            check(state);
            w->btnHelp[0]->click();
            ASSERT_TRUE(w->fraHelp->isVisible());
            check(state + "_help");
            // Grown once it still keeps clear.
            w->lblSinshuku_Click(0);
            check(state + "_help_grown");
            w->lblSinshuku_Click(1);
            w->btnHelp[0]->click();
            ASSERT_FALSE(w->fraHelp->isVisible());
        };
        withHelp("rest");
        EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());

        LoadPhotoByMouse(w);
        withHelp("photo");
        // The check view over the picture, with and without the help.
        w->Command1->click();
        ASSERT_TRUE(w->Frame5->isVisible());
        withHelp("checkview");
        w->btnHelp[0]->click();
        w->Command1->click();
        w->Command1->click();
        EXPECT_TRUE(w->fraHelp->isVisible());
        check("checkview_over_help");
        w->btnHelp[0]->click();
        w->Command1->click();

        // The placement panel after the eighth click, in each mode.
        const PitchView& v = gPitchView;
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        for (int k = 0; k < 4; ++k) {
            w->Picture1_MouseDown(float(kPhotoPoints[k].x()), float(kPhotoPoints[k].y()));
            const QPointF c = CornerPixel(kCorners[k]);
            w->Picture1_MouseDown(float(c.x()), float(c.y()));
        }
        (void)v;
        ASSERT_TRUE(w->fraData->isVisible());
        for (int mode : {0, 1, 3}) {
            w->optPitchGazo[mode]->click();
            withHelp("placement_mode" + std::to_string(mode));
        }
        // The rows of the measured pairs with their longest texts.
        for (int k = 0; k < 4; ++k) {
            w->lblPos1[k]->setText(QStringLiteral("下：33.3 左：52.5"));
            w->lblPos2[k]->setText(QStringLiteral("上：34.0 右：105.0"));
            w->lblKyori[k]->setText(QStringLiteral("125.9"));
            w->lblAngle[k]->setText(QStringLiteral("359.9"));
            w->chkKyori[k]->show();
        }
        w->lblGazoNo->setText(QStringLiteral("100"));
        check("placement_rows");
        // The two-picture comparison, with the help over it.
        w->optGazo[1]->setChecked(true);
        test::WindowRoad::Settle();
        EXPECT_FALSE(w->Frame3->isEnabled());
        w->btnHelp[0]->click();
        test::WindowRoad::Settle();
        EXPECT_EQ(Lines(Covered(w, w->fraDataComp)), "") << "comparison";
        EXPECT_EQ(Lines(Covered(w, w->fraHelp)), "") << "comparison help";
        EXPECT_EQ(Lines(test::PanelLayoutProblems(w->fraHelp)), "") << "comparison help";
        SaveShot(w, QStringLiteral("digitiser_k%1_comparison_help").arg(kind));
        w->optGazo[0]->setChecked(true);
        check("back_from_comparison_help");
        w->btnEnd->click();
        test::WindowRoad::Settle();
    }
}

TEST_F(DigitiserOnScreen, TheOptionsAndCheckBoxesShowTheirBoxesOnTheTealPanel)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    w->fraData->show();
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->chkPitchDisp[0]), static_cast<QAbstractButton*>(w->chkShibame[1]),
                               static_cast<QAbstractButton*>(w->chkKyori[0]), static_cast<QAbstractButton*>(w->optPitchGazo[1])}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // The unticked box is filled light, far from the panel's teal.
        const QColor fill = b->palette().color(QPalette::Base);
        const QColor back = w->fraData->palette().color(QPalette::Window);
        EXPECT_GT(std::abs(fill.lightness() - back.lightness()), 100);
        EXPECT_LT(b->palette().color(QPalette::Text).lightness(), 80);
        // The caption stays light on the panel.
        EXPECT_GT(b->palette().color(QPalette::WindowText).lightness(), 200);
    }
    // On the picture: the indicator drawn in the window's picture differs
    // from the panel around it.
    w->chkPitchDisp[1]->setChecked(false);
    w->chkPitchDisp[1]->show();
    test::WindowRoad::Settle();
    const QImage img = w->chkPitchDisp[1]->grab().toImage();
    const QColor back = w->fraData->palette().color(QPalette::Window);
    int light = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 20 && x < img.width(); ++x)
            light += img.pixelColor(x, y).lightness() > back.lightness() + 100 ? 1 : 0;
    EXPECT_GT(light, 20);
}

TEST_F(DigitiserOnScreen, EveryButtonIsExplainedInTheHelp)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    QStringList items;
    ASSERT_TRUE(HelpItemListSet(items, QStringLiteral("frmDigitizer")));
    QString text;
    for (const QString& item : items)
        text += HelpTextGet(item, QStringLiteral("frmDigitizer"));
    QStringList captions;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // The size switches in the top bar never show and serve nothing.
        if (b->objectName().startsWith(QStringLiteral("optPitchDisp")) || b->text().isEmpty())
            continue;
        captions << b->text();
    }
    // The check view's button changes its caption.
    captions << QStringLiteral("確認画像の表示") << QStringLiteral("確認画像の消去");
    for (const QString& c : captions)
        EXPECT_TRUE(text.contains(QStringLiteral("「%1」").arg(c))) << c.toStdString();
}

TEST_F(DigitiserOnScreen, APitchChangeDuringTheClicksStartsThemAgainOrEndsThem)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    w->btnPitch[0]->click();
    LoadPhotoByMouse(w);
    const auto clickThree = [&] {
        Click(w, OnPicture(w, 150, 90));
        Click(w, OnPicture(w, gPitchView.gPitchLeft, gPitchView.gPitchTop));
        Click(w, OnPicture(w, 860, 80));
        ASSERT_EQ(gCalibClicksLeft, 6);
        EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPitch(2));
    };
    // The same kind again keeps the photo: the clicks start afresh on it.
    clickThree();
    w->btnPitch[0]->click();
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
    EXPECT_EQ(w->lblGazo[1]->text(), QString());
    // So does a new size.
    clickThree();
    w->txtWidth->setText(QStringLiteral("100"));
    w->btnSize->click();
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
    // Another kind lets the photo go: the clicks end and the task is to load
    // a photo; a click on the picture is taken as nothing.
    clickThree();
    w->btnPitch[2]->click();
    EXPECT_EQ(gCalibClicksLeft, 0);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());
    Click(w, OnPicture(w, 300, 300));
    EXPECT_EQ(gCalibClicksLeft, 0);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());
}
