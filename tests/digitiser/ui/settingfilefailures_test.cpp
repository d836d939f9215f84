// The digitiser's setting file when the system stands in the way, driven
// through the window: a "削除" that cannot delete the file and a "書出し"
// that cannot write it each tell the user so, naming the file or its folder
// and the cause in Japanese. The window is cleared after "削除" whatever
// the outcome; the file that could not be deleted stays.
#include "DigitiserFixture.h"
#include "app/ErrorReport.h"
#include "digitiser/DigitiserPoints.h"
#include "scene/DigitizeTable.h"
#include "store/SceneSave.h"
#include "support/WriteFailures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace kv;

namespace {

QString errorLog()
{
    QFile f(ErrorLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class SettingFileFailures : public test::DigitiserFixture {
protected:
    QString Folder() const { return QDir(roots.dataRoot()).filePath(QStringLiteral("settings")); }
    QString File() const { return Folder() + QStringLiteral("/setting.csv"); }

    // "書出し" to file, answered Yes.
    void WriteOut(frmDigitizer* w, const QString& file)
    {
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        dialogs.fileAnswers.push_back(file);
        w->btnSettingFile[1]->click();
    }
};

}  // namespace

TEST_F(SettingFileFailures, ADeletionThatCannotDeleteSaysWhyAndTheFileStays)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    for (const test::WriteCauseRow& row : test::CausesADeletionFails()) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir().mkpath(Folder()));
        WriteOut(w, File());
        ASSERT_TRUE(QFile::exists(File()));
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        dialogs.fileAnswers.push_back(File());
        w->btnSettingFile[0]->click();
        ASSERT_EQ(gDigitizeFilePath, File());
        {
            test::WriteBlocked blocked(row.cause, File());
            if (!blocked.Problem().isEmpty()) {
                std::printf("[ SKIPPED  ] %s: %s\n", row.name, qPrintable(blocked.Problem()));
                continue;
            }
            dialogs.messages.clear();
            dialogs.messageAnswers.push_back(MsgResult::Yes);
            ASSERT_TRUE(w->btnSettingFile[2]->isEnabled());
            w->btnSettingFile[2]->click();
            ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join(u'|').toStdString();
            EXPECT_EQ(dialogs.messages[0], SettingFileDeleteQuestion(File()));
            EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[1], kDeleteFailedMessage, blocked.Named(),
                                             QString::fromUtf8(row.words)));
            EXPECT_TRUE(QFileInfo(File()).isFile());
        }
        // The window is cleared all the same.
        EXPECT_TRUE(gDigitizeFilePath.isEmpty());
        EXPECT_EQ(w->lblDigitizeFile->text(), QStringLiteral("デジタイズ・データファイル"));
        EXPECT_FALSE(w->btnSettingFile[2]->isEnabled());
        QFile::remove(File());
    }
}

TEST_F(SettingFileFailures, AWriteThatFailsNamesTheFileAndTheCause)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    for (const test::WriteCauseRow& row : test::CausesAWriteFails()) {
        SCOPED_TRACE(row.name);
        QDir(Folder()).removeRecursively();
        test::WriteBlocked blocked(row.cause, File());
        if (!blocked.Problem().isEmpty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", row.name, qPrintable(blocked.Problem()));
            continue;
        }
        const QStringList before = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        dialogs.messages.clear();
        WriteOut(w, File());
        ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages[0], SettingFileWriteQuestion());
        EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[1], SettingFileNotWrittenMessage(), blocked.Named(),
                                         QString::fromUtf8(row.words)));
        // Disk space is named only when the disk is full.
        EXPECT_EQ(dialogs.messages[1].contains(QStringLiteral("空き")), row.cause == test::WriteCause::DiskFull);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }
}

// "読込" of a file that cannot be read names the file and the cause, in the
// box and in the error log: one taken away after it was chosen, one no one
// may read (an ordinary user's case: the administrator reads it all the
// same).
TEST_F(SettingFileFailures, AReadThatFailsNamesTheFileAndTheCause)
{
    frmDigitizer* w = Open();
    ASSERT_TRUE(w);
    for (const test::ReadCauseRow& row : test::CausesAReadFails()) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir().mkpath(Folder()));
        WriteOut(w, File());
        ASSERT_TRUE(QFile::exists(File()));
        row.put(File());
        if (QFile(File()).open(QIODevice::ReadOnly)) {
            std::printf("[ SKIPPED  ] %s: the file can be read here (an administrator)\n", row.name);
            QFile::remove(File());
            continue;
        }
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        dialogs.fileAnswers.push_back(File());
        const qsizetype loggedBefore = errorLog().size();
        w->btnSettingFile[0]->click();
        ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join(u'|').toStdString();
        EXPECT_TRUE(test::ToldInJapanese(dialogs.messages[1], SettingFileNotReadMessage(), File(),
                                         QString::fromUtf8(row.words)));
        // The log names the file and, as the box does, a read's cause.
        const QString logged = errorLog().mid(loggedBefore);
        EXPECT_TRUE(logged.contains(File())) << logged.toStdString();
        EXPECT_FALSE(logged.contains(QStringLiteral("書き込"))) << logged.toStdString();
        QFile::remove(File());
    }
}
