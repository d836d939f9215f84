// A file copied to a file of its own (SafeCopyOwnFile), by each way a copy
// may take (the file's blocks shared, the system's copy, read and written):
// the copy has the file's bytes to the last one, a second name of the file
// keeps its bytes and its own file, and the caller's progress is called
// after every piece, so that a large copy keeps the windows on screen.
#include "platform/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

namespace {

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat StatOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

const char* NameOf(CopyWay w)
{
    switch (w) {
    case CopyWay::Clone: return "clone";
    case CopyWay::SystemCopy: return "system copy";
    case CopyWay::ReadWrite: return "read and write";
    }
    return "?";
}

// A file of the bytes at file (mode 0640) with a second name at other,
// both made afresh.
::testing::AssertionResult TwoNames(const QString& file, const QString& other, const QByteArray& bytes)
{
    QFile::remove(file);
    QFile::remove(other);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return ::testing::AssertionFailure() << "cannot write " << file.toStdString();
    f.close();
    if (::chmod(QFile::encodeName(file).constData(), 0640) != 0 ||
        ::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()) != 0)
        return ::testing::AssertionFailure() << "cannot give " << file.toStdString() << " a second name";
    return ::testing::AssertionSuccess();
}

struct LimitWays {
    explicit LimitWays(CopyWay w) { LimitCopyWaysForTest(w); }
    ~LimitWays() { LimitCopyWaysForTest(CopyWay::Clone); }
};

}  // namespace

TEST(SafeCopyWays, EveryWayCopiesEveryByteKeepsTheOtherNameAndReportsEachPiece)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three whole pieces and a part of one.
    QByteArray bytes(3 * 1024 * 1024 + 4321, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    for (const CopyWay limitTo : {CopyWay::Clone, CopyWay::SystemCopy, CopyWay::ReadWrite}) {
        SCOPED_TRACE(NameOf(limitTo));
        const QString file = dir.filePath(QStringLiteral("PwData05.mdb"));
        const QString other = dir.filePath(QStringLiteral("backup.mdb"));
        ASSERT_TRUE(TwoNames(file, other, bytes));
        const ino_t otherInode = StatOf(other).st_ino;

        const LimitWays limit(limitTo);
        int pieces = 0;
        QString error;
        ASSERT_TRUE(SafeCopyOwnFile(file, file, &error, [&] { ++pieces; })) << error.toStdString();
        const CopyWay took = LastCopyWay();
        std::cout << "[ info ] limited to " << NameOf(limitTo) << ": took " << NameOf(took) << ", " << pieces
                  << " progress calls\n";
        EXPECT_GE(int(took), int(limitTo)) << "a way better than allowed was taken";
        // The system copies within one file system on every Linux this runs on.
        if (limitTo == CopyWay::SystemCopy) {
            EXPECT_EQ(took, CopyWay::SystemCopy);
        }
        // A clone is one step; the other ways report each of the four pieces.
        EXPECT_GE(pieces, took == CopyWay::Clone ? 1 : 4);

        EXPECT_TRUE(BytesOf(file) == bytes) << "the copy differs from the file";
        EXPECT_TRUE(BytesOf(other) == bytes) << "the other name lost its bytes";
        const struct stat own = StatOf(file);
        EXPECT_EQ(own.st_nlink, nlink_t(1));
        EXPECT_NE(own.st_ino, otherInode);
        EXPECT_EQ(own.st_mode & 07777, 0640u);
        EXPECT_EQ(StatOf(other).st_ino, otherInode);
        EXPECT_EQ(StatOf(other).st_nlink, nlink_t(1));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a stage was left";
    }
}

// An empty file is copied by every way too (nothing to copy, no piece).
TEST(SafeCopyWays, AnEmptyFileIsCopiedByEveryWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const CopyWay limit : {CopyWay::Clone, CopyWay::SystemCopy, CopyWay::ReadWrite}) {
        SCOPED_TRACE(NameOf(limit));
        const QString file = dir.filePath(QStringLiteral("empty"));
        const QString other = dir.filePath(QStringLiteral("empty.link"));
        ASSERT_TRUE(TwoNames(file, other, QByteArray()));
        const LimitWays limited(limit);
        QString error;
        ASSERT_TRUE(SafeCopyOwnFile(file, file, &error, [] {})) << error.toStdString();
        EXPECT_EQ(StatOf(file).st_size, 0);
        EXPECT_EQ(StatOf(file).st_nlink, nlink_t(1));
        EXPECT_EQ(StatOf(other).st_nlink, nlink_t(1));
    }
}
