// A save whose digitise file could not be staged (the system refusing to
// put the file written in place, and then to remove it) names the scene's
// digitise file and the cause, not the stage's name; what that save left
// beside the file goes with the next save, and files at names of the same
// pattern the program did not make stay.
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "store/DigitizeFile.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "support/ProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DigitizeStage : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;

    void SetUp() override
    {
        test::ResetProgramState();
        InstallDigitizeFileHooks();
        test::OpenOwnSceneStore();
        test::MakeSmallOwnScene(QStringLiteral("Stage"), QStringLiteral("段"));
        DigitizeTableClear();
        gDigitizePicPath[40] = QStringLiteral("/photos/stage.jpg");
        gDigitizeTbl[40][0] = 40;
    }
    void TearDown() override
    {
        SetSaveStageFaultForTest({});
        test::ResetProgramState();
    }

    static QString path() { return DigitizeFilePathFor(Trim(gSceneHeader.Scene_ID)); }
    static QString staged() { return DigitizeStagingPathFor(path()); }
    // The names in the digitise folder that a stage of the staged file takes.
    static QStringList stagesLeft()
    {
        const QFileInfo info(staged());
        const QRegularExpression stage(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
        return QDir(info.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(stage);
    }
};

TEST_F(DigitizeStage, AFileNotPutInPlaceIsToldAsTheDigitiseFileAndItsStagesGoWithTheNextSave)
{
    struct Row {
        int code;
        const char* words;
    };
    const Row rows[] = {
        {EIO, "ディスク"},
        {EROFS, "読み取り専用"},
    };
    ASSERT_TRUE(SaveSceneAs(QStringLiteral("段")));
    ASSERT_EQ(gDigitizeFilePath, path());
    dialogs.messages.clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        // A file of the user's at a name of a stage's pattern.
        const QString usersFile = staged() + QStringLiteral(".Us3rFl");
        {
            QFile f(usersFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's");
        }
        const QString stagePrefix = staged() + u'.';
        SetSaveStageFaultForTest([&](StageStep, const QString& stage) {
            return stage.startsWith(stagePrefix) ? row.code : 0;
        });
        EXPECT_FALSE(OverwriteScene());
        SetSaveStageFaultForTest({});
        EXPECT_TRUE(test::ToldSaveFailedNaming(dialogs.messages, path()));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.first().contains(QString::fromUtf8(row.words))) << dialogs.messages.first().toStdString();
        EXPECT_FALSE(dialogs.messages.first().contains(QStringLiteral(".saving")));
        EXPECT_FALSE(QFileInfo::exists(staged()));
        ASSERT_EQ(stagesLeft().size(), 2) << "the refused stage stays until a later save";

        dialogs.messages.clear();
        ASSERT_TRUE(OverwriteScene());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(stagesLeft(), QStringList{QFileInfo(usersFile).fileName()});
        EXPECT_EQ(gDigitizeFilePath, path());
        QFile::remove(usersFile);
    }
}

}  // namespace
