// The kanji speed-reading window offscreen: opened from the main menu for
// the kanji learning and directly for the three vision modes, its intervals,
// the automatic and manual stepping, the layouts of a row and a grid, the
// side shift and the end of a table.
#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/Clock.h"
#include "platform/ui/Forms.h"
#include "shell/ui/frmMainMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"
#include "vision/KanjiMaterial.h"
#include "vision/ui/frmSokudokuKanji.h"
#include "vision/ui/frmVisionMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString kName = QStringLiteral("frmSokudokuKanji");

class SokudokuKanji : public ::testing::Test {
protected:
    // The window opened directly in a mode, as the sports-vision menu does.
    frmSokudokuKanji* Open(short mode)
    {
        road.Reset();
        gExerciseType = mode;
        auto* w = qobject_cast<frmSokudokuKanji*>(forms::Show(kName));
        test::WindowRoad::Settle();
        return w;
    }

    // A user's pick in a list: the list shows it and its Click runs.
    static void Pick(QComboBox* list, int entry)
    {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    // One tick of the running timer.
    static void Tick(frmSokudokuKanji* w)
    {
        ASSERT_TRUE(w->Timer1->isActive());
        w->Timer1_Timer();
    }

    static std::vector<QString> Shown(frmSokudokuKanji* w, int count)
    {
        std::vector<QString> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(w->lblMoji[i] ? w->lblMoji[i]->text() : QStringLiteral("<none>"));
        return texts;
    }

    void TearDown() override { road.Reset(); }

    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    test::WindowRoad road;
};

}  // namespace

TEST_F(SokudokuKanji, KanjiLearningOpensFromTheMainMenuAndGoesBackThere)
{
    frmMainMenu* menu = road.MainMenu(11);
    ASSERT_TRUE(menu->Command7->isEnabled());
    menu->Command7->click();
    test::WindowRoad::Settle();
    auto* w = forms::FindAs<frmSokudokuKanji>(kName);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->Mode(), 10);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("漢字の学習"));
    EXPECT_EQ(gMenuArea, QStringLiteral("SportsVision"));
    EXPECT_TRUE(w->cmbSize->isVisible());
    EXPECT_TRUE(w->chkShisen->isVisible());
    EXPECT_FALSE(w->cmbMojiSuu->isVisible());
    EXPECT_EQ(w->cmbSize->currentText(), QStringLiteral("大"));
    EXPECT_EQ(w->lblMoji[0]->geometry(), QRect(351, 171, 327, 327));
    EXPECT_EQ(w->cmbTraining->currentIndex(), 0);
    EXPECT_EQ(w->lblCnt[1]->text(), QStringLiteral("80"));
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral(" "));

    w->Command1->click();
    test::WindowRoad::Settle();
    EXPECT_FALSE(forms::IsLoaded(kName));
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(SokudokuKanji, IntervalChoicesGiveTheirTimes)
{
    frmSokudokuKanji* w = Open(10);
    ASSERT_TRUE(w);
    EXPECT_EQ(gActiveFormName, kName);
    EXPECT_EQ(w->cmbInterval->currentText(), QStringLiteral("0.5秒"));
    EXPECT_EQ(w->Timer1->interval(), 700);
    const struct { int entry; const char* caption; int ms; } cases[] = {
        {0, "0.1秒", 300}, {4, "0.5秒", 700}, {9, "1.0秒", 1200}, {14, "1.5秒", 1700}};
    for (const auto& c : cases) {
        Pick(w->cmbInterval, c.entry);
        EXPECT_EQ(w->cmbInterval->currentText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->Timer1->interval(), c.ms) << c.caption;
    }
    // A run started keeps the chosen interval.
    w->btnStart->click();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1700);
}

TEST_F(SokudokuKanji, StartWithoutATableAsksForOne)
{
    frmSokudokuKanji* w = Open(1);
    ASSERT_TRUE(w);
    w->cmbTraining->setCurrentIndex(-1);
    w->btnStart->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("トレーニングを選択してください。"));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Running, 0);
}

