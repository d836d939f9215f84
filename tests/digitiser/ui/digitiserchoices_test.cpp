// The digitiser acts only on what the user chose and can see, driven through
// the window the way the user does: the lists' "削除" forgets the chosen
// row (and the help says so), the setting file's "削除" deletes only the file
// the window names (and the question names it, after the window is opened
// again too), the prompt after "いいえ" or a failed solve stays in sight
// beside the placement options, a change of the pitch's kind or size lets
// the photos kept by point go only after asking, and the position read-out
// follows the pointer over a measured-point marker.
#include "DigitiserFixture.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "digitiser/DigitiserWork.h"
#include "digitiser/ui/frmDigitizer.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/PitchView.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WindowRoad.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace kv;
using test::Click;
using test::TypeChoice;

namespace {

// With KV_SHOTS set to a folder, a picture of the screen (of the window
// where no screen is there to take) is saved there under the name.
void SaveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("KV_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen") || !screen
                             ? w->grab()
                             : screen->grabWindow(0);
    shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Whether the user sees the control: shown, and at its centre the window
// shows the control itself (no panel lies over it).
bool InSight(QWidget* window, QWidget* control)
{
    if (!control->isVisible())
        return false;
    const QPoint centre = control->mapTo(window, control->rect().center());
    QWidget* top = window->childAt(centre);
    return top == control || control->isAncestorOf(top);
}

class DigitiserChoices : public test::DigitiserFixture {
protected:
    static void Register(frmDigitizer* w, const QString& row)
    {
        TypeChoice(w->cmbGazo[0], row);
        Click(w->btnSave[0]);
    }
};

}  // namespace

// The lists' "削除" takes the photo from the row chosen in the list, not from
// the working row, and the help tells it that way.
TEST_F(DigitiserChoices, TheListsDeleteForgetsTheChosenRowAsTheHelpSays)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    Register(w, QStringLiteral("3"));
    Register(w, QStringLiteral("7"));
    ASSERT_EQ(w->lblGazoNo->text(), QStringLiteral("7"));
    TypeChoice(w->cmbGazo[1], QStringLiteral("3"));
    Click(w->btnSave[3]);
    EXPECT_TRUE(gDigitizePicPath[3].isEmpty());
    EXPECT_FALSE(gDigitizePicPath[7].isEmpty());

    ASSERT_TRUE(InstallShippedHelpFile());
    const QString help = HelpTextGet(QStringLiteral("画像の登録と設定ファイル"), QStringLiteral("frmDigitizer"));
    EXPECT_TRUE(help.contains(QStringLiteral("「画像データの有る場所」の「削除」は、一覧で選んだ番号から写真を外します。")))
        << help.toStdString();
    EXPECT_FALSE(help.contains(QStringLiteral("「作業中の画像」の番号から写真を外します")));
}

// The setting file's "削除" deletes only the file the window names, and its
// question names it; once the window is opened again it names none, and the
// file read before stays whatever is answered.
TEST_F(DigitiserChoices, TheSettingFileDeleteActsOnlyOnTheFileTheWindowNames)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    Register(w, QStringLiteral("5"));
    const QString file = QDir(roots.dataRoot()).filePath(QStringLiteral("setting.csv"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    Click(w->btnSettingFile[1]);
    ASSERT_TRUE(QFile::exists(file));
    // A written file is not named by the window: nothing to delete.
    EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    dialogs.fileAnswers.push_back(file);
    Click(w->btnSettingFile[0]);
    ASSERT_EQ(w->lblDigitizeFile->text(), QStringLiteral("setting.csv"));
    ASSERT_TRUE(w->btnSettingFile[2]->isEnabled());

    // Closed (the kept photo let go) and opened again: the window names no
    // file, and its delete button neither asks nor deletes.
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    Click(w->btnEnd);
    EXPECT_EQ(dialogs.messages, QStringList{KeptPhotosGoCloseQuestion()});
    w = road.Digitiser();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblDigitizeFile->text(), QStringLiteral("デジタイズ・データファイル"));
    EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    w->btnSettingFile_Click(2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(file));

    // Read in this opening, it is named, asked about by its place, deleted.
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers.push_back(file);
    Click(w->btnSettingFile[0]);
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    Click(w->btnSettingFile[2]);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("デジタイズデータのファイルを削除しますか？")));
    EXPECT_TRUE(dialogs.messages[0].contains(QDir::toNativeSeparators(file))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());
}

