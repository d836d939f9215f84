// The digitiser tells the user what the window shows, driven with real mouse
// presses: a pitch-kind change that lets the photo go clears it from every
// panel (and stops the clicks with an empty progress grid), the prompt and
// the messages around the eighth click name only what is there, the help of
// the comparison leaves its result table free, and the photo dialog opens
// with an empty name.
#include "DigitiserFixture.h"
#include "app/AppState.h"
#include "app/HelpText.h"
#include "board/BoardState.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtDialogs.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using test::Click;
using test::TypeChoice;

namespace {

class DigitiserGuidance : public test::DigitiserFixture {
protected:
    static void ExpectEmptyGrid(frmDigitizer* w)
    {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(w->lblGazo[k]->text().isEmpty()) << k;
            EXPECT_TRUE(w->lblPitch[k]->text().isEmpty()) << k;
        }
    }
};

}  // namespace

TEST_F(DigitiserGuidance, AKindChangeThatLetsThePhotoGoClearsItFromEveryPanel)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    // Registered under row 6, the check view open, the pointer read out.
    TypeChoice(w->cmbGazo[0], QStringLiteral("6"));
    Click(w->btnSave[0]);
    ASSERT_EQ(w->lblGazoNo->text(), QStringLiteral("6"));
    Click(w->Command1);
    ASSERT_TRUE(w->Frame5->isVisible());
    Click(w->Command1);
    ASSERT_FALSE(w->Frame5->isVisible());
    QTest::mouseMove(w->Picture1, QPoint(500, 300));
    ASSERT_FALSE(w->lblYoko->text().isEmpty());
    Click(w->Command1);
    ASSERT_TRUE(w->Frame5->isVisible());

    // The photo kept under row 6 may go with the pitch it lies on.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Click(w->btnPitch[1]);  // "８人制サッカー"
    EXPECT_TRUE(w->lblFile->text().isEmpty());
    EXPECT_FALSE(w->fraData->isVisible());
    EXPECT_TRUE(w->lblSagyo->isVisible());
    EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());
    EXPECT_TRUE(w->lblGazoNo->text().isEmpty());
    EXPECT_TRUE(w->lblYoko->text().isEmpty());
    EXPECT_TRUE(w->lblTate->text().isEmpty());
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_FALSE(w->Command1->isVisible());
    ExpectEmptyGrid(w);

    // The same kind again keeps a new photo's work.
    LoadPhoto(w);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ClickPoints(w, 8);
    Click(w->btnPitch[1]);
    EXPECT_FALSE(w->lblFile->text().isEmpty());
    EXPECT_TRUE(w->fraData->isVisible());
}

TEST_F(DigitiserGuidance, AKindChangeDuringTheClicksStopsThemWithAnEmptyGrid)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    LoadPhoto(w);
    ClickPoints(w, 3);
    ASSERT_EQ(w->lblGazo[2]->text(), QStringLiteral("済"));
    Click(w->btnPitch[2]);  // "フットサル"
    EXPECT_EQ(gCalibClicksLeft, 0);
    EXPECT_TRUE(w->lblSagyo->isVisible());
    EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask());
    ExpectEmptyGrid(w);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(w->linImg[k]->isVisible());
    // A further click on the picture is no point of a pair.
    Click(w->Picture1, QPoint(300, 300));
    ExpectEmptyGrid(w);
}

TEST_F(DigitiserGuidance, TheEighthClickAsksForTheAnswerAndNoNamesTheShownControls)
{
    // From mark mode, "やり直し" starts the clicks again.
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    Click(w->optPitchGazo[3]);  // "マーク対応"
    ASSERT_EQ(w->PlacementMode(), 3);
    Click(w->Command2);         // "やり直し"
    ASSERT_EQ(gCalibClicksLeft, 9);
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(w->optPitchGazo[i]->isChecked()) << i;

    QStringList promptsWhileOpen;
    dialogs.whileMessageOpen = [&](const QString&) { promptsWhileOpen << w->lblSagyo->text(); };
    dialogs.messageAnswers.push_back(MsgResult::No);
    ClickPoints(w, 8);
    dialogs.whileMessageOpen = nullptr;
    ASSERT_EQ(dialogs.messages.size(), 2);
    // While the question is open the prompt asks for the answer.
    EXPECT_EQ(promptsWhileOpen[0], DigitiserQuestionTask());
    EXPECT_FALSE(promptsWhileOpen[0].contains(QStringLiteral("番目")));
    // The answer No sends the user to controls the window shows.
    const QString retry = dialogs.messages[1];
    EXPECT_FALSE(retry.contains(QStringLiteral("開始ボタン")));
    EXPECT_TRUE(retry.contains(QStringLiteral("「やり直し」")));
    EXPECT_TRUE(retry.contains(QStringLiteral("「４点で対応」")));
    EXPECT_TRUE(w->Command2->isVisible() && w->Command2->isEnabled());
    EXPECT_TRUE(w->optPitchGazo[2]->isVisible() && w->optPitchGazo[2]->isEnabled());
    EXPECT_EQ(w->Command2->text(), QStringLiteral("やり直し"));
    EXPECT_EQ(w->optPitchGazo[2]->text(), QStringLiteral("４点で対応"));
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(w->optPitchGazo[i]->isChecked()) << i;
    EXPECT_EQ(w->lblSagyo->text(), DigitiserRetryTask());
    // "４点で対応" does start them again.
    Click(w->optPitchGazo[2]);
    EXPECT_EQ(gCalibClicksLeft, 9);
    EXPECT_EQ(w->lblSagyo->text(), DigitiserPromptPhoto(1));
}