TEST_F(SokudokuKanji, ForwardAfterChoosingATableAndStartBothBeginAtTheFirstCharacter)
{
    for (short mode : {0, 10}) {
        SCOPED_TRACE(mode);
        frmSokudokuKanji* w = Open(mode);
        ASSERT_TRUE(w);
        Pick(w->cmbTraining, 2);  // grade 3: 悪安暗医委...
        w->btnMoji[0]->click();
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("悪"));
        EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));
        w->btnMoji[0]->click();
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("安"));

        w->btnStart->click();
        EXPECT_EQ(w->btnStop->text(), QStringLiteral("停止"));
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("安"));  // nothing before the first interval
        Tick(w);
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("悪"));
        Tick(w);
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("安"));
        EXPECT_TRUE(w->Timer1->isActive());

        // Stop and resume from where it stands.
        w->btnStop->click();
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));
        w->btnStop->click();
        EXPECT_EQ(w->btnStop->text(), QStringLiteral("停止"));
        Tick(w);
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("暗"));

        // "戻る" stops the run and steps back.
        w->btnMoji[1]->click();
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("安"));
        w->close();
        test::WindowRoad::Settle();
    }
}

TEST_F(SokudokuKanji, BackRightAfterChoosingATable)
{
    for (short mode : {0, 10}) {
        frmSokudokuKanji* w = Open(mode);
        ASSERT_TRUE(w);
        w->btnMoji[1]->click();
        EXPECT_EQ(gMaterialPos, 0) << mode;
        EXPECT_EQ(w->lblMoji[0]->text(), QString()) << mode;
        EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("0")) << mode;
    }
    frmSokudokuKanji* w = Open(1);
    ASSERT_TRUE(w);
    w->btnMoji[1]->click();
    EXPECT_EQ(gMaterialPos, -2);
    EXPECT_EQ(Shown(w, 2), (std::vector<QString>{QString(), QString()}));
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("-2"));
}

TEST_F(SokudokuKanji, ResumeBeforeAnyRunStartsAtTheFirstCharacter)
{
    frmSokudokuKanji* w = Open(10);
    ASSERT_TRUE(w);
    w->btnStop->click();
    EXPECT_EQ(w->Running, 1);
    EXPECT_EQ(w->btnStop->text(), QStringLiteral("停止"));
    Tick(w);
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("一"));
    Tick(w);
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("右"));
}

TEST_F(SokudokuKanji, InstantVisionRowFollowsTheTable)
{
    frmSokudokuKanji* w = Open(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("瞬間視"));
    EXPECT_TRUE(w->cmbMojiSuu->isVisible());
    EXPECT_FALSE(w->cmbGyoSu->isVisible());
    EXPECT_EQ(w->MojiCols, 2);
    EXPECT_EQ(w->cmbMojiSuu->currentText(), QStringLiteral("２字"));
    EXPECT_EQ(w->lblMoji[0]->pos(), QPoint(390, 250));
    EXPECT_EQ(w->lblMoji[1]->pos(), QPoint(510, 250));
    EXPECT_TRUE(w->lblMoji[1]->isVisible());
    EXPECT_FALSE(w->lblMoji[2]->isVisible());

    Pick(w->cmbTraining, 12);
    EXPECT_EQ(w->MojiCols, 8);
    EXPECT_EQ(w->cmbMojiSuu->currentText(), QStringLiteral("８字"));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(w->lblMoji[i]->isVisible()) << i;
    w->btnStart->click();
    Tick(w);
    EXPECT_EQ(Shown(w, 8), (std::vector<QString>{QStringLiteral("匹"), QStringLiteral("必"), QStringLiteral("泌"),
                                                 QStringLiteral("筆"), QStringLiteral("姫"), QString(gKanjiCommon5[5]),
                                                 QString(gKanjiCommon5[6]), QString(gKanjiCommon5[7])}));
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("8"));

    // Back reads the row in reverse.
    w->btnMoji[1]->click();
    EXPECT_EQ(w->lblMoji[0]->text(), QString(gKanjiCommon5[6]));
    EXPECT_EQ(w->lblMoji[7]->text(), QString());
    EXPECT_EQ(gMaterialPos, 0);

    // Characters per row by hand.
    Pick(w->cmbMojiSuu, 1);
    EXPECT_EQ(w->MojiCols, 3);
    EXPECT_TRUE(w->lblMoji[2]->isVisible());
    EXPECT_FALSE(w->lblMoji[3]->isVisible());
    EXPECT_EQ(gMaterialPos, 0);

    Pick(w->cmbTraining, 0);
    EXPECT_EQ(w->cmbMojiSuu->currentText(), QStringLiteral("２字"));
}

