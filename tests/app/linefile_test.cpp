// Reading only the first lines of a text file gives exactly the start of the
// whole file's lines, whatever the line ends, a byte-order mark or a missing
// final line end.
#include "app/LineFile.h"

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
