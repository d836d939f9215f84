// The kanji trainings as a user drives them while a display runs: an
// interval being typed is taken only when it is finished, and the display
// keeps its beat (a step does not restart the count to the next step).
#include "app/NavState.h"
#include "platform/ui/Forms.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmVisionKanji.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class KanjiSteps : public ::testing::Test {
protected:
    frmVisionKanji* OpenEasy()
    {
        road.Reset();
        gExerciseType = 3;
        auto* w = qobject_cast<frmVisionKanji*>(forms::Show(QStringLiteral("frmVisionKanji")));
        test::WindowRoad::Settle();
        return w;
    }
    frmSokudokuKanji* OpenSpeedReading(short mode)
    {
        road.Reset();
        gExerciseType = mode;
        auto* w = qobject_cast<frmSokudokuKanji*>(forms::Show(QStringLiteral("frmSokudokuKanji")));
        test::WindowRoad::Settle();
        return w;
    }

    // One key as the keyboard sends it to the box.
    static void Key(QLineEdit* box, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &release);
    }
    static void Type(QLineEdit* box, const QString& digits)
    {
        for (QChar c : digits)
            Key(box, Qt::Key_0 + c.digitValue(), QString(c));
    }
    static void ClearByBackspace(QLineEdit* box)
    {
        box->end(false);
        while (!box->text().isEmpty())
            Key(box, Qt::Key_Backspace);
    }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(KanjiSteps, AnIntervalBeingTypedIsTakenWhenItIsFinished)
{
    frmVisionKanji* w = OpenEasy();
    ASSERT_TRUE(w);
    w->btnStart[3]->click();
    for (int step = 0; step < 3; ++step)
        w->Timer1_Timer();
    ASSERT_EQ(gMaterialPos, 3);
    const QString shown = w->lblMoji[0]->text();

    // "500" backspaced away and "300" typed: the display goes on at 500.
    QLineEdit* box = w->txtTm1Interval;
    ClearByBackspace(box);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(w->Running, 1);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    Type(box, QStringLiteral("30"));
    EXPECT_EQ(w->Timer1->interval(), 500);
    Type(box, QStringLiteral("0"));
    EXPECT_EQ(w->Timer1->interval(), 500);
    // Enter finishes the number: the display goes on from where it stood.
    Key(box, Qt::Key_Return);
    EXPECT_EQ(w->IntervalMs, 300);
    EXPECT_EQ(w->Timer1->interval(), 300);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(gMaterialPos, 3);
    EXPECT_EQ(w->lblMoji[0]->text(), shown);
    w->Timer1_Timer();
    EXPECT_EQ(gMaterialPos, 4);
    // The up-down follows the typed number, and its arrows count at once.
    EXPECT_EQ(w->updTm1Interval->value(), 300);
    w->updTm1Interval->stepUp();
    EXPECT_EQ(box->text(), QStringLiteral("350"));
    EXPECT_EQ(w->Timer1->interval(), 350);

    // Only a finished 0 (or less, or nothing) stops the display.
    struct Case {
        const char* typed;
        bool stops;
    };
    const Case cases[] = {{"0", true}, {"", true}, {"20", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText(QStringLiteral("400"));
        Key(box, Qt::Key_Return);
        w->btnStart[1]->click();
        ASSERT_TRUE(w->Timer1->isActive());
        ClearByBackspace(box);
        Type(box, QString::fromUtf8(c.typed));
        EXPECT_TRUE(w->Timer1->isActive());
        Key(box, Qt::Key_Return);
        EXPECT_EQ(w->Timer1->isActive(), !c.stops);
        EXPECT_EQ(w->Running, c.stops ? 0 : 1);
    }
}

TEST_F(KanjiSteps, AStepDoesNotRestartTheCountToTheNextStep)
{
    // The easy training at 2000 ms, and the speed reading at "1.5秒" (1700 ms)
    // in each of its modes: 300 ms into an interval a step is taken; the next
    // one is still due at the end of that same interval.
    {
        frmVisionKanji* w = OpenEasy();
        ASSERT_TRUE(w);
        w->txtTm1Interval->setText(QStringLiteral("2000"));
        w->btnStart[0]->click();
        ASSERT_TRUE(w->Timer1->isActive());
        QThread::msleep(300);
        w->Timer1_Timer();
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_LE(w->Timer1->remainingTime(), 1750);
        EXPECT_EQ(w->Timer1->interval(), 2000);
    }
    for (short mode : {0, 1, 2, 10}) {
        SCOPED_TRACE(mode);
        frmSokudokuKanji* w = OpenSpeedReading(mode);
        ASSERT_TRUE(w);
        w->cmbInterval->setCurrentIndex(14);
        emit w->cmbInterval->activated(14);
        w->btnStart->click();
        ASSERT_TRUE(w->Timer1->isActive());
        QThread::msleep(300);
        w->Timer1_Timer();
        EXPECT_TRUE(w->Timer1->isActive());
        EXPECT_LE(w->Timer1->remainingTime(), 1450);
        EXPECT_EQ(w->Timer1->interval(), 1700);
    }
}