// After "いいえ" and after a failed solve the prompt to start again is in
// sight, beside the placement options it names; choosing a view brings the
// whole placement panel back.
TEST_F(DigitiserChoices, TheRetryPromptStaysInSightBesideThePlacementOptions)
{
    const QPoint same[4] = {{200, 100}, {200, 100}, {900, 500}, {120, 480}};
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed solve" : "answer No");
        frmDigitizer* w = Open();
        ASSERT_TRUE(w);
        LoadPhoto(w);
        dialogs.messageAnswers.push_back(failed ? MsgResult::Yes : MsgResult::No);
        bool promptInSightAtMessage = false;
        dialogs.whileMessageOpen = [&](const QString& text) {
            if (text == DigitiserRetryText() || text == DigitiserFailedText())
                promptInSightAtMessage = InSight(w, w->lblSagyo);
        };
        ClickPoints(w, 8, failed ? same : test::kPhotoQuad);
        dialogs.whileMessageOpen = nullptr;
        SaveShot(w, failed ? QStringLiteral("digitiser_retry_after_failed_solve")
                           : QStringLiteral("digitiser_retry_after_no"));
        EXPECT_TRUE(promptInSightAtMessage);
        EXPECT_EQ(w->lblSagyo->text(), DigitiserRetryTask());
        EXPECT_TRUE(InSight(w, w->lblSagyo));
        EXPECT_TRUE(InSight(w, w->optPitchGazo[2]));
        EXPECT_TRUE(InSight(w, w->Command2));
        for (int k = 1; k <= 4; ++k)
            EXPECT_TRUE(InSight(w, w->lblGazo[k])) << k;

        // "ピッチ" shows the whole panel over the click view again.
        Click(w->optPitchGazo[1]);
        EXPECT_TRUE(InSight(w, w->lblPos1[0]));
        EXPECT_FALSE(w->lblSagyo->isVisible());
        // "４点で対応" starts the clicks again with their prompt.
        Click(w->optPitchGazo[2]);
        EXPECT_FALSE(w->fraData->isVisible());
        EXPECT_TRUE(InSight(w, w->lblSagyo));
    }
}

// A pitch-kind change asks before it lets the photos kept by point go (they
// lie on the old pitch); "いいえ" changes nothing, "はい" empties the lists,
// the comparison and what "書出し" writes. Without kept photos nothing is asked.
TEST_F(DigitiserChoices, APitchKindChangeLetsTheKeptPhotosGoOnlyAfterAsking)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    Register(w, QStringLiteral("4"));
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::No};
    Click(w->btnPitch[1]);  // "８人制サッカー"
    ASSERT_EQ(dialogs.messages, QStringList{KeptPhotosGoQuestion()});
    EXPECT_EQ(gPitchKind, 11);
    EXPECT_FALSE(gDigitizePicPath[4].isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 1);
    EXPECT_FALSE(w->lblFile->text().isEmpty());

    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    Click(w->btnPitch[1]);
    EXPECT_EQ(dialogs.messages, QStringList{KeptPhotosGoQuestion()});
    EXPECT_EQ(gPitchKind, 8);
    EXPECT_TRUE(RowsWithPhoto().isEmpty());
    EXPECT_EQ(w->cmbGazo[1]->count(), 0);
    Click(w->optGazo[1]);  // "２画像比較"
    EXPECT_EQ(w->cmbGazo[2]->count(), 0);
    EXPECT_EQ(w->cmbGazo[3]->count(), 0);
    Click(w->optGazo[0]);
    const QString file = QDir(roots.dataRoot()).filePath(QStringLiteral("after.csv"));
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers.push_back(file);
    Click(w->btnSettingFile[1]);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("\"20\",\"4\""));

    // Nothing kept: the kind changes without a question.
    dialogs.messages.clear();
    Click(w->btnPitch[2]);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(gPitchKind, 5);
}

