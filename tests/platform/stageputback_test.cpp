// A file another program puts at a save's stage name in the instant before
// the stage takes the target's name never keeps that name: it goes back to
// the stage's name and is named to the user, and the target gets back the
// file it held where that file has another name too (the copy that makes a
// database with a second name a file of its own).
#include "platform/FileFailure.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

TEST(StagePutBack, AFilePutAtTheStagesNameNeverKeepsTheTargetsName)
{
    struct Row {
        const char* name;
        bool there;  // the target is a file with a second name, copied in place
    };
    const Row rows[] = {
        {"a file with a second name made a file of its own", true},
        {"a new file", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("PwData05.mdb"));
        const QString second = dir.filePath(QStringLiteral("second.mdb"));
        const QString other = dir.filePath(QStringLiteral("other.mdb"));
        ASSERT_TRUE(write(other, "another database"));
        if (row.there) {
            ASSERT_TRUE(write(target, "the user's database"));
            ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
        }
        const ino_t before = inodeOf(target);
        QString stage;
        SetSaveStageNamedHookForTest([&](const QString& named) {
            stage = named;
            // A second name of the other file swapped in at the stage's name.
            const QString planted = dir.filePath(QStringLiteral("planted"));
            ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(planted).constData()), 0);
            ASSERT_EQ(::rename(QFile::encodeName(planted).constData(), QFile::encodeName(named).constData()), 0);
        });
        QString error;
        const bool saved =
            row.there ? SafeCopyOwnFile(target, target, &error) : SafeWriteOwnFile(target, "new", &error);
        SetSaveStageNamedHookForTest({});
        ASSERT_FALSE(stage.isEmpty());
        EXPECT_FALSE(saved);
        EXPECT_EQ(error.toStdString(), NotOursMessage(stage).toStdString());
        // The other file is where it was put, with its bytes.
        EXPECT_EQ(inodeOf(stage), inodeOf(other));
        EXPECT_EQ(bytesOf(other), QByteArray("another database"));
        // The target holds what it held.
        if (row.there) {
            EXPECT_EQ(inodeOf(target), before);
            EXPECT_EQ(bytesOf(target), QByteArray("the user's database"));
        } else {
            EXPECT_FALSE(QFile::exists(target));
        }
    }
}