TEST_F(SokudokuKanji, PeripheralVisionGridAndItsEnd)
{
    frmSokudokuKanji* w = Open(2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("周辺視野"));
    Pick(w->cmbTraining, 12);
    EXPECT_EQ(w->MojiCols, 8);
    EXPECT_EQ(w->MojiRows, 5);
    EXPECT_EQ(w->cmbGyoSu->currentText(), QStringLiteral("５行"));
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(w->lblMoji[i]->isVisible()) << i;
        EXPECT_EQ(w->lblMoji[i]->pos(), QPoint(126 * (i % 8) + 10, 120 * (i / 8) + 10)) << i;
    }
    EXPECT_FALSE(w->lblMoji[40]->isVisible());

    // 426 characters: ten full grids, the eleventh fills 26 labels.
    w->btnStart->click();
    for (int step = 0; step < 11; ++step)
        Tick(w);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->lblMoji[25]->text(), QStringLiteral("腕"));
    EXPECT_EQ(w->lblMoji[26]->text(), QString());
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("426"));
    // The display has ended: the button offers the resume, which steps past
    // the end once more and ends again.
    EXPECT_EQ(w->Running, 0);
    EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));
    w->btnStop->click();
    EXPECT_EQ(w->btnStop->text(), QStringLiteral("停止"));
    Tick(w);
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Running, 0);
    EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));

    Pick(w->cmbGyoSu, 0);
    EXPECT_EQ(w->MojiRows, 2);
    EXPECT_FALSE(w->lblMoji[16]->isVisible());
    EXPECT_EQ(w->lblMoji[8]->pos(), QPoint(10, 490));
}

TEST_F(SokudokuKanji, EyeMovementJumpsFarAndHoldsAtTheEnds)
{
    SeedRandom(11);
    frmSokudokuKanji* w = Open(0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("眼球運動"));
    w->btnStart->click();
    QPoint last(0, 0);
    for (int step = 1; step <= 80; ++step) {
        Tick(w);
        const QPoint p = w->lblMoji[0]->pos();
        EXPECT_GT(QPoint::dotProduct(p - last, p - last), 40000) << step;
        EXPECT_EQ(w->lblMoji[0]->text(), QString(gKanjiGrade1[step - 1]));
        last = p;
    }
    // Past the end: the label empties where it stands, the timer goes on.
    Tick(w);
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    EXPECT_EQ(w->lblMoji[0]->pos(), last);
    EXPECT_EQ(gMaterialPos, 80);
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(SokudokuKanji, KanjiLearningSizesSideShiftAndEnd)
{
    frmSokudokuKanji* w = Open(10);
    ASSERT_TRUE(w);
    Pick(w->cmbSize, 3);
    EXPECT_EQ(w->lblMoji[0]->size(), QSize(436, 436));
    const double largest = w->lblMoji[0]->font().pointSizeF();
    Pick(w->cmbSize, 0);
    EXPECT_EQ(w->lblMoji[0]->geometry(), QRect(460, 280, 109, 109));
    // The font grows with the label: four times the side, four times the size.
    EXPECT_NEAR(largest / w->lblMoji[0]->font().pointSizeF(), 4.0, 0.1);

    const int width = w->picVision->width() - w->lblMoji[0]->width();
    w->chkShisen->setChecked(true);
    const int lefts[] = {width / 2, 0, width / 2, width, width / 2};
    for (int left : lefts) {
        w->btnMoji[0]->click();
        EXPECT_EQ(w->lblMoji[0]->x(), left);
        EXPECT_EQ(w->lblMoji[0]->y(), 280);
    }
    // Unticked, the cycle stands still; ticked again, it goes on.
    w->chkShisen->setChecked(false);
    w->btnMoji[0]->click();
    EXPECT_EQ(w->lblMoji[0]->x(), width / 2);
    w->chkShisen->setChecked(true);
    w->btnMoji[0]->click();
    EXPECT_EQ(w->lblMoji[0]->x(), 0);

    // The end of the table stops the run with an empty, centred label.
    w->chkShisen->setChecked(false);
    w->btnStart->click();
    for (int step = 0; step < 80; ++step)
        Tick(w);
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("六"));
    Tick(w);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));
    EXPECT_EQ(w->Running, 0);
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    EXPECT_EQ(w->lblMoji[0]->x(), width / 2);
    EXPECT_EQ(w->lblCnt[0]->text(), QStringLiteral("80"));
    // Forward counts on past the end; as many steps back show the last again.
    w->btnMoji[0]->click();
    EXPECT_EQ(gMaterialPos, 82);
    w->btnMoji[1]->click();
    EXPECT_EQ(w->lblMoji[0]->text(), QString());
    w->btnMoji[1]->click();
    EXPECT_EQ(w->lblMoji[0]->text(), QStringLiteral("六"));
}