TEST_F(DigitiserGuidance, TheComparisonHelpLeavesTheResultTableFree)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    ASSERT_TRUE(InstallShippedHelpFile());
    Click(w->optGazo[1]);  // "２画像比較"
    ASSERT_TRUE(w->fraDataComp->isVisible());
    Click(w->btnHelp[0]);
    ASSERT_TRUE(w->fraHelp->isVisible());
    const QRect help = w->fraHelp->geometry();
    EXPECT_TRUE(w->rect().contains(help));
    auto* table = w->fraDataComp->findChild<QFrame*>(QStringLiteral("Frame6"));
    ASSERT_TRUE(table);
    for (QWidget* cell : table->findChildren<QLabel*>()) {
        const QRect r(cell->mapTo(w, QPoint(0, 0)), cell->size());
        EXPECT_FALSE(r.intersects(help)) << cell->objectName().toStdString() << " under the help panel";
    }
    for (QWidget* bar : {static_cast<QWidget*>(w->Frame8), static_cast<QWidget*>(w->Frame4)})
        EXPECT_FALSE(QRect(bar->mapTo(w, QPoint(0, 0)), bar->size()).intersects(help));
    // Its text box still shows several lines and lies inside it.
    EXPECT_GE(w->rtfSetumei->height(), 5 * w->rtfSetumei->fontMetrics().height());
    EXPECT_TRUE(w->fraHelp->rect().contains(w->rtfSetumei->geometry()));
    // Back in the digitise workspace it opens beside the bars as before.
    Click(w->btnHelp[1]);
    Click(w->optGazo[0]);
    Click(w->btnHelp[0]);
    EXPECT_TRUE(w->fraHelp->isVisible());
}

TEST_F(DigitiserGuidance, ThePhotoDialogOpensWithAnEmptyNameAndTakesATypedName)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    // A new installation has no photo folder yet: the dialog starts in the
    // nearest folder there is, where the user's photo lies.
    ASSERT_FALSE(QFileInfo(gImageFolder).isDir());
    const QString start = QFileInfo(gImageFolder).absolutePath();
    const QString photo = QDir(start).filePath(QStringLiteral("match.bmp"));
    ASSERT_TRUE(QFile::copy(Photo(), photo));
    QtDialogs real;
    SetDialogs(&real);
    QString nameAtOpen = QStringLiteral("(no dialog)");
    QString folderAtOpen;
    bool done = false;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, answer);
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameAtOpen = name ? name->text() : QStringLiteral("(no name box)");
        folderAtOpen = dialog->directory().absolutePath();
        if (name) {
            QTest::keyClicks(name, QStringLiteral("match.bmp"));
            // The name box's completion list is put away, then "開く".
            if (name->completer() && name->completer()->popup())
                name->completer()->popup()->hide();
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QAbstractButton* openButton = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            if (openButton && openButton->isEnabled())
                QTest::mouseClick(openButton, Qt::LeftButton, Qt::NoModifier, openButton->rect().center());
        }
        if (dialog->isVisible())
            dialog->reject();
        done = true;
    };
    QTimer::singleShot(20, answer);
    QTest::mouseClick(w->btnGazoButton, Qt::LeftButton, Qt::NoModifier, w->btnGazoButton->rect().center());
    test::WindowRoad::Settle();
    SetDialogs(&dialogs);
    ASSERT_TRUE(done);
    EXPECT_TRUE(nameAtOpen.isEmpty()) << nameAtOpen.toStdString();
    EXPECT_EQ(folderAtOpen, start);
    EXPECT_EQ(w->lblFile->text(), photo);
    EXPECT_EQ(gCalibClicksLeft, 9);
}
