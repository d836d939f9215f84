// Reading only the first lines of a text file gives exactly the start of the
// whole file's lines, whatever the line ends, a byte-order mark or a missing
// final line end.
#include "app/LineFile.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kv;

TEST(LineFile, FirstLinesAreTheStartOfAllLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray files[] = {
        "",
        "\r\n",
        "one",
        "one\r\ntwo\r\n",
        "one\r\ntwo\r\nthree",
        "one\ntwo\nthree\nfour\n",
        "\xEF\xBB\xBFコルヴァンタヘルプ\r\nVersion\r\n4.05\r\nrest\r\n",
        "a\r\r\nb\n\n\nc\r\n",
        "\n\n\n\n",
    };
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(n++));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QStringList all = *ReadLineFile(path);
        for (int count : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << "file " << n - 1 << ", " << count << " lines");
            const std::optional<QStringList> first = ReadFirstLines(path, count);
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(*first, all.mid(0, count));
        }
    }
    EXPECT_FALSE(ReadFirstLines(dir.filePath(QStringLiteral("none.txt")), 3).has_value());
}

// The program's small text files (help file, error log, check files) are
// read whole only up to kSmallTextFileMaxBytes: a sparse file far larger is
// refused from its size, and one a byte over the cap too; neither reader
// takes it in. A file at the cap is read.
TEST(LineFile, AFileOverTheCapIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    test::HangGuard guard(QStringLiteral("large line files"));
    for (const qint64 size : {qint64(512) * 1024 * 1024, kSmallTextFileMaxBytes + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(test::MakeSparseFile(path, size));
        RegularOpen outcome = RegularOpen::Failed;
        bool tooLarge = false;
        EXPECT_FALSE(ReadLineFile(path, kSmallTextFileMaxBytes, &outcome, &tooLarge).has_value());
        EXPECT_TRUE(tooLarge);
        EXPECT_FALSE(ReadFirstLines(path, 3).has_value());
    }
    ASSERT_TRUE(test::MakeSparseFile(path, kSmallTextFileMaxBytes));
    EXPECT_TRUE(ReadLineFile(path).has_value());
    EXPECT_TRUE(ReadFirstLines(path, 3).has_value());
}