// A size change ("変更" with a new length or width) with photos kept by point
// asks first, as a kind change does: the measured points were taken on the
// old size. "いいえ" changes nothing and the boxes show the size in force
// again; "はい" lets the photos go. The same size or an invalid one asks
// nothing (an invalid one is refused and the standard size is set).
TEST_F(DigitiserChoices, APitchSizeChangeLetsTheKeptPhotosGoOnlyAfterAsking)
{
    struct Case {
        const char* what;
        const char* length;
        const char* width;
        std::optional<MsgResult> answer;  // the question is asked
        QStringList messages;
        bool photosGo;
        const char* lengthAfter;
        const char* widthAfter;
    };
    const Case cases[] = {
        {"new size, No", "100", "64", MsgResult::No, {KeptPhotosGoSizeQuestion()}, false, "105", "68"},
        {"new size, Yes", "100", "64", MsgResult::Yes, {KeptPhotosGoSizeQuestion()}, true, "100", "64"},
        {"new width only, Yes", "105", "60", MsgResult::Yes, {KeptPhotosGoSizeQuestion()}, true, "105", "60"},
        {"same size", "105", "68", std::nullopt, {}, false, "105", "68"},
        {"invalid size", "abc", "64", std::nullopt, {PitchSizeErrorText()}, false, "105", "68"},
    };
    for (const Case& c : cases) {
        ResetDigitiserState();
        frmDigitizer* w = Solved();
        ASSERT_TRUE(w) << c.what;
        Register(w, QStringLiteral("4"));
        ASSERT_EQ(gPitchLength, 105.0f);
        ASSERT_EQ(gPitchWidth, 68.0f);
        for (auto [box, text] : {std::pair{w->txtWidth, c.length}, std::pair{w->txtHeight, c.width}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        dialogs.messages.clear();
        dialogs.messageAnswers.clear();
        if (c.answer)
            dialogs.messageAnswers = {*c.answer};
        Click(w->btnSize);
        EXPECT_EQ(dialogs.messages, c.messages) << c.what;
        EXPECT_EQ(gPitchLength, float(Val(c.lengthAfter))) << c.what;
        EXPECT_EQ(gPitchWidth, float(Val(c.widthAfter))) << c.what;
        EXPECT_EQ(w->txtWidth->text(), c.lengthAfter) << c.what;
        EXPECT_EQ(w->txtHeight->text(), c.widthAfter) << c.what;
        EXPECT_EQ(RowsWithPhoto().isEmpty(), c.photosGo) << c.what;
        EXPECT_EQ(gDigitizePicPath[4].isEmpty(), c.photosGo) << c.what;
        EXPECT_EQ(w->cmbGazo[1]->count(), c.photosGo ? 0 : 1) << c.what;
        EXPECT_EQ(w->lblFile->text().isEmpty(), c.photosGo) << c.what;
        if (c.photosGo) {
            EXPECT_EQ(w->lblSagyo->text(), DigitiserOpeningTask()) << c.what;
        }
    }
}

// With photos kept by point, an invalid size is refused without falling back
// to the standard size under them: the size in force stays.
TEST_F(DigitiserChoices, AnInvalidSizeLeavesTheSizeInForceUnderKeptPhotos)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    const auto type = [&](const char* length, const char* width) {
        for (auto [box, text] : {std::pair{w->txtWidth, length}, std::pair{w->txtHeight, width}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        dialogs.messages.clear();
        Click(w->btnSize);
    };
    type("100", "64");  // nothing kept yet: no question
    ASSERT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(gPitchLength, 100.0f);
    Register(w, QStringLiteral("4"));
    type("abc", "64");
    EXPECT_EQ(dialogs.messages, QStringList{PitchSizeErrorText()});
    EXPECT_EQ(gPitchLength, 100.0f);
    EXPECT_EQ(gPitchWidth, 64.0f);
    EXPECT_EQ(w->txtWidth->text(), QStringLiteral("100"));
    EXPECT_EQ(w->txtHeight->text(), QStringLiteral("64"));
    EXPECT_FALSE(RowsWithPhoto().isEmpty());
}

// Over a measured-point marker the read-out shows the place under the
// pointer, as over the rest of the picture.
TEST_F(DigitiserChoices, TheReadOutFollowsThePointerOverAMarker)
{
    frmDigitizer* w = Solved();
    ASSERT_TRUE(w);
    Click(w->optPitchGazo[1]);  // the pitch view: the markers rest on the picture
    QWidget* marker = w->lblPnt1[0];
    ASSERT_TRUE(marker->isVisible());
    QTest::mouseMove(w->Picture1, QPoint(100, 400));
    const QString away = w->lblYoko->text() + w->lblTate->text();
    ASSERT_FALSE(away.isEmpty());
    const QPoint inside(2, 3);
    QTest::mouseMove(marker, inside);
    const QPoint at = marker->pos() + inside;
    const DigitiserPosition expected = DigitiserPositionAt(w->PlacementMode(), float(at.x()), float(at.y()));
    ASSERT_TRUE(expected.shown);
    EXPECT_EQ(w->lblYoko->text(), expected.yoko);
    EXPECT_EQ(w->lblTate->text(), expected.tate);
}

// The read-out lies over the pitch only with a position in it: no empty box
// when the window opens, and it appears with the pointer's first position.
TEST_F(DigitiserChoices, TheReadOutAppearsWithTheFirstPosition)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->fraCursor->isVisible());
    QTest::mouseMove(w->Picture1, QPoint(300, 300));
    EXPECT_FALSE(w->lblTate->text().isEmpty());
    EXPECT_TRUE(w->fraCursor->isVisible());
}