TEST_F(SokudokuKanji, VisionModesGoBackToTheMainMenuWhileTheVisionMenuIsMissing)
{
    frmMainMenu* menu = road.MainMenu(11);
    menu->hide();
    gExerciseType = 1;
    forms::Show(kName);
    test::WindowRoad::Settle();
    auto* w = forms::FindAs<frmSokudokuKanji>(kName);
    ASSERT_TRUE(w);
    w->Command1->click();
    test::WindowRoad::Settle();
    const bool visionMenu = forms::IsRegistered(QStringLiteral("frmVisionMenu"));
    if (visionMenu)
        EXPECT_TRUE(forms::Find(QStringLiteral("frmVisionMenu"))->isVisible());
    else
        EXPECT_TRUE(menu->isVisible());
}

// Each of the three trainings opened from the sports-vision menu and run by
// its "開始" to the end of the table: what the window then shows is what the
// menu's help says (eye movement goes on ticking on an empty frame with
// "停止"; instant and peripheral vision stop with "再開").
TEST_F(SokudokuKanji, TheEndOfTheTableIsWhatTheHelpSays)
{
    ASSERT_TRUE(InstallShippedHelpFile());
    const QString help = HelpTextGet(QStringLiteral("眼球運動・瞬間視・周辺視野"), QStringLiteral("frmVisionMenu"));
    struct Case {
        int button;  // the menu's training button, which is also the mode
        bool goesOn;
        const char* helpSays;
    };
    const Case cases[] = {
        {0, true, "「眼球運動」は、一覧の最後の文字のあとも止まりません。文字の枠は空のまま、ボタンは「停止」のまま"},
        {1, false, "「瞬間視」「周辺視野」は、一覧の最後まで表示すると止まり、ボタンは「再開」になります。"},
        {2, false, "「瞬間視」「周辺視野」は、一覧の最後まで表示すると止まり、ボタンは「再開」になります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(help.contains(QString::fromUtf8(c.helpSays))) << help.toStdString();
        road.Reset();
        road.MainMenu(11)->Command6->click();
        test::WindowRoad::Settle();
        auto* menu = forms::FindAs<frmVisionMenu>(QStringLiteral("frmVisionMenu"));
        ASSERT_TRUE(menu);
        menu->btnTraining[size_t(c.button)]->click();
        test::WindowRoad::Settle();
        auto* w = forms::FindAs<frmSokudokuKanji>(kName);
        ASSERT_TRUE(w && w->isVisible());
        // The menu and its help stay up beside the training.
        EXPECT_TRUE(menu->isVisible());
        w->btnStart->click();
        for (int k = 0; k < 200 && w->Timer1->isActive() && gMaterialPos < gMaterialLength; ++k)
            Tick(w);
        // A few more beats past the end.
        for (int k = 0; k < 3 && w->Timer1->isActive(); ++k)
            Tick(w);
        EXPECT_EQ(w->Timer1->isActive(), c.goesOn);
        EXPECT_EQ(w->btnStop->text(), c.goesOn ? QStringLiteral("停止") : QStringLiteral("再開"));
        EXPECT_EQ(w->lblMoji[0]->text(), QString());
        EXPECT_EQ(w->lblCnt[0]->text(), QString::number(gMaterialLength));
        // "停止" then stops it and offers "再開".
        if (c.goesOn) {
            w->btnStop->click();
            EXPECT_FALSE(w->Timer1->isActive());
            EXPECT_EQ(w->btnStop->text(), QStringLiteral("再開"));
        }
    }
}
