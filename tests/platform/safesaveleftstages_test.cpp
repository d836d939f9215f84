// A stage a save could not put in place and the system would not remove
// (the rename and the removal both refused) is removed by a later save of
// the run, while its name still holds the very file the save made; files
// at names of the same pattern that the program did not make stay.
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The names a stage of `file` takes: its name, a dot and six letters or digits.
QStringList StagesOf(const QString& file)
{
    const QFileInfo info(file);
    const QRegularExpression stage(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    return QDir(info.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(stage);
}

bool WriteAt(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stage's steps fail while the fault is on: its rename to the target
// and every removal of a stage of the save's own.
class StagesRefused {
public:
    explicit StagesRefused(int rename, int remove)
    {
        SetSaveStageFaultForTest([=](StageStep step, const QString&) { return step == StageStep::Rename ? rename : remove; });
    }
    ~StagesRefused() { SetSaveStageFaultForTest({}); }
};

// What the save that runs after the failed one does.
struct Later {
    const char* name;
    std::function<bool(const QString& target, const QString& other)> run;
};

const Later kLaterSaves[] = {
    {"the next save of the same file",
     [](const QString& target, const QString&) { return SafeWriteOwnFile(target, "next"); }},
    {"a save of a file the user chose in the same folder",
     [](const QString&, const QString& other) { return SafeWriteFile(other, "other"); }},
    {"a save of another file cancelled after it opened",
     [](const QString&, const QString& other) {
         SaveStage stage(other, SaveStage::Name::Own);
         if (!stage.Open())
             return false;
         stage.Cancel();
         return true;
     }},
};

TEST(SafeSaveLeftStages, AStageTheSystemWouldNotRemoveGoesWithALaterSaveAndNothingElseDoes)
{
    for (const int code : {EIO, EROFS}) {
        for (const Later& later : kLaterSaves) {
            SCOPED_TRACE(later.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString target = dir.filePath(QStringLiteral("1Digitize.csv.saving"));
            const QString other = dir.filePath(QStringLiteral("other.csv"));
            ASSERT_TRUE(WriteAt(target, "before"));
            // Files at names of a stage's pattern that the program did not
            // make: the user's, whatever they look like.
            const QString usersStage = target + QStringLiteral(".Ab12Cd");
            ASSERT_TRUE(WriteAt(usersStage, "the user's"));
            {
                const StagesRefused refused(code, code);
                QString error;
                ASSERT_FALSE(SafeWriteOwnFile(target, "failed", &error));
                EXPECT_FALSE(error.isEmpty());
            }
            QStringList left = StagesOf(target);
            left.removeAll(QFileInfo(usersStage).fileName());
            ASSERT_EQ(left.size(), 1) << "the failed save's stage stays while the system refuses its removal";
            EXPECT_EQ(Read(dir.filePath(left.first())), "failed");
            EXPECT_EQ(Read(target), "before");

            ASSERT_TRUE(later.run(target, other));
            EXPECT_EQ(StagesOf(target), QStringList{QFileInfo(usersStage).fileName()});
            EXPECT_EQ(Read(usersStage), "the user's");
            EXPECT_TRUE(StagesOf(other).isEmpty());
        }
    }
}

// A left stage whose name meanwhile holds another file (put there over it),
// or whose file was given a second name, is no longer the save's to remove:
// it stays, while a stage of another failed save, still the file made
// alone, goes.
TEST(SafeSaveLeftStages, ALeftStageNameThatNoLongerHoldsTheFileMadeAloneStays)
{
    enum class Change { OtherFileAtTheName, SecondName };
    for (const Change change : {Change::OtherFileAtTheName, Change::SecondName}) {
        SCOPED_TRACE(change == Change::OtherFileAtTheName ? "another file at the name" : "a second name");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("1Digitize.csv.saving"));
        {
            const StagesRefused refused(EIO, EIO);
            ASSERT_FALSE(SafeWriteOwnFile(target, "first"));
        }
        const QStringList first = StagesOf(target);
        ASSERT_EQ(first.size(), 1);
        const QString changed = dir.filePath(first.first());
        const QString second = dir.filePath(QStringLiteral("kept.csv"));
        if (change == Change::OtherFileAtTheName) {
            ASSERT_TRUE(WriteAt(second, "another file"));
            ASSERT_EQ(std::rename(QFile::encodeName(second).constData(), QFile::encodeName(changed).constData()), 0);
        } else {
            ASSERT_EQ(::link(QFile::encodeName(changed).constData(), QFile::encodeName(second).constData()), 0);
        }
        const QByteArray held = Read(changed);
        {
            const StagesRefused refused(EIO, EIO);
            ASSERT_FALSE(SafeWriteOwnFile(target, "second"));
        }
        ASSERT_EQ(StagesOf(target).size(), 2);

        ASSERT_TRUE(SafeWriteOwnFile(target, "next"));
        EXPECT_EQ(StagesOf(target), QStringList{first.first()});
        EXPECT_EQ(Read(changed), held);
        EXPECT_EQ(Read(target), "next");
    }
}

}  // namespace
